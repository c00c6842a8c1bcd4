// The team event forms against a temporary data folder, one test per path of the engine: opened to view nothing is
// written (not the defaults, not a box, not the save); the bouts fought on the team bout windows, written as those
// windows write them, count at opening and in "Register and Save Results", in both event shapes, also while the form
// is open; a level match leaves its slots undecided and its draw bout counts for both sides; the win box and
// withdrawal rules give a bout to one side at most; a round button stores a new event's teams before its list opens;
// a form refuses an event of another kind; an accepted control stores the event as its form's list says (a new
// event so stored survives a kill and goes with Cancel); each list and team event picker shows its own kinds only.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <QLabel>
#include <functional>
#include <optional>

#include "arenadesk/results/queues.h"
#include "arenadesk/team_events/shape.h"
#include "support/declared_texts.h"
#include "arenadesk/team_events/window.h"
#include "arenadesk/team_events/team_events.h"
#include "arenadesk/team_events/team_list.h"
#include "support/list_look.h"
#include "arenadesk/team_events/window.h"
#include "bout/bout.h"
#include "bout/team_decision.h"
#include "bout/team_rounds.h"
#include "database/fields/Categoria.h"
#include "database/fields/Colores.h"
#include "database/fields/Competidor.h"
#include "database/fields/Equipos.h"
#include "database/fields/KumiteEquipo5.h"
#include "database/fields/TatamiMats.h"
#include "database/fields/TournamentList.h"
#include "form_fixtures.h"
#include "framework/builder.h"
#include "framework/form.h"
#include "framework/icons.h"
#include "framework/list.h"
#include "support/hosted_fixture.h"
#include "team_rules/layout.h"

using namespace qv;
using namespace qv::db;
using arenadesk::team_events::controlOf;
using team::Panel;

namespace {

const team::TeamLayout& L()
{
    return team::TeamLayout::get();
}

class TeamForm : public test::HostedTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(openApp(db::dictionary(), {}, QStringLiteral("Arenadesk.INI")));
        database->globals().set("ActiveTournamentCode", QStringLiteral("T2024"));
        arenadesk::team_events::registerTeamEvents(*rt);
        ASSERT_NO_FATAL_FAILURE(openHost());
    }

    // An event with four named teams, stored by another station.
    std::int64_t storeEvent(const std::function<void(Record&)>& fill = {})
    {
        Table& t = other->table(t::KumiteEquipo5);
        t.rec().clear();
        t.rec().set(f::KE212::QUEUE, QStringLiteral("2"));
        const Panel panels[] = {Panel::E1R1A, Panel::E2R1R, Panel::E3R1A, Panel::E4R1R};
        for (int n = 0; n < 4; ++n)
            t.rec().set(L().panel(panels[n]).team, QStringLiteral("Team %1").arg(n + 1));
        if (fill)
            fill(t.rec());
        EXPECT_TRUE(t.insert().ok());
        return t.rec().lng(f::KE212::IDNUMERODEEVENTOEQUIPO);
    }
    Record stored(std::int64_t id)
    {
        Table& t = other->table(t::KumiteEquipo5);
        t.rec().clear();
        t.rec().set(f::KE212::IDNUMERODEEVENTOEQUIPO, id);
        EXPECT_TRUE(t.tryFetch(k::KE212::KEYIDNUMERODEEVENTOEQUIPO).ok());
        return t.rec();
    }
    // Bout `number` (1 to 6) of event `id` fought on the team bout window `window`, Ao scoring `ao` and Aka `aka`
    // (a side with kiken withdrew): decided as the window decides it and written into the stored event as the
    // window writes it, by another station.
    void fight(std::int64_t id, const char* window, int number, int ao, int aka, bool aoKiken = false)
    {
        const bout::TeamRound* round = bout::findTeamRound(QString::fromLatin1(window));
        ASSERT_TRUE(round && round->bout(number));
        bout::Bout b;
        b.ao.points = ao;
        b.aka.points = aka;
        b.ao.kiken = aoKiken ? 1 : 0;
        bout::decideTeamBout(b, true);
        Table& t = other->table(t::KumiteEquipo5);
        t.rec() = stored(id);
        bout::writeTeamResult(t.rec(), *round->bout(number), 100 * number + ao, b);
        ASSERT_TRUE(t.update().ok());
    }
    // A match on `window` whose loser scores more points: Ao wins bouts 1 to 3 by one point each (2 to 1), Aka
    // bouts 4 and 5, by three points and by Ao's withdrawal (8 points): Ao 3 bouts and 6 points, Aka 2 and 14.
    void aoWinsOnBouts(std::int64_t id, const char* window)
    {
        for (int b = 1; b <= 3; ++b)
            fight(id, window, b, 2, 1);
        fight(id, window, 4, 0, 3);
        fight(id, window, 5, 5, 0, true);
    }
    void expectCounts(const Record& r, Panel a, Panel b)
    {
        EXPECT_EQ(r.dec(L().panel(a).side.result), DecimalValue::fromInt(3));
        EXPECT_EQ(r.dec(L().panel(a).side.points), DecimalValue::fromInt(6));
        EXPECT_EQ(r.dec(L().panel(b).side.result), DecimalValue::fromInt(2));
        EXPECT_EQ(r.dec(L().panel(b).side.points), DecimalValue::fromInt(14));
    }
    void open(const QString& name, std::int64_t id, Request r)
    {
        Table& t = ctx->table(t::KumiteEquipo5);
        t.rec().clear();
        t.rec().set(f::KE212::IDNUMERODEEVENTOEQUIPO, id);
        ASSERT_TRUE(t.tryFetch(k::KE212::KEYIDNUMERODEEVENTOEQUIPO).ok());
        response.reset();
        host->call(name, r, [this](Response x) { response = x; });
        QApplication::processEvents();
        form = rt->find(name);
        formName = name;
    }
    // The name of the field's control on the form opened last.
    QString controlOf(db::Field f) const
    {
        for (const arenadesk::team_events::Shape* s : arenadesk::team_events::shapes())
            if (s->form == formName)
                return arenadesk::team_events::controlOf(*s, f);
        return arenadesk::team_events::controlOf(f);
    }
    void press(const QString& control) { pressOn(form, control); }
    void press(db::Field f) { press(controlOf(f)); }
    bool hidden(const QString& control) { return form->window()->control(control)->isHidden(); }
    // Cancels the form and every window it left open (pickers, messages), for the next case.
    void closeForm()
    {
        form->finish(Response::Cancelled);
        QApplication::processEvents();
        for (fw::Procedure* p : rt->openProcedures())
            if (p != host)
                p->finish(Response::Cancelled);
        QApplication::processEvents();
    }

    fw::Procedure* form = nullptr;
    QString formName;
    std::optional<Response> response;
};

const QString kFour = QStringLiteral("UpdateEquipo5");
const QString kThree = QStringLiteral("UpdateEquipo3");
const QString kKata = QStringLiteral("UpdateEquipo3Kata");

// The side wins its first `bouts` bouts (their win boxes ticked) and scores `points` in its first bout.
void wins(Record& r, Panel p, int bouts, int points = 0)
{
    for (int m = 0; m < bouts; ++m)
        r.set(L().panel(p).members[static_cast<size_t>(m)].winBox, DecimalValue::fromInt(1));
    r.set(L().panel(p).members[0].score.points, DecimalValue(points * 100, 2));
}

TEST_F(TeamForm, AViewWritesNothing)
{
    const std::int64_t id = storeEvent([](Record& r) { r.set(L().event().draw[0], DecimalValue::fromInt(1)); });
    const Record before = stored(id);
    open(kFour, id, Request::View);
    ASSERT_TRUE(form);
    press(L().panel(Panel::E1R1A).members[0].winBox);
    press(L().panel(Panel::E1R1A).members[1].kiken);
    press(L().panel(Panel::E2R1R).hantei);
    press(QStringLiteral("?SAVE"));
    form->finish(Response::Cancelled);
    QApplication::processEvents();
    const Record after = stored(id);
    EXPECT_EQ(after.values(), before.values());
    EXPECT_EQ(after.str(f::KE212::MODALIDAD), QString()) << "no opening default stored under view";
}

// Round 1 fought on its team bout window, before and while the form is open: each win box the window ticked sets
// its bout's Win entry at opening and again after "Register and Save Results" reads the event afresh; the bouts
// decide the match, not the points, and the carries and counts follow.
TEST_F(TeamForm, FourTeamsCountTheBoutsWonOnTheTeamBoutWindows)
{
    const std::int64_t id = storeEvent();
    const char* round1 = "UpDateScoreBoard21111";
    for (int b = 1; b <= 3; ++b)
        fight(id, round1, b, 2, 1);
    open(kFour, id, Request::Change);
    ASSERT_TRUE(form);
    Record r = stored(id);
    EXPECT_EQ(r.dec(f::KE212::RESULTADOC3E1R1A), DecimalValue::fromInt(1)) << "set at opening, and stored";
    EXPECT_EQ(r.dec(f::KE212::RESULTADOC3E2R1R), DecimalValue::fromInt(0));
    auto* win = qobject_cast<QLineEdit*>(form->window()->control(QStringLiteral("?KE212:RESULTADOC1E1R1A")));
    ASSERT_TRUE(win);
    EXPECT_EQ(win->text().trimmed(), QStringLiteral("1"));

    fight(id, round1, 4, 0, 3);
    fight(id, round1, 5, 5, 0, true); // while the form is open
    press(L().event().draw[2]);       // a "Draw:" box opens "Register and Save Results"
    press(QStringLiteral("?SAVE"));
    r = stored(id);
    expectCounts(r, Panel::E1R1A, Panel::E2R1R);
    EXPECT_EQ(r.dec(f::KE212::RESULTADOC5E2R1R), DecimalValue::fromInt(1)) << "Team 1 withdrew";
    EXPECT_EQ(r.dec(f::KE212::KIKENC5BE1R1A), DecimalValue::fromInt(1));
    EXPECT_EQ(r.dec(f::KE212::COMBATID15), DecimalValue::fromInt(505)) << "the bout's ID";
    EXPECT_EQ(r.dec(f::KE212::GANOE1), DecimalValue::fromInt(1));
    EXPECT_EQ(r.str(L().panel(Panel::W1R3R).team), QStringLiteral("Team 1"));
    EXPECT_EQ(r.str(L().panel(Panel::L1R4A).team), QStringLiteral("Team 2"));
    EXPECT_EQ(r.dec(L().event().draw[2]), DecimalValue::fromInt(1)) << "the form's own edit is saved too";
    EXPECT_EQ(r.dec(f::KE212::KEYDE34), DecimalValue::fromInt(4));
    EXPECT_FALSE(hidden(QStringLiteral("?IMAGE2")));
    EXPECT_TRUE(hidden(QStringLiteral("?IMAGE2:2")));
}

// The three rounds fought on the three-team bout windows, each won on bouts by the side with fewer points: Team 3
// wins both its matches, Team 1 one; by the points alone the order would run the other way.
TEST_F(TeamForm, ThreeTeamsCountTheBoutsWonOnTheTeamBoutWindows)
{
    const std::int64_t id = storeEvent();
    open(kThree, id, Request::Change);
    ASSERT_TRUE(form);
    aoWinsOnBouts(id, "UpDateScoreBoard211114");  // Team 1 over Team 2
    aoWinsOnBouts(id, "UpDateScoreBoard211115");  // Team 3 over Team 2
    aoWinsOnBouts(id, "UpDateScoreBoard2111151"); // the final: Team 3 over Team 1
    press(L().event().draw[0]);
    press(QStringLiteral("?SAVE"));
    const Record r = stored(id);
    expectCounts(r, Panel::E1R1A, Panel::E2R1R);
    expectCounts(r, Panel::E3R1A, Panel::E4R1R);
    expectCounts(r, Panel::W1R3R, Panel::W2R3R);
    EXPECT_EQ(r.dec(f::KE212::GANOE1), DecimalValue::fromInt(1));
    EXPECT_EQ(r.dec(f::KE212::GANOE3), DecimalValue::fromInt(1));
    EXPECT_EQ(r.dec(f::KE212::GANAE5), DecimalValue::fromInt(1));
    EXPECT_EQ(r.str(L().event().places[0].name), QStringLiteral("Team 3  2"));
    EXPECT_EQ(r.str(L().event().places[1].name), QStringLiteral("Team 1"));
    EXPECT_EQ(r.str(L().event().places[2].name), QStringLiteral("Team 2"));
}

// A level match decides nothing until its draw bout does; the draw bout is one bout of both sides, so it counts
// while either side's "Draw:" box shows it and for neither once both are cleared.
TEST_F(TeamForm, ALevelMatchLeavesItsSlotsUndecidedUntilItsDrawBout)
{
    const std::int64_t id = storeEvent([](Record& r) {
        wins(r, Panel::E1R1A, 2, 6);
        wins(r, Panel::E2R1R, 2, 6);
        r.set(L().event().draw[0], DecimalValue::fromInt(1)); // Team 1's box only
    });
    open(kFour, id, Request::Change);
    ASSERT_TRUE(form);
    press(QStringLiteral("?SAVE"));
    Record r = stored(id);
    EXPECT_EQ(r.str(L().panel(Panel::W1R3R).team), QString());
    EXPECT_EQ(r.str(L().panel(Panel::L1R4A).team), QString());
    EXPECT_EQ(r.dec(f::KE212::GANOE2), DecimalValue::fromInt(0));
    EXPECT_TRUE(hidden(QStringLiteral("?IMAGE2")));
    EXPECT_TRUE(hidden(QStringLiteral("?IMAGE2:2")));
    // Team 2 wins the draw bout on the round's bout window.
    fight(id, "UpDateScoreBoard21111", 6, 1, 3);
    press(QStringLiteral("?SAVE"));
    r = stored(id);
    EXPECT_EQ(r.str(L().panel(Panel::W1R3R).team), QStringLiteral("Team 2")) << "shown on Team 1's side only";
    EXPECT_EQ(r.dec(L().panel(Panel::E2R1R).side.result), DecimalValue::fromInt(3));
    EXPECT_EQ(r.dec(L().panel(Panel::E1R1A).side.points), DecimalValue::fromInt(7));
    EXPECT_FALSE(hidden(QStringLiteral("?IMAGE2:2")));
    // hidden on both sides it would count for neither: the count stops and names the round and its boxes, and the
    // stored carry stands
    messages.clear();
    const std::vector<fw::Message>& told = messages;
    press(L().event().draw[0]);
    press(QStringLiteral("?SAVE"));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].title, QStringLiteral("Register and Save Results"));
    for (const char* named : {"round 1) Kumite Team 1 Vs Team 2", "\"Draw:\"", "TEAM 1", "TEAM 2", "Nothing was saved"})
        EXPECT_TRUE(told[0].text.contains(QString::fromLatin1(named))) << named << ": " << told[0].text.toStdString();
    r = stored(id);
    EXPECT_EQ(r.str(L().panel(Panel::W1R3R).team), QStringLiteral("Team 2"));
    // a level round whose draw bout is empty is no fault: it saves, undecided
    messages.clear();
    const std::int64_t level = storeEvent([](Record& e) {
        wins(e, Panel::E1R1A, 2, 6);
        wins(e, Panel::E2R1R, 2, 6);
    });
    closeForm();
    open(kFour, level, Request::Change);
    ASSERT_TRUE(form);
    press(L().event().draw[0]);
    press(L().event().draw[0]);
    press(QStringLiteral("?SAVE"));
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(stored(level).dec(f::KE212::KEYDE34), DecimalValue::fromInt(4));
}

TEST_F(TeamForm, ABoutHasOneWinnerAtMost)
{
    const std::int64_t id = storeEvent();
    open(kThree, id, Request::Change);
    ASSERT_TRUE(form);
    const team::Member& a = L().panel(Panel::E1R1A).members[0];
    const team::Member& b = L().panel(Panel::E2R1R).members[0];
    press(a.winBox);
    EXPECT_EQ(stored(id).dec(a.score.result), DecimalValue(100, 2)) << "the rule's change is in the one write";
    press(b.winBox);
    Record r = stored(id);
    EXPECT_EQ(r.dec(a.score.result), DecimalValue(0, 2));
    EXPECT_EQ(r.dec(a.winBox), DecimalValue::fromInt(0));
    EXPECT_EQ(r.dec(b.score.result), DecimalValue(100, 2));
    // A withdrawal gives the bout to the other side with 8 points; both withdrawn, nobody has it.
    press(b.kiken);
    r = stored(id);
    EXPECT_EQ(r.dec(a.score.result), DecimalValue(100, 2));
    EXPECT_EQ(r.dec(a.score.points), DecimalValue(800, 2));
    EXPECT_EQ(r.dec(b.score.result), DecimalValue(0, 2));
    press(a.kiken);
    r = stored(id);
    EXPECT_EQ(r.dec(a.score.result), DecimalValue(0, 2));
    EXPECT_EQ(r.dec(b.score.result), DecimalValue(0, 2));
    // One decision a round: ticking one side's clears the other's.
    press(L().panel(Panel::E1R1A).hantei);
    press(L().panel(Panel::E2R1R).hantei);
    r = stored(id);
    EXPECT_EQ(r.dec(L().panel(Panel::E1R1A).hantei).isZero() || r.dec(L().panel(Panel::E2R1R).hantei).isZero(), true);
}

// A side's decision box stands in its draw panel: clearing the draw switch hides it with the draw bout, and the
// decision keeps its value. The three-team forms number their draw panels from "?GROUP4".
TEST_F(TeamForm, TheDecisionHidesWithItsDrawPanel)
{
    for (const auto& [name, panel] : {std::pair{kFour, "?GROUP8"}, std::pair{kThree, "?GROUP6"}}) {
        SCOPED_TRACE(name.toStdString());
        open(name, storeEvent(), Request::Change);
        ASSERT_TRUE(form);
        const Field hantei = L().panel(Panel::E3R1A).hantei;
        QWidget* group = form->window()->control(QString::fromLatin1(panel));
        QWidget* box = form->window()->control(controlOf(hantei));
        ASSERT_TRUE(group && box);
        EXPECT_TRUE(group->isAncestorOf(box));
        press(L().event().draw[2]); // round 2, first side
        EXPECT_FALSE(group->isHidden());
        press(hantei);
        press(L().event().draw[2]);
        EXPECT_TRUE(group->isHidden());
        EXPECT_EQ(ctx->table(t::KumiteEquipo5).rec().dec(hantei), DecimalValue::fromInt(1).rounded(2));
        closeForm();
    }
}

// The kata match's on-deck marks stand in a panel of the column right of the sheet, under its three buttons: the
// panel of the round whose tab is shown, and none on the other tabs; a mark ticked there is stored at once. The kumite
// forms keep theirs on the round's tab.
TEST_F(TeamForm, TheKataMatchsOnDeckMarksStandInTheRightColumnOfTheirRound)
{
    const std::int64_t id = storeEvent();
    open(QStringLiteral("UpdateEquipo3Kata"), id, Request::Change);
    ASSERT_TRUE(form);
    auto* sheet = qobject_cast<QTabWidget*>(form->window()->control(QStringLiteral("?SHEET1")));
    QWidget* save = form->window()->control(QStringLiteral("?SAVE"));
    ASSERT_TRUE(sheet && save);
    auto panel = [this](int r) { return form->window()->control(arenadesk::team_events::onDeckPanelName(r)); };
    for (int tab = 0; tab < 5; ++tab) {
        SCOPED_TRACE(tab);
        sheet->setCurrentIndex(tab);
        QApplication::processEvents();
        for (int r = 0; r < 3; ++r) {
            ASSERT_TRUE(panel(r));
            EXPECT_EQ(panel(r)->isVisibleTo(form->window()->widget()), tab == r + 1) << r;
            EXPECT_GE(panel(r)->geometry().left(), sheet->geometry().right());
            EXPECT_GE(panel(r)->geometry().top(), save->geometry().bottom());
            QWidget* mark = form->window()->control(controlOf(L().event().onDeck[static_cast<size_t>(6 * r)]));
            ASSERT_TRUE(mark);
            EXPECT_TRUE(panel(r)->isAncestorOf(mark));
        }
    }
    sheet->setCurrentIndex(2);
    press(L().event().onDeck[7]);
    EXPECT_EQ(stored(id).dec(L().event().onDeck[7]), DecimalValue::fromInt(1));
    closeForm();
    open(kThree, storeEvent(), Request::Change);
    ASSERT_TRUE(form);
    EXPECT_FALSE(panel(0));
    QWidget* mark = form->window()->control(controlOf(L().event().onDeck[0]));
    ASSERT_TRUE(mark);
    EXPECT_TRUE(form->window()->control(QStringLiteral("?SHEET1"))->isAncestorOf(mark));
    closeForm();
}

// The kata match's Win and Score entries show the judges' decimals whole.
TEST_F(TeamForm, TheKataMatchsWinAndScoreEntriesShowTheirValuesWhole)
{
    const team::Member& m = L().panel(Panel::E1R1A).members[0];
    const std::int64_t id = storeEvent([&m](Record& r) {
        r.set(m.winBox, DecimalValue::fromInt(1)); // the Win entry follows its box
        r.set(m.score.points, DecimalValue(2450, 2));
    });
    open(QStringLiteral("UpdateEquipo3Kata"), id, Request::Change);
    ASSERT_TRUE(form);
    qobject_cast<QTabWidget*>(form->window()->control(QStringLiteral("?SHEET1")))->setCurrentIndex(1);
    QApplication::processEvents();
    for (const auto& [field, text] : {std::pair{m.score.result, "1.00"}, std::pair{m.score.points, "24.50"}}) {
        auto* e = qobject_cast<QLineEdit*>(form->window()->control(controlOf(field)));
        ASSERT_TRUE(e);
        EXPECT_EQ(e->text().trimmed(), QLatin1String(text));
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
        const QRect room = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
        EXPECT_LE(e->fontMetrics().horizontalAdvance(e->text().trimmed()) + 4, room.width()) << text;
    }
    closeForm();
}

// The kata match list's own places: the search group and the list on the sheet, the highlighted match's team names
// and queue at the top right beside the search group, the four buttons at the sheet's foot on the right and "&Close"
// on a row of its own under them.
TEST_F(TeamForm, TheKataMatchListStandsAsItsDesignPlacesIt)
{
    auto* l = qobject_cast<fw::ListProcedure*>(rt->start(QStringLiteral("BrowseEquipo3Kata")));
    ASSERT_TRUE(l);
    const fw::ListDecl& d = l->decl();
    const std::pair<QString, fw::At> places[] = {
        {QStringLiteral("?CurrentTab"), {4, 4, 522, 248}},
        {QStringLiteral("?BROWSE:1"), {10, 62, 509, 166}},
        {QStringLiteral("?FUZZYGROUP"), {10, 33, 199, 24}},
        {d.controls.view, {308, 234, 49, 14}},
        {d.controls.insert, {361, 234, 49, 14}},
        {d.controls.change, {414, 234, 49, 14}},
        {d.controls.del, {467, 234, 49, 14}},
        {d.controls.close, {471, 254, 49, 14}},
        {QStringLiteral("?KE212:NOMBREDEEQUIPOE1R1A:2"), {276, 28, 80, 10}},
        {QStringLiteral("?KE212:NOMBREDEEQUIPO2R1R:2"), {276, 42, 80, 10}},
        {QStringLiteral("?KE212:NOMBREDEEQUIPOE3R1A:2"), {427, 28, 89, 10}},
        {QStringLiteral("?KE212:QUEUE"), {389, 42, 127, 11}},
    };
    for (const auto& [name, at] : places) {
        const fw::ControlDecl* c = test::declaredControl(d.window.controls, name);
        ASSERT_TRUE(c) << name.toStdString();
        EXPECT_EQ(std::tie(c->at.x, c->at.y, c->at.w, c->at.h), std::tie(at.x, at.y, at.w, at.h)) << name.toStdString();
    }
    EXPECT_TRUE(test::declaredControl(d.window.controls, QStringLiteral("?FUZZYQUERY"))->tip.isEmpty()) << "no tip";
    l->finish(Response::Cancelled);
    QApplication::processEvents();
}

TEST_F(TeamForm, ARoundButtonHandsItsEventToTheRoundsBoutList)
{
    const std::int64_t id = storeEvent();
    open(kFour, id, Request::Change);
    ASSERT_TRUE(form);
    database->globals().set("GLO:Team3SB1", std::int64_t{0});
    press(QStringLiteral("?BUTTON4:2")); // "2 Round"
    EXPECT_EQ(database->globals().str("GLO:Team3SB1"), QString::number(id));
}

// A new event: the team, member and tournament picked in the form are stored by a round button pressed before any
// save, so the round's bout windows read them; the event is the list's new one.
TEST_F(TeamForm, ARoundButtonStoresANewEventsTeamsFirst)
{
    for (const char* picker : {"SelectEquipos", "SelectCompetidor", "SelectTournamentList"})
        fw::registerProcedure(*rt, QString::fromLatin1(picker), [picker](fw::Runtime& r, ThreadContext& c) {
            return std::make_unique<test::StubPicker>(r, c, QString::fromLatin1(picker));
        });
    Table& mat = other->table(t::TatamiMats);
    mat.rec().clear();
    mat.rec().set(f::TAT::TATAMIMATSNO, QStringLiteral("TATAMI MAT 1"));
    ASSERT_TRUE(mat.insert().ok());
    Table& t = ctx->table(t::KumiteEquipo5);
    t.rec().clear();
    ASSERT_TRUE(t.prime().ok()); // as the list's "&Insert" prepares it
    const std::int64_t id = t.rec().lng(f::KE212::IDNUMERODEEVENTOEQUIPO);
    host->call(kFour, Request::Insert, [this](Response x) { response = x; });
    QApplication::processEvents();
    form = rt->find(kFour);
    ASSERT_TRUE(form);
    auto pick = [this](const char* button, const char* picker, TableId table, const std::function<void(Record&)>& row) {
        press(QString::fromLatin1(button));
        fw::Procedure* p = rt->find(QString::fromLatin1(picker));
        ASSERT_TRUE(p) << picker;
        ctx->table(table).rec().clear();
        row(ctx->table(table).rec());
        p->finish(Response::Completed);
        QApplication::processEvents();
    };
    pick("?CALLLOOKUP", "SelectEquipos", t::Equipos, [](Record& r) {
        r.set(f::EQU::IDNUMERODEEQUIPO, std::int64_t{7});
        r.set(f::EQU::NOMBREDEEQUIPO, QStringLiteral("Tigers"));
    });
    pick("?CALLLOOKUP:9", "SelectCompetidor", t::Competidor, [](Record& r) {
        r.set(f::CM::FULLNAMEC, QStringLiteral("Ana Lopez"));
        r.set(f::CM::DOJONAME, QStringLiteral("Shotokan"));
    });
    pick("?CALLLOOKUP:5", "SelectTournamentList", t::TournamentList, [](Record& r) {
        r.set(f::TOL::CODIGODEEVENTO, QStringLiteral("T2024"));
        r.set(f::TOL::FECHAEVENTO, QDate(2026, 12, 19));
    });
    press(QStringLiteral("?BUTTON4")); // "1Round", no save yet
    const Record r = stored(id);
    EXPECT_EQ(r.str(L().panel(Panel::E1R1A).team), QStringLiteral("Tigers"));
    EXPECT_EQ(r.lng(f::KE212::IDNUMERODEEQUIPO1), 7);
    EXPECT_EQ(r.str(L().panel(Panel::E1R1A).members[0].name), QStringLiteral("Ana Lopez"));
    EXPECT_EQ(r.str(L().panel(Panel::E1R1A).members[0].dojo), QStringLiteral("Shotokan"));
    EXPECT_EQ(r.str(f::KE212::CODIGODEEVENTO), QStringLiteral("T2024"));
    EXPECT_EQ(r.value(f::KE212::FECHAEVENTO), Value(QDate(2026, 12, 19)));
    EXPECT_EQ(database->globals().str("GLO:Team3SB1"), QString::number(id));

    // The round's first bout fought on its bout window, then the form cancelled: the event the window wrote into
    // stays, with its teams and the bout, and only what was typed since goes.
    for (fw::Procedure* p : rt->openProcedures())
        if (p != host && p != form)
            p->finish(Response::Cancelled);
    QApplication::processEvents();
    fight(id, "UpDateScoreBoard21111", 1, 2, 1);
    const Record fought = stored(id);
    pressOn(form, QStringLiteral("?CANCEL"));
    QApplication::processEvents();
    EXPECT_EQ(response, Response::Cancelled);
    const Record kept = stored(id);
    ASSERT_TRUE(kept.hasRow()) << "a Cancel does not remove the event its bout windows wrote into";
    EXPECT_EQ(kept.str(L().panel(Panel::E1R1A).team), QStringLiteral("Tigers"));
    for (const Panel p : {Panel::E1R1A, Panel::E2R1R}) {
        const team::Member& m = L().panel(p).members[0];
        EXPECT_EQ(kept.value(m.winBox), fought.value(m.winBox));
        EXPECT_EQ(kept.value(m.score.points), fought.value(m.score.points));
    }
}

// What each kumite form stores the moment a control is accepted, read back from the file: the controls its list
// names store the event once their rule has run (a team number with the team the register brings, a member with
// the dojo, an unknown number with the team picked for it); those the list leaves out change the buffer only (the
// four-team form's Score entries and fourth members, its decision boxes).
TEST_F(TeamForm, AnAcceptedControlStoresWhatItsFormsListNames)
{
    for (const char* picker : {"SelectEquipos", "SelectCompetidor"})
        fw::registerProcedure(*rt, QString::fromLatin1(picker), [picker](fw::Runtime& r, ThreadContext& c) {
            return std::make_unique<test::StubPicker>(r, c, QString::fromLatin1(picker));
        });
    Table& teams = other->table(t::Equipos);
    teams.rec().clear();
    teams.rec().set(f::EQU::IDNUMERODEEQUIPO, std::int64_t{7});
    teams.rec().set(f::EQU::NOMBREDEEQUIPO, QStringLiteral("Tigers"));
    ASSERT_TRUE(teams.insert().ok());
    const Record tigers = teams.rec();
    Table& people = other->table(t::Competidor);
    people.rec().clear();
    people.rec().set(f::CM::FULLNAMEC, QStringLiteral("Ana Lopez"));
    people.rec().set(f::CM::DOJONAME, QStringLiteral("Shotokan"));
    ASSERT_TRUE(people.insert().ok());

    const team::PanelFields& t1 = L().panel(Panel::E1R1A);
    const Field id1 = f::KE212::IDNUMERODEEQUIPO1;
    const struct {
        const char* what;
        QString form;
        Field field;
        const char* typed; // nullptr: a box, pressed
        bool stored;
        Field also; // a field the same write carries, with the text it holds then
        const char* alsoHolds;
        bool picks = false; // the typed number is unknown: the picker opens and the Tigers are picked
    } cases[] = {
        {"a team number", kFour, id1, "7", true, t1.team, "Tigers"},
        {"an unknown number, picked", kFour, id1, "9", true, t1.team, "Tigers", true},
        {"a member", kFour, t1.members[0].name, "Ana Lopez", true, t1.members[0].dojo, "Shotokan"},
        {"a fourth member", kFour, t1.members[3].name, "Ana Lopez", false, t1.members[3].dojo, ""},
        {"a Win entry", kFour, t1.members[0].score.result, "1", true, {}, nullptr},
        {"a Score entry", kFour, t1.members[0].score.points, "3", false, {}, nullptr},
        {"a decision box", kFour, t1.hantei, nullptr, false, {}, nullptr},
        {"a team number", kThree, id1, "7", true, t1.team, "Tigers"},
        {"a Score entry", kThree, t1.members[1].score.points, "3", true, {}, nullptr},
        {"Team 2's member in round 2", kThree, L().panel(Panel::E4R1R).members[0].name, "Ken Sato", true, {}, nullptr},
        {"a decision box", kThree, t1.hantei, nullptr, true, {}, nullptr},
        {"a team number", kKata, id1, "7", true, t1.team, "Tigers"},
        {"a member", kKata, t1.members[0].name, "Ana Lopez", true, t1.members[0].dojo, "Shotokan"},
        {"a member's dojo", kKata, t1.members[1].dojo, "Goju", true, {}, nullptr},
        {"team 1's fourth member's dojo", kKata, t1.members[3].dojo, "Goju", false, {}, nullptr},
        {"a third member of the final", kKata, L().panel(Panel::W1R3R).members[2].name, "Ken Sato", false, {}, nullptr},
        {"a \"Draw:\" box", kKata, L().event().draw[1], nullptr, false, {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form.toStdString() + ": " + c.what);
        const std::int64_t id = storeEvent([](Record& r) { r.set(L().event().draw[0], DecimalValue::fromInt(1)); });
        open(c.form, id, Request::Change);
        ASSERT_TRUE(form);
        const Record before = stored(id);
        if (c.typed) {
            auto* entry = qobject_cast<QLineEdit*>(form->window()->control(controlOf(c.field)));
            ASSERT_TRUE(entry);
            entry->setText(QString::fromLatin1(c.typed));
            emit entry->editingFinished();
            QApplication::processEvents();
        } else {
            press(c.field);
        }
        if (c.picks) {
            fw::Procedure* picker = rt->find(QStringLiteral("SelectEquipos"));
            ASSERT_TRUE(picker);
            EXPECT_EQ(stored(id).lng(id1), 0) << "stored once the pick is made";
            ctx->table(t::Equipos).rec() = tigers;
            picker->finish(Response::Completed);
            QApplication::processEvents();
        }
        const Record buffer = ctx->table(t::KumiteEquipo5).rec();
        ASSERT_NE(buffer.value(c.field), before.value(c.field)) << "the form took the value";
        const Record r = stored(id);
        EXPECT_EQ(r.value(c.field), c.stored ? buffer.value(c.field) : before.value(c.field));
        if (c.alsoHolds) {
            EXPECT_EQ(r.str(c.also), QString::fromLatin1(c.alsoHolds));
        }
        closeForm();
    }
}

// A new four-team event whose team and member are accepted before any save: both are in the file and the event is a
// kept one (a program killed now leaves it for the next start, which removes only rows nothing but their priming
// wrote); Cancel asks and then withdraws it with what was stored.
TEST_F(TeamForm, ANewEventsAcceptedTeamSurvivesAKillAndGoesWithCancel)
{
    Table& teams = other->table(t::Equipos);
    teams.rec().clear();
    teams.rec().set(f::EQU::IDNUMERODEEQUIPO, std::int64_t{7});
    teams.rec().set(f::EQU::NOMBREDEEQUIPO, QStringLiteral("Tigers"));
    ASSERT_TRUE(teams.insert().ok());
    Table& t = ctx->table(t::KumiteEquipo5);
    t.rec().clear();
    ASSERT_TRUE(t.prime().ok()); // as the list's "&Insert" prepares it
    const std::int64_t id = t.rec().lng(f::KE212::IDNUMERODEEVENTOEQUIPO), row = t.rec().rowId();
    host->call(kFour, Request::Insert, [this](Response x) { response = x; });
    QApplication::processEvents();
    form = rt->find(kFour);
    ASSERT_TRUE(form);
    EXPECT_TRUE(database->newRows().holds("KumiteEquipo5", row)) << "the opening's defaults keep it new";
    auto* entry = qobject_cast<QLineEdit*>(form->window()->control(controlOf(f::KE212::IDNUMERODEEQUIPO1)));
    ASSERT_TRUE(entry);
    entry->setText(QStringLiteral("7"));
    emit entry->editingFinished();
    QApplication::processEvents();
    Record r = stored(id);
    EXPECT_EQ(r.lng(f::KE212::IDNUMERODEEQUIPO1), 7);
    EXPECT_EQ(r.str(L().panel(Panel::E1R1A).team), QStringLiteral("Tigers"));
    EXPECT_EQ(r.dec(f::KE212::KEYDE34), DecimalValue::fromInt(static_cast<int>(team::EventKind::FourTeams)));
    EXPECT_FALSE(database->newRows().holds("KumiteEquipo5", row)) << "a kept record: the next start leaves it";

    messages.clear();
    answers = {1}; // "&No": the form stays
    press(QStringLiteral("?CANCEL"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.back().text, fw::formtext::confirmCancel);
    EXPECT_FALSE(response.has_value());
    press(QStringLiteral("?CANCEL")); // "&Yes"
    EXPECT_EQ(response, Response::Cancelled);
    other->table(t::KumiteEquipo5).rec().clear();
    other->table(t::KumiteEquipo5).rec().set(f::KE212::IDNUMERODEEVENTOEQUIPO, id);
    EXPECT_FALSE(other->table(t::KumiteEquipo5).tryFetch(k::KE212::KEYIDNUMERODEEVENTOEQUIPO).ok())
        << "a cancelled new event goes with what its controls stored";
}

// On a new data folder the first team event of each form saves at once: no picker opens for what the form gave it.
TEST_F(TeamForm, AFirstEventOfEachFormSavesAtOnce)
{
    for (const QString& name : {kFour, kThree, QStringLiteral("UpdateEquipo3Kata")}) {
        SCOPED_TRACE(name.toStdString());
        ctx->table(t::KumiteEquipo5).rec().clear();
        response.reset();
        host->call(name, Request::Insert, [this](Response x) { response = x; });
        QApplication::processEvents();
        form = rt->find(name);
        ASSERT_TRUE(form);
        const std::int64_t id = ctx->table(t::KumiteEquipo5).rec().lng(f::KE212::IDNUMERODEEVENTOEQUIPO);
        press(QStringLiteral("?SAVE")); // "Register and Save Results"
        QApplication::processEvents();
        EXPECT_EQ(rt->openProcedures().size(), 2u) << "the form, and no picker";
        EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages.back().text.toStdString());
        // stored with its opening defaults; nothing changed since, so it stays the new record it was (below)
        EXPECT_EQ(stored(id).str(f::KE212::CATEGORIA), QStringLiteral("MIXTA"));
        closeForm();
        messages.clear();
    }
}

// "Register and Save Results" on a fresh event changes nothing: the event stays new (a killed program's blank row,
// which the next start removes), and OK then saves it. With a score typed in, the same button saves it at once.
TEST_F(TeamForm, RegisterAndSaveKeepsAFreshEventOnlyOnceItHoldsSomething)
{
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "a score typed" : "nothing typed");
        ctx->table(t::KumiteEquipo5).rec().clear();
        response.reset();
        host->call(kFour, Request::Insert, [this](Response x) { response = x; });
        QApplication::processEvents();
        form = rt->find(kFour);
        ASSERT_TRUE(form);
        const std::int64_t row = ctx->table(t::KumiteEquipo5).rec().rowId();
        if (typed)
            qobject_cast<QLineEdit*>(
                form->window()->control(controlOf(L().panel(Panel::E1R1A).members[0].score.points)))
                ->setText(QStringLiteral("2"));
        press(QStringLiteral("?SAVE"));
        QApplication::processEvents();
        EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages.back().text.toStdString());
        EXPECT_EQ(database->newRows().holds("KumiteEquipo5", row), !typed);
        EXPECT_EQ(qobject_cast<fw::FormProcedure*>(form)->mode(), typed ? Request::Change : Request::Insert);
        press(QStringLiteral("?OK"));
        QApplication::processEvents();
        EXPECT_EQ(response, Response::Completed);
        EXPECT_FALSE(database->newRows().holds("KumiteEquipo5", row)) << "saved by OK";
        closeForm();
        messages.clear();
    }
}

TEST_F(TeamForm, AFormRefusesAnEventOfAnotherKind)
{
    const std::int64_t id = storeEvent([](Record& r) {
        r.set(f::KE212::KEYDE34, DecimalValue::fromInt(static_cast<int>(team::EventKind::ThreeTeamKata)));
    });
    open(kFour, id, Request::Change);
    for (fw::Procedure* p : rt->openProcedures())
        if (p != host && p->name() != kFour)
            p->finish(Response::Cancelled); // the message
    QApplication::processEvents();
    ASSERT_TRUE(response.has_value());
    EXPECT_EQ(*response, Response::Cancelled);
    EXPECT_EQ(stored(id).str(f::KE212::MODALIDAD), QString());
}

TEST_F(TeamForm, TheKataMatchIsMarkedAsSuchAndCountsItsRoundRobin)
{
    const std::int64_t id = storeEvent([](Record& r) {
        wins(r, Panel::E1R1A, 3); // round 1: Team 1
        wins(r, Panel::E4R1R, 3); // round 2: Team 2
        wins(r, Panel::W1R3R, 3); // the final: Team 3
        wins(r, Panel::E2R1R, 2);
        r.set(L().event().draw[5], DecimalValue::fromInt(1));
    });
    const QString kata = QStringLiteral("UpdateEquipo3Kata");
    open(kata, id, Request::Change);
    ASSERT_TRUE(form);
    EXPECT_EQ(stored(id).dec(f::KE212::KEYDE34), DecimalValue::fromInt(13)) << "marked when first opened";
    QStringList prompts;
    for (const QLabel* l : form->window()->widget()->findChildren<QLabel*>())
        prompts << l->text();
    EXPECT_TRUE(prompts.contains(QStringLiteral("Team2 R 2 Re:"))) << "team 2's second match, as the form spells it";
    EXPECT_FALSE(prompts.contains(QStringLiteral("Team 2 R 2 Re:")));
    EXPECT_TRUE(prompts.contains(QStringLiteral("Team 3 R 2 Re:")));
    EXPECT_FALSE(form->window()->control(controlOf(L().panel(Panel::E1R1A).members[0].kiken)))
        << "a kata bout has no withdrawal";
    auto* list = qobject_cast<QAbstractButton*>(form->window()->control(QStringLiteral("?BUTTON4:2")));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->text(), QStringLiteral("Traditional")) << "no round buttons: the judges' lists instead";
    press(QStringLiteral("?SAVE"));
    const Record r = stored(id);
    // One match win each; bouts over two matches 3, 5, 3 (Team 1 and 3 level): gold Team 2 with its bouts.
    EXPECT_EQ(r.str(L().event().places[0].name), QStringLiteral("Team 2  5"));
    EXPECT_EQ(r.str(L().event().places[1].name), QString());
    EXPECT_EQ(r.str(L().panel(Panel::E4R1R).team), QStringLiteral("Team 2"));
    EXPECT_EQ(r.str(L().panel(Panel::W2R3R).team), QStringLiteral("Team 1"));
    form->finish(Response::Cancelled);
    QApplication::processEvents();
    open(kThree, id, Request::Change); // a kumite form refuses the kata match
    EXPECT_EQ(rt->find(kThree) && !rt->find(kThree)->isFinished(), false);
}

// Opening defaults by form: the modality of its Part (the three-team form's the four-team form's text) and, for the
// kata match alone, the active tournament's event code; a filled field keeps its value. The kata match's OK saves
// and closes (the kumite forms keep theirs shut) and its "Register and Save Results" is there from the start.
TEST_F(TeamForm, OpeningDefaultsAndTheKataMatchsOk)
{
    const struct {
        QString form;
        const char *modality, *code;
        bool ok;
    } cases[] = {{kFour, "Kumite Equipo 4", "", false},
                 {kThree, "Kumite Equipo 4", "", false},
                 {QStringLiteral("UpdateEquipo3Kata"), "Kata Equipo", "T2024", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form.toStdString());
        const std::int64_t blank = storeEvent();
        const std::int64_t filled = storeEvent([](Record& r) {
            r.set(f::KE212::CODIGODEEVENTO, QStringLiteral("OPEN25"));
            r.set(f::KE212::MODALIDAD, QStringLiteral("Kata Libre"));
        });
        open(c.form, blank, Request::Change);
        ASSERT_TRUE(form);
        Record r = stored(blank);
        EXPECT_EQ(r.str(f::KE212::MODALIDAD), QString::fromLatin1(c.modality));
        EXPECT_EQ(r.str(f::KE212::CODIGODEEVENTO), QString::fromLatin1(c.code));
        EXPECT_EQ(r.str(f::KE212::DIVICION), QStringLiteral("MIXTA"));
        EXPECT_EQ(form->window()->control(QStringLiteral("?OK"))->isEnabled(), c.ok);
        EXPECT_EQ(form->window()->control(QStringLiteral("?SAVE"))->isEnabled(), c.ok);
        closeForm();
        open(c.form, filled, Request::Change);
        ASSERT_TRUE(form);
        r = stored(filled);
        EXPECT_EQ(r.str(f::KE212::MODALIDAD), QStringLiteral("Kata Libre"));
        EXPECT_EQ(r.str(f::KE212::CODIGODEEVENTO), QStringLiteral("OPEN25"));
        closeForm();
    }

    // A new match from its list: it shows on the event-code tab, and OK stores the typed score and closes.
    auto* list = qobject_cast<fw::ListProcedure*>(rt->start(QStringLiteral("BrowseEquipo3Kata")));
    ASSERT_TRUE(list);
    list->chooseTab(2); // "&3) Event Code": the active tournament's matches
    const size_t before = list->pager().rows().size();
    list->insertRecord();
    QApplication::processEvents();
    form = rt->find(QStringLiteral("UpdateEquipo3Kata"));
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->frameWidget()->windowTitle().endsWith(QStringLiteral("(New)")));
    const Field score = L().panel(Panel::E1R1A).members[0].score.points;
    auto* entry = qobject_cast<QLineEdit*>(form->window()->control(controlOf(score)));
    ASSERT_TRUE(entry);
    entry->setText(QStringLiteral("8.5"));
    press(QStringLiteral("?OK"));
    EXPECT_FALSE(rt->find(QStringLiteral("UpdateEquipo3Kata"))) << "OK closes the form";
    ASSERT_EQ(list->pager().rows().size(), before + 1);
    const std::int64_t id = list->currentRow()->primary().lng(f::KE212::IDNUMERODEEVENTOEQUIPO.index);
    const Record saved = stored(id);
    EXPECT_EQ(saved.dec(score).toString(2), "8.50");
    EXPECT_EQ(saved.str(f::KE212::CODIGODEEVENTO), QStringLiteral("T2024"));
    EXPECT_EQ(saved.dec(f::KE212::KEYDE34), DecimalValue::fromInt(static_cast<int>(team::EventKind::ThreeTeamKata)));

    // Viewed, OK only closes: nothing is written.
    list->viewRecord();
    QApplication::processEvents();
    form = rt->find(QStringLiteral("UpdateEquipo3Kata"));
    ASSERT_TRUE(form);
    qobject_cast<QLineEdit*>(form->window()->control(controlOf(score)))->setText(QStringLiteral("9"));
    press(QStringLiteral("?OK"));
    EXPECT_FALSE(rt->find(QStringLiteral("UpdateEquipo3Kata")));
    EXPECT_EQ(stored(id).values(), saved.values());
    list->finish(Response::Cancelled);
    QApplication::processEvents();
}

// The "Colores:" of a team carried into a final looks its value up in Colores as it gets the focus: an unknown
// colour opens SelectColores (a pick takes the register's spelling, a cancel keeps the value), a known one opens
// nothing.
TEST_F(TeamForm, ACarriedTeamsColourIsLookedUpInColores)
{
    fw::registerProcedure(*rt, QStringLiteral("SelectColores"), [](fw::Runtime& r, ThreadContext& c) {
        return std::make_unique<test::StubPicker>(r, c, QStringLiteral("SelectColores"));
    });
    Table& colours = other->table(t::Colores);
    colours.rec().clear();
    colours.rec().set(f::COL::COLORES, QStringLiteral("ROJO"));
    ASSERT_TRUE(colours.insert().ok());
    const Record rojo = colours.rec();
    enum class Then { Picks, Cancels, NoPicker };
    const struct {
        QString form;
        Panel panel;
        const char* colour;
        Then then;
        const char* after;
    } cases[] = {
        {kFour, Panel::W1R3R, "AZUL", Then::Cancels, "AZUL"},
        {kFour, Panel::L2R4A, "", Then::Picks, "ROJO"},
        {kThree, Panel::W2R3R, "VERDE", Then::Picks, "ROJO"},
        {QStringLiteral("UpdateEquipo3Kata"), Panel::W1R3R, "rojo", Then::NoPicker, "rojo"},
        {QStringLiteral("UpdateEquipo3Kata"), Panel::W2R3R, "AZUL", Then::Picks, "ROJO"},
    };
    for (const auto& c : cases) {
        const Field colour = L().panel(c.panel).colour;
        SCOPED_TRACE(c.form.toStdString() + " " + controlOf(colour).toStdString());
        const std::int64_t id = storeEvent([&](Record& r) { r.set(colour, QString::fromLatin1(c.colour)); });
        open(c.form, id, Request::Change);
        ASSERT_TRUE(form);
        ASSERT_TRUE(form->window()->control(controlOf(colour)));
        form->window()->post({fw::EventKind::Selected, controlOf(colour)});
        QApplication::processEvents();
        fw::Procedure* picker = rt->find(QStringLiteral("SelectColores"));
        ASSERT_EQ(picker != nullptr, c.then != Then::NoPicker);
        if (picker) {
            if (c.then == Then::Picks)
                ctx->table(t::Colores).rec() = rojo;
            picker->finish(c.then == Then::Picks ? Response::Completed : Response::Cancelled);
            QApplication::processEvents();
        }
        EXPECT_EQ(ctx->table(t::KumiteEquipo5).rec().str(colour), QString::fromLatin1(c.after));
        closeForm();
    }
}

// The kata match's window, 598 x 384: Cancel, OK and "Register and Save Results" one under the other right of the
// sheet, with their pictures; under the sheet the four bout lists with the team kata picture, then the two prints.
TEST(TeamKataMatchWindow, TheColumnAndTheBottomRowInTheirOrderWithTheirPictures)
{
    const fw::WindowDecl w = arenadesk::team_events::teamEventWindow(arenadesk::team_events::threeTeamKata());
    EXPECT_EQ(std::pair(w.at.w, w.at.h), std::pair(598, 384));
    const fw::At sheet = w.controls.front().at;
    EXPECT_EQ(std::tuple(sheet.x, sheet.y, sheet.w, sheet.h), std::tuple(1, 1, 504, 349));
    QStringList column, row;
    int columnY = -1, rowX = -1;
    for (const fw::ControlDecl& c : w.controls) {
        if (c.kind != fw::ControlKind::Button)
            continue;
        const QString shown = c.text + QLatin1Char('/') + c.icon;
        if (!c.icon.isEmpty()) {
            EXPECT_FALSE(fw::builtInPicture(c.icon).isEmpty()) << c.icon.toStdString();
        }
        if (c.at.x >= sheet.x + sheet.w) { // right of the sheet, each under the one before
            column << shown;
            EXPECT_GT(c.at.y, columnY) << shown.toStdString();
            EXPECT_LE(c.at.x + c.at.w, w.at.w) << shown.toStdString();
            columnY = c.at.y;
        } else { // under the sheet, each right of the one before
            row << shown;
            EXPECT_GE(c.at.y, sheet.y + sheet.h) << shown.toStdString();
            EXPECT_LE(c.at.y + c.at.h, w.at.h) << shown.toStdString();
            EXPECT_GT(c.at.x, rowX) << shown.toStdString();
            rowX = c.at.x;
        }
    }
    EXPECT_EQ(column, (QStringList{"&Cancel/WACANCEL.ICO", "&OK/WAOK.ICO", "Register and Save Results/"}));
    EXPECT_EQ(row, (QStringList{"Traditional/TeamKata.png", "WKF 3/TeamKata.png", "WKF 5/TeamKata.png",
                                "WKF 7/TeamKata.png", "Print Round 1/", "Print Round 2/"}));
}

TEST(TeamLists, EachListShowsItsKindsTintedBySize)
{
    using arenadesk::team_events::kindColor;
    EXPECT_NE(kindColor(4), kindColor(3));
    EXPECT_EQ(kindColor(13), kindColor(3));
    EXPECT_EQ(kindColor(0), fw::kNoColor);
    const fw::ListDecl four = arenadesk::team_events::teamEventList(arenadesk::team_events::fourTeams());
    EXPECT_EQ(four.form, kFour);
}

// The team event lists' first-page and last-page buttons under the list; the kata match list has the whole browse
// toolbar there, and its buttons show their pictures.
TEST(TeamLists, NavigationButtonsAndPictures)
{
    using namespace arenadesk::team_events;
    const std::string pages = "pages Go to the First Page/Go to the Last Page under the list; pictures ";
    EXPECT_EQ(test::listLook(teamEventList(fourTeams())).line(), pages + "; list ; search ; entries ");
    EXPECT_EQ(test::listLook(teamEventList(threeTeamKata())).line(),
              "pages " + test::toolbarTips().join(QLatin1Char('/')).toStdString() +
                  " under the list; pictures &View WAVIEW.ICO/&Insert WAINSERT.ICO/&Change WACHANGE.ICO/&Delete "
                  "WADELETE.ICO/&Close WACLOSE.ICO; list ; search ; entries ");
}

// The four-team list's headers stand as its table of columns says: "Match Result" left, the next seven centred, the
// last three left; "Event Director" is decimal-aligned (right, for a text); each column carries its tip.
TEST(TeamLists, TheFourTeamListsHeadersAndTips)
{
    const fw::ListDecl four = arenadesk::team_events::teamEventList(arenadesk::team_events::fourTeams());
    auto letter = [](fw::Align a) { return a == fw::Align::Right ? 'R' : a == fw::Align::Center ? 'C' : 'L'; };
    QString heads, cells;
    QStringList tips;
    for (const fw::ListColumn& c : four.columns) {
        heads += QLatin1Char(letter(c.headerAlign));
        cells += QLatin1Char(letter(c.align));
        tips << c.tip;
    }
    EXPECT_EQ(heads, "LCCCCCCCLLL");
    EXPECT_EQ(cells, "CRRLLLRLLLL");
    EXPECT_EQ(tips.join(QLatin1Char('|')), QString::fromUtf8("|ID Evento Equipo|Fecha Evento|Codigo de Evento|Nombre "
                                                             "Entrenador|Categoría|Nombre Director Evento|Nombre "
                                                             "Torneo|Direccion|Divisiones|Modalidad"));
}

// Each team list's own tabs and columns, and under the list the highlighted event's team names and queue state,
// following the highlight and never written.
TEST_F(TeamForm, EachTeamListShowsItsTabsColumnsAndTheHighlightedEvent)
{
    const QStringList threeTabs = {"&1) Team Event ID", "&2) Event Date", "&3) Event Code",   "&4) Category",
                                   "&5) Division",      "&6) Modality",   "&7) Team Event ID"};
    const QStringList threeColumns = {"Team ID",  "Date",     "Event Code",      "Category",
                                      "Division", "Modality", "Tournament Name", "Address"};
    const struct {
        const char* list;
        QStringList tabs, columns;
        int teams;
        const char* queueTip; // only the kata match list's queue state carries one
    } cases[] = {
        {"BrowseEquipo5",
         {"&1) Team Event ID", "&2) Event Date", "&3) Event Code", "&4) Category", "&5) Modality", "&6) Division",
          "&7) Event"},
         {"Team Event ID", "Event Date", "Event Code", "Coach Name", " Category", "Event Director", "Tournament Name",
          "Address", "Division", "Modality"},
         4,
         ""},
        {"BrowseEquipo3", threeTabs, threeColumns, 3, ""},
        {"BrowseEquipo3Kata", threeTabs, threeColumns, 3, "Queue"},
    };
    const std::int64_t older = storeEvent();
    storeEvent([](Record& r) {
        r.set(L().panel(Panel::E1R1A).team, QStringLiteral("Tigres"));
        r.set(f::KE212::QUEUE, QStringLiteral("3"));
    });
    const Field names[] = {L().panel(Panel::E1R1A).team, L().panel(Panel::E2R1R).team, L().panel(Panel::E3R1A).team,
                           L().panel(Panel::E4R1R).team};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        auto* l = qobject_cast<fw::ListProcedure*>(rt->start(QString::fromLatin1(c.list)));
        ASSERT_TRUE(l);
        QStringList tabs, columns;
        for (const fw::SortOrder& o : l->decl().orders)
            tabs << o.caption;
        for (const fw::ListColumn& col : l->decl().columns)
            if (!col.matchResult)
                columns << col.title;
        EXPECT_EQ(tabs, c.tabs);
        EXPECT_EQ(columns, c.columns);
        fw::BuiltWindow& w = *l->window();
        auto name = [&w](Field f) {
            return w.displayedText(arenadesk::team_events::controlOf(f) + QStringLiteral(":2")).trimmed();
        };
        for (int n = 0; n < 4; ++n)
            EXPECT_EQ(w.control(controlOf(names[n]) + QStringLiteral(":2")) != nullptr, n < c.teams) << n;
        QWidget* queue = w.control(QStringLiteral("?KE212:QUEUE"));
        ASSERT_TRUE(queue);
        EXPECT_FALSE(queue->isEnabled());
        EXPECT_EQ(queue->toolTip(), QLatin1String(c.queueTip));
        EXPECT_EQ(name(names[0]), QStringLiteral("Tigres")) << "the newest event first";
        EXPECT_EQ(name(names[1]), QStringLiteral("Team 2"));
        EXPECT_EQ(w.displayedText(QStringLiteral("?KE212:QUEUE")), QStringLiteral("QueueDone"));
        l->down();
        QApplication::processEvents();
        EXPECT_EQ(name(names[0]), QStringLiteral("Team 1"));
        EXPECT_EQ(w.displayedText(QStringLiteral("?KE212:QUEUE")), QStringLiteral("QueueStop"));
        EXPECT_EQ(l->currentRow()->primary().lng(f::KE212::IDNUMERODEEVENTOEQUIPO.index), older);
        l->finish(Response::Cancelled);
        QApplication::processEvents();
    }
}

// A team's register number typed into "Team ID Number:" fills the team from its row, without the picker; a number the
// register does not hold opens it. Entered with team 0 (no team yet) nothing opens, so the number typed lands there;
// a picker closed without a pick leaves the cursor in the entry.
TEST_F(TeamForm, ATypedTeamNumberFillsTheTeamFromTheRegister)
{
    fw::registerProcedure(*rt, QStringLiteral("SelectEquipos"), [](fw::Runtime& r, ThreadContext& c) {
        return std::make_unique<test::StubPicker>(r, c, QStringLiteral("SelectEquipos"));
    });
    Table& teams = other->table(t::Equipos);
    teams.rec().clear();
    teams.rec().set(f::EQU::IDNUMERODEEQUIPO, std::int64_t{7});
    teams.rec().set(f::EQU::NOMBREDEEQUIPO, QStringLiteral("Tigers"));
    teams.rec().set(f::EQU::ENTRENADO, QStringLiteral("Coach Ito"));
    ASSERT_TRUE(teams.insert().ok());
    const std::int64_t id = storeEvent();
    open(kFour, id, Request::Change);
    ASSERT_TRUE(form);
    form->frameWidget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->frameWidget()));
    auto* entry = qobject_cast<QLineEdit*>(form->window()->control(controlOf(f::KE212::IDNUMERODEEQUIPO1)));
    ASSERT_TRUE(entry);
    auto picker = [this] { return rt->find(QStringLiteral("SelectEquipos")); };
    // typed where the focus is, then Tab
    auto typed = [&](const char* text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, entry);
        entry->selectAll();
        QTest::keyClicks(focus, QString::fromLatin1(text));
        QTest::keyClick(focus, Qt::Key_Tab);
        QApplication::processEvents();
    };

    form->window()->select(controlOf(f::KE212::IDNUMERODEEQUIPO1)); // its tab comes to the front
    QApplication::processEvents();
    ASSERT_FALSE(picker()) << "team 0 opens nothing";
    typed("7");
    EXPECT_FALSE(picker()) << "a team's number is no cause for the picker";
    const Record& r = ctx->table(t::KumiteEquipo5).rec();
    EXPECT_EQ(r.lng(f::KE212::IDNUMERODEEQUIPO1), 7);
    EXPECT_EQ(r.str(L().panel(Panel::E1R1A).team), QStringLiteral("Tigers"));
    EXPECT_EQ(r.str(L().panel(Panel::E1R1A).coach), QStringLiteral("Coach Ito"));

    entry->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(picker());
    typed("8");
    ASSERT_TRUE(picker()) << "an unknown number opens the picker";
    picker()->finish(Response::Cancelled);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), entry);
    EXPECT_FALSE(picker()) << "the cursor back in its entry opens nothing";
    EXPECT_EQ(r.lng(f::KE212::IDNUMERODEEQUIPO1), 8);
    EXPECT_EQ(r.str(L().panel(Panel::E1R1A).team), QString()) << "a cancelled pick clears the team";
    closeForm();
}

// Each look-up button opens its register's picker and fills the field beside it with the picked row; the three-team
// forms number their buttons otherwise than the four-team form ("?CALLLOOKUP:4" is Team 4's "TEAM" button there,
// the draw bout of Team 2's second match here).
TEST_F(TeamForm, EachLookupButtonFillsTheFieldBesideIt)
{
    for (const char* picker : {"SelectTatamiMats", "SelectEquipos", "SelectCompetidor"})
        fw::registerProcedure(*rt, QString::fromLatin1(picker), [picker](fw::Runtime& r, ThreadContext& c) {
            return std::make_unique<test::StubPicker>(r, c, QString::fromLatin1(picker));
        });
    auto add = [this](TableId table, const std::function<void(Record&)>& fill) {
        Table& t = other->table(table);
        t.rec().clear();
        fill(t.rec());
        EXPECT_TRUE(t.insert().ok());
        return t.rec();
    };
    add(t::TatamiMats, [](Record& r) { r.set(f::TAT::TATAMIMATSNO, QStringLiteral("TATAMI MAT 1")); });
    const Record mat = add(t::TatamiMats, [](Record& r) { r.set(f::TAT::TATAMIMATSNO, QStringLiteral("MAT 9")); });
    const Record tigers = add(t::Equipos, [](Record& r) {
        r.set(f::EQU::IDNUMERODEEQUIPO, std::int64_t{7});
        r.set(f::EQU::NOMBREDEEQUIPO, QStringLiteral("Tigers"));
    });
    const Record ana = add(t::Competidor, [](Record& r) {
        r.set(f::CM::FULLNAMEC, QStringLiteral("Ana Lopez"));
        r.set(f::CM::DOJONAME, QStringLiteral("Shotokan"));
    });
    const struct {
        QString form;
        const char* button;
        const char* picker;
        TableId table;
        const Record& row;
        Field field;
        const char* value;
    } cases[] = {
        {kFour, "?CALLLOOKUP:37", "SelectTatamiMats", t::TatamiMats, mat, f::KE212::TATAMIMATSNO, "MAT 9"},
        {kFour, "?CALLLOOKUP:4", "SelectEquipos", t::Equipos, tigers, L().panel(Panel::E4R1R).team, "Tigers"},
        {kFour, "?CALLLOOKUP:15", "SelectCompetidor", t::Competidor, ana, L().panel(Panel::E3R1A).members[0].dojo,
         "Shotokan"},
        {kFour, "?CALLLOOKUP:36", "SelectCompetidor", t::Competidor, ana, L().panel(Panel::L2R4A).tiebreak.name,
         "Ana Lopez"},
        {kThree, "?CALLLOOKUP:17", "SelectTatamiMats", t::TatamiMats, mat, f::KE212::TATAMIMATSNO, "MAT 9"},
        {kThree, "?CALLLOOKUP:3", "SelectEquipos", t::Equipos, tigers, L().panel(Panel::E3R1A).team, "Tigers"},
        {kThree, "?CALLLOOKUP:4", "SelectCompetidor", t::Competidor, ana, L().panel(Panel::E4R1R).tiebreak.name,
         "Ana Lopez"},
        {kThree, "?CALLLOOKUP:33", "SelectCompetidor", t::Competidor, ana, L().panel(Panel::E3R1A).members[3].name,
         "Ana Lopez"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form.toStdString() + " " + c.button);
        open(c.form, storeEvent(), Request::Change);
        ASSERT_TRUE(form);
        press(QString::fromLatin1(c.button));
        fw::Procedure* picker = rt->find(QString::fromLatin1(c.picker));
        ASSERT_TRUE(picker);
        ctx->table(c.table).rec() = c.row;
        picker->finish(Response::Completed);
        QApplication::processEvents();
        EXPECT_EQ(ctx->table(t::KumiteEquipo5).rec().str(c.field).trimmed(), QString::fromLatin1(c.value));
        closeForm();
    }
}

// The match counts' pictures: the four-team form's round 4 shows them whole with zero as 0, the other rounds blank
// at zero.
TEST(TeamWindow, TheLosersMatchShowsItsCountsWhole)
{
    namespace te = arenadesk::team_events;
    const fw::WindowDecl w = te::teamEventWindow(te::fourTeams());
    const struct {
        Field field;
        const char* picture;
    } cases[] = {
        {L().panel(Panel::L1R4A).side.result, "@n-10.0"},
        {L().panel(Panel::L2R4A).side.points, "@n-10.0"},
        {L().panel(Panel::E1R1A).side.result, "@n-10B"},
        {L().panel(Panel::W1R3R).side.points, "@n-10B"},
        {L().event().teamId[0], "@n-10B"}, // blank until a team is chosen
        {L().event().teamId[3], "@n-10B"},
    };
    for (const auto& c : cases) {
        const fw::ControlDecl* d = test::declaredControl(w.controls, controlOf(c.field));
        ASSERT_TRUE(d) << controlOf(c.field).toStdString();
        EXPECT_EQ(d->picture, QString::fromLatin1(c.picture)) << controlOf(c.field).toStdString();
    }
}

// The controls each form names with their field's second name, bound to that field, and where the field has a second
// copy of its value (the four-team form's key diagram), that copy under the plain name.
TEST(TeamWindow, ControlsCarryTheirFormsNames)
{
    namespace te = arenadesk::team_events;
    const struct {
        const te::Shape& shape;
        std::vector<const char*> second; // "?KE212:NAME:2", bound to KE212:NAME
        std::vector<const char*> plain;  // present under the plain name as well
    } cases[] = {
        {te::fourTeams(),
         {"TATAMIMATSNO", "DESEMPATE1", "DESEMPATE2", "DESEMPATE4", "DESEMPATE8", "HANTEYEW1R3R", "HANTEYEW2R3R",
          "COLOREW1R3R", "COLOREL1R4A", "ENTRENADOEL1R4A", "RESULTADOC4BEW2R3R", "RESULTADOC5E3R1A", "RESULTADOC1W2R3R",
          "SUPERTERCERLUGARBRONCE"},
         {"DESEMPATE3", "COLOREL2R4A", "RESULTADOC3BEW2R3R", "SUPERTERCERLUGARBRONCE"}},
        {te::threeTeams(),
         {"TATAMIMATSNO", "DESEMPATE1", "DESEMPATE3", "DESEMPATE6", "HANTEYEW1R3R", "HANTEYEW2R3R", "COLOREW2R3R",
          "COMPETIDORDESEMPATEEW1R3R", "RESULTADOC1EW2R3R", "RESULTADODBEW2R3R", "PUNTOSC2W1R3R", "COMBATID16",
          "COMBATID36", "ONDECK1", "ONDECK18"},
         {"HANTEYE1R1A", "RESULTADOC1BE1R1A", "COMBATID11"}},
        {te::threeTeamKata(),
         {"TATAMIMATSNO", "DESEMPATE1", "DESEMPATE6", "HANTEYEW1R3R", "COLOREW1R3R", "COMPETIDORDESEMPATEEW2R3R"},
         {"ONDECK1", "RESULTADOC1BEW1R3R"}},
    };
    for (const auto& c : cases) {
        const fw::WindowDecl w = te::teamEventWindow(c.shape);
        for (const char* name : c.second) {
            const QString control = QStringLiteral("?KE212:%1:2").arg(QLatin1String(name));
            SCOPED_TRACE(c.shape.form.toStdString() + " " + control.toStdString());
            const fw::ControlDecl* d = test::declaredControl(w.controls, control);
            ASSERT_TRUE(d);
            EXPECT_EQ(d->use.toUpper(), QStringLiteral("KE212:%1").arg(QLatin1String(name)));
            const bool copied = std::find_if(c.plain.begin(), c.plain.end(), [&](const char* p) {
                                    return QLatin1String(p) == QLatin1String(name);
                                }) != c.plain.end();
            EXPECT_EQ(test::declaredControl(w.controls, QStringLiteral("?KE212:%1").arg(QLatin1String(name))) !=
                          nullptr,
                      copied);
        }
        for (const char* name : c.plain)
            EXPECT_TRUE(test::declaredControl(w.controls, QStringLiteral("?KE212:%1").arg(QLatin1String(name))))
                << c.shape.form.toStdString() << " " << name;
    }
}

// Two boxes of the four-team form carry no tip, unlike the rest of their families; the three-team form's twins do.
// The members' look-up buttons carry none.
TEST(TeamWindow, TipsAsEachFormGivesThem)
{
    namespace te = arenadesk::team_events;
    const struct {
        const te::Shape& shape;
        const char* control;
        bool tipped;
    } cases[] = {
        {te::fourTeams(), "?KE212:KIKENDBEW1R3R", false}, {te::fourTeams(), "?KE212:RESULTADODBE3R1A", false},
        {te::fourTeams(), "?KE212:KIKENDBEW2R3R", true},  {te::fourTeams(), "?KE212:RESULTADODBE1R1A", true},
        {te::threeTeams(), "?KE212:KIKENDBEW1R3R", true}, {te::threeTeams(), "?KE212:RESULTADODBE3R1A", true},
        {te::fourTeams(), "?CALLLOOKUP:9", false},        {te::threeTeams(), "?CALLLOOKUP:14", false},
        {te::threeTeamKata(), "?CALLLOOKUP:9", false},
    };
    for (const auto& c : cases) {
        const fw::WindowDecl w = te::teamEventWindow(c.shape);
        const fw::ControlDecl* d = test::declaredControl(w.controls, QString::fromLatin1(c.control));
        ASSERT_TRUE(d) << c.control;
        EXPECT_EQ(!d->tip.isEmpty(), c.tipped) << c.shape.form.toStdString() << " " << c.control;
    }
}

// The bout numbers the scoreboard gives stand on the kumite round tabs without a caption of their own.
TEST(TeamWindow, TheBoutNumbersStandWithoutACaption)
{
    namespace te = arenadesk::team_events;
    for (const te::Shape* shape : {&te::fourTeams(), &te::threeTeams()}) {
        const fw::WindowDecl w = te::teamEventWindow(*shape);
        std::vector<const fw::ControlDecl*> captions;
        test::collectWithText(w.controls, QStringLiteral("Bout No.:"), captions);
        EXPECT_TRUE(captions.empty()) << shape->form.toStdString();
        EXPECT_TRUE(test::declaredControl(w.controls, QStringLiteral("?KE212:COMBATID21")));
    }
}

// A value typed in another letter case and found in its register keeps the spelling typed; a member's dojo comes
// from the register.
TEST_F(TeamForm, AFoundValueKeepsItsTypedSpelling)
{
    auto add = [this](TableId table, const std::function<void(Record&)>& fill) {
        Table& t = other->table(table);
        t.rec().clear();
        fill(t.rec());
        EXPECT_TRUE(t.insert().ok());
    };
    add(t::TatamiMats, [](Record& r) { r.set(f::TAT::TATAMIMATSNO, QStringLiteral("MAT 9")); });
    add(t::Competidor, [](Record& r) {
        r.set(f::CM::FULLNAMEC, QStringLiteral("Ana Lopez"));
        r.set(f::CM::DOJONAME, QStringLiteral("Shotokan"));
    });
    const team::Member& member = L().panel(Panel::E3R1A).members[0];
    const struct {
        QString form;
        Field field;
        const char* typed;
        std::optional<Field> brought;
        const char* broughtValue;
    } cases[] = {
        {kFour, f::KE212::TATAMIMATSNO, "mat 9", std::nullopt, ""},
        {kFour, member.name, "ANA LOPEZ", member.dojo, "Shotokan"},
        {kThree, member.name, "ana lopez", member.dojo, "Shotokan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form.toStdString() + " " + c.typed);
        open(c.form, storeEvent(), Request::Change);
        ASSERT_TRUE(form);
        const QString control = controlOf(c.field);
        auto* entry = qobject_cast<QLineEdit*>(form->window()->control(control));
        ASSERT_TRUE(entry);
        entry->setText(QString::fromLatin1(c.typed));
        ASSERT_TRUE(form->window()->update());
        form->window()->post({fw::EventKind::Accepted, control});
        QApplication::processEvents();
        EXPECT_FALSE(rt->find(QStringLiteral("SelectCompetidor"))) << "found: no picker";
        const Record& r = ctx->table(t::KumiteEquipo5).rec();
        EXPECT_EQ(r.str(c.field).trimmed(), QString::fromLatin1(c.typed));
        if (c.brought) {
            EXPECT_EQ(r.str(*c.brought).trimmed(), QString::fromLatin1(c.broughtValue));
        }
        closeForm();
    }
}

// The first tab shows the division information of the event's category, read again on each refresh.
TEST_F(TeamForm, TheCategorysDivisionInformationIsLookedUpOnEachRefresh)
{
    Table& cat = other->table(t::Categoria);
    cat.rec().clear();
    cat.rec().set(f::KAT::CATEGORIAS, QStringLiteral("Senior"));
    cat.rec().set(f::KAT::DIVICIONINFO, QStringLiteral("Adults"));
    ASSERT_TRUE(cat.insert().ok());
    for (const QString& name : {kFour, QStringLiteral("UpdateEquipo3Kata")}) {
        SCOPED_TRACE(name.toStdString());
        const std::int64_t id = storeEvent([](Record& r) { r.set(f::KE212::CATEGORIA, QStringLiteral("SENIOR")); });
        open(name, id, Request::Change);
        ASSERT_TRUE(form);
        auto* info = qobject_cast<QLineEdit*>(form->window()->control(QStringLiteral("?KAT:DIVICIONINFO")));
        ASSERT_TRUE(info);
        EXPECT_TRUE(info->isReadOnly());
        QApplication::processEvents();
        EXPECT_EQ(info->text().trimmed(), QStringLiteral("Adults")) << "the category is found whatever its case";
        cat.rec().set(f::KAT::DIVICIONINFO, QStringLiteral("Adults 18+"));
        ASSERT_TRUE(cat.update().ok());
        auto* fp = qobject_cast<fw::FormProcedure*>(form);
        ASSERT_TRUE(fp);
        fp->refresh();
        QApplication::processEvents();
        EXPECT_EQ(info->text().trimmed(), QStringLiteral("Adults 18+"));
        ctx->table(t::KumiteEquipo5).rec().set(f::KE212::CATEGORIA, QStringLiteral("Junior"));
        fp->refresh();
        QApplication::processEvents();
        EXPECT_EQ(info->text().trimmed(), QString()) << "no such category";
        cat.rec().set(f::KAT::DIVICIONINFO, QStringLiteral("Adults"));
        ASSERT_TRUE(cat.update().ok());
        closeForm();
    }
}

// Each team list and team event picker shows only the events of the kinds it serves, and those no form has marked
// yet, on its tabs and in "Search All" alike: the four-team list and the four-team bouts' picker leave out the
// three-team events and the kata matches, the three-team ones the four-team events and the kata matches, the kata
// match list the kumite events; the manual results' picker serves every team event.
TEST_F(TeamForm, EachListAndPickerShowsOnlyItsOwnKinds)
{
    arenadesk::results::registerEventPickers(*rt);
    auto kind = [](team::EventKind k) {
        return [k](Record& r) { r.set(f::KE212::KEYDE34, DecimalValue::fromInt(static_cast<int>(k))); };
    };
    const std::int64_t four = storeEvent(kind(team::EventKind::FourTeams));
    const std::int64_t three = storeEvent(kind(team::EventKind::ThreeTeams));
    const std::int64_t kata = storeEvent(kind(team::EventKind::ThreeTeamKata));
    const std::int64_t unmarked = storeEvent();
    using arenadesk::results::teamEventPicker;
    const struct {
        QString list;
        std::vector<std::int64_t> shown;
        bool search;
    } cases[] = {{QStringLiteral("BrowseEquipo5"), {four, unmarked}, true},
                 {QStringLiteral("BrowseEquipo3"), {three, unmarked}, true},
                 {QStringLiteral("BrowseEquipo3Kata"), {kata, unmarked}, true},
                 {teamEventPicker(team::EventKind::FourTeams), {four, unmarked}, false},
                 {teamEventPicker(team::EventKind::ThreeTeams), {three, unmarked}, false},
                 {QStringLiteral("SelectKumiteEquipo5"), {four, three, kata, unmarked}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list.toStdString());
        std::vector<std::int64_t> shown = c.shown;
        std::sort(shown.begin(), shown.end());
        auto* l = qobject_cast<fw::ListProcedure*>(rt->start(c.list));
        ASSERT_TRUE(l);
        auto ids = [l] {
            std::vector<std::int64_t> out;
            for (const fw::ListRow& row : l->pager().rows())
                out.push_back(row.primary().lng(f::KE212::IDNUMERODEEVENTOEQUIPO.index));
            std::sort(out.begin(), out.end());
            return out;
        };
        EXPECT_EQ(ids(), shown) << "the first tab";
        if (c.search) {
            auto* entry = qobject_cast<QLineEdit*>(l->window()->control(QStringLiteral("?FUZZYQUERY")));
            ASSERT_TRUE(entry);
            entry->setText(QStringLiteral("team 1"));
            l->search();
            ASSERT_TRUE(QTest::qWaitFor([l] { return !l->searching(); }, 20000));
            ASSERT_TRUE(l->searchActive());
            EXPECT_EQ(ids(), shown) << "Search All";
            EXPECT_EQ(l->pager().rankedCount(), shown.size()) << "another kind is never ranked";
        }
        l->finish(Response::Cancelled);
        QApplication::processEvents();
    }
}

// The team event lists' tab "&3) Event Code" shows the active tournament's events whatever the letter case their
// code was typed in, and no other tournament's.
TEST_F(TeamForm, TheEventCodeTabFindsTheActiveTournamentInAnyLetterCase)
{
    auto code = [](const char* c) {
        return [c](Record& r) { r.set(f::KE212::CODIGODEEVENTO, QString::fromLatin1(c)); };
    };
    const std::int64_t upper = storeEvent(code("T2024"));
    const std::int64_t lower = storeEvent(code("t2024"));
    storeEvent(code("T2023"));
    for (const char* name : {"BrowseEquipo5", "BrowseEquipo3", "BrowseEquipo3Kata"}) {
        SCOPED_TRACE(name);
        auto* l = qobject_cast<fw::ListProcedure*>(rt->start(QString::fromLatin1(name)));
        ASSERT_TRUE(l);
        l->chooseTab(2);
        std::vector<std::int64_t> ids;
        for (const fw::ListRow& row : l->pager().rows())
            ids.push_back(row.primary().lng(f::KE212::IDNUMERODEEVENTOEQUIPO.index));
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, (std::vector<std::int64_t>{upper, lower}));
        l->finish(Response::Cancelled);
        QApplication::processEvents();
    }
}

int controlsOf(const std::vector<fw::ControlDecl>& controls, fw::ControlKind kind)
{
    int n = 0;
    for (const fw::ControlDecl& c : controls)
        n += (c.kind == kind ? 1 : 0) + controlsOf(c.children, kind);
    return n;
}

QStringList groupsOf(const std::vector<fw::ControlDecl>& controls)
{
    QStringList texts;
    for (const fw::ControlDecl& c : controls) {
        if (c.kind == fw::ControlKind::Group)
            texts << c.text;
        texts << groupsOf(c.children);
    }
    return texts;
}

// The buttons the forms carry but never use, the bout numbers and the lookup buttons of the member and draw-bout
// names: built from the shape, as the opening states them, and shut under view.
struct UnusedAndLookups {
    QString form;
    int buttons, checks; // every button (lookups, round, bottom row) and check box the window holds
    const char* finalsTab;
    bool finalsHidden;
    QStringList lookups;
    QStringList absent;     // look-up buttons and entries the shape has not
    QStringList readOnly;   // entries the counting fills
    int images;             // the word marks and the win pictures
    QStringList results;    // the captions of the groups of match counts, each as often as the window holds it
    QStringList firstMatch; // the match counts on the round tabs: read-only, showing the stored count
    QStringList slotTags;   // the carried teams' IDs: held, never shown
    int typing;             // the entries that take typing on a change; none under view
    QStringList typed;      // some of them, of each kind
};

class TeamFormControls : public TeamForm, public ::testing::WithParamInterface<UnusedAndLookups> {};

TEST_P(TeamFormControls, UnusedButtonsBoutNumbersAndNameLookupsAsTheOpeningStatesThem)
{
    const UnusedAndLookups& c = GetParam();
    for (Request r : {Request::Change, Request::View}) {
        SCOPED_TRACE(static_cast<int>(r));
        const std::int64_t id = storeEvent([](Record& rec) {
            rec.set(f::KE212::COMBATID23, DecimalValue::fromInt(417));
            rec.set(f::KE212::EQUIPO1R1RE, DecimalValue::fromInt(3));
            rec.set(f::KE212::EQUIPO4R1PU, DecimalValue::fromInt(3));
        });
        open(c.form, id, r);
        ASSERT_TRUE(form);
        fw::BuiltWindow& w = *form->window();
        EXPECT_EQ(controlsOf(w.decl().controls, fw::ControlKind::Button), c.buttons);
        EXPECT_EQ(controlsOf(w.decl().controls, fw::ControlKind::Check), c.checks);
        EXPECT_EQ(controlsOf(w.decl().controls, fw::ControlKind::Image), c.images);
        const QStringList groups = groupsOf(w.decl().controls);
        for (const QString& g : c.results)
            EXPECT_EQ(groups.count(g), c.results.count(g)) << g.toStdString();
        auto* sheet = qobject_cast<QTabWidget*>(w.control(QStringLiteral("?SHEET1")));
        ASSERT_TRUE(sheet);
        int finals = -1;
        for (int t = 0; t < sheet->count(); ++t)
            if (sheet->tabText(t) == QLatin1String(c.finalsTab))
                finals = t;
        ASSERT_GE(finals, 0);
        for (const QString& name : c.firstMatch) {
            auto* e = qobject_cast<QLineEdit*>(w.control(name));
            ASSERT_TRUE(e) << name.toStdString();
            EXPECT_FALSE(sheet->widget(finals)->isAncestorOf(e)) << name.toStdString() << " stands on its round's tab";
            EXPECT_EQ(e->text().trimmed(),
                      name.contains(QLatin1String("EQUIPO1R1RE")) || name.contains(QLatin1String("EQUIPO4R1PU"))
                          ? QStringLiteral("3")
                      : name.endsWith(QLatin1String("R4A")) && c.form == kFour
                          ? QStringLiteral("0") // the losers' match shows its zero (n-10.0)
                          : QString())          // n-10B leaves a zero blank
                << name.toStdString();
            EXPECT_TRUE(e->isReadOnly()) << name.toStdString();
        }
        EXPECT_TRUE(hidden(QStringLiteral("?BUTTON1")));
        EXPECT_FALSE(w.control(QStringLiteral("?BUTTON2:2"))->isEnabled());
        for (const QString& b : c.lookups) {
            ASSERT_TRUE(w.control(b)) << b.toStdString();
            EXPECT_EQ(w.control(b)->isEnabled(), r == Request::Change) << b.toStdString();
        }
        for (const QString& b : c.absent)
            EXPECT_FALSE(w.control(b)) << b.toStdString();
        // A key typed into an entry changes it only where the operator types.
        const auto typeInto = [&](const QString& name) {
            auto* e = qobject_cast<QLineEdit*>(w.control(name));
            if (!e)
                return false;
            const QString before = e->text();
            QTest::keyClicks(e, QStringLiteral("1"));
            return e->text() != before;
        };
        for (const QString& name : c.readOnly) {
            auto* e = qobject_cast<QLineEdit*>(w.control(name));
            ASSERT_TRUE(e) << name.toStdString();
            EXPECT_TRUE(e->isReadOnly()) << name.toStdString();
            EXPECT_FALSE(typeInto(name)) << name.toStdString();
        }
        for (const QString& name : c.typed) {
            ASSERT_TRUE(w.control(name)) << name.toStdString();
            EXPECT_EQ(typeInto(name), r == Request::Change) << name.toStdString();
        }
        const QList<QLineEdit*> entries = w.widget()->findChildren<QLineEdit*>();
        EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](QLineEdit* e) { return !e->isReadOnly(); }),
                  r == Request::Change ? c.typing : 0);
        EXPECT_TRUE(sheet->widget(finals)->isAncestorOf(w.control(QStringLiteral("?KE212:EQUIPO1R1RE:2"))))
            << "the results tab's copy of the first match";
        for (const QString& name : c.slotTags) {
            ASSERT_TRUE(w.control(name)) << name.toStdString();
            EXPECT_TRUE(w.control(name)->isHidden()) << name.toStdString();
        }
        EXPECT_EQ(sheet->isTabVisible(finals), !c.finalsHidden);
        EXPECT_TRUE(w.control(QStringLiteral("?KE212:EQUIPO2R2PU"))) << "the team's second match";
        // the bout number the scoreboard gave shows, read-only
        auto* bout = qobject_cast<QLineEdit*>(w.control(controlOf(f::KE212::COMBATID23)));
        ASSERT_TRUE(bout);
        EXPECT_EQ(bout->text().trimmed(), QStringLiteral("417"));
        EXPECT_TRUE(bout->isReadOnly());
        if (r == Request::Change) {
            closeForm();
            TearDown();
            SetUp();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TeamFormControls,
    ::testing::Values(
        UnusedAndLookups{
            kFour,
            48,
            140,
            "&5) Resultados Finales",
            true,
            {"?CALLLOOKUP", "?CALLLOOKUP:9", "?CALLLOOKUP:32", "?CALLLOOKUP:18", "?CALLLOOKUP:37"},
            {"?KE212:COLORE4R1R"},
            {"?KE212:NOMBREDEEQUIPOW1R3R", "?KE212:NOMBREDEEQUIPOE1R1A", "?KE212:MUNICIPIOEQUIPO2R1R",
             "?KE212:NOMBRECOMPETIDOR1DOJOE1R1A", "?KE212:NOMBRECOMPETIDORDOJODL2R4A", "?KE212:NOMBRECOMPETIDOR1EW1R3R",
             "?KE212:NOMBREDELEVENTO", "?KE212:DIRECIONDELEVENTO", "?KE212:FECHAEVENTO", "?KE212:PRIMERLUGARORO"},
            8 + 9,
            {"TEAM 1 Results", "TEAM 2 Results", "TEAM 3 Results", "TEAM 4 Results", "TEAM  Final Win 1 Results",
             "TEAM  Final Win 2 Results", "TEAM  Final Lost 1 Results", "TEAM  Final Lost 2 Results"},
            {"?KE212:EQUIPO1R1RE", "?KE212:EQUIPO1R1PU", "?KE212:EQUIPOE2R1RE", "?KE212:EQUIPOE2R1PU",
             "?KE212:EQUIPOE3R1RE", "?KE212:EQUIPOE3R1PU", "?KE212:EQUIPO4R1RE", "?KE212:EQUIPO4R1PU",
             "?KE212:RESULTADOFINALEW1R3R", "?KE212:PUNTOSFINALESL2R4A"},
            {"?KE212:TAGGW1", "?KE212:TAGGW2", "?KE212:TAGGL1", "?KE212:TAGGL2"},
            // 48 scores, 48 Win values, 4 colours, the totals of teams 3 and 4, 5 event lookups, 4 team
            // IDs, 20 members and 8 draw fighters
            141,
            {"?KE212:PUNTOSC1E1R1A", "?KE212:PUNTOSDL2R4A", "?KE212:RESULTADOC2W2R3R:2", "?KE212:RSULTADODE1R1A",
             "?KE212:COLOREL2R4A", "?KE212:EQUIPO3TOTALRE", "?KE212:TATAMIMATSNO:2", "?KE212:CODIGODEEVENTO",
             "?KE212:IDNUMERODEEQUIPO4", "?KE212:NOMBRECOMPETIDOR5E4R1R", "?KE212:COMPETIDORDESEMPATEL1R4A"}},
        UnusedAndLookups{kThree,
                         39,
                         108,
                         "&B) Resultados Finales",
                         false,
                         {"?CALLLOOKUP:3", "?CALLLOOKUP:32", "?CALLLOOKUP:16", "?CALLLOOKUP:4", "?CALLLOOKUP:17"},
                         {"?CALLLOOKUP:18", "?CALLLOOKUP:27", "?CALLLOOKUP:29", "?KE212:COLORE4R1R"},
                         {"?KE212:IDNUMERODEEQUIPO4", "?KE212:NOMBREDEEQUIPOE4R1R", "?KE212:NOMBREDEEQUIPOE1R1A",
                          "?KE212:NOMBRECOMPETIDOR1E4R1R", "?KE212:NOMBRECOMPETIDOR3DOJOE3R1A",
                          "?KE212:NOMBRECOMPETIDOR2EW2R3R", "?KE212:NOMBREDELORGANIZADOR", "?KE212:EQUIPO2R2RE"},
                         6,
                         {"TEAM 3 Final Results", "TEAM 3 Final Results", "TEAM 3 Final Results",
                          "TEAM 3 Final Results", "TEAM 2 Final Results", "TEAM 2 Final Results",
                          "TEAM 2 Final Results", "TEAM 1 Final Results", "TEAM 1 Final Results"},
                         {"?KE212:EQUIPO1R1RE", "?KE212:EQUIPO1R1PU", "?KE212:EQUIPOE2R1RE", "?KE212:EQUIPOE3R1PU",
                          "?KE212:EQUIPO4R1RE", "?KE212:EQUIPO4R1PU", "?KE212:PUNTOSFINALESEW2R3R"},
                         {},
                         // 36 scores, 36 Win values, 2 colours, 5 event lookups, 3 team IDs, 15 members and 6 draw
                         // fighters
                         103,
                         {"?KE212:PUNTOSC2W1R3R:2", "?KE212:RESULTADOC1E4R1R", "?KE212:COLOREW2R3R:2",
                          "?KE212:MODALIDAD", "?KE212:IDNUMERODEEQUIPO3", "?KE212:NOMBRECOMPETIDOR4E3R1A",
                          "?KE212:COMPETIDORDESEMPATEEW1R3R:2"}}),
    [](const auto& info) { return info.param.form.toStdString(); });

} // namespace

// A member picked from the register's list that entering a blank member entry opens is stored at once with the
// dojo it brings, as a typed one is, in each form whose list stores that member.
TEST_F(TeamForm, AMemberPickedOnEnteringTheEntryIsStoredWithItsDojo)
{
    fw::registerProcedure(*rt, QStringLiteral("SelectCompetidor"), [](fw::Runtime& r, ThreadContext& c) {
        return std::make_unique<test::StubPicker>(r, c, QStringLiteral("SelectCompetidor"));
    });
    Table& people = other->table(t::Competidor);
    people.rec().clear();
    people.rec().set(f::CM::FULLNAMEC, QStringLiteral("Ana Lopez"));
    people.rec().set(f::CM::DOJONAME, QStringLiteral("Shotokan"));
    ASSERT_TRUE(people.insert().ok());
    const Record ana = people.rec();
    const team::Member& member = L().panel(Panel::E1R1A).members[0];
    for (const QString& name : {kFour, kThree, kKata}) {
        SCOPED_TRACE(name.toStdString());
        const std::int64_t id = storeEvent();
        open(name, id, Request::Change);
        ASSERT_TRUE(form);
        form->window()->post({fw::EventKind::Selected, controlOf(member.name).toUpper()});
        QApplication::processEvents();
        fw::Procedure* picker = rt->find(QStringLiteral("SelectCompetidor"));
        ASSERT_TRUE(picker) << "entering the blank entry opens the list";
        ctx->table(t::Competidor).rec() = ana;
        picker->finish(Response::Completed);
        QApplication::processEvents();
        const Record r = stored(id);
        EXPECT_EQ(r.str(member.name), QStringLiteral("Ana Lopez"));
        EXPECT_EQ(r.str(member.dojo), QStringLiteral("Shotokan"));
        closeForm();
    }
}
