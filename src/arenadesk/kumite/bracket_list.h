// The bracket event lists (BrowseKumiteIndividual16, BrowseKumiteIndividual, BrowseKumiteIndividual4): one list
// declaration built from the description of each size.
#pragma once

#include <QString>

#include "framework/list_decl.h"

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk::kumite {

struct BracketListDescription {
    QString name;       // the procedure
    QString caption;    // the window's title
    QString form;       // the bracket form it opens
    QString insertHint; // "To create a competition of … Press (+Insert )"
    QString idPrompt;   // the prompt of the first tab's event ID entry
    int size = 8;       // the bracket size: chooses the columns, tabs and search fields
};

// The description of the list of `size` (16, 8 or 4; any other size: the eight-competitor list).
const BracketListDescription& bracketListDescription(int size);
fw::ListDecl bracketList(const BracketListDescription& description);
// The background of an event's row by the bracket size it was stamped with.
int sizeColor(std::int64_t size);
void registerBracketLists(fw::Runtime& rt);

} // namespace qv::arenadesk::kumite
