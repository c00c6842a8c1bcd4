// Access strings: one character per right of an access point. The first right is "may open it"; the
// others disable items of the window where the window says so.
//
// A group's string holds '1' (granted) or '0' (refused) in each place. A user's own string may also
// hold '-' (as the user's groups say). The user's effective string takes, place by place, the user's
// own '1' or '0' when there is one, else '1' when any of the user's groups grants that place, else '0'.
// So groups give rights, and a user's own '0' can take one away from a single member of a group.
// A supervisor has every right of every access point. Nobody has anything unless given it.
#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace qv::sec {

inline constexpr int kAccessStringLength = 252;
inline constexpr QChar kGranted = u'1';
inline constexpr QChar kRefused = u'0';
inline constexpr QChar kInherited = u'-';

QString fullAccess();
QString noAccess();
QString inheritedAccess(); // a user's string that says nothing of its own

// The effective string of a user (see above); userOwn empty when the user has none for the point.
QString effectiveAccess(QStringView userOwn, const std::vector<QString>& groupStrings);

// First character '1': the access point may be used.
bool grantsAccess(QStringView access);
// Place 1, 2, 3 … of the string is '1'.
bool rightGranted(QStringView access, int place);

// A string as given to the rights windows, padded to full length ('-' for a user, '0' for a group);
// empty when it is too long or holds another character.
QString normalizedUserAccess(QStringView text);
QString normalizedGroupAccess(QStringView text);

// The rights list of an access point: names separated by '|' ("Access" followed by 250 '|' names one
// right); place N of the access string belongs to the N-th name. Unnamed places are left out.
struct AccessRight {
    int place = 0; // 1-based
    QString name;
};
std::vector<AccessRight> parseRightsList(QStringView rights);
// The list as kept in the store: trailing blanks of each name and the trailing empty names removed.
QString compactRightsList(QStringView rights);

} // namespace qv::sec
