// BrowseKataEventC8: the list from which the five-judge eight-competitor kata events are opened in their form. It
// lists every kata event (the form the user opens decides how an event is edited) and colours a row by the kind
// of event its form stored.
#include "arenadesk/score_cards/list_window.h"
#include "arenadesk/score_cards/registrations.h"
#include "database/fields/KataEvent.h"
#include "framework/list.h"
#include "arenadesk/window_head.h"

namespace qv::arenadesk::cards {

using namespace qv::db;
using namespace qv::fw;

namespace {

// Background of the event columns by KE:KEYDE357.
int kindColor(std::int64_t kind)
{
    // The number is matched as a whole, so 3 and 316 are separate kinds with colours of their own.
    // A kind not listed here, 0 included, gets kNoColor and keeps the list's normal background.
    switch (kind) {
    case 3:
        return rgb(255, 128, 255);
    case 5:
        return rgb(192, 192, 255);
    case 7:
        return rgb(128, 255, 255);
    case 316:
        return rgb(128, 255, 128);
    case 516:
        return rgb(255, 192, 192);
    default:
        return kNoColor;
    }
}

// Must equal the number of event columns that d.columns starts with, since rowColors compares the
// column position with it. With 6, positions 0 to 5 are coloured and the competitor columns from 6
// on are not.
constexpr int kEventColumns = 6;

// Builds the whole declaration. The orders, columns and search fields are filled in first, because
// the frame calls at the end work on the declaration they are given.
ListDecl kataEventC8List()
{
    ListDecl d;
    d.name = QStringLiteral("BrowseKataEventC8");
    d.table = t::KataEvent;
    d.form = QStringLiteral("UpdateKataEvent5C8");
    auto tab = [](const char* caption, Key key, Locator loc, const char* tip) {
        return SortOrder{QString::fromLatin1(caption), key, loc, {}, QString::fromLatin1(tip)};
    };
    d.orders = {
        tab("&1) Kata event with 8 competitors and 5 judges", k::KE::KEYNUMERODECOMPETENCIA,
            entryLocator(QStringLiteral("?KE:NUMERODECOMPETICION"), f::KE::NUMERODECOMPETICION),
            "Kata 8 Competidores 5 Jueces"),
        tab("&2) Event", k::KE::KEYCATEGORIAMODALIDADDIVICIONES, {}, "Eventos"),
        tab("&3) Category", k::KE::KEYCATEGORIACODE, stepLocator(f::KE::CATEGORIACODE), "Categoría"),
        tab("&4) Division", k::KE::KEYDIVICIONCODE, stepLocator(f::KE::CATEGORIACODE), "Division"),
        tab("&5) Event Code", k::KE::KEYCODIGODEEVENTO, stepLocator(f::KE::CODIGOEVENTO), "Codigo de Evento"),
        tab("&6) Modality", k::KE::KEYMODALIDAD, stepLocator(f::KE::MODALIDAD), "Modalidad"),
    };
    d.columns = {
        column(f::KE::FECHADEEVENTO, QStringLiteral("Event Date"), QStringLiteral("@d17"), 45)
            .tipped(QStringLiteral("Event Date")),
        column(f::KE::NUMERODECOMPETICION, QStringLiteral("TID"), QStringLiteral("@n6"), 25, Align::Right),
        column(f::KE::CODIGOEVENTO, QStringLiteral("Event Code"), QStringLiteral("@s20"), 55)
            .tipped(QStringLiteral("Codigo de Evento")),
        column(f::KE::CATEGORIACODE, QStringLiteral("Category"), QStringLiteral("@s20"), 45)
            .tipped(QStringLiteral("Categoría")),
        column(f::KE::DIVICION, QStringLiteral("Division"), QStringLiteral("@s20"), 45)
            .tipped(QStringLiteral("Divisiones")),
        column(f::KE::MODALIDAD, QStringLiteral("Modality"), QStringLiteral("@s20"), 45)
            .tipped(QStringLiteral("Modalidad")),
    };
    // The competitors' fields are looked up by name at run time, so the table's definition is
    // needed here.
    const TableDef& ke = dictionary().tables()[static_cast<size_t>(t::KataEvent.index)];
    // Starts with the fields of the six event columns and grows along with the columns below, so
    // the search covers every field the list shows: 6 + 8 * 2 = 22.
    std::vector<Field> matched = {f::KE::FECHADEEVENTO, f::KE::NUMERODECOMPETICION,
                                  f::KE::CODIGOEVENTO,  f::KE::CATEGORIACODE,
                                  f::KE::DIVICION,      f::KE::MODALIDAD};
    // Each slot adds a name and a result column. Slot 3 reads NOMBRECOMPETIDOR3 and RESULTADOC3
    // and lands at positions 10 and 11, after the six event columns and the four of slots 1 and 2.
    for (int n = 1; n <= 8; ++n) {
        const Field name{t::KataEvent.index, ke.fieldIndex("NOMBRECOMPETIDOR" + std::to_string(n))};
        const Field result{t::KataEvent.index, ke.fieldIndex("RESULTADOC" + std::to_string(n))};
        d.columns.push_back(column(name, QStringLiteral("Name%1").arg(n), QStringLiteral("@s20"), 45));
        d.columns.push_back(column(result, QStringLiteral("RC%1").arg(n), QStringLiteral("@n-6.2"), 25, Align::Right));
        matched.push_back(name);
        matched.push_back(result);
    }
    // Added after the loop, so it takes position 22 and shifts no column that rowColors counts.
    d.columns.push_back(matchColumn());
    // Only the second colour, the background, depends on the kind; the first stays at kNoColor. A
    // row of kind 5 has rgb(192, 192, 255) behind its event columns and nothing special behind the
    // names and results.
    d.rowColors = [](const ListRow& row, int col) {
        if (col >= kEventColumns)
            return CellColors{};
        return CellColors{kNoColor, kindColor(row.primary().dec(f::KE::KEYDE357).toInt())};
    };
    d.search.variable = QStringLiteral("FuzzyQuery8");
    d.search.fields = matched;

    ListFrame frame = cardListFrame(d, QStringLiteral("Kata Event 5 Judges 8 Competitors"), 678, 300);
    // This list opens events for editing and hands none back to a caller; SelectKataEvent does the
    // reverse and switches update off instead. The flag has to be set before listFrame receives
    // the frame.
    frame.select = false;
    listFrame(d, frame);
    // Position 0 is the competition number order, whose locator names an entry on the same field.
    // The prompts sit two units below the entry's top to line up with its text.
    listTab(d, 0).children = {
        prompt(QStringLiteral("&Competition Number:"), {12, kTabRowY + 2, 76, 10}),
        entry(fieldName(f::KE::NUMERODECOMPETICION), QStringLiteral("@n6"), {90, kTabRowY, 40, 12}),
        prompt(QStringLiteral("&Click Tab"), {140, kTabRowY + 2, 60, 10})};
    return d;
}

} // namespace

// The declaration is built at registration, not when the list is first opened, so the dictionary
// is already read here.
void registerKataEventC8List(Runtime& rt)
{
    registerList(rt, kataEventC8List());
}

} // namespace qv::arenadesk::cards
