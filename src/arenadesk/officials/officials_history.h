// The officials' archive windows: BrowseEquipoTecnicoHistory and UpdateEquipoTecnicoHISTORICAL.
#pragma once

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk::officials {

void registerOfficialsHistory(fw::Runtime& rt);

} // namespace qv::arenadesk::officials
