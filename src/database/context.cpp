/*
 * Keeps one record buffer per table in each thread context and runs the reads, writes and checks
 * that go through it, whatever store the backend opens. A ThreadContext makes a Table on first
 * use; the Table opens its store when needed, takes key values and row identity from its buffer,
 * and refuses text holding a NUL before the store sees it. A View scans a primary table with
 * joined ones into those same buffers. A read starts with set() or setFrom(), then next() until
 * kEndOfFile. Primed rows stay on the database's list of new rows until saved or removed.
 */
#include "database/context.h"
#include "database/nul_check.h"

#include <QRandomGenerator>
#include <algorithm>
#include <stdexcept>

namespace qv::db {

// Codes without a case of their own share the general title, so a new code works unlisted.
// reportError() asks here only when its caller passed no title.
QString errorTitle(ErrorCode code)
{
    switch (code) {
    case ErrorCode::DuplicateKey:
        return QStringLiteral("Duplicate Key Error");
    case ErrorCode::RecordChanged:
        return QStringLiteral("Record Was Not Updated");
    case ErrorCode::RecordNotFound:
        return QStringLiteral("Record Not Found");
    case ErrorCode::Validation:
        return QStringLiteral("Value Error");
    case ErrorCode::ProcedureNotDefined:
        return QStringLiteral("Procedure not defined");
    case ErrorCode::NotADatabase:
        return QStringLiteral("Damaged Data File");
    case ErrorCode::AccessDenied:
        return QStringLiteral("Access Denied");
    case ErrorCode::FileNotFound:
        return QStringLiteral("File Not Found");
    case ErrorCode::InvalidData:
        return QStringLiteral("Invalid Data");
    default:
        return QStringLiteral("File Error");
    }
}

// ----------------------------------------------------------------------------------------------- Table

namespace {

// The version a primed row is stored under: a number no other row of the table is likely ever to have been given,
// where a row that takes a deleted row's number would again be version 1. Far enough below the largest number that
// a row's writes never reach it.
std::int64_t primingVersion()
{
    // bounded() leaves out its upper end, so the result runs from 4294967296 to 2^61 - 1, about
    // 6.9e18 steps below the largest 64-bit number.
    return static_cast<std::int64_t>(QRandomGenerator::system()->bounded(qint64{1} << 32, qint64{1} << 61));
}

} // namespace

// A text field whose value holds a NUL character. The server keeps no NUL in text and its client library would cut
// the value at it, so neither store takes one: the value is refused by its field's name, on files as on a server.
bool holdsNul(const FieldDef& f, const Value& v)
{
    if (f.type.type != Type::String && f.type.type != Type::Memo)
        return false;
    // get_if gives null when the value is held as something other than a QString; that counts as
    // holding no NUL, not as an error.
    const QString* text = std::get_if<QString>(&v);
    return text && text->contains(QChar(u'\0'));
}

// The name, as prefix:field, goes into the message and also into the status by itself, so a caller
// can tell which field was refused. The index is used unchecked and must be a valid one.
Status nulRefusal(const TableDef& def, int field)
{
    const QString name = QString::fromStdString(def.prefix() + ":" + def.fields()[static_cast<size_t>(field)].name);
    return {ErrorCode::InvalidData,
            QStringLiteral("The value of %1 holds a NUL character, which no field can hold: nothing was read or "
                           "written.")
                .arg(name),
            name};
}

Status refuseNulInScan(const TableDef& def, const ScanPlan& plan)
{
    // A negative index names no field of the table, so such a condition is passed over instead of
    // being used as a subscript.
    for (const Condition& c : plan.conditions)
        if (c.field >= 0 && holdsNul(def.fields()[static_cast<size_t>(c.field)], c.value))
            return nulRefusal(def, c.field);
    // Without a key the start values match no key parts, so the conditions are all there is to
    // check.
    if (plan.key < 0)
        return Status::success();
    const KeyDef order = scanKey(def, plan);
    // A scan may start on leading parts only: with a three-part key and two start values, two are
    // checked. Stopping at the shorter list keeps both subscripts in range.
    for (size_t i = 0; i < plan.start.size() && i < order.parts.size(); ++i) {
        const int f = def.fieldIndex(order.parts[i].field);
        if (f >= 0 && holdsNul(def.fields()[static_cast<size_t>(f)], plan.start[i]))
            return nulRefusal(def, f);
    }
    return Status::success();
}

Status refuseNulInView(const Schema& schema, const ViewQuery& query)
{
    auto def = [&](int table) -> const TableDef& { return schema.tables()[static_cast<size_t>(table)]; };
    Status s = refuseNulInScan(def(query.primary), query.scan);
    // Position 0 is the primary table, so position 1 belongs to joins[0]; positions outside 1 to
    // joins.size() are skipped. Once one condition is refused the rest are passed over, which
    // keeps the first refusal as the answer.
    for (const auto& [pos, c] : query.joinedConditions) {
        if (!s.ok() || pos <= 0 || pos > static_cast<int>(query.joins.size()))
            continue;
        ScanPlan one;
        one.conditions = {c};
        s = refuseNulInScan(def(query.joins[static_cast<size_t>(pos - 1)].table), one);
    }
    return s;
}

Table::Table(ThreadContext& ctx, int index)
    : ctx_(ctx), index_(index), rec_(&ctx.schema().tables()[static_cast<size_t>(index)], index)
{
}

Table::~Table() = default;

const TableDef& Table::def() const
{
    return rec_.def();
}

// Unwraps a key to its plain index. A key of another table is a mistake in the program, so it
// throws instead of returning a Status the user would see.
int Table::checkKey(Key k) const
{
    if (k.table != index_ || k.index < 0 || k.index >= static_cast<int>(def().keys().size()))
        throw std::logic_error("key of another table used on " + def().name());
    return k.index;
}

// Lets any read or write work without open() having been called. A store opened this way is not
// counted in opens_, and a failure is returned unreported because each caller decides whether to
// report it.
Status Table::ensureOpen()
{
    if (store_)
        return {};
    Database& db = ctx_.database();
    if (!db.declares(index_))
        return {
            ErrorCode::FileNotFound,
            QStringLiteral("The table %1 is not declared by this program.").arg(QString::fromStdString(def().name())),
            {}};
    Status s;
    store_ = db.backend().open(def(), index_, db.location(index_), s);
    return s;
}

// Counts its callers, so that several users of one table can each pair open() with close(). A
// failed open is not counted and needs no close().
Status Table::open()
{
    Status s = ensureOpen();
    if (!s.ok())
        return report(s);
    ++opens_;
    return s;
}

// After two opens the first close takes the count from 2 to 1 and keeps the store; the second
// reaches 0 and drops it. The read position and conditions survive, so a later read opens again
// and goes on after the last row.
void Table::close()
{
    if (opens_ > 0 && --opens_ == 0) {
        // The cursor was made by the store, so it goes first.
        cursor_.reset();
        store_.reset();
    }
}

// Hands a failure to the context and gives the status back unchanged, so that callers can end with
// it on success and failure alike.
Status Table::report(Status s) const
{
    if (!s.ok())
        ctx_.reportError(s);
    return s;
}

// Looks only at the listed fields of the buffer: the key's fields before a fetch, the changed ones
// before a write.
Status Table::refuseNul(const std::vector<int>& fields) const
{
    for (int f : fields)
        if (holdsNul(def().fields()[static_cast<size_t>(f)], rec_.value(f)))
            return nulRefusal(def(), f);
    return {};
}

Status Table::refuseNul(const std::vector<Condition>& conditions) const
{
    for (const Condition& c : conditions)
        if (holdsNul(def().fields()[static_cast<size_t>(c.field)], c.value))
            return nulRefusal(def(), c.field);
    return {};
}

std::vector<int> Table::keyFields(int key) const
{
    std::vector<int> fields;
    for (const KeyPart& p : def().keys()[static_cast<size_t>(key)].parts)
        fields.push_back(def().fieldIndex(p.field));
    return fields;
}

// Reads the key's values from the buffer in key order. For a three-part key, parts = 2 gives the
// first two, 0 gives none, and -1 or 5 gives all three.
std::vector<Value> Table::keyValues(int key, int parts) const
{
    const KeyDef& k = def().keys()[static_cast<size_t>(key)];
    const size_t n = parts < 0 ? k.parts.size() : std::min(k.parts.size(), static_cast<size_t>(parts));
    std::vector<Value> vals;
    vals.reserve(n);
    for (size_t i = 0; i < n; ++i)
        vals.push_back(rec_.value(def().fieldIndex(k.parts[i].field)));
    return vals;
}

// The caller puts the key values in the buffer first; the row found replaces them there. Every
// failure is reported, a missing row included.
Status Table::fetch(int key)
{
    Status s = ensureOpen();
    if (s.ok())
        s = refuseNul(keyFields(key));
    if (!s.ok())
        return report(s);
    s = store_->fetch(key, keyValues(key), rec_);
    // A missing row empties the buffer, the key values just looked for included. tryFetch() is the
    // one that leaves them in place.
    if (s.code == ErrorCode::RecordNotFound)
        rec_.clear();
    return report(s);
}

// Reads into a separate record and moves it into the buffer only when a row was found, so a miss
// or failure leaves the user's edits alone. Nothing is reported here.
Status Table::tryFetch(int key)
{
    Status s = ensureOpen();
    if (s.ok())
        s = refuseNul(keyFields(key));
    if (!s.ok())
        return s;
    Record probe(&def(), index_);
    s = store_->fetch(key, keyValues(key), probe);
    if (s.ok())
        rec_ = std::move(probe);
    return s;
}

// Here a missing row is an ordinary answer and is returned quietly; other failures are reported.
Status Table::lookUp(int key)
{
    const Status s = tryFetch(key);
    return s.ok() || s.code == ErrorCode::RecordNotFound ? s : report(s);
}

// Finds the row by its row number, not by key, so key fields edited in the buffer do not lead it
// to another row. The edits themselves are not kept.
Status Table::reread()
{
    Status s = ensureOpen();
    if (!s.ok())
        return report(s);
    if (!rec_.hasRow())
        return {ErrorCode::RecordNotFound, QStringLiteral("Record Not Found"), {}};
    return report(store_->fetchRow(rec_.rowId(), rec_));
}

// Loads the row as it is stored now and lays the buffer's edits over it. With no conflicts list
// the edits simply win; with one, fields changed on both sides are listed and the buffer is put
// back as it was.
Status Table::rereadKeepingEdits(std::vector<int>* conflicts)
{
    const Record mine = rec_;
    Status s = reread();
    if (!s.ok())
        return s;
    if (conflicts) {
        conflicts->clear();
        for (int f : mine.changedFields()) {
            const Value& stored = rec_.value(f);
            // Say a field was read as 5 and edited to 7. Stored 5 means nobody else touched it,
            // stored 7 means both made the same edit; stored 9 matches neither and is a conflict.
            if (compareValues(stored, mine.storedValue(f)) != 0 && compareValues(stored, mine.value(f)) != 0)
                conflicts->push_back(f);
        }
        if (!conflicts->empty()) {
            // Restores the whole earlier record, not just the edits, because reread() has already
            // overwritten the buffer.
            rec_ = mine;
            return {ErrorCode::RecordChanged, QStringLiteral("Record Changed"), {}};
        }
    }
    for (int f : mine.changedFields())
        rec_.set(f, mine.value(f));
    return s;
}

// Starts a new reading order from its beginning. The conditions stay; clearConditions() removes
// those.
void Table::set(int key)
{
    setup_.key = key;
    setup_.start.clear();
    setup_.startRowId = 0;
    setup_.startExclusive = false;
    cursor_.reset();
    // Left true, this would make step() go on after the row last read instead of starting at the
    // new order's beginning.
    positioned_ = false;
}

// Copies the start values out of the buffer now, so rows read into it later do not move the start.
// A negative key has no parts to take values from.
void Table::setFrom(int key, int leadingParts)
{
    set(key);
    if (key >= 0)
        setup_.start = keyValues(key, leadingParts);
}

// Drops the cursor, which was built on the old conditions, but not the position: the next read
// goes on after the last row read, under the new conditions.
void Table::addCondition(Condition c)
{
    setup_.conditions.push_back(std::move(c));
    cursor_.reset();
}

void Table::addCondition(Field f, CompareOp op, Value v, bool noCase)
{
    if (f.table != index_)
        throw std::logic_error("field of another table used on " + def().name());
    addCondition(Condition{f.index, op, std::move(v), noCase});
}

void Table::clearConditions()
{
    setup_.conditions.clear();
    cursor_.reset();
}

// Reads one row in either direction into the buffer. The cursor is built here, at the first read
// after a change of setup, so set(), setFrom() and the conditions cost nothing until then.
Status Table::step(bool backward)
{
    Status s = ensureOpen();
    if (s.ok())
        s = refuseNulInScan(def(), setup_); // the conditions, and the position setFrom() starts at
    if (!s.ok())
        return report(s);
    // A cursor runs one way only, so a turn needs a new one. With rows A, B and C, two calls of
    // next() stop at B; previous() then scans backward from B, leaving B itself out, and gives A.
    if (!cursor_ || cursorBackward_ != backward) {
        ScanPlan plan = setup_;
        plan.backward = backward;
        if (positioned_) {
            // continue from the row last read, in the new direction
            plan.start = lastKey_;
            // Key values alone cannot single out the last row when several rows share them, so its
            // row number goes along.
            plan.startRowId = lastRowId_;
            plan.startExclusive = true;
        }
        cursor_ = store_->scan(plan);
        // The count is an index into this cursor's own list of skipped rows, so it starts again
        // with each new cursor.
        skippedReported_ = 0;
        cursorBackward_ = backward;
    }
    // the cursor fills the buffer only when it has a row, so the end leaves the buffer as it was
    const bool read = cursor_->next(rec_);
    // a damaged row is left out and reported; reading goes on after it
    for (const SkippedRows& skipped = cursor_->skipped(); skippedReported_ < skipped.size(); ++skippedReported_)
        report(skipped[skippedReported_]);
    if (!read) {
        // A false read means either the end or a failure, and the cursor's status tells which. The
        // end is returned without being reported, since every full read comes to it.
        s = cursor_->status();
        return s.ok() ? Status{kEndOfFile, QStringLiteral("Record Not Available"), {}} : report(s);
    }
    positioned_ = true;
    lastRowId_ = rec_.rowId();
    // Copied while the buffer still holds the row as read; edits made to the key fields afterwards
    // must not shift where the reading continues.
    lastKey_ = setup_.key >= 0 ? keyValues(setup_.key) : std::vector<Value>{};
    return {};
}

Status Table::next()
{
    return step(false);
}

Status Table::previous()
{
    return step(true);
}

// A primed row is already in the store, so saving it is an update of that row; a second insert
// would leave two. On success it stops being primed and comes off the list of new rows.
Status Table::insert()
{
    Status s = ensureOpen();
    if (s.ok())
        s = refuseNul(rec_.changedFields());
    if (!s.ok())
        return report(s);
    if (isPrimed()) {
        s = store_->update(rec_, false);
        if (s.ok()) {
            primedRowId_ = 0;
            markSaved();
        }
        return report(s);
    }
    return report(store_->insert(rec_));
}

Status Table::update()
{
    return report(put());
}

// Does the work of update() but leaves reporting to the caller.
Status Table::put()
{
    Status s = ensureOpen();
    if (s.ok())
        s = refuseNul(rec_.changedFields());
    if (!s.ok())
        return s;
    // Asked before the write, so that it tells what this write is about to change.
    const bool changes = rec_.changesValues();
    s = store_->update(rec_, false);
    if (s.ok())
        wroteRow(changes);
    return s;
}

// A write other than the priming: the row is a kept record from now on, unless the write changed no value (a button
// that had nothing to do): a new row then stays new, at the version the write gave it.
void Table::wroteRow(bool changedValues)
{
    NewRows& listed = ctx_.database().newRows();
    if (!changedValues && listed.holds(def().name(), rec_.rowId())) {
        listed.wrote(def().name(), rec_.rowId(), rec_.version());
        return;
    }
    if (isPrimed())
        primedRowId_ = 0;
    listed.drop(def().name(), rec_.rowId());
}

// Writes the buffer to the primed row but keeps it primed, so cancelPrime() can still take it
// away. A row that is not primed gets an ordinary update().
Status Table::writePrimed()
{
    if (!isPrimed())
        return update();
    Status s = ensureOpen();
    if (s.ok())
        s = refuseNul(rec_.changedFields());
    if (s.ok())
        s = store_->update(rec_, false);
    // The list names each row together with its version, so it must follow the version this write
    // produced.
    if (s.ok())
        ctx_.database().newRows().wrote(def().name(), rec_.rowId(), rec_.version());
    return report(s);
}

// Works on the row named by number, and the buffer is not touched. Success counts as a real write:
// the row is no longer new, and stops being primed if it was this table's primed row.
Status Table::setExclusive(Field field, std::int64_t rowId, const Value& on, const Value& off)
{
    if (field.table != index_)
        throw std::logic_error("setExclusive: a field of another table");
    Status s = ensureOpen();
    const FieldDef& f = def().fields()[static_cast<size_t>(field.index)];
    if (s.ok() && (holdsNul(f, on) || holdsNul(f, off)))
        s = nulRefusal(def(), field.index);
    if (!s.ok())
        return report(s);
    s = store_->setExclusive(field.index, rowId, on, off);
    if (s.ok()) {
        if (rowId == primedRowId_)
            primedRowId_ = 0;
        ctx_.database().newRows().drop(def().name(), rowId);
    }
    // A missing row is left to the caller to judge, without a report.
    return s.code == ErrorCode::RecordNotFound ? s : report(s);
}

// Writes only if the stored row is still the one that was read; otherwise RecordChanged or
// RecordNotFound comes back unreported and the buffer keeps the edits.
Status Table::updateIfUnchanged()
{
    Status s = ensureOpen();
    if (s.ok())
        s = refuseNul(rec_.changedFields());
    if (!s.ok())
        return report(s);
    const bool changes = rec_.changesValues();
    s = store_->update(rec_, true);
    if (s.code == ErrorCode::RecordChanged || s.code == ErrorCode::RecordNotFound)
        return s; // the caller tells the user; nothing was written
    if (s.ok())
        wroteRow(changes);
    return report(s);
}

// What a relation asks of the child rows when their parent goes: refuse (restrict), delete them (cascade)
// or blank their link fields (clear).
Status Table::applyDeleteRules()
{
    // The link values come from the buffer, which must hold the parent row. Child rows are handled
    // through their own store, so the child tables' buffers in this context do not take part.
    const Schema& schema = ctx_.schema();
    Database& db = ctx_.database();
    for (const auto& r : schema.relations()) {
        if (r.onDelete == RelAction::None || schema.tableIndex(r.parentTable) != index_)
            continue;
        const int child = schema.tableIndex(r.childTable);
        if (!db.declares(child))
            continue;
        const TableDef& childDef = schema.tables()[static_cast<size_t>(child)];
        Status s;
        auto store = db.backend().open(childDef, child, db.location(child), s);
        if (!store)
            return s;
        ScanPlan plan;
        for (const auto& [pf, cf] : r.links)
            plan.conditions.push_back(
                {childDef.fieldIndex(cf), CompareOp::Eq, rec_.value(def().fieldIndex(pf)), false});
        auto cursor = store->scan(plan);
        Record row(&childDef, child);
        while (cursor->next(row)) {
            // The first matching child is enough to refuse.
            if (r.onDelete == RelAction::Restrict)
                return {ErrorCode::AccessDenied,
                        QStringLiteral("This record cannot be deleted while %1 records refer to it.")
                            .arg(QString::fromStdString(childDef.name())),
                        {}};
            if (r.onDelete == RelAction::Cascade) {
                s = store->remove(row);
            } else {
                for (const auto& link : r.links) {
                    const int fi = childDef.fieldIndex(link.second);
                    row.set(fi, blankValue(childDef.fields()[static_cast<size_t>(fi)].type));
                }
                s = store->update(row, false);
            }
            if (!s.ok())
                return s;
        }
        // The loop also ends when reading fails. Without this check a failed scan would look like
        // no more children, and the parent would be deleted with children still linked to it.
        if (!cursor->status().ok())
            return cursor->status();
    }
    return {};
}

Status Table::remove()
{
    Status s = ensureOpen();
    if (!s.ok())
        return report(s);
    // The rules run first, so that a restricting relation can refuse while the parent row still
    // exists.
    s = applyDeleteRules();
    if (!s.ok())
        return report(s);
    // Noted beforehand, because the store is handed the record itself and may change what it says
    // about its row.
    const std::int64_t row = rec_.rowId();
    s = store_->remove(rec_);
    if (s.ok() && row == primedRowId_)
        primedRowId_ = 0;
    if (s.ok())
        ctx_.database().newRows().drop(def().name(), row);
    return report(s);
}

// Stores a row before the user has filled it in and remembers its number, so that insert() can
// later complete it or cancelPrime() remove it.
Status Table::prime(bool keepBuffer)
{
    Status s = ensureOpen();
    if (!s.ok())
        return report(s);
    // Keeping the buffer makes a copy of a record: the values stay, but the tie to the row they
    // came from is cut.
    if (!keepBuffer)
        rec_.clear();
    else
        rec_.forgetRow();
    const auto& fields = def().fields();
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].hasDefault)
            rec_.setText(static_cast<int>(i), QString::fromStdString(fields[i].defaultValue));
    // Zero replaces any number left in a kept buffer, so the copy does not carry the number of the
    // record it was made from.
    if (const KeyDef* k = def().autoNumberKey())
        rec_.set(def().fieldIndex(k->parts[0].field), std::int64_t{0});
    // listed before it is committed: a program that ends between the two leaves no row its list does not name
    NewRows& listed = ctx_.database().newRows();
    s = store_->insert(rec_, primingVersion(),
                       [&](const Record& row) { listed.add(def().name(), row.rowId(), row.version()); });
    // A failure after the listing may have come after the commit (a server whose answer was lost): the row stays
    // listed, and the next start removes it, or finds it never stored.
    if (s.ok())
        primedRowId_ = rec_.rowId();
    return report(s);
}

// Only takes the row off the list of new rows; nothing is written, and primedRowId_ is left to the
// caller.
void Table::markSaved()
{
    if (rec_.hasRow())
        ctx_.database().newRows().drop(def().name(), rec_.rowId());
}

Status Table::cancelPrime()
{
    // Row number 0 stands for no primed row, so a second call does nothing.
    if (primedRowId_ == 0)
        return {};
    Status s = ensureOpen();
    if (!s.ok())
        return report(s);
    // A bare record with the reserved row's number is enough for the removal, whatever the buffer
    // holds by now.
    Record reserved(&def(), index_);
    reserved.setStored(primedRowId_, 0);
    s = store_->remove(reserved);
    // A row already gone needs no listing either. After any other failure it stays listed, so it
    // is still known as a row nobody saved.
    if (s.ok() || s.code == ErrorCode::RecordNotFound)
        ctx_.database().newRows().drop(def().name(), primedRowId_);
    primedRowId_ = 0;
    if (s.ok())
        rec_.forgetRow();
    return report(s);
}

// Applies the field's rules in the order they are declared and returns the first one broken,
// unreported. Names are matched without regard to case; a field without rules passes.
Status Table::validateField(int field) const
{
    const FieldDef& f = def().fields()[static_cast<size_t>(field)];
    for (const auto& v : def().validations()) {
        if (upper(v.field) != upper(f.name))
            continue;
        const Value& val = rec_.value(field);
        bool ok = true;
        QString text;
        const QString label = QString::fromStdString(v.label);
        switch (v.kind) {
        case CheckKind::InList:
        case CheckKind::Boolean:
            // These two kinds start as failed and pass on any match, so an empty list of allowed
            // values refuses everything.
            ok = false;
            for (const auto& allowed : v.values)
                ok = ok || compareValues(val, Value(QString::fromStdString(allowed))) == 0;
            text = v.kind == CheckKind::Boolean ? QStringLiteral("The value of %1 must be true or false.").arg(label)
                                                : QStringLiteral("The value of %1 must be in the list : %2.")
                                                      .arg(label, QString::fromStdString(v.messageValues));
            break;
        case CheckKind::Range:
            // Both limits are allowed values, and the rule must carry two of them, low then high:
            // with 1 and 5, a number field may hold 1 or 5 but not 6.
            ok = compareValues(val, Value(QString::fromStdString(v.values[0]))) >= 0 &&
                 compareValues(val, Value(QString::fromStdString(v.values[1]))) <= 0;
            text = QStringLiteral("The value of %1 must be in the range : %2.")
                       .arg(label, QString::fromStdString(v.messageValues));
            break;
        case CheckKind::NotZero:
            // The same blank test as NotBlank; only the message differs.
            ok = !isBlank(val);
            text = QStringLiteral("The value of %1 must not be zero.").arg(label);
            break;
        case CheckKind::NotBlank:
            ok = !isBlank(val);
            text = QStringLiteral("The value of %1 must not be blank.").arg(label);
            break;
        }
        if (!ok)
            return {ErrorCode::Validation, text, QString::fromStdString(def().prefix() + ":" + f.name)};
    }
    return {};
}

// Goes through the rules, not the fields, and stops at the first failure. A field with two rules
// is checked twice, which does no harm because checking changes nothing.
Status Table::validate() const
{
    for (const auto& v : def().validations()) {
        Status s = validateField(def().fieldIndex(v.field));
        if (!s.ok())
            return s;
    }
    return {};
}

// Compares version numbers only, so the buffer and its edits stay as they are. A row deleted
// meanwhile counts as changed, and a buffer with no row as unchanged.
Status Table::changedByOther(bool& changed)
{
    changed = false;
    Status s = ensureOpen();
    if (!s.ok())
        return report(s);
    if (!rec_.hasRow())
        return {};
    std::int64_t version = 0;
    s = store_->storedVersion(rec_.rowId(), version);
    if (s.code == ErrorCode::RecordNotFound) {
        changed = true;
        return {};
    }
    if (s.ok())
        changed = version != rec_.version();
    return s;
}

// Counts by the conditions alone: the key and any start position are ignored, and the reading
// position does not move.
Status Table::count(std::int64_t& n)
{
    Status s = ensureOpen();
    if (s.ok())
        s = refuseNul(setup_.conditions);
    if (!s.ok())
        return report(s);
    return report(store_->count(setup_.conditions, n));
}

// ------------------------------------------------------------------------------------------------ View

View::View(ThreadContext& ctx, TableId primary) : ctx_(ctx)
{
    query_.primary = primary.index;
    // The primary table takes position 0 and each join the next one, so tables_[i] is the table of
    // joins[i - 1]. The other methods rely on the two lists growing together.
    tables_.push_back(primary.index);
}

int View::position(TableId table) const
{
    for (size_t i = 0; i < tables_.size(); ++i)
        if (tables_[i] == table.index)
            return static_cast<int>(i);
    return -1;
}

// Links the table by the first relation, in schema order, that ties it to a table already in the
// view. The order of calls matters: where C relates only to B, B must be joined before C. False
// means no relation fits, and the view is unchanged.
bool View::join(TableId table, bool inner)
{
    const Schema& schema = ctx_.schema();
    const TableDef& joined = schema.tables()[static_cast<size_t>(table.index)];
    for (const auto& r : schema.relations()) {
        const int parent = schema.tableIndex(r.parentTable);
        const int child = schema.tableIndex(r.childTable);
        int from = -1;
        bool joinedIsParent = false;
        if (parent == table.index && position({child}) >= 0) {
            from = position({child});
            joinedIsParent = true;
        } else if (child == table.index && position({parent}) >= 0) {
            from = position({parent});
        }
        if (from < 0)
            continue;
        const TableDef& fromDef = schema.tables()[static_cast<size_t>(tables_[static_cast<size_t>(from)])];
        ViewJoin j;
        j.table = table.index;
        j.from = from;
        j.inner = inner;
        // Relations store links as parent and child fields, while the view wants the earlier
        // table's field first. When the joined table is the parent, the two are therefore swapped.
        for (const auto& [pf, cf] : r.links)
            j.links.emplace_back(fromDef.fieldIndex(joinedIsParent ? cf : pf),
                                 joined.fieldIndex(joinedIsParent ? pf : cf));
        query_.joins.push_back(std::move(j));
        tables_.push_back(table.index);
        cursor_.reset();
        return true;
    }
    return false;
}

void View::set(Key k)
{
    query_.scan.key = k.index;
    query_.scan.start.clear();
    cursor_.reset();
}

// The start values come from the primary table's own buffer in this context, the one next() reads
// into. They are copied now, so later rows do not change them.
void View::setFrom(Key k, int leadingParts)
{
    set(k);
    const TableDef& def = ctx_.schema().tables()[static_cast<size_t>(query_.primary)];
    const KeyDef& key = def.keys()[static_cast<size_t>(k.index)];
    const size_t n =
        leadingParts < 0 ? key.parts.size() : std::min(key.parts.size(), static_cast<size_t>(leadingParts));
    for (size_t i = 0; i < n; ++i)
        query_.scan.start.push_back(ctx_.table(query_.primary).rec().value(def.fieldIndex(key.parts[i].field)));
}

void View::addCondition(Field f, CompareOp op, Value v, bool noCase)
{
    const int pos = position({f.table});
    if (pos < 0)
        throw std::logic_error("condition on a table outside the view");
    Condition c{f.index, op, std::move(v), noCase};
    // Conditions on the primary table belong to its scan; the others carry their position, which
    // leads back to the joined table.
    if (pos == 0)
        query_.scan.conditions.push_back(std::move(c));
    else
        query_.joinedConditions.emplace_back(pos, std::move(c));
    cursor_.reset();
}

void View::clearConditions()
{
    query_.scan.conditions.clear();
    query_.joinedConditions.clear();
    cursor_.reset();
}

// Unlike a Table, a view remembers no position: after set(), a join or a change of conditions the
// next read begins the scan again.
Status View::next()
{
    Database& db = ctx_.database();
    if (!cursor_) {
        std::vector<QString> locations;
        for (int t : tables_) {
            if (!db.declares(t))
                return {ErrorCode::FileNotFound,
                        QStringLiteral("The table %1 is not declared by this program.")
                            .arg(QString::fromStdString(ctx_.schema().tables()[static_cast<size_t>(t)].name())),
                        {}};
            locations.push_back(db.location(t));
        }
        // a value holding a NUL is refused as a table's reads refuse it, in the same words on both stores
        if (const Status refused = refuseNulInView(ctx_.schema(), query_); !refused.ok()) {
            ctx_.reportError(refused);
            return refused;
        }
        cursor_ = db.backend().scanView(ctx_.schema(), query_, locations);
        skippedReported_ = 0;
    }
    // Collected in the order of tables_, the same as the locations, so that each table's part of
    // the row lands in its own buffer. This replaces whatever those buffers held.
    std::vector<Record*> into;
    for (int t : tables_)
        into.push_back(&ctx_.table(t).rec());
    const bool read = cursor_->next(into);
    for (const SkippedRows& skipped = cursor_->skipped(); skippedReported_ < skipped.size(); ++skippedReported_)
        ctx_.reportError(skipped[skippedReported_]);
    if (!read) {
        Status s = cursor_->status();
        if (!s.ok()) {
            ctx_.reportError(s);
            return s;
        }
        return {kEndOfFile, QStringLiteral("Record Not Available"), {}};
    }
    return {};
}

// ---------------------------------------------------------------------------------------- ThreadContext

ThreadContext::ThreadContext(Database& db) : db_(db)
{
    const size_t n = db.schema().tables().size();
    // One empty slot per table of the schema, so a table's index is also its slot.
    tables_.resize(n);
}

ThreadContext::~ThreadContext() = default;

// The Table stays at the same address for the life of the context, so callers may keep the
// reference. An index outside the schema throws out_of_range from at().
Table& ThreadContext::table(int index)
{
    auto& slot = tables_.at(static_cast<size_t>(index));
    if (!slot)
        slot = std::make_unique<Table>(*this, index);
    return *slot;
}

Table& ThreadContext::table(const std::string& name)
{
    const int i = db_.schema().tableIndex(name);
    if (i < 0)
        throw std::invalid_argument("no table " + name);
    return table(i);
}

namespace {
// Every table related to `table`, by relations whose two tables the program declares.
std::vector<int> relatedTables(const Database& db, int table)
{
    const Schema& schema = db.schema();
    std::vector<int> out;
    for (const auto& r : schema.relations()) {
        const int parent = schema.tableIndex(r.parentTable);
        const int child = schema.tableIndex(r.childTable);
        const int other = parent == table ? child : (child == table ? parent : -1);
        // A table related to itself is left out, and one tied by two relations is listed once. A
        // repeat would make one openWithRelations() count two opens.
        if (other >= 0 && other != table && db.declares(other) && std::find(out.begin(), out.end(), other) == out.end())
            out.push_back(other);
    }
    return out;
}
} // namespace

Status ThreadContext::openWithRelations(TableId t)
{
    Status s = table(t).open();
    if (!s.ok())
        return s;
    for (int other : relatedTables(db_, t.index)) {
        s = table(other).open();
        if (!s.ok())
            return s;
    }
    return {};
}

// Works out the same list as openWithRelations(), so each open it made is matched by one close.
void ThreadContext::closeWithRelations(TableId t)
{
    for (int other : relatedTables(db_, t.index))
        table(other).close();
    table(t).close();
}

Status ThreadContext::openAll()
{
    for (size_t i = 0; i < tables_.size(); ++i) {
        if (!db_.declares(static_cast<int>(i)))
            continue;
        Status s = table(static_cast<int>(i)).open();
        if (!s.ok())
            return s;
    }
    return {};
}

// Closes each table as often as it was opened, until its count is 0. A store opened only by a read
// or write has no count and is left as it is.
void ThreadContext::closeAll()
{
    for (auto& t : tables_)
        if (t)
            while (t->openCount() > 0)
                t->close();
}

// The error is kept even when no handler is set. Being const, this can be called from const
// methods such as Table::report().
void ThreadContext::reportError(const Status& s, const QString& title) const
{
    lastError_ = {s.code, title.isEmpty() ? errorTitle(s.code) : title, s.message, procedure};
    if (handler_)
        handler_(lastError_);
}

} // namespace qv::db
