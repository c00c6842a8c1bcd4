// Formboard's bracket screens of eight, four and sixteen competitors and the lists that open them. A screen shows
// one KumiteIndividual event: the bracket
// with each competitor's name, dojo, points and winner box, the third-place bouts and the places. It reads the
// event again once another station has saved it and closes when the event's close flag is 1. Opened to view it
// writes nothing; opened for change its entries take typing, which the close flag saves as the update forms save.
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

// One position of a bracket screen: its label and the four fields it shows.
struct BracketSlot {
    const char* label;
    QString name, dojo, points, flag; // bare field names
};
struct ShownSlot {
    BracketSlot slot;
    bool blankZero; // points of 0 show as an empty field
};

// A bracket screen's slots (every tab, in the order of its tabs) and its winner boxes in the order their rules run
// when it opens: UpdateKumiteIndividual, UpdateKumiteIndividual4, UpdateKumiteIndividual16.
const std::vector<ShownSlot>& shownSlots(const QString& procedure);
const std::vector<WinnerBox>& winnerBoxes(const QString& procedure);

// The three screens with their lists BrowseKumiteIndividual, BrowseKumiteIndividual4 and BrowseKumiteIndividual41.
void registerBracketDisplays(fw::Runtime& rt);

} // namespace qv::displays
