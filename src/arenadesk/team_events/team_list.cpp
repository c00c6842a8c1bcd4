// The team event lists (BrowseEquipo5, BrowseEquipo3, BrowseEquipo3Kata): one list over KumiteEquipo5, each a row
// of differences (its window's caption, the form it opens and the kinds of event it shows); the four-team list has
// its tabs and columns, the two three-team lists share theirs. Each list shows the events of its own form's kind and
// those no form has marked yet, tinted by size; the events of the other forms it leaves out. Only the event-code
// order is limited to the active tournament. Under the list, the highlighted event's team names and queue state.
#include "arenadesk/team_events/team_list.h"

#include "arenadesk/team_events/shape.h"
#include "arenadesk/window_head.h"
#include "database/fields/Equipos.h"
#include "database/fields/KumiteEquipo5.h"
#include "framework/frames.h"
#include "framework/list.h"

namespace qv::arenadesk::team_events {

using namespace qv::db;
using namespace qv::fw;

namespace {

// The kinds a list shows: its own form's events, and those no form has marked yet (which its form may take up);
// another form's events are left out.
ListCondition kindLimit(const Shape& shape)
{
    return whereIn(f::KE212::KEYDE34, team::kindsOpenedAs(shape.kind));
}

} // namespace

int kindColor(std::int64_t kind)
{
    switch (static_cast<team::EventKind>(kind)) {
    case team::EventKind::FourTeams:
        return fourTeams().listColor;
    case team::EventKind::ThreeTeams:
    case team::EventKind::ThreeTeamKata:
        return threeTeams().listColor;
    default:
        return kNoColor;
    }
}

namespace {

struct ColumnRow {
    Field field;
    const char* title;
    const char* picture;
    int width;
    Align align;
    const char* tip;
    Align header = Align::Center;
};

struct OrderRow {
    const char* caption;
    Key key;
    Field locator; // a step locator on this field; invalid: none
    const char* tip;
    bool active = false; // limited to the active tournament
};

// The four-team list: modality before division, and the combined key on its seventh tab.
const std::vector<OrderRow>& fourTeamOrders()
{
    using namespace f::KE212;
    namespace kk = k::KE212;
    static const std::vector<OrderRow> rows = {
        {"&1) Team Event ID", kk::KEYIDNUMERODEEVENTOEQUIPO, IDNUMERODEEVENTOEQUIPO, "Numero de Evento de Equipo"},
        {"&2) Event Date", kk::KEYFECHAEVENTO, FECHAEVENTO, "Fecha del Evento"},
        {"&3) Event Code", kk::KEYCODIGODEEVENTO, CODIGODEEVENTO, "Codigo del Evento", true},
        {"&4) Category", kk::KEYCATEGORIA, CATEGORIA, "Categoría"},
        {"&5) Modality", kk::KEYMODALIDAD, MODALIDAD, "Modalidad"},
        {"&6) Division", kk::KEYDIVICION, DIVICION, "Division"},
        {"&7) Event", kk::KEYCATEGORIAMODALIDADDIVICIONES, MODALIDAD, "Sorteo de Eventos"},
    };
    return rows;
}

// The three-team lists (kumite and kata): division before modality, and the seventh tab the event ID again, without
// a locator.
const std::vector<OrderRow>& threeTeamOrders()
{
    using namespace f::KE212;
    namespace kk = k::KE212;
    static const std::vector<OrderRow> rows = {
        {"&1) Team Event ID", kk::KEYIDNUMERODEEVENTOEQUIPO, IDNUMERODEEVENTOEQUIPO, "Team Event ID"},
        {"&2) Event Date", kk::KEYFECHAEVENTO, FECHAEVENTO, "Fecha Evento"},
        {"&3) Event Code", kk::KEYCODIGODEEVENTO, CODIGODEEVENTO, "Codigo de Evento", true},
        {"&4) Category", kk::KEYCATEGORIA, CATEGORIA, "Categoría"},
        {"&5) Division", kk::KEYDIVICION, DIVICION, "Division"},
        {"&6) Modality", kk::KEYMODALIDAD, MODALIDAD, "Modalidad"},
        {"&7) Team Event ID", kk::KEYIDNUMERODEEVENTOEQUIPO, {}, "Evento"},
    };
    return rows;
}

const std::vector<ColumnRow>& fourTeamColumns()
{
    using namespace f::KE212;
    static const std::vector<ColumnRow> rows = {
        {IDNUMERODEEVENTOEQUIPO, "Team Event ID", "@n-14", 55, Align::Right, "ID Evento Equipo"},
        {FECHAEVENTO, "Event Date", "@d17", 45, Align::Right, "Fecha Evento"},
        {CODIGODEEVENTO, "Event Code", "@s20", 45, Align::Left, "Codigo de Evento"},
        // the coach of the event's first team, as its form keeps it
        {ENTRENADOE1R1A, "Coach Name", "@s20", 80, Align::Left, "Nombre Entrenador"},
        {CATEGORIA, " Category", "@s10", 44, Align::Left, "Categoría"},
        // decimal-aligned: a text without a decimal point stands at the column's right edge
        {NOMBREDELORGANIZADOR, "Event Director", "@s50", 80, Align::Right, "Nombre Director Evento"},
        {NOMBREDELEVENTO, "Tournament Name", "@s50", 80, Align::Left, "Nombre Torneo"},
        {DIRECIONDELEVENTO, "Address", "@s50", 80, Align::Left, "Direccion", Align::Left},
        {DIVICION, "Division", "@s20", 45, Align::Left, "Divisiones", Align::Left},
        {MODALIDAD, "Modality", "@s20", 45, Align::Left, "Modalidad", Align::Left},
    };
    return rows;
}

const std::vector<ColumnRow>& threeTeamColumns()
{
    using namespace f::KE212;
    static const std::vector<ColumnRow> rows = {
        {IDNUMERODEEVENTOEQUIPO, "Team ID", "@n-14", 45, Align::Right, "ID Equipo"},
        {FECHAEVENTO, "Date", "@d17", 45, Align::Right, "Fecha"},
        {CODIGODEEVENTO, "Event Code", "@s20", 55, Align::Left, "Codigo De Evento"},
        {CATEGORIA, "Category", "@s10", 45, Align::Left, "Categoría"},
        {DIVICION, "Division", "@s20", 45, Align::Left, "Divisiones"},
        {MODALIDAD, "Modality", "@s20", 45, Align::Left, "Modalidad"},
        {NOMBREDELEVENTO, "Tournament Name", "@s50", 80, Align::Left, "Nombre Torneo"},
        {DIRECIONDELEVENTO, "Address", "@s50", 80, Align::Left, "Direccion"},
    };
    return rows;
}

// The teams a list names under itself: the entered teams of the shape, each in its first slot.
std::vector<Field> enteredTeams(const Shape& shape)
{
    const team::TeamLayout& l = team::TeamLayout::get();
    std::vector<Field> out;
    for (int team = 1; team <= (shape.knockout ? 4 : 3); ++team)
        for (const RoundShape& r : shape.rounds)
            for (int side = 0; side < 2; ++side)
                if (r.team[side] == team)
                    out.push_back(l.panel(r.side[side]).team);
    return out;
}

// Where the kata match list puts the highlighted match's three team names and its queue state (prompt, entry): at the
// top right, beside the search group.
struct PromptAndEntry {
    At prompt, entry;
};
constexpr PromptAndEntry kKataTeamsAt[] = {{{212, 28, 44, 10}, {276, 28, 80, 10}},
                                           {{212, 42, 44, 10}, {276, 42, 80, 10}},
                                           {{363, 28, 44, 10}, {427, 28, 89, 10}}};
constexpr PromptAndEntry kKataQueueAt = {{363, 43, 24, 10}, {389, 42, 127, 11}};

// Under the list (the kata match list: at its top right), the highlighted event's team names and its queue state,
// which the list only shows.
void highlightedEvent(ListDecl& d, const At& pane, const std::vector<Field>& teams, bool kata)
{
    for (size_t i = 0; i < teams.size(); ++i) {
        const int x = pane.x + static_cast<int>(i) * 128;
        const PromptAndEntry at =
            kata ? kKataTeamsAt[i] : PromptAndEntry{{x, pane.y + 1, 44, 10}, {x + 46, pane.y, 78, 11}};
        d.window.controls.push_back(prompt(QStringLiteral("Team Name:"), at.prompt));
        ControlDecl name = entry(fieldName(teams[i]), QStringLiteral("@s35"), at.entry);
        name.name = controlOf(teams[i]) + QStringLiteral(":2");
        name.tip = QStringLiteral("NombreDeEquipo");
        name.flags |= ReadOnly | Skip;
        d.window.controls.push_back(name);
    }
    const PromptAndEntry at =
        kata ? kKataQueueAt : PromptAndEntry{{pane.x, pane.y + 15, 26, 10}, {pane.x + 46, pane.y + 14, 120, 12}};
    d.window.controls.push_back(prompt(QStringLiteral("Queue:"), at.prompt));
    ControlDecl queue = control(ControlKind::DropList, {}, {}, at.entry);
    queue.use = fieldName(f::KE212::QUEUE);
    queue.from = kQueueItems;
    if (kata)
        queue.tip = QStringLiteral("Queue");
    queue.flags |= Disabled;
    d.window.controls.push_back(queue);
}

// The kata match list's own places: the search group and the list on the sheet, the four buttons at the sheet's
// foot on the right, "&Close" on a row of its own under them.
void placeKataList(ListDecl& d)
{
    placeByName(d.window.controls, {
                                       {QStringLiteral("?CurrentTab"), {4, 4, 522, 248}},
                                       {d.controls.list, {10, 62, 509, 166}},
                                       {QStringLiteral("?FUZZYGROUP"), {10, 33, 199, 24}},
                                       {QStringLiteral("?FUZZYQUERY"), {14, 44, 100, 10}},
                                       {QStringLiteral("?FUZZYGO"), {118, 42, 42, 12}},
                                       {QStringLiteral("?FUZZYCLEAR"), {162, 42, 42, 12}},
                                       {d.controls.view, {308, 234, 49, 14}},
                                       {d.controls.insert, {361, 234, 49, 14}},
                                       {d.controls.change, {414, 234, 49, 14}},
                                       {d.controls.del, {467, 234, 49, 14}},
                                       {d.controls.close, {471, 254, 49, 14}},
                                   });
}

} // namespace

ListDecl teamEventList(const Shape& shape)
{
    using namespace f::KE212;
    ListDecl d;
    d.name = shape.list;
    d.table = t::KumiteEquipo5;
    d.opens = {t::Equipos};
    d.form = shape.form;
    const std::vector<ListCondition> kinds = {kindLimit(shape)};
    for (const OrderRow& o : shape.knockout ? fourTeamOrders() : threeTeamOrders()) {
        SortOrder order{QString::fromLatin1(o.caption), o.key,
                        o.locator.index >= 0 ? stepLocator(o.locator) : Locator{}, kinds, QString::fromUtf8(o.tip)};
        if (o.active)
            order.conditions.push_back( // codes compare without regard to letter case
                where(CODIGODEEVENTO, db::CompareOp::Eq, global("ActiveTournamentCode"), true));
        d.orders.push_back(std::move(order));
    }

    d.columns = {matchColumn()};
    d.columns.front().headerAlign = Align::Left; // over its centred scores
    for (const ColumnRow& c : shape.knockout ? fourTeamColumns() : threeTeamColumns()) {
        ListColumn col = column(c.field, QString::fromLatin1(c.title), QString::fromLatin1(c.picture), c.width, c.align)
                             .tipped(QString::fromUtf8(c.tip));
        col.headerAlign = c.header;
        d.columns.push_back(col);
    }
    d.rowColors = [](const ListRow& row, int) {
        return CellColors{kNoColor, kindColor(row.primary().dec(f::KE212::KEYDE34).toInt())};
    };
    // The search text: the columns' fields, the team names and the queue state.
    const std::vector<Field> teams = enteredTeams(shape);
    d.search.variable = QStringLiteral("FuzzyQuery9");
    for (const ListColumn& c : d.columns)
        if (!c.matchResult)
            d.search.fields.push_back(c.field);
    d.search.fields.insert(d.search.fields.end(), teams.begin(), teams.end());
    d.search.fields.push_back(QUEUE);

    ListFrame frame(shape.list, shape.listCaption, shape.kata ? 528 : 526, shape.kata ? 276 : 294);
    frame.listTip = QStringLiteral("Browsing the KumiteEquipo5 file");
    frame.search = true;
    frame.searchVariable = d.search.variable;
    frame.select = false;
    frame.pages = shape.kata ? PageButtons::Toolbar : PageButtons::FirstLast;
    frame.buttonPictures = shape.kata; // the kata match list's buttons show their pictures
    frame.savePosition = false;
    if (shape.kata)
        frame.searchAt = SearchPlace::InSheet; // over the sheet, under its tab row
    else
        frame.bottomPane = 28;
    listFrame(d, frame);
    if (shape.kata)
        placeKataList(d);
    highlightedEvent(d, bottomPane(frame), teams, shape.kata);
    return d;
}

void registerTeamLists(Runtime& rt)
{
    for (const Shape* s : shapes())
        registerList(rt, s->list, [s] { return teamEventList(*s); });
}

} // namespace qv::arenadesk::team_events
