// A program's main menu as data: one row per item, in menu order. One builder turns the rows into the frame's
// menu bar; the frame runs an item by what its row says.
#pragma once

#include <QHash>
#include <QString>
#include <QStringView>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace qv::shell {

enum class MenuRun {
    Start,    // starts the procedure `target` on a new thread
    Program,  // runs the program `target` ("Formboard.exe ") from the program's folder
    Security, // opens the security window `target` on the frame's own thread
    Command,  // one of the frame's own commands
    Separator,
};

enum class FrameCommand {
    None,
    PrintSetup,
    Exit,
    Tile,
    Cascade,
    ArrangeIcons,
    ChangeLogin,
    TileHorizontal,
    TileVertical
};

// When an item of the Security menu shows.
enum class MenuShown { Always, WhileNoUser, OnceUsers, Never };

struct MenuItem {
    QString menu; // the menus that hold the item, outermost first, joined by kMenuPathSeparator
    QString text;
    QString tip;
    QString message; // the status-bar message while the item is highlighted
    MenuRun run = MenuRun::Start;
    QString target;
    FrameCommand command = FrameCommand::None;
    int accessPlace = 0;     // a place of the user's access string that must be '1' for the item to be enabled
    bool supervisor = false; // enabled only for a supervisor
    MenuShown shown = MenuShown::Always;
    QString picture; // a toolbar button's picture, beside its text; empty: the text alone
};

inline constexpr QChar kMenuPathSeparator = u'|';

// Whether the access string leaves the item enabled (items that name no place always are).
bool enabledBy(const MenuItem& item, QStringView access);

struct MenuEntry {
    const MenuItem* item = nullptr;
    QAction* action = nullptr;
};

struct BuiltMenus {
    std::vector<MenuEntry> entries; // every item but the separators, in table order
    QHash<QString, QMenu*> menus;   // by path ("Kumite|&Kumite Individual")

    QMenu* menu(const QString& path) const { return menus.value(path); }
    // The item of `path` with `text` (its n-th one when the menu holds the text more than once); null when none.
    QAction* action(const QString& path, const QString& text, int n = 0) const;
};

// Writes a menu table in menu order: `in` names the menu that the rows after it go into, each row maker adds one
// item there and hands it back for what else the row sets.
struct MenuRows {
    std::vector<MenuItem> items;
    QString menu;

    MenuRows& in(const char* path);
    MenuItem& add(MenuRun run, const char* text, const char* target);
    MenuItem& start(const char* text, const char* procedure) { return add(MenuRun::Start, text, procedure); }
    MenuItem& program(const char* text, const char* file) { return add(MenuRun::Program, text, file); }
    MenuItem& security(const char* text, const char* window) { return add(MenuRun::Security, text, window); }
    // `message` (when not empty) goes to the status bar while the item is highlighted.
    MenuItem& command(const char* text, FrameCommand c, const char* message = "");
    void separator() { add(MenuRun::Separator, "", ""); }
};

// Adds the menus and items of `items` to `bar` in table order; a menu shows first where its first item stands.
// Choosing an item calls `chosen` with its row. Tips show in the menus; messages go to the status bar.
BuiltMenus buildMenus(QMenuBar* bar, const std::vector<MenuItem>& items, std::function<void(const MenuItem&)> chosen);

} // namespace qv::shell
