#include "database/sqlite_backend.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <set>
#include <string>
#include <unordered_map>

namespace qv::db {

namespace {

std::string quoted(const std::string& ident)
{
    std::string q = "\"";
    for (char c : ident) {
        if (c == '"')
            q += '"';
        q += c;
    }
    return q + "\"";
}

std::string columnType(const FieldType& t)
{
    switch (t.type) {
    case Type::String: return "VARCHAR(" + std::to_string(t.length) + ") NOT NULL DEFAULT ''";
    case Type::Memo: return "TEXT NOT NULL DEFAULT ''";
    case Type::Long: return "INTEGER NOT NULL DEFAULT 0";
    case Type::Short: return "SMALLINT NOT NULL DEFAULT 0";
    case Type::Byte: return "TINYINT NOT NULL DEFAULT 0";
    case Type::Decimal:
        return "DECIMAL(" + std::to_string(t.digits) + "," + std::to_string(t.places) + ") NOT NULL DEFAULT 0";
    case Type::Real: return "REAL NOT NULL DEFAULT 0";
    case Type::Date: return "DATE NOT NULL DEFAULT ''";
    case Type::Time: return "TIME NOT NULL DEFAULT ''";
    case Type::Blob: return "BLOB";
    }
    return "TEXT";
}

bool isText(Type t)
{
    return t == Type::String || t == Type::Memo || t == Type::Date || t == Type::Time;
}

std::string blankLiteral(const FieldType& t)
{
    return isText(t.type) ? "''" : "0";
}

bool keyIsCaseless(const KeyDef& k, const FieldDef& f)
{
    return k.noCase && (f.type.type == Type::String || f.type.type == Type::Memo);
}

class Stmt {
public:
    Stmt() = default;
    explicit Stmt(sqlite3_stmt* s) : s_(s) {}
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    Stmt(Stmt&& o) noexcept : s_(o.s_) { o.s_ = nullptr; }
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

int twoDigits(const unsigned char* p)
{
    return (p[0] - '0') * 10 + (p[1] - '0');
}

Value readColumn(sqlite3_stmt* st, int col, const FieldType& type)
{
    switch (type.type) {
    case Type::String:
    case Type::Memo: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
        return p ? QString::fromUtf8(p, sqlite3_column_bytes(st, col)) : QString();
    }
    case Type::Long:
    case Type::Short:
    case Type::Byte: return static_cast<std::int64_t>(sqlite3_column_int64(st, col));
    case Type::Decimal: {
        const int t = sqlite3_column_type(st, col);
        if (t == SQLITE_INTEGER)
            return DecimalValue(sqlite3_column_int64(st, col), 0).rounded(type.places);
        if (t == SQLITE_NULL)
            return DecimalValue(0, type.places);
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
        auto d = DecimalValue::parse(std::string_view(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(st, col))));
        return d ? d->rounded(type.places) : DecimalValue(0, type.places);
    }
    case Type::Real: return sqlite3_column_double(st, col);
    case Type::Date: {
        const unsigned char* p = sqlite3_column_text(st, col);
        const int n = sqlite3_column_bytes(st, col);
        if (p && n == 10 && p[4] == '-' && p[7] == '-')
            return QDate(twoDigits(p) * 100 + twoDigits(p + 2), twoDigits(p + 5), twoDigits(p + 8));
        return QDate();
    }
    case Type::Time: {
        const unsigned char* p = sqlite3_column_text(st, col);
        const int n = sqlite3_column_bytes(st, col);
        if (p && n >= 8 && p[2] == ':' && p[5] == ':') {
            int ms = 0;
            if (n >= 12 && p[8] == '.')
                ms = (p[9] - '0') * 100 + (p[10] - '0') * 10 + (p[11] - '0');
            return QTime(twoDigits(p), twoDigits(p + 3), twoDigits(p + 6), ms);
        }
        return QTime();
    }
    case Type::Blob: {
        const void* b = sqlite3_column_blob(st, col);
        return b ? QByteArray(static_cast<const char*>(b), sqlite3_column_bytes(st, col)) : QByteArray();
    }
    }
    return std::monostate{};
}

const char* opText(CompareOp op)
{
    switch (op) {
    case CompareOp::Eq: return " = ";
    case CompareOp::Ne: return " <> ";
    case CompareOp::Lt: return " < ";
    case CompareOp::Le: return " <= ";
    case CompareOp::Gt: return " > ";
    case CompareOp::Ge: return " >= ";
    case CompareOp::StartsWith:
    case CompareOp::Contains: return " LIKE ";
    }
    return " = ";
}

// From column `offset` on: rowid, version, then every field in order. Returns the next free column.
int readRow(sqlite3_stmt* st, Record& into, int offset = 0)
{
    const auto& fields = into.def().fields();
    auto& values = into.mutableValues();
    for (size_t i = 0; i < fields.size(); ++i)
        values[i] = readColumn(st, offset + static_cast<int>(i) + 2, fields[i].type);
    into.setStored(sqlite3_column_int64(st, offset), sqlite3_column_int64(st, offset + 1));
    return offset + static_cast<int>(fields.size()) + 2;
}

// Every field in order; with a projection, the fields not asked for are read as NULL (left blank), which
// spares decoding them.
std::string columnList(const TableDef& def, const std::string& qual = {}, const std::vector<int>& only = {})
{
    std::string cols = qual + "rowid, " + qual + "\"_version\"";
    std::vector<bool> wanted;
    if (!only.empty()) {
        wanted.assign(def.fields().size(), false);
        for (int i : only)
            if (i >= 0 && static_cast<size_t>(i) < wanted.size())
                wanted[static_cast<size_t>(i)] = true;
    }
    for (size_t i = 0; i < def.fields().size(); ++i)
        cols += ", " + ((wanted.empty() || wanted[i]) ? qual + quoted(def.fields()[i].name) : std::string("NULL"));
    return cols;
}

// A value bound to a statement: as a field's type when there is one, else as it stands (integer or text).
struct Bind {
    const FieldType* type = nullptr;
    Value value;
};

struct Sql {
    std::string text;
    std::vector<Bind> binds;
};

// Appends "AND cond" for every condition; values are bound. `qual` qualifies the columns ("t1.").
void appendConditions(const TableDef& def, const std::vector<Condition>& conditions, Sql& sql, bool& any,
                      const std::string& qual = {})
{
    for (const auto& c : conditions) {
        const FieldDef& f = def.fields()[static_cast<size_t>(c.field)];
        const std::string col = qual + quoted(f.name);
        sql.text += any ? " AND " : " WHERE ";
        any = true;
        sql.text += col;
        sql.text += opText(c.op);
        if (c.op == CompareOp::StartsWith || c.op == CompareOp::Contains) {
            // LIKE with the wildcards of the value escaped; LIKE ignores ASCII case, so a case-sensitive
            // search adds an exact test of the same text
            QString t = valueText(c.value);
            while (t.endsWith(QLatin1Char(' ')))
                t.chop(1);
            t.replace(QLatin1String("\\"), QLatin1String("\\\\"))
                .replace(QLatin1String("%"), QLatin1String("\\%"))
                .replace(QLatin1String("_"), QLatin1String("\\_"));
            t = (c.op == CompareOp::Contains ? QStringLiteral("%") : QString()) + t + QStringLiteral("%");
            sql.text += "? ESCAPE '\\'";
            sql.binds.push_back({nullptr, Value(t)});
            if (!c.noCase) {
                QString raw = valueText(c.value);
                while (raw.endsWith(QLatin1Char(' ')))
                    raw.chop(1);
                if (c.op == CompareOp::StartsWith)
                    sql.text += " AND substr(" + col + ",1,?) = ?";
                else
                    sql.text += " AND instr(" + col + ",?) > 0";
                if (c.op == CompareOp::StartsWith)
                    sql.binds.push_back({nullptr, Value(std::int64_t(raw.size()))});
                sql.binds.push_back({nullptr, Value(raw)});
            }
        } else {
            sql.text += "?";
            if (c.noCase && isText(f.type.type))
                sql.text += " COLLATE NOCASE";
            sql.binds.push_back({&f.type, c.value});
        }
    }
}

void bindAll(sqlite3_stmt* st, const Sql& sql)
{
    int pos = 1;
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

// Rows at or after the start position in the scan's order: a lexicographic test over the key's parts
// (each in its own direction and case rule), ending with the row id when a complete position continues.
void appendStart(const TableDef& def, const ScanSpec& plan, Sql& sql, bool& any, const std::string& qual = {})
{
    const KeyDef& k = def.keys()[static_cast<size_t>(plan.key)];
    const size_t m = std::min(plan.start.size(), k.parts.size());
    const bool withRow = plan.startRowId != 0 && m == k.parts.size();
    std::string cond;
    std::vector<Bind> binds;
    for (size_t i = 0; i <= m; ++i) {
        if (i == m && !withRow && plan.startExclusive)
            break;
        std::string term;
        for (size_t j = 0; j < i && j < m; ++j) {
            const FieldDef& f = def.fields()[static_cast<size_t>(def.fieldIndex(k.parts[j].field))];
            term += (term.empty() ? "" : " AND ") + qual + quoted(f.name) + " = ?" +
                    (keyIsCaseless(k, f) ? " COLLATE NOCASE" : "");
            binds.push_back({&f.type, plan.start[j]});
        }
        if (i < m) {
            const FieldDef& f = def.fields()[static_cast<size_t>(def.fieldIndex(k.parts[i].field))];
            const bool after = k.parts[i].descending == plan.backward;  // moving toward larger values
            term += (term.empty() ? "" : " AND ") + qual + quoted(f.name) + (after ? " > ?" : " < ?") +
                    (keyIsCaseless(k, f) ? " COLLATE NOCASE" : "");
            binds.push_back({&f.type, plan.start[i]});
        } else if (withRow) {
            term += (term.empty() ? "" : " AND ") + qual + (plan.backward ? "rowid < ?" : "rowid > ?");
            binds.push_back({nullptr, Value(plan.startRowId)});
        }
        if (term.empty())
            term = "1";
        cond += (cond.empty() ? "(" : " OR (") + term + ")";
    }
    if (cond.empty())
        return;
    sql.text += any ? " AND (" : " WHERE (";
    any = true;
    sql.text += cond + ")";
    sql.binds.insert(sql.binds.end(), binds.begin(), binds.end());
}

void appendOrder(const TableDef& def, const ScanSpec& plan, Sql& sql, const std::string& qual = {})
{
    sql.text += " ORDER BY ";
    if (plan.key >= 0) {
        const KeyDef& k = def.keys()[static_cast<size_t>(plan.key)];
        for (const auto& p : k.parts) {
            const FieldDef& f = def.fields()[static_cast<size_t>(def.fieldIndex(p.field))];
            sql.text += qual + quoted(f.name);
            if (keyIsCaseless(k, f))
                sql.text += " COLLATE NOCASE";
            sql.text += (p.descending != plan.backward) ? " DESC, " : ", ";
        }
    }
    sql.text += qual + (plan.backward ? "rowid DESC" : "rowid");
}

// The start position, conditions and order of a scan; `qual` qualifies the primary table's columns.
void appendScan(const TableDef& def, const ScanSpec& plan, Sql& sql, bool& any, const std::string& qual = {})
{
    if (plan.key >= 0 && !plan.start.empty()) {
        appendStart(def, plan, sql, any, qual);
    } else if (plan.key < 0 && plan.startRowId != 0) {
        sql.text += any ? " AND " : " WHERE ";
        any = true;
        sql.text += qual + (plan.backward ? "rowid < ?" : "rowid > ?");
        sql.binds.push_back({nullptr, Value(plan.startRowId)});
    }
    appendConditions(def, plan.conditions, sql, any, qual);
}

Status errorOf(sqlite3* db, int rc, const QString& path, const QString& what)
{
    return sqliteStatus(db, rc, path, what);
}

class SqliteCursor final : public RowCursor {
public:
    SqliteCursor(sqlite3_stmt* st, QString path, Status failed = {})
        : st_(st), path_(std::move(path)), status_(std::move(failed))
    {
    }
    ~SqliteCursor() override { sqlite3_finalize(st_); }
    bool next(Record& into) override
    {
        if (!st_ || done_)
            return false;
        const int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) {
            readRow(st_, into);
            return true;
        }
        done_ = true;
        if (rc != SQLITE_DONE)
            status_ = errorOf(sqlite3_db_handle(st_), rc, path_, QStringLiteral("read"));
        sqlite3_reset(st_);
        return false;
    }
    Status status() const override { return status_; }

private:
    sqlite3_stmt* st_;
    QString path_;
    bool done_ = false;
    Status status_;
};

class SqliteTable final : public TableStore {
public:
    SqliteTable(const TableDef& def, sqlite3* db, QString path) : def_(def), db_(db), path_(std::move(path))
    {
        select_ = "SELECT " + columnList(def_) + " FROM " + quoted(def_.name());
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
        const KeyDef& k = def_.keys()[static_cast<size_t>(key)];
        std::string sql = select_;
        for (size_t i = 0; i < k.parts.size(); ++i) {
            const FieldDef& f = def_.fields()[static_cast<size_t>(def_.fieldIndex(k.parts[i].field))];
            sql += i ? " AND " : " WHERE ";
            sql += quoted(f.name) + " = ?";
            if (keyIsCaseless(k, f))
                sql += " COLLATE NOCASE";
        }
        sql += " LIMIT 1";
        sqlite3_stmt* st = cached(sql);
        if (!st)
            return errorOf(db_, sqlite3_errcode(db_), path_, QStringLiteral("read"));
        for (size_t i = 0; i < k.parts.size() && i < keyValues.size(); ++i) {
            const int fi = def_.fieldIndex(k.parts[i].field);
            bindValue(st, static_cast<int>(i) + 1, def_.fields()[static_cast<size_t>(fi)].type, keyValues[i]);
        }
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
            s = {ErrorCode::RecordNotFound, QStringLiteral("Record Not Found"), path_};
        else
            s = errorOf(db_, rc, path_, QStringLiteral("read"));
        sqlite3_reset(st);
        return s;
    }

    Status insert(Record& rec) override
    {
        const auto& fields = def_.fields();
        const bool autoNumber = autoField_ >= 0 && isBlank(rec.value(autoField_));
        std::string sql = "INSERT INTO " + quoted(def_.name()) + " (";
        std::string vals;
        for (size_t i = 0; i < fields.size(); ++i) {
            sql += (i ? ", " : "") + quoted(fields[i].name);
            if (autoNumber && static_cast<int>(i) == autoField_)
                // a text record number counts as the number it holds
                vals += std::string(i ? ", " : "") + "(SELECT coalesce(max(" +
                        (isText(fields[i].type.type) ? "CAST(" + quoted(fields[i].name) + " AS INTEGER)"
                                                     : quoted(fields[i].name)) +
                        "), 0) + 1 FROM " + quoted(def_.name()) + ")";
            else
                vals += std::string(i ? ", " : "") + "?" + std::to_string(i + 1);
        }
        sql += ", \"_version\") VALUES (" + vals + ", 1) RETURNING rowid";
        if (autoNumber)
            sql += ", " + quoted(fields[static_cast<size_t>(autoField_)].name);
        sqlite3_stmt* st = cached(sql);
        if (!st)
            return errorOf(db_, sqlite3_errcode(db_), path_, QStringLiteral("write"));
        for (size_t i = 0; i < fields.size(); ++i)
            if (!(autoNumber && static_cast<int>(i) == autoField_))
                bindValue(st, static_cast<int>(i) + 1, fields[i].type, rec.value(static_cast<int>(i)));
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
                rec.setStored(rowId, 1);
            else
                s = errorOf(db_, rc, path_, QStringLiteral("write"));
        } else {
            s = writeError(rc, rec, {});
        }
        sqlite3_reset(st);
        return s;
    }

    Status update(Record& rec) override
    {
        if (!rec.hasRow())
            return {ErrorCode::RecordNotFound, QStringLiteral("Record Not Found"),
                    QStringLiteral("the buffer holds no stored record of %1").arg(path_)};
        const std::vector<int> changed = rec.changedFields();
        if (changed.empty())
            return {};
        const auto& fields = def_.fields();
        std::string sql = "UPDATE " + quoted(def_.name()) + " SET ";
        for (size_t i = 0; i < changed.size(); ++i)
            sql += quoted(fields[static_cast<size_t>(changed[i])].name) + " = ?, ";
        sql += "\"_version\" = \"_version\" + 1 WHERE rowid = ? RETURNING \"_version\"";
        sqlite3_stmt* st = cached(sql);
        if (!st)
            return errorOf(db_, sqlite3_errcode(db_), path_, QStringLiteral("write"));
        int pos = 1;
        for (int fi : changed)
            bindValue(st, pos++, fields[static_cast<size_t>(fi)].type, rec.value(fi));
        sqlite3_bind_int64(st, pos, rec.rowId());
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
            s = {ErrorCode::RecordNotFound, QStringLiteral("Record Not Found"),
                 QStringLiteral("the record was deleted from %1 by another station").arg(path_)};
        } else {
            s = writeError(rc, rec, changed);
        }
        sqlite3_reset(st);
        return s;
    }

    Status remove(Record& rec) override
    {
        if (!rec.hasRow())
            return {ErrorCode::RecordNotFound, QStringLiteral("Record Not Found"), path_};
        sqlite3_stmt* st = cached("DELETE FROM " + quoted(def_.name()) + " WHERE rowid = ?");
        if (!st)
            return errorOf(db_, sqlite3_errcode(db_), path_, QStringLiteral("write"));
        sqlite3_bind_int64(st, 1, rec.rowId());
        const int rc = sqlite3_step(st);
        Status s;
        if (rc == SQLITE_DONE)
            rec.forgetRow();
        else
            s = errorOf(db_, rc, path_, QStringLiteral("write"));
        sqlite3_reset(st);
        return s;
    }

    std::unique_ptr<RowCursor> scan(const ScanSpec& plan) override
    {
        Sql sql{plan.fields.empty() ? select_ : "SELECT " + columnList(def_, {}, plan.fields) + " FROM " + quoted(def_.name()),
                {}};
        bool any = false;
        appendScan(def_, plan, sql, any);
        appendOrder(def_, plan, sql);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v3(db_, sql.text.c_str(), -1, 0, &st, nullptr) != SQLITE_OK)
            return std::make_unique<SqliteCursor>(nullptr, path_,
                                                  errorOf(db_, sqlite3_errcode(db_), path_, QStringLiteral("read")));
        bindAll(st, sql);
        return std::make_unique<SqliteCursor>(st, path_);
    }

    Status count(const std::vector<Condition>& conditions, std::int64_t& n) override
    {
        Sql sql{"SELECT count(*) FROM " + quoted(def_.name()), {}};
        bool any = false;
        appendConditions(def_, conditions, sql, any);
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
    sqlite3_stmt* cached(const std::string& sql)
    {
        auto it = cache_.find(sql);
        if (it != cache_.end()) {
            sqlite3_reset(it->second.get());
            sqlite3_clear_bindings(it->second.get());
            return it->second.get();
        }
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
            return nullptr;
        cache_.emplace(sql, Stmt(st));
        return st;
    }

    Status stepOne(sqlite3_stmt* st, Record& into)
    {
        const int rc = sqlite3_step(st);
        Status s;
        if (rc == SQLITE_ROW)
            readRow(st, into);
        else if (rc == SQLITE_DONE)
            s = {ErrorCode::RecordNotFound, QStringLiteral("Record Not Found"), path_};
        else
            s = errorOf(db_, rc, path_, QStringLiteral("read"));
        sqlite3_reset(st);
        return s;
    }


    Status writeError(int rc, Record& rec, const std::vector<int>& changed)
    {
        if ((rc & 0xff) == SQLITE_CONSTRAINT) {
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
                if (fetch(static_cast<int>(ki), vals, probe).ok() && probe.rowId() != rec.rowId()) {
                    const QString keyName = QString::fromStdString(def_.prefix() + ":" + k.name);
                    return {ErrorCode::DuplicateKey,
                            QStringLiteral("Adding this record creates a duplicate entry for the key: %1").arg(keyName),
                            keyName};
                }
            }
            return {ErrorCode::DuplicateKey,
                    QStringLiteral("Adding this record creates a duplicate entry for the key: %1")
                        .arg(QString::fromUtf8(sqlite3_errmsg(db_))),
                    path_};
        }
        return errorOf(db_, rc, path_, QStringLiteral("write"));
    }

    const TableDef& def_;
    sqlite3* db_;
    QString path_;
    std::string select_;
    int autoField_ = -1;
    std::unordered_map<std::string, Stmt> cache_;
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
        const int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) {
            int col = 0;
            for (Record* r : into)
                col = readRow(st_, *r, col);
            return true;
        }
        done_ = true;
        if (rc != SQLITE_DONE)
            status_ = errorOf(db_, rc, path_, QStringLiteral("read"));
        return false;
    }
    Status status() const override { return status_; }

private:
    sqlite3* db_;
    sqlite3_stmt* st_;
    QString path_;
    bool done_ = false;
    Status status_;
};

}  // namespace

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
    auto tableOf = [&](size_t pos) -> const TableDef& {
        return schema.tables()[static_cast<size_t>(pos == 0 ? query.primary : query.joins[pos - 1].table)];
    };
    auto alias = [](size_t pos) { return "t" + std::to_string(pos) + "."; };
    Sql sql;
    sql.text = "SELECT " + columnList(tableOf(0), alias(0), query.scan.fields);
    for (size_t i = 1; i <= query.joins.size(); ++i)
        sql.text += ", " + columnList(tableOf(i), alias(i));
    sql.text += " FROM main." + quoted(tableOf(0).name()) + " t0";
    for (size_t i = 1; i <= query.joins.size(); ++i) {
        const ViewJoin& j = query.joins[i - 1];
        const TableDef& from = tableOf(static_cast<size_t>(j.from));
        const TableDef& to = tableOf(i);
        sql.text += std::string(j.inner ? " JOIN " : " LEFT JOIN ") + "v" + std::to_string(i) + "." +
                    quoted(to.name()) + " t" + std::to_string(i) + " ON ";
        for (size_t l = 0; l < j.links.size(); ++l)
            sql.text += (l ? " AND " : "") + alias(i) + quoted(to.fields()[static_cast<size_t>(j.links[l].second)].name) +
                        " = " + alias(static_cast<size_t>(j.from)) +
                        quoted(from.fields()[static_cast<size_t>(j.links[l].first)].name);
        if (j.links.empty())
            sql.text += "0";
    }
    bool any = false;
    appendScan(tableOf(0), query.scan, sql, any, alias(0));
    for (const auto& [pos, c] : query.joinedConditions)
        appendConditions(tableOf(static_cast<size_t>(pos)), {c}, sql, any, alias(static_cast<size_t>(pos)));
    appendOrder(tableOf(0), query.scan, sql, alias(0));
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.text.c_str(), -1, &st, nullptr) != SQLITE_OK)
        return failed(locations[0]);
    bindAll(st, sql);
    return std::make_unique<SqliteViewCursor>(db, st, locations[0], Status{});
}

Status sqliteStatus(sqlite3* db, int rc, const QString& path, const QString& what)
{
    const QString detail = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return {ErrorCode::NotADatabase,
                QStringLiteral("The file %1 is not a database or is damaged.").arg(QDir::toNativeSeparators(path)),
                detail};
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        return {ErrorCode::AccessDenied,
                QStringLiteral("The file %1 cannot be opened for writing.").arg(QDir::toNativeSeparators(path)),
                detail};
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {ErrorCode::Busy,
                QStringLiteral("The file %1 is busy; another station holds it too long.").arg(QDir::toNativeSeparators(path)),
                detail};
    case SQLITE_FULL:
    case SQLITE_IOERR:
        return {ErrorCode::FileSystem,
                QStringLiteral("The file %1 could not be written (%2).").arg(QDir::toNativeSeparators(path), detail),
                detail};
    default:
        return {ErrorCode::FileSystem,
                QStringLiteral("Could not %1 the file %2: %3").arg(what, QDir::toNativeSeparators(path), detail),
                detail};
    }
}

sqlite3* openSqliteFile(const QString& path, bool create, Status& status)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        if (!create) {
            status = {ErrorCode::FileNotFound, QStringLiteral("The file %1 does not exist.").arg(QDir::toNativeSeparators(path)), {}};
            return nullptr;
        }
        const QFileInfo dir(info.absolutePath());
        if (!dir.isDir() || !dir.isWritable()) {
            status = {ErrorCode::AccessDenied,
                      QStringLiteral("The data folder %1 cannot be written.").arg(QDir::toNativeSeparators(info.absolutePath())),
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
    sqlite3_busy_timeout(db, SqliteBackend::kBusyTimeoutMs);
    rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    // Reading the schema is what tells a foreign or damaged file from a database; the journal mode is
    // kept in the file, so both are done once, when the program makes the file ready.
    if (rc == SQLITE_OK && create)
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master; PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        status = sqliteStatus(db, rc, path, QStringLiteral("open"));
        sqlite3_close_v2(db);
        return nullptr;
    }
    status = {};
    return db;
}

SqliteBackend::~SqliteBackend()
{
    for (sqlite3* db : keepers_)
        sqlite3_close_v2(db);
}

Status SqliteBackend::prepare(const TableDef& def, const QString& location)
{
    Status s;
    sqlite3* db = openSqliteFile(location, true, s);
    if (!db)
        return s;
    keepers_.push_back(db);

    const std::string table = quoted(def.name());
    if (s = execAll(db, "BEGIN IMMEDIATE", location); !s.ok())
        return s;
    auto fail = [&](Status st) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return st;
    };
    std::string create = "CREATE TABLE IF NOT EXISTS " + table + " (";
    for (const auto& f : def.fields())
        create += quoted(f.name) + " " + columnType(f.type) + ", ";
    create += "\"_version\" INTEGER NOT NULL DEFAULT 1)";
    if (s = execAll(db, create, location); !s.ok())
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
            if (s = execAll(db, "ALTER TABLE " + table + " ADD COLUMN " + quoted(f.name) + " " + columnType(f.type), location);
                !s.ok())
                return fail(s);
    if (!present.count("_VERSION") && !present.empty())
        if (s = execAll(db, "ALTER TABLE " + table + " ADD COLUMN \"_version\" INTEGER NOT NULL DEFAULT 1", location); !s.ok())
            return fail(s);

    for (const auto& k : def.keys()) {
        std::string idx = std::string("CREATE ") + (k.unique ? "UNIQUE " : "") + "INDEX IF NOT EXISTS " +
                          quoted(k.name) + " ON " + table + " (";
        std::string where;
        for (size_t i = 0; i < k.parts.size(); ++i) {
            const FieldDef& f = def.fields()[static_cast<size_t>(def.fieldIndex(k.parts[i].field))];
            idx += (i ? ", " : "") + quoted(f.name) + (keyIsCaseless(k, f) ? " COLLATE NOCASE" : "") +
                   (k.parts[i].descending ? " DESC" : "");
            where += (i ? " OR " : "") + quoted(f.name) + " <> " + blankLiteral(f.type);
        }
        idx += ")";
        if (k.optional)
            idx += " WHERE " + where;
        if (s = execAll(db, idx, location); !s.ok()) {
            if (k.unique && s.code == ErrorCode::FileSystem)
                s.message = QStringLiteral("The file %1 holds records that repeat the unique key %2.")
                                .arg(QDir::toNativeSeparators(location), QString::fromStdString(def.prefix() + ":" + k.name));
            return fail(s);
        }
    }
    if (s = execAll(db, "COMMIT", location); !s.ok())
        return fail(s);
    return {};
}

std::unique_ptr<TableStore> SqliteBackend::open(const TableDef& def, int tableIndex, const QString& location,
                                                Status& status)
{
    (void)tableIndex;
    sqlite3* db = openSqliteFile(location, false, status);
    if (!db)
        return nullptr;
    return std::make_unique<SqliteTable>(def, db, location);
}

}  // namespace qv::db
