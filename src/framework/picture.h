// Display and entry formats ("pictures") of entries, list columns and report fields.
//
// A picture is a short token, written with or without a leading '@', letters in any case:
//
//   s30            text of 30 characters (longer text is cut on display and refused on entry)
//   n-10  n6  n3   number in 10 / 6 / 3 positions; the size counts every character shown
//   n[$|~cur~][-|(][0|_|*]size[,][.places][-|)][$|~cur~][B]
//                  $ or ~text~  currency before or after the number
//                  - (          minus sign before the number, or parentheses around it
//                  trailing -   minus sign after the number (positive numbers get a trailing blank)
//                  0            leading zeros up to the size;  *  leading asterisks;  _  blank fill (default)
//                  ,            group thousands with commas (no grouping unless asked: IDs stay "12345")
//                  .places      decimal places (".0" = none, but the entry then gives a decimal value)
//                  B            zero shows as nothing
//                  A number without a sign in its picture still shows its minus sign; such an entry
//                  refuses negative input. A number too wide for the size shows as '#' repeated size times.
//   d1 … d18       dates (table in picture.cpp); d17 = dd/mm/yyyy, d18 = "15 March 2024".
//                  A trailing '.', '-' or '_' (blank) replaces the '/' separator; a trailing B is accepted.
//   t1 … t8        times (table in picture.cpp); t7 = hh:mm, t8 = hh:mm:ss, both 24-hour.
//                  A trailing '.', '-' or '_' replaces the ':' separator.
//   p…p            pattern: '#' a digit, '<' a digit shown as a blank while it is a leading zero,
//                  any other character as it stands ("pPage <<#p", "P(###) ###-####P"); trailing B: zero blank
//   k…k            key-in template: '#' a digit, '@' a letter, '?' any character, others literal
//   e12.3          scientific: mantissa with 3 places and a power of ten, in 12 positions
//
// Anything else behaves as text of unlimited width. All arithmetic is exact (DecimalValue), rounding half
// away from zero. A Picture is immutable after parse() and safe to share between threads.
#pragma once

#include <QString>
#include <Qt>
#include <cstdint>
#include <optional>

#include "database/value.h"

namespace qv::fw {

class Picture {
public:
    enum class Kind { Text, Number, Date, Time, Pattern, KeyIn, Scientific };

    Picture() = default; // no picture: text as it stands
    static Picture parse(const QString& picture);

    Kind kind() const { return kind_; }
    int width() const { return width_; } // characters the picture shows; 0 = unlimited text
    Qt::Alignment alignment() const;     // numbers, dates and times right, the rest left
    int places() const { return places_ < 0 ? 0 : places_; }
    bool blankWhenZero() const { return blankZero_; }
    const QString& source() const { return source_; }

    QString format(const qv::db::Value& v) const;
    // Text typed by the user -> value: int64_t (numbers without places, patterns), DecimalValue (numbers with
    // places, scientific), QDate, QTime or QString. Empty text gives 0, no date, no time or "".
    // std::nullopt when the text does not fit the picture.
    std::optional<qv::db::Value> parseInput(const QString& text) const;
    // What an entry of this picture takes, for the message that refuses a typed value ("a date in the form
    // dd/mm/yyyy", "a number from 0 to 999.99"). `field` is the type of the field the entry fills, when it has one:
    // a number is bounded by the field as well, and an entry without a picture is described by its field.
    QString describeInput(const qv::db::FieldType* field = nullptr) const;

private:
    enum class Sign { None, Leading, Trailing, Parens };

    QString formatNumber(const qv::db::DecimalValue& d) const;
    // The number (already rounded to the places) laid out in the picture; nullopt when it is too wide.
    std::optional<QString> layOutNumber(const qv::db::DecimalValue& d) const;
    std::optional<qv::db::Value> parseNumber(const QString& text) const;
    QString formatDate(const QDate& d) const;
    std::optional<qv::db::Value> parseDate(const QString& text) const;
    QString formatTime(std::int64_t hundredths) const;
    std::optional<qv::db::Value> parseTime(const QString& text) const;
    QString formatPattern(const qv::db::Value& v) const;
    std::optional<qv::db::Value> parsePattern(const QString& text) const;
    std::optional<qv::db::Value> parseKeyIn(const QString& text) const;
    QString formatScientific(const qv::db::DecimalValue& d) const;
    QString overflow() const { return QString(width_, QLatin1Char('#')); }

    Kind kind_ = Kind::Text;
    QString source_;
    int width_ = 0;
    int style_ = 0; // date or time picture number
    QChar separator_;
    int places_ = -1; // -1: no places given
    bool blankZero_ = false;
    bool grouping_ = false;
    QChar fill_; // '0', '*' or none
    Sign sign_ = Sign::None;
    QString currency_;
    bool currencyFirst_ = false; // currency before the sign
    bool currencyTrailing_ = false;
    QString mask_; // pattern or key-in template
};

// Standard time: hundredths of a second since midnight plus one (midnight is 1, 0 is no time).
std::int64_t toStandardTime(const QTime& t);
QTime fromStandardTime(std::int64_t v);
// Day number of a date: 1 January 1801 is day 1, 0 is no date.
std::int64_t toDayNumber(const QDate& d);
QDate fromDayNumber(std::int64_t n);

} // namespace qv::fw
