// The console's four bout lists: two lead to the control panels, two to the scoreboard displays. One design; the
// table of differences names each list's window, texts and timer.
#pragma once

#include "framework/list_decl.h"

namespace qv::fw {
class Runtime;
}

namespace qv::boutdesk {

fw::ListDecl boutList(const QString& name); // a name that is not one of the four throws std::logic_error
void registerBoutLists(fw::Runtime& rt);

} // namespace qv::boutdesk
