// Formboard's team event screens UpdateEquipo5 and UpdateEquipo3 and their lists BrowseEquipo5 and BrowseEquipo3
// (Formboard's own: Arenadesk's forms of the same names are Arenadesk's). Neither screen looks anything up.
#pragma once

#include <QStringList>

namespace qv::fw {
class Runtime;
}

namespace qv::displays {

// The kiken fields a team screen shows, each through the box "?KIKEN:" + its name (ticked for any mark but 0).
QStringList kikenFields(const QString& screen);

void registerTeamDisplays(fw::Runtime& rt);

} // namespace qv::displays
