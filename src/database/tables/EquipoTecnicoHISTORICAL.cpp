#include "database/schema.h"

#include <string>

namespace qv::db::tables {

void declareEquipoTecnico(Schema& s);

// The archive of officials: three numbers at its front, then every field of the live officials table but its
// ID, with the same types and defaults, and the archived result after the registration marks.
void declareEquipoTecnicoHISTORICAL(Schema& s)
{
    auto& t = s.table("EquipoTecnicoHISTORICAL", "ET2");
    t.describe("archived copies of technical officials, one per official and tournament reset");

    t.field("IDEquipoTecnico", Long()).desc("archive row number, auto-numbered on insert through the form");
    t.field("IDMEquipoTecnico", Long()).desc("ID of the live official the row was archived from");
    t.field("IDMEquipoTecnicoCounter", Long()).desc("archive counter: 1 for rows written by the reset");

    // Archive spellings of the live fields (names compare without regard to case).
    static const char* const spelling[] = {
        "Nombre",         "Apellido",     "FullNameC",      "Direccion", "Position",
        "LicenseType",    "Title",        "JobDescription", "Total",     "RegistraActiva1",
        "CodigoDeEvento", "NombreTorneo", "FechaEvento",    "Memo1",     "Memo2",
    };
    auto archiveName = [](const std::string& live) {
        for (const char* n : spelling)
            if (upper(n) == upper(live))
                return std::string(n);
        return live;
    };

    Schema live;
    declareEquipoTecnico(live);
    const TableDef& et = *live.find("EquipoTecnico");
    for (const FieldDef& f : et.fields()) {
        if (upper(f.name) == "IDEQUIPOTECNICO")
            continue; // the archive numbers its rows itself
        FieldDef& a = t.field(archiveName(f.name), f.type).desc(f.description);
        if (f.hasDefault)
            a.def(f.defaultValue);
        if (upper(f.name) == "REGISTRAACTIVA2")
            t.field("RESULTADOT", Decimal(7, 2)).desc("archived result (not filled by the reset)");
    }

    // All keys ascending, allowing duplicates, ignoring case: several rows may carry one archive number.
    t.key("KeyIDEquipoTecnico", {"IDEquipoTecnico"}).dup().nocase().autoNum();
    t.key("KeyCodigoDeEvento", {"CodigoDeEvento"}).dup().nocase();
    t.key("KEYTitle", {"Title"}).dup().nocase();
    t.key("KEYLicenseType", {"LicenseType"}).dup().nocase();
    t.key("KEYPosition", {"Position"}).dup().nocase();
    t.key("KEYFullNameC", {"FullNameC"}).dup().nocase();
    t.key("ApellidoKey", {"Apellido"}).dup().nocase();
    t.key("NombreKey", {"Nombre"}).dup().nocase();

    t.validateInList("SEXO", {"M", "F", "ND"}, "ET2:Sexo", "'Male','Female','No Define'");
}

} // namespace qv::db::tables
