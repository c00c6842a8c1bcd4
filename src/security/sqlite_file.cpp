/*
 * Puts the store's SQLite file behind three small types, narrowing its permissions to the owner
 * before SQLite opens it. A Connection owns the database handle and must be opened before a
 * Statement or Transaction uses it. A Statement remembers its first failure: later binds and steps
 * do nothing, so calls can be chained and checked once at the end. A Transaction takes the write
 * lock when it is made and rolls back when destroyed, unless commit was called.
 */
#include "security/sqlite_file.h"

#include <fcntl.h>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtGlobal>

namespace qv::sec::detail {

namespace {

// The store holds password hashes: its file is for the account that runs the programs only. The file is made
// owner-only before SQLite opens it, so there is no moment in which another account can read it; SQLite gives
// the journal, -wal and -shm files it makes the main file's permissions. A file made wider by an older version
// or by hand is narrowed, and so are side files left beside it.
// Returns 0, or the errno of the failed open.
int makeOwnerOnly(const QByteArray& file)
{
    // The mode counts only when this call creates the file; an existing one keeps its content and
    // permissions, hence the check that follows.
    const int fd = ::open(file.constData(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return errno;
    struct stat st {};
    // Mode 0644 has group and other bits set, so it becomes 0600. A failed change only warns, and
    // the store still opens.
    if (::fstat(fd, &st) == 0 && (st.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::fchmod(fd, st.st_mode & S_IRWXU) != 0)
        qWarning("security store: the file %s stays readable by other accounts", file.constData());
    ::close(fd);
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        const QByteArray name = file + side;
        // lstat does not follow a symbolic link, so only a regular side file is changed; a missing
        // one is passed over.
        if (::lstat(name.constData(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & (S_IRWXG | S_IRWXO)) != 0 &&
            ::chmod(name.constData(), st.st_mode & S_IRWXU) != 0)
            qWarning("security store: the file %s stays readable by other accounts", name.constData());
    }
    return 0;
}

} // namespace

Connection::~Connection()
{
    sqlite3_close_v2(db_);
}

bool Connection::open(const QString& path)
{
    const QByteArray file = path.toUtf8();
    // SQLite has no handle yet to ask for a message, so the system's text is kept for lastError.
    if (const int error = makeOwnerOnly(file); error != 0) {
        error_ = QString::fromLocal8Bit(std::strerror(error));
        return false;
    }
    if (sqlite3_open_v2(file.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK)
        return false;
    // A statement that meets another program's lock retries for up to 5000 ms before it fails.
    sqlite3_busy_timeout(db_, 5000);
    sqlite3_extended_result_codes(db_, 1);
    return true;
}

bool Connection::exec(const char* sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK)
        qWarning("security store: %s", message ? message : sqlite3_errstr(rc));
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

std::int64_t Connection::lastInsertId() const
{
    return sqlite3_last_insert_rowid(db_);
}

int Connection::changes() const
{
    return sqlite3_changes(db_);
}

QString Connection::lastError() const
{
    if (db_)
        return QString::fromUtf8(sqlite3_errmsg(db_));
    return error_.isEmpty() ? QStringLiteral("no database") : error_;
}

Statement::Statement(const Connection& c, const char* sql)
{
    if (sqlite3_prepare_v2(c.handle(), sql, -1, &st_, nullptr) != SQLITE_OK) {
        qWarning("security store: %s", sqlite3_errmsg(c.handle()));
        failed_ = true;
    }
}

Statement::~Statement()
{
    sqlite3_finalize(st_);
}

Statement& Statement::bind(int index, std::int64_t value)
{
    if (!failed_ && sqlite3_bind_int64(st_, index, value) != SQLITE_OK)
        failed_ = true;
    return *this;
}

Statement& Statement::bind(int index, const QString& value)
{
    return bind(index, value.toStdString());
}

Statement& Statement::bind(int index, const std::string& value)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, which the QString overload needs: its converted
    // string is gone when the call returns.
    if (!failed_ &&
        sqlite3_bind_text(st_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        failed_ = true;
    return *this;
}

// False means either the end or an error, so a reading loop must look at failed() afterwards.
bool Statement::next()
{
    if (failed_)
        return false;
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        qWarning("security store: %s", sqlite3_errmsg(sqlite3_db_handle(st_)));
        failed_ = true;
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
    return sqlite3_column_int64(st_, column);
}

QString Statement::text(int column) const
{
    return QString::fromStdString(utf8(column));
}

std::string Statement::utf8(int column) const
{
    // The text is fetched before its byte count, since fetching may convert the value. NULL comes
    // back as an empty string.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, column));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(st_, column))) : std::string();
}

Transaction::Transaction(Connection& c) : c_(c)
{
    open_ = c_.exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction()
{
    if (open_)
        c_.exec("ROLLBACK");
}

bool Transaction::commit()
{
    if (!open_)
        return false;
    // Cleared first, so that the destructor does not roll back a second time.
    open_ = false;
    if (c_.exec("COMMIT"))
        return true;
    // A failed COMMIT can leave the transaction open, which would block the next BEGIN.
    c_.exec("ROLLBACK");
    return false;
}

} // namespace qv::sec::detail
