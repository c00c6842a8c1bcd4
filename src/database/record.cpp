/*
 * Holds one row's values, converting them on the way in and out, and tracks which were set since
 * the row was last read or written. The vectors values_ and set_ run parallel to the table's
 * fields, so one index serves all three. A reader fills mutableValues() and then calls
 * setStored(), which takes those values as the stored ones; set() marks fields from there, and
 * setStoredFields() unmarks the ones a write has saved.
 */
#include "database/record.h"

#include <algorithm>
#include <stdexcept>

namespace qv::db {

Record::Record(const TableDef* def, int tableIndex) : def_(def), tableIndex_(tableIndex)
{
    values_.reserve(def->fields().size());
    for (const auto& f : def->fields())
        values_.push_back(blankValue(f.type));
    set_.assign(values_.size(), false);
}

int Record::check(Field f) const
{
    if (f.table != tableIndex_ || f.index < 0 || f.index >= fieldCount())
        throw std::logic_error("field of another table used on " + def_->name());
    return f.index;
}

QString Record::str(int i) const
{
    const Value& v = value(i);
    if (auto s = std::get_if<QString>(&v))
        return *s;
    return valueText(v);
}

// Text shorter than the declared length is filled up (AB in a length of 5 gets three blanks);
// longer text is returned uncut, and a length of 0 adds nothing.
QString Record::padded(int i) const
{
    QString s = str(i);
    const int len = def_->fields()[static_cast<size_t>(i)].type.length;
    if (s.size() < len)
        s.append(QString(len - s.size(), QLatin1Char(' ')));
    return s;
}

// A double loses its fraction toward zero (2.9 gives 2). Text must be a whole number once trimmed:
// 12 with blanks around it gives 12, while 12.5 or abc gives 0.
std::int64_t Record::lng(int i) const
{
    const Value& v = value(i);
    if (auto p = std::get_if<std::int64_t>(&v))
        return *p;
    if (auto d = std::get_if<DecimalValue>(&v))
        return d->toInt();
    if (auto r = std::get_if<double>(&v))
        return static_cast<std::int64_t>(*r);
    return valueText(v).trimmed().toLongLong();
}

DecimalValue Record::dec(int i) const
{
    const Value& v = value(i);
    if (auto d = std::get_if<DecimalValue>(&v))
        return *d;
    if (auto p = std::get_if<std::int64_t>(&v))
        return DecimalValue::fromInt(*p);
    return DecimalValue::parse(valueText(v).toStdString()).value_or(DecimalValue());
}

QDate Record::date(int i) const
{
    const Value& v = value(i);
    if (auto d = std::get_if<QDate>(&v))
        return *d;
    return {};
}

QTime Record::time(int i) const
{
    const Value& v = value(i);
    if (auto t = std::get_if<QTime>(&v))
        return *t;
    return {};
}

QByteArray Record::blob(int i) const
{
    const Value& v = value(i);
    if (auto b = std::get_if<QByteArray>(&v))
        return *b;
    return valueText(v).toUtf8();
}

double Record::real(int i) const
{
    const Value& v = value(i);
    if (auto r = std::get_if<double>(&v))
        return *r;
    if (auto p = std::get_if<std::int64_t>(&v))
        return static_cast<double>(*p);
    return valueText(v).toDouble();
}

void Record::set(int i, const Value& v)
{
    const FieldDef& f = def_->fields()[static_cast<size_t>(i)];
    // Converted before anything is touched: if coerce() throws, the value and its mark stay as
    // they were.
    Value coerced = coerce(f.type, v, def_->prefix() + ":" + f.name);
    const size_t at = static_cast<size_t>(i);
    // Only the first set since the read saves the old value: going from 5 to 7 to 9 keeps 5 in
    // read_, because the second set finds the mark already there.
    if (!set_[at] && hasRow()) {
        if (read_.size() != values_.size())
            read_.resize(values_.size());
        read_[at] = std::move(values_[at]);
    }
    values_[at] = std::move(coerced);
    set_[at] = true;
}

void Record::setText(int i, const QString& text)
{
    set(i, Value(text));
}

void Record::clear()
{
    for (size_t i = 0; i < values_.size(); ++i)
        values_[i] = blankValue(def_->fields()[i].type);
    forgetRow();
}

void Record::applyDefaults()
{
    const auto& fields = def_->fields();
    for (size_t i = 0; i < fields.size(); ++i)
        values_[i] = fields[i].hasDefault ? parseText(fields[i].type, QString::fromStdString(fields[i].defaultValue),
                                                      def_->prefix() + ":" + fields[i].name)
                                          : blankValue(fields[i].type);
    set_.assign(values_.size(), true);
}

std::vector<int> Record::changedFields() const
{
    std::vector<int> changed;
    for (size_t i = 0; i < values_.size(); ++i)
        if (!hasRow() || set_[i])
            changed.push_back(static_cast<int>(i));
    return changed;
}

bool Record::isChanged() const
{
    if (!hasRow())
        return true;
    for (bool s : set_)
        if (s)
            return true;
    return false;
}

// A mark alone is not enough here: setting 5 to 7 and back to 5 leaves the field marked, yet it
// compares equal to the saved 5 and counts as no change.
bool Record::changesValues() const
{
    if (!hasRow())
        return true;
    for (size_t i = 0; i < values_.size(); ++i)
        if (set_[i] && compareValues(values_[i], storedValue(static_cast<int>(i))) != 0)
            return true;
    return false;
}

void Record::setStored(std::int64_t rowId, std::int64_t version)
{
    rowId_ = rowId;
    version_ = version;
    // Old entries may remain in read_; storedValue() ignores them while the mark is off.
    std::fill(set_.begin(), set_.end(), false);
}

void Record::setStoredFields(const std::vector<int>& fields, std::int64_t version)
{
    for (int i : fields)
        set_[static_cast<size_t>(i)] = false;
    version_ = version;
}

void Record::forgetRow()
{
    rowId_ = 0;
    version_ = 0;
    std::fill(set_.begin(), set_.end(), false);
}

} // namespace qv::db
