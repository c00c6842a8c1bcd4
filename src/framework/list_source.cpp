/*
 * Reads a list's rows either from the store of one table or, once at least one join has been
 * resolved, through a view cursor of the backend. The constructor settles the joins, checks the
 * declarations and opens the list table's store; the outcome stays in openStatus_, which every
 * read consults before it touches store_. The order of records is shared throughout: the list's
 * table first, then joined_, which runs parallel to viewJoins_. Readers fill the records a row
 * already has, so a caller starts from blankRow().
 */
#include "framework/list_source.h"

#include "database/nul_check.h"

#include <optional>

namespace qv::fw {

namespace {

// How `table` joins a view of `tables` (dictionary indexes, primary first): through the first relation that links
// it, either way, to a table already in the view. nullopt when none does.
std::optional<db::ViewJoin> joinOf(const db::Schema& schema, const std::vector<int>& tables, int table)
{
    // Gives a table's place in the view, not its dictionary index; -1 when the view does not hold
    // it.
    auto place = [&](int t) {
        for (size_t i = 0; i < tables.size(); ++i)
            if (tables[i] == t)
                return static_cast<int>(i);
        return -1;
    };
    const db::TableDef& joined = schema.tables()[static_cast<size_t>(table)];
    for (const auto& r : schema.relations()) {
        const int parent = schema.tableIndex(r.parentTable);
        const int child = schema.tableIndex(r.childTable);
        int from = -1;
        bool joinedIsParent = false;
        // With a view of tables {5, 2} and table 7 to join, a relation of parent 7 and child 2
        // gives from = 1 and joinedIsParent = true.
        if (parent == table && place(child) >= 0) {
            from = place(child);
            joinedIsParent = true;
        } else if (child == table && place(parent) >= 0) {
            from = place(parent);
        }
        // This relation does not connect the table to the view as it stands; a later one still
        // may.
        if (from < 0)
            continue;
        // `from` is a place in the view, so it goes through `tables` to reach the dictionary
        // index.
        const db::TableDef& fromDef = schema.tables()[static_cast<size_t>(tables[static_cast<size_t>(from)])];
        db::ViewJoin j;
        j.table = table;
        j.from = from;
        // A relation pairs parent field with child field, while a join wants the field of the
        // table already in the view first. The pair is therefore turned round when the joined
        // table is the parent.
        for (const auto& [pf, cf] : r.links)
            j.links.emplace_back(fromDef.fieldIndex(joinedIsParent ? cf : pf),
                                 joined.fieldIndex(joinedIsParent ? pf : cf));
        return j;
    }
    return std::nullopt;
}

// Stands in for a cursor when a scan cannot begin, so that scan() hands back a reader in that case
// too: the first next() is false and status() holds the reason.
class FailedReader final : public ListSource::Reader {
public:
    explicit FailedReader(db::Status s) : status_(std::move(s)) {}
    bool next(ListRow&) override { return false; }
    db::Status status() const override { return status_; }
    const db::SkippedRows& skipped() const override { return none_; }

private:
    db::Status status_;
    db::SkippedRows none_;
};

class TableReader final : public ListSource::Reader {
public:
    explicit TableReader(std::unique_ptr<db::RowCursor> c) : cursor_(std::move(c)) {}
    bool next(ListRow& row) override { return cursor_->next(row.records.front()); }
    db::Status status() const override { return cursor_->status(); }
    const db::SkippedRows& skipped() const override { return cursor_->skipped(); }

private:
    std::unique_ptr<db::RowCursor> cursor_;
};

class ViewReader final : public ListSource::Reader {
public:
    explicit ViewReader(std::unique_ptr<db::ViewCursor> c) : cursor_(std::move(c)) {}
    bool next(ListRow& row) override
    {
        // The pointers are gathered anew for each row, since the caller may pass a different row
        // each time. Their order must be that of the joins, as blankRow() lays the records out.
        into_.clear();
        for (auto& r : row.records)
            into_.push_back(&r);
        return cursor_->next(into_);
    }
    db::Status status() const override { return cursor_->status(); }
    const db::SkippedRows& skipped() const override { return cursor_->skipped(); }

private:
    std::unique_ptr<db::ViewCursor> cursor_;
    std::vector<db::Record*> into_;
};

} // namespace

std::vector<db::Value> keyValues(const db::Record& rec, int key, const std::vector<db::KeyPart>& thenBy)
{
    std::vector<db::Value> out;
    // Without a key there are no leading values, and `thenBy` is left out as well.
    if (key < 0)
        return out;
    const db::KeyDef& k = rec.def().keys()[static_cast<size_t>(key)];
    out.reserve(k.parts.size() + thenBy.size());
    for (const auto& p : k.parts)
        out.push_back(rec.value(rec.def().fieldIndex(p.field)));
    // The tie-breaking values follow the key's own, part by part: a key of two parts and one
    // further part give three values.
    for (const auto& p : thenBy)
        out.push_back(rec.value(rec.def().fieldIndex(p.field)));
    return out;
}

ListSource::ListSource(db::Database& db, db::TableId table, std::vector<db::TableId> joins, db::Status& status)
    : db_(db), table_(table)
{
    // Grows with each join that is made, so a later table can hang from one joined before it; the
    // order of `joins` therefore matters. A table that no relation links to the view so far is
    // left out of the list.
    std::vector<int> tables{table.index};
    for (db::TableId t : joins) {
        if (auto j = joinOf(db.schema(), tables, t.index)) {
            viewJoins_.push_back(std::move(*j));
            joined_.push_back(t);
            tables.push_back(t.index);
        }
    }
    for (int t : tables) {
        // Returning here leaves store_ null, which is why the reads test openStatus_ first.
        if (!db.declares(t)) {
            openStatus_ = {db::ErrorCode::FileNotFound,
                           QStringLiteral("The table %1 is not declared by this program.")
                               .arg(QString::fromStdString(db.schema().tables()[static_cast<size_t>(t)].name())),
                           {}};
            status = openStatus_;
            return;
        }
    }
    // Only the list's own table is opened here; scanView() is given the joined tables by their
    // locations.
    store_ = db.backend().open(def(), table.index, db.location(table.index), openStatus_);
    status = openStatus_;
}

ListSource::~ListSource() = default;

const db::TableDef& ListSource::def() const
{
    return db_.schema().tables()[static_cast<size_t>(table_.index)];
}

int ListSource::position(int tableIndex) const
{
    if (tableIndex == table_.index)
        return 0;
    // Place 0 is the list's table, so joined_[0] stands at place 1.
    for (size_t i = 0; i < joined_.size(); ++i)
        if (joined_[i].index == tableIndex)
            return static_cast<int>(i) + 1;
    return -1;
}

ListRow ListSource::blankRow() const
{
    ListRow row;
    row.records.emplace_back(&def(), table_.index);
    for (db::TableId t : joined_)
        row.records.emplace_back(&db_.schema().tables()[static_cast<size_t>(t.index)], t.index);
    return row;
}

std::unique_ptr<ListSource::Reader> ListSource::scan(const db::ScanPlan& plan,
                                                     const std::vector<std::pair<int, db::Condition>>& joined,
                                                     std::vector<std::vector<int>> joinedFields)
{
    if (!openStatus_.ok())
        return std::make_unique<FailedReader>(openStatus_);
    // a value holding a NUL is refused as the thread's reads refuse it, in the same words on a file and a server
    if (viewJoins_.empty()) {
        if (db::Status nul = db::refuseNulInScan(def(), plan); !nul.ok())
            return std::make_unique<FailedReader>(std::move(nul));
        // With one table there is nothing joined, so `joined` and `joinedFields` play no part on
        // this path.
        return std::make_unique<TableReader>(store_->scan(plan));
    }
    db::ViewQuery q;
    q.primary = table_.index;
    q.joins = viewJoins_;
    q.scan = plan;
    q.joinedConditions = joined;
    q.joinedFields = std::move(joinedFields);
    if (db::Status nul = db::refuseNulInView(db_.schema(), q); !nul.ok())
        return std::make_unique<FailedReader>(std::move(nul));
    // The locations follow the places in the row: the list's table, then the joins in order.
    std::vector<QString> locations{db_.location(table_.index)};
    for (db::TableId t : joined_)
        locations.push_back(db_.location(t.index));
    return std::make_unique<ViewReader>(db_.backend().scanView(db_.schema(), q, locations));
}

bool ListSource::dataVersion(std::uint64_t& version)
{
    return openStatus_.ok() && store_->dataVersion(version);
}

std::optional<db::Status> ListSource::visitFields(const db::ScanPlan& plan, std::int64_t lastRowId,
                                                  const db::FieldVisit& visit, db::SkippedRows& skipped)
{
    // A failed opening answers nullopt too; a caller that then falls back to scan() gets the
    // opening's error from its reader.
    if (!openStatus_.ok() || !viewJoins_.empty())
        return std::nullopt;
    return store_->visitFields(plan, lastRowId, visit, skipped);
}

std::optional<db::Status> ListSource::changesSince(std::int64_t since, db::TableChanges& out)
{
    if (!openStatus_.ok() || !viewJoins_.empty())
        return std::nullopt;
    return store_->changesSince(since, out);
}

db::Status ListSource::fetch(std::int64_t rowId, ListRow& row)
{
    if (!openStatus_.ok())
        return openStatus_;
    if (viewJoins_.empty())
        return store_->fetchRow(rowId, row.records.front());
    // the row with the smallest id above rowId - 1, which is the row itself when it is still there
    db::ScanPlan plan;
    // For row 8 the scan starts after 7. If 8 is gone and 9 comes next, the ids differ and the
    // answer is RecordNotFound.
    plan.startRowId = rowId - 1;
    auto reader = scan(plan);
    // Read into a row of its own, so that the caller's row stays as it was when the record is not
    // found.
    ListRow probe = blankRow();
    if (rowId > 0 && reader->next(probe) && probe.rowId() == rowId) {
        row = std::move(probe);
        return {};
    }
    // next() is false both at the end and on an error, so a failed read has to be told apart
    // before the row is called missing.
    if (!reader->status().ok())
        return reader->status();
    return {db::ErrorCode::RecordNotFound, QStringLiteral("Record Not Found"), {}};
}

db::Status ListSource::rowIdRange(std::int64_t& low, std::int64_t& high)
{
    // Set before any read, so that a failed opening or an empty table leaves 0, 0.
    low = high = 0;
    if (!openStatus_.ok())
        return openStatus_;
    db::Record rec(&def(), table_.index);
    // Each direction reads one row, the first it meets: with ids 3, 8 and 12, forward gives low =
    // 3 and backward gives high = 12.
    for (bool backward : {false, true}) {
        db::ScanPlan plan;
        plan.backward = backward;
        plan.fields = {0}; // the row ids are all it needs
        auto cursor = store_->scan(plan);
        // The cursor's status separates an empty table, which is no error, from a read that
        // failed.
        if (!cursor->next(rec))
            return cursor->status();
        (backward ? high : low) = rec.rowId();
    }
    return {};
}

} // namespace qv::fw
