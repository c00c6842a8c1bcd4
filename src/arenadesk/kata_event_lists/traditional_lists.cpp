// BrouseKataTradicional, BrouseKataTradicionTeaml and BrowseKataEvent1: the lists that open the traditional kata
// forms and the five-judge team kata bout form. One description with a row for each: the two traditional lists are
// one list under two names, BrowseKataEvent1 orders its tabs and columns its own way, colours its rows by the kind
// of event, has a competition-number entry on its first tab and a toolbar of its own. Each shows the events of its
// own kind and those no kata form has marked yet; only the event-code tab is limited to the active tournament.
#include <array>
#include <utility>

#include "arenadesk/kata_event_lists/event_lists.h"
#include "database/fields/Categoria.h"
#include "database/fields/Competidor.h"
#include "database/fields/Divisiones.h"
#include "database/fields/Dojo.h"
#include "database/fields/Globals.h"
#include "database/fields/KataEvent.h"
#include "database/fields/TournamentInfo.h"
#include "database/kata_slots.h"
#include "framework/frames.h"
#include "framework/window_head.h"
#include "framework/list.h"

namespace qv::arenadesk::kata_lists {

using namespace qv::db;
using namespace qv::fw;

namespace {

// Each slot adds two columns to a list, a name and a result, so eight slots make sixteen columns.
constexpr int kSlots = 8;

// One row per sort order. The flags default to false, so a row names them only where it departs
// from the rule. A row's position in its table becomes the position of its tab.
struct Tab {
    const char* caption;
    const char* tip;
    Key key;
    Locator locator;
    bool activeOnly = false; // only the events of the active tournament
    bool byNumber = false;   // rows the key leaves tied in event number order
};

// The title and picture are read as Latin-1 but the tip as UTF-8, so accented text belongs in the
// tip alone.
struct EventColumn {
    Field field;
    const char* title;
    const char* picture;
    int width;
    const char* tip;
};

// What tells the lists apart.
struct KataFormList {
    // Serves both as the name the list is registered under and as the name in its declaration and
    // frame.
    QString name;
    QString caption;
    QString form;
    ListKinds kinds;
    bool bouts; // BrowseKataEvent1's tabs, columns, colours, entry and toolbar (else the traditional lists')
};

// The first bout tab's locator finds its entry by this name, while kataFormList declares that
// entry from the field itself. The two have to keep referring to the same field.
const QString kNumberEntry = QStringLiteral("?KE:NUMERODECOMPETICION");

// Returns the tabs in display order. In the bout set the competition-number tab has to stay first,
// because kataFormList places the number entry on tab 0.
std::vector<Tab> tabsOf(bool bouts)
{
    namespace kk = k::KE;
    using namespace f::KE;
    // The values after the locator are activeOnly and then byNumber: "false, true" on the second
    // tab only asks for number order among ties, while the single "true" on the fifth limits it to
    // the active tournament.
    if (bouts)
        return {
            {"&1) Kata event with 8 competitors and 5 judges", "Kata 8 Competidores 5 Jueces",
             kk::KEYNUMERODECOMPETENCIA, entryLocator(kNumberEntry, NUMERODECOMPETICION)},
            {"&2) Event", "Eventos", kk::KEYCATEGORIAMODALIDADDIVICIONES, {}, false, true},
            {"&3) Category", "Categoría", kk::KEYCATEGORIACODE, stepLocator(CATEGORIACODE)},
            {"&4) Division", "Division", kk::KEYDIVICIONCODE, stepLocator(CATEGORIACODE)},
            {"&5) Event Code", "Codigo de Evento", kk::KEYCODIGODEEVENTO, stepLocator(CODIGOEVENTO), true},
            {"&6) Modality", "Modalidad", kk::KEYMODALIDAD, stepLocator(MODALIDAD)},
        };
    return {
        {"&1) Kata Competition with 8 competitors and 5 judges", "Kata Competition with 8 competitors and 5 judges",
         kk::KEYNUMERODECOMPETENCIA, stepLocator(NUMERODECOMPETICION)},
        {"&2) Modality", "Modalidad", kk::KEYMODALIDAD, filterLocator(MODALIDAD), false, true},
        {"&3) Category", "Categoría", kk::KEYCATEGORIACODE, stepLocator(CATEGORIACODE)},
        {"&4) Event", "Eventos", kk::KEYCATEGORIAMODALIDADDIVICIONES, stepLocator(MODALIDAD)},
        {"&5) Event Code", "Codigo de Evento", kk::KEYCODIGODEEVENTO, stepLocator(CODIGOEVENTO), true},
        {"&6) Division", "Division", kk::KEYDIVICIONCODE, stepLocator(CATEGORIACODE)},
    };
}

// Both layouts start with date, number and code. The bout list then goes category, division,
// modality, and the traditional lists go modality, category, division, so the shared columns are
// described once and only arranged differently.
std::vector<EventColumn> eventColumnsOf(bool bouts)
{
    using namespace f::KE;
    const EventColumn number{NUMERODECOMPETICION, "TID", "@n6", 25, ""};
    const EventColumn code{CODIGOEVENTO, "Event Code", "@s20", 55, "Codigo de Evento"};
    const EventColumn category{CATEGORIACODE, "Category", "@s20", 45, "Categoría"};
    const EventColumn division{DIVICION, "Division", "@s20", 45, "Divisiones"};
    const EventColumn modality{MODALIDAD, "Modality", "@s20", 45, "Modalidad"};
    if (bouts)
        return {{FECHADEEVENTO, "Event Date", "@d17", 45, "Event Date"}, number, code, category, division, modality};
    return {{FECHADEEVENTO, "Date", "@d17", 45, "Fecha"}, number, code, modality, category, division};
}

// The vector is static because registerTraditionalLists captures references to its rows, and those
// are used long after registration has returned.
const std::vector<KataFormList>& kataFormLists()
{
    static const std::vector<KataFormList> lists = {
        {QStringLiteral("BrouseKataTradicional"), QStringLiteral("Kata Traditional"),
         QStringLiteral("BrowseKataTradicional"), familyKinds(kata::FormFamily::Traditional), false},
        {QStringLiteral("BrouseKataTradicionTeaml"), QStringLiteral("Team Kata Competition TRADITIONAL"),
         QStringLiteral("BrowseKataTradicionalTeam"), familyKinds(kata::FormFamily::TraditionalTeam), false},
        {QStringLiteral("BrowseKataEvent1"), QStringLiteral("Team Kata Competition WKF 5"),
         QStringLiteral("UpdateKataEvent1"), familyKinds(kata::FormFamily::FiveJudgesBout), true},
    };
    return lists;
}

// BrowseKataEvent1's colours of the event columns by kind.
const std::vector<KindColour>& boutColours()
{
    static const std::vector<KindColour> colours = {{3, rgb(192, 192, 255)},
                                                    {5, rgb(192, 255, 192)},
                                                    {7, rgb(255, 192, 192)},
                                                    {316, rgb(255, 192, 255)},
                                                    {516, rgb(255, 255, 192)}};
    return colours;
}

// BrowseKataEvent1's own toolbar: each button does what the frame's toolbar button of its role does.
struct ToolbarButton {
    const char* name;
    const char* text;
    ToolbarAction action;
};
// The size is the framework's action count: a surplus row fails to compile, but a missing one
// compiles and leaves a trailing row with null name and text. Row order is the order of the
// buttons from left to right.
constexpr std::array<ToolbarButton, kToolbarActions> kToolbar = {{
    {"?BROWSE:TOP", "|<", ToolbarAction::First},
    {"?BROWSE:PAGEUP", "<<", ToolbarAction::PriorPage},
    {"?BROWSE:UP", "<", ToolbarAction::Prior},
    {"?BROWSE:LOCATE", "L", ToolbarAction::Locate},
    {"?BROWSE:DOWN", ">", ToolbarAction::Next},
    {"?BROWSE:PAGEDOWN", ">>", ToolbarAction::NextPage},
    {"?BROWSE:BOTTOM", ">|", ToolbarAction::Last},
    {"?BROWSE:SELECT", "S", ToolbarAction::Select},
    {"?BROWSE:INSERT", "+", ToolbarAction::Insert},
    {"?BROWSE:CHANGE", "E", ToolbarAction::Change},
    {"?BROWSE:DELETE", "-", ToolbarAction::Delete},
    {"?BROWSE:HISTORY", "H", ToolbarAction::History},
    {"?BROWSE:HELP", "?", ToolbarAction::Help},
}};
// Both the width of a button and the step to the next one, so the third button starts 32 to the
// right of the first. The frame's top pane is sized from the same constant.
constexpr int kToolbarButton = 16;

// Connects the list's own buttons to the inherited toolbar logic. Whether an action is allowed and
// what it does both come from the base class, so these buttons hold no rules of their own.
class BoutsList : public KataEventList {
public:
    using KataEventList::KataEventList;

protected:
    void takeAccepted(const QString& control) override
    {
        for (const ToolbarButton& b : kToolbar)
            if (control.compare(QLatin1String(b.name), Qt::CaseInsensitive) == 0) {
                // Asked again at the moment of the press, because this class refreshes the
                // buttons' enabled state only in rowChanged.
                if (toolbarEnabled(b.action))
                    takeToolbar(b.action);
                // A press on one of these buttons ends here even when its action is disabled, so
                // the base class sees only other controls.
                return;
            }
        KataEventList::takeAccepted(control);
    }
    void rowChanged() override
    {
        // A button that the window does not have is skipped, so setEnabled is called only for
        // controls that were found.
        for (const ToolbarButton& b : kToolbar)
            if (window()->control(QLatin1String(b.name)))
                window()->setEnabled(QLatin1String(b.name), toolbarEnabled(b.action));
    }
};

// Finds a slot's KataEvent field by building its name at run time. Competitor names take the bare
// suffix and any other base takes the c form, so a new base that needs the bare form must be added
// to this test.
Field slotField(const std::string& base, int n)
{
    const TableDef& ke = dictionary().tables()[static_cast<size_t>(t::KataEvent.index)];
    const KataSlotSuffix s = kataSlotSuffix(0, n);
    return {t::KataEvent.index, ke.fieldIndex(base + (base == "NOMBRECOMPETIDOR" ? s.bare : s.c))};
}

// Builds the whole declaration in a fixed sequence. Orders and columns come first, then listFrame
// lays out the window from them, and the renaming, the number entry and the toolbar follow because
// they work on what listFrame has made.
ListDecl kataFormList(const KataFormList& l)
{
    ListDecl d;
    d.name = l.name;
    d.table = t::KataEvent;
    d.opens = {t::Categoria, t::Competidor, t::Divisiones, t::Dojo, t::TournamentInfo};
    d.form = l.form;
    for (const Tab& tab : tabsOf(l.bouts)) {
        SortOrder o{QString::fromUtf8(tab.caption), tab.key, tab.locator, {}, QString::fromUtf8(tab.tip)};
        // The condition belongs to this one order, so switching to another tab lifts the
        // tournament limit.
        if (tab.activeOnly)
            o.conditions.push_back(whereEq(f::KE::CODIGOEVENTO, global(g::ActiveTournamentCode)));
        if (tab.byNumber)
            o.thenBy = {f::KE::NUMERODECOMPETICION};
        d.orders.push_back(std::move(o));
    }
    d.columns = {matchColumn()};
    for (const EventColumn& c : eventColumnsOf(l.bouts)) {
        // Only the competition number is right-aligned; the date, code and descriptive columns
        // stay on the left.
        const Align align = c.field == f::KE::NUMERODECOMPETICION ? Align::Right : Align::Left;
        d.columns.push_back(
            column(c.field, QString::fromLatin1(c.title), QString::fromLatin1(c.picture), c.width, align)
                .tipped(QString::fromUtf8(c.tip)));
    }
    const QString results = QStringLiteral("Results");
    for (int n = 1; n <= kSlots; ++n) {
        d.columns.push_back(
            column(slotField("NOMBRECOMPETIDOR", n), QStringLiteral("Name%1").arg(n), QStringLiteral("@s20"), 45));
        d.columns.push_back(column(slotField("RESULTADO", n), QStringLiteral("RC%1").arg(n), QStringLiteral("@n-6.2"),
                                   25, Align::Right));
        // After the two pushes the last column is this slot's result and the one before it is its
        // name. Both get the same group, so another push inside the loop would shift these
        // positions.
        d.columns.back().group = (d.columns.end() - 2)->group = results;
    }
    if (l.bouts)
        colourEventColumns(d, boutColours());
    limitToKinds(d, l.kinds);

    ListFrame frame(l.name, l.caption, 678, 300);
    frame.listTip = QStringLiteral("Browsing the KataEvent file");
    // Goes together with namesWithoutSelect() below: the control names chosen there are those of a
    // list that has no select button.
    frame.select = false;
    frame.search = true;
    frame.searchVariable = QStringLiteral("FuzzyQuery8");
    frame.savePosition = false;
    frame.tabControls = l.bouts;
    frame.topPane = l.bouts ? kToolbarActions * kToolbarButton : 0;
    listFrame(d, frame);
    renameListControls(d, namesWithoutSelect());
    numberSearchControls(d, QStringLiteral(":2"));
    if (l.bouts) {
        // The prompt starts 2 lower than the entry and is 2 shorter (10 against 12), so both end
        // at y + 12 and line up in the tab's control row.
        const int y = tabRowY(frame);
        listTab(d, 0).children = {
            prompt(QStringLiteral("&Competition Number:"), {12, y + 2, 76, 10}),
            entry(fieldName(f::KE::NUMERODECOMPETICION), QStringLiteral("@n6b"), {90, y, 40, 12}),
        };
        At at = topPane(frame);
        for (const ToolbarButton& b : kToolbar) {
            ControlDecl c = tipped(
                button(QString::fromLatin1(b.name), QString::fromLatin1(b.text), {at.x, at.y, kToolbarButton, 14}),
                toolbarTip(b.action));
            // The comparison relies on the declaration order of ToolbarAction, where the
            // navigation actions run up to Last. Locate falls inside that range but is no
            // movement, so it is excluded and keeps its letter.
            if (b.action <= ToolbarAction::Last && b.action != ToolbarAction::Locate)
                c.icon = pageButtonPicture(b.action); // the navigation buttons show the list's navigation pictures
            // The control is copied into the window here, so its tip and icon have to be set
            // beforehand.
            d.window.controls.push_back(c);
            at.x += kToolbarButton;
        }
    }
    return d;
}

} // namespace

void registerTraditionalLists(Runtime& rt)
{
    // Each lambda keeps a reference to a row of the static table, not to a local copy, so it stays
    // valid when the list is opened later.
    for (const KataFormList& l : kataFormLists()) {
        // each declaration is made when its list first opens
        if (l.bouts)
            registerList<BoutsList>(rt, l.name, [&l] { return kataFormList(l); });
        else
            registerList<KataEventList>(rt, l.name, [&l] { return kataFormList(l); });
    }
}

} // namespace qv::arenadesk::kata_lists
