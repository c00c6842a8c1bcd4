/*
 * Holds, in one process-wide map, the field histories and the pending move by thread context, so
 * that they outlast a single form run. history() and setMove() create a context's entry on demand
 * and hook the runtime's signals at its first use; a closing procedure then triggers prune(), and
 * the runtime's end drops the rest. takeMove() looks up without creating an entry.
 */
#include "framework/form_state.h"
#include "framework/runtime.h"

#include <QHash>
#include <QSet>
#include <unordered_map>

namespace qv::fw::formstate {

namespace {

struct ThreadState {
    Runtime* runtime = nullptr;
    QHash<QString, std::vector<db::Value>> history; // by upper-cased form name
    std::optional<ToolbarAction> move;
};

// Widgets and procedures live on the GUI thread only, so this needs no lock.
std::unordered_map<const db::ThreadContext*, ThreadState>& states()
{
    static std::unordered_map<const db::ThreadContext*, ThreadState> s;
    return s;
}

// Forgets the states of thread contexts that no open procedure of `rt` runs on any more.
void prune(Runtime* rt)
{
    QSet<const db::ThreadContext*> live;
    for (Procedure* p : rt->openProcedures())
        live.insert(&p->ctx());
    auto& s = states();
    for (auto it = s.begin(); it != s.end();) {
        if (it->second.runtime == rt && !live.contains(it->first))
            it = s.erase(it);
        else
            ++it;
    }
}

ThreadState& stateOf(Runtime& rt, db::ThreadContext& ctx)
{
    static QSet<Runtime*> watched;
    if (!watched.contains(&rt)) {
        watched.insert(&rt);
        Runtime* r = &rt;
        QObject::connect(r, &Runtime::procedureClosed, r, [r] { prune(r); });
        // The Runtime part of the object is already gone when destroyed is emitted, so the pointer
        // serves as a key here and is not dereferenced.
        QObject::connect(r, &QObject::destroyed, [r] {
            watched.remove(r);
            auto& s = states();
            for (auto it = s.begin(); it != s.end();)
                it = it->second.runtime == r ? s.erase(it) : std::next(it);
        });
    }
    ThreadState& st = states()[&ctx];
    st.runtime = &rt;
    return st;
}

} // namespace

std::vector<db::Value>& history(Runtime& rt, db::ThreadContext& ctx, const QString& form, const db::TableDef& def)
{
    std::vector<db::Value>& h = stateOf(rt, ctx).history[form.toUpper()];
    // A new entry is an empty vector, so its count differs and it is filled with blanks.
    if (h.size() != def.fields().size()) {
        h.clear();
        for (const auto& f : def.fields())
            h.push_back(db::blankValue(f.type));
    }
    return h;
}

void setMove(Runtime& rt, db::ThreadContext& ctx, ToolbarAction move)
{
    stateOf(rt, ctx).move = move;
}

std::optional<ToolbarAction> takeMove(db::ThreadContext& ctx)
{
    auto& s = states();
    auto it = s.find(&ctx);
    if (it == s.end())
        return std::nullopt;
    // Reading clears the move, so one save moves the list at most once.
    return std::exchange(it->second.move, std::nullopt);
}

} // namespace qv::fw::formstate
