// The rules for the texts the store keeps: logins, names, e-mail addresses, group and access point names.
#pragma once

#include <QString>

#include "security/outcome.h"
#include "security/security_store.h"

namespace qv::sec {

inline constexpr int kMaxGroupNameLength = 50;
inline constexpr int kMaxDescriptionLength = 255;

// After trimming: at most maxLength characters, no control characters, and not empty when required.
bool acceptableText(const QString& text, int maxLength, bool required);

Error checkUserData(const UserData& user);
Error checkGroupData(const GroupData& group);
bool acceptablePointName(const QString& name);

} // namespace qv::sec
