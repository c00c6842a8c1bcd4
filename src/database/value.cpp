/*
 * Converts loosely typed values into the exact form a field type holds, and supplies the blank,
 * the text form and the ordering of such values. Input passes through coerce: parseText wraps text
 * and hands it on, and coerce uses valueText for string fields, asDecimal for numbers and the
 * parse helpers for dates and times. A value the field cannot hold raises ValueError starting with
 * the field's name, while a missing value or empty text becomes the type's blank. The functions
 * share no state, so they need no order of calls.
 */
#include "database/value.h"

#include <QTextBoundaryFinder>
#include <cmath>
#include <limits>

namespace qv::db {

namespace {

// Strips trailing spaces only; leading spaces, tabs and line breaks stay. coerce, isBlank and
// compareValues all use it, so padding never decides whether two texts are equal or blank.
QString rightTrimmed(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return n == s.size() ? s : s.left(n);
}

// Types other than Short and Byte get the 32-bit range, so callers must first make sure the type
// is an integer one. Byte is unsigned, 0 to 255.
std::int64_t intMin(Type t)
{
    switch (t) {
    case Type::Short:
        return std::numeric_limits<std::int16_t>::min();
    case Type::Byte:
        return 0;
    default:
        return std::numeric_limits<std::int32_t>::min();
    }
}

std::int64_t intMax(Type t)
{
    switch (t) {
    case Type::Short:
        return std::numeric_limits<std::int16_t>::max();
    case Type::Byte:
        return 255;
    default:
        return std::numeric_limits<std::int32_t>::max();
    }
}

// An empty result means "not a number": text that does not parse, a date, a time or bytes. Blank
// text and a missing value give the default DecimalValue instead, so they raise no error.
std::optional<DecimalValue> asDecimal(const Value& v)
{
    if (auto i = std::get_if<std::int64_t>(&v))
        return DecimalValue::fromInt(*i);
    if (auto d = std::get_if<DecimalValue>(&v))
        return *d;
    if (auto s = std::get_if<QString>(&v)) {
        if (s->trimmed().isEmpty())
            return DecimalValue();
        return DecimalValue::parse(s->toStdString());
    }
    if (std::holds_alternative<std::monostate>(v))
        return DecimalValue();
    // Fifteen significant digits drop binary noise: 0.1 + 0.2, held as 0.30000000000000004,
    // becomes 0.3.
    if (auto r = std::get_if<double>(&v))
        return DecimalValue::parse(QString::number(*r, 'g', 15).toStdString());
    return std::nullopt;
}

// Cuts `s` to at most `length` UTF-16 units without splitting a character: a surrogate pair (an emoji) or a
// letter with its combining accents stays whole or goes whole.
QString cutToLength(const QString& s, qsizetype length)
{
    if (s.size() <= length)
        return s;
    // With length 5, "abcd" plus an emoji has 6 units; position 5 falls inside the surrogate pair,
    // so the cut moves back to 4 and leaves "abcd".
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, s);
    graphemes.setPosition(length);
    if (!graphemes.isAtBoundary())
        graphemes.toPreviousBoundary();
    // The finder reports -1 when it has no position, and left(-1) would return the whole string,
    // so a negative position becomes 0.
    const qsizetype cut = graphemes.position() < 0 ? 0 : graphemes.position();
    return s.left(cut);
}

// The years a DATE field holds: four digits, as the files store them.
bool dateInRange(const QDate& d)
{
    // An invalid date is the blank date and passes.
    return !d.isValid() || (d.year() >= 1 && d.year() <= 9999);
}

QDate checkedDate(const QDate& d, const std::string& fieldName)
{
    if (!dateInRange(d)) {
        // Qt writes no ISO date outside the years 0 to 9999, so the refused date is written here
        const QString shown = QStringLiteral("%1-%2-%3")
                                  .arg(d.year())
                                  .arg(d.month(), 2, 10, QLatin1Char('0'))
                                  .arg(d.day(), 2, 10, QLatin1Char('0'));
        throw ValueError(fieldName + ": the date " + shown.toStdString() +
                         " is outside the years 1 to 9999 that the field holds");
    }
    return d;
}

// The first format that matches wins: slashes mean month first, dots mean day first, so 3/4/2024
// is 4 March and 3.4.2024 is 3 April. No match gives an invalid date, the same as a blank one,
// which is why coerce tests for empty text before calling.
QDate parseDate(const QString& s)
{
    const QString t = s.trimmed();
    for (const char* fmt : {"yyyy-MM-dd", "M/d/yyyy", "d.M.yyyy", "yyyyMMdd"}) {
        const QDate d = QDate::fromString(t, QLatin1String(fmt));
        if (d.isValid())
            return d;
    }
    return {};
}

// Times are on the 24-hour clock. The first format is the one valueText writes, so a time survives
// the trip through text with its milliseconds.
QTime parseTime(const QString& s)
{
    const QString t = s.trimmed();
    for (const char* fmt : {"HH:mm:ss.zzz", "HH:mm:ss", "HH:mm", "H:mm:ss", "H:mm"}) {
        const QTime tm = QTime::fromString(t, QLatin1String(fmt));
        if (tm.isValid())
            return tm;
    }
    return {};
}

} // namespace

// Dates and times are blank when invalid, numbers when zero. A decimal zero carries the field's
// number of places.
Value blankValue(const FieldType& type)
{
    switch (type.type) {
    case Type::String:
    case Type::Memo:
        return QString();
    case Type::Long:
    case Type::Short:
    case Type::Byte:
        return std::int64_t{0};
    case Type::Decimal:
        return DecimalValue(0, type.places);
    case Type::Real:
        return 0.0;
    case Type::Date:
        return QDate();
    case Type::Time:
        return QTime();
    case Type::Blob:
        return QByteArray();
    }
    return std::monostate{};
}

Value coerce(const FieldType& type, const Value& v, const std::string& fieldName)
{
    switch (type.type) {
    case Type::String:
    case Type::Memo: {
        QString s;
        if (auto p = std::get_if<QString>(&v))
            s = *p;
        else if (!std::holds_alternative<std::monostate>(v))
            s = valueText(v);
        // Text that is too long is shortened without an error, unlike a number out of range. A
        // length of 0 means no limit.
        if (type.length > 0 && s.size() > type.length)
            s = cutToLength(s, type.length);
        // Trimming comes after the cut because the cut can expose a space: "abc def" cut to 4 is
        // "abc ", stored as "abc".
        return rightTrimmed(s);
    }
    case Type::Long:
    case Type::Short:
    case Type::Byte: {
        std::int64_t i = 0;
        if (auto p = std::get_if<std::int64_t>(&v)) {
            i = *p;
        } else {
            auto d = asDecimal(v);
            if (!d)
                throw ValueError(fieldName + ": not a number");
            // With no decimal places left, the units are the whole number itself: "12.3" gives 12.
            i = d->rounded(0).units();
        }
        if (i < intMin(type.type) || i > intMax(type.type))
            throw ValueError(fieldName + ": " + std::to_string(i) + " is outside the field's range");
        return i;
    }
    case Type::Decimal: {
        auto d = asDecimal(v);
        if (!d)
            throw ValueError(fieldName + ": not a number");
        // The size is checked before rounding to the field's places, so an oversized number throws
        // and is never stored altered.
        if (!d->fits(type.digits, type.places))
            throw ValueError(fieldName + ": " + d->toString() + " is too large for DECIMAL(" +
                             std::to_string(type.digits) + "," + std::to_string(type.places) + ")");
        return d->rounded(type.places);
    }
    case Type::Real: {
        if (auto p = std::get_if<double>(&v)) {
            // NaN is neither less nor greater than any number, so compareValues would report it
            // equal to all of them.
            if (std::isnan(*p))
                throw ValueError(fieldName + ": not a number");
            return *p;
        }
        if (auto p = std::get_if<std::int64_t>(&v))
            return static_cast<double>(*p);
        auto d = asDecimal(v);
        if (!d)
            throw ValueError(fieldName + ": not a number");
        return QString::fromStdString(d->toString()).toDouble();
    }
    case Type::Date: {
        if (auto p = std::get_if<QDate>(&v))
            return checkedDate(*p, fieldName);
        if (auto p = std::get_if<QString>(&v)) {
            if (p->trimmed().isEmpty())
                return QDate();
            const QDate d = parseDate(*p);
            if (!d.isValid())
                throw ValueError(fieldName + ": not a date");
            return checkedDate(d, fieldName);
        }
        if (std::holds_alternative<std::monostate>(v))
            return QDate();
        // The integer 0 clears the date. Other integers are refused, so 20240101 works as text but
        // not as a number.
        if (auto p = std::get_if<std::int64_t>(&v); p && *p == 0)
            return QDate();
        throw ValueError(fieldName + ": not a date");
    }
    case Type::Time: {
        if (auto p = std::get_if<QTime>(&v))
            return *p;
        if (auto p = std::get_if<QString>(&v)) {
            if (p->trimmed().isEmpty())
                return QTime();
            const QTime t = parseTime(*p);
            if (!t.isValid())
                throw ValueError(fieldName + ": not a time");
            return t;
        }
        if (std::holds_alternative<std::monostate>(v))
            return QTime();
        // Here 0 means no time, not midnight; midnight is a valid QTime and has to come as one or
        // as text such as "00:00".
        if (auto p = std::get_if<std::int64_t>(&v); p && *p == 0)
            return QTime();
        throw ValueError(fieldName + ": not a time");
    }
    case Type::Blob: {
        if (auto p = std::get_if<QByteArray>(&v))
            return *p;
        if (auto p = std::get_if<QString>(&v))
            return p->toUtf8();
        return QByteArray();
    }
    }
    return v;
}

// Blank dates and times give empty text, which coerce turns back into a blank.
QString valueText(const Value& v)
{
    struct Visitor {
        QString operator()(std::monostate) const { return {}; }
        QString operator()(std::int64_t i) const { return QString::number(i); }
        QString operator()(const DecimalValue& d) const { return QString::fromStdString(d.toString()); }
        QString operator()(const QString& s) const { return s; }
        QString operator()(const QDate& d) const { return d.isValid() ? d.toString(Qt::ISODate) : QString(); }
        QString operator()(const QTime& t) const
        {
            return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss.zzz")) : QString();
        }
        QString operator()(const QByteArray& b) const { return QString::fromUtf8(b); }
        QString operator()(double d) const { return QString::number(d, 'g', 15); }
    };
    return std::visit(Visitor{}, v);
}

Value parseText(const FieldType& type, const QString& text, const std::string& fieldName)
{
    return coerce(type, Value(text), fieldName);
}

// Types without an integer range accept everything here; the early return also keeps them away
// from the 32-bit default of intMin and intMax.
bool integerFits(Type type, std::int64_t i)
{
    if (type != Type::Long && type != Type::Short && type != Type::Byte)
        return true;
    return i >= intMin(type) && i <= intMax(type);
}

// Zero counts as blank, so a number field cannot tell 0 from nothing entered. Midnight is not
// blank, being a valid time.
bool isBlank(const Value& v)
{
    struct Visitor {
        bool operator()(std::monostate) const { return true; }
        bool operator()(std::int64_t i) const { return i == 0; }
        bool operator()(const DecimalValue& d) const { return d.isZero(); }
        bool operator()(const QString& s) const { return rightTrimmed(s).isEmpty(); }
        bool operator()(const QDate& d) const { return !d.isValid(); }
        bool operator()(const QTime& t) const { return !t.isValid(); }
        bool operator()(const QByteArray& b) const { return b.isEmpty(); }
        bool operator()(double d) const { return d == 0.0; }
    };
    return std::visit(Visitor{}, v);
}

// Returns -1, 0 or 1. The kind of a picks the rule and b is converted to suit: text "10" against
// the integer 9 compares as text and gives -1. noCase affects text only.
int compareValues(const Value& a, const Value& b, bool noCase)
{
    if (auto sa = std::get_if<QString>(&a)) {
        const QString x = rightTrimmed(*sa);
        const QString y = rightTrimmed(valueText(b));
        const int c = QString::compare(x, y, noCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (auto da = std::get_if<QDate>(&a)) {
        // A b that is not a date counts as a blank one, and blanks sort before every real date;
        // times below follow the same rule.
        const QDate db = std::holds_alternative<QDate>(b) ? std::get<QDate>(b) : QDate();
        if (*da == db)
            return 0;
        if (!da->isValid())
            return -1;
        if (!db.isValid())
            return 1;
        return *da < db ? -1 : 1;
    }
    if (auto ta = std::get_if<QTime>(&a)) {
        const QTime tb = std::holds_alternative<QTime>(b) ? std::get<QTime>(b) : QTime();
        if (*ta == tb)
            return 0;
        if (!ta->isValid())
            return -1;
        if (!tb.isValid())
            return 1;
        return *ta < tb ? -1 : 1;
    }
    if (auto ba = std::get_if<QByteArray>(&a)) {
        const QByteArray bb = std::holds_alternative<QByteArray>(b) ? std::get<QByteArray>(b) : QByteArray();
        return *ba < bb ? -1 : (*ba == bb ? 0 : 1);
    }
    // One double is enough to compare both sides as doubles; the other side goes through its text
    // form.
    if (std::holds_alternative<double>(a) || std::holds_alternative<double>(b)) {
        auto num = [](const Value& v) {
            if (auto d = std::get_if<double>(&v))
                return *d;
            return valueText(v).toDouble();
        };
        const double x = num(a), y = num(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Integers and decimals compare exactly, without passing through double. Text in b that is not
    // a number counts as the default DecimalValue.
    auto dec = [](const Value& v) -> DecimalValue {
        if (auto i = std::get_if<std::int64_t>(&v))
            return DecimalValue::fromInt(*i);
        if (auto d = std::get_if<DecimalValue>(&v))
            return *d;
        if (auto s = std::get_if<QString>(&v))
            return DecimalValue::parse(s->toStdString()).value_or(DecimalValue());
        return DecimalValue();
    };
    const auto c = dec(a) <=> dec(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace qv::db
