/*
 * Adds one table to the schema it is given, generating the text columns from a list of names and
 * descriptions. The federation table's declaration runs the same function on a scratch Schema and
 * copies the fields out, so an edit here changes both tables.
 */
#include "database/schema.h"

namespace qv::db::tables {

// League affiliates (dojos and instructors). The federation affiliates table has the same layout after its ID
// and takes it from here.
void declareAfiliadosLiga(Schema& s)
{
    auto& t = s.table("AfiliadosLiga", "AL");
    t.describe("league affiliates: dojos and instructors");

    t.field("IDLIGA", Long()).desc("affiliate record number, auto-numbered");

    struct Col {
        const char* name;
        const char* desc;
    };
    static const Col cols[] = {
        {"NUMEROAFILIADO", "affiliate number"},
        {"NUMERODEAFILIADO", "member number"},
        {"NOMBREDEDOJO", "dojo name"},
        {"DIRECION", "address"},
        {"CIUDAD", "city"},
        {"PAIS", "country"},
        {"TELEFONO", "telephone"},
        {"EMAIL", "e-mail"},
        {"PAGINAWEB", "web site"},
        {"FACEBOOK", "social page"},
        {"INSTRUCTOR", "instructor"},
        {"REPRESENTANTE", "representative"},
        {"SENPAI", "senpai"},
        {"ENTRENADOR", "coach"},
        {"ASISTENTEENTRENADOR", "assistant coach"},
    };
    // A default set here would not reach the federation table, which copies only name, type and
    // description.
    for (const Col& c : cols)
        t.field(c.name, String(20)).desc(c.desc);

    t.key("KEYIDLIGA", {"IDLIGA"}).prim().autoNum();
    // Indexes NUMERODEAFILIADO, not the similar NUMEROAFILIADO. Keys are not copied, so the
    // federation table declares its own.
    t.key("KEYNUMERODEAFILIAOD", {"NUMERODEAFILIADO"}).dup().nocase();
    t.key("KEYDOJONOMBRE", {"NOMBREDEDOJO"}).dup().nocase();
    t.key("KEYAFILIADOPAIS", {"PAIS"}).dup().nocase();
    t.key("KEYNOMBREDEINSTRUCTOR", {"INSTRUCTOR"}).dup().nocase();
}

} // namespace qv::db::tables
