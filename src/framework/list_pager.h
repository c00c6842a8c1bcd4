// The page of rows a list shows. A list never loads its whole table: in a key order it reads one page at a time from
// a position in the key (keyset paging: the key's values and the row id of the row it continues from); in the
// search order it pages through the ranked row ids. The current (highlighted) row survives refreshes; a page at the
// top of the list stays at the top.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "framework/list_search.h"
#include "framework/list_source.h"

namespace qv::fw {

class ListPager {
public:
    explicit ListPager(ListSource& source) : source_(source) {}
    ~ListPager() { releaseRanking(std::move(rankedRows_)); }
    ListPager(const ListPager&) = delete;
    ListPager& operator=(const ListPager&) = delete;

    void setPageSize(int rows) { pageSize_ = std::max(1, rows); }
    int pageSize() const { return pageSize_; }

    // A key order (-1: file order) limited by conditions on the list's table and on joined tables (place, condition);
    // `thenBy` orders the rows the key leaves tied.
    void setKeyOrder(int key, std::vector<db::Condition> conditions,
                     std::vector<std::pair<int, db::Condition>> joined = {}, std::vector<db::KeyPart> thenBy = {});
    // The search order: row ids best first.
    void setRankedOrder(std::vector<RankedRow> ranked);
    bool isRanked() const { return ranked_; }
    int key() const { return ranked_ ? -1 : key_; }
    size_t rankedCount() const { return rankedRows_.size(); }

    // Runs on every row read, before it joins the page (the search score, …).
    void onLoad(std::function<void(ListRow&)> f) { onLoad_ = std::move(f); }

    db::Status first();
    db::Status last();
    db::Status pageDown();
    db::Status pageUp();
    db::Status down();
    db::Status up();
    // The first row at or after the leading key values, shown at the top of the page.
    db::Status locate(const std::vector<db::Value>& start);
    // The row (by its key values in this order and its row id), or the one that now stands at its place.
    db::Status locateRow(const db::Record& rec);
    // Reads the page again around the current row, which stays current while it exists.
    db::Status refresh();
    void clear();

    const std::vector<ListRow>& rows() const { return rows_; }
    int current() const { return current_; }
    const ListRow* currentRow() const { return current_ >= 0 ? &rows_[static_cast<size_t>(current_)] : nullptr; }
    void setCurrent(int index);
    bool isEmpty() const { return rows_.empty(); }
    // Whether rows exist before the page's first row / after its last row (as far as the last read knew).
    bool hasBefore() const { return moreBefore_; }
    bool hasAfter() const { return moreAfter_; }
    // The rows the reads since the last call left out because they could not be read (the page shows the others).
    db::SkippedRows takeSkipped() { return std::exchange(skipped_, {}); }

private:
    // Up to `n` rows of the scan, each passed to the load hook.
    std::vector<ListRow> scan(const db::ScanPlan& plan, int n, db::Status& s);
    std::vector<ListRow> read(bool backward, const db::Record* anchor, bool inclusive, int n, db::Status& s);
    void boundLeadingPart(db::ScanPlan& plan) const;
    std::vector<ListRow> readFromValues(const std::vector<db::Value>& start, int n, db::Status& s);
    db::Status around(const db::Record& anchor, int index);
    // refresh() of a page at the top of the list: it stays at the top, so that a row added above it shows, with the
    // current row (`current`, as it stands now) current wherever it now stands on the page.
    db::Status refreshTop(const db::Record& current);
    // The page of the rows read from a position on (`fwd`) and those before it, `index` of them above the position;
    // the last page when none were read.
    db::Status pageFrom(std::vector<ListRow> fwd, int index);
    // A page on in the key order (back with `backward`); at the file's end its last (first) row becomes current.
    db::Status turnPage(bool backward);
    void show(std::vector<ListRow> rows, int current);
    // search order
    db::Status loadRanked(size_t top, int current);
    int rankedIndexOf(std::int64_t rowId) const;

    ListSource& source_;
    db::SkippedRows skipped_;
    int pageSize_ = 20;
    bool ranked_ = false;
    int key_ = -1;
    std::vector<db::KeyPart> thenBy_;
    std::vector<db::Condition> conditions_;
    std::vector<std::pair<int, db::Condition>> joined_;
    std::vector<RankedRow> rankedRows_;
    size_t top_ = 0; // search order: the ranked index of the page's first row
    std::vector<ListRow> rows_;
    int current_ = -1;
    bool moreBefore_ = false;
    bool moreAfter_ = false;
    std::function<void(ListRow&)> onLoad_;
};

} // namespace qv::fw
