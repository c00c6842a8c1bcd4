// Manual results: a result typed in by hand for a kata, individual kumite or team event (one ResultadosManual record
// per event), its form, its display window and its list, one of each per kind of event, declared by one table of
// kinds. A record's kind is the event number it carries; a form opens and writes only the records of its own kind.
#pragma once

#include <QString>

#include "database/record.h"

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk::results {

enum class ManualKind { None, Kata, Individual, Team };

// The kind of a manual result: the kind whose event number it carries; None for a record that carries none (a new
// one); a record carrying numbers of two kinds belongs to no form alone and counts as the first it carries.
ManualKind manualKindOf(const db::Record& r);
// The form of each kind ("UpdateResultadosManualesKata" …).
QString manualForm(ManualKind kind);

void registerManualResults(fw::Runtime& rt);

} // namespace qv::arenadesk::results
