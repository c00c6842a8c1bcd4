// The judges' score cards of the kata events (forms and lists) and the kata event picker.
#pragma once

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk {
void registerScoreCards(fw::Runtime& rt);
}
