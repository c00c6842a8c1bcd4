/*
 * Checks user, group and access point texts by one shared rule, acceptableText, before they are
 * written. The checks only judge and never change a text, so whoever stores one must trim it
 * again.
 */
#include "security/store_text.h"

namespace qv::sec {

bool acceptableText(const QString& text, int maxLength, bool required)
{
    const QString t = text.trimmed();
    // The length counts UTF-16 units, so a character outside the basic plane uses two.
    if (t.size() > maxLength || (required && t.isEmpty()))
        return false;
    // "\tanna" passes because trimming drops the tab, "an\tna" does not.
    for (QChar c : t)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

Error checkUserData(const UserData& user)
{
    const bool fine = acceptableText(user.login, kMaxLoginLength, true) &&
                      acceptableText(user.name, kMaxNameLength, false) &&
                      acceptableText(user.email, kMaxEmailLength, false);
    return fine ? Error::None : Error::InvalidText;
}

Error checkGroupData(const GroupData& group)
{
    const bool fine = acceptableText(group.name, kMaxGroupNameLength, true) &&
                      acceptableText(group.description, kMaxDescriptionLength, false);
    return fine ? Error::None : Error::InvalidText;
}

bool acceptablePointName(const QString& name)
{
    return acceptableText(name, kMaxAccessPointLength, true);
}

} // namespace qv::sec
