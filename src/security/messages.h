// The security layer's own messages, by key, and the texts of the reasons it refuses something.
#pragma once

#include <QString>
#include <QStringView>

#include "security/outcome.h"

namespace qv::sec {

inline constexpr QStringView kAccessRestricted = u"AccessRestricted";
inline constexpr QStringView kInvalidLogin = u"InvalidLogin";

struct SecurityMessage {
    QString title;
    QString text;
};

// The message shown for a key: "AccessRestricted" and "InvalidLogin" have their own texts; any other
// key is shown as it is. Every message has the title "Security".
SecurityMessage securityMessage(QStringView key);

// A sentence for the windows that tells the user why something was refused.
QString errorText(Error error);

} // namespace qv::sec
