// The frame of the kata area's lists (the kata event lists of eight, the score card lists, the kata event picker): a
// sheet whose tabs choose the sort orders (with room for a row of controls at the top of each, fw::listTab), the list
// over it, the "Search All" group at the bottom left and the buttons in the bottom right corner.
#pragma once

#include "framework/frames.h"

namespace qv::arenadesk::kata_lists {

// The frame for a declaration that has its name, table, orders and search variable; its tabs are the orders.
fw::ListFrame cardListFrame(const fw::ListDecl& d, const QString& caption, int width = 640, int height = 300);

} // namespace qv::arenadesk::kata_lists
