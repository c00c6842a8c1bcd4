// The kata event forms: the sixteen-competitor five-judge form "UpdateKataEventC16", its elite variant
// "UpdateKataEventEliteC16", the eight-competitor forms of three and seven judges "UpdateKataEventJ3" and
// "UpdateKataEvent7", and the advice window "Mas16".
#pragma once

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk {

void registerKataForms(fw::Runtime& rt);

} // namespace qv::arenadesk
