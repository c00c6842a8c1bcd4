// Where a list's rows come from: its table alone, or its table joined through the dictionary's relations to
// further tables (a view). A source reads rows in the order and from the position a ScanPlan gives, and one row by
// its row id; it has a connection of its own, so that reading a page never disturbs the thread's record buffers.
#pragma once

#include <memory>
#include <vector>

#include "database/database.h"
#include "framework/list_decl.h"

namespace qv::fw {

class ListSource {
public:
    // Opens the table (and checks the joined tables) on a connection of its own. When it fails, `status` says why
    // and every read answers that status.
    ListSource(db::Database& db, db::TableId table, std::vector<db::TableId> joins, db::Status& status);
    ~ListSource();
    ListSource(const ListSource&) = delete;
    ListSource& operator=(const ListSource&) = delete;

    db::Database& database() { return db_; }
    db::TableId table() const { return table_; }
    const std::vector<db::TableId>& joins() const { return joined_; }
    const db::TableDef& def() const;
    // The place of a table's record in a row (0 = the list's table), -1 when the list does not read it.
    int position(int tableIndex) const;
    ListRow blankRow() const;

    class Reader {
    public:
        virtual ~Reader() = default;
        virtual bool next(ListRow& row) = 0; // false at the end or on error
        virtual db::Status status() const = 0;
        // The rows left out because they could not be read, each named by its file and row.
        virtual const db::SkippedRows& skipped() const = 0;
    };
    // Rows in the plan's order; `joined` are conditions on joined tables (place in the row, condition);
    // `joinedFields` the fields read of each joined record, in join order (missing or empty: every field).
    std::unique_ptr<Reader> scan(const db::ScanPlan& plan,
                                 const std::vector<std::pair<int, db::Condition>>& joined = {},
                                 std::vector<std::vector<int>> joinedFields = {});
    // The list's table alone visited in row order (the plan's fields, text fields as stored) up to row id
    // `lastRowId`; nullopt where the list joins tables or the backend visits no rows so (the caller then reads rows).
    // The table file's data version (see db::TableStore::dataVersion); false where none is told.
    bool dataVersion(std::uint64_t& version);
    std::optional<db::Status> visitFields(const db::ScanPlan& plan, std::int64_t lastRowId, const db::FieldVisit& visit,
                                          db::SkippedRows& skipped);
    // The rows of the list's table written and removed since a mark (see db::TableStore::changesSince); nullopt where
    // the list joins tables or the backend keeps no marks.
    std::optional<db::Status> changesSince(std::int64_t since, db::TableChanges& out);
    // One row by the row id of its list-table record; RecordNotFound when it is gone.
    db::Status fetch(std::int64_t rowId, ListRow& row);
    // The lowest and highest row ids of the list's table (0, 0 when it is empty).
    db::Status rowIdRange(std::int64_t& low, std::int64_t& high);

private:
    db::Database& db_;
    db::TableId table_;
    std::vector<db::TableId> joined_; // the joins that the relations could make, in order
    std::vector<db::ViewJoin> viewJoins_;
    std::unique_ptr<db::TableStore> store_;
    db::Status openStatus_;
};

// The keys a ScanPlan of a list order starts from: the leading values of `key` (and of the parts that order its
// ties) taken from a row.
std::vector<db::Value> keyValues(const db::Record& rec, int key, const std::vector<db::KeyPart>& thenBy = {});

} // namespace qv::fw
