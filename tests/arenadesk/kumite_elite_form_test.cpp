// The elite bracket forms of eight, four and sixteen competitors against a temporary data folder: a view stores
// nothing, the draw takes the category alone (the eight's lets one dojo meet), a result a scoreboard stored survives
// the form's advance, "Get Results" disables the loser's box, the eight's "RESULTADO" shows the advancement without
// storing it, and the elite list opens its own form.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "arenadesk/kumite/bracket_form.h"
#include "arenadesk/kumite/bracket_list.h"
#include "arenadesk/kumite/kumite.h"
#include "bout/bout.h"
#include "bout/rounds.h"
#include "framework/frames.h"
#include "framework/list.h"
#include "framework/window_head.h"
#include "kumite_rules/registrations.h"
#include "database/fields/Categoria.h"
#include "database/fields/Competidor.h"
#include "database/fields/KumiteIndividual.h"
#include "database/fields/TournamentList.h"
#include "bracket_form_fixture.h"
#include "support/list_look.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;

namespace {

const QString kForm = QStringLiteral("UpdateKumiteIndividualElite8");

class EliteEightForm : public test::BracketFormTest {
protected:
    EliteEightForm()
        : BracketFormTest(kForm, {"KumiteIndividual", "Competidor", "TournamentList", "RandomPic", "Categoria"})
    {
    }

    void eventDefaults(Record& r) override
    {
        r.set(f::KE24::REGISRC1B, DecimalValue::fromInt(1));
        r.set(f::KE24::CATEGORIA, QStringLiteral("Senior"));
        for (int n = 1; n <= 8; ++n) {
            const kumite::Slot p = kumite::roundOnePosition(n);
            r.set(p.name, QStringLiteral("C%1").arg(n));
            r.set(p.dojo, QStringLiteral("D%1").arg(n));
        }
    }
    // Another station (a scoreboard) stores values into the event.
    void storeValues(std::int64_t id, std::initializer_list<std::pair<const char*, int>> values)
    {
        Table& t = other->table(t::KumiteIndividual);
        t.rec() = stored(id);
        for (const auto& [n, v] : values)
            t.rec().set(t.rec().indexOf(n), DecimalValue::fromInt(v));
        ASSERT_TRUE(t.update().ok());
    }
    // A bout of the first round fought on the scoreboard while its list, opened by `button`, is open: Aka wins bout
    // `code`, stored as the scoreboard stores it (its slot result into the slots its round names). When the list
    // closes the winner's box is ticked and the loser's disabled, as "Get Results" and a ticked box leave them, so
    // that a click cannot give the bout a second winner.
    void boutListClosingDisablesTheLosersBox(const QString& button, int code)
    {
        const bout::Round* round = nullptr;
        for (const bout::Round& r : bout::rounds())
            if (r.browse == QLatin1String("BrowseScoreBoard"))
                round = &r;
        ASSERT_TRUE(round);
        const bout::RoundBout* rb = round->bout(code);
        ASSERT_TRUE(rb && rb->aka && rb->ao);
        rt->registerProcedure(QStringLiteral("BrowseScoreBoard"), [this, rb](fw::Runtime& r, db::ThreadContext& c) {
            auto list = std::make_unique<test::BoutList>(r, c, QStringLiteral("BrowseScoreBoard"));
            bout::Bout b;
            b.aka.win = 1;
            b.aka.points = 3;
            bout::SlotResult res;
            EXPECT_TRUE(bout::slotResult(b, &res));
            Table& t = other->table(t::KumiteIndividual);
            t.rec() = stored(c.table(t::KumiteIndividual).rec().lng(f::KE24::IDNUMERODEEVENTOKINDIVIDUAL));
            t.rec().set(rb->aka->mark, res.akaMark);
            t.rec().set(rb->aka->points, res.akaPoints);
            t.rec().set(rb->ao->mark, res.aoMark);
            t.rec().set(rb->ao->points, res.aoPoints);
            EXPECT_TRUE(t.update().ok());
            return list;
        });
        open(storeEvent(), Request::Change);
        ASSERT_TRUE(form);
        const QString winner = QLatin1Char('?') + fieldName(rb->aka->mark);
        const QString loser = QLatin1Char('?') + fieldName(rb->ao->mark);
        ASSERT_TRUE(enabled(loser));
        press(button);
        Procedure* list = rt->find(QStringLiteral("BrowseScoreBoard"));
        ASSERT_TRUE(list);
        list->finish(Response::Completed);
        QApplication::processEvents();
        EXPECT_TRUE(isChecked(winner.toLatin1().constData()));
        EXPECT_FALSE(enabled(loser));
        EXPECT_TRUE(enabled(winner));
    }

    // "Random:" is left editable in view, as the eight and the sixteen give it; changed there, it stores nothing.
    void randomChangedInViewStoresNothing()
    {
        const std::int64_t id = storeEvent();
        const Record before = stored(id);
        open(id, Request::View);
        ASSERT_TRUE(form);
        auto* random = qobject_cast<QAbstractSpinBox*>(form->window()->control(QStringLiteral("?KE24:RANDOM")));
        ASSERT_TRUE(random);
        EXPECT_TRUE(random->isEnabled());
        EXPECT_FALSE(random->isReadOnly());
        random->stepUp();
        for (const char* c : {"?KE24:RANDOM", "?SAVE", "?OK"})
            press(QString::fromLatin1(c));
        EXPECT_EQ(stored(id).values(), before.values());
    }
    // An event whose `flag` is 1, opened for view: `check` looks at the window, the controls `off` are disabled, and
    // pressing the controls `pressed` stores nothing.
    void viewStoresNothing(db::Field flag, const std::function<void()>& check, std::initializer_list<const char*> off,
                           std::initializer_list<const char*> pressed)
    {
        const std::int64_t id = storeEvent([flag](Record& r) { r.set(flag, DecimalValue::fromInt(1)); });
        const Record before = stored(id);
        open(id, Request::View);
        ASSERT_TRUE(form);
        check();
        for (const char* c : off)
            EXPECT_FALSE(enabled(QString::fromLatin1(c))) << c;
        for (const char* c : pressed)
            press(QString::fromLatin1(c));
        EXPECT_EQ(stored(id).values(), before.values());
    }
    // Registers "Fighter 1" … "Fighter <count>": fighter n of dojo `dojo(n)`, moved to division `division(n)` unless
    // that is blank.
    void addFighters(int count, const std::function<QString(int)>& dojo, const std::function<QString(int)>& division)
    {
        for (int n = 1; n <= count; ++n) {
            ASSERT_NO_FATAL_FAILURE(addCompetitor(QStringLiteral("Fighter %1").arg(n), dojo(n)));
            if (division(n).isEmpty())
                continue;
            Table& t = other->table(t::Competidor);
            t.rec().set(f::CM::DIVICION, division(n));
            ASSERT_TRUE(t.update().ok());
        }
    }
    // An event whose round one is empty, opened for change.
    std::int64_t openEmptyChart()
    {
        const std::int64_t id = storeEvent([](Record& r) {
            for (int n = 1; n <= 8; ++n)
                r.set(kumite::roundOnePosition(n).name, QString());
        });
        open(id, Request::Change);
        return id;
    }
    bool isChecked(const char* box)
    {
        return qobject_cast<QAbstractButton*>(form->window()->control(QString::fromLatin1(box)))->isChecked();
    }
};

TEST_F(EliteEightForm, AViewStoresNothing)
{
    viewStoresNothing(
        f::KE24::RESULTADOC1B,
        [&] {
            EXPECT_EQ(form->window()->widget()->windowTitle(),
                      QStringLiteral("Kumite Individual 8 Competidores Elite"));
            EXPECT_EQ(qobject_cast<QLabel*>(form->window()->control(QStringLiteral("?STATUSTEXT")))->text(),
                      QStringLiteral("View Record"));
            // the chart's boxes and buttons carry the elite design's own tips
            EXPECT_TRUE(
                form->window()
                    ->control(QStringLiteral("?KE24:RESULTADOC1B"))
                    ->toolTip()
                    .startsWith(QStringLiteral("When this checkbox is selected the competitor that is behind it")));
            EXPECT_TRUE(form->window()
                            ->control(QStringLiteral("?BUTTON9"))
                            ->toolTip()
                            .startsWith(QStringLiteral(
                                "By clicking this button you will be calling the competition scoreboard")));
        },
        {"?BUTTON1", "?BUTTON8", "?BUTTON9", "?BUTTON19", "?BUTTON3", "?CALLLOOKUP", "?BUTTON16"},
        // (the close flag box, the one control a view writes through, has its own test)
        {"?KE24:RESULTADOC2B", "?BUTTON1", "?BUTTON16", "?BUTTON6", "?BUTTON2", "?SAVE", "?OK"});
}

// The elite eight chart: every slot's result box at the right of its points; each bout's label, number ("n-10B") and
// button at the right of its two slots, level with the gap between them; the on-deck boxes above or under the bouts
// they name; tab 4 shows the fourth place's points.
TEST_F(EliteEightForm, TheChartStandsAsItsDesignDrawsIt)
{
    open(storeEvent([](Record& r) { r.set(f::KE24::CUARTOLUGARPUNTOS, DecimalValue::fromInt(7)); }), Request::Change);
    ASSERT_TRUE(form);
    auto at = [&](const char* name) {
        const ControlDecl* d = form->window()->declOf(QString::fromLatin1(name));
        EXPECT_TRUE(d) << name;
        return d ? d->at : At{};
    };
    for (const auto& [result, points] :
         std::initializer_list<std::pair<const char*, const char*>>{{"?KE24:RESULTADOC1B", "?KE24:PUNTOSC1"},
                                                                    {"?KE24:RRONDAB2A", "?KE24:PRONDAB2A"},
                                                                    {"?KE24:RGANADOR", "?KE24:PGANADOR"},
                                                                    {"?KE24:RREPECA1BB", "?KE24:PREPECA1BB"},
                                                                    {"?KE24:RGANADOR_B", "?KE24:PGANADOR_B"}})
        EXPECT_GT(at(result).x, at(points).x + at(points).w - 1) << result;
    const struct {
        const char *number, *button, *first, *second, *deck, *deckText;
        bool above;
    } bouts[] = {
        {"?KE24:RONDA1ACM1", "?BUTTON9", "?KE24:PUNTOSC1", "?KE24:PUNTOSC2", "?KE24:ONDECK1", "Ondeck 1:", true},
        {"?KE24:RONDA1ACM2", "?BUTTON10", "?KE24:PUNTOSC3", "?KE24:PUNTOSC4", "?KE24:ONDECK2", "Ondeck 2", false},
        {"?KE24:RONDA1ACM3", "?BUTTON11", "?KE24:PUNTOSC5", "?KE24:PUNTOSC6", "?KE24:ONDECK3", "Ondeck 3", true},
        {"?KE24:RONDA1ACM4", "?BUTTON12", "?KE24:PUNTOSC7", "?KE24:PUNTOSC8", "?KE24:ONDECK4", "Ondeck 4", false},
        {"?KE24:RONDA2ACM2", "?BUTTON14", "?KE24:PRONDAB2R", "?KE24:PRONDAB2A", "?KE24:ONDECK6", "Ondeck 6", true},
        {"?KE24:RONDA3ACM1", "?BUTTON15", "?KE24:PFINALA3R", "?KE24:PFINALB3A", "?KE24:ONDECK7", "Ondeck7", true},
        {"?KE24:REPECA1", "?BUTTON17", "?KE24:PCREPECA1A", "?KE24:PREPECA1B", "?KE24:ONDECK9", "Ondeck9", true},
        {"?KE24:REPECA2", "?BUTTON18", "?KE24:PREPECA1AA", "?KE24:PREPECA1BB", "?KE24:ONDECK10", "Ondeck 10", false},
        {"?KE24:REPECA3", "?BUTTON19", "?KE24:PREPECA1W", "?KE24:PREPECA1W_B", "?KE24:ONDECK11", "Ondeck 11", true},
    };
    for (const auto& b : bouts) {
        SCOPED_TRACE(b.number);
        const At number = at(b.number), button = at(b.button), first = at(b.first), second = at(b.second),
                 deck = at(b.deck);
        EXPECT_EQ(form->window()->declOf(QString::fromLatin1(b.number))->picture, QStringLiteral("@n-10B"));
        for (const At& c : {number, button}) {
            EXPECT_GT(c.x, first.x + first.w) << "right of the slots";
            EXPECT_LT(c.y, second.y + second.h) << "level with the gap";
            EXPECT_GT(c.y + c.h, first.y + first.h);
        }
        EXPECT_EQ(form->window()->declOf(QString::fromLatin1(b.deck))->text, QString::fromLatin1(b.deckText));
        if (b.above) {
            EXPECT_LT(deck.y + deck.h, first.y + 2);
        } else {
            EXPECT_GT(deck.y, second.y + second.h - 2);
        }
    }
    auto* fourth = qobject_cast<QLineEdit*>(form->window()->control(QStringLiteral("?KE24:CUARTOLUGARPUNTOS")));
    ASSERT_TRUE(fourth);
    EXPECT_EQ(fourth->text().trimmed(), QStringLiteral("7"));
}

TEST_F(EliteEightForm, RandomStaysEditableInViewAndStoresNothing)
{
    randomChangedInViewStoresNothing();
}

// Once "Advance Key RESULTADO" has stored the event the form was inserting, "&Cancel" would undo nothing: it is
// disabled until the next control is accepted.
TEST_F(EliteEightForm, CancelIsOffAfterTheSaveStoredANewEventUntilTheNextControl)
{
    Table& t = ctx->table(t::KumiteIndividual);
    ASSERT_TRUE(t.prime().ok());
    host->call(kForm, Request::Insert, [this](Response x) { response = x; });
    QApplication::processEvents();
    form = rt->find(kForm);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->window()->widget()->windowTitle(), QStringLiteral("Kumite Individual 8 Competidores Elite  (New)"));
    EXPECT_EQ(qobject_cast<QLabel*>(form->window()->control(QStringLiteral("?STATUSTEXT")))->text(),
              QStringLiteral("Record Will Be Added"));
    EXPECT_TRUE(enabled(QStringLiteral("?CANCEL")));
    press(QStringLiteral("?SAVE"));
    const std::int64_t id = t.rec().lng(f::KE24::IDNUMERODEEVENTOKINDIVIDUAL);
    EXPECT_EQ(stored(id).dec(f::KE24::KEYDE4816), DecimalValue::fromInt(8));
    EXPECT_FALSE(enabled(QStringLiteral("?CANCEL")));
    press(QStringLiteral("?KE24:ONDECK1"));
    EXPECT_TRUE(enabled(QStringLiteral("?CANCEL")));
    // A save of an event already stored leaves "&Cancel" as it is.
    press(QStringLiteral("?SAVE"));
    EXPECT_TRUE(enabled(QStringLiteral("?CANCEL")));
}

TEST_F(EliteEightForm, OpeningSetsNoModalityAndTheDrawTakesTheCategoryAloneWithOneDojo)
{
    Table& cat = other->table(t::Categoria);
    cat.rec().clear();
    cat.rec().set(f::KAT::CATEGORIAS, QStringLiteral("Senior"));
    cat.rec().set(f::KAT::DIVICIONINFO, QStringLiteral("Adults"));
    ASSERT_TRUE(cat.insert().ok());
    // Eight of one dojo in two divisions: all drawn, the first draw stands.
    ASSERT_NO_FATAL_FAILURE(addFighters(
        8, [](int) { return QStringLiteral("Shotokan"); },
        [](int n) { return n > 4 ? QStringLiteral("Female") : QString(); })); // the last four another division
    const std::int64_t id = openEmptyChart();
    ASSERT_TRUE(form);
    EXPECT_EQ(stored(id).str(f::KE24::MODALIDAD), QString());
    // Beside the category: its division information, shown and never stored.
    QApplication::processEvents();
    EXPECT_EQ(qobject_cast<QLineEdit*>(form->window()->control(QStringLiteral("?KAT:DIVICIONINFO")))->text().trimmed(),
              QStringLiteral("Adults"));
    press(QStringLiteral("?BUTTON1:2"));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, QStringLiteral("Done"));
    press(QStringLiteral("?BUTTON2"));
    const auto drawn = kumite::registrations(stored(id), 8);
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(),
                             kumite::Entry{QStringLiteral("Fighter %1").arg(n), QStringLiteral("Shotokan")}),
                  1)
            << n;
    // "SAVE Event And Continue" stores the size stamp with its own write.
    press(QStringLiteral("?BUTTON16"));
    EXPECT_EQ(stored(id).dec(f::KE24::KEYDE4816), DecimalValue::fromInt(8));
}

TEST_F(EliteEightForm, AScoreboardsResultSurvivesAdvance)
{
    const std::int64_t id = storeEvent();
    open(id, Request::Change);
    ASSERT_TRUE(form);
    // A scoreboard decides bout 2 while the form is open; the operator ticks bout 1 and advances without
    // "Get Results".
    storeValues(id, {{"RESULTADOC4B", 1}, {"RESULTADOC3B", 0}, {"PUNTOSC4", 5}});
    press(QStringLiteral("?KE24:RESULTADOC1B"));
    press(QStringLiteral("?SAVE"));
    Record r = stored(id);
    EXPECT_EQ(flag(r, "RESULTADOC4B"), 1);
    EXPECT_EQ(flag(r, "PUNTOSC4"), 5);
    EXPECT_EQ(flag(r, "RESULTADOC1B"), 1);
    EXPECT_EQ(text(r, "CRONDAA2R"), QStringLiteral("C1"));

    // "Get Results" takes the result back, fills the box, disables the loser's, and the next advance carries it.
    press(QStringLiteral("?BUTTON8"));
    EXPECT_TRUE(isChecked("?KE24:RESULTADOC4B"));
    EXPECT_FALSE(enabled(QStringLiteral("?KE24:RESULTADOC3B")));
    press(QStringLiteral("?SAVE"));
    r = stored(id);
    EXPECT_EQ(text(r, "CRONDAA2A"), QStringLiteral("C4"));
    EXPECT_EQ(flag(r, "RESULTADOC4B"), 1);
    // Before the final, silver shows the lower half's finalist (none yet).
    EXPECT_EQ(text(r, "SEGUNDOLUGARPLATA"), QString());
}

TEST_F(EliteEightForm, ResultadoShowsTheAdvancementWithoutStoringIt)
{
    const std::int64_t id = storeEvent([](Record& r) { r.set(f::KE24::RESULTADOC2B, DecimalValue::fromInt(1)); });
    open(id, Request::Change);
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->window()->control(QStringLiteral("?BUTTON1"))->isHidden());
    press(QStringLiteral("?BUTTON1"));
    EXPECT_EQ(text(stored(id), "CRONDAA2R"), QString());
    press(QStringLiteral("?SAVE")); // the next write stores it
    EXPECT_EQ(text(stored(id), "CRONDAA2R"), QStringLiteral("C2"));
}

// ------------------------------------------------------------------------------------------- the elite four

class EliteFourForm : public EliteEightForm {
protected:
    EliteFourForm() { setForm(QStringLiteral("UpdateKumiteIndividualElite4")); }
};

TEST_F(EliteFourForm, AViewStoresNothing)
{
    viewStoresNothing(
        f::KE24::RESULTADOC3B,
        [&] {
            EXPECT_EQ(form->window()->widget()->windowTitle(), QStringLiteral("View Record"));
            EXPECT_TRUE(
                qobject_cast<QAbstractSpinBox*>(form->window()->control(QStringLiteral("?KE24:RANDOM")))->isReadOnly());
        },
        {"?BUTTON8", "?BUTTON9", "?BUTTON10", "?CALLLOOKUP:6"},
        {"?KE24:CODIGODEEVENTO", "?KE24:RESULTADOC4B", "?BUTTON9", "?BUTTON6", "?SAVE", "?OK"});
}

// The three prints write nothing: a view prints them too, each with the event's ID in its key.
TEST_F(EliteFourForm, AViewPrintsItsThreeSheets)
{
    const std::int64_t id = storeEvent();
    const Record before = stored(id);
    open(id, Request::View);
    ASSERT_TRUE(form);
    expectPrintsOf(id, "?BUTTON4", "?BUTTON7"); // the elite window's list and repechage buttons change places
    EXPECT_EQ(stored(id).values(), before.values());
}

// Accepting the event code stores the event as the window holds it, then looks the code up.
TEST_F(EliteFourForm, TheEventCodeStoresTheEventBeforeItsLookup)
{
    Table& tol = other->table(t::TournamentList);
    tol.rec().clear();
    tol.rec().set(f::TOL::CODIGODEEVENTO, kTournament);
    tol.rec().set(f::TOL::NOMBRETORNEO, QStringLiteral("Open Cup"));
    ASSERT_TRUE(tol.insert().ok());
    const std::int64_t id = storeEvent();
    open(id, Request::Change);
    ASSERT_TRUE(form);
    ctx->table(t::KumiteIndividual).rec().set(f::KE24::PUNTOSC1, DecimalValue::fromInt(3));
    // a scoreboard stores a result meanwhile: the write keeps it
    storeValues(id, {{"RESULTADOC2B", 1}});
    press(QStringLiteral("?KE24:CODIGODEEVENTO"));
    const Record r = stored(id);
    EXPECT_EQ(flag(r, "PUNTOSC1"), 3);
    EXPECT_EQ(flag(r, "RESULTADOC2B"), 1);
    EXPECT_EQ(ctx->table(t::KumiteIndividual).rec().str(f::KE24::NOMBREDELEVENTO).trimmed(),
              QStringLiteral("Open Cup"));
}

TEST_F(EliteFourForm, TheDrawTakesTheCategoryAloneAndAScoreboardsResultSurvivesAdvance)
{
    ASSERT_NO_FATAL_FAILURE(addFighters(
        3, [](int n) { return QStringLiteral("Dojo %1").arg(n); },
        [](int n) { return QStringLiteral("Division %1").arg(n); }));
    const std::int64_t id = openEmptyChart();
    ASSERT_TRUE(form);
    EXPECT_EQ(stored(id).str(f::KE24::MODALIDAD), QString());
    press(QStringLiteral("?BUTTON1:2"));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, QStringLiteral("Done"));
    press(QStringLiteral("?BUTTON2"));
    const auto drawn = kumite::registrations(stored(id), 4);
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](const kumite::Entry& e) { return e.isBye(); }), 1);

    // A scoreboard on its own thread decides the bout of slots 3 and 4; "Advance Key Results" pressed before
    // "Get Results" leaves it stored, and "Get Results" then carries it on.
    const QString winner = kumite::registrations(stored(id), 4)[3].name;
    storeValues(id, {{"RESULTADOC4B", 1}, {"RESULTADOC3B", 0}, {"PUNTOSC4", 2}});
    press(QStringLiteral("?BUTTON9"));
    EXPECT_EQ(flag(stored(id), "RESULTADOC4B"), 1);
    EXPECT_EQ(flag(stored(id), "PUNTOSC4"), 2);
    press(QStringLiteral("?BUTTON10"));
    EXPECT_FALSE(enabled(QStringLiteral("?KE24:RESULTADOC3B")));
    press(QStringLiteral("?BUTTON9"));
    EXPECT_EQ(stored(id).str(f::KE24::CRONDAA2A), winner);
    press(QStringLiteral("?SAVE"));
    EXPECT_EQ(stored(id).dec(f::KE24::KEYDE4816), DecimalValue::fromInt(4));
}

// ----------------------------------------------------------------------------------------- the elite sixteen

class EliteSixteenForm : public EliteEightForm {
protected:
    EliteSixteenForm() { setForm(QStringLiteral("UpdateKumiteIndividualElite16")); }
};

TEST_F(EliteEightForm, ABoutListClosingDisablesTheLosersBox)
{
    boutListClosingDisablesTheLosersBox(QStringLiteral("?BUTTON9"), 1);
}

TEST_F(EliteSixteenForm, ABoutListClosingDisablesTheLosersBox)
{
    boutListClosingDisablesTheLosersBox(QStringLiteral("?BUTTON12:2"), 5);
}

TEST_F(EliteSixteenForm, AViewStoresNothing)
{
    viewStoresNothing(f::KE24::RESULTADOC1B_B,
                      [&] {
                          EXPECT_EQ(form->window()->widget()->windowTitle(), QStringLiteral("View Record"));
                          EXPECT_TRUE(form->window()
                                          ->control(QStringLiteral("?KE24:RESULTADOC1B_B"))
                                          ->toolTip()
                                          .startsWith(QStringLiteral(
                                              "When this checkbox is selected the competitor that is behind it")));
                      },
                      {"?BUTTON11", "?BUTTON12", "?BUTTON12:2", "?CALLLOOKUP:3", "?CALLLOOKUP:5", "?BUTTON10"},
                      {"?KE24:RESULTADOC2B_B", "?BUTTON10", "?BUTTON6", "?BUTTON2", "?SAVE", "?OK"});
}

// The category's division stands beside the category's "?" button; tab 4 prompts the winner of R-1 with nothing.
TEST_F(EliteSixteenForm, TheDivisionStandsBesideTheCategoryAndTheRepechageKeepsItsPrompts)
{
    open(storeEvent([](Record&) {}), Request::Change);
    ASSERT_TRUE(form);
    const ControlDecl* division = form->window()->declOf(QStringLiteral("?KAT:DIVICIONINFO"));
    const ControlDecl* lookup = form->window()->declOf(QStringLiteral("?CALLLOOKUP:2"));
    ASSERT_TRUE(division && lookup);
    EXPECT_EQ(division->at.y, lookup->at.y);
    EXPECT_GT(division->at.x, lookup->at.x + lookup->at.w);
    EXPECT_LE(division->at.x + division->at.w, 258) << "short of the registrations' group";
    auto* sheet = qobject_cast<QTabWidget*>(form->window()->control(QStringLiteral("?CURRENTTAB")));
    ASSERT_TRUE(sheet);
    QStringList shown;
    for (const QLabel* l : sheet->widget(3)->findChildren<QLabel*>())
        shown << l->text();
    EXPECT_FALSE(shown.contains(QStringLiteral("Winner of R-1:")));
    EXPECT_FALSE(shown.contains(QStringLiteral("CRepeca1:")));
    EXPECT_EQ(shown.count(QStringLiteral("3rd Round Lost B Key:")), 1);
}

TEST_F(EliteSixteenForm, RandomStaysEditableInViewAndStoresNothing)
{
    randomChangedInViewStoresNothing();
}

TEST_F(EliteSixteenForm, TheDrawTakesTheCategoryAloneAndAScoreboardsResultSurvivesAdvance)
{
    ASSERT_NO_FATAL_FAILURE(addFighters(
        10, [](int n) { return QStringLiteral("Dojo %1").arg(n); },
        [](int n) { return QStringLiteral("Division %1").arg(n % 3); }));
    const std::int64_t id = openEmptyChart();
    ASSERT_TRUE(form);
    press(QStringLiteral("?BUTTON1"));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, QStringLiteral("Done"));
    press(QStringLiteral("?BUTTON10")); // registers the draw onto round one and stamps the size
    Record r = stored(id);
    const auto drawn = kumite::registrations(r, 16);
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](const kumite::Entry& e) { return e.isBye(); }), 6);
    EXPECT_EQ(r.dec(f::KE24::KEYDE4816), DecimalValue::fromInt(16));
    EXPECT_EQ(r.str(f::KE24::MODALIDAD), QString());

    // A scoreboard decides key B's first bout while the form is open; the form's advance leaves it stored.
    storeValues(id, {{"RESULTADOC1B_B", 1}, {"PUNTOSC1_B", 4}});
    press(QStringLiteral("?KE24:RESULTADOC3B"));
    press(QStringLiteral("?SAVE"));
    r = stored(id);
    EXPECT_EQ(flag(r, "RESULTADOC1B_B"), 1);
    EXPECT_EQ(flag(r, "PUNTOSC1_B"), 4);
    EXPECT_EQ(r.str(f::KE24::CRONDAA2A), drawn[2].name);
    press(QStringLiteral("?BUTTON11"));
    EXPECT_FALSE(enabled(QStringLiteral("?KE24:RESULTADOC2B_B")));
    press(QStringLiteral("?SAVE"));
    EXPECT_EQ(stored(id).str(f::KE24::CRONDAA2R_B), drawn[8].name);
}

// The elite list's event ID prompt and entry show with the first tab alone.
TEST_F(EliteEightForm, TheListShowsItsEventIdWithTheFirstTabAlone)
{
    auto* list = qobject_cast<ListProcedure*>(rt->start(QStringLiteral("BrowseKumiteIndividualElite8")));
    ASSERT_TRUE(list);
    QWidget* id = list->window()->control(QStringLiteral("?KE24:IDNUMERODEEVENTOKINDIVIDUAL"));
    QWidget* idPrompt = list->window()->control(QStringLiteral("?KE24:IDNUMERODEEVENTOKINDIVIDUAL:PROMPT"));
    ASSERT_TRUE(id && idPrompt);
    EXPECT_TRUE(id->isVisibleTo(list->window()->widget()));
    list->chooseTab(1);
    EXPECT_FALSE(id->isVisibleTo(list->window()->widget()));
    EXPECT_FALSE(idPrompt->isVisibleTo(list->window()->widget()));
    list->chooseTab(0);
    EXPECT_TRUE(idPrompt->isVisibleTo(list->window()->widget()));
    list->finish(Response::Cancelled);
}

TEST(EliteEightList, OpensTheEliteFormAndShowsEverySize)
{
    const arenadesk::kumite::BracketListDescription* d =
        arenadesk::kumite::bracketListDescription(QStringLiteral("BrowseKumiteIndividualElite8"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->form, kForm);
    EXPECT_EQ(d->caption, QStringLiteral("Kumite competition of 8 competitors Elite"));
    const fw::ListDecl list = arenadesk::kumite::bracketList(*d);
    EXPECT_EQ(list.orders.size(), 8u);
    for (const fw::SortOrder& o : list.orders)
        EXPECT_EQ(o.conditions.empty(), o.caption != QStringLiteral("&3) Date")) << o.caption.toStdString();
}

// Every bracket list has the first-page and last-page buttons right of the search group; the elite lists show their
// rows, search, event-ID entry and queue drop list in Arial 10.
TEST(EliteLists, NavigationButtonsAndFonts)
{
    const std::string pages = "pages Go to the First Page/Go to the Last Page right of the search group; pictures ; ";
    const std::pair<const char*, std::string> cases[] = {
        {"BrowseKumiteIndividual", pages + "list ; search ; entries "},
        {"BrowseKumiteIndividual4", pages + "list ; search ; entries "},
        {"BrowseKumiteIndividual16", pages + "list ; search ; entries "},
        {"BrowseKumiteIndividualElite4", pages + "list Arial 10; search Arial 10; entries Arial 10"},
        {"BrowseKumiteIndividualElite8", pages + "list Arial 10; search Arial 10; entries Arial 10"},
        {"BrowseKumiteIndividualElite16", pages + "list Arial 10; search Arial 10; entries Arial 10"},
    };
    for (const auto& [name, line] : cases) {
        const auto* d = arenadesk::kumite::bracketListDescription(QString::fromLatin1(name));
        ASSERT_TRUE(d) << name;
        EXPECT_EQ(test::listLook(arenadesk::kumite::bracketList(*d)).line(), line) << name;
    }
}

// A control of a declaration by its name, or by the field it shows as "?field".
const ControlDecl* declared(const std::vector<ControlDecl>& controls, const QString& name)
{
    for (const ControlDecl& c : controls) {
        if (c.name.compare(name, Qt::CaseInsensitive) == 0 ||
            (c.name.isEmpty() && !c.use.isEmpty() && name.compare(QLatin1Char('?') + c.use, Qt::CaseInsensitive) == 0))
            return &c;
        if (const ControlDecl* inner = declared(c.children, name))
            return inner;
    }
    return nullptr;
}

// The elite forms' controls carry the tips their designs give (the four's chart those of the elite eight and sixteen)
// and none where the design gives none; the counters show in their designed pictures.
TEST(EliteForms, TipsAndPicturesAsTheirDesignsGive)
{
    using arenadesk::kumite::BracketProfile;
    const BracketProfile& (*const sixteen)() = arenadesk::kumite::eliteSixteenProfile;
    const BracketProfile& (*const eight)() = arenadesk::kumite::eliteEightProfile;
    const BracketProfile& (*const four)() = arenadesk::kumite::eliteFourProfile;
    const BracketProfile& (*const plainSixteen)() = arenadesk::kumite::sixteenProfile;
    const struct {
        const BracketProfile& (*profile)();
        const char* control;
        const char* tip; // the start of the tip; "" none
        const char* picture = nullptr;
    } cases[] = {
        {sixteen, "?BUTTON1", ""},
        {sixteen, "?BUTTON2", ""},
        {sixteen, "?BUTTON5", ""},
        {sixteen, "?BUTTON6", ""},
        {sixteen, "?CALLLOOKUP:5", ""},
        {sixteen, "?BUTTON10", "Once selected all the competitors"},
        {sixteen, "?COUNTRECORDSPANTALLA", "", "@n-10"},
        {sixteen, "?KE24:RONDA1ACM1", "", "@n-10B"},
        {sixteen, "?KE24:RONDA1BCM4", "", "@n-10B"},
        {sixteen, "?KE24:GANAA", "", "@n-10B"},
        {sixteen, "?KE24:REPECA3", "", "@n-10B"},
        {eight, "?BUTTON1:2", ""},
        {eight, "?BUTTON2", ""},
        {eight, "?BUTTON5", ""},
        {eight, "?BUTTON6", ""},
        {eight, "?BUTTON3", "Print Category"},
        {eight, "?BUTTON16", "Once selected all the competitors"},
        {eight, "?COUNTRECORDSPANTALLA", "", "@n-10"},
        {eight, "?BYECONUNT", "", "@n-10.0"},
        {eight, "?KE24:RANDOM", "", "@n-6.0"},
        {four, "?COUNTRECORDSPANTALLA", "", "@n-10"},
        {four, "?BYECONUNT", "", "@n-10.0"},
        {four, "?KE24:RANDOM", "", "@n-6.0"},
        {four, "?BUTTON1:2", ""},
        {four, "?BUTTON2", ""},
        {four, "?BUTTON3", ""},
        {four, "?BUTTON4", ""},
        {four, "?BUTTON5", ""},
        {four, "?BUTTON6", ""},
        {four, "?BUTTON7", ""},
        {four, "?SAVE", "Once selected all the competitors"},
        {four, "?BUTTON9", "With this button you advance the competitors"},
        {four, "?BUTTON10", ""},
        {four, "?OK", "Accept data and close the window"},
        {four, "?KE24:RESULTADOC1B", "When this checkbox is selected the competitor"},
        {four, "?KE24:RGANADOR_B", "When this checkbox is selected the competitor"},
        {four, "?BUTTON8", "By clicking this button you will be calling"},
        {four, "?BUTTON11", "By clicking this button you will be calling"},
        {four, "?KE24:ONDECK1", "If you are using the ready up"},
        {four, "?KE24:ONDECK4", "If you are using the ready up"},
        {plainSixteen, "?CALLLOOKUP:11", ""}, // the registrations' pictures carry no tip, as the eight's
        {plainSixteen, "?CALLLOOKUP:26", ""},
    };
    for (const auto& c : cases) {
        const FormDecl d = arenadesk::kumite::bracketFormDecl(c.profile());
        const QString name = QString::fromLatin1(c.control);
        const ControlDecl* control = declared(d.window.controls, name);
        ASSERT_TRUE(control) << d.window.procedure.toStdString() << " " << c.control;
        const bool tipped = *c.tip ? control->tip.startsWith(QString::fromLatin1(c.tip)) : control->tip.isEmpty();
        EXPECT_TRUE(tipped) << d.window.procedure.toStdString() << " " << c.control << ": "
                            << control->tip.toStdString();
        if (c.picture) {
            EXPECT_EQ(control->picture, QString::fromLatin1(c.picture)) << c.control;
        }
    }
    // texts that none of the bracket windows shows: a prompt before the bout numbers, headings over the keys'
    // repechages, a caption of the bronze bout's key B side other than its label
    std::function<void(const std::vector<ControlDecl>&, const QString&)> noneOf =
        [&noneOf](const std::vector<ControlDecl>& controls, const QString& form) {
            for (const ControlDecl& c : controls) {
                for (const char* text : {"Bout:", "A Key", "B Key", "F-1 (B Key)"})
                    EXPECT_NE(c.text, QString::fromLatin1(text)) << form.toStdString();
                noneOf(c.children, form);
            }
        };
    for (const BracketProfile& (*profile)() :
         {sixteen, eight, four, plainSixteen, &arenadesk::kumite::eightProfile, &arenadesk::kumite::fourProfile}) {
        const FormDecl d = arenadesk::kumite::bracketFormDecl(profile());
        noneOf(d.window.controls, d.window.procedure);
    }
}

// Each elite list's tabs carry their tips; the lists keep their own design sizes.
TEST(EliteLists, TabTipsAndDesignSizes)
{
    const struct {
        const char* list;
        size_t tab;
        const char* tip;
        int width, height;
    } cases[] = {
        {"BrowseKumiteIndividualElite4", 0, "ID De Evento Kumite  Individual", 536, 343},
        {"BrowseKumiteIndividualElite4", 7, "Status de Evento", 536, 343},
        {"BrowseKumiteIndividualElite8", 7, "Sorteo de Eventos", 536, 340},
        {"BrowseKumiteIndividualElite16", 5, "Categoría", 614, 300},
        {"BrowseKumiteIndividualElite16", 8, "Fecha Evento", 614, 300},
    };
    for (const auto& c : cases) {
        const auto* d = arenadesk::kumite::bracketListDescription(QString::fromLatin1(c.list));
        ASSERT_TRUE(d) << c.list;
        const fw::ListDecl list = arenadesk::kumite::bracketList(*d);
        ASSERT_LT(c.tab, list.orders.size()) << c.list;
        EXPECT_EQ(list.orders[c.tab].tip, QString::fromUtf8(c.tip)) << c.list << " " << c.tab;
        EXPECT_EQ(list.window.at.w, c.width) << c.list;
        EXPECT_EQ(list.window.at.h, c.height) << c.list;
    }
}

// The elite lists' columns against their tables: headers and their alignment (all centred in the four- and
// eight-competitor lists, the first two in the sixteen-competitor one), tips; the "Queue:" drop list's tip, the ID
// entry blank at 0, the hidden "Button", and the insert hint between "&View" and "&Insert".
TEST(EliteLists, ColumnsHeadersTipsAndTheBottomRow)
{
    const struct {
        const char* list;
        const char* headers;
        const char* aligned;
        const char* tips;
        bool button;
    } cases[] = {
        {"BrowseKumiteIndividualElite4",
         "Match Result|Individual Kumite ID|Event Date|Event Code|Category|Division|Modality|Tournament Name",
         "LCCCCCCC", "|Individual Kumite ID|Event Date|Codigo De Evento|Categorias|Divisiones|Modalidad|Nombre Torneo",
         true},
        {"BrowseKumiteIndividualElite8",
         "Match Result|Event ID number| Date|Event Code|Category|Division|Modality|Division|Tournament Name",
         "LCCCCCCCC", "|ID N# Evnt.|Fecha|Codigo De Evento|Categorias|Divisiones|Modalidad|Direccion|Nombre Torneo",
         false},
        {"BrowseKumiteIndividualElite16",
         "Match Result|Individual Kumite ID|Event Date|Event Code|Tournament Name|Address|Category|Division|Modality|"
         "Full Name",
         "LCCLLLLLLL",
         "|ID Kumite Individual|Fecha Evento|Codigo de Evento|Nombre Torneo|Direccion|Categoría|Divisiones|Modalidad|"
         "Full Name",
         false},
    };
    auto letter = [](fw::Align a) { return a == fw::Align::Right ? 'R' : a == fw::Align::Center ? 'C' : 'L'; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const auto* d = arenadesk::kumite::bracketListDescription(QString::fromLatin1(c.list));
        ASSERT_TRUE(d);
        fw::ListDecl list = arenadesk::kumite::bracketList(*d);
        QStringList headers, tips;
        QString aligned;
        for (const fw::ListColumn& col : list.columns) {
            headers << col.title;
            tips << col.tip;
            aligned += QLatin1Char(letter(col.headerAlign));
        }
        EXPECT_EQ(headers.join(QLatin1Char('|')), QString::fromUtf8(c.headers));
        EXPECT_EQ(aligned, QString::fromLatin1(c.aligned));
        EXPECT_EQ(tips.join(QLatin1Char('|')), QString::fromUtf8(c.tips));

        // the event ID and the queue state on the search group's line: the ID right of the picture buttons, the
        // queue right of it
        EXPECT_TRUE(fw::listTab(list, 0).children.empty());
        const fw::ControlDecl *queue = nullptr, *id = nullptr, *idPrompt = nullptr, *group = nullptr, *last = nullptr;
        for (const fw::ControlDecl& k : list.window.controls) {
            if (k.name == QLatin1String("?KE24:QUEUE"))
                queue = &k;
            if (k.name == QLatin1String("?FUZZYGROUP"))
                group = &k;
            if (k.name == QLatin1String("?BROWSE:BOTTOM"))
                last = &k;
            if (k.use == QLatin1String("KE24:IDNUMERODEEVENTOKINDIVIDUAL"))
                id = &k;
            if (k.text == d->idPrompt)
                idPrompt = &k;
        }
        ASSERT_TRUE(queue && id && idPrompt && group && last);
        for (const fw::ControlDecl* k : {queue, id, idPrompt}) {
            EXPECT_GE(k->at.y, group->at.y);
            EXPECT_LE(k->at.y + k->at.h, group->at.y + group->at.h) << "on the search group's line";
        }
        EXPECT_GE(idPrompt->at.x, last->at.x + last->at.w);
        EXPECT_GE(id->at.x, idPrompt->at.x + idPrompt->at.w);
        EXPECT_GE(queue->at.x - 26, id->at.x + id->at.w) << "the queue's prompt after the ID entry";
        EXPECT_EQ(queue->tip, "Queue");
        EXPECT_EQ(id->picture, "@n-14B");
        std::map<QString, const fw::ControlDecl*> at;
        for (const fw::ControlDecl& k : list.window.controls)
            at[k.name] = &k;
        ASSERT_TRUE(at.count(QStringLiteral("?PROMPT1")) && at.count(QStringLiteral("?VIEW:3")) &&
                    at.count(QStringLiteral("?INSERT:4")) && at.count(QStringLiteral("?CLOSE")));
        const fw::ControlDecl &hint = *at[QStringLiteral("?PROMPT1")], &view = *at[QStringLiteral("?VIEW:3")],
                              &insert = *at[QStringLiteral("?INSERT:4")], &close = *at[QStringLiteral("?CLOSE")];
        EXPECT_EQ(hint.text, d->insertHint);
        EXPECT_GE(hint.at.x, view.at.x + view.at.w) << "after \"&View\"";
        EXPECT_LE(hint.at.x + hint.at.w, insert.at.x) << "before \"&Insert\"";
        EXPECT_GT(close.at.y, insert.at.y) << "\"&Close\" under the row";
        EXPECT_EQ(at.count(QStringLiteral("?BUTTONNORECORDS")), c.button ? 1u : 0u);
        if (c.button) {
            EXPECT_TRUE(at[QStringLiteral("?BUTTONNORECORDS")]->flags & fw::Hidden);
        }
    }
}

} // namespace
