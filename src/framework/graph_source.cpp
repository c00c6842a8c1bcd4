/*
 * Checks a chart's plan once, then returns a closure that, at every call, reads the table through
 * a fresh view and turns its records into points, restoring the shared record buffer afterwards.
 */
#include "framework/graph_source.h"

#include <stdexcept>

namespace qv::fw {

namespace {

// Gives a record buffer back as it was, however the read ends.
class KeepRecord {
public:
    explicit KeepRecord(db::Record& rec) : rec_(rec), saved_(rec) {}
    ~KeepRecord() { rec_ = saved_; }
    KeepRecord(const KeepRecord&) = delete;
    KeepRecord& operator=(const KeepRecord&) = delete;

private:
    db::Record& rec_;
    db::Record saved_;
};

} // namespace

GraphSource recordGraphSource(db::ThreadContext& ctx, RecordGraphSource plan)
{
    for (const GraphItem& item : plan.items)
        if (!item.value && item.field.table != plan.table.index)
            throw std::invalid_argument("a chart item takes a field of another table");
    // The closure holds ctx by reference, so the context must outlive it.
    return [&ctx, plan = std::move(plan)] {
        db::Record& rec = ctx.table(plan.table).rec();
        // Declared before the view, so the buffer is restored only after the view is destroyed.
        KeepRecord keep(rec);
        db::View view(ctx, plan.table);
        if (plan.filter)
            plan.filter(view);
        GraphData data;
        db::Status s;
        // The count also advances over records that leaveOut drops, so the numbers pointName
        // receives can skip.
        for (int record = 1; (s = view.next()).ok(); ++record)
            for (const GraphItem& item : plan.items)
                if (!plan.leaveOut || !plan.leaveOut(item.set))
                    data.addPoint(item.set, item.value ? item.value() : rec.real(item.field.index),
                                  plan.pointName ? plan.pointName(item.set, record) : QString());
        return s.code == db::kEndOfFile ? data : GraphData{};
    };
}

} // namespace qv::fw
