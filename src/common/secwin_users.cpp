// The users: their list (SecwinBrowseOperators) and their form (SecwinUpdateOperator), where a supervisor sets
// the login, the supervisor and active flags, the user groups and, when given, a new password.
#include <QCheckBox>
#include <QStandardItemModel>
#include <algorithm>

#include "common/secwin_decl.h"
#include "common/secwin_list.h"
#include "common/secwin_windows.h"
#include "framework/form.h"
#include "security/password_hasher.h"

namespace qv::common {

using namespace qv::fw;

namespace {

QString yesNo(bool b)
{
    return b ? QStringLiteral("Yes") : QStringLiteral("No");
}

// Shows each user with the flags as words and the groups by name. Users refer to groups by id
// only, so both lists are read from the store.
class OperatorsList : public StoreList {
public:
    OperatorsList(Runtime& rt, db::ThreadContext& ctx, SecurityLayer& layer)
        : StoreList(rt, ctx, layer, QString::fromLatin1(kSecwinBrowseOperators), QStringLiteral("Browse Users"),
                    {QStringLiteral("Login"), QStringLiteral("Name"), QStringLiteral("E-mail"),
                     QStringLiteral("Supervisor"), QStringLiteral("Active"), QStringLiteral("User Groups")},
                    QString::fromLatin1(kSecwinUpdateOperator))
    {
    }

protected:
    sec::Outcome<std::vector<Row>> readRows() override
    {
        const auto users = store().users(session());
        const auto groups = store().groups(session());
        // If both reads failed, the error of the users is the one reported.
        if (!users || !groups)
            return users ? groups.error : users.error;
        std::vector<Row> rows;
        for (const sec::UserInfo& u : users.value) {
            QStringList memberOf;
            // Walking the store's groups rather than the user's ids gives each user the names in
            // the same order and skips ids that match no group. With groups 1 Sales and 2 Stock, a
            // user holding 2 and 1 shows "Sales, Stock".
            for (const sec::GroupInfo& g : groups.value)
                if (std::find(u.data.groups.begin(), u.data.groups.end(), g.id) != u.data.groups.end())
                    memberOf << g.data.name;
            // The cells must keep the order of the six headers given to the constructor.
            rows.push_back({u.id,
                            {u.data.login, u.data.name, u.data.email, yesNo(u.data.supervisor), yesNo(u.data.active),
                             memberOf.join(QStringLiteral(", "))}});
        }
        return rows;
    }

    sec::Error remove(std::int64_t id) override { return store().removeUser(session(), id); }
};

// What the store would answer for a new password, asked before anything is written, so that a change is not
// stored half.
sec::Error passwordRule(const QString& password)
{
    const sec::SecretText secret(password);
    // The two limits measure different things: the upper one is compared with size(), in bytes,
    // the lower one with characters(). A password exactly at either limit passes.
    if (secret.size() > static_cast<std::size_t>(sec::kMaxPasswordBytes))
        return sec::Error::PasswordTooLong;
    if (secret.characters() < sec::kMinPasswordLength)
        return sec::Error::PasswordTooShort;
    return sec::Error::None;
}

// One form for adding and changing a user, where an id of 0 means a new one. init fills the
// controls from the store, press gathers them again through entered, and the group ids make the
// trip inside the items of the check list.
class OperatorForm : public SecwinWindow {
public:
    OperatorForm(Runtime& rt, db::ThreadContext& ctx, SecurityLayer& layer, SecwinArguments args)
        : SecwinWindow(rt, ctx, layer, QString::fromLatin1(kSecwinUpdateOperator)), id_(args.id)
    {
    }

protected:
    WindowDecl declaration() const override
    {
        return dialogDecl(name(), id_ ? formtext::change : formtext::insert,
                          {{ControlKind::Entry, "?Login", "&Login:", "@s50"},
                           {ControlKind::Entry, "?Name", "&Name:", "@s100"},
                           {ControlKind::Entry, "?Email", "&E-mail:", "@s254"},
                           {ControlKind::Check, "?Supervisor", "&Supervisor"},
                           {ControlKind::Check, "?Active", "&Active"},
                           {ControlKind::List, "?Groups", "&User groups:", "", 0, 56},
                           {ControlKind::Entry, "?Password", "&Password:", "", Password},
                           {ControlKind::Entry, "?Confirm", "C&onfirm:", "", Password},
                           {ControlKind::String, "?Note"}},
                          okCancelButtons(), SystemMenu | MdiChild, 260);
    }

    void init() override
    {
        SecwinWindow::init();
        // Attached before the store is read, so groups_ is set even when init leaves early with an
        // error.
        groups_ = attachModel(QStringLiteral("?Groups"), {QStringLiteral("User Group")});
        const auto groups = store().groups(session());
        sec::UserData user;
        // One error runs through both reads: the users are read only if the groups came back and
        // there is a user to look for, and the first failure is the one shown.
        sec::Error e = groups.error;
        if (e == sec::Error::None && id_ != 0) {
            const auto users = store().users(session());
            e = users.error;
            // On a failed read the iterator is not used; the branches below look at it only when
            // users holds a result.
            const auto it = std::find_if(users.value.begin(), users.value.end(),
                                         [this](const sec::UserInfo& u) { return u.id == id_; });
            if (users && it == users.value.end())
                e = sec::Error::NoSuchUser;
            else if (users)
                user = it->data;
        }
        // Nothing has been filled in yet at this point, and the form closes as soon as the message
        // is answered.
        if (e != sec::Error::None) {
            tell(e, [this] { finish(db::Response::Cancelled); });
            return;
        }
        // For a new user these values are the defaults of a fresh UserData, the two flags
        // included.
        setEntry(QStringLiteral("?Login"), user.login);
        setEntry(QStringLiteral("?Name"), user.name);
        setEntry(QStringLiteral("?Email"), user.email);
        checkBox(QStringLiteral("?Supervisor"))->setChecked(user.supervisor);
        checkBox(QStringLiteral("?Active"))->setChecked(user.active);
        for (const sec::GroupInfo& g : groups.value) {
            auto* item = new QStandardItem(g.data.name);
            item->setEditable(false);
            item->setCheckable(true);
            // The id is kept beside the visible name because entered needs it to build the user's
            // list of groups.
            item->setData(QVariant::fromValue<qlonglong>(g.id), Qt::UserRole);
            const bool member = std::find(user.groups.begin(), user.groups.end(), g.id) != user.groups.end();
            item->setCheckState(member ? Qt::Checked : Qt::Unchecked);
            groups_->appendRow(item);
        }
        // The hint is for existing users only. For a new one an empty password is passed to
        // addUser and judged there.
        if (id_ != 0)
            window()->setText(QStringLiteral("?Note"), QStringLiteral("Leave the password empty to keep it."));
    }

    void press(const QString& control) override
    {
        if (control != QLatin1String("?OK"))
            return;
        // Two empty entries agree and give an empty string, not an empty optional. That keeps "no
        // new password" apart from "the entries differ", which ends here.
        const std::optional<QString> confirmed = takeConfirmedPassword();
        if (!confirmed)
            return;
        const QString& password = *confirmed;
        const sec::UserData user = entered();
        sec::Error e = sec::Error::None;
        if (id_ == 0) {
            // User and password go to the store in a single call, so the password needs no check
            // beforehand.
            e = store().addUser(session(), user, password).error;
        } else {
            const bool newPassword = !password.isEmpty();
            // Checked ahead of updateUser: a password that is too short ends here, and the other
            // changes are not written either.
            if (newPassword)
                e = passwordRule(password);
            if (e == sec::Error::None)
                e = store().updateUser(session(), id_, user);
            // The password has a store call of its own, made only when one was typed and the other
            // data was stored without error.
            if (e == sec::Error::None && newPassword)
                e = store().setPassword(session(), id_, password);
        }
        // After a refusal the form stays open with its data, but the password entries are empty.
        // Pressing OK again without retyping them would keep the old password of an existing user.
        completeOrTell(e);
    }

private:
    // Reads the controls without changing them. The passwords are not part of UserData and are
    // taken separately in press.
    sec::UserData entered() const
    {
        sec::UserData user{text(QStringLiteral("?Login")),
                           text(QStringLiteral("?Name")),
                           text(QStringLiteral("?Email")),
                           checkBox(QStringLiteral("?Supervisor"))->isChecked(),
                           checkBox(QStringLiteral("?Active"))->isChecked(),
                           {}};
        // The groups come out in the order of the check list, whatever order the user held them in
        // before.
        for (int r = 0; r < groups_->rowCount(); ++r)
            if (groups_->item(r)->checkState() == Qt::Checked)
                user.groups.push_back(groups_->item(r)->data(Qt::UserRole).toLongLong());
        return user;
    }

    std::int64_t id_;
    // Owned by this form, which attachModel makes its parent; null until init has run.
    QStandardItemModel* groups_ = nullptr;
};

} // namespace

std::unique_ptr<Procedure> makeBrowseOperators(Runtime& rt, db::ThreadContext& ctx, SecurityLayer& layer)
{
    // The list takes no arguments; they are fetched from the layer and dropped.
    layer.takeArguments();
    return std::make_unique<OperatorsList>(rt, ctx, layer);
}

std::unique_ptr<Procedure> makeUpdateOperator(Runtime& rt, db::ThreadContext& ctx, SecurityLayer& layer)
{
    return std::make_unique<OperatorForm>(rt, ctx, layer, layer.takeArguments());
}

} // namespace qv::common
