// A thread context: what one thread of procedures owns of the database — one record buffer and one open
// file per table, the request a procedure was called with and the response it leaves, and the name of the
// procedure that the error handler reports for.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "database/database.h"

namespace qv::db {

enum class Request { None = 0, Insert = 1, Change = 2, Delete = 3, Select = 4, View = 6 };
enum class Response { None = 0, Completed = 1, Cancelled = 2 };

constexpr ErrorCode kEndOfFile = static_cast<ErrorCode>(33);

struct ErrorReport {
    ErrorCode code = ErrorCode::None;
    QString title;
    QString text;
    QString procedure;
};

class ThreadContext;

// One table as a thread context sees it.
class Table {
public:
    Table(ThreadContext& ctx, int index);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const TableDef& def() const;
    int index() const { return index_; }
    Record& rec() { return rec_; }
    const Record& rec() const { return rec_; }

    // Opens are counted: the file stays open until every open has its close.
    Status open();
    void close();
    int openCount() const { return opens_; }
    bool isOpen() const { return store_ != nullptr; }

    // Reads the record whose key fields equal the buffer's values in those fields. Not found: the whole
    // buffer is cleared and the error handler is told.
    Status fetch(int key);
    Status fetch(Key k) { return fetch(checkKey(k)); }
    // The same, silent, leaving the buffer as it was when nothing is found.
    Status tryFetch(int key);
    Status tryFetch(Key k) { return tryFetch(checkKey(k)); }
    // The same for a look-up, where a value not there and a read that failed lead to different things: a failure
    // other than RecordNotFound (a lost server, a damaged file) reaches the error handler.
    Status lookUp(int key);
    Status lookUp(Key k) { return lookUp(checkKey(k)); }
    // Reads the stored row the buffer stands for again.
    Status reread();
    // Re-reads the current row as stored, keeping over it the fields changed in the buffer and not stored yet.
    // With `conflicts`, a field changed in the buffer that another writer has also changed since this buffer read
    // or wrote it, to another value, is a conflict: the buffer is left as it was, `conflicts` names those fields and
    // the answer is RecordChanged, which the error handler does not hear of (the caller tells the user).
    Status rereadKeepingEdits(std::vector<int>* conflicts = nullptr);

    // Sequential reading in key order (-1: file order). set() starts at the first row; setFrom() at the
    // buffer's values of the key's fields. Ranges and filters: conditions on bound values that every row
    // read must meet, kept until cleared.
    void set(int key);
    void set(Key k) { set(checkKey(k)); }
    void setFrom(int key, int leadingParts = -1);
    void setFrom(Key k, int leadingParts = -1) { setFrom(checkKey(k), leadingParts); }
    void addCondition(Condition c);
    void addCondition(Field f, CompareOp op, Value v, bool noCase = false);
    void clearConditions();
    // Next and previous fill the buffer; at the end they return kEndOfFile and leave the buffer as it was.
    Status next();
    Status previous();

    // Writing. insert() adds the buffer (a primed record is written in place); update() writes the fields
    // the buffer changed since it was read or written; remove() deletes the stored row. Failures reach the
    // error handler. put() is update() that the error handler does not hear of.
    Status insert();
    Status update();
    Status put();
    // update() only while the stored row is still the one this buffer last read or wrote, tested in the write
    // itself: otherwise nothing is written and the answer is RecordChanged (RecordNotFound when another station
    // deleted it), which the error handler does not hear of — the caller tells the user.
    Status updateIfUnchanged();
    Status remove();
    // In one statement: the stored row `rowId` gets `on` in `field` and every other row `off` (the one active
    // row of a table). The buffer is left as it was; RecordNotFound, nothing written, when the row is gone.
    // Failures other than RecordNotFound reach the error handler.
    Status setExclusive(Field field, std::int64_t rowId, const Value& on, const Value& off);
    // A new record: cleared (unless keepBuffer), defaults applied, the next auto-number given, and added to
    // the file at once so that it exists while a form edits it. cancelPrime() removes it again.
    // Until it is written a primed row is listed as new: a program that ends abnormally leaves it to be removed at
    // the next start (new_rows.h). Any write of the row (an insert of the primed buffer, an update, markSaved())
    // makes it a kept record; only writePrimed() and an update that changes no value (every field it sets holds the
    // value it had) leave it new. The row is stored under a version of its own
    // (a random number, not 1), so that a row that takes its number after it is deleted is never taken for it.
    Status prime(bool keepBuffer = false);
    // The fields the buffer changed, written into its primed row as part of the priming (the defaults and the kind
    // a form fills in as it opens, before anyone edits): the row stays new and primed. Without a primed row, update().
    Status writePrimed();
    Status cancelPrime();
    void markSaved();
    bool isPrimed() const { return primedRowId_ != 0 && rec_.rowId() == primedRowId_; }

    // Field validation with the system's messages: one field (by index) or every field.
    Status validateField(int field) const;
    Status validate() const;

    // Whether another writer changed the stored row since this buffer last read or wrote it.
    Status changedByOther(bool& changed);

    Status count(std::int64_t& n);

private:
    friend class ThreadContext;
    Status ensureOpen();
    Status report(Status s) const;
    // InvalidData naming the first of `fields` whose text in the buffer holds a NUL character, or of the conditions.
    Status refuseNul(const std::vector<int>& fields) const;
    Status refuseNul(const std::vector<Condition>& conditions) const;
    std::vector<int> keyFields(int key) const;
    int checkKey(Key k) const;
    std::vector<Value> keyValues(int key, int parts = -1) const;
    Status step(bool backward);
    Status applyDeleteRules();
    void wroteRow(bool changedValues);

    ThreadContext& ctx_;
    int index_;
    Record rec_;
    std::unique_ptr<TableStore> store_;
    int opens_ = 0;
    std::int64_t primedRowId_ = 0;
    // sequential reading
    ScanPlan setup_;
    std::unique_ptr<RowCursor> cursor_;
    size_t skippedReported_ = 0; // the cursor's damaged rows already reported
    bool cursorBackward_ = false;
    bool positioned_ = false;
    std::vector<Value> lastKey_;
    std::int64_t lastRowId_ = 0;
};

// A view: a table joined through its relations to related tables, read in the first table's key order.
// Each row read fills the thread's record buffers of the view's tables.
class View {
public:
    View(ThreadContext& ctx, TableId primary);
    // Joins a table related (either way) to a table already in the view; false when no relation links them.
    bool join(TableId table, bool inner = false);
    int position(TableId table) const; // the table's place in the view, -1 when not in it

    void set(Key k);
    void setFrom(Key k, int leadingParts = -1);
    void addCondition(Field f, CompareOp op, Value v, bool noCase = false);
    void clearConditions();
    Status next(); // kEndOfFile at the end

private:
    ThreadContext& ctx_;
    ViewQuery query_;
    std::vector<int> tables_; // dictionary indexes, primary first
    std::unique_ptr<ViewCursor> cursor_;
    size_t skippedReported_ = 0; // the cursor's damaged rows already reported
};

class ThreadContext {
public:
    explicit ThreadContext(Database& db);
    ~ThreadContext();
    ThreadContext(const ThreadContext&) = delete;
    ThreadContext& operator=(const ThreadContext&) = delete;

    Database& database() { return db_; }
    const Schema& schema() const { return db_.schema(); }
    Globals& globals() { return db_.globals(); }

    Table& table(int index);
    Table& table(TableId t) { return table(t.index); }
    Table& table(const std::string& name);
    Record& rec(TableId t) { return table(t).rec(); }

    // The relation manager's open and close: the table and every table related to it, each counted.
    Status openWithRelations(TableId t);
    void closeWithRelations(TableId t);
    // Opens every table the program declares (each open counted once more).
    Status openAll();
    void closeAll();

    Request globalRequest = Request::None;
    Response globalResponse = Response::None;
    QString procedure; // the procedure the error handler names

    using ErrorHandler = std::function<void(const ErrorReport&)>;
    void setErrorHandler(ErrorHandler h) { handler_ = std::move(h); }
    const ErrorHandler& errorHandler() const { return handler_; }
    void reportError(const Status& s, const QString& title = {}) const;
    const ErrorReport& lastError() const { return lastError_; }

private:
    Database& db_;
    std::vector<std::unique_ptr<Table>> tables_;
    ErrorHandler handler_;
    mutable ErrorReport lastError_;
};

// Titles of the standard messages.
QString errorTitle(ErrorCode code);
// A text value holding a NUL character, which neither store keeps; the refusal that names its field.
bool holdsNul(const FieldDef& f, const Value& v);
Status nulRefusal(const TableDef& def, int field);

} // namespace qv::db
