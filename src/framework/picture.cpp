/*
 * Turns a picture, a short text that says how a value looks, into rules, and uses them to show
 * values, to read what is typed and to describe what an entry takes. Picture::parse sets the kind,
 * and format, parseInput and describeInput branch on it. Date display and date entry share one
 * table of layouts, and layOutNumber decides what fits for display, entry and the described range
 * alike. A picture that cannot be read gives a fallback, not an error. Dates and times also travel
 * as whole numbers, where 0 stands for none.
 */
#include "framework/picture.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <limits>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv::fw {

using qv::db::DecimalValue;
using qv::db::Value;

namespace {

// Date layouts by picture number. Tokens: YYYY, YY, MM, DD, D (day without a leading zero), Mon (three-letter
// month), Month (full month name); '/' is the separator that a picture suffix may replace.
// d17, the "short date", is fixed as dd/mm/yyyy: the form used across Spanish-speaking countries and in
// most English-speaking ones, and the same on every station whatever the machine's locale says.
constexpr std::array<const char*, 19> kDateLayouts = {
    nullptr,     "MM/DD/YY",    "MM/DD/YYYY", "Mon DD, YYYY", "Month DD, YYYY", "DD/MM/YY", "DD/MM/YYYY",
    "DD Mon YY", "DD Mon YYYY", "YY/MM/DD",   "YYYY/MM/DD",   "YYMMDD",         "YYYYMMDD", "MM/YY",
    "MM/YYYY",   "YY/MM",       "YYYY/MM",    "DD/MM/YYYY",   "D Month YYYY",
};

// Time layouts by picture number; ':' is the replaceable separator, XM is AM or PM.
// t7 (short time) is hh:mm and t8 (long time) hh:mm:ss, both on the 24-hour clock.
constexpr std::array<const char*, 9> kTimeLayouts = {
    nullptr, "HH:MM", "HHMM", "HH:MM XM", "HH:MM:SS", "HHMMSS", "HH:MM:SS XM", "HH:MM", "HH:MM:SS",
};

// Display uses these English names whatever the machine's language; the short form is their first
// three letters.
constexpr std::array<const char*, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                     "May",       "June",     "July",     "August",
                                                     "September", "October",  "November", "December"};
// First three letters of the month names that an entry accepts, English and Spanish.
constexpr std::array<const char*, 12> kMonthsEn = {"jan", "feb", "mar", "apr", "may", "jun",
                                                   "jul", "aug", "sep", "oct", "nov", "dec"};
// Both tables are in calendar order, so index m means month m + 1. "set" covers "setiembre";
// "septiembre" is found through the English "sep".
constexpr std::array<const char*, 12> kMonthsEs = {"ene", "feb", "mar", "abr", "may", "jun",
                                                   "jul", "ago", "set", "oct", "nov", "dic"};

// 24 * 60 * 60 * 100: standard times count hundredths of a second.
constexpr std::int64_t kHundredthsPerDay = 8640000;

// Sep is a character that the picture's separator replaces when the layout is filled in; Literal
// is one that stays as written, such as the comma in "Mon DD, YYYY".
enum class Tok { Year4, Year2, Month2, Day2, Day, MonthShort, MonthLong, Hour, Minute, Second, Meridian, Sep, Literal };

// One piece of a layout. ch is 0 for the pieces that stand for a part of the date or time.
struct LayoutToken {
    Tok tok;
    char ch; // literal character
};

// Cuts a layout into tokens from left to right: "HH:MM XM" gives Hour, Sep, Minute, a literal
// blank and Meridian. Characters that start no known name become a separator or a literal, so
// nothing in a layout is lost.
std::vector<LayoutToken> tokenize(const char* layout)
{
    // The order matters, since the first match wins: a longer name must stand before its own
    // beginning (YYYY before YY, Month before Mon, DD before D), or "YYYY" would come out as two
    // short years.
    static const struct {
        const char* text;
        Tok tok;
    } names[] = {{"YYYY", Tok::Year4},  {"YY", Tok::Year2}, {"Month", Tok::MonthLong}, {"Mon", Tok::MonthShort},
                 {"MM", Tok::Month2},   {"DD", Tok::Day2},  {"D", Tok::Day},           {"HH", Tok::Hour},
                 {"XM", Tok::Meridian}, {"SS", Tok::Second}};
    std::vector<LayoutToken> out;
    const std::string s(layout);
    // "MM" is a month in a date and minutes in a time. The time layouts are told apart by the 'H'
    // of their hours, which no date layout contains.
    const bool isTime = s.find('H') != std::string::npos;
    for (size_t i = 0; i < s.size();) {
        if (isTime && s.compare(i, 2, "MM") == 0) {
            out.push_back({Tok::Minute, 0});
            i += 2;
            continue;
        }
        bool matched = false;
        for (const auto& n : names) {
            const size_t len = std::char_traits<char>::length(n.text);
            if (s.compare(i, len, n.text) == 0) {
                out.push_back({n.tok, 0});
                i += len;
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        // The character is kept for separators too, but laidOut writes the picture's own separator
        // in its place.
        out.push_back({(s[i] == '/' || s[i] == ':') ? Tok::Sep : Tok::Literal, s[i]});
        ++i;
    }
    return out;
}

// Layouts are read once; the tables are immutable afterwards, so pictures on any thread share them.
template <size_t N> std::array<std::vector<LayoutToken>, N> tokenizeAll(const std::array<const char*, N>& layouts)
{
    std::array<std::vector<LayoutToken>, N> t;
    // Starts at 1 because entry 0 of both layout tables is a null pointer, from which no string
    // can be made; its token list stays empty.
    for (size_t i = 1; i < N; ++i)
        t[i] = tokenize(layouts[i]);
    return t;
}

// The style is used as an index without a check. Picture::parse lets only 1 to 18 through for
// dates and 1 to 8 for times.
const std::vector<LayoutToken>& dateTokens(int style)
{
    static const auto tables = tokenizeAll(kDateLayouts);
    return tables[size_t(style)];
}

const std::vector<LayoutToken>& timeTokens(int style)
{
    static const auto tables = tokenizeAll(kTimeLayouts);
    return tables[size_t(style)];
}

// The greatest number of characters a token can take, from which parse adds up the width of a date
// or time picture. A day without a leading zero counts as 2.
int tokenWidth(const LayoutToken& t)
{
    switch (t.tok) {
    case Tok::Year4:
        return 4;
    case Tok::MonthShort:
        return 3;
    case Tok::MonthLong:
        return 9; // "September"
    case Tok::Sep:
    case Tok::Literal:
        return 1;
    default:
        return 2;
    }
}

// Pads on the left but never cuts: 7 gives "07" and 123 stays "123".
QString twoDigits(std::int64_t v)
{
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}

// A layout filled in: separators take the picture's separator, `piece` gives the text of every other token.
template <class Piece> QString laidOut(const std::vector<LayoutToken>& tokens, QChar separator, Piece piece)
{
    QString out;
    for (const auto& t : tokens)
        out += t.tok == Tok::Sep ? QString(separator) : piece(t);
    return out;
}

bool isSeparatorSuffix(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char('/') ||
           c == QLatin1Char(':');
}

// Reads a run of digits at `pos`; -1 when there is none.
int readInt(const QString& s, int& pos, int maxDigits = 3)
{
    // isDigit also accepts the digits of other scripts, for which subtracting '0' would give
    // nonsense, hence the limit to codes below 128. The run stops after maxDigits and leaves the
    // rest unread: "123" read with a limit of 2 gives 12 and stops at the '3'.
    int v = 0, n = 0;
    while (pos < s.size() && s[pos].isDigit() && s[pos].unicode() < 128 && n < maxDigits) {
        v = v * 10 + (s[pos].unicode() - '0');
        ++pos;
        ++n;
    }
    return n == 0 ? -1 : v;
}

int expandYear(int yy)
{
    // A two-digit year falls within 79 years before and 20 years after the current year.
    const int now = QDate::currentDate().year();
    // With 2024 as the current year, 44 stays 2044, while 45 gives 2045, past the limit of 2044,
    // and becomes 1945. The second branch serves the end of a century: in 2085, 03 gives 2003,
    // which is too far back, and becomes 2103.
    int y = (now / 100) * 100 + yy;
    if (y > now + 20)
        y -= 100;
    else if (y <= now - 80)
        y += 100;
    return y;
}

// Only the first three letters count, in either case, so "March", "marzo" and "mar" all give 3.
// The 0 for an unknown word is no valid month, and parseDate relies on that to refuse the date.
int monthFromName(const QString& word)
{
    if (word.size() < 3)
        return 0;
    const QString head = word.left(3).toLower();
    for (int m = 0; m < 12; ++m)
        if (head == QLatin1String(kMonthsEn[m]) || head == QLatin1String(kMonthsEs[m]))
            return m + 1;
    return 0;
}

// Brings the kinds of value that can stand for a number to one decimal form. Dates and times
// become their day number and standard time; an empty value, a byte array or text that does not
// parse gives nullopt.
std::optional<DecimalValue> toDecimal(const Value& v)
{
    if (auto i = std::get_if<std::int64_t>(&v))
        return DecimalValue::fromInt(*i);
    if (auto d = std::get_if<DecimalValue>(&v))
        return *d;
    if (auto x = std::get_if<double>(&v)) {
        if (!std::isfinite(*x))
            return std::nullopt;
        // Going through the shortest text that reads back as the same double keeps 0.1 as 0.1,
        // instead of the long binary fraction behind it.
        return DecimalValue::parse(QString::number(*x, 'g', QLocale::FloatingPointShortest).toStdString());
    }
    if (auto s = std::get_if<QString>(&v))
        return DecimalValue::parse(s->trimmed().toStdString());
    if (auto d = std::get_if<QDate>(&v))
        return DecimalValue::fromInt(toDayNumber(*d));
    if (auto t = std::get_if<QTime>(&v))
        return DecimalValue::fromInt(toStandardTime(*t));
    return std::nullopt;
}

// Digits of the magnitude, without sign.
std::string magnitudeDigits(const DecimalValue& d)
{
    // The decimal point stays in the text; layOutNumber counts on it when it cuts the digits
    // apart.
    std::string s = d.toString();
    if (!s.empty() && s[0] == '-')
        s.erase(0, 1);
    return s;
}

// The text of a value when no picture rule applies to it. Empty values, byte arrays, invalid dates
// and times and doubles that are not finite all give an empty string.
QString plainText(const Value& v)
{
    struct Visitor {
        QString operator()(std::monostate) const { return {}; }
        QString operator()(std::int64_t i) const { return QString::number(i); }
        QString operator()(const DecimalValue& d) const { return QString::fromStdString(d.toString()); }
        QString operator()(const QString& s) const { return s; }
        QString operator()(const QDate& d) const { return d.isValid() ? d.toString(u"dd/MM/yyyy") : QString(); }
        QString operator()(const QTime& t) const { return t.isValid() ? t.toString(u"HH:mm:ss") : QString(); }
        QString operator()(const QByteArray&) const { return {}; }
        QString operator()(double d) const
        {
            return std::isfinite(d) ? QString::number(d, 'g', QLocale::FloatingPointShortest) : QString();
        }
    };
    return std::visit(Visitor{}, v);
}

// The characters of a key-in mask that stand for a typed character; the rest of the mask is
// literal text.
bool isKeySlot(QChar c)
{
    return c == QLatin1Char('#') || c == QLatin1Char('@') || c == QLatin1Char('?');
}

// Blanks at the start are kept, unlike with trimmed(), because in a text they belong to the value.
QString withoutTrailingBlanks(QString s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace())
        --n;
    s.truncate(n);
    return s;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Reading a picture

Picture Picture::parse(const QString& picture)
{
    Picture p;
    p.source_ = picture;
    QString s = picture.trimmed();
    if (s.startsWith(QLatin1Char('@')))
        s.remove(0, 1);
    if (s.isEmpty())
        return p;

    Picture r = p; // what we build; p stays the fallback (text of unlimited width)
    const QChar kind = s[0].toLower();
    const QString body = s.mid(1);
    int pos = 0;
    // Past the end this gives a null character, which equals none of the characters tested, so the
    // code below can look ahead without checking the length. Letters compare in lower case.
    auto at = [&](int i) { return i < body.size() ? body[i].toLower() : QChar(); };
    // Each kind must use up the whole picture: anything left over makes it unreadable and the
    // fallback is returned.
    auto done = [&] { return pos == body.size(); };

    switch (kind.unicode()) {
    case 's': {
        // A missing width gives -1 and a width of 0 gives 0; both lead to the fallback, so a bare
        // "s" is text of no fixed width.
        const int w = readInt(body, pos, 5);
        if (w <= 0 || !done())
            return p;
        r.kind_ = Kind::Text;
        r.width_ = w;
        return r;
    }
    case 'n': {
        // Reads "$" or a text between two '~', and moves pos only when it succeeds. An unclosed
        // '~' therefore stays unread and makes the picture fail further on. The text comes from
        // body itself, so its capitals are kept.
        auto readCurrency = [&]() -> bool {
            if (at(pos) == QLatin1Char('$')) {
                r.currency_ = QStringLiteral("$");
                ++pos;
                return true;
            }
            if (at(pos) == QLatin1Char('~')) {
                const int close = body.indexOf(QLatin1Char('~'), pos + 1);
                if (close < 0)
                    return false;
                r.currency_ = body.mid(pos + 1, close - pos - 1);
                pos = close + 1;
                return true;
            }
            return false;
        };
        // "n$-10.2" finds the currency in the first pass and the sign in the second; "n-$10.2"
        // finds them the other way round.
        for (int k = 0; k < 2; ++k) { // currency and leading sign, in either order
            if (r.currency_.isEmpty() && readCurrency()) {
                // True only while no sign has been read, which lets layOutNumber tell "$-5" from
                // "-$5".
                r.currencyFirst_ = r.sign_ == Sign::None;
                continue;
            }
            if (r.sign_ == Sign::None && (at(pos) == QLatin1Char('-') || at(pos) == QLatin1Char('('))) {
                r.sign_ = at(pos) == QLatin1Char('-') ? Sign::Leading : Sign::Parens;
                ++pos;
            }
        }
        // A '0' is a fill character only when another digit follows: "n010" is width 10 filled
        // with zeros, while the 0 of "n0" is the width itself and is refused. '_' is skipped and
        // sets no fill.
        if (at(pos) == QLatin1Char('*') || at(pos) == QLatin1Char('_') ||
            (at(pos) == QLatin1Char('0') && at(pos + 1).isDigit())) {
            if (at(pos) != QLatin1Char('_'))
                r.fill_ = at(pos);
            ++pos;
        }
        r.width_ = readInt(body, pos, 3);
        if (r.width_ <= 0)
            return p;
        if (at(pos) == QLatin1Char(',')) {
            r.grouping_ = true;
            ++pos;
        }
        if (at(pos) == QLatin1Char('.')) {
            ++pos;
            const int places = readInt(body, pos, 2);
            // A point without digits means 0 places. That differs from no point at all, which
            // leaves places_ negative and makes parseNumber return a whole number instead of a
            // decimal.
            r.places_ = places < 0 ? 0 : places;
            if (r.places_ > DecimalValue::kMaxScale)
                return p;
        }
        // A sign after the number counts only when none stood before it. The closing bracket is
        // optional: "n(10.2" gives the same rules as "n(10.2)".
        if (r.sign_ == Sign::None && at(pos) == QLatin1Char('-')) {
            r.sign_ = Sign::Trailing;
            ++pos;
        } else if (r.sign_ == Sign::Parens && at(pos) == QLatin1Char(')')) {
            ++pos;
        }
        // Looked for after the trailing sign, and only when no currency stood in front.
        if (r.currency_.isEmpty() && readCurrency())
            r.currencyTrailing_ = true;
        if (at(pos) == QLatin1Char('b')) {
            r.blankZero_ = true;
            ++pos;
        }
        if (!done())
            return p;
        r.kind_ = Kind::Number;
        return r;
    }
    case 'd':
    case 't': {
        const int n = readInt(body, pos, 2);
        // The last index of each layout table. A layout added to a table needs this limit raised
        // with it.
        const int count = kind == QLatin1Char('d') ? 18 : 8;
        if (n < 1 || n > count)
            return p;
        if (pos < body.size() && isSeparatorSuffix(body[pos])) {
            r.separator_ = body[pos] == QLatin1Char('_') ? QLatin1Char(' ') : body[pos];
            ++pos;
        }
        if (at(pos) == QLatin1Char('b')) {
            r.blankZero_ = true;
            ++pos;
        }
        if (!done())
            return p;
        r.style_ = n;
        r.kind_ = kind == QLatin1Char('d') ? Kind::Date : Kind::Time;
        if (r.separator_.isNull())
            r.separator_ = kind == QLatin1Char('d') ? QLatin1Char('/') : QLatin1Char(':');
        // The sum of the widest form of each token: "D Month YYYY" takes 2 + 1 + 9 + 1 + 4 = 17.
        r.width_ = 0;
        for (const auto& t : kind == QLatin1Char('d') ? dateTokens(n) : timeTokens(n))
            r.width_ += tokenWidth(t);
        return r;
    }
    case 'p':
    case 'k': {
        QString mask = body;
        // The mask ends with the letter it began with, and a 'b' may follow it, as in "p##-##pb".
        // The 'b' counts only directly after that closing letter, so a 'b' elsewhere stays part of
        // the mask.
        if (mask.size() >= 2 && mask.back().toLower() == QLatin1Char('b') && mask[mask.size() - 2].toLower() == kind) {
            r.blankZero_ = true;
            mask.chop(1);
        }
        if (mask.isEmpty() || mask.back().toLower() != kind)
            return p;
        mask.chop(1);
        if (mask.isEmpty())
            return p;
        r.kind_ = kind == QLatin1Char('p') ? Kind::Pattern : Kind::KeyIn;
        // Taken from the body as written, since the literals in it are shown with their capitals.
        r.mask_ = mask;
        r.width_ = int(mask.size());
        return r;
    }
    case 'e': {
        r.width_ = readInt(body, pos, 3);
        if (r.width_ <= 0 || at(pos) != QLatin1Char('.'))
            return p;
        ++pos;
        // Here the places must be given: "e12." reads -1 and is refused, while a number picture
        // takes the bare point as 0 places.
        r.places_ = readInt(body, pos, 2);
        if (r.places_ < 0 || r.places_ > 15)
            return p;
        if (at(pos) == QLatin1Char('b')) {
            r.blankZero_ = true;
            ++pos;
        }
        if (!done())
            return p;
        r.kind_ = Kind::Scientific;
        return r;
    }
    default:
        return p;
    }
}

Qt::Alignment Picture::alignment() const
{
    switch (kind_) {
    case Kind::Number:
    case Kind::Scientific:
    case Kind::Date:
    case Kind::Time:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Display

QString Picture::format(const Value& v) const
{
    switch (kind_) {
    case Kind::Text: {
        QString s = withoutTrailingBlanks(plainText(v));
        // Too long a text is cut for display; parseInput refuses it instead, so that nothing typed
        // is lost unnoticed.
        if (width_ > 0 && s.size() > width_)
            s.truncate(width_);
        return s;
    }
    case Kind::Number:
    case Kind::Scientific: {
        // An empty value shows as blank and not as 0, even without the blank-when-zero mark.
        if (std::holds_alternative<std::monostate>(v))
            return {};
        const auto d = toDecimal(v);
        if (!d)
            return withoutTrailingBlanks(plainText(v)); // text that is not a number shows as it stands
        return kind_ == Kind::Number ? formatNumber(*d) : formatScientific(*d);
    }
    case Kind::Date: {
        if (auto d = std::get_if<QDate>(&v))
            return formatDate(*d);
        // A whole number under a date picture is a day number; formatDate shows the invalid date
        // made from 0 or less as blank.
        if (auto n = std::get_if<std::int64_t>(&v))
            return formatDate(fromDayNumber(*n));
        if (std::holds_alternative<QString>(v))
            return withoutTrailingBlanks(std::get<QString>(v));
        return {};
    }
    case Kind::Time: {
        // Milliseconds divided by 10 are the hundredths since midnight that formatTime takes. A
        // standard time is one higher, so the branch below takes 1 off: midnight is stored as 1,
        // and 0 is left to mean no time.
        if (auto t = std::get_if<QTime>(&v))
            return t->isValid() ? formatTime(t->msecsSinceStartOfDay() / 10) : QString();
        if (auto n = std::get_if<std::int64_t>(&v))
            return *n > 0 ? formatTime(*n - 1) : QString();
        if (std::holds_alternative<QString>(v))
            return withoutTrailingBlanks(std::get<QString>(v));
        return {};
    }
    case Kind::Pattern:
        return formatPattern(v);
    case Kind::KeyIn: {
        QString s = withoutTrailingBlanks(plainText(v));
        // With the mask "##-@@", a stored "12AB" has as many characters as the mask has slots (4)
        // but not the length of the mask (5), so the literals are put back and "12-AB" is shown.
        const auto slotCount = std::count_if(mask_.begin(), mask_.end(), isKeySlot);
        if (s.size() == slotCount && s.size() != mask_.size()) { // stored without the template's literals
            QString out;
            qsizetype i = 0;
            for (QChar c : mask_)
                out += isKeySlot(c) ? s[i++] : c;
            return out;
        }
        return s.left(width_);
    }
    }
    return {};
}

// Builds the text of a number, or gives nullopt when it is wider than the picture. The value must
// already have places() decimals, because the digits are cut by position; formatNumber and
// parseNumber round it first, and describeInput builds it that way.
std::optional<QString> Picture::layOutNumber(const DecimalValue& d) const
{
    const bool neg = d.units() < 0;
    const std::string digits = magnitudeDigits(d);
    const int p = places();
    // With 2 places, "1234.50" has 7 characters, and 7 - 2 - 1 = 4 of them stand before the point.
    QString intPart = QString::fromStdString(p > 0 ? digits.substr(0, digits.size() - size_t(p) - 1) : digits);
    // Commas go in from the right, so an insertion does not shift the places still to come.
    // Stopping at 0 keeps "123456" from starting with a comma: only the one at 3 is inserted.
    if (grouping_)
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, QLatin1Char(','));
    QString number = intPart;
    if (p > 0)
        number += QLatin1Char('.') + QString::fromStdString(digits.substr(digits.size() - size_t(p)));

    // A picture without a sign still shows the minus of a negative value. Trailing signs and
    // brackets leave a blank behind a positive number, so that its digits line up with those of
    // negative ones; that blank counts towards the width.
    QString signLead, signTrail;
    switch (sign_) {
    case Sign::None:
    case Sign::Leading:
        signLead = neg ? QStringLiteral("-") : QString();
        break;
    case Sign::Trailing:
        signTrail = neg ? QStringLiteral("-") : QStringLiteral(" ");
        break;
    case Sign::Parens:
        signLead = neg ? QStringLiteral("(") : QString();
        signTrail = neg ? QStringLiteral(")") : QStringLiteral(" ");
        break;
    }
    QString prefix, suffix;
    if (currency_.isEmpty() || currencyTrailing_) {
        prefix = signLead;
        suffix = currency_ + signTrail;
    } else {
        // For -5, a currency read before the sign gives "$-5", and one read after it gives "-$5".
        prefix = currencyFirst_ ? currency_ + signLead : signLead + currency_;
        suffix = signTrail;
    }
    const qsizetype used = prefix.size() + number.size() + suffix.size();
    if (used > width_)
        return std::nullopt;
    // The fill goes between the prefix and the digits: 12.5 under "n$*10.2" uses 6 of 10
    // characters and becomes "$****12.50". Without a fill the text stays shorter than the width.
    if (!fill_.isNull())
        number.prepend(QString(width_ - used, fill_));
    return prefix + number + suffix;
}

QString Picture::formatNumber(const DecimalValue& value) const
{
    DecimalValue d;
    try {
        d = value.rounded(places());
    } catch (const std::overflow_error&) {
        return overflow();
    }
    // Tested after rounding, so 0.004 under a picture with 2 places and the blank-when-zero mark
    // shows as blank.
    if (blankZero_ && d.isZero())
        return {};
    // A number that does not fit is replaced as a whole and never cut, since a part of it would
    // read as another number.
    return layOutNumber(d).value_or(overflow());
}

QString Picture::formatScientific(const DecimalValue& d) const
{
    if (blankZero_ && d.isZero())
        return {};
    const int p = places();
    // The sign is removed in unsigned arithmetic, because the lowest 64-bit value has no positive
    // counterpart in the signed type.
    std::string digits = std::to_string(d.units() < 0 ? 0ULL - static_cast<unsigned long long>(d.units())
                                                      : static_cast<unsigned long long>(d.units()));
    // 123.45 is held as 12345 with scale 2, so the exponent is 5 - 1 - 2 = 2. For a zero with
    // decimals the same sum would give a negative exponent, hence the reset below.
    int exponent = int(digits.size()) - 1 - d.scale();
    if (d.isZero())
        exponent = 0;
    const size_t keep = size_t(p) + 1;
    if (digits.size() > keep) {
        const bool up = digits[keep] >= '5'; // half away from zero on the magnitude
        digits.resize(keep);
        if (up) {
            // The carry runs left over the nines. 9.996 with 2 places keeps "999" and rounds up to
            // "000" with the carry left over; a 1 goes in front, the last digit drops off, and the
            // exponent rises, giving 1.00e+1.
            size_t i = keep;
            while (i > 0 && digits[i - 1] == '9')
                digits[--i] = '0';
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                digits.pop_back();
                ++exponent;
            } else {
                ++digits[i - 1];
            }
        }
    }
    // Fills up short numbers with zeros: 5 with 2 places becomes "500" here and then "5.00e+0".
    digits.resize(keep, '0');
    QString out = d.units() < 0 ? QStringLiteral("-") : QString();
    out += QLatin1Char(digits[0]);
    if (p > 0)
        out += QLatin1Char('.') + QString::fromStdString(digits.substr(1));
    out += QStringLiteral("e") + (exponent < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
           QString::number(std::abs(exponent));
    return out.size() > width_ ? overflow() : out;
}

QString Picture::formatDate(const QDate& d) const
{
    if (!d.isValid())
        return {};
    return laidOut(dateTokens(style_), separator_, [&](const LayoutToken& t) -> QString {
        switch (t.tok) {
        case Tok::Year4:
            return QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
        case Tok::Year2:
            // The remainder of a negative year is negative in C++; adding 100 and taking the
            // remainder again brings it into 0 to 99.
            return twoDigits(((d.year() % 100) + 100) % 100);
        case Tok::Month2:
            return twoDigits(d.month());
        case Tok::Day2:
            return twoDigits(d.day());
        case Tok::Day:
            return QString::number(d.day());
        case Tok::MonthShort:
            return QLatin1String(kMonthNames[d.month() - 1]).left(3);
        case Tok::MonthLong:
            return QLatin1String(kMonthNames[d.month() - 1]);
        default:
            return QString(QLatin1Char(t.ch));
        }
    });
}

// Takes hundredths of a second since midnight. Fractions of a second are dropped and not rounded,
// so the time shown is never ahead of the value.
QString Picture::formatTime(std::int64_t hundredths) const
{
    const std::int64_t secs = hundredths / 100;
    std::int64_t hours = secs / 3600;
    const std::int64_t minutes = (secs / 60) % 60;
    const std::int64_t seconds = secs % 60;
    const auto& tokens = timeTokens(style_);
    const bool twelve =
        std::any_of(tokens.begin(), tokens.end(), [](const LayoutToken& t) { return t.tok == Tok::Meridian; });
    // Worked out before the hours are reduced to the 12-hour clock, after which morning and
    // afternoon look the same. Hour 0 then shows as 12 AM and hour 13 as 01 PM.
    const bool pm = (hours % 24) >= 12;
    if (twelve) {
        hours %= 12;
        if (hours == 0)
            hours = 12;
    }
    return laidOut(tokens, separator_, [&](const LayoutToken& t) -> QString {
        switch (t.tok) {
        case Tok::Hour:
            return twoDigits(hours);
        case Tok::Minute:
            return twoDigits(minutes);
        case Tok::Second:
            return twoDigits(seconds);
        case Tok::Meridian:
            return pm ? QStringLiteral("PM") : QStringLiteral("AM");
        default:
            return QString(QLatin1Char(t.ch));
        }
    });
}

// Spreads the digits of a value over the '#' and '<' positions of the mask. Text gives up its
// ASCII digits and loses the rest; a number gives its whole magnitude, without sign or fraction.
QString Picture::formatPattern(const Value& v) const
{
    QString digits;
    if (auto s = std::get_if<QString>(&v)) {
        for (QChar c : *s)
            if (c.isDigit() && c.unicode() < 128)
                digits += c;
        if (digits.isEmpty())
            return {};
    } else if (auto d = toDecimal(v)) {
        digits = QString::fromStdString(magnitudeDigits(DecimalValue::fromInt(d->toInt())));
    } else {
        return {};
    }
    // Leading zeros would count against the positions of the mask; "0012" thus fits a mask with
    // two of them. The mask itself puts zeros back where it has a '#'.
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    if (digits.isEmpty() && blankZero_)
        return {};
    int positions = 0;
    for (QChar c : mask_)
        positions += (c == QLatin1Char('#') || c == QLatin1Char('<')) ? 1 : 0;
    if (digits.size() > positions)
        return overflow();
    // Filled from the right, so that missing digits leave gaps on the left: '#' then shows 0 and
    // '<' a blank. 123 in "<#/##" becomes " 1/23".
    QString out = mask_;
    qsizetype next = digits.size() - 1;
    for (qsizetype i = out.size() - 1; i >= 0; --i) {
        const QChar c = out[i];
        if (c != QLatin1Char('#') && c != QLatin1Char('<'))
            continue;
        if (next >= 0)
            out[i] = digits[next--];
        else
            out[i] = c == QLatin1Char('#') ? QLatin1Char('0') : QLatin1Char(' ');
    }
    return out;
}

// ---------------------------------------------------------------------------------------------------------------
// Entry

std::optional<Value> Picture::parseInput(const QString& text) const
{
    // A nullopt means the entry is refused. An empty entry is no mistake: it gives an empty text,
    // a zero or an invalid date or time, depending on the kind.
    switch (kind_) {
    case Kind::Text: {
        const QString s = withoutTrailingBlanks(text);
        if (width_ > 0 && s.size() > width_)
            return std::nullopt;
        return Value(s);
    }
    case Kind::Number:
        return parseNumber(text);
    case Kind::Scientific: {
        const QString t = text.trimmed();
        if (t.isEmpty())
            return Value(DecimalValue(0, places()));
        const auto d = DecimalValue::parse(t.toStdString());
        return d ? std::optional<Value>(Value(*d)) : std::nullopt;
    }
    case Kind::Date:
        return parseDate(text);
    case Kind::Time:
        return parseTime(text);
    case Kind::Pattern:
        return parsePattern(text);
    case Kind::KeyIn:
        return parseKeyIn(text);
    }
    return std::nullopt;
}

// Strips sign, brackets, currency and fill from the text, settles what its commas mean, then
// rounds to the picture's places and checks that the result can be shown.
std::optional<Value> Picture::parseNumber(const QString& text) const
{
    QString t = text.trimmed();
    bool neg = false;
    // A picture without a currency still lets the user type a "$".
    const QString currency = currency_.isEmpty() ? QStringLiteral("$") : currency_;
    // Marks may be nested in any order, so the passes repeat until one strips nothing.
    // "$-1,234.50" loses the "$" in the first pass and the minus in the second, and the third
    // leaves "1,234.50" as it is.
    for (bool changed = true; changed && !t.isEmpty();) {
        changed = false;
        // A second mark of a negative number, as in "-(5)", refuses the entry; the two do not
        // cancel out.
        auto negate = [&] {
            if (neg)
                return false;
            neg = changed = true;
            return true;
        };
        if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
            if (!negate())
                return std::nullopt;
            t = t.mid(1, t.size() - 2).trimmed();
        }
        if (t.startsWith(QLatin1Char('-')) || t.endsWith(QLatin1Char('-'))) {
            if (!negate())
                return std::nullopt;
            t = (t.startsWith(QLatin1Char('-')) ? t.mid(1) : t.chopped(1)).trimmed();
        }
        if (t.startsWith(QLatin1Char('+'))) {
            t = t.mid(1).trimmed();
            changed = true;
        }
        if (fill_ == QLatin1Char('*') && t.startsWith(QLatin1Char('*'))) {
            while (t.startsWith(QLatin1Char('*')))
                t.remove(0, 1);
            changed = true;
        }
        if (t.startsWith(currency, Qt::CaseInsensitive)) {
            t = t.mid(currency.size()).trimmed();
            changed = true;
        } else if (t.endsWith(currency, Qt::CaseInsensitive)) {
            t.chop(currency.size());
            t = t.trimmed();
            changed = true;
        }
    }
    // A blank entry, or one holding only a currency, is zero, but a sign without digits is
    // refused. The type of the zero follows the rule used at the end: a whole number without
    // places_, else a decimal.
    if (t.isEmpty()) {
        if (neg)
            return std::nullopt;
        return places_ < 0 ? Value(std::int64_t{0}) : Value(DecimalValue(0, places_));
    }

    // Commas: thousands groups when well formed ("1,234,567"), else a decimal comma ("8,5") where the
    // picture has places; anything else is refused rather than guessed.
    if (t.contains(QLatin1Char(','))) {
        const qsizetype dot = t.indexOf(QLatin1Char('.'));
        const QString intPart = dot < 0 ? t : t.left(dot);
        const QStringList groups = intPart.split(QLatin1Char(','));
        // The first group has 1 to 3 digits and the others exactly 3. This is tried before the
        // decimal comma, so "8,500" is 8500 even where the picture has places, while "8,5" becomes
        // 8.5.
        bool grouped = !groups.front().isEmpty() && groups.front().size() <= 3;
        for (qsizetype i = 1; i < groups.size() && grouped; ++i)
            grouped = groups[i].size() == 3;
        // A comma after the point, as in "1,234.5,6", is refused even when the groups before it
        // are well formed.
        if (grouped && !t.mid(intPart.size()).contains(QLatin1Char(',')))
            t.remove(QLatin1Char(','));
        else if (dot < 0 && t.count(QLatin1Char(',')) == 1 && places() > 0)
            t.replace(QLatin1Char(','), QLatin1Char('.'));
        else
            return std::nullopt;
    }
    // By now only digits and a point may be left; a blank, a letter or a sign inside the number
    // ends the entry here.
    for (QChar c : t)
        if (!(c.unicode() < 128 && (c.isDigit() || c == QLatin1Char('.'))))
            return std::nullopt;
    auto d = DecimalValue::parse(t.toStdString());
    if (!d)
        return std::nullopt;
    DecimalValue r;
    try {
        r = (neg ? -*d : *d).rounded(places());
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
    // Tested after rounding: -0.001 under a picture with 2 places has become zero and passes even
    // without a sign in the picture.
    if (r.units() < 0 && sign_ == Sign::None)
        return std::nullopt;
    // An entry is accepted only when the same picture can show it, so an accepted number does not
    // come back as an overflow.
    if (!layOutNumber(r))
        return std::nullopt;
    // The value was rounded to no decimals, so its units are the number itself.
    if (places_ < 0)
        return Value(r.units());
    return Value(r);
}

std::optional<Value> Picture::parseDate(const QString& text) const
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return Value(QDate());
    // Split into runs of digits and of letters; blanks and / - . , separate them.
    QStringList parts;
    // The change from digits to letters also ends a part, so "15mar2024" gives "15", "mar" and
    // "2024" without any separator.
    for (int i = 0; i < t.size();) {
        const QChar c = t[i];
        if (c.isSpace() || c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.') ||
            c == QLatin1Char(',')) {
            ++i;
            continue;
        }
        const bool digit = c.isDigit();
        if (!digit && !c.isLetter())
            return std::nullopt;
        int j = i;
        while (j < t.size() && (digit ? t[j].isDigit() : t[j].isLetter()))
            ++j;
        parts << t.mid(i, j - i);
        i = j;
    }
    // The parts of the layout in their order, which alone decides what a typed number means:
    // "03/04/24" is 3 April under DD/MM/YY and 4 March under MM/DD/YY.
    std::vector<Tok> fields;
    for (const auto& tok : dateTokens(style_))
        if (tok.tok != Tok::Sep && tok.tok != Tok::Literal)
            fields.push_back(tok.tok);

    // All digits in one run ("15032024", "150324"): split by the layout's widths, the year in 2 or 4 digits.
    if (parts.size() == 1 && fields.size() > 1 && parts[0][0].isDigit()) {
        const QString run = parts[0];
        parts.clear();
        int fixed = 0;
        for (Tok f : fields)
            fixed += (f == Tok::Year4 || f == Tok::Year2) ? 0 : 2;
        // For DD/MM/YYYY the day and month take 4 digits, so a run of 8 leaves 4 for the year and
        // a run of 6 leaves 2. The run decides the length of the year, not the layout.
        const int yearDigits = int(run.size()) - fixed;
        if (yearDigits != 2 && yearDigits != 4)
            return std::nullopt;
        int pos = 0;
        for (Tok f : fields) {
            const int w = (f == Tok::Year4 || f == Tok::Year2) ? yearDigits : 2;
            parts << run.mid(pos, w);
            pos += w;
        }
    }
    if (parts.size() != qsizetype(fields.size()))
        return std::nullopt;

    // Layouts without a day, such as MM/YYYY, give the first of the month. Year and month occur in
    // each layout, so their -1 is always replaced.
    int year = -1, month = -1, day = 1;
    for (size_t i = 0; i < fields.size(); ++i) {
        const QString& part = parts[qsizetype(i)];
        const bool numeric = part[0].isDigit();
        switch (fields[i]) {
        case Tok::Year4:
        case Tok::Year2:
            if (!numeric || (part.size() != 2 && part.size() != 4))
                return std::nullopt;
            year = part.size() == 2 ? expandYear(part.toInt()) : part.toInt();
            break;
        case Tok::Month2:
        case Tok::MonthShort:
        case Tok::MonthLong:
            // A name is accepted even where the layout shows digits. A number that is too long or
            // an unknown name gives month 0, which makes the date below invalid.
            month = numeric ? (part.size() <= 2 ? part.toInt() : 0) : monthFromName(part);
            break;
        default:
            if (!numeric || part.size() > 2)
                return std::nullopt;
            day = part.toInt();
        }
    }
    // QDate does the calendar check: 31 April or 29 February in a common year is invalid and
    // refused.
    const QDate d(year, month, day);
    if (!d.isValid())
        return std::nullopt;
    return Value(d);
}

std::optional<Value> Picture::parseTime(const QString& text) const
{
    QString t = text.trimmed().toLower();
    if (t.isEmpty())
        return Value(QTime());
    int meridian = 0; // 1 am, 2 pm
    // The text is already in lower case. One suffix at most is taken off, and its first letter
    // tells morning from afternoon.
    for (const char* suffix : {"a.m.", "p.m.", "am", "pm", "a", "p"}) {
        if (t.endsWith(QLatin1String(suffix))) {
            meridian = suffix[0] == 'a' ? 1 : 2;
            t.chop(qsizetype(std::char_traits<char>::length(suffix)));
            t = t.trimmed();
            break;
        }
    }
    std::vector<QString> runs;
    for (int i = 0; i < t.size();) {
        if (t[i].isDigit()) {
            int j = i;
            while (j < t.size() && t[j].isDigit())
                ++j;
            runs.push_back(t.mid(i, j - i));
            i = j;
        } else if (t[i] == QLatin1Char(':') || t[i] == QLatin1Char('.') || t[i].isSpace() || t[i] == QLatin1Char('-')) {
            ++i;
        } else {
            return std::nullopt;
        }
    }
    if (runs.size() == 1 && runs[0].size() > 2) { // "1930", "193005"
        const QString run = runs[0];
        if (run.size() > 6)
            return std::nullopt;
        // An odd number of digits means an hour of one digit: "930" has 2 - 1 = 1 and reads 9:30,
        // while "1930" has 2 - 0 = 2 and reads 19:30.
        const qsizetype hourDigits = 2 - run.size() % 2;
        runs = {run.left(hourDigits)};
        for (qsizetype i = hourDigits; i < run.size(); i += 2)
            runs.push_back(run.mid(i, 2));
    }
    if (runs.empty() || runs.size() > 3)
        return std::nullopt;
    // Parts not typed stay 0, so "7p" is 19:00:00.
    int v[3] = {0, 0, 0};
    for (size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].size() > 2)
            return std::nullopt;
        v[i] = runs[i].toInt();
    }
    if (meridian) {
        // With am or pm the hour must be on the 12-hour clock. The remainder turns 12 into 0
        // before the afternoon's 12 is added: 12 am is 0, 12 pm is 12 and 7 pm is 19.
        if (v[0] < 1 || v[0] > 12)
            return std::nullopt;
        v[0] = v[0] % 12 + (meridian == 2 ? 12 : 0);
    }
    const QTime time(v[0], v[1], v[2]);
    if (!time.isValid())
        return std::nullopt;
    return Value(time);
}

// Takes the digits in the order typed. Blanks and characters found in the mask are passed over
// wherever they stand, so the number may be typed with or without its literals; anything else
// refuses the entry.
std::optional<Value> Picture::parsePattern(const QString& text) const
{
    QString digits;
    int positions = 0;
    for (QChar c : mask_)
        positions += (c == QLatin1Char('#') || c == QLatin1Char('<')) ? 1 : 0;
    for (QChar c : text) {
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
        else if (!c.isSpace() && !mask_.contains(c, Qt::CaseInsensitive))
            return std::nullopt;
    }
    if (digits.size() > positions)
        return std::nullopt;
    if (digits.isEmpty())
        return Value(std::int64_t{0});
    // Each number of 18 digits fits in 64 bits, but not each one of 19. Longer entries stay text,
    // with their leading zeros.
    if (digits.size() > 18)
        return Value(digits);
    return Value(digits.toLongLong());
}

std::optional<Value> Picture::parseKeyIn(const QString& text) const
{
    const QString t = withoutTrailingBlanks(text);
    if (t.isEmpty())
        return Value(QString());
    // '#' takes a digit, '@' a letter and '?' any character. Another character of the mask takes
    // only itself, capitals included.
    auto fits = [](QChar slot, QChar c) {
        if (slot == QLatin1Char('#'))
            return c.isDigit();
        if (slot == QLatin1Char('@'))
            return c.isLetter();
        return slot == QLatin1Char('?') || slot == c;
    };
    // First the text is tried as typed in full, literals included. Either way the result has the
    // literals in it and the length of the mask.
    if (t.size() == mask_.size()) {
        bool ok = true;
        for (qsizetype i = 0; i < t.size() && ok; ++i)
            ok = fits(mask_[i], t[i]);
        if (ok)
            return Value(t);
    }
    // Typed without the literals: put them in.
    QString out;
    // Counts the typed characters used so far. Running out before the last slot refuses the entry,
    // and so do characters left over after it: "12AB" fills "##-@@" as "12-AB", but "12A" and
    // "12ABC" fail.
    qsizetype i = 0;
    for (QChar slot : mask_) {
        if (!isKeySlot(slot)) {
            out += slot;
            continue;
        }
        if (i >= t.size() || !fits(slot, t[i]))
            return std::nullopt;
        out += t[i++];
    }
    if (i != t.size())
        return std::nullopt;
    return Value(out);
}

// ---------------------------------------------------------------------------------------------------------------

std::int64_t toStandardTime(const QTime& t)
{
    // The 1 added keeps midnight apart from no time: midnight is 1, the last hundredth of the day
    // is 8640000 and an invalid time is 0.
    return t.isValid() ? t.msecsSinceStartOfDay() / 10 + 1 : 0;
}

QTime fromStandardTime(std::int64_t v)
{
    if (v <= 0)
        return {};
    // The remainder wraps numbers past the end of a day, so 8640001 is midnight again, and keeps
    // the milliseconds within an int.
    return QTime::fromMSecsSinceStartOfDay(int(((v - 1) % kHundredthsPerDay) * 10));
}

namespace {
// The day before 1 January 1801, which makes that date day number 1 and leaves 0 for no date.
const std::int64_t kDayZero = QDate(1801, 1, 1).toJulianDay() - 1;
}

std::int64_t toDayNumber(const QDate& d)
{
    return d.isValid() ? d.toJulianDay() - kDayZero : 0;
}

QDate fromDayNumber(std::int64_t n)
{
    // Zero and negative numbers give an invalid date, and so a date before 1801 does not survive
    // the way to a number and back.
    return n > 0 ? QDate::fromJulianDay(n + kDayZero) : QDate();
}

// ---------------------------------------------------------------------------------------------------------------
// What an entry takes

namespace {

// The lowest and highest number allowed, both included. With 2 places, 12.50 is held as 1250.
struct Bounds {
    std::int64_t low, high; // in units of `places`
};

// Gives 999 for 3 and 0 for 0. The callers keep to 18 digits at most, which still fit in 64 bits.
std::int64_t allNines(int digits)
{
    std::int64_t v = 0;
    for (int i = 0; i < digits; ++i)
        v = v * 10 + 9;
    return v;
}

// Multiplies by 10 for each place and stops at the limit of the type when the next step would
// overflow, so a range that is too wide becomes the widest one and not a wrong one.
std::int64_t scaleUp(std::int64_t v, int places)
{
    for (int i = 0; i < places; ++i) {
        if (v > std::numeric_limits<std::int64_t>::max() / 10 || v < std::numeric_limits<std::int64_t>::min() / 10)
            return v < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
        v *= 10;
    }
    return v;
}

// The numbers a field can hold, in units of `places` places; nullopt when it holds no number.
std::optional<Bounds> fieldBounds(const db::FieldType& f, int places)
{
    switch (f.type) {
    case db::Type::Long:
        return Bounds{scaleUp(std::numeric_limits<std::int32_t>::min(), places),
                      scaleUp(std::numeric_limits<std::int32_t>::max(), places)};
    case db::Type::Short:
        return Bounds{scaleUp(std::numeric_limits<std::int16_t>::min(), places),
                      scaleUp(std::numeric_limits<std::int16_t>::max(), places)};
    case db::Type::Byte:
        return Bounds{0, scaleUp(255, places)};
    case db::Type::Decimal: {
        // A field of 7 digits with 2 places has 5 whole ones. Asked for 1 place, it gives 99999 *
        // 10 + 9 = 999999, or 99999.9; asked for 3, it gives 99999000 + 99 * 10 = 99999990, or
        // 99999.990.
        const int whole = std::max(f.digits - f.places, 0);
        const int frac = std::min(f.places, places);
        // Beyond 18 digits the units might not fit in 64 bits, so no range is given and the
        // description says only "a number".
        if (whole + places > 18)
            return std::nullopt;
        const std::int64_t high = scaleUp(allNines(whole), places) + scaleUp(allNines(frac), places - frac);
        return Bounds{-high, high};
    }
    default:
        return std::nullopt;
    }
}

bool isNumberField(const db::FieldType* f)
{
    return f && fieldBounds(*f, 0).has_value();
}

// Zero is written without decimals, so a range starts "from 0" and not "from 0.00".
QString numberText(std::int64_t units, int places)
{
    if (units == 0)
        return QStringLiteral("0");
    return QString::fromStdString(DecimalValue(units, places).toString());
}

QString rangeText(const std::optional<Bounds>& b, int places)
{
    // Picture and field together can leave no number at all, the low end then being above the high
    // one; no range is named in that case.
    if (!b || b->low > b->high)
        return QStringLiteral("a number");
    return QStringLiteral("a number from %1 to %2").arg(numberText(b->low, places), numberText(b->high, places));
}

} // namespace

// Gives a phrase to be set into a sentence about a refused entry. The picture speaks first; the
// field narrows a number's range, and speaks for itself only under a text picture.
QString Picture::describeInput(const db::FieldType* field) const
{
    switch (kind_) {
    case Kind::Date:
        return QStringLiteral("a date in the form %1")
            .arg(QString::fromLatin1(kDateLayouts[size_t(style_)]).replace(QLatin1Char('/'), separator_).toLower());
    case Kind::Time:
        // The order of the replacements counts: "XM" is looked for as "xm", after the change to
        // lower case.
        return QStringLiteral("a time in the form %1")
            .arg(QString::fromLatin1(kTimeLayouts[size_t(style_)])
                     .replace(QLatin1Char(':'), separator_)
                     .toLower()
                     .replace(QLatin1String("xm"), QLatin1String("am/pm")));
    case Kind::Pattern:
        return QStringLiteral("digits in the form %1").arg(QString(mask_).replace(QLatin1Char('<'), QLatin1Char('#')));
    case Kind::KeyIn:
        return QStringLiteral("text in the form %1 (# a digit, @ a letter)").arg(mask_);
    case Kind::Scientific:
        return QStringLiteral("a number");
    case Kind::Number: {
        const int p = places();
        std::optional<Bounds> b;
        // the widest number of nines (and the widest negative one) that the picture lays out
        for (int whole = 18 - p; whole >= 0 && !b; --whole) {
            const std::int64_t high = allNines(whole + p);
            // "n6.2" has room for 999.99 but not for 9999.99, so the search ends at 3 whole
            // digits. The test for more than 0 passes over the case without any digits.
            if (high > 0 && layOutNumber(DecimalValue(high, p)))
                b = Bounds{0, high};
        }
        // Negative numbers are named only for a picture with a sign, as parseNumber refuses them
        // otherwise. The minus takes a character too: "n-6.2" reaches from -99.99 to 999.99.
        if (b && sign_ != Sign::None) {
            b->low = 0;
            for (int whole = 18 - p; whole >= 0; --whole) {
                const std::int64_t low = -allNines(whole + p);
                if (low < 0 && layOutNumber(DecimalValue(low, p))) {
                    b->low = low;
                    break;
                }
            }
        }
        // Both ranges are in units of the same p places, so they can be compared directly; the
        // narrower end counts on either side.
        if (b && field)
            if (const auto f = fieldBounds(*field, p)) {
                b->low = std::max(b->low, f->low);
                b->high = std::min(b->high, f->high);
            }
        return rangeText(b, p);
    }
    case Kind::Text:
        break;
    }
    if (field) { // a text picture on a field of another type: the field says what it takes
        if (isNumberField(field)) {
            // The whole-number types have no places; only a decimal field brings its own.
            const int p = field->type == db::Type::Decimal ? field->places : 0;
            return rangeText(fieldBounds(*field, p), p);
        }
        if (field->type == db::Type::Real)
            return QStringLiteral("a number");
        if (field->type == db::Type::Date)
            return QStringLiteral("a date in the form yyyy-mm-dd");
        if (field->type == db::Type::Time)
            return QStringLiteral("a time in the form hh:mm");
    }
    // The picture's width comes before the field's length, because parseInput refuses a longer
    // text whatever the field could hold.
    const int width = width_ > 0 ? width_ : (field ? field->length : 0);
    if (width > 0)
        return QStringLiteral("at most %1 characters long").arg(width);
    return QStringLiteral("a value the field can hold");
}

} // namespace qv::fw
