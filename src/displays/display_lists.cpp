/*
 * Builds two families of list windows and the announcement screens behind the second. Fixed tables
 * describe the lists and screens, builder functions turn a table row into a ListDecl, and the two
 * register functions at the end hand those builders to the runtime under the procedures' names.
 * The manual-result lists differ in columns, search fields and second sort key. The next-up lists
 * come in one set per program, and registering a list also registers the screen it opens. Such a
 * screen rereads four fields of its event on each timer tick, then moves a ticker that its band
 * widget paints from shared state.
 */
#include "displays/display_lists.h"

#include <QAction>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

#include "database/fields/Equipos.h"
#include "database/fields/KumiteEquipo5.h"
#include "database/fields/KumiteIndividual.h"
#include "database/fields/ResultadosManual.h"
#include "displays/manual_screens.h"
#include "displays/queue_lists.h"
#include "framework/display.h"
#include "framework/frames.h"
#include "framework/list.h"
#include "framework/list_view.h"
#include "framework/view_lists.h"

namespace qv::displays {

using namespace qv::db;
using namespace qv::fw;

// The adjacent literals join into one string, so the space closing each piece is what separates
// the words at the seams. TickerBand measures and draws it as a single line, which means a longer
// text needs no other change.
const char* const kTickerText =
    "THE COMPETITORS SHOWN ON THIS DISPLAY ARE BEING CALL TO PREPARE FOR THE NEXT COMBAT. COMPETITORS ARE REQUIRED TO "
    "USE THE GEAR FOR COMPETITION WHICH INCLUDES GLOVES,GROIN PROTECTORS,MOUTHPIECE,CHEST PROTECTOR AND OTHER GEAR "
    "REQUIRED TO COMPETE ON THIS EVENT, Each competitor must color match for his competition in red or blue Gear";

namespace {

// ------------------------------------------------------------------------------------------------ manual results

struct ManualList {
    // The name the list is registered under, and the name its window frame gets in declare().
    const char* name;
    const char* caption;
    ManualScreen screen;
    // Captions in tab order. declare() pairs caption i with sort key i, so moving a caption here
    // without moving its key there would label a tab with the wrong order.
    const char* tabs[7];
    // The sort key of the second tab. It is the one order that differs between the three lists;
    // the other six keys are fixed in declare().
    Key tab2;
    std::vector<ListColumn> columns;
    // The fields the search group looks through. They are kept apart from the columns because a
    // list may search a field it has no column for, as the individual list does with the team
    // event ID.
    std::vector<Field> search;
};

// Returns the three descriptions by value. The shared name fields and the two place columns are
// locals used while the result is built, so nothing in the returned vector refers back to them.
std::vector<ManualList> manualLists()
{
    // The four name fields that every one of these lists both shows and searches. Third place has
    // two fields, so both must be here for a search to find either of the two third-placed
    // competitors.
    const Field names[] = {f::RM::PRIMERLUGARNOMBRE, f::RM::SEGUNDOLUGARNOMBRE, f::RM::STERCEROLUGARNOMBRE,
                           f::RM::TERCEROLUGARNOMBRE};
    // Takes its argument by value and appends the four names to that copy, so a list's own fields
    // come first and the names last.
    auto withNames = [&](std::vector<Field> fields) {
        fields.insert(fields.end(), std::begin(names), std::end(names));
        return fields;
    };
    const ListColumn place1 = pictureColumn(f::RM::PRIMERLUGARNOMBRE, "First place name", "@s40", 80);
    const ListColumn place2 = pictureColumn(f::RM::SEGUNDOLUGARNOMBRE, "Second place name", "@s40", 80);
    return {
        {"BrowseResultadosManualesKata",
         "Manual results of kata competition",
         ManualScreen::Kata,
         {"&1) Manual results ID", "&2) Competidor number Kata", "&3) Event code", "&4) Category", "&5) Division",
          "&6) Modality", "&7) Tatami Mats No"},
         k::RM::KEYNUMERODECOMPETICIONKATA,
         {pictureColumn(f::RM::IDRESULTADOSM, "Manual results ID", "@n-10", 40),
          pictureColumn(f::RM::CODIGODEEVENTO, "Event code", "@s20", 60),
          pictureColumn(f::RM::FECHAEVENTO, "Date", "@d17", 45),
          pictureColumn(f::RM::NUMERODECOMPETICION, "Competitor ID", "@n6", 30),
          pictureColumn(f::RM::CATEGORIAS, "Category", "@s45", 70),
          pictureColumn(f::RM::DIVISIONES, "Division", "@s45", 70),
          pictureColumn(f::RM::MODALIDAD, "Modality", "@s45", 70),
          pictureColumn(f::RM::TATAMIMATSNO, "Tatami Mats No", "@s45", 55), place1, place2,
          pictureColumn(f::RM::STERCEROLUGARNOMBRE, "Third-place name", "@s40", 80),
          pictureColumn(f::RM::TERCEROLUGARNOMBRE, "Third-place name", "@s40", 80)},
         withNames({f::RM::IDRESULTADOSM, f::RM::CODIGODEEVENTO, f::RM::FECHAEVENTO, f::RM::NUMERODECOMPETICION,
                    f::RM::CATEGORIAS, f::RM::DIVISIONES, f::RM::MODALIDAD, f::RM::TATAMIMATSNO})},
        {"BrowseResultadosManualesIndividual",
         "Manual results of individual kumite competition",
         ManualScreen::Individual,
         {"&1) Manual results ID", "&2) Individual competition number", "&3) Event code", "&4) Category",
          "&5) Division", "&6) Modality", "&7) Tatami Mats No"},
         k::RM::KEYIDNUMERODEEVENTOKINDIVIDUAL,
         {pictureColumn(f::RM::IDRESULTADOSM, "Manual results ID", "@n-10", 40),
          pictureColumn(f::RM::CODIGODEEVENTO, "Event code", "@s20", 60),
          pictureColumn(f::RM::FECHAEVENTO, "Date", "@d17", 45),
          pictureColumn(f::RM::CATEGORIAS, "Category", "@s45", 70),
          pictureColumn(f::RM::IDNUMERODEEVENTOKINDIVIDUAL, "ID Kata & Kumite Individual", "@n-14", 50),
          pictureColumn(f::RM::DIVISIONES, "Division", "@s45", 70),
          pictureColumn(f::RM::MODALIDAD, "Modality", "@s45", 70),
          pictureColumn(f::RM::TATAMIMATSNO, "Tatami Mats No", "@s45", 55), place1, place2,
          pictureColumn(f::RM::STERCEROLUGARNOMBRE, "Third place name", "@s40", 80),
          pictureColumn(f::RM::TERCEROLUGARNOMBRE, "Third place name", "@s40", 80)},
         [&] {
             // Built in a lambda that is called on the spot, because one more field has to follow
             // the names. The result has eight own fields, four names and then the team event ID,
             // thirteen in all. The team ID has no column here, so a search can match a row on a
             // value the list does not show.
             std::vector<Field> s = withNames({f::RM::IDRESULTADOSM, f::RM::CODIGODEEVENTO, f::RM::FECHAEVENTO,
                                               f::RM::CATEGORIAS, f::RM::IDNUMERODEEVENTOKINDIVIDUAL, f::RM::DIVISIONES,
                                               f::RM::MODALIDAD, f::RM::TATAMIMATSNO});
             s.push_back(f::RM::IDNUMERODEEVENTOEQUIPO);
             return s;
         }()},
        {"BrowseResultadosManualesEquipos",
         "Manual results of team competition",
         ManualScreen::Team,
         {"&1) Manual ID results", "&2) Competition number", "&3) Event code", "&4) Category", "&5) Division",
          "&6) Modality", "&7) Tatami Mats No"},
         k::RM::KEYIDNUMERODEEVENTOEQUIPO,
         {pictureColumn(f::RM::IDRESULTADOSM, "Manual ID results", "@n-10", 40),
          pictureColumn(f::RM::CODIGODEEVENTO, "Event code", "@s20", 60),
          pictureColumn(f::RM::FECHAEVENTO, "Date", "@d17", 45),
          pictureColumn(f::RM::CATEGORIAS, "Category", "@s45", 70),
          pictureColumn(f::RM::DIVISIONES, "Division", "@s45", 70),
          pictureColumn(f::RM::IDNUMERODEEVENTOEQUIPO, "Team ID", "@n-14", 50),
          pictureColumn(f::RM::MODALIDAD, "Modality", "@s45", 70),
          pictureColumn(f::RM::TATAMIMATSNO, "Tatami Mats No", "@s45", 55), place1, place2,
          pictureColumn(f::RM::STERCEROLUGARNOMBRE, "Third-place name", "@s40", 80),
          pictureColumn(f::RM::TERCEROLUGARNOMBRE, "Third place name", "@s40", 80)},
         withNames({f::RM::IDRESULTADOSM, f::RM::CODIGODEEVENTO, f::RM::FECHAEVENTO, f::RM::CATEGORIAS,
                    f::RM::DIVISIONES, f::RM::IDNUMERODEEVENTOEQUIPO, f::RM::MODALIDAD, f::RM::TATAMIMATSNO})},
    };
}

// Turns one description into a full list declaration: the frame gives the window and its controls,
// then the table, orders, columns and search are filled in, and the controls are moved last. The
// moves go by control name, so the frame must have made the controls before placeByName runs.
ListDecl declare(const ManualList& m)
{
    ListFrame frame{QString::fromLatin1(m.name), QString::fromLatin1(m.caption), 510, 269};
    frame.listTip = QStringLiteral("Browsing the ResultadosManual file");
    // The frame's tab captions are read again below when the orders are made, so they have to be
    // complete before that loop.
    for (const char* t : m.tabs)
        frame.tabs << QString::fromLatin1(t);
    // These lists neither pick a row for a caller nor edit one, so the frame is asked for no
    // select and no update buttons.
    frame.select = false;
    frame.update = false;
    frame.search = true;
    frame.searchAt = SearchPlace::InSheet; // over the sheet, under its tab row
    ListDecl d = listFrame(frame);
    d.table = t::ResultadosManual;
    // Sort keys in tab order, seven to match the seven captions. The second comes from the
    // description, so tab 2 sorts by the kata number, the individual event ID or the team event ID
    // depending on the list.
    const Key keys[] = {k::RM::KEYIDRESULTADOSM,  m.tab2,
                        k::RM::KEYCODIGODEEVENTO, k::RM::KEYCATEGORIAS,
                        k::RM::KEYDIVISIONES,     k::RM::KEYMODALIDAD,
                        k::RM::KEYTATAMIMATSNO};
    // Index i joins a caption with its key, and the order of the pushes is the order of the tabs.
    // Each order gets a step locator, so typing in the list moves through the current sort.
    for (int i = 0; i < 7; ++i)
        d.orders.push_back({frame.tabs[i], keys[i], stepLocator(), {}, {}});
    d.columns = m.columns;
    d.search.fields = m.search;
    d.form = manualScreenName(m.screen);
    d.viewOnly = true; // a double click or Enter shows the result; nothing here changes it
    // the places of the manual-result lists' own window: the search group and the list on the sheet, "&Close" under it
    placeByName(d.window.controls, {
                                       {QStringLiteral("?CurrentTab"), {4, 4, 504, 246}},
                                       {d.controls.list, {8, 58, 492, 173}},
                                       {QStringLiteral("?FUZZYGROUP"), {7, 30, 199, 24}},
                                       {QStringLiteral("?FUZZYQUERY"), {12, 40, 100, 10}},
                                       {QStringLiteral("?FUZZYGO"), {115, 39, 42, 12}},
                                       {QStringLiteral("?FUZZYCLEAR"), {159, 39, 42, 12}},
                                       {d.controls.close, {458, 254, 49, 14}},
                                   });
    return d;
}

// ------------------------------------------------------------------------------------------------ next up

constexpr int kOrange = rgb(0xFF, 0xE0, 0xC0), kLightYellow = rgb(0xFF, 0xFF, 0xC0), kPink = rgb(0xFF, 0xC0, 0xFF),
              kCyan = rgb(0xC0, 0xFF, 0xFF), kLightBlue = rgb(0xC0, 0xC0, 0xFF), kSilver = rgb(0xC0, 0xC0, 0xC0);

// A next-up list of one program. The result displays' lists only look; Arenadesk's open their screen under every
// request and limit one tab to the active tournament.
struct NextUpMember {
    // Not unique by itself: two of these names occur once for each program. A lookup has to
    // compare the program as well.
    const char* name;
    const char* screen;
    // Picks the builder in registerNextUp: true leads to teamList() on KumiteEquipo5, false to
    // individualList() on KumiteIndividual.
    bool team;
    NextUpLists program;
};

// Each row's screen must also stand in kScreens under the same program, because registerNextUp
// registers the screen it finds there. A name missing from that table would leave the list with a
// form that was not registered here.
const NextUpMember kNextUpLists[] = {
    {"BrowseReadUpKumiteScreen41", "ReadUpKumiteScreen4C1", false, NextUpLists::Displays},
    {"BrowseReadUpTEAMScreen4", "ReadUpTEAMScreen4", true, NextUpLists::Displays},
    {"BrowseReadUpTEAMScreen41", "ReadUpTEAMScreen41", true, NextUpLists::Displays},
    {"BrowseReadUpKumiteScreen42", "ReadUpKumiteScreen4C", false, NextUpLists::Arenadesk},
    {"BrowseReadUpKumiteScreen41", "ReadUpKumiteScreen4C1", false, NextUpLists::Arenadesk},
    {"BrowseReadUpTEAMScreen4", "ReadUpTEAMScreen4", true, NextUpLists::Arenadesk},
};

// The name ties the control made by addQueue() to the branch of takeAccepted() that undoes a
// choice, so both must use this constant.
const QString kQueueDropList = QStringLiteral("?QUEUESTATE");
// Arenadesk's individual next-up lists: a hidden button, pressed from the popup menu, that takes the window's
// values and shows them again
const QString kRefreshButton = QStringLiteral("?Button");

// A next-up list: the event file browsed, searched and paged, one sort order a tab (the tab `activeTab` of
// Arenadesk's lists shows the active tournament's events alone); the caller adds its columns, search fields and
// panes.
// A tab of a next-up list: its caption, its order's key and whether typing in the list steps through it.
struct NextUpTab {
    const char* caption;
    Key key;
    // When false, the order gets an empty locator in place of the step locator, and typing does
    // not step through that tab. Tabs that leave it out of their initializer step.
    bool steps = true;
};

// The next-up lists show the event's date at the column's right edge.
ListColumn eventDateColumn(Field date)
{
    ListColumn c = pictureColumn(date, "Event Date", "@d17", 45);
    c.align = Align::Right;
    return c;
}

// The common part of both next-up lists. The orders are filled before listFrame(d, frame)
// completes the declaration from the frame, and callers add columns, panes and places to what
// comes back. `activeTab` is a zero-based index and must be smaller than the number of tabs.
ListDecl nextUpList(const ListFrame& frame, const NextUpMember& m, TableId table, Field code,
                    std::initializer_list<NextUpTab> tabs, int activeTab)
{
    ListDecl d;
    d.table = table;
    for (const NextUpTab& t : tabs)
        d.orders.push_back({QString::fromLatin1(t.caption), t.key, t.steps ? stepLocator() : Locator{}, {}, {}});
    // The filter goes on one order, so the other tabs still list the events of other tournaments.
    // The individual list passes 1 and the team list 2, which in both cases is the tab sorted by
    // event code, the field being filtered.
    if (m.program == NextUpLists::Arenadesk)
        d.orders[size_t(activeTab)].conditions.push_back(whereEq(code, global("ActiveTournamentCode")));
    listFrame(d, frame);
    // Added with |= after the frame has been applied, so the flags the window already has are
    // kept.
    if (m.program == NextUpLists::Arenadesk)
        d.window.flags |= AtOrigin; // the manager's lists open at the top left of its frame
    return d;
}

// Settings the two kinds of next-up list share. The caller may still change the frame before it
// goes to nextUpList(), as teamList() does with the place of the page buttons; a change made after
// that would not reach the declaration.
ListFrame nextUpFrame(const NextUpMember& m, const char* caption, int width, int height, const char* file)
{
    ListFrame frame{QString::fromLatin1(m.name), QString::fromLatin1(caption), width, height};
    frame.listTip = QStringLiteral("Browsing the %1 file").arg(QLatin1String(file));
    frame.select = false;
    frame.search = true;
    frame.pages = PageButtons::FirstLast;
    frame.pagesAt = PagesAt::BySearch;
    if (m.program == NextUpLists::Arenadesk)
        frame.listFont = arialFont(0);
    return frame;
}

// The highlighted event's queue state by name: "Queue:" at `label`, its drop list at `at`. The lists only show it:
// an event's state is chosen in its own form and the queue lists.
void addQueue(ListDecl& d, Field queueField, At label, At at)
{
    // The prompt and the drop list are appended to controls the declaration already holds, so this
    // runs after nextUpList(). The drop list is bound to the field by name and takes its choices
    // from kQueueStates. It is disabled, so the user reads the state here without setting it.
    d.window.controls.push_back(prompt(QStringLiteral("Queue:"), label));
    ControlDecl queue = control(ControlKind::DropList, kQueueDropList, {}, at);
    queue.use = fieldName(queueField);
    queue.from = QString::fromLatin1(kQueueStates);
    queue.flags |= Disabled;
    d.window.controls.push_back(queue);
}

// The screen a list opens: the result displays' to look at the event, Arenadesk's under every request.
void opens(ListDecl& d, const NextUpMember& m)
{
    // viewOnly() ties the list to its screen for looking, while setting `form` alone leaves the
    // other requests open. NextUpScreen::caption() follows the same split, with one fixed title
    // for the displays and one by request for Arenadesk.
    if (m.program == NextUpLists::Displays)
        viewOnly(d, QString::fromLatin1(m.screen));
    else
        d.form = QString::fromLatin1(m.screen);
}

// Where the result displays' next-up lists stand: the search group over the sheet, under its tab row.
struct NextUpPlaces {
    // Filled by position in both builders, so the order of these members is part of the contract:
    // sheet, search group, list, view, close, first page, last page.
    At sheet, search, list, view, close, firstPage, lastPage;
};

// Replaces the frame's search group with one built for these windows and moves the standard
// controls. It relies on the frame having been made with search on, since the group is looked up
// by name and then erased.
void placeNextUp(ListDecl& d, const NextUpPlaces& at)
{
    std::vector<ControlDecl>& c = d.window.controls;
    const auto group = std::ranges::find(c, QStringLiteral("?FUZZYGROUP"), &ControlDecl::name);
    // Built before the erase and kept in a local, then appended at the end. The iterator found
    // above stays valid up to the erase because nothing is added to the vector in between.
    ControlDecl search = displaySearchGroup(at.search, d.search);
    c.erase(group);
    placeByName(c, {{d.controls.sortSheet, at.sheet},
                    {d.controls.list, at.list},
                    {d.controls.view, at.view},
                    {d.controls.close, at.close},
                    {d.controls.firstPage, at.firstPage},
                    {d.controls.lastPage, at.lastPage}});
    c.push_back(search);
}

// One builder for both programs, with `arenadesk` choosing sizes, panes and extra controls. The
// order matters: the frame settings come first, nextUpList() turns them into a declaration, and
// the locator, the columns and the added controls then work on that declaration.
ListDecl individualList(const NextUpMember& m)
{
    const bool arenadesk = m.program == NextUpLists::Arenadesk;
    ListFrame frame =
        nextUpFrame(m, "Kumite competition of 4 competitors", 536, arenadesk ? 345 : 335, "KumiteIndividual");
    frame.topPane = 130;
    frame.bottomPane = arenadesk ? 10 : 0; // the hint's row, under the buttons
    frame.savePosition = !arenadesk;
    frame.tabControls = arenadesk; // the first tab's ID entry
    ListDecl d = nextUpList(frame, m, t::KumiteIndividual, f::KE24::CODIGODEEVENTO,
                            {
                                {"&1) Individual Kumite ID", k::KE24::KEYIDNUMERODEEVENTOKINDIVIDUAL},
                                {"&2) Event Code", k::KE24::KEYCODIGODEEVENTO, false},
                                {"&3) Date", k::KE24::KEYFECHAEVENTO},
                                {"&4) Category", k::KE24::KEYCATEGORIA},
                                {"&5) Division", k::KE24::KEYDIVICION, false},
                                {"&6) Modality", k::KE24::KEYMODALIDAD, false},
                                {"&7) No de Tatami", k::KE24::KEYTATAMIMATSNO, false},
                                {"&8) Event status", k::KE24::KEYQUEUE},
                            },
                            1);
    // Arenadesk's first tab finds an event by the ID typed into its entry; the result displays' tabs hold nothing
    if (arenadesk) {
        // The locator finds its entry by control name, so this name is made from the same field as
        // the entry placed on the tab below. If the two used different fields, typing an ID would
        // no longer drive the list.
        const QString idEntry = QLatin1Char('?') + fieldName(f::KE24::IDNUMERODEEVENTOKINDIVIDUAL);
        // Replaces the step locator nextUpList() gave the first order, so it has to come after
        // that call.
        d.orders[0].locator = entryLocator(idEntry, f::KE24::IDNUMERODEEVENTOKINDIVIDUAL);
        // Both controls hang from the tab row's y. The prompt sits two units lower than the entry
        // so that its text lines up with the text inside the taller box.
        const int y = tabRowY(frame);
        listTab(d, 0).children = {
            prompt(QStringLiteral("Individual Kumite ID:"), {12, y + 2, 72, 10}),
            entry(fieldName(f::KE24::IDNUMERODEEVENTOKINDIVIDUAL), QStringLiteral("@n-14B"), {86, y, 50, 12})};
    }
    d.columns = {matchColumn(),
                 pictureColumn(f::KE24::IDNUMERODEEVENTOKINDIVIDUAL, "Individual Kumite ID", "@n-14", 45),
                 eventDateColumn(f::KE24::FECHAEVENTO),
                 pictureColumn(f::KE24::CODIGODEEVENTO, "Event Code", "@s20", 60),
                 pictureColumn(f::KE24::CATEGORIA, "Category", "@s10", 45),
                 pictureColumn(f::KE24::DIVICION, "Division", "@s20", 45),
                 pictureColumn(f::KE24::MODALIDAD, "Modality", "@s20", 45),
                 pictureColumn(f::KE24::NOMBREDELEVENTO, "Tournament Name", "@s50", 80)};
    // The last two fields, queue state and tatami number, have no column in this list. A search
    // may therefore keep a row for a value that cannot be read in the row itself.
    d.search.fields = {f::KE24::IDNUMERODEEVENTOKINDIVIDUAL,
                       f::KE24::FECHAEVENTO,
                       f::KE24::CODIGODEEVENTO,
                       f::KE24::CATEGORIA,
                       f::KE24::DIVICION,
                       f::KE24::MODALIDAD,
                       f::KE24::NOMBREDELEVENTO,
                       f::KE24::QUEUE,
                       f::KE24::TATAMIMATSNO};
    // the bracket's size tints the row
    d.rowColors = [](const ListRow& r, int) {
        CellColors c;
        switch (r.primary().lng(f::KE24::KEYDE4816)) {
        case 4:
            c.background = kOrange;
            break;
        case 8:
            c.background = kLightYellow;
            break;
        case 16:
            c.background = kPink;
            break;
        default:
            break;
        }
        return c;
    };
    // Arenadesk's copy sits in the frame's top pane and follows it if the pane moves. The
    // displays' copy uses fixed places, since placeNextUp() arranges that window by its own
    // coordinates.
    const int queueY = topPane(frame).y;
    if (arenadesk)
        addQueue(d, f::KE24::QUEUE, {384, queueY + 2, 26, 10}, {410, queueY, 120, 12});
    else
        addQueue(d, f::KE24::QUEUE, {384, 30, 26, 10}, {410, 30, 120, 10});
    // The hint and the hidden button share the bottom pane, which is asked for in this program
    // alone. The hint is 240 units wide and the button starts at 250, so they would not overlap
    // even if the button were shown.
    if (arenadesk) {
        const At bottom = bottomPane(frame);
        d.window.controls.push_back(prompt(QStringLiteral("To create a competition of 4 competitors, Press (+Insert )"),
                                           {bottom.x, bottom.y, 240, 10}));
        // The button must exist although it is hidden: its name is what the popup item posts and
        // what rowChanged() looks up to enable or disable it.
        ControlDecl refresh = button(kRefreshButton, QStringLiteral("Button"), {bottom.x + 250, bottom.y, 40, 10});
        refresh.flags |= Hidden;
        d.window.controls.push_back(refresh);
    }
    opens(d, m);
    if (!arenadesk)
        placeNextUp(d, {{4, 1, 530, 313},
                        {15, 20, 199, 24},
                        {16, 48, 510, 240},
                        {15, 294, 49, 14},
                        {484, 318, 49, 14},
                        {233, 29, 16, 14},
                        {216, 29, 16, 14}});
    return d;
}

// The team counterpart of individualList(), built in the same order. Besides the other table it
// joins the teams' file, puts four read-only name entries above the list and has no ID entry on
// its first tab.
ListDecl teamList(const NextUpMember& m)
{
    ListFrame frame = nextUpFrame(m, "4 Team Kumite Competition", 526, m.program == NextUpLists::Arenadesk ? 295 : 283,
                                  "KumiteEquipo5");
    frame.topPane = 300;
    frame.bottomPane = 16;
    frame.pagesAt = PagesAt::TopLeft; // the search group right of them
    ListDecl d = nextUpList(frame, m, t::KumiteEquipo5, f::KE212::CODIGODEEVENTO,
                            {
                                {"&1) Team Event ID", k::KE212::KEYIDNUMERODEEVENTOEQUIPO},
                                {"&2) Event Date", k::KE212::KEYFECHAEVENTO},
                                {"&3) Event Code", k::KE212::KEYCODIGODEEVENTO},
                                {"&4) Category", k::KE212::KEYCATEGORIA},
                                {"&5) Modality", k::KE212::KEYMODALIDAD},
                                {"&6) Division", k::KE212::KEYDIVICION},
                                {"&7) Event", k::KE212::KEYCATEGORIAMODALIDADDIVICIONES},
                            },
                            2);
    // The coach column and the coach search field below belong to the joined file, not to the
    // event's own, so both depend on this join.
    d.joins = {t::Equipos}; // the coach of the event's team, through the dictionary's relation
    // "Event Director" is decimal-aligned: a text without a decimal point stands at the column's right edge
    ListColumn director = pictureColumn(f::KE212::NOMBREDELORGANIZADOR, "Event Director", "@s50", 80);
    director.align = Align::Right;
    d.columns = {matchColumn(),
                 pictureColumn(f::KE212::IDNUMERODEEVENTOEQUIPO, "Team Event ID", "@n-14", 55),
                 eventDateColumn(f::KE212::FECHAEVENTO),
                 pictureColumn(f::KE212::CODIGODEEVENTO, "Event Code", "@s20", 45),
                 pictureColumn(f::EQU::ENTRENADO, "Coach Name", "@s20", 80),
                 pictureColumn(f::KE212::CATEGORIA, " Category", "@s10", 44),
                 director,
                 pictureColumn(f::KE212::NOMBREDELEVENTO, "Tournament Name", "@s50", 80),
                 pictureColumn(f::KE212::DIRECIONDELEVENTO, "Address", "@s50", 80),
                 pictureColumn(f::KE212::DIVICION, "Division", "@s20", 45),
                 pictureColumn(f::KE212::MODALIDAD, "Modality", "@s20", 45)};
    // The four team names and the queue state are searched although they have no column. They show
    // for the highlighted event in the entries and the drop list outside the list.
    d.search.fields = {f::KE212::IDNUMERODEEVENTOEQUIPO,
                       f::KE212::FECHAEVENTO,
                       f::KE212::CODIGODEEVENTO,
                       f::EQU::ENTRENADO,
                       f::KE212::CATEGORIA,
                       f::KE212::NOMBREDELORGANIZADOR,
                       f::KE212::NOMBREDELEVENTO,
                       f::KE212::DIRECIONDELEVENTO,
                       f::KE212::DIVICION,
                       f::KE212::MODALIDAD,
                       f::KE212::NOMBREDEEQUIPOE1R1A,
                       f::KE212::NOMBREDEEQUIPO2R1R,
                       f::KE212::NOMBREDEEQUIPOE3R1A,
                       f::KE212::NOMBREDEEQUIPOE4R1R,
                       f::KE212::QUEUE};
    // Tints the row by the stored number of teams: 3 gives cyan and 4 light blue. Other values
    // keep the list's default colours.
    d.rowColors = [](const ListRow& r, int) {
        CellColors c;
        const std::int64_t teams = r.primary().lng(f::KE212::KEYDE34);
        if (teams == 3)
            c.background = kCyan;
        else if (teams == 4)
            c.background = kLightBlue;
        return c;
    };
    // the highlighted event's four teams above the list, its queue state below; the result displays' at the places
    // of their own window
    const bool arenadesk = m.program == NextUpLists::Arenadesk;
    const At top = topPane(frame);
    // The order decides the place: the first two names make the left pair and the last two the
    // right pair, upper before lower.
    const Field teams[] = {f::KE212::NOMBREDEEQUIPOE1R1A, f::KE212::NOMBREDEEQUIPO2R1R, f::KE212::NOMBREDEEQUIPOE3R1A,
                           f::KE212::NOMBREDEEQUIPOE4R1R};
    // i / 2 picks the pair and i % 2 the row within it. On Arenadesk, i = 3 gives x = top.x + 138
    // and y = top.y + 13 - 6 = top.y + 7. On the displays the same i puts the label at 212 + 158 =
    // 370, 26 + 13 = 39, with its box at 435 on the same line.
    for (int i = 0; i < 4; ++i) {
        const int x = top.x + (i / 2) * 138, y = top.y + (i % 2) * 13 - 6; // the second pair ends inside the window
        const At label = arenadesk ? At{x, y + 1, 44, 10} : At{212 + (i / 2) * 158, 26 + (i % 2) * 13, 44, 10};
        const At box = arenadesk ? At{x + 46, y, 80, 11} : At{i < 2 ? 276 : 435, label.y, 80, 10};
        d.window.controls.push_back(prompt(QStringLiteral("Team Name:"), label));
        ControlDecl name = entry(fieldName(teams[i]), QStringLiteral("@s35"), box);
        // The entries follow the highlighted event and are there to be read, so they take no
        // typing.
        name.flags |= ReadOnly | Skip;
        d.window.controls.push_back(name);
    }
    const At bottom = bottomPane(frame);
    if (arenadesk)
        addQueue(d, f::KE212::QUEUE, {bottom.x, bottom.y + 2, 26, 10}, {bottom.x + 28, bottom.y, 131, 12});
    else
        addQueue(d, f::KE212::QUEUE, {14, 246, 26, 10}, {40, 245, 131, 9});
    opens(d, m);
    if (!arenadesk)
        placeNextUp(d, {{4, 4, 520, 257},
                        {7, 34, 199, 24},
                        {8, 62, 507, 175},
                        {308, 242, 49, 14},
                        {467, 266, 49, 14},
                        {9, 20, 16, 14}, // two units below the design's 18: our tab row is that much taller
                        {28, 20, 16, 14}});
    return d;
}

// A next-up list: its queue drop list only shows the highlighted event's state. The individual lists open their
// screen through their buttons only: no editing key, and a popup menu of one item, "Button", that presses the hidden
// button of that name.
class NextUpListProcedure : public ListProcedure {
public:
    using ListProcedure::ListProcedure;

    // For an individual list this returns the single refresh item in place of the base class's
    // actions; a team list keeps the base menu. The action is made on first use and reused, with
    // this object as its parent, so Qt deletes it along with the list.
    QList<QAction*> popupActions() override
    {
        if (!individual())
            return ListProcedure::popupActions();
        if (!refresh_) {
            refresh_ = new QAction(QStringLiteral("Button"), this);
            connect(refresh_, &QAction::triggered, this, [this] {
                // Posts the same event a press of the hidden button would give, so the menu and
                // the button both end in takeAccepted() and the refresh is written once.
                window()->post({EventKind::Accepted, kRefreshButton});
            });
        }
        // Set again each time the menu is asked for, because the action is kept between calls and
        // the list may have become empty or gained a row since.
        refresh_->setEnabled(currentRow() != nullptr);
        return {refresh_};
    }

protected:
    // Keeps the hidden button in step with the popup item: enabled while there is a current row,
    // disabled on an empty list. The control is looked up and tested for null before it is used.
    void rowChanged() override
    {
        if (individual())
            if (QWidget* b = window()->control(kRefreshButton))
                b->setEnabled(currentRow() != nullptr);
    }

    // Returning true stops a key before the list sees it. On an individual list this holds for
    // Insert, Delete and Enter with Ctrl or Shift. Plain Enter goes on to the base class, as does
    // Enter on the keypad, whose own modifier is not in the mask. Events of other widgets and of
    // team lists pass through unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (individual() && view() && watched == view() && event->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(event);
            const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
            if (k->key() == Qt::Key_Insert || k->key() == Qt::Key_Delete ||
                (enter && (k->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))))
                return true;
        }
        return ListProcedure::eventFilter(watched, event);
    }

    // Handles two controls here and leaves the rest to the base class. Names are compared without
    // regard to case. The refresh branch returns even when there is no row, so that button never
    // reaches the base class.
    void takeAccepted(const QString& control) override
    {
        if (control.compare(kRefreshButton, Qt::CaseInsensitive) == 0) {
            if (currentRow()) {
                // The window's values are taken first and shown second; in the other order the
                // display would come before the values it is meant to show.
                window()->update();
                window()->display();
            }
            return;
        }
        if (control.compare(kQueueDropList, Qt::CaseInsensitive) != 0) {
            ListProcedure::takeAccepted(control);
            return;
        }
        window()->display(control); // a choice forced into it stores nothing: the row's state shows again
    }

private:
    // The class serves team lists as well, and the declared table tells them apart. The overrides
    // test this before changing the base behaviour; the queue drop list is handled alike for both.
    bool individual() const { return decl().table == t::KumiteIndividual; }

    QAction* refresh_ = nullptr;
};

// The band under the title: the ticker text drawn in red on black, moved by the screen's tick.
class TickerBand : public QWidget {
public:
    // Keeps a reference to the caller's ticker, not a copy, so that moves made by the screen show
    // in the next paint. The ticker must therefore outlive the band's painting.
    TickerBand(QWidget* parent, const Ticker& ticker) : QWidget(parent), ticker_(ticker)
    {
        // Tells Qt not to clear the background before a paint, which avoids flicker on a band
        // repainted at every tick. In return paintEvent() must cover the whole rectangle itself,
        // which its black fill does.
        setAttribute(Qt::WA_OpaquePaintEvent);
        font_ = QFont(QStringLiteral("Arial"), 24, QFont::Bold);
    }
    // Measures with the same font and text that paintEvent() draws, so the width handed to the
    // ticker is the width seen on screen.
    QSize textSize() const
    {
        const QFontMetrics m(font_);
        return {m.horizontalAdvance(QString::fromLatin1(kTickerText)), m.height()};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        p.setFont(font_);
        p.setPen(QColor(255, 0, 0));
        // drawText() at a point takes the baseline, while ticker_.y is the top of the text. Adding
        // the ascent converts one to the other: with y = 0 and an ascent of 35 the baseline falls
        // at 35 and the letters start at the band's top edge.
        p.drawText(QPoint(ticker_.x, ticker_.y + QFontMetrics(font_).ascent()), QString::fromLatin1(kTickerText));
    }

private:
    const Ticker& ticker_;
    QFont font_;
};

// The event file of a "Next Competitor Up" screen, its ID and its four on-deck fields.
struct NextUpFields {
    TableId table;
    Key key;
    Field id, aka, akaDojo, ao, aoDojo;
};
const NextUpFields kIndividualFields{
    t::KumiteIndividual,           k::KE24::KEYIDNUMERODEEVENTOKINDIVIDUAL, f::KE24::IDNUMERODEEVENTOKINDIVIDUAL,
    f::KE24::READYCOMPETITORAKA,   f::KE24::READYCOMPETITORDOJOAKA,         f::KE24::READYCOMPETITORAO,
    f::KE24::READYCOMPETITORDOJOAO};
const NextUpFields kTeamFields{t::KumiteEquipo5,
                               k::KE212::KEYIDNUMERODEEVENTOEQUIPO,
                               f::KE212::IDNUMERODEEVENTOEQUIPO,
                               f::KE212::READYCOMPETITORAKA,
                               f::KE212::READYCOMPETITORDOJOAKA,
                               f::KE212::READYCOMPETITORAO,
                               f::KE212::READYCOMPETITORDOJOAO};

// A screen as one program draws it: each program's copies stand at their own places.
struct NextUpLayout {
    NextUpLists program;
    const char* procedure;
    // A reference to one of the two constants above, so the layouts of one event file share the
    // same field set.
    const NextUpFields& fields;
    // True leaves the MdiChild flag off, which makes the window stand on its own instead of inside
    // the program's frame.
    bool floating;
    int width, height;
    At title, band, red, akaText, akaName, akaDojoText, akaDojoAt, blue, aoText, aoName, aoDojoText, aoDojoAt;
};

// A row is identified by program and procedure together: two procedure names stand here twice,
// with other places for each program. Some places deliberately pass the window's edges; the first
// band starts at -1 and is 680 wide, reaching 679 in a window of 676, so no gap shows at either
// side.
const NextUpLayout kScreens[] = {
    {NextUpLists::Arenadesk,
     "ReadUpKumiteScreen4C",
     kIndividualFields,
     false,
     676,
     452,
     {69, -8, 539, 59},
     {-1, 57, 680, 60},
     {-1, 119, 677, 177},
     {9, 130, 115, 20},
     {3, 162, 669, 74},
     {9, 241, 200, 20},
     {3, 270, 498, 20},
     {-1, 295, 677, 158},
     {9, 298, 115, 20},
     {4, 327, 667, 71},
     {4, 402, 200, 20},
     {4, 431, 495, 17}},
    {NextUpLists::Displays,
     "ReadUpKumiteScreen4C1",
     kIndividualFields,
     true,
     676,
     452,
     {68, -2, 539, 63},
     {-1, 66, 680, 56},
     {-1, 126, 677, 164},
     {9, 133, 115, 20},
     {3, 164, 669, 74},
     {9, 242, 200, 20},
     {3, 265, 498, 20},
     {-1, 292, 677, 161},
     {9, 295, 115, 20},
     {4, 326, 667, 71},
     {4, 401, 200, 20},
     {4, 430, 495, 17}},
    {NextUpLists::Displays,
     "ReadUpTEAMScreen4",
     kTeamFields,
     false,
     677,
     451,
     {69, -6, 539, 63},
     {0, 60, 677, 50},
     {0, 114, 677, 173},
     {11, 121, 115, 20},
     {4, 148, 669, 74},
     {5, 233, 200, 20},
     {4, 260, 498, 20},
     {0, 287, 677, 169},
     {11, 294, 115, 20},
     {5, 324, 667, 71},
     {5, 399, 200, 20},
     {5, 428, 495, 17}},
    {NextUpLists::Displays,
     "ReadUpTEAMScreen41",
     kTeamFields,
     true,
     677,
     451,
     {69, -12, 539, 63},
     {1, 67, 676, 39},
     {0, 110, 677, 175},
     {11, 115, 115, 20},
     {4, 143, 669, 74},
     {5, 223, 200, 20},
     {4, 250, 498, 20},
     {0, 286, 677, 170},
     {11, 291, 115, 20},
     {5, 322, 667, 71},
     {5, 397, 200, 20},
     {5, 426, 495, 17}},
    {NextUpLists::Arenadesk,
     "ReadUpKumiteScreen4C1",
     kIndividualFields,
     true,
     676,
     452,
     {68, -7, 539, 63},
     {-3, 62, 681, 54},
     {-1, 116, 677, 167},
     {9, 122, 115, 20},
     {3, 153, 669, 74},
     {9, 231, 200, 20},
     {3, 254, 498, 20},
     {-1, 284, 677, 169},
     {9, 289, 115, 20},
     {4, 322, 667, 71},
     {4, 397, 200, 20},
     {4, 426, 495, 17}},
    {NextUpLists::Arenadesk,
     "ReadUpTEAMScreen4",
     kTeamFields,
     false,
     677,
     451,
     {69, -6, 539, 63},
     {-3, 61, 683, 53},
     {0, 114, 677, 172},
     {11, 120, 115, 20},
     {4, 148, 669, 74},
     {5, 232, 200, 20},
     {4, 260, 498, 20},
     {0, 286, 677, 170},
     {11, 292, 115, 20},
     {5, 322, 667, 71},
     {5, 397, 200, 20},
     {5, 426, 495, 17}},
};

// Returns what follows the first colon of the field's full name, so "AB:CD" gives "CD". A name
// without a colon gives an empty string, so the function counts on fields that carry a prefix.
QString variableOf(Field f)
{
    return fieldName(f).section(QLatin1Char(':'), 1);
}

// Names the region in declaration() that init() later looks up to put the ticker band into.
const QString kBand = QStringLiteral("?TICKER");

// A "Next Competitor Up" screen: the event's four on-deck fields read on every tick (the event's close flag does
// not close it), under the title and the band whose text moves a pixel a tick.
class NextUpScreen : public DisplayProcedure {
public:
    // Gives the base class the file, the key and the indexes of the four fields to read; -1 stands
    // in the place of a close-flag field. The layout is kept by reference, which works because the
    // rows of kScreens live as long as the program.
    NextUpScreen(Runtime& rt, ThreadContext& ctx, const NextUpLayout& l, NextUpLists program)
        : DisplayProcedure(rt, ctx,
                           {l.fields.table,
                            l.fields.key,
                            {l.fields.aka.index, l.fields.akaDojo.index, l.fields.ao.index, l.fields.aoDojo.index},
                            -1}),
          layout_(l), program_(program)
    {
    }
    QString name() const override { return QString::fromLatin1(layout_.procedure); }
    const Ticker& ticker() const { return ticker_; }

protected:
    // Builds the window from the layout row, so screens of one kind differ by data and not by
    // code. The title is worked out here as well, from the request and the record as they stand at
    // that moment.
    WindowDecl declaration() const override
    {
        const NextUpLayout& l = layout_;
        unsigned flags = SystemMenu | Resizable | Maximizable;
        if (!l.floating)
            flags |= MdiChild;
        if (program_ == NextUpLists::Arenadesk) // the display programs' copies open where they are put
            flags |= Center;
        WindowDecl w = windowHead(name(), caption(), {0, 0, l.width, l.height}, flags);
        if (program_ == NextUpLists::Displays)
            w.background = kSilver;
        // Turns on the tick that takeTimer() answers. Without it neither the four fields would be
        // read again nor the text move.
        w.timer = 1;
        const int white = rgb(0xFF, 0xFF, 0xFF), yellow = rgb(0xFF, 0xFF, 0), red = rgb(0xFF, 0, 0),
                  blue = rgb(0, 0, 0xFF);
        auto text = [](const char* t, At at, FontDecl font) {
            ControlDecl c = control(ControlKind::String, {}, QString::fromLatin1(t), at);
            c.font = std::move(font);
            return c;
        };
        // A text bound to a field. The control's name keeps the field's prefix, while `use` takes
        // the bare name from variableOf().
        auto shown = [](Field f, At at, FontDecl font) {
            ControlDecl c = control(ControlKind::String, QLatin1Char('?') + fieldName(f), {}, at);
            c.use = variableOf(f);
            c.picture = QStringLiteral("@s45");
            c.font = std::move(font);
            return c;
        };
        const QString heavy = QStringLiteral("Arial Black");
        ControlDecl redBox = control(ControlKind::Box, {}, {}, l.red);
        redBox.color = red;
        redBox.background = red;
        ControlDecl blueBox = control(ControlKind::Box, {}, {}, l.blue);
        blueBox.color = white;
        blueBox.background = blue;
        // the bands and values first, their captions over them
        w.controls = {
            text("Next Competitor Up ", l.title, {heavy, 55, 700}),
            control(ControlKind::Region, kBand, {}, l.band),
            redBox,
            shown(l.fields.aka, l.akaName, {heavy, 60, 0, false, false, white}),
            shown(l.fields.akaDojo, l.akaDojoAt, {{}, 20, 700, false, false, white}),
            blueBox,
            shown(l.fields.ao, l.aoName, {heavy, 60, 0, false, false, white}),
            shown(l.fields.aoDojo, l.aoDojoAt, {{}, 20, 700, false, false, white}),
            text("Ready Aka", l.akaText, {heavy, 20, 0, true, false, white}),
            text("Competitor Dojo", l.akaDojoText, {heavy, 20, 0, false, false, yellow}),
            text("Ready Ao", l.aoText, {heavy, 20, 0, true, false, white}),
            text("Competitor Dojo", l.aoDojoText, {heavy, 20, 0, false, false, yellow}),
        };
        return w;
    }

    // The base class runs first because the region is looked up in the window it sets up. The band
    // becomes a child of the region, which then owns it. If the region is not found, band_ stays
    // null and the screen works without a ticker.
    void init() override
    {
        DisplayProcedure::init();
        if (QWidget* region = window()->control(kBand)) {
            band_ = new TickerBand(region, ticker_);
            band_->setGeometry(region->rect());
            band_->show();
            ticker_.x = region->width(); // the text enters from the band's right edge
        }
    }

    // The base class handles the tick first, then the band moves. band_ is a QPointer, so it reads
    // as null once Qt has deleted the widget, and the check ends the method in that case as well
    // as when no band was made.
    void takeTimer() override
    {
        DisplayProcedure::takeTimer();
        if (!band_)
            return;
        // Sizes are compared first so that the geometry is set after a resize and not at every
        // tick. It runs before the ticker moves, so the step below already uses the new width and
        // height.
        if (band_->size() != band_->parentWidget()->size())
            band_->setGeometry(band_->parentWidget()->rect()); // the band follows a resized window
        const QSize text = band_->textSize();
        // The ticker is given the sizes of the text and of the band on every tick and keeps no
        // widget of its own. The update() after it schedules the repaint that makes the new
        // position visible.
        ticker_.tick(text.width(), text.height(), band_->width(), band_->height());
        band_->update();
    }

private:
    // The result displays' screens only look; Arenadesk's say what they were opened for, and with which event.
    QString caption() const
    {
        if (program_ == NextUpLists::Displays)
            return QStringLiteral("View Record");
        // Two spaces and the event's ID in parentheses, appended to the title: event 57 opened for
        // change reads "Record Will Be Changed  (57)". A new record has no ID to show, so the
        // insert title says "(New)" instead.
        const QString id = QStringLiteral("  (%1)").arg(record().lng(layout_.fields.id));
        // The title is needed inside the const declaration(), and the cast lets this const method
        // call request() on the same object.
        switch (const_cast<NextUpScreen*>(this)->request()) {
        case Request::Insert:
            return QStringLiteral("Record Will Be Added  (New)");
        case Request::Change:
            return QStringLiteral("Record Will Be Changed") + id;
        case Request::Delete:
            return id;
        default:
            return QStringLiteral("View Record");
        }
    }

    const NextUpLayout& layout_;
    NextUpLists program_;
    Ticker ticker_;
    QPointer<TickerBand> band_;
};

} // namespace

// Each builder lambda holds its own copy of the description. The vector from manualLists() is a
// temporary that ends with the loop, while the lambda is called later, when a list is opened; a
// reference would be left dangling.
void registerManualResultLists(Runtime& rt)
{
    for (const ManualList& m : manualLists())
        registerList(rt, QString::fromLatin1(m.name), [m] { return declare(m); });
}

// Registers one program's lists and the screens they open. Some names are shared by both programs
// with different contents, so the program filter keeps the two sets from meeting under one name.
void registerNextUp(Runtime& rt, NextUpLists program)
{
    for (const NextUpMember& m : kNextUpLists) {
        if (m.program != program)
            continue;
        const QString name = QString::fromLatin1(m.name);
        // Holds a pointer to the table row, not a copy. That is enough here because kNextUpLists
        // is static data and outlasts the registration, unlike the temporary vector of the
        // manual-result lists.
        auto declare = [member = &m] { return member->team ? teamList(*member) : individualList(*member); };
        // Arenadesk's lists need the class with the refresh button and the swallowed keys. The
        // displays' lists run on the default list procedure.
        if (program == NextUpLists::Arenadesk)
            registerList<NextUpListProcedure>(rt, name, declare);
        else
            registerList(rt, name, declare);
        // Looks for the layout with the same program and screen name. Names are compared as
        // QLatin1String, by content, since comparing the two char pointers would compare
        // addresses. The factory refers to the static table row and makes a new screen, with its
        // own ticker, each time it is called.
        for (const NextUpLayout& l : kScreens)
            if (l.program == program && QLatin1String(l.procedure) == QLatin1String(m.screen))
                fw::registerProcedure(rt, QString::fromLatin1(l.procedure),
                                      [&l, program](Runtime& r, ThreadContext& c) {
                                          return std::make_unique<NextUpScreen>(r, c, l, program);
                                      });
    }
}

} // namespace qv::displays
