// Setting a field to a value as the field takes it, for code that copies values between tables of other widths.
#pragma once

#include "database/record.h"

namespace qv::db {

// Sets the field when its value differs (an equal value leaves the field unchanged, not marked as written); a text
// longer than a text field is cut to the field's length.
void putFitted(Record& r, int field, const Value& v);

} // namespace qv::db
