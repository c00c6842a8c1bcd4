/*
 * Keeps one page of a list in memory and moves it over a larger set of rows, with a current row
 * and flags for more rows before and after. There are two orders: a key order, read from the
 * source by position from a row's key values, and a ranked order, a list of row ids fetched one by
 * one. An order is set first and a move such as first() or locate() then loads the page. Key moves
 * mostly read one row beyond the page to learn whether more follow, join the rows with compose()
 * and hand them to show(); ranked moves go through loadRanked().
 */
#include "framework/list_pager.h"

#include <algorithm>

namespace qv::fw {

// Sets the order without reading: the rows of the previous page stay until a move replaces them.
// The further key parts are dropped when there is no key for them to follow.
void ListPager::setKeyOrder(int key, std::vector<db::Condition> conditions,
                            std::vector<std::pair<int, db::Condition>> joined, std::vector<db::KeyPart> thenBy)
{
    ranked_ = false;
    releaseRanking(std::move(rankedRows_));
    key_ = key;
    thenBy_ = key >= 0 ? std::move(thenBy) : std::vector<db::KeyPart>{};
    conditions_ = std::move(conditions);
    joined_ = std::move(joined);
}

// Swaps the new ranking in before the old one is handed to releaseRanking(), and starts again from
// the top. As with setKeyOrder(), no rows are loaded yet.
void ListPager::setRankedOrder(std::vector<RankedRow> ranked)
{
    ranked_ = true;
    releaseRanking(std::exchange(rankedRows_, std::move(ranked)));
    top_ = 0;
}

// Drops the page but not the order, its conditions or the ranking, so a later first() fills it
// again.
void ListPager::clear()
{
    rows_.clear();
    current_ = -1;
    moreBefore_ = moreAfter_ = false;
}

// Keeps the invariant the moves rely on: -1 for an empty page, otherwise an index inside it. The
// empty case stands apart because a clamp with its upper bound below the lower one is undefined.
void ListPager::setCurrent(int index)
{
    if (rows_.empty())
        current_ = -1;
    else
        current_ = std::clamp(index, 0, static_cast<int>(rows_.size()) - 1);
}

// Replaces the page and the current index but not moreBefore_ and moreAfter_, which the callers
// set afterwards.
void ListPager::show(std::vector<ListRow> rows, int current)
{
    rows_ = std::move(rows);
    setCurrent(current);
}

// ------------------------------------------------------------------------------------------- key orders

// The position in a key is a test over all its parts and the row id, which SQLite cannot turn into an index range
// by itself: the same bound on the key's first part alone (implied by the position) lets it seek instead of scan.
void ListPager::boundLeadingPart(db::ScanPlan& plan) const
{
    // Without a key or start values there is no leading part to bound.
    if (plan.key < 0 || plan.start.empty())
        return;
    const db::TableDef& def = source_.def();
    const db::KeyDef& k = def.keys()[static_cast<size_t>(plan.key)];
    const int field = def.fieldIndex(k.parts.front().field);
    const db::Type type = def.fields()[static_cast<size_t>(field)].type.type;
    const bool text = type == db::Type::String || type == db::Type::Memo;
    // True when the values of the first part grow in the reading direction. An ascending key read
    // forward from "M" gets >= "M", and read backward <= "M"; a descending key swaps the two. The
    // bound includes equality, since rows that tie on the first part may still lie beyond the
    // position.
    const bool up = k.parts.front().descending == plan.backward;
    plan.conditions.push_back(
        {field, up ? db::CompareOp::Ge : db::CompareOp::Le, plan.start.front(), k.noCase && text});
}

// Reads at most n rows. Those read before a failure are returned too, so callers must look at s
// before using them.
std::vector<ListRow> ListPager::scan(const db::ScanPlan& plan, int n, db::Status& s)
{
    auto reader = source_.scan(plan, joined_);
    std::vector<ListRow> out;
    ListRow row = source_.blankRow();
    while (static_cast<int>(out.size()) < n && reader->next(row)) {
        // The reader fills the same row again on the next turn, so a copy is stored, and onLoad_
        // works on that copy.
        out.push_back(row);
        if (onLoad_)
            onLoad_(out.back());
    }
    s = reader->status();
    const db::SkippedRows& skipped = reader->skipped();
    // Appended, so the skipped rows of both reads of one move are kept.
    skipped_.insert(skipped_.end(), skipped.begin(), skipped.end());
    return out;
}

// Reads from the anchor in the current order, or from the end of the list that the direction
// starts at when the anchor is null. Backward reads return the nearest row first, which is the
// order compose() expects for its rows above.
std::vector<ListRow> ListPager::read(bool backward, const db::Record* anchor, bool inclusive, int n, db::Status& s)
{
    db::ScanPlan plan;
    plan.key = key_;
    plan.thenBy = thenBy_;
    plan.backward = backward;
    plan.conditions = conditions_;
    if (anchor) {
        plan.start = keyValues(*anchor, key_, thenBy_);
        // a position with its row id continues after (or before) that row; one id further includes it
        if (inclusive)
            plan.startRowId = backward ? anchor->rowId() + 1 : anchor->rowId() - 1;
        else
            plan.startRowId = anchor->rowId();
        plan.startExclusive = !inclusive;
        boundLeadingPart(plan);
    }
    return scan(plan, n, s);
}

// Reads forward from key values that need not belong to a row. No row id is set, as there is no
// row to take it from; without a key the values are ignored and the read starts at the head.
std::vector<ListRow> ListPager::readFromValues(const std::vector<db::Value>& start, int n, db::Status& s)
{
    db::ScanPlan plan;
    plan.key = key_;
    plan.thenBy = thenBy_;
    plan.conditions = conditions_;
    if (key_ >= 0)
        plan.start = start;
    boundLeadingPart(plan);
    return scan(plan, n, s);
}

namespace {

// The page made of rows before a position (nearest first) and rows from it on, `above` of the first kind wanted
// above the position; fewer below the position take more from above.
struct Composed {
    std::vector<ListRow> rows;
    int current = 0;
    bool before = false;
    bool after = false;
};

// With n = 10 and 3 rows wanted above, 11 rows back and 4 forward first give 3 + 4; the shortfall
// raises the upper part to 6, so the page is full and current is 6. Five rows back are left over,
// so before is true, and after is false.
Composed compose(std::vector<ListRow> back, std::vector<ListRow> fwd, int above, int n)
{
    Composed c;
    int up = std::min<int>(above, static_cast<int>(back.size()));
    const int down = std::min<int>(static_cast<int>(fwd.size()), n - up);
    if (up + down < n)
        up = std::min<int>(static_cast<int>(back.size()), n - down);
    c.rows.reserve(static_cast<size_t>(up + down));
    // The rows before the position came nearest first, so they are taken in reverse to stand in
    // list order.
    for (int i = up - 1; i >= 0; --i)
        c.rows.push_back(std::move(back[static_cast<size_t>(i)]));
    for (int i = 0; i < down; ++i)
        c.rows.push_back(std::move(fwd[static_cast<size_t>(i)]));
    c.current = up;
    c.before = static_cast<int>(back.size()) > up;
    c.after = static_cast<int>(fwd.size()) > down;
    return c;
}

} // namespace

db::Status ListPager::first()
{
    if (ranked_)
        return loadRanked(0, 0);
    db::Status s;
    auto fwd = read(false, nullptr, true, pageSize_ + 1, s);
    // A failed read returns before show(), which leaves the old page in place; the other key moves
    // do the same.
    if (!s.ok())
        return s;
    Composed c = compose({}, std::move(fwd), 0, pageSize_);
    show(std::move(c.rows), 0);
    moreBefore_ = false;
    moreAfter_ = c.after;
    return {};
}

db::Status ListPager::last()
{
    if (ranked_) {
        const size_t n = static_cast<size_t>(pageSize_);
        // The last full page starts at size less page size, or at 0 for a shorter ranking: 25 rows
        // in pages of 10 start at 15.
        return loadRanked(rankedRows_.size() > n ? rankedRows_.size() - n : 0, pageSize_ - 1);
    }
    db::Status s;
    auto back = read(true, nullptr, true, pageSize_ + 1, s);
    if (!s.ok())
        return s;
    Composed c = compose(std::move(back), {}, pageSize_, pageSize_);
    show(std::move(c.rows), static_cast<int>(c.rows.size()) - 1);
    moreBefore_ = c.before;
    moreAfter_ = false;
    return {};
}

db::Status ListPager::around(const db::Record& anchorIn, int index)
{
    const db::Record anchor = anchorIn; // the anchor may be a row of the page being replaced
    db::Status s;
    auto fwd = read(false, &anchor, true, pageSize_ + 1, s);
    if (!s.ok())
        return s;
    return pageFrom(std::move(fwd), index);
}

// Completes a page from the rows at and after a position, with index rows wanted above it. Nothing
// at or after the position means it lies past the end, so the last page is shown.
db::Status ListPager::pageFrom(std::vector<ListRow> fwd, int index)
{
    if (fwd.empty())
        return last();
    db::Status s;
    // The rows above are read from the first row found, not from the position asked for: that row
    // may be gone, and locate() has only values. This has to come before fwd is moved away.
    auto back = read(true, &fwd.front().primary(), false, pageSize_ + 1, s);
    if (!s.ok())
        return s;
    Composed c = compose(std::move(back), std::move(fwd), index, pageSize_);
    show(std::move(c.rows), c.current);
    moreBefore_ = c.before;
    moreAfter_ = c.after;
    return {};
}

db::Status ListPager::locate(const std::vector<db::Value>& start)
{
    // Key values say nothing about a place in a ranking, so its start is shown.
    if (ranked_)
        return first();
    db::Status s;
    auto fwd = readFromValues(start, pageSize_ + 1, s);
    if (!s.ok())
        return s;
    return pageFrom(std::move(fwd), 0);
}

db::Status ListPager::locateRow(const db::Record& rec)
{
    if (ranked_) {
        const int at = rankedIndexOf(rec.rowId());
        // A row that is not in the ranking leaves the order as it is and the present page is
        // loaded again.
        if (at < 0)
            return refresh();
        const size_t index = static_cast<size_t>(at);
        const size_t top = index >= static_cast<size_t>(std::max(current_, 0))
                               ? index - static_cast<size_t>(std::max(current_, 0))
                               : 0;
        return loadRanked(top, static_cast<int>(index - top));
    }
    return around(rec, std::max(current_, 0));
}

db::Status ListPager::refresh()
{
    if (ranked_) {
        // The id is taken before loadRanked() replaces the rows. Deleted rows shift the others on
        // the page, so the current row is looked up again by id rather than trusted to its old
        // index.
        const std::int64_t id = currentRow() ? currentRow()->rowId() : 0;
        const int keep = std::max(current_, 0);
        db::Status s = loadRanked(top_, keep);
        if (!s.ok() || id == 0)
            return s;
        for (size_t i = 0; i < rows_.size(); ++i)
            if (rows_[i].rowId() == id)
                current_ = static_cast<int>(i);
        return s;
    }
    if (rows_.empty())
        return first();
    // the current row as it stands now: a write that moved it in the order (another state, another name) takes the
    // page to its new place, and it stays current there
    ListRow now = source_.blankRow();
    const ListRow& shown = rows_[static_cast<size_t>(current_)];
    if (const db::Status s = source_.fetch(shown.rowId(), now); s.ok()) {
        // On the first page the rows are read again from the head: reading around the current row
        // would keep the same number of rows above it and push newly added ones off the top.
        if (!moreBefore_)
            return refreshTop(now.primary());
        return around(now.primary(), current_);
    } else if (s.code != db::ErrorCode::RecordNotFound)
        return s;
    return around(shown.primary(), current_); // gone: the row that now stands at its place
}

db::Status ListPager::refreshTop(const db::Record& current)
{
    db::Status s;
    auto fwd = read(false, nullptr, true, pageSize_ + 1, s);
    if (!s.ok())
        return s;
    const int n = std::min<int>(pageSize_, static_cast<int>(fwd.size()));
    // The search stops at the page size, because the extra row read ahead is not part of the page.
    // Moving fwd inside the loop is harmless, as the function returns at once.
    for (int i = 0; i < n; ++i)
        if (fwd[static_cast<size_t>(i)].rowId() == current.rowId()) {
            Composed c = compose({}, std::move(fwd), 0, pageSize_);
            show(std::move(c.rows), i);
            moreBefore_ = false;
            moreAfter_ = c.after;
            return {};
        }
    return around(current, current_); // pushed off the first page: it stays where it stood on the page
}

db::Status ListPager::pageDown()
{
    if (ranked_) {
        const size_t n = static_cast<size_t>(pageSize_);
        // The highest top that still fills a page. With 25 rows and pages of 10, the tops run 0,
        // 10, 15; from 15 a further page down only moves the current row to the last one.
        const size_t maxTop = rankedRows_.size() > n ? rankedRows_.size() - n : 0;
        if (top_ >= maxTop) {
            setCurrent(static_cast<int>(rows_.size()) - 1);
            return {};
        }
        return loadRanked(std::min(top_ + n, maxTop), current_);
    }
    return turnPage(false);
}

db::Status ListPager::pageUp()
{
    if (ranked_) {
        if (top_ == 0) {
            setCurrent(0);
            return {};
        }
        const size_t n = static_cast<size_t>(pageSize_);
        return loadRanked(top_ > n ? top_ - n : 0, current_);
    }
    return turnPage(true);
}

// Turns a page in key order from its outermost row in that direction. The current index stays the
// same, so the cursor keeps its height on the new page.
db::Status ListPager::turnPage(bool backward)
{
    if (rows_.empty())
        return first();
    db::Status s;
    const ListRow& edge = backward ? rows_.front() : rows_.back();
    auto next = read(backward, &edge.primary(), false, pageSize_ + 1, s);
    if (!s.ok())
        return s;
    // Nothing further: the page stays, its flag is corrected and the current row goes to the edge.
    if (next.empty()) {
        (backward ? moreBefore_ : moreAfter_) = false;
        setCurrent(backward ? 0 : static_cast<int>(rows_.size()) - 1);
        return {};
    }
    const int keep = current_;
    Composed c;
    if (backward) {
        c = compose(std::move(next), rows_, pageSize_, pageSize_);
    } else {
        // the next rows fill the page; a short end keeps the last rows of this page above them
        const int above = std::max(0, pageSize_ - static_cast<int>(next.size()));
        c = compose({rows_.rbegin(), rows_.rend()}, std::move(next), above, pageSize_);
    }
    show(std::move(c.rows), keep);
    // On the side it leaves, compose() sees just the old page, so an earlier flag for rows beyond
    // that page still counts.
    moreBefore_ = backward ? c.before : moreBefore_ || c.before;
    moreAfter_ = backward ? moreAfter_ || c.after : c.after;
    return {};
}

// Moves within the page when it can and otherwise shifts the page by one row.
db::Status ListPager::down()
{
    if (current_ >= 0 && current_ + 1 < static_cast<int>(rows_.size())) {
        ++current_;
        return {};
    }
    if (rows_.empty())
        return first();
    if (ranked_) {
        if (top_ + rows_.size() >= rankedRows_.size())
            return {};
        return loadRanked(top_ + 1, pageSize_ - 1);
    }
    db::Status s;
    // Two rows: one to show, the other to tell whether more follow.
    auto fwd = read(false, &rows_.back().primary(), false, 2, s);
    if (!s.ok() || fwd.empty()) {
        moreAfter_ = false;
        return s;
    }
    // A full page gives up its first row to make room, so from now on there are rows before it. A
    // page not yet full simply grows.
    if (static_cast<int>(rows_.size()) >= pageSize_) {
        rows_.erase(rows_.begin());
        moreBefore_ = true;
    }
    rows_.push_back(std::move(fwd.front()));
    moreAfter_ = fwd.size() > 1;
    current_ = static_cast<int>(rows_.size()) - 1;
    return {};
}

// The mirror of down(): a full page gives up its last row, and the new one becomes current at the
// top.
db::Status ListPager::up()
{
    if (current_ > 0) {
        --current_;
        return {};
    }
    if (rows_.empty())
        return first();
    if (ranked_) {
        if (top_ == 0)
            return {};
        return loadRanked(top_ - 1, 0);
    }
    db::Status s;
    auto back = read(true, &rows_.front().primary(), false, 2, s);
    if (!s.ok() || back.empty()) {
        moreBefore_ = false;
        return s;
    }
    if (static_cast<int>(rows_.size()) >= pageSize_) {
        rows_.pop_back();
        moreAfter_ = true;
    }
    rows_.insert(rows_.begin(), std::move(back.front()));
    moreBefore_ = back.size() > 1;
    current_ = 0;
    return {};
}

// ------------------------------------------------------------------------------------------ search order

int ListPager::rankedIndexOf(std::int64_t rowId) const
{
    for (size_t i = 0; i < rankedRows_.size(); ++i)
        if (rankedRows_[i].rowId == rowId)
            return static_cast<int>(i);
    return -1;
}

// Loads a page of the ranking from top on. Rows deleted since are removed from rankedRows_ on the
// way, so indexes into it held from before the call may no longer fit.
db::Status ListPager::loadRanked(size_t top, int current)
{
    std::vector<ListRow> rows;
    ListRow row = source_.blankRow();
    auto fetch = [&](size_t i, bool& gone) -> db::Status {
        gone = false;
        db::Status s = source_.fetch(rankedRows_[i].rowId, row);
        if (s.code == db::ErrorCode::RecordNotFound) {
            // deleted since the search: it leaves the order
            rankedRows_.erase(rankedRows_.begin() + static_cast<std::ptrdiff_t>(i));
            gone = true;
            return {};
        }
        if (s.ok()) {
            // The score comes from the search and not from the stored row, and is set before
            // onLoad_ sees the row.
            row.score = rankedRows_[i].score;
            if (onLoad_)
                onLoad_(row);
        }
        return s;
    };
    top = std::min(top, rankedRows_.size());
    size_t i = top;
    while (static_cast<int>(rows.size()) < pageSize_ && i < rankedRows_.size()) {
        bool gone = false;
        db::Status s = fetch(i, gone);
        if (!s.ok())
            return s;
        // After a removal the next entry has moved to index i, so i advances only for a row that
        // was kept.
        if (!gone) {
            rows.push_back(row);
            ++i;
        }
    }
    // a short last page takes rows from before it
    while (static_cast<int>(rows.size()) < pageSize_ && top > 0) {
        // When the entry here is gone, the first row of the page slides into its index, so top
        // still points at it.
        --top;
        bool gone = false;
        db::Status s = fetch(top, gone);
        if (!s.ok())
            return s;
        if (!gone)
            rows.insert(rows.begin(), row);
        else
            --i;
    }
    top_ = top;
    show(std::move(rows), current);
    moreBefore_ = top_ > 0;
    // Measured after the removals, so deleted rows no longer count as rows to come.
    moreAfter_ = top_ + rows_.size() < rankedRows_.size();
    return {};
}

} // namespace qv::fw
