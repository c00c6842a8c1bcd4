/*
 * Describes and runs the browse lists over the ScoreBoard table: each list is a row of kLists, and
 * one list class serves them all. For each row, registerBoutLists gives the framework a function
 * that calls boutListDecl, which picks columns, sort orders and search fields by the row's kind
 * and then lays the row's own texts, sizes and buttons over them. A running ScoreBoardList finds
 * its row again by the declaration's name and adapts menu, keys, picker and new bouts to it. Rows
 * address columns and tabs by position, so the sequence in the set-up functions matters. Filtered
 * tabs take their event from shared thread state: the individual event's buffer, the active
 * tournament code or GLO:Team3SB1.
 */
#include "arenadesk/bout_lists/bout_lists.h"

#include <QAbstractItemView>
#include <algorithm>
#include <QKeyEvent>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>

#include "arenadesk/window_head.h"
#include "database/fields/KumiteEquipo5.h"
#include "database/fields/KumiteIndividual.h"
#include "database/fields/ScoreBoard.h"
#include "database/fields/Globals.h"
#include "framework/frames.h"
#include "framework/list.h"
#include "framework/list_view.h"
#include "framework/runtime.h"

namespace qv::arenadesk {

using namespace qv::db;
using namespace qv::fw;

namespace {

// Names the picker button in boutListDecl and is matched again in takeAccepted, so both ends must
// keep using this one constant for the button to open the picker.
const QString kPicker = QStringLiteral("?SelectKumiteIndividual");

// A team event's round list: the common layout, each opening its round's window, with its own size, bout-ID prompt,
// second sort choice, headers and look.
BoutList teamRound(const char* name, const char* window, int height, const char* idPrompt, const char* secondTab,
                   TeamRoundLook look, std::vector<std::pair<int, const char*>> headers = {},
                   std::vector<std::pair<int, const char*>> tabs = {})
{
    // The second tab's caption goes in front, so a row that also passed an entry for position 1
    // would win, since boutListDecl applies the pairs in sequence. The first round's list ends up
    // with {1, "&2) Team Kumiten Event ID"} and then {8, "&9)  Division"}.
    tabs.insert(tabs.begin(), {1, secondTab});
    // Values are matched to BoutList's members by position, so a member added in the middle of the
    // struct shifts everything after it here and in kLists. The empty hint and picker caption mean
    // no label and no picker button, the timer is 0, and the second order always keeps to the team
    // event.
    return {name,
            window,
            BoutListKind::TeamRound,
            "Team Score Board Events",
            541,
            height,
            0,
            idPrompt,
            "",
            "FuzzyQuery12",
            "",
            0,
            true,
            std::move(headers),
            std::move(tabs),
            std::move(look)};
}

// clang-format off
const std::vector<BoutList> kLists = {
    // the bracket rounds' lists, each opening its round's operator window
    {"BrowseScoreBoard", "UpDateScoreBoard2", BoutListKind::Round, "Score Board Event", 587, 290, 0, "ID Combat:",
     "Create a new individual combat press insert (+Insert)", "FuzzyQuery9", "Select Kumite Individual", 1, false,
     {}, {}, {}, true},
    {"BrowseScoreBoard2", "UpDateScoreBoard21", BoutListKind::Round, "Score Board Event", 464, 268, 0, "ID Combate:",
     "Creación de Combate Nuevo Individual, Presiona (+Insert)", "FuzzyQuery9", "Select KumiteIndividual", 1, false,
     {{0, "ID Combate"}, {1, "ID Numero De Evento Individual"}, {2, "Fecha Evento"}, {3, "Codigo De Evento"},
      {4, "Nombre Torneo"}, {5, "Tatami Mats No"}, {6, "Categorias"}, {7, "Queue"}, {8, "Divisiones"}},
     {{0, "&1) ID Combate"}, {1, "&2) ID Numero De Evento Kumite Individual"}, {2, "&3) Fecha Evento"},
      {3, "&4) Codigo De Evento"}, {4, "&5) Nombre Del Evento"}, {5, "&6) Tatami Mats No"}, {6, "&7) Categoria"},
      {7, "&8) Queue"}, {8, "&9) Divisiones"}, {9, "&10) Modalidad"}}, {}, true},
    {"BrowseScoreBoard21", "UpDateScoreBoard2111", BoutListKind::Round, "Score Board Event", 464, 269, 0,
     "ID Combat:", "Create a new individual combat press insert (+Insert)", "FuzzyQuery9", "Select KumiteIndividual",
     1, false, {}, {}},
    {"BrowseScoreBoard11", "UpDateScoreBoard231", BoutListKind::Round, "Score Board Event", 464, 273, 0,
     "ID Combat:", "Create a new individual combat press insert (+Insert)", "FuzzyQuery9", "Select KumiteIndividual",
     1, false, {{6, " Category"}}, {}},
    {"BrowseScoreBoard3", "UpDateScoreBoard22", BoutListKind::Round, "Score Board Event", 464, 270, 0, "ID Combat:",
     "Create a new individual combat press insert (+Insert)", "FuzzyQuery9", "Select Kumite Individual", 1, false,
     {{6, " Category"}}, {}},
    {"BrowseScoreBoard1", "UpDateScoreBoard23", BoutListKind::Round, "Score Board Event", 464, 272, 0, "ID Combat:",
     "Create a new individual combat press insert (+Insert)", "FuzzyQuery9", "Select KumiteIndividual", 1, false,
     {{6, " Category"}}, {}, {}, true},
    {"BrowseScoreBoard12", "UpDateScoreBoard232", BoutListKind::Round, "Score Board Event", 464, 270, 0,
     "ID Combat:", "Create a new individual combat press insert (+Insert)", "FuzzyQuery9", "Select KumiteIndividual",
     1, false, {{6, " Category"}}, {}},
    {"BrowseScoreBoard13", "UpDateScoreBoard233", BoutListKind::Round, "Score Board Event", 464, 269, 0,
     "ID Combate:", "Create a new individual combat press insert (+Insert)", "FuzzyQuery9", "Select KumiteIndividual",
     1, false, {{6, " Category"}}, {}},
    {"BrowseScoreBoard14", "UpDateScoreBoard234", BoutListKind::Round, "Score Board Event", 464, 274, 0,
     "ID Combate:", "Create a new individual combat press insert (+Insert)", "FuzzyQuery9", "Select Kumite Individual",
     1, false, {}, {}},

    // the display lists of the menu, each opening its scoreboard display
    {"BrowseScoreBoardView", "UpdateScoreBoard", BoutListKind::Display, "Score Board Combat Events", 494, 297, 50,
     "ID Combate:", "On the screen you can locate each combat", "FuzzyQuery9", "Select Kumite Individual", 2, false,
     {{2, "Event Date"}, {3, "Event Code"}, {6, "Tournament Name"}},
     {{2, "&3)Individual event ID"}, {5, "&6) Tournament Name"}}},
    {"BrowseScoreBoardView1", "UpdateScoreBoard1", BoutListKind::Display, "Score Board Combat Events", 494, 302, 50,
     "Combat ID:", "In this screen you can locate each combat", "FuzzyQuery6", "Select Kumite Individual", 2, false,
     {}, {}},
    {"BrowseScoreBoardView11", "UpdateScoreBoard11", BoutListKind::Display, "Score Board Combat Events", 494, 295,
     50, "ID Combat:", "In this screen you can locate each combat", "FuzzyQuery6", "Select Kumite Individual", 2,
     false, {}, {}},
    {"BrowseScoreBoardView2", "UpdateScoreBoard3", BoutListKind::Display, "Score Board Combat Events", 494, 289, 5,
     "ID Combat:", "Screen for looking for Individual combats", "FuzzyQuery9", "Select Kumite Individual", 2, false,
     {{1, "Individual Event ID"}}, {{5, "&6) Event name"}}},
    {"BrowseEquipo4ScoreBoard7", "UpDateEquipoScoreBoardPantalla", BoutListKind::TeamDisplay,
     "Score Board team Display", 541, 295, 50, "ID Combate:", "", "FuzzyQuery12", "", 0, true, {}, {}},
    {"BrowseEquipo4ScoreBoard71", "UpDateEquipoScoreBoardPantalla1", BoutListKind::TeamDisplay,
     "Team Score Board Display 2", 541, 296, 50, "Combat Number:", "", "FuzzyQuery12", "", 0, false,
     {{0, "ID Combat"}}, {}},

    // the team events' round lists, started by the team event forms' round buttons for the event in GLO:Team3SB1
    teamRound("BrowseEquipo4ScoreBoard", "UpDateScoreBoard21111", 298, "ID Combat:", "&2) Team Kumiten Event ID",
              {.firstRound = true, .pagesBySortList = true}, {}, {{8, "&9)  Division"}}),
    teamRound("BrowseEquipo4ScoreBoard1", "UpDateScoreBoard211111", 298, "ID Combat:", "&2) Team Kumiten Event ID",
              {.idBlank = false, .searchOnFirstTab = true, .pagesBySortList = true}, {{2, "Team Kumiten Event ID"}}),
    teamRound("BrowseEquipo4ScoreBoard2", "UpDateScoreBoard211112", 298, "ID Combat:", "&2) Team Kumiten Event ID",
              {.idBlank = false, .searchOnFirstTab = true, .pagesBySortList = true}, {{2, "Team Kumiten Event ID"}}),
    teamRound("BrowseEquipo4ScoreBoard3", "UpDateScoreBoard2111131", 300, "ID Combat:", "&2) Team Kumiten Event ID",
              {.idBlank = false, .searchOnFirstTab = true,
               .tips = {{0, "ID Combat"}, {1, "Event Date"}, {2, "Team Kumiten Event ID"}}},
              {{2, "Team Kumiten Event ID"}, {3, "Codigo De Evento"}, {6, "Nombre Torneo"}}),
    teamRound("BrowseEquipo4ScoreBoard4", "UpDateScoreBoard211114", 297, "ID Combate:", "&2) Team Event ID", {}),
    teamRound("BrowseEquipo4ScoreBoard5", "UpDateScoreBoard211115", 298, "ID Combate:", "&2) Team Score Board Events",
              {.pagesBySortList = true, .tips = {{0, "ID Combat"}}}),
    teamRound("BrowseEquipo4ScoreBoard51", "UpDateScoreBoard2111151", 295, "ID Combat:", "&2) Team Event ID",
              {.withIndividual = true}),
};
// clang-format on

QString text(const char* s)
{
    // The row texts hold accented letters, as in "Creación", so they must be decoded as UTF-8; a
    // Latin-1 conversion would split such a letter into two characters.
    return QString::fromUtf8(s);
}

// Builds a column whose alignment follows the letter after the "@" of its picture: "@n-10" and
// "@D17" go right under a centred header, "@s20" stays left with the header as column() made it. A
// null tip leaves the column without one. The picture must not be empty, because its second
// character is read unchecked.
ListColumn col(Field f, const char* title, const char* picture, int width, const char* tip)
{
    const bool number = picture[1] == 'n' || picture[1] == 'D' || picture[1] == 'd';
    ListColumn c = column(f, text(title), text(picture), width, number ? Align::Right : Align::Left);
    if (number)
        c.headerAlign = Align::Center;
    if (tip)
        c.tipped(text(tip));
    return c;
}

// Makes a sort order without filter conditions; the set-up functions add those afterwards by
// position.
SortOrder order(const char* caption, Key key, Locator loc)
{
    return SortOrder{text(caption), key, std::move(loc), {}, {}};
}

// Fills in the bracket rounds' orders, columns and search. An order's position is also its tab's
// position, which the rows' tab captions and pickerTab count on: the picker sits on tab 1 because
// orders[1] is the one that filters by the individual event.
void setUpRound(ListDecl& d)
{
    d.orders = {
        order("&1) ID Combat", k::SB::KEYIDCOMBATE, entryLocator(QStringLiteral("?SB:IDCOMBATE"), f::SB::IDCOMBATE)),
        order("&2) Individual event ID", k::SB::KEYIDNUMERODEEVENTOKINDIVIDUAL,
              stepLocator(f::SB::IDNUMERODEEVENTOKINDIVIDUAL)),
        order("&3) Event Date", k::SB::KEYFECHAEVENTO, stepLocator(f::SB::FECHAEVENTO)),
        order("&4) Event Code", k::SB::KEYCODIGODEEVENTO, stepLocator(f::SB::CODIGODEEVENTO)),
        order("&5) Tournament Name", k::SB::KEYNOMBREDELEVENTO, stepLocator(f::SB::NOMBREDELEVENTO)),
        order("&6) Tatami Mats No", k::SB::KEYTATAMIMATSNO, stepLocator(f::SB::TATAMIMATSNO)),
        order("&7) Category", k::SB::KEYCATEGORIA, stepLocator(f::SB::CATEGORIA)),
        order("&8) Queue", k::SB::KEYQUEUE, stepLocator(f::SB::QUEUE)),
        order("&9) Division", k::SB::KEYDIVISIONES, stepLocator(f::SB::DIVICION)),
        order("&10) Modality", k::SB::KEYMODALIDAD, stepLocator(f::SB::MODALIDAD)),
    };
    // the second tab: the bouts of the thread's individual event; the fourth: those of the active tournament
    d.orders[1].conditions = {
        whereEq(f::SB::IDNUMERODEEVENTOKINDIVIDUAL, bufferField(f::KE24::IDNUMERODEEVENTOKINDIVIDUAL))};
    // The positions used for conditions are tied to the list of orders above; inserting or moving
    // an order there means renumbering these too, or the filter lands on another tab.
    d.orders[3].conditions = {whereEq(f::SB::CODIGODEEVENTO, global(g::ActiveTournamentCode))};
    // Header overrides in the rows count from this sequence: {6, " Category"} renames the column
    // of CATEGORIA, the seventh here.
    d.columns = {
        col(f::SB::IDCOMBATE, "ID Combat", "@n-10", 48, "ID Combate"),
        col(f::SB::IDNUMERODEEVENTOKINDIVIDUAL, "Individual event ID", "@n-14", 80, "ID Numero De Evento Individual"),
        col(f::SB::FECHAEVENTO, "Event Date", "@D17", 80, "Fecha Evento"),
        col(f::SB::CODIGODEEVENTO, "Event Code", "@s20", 80, "Codigo De Evento"),
        col(f::SB::NOMBREDELEVENTO, "Tournament Name", "@s50", 80, "Nombre Torneo"),
        col(f::SB::TATAMIMATSNO, "Tatami Mats No", "@s30", 80, "Tatami Mats No"),
        col(f::SB::CATEGORIA, "Category", "@s45", 80, "Categorias"),
        col(f::SB::QUEUE, "Queue", "@s20", 80, "Queue"),
        col(f::SB::DIVICION, "Division", "@s45", 80, "Divisiones"),
    };
    // The search reads the modality as well, though no column shows it, so a row can match on text
    // the user does not see in the list.
    d.search.fields = {f::SB::IDCOMBATE,       f::SB::IDNUMERODEEVENTOKINDIVIDUAL,
                       f::SB::FECHAEVENTO,     f::SB::CODIGODEEVENTO,
                       f::SB::NOMBREDELEVENTO, f::SB::TATAMIMATSNO,
                       f::SB::CATEGORIA,       f::SB::QUEUE,
                       f::SB::DIVICION,        f::SB::MODALIDAD};
}

// Fills in the display lists' orders, columns and search. Queue comes second here, so the
// individual event's order stands at position 2 instead of 1, and the display rows accordingly put
// their picker on tab 2.
void setUpDisplay(ListDecl& d)
{
    d.orders = {
        order("&1) ID Combat", k::SB::KEYIDCOMBATE, entryLocator(QStringLiteral("?SB:IDCOMBATE"), f::SB::IDCOMBATE)),
        order("&2) Queue", k::SB::KEYQUEUE, stepLocator(f::SB::QUEUE)),
        order("&3) Individual event ID", k::SB::KEYIDNUMERODEEVENTOKINDIVIDUAL,
              stepLocator(f::SB::IDNUMERODEEVENTOKINDIVIDUAL)),
        order("&4) Event date", k::SB::KEYFECHAEVENTO, stepLocator(f::SB::FECHAEVENTO)),
        order("&5) Event code", k::SB::KEYCODIGODEEVENTO, stepLocator(f::SB::CODIGODEEVENTO)),
        order("&6) Tournament name", k::SB::KEYNOMBREDELEVENTO, stepLocator(f::SB::NOMBREDELEVENTO)),
        order("&7) Tatami Mats No", k::SB::KEYTATAMIMATSNO, stepLocator(f::SB::TATAMIMATSNO)),
        order("&8) Category", k::SB::KEYCATEGORIA, stepLocator(f::SB::CATEGORIA)),
        order("&9) Division", k::SB::KEYDIVISIONES, stepLocator(f::SB::DIVICION)),
        order("&10) Modality", k::SB::KEYMODALIDAD, stepLocator(f::SB::MODALIDAD)),
    };
    // This order compares with the record buffer of the individual event, not with a saved ID, so
    // the tab follows the event left there by the picker.
    d.orders[2].conditions = {
        whereEq(f::SB::IDNUMERODEEVENTOKINDIVIDUAL, bufferField(f::KE24::IDNUMERODEEVENTOKINDIVIDUAL))};
    d.orders[4].conditions = {whereEq(f::SB::CODIGODEEVENTO, global(g::ActiveTournamentCode))};
    // The two timer columns at positions 4 and 5 push the tournament name to 6, which is why a
    // display row renames it with {6, "Tournament Name"} while its tab caption uses position 5.
    d.columns = {
        col(f::SB::IDCOMBATE, "ID Combat", "@n-10", 48, "ID Combate"),
        col(f::SB::IDNUMERODEEVENTOKINDIVIDUAL, "Individual event ID", "@n-14", 80, "ID Numero De Evento Individual"),
        col(f::SB::FECHAEVENTO, "Event date", "@D17", 80, "Fecha Evento"),
        col(f::SB::CODIGODEEVENTO, "Event code", "@s20", 80, "Codigo De Evento"),
        col(f::SB::TIMER1STARTTIME, "Timer 1 Start Time", "@n-14", 76, "Timer 1 Start Time"),
        col(f::SB::TIMER1FLAG, "Timer 1 Flag", "@n3", 52, "Timer 1 Flag"),
        col(f::SB::NOMBREDELEVENTO, "Tournament name", "@s50", 80, "Nombre Torneo"),
        col(f::SB::TATAMIMATSNO, "Tatami Mats No", "@s30", 80, "Tatami Mats No"),
        col(f::SB::CATEGORIA, "Category", "@s45", 80, "Categorias"),
    };
    // Queue, division and modality are searched without having a column of their own.
    d.search.fields = {f::SB::IDCOMBATE,       f::SB::IDNUMERODEEVENTOKINDIVIDUAL,
                       f::SB::FECHAEVENTO,     f::SB::CODIGODEEVENTO,
                       f::SB::TIMER1STARTTIME, f::SB::TIMER1FLAG,
                       f::SB::NOMBREDELEVENTO, f::SB::TATAMIMATSNO,
                       f::SB::CATEGORIA,       f::SB::QUEUE,
                       f::SB::DIVICION,        f::SB::MODALIDAD};
}

// The team lists' ten orders: the first (and, where the list says so, the second) keep to the team event the list
// was opened for; the fifth to the active tournament.
void setUpTeamOrders(ListDecl& d, const BoutList& l)
{
    // each bout with its team event; a bout without one stays, its team event reading blank
    d.joins = {t::KumiteEquipo5};
    d.orders = {
        order("&1) ID Combat", k::SB::KEYIDCOMBATE, entryLocator(QStringLiteral("?SB:IDCOMBATE"), f::SB::IDCOMBATE)),
        order("&2) Team Event ID", k::SB::KEYIDNUMERODEEVENTOEQUIPO, stepLocator(f::SB::IDNUMERODEEVENTOEQUIPO)),
        order("&3) Queue", k::SB::KEYQUEUE, stepLocator(f::SB::QUEUE)),
        order("&4) Event Date", k::SB::KEYFECHAEVENTO, stepLocator(f::SB::FECHAEVENTO)),
        order("&5) Event Code", k::SB::KEYCODIGODEEVENTO, stepLocator(f::SB::CODIGODEEVENTO)),
        order("&6) Tournament Name", k::SB::KEYNOMBREDELEVENTO, stepLocator(f::SB::NOMBREDELEVENTO)),
        order("&7) Tatami Mats No", k::SB::KEYTATAMIMATSNO, stepLocator(f::SB::TATAMIMATSNO)),
        order("&8) Category", k::SB::KEYCATEGORIA, stepLocator(f::SB::CATEGORIA)),
        order("&9) Division", k::SB::KEYDIVISIONES, stepLocator(f::SB::DIVICION)),
        order("&10) Modality", k::SB::KEYMODALIDAD, stepLocator(f::SB::MODALIDAD)),
    };
    // the event the list was opened for, whatever event a round button names later
    const ListCondition team = whereEq(f::KE212::IDNUMERODEEVENTOEQUIPO, global(g::GLO_Team3SB1, true));
    // The condition tests the ID of the joined team event, not the one stored in the bout. With
    // the list opened for event 7, a bout whose team event record does not exist reads blank there
    // and drops out of this order, even if the bout itself holds 7.
    d.orders[0].conditions = {team};
    // Without this flag the second tab runs over the bouts of every team event, as
    // BrowseEquipo4ScoreBoard71 does; BrowseEquipo4ScoreBoard7 and the team rounds set it.
    if (l.teamFilterOnSecond)
        d.orders[1].conditions = {team};
    d.orders[4].conditions = {whereEq(f::SB::CODIGODEEVENTO, global(g::ActiveTournamentCode))};
}

// Takes the join, orders and filters from setUpTeamOrders and adds only columns and search fields.
// The search also reads the queue and the joined team event's ID, which have no column.
void setUpTeamDisplay(ListDecl& d, const BoutList& l)
{
    setUpTeamOrders(d, l);
    d.columns = {
        col(f::SB::IDCOMBATE, "ID Combate", "@n-10", 48, nullptr),
        col(f::SB::IDNUMERODEEVENTOEQUIPO, "ID Equipo", "@n-14", 60, nullptr),
        col(f::SB::FECHAEVENTO, "Event Date", "@D17", 80, nullptr),
        col(f::SB::CODIGODEEVENTO, "Event Code", "@s20", 80, nullptr),
        col(f::SB::NOMBREDELEVENTO, "Tournament Name", "@s50", 80, nullptr),
        col(f::SB::TATAMIMATSNO, "Tatami Mats No", "@s30", 80, nullptr),
        col(f::SB::CATEGORIA, "Categorias", "@s45", 180, nullptr),
        col(f::SB::DIVICION, "Divisiones", "@s45", 180, nullptr),
        col(f::SB::MODALIDAD, "Modalidad", "@s45", 180, nullptr),
    };
    d.search.fields = {f::SB::IDCOMBATE,
                       f::SB::IDNUMERODEEVENTOEQUIPO,
                       f::SB::FECHAEVENTO,
                       f::SB::CODIGODEEVENTO,
                       f::SB::NOMBREDELEVENTO,
                       f::SB::TATAMIMATSNO,
                       f::SB::CATEGORIA,
                       f::SB::DIVICION,
                       f::SB::MODALIDAD,
                       f::SB::QUEUE,
                       f::KE212::IDNUMERODEEVENTOEQUIPO};
}

// A column whose cells and header stand as given, whatever its picture.
ListColumn placed(ListColumn c, Align cells, Align header)
{
    // Overrides what col() chose from the picture: the first team round's "@n-14" event ID would
    // stand right under a centred header, and goes left in both.
    c.align = cells;
    c.headerAlign = header;
    return c;
}

// A team event's round list: the bouts with their team event, in the team lists' orders. The first round's list
// shows seven columns of its own; the other rounds' lists show nine, with the bout's clock and shikkaku.
void setUpTeamRound(ListDecl& d, const BoutList& l)
{
    setUpTeamOrders(d, l);
    // This must add to the joins, not assign them: setUpTeamOrders has already put the team event
    // there, and the filters read its ID.
    if (l.team.withIndividual)
        d.joins.push_back(t::KumiteIndividual);
    if (l.team.firstRound) {
        d.columns = {
            col(f::SB::IDCOMBATE, "ID Combat", "@n-10", 48, "ID Combate"),
            placed(col(f::SB::IDNUMERODEEVENTOEQUIPO, "Team Kumiten Event ID", "@n-14", 60, "Evento Equipo"),
                   Align::Left, Align::Left),
            col(f::SB::CODIGODEEVENTO, "Event Code", "@s20", 80, "Codigo De Evento"),
            col(f::SB::NOMBREDELEVENTO, "Tournament Name", "@s50", 80, nullptr),
            col(f::SB::TATAMIMATSNO, "Tatami Mats No", "@s30", 80, "Tatami Mats No"),
            placed(col(f::SB::CATEGORIA, "Categorias", "@s45", 180, "ID Combate"), Align::Right, Align::Center),
            placed(col(f::SB::DIVICION, "Divisiones", "@s45", 180, "ID Combate"), Align::Right, Align::Center),
        };
        d.search.fields = {f::SB::IDCOMBATE,
                           f::SB::IDNUMERODEEVENTOEQUIPO,
                           f::SB::CODIGODEEVENTO,
                           f::SB::NOMBREDELEVENTO,
                           f::SB::TATAMIMATSNO,
                           f::SB::CATEGORIA,
                           f::SB::DIVICION,
                           f::SB::QUEUE,
                           f::SB::FECHAEVENTO,
                           f::SB::MODALIDAD,
                           f::KE212::IDNUMERODEEVENTOEQUIPO};
        // Leaving here skips the tip overrides and the individual event's search field below, so a
        // row with firstRound set gets neither from its look.
        return;
    }
    // The event date stands before the team event ID here, so the ID is at position 2, where the
    // rows' {2, "Team Kumiten Event ID"} expects it; in the first round's list it is at position
    // 1.
    d.columns = {
        col(f::SB::IDCOMBATE, "ID Combat", "@n-10", 48, "ID Combate"),
        col(f::SB::FECHAEVENTO, "Event Date", "@D17", 80, "Fecha Evento"),
        col(f::SB::IDNUMERODEEVENTOEQUIPO, "Team Event ID", "@n-14", 60, "Evento Equipo"),
        col(f::SB::CODIGODEEVENTO, "Event Code", "@s20", 80, "Codigo De Evento"),
        col(f::SB::TIMER1STARTTIME, "Timer 1 Start Time", "@n-14", 76, "Timer 1 Start Time"),
        col(f::SB::TIMER1FLAG, "Timer 1 Flag", "@n3", 52, "Timer 1 Flag"),
        col(f::SB::NOMBREDELEVENTO, "Tournament Name", "@s50", 80, "Nombre Torneo"),
        col(f::SB::TATAMIMATSNO, "Tatami Mats No", "@s30", 80, "Tatami Mats No"),
        col(f::SB::SHIKAKUAKACK, "ShikakuAkaCK", "@n-10", 52, "ShikakuAkaCK"),
    };
    // Runs after the columns exist, as the positions index them unchecked. For
    // BrowseEquipo4ScoreBoard3, {1, "Event Date"} replaces the tip "Fecha Evento".
    for (const auto& [i, tip] : l.team.tips)
        d.columns[size_t(i)].tip = text(tip);
    d.search.fields = {f::SB::IDCOMBATE,
                       f::SB::FECHAEVENTO,
                       f::SB::IDNUMERODEEVENTOEQUIPO,
                       f::SB::CODIGODEEVENTO,
                       f::SB::TIMER1STARTTIME,
                       f::SB::TIMER1FLAG,
                       f::SB::NOMBREDELEVENTO,
                       f::SB::TATAMIMATSNO,
                       f::SB::SHIKAKUAKACK,
                       f::SB::QUEUE,
                       f::SB::CATEGORIA,
                       f::SB::DIVICION,
                       f::SB::MODALIDAD,
                       f::KE212::IDNUMERODEEVENTOEQUIPO};
    // Goes with the join added at the top under the same flag; the search may name this field only
    // when the individual event belongs to the list's tables.
    if (l.team.withIndividual)
        d.search.fields.push_back(f::KE24::IDNUMERODEEVENTOKINDIVIDUAL);
}

// Decides three things together: the view-only popup, the blocked editing keys and deletion inside
// the list. A new display kind has to be added here to get them.
bool isDisplay(const BoutList& l)
{
    return l.kind == BoutListKind::Display || l.kind == BoutListKind::TeamDisplay;
}

// One list class for every bout list: the round lists as the framework runs them; the display lists without editing
// keys (their buttons and the double click stay), reloading on their timer.
class ScoreBoardList final : public ListProcedure {
public:
    // The row is looked up by the declaration's name and dereferenced without a check, so this
    // class may only run declarations made by boutListDecl from a kLists row. The base receives a
    // copy of the pointer rather than a moved one, because d->name is still read after it.
    ScoreBoardList(Runtime& rt, ThreadContext& ctx, std::shared_ptr<const ListDecl> d)
        : ListProcedure(rt, ctx, d), list_(*findBoutList(d->name))
    {
    }

protected:
    void prepare() override
    {
        // The event is copied before the list runs because a round button may later put another
        // event in the global; new bouts must still start from the event this list is filtered by.
        if (list_.kind == BoutListKind::TeamRound)
            event_ = ctx().globals().get(g::GLO_Team3SB1); // as its tabs take it
        ListProcedure::prepare();
    }

    // A new bout starts with no team event (its window asks for one): the list's own event waits in the thread's
    // buffer, for the window's picker to open on.
    void formCalling(Request r) override
    {
        // Only inserting from a team round list prepares the buffer; change, delete and view leave
        // the team event's record as it is.
        if (r != Request::Insert || list_.kind != BoutListKind::TeamRound)
            return;
        // Clearing first keeps fields of an earlier event from surviving when the fetch finds
        // nothing. The ID must be set before the fetch, since it is the key value looked up.
        Table& ev = ctx().table(t::KumiteEquipo5);
        ev.rec().clear();
        ev.rec().set(f::KE212::IDNUMERODEEVENTOEQUIPO, event_);
        (void)ev.tryFetch(k::KE212::KEYIDNUMERODEEVENTOEQUIPO); // not there: the ID alone places the picker
    }

    void init() override
    {
        // The base goes first, because the steps below need the window's controls and the view in
        // place.
        ListProcedure::init();
        if (list_.team.searchOnFirstTab)
            searchWithFirstTab();
        if (!isDisplay(list_) || !view())
            return;
        // the display lists' popup offers viewing only
        disconnect(view(), &QWidget::customContextMenuRequested, this, nullptr);
        // The framework's own popup connection has just been dropped; leaving it would open two
        // menus on one right click. Passing this as the context ends the connection together with
        // the list.
        connect(view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
            // A right click can still arrive while another window has suspended the list or after
            // it has finished; no menu opens then.
            if (isSuspended() || isFinished())
                return;
            auto* menu = new QMenu(view());
            // popup() returns at once, so the menu has to delete itself on closing; as a child of
            // the view it would otherwise stay alive, one more for each right click, until the
            // view goes.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            QAction* v = menu->addAction(QStringLiteral("&View"), this, &ListProcedure::viewRecord);
            // Viewing needs a highlighted row, and is also disabled when the list is already
            // carrying out a view request.
            v->setEnabled(currentRow() != nullptr && request() != Request::View);
            menu->popup(view()->viewport()->mapToGlobal(at));
        });
    }

    void takeAccepted(const QString& control) override
    {
        // Accepted controls other than the picker go to the framework unchanged, and the names are
        // compared without regard to case.
        if (control.compare(kPicker, Qt::CaseInsensitive) != 0) {
            ListProcedure::takeAccepted(control);
            return;
        }
        // the tab of the event's bouts follows whatever event the picker leaves in the buffer
        window()->update();
        // The list resets only in the callback, once the picker has ended and left its event in
        // the buffer. The response is not looked at, so the rows are read again even when nothing
        // was picked.
        runtime().call(QStringLiteral("SelectKumiteIndividual"), ctx(), Request::Select, this,
                       [this](Response) { reset(); });
    }

    void takeTimer() override
    {
        // the highlighted bout afresh, then the rows as other windows and stations left them
        Table& sb = table();
        // An ID of 0 names no bout, so nothing is fetched. A fetch that fails, for instance
        // because another station deleted the bout, is ignored, and the base still gets its timer
        // turn.
        if (sb.rec().lng(f::SB::IDCOMBATE) != 0)
            (void)sb.tryFetch(k::SB::KEYIDCOMBATE);
        ListProcedure::takeTimer();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // the display lists take no editing keys; the buttons and the double click stay
        if (isDisplay(list_) && view() && watched == view() && event->type() == QEvent::KeyPress) {
            // The cast is valid only because the condition above has established a KeyPress event.
            const auto* k = static_cast<QKeyEvent*>(event);
            const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
            // Returning true swallows the key before the base filter sees it. Insert, Delete and
            // Ctrl+Enter stop here, from the main keys or the keypad; Enter without Ctrl goes on
            // to the framework.
            if (k->key() == Qt::Key_Insert || k->key() == Qt::Key_Delete ||
                (enter && (k->modifiers() & Qt::ControlModifier)))
                return true;
        }
        return ListProcedure::eventFilter(watched, event);
    }

private:
    // The "Search All" group shows while the first sort choice is chosen: the page of the sheet that it belongs to,
    // whichever way the page is chosen (the drop list, a search that keeps its order).
    void searchWithFirstTab()
    {
        // QTabWidget keeps its pages in a stacked widget that is its direct child. Searching
        // direct children only avoids picking up a stack nested inside one of the pages. If the
        // sheet, the stack or the group is absent, the method leaves everything as it stands.
        auto* sheet = qobject_cast<QTabWidget*>(window()->control(decl().controls.sortSheet));
        QWidget* group = window()->control(QStringLiteral("?FUZZYGROUP"));
        auto* pages = sheet ? sheet->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
        if (!group || !pages)
            return;
        // The signal fires only on a change of page, so the opening state has to be set by hand.
        group->setVisible(pages->currentIndex() == 0);
        // The group is the context object as well as the captured pointer, so the connection ends
        // when the group is destroyed and the lambda cannot run with a dangling pointer.
        connect(pages, &QStackedWidget::currentChanged, group, [group](int page) { group->setVisible(page == 0); });
    }

    // Refers straight into kLists, which is constant and lives as long as the program, so no copy
    // is needed.
    const BoutList& list_;
    Value event_; // a team round list's event, taken when it opens
};

} // namespace

const std::vector<BoutList>& boutLists()
{
    return kLists;
}

// Compares names without regard to case and returns a pointer into kLists that the caller must not
// delete, or null when no row has the name.
const BoutList* findBoutList(const QString& name)
{
    for (const BoutList& l : kLists)
        if (name.compare(QLatin1String(l.name), Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}

// Builds a list's declaration in stages that depend on each other: the kind's set-up creates
// columns and orders, the row's texts then replace some by position, listFrame lays out the
// window, and the last part adjusts and adds controls. Moving a stage forward would have it work
// on entries that do not exist yet.
ListDecl boutListDecl(const BoutList& l)
{
    ListDecl d;
    d.name = text(l.name);
    d.table = t::ScoreBoard;
    d.form = text(l.target);
    switch (l.kind) {
    case BoutListKind::Round:
        // The individual event is opened, not joined: the filtered tab needs only its record
        // buffer to compare with. The team kinds bring in their tables as joins instead.
        d.opens = {t::KumiteIndividual};
        setUpRound(d);
        break;
    case BoutListKind::Display:
        d.opens = {t::KumiteIndividual};
        setUpDisplay(d);
        break;
    case BoutListKind::TeamDisplay:
        setUpTeamDisplay(d, l);
        break;
    case BoutListKind::TeamRound:
        setUpTeamRound(d, l);
        break;
    }
    // Positions are not checked. A header position must stay below the kind's column count, which
    // is nine except for the seven of the first team round, and a tab position below ten.
    for (const auto& [i, title] : l.headers)
        d.columns[size_t(i)].title = text(title);
    for (const auto& [i, caption] : l.tabs)
        d.orders[size_t(i)].caption = text(caption);
    d.search.variable = text(l.searchName);

    ListFrame frame(d.name, text(l.caption), l.width, l.height);
    frame.listTip = QStringLiteral("Browsing the ScoreBoard file");
    frame.search = true;
    // The search entry and the search itself must name the same variable, or typed text would
    // never reach the search; taking it from d.search keeps them equal.
    frame.searchVariable = d.search.variable;
    frame.tabControls = true;
    frame.savePosition = false;
    frame.chooser = l.kind == BoutListKind::TeamDisplay || l.kind == BoutListKind::TeamRound ? SortChooser::DropList
                                                                                             : SortChooser::Tabs;
    // Tests the first character, so an empty hint reserves no pane; a null one is not allowed. The
    // same test further down adds the label, so pane and label come and go together.
    frame.topPane = *l.hint ? 200 : 0;
    const bool individual = l.kind == BoutListKind::Display || l.kind == BoutListKind::Round;
    frame.buttonPictures = individual; // the team lists' buttons have none
    if (individual)
        frame.listFont = arialFont();
    if (l.kind == BoutListKind::Round)
        frame.searchFont = arialFont();
    // each list's own row of the browse toolbar under the list (the team rounds' without "Get Help"); the four-team
    // event's rounds and the three-team event's second show the first and last page beside their sort list, the
    // toolbar's others out of sight
    frame.pages = l.kind == BoutListKind::TeamRound ? PageButtons::ToolbarWithoutHelp : PageButtons::Toolbar;
    // Replaces the choice made just above, so it has to come after it.
    if (l.team.pagesBySortList) {
        frame.pages = PageButtons::ToolbarFirstLastShown;
        frame.pagesAt = PagesAt::ByChooser;
    }
    listFrame(d, frame);
    // The rows give hundredths of a second: 50 reloads twice a second, 5 twenty times a second,
    // and 0 sets no timer.
    d.window.timer = l.timer;

    // a display window never shows for a delete: the list asks the framework's question and deletes the bout
    d.deleteInList = isDisplay(l);

    const int y = tabRowY(frame);
    const bool teamRound = l.kind == BoutListKind::TeamRound;
    // the team rounds' list 524 by 176, the browse row right under it (where the first and last page stand beside the
    // sort list, they stay there)
    if (teamRound)
        for (ControlDecl& c : d.window.controls)
            if (c.name == d.controls.list) {
                // The old bottom edge must be saved before the height changes, as the shift of the
                // page buttons is measured from it.
                const int bottom = c.at.y + c.at.h;
                c.at.w = 524;
                c.at.h = 176;
                // The list's top stays put, so the shift is the old height less 176: a list 190
                // high moves the buttons up by 14, and one lower than 176 would move them down.
                // The loop changes positions only; adding a control here could invalidate the
                // reference c.
                for (ControlDecl& b : d.window.controls)
                    if (isPageButton(b.name) && !l.team.pagesBySortList)
                        b.at.y -= bottom - (c.at.y + c.at.h);
            }
    ControlDecl idEntry = entry(fieldName(f::SB::IDCOMBATE),
                                l.team.idBlank ? QStringLiteral("@n-10B") : QStringLiteral("@n-10"), {110, y, 50, 12});
    // The first order of each kind has an entry locator that looks for exactly this name, so the
    // two spellings have to change together.
    idEntry.name = QStringLiteral("?SB:IDCOMBATE");
    if (l.kind == BoutListKind::Round)
        idEntry.font = arialFont(0);
    if (teamRound)
        idEntry.tip = QStringLiteral("ID Combate");
    // The entry was made at x 110 for the usual row: "&Click Tab" from 12 to 52, the prompt from
    // 56 to 108, then the entry. With the ID first, the prompt takes 12 to 64, so the entry moves
    // to 66, ends at 116, and "&Click Tab" follows at 120.
    if (l.idBeforeClickTab) {
        idEntry.at.x = 66;
        listTab(d, 0).children = {prompt(text(l.idPrompt), {12, y + 2, 52, 10}), idEntry,
                                  prompt(QStringLiteral("&Click Tab"), {120, y + 2, 40, 10})};
    } else {
        listTab(d, 0).children = {prompt(QStringLiteral("&Click Tab"), {12, y + 2, 40, 10}),
                                  prompt(text(l.idPrompt), {56, y + 2, 52, 10}), idEntry};
    }
    // Comes after the first tab's children are assigned, because that assignment replaces whatever
    // the tab held. The picker's tab should be the one whose order filters by the individual
    // event, since the reset after picking shows its effect there.
    if (*l.pickerCaption) {
        ControlDecl pick =
            tipped(button(kPicker, text(l.pickerCaption), {12, y, 100, 14}), QStringLiteral("Select Parent Field"));
        pick.icon = QStringLiteral("WAPARENT.ICO");
        listTab(d, l.pickerTab).children.push_back(pick);
    }
    if (*l.hint) {
        const At at = topPane(frame);
        ControlDecl hint = prompt(text(l.hint), {at.x, at.y + 2, at.w, 10});
        hint.name = QStringLiteral("?PROMPT1");
        d.window.controls.push_back(hint);
    }
    return d;
}

void registerBoutLists(Runtime& rt)
{
    // The lambda keeps its own copy of the row, so it can be called after the loop has ended. All
    // kinds share ScoreBoardList, which tells them apart by looking its row up again.
    for (const BoutList& l : kLists)
        registerList<ScoreBoardList>(rt, QString::fromLatin1(l.name), [l] { return boutListDecl(l); });
}

} // namespace qv::arenadesk
