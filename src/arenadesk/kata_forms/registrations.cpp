/*
 * Moves competitors from their table into the event record: they are read by division or category,
 * placed in free registration rows, and the rows' names are then copied to the first-round slots.
 * Country, school and kata live in the slot alone, so clearing or filling a row changes them at
 * once, while the slot's names wait for the copy. The functions that change the event touch just
 * the record passed in; saving it is left to the caller.
 */
#include "arenadesk/kata_forms/registrations.h"

#include <string>
#include <vector>

#include "arenadesk/kata_forms/slot_names.h"
#include "database/fields/Competidor.h"
#include "database/fields/KataEvent.h"

namespace qv::arenadesk::kata16 {

using namespace qv::db;

namespace {

// The field indexes of one registration row and its first-round slot.
struct Row {
    int name, lastName, slotName, slotLastName, country, school, kata;
};

int index(const char* base, const QString& suffix)
{
    const TableDef& def = dictionary().tables()[static_cast<size_t>(t::KataEvent.index)];
    return def.fieldIndex((QLatin1String(base) + suffix).toStdString());
}

// The field names are resolved once, on first use, and the indexes are shared by all later calls.
const std::vector<Row>& rows()
{
    static const std::vector<Row> out = [] {
        std::vector<Row> r;
        for (int n = 1; n <= kCompetitors; ++n) {
            const SlotName s = firstRoundSlot(n);
            const QString row = QString::number(n);
            r.push_back({index("REGISTRACIONCOMPETIDOR", row), index("REGISTRACIONCAPELLIDO", row),
                         index("NOMBRECOMPETIDOR", s.bare), index("APPELIDOCOMPETIDOR", s.bare), index("PAIS", s.c),
                         index("DOJONOMBRE", s.bare), index("KATA", s.c)});
        }
        return r;
    }();
    return out;
}

const DecimalValue kOne = DecimalValue::fromInt(1);

} // namespace

// The competitor must have the kata payment flag at exactly one and EXTRA5 at zero; any other
// value in either rules them out.
bool isDrawable(const Record& competitor)
{
    return competitor.dec(f::CM::REGISTRACIONPAGOKATA) == kOne && competitor.dec(f::CM::EXTRA5).isZero();
}

Status readCompetitors(ThreadContext& ctx, const DrawFilter& filter, Which which, std::vector<Record>& out)
{
    out.clear();
    Table& cm = ctx.table(t::Competidor);
    // The table belongs to the thread's context, so conditions left on it would narrow this read;
    // they are cleared again at the end for the next user.
    cm.clearConditions();
    cm.set(k::CM::KEYNUMERORECORDID);
    cm.addCondition(f::CM::CODIGODEEVENTO, CompareOp::Eq, filter.tournament);
    cm.addCondition(filter.by == DrawBy::Division ? f::CM::DIVICION : f::CM::CATEGORIA, CompareOp::Eq, filter.value);
    Status s;
    while ((s = cm.next()).ok()) {
        const Record& r = cm.rec();
        if (which == Which::Registered ? r.dec(f::CM::REGISTRACIONPAGOKATA) == kOne : r.dec(f::CM::EXTRA5) == kOne)
            out.push_back(r);
    }
    cm.clearConditions();
    // Running out of records is the normal end and counts as success, even with none found. On
    // another error, out holds what was read before it.
    return s.code == kEndOfFile ? Status::success() : s;
}

void clearRegistrations(Record& event)
{
    for (const Row& r : rows())
        for (int f : {r.name, r.lastName, r.country, r.school, r.kata})
            event.set(f, QString());
}

// Returns the row number from 1, or 0 with the event unchanged when no row is free. A row with
// either name filled counts as taken. The kata is left as it was.
int placeCompetitor(Record& event, const Record& competitor)
{
    int n = 0;
    for (const Row& r : rows()) {
        ++n;
        if (!event.str(r.name).isEmpty() || !event.str(r.lastName).isEmpty())
            continue;
        event.set(r.name, competitor.str(f::CM::NOMBRECOM));
        event.set(r.lastName, competitor.str(f::CM::APELLIDOCOM));
        event.set(r.country, competitor.str(f::CM::PAIS));
        event.set(r.school, competitor.str(f::CM::DOJONAME));
        return n;
    }
    return 0;
}

void registerCompetitors(Record& event, int count)
{
    for (const Row& r : rows()) {
        // With a count of 3, rows 1 to 3 are copied and the fourth pass stops. A blank row within
        // the count blanks its slot's names, and a count above the number of rows copies them all.
        if (count-- <= 0)
            break;
        event.set(r.slotName, event.value(r.name));
        event.set(r.slotLastName, event.value(r.lastName));
    }
}

void clearBoutSides(Record& event, int judges)
{
    for (int n = 1; n <= 2; ++n) {
        const std::string c = "C" + std::to_string(n), slot = std::to_string(n);
        for (const std::string& text :
             {"REGISTRACIONCOMPETIDOR" + slot, "REGISTRACIONCAPELLIDO" + slot, "KATA" + c, "PAIS" + c, "COLOR" + c,
              "NOMBRECOMPETIDOR" + slot, "APPELIDOCOMPETIDOR" + slot, "DOJONOMBRE" + slot})
            event.set(event.indexOf(text), QString());
        std::vector<std::string> numbers = {"RESULTADO" + c, "RESULTADOT" + c, "RESULTADOA" + c, "KTDESEA" + c,
                                            "KTDESEB" + c,   "KTDBOXA" + c,    "KTDBOXB" + c};
        // Each judge adds a T and an A score per side: with five judges, ten fields join the seven
        // above.
        for (int j = 1; j <= judges; ++j)
            for (const char kind : {'T', 'A'})
                numbers.push_back("JUEZ" + std::to_string(j) + kind + c);
        for (const std::string& number : numbers) {
            const int i = event.indexOf(number);
            const auto& type = event.def().fields()[static_cast<size_t>(i)].type;
            // Zero is built with the field's own number of decimal places.
            event.set(i, DecimalValue(0, type.places));
        }
    }
}

} // namespace qv::arenadesk::kata16
