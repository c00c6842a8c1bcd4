// The advice windows that tell, in English and in Spanish, that the competitors found do not suit a chart and which
// chart to use: Mas16, Mas8, Mas4, Menos8 and Menos4. The kumite brackets and the kata events of sixteen open them.
#pragma once

#include <QString>

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk::advice {

// More than sixteen competitors for a chart of sixteen.
inline const QString kMas16 = QStringLiteral("Mas16");

// Registers each of them unless another part of the program already has.
void registerAdviceWindows(fw::Runtime& rt);

} // namespace qv::arenadesk::advice
