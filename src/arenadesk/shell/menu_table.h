// The main menu of the tournament manager: its rows (shell/menu.h says what a row holds), its access point and
// the rights that the access point carries.
#pragma once

#include <QString>
#include <QStringView>
#include <vector>

#include "shell/menu.h"

namespace qv::arenadesk {

using shell::FrameCommand;
using shell::kMenuPathSeparator;
using shell::MenuItem;
using shell::MenuRun;
using shell::MenuShown;

// The frame's access point and the rights its access string carries: place 1 opens the program, places 2 and 3
// enable the items whose rows name them.
inline constexpr char kMainAccessPoint[] = "Main";
inline constexpr int kRegistrationPlace = 2;
inline constexpr int kReportsPlace = 3;
QString mainRightsList(); // "Access|Registration and administration|Reports"

// Every item of the frame's menu bar, the Security menu last.
const std::vector<MenuItem>& mainMenu();

using shell::enabledBy;

} // namespace qv::arenadesk
