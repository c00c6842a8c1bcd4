/*
 * Turns message keys and refusal reasons into the English text a window shows. A key becomes a
 * title and a text, while an error value becomes one sentence without a title. Both lookups only
 * build strings and keep no state, so they can be called in any order.
 */
#include "security/messages.h"

namespace qv::sec {

SecurityMessage securityMessage(QStringView key)
{
    const QString title = QStringLiteral("Security");
    if (key == kAccessRestricted)
        return {title, QStringLiteral("Your access to this part of the program has been restricted.")};
    if (key == kInvalidLogin)
        return {title, QStringLiteral("Invalid Login")};
    // A caller can thus pass finished text in place of a key. The comparisons above are
    // case-sensitive, so "invalidlogin" comes back as it was given.
    return {title, key.toString()};
}

QString errorText(Error error)
{
    // Without a default label, compilers that check enum switches can point out an Error that was
    // added without a text here.
    switch (error) {
    case Error::None:
        return {};
    case Error::NotSignedIn:
        return QStringLiteral("Nobody is signed in.");
    case Error::NotSupervisor:
        return QStringLiteral("Only a supervisor may manage users, groups and access rights.");
    // The same words as the kInvalidLogin message; change both together to keep them alike.
    case Error::InvalidLogin:
        return QStringLiteral("Invalid Login");
    case Error::WrongPassword:
        return QStringLiteral("The old password is not correct.");
    case Error::StoreNotEmpty:
        return QStringLiteral("A first user exists already.");
    case Error::DuplicateLogin:
        return QStringLiteral("Another user has this login.");
    case Error::DuplicateGroup:
        return QStringLiteral("Another user group has this name.");
    case Error::NoSuchUser:
        return QStringLiteral("The user no longer exists.");
    case Error::NoSuchGroup:
        return QStringLiteral("The user group no longer exists.");
    case Error::LastSupervisor:
        return QStringLiteral("At least one active supervisor must remain.");
    case Error::OwnAccount:
        return QStringLiteral("You cannot remove or disable the user you are signed in as.");
    case Error::PasswordTooShort:
        return QStringLiteral("The password must have at least 8 characters.");
    case Error::PasswordTooLong:
        return QStringLiteral("The password is too long.");
    case Error::InvalidText:
        return QStringLiteral("A name is empty, too long or holds characters that are not allowed.");
    case Error::InvalidAccessString:
        return QStringLiteral("The access rights are not valid.");
    case Error::HashFailure:
        return QStringLiteral("The password could not be stored: not enough memory.");
    case Error::StoreFailure:
        return QStringLiteral("The security files could not be read or written.");
    }
    // Reached only by a value outside the listed enumerators.
    return {};
}

} // namespace qv::sec
