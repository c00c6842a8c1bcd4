/*
 * Builds the SQL text and bound values the backends share, checks stored values, words the
 * standard answers and reads long scans in batches. The builders append to one Sql, and a shared
 * `any` flag picks WHERE or AND, so the start position and the conditions must come before the
 * order. BatchedCursor::next() hands out buffered rows and calls fill() when they run out; fill()
 * has the backend's readBatch() read more and keeps the key and id of the last readable row, where
 * the next batch starts. Stored values that do not fit become monostate, which marks the field as
 * unreadable.
 */
#include "database/backend_sql.h"

#include <QByteArrayView>
#include <algorithm>
#include <cmath>

namespace qv::db::backend {

std::string quoted(const std::string& ident)
{
    std::string q = "\"";
    for (char c : ident) {
        // A quote inside the name would end the identifier early, so a"b is written as "a""b".
        if (c == '"')
            q += '"';
        q += c;
    }
    return q + "\"";
}

// The binds keep pointers to the field types inside `def`, so `def` must outlive the statements
// returned.
std::vector<Sql> firstRowInserts(const TableDef& def, const std::string& table, char mark)
{
    std::vector<Sql> out;
    const int field = def.fieldIndex(def.firstRowsField());
    const KeyDef* numbered = def.autoNumberKey();
    const int number = numbered ? def.fieldIndex(numbered->parts.front().field) : -1;
    std::int64_t n = 0;
    for (const std::string& value : def.firstRowValues()) {
        Record row(&def, -1);
        row.applyDefaults();
        row.setText(field, QString::fromStdString(value));
        // Set after the defaults and the text, so the number stands whatever they put in the
        // field; the rows count 1, 2, 3 in the order of firstRowValues().
        if (number >= 0)
            row.set(number, ++n);
        Sql sql{"INSERT INTO " + table + " (", {}, mark};
        std::string values;
        // Both lists grow in the same pass, so column and placeholder stay paired. Each entry
        // leaves a trailing comma, which "_version" and its value 1 close after the loop.
        for (size_t i = 0; i < def.fields().size(); ++i) {
            sql.text += quoted(def.fields()[i].name) + ", ";
            values += sql.param(&def.fields()[i].type, row.value(static_cast<int>(i))) + ", ";
        }
        sql.text += "\"_version\") VALUES (" + values + "1)";
        out.push_back(std::move(sql));
    }
    return out;
}

bool keyIsCaseless(const KeyDef& k, const FieldDef& f)
{
    return k.noCase && (f.type.type == Type::String || f.type.type == Type::Memo);
}

// The reference points into `def`, not into `k`, so it stays good when `k` is a temporary copy
// made by scanKey().
const FieldDef& keyField(const TableDef& def, const KeyDef& k, size_t part)
{
    return def.fields()[static_cast<size_t>(def.fieldIndex(k.parts[part].field))];
}

QString keyName(const TableDef& def, const KeyDef& k)
{
    return QString::fromStdString(def.prefix() + ":" + k.name);
}

// readViewRow() counts on this order: row id, version, then the values from the third column on. A
// change here must be made in the row readers as well.
std::string columnList(const Dialect& d, const TableDef& def, const std::string& qual, const std::vector<int>& layout)
{
    std::string cols = qual + d.rowId() + ", " + qual + "\"_version\"";
    const size_t n = layout.empty() ? def.fields().size() : layout.size();
    for (size_t c = 0; c < n; ++c)
        cols += ", " + qual + quoted(def.fields()[layout.empty() ? c : static_cast<size_t>(layout[c])].name);
    return cols;
}

// This is a match on the whole key, not on a prefix: for a key of A and B with only 5 given, the
// test is A = 5 AND B = blank. It writes its own WHERE, so the statement must not have one yet.
void appendKeyEquals(const Dialect& d, const TableDef& def, int key, const std::vector<Value>& values, Sql& sql)
{
    const KeyDef& k = def.keys()[static_cast<size_t>(key)];
    for (size_t i = 0; i < k.parts.size(); ++i) {
        const FieldDef& f = keyField(def, k, i);
        sql.text += i ? " AND " : " WHERE ";
        sql.text +=
            d.keyExpr(k, f, {}) + " = " + d.keyParam(sql, k, f, i < values.size() ? values[i] : blankValue(f.type));
    }
}

// Rows at or after the start position in the scan's order: a lexicographic test over the key's parts (each in its
// own direction and case rule), ending with the row id when a complete position continues.
void appendStart(const Dialect& d, const TableDef& def, const ScanPlan& plan, Sql& sql, bool& any,
                 const std::string& qual)
{
    // File order has no key values to compare, so `start` is not read and the row id alone says
    // where to go on; 0 means from the first row.
    if (plan.key < 0) {
        if (plan.startRowId == 0)
            return;
        sql.where(any);
        sql.text += qual + d.rowId() + (plan.backward ? " < " : " > ") + sql.param(nullptr, Value(plan.startRowId));
        return;
    }
    const KeyDef k = scanKey(def, plan);
    const size_t m = std::min(plan.start.size(), k.parts.size());
    if (m == 0)
        return;
    // The row id only orders rows that tie on every part, so with an incomplete start position it
    // is ignored.
    const bool withRow = plan.startRowId != 0 && m == k.parts.size();
    std::string cond;
    // Pass i holds the first i parts equal and moves past part i. For ascending A, B with start 5,
    // 7 and row 12 going forward, this gives (A > 5) OR (A = 5 AND B > 7) OR (A = 5 AND B = 7 AND
    // rowid > 12). Without a row id the last term is plain equality, which makes the start
    // inclusive.
    for (size_t i = 0; i <= m; ++i) {
        // Leaving out the equality term is what makes the start exclusive: rows equal to all the
        // given values then match no term.
        if (i == m && !withRow && plan.startExclusive)
            break;
        std::string term;
        for (size_t j = 0; j < i && j < m; ++j)
            term += (term.empty() ? "" : " AND ") + d.keyExpr(k, keyField(def, k, j), qual) + " = " +
                    d.keyParam(sql, k, keyField(def, k, j), plan.start[j]);
        if (i < m) {
            // An ascending part read forward and a descending part read backward both move to
            // larger values; the two mixed cases move to smaller ones.
            const bool after = k.parts[i].descending == plan.backward; // moving toward larger values
            term += (term.empty() ? "" : " AND ") + d.keyExpr(k, keyField(def, k, i), qual) + (after ? " > " : " < ") +
                    d.keyParam(sql, k, keyField(def, k, i), plan.start[i]);
        } else if (withRow) {
            term += (term.empty() ? "" : " AND ") + qual + d.rowId() + (plan.backward ? " < " : " > ") +
                    sql.param(nullptr, Value(plan.startRowId));
        }
        if (term.empty())
            term = "1 = 1";
        cond += (cond.empty() ? "(" : " OR (") + term + ")";
    }
    if (cond.empty())
        return;
    sql.where(any);
    // the bound on the first part, which the terms imply, lets the index seek to the start instead of walking up to
    // it (a scan that continues batch after batch would otherwise walk its table again for each batch)
    const bool after = k.parts[0].descending == plan.backward;
    // This value is bound after those in `cond` but stands before them in the text, which works
    // because the placeholders carry numbers. The bound includes equality, since rows tied on the
    // first part may still follow; the parentheses keep the ORs from escaping the AND.
    sql.text += d.keyExpr(k, keyField(def, k, 0), qual) + (after ? " >= " : " <= ") +
                d.keyParam(sql, k, keyField(def, k, 0), plan.start[0]) + " AND (" + cond + ")";
}

// The key's index holds exactly this order (a key that may repeat holds the row id after its parts), so each batch
// reads its rows from the index from the start position on and stops at the batch's end, however large the table.
void appendOrder(const Dialect& d, const TableDef& def, const ScanPlan& plan, Sql& sql, const std::string& qual)
{
    sql.text += " ORDER BY ";
    if (plan.key >= 0) {
        const KeyDef k = scanKey(def, plan);
        // Reading backward flips each part's direction, so an ascending part gets DESC and a
        // descending one loses it. This must agree with the comparisons in appendStart(), or
        // batches would repeat or miss rows.
        for (size_t i = 0; i < k.parts.size(); ++i)
            sql.text += (i ? ", " : "") + d.keyExpr(k, keyField(def, k, i), qual) +
                        (k.parts[i].descending != plan.backward ? " DESC" : "");
        // Without the row id, tied rows would have no fixed order and a continued scan could not
        // tell which it had passed. scanKey() clears `unique` when it adds parts, so such scans
        // get the row id too.
        if (k.unique && !k.optional)
            return;
        sql.text += ", ";
    }
    sql.text += qual + d.rowId() + (plan.backward ? " DESC" : "");
}

void appendScan(const Dialect& d, const TableDef& def, const ScanPlan& plan, Sql& sql, bool& any,
                const std::string& qual)
{
    appendStart(d, def, plan, sql, any, qual);
    d.appendConditions(def, plan.conditions, sql, any, qual);
}

// viewQuery() uses this to decide whether rows without a match in an outer join must be kept. It
// has to agree with the SQL test of the same condition, or unmatched rows would appear or vanish
// wrongly.
bool blankMeets(const TableDef& def, const Condition& c)
{
    const Value blank = blankValue(def.fields()[static_cast<size_t>(c.field)].type);
    // A blank text contains nothing but the empty text, so only a search value that is itself
    // blank can match.
    if (c.op == CompareOp::StartsWith || c.op == CompareOp::Contains)
        return valueText(c.value).trimmed().isEmpty();
    if (c.op == CompareOp::In)
        return std::any_of(c.anyOf.begin(), c.anyOf.end(),
                           [&](const Value& v) { return compareValues(blank, v, c.noCase) == 0; });
    const int cmp = compareValues(blank, c.value, c.noCase);
    switch (c.op) {
    case CompareOp::Eq:
        return cmp == 0;
    case CompareOp::Ne:
        return cmp != 0;
    case CompareOp::Lt:
        return cmp < 0;
    case CompareOp::Le:
        return cmp <= 0;
    case CompareOp::Gt:
        return cmp > 0;
    case CompareOp::Ge:
        return cmp >= 0;
    case CompareOp::StartsWith:
    case CompareOp::Contains:
    case CompareOp::In:
        break;
    }
    return false;
}

// Position 0 is the primary table, so position 1 is joins[0]; `pos` must not exceed the number of
// joins.
const TableDef& viewTable(const Schema& schema, const ViewQuery& query, size_t pos)
{
    return schema.tables()[static_cast<size_t>(pos == 0 ? query.primary : query.joins[pos - 1].table)];
}

QString likePattern(const Condition& c)
{
    QString t = valueText(c.value);
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    // The backslash is doubled first; done later, it would also double the ones put before % and
    // _. A StartsWith search for 10% gives 10\%%, where only the last % is a wildcard.
    t.replace(QLatin1String("\\"), QLatin1String("\\\\"))
        .replace(QLatin1String("%"), QLatin1String("\\%"))
        .replace(QLatin1String("_"), QLatin1String("\\_"));
    return (c.op == CompareOp::Contains ? QStringLiteral("%") : QString()) + t + QStringLiteral("%");
}

const char* comparison(CompareOp op)
{
    switch (op) {
    case CompareOp::Eq:
        return " = ";
    case CompareOp::Ne:
        return " <> ";
    case CompareOp::Lt:
        return " < ";
    case CompareOp::Le:
        return " <= ";
    case CompareOp::Gt:
        return " > ";
    case CompareOp::Ge:
        return " >= ";
    case CompareOp::StartsWith:
    case CompareOp::Contains:
        return " LIKE ";
    case CompareOp::In:
        return " IN ";
    }
    return " = ";
}

std::string inValues(Sql& sql, const std::string& col, const FieldType& type, const Condition& c)
{
    // PostgreSQL rejects an empty IN list, so a test that is false for each row takes its place.
    if (c.anyOf.empty())
        return "0 = 1";
    std::string text = col + " IN (";
    for (size_t i = 0; i < c.anyOf.size(); ++i)
        text += (i ? ", " : "") + sql.param(&type, c.anyOf[i]);
    return text + ")";
}

Status recordNotFound(const QString& detail)
{
    return {ErrorCode::RecordNotFound, QStringLiteral("Record Not Found"), detail};
}

Status changedByOther(const QString& detail)
{
    return {ErrorCode::RecordChanged, QStringLiteral("This record was changed by another station."), detail};
}

// The version read is not compared with anything; a successful read alone shows that the row still
// exists, which separates a change from a deletion.
Status missedVersion(TableStore& store, std::int64_t rowId, const QString& place)
{
    std::int64_t version = 0;
    if (store.storedVersion(rowId, version).ok())
        return changedByOther(place);
    return recordNotFound(QStringLiteral("the record was deleted from %1 by another station").arg(place));
}

namespace {

// Does not check bounds: callers test the size of the text first. The same holds for number(),
// which also expects digits() to have passed.
bool digits(std::string_view text, size_t at, size_t n)
{
    for (size_t i = at; i < at + n; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

int number(std::string_view text, size_t at, size_t n)
{
    int v = 0;
    for (size_t i = at; i < at + n; ++i)
        v = v * 10 + (text[i] - '0');
    return v;
}

} // namespace

Value dateFromText(std::string_view text)
{
    // The size test comes first because the tests after it index the text directly.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !digits(text, 0, 4) || !digits(text, 5, 2) ||
        !digits(text, 8, 2))
        return std::monostate{};
    const QDate d(number(text, 0, 4), number(text, 5, 2), number(text, 8, 2));
    // Text of the right shape can still be no date: 2023-02-30 passes the digit tests and is
    // turned away here.
    if (!d.isValid() || d.year() < 1)
        return std::monostate{};
    return d;
}

bool storedTextFits(std::string_view utf8, const FieldType& type)
{
    bool ascii = true;
    for (const char c : utf8) {
        if (c == '\0')
            return false;
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    }
    if (!ascii && !QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())).isValidUtf8())
        return false;
    // A character never takes fewer UTF-8 bytes than UTF-16 units, so text whose byte count is
    // within the length fits without counting. A length of 0 or less sets no limit.
    if (type.type != Type::String || type.length <= 0 || utf8.size() <= static_cast<size_t>(type.length))
        return true;
    // its length as the field counts it (UTF-16 units), trailing blanks aside
    size_t end = utf8.size();
    while (end > 0 && utf8[end - 1] == ' ')
        --end;
    std::int64_t units = 0;
    for (size_t i = 0; i < end; ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // Continuation bytes count 0, the lead byte of a four-byte character counts 2 (a surrogate
        // pair) and any other byte 1. One ASCII letter, one two-byte and one four-byte character
        // make 7 bytes but 4 units.
        units += (c & 0xC0) == 0x80 ? 0 : (c >= 0xF0 ? 2 : 1);
    }
    return units <= type.length;
}

Value textFromStored(std::string_view utf8, const FieldType& type)
{
    if (!storedTextFits(utf8, type))
        return std::monostate{};
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

Value realFromStored(double r)
{
    return std::isfinite(r) ? Value(r) : Value(std::monostate{});
}

Value timeFromText(std::string_view text)
{
    // The size is tested before position 8 is read, so shorter text is never indexed past its end.
    const bool withMs = text.size() == 12 && text[8] == '.' && digits(text, 9, 3);
    if ((text.size() != 8 && !withMs) || text[2] != ':' || text[5] != ':' || !digits(text, 0, 2) ||
        !digits(text, 3, 2) || !digits(text, 6, 2))
        return std::monostate{};
    const QTime t(number(text, 0, 2), number(text, 3, 2), number(text, 6, 2), withMs ? number(text, 9, 3) : 0);
    // QTime sets the ranges, so 24:00:00 is refused although its shape is right.
    if (!t.isValid())
        return std::monostate{};
    return t;
}

// The message says that the row is left out only when its id is known; with id 0 it speaks of the
// file or table alone.
Status unreadableValue(const TableDef& def, int field, const QString& place, std::int64_t rowId)
{
    const QString name = QString::fromStdString(def.prefix() + ":" + def.fields()[static_cast<size_t>(field)].name);
    if (rowId == 0)
        return {ErrorCode::InvalidData,
                QStringLiteral("%1 is damaged: the field %2 holds a value that it cannot hold.").arg(place, name),
                name};
    return {ErrorCode::InvalidData,
            QStringLiteral("%1 is damaged: in its row %2 the field %3 holds a value that it cannot hold; the row is "
                           "left out.")
                .arg(place)
                .arg(rowId)
                .arg(name),
            name};
}

Status duplicateKey(const TableDef& def, const KeyDef* key, const QString& fallback)
{
    const QString name = key ? keyName(def, *key) : fallback;
    return {ErrorCode::DuplicateKey,
            QStringLiteral("Adding this record creates a duplicate entry for the key: %1").arg(name), name};
}

// ------------------------------------------------------------------------------------------ the batched cursor

BatchedCursor::BatchedCursor(const TableDef& def, ScanPlan plan)
    : def_(&def), plan_(std::move(plan)), layout_(scanLayout(def, plan_))
{
    // batches of about 16,000 values: few statements for a narrow projection, bounded memory for a wide one
    const size_t read = layout_.empty() ? def.fields().size() : layout_.size();
    // With 100 fields read, the first batch has 16384 / 100 = 163 rows and the largest 2621; with
    // 10 fields the limits apply, giving 256 and 4096.
    batch_ = static_cast<int>(std::clamp<size_t>(16384 / std::max<size_t>(read, 1), 16, 256));
    // a scan that goes on past its first batches reads larger ones (fewer statements for a whole table), up to
    // about 256,000 values
    maxBatch_ = static_cast<int>(std::clamp<size_t>(262144 / std::max<size_t>(read, 1), batch_, 4096));
}

bool BatchedCursor::next(Record& into)
{
    // Loops because a damaged row, or a whole batch of them, is set aside and the search for a
    // readable row goes on.
    for (;;) {
        if (pos_ == count_) {
            if (exhausted_)
                return false;
            fill();
            if (count_ == 0)
                return false;
        }
        Row& r = rows_[static_cast<size_t>(pos_)];
        if (r.damage.ok())
            break;
        skipped_.push_back(std::move(r.damage));
        // The slot is used again by later batches, so its damage must be cleared or a good row
        // read into it would be skipped.
        r.damage = {};
        ++pos_;
    }
    Row& r = rows_[static_cast<size_t>(pos_++)];
    auto& values = into.mutableValues();
    // A full read swaps the two vectors, so the record's old storage serves the slot again instead
    // of being freed; a projection moves just the fields it read.
    if (layout_.empty())
        std::swap(values, r.values);
    else
        for (int f : layout_)
            values[static_cast<size_t>(f)] = std::move(r.values[static_cast<size_t>(f)]);
    into.setStored(r.rowId, r.version);
    return true;
}

void BatchedCursor::fill()
{
    pos_ = count_ = 0;
    ScanPlan plan = plan_;
    // Replaces the caller's start with the last readable row. Until there is one, the plan's own
    // start stands and damagedSinceLast_ alone moves the scan forward.
    if (continuing_) {
        plan.start = lastKey_;
        plan.startRowId = lastRowId_;
        plan.startExclusive = true;
    }
    if (continuing_) // the batch before was full
        batch_ = std::min(batch_ * 4, maxBatch_);
    if (rows_.size() < static_cast<size_t>(batch_)) {
        rows_.resize(static_cast<size_t>(batch_));
        // Slots that already have a value for each field keep their storage; new ones are filled
        // with blanks, since the row readers assign by index and do not grow the vector.
        for (Row& r : rows_)
            if (r.values.size() != def_->fields().size()) {
                r.values.clear();
                r.values.reserve(def_->fields().size());
                for (const auto& f : def_->fields())
                    r.values.push_back(blankValue(f.type));
            }
    }
    Status failed;
    // a damaged row may not give its key, so the next batch starts after the last row that did, past the damaged
    // rows that followed it
    count_ = readBatch(plan, batch_, damagedSinceLast_, rows_, failed);
    // An error or a short batch ends the scan, yet the rows counted so far are still handed out;
    // status() shows the error only once they are used up.
    if (!failed.ok()) {
        status_ = std::move(failed);
        exhausted_ = true;
    } else if (count_ < batch_) {
        exhausted_ = true;
    }
    // If row 250 of a batch of 256 (counted from 0) is the last readable one, the 5 damaged rows
    // after it become the offset of the next batch. Damaged batches in a row add up until a
    // readable row resets the count.
    for (int i = 0; i < count_; ++i) {
        const Row& row = rows_[static_cast<size_t>(i)];
        if (!row.damage.ok()) {
            ++damagedSinceLast_;
            continue;
        }
        damagedSinceLast_ = 0;
        lastRowId_ = row.rowId;
        // The key is copied now because next() moves the values out of the row before the
        // following fill() needs them. Its fields are present even in a projection, since
        // scanLayout() adds them.
        lastKey_.clear();
        if (plan_.key >= 0)
            for (const auto& p : scanKey(*def_, plan_).parts)
                lastKey_.push_back(row.values[static_cast<size_t>(def_->fieldIndex(p.field))]);
        continuing_ = true;
    }
}

} // namespace qv::db::backend
