// The window of the lists of this area: a sheet whose tabs choose the sort orders, the list over it, the
// "Search All" group and the row of buttons.
#pragma once

#include <vector>

#include "framework/list_decl.h"

namespace qv::arenadesk::cards {

struct ListWindow {
    QString caption;
    int width = 640, height = 300;
    bool select = true;  // "&Select" (shown by the framework only while the list is called to select)
    bool updates = true; // "&View", "&Insert", "&Change" and "&Delete"
    // Controls on the tabs, by tab position (the list's top leaves room for one row of them).
    std::vector<std::vector<fw::ControlDecl>> tabControls;
};

// Fills d.window and d.controls from the declaration's orders (one tab each) and the layout. The search group
// is bound to d.search.variable.
void buildListWindow(fw::ListDecl& d, const ListWindow& layout);

// A row of controls on a tab, at the top of the page.
constexpr int kTabRowY = 22;

} // namespace qv::arenadesk::cards
