// What the SQL backends share: identifiers and bound values, the scan's start position and order over a key, a
// row's values read column by column, the cache of prepared statements, the batched cursor and the standard
// answers (not found, changed by another station, duplicate key, a value a field cannot hold). Each backend gives
// its dialect: how a key part is compared and ordered, and what its row id is called.
#pragma once

#include <QString>
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "database/backend.h"

namespace qv::db::backend {

// An identifier of the dictionary, in double quotes (a quote in it doubled).
std::string quoted(const std::string& ident);

bool keyIsCaseless(const KeyDef& k, const FieldDef& f);
const FieldDef& keyField(const TableDef& def, const KeyDef& k, size_t part);
// "PREFIX:NAME", as messages name a key or a field.
QString keyName(const TableDef& def, const KeyDef& k);

// A value bound to a statement: as a field's type when there is one, else as it stands (an integer or text).
struct Bind {
    const FieldType* type = nullptr;
    Value value;
};

// A statement's text and its bound values; placeholders are numbered in the order the values are bound ("?1" in
// SQLite, "$1" on the server).
struct Sql {
    std::string text;
    std::vector<Bind> binds = {};
    char mark = '?';

    std::string param(const FieldType* type, Value v)
    {
        binds.push_back({type, std::move(v)});
        return mark + std::to_string(binds.size());
    }
    // " WHERE " for the first condition, " AND " after it.
    void where(bool& any)
    {
        text += any ? " AND " : " WHERE ";
        any = true;
    }
};

// How one backend writes what the shared builders below need.
class Dialect {
public:
    virtual ~Dialect() = default;
    virtual const char* rowId() const = 0; // the row id column
    // A key part as its index holds it (the case rule of a caseless key applied), and a value compared with it.
    virtual std::string keyExpr(const KeyDef& k, const FieldDef& f, const std::string& qual) const = 0;
    virtual std::string keyParam(Sql& sql, const KeyDef& k, const FieldDef& f, const Value& v) const = 0;
    // Appends the test of every condition (" WHERE …" / " AND …"); values are bound. `qual` qualifies the columns.
    virtual void appendConditions(const TableDef& def, const std::vector<Condition>& conditions, Sql& sql, bool& any,
                                  const std::string& qual) const = 0;
    char mark() const { return mark_; }

protected:
    explicit Dialect(char mark) : mark_(mark) {}

private:
    char mark_;
};

// "rowid, version", then the fields of `layout` in that order (every field when it is empty).
std::string columnList(const Dialect& d, const TableDef& def, const std::string& qual = {},
                       const std::vector<int>& layout = {});
// " WHERE part = value AND …" over every part of key `key` (blank values for the parts not given).
void appendKeyEquals(const Dialect& d, const TableDef& def, int key, const std::vector<Value>& values, Sql& sql);
// The start position of a scan (or the row after which a file-order scan goes on); the conditions are the
// backend's own.
void appendStart(const Dialect& d, const TableDef& def, const ScanPlan& plan, Sql& sql, bool& any,
                 const std::string& qual = {});
// The order of a scan: the key's parts, then the row id among equal keys (a unique key needs none).
void appendOrder(const Dialect& d, const TableDef& def, const ScanPlan& plan, Sql& sql, const std::string& qual = {});
// The start position and the conditions of a scan.
void appendScan(const Dialect& d, const TableDef& def, const ScanPlan& plan, Sql& sql, bool& any,
                const std::string& qual = {});
// Whether a blank field (a joined record that is not there) meets the condition.
bool blankMeets(const TableDef& def, const Condition& c);
// A view's statement: every table's columns (the primary table's by the scan's fields), the joins, the scan's start
// and conditions, the joined tables' conditions and the primary key's order. `tableRef(pos)` names the view's table
// at `pos` (0: the primary) as the FROM clause reaches it. A condition on an outer-joined table that its blank
// record meets also keeps the rows the join found nothing for.
template <class TableRef>
Sql viewQuery(const Dialect& d, const Schema& schema, const ViewQuery& query, TableRef&& tableRef);
// The view's table at `pos` (0: the primary).
const TableDef& viewTable(const Schema& schema, const ViewQuery& query, size_t pos);

// The text a LIKE test looks for: the value without trailing blanks, its wildcards escaped with '\', and '%' after
// it (and before it for Contains).
QString likePattern(const Condition& c);
const char* comparison(CompareOp op); // " = ", " <> ", " < " …
// `col` IN the bound values of an In condition (no value: a test no row meets).
std::string inValues(Sql& sql, const std::string& col, const FieldType& type, const Condition& c);

// Reads one row's values from column `first` on: the fields of `layout` in that order (every field when it is
// empty), each by `column(col, type)`. Returns -1, or the index of the first field whose stored value the field
// cannot hold (the column reader gives monostate for it; the field is left blank).
template <class ColumnReader>
int readValues(const TableDef& def, const std::vector<int>& layout, std::vector<Value>& values, int first,
               ColumnReader&& column)
{
    const auto& fields = def.fields();
    int bad = -1;
    const size_t n = layout.empty() ? fields.size() : layout.size();
    for (size_t c = 0; c < n; ++c) {
        const size_t i = layout.empty() ? c : static_cast<size_t>(layout[c]);
        values[i] = column(first + static_cast<int>(c), fields[i].type);
        if (bad < 0 && std::holds_alternative<std::monostate>(values[i])) {
            bad = static_cast<int>(i);
            values[i] = blankValue(fields[i].type);
        }
    }
    return bad;
}

// Stored text read as a date ("YYYY-MM-DD") or a time ("HH:MM:SS", "HH:MM:SS.zzz"), as both stores keep them;
// monostate when it is no date or time the field holds (another program wrote it), so that the reader names it.
// Blank text is the caller's to tell.
Value dateFromText(std::string_view text);
// A stored text (UTF-8) as a text field's value; monostate when the field cannot hold it (another tool wrote it):
// bytes that are no UTF-8, a NUL character, a STRING longer than its length (trailing blanks aside).
Value textFromStored(std::string_view utf8, const FieldType& type);
// Whether a text field can hold the stored text, as textFromStored tells, without making a value of it.
bool storedTextFits(std::string_view utf8, const FieldType& type);
// A stored REAL as the field's value; monostate for one no number can hold (infinite, not a number).
Value realFromStored(double r);
Value timeFromText(std::string_view text);
// An integer read for a LONG, SHORT or BYTE field: itself, or monostate outside the field's range.
inline Value integerFor(const FieldType& type, std::int64_t i)
{
    return integerFits(type.type, i) ? Value(i) : Value(std::monostate{});
}

// One row of a view into its records (primary first; each record's fields by its layout in `layouts`, every field
// where it is empty or missing): row id and version, then the values, table after table. `integerAt(col)` reads an
// integer column, `column(col, type)` a value. Returns -1, or the position of the record that holds a value its field
// cannot hold (that field in `badField`).
template <class IntegerReader, class ColumnReader>
int readViewRow(const std::vector<Record*>& into, const std::vector<std::vector<int>>& layouts, int& badField,
                IntegerReader&& integerAt, ColumnReader&& column)
{
    static const std::vector<int> everyField;
    int col = 0;
    for (size_t i = 0; i < into.size(); ++i) {
        Record& r = *into[i];
        const std::vector<int>& layout = i < layouts.size() ? layouts[i] : everyField;
        const int bad = readValues(r.def(), layout, r.mutableValues(), col + 2, column);
        r.setStored(integerAt(col), integerAt(col + 1));
        col += 2 + static_cast<int>(layout.empty() ? r.def().fields().size() : layout.size());
        if (bad >= 0) {
            badField = bad;
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The inserts of the rows a new table starts with (TableDef::firstRows) into `table` (its name as the statement names
// it): every field bound, blank or its default, the auto-numbered field counting 1, 2 …
std::vector<Sql> firstRowInserts(const TableDef& def, const std::string& table, char mark);

// The standard answers, `place` naming the file or the table ("The file /data/Competidor").
Status recordNotFound(const QString& detail);
Status changedByOther(const QString& detail);
// A write or delete tested on the row's version that met another version: changed by another station while the row
// `rowId` is still there, else deleted by one.
Status missedVersion(TableStore& store, std::int64_t rowId, const QString& place);
// A row whose field holds a value the field cannot hold; `rowId` 0 when the row is not known.
Status unreadableValue(const TableDef& def, int field, const QString& place, std::int64_t rowId = 0);
// "Adding this record creates a duplicate entry for the key: CM:KEYFULLNAME"; `key` null when the backend could
// not tell which key (`fallback` then stands for it).
Status duplicateKey(const TableDef& def, const KeyDef* key, const QString& fallback);

// Prepared statements by their text, kept while the table (or the connection) is open.
template <class Handle> class StatementCache {
public:
    Handle* find(const std::string& text)
    {
        auto it = map_.find(text);
        return it == map_.end() ? nullptr : &it->second;
    }
    Handle& add(const std::string& text, Handle h) { return map_.insert_or_assign(text, std::move(h)).first->second; }
    void clear() { map_.clear(); }

private:
    std::unordered_map<std::string, Handle> map_;
};

// A scan read in batches, each one statement of its own that leaves nothing running: between batches the
// connection holds no read snapshot and no transaction, so its caller's fetches see the newest rows and its writes
// go through. Each batch continues after the last row of the one before, in the scan's order. The backend reads
// one batch.
class BatchedCursor : public RowCursor {
public:
    struct Row {
        std::int64_t rowId = 0;
        std::int64_t version = 0;
        std::vector<Value> values; // every field; those the scan does not read stay blank
        Status damage;             // set: the row cannot be read (it is left out and reported)
    };

    BatchedCursor(const TableDef& def, ScanPlan plan);

    bool next(Record& into) final;
    Status status() const final { return pos_ < count_ ? Status{} : status_; }
    const SkippedRows& skipped() const final { return skipped_; }

protected:
    // Reads at most `limit` rows of `plan` into `rows` (each row's values blank in every field before), from the
    // first on, passing over the first `offset` rows of the plan; a row holding a value its field cannot hold is
    // counted with its `damage` set. Returns how many it read; `failed` set when reading stopped on an error.
    virtual int readBatch(const ScanPlan& plan, int limit, int offset, std::vector<Row>& rows, Status& failed) = 0;

    const TableDef* def_ = nullptr;
    ScanPlan plan_;
    std::vector<int> layout_; // the fields read (every field when empty), in the order of the columns

private:
    void fill();

    int batch_ = 64;
    int maxBatch_ = 64;
    std::vector<Row> rows_;
    int count_ = 0;
    int pos_ = 0;
    bool continuing_ = false;
    std::vector<Value> lastKey_;
    std::int64_t lastRowId_ = 0;
    Status status_;
    bool exhausted_ = false;
    int damagedSinceLast_ = 0; // damaged rows read after the last row that positions the next batch
    SkippedRows skipped_;
};

template <class TableRef>
Sql viewQuery(const Dialect& d, const Schema& schema, const ViewQuery& query, TableRef&& tableRef)
{
    auto alias = [](size_t pos) { return "t" + std::to_string(pos) + "."; };
    Sql sql;
    sql.mark = d.mark();
    sql.text = "SELECT " + columnList(d, viewTable(schema, query, 0), alias(0), query.scan.fields);
    for (size_t i = 1; i <= query.joins.size(); ++i)
        sql.text += ", " + columnList(d, viewTable(schema, query, i), alias(i),
                                      i <= query.joinedFields.size() ? query.joinedFields[i - 1] : std::vector<int>{});
    sql.text += " FROM " + tableRef(size_t{0}) + " t0";
    for (size_t i = 1; i <= query.joins.size(); ++i) {
        const ViewJoin& j = query.joins[i - 1];
        const TableDef& from = viewTable(schema, query, static_cast<size_t>(j.from));
        const TableDef& to = viewTable(schema, query, i);
        sql.text += std::string(j.inner ? " JOIN " : " LEFT JOIN ") + tableRef(i) + " t" + std::to_string(i) + " ON ";
        for (size_t l = 0; l < j.links.size(); ++l)
            sql.text += (l ? " AND " : "") + alias(i) +
                        quoted(to.fields()[static_cast<size_t>(j.links[l].second)].name) + " = " +
                        alias(static_cast<size_t>(j.from)) +
                        quoted(from.fields()[static_cast<size_t>(j.links[l].first)].name);
        if (j.links.empty())
            sql.text += "1 = 0";
    }
    bool any = false;
    appendScan(d, viewTable(schema, query, 0), query.scan, sql, any, alias(0));
    for (const auto& [pos, cond] : query.joinedConditions) {
        const size_t at = static_cast<size_t>(pos);
        const TableDef& def = viewTable(schema, query, at);
        if (query.joins[at - 1].inner || !blankMeets(def, cond)) {
            d.appendConditions(def, {cond}, sql, any, alias(at));
            continue;
        }
        // a row that an outer join found nothing for reads the joined record blank, and the blank meets this
        // condition: the row stays
        sql.where(any);
        sql.text += "(" + alias(at) + d.rowId() + " IS NULL OR (1 = 1";
        bool inside = true;
        d.appendConditions(def, {cond}, sql, inside, alias(at));
        sql.text += "))";
    }
    appendOrder(d, viewTable(schema, query, 0), query.scan, sql, alias(0));
    return sql;
}

} // namespace qv::db::backend
