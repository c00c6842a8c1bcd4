/*
 * Checks how a Picture, parsed from a short format string, turns a Value into displayed text and
 * typed text back into a Value. Most tests are tables: FormatCase rows pass through expectFormats
 * and EntryCase rows through expectEntries, which compares the string from describe() so that the
 * type of the result counts as much as its amount. A round-trip test joins the two directions by
 * typing back what was shown. The rest covers the parsed properties, the conversions between dates
 * or times and plain numbers, and the wording that tells a user what an entry takes. The tests
 * share no mutable state, so their order is free.
 */
#include <gtest/gtest.h>

#include "framework/picture.h"

using qv::db::DecimalValue;
using qv::db::Value;
using qv::fw::Picture;

namespace {

// The parse result is dereferenced unchecked, so pass only well-formed literals. The digits after
// the point matter: a text picture is expected to show 16.50 as "16.50", not "16.5".
Value dec(const char* s)
{
    return *DecimalValue::parse(s);
}

// The value with its type, so that 13 and 13.00 and "13" are told apart.
std::string describe(const std::optional<Value>& v)
{
    if (!v)
        return "refused";
    // std::visit compiles only if the visitor can be called with each alternative of Value, so a
    // type added there may need an overload here.
    struct Visitor {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(std::int64_t i) const { return "int " + std::to_string(i); }
        std::string operator()(const DecimalValue& d) const { return "dec " + d.toString(); }
        std::string operator()(const QString& s) const { return "text \"" + s.toStdString() + "\""; }
        std::string operator()(const QDate& d) const
        {
            // An empty date entry yields a value holding an invalid QDate. It needs its own word,
            // or it could not be told from "refused" (no value at all) or "none".
            return d.isValid() ? "date " + d.toString(Qt::ISODate).toStdString() : "no date";
        }
        std::string operator()(const QTime& t) const
        {
            // Milliseconds are left out, so two times that differ only below the second compare as
            // equal wherever describe() is used.
            return t.isValid() ? "time " + t.toString(u"HH:mm:ss").toStdString() : "no time";
        }
        std::string operator()(const QByteArray&) const { return "blob"; }
        std::string operator()(double d) const { return "double " + std::to_string(d); }
    };
    // Dereferencing is sound here because the empty optional has already returned above.
    return std::visit(Visitor{}, *v);
}

struct FormatCase {
    const char* picture;
    Value value;
    const char* shown;
};

void expectFormats(const std::vector<FormatCase>& cases)
{
    // EXPECT_EQ does not stop the loop, so one run reports each failing row, and the streamed
    // picture and value tell which row it was.
    for (const auto& c : cases)
        EXPECT_EQ(Picture::parse(QString::fromUtf8(c.picture)).format(c.value).toStdString(), c.shown)
            << c.picture << " of " << describe(c.value);
}

struct EntryCase {
    const char* picture;
    const char* typed;
    const char* value; // as describe() writes it
};

// A refusal is expected by writing "refused" in the value column, the word describe() gives for an
// empty optional.
void expectEntries(const std::vector<EntryCase>& cases)
{
    for (const auto& c : cases)
        EXPECT_EQ(describe(Picture::parse(QString::fromUtf8(c.picture)).parseInput(QString::fromUtf8(c.typed))),
                  c.value)
            << c.picture << " typed \"" << c.typed << "\"";
}

} // namespace

TEST(Picture, ReadsKindWidthAndAlignment)
{
    using K = Picture::Kind;
    struct Case {
        const char* picture;
        K kind;
        int width;
        Qt::Alignment align;
    };
    // The width is the longest text the picture can show, signs and separators included. For @d4
    // that is a September date: "September 05, 2024" takes 18 places, while d18 needs 17 for "30
    // September 2024". Pattern and key-in widths leave out the delimiters, so ##-@@ counts 5. The
    // leading @ is optional and the letters may be in either case.
    const Case cases[] = {
        {"@s30", K::Text, 30, Qt::AlignLeft},
        {"S255", K::Text, 255, Qt::AlignLeft},
        {"@n-10", K::Number, 10, Qt::AlignRight},
        {"@N-5.2B", K::Number, 5, Qt::AlignRight},
        {"n$15.2B", K::Number, 15, Qt::AlignRight},
        {"@n_3", K::Number, 3, Qt::AlignRight},
        {"@D17", K::Date, 10, Qt::AlignRight},
        {"@d4", K::Date, 18, Qt::AlignRight},
        {"d18", K::Date, 17, Qt::AlignRight},
        {"@d11", K::Date, 6, Qt::AlignRight},
        {"@T4", K::Time, 8, Qt::AlignRight},
        {"t7", K::Time, 5, Qt::AlignRight},
        {"@t6", K::Time, 11, Qt::AlignRight},
        {"@pPage <<#p", K::Pattern, 8, Qt::AlignLeft},
        {"P(###) ###-####P", K::Pattern, 14, Qt::AlignLeft},
        {"@k##-@@k", K::KeyIn, 5, Qt::AlignLeft},
        {"@e12.3", K::Scientific, 12, Qt::AlignRight},
        // not pictures: text as it stands
        {"", K::Text, 0, Qt::AlignLeft},
        {"@x12", K::Text, 0, Qt::AlignLeft},
        {"@s", K::Text, 0, Qt::AlignLeft},
        {"@n", K::Text, 0, Qt::AlignLeft},
        {"@n-10Q", K::Text, 0, Qt::AlignLeft},
        {"@d19", K::Text, 0, Qt::AlignLeft},
        {"@t4z", K::Text, 0, Qt::AlignLeft},
        {"@pPage", K::Text, 0, Qt::AlignLeft},
        {"someone@example.com", K::Text, 0, Qt::AlignLeft},
    };
    for (const auto& c : cases) {
        const Picture p = Picture::parse(QString::fromUtf8(c.picture));
        EXPECT_EQ(p.kind(), c.kind) << c.picture;
        EXPECT_EQ(p.width(), c.width) << c.picture;
        EXPECT_EQ(p.alignment(), c.align) << c.picture;
        // The source text must survive even when the string is not a picture and falls back to
        // Text with width 0.
        EXPECT_EQ(p.source(), QString::fromUtf8(c.picture));
    }
    // Width 0 means no limit rather than no room: the text is shown whole, losing just its
    // trailing spaces.
    EXPECT_EQ(Picture().format(QStringLiteral("as it stands  ")), "as it stands");
    EXPECT_EQ(Picture::parse("@x12").format(std::int64_t{42}), "42");
}

TEST(Picture, ShowsText)
{
    // Too much text is cut to the width, unlike a number, which turns into '#'. A date under a
    // text picture comes out day first.
    expectFormats({
        {"@s5", QStringLiteral("Karate dojo"), "Karat"},
        {"@s30", QStringLiteral("Juan    "), "Juan"},
        {"@S20", std::int64_t{12}, "12"},
        {"@s20", dec("16.50"), "16.50"},
        {"@s20", QDate(2024, 3, 5), "05/03/2024"},
        {"@s20", Value{}, ""},
    });
}

TEST(Picture, ShowsNumbers)
{
    // Rounding has to come before the blank, sign and width checks. Thus 0.004 becomes 0.00 and B
    // blanks it, -0.004 loses its minus sign, and 999.995 becomes 1000.00, seven characters for
    // six places, so it shows "######". With a trailing minus or parentheses a positive number
    // ends in a space, which keeps the digits of a column in line. INT64_MIN is listed because its
    // magnitude does not fit in an int64, so simply negating it would overflow.
    expectFormats({
        {"@n-10", std::int64_t{1234}, "1234"},
        {"@n-10", std::int64_t{-1234}, "-1234"},
        {"@n-10", std::int64_t{0}, "0"},
        {"@n-10B", std::int64_t{0}, ""},
        {"@n-10B", std::int64_t{7}, "7"},
        {"@n6", std::int64_t{123456}, "123456"}, // no grouping unless asked: IDs stay whole
        {"@n6", std::int64_t{-12}, "-12"},       // an unsigned picture never hides a minus sign
        {"@n_3", std::int64_t{100}, "100"},
        {"@n-10", Value{}, ""},
        // exact decimals, half away from zero
        {"@n-6.2", dec("16.905"), "16.91"},
        {"@n-6.2", dec("-16.905"), "-16.91"},
        {"@n-6.2", dec("-0.004"), "0.00"},
        {"@n-6.2", dec("0.5"), "0.50"},
        {"@n-6.2", std::int64_t{7}, "7.00"},
        {"@N-5.2B", dec("0.004"), ""},
        {"@N-5.2B", dec("9.5"), "9.50"},
        {"@n-10.0", dec("12.5"), "13"},
        {"@n-10", dec("-2.5"), "-3"},
        {"@n10.2", 2.675, "2.68"}, // a double is taken by its shortest text, not its binary value
        {"@n10.2", QStringLiteral(" 42 "), "42.00"},
        {"@n10.2", QStringLiteral("n/a"), "n/a"},
        // too wide: the whole picture in '#'
        {"@n3", std::int64_t{1000}, "###"},
        {"@n-6.2", dec("1000"), "######"},
        {"@n-6.2", dec("-999.99"), "######"},
        {"@n-6.2", dec("999.99"), "999.99"},
        {"@n-6.2", dec("999.995"), "######"},
        {"@n-10", std::int64_t{INT64_MIN}, "##########"},
        // negative forms, currency, fill and grouping
        {"@n10.2-", std::int64_t{-5}, "5.00-"},
        {"@n10.2-", std::int64_t{5}, "5.00 "},
        {"@n(10.2)", std::int64_t{-5}, "(5.00)"},
        {"@n(10.2)", std::int64_t{5}, "5.00 "},
        {"@n$15.2B", dec("1250.5"), "$1250.50"},
        {"@n$15.2B", std::int64_t{0}, ""},
        {"@N$-15.2B", std::int64_t{-3}, "$-3.00"},
        {"@n-$15.2", std::int64_t{-3}, "-$3.00"},
        {"@n$15,.2", dec("1234567.891"), "$1,234,567.89"},
        {"@n10,", std::int64_t{-1234567}, "-1,234,567"},
        {"@n10,", std::int64_t{123}, "123"},
        {"@n8.2~ EUR~", std::int64_t{3}, "3.00 EUR"},
        {"@n04", std::int64_t{7}, "0007"},
        {"@n-05", std::int64_t{-12}, "-0012"},
        {"@n*8.2", dec("12.5"), "***12.50"},
        {"@n$*9.2", dec("12.5"), "$***12.50"},
    });
}

TEST(Picture, ShowsDatesInEveryForm)
{
    // Day 5 and month 3 differ and both need a leading zero, so a swapped order or a missing zero
    // shows up in the expected text.
    const Value d = QDate(2024, 3, 5);
    // A character after the form number replaces the separator, with '_' standing for a space. A
    // whole number is taken as a day number, and 0 shows blank just as an invalid date does.
    expectFormats({
        {"@d1", d, "03/05/24"},        {"@d2", d, "03/05/2024"},
        {"@d3", d, "Mar 05, 2024"},    {"@d4", d, "March 05, 2024"},
        {"@d5", d, "05/03/24"},        {"@d6", d, "05/03/2024"},
        {"@d7", d, "05 Mar 24"},       {"@d8", d, "05 Mar 2024"},
        {"@d9", d, "24/03/05"},        {"@d10", d, "2024/03/05"},
        {"@d11", d, "240305"},         {"@d12", d, "20240305"},
        {"@d13", d, "03/24"},          {"@d14", d, "03/2024"},
        {"@d15", d, "24/03"},          {"@d16", d, "2024/03"},
        {"@D17", d, "05/03/2024"},     {"@d18", d, "5 March 2024"},
        {"@d6-", d, "05-03-2024"},     {"@d17.", d, "05.03.2024"},
        {"@d10_", d, "2024 03 05"},    {"d17", d, "05/03/2024"},
        {"@d17", QDate(), ""},         {"@d17", Value{}, ""},
        {"@d17", std::int64_t{0}, ""}, {"@d17", qv::fw::toDayNumber(QDate(2024, 3, 5)), "05/03/2024"},
    });
}

TEST(Picture, ShowsTimesAndStandardTimeValues)
{
    const Value t = QTime(19, 5, 9);
    // Midnight is a real time and shows as 12:00 AM, while an invalid QTime shows blank. For whole
    // numbers, 6001 is 6000 hundredths after midnight, exactly one minute. 6000 is 59.99 seconds
    // and must be cut to 00:00:59, not rounded up. The 25-hour row cannot pass through a QTime,
    // which ends before 24:00.
    expectFormats({
        {"@t1", t, "19:05"},
        {"@t2", t, "1905"},
        {"@t3", t, "07:05 PM"},
        {"@T4", t, "19:05:09"},
        {"@t5", t, "190509"},
        {"@t6", t, "07:05:09 PM"},
        {"@T7", t, "19:05"},
        {"@t8", t, "19:05:09"},
        {"@t4.", t, "19.05.09"},
        {"@t3", QTime(0, 0), "12:00 AM"},
        {"@t3", QTime(12, 30), "12:30 PM"},
        {"@t4", QTime(), ""},
        // a whole number is a standard time: hundredths since midnight plus one
        {"@t4", std::int64_t{0}, ""},
        {"@t4", std::int64_t{1}, "00:00:00"},
        {"@t4", std::int64_t{6001}, "00:01:00"},
        {"@t4", std::int64_t{6000}, "00:00:59"},
        {"@t4", std::int64_t{25 * 360000 + 1}, "25:00:00"}, // a stopwatch past a day keeps counting hours
    });
}

TEST(Picture, ShowsPatternsAndKeyIns)
{
    // In a pattern '<' shows a leading zero as a space and '#' shows it as 0, so 7 under <<# gives
    // two spaces and 7, and seven digits in a ten-digit phone pattern are filled with zeros on the
    // left. Text values give up their digits first, whatever punctuation they carry, and a key-in
    // does not double a dash that is already there. In the scientific rows 9.995 rounds to 10.00,
    // so the mantissa must go back to 1.00 and the exponent up by one.
    expectFormats({
        {"@pPage <<#p", std::int64_t{7}, "Page   7"},
        {"@pPage <<#p", std::int64_t{123}, "Page 123"},
        {"@pPage <<#p", std::int64_t{0}, "Page   0"},
        {"@pPage <<#p", std::int64_t{1234}, "########"},
        {"@P(###) ###-####P", std::int64_t{7875551234}, "(787) 555-1234"},
        {"@P(###) ###-####P", QStringLiteral("787-555-1234"), "(787) 555-1234"},
        {"@P(###) ###-####P", QStringLiteral("5551234"), "(000) 555-1234"},
        {"@P(###) ###-####P", QStringLiteral("   "), ""},
        {"@P(###) ###-####PB", std::int64_t{0}, ""},
        {"@k##-@@k", QStringLiteral("12AB"), "12-AB"},
        {"@k##-@@k", QStringLiteral("12-AB"), "12-AB"},
        {"@e10.2", dec("12345"), "1.23e+4"},
        {"@e10.2", dec("-0.000995"), "-9.95e-4"},
        {"@e10.2", dec("9.995"), "1.00e+1"},
        {"@e10.2", std::int64_t{0}, "0.00e+0"},
        {"@e10.2B", std::int64_t{0}, ""},
        {"@e6.2", std::int64_t{12345678901}, "######"},
    });
}

TEST(Picture, ReadsTypedNumbers)
{
    // The picture decides the type of the result: with no decimal part 12.5 is rounded to int 13,
    // while ".0" keeps a decimal 13. An empty entry is zero, not a refusal. A comma must group
    // three digits, so "1,23" is refused under @n-10, yet "8,5" is 8.50 where the picture has
    // places. The width is tested on the number as it would be shown: 100 becomes 100.00, six
    // characters for five places.
    expectEntries({
        {"@n-10", "1234", "int 1234"},
        {"@n-10", " -12 ", "int -12"},
        {"@n-10", "12-", "int -12"},
        {"@n-10", "(12)", "int -12"},
        {"@n-10", "+12", "int 12"},
        {"@n-10", "", "int 0"},
        {"@n-10B", "  ", "int 0"},
        {"@n-10", "1,234", "int 1234"},
        {"@n-10", "12.5", "int 13"},
        {"@n-10.0", "12.5", "dec 13"},
        {"@N-5.2B", "8.555", "dec 8.56"},
        {"@N-5.2B", "8,5", "dec 8.50"}, // a decimal comma where the picture has places
        {"@N-5.2B", "99.99", "dec 99.99"},
        {"@N-5.2B", "", "dec 0.00"},
        {"@n$15.2B", "$1,250.50", "dec 1250.50"},
        {"@N$-15.2B", "-$3", "dec -3.00"},
        {"@n$*9.2", "$***12.50", "dec 12.50"},
        {"@n3", "999", "int 999"},
        // refused
        {"@n6", "-12", "refused"}, // no sign in the picture
        {"@n$15.2B", "-$3", "refused"},
        {"@n3", "1000", "refused"},
        {"@N-5.2B", "100", "refused"}, // 100.00 needs six places
        {"@n-10", "1,23", "refused"},
        {"@n-10", "1,2345", "refused"},
        {"@n-10", "12a", "refused"},
        {"@n-10", "--5", "refused"},
        {"@n-10", "(-5)", "refused"},
        {"@n-10", "-", "refused"},
        {"@n-10", "1.2.3", "refused"},
        {"@n-10", "99999999999999999999", "refused"},
        {"@e10.2", "1.5e3", "dec 1500"},
        {"@e10.2", "x", "refused"},
    });
}

TEST(Picture, ReadsTypedDatesAndTimes)
{
    // Separators and month names are read loosely, in English or Spanish, but the order of the
    // parts follows the picture: "03/15/90" is good for @d1, and "15/13/2024" fails under @d17.
    // Digits without separators are split by count, so "93005" is 9:30:05. A form without a day
    // gives the first of the month. Empty input returns an invalid date or time, which differs
    // from a refusal.
    expectEntries({
        {"@D17", "15/03/2024", "date 2024-03-15"},
        {"@d17", "5/3/2024", "date 2024-03-05"},
        {"@d17", "15-03-24", "date 2024-03-15"},
        {"@d17", "15.03.2024", "date 2024-03-15"},
        {"@d17", "15032024", "date 2024-03-15"},
        {"@d17", "150324", "date 2024-03-15"},
        {"@d17", "15 marzo 2024", "date 2024-03-15"},
        {"@d17", "15 Mar 2024", "date 2024-03-15"},
        {"@d17", "29/02/2024", "date 2024-02-29"},
        {"@d17", "", "no date"},
        {"@d1", "03/15/90", "date 1990-03-15"},
        {"@d4", "March 15, 2024", "date 2024-03-15"},
        {"@d3", "Dic 25, 2023", "date 2023-12-25"},
        {"@d10", "2024/3/15", "date 2024-03-15"},
        {"@d12", "20240315", "date 2024-03-15"},
        {"@d14", "03/2024", "date 2024-03-01"},
        {"@d17", "29/02/2023", "refused"},
        {"@d17", "15/13/2024", "refused"},
        {"@d17", "15/03/202", "refused"},
        {"@d17", "15/03", "refused"},
        {"@d17", "hello", "refused"},
        {"@d17", "15/03/2024 10:00", "refused"},
        {"@T4", "19:05:09", "time 19:05:09"},
        {"@t4", "19:05", "time 19:05:00"},
        {"@t4", "1905", "time 19:05:00"},
        {"@t4", "93005", "time 09:30:05"},
        {"@t4", "7.05.09", "time 07:05:09"},
        {"@t3", "7:05 pm", "time 19:05:00"},
        {"@t3", "12:00 AM", "time 00:00:00"},
        {"@t3", "12:30 p.m.", "time 12:30:00"},
        {"@t4", "", "no time"},
        {"@t3", "13:00 pm", "refused"},
        {"@t4", "24:00", "refused"},
        {"@t4", "19:60", "refused"},
        {"@t4", "abc", "refused"},
        {"@t4", "1:2:3:4", "refused"},
    });
}

TEST(Picture, ReadsTypedTextPatternsAndKeyIns)
{
    // Text that is too long is refused here, although format() would cut it. A pattern returns its
    // digits as a whole number, so leading zeros do not survive, while a key-in returns text with
    // the dash put in and the letter case as typed.
    expectEntries({
        {"@s5", "abcde", "text \"abcde\""},
        {"@s5", "abc   ", "text \"abc\""},
        {"@s5", "abcdef", "refused"},
        {"@S255", "", "text \"\""},
        {"@P(###) ###-####P", "(787) 555-1234", "int 7875551234"},
        {"@P(###) ###-####P", "787 555 1234", "int 7875551234"},
        {"@P(###) ###-####P", "", "int 0"},
        {"@P(###) ###-####P", "78755512349", "refused"},
        {"@P(###) ###-####P", "787 CALL NOW", "refused"},
        {"@k##-@@k", "12-AB", "text \"12-AB\""},
        {"@k##-@@k", "12ab", "text \"12-ab\""},
        {"@k##-@@k", "1A-AB", "refused"},
        {"@k##-@@k", "12-AB9", "refused"},
    });
}

// What a picture shows, typed back, gives the value again.
TEST(Picture, WhatItShowsReadsBack)
{
    struct Case {
        const char* picture;
        std::vector<Value> values;
    };
    std::vector<Value> dates, firstOfMonth, times;
    // A year end, a first of January from the 1900s and a leap day: the 1999 date makes two-digit
    // year forms find the right century.
    for (const QDate d : {QDate(2024, 12, 31), QDate(1999, 1, 1), QDate(2024, 2, 29)})
        dates.emplace_back(d);
    // Forms @d13 to @d16 show no day, so only the first of a month can come back unchanged.
    firstOfMonth.emplace_back(QDate(2024, 12, 1));
    // The seconds are zero because some time forms do not show them and would lose them. Midnight
    // and noon are the cases where 12-hour forms are easiest to get wrong.
    for (const QTime t : {QTime(7, 5), QTime(19, 59), QTime(0, 0), QTime(12, 0)})
        times.emplace_back(t);
    // Decimals are written with as many places as their picture has, since describe() compares
    // text and "0.5" would not match "0.50".
    std::vector<Case> cases = {
        {"@n-10", {std::int64_t{0}, std::int64_t{-987654321}, std::int64_t{123}}},
        {"@n-10B", {std::int64_t{0}, std::int64_t{42}}},
        {"@n-6.2", {dec("-99.99"), dec("0.50"), dec("999.99")}},
        {"@N-5.2B", {dec("0.00"), dec("9.75")}},
        {"@n$-15,.2B", {dec("1234567.89"), dec("-0.01"), dec("0.00")}},
        {"@n10.2-", {dec("-5.00"), dec("5.00")}},
        {"@n(10.2)", {dec("-5.00"), dec("5.00")}},
        {"@n04", {std::int64_t{7}}},
        {"@n*8.2", {dec("12.50")}},
        {"@n-10,", {std::int64_t{-1234567}}},
        {"@P(###) ###-####P", {std::int64_t{7875551234}, std::int64_t{5551234}}},
        {"@pPage <<#p", {std::int64_t{7}}},
    };
    for (const char* p : {"@d1", "@d2", "@d3", "@d4", "@d5", "@d6", "@d7", "@d8", "@d9", "@d10", "@d11", "@d12", "@d17",
                          "@d18", "@d6-", "@d17."})
        cases.push_back({p, dates});
    for (const char* p : {"@d13", "@d14", "@d15", "@d16"})
        cases.push_back({p, firstOfMonth});
    for (const char* p : {"@t1", "@t2", "@t3", "@t4", "@t5", "@t6", "@t7", "@t8", "@t4."})
        cases.push_back({p, times});

    for (const auto& c : cases) {
        const Picture p = Picture::parse(QString::fromUtf8(c.picture));
        for (const Value& v : c.values) {
            const QString shown = p.format(v);
            // The width is an upper limit, not an exact length, because short values are not
            // padded: 42 under @n-10B is two characters.
            EXPECT_LE(shown.size(), p.width()) << c.picture << " shows \"" << shown.toStdString() << "\"";
            EXPECT_EQ(describe(p.parseInput(shown)), describe(v))
                << c.picture << " shows \"" << shown.toStdString() << "\"";
        }
    }
}

TEST(Picture, StandardTimeAndDayNumbers)
{
    // Counting starts at 1 so that 0 stays free to mean no time. The last hundredth of a day is
    // 8639999 after midnight, hence 8640000.
    EXPECT_EQ(qv::fw::toStandardTime(QTime(0, 0)), 1);
    EXPECT_EQ(qv::fw::toStandardTime(QTime(23, 59, 59, 990)), 8640000);
    EXPECT_EQ(qv::fw::toStandardTime(QTime()), 0);
    EXPECT_EQ(qv::fw::fromStandardTime(8640000), QTime(23, 59, 59, 990));
    EXPECT_FALSE(qv::fw::fromStandardTime(0).isValid());

    EXPECT_EQ(qv::fw::toDayNumber(QDate(1801, 1, 1)), 1);
    EXPECT_EQ(qv::fw::toDayNumber(QDate()), 0);
    EXPECT_EQ(qv::fw::fromDayNumber(qv::fw::toDayNumber(QDate(2024, 2, 29))), QDate(2024, 2, 29));
    // The difference is 2 because 29 February 2024 lies between the two dates.
    EXPECT_EQ(qv::fw::toDayNumber(QDate(2024, 3, 1)) - qv::fw::toDayNumber(QDate(2024, 2, 28)), 2);
    EXPECT_FALSE(qv::fw::fromDayNumber(0).isValid());
}

TEST(Picture, SaysWhatAnEntryTakes)
{
    // The rows below keep pointers to these locals, so they must outlive the table.
    const qv::db::FieldType dec72 = qv::db::Decimal(7, 2), dec52 = qv::db::Decimal(5, 2), lng = qv::db::Long(),
                            byte = qv::db::Byte(), date = qv::db::Date(), text = qv::db::String(12);
    struct Case {
        const char* picture;
        // Null when no field stands behind the entry; the wording then rests on the picture alone.
        const qv::db::FieldType* field;
        const char* takes;
    };
    // The range offered is the narrower of what the picture can show and what the field can hold.
    // @n5.2 has room for 99.99 because the point takes a place, although Decimal(5, 2) reaches
    // 999.99. Under @n-7.2 the sign costs one more digit on the negative side, giving -999.99 to
    // 9999.99. Without a sign in the picture the range starts at 0.
    const Case cases[] = {
        {"@d17", &date, "a date in the form dd/mm/yyyy"},
        {"@d2", &date, "a date in the form mm/dd/yyyy"},
        {"@d6-", &date, "a date in the form dd-mm-yyyy"},
        {"@d4", &date, "a date in the form month dd, yyyy"},
        {"@t7", nullptr, "a time in the form hh:mm"},
        {"@t3", nullptr, "a time in the form hh:mm am/pm"},
        {"@n5.2B", &dec52, "a number from 0 to 99.99"},         // the picture is narrower than the field
        {"@n$10.2", &dec72, "a number from 0 to 99999.99"},     // the field is narrower than the picture
        {"@n-7.2", &dec72, "a number from -999.99 to 9999.99"}, // the minus sign takes a place
        {"@n-14", &lng, "a number from -2147483648 to 2147483647"},
        {"@n3", &byte, "a number from 0 to 255"},
        {"@n6", nullptr, "a number from 0 to 999999"},
        {"@p(###) ###-####p", nullptr, "digits in the form (###) ###-####"},
        {"@k##-@@k", nullptr, "text in the form ##-@@ (# a digit, @ a letter)"},
        {"@s20", &text, "at most 20 characters long"},
        {"", &text, "at most 12 characters long"},
        {"", &lng, "a number from -2147483648 to 2147483647"},
        {"", &dec52, "a number from -999.99 to 999.99"},
        {"", &date, "a date in the form yyyy-mm-dd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        // An empty string stands for a default-constructed Picture, so these rows check the
        // wording drawn from the field type alone.
        const Picture p = *c.picture ? Picture::parse(QString::fromLatin1(c.picture)) : Picture();
        EXPECT_EQ(p.describeInput(c.field).toStdString(), c.takes);
    }
}
