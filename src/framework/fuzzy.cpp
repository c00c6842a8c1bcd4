#include "framework/fuzzy.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <string_view>

namespace qv::fw {

namespace {

// The text of a row after folding: columns joined by one blank, each trimmed with its inner blanks
// collapsed, and where each column starts and ends. Lives on the stack for rows of ordinary size.
struct FoldedRow {
    QVarLengthArray<char16_t, 512> text;
    QVarLengthArray<int, 16> starts;
    QVarLengthArray<int, 16> ends;
};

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

inline bool isWordChar(char16_t c)
{
    return c < 128 ? tables().word[c] : QChar::isLetterOrNumber(char32_t(c));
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

// Appends `in` folded, trimmed and with blank runs collapsed; returns whether anything was appended.
template <typename Buffer> bool appendFolded(QStringView in, Buffer& out, const FuzzyOptions& o)
{
    const FoldTables& t = tables();
    bool any = false, blank = false;
    for (QChar qc : in) {
        const char16_t c = qc.unicode();
        if (isBlank(c)) {
            blank = any;
            continue;
        }
        if (blank) {
            out.push_back(u' ');
            blank = false;
        }
        out.push_back(fold(c, o, t));
        any = true;
    }
    return any;
}

void foldColumns(std::span<const QStringView> columns, const FuzzyOptions& o, FoldedRow& row)
{
    for (QStringView col : columns) {
        const qsizetype mark = row.text.size();
        if (mark > 0)
            row.text.push_back(u' ');
        const int start = int(row.text.size());
        if (appendFolded(col, row.text, o)) {
            row.starts.push_back(start);
            row.ends.push_back(int(row.text.size()));
        } else {
            row.text.resize(mark);
        }
    }
}

// Best band of `p` found as it stands in the row (see the scale in fuzzy.h); 0 when it is not there.
int substringScore(const FoldedRow& row, std::u16string_view p, bool wholeWord)
{
    const std::u16string_view t(row.text.data(), size_t(row.text.size()));
    const int m = int(p.size());
    const int n = int(t.size());
    int best = 0;
    int seg = 0;
    for (size_t found = t.find(p); found != std::u16string_view::npos; found = t.find(p, found + 1)) {
        const int i = int(found);
        while (seg + 1 < row.starts.size() && row.starts[seg + 1] <= i)
            ++seg;
        const int start = row.starts[seg], end = row.ends[seg];
        if (i == start && i + m == end)
            return 100;
        const bool wordStart = i == 0 || !isWordChar(t[size_t(i - 1)]);
        const bool wordEnd = i + m == n || !isWordChar(t[size_t(i + m)]);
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
int subsequenceScore(const FoldedRow& row, std::u16string_view p)
{
    const char16_t* t = row.text.data();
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
    if (bestStart == 0 || !isWordChar(t[bestStart - 1]))
        score += 5;
    return std::min(score, 52);
}

} // namespace

FuzzyQuery::FuzzyQuery(const QString& query, FuzzyOptions options) : options_(options)
{
    appendFolded(query, phrase_, options_);
    int start = 0;
    for (int i = 0; i <= int(phrase_.size()); ++i) {
        if (i == int(phrase_.size()) || phrase_[size_t(i)] == u' ') {
            if (i > start)
                words_.push_back({start, i - start});
            start = i + 1;
        }
    }
}

int FuzzyQuery::score(QStringView text) const
{
    return score(std::span<const QStringView>(&text, 1));
}

int FuzzyQuery::score(const QStringList& columns) const
{
    QVarLengthArray<QStringView, 16> views;
    for (const QString& c : columns)
        views.push_back(c);
    return score(std::span<const QStringView>(views.data(), size_t(views.size())));
}

int FuzzyQuery::score(std::span<const QStringView> columns) const
{
    if (phrase_.empty())
        return 0;
    FoldedRow row;
    foldColumns(columns, options_, row);
    if (row.text.size() == 0)
        return 0;

    const std::u16string_view phrase(phrase_);
    const int asPhrase = substringScore(row, phrase, options_.wholeWord);
    if (asPhrase == 100)
        return 100;
    if (words_.size() == 1)
        return asPhrase > 0 ? asPhrase : (options_.wholeWord ? 0 : subsequenceScore(row, phrase));

    int sum = 0;
    for (const Word& w : words_) {
        const std::u16string_view word = phrase.substr(size_t(w.offset), size_t(w.length));
        int s = substringScore(row, word, options_.wholeWord);
        if (s == 0 && !options_.wholeWord)
            s = subsequenceScore(row, word);
        if (s == 0)
            return asPhrase;
        sum += std::min(s, 93); // a word that is a whole column is not the whole query
    }
    const int byWords = std::max(1, sum / int(words_.size()) - 6);
    return std::max(asPhrase, byWords);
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
