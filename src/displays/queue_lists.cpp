// The queue lists: one list, declared per kind of event and per program by a table of its members (table, window,
// tabs and orders, columns, detail fields, search). Each shows the events with their queue state and tatami mat,
// colours the state, re-reads its table on its timer and shows the highlighted event's state by name in "Queue:".
// Arenadesk's three (BrouseQueueKata, BrowseQueueKKIndividual, BrowseQueueEquipos) re-read every two seconds, the
// result displays' six (each kind as a free-standing window and as a window of the frame) twice a second. None of them
// writes: an event's queue state is chosen in the event's own form, so "Queue:" only shows it.
#include "displays/queue_lists.h"

#include <algorithm>

#include "framework/window_head.h"
#include "database/fields/Globals.h"
#include "database/fields/KataEvent.h"
#include "database/fields/KumiteEquipo5.h"
#include "database/fields/KumiteIndividual.h"
#include "framework/frames.h"
#include "framework/list.h"

namespace qv::displays {

using namespace qv::db;
using namespace qv::fw;

const char* const kQueueStates = "QueueStart|#1|QueueStop|#2|QueueDone|#3|QueueAssigned|#4";

namespace {

constexpr int rgb(int r, int g, int b)
{
    return r | (g << 8) | (b << 16);
}

} // namespace

ListFrame screenListFrame(const QString& name, const QString& caption, const char* file)
{
    ListFrame frame{name, caption, 528, 290};
    frame.listTip = QStringLiteral("Browsing the %1 file").arg(QLatin1String(file));
    frame.select = false;
    frame.search = true;
    frame.searchVariable = QStringLiteral("FuzzyQuery9");
    frame.pages = PageButtons::All; // right of the search group
    frame.pagesAt = PagesAt::BySearch;
    frame.tabControls = true;
    return frame;
}

void addStepOrder(ListDecl& d, const char* tab, Key k)
{
    d.orders.push_back({QString::fromLatin1(tab), k, stepLocator(), {}, {}});
}

ControlDecl displaySearchGroup(At at, const SearchDecl& search, const QString& entryTip)
{
    if (at.h >= 28)
        return searchGroup(at, search, 40, entryTip);
    ControlDecl group = searchGroup(at, search, 42, entryTip);
    const At inside[] = {
        {at.x + 5, at.y + 10, 100, 10}, {at.x + 108, at.y + 9, 42, 12}, {at.x + 152, at.y + 9, 42, 12}};
    for (size_t i = 0; i < group.children.size() && i < std::size(inside); ++i)
        group.children[i].at = inside[i];
    return group;
}

ListColumn eventColumn(Field f, const char* title, const char* picture, int width, Align a)
{
    return column(f, QString::fromLatin1(title), QString::fromLatin1(picture), width, a);
}

void screenList(ListDecl& d, const ListFrame& frame, const QString& form, const QString& queueField)
{
    listFrame(d, frame);
    d.name = frame.name;
    d.form = form;
    d.refusesInsert = d.refusesDelete = true;
    for (ControlDecl& c : d.window.controls)
        for (const QString& n : {d.controls.insert, d.controls.change, d.controls.del})
            if (!n.isEmpty() && c.name.compare(n, Qt::CaseInsensitive) == 0)
                c.flags |= Hidden | Disabled;
    d.controls.insert = d.controls.del = QString();
    const At top = topPane(frame);
    d.window.controls.push_back(prompt(QStringLiteral("Queue:"), {top.x, top.y + 2, 26, 10}));
    ControlDecl queue = control(ControlKind::DropList, {}, {}, {top.x + 28, top.y, 70, 12});
    queue.use = queueField;
    queue.from = QString::fromLatin1(kQueueStates);
    queue.flags |= Disabled;
    d.window.controls.push_back(queue);
}

CellColors queueColors(const QString& state, QueueKind kind)
{
    bool ok = false;
    const int n = state.trimmed().toInt(&ok);
    const int white = rgb(0xFF, 0xFF, 0xFF);
    switch (ok ? n : 0) {
    case 1:
        return {kNoColor, rgb(0x00, 0xC0, 0x00), kNoColor, rgb(0xC0, 0xFF, 0xC0)};
    case 2:
        return {white, rgb(0xFF, 0x00, 0x00), kNoColor,
                kind == QueueKind::Team ? rgb(0xFF, 0x00, 0x00) : rgb(0xFF, 0xC0, 0xC0)};
    case 3:
        return {kNoColor, rgb(0xC0, 0xC0, 0xC0), kNoColor, rgb(0xE0, 0xE0, 0xE0)};
    case 4:
        return {white, rgb(0x00, 0x00, 0xFF), kNoColor, rgb(0xC0, 0xC0, 0xFF)};
    default:
        return {};
    }
}

namespace {

const QString kQueueControl = QStringLiteral("?QUEUESTATE");

// Where a list stands: in Arenadesk's frame, or the result displays' free-standing or in the frame.
enum class Station { Arenadesk, Floating, Framed };

// A tab and the order it selects. Each tab sorts by what its caption names; the captions differ by program, the
// framed display's only where it names one.
struct Order {
    const char* tab;      // Arenadesk's caption
    const char* shownTab; // the result displays' caption
    Key key;
    Field locator;   // an invalid field: no locator
    bool activeOnly; // Arenadesk's tab shows the active tournament's events alone
    const char* framedTab = nullptr;
};

struct Detail {
    Field field;
    const char* prompt;
    const char* picture;
    bool text = false; // shown as a text, not in an entry
};

// A column: the same field and picture in every program, its title and width by program.
struct Column {
    Field field;
    const char* picture;
    const char* title; // Arenadesk's
    int width;
    const char* shownTitle; // the result displays'
    int shownWidth;
    const char* framedTitle = nullptr;
    bool shownRight = false; // the result displays' cells stand right-aligned
};

// One member of the family, as one station shows it.
struct QueueList {
    QString name;
    const char* caption;
    QueueKind kind;
    TableId table;
    Field queue;
    QStringList tabs;
    std::vector<Order> orders;
    std::vector<ListColumn> columns;
    std::vector<Field> search;
    const char* searchVariable;
    std::vector<Detail> details;
    std::function<QString(const ListRow&)> teams; // the team list's "Teams" column, four names one a line
};

// How the window differs by program: the result displays' lists only show, some stand free of the frame.
struct Variant {
    bool arenadesk = true; // Arenadesk's layout: "Queue:" under the list on every tab
    bool floating = false; // a window of its own, outside the frame
    int width = 560, height = 300;
    int timer = 200;        // hundredths of a second between two readings of the table
    bool scrollRow = false; // six buttons above the list that move through it by row and by page
};

using Member = std::pair<QueueList, Variant>;

// The text a station shows: Arenadesk's own, or the result displays' (the framed one's where it has its own).
const char* pick(Station s, const char* arenadesk, const char* shown, const char* framed)
{
    if (s == Station::Arenadesk)
        return arenadesk;
    return s == Station::Framed && framed ? framed : shown;
}

// The parts every station shares; the station picks its captions, titles and widths from the tables.
QueueList member(Station s, const char* name, QueueKind kind, TableId table, Field queue,
                 const std::vector<Order>& orders, const std::vector<Column>& columns, std::vector<Field> search)
{
    const bool arenadesk = s == Station::Arenadesk;
    QueueList m{QString::fromLatin1(name) + (s == Station::Framed ? QStringLiteral("1") : QString()),
                nullptr,
                kind,
                table,
                queue,
                {},
                {},
                {},
                std::move(search),
                "FuzzyQuery",
                {},
                {}};
    for (Order o : orders) {
        m.tabs << QString::fromLatin1(pick(s, o.tab, o.shownTab, o.framedTab));
        o.activeOnly = o.activeOnly && arenadesk;
        m.orders.push_back(o);
    }
    for (const Column& c : columns) {
        const char* title = pick(s, c.title, c.shownTitle, c.framedTitle);
        const QString picture = QString::fromLatin1(c.picture);
        const bool right = picture.startsWith(QLatin1String("@n")) || (!arenadesk && c.shownRight);
        ListColumn col = column(c.field, QString::fromLatin1(title), picture, arenadesk ? c.width : c.shownWidth,
                                right ? Align::Right : Align::Left);
        if (c.field == queue)
            col.colored([kind, queue](const ListRow& r) { return queueColors(r.primary().str(queue), kind); });
        m.columns.push_back(col);
    }
    return m;
}

Variant variant(Station s, int width, int floatingHeight, int framedHeight)
{
    if (s == Station::Arenadesk)
        return {};
    return {false, s == Station::Floating, width, s == Station::Floating ? floatingHeight : framedHeight, 50, false};
}

Member kata(Station s)
{
    const bool arenadesk = s == Station::Arenadesk, framed = s == Station::Framed;
    // The kata list shows the events of every tournament.
    QueueList m = member(
        s, "BrouseQueueKata", QueueKind::Kata, t::KataEvent, f::KE::QUEUE,
        {{"&1) Queue Status", "&1) Queue Status", k::KE::KEYQUEUE, {}, false},
         {"&2) Event Code", "&2) Event code", k::KE::KEYCODIGODEEVENTO, f::KE::CODIGOEVENTO, false},
         {"&3) Tatami Mat", "&3) Tatami Mat", k::KE::KEYTATAMIMATSNO, f::KE::TATAMIMATSNO, false},
         {"&4) Modality", "&4) Modality", k::KE::KEYMODALIDAD, {}, false},
         {"5) Category", "5) Category", k::KE::KEYCATEGORIACODE, f::KE::CATEGORIACODE, false},
         {"6) Kata Event ID", "6) Event number", k::KE::KEYNUMERODECOMPETENCIA, f::KE::NUMERODECOMPETICION, false}},
        {{f::KE::QUEUE, "@s20", "Queue", 50, "Queue", 50},
         {f::KE::FECHADEEVENTO, "@d17", "Event Date", 50, "Event date", 40},
         {f::KE::NUMERODECOMPETICION, "@n6", "TID", 30, "Competitor ID", 24},
         {f::KE::CODIGOEVENTO, "@s20", "Event Code", 70, "Event code", 55},
         {f::KE::TATAMIMATSNO, "@s30", "Tatami Mats No", 70, "Tatami Mats No", 60},
         {f::KE::MODALIDAD, "@s20", "Modality", 80, "Modality", 45},
         {f::KE::DIVICION, "@s20", "Division", 80, "Division", 45},
         {f::KE::CATEGORIACODE, "@s20", " Category", 80, "Category", 45},
         {f::KE::NOMBREDEEVENTO, "@s50", "Tournament Name", 120, "Tournament name", 176}},
        {f::KE::QUEUE, f::KE::FECHADEEVENTO, f::KE::NUMERODECOMPETICION, f::KE::CODIGOEVENTO, f::KE::TATAMIMATSNO,
         f::KE::MODALIDAD, f::KE::DIVICION, f::KE::CATEGORIACODE, f::KE::NOMBREDEEVENTO});
    m.caption = "Queue Katas Events ";
    if (arenadesk) {
        m.searchVariable = "FuzzyQuery6";
        m.details = {{f::KE::NUMERODECOMPETICION, "&TID:", "@s20"},  {f::KE::CODIGOEVENTO, "Event Code:", "@s20"},
                     {f::KE::FECHADEEVENTO, "&Event Date:", "@d17"}, {f::KE::TATAMIMATSNO, "Tatami Mats No:", "@s30"},
                     {f::KE::DIVICION, "&Division:", "@s20"},        {f::KE::CATEGORIACODE, "& Category:", "@s35"}};
    } else {
        m.details = {{f::KE::NUMERODECOMPETICION, "&TID:", "@n6", true},
                     {f::KE::FECHADEEVENTO, "Event date:", "@d17"},
                     {f::KE::CATEGORIACODE, "Category:", "@s35"},
                     {f::KE::CODIGOEVENTO, framed ? "Event code:" : "Event code", "@s20"},
                     {f::KE::TATAMIMATSNO, "Tatami Mats No:", "@s30"},
                     {f::KE::DIVICION, framed ? "Division:" : "Division", "@s20"}};
    }
    return {m, variant(s, 501, 274, 258)};
}

Member individual(Station s)
{
    const bool arenadesk = s == Station::Arenadesk;
    QueueList m = member(
        s, "BrowseQueueKKIndividual", QueueKind::Individual, t::KumiteIndividual, f::KE24::QUEUE,
        {{"&1) Sort by Queue status", "&1) Event Queue", k::KE24::KEYQUEUE, {}, false},
         {"&2) Sort by Kumite ID", "&2) ID Kumite Individual", k::KE24::KEYIDNUMERODEEVENTOKINDIVIDUAL, {}, false},
         {"&3) Tatami Mats No", "&3) Tatami Mats No", k::KE24::KEYTATAMIMATSNO, f::KE24::TATAMIMATSNO, false},
         {"&4) Category", "&4) Category", k::KE24::KEYCATEGORIA, f::KE24::CATEGORIA, false},
         {"&5) Modality", "&5) Modality", k::KE24::KEYMODALIDAD, {}, false},
         {"&6) Division", "&6) Division", k::KE24::KEYDIVICION, {}, false},
         {"&7) Codigo de Evento", "&7) Event code", k::KE24::KEYCODIGODEEVENTO, {}, true},
         {"&8) Date", "&8) Date", k::KE24::KEYFECHAEVENTO, f::KE24::FECHAEVENTO, false},
         {"&9) Tournament name", "&9) Tournament name", k::KE24::KEYNOMBREDELEVENTO, f::KE24::NOMBREDELEVENTO, false}},
        {{f::KE24::QUEUE, "@s20", "Queue", 50, "Queue", 45, nullptr, true},
         {f::KE24::IDNUMERODEEVENTOKINDIVIDUAL, "@n-14", "Event ID", 40, "ID Evento", 35},
         {f::KE24::FECHAEVENTO, "@d17", "Event date", 50, "Date", 45, nullptr, true},
         {f::KE24::CODIGODEEVENTO, "@s20", "Event code", 70, "Event code", 60},
         {f::KE24::TATAMIMATSNO, "@s30", "Tatami Mats No", 70, "Tatami Mats No", 55},
         {f::KE24::CATEGORIA, "@s20", "Category", 80, "Category", 45},
         {f::KE24::DIVICION, "@s20", "Division", 80, "Division", 80},
         {f::KE24::NOMBREDELEVENTO, "@s50", "Tournament name", 120, "Tournament name", 80}},
        {f::KE24::QUEUE, f::KE24::IDNUMERODEEVENTOKINDIVIDUAL, f::KE24::FECHAEVENTO, f::KE24::CODIGODEEVENTO,
         f::KE24::TATAMIMATSNO, f::KE24::CATEGORIA, f::KE24::DIVICION, f::KE24::NOMBREDELEVENTO, f::KE24::MODALIDAD});
    if (arenadesk) {
        m.caption = "Queue  Kata  and  Kumite Individual";
        m.searchVariable = "FuzzyQuery7";
        m.details = {{f::KE24::IDNUMERODEEVENTOKINDIVIDUAL, "ID Event", "@n-14"},
                     {f::KE24::FECHAEVENTO, "&Event date:", "@d17"},
                     {f::KE24::CODIGODEEVENTO, "Event code:", "@s20"},
                     {f::KE24::TATAMIMATSNO, "Tatami Mats No:", "@s30"},
                     {f::KE24::CATEGORIA, "&Category:", "@s35"},
                     {f::KE24::DIVICION, "&Decision:", "@s35"},
                     {f::KE24::MODALIDAD, "Modality:", "@s20"}};
    } else {
        m.caption = "Queue Event Kata y Kumite Individual";
        m.details = {{f::KE24::IDNUMERODEEVENTOKINDIVIDUAL, "ID Evento", "@n-14"},
                     {f::KE24::CODIGODEEVENTO, "Event code:", "@s20"},
                     {f::KE24::FECHAEVENTO, "Date:", "@d17"},
                     {f::KE24::MODALIDAD, "Modality:", "@s20"},
                     {f::KE24::CATEGORIA, "Category:", "@s35"},
                     {f::KE24::DIVICION, "Division:", "@s35"},
                     {f::KE24::TATAMIMATSNO, "Tatami Mats No:", "@s30"}};
    }
    Variant v = variant(s, 510, 330, 351);
    v.scrollRow = !arenadesk;
    return {m, v};
}

// The team list's "Teams" column: the event's four team names, one a line.
QString teamNames(const ListRow& r)
{
    QStringList names;
    for (const Field& f : {f::KE212::NOMBREDEEQUIPO2R1R, f::KE212::NOMBREDEEQUIPOE3R1A, f::KE212::NOMBREDEEQUIPOE4R1R,
                           f::KE212::NOMBREDEEQUIPOE1R1A})
        names << r.primary().str(f).trimmed();
    return names.join(QLatin1Char('\n'));
}

Member team(Station s)
{
    const bool arenadesk = s == Station::Arenadesk, floating = s == Station::Floating;
    // No key sorts by team name, so that tab sorts by queue state.
    QueueList m =
        member(s, "BrowseQueueEquipos", QueueKind::Team, t::KumiteEquipo5, f::KE212::QUEUE,
               {{"&1) Queue Team events", "&1) Queue Team event", k::KE212::KEYQUEUE, {}, false, "&1) Queue Event"},
                {"&2) Event ID", "&2) ID Event", k::KE212::KEYIDNUMERODEEVENTOEQUIPO, {}, false},
                {"&3) Event code", "&3) Event code", k::KE212::KEYCODIGODEEVENTO, {}, true, "&3) Encode"},
                {"&4) Tatami Mats No", "&4) Tatami Mats No", k::KE212::KEYTATAMIMATSNO, f::KE212::TATAMIMATSNO, false},
                {"&5) Category", "&5) Category", k::KE212::KEYCATEGORIA, f::KE212::CATEGORIA, false},
                {"&6) Division", "&6) Division", k::KE212::KEYDIVICION, f::KE212::DIVICION, false},
                {"&7) Date", "&7) Date", k::KE212::KEYFECHAEVENTO, f::KE212::FECHAEVENTO, false},
                {"&8) Team name", "&8) Team name", k::KE212::KEYQUEUE, f::KE212::QUEUE, false, "&8) Team  name"},
                {"&9) Modality", "&9) Modality", k::KE212::KEYMODALIDAD, f::KE212::MODALIDAD, false}},
               {{f::KE212::QUEUE, "@s20", "Queue", 50, "Queue", 40},
                {f::KE212::IDNUMERODEEVENTOEQUIPO, "@n-14", "Team IDs", 40, "ID Event", 55, "ID Teen"},
                {f::KE212::CODIGODEEVENTO, "@s20", "Event code", 70, "Event code", 60},
                {f::KE212::DIVICION, "@s20", "Division", 80, "Division", 45},
                {f::KE212::MODALIDAD, "@s20", "Modality", 80, "Modality", 45},
                {f::KE212::FECHAEVENTO, "@d17", "Event date", 50, "Date", 45, nullptr, true},
                {f::KE212::TATAMIMATSNO, "@s30", "Tatami Mats No", 70, "Tatami Mats No", 55},
                {f::KE212::CATEGORIA, "@s20", "Category", 80, "Category", 45}},
               {f::KE212::QUEUE, f::KE212::IDNUMERODEEVENTOEQUIPO, f::KE212::CODIGODEEVENTO, f::KE212::DIVICION,
                f::KE212::MODALIDAD, f::KE212::FECHAEVENTO, f::KE212::TATAMIMATSNO, f::KE212::CATEGORIA,
                f::KE212::NOMBREDEEQUIPO2R1R, f::KE212::NOMBREDEEQUIPOE3R1A, f::KE212::NOMBREDEEQUIPOE4R1R,
                f::KE212::NOMBREDEEQUIPOE1R1A});
    m.teams = teamNames;
    if (!arenadesk) { // the result displays' "&8) Team name" orders by the category
        m.orders[7].key = k::KE212::KEYCATEGORIA;
        m.orders[7].locator = f::KE212::CATEGORIA;
    }
    if (arenadesk) {
        m.caption = "Queue de Eventos de Equipos";
        m.searchVariable = "FuzzyQuery3";
        m.details = {{f::KE212::IDNUMERODEEVENTOEQUIPO, "Team event ID:", "@n-14"},
                     {f::KE212::FECHAEVENTO, "&Event date:", "@d17"},
                     {f::KE212::CODIGODEEVENTO, "Event code:", "@s20"},
                     {f::KE212::TATAMIMATSNO, "Tatami Mats No:", "@s30"},
                     {f::KE212::CATEGORIA, "&Category:", "@s20"},
                     {f::KE212::DIVICION, "&Division:", "@s20"},
                     {f::KE212::MODALIDAD, "Modality:", "@s20"}};
    } else {
        m.caption = floating ? "Queue Of team event" : "Queue Team event";
        m.details = {{f::KE212::IDNUMERODEEVENTOEQUIPO, "ID Event:", "@n-14"},
                     {f::KE212::CODIGODEEVENTO, "Event code:", "@s20"},
                     {f::KE212::DIVICION, "Division:", "@s20"},
                     {f::KE212::CATEGORIA, "Category:", "@s20"},
                     {f::KE212::TATAMIMATSNO, "Tatami Mats No:", "@s30"},
                     {f::KE212::MODALIDAD, "Modality:", "@s20"},
                     {f::KE212::FECHAEVENTO, floating ? "Event date:" : "Date:", "@d17"}};
    }
    Variant v = variant(s, 514, 314, 344);
    v.scrollRow = !arenadesk;
    if (arenadesk)
        v.height = 330; // a page of four rows of four names
    return {m, v};
}

// The result displays' close button: on the kata lists an icon button at the top right corner, kept there when the
// window grows; hidden on the others, which close by their close box.
void closeAtTopRight(ListDecl& d, bool shown, int width)
{
    for (ControlDecl& c : d.window.controls)
        if (c.name.compare(d.controls.close, Qt::CaseInsensitive) == 0) {
            if (!shown) {
                c.flags |= Hidden;
                continue;
            }
            c.at = {width - 4 - c.at.w, 4, c.at.w, c.at.h};
            c.anchor = MoveRight;
            c.icon = QStringLiteral("WACLOSE.ICO");
            c.tip = QStringLiteral("Close Window");
        }
}

ListDecl declare(const QueueList& m, const Variant& v)
{
    ListFrame frame(m.name, QString::fromLatin1(m.caption), v.width, v.height);
    const char* file = m.table == t::KataEvent          ? "KataEvent"
                       : m.table == t::KumiteIndividual ? "KumiteIndividual"
                                                        : "KumiteEquipo5";
    if (!v.arenadesk) // Arenadesk's lists carry no tip but their close button's
        frame.listTip = QStringLiteral("Browsing the %1 file").arg(QLatin1String(file));
    frame.tabs = m.tabs;
    frame.select = false;
    frame.update = false;
    frame.search = true;
    frame.searchVariable = QString::fromLatin1(m.searchVariable);
    // The highlighted event's fields above the list: on every tab in the result displays, on the first tab alone in
    // Arenadesk's lists, whose "Queue:" stands under the list on every tab.
    const bool detailsAbove = !v.arenadesk;
    frame.bottomPane = detailsAbove ? 0 : 18;
    frame.tabControls = v.scrollRow; // the list starts below the row of scroll buttons

    ListDecl d = listFrame(frame);
    d.table = m.table;
    d.window.timer = v.timer; // the lists follow what the forms and the other stations save
    if (v.floating)
        d.window.flags &= ~MdiChild;
    d.window.flags |= AtOrigin; // at the top left corner of the frame's area, or of the screen
    const Field code = m.table == t::KataEvent          ? f::KE::CODIGOEVENTO
                       : m.table == t::KumiteIndividual ? f::KE24::CODIGODEEVENTO
                                                        : f::KE212::CODIGODEEVENTO;
    const ListCondition active = whereEq(code, global(g::ActiveTournamentCode));
    for (size_t i = 0; i < m.orders.size(); ++i) {
        const Order& o = m.orders[i];
        SortOrder s{frame.tabs[static_cast<qsizetype>(i)],
                    o.key,
                    o.locator.table >= 0 ? stepLocator(o.locator) : Locator{},
                    {},
                    {}};
        if (o.activeOnly)
            s.conditions = {active};
        d.orders.push_back(s);
    }
    const Field queue = m.queue;
    d.columns = m.columns;
    if (m.teams) {
        ListColumn teams;
        teams.title = QStringLiteral("Teams");
        teams.width = v.arenadesk ? 90 : 80;
        teams.text = m.teams;
        teams.lines = 4; // the rows stand as tall as the four names
        d.columns.push_back(teams);
    }
    d.search.fields = m.search;

    // The highlighted event above the list: its main fields and its queue state by name.
    ControlDecl* list = nullptr;
    for (ControlDecl& c : d.window.controls)
        if (c.kind == ControlKind::List)
            list = &c;
    const At pane{list->at.x, list->at.y, list->at.w, 0};
    std::vector<ControlDecl>& fields = detailsAbove ? d.window.controls : listTab(d, 0).children;
    // "Queue:" and the state by name in a drop list that shows it and takes no choice
    auto addStates = [&d, queue](At prompted, At at) {
        d.window.controls.push_back(prompt(QStringLiteral("Queue:"), prompted));
        ControlDecl states = control(ControlKind::DropList, kQueueControl, {}, at);
        states.use = fieldName(queue);
        states.from = QString::fromLatin1(kQueueStates);
        states.flags |= Disabled;
        d.window.controls.push_back(states);
    };
    int x = pane.x, y = pane.y;
    if (detailsAbove) { // the queue state first, then the fields, as many a row as the list is wide
        addStates({x, y + 2, 56, 10}, {x + 58, y, 74, 12});
        x += 136;
    }
    for (const Detail& det : m.details) {
        ControlDecl p = prompt(QString::fromLatin1(det.prompt), {x, y + 2, 56, 10});
        ControlDecl e = entry(fieldName(det.field), QString::fromLatin1(det.picture), {x + 58, y, 74, 12});
        if (det.text) { // on its prompt's line
            e.kind = ControlKind::String;
            e.at = p.at;
            e.at.x = x + 58;
        } else
            e.flags |= ReadOnly | Skip;
        fields.push_back(p);
        fields.push_back(e);
        x += 136;
        if (x + 136 > pane.x + pane.w) {
            x = pane.x;
            y += 15;
        }
    }
    // the list starts below the fields; with the close button at the top the sheet takes the button row as well
    const int top = (x == pane.x ? y : y + 15) + 3;
    auto of = [&d](ControlKind k) {
        return std::find_if(d.window.controls.begin(), d.window.controls.end(),
                            [k](const ControlDecl& c) { return c.kind == k; });
    };
    ControlDecl& sheet = *of(ControlKind::Sheet);
    const int below = detailsAbove ? v.height - 4 - (sheet.at.y + sheet.at.h) : 0;
    sheet.at.h += below;
    ControlDecl& shown = *of(ControlKind::List);
    shown.at.h += below - (top - shown.at.y);
    shown.at.y = top;
    if (detailsAbove) {
        closeAtTopRight(d, m.kind == QueueKind::Kata, v.width);
    } else {
        const At states = bottomPane(frame);
        addStates({states.x + states.w - 130, states.y + 4, 30, 10}, {states.x + states.w - 98, states.y + 2, 96, 12});
        for (ControlDecl& c : d.window.controls) // the close button with its picture
            if (c.name.compare(d.controls.close, Qt::CaseInsensitive) == 0)
                c.icon = QStringLiteral("WACLOSE.ICO");
    }
    if (v.scrollRow) // the six navigation buttons above the list
        addPageButtons(d, PageButtons::All, 8, tabRowY(frame));
    return d;
}

} // namespace

void registerQueueLists(Runtime& rt, QueueLists which)
{
    Member (*const kinds[])(Station) = {kata, individual, team};
    if (which == QueueLists::Arenadesk) {
        for (const auto kind : kinds) {
            auto [m, v] = kind(Station::Arenadesk);
            const QString name = m.name;
            registerList<ListProcedure>(rt, name, [m = std::move(m), v = std::move(v)] { return declare(m, v); });
        }
        return;
    }
    for (const Station s : {Station::Floating, Station::Framed})
        for (const auto kind : kinds) {
            auto [m, v] = kind(s);
            const QString name = m.name;
            registerList<ListProcedure>(rt, name, [m = std::move(m), v = std::move(v)] { return declare(m, v); });
        }
}

} // namespace qv::displays
