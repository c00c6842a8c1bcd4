// Opening the store, the first user, logins and passwords.
#include "security/security_store.h"

#include <QCoreApplication>
#include <QDir>

#include "security/store_text.h"

namespace qv::sec {

namespace {

// The highest user_version this code opens. prepare() writes the same number as a literal, so the
// two have to change together.
constexpr int kSchemaVersion = 1;

// Run at every open. IF NOT EXISTS leaves existing tables as they are, so a column changed here
// does not reach a file that already has the table. NOCASE makes logins and names that differ only
// in ASCII case collide, and the ON DELETE CASCADE clauses work only while foreign_keys is on.
constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS Settings (Name TEXT PRIMARY KEY, Value TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS Users (Id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "Login TEXT NOT NULL UNIQUE COLLATE NOCASE, Name TEXT NOT NULL DEFAULT '', Email TEXT NOT NULL DEFAULT '', "
    "PasswordHash TEXT NOT NULL, Supervisor INTEGER NOT NULL DEFAULT 0, Active INTEGER NOT NULL DEFAULT 1)",
    "CREATE TABLE IF NOT EXISTS UserGroups (Id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "Name TEXT NOT NULL UNIQUE COLLATE NOCASE, Description TEXT NOT NULL DEFAULT '')",
    "CREATE TABLE IF NOT EXISTS GroupMembers (UserId INTEGER NOT NULL REFERENCES Users(Id) ON DELETE CASCADE, "
    "GroupId INTEGER NOT NULL REFERENCES UserGroups(Id) ON DELETE CASCADE, PRIMARY KEY (UserId, GroupId)) "
    "WITHOUT ROWID",
    "CREATE INDEX IF NOT EXISTS GroupMembersByGroup ON GroupMembers (GroupId)",
    "CREATE TABLE IF NOT EXISTS AccessPoints (Name TEXT PRIMARY KEY COLLATE NOCASE, Rights TEXT NOT NULL DEFAULT '')",
    "CREATE TABLE IF NOT EXISTS UserAccess (UserId INTEGER NOT NULL REFERENCES Users(Id) ON DELETE CASCADE, "
    "Point TEXT NOT NULL COLLATE NOCASE, Access TEXT NOT NULL, PRIMARY KEY (UserId, Point)) WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS GroupAccess (GroupId INTEGER NOT NULL REFERENCES UserGroups(Id) ON DELETE CASCADE, "
    "Point TEXT NOT NULL COLLATE NOCASE, Access TEXT NOT NULL, PRIMARY KEY (GroupId, Point)) WITHOUT ROWID",
};

// The upper limit is in UTF-8 bytes and the lower one in characters: eight é count as 8 characters
// but 16 bytes.
Error passwordRule(const SecretText& password)
{
    if (password.size() > static_cast<std::size_t>(kMaxPasswordBytes))
        return Error::PasswordTooLong;
    if (password.characters() < kMinPasswordLength)
        return Error::PasswordTooShort;
    return Error::None;
}

} // namespace

// hasher_ is built from options_, not from the moved-from parameter, so options_ has to be
// declared before hasher_ in the class.
SecurityStore::SecurityStore(SecurityOptions options) : options_(std::move(options)), hasher_(options_.cost)
{
    if (options_.folder.isEmpty())
        options_.folder = QCoreApplication::applicationDirPath();
}

SecurityStore::~SecurityStore() = default;

// Hands out a store only after prepare() has succeeded. On failure the half-open store is
// destroyed, and the reason is copied if the caller gave a place for it.
std::unique_ptr<SecurityStore> SecurityStore::open(SecurityOptions options, QString* reason)
{
    std::unique_ptr<SecurityStore> store(new SecurityStore(std::move(options)));
    QString why;
    if (!store->prepare(&why)) {
        if (reason)
            *reason = why;
        return nullptr;
    }
    return store;
}

QString SecurityStore::filePath() const
{
    return QDir(options_.folder).filePath(QString::fromLatin1(kStoreFileName));
}

QString SecurityStore::mainAccessPoint() const
{
    QString name = options_.applicationName;
    // Trailing spaces would make a different access point name: "QuorvixDemo2024  " has to give
    // "QuorvixDemo2024 | Main".
    while (!name.isEmpty() && name.back().isSpace())
        name.chop(1);
    return name + QStringLiteral(" | Main");
}

// The order matters: the integrity and version checks come before anything is changed, the
// connection settings before the transaction, and the dummy hash last because it reads the
// Settings table.
bool SecurityStore::prepare(QString* reason)
{
    const QString file = QDir::toNativeSeparators(filePath());
    // Reads the database's last error at the moment of the call, so it has to run right after the
    // step that failed. It returns false so that callers can return its result directly.
    auto fail = [&](const QString& what) {
        *reason = QStringLiteral("The security file %1 %2: %3").arg(file, what, db_.lastError());
        return false;
    };
    // SQLite can create a missing file but not a missing folder, so this case gets its own reason.
    if (!QDir(options_.folder).exists())
        return fail(QStringLiteral("cannot be made, its folder is missing"));
    if (!db_.open(filePath()))
        return fail(QStringLiteral("cannot be opened"));
    {
        // quick_check answers with the single row "ok" when it finds nothing wrong; a first row
        // with other text describes damage.
        detail::Statement check(db_, "PRAGMA quick_check");
        if (!check.next() || check.text(0) != QLatin1String("ok"))
            return fail(QStringLiteral("is damaged or is not a security file"));
    }
    int version = 0;
    {
        detail::Statement v(db_, "PRAGMA user_version");
        if (!v.next())
            return fail(QStringLiteral("cannot be read"));
        version = static_cast<int>(v.integer(0));
    }
    // A new file has user_version 0 and passes; a file at 2 would be refused here before its
    // tables are touched.
    if (version > kSchemaVersion)
        return fail(QStringLiteral("was made by a newer version of the program"));
    // SQLite ignores foreign_keys inside a transaction, so this has to come before the one below.
    // WAL mode stays with the file, but foreign_keys belongs to the connection and must be set at
    // each open.
    if (!db_.exec("PRAGMA journal_mode=WAL") || !db_.exec("PRAGMA foreign_keys=ON") ||
        !db_.exec("PRAGMA secure_delete=ON"))
        return fail(QStringLiteral("cannot be set up"));
    {
        detail::Transaction tx(db_);
        if (!tx)
            return fail(QStringLiteral("cannot be written"));
        for (const char* sql : kSchema)
            if (!db_.exec(sql))
                return fail(QStringLiteral("cannot be set up"));
        // The version is set inside the same transaction as the tables, so both reach the file
        // with one commit.
        if (!db_.exec("PRAGMA user_version=1") || !tx.commit())
            return fail(QStringLiteral("cannot be written"));
    }
    ensureDummyHash();
    if (dummyHash_.empty()) {
        *reason = QStringLiteral("Not enough memory to check passwords.");
        return false;
    }
    return true;
}

// Kept in the store so that it is made once per cost, not at every start of a program.
void SecurityStore::ensureDummyHash()
{
    {
        detail::Statement read(db_, "SELECT Value FROM Settings WHERE Name = 'DummyHash'");
        if (read.next())
            dummyHash_ = read.utf8(0);
    }
    if (!dummyHash_.empty() && !hasher_.needsRehash(dummyHash_))
        return;
    const auto made = hasher_.hashOfRandomSecret();
    // Left empty when memory ran out, which makes prepare() refuse to open the store. A hash that
    // was made serves from memory even if the insert below does not succeed.
    dummyHash_ = made.value_or(std::string());
    if (made)
        detail::Statement(db_, "INSERT OR REPLACE INTO Settings (Name, Value) VALUES ('DummyHash', ?1)")
            .bind(1, *made)
            .run();
}

int SecurityStore::userCount() const
{
    std::lock_guard lock(mutex_);
    detail::Statement count(db_, "SELECT COUNT(*) FROM Users");
    // -1 keeps a failed read apart from 0, an empty store.
    return count.next() ? static_cast<int>(count.integer(0)) : -1;
}

// Takes no lock itself; verifyLogin calls it with mutex_ held. The login is trimmed here just as
// createFirstUser trims it before storing, and the column's NOCASE rule applies, so " Anna " finds
// "anna". The row is filled only when Error::None is returned.
Error SecurityStore::findUser(const QString& loginName, UserRow& row) const
{
    detail::Statement st(db_, "SELECT Id, Login, Name, PasswordHash, Supervisor, Active FROM Users WHERE Login = ?1");
    st.bind(1, loginName.trimmed());
    if (!st.next())
        return st.failed() ? Error::StoreFailure : Error::NoSuchUser;
    row = {st.integer(0), st.text(1), st.text(2), st.utf8(3), st.integer(4) != 0, st.integer(5) != 0};
    return Error::None;
}

Error SecurityStore::findUser(std::int64_t id, UserRow& row) const
{
    detail::Statement st(db_, "SELECT Id, Login, Name, PasswordHash, Supervisor, Active FROM Users WHERE Id = ?1");
    st.bind(1, id);
    if (!st.next())
        return st.failed() ? Error::StoreFailure : Error::NoSuchUser;
    row = {st.integer(0), st.text(1), st.text(2), st.utf8(3), st.integer(4) != 0, st.integer(5) != 0};
    return Error::None;
}

// Checks the length rules before spending time on a hash. It needs no database access, so callers
// run it before taking mutex_.
Outcome<std::string> SecurityStore::hashNewPassword(const QString& password) const
{
    const SecretText secret(password);
    if (Error e = passwordRule(secret); e != Error::None)
        return e;
    auto hash = hasher_.hash(secret);
    if (!hash)
        return Error::HashFailure;
    return std::move(*hash);
}

Outcome<std::int64_t> SecurityStore::createFirstUser(const UserData& user, const QString& password)
{
    if (Error e = checkUserData(user); e != Error::None)
        return e;
    // Hashing is deliberately slow, so it is done before the lock and the transaction are taken.
    const auto hash = hashNewPassword(password);
    if (!hash)
        return hash.error;
    std::lock_guard lock(mutex_);
    detail::Transaction tx(db_);
    if (!tx)
        return Error::StoreFailure;
    // Counted in the same transaction as the insert, so the emptiness check and the new row belong
    // together.
    detail::Statement count(db_, "SELECT COUNT(*) FROM Users");
    if (!count.next())
        return Error::StoreFailure;
    if (count.integer(0) > 0)
        return Error::StoreNotEmpty;
    detail::Statement insert(db_, "INSERT INTO Users (Login, Name, Email, PasswordHash, Supervisor, Active) "
                                  "VALUES (?1, ?2, ?3, ?4, 1, 1)");
    insert.bind(1, user.login.trimmed()).bind(2, user.name.trimmed()).bind(3, user.email.trimmed()).bind(4, hash.value);
    if (!insert.run())
        return Error::StoreFailure;
    // Read while mutex_ is still held, before another insert through this object could replace the
    // id.
    const std::int64_t id = db_.lastInsertId();
    if (!tx.commit())
        return Error::StoreFailure;
    return id;
}

Outcome<Session> SecurityStore::login(const QString& loginName, const QString& password)
{
    const SecretText secret(password);
    return verifyLogin(loginName, secret);
}

Outcome<Session> SecurityStore::verifyLogin(const QString& loginName, const SecretText& password)
{
    UserRow row;
    Error found;
    {
        // The lock covers only the read; the slow verify below runs without it, so other calls on
        // the store need not wait.
        std::lock_guard lock(mutex_);
        found = findUser(loginName, row);
    }
    // An unknown login costs the same verify as a known one.
    const bool matches = hasher_.verify(found == Error::None ? row.hash : dummyHash_, password);
    // Answered only after the verify. An unknown login, a wrong password and a disabled user then
    // share one answer.
    if (found == Error::StoreFailure)
        return Error::StoreFailure;
    if (found != Error::None || !matches || !row.active)
        return Error::InvalidLogin;
    rehashIfOld(row, password);
    return Session(row.id, row.login, row.name, row.supervisor);
}

// A hash made with an older cost is replaced at the next successful login, while the password is at hand.
void SecurityStore::rehashIfOld(const UserRow& row, const SecretText& password)
{
    if (!hasher_.needsRehash(row.hash))
        return;
    const auto fresh = hasher_.hash(password);
    // With too little memory the old hash simply stays, and the login still succeeds.
    if (!fresh)
        return;
    std::lock_guard lock(mutex_);
    // The old hash in the condition keeps a password changed since the row was read: no row
    // matches then, and the newer hash stays.
    detail::Statement(db_, "UPDATE Users SET PasswordHash = ?1 WHERE Id = ?2 AND PasswordHash = ?3")
        .bind(1, *fresh)
        .bind(2, row.id)
        .bind(3, row.hash)
        .run();
}

// The session is replaced only on success, so after a failed attempt the previous user remains
// signed in.
Error SecurityStore::changeLogin(Session& session, const QString& loginName, const QString& password)
{
    auto next = login(loginName, password);
    if (next)
        session = std::move(next.value);
    return next.error;
}

Error SecurityStore::changePassword(const Session& session, const QString& oldPassword, const QString& newPassword)
{
    if (!session.signedIn())
        return Error::NotSignedIn;
    UserRow row;
    {
        // Released before the verify and the new hash, which are both slow. The row may therefore
        // be out of date by the time of the update, which is why the update compares the hash
        // again.
        std::lock_guard lock(mutex_);
        const Error e = findUser(session.userId(), row);
        if (e == Error::StoreFailure)
            return e;
        if (e != Error::None || !row.active)
            return Error::NotSignedIn;
    }
    {
        // The block wipes this copy of the old password before the new one is hashed.
        const SecretText old(oldPassword);
        if (!hasher_.verify(row.hash, old))
            return Error::WrongPassword;
    }
    const auto hash = hashNewPassword(newPassword);
    if (!hash)
        return hash.error;
    std::lock_guard lock(mutex_);
    // Refused when the password changed meanwhile at another station: the old one given is stale.
    detail::Statement update(db_, "UPDATE Users SET PasswordHash = ?1 WHERE Id = ?2 AND PasswordHash = ?3");
    if (!update.bind(1, hash.value).bind(2, row.id).bind(3, row.hash).run())
        return Error::StoreFailure;
    // No updated row means the stored hash is no longer the one verified above. The count belongs
    // to the connection's latest change, so it is read under the same lock as the update.
    return db_.changes() == 1 ? Error::None : Error::WrongPassword;
}

// Asks the Users table and not the session, so a supervisor who was demoted or disabled after
// signing in is refused at the next call. The callers below hold mutex_ already.
Error SecurityStore::checkSupervisor(const Session& acting)
{
    if (!acting.signedIn())
        return Error::NotSignedIn;
    UserRow row;
    const Error e = findUser(acting.userId(), row);
    if (e == Error::StoreFailure)
        return e;
    if (e != Error::None || !row.active)
        return Error::NotSignedIn;
    return row.supervisor ? Error::None : Error::NotSupervisor;
}

// The supervisor check and the body's changes share one transaction. An error from either returns
// before the commit, so a body reports failure by its return value and leaves committing to this
// method.
Error SecurityStore::supervisorWrite(const Session& acting, const std::function<Error()>& body)
{
    std::lock_guard lock(mutex_);
    detail::Transaction tx(db_);
    if (!tx)
        return Error::StoreFailure;
    if (Error e = checkSupervisor(acting); e != Error::None)
        return e;
    if (Error e = body(); e != Error::None)
        return e;
    return tx.commit() ? Error::None : Error::StoreFailure;
}

// Like supervisorWrite but without a transaction, so the body should only read. It runs with
// mutex_ held.
Error SecurityStore::supervisorRead(const Session& acting, const std::function<Error()>& body)
{
    std::lock_guard lock(mutex_);
    if (Error e = checkSupervisor(acting); e != Error::None)
        return e;
    return body();
}

} // namespace qv::sec
