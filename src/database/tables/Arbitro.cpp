#include "database/schema.h"

namespace qv::db::tables {

// A referee list with contact data. No window or report of the programs reads it.
void declareArbitro(Schema& s)
{
    auto& t = s.table("Arbitro", "ARB").declaredOnly();
    t.describe("referee list with contact data");

    t.field("IDARBITRO", Long()).desc("referee number, auto-numbered");
    t.field("NOMBRE", String(20)).desc("first name");
    t.field("APELLIDO", String(20)).desc("last name");
    t.field("DIRECCION", String(20)).desc("address");
    t.field("CIUDAD", String(20)).desc("city");
    t.field("PAIS", String(20)).desc("country");
    t.field("TELEFONO", String(20)).desc("telephone");
    t.field("CELULAR", String(20)).desc("mobile telephone");
    t.field("EMAIL", String(45)).desc("e-mail");

    t.key("KEYIDARBITRO", {"IDARBITRO"}).prim().autoNum();
    t.key("KEYAPELLIDO", {"APELLIDO"}).dup().nocase();
}

} // namespace qv::db::tables
