// Formboard's bracket screens and the lists that open them. A screen shows one KumiteIndividual event: the bracket
// with each competitor's name, dojo, points and winner box, the third-place bouts and the places. It reads the
// event again once another station has saved it, closes when the event's close flag is 1 and never writes the
// event, whatever request it was opened with.
#pragma once

#include <QString>
#include <vector>

namespace qv::fw {
class Runtime;
}

namespace qv::displays {

// How a winner box sets its partner when the screen opens: own and exclusive boxes disable their partner when
// ticked and enable it when not (exclusive ones also clear the partner's flag in the caller's buffer, which a
// screen that re-reads the stored event never shows); a single box has no partner.
enum class BoxRule { Own, Exclusive, Single };

struct WinnerBox {
    const char* field;   // bare KumiteIndividual field name
    const char* partner; // nullptr: none
    BoxRule rule;
};

// The eight-competitor screen's winner boxes in the order their rules run when it opens.
const std::vector<WinnerBox>& eightWinnerBoxes();

// One position of a bracket screen: its label and the four fields it shows.
struct BracketSlot {
    const char* label;
    QString name, dojo, points, flag; // bare field names
};
// The slots of the eight-competitor screen's bracket tab and of its third-place tab.
const std::vector<BracketSlot>& eightBracketSlots();
const std::vector<BracketSlot>& eightThirdPlaceSlots();

// UpdateKumiteIndividual with BrowseKumiteIndividual.
void registerBracketDisplays(fw::Runtime& rt);

} // namespace qv::displays
