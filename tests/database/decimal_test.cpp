/*
 * Checks decimal values parsed from text and compared mostly as printed text, so that both the
 * digits and the number of places shown count. The cases cover rounding, arithmetic, digit limits
 * and malformed input.
 */
#include <gtest/gtest.h>

#include "database/decimal.h"

using qv::db::DecimalValue;

namespace {
DecimalValue d(const char* s)
{
    // The result of parse is dereferenced unchecked, so pass only text that parses; malformed
    // input is tested on parse directly.
    return *DecimalValue::parse(s);
}
} // namespace

TEST(Decimal, RoundsHalfAwayFromZero)
{
    struct Case {
        const char* in;
        int places;
        const char* out;
    };
    const Case cases[] = {
        {"16.905", 2, "16.91"},    {"-16.905", 2, "-16.91"},
        {"16.904", 2, "16.90"},    {"0.005", 2, "0.01"},
        {"-0.005", 2, "-0.01"},    {"2.5", 0, "3"},
        {"-2.5", 0, "-3"},         {"7", 2, "7.00"},
        {"1.0e-05", 5, "0.00001"}, {"12.3456789", 4, "12.3457"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(d(c.in).toString(c.places), c.out) << c.in << " to " << c.places;
}

TEST(Decimal, ArithmeticIsExact)
{
    EXPECT_EQ((d("24.15") * d("0.7")).toString(2), "16.91"); // 16.905 in a double would round to 16.90
    EXPECT_EQ((d("0.1") + d("0.2")).toString(), "0.3");
    EXPECT_EQ((d("8.3") - d("9.1")).toString(), "-0.8");
    // The last argument is the places kept: 50.1 / 3 is 16.7, printed as 16.70, and 2 / 3 rounds
    // up to 0.67.
    EXPECT_EQ(DecimalValue::divide(d("50.1"), d("3"), 2)->toString(), "16.70");
    EXPECT_EQ(DecimalValue::divide(d("2"), d("3"), 2)->toString(), "0.67");
    // A zero divisor yields an empty result.
    EXPECT_FALSE(DecimalValue::divide(d("1"), d("0"), 2));
    EXPECT_EQ(d("16.10") <=> d("16.1"), std::strong_ordering::equal);
    EXPECT_LT(d("-1.5"), d("1.25"));
}

TEST(Decimal, FitsItsDigits)
{
    // Five digits in all with two after the point leave three before it, so 999.99 is the largest
    // that fits.
    EXPECT_TRUE(d("999.99").fits(5, 2));
    EXPECT_FALSE(d("1000.00").fits(5, 2));
    EXPECT_FALSE(d("999.995").fits(5, 2)); // rounds up to 1000.00
    EXPECT_TRUE(d("-999.99").fits(5, 2));
}

TEST(Decimal, RejectsWhatIsNotANumber)
{
    for (const char* bad : {"", "abc", "1.2.3", "--1", "1e", "."})
        EXPECT_FALSE(DecimalValue::parse(bad)) << bad;
    EXPECT_EQ(d(" 42 ").toString(), "42");
    EXPECT_EQ(d(".5").toString(), "0.5");
}
