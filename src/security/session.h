// The signed-in user as the login window hands it to the program. Only the store makes one; the store
// re-reads the user behind it on every call, so a session of a user who has since been removed, disabled
// or demoted gets no more than that user now has.
#pragma once

#include <QString>
#include <cstdint>
#include <utility>

namespace qv::sec {

class Session {
public:
    Session() = default; // nobody signed in

    bool signedIn() const { return userId_ != 0; }
    // The login handle the windows pass around: the user's id, 0 while nobody is signed in.
    std::int64_t userId() const { return userId_; }
    const QString& login() const { return login_; }
    const QString& name() const { return name_; }
    bool supervisor() const { return supervisor_; } // as at sign-in; the store checks it again itself

private:
    friend class SecurityStore;
    Session(std::int64_t id, QString login, QString name, bool supervisor)
        : userId_(id), login_(std::move(login)), name_(std::move(name)), supervisor_(supervisor)
    {
    }

    std::int64_t userId_ = 0;
    QString login_;
    QString name_;
    bool supervisor_ = false;
};

} // namespace qv::sec
