// What the frame's status bar shows of the clock: the day name with the long date, and the time of day.
#pragma once

#include <QDateTime>
#include <QString>

namespace qv::shell {

struct StatusTexts {
    QString date; // "Wednesday, December 16, 2026"
    QString time; // "1:37AM"
};

// In English whatever the machine's language, as the rest of the program's texts.
StatusTexts statusTexts(const QDateTime& when);

} // namespace qv::shell
