// The queue lists: one list, declared per kind of event and per program by a table of its members (table, window,
// tabs and orders, columns, detail fields, search). Each shows the events with their queue state and tatami mat,
// colours the state, re-reads its table on its timer and shows the highlighted event's state by name in "Queue:".
// Arenadesk's three (BrouseQueueKata, BrowseQueueKKIndividual, BrowseQueueEquipos) re-read every two seconds and
// save a state chosen there into that event at once; the result displays' six (each kind as a free-standing window
// and as a window of the frame) re-read twice a second and only show.
#include "displays/queue_lists.h"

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

struct Order {
    Key key;
    Field locator; // an invalid field: no locator
    bool activeOnly;
};

struct Detail {
    Field field;
    const char* prompt;
    const char* picture;
};

struct Column {
    Field field;
    const char* title;
    const char* picture;
    int width;
};

// One member of the family.
struct QueueList {
    const char* name;
    const char* caption;
    QueueKind kind;
    TableId table;
    Field queue;
    std::vector<const char*> tabs;
    std::vector<Order> orders;
    std::vector<int> tabOrders; // the order each tab position selects (1-based), empty: the same position
    std::vector<Column> columns;
    std::vector<Field> search;
    const char* searchVariable;
    std::vector<Detail> details;
    std::function<QString(const ListRow&)> teams; // the team list's "Teams" column
};

// How the window differs by program: the result displays' lists only show, some stand free of the frame.
struct Variant {
    bool writes = true;    // a state chosen in "Queue:" is saved into the event
    bool floating = false; // a window of its own, outside the frame
    int width = 560, height = 300;
    int timer = 200; // hundredths of a second between two readings of the table
};

std::vector<QueueList> arenadeskMembers()
{
    QueueList kata{
        "BrouseQueueKata",
        "Queue Katas Events ",
        QueueKind::Kata,
        t::KataEvent,
        f::KE::QUEUE,
        {"&1) Queue Status", "&2) Event Code", "&3) Tatami Mat", "&4) Modality", "5) Category", "6) Kata Event ID"},
        // Each tab sorts by what its caption names; the kata list shows the events of every tournament.
        {{k::KE::KEYQUEUE, {}, false},
         {k::KE::KEYCODIGODEEVENTO, f::KE::CODIGOEVENTO, false},
         {k::KE::KEYTATAMIMATSNO, f::KE::TATAMIMATSNO, false},
         {k::KE::KEYMODALIDAD, {}, false},
         {k::KE::KEYCATEGORIACODE, f::KE::CATEGORIACODE, false},
         {k::KE::KEYNUMERODECOMPETENCIA, f::KE::NUMERODECOMPETICION, false}},
        {},
        {{f::KE::QUEUE, "Queue", "@s20", 50},
         {f::KE::FECHADEEVENTO, "Event Date", "@d17", 50},
         {f::KE::NUMERODECOMPETICION, "TID", "@n6", 30},
         {f::KE::CODIGOEVENTO, "Event Code", "@s20", 70},
         {f::KE::TATAMIMATSNO, "Tatami Mats No", "@s30", 70},
         {f::KE::MODALIDAD, "Modality", "@s20", 80},
         {f::KE::DIVICION, "Division", "@s20", 80},
         {f::KE::CATEGORIACODE, " Category", "@s20", 80},
         {f::KE::NOMBREDEEVENTO, "Tournament Name", "@s50", 120}},
        {f::KE::QUEUE, f::KE::FECHADEEVENTO, f::KE::NUMERODECOMPETICION, f::KE::CODIGOEVENTO, f::KE::TATAMIMATSNO,
         f::KE::MODALIDAD, f::KE::DIVICION, f::KE::CATEGORIACODE, f::KE::NOMBREDEEVENTO},
        "FuzzyQuery6",
        {{f::KE::NUMERODECOMPETICION, "&TID:", "@s20"},
         {f::KE::CODIGOEVENTO, "Event Code:", "@s20"},
         {f::KE::FECHADEEVENTO, "&Event Date:", "@d17"},
         {f::KE::TATAMIMATSNO, "Tatami Mats No:", "@s30"},
         {f::KE::DIVICION, "&Division:", "@s20"},
         {f::KE::CATEGORIACODE, "& Category:", "@s35"}},
        {}};

    QueueList individual{"BrowseQueueKKIndividual",
                         "Queue  Kata  and  Kumite Individual",
                         QueueKind::Individual,
                         t::KumiteIndividual,
                         f::KE24::QUEUE,
                         {"&1) Sort by Queue status", "&2) Sort by Kumite ID", "&3) Tatami Mats No", "&4) Category",
                          "&5) Modality", "&6) Division", "&7) Codigo de Evento", "&8) Date", "&9) Tournament name"},
                         {{k::KE24::KEYQUEUE, {}, false},
                          {k::KE24::KEYIDNUMERODEEVENTOKINDIVIDUAL, {}, false},
                          {k::KE24::KEYTATAMIMATSNO, f::KE24::TATAMIMATSNO, false},
                          {k::KE24::KEYCATEGORIA, f::KE24::CATEGORIA, false},
                          {k::KE24::KEYMODALIDAD, {}, false},
                          {k::KE24::KEYDIVICION, {}, false},
                          {k::KE24::KEYCODIGODEEVENTO, {}, true},
                          {k::KE24::KEYFECHAEVENTO, f::KE24::FECHAEVENTO, false},
                          {k::KE24::KEYNOMBREDELEVENTO, f::KE24::NOMBREDELEVENTO, false}},
                         {},
                         {{f::KE24::QUEUE, "Queue", "@s20", 50},
                          {f::KE24::IDNUMERODEEVENTOKINDIVIDUAL, "Event ID", "@n-14", 40},
                          {f::KE24::FECHAEVENTO, "Event date", "@d17", 50},
                          {f::KE24::CODIGODEEVENTO, "Event code", "@s20", 70},
                          {f::KE24::TATAMIMATSNO, "Tatami Mats No", "@s30", 70},
                          {f::KE24::CATEGORIA, "Category", "@s20", 80},
                          {f::KE24::DIVICION, "Division", "@s20", 80},
                          {f::KE24::NOMBREDELEVENTO, "Tournament name", "@s50", 120}},
                         {f::KE24::QUEUE, f::KE24::IDNUMERODEEVENTOKINDIVIDUAL, f::KE24::FECHAEVENTO,
                          f::KE24::CODIGODEEVENTO, f::KE24::TATAMIMATSNO, f::KE24::CATEGORIA, f::KE24::DIVICION,
                          f::KE24::NOMBREDELEVENTO, f::KE24::MODALIDAD},
                         "FuzzyQuery7",
                         {{f::KE24::IDNUMERODEEVENTOKINDIVIDUAL, "ID Event", "@n-14"},
                          {f::KE24::FECHAEVENTO, "&Event date:", "@d17"},
                          {f::KE24::CODIGODEEVENTO, "Event code:", "@s20"},
                          {f::KE24::TATAMIMATSNO, "Tatami Mats No:", "@s30"},
                          {f::KE24::CATEGORIA, "&Category:", "@s35"},
                          {f::KE24::DIVICION, "&Decision:", "@s35"},
                          {f::KE24::MODALIDAD, "Modality:", "@s20"}},
                         {}};

    const Field teamNames[] = {f::KE212::NOMBREDEEQUIPO2R1R, f::KE212::NOMBREDEEQUIPOE3R1A,
                               f::KE212::NOMBREDEEQUIPOE4R1R, f::KE212::NOMBREDEEQUIPOE1R1A};
    QueueList team{
        "BrowseQueueEquipos",
        "Queue de Eventos de Equipos",
        QueueKind::Team,
        t::KumiteEquipo5,
        f::KE212::QUEUE,
        {"&1) Queue Team events", "&2) Event ID", "&3) Event code", "&4) Tatami Mats No", "&5) Category",
         "&6) Division", "&7) Date", "&8) Team name", "&9) Modality"},
        // Each tab sorts by what its caption names; no key sorts by team name, so that tab sorts by queue state.
        {{k::KE212::KEYQUEUE, {}, false},
         {k::KE212::KEYIDNUMERODEEVENTOEQUIPO, {}, false},
         {k::KE212::KEYCODIGODEEVENTO, {}, true},
         {k::KE212::KEYTATAMIMATSNO, f::KE212::TATAMIMATSNO, false},
         {k::KE212::KEYCATEGORIA, f::KE212::CATEGORIA, false},
         {k::KE212::KEYDIVICION, f::KE212::DIVICION, false},
         {k::KE212::KEYFECHAEVENTO, f::KE212::FECHAEVENTO, false},
         {k::KE212::KEYQUEUE, f::KE212::QUEUE, false},
         {k::KE212::KEYMODALIDAD, f::KE212::MODALIDAD, false}},
        {},
        {{f::KE212::QUEUE, "Queue", "@s20", 50},
         {f::KE212::IDNUMERODEEVENTOEQUIPO, "Team IDs", "@n-14", 40},
         {f::KE212::CODIGODEEVENTO, "Event code", "@s20", 70},
         {f::KE212::DIVICION, "Division", "@s20", 80},
         {f::KE212::MODALIDAD, "Modality", "@s20", 80},
         {f::KE212::FECHAEVENTO, "Event date", "@d17", 50},
         {f::KE212::TATAMIMATSNO, "Tatami Mats No", "@s30", 70},
         {f::KE212::CATEGORIA, "Category", "@s20", 80}},
        {f::KE212::QUEUE, f::KE212::IDNUMERODEEVENTOEQUIPO, f::KE212::CODIGODEEVENTO, f::KE212::DIVICION,
         f::KE212::MODALIDAD, f::KE212::FECHAEVENTO, f::KE212::TATAMIMATSNO, f::KE212::CATEGORIA,
         f::KE212::NOMBREDEEQUIPO2R1R, f::KE212::NOMBREDEEQUIPOE3R1A, f::KE212::NOMBREDEEQUIPOE4R1R,
         f::KE212::NOMBREDEEQUIPOE1R1A},
        "FuzzyQuery3",
        {{f::KE212::IDNUMERODEEVENTOEQUIPO, "Team event ID:", "@n-14"},
         {f::KE212::FECHAEVENTO, "&Event date:", "@d17"},
         {f::KE212::CODIGODEEVENTO, "Event code:", "@s20"},
         {f::KE212::TATAMIMATSNO, "Tatami Mats No:", "@s30"},
         {f::KE212::CATEGORIA, "&Category:", "@s20"},
         {f::KE212::DIVICION, "&Division:", "@s20"},
         {f::KE212::MODALIDAD, "Modality:", "@s20"}},
        [teamNames](const ListRow& r) {
            QStringList names;
            for (const Field& f : teamNames)
                names << r.primary().str(f).trimmed();
            return names.join(QLatin1Char('\n'));
        }};
    return {kata, individual, team};
}

// The result displays' six: each kind free-standing ("(Floating window)" in the menu) and inside the frame. They show
// every event of every tournament, and each tab sorts by what its caption names.
std::vector<std::pair<QueueList, Variant>> displayMembers()
{
    std::vector<std::pair<QueueList, Variant>> out;
    for (const bool floating : {true, false}) {
        const bool child = !floating;
        QueueList kata{
            floating ? "BrouseQueueKata" : "BrouseQueueKata1",
            "Queue Katas Events ",
            QueueKind::Kata,
            t::KataEvent,
            f::KE::QUEUE,
            {"&1) Queue Status", "&2) Event code", "&3) Tatami Mat", "&4) Modality", "5) Category", "6) Event number"},
            {{k::KE::KEYQUEUE, {}, false},
             {k::KE::KEYCODIGODEEVENTO, f::KE::CODIGOEVENTO, false},
             {k::KE::KEYTATAMIMATSNO, f::KE::TATAMIMATSNO, false},
             {k::KE::KEYMODALIDAD, {}, false},
             {k::KE::KEYCATEGORIACODE, f::KE::CATEGORIACODE, false},
             {k::KE::KEYNUMERODECOMPETENCIA, f::KE::NUMERODECOMPETICION, false}},
            {},
            {{f::KE::QUEUE, "Queue", "@s20", 50},
             {f::KE::FECHADEEVENTO, "Event date", "@d17", 40},
             {f::KE::NUMERODECOMPETICION, "Competitor ID", "@n6", 24},
             {f::KE::CODIGOEVENTO, "Event code", "@s20", 55},
             {f::KE::TATAMIMATSNO, "Tatami Mats No", "@s30", 60},
             {f::KE::MODALIDAD, "Modality", "@s20", 45},
             {f::KE::DIVICION, "Division", "@s20", 45},
             {f::KE::CATEGORIACODE, "Category", "@s20", 45},
             {f::KE::NOMBREDEEVENTO, "Tournament name", "@s50", 176}},
            {f::KE::QUEUE, f::KE::FECHADEEVENTO, f::KE::NUMERODECOMPETICION, f::KE::CODIGOEVENTO, f::KE::TATAMIMATSNO,
             f::KE::MODALIDAD, f::KE::DIVICION, f::KE::CATEGORIACODE, f::KE::NOMBREDEEVENTO},
            "FuzzyQuery",
            {{f::KE::NUMERODECOMPETICION, "&TID:", "@n6"},
             {f::KE::FECHADEEVENTO, "Event date:", "@d17"},
             {f::KE::CATEGORIACODE, "Category:", "@s35"},
             {f::KE::CODIGOEVENTO, child ? "Event code:" : "Event code", "@s20"},
             {f::KE::TATAMIMATSNO, "Tatami Mats No:", "@s30"},
             {f::KE::DIVICION, child ? "Division:" : "Division", "@s20"}},
            {}};
        out.push_back({kata, {false, floating, 501, floating ? 274 : 258, 50}});

        QueueList individual{floating ? "BrowseQueueKKIndividual" : "BrowseQueueKKIndividual1",
                             "Queue Event Kata y Kumite Individual",
                             QueueKind::Individual,
                             t::KumiteIndividual,
                             f::KE24::QUEUE,
                             {"&1) Event Queue", "&2) ID Kumite Individual", "&3) Tatami Mats No", "&4) Category",
                              "&5) Modality", "&6) Division", "&7) Event code", "&8) Date", "&9) Tournament name"},
                             {{k::KE24::KEYQUEUE, {}, false},
                              {k::KE24::KEYIDNUMERODEEVENTOKINDIVIDUAL, {}, false},
                              {k::KE24::KEYTATAMIMATSNO, f::KE24::TATAMIMATSNO, false},
                              {k::KE24::KEYCATEGORIA, f::KE24::CATEGORIA, false},
                              {k::KE24::KEYMODALIDAD, {}, false},
                              {k::KE24::KEYDIVICION, {}, false},
                              {k::KE24::KEYCODIGODEEVENTO, {}, false},
                              {k::KE24::KEYFECHAEVENTO, f::KE24::FECHAEVENTO, false},
                              {k::KE24::KEYNOMBREDELEVENTO, f::KE24::NOMBREDELEVENTO, false}},
                             {},
                             {{f::KE24::QUEUE, "Queue", "@s20", 45},
                              {f::KE24::IDNUMERODEEVENTOKINDIVIDUAL, "ID Evento", "@n-14", 35},
                              {f::KE24::FECHAEVENTO, "Date", "@d17", 45},
                              {f::KE24::CODIGODEEVENTO, "Event code", "@s20", 60},
                              {f::KE24::TATAMIMATSNO, "Tatami Mats No", "@s30", 55},
                              {f::KE24::CATEGORIA, "Category", "@s20", 45},
                              {f::KE24::DIVICION, "Division", "@s20", 80},
                              {f::KE24::NOMBREDELEVENTO, "Tournament name", "@s50", 80}},
                             {f::KE24::QUEUE, f::KE24::IDNUMERODEEVENTOKINDIVIDUAL, f::KE24::FECHAEVENTO,
                              f::KE24::CODIGODEEVENTO, f::KE24::TATAMIMATSNO, f::KE24::CATEGORIA, f::KE24::DIVICION,
                              f::KE24::NOMBREDELEVENTO, f::KE24::MODALIDAD},
                             "FuzzyQuery",
                             {{f::KE24::IDNUMERODEEVENTOKINDIVIDUAL, "ID Evento", "@n-14"},
                              {f::KE24::CODIGODEEVENTO, "Event code:", "@s20"},
                              {f::KE24::FECHAEVENTO, "Date:", "@d17"},
                              {f::KE24::MODALIDAD, "Modality:", "@s20"},
                              {f::KE24::CATEGORIA, "Category:", "@s35"},
                              {f::KE24::DIVICION, "Division:", "@s35"},
                              {f::KE24::TATAMIMATSNO, "Tatami Mats No:", "@s30"}},
                             {}};
        out.push_back({individual, {false, floating, 510, floating ? 330 : 351, 50}});

        const Field teamNames[] = {f::KE212::NOMBREDEEQUIPO2R1R, f::KE212::NOMBREDEEQUIPOE3R1A,
                                   f::KE212::NOMBREDEEQUIPOE4R1R, f::KE212::NOMBREDEEQUIPOE1R1A};
        QueueList team{floating ? "BrowseQueueEquipos" : "BrowseQueueEquipos1",
                       floating ? "Queue Of team event" : "Queue Team event",
                       QueueKind::Team,
                       t::KumiteEquipo5,
                       f::KE212::QUEUE,
                       {floating ? "&1) Queue Team event" : "&1) Queue Event", "&2) ID Event",
                        floating ? "&3) Event code" : "&3) Encode", "&4) Tatami Mats No", "&5) Category",
                        "&6) Division", "&7) Date", floating ? "&8) Team name" : "&8) Team  name", "&9) Modality"},
                       // no key sorts by team name: that tab sorts by queue state
                       {{k::KE212::KEYQUEUE, {}, false},
                        {k::KE212::KEYIDNUMERODEEVENTOEQUIPO, {}, false},
                        {k::KE212::KEYCODIGODEEVENTO, {}, false},
                        {k::KE212::KEYTATAMIMATSNO, f::KE212::TATAMIMATSNO, false},
                        {k::KE212::KEYCATEGORIA, f::KE212::CATEGORIA, false},
                        {k::KE212::KEYDIVICION, f::KE212::DIVICION, false},
                        {k::KE212::KEYFECHAEVENTO, f::KE212::FECHAEVENTO, false},
                        {k::KE212::KEYQUEUE, f::KE212::QUEUE, false},
                        {k::KE212::KEYMODALIDAD, f::KE212::MODALIDAD, false}},
                       {},
                       {{f::KE212::QUEUE, "Queue", "@s20", 40},
                        {f::KE212::IDNUMERODEEVENTOEQUIPO, floating ? "ID Event" : "ID Teen", "@n-14", 55},
                        {f::KE212::CODIGODEEVENTO, "Event code", "@s20", 60},
                        {f::KE212::DIVICION, "Division", "@s20", 45},
                        {f::KE212::MODALIDAD, "Modality", "@s20", 45},
                        {f::KE212::FECHAEVENTO, "Date", "@d17", 45},
                        {f::KE212::TATAMIMATSNO, "Tatami Mats No", "@s30", 55},
                        {f::KE212::CATEGORIA, "Category", "@s20", 45}},
                       {f::KE212::QUEUE, f::KE212::IDNUMERODEEVENTOEQUIPO, f::KE212::CODIGODEEVENTO, f::KE212::DIVICION,
                        f::KE212::MODALIDAD, f::KE212::FECHAEVENTO, f::KE212::TATAMIMATSNO, f::KE212::CATEGORIA,
                        f::KE212::NOMBREDEEQUIPO2R1R, f::KE212::NOMBREDEEQUIPOE3R1A, f::KE212::NOMBREDEEQUIPOE4R1R,
                        f::KE212::NOMBREDEEQUIPOE1R1A},
                       "FuzzyQuery",
                       {{f::KE212::IDNUMERODEEVENTOEQUIPO, "ID Event:", "@n-14"},
                        {f::KE212::CODIGODEEVENTO, "Event code:", "@s20"},
                        {f::KE212::DIVICION, "Division:", "@s20"},
                        {f::KE212::CATEGORIA, "Category:", "@s20"},
                        {f::KE212::TATAMIMATSNO, "Tatami Mats No:", "@s30"},
                        {f::KE212::MODALIDAD, "Modality:", "@s20"},
                        {f::KE212::FECHAEVENTO, floating ? "Event date:" : "Date:", "@d17"}},
                       [teamNames](const ListRow& r) {
                           QStringList names;
                           for (const Field& f : teamNames)
                               names << r.primary().str(f).trimmed();
                           return names.join(QLatin1Char('\n'));
                       }};
        out.push_back({team, {false, floating, 514, floating ? 314 : 344, 50}});
    }
    return out;
}

ListDecl declare(const QueueList& m, const Variant& v = {})
{
    ListFrame frame;
    frame.name = QString::fromLatin1(m.name);
    frame.caption = QString::fromLatin1(m.caption);
    frame.listTip = QStringLiteral("Events by queue state");
    frame.width = v.width;
    frame.height = v.height;
    for (const char* t : m.tabs)
        frame.tabs << QString::fromLatin1(t);
    frame.select = false;
    frame.update = false;
    frame.search = true;
    frame.searchVariable = QString::fromLatin1(m.searchVariable);
    frame.bottomPane = 58;

    ListDecl d = listFrame(frame);
    d.table = m.table;
    d.window.timer = v.timer; // the lists follow what the forms and the other stations save
    if (v.floating)
        d.window.flags &= ~MdiChild;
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
    const QueueKind kind = m.kind;
    const Field queue = m.queue;
    for (const Column& c : m.columns) {
        ListColumn col =
            column(c.field, QString::fromLatin1(c.title), QString::fromLatin1(c.picture), c.width,
                   QString::fromLatin1(c.picture).startsWith(QLatin1String("@n")) ? Align::Right : Align::Left);
        if (c.field == queue)
            col.colored([kind, queue](const ListRow& r) { return queueColors(r.primary().str(queue), kind); });
        d.columns.push_back(col);
    }
    if (m.teams) {
        ListColumn teams;
        teams.title = QStringLiteral("Teams");
        teams.width = 90;
        teams.text = m.teams;
        d.columns.push_back(teams);
    }
    d.search.fields = m.search;

    // The highlighted event below the list: its main fields and its queue state by name.
    const At pane = bottomPane(frame);
    int x = pane.x, y = pane.y;
    for (const Detail& det : m.details) {
        ControlDecl p = prompt(QString::fromLatin1(det.prompt), {x, y + 2, 56, 10});
        ControlDecl e = entry(fieldName(det.field), QString::fromLatin1(det.picture), {x + 58, y, 74, 12});
        e.flags |= ReadOnly | Skip;
        d.window.controls.push_back(p);
        d.window.controls.push_back(e);
        x += 136;
        if (x + 136 > pane.x + pane.w) {
            x = pane.x;
            y += 15;
        }
    }
    d.window.controls.push_back(prompt(QStringLiteral("Queue:"), {pane.x + pane.w - 130, pane.y + 44, 30, 10}));
    ControlDecl states = control(ControlKind::DropList, kQueueControl, {}, {pane.x + pane.w - 98, pane.y + 42, 96, 12});
    states.use = fieldName(queue);
    states.from = QString::fromLatin1(kQueueStates);
    if (!v.writes)
        states.flags |= Disabled;
    d.window.controls.push_back(tipped(states, QStringLiteral("The queue state of the highlighted event")));
    return d;
}

// The list with its "Queue:" drop list: a state chosen there is written into the highlighted event alone.
class QueueListProcedure : public ListProcedure {
public:
    using ListProcedure::ListProcedure;

protected:
    void takeAccepted(const QString& control) override
    {
        if (control.compare(kQueueControl, Qt::CaseInsensitive) != 0) {
            ListProcedure::takeAccepted(control);
            return;
        }
        if (!currentRow()) {
            window()->display(control);
            return;
        }
        window()->update(control); // the chosen state into the highlighted event's buffer
        if (table().rec().isFieldChanged(table().rec().indexOf(queueFieldName().toStdString())))
            table().update(); // writes the state alone; a failure is reported by the error handler
        reset();
    }

private:
    QString queueFieldName() const
    {
        for (const ControlDecl& c : decl().window.controls)
            if (c.name.compare(kQueueControl, Qt::CaseInsensitive) == 0)
                return c.use.mid(c.use.indexOf(QLatin1Char(':')) + 1);
        return {};
    }
};

} // namespace

void registerQueueLists(Runtime& rt, QueueLists which)
{
    if (which == QueueLists::Arenadesk) {
        for (const QueueList& m : arenadeskMembers())
            registerList<QueueListProcedure>(rt, declare(m));
        return;
    }
    for (const auto& [m, v] : displayMembers())
        registerList(rt, declare(m, v));
}

} // namespace qv::displays
