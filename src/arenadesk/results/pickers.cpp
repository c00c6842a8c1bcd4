// SelectKumiteEquipo5 and SelectKumiteIndividual: the team and individual event pickers, called directly on the
// caller's thread under the select request. The chosen event comes back whole in the thread's buffer of its table;
// a cancel gives the caller its buffer back. (The kata event picker, SelectKataEvent, belongs to the score cards.)
#include "arenadesk/results/queues.h"

#include <algorithm>

#include "arenadesk/window_head.h"
#include "database/fields/Globals.h"
#include "database/fields/KumiteEquipo5.h"
#include "database/fields/KumiteIndividual.h"
#include "framework/frames.h"
#include "framework/list.h"

namespace qv::arenadesk::results {

using namespace qv::db;
using namespace qv::fw;

namespace {

// A picker of the events in `file`: chosen from, never changed; the caller sets its search.
ListFrame pickerFrame(const char* name, const char* caption, const char* file, int width, int height, QStringList tabs)
{
    ListFrame frame(QString::fromLatin1(name), QString::fromLatin1(caption), width, height);
    frame.listTip = QStringLiteral("Browsing the %1 file").arg(QLatin1String(file));
    frame.tabs = std::move(tabs);
    frame.update = false;
    // Room for the ID entry of addIdLocator, which is 12 high; a picker that places its entry
    // elsewhere sets this back to 0.
    frame.bottomPane = 14;
    return frame;
}

// Adds the entry in the bottom pane that locates an event by its ID in the ID order; the ID order's locator.
Locator addIdLocator(ListDecl& d, const ListFrame& frame, Field id, const char* promptText)
{
    // Prompt and entry are placed from the pane's corner. The prompt is 80 wide, so the entry at x
    // + 84 leaves a gap of 4; the prompt starts 2 lower and is 10 high, so both end at y + 12.
    const At pane = bottomPane(frame);
    d.window.controls.push_back(prompt(QString::fromLatin1(promptText), {pane.x, pane.y + 2, 80, 10}));
    const ControlDecl e = entry(fieldName(id), QStringLiteral("@n-14"), {pane.x + 84, pane.y, 70, 12});
    d.window.controls.push_back(e);
    // The locator refers to its control by a question mark and the entry's use variable, so the
    // name is taken from the entry itself and the two can't drift apart.
    return entryLocator(QStringLiteral("?") + e.use, id);
}

// `served` Unmarked: every team event; a kind: the events its bouts go into.
ListDecl teamPicker(team::EventKind served)
{
    const ListFrame frame = pickerFrame("SelectKumiteEquipo5", "Select a team event Kumite competition",
                                        "KumiteEquipo5", 560, 250, {QStringLiteral("&1) Team event ID number")});
    ListDecl d = listFrame(frame);
    d.table = t::KumiteEquipo5;
    const Locator byId = addIdLocator(d, frame, f::KE212::IDNUMERODEEVENTOEQUIPO, "Team event ID number:");
    d.orders = {{frame.tabs[0], k::KE212::KEYIDNUMERODEEVENTOEQUIPO, byId, {}, {}}};
    // A picker for one kind takes its own name, the one registerEventPickers registers it under,
    // and narrows the list; with Unmarked the name and the full list stay as they were built.
    if (served != team::EventKind::Unmarked) {
        d.name = teamEventPicker(served);
        // The condition belongs to a sort order, not to the list, so each order needs it. An order
        // added above is filtered too, while one added after this loop would show events of other
        // kinds.
        for (SortOrder& o : d.orders)
            o.conditions.push_back(whereIn(f::KE212::KEYDE34, team::kindsOpenedAs(served)));
    }
    d.columns = {column(f::KE212::IDNUMERODEEVENTOEQUIPO, QStringLiteral("Team event ID"), QStringLiteral("@n-14"), 50,
                        Align::Right),
                 column(f::KE212::FECHAEVENTO, QStringLiteral("Event date"), QStringLiteral("@d17"), 50),
                 column(f::KE212::NOMBREDELEVENTO, QStringLiteral("Tournament name"), QStringLiteral("@s50"), 100),
                 column(f::KE212::CODIGODEEVENTO, QStringLiteral("Event code"), QStringLiteral("@s20"), 60),
                 column(f::KE212::DIRECIONDELEVENTO, QStringLiteral("Address"), QStringLiteral("@s50"), 100),
                 column(f::KE212::TATAMIMATSNO, QStringLiteral("Tatami Mats No"), QStringLiteral("@s30"), 60),
                 column(f::KE212::QUEUE, QStringLiteral("Queue"), QStringLiteral("@s20"), 40),
                 column(f::KE212::NOMBREDELORGANIZADOR, QStringLiteral("Name of the event director"),
                        QStringLiteral("@s50"), 100),
                 column(f::KE212::CATEGORIA, QStringLiteral("Category"), QStringLiteral("@s45"), 100)};
    return d;
}

// Built in two stages: listFrame makes a list with a search group, then the group is moved onto
// the second tab and an ID entry takes its place on the first. The sort orders are then paired
// with the tabs by position.
ListDecl individualPicker()
{
    ListFrame frame =
        pickerFrame("SelectKumiteIndividual", "Select individual competition", "KumiteIndividual", 560, 260,
                    {QStringLiteral("&1) Individual competition ID"), QStringLiteral("&2) Queue"),
                     QStringLiteral("&3) Tatami Mats No"), QStringLiteral("&4) Sort by category modality and division"),
                     QStringLiteral("&6) Sort by modality"), QStringLiteral("&7) Sort by Division"),
                     QStringLiteral("&8) Sort by category"), QStringLiteral("&9) Sort by event name"),
                     QStringLiteral("&10) Sort by event code"), QStringLiteral("&11) Sort by event Date")});
    frame.search = true;
    frame.searchAt = SearchPlace::InSheet;
    frame.searchVariable = QStringLiteral("FuzzyQuery7");
    // No bottom pane: the ID entry sits on the first tab here, so the 14 from pickerFrame isn't
    // needed. This has to be set before listFrame reads the frame.
    frame.bottomPane = 0;
    ListDecl d = listFrame(frame);
    d.table = t::KumiteIndividual;
    // "Search All" on the tab "&2) Queue" alone, the event number on the first tab, in the same place above the list
    auto group = std::find_if(d.window.controls.begin(), d.window.controls.end(),
                              [](const ControlDecl& c) { return c.kind == ControlKind::Group; });
    // Position and group are copied out before the erase, which invalidates the iterator; the
    // copies then fill the first two tabs. This relies on the frame's search having put a Group
    // control among the window's controls.
    const At at = group->at;
    listTab(d, 1).children.push_back(*group);
    d.window.controls.erase(group);
    const ControlDecl id =
        entry(fieldName(f::KE24::IDNUMERODEEVENTOKINDIVIDUAL), QStringLiteral("@n-14"), {at.x + 84, at.y + 10, 70, 12});
    listTab(d, 0).children = {prompt(QStringLiteral("Event number:"), {at.x, at.y + 12, 80, 10}), id};
    const Locator byId = entryLocator(QStringLiteral("?") + id.use, f::KE24::IDNUMERODEEVENTOKINDIVIDUAL);
    // Each tab sorts by what its caption names; the event-code tab shows the active tournament's events only.
    struct Order {
        Key key;
        Field locator;
    };
    // One row per tab, in tab order. The captions skip 5, so position and caption number part ways
    // after the fourth: index 4 is the tab "&6) Sort by modality" and gets KEYMODALIDAD. A tab
    // added or moved above needs the same change here. The first locator is empty because that tab
    // uses byId.
    const Order orders[] = {{k::KE24::KEYIDNUMERODEEVENTOKINDIVIDUAL, {}},
                            {k::KE24::KEYQUEUE, f::KE24::QUEUE},
                            {k::KE24::KEYTATAMIMATSNO, f::KE24::TATAMIMATSNO},
                            {k::KE24::KEYCATEGORIAMODALIDADDIVICIONES, f::KE24::MODALIDAD},
                            {k::KE24::KEYMODALIDAD, f::KE24::MODALIDAD},
                            {k::KE24::KEYDIVICION, f::KE24::DIVICION},
                            {k::KE24::KEYCATEGORIA, f::KE24::CATEGORIA},
                            {k::KE24::KEYNOMBREDELEVENTO, f::KE24::NOMBREDELEVENTO},
                            {k::KE24::KEYCODIGODEEVENTO, f::KE24::CODIGODEEVENTO},
                            {k::KE24::KEYFECHAEVENTO, f::KE24::FECHAEVENTO}};
    for (size_t i = 0; i < std::size(orders); ++i) {
        const Order& o = orders[i];
        // The first tab is located through the typed event number, the others by stepping on the
        // field of their row.
        SortOrder s{frame.tabs[static_cast<qsizetype>(i)], o.key, i == 0 ? byId : stepLocator(o.locator), {}, {}};
        // Chosen by key, not by index, so the filter stays with its order if the tabs are
        // rearranged.
        if (o.key == k::KE24::KEYCODIGODEEVENTO)
            s.conditions = {whereEq(f::KE24::CODIGODEEVENTO, global(g::ActiveTournamentCode))};
        d.orders.push_back(s);
    }
    d.columns = {column(f::KE24::IDNUMERODEEVENTOKINDIVIDUAL, QStringLiteral("ID Individual"), QStringLiteral("@n-14"),
                        50, Align::Right),
                 column(f::KE24::FECHAEVENTO, QStringLiteral("Event date"), QStringLiteral("@d17"), 50),
                 column(f::KE24::CODIGODEEVENTO, QStringLiteral("Event code"), QStringLiteral("@s20"), 60),
                 column(f::KE24::NOMBREDELEVENTO, QStringLiteral("Tournament name"), QStringLiteral("@s50"), 100),
                 column(f::KE24::TATAMIMATSNO, QStringLiteral("Tatami Mats No"), QStringLiteral("@s30"), 60),
                 column(f::KE24::QUEUE, QStringLiteral("Queue"), QStringLiteral("@s20"), 40),
                 column(f::KE24::DIRECIONDELEVENTO, QStringLiteral("Address"), QStringLiteral("@s50"), 100),
                 column(f::KE24::CATEGORIA, QStringLiteral("Category"), QStringLiteral("@s45"), 100),
                 column(f::KE24::MODALIDAD, QStringLiteral("Modality"), QStringLiteral("@s45"), 100),
                 column(f::KE24::DIVICION, QStringLiteral("Division"), QStringLiteral("@s45"), 100)};
    // The ten columns and also CGANADOR, which has no column, so a search can bring up a row for a
    // value the list doesn't show.
    d.search.fields = {f::KE24::IDNUMERODEEVENTOKINDIVIDUAL,
                       f::KE24::FECHAEVENTO,
                       f::KE24::CODIGODEEVENTO,
                       f::KE24::NOMBREDELEVENTO,
                       f::KE24::TATAMIMATSNO,
                       f::KE24::QUEUE,
                       f::KE24::DIRECIONDELEVENTO,
                       f::KE24::CATEGORIA,
                       f::KE24::MODALIDAD,
                       f::KE24::DIVICION,
                       f::KE24::CGANADOR};
    return d;
}

} // namespace

void registerEventPickers(Runtime& rt)
{
    registerList(rt, QStringLiteral("SelectKumiteEquipo5"), [] { return teamPicker(team::EventKind::Unmarked); });
    // Each kind gets its own procedure name, so a caller picks the filter by the name it calls.
    // The kind is captured by value, as each factory has to keep its own after the loop has moved
    // on.
    for (const team::EventKind served : {team::EventKind::FourTeams, team::EventKind::ThreeTeams})
        registerList(rt, teamEventPicker(served), [served] { return teamPicker(served); });
    registerList(rt, QStringLiteral("SelectKumiteIndividual"), individualPicker);
}

} // namespace qv::arenadesk::results
