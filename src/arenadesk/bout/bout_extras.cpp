/*
 * Hands one runtime to three registrars in turn, choosing the Arenadesk variant of the notes and
 * next-up lists.
 */
#include "arenadesk/bout/bout_extras.h"

#include "bout/shikkaku_notes.h"
#include "displays/display_lists.h"

namespace qv::arenadesk {

void registerBoutExtras(fw::Runtime& rt)
{
    bout::registerShikkakuNotes(rt, bout::NotesOf::Arenadesk);
    registerBoutReports(rt);
    displays::registerNextUp(rt, displays::NextUpLists::Arenadesk);
}

} // namespace qv::arenadesk
