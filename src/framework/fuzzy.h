// The fuzzy matcher behind the lists' "Search All": scores a search text against a row, 0 to 100.
//
// Scale (higher is a closer match; lists order by 200 minus the score, best first):
//   100      the query is a whole column (letter case, accents and extra blanks ignored)
//   90..93   the query starts a column and ends at a word boundary
//   84..87   the query starts a column
//   76..79   the query is one or more whole words inside a column
//   68..71   the query starts a word inside a column
//   56..59   the query is found inside a word
//   20..52   the query's letters appear in order with gaps (at most as many skipped characters as the
//            query has letters; fewer gaps score higher)
//   0        no match, or an empty query
// Within a band, the larger the share of the column that the query covers, the higher the score.
// A query of several words first counts as one phrase; otherwise every word must match on its own
// (anywhere in the row, in any order) and the row scores the average of its words less 6.
// A row of several columns scores as its best column, except that the words of a query may be found in
// different columns.
//
// A query is prepared once (FuzzyQuery) and then scored against any number of rows. Everything here is
// immutable after construction and allocates no shared state, so any thread may score at any time.
#pragma once

#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <cstdint>
#include <span>
#include <string_view>
#include <string>
#include <vector>

namespace qv::fw {

struct FuzzyOptions {
    bool ignoreCase = true;
    bool ignoreAccents = true; // "José" matches "jose"
    bool wholeWord = false;    // when set, a query word matches only a whole word of the row
};

class FuzzyQuery;
class FoldedRows;

// A row's columns folded as a query reads them (letter case and accents as its options say, blanks collapsed),
// built one column at a time and reused from row to row: the text of a large list is scored without allocating.
//
// A row whose characters all fold to ASCII is held one byte a character (`narrow`) and scored as bytes; the first
// character that folds to anything else widens it to UTF-16, as every row added from QStringView is.
class FuzzyRow {
public:
    void clear();

private:
    friend class FuzzyQuery;
    friend class FoldedRows;
    // Ends a column whose folded text was written from `start` up to `end` (after the row's text up to `mark`).
    template <class Text, class Char>
    void close(Text& text, qsizetype mark, qsizetype start, const Char* end, bool any, std::uint64_t letters);
    void widen();

    bool narrow_ = true;
    QVarLengthArray<char, 512> bytes_;    // the narrow row: the columns joined by one blank
    QVarLengthArray<char16_t, 512> text_; // the wide row
    QVarLengthArray<int, 16> starts_;     // where each column starts and ends in it
    QVarLengthArray<int, 16> ends_;
    std::uint64_t letters_ = 0; // a bit for each character in the text but the blank
};

class FuzzyQuery {
public:
    FuzzyQuery() = default;
    explicit FuzzyQuery(const QString& query, FuzzyOptions options = {});

    bool isEmpty() const { return phrase_.empty(); }
    int score(QStringView text) const;
    int score(const QStringList& columns) const;
    int score(std::span<const QStringView> columns) const;

    // The same score built column by column: add() each column to a cleared row, then score() it. A column as
    // UTF-8 scores as its text would.
    void add(FuzzyRow& row, QStringView column) const;
    void addUtf8(FuzzyRow& row, std::string_view column) const;
    int score(const FuzzyRow& row) const;
    // The score of the `i`th row kept in `rows`, which a query of the same folding options folded.
    int score(const FoldedRows& rows, size_t i) const;

    // Whether `other` folds rows as this query does (its rows can be kept for this one).
    bool foldsAs(const FuzzyQuery& other) const
    {
        return options_.ignoreCase == other.options_.ignoreCase &&
               options_.ignoreAccents == other.options_.ignoreAccents;
    }

private:
    struct Word {
        int offset;
        int length;
        std::uint64_t letters; // as FuzzyRow's: a row lacking one of them cannot hold the word
    };
    int scoreFolded(const void* text, qsizetype size, bool narrow, const int* starts, const int* ends, int columns,
                    std::uint64_t letters) const;
    template <class Char>
    int scoreAs(std::basic_string_view<Char> text, const int* starts, const int* ends, int columns,
                std::basic_string_view<Char> phrase) const;

    FuzzyOptions options_;
    const char16_t* foldMap_ = nullptr; // how the options fold the characters of one or two UTF-8 bytes
    std::u16string phrase_;             // folded, blanks collapsed
    std::string narrowPhrase_;          // the same as bytes, where every character is ASCII
    bool ascii_ = true;
    std::vector<Word> words_;
};

// Rows folded once and scored by any number of queries of the same folding options: what each FuzzyRow held, packed
// (a row's text, its columns' bounds and letters), in the order they were added.
class FoldedRows {
public:
    // False, with nothing kept, for a row too long to keep (more than 65,535 characters or 255 columns). `source`
    // tells the text the row was folded from (a digest of it; 0: not told).
    bool append(const FuzzyRow& row, std::uint64_t source = 0);
    // Adds rows [from, to) of `other`, as they are.
    void appendFrom(const FoldedRows& other, size_t from, size_t to);
    size_t size() const { return rows_.size(); }
    std::uint64_t source(size_t i) const { return rows_[i].source; }
    // The memory the rows hold.
    size_t bytes() const;
    // Lets the rows go, keeping their room for the next ones.
    void clear();
    // Gives back the room reserved beyond the rows where it is more than a quarter of what they take.
    void shrink();

private:
    friend class FuzzyQuery;
    struct Entry {
        std::uint64_t letters;
        std::uint64_t source;
        std::uint32_t text;   // where the row's text starts in narrow_ or wide_
        std::uint32_t bounds; // where its columns' starts and ends start in bounds_
        std::uint16_t length;
        std::uint8_t columns;
        bool wide;
    };
    std::vector<Entry> rows_;
    std::vector<char> narrow_;
    std::vector<char16_t> wide_;
    std::vector<std::uint16_t> bounds_; // each column's start and end in its row
};

// The process-wide matcher object: its options, set at program start, apply to every query it scores.
class FuzzyMatcher {
public:
    explicit FuzzyMatcher(FuzzyOptions options = {}) : options_(options) {}
    const FuzzyOptions& options() const { return options_; }
    FuzzyQuery prepare(const QString& query) const { return FuzzyQuery(query, options_); }
    int match(const QString& query, const QString& text) const { return prepare(query).score(text); }

private:
    FuzzyOptions options_;
};

// With the default options: case and accents ignored, words matched inside longer words.
int fuzzyScore(const QString& query, const QString& text);
int fuzzyScore(const QString& query, const QStringList& columns);

} // namespace qv::fw
