// The bout operator window on a temporary data folder: the close flag on opening and closing, the timer that
// writes only what changed, scoring to a win, the bout's result written into its bracket slots field by field, a
// bout without a place in the bracket refused, a window opened to view that writes nothing, a flag box written with
// its rule, the second round's Ao note button, the field history, OK storing what the window shows, the opening rules
// in each round's order, the look-ups as the cursor arrives, the caption and status, Cancel's question and "UN
// Register" on a bracket that failed.
#include <gtest/gtest.h>

#include "arenadesk/bout/bout_window.h"
#include "bout/rounds.h"
#include "database/fields/Competidor.h"
#include "database/fields/Globals.h"
#include "database/fields/KumiteIndividual.h"
#include "database/fields/ScoreBoard.h"
#include "database/fields/States.h"
#include "framework/form.h"
#include "framework/sound.h"
#include "support/app_fixture.h"
#include "support/window_checks.h"
#include "bout_window_fixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QStyleOptionComboBox>
#include <QtTest/QTest>
#include <algorithm>
#include <tuple>

using namespace qv;
using namespace qv::db;
using namespace qv::fw;

namespace {

// What a server that went down answers when the events' table is read.
const QString kLost = QStringLiteral(
    "The connection to the database server desk@db.example:5432/tournament was lost while it was asked to read "
    "the table public.KumiteIndividual: server closed the connection unexpectedly");

class BoutWindowTest : public test::BoutWindowFixture {
protected:
    void SetUp() override
    {
        setUpBout({t::KumiteIndividual, "KumiteIndividual", f::KE24::IDNUMERODEEVENTOKINDIVIDUAL,
                   k::KE24::KEYIDNUMERODEEVENTOKINDIVIDUAL, f::SB::IDNUMERODEEVENTOKINDIVIDUAL},
                  arenadesk::registerBoutWindows, [](Record& ev) {
                      ev.set(f::KE24::CODIGODEEVENTO, QStringLiteral("OPEN-24"));
                      ev.set(f::KE24::COMPETIDOR3ROJO, QStringLiteral("Rin Aka"));
                      ev.set(f::KE24::COMPETIDOR3DOJO, QStringLiteral("Red Dojo"));
                      ev.set(f::KE24::COMPETIDOR4AZUL, QStringLiteral("Sora Ao"));
                      ev.set(f::KE24::COMPETIDOR4DOJO, QStringLiteral("Blue Dojo"));
                  });
    }

    void storeOther(Field f, const Value& v)
    {
        Record r = stored();
        Table& t = other->table(t::ScoreBoard);
        t.rec().set(f, v);
        ASSERT_TRUE(t.update().ok());
    }

    // The caller's buffer takes the bout as stored, as a list reads its row before it opens the window.
    void readIntoCaller()
    {
        Table& t = caller->table(t::ScoreBoard);
        t.rec().clear();
        t.rec().set(f::SB::IDCOMBATE, bout);
        ASSERT_TRUE(t.tryFetch(k::SB::KEYIDCOMBATE).ok());
    }

    // Opens the first round's window to change the bout, and chooses the bout's place 2 in the bracket.
    FormProcedure* openOnPlaceTwo()
    {
        FormProcedure* p = open("UpDateScoreBoard2", Request::Change);
        if (p) {
            caller->table(t::ScoreBoard).rec().set(f::SB::COMBATENO, QStringLiteral("2"));
            press(p, "?SB:COMBATENO");
        }
        return p;
    }
};

TEST_F(BoutWindowTest, OpeningWritesTheCloseFlag0AndTheTimerWritesOnlyWhatChanged)
{
    storeOther(f::SB::STOPSTART, 0); // running, as a window killed with its clock running left it
    readIntoCaller();
    FormProcedure* p = open("UpDateScoreBoard2", Request::Change);
    ASSERT_TRUE(p);
    EXPECT_EQ(stored().lng(f::SB::CERRAR), 0);
    EXPECT_EQ(stored().lng(f::SB::STOPSTART), 1) << "the clock starts paused, and so it is stored";
    EXPECT_EQ(stored().lng(f::SB::TIMER1STARTTIME), 90) << "the manual timer's length";

    // nothing changed: a tick writes nothing, so what another writer stored stays
    storeOther(f::SB::FULLNAMEAO, QStringLiteral("Written elsewhere"));
    tick(p);
    tick(p);
    EXPECT_EQ(stored().str(f::SB::FULLNAMEAO), "Written elsewhere");

    // the clock's time-up reaches the file with the next tick
    caller->table(t::ScoreBoard).rec().set(f::SB::TIMER1FLAG, 1);
    tick(p);
    EXPECT_EQ(stored().lng(f::SB::SBSTOP), 1);

    p->finish(Response::Cancelled);
    EXPECT_EQ(stored().lng(f::SB::CERRAR), 1) << "the displays close when the window really closes";
}

TEST_F(BoutWindowTest, ScoringToAWinAnnouncesItLocksTheOtherSideAndWritesTheBanner)
{
    FormProcedure* p = open("UpDateScoreBoard2", Request::Change);
    ASSERT_TRUE(p);
    press(p, "?SAVE:5");
    press(p, "?SAVE:5");
    EXPECT_TRUE(messages.empty());
    press(p, "?SAVE:5");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "AO WIN");
    const Record r = stored();
    EXPECT_EQ(r.lng(f::SB::PUNTOAO), 9);
    EXPECT_EQ(r.lng(f::SB::AOWIN), 1);
    EXPECT_EQ(r.str(f::SB::PAISAO), "Ao WIN");
    EXPECT_FALSE(p->window()->control("?SAVE:13")->isEnabled());
    EXPECT_TRUE(p->window()->control("?SAVE:6")->isEnabled()) << "the take-back stays";
    press(p, "?SAVE:6"); // Aka's take-back clears Ao's win but frees only Ao's buttons
    EXPECT_EQ(stored().lng(f::SB::AOWIN), 0);
    EXPECT_EQ(stored().str(f::SB::PAISAO), "");
    EXPECT_FALSE(p->window()->control("?SAVE:13")->isEnabled());
    press(p, "?SAVE:3"); // Ao's take-back: Ao's lead is below the threshold again
    EXPECT_TRUE(p->window()->control("?SAVE:13")->isEnabled());
    EXPECT_EQ(stored().lng(f::SB::PUNTOAO), 8);
    p->finish(Response::Cancelled);
}

TEST_F(BoutWindowTest, TheResultGoesIntoTheBoutsSlotsFieldByField)
{
    FormProcedure* p = openOnPlaceTwo();
    ASSERT_TRUE(p);
    EXPECT_EQ(stored().str(f::SB::FULLNAMEAKA), "Rin Aka");
    EXPECT_EQ(stored().str(f::SB::DOJONAMEAO), "Blue Dojo");

    press(p, "?SAVE:5");  // Ao 3
    press(p, "?SAVE:8");  // Aka 1
    press(p, "?SAVE:13"); // Aka 4
    // another window writes into the bracket meanwhile
    {
        Table& ev = other->table(t::KumiteIndividual);
        storedEvent();
        ev.rec().set(f::KE24::RESULTADOC1B, 1);
        ASSERT_TRUE(ev.update().ok());
    }
    press(p, "?SAVE:12");
    const Record ev = storedEvent();
    EXPECT_EQ(ev.lng(f::KE24::RESULTADOC3B), 1);
    EXPECT_EQ(ev.lng(f::KE24::PUNTOSC3), 4);
    EXPECT_EQ(ev.lng(f::KE24::RESULTADOC4B), 0);
    EXPECT_EQ(ev.lng(f::KE24::PUNTOSC4), 3);
    EXPECT_EQ(ev.lng(f::KE24::RONDA1ACM2), bout);
    EXPECT_EQ(ev.lng(f::KE24::RESULTADOC1B), 1) << "kept";
    EXPECT_EQ(stored().str(f::SB::PAISAKA), "Aka WIN");

    press(p, "?SAVE:7"); // UN Register
    EXPECT_EQ(storedEvent().lng(f::KE24::PUNTOSC3), 0);
    EXPECT_EQ(storedEvent().lng(f::KE24::RESULTADOC1B), 1);
    EXPECT_EQ(stored().lng(f::SB::AKAWIN), 0);
    p->finish(Response::Cancelled);
}

TEST_F(BoutWindowTest, ChoosingABoutGivesTheSidesTheirCountriesAndAFlagOfAKnownStateIsKeptAsTyped)
{
    Table& cm = other->table(t::Competidor);
    for (auto [name, country] :
         {std::pair{"Mio Kato", "Chile"}, std::pair{"Rin Aka", "Japan"}, std::pair{"Sora Ao", ""}}) {
        cm.rec().clear();
        cm.rec().set(f::CM::FULLNAMEC, QString::fromUtf8(name));
        cm.rec().set(f::CM::PAIS, QString::fromUtf8(country));
        ASSERT_TRUE(cm.insert().ok());
    }
    Table& st = other->table(t::States);
    st.rec().clear();
    st.rec().set(f::STA::NAME, QStringLiteral("Japan"));
    ASSERT_TRUE(st.insert().ok());

    FormProcedure* p = openOnPlaceTwo();
    ASSERT_TRUE(p);
    EXPECT_EQ(stored().str(f::SB::COUNTRYAKA), "Japan");
    EXPECT_EQ(stored().str(f::SB::COUNTRYAO), "") << "a competitor without a country leaves the flag";

    Record& rec = caller->table(t::ScoreBoard).rec();
    rec.set(f::SB::COUNTRYAO, QStringLiteral("JAPAN"));
    press(p, "?SB:COUNTRYAO");
    EXPECT_TRUE(messages.empty()) << "no picker for a state that exists";
    EXPECT_EQ(stored().str(f::SB::COUNTRYAO), "JAPAN");

    // the bout sheet learns the bout from its print key
    press(p, "?BUTTON5");
    EXPECT_EQ(database->globals().lng(g::GLO_PrintSBResult), bout);
    p->finish(Response::Cancelled);
}

// A flag whose look-up cannot be read (the server is away) is no unknown state: the window says the read failed and
// opens no picker of states.
TEST_F(BoutWindowTest, AFlagLookedUpDuringAnOutageOpensNoPicker)
{
    test::FaultyBackend::table = "States";
    const QString lost = QStringLiteral("The connection to the database server desk@db:5432/t was lost.");
    test::FaultyBackend::readFault = Status{ErrorCode::ServerLost, lost, {}};
    FormProcedure* p = open("UpDateScoreBoard2", Request::Change);
    ASSERT_TRUE(p);
    messages.clear();
    caller->table(t::ScoreBoard).rec().set(f::SB::COUNTRYAO, QStringLiteral("Japan"));
    press(p, "?SB:COUNTRYAO");
    EXPECT_FALSE(rt->find(QStringLiteral("SelectState")));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith(lost)) << messages[0].text.toStdString();
    p->finish(Response::Cancelled);
}

// Start, Stop, ": Manual Timer", a point, "Resultado" and OK each end in a refresh that beeps once; the save's pass
// over the controls after OK repeats no beep.
TEST_F(BoutWindowTest, EveryActionThatEndsInARefreshBeepsOnce)
{
    FormProcedure* p = openOnPlaceTwo();
    ASSERT_TRUE(p);
    for (const char* c : {"?SAVE", "?SAVE:14", "?SB:MANUALTIMER", "?SAVE:2", "?SAVE:12", "?OK"}) {
        SCOPED_TRACE(c);
        const int before = beepCount();
        press(p, c);
        EXPECT_EQ(beepCount(), before + 1);
    }
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(response, Response::Completed) << "OK saved and closed the window";
}

TEST_F(BoutWindowTest, ABoutWithoutAPlaceInTheBracketIsRefused)
{
    FormProcedure* p = open("UpDateScoreBoard22", Request::Change);
    ASSERT_TRUE(p);
    caller->table(t::ScoreBoard).rec().set(f::SB::TERCERORONDA1, QStringLiteral("4"));
    caller->table(t::ScoreBoard).rec().set(f::SB::PUNTOAKA, 5);
    press(p, "?SAVE:12");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Validation");
    EXPECT_EQ(caller->table(t::ScoreBoard).rec().lng(f::SB::AKAWIN), 0) << "nothing decided";
    p->finish(Response::Cancelled);
}

// The event cannot be read (its server went down): each step that needs it says the read failed and names the
// server, never that the event is missing, and writes nothing into a bracket.
TEST_F(BoutWindowTest, AFailedReadOfTheEventSaysSoAndNamesTheServer)
{
    FormProcedure* p = openOnPlaceTwo();
    ASSERT_TRUE(p);
    press(p, "?SAVE:5"); // Ao 3
    ASSERT_TRUE(messages.empty());
    test::FaultyBackend::readFault = Status{ErrorCode::FileSystem, kLost, {}};
    const struct {
        const char* control;
        const char* says;
    } steps[] = {{"?SAVE:12", "its result was not written into a bracket"},
                 {"?SAVE:7", "its result was not taken out of the bracket"},
                 {"?SB:COMBATENO", "the sides of the bout were not filled"},
                 {"?SB:IDNUMERODEEVENTOKINDIVIDUAL", "the bout did not take its details"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.control);
        messages.clear();
        press(p, step.control);
        ASSERT_EQ(messages.size(), 1u);
        const QString& text = messages[0].text;
        EXPECT_TRUE(text.contains(QStringLiteral("could not be read")) && text.contains(QLatin1String(step.says)))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("desk@db.example:5432/tournament"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("not found"))) << text.toStdString();
    }
    EXPECT_EQ(stored().str(f::SB::FULLNAMEAKA), "Rin Aka") << "the sides stay as they were";
    test::FaultyBackend::heal();
    EXPECT_EQ(storedEvent().lng(f::KE24::PUNTOSC4), 0) << "nothing written into the bracket";
    EXPECT_EQ(storedEvent().lng(f::KE24::RONDA1ACM2), 0);
    p->finish(Response::Cancelled);
}

TEST_F(BoutWindowTest, AWindowOpenedToViewWritesNothing)
{
    FormProcedure* p = open("UpDateScoreBoard234", Request::View);
    ASSERT_TRUE(p);
    EXPECT_EQ(stored().lng(f::SB::CERRAR), 1) << "no close flag on opening";
    caller->table(t::ScoreBoard).rec().set(f::SB::PUNTOAO, 4);
    tick(p);
    press(p, "?SAVE:12");
    EXPECT_EQ(stored().lng(f::SB::PUNTOAO), 0);
    EXPECT_FALSE(p->window()->control("?SAVE")->isEnabled());
    storeOther(f::SB::CERRAR, 0);
    p->finish(Response::Cancelled);
    EXPECT_EQ(stored().lng(f::SB::CERRAR), 0) << "nor on closing";
}

// Opened to view, the close flag box still works: it writes the flag alone, onto the bout as stored (the one write
// of a view); nothing else the buffer holds is written.
TEST_F(BoutWindowTest, UnderViewTheCloseFlagBoxWritesTheFlagAlone)
{
    storeOther(f::SB::CERRAR, 0);
    readIntoCaller();
    FormProcedure* p = open("UpDateScoreBoard2", Request::View);
    ASSERT_TRUE(p);
    auto* box = qobject_cast<QCheckBox*>(p->window()->control("?SB:CERRAR"));
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isEnabled());
    storeOther(f::SB::FULLNAMEAO, QStringLiteral("Written elsewhere"));
    caller->table(t::ScoreBoard).rec().set(f::SB::PUNTOAO, 4);
    for (std::int64_t flag : {1, 0}) {
        SCOPED_TRACE(flag);
        box->click();
        EXPECT_EQ(stored().lng(f::SB::CERRAR), flag);
    }
    EXPECT_EQ(stored().lng(f::SB::PUNTOAO), 0);
    EXPECT_EQ(stored().str(f::SB::FULLNAMEAO), "Written elsewhere");
    EXPECT_TRUE(messages.empty());
    p->finish(Response::Cancelled);
}

// A flag box is written together with what its rule set (the file never holds "H" without the steps under it), or
// not at all where its round leaves the box to the next tick, which then carries both.
TEST_F(BoutWindowTest, AFlagBoxIsWrittenWithWhatItsRuleSet)
{
    struct Case {
        const char* round;
        const char* box;
        Field own, byRule; // the box's field and one its rule sets to 1 (none: no rule)
        bool atOnce;
    };
    const Case cases[] = {
        {"UpDateScoreBoard2", "?SB:HC2AKA", f::SB::HC2AKA, f::SB::K2AKA, true},
        {"UpDateScoreBoard2", "?SB:H1AO", f::SB::H1AO, f::SB::K1AO, true},
        {"UpDateScoreBoard2111", "?SB:SENSHUAKA", f::SB::SENSHUAKA, {}, false},
        {"UpDateScoreBoard23", "?SB:K1AKA", f::SB::K1AKA, f::SB::C1AKA, true},
        {"UpDateScoreBoard234", "?SB:H2AKA", f::SB::H2AKA, f::SB::HC2AKA, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.round) + " " + c.box);
        const bool rule = c.byRule.table >= 0;
        storeOther(c.own, 0);
        if (rule)
            storeOther(c.byRule, 0);
        readIntoCaller();
        FormProcedure* p = open(c.round, Request::Change);
        ASSERT_TRUE(p);
        auto* box = qobject_cast<QCheckBox*>(p->window()->control(c.box));
        ASSERT_TRUE(box);
        box->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(stored().lng(c.own), c.atOnce ? 1 : 0);
        if (rule) {
            EXPECT_EQ(stored().lng(c.byRule), c.atOnce ? 1 : 0) << "the box and its rule in one write";
        }
        tick(p);
        EXPECT_EQ(stored().lng(c.own), 1) << "the tick carries it";
        if (rule) {
            EXPECT_EQ(stored().lng(c.byRule), 1);
        }
        p->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }
}

// Ao's "Nota" follows the shikkaku box; only the second round's rule makes it usable in a window opened to view,
// where it shows the note without editing it.
TEST_F(BoutWindowTest, OnlyTheSecondRoundEnablesAosNoteUnderView)
{
    storeOther(f::SB::SHIKAKUAOCK, 1);
    for (const char* round : {"UpDateScoreBoard21", "UpDateScoreBoard2"}) {
        SCOPED_TRACE(round);
        readIntoCaller();
        FormProcedure* p = open(round, Request::View);
        ASSERT_TRUE(p);
        QWidget* note = p->window()->control("?BUTTON3");
        EXPECT_TRUE(note->isVisibleTo(p->window()->widget()));
        EXPECT_EQ(note->isEnabled(), std::string(round) == "UpDateScoreBoard21");
        EXPECT_FALSE(p->window()->control("?BUTTON4")->isVisibleTo(p->window()->widget()));
        p->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }
}

// Ctrl+H puts back a field's value as this window last saved it on this thread.
TEST_F(BoutWindowTest, FieldHistoryRecallsTheLastSavedValue)
{
    FormProcedure* p = open("UpDateScoreBoard22", Request::Change);
    ASSERT_TRUE(p);
    Record& rec = caller->table(t::ScoreBoard).rec();
    rec.set(f::SB::FULLNAMEAO, QStringLiteral("Saved Name"));
    p->window()->display();
    p->save(true);
    QCoreApplication::processEvents();
    ASSERT_FALSE(p->isFinished());
    ASSERT_EQ(stored().str(f::SB::FULLNAMEAO), "Saved Name");

    rec.set(f::SB::FULLNAMEAO, QStringLiteral("Typed Over"));
    rec.set(f::SB::FULLNAMEAKA, QStringLiteral("Also Typed"));
    p->window()->display();
    p->window()->post({EventKind::AlertKey, QStringLiteral("?SB:FULLNAMEAO"),
                       QKeyCombination(Qt::ControlModifier, Qt::Key_H).toCombined()});
    EXPECT_EQ(rec.str(f::SB::FULLNAMEAO), "Saved Name");
    EXPECT_EQ(rec.str(f::SB::FULLNAMEAKA), "Also Typed") << "only the control's own field";
    p->finish(Response::Cancelled);
}

} // namespace

namespace {

// OK stores what the window shows: its save passes every control without running the control's rule again.
TEST_F(BoutWindowTest, OkStoresWhatTheWindowShows)
{
    stubPickers({"SelectKumiteIndividual", "SelectState"});
    struct Case {
        const char* what;
        std::function<void(FormProcedure*, Record&)> operate;
        std::function<void(const Record&)> check;
    };
    const Case cases[] = {
        {"a name typed after choosing the bout",
         [](FormProcedure* p, Record& rec) {
             rec.set(f::SB::COMBATENO, QStringLiteral("2"));
             press(p, "?SB:COMBATENO");
             keyIn(p, QStringLiteral("?SB:FULLNAMEAO"), QStringLiteral("Typed Ao"));
         },
         [](const Record& r) {
             EXPECT_EQ(r.str(f::SB::FULLNAMEAO), "Typed Ao");
             EXPECT_EQ(r.str(f::SB::FULLNAMEAKA), "Rin Aka");
         }},
        {"a hansoku on both sides decided",
         [](FormProcedure* p, Record& rec) {
             rec.set(f::SB::H1AO, 1);
             rec.set(f::SB::H1AKA, 1);
             p->window()->display();
             press(p, "?SAVE:12");
             tick(p);
         },
         [](const Record& r) {
             EXPECT_EQ(r.str(f::SB::PAISAKA), "");
             EXPECT_EQ(r.str(f::SB::PAISAO), "");
         }},
        {"an event ID that names no event",
         [this](FormProcedure* p, Record& rec) {
             rec.set(f::SB::IDNUMERODEEVENTOKINDIVIDUAL, event + 100);
             p->window()->display();
         },
         [this](const Record& r) {
             EXPECT_EQ(opened[QStringLiteral("SelectKumiteIndividual")], 0) << "no picker as the window closes";
             EXPECT_EQ(r.lng(f::SB::IDNUMERODEEVENTOKINDIVIDUAL), event + 100);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        readIntoCaller();
        FormProcedure* p = open("UpDateScoreBoard2", Request::Change);
        ASSERT_TRUE(p);
        c.operate(p, caller->table(t::ScoreBoard).rec());
        response = Response::None;
        press(p, "?OK");
        QCoreApplication::processEvents();
        EXPECT_EQ(response, Response::Completed);
        c.check(stored());
    }
}

// The rules applied as the window opens run in its round's order: of two override flags Ao's is kept and Aka's
// cleared with Aka's win, so the next "Resultado" gives Ao the bout; of two hantei flags the first round keeps
// Aka's, the other rounds Ao's.
TEST_F(BoutWindowTest, TheOpeningRulesRunInTheRoundsOrder)
{
    const struct {
        const char* round;
        const char* selector;
        Field selectorField;
        bool akaHanteiKept;
    } rounds[] = {{"UpDateScoreBoard2", "?SB:COMBATENO", f::SB::COMBATENO, true},
                  {"UpDateScoreBoard21", "?SB:RONDA2NO", f::SB::RONDA2NO, false},
                  {"UpDateScoreBoard2111", "?SB:RONDA3NO:2", f::SB::RONDA3NO, false}};
    for (const auto& r : rounds) {
        SCOPED_TRACE(r.round);
        for (Field flag :
             {f::SB::OVERRIDEWINAO, f::SB::OVERRIDEWINAKA, f::SB::AKAWIN, f::SB::HANTEYAO, f::SB::HANTEYAKA})
            storeOther(flag, 1);
        storeOther(f::SB::AOWIN, 0);
        readIntoCaller();
        FormProcedure* p = open(r.round, Request::Change);
        ASSERT_TRUE(p);
        Record& rec = caller->table(t::ScoreBoard).rec();
        EXPECT_EQ(rec.lng(f::SB::OVERRIDEWINAO), 1);
        EXPECT_EQ(rec.lng(f::SB::OVERRIDEWINAKA), 0);
        EXPECT_EQ(rec.lng(f::SB::AKAWIN), 0);
        EXPECT_EQ(rec.lng(f::SB::HANTEYAKA), r.akaHanteiKept ? 1 : 0);
        EXPECT_EQ(rec.lng(f::SB::HANTEYAO), r.akaHanteiKept ? 0 : 1);
        EXPECT_EQ(p->window()->control("?SB:HANTEYAO")->isEnabled(), !r.akaHanteiKept);

        rec.set(r.selectorField, QStringLiteral("1"));
        press(p, r.selector);
        press(p, "?SAVE:12");
        EXPECT_EQ(stored().lng(f::SB::AOWIN), 1);
        EXPECT_EQ(stored().lng(f::SB::AKAWIN), 0);
        p->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }
}

// The cursor arriving in an entry looks it up: a new bout asks for its event as the window opens, an event ID that
// names no event opens the event picker, a flag of no state opens the state picker (a known state, a blank flag and
// the return from the picker ask nothing); reaching a win box shows its banner from its flag and beeps.
TEST_F(BoutWindowTest, TheCursorArrivingInAnEntryLooksItUp)
{
    stubPickers({"SelectKumiteIndividual", "SelectState"});
    const QString eventPicker = QStringLiteral("SelectKumiteIndividual"), statePicker = QStringLiteral("SelectState");
    Table& st = other->table(t::States);
    st.rec().clear();
    st.rec().set(f::STA::NAME, QStringLiteral("Japan"));
    ASSERT_TRUE(st.insert().ok());

    FormProcedure* p = open("UpDateScoreBoard22", Request::Insert);
    ASSERT_TRUE(p);
    ASSERT_TRUE(rt->find(eventPicker)) << "a new bout asks for its event at once";
    EXPECT_EQ(opened[eventPicker], 1);
    rt->find(eventPicker)->finish(Response::Cancelled);
    p->finish(Response::Cancelled);
    QCoreApplication::processEvents();

    readIntoCaller();
    p = open("UpDateScoreBoard2", Request::Change);
    ASSERT_TRUE(p);
    const QString entry = QStringLiteral("?SB:IDNUMERODEEVENTOKINDIVIDUAL");
    arrive(p, entry);
    EXPECT_EQ(opened[eventPicker], 1) << "the bout's event exists";
    Record& rec = caller->table(t::ScoreBoard).rec();
    rec.set(f::SB::IDNUMERODEEVENTOKINDIVIDUAL, event + 100);
    p->window()->display();
    arrive(p, entry);
    ASSERT_EQ(opened[eventPicker], 2);
    rt->find(eventPicker)->finish(Response::Cancelled);
    EXPECT_EQ(rec.str(f::SB::CODIGODEEVENTO), "") << "a cancelled pick clears the details";
    p->window()->post({EventKind::Selected, entry}); // back from the picker
    EXPECT_EQ(opened[eventPicker], 2);

    const struct {
        const char* entry;
        Field field;
        const char* text;
        int pickers;
    } flags[] = {{"?SB:COUNTRYAO", f::SB::COUNTRYAO, "Atlantis", 1},
                 {"?SB:COUNTRYAKA", f::SB::COUNTRYAKA, "japan", 0},
                 {"?SB:COUNTRYAKA", f::SB::COUNTRYAKA, "", 0}};
    for (const auto& flag : flags) {
        SCOPED_TRACE(flag.text);
        const int before = opened[statePicker];
        rec.set(flag.field, QString::fromLatin1(flag.text));
        p->window()->display();
        arrive(p, QString::fromLatin1(flag.entry));
        EXPECT_EQ(opened[statePicker], before + flag.pickers);
        if (Procedure* picker = rt->find(statePicker)) {
            caller->table(t::States).rec().set(f::STA::NAME, QStringLiteral("Japan"));
            picker->finish(Response::Completed);
            EXPECT_EQ(rec.str(flag.field), "Japan");
        }
    }

    rec.set(f::SB::AKAWIN, 1);
    p->window()->display();
    const int beeps = beepCount();
    arrive(p, QStringLiteral("?SB:AKAWIN"));
    EXPECT_EQ(stored().str(f::SB::PAISAKA), "Aka WIN");
    EXPECT_EQ(beepCount(), beeps + 1);
    p->finish(Response::Cancelled);
}

// The window has no caption of its own: the bout's number, and the request's text in its status strip.
TEST_F(BoutWindowTest, TheCaptionIsTheBoutsNumberAndTheStatusTheRequest)
{
    stubPickers({"SelectKumiteIndividual"});
    const struct {
        Request request;
        QString caption, status;
    } cases[] = {{Request::Change, QStringLiteral("  (%1)").arg(bout), QStringLiteral("Record Will Be Changed")},
                 {Request::View, QString(), QStringLiteral("View Record")},
                 {Request::Insert, QStringLiteral("  (New)"), QStringLiteral("Record Will Be Added")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status.toStdString());
        readIntoCaller();
        FormProcedure* p = open("UpDateScoreBoard231", c.request);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->frameWidget()->windowTitle(), c.caption);
        EXPECT_EQ(p->window()->displayedText(QStringLiteral("?STATUSTEXT")), c.status);
        p->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }
}

// Cancel on a decided bout reopened to change: the question says that the bout keeps what the window wrote and that
// the bracket keeps its result, and so it is.
TEST_F(BoutWindowTest, CancelKeepsTheBoutsWritesAndTheBracketsResultAndSaysSo)
{
    readIntoCaller();
    FormProcedure* p = openOnPlaceTwo();
    ASSERT_TRUE(p);
    press(p, "?SAVE:9"); // Aka Waza-ari
    press(p, "?SAVE:12");
    ASSERT_EQ(storedEvent().lng(f::KE24::RESULTADOC3B), 1);
    press(p, "?OK");
    QCoreApplication::processEvents();

    readIntoCaller();
    p = open("UpDateScoreBoard2", Request::Change);
    ASSERT_TRUE(p);
    press(p, "?SAVE:5"); // Ao Ippon: Ao leads
    caller->table(t::ScoreBoard).rec().set(f::SB::AOWIN, 1);
    press(p, "?SB:AOWIN");
    messages.clear();
    answers = {0}; // Yes
    p->window()->post({EventKind::CloseWindow, {}});
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "The bout stays as written");
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("points, penalties and winner stay")));
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("the bracket keeps the result it holds now")));
    EXPECT_EQ(response, Response::Cancelled);
    const Record r = stored();
    EXPECT_EQ(r.lng(f::SB::PUNTOAO), 3);
    EXPECT_EQ(r.lng(f::SB::AOWIN), 1);
    EXPECT_EQ(storedEvent().lng(f::KE24::RESULTADOC3B), 1) << "Aka keeps the bracket's win";
    EXPECT_EQ(storedEvent().lng(f::KE24::RESULTADOC4B), 0);
}

// Cancel on a new bout: once "Resultado" has carried its result into the bracket the bout stays (the question says
// so) and the bracket and the bout agree; without it the bout is withdrawn and the bracket untouched, and a bout
// nobody touched (what the window stores by itself as it opens and ticks is no change) goes without a question. The
// next new bout never takes the number of one that is gone, nor of one that stays.
TEST_F(BoutWindowTest, CancelOnANewBoutKeepsItOnceItsResultIsInTheBracket)
{
    stubPickers({"SelectKumiteIndividual"});
    const struct {
        bool scored, result, stays, scoredAfter;
    } cases[] = {{false, false, false, false},
                 {true, false, false, true},
                 {true, true, true, true},
                 {true, true, true, false}}; // nothing pressed after Resultado: still told the bout stays
    std::int64_t last = bout;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result   ? (c.scoredAfter ? "scored after Resultado" : "closed at Resultado")
                     : c.scored ? "without Resultado"
                                : "untouched");
        Table& sb = caller->table(t::ScoreBoard);
        FormProcedure* p = open("UpDateScoreBoard2", Request::Insert);
        ASSERT_TRUE(p);
        const std::int64_t id = sb.rec().lng(f::SB::IDCOMBATE);
        EXPECT_GT(id, last) << "a number once given out is not given again";
        last = id;
        caller->table(t::KumiteIndividual).rec().set(f::KE24::IDNUMERODEEVENTOKINDIVIDUAL, event);
        if (c.scored) {
            caller->table(t::KumiteIndividual).rec().set(f::KE24::IDNUMERODEEVENTOKINDIVIDUAL, event);
            rt->find(QStringLiteral("SelectKumiteIndividual"))->finish(Response::Completed);
            sb.rec().set(f::SB::COMBATENO, QStringLiteral("2"));
            press(p, "?SB:COMBATENO");
            press(p, "?SAVE:9"); // Aka Waza-ari
            press(p, "?SAVE:4"); // Ao Waza-ari
            caller->table(t::ScoreBoard).rec().set(f::SB::SENSHUAKA, 1);
            press(p, "?SB:SENSHUAKA");
            if (c.result)
                press(p, "?SAVE:12");
            if (c.scoredAfter)
                press(p, "?SAVE:8"); // Aka Yuko, after the result
        } else {
            rt->find(QStringLiteral("SelectKumiteIndividual"))->finish(Response::Cancelled);
            tick(p);
        }
        messages.clear();
        answers = {0}; // Yes
        p->window()->post({EventKind::CloseWindow, {}});
        QCoreApplication::processEvents();
        ASSERT_EQ(messages.size(), c.scored ? 1u : 0u);
        if (c.scored) {
            EXPECT_EQ(messages[0].text.contains(QStringLiteral("This new bout stays")), c.stays)
                << messages[0].text.toStdString();
        }
        EXPECT_EQ(response, Response::Cancelled);

        Table& t = other->table(t::ScoreBoard);
        t.rec().clear();
        t.rec().set(f::SB::IDCOMBATE, id);
        EXPECT_EQ(t.tryFetch(k::SB::KEYIDCOMBATE).ok(), c.stays);
        const Record ev = storedEvent();
        EXPECT_EQ(ev.lng(f::KE24::RONDA1ACM2), c.stays ? id : 0) << "the bracket names the bout that stays";
        EXPECT_EQ(ev.lng(f::KE24::RESULTADOC3B), c.stays ? 1 : 0);
        if (c.stays) {
            EXPECT_EQ(t.rec().lng(f::SB::PUNTOAKA), c.scoredAfter ? 3 : 2) << "what the window wrote stays";
            EXPECT_EQ(t.rec().lng(f::SB::AKAWIN), 1);
            ASSERT_TRUE(t.remove().ok()); // deleted from its list: the bracket still names its number
        }
    }
    FormProcedure* p = open("UpDateScoreBoard2", Request::Insert);
    ASSERT_TRUE(p);
    EXPECT_GT(caller->table(t::ScoreBoard).rec().lng(f::SB::IDCOMBATE), last);
    rt->find(QStringLiteral("SelectKumiteIndividual"))->finish(Response::Cancelled);
    p->finish(Response::Cancelled);
}

// A new bout's heartbeat is the window's own doing: while nobody has scored it, the bout stays a new record (one
// that a killed program's next start removes); the first point makes it a kept one.
TEST_F(BoutWindowTest, ANewBoutNobodyScoredStaysNewWhileItsHeartbeatRuns)
{
    stubPickers({"SelectKumiteIndividual"});
    FormProcedure* p = open("UpDateScoreBoard2", Request::Insert);
    ASSERT_TRUE(p);
    const Record& rec = caller->table(t::ScoreBoard).rec();
    const std::int64_t row = rec.rowId();
    bout = rec.lng(f::SB::IDCOMBATE);
    rt->find(QStringLiteral("SelectKumiteIndividual"))->finish(Response::Cancelled);
    const std::int64_t opened = stored().lng(f::SB::HOLDERBEAT);
    QElapsedTimer waited;
    waited.start();
    while (stored().lng(f::SB::HOLDERBEAT) == opened && waited.elapsed() < 5000) {
        QTest::qWait(100);
        tick(p);
    }
    ASSERT_GT(stored().lng(f::SB::HOLDERBEAT), opened) << "the heartbeat is stored";
    EXPECT_TRUE(database->newRows().holds("ScoreBoard", row));
    press(p, "?SAVE:5"); // Ao Ippon
    EXPECT_FALSE(database->newRows().holds("ScoreBoard", row));
    p->finish(Response::Cancelled);
}

// "UN Register" on a bracket that could not be read or written: the message says so, the bout keeps its winner and
// no beep follows; once the bracket takes the write, the result goes out of it and the bout's winner with it.
TEST_F(BoutWindowTest, UnRegisterOnABracketThatFailedKeepsTheWinnerAndGivesNoBeep)
{
    FormProcedure* p = openOnPlaceTwo();
    ASSERT_TRUE(p);
    press(p, "?SAVE:13"); // Aka 3
    press(p, "?SAVE:12");
    ASSERT_EQ(storedEvent().lng(f::KE24::RESULTADOC3B), 1);
    for (auto* fault : {&test::FaultyBackend::writeFault, &test::FaultyBackend::readFault}) {
        *fault = Status{ErrorCode::FileSystem, kLost, {}};
        messages.clear();
        const int beeps = beepCount();
        press(p, "?SAVE:7");
        EXPECT_FALSE(messages.empty());
        EXPECT_EQ(beepCount(), beeps);
        EXPECT_EQ(stored().lng(f::SB::AKAWIN), 1);
        EXPECT_EQ(stored().str(f::SB::PAISAKA), "Aka WIN");
        test::FaultyBackend::heal();
    }
    EXPECT_EQ(storedEvent().lng(f::KE24::RESULTADOC3B), 1);
    const int beeps = beepCount();
    press(p, "?SAVE:7");
    EXPECT_EQ(beepCount(), beeps + 1);
    EXPECT_EQ(storedEvent().lng(f::KE24::RESULTADOC3B), 0);
    EXPECT_EQ(stored().lng(f::SB::AKAWIN), 0);
    p->finish(Response::Cancelled);
}

// OK on a bout whose event no longer exists: the message that its result went into no bracket shows, and the window
// closes once the operator has answered it (a message over a closed window would vanish unread).
TEST_F(BoutWindowTest, OkTellsThatTheResultWentIntoNoBracketBeforeTheWindowCloses)
{
    readIntoCaller();
    FormProcedure* p = openOnPlaceTwo();
    ASSERT_TRUE(p);
    caller->table(t::ScoreBoard).rec().set(f::SB::IDNUMERODEEVENTOKINDIVIDUAL, event + 100);
    p->window()->display();
    rt->setAnswerer({}); // real message boxes, answered below
    response = Response::None;
    press(p, "?OK");
    QCoreApplication::processEvents();
    auto* box = p->window()->widget()->findChild<QMessageBox*>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->text().contains(QStringLiteral("was not found"))) << box->text().toStdString();
    EXPECT_FALSE(p->isFinished()) << "the window waits for the answer";
    box->buttons().front()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(response, Response::Completed);
    EXPECT_EQ(stored().lng(f::SB::IDNUMERODEEVENTOKINDIVIDUAL), event + 100);
}

} // namespace

namespace {

// Two windows on one bout, each on a station of its own, and a file that takes neither reads nor writes for a while
// (as a server that stopped): a press made on a window whose copy is behind the stored bout reaches it as the change
// it made once the file answers again, never as a total of its old copy; each press during the outage tells its
// failure once and the caption says the window is not saved until the write went through.
TEST_F(BoutWindowTest, APressDuringAnOutageReachesTheBoutAsItsChange)
{
    test::FaultyBackend::table = "ScoreBoard";
    std::vector<std::unique_ptr<ThreadContext>> stations;
    auto openOn = [&](ThreadContext& c) {
        c.setErrorHandler([this](const ErrorReport& e) { rt->reportError(e); });
        Table& t = c.table(t::ScoreBoard);
        t.rec().clear();
        t.rec().set(f::SB::IDCOMBATE, bout);
        EXPECT_TRUE(t.tryFetch(k::SB::KEYIDCOMBATE).ok());
        return qobject_cast<FormProcedure*>(
            rt->call(QStringLiteral("UpDateScoreBoard2"), c, Request::Change, nullptr, {}));
    };
    for (int i = 0; i < 2; ++i)
        stations.push_back(std::make_unique<ThreadContext>(*database));
    FormProcedure* first = openOn(*stations[0]);
    FormProcedure* second = openOn(*stations[1]);
    ASSERT_TRUE(first && second);
    auto shows = [](FormProcedure* p, const char* c) { return p->window()->displayedText(QString::fromLatin1(c)); };
    auto unsaved = [](FormProcedure* p) { return p->frameWidget()->windowTitle().endsWith(formtext::notSavedSuffix); };

    press(first, "?SAVE:5");  // Ao Ippon: 3
    press(second, "?SAVE:3"); // Ao's take-back on the other station: 2
    ASSERT_EQ(stored().lng(f::SB::PUNTOAO), 2);
    ASSERT_EQ(shows(first, "?SB:PUNTOAO"), "3") << "the first window has not read the take-back";

    const Status lost{ErrorCode::ServerLost, QStringLiteral("The connection to the database server was lost."), {}};
    test::FaultyBackend::readFault = test::FaultyBackend::writeFault = lost;
    for (auto [p, control, ao, aka] : {std::tuple{first, "?SAVE:3", "2", "0"},     // Ao's take-back, from 3
                                       std::tuple{second, "?SAVE:8", "2", "1"},    // Aka Yuko
                                       std::tuple{first, "?SAVE:13", "2", "3"}}) { // Aka Ippon
        SCOPED_TRACE(control);
        messages.clear();
        const int beeps = beepCount();
        press(p, control);
        EXPECT_EQ(messages.size(), 1u) << "one failure, one message";
        EXPECT_EQ(beepCount(), beeps);
        EXPECT_EQ(shows(p, "?SB:PUNTOAO"), ao);
        EXPECT_EQ(shows(p, "?SB:PUNTOAKA"), aka);
        EXPECT_TRUE(unsaved(p));
    }
    tick(first);
    tick(second);

    test::FaultyBackend::heal();
    QTest::qWait(1100); // the heartbeat writes again what a write could not store
    tick(first);
    tick(second);
    Record r = stored();
    EXPECT_EQ(r.lng(f::SB::PUNTOAO), 1) << "3, the take-back of each window";
    EXPECT_EQ(r.lng(f::SB::PUNTOAKA), 4) << "each window's Aka points";
    EXPECT_FALSE(unsaved(first));
    EXPECT_FALSE(unsaved(second));

    // each window takes in what the other stored on its heartbeat
    QTest::qWait(1100);
    tick(first);
    tick(second);
    for (FormProcedure* p : {first, second}) {
        EXPECT_EQ(shows(p, "?SB:PUNTOAO"), "1");
        EXPECT_EQ(shows(p, "?SB:PUNTOAKA"), "4");
    }
    first->finish(Response::Cancelled);
    second->finish(Response::Cancelled);
}

// A press whose write reached the file but whose answer was lost is counted once: the window reads from the marks
// stored with the points that its write landed, and does not add the same change again.
TEST_F(BoutWindowTest, APressWhoseAnswerWasLostCountsOnce)
{
    expectEachPressCountedOnce("UpDateScoreBoard2", "?SAVE:2", f::SB::PUNTOAO, "?SB:PUNTOAO", 1); // Ao Yuko
}

// A bout reopened by Change only to print its sheet: the clock the window pauses, the close flag it clears as it
// opens and its heartbeat are no change, so Cancel closes it without the question of a bout that was written.
TEST_F(BoutWindowTest, CancelOnABoutOpenedOnlyToPrintAsksNothing)
{
    storeOther(f::SB::STOPSTART, 0);
    storeOther(f::SB::PUNTOAKA, 2);
    readIntoCaller();
    FormProcedure* p = open("UpDateScoreBoard2", Request::Change);
    ASSERT_TRUE(p);
    press(p, "?BUTTON5");
    QCoreApplication::processEvents();
    QTest::qWait(1100); // a heartbeat
    tick(p);
    storeOther(f::SB::PUNTOAO, 1); // another station writes the bout, and the window takes it in
    QTest::qWait(1100);
    tick(p);
    messages.clear();
    press(p, "?CANCEL");
    QCoreApplication::processEvents();
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(response, Response::Cancelled);
    EXPECT_EQ(stored().lng(f::SB::PUNTOAKA), 2);
    EXPECT_EQ(stored().lng(f::SB::PUNTOAO), 1);
}

// Every round's bout-number list and its queue list show each of their choices whole in their closed box:
// "Select Competidor", the choice of a new bout, and "QueueAssigned" included.
TEST_F(BoutWindowTest, TheDropListsShowTheirChoicesWholeWhenClosed)
{
    for (const bout::Round& r : bout::rounds()) {
        SCOPED_TRACE(r.procedure.toStdString());
        FormProcedure* p = open(r.procedure.toUtf8().constData(), Request::Change);
        ASSERT_TRUE(p);
        ASSERT_GE(p->window()->widget()->findChildren<QComboBox*>().size(), 2);
        EXPECT_EQ(test::cutDropListChoices(p->window()->widget()), QStringList()) << "cut in their closed box";
        p->finish(Response::Cancelled);
    }
}

} // namespace

namespace {

// Every round's window as the model draws it: the round's own label between "Combate No:" and its list (the model's
// list has "Combate No:" alone), the white-bordered frames of the penalty rows (the second row's hidden), and the
// line left of which the bottom strip holds the second clock.
TEST(BoutWindowLayout, EveryRoundShowsItsLabelsFramesAndStripLine)
{
    for (const bout::Round& r : bout::rounds()) {
        SCOPED_TRACE(r.procedure.toStdString());
        const fw::WindowDecl w = arenadesk::boutWindowDecl(r);
        QStringList labels;
        for (const fw::ControlDecl& c : w.controls)
            if (c.kind == fw::ControlKind::String && c.at.x == 488)
                labels << c.text;
        const bool model = r.selectorPrompt == QLatin1String("Combate No:");
        EXPECT_EQ(labels, model ? QStringList{"Combate No:"} : QStringList({"Combate No:", r.selectorPrompt}));
        const auto list = std::ranges::find_if(
            w.controls, [](const fw::ControlDecl& c) { return c.kind == fw::ControlKind::DropList && c.at.x == 455; });
        ASSERT_NE(list, w.controls.end());
        // the third round's list is the second control on its field
        EXPECT_EQ(list->name, r.procedure == QLatin1String("UpDateScoreBoard2111") ? QStringLiteral("?SB:RONDA3NO:2")
                                                                                   : QLatin1Char('?') + list->use);
        const struct {
            fw::At at;
            bool hidden;
        } frames[] = {{{14, 267, 172, 26}, false},
                      {{307, 267, 185, 26}, false},
                      {{14, 298, 172, 26}, true},
                      {{307, 298, 172, 26}, true}};
        for (const auto& f : frames) {
            const auto frame = std::ranges::find_if(w.controls, [&](const fw::ControlDecl& c) {
                return c.kind == fw::ControlKind::Box && c.at.x == f.at.x && c.at.y == f.at.y && c.at.w == f.at.w &&
                       c.at.h == f.at.h;
            });
            ASSERT_NE(frame, w.controls.end()) << f.at.x << "," << f.at.y;
            EXPECT_EQ(frame->color, fw::rgb(255, 255, 255));
            EXPECT_EQ((frame->flags & fw::Hidden) != 0, f.hidden);
        }
        EXPECT_TRUE(std::ranges::any_of(w.controls, [](const fw::ControlDecl& c) {
            return c.kind == fw::ControlKind::Line && c.at.x == 118 && c.at.w == 0 && c.at.h > 0;
        }));
        // the print button and "Display Scoreboard"; the rounds without a bout sheet number them one lower
        const bool prints = !r.report.isEmpty();
        const auto named = [&](const char* name) {
            return std::ranges::find_if(w.controls, [&](const fw::ControlDecl& c) { return c.name == name; });
        };
        const auto print = named(prints ? "?BUTTON5" : "?BUTTON4:2");
        const auto display = named(prints ? "?BUTTON6" : "?BUTTON5");
        ASSERT_NE(print, w.controls.end());
        ASSERT_NE(display, w.controls.end());
        EXPECT_EQ(print->text, r.printText);
        EXPECT_EQ((print->flags & fw::Hidden) != 0, !prints);
        EXPECT_EQ(display->text, "Display Scoreboard");
    }
}

} // namespace
