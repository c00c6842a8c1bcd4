// The result display programs' lists of bouts that open the scoreboard screens: each shows every ScoreBoard row,
// sorted by a tab (or the drop list), searched with "Search All", and opens the highlighted bout's screen to look.
#include <QPointer>

#include "database/fields/KumiteIndividual.h"
#include "database/fields/ScoreBoard.h"
#include "framework/frames.h"
#include "framework/list.h"
#include "framework/view_lists.h"
#include "scoreboards/boards.h"

namespace qv::boards {

using namespace qv::db;
using namespace qv::fw;
namespace SB = db::f::SB;

namespace {

// The link between two places: boutList gives this name to the button it puts on the event tab,
// and BoutList recognises the press by it.
const QString kPickButton = QStringLiteral("?SELECTEVENT");

// A list whose event tab is limited to the event of the thread's KumiteIndividual buffer: its button calls the
// event picker and reads the rows again.
class BoutList : public ListProcedure {
public:
    // The declaration is shared and constant, so several open lists can use the same one. The
    // picker is the name of a registered procedure; with an empty name the list never reacts to
    // the button.
    BoutList(Runtime& rt, ThreadContext& ctx, std::shared_ptr<const ListDecl> d, QString picker)
        : ListProcedure(rt, ctx, std::move(d)), picker_(std::move(picker))
    {
    }

protected:
    void takeAccepted(const QString& control) override
    {
        if (!picker_.isEmpty() && control.compare(kPickButton, Qt::CaseInsensitive) == 0) {
            // The chosen event does not come back through the response, which is ignored, but
            // through the thread's KumiteIndividual buffer. The event tab's condition reads that
            // buffer, so reset() is what makes a new choice visible. The rows are also read again
            // after a cancelled pick.
            call(picker_, Request::Select, whileOpen([this](Response) { reset(); }));
            return;
        }
        ListProcedure::takeAccepted(control);
    }

private:
    QString picker_;
};

// The first tab's entry locator: a bout ID typed into the entry beside `label` and accepted moves the list to that
// bout (or the next one in the order); typing in the list does not step through the IDs.
void locateById(ListDecl& d, const ListFrame& frame, const char* label)
{
    // The locator and the entry must carry the same name, or the typed ID would not reach the
    // locator. The control is therefore renamed below instead of keeping the name it got from
    // entry().
    const QString name = QStringLiteral("?SB:IDCOMBATE");
    d.orders[0].locator = entryLocator(name, SB::IDCOMBATE);
    // Both controls hang on the tab row's position in the frame, so they move with it. The prompt
    // sits 2 units lower than the entry beside it.
    const int y = tabRowY(frame);
    ControlDecl id = entry(fieldName(SB::IDCOMBATE), QStringLiteral("@n-10B"), {72, y, 50, 12});
    id.name = name;
    id.tip = QStringLiteral("ID Combate");
    // This replaces whatever the first tab held, so it has to run before anything is appended to
    // that tab. boutList keeps to this: it adds the picker button only afterwards.
    listTab(d, 0).children = {prompt(QString::fromLatin1(label), {12, y + 2, 58, 10}), id};
}

// One sort tab of a bout list in short form; boutList makes a SortOrder of each. Setting `event`
// has two effects that belong together: the rows are limited by a condition, and the tab gets the
// button that chooses the event.
struct Tab {
    const char* caption;
    Key key;
    bool event = false; // limited to the event in the thread's buffer
};

// Builds what the bout lists have in common; the callers add the columns and search fields. The
// steps depend on each other: the orders come first because locateById changes the first of them,
// then the frame is laid out, and only then do the tabs receive their controls. A null `idLabel`
// leaves the first tab with the step locator, and a null `pickCaption` leaves out the picker
// button.
ListDecl boutList(const char* name, const char* caption, int w, int h, const std::vector<Tab>& tabs, const char* screen,
                  const char* pickCaption, const char* idLabel = nullptr)
{
    ListFrame frame{QString::fromLatin1(name), QString::fromLatin1(caption), w, h};
    frame.listTip = QStringLiteral("Browsing the ScoreBoard file");
    frame.select = false;
    frame.search = true;
    // Room for controls on the tabs is asked for only if at least one of the two kinds will be
    // placed there.
    frame.tabControls = idLabel != nullptr || pickCaption != nullptr;
    ListDecl d;
    d.table = t::ScoreBoard;
    // The event condition compares with a field in this table's buffer, so the list needs the
    // table open although it shows no row of it.
    d.opens = {t::KumiteIndividual};
    for (const Tab& t : tabs) {
        SortOrder o{QString::fromLatin1(t.caption), t.key, stepLocator(), {}, {}};
        // The condition names the buffer field and not a value, so the same declaration serves
        // whichever event is chosen. With event 12 in the buffer the tab shows just the bouts of
        // event 12; the other tabs are not affected.
        if (t.event)
            o.conditions.push_back(
                whereEq(SB::IDNUMERODEEVENTOKINDIVIDUAL, bufferField(f::KE24::IDNUMERODEEVENTOKINDIVIDUAL)));
        d.orders.push_back(o);
    }
    listFrame(d, frame);
    if (idLabel)
        locateById(d, frame, idLabel);
    // the event picker stands on the tab that the chosen event limits
    for (std::size_t i = 0; pickCaption && i < tabs.size(); ++i)
        if (tabs[i].event)
            listTab(d, static_cast<int>(i))
                .children.push_back(
                    button(kPickButton, QString::fromLatin1(pickCaption), {12, tabRowY(frame) - 1, 100, 14}));
    // Takes the name of the screen that opens for the highlighted bout. The bouts are opened there
    // to be looked at, not changed.
    viewOnly(d, QString::fromLatin1(screen));
    return d;
}

// The one list made by boutList that has the ID entry: its first tab takes a typed bout ID, and
// its second is limited to the picked event.
ListDecl classicList()
{
    ListDecl d = boutList("BrowseScoreBoard", "Score Board Event", 464, 262,
                          {{"&1) ID Combat", k::SB::KEYIDCOMBATE},
                           {"&2) Individual competition ID Kumite", k::SB::KEYIDNUMERODEEVENTOKINDIVIDUAL, true},
                           {"&3) Date", k::SB::KEYFECHAEVENTO},
                           {"&4) Event code", k::SB::KEYCODIGODEEVENTO},
                           {"&5) Tournament name", k::SB::KEYNOMBREDELEVENTO},
                           {"&6) Tatami Mats No", k::SB::KEYTATAMIMATSNO},
                           {"&7) Category", k::SB::KEYCATEGORIA},
                           {"&8) Queue", k::SB::KEYQUEUE},
                           {"&9) Division", k::SB::KEYDIVISIONES},
                           {"&10) Modality", k::SB::KEYMODALIDAD}},
                          "UpDateScoreBoard2", "Select KumiteIndividual", "ID Combat:");
    d.columns = {matchColumn(),
                 pictureColumn(SB::IDCOMBATE, "ID Combat", "@n-10", 40),
                 pictureColumn(SB::IDNUMERODEEVENTOKINDIVIDUAL, "Individual competition ID", "@n-14", 60),
                 pictureColumn(SB::FECHAEVENTO, "Date", "@d17", 45),
                 pictureColumn(SB::CODIGODEEVENTO, "Event code", "@s20", 60),
                 pictureColumn(SB::NOMBREDELEVENTO, "Tournament name", "@s50", 100),
                 pictureColumn(SB::TATAMIMATSNO, "Tatami Mats No", "@s30", 50),
                 pictureColumn(SB::CATEGORIA, "Category", "@s45", 70),
                 pictureColumn(SB::QUEUE, "Queue", "@s20", 30),
                 pictureColumn(SB::DIVICION, "Division", "@s45", 70)};
    // Modality is searched although no column shows it, so a row can match without the reason
    // being visible in the list. A field added to the columns has to be added here too if the
    // search is to find it.
    d.search.fields = {SB::IDCOMBATE,       SB::IDNUMERODEEVENTOKINDIVIDUAL,
                       SB::FECHAEVENTO,     SB::CODIGODEEVENTO,
                       SB::NOMBREDELEVENTO, SB::TATAMIMATSNO,
                       SB::CATEGORIA,       SB::QUEUE,
                       SB::DIVICION,        SB::MODALIDAD};
    return d;
}

// Two lists share this declaration and differ only in their name and the screen they open. No ID
// label is passed, so the first tab steps through the IDs as the user types in the list; the event
// tab is the third here.
ListDecl combatList(const char* name, const char* screen)
{
    ListDecl d = boutList(name, "Score Board Combat Events", 494, 288,
                          {{"&1) ID Combat", k::SB::KEYIDCOMBATE},
                           {"&2) Queue", k::SB::KEYQUEUE},
                           {"&3) Individual competition ID", k::SB::KEYIDNUMERODEEVENTOKINDIVIDUAL, true},
                           {"&4) Date", k::SB::KEYFECHAEVENTO},
                           {"&5) Event code", k::SB::KEYCODIGODEEVENTO},
                           {"&6) Name", k::SB::KEYNOMBREDELEVENTO},
                           {"&7) Tatami Mats No", k::SB::KEYTATAMIMATSNO},
                           {"&8) Category", k::SB::KEYCATEGORIA},
                           {"&9) Division", k::SB::KEYDIVISIONES},
                           {"&10) Modality", k::SB::KEYMODALIDAD}},
                          screen, "Select Kumite Individual");
    d.columns = {matchColumn(),
                 pictureColumn(SB::IDCOMBATE, "ID Combat", "@n-10", 40),
                 pictureColumn(SB::IDNUMERODEEVENTOKINDIVIDUAL, "Individual competition ID", "@n-14", 60),
                 pictureColumn(SB::FECHAEVENTO, "Date", "@d17", 45),
                 pictureColumn(SB::CODIGODEEVENTO, "Event code", "@s20", 60),
                 pictureColumn(SB::TIMER1STARTTIME, "Timer 1 Start Time", "@n-14", 50),
                 pictureColumn(SB::TIMER1FLAG, "Timer 1 Flag", "@n3", 30),
                 pictureColumn(SB::NOMBREDELEVENTO, "Tournament name", "@s50", 100),
                 pictureColumn(SB::TATAMIMATSNO, "Tatami Mats No", "@s30", 50),
                 pictureColumn(SB::CATEGORIA, "Category", "@s45", 70)};
    // Queue, division and modality are searched without having a column. The two timer fields are
    // in both sets, which is what sets this list apart from the classic one.
    d.search.fields = {SB::IDCOMBATE,       SB::IDNUMERODEEVENTOKINDIVIDUAL,
                       SB::FECHAEVENTO,     SB::CODIGODEEVENTO,
                       SB::TIMER1STARTTIME, SB::TIMER1FLAG,
                       SB::NOMBREDELEVENTO, SB::TATAMIMATSNO,
                       SB::CATEGORIA,       SB::QUEUE,
                       SB::DIVICION,        SB::MODALIDAD};
    return d;
}

// Built without boutList, since it has a single order, no event tab and a drop list in place of
// tabs. With no picker button to handle, it can run as a plain list.
ListDecl teamList()
{
    ListFrame frame{QStringLiteral("BrowseEquipo4ScoreBoard7"), QStringLiteral("Browse the Combats Events ScoreBoard"),
                    541, 295};
    frame.listTip = QStringLiteral("Browsing the ScoreBoard file");
    frame.select = false;
    frame.search = true;
    frame.chooser = SortChooser::DropList;
    // Needed although there is just one order: the ID entry and its prompt are placed on the first
    // tab.
    frame.tabControls = true;
    ListDecl d;
    d.table = t::ScoreBoard;
    // The locator is left empty here because locateById sets it a few lines below. That call needs
    // this order to exist, as it works on the first one.
    d.orders.push_back({QStringLiteral("&1) ID Combate"), k::SB::KEYIDCOMBATE, {}, {}, {}});
    listFrame(d, frame);
    locateById(d, frame, "ID Combate:");
    d.window.timer = 5; // new and changed bouts show without a click
    d.columns = {pictureColumn(SB::IDCOMBATE, "ID Combat", "@n-10", 40),
                 pictureColumn(SB::IDNUMERODEEVENTOEQUIPO, "ID Team", "@n-14", 40),
                 pictureColumn(SB::FECHAEVENTO, "Event date", "@d17", 45),
                 pictureColumn(SB::CODIGODEEVENTO, "Event code", "@s20", 60),
                 pictureColumn(SB::NOMBREDELEVENTO, "Tournament name", "@s50", 100),
                 pictureColumn(SB::TATAMIMATSNO, "Tatami Mats No", "@s30", 50),
                 pictureColumn(SB::CATEGORIA, "Category", "@s45", 60),
                 pictureColumn(SB::DIVICION, "Division", "@s45", 60),
                 pictureColumn(SB::MODALIDAD, "Modality", "@s45", 60)};
    // These are the same nine fields as the columns, so every match can be seen in the row.
    d.search.fields = {SB::IDCOMBATE,       SB::IDNUMERODEEVENTOEQUIPO, SB::FECHAEVENTO, SB::CODIGODEEVENTO,
                       SB::NOMBREDELEVENTO, SB::TATAMIMATSNO,           SB::CATEGORIA,   SB::DIVICION,
                       SB::MODALIDAD};
    viewOnly(d, QStringLiteral("UpDateEquipoScoreBoardPantalla"));
    return d;
}

// The event picker of the bout lists' event tab: every individual event, chosen from and never changed; the chosen
// event comes back whole in the thread's KumiteIndividual buffer.
ListDecl individualEventPicker()
{
    ListFrame frame{QStringLiteral("SelectKumiteIndividual1"), QStringLiteral("Select Individual competitors"), 513,
                    277};
    frame.listTip = QStringLiteral("Browsing the KumiteIndividual file");
    // Turns off the update buttons, so events can be chosen here but not added, changed or
    // deleted.
    frame.update = false;
    frame.search = true;
    namespace KE24 = db::f::KE24;
    // The position in this array decides the order of the tabs; the number in a caption is only
    // text and has no influence on it.
    const std::pair<const char*, Key> tabs[] = {
        {"&1) ID number of individual competitions", k::KE24::KEYIDNUMERODEEVENTOKINDIVIDUAL},
        {"&2) Queue", k::KE24::KEYQUEUE},
        {"&3) Tatami Mats No", k::KE24::KEYTATAMIMATSNO},
        {"&4) Sort by category modality division", k::KE24::KEYCATEGORIAMODALIDADDIVICIONES},
        {"&6) Modality", k::KE24::KEYMODALIDAD},
        {"&7) Division", k::KE24::KEYDIVICION},
        {"&8) Category", k::KE24::KEYCATEGORIA},
        {"&9) Event number", k::KE24::KEYNOMBREDELEVENTO},
        {"&10) Event code", k::KE24::KEYCODIGODEEVENTO},
        {"&11) Date", k::KE24::KEYFECHAEVENTO},
    };
    ListDecl d;
    d.table = t::KumiteIndividual;
    for (const auto& [caption, key] : tabs)
        d.orders.push_back({QString::fromLatin1(caption), key, stepLocator(), {}, {}});
    listFrame(d, frame);
    // The last two columns have the same title but show two different fields, CATEGORIA and
    // CATEGORIA_CM.
    d.columns = {pictureColumn(KE24::IDNUMERODEEVENTOKINDIVIDUAL, "ID Kumite individual", "@n-14", 50),
                 pictureColumn(KE24::FECHAEVENTO, "Date", "@d17", 45),
                 pictureColumn(KE24::CODIGODEEVENTO, "Event code", "@s20", 60),
                 pictureColumn(KE24::NOMBREDELEVENTO, "Tournament name", "@s50", 100),
                 pictureColumn(KE24::TATAMIMATSNO, "Tatami Mats No", "@s30", 50),
                 pictureColumn(KE24::QUEUE, "Queue", "@s20", 30),
                 pictureColumn(KE24::DIRECIONDELEVENTO, "Address", "@s50", 100),
                 pictureColumn(KE24::CATEGORIA, "Category", "@s45", 70),
                 pictureColumn(KE24::CATEGORIA_CM, "Category", "@s45", 70)};
    // Modality, division and CGANADOR are searched without a column of their own, so a hit on them
    // does not show in the row.
    d.search.fields = {KE24::IDNUMERODEEVENTOKINDIVIDUAL,
                       KE24::FECHAEVENTO,
                       KE24::CODIGODEEVENTO,
                       KE24::NOMBREDELEVENTO,
                       KE24::TATAMIMATSNO,
                       KE24::QUEUE,
                       KE24::DIRECIONDELEVENTO,
                       KE24::CATEGORIA,
                       KE24::CATEGORIA_CM,
                       KE24::MODALIDAD,
                       KE24::DIVICION,
                       KE24::CGANADOR};
    return d;
}

// Registers a list that runs as BoutList, with the picker its button is to call.
void registerBoutList(Runtime& rt, ListDecl d, const char* picker)
{
    // Has to come before the next line, which moves the declaration away and leaves `d` without
    // usable content. The name for the registration is therefore read from the shared copy.
    checkListNames(rt, d);
    auto decl = std::make_shared<const ListDecl>(std::move(d));
    const QString pick = QString::fromLatin1(picker);
    // The function holds a share of the declaration, so it lives as long as the registration does,
    // and each opened list gets the same one without a copy.
    fw::registerProcedure(rt, decl->name, [decl, pick](Runtime& r, ThreadContext& c) {
        return std::make_unique<BoutList>(r, c, decl, pick);
    });
}

} // namespace

// Registers the screens and the lists that open them. The bout lists call their picker by name, so
// a program that registers them needs "SelectKumiteIndividual1" registered as well, which the last
// line does. Changing that name means changing it in the picker's frame and in all three calls.
void registerDisplayScoreboards(Runtime& rt)
{
    registerDisplayScreens(rt);
    registerBoutList(rt, classicList(), "SelectKumiteIndividual1");
    registerBoutList(rt, combatList("BrowseScoreBoardView1", "UpdateScoreBoard1"), "SelectKumiteIndividual1");
    // its own picker (SelectKumiteIndividual11) was never made: it takes the one the other lists pick with
    registerBoutList(rt, combatList("BrowseScoreBoardViewName", "UpDateScoreBoardClasicName"),
                     "SelectKumiteIndividual1");
    // A plain list is enough here, because nothing on it calls a picker.
    registerList(rt, teamList());
    registerList(rt, individualEventPicker());
}

} // namespace qv::boards
