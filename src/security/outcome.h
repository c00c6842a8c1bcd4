// What a call on the security store can answer: nothing wrong, or the one reason it was refused.
#pragma once

#include <utility>

namespace qv::sec {

enum class Error {
    None,
    NotSignedIn,   // the acting session has no user, or its user is gone or disabled
    NotSupervisor, // only a supervisor may manage users, groups and access rights
    InvalidLogin,  // unknown login, wrong password or disabled user: deliberately one answer
    WrongPassword, // the old password given to a password change does not match
    StoreNotEmpty, // a first user can only be created in an empty store
    DuplicateLogin,
    DuplicateGroup,
    NoSuchUser,
    NoSuchGroup,
    LastSupervisor, // the change would leave no active supervisor
    OwnAccount,     // a supervisor cannot remove or disable the user they are signed in as
    PasswordTooShort,
    PasswordTooLong,
    InvalidText, // a login, name, e-mail, group or access point name that is empty, too long or has control characters
    InvalidAccessString,
    HashFailure,  // the password could not be hashed (out of memory)
    StoreFailure, // the store's files could not be read or written
};

// A value, or the reason there is none.
template <class T> struct Outcome {
    Error error = Error::None;
    T value{};

    Outcome(T v) : value(std::move(v)) {} // NOLINT: implicit on purpose, as std::expected
    Outcome(Error e) : error(e) {}        // NOLINT
    bool ok() const { return error == Error::None; }
    explicit operator bool() const { return ok(); }
};

// `value` when `e` is Error::None, else the reason.
template <class T> Outcome<T> outcomeOf(Error e, T value)
{
    if (e != Error::None)
        return e;
    return Outcome<T>(std::move(value));
}

} // namespace qv::sec
