// The security store: users, user groups, logins, access points and access strings, kept in the file
// "QvSecurity" in the program folder (SQLite; shared safely by the programs of one folder), or, when the programs'
// tables lie on a PostgreSQL server, in tables of the same schema there (shared by the stations of every computer).
//
// - Passwords are kept only as argon2id hashes. A login of an unknown user is checked against a dummy
//   hash, so the time taken does not tell which logins exist; a disabled user fails the same way.
// - There is no built-in user or password. While the store holds no user, createFirstUser makes one,
//   and that user is a supervisor.
// - Only an active supervisor may list or manage users, groups and access rights; the store checks the
//   acting session against the store itself on every such call. At least one active supervisor always
//   remains.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "security/access_string.h"
#include "security/outcome.h"
#include "security/password_hasher.h"
#include "security/session.h"
#include "security/store_connection.h"

namespace qv::sec {

inline constexpr char kStoreFileName[] = "QvSecurity";
inline constexpr int kMinPasswordLength = 8;   // characters
inline constexpr int kMaxPasswordBytes = 1024; // UTF-8 bytes; keeps one hash bounded
inline constexpr int kMaxLoginLength = 50;
inline constexpr int kMaxNameLength = 100;
inline constexpr int kMaxEmailLength = 254;
inline constexpr int kMaxAccessPointLength = 252;

struct SecurityOptions {
    QString folder;            // where the store's file lies; empty: the program's own folder
    QString applicationName;   // "QuorvixDemo2024": names the program's main access point
    QString developerIdentity; // shown in the kit's own texts; it opens nothing
    PasswordCost cost = PasswordCost::production();
    std::optional<db::ServerConnection> server = std::nullopt; // set: the store lies in this server's schema
};

struct UserData {
    QString login;
    QString name;
    QString email;
    bool supervisor = false;
    bool active = true;
    std::vector<std::int64_t> groups; // ids of the user's groups
};

struct UserInfo {
    std::int64_t id = 0;
    UserData data;
};

struct GroupData {
    QString name;
    QString description;
};

struct GroupInfo {
    std::int64_t id = 0;
    GroupData data;
};

struct AccessPointInfo {
    QString name;
    QString rights; // the rights list, compact ("Access")
};

namespace detail {
struct AccessOwner; // users or groups: where their own access strings are kept
}

class SecurityStore {
public:
    // Opens the store, creating its file when missing, and checks the file. Returns null and a reason
    // when the file cannot be used; an existing file is never emptied.
    static std::unique_ptr<SecurityStore> open(SecurityOptions options, QString* reason = nullptr);
    ~SecurityStore();

    const QString& applicationName() const { return options_.applicationName; }
    const QString& developerIdentity() const { return options_.developerIdentity; }
    QString filePath() const;
    // Where the store lies, as messages name it: the file, or "the schema S on the server user@host/db".
    QString location() const;
    // The application's access point: the application name without trailing blanks, then " | Main".
    QString mainAccessPoint() const;

    // The number of users in the store; 0 means the first user is still to be made. -1 when the store
    // cannot be read.
    int userCount() const;

    // Makes the first user, a supervisor, while the store holds no user; StoreNotEmpty after that.
    // The user then signs in through the login window like anyone else.
    Outcome<std::int64_t> createFirstUser(const UserData& user, const QString& password);

    Outcome<Session> login(const QString& loginName, const QString& password);
    // Another user signs in in place of the current one; on failure the session is left as it was.
    Error changeLogin(Session& session, const QString& loginName, const QString& password);
    static void logout(Session& session) { session = Session(); }
    // The signed-in user's own password; the old one must be given.
    Error changePassword(const Session& session, const QString& oldPassword, const QString& newPassword);

    // The user's effective access string for an access point (kAccessStringLength characters): all '1'
    // for a supervisor, all '0' for nobody, else as access_string.h says. An access point asked for
    // the first time is recorded, so that the rights windows can list it.
    QString accessString(const Session& session, const QString& accessPoint);
    bool mayOpen(const Session& session, const QString& procedureName);
    // The same string, or StoreFailure when the rights could not be read (failure() says why). NotSignedIn when
    // the session's user is gone or disabled.
    Outcome<QString> readAccessString(const Session& session, const QString& accessPoint);

    // Why the store's last read or write that failed did, in the words the program's tables give a failure: the
    // server (or the file), the table and the cause.
    db::Status failure() const;

    // Records an access point and its rights list (the program's declaration; grants nothing).
    Error declareAccessPoint(const QString& name, const QString& rightsList);

    // Supervisor only, from here on.
    Outcome<std::vector<UserInfo>> users(const Session& acting);
    Outcome<std::int64_t> addUser(const Session& acting, const UserData& user, const QString& password);
    Error updateUser(const Session& acting, std::int64_t userId, const UserData& user);
    Error setPassword(const Session& acting, std::int64_t userId, const QString& password);
    Error removeUser(const Session& acting, std::int64_t userId);

    Outcome<std::vector<GroupInfo>> groups(const Session& acting);
    Outcome<std::int64_t> addGroup(const Session& acting, const GroupData& group);
    Error updateGroup(const Session& acting, std::int64_t groupId, const GroupData& group);
    Error removeGroup(const Session& acting, std::int64_t groupId);

    Outcome<std::vector<AccessPointInfo>> accessPoints(const Session& acting);
    // The user's own string ('1', '0', '-'; all '-' when none is set) and the group's ('1', '0'). A string
    // set for a supervisor is kept but has no effect while the user stays a supervisor.
    Outcome<QString> userAccess(const Session& acting, std::int64_t userId, const QString& accessPoint);
    Error setUserAccess(const Session& acting, std::int64_t userId, const QString& accessPoint, const QString& access);
    Outcome<QString> groupAccess(const Session& acting, std::int64_t groupId, const QString& accessPoint);
    Error setGroupAccess(const Session& acting, std::int64_t groupId, const QString& accessPoint,
                         const QString& access);

private:
    explicit SecurityStore(SecurityOptions options);
    bool prepare(QString* reason);
    bool prepareFile(QString* reason);
    bool prepareOnServer(QString* reason);
    void ensureDummyHash();

    struct UserRow {
        std::int64_t id = 0;
        QString login;
        QString name;
        std::string hash;
        bool supervisor = false;
        bool active = false;
    };
    // None, NoSuchUser or StoreFailure; the caller holds mutex_.
    Error findUser(const QString& loginName, UserRow& row) const;
    Error findUser(std::int64_t id, UserRow& row) const;
    Outcome<std::string> hashNewPassword(const QString& password) const;
    Outcome<Session> verifyLogin(const QString& loginName, const SecretText& password);
    void rehashIfOld(const UserRow& row, const SecretText& password);

    Error checkSupervisor(const Session& acting); // caller holds mutex_
    // Runs body after the supervisor check, under the lock; a write inside one transaction that is
    // committed only when body answers Error::None.
    Error supervisorWrite(const Session& acting, const std::function<Error()>& body);
    Error supervisorRead(const Session& acting, const std::function<Error()>& body);

    // The caller holds mutex_ and, for the writes, a transaction.
    Error writeMemberships(std::int64_t userId, const std::vector<std::int64_t>& groups);
    Error keepsASupervisor() const;
    Outcome<bool> exists(const char* sql, std::int64_t id) const;
    Error writeAccess(const char* removeSql, const char* upsertSql, std::int64_t id, const QString& point,
                      const QString& access, bool isDefault);
    Outcome<QString> readAccess(const char* sql, std::int64_t id, const QString& point, const QString& fallback) const;
    // userAccess / groupAccess and their setters: one owner's string for an access point.
    Outcome<QString> ownAccess(const detail::AccessOwner& owner, const Session& acting, std::int64_t id,
                               const QString& accessPoint);
    Error setOwnAccess(const detail::AccessOwner& owner, const Session& acting, std::int64_t id,
                       const QString& accessPoint, const QString& access);
    void recordAccessPoint(const QString& name);

    SecurityOptions options_;
    PasswordHasher hasher_;
    std::string dummyHash_;
    detail::Connection db_;
    mutable std::mutex mutex_;
    std::set<QString> knownPoints_;
};

} // namespace qv::sec
