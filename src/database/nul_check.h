// A scan's values checked for a NUL character before any store sees them: the conditions and the position it
// starts from. Neither store keeps a NUL in text, and each would answer such a value differently (a file reads on
// from the next row, the server refuses in its own words); refused here, both give the one answer of every read and
// write (nulRefusal, context.h).
#pragma once

#include "database/backend.h"
#include "database/schema.h"

namespace qv::db {

// The refusal of the first value of `plan` (a condition, then the start position's key parts) whose text field of
// `def` it would hold a NUL in; success when none does.
Status refuseNulInScan(const TableDef& def, const ScanPlan& plan);
// The same over a view: the primary table's scan, then the conditions on the joined tables.
Status refuseNulInView(const Schema& schema, const ViewQuery& query);

} // namespace qv::db
