// Access points and access strings.
#include "security/security_store.h"
#include "security/store_text.h"

namespace qv::sec {

// Gives no result: a failed insert is not cached, so the next request for the point tries again.
// The cache spares a write on each rights check.
void SecurityStore::recordAccessPoint(const QString& name)
{
    const QString point = name.trimmed();
    // The cache key ignores case: after "Orders" is recorded, "ORDERS" returns here without
    // touching the store.
    if (knownPoints_.count(point.toCaseFolded()) || !acceptablePointName(point))
        return;
    if (detail::Statement(db_, "INSERT INTO AccessPoints (Name) VALUES (?1) ON CONFLICT DO NOTHING")
            .bind(1, point)
            .run())
        knownPoints_.insert(point.toCaseFolded());
}

Error SecurityStore::declareAccessPoint(const QString& name, const QString& rightsList)
{
    const QString point = name.trimmed();
    if (!acceptablePointName(point))
        return Error::InvalidText;
    const QString rights = compactRightsList(rightsList);
    std::lock_guard lock(mutex_);
    detail::Statement current(db_, "SELECT Rights FROM AccessPoints WHERE Name = ?1");
    // An empty list never clears stored rights: with "Access" stored, declaring "" changes
    // nothing. An unknown point goes on to the insert even with an empty list.
    if (current.bind(1, point).next() && (rights.isEmpty() || current.text(0) == rights))
        return Error::None;
    // No row and a failed read both make next() false; only the first may go on to the write.
    if (current.failed())
        return Error::StoreFailure;
    detail::Statement upsert(db_, "INSERT INTO AccessPoints (Name, Rights) VALUES (?1, ?2) "
                                  "ON CONFLICT (Name) DO UPDATE SET Rights = excluded.Rights");
    if (!upsert.bind(1, point).bind(2, rights).run())
        return Error::StoreFailure;
    knownPoints_.insert(point.toCaseFolded());
    return Error::None;
}

QString SecurityStore::accessString(const Session& session, const QString& accessPoint)
{
    // Every error ends as the string that grants nothing, so an unreadable store denies. Callers
    // that must tell failure from denial use readAccessString.
    const Outcome<QString> access = readAccessString(session, accessPoint);
    return access ? access.value : noAccess();
}

Outcome<QString> SecurityStore::readAccessString(const Session& session, const QString& accessPoint)
{
    if (!session.signedIn())
        return Error::NotSignedIn;
    std::lock_guard lock(mutex_);
    UserRow user;
    // A user who has been removed counts as nobody signed in; only a failed read is reported as
    // such.
    if (const Error e = findUser(session.userId(), user); e != Error::None)
        return e == Error::StoreFailure ? e : Error::NotSignedIn;
    if (!user.active)
        return Error::NotSignedIn;
    // Recorded after the active check but before the supervisor's early return, so points that
    // only supervisors open are listed too.
    recordAccessPoint(accessPoint);
    // The flag comes from the row just read, not from the session, so a demotion takes effect at
    // the next call.
    if (user.supervisor)
        return fullAccess();
    const QString point = accessPoint.trimmed();
    // Stays empty when the user has no row of their own for this point.
    QString own;
    detail::Statement mine(db_, "SELECT Access FROM UserAccess WHERE UserId = ?1 AND Point = ?2");
    if (mine.bind(1, user.id).bind(2, point).next())
        own = mine.text(0);
    if (mine.failed())
        return Error::StoreFailure;
    // Holds one string for each of the user's groups that has a row for the point; a group without
    // one adds nothing.
    std::vector<QString> fromGroups;
    detail::Statement inGroups(db_,
                               "SELECT ga.Access FROM GroupAccess ga JOIN GroupMembers gm ON gm.GroupId = ga.GroupId "
                               "WHERE gm.UserId = ?1 AND ga.Point = ?2");
    inGroups.bind(1, user.id).bind(2, point);
    while (inGroups.next())
        fromGroups.push_back(inGroups.text(0));
    // An error ends the loop just as the last row does. Without this check the rights would be
    // worked out from part of the groups.
    if (inGroups.failed())
        return Error::StoreFailure;
    return effectiveAccess(own, fromGroups);
}

db::Status SecurityStore::failure() const
{
    // Takes the lock itself, so code already holding mutex_ must not call it: the mutex is not
    // recursive.
    std::lock_guard lock(mutex_);
    return db_.failure();
}

bool SecurityStore::mayOpen(const Session& session, const QString& procedureName)
{
    // The procedure's name serves as the access point, so asking also records it for an active
    // user. A failed read is judged as the all '0' string.
    return grantsAccess(accessString(session, procedureName));
}

Outcome<std::vector<AccessPointInfo>> SecurityStore::accessPoints(const Session& acting)
{
    std::vector<AccessPointInfo> out;
    // A read broken off midway answers StoreFailure, however many rows have been gathered by then.
    const Error e = supervisorRead(acting, [&] {
        detail::Statement st(db_, "SELECT Name, Rights FROM AccessPoints ORDER BY Name");
        while (st.next())
            out.push_back({st.text(0), st.text(1)});
        return st.failed() ? Error::StoreFailure : Error::None;
    });
    return outcomeOf(e, std::move(out));
}

// The fallback stands for a missing row only; a failed read is an error, so it cannot pass for the
// default.
Outcome<QString> SecurityStore::readAccess(const char* sql, std::int64_t id, const QString& point,
                                           const QString& fallback) const
{
    detail::Statement st(db_, sql);
    if (st.bind(1, id).bind(2, point.trimmed()).next())
        return st.text(0);
    if (st.failed())
        return Error::StoreFailure;
    return fallback;
}

// A string that says nothing beyond the default is removed rather than kept.
Error SecurityStore::writeAccess(const char* removeSql, const char* upsertSql, std::int64_t id, const QString& point,
                                 const QString& access, bool isDefault)
{
    // Not through recordAccessPoint: its cache must not remember a row that a rollback takes away.
    if (!detail::Statement(db_, "INSERT INTO AccessPoints (Name) VALUES (?1) ON CONFLICT DO NOTHING")
             .bind(1, point.trimmed())
             .run())
        return Error::StoreFailure;
    // Only the upsert has a third parameter. Binding it on the DELETE would fail and turn the
    // removal into StoreFailure.
    detail::Statement st(db_, isDefault ? removeSql : upsertSql);
    st.bind(1, id).bind(2, point.trimmed());
    if (!isDefault)
        st.bind(3, access);
    return st.run() ? Error::None : Error::StoreFailure;
}

namespace detail {

// What differs between users and groups, so that ownAccess and setOwnAccess serve both. The SQL
// texts must keep one numbering: ?1 the owner's id, ?2 the point, ?3 the access string.
struct AccessOwner {
    const char* existsSql;
    Error missing;
    const char* readSql;
    const char* removeSql;
    const char* upsertSql;
    // An empty result means the text is not acceptable; setOwnAccess then answers
    // InvalidAccessString.
    QString (*normalized)(QStringView text);
    QString (*byDefault)(); // what a missing row means; a string equal to it is not kept
};

} // namespace detail

namespace {

// For a user the default is the inherited string, so an all '0' string is a real setting and is
// kept as a row.
const detail::AccessOwner kUserOwner{
    "SELECT 1 FROM Users WHERE Id = ?1",
    Error::NoSuchUser,
    "SELECT Access FROM UserAccess WHERE UserId = ?1 AND Point = ?2",
    "DELETE FROM UserAccess WHERE UserId = ?1 AND Point = ?2",
    "INSERT INTO UserAccess (UserId, Point, Access) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (UserId, Point) DO UPDATE SET Access = excluded.Access",
    normalizedUserAccess,
    inheritedAccess,
};

// For a group the default is no access, so storing all '0' deletes the row, and reading it back
// gives all '0' again.
const detail::AccessOwner kGroupOwner{
    "SELECT 1 FROM UserGroups WHERE Id = ?1",
    Error::NoSuchGroup,
    "SELECT Access FROM GroupAccess WHERE GroupId = ?1 AND Point = ?2",
    "DELETE FROM GroupAccess WHERE GroupId = ?1 AND Point = ?2",
    "INSERT INTO GroupAccess (GroupId, Point, Access) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (GroupId, Point) DO UPDATE SET Access = excluded.Access",
    normalizedGroupAccess,
    noAccess,
};

} // namespace

Outcome<QString> SecurityStore::ownAccess(const detail::AccessOwner& owner, const Session& acting, std::int64_t id,
                                          const QString& accessPoint)
{
    QString out;
    const Error e = supervisorRead(acting, [&] {
        // Without this check an unknown id would find no row and be answered with the default
        // string, as if the owner existed.
        const auto known = exists(owner.existsSql, id);
        // Two cases share this branch: the lookup failed, which passes on its own error, or it
        // worked and found nobody, which gives the owner's missing error.
        if (!known || !known.value)
            return known ? owner.missing : known.error;
        auto access = readAccess(owner.readSql, id, accessPoint, owner.byDefault());
        out = access.value;
        return access.error;
    });
    return outcomeOf(e, std::move(out));
}

Error SecurityStore::setOwnAccess(const detail::AccessOwner& owner, const Session& acting, std::int64_t id,
                                  const QString& accessPoint, const QString& access)
{
    // The text is checked before the lock and the transaction are taken, so bad input costs no
    // store access. From here on only the normalized form is compared and stored.
    const QString normal = owner.normalized(access);
    if (normal.isEmpty())
        return Error::InvalidAccessString;
    if (!acceptablePointName(accessPoint))
        return Error::InvalidText;
    // The existence check and the write share one transaction. An error from either step rolls
    // back the access point row that writeAccess may have added.
    return supervisorWrite(acting, [&] {
        const auto known = exists(owner.existsSql, id);
        if (!known || !known.value)
            return known ? owner.missing : known.error;
        // Setting a user to all '-' makes the last argument true, so the DELETE runs; with a
        // single '1' in the string it is false and the upsert runs.
        return writeAccess(owner.removeSql, owner.upsertSql, id, accessPoint, normal, normal == owner.byDefault());
    });
}

Outcome<QString> SecurityStore::userAccess(const Session& acting, std::int64_t userId, const QString& accessPoint)
{
    return ownAccess(kUserOwner, acting, userId, accessPoint);
}

Error SecurityStore::setUserAccess(const Session& acting, std::int64_t userId, const QString& accessPoint,
                                   const QString& access)
{
    return setOwnAccess(kUserOwner, acting, userId, accessPoint, access);
}

Outcome<QString> SecurityStore::groupAccess(const Session& acting, std::int64_t groupId, const QString& accessPoint)
{
    return ownAccess(kGroupOwner, acting, groupId, accessPoint);
}

// Setting a group from some '1' to all '0' therefore removes its row, and readAccessString no
// longer finds a string from that group.
Error SecurityStore::setGroupAccess(const Session& acting, std::int64_t groupId, const QString& accessPoint,
                                    const QString& access)
{
    return setOwnAccess(kGroupOwner, acting, groupId, accessPoint, access);
}

} // namespace qv::sec
