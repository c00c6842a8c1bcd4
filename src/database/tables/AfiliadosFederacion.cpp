#include "database/schema.h"

namespace qv::db::tables {

void declareAfiliadosLiga(Schema& s);

// Federation affiliates: the league affiliates' fields after their ID, under an ID and keys of its own.
void declareAfiliadosFederacion(Schema& s)
{
    auto& t = s.table("AfiliadosFederacion", "AF");
    t.describe("federation affiliates: dojos and instructors");

    t.field("IDFEDERACION", Long()).desc("affiliate record number, auto-numbered");
    Schema league;
    declareAfiliadosLiga(league);
    for (const FieldDef& f : league.find("AfiliadosLiga")->fields())
        if (upper(f.name) != "IDLIGA")
            t.field(f.name, f.type).desc(f.description);

    t.key("KEYIDFEDERACION", {"IDFEDERACION"}).prim().autoNum();
    t.key("KEYNUMERODEAFILIAOD", {"NUMERODEAFILIADO"}).dup().nocase();
    t.key("KEYDOJONOMBRE", {"NOMBREDEDOJO"}).dup().nocase();
    t.key("KEYAFILIADOPAIS", {"PAIS"}).dup().nocase();
    t.key("KEYNOMBREDEINSTRUCTOR", {"INSTRUCTOR"}).dup().nocase();
}

} // namespace qv::db::tables
