// Exact decimal numbers for DECIMAL(d,p) fields: a signed count of 10^-scale units.
// Rounding is always half away from zero, as the stored fields round.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::db {

class DecimalValue {
public:
    static constexpr int kMaxScale = 9;

    constexpr DecimalValue() = default;
    constexpr DecimalValue(std::int64_t units, int scale) : units_(units), scale_(scale) {}
    static constexpr DecimalValue fromInt(std::int64_t v) { return DecimalValue(v, 0); }

    // Parses "-12.345", "12", ".5", "1.0e-05"; nullopt when the text is not a number.
    static std::optional<DecimalValue> parse(std::string_view text);

    std::int64_t units() const { return units_; }
    int scale() const { return scale_; }
    bool isZero() const { return units_ == 0; }

    // The value rounded half away from zero to `places` places (more places just rescale).
    DecimalValue rounded(int places) const;
    // Whether the value, rounded to `places`, fits in `digits` total digits.
    bool fits(int digits, int places) const;
    // Integer part, truncated toward zero.
    std::int64_t toInt() const;
    // Plain text with exactly scale() places ("16.91", "-0.50", "7").
    std::string toString() const;
    // Text with `places` places after rounding.
    std::string toString(int places) const;

    friend DecimalValue operator+(DecimalValue a, DecimalValue b);
    friend DecimalValue operator-(DecimalValue a, DecimalValue b);
    friend DecimalValue operator*(DecimalValue a, DecimalValue b);
    DecimalValue operator-() const { return DecimalValue(-units_, scale_); }
    // Quotient rounded half away from zero to `places` places; nullopt on division by zero.
    static std::optional<DecimalValue> divide(DecimalValue a, DecimalValue b, int places);

    friend std::strong_ordering operator<=>(const DecimalValue& a, const DecimalValue& b);
    friend bool operator==(const DecimalValue& a, const DecimalValue& b) { return (a <=> b) == 0; }

private:
    std::int64_t units_ = 0;
    int scale_ = 0;
};

} // namespace qv::db
