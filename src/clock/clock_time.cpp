/*
 * Reads local time once, lets a monotonic timer carry it forward in hundredths, and turns standard
 * time values into fixed-width clock text.
 */
#include "clock/clock_time.h"

#include <QDateTime>
#include <QElapsedTimer>

namespace qv::clock {

namespace {

class SystemTime final : public TimeSource {
public:
    SystemTime()
    {
        const QDateTime d = QDateTime::currentDateTime();
        // Adding the UTC offset moves the epoch count to local wall time, so the part within a day
        // starts at local midnight.
        anchor_ = (d.toMSecsSinceEpoch() + std::int64_t(d.offsetFromUtc()) * 1000) / 10;
        elapsed_.start();
    }
    std::int64_t now() const override { return anchor_ + elapsed_.elapsed() / 10; }

private:
    std::int64_t anchor_ = 0;
    QElapsedTimer elapsed_;
};

QString two(std::int64_t n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

const TimeSource& systemTime()
{
    static const SystemTime source;
    return source;
}

QString formatTime(std::int64_t v)
{
    if (v <= 0)
        return QString(8, QLatin1Char(' '));
    // Value 1 gives 00:00:00 and kDay gives second 86399, 23:59:59.
    const std::int64_t s = ((v - 1) % kDay) / 100;
    return two(s / 3600) + QLatin1Char(':') + two(s / 60 % 60) + QLatin1Char(':') + two(s % 60);
}

QString formatTime12(std::int64_t v)
{
    if (v <= 0)
        return QString(7, QLatin1Char(' '));
    const std::int64_t s = ((v - 1) % kDay) / 100;
    const std::int64_t h = s / 3600;
    // Hours 0 and 12 both read 12.
    const std::int64_t h12 = h % 12 == 0 ? 12 : h % 12;
    return two(h12) + QLatin1Char(':') + two(s / 60 % 60) + (h < 12 ? QLatin1String("AM") : QLatin1String("PM"));
}

} // namespace qv::clock
