// The sixteen-competitor bracket form against a temporary data folder: view mode writes nothing, an event of another
// size is refused, the draw into the registrations and "SAVE Event And Continue", a result a scoreboard stored taken
// back by "Get Results" and carried on by "Advance Key Results", and the on-deck groups of the three tabs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <map>

#include "arenadesk/kumite/bracket_form.h"
#include "arenadesk/kumite/kumite.h"
#include "kumite_rules/registrations.h"
#include "database/fields/KumiteIndividual.h"
#include "bracket_form_fixture.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;

namespace {

// The same name is handed to the fixture and looked up in rt by the refusal test, so that test
// checks the very form the fixture opens.
const QString kForm = QStringLiteral("UpdateKumiteIndividual16");

class SixteenForm : public test::BracketFormTest {
protected:
    SixteenForm() : BracketFormTest(kForm, {"KumiteIndividual", "Competidor", "TournamentList", "RandomPic"}) {}

    // Values this test class puts into an event record; a test's own lambda sets only what
    // differs, such as a result or an on-deck flag.
    void eventDefaults(Record& r) override
    {
        r.set(f::KE24::REGISRC1B, DecimalValue::fromInt(1));
        r.set(f::KE24::CATEGORIA, QStringLiteral("Senior"));
        r.set(f::KE24::DIVICION, QStringLiteral("Male"));
    }
    // Another station (a scoreboard) stores flags into the event.
    void storeFlags(std::int64_t id, std::initializer_list<const char*> names)
    {
        // Goes through the other station's table, not the form's own, so an open form has to read
        // the row again to see the flags.
        Table& t = other->table(t::KumiteIndividual);
        // The whole stored row is loaded first, so the update changes just the named columns and
        // flags from an earlier call stay set.
        t.rec() = stored(id);
        for (const char* n : names)
            t.rec().set(t.rec().indexOf(n), DecimalValue::fromInt(1));
        ASSERT_TRUE(t.update().ok());
    }
    // Each competitor gets a distinct name and dojo, from "Fighter 1" of "Dojo 1" up to n, so a
    // name paired with the wrong dojo shows up. The ASSERT wrapper is needed because a fatal
    // failure inside a helper only returns from that helper.
    void addCompetitors(int n)
    {
        for (int i = 1; i <= n; ++i)
            ASSERT_NO_FATAL_FAILURE(
                addCompetitor(QStringLiteral("Fighter %1").arg(i), QStringLiteral("Dojo %1").arg(i)));
    }
};

TEST_F(SixteenForm, ViewWritesNothingAndDisablesWhatWrites)
{
    const std::int64_t id = storeEvent([](Record& r) { r.set(f::KE24::RESULTADOC1B, DecimalValue::fromInt(1)); });
    // Taken before the form opens, so a write made by merely opening it would also show in the
    // final comparison.
    const Record before = stored(id);
    open(id, Request::View);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->window()->widget()->windowTitle(), QStringLiteral("View Record"));
    for (const char* c : {"?BUTTON1", "?BUTTON5", "?BUTTON6", "?BUTTON3", "?BUTTON8", "?BUTTON9", "?BUTTON10",
                          "?BUTTON11", "?BUTTON12", "?BUTTON12:4", "?CALLLOOKUP", "?CALLLOOKUP:11", "?KE24:QUEUE"})
        EXPECT_FALSE(enabled(QString::fromLatin1(c))) << c;
    EXPECT_TRUE(enabled(QStringLiteral("?BUTTON2"))); // "Register competitors" follows its box, also in view
    // "Random:" stays usable; stepped there, it stores nothing
    auto* random = qobject_cast<QAbstractSpinBox*>(form->window()->control(QStringLiteral("?KE24:RANDOM")));
    // A Qt spin box can be enabled and still read-only, so both are checked. The null test comes
    // first because the next line dereferences the pointer.
    ASSERT_TRUE(random && random->isEnabled() && !random->isReadOnly());
    random->stepUp();
    press(QStringLiteral("?KE24:RANDOM"));
    // The list mixes disabled buttons with ones that still react, so pressing either kind must
    // leave the row alone.
    for (const char* c : {"?KE24:RESULTADOC2B", "?KE24:CERRAR", "?BUTTON2", "?BUTTON10", "?BUTTON6", "?SAVE", "?OK"})
        press(QString::fromLatin1(c));
    Record expected = before; // "Close SB Windows:" ticked: its flag is the one write of a view
    expected.set(f::KE24::CERRAR, DecimalValue::fromInt(1));
    // Compares every column, not just the pressed ones, so an unexpected write anywhere in the row
    // fails the test.
    EXPECT_EQ(stored(id).values(), expected.values());
}

TEST_F(SixteenForm, AnEventOfAnotherSizeIsRefused)
{
    // The row already carries bracket size 8, which the sixteen form must turn away; the message
    // has to name that size.
    const std::int64_t id = storeEvent([](Record& r) { r.set(f::KE24::KEYDE4816, DecimalValue::fromInt(8)); });
    open(id, Request::Change);
    EXPECT_EQ(response, Response::Cancelled);
    // The refusal must also end the form: rt no longer finds it.
    EXPECT_FALSE(rt->find(kForm));
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.back().text.contains(QLatin1String("8")));
}

TEST_F(SixteenForm, TheDrawFillsTheRegistrationsAndSaveAndContinueRegistersAndStamps)
{
    // Twelve competitors for sixteen places leave 16 - 12 = 4 byes, the number counted below.
    ASSERT_NO_FATAL_FAILURE(addCompetitors(12));
    const std::int64_t id = storeEvent();
    open(id, Request::Change);
    ASSERT_TRUE(form);
    // Read before any button is pressed, so the modality must be in the row once the form is open.
    EXPECT_EQ(stored(id).str(f::KE24::MODALIDAD), QStringLiteral("Kumite Individual 16"));
    press(QStringLiteral("?BUTTON1"));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, QStringLiteral("Done"));
    press(QStringLiteral("?BUTTON10"));
    const Record r = stored(id);
    const auto drawn = kumite::registrations(r, 16);
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](const kumite::Entry& e) { return e.isBye(); }), 4);
    // Positions count from 1 and the drawn entries from 0: position 1 is compared with drawn[0],
    // position 16 with drawn[15]. Byes are compared too.
    for (int n = 1; n <= 16; ++n) {
        const kumite::Slot p = kumite::roundOnePosition(n);
        EXPECT_EQ(r.str(p.name), drawn[static_cast<size_t>(n - 1)].name) << n;
        EXPECT_EQ(r.str(p.dojo), drawn[static_cast<size_t>(n - 1)].dojo) << n;
    }
    EXPECT_EQ(r.dec(f::KE24::KEYDE4816), DecimalValue::fromInt(16));
}

TEST_F(SixteenForm, GetResultsTakesBackAScoreboardsResultAndAdvanceCarriesItOn)
{
    // One bout of the B side: Ana against Bea of Kyoto. Only Bea has a dojo, so the dojo carried
    // on can only be hers.
    const std::int64_t id = storeEvent([](Record& r) {
        r.set(f::KE24::COMPETIDOR1ROJOAZUL_B, QStringLiteral("Ana"));
        r.set(f::KE24::COMPETIDOR2AZUL_B, QStringLiteral("Bea"));
        r.set(f::KE24::COMPETIDOR2DOJO_B, QStringLiteral("Kyoto"));
        r.set(f::KE24::ONDECK9, DecimalValue::fromInt(1));
    });
    open(id, Request::Change);
    ASSERT_TRUE(form);
    press(QStringLiteral("?BUTTON12:2")); // a bout list (not here yet): "Advance Key Results" waits for results
    EXPECT_FALSE(enabled(QStringLiteral("?SAVE")));
    storeFlags(id, {"RREPECAT3_B"}); // R-1's winner is not among the forty flags
    press(QStringLiteral("?BUTTON11"));
    EXPECT_FALSE(enabled(QStringLiteral("?SAVE")));
    storeFlags(id, {"RESULTADOC2B_B"}); // any of the forty enables it
    press(QStringLiteral("?BUTTON11"));
    EXPECT_TRUE(enabled(QStringLiteral("?SAVE")));
    // The tick must reach the box on screen, not just enable the button.
    EXPECT_TRUE(
        qobject_cast<QAbstractButton*>(form->window()->control(QStringLiteral("?KE24:RESULTADOC2B_B")))->isChecked());
    press(QStringLiteral("?SAVE"));
    const Record r = stored(id);
    // The flag marks competitor 2 as the winner, so Bea and her dojo move to the next slot, whose
    // own result flag stays 0.
    EXPECT_EQ(r.str(f::KE24::CRONDAA2R_B).trimmed(), QStringLiteral("Bea"));
    EXPECT_EQ(r.str(f::KE24::DRONDAA2R_B).trimmed(), QStringLiteral("Kyoto"));
    EXPECT_EQ(r.str(f::KE24::READYCOMPETITORAKA).trimmed(), QStringLiteral("Ana"));
    EXPECT_EQ(r.dec(f::KE24::RRONDAA2R_B), DecimalValue::fromInt(0));
    EXPECT_EQ(r.dec(f::KE24::KEYDE4816), DecimalValue::fromInt(16));
}

// A bout list closing puts on the chart what its bouts stored (the tick, the points, the bout number), and what
// the operator typed and has not stored stays.
TEST_F(SixteenForm, ABoutListClosingShowsWhatItsBoutsStored)
{
    // Arranged before the form opens the list; the three values are a tick, a score and a bout
    // number, one for each kind of control checked below.
    boutListStores(QStringLiteral("BrowseScoreBoard"),
                   {{"RESULTADOC2B_B", "1"}, {"PUNTOSC2_B", "4"}, {"RONDA1BCM1", "9"}});
    const std::int64_t id = storeEvent([](Record& r) { r.set(f::KE24::NOMBREDELEVENTO, QStringLiteral("Copa")); });
    open(id, Request::Change);
    ASSERT_TRUE(form);
    keyIn(form, QStringLiteral("?KE24:NOMBREDELEVENTO"), QStringLiteral("Copa Typed"));
    press(QStringLiteral("?BUTTON12:2"));
    Procedure* list = rt->find(QStringLiteral("BrowseScoreBoard"));
    ASSERT_TRUE(list);
    list->finish(Response::Completed);
    // Lets pending Qt events run before the controls are read, so a refresh queued by the close is
    // not missed.
    QApplication::processEvents();
    // A missing entry yields a text naming the control, so the comparison fails readably instead
    // of dereferencing null.
    auto text = [this](const char* c) {
        auto* e = qobject_cast<QLineEdit*>(form->window()->control(QString::fromLatin1(c)));
        return e ? e->text().trimmed() : QStringLiteral("(no entry %1)").arg(QString::fromLatin1(c));
    };
    EXPECT_TRUE(
        qobject_cast<QAbstractButton*>(form->window()->control(QStringLiteral("?KE24:RESULTADOC2B_B")))->isChecked());
    EXPECT_EQ(text("?KE24:PUNTOSC2_B"), "4");
    EXPECT_EQ(text("?KE24:RONDA1BCM1"), "9");
    EXPECT_EQ(text("?KE24:NOMBREDELEVENTO"), "Copa Typed");
    EXPECT_EQ(stored(id).str(f::KE24::NOMBREDELEVENTO).trimmed(), "Copa") << "typed, not stored yet";
}

TEST_F(SixteenForm, EachTabsOnDeckBoxesAreOneGroup)
{
    // Box 3 is ticked in the stored row, so the group must already be locked when the form opens,
    // without a click.
    const std::int64_t id = storeEvent([](Record& r) { r.set(f::KE24::ONDECK3, DecimalValue::fromInt(1)); });
    open(id, Request::Change);
    ASSERT_TRUE(form);
    for (int n : {1, 2, 4, 5, 6, 7, 8})
        EXPECT_FALSE(enabled(QStringLiteral("?KE24:ONDECK%1").arg(n))) << n;
    // The ticked box stays enabled so that it can be unticked; 9, 15, 16 and 20 belong to other
    // tabs and do not react to it.
    for (int n : {3, 9, 15, 16, 20})
        EXPECT_TRUE(enabled(QStringLiteral("?KE24:ONDECK%1").arg(n))) << n;
    press(QStringLiteral("?KE24:ONDECK17"));
    for (int n : {16, 18, 19, 20})
        EXPECT_FALSE(enabled(QStringLiteral("?KE24:ONDECK%1").arg(n))) << n;
    EXPECT_TRUE(enabled(QStringLiteral("?KE24:ONDECK12")));
    // The second press unticks 17 and frees its group again.
    press(QStringLiteral("?KE24:ONDECK17"));
    EXPECT_TRUE(enabled(QStringLiteral("?KE24:ONDECK20")));
}

// Tab 4 prompts the repechage slots "CRepeca1:" and "CRepeca1B:" and names each slot's place in its key beside it.
TEST_F(SixteenForm, TheRepechageTabPromptsItsSlotsAsTheRepechageTableGivesThem)
{
    open(storeEvent([](Record&) {}), Request::Change);
    ASSERT_TRUE(form);
    auto* sheet = qobject_cast<QTabWidget*>(form->window()->control(QStringLiteral("?CURRENTTAB")));
    ASSERT_TRUE(sheet);
    // Tab indexes start at 0, so index 3 is the tab labelled 4; the ampersand in its text marks
    // the Qt shortcut key.
    QWidget* thirds = sheet->widget(3);
    ASSERT_EQ(sheet->tabText(3), QStringLiteral("&4) Third-place finals"));
    std::map<QString, int> shown;
    // findChildren searches nested widgets as well, so labels inside group boxes are counted.
    for (const QLabel* l : thirds->findChildren<QLabel*>())
        ++shown[l->text()];
    EXPECT_EQ(shown[QStringLiteral("CRepeca1:")], 4);
    EXPECT_EQ(shown[QStringLiteral("CRepeca1B:")], 4);
    // Two keys times three places give six labels, such as "1st Round Lost A Key:", each expected
    // exactly once.
    for (const char* key : {"A", "B"})
        for (const char* place : {"1st", "2nd", "3rd"})
            EXPECT_EQ(shown[QStringLiteral("%1 Round Lost %2 Key:").arg(QLatin1String(place), QLatin1String(key))], 1)
                << place << " " << key;
    // Uses count because operator[] would insert the missing text with a zero.
    EXPECT_EQ(shown.count(QStringLiteral("Winner of R-1:")), 0u);
}

} // namespace
