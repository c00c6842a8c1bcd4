/*
 * Builds the schema entry for a flat archive of competitor records, in which a row carries the
 * competitor's and the tournament's data as values of its own. declareHistorical declares the
 * archive's own fields first, then the copied ones, and last the key, whose part names one of
 * those fields. The event fields are not spelled out: their names are joined from a prefix and the
 * suffixes in kEvents, so editing that array renames fields of the record.
 */
#include "database/schema.h"

#include <string>

namespace qv::db::tables {

namespace {

// Registered-and-paid flags and costs of the five kinds of event, named as in Competidor:
// REGISTRACIONPAGO<paid> and PAGO<cost>.
struct EventKind {
    const char* paid;
    const char* cost;
};

// The two suffixes agree except in the last row, which yields REGISTRACIONPAGOOTROS but PAGOOTRO;
// that difference is why a row holds two strings.
constexpr EventKind kEvents[] = {
    {"KATA", "KATA"}, {"KUMITE", "KUMITE"}, {"EQUIPO", "EQUIPO"}, {"ALLEVENTS", "ALLEVENTS"}, {"OTROS", "OTRO"},
};

} // namespace

void declareHistorical(Schema& s)
{
    // Held by reference so that the calls below fill the schema's own entry rather than a local
    // copy.
    auto& t = s.table("Historical", "HIS");
    t.describe("archive of competitors' registrations and payments, one record per competitor and tournament reset");

    t.field("IDHISTORICALAUTO", Long()).desc("record ID, auto-numbered by forms; 0 on records added by the reset");
    t.field("IDHISTORICAL", Long()).desc("1 on every archived record");
    t.field("IDCOMPETIDOR", Long()).desc("ID of the archived competitor");
    t.field("RESULTADOT", Decimal(7, 2)).desc("the competitor's registration mark (EXTRA8)");
    t.field("TOTALPAGO", Decimal(7, 2)).desc("the competitor's amount due (EXTRA9)");

    // Copies of the competitor fields of the same name.
    t.field("FECHAEVENTO", Date()).desc("tournament date");
    t.field("CODIGODEEVENTO", String(20)).desc("event code of the tournament");
    // All five flags are declared before the first cost; one merged loop would interleave the two
    // families. The std::string makes + join text, since two char pointers cannot be added.
    for (const auto& e : kEvents)
        t.field(std::string("REGISTRACIONPAGO") + e.paid, Decimal(7, 2)).desc("registered and paid: 1 yes, 0 no");
    for (const auto& e : kEvents)
        t.field(std::string("PAGO") + e.cost, Decimal(7, 2)).desc("cost of one entry");
    t.field("REGISTRAACTIVA1", Decimal(7, 2));
    t.field("REGISTRAACTIVA2", Decimal(7, 2));
    t.field("DIVICION", String(20)).desc("division");
    t.field("MODALIDAD", String(45)).desc("modality");
    t.field("CATEGORIA", String(20)).desc("category");
    t.field("NOMBRECOM", String(20)).desc("first name");
    t.field("APELLIDOCOM", String(20)).desc("last name");
    t.field("FULLNAMEC", String(30)).desc("full name");
    t.field("DOJONAME", String(20)).desc("dojo");
    t.field("PAIS", String(20)).desc("country of origin");
    t.field("CIUDAD", String(20)).desc("city");
    t.field("TELEFONO", String(20)).desc("phone");
    t.field("CELULAR", String(20)).desc("cellular phone");
    t.field("NOMBREDEPARIENTE", String(30)).desc("parent name");
    t.field("TELEFONODEPARIENTE", String(20)).desc("parent phone number");
    t.field("RANGO", String(20)).desc("belt rank");
    t.field("PESO", String(20)).desc("weight");
    t.field("EDAD", String(20)).desc("age");
    t.field("SEXO", String(20)).desc("gender");
    t.field("NOMBRETORNEO", String(50)).desc("tournament name");
    t.field("NOMBREORGANIZACION", String(100)).desc("organization presenting the event");
    t.field("NOMBREEMPRESA", String(50)).desc("company presenting the event");
    t.field("NOMBREDELDIRECTOREVENTO", String(50)).desc("tournament director");
    t.field("NOBREDIRECTORTECNICO", String(50)).desc("tournament technical director");
    t.field("NOTAPAGOS", Memo(250)).desc("payment note");

    // The reset adds its records with the ID left at 0, so the ID key must take repeated values.
    t.key("KEYIDHISTORICALAUTO", {"IDHISTORICALAUTO"}).dup().autoNum();
}

} // namespace qv::db::tables
