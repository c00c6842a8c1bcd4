// The main menu of the tournament manager as data: one row per item, in menu order. One builder (menu_builder.h)
// turns the rows into the frame's menu bar; the frame runs an item by what its row says.
#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace qv::arenadesk {

enum class MenuRun {
    Start,    // starts the procedure `target` on a new thread
    Program,  // runs the program `target` ("Formboard.exe ") from the program's folder
    Security, // opens the security window `target` on the frame's own thread
    Command,  // one of the frame's own commands
    Separator,
};

enum class FrameCommand { None, PrintSetup, Exit, Tile, Cascade, ArrangeIcons, ChangeLogin };

// When an item of the Security menu shows.
enum class MenuShown { Always, WhileNoUser, OnceUsers };

struct MenuItem {
    QString menu; // the menus that hold the item, outermost first, joined by kMenuPathSeparator
    QString text;
    QString tip;
    QString message; // the status-bar message while the item is highlighted
    MenuRun run = MenuRun::Start;
    QString target;
    FrameCommand command = FrameCommand::None;
    int accessPlace = 0;     // 2 or 3: enabled only while that place of the user's "Main" string is '1'
    bool supervisor = false; // enabled only for a supervisor
    MenuShown shown = MenuShown::Always;
};

inline constexpr QChar kMenuPathSeparator = u'|';

// The frame's access point and the rights its access string carries: place 1 opens the program, places 2 and 3
// enable the items whose rows name them.
inline constexpr char kMainAccessPoint[] = "Main";
inline constexpr int kRegistrationPlace = 2;
inline constexpr int kReportsPlace = 3;
QString mainRightsList(); // "Access|Registration and administration|Reports"

// Every item of the frame's menu bar, the Security menu last.
const std::vector<MenuItem>& mainMenu();

// Whether the access string leaves the item enabled (items that name no place always are).
bool enabledBy(const MenuItem& item, QStringView access);

} // namespace qv::arenadesk
