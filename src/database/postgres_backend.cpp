#include "database/postgres_backend.h"

#include "database/backend_sql.h"

#include <libpq-fe.h>
#include <poll.h>
#include <sys/stat.h>

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

namespace qv::db {

namespace {

// Every value goes to the server bound; identifiers (the dictionary's names) are quoted.
using backend::Bind;
using backend::keyIsCaseless;
using backend::quoted;

bool isText(Type t)
{
    return t == Type::String || t == Type::Memo || t == Type::Time;
}

// Text is compared byte by byte (the "C" collation), as the SQLite backend compares it; times are kept as text
// ("HH:MM:SS.zzz", blank ''), dates as dates with '-infinity' for no date, so both sort blank first.
std::string columnType(const FieldType& t)
{
    switch (t.type) {
    case Type::String:
        return "VARCHAR(" + std::to_string(std::max(t.length, 1)) + ") COLLATE \"C\" NOT NULL DEFAULT ''";
    case Type::Memo:
        return "TEXT COLLATE \"C\" NOT NULL DEFAULT ''";
    case Type::Long:
        return "BIGINT NOT NULL DEFAULT 0";
    case Type::Short:
    case Type::Byte:
        return "SMALLINT NOT NULL DEFAULT 0";
    case Type::Decimal:
        return "NUMERIC(" + std::to_string(t.digits) + "," + std::to_string(t.places) + ") NOT NULL DEFAULT 0";
    case Type::Real:
        return "DOUBLE PRECISION NOT NULL DEFAULT 0";
    case Type::Date:
        return "DATE NOT NULL DEFAULT '-infinity'";
    case Type::Time:
        return "VARCHAR(12) COLLATE \"C\" NOT NULL DEFAULT ''";
    case Type::Blob:
        return "BYTEA";
    }
    return "TEXT";
}

std::string blankLiteral(const FieldType& t)
{
    if (t.type == Type::Date)
        return "'-infinity'";
    return isText(t.type) ? "''" : "0";
}

// The number an auto-numbered column holds: a text record number counts as the number it holds.
std::string numberOf(const FieldDef& f)
{
    const std::string col = quoted(f.name);
    return isText(f.type.type) ? "CASE WHEN " + col + " ~ '^[0-9]{1,18}$' THEN CAST(" + col + " AS BIGINT) END" : col;
}

// The schema's table of the largest number each auto-numbered table ever gave out, one row a table: the number of a
// deleted record (which other records may still name) is never given to another.
std::string numbersTable(const std::string& schema)
{
    return quoted(schema) + ".\"_numbers\"";
}

// A key part as the index holds it.
std::string keyExpr(const KeyDef& k, const FieldDef& f, const std::string& qual = {})
{
    const std::string col = qual + quoted(f.name);
    return keyIsCaseless(k, f) ? "lower(" + col + ")" : col;
}

std::string indexName(const TableDef& def, const KeyDef& k)
{
    return def.prefix() + "_" + k.name;
}

// ------------------------------------------------------------------------------------------ binding values

// A value as the server reads it: text (format 0) or raw bytes (format 1, blobs).
void bindText(const Bind& b, std::string& out, int& format)
{
    format = 0;
    const Value& v = b.value;
    if (!b.type) {
        if (auto i = std::get_if<std::int64_t>(&v))
            out = std::to_string(*i);
        else
            out = valueText(v).toStdString();
        return;
    }
    switch (b.type->type) {
    case Type::String:
    case Type::Memo: {
        QByteArray u = valueText(v).toUtf8();
        qsizetype n = u.size();
        while (n > 0 && u[n - 1] == ' ')
            --n;
        out.assign(u.constData(), static_cast<size_t>(n));
        return;
    }
    case Type::Long:
    case Type::Short:
    case Type::Byte:
        if (auto i = std::get_if<std::int64_t>(&v))
            out = std::to_string(*i);
        else
            out = std::to_string(valueText(v).trimmed().toLongLong());
        return;
    case Type::Decimal: {
        DecimalValue d;
        if (auto p = std::get_if<DecimalValue>(&v))
            d = *p;
        else if (auto i = std::get_if<std::int64_t>(&v))
            d = DecimalValue::fromInt(*i);
        else
            d = DecimalValue::parse(valueText(v).toStdString()).value_or(DecimalValue());
        out = d.toString();
        return;
    }
    case Type::Real: {
        const double r = std::holds_alternative<double>(v) ? std::get<double>(v) : valueText(v).toDouble();
        out = QString::number(r, 'g', 17).toStdString();
        return;
    }
    case Type::Date: {
        QDate d;
        if (auto p = std::get_if<QDate>(&v))
            d = *p;
        else
            d = QDate::fromString(valueText(v).trimmed(), Qt::ISODate);
        out = d.isValid() ? d.toString(Qt::ISODate).toStdString() : std::string("-infinity");
        return;
    }
    case Type::Time:
        out = valueText(v).toStdString();
        return;
    case Type::Blob: {
        const QByteArray bytes =
            std::holds_alternative<QByteArray>(v) ? std::get<QByteArray>(v) : valueText(v).toUtf8();
        out.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
        format = 1;
        return;
    }
    }
}

// A text parameter folded as a caseless key folds its column (ASCII letters only, as the "C" collation does).
std::string lowerParam(const std::string& placeholder)
{
    return "lower(CAST(" + placeholder + " AS TEXT) COLLATE \"C\")";
}

// ------------------------------------------------------------------------------------------ reading values

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

// One column of a text-format result; a value the field cannot hold gives monostate (the caller names it).
Value readColumn(const PGresult* r, int row, int col, const FieldType& type)
{
    if (PQgetisnull(r, row, col))
        return blankValue(type);
    const char* p = PQgetvalue(r, row, col);
    const int n = PQgetlength(r, row, col);
    switch (type.type) {
    case Type::String:
    case Type::Memo:
        return backend::textFromStored(std::string_view(p, static_cast<size_t>(n)), type);
    case Type::Long:
    case Type::Short:
    case Type::Byte:
        // the column holds an integer; one outside the field's range (another tool wrote it) is named by the caller
        return backend::integerFor(type, std::strtoll(p, nullptr, 10));
    case Type::Decimal: {
        const std::optional<DecimalValue> d = DecimalValue::parse(std::string_view(p, static_cast<size_t>(n)));
        if (!d || !d->fits(type.digits, type.places))
            return std::monostate{};
        return d->rounded(type.places);
    }
    case Type::Real: {
        return backend::realFromStored(std::strtod(p, nullptr));
    }
    case Type::Date: {
        const std::string_view text(p, static_cast<size_t>(n));
        return text == "-infinity" ? Value(QDate()) : backend::dateFromText(text);
    }
    case Type::Time:
        return n == 0 ? Value(QTime()) : backend::timeFromText(std::string_view(p, static_cast<size_t>(n)));
    case Type::Blob: {
        QByteArray b;
        if (n >= 2 && p[0] == '\\' && p[1] == 'x') {
            b.resize((n - 2) / 2);
            for (int i = 0; i < b.size(); ++i)
                b[i] = static_cast<char>(hexDigit(p[2 + 2 * i]) * 16 + hexDigit(p[3 + 2 * i]));
        }
        return b;
    }
    }
    return std::monostate{};
}

std::int64_t integerAt(const PGresult* r, int row, int col)
{
    return PQgetisnull(r, row, col) ? 0 : std::strtoll(PQgetvalue(r, row, col), nullptr, 10);
}

struct ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// The server's or libpq's message, its lines as they came (a detail and a hint stand on lines of their own), each
// without the blanks around it.
QString serverText(const char* s)
{
    QStringList lines;
    for (const QString& line : QString::fromUtf8(s).split(QLatin1Char('\n'))) {
        const QString kept = line.trimmed();
        if (!kept.isEmpty())
            lines.push_back(kept);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// ------------------------------------------------------------------------------------------ the connection

void noticeServerGone(pg_conn* conn)
{
    if (PQstatus(conn) != CONNECTION_OK || PQtransactionStatus(conn) != PQTRANS_IDLE)
        return;
    pollfd waiting{PQsocket(conn), POLLIN, 0};
    for (int round = 0; round < 4 && ::poll(&waiting, 1, 0) > 0; ++round) {
        if (!PQconsumeInput(conn))
            return; // the end of the stream: the connection is marked lost
        if (PQisBusy(conn) == 0 && PQstatus(conn) != CONNECTION_OK)
            return;
    }
}

// One connection to the server, used on one thread; it prepares each statement text once.
class PgConnection {
public:
    PgConnection(PGconn* conn, ServerConnection info)
        : conn_(conn), info_(std::move(info)), server_(info_.describe()), owner_(std::this_thread::get_id())
    {
    }
    ~PgConnection() { PQfinish(conn_); }
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    const QString& server() const { return server_; }
    // Why the server refused the last attempt to connect again (its password, its rights); success when it did not
    // refuse (it connected, or it did not answer).
    const Status& refusal() const { return refusal_; }
    PGconn* raw() const { return conn_; }
    std::thread::id owner() const { return owner_; }

    // Runs `sql` with its values bound. With `keep` the statement is prepared once on this connection and
    // run by name afterwards. The result is null only when the connection could not be used at all. A read (a
    // statement that only selects, outside a transaction) that meets a connection the server dropped connects again
    // and runs once more before it fails; a write is never sent twice.
    Result run(const std::string& sql, const std::vector<Bind>& binds, bool keep = true)
    {
        noticeServerGone(conn_);
        if (!usable())
            return nullptr;
        const bool read = sql.rfind("SELECT ", 0) == 0 && PQtransactionStatus(conn_) == PQTRANS_IDLE;
        Result r = execute(sql, binds, keep);
        const ExecStatusType status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || !read || PQstatus(conn_) == CONNECTION_OK)
            return r;
        if (!usable())
            return r; // the failure the read met is the one to report
        return execute(sql, binds, keep);
    }

private:
    // A connection the server or the network dropped is made again once; statements are prepared anew. It is a new
    // connection, not a reset of this one: a reset never reads the password file again, so a server that came back
    // asking for a password would never be reached, however the file was mended meanwhile.
    // Under a bounded wait a server that did not answer is asked again once a second at most.
    bool usable()
    {
        if (PQstatus(conn_) == CONNECTION_OK)
            return true;
        prepared_.clear();
        if (ShortWait::current() > 0 && unanswered_.isValid() && !unanswered_.hasExpired(1000))
            return false;
        Status s;
        PGconn* fresh = openServerConnection(info_, s);
        refusal_ = fresh || s.code == ErrorCode::ServerLost ? Status{} : s;
        if (!fresh) {
            unanswered_.start();
            return false;
        }
        unanswered_.invalidate();
        PQfinish(conn_);
        conn_ = fresh;
        return true;
    }

    // Under a bounded wait (backend.h) the statement is sent and its answer awaited that long at most; a server that
    // does not answer in time loses the connection (a statement that reached it may still be carried out: the
    // caller does not know whether a write landed), and the next statement connects again.
    Result await(bool sent, int bound, const QElapsedTimer& clock)
    {
        if (!sent)
            return nullptr;
        Result last;
        for (;;) {
            while (PQisBusy(conn_)) {
                pollfd waiting{PQsocket(conn_), POLLIN, 0};
                const int left = bound - int(clock.elapsed());
                if (left <= 0 || ::poll(&waiting, 1, left) <= 0 || !PQconsumeInput(conn_)) {
                    PQfinish(conn_);
                    conn_ = nullptr;
                    prepared_.clear();
                    unanswered_.start();
                    return nullptr;
                }
            }
            PGresult* r = PQgetResult(conn_);
            if (!r)
                return last;
            last.reset(r);
        }
    }

    Result execute(const std::string& sql, const std::vector<Bind>& binds, bool keep)
    {
        const size_t n = binds.size();
        texts_.resize(n);
        values_.resize(n);
        lengths_.resize(n);
        formats_.resize(n);
        for (size_t i = 0; i < n; ++i) {
            bindText(binds[i], texts_[i], formats_[i]);
            values_[i] = texts_[i].data();
            lengths_[i] = static_cast<int>(texts_[i].size());
        }
        const int count = static_cast<int>(n);
        const int bound = ShortWait::current();
        QElapsedTimer clock;
        clock.start();
        if (!keep)
            return bound > 0 ? await(PQsendQueryParams(conn_, sql.c_str(), count, nullptr, values_.data(),
                                                       lengths_.data(), formats_.data(), 0),
                                     bound, clock)
                             : Result(PQexecParams(conn_, sql.c_str(), count, nullptr, values_.data(), lengths_.data(),
                                                   formats_.data(), 0));
        const std::string* name = prepared_.find(sql);
        if (!name) {
            const std::string made = "qv" + std::to_string(++serial_);
            Result r = bound > 0 ? await(PQsendPrepare(conn_, made.c_str(), sql.c_str(), count, nullptr), bound, clock)
                                 : Result(PQprepare(conn_, made.c_str(), sql.c_str(), count, nullptr));
            if (!r || PQresultStatus(r.get()) != PGRES_COMMAND_OK)
                return r;
            name = &prepared_.add(sql, made);
        }
        if (bound > 0)
            return await(
                PQsendQueryPrepared(conn_, name->c_str(), count, values_.data(), lengths_.data(), formats_.data(), 0),
                bound, clock);
        return Result(PQexecPrepared(conn_, name->c_str(), count, values_.data(), lengths_.data(), formats_.data(), 0));
    }

    PGconn* conn_;
    ServerConnection info_;
    QString server_;
    Status refusal_;
    QElapsedTimer unanswered_; // running since the server last did not answer in a bounded wait
    std::thread::id owner_;
    backend::StatementCache<std::string> prepared_; // statement text -> its name on this connection
    std::uint64_t serial_ = 0;
    std::vector<std::string> texts_;
    std::vector<const char*> values_;
    std::vector<int> lengths_;
    std::vector<int> formats_;
};

namespace {

// The connection of the thread that uses a table or a scan now: a store opened on one thread and used on another
// takes that thread's connection, so that no connection is ever used by two threads.
class ThreadConnection {
public:
    ThreadConnection(PostgresBackend& backend, std::shared_ptr<PgConnection> conn)
        : backend_(&backend), conn_(std::move(conn))
    {
    }
    // Makes sure the connection is the calling thread's; false and `status` set when none can be made.
    bool ready(Status& status)
    {
        if (conn_ && conn_->owner() == std::this_thread::get_id())
            return true;
        conn_ = backend_->connection(status);
        return conn_ != nullptr;
    }
    PgConnection* operator->() const { return conn_.get(); }
    PgConnection& operator*() const { return *conn_; }

private:
    PostgresBackend* backend_;
    std::shared_ptr<PgConnection> conn_;
};

bool succeeded(const Result& r)
{
    if (!r)
        return false;
    const ExecStatusType s = PQresultStatus(r.get());
    return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
}

std::string sqlState(const Result& r)
{
    const char* s = r ? PQresultErrorField(r.get(), PG_DIAG_SQLSTATE) : nullptr;
    return s ? s : "";
}

// The standard message for a statement that failed on one table (`table` is "schema.table").
Status describe(PgConnection& conn, const Result& r, const QString& table, const QString& what)
{
    return describeServerFailure(conn.raw(), r.get(), conn.server(), table, what, conn.refusal());
}

} // namespace

Status describeServerFailure(pg_conn* conn, const pg_result* r, const QString& server, const QString& table,
                             const QString& what, const Status& refusal)
{
    const QString detail = r      ? serverText(PQresultErrorMessage(r))
                           : conn ? serverText(PQerrorMessage(conn))
                                  : QStringLiteral("the server did not answer in time");
    const char* sqlstate = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    const std::string state = sqlstate ? sqlstate : "";
    if (!refusal.ok() && (!r || PQstatus(conn) != CONNECTION_OK))
        return refusal; // the server is back but refused to connect: why, as a start would say it
    if (!r || PQstatus(conn) != CONNECTION_OK || state.rfind("08", 0) == 0 || state.rfind("57P", 0) == 0)
        return {ErrorCode::ServerLost,
                QStringLiteral("The connection to the database server %1 was lost while it was asked to %2 the "
                               "table %3: %4")
                    .arg(server, what, table, detail),
                detail};
    if (state == "53100")
        return {ErrorCode::FileSystem,
                QStringLiteral("The disk of the database server %1 is full: nothing was written. Free some space "
                               "and try again.")
                    .arg(server),
                detail};
    if (state == "42501")
        return {
            ErrorCode::AccessDenied,
            QStringLiteral("The database server %1 does not let this user %2 the table %3.").arg(server, what, table),
            detail};
    if (state == "55P03" || state == "40P01" || state == "40001")
        return {ErrorCode::Busy,
                QStringLiteral("The table %1 on the server %2 was busy while other stations wrote to it; nothing "
                               "was written. Try again.")
                    .arg(table, server),
                detail};
    if (state.rfind("22", 0) == 0)
        return {ErrorCode::InvalidData,
                QStringLiteral("The table %1 on the server %2 cannot hold a value: %3").arg(table, server, detail),
                detail};
    return {ErrorCode::FileSystem,
            QStringLiteral("Could not %1 the table %2 on the server %3: %4").arg(what, table, server, detail), detail};
}

namespace {

// The server keeps no NUL character in text, and libpq would end the value at it: a statement whose text value
// holds one is refused before it runs, naming the field (`def`'s field whose type the value was bound as).
Status refuseNul(const TableDef& def, const backend::Sql& sql, const QString& table)
{
    for (const Bind& b : sql.binds) {
        if (b.type && !isText(b.type->type))
            continue;
        if (!std::holds_alternative<QString>(b.value) || !std::get<QString>(b.value).contains(QChar(u'\0')))
            continue;
        QString field = QStringLiteral("a condition");
        for (const auto& f : def.fields())
            if (&f.type == b.type)
                field = QString::fromStdString(def.prefix() + ":" + f.name);
        return {ErrorCode::InvalidData,
                QStringLiteral("The value of %1 holds a NUL character, which the table %2 on the database server "
                               "cannot hold: nothing was read or written.")
                    .arg(field, table),
                field};
    }
    return {};
}

// ------------------------------------------------------------------------------------------ scans

// The server's SQL: a caseless key part compares and orders folded to lower case (as its index holds it),
// placeholders $1, $2 …, the row id a column of our own.
class PgDialect final : public backend::Dialect {
public:
    PgDialect() : Dialect('$') {}
    const char* rowId() const override { return "\"_rowid\""; }
    std::string keyExpr(const KeyDef& k, const FieldDef& f, const std::string& qual) const override
    {
        return qv::db::keyExpr(k, f, qual);
    }
    std::string keyParam(backend::Sql& sql, const KeyDef& k, const FieldDef& f, const Value& v) const override
    {
        const std::string p = sql.param(&f.type, v);
        return keyIsCaseless(k, f) ? lowerParam(p) : p;
    }

    void appendConditions(const TableDef& def, const std::vector<Condition>& conditions, backend::Sql& sql, bool& any,
                          const std::string& qual) const override
    {
        for (const auto& c : conditions) {
            const FieldDef& f = def.fields()[static_cast<size_t>(c.field)];
            std::string col = qual + quoted(f.name);
            sql.where(any);
            const bool text = isText(f.type.type);
            if (c.op == CompareOp::In) {
                sql.text += backend::inValues(sql, col, f.type, c);
                continue;
            }
            if (c.op == CompareOp::StartsWith || c.op == CompareOp::Contains) {
                if (!text)
                    col = "CAST(" + col + " AS TEXT) COLLATE \"C\"";
                const std::string p = sql.param(nullptr, Value(backend::likePattern(c)));
                if (c.noCase)
                    sql.text += "lower(" + col + ") LIKE " + lowerParam(p) + " ESCAPE '\\'";
                else
                    sql.text += col + " LIKE " + p + " ESCAPE '\\'";
                continue;
            }
            const std::string p = sql.param(&f.type, c.value);
            if (c.noCase && text)
                sql.text += "lower(" + col + ")" + backend::comparison(c.op) + lowerParam(p);
            else
                sql.text += col + backend::comparison(c.op) + p;
        }
    }
};

const PgDialect dialect;

// The columns of row `row` of a result, as readColumn reads them.
auto columnsOf(const PGresult* r, int row)
{
    return [r, row](int col, const FieldType& type) { return readColumn(r, row, col, type); };
}

QString tableNamed(const QString& table)
{
    return QStringLiteral("The table %1").arg(table);
}

class PgCursor final : public backend::BatchedCursor {
public:
    PgCursor(const TableDef& def, ThreadConnection conn, std::string table, QString name, ScanPlan plan)
        : BatchedCursor(def, std::move(plan)), conn_(std::move(conn)), table_(std::move(table)), name_(std::move(name))
    {
    }

private:
    int readBatch(const ScanPlan& plan, int limit, int offset, std::vector<Row>& rows, Status& failed) override
    {
        backend::Sql sql{"SELECT " + backend::columnList(dialect, *def_, {}, layout_) + " FROM " + table_, {}, '$'};
        bool any = false;
        backend::appendScan(dialect, *def_, plan, sql, any);
        backend::appendOrder(dialect, *def_, plan, sql);
        sql.text += " LIMIT " + sql.param(nullptr, Value(std::int64_t(limit)));
        if (offset > 0)
            sql.text += " OFFSET " + sql.param(nullptr, Value(std::int64_t(offset)));
        if (failed = refuseNul(*def_, sql, name_); !failed.ok())
            return 0;
        if (!conn_.ready(failed))
            return 0;
        const Result r = conn_->run(sql.text, sql.binds);
        if (!succeeded(r)) {
            failed = describe(*conn_, r, name_, QStringLiteral("read"));
            return 0;
        }
        const int n = std::min(PQntuples(r.get()), limit);
        for (int i = 0; i < n; ++i) {
            Row& row = rows[static_cast<size_t>(i)];
            row.rowId = integerAt(r.get(), i, 0);
            row.version = integerAt(r.get(), i, 1);
            row.damage = {};
            if (const int bad = backend::readValues(*def_, layout_, row.values, 2, columnsOf(r.get(), i)); bad >= 0)
                row.damage = backend::unreadableValue(*def_, bad, tableNamed(name_), row.rowId);
        }
        return n;
    }

    ThreadConnection conn_;
    std::string table_;
    QString name_;
};

// ------------------------------------------------------------------------------------------ a table

class PgTable final : public TableStore {
public:
    PgTable(const TableDef& def, ThreadConnection conn, const std::string& schema, QString name)
        : def_(def), conn_(std::move(conn)), table_(quoted(schema) + "." + quoted(def.name())), name_(std::move(name))
    {
        select_ = "SELECT " + backend::columnList(dialect, def_) + " FROM " + table_;
        if (const KeyDef* k = def_.autoNumberKey()) {
            autoField_ = def_.fieldIndex(k->parts[0].field);
            autoIndex_ = indexName(def_, *k);
            numbers_ = numbersTable(schema);
        }
    }

    Status fetch(int key, const std::vector<Value>& keyValues, Record& into) override
    {
        if (Status s; !conn_.ready(s))
            return s;
        backend::Sql sql{select_, {}, '$'};
        backend::appendKeyEquals(dialect, def_, key, keyValues, sql);
        sql.text += " LIMIT 1";
        if (Status s = refuseNul(def_, sql, name_); !s.ok())
            return s;
        return readOne(sql, into);
    }

    Status fetchRow(std::int64_t rowId, Record& into) override
    {
        if (Status s; !conn_.ready(s))
            return s;
        const backend::Sql sql{select_ + " WHERE \"_rowid\" = $1", {{nullptr, Value(rowId)}}, '$'};
        return readOne(sql, into);
    }

    Status storedVersion(std::int64_t rowId, std::int64_t& version) override
    {
        if (Status s; !conn_.ready(s))
            return s;
        const Result r =
            conn_->run("SELECT \"_version\" FROM " + table_ + " WHERE \"_rowid\" = $1", {{nullptr, Value(rowId)}});
        if (!succeeded(r))
            return describe(*conn_, r, name_, QStringLiteral("read"));
        if (PQntuples(r.get()) == 0)
            return backend::recordNotFound(name_);
        version = integerAt(r.get(), 0, 0);
        return {};
    }

    Status insert(Record& rec, std::int64_t version, const BeforeCommit& beforeCommit) override
    {
        if (Status s; !conn_.ready(s))
            return s;
        if (Status s = raiseLargestNumber(rec); !s.ok())
            return s;
        const auto& fields = def_.fields();
        const bool autoNumber = autoField_ >= 0 && isBlank(rec.value(autoField_));
        std::string nextNumber;
        backend::Sql sql{{}, {}, '$'};
        if (autoNumber) {
            // the next number after the largest ever given out (the table's row of "_numbers", whose lock makes two
            // stations numbering at once take one number after the other) or after the largest in the table
            const std::string largest =
                "(SELECT coalesce(max(" + numberOf(fields[size_t(autoField_)]) + "), 0) FROM " + table_ + ")";
            sql.text = "WITH \"n\" AS (UPDATE " + numbers_ + " SET \"last\" = greatest(\"last\", " + largest +
                       ") + 1 WHERE \"name\" = " + sql.param(nullptr, Value(QString::fromStdString(def_.name()))) +
                       " RETURNING \"last\") ";
            nextNumber = "coalesce((SELECT \"last\" FROM \"n\"), " + largest + " + 1)";
        }
        sql.text += "INSERT INTO " + table_ + " (";
        std::string vals;
        for (size_t i = 0; i < fields.size(); ++i) {
            sql.text += quoted(fields[i].name) + ", ";
            if (autoNumber && static_cast<int>(i) == autoField_) {
                vals += nextNumber + ", ";
            } else {
                vals += sql.param(&fields[i].type, rec.value(static_cast<int>(i))) + ", ";
            }
        }
        sql.text += "\"_version\") VALUES (" + vals + sql.param(nullptr, Value(version)) + ") RETURNING \"_rowid\"";
        if (autoNumber)
            sql.text += ", " + quoted(fields[static_cast<size_t>(autoField_)].name);
        if (Status s = refuseNul(def_, sql, name_); !s.ok())
            return s;
        // two stations numbering at once may take the same number: the one that finds it taken takes the next
        for (int attempt = 0;; ++attempt) {
            if (beforeCommit)
                if (const Result begun = conn_->run("BEGIN", {}); !succeeded(begun))
                    return describe(*conn_, begun, name_, QStringLiteral("write"));
            const Result r = conn_->run(sql.text, sql.binds);
            if (succeeded(r)) {
                if (autoNumber)
                    rec.mutableValues()[static_cast<size_t>(autoField_)] = coerce(
                        fields[static_cast<size_t>(autoField_)].type, Value(integerAt(r.get(), 0, 1)), def_.name());
                rec.setStored(integerAt(r.get(), 0, 0), version);
                if (!beforeCommit)
                    return {};
                beforeCommit(rec);
                if (const Result done = conn_->run("COMMIT", {}); !succeeded(done)) {
                    rec.forgetRow();
                    return describe(*conn_, done, name_, QStringLiteral("write"));
                }
                return {};
            }
            if (beforeCommit)
                conn_->run("ROLLBACK", {});
            if (autoNumber && attempt < 100 && sqlState(r) == "23505" && constraintOf(r) == autoIndex_)
                continue;
            return writeError(r);
        }
    }

    Status update(Record& rec, bool checkVersion) override
    {
        if (Status s; !conn_.ready(s))
            return s;
        if (!rec.hasRow())
            return backend::recordNotFound(QStringLiteral("the buffer holds no stored record of %1").arg(name_));
        const std::vector<int> changed = rec.changedFields();
        if (changed.empty())
            return checkVersion ? sameVersion(rec) : Status{};
        if (std::find(changed.begin(), changed.end(), autoField_) != changed.end())
            if (Status s = raiseLargestNumber(rec); !s.ok())
                return s;
        const auto& fields = def_.fields();
        backend::Sql sql{"UPDATE " + table_ + " SET ", {}, '$'};
        for (int fi : changed)
            sql.text += quoted(fields[static_cast<size_t>(fi)].name) + " = " +
                        sql.param(&fields[static_cast<size_t>(fi)].type, rec.value(fi)) + ", ";
        sql.text += "\"_version\" = \"_version\" + 1 WHERE \"_rowid\" = " + sql.param(nullptr, Value(rec.rowId()));
        if (checkVersion)
            sql.text += " AND \"_version\" = " + sql.param(nullptr, Value(rec.version()));
        sql.text += " RETURNING \"_version\"";
        if (Status s = refuseNul(def_, sql, name_); !s.ok())
            return s;
        const Result r = conn_->run(sql.text, sql.binds);
        if (!succeeded(r))
            return writeError(r);
        if (PQntuples(r.get()) == 0) {
            if (checkVersion)
                return backend::missedVersion(*this, rec.rowId(), name_);
            return backend::recordNotFound(
                QStringLiteral("the record was deleted from %1 by another station").arg(name_));
        }
        rec.setStoredFields(changed, integerAt(r.get(), 0, 0));
        return {};
    }

    Status remove(Record& rec, bool checkVersion) override
    {
        if (Status s; !conn_.ready(s))
            return s;
        if (!rec.hasRow())
            return backend::recordNotFound(name_);
        backend::Sql sql{"DELETE FROM " + table_ + " WHERE \"_rowid\" = ", {}, '$'};
        sql.text += sql.param(nullptr, Value(rec.rowId()));
        if (checkVersion)
            sql.text += " AND \"_version\" = " + sql.param(nullptr, Value(rec.version()));
        sql.text += " RETURNING \"_rowid\"";
        const Result r = conn_->run(sql.text, sql.binds);
        if (!succeeded(r))
            return describe(*conn_, r, name_, QStringLiteral("write"));
        if (checkVersion && PQntuples(r.get()) == 0)
            return backend::missedVersion(*this, rec.rowId(), name_);
        rec.forgetRow();
        return {};
    }

    Status setExclusive(int field, std::int64_t rowId, const Value& on, const Value& off) override
    {
        if (Status s; !conn_.ready(s))
            return s;
        const FieldDef& f = def_.fields()[static_cast<size_t>(field)];
        const std::string col = quoted(f.name);
        // the column's type without its constraints: "NUMERIC(7,2)", "VARCHAR(20)" …
        std::string type = columnType(f.type);
        type = type.substr(0, type.find(" NOT NULL"));
        if (const size_t c = type.find(" COLLATE"); c != std::string::npos)
            type = type.substr(0, c);
        // every placeholder is used once, so that each takes its type from its own place
        backend::Sql sql{"", {}, '$'};
        auto row = [&] { return sql.param(nullptr, Value(rowId)); };
        std::string text = "UPDATE " + table_ + " SET " + col + " = CASE WHEN \"_rowid\" = " + row() + " THEN CAST(";
        text += sql.param(&f.type, on) + " AS " + type + ") ELSE CAST(";
        text += sql.param(&f.type, off) + " AS " + type + ") END, \"_version\" = \"_version\" + 1 WHERE EXISTS ";
        text += "(SELECT 1 FROM " + table_ + " WHERE \"_rowid\" = " + row() + ") AND ((\"_rowid\" = " + row();
        text += " AND " + col + " IS DISTINCT FROM " + sql.param(&f.type, on) + ") OR (\"_rowid\" <> " + row();
        text += " AND " + col + " IS DISTINCT FROM " + sql.param(&f.type, off) + "))";
        sql.text = std::move(text);
        if (Status s = refuseNul(def_, sql, name_); !s.ok())
            return s;
        const Result r = conn_->run(sql.text, sql.binds);
        if (!succeeded(r))
            return describe(*conn_, r, name_, QStringLiteral("write"));
        std::int64_t version = 0;
        return storedVersion(rowId, version);
    }

    std::unique_ptr<RowCursor> scan(const ScanPlan& plan) override
    {
        return std::make_unique<PgCursor>(def_, conn_, table_, name_, plan);
    }

    Status count(const std::vector<Condition>& conditions, std::int64_t& n) override
    {
        if (Status s; !conn_.ready(s))
            return s;
        backend::Sql sql{"SELECT count(*) FROM " + table_, {}, '$'};
        bool any = false;
        dialect.appendConditions(def_, conditions, sql, any, {});
        if (Status s = refuseNul(def_, sql, name_); !s.ok())
            return s;
        const Result r = conn_->run(sql.text, sql.binds);
        if (!succeeded(r))
            return describe(*conn_, r, name_, QStringLiteral("read"));
        n = integerAt(r.get(), 0, 0);
        return {};
    }

private:
    // A row about to hold a number of its own choosing (an insert that gives its number, an update that changes it):
    // the largest number kept is raised to it first, so that it is never given out again, whatever becomes of the row.
    Status raiseLargestNumber(const Record& rec)
    {
        if (autoField_ < 0)
            return {};
        const Value& v = rec.value(autoField_);
        std::int64_t number = 0;
        if (const auto* n = std::get_if<std::int64_t>(&v)) {
            number = *n;
        } else if (const auto* d = std::get_if<DecimalValue>(&v)) {
            number = d->toInt();
        } else if (const auto* text = std::get_if<QString>(&v)) {
            static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
            if (const QString t = text->trimmed(); digits.match(t).hasMatch())
                number = t.toLongLong();
        }
        if (number <= 0)
            return {};
        const Result r = conn_->run("UPDATE " + numbers_ + " SET \"last\" = $1 WHERE \"name\" = $2 AND \"last\" < $1",
                                    {{nullptr, Value(number)}, {nullptr, Value(QString::fromStdString(def_.name()))}});
        return succeeded(r) ? Status{} : describe(*conn_, r, name_, QStringLiteral("write"));
    }

    Status sameVersion(const Record& rec)
    {
        std::int64_t version = 0;
        Status s = storedVersion(rec.rowId(), version);
        if (s.ok() && version != rec.version())
            return backend::changedByOther(name_);
        return s;
    }

    Status readOne(const backend::Sql& sql, Record& into)
    {
        const Result r = conn_->run(sql.text, sql.binds);
        if (!succeeded(r))
            return describe(*conn_, r, name_, QStringLiteral("read"));
        if (PQntuples(r.get()) == 0)
            return backend::recordNotFound(name_);
        const int bad = backend::readValues(def_, {}, into.mutableValues(), 2, columnsOf(r.get(), 0));
        if (bad >= 0) {
            into.clear(); // a damaged row is never shown in part
            return backend::unreadableValue(def_, bad, tableNamed(name_), integerAt(r.get(), 0, 0));
        }
        into.setStored(integerAt(r.get(), 0, 0), integerAt(r.get(), 0, 1));
        return {};
    }

    static std::string constraintOf(const Result& r)
    {
        const char* c = r ? PQresultErrorField(r.get(), PG_DIAG_CONSTRAINT_NAME) : nullptr;
        return c ? c : "";
    }

    Status writeError(const Result& r)
    {
        if (sqlState(r) == "23505") {
            // the index the server names is the unique key the record would duplicate
            const std::string index = constraintOf(r);
            for (const auto& k : def_.keys())
                if (indexName(def_, k) == index)
                    return backend::duplicateKey(def_, &k, {});
            return backend::duplicateKey(def_, nullptr, serverText(PQresultErrorMessage(r.get())));
        }
        return describe(*conn_, r, name_, QStringLiteral("write"));
    }

    const TableDef& def_;
    ThreadConnection conn_;
    std::string table_; // "schema"."table"
    QString name_;      // schema.table, for messages
    std::string select_;
    int autoField_ = -1;
    std::string autoIndex_;
    std::string numbers_; // "schema"."_numbers"
};

// ------------------------------------------------------------------------------------------ views

// A view's rows, read in one statement: the whole result comes to the program at once, so no transaction stays
// open while the caller works through it.
class PgViewCursor final : public ViewCursor {
public:
    PgViewCursor(Result result, std::vector<std::vector<int>> layouts, std::vector<QString> names, Status failed)
        : result_(std::move(result)), layouts_(std::move(layouts)), names_(std::move(names)), status_(std::move(failed))
    {
        count_ = result_ ? PQntuples(result_.get()) : 0;
    }

    bool next(const std::vector<Record*>& into) override
    {
        while (row_ < count_) {
            int badField = -1;
            const PGresult* r = result_.get();
            const int row = row_++;
            const int bad = backend::readViewRow(
                into, layouts_, badField, [r, row](int col) { return integerAt(r, row, col); }, columnsOf(r, row));
            if (bad < 0)
                return true;
            // the row is left out and named; the rows after it are read
            const auto i = static_cast<size_t>(bad);
            skipped_.push_back(backend::unreadableValue(
                into[i]->def(), badField, tableNamed(i < names_.size() ? names_[i] : QString()), into[i]->rowId()));
        }
        return false;
    }
    Status status() const override { return status_; }
    const SkippedRows& skipped() const override { return skipped_; }

private:
    Result result_;
    std::vector<std::vector<int>> layouts_;
    std::vector<QString> names_;
    Status status_;
    SkippedRows skipped_;
    int count_ = 0;
    int row_ = 0;
};

std::atomic<std::uint64_t> backendSerial{0};

// Each thread's connections, by backend.
thread_local std::unordered_map<std::uint64_t, std::weak_ptr<PgConnection>> threadConnections;

} // namespace

PostgresBackend::PostgresBackend(ServerConnection server) : server_(std::move(server)), serial_(++backendSerial)
{
    if (server_.schema.isEmpty())
        server_.schema = QStringLiteral("public");
}

PostgresBackend::~PostgresBackend() = default;

namespace {

// The password file the client library read, or would have read, for a connection (PGPASSFILE, or .pgpass in the
// home folder).
QString passwordFile(PGconn* conn)
{
    QString file;
    PQconninfoOption* options = PQconninfo(conn);
    for (PQconninfoOption* o = options; o && o->keyword; ++o)
        if (std::string_view(o->keyword) == "passfile" && o->val)
            file = QString::fromLocal8Bit(o->val);
    PQconninfoFree(options);
    return file;
}

} // namespace

QString missingPasswordMessage(const ServerConnection& server, const QString& file)
{
    QString why;
    struct stat info {};
    if (file.isEmpty())
        why = QStringLiteral("No password file was found.");
    else if (::stat(QFile::encodeName(file).constData(), &info) != 0)
        why = QStringLiteral("There is no file %1.").arg(file);
    else if (!S_ISREG(info.st_mode))
        why = QStringLiteral("%1 is not a plain file, so it was not read.").arg(file);
    else if (info.st_mode & (S_IRWXG | S_IRWXO))
        why = QStringLiteral("The file %1 was not read because other users may read it (its mode is %2): make it "
                             "readable by its owner only (chmod 600 %1).")
                  .arg(file)
                  .arg(info.st_mode & 0777, 3, 8, QLatin1Char('0'));
    else
        why = QStringLiteral("The file %1 holds no line for this server, database and user.").arg(file);
    return QStringLiteral("The database server %1 asks for the password of the user %2, and none was found. The "
                          "password belongs in the password file %3 (never in the settings file), on a line "
                          "host:port:database:user:password, readable by its owner only. %4")
        .arg(server.describe(), server.user.isEmpty() ? QStringLiteral("(the system user)") : server.user,
             file.isEmpty() ? QStringLiteral("~/.pgpass") : file, why);
}

namespace {

// A connection made without waiting longer than `ms` for the server; null and `unanswered` set when it did not
// answer in that time.
PGconn* connectWithin(const char* const* keywords, const char* const* values, int ms, bool& unanswered)
{
    PGconn* conn = PQconnectStartParams(keywords, values, 0);
    if (!conn || PQstatus(conn) == CONNECTION_BAD)
        return conn;
    QElapsedTimer clock;
    clock.start();
    PostgresPollingStatusType step = PGRES_POLLING_WRITING;
    while (step != PGRES_POLLING_OK && step != PGRES_POLLING_FAILED) {
        pollfd waiting{PQsocket(conn), short(step == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        const int left = ms - int(clock.elapsed());
        if (left <= 0 || ::poll(&waiting, 1, left) <= 0) {
            PQfinish(conn);
            unanswered = true;
            return nullptr;
        }
        step = PQconnectPoll(conn);
    }
    return conn;
}

} // namespace

pg_conn* openServerConnection(const ServerConnection& server, Status& status)
{
    const QByteArray host = server.host.toUtf8();
    const QByteArray port = server.port ? QByteArray::number(server.port) : QByteArray();
    const QByteArray dbname = server.dbname.toUtf8();
    const QByteArray user = server.user.toUtf8();
    // the session settings this backend reads and writes by: ISO dates, hex blobs, and a bounded wait for rows
    // that other stations are writing; a network that went dead under the connection (no reset, packets dropped) is
    // noticed within seconds by the keepalives and, where the client library knows it, the user timeout
    std::vector<const char*> keywords = {"host",
                                         "port",
                                         "dbname",
                                         "user",
                                         "client_encoding",
                                         "application_name",
                                         "options",
                                         "connect_timeout",
                                         "keepalives",
                                         "keepalives_idle",
                                         "keepalives_interval",
                                         "keepalives_count"};
    std::vector<const char*> values = {host.isEmpty() ? nullptr : host.constData(),
                                       port.isEmpty() ? nullptr : port.constData(),
                                       dbname.isEmpty() ? nullptr : dbname.constData(),
                                       user.isEmpty() ? nullptr : user.constData(),
                                       "UTF8",
                                       "Quorvane",
                                       "-c DateStyle=ISO -c bytea_output=hex -c lock_timeout=10000 "
                                       "-c statement_timeout=0 -c client_min_messages=warning",
                                       "10",
                                       "1",
                                       "5",
                                       "2",
                                       "3"};
    if (PQlibVersion() >= 120000) {
        keywords.push_back("tcp_user_timeout");
        values.push_back("10000");
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    QElapsedTimer connecting;
    connecting.start();
    const int bound = ShortWait::current();
    bool unanswered = false;
    PGconn* raw = bound > 0 ? connectWithin(keywords.data(), values.data(), bound, unanswered)
                            : PQconnectdbParams(keywords.data(), values.data(), 0);
    if (!raw || PQstatus(raw) != CONNECTION_OK) {
        const QString detail = unanswered ? QStringLiteral("the server did not answer within %1 ms").arg(bound)
                               : raw      ? serverText(PQerrorMessage(raw))
                                          : QStringLiteral("out of memory");
        if (raw && PQconnectionNeedsPassword(raw)) {
            status = {ErrorCode::AccessDenied, missingPasswordMessage(server, passwordFile(raw)), detail};
        } else {
            // a server that does not answer (stopped, restarting, out of reach) is one that may come back; one that
            // took seconds to fail did not answer, and is not asked again; under a bounded wait it is not asked
            // again either (the ask would wait in its turn)
            const bool away = unanswered || bound > 0 || connecting.elapsed() >= 2000 ||
                              PQpingParams(keywords.data(), values.data(), 0) != PQPING_OK;
            status = {away ? ErrorCode::ServerLost : ErrorCode::AccessDenied,
                      QStringLiteral("Could not connect to the database server %1: %2").arg(server.describe(), detail),
                      detail};
        }
        PQfinish(raw);
        return nullptr;
    }
    status = {};
    return raw;
}

std::shared_ptr<PgConnection> PostgresBackend::connection(Status& status)
{
    auto& slot = threadConnections[serial_];
    if (auto c = slot.lock())
        return c;
    PGconn* raw = openServerConnection(server_, status);
    if (!raw)
        return nullptr;
    auto c = std::make_shared<PgConnection>(raw, server_);
    slot = c;
    return c;
}

Status PostgresBackend::connect()
{
    Status s;
    auto c = connection(s);
    if (!c)
        return s;
    // kept for the program's life, so that the thread that opened the database does not connect again and again
    keeper_ = c;
    const std::string schema = server_.schema.toStdString();
    const Result r = c->run("SELECT 1 FROM pg_namespace WHERE nspname = $1", {{nullptr, Value(server_.schema)}}, false);
    if (!succeeded(r))
        return describe(*c, r, server_.schema, QStringLiteral("read"));
    if (PQntuples(r.get()) > 0)
        return {};
    const Result made = c->run("CREATE SCHEMA IF NOT EXISTS " + quoted(schema), {}, false);
    if (!succeeded(made) && sqlState(made) != "23505" && sqlState(made) != "42P06")
        return describe(*c, made, server_.schema, QStringLiteral("create"));
    return {};
}

Status PostgresBackend::prepare(const TableDef& def, const QString& location)
{
    (void)location;
    Status s;
    auto c = connection(s);
    if (!c)
        return s;
    const std::string schema = server_.schema.toStdString();
    const std::string table = quoted(schema) + "." + quoted(def.name());
    const QString name = server_.schema + QLatin1Char('.') + QString::fromStdString(def.name());
    auto exec = [&](const std::string& sql, const std::vector<Bind>& binds = {}) {
        Result r = c->run(sql, binds, false);
        if (!succeeded(r))
            s = describe(*c, r, name, QStringLiteral("prepare"));
        return r;
    };
    auto fail = [&](Status st) {
        c->run("ROLLBACK", {}, false);
        return st;
    };
    if (exec("BEGIN"), !s.ok())
        return s;
    // stations that start together make the tables one after the other
    if (exec("SELECT pg_advisory_xact_lock(hashtext($1))", {{nullptr, Value(QStringLiteral("qv:") + server_.schema)}}),
        !s.ok())
        return fail(s);
    Result found = exec("SELECT c.relkind, coalesce(obj_description(c.oid, 'pg_class'), '') FROM pg_class c "
                        "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = $1 AND c.relname = $2",
                        {{nullptr, Value(server_.schema)}, {nullptr, Value(QString::fromStdString(def.name()))}});
    if (!s.ok())
        return fail(s);
    const bool created = PQntuples(found.get()) == 0;
    if (!created) {
        // a table of that name is ours only when it carries our mark; anything else is left exactly as it is
        if (std::string(PQgetvalue(found.get(), 0, 0)) != "r" || std::string(PQgetvalue(found.get(), 0, 1)) != kMark)
            return fail({ErrorCode::NotADatabase,
                         QStringLiteral("The table %1 on the server %2 belongs to another program; it was not "
                                        "changed.")
                             .arg(name, server_.describe()),
                         QString::fromUtf8(PQgetvalue(found.get(), 0, 1))});
    } else {
        std::string create = "CREATE TABLE " + table +
                             " (\"_rowid\" BIGINT GENERATED BY DEFAULT AS IDENTITY "
                             "PRIMARY KEY, ";
        for (const auto& f : def.fields())
            create += quoted(f.name) + " " + columnType(f.type) + ", ";
        create += "\"_version\" BIGINT NOT NULL DEFAULT 1)";
        if (exec(create), !s.ok())
            return fail(s);
        if (exec("COMMENT ON TABLE " + table + " IS '" + kMark + "'"), !s.ok())
            return fail(s);
    }

    // Columns that a newer dictionary added are added to an existing table; nothing is dropped.
    std::set<std::string> present;
    Result cols = exec("SELECT upper(column_name) FROM information_schema.columns WHERE table_schema = $1 AND "
                       "table_name = $2",
                       {{nullptr, Value(server_.schema)}, {nullptr, Value(QString::fromStdString(def.name()))}});
    if (!s.ok())
        return fail(s);
    for (int i = 0; i < PQntuples(cols.get()); ++i)
        present.insert(PQgetvalue(cols.get(), i, 0));
    for (const auto& f : def.fields())
        if (!present.count(upper(f.name)))
            if (exec("ALTER TABLE " + table + " ADD COLUMN " + quoted(f.name) + " " + columnType(f.type)), !s.ok())
                return fail(s);

    for (const auto& k : def.keys()) {
        std::string idx = std::string("CREATE ") + (k.unique ? "UNIQUE " : "") + "INDEX IF NOT EXISTS " +
                          quoted(indexName(def, k)) + " ON " + table + " (";
        std::string where;
        for (size_t i = 0; i < k.parts.size(); ++i) {
            const FieldDef& f = def.fields()[static_cast<size_t>(def.fieldIndex(k.parts[i].field))];
            idx += (i ? ", " : "") + keyExpr(k, f) + (k.parts[i].descending ? " DESC" : "");
            where += (i ? " OR " : "") + quoted(f.name) + " <> " + blankLiteral(f.type);
        }
        // a key that may repeat orders its equal entries by row id, as the scans read them
        idx += k.unique ? ")" : ", \"_rowid\")";
        if (k.optional)
            idx += " WHERE " + where;
        Result r = c->run(idx, {}, false);
        if (!succeeded(r)) {
            s = describe(*c, r, name, QStringLiteral("prepare"));
            if (k.unique && sqlState(r) == "23505")
                s.message = QStringLiteral("The table %1 on the server %2 holds records that repeat the unique key %3.")
                                .arg(name, server_.describe(), backend::keyName(def, k));
            return fail(s);
        }
    }
    // the rows a new table starts with, in the transaction that makes it: a second station never sees it without
    if (created)
        for (const backend::Sql& row : backend::firstRowInserts(def, table, '$'))
            if (exec(row.text, row.binds), !s.ok())
                return fail(s);
    // an auto-numbered table's row of "_numbers": the largest number it ever gave out, its first rows' included
    if (const KeyDef* k = def.autoNumberKey()) {
        const std::string numbers = numbersTable(schema);
        if (exec("CREATE TABLE IF NOT EXISTS " + numbers + " (\"name\" TEXT PRIMARY KEY, \"last\" BIGINT NOT NULL)"),
            !s.ok())
            return fail(s);
        const FieldDef& f = def.fields()[static_cast<size_t>(def.fieldIndex(k->parts.front().field))];
        if (exec("INSERT INTO " + numbers + " SELECT $1, coalesce(max(" + numberOf(f) + "), 0) FROM " + table +
                     " ON CONFLICT (\"name\") DO NOTHING",
                 {{nullptr, Value(QString::fromStdString(def.name()))}}),
            !s.ok())
            return fail(s);
    }
    if (exec("COMMIT"), !s.ok())
        return fail(s);
    return {};
}

std::unique_ptr<TableStore> PostgresBackend::open(const TableDef& def, int tableIndex, const QString& location,
                                                  Status& status)
{
    (void)tableIndex;
    (void)location;
    auto c = connection(status);
    if (!c)
        return nullptr;
    return std::make_unique<PgTable>(def, ThreadConnection(*this, std::move(c)), server_.schema.toStdString(),
                                     server_.schema + QLatin1Char('.') + QString::fromStdString(def.name()));
}

std::unique_ptr<ViewCursor> PostgresBackend::scanView(const Schema& schema, const ViewQuery& query,
                                                      const std::vector<QString>& locations)
{
    (void)locations;
    std::vector<QString> names;
    for (size_t i = 0; i <= query.joins.size(); ++i)
        names.push_back(server_.schema + QLatin1Char('.') +
                        QString::fromStdString(backend::viewTable(schema, query, i).name()));
    Status s;
    auto c = connection(s);
    if (!c)
        return std::make_unique<PgViewCursor>(nullptr, std::vector<std::vector<int>>{}, names, s);
    const std::string prefix = quoted(server_.schema.toStdString()) + ".";
    const backend::Sql sql = backend::viewQuery(dialect, schema, query, [&](size_t pos) {
        return prefix + quoted(backend::viewTable(schema, query, pos).name());
    });
    Result r = c->run(sql.text, sql.binds);
    if (!succeeded(r)) {
        s = describe(*c, r, names[0], QStringLiteral("read"));
        return std::make_unique<PgViewCursor>(nullptr, std::vector<std::vector<int>>{}, names, s);
    }
    return std::make_unique<PgViewCursor>(std::move(r), viewLayouts(query), names, Status{});
}

} // namespace qv::db
