// The team event lists, one declaration each from its shape.
#pragma once

#include <cstdint>

#include "framework/list_decl.h"

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk::team_events {

struct Shape;

fw::ListDecl teamEventList(const Shape& shape);
// The background of an event's row by the kind its form marked it with.
int kindColor(std::int64_t kind);
void registerTeamLists(fw::Runtime& rt);

} // namespace qv::arenadesk::team_events
