// The program's security layer as the frames use it: the store of users and rights, the signed-in session, the
// login flow and the windows of the Security menu. Used by Arenadesk, Boutdesk and Boutwall.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>

#include "security/login_attempts.h"
#include "security/security_store.h"
#include "security/session.h"

namespace qv::db {
class ThreadContext;
}

namespace qv::fw {
class Procedure;
class Runtime;
struct Message;
} // namespace qv::fw

namespace qv::common {

// The names of the security windows (the procedure names the runtime knows them by).
inline constexpr char kSecwinFirstUser[] = "SecwinFirstUser";
inline constexpr char kSecwinLoginScreen[] = "SecwinLoginScreen";
inline constexpr char kSecwinChangePassword[] = "SecwinChangePassword";
inline constexpr char kSecwinChangeLogin[] = "SecwinChangeLogin";
inline constexpr char kSecwinBrowseOperators[] = "SecwinBrowseOperators";
inline constexpr char kSecwinBrowseUserGroups[] = "SecwinBrowseUserGroups";
inline constexpr char kSecwinSetAllAccess[] = "SecwinSetAllAccess";
inline constexpr char kSecwinSetAccess[] = "SecwinSetAccess";
// The forms of the two lists.
inline constexpr char kSecwinUpdateOperator[] = "SecwinUpdateOperator";
inline constexpr char kSecwinUpdateUserGroup[] = "SecwinUpdateUserGroup";

// What a caller hands a security window; each window takes the part it needs. Parts left empty take their
// defaults: the login parameters of the last sign-in (the main access point), the caller's own procedure name as
// the access point ("Main" on the frame's thread) and the single right "Access".
struct SecwinArguments {
    sec::LoginParameters login; // SecwinFirstUser (its access point), SecwinLoginScreen, SecwinChangeLogin
    QString accessPoint;        // SecwinSetAccess
    QString rightsList;         // SecwinSetAccess
    std::int64_t id = 0;        // the user or user group a form changes; 0 adds one
};

class SecurityLayer : public QObject {
    Q_OBJECT
public:
    // Opens the store in the program folder (options.folder). isOpen() tells whether that worked; error() says why.
    SecurityLayer(fw::Runtime& rt, sec::SecurityOptions options, QObject* parent = nullptr);
    ~SecurityLayer() override;

    bool isOpen() const { return store_ != nullptr; }
    const QString& error() const { return error_; }
    sec::SecurityStore* store() const { return store_.get(); }
    const sec::Session& session() const { return session_; }

    // Registers the windows SecwinFirstUser, SecwinLoginScreen, SecwinChangePassword, SecwinChangeLogin,
    // SecwinBrowseOperators, SecwinBrowseUserGroups, SecwinSetAllAccess and SecwinSetAccess with the runtime,
    // and makes the runtime check every window's access point before it opens.
    void install();

    // The login before the frame: the first-user window while no user exists (done(false) when still none),
    // then the login window (done(false) without a login). `options` is the login window's options word.
    void signIn(int options, std::function<void(bool signedIn)> done);
    // "Change Login": the login window again; the session changes only on success.
    void changeLogin(std::function<void(bool changed)> done);

    // The signed-in user's access string for an access point ("QuorvixDemo2024 | Main" or a procedure name); no
    // access when nobody is signed in or the rights cannot be read.
    QString accessString(const QString& accessPoint) const;
    bool mayOpen(const QString& procedure) const;
    // The restricted message: "Your access to this part of the program has been restricted."
    void showRestricted();

    // What the store answers about one right: given, refused, or not known because the rights could not be read
    // (the server away, the file unreadable). Only Granted lets anyone in.
    enum class Verdict { Granted, Refused, Unreadable };
    // The access string as read: the string, or Unreadable (and the string of no access).
    Verdict readAccess(const QString& accessPoint, QString& access) const;
    // Whether the access string for `accessPoint` begins with '1'.
    Verdict access(const QString& accessPoint) const;
    Verdict supervisor() const;
    // Why the answer was no: the restricted message for a refusal; for rights that could not be read, the
    // program's standard message of the failed read (naming the server or the file) and that the rights could
    // not be read, so nothing opens.
    fw::Message refusal(Verdict v) const;
    // Shows refusal(v).
    void refuse(Verdict v);

    void setSession(const sec::Session& s) { session_ = s; }

    // The check install() gives the runtime: whether `procedure` may open now. Refused, it shows why (the
    // restricted message) and nothing of the window runs. The security windows have rules of their own: the
    // first-user window only while the store has no user, the login window always, the password and login
    // change for a signed-in user, the users, groups and access-rights windows and their forms for a supervisor
    // only; every other window when the user's access string for its name begins with '1'.
    bool allowOpen(const QString& procedure);
    // Asked of the store each time, not of the session: a supervisor demoted since signing in is one no more.
    bool isSupervisor() const;

    // Opens a security window on the caller's thread (the frame's own thread context when caller is null) with
    // its arguments; `done` gets whether it answered Completed. A refused window answers false at once.
    void open(const QString& window, fw::Procedure* caller = nullptr, std::function<void(bool completed)> done = {},
              SecwinArguments args = {});
    // Ctrl+F8: the "Set Access Rights" window of one access point with its rights list.
    void setAccess(const QString& accessPoint, const QString& rightsList = singleRight(),
                   fw::Procedure* caller = nullptr, std::function<void()> done = {});
    // The rights list of a window with the one right "Access": "Access" followed by 250 '|'.
    static QString singleRight();

    // The options word of the last sign-in (the login window's attempts rule).
    std::uint32_t loginOptions() const { return loginOptions_; }
    // The thread context of the frame's own thread, on which the frame's security windows run.
    db::ThreadContext& frameContext() { return *frameContext_; }

    // The login windows hand the new session here; sessionChanged follows.
    void adoptSession(const sec::Session& s);
    // The arguments of the window being made (the windows' factories take them once).
    SecwinArguments takeArguments();

signals:
    void sessionChanged();

private:
    void tell(sec::Error e);

    fw::Runtime& rt_;
    std::unique_ptr<sec::SecurityStore> store_;
    QString error_;
    sec::Session session_;
    std::unique_ptr<db::ThreadContext> frameContext_;
    SecwinArguments pending_;
    std::uint32_t loginOptions_ = 0;
    bool installed_ = false;
};

} // namespace qv::common
