// The event queue lists: the kata, individual and team events with their queue state and tatami mat, the state
// coloured, read again on a timer. Arenadesk's three save a state chosen in their "Queue:" drop list; the result
// displays' six (each kind free-standing and inside the frame) only show.
#pragma once

#include <QString>

#include "framework/frames.h"
#include "framework/list_decl.h"

namespace qv::fw {
class Runtime;
}

namespace qv::displays {

enum class QueueKind { Kata, Individual, Team };

// The colours of the "Queue" column for a stored state ("1" QueueStart … "4" QueueAssigned); the list's own colours
// for any other state.
fw::CellColors queueColors(const QString& state, QueueKind kind);

// The drop list of a queue state, by name: "QueueStart|#1|QueueStop|#2|QueueDone|#3|QueueAssigned|#4".
extern const char* const kQueueStates;

// The frame of an event list that only opens its event's screen: searched, paged, a row of controls on each tab,
// "Browsing the <file> file".
fw::ListFrame screenListFrame(const QString& name, const QString& caption, const char* file);
// An order of `d` its tab `tab` selects, stepped through by typing.
void addStepOrder(fw::ListDecl& d, const char* tab, db::Key k);
// The "Search All" group of a result display's list at `at`; a group 24 units high holds its entry and buttons the
// smaller, inside its frame.
fw::ControlDecl displaySearchGroup(fw::At at, const fw::SearchDecl& search, const QString& entryTip = {});
// A column of an event list.
fw::ListColumn eventColumn(db::Field f, const char* title, const char* picture, int width,
                           fw::Align a = fw::Align::Left);
// Frames `d` (its table, orders and columns set) as such a list opening `form`: nothing adds or removes an event
// there (a double click still reaches the change button's request) and the event's queue state, named by the field
// `queueField` ("KE24:QUEUE"), shows in a disabled "Queue:" drop list at the top.
void screenList(fw::ListDecl& d, const fw::ListFrame& frame, const QString& form, const QString& queueField);

enum class QueueLists {
    Arenadesk, // BrouseQueueKata, BrowseQueueKKIndividual, BrowseQueueEquipos
    Displays,  // the same three free-standing, and BrouseQueueKata1, BrowseQueueKKIndividual1, BrowseQueueEquipos1
};
void registerQueueLists(fw::Runtime& rt, QueueLists which);

} // namespace qv::displays
