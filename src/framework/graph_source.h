// A chart's data source over records: a view of one table, filtered on bound values just before every read,
// each record giving one point to each set that takes a field of it.
#pragma once

#include <functional>
#include <vector>

#include "database/context.h"
#include "framework/graph_types.h"

namespace qv::fw {

// Set `set` takes the value of `field` (a field of the source's table) from every record read, or, when `value` is
// given, that value (a window's own counter) once for every record read.
struct GraphItem {
    int set;
    db::Field field;
    std::function<double()> value = {};
};

struct RecordGraphSource {
    db::TableId table;
    std::vector<GraphItem> items;
    // Adds the view's conditions before every read (bound values, e.g. the event number in the thread's buffer,
    // which still holds the form's record at that moment).
    std::function<void(db::View&)> filter;
    // The name of the point a record gives to a set (record counted from 1); empty: the point is numbered.
    std::function<QString(int set, int record)> pointName;
    // True leaves the record out of that set.
    std::function<bool(int set)> leaveOut;
};

// The records are read into the thread's buffer of the table, which is given back as it was afterwards (a form
// that shows the same table keeps its unsaved edits). A read that fails gives no points; the engine reports it.
// Throws std::invalid_argument when an item's field is not of the table.
GraphSource recordGraphSource(db::ThreadContext& ctx, RecordGraphSource plan);

} // namespace qv::fw
