/*
 * Declares the technical officials table: its fields in runs, then its keys, a check on one field
 * and three lookup relations. Each run is a list of columns that a helper turns into fields. The
 * archive table's declaration calls the same entry function on a scratch Schema and copies every
 * field but the ID, with type, description and default, so a change here alters the archive's
 * layout too. Keys, the check and relations are not copied; the archive states its own keys and
 * check.
 */
#include "database/schema.h"

namespace qv::db::tables {

namespace {

// One column of a run of fields: name, type, short description and, when a primed record sets it, its default.
struct Col {
    const char* name;
    FieldType type;
    const char* desc;
    // A row of three values leaves this null, which declareRun reads as no default; an empty
    // string would still be set as one.
    const char* def = nullptr;
};

// Appends the run in list order, so the order of calls and rows fixes the column order. The SEXO
// row gets the default ND, while the PESO row never reaches f.def.
void declareRun(TableDef& t, std::initializer_list<Col> run)
{
    for (const Col& c : run) {
        FieldDef& f = t.field(c.name, c.type).desc(c.desc);
        if (c.def)
            f.def(c.def);
    }
}

} // namespace

// The archive declaration finds this table by name, skips IDEQUIPOTECNICO and inserts its result
// field after REGISTRAACTIVA2, so renaming any of these here means changing it there as well.
void declareEquipoTecnico(Schema& s)
{
    auto& t = s.table("EquipoTecnico", "ET");
    t.describe("technical officials (judges, referees, officials, staff) with position, licence, contact, "
               "registration fees, payments and photo");

    t.field("IDEQUIPOTECNICO", Long()).desc("official number, auto-numbered");

    // Person and contact.
    declareRun(t, {
                      {"NOMBRE", String(20), "first name"},
                      {"APELLIDO", String(20), "last name"},
                      {"FULLNAMEC", String(30), "full name: first name, blank, last name"},
                      {"DIRECCION", String(20), "address"},
                      {"POSITION", String(100), "position, a name from Positions"},
                      {"LICENSETYPE", String(60), "licence type, a name from LicenseTypes"},
                      {"TITLE", String(60), "title"},
                      {"JOBDESCRIPTION", String(100), "job description"},
                      {"LICENSIA", String(20), "licence number"},
                      {"PAIS", String(20), "country"},
                      {"CIUDAD", String(20), "city"},
                      {"ZIP", String(10), "postal code"},
                      {"CELULAR", String(20), "mobile telephone"},
                      {"TELEFONO", String(20), "telephone"},
                      {"PAGINAWEB", String(45), "web page"},
                      {"EMAIL1", String(20), "e-mail 1"},
                      {"EMAIL2", String(20), "e-mail 2"},
                      {"FACEBOOK", String(45), "social page"},
                      {"PESO", String(20), "weight, free text"},
                      {"EDAD", String(20), "age, free text"},
                      {"SEXO", String(20), "gender: M, F or ND", "ND"},
                      {"ESTATURA", String(20), "height, free text"},
                  });

    // Registration: role flags (1 ticked, 0 clear), amounts paid, total and registration mark.
    const FieldType money = Decimal(7, 2);
    // Flags and amounts share one decimal type, so only the name tells them apart:
    // REGISTRATIOJUDGE is the flag, PAYREGISTRATIOJUDGE the amount. REGISTRACIONPAGOOTROS is an
    // amount here, although the competitor table has a 1/0 flag of that name.
    declareRun(t, {
                      {"REGISTRATIOJUDGE", money, "registered as a judge (1/0)"},
                      {"REGISTRATIOREFEREE", money, "registered as a referee (1/0)"},
                      {"REGISTRATIOOFFICIAL", money, "registered as an official (1/0)"},
                      {"OTHERREGISTRATIONFEES", money, "registered for other fees (1/0)"},
                      {"PAYREGISTRATIOJUDGE", money, "amount paid as a judge"},
                      {"REGISTRACIONPAGOOTROS", money, "further amount; counts in the mark, not in the total"},
                      {"PAYREGISTRATIOREFEREE", money, "amount paid as a referee"},
                      {"PAYREGISTRATIOOFFICIAL", money, "amount paid as an official"},
                      {"PAYOTHERREGISTRATIONFEES", money, "amount paid for other fees"},
                      {"TOTAL", money, "total of the four amounts paid"},
                      {"REGISTRAACTIVA1", money, "registration mark: 5 when registered, 0 never registered"},
                      {"REGISTRAACTIVA2", money, "second registration mark (kept, not used)"},
                  });

    // The tournament the official serves at.
    declareRun(t, {
                      {"CODIGODEEVENTO", String(20), "event code of the tournament"},
                      {"NOMBRETORNEO", String(50), "tournament name"},
                      {"NOMBREORGANIZACION", String(100), "organisation"},
                      {"NOMBREEMPRESA", String(50), "sponsor"},
                      {"FECHAEVENTO", Date(), "event date"},
                      {"DIVISION", String(45), "division"},
                      {"NOMBREDELDIRECTOREVENTO", String(50), "event director"},
                      {"NOBREDIRECTORTECNICO", String(50), "technical director"},
                      {"MODALIDAD", String(45), "modality"},
                      {"CATEGORIA", String(45), "category"},
                  });

    // Photo and the picture browser's settings.
    declareRun(t, {
                      {"PICTUREFILENAME", String(256), "path of the photo file", ".\\"},
                      {"FILEMASK", String(128), "file mask of the picture browser"},
                      {"PICTURENAME", String(256), "picture name"},
                      {"PICTUREBODY", String(20), "picture body"},
                      {"STORETYPE", Byte(), "picture store type", "1"},
                      {"DEFAULTPICTUREPATH", String(256), "default folder of the picture browser", ".\\Fotos QVN"},
                      {"CAPTION", String(128), "title of the picture browser"},
                      {"CURRENTPATH", String(256), "current folder of the picture browser", ".\\Fotos QVN"},
                      {"PICTUREFILE", String(256), "picture file", ".\\Fotos QVN"},
                      {"PICTURE", String(20), "picture"},
                  });

    declareRun(t, {
                      {"NotaPagos", Memo(250), "payment note"},
                      {"COMMENTS", Memo(240), "comments"},
                      {"MEMO1", Memo(1000), "memo 1"},
                      {"MEMO2", Memo(1000), "memo 2"},
                  });

    // Only the ID key is primary; the others allow duplicates and ignore case, so two officials
    // may share a full name, unlike two competitors.
    t.key("KEYIDEQUIPOTECNICO", {"IDEQUIPOTECNICO"}).prim().autoNum();
    // KEYCODIGODEEVENTO, KEYPOSITION and KEYLICENSETYPE are the child side of the lookups below,
    // so renaming one means changing its row there.
    t.key("KEYCODIGODEEVENTO", {"CODIGODEEVENTO"}).dup().nocase();
    t.key("KEYTITLE", {"TITLE"}).dup().nocase();
    t.key("KEYLICENSETYPE", {"LICENSETYPE"}).dup().nocase();
    t.key("KEYPOSITION", {"POSITION"}).dup().nocase();
    t.key("KEYFULLNAMEC", {"FULLNAMEC"}).dup().nocase();
    t.key("APELLIDOKEY", {"APELLIDO"}).dup().nocase();
    t.key("NOMBREKEY", {"NOMBRE"}).dup().nocase();

    // Limits SEXO to three values, with the display texts in the same order: M is Male, F is
    // Female, ND is No Define. The field's default ND is in the list, so a record that keeps it
    // passes. The archive repeats the list in its own call, so a new value has to be added in both
    // places.
    t.validateInList("SEXO", {"M", "F", "ND"}, "ET:Sexo", "'Male','Female','No Define'");

    // Lookups that the officials forms read on every refresh: the tournament, the position and the licence
    // type that the official carries as text (copied text, so a lookup may find nothing).
    struct Lookup {
        const char* parent;
        const char* parentKey;
        const char* parentField;
        const char* childKey;
        const char* childField;
    };
    static const Lookup lookups[] = {
        {"TournamentInfo", "KEYCODIGODEEVENTO", "CODIGODEEVENTO", "KEYCODIGODEEVENTO", "CODIGODEEVENTO"},
        {"Positions", "KEYPositions", "POSITIONS", "KEYPOSITION", "POSITION"},
        {"LicenseTypes", "KEYLicenseType", "LICENSETYPE", "KEYLICENSETYPE", "LICENSETYPE"},
    };
    // When the archive runs this function, its scratch Schema holds none of the three parent
    // tables, so s.relation has to accept a parent that is not declared there.
    for (const Lookup& l : lookups) {
        RelationDef& r =
            s.relation(l.parent, l.parentKey, "EquipoTecnico", l.childKey, {{l.parentField, l.childField}});
        // Set through the reference that s.relation returns; if r were a copy, this setting and
        // the note would be lost.
        r.oneToOne = true;
        r.note = "read by the officials forms' refresh";
    }
}

} // namespace qv::db::tables
