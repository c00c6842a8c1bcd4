#include "database/schema.h"

namespace qv::db::tables {

// The modality list (kata, kumite, kobudo …).
void declareModalidades(Schema& s)
{
    auto& t = s.table("Modalidades", "MOD");
    t.describe("modality list");
    t.field("IDMNOMBER", Long()).desc("modality ID, auto-numbered");
    t.field("MODALIDAD", String(45)).desc("modality name");

    t.key("KEYMODALIDAD", {"IDMNOMBER"}).prim().autoNum();
    t.key("KEYMOBALIDADES", {"MODALIDAD"}).dup().nocase();
    // the modalities that the event forms give a new event of their kind
    t.firstRows("MODALIDAD", {"Kata 3 Jueces", "Kata 3 Jueces 16", "Kata 5 Jueces", "Kata 7 Jueces", "Kata Equipo",
                              "Kumite Equipo 4", "Kumite Individual 4", "Kumite Individual 8", "Kumite Individual 16"});
}

} // namespace qv::db::tables
