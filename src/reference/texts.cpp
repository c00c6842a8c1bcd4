/*
 * Keeps the captions, prompts, pictures and tips of the reference tables' fields in one static
 * array and answers questions about them. A caller takes a table's run of lines, or one field's
 * line, and passes it to the text functions, which fill in what the line leaves out: a prompt from
 * the column title, a picture from the field's type in the database dictionary. The lines of one
 * table must stand together in the array, because they are handed out as a single span.
 */
#include "reference/texts.h"

#include "database/fields/Categoria.h"
#include "database/fields/Colores.h"
#include "database/fields/Divisiones.h"
#include "database/fields/Dojo.h"
#include "database/fields/Equipos.h"
#include "database/fields/KataType.h"
#include "database/fields/Katas.h"
#include "database/fields/ListaResultados.h"
#include "database/fields/Modalidades.h"
#include "database/fields/States.h"
#include "database/fields/TatamiMats.h"
#include "database/fields/TournamentInfo.h"
#include "database/fields/TournamentList.h"
#include "database/schema.h"

namespace qv::reference {

using namespace qv::db;

namespace {

// clang-format off
const FieldText kTexts[] = {
    {f::TOL::TLID, "TLID", "&TID:", "@n6", nullptr, true},
    {f::TOL::CODIGODEEVENTO, "Event code", "Event code:"},
    {f::TOL::FECHAEVENTO, "Date", "Event date:"},
    {f::TOL::NOMBRETORNEO, "Tournament name"},
    {f::TOL::NOMBREORGANIZACION, "Organization Name", "Organization name:"},
    {f::TOL::NOMBREEMPRESA, "Organization Name", "Company name:"},
    {f::TOL::NOMBREDELDIRECTOREVENTO, "Event director"},
    {f::TOL::NOBREDIRECTORTECNICO, "Technical director"},
    {f::TOL::CELULAR, "Cellular", "&Celular:", "@P(###) ###-####P"},
    {f::TOL::TELEFONO, nullptr, "Phone:", "@P(###) ###-####P"},
    {f::TOL::EMAIL, nullptr, "&Email:", "@s45"},
    {f::TOL::ZIP, nullptr, "&Zip:"},
    {f::TOL::PAIS, nullptr, "Country:"},
    {f::TOL::CIUDAD, nullptr, "City:"},
    {f::TOL::DIRECCION, nullptr, "Address:"},
    {f::TOL::PAGINAWEB, nullptr, "Website:"},
    {f::TOL::FACEBOOK, nullptr, "Facebook:"},
    {f::TOL::PAGOKATA, nullptr, "Pay Kata:", "@n$10.2"},
    {f::TOL::PAGOKUMITE, nullptr, "Pay Kumite:", "@n$10.2"},
    {f::TOL::PAGOEQUIPO, nullptr, "Pay Equipo:", "@n$10.2"},
    {f::TOL::PAGOALLEVENTS, nullptr, "Pay All Events:", "@n$10.2"},
    {f::TOL::PAGOOTRO, nullptr, "Pay Otro:", "@n$10.2"},

    {f::TOU::TID, "Tournament ID"},
    {f::TOU::CODIGODEEVENTO, "Event code"},

    {f::DOJ::IDDOJO, "Dojo ID"},
    {f::DOJ::NOMBREESCUELA, "Dojo Name"},
    {f::DOJ::NOMBREMAESTRO, "Instructor"},
    {f::DOJ::ORGANIZACION, "Organization"},
    {f::DOJ::DIRECCION, "Address"},
    {f::DOJ::CIUDAD, "City"},
    {f::DOJ::PAIS, "Country"},

    {f::EQU::IDNUMERODEEQUIPO, "Team ID Number"},
    {f::EQU::NOMBREDEEQUIPO, "Team Name"},
    {f::EQU::MUNICIPIOEQUIPO, "State"},
    {f::EQU::NOMBREDOJO, "Dojo Name"},
    {f::EQU::ENTRENADO, "Coach Name"},
    {f::EQU::COLOR, "Color"},
    {f::EQU::CODIGODEEVENTO, "Event code"},

    {f::KAT::IDCATEGORYA, "Category ID number"},
    {f::KAT::CATEGORIAS, "Category description"},
    {f::KAT::DIVICIONINFO, "Division info"},

    {f::DIV::IDCATEGORYA, "Division ID"},
    {f::DIV::DIVISIONES, "Division description"},

    {f::MOD::IDMNOMBER, "Modality ID"},
    {f::MOD::MODALIDAD, "Modality description"},

    {f::KN::IDNOMBREKATAS, "Katas ID"},
    {f::KN::NOMBREDEKATAS, "Katas Name"},
    {f::KN::TIPODEKATAS, "Katas Type"},

    {f::KT::IDTIPODEKATAS, "Kata Type ID"},
    {f::KT::TIPODEKATAS, "Kata Type"},

    {f::COL::IDCOLORES, "ID Color"},
    {f::COL::COLORES, "Color"},

    {f::TAT::IDTATAMI, "ID Tatami"},
    {f::TAT::TATAMIMATSNO, "Tatami Mats No"},
    {f::TAT::TATAMIMATSINFO, "Tatami Mats Info"},

    {f::STA::ID, "ID", "ID:", "@n-10"},
    {f::STA::STATECODE, "State Code", "State Code:", "@s2", "Code for State"},
    {f::STA::NAME, "State Name", "Name:", "@s25", "Name of State"},

    {f::LIS::IDLISTARESULTADOS, "Result List ID"},
    {f::LIS::LISTARESULTADOS, "Result List"},
};
// clang-format on

const TableDef& tableOf(Field f)
{
    // The field's table number is used directly as the position in the dictionary, so the field
    // must belong to one of its tables.
    return dictionary().tables()[static_cast<size_t>(f.table)];
}

} // namespace

// Remembers the first line of the table and counts the rest, so the result is right only while the
// table's lines are adjacent. For Divisiones it starts at the division ID and counts 2; a foreign
// line between the two would be handed out in place of the second. The span points into the static
// array and stays valid.
std::span<const FieldText> fieldTexts(TableId table)
{
    const FieldText* begin = nullptr;
    size_t n = 0;
    for (const FieldText& t : kTexts) {
        if (t.field.table != table.index)
            continue;
        if (!begin)
            begin = &t;
        ++n;
    }
    // A table without lines gives an empty span, so callers can loop over the result without a
    // test.
    return begin ? std::span<const FieldText>(begin, n) : std::span<const FieldText>();
}

// Returns nullptr for a field that has no line, which the caller must test; the pointer otherwise
// leads into the static array.
const FieldText* fieldText(Field f)
{
    for (const FieldText& t : kTexts)
        if (t.field == f)
            return &t;
    return nullptr;
}

// Empty for a field that is not a list column; QString never gets the null pointer.
QString columnTitle(const FieldText& t)
{
    return QString::fromUtf8(t.column ? t.column : "");
}

// A line with only the title "Tournament name" prompts with "Tournament name:". A line without a
// title needs a prompt of its own, or just the colon would be left.
QString promptText(const FieldText& t)
{
    return t.prompt ? QString::fromUtf8(t.prompt) : columnTitle(t) + QLatin1Char(':');
}

QString pictureText(const FieldText& t)
{
    return t.picture ? QString::fromLatin1(t.picture) : pictureOf(t.field);
}

// Strings and decimals take their width from the field's declaration; the other types have a fixed
// picture.
QString pictureOf(Field f)
{
    const FieldType& type = tableOf(f).fields()[static_cast<size_t>(f.index)].type;
    switch (type.type) {
    // The declared length becomes the number of characters: a length of 45 gives "@s45".
    case Type::String:
    case Type::Memo:
        return QStringLiteral("@s%1").arg(type.length);
    case Type::Long:
    case Type::Real:
        return QStringLiteral("@n-14");
    case Type::Short:
        return QStringLiteral("@n-7");
    case Type::Byte:
        return QStringLiteral("@n3");
    // Room is added for the sign, and for the decimal point where there are places: 8 digits with
    // 2 places give "@n-10.2", 8 digits without places give "@n-9".
    case Type::Decimal:
        return type.places > 0 ? QStringLiteral("@n-%1.%2").arg(type.digits + 2).arg(type.places)
                               : QStringLiteral("@n-%1").arg(type.digits + 1);
    case Type::Date:
        return QStringLiteral("@d17");
    case Type::Time:
        return QStringLiteral("@t7");
    // A blob is not shown as text; it leaves the switch and gets the empty picture.
    case Type::Blob:
        break;
    }
    return {};
}

} // namespace qv::reference
