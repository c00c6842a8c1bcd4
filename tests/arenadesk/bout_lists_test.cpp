// The ScoreBoard bout lists on a temporary data folder: every list against its description (the window it opens,
// its limited orders), the team lists' outer join, a round list that opens its round's operator window on the
// highlighted bout, the bracket's event on a round list's second tab, and a display list's insert and delete.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>

#include "arenadesk/bout_lists/bout_lists.h"
#include "arenadesk/results/queues.h"
#include "arenadesk/procedures.h"
#include "bout/rounds.h"
#include "bout/team_rounds.h"
#include "database/fields/KumiteEquipo5.h"
#include "database/fields/KumiteIndividual.h"
#include "database/fields/ScoreBoard.h"
#include "database/fields/Globals.h"
#include "framework/frames.h"
#include "framework/list.h"
#include "framework/list_view.h"
#include "support/app_fixture.h"
#include "support/list_look.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;

namespace {

class BoutLists : public test::AppTest {
protected:
    void SetUp() override
    {
        previous = QDir::currentPath();
        ASSERT_NO_FATAL_FAILURE(openApp(dictionary(), {}, QStringLiteral("Arenadesk.INI")));
        QDir::setCurrent(dir.path()); // the operator window's clocks keep their settings in the data folder
        arenadesk::registerProcedures(*rt);
        station = std::make_unique<ThreadContext>(*database);
        caller = std::make_unique<ThreadContext>(*database);
    }
    void TearDown() override
    {
        for (int round = 0; round < 5 && !rt->openProcedures().isEmpty(); ++round)
            for (Procedure* p : rt->openProcedures())
                p->finish(Response::Cancelled);
        QCoreApplication::processEvents();
        station.reset();
        caller.reset();
        rt.reset();
        QDir::setCurrent(previous);
    }

    std::int64_t addBout(std::int64_t teamEvent, const QString& name = {})
    {
        Table& sb = station->table(t::ScoreBoard);
        EXPECT_TRUE(sb.open().ok());
        sb.rec().applyDefaults();
        sb.rec().set(f::SB::IDNUMERODEEVENTOEQUIPO, teamEvent);
        sb.rec().set(f::SB::FULLNAMEAO, name);
        EXPECT_TRUE(sb.insert().ok());
        return sb.rec().lng(f::SB::IDCOMBATE);
    }
    std::int64_t addIndividualBout(std::int64_t event)
    {
        Table& sb = station->table(t::ScoreBoard);
        EXPECT_TRUE(sb.open().ok());
        sb.rec().applyDefaults();
        sb.rec().set(f::SB::IDNUMERODEEVENTOKINDIVIDUAL, event);
        EXPECT_TRUE(sb.insert().ok());
        return sb.rec().lng(f::SB::IDCOMBATE);
    }
    std::int64_t addTeamEvent()
    {
        Table& ev = station->table(t::KumiteEquipo5);
        EXPECT_TRUE(ev.open().ok());
        ev.rec().applyDefaults();
        EXPECT_TRUE(ev.insert().ok());
        return ev.rec().lng(f::KE212::IDNUMERODEEVENTOEQUIPO);
    }

    ListProcedure* openList(const char* name, Request r = Request::None)
    {
        auto* l = qobject_cast<ListProcedure*>(rt->call(QString::fromLatin1(name), *caller, r, nullptr, {}));
        EXPECT_TRUE(l) << name;
        return l;
    }
    // The bout IDs the list shows, with the team event ID each row joined (0 when it joined none).
    static std::vector<std::pair<std::int64_t, std::int64_t>> rows(ListProcedure* l)
    {
        std::vector<std::pair<std::int64_t, std::int64_t>> out;
        for (const ListRow& r : l->pager().rows())
            out.emplace_back(r.primary().lng(f::SB::IDCOMBATE),
                             r.records.size() > 1 ? r.records[1].lng(f::KE212::IDNUMERODEEVENTOEQUIPO) : -1);
        return out;
    }
    int count()
    {
        Table& sb = station->table(t::ScoreBoard);
        sb.set(-1);
        int n = 0;
        while (sb.next().ok())
            ++n;
        return n;
    }
    void highlight(ListProcedure* l, std::int64_t bout)
    {
        for (int i = 0; i < 20 && l->currentRow() && l->currentRow()->primary().lng(f::SB::IDCOMBATE) != bout; ++i)
            l->down();
        ASSERT_TRUE(l->currentRow());
        ASSERT_EQ(l->currentRow()->primary().lng(f::SB::IDCOMBATE), bout);
    }

    QString previous;
    std::unique_ptr<ThreadContext> station, caller;
};

// Each list opens its own window; the round lists pair with the rounds of the operator window both ways; the
// limited orders keep to the bracket's event, the active tournament and the team event; a display list deletes in
// the list.
TEST_F(BoutLists, EveryListMatchesItsDescription)
{
    ASSERT_EQ(arenadesk::boutLists().size(), 22u);
    int rounds = 0, teamRounds = 0;
    for (const arenadesk::BoutList& l : arenadesk::boutLists()) {
        SCOPED_TRACE(l.name);
        const ListDecl d = arenadesk::boutListDecl(l);
        EXPECT_EQ(d.form, QString::fromLatin1(l.target));
        ASSERT_EQ(d.orders.size(), 10u);
        EXPECT_EQ(d.orders[0].key, k::SB::KEYIDCOMBATE);
        EXPECT_EQ(d.orders[0].locator.kind, LocatorKind::Entry);
        EXPECT_TRUE(rt->isRegistered(QString::fromLatin1(l.name)));

        // which orders carry which limit
        auto limitedBy = [&](size_t order) {
            return d.orders[order].conditions.empty() ? Field{} : d.orders[order].conditions[0].field;
        };
        std::vector<Field> limits(10);
        switch (l.kind) {
        case arenadesk::BoutListKind::Round: {
            ++rounds;
            const bout::Round* r = bout::findRound(QString::fromLatin1(l.target));
            ASSERT_TRUE(r);
            EXPECT_EQ(r->browse, QString::fromLatin1(l.name)) << "the round is opened by the list that it names";
            EXPECT_TRUE(rt->isRegistered(r->procedure));
            limits[1] = f::SB::IDNUMERODEEVENTOKINDIVIDUAL;
            limits[3] = f::SB::CODIGODEEVENTO;
            { // tab 1: "&Click Tab" first, but on three lists after the bout-ID prompt and entry
                const bool idFirst = QStringList{"BrowseScoreBoard", "BrowseScoreBoard1", "BrowseScoreBoard2"}.contains(
                    QString::fromLatin1(l.name));
                ListDecl copy = d;
                QStringList order;
                for (const ControlDecl& c : listTab(copy, 0).children)
                    order << (c.kind == ControlKind::Entry ? c.name : c.text);
                const QString id = QString::fromLatin1(l.idPrompt);
                EXPECT_EQ(order, idFirst ? QStringList({id, "?SB:IDCOMBATE", "&Click Tab"})
                                         : QStringList({"&Click Tab", id, "?SB:IDCOMBATE"}));
            }
            break;
        }
        case arenadesk::BoutListKind::Display:
            limits[2] = f::SB::IDNUMERODEEVENTOKINDIVIDUAL;
            limits[4] = f::SB::CODIGODEEVENTO;
            break;
        case arenadesk::BoutListKind::TeamRound: {
            ++teamRounds;
            const bout::TeamRound* r = bout::findTeamRound(QString::fromLatin1(l.target));
            ASSERT_TRUE(r);
            EXPECT_EQ(r->browse, QString::fromLatin1(l.name)) << "the window is opened by the list that it names";
            EXPECT_TRUE(rt->isRegistered(r->procedure));
        }
            [[fallthrough]];
        case arenadesk::BoutListKind::TeamDisplay:
            limits[0] = f::KE212::IDNUMERODEEVENTOEQUIPO;
            if (l.teamFilterOnSecond)
                limits[1] = f::KE212::IDNUMERODEEVENTOEQUIPO;
            limits[4] = f::SB::CODIGODEEVENTO;
            ASSERT_FALSE(d.joins.empty());
            EXPECT_EQ(d.joins.front(), t::KumiteEquipo5);
            EXPECT_FALSE(d.controls.sortDropList.isEmpty());
            break;
        }
        for (size_t i = 0; i < 10; ++i)
            EXPECT_EQ(limitedBy(i), limits[i]) << "order " << i + 1;
        const bool display =
            l.kind == arenadesk::BoutListKind::Display || l.kind == arenadesk::BoutListKind::TeamDisplay;
        EXPECT_FALSE(d.controls.insert.isEmpty());
        EXPECT_EQ(d.deleteInList, display) << "a display list deletes after the framework's question";
        EXPECT_EQ(display, l.timer > 0) << "the display lists reload on their timer";
    }
    EXPECT_EQ(rounds, 9);
    EXPECT_EQ(teamRounds, 7);
    EXPECT_EQ(arenadesk::findBoutList("BrowseEquipo4ScoreBoard71")->teamFilterOnSecond, false);
}

// The individual lists' buttons show their pictures and their rows stand in Arial 10 (the round lists' search and
// bout-ID entries in Arial too); every list has its own row of the browse toolbar under the list (the team round
// lists' without "Get Help", the four-team event's rounds and the three-team event's second only the first and last
// page beside their sort list);
// the team lists' buttons show no pictures.
TEST_F(BoutLists, EachKindHasItsNavigationButtonsPicturesAndFonts)
{
    using Kind = arenadesk::BoutListKind;
    for (const arenadesk::BoutList& l : arenadesk::boutLists()) {
        SCOPED_TRACE(l.name);
        const test::ListLook look = test::listLook(arenadesk::boutListDecl(l));
        const bool individual = l.kind == Kind::Display || l.kind == Kind::Round;
        // first and last by the sort list: the four-team event's three rounds and the three-team event's second
        const bool firstRound = QByteArrayList{"BrowseEquipo4ScoreBoard", "BrowseEquipo4ScoreBoard1",
                                               "BrowseEquipo4ScoreBoard2", "BrowseEquipo4ScoreBoard5"}
                                    .contains(l.name);
        EXPECT_EQ(look.pageTips, firstRound ? QStringList({QStringLiteral("Go to the First Page"),
                                                           QStringLiteral("Go to the Last Page")})
                                            : test::toolbarTips(l.kind != Kind::TeamRound));
        EXPECT_EQ(look.pagesAt.toStdString(), firstRound ? "beside the drop list" : "under the list");
        QStringList pictures;
        if (individual)
            pictures = {QStringLiteral("WASELECT.ICO"), QStringLiteral("WAVIEW.ICO"),   QStringLiteral("WAINSERT.ICO"),
                        QStringLiteral("WACHANGE.ICO"), QStringLiteral("WADELETE.ICO"), QStringLiteral("WACLOSE.ICO")};
        if (*l.pickerCaption)
            pictures << QStringLiteral("WAPARENT.ICO");
        QStringList shown;
        for (const QString& p : look.pictures)
            shown << p.section(QLatin1Char(' '), -1);
        shown.sort();
        pictures.sort();
        EXPECT_EQ(shown.join(QLatin1Char('/')).toStdString(), pictures.join(QLatin1Char('/')).toStdString());
        EXPECT_EQ(look.listFont.toStdString(), individual ? "Arial 10" : "");
        EXPECT_EQ(look.searchFont.toStdString(), l.kind == Kind::Round ? "Arial 10" : "");
        EXPECT_EQ(look.entryFonts.join(QLatin1Char('/')).toStdString(), l.kind == Kind::Round ? "Arial" : "");
    }
}

// The team events' seven round lists, each against its own table: the first round's seven columns and the other
// rounds' nine, with their headers, tips, widths and alignments (cells / headers: Right, Left, Centre), the second
// and ninth sort choices, the bout-ID prompt and whether its entry is blank at 0, the window's height, whether the
// "Search All" group belongs to the first sort choice, and the search text's fields.
TEST_F(BoutLists, TheTeamRoundListsEachShowTheirOwnColumnsAndTexts)
{
    struct Case {
        const char* list;
        const char* headers;
        const char* tips;
        const char* tab2;
        const char* prompt;
        bool blank;
        bool searchOnFirstTab;
        int height;
    };
    const char* nine = "ID Combat|Event Date|Team Event ID|Event Code|Timer 1 Start Time|Timer 1 Flag|Tournament "
                       "Name|Tatami Mats No|ShikakuAkaCK";
    const char* nineKumiten = "ID Combat|Event Date|Team Kumiten Event ID|Event Code|Timer 1 Start Time|Timer 1 "
                              "Flag|Tournament Name|Tatami Mats No|ShikakuAkaCK";
    const char* nineTips = "ID Combate|Fecha Evento|Evento Equipo|Codigo De Evento|Timer 1 Start Time|Timer 1 "
                           "Flag|Nombre Torneo|Tatami Mats No|ShikakuAkaCK";
    const Case cases[] = {
        {"BrowseEquipo4ScoreBoard",
         "ID Combat|Team Kumiten Event ID|Event Code|Tournament Name|Tatami Mats No|Categorias|Divisiones",
         "ID Combate|Evento Equipo|Codigo De Evento||Tatami Mats No|ID Combate|ID Combate", "&2) Team Kumiten Event ID",
         "ID Combat:", true, false, 298},
        {"BrowseEquipo4ScoreBoard1", nineKumiten, nineTips, "&2) Team Kumiten Event ID", "ID Combat:", false, true,
         298},
        {"BrowseEquipo4ScoreBoard2", nineKumiten, nineTips, "&2) Team Kumiten Event ID", "ID Combat:", false, true,
         298},
        {"BrowseEquipo4ScoreBoard3",
         "ID Combat|Event Date|Team Kumiten Event ID|Codigo De Evento|Timer 1 Start Time|Timer 1 Flag|Nombre "
         "Torneo|Tatami Mats No|ShikakuAkaCK",
         "ID Combat|Event Date|Team Kumiten Event ID|Codigo De Evento|Timer 1 Start Time|Timer 1 Flag|Nombre "
         "Torneo|Tatami Mats No|ShikakuAkaCK",
         "&2) Team Kumiten Event ID", "ID Combat:", false, true, 300},
        {"BrowseEquipo4ScoreBoard4", nine, nineTips, "&2) Team Event ID", "ID Combate:", true, false, 297},
        {"BrowseEquipo4ScoreBoard5", nine,
         "ID Combat|Fecha Evento|Evento Equipo|Codigo De Evento|Timer 1 Start Time|Timer 1 Flag|Nombre Torneo|Tatami "
         "Mats No|ShikakuAkaCK",
         "&2) Team Score Board Events", "ID Combate:", true, false, 298},
        {"BrowseEquipo4ScoreBoard51", nine, nineTips, "&2) Team Event ID", "ID Combat:", true, false, 295},
    };
    auto letter = [](Align a) { return a == Align::Right ? 'R' : a == Align::Center ? 'C' : 'L'; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const bool first = QByteArray(c.list) == "BrowseEquipo4ScoreBoard";
        ListDecl d = arenadesk::boutListDecl(*arenadesk::findBoutList(QString::fromLatin1(c.list)));
        QStringList headers, tips, widths;
        QString cells, heads;
        for (const ListColumn& col : d.columns) {
            headers << col.title;
            tips << col.tip;
            widths << QString::number(col.width);
            cells += QLatin1Char(letter(col.align));
            heads += QLatin1Char(letter(col.headerAlign));
        }
        EXPECT_EQ(headers.join(QLatin1Char('|')), QString::fromLatin1(c.headers));
        EXPECT_EQ(tips.join(QLatin1Char('|')), QString::fromLatin1(c.tips));
        EXPECT_EQ(widths.join(QLatin1Char(' ')), first ? "48 60 80 80 80 180 180" : "48 80 60 80 76 52 80 80 52");
        EXPECT_EQ(cells, first ? "RLLLLRR" : "RRRLRRLLR");
        EXPECT_EQ(heads, first ? "CLLLLCC" : "CCCLCCLLC");
        EXPECT_EQ(d.orders[1].caption, QString::fromLatin1(c.tab2));
        EXPECT_EQ(d.orders[8].caption, first ? "&9)  Division" : "&9) Division");
        EXPECT_EQ(d.window.at.h, c.height);
        for (const ControlDecl& list : d.window.controls)
            if (list.name == QLatin1String("?BROWSE:1")) {
                EXPECT_EQ(std::pair(list.at.w, list.at.h), std::pair(524, 176));
            }
        EXPECT_EQ(d.search.fields.size(), first ? 11u : QByteArray(c.list) == "BrowseEquipo4ScoreBoard51" ? 15u : 14u);

        const ControlDecl& tab = listTab(d, 0);
        ASSERT_EQ(tab.children.size(), 3u);
        EXPECT_EQ(tab.children[1].text, QString::fromLatin1(c.prompt));
        EXPECT_EQ(tab.children[2].picture, c.blank ? "@n-10B" : "@n-10");
        EXPECT_EQ(tab.children[2].tip, "ID Combate");

        // the search group shows with the first sort choice alone where it belongs to it
        station->globals().set(g::GLO_Team3SB1, std::int64_t(0));
        ListProcedure* l = openList(c.list);
        ASSERT_TRUE(l);
        QWidget* group = l->window()->control(QStringLiteral("?FUZZYGROUP"));
        ASSERT_TRUE(group);
        auto* choice = qobject_cast<QComboBox*>(l->window()->control(QStringLiteral("?SortOrder")));
        ASSERT_TRUE(choice);
        EXPECT_TRUE(group->isVisible());
        choice->setCurrentIndex(3);
        EXPECT_EQ(l->order(), 3);
        EXPECT_EQ(group->isVisible(), !c.searchOnFirstTab);
        choice->setCurrentIndex(0);
        EXPECT_TRUE(group->isVisible());
        l->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }

    // the shikkaku column shows its value without the two decimals
    const std::int64_t team = addTeamEvent();
    addBout(team);
    Table& sb = station->table(t::ScoreBoard);
    sb.rec().setText(f::SB::SHIKAKUAKACK, QStringLiteral("12.00"));
    ASSERT_TRUE(sb.update().ok());
    station->globals().set(g::GLO_Team3SB1, team);
    ListProcedure* l = openList("BrowseEquipo4ScoreBoard4");
    ASSERT_TRUE(l && l->view());
    EXPECT_EQ(l->view()->model()->index(0, 8).data().toString().trimmed(), "12");
}

// The team lists join each bout to its team event as an outer join: a bout without a team event record stays, its
// joined ID reading 0, and the team filter on 0 shows exactly those bouts. A list keeps the event it was opened for
// when a round button names another one later.
TEST_F(BoutLists, TheTeamJoinKeepsABoutWithoutATeamEventAndTheListItsEvent)
{
    const std::int64_t team = addTeamEvent();
    const std::int64_t ofTeam = addBout(team);
    const std::int64_t noTeam = addBout(0);
    const std::int64_t lostTeam = addBout(team + 50); // its team event is not on file

    station->globals().set(g::GLO_Team3SB1, std::int64_t(0));
    ListProcedure* l = openList("BrowseEquipo4ScoreBoard7");
    ASSERT_TRUE(l);
    using Rows = std::vector<std::pair<std::int64_t, std::int64_t>>;
    EXPECT_EQ(rows(l), (Rows{{lostTeam, 0}, {noTeam, 0}})) << "newest first; the team event reads 0";

    station->globals().set(g::GLO_Team3SB1, team);
    l->reset();
    l->first();
    EXPECT_EQ(rows(l), (Rows{{lostTeam, 0}, {noTeam, 0}})) << "the list keeps its event";
    ListProcedure* round = openList("BrowseEquipo4ScoreBoard1");
    ASSERT_TRUE(round);
    EXPECT_EQ(rows(round), (Rows{{ofTeam, team}})) << "a list opened now shows the event named now";
    station->globals().set(g::GLO_Team3SB1, std::int64_t(0));
    round->reset();
    round->first();
    EXPECT_EQ(rows(round), (Rows{{ofTeam, team}}));

    l->chooseTab(2); // the queue order has no team filter: every bout
    l->first();
    EXPECT_EQ(rows(l).size(), 3u);
}

// A new bout of a round list starts with no team event, so its window asks for one at once: the picker opens on
// the list's own event, not on the newest one nor on the one a round button named since.
TEST_F(BoutLists, ANewBoutsEventPickerOpensOnTheListsEvent)
{
    const std::int64_t mine = addTeamEvent();
    const std::int64_t newer = addTeamEvent();
    station->globals().set(g::GLO_Team3SB1, mine);
    ListProcedure* l = openList("BrowseEquipo4ScoreBoard3");
    ASSERT_TRUE(l);
    station->globals().set(g::GLO_Team3SB1, newer);
    l->insertRecord();
    ASSERT_TRUE(rt->find(QStringLiteral("UpDateScoreBoard2111131")));
    EXPECT_EQ(caller->table(t::ScoreBoard).rec().lng(f::SB::IDNUMERODEEVENTOEQUIPO), 0) << "the bout has none yet";
    auto* picker =
        qobject_cast<ListProcedure*>(rt->find(arenadesk::results::teamEventPicker(team::EventKind::FourTeams)));
    ASSERT_TRUE(picker);
    ASSERT_TRUE(picker->currentRow());
    EXPECT_EQ(picker->currentRow()->primary().lng(f::KE212::IDNUMERODEEVENTOEQUIPO), mine);
}

// A round list opens its own round's operator window on the highlighted bout; opened to view it opens nothing.
TEST_F(BoutLists, ARoundListOpensItsOperatorWindowOnTheHighlightedBout)
{
    const std::int64_t first = addBout(0, QStringLiteral("First"));
    addBout(0, QStringLiteral("Second"));
    ListProcedure* l = openList("BrowseScoreBoard21");
    ASSERT_TRUE(l);
    ASSERT_NO_FATAL_FAILURE(highlight(l, first));
    l->changeRecord();
    Procedure* w = rt->find(QStringLiteral("UpDateScoreBoard2111"));
    ASSERT_TRUE(w) << "the third round's window";
    EXPECT_EQ(w->request(), Request::Change);
    EXPECT_EQ(caller->table(t::ScoreBoard).rec().lng(f::SB::IDCOMBATE), first);
    EXPECT_EQ(caller->table(t::ScoreBoard).rec().str(f::SB::FULLNAMEAO), "First");
    w->finish(Response::Cancelled);
    QCoreApplication::processEvents();
    l->finish(Response::Cancelled);
    QCoreApplication::processEvents();

    ListProcedure* viewing = openList("BrowseScoreBoard21", Request::View);
    ASSERT_TRUE(viewing);
    viewing->changeRecord();
    viewing->viewRecord();
    EXPECT_FALSE(rt->find(QStringLiteral("UpDateScoreBoard2111")));
}

// Called from a bracket form, a round list's second tab keeps to the bracket's event (the thread's KumiteIndividual
// record), and a bout inserted there belongs to that event; on the first tab it belongs to none.
TEST_F(BoutLists, TheSecondTabKeepsToTheBracketsEventAndAnInsertJoinsIt)
{
    const std::int64_t mine = addIndividualBout(7);
    addIndividualBout(8);
    const std::int64_t none = addIndividualBout(0);
    Table& ev = caller->table(t::KumiteIndividual);
    ASSERT_TRUE(ev.open().ok());
    ev.rec().clear();
    ev.rec().set(f::KE24::IDNUMERODEEVENTOKINDIVIDUAL, std::int64_t(7));

    ListProcedure* l = openList("BrowseScoreBoard");
    ASSERT_TRUE(l);
    EXPECT_EQ(rows(l).size(), 3u) << "the first tab: every bout";
    l->chooseTab(1);
    l->first();
    using Rows = std::vector<std::pair<std::int64_t, std::int64_t>>;
    EXPECT_EQ(rows(l), (Rows{{mine, -1}}));

    for (auto [tab, event] : {std::pair{1, std::int64_t(7)}, std::pair{0, std::int64_t(0)}}) {
        SCOPED_TRACE(tab);
        l->chooseTab(tab);
        l->insertRecord();
        Procedure* w = rt->find(QStringLiteral("UpDateScoreBoard2"));
        ASSERT_TRUE(w) << "the first round's window";
        EXPECT_EQ(w->request(), Request::Insert);
        EXPECT_EQ(caller->table(t::ScoreBoard).rec().lng(f::SB::IDNUMERODEEVENTOKINDIVIDUAL), event);
        EXPECT_NE(caller->table(t::ScoreBoard).rec().lng(f::SB::IDCOMBATE), none);
        w->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }
}

// A display list: "&Insert" (button and toolbar) opens its display window on a new bout, withdrawn when the window
// is closed through its close box; "&Delete" asks the framework's question and deletes the bout; the Insert and
// Delete keys do nothing.
TEST_F(BoutLists, ADisplayListInsertsThroughItsDisplayAndDeletesAfterTheQuestion)
{
    struct Case {
        const char* list;
        const char* display;
    };
    for (const Case& c : {Case{"BrowseScoreBoardView1", "UpdateScoreBoard1"},
                          Case{"BrowseEquipo4ScoreBoard71", "UpDateEquipoScoreBoardPantalla1"}}) {
        SCOPED_TRACE(c.list);
        messages.clear();
        const std::int64_t kept = addBout(0);
        const std::int64_t doomed = addBout(0);
        station->globals().set(g::GLO_Team3SB1, std::int64_t(0));
        ListProcedure* l = openList(c.list);
        ASSERT_TRUE(l);
        ASSERT_TRUE(l->window()->control(QStringLiteral("?INSERT:4")));
        EXPECT_TRUE(l->toolbarEnabled(ToolbarAction::Insert));
        const int before = count();
        for (int key : {int(Qt::Key_Insert), int(Qt::Key_Delete)}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(l->view(), &press);
        }
        EXPECT_EQ(count(), before) << "no editing keys";
        EXPECT_TRUE(messages.empty());

        l->takeToolbar(ToolbarAction::Insert);
        Procedure* w = rt->find(QString::fromLatin1(c.display));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->request(), Request::Insert);
        EXPECT_EQ(count(), before + 1) << "the new bout is stored while its window is open";
        w->finish(Response::Cancelled);
        QCoreApplication::processEvents();
        EXPECT_EQ(count(), before) << "closed through its close box: the new bout is withdrawn";

        // "No" keeps the bout, "Yes" deletes it; no display window shows for either
        answers = {1, 0};
        for (int round = 0; round < 2; ++round) {
            ASSERT_NO_FATAL_FAILURE(highlight(l, doomed));
            l->deleteRecord();
            EXPECT_FALSE(rt->find(QString::fromLatin1(c.display)));
        }
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0].title, "Confirm Delete");
        EXPECT_EQ(count(), before - 1);
        Table& sb = station->table(t::ScoreBoard);
        sb.rec().clear();
        sb.rec().set(f::SB::IDCOMBATE, doomed);
        EXPECT_FALSE(sb.tryFetch(k::SB::KEYIDCOMBATE).ok());
        sb.rec().set(f::SB::IDCOMBATE, kept);
        EXPECT_TRUE(sb.tryFetch(k::SB::KEYIDCOMBATE).ok());
        l->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }
}

} // namespace
