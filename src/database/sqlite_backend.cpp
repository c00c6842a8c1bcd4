#include "database/sqlite_backend.h"

#include "database/backend_sql.h"

#include <sqlite3.h>

#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

namespace qv::db {

namespace {

using backend::keyIsCaseless;
using backend::quoted;

// A connection's page cache takes its pages one by one as it reads them: by default each connection would take
// twenty pages (about 90 kB) when it opens, 3.7 MB for the 42 table files of a program that reads a page or two of
// most of them. Set as this library loads, before any connection opens (SQLite takes it only before it starts).
[[maybe_unused]] const bool pageCacheOnDemand = [] {
    return sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0) == SQLITE_OK;
}();

// The pieces of SQL text below are written to `out` (called with each piece as a std::string_view), so that the
// shape of a table can be hashed at every start without building its statements.
template <class Out> void writeNumber(long long n, Out& out)
{
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
    out(std::string_view(digits, static_cast<size_t>(end - digits)));
}

// A column's name as SQL quotes it.
template <class Out> void writeQuoted(const std::string& ident, Out& out)
{
    const std::string_view text(ident);
    out("\"");
    size_t from = 0;
    for (size_t at; (at = text.find('"', from)) != std::string_view::npos; from = at + 1) {
        out(text.substr(from, at + 1 - from));
        out("\"");
    }
    out(text.substr(from));
    out("\"");
}

template <class Out> void writeColumnType(const FieldType& t, Out& out)
{
    switch (t.type) {
    case Type::String:
        out("VARCHAR(");
        writeNumber(t.length, out);
        out(") NOT NULL DEFAULT ''");
        return;
    case Type::Memo:
        return out("TEXT NOT NULL DEFAULT ''");
    case Type::Long:
        return out("INTEGER NOT NULL DEFAULT 0");
    case Type::Short:
        return out("SMALLINT NOT NULL DEFAULT 0");
    case Type::Byte:
        return out("TINYINT NOT NULL DEFAULT 0");
    case Type::Decimal:
        out("DECIMAL(");
        writeNumber(t.digits, out);
        out(",");
        writeNumber(t.places, out);
        out(") NOT NULL DEFAULT 0");
        return;
    case Type::Real:
        return out("REAL NOT NULL DEFAULT 0");
    case Type::Date:
        return out("DATE NOT NULL DEFAULT ''");
    case Type::Time:
        return out("TIME NOT NULL DEFAULT ''");
    case Type::Blob:
        return out("BLOB");
    }
    out("TEXT");
}

// Collects written pieces into one text.
struct TextOut {
    std::string text;
    void operator()(std::string_view piece) { text += piece; }
};

std::string columnType(const FieldType& t)
{
    TextOut out;
    writeColumnType(t, out);
    return std::move(out.text);
}

bool isText(Type t)
{
    return t == Type::String || t == Type::Memo || t == Type::Date || t == Type::Time;
}

std::string blankLiteral(const FieldType& t)
{
    return isText(t.type) ? "''" : "0";
}

// The number an auto-numbered column holds (`qual` "NEW." inside a trigger); a text record number counts as the
// number it holds.
std::string numberOf(const FieldDef& f, const std::string& qual = {})
{
    const std::string col = qual + quoted(f.name);
    return isText(f.type.type) ? "CAST(" + col + " AS INTEGER)" : col;
}

// An auto-numbered table keeps the largest number any of its rows ever held in a one-row table of its file
// ("_numbers"), so that the number of a deleted record (which other records may still name) is never given to
// another: every insert raises it, and so does an update that gives a row a larger number; the next number is the one
// after it or after the largest in the table, whichever is larger.
std::vector<std::string> numberingStatements(const TableDef& def)
{
    const KeyDef* k = def.autoNumberKey();
    if (!k)
        return {};
    const FieldDef& f = def.fields()[static_cast<size_t>(def.fieldIndex(k->parts.front().field))];
    const std::string table = quoted(def.name());
    const std::string held = "coalesce(" + numberOf(f, "NEW.") + ", 0)";
    const std::string raise =
        " BEGIN UPDATE \"_numbers\" SET \"last\" = " + held + " WHERE \"last\" < " + held + "; END";
    return {
        "CREATE TABLE IF NOT EXISTS \"_numbers\" (\"last\" INTEGER NOT NULL)",
        // (the aggregate gives its one row whatever its WHERE says: the test stands outside it)
        "INSERT INTO \"_numbers\" (\"last\") SELECT \"n\" FROM (SELECT coalesce(max(" + numberOf(f) +
            "), 0) AS \"n\" FROM " + table + ") WHERE NOT EXISTS (SELECT 1 FROM \"_numbers\")",
        "CREATE TRIGGER IF NOT EXISTS \"_numbering\" AFTER INSERT ON " + table + raise,
        "CREATE TRIGGER IF NOT EXISTS \"_renumbering\" AFTER UPDATE OF " + quoted(f.name) + " ON " + table + raise,
    };
}

// The next number of an auto-numbered column.
std::string nextNumber(const TableDef& def, const FieldDef& f)
{
    return "(SELECT max(coalesce(max(" + numberOf(f) +
           "), 0), coalesce((SELECT max(\"last\") FROM \"_numbers\"), 0)) + 1 FROM " + quoted(def.name()) + ")";
}

// Each row carries the mark of its last write ("_written"), above every mark the table gave before, and a removed row
// leaves its row id with the mark of its removal in "_removed": a list that kept rows reads again only those written
// or removed after the mark it read them at. Writes to one file take turns, so the marks rise in the order the writes
// are committed.
std::string nextMark(const TableDef& def)
{
    return "(SELECT max(coalesce((SELECT max(\"_written\") FROM " + quoted(def.name()) +
           "), 0), coalesce((SELECT max(\"written\") FROM \"_removed\"), 0)) + 1)";
}

// The engine marks its own writes in the statement that writes; a write of any other connection to the file is marked
// by the triggers, after it.
std::vector<std::string> markingStatements(const TableDef& def)
{
    const std::string table = quoted(def.name());
    const std::string mark =
        " BEGIN UPDATE " + table + " SET \"_written\" = " + nextMark(def) + " WHERE rowid = NEW.rowid; END";
    return {
        "CREATE INDEX IF NOT EXISTS \"_written\" ON " + table + " (\"_written\")",
        "CREATE TABLE IF NOT EXISTS \"_removed\" (\"row\" INTEGER PRIMARY KEY, \"written\" INTEGER NOT NULL)",
        "CREATE INDEX IF NOT EXISTS \"_removedWritten\" ON \"_removed\" (\"written\")",
        "CREATE TRIGGER IF NOT EXISTS \"_removing\" AFTER DELETE ON " + table +
            " BEGIN INSERT OR REPLACE INTO \"_removed\" (\"row\", \"written\") VALUES (OLD.rowid, max(OLD.\"_written\" "
            "+ 1, " +
            nextMark(def) + ")); END",
        "CREATE TRIGGER IF NOT EXISTS \"_marking\" AFTER INSERT ON " + table + " WHEN NEW.\"_written\" = 0" + mark,
        "CREATE TRIGGER IF NOT EXISTS \"_remarking\" AFTER UPDATE ON " + table +
            " WHEN NEW.\"_written\" IS OLD.\"_written\"" + mark,
    };
}

// ------------------------------------------------------------------------------ damaged files, busy waits

// Files found damaged while this program runs. Whatever reported the damage first, every later write to the
// file is refused with the same message until the program starts again, so a damaged file is not made worse.
std::mutex damagedMutex;
QHash<QString, Status>& damagedFiles()
{
    static QHash<QString, Status> files;
    return files;
}

void noteDamaged(const QString& path, const Status& s)
{
    std::lock_guard lock(damagedMutex);
    if (!damagedFiles().contains(path))
        damagedFiles().insert(path, s);
}

std::optional<Status> damaged(const QString& path)
{
    std::lock_guard lock(damagedMutex);
    auto it = damagedFiles().constFind(path);
    if (it == damagedFiles().constEnd())
        return std::nullopt;
    return *it;
}

std::atomic<int> busyTimeoutMs{10000};

// How long this thread's last write waited for a busy file (connections are used on one thread each).
thread_local std::chrono::steady_clock::time_point busySince;
thread_local int busyWaitedMs = 0;

// Waits for a file that another connection is writing: short sleeps of varying length, so that a waiting writer
// asks again often and out of step with the others, and is not starved by writers that came after it (a doubling
// back-off lets newcomers in while the long waiter sleeps).
int waitWhileBusy(void*, int attempt)
{
    const auto now = std::chrono::steady_clock::now();
    if (attempt == 0)
        busySince = now;
    busyWaitedMs = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now - busySince).count());
    const int bound = ShortWait::current();
    if (busyWaitedMs >= (bound > 0 ? std::min(bound, busyTimeoutMs.load()) : busyTimeoutMs.load()))
        return 0;
    thread_local std::minstd_rand jitter(
        static_cast<unsigned>(std::hash<std::thread::id>{}(std::this_thread::get_id())));
    std::this_thread::sleep_for(std::chrono::microseconds(100 + jitter() % 900));
    return 1;
}

bool folderWritable(const QString& folder)
{
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

class Stmt {
public:
    Stmt() = default;
    explicit Stmt(sqlite3_stmt* s) : s_(s) {}
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    Stmt(Stmt&& o) noexcept : s_(o.s_) { o.s_ = nullptr; }
    Stmt& operator=(Stmt&& o) noexcept
    {
        std::swap(s_, o.s_);
        return *this;
    }
    ~Stmt() { sqlite3_finalize(s_); }
    sqlite3_stmt* get() const { return s_; }

private:
    sqlite3_stmt* s_ = nullptr;
};

void bindValue(sqlite3_stmt* st, int pos, const FieldType& type, const Value& v)
{
    switch (type.type) {
    case Type::String:
    case Type::Memo: {
        QByteArray u = valueText(v).toUtf8();
        qsizetype n = u.size();
        while (n > 0 && u[n - 1] == ' ')
            --n;
        sqlite3_bind_text(st, pos, u.constData(), static_cast<int>(n), SQLITE_TRANSIENT);
        return;
    }
    case Type::Long:
    case Type::Short:
    case Type::Byte:
        if (auto i = std::get_if<std::int64_t>(&v))
            sqlite3_bind_int64(st, pos, *i);
        else
            sqlite3_bind_int64(st, pos, valueText(v).trimmed().toLongLong());
        return;
    case Type::Decimal: {
        DecimalValue d;
        if (auto p = std::get_if<DecimalValue>(&v))
            d = *p;
        else if (auto i = std::get_if<std::int64_t>(&v))
            d = DecimalValue::fromInt(*i);
        else
            d = DecimalValue::parse(valueText(v).toStdString()).value_or(DecimalValue());
        if (d.scale() == 0) {
            sqlite3_bind_int64(st, pos, d.units());
        } else {
            const std::string s = d.toString();
            sqlite3_bind_text(st, pos, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        return;
    }
    case Type::Real:
        if (auto r = std::get_if<double>(&v))
            sqlite3_bind_double(st, pos, *r);
        else
            sqlite3_bind_double(st, pos, valueText(v).toDouble());
        return;
    case Type::Date:
    case Type::Time: {
        const QByteArray u = valueText(v).toUtf8();
        sqlite3_bind_text(st, pos, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
        return;
    }
    case Type::Blob: {
        const QByteArray b = std::holds_alternative<QByteArray>(v) ? std::get<QByteArray>(v) : valueText(v).toUtf8();
        sqlite3_bind_blob(st, pos, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        return;
    }
    }
}

// A stored value through `Get`, which reads one column of a row or one value handed to a function.
template <class Get> Value readStored(const Get& g, const FieldType& type)
{
    switch (type.type) {
    case Type::String:
    case Type::Memo: {
        const auto* p = reinterpret_cast<const char*>(g.text());
        return p ? backend::textFromStored(std::string_view(p, static_cast<size_t>(g.bytes())), type) : QString();
    }
    case Type::Long:
    case Type::Short:
    case Type::Byte:
        // a value the field cannot hold (text that is no number, a fraction, a number outside the field's range,
        // written by another tool) is damaged data: the caller names it
        switch (g.type()) {
        case SQLITE_INTEGER:
            return backend::integerFor(type, g.int64());
        case SQLITE_NULL:
            return std::int64_t{0};
        default:
            return std::monostate{};
        }
    case Type::Decimal: {
        const int t = g.type();
        if (t == SQLITE_NULL)
            return DecimalValue(0, type.places);
        std::optional<DecimalValue> d;
        if (t == SQLITE_INTEGER) {
            d = DecimalValue(g.int64(), 0);
        } else {
            const auto* p = reinterpret_cast<const char*>(g.text());
            d = DecimalValue::parse(std::string_view(p ? p : "", static_cast<size_t>(g.bytes())));
        }
        if (!d || !d->fits(type.digits, type.places))
            return std::monostate{};
        return d->rounded(type.places);
    }
    case Type::Real:
        switch (g.type()) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return backend::realFromStored(g.real());
        case SQLITE_NULL:
            return 0.0;
        default:
            return std::monostate{};
        }
    case Type::Date:
    case Type::Time: {
        const int t = g.type();
        if (t == SQLITE_NULL)
            return blankValue(type);
        if (t != SQLITE_TEXT)
            return std::monostate{};
        const auto* p = reinterpret_cast<const char*>(g.text());
        const std::string_view text(p ? p : "", static_cast<size_t>(g.bytes()));
        if (text.empty())
            return blankValue(type);
        return type.type == Type::Date ? backend::dateFromText(text) : backend::timeFromText(text);
    }
    case Type::Blob: {
        const void* b = g.blob();
        return b ? QByteArray(static_cast<const char*>(b), g.bytes()) : QByteArray();
    }
    }
    return std::monostate{};
}

struct ColumnGet {
    sqlite3_stmt* st;
    int col;
    const unsigned char* text() const { return sqlite3_column_text(st, col); }
    int bytes() const { return sqlite3_column_bytes(st, col); }
    sqlite3_int64 int64() const { return sqlite3_column_int64(st, col); }
    int type() const { return sqlite3_column_type(st, col); }
    double real() const { return sqlite3_column_double(st, col); }
    const void* blob() const { return sqlite3_column_blob(st, col); }
};

struct ValueGet {
    sqlite3_value* v;
    const unsigned char* text() const { return sqlite3_value_text(v); }
    int bytes() const { return sqlite3_value_bytes(v); }
    sqlite3_int64 int64() const { return sqlite3_value_int64(v); }
    int type() const { return sqlite3_value_type(v); }
    double real() const { return sqlite3_value_double(v); }
    const void* blob() const { return sqlite3_value_blob(v); }
};

Value readColumn(sqlite3_stmt* st, int col, const FieldType& type)
{
    return readStored(ColumnGet{st, col}, type);
}

// SQLite's SQL: a caseless key part compares and orders by NOCASE (the collation of its index), placeholders ?1,
// ?2 …, the row id is SQLite's own.
class SqliteDialect final : public backend::Dialect {
public:
    SqliteDialect() : Dialect('?') {}
    const char* rowId() const override { return "rowid"; }
    std::string keyExpr(const KeyDef& k, const FieldDef& f, const std::string& qual) const override
    {
        return qual + quoted(f.name) + (keyIsCaseless(k, f) ? " COLLATE NOCASE" : "");
    }
    std::string keyParam(backend::Sql& sql, const KeyDef&, const FieldDef& f, const Value& v) const override
    {
        return sql.param(&f.type, v);
    }

    void appendConditions(const TableDef& def, const std::vector<Condition>& conditions, backend::Sql& sql, bool& any,
                          const std::string& qual) const override
    {
        for (const auto& c : conditions) {
            const FieldDef& f = def.fields()[static_cast<size_t>(c.field)];
            const std::string col = qual + quoted(f.name);
            sql.where(any);
            if (c.op == CompareOp::In) {
                sql.text += backend::inValues(sql, col, f.type, c);
                continue;
            }
            sql.text += col;
            sql.text += backend::comparison(c.op);
            if (c.op == CompareOp::StartsWith || c.op == CompareOp::Contains) {
                // LIKE ignores ASCII case, so a case-sensitive search adds an exact test of the same text
                sql.text += sql.param(nullptr, Value(backend::likePattern(c))) + " ESCAPE '\\'";
                if (!c.noCase) {
                    QString raw = valueText(c.value);
                    while (raw.endsWith(QLatin1Char(' ')))
                        raw.chop(1);
                    if (c.op == CompareOp::StartsWith) {
                        const std::string length = sql.param(nullptr, Value(std::int64_t(raw.size())));
                        sql.text += " AND substr(" + col + ",1," + length + ") = " + sql.param(nullptr, Value(raw));
                    } else {
                        sql.text += " AND instr(" + col + "," + sql.param(nullptr, Value(raw)) + ") > 0";
                    }
                }
            } else {
                sql.text += sql.param(&f.type, c.value);
                if (c.noCase && isText(f.type.type))
                    sql.text += " COLLATE NOCASE";
            }
        }
    }
};

const SqliteDialect dialect;

void bindAll(sqlite3_stmt* st, const backend::Sql& sql, int pos = 1)
{
    for (const auto& b : sql.binds) {
        if (b.type)
            bindValue(st, pos, *b.type, b.value);
        else if (auto i = std::get_if<std::int64_t>(&b.value))
            sqlite3_bind_int64(st, pos, *i);
        else {
            const QByteArray u = valueText(b.value).toUtf8();
            sqlite3_bind_text(st, pos, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
        }
        ++pos;
    }
}

// A column of the current row of `st`, as readColumn reads it.
auto columnsOf(sqlite3_stmt* st)
{
    return [st](int col, const FieldType& type) { return readColumn(st, col, type); };
}

QString fileNamed(const QString& path)
{
    return QStringLiteral("The file %1").arg(QDir::toNativeSeparators(path));
}

Status errorOf(sqlite3* db, int rc, const QString& path, const QString& what)
{
    return sqliteStatus(db, rc, path, what);
}

// A scan in batches that leaves no statement running between them: the connection holds no read snapshot while its
// caller works through the rows, so a fetch on it sees the newest committed row, a write on it goes through, and
// the write-ahead log can be checkpointed.
class SqliteCursor final : public backend::BatchedCursor {
public:
    SqliteCursor(const TableDef& def, sqlite3* db, QString path, ScanPlan plan)
        : BatchedCursor(def, std::move(plan)), db_(db), path_(std::move(path))
    {
    }

private:
    int readBatch(const ScanPlan& plan, int limit, int offset, std::vector<Row>& rows, Status& failed) override
    {
        backend::Sql sql{"SELECT " + backend::columnList(dialect, *def_, {}, layout_) + " FROM " +
                         quoted(def_->name())};
        bool any = false;
        backend::appendScan(dialect, *def_, plan, sql, any);
        backend::appendOrder(dialect, *def_, plan, sql);
        sql.text += " LIMIT " + sql.param(nullptr, Value(std::int64_t(limit)));
        if (offset > 0)
            sql.text += " OFFSET " + sql.param(nullptr, Value(std::int64_t(offset)));
        // the first batch and the ones that continue it: two statements, each prepared once
        Stmt* st = statements_.find(sql.text);
        if (!st) {
            sqlite3_stmt* made = nullptr;
            if (sqlite3_prepare_v3(db_, sql.text.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &made, nullptr) != SQLITE_OK) {
                failed = errorOf(db_, sqlite3_errcode(db_), path_, QStringLiteral("read"));
                return 0;
            }
            st = &statements_.add(sql.text, Stmt(made));
        }
        sqlite3_reset(st->get());
        sqlite3_clear_bindings(st->get());
        bindAll(st->get(), sql);
        int count = 0;
        int rc = SQLITE_ROW;
        while (count < limit && (rc = sqlite3_step(st->get())) == SQLITE_ROW) {
            Row& r = rows[static_cast<size_t>(count)];
            r.rowId = sqlite3_column_int64(st->get(), 0);
            r.version = sqlite3_column_int64(st->get(), 1);
            r.damage = {};
            if (const int bad = backend::readValues(*def_, layout_, r.values, 2, columnsOf(st->get())); bad >= 0)
                r.damage = backend::unreadableValue(*def_, bad, fileNamed(path_), r.rowId);
            ++count;
        }
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            failed = errorOf(db_, rc, path_, QStringLiteral("read"));
        sqlite3_reset(st->get()); // nothing left running between batches
        return count;
    }

    sqlite3* db_ = nullptr;
    QString path_;
    backend::StatementCache<Stmt> statements_;
};

// A visit in row order for reading many rows once: one statement hands every row to an aggregate function of our
// own, `qv_visit_row`, whose arguments are the row id and the fields, so the texts are read straight from SQLite's own
// UTF-8 and no row is made a result. The visit reaches the function as a bound pointer, which no SQL text can make.
struct SqliteVisit final : FieldRow {
    SqliteVisit(const TableDef& def, const std::vector<int>& fields, const QString& path, const FieldVisit& visit,
                SkippedRows& skipped)
        : FieldRow(def, fields), def_(def), fields_(fields), path_(path), visit_(visit), skipped_(skipped),
          values_(fields.size())
    {
    }

    static constexpr const char* kFunction = "qv_visit_row";
    static constexpr const char* kPointer = "qv_visit_row";

    std::int64_t rowId() const override { return sqlite3_value_int64(args_[0]); }
    std::string_view text(int i) const override
    {
        sqlite3_value* v = args_[static_cast<size_t>(i) + 1];
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return p ? std::string_view(p, static_cast<size_t>(sqlite3_value_bytes(v))) : std::string_view();
    }
    const Value& value(int i) const override { return values_[static_cast<size_t>(i)]; }

    static void step(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        auto* self = argc > 0 ? static_cast<SqliteVisit*>(sqlite3_value_pointer(argv[0], kPointer)) : nullptr;
        if (!self || static_cast<size_t>(argc) != self->fields_.size() + 2) {
            sqlite3_result_error(ctx, "qv_visit_row: not a visit", -1);
            return;
        }
        self->args_ = argv + 1;
        if (!self->readValues())
            return; // a damaged row is left out
        if (!self->visit_(*self)) {
            self->stopped_ = true;
            sqlite3_result_error_code(ctx, SQLITE_INTERRUPT); // ends the statement
        }
    }
    static void final(sqlite3_context* ctx) { sqlite3_result_null(ctx); }

    bool stopped() const { return stopped_; }

private:
    // The fields that are not text, as a record reads them, and the texts checked as a record reads them; false when
    // one cannot hold its stored value.
    bool readValues()
    {
        for (size_t i = 0; i < values_.size(); ++i) {
            const int field = fields_[i];
            const FieldType& type = def_.fields()[static_cast<size_t>(field)].type;
            if (isText(static_cast<int>(i))) {
                if (backend::storedTextFits(text(static_cast<int>(i)), type))
                    continue;
                skipped_.push_back(backend::unreadableValue(def_, field, fileNamed(path_), rowId()));
                return false;
            }
            values_[i] = readStored(ValueGet{args_[i + 1]}, type);
            if (std::holds_alternative<std::monostate>(values_[i])) {
                skipped_.push_back(backend::unreadableValue(def_, field, fileNamed(path_), rowId()));
                return false;
            }
        }
        return true;
    }

    const TableDef& def_;
    const std::vector<int>& fields_;
    const QString& path_;
    const FieldVisit& visit_;
    SkippedRows& skipped_;
    std::vector<Value> values_;
    sqlite3_value** args_ = nullptr;
    bool stopped_ = false;
};

class SqliteTable final : public TableStore {
public:
    SqliteTable(const TableDef& def, sqlite3* db, QString path) : def_(def), db_(db), path_(std::move(path))
    {
        select_ = "SELECT " + backend::columnList(dialect, def_) + " FROM " + quoted(def_.name());
        if (const KeyDef* k = def_.autoNumberKey())
            autoField_ = def_.fieldIndex(k->parts[0].field);
    }

    ~SqliteTable() override
    {
        cache_.clear();
        sqlite3_close_v2(db_);
    }

    Status fetch(int key, const std::vector<Value>& keyValues, Record& into) override
    {
        backend::Sql sql{select_};
        backend::appendKeyEquals(dialect, def_, key, keyValues, sql);
        sql.text += " LIMIT 1";
        sqlite3_stmt* st = cached(sql.text);
        if (!st)
            return errorOf(db_, sqlite3_errcode(db_), path_, QStringLiteral("read"));
        bindAll(st, sql);
        return stepOne(st, into);
    }

    Status fetchRow(std::int64_t rowId, Record& into) override
    {
        sqlite3_stmt* st = cached(select_ + " WHERE rowid = ?");
        if (!st)
            return errorOf(db_, sqlite3_errcode(db_), path_, QStringLiteral("read"));
        sqlite3_bind_int64(st, 1, rowId);
        return stepOne(st, into);
    }

    Status storedVersion(std::int64_t rowId, std::int64_t& version) override
    {
        sqlite3_stmt* st = cached("SELECT \"_version\" FROM " + quoted(def_.name()) + " WHERE rowid = ?");
        if (!st)
            return errorOf(db_, sqlite3_errcode(db_), path_, QStringLiteral("read"));
        sqlite3_bind_int64(st, 1, rowId);
        const int rc = sqlite3_step(st);
        Status s;
        if (rc == SQLITE_ROW)
            version = sqlite3_column_int64(st, 0);
        else if (rc == SQLITE_DONE)
            s = backend::recordNotFound(path_);
        else
            s = errorOf(db_, rc, path_, QStringLiteral("read"));
        sqlite3_reset(st);
        return s;
    }

    Status insert(Record& rec, std::int64_t version, const BeforeCommit& beforeCommit) override
    {
        if (Status d = refuseDamaged(); !d.ok())
            return d;
        if (!beforeCommit)
            return insertRow(rec, version);
        if (const int rc = stepOnce("BEGIN IMMEDIATE"); rc != SQLITE_DONE)
            return errorOf(db_, rc, path_, QStringLiteral("write"));
        Status s = insertRow(rec, version);
        if (s.ok()) {
            beforeCommit(rec);
            if (const int rc = stepOnce("COMMIT"); rc != SQLITE_DONE) {
                s = errorOf(db_, rc, path_, QStringLiteral("write"));
                rec.forgetRow();
            }
        }
        if (!sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return s;
    }

    Status update(Record& rec, bool checkVersion) override
    {
        if (!rec.hasRow())
            return backend::recordNotFound(QStringLiteral("the buffer holds no stored record of %1").arg(path_));
        if (Status d = refuseDamaged(); !d.ok())
            return d;
        const std::vector<int> changed = rec.changedFields();
        if (changed.empty())
            return checkVersion ? sameVersion(rec) : Status{};
        const auto& fields = def_.fields();
        std::string sql = "UPDATE " + quoted(def_.name()) + " SET ";
        for (size_t i = 0; i < changed.size(); ++i)
            sql += quoted(fields[static_cast<size_t>(changed[i])].name) + " = ?, ";
        sql += "\"_version\" = \"_version\" + 1, \"_written\" = " + nextMark(def_) + " WHERE rowid = ?";
        if (checkVersion)
            sql += " AND \"_version\" = ?";
        sql += " RETURNING \"_version\"";
        sqlite3_stmt* st = cached(sql);
        if (!st)
            return errorOf(db_, sqlite3_errcode(db_), path_, QStringLiteral("write"));
        int pos = 1;
        for (int fi : changed)
            bindValue(st, pos++, fields[static_cast<size_t>(fi)].type, rec.value(fi));
        sqlite3_bind_int64(st, pos++, rec.rowId());
        if (checkVersion)
            sqlite3_bind_int64(st, pos, rec.version());
        int rc = sqlite3_step(st);
        Status s;
        if (rc == SQLITE_ROW) {
            const std::int64_t version = sqlite3_column_int64(st, 0);
            rc = sqlite3_step(st);
            if (rc == SQLITE_DONE)
                rec.setStoredFields(changed, version);
            else
                s = errorOf(db_, rc, path_, QStringLiteral("write"));
        } else if (rc == SQLITE_DONE) {
            sqlite3_reset(st);
            if (checkVersion)
                return backend::missedVersion(*this, rec.rowId(), path_);
            s = backend::recordNotFound(QStringLiteral("the record was deleted from %1 by another station").arg(path_));
        } else {
            s = writeError(rc, rec, changed);
        }
        sqlite3_reset(st);
        return s;
    }

    Status remove(Record& rec, bool checkVersion) override
    {
        if (!rec.hasRow())
            return backend::recordNotFound(path_);
        if (Status d = refuseDamaged(); !d.ok())
            return d;
        std::string sql = "DELETE FROM " + quoted(def_.name()) + " WHERE rowid = ?";
        if (checkVersion)
            sql += " AND \"_version\" = ?";
        sqlite3_stmt* st = cached(sql);
        if (!st)
            return errorOf(db_, sqlite3_errcode(db_), path_, QStringLiteral("write"));
        sqlite3_bind_int64(st, 1, rec.rowId());
        if (checkVersion)
            sqlite3_bind_int64(st, 2, rec.version());
        const int rc = sqlite3_step(st);
        const bool deleted = sqlite3_changes(db_) > 0;
        sqlite3_reset(st);
        if (rc != SQLITE_DONE)
            return errorOf(db_, rc, path_, QStringLiteral("write"));
        if (checkVersion && !deleted)
            return backend::missedVersion(*this, rec.rowId(), path_);
        rec.forgetRow();
        return {};
    }

    Status setExclusive(int field, std::int64_t rowId, const Value& on, const Value& off) override
    {
        if (Status d = refuseDamaged(); !d.ok())
            return d;
        const FieldDef& f = def_.fields()[static_cast<size_t>(field)];
        const std::string col = quoted(f.name);
        const std::string table = quoted(def_.name());
        // ?1 the row, ?2 its value, ?3 everyone else's; nothing is written unless the row is there
        sqlite3_stmt* st = cached("UPDATE " + table + " SET " + col + " = CASE WHEN rowid = ?1 THEN ?2 ELSE ?3 END, " +
                                  "\"_version\" = \"_version\" + 1, \"_written\" = " + nextMark(def_) +
                                  " WHERE EXISTS (SELECT 1 FROM " + table + " WHERE rowid = ?1) AND ((rowid = ?1 AND " +
                                  col + " IS NOT ?2) OR (rowid <> ?1 AND " + col + " IS NOT ?3))");
        if (!st)
            return errorOf(db_, sqlite3_errcode(db_), path_, QStringLiteral("write"));
        sqlite3_bind_int64(st, 1, rowId);
        bindValue(st, 2, f.type, on);
        bindValue(st, 3, f.type, off);
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        if (rc != SQLITE_DONE)
            return errorOf(db_, rc, path_, QStringLiteral("write"));
        std::int64_t version = 0;
        return storedVersion(rowId, version);
    }

    std::unique_ptr<RowCursor> scan(const ScanPlan& plan) override
    {
        return std::make_unique<SqliteCursor>(def_, db_, path_, plan);
    }

    std::optional<Status> visitFields(const ScanPlan& plan, std::int64_t lastRowId, const FieldVisit& visit,
                                      SkippedRows& skipped) override
    {
        if (plan.key >= 0 || plan.backward || plan.fields.empty())
            return std::nullopt;
        if (!visitFunction_) {
            const int rc = sqlite3_create_function_v2(db_, SqliteVisit::kFunction, -1, SQLITE_UTF8 | SQLITE_DIRECTONLY,
                                                      nullptr, nullptr, SqliteVisit::step, SqliteVisit::final, nullptr);
            if (rc != SQLITE_OK)
                return errorOf(db_, rc, path_, QStringLiteral("read"));
            visitFunction_ = true;
        }
        // in row order whatever the conditions: no index is used (the rows come by row id, their ranges sought)
        backend::Sql sql{"SELECT " + std::string(SqliteVisit::kFunction) + "(?1, rowid"};
        sql.binds.push_back({nullptr, Value()}); // ?1: the visit, bound as a pointer below
        for (int f : plan.fields)
            sql.text += ", " + quoted(def_.fields()[static_cast<size_t>(f)].name);
        // (the rows written after a mark come by the index of the marks, in no order of row ids)
        sql.text += ") FROM " + quoted(def_.name()) + (plan.writtenAfter ? " INDEXED BY \"_written\"" : " NOT INDEXED");
        bool any = false;
        backend::appendScan(dialect, def_, plan, sql, any);
        if (lastRowId > 0) {
            sql.where(any);
            sql.text += "rowid <= " + sql.param(nullptr, Value(lastRowId));
        }
        if (plan.writtenAfter) {
            sql.where(any);
            sql.text += "\"_written\" > " + sql.param(nullptr, Value(*plan.writtenAfter));
        }
        sqlite3_stmt* st = cached(sql.text);
        if (!st)
            return errorOf(db_, sqlite3_errcode(db_), path_, QStringLiteral("read"));
        const std::vector<backend::Bind> binds(sql.binds.begin() + 1, sql.binds.end());
        bindAll(st, backend::Sql{sql.text, binds}, 2);
        SqliteVisit visiting(def_, plan.fields, path_, visit, skipped);
        sqlite3_bind_pointer(st, 1, &visiting, SqliteVisit::kPointer, nullptr);
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st); // the pointer goes with the visit
        if (rc == SQLITE_ROW || visiting.stopped())
            return Status{};
        return errorOf(db_, rc, path_, QStringLiteral("read"));
    }

    bool dataVersion(std::uint64_t& version) override
    {
        sqlite3_stmt* st = cached("PRAGMA data_version");
        if (!st)
            return false;
        const bool read = sqlite3_step(st) == SQLITE_ROW;
        if (read)
            version = static_cast<std::uint64_t>(sqlite3_column_int64(st, 0));
        sqlite3_reset(st);
        return read;
    }

    std::optional<Status> changesSince(std::int64_t since, TableChanges& out) override
    {
        // one statement, so one reading of the file: the mark, then the rows written and removed after `since`
        const std::string table = quoted(def_.name());
        sqlite3_stmt* st = cached(
            "SELECT 0, max(coalesce((SELECT max(\"_written\") FROM " + table +
            "), 0), coalesce((SELECT max(\"written\") FROM \"_removed\"), 0)) UNION ALL "
            "SELECT 1, rowid FROM " +
            table +
            " INDEXED BY \"_written\" WHERE \"_written\" > ?1 AND ?1 >= 0 UNION ALL "
            "SELECT 2, \"row\" FROM \"_removed\" INDEXED BY \"_removedWritten\" WHERE \"written\" > ?1 AND ?1 >= 0");
        if (!st)
            return errorOf(db_, sqlite3_errcode(db_), path_, QStringLiteral("read"));
        sqlite3_bind_int64(st, 1, since);
        out = {};
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const std::int64_t v = sqlite3_column_int64(st, 1);
            switch (sqlite3_column_int(st, 0)) {
            case 0:
                out.mark = v;
                break;
            case 1:
                out.written.push_back(v);
                break;
            default:
                out.removed.push_back(v);
            }
        }
        sqlite3_reset(st);
        if (rc != SQLITE_DONE)
            return errorOf(db_, rc, path_, QStringLiteral("read"));
        std::sort(out.written.begin(), out.written.end());
        std::sort(out.removed.begin(), out.removed.end());
        return Status{};
    }

    Status count(const std::vector<Condition>& conditions, std::int64_t& n) override
    {
        backend::Sql sql{"SELECT count(*) FROM " + quoted(def_.name())};
        bool any = false;
        dialect.appendConditions(def_, conditions, sql, any, {});
        sqlite3_stmt* st = cached(sql.text);
        if (!st)
            return errorOf(db_, sqlite3_errcode(db_), path_, QStringLiteral("read"));
        bindAll(st, sql);
        const int rc = sqlite3_step(st);
        Status s;
        if (rc == SQLITE_ROW)
            n = sqlite3_column_int64(st, 0);
        else
            s = errorOf(db_, rc, path_, QStringLiteral("read"));
        sqlite3_reset(st);
        return s;
    }

private:
    Status insertRow(Record& rec, std::int64_t version)
    {
        const auto& fields = def_.fields();
        const bool autoNumber = autoField_ >= 0 && isBlank(rec.value(autoField_));
        std::string sql = "INSERT INTO " + quoted(def_.name()) + " (";
        std::string vals;
        for (size_t i = 0; i < fields.size(); ++i) {
            sql += (i ? ", " : "") + quoted(fields[i].name);
            if (autoNumber && static_cast<int>(i) == autoField_)
                vals += std::string(i ? ", " : "") + nextNumber(def_, fields[i]);
            else
                vals += std::string(i ? ", " : "") + "?" + std::to_string(i + 1);
        }
        sql += ", \"_version\", \"_written\") VALUES (" + vals + ", ?" + std::to_string(fields.size() + 1) + ", " +
               nextMark(def_) + ") RETURNING rowid";
        if (autoNumber)
            sql += ", " + quoted(fields[static_cast<size_t>(autoField_)].name);
        sqlite3_stmt* st = cached(sql);
        if (!st)
            return errorOf(db_, sqlite3_errcode(db_), path_, QStringLiteral("write"));
        for (size_t i = 0; i < fields.size(); ++i)
            if (!(autoNumber && static_cast<int>(i) == autoField_))
                bindValue(st, static_cast<int>(i) + 1, fields[i].type, rec.value(static_cast<int>(i)));
        sqlite3_bind_int64(st, static_cast<int>(fields.size()) + 1, version);
        int rc = sqlite3_step(st);
        Status s;
        if (rc == SQLITE_ROW) {
            const std::int64_t rowId = sqlite3_column_int64(st, 0);
            if (autoNumber)
                rec.mutableValues()[static_cast<size_t>(autoField_)] =
                    coerce(fields[static_cast<size_t>(autoField_)].type,
                           Value(static_cast<std::int64_t>(sqlite3_column_int64(st, 1))), def_.name());
            rc = sqlite3_step(st);
            if (rc == SQLITE_DONE)
                rec.setStored(rowId, version);
            else
                s = errorOf(db_, rc, path_, QStringLiteral("write"));
        } else {
            s = writeError(rc, rec, {});
        }
        sqlite3_reset(st);
        return s;
    }

    // Steps a statement that returns no rows once.
    int stepOnce(const std::string& sql)
    {
        sqlite3_stmt* st = cached(sql);
        if (!st)
            return sqlite3_errcode(db_);
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        return rc;
    }

    sqlite3_stmt* cached(const std::string& sql)
    {
        if (Stmt* known = cache_.find(sql)) {
            sqlite3_reset(known->get());
            sqlite3_clear_bindings(known->get());
            return known->get();
        }
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
            return nullptr;
        return cache_.add(sql, Stmt(st)).get();
    }

    Status refuseDamaged() const
    {
        if (auto d = damaged(path_))
            return *d;
        return {};
    }

    // The check of a versioned write that has nothing to write: is the stored row still the buffer's version?
    Status sameVersion(const Record& rec)
    {
        std::int64_t version = 0;
        Status s = storedVersion(rec.rowId(), version);
        if (s.ok() && version != rec.version())
            return backend::changedByOther(path_);
        return s;
    }

    Status stepOne(sqlite3_stmt* st, Record& into)
    {
        const int rc = sqlite3_step(st);
        Status s;
        int bad = -1;
        if (rc == SQLITE_ROW) {
            bad = backend::readValues(def_, {}, into.mutableValues(), 2, columnsOf(st));
            const std::int64_t rowId = sqlite3_column_int64(st, 0);
            into.setStored(rowId, sqlite3_column_int64(st, 1));
            if (bad >= 0) {
                into.clear(); // a damaged row is never shown in part
                s = backend::unreadableValue(def_, bad, fileNamed(path_), rowId);
            }
        } else if (rc == SQLITE_DONE)
            s = backend::recordNotFound(path_);
        else
            s = errorOf(db_, rc, path_, QStringLiteral("read"));
        sqlite3_reset(st);
        return s;
    }

    Status writeError(int rc, Record& rec, const std::vector<int>& changed)
    {
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY) {
            // name the unique key that the record would duplicate
            for (size_t ki = 0; ki < def_.keys().size(); ++ki) {
                const KeyDef& k = def_.keys()[ki];
                if (!k.unique)
                    continue;
                if (!changed.empty()) {
                    bool touches = false;
                    for (const auto& p : k.parts)
                        for (int c : changed)
                            touches = touches || def_.fieldIndex(p.field) == c;
                    if (!touches)
                        continue;
                }
                std::vector<Value> vals;
                for (const auto& p : k.parts)
                    vals.push_back(rec.value(def_.fieldIndex(p.field)));
                Record probe(&def_, rec.tableIndex());
                if (fetch(static_cast<int>(ki), vals, probe).ok() && probe.rowId() != rec.rowId())
                    return backend::duplicateKey(def_, &k, {});
            }
            return backend::duplicateKey(def_, nullptr, QString::fromUtf8(sqlite3_errmsg(db_)));
        }
        return errorOf(db_, rc, path_, QStringLiteral("write"));
    }

    const TableDef& def_;
    sqlite3* db_;
    QString path_;
    std::string select_;
    bool visitFunction_ = false; // qv_visit_row made on this connection
    int autoField_ = -1;
    backend::StatementCache<Stmt> cache_;
};

Status execAll(sqlite3* db, const std::string& sql, const QString& path)
{
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    sqlite3_free(err);
    if (rc != SQLITE_OK)
        return errorOf(db, rc, path, QStringLiteral("prepare"));
    return {};
}

// A view's own connection: the primary file with the joined files attached.
class SqliteViewCursor final : public ViewCursor {
public:
    SqliteViewCursor(sqlite3* db, sqlite3_stmt* st, QString path, Status failed)
        : db_(db), st_(st), path_(std::move(path)), status_(std::move(failed))
    {
    }
    ~SqliteViewCursor() override
    {
        sqlite3_finalize(st_);
        sqlite3_close_v2(db_);
    }
    bool next(const std::vector<Record*>& into) override
    {
        if (!st_ || done_)
            return false;
        int rc;
        while ((rc = sqlite3_step(st_)) == SQLITE_ROW) {
            int badField = -1;
            const int bad = backend::readViewRow(
                into, layouts_, badField, [this](int col) { return sqlite3_column_int64(st_, col); }, columnsOf(st_));
            if (bad < 0)
                return true;
            // the row is left out and named; the rows after it are read
            const auto at = static_cast<size_t>(bad);
            skipped_.push_back(backend::unreadableValue(
                into[at]->def(), badField, fileNamed(at < paths_.size() ? paths_[at] : path_), into[at]->rowId()));
        }
        done_ = true;
        if (rc != SQLITE_DONE)
            status_ = errorOf(db_, rc, path_, QStringLiteral("read"));
        return false;
    }
    Status status() const override { return status_; }
    const SkippedRows& skipped() const override { return skipped_; }

    std::vector<std::vector<int>> layouts_; // the fields read of each table, primary first (every field when empty)
    std::vector<QString> paths_;            // the file of each table of the view

private:
    sqlite3* db_;
    sqlite3_stmt* st_;
    QString path_;
    bool done_ = false;
    Status status_;
    SkippedRows skipped_;
};

} // namespace

std::unique_ptr<ViewCursor> SqliteBackend::scanView(const Schema& schema, const ViewQuery& query,
                                                    const std::vector<QString>& locations)
{
    Status s;
    sqlite3* db = openSqliteFile(locations.at(0), false, s);
    if (!db)
        return std::make_unique<SqliteViewCursor>(nullptr, nullptr, locations.at(0), s);
    auto failed = [&](const QString& path) {
        Status st = errorOf(db, sqlite3_errcode(db), path, QStringLiteral("read"));
        return std::make_unique<SqliteViewCursor>(db, nullptr, path, st);
    };
    // the joined files are attached under names of our own; their paths are bound, never spliced
    for (size_t i = 1; i < locations.size(); ++i) {
        sqlite3_stmt* st = nullptr;
        const std::string sql = "ATTACH DATABASE ? AS v" + std::to_string(i);
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            return failed(locations[i]);
        const QByteArray path = locations[i].toUtf8();
        sqlite3_bind_text(st, 1, path.constData(), static_cast<int>(path.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            return failed(locations[i]);
    }
    const backend::Sql sql = backend::viewQuery(dialect, schema, query, [&](size_t pos) {
        return (pos == 0 ? std::string("main") : "v" + std::to_string(pos)) + "." +
               quoted(backend::viewTable(schema, query, pos).name());
    });
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.text.c_str(), -1, &st, nullptr) != SQLITE_OK)
        return failed(locations[0]);
    bindAll(st, sql);
    auto cursor = std::make_unique<SqliteViewCursor>(db, st, locations[0], Status{});
    cursor->layouts_ = viewLayouts(query);
    cursor->paths_ = locations;
    return cursor;
}

Status sqliteStatus(sqlite3* db, int rc, const QString& path, const QString& what)
{
    const QString detail = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    return describeSqliteError(rc, db ? sqlite3_system_errno(db) : 0, detail, path, what);
}

Status describeSqliteError(int rc, int systemErrno, const QString& detail, const QString& path, const QString& what)
{
    const QString file = QDir::toNativeSeparators(path);
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    if ((rc & 0xff) == SQLITE_FULL || systemErrno == ENOSPC || systemErrno == EDQUOT)
        return {ErrorCode::FileSystem,
                QStringLiteral("The disk that holds %1 is full: nothing was written. Free some space and try again.")
                    .arg(folder),
                detail};
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: {
        Status s{ErrorCode::NotADatabase, QStringLiteral("The file %1 is not a database or is damaged.").arg(file),
                 detail};
        noteDamaged(path, s);
        return s;
    }
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        if (!folderWritable(QFileInfo(path).absolutePath()))
            return {ErrorCode::AccessDenied, QStringLiteral("The data folder %1 cannot be written.").arg(folder),
                    detail};
        return {ErrorCode::AccessDenied, QStringLiteral("The file %1 cannot be opened for writing.").arg(file), detail};
    case SQLITE_BUSY:
    case SQLITE_LOCKED: {
        const QString seconds = QString::number(std::max(busyWaitedMs, 0) / 1000.0, 'f', 1);
        busyWaitedMs = 0;
        return {ErrorCode::Busy,
                QStringLiteral("The file %1 was busy for %2 seconds while other stations wrote to it; nothing was "
                               "written. Try again.")
                    .arg(file, seconds),
                detail};
    }
    case SQLITE_IOERR:
        return {ErrorCode::FileSystem, QStringLiteral("The file %1 could not be written (%2).").arg(file, detail),
                detail};
    default:
        return {ErrorCode::FileSystem, QStringLiteral("Could not %1 the file %2: %3").arg(what, file, detail), detail};
    }
}

void SqliteBackend::setBusyTimeout(int ms)
{
    busyTimeoutMs = ms;
}

int SqliteBackend::busyTimeout()
{
    return busyTimeoutMs.load();
}

sqlite3* openSqliteFile(const QString& path, bool create, Status& status, bool writes)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        if (!create) {
            status = {ErrorCode::FileNotFound,
                      QStringLiteral("The file %1 does not exist.").arg(QDir::toNativeSeparators(path)),
                      {}};
            return nullptr;
        }
        const QFileInfo dir(info.absolutePath());
        if (!dir.isDir() || !folderWritable(dir.absoluteFilePath())) {
            status = {ErrorCode::AccessDenied,
                      QStringLiteral("The data folder %1 cannot be written.")
                          .arg(QDir::toNativeSeparators(info.absolutePath())),
                      {}};
            return nullptr;
        }
    }
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    const QByteArray p = QFile::encodeName(path);
    int rc = sqlite3_open_v2(p.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        status = sqliteStatus(db, rc, path, QStringLiteral("open"));
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_handler(db, waitWhileBusy, nullptr);
    if (writes)
        rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        status = sqliteStatus(db, rc, path, QStringLiteral("open"));
        sqlite3_close_v2(db);
        return nullptr;
    }
    status = {};
    return db;
}

namespace {

std::int64_t pragmaNumber(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    std::int64_t n = 0;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

// One number of a file's header (a PRAGMA that reads it); a file that is no database, or whose first page is
// damaged, fails here.
Status headerNumber(sqlite3* db, const char* pragma, const QString& location, std::int64_t& n)
{
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, pragma, -1, &st, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        n = sqlite3_column_int64(st, 0);
        rc = SQLITE_OK;
    }
    const Status s = rc == SQLITE_OK ? Status{} : sqliteStatus(db, rc, location, QStringLiteral("open"));
    sqlite3_finalize(st);
    return s;
}

// Our files carry our mark (SQLite's application_id). A file without it is ours when it is empty, or when it
// holds nothing but the table itself with our row-version column (a file an earlier version made); it gets the
// mark then. Any other file is left exactly as it is.
Status claimFile(sqlite3* db, const TableDef& def, const QString& location)
{
    const std::int64_t mark = pragmaNumber(db, "PRAGMA application_id");
    if (mark == SqliteBackend::kApplicationId)
        return {};
    const Status foreign{ErrorCode::NotADatabase,
                         QStringLiteral("The file %1 is a database of another program; it was not changed.")
                             .arg(QDir::toNativeSeparators(location)),
                         QStringLiteral("application_id %1").arg(mark)};
    if (mark != 0)
        return foreign;
    std::vector<std::string> tables;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type IN ('table', 'view', 'trigger')", -1, &st,
                           nullptr) != SQLITE_OK)
        return sqliteStatus(db, sqlite3_errcode(db), location, QStringLiteral("open"));
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        tables.push_back(upper(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        return sqliteStatus(db, rc, location, QStringLiteral("open"));
    if (!tables.empty()) {
        if (tables.size() != 1 || tables.front() != upper(def.name()))
            return foreign;
        bool versioned = false;
        const std::string info = "PRAGMA table_info(" + quoted(def.name()) + ")";
        if (sqlite3_prepare_v2(db, info.c_str(), -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                versioned = versioned || upper(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))) == "_VERSION";
        sqlite3_finalize(st);
        if (!versioned)
            return foreign;
    }
    return execAll(db, "PRAGMA application_id = " + std::to_string(SqliteBackend::kApplicationId), location);
}

// The rows an optional key's partial index holds: those with any part not blank.
template <class Out> void writeOptionalKeyRows(const TableDef& def, const KeyDef& k, Out& out)
{
    for (size_t i = 0; i < k.parts.size(); ++i) {
        const FieldDef& f = def.fields()[static_cast<size_t>(def.fieldIndex(k.parts[i].field))];
        if (i)
            out(" OR ");
        writeQuoted(f.name, out);
        out(" <> ");
        out(blankLiteral(f.type));
    }
}

// The statements that make the table and its keys' indexes in a file, the table's first: each statement's pieces,
// then out.end().
template <class Out> void writeTableStatements(const TableDef& def, Out& out)
{
    out("CREATE TABLE IF NOT EXISTS ");
    writeQuoted(def.name(), out);
    out(" (");
    for (const auto& f : def.fields()) {
        writeQuoted(f.name, out);
        out(" ");
        writeColumnType(f.type, out);
        out(", ");
    }
    out("\"_version\" INTEGER NOT NULL DEFAULT 1, \"_written\" INTEGER NOT NULL DEFAULT 0)");
    out.end();
    for (const auto& k : def.keys()) {
        out(k.unique ? "CREATE UNIQUE INDEX IF NOT EXISTS " : "CREATE INDEX IF NOT EXISTS ");
        writeQuoted(k.name, out);
        out(" ON ");
        writeQuoted(def.name(), out);
        out(" (");
        for (size_t i = 0; i < k.parts.size(); ++i) {
            const FieldDef& f = def.fields()[static_cast<size_t>(def.fieldIndex(k.parts[i].field))];
            if (i)
                out(", ");
            writeQuoted(f.name, out);
            if (keyIsCaseless(k, f))
                out(" COLLATE NOCASE");
            if (k.parts[i].descending)
                out(" DESC");
        }
        out(")");
        if (k.optional) {
            out(" WHERE ");
            writeOptionalKeyRows(def, k, out);
        }
        out.end();
    }
}

std::vector<std::string> tableStatements(const TableDef& def)
{
    struct Statements {
        std::vector<std::string> all{std::string()};
        void operator()(std::string_view piece) { all.back() += piece; }
        void end() { all.emplace_back(); }
    } out;
    writeTableStatements(def, out);
    out.all.pop_back();
    return std::move(out.all);
}

// The shape of a table (its fields and keys as the file holds them), kept in the header of a file made ready for it
// (SQLite's user_version): FNV-1a of the statements that make it, never 0.
std::int64_t tableShape(const TableDef& def)
{
    struct Hashed {
        std::uint32_t hash = 2166136261u;
        void add(char c)
        {
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
        void operator()(std::string_view piece)
        {
            for (const char c : piece)
                add(c);
        }
        void end() { add(';'); }
    } out;
    writeTableStatements(def, out);
    for (const auto& statements : {numberingStatements(def), markingStatements(def)})
        for (const std::string& statement : statements) {
            out(statement);
            out.end();
        }
    const std::uint32_t hash = out.hash & 0x7fffffffu;
    return hash ? hash : 1;
}

// Whether a file's first 100 bytes (its header) say that it was made ready for the table: our mark and the table's
// shape.
bool headerReadyFor(const unsigned char (&header)[100], const TableDef& def)
{
    auto number = [&](int at) {
        return std::int64_t(std::int32_t(std::uint32_t(header[at]) << 24 | std::uint32_t(header[at + 1]) << 16 |
                                         std::uint32_t(header[at + 2]) << 8 | std::uint32_t(header[at + 3])));
    };
    static const char magic[] = "SQLite format 3"; // with its closing NUL: 16 bytes
    return std::equal(magic, magic + sizeof magic, header) && number(68) == SqliteBackend::kApplicationId &&
           number(60) == tableShape(def);
}

// Whether the file was made ready for the table and the program can write it. The header is read as it stands in
// the file, through SQLite's own file layer (which leaves the locks of this program's connections to the file as
// they are) without opening a connection: no transaction (which would open the file's write-ahead log) and no
// parsing of its schema. A change to the header that still waits in the log is one a program of ours made (a newer
// shape): the file is ours either way. A header that cannot be read, or is read torn while another station writes
// it, is not this one, and the file is prepared in full.
bool fileReadyFor(const QString& location, const TableDef& def)
{
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!vfs)
        return false;
    const QByteArray path = QFile::encodeName(QFileInfo(location).absoluteFilePath());
    // the name as SQLite hands it to its file layer (which may look for parameters after it)
    sqlite3_filename name = sqlite3_create_filename(path.constData(), "", "", 0, nullptr);
    if (!name)
        return false;
    std::vector<std::max_align_t> space((static_cast<size_t>(vfs->szOsFile) + sizeof(std::max_align_t) - 1) /
                                        sizeof(std::max_align_t));
    auto* file = reinterpret_cast<sqlite3_file*>(space.data());
    int opened = 0;
    bool ready = false;
    if (vfs->xOpen(vfs, name, file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MAIN_DB, &opened) == SQLITE_OK) {
        unsigned char header[100] = {};
        ready = !(opened & SQLITE_OPEN_READONLY) && file->pMethods &&
                file->pMethods->xRead(file, header, sizeof header, 0) == SQLITE_OK && headerReadyFor(header, def);
    }
    if (file->pMethods)
        file->pMethods->xClose(file);
    sqlite3_free_filename(name);
    return ready;
}

// The quick check of a file when the program opens it (SQLite's quick_check): every page of the table's tree and of
// each index is read and checked — the cells of each page in order, the row ids rising from cell to cell and from
// page to page, every page used once — and so is every page of the long values kept apart from their rows (a file
// of photos costs what its pages cost). Damage found here keeps the file from every write from then on, where a
// damaged page would otherwise take writes, and be made worse, until a read happened to meet it. A NULL that
// another program stored in a column is no damage of the file's pages: the read that meets it names it.
// NotADatabase when the file is damaged.
Status checkTrees(sqlite3* db, const QString& location)
{
    sqlite3_stmt* st = nullptr;
    // the tree checks come before any check of a row's values, so the first finding tells whether the pages hold
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &st, nullptr);
    std::string finding;
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        finding = text ? text : "";
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    const int code = rc & 0xff;
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB)
        return sqliteStatus(db, rc, location, QStringLiteral("open")); // the damage is noted there
    // any other failure is met, and named, where the file is used
    if (rc != SQLITE_OK || finding == "ok" || finding.rfind("NULL value in ", 0) == 0)
        return {};
    return describeSqliteError(SQLITE_CORRUPT, 0, QString::fromStdString(finding), location,
                               QStringLiteral("open")); // noted there
}

} // namespace

SqliteBackend::~SqliteBackend()
{
    for (sqlite3* db : std::as_const(keepers_))
        sqlite3_close_v2(db);
}

namespace {

bool tableInFile(sqlite3* db, const TableDef& def)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1", -1, &st, nullptr);
    if (!st)
        return true; // what cannot be asked is taken to be there: nothing is added to it
    sqlite3_bind_text(st, 1, def.name().c_str(), static_cast<int>(def.name().size()), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(st) != SQLITE_DONE;
    sqlite3_finalize(st);
    return found;
}

// The rows a new file starts with, in the transaction that makes the file's table.
Status insertFirstRows(sqlite3* db, const TableDef& def, const QString& location)
{
    for (const backend::Sql& row : backend::firstRowInserts(def, quoted(def.name()), '?')) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, row.text.c_str(), -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            bindAll(st, row);
            rc = sqlite3_step(st);
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE && rc != SQLITE_OK)
            return sqliteStatus(db, rc, location, QStringLiteral("prepare"));
    }
    return {};
}

} // namespace

Status SqliteBackend::prepare(const TableDef& def, const QString& location)
{
    // A file of ours that an earlier start made ready for this very table (our mark and the table's shape in its
    // header), that the program can write, in a folder where it can keep the file's log, is used as it is: its
    // connection opens, and its pages are walked, when the program first opens the table, before anything can write
    // to it. Any other goes the whole way, which names what is wrong.
    if (fileReadyFor(location, def) && folderWritable(QFileInfo(location).absolutePath()))
        return {};

    Status s;
    sqlite3* db = openSqliteFile(location, true, s, false);
    if (!db)
        return s;
    {
        std::lock_guard lock(walkedMutex_);
        keepers_.insert(location, db);
    }

    // Reading the schema (as this setting does) tells a damaged file from a database.
    if (const int rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr); rc != SQLITE_OK)
        return sqliteStatus(db, rc, location, QStringLiteral("open"));
    // a damaged file stays as it is: it opens for reading (what can be read is shown, each damaged part named) and
    // takes no write
    if (s = checkTrees(db, location); !s.ok())
        return s.code == ErrorCode::NotADatabase ? Status{} : s;
    {
        std::lock_guard lock(walkedMutex_);
        walked_.insert(location);
    }

    const std::string table = quoted(def.name());
    if (s = execAll(db, "BEGIN IMMEDIATE", location); !s.ok())
        return s;
    auto fail = [&](Status st) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return st;
    };
    if (s = claimFile(db, def, location); !s.ok())
        return fail(s);
    const std::vector<std::string> statements = tableStatements(def);
    const bool created = !tableInFile(db, def);
    if (s = execAll(db, statements.front(), location); !s.ok())
        return fail(s);

    // Columns that a newer dictionary added are added to an existing file; nothing is dropped.
    std::set<std::string> present;
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, ("PRAGMA table_info(" + table + ")").c_str(), -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW)
            present.insert(upper(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
        sqlite3_finalize(st);
    }
    for (const auto& f : def.fields())
        if (!present.count(upper(f.name)))
            if (s = execAll(db, "ALTER TABLE " + table + " ADD COLUMN " + quoted(f.name) + " " + columnType(f.type),
                            location);
                !s.ok())
                return fail(s);
    for (const char* column : {"_version", "_written"})
        if (!present.count(upper(column)) && !present.empty())
            if (s = execAll(db,
                            "ALTER TABLE " + table + " ADD COLUMN " + quoted(column) + " INTEGER NOT NULL DEFAULT " +
                                (std::string_view(column) == "_version" ? "1" : "0"),
                            location);
                !s.ok())
                return fail(s);

    for (size_t i = 1; i < statements.size(); ++i)
        if (s = execAll(db, statements[i], location); !s.ok()) {
            const KeyDef& k = def.keys()[i - 1];
            if (k.unique && s.code == ErrorCode::FileSystem)
                s.message = QStringLiteral("The file %1 holds records that repeat the unique key %2.")
                                .arg(QDir::toNativeSeparators(location), backend::keyName(def, k));
            return fail(s);
        }
    for (const auto& statements : {numberingStatements(def), markingStatements(def)})
        for (const std::string& statement : statements)
            if (s = execAll(db, statement, location); !s.ok())
                return fail(s);
    if (created)
        if (s = insertFirstRows(db, def, location); !s.ok())
            return fail(s);
    if (s = execAll(db, "COMMIT", location); !s.ok())
        return fail(s);
    // the journal mode is kept in the file: set once the file is known to be ours; the shape last, once the file is
    // all it says
    if (s = execAll(db, "PRAGMA journal_mode=WAL", location); !s.ok())
        return s;
    return execAll(db, "PRAGMA user_version = " + std::to_string(tableShape(def)), location);
}

Status SqliteBackend::walkOnce(sqlite3* db, const QString& location)
{
    std::lock_guard lock(walkedMutex_);
    if (walked_.contains(location))
        return {};
    // the file's idle connection (opened here for a file that was ready at the start) reads once, so that it holds
    // the file's WAL index from now on
    sqlite3* keeper = keepers_.value(location);
    if (!keeper) {
        Status s;
        keeper = openSqliteFile(location, false, s, false);
        if (!keeper)
            return s;
        keepers_.insert(location, keeper);
    }
    std::int64_t mark = 0;
    if (Status s = headerNumber(keeper, "PRAGMA application_id", location, mark); !s.ok())
        return s;
    // damage found here is noted, and keeps the file from every write; the file still opens for reading
    const Status s = checkTrees(db, location);
    if (!s.ok() && s.code != ErrorCode::NotADatabase)
        return s;
    walked_.insert(location);
    return {};
}

std::unique_ptr<TableStore> SqliteBackend::open(const TableDef& def, int tableIndex, const QString& location,
                                                Status& status)
{
    (void)tableIndex;
    sqlite3* db = openSqliteFile(location, false, status);
    if (!db)
        return nullptr;
    if (status = walkOnce(db, location); !status.ok()) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    return std::make_unique<SqliteTable>(def, db, location);
}

} // namespace qv::db
