/*
 * Maps a program to the list of table names it is given and to its display name. Both lookups are
 * plain switches over the same enumeration, so a new program needs a case in each.
 */
#include "database/programs.h"

namespace qv::db {

namespace {

// Holds no names at all, so a caller has to handle an empty list as well as a filled one.
const std::vector<std::string> kEverything;

// The result displays: the register tables their screens look up, the events, the bouts and the cards.
const std::vector<std::string> kDisplays = {
    "TournamentInfo",   "Competidor",    "Dojo",          "Equipos",
    "Categoria",        "Divisiones",    "Modalidades",   "Katas",
    "Colores",          "TatamiMats",    "KataJuezCard1", "KataJuezCard2",
    "KataJuezCard3",    "KataJuezCard4", "KataEvent",     "ResultadosKataJueces5",
    "KumiteIndividual", "KumiteEquipo5", "ScoreBoard",    "ResultadosManual",
    "KataJuezCard5",    "KataJuezCard6", "KataJuezCard7",
};

// The bout console and its display.
const std::vector<std::string> kBouts = {"ScoreBoard", "States", "KumiteEquipo5", "KumiteIndividual"};

} // namespace

// The reference is to a file-level constant built during start-up: don't call this from another
// file's static initialiser, which may run earlier.
const std::vector<std::string>& programTables(Program p)
{
    switch (p) {
    case Program::Arenadesk:
        return kEverything;
    case Program::Formboard:
    case Program::Soloview:
    case Program::Squadview:
        return kDisplays;
    case Program::Boutdesk:
    case Program::Boutwall:
        return kBouts;
    }
    // Reached only by a value matching no case, which gets the same empty list as Arenadesk.
    return kEverything;
}

const char* programName(Program p)
{
    switch (p) {
    case Program::Arenadesk:
        return "Arenadesk";
    case Program::Formboard:
        return "Formboard";
    case Program::Boutdesk:
        return "Boutdesk";
    case Program::Boutwall:
        return "Boutwall";
    case Program::Soloview:
        return "Soloview";
    case Program::Squadview:
        return "Squadview";
    }
    // An unmatched value yields an empty string, never null.
    return "";
}

} // namespace qv::db
