/*
 * Does exact decimal arithmetic on 64-bit unit counts, with 128-bit integers for the steps in
 * between. Sums, products, quotients and parsed text end in make, which gives up decimal places
 * until the units fit; rounded instead keeps the places asked for and throws when the units do not
 * fit. Both round through divRound.
 */
#include "database/decimal.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>

namespace qv::db {

namespace {

__extension__ typedef __int128 i128;

constexpr std::int64_t pow10(int n)
{
    std::int64_t r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

constexpr auto powersOf10 = [] {
    // 10^38 is the largest power of ten a signed 128-bit integer holds, hence 39 entries.
    std::array<i128, 39> p{};
    p[0] = 1;
    for (size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();

// 10^n for 0 <= n <= 38 (every scale and digit count a value can take), looked up: reading a table's decimals
// asks for these once a value
constexpr i128 pow10w(int n)
{
    return powersOf10[static_cast<size_t>(n)];
}

// Divides rounding half away from zero.
i128 divRound(i128 num, i128 den)
{
    // The sign is set aside because the remainder test needs magnitudes: -25 / 10 gives 2
    // remainder 5, goes up to 3 and returns -3.
    const bool neg = (num < 0) != (den < 0);
    if (num < 0)
        num = -num;
    if (den < 0)
        den = -den;
    i128 q = num / den;
    const i128 r = num % den;
    if (r * 2 >= den)
        ++q;
    return neg ? -q : q;
}

std::int64_t narrow(i128 v)
{
    if (v > INT64_MAX || v < INT64_MIN)
        throw std::overflow_error("decimal value out of range");
    return static_cast<std::int64_t>(v);
}

// Gives up decimal places, not magnitude: 12345678901234567890 at scale 2 becomes
// 1234567890123456789 at scale 1. Throws overflow_error when the units are still too large at
// scale 0.
DecimalValue make(i128 units, int scale)
{
    // Keep the scale within bounds by rounding extra places away.
    while (scale > DecimalValue::kMaxScale + 9) {
        units = divRound(units, 10);
        --scale;
    }
    while (units > INT64_MAX || units < INT64_MIN) {
        if (scale == 0)
            throw std::overflow_error("decimal value out of range");
        units = divRound(units, 10);
        --scale;
    }
    return DecimalValue(static_cast<std::int64_t>(units), scale);
}

} // namespace

std::optional<DecimalValue> DecimalValue::parse(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    size_t end = text.size();
    while (end > i && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    if (i == end)
        return std::nullopt;
    bool neg = false;
    if (text[i] == '+' || text[i] == '-') {
        neg = text[i] == '-';
        ++i;
    }
    i128 units = 0;
    int scale = 0;
    bool digits = false, dot = false;
    int dropped = 0;                  // digits beyond what we keep
    constexpr i128 kept = pow10w(30); // the most units read; further places are dropped
    for (; i < end; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            // From here a whole digit cannot be dropped without changing the magnitude, so the
            // text is refused; a decimal place can, and leaves scale as it was.
            if (units > kept) {
                if (!dot)
                    return std::nullopt;
                ++dropped;
                continue;
            }
            units = units * 10 + (c - '0');
            if (dot)
                ++scale;
        } else if (c == '.' && !dot) {
            dot = true;
        } else if ((c == 'e' || c == 'E') && digits) {
            // strtol needs a terminated string, which a string_view does not promise. "1.0e-05"
            // has units 10 and scale 1; subtracting -5 gives scale 6, so 0.000010.
            const std::string exp(text.substr(i + 1, end - i - 1));
            char* stop = nullptr;
            const long e = std::strtol(exp.c_str(), &stop, 10);
            if (exp.empty() || *stop != '\0' || e > 30 || e < -30)
                return std::nullopt;
            scale -= static_cast<int>(e);
            break;
        } else {
            return std::nullopt;
        }
    }
    (void)dropped;
    if (!digits)
        return std::nullopt;
    // "1.5e3" arrives as 15 at scale -2 and becomes 1500 at scale 0.
    while (scale < 0) {
        units *= 10;
        ++scale;
    }
    while (scale > 18) {
        units = divRound(units, 10);
        --scale;
    }
    try {
        return make(neg ? -units : units, scale);
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

DecimalValue DecimalValue::rounded(int places) const
{
    if (places >= scale_)
        return DecimalValue(narrow(static_cast<i128>(units_) * pow10w(places - scale_)), places);
    return DecimalValue(narrow(divRound(units_, pow10w(scale_ - places))), places);
}

// Rounding comes first and can add a digit: 99.95 to one place is 1000 units, not below 10^3, so
// it does not fit 3 digits.
bool DecimalValue::fits(int digits, int places) const
{
    const i128 limit = pow10w(digits);
    i128 u;
    if (places >= scale_)
        u = static_cast<i128>(units_) * pow10w(places - scale_);
    else
        u = divRound(units_, pow10w(scale_ - places));
    if (u < 0)
        u = -u;
    return u < limit;
}

std::int64_t DecimalValue::toInt() const
{
    // The divisor is a 64-bit power of ten, so scale_ must not exceed 18.
    return units_ / pow10(scale_);
}

std::string DecimalValue::toString() const
{
    const bool neg = units_ < 0;
    // work on the magnitude as unsigned to survive INT64_MIN
    unsigned long long mag =
        neg ? 0ULL - static_cast<unsigned long long>(units_) : static_cast<unsigned long long>(units_);
    std::string digits = std::to_string(mag);
    if (scale_ > 0) {
        // Pads so that a digit stands before the point: -5 at scale 2 goes from "5" to "005", then
        // "0.05", then "-0.05".
        if (static_cast<int>(digits.size()) <= scale_)
            digits.insert(0, static_cast<size_t>(scale_ - static_cast<int>(digits.size()) + 1), '0');
        digits.insert(digits.size() - static_cast<size_t>(scale_), 1, '.');
    }
    return neg ? "-" + digits : digits;
}

std::string DecimalValue::toString(int places) const
{
    return rounded(places).toString();
}

DecimalValue operator+(DecimalValue a, DecimalValue b)
{
    const int s = std::max(a.scale_, b.scale_);
    return make(static_cast<i128>(a.units_) * pow10w(s - a.scale_) + static_cast<i128>(b.units_) * pow10w(s - b.scale_),
                s);
}

DecimalValue operator-(DecimalValue a, DecimalValue b)
{
    return a + (-b);
}

DecimalValue operator*(DecimalValue a, DecimalValue b)
{
    // Units multiply and scales add: 1.5 * 0.25 is 15 * 25 = 375 at scale 3.
    return make(static_cast<i128>(a.units_) * b.units_, a.scale_ + b.scale_);
}

std::optional<DecimalValue> DecimalValue::divide(DecimalValue a, DecimalValue b, int places)
{
    if (b.units_ == 0)
        return std::nullopt;
    // a/b = (ua/10^sa) / (ub/10^sb) = ua * 10^(sb - sa + places) / ub, in units of 10^-places
    const int shift = b.scale_ - a.scale_ + places;
    i128 num = a.units_;
    i128 den = b.units_;
    // A negative shift scales the divisor instead, so no fraction arises before divRound: 1 / 3 to
    // 2 places is 100 / 3 = 33, while 1.2345 / 1 is 12345 / 100 = 123.
    if (shift >= 0)
        num *= pow10w(shift);
    else
        den *= pow10w(-shift);
    // A quotient too large for 64 bits at this scale comes back with fewer places.
    return make(divRound(num, den), places);
}

std::strong_ordering operator<=>(const DecimalValue& a, const DecimalValue& b)
{
    // At a common scale 1.5 and 1.50 compare equal, though their text differs.
    const int s = std::max(a.scale_, b.scale_);
    const i128 x = static_cast<i128>(a.units_) * pow10w(s - a.scale_);
    const i128 y = static_cast<i128>(b.units_) * pow10w(s - b.scale_);
    return x < y ? std::strong_ordering::less : (x > y ? std::strong_ordering::greater : std::strong_ordering::equal);
}

} // namespace qv::db
