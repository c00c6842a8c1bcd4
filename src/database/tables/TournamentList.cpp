#include "database/schema.h"

#include <string>

namespace qv::db::tables {

// The register of current and future tournaments: one row per tournament, with the registration fees that
// competitor registration copies and the flag of the active tournament.
void declareTournamentList(Schema& s)
{
    auto& t = s.table("TournamentList", "TOL");
    t.describe("register of current and future tournaments with their fees and the active flag");

    t.field("ACTIVETOURNAMENT", Decimal(7, 2)).desc("1 for the active tournament, 0 for the others");
    t.field("INACTIVETOURNAMENTS", Decimal(7, 0));
    t.field("TLID", Long()).desc("record number, auto-numbered");
    t.field("CODIGODEEVENTO", String(20)).desc("event code of the tournament");
    t.field("FECHAEVENTO", Date()).desc("event date");
    t.field("USERID", Long());
    t.field("NOMBRETORNEO", String(50)).desc("tournament name");
    t.field("NOMBREORGANIZACION", String(50)).desc("organisation name");
    t.field("NOMBREEMPRESA", String(50)).desc("company (sponsor) name");
    t.field("NOMBREDELDIRECTOREVENTO", String(50)).desc("event director");
    t.field("NOBREDIRECTORTECNICO", String(50)).desc("technical director");
    t.field("CELULAR", String(20)).desc("mobile number");
    t.field("TELEFONO", String(20)).desc("phone number");
    t.field("EMAIL", String(20)).desc("e-mail address");
    t.field("ZIP", String(20)).desc("postal code");
    t.field("PAIS", String(20)).desc("country");
    t.field("CIUDAD", String(20)).desc("city");
    t.field("DIRECCION", String(50)).desc("address");
    t.field("PAGINAWEB", String(45)).desc("website");
    t.field("FACEBOOK", String(45)).desc("social page");

    // Registration fees, copied into each competitor registered for the tournament.
    struct Fee {
        const char* name;
        const char* description;
    };
    static const Fee fees[] = {
        {"PAGOKATA", "kata"},  {"PAGOKUMITE", "kumite"}, {"PAGOEQUIPO", "team"}, {"PAGOALLEVENTS", "all events"},
        {"PAGOOTRO", "other"},
    };
    t.beginGroup("PAGO");
    for (const Fee& f : fees)
        t.field(f.name, Decimal(7, 2)).desc(std::string("registration fee: ") + f.description);
    t.endGroup();

    t.key("KEYTLID", {"-TLID"}).prim().autoNum();
    // The orders of the register's list, one per field.
    for (const char* f : {"CODIGODEEVENTO", "FECHAEVENTO", "NOMBRETORNEO", "NOMBREORGANIZACION", "NOMBREEMPRESA",
                          "NOMBREDELDIRECTOREVENTO", "NOBREDIRECTORTECNICO"})
        t.key(std::string("KEY") + f, {f}).dup().nocase();
}

} // namespace qv::db::tables
