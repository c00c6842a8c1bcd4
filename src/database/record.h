// A record buffer: the values of one row of a table, with a mark on every field set since the row was last
// read or written, so that a write changes exactly the fields this buffer's caller set (whatever their value)
// and leaves every other field as another writer may have left it.
#pragma once

#include <QString>
#include <vector>

#include "database/field_ref.h"
#include "database/value.h"

namespace qv::db {

class Record {
public:
    Record() = default;
    Record(const TableDef* def, int tableIndex);

    const TableDef& def() const { return *def_; }
    int tableIndex() const { return tableIndex_; }
    int fieldCount() const { return static_cast<int>(values_.size()); }

    // Typed reading. Strings come without trailing blanks; padded() gives the blank-padded form.
    const Value& value(int i) const { return values_[static_cast<size_t>(i)]; }
    QString str(int i) const;
    QString padded(int i) const;
    std::int64_t lng(int i) const;
    DecimalValue dec(int i) const;
    QDate date(int i) const;
    QTime time(int i) const;
    QByteArray blob(int i) const;
    double real(int i) const;
    QString text(int i) const { return valueText(values_[static_cast<size_t>(i)]); }

    // Writing converts to the field's type (see coerce()); throws ValueError on a value the field cannot hold.
    void set(int i, const Value& v);
    void setText(int i, const QString& text);

    // The same by compile-time field reference.
    const Value& value(Field f) const { return value(check(f)); }
    QString str(Field f) const { return str(check(f)); }
    QString padded(Field f) const { return padded(check(f)); }
    std::int64_t lng(Field f) const { return lng(check(f)); }
    DecimalValue dec(Field f) const { return dec(check(f)); }
    QDate date(Field f) const { return date(check(f)); }
    QTime time(Field f) const { return time(check(f)); }
    QByteArray blob(Field f) const { return blob(check(f)); }
    QString text(Field f) const { return text(check(f)); }
    void set(Field f, const Value& v) { set(check(f), v); }
    void setText(Field f, const QString& t) { setText(check(f), t); }

    // By name, with or without the prefix; -1 when the table has no such field.
    int indexOf(const std::string& name) const { return def_->fieldIndex(name); }

    // Every field blank; the stored row this buffer stands for is forgotten.
    void clear();
    // Every field to its declared default (blank when it has none).
    void applyDefaults();

    // Row identity and change tracking (the engine keeps these).
    std::int64_t rowId() const { return rowId_; }
    std::int64_t version() const { return version_; }
    bool hasRow() const { return rowId_ != 0; }
    // The fields set since the row was read or written (every field when the buffer stands for no row).
    std::vector<int> changedFields() const;
    bool isChanged() const;
    // Whether a field set since the row was read or written holds another value than it held then (a buffer that
    // stands for no row always does): a field set to the value it had is no change.
    bool changesValues() const;
    bool isFieldChanged(int i) const { return !hasRow() || set_[static_cast<size_t>(i)]; }
    // The value field i held when the row was last read or written: its value now when it was not set since.
    const Value& storedValue(int i) const
    {
        return set_[static_cast<size_t>(i)] && read_.size() == values_.size() ? read_[static_cast<size_t>(i)]
                                                                              : value(i);
    }
    // The current values are the stored row `rowId` at `version`: no field counts as set any more.
    void setStored(std::int64_t rowId, std::int64_t version);
    // `fields` were written, giving the row `version`; fields set meanwhile stay set.
    void setStoredFields(const std::vector<int>& fields, std::int64_t version);
    void forgetRow();
    const std::vector<Value>& values() const { return values_; }
    // Direct access for the engine's readers: values put here are not marked as set.
    std::vector<Value>& mutableValues() { return values_; }

private:
    int check(Field f) const;

    const TableDef* def_ = nullptr;
    int tableIndex_ = -1;
    std::vector<Value> values_;
    std::vector<bool> set_; // per field: set since the row was read or written
    // Per field set since then, the value it held at that read or write (sized at the first such set).
    std::vector<Value> read_;
    std::int64_t rowId_ = 0;
    std::int64_t version_ = 0;
};

} // namespace qv::db
