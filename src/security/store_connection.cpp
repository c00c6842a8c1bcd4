#include "security/store_connection.h"

#include <fcntl.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QtGlobal>

#include "database/postgres_backend.h"

namespace qv::sec::detail {

namespace {

// The store holds password hashes: its file is for the account that runs the programs only. The file is made
// owner-only before SQLite opens it, so there is no moment in which another account can read it; SQLite gives
// the journal, -wal and -shm files it makes the main file's permissions. A file made wider by an older version
// or by hand is narrowed, and so are side files left beside it.
// Returns 0, or the errno of the failed open.
int makeOwnerOnly(const QByteArray& file)
{
    // A file that is there already is narrowed by its name, never opened: this process may hold it open in SQLite
    // already, and closing another descriptor of it would drop SQLite's locks on it.
    struct stat st {};
    const int fd = ::open(file.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0)
        ::close(fd);
    else if (errno != EEXIST)
        return errno;
    else if (::stat(file.constData(), &st) != 0)
        return errno;
    else if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::chmod(file.constData(), st.st_mode & S_IRWXU) != 0)
        qWarning("security store: the file %s stays readable by other accounts", file.constData());
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        const QByteArray name = file + side;
        if (::lstat(name.constData(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & (S_IRWXG | S_IRWXO)) != 0 &&
            ::chmod(name.constData(), st.st_mode & S_IRWXU) != 0)
            qWarning("security store: the file %s stays readable by other accounts", name.constData());
    }
    return 0;
}

// The server's text for a statement: ?N becomes $N (the store's statements hold no '?' of their own).
std::string serverText(const char* sql)
{
    std::string out;
    for (const char* p = sql; *p; ++p)
        out += *p == '?' ? '$' : *p;
    return out;
}

// The table a statement names first, for the message of its failure ("" for one that names none).
QString tableOf(const std::string& sql)
{
    for (const char* word : {" FROM ", "INSERT INTO ", "UPDATE ", "DELETE FROM "}) {
        const std::size_t at = sql.find(word);
        if (at == std::string::npos)
            continue;
        const std::size_t from = at + std::strlen(word);
        const std::size_t to = sql.find_first_of(" (", from);
        return QString::fromStdString(sql.substr(from, to == std::string::npos ? std::string::npos : to - from));
    }
    return {};
}

QString whatOf(const std::string& sql)
{
    return sql.rfind("SELECT ", 0) == 0 ? QStringLiteral("read") : QStringLiteral("write");
}

} // namespace

Connection::~Connection()
{
    sqlite3_close_v2(db_);
    PQfinish(pg_);
}

bool Connection::open(const QString& path)
{
    path_ = path;
    const QByteArray file = path.toUtf8();
    if (const int error = makeOwnerOnly(file); error != 0) {
        error_ = QString::fromLocal8Bit(std::strerror(error));
        return false;
    }
    if (sqlite3_open_v2(file.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(db_, 5000);
    sqlite3_extended_result_codes(db_, 1);
    return true;
}

bool Connection::open(const db::ServerConnection& server)
{
    db::Status status;
    pg_ = db::openServerConnection(server, status);
    if (!pg_) {
        error_ = status.message;
        return false;
    }
    server_ = server;
    schema_ = server.schema;
    return ready();
}

// The schema is the session's search path, so the store's statements name their tables as they stand. Set again
// whenever the connection is made anew.
bool Connection::ready() const
{
    if (!pg_)
        return db_ != nullptr;
    db::noticeServerGone(pg_); // a restart while the store was idle: connected again below, not met by the statement
    if (PQstatus(pg_) == CONNECTION_OK && pathSet_)
        return true;
    if (PQstatus(pg_) != CONNECTION_OK) {
        // a transaction the server dropped is never carried on outside it: its statements fail until it ends
        if (inTransaction_)
            return false;
        // a new connection, not a reset: a reset never reads the password file again
        db::Status status;
        pg_conn* fresh = db::openServerConnection(server_, status);
        pathSet_ = false;
        if (!fresh) {
            error_ = status.message;
            refusal_ = status.code == db::ErrorCode::ServerLost ? db::Status{} : status;
            return false;
        }
        PQfinish(pg_);
        pg_ = fresh;
        error_.clear();
        refusal_ = {};
    }
    const QByteArray schema = schema_.toUtf8();
    const char* values[] = {schema.constData()};
    PGresult* r = PQexecParams(pg_, "SELECT set_config('search_path', quote_ident($1), false)", 1, nullptr, values,
                               nullptr, nullptr, 0);
    pathSet_ = PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!pathSet_)
        qWarning("security store: %s", PQresultErrorMessage(r));
    PQclear(r);
    return pathSet_;
}

bool Connection::exec(const char* sql)
{
    if (pg_) {
        if (!ready())
            return false;
        PGresult* r = PQexec(pg_, sql);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        if (!ok)
            qWarning("security store: %s", PQresultErrorMessage(r));
        PQclear(r);
        return ok;
    }
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK)
        qWarning("security store: %s", message ? message : sqlite3_errstr(rc));
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

bool Connection::begin()
{
    failure_ = {}; // a write that fails before its first statement is told without an older failure's words
    if (!pg_)
        return exec("BEGIN IMMEDIATE");
    if (!exec("BEGIN"))
        return false;
    inTransaction_ = true;
    // the writers of every station take turns, as SQLite's write lock makes them on the file
    if (exec("SELECT pg_advisory_xact_lock(hashtext('qvsecurity:' || current_schema()))"))
        return true;
    exec("ROLLBACK");
    inTransaction_ = false;
    return false;
}

bool Connection::end(const char* sql)
{
    const bool ok = exec(sql);
    inTransaction_ = false;
    return ok;
}

int Connection::changes() const
{
    return pg_ ? changes_ : sqlite3_changes(db_);
}

QString Connection::lastError() const
{
    if (pg_ && PQstatus(pg_) != CONNECTION_OK && !error_.isEmpty())
        return error_; // why connecting again failed, as a start says it
    if (pg_)
        return QString::fromUtf8(PQerrorMessage(pg_)).simplified();
    if (db_)
        return QString::fromUtf8(sqlite3_errmsg(db_));
    return error_.isEmpty() ? QStringLiteral("no database") : error_;
}

Statement::Statement(const Connection& c, const char* sql) : c_(c)
{
    if (c.pg_) {
        sql_ = serverText(sql);
        return;
    }
    sql_ = sql;
    if (sqlite3_prepare_v2(c.handle(), sql, -1, &st_, nullptr) != SQLITE_OK) {
        qWarning("security store: %s", sqlite3_errmsg(c.handle()));
        fail();
    }
}

void Statement::fail()
{
    failed_ = true;
    const QString table = tableOf(sql_);
    const QString what = whatOf(sql_);
    if (c_.pg_) {
        c_.failure_ = db::describeServerFailure(c_.pg_, result_, c_.server_.describe(),
                                                c_.schema_ + QLatin1Char('.') + table, what, c_.refusal_);
        return;
    }
    const QString detail = QString::fromUtf8(sqlite3_errmsg(c_.db_));
    c_.failure_ = {db::ErrorCode::FileSystem,
                   QStringLiteral("Could not %1 the table %2 of the file %3: %4")
                       .arg(what, table, QDir::toNativeSeparators(c_.path_), detail),
                   detail};
}

Statement::~Statement()
{
    sqlite3_finalize(st_);
    PQclear(result_);
}

Statement& Statement::bind(int index, std::int64_t value)
{
    if (c_.pg_)
        return bind(index, std::to_string(value));
    if (!failed_ && sqlite3_bind_int64(st_, index, value) != SQLITE_OK)
        fail();
    return *this;
}

Statement& Statement::bind(int index, const QString& value)
{
    return bind(index, value.toStdString());
}

Statement& Statement::bind(int index, const std::string& value)
{
    if (c_.pg_) {
        if (index < 1)
            failed_ = true;
        else {
            const auto n = static_cast<std::size_t>(index);
            if (values_.size() < n) {
                values_.resize(n);
                bound_.resize(n, false);
            }
            values_[n - 1] = value;
            bound_[n - 1] = true;
        }
        return *this;
    }
    if (!failed_ &&
        sqlite3_bind_text(st_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        fail();
    return *this;
}

bool Statement::runOnServer()
{
    if (!c_.ready()) {
        qWarning("security store: %s", PQerrorMessage(c_.pg_));
        return false;
    }
    std::vector<const char*> values(values_.size());
    for (std::size_t i = 0; i < values_.size(); ++i)
        values[i] = bound_[i] ? values_[i].c_str() : nullptr;
    result_ = PQexecParams(c_.pg_, sql_.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr,
                           nullptr, 0);
    const ExecStatusType status = PQresultStatus(result_);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        qWarning("security store: %s", PQresultErrorMessage(result_));
        return false;
    }
    const char* changed = PQcmdTuples(result_);
    c_.changes_ = changed && *changed ? std::atoi(changed) : 0;
    return true;
}

bool Statement::next()
{
    if (failed_)
        return false;
    if (c_.pg_) {
        if (!result_ && !runOnServer()) {
            fail();
            return false;
        }
        return ++row_ < PQntuples(result_);
    }
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        qWarning("security store: %s", sqlite3_errmsg(sqlite3_db_handle(st_)));
        fail();
    }
    return false;
}

bool Statement::run()
{
    while (next()) {
    }
    return !failed_;
}

std::int64_t Statement::integer(int column) const
{
    if (c_.pg_)
        return result_ ? std::strtoll(PQgetvalue(result_, row_, column), nullptr, 10) : 0;
    return sqlite3_column_int64(st_, column);
}

QString Statement::text(int column) const
{
    return QString::fromStdString(utf8(column));
}

std::string Statement::utf8(int column) const
{
    if (c_.pg_)
        return result_ ? std::string(PQgetvalue(result_, row_, column),
                                     static_cast<std::size_t>(PQgetlength(result_, row_, column)))
                       : std::string();
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, column));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(st_, column))) : std::string();
}

Transaction::Transaction(Connection& c) : c_(c)
{
    open_ = c_.begin();
}

Transaction::~Transaction()
{
    if (open_)
        c_.end("ROLLBACK");
}

bool Transaction::commit()
{
    if (!open_)
        return false;
    open_ = false;
    if (c_.end("COMMIT"))
        return true;
    c_.end("ROLLBACK");
    return false;
}

} // namespace qv::sec::detail
