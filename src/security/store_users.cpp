// Users and user groups: supervisor only.
#include <map>

#include "security/security_store.h"
#include "security/store_text.h"

namespace qv::sec {

namespace {

// DuplicateGroup when a group other than `except` has the name; ids start at 1, so 0 compares with every group.
Error groupNameFree(const detail::Connection& db, const QString& name, std::int64_t except)
{
    // The name is trimmed for the comparison because addGroup and updateGroup store it trimmed.
    // Giving the group's own id as the exception lets it keep its name: group 4 saved again under
    // its old name matches no row with another id.
    detail::Statement same(db, "SELECT 1 FROM UserGroups WHERE Name = ?1 AND Id <> ?2");
    if (same.bind(1, name.trimmed()).bind(2, except).next())
        return Error::DuplicateGroup;
    // next() returns false both for no row and for a failed statement, so only failed() tells a
    // free name from a store that could not be asked.
    return same.failed() ? Error::StoreFailure : Error::None;
}

} // namespace

// Takes a query with the id as its only value, ?1, and reports whether it gives at least one row.
// The caller has two things to test: the outcome's error first, then its value, since a failed
// query is not the same as a missing row.
Outcome<bool> SecurityStore::exists(const char* sql, std::int64_t id) const
{
    detail::Statement st(db_, sql);
    st.bind(1, id);
    const bool found = st.next();
    if (st.failed())
        return Error::StoreFailure;
    return found;
}

// Counts the supervisors who can still act, so an inactive one does not help. It has to run after
// the change it guards, in the same write, because it looks at the rows as they now stand. When it
// returns LastSupervisor the change has already been made, and undoing it is left to
// supervisorWrite.
Error SecurityStore::keepsASupervisor() const
{
    detail::Statement st(db_, "SELECT COUNT(*) FROM Users WHERE Supervisor = 1 AND Active = 1");
    // COUNT gives a row even for an empty table, so no row here means the query failed.
    if (!st.next())
        return Error::StoreFailure;
    return st.integer(0) > 0 ? Error::None : Error::LastSupervisor;
}

// Replaces the user's whole set of groups instead of merging, so an empty list leaves the user in
// none. The old rows go first, and an error part way through leaves the set incomplete; call it
// only inside a supervisorWrite callback and pass its error on.
Error SecurityStore::writeMemberships(std::int64_t userId, const std::vector<std::int64_t>& groups)
{
    if (!detail::Statement(db_, "DELETE FROM GroupMembers WHERE UserId = ?1").bind(1, userId).run())
        return Error::StoreFailure;
    for (std::int64_t g : groups) {
        // Looking the group up first gives an unknown id its own answer, NoSuchGroup, rather than
        // the general StoreFailure of a rejected insert.
        const auto known = exists("SELECT 1 FROM UserGroups WHERE Id = ?1", g);
        if (!known)
            return known.error;
        if (!known.value)
            return Error::NoSuchGroup;
        if (!detail::Statement(db_, "INSERT INTO GroupMembers (UserId, GroupId) VALUES (?1, ?2) ON CONFLICT DO NOTHING")
                 .bind(1, userId)
                 .bind(2, g)
                 .run())
            return Error::StoreFailure;
    }
    return Error::None;
}

// Reads all memberships in one pass and then joins them to the users in memory, which takes two
// queries however many users there are. The logins set the order of the list, and each user's
// group ids come in ascending order.
Outcome<std::vector<UserInfo>> SecurityStore::users(const Session& acting)
{
    std::vector<UserInfo> out;
    const Error e = supervisorRead(acting, [&] {
        std::map<std::int64_t, std::vector<std::int64_t>> memberships;
        detail::Statement members(db_, "SELECT UserId, GroupId FROM GroupMembers ORDER BY UserId, GroupId");
        while (members.next())
            memberships[members.integer(0)].push_back(members.integer(1));
        detail::Statement st(db_, "SELECT Id, Login, Name, Email, Supervisor, Active FROM Users ORDER BY Login");
        while (st.next()) {
            const std::int64_t id = st.integer(0);
            // For a user without groups, memberships[id] makes an empty list, so such a user is
            // still listed.
            out.push_back(
                {id, {st.text(1), st.text(2), st.text(3), st.integer(4) != 0, st.integer(5) != 0, memberships[id]}});
        }
        // Either loop also stops early on an error, so both statements are checked before the list
        // counts as complete.
        return members.failed() || st.failed() ? Error::StoreFailure : Error::None;
    });
    return outcomeOf(e, std::move(out));
}

Outcome<std::int64_t> SecurityStore::addUser(const Session& acting, const UserData& user, const QString& password)
{
    if (Error e = checkUserData(user); e != Error::None)
        return e;
    // The hash is made before supervisorWrite is entered, so a password that gives no hash ends
    // the call before the store is touched and the hashing is not done inside the write.
    const auto hash = hashNewPassword(password);
    if (!hash)
        return hash.error;
    std::int64_t id = 0;
    const Error e = supervisorWrite(acting, [&] {
        UserRow same;
        // NoSuchUser is the good answer here: the login is free. A found user means a duplicate,
        // and any other error is passed on as it is.
        if (Error found = findUser(user.login, same); found != Error::NoSuchUser)
            return found == Error::None ? Error::DuplicateLogin : found;
        detail::Statement insert(db_, "INSERT INTO Users (Login, Name, Email, PasswordHash, Supervisor, Active) "
                                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6) RETURNING Id");
        insert.bind(1, user.login.trimmed())
            .bind(2, user.name.trimmed())
            .bind(3, user.email.trimmed())
            .bind(4, hash.value)
            .bind(5, std::int64_t{user.supervisor})
            .bind(6, std::int64_t{user.active});
        if (!insert.next())
            return Error::StoreFailure;
        // The id must be read while the statement stands on its returned row. run() then steps
        // past that row and shows whether the insert ended without error.
        id = insert.integer(0);
        if (!insert.run())
            return Error::StoreFailure;
        return writeMemberships(id, user.groups);
    });
    return outcomeOf(e, id);
}

Error SecurityStore::updateUser(const Session& acting, std::int64_t userId, const UserData& user)
{
    if (Error e = checkUserData(user); e != Error::None)
        return e;
    return supervisorWrite(acting, [&] {
        // An acting supervisor cannot deactivate their own account, even when other supervisors
        // remain. Giving up the supervisor flag is not refused here; it only has to pass
        // keepsASupervisor below.
        if (userId == acting.userId() && !user.active)
            return Error::OwnAccount;
        UserRow same;
        // Finding the user's own row is fine: user 7 saved with an unchanged login finds id 7 and
        // goes on. A login nobody has gives NoSuchUser, which also goes on.
        if (Error found = findUser(user.login, same); found == Error::StoreFailure)
            return found;
        else if (found == Error::None && same.id != userId)
            return Error::DuplicateLogin;
        detail::Statement update(db_, "UPDATE Users SET Login = ?1, Name = ?2, Email = ?3, Supervisor = ?4, "
                                      "Active = ?5 WHERE Id = ?6");
        update.bind(1, user.login.trimmed())
            .bind(2, user.name.trimmed())
            .bind(3, user.email.trimmed())
            .bind(4, std::int64_t{user.supervisor})
            .bind(5, std::int64_t{user.active})
            .bind(6, userId);
        if (!update.run())
            return Error::StoreFailure;
        // The count must be read before writeMemberships, whose own statements overwrite it.
        // Without this check, memberships would be written for a user id that does not exist. A
        // row saved with the same values still counts as changed, so 0 means no such user.
        if (db_.changes() == 0)
            return Error::NoSuchUser;
        if (Error e = writeMemberships(userId, user.groups); e != Error::None)
            return e;
        return keepsASupervisor();
    });
}

Error SecurityStore::setPassword(const Session& acting, std::int64_t userId, const QString& password)
{
    const auto hash = hashNewPassword(password);
    if (!hash)
        return hash.error;
    return supervisorWrite(acting, [&] {
        detail::Statement update(db_, "UPDATE Users SET PasswordHash = ?1 WHERE Id = ?2");
        if (!update.bind(1, hash.value).bind(2, userId).run())
            return Error::StoreFailure;
        return db_.changes() == 1 ? Error::None : Error::NoSuchUser;
    });
}

Error SecurityStore::removeUser(const Session& acting, std::int64_t userId)
{
    return supervisorWrite(acting, [&] {
        // Refused before the delete runs, whatever the number of other supervisors.
        if (userId == acting.userId())
            return Error::OwnAccount;
        if (!detail::Statement(db_, "DELETE FROM Users WHERE Id = ?1").bind(1, userId).run())
            return Error::StoreFailure;
        if (db_.changes() == 0)
            return Error::NoSuchUser;
        // The count runs after the delete, so the removed user is no longer in it.
        return keepsASupervisor();
    });
}

Outcome<std::vector<GroupInfo>> SecurityStore::groups(const Session& acting)
{
    std::vector<GroupInfo> out;
    const Error e = supervisorRead(acting, [&] {
        detail::Statement st(db_, "SELECT Id, Name, Description FROM UserGroups ORDER BY Name");
        while (st.next())
            out.push_back({st.integer(0), {st.text(1), st.text(2)}});
        return st.failed() ? Error::StoreFailure : Error::None;
    });
    return outcomeOf(e, std::move(out));
}

Outcome<std::int64_t> SecurityStore::addGroup(const Session& acting, const GroupData& group)
{
    if (Error e = checkGroupData(group); e != Error::None)
        return e;
    std::int64_t id = 0;
    const Error e = supervisorWrite(acting, [&] {
        // Ids start at 1, so 0 excludes no group from the comparison.
        if (Error taken = groupNameFree(db_, group.name, 0); taken != Error::None)
            return taken;
        detail::Statement insert(db_, "INSERT INTO UserGroups (Name, Description) VALUES (?1, ?2) RETURNING Id");
        if (!insert.bind(1, group.name.trimmed()).bind(2, group.description.trimmed()).next())
            return Error::StoreFailure;
        id = insert.integer(0);
        return insert.run() ? Error::None : Error::StoreFailure;
    });
    return outcomeOf(e, id);
}

Error SecurityStore::updateGroup(const Session& acting, std::int64_t groupId, const GroupData& group)
{
    if (Error e = checkGroupData(group); e != Error::None)
        return e;
    return supervisorWrite(acting, [&] {
        // The name is checked before the group's existence, so an unknown id with a name in use
        // gives DuplicateGroup, not NoSuchGroup.
        if (Error taken = groupNameFree(db_, group.name, groupId); taken != Error::None)
            return taken;
        detail::Statement update(db_, "UPDATE UserGroups SET Name = ?1, Description = ?2 WHERE Id = ?3");
        if (!update.bind(1, group.name.trimmed()).bind(2, group.description.trimmed()).bind(3, groupId).run())
            return Error::StoreFailure;
        return db_.changes() == 1 ? Error::None : Error::NoSuchGroup;
    });
}

Error SecurityStore::removeGroup(const Session& acting, std::int64_t groupId)
{
    return supervisorWrite(acting, [&] {
        if (!detail::Statement(db_, "DELETE FROM UserGroups WHERE Id = ?1").bind(1, groupId).run())
            return Error::StoreFailure;
        // The delete itself tells whether the group was there: no row changed means an unknown id,
        // so no query is needed beforehand.
        return db_.changes() == 1 ? Error::None : Error::NoSuchGroup;
    });
}

} // namespace qv::sec
