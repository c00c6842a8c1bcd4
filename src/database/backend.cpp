#include "database/backend.h"

namespace qv::db {

// The fields a scan reads: the projection with the scan key's fields added (they position the next batch), or
// every field (empty).
std::vector<int> scanLayout(const TableDef& def, const ScanPlan& plan)
{
    std::vector<int> layout;
    if (plan.fields.empty())
        return layout;
    std::vector<bool> wanted(def.fields().size(), false);
    for (int i : plan.fields)
        if (i >= 0 && static_cast<size_t>(i) < wanted.size())
            wanted[static_cast<size_t>(i)] = true;
    if (plan.key >= 0)
        for (const auto& p : def.keys()[static_cast<size_t>(plan.key)].parts)
            wanted[static_cast<size_t>(def.fieldIndex(p.field))] = true;
    for (size_t i = 0; i < wanted.size(); ++i)
        if (wanted[i])
            layout.push_back(static_cast<int>(i));
    return layout;
}

} // namespace qv::db
