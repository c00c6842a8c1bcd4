/*
 * Turns a table of list descriptions, one line per list or picker, into list declarations and
 * registers them under their names. listDecl does the conversion: a line's settings fill a frame,
 * listFrame makes the declaration from it, and the sort orders and the columns taken from the
 * field texts are added afterwards. registerReferenceLists hands the runtime a function per line
 * that builds its declaration, while registerReferenceList builds the declaration of one named
 * line on the spot.
 */
#include "reference/lists.h"

#include <algorithm>

#include "reference/texts.h"
#include "reference/tournaments.h"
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
#include "framework/frames.h"
#include "framework/list.h"
#include "framework/picture.h"

namespace qv::reference {

using namespace qv::db;
using namespace qv::fw;

namespace {

// Must stay above kLists: objects of one source file are initialised in the order they are
// defined, and two lines of kLists copy this vector while they are built. Below it, they would
// copy a vector that does not exist yet.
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

// listDecl reads only the width and height of a size, the last two numbers; the position in front
// of them has no effect.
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
     "UpdateStates", true, "Flag", false, ButtonRow::InsertFirst, true, Align::Left},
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
    // The column is as wide as the longer of title and picture, at 4 units a character plus 6,
    // held between 24 and 160. Ten characters give 46; four give 22, raised to 24; fifty give 206,
    // cut to 160. From 39 characters on, every column gets the full 160.
    const QString picture = pictureText(text);
    const Picture p = Picture::parse(picture);
    const int chars = std::max<int>(static_cast<int>(columnTitle(text).size()), p.width());
    // Only a right-aligned picture sets the column to the right; whatever else the picture asks
    // for ends up left.
    const Align align = (p.alignment() & Qt::AlignRight) ? Align::Right : Align::Left;
    return column(text.field, columnTitle(text), picture, std::clamp(chars * 4 + 6, 24, 160), align);
}

} // namespace

// The vector lives as long as the program, so callers may keep the reference, but it is filled
// during static initialisation: code that runs then in another source file must not rely on it.
const std::vector<OrderSetup>& tournamentOrders()
{
    return kTournamentOrders;
}

std::span<const ListSetup> referenceLists()
{
    return kLists;
}

// All frame settings have to be made before the call of listFrame, because the window is built
// from them there. What follows works on the finished declaration, so a new frame setting belongs
// above that call and a new control or column below it.
ListDecl listDecl(const ListSetup& plan)
{
    ListFrame frame(QString::fromUtf8(plan.name), QString::fromUtf8(plan.caption), plan.size.w, plan.size.h);
    frame.listTip = QStringLiteral("Browsing Records");
    // The single tab replaces only the text on the tab. SelectState shows "Flag" while its order
    // keeps the caption "State Code".
    if (plan.tab)
        frame.tabs = {QString::fromUtf8(plan.tab)};
    else
        for (const OrderSetup& o : plan.orders)
            frame.tabs << QString::fromUtf8(o.caption);
    // A line without a form, such as SelectKatas, gets no update buttons and an empty form name
    // below.
    frame.update = plan.form != nullptr;
    frame.search = plan.search;
    frame.searchAt = SearchPlace::InSheet;
    frame.buttons = ButtonPlace::Right;
    frame.insertFirst = plan.buttons == ButtonRow::InsertFirst;
    if (frame.insertFirst) { // beside the search group, or under the list where it has none
        frame.pages = PageButtons::FirstLast;
        frame.pagesAt = PagesAt::BySearch;
    }

    if (plan.arial)
        frame.listFont = frame.searchFont = arialFont(0);

    ListDecl d = listFrame(frame);
    d.table = plan.table;
    d.form = plan.form ? QString::fromUtf8(plan.form) : QString();
    // The match column goes in before the field columns, so it stands first. back() is that column
    // only until the next one is added, hence the header alignment is set right here.
    if (plan.search) {
        d.columns.push_back(matchColumn());
        d.columns.back().headerAlign = plan.matchHeader;
    }
    // Prompt and entry are placed from the bottom edge: a height of 280 puts them at 264 and 262.
    // The entry shows a variable named after the global, which TournamentListProcedure adds in its
    // prepare().
    if (plan.activeCode) {
        const int h = plan.size.h;
        d.window.controls.push_back(prompt(QStringLiteral("Active Event Code:"), {8, h - 16, 64, 10}));
        ControlDecl code =
            entry(QString::fromLatin1(g::ActiveTournamentCode), QStringLiteral("@s20"), {74, h - 18, 84, 12});
        // The code is there to be read: the user can neither type in the entry nor stop on it.
        code.flags |= ReadOnly | Skip;
        d.window.controls.push_back(code);
    }

    for (const OrderSetup& o : plan.orders) {
        SortOrder order{
            QString::fromUtf8(o.caption), o.key, o.incremental ? incrementalLocator() : stepLocator(), {}, {}};
        // A negative field index means no filter. The two tabs of SelectEquipos share one key, and
        // only the first names a field here, so it lists the active tournament's teams and the
        // second lists all of them.
        if (o.activeOnly.index >= 0)
            order.conditions.push_back(whereEq(o.activeOnly, global(g::ActiveTournamentCode)));
        d.orders.push_back(std::move(order));
    }
    // Columns follow the order of the text lines. A field without a column title, such as the
    // tournament's phone, is left to the form.
    for (const FieldText& text : fieldTexts(plan.table))
        if (text.column)
            d.columns.push_back(columnOf(text));
    return d;
}

// The name is compared with each line exactly, case included; a name that fits none registers
// nothing.
void registerReferenceList(Runtime& rt, QStringView name)
{
    for (const ListSetup& plan : kLists)
        if (name == QLatin1String(plan.name))
            registerList(rt, listDecl(plan));
}

// Each function captures its own copy of the line, so it does not depend on the loop variable when
// it is called later. Lines with activeCode need TournamentListProcedure, which supplies and
// refreshes the value that their extra entry displays.
void registerReferenceLists(Runtime& rt)
{
    for (const ListSetup& plan : kLists) {
        const QString name = QString::fromLatin1(plan.name);
        if (plan.activeCode)
            registerList<TournamentListProcedure>(rt, name, [plan] { return listDecl(plan); });
        else
            registerList(rt, name, [plan] { return listDecl(plan); });
    }
}

} // namespace qv::reference
