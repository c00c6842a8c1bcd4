// What registerScoreCards() registers, one function per window family.
#pragma once

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk::cards {

void registerCardForms(fw::Runtime& rt);       // the judges' score card forms of the card table
void registerCardLists(fw::Runtime& rt);       // the fourteen score card lists
void registerKataEventPicker(fw::Runtime& rt); // SelectKataEvent (unless registered) and the cards' pickers

} // namespace qv::arenadesk::cards
