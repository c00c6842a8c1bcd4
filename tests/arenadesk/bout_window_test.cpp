// The bout operator window on a temporary data folder: the close flag on opening and closing, the timer that
// writes only what changed, scoring to a win, the bout's result written into its bracket slots field by field, a
// bout without a place in the bracket refused, a window opened to view that writes nothing, each round's write timing
// of the flag boxes, the second round's Ao note button and the field history.
#include <gtest/gtest.h>

#include "arenadesk/bout/bout_window.h"
#include "database/fields/Competidor.h"
#include "database/fields/Globals.h"
#include "database/fields/KumiteIndividual.h"
#include "database/fields/ScoreBoard.h"
#include "database/fields/States.h"
#include "framework/form.h"
#include "framework/sound.h"
#include "support/app_fixture.h"
#include "bout_window_fixture.h"

#include <QCheckBox>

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
};

TEST_F(BoutWindowTest, OpeningWritesTheCloseFlag0AndTheTimerWritesOnlyWhatChanged)
{
    FormProcedure* p = open("UpDateScoreBoard2", Request::Change);
    ASSERT_TRUE(p);
    EXPECT_EQ(stored().lng(f::SB::CERRAR), 0);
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
    FormProcedure* p = open("UpDateScoreBoard2", Request::Change);
    ASSERT_TRUE(p);
    Record& rec = caller->table(t::ScoreBoard).rec();
    rec.set(f::SB::COMBATENO, QStringLiteral("2"));
    press(p, "?SB:COMBATENO");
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

    FormProcedure* p = open("UpDateScoreBoard2", Request::Change);
    ASSERT_TRUE(p);
    Record& rec = caller->table(t::ScoreBoard).rec();
    rec.set(f::SB::COMBATENO, QStringLiteral("2"));
    press(p, "?SB:COMBATENO");
    EXPECT_EQ(stored().str(f::SB::COUNTRYAKA), "Japan");
    EXPECT_EQ(stored().str(f::SB::COUNTRYAO), "") << "a competitor without a country leaves the flag";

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
    FormProcedure* p = open("UpDateScoreBoard2", Request::Change);
    ASSERT_TRUE(p);
    caller->table(t::ScoreBoard).rec().set(f::SB::COMBATENO, QStringLiteral("2"));
    press(p, "?SB:COMBATENO");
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
    FormProcedure* p = open("UpDateScoreBoard2", Request::Change);
    ASSERT_TRUE(p);
    Record& rec = caller->table(t::ScoreBoard).rec();
    rec.set(f::SB::COMBATENO, QStringLiteral("2"));
    press(p, "?SB:COMBATENO");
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

// A flag box writes the record before its rule, after it or not at all, as its round writes that box; the next
// tick carries the rest.
TEST_F(BoutWindowTest, EachRoundWritesAFlagBoxWhenItsTimingSays)
{
    struct Case {
        const char* round;
        const char* box;
        Field own, byRule; // the box's field and one its rule sets to 1 (none: no rule)
        bool ownAtOnce, ruleAtOnce;
    };
    const Case cases[] = {
        {"UpDateScoreBoard2", "?SB:K1AO", f::SB::K1AO, f::SB::C1AO, true, false},      // early
        {"UpDateScoreBoard2", "?SB:H1AO", f::SB::H1AO, f::SB::K1AO, true, true},       // late
        {"UpDateScoreBoard2111", "?SB:SENSHUAKA", f::SB::SENSHUAKA, {}, false, false}, // not written
        {"UpDateScoreBoard23", "?SB:K1AKA", f::SB::K1AKA, f::SB::C1AKA, true, true},   // late
        {"UpDateScoreBoard234", "?SB:K1AKA", f::SB::K1AKA, f::SB::C1AKA, true, false}, // early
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
        EXPECT_EQ(stored().lng(c.own), c.ownAtOnce ? 1 : 0);
        if (rule) {
            EXPECT_EQ(stored().lng(c.byRule), c.ruleAtOnce ? 1 : 0);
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
