// BrowseKataEventC16, BrowseKataEventEliteC16 and their three-judge twins BrowseKataEventC16J3 and
// BrowseKataEventEliteC16J3: one list of kata events, built from a description of each. Each lists the events of
// its form's family and those of an earlier build that name no family and fit it (KE:KEYDE357, kata_rules/kinds.h)
// and colours the event columns of a row by that kind; it refuses to open its form on an event another station marked
// meanwhile.
#include "arenadesk/kata_event_lists/event_lists.h"

#include <QDir>
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "database/fields/Categoria.h"
#include "database/fields/Competidor.h"
#include "database/fields/Divisiones.h"
#include "database/fields/Dojo.h"
#include "database/fields/KataEvent.h"
#include "database/database.h"
#include "database/fields/TournamentInfo.h"
#include "database/kata_slots.h"
#include "framework/frames.h"
#include "framework/list.h"
#include "kata_rules/event_results.h"
#include "kata_rules/layout.h"

namespace qv::arenadesk::kata_lists {

using namespace qv::db;
using namespace qv::fw;

namespace {

// What tells one event list from another.
struct EventList {
    // Serves both as the name the list is registered under and as the name given to its frame.
    QString name;
    QString caption;
    int width, height;
    QString form;
    // Searched in order by colourEventColumns, so the first entry for a kind wins.
    std::vector<KindColour> colours; // background of the event columns by kind; any other kind: the list's own
    std::vector<int> wideSlots;      // slots whose name and result columns are 80 and 28 wide (else 45 and 25)
    kata::FormFamily family;         // the events it shows
    // None of the four descriptions below sets it, so each has sixteen slots. It also goes into
    // the first tab's caption and tip.
    int slotCount = 16;
};

// Built on the first call and kept for the life of the program. registerKataEventLists stores the
// address of the object, so it must stay static: a local copy would leave the stored pointer
// dangling.
const EventList& sixteenList()
{
    static const EventList l{QStringLiteral("BrowseKataEventC16"),
                             QStringLiteral("Kata Event 5 Judges 16 Competitors"),
                             678,
                             300,
                             QStringLiteral("UpdateKataEventC16"),
                             fiveJudgeKindColours(),
                             {11, 14},
                             kata::FormFamily::FiveJudgesSixteen};
    return l;
}

const EventList& eliteList()
{
    static const EventList l{QStringLiteral("BrowseKataEventEliteC16"),
                             QStringLiteral("Kata Event 5 Judges Elite"),
                             677,
                             290,
                             QStringLiteral("UpdateKataEventEliteC16"),
                             {{3, rgb(255, 224, 192)}, {5, rgb(192, 255, 192)}, {7, rgb(255, 192, 192)}},
                             {},
                             kata::FormFamily::FiveJudgesElite};
    return l;
}

// The three-judge sixteen-competitor lists: the same list, the kinds coloured alike but for 7.
std::vector<KindColour> threeJudgeKindColours(int seven)
{
    // Apart from 7, these match fiveJudgeKindColours except for 516, which is light yellow here
    // and light red there.
    return {{3, rgb(255, 128, 255)},
            {5, rgb(192, 192, 255)},
            {7, seven},
            {316, rgb(128, 255, 128)},
            {516, rgb(255, 255, 128)}};
}

const EventList& threeJudgesList()
{
    static const EventList l{QStringLiteral("BrowseKataEventC16J3"),
                             QStringLiteral("Kata Event 3 Judges 16 Competitors"),
                             678,
                             300,
                             QStringLiteral("UpdateKataEventC16J3"),
                             threeJudgeKindColours(rgb(192, 255, 255)),
                             {},
                             kata::FormFamily::ThreeJudgesSixteen};
    return l;
}

const EventList& threeJudgesEliteList()
{
    static const EventList l{QStringLiteral("BrowseKataEventEliteC16J3"),
                             QStringLiteral("Kata Event 3 Judges Elite"),
                             677,
                             290,
                             QStringLiteral("UpdateKataEventEliteC16J3"),
                             threeJudgeKindColours(rgb(128, 255, 255)),
                             {},
                             kata::FormFamily::ThreeJudgesElite};
    return l;
}

// Finds a slot's field by a name put together at run time: the base plus the suffix kataSlotSuffix
// gives for slot n, counted from 1. Competitor names take the bare form of the suffix, other bases
// such as RESULTADO the `c` form, so a new base has to follow the second pattern.
Field slotField(const std::string& base, int n)
{
    const TableDef& ke = dictionary().tables()[static_cast<size_t>(t::KataEvent.index)];
    const KataSlotSuffix s = kataSlotSuffix(0, n);
    return {t::KataEvent.index, ke.fieldIndex(base + (base == "NOMBRECOMPETIDOR" ? s.bare : s.c))};
}

// The three-judge elite list stands at the places of its own window: the search group, the competition number and
// "&Click Tab" in one row on the first page, the list under them, View to Delete under the list with the browse
// toolbar's row beside them, Close under the sheet at the right.
void placeEliteList(ListDecl& d)
{
    // Controls are found by name, so this has to run after the frame is built, the controls
    // renamed and the search controls given their ":2"; "?FUZZYGROUP:2" would match nothing before
    // that. Each place is x, y, width, height. The four buttons under the list step by 53, 49 wide
    // with a gap of 4: 15, 68, 121, 174.
    placeByName(d.window.controls, {
                                       {QStringLiteral("?CurrentTab"), {8, 4, 667, 265}},
                                       {d.controls.list, {16, 53, 650, 193}},
                                       {QStringLiteral("?FUZZYGROUP:2"), {15, 24, 199, 24}},
                                       {d.search.entry, {20, 34, 100, 10}},
                                       {d.search.go, {123, 33, 42, 12}},
                                       {d.search.clear, {167, 33, 42, 12}},
                                       {d.controls.view, {15, 252, 49, 14}},
                                       {d.controls.insert, {68, 252, 49, 14}},
                                       {d.controls.change, {121, 252, 49, 14}},
                                       {d.controls.del, {174, 252, 49, 14}},
                                       {d.controls.close, {625, 273, 49, 14}},
                                   });
    // These children carry no name here and are placed by position: prompt, number entry, "&Click
    // Tab", the order in which addCompetitionNumberTab makes them. A change of order there needs
    // the same change in numberAt.
    std::vector<ControlDecl>& number = listTab(d, 0).children;
    const At numberAt[] = {{218, 34, 76, 10}, {300, 33, 41, 10}, {353, 32, 60, 10}};
    // Bounded by both sizes: a child beyond the third keeps the place it had, and a missing one
    // leaves its place unused.
    for (size_t i = 0; i < number.size() && i < std::size(numberAt); ++i)
        number[i].at = numberAt[i];
    // Delete ends at 174 + 49 = 223, so the toolbar starts 6 to the right of it.
    int x = 229;
    // Takes the page buttons in the order the window holds them. A hidden one is passed over
    // without advancing x, so it leaves no gap in the row.
    for (ControlDecl& c : d.window.controls)
        if (isPageButton(c.name) && !(c.flags & Hidden)) {
            c.at = {x, 252, kPageButtonWidth, 14};
            x += kPageButtonWidth + 2;
        }
}

// Turns a description into a full declaration, and the order of the steps matters.
// describeKataEvents comes first because it assigns the orders and columns the later steps change;
// the frame follows, since the first tab is filled only once it exists; the elite placement comes
// last because it overrides places the earlier steps gave.
ListDecl eventList(const EventList& l)
{
    ListFrame frame(l.name, l.caption, l.width, l.height);
    frame.listTip = QStringLiteral("Browsing the KataEvent file");
    frame.select = false;
    frame.search = true;
    frame.searchVariable = QStringLiteral("FuzzyQuery8");
    frame.tabControls = true;   // the first tab's competition number
    frame.savePosition = false; // none of these lists keeps its place in the settings file
    const bool threeJudges =
        l.family == kata::FormFamily::ThreeJudgesSixteen || l.family == kata::FormFamily::ThreeJudgesElite;
    // the three-judge lists: the first-page and last-page buttons right of the search group
    // (the elite list's the whole browse toolbar)
    if (threeJudges) {
        // The value chosen here replaces the frame's default page buttons; the five-judge lists
        // keep that default.
        frame.pages = l.family == kata::FormFamily::ThreeJudgesElite ? PageButtons::Toolbar : PageButtons::FirstLast;
        frame.pagesAt = PagesAt::BySearch;
    }
    const bool elite3 = l.family == kata::FormFamily::ThreeJudgesElite;
    frame.buttonPictures = elite3; // the elite list's buttons
    if (elite3)
        frame.searchAt = SearchPlace::InSheet; // on the first page, left of the competition number

    ListDecl d;
    d.table = t::KataEvent;
    d.opens = {t::Categoria, t::Competidor, t::Divisiones, t::Dojo, t::TournamentInfo};
    d.form = l.form;
    // The colours are passed by value, so the static description keeps its own copy and can build
    // the declaration again.
    describeKataEvents(d, l.slotCount, l.wideSlots, l.colours);
    // Changes only headings and alignment. The colouring set up just before goes by column
    // position, so columns must not be added, removed or moved here.
    for (ListColumn& c : d.columns) {
        // Puts the name and result pairs under one shared heading. None of the six event titles
        // begins with "Name" or "RC", so they stay outside it.
        if (c.title.startsWith(QLatin1String("Name")) || c.title.startsWith(QLatin1String("RC")))
            c.group = QStringLiteral("Results");
        if (threeJudges && !c.matchResult)
            c.headerAlign = Align::Center; // the three-judge lists centre every heading
        // Overrides the right alignment describeKataEvents gave to TID and to the RC columns.
        if (elite3 && !c.matchResult)
            c.align = Align::Left; // the elite one's numbers too stand at the left of their cells
    }
    // Must follow describeKataEvents: the conditions are added to orders that already exist, and a
    // later assignment of d.orders would drop them.
    limitToKinds(d, familyKinds(l.family));
    listFrame(d, frame); // the tabs with their orders' tips
    renameListControls(d, namesWithoutSelect());
    numberSearchControls(d, QStringLiteral(":2"));
    addCompetitionNumberTab(d, frame, QStringLiteral("&Competition Number:"),
                            elite3 ? QStringLiteral("NumeroDeCompeticion") : QString(), // the elite list's own tip
                            threeJudges ? QStringLiteral("@n6b") : QStringLiteral("@n6"));
    if (elite3)
        placeEliteList(d);
    return d;
}

} // namespace

const std::vector<KindColour>& fiveJudgeKindColours()
{
    static const std::vector<KindColour> colours = {{3, rgb(255, 128, 255)},
                                                    {5, rgb(192, 192, 255)},
                                                    {7, rgb(128, 255, 255)},
                                                    {316, rgb(128, 255, 128)},
                                                    {516, rgb(255, 192, 192)}};
    return colours;
}

// The position of a caption is what ties it to its sort order: describeKataEvents picks them by
// index 0 to 5, so captions and orders must be changed together. With 16 the first reads "&1) Kata
// event with 16 competitors and 5 judges".
QStringList kataEventTabs(int competitors)
{
    return {QStringLiteral("&1) Kata event with %1 competitors and 5 judges").arg(competitors),
            QStringLiteral("&2) Event"),
            QStringLiteral("&3) Category"),
            QStringLiteral("&4) Division"),
            QStringLiteral("&5) Event Code"),
            QStringLiteral("&6) Modality")};
}

// Assigns the orders and columns rather than adding to them, so whatever `d` held there before is
// lost; call it ahead of anything that refines them. The columns come out as six for the event,
// two for each slot and the match column: 6 + 2 × 16 + 1 = 39 for sixteen competitors, 23 for
// eight.
void describeKataEvents(ListDecl& d, int competitors, const std::vector<int>& wideSlots,
                        std::vector<KindColour> colours)
{
    const QStringList tabs = kataEventTabs(competitors);
    const QString number = QStringLiteral("?KE:NUMERODECOMPETICION");
    // Leaves the conditions of each order empty; limitToKinds fills them later.
    auto tab = [&tabs](int i, Key key, Locator loc, const QString& tip) {
        return SortOrder{tabs[i], key, loc, {}, tip};
    };
    d.orders = {
        tab(0, k::KE::KEYNUMERODECOMPETENCIA, entryLocator(number, f::KE::NUMERODECOMPETICION),
            QStringLiteral("Kata %1 Competidores 5 Jueces").arg(competitors)),
        tab(1, k::KE::KEYCATEGORIAMODALIDADDIVICIONES, {}, QStringLiteral("Eventos")),
        tab(2, k::KE::KEYCATEGORIACODE, stepLocator(f::KE::CATEGORIACODE), QStringLiteral("Categoría")),
        tab(3, k::KE::KEYDIVICIONCODE, stepLocator(f::KE::CATEGORIACODE), QStringLiteral("Division")),
        tab(4, k::KE::KEYCODIGODEEVENTO, stepLocator(f::KE::CODIGOEVENTO), QStringLiteral("Codigo de Evento")),
        tab(5, k::KE::KEYMODALIDAD, stepLocator(f::KE::MODALIDAD), QStringLiteral("Modalidad")),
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
    // Slots count from 1, as do the numbers in wideSlots. With {11, 14}, Name11 and RC11 are 80
    // and 28 wide, while Name12 and RC12 are 45 and 25.
    for (int n = 1; n <= competitors; ++n) {
        const bool wide = std::find(wideSlots.begin(), wideSlots.end(), n) != wideSlots.end();
        const Field name = slotField("NOMBRECOMPETIDOR", n), result = slotField("RESULTADO", n);
        d.columns.push_back(column(name, QStringLiteral("Name%1").arg(n), QStringLiteral("@s20"), wide ? 80 : 45));
        d.columns.push_back(
            column(result, QStringLiteral("RC%1").arg(n), QStringLiteral("@n-6.2"), wide ? 28 : 25, Align::Right));
    }
    // The match column has to be in place before the colouring, which records one flag for each
    // column present at that moment.
    d.columns.push_back(matchColumn());
    colourEventColumns(d, std::move(colours));
}

// Works out once which columns are coloured, then leaves a callback that looks up the colour for
// each cell. Call it when the columns have their final order: the flags go by position, so a
// column inserted in front later would shift the colours onto the wrong cells.
void colourEventColumns(ListDecl& d, std::vector<KindColour> colours)
{
    const Field eventFields[] = {f::KE::FECHADEEVENTO, f::KE::NUMERODECOMPETICION,
                                 f::KE::CODIGOEVENTO,  f::KE::CATEGORIACODE,
                                 f::KE::DIVICION,      f::KE::MODALIDAD};
    std::vector<bool> coloured;
    for (const ListColumn& c : d.columns)
        coloured.push_back(!c.matchResult && !c.text &&
                           std::find(std::begin(eventFields), std::end(eventFields), c.field) != std::end(eventFields));
    // The callback owns the colours and flags, as it outlives this call and the caller's vectors.
    d.rowColors = [colours = std::move(colours), coloured = std::move(coloured)](const ListRow& row, int col) {
        if (col < 0 || col >= static_cast<int>(coloured.size()) || !coloured[static_cast<size_t>(col)])
            return CellColors{};
        // The stored kind is first reduced to its colour code, so the tables need an entry only
        // for the code and not for each kind that shares it. In the sixteen-competitor list a code
        // of 7 gives the background rgb(128, 255, 255); a code without an entry falls through to
        // the default colours.
        const std::int64_t kind = kata::colourCode(row.primary().dec(f::KE::KEYDE357).toInt());
        for (const KindColour& c : colours)
            if (c.kind == kind)
                return CellColors{kNoColor, c.colour};
        return CellColors{};
    };
}

// Setting the family as well as the kinds makes limitToKinds check the slots too, not the kind
// alone. The text ends up in the refusal, after "This list opens".
ListKinds familyKinds(kata::FormFamily family)
{
    return {kata::codesOf(family), QString::fromLatin1(kata::kindOf(family).forms) + QStringLiteral(" events"), family};
}

// Works at two moments: conditions on the orders filter what is read, and `refuses` tests the
// record again when its form is to be opened, since the row shown may be out of date by then.
void limitToKinds(ListDecl& d, const ListKinds& own)
{
    // Without kinds nothing at all is limited: the family is not looked at either, and `refuses`
    // stays as it was.
    if (own.kinds.empty())
        return;
    auto isOwn = [kinds = own.kinds](std::int64_t kind) {
        return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
    };
    // Only its own kinds: neither another family's nor one no kata form uses (another tool's, named at the opening)
    std::vector<Value> kinds;
    for (const int kind : own.kinds)
        kinds.emplace_back(DecimalValue::fromInt(kind));
    // Added to the conditions an order already has, so an order limited in another way, such as to
    // the active tournament, keeps that limit.
    for (SortOrder& o : d.orders)
        o.conditions.push_back(whereIn(f::KE::KEYDE357, kinds));
    // An event of the family never holds a competitor there: what does is an earlier build's event of another family.
    if (own.family)
        for (const kata::SlotNeverHeld& slot : kata::slotsNeverHeld(*own.family))
            for (const int name : {slot.fields->firstName, slot.fields->lastName})
                for (SortOrder& o : d.orders)
                    o.conditions.push_back(whereEq(Field{t::KataEvent.index, name}, constant(Value(QString()))));
    // Holds copies of everything it needs, because callers pass `own` as a temporary. A returned
    // text is the refusal shown; an empty result lets the form open.
    d.refuses = [isOwn, what = own.what, family = own.family](const Record& event) -> std::optional<QString> {
        const std::int64_t kind = event.dec(f::KE::KEYDE357).toInt();
        const QString number = QString::number(event.lng(f::KE::NUMERODECOMPETICION));
        // The kind is tested first, so the slot test below sees only events of the list's own
        // kinds. The arguments fill the markers in rising order: number and description, then the
        // kind, then what the list opens.
        if (!isOwn(kind))
            return QStringLiteral("Event %1 is %2 (kind %3).\nThis list opens %4 only.")
                .arg(number, kata::kindDescription(kind))
                .arg(kind)
                .arg(what);
        // Without a family there is no slot test and `held` stays empty, so the family is
        // dereferenced only when there is one.
        if (const auto held = family ? kata::misfit(event, *family) : std::nullopt)
            return QStringLiteral("Event %1 is %2 (kind %3) holding %4, which %5 does not hold.\nThis list opens %6 "
                                  "only.")
                .arg(number, kata::kindDescription(kind))
                .arg(kind)
                .arg(*held, QString::fromLatin1(kata::kindOf(*family).event), what);
        return std::nullopt;
    };
}

void addCompetitionNumberTab(ListDecl& d, const ListFrame& frame, const QString& text, const QString& tip,
                             const QString& picture)
{
    // Pass the same frame the window was built from, as the row's height is derived from it. The
    // prompts stand 2 lower than the entry.
    const int y = tabRowY(frame);
    // Replaces whatever the first tab held. placeEliteList relies on the order of these three.
    listTab(d, 0).children = {prompt(text, {12, y + 2, 76, 10}),
                              tipped(entry(fieldName(f::KE::NUMERODECOMPETICION), picture, {90, y, 40, 12}), tip),
                              prompt(QStringLiteral("&Click Tab"), {140, y + 2, 60, 10})};
}

QStringList foreignKinds(ThreadContext& ctx)
{
    // Reads through a context of its own, so the conditions and position set here belong to this
    // reader's table and not to the one the list works with.
    ThreadContext reader(ctx.database());
    Table& t = reader.table(t::KataEvent);
    // A table that does not open gives the same empty result as one without such events, so an
    // empty result does not prove there are none.
    if (!t.open().ok())
        return {}; // told by the list's own reading
    // The conditions must all hold together: a row is kept only if its kind is neither 0, not yet
    // marked, nor one of the marked codes.
    t.addCondition(f::KE::KEYDE357, CompareOp::Ne, DecimalValue::fromInt(0));
    for (const int kind : kata::markedCodes())
        t.addCondition(f::KE::KEYDE357, CompareOp::Ne, DecimalValue::fromInt(kind));
    const Database& db = ctx.database();
    const QString place = (db.options().server ? QStringLiteral("The table %1") : QStringLiteral("The file %1"))
                              .arg(QDir::toNativeSeparators(db.location(t::KataEvent.index)));
    QStringList out;
    t.set(-1);
    // Stops at the first read that is not ok, be it the end or an error; the messages gathered so
    // far are still returned.
    while (t.next().ok())
        out << QStringLiteral("%1 holds an event of a kind no kata form uses: in its row %2 the field KE:KEYDE357 "
                              "holds %3 (event %4); the row is left out of the kata lists.")
                   .arg(place)
                   .arg(t.rec().rowId())
                   .arg(t.rec().dec(f::KE::KEYDE357).toInt())
                   .arg(t.rec().lng(f::KE::NUMERODECOMPETICION));
    t.close();
    return out;
}

// The base class sets itself up first. The rows found are then reported as one error with a line
// for each, and nothing is reported when there are none. The table is read again each time a list
// of this class initialises.
void KataEventList::init()
{
    ListProcedure::init();
    const QStringList foreign = foreignKinds(ctx());
    if (!foreign.isEmpty())
        ctx().reportError({ErrorCode::InvalidData, foreign.join(QLatin1Char('\n')), {}});
}

// The four short descriptions are built here, at registration; the factories keep only pointers to
// them and call eventList later.
void registerKataEventLists(Runtime& rt)
{
    // each declaration is made when its list first opens
    for (const EventList* l : {&sixteenList(), &eliteList(), &threeJudgesList(), &threeJudgesEliteList()})
        registerList<KataEventList>(rt, l->name, [l] { return eventList(*l); });
    // Has no EventList behind it: the function itself is the factory, and its list uses the frame
    // from list_frame.h.
    registerList<KataEventList>(rt, QStringLiteral("BrowseKataEventC8"), eightCompetitorList);
    registerJudgesLists(rt);
    registerTraditionalLists(rt);
}

} // namespace qv::arenadesk::kata_lists
