// The judges' score cards of the kata events (forms and lists), the kata event picker, the list of five-judge
// eight-competitor kata events and their "Final Results" window.
#pragma once

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk {
void registerScoreCards(fw::Runtime& rt);
}
