/*
 * Registers the five-judge kata result table with a single text field, which serves both as the
 * primary key and as the child side of the link to KataEvent's NUMERODECOMPETICION.
 */
#include "database/schema.h"

namespace qv::db::tables {

void declareResultadosKataJueces5(Schema& s)
{
    auto& t = s.table("ResultadosKataJueces5", "R5J");
    t.describe("five-judge kata results, one record per kata event, found by the event number written as text");

    t.field("IDCONTROLNUMBER", String(20)).desc("record ID: the kata event number as text");

    t.key("KEYRESULTADOSDINUMBER", {"IDCONTROLNUMBER"}).prim().autoNum();

    s.relation("KataEvent", "KEYNUMERODECOMPETENCIA", "ResultadosKataJueces5", "KEYRESULTADOSDINUMBER",
               {{"NUMERODECOMPETICION", "IDCONTROLNUMBER"}});
}

} // namespace qv::db::tables
