// The competitor's full name, which the register keeps unique: both competitor forms compose it on every save.
#pragma once

#include <QString>

namespace qv::arenadesk::competitors {

// The full name as the register stores it: the first name without its trailing blanks, one blank, the last name
// without its trailing blanks, cut to 30 characters.
QString composeFullName(const QString& first, const QString& last);

} // namespace qv::arenadesk::competitors
