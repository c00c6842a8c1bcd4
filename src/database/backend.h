// The storage behind the record engine. The engine speaks only these interfaces; everything that is
// particular to one database (SQL dialect, pragmas, attaching files) stays in the backend.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "database/record.h"

namespace qv::db {

enum class ErrorCode {
    None = 0,
    FileNotFound = 2,
    AccessDenied = 5,
    ProcedureNotDefined = 30,
    RecordNotFound = 35,
    DuplicateKey = 40,
    InvalidData = 47,
    RecordChanged = 89,
    NotADatabase = 90, // damaged or foreign file
    FileSystem = 91,
    Busy = 92,
    ServerLost = 93, // the database server cannot be reached now (stopped, restarted, the network down)
    Validation = 100,
};

struct Status {
    ErrorCode code = ErrorCode::None;
    QString message; // the standard text, with the key, field or file it concerns
    QString detail;  // for the one who reads the details (path, backend's own message)

    bool ok() const { return code == ErrorCode::None; }
    explicit operator bool() const { return ok(); }
    static Status success() { return {}; }
};

// A bounded wait on this thread: while one stands, a statement that meets a file another connection holds, or a
// server that does not answer, gives up after `ms` milliseconds instead of after the store's usual wait (a window
// that keeps its change and writes it again on its next tick stays responsive meanwhile). Nested bounds keep the
// shorter.
class ShortWait {
public:
    explicit ShortWait(int ms);
    ~ShortWait();
    ShortWait(const ShortWait&) = delete;
    ShortWait& operator=(const ShortWait&) = delete;
    // The bound standing on this thread in milliseconds; 0: none.
    static int current();

private:
    int outer_;
};

// A comparison a list, range or filter asks for; the value is always bound, never put into SQL text.
// In: the field equals one of `anyOf` (none: no row meets it); `value` is not read.
enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge, StartsWith, Contains, In };

struct Condition {
    int field = -1;
    CompareOp op = CompareOp::Eq;
    Value value;
    bool noCase = false;
    std::vector<Value> anyOf{};
};

// What a scan over a table returns: rows in the order of one key, from a start position, limited by conditions.
struct ScanPlan {
    int key = -1;                      // -1: file (row) order
    bool backward = false;             // previous instead of next
    std::vector<Value> start;          // leading key values to start from (inclusive); empty = from the first row
    bool startExclusive = false;       // start after the rows equal to `start` … used with startRowId
    std::int64_t startRowId = 0;       // with a complete start position: continue after/before this row
    std::vector<Condition> conditions; // all must hold
    std::vector<int> fields;           // the fields to read (the others are left blank); empty = every field
    std::vector<KeyPart> thenBy;       // with a key: further parts that order the rows the key leaves tied
    std::optional<std::int64_t> writtenAfter; // only the rows written after this mark (TableStore::changesSince)
};

// The rows of a table written and removed since a mark, and the mark that stands now: every write of a row gives it a
// mark above every mark given before in the table, and so does a removal.
struct TableChanges {
    std::int64_t mark = 0;
    std::vector<std::int64_t> written; // row ids, rising
    std::vector<std::int64_t> removed; // row ids, rising
};

// The order a scan with a key reads in: the key's parts, then `thenBy` (with the key's case rule); the row id still
// orders the rows that remain tied.
KeyDef scanKey(const TableDef& def, const ScanPlan& plan);

// The fields a scan reads: the projection with the scan key's fields added (a scan read in batches positions the
// next batch by them), or every field (empty).
std::vector<int> scanLayout(const TableDef& def, const ScanPlan& plan);

// The rows a scan left out because they could not be read (a value its field cannot hold), each with the standard
// message naming its file (or table) and its row, in the order the scan met them. One damaged row never ends a
// scan: the rows after it are read.
using SkippedRows = std::vector<Status>;

class RowCursor {
public:
    virtual ~RowCursor() = default;
    // Reads the next row into `into` (values and stored image); false at the end or on error.
    virtual bool next(Record& into) = 0;
    virtual Status status() const = 0;
    virtual const SkippedRows& skipped() const = 0;
};

// One row of a visit in row order that reads many rows once (a search over a whole table): the row's id and the
// plan's fields, a text field (String, Memo) as its stored UTF-8 without a value made of it, any other field as its
// value. Valid only while the visit hands it over.
class FieldRow {
public:
    virtual ~FieldRow() = default;
    virtual std::int64_t rowId() const = 0;
    // The `i`th field of the plan's fields: whether it is a text field, its text, its value (a field that is not
    // text).
    bool isText(int i) const { return textFields_[static_cast<size_t>(i)] != 0; }
    virtual std::string_view text(int i) const = 0;
    virtual const Value& value(int i) const = 0;

protected:
    // Whether each field of the plan is a text field.
    FieldRow(const TableDef& def, const std::vector<int>& fields);

private:
    std::vector<char> textFields_;
};

// Answers whether the visit goes on.
using FieldVisit = std::function<bool(const FieldRow&)>;

// What a write runs between adding a row and committing it.
using BeforeCommit = std::function<void(const Record&)>;

// One table file open on one thread context.
class TableStore {
public:
    virtual ~TableStore() = default;
    virtual Status fetch(int key, const std::vector<Value>& keyValues, Record& into) = 0;
    virtual Status fetchRow(std::int64_t rowId, Record& into) = 0;
    virtual Status storedVersion(std::int64_t rowId, std::int64_t& version) = 0;
    // Adds the buffer as a new row (auto-numbering its first key when it is 0), stored under `version`. With
    // `beforeCommit` the row is added in a transaction of its own, and `beforeCommit` is handed it (its row id, version
    // and number given) before the commit: a program that ends before the commit leaves no row.
    virtual Status insert(Record& rec, std::int64_t version = 1, const BeforeCommit& beforeCommit = {}) = 0;
    // Writes the fields the buffer set since it was read, in one statement. With `checkVersion` the write
    // happens only while the stored row still has the buffer's version; otherwise nothing is written and the
    // answer is RecordChanged (RecordNotFound when the row is gone).
    virtual Status update(Record& rec, bool checkVersion) = 0;
    // Deletes the buffer's row. With `checkVersion` only while the stored row still has the buffer's version, tested
    // in the delete itself; otherwise nothing is deleted and the answer is RecordChanged (RecordNotFound when the row
    // is gone).
    virtual Status remove(Record& rec, bool checkVersion = false) = 0;
    // One statement (so one transaction): the row `rowId` gets `on` in `field` and every other row that holds
    // anything but `off` gets `off`; the rows written get a new version. RecordNotFound, with nothing written,
    // when the row is not there.
    virtual Status setExclusive(int field, std::int64_t rowId, const Value& on, const Value& off) = 0;
    virtual std::unique_ptr<RowCursor> scan(const ScanPlan& plan) = 0;
    // Hands `visit` each row of a plan in row order (no key, not backward, the fields named; with `writtenAfter` in
    // any order) up to row id `lastRowId` (0: to the end), until it answers false; nullopt where the backend reads no
    // such visit (the caller then reads records). A row holding a value its field cannot hold is left out and added to
    // `skipped`.
    virtual std::optional<Status> visitFields(const ScanPlan&, std::int64_t /*lastRowId*/, const FieldVisit&,
                                              SkippedRows& /*skipped*/)
    {
        return std::nullopt;
    }
    virtual Status count(const std::vector<Condition>& conditions, std::int64_t& n) = 0;
    // The rows written and removed after `since` (below 0: only the mark that stands now), in one reading; nullopt
    // where the backend keeps no marks (visitFields() then takes no `writtenAfter` either).
    virtual std::optional<Status> changesSince(std::int64_t /*since*/, TableChanges& /*out*/) { return std::nullopt; }
    // A number that changes whenever a write to the table's file is committed by any other connection, in this
    // process or another; false where the backend tells no such number.
    virtual bool dataVersion(std::uint64_t& /*version*/) { return false; }
};

// A view: the primary table joined to related tables, read in the primary table's key order.
struct ViewJoin {
    int table = -1;                         // the joined table (its index in the dictionary)
    int from = 0;                           // the position in the view of the table it joins to (0 = the primary table)
    std::vector<std::pair<int, int>> links; // (field of the `from` table, field of the joined table)
    bool inner = false;                     // inner join: rows without a match are left out
};

struct ViewQuery {
    int primary = -1;
    std::vector<ViewJoin> joins;
    ScanPlan scan;                                           // key, start and conditions of the primary table
    std::vector<std::pair<int, Condition>> joinedConditions; // (position in the view, from 1; condition)
    std::vector<std::vector<int>> joinedFields; // the fields read of each joined table, in join order (the others
                                                // are left blank); missing or empty = every field
};

// The fields read of each table of a view, primary first (empty = every field).
std::vector<std::vector<int>> viewLayouts(const ViewQuery& query);

class ViewCursor {
public:
    virtual ~ViewCursor() = default;
    // Fills one record per table of the view (primary first); a joined record without a match is blank.
    virtual bool next(const std::vector<Record*>& into) = 0;
    virtual Status status() const = 0;
    virtual const SkippedRows& skipped() const = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual QString name() const = 0;
    // Makes sure the table's storage exists with every field and key (creating the file when missing);
    // never empties or overwrites what is there.
    virtual Status prepare(const TableDef& def, const QString& location) = 0;
    virtual std::unique_ptr<TableStore> open(const TableDef& def, int tableIndex, const QString& location,
                                             Status& status) = 0;
    // `locations[i]` is the file of the view's table i (primary first).
    virtual std::unique_ptr<ViewCursor> scanView(const Schema& schema, const ViewQuery& query,
                                                 const std::vector<QString>& locations) = 0;
};

} // namespace qv::db
