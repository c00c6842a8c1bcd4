// The kata event forms: the sixteen-competitor five-judge form "UpdateKataEventC16", its elite variant
// "UpdateKataEventEliteC16" and the advice window "Mas16".
#pragma once

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk {

void registerKataForms(fw::Runtime& rt);

} // namespace qv::arenadesk
