// Builds a menu bar from the rows of a menu table (menu_table.h).
#pragma once

#include <QHash>
#include <functional>
#include <vector>

#include "arenadesk/shell/menu_table.h"

class QAction;
class QMenu;
class QMenuBar;

namespace qv::arenadesk {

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

// Adds the menus and items of `items` to `bar` in table order; a menu shows first where its first item stands.
// Choosing an item calls `chosen` with its row. Tips show in the menus; messages go to the status bar.
BuiltMenus buildMenus(QMenuBar* bar, const std::vector<MenuItem>& items, std::function<void(const MenuItem&)> chosen);

} // namespace qv::arenadesk
