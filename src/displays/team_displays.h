// Formboard's four-team event screen UpdateEquipo5 and its list BrowseEquipo5 (Formboard's own: Arenadesk's forms of
// the same names are Arenadesk's).
#pragma once

#include <QStringList>

namespace qv::fw {
class Runtime;
}

namespace qv::displays {

// The kiken fields the four-team screen shows, each through the box "?KIKEN:" + its name (ticked for any mark but 0).
QStringList kikenFields();

void registerTeamDisplays(fw::Runtime& rt);

} // namespace qv::displays
