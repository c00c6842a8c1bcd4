// The windows of one's own account: the first user, the login, the change of login and of password.
#include <QLineEdit>

#include "common/secwin_decl.h"
#include "common/secwin_window.h"
#include "common/secwin_windows.h"
#include "security/messages.h"

namespace qv::common {

using namespace qv::fw;

namespace {

// Gathers the details of one user and hands them to the store's createFirstUser. A refusal leaves
// the window open with login, name and e-mail still filled in, while both password entries have
// been emptied and must be typed again.
class FirstUserWindow : public SecwinWindow {
public:
    FirstUserWindow(Runtime& rt, db::ThreadContext& ctx, SecurityLayer& layer, SecwinArguments args)
        : SecwinWindow(rt, ctx, layer, QString::fromLatin1(kSecwinFirstUser)), accessPoint_(args.login.accessPoint)
    {
    }

protected:
    WindowDecl declaration() const override
    {
        return dialogDecl(name(), QStringLiteral("Create First User"),
                          {{ControlKind::String, "?AccessPoint"},
                           {ControlKind::Entry, "?Login", "&Login:", "@s50"},
                           {ControlKind::Entry, "?Name", "&Name:", "@s100"},
                           {ControlKind::Entry, "?Email", "&E-mail:", "@s254"},
                           {ControlKind::Entry, "?Password", "&Password:", "", Password},
                           {ControlKind::Entry, "?Confirm", "C&onfirm:", "", Password},
                           {ControlKind::String, "?Note"}},
                          okCancelButtons());
    }

    void init() override
    {
        // The base goes first, since it cuts the password entries off from the framework before
        // the window is used.
        SecwinWindow::init();
        window()->setText(QStringLiteral("?AccessPoint"), accessPoint_);
        window()->setText(QStringLiteral("?Note"), QStringLiteral("The first user is a supervisor."));
    }

    // Cancel and Close are answered in takeAccepted and do not arrive here, so any control other
    // than OK is ignored.
    void press(const QString& control) override
    {
        if (control != QLatin1String("?OK"))
            return;
        // On a mismatch the user has been told by the time this returns, so the only thing left to
        // do is stay open.
        const std::optional<QString> password = takeConfirmedPassword();
        if (!password)
            return;
        // The fields are filled by position, in the same order as OperatorForm::entered: after the
        // three texts come the supervisor flag and the active flag, both set, and then an empty
        // list of groups.
        const sec::UserData user{text(QStringLiteral("?Login")),
                                 text(QStringLiteral("?Name")),
                                 text(QStringLiteral("?Email")),
                                 true,
                                 true,
                                 {}};
        // Unlike addUser this call takes no session. Only the error of the outcome is looked at.
        completeOrTell(store().createFirstUser(user, *password).error);
    }

private:
    QString accessPoint_;
};

// The login window, and the same window for "Change Login": another user signs in in place of the current one,
// whose session stays as it was until a login succeeds.
class LoginWindow : public SecwinWindow {
public:
    // The flag chooses the procedure's name, the caption and the store call in press. The entries
    // and the handling of failed attempts are the same for both uses.
    LoginWindow(Runtime& rt, db::ThreadContext& ctx, SecurityLayer& layer, SecwinArguments args, bool change)
        : SecwinWindow(rt, ctx, layer, QString::fromLatin1(change ? kSecwinChangeLogin : kSecwinLoginScreen)),
          attempts_(args.login.options), change_(change)
    {
    }

protected:
    WindowDecl declaration() const override
    {
        return dialogDecl(name(), change_ ? QStringLiteral("Change Login") : QStringLiteral("Login"),
                          {{ControlKind::Entry, "?Login", "&Login:", "@s50"},
                           {ControlKind::Entry, "?Password", "&Password:", "", Password}},
                          okCancelButtons(), SystemMenu | Center, 200);
    }

    void press(const QString& control) override
    {
        if (control != QLatin1String("?OK"))
            return;
        // The login loses its outer blanks through text(), the password keeps them. Taking the
        // password empties its entry, so each attempt needs it typed anew.
        const QString login = text(QStringLiteral("?Login"));
        const QString password = takePassword(QStringLiteral("?Password"));
        sec::Session session;
        sec::Error e;
        if (change_) {
            // A copy of the layer's session goes to changeLogin. The layer itself sees a new
            // session only through adoptSession below, so a refusal leaves the current one in
            // place.
            session = layer().session();
            e = store().changeLogin(session, login, password);
        } else {
            // The value is copied even when the login failed, which does no harm because the
            // session is used only when the error is None.
            auto outcome = store().login(login, password);
            e = outcome.error;
            session = outcome.value;
        }
        // Success is recorded as well as failure, but the step that comes back matters only on the
        // failure path below.
        const sec::LoginAttempts::Step step = attempts_.record(e == sec::Error::None);
        if (e == sec::Error::None) {
            layer().adoptSession(session);
            finish(db::Response::Completed);
            return;
        }
        // A wrong login has a message of its own in the security messages; the other errors go
        // through messageOf, which can show the store's own reason.
        const sec::SecurityMessage m =
            e == sec::Error::InvalidLogin ? sec::securityMessage(sec::kInvalidLogin) : messageOf(e);
        // The decision is copied into the callback because it runs when the user has answered,
        // after this method's locals may be gone. Either the window then closes as cancelled, or
        // the emptied password entry is selected for the next try.
        tell(m, [this, close = step.closeWindow] {
            if (close)
                finish(db::Response::Cancelled);
            else
                window()->select(QStringLiteral("?Password"));
        });
    }

private:
    // Kept for the window's whole life, so that repeated presses of OK are recorded in one object.
    sec::LoginAttempts attempts_;
    bool change_;
};

// Lets the user of the current session replace the password by giving the old one and the new one
// twice. The store judges the old password; this window checks only that the two new ones agree.
class ChangePasswordWindow : public SecwinWindow {
public:
    ChangePasswordWindow(Runtime& rt, db::ThreadContext& ctx, SecurityLayer& layer)
        : SecwinWindow(rt, ctx, layer, QString::fromLatin1(kSecwinChangePassword))
    {
    }

protected:
    WindowDecl declaration() const override
    {
        return dialogDecl(name(), QStringLiteral("Change Password"),
                          {{ControlKind::Entry, "?OldPassword", "&Old password:", "", Password},
                           {ControlKind::Entry, "?Password", "&New password:", "", Password},
                           {ControlKind::Entry, "?Confirm", "C&onfirm:", "", Password}},
                          okCancelButtons());
    }

    void press(const QString& control) override
    {
        if (control != QLatin1String("?OK"))
            return;
        // Taken before the new password is checked, so that a mismatch also empties this entry and
        // all three are typed again.
        const QString old = takePassword(QStringLiteral("?OldPassword"));
        const std::optional<QString> password = takeConfirmedPassword();
        if (!password)
            return;
        completeOrTell(store().changePassword(session(), old, *password));
    }
};

} // namespace

std::unique_ptr<Procedure> makeFirstUser(Runtime& rt, db::ThreadContext& ctx, SecurityLayer& layer)
{
    return std::make_unique<FirstUserWindow>(rt, ctx, layer, layer.takeArguments());
}

std::unique_ptr<Procedure> makeLoginScreen(Runtime& rt, db::ThreadContext& ctx, SecurityLayer& layer)
{
    return std::make_unique<LoginWindow>(rt, ctx, layer, layer.takeArguments(), false);
}

std::unique_ptr<Procedure> makeChangeLogin(Runtime& rt, db::ThreadContext& ctx, SecurityLayer& layer)
{
    return std::make_unique<LoginWindow>(rt, ctx, layer, layer.takeArguments(), true);
}

std::unique_ptr<Procedure> makeChangePassword(Runtime& rt, db::ThreadContext& ctx, SecurityLayer& layer)
{
    // Called for its effect on the layer alone: this window needs no arguments, and the result is
    // dropped.
    layer.takeArguments();
    return std::make_unique<ChangePasswordWindow>(rt, ctx, layer);
}

} // namespace qv::common
