#include "framework/fuzzy.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <string_view>
#include <type_traits>

namespace qv::fw {

namespace {

struct FoldTables {
    std::array<char16_t, 128> lower{};
    std::array<bool, 128> word{};
    std::array<char16_t, 0x180 - 0xC0> unaccented{}; // Latin-1 Supplement and Latin Extended-A

    FoldTables()
    {
        for (char16_t c = 0; c < 128; ++c) {
            lower[c] = (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
            word[c] = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        }
        for (char16_t c = 0xC0; c < 0x180; ++c) {
            const QString d = QString(QChar(c)).normalized(QString::NormalizationForm_D);
            unaccented[c - 0xC0] = (!d.isEmpty() && d[0].unicode() < 0x80) ? d[0].unicode() : c;
        }
        // Letters that carry their mark inside themselves rather than as a combining one.
        const std::pair<char16_t, char16_t> extra[] = {{u'Ø', u'O'}, {u'ø', u'o'}, {u'Đ', u'D'},
                                                       {u'đ', u'd'}, {u'Ł', u'L'}, {u'ł', u'l'},
                                                       {u'ı', u'i'}, {u'Ħ', u'H'}, {u'ħ', u'h'}};
        for (auto [from, to] : extra)
            unaccented[from - 0xC0] = to;
    }
};

const FoldTables& tables()
{
    static const FoldTables t;
    return t;
}

inline bool isBlank(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r') || (c >= 0x80 && QChar::isSpace(char32_t(c)));
}

inline bool isWordChar(char16_t c, const FoldTables& t)
{
    return c < 128 ? t.word[c] : QChar::isLetterOrNumber(char32_t(c));
}

inline bool isWordChar(char c, const FoldTables& t)
{
    return t.word[static_cast<unsigned char>(c) & 0x7F]; // a narrow row holds ASCII only
}

inline char16_t fold(char16_t c, const FuzzyOptions& o, const FoldTables& t)
{
    if (c < 128)
        return o.ignoreCase ? t.lower[c] : c;
    if (o.ignoreAccents && c >= 0xC0 && c < 0x180)
        c = t.unaccented[c - 0xC0];
    if (!o.ignoreCase)
        return c;
    return c < 128 ? t.lower[c] : char16_t(QChar::toCaseFolded(char32_t(c)));
}

// The bit of a character in FuzzyRow's letters: one of its own for each ASCII letter and digit, shared by the rest.
inline std::uint64_t letterBit(char16_t c)
{
    static constexpr auto bits = [] {
        std::array<unsigned char, 128> b{};
        for (int i = 0; i < 128; ++i)
            b[size_t(i)] = static_cast<unsigned char>(i >= 'a' && i <= 'z'   ? i - 'a'
                                                      : i >= '0' && i <= '9' ? 26 + (i - '0')
                                                      : i >= 'A' && i <= 'Z' ? 36 + (i - 'A') % 14
                                                                             : 50 + i % 14);
        return b;
    }();
    return std::uint64_t(1) << (c < 128 ? bits[c] : 50 + c % 14);
}

constexpr char16_t kBlankMark = 0xFFFF; // never a folded character of the map below
constexpr char16_t kMapEnd = 0x800;     // the characters of one or two UTF-8 bytes

// Each character below kMapEnd as one choice of options folds it, kBlankMark for a blank.
struct FoldMap {
    std::array<char16_t, kMapEnd> to{};
};

const FoldMap& foldMap(const FuzzyOptions& o)
{
    static const std::array<FoldMap, 4> maps = [] {
        std::array<FoldMap, 4> m;
        for (int i = 0; i < 4; ++i) {
            FuzzyOptions with;
            with.ignoreCase = (i & 1) != 0;
            with.ignoreAccents = (i & 2) != 0;
            for (char16_t c = 0; c < kMapEnd; ++c)
                m[size_t(i)].to[c] = isBlank(c) ? kBlankMark : fold(c, with, tables());
        }
        return m;
    }();
    return maps[(o.ignoreCase ? 1 : 0) | (o.ignoreAccents ? 2 : 0)];
}

// Reads UTF-8 as QString::fromUtf8 would, for ASCII and two-byte sequences, handing `put` each character as `map`
// folds it; false at anything else, or as soon as `put` answers false.
template <class Put> bool foldUtf8(std::string_view in, const char16_t* map, Put&& put)
{
    const auto* p = reinterpret_cast<const unsigned char*>(in.data());
    const auto* const end = p + in.size();
    while (p < end) {
        const unsigned c = *p;
        char16_t f;
        if (c < 0x80) {
            f = map[c];
            ++p;
        } else if (c >= 0xC2 && c <= 0xDF && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
            f = map[((c & 0x1F) << 6) | (p[1] & 0x3F)];
            p += 2;
        } else {
            return false;
        }
        if (!put(f))
            return false;
    }
    return true;
}

// Writes text folded, trimmed and with blank runs collapsed from `out` on, which has room for as many units as the
// text has UTF-16 units (or UTF-8 bytes); `any` tells whether it wrote anything, `letters` has the bit of every
// character written but the blank (no query word holds one). No character folds to a blank but a blank itself.
struct Folder {
    char16_t* out;
    const FuzzyOptions& o;
    const char16_t* map; // foldMap(o)
    std::uint64_t letters = 0;
    bool any = false;

    void put(QStringView in)
    {
        char16_t* const begin = out;
        char16_t* w = out;
        std::uint64_t bits = 0;
        for (QChar qc : in) {
            const char16_t c = qc.unicode();
            write(c < kMapEnd ? map[c] : isBlank(c) ? kBlankMark : fold(c, o, tables()), begin, w, bits);
        }
        finish(begin, w, bits);
    }
    // UTF-8 as QString::fromUtf8 would read it, for ASCII and two-byte sequences; false at anything else (the caller
    // then converts the whole text).
    bool putUtf8(std::string_view in)
    {
        char16_t* const begin = out;
        char16_t* w = out;
        std::uint64_t bits = 0;
        if (!foldUtf8(in, map, [&](char16_t f) {
                write(f, begin, w, bits);
                return true;
            }))
            return false;
        finish(begin, w, bits);
        return true;
    }

private:
    // A blank is written once for a run, and only after something.
    static void write(char16_t f, const char16_t* begin, char16_t*& w, std::uint64_t& bits)
    {
        if (f == kBlankMark) {
            if (w != begin && w[-1] != u' ')
                *w++ = u' ';
            return;
        }
        *w++ = f;
        bits |= letterBit(f);
    }
    void finish(const char16_t* begin, char16_t* w, std::uint64_t bits)
    {
        if (w != begin && w[-1] == u' ')
            --w; // the trailing blank
        out = w;
        letters = bits;
        any = w != begin;
    }
};

// Folds UTF-8 into one byte a character, as Folder would into UTF-16, for as long as every character folds to
// ASCII: false at the first that does not (or at a sequence of three bytes or more, or bytes that are not UTF-8).
struct NarrowFolder {
    char* out;
    const char16_t* map; // foldMap(o)
    std::uint64_t letters = 0;
    bool any = false;

    bool putUtf8(std::string_view in)
    {
        char* const begin = out;
        char* w = out;
        std::uint64_t bits = 0;
        if (!foldUtf8(in, map, [&](char16_t f) {
                if (f == kBlankMark) {
                    if (w != begin && w[-1] != ' ')
                        *w++ = ' ';
                    return true;
                }
                if (f >= 0x80)
                    return false;
                *w++ = static_cast<char>(f);
                bits |= letterBit(f);
                return true;
            }))
            return false;
        if (w != begin && w[-1] == ' ')
            --w; // the trailing blank
        out = w;
        letters = bits;
        any = w != begin;
        return true;
    }
};

// The folded row as the scorers read it.
template <class Char> struct RowText {
    std::basic_string_view<Char> text;
    const int* starts;
    const int* ends;
    int columns;
};

// Best band of `p` found as it stands in the row (see the scale in fuzzy.h); 0 when it is not there.
template <class Char>
int substringScore(const RowText<Char>& row, std::basic_string_view<Char> p, bool wholeWord, const FoldTables& tb)
{
    const std::basic_string_view<Char> t = row.text;
    const int m = int(p.size());
    const int n = int(t.size());
    int best = 0;
    int seg = 0;
    for (size_t found = t.find(p); found != std::basic_string_view<Char>::npos; found = t.find(p, found + 1)) {
        const int i = int(found);
        while (seg + 1 < row.columns && row.starts[seg + 1] <= i)
            ++seg;
        const int start = row.starts[seg], end = row.ends[seg];
        if (i == start && i + m == end)
            return 100;
        const bool wordStart = i == 0 || !isWordChar(t[size_t(i - 1)], tb);
        const bool wordEnd = i + m == n || !isWordChar(t[size_t(i + m)], tb);
        if (wholeWord && !(wordStart && wordEnd))
            continue;
        int band;
        if (i == start)
            band = wordEnd ? 90 : 84;
        else if (wordStart)
            band = wordEnd ? 76 : 68;
        else
            band = 56;
        const int coverage = std::min(3, 4 * m / std::max(1, end - start));
        best = std::max(best, band + coverage);
    }
    return best;
}

// The letters of `p` in order with gaps: the tightest such window decides. At most m skipped characters.
template <class Char>
int subsequenceScore(const RowText<Char>& row, std::basic_string_view<Char> p, const FoldTables& tb)
{
    const Char* t = row.text.data();
    const int n = int(row.text.size());
    const int m = int(p.size());
    if (m < 3 || n < m)
        return 0;
    int bestSpan = 2 * m + 1, bestStart = -1;
    for (int pos = 0; pos <= n - m;) {
        int i = pos, j = 0;
        while (i < n && j < m) {
            if (t[i] == p[size_t(j)])
                ++j;
            ++i;
        }
        if (j < m)
            break;
        const int end = i - 1;
        int k = end;
        for (j = m - 1; j >= 0; --k)
            if (t[k] == p[size_t(j)])
                --j;
        const int start = k + 1;
        if (end - start + 1 < bestSpan) {
            bestSpan = end - start + 1;
            bestStart = start;
        }
        pos = start + 1;
    }
    if (bestStart < 0)
        return 0;
    int score = 20 + 30 * m / bestSpan;
    if (bestStart == 0 || !isWordChar(t[bestStart - 1], tb))
        score += 5;
    return std::min(score, 52);
}

} // namespace

void FuzzyRow::clear()
{
    narrow_ = true;
    bytes_.clear();
    text_.clear();
    starts_.clear();
    ends_.clear();
    letters_ = 0;
}

FuzzyQuery::FuzzyQuery(const QString& query, FuzzyOptions options)
    : options_(options), foldMap_(foldMap(options).to.data())
{
    QVarLengthArray<char16_t, 256> folded(query.size());
    Folder folder{folded.data(), options_, foldMap_};
    folder.put(query);
    phrase_.assign(folded.data(), folder.out);
    ascii_ = std::all_of(phrase_.begin(), phrase_.end(), [](char16_t c) { return c < 0x80; });
    if (ascii_)
        narrowPhrase_.assign(phrase_.begin(), phrase_.end());
    int start = 0;
    for (int i = 0; i <= int(phrase_.size()); ++i) {
        if (i == int(phrase_.size()) || phrase_[size_t(i)] == u' ') {
            if (i > start) {
                std::uint64_t letters = 0;
                for (int k = start; k < i; ++k)
                    letters |= letterBit(phrase_[size_t(k)]);
                words_.push_back({start, i - start, letters});
            }
            start = i + 1;
        }
    }
}

namespace {

// Room in `text` for a column of at most `units` folded units after what it holds (and the blank that joins them);
// returns where the column starts.
template <class Text> qsizetype makeRoom(Text& text, qsizetype units)
{
    const qsizetype start = text.size() > 0 ? text.size() + 1 : 0;
    text.resize(start + units);
    return start;
}

} // namespace

template <class Text, class Char>
void FuzzyRow::close(Text& text, qsizetype mark, qsizetype start, const Char* end, bool any, std::uint64_t letters)
{
    if (!any) {
        text.resize(mark);
        return;
    }
    if (start > 0)
        text[start - 1] = Char(' ');
    text.resize(end - text.data());
    starts_.push_back(int(start));
    ends_.push_back(int(text.size()));
    letters_ |= letters;
}

void FuzzyRow::widen()
{
    narrow_ = false;
    text_.resize(bytes_.size());
    std::copy(bytes_.begin(), bytes_.end(), text_.begin()); // ASCII: one unit a byte, the columns where they were
    bytes_.clear();
}

void FuzzyQuery::add(FuzzyRow& row, QStringView column) const
{
    if (row.narrow_)
        row.widen();
    const qsizetype mark = row.text_.size();
    const qsizetype start = makeRoom(row.text_, column.size());
    Folder folder{row.text_.data() + start, options_, foldMap_ ? foldMap_ : foldMap(options_).to.data()};
    folder.put(column);
    row.close(row.text_, mark, start, folder.out, folder.any, folder.letters);
}

void FuzzyQuery::addUtf8(FuzzyRow& row, std::string_view column) const
{
    const char16_t* map = foldMap_ ? foldMap_ : foldMap(options_).to.data();
    if (row.narrow_) {
        const qsizetype mark = row.bytes_.size();
        const qsizetype start = makeRoom(row.bytes_, qsizetype(column.size()));
        NarrowFolder folder{row.bytes_.data() + start, map};
        if (folder.putUtf8(column)) {
            row.close(row.bytes_, mark, start, folder.out, folder.any, folder.letters);
            return;
        }
        row.bytes_.resize(mark);
        row.widen();
    }
    const qsizetype mark = row.text_.size();
    const qsizetype start = makeRoom(row.text_, qsizetype(column.size()));
    Folder folder{row.text_.data() + start, options_, map};
    if (!folder.putUtf8(column)) {
        row.text_.resize(mark); // a longer sequence, or bytes that are not UTF-8: as the text reads them
        add(row, QString::fromUtf8(column.data(), qsizetype(column.size())));
        return;
    }
    row.close(row.text_, mark, start, folder.out, folder.any, folder.letters);
}

int FuzzyQuery::score(QStringView text) const
{
    return score(std::span<const QStringView>(&text, 1));
}

int FuzzyQuery::score(const QStringList& columns) const
{
    FuzzyRow row;
    for (const QString& c : columns)
        add(row, c);
    return score(row);
}

int FuzzyQuery::score(std::span<const QStringView> columns) const
{
    FuzzyRow row;
    for (QStringView c : columns)
        add(row, c);
    return score(row);
}

int FuzzyQuery::score(const FuzzyRow& r) const
{
    if (r.narrow_)
        return scoreFolded(r.bytes_.data(), r.bytes_.size(), true, r.starts_.data(), r.ends_.data(),
                           int(r.starts_.size()), r.letters_);
    return scoreFolded(r.text_.data(), r.text_.size(), false, r.starts_.data(), r.ends_.data(), int(r.starts_.size()),
                       r.letters_);
}

int FuzzyQuery::score(const FoldedRows& rows, size_t i) const
{
    const FoldedRows::Entry& e = rows.rows_[i];
    QVarLengthArray<int, 16> starts(e.columns), ends(e.columns);
    for (int c = 0; c < e.columns; ++c) {
        starts[c] = rows.bounds_[e.bounds + 2 * size_t(c)];
        ends[c] = rows.bounds_[e.bounds + 2 * size_t(c) + 1];
    }
    const void* text = e.wide ? static_cast<const void*>(rows.wide_.data() + e.text)
                              : static_cast<const void*>(rows.narrow_.data() + e.text);
    return scoreFolded(text, e.length, !e.wide, starts.data(), ends.data(), e.columns, e.letters);
}

int FuzzyQuery::scoreFolded(const void* text, qsizetype size, bool narrow, const int* starts, const int* ends,
                            int columns, std::uint64_t letters) const
{
    if (phrase_.empty() || columns == 0)
        return 0;
    // a word whose characters are not all in the row is found neither as it stands nor with gaps, and the phrase
    // that holds it is not found either
    for (const Word& w : words_)
        if (w.letters & ~letters)
            return 0;
    if (!narrow)
        return scoreAs(std::u16string_view(static_cast<const char16_t*>(text), size_t(size)), starts, ends, columns,
                       std::u16string_view(phrase_));
    // a word with a character beyond ASCII is not in a row of ASCII, nor the phrase that holds it
    if (!ascii_)
        return 0;
    return scoreAs(std::string_view(static_cast<const char*>(text), size_t(size)), starts, ends, columns,
                   std::string_view(narrowPhrase_));
}

template <class Char>
int FuzzyQuery::scoreAs(std::basic_string_view<Char> text, const int* starts, const int* ends, int columns,
                        std::basic_string_view<Char> phrase) const
{
    const RowText<Char> row{text, starts, ends, columns};
    const FoldTables& tb = tables();

    const int asPhrase = substringScore(row, phrase, options_.wholeWord, tb);
    if (asPhrase == 100)
        return 100;
    if (words_.size() == 1)
        return asPhrase > 0 ? asPhrase : (options_.wholeWord ? 0 : subsequenceScore(row, phrase, tb));

    int sum = 0;
    for (const Word& w : words_) {
        const std::basic_string_view<Char> word = phrase.substr(size_t(w.offset), size_t(w.length));
        int s = substringScore(row, word, options_.wholeWord, tb);
        if (s == 0 && !options_.wholeWord)
            s = subsequenceScore(row, word, tb);
        if (s == 0)
            return asPhrase;
        sum += std::min(s, 93); // a word that is a whole column is not the whole query
    }
    const int byWords = std::max(1, sum / int(words_.size()) - 6);
    return std::max(asPhrase, byWords);
}

bool FoldedRows::append(const FuzzyRow& row, std::uint64_t source)
{
    const qsizetype length = row.narrow_ ? row.bytes_.size() : row.text_.size();
    if (length > 0xFFFF || row.starts_.size() > 0xFF)
        return false;
    Entry e{
        row.letters_, source, 0, std::uint32_t(bounds_.size()), std::uint16_t(length), std::uint8_t(row.starts_.size()),
        !row.narrow_};
    if (row.narrow_) {
        e.text = std::uint32_t(narrow_.size());
        narrow_.insert(narrow_.end(), row.bytes_.begin(), row.bytes_.end());
    } else {
        e.text = std::uint32_t(wide_.size());
        wide_.insert(wide_.end(), row.text_.begin(), row.text_.end());
    }
    for (qsizetype c = 0; c < row.starts_.size(); ++c) {
        bounds_.push_back(std::uint16_t(row.starts_[c]));
        bounds_.push_back(std::uint16_t(row.ends_[c]));
    }
    rows_.push_back(e);
    return true;
}

void FoldedRows::appendFrom(const FoldedRows& other, size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i) {
        Entry e = other.rows_[i];
        const auto bounds = other.bounds_.begin() + std::ptrdiff_t(e.bounds);
        e.bounds = std::uint32_t(bounds_.size());
        bounds_.insert(bounds_.end(), bounds, bounds + 2 * e.columns);
        if (e.wide) {
            const auto text = other.wide_.begin() + std::ptrdiff_t(e.text);
            e.text = std::uint32_t(wide_.size());
            wide_.insert(wide_.end(), text, text + e.length);
        } else {
            const auto text = other.narrow_.begin() + std::ptrdiff_t(e.text);
            e.text = std::uint32_t(narrow_.size());
            narrow_.insert(narrow_.end(), text, text + e.length);
        }
        rows_.push_back(e);
    }
}

size_t FoldedRows::bytes() const
{
    return rows_.capacity() * sizeof(Entry) + narrow_.capacity() + wide_.capacity() * sizeof(char16_t) +
           bounds_.capacity() * sizeof(std::uint16_t);
}

void FoldedRows::clear()
{
    rows_.clear();
    narrow_.clear();
    wide_.clear();
    bounds_.clear();
}

void FoldedRows::shrink()
{
    auto fit = [](auto& v) {
        if (v.capacity() - v.size() > v.size() / 4)
            v.shrink_to_fit();
    };
    fit(rows_);
    fit(narrow_);
    fit(wide_);
    fit(bounds_);
}

int fuzzyScore(const QString& query, const QString& text)
{
    return FuzzyQuery(query).score(text);
}

int fuzzyScore(const QString& query, const QStringList& columns)
{
    return FuzzyQuery(query).score(columns);
}

} // namespace qv::fw
