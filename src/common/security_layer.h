// The program's security layer as the frames use it: the store of users and rights, the signed-in session, the
// login flow and the windows of the Security menu. Used by Arenadesk, Boutdesk and Boutwall.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "security/security_store.h"
#include "security/session.h"

namespace qv::fw {
class Runtime;
}

namespace qv::common {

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

    // The signed-in user's access string for an access point ("QuorvixDemo2024 | Main" or a procedure name).
    QString accessString(const QString& accessPoint) const;
    bool mayOpen(const QString& procedure) const;
    // The restricted message: "Your access to this part of the program has been restricted."
    void showRestricted();

    void setSession(const sec::Session& s) { session_ = s; }

signals:
    void sessionChanged();

private:
    fw::Runtime& rt_;
    std::unique_ptr<sec::SecurityStore> store_;
    QString error_;
    sec::Session session_;
};

}  // namespace qv::common
