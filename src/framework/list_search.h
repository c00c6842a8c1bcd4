// "Search All": every row of a list's table scored by the fuzzy matcher against a query, best match first. The
// scoring runs in worker threads, each with a connection of its own over a slice of the row ids, and keeps only row
// ids with their scores; the list then pages through that order.
#pragma once

#include <span>
#include <vector>

#include "framework/fuzzy.h"
#include "framework/list_source.h"

namespace qv::fw {

// The text of a row that the search scores: the chosen fields, each as one column of the matcher. Numbers take
// part as their digits, dates as their day number, times as their standard time, texts without trailing blanks.
class SearchText {
public:
    SearchText() = default;
    SearchText(const ListSource& source, const std::vector<db::Field>& fields);

    // Room for the columns of one row, reused from row to row.
    struct Scratch {
        std::vector<QString> numbers; // the text of values that are not text
        std::vector<QStringView> columns;
    };
    // The row's columns as views into the row (texts) and into `scratch` (the rest).
    std::span<const QStringView> columns(const ListRow& row, Scratch& scratch) const;
    int score(const FuzzyQuery& query, const ListRow& row, Scratch& scratch) const;
    int score(const FuzzyQuery& query, const ListRow& row) const;
    // The fields of the row's record at `position` that the text is made of.
    std::vector<int> fieldsOf(int position) const;

private:
    struct Part {
        int position; // the record in the row
        int field;
    };
    std::vector<Part> parts_;
};

struct RankedRow {
    std::int64_t rowId = 0;
    int score = 0;
};

// Scores every row of `table` (joined as the list joins it) and orders them by falling score, row id within a
// score. `workers` = 0 chooses by the machine and the table's size.
std::vector<RankedRow> rankRows(db::Database& db, db::TableId table, const std::vector<db::TableId>& joins,
                                const SearchText& text, const FuzzyQuery& query, db::Status& status, int workers = 0);

} // namespace qv::fw
