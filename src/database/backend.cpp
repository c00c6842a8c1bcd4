#include "database/backend.h"

namespace qv::db {

namespace {
thread_local int shortWaitMs = 0;
} // namespace

ShortWait::ShortWait(int ms) : outer_(shortWaitMs)
{
    if (ms > 0 && (shortWaitMs == 0 || ms < shortWaitMs))
        shortWaitMs = ms;
}

ShortWait::~ShortWait()
{
    shortWaitMs = outer_;
}

int ShortWait::current()
{
    return shortWaitMs;
}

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
        for (const auto& p : scanKey(def, plan).parts)
            wanted[static_cast<size_t>(def.fieldIndex(p.field))] = true;
    for (size_t i = 0; i < wanted.size(); ++i)
        if (wanted[i])
            layout.push_back(static_cast<int>(i));
    return layout;
}

FieldRow::FieldRow(const TableDef& def, const std::vector<int>& fields)
{
    for (int f : fields) {
        const Type t = def.fields()[static_cast<size_t>(f)].type.type;
        textFields_.push_back(t == Type::String || t == Type::Memo ? 1 : 0);
    }
}

KeyDef scanKey(const TableDef& def, const ScanPlan& plan)
{
    KeyDef k = def.keys()[static_cast<size_t>(plan.key)];
    if (!plan.thenBy.empty()) {
        k.parts.insert(k.parts.end(), plan.thenBy.begin(), plan.thenBy.end());
        k.unique = false; // the parts added may repeat where the key did not: the row id stays last
    }
    return k;
}

std::vector<std::vector<int>> viewLayouts(const ViewQuery& query)
{
    std::vector<std::vector<int>> layouts(query.joins.size() + 1);
    layouts[0] = query.scan.fields;
    for (size_t i = 0; i < query.joins.size() && i < query.joinedFields.size(); ++i)
        layouts[i + 1] = query.joinedFields[i];
    return layouts;
}

} // namespace qv::db
