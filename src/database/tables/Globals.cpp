#include "database/schema.h"

#include <string>

namespace qv::db::tables {

// The process-wide values: one value for the whole program, shared by every thread and bound under
// its name so that filter and range expressions can read it.
void declareGlobals(Schema& s)
{
    s.global("ActiveTournamentCode", GlobalType::String, 20).description =
        "event code of the active tournament (TournamentList row whose active flag is 1)";

    s.global("GLO:Team3SB1", GlobalType::Long, 0, 0, "0").description =
        "ID of the team event whose bouts the team bout lists show";

    // Filters of the competitor list reports of the sixteen-competitor kata forms: one pair for the
    // ordinary forms, one pair (suffix 2) for the elite forms.
    for (const char* suffix : {"", "2"}) {
        const std::string form = *suffix ? "elite" : "ordinary";
        s.global(std::string("Glob:Divicion") + suffix, GlobalType::String, 20).description =
            "division filter of the competitor list report of the " + form + " kata form";
        s.global(std::string("Glob:Category") + suffix, GlobalType::String, 20).description =
            "category filter of the competitor list report of the " + form + " kata form";
    }

    // Print keys: each holds the ID of the record that its report (or family of reports) prints;
    // 0 prints nothing.
    auto printKey = [&s](const std::string& name, const std::string& record) {
        s.global(name, GlobalType::Long, 0, 0, "0").description = "print key: " + record + " to print";
    };

    // Kata events (KataEvent number), by the number of judges, and the traditional kata reports.
    for (int judges : {3, 5, 7})
        printKey("GLO:PrintKataJ" + std::to_string(judges), std::to_string(judges) + "-judge kata event");
    printKey("GLO:PrintKataTradicional", "traditional kata event");

    // Team events (KumiteEquipo5 ID): the three- and four-team reports, first rounds and finals.
    for (int teams : {3, 4})
        for (const char* part : {"", "Finales"})
            printKey("GLO:PrintEquipo" + std::to_string(teams) + part,
                     std::to_string(teams) + "-team event" + (*part ? " (finals)" : ""));

    // Individual kumite brackets (KumiteIndividual ID).
    for (const char* name :
         {"GLB:PrintIndividual16", "GLB:PrintIndividual16_B", "GLB:PrintIndividual16List",
          "GLB:PrintIndividual16Repeca", "GLB:printkey", "GLO:PrintListaInd", "GLB:PrintIndividual8Repeca",
          "GLB:PrintIndividual4", "GLB:PrintIndividualRepeca4", "GLB:PrintIndividualListado4"})
        printKey(name, "individual kumite event");

    // Bout result reports (ScoreBoard bout ID), one key per kind of bout operator window: the
    // individual bracket rounds (suffixes with "_") and the team bout windows (numeric suffixes).
    for (const char* suffix : {"", "_111_2111", "_12_23", "_112_22", "_13_231", "_14_232", "21111", "211111", "211112",
                               "2111131", "211114", "211115", "2111151"})
        printKey(std::string("GLO:PrintSBResult") + suffix, "bout");
    printKey("GLB:PrintSBResult", "bout");

    // Registration and officials (Competidor / EquipoTecnico ID).
    printKey("GLO:PrintIDPass", "competitor (ID pass and receipt)");
    printKey("GLO:PrintRelevo", "competitor (waiver)");
    printKey("GLO:PrintIDOfficialPass", "technical official (pass and receipt)");
}

} // namespace qv::db::tables
