// The team bout operator windows on a temporary data folder: a window opened to view writes nothing, a tick with
// nothing changed writes nothing, the chosen bout loads its members from the team event, the decision (shikkaku
// points included) lands in the bout's own slots of the right round while what the team event form wrote stays, a
// failed write of the team event is reported and keeps the window open, the close flag is set only on closing, and
// a window takes only the team events of the kind it scores.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QStyleOptionComboBox>

#include "arenadesk/results/queues.h"
#include "arenadesk/team_bout/team_bout_window.h"
#include "bout/team_rounds.h"
#include "database/fields/Globals.h"
#include "database/fields/KumiteEquipo5.h"
#include "database/fields/ScoreBoard.h"
#include "framework/form.h"
#include "framework/palette.h"
#include "framework/sound.h"
#include "support/app_fixture.h"
#include "bout_window_fixture.h"
#include "support/host_procedure.h"
#include "support/window_checks.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;

namespace {

namespace KE = f::KE212;

// The team event pickers of the four- and three-team bouts.
const QString kPicker4 = arenadesk::results::teamEventPicker(team::EventKind::FourTeams);
const QString kPicker3 = arenadesk::results::teamEventPicker(team::EventKind::ThreeTeams);

// A team event picker, answered by the test.
class StubPicker : public test::Host {
public:
    StubPicker(Runtime& rt, ThreadContext& ctx, QString name) : Host(rt, ctx), name_(std::move(name)) { ++opened; }
    QString name() const override { return name_; }
    static inline int opened = 0;

private:
    QString name_;
};

class TeamBoutWindowTest : public test::BoutWindowFixture {
protected:
    void SetUp() override
    {
        setUpBout({t::KumiteEquipo5, "KumiteEquipo5", KE::IDNUMERODEEVENTOEQUIPO, k::KE212::KEYIDNUMERODEEVENTOEQUIPO,
                   f::SB::IDNUMERODEEVENTOEQUIPO},
                  arenadesk::registerTeamBoutWindows, [](Record& ev) {
                      ev.set(KE::CODIGODEEVENTO, QStringLiteral("TEAM-4"));
                      ev.set(KE::NOMBRECOMPETIDOR2E3R1A, QStringLiteral("Sora Ao"));
                      ev.set(KE::NOMBRECOMPETIDOR2DOJOE3R1A, QStringLiteral("Blue Dojo"));
                      ev.set(KE::NOMBRECOMPETIDOR2E4R1R, QStringLiteral("Rin Aka"));
                      ev.set(KE::NOMBREDOJOCOMPETIDOR2E4R1R, QStringLiteral("Red Dojo"));
                  });
        StubPicker::opened = 0;
        for (const QString& picker : {kPicker4, kPicker3})
            rt->registerProcedure(
                picker, [picker](Runtime& r, ThreadContext& c) { return std::make_unique<StubPicker>(r, c, picker); });
    }

    Record& rec() { return caller->table(t::ScoreBoard).rec(); }

    // The bout, in the caller's buffer as its list leaves it, stored naming the team event `id`.
    void nameEvent(std::int64_t id)
    {
        Table& sb = caller->table(t::ScoreBoard);
        sb.rec().clear();
        sb.rec().set(f::SB::IDCOMBATE, bout);
        ASSERT_TRUE(sb.tryFetch(k::SB::KEYIDCOMBATE).ok());
        sb.rec().set(f::SB::IDNUMERODEEVENTOEQUIPO, id);
        ASSERT_TRUE(sb.update().ok());
    }

    // Another team event, of `kind`, stored by another station.
    std::int64_t storeEvent(team::EventKind kind)
    {
        Table& t = other->table(t::KumiteEquipo5);
        t.rec().clear();
        t.rec().set(KE::CODIGODEEVENTO, QStringLiteral("KIND-%1").arg(static_cast<int>(kind)));
        t.rec().set(KE::KEYDE34, DecimalValue::fromInt(static_cast<int>(kind)));
        EXPECT_TRUE(t.insert().ok());
        return t.rec().lng(KE::IDNUMERODEEVENTOEQUIPO);
    }

    // The team event form writes a field of the event meanwhile.
    void formWrites(Field f, const Value& v)
    {
        storedEvent();
        Table& t = other->table(t::KumiteEquipo5);
        t.rec().set(f, v);
        ASSERT_TRUE(t.update().ok());
    }
};

TEST_F(TeamBoutWindowTest, AWindowOpenedToViewWritesNothing)
{
    FormProcedure* p = open("UpDateScoreBoard211111", Request::View);
    ASSERT_TRUE(p);
    EXPECT_EQ(stored().lng(f::SB::CERRAR), 1) << "no close flag on opening";
    rec().set(f::SB::COMBATE2NO, QStringLiteral("2"));
    rec().set(f::SB::PUNTOAO, 4);
    tick(p);
    press(p, "?SAVE:12");
    EXPECT_EQ(stored().lng(f::SB::PUNTOAO), 0);
    EXPECT_EQ(storedEvent().lng(KE::COMBATID22), 0) << "nothing reaches the team event";
    EXPECT_FALSE(p->window()->control("?SAVE:12")->isEnabled());
    p->finish(Response::Cancelled);
    EXPECT_EQ(stored().lng(f::SB::CERRAR), 1);
}

// Under the points rule a take-back frees the other side's scoring buttons only once the side's points are below the
// winning number again; both wins are cleared at once.
TEST_F(TeamBoutWindowTest, ATakeBackFreesTheOtherSideOnlyBelowTheWinningNumber)
{
    FormProcedure* p = open("UpDateScoreBoard211111", Request::Change);
    ASSERT_TRUE(p);
    for (int i = 0; i < 3; ++i)
        press(p, "?SAVE:5"); // Ao Ippon: 9, a win at 8
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, "AO WIN");
    EXPECT_FALSE(p->window()->control("?SAVE:13")->isEnabled());
    press(p, "?SAVE:3"); // Ao's take-back: 8, still the winning number
    EXPECT_EQ(stored().lng(f::SB::PUNTOAO), 8);
    EXPECT_EQ(stored().lng(f::SB::AOWIN), 0);
    EXPECT_FALSE(p->window()->control("?SAVE:13")->isEnabled());
    press(p, "?SAVE:3"); // 7
    EXPECT_TRUE(p->window()->control("?SAVE:13")->isEnabled());
    p->finish(Response::Cancelled);
}

TEST_F(TeamBoutWindowTest, ATickWritesOnlyWhatChangedAndTheCloseFlagFollowsTheWindow)
{
    FormProcedure* p = open("UpDateScoreBoard211111", Request::Change);
    ASSERT_TRUE(p);
    EXPECT_EQ(stored().lng(f::SB::CERRAR), 0);
    {
        Table& t = other->table(t::ScoreBoard);
        stored();
        t.rec().set(f::SB::FULLNAMEAO, QStringLiteral("Written elsewhere"));
        ASSERT_TRUE(t.update().ok());
    }
    tick(p);
    tick(p);
    EXPECT_EQ(stored().str(f::SB::FULLNAMEAO), "Written elsewhere");
    press(p, "?SAVE:12"); // "Resultado" leaves the window open
    EXPECT_EQ(stored().lng(f::SB::CERRAR), 0);
    p->finish(Response::Cancelled);
    EXPECT_EQ(stored().lng(f::SB::CERRAR), 1);
}

// Cancel on a bout opened to change: the question says that what the window wrote stays and that the team event
// keeps its result, and the point pressed stays written.
TEST_F(TeamBoutWindowTest, CancelSaysTheBoutKeepsItsWritesAndTheTeamEventItsResult)
{
    FormProcedure* p = open("UpDateScoreBoard211111", Request::Change);
    ASSERT_TRUE(p);
    press(p, "?SAVE:5"); // Ao Ippon
    messages.clear();
    answers = {0}; // Yes
    p->window()->post({EventKind::CloseWindow, {}});
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("the team event keeps the result it holds now")))
        << messages[0].text.toStdString();
    EXPECT_EQ(response, Response::Cancelled);
    EXPECT_EQ(stored().lng(f::SB::PUNTOAO), 3);
}

// Round 2: bout 2 loads its members from teams 3 and 4 and writes its result into their second members' slots;
// the other rounds' slots and what the team event form wrote stay.
TEST_F(TeamBoutWindowTest, TheResultLandsInTheBoutsOwnSlotsAndKeepsTheFormsChange)
{
    FormProcedure* p = open("UpDateScoreBoard211111", Request::Change);
    ASSERT_TRUE(p);
    rec().set(f::SB::COMBATE2NO, QStringLiteral("2"));
    press(p, "?SB:COMBATE2NO");
    EXPECT_EQ(stored().str(f::SB::FULLNAMEAO), "Sora Ao");
    EXPECT_EQ(stored().str(f::SB::DOJONAMEAKA), "Red Dojo");

    press(p, "?SAVE:4"); // Ao 2
    press(p, "?SAVE:8"); // Aka 1
    formWrites(KE::NOMBREDEEQUIPOE3R1A, QStringLiteral("Tigers"));
    formWrites(KE::PUNTOSC1E3R1A, 5);
    rec().set(f::SB::KIKENAKA, 2); // any non-zero value is kiken
    press(p, "?SAVE:12");
    const Record ev = storedEvent();
    EXPECT_EQ(ev.lng(KE::COMBATID22), bout);
    EXPECT_EQ(ev.lng(KE::RESULTADOC2BE3R1A), 1);
    EXPECT_EQ(ev.lng(KE::RESULTADOC2BE4R1R), 0);
    EXPECT_EQ(ev.lng(KE::PUNTOSC2E3R1A), 8) << "kiken of Aka gives Ao 8";
    EXPECT_EQ(ev.lng(KE::PUNTOSC2E4R1R), 0);
    EXPECT_EQ(ev.lng(KE::KIKENC2BE4R1R), 1);
    EXPECT_EQ(ev.lng(KE::KIKENC2BE3R1A), 0);
    EXPECT_EQ(ev.str(KE::NOMBREDEEQUIPOE3R1A), "Tigers") << "the form's change is kept";
    EXPECT_EQ(ev.lng(KE::PUNTOSC1E3R1A), 5);
    EXPECT_EQ(ev.lng(KE::COMBATID12), 0) << "round 1's slots are not this window's";
    EXPECT_EQ(ev.lng(KE::PUNTOSC2E1R1A), 0);
    EXPECT_EQ(stored().str(f::SB::PAISAO), "Ao WIN");
    p->finish(Response::Cancelled);
}

// A new team bout whose result "Resultado" carried into the team event stays on Cancel, with what the window wrote
// since, and the question says so.
TEST_F(TeamBoutWindowTest, CancelOnANewBoutKeepsItOnceItsResultIsInTheTeamEvent)
{
    FormProcedure* p = open("UpDateScoreBoard211111", Request::Insert);
    ASSERT_TRUE(p);
    const std::int64_t id = rec().lng(f::SB::IDCOMBATE);
    caller->table(t::KumiteEquipo5).rec() = storedEvent();
    rt->find(kPicker4)->finish(Response::Completed);
    rec().set(f::SB::COMBATE2NO, QStringLiteral("2"));
    press(p, "?SB:COMBATE2NO");
    press(p, "?SAVE:4"); // Ao 2
    press(p, "?SAVE:12");
    press(p, "?SAVE:8"); // Aka 1, after the result
    messages.clear();
    answers = {0}; // Yes
    p->window()->post({EventKind::CloseWindow, {}});
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("This new bout stays: Resultado has written its result "
                                                           "into the team event")));
    EXPECT_EQ(response, Response::Cancelled);
    bout = id;
    EXPECT_EQ(stored().lng(f::SB::PUNTOAO), 2) << "the bout stays";
    EXPECT_EQ(stored().lng(f::SB::PUNTOAKA), 1);
    EXPECT_EQ(storedEvent().lng(KE::COMBATID22), id);
}

// Aka's "Ippon" scores and then saves the bout as OK would while the window stays open: a new bout goes on as a
// change and stays on Cancel, and Cancel waits for the next control; the other point buttons only score.
TEST_F(TeamBoutWindowTest, AkasIpponSavesTheBoutAndHoldsCancelUntilTheNextControl)
{
    FormProcedure* p = open("UpDateScoreBoard211112", Request::Insert);
    ASSERT_TRUE(p);
    bout = rec().lng(f::SB::IDCOMBATE);
    caller->table(t::KumiteEquipo5).rec() = storedEvent();
    rt->find(kPicker4)->finish(Response::Completed);
    auto cancelUsable = [p] { return p->window()->control("?CANCEL")->isEnabled(); };
    press(p, "?SAVE:8"); // Aka 1
    EXPECT_EQ(p->mode(), Request::Insert);
    EXPECT_TRUE(cancelUsable());
    press(p, "?SAVE:13"); // Aka 3, then the save
    EXPECT_EQ(p->mode(), Request::Change);
    EXPECT_FALSE(cancelUsable());
    press(p, "?SAVE:2"); // Ao 1
    EXPECT_TRUE(cancelUsable());
    press(p, "?SAVE:13"); // Aka 7
    press(p, "?SAVE:2");  // Ao 2
    messages.clear();
    press(p, "?SAVE:13"); // Aka 10: "AKA WIN", answered; then the save
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "AKA WIN");
    EXPECT_EQ(stored().lng(f::SB::AKAWIN), 1);
    EXPECT_FALSE(cancelUsable());
    press(p, "?SB:KIKENAO");
    answers = {0}; // Yes
    p->window()->post({EventKind::CloseWindow, {}});
    QCoreApplication::processEvents();
    EXPECT_EQ(response, Response::Cancelled);
    EXPECT_EQ(stored().lng(f::SB::PUNTOAKA), 10) << "the saved bout stays";
    EXPECT_EQ(stored().lng(f::SB::PUNTOAO), 2);
}

// OK stores what the window shows: a name typed over the one the chosen bout brought stays, and a team event ID
// that names no event opens no picker as the window closes (OK says so and closes once it is answered).
TEST_F(TeamBoutWindowTest, OkStoresWhatTheWindowShows)
{
    FormProcedure* p = open("UpDateScoreBoard211111", Request::Change);
    ASSERT_TRUE(p);
    rec().set(f::SB::COMBATE2NO, QStringLiteral("2"));
    press(p, "?SB:COMBATE2NO");
    press(p, "?SAVE:5"); // Ao Ippon
    keyIn(p, QStringLiteral("?SB:FULLNAMEAO"), QStringLiteral("Typed Ao"));
    press(p, "?OK");
    QCoreApplication::processEvents();
    EXPECT_EQ(response, Response::Completed);
    EXPECT_EQ(stored().str(f::SB::FULLNAMEAO), "Typed Ao");
    EXPECT_EQ(stored().str(f::SB::FULLNAMEAKA), "Rin Aka");
    EXPECT_EQ(storedEvent().lng(KE::COMBATID22), bout);
    EXPECT_EQ(storedEvent().lng(KE::RESULTADOC2BE3R1A), 1);

    p = open("UpDateScoreBoard211111", Request::Change);
    ASSERT_TRUE(p);
    rec().set(f::SB::IDNUMERODEEVENTOEQUIPO, event + 100);
    p->window()->display();
    messages.clear();
    response = Response::None;
    press(p, "?OK");
    QCoreApplication::processEvents();
    EXPECT_EQ(StubPicker::opened, 0) << "no picker as the window closes";
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("no team event"))) << messages[0].text.toStdString();
    EXPECT_EQ(response, Response::Completed);
    EXPECT_EQ(stored().lng(f::SB::IDNUMERODEEVENTOEQUIPO), event + 100);
    EXPECT_EQ(stored().str(f::SB::FULLNAMEAO), "Typed Ao");
}

// Shikkaku decides the bout and sets its points before anything is written: the team event gets them in the same
// decision, in the losers' match as well.
TEST_F(TeamBoutWindowTest, ShikkakuPointsReachTheEventInTheSameDecision)
{
    FormProcedure* p = open("UpDateScoreBoard2111131", Request::Change);
    ASSERT_TRUE(p);
    rec().set(f::SB::COMBATELNO, QStringLiteral("6"));
    rec().set(f::SB::PUNTOAO, 5);
    rec().set(f::SB::SHIKAKUAOCK, 1);
    press(p, "?OK");
    EXPECT_EQ(response, Response::Completed);
    const Record ev = storedEvent();
    EXPECT_EQ(ev.lng(KE::COMBATID46), bout);
    EXPECT_EQ(ev.lng(KE::PUNTOSDL1R4A), 0);
    EXPECT_EQ(ev.lng(KE::PUNTOSDL2R4A), 8);
    EXPECT_EQ(ev.lng(KE::RESULTADODBL2R4A), 1);
    EXPECT_EQ(ev.lng(KE::RESULTADODBL1R4A), 0);
    EXPECT_EQ(stored().lng(f::SB::PUNTOAKA), 8);
    EXPECT_EQ(stored().lng(f::SB::CERRAR), 1) << "OK closed the window";
}

TEST_F(TeamBoutWindowTest, AFailedWriteOfTheTeamEventIsReportedAndOkKeepsTheWindowOpen)
{
    FormProcedure* p = open("UpDateScoreBoard211112", Request::Change);
    ASSERT_TRUE(p);
    rec().set(f::SB::COMBATEWNO, QStringLiteral("1"));
    rec().set(f::SB::PUNTOAKA, 3);
    test::FaultyBackend::writeFault = Status{ErrorCode::FileSystem, QStringLiteral("The disk is full"), {}};
    const int before = beepCount();
    press(p, "?OK");
    EXPECT_FALSE(p->isFinished()) << "the result is still on the window";
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.back().text.contains(QLatin1String("The disk is full"))) << messages.back().text.toStdString();
    EXPECT_EQ(beepCount(), before) << "no beep after a failed write";
    EXPECT_EQ(stored().lng(f::SB::CERRAR), 0) << "the window did not close";
    test::FaultyBackend::heal();
    press(p, "?OK");
    EXPECT_EQ(response, Response::Completed);
    EXPECT_EQ(storedEvent().lng(KE::RESULTADOC1EW2R3R), 1);
    EXPECT_EQ(storedEvent().lng(KE::COMBATID31), bout);
}

// A length chosen from the list while the clock stands becomes the bout's length at once (with ": Manual Timer"
// clear; ticked, the typed length holds).
// A press whose write reached the file but whose answer was lost is counted once.
TEST_F(TeamBoutWindowTest, APressWhoseAnswerWasLostCountsOnce)
{
    expectEachPressCountedOnce("UpDateScoreBoard211111", "?SAVE:9", f::SB::PUNTOAKA, "?SB:PUNTOAKA", 2); // Aka 2
}

TEST_F(TeamBoutWindowTest, ALengthChosenSetsTheStandingClock)
{
    FormProcedure* p = open("UpDateScoreBoard211115", Request::Change);
    ASSERT_TRUE(p);
    rec().set(f::SB::MANUALTIMER, 0);
    rec().set(f::SB::TIMER, QStringLiteral("120"));
    press(p, "?SB:TIMER");
    EXPECT_EQ(stored().lng(f::SB::TIMER1STARTTIME), 120);
    rec().set(f::SB::MANUALTIMER, 1);
    rec().set(f::SB::TIMERMATCH, 150);
    rec().set(f::SB::TIMER, QStringLiteral("60"));
    press(p, "?SB:TIMER");
    EXPECT_EQ(stored().lng(f::SB::TIMER1STARTTIME), 150);
    p->finish(Response::Cancelled);
}

// The print keys are the windows' own: a sheet started from one window never prints another window's bout.
TEST_F(TeamBoutWindowTest, EachWindowPrintsThroughItsOwnKey)
{
    FormProcedure* p = open("UpDateScoreBoard21111", Request::Change);
    ASSERT_TRUE(p);
    press(p, "?BUTTON5");
    EXPECT_EQ(database->globals().lng(g::GLO_PrintSBResult21111), bout);
    EXPECT_EQ(database->globals().lng(g::GLO_PrintSBResult211111), 0);
    p->finish(Response::Cancelled);
}

// The team event entry is the first field: a new bout (team event 0) asks for its team event as the window opens, a
// pick gives the bout the event and its details; reaching the entry with an ID that names no team event asks again
// and a cancel clears the details but keeps the ID; a team event that exists copies nothing; a view asks nothing.
TEST_F(TeamBoutWindowTest, TheTeamEventEntryAsksForAnEventThatDoesNotExist)
{
    FormProcedure* p = open("UpDateScoreBoard21111", Request::Insert);
    ASSERT_TRUE(p);
    Procedure* picker = rt->find(kPicker4);
    ASSERT_TRUE(picker) << "a new bout asks for its team event at once";
    p->window()->post({EventKind::Selected, QStringLiteral("?SB:IDNUMERODEEVENTOEQUIPO")});
    EXPECT_EQ(StubPicker::opened, 1) << "the cursor arriving in the entry as the window opens asks no second time";
    caller->table(t::KumiteEquipo5).rec() = storedEvent();
    picker->finish(Response::Completed);
    EXPECT_EQ(rec().lng(f::SB::IDNUMERODEEVENTOEQUIPO), event);
    EXPECT_EQ(rec().str(f::SB::CODIGODEEVENTO), "TEAM-4");

    // an event that exists: reaching the entry again (after the cursor left it) copies nothing and asks nothing
    rec().set(f::SB::CODIGODEEVENTO, QStringLiteral("Typed"));
    p->window()->display();
    p->window()->post({EventKind::FocusLost, QStringLiteral("?SB:IDNUMERODEEVENTOEQUIPO")});
    p->window()->post({EventKind::Selected, QStringLiteral("?SB:IDNUMERODEEVENTOEQUIPO")});
    EXPECT_FALSE(rt->find(kPicker4));
    EXPECT_EQ(rec().str(f::SB::CODIGODEEVENTO), "Typed");

    // an ID of no team event: the picker opens, its cancel blanks the details and the ID stays
    rec().set(f::SB::IDNUMERODEEVENTOEQUIPO, event + 100);
    p->window()->display();
    p->window()->post({EventKind::FocusLost, QStringLiteral("?SB:IDNUMERODEEVENTOEQUIPO")});
    p->window()->post({EventKind::Selected, QStringLiteral("?SB:IDNUMERODEEVENTOEQUIPO")});
    picker = rt->find(kPicker4);
    ASSERT_TRUE(picker);
    picker->finish(Response::Cancelled);
    EXPECT_EQ(rec().lng(f::SB::IDNUMERODEEVENTOEQUIPO), event + 100);
    EXPECT_TRUE(rec().str(f::SB::CODIGODEEVENTO).isEmpty());
    // the cursor back in the entry from the picker it left for asks no second time
    p->window()->post({EventKind::Selected, QStringLiteral("?SB:IDNUMERODEEVENTOEQUIPO")});
    EXPECT_EQ(StubPicker::opened, 2);
    p->finish(Response::Cancelled);

    // opened to view, nothing is asked
    Table& sb = caller->table(t::ScoreBoard);
    sb.rec().applyDefaults();
    ASSERT_TRUE(sb.insert().ok());
    p = open("UpDateScoreBoard211114", Request::View);
    ASSERT_TRUE(p);
    p->window()->post({EventKind::Selected, QStringLiteral("?SB:IDNUMERODEEVENTOEQUIPO")});
    EXPECT_FALSE(rt->find(kPicker3));
    p->finish(Response::Cancelled);
}

// A window takes only the team events of the kind whose bouts it scores, and those no form has marked yet: a typed
// ID of another kind is refused with a message and the entry holds the bout's event again; a bout that still names
// an event of another kind (written before the events were marked) never writes its result into it.
TEST_F(TeamBoutWindowTest, AWindowTakesOnlyTheTeamEventsOfItsKind)
{
    const std::int64_t four = storeEvent(team::EventKind::FourTeams);
    const std::int64_t three = storeEvent(team::EventKind::ThreeTeams);
    const std::int64_t kata = storeEvent(team::EventKind::ThreeTeamKata);
    const struct {
        const char* window;
        QString caption;
        std::int64_t typed, taken; // taken: the ID the entry holds afterwards
    } cases[] = {{"UpDateScoreBoard21111", QStringLiteral("4 Team Kumite Competition"), three, event},
                 {"UpDateScoreBoard21111", QStringLiteral("4 Team Kumite Competition"), kata, event},
                 {"UpDateScoreBoard21111", QStringLiteral("4 Team Kumite Competition"), four, four},
                 {"UpDateScoreBoard2111151", QStringLiteral("3 Team Kumite Competition"), four, event},
                 {"UpDateScoreBoard2111151", QStringLiteral("3 Team Kumite Competition"), three, three}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " typed " + std::to_string(c.typed));
        FormProcedure* p = open(c.window, Request::Change);
        ASSERT_TRUE(p);
        messages.clear();
        rec().set(f::SB::IDNUMERODEEVENTOEQUIPO, c.typed);
        p->window()->display();
        press(p, "?SB:IDNUMERODEEVENTOEQUIPO");
        EXPECT_EQ(rec().lng(f::SB::IDNUMERODEEVENTOEQUIPO), c.taken);
        if (c.taken == c.typed) {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(stored().str(f::SB::CODIGODEEVENTO), QStringLiteral("KIND-%1").arg(c.typed == four ? 4 : 3));
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].title, "Wrong Event");
            EXPECT_EQ(messages[0].text,
                      QStringLiteral("Team event %1 is not a %2. This window scores the bouts of a %2 "
                                     "only.")
                          .arg(c.typed)
                          .arg(c.caption));
            EXPECT_EQ(stored().lng(f::SB::IDNUMERODEEVENTOEQUIPO), event);
        }
        EXPECT_EQ(StubPicker::opened, 0) << "the bout's own event needs no picker";
        p->finish(Response::Cancelled);
        QCoreApplication::processEvents();
        nameEvent(event); // the bout as the list hands it to the next window
    }

    // a bout naming a kata match: reaching the entry asks for one of the window's own events; a cancel keeps the ID,
    // and the decision is kept on the bout alone
    nameEvent(kata);
    FormProcedure* p = open("UpDateScoreBoard211111", Request::Change);
    ASSERT_TRUE(p);
    Procedure* picker = rt->find(kPicker4);
    ASSERT_TRUE(picker);
    picker->finish(Response::Cancelled);
    messages.clear();
    rec().set(f::SB::COMBATE2NO, QStringLiteral("2"));
    press(p, "?SB:COMBATE2NO");
    EXPECT_TRUE(stored().str(f::SB::FULLNAMEAO).isEmpty()) << "no members from another kind's slots";
    press(p, "?SAVE:4"); // Ao 2
    press(p, "?SAVE:12");
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(
        messages.back().text.contains(QStringLiteral("Team event %1 is not a 4 Team Kumite Competition").arg(kata)))
        << messages.back().text.toStdString();
    EXPECT_EQ(stored().lng(f::SB::PUNTOAO), 2) << "the bout keeps its points";
    Table& ev = other->table(t::KumiteEquipo5);
    ev.rec().clear();
    ev.rec().set(KE::IDNUMERODEEVENTOEQUIPO, kata);
    ASSERT_TRUE(ev.tryFetch(k::KE212::KEYIDNUMERODEEVENTOEQUIPO).ok());
    EXPECT_EQ(ev.rec().lng(KE::COMBATID22), 0) << "nothing written into the kata match";
    EXPECT_EQ(ev.rec().lng(KE::PUNTOSC2E3R1A), 0);
    p->finish(Response::Cancelled);
}

// Every team bout window opens with both hantei boxes hidden (a box that a stored bout holds ticked included), the
// labels "Category 1" and "Category 2" between the sides and Cancel's tip.
TEST_F(TeamBoutWindowTest, TheHanteiBoxesStartHiddenBesideTheCategoryLabels)
{
    rec().set(f::SB::HANTEYAKA, 1);
    for (const char* window : bout::teamRoundProcedures()) {
        SCOPED_TRACE(window);
        FormProcedure* p = open(window, Request::Change);
        ASSERT_TRUE(p);
        for (const char* box : {"?SB:HANTEYAO", "?SB:HANTEYAKA"}) {
            ASSERT_TRUE(p->window()->control(box)) << box;
            EXPECT_TRUE(p->window()->control(box)->isHidden()) << box;
        }
        EXPECT_EQ(rec().lng(f::SB::HANTEYAKA), 1) << "a hidden box keeps what the bout holds";
        QStringList labels;
        for (const ControlDecl& d : p->window()->decl().controls)
            if (d.kind == ControlKind::String && d.text.startsWith(QLatin1String("Category ")))
                labels << d.text;
        EXPECT_EQ(labels, (QStringList{QStringLiteral("Category 1"), QStringLiteral("Category 2")}));
        EXPECT_EQ(p->window()->control("?CANCEL")->toolTip(), QStringLiteral("Cancel operation"));
        p->finish(Response::Cancelled);
    }
}

// The bout-number list and the queue list of the windows on the three-team design show each of their choices whole in
// their closed box: "Select Competidor", the choice of a new bout, and "QueueAssigned" included.
TEST_F(TeamBoutWindowTest, TheDropListsShowTheirChoicesWholeWhenClosed)
{
    for (const char* window :
         {"UpDateScoreBoard211114", "UpDateScoreBoard211115", "UpDateScoreBoard2111151", "UpDateScoreBoard21111",
          "UpDateScoreBoard211111", "UpDateScoreBoard211112", "UpDateScoreBoard2111131"}) {
        SCOPED_TRACE(window);
        FormProcedure* p = open(window, Request::Change);
        ASSERT_TRUE(p);
        ASSERT_GE(p->window()->widget()->findChildren<QComboBox*>().size(), 2);
        EXPECT_EQ(test::cutDropListChoices(p->window()->widget()), QStringList()) << "cut in their closed box";
        p->finish(Response::Cancelled);
    }
}

// The windows' layout rows: round 2 of four teams has no "C1" over Aka's first penalty box, and the windows whose
// Aka country entry comes first reach it before Ao's.
TEST_F(TeamBoutWindowTest, TheAkaC1LabelAndTheCountryEntriesFollowTheirWindow)
{
    struct Case {
        const char* window;
        bool akaC1, akaFirst;
    };
    const Case cases[] = {{"UpDateScoreBoard21111", true, true},  {"UpDateScoreBoard211111", false, false},
                          {"UpDateScoreBoard211112", true, true}, {"UpDateScoreBoard2111131", true, false},
                          {"UpDateScoreBoard211114", true, true}, {"UpDateScoreBoard211115", true, false},
                          {"UpDateScoreBoard2111151", true, true}};
    for (const Case& c : cases) {
        const bout::TeamRound* round = bout::findTeamRound(QString::fromLatin1(c.window));
        ASSERT_TRUE(round) << c.window;
        const WindowDecl w = arenadesk::teamBoutWindowDecl(*round);
        int c1 = 0;
        std::ptrdiff_t ao = -1, aka = -1;
        for (size_t i = 0; i < w.controls.size(); ++i) {
            const ControlDecl& d = w.controls[i];
            if (d.kind == ControlKind::String && d.text == QLatin1String("C1"))
                ++c1;
            if (d.use == QLatin1String("SB:COUNTRYAO"))
                ao = std::ptrdiff_t(i);
            if (d.use == QLatin1String("SB:COUNTRYAKA"))
                aka = std::ptrdiff_t(i);
        }
        EXPECT_EQ(c1, c.akaC1 ? 2 : 1) << c.window;
        ASSERT_TRUE(ao >= 0 && aka >= 0) << c.window;
        EXPECT_EQ(aka < ao, c.akaFirst) << c.window;
    }

    // and the window shows it so: the focus goes from Aka's country entry to Ao's
    FormProcedure* p = open("UpDateScoreBoard21111", Request::Change);
    ASSERT_TRUE(p);
    QWidget* akaEntry = p->window()->control("?SB:COUNTRYAKA");
    QWidget* aoEntry = p->window()->control("?SB:COUNTRYAO");
    ASSERT_TRUE(akaEntry && aoEntry);
    QWidget* next = akaEntry->nextInFocusChain();
    while (next && next != aoEntry && next != akaEntry && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    EXPECT_EQ(next, aoEntry);
    p->finish(Response::Cancelled);
}

// The team bout operator windows' own texts, tips, pictures and places.
TEST_F(TeamBoutWindowTest, EachWindowTakesItsOwnTextsTipsPicturesAndPlaces)
{
    struct Case {
        const char* window;
        const char* control; // a name, a field ("SB:…") or a text
        const char* text;
        const char* tip;
        At at;                    // a zero width and height: not compared
        const char* picture = ""; // "": not compared
    };
    const Case cases[] = {
        {"UpDateScoreBoard211115", "&Event Date:", "&Event Date:", "", {298, 7, 0, 0}},
        {"UpDateScoreBoard211115", "&Division:", "&Division:", "", {410, 7, 0, 0}},
        {"UpDateScoreBoard211115", "&Category:", "&Category:", "", {347, 21, 0, 0}},
        {"UpDateScoreBoard211115", "?CALLLOOKUP", "...", "", {273, 7, 12, 12}},
        {"UpDateScoreBoard211115", "?SAVE:5", "Ippon", "Save Record", {11, 138, 60, 21}},
        {"UpDateScoreBoard211115", "?SAVE:6", "Resta Punto   -1", "Save Record", {446, 210, 60, 21}},
        {"UpDateScoreBoard211115", "?SAVE:7", "UN Register", "Save Record", {424, 366, 64, 14}},
        {"UpDateScoreBoard211115", "SB:PAISAKA", "", "", {470, 71, 65, 11}},
        {"UpDateScoreBoard211115", "SB:DOJONAMEAO", "", "", {4, 72, 101, 10}, "@S45"},
        {"UpDateScoreBoard211112", "SB:DOJONAMEAO", "", "", {}, "@S45"},
        {"UpDateScoreBoard211112", "SB:COMBATEWNO", "", "", {455, 39, 80, 9}},
        {"UpDateScoreBoard211112", "?SB:QUEUE:2", "", "", {379, 39, 72, 9}},
        {"UpDateScoreBoard211112", "SB:DOJONAMEAKA", "", "", {}, "@s30"},
        {"UpDateScoreBoard211115", "?OK", "&OK", "", {491, 366, 49, 14}},
        {"UpDateScoreBoard211114", "&Event Date:", "&Event Date:", "", {298, 7, 0, 0}},
        {"UpDateScoreBoard211114", "SB:C2AKA", " ", "", {314, 277, 11, 8}},
        {"UpDateScoreBoard211115", "?BOX3", "", "", {14, 267, 172, 26}},
        {"UpDateScoreBoard211115", "?BOX3:4", "", "", {307, 267, 172, 26}},
        {"UpDateScoreBoard211115", "SB:K2AO", " ", "", {80, 307, 11, 8}},
        {"UpDateScoreBoard211115", "?LINE1", "", "", {118, 367, 0, 29}},
        {"UpDateScoreBoard211115", "?LINE1:2", "", "", {212, 367, 0, 29}},
        {"UpDateScoreBoard211115", "?LINE1:3", "", "", {420, 367, 0, 29}},
        {"UpDateScoreBoard211115", "SB:COMBATE2NO", "", "", {455, 36, 80, 9}},
        {"UpDateScoreBoard211115", "?SB:QUEUE:2", "", "", {379, 36, 72, 9}},
        {"UpDateScoreBoard211114", "SB:COMBATENO", "", "", {455, 36, 80, 9}},
        {"UpDateScoreBoard211114", "?BOX3:2", "", "", {14, 298, 172, 26}},
        {"UpDateScoreBoard2111151", "?CALLLOOKUP", "", "", {273, 7, 12, 12}},
        // the four-team event's rounds: their own places over the three-team windows' design, no "Save Record"
        {"UpDateScoreBoard211111", "AO", "AO", "", {10, 86, 0, 0}},
        {"UpDateScoreBoard21111", "AKA", "AKA", "", {443, 89, 0, 0}},
        {"UpDateScoreBoard2111131", "?SAVE:13", "Ippon", "", {454, 139, 60, 21}},
        {"UpDateScoreBoard211111", "?SAVE:5", "Ippon", "", {11, 138, 60, 21}},
        {"UpDateScoreBoard211111", "?XDIGITALCLOCKPANEL", "", "", {80, 89, 341, 71}},
        {"UpDateScoreBoard211111", "Flag AO:", "Flag AO:", "", {47, 334, 0, 0}},
        {"UpDateScoreBoard211111", "Flag AKA:", "Flag AKA:", "", {333, 334, 0, 0}},
        {"UpDateScoreBoard211111", "SB:MANUALFLAG", "Manual Flag:", "", {85, 348, 0, 0}},
        {"UpDateScoreBoard211111", "KO Timer:", "KO Timer:", "", {4, 366, 0, 0}},
        {"UpDateScoreBoard211111", "SB:WINNERBYOR", ":Or Difference of", "", {132, 370, 0, 0}},
        {"UpDateScoreBoard211111", "?BUTTON6", "Display Scoreboard", "", {361, 346, 0, 0}},
        {"UpDateScoreBoard211111", "?SAVE:12", "Resultado", "", {223, 346, 0, 0}},
        {"UpDateScoreBoard211111", "?BUTTON5", "Print Result", "", {424, 382, 0, 0}},
        {"UpDateScoreBoard211111", "SB:COMBATE2NO", "", "", {455, 36, 80, 9}},
        {"UpDateScoreBoard21111", "SB:COMBATENO", "", "", {455, 36, 80, 9}},
        {"UpDateScoreBoard211111", "ID Combat:", "ID Combat:", "", {4, 7, 0, 0}},
        {"UpDateScoreBoard2111131", "Codigo De Evento:", "Codigo De Evento:", "", {4, 21, 0, 0}},
        {"UpDateScoreBoard2111131", "Modalidad:", "Modalidad:", "", {5, 35, 0, 0}},
        {"UpDateScoreBoard211112", "?SAVE:13", "Ippon", "Save Record", {}},
        {"UpDateScoreBoard211112", "?CALLLOOKUP", "...", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.control);
        const bout::TeamRound* round = bout::findTeamRound(QString::fromLatin1(c.window));
        ASSERT_TRUE(round);
        const WindowDecl w = arenadesk::teamBoutWindowDecl(*round);
        const QLatin1String key(c.control);
        const ControlDecl* d = nullptr;
        for (const ControlDecl& x : w.controls)
            if (key.startsWith(QLatin1Char('?'))       ? x.name == key
                : key.startsWith(QLatin1String("SB:")) ? x.use == key
                                                       : x.text == key)
                d = &x;
        ASSERT_TRUE(d);
        EXPECT_EQ(d->text, QString::fromLatin1(c.text));
        EXPECT_EQ(w.at.h, QLatin1String(c.window) == QLatin1String("UpDateScoreBoard211114") ? 406 : 407);
        if (*c.tip) {
            EXPECT_EQ(d->tip, QString::fromLatin1(c.tip));
        }
        if (*c.picture) {
            EXPECT_EQ(d->picture, QString::fromLatin1(c.picture));
        }
        if (c.at.w || c.at.h) {
            EXPECT_EQ(std::tie(d->at.x, d->at.y, d->at.w, d->at.h), std::tie(c.at.x, c.at.y, c.at.w, c.at.h));
        } else if (c.at.x) {
            EXPECT_EQ(std::pair(d->at.x, d->at.y), std::pair(c.at.x, c.at.y));
        }
    }
    // the white box behind the countdown, and the penalty rows' boxes drawn behind their check boxes
    const WindowDecl w = arenadesk::teamBoutWindowDecl(*bout::findTeamRound(QStringLiteral("UpDateScoreBoard211115")));
    const auto white = std::find_if(w.controls.begin(), w.controls.end(), [](const ControlDecl& d) {
        return d.kind == ControlKind::Box && d.background == kWhite;
    });
    ASSERT_NE(white, w.controls.end());
    EXPECT_EQ(std::tie(white->at.x, white->at.y, white->at.w, white->at.h), std::tuple(79, 84, 353, 81));
    const auto box = std::find_if(w.controls.begin(), w.controls.end(),
                                  [](const ControlDecl& d) { return d.name == QLatin1String("?BOX3"); });
    const auto penalty = std::find_if(w.controls.begin(), w.controls.end(),
                                      [](const ControlDecl& d) { return d.use == QLatin1String("SB:C2AO"); });
    EXPECT_LT(box, penalty);
    // every frame of the penalty rows and every line of the foot stands where its drawn box or line does: none
    // reaches past the Aka row's box or above the foot's lines
    for (const ControlDecl& d : w.controls) {
        if (d.kind == ControlKind::Box && d.at.y == 267) {
            EXPECT_EQ(d.at.w, 172) << d.name.toStdString() << " at x " << d.at.x;
        }
        if (d.kind == ControlKind::Line) {
            EXPECT_EQ(std::pair(d.at.y, d.at.h), std::pair(367, 29)) << d.name.toStdString() << " at x " << d.at.x;
        }
    }
}

} // namespace
