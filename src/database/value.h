// One field's value in a record buffer.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>
#include <cstdint>
#include <stdexcept>
#include <variant>

#include "database/decimal.h"
#include "database/schema.h"

namespace qv::db {

using Value = std::variant<std::monostate, std::int64_t, DecimalValue, QString, QDate, QTime, QByteArray, double>;

// A value that a field cannot hold (a DECIMAL too large for its digits, an integer outside its range,
// text that is not a number or date).
class ValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The blank value of a field: 0, 0.00, "", no date, no time, empty blob.
Value blankValue(const FieldType& type);

// Converts `v` to what the field stores: strings cut to their length and kept without trailing blanks,
// decimals rounded half away from zero to their places and refused when too large, integers refused outside
// their range. Throws ValueError. `fieldName` only names the field in the error.
Value coerce(const FieldType& type, const Value& v, const std::string& fieldName);

// Text form used by defaults, validation lists and generic display.
QString valueText(const Value& v);
Value parseText(const FieldType& type, const QString& text, const std::string& fieldName);

// Comparison as the keys compare: strings ignoring trailing blanks (and case when asked), numbers by value.
int compareValues(const Value& a, const Value& b, bool noCase = false);

bool isBlank(const Value& v);

// Whether an integer lies in the range of a LONG, SHORT or BYTE field (any integer for another type).
bool integerFits(Type type, std::int64_t i);

} // namespace qv::db
