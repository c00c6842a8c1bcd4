/*
 * Declares the competitor table, its keys and its links to the division, dojo and category lists
 * in the Schema passed in. The repeated fee fields come from one table of event kinds, which is
 * walked once per field family and again for the keys, so the names stay in step. Fields are
 * declared before the keys that name them, and keys before the relations that use them. These
 * references are plain text, so a renamed field must be changed in its key and relation as well.
 */
#include "database/schema.h"

#include <string>

namespace qv::db::tables {

namespace {

// The five kinds of event a competitor registers and pays for. Each kind has four fields whose
// names are a stem and a suffix; the suffixes are not the same for every stem, so they are listed
// per kind here and every family below is generated from this one table.
struct EventKind {
    const char* paid;     // REGISTRACIONPAGO<paid>: registered and paid (0/1)
    const char* charge;   // PAGOYN<charge>: charged on the total (0/1)
    const char* quantity; // QTY<quantity>: number of entries
    const char* cost;     // PAGO<cost>: cost of one entry, from the tournament list
    bool paidKey;         // whether the registered-and-paid flag has a key of its own
};

// Each row becomes four field names. The third gives REGISTRACIONPAGOEQUIPO, PAGOYNTEAM, QTYTEAM
// and PAGOEQUIPO; the last gives REGISTRACIONPAGOOTROS, PAGOYNOTROS, QTYOTRO and PAGOOTRO. A new
// row adds four columns to the table, and a key when its last member is true.
constexpr EventKind kEvents[] = {
    {"KATA", "KATA", "KATA", "KATA", true},
    {"KUMITE", "KUMITE", "KUMITE", "KUMITE", true},
    {"EQUIPO", "TEAM", "TEAM", "EQUIPO", true}, // team kumite
    {"ALLEVENTS", "ALLEVENT", "ALLEVENTS", "ALLEVENTS", false},
    {"OTROS", "OTROS", "OTRO", "OTRO", true}, // other events
};

// EXTRA1 … EXTRA9 are spare fields taken into use one by one: all are two-place decimals but the
// few listed here.
struct ExtraOverride {
    int n;
    FieldType type;
};
constexpr ExtraOverride kExtraOverrides[] = {
    {1, String(20)},
};

// Searches the override list by number and falls back to the common decimal: extraType(1) gives
// String(20), extraType(8) gives Decimal(7, 2).
FieldType extraType(int n)
{
    for (const auto& o : kExtraOverrides)
        if (o.n == n)
            return o.type;
    return Decimal(7, 2);
}

} // namespace

void declareCompetidor(Schema& s)
{
    auto& t = s.table("Competidor", "CM");
    t.describe("a competitor: personal and contact data, dojo, tournament registration, fees and photo");

    t.field("IDCOMPETIDOR", Long()).desc("competitor ID, auto-numbered");
    t.field("COMPETIDORNUMERO", String(20)).desc("competitor identification number");
    t.field("NOMBRECOM", String(20)).desc("first name");
    t.field("APELLIDOCOM", String(20)).desc("last name");
    t.field("FULLNAMEC", String(30)).desc("full name: first name, a blank, last name");
    t.field("PAISDIRECION", String(20)).desc("country of the address");
    t.field("FECHANACIMIENTO", Date()).desc("date of birth");
    t.field("DOJONAME", String(20)).desc("dojo");
    t.field("NOMBREMAESTRO", String(45)).desc("instructor");
    t.field("NOMBREDEPARIENTE", String(30)).desc("parent name");
    t.field("TELEFONODEPARIENTE", String(20)).desc("parent phone number");
    t.field("RANGO", String(20)).desc("belt rank");
    t.field("DIRECION", String(30)).desc("address");
    t.field("PUEBLO", String(30)).desc("town");
    t.field("CIUDAD", String(20)).desc("city");
    t.field("PAIS", String(20)).desc("country of origin (flag)");
    t.field("ZIP", String(20));
    t.field("CELULAR", String(20)).desc("cellular phone");
    t.field("TELEFONO", String(20)).desc("phone");
    t.field("EMAIL1", String(45));
    t.field("EMAIL2", String(45));
    t.field("FACEBOOK", String(45));
    t.field("PAGINAWEB", String(45)).desc("website");

    // One loop per family groups the fields by family, not by event kind: the five paid flags come
    // first, then the charge flags, the quantities and the costs. Merging the loops would change
    // the field order.
    for (const auto& e : kEvents)
        t.field(std::string("REGISTRACIONPAGO") + e.paid, Decimal(7, 2)).desc("registered and paid: 1 yes, 0 no");
    // Charge flags and quantities default to 1; the paid flags and costs are declared without a
    // default.
    for (const auto& e : kEvents)
        t.field(std::string("PAGOYN") + e.charge, Decimal(7, 0)).def("1").desc("charged on the total: 1 yes, 0 no");
    for (const auto& e : kEvents)
        t.field(std::string("QTY") + e.quantity, Decimal(7, 0)).def("1").desc("number of entries");
    for (const auto& e : kEvents)
        t.field(std::string("PAGO") + e.cost, Decimal(7, 2)).desc("cost of one entry");

    t.field("REGISTRAACTIVA1", Decimal(7, 2)).desc("reset window: first activation box");
    t.field("REGISTRAACTIVA2", Decimal(7, 2)).desc("reset window: confirmation box");
    t.field("CODIGODEEVENTO", String(20)).desc("event code of the tournament registered for");
    t.field("NOMBRETORNEO", String(50)).desc("tournament name");
    t.field("NOMBREORGANIZACION", String(100)).desc("organization presenting the event");
    t.field("NOMBREEMPRESA", String(50)).desc("company presenting the event");
    t.field("FECHAEVENTO", Date()).desc("tournament date");
    t.field("DIVICION", String(20)).desc("division");
    t.field("NOMBREDELDIRECTOREVENTO", String(50)).desc("tournament director");
    t.field("NOBREDIRECTORTECNICO", String(50)).desc("tournament technical director");
    t.field("MODALIDAD", String(45)).desc("modality");
    t.field("CATEGORIA", String(20)).desc("category");

    t.field("PICTUREFILENAME", String(256)).def(".\\").desc("photo file");
    t.field("FILEMASK", String(128)).desc("file mask of the picture browser");
    t.field("STORETYPE", Byte()).def("1");
    t.field("DEFAULTPICTUREPATH", String(256)).def(".\\Fotos QVN").desc("default folder of the picture browser");
    t.field("CAPTION", String(128)).desc("title of the picture browser when not blank");
    t.field("CURRENTPATH", String(256)).def(".\\Fotos QVN");
    t.field("PICTUREFILE", String(256)).def(".\\Fotos QVN");

    t.field("PESO", String(20)).desc("weight");
    t.field("EDAD", String(20)).desc("age");
    t.field("SEXO", String(20)).def("ND").desc("gender: M, F or ND");
    t.field("ESTATURA", String(20)).desc("height");

    // The numbers matter beyond this loop: KEYREGISTRADO and KEYPAGO below index EXTRA8 and EXTRA9
    // by the names generated here.
    for (int n = 1; n <= 9; ++n) {
        FieldDef& f = t.field("EXTRA" + std::to_string(n), extraType(n));
        if (n == 5)
            f.desc("placed mark of the sixteen-competitor kata draws: 1 placed, 0 free");
        if (n == 8)
            f.desc("registration mark: 1 when at least one event is registered and paid");
        if (n == 9)
            f.desc("amount due");
    }

    t.field("NotaPagos", Memo(250)).desc("payment note");
    t.field("COMMENTS", Memo(240));
    t.field("MEMO1", Memo(1000));
    t.field("MEMO2", Memo(1000));

    t.key("KEYNUMERORECORDID", {"IDCOMPETIDOR"}).prim().autoNum();
    // Unique regardless of case, so "ANA" and "Ana" count as one name and cannot both be stored.
    // The officials table has a key of the same name that allows duplicates.
    t.key("KEYFULLNAMEC", {"FULLNAMEC"}).uniq().nocase();
    t.key("KEYREGISTRADO", {"EXTRA8"}).dup().nocase();
    t.key("KEYPAGO", {"EXTRA9"}).dup().nocase();
    t.key("KEYDIVICION", {"DIVICION"}).dup().nocase();
    t.key("KEYDOJO", {"DOJONAME"}).dup().nocase();
    t.key("APELLIDOKEY", {"APELLIDOCOM"}).dup().nocase();
    t.key("NOMBREKEY", {"NOMBRECOM"}).dup().nocase();
    t.key("PAISKEY", {"PAIS"}).dup().nocase();
    t.key("EDADKEY", {"EDAD"}).dup().nocase();
    t.key("CATEGORIAKEY", {"CATEGORIA"}).dup().nocase();
    t.key("SEXOKEY", {"SEXO"}).dup().nocase();
    // Four keys result, such as KEYREGISTRACIONPAGOKATA on REGISTRACIONPAGOKATA; the ALLEVENTS row
    // is skipped because its paidKey is false.
    for (const auto& e : kEvents) {
        if (!e.paidKey)
            continue;
        // Held in a variable so that its c_str() pointer stays valid through the call, and so that
        // key name and field name come from one string.
        const std::string field = std::string("REGISTRACIONPAGO") + e.paid;
        t.key("KEY" + field, {field.c_str()}).dup().nocase();
    }
    t.key("KEYCODIGODEEVENTO", {"CODIGODEEVENTO"}).dup().nocase();

    // Lookups of the registration: division, dojo and category by name.
    s.relation("Divisiones", "DIVICIONESKEY", "Competidor", "KEYDIVICION", {{"DIVISIONES", "DIVICION"}});
    // Each pair holds the parent field first and the competitor field second: NOMBREESCUELA in
    // Dojo is matched with DOJONAME here. DOJONAMEKEY allows duplicates, so one name can match
    // more than one Dojo row.
    s.relation("Dojo", "DOJONAMEKEY", "Competidor", "KEYDOJO", {{"NOMBREESCUELA", "DOJONAME"}});
    s.relation("Categoria", "CATEGORIASKEY", "Competidor", "CATEGORIAKEY", {{"CATEGORIAS", "CATEGORIA"}});
}

} // namespace qv::db::tables
