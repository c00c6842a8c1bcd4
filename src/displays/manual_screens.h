// The screens of a manual result (PantallaResultadosManualKata, …Individual, …Equipo): the four places of one
// ResultadosManual record in large letters on a red screen of its own, read again on every tick and closed when the
// record's close flag is 1. Both the tournament manager and the result displays open them; neither writes the record.
#pragma once

#include <QString>

#include "framework/runtime.h"

namespace qv::displays {

enum class ManualScreen { Kata, Individual, Team };

QString manualScreenName(ManualScreen s);
void registerManualResultScreens(fw::Runtime& rt);

} // namespace qv::displays
