/*
 * Turns a date and time into the two English texts of the clock, from fixed name tables and not
 * from the locale.
 */
#include "shell/status_texts.h"

namespace qv::shell {

StatusTexts statusTexts(const QDateTime& when)
{
    static const char* const days[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    static const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    const QDate d = when.date();
    const QTime t = when.time();
    // Guards the table lookups too: dayOfWeek() is 0 for an invalid date, which would index -1.
    if (!d.isValid() || !t.isValid())
        return {};
    // Hours 0 and 12 both show as 12: 0:05 gives "12:05AM", 13:37 gives "1:37PM".
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return {QStringLiteral("%1, %2 %3, %4")
                .arg(QLatin1String(days[d.dayOfWeek() - 1]), QLatin1String(months[d.month() - 1]))
                .arg(d.day())
                .arg(d.year(), 4, 10, QLatin1Char('0')),
            QStringLiteral("%1:%2%3")
                .arg(hour12)
                .arg(t.minute(), 2, 10, QLatin1Char('0'))
                .arg(t.hour() < 12 ? QLatin1String("AM") : QLatin1String("PM"))};
}

} // namespace qv::shell
