// The time the digital clock counts by: hundredths of a second of local time on one running scale (days since
// the epoch × kDay + hundredths since midnight), so that a countdown or a stopwatch that runs across midnight keeps
// counting. The time of day of the framework's standard time value is the part within the day plus one: midnight
// is 1 and 23:59:59.99 is kDay.
#pragma once

#include <QString>
#include <cstdint>

namespace qv::clock {

constexpr std::int64_t kDay = 8'640'000; // hundredths of a second in a day

class TimeSource {
public:
    virtual ~TimeSource() = default;
    virtual std::int64_t now() const = 0;
};

// The system's local time, advanced by a monotonic timer from the moment it is first asked, so that a change of
// the wall clock (daylight saving, a corrected time) does not make a running countdown jump.
const TimeSource& systemTime();

// The standard time value of a point on the running scale: hundredths since its midnight plus one.
inline std::int64_t timeOfDay(std::int64_t t)
{
    const std::int64_t r = t % kDay;
    return (r < 0 ? r + kDay : r) + 1;
}

// A standard time value v shown as "hh:mm:ss" of v − 1 hundredths (hundredths dropped, hours past a day wrap);
// blanks for a value of 0 or less.
QString formatTime(std::int64_t v);
// The same as "hh:mmAM" / "hh:mmPM", hours 01 to 12.
QString formatTime12(std::int64_t v);

} // namespace qv::clock
