// The screens of a manual result (PantallaResultadosManualKata, …Individual, …Equipo): the four places of one
// ResultadosManual record in large letters on a red screen of its own, read again on every tick and closed when the
// record's close flag is 1. Both the tournament manager and the result displays open them; neither writes the record.
#pragma once

#include <QString>

#include "database/field_ref.h"

namespace qv::fw {
class Runtime;
}

namespace qv::displays {

enum class ManualScreen { Kata, Individual, Team };

// One place's fields of a manual result: its name, dojo, total points and the two other point fields (technical and
// athletic points of a kata; winning rounds and wins of a team). The places stand in the order they show: first,
// second, the first third ("Super third") and the second third.
struct ManualPlace {
    db::Field name, dojo, total, second, third;
};
extern const ManualPlace kManualPlaces[4];

QString manualScreenName(ManualScreen s);
void registerManualResultScreens(fw::Runtime& rt);

} // namespace qv::displays
