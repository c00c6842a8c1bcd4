/*
 * Registers the score card forms, their lists and the kata event pickers with the runtime.
 */
#include "arenadesk/score_cards/score_cards.h"

#include "arenadesk/score_cards/registrations.h"

namespace qv::arenadesk {

void registerScoreCards(fw::Runtime& rt)
{
    cards::registerCardForms(rt);
    cards::registerCardLists(rt);
    cards::registerKataEventPicker(rt);
}

} // namespace qv::arenadesk
