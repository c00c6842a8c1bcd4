// What update forms keep per thread context between their runs: the copy of the last record each form saved
// (its field history) and the move a form's toolbar save asked of the caller's list. An entry lives as long
// as some open procedure runs on its thread context, so a thread context that is later made at the same
// address never sees another thread's history.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "database/context.h"
#include "framework/procedure.h"

namespace qv::fw::formstate {

// The history record of `form` on `ctx`: blank values of every field of `def` until the form first saves.
std::vector<db::Value>& history(Runtime& rt, db::ThreadContext& ctx, const QString& form, const db::TableDef& def);

void setMove(Runtime& rt, db::ThreadContext& ctx, ToolbarAction move);
std::optional<ToolbarAction> takeMove(db::ThreadContext& ctx);

} // namespace qv::fw::formstate
