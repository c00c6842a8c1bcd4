/*
 * Declares one table that holds hand-typed results of kata, individual kumite and team events
 * alike, each kind with an event number field of its own. The columns of the four places are
 * generated from a short list of stems. The relations at the end name the child keys declared just
 * before them, so a renamed key has to change in both spots.
 */
#include "database/schema.h"

#include <string>

namespace qv::db::tables {

void declareResultadosManual(Schema& s)
{
    auto& t = s.table("ResultadosManual", "RM");
    t.describe("an event result typed in by hand (kata, individual kumite or team event): the first, the second "
               "and the two third places with their names, dojos and points, shown on the result screens");

    t.field("IDRESULTADOSM", Decimal(7, 0)).desc("result ID, auto-numbered");
    t.field("CODIGODEEVENTO", String(20)).desc("event code of the tournament");
    t.field("FECHAEVENTO", Date()).desc("tournament date");
    t.field("CERRAR", Decimal(7, 0)).def("0").desc("close flag: 1 closes every screen that shows the result");
    t.field("NUMERODECOMPETICION", Long()).desc("kata event number (kata results only)");
    t.field("IDNUMERODEEVENTOEQUIPO", Long()).desc("team event ID (team results only)");
    t.field("IDNUMERODEEVENTOKINDIVIDUAL", Long()).desc("individual kumite event ID (individual results only)");
    t.field("CATEGORIAS", String(45)).desc("category");
    t.field("DIVISIONES", String(45)).desc("division");
    t.field("MODALIDAD", String(45)).desc("modality");
    t.field("TATAMIMATSNO", String(45)).desc("tatami");

    // The four places, in display order; STERCEROLUGAR is the first of the two third places.
    struct Place {
        const char* stem;
        const char* what;
    };
    constexpr Place places[] = {
        {"PRIMERLUGAR", "first place"},
        {"SEGUNDOLUGAR", "second place"},
        {"STERCEROLUGAR", "first third place"},
        {"TERCEROLUGAR", "second third place"},
    };
    // Each stem yields the same five columns, twenty in all: PRIMERLUGAR gives PRIMERLUGARNOMBRE,
    // PRIMERLUGARDOJO, PRIMERLUGARPUNTOSTOTAL, PRIMERLUGARPUNTOST and PRIMERLUGARPUNTOSA. Changing
    // a stem therefore renames five fields at once.
    for (const auto& p : places) {
        // The copies are needed because + cannot join a const char* to a string literal; with a
        // std::string on the left it concatenates.
        const std::string stem = p.stem, what = p.what;
        t.field(stem + "NOMBRE", String(40)).desc(what + ": name");
        t.field(stem + "DOJO", String(45)).desc(what + ": dojo");
        t.field(stem + "PUNTOSTOTAL", Decimal(7, 0)).desc(what + ": total points");
        t.field(stem + "PUNTOST", Decimal(7, 0)).desc(what + ": technical points, or rounds won in a team event");
        t.field(stem + "PUNTOSA", Decimal(7, 0)).desc(what + ": athletic points, or wins in a team event");
    }

    t.key("KEYIDRESULTADOSM", {"-IDRESULTADOSM"}).prim().autoNum();
    // Duplicates must be allowed here and on the next two keys: a result fills only the number of
    // its own event kind, so records of the other kinds share the same unfilled value.
    t.key("KEYNUMERODECOMPETICIONKATA", {"NUMERODECOMPETICION"}).dup();
    t.key("KEYIDNUMERODEEVENTOEQUIPO", {"IDNUMERODEEVENTOEQUIPO"}).dup();
    t.key("KEYIDNUMERODEEVENTOKINDIVIDUAL", {"IDNUMERODEEVENTOKINDIVIDUAL"}).dup();
    t.key("KEYCODIGODEEVENTO", {"CODIGODEEVENTO"}).dup();
    t.key("KEYCATEGORIAS", {"CATEGORIAS"}).dup();
    t.key("KEYDIVISIONES", {"DIVISIONES"}).dup();
    t.key("KEYMODALIDAD", {"MODALIDAD"}).dup();
    t.key("KEYTATAMIMATSNO", {"TATAMIMATSNO"}).dup();

    // The events a result belongs to, and the reference tables its texts come from.
    s.relation("KataEvent", "KEYNUMERODECOMPETENCIA", "ResultadosManual", "KEYNUMERODECOMPETICIONKATA",
               {{"NUMERODECOMPETICION", "NUMERODECOMPETICION"}});
    s.relation("KumiteIndividual", "KEYIDNUMERODEEVENTOKINDIVIDUAL", "ResultadosManual",
               "KEYIDNUMERODEEVENTOKINDIVIDUAL", {{"IDNUMERODEEVENTOKINDIVIDUAL", "IDNUMERODEEVENTOKINDIVIDUAL"}});
    s.relation("TournamentInfo", "KEYCODIGODEEVENTO", "ResultadosManual", "KEYCODIGODEEVENTO",
               {{"CODIGODEEVENTO", "CODIGODEEVENTO"}});
    s.relation("Categoria", "CATEGORIASKEY", "ResultadosManual", "KEYCATEGORIAS", {{"CATEGORIAS", "CATEGORIAS"}});
    s.relation("Divisiones", "DIVICIONESKEY", "ResultadosManual", "KEYDIVISIONES", {{"DIVISIONES", "DIVISIONES"}});
    // The parent key is KEYMOBALIDADES because it sorts Modalidades by the MODALIDAD text; that
    // table's own KEYMODALIDAD is on the numeric IDMNOMBER and would not match the text stored
    // here.
    s.relation("Modalidades", "KEYMOBALIDADES", "ResultadosManual", "KEYMODALIDAD", {{"MODALIDAD", "MODALIDAD"}});
    s.relation("TatamiMats", "KEYTATAMIMATSNO", "ResultadosManual", "KEYTATAMIMATSNO",
               {{"TATAMIMATSNO", "TATAMIMATSNO"}});
}

} // namespace qv::db::tables
