/*
 * Builds the list of lookups for a kata form: each ties a control and its event field to a picker
 * and to the further fields that a pick fills in. Names are resolved to dictionary indexes while
 * the list is built, so a field the event table lacks throws then and not when a user picks. Slots
 * are named by round and number, and the form's size and rounds decide which of them are added.
 */
#include "arenadesk/kata_forms/lookups.h"

#include <algorithm>
#include <stdexcept>

#include "arenadesk/kata_forms/controls.h"
#include "arenadesk/kata_forms/slot_names.h"
#include "database/fields/Colores.h"
#include "database/fields/Competidor.h"
#include "database/fields/KataEvent.h"
#include "database/fields/Katas.h"
#include "event_forms/pickers.h"
#include "framework/window_head.h"

namespace qv::arenadesk::kata16 {

using namespace qv::db;
using eventforms::CopiedField;
using eventforms::EventPicker;
using fw::fieldName;

namespace {

// The pickers by the numbers the form's run step opens them with: 1 to 5 shared, 6 competitors, 7 and 38 katas, 22
// colours.
const EventPicker* pickerByNumber(int number)
{
    // Static, since the pointer returned may point into this table after the call. Numbers 7 and
    // 38 read the same kata field by the same key and differ just in the window they open.
    static const EventPicker own[] = {
        {6, "SelectCompetidor", t::Competidor, f::CM::NOMBRECOM, k::CM::NOMBREKEY},
        {7, "BrowseSelectNobresKatas", t::Katas, f::KN::NOMBREDEKATAS, k::KN::KEYNOMBREDEKATAS},
        {38, "SelectKatas", t::Katas, f::KN::NOMBREDEKATAS, k::KN::KEYNOMBREDEKATAS},
        {22, "SelectColores", t::Colores, f::COL::COLORES, k::COL::KEYCOLOR},
    };
    return eventforms::findEventPicker(number, own);
}

// A KataEvent field by its "KE:" name.
int eventField(const QString& name)
{
    // mid(3) drops the "KE:" prefix, which the dictionary's own field names lack: "KE:KATAC1" is
    // searched as "KATAC1".
    const int i = dictionary().tables()[static_cast<size_t>(t::KataEvent.index)].fieldIndex(name.mid(3).toStdString());
    if (i < 0)
        throw std::logic_error("kata form: no field " + name.toStdString());
    return i;
}

eventforms::Lookup lookup(const QString& field, int picker, std::vector<CopiedField> copies = {})
{
    const EventPicker* p = pickerByNumber(picker);
    eventforms::Lookup l;
    // The control is named after the field in upper case with a question mark before it, so
    // "KE:DIVICION" gives "?KE:DIVICION".
    l.control = QLatin1Char('?') + field.toUpper();
    l.field = eventField(field);
    l.button = ctl::lookupButton(field);
    l.procedure = QString::fromLatin1(p->procedure);
    l.table = p->table;
    l.value = p->value;
    l.key = p->key;
    l.copies = std::move(copies);
    return l;
}

// A competitor's surname, country and dojo into the place with these fields.
std::vector<CopiedField> competitor(const QString& surname, const QString& country, const QString& dojo)
{
    // Each pair is the event field to fill, then the competitor field it is filled from.
    return {{eventField(surname), f::CM::APELLIDOCOM},
            {eventField(country), f::CM::PAIS},
            {eventField(dojo), f::CM::DOJONAME}};
}

} // namespace

std::vector<eventforms::Lookup> formLookups(const std::vector<char>& laterRounds, int competitors, int registrations,
                                            int colours, int kataPicker, bool addressInRegion)
{
    // Zero means all, so both counts fall back to the number of competitors before the loops below
    // use them.
    if (registrations <= 0)
        registrations = competitors;
    if (colours <= 0)
        colours = competitors;
    // The tournament's date, name, organiser (its event director), city and address.
    std::vector<eventforms::Lookup> out = {
        lookup(fieldName(f::KE::TATAMIMATSNO), 1),
        lookup(fieldName(f::KE::CODIGOEVENTO), 2,
               {{f::KE::FECHADEEVENTO.index, f::TOL::FECHAEVENTO},
                {f::KE::NOMBREDEEVENTO.index, f::TOL::NOMBRETORNEO},
                {f::KE::NOMBREDEORGANIZADOR.index, f::TOL::NOMBREDELDIRECTOREVENTO},
                {f::KE::REGION.index, addressInRegion ? f::TOL::DIRECCION : f::TOL::CIUDAD},
                {f::KE::MUNICIPIO.index, addressInRegion ? f::TOL::CIUDAD : f::TOL::DIRECCION}}),
        lookup(fieldName(f::KE::CATEGORIACODE), 3),
        lookup(fieldName(f::KE::DIVICION), 4),
        lookup(fieldName(f::KE::MODALIDAD), 5),
    };
    // A pick writes to two places: the surname goes to the registration row, but country and dojo
    // go straight to the first-round slot, as the row has no such fields of its own here. The
    // slot's name and surname are not filled by this lookup.
    for (int n = 1; n <= registrations; ++n) {
        const SlotName slot = firstRoundSlot(n);
        out.push_back(lookup(QStringLiteral("KE:REGISTRACIONCOMPETIDOR%1").arg(n), 6,
                             competitor(QStringLiteral("KE:REGISTRACIONCAPELLIDO%1").arg(n), slot.withC("PAIS"),
                                        slot.name("DOJONOMBRE"))));
        out.push_back(lookup(slot.withC("KATA"), kataPicker));
    }
    // The eight-competitor forms look the competitors' colours up too (no button beside them).
    if (competitors <= 8) {
        for (int n = 1; n <= colours; ++n) {
            eventforms::Lookup colour = lookup(firstRoundSlot(n).withC("COLOR"), 22);
            colour.button.clear();
            out.push_back(std::move(colour));
        }
    }
    // A round that the form does not list is skipped. F adds a name and a kata lookup for each
    // finalist, W for its two sides, so a form with W alone gets four lookups here.
    for (const char round : {'F', 'W'}) {
        if (std::find(laterRounds.begin(), laterRounds.end(), round) == laterRounds.end())
            continue;
        for (int k = 1; k <= (round == 'F' ? kFinalists : 2); ++k) {
            const SlotName member = laterSlot(k, round);
            out.push_back(
                lookup(member.name("NOMBRECOMPETIDOR"), 6,
                       competitor(member.name("APPELIDOCOMPETIDOR"), member.withC("PAIS"), member.name("DOJONOMBRE"))));
            // Later rounds use picker 38 whatever kataPicker says; that choice applies to the
            // registration rows alone.
            out.push_back(lookup(member.withC("KATA"), 38));
        }
    }
    return out;
}

} // namespace qv::arenadesk::kata16
