/*
 * Describes the register's reference lists as a table of setups and turns each setup into a
 * complete list declaration: window, controls, sort orders and columns. Registration walks the
 * table, builds each declaration and hands it to the runtime. Layout is computed from the window
 * size and the setup's options, so the position of one control often depends on the room another
 * leaves. Column titles and pictures come from the field texts of the table shown.
 */
#include "arenadesk/register/reference_lists.h"

#include <algorithm>

#include "arenadesk/register/reference_texts.h"
#include "arenadesk/register/reference_tournaments.h"
#include "database/fields/Categoria.h"
#include "database/fields/Colores.h"
#include "database/fields/Divisiones.h"
#include "database/fields/Dojo.h"
#include "database/fields/Equipos.h"
#include "database/fields/KataType.h"
#include "database/fields/Katas.h"
#include "database/fields/ListaResultados.h"
#include "database/fields/Modalidades.h"
#include "database/fields/States.h"
#include "database/fields/TatamiMats.h"
#include "database/fields/TournamentInfo.h"
#include "database/fields/TournamentList.h"
#include "database/fields/Globals.h"
#include "framework/window_head.h"
#include "framework/list.h"
#include "framework/picture.h"

namespace qv::arenadesk {

using namespace qv::db;
using namespace qv::fw;

namespace {

// Must stay above kLists, which uses it in its own initialisation: within one source file, such
// objects are initialised from top to bottom. The position of an entry also decides its tab, so
// the digits in the captions have to follow the order here.
const std::vector<OrderSetup> kTournamentOrders = {
    {"&1) Technical director", k::TOL::KEYNOBREDIRECTORTECNICO},
    {"&2) Event directors", k::TOL::KEYNOMBREDELDIRECTOREVENTO},
    {"&3) Sponsor company", k::TOL::KEYNOMBREEMPRESA},
    {"&4) Organization name", k::TOL::KEYNOMBREORGANIZACION},
    {"&5) Tournament name", k::TOL::KEYNOMBRETORNEO},
    {"&6) Event date", k::TOL::KEYFECHAEVENTO},
    {"&7) Event code", k::TOL::KEYCODIGODEEVENTO},
    {"&8) TL ID", k::TOL::KEYTLID},
};

// Only width and height matter in these two; listDecl lays its controls out from them.
constexpr At kSmall{0, 0, 340, 220};
constexpr At kWide{0, 0, 420, 240};

// clang-format off
const std::vector<ListSetup> kLists = {
    {"SelectTatamiMats", t::TatamiMats, "Browse the Tatami Mats", kWide,
     {{"&1) ID Tatami", k::TAT::KEYIDTATAMI}, {"&2) Tatami Mats No", k::TAT::KEYTATAMIMATSNO},
      {"&3) Tatami Mats Info", k::TAT::KEYTATAMIMATSINFO}},
     "UpdateTatamiMats"},
    {"SelectTournamentList", t::TournamentList, "Register Future Tournament Events", {0, 0, 496, 280},
     kTournamentOrders, "UpdateSelectTournamentList", false, nullptr, true},
    {"BrowseTournamentList", t::TournamentList, "Register Future Tournament Events", {0, 0, 496, 280},
     kTournamentOrders, "UpdateTournamentList", false, nullptr, true},
    {"SelectTournamentInfo", t::TournamentInfo, "Select Tournament Info", kSmall,
     {{"&1) Tournament ID", k::TOU::KEYTID}, {"&2) Event code", k::TOU::KEYCODIGODEEVENTO}},
     "UpdateTournamentInfo"},
    {"SelectCategoria", t::Categoria, "Select Category", kWide,
     {{"&1)Category ID number", k::KAT::KEYIDCATEGORYA}, {"&2)Category description", k::KAT::CATEGORIASKEY, true}},
     "UpdateCategoria"},
    {"SelectDivisiones", t::Divisiones, "Select a Division", kSmall,
     {{"&1)Sort by division ID", k::DIV::IDDIVICION}, {"&2)Sort by division description", k::DIV::DIVICIONESKEY}},
     "UpdateDivisiones"},
    {"SelectModalidad", t::Modalidades, "Browse the By Modality", kSmall,
     {{"&1) Sort by modality ID", k::MOD::KEYMODALIDAD}, {"&2) Sort by modality description", k::MOD::KEYMOBALIDADES}},
     "UpdateModalidades"},
    {"SelectModalidades", t::Modalidades, "Select the modality record", kSmall,
     {{"&1) Sort by Modality ID", k::MOD::KEYMODALIDAD}, {"&2) Sort by Modality description", k::MOD::KEYMOBALIDADES}},
     "UpdateModalidades"},
    // the katas and colours are kept in their own lists; their pickers only list and select
    {"SelectKatas", t::Katas, "Select  Katas", kSmall,
     {{"&1) Katas ID", k::KN::KEYIDKATAS}, {"&2) Katas Name", k::KN::KEYNOMBREDEKATAS},
      {"&3) Katas Types", k::KN::KEYTIPODEKATAS}}},
    {"BrowseSelectNobresKatas", t::Katas, "Katas", kSmall,
     {{"&1) ID:", k::KN::KEYIDKATAS}, {"&2) Katas Name:", k::KN::KEYNOMBREDEKATAS},
      {"&3) Katas Type:", k::KN::KEYTIPODEKATAS}},
     "UpdateKatas"},
    {"SelectColores", t::Colores, "Select a Colores Record", kSmall,
     {{"&1) ID Color", k::COL::KEYIDCOLOR}, {"&2) Color", k::COL::KEYCOLOR}}},
    {"BrowseSelectColor", t::Colores, "Colores", kSmall,
     {{"&1) ID No. #:", k::COL::KEYIDCOLOR}, {"&2) Color:", k::COL::KEYCOLOR}},
     "UpdateColores"},
    {"SelectEquipos", t::Equipos, "Select team", {0, 0, 460, 240},
     {{"&1) Teams of the active tournament", k::EQU::KEYIDNUMERODEEQUIPO, false, f::EQU::CODIGODEEVENTO},
      {"&2) All teams", k::EQU::KEYIDNUMERODEEQUIPO}},
     "UpdateEquipos"},
    {"SelectDojo", t::Dojo, "Select a Dojo", {0, 0, 460, 240},
     {{"&1) Dojo ID", k::DOJ::IDDOJOKEY}, {"&2) Dojo Name", k::DOJ::DOJONAMEKEY}},
     "UpdateDojo"},
    {"SelectState", t::States, "Browse Records", {0, 0, 260, 150},
     {{"State Code", k::STA::STATECODEKEY, true}},
     "UpdateStates", true, "Flag", false, ButtonRow::InsertFirst},
    {"BrowseKataType", t::KataType, "Kata Types", kSmall,
     {{"&1) Kata Type ID", k::KT::KEYIDTIPODEKATAS}, {"&2) Kata Type", k::KT::KEYTIPODEKATAS}},
     "UpdateKataType"},
    {"BrowseListaResultados", t::ListaResultados, "Result Lists", kSmall,
     {{"&1) Result List ID", k::LIS::KEYIDLISTARESULTADOS}, {"&2) Result List", k::LIS::KEYLISTARESULTADOS}},
     "UpdateListaResultados"},
};
// clang-format on

ListColumn columnOf(const FieldText& text)
{
    const QString picture = pictureText(text);
    const Picture p = Picture::parse(picture);
    // The column has to fit the longer of its title and its formatted value.
    const int chars = std::max<int>(static_cast<int>(columnTitle(text).size()), p.width());
    const Align align = (p.alignment() & Qt::AlignRight) ? Align::Right : Align::Left;
    // Four units a character plus 6 of margin, held between 24 and 160. A width of 20 characters
    // gives 86, 2 characters give 14 and are raised to 24, and 50 give 206 and are cut to 160.
    return column(text.field, columnTitle(text), picture, std::clamp(chars * 4 + 6, 24, 160), align);
}

// A button of the bottom row. The name is also what the row building compares, by address, to find
// the Close button.
struct ButtonText {
    const char* name;
    const char* text;
    const char* tip;
    bool update; // only where the list has a form
};

const ButtonText kSelect{"?Select", "&Select", "Select the Record", false};
const ButtonText kView{"?View", "&View", "View Record", true};
const ButtonText kInsert{"?Insert", "&Insert", "Insert a Record", true};
const ButtonText kChange{"?Change", "&Change", "Change the Record", true};
const ButtonText kDelete{"?Delete", "&Delete", "Delete the Record", true};
const ButtonText kClose{"?Close", "&Close", "Close Window", false};

} // namespace

// The competitor registration's picker can share these orders through this. Call it once the
// program is running, since static initialisers in other source files may run before the vector is
// filled.
const std::vector<OrderSetup>& tournamentOrders()
{
    return kTournamentOrders;
}

// The span points into the static table and stays valid while the program runs.
std::span<const ListSetup> referenceLists()
{
    return kLists;
}

// Fills the declaration from top to bottom of the window: sheet, optional search group, list,
// optional paging buttons, optional active code, then the button row. After that come the orders
// and columns. The steps share the window size and the top variable, so a change of height in one
// has to be carried into the others.
ListDecl listDecl(const ListSetup& plan)
{
    const int w = plan.size.w, h = plan.size.h;
    // The insert-first button row also brings the first and last page buttons, which take a line
    // of their own above it.
    const bool pages = plan.buttons == ButtonRow::InsertFirst;
    ListDecl d;
    d.name = QString::fromUtf8(plan.name);
    d.table = plan.table;
    d.form = plan.form ? QString::fromUtf8(plan.form) : QString();

    d.window =
        windowHead(d.name, QString::fromUtf8(plan.caption), plan.size, SystemMenu | MdiChild | Resizable | Maximizable);
    WindowDecl& win = d.window;

    // The sheet ends at h - 24, just above the button row at h - 20, while the paging buttons at h
    // - 42 lie within it.
    ControlDecl sheet = control(ControlKind::Sheet, QStringLiteral("?CurrentTab"), {}, {4, 4, w - 8, h - 28});
    // A fixed tab text replaces the order captions. The sort orders are still added below, so this
    // suits a list with a single order, as the states have.
    if (plan.tab)
        sheet.children.push_back(control(ControlKind::Tab, {}, QString::fromUtf8(plan.tab), {}));
    else
        for (const OrderSetup& o : plan.orders)
            sheet.children.push_back(control(ControlKind::Tab, {}, QString::fromUtf8(o.caption), {}));
    // The sheet is copied into the window here, so its tabs have to be added before this line;
    // later changes to the local one would be lost. The search group below follows the same rule.
    win.controls.push_back(sheet);
    d.controls.sortSheet = QStringLiteral("?CurrentTab");

    int top = 22;
    if (plan.search) {
        ControlDecl group = control(ControlKind::Group, QStringLiteral("?FuzzyGroup"), QStringLiteral("Search All"),
                                    {8, 20, w - 16, 33});
        // below the title and inside the frame, whatever the font's rounding
        ControlDecl query = entry(QStringLiteral("FuzzyQuery"), QStringLiteral("@s255"), {14, 34, w - 132, 11});
        query.name = QStringLiteral("?FuzzyQuery");
        group.children.push_back(query);
        group.children.push_back(button(QStringLiteral("?FuzzyGo"), QStringLiteral("&Search"), {w - 114, 32, 50, 14}));
        group.children.push_back(button(QStringLiteral("?FuzzyClear"), QStringLiteral("C&lear"), {w - 60, 32, 50, 14}));
        win.controls.push_back(group);
        d.search.enabled = true;
        // Pushed before the table's own columns, so the match column comes first.
        d.columns.push_back(matchColumn());
        // The search group covers 20 to 53, so the list moves down from 22 to 56 to clear it.
        top = 56;
    }
    // For the states, 260 by 150 with search and paging, the bottom is 150 - 44 = 106 and the list
    // is 106 - 56 = 50 high. The paging buttons follow at 108 and the button row at 130.
    const int listBottom = h - (pages ? 44 : 28);
    win.controls.push_back(
        tipped(control(ControlKind::List, QStringLiteral("?Browse"), {}, {8, top, w - 16, listBottom - top}),
               "Browsing Records"));
    if (pages) {
        ControlDecl first = tipped(button(QStringLiteral("?Browse:Top"), QStringLiteral("|<"), {8, h - 42, 16, 14}),
                                   "Go to the First Page");
        first.icon = QStringLiteral("VCRFIRST.GIF");
        ControlDecl last = tipped(button(QStringLiteral("?Browse:Bottom"), QStringLiteral(">|"), {26, h - 42, 16, 14}),
                                  "Go to the Last Page");
        last.icon = QStringLiteral("VCRLAST.GIF");
        win.controls.push_back(first);
        win.controls.push_back(last);
        // The list finds its paging buttons by these names, so they are taken from the controls
        // themselves instead of being typed again.
        d.controls.firstPage = first.name;
        d.controls.lastPage = last.name;
    }
    if (plan.activeCode) {
        win.controls.push_back(prompt(QStringLiteral("Active Event Code:"), {8, h - 18, 64, 10}));
        ControlDecl code =
            entry(QString::fromLatin1(g::ActiveTournamentCode), QStringLiteral("@s20"), {74, h - 20, 84, 12});
        // Shown for information only: the user can neither edit the code nor tab into it.
        code.flags |= ReadOnly | Skip;
        win.controls.push_back(code);
    }

    // the button row, right-aligned
    std::vector<ButtonText> row;
    if (pages)
        row = {kInsert, kChange, kDelete, kSelect, kClose};
    else
        row = {kSelect, kView, kInsert, kChange, kDelete, kClose};
    // Without a form there is nothing to view or edit with, so only Select and Close remain. Those
    // two are never removed, which keeps the row from being empty and the division below from
    // dividing by zero.
    std::erase_if(row, [&](const ButtonText& b) { return b.update && !plan.form; });
    // Buttons are spaced 52 apart, or closer in a narrow window. At width 340 with six buttons,
    // 324 / 6 = 54 is capped to 52 and the row starts at 340 - 4 - 312 = 24. At width 260 with
    // five, the pitch is 244 / 5 = 48.
    const int pitch = std::min(52, (w - 16) / static_cast<int>(row.size()));
    int x = w - 4 - pitch * static_cast<int>(row.size());
    for (const ButtonText& b : row) {
        ControlDecl c =
            tipped(button(QString::fromLatin1(b.name), QString::fromLatin1(b.text), {x, h - 20, pitch - 4, 14}), b.tip);
        // Comparing pointers works because the row holds copies of the constants above, which
        // carry the same address. Building an entry from a separate literal would break that.
        if (pages && b.name == kClose.name)
            c.text = QStringLiteral("Close");
        c.anchor = MoveDown | MoveRight; // the row keeps to the bottom right corner
        win.controls.push_back(c);
        x += pitch;
    }
    // The names of the dropped buttons are cleared too, so the list doesn't refer to controls its
    // window lacks.
    if (!plan.form)
        d.controls.view = d.controls.insert = d.controls.change = d.controls.del = QString();

    // Orders are added in the same sequence as the tabs, because the sheet selects the order.
    for (const OrderSetup& o : plan.orders) {
        SortOrder order{
            QString::fromUtf8(o.caption), o.key, o.incremental ? incrementalLocator() : stepLocator(), {}, {}};
        // A field index of 0 or more limits the order to rows of the active tournament. In the
        // teams list, the first tab has this limit and the second, on the same key, shows all
        // teams.
        if (o.activeOnly.index >= 0)
            order.conditions.push_back(whereEq(o.activeOnly, global(g::ActiveTournamentCode)));
        d.orders.push_back(std::move(order));
    }
    for (const FieldText& text : fieldTexts(plan.table))
        if (text.column)
            d.columns.push_back(columnOf(text));
    return d;
}

void registerReferenceLists(Runtime& rt)
{
    for (const ListSetup& plan : kLists) {
        // Lists that show the active event code run under their own procedure class; the rest use
        // the standard one.
        if (plan.activeCode)
            registerList<TournamentListProcedure>(rt, listDecl(plan));
        else
            registerList(rt, listDecl(plan));
    }
}

} // namespace qv::arenadesk
