// The judges' score cards and the "Final Results" window against a temporary data folder: what a card carries
// into its kata event, what it leaves alone, and what the display reads.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QPushButton>
#include <QtTest/QTest>
#include <optional>

#include "arenadesk/kata_event_lists/event_lists.h"
#include "arenadesk/kata_results/final_results.h"
#include "arenadesk/score_cards/card_rules.h"
#include "arenadesk/score_cards/card_table.h"
#include "arenadesk/score_cards/card_window.h"
#include "arenadesk/score_cards/score_card_form.h"
#include "arenadesk/score_cards/score_cards.h"
#include "database/fields/KataEvent.h"
#include "database/fields/KataJuezCard1.h"
#include "database/kata_slots.h"
#include "framework/builder.h"
#include "framework/form.h"
#include "framework/icons.h"
#include "framework/list.h"
#include "framework/list_view.h"
#include "framework/window_head.h"
#include "kata_rules/event_results.h"
#include "kata_rules/traditional.h"
#include "support/declared_texts.h"
#include "support/list_look.h"
#include "support/app_fixture.h"
#include "support/window_checks.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;
using qv::arenadesk::cards::ScoreCardForm;
namespace ctl = qv::arenadesk::cards::ctl;

namespace {

// A score that tells the technical from the athletic score of every slot.
QString score(size_t slot, bool athletic)
{
    // The slot counts from 0 and wraps after nine: slot 0 gives 0.25 and 0.50, slot 10 gives 1.25
    // and 1.50. No result is zero, so a score that was not carried over stands out from an empty
    // field, and the largest, 8.50, stays within the 0 to 10 a score entry takes. Both results
    // have two decimals because they are compared as text with toString(2).
    return QStringLiteral("%1.%2").arg(slot % 9).arg(athletic ? 50 : 25);
}

// Fixture for the window tests. It keeps one context, writer, for storing and reading rows, while
// each card under test normally gets a context of its own. A check made through writer therefore
// sees what is stored, and a check on card->table().rec() sees what the open card holds in memory.
// Many tests depend on that difference.
class ScoreCards : public test::AppTest {
protected:
    // The order matters: the database must be open before a context can be made on it, and forms,
    // lists and displays are started by name, so they are registered before a test body runs. If
    // opening fails, the assertion leaves SetUp before rt is used.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(openApp(dictionary(), {"KataEvent", "KataJuezCard1"}, QStringLiteral("Arenadesk.INI")));
        arenadesk::registerScoreCards(*rt);
        arenadesk::kata_lists::registerKataEventLists(*rt);
        arenadesk::kata_results::registerFinalResults(*rt);
        writer = context();
    }

    // Every context made here sends its errors through the runtime. The handler captures the
    // fixture, so a context must not outlive it: writer is a member and the others are locals of a
    // test body.
    std::unique_ptr<ThreadContext> context()
    {
        auto c = std::make_unique<ThreadContext>(*database);
        c->setErrorHandler([this](const ErrorReport& e) { rt->reportError(e); });
        return c;
    }

    // Stores a new event through writer and returns its number, which is read from the buffer
    // after the insert because nothing here sets it. Clearing the buffer first keeps the fields of
    // an earlier event out of the new one. The insert is checked with EXPECT since a function that
    // returns a value cannot use ASSERT.
    std::int64_t addEvent(const QString& name)
    {
        Table& t = writer->table(t::KataEvent);
        t.rec().clear();
        t.rec().set(f::KE::NOMBREDEEVENTO, name);
        t.rec().set(f::KE::NOMBRECOMPETIDOR1, QStringLiteral("Aiko"));
        EXPECT_TRUE(t.insert().ok());
        return t.rec().lng(f::KE::NUMERODECOMPETICION);
    }

    // Reads the event as it is stored now and returns it by value, so a test can hold a state from
    // before a press beside one from after it. The read goes through writer's own KataEvent buffer
    // and replaces whatever that buffer held.
    Record event(std::int64_t number)
    {
        Table& t = writer->table(t::KataEvent);
        t.rec().set(f::KE::NUMERODECOMPETICION, number);
        EXPECT_TRUE(t.tryFetch(k::KE::KEYNUMERODECOMPETENCIA).ok());
        return t.rec();
    }

    // Changes one field as another user of the database would. The row is read again just before
    // the update, so the change starts from the stored state and not from whatever an earlier
    // helper left in writer's buffer. A failed ASSERT here ends only this helper; the calling test
    // runs on.
    void changeEvent(std::int64_t number, const char* field, const QString& value)
    {
        Table& t = writer->table(t::KataEvent);
        t.rec() = event(number);
        t.rec().setText(t.rec().indexOf(field), value);
        ASSERT_TRUE(t.update().ok());
    }

    // Another judge's label field, which a new card of `judge` holds from earlier.
    static std::string otherLabel(int judge) { return "IDJUEZ" + std::to_string(judge % 7 + 1); }

    // A card of `judge` for an event of `size`, with that judge's scores typed on every slot.
    std::int64_t addCard(std::int64_t number, int judge, int size)
    {
        // Stores a card through writer, without opening a form. It sets the event number, the
        // queue, one label and the scores, and leaves the event's name and the competitors' names
        // blank. A name found later on an open card must therefore have come from the event.
        Table& t = writer->table(t::KataJuezCard1);
        t.rec().clear();
        t.rec().set(f::KJ1::NUMERODECOMPETICION, number);
        t.rec().set(f::KJ1::QUEUE, QStringLiteral("2"));
        // judge % 7 + 1 is the next judge, with 7 wrapping to 1: a card of judge 1 gets IDJUEZ2, a
        // card of judge 7 gets IDJUEZ1. It is never the card's own label, so a test can check that
        // this one is blanked while the judge's own is filled.
        t.rec().setText(t.rec().indexOf(otherLabel(judge)), QStringLiteral("old label"));
        const auto pairs = arenadesk::cards::scorePairs(judge, size);
        // The index i is the only tie between a typed score and the event field it belongs in: the
        // tests walk the same scorePairs result again and expect score(i, ...) in eventT and
        // eventA. Changing how i is used here means changing those checks too.
        for (size_t i = 0; i < pairs.size(); ++i) {
            t.rec().setText(pairs[i].cardT, score(i, false));
            t.rec().setText(pairs[i].cardA, score(i, true));
        }
        EXPECT_TRUE(t.insert().ok());
        return t.rec().lng(f::KJ1::IDCARDJ1);
    }

    // Reads the card through writer, so edits that an open form has not saved do not show up here.
    Record storedCard(std::int64_t id)
    {
        Table& t = writer->table(t::KataJuezCard1);
        t.rec().set(f::KJ1::IDCARDJ1, id);
        EXPECT_TRUE(t.tryFetch(k::KJ1::KEYIDCARDJ1).ok());
        return t.rec();
    }

    // Opens card `id` in `form` on `ctx` under `request`, as its list does.
    ScoreCardForm* open(ThreadContext& ctx, const char* form, Request request, std::int64_t id)
    {
        // The card is handed over through the context: its row is fetched into the buffer of ctx,
        // and the form is then called on that same context. The callback keeps the form's answer
        // in response, which this helper does not clear first. The cast yields null if the call
        // gave no score card, so callers assert the result before using it.
        Table& t = ctx.table(t::KataJuezCard1);
        t.rec().set(f::KJ1::IDCARDJ1, id);
        EXPECT_TRUE(t.fetch(k::KJ1::KEYIDCARDJ1).ok());
        Procedure* p = rt->call(QString::fromLatin1(form), ctx, request, nullptr, [this](Response r) { response = r; });
        return qobject_cast<ScoreCardForm*>(p);
    }

    // A new card of `form`, primed as its list primes it.
    ScoreCardForm* openNew(ThreadContext& ctx, const char* form)
    {
        // Priming comes before the call, so the form starts on a fresh record. Tests read the new
        // card's IDCARDJ1 from the buffer straight after this, before they press anything. Unlike
        // open, this also empties response, so a later check that it has no value speaks of this
        // card alone.
        EXPECT_TRUE(ctx.table(t::KataJuezCard1).prime().ok());
        response.reset();
        Procedure* p =
            rt->call(QString::fromLatin1(form), ctx, Request::Insert, nullptr, [this](Response r) { response = r; });
        return qobject_cast<ScoreCardForm*>(p);
    }

    // Posts the accepted event to the window itself without clicking the widget. The handler is
    // reached even when the button is disabled, which lets the view test show that the form itself
    // refuses to write.
    static void press(Procedure* p, const QString& control) { p->window()->post({EventKind::Accepted, control}); }
    // Puts text into an entry without accepting it. The record takes the value only through what
    // the test presses next, as when a user types a score and goes straight to a button.
    static void type(Procedure* p, const QString& control, const QString& text)
    {
        auto* e = qobject_cast<QLineEdit*>(p->window()->control(control));
        ASSERT_TRUE(e) << control.toStdString();
        e->setText(text);
    }

    // Looks for a fragment in all messages gathered so far, not just the latest. A test that
    // checks one particular press has to clear messages before it, or an earlier refusal would
    // satisfy the check.
    bool messageSaid(const char* text) const
    {
        for (const Message& m : messages)
            if (m.text.contains(QString::fromLatin1(text)))
                return true;
        return false;
    }

    std::unique_ptr<ThreadContext> writer;
    // Empty until a form called by this fixture finishes. An empty value thus means "still open or
    // never answered", which a plain Response could not express.
    std::optional<Response> response;
};

// Runs all seven judges' sixteen-competitor cards and one eight-competitor card through the same
// steps: store an event with another judge's score in it, store a card full of scores, press
// "Register Result", then compare the stored event pair by pair.
TEST_F(ScoreCards, RegisterResultCarriesOnlyTheCardsJudgeScoresByName)
{
    struct Case {
        const char* form;
        int judge;
        int size;
    };
    // Judge 6's pairs lie in another order in the two tables: they must still land technical on technical.
    for (const Case c : {Case{"UpdateCard1JuezCompetitors16", 1, 16}, Case{"UpdateCardJuez161", 6, 8},
                         Case{"UpdateCard2JuezCompetitors16", 2, 16}, Case{"UpdateCard3JuezCompetitors16", 3, 16},
                         Case{"UpdateCard4JuezCompetitors16", 4, 16}, Case{"UpdateCard5JuezCompetitors16", 5, 16},
                         Case{"UpdateCard6JuezCompetitors16", 6, 16}, Case{"UpdateCard7JuezCompetitors16", 7, 16}}) {
        SCOPED_TRACE(c.form);
        const std::int64_t number = addEvent(QStringLiteral("Open"));
        // The name is put on the event alone; the stored card is made without it. Finding "Semi"
        // on the open card further down therefore proves that it was copied from the event.
        if (c.size == 16)
            changeEvent(number, "NOMBRECOMPETIDOR1F", QStringLiteral("Semi"));
        // Chooses a judge other than the card's own: 2 for the card of judge 1, otherwise 1. That
        // judge's score 7.77 matches nothing score() can produce, so a card writing into the wrong
        // judge's fields would be noticed.
        const int other = c.judge == 1 ? 2 : 1;
        changeEvent(number, other == 1 ? "JUEZ1TC4" : "JUEZ2TC4", QStringLiteral("7.77"));
        const std::int64_t id = addCard(number, c.judge, c.size);

        auto ctx = context();
        ScoreCardForm* card = open(*ctx, c.form, Request::Change, id);
        ASSERT_TRUE(card);
        press(card, ctl::registerResult);

        const Record ev = event(number);
        const auto pairs = arenadesk::cards::scorePairs(c.judge, c.size);
        // A sixteen-competitor card has 16 first-round pairs, 4 semifinal, 2 final and 4
        // tiebreaker pairs, 26 in all. Without this check, an empty or short pair list would let
        // the loop below pass without testing anything.
        ASSERT_EQ(pairs.size(), c.size == 16 ? 26u : 8u);
        for (size_t i = 0; i < pairs.size(); ++i) {
            EXPECT_EQ(QString::fromStdString(ev.dec(pairs[i].eventT).toString(2)), score(i, false)) << pairs[i].slot;
            EXPECT_EQ(QString::fromStdString(ev.dec(pairs[i].eventA).toString(2)), score(i, true)) << pairs[i].slot;
        }
        const int otherField = ev.indexOf(other == 1 ? "JUEZ1TC4" : "JUEZ2TC4");
        EXPECT_EQ(ev.dec(otherField).toString(2), "7.77") << "another judge's score stays";
        EXPECT_EQ(ev.str(f::KE::NOMBREDEEVENTO), "Open");
        // "Register Result" does more than copy scores: it also enters the card's number in the
        // event's KATAJUEZCARD field for that judge.
        EXPECT_EQ(ev.dec(ev.indexOf("KATAJUEZCARD" + std::to_string(c.judge))).toInt(), id);

        // This is the open card's buffer and not the stored row, because nothing has been pressed
        // yet that closes the card. The label and the copied names are checked where the form has
        // just put them.
        const Record& r = card->table().rec();
        EXPECT_EQ(r.str(r.indexOf("IDJUEZ" + std::to_string(c.judge))), QStringLiteral("Juez %1").arg(c.judge));
        EXPECT_EQ(r.str(r.indexOf(otherLabel(c.judge))), "") << "the other labels are blanked";
        if (c.size == 16) {
            EXPECT_EQ(r.str(f::KJ1::NOMBRECOMPETIDOR1F), "Semi") << "later rounds' names come onto the card";
        }
        // The form was called on ctx, which is destroyed at the end of this pass, so it has to be
        // closed before then.
        card->finish(Response::Cancelled);
    }
}

// Three writers hold the same event at once, each in its own context. Judge 1's card registers,
// judge 2's card links, and the event's form saves last from a copy it read before either of them.
// The test passes only if each save puts down its own changes and leaves the fields the others
// have written.
TEST_F(ScoreCards, TwoCardsAndTheEventFormWritingOneEventKeepEveryChange)
{
    const std::int64_t number = addEvent(QStringLiteral("Open"));
    const std::int64_t first = addCard(number, 1, 8);
    const std::int64_t second = addCard(number, 2, 8);

    // The event's form read the event before either card wrote, and writes its own change last.
    auto formCtx = context();
    // This buffer is now out of date on purpose: its score and card fields are still empty when it
    // is updated at the end. Writing the whole record back would wipe what both cards stored.
    Table& form = formCtx->table(t::KataEvent);
    form.rec().set(f::KE::NUMERODECOMPETICION, number);
    ASSERT_TRUE(form.fetch(k::KE::KEYNUMERODECOMPETENCIA).ok());
    form.rec().set(f::KE::NOMBREDEEVENTO, QStringLiteral("Renamed"));

    auto ctxA = context(), ctxB = context();
    ScoreCardForm* judge1 = open(*ctxA, "UpdateCardJuez11", Request::Change, first);
    ASSERT_TRUE(judge1);
    ScoreCardForm* judge2 = open(*ctxB, "UpdateCardJuez22", Request::Change, second);
    ASSERT_TRUE(judge2);

    press(judge1, ctl::registerResult);
    press(judge2, ctl::link); // card number into the event, then the card is saved and the window closes
    // Only judge 2's card has closed by now, so the answer is its own; judge 1's card stays open
    // until the end of the test. If the check fails, the last message is printed to show what held
    // the card back.
    ASSERT_EQ(response, Response::Completed) << (messages.empty() ? "" : messages.back().text.toStdString());
    ASSERT_TRUE(form.update().ok());

    const Record ev = event(number);
    EXPECT_EQ(ev.str(f::KE::NOMBREDEEVENTO), "Renamed");
    // JUEZ1TC3 belongs to the third pair, index 2, so the expected technical score is 2.25 and the
    // athletic one 2.50.
    EXPECT_EQ(ev.dec(f::KE::JUEZ1TC3).toString(2), score(2, false).toStdString());
    EXPECT_EQ(ev.dec(f::KE::JUEZ1AC3).toString(2), score(2, true).toStdString());
    EXPECT_EQ(ev.dec(f::KE::KATAJUEZCARD1).toInt(), first);
    EXPECT_EQ(ev.dec(f::KE::KATAJUEZCARD2).toInt(), second);
    EXPECT_TRUE(ev.dec(f::KE::JUEZ2TC3).isZero()) << "link alone carries no scores";
    // Read from the stored card: linking fills the judge's label and saves the card, where
    // "Register Result" in the first test was checked on the open card alone.
    EXPECT_EQ(storedCard(second).str(f::KJ1::IDJUEZ2), "Juez 2");
    judge1->finish(Response::Cancelled);
}

// The card's event is removed while the card is open. Both buttons must then report it and write
// nothing, either to the events or to the card itself.
TEST_F(ScoreCards, ACardWhoseEventWasDeletedWritesNothing)
{
    const std::int64_t gone = addEvent(QStringLiteral("Gone"));
    // A second event stays in the table so that a lookup which misses the deleted number and lands
    // on a neighbouring row would show up as scores in this one.
    const std::int64_t kept = addEvent(QStringLiteral("Kept"));
    const std::int64_t id = addCard(gone, 1, 8);
    auto ctx = context();
    ScoreCardForm* card = open(*ctx, "UpdateCardJuez11", Request::Change, id);
    ASSERT_TRUE(card);

    Table& t = writer->table(t::KataEvent);
    // remove works on the row in the buffer, so the event is loaded into it first.
    t.rec() = event(gone);
    ASSERT_TRUE(t.remove().ok());

    for (const QString& button : {ctl::registerResult, ctl::link}) {
        messages.clear();
        press(card, button);
        EXPECT_TRUE(messageSaid("was not found")) << button.toStdString();
    }
    EXPECT_TRUE(rt->find(QStringLiteral("UpdateCardJuez11"))) << "the card is not saved: the form stays open";
    EXPECT_FALSE(response.has_value());

    // Two events were added and one was removed. A count of 2 would mean that a button had
    // inserted the event again from the card's data.
    std::int64_t n = 0;
    writer->table(t::KataEvent).count(n);
    EXPECT_EQ(n, 1) << "no event is written back";
    const Record other = event(kept);
    EXPECT_TRUE(other.dec(f::KE::JUEZ1TC1).isZero());
    EXPECT_TRUE(other.dec(f::KE::KATAJUEZCARD1).isZero());
    EXPECT_EQ(storedCard(id).str(f::KJ1::IDJUEZ1), "");
    card->finish(Response::Cancelled);
}

// Under Request::View the card must ignore a score entry, "Register Result" and the link button
// alike. Each event is posted straight to the window, so the disabled button and the read-only
// entry are not what stops the write.
TEST_F(ScoreCards, ACardOpenedToViewWritesNothing)
{
    const struct {
        const char* form;
        int judge;
    } cases[] = {
        {"UpdateCard1JuezCompetitors16", 1}, {"UpdateCard2JuezCompetitors16", 2}, {"UpdateCard6JuezCompetitors16", 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        const std::int64_t number = addEvent(QStringLiteral("Open"));
        const std::int64_t id = addCard(number, c.judge, 16);
        auto ctx = context();
        // open leaves response as it was, so the answer of the previous pass is removed here.
        response.reset();
        ScoreCardForm* card = open(*ctx, c.form, Request::View, id);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->frameWidget()->windowTitle(), "View Record");
        EXPECT_FALSE(card->window()->control(ctl::registerResult)->isEnabled());
        const QString technical = QStringLiteral("?KJ1:JUEZ%1TC1").arg(c.judge);
        auto* scoreEntry = qobject_cast<QLineEdit*>(card->window()->control(technical));
        ASSERT_TRUE(scoreEntry);
        EXPECT_TRUE(scoreEntry->isReadOnly());

        Record& r = card->table().rec();
        const int cardT = r.indexOf("JUEZ" + std::to_string(c.judge) + "TC1");
        // Sets 5 in the open card's buffer while the stored row holds 0.25, the first pair's
        // technical score. If accepting the entry saved the card, the stored value read at the end
        // would be 5.00.
        r.set(cardT, DecimalValue::fromInt(5));
        press(card, technical); // a score entry writes the card at once, but not under view
        press(card, ctl::registerResult);
        press(card, ctl::link); // only closes
        // The same button answers Completed when a card is being changed. Under view it answers
        // Cancelled, which tells the caller that nothing was saved.
        EXPECT_EQ(response, Response::Cancelled);

        const Record ev = event(number);
        EXPECT_TRUE(ev.dec(ev.indexOf("JUEZ" + std::to_string(c.judge) + "TC1")).isZero());
        EXPECT_TRUE(ev.dec(ev.indexOf("KATAJUEZCARD" + std::to_string(c.judge))).isZero());
        const Record stored = storedCard(id);
        EXPECT_EQ(stored.dec(cardT).toString(2), score(0, false).toStdString());
        EXPECT_EQ(stored.str(stored.indexOf("IDJUEZ" + std::to_string(c.judge))), "");
    }
}

// A card opened to view whose event is gone: entering its number entry blanks the event's details on the screen,
// opens no picker and writes nothing; while the event is there the entry changes nothing.
TEST_F(ScoreCards, AViewedCardWhoseEventIsGoneShowsItsEventBlank)
{
    const std::int64_t number = addEvent(QStringLiteral("Open"));
    const std::int64_t id = addCard(number, 1, 16);
    {
        // addCard leaves the event's name blank, so it is filled in here. Otherwise the entry
        // would be empty from the start and the check that it goes blank would prove nothing.
        Table& t = writer->table(t::KataJuezCard1);
        t.rec() = storedCard(id);
        t.rec().set(f::KJ1::NOMBREDEEVENTO, QStringLiteral("Open"));
        ASSERT_TRUE(t.update().ok());
    }
    auto ctx = context();
    ScoreCardForm* card = open(*ctx, "UpdateCard1JuezCompetitors16", Request::View, id);
    ASSERT_TRUE(card);
    auto* name = qobject_cast<QLineEdit*>(card->window()->control(QStringLiteral("?KJ1:NOMBREDEEVENTO")));
    ASSERT_TRUE(name);
    auto enterNumber = [&] {
        // The score entry is selected first so that selecting the number entry is a real move into
        // it. That lets the lambda run twice: once with the event there and once after it is
        // deleted.
        card->window()->post({EventKind::Selected, QStringLiteral("?KJ1:JUEZ1TC1")});
        card->window()->post({EventKind::Selected, ctl::eventNumber});
    };
    enterNumber();
    EXPECT_EQ(name->text(), "Open") << "the event is there";

    Table& ev = writer->table(t::KataEvent);
    ev.rec() = event(number);
    ASSERT_TRUE(ev.remove().ok());
    enterNumber();
    EXPECT_EQ(name->text(), "") << "the event is gone";
    EXPECT_FALSE(rt->find(arenadesk::cards::cardEventPicker(16))) << "no picker under view";
    card->finish(Response::Cancelled);
    // The name vanished from the screen only; the stored card still has it after the form is
    // closed.
    EXPECT_EQ(storedCard(id).str(f::KJ1::NOMBREDEEVENTO), "Open");
}

// "Save Record" saves and keeps the card open; on the eight-competitor card "&Cancel" then waits for the next
// accepted control, the sixteen-competitor card keeps it as it is.
TEST_F(ScoreCards, SaveRecordHoldsCancelBackOnTheEightCompetitorCard)
{
    const std::int64_t number = addEvent(QStringLiteral("Open"));
    // waits tells whether "&Cancel" is held back after a save. Both rows use a card of judge 1, so
    // the layout is the only difference between them.
    const struct {
        const char* form;
        int size;
        bool waits;
    } cases[] = {{"UpdateCardJuez11", 8, true}, {"UpdateCard1JuezCompetitors16", 16, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        const std::int64_t id = addCard(number, 1, c.size);
        auto ctx = context();
        ScoreCardForm* card = open(*ctx, c.form, Request::Change, id);
        ASSERT_TRUE(card);
        QWidget* cancel = card->window()->control(ctl::cancel);
        ASSERT_TRUE(cancel);
        EXPECT_TRUE(cancel->isEnabled());
        // The score is only typed, not accepted, so this also checks that "Save Record" takes in
        // the text of an entry the user is still in.
        qobject_cast<QLineEdit*>(card->window()->control(QStringLiteral("?KJ1:JUEZ1TC1")))->setText("8.20");
        press(card, ctl::save);
        ASSERT_TRUE(rt->find(QString::fromLatin1(c.form))) << "saved and still open";
        EXPECT_EQ(storedCard(id).dec(f::KJ1::JUEZ1TC1).toString(2), "8.20");
        // Disabled after the save on the eight-competitor card, still enabled on the
        // sixteen-competitor one. The accepted score entry that follows must leave it enabled in
        // both cases.
        EXPECT_EQ(cancel->isEnabled(), !c.waits);
        press(card, QStringLiteral("?KJ1:JUEZ1TC2"));
        EXPECT_TRUE(cancel->isEnabled()) << "the next accepted control";
        card->finish(Response::Cancelled);
    }
}

// Follows a new card from its empty form to the stored row: a number that fits no event, the
// picker, the fields copied from the chosen event, a score, and the link that saves and closes the
// card.
TEST_F(ScoreCards, ANewCardPicksItsEventAndLinksIt)
{
    const std::int64_t number = addEvent(QStringLiteral("Open"));
    auto ctx = context();
    ASSERT_TRUE(ctx->table(t::KataJuezCard1).prime().ok());
    Procedure* p = rt->call(QStringLiteral("UpdateCardJuez141"), *ctx, Request::Insert, nullptr,
                            [this](Response r) { response = r; });
    auto* card = qobject_cast<ScoreCardForm*>(p);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->frameWidget()->windowTitle(), "Record Will Be Added  (New)");

    // A number that names no event opens the picker; the event chosen there fills the card.
    card->table().rec().set(f::KJ1::NUMERODECOMPETICION, number + 40);
    press(card, ctl::eventNumber);
    auto* picker = qobject_cast<ListProcedure*>(rt->find(arenadesk::cards::cardEventPicker(8)));
    ASSERT_TRUE(picker);
    // selectRecord acts on the current row, so the list must have one before it is called. With a
    // single event stored, that row is the event made above.
    ASSERT_TRUE(picker->currentRow());
    picker->selectRecord();
    // A reference to the card's buffer and not a copy, so the checks after the link still read the
    // card's number through it.
    const Record& r = card->table().rec();
    EXPECT_EQ(r.lng(f::KJ1::NUMERODECOMPETICION), number);
    EXPECT_EQ(r.str(f::KJ1::NOMBREDEEVENTO), "Open");
    EXPECT_EQ(r.str(f::KJ1::NOMBRECOMPETIDOR1), "Aiko");
    EXPECT_EQ(r.str(f::KJ1::NOMBRECOMPETIDOR1F), "") << "the eight-competitor card has no later rounds";

    card->table().rec().setText(f::KJ1::JUEZ4TC2, QStringLiteral("8.10"));
    press(card, ctl::link);
    ASSERT_EQ(response, Response::Completed);
    const Record stored = storedCard(r.lng(f::KJ1::IDCARDJ1));
    EXPECT_EQ(stored.lng(f::KJ1::NUMERODECOMPETICION), number);
    EXPECT_EQ(stored.str(f::KJ1::IDJUEZ4), "Juez 4");
    EXPECT_EQ(stored.dec(f::KJ1::JUEZ4TC2).toString(2), "8.10");
    // The event names the card and the card names the event. Linking sets both sides, but the 8.10
    // typed above stays on the card, as the next check shows.
    EXPECT_EQ(event(number).dec(f::KE::KATAJUEZCARD4).toInt(), stored.lng(f::KJ1::IDCARDJ1));
    EXPECT_TRUE(event(number).dec(f::KE::JUEZ4TC2).isZero()) << "scores reach the event only by Register Result";
}

// The kinds of kata event (KE:KEYDE357) with the rules their own forms compute them by; no rules: no card serves the
// kind (the team kata bouts).
struct EventFamily {
    int kind;
    // Empty exactly where cardSize is 0. Code that reads the rules depends on this pairing, so a
    // new row must fill in both or neither.
    std::optional<kata::EventRules> rules;
    int cardSize; // the card layout that serves it; 0: none
};
std::vector<EventFamily> eventFamilies()
{
    // The expected answers are written out here by hand instead of being asked from the cards:
    // four kinds go to the sixteen-competitor layout, five to the eight-competitor one and three
    // to none. A new kind of event needs a row here before the tests below cover it.
    return {{516, kata::fiveJudgesSixteen(), 16},
            {526, kata::fiveJudgesElite(), 16},
            {316, kata::threeJudgesSixteen(), 16},
            {326, kata::threeJudgesElite(), 16},
            {508, kata::fiveJudgesEight(), 8},
            {308, kata::threeJudgesSum(), 8},
            {708, kata::sevenJudges(true), 8},
            {502, std::nullopt, 0},
            {302, std::nullopt, 0},
            {702, std::nullopt, 0},
            {1508, kata::traditionalRules(), 8},
            {1502, kata::traditionalTeamRules(), 8}};
}

// Whether the forms of a family served by a card of `size` compute `event` (what an event no form has marked yet
// is, by what it holds, the kata rules say).
bool computedByFormsOf(int size, const Record& event)
{
    // refusal gives a result when the rules reject the event and nothing when they can compute it.
    // The size is compared first, so the rules are only read for a family that has them: callers
    // pass 8 or 16, and families without rules have size 0.
    for (const EventFamily& fam : eventFamilies())
        if (fam.cardSize == size && !kata::refusal(event, *fam.rules))
            return true;
    return false;
}

// Every card layout against an event of every kind: the card's picker lists it and "Register Result" writes into it
// exactly when the card serves its family; any other event, typed as the card's number, is refused with a message and
// keeps every field.
TEST_F(ScoreCards, ACardListsAndWritesOnlyTheEventsOfTheFamiliesItsLayoutServes)
{
    struct Card {
        const char* form;
        int judge;
        int size;
    };
    // Twelve kinds with a family and four without make 16 cases. Each is run with four cards, so
    // the test makes 64 events.
    std::vector<std::pair<int, int>> cases; // kind, size that serves it (0: none)
    for (const EventFamily& fam : eventFamilies())
        cases.emplace_back(fam.kind, fam.cardSize);
    // The -1 says that the number alone does not decide: for these kinds the expected answer comes
    // from computedByFormsOf, which looks at what the event holds.
    for (const int kind : {0, 3, 5, 7}) // no family of its own yet
        cases.emplace_back(kind, -1);

    for (const Card c : {Card{"UpdateCard1JuezCompetitors16", 1, 16}, Card{"UpdateCard6JuezCompetitors16", 6, 16},
                         Card{"UpdateCardJuez11", 1, 8}, Card{"UpdateCardJuez171", 7, 8}}) {
        for (const auto& [kind, servedBy] : cases) {
            SCOPED_TRACE(std::string(c.form) + " on kind " + std::to_string(kind));
            const std::int64_t number = addEvent(QStringLiteral("Kind %1").arg(kind));
            changeEvent(number, "KEYDE357", QString::number(kind));
            // Kind 516 is served by size 16, so an eight-competitor card must refuse it; kind 502
            // has size 0 and matches neither layout. For the -1 kinds the rules are asked now,
            // before the score below is put into the event.
            const bool served = servedBy < 0 ? computedByFormsOf(c.size, event(number)) : servedBy == c.size;
            const std::string judgeT = "JUEZ" + std::to_string(c.judge) + "TC1";
            // The score goes into the first pair, while the card will hold a score only in the
            // second. After a successful "Register Result" it must still be 6.10, since an empty
            // pair on the card must not overwrite it.
            changeEvent(number, judgeT.c_str(), QStringLiteral("6.10")); // another writer's score

            auto ctx = context();
            ScoreCardForm* card = openNew(*ctx, c.form);
            ASSERT_TRUE(card);
            press(card, ctl::lookup);
            auto* picker = qobject_cast<ListProcedure*>(rt->find(arenadesk::cards::cardEventPicker(c.size)));
            ASSERT_TRUE(picker);
            bool listed = false;
            // The event is searched for among the rows the picker has loaded. Events from earlier
            // passes are still stored, so the number has to be compared; a non-empty list says
            // nothing.
            for (const ListRow& row : picker->pager().rows())
                listed = listed || row.primary().lng(f::KE::NUMERODECOMPETICION) == number;
            EXPECT_EQ(listed, served);
            if (listed) {
                ASSERT_TRUE(picker->currentRow());
                EXPECT_EQ(picker->currentRow()->primary().lng(f::KE::NUMERODECOMPETICION), number) << "newest first";
                picker->selectRecord();
            } else {
                // The event cannot be picked, so the test takes the other way in: it closes the
                // picker, puts the number in the card's buffer and accepts the number entry.
                picker->finish(Response::Cancelled);
                messages.clear();
                card->table().rec().set(f::KJ1::NUMERODECOMPETICION, number); // typed by hand
                press(card, ctl::eventNumber);
                EXPECT_TRUE(messageSaid("only")) << "the typed number of another family's event is refused";
                EXPECT_EQ(card->table().rec().str(f::KJ1::NOMBREDEEVENTO), "") << "nothing of it is copied";
            }
            // The card holds the event's number on both paths, because a refused number stays in
            // the entry. That is what makes the "Register Result" below a test of the button's own
            // refusal, apart from the one the entry gave.
            ASSERT_EQ(card->table().rec().lng(f::KJ1::NUMERODECOMPETICION), number);
            type(card, QStringLiteral("?KJ1:JUEZ%1TC2").arg(c.judge), QStringLiteral("8.30"));

            messages.clear();
            const Record before = event(number);
            press(card, ctl::registerResult);
            const Record after = event(number);
            const int t2 = after.indexOf("JUEZ" + std::to_string(c.judge) + "TC2");
            const int link = after.indexOf("KATAJUEZCARD" + std::to_string(c.judge));
            if (served) {
                // The text after << is evaluated only when the check fails, so front() is never
                // called on an empty list. The same form is used in the tests below.
                EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
                EXPECT_EQ(after.dec(t2).toString(2), "8.30");
                EXPECT_EQ(after.dec(link).toInt(), card->table().rec().lng(f::KJ1::IDCARDJ1));
                EXPECT_EQ(after.dec(after.indexOf(judgeT)).toString(2), "6.10") << "a pair the card holds no score for";
                // The event must still be one its own form can compute after the card has written
                // into it. For kinds 0, 3, 5 and 7 no family matches and the loop checks nothing.
                for (const EventFamily& fam : eventFamilies())
                    if (fam.rules && fam.cardSize == c.size && fam.kind == kind) {
                        EXPECT_FALSE(kata::refusal(after, *fam.rules)) << "the event's own form computes it";
                    }
            } else {
                EXPECT_TRUE(messageSaid("This card carries its scores into"));
                EXPECT_EQ(after.dec(t2).toString(2), "0.00");
                EXPECT_TRUE(after.dec(link).isZero());
                // Comparing the version is stricter than comparing fields: it would also catch a
                // write that stored the same values again.
                EXPECT_EQ(after.version(), before.version()) << "the event is not written at all";
                messages.clear();
                press(card, ctl::link);
                EXPECT_TRUE(messageSaid("This card carries its scores into"));
                EXPECT_TRUE(event(number).dec(link).isZero());
                // openNew emptied response, so a value here would mean that the refused link had
                // closed the card.
                EXPECT_FALSE(response.has_value()) << "the card stays open";
            }
            card->finish(Response::Cancelled);
        }
    }
}

// An earlier build's event (0, or a judge count alone) is a card's only where one of the families the card serves
// holds what it holds: its picker refuses the others when they are picked, and the card writes nothing into them
// (no eight-competitor card into an elite event's first round, no card into a team kata bout).
TEST_F(ScoreCards, AnEarlierBuildsEventIsACardsOnlyWhereItsContentsFit)
{
    struct Case {
        const char* what;
        int kind;
        const char* modality;
        // Slot suffixes of the competitors named in the event. "4_12" becomes the field
        // NOMBRECOMPETIDOR4_12 with the text N4_12. Which slots are filled is what tells two
        // events of the same kind apart.
        std::vector<const char*> named;
        bool sixteen, eight; // served by the sixteen-, the eight-competitor cards
    };
    // The first two rows share kind and modality and differ only in the named slots, yet the
    // eight-competitor card serves just the second. "five-judge eight" and "traditional" fit both
    // layouts, and the team bout fits neither.
    const Case cases[] = {
        {"elite five-judge", 5, "Kata 5 Jueces", {"1", "4_12", "1F", "1W"}, true, false},
        {"five-judge eight", 5, "Kata 5 Jueces", {"1", "2", "1D"}, true, true},
        {"seven-judge eight", 7, "Kata 7 Jueces", {"1", "2"}, false, true},
        {"three-judge team bout", 3, "Kata Equipo", {"1", "2"}, false, false},
        {"traditional", 0, "", {"1", "2", "3"}, true, true},
        {"team traditional", 0, "Kata Equipo", {"1", "2", "3"}, false, true},
    };
    for (const auto& [form, size] : {std::pair{"UpdateCard1JuezCompetitors16", 16}, std::pair{"UpdateCardJuez11", 8}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(form) + " on an earlier build's " + c.what);
            const bool served = size == 16 ? c.sixteen : c.eight;
            const std::int64_t number = addEvent(QString::fromLatin1(c.what));
            changeEvent(number, "KEYDE357", QString::number(c.kind));
            changeEvent(number, "MODALIDAD", QString::fromLatin1(c.modality));
            for (const char* slot : c.named)
                changeEvent(number, (std::string("NOMBRECOMPETIDOR") + slot).c_str(), QStringLiteral("N%1").arg(slot));
            // Checks the table above against the kata rules before any card is opened. If this
            // line fails, the expectation and the rules disagree, and the failures below it say
            // little about the card.
            EXPECT_EQ(computedByFormsOf(size, event(number)), served) << "as the served families' forms take it";

            auto ctx = context();
            ScoreCardForm* card = openNew(*ctx, form);
            ASSERT_TRUE(card);
            press(card, ctl::lookup);
            const QString pickerName = arenadesk::cards::cardEventPicker(size);
            auto* picker = qobject_cast<ListProcedure*>(rt->find(pickerName));
            ASSERT_TRUE(picker);
            // listed (newest first) wherever its kind is; the kind of a family the card serves not at all
            ASSERT_TRUE(picker->currentRow());
            // The newest event is on top, so it is listed exactly when the current row is this
            // one. If it is left out, an older event from an earlier pass stands there instead.
            const bool listed = picker->currentRow()->primary().lng(f::KE::NUMERODECOMPETICION) == number;
            // Served implies listed, but not the reverse: the picker may show an event by its kind
            // that the card then refuses for its contents when it is picked.
            EXPECT_TRUE(listed || !served);
            messages.clear();
            if (listed)
                picker->selectRecord();
            if (!served) {
                if (listed) {
                    EXPECT_TRUE(messageSaid("This card carries its scores into")) << "refused when picked";
                    // Unlike a number typed by hand, which stays on the card, a refused pick
                    // leaves the number at 0. It therefore has to be set in the buffer before the
                    // entry can be tested.
                    EXPECT_EQ(card->table().rec().lng(f::KJ1::NUMERODECOMPETICION), 0) << "as a cancelled pick";
                    EXPECT_EQ(card->table().rec().str(f::KJ1::NOMBREDEEVENTO), "");
                } else {
                    picker->finish(Response::Cancelled);
                }
                messages.clear();
                card->table().rec().set(f::KJ1::NUMERODECOMPETICION, number); // typed by hand
                press(card, ctl::eventNumber);
                EXPECT_TRUE(messageSaid("This card carries its scores into")) << "the typed number is refused";
            }
            ASSERT_EQ(card->table().rec().lng(f::KJ1::NUMERODECOMPETICION), number);
            type(card, QStringLiteral("?KJ1:JUEZ1TC1"), QStringLiteral("8.30"));
            messages.clear();
            // Taken after the refusals and just before the press, so the version compared below
            // covers "Register Result" alone.
            const Record before = event(number);
            press(card, ctl::registerResult);
            const Record after = event(number);
            if (served) {
                EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
                EXPECT_EQ(after.dec(f::KE::JUEZ1TC1).toString(2), "8.30");
            } else {
                EXPECT_TRUE(messageSaid("This card carries its scores into"));
                EXPECT_EQ(after.version(), before.version()) << "the event is not written at all";
            }
            card->finish(Response::Cancelled);
        }
    }
}

// A second card of one judge meets an event whose judge's scores the first card registered: it is refused, naming the
// card that holds them, and the event's totals as its form recomputes them stay what they were. Once the first card
// is gone a new card writes only the pairs it holds; a new card that registered stays when it is cancelled.
TEST_F(ScoreCards, ASecondCardOfAJudgeLosesNothingTheFirstRegistered)
{
    // The same rules serve twice: to compute the event's totals as its form does, and to check
    // later that the stored totals still agree with the stored scores.
    const kata::EventRules rules = kata::fiveJudgesSixteen();
    const std::int64_t number = addEvent(QStringLiteral("Open"));
    changeEvent(number, "KEYDE357", QStringLiteral("516"));
    // Nine competitors are named so that slot 9, the one the second card fills in, belongs to a
    // competitor. kataSlotSuffix gives the ending each slot has in the field names.
    for (int k = 1; k <= 9; ++k)
        changeEvent(number, ("APPELIDOCOMPETIDOR" + kataSlotSuffix(0, k).bare).c_str(), QStringLiteral("C%1").arg(k));
    const std::int64_t first = addCard(number, 1, 16);
    {
        // The first card has its own block and context, so it is closed and gone before the second
        // one opens. Cancelling it takes nothing back: the event was written when "Register
        // Result" was pressed.
        auto ctx = context();
        ScoreCardForm* card = open(*ctx, "UpdateCard1JuezCompetitors16", Request::Change, first);
        ASSERT_TRUE(card);
        press(card, ctl::registerResult);
        card->finish(Response::Cancelled);
    }
    // The event's form updates its results.
    {
        Table& t = writer->table(t::KataEvent);
        t.rec() = event(number);
        // apply returns a result when the computed values are refused, so a false value means that
        // the totals are now in the buffer and can be stored.
        ASSERT_FALSE(kata::apply(kata::compute(t.rec(), rules), t.rec()));
        ASSERT_TRUE(t.update().ok());
    }
    // Kept by value as the state to return to: judge 1's 26 pairs, the totals computed from them
    // and the first card's number.
    const Record registered = event(number);
    // Turns judge 1's pairs into texts such as 0.25/0.50, one per slot in the order of scorePairs.
    // Two events can then be compared in one check, and a single expected slot can be replaced by
    // its index.
    auto judgeOnePairs = [](const Record& ev) {
        QStringList out;
        for (const auto& p : arenadesk::cards::scorePairs(1, 16))
            out << QString::fromStdString(ev.dec(p.eventT).toString(2) + "/" + ev.dec(p.eventA).toString(2));
        return out;
    };
    auto totalsMatchScores = [&](const Record& ev) {
        // The recomputation is done on a copy. If a score had changed without its total, the
        // stored total would differ from the recomputed one and the failing slot would be named.
        Record recomputed = ev;
        EXPECT_FALSE(kata::apply(kata::compute(recomputed, rules), recomputed));
        for (int k = 1; k <= 9; ++k) {
            const int total = ev.indexOf("RESULTADOC" + kataSlotSuffix(0, k).bare);
            EXPECT_EQ(ev.dec(total).toString(2), recomputed.dec(total).toString(2)) << "slot " << k;
        }
    };

    // A new card of judge 1 with slot 9 alone.
    auto ctx = context();
    ScoreCardForm* second = openNew(*ctx, "UpdateCard1JuezCompetitors16");
    ASSERT_TRUE(second);
    // Noted while the card is still new. The test later looks up this number in the event and in
    // the stored cards.
    const std::int64_t secondId = second->table().rec().lng(f::KJ1::IDCARDJ1);
    second->table().rec().set(f::KJ1::NUMERODECOMPETICION, number);
    second->refresh(true);
    type(second, QStringLiteral("?KJ1:JUEZ1TC1_9"), QStringLiteral("7.00"));
    type(second, QStringLiteral("?KJ1:JUEZ1AC1_9"), QStringLiteral("7.00"));
    // Both ways of reaching the event are tried, since each would put this card's number in place
    // of the first one's. Exactly one message is expected per press, and it has to name the first
    // card's number.
    for (const QString& button : {ctl::registerResult, ctl::link}) {
        SCOPED_TRACE(button.toStdString());
        messages.clear();
        press(second, button);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.contains(QStringLiteral("linked to card %1 of judge 1").arg(first)))
            << messages[0].text.toStdString();
        const Record ev = event(number);
        EXPECT_EQ(judgeOnePairs(ev), judgeOnePairs(registered));
        EXPECT_EQ(ev.dec(f::KE::KATAJUEZCARD1).toInt(), first);
        totalsMatchScores(ev);
    }
    EXPECT_FALSE(response.has_value()) << "the second card is not saved";

    // The first card is deleted: the new card may now link, and it writes the one pair it holds.
    Table& cards = writer->table(t::KataJuezCard1);
    // The event still carries the number of the first card after this. What lets the second card
    // in is that no stored card has that number any more.
    cards.rec() = storedCard(first);
    ASSERT_TRUE(cards.remove().ok());
    messages.clear();
    press(second, ctl::registerResult);
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    Record ev = event(number);
    EXPECT_EQ(ev.dec(f::KE::KATAJUEZCARD1).toInt(), secondId);
    EXPECT_EQ(ev.dec(f::KE::JUEZ1TC1_9).toString(2), "7.00");
    QStringList expected = judgeOnePairs(registered);
    // Index 8 is slot 9. The first card had left 8.25/8.50 there, and the second card's two
    // entries replace it. The other 25 pairs must be as registered, although the second card is
    // empty in all of them.
    expected[8] = QStringLiteral("7.00/7.00");
    EXPECT_EQ(judgeOnePairs(ev), expected) << "slots the card holds nothing for keep the scores the event had";

    // Cancelling the new card after that: the card stays, so the event names a card that exists.
    type(second, QStringLiteral("?KJ1:JUEZ1TC2_10"), QStringLiteral("6.50"));
    messages.clear();
    press(second, ctl::cancel);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, fw::formtext::confirmCancelKept);
    // The form answers Cancelled although the card remains stored. A caller must not read this
    // answer as proof that the new card does not exist.
    ASSERT_EQ(response, Response::Cancelled);
    const Record kept = storedCard(secondId);
    EXPECT_EQ(kept.dec(f::KJ1::JUEZ1TC1_9).toString(2), "7.00");
    EXPECT_EQ(kept.str(f::KJ1::IDJUEZ1), "Juez 1");
    EXPECT_TRUE(kept.dec(f::KJ1::JUEZ1TC2_10).isZero()) << "what was typed after Register Result is dropped";
    EXPECT_EQ(event(number).dec(f::KE::KATAJUEZCARD1).toInt(), secondId);
}

// A score entry takes a number from 0 to 10, as the kata forms' entries do: anything else is refused with the entry's
// message, and "Register Result" then writes nothing.
TEST_F(ScoreCards, AScoreOutsideZeroToTenNeverReachesTheEvent)
{
    const struct {
        const char* form;
        int judge, size;
        const char* entry;
        const char* label;
    } cards[] = {{"UpdateCard1JuezCompetitors16", 1, 16, "?KJ1:JUEZ1TC1_9", "Judge 1 T"},
                 {"UpdateCardJuez131", 3, 8, "?KJ1:JUEZ3AC2", "Judge 3 A"}};
    for (const auto& c : cards) {
        const std::int64_t number = addEvent(QStringLiteral("Open"));
        const std::int64_t id = addCard(number, c.judge, c.size);
        auto ctx = context();
        ScoreCardForm* card = open(*ctx, c.form, Request::Change, id);
        ASSERT_TRUE(card);
        const QString entry = QString::fromLatin1(c.entry);
        // mid(5) cuts off "?KJ1:", so "?KJ1:JUEZ1TC1_9" becomes JUEZ1TC1_9. The name is the same
        // in the card table and the event table, but its index need not be, so each record is
        // asked for its own.
        const int field = card->table().rec().indexOf(entry.mid(5).toStdString());
        const int eventField = event(number).indexOf(entry.mid(5).toStdString());
        // The score the card was stored with, 8.25 for the first row. A refused entry must leave
        // this value in the record and must not clear it.
        const std::string held = card->table().rec().dec(field).toString(2);
        // One value well above the range, one below it, and 10.01, which is just past the upper
        // limit.
        for (const char* typed : {"11", "-5", "10.01"}) {
            SCOPED_TRACE(std::string(c.form) + " " + typed);
            messages.clear();
            type(card, entry, QString::fromLatin1(typed));
            press(card, ctl::registerResult);
            ASSERT_FALSE(messages.empty());
            EXPECT_EQ(
                messages[0].text,
                QStringLiteral("The value of %1 must be a number from 0 to 10.00.").arg(QString::fromLatin1(c.label)));
            EXPECT_EQ(card->table().rec().dec(field).toString(2), held);
            EXPECT_TRUE(event(number).dec(eventField).isZero());
        }
        messages.clear();
        // The limit itself is accepted. This runs on the same open card, so it also shows that
        // three refusals do not block a correct value afterwards.
        type(card, entry, QStringLiteral("10"));
        press(card, ctl::registerResult);
        EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
        EXPECT_EQ(event(number).dec(eventField).toString(2), "10.00");
        card->finish(Response::Cancelled);
    }
}

TEST_F(ScoreCards, ACardListShowsThePickedEventsCardsAndInsertsForIt)
{
    const std::int64_t number = addEvent(QStringLiteral("Open"));
    addCard(number, 1, 8);
    // A card without an event, number 0. Before an event is picked the list's first tab shows the
    // cards with that number, so this card is the one row expected at the start.
    addCard(0, 2, 8);
    auto* list = qobject_cast<ListProcedure*>(rt->start(QStringLiteral("BrowseCardJuez11")));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->frameWidget()->windowTitle(), "Browse Judge card number 1");
    EXPECT_EQ(list->decl().orders.size(), 10u);
    ASSERT_TRUE(list->currentRow());
    EXPECT_EQ(list->currentRow()->primary().lng(f::KJ1::NUMERODECOMPETICION), 0) << "no event picked yet";

    press(list, QStringLiteral("?SelectKataEvent"));
    auto* picker = qobject_cast<ListProcedure*>(rt->find(QStringLiteral("SelectKataEvent")));
    ASSERT_TRUE(picker);
    // Only one event is stored, so the picker's current row is that event. Afterwards the list
    // must hold its single card and no longer the one with number 0.
    picker->selectRecord();
    ASSERT_TRUE(list->currentRow());
    EXPECT_EQ(list->currentRow()->primary().lng(f::KJ1::NUMERODECOMPETICION), number);
    EXPECT_EQ(list->pager().rows().size(), 1u);

    // Inserting from the list must put the picked event's number on the new card, so the user need
    // not pick the event a second time.
    list->insertRecord();
    auto* card = qobject_cast<ScoreCardForm*>(rt->find(QStringLiteral("UpdateCardJuez11")));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->table().rec().lng(f::KJ1::NUMERODECOMPETICION), number);
    card->finish(Response::Cancelled);
    list->finish(Response::Completed);
}

// The card lists show no navigation buttons of their own (the frame's toolbar moves them), no button pictures and the
// window's font.
TEST_F(ScoreCards, CardListsLeaveNavigationToTheToolbar)
{
    for (const char* name : {"BrowseCardJuez11", "BrowseCardJuez22", "BrowseCardJuez1Competitors16"}) {
        auto* list = qobject_cast<ListProcedure*>(rt->start(QString::fromLatin1(name)));
        ASSERT_TRUE(list) << name;
        EXPECT_EQ(test::listLook(list->decl()).line(), "pages  ; pictures ; list ; search ; entries ") << name;
        list->finish(Response::Completed);
    }
}

// Opened from the menu, a card list's first tab shows no card until an event is picked, and no text of its own; the
// other tabs show every card. The seven judges' columns stand under one "Judge Results" heading.
TEST_F(ScoreCards, ACardListsEventTabIsEmptyUntilAnEventIsPickedAndGroupsTheJudgesColumns)
{
    // The stored card belongs to a real event, so none has number 0 and the first tab starts
    // empty. The tab chosen below is not tied to an event and shows the card.
    addCard(addEvent(QStringLiteral("Open")), 1, 16);
    auto* list = qobject_cast<ListProcedure*>(rt->start(QStringLiteral("BrowseCardJuez1Competitors16")));
    ASSERT_TRUE(list);
    QApplication::processEvents();
    EXPECT_TRUE(list->pager().rows().empty());
    EXPECT_TRUE(list->view()->emptyText().isEmpty());
    list->chooseTab(3);
    QApplication::processEvents();
    EXPECT_FALSE(list->pager().rows().empty());
    EXPECT_TRUE(list->view()->emptyText().isEmpty());

    // The height is measured in the header's own font, so the check holds for any font size: a
    // group band over the headings needs room for at least two lines of text.
    const int line = list->view()->horizontalHeader()->fontMetrics().height();
    EXPECT_GE(list->view()->horizontalHeader()->sizeHint().height(), 2 * line) << "the group's band over the headings";
    list->finish(Response::Completed);

    // each list's heading over its seven judge columns (none over the second eight-competitor judge's)
    const std::pair<const char*, const char*> headings[] = {{"BrowseCardJuez1Competitors16", "Judges Results"},
                                                            {"BrowseCardJuez2Competitors16", "Judges Results"},
                                                            {"BrowseCardJuez3Competitors16", "Judge Results"},
                                                            {"BrowseCardJuez11", "Judge Results"},
                                                            {"BrowseCardJuez22", ""},
                                                            {"BrowseCardJuez171", "Judge Results"}};
    for (const auto& [name, heading] : headings) {
        SCOPED_TRACE(name);
        auto* l = qobject_cast<ListProcedure*>(rt->start(QString::fromLatin1(name)));
        ASSERT_TRUE(l);
        // Collects the group of each column whose title mentions a judge. Comparing with a list of
        // seven equal headings checks the number of columns and their grouping at once; for
        // BrowseCardJuez22 that means seven empty groups.
        QStringList groups;
        for (const ListColumn& c : l->decl().columns)
            if (c.title.contains(QLatin1String("Judge")) || c.title.contains(QLatin1String("Juez")))
                groups << c.group;
        EXPECT_EQ(groups, QStringList(7, QString::fromLatin1(heading)));
        l->finish(Response::Completed);
    }
}

// The cards of judges 2 to 5 hold every tab to one table: its caption, its fill, white captions on the first round's
// red and blue, and bold captions but for competitors 9 to 16; judge 5's card names its judge in large type.
TEST_F(ScoreCards, SixteenCompetitorCardsColourTheirTabsAndJudgeFiveIsNamedLarge)
{
    struct Tab {
        QString caption;
        QColor fill;
        bool white; // a white caption (else the sheet's own)
        bool bold;
    };
    const QColor red(255, 0, 0), blue(0, 0, 255);
    // The table follows the order of the tabs: 1 for the event, 16 for the first round, then 4, 2
    // and 4, which makes 27. Index i is therefore competitor i for 1 to 16. The seventh caption
    // has no space after its bracket, unlike the others.
    std::vector<Tab> table = {{QStringLiteral("Event information"), QColor(255, 255, 255), false, true}};
    for (int k = 1; k <= 16; ++k)
        table.push_back({k == 7 ? QStringLiteral("&7)Competidor 7") : QStringLiteral("&%1) Competidor %1").arg(k),
                         k % 2 ? red : blue, true, k <= 8});
    for (int k = 1; k <= 4; ++k)
        table.push_back({QStringLiteral("Semifinal Competidor %1").arg(k),
                         k % 2 ? QColor(255, 128, 128) : QColor(128, 128, 255), false, true});
    for (int k = 1; k <= 2; ++k)
        table.push_back({QStringLiteral("Finals Competidor %1").arg(k),
                         k % 2 ? QColor(255, 192, 192) : QColor(192, 192, 255), false, true});
    for (int k = 1; k <= 4; ++k)
        table.push_back({QStringLiteral("Tiebreaker or Draw Competidor %1").arg(k),
                         k % 2 ? QColor(255, 224, 192) : QColor(192, 192, 255), false, true});

    const std::int64_t number = addEvent(QStringLiteral("Open"));
    for (const int judge : {2, 3, 4, 5}) {
        const QString form = QStringLiteral("UpdateCard%1JuezCompetitors16").arg(judge);
        SCOPED_TRACE(form.toStdString());
        auto ctx = context();
        // The Latin-1 bytes are a temporary that lives until the end of the whole statement, so
        // the pointer stays valid throughout the call.
        ScoreCardForm* card = open(*ctx, form.toLatin1().constData(), Request::Change, addCard(number, judge, 16));
        ASSERT_TRUE(card);
        auto* sheet = qobject_cast<QTabWidget*>(card->window()->control(ctl::sheet));
        ASSERT_TRUE(sheet);
        const QTabBar* tabs = sheet->tabBar();
        ASSERT_EQ(tabs->count(), static_cast<int>(table.size()));
        // a tab's width beside its caption's, from a tab in the bar's own font (competitor 10's)
        auto shown = [&](int i) { return QString(table[static_cast<size_t>(i)].caption).remove(QLatin1Char('&')); };
        auto advance = [&](int i) { return QFontMetrics(WindowBuilder::tabFont(tabs, i)).horizontalAdvance(shown(i)); };
        // Competitor 10's caption is not bold, so its tab shows what the bar adds around a text. A
        // bold tab must be at least as wide as its own bold text plus this padding; one pixel is
        // allowed for rounding.
        const int padding = tabs->tabRect(10).width() - advance(10);
        for (int i = 0; i < tabs->count(); ++i) {
            const Tab& want = table[static_cast<size_t>(i)];
            SCOPED_TRACE(want.caption.toStdString());
            EXPECT_EQ(tabs->tabText(i), want.caption);
            EXPECT_EQ(tabs->tabData(i).value<QColor>(), want.fill);
            // An invalid QColor is what Qt returns for a tab with no text colour of its own, so
            // this is how the captions left to the sheet are recognised.
            EXPECT_EQ(tabs->tabTextColor(i), want.white ? QColor(255, 255, 255) : QColor());
            EXPECT_EQ(WindowBuilder::tabFont(tabs, i).bold(), want.bold);
            EXPECT_GE(tabs->tabRect(i).width(), advance(i) + padding - 1) << "a bold caption has its whole width";
        }
        bool large = false;
        for (const QLabel* l : card->frameWidget()->findChildren<QLabel*>())
            large |=
                l->text() == QStringLiteral("Judge %1").arg(judge) && l->font().pointSize() == 30 && l->font().bold();
        EXPECT_EQ(large, judge == 5);
        // a competitor's entries top to bottom, the colour under the two scores
        const QStringList order = card->window()->controlNames();
        const QString j = QString::number(judge);
        QStringList rows;
        // The eight entries of competitor 3 in their expected order. The loop below compares each
        // with the one before it twice, by its place among the control names and by its height on
        // the page. The second comparison is strict, so the two scores may not share a line.
        for (const char* stem : {"NOMBRECOMPETIDOR", "APPELIDOCOMPETIDOR", "DOJONOMBRE", "KATAC", "PAISC"})
            rows << QStringLiteral("?KJ1:%1").arg(QLatin1String(stem)) + "3";
        rows << "?KJ1:JUEZ" + j + "TC3"
             << "?KJ1:JUEZ" + j + "AC3" << QStringLiteral("?KJ1:COLORC3");
        for (qsizetype i = 1; i < rows.size(); ++i) {
            EXPECT_LT(order.indexOf(rows[i - 1]), order.indexOf(rows[i])) << rows[i].toStdString();
            EXPECT_LT(card->window()->declOf(rows[i - 1])->at.y, card->window()->declOf(rows[i])->at.y)
                << rows[i].toStdString();
        }
        // "Pick Competitor Scorecard" opens its page menu where the mouse is
        const QPoint mouse(120, 90);
        QCursor::setPos(mouse);
        press(card, ctl::pickPage);
        QCoreApplication::processEvents();
        // The menu is a window of its own and no control of the card, so it is searched for among
        // the visible top-level widgets after its pending events have run.
        QMenu* menu = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(top); m && m->isVisible())
                menu = m;
        ASSERT_TRUE(menu);
        // Compared with the position Qt reports and not with the point set above, so the check
        // also holds on a platform that does not move the cursor on request.
        EXPECT_EQ(menu->pos(), QCursor::pos());
        // One entry for each of the sheet's 27 pages.
        EXPECT_EQ(menu->actions().size(), 27);
        menu->close();
        // the later rounds' headings in white 15-point type, not bold, on their colour
        for (const char* heading : {"COMPETIDOR 1 SEMI FINALS", "COMPETIDOR 2 FINALS", "COMPETIDOR 4 TIEBREAKER"}) {
            const auto found = test::controlsWithText(card->window()->decl(), QString::fromLatin1(heading));
            ASSERT_EQ(found.size(), 1u) << heading;
            EXPECT_EQ(found.front()->font.size, 15) << heading;
            EXPECT_LT(found.front()->font.weight, 700) << heading;
            EXPECT_EQ(found.front()->color, fw::rgb(255, 255, 255)) << heading;
        }
        card->finish(Response::Cancelled);
    }
}

// Opens each listed window and every card variant once, so a broken declaration is found even
// where no other test uses that window. The check on messages at the end covers all of them
// together.
TEST_F(ScoreCards, EveryWindowOfTheAreaOpens)
{
    const char* const lists[] = {"BrowseCardJuez1Competitors16",
                                 "BrowseCardJuez2Competitors16",
                                 "BrowseCardJuez3Competitors16",
                                 "BrowseCardJuez4Competitors16",
                                 "BrowseCardJuez5Competitors16",
                                 "BrowseCardJuez6Competitors16",
                                 "BrowseCardJuez7Competitors16",
                                 "BrowseCardJuez11",
                                 "BrowseCardJuez22",
                                 "BrowseCardJuez131",
                                 "BrowseCardJuez141",
                                 "BrowseCardJuez151",
                                 "BrowseCardJuez161",
                                 "BrowseCardJuez171",
                                 "SelectKataEvent",
                                 "BrowseKataEventC8"};
    for (const char* name : lists) {
        Procedure* p = rt->start(QString::fromLatin1(name));
        ASSERT_TRUE(p) << name;
        p->finish(Response::Completed);
    }
    const std::int64_t number = addEvent(QStringLiteral("Open"));
    for (const auto& v : arenadesk::cards::cardVariants()) {
        auto ctx = context();
        ScoreCardForm* card = open(*ctx, v.form, Request::Change, addCard(number, v.judge, v.size));
        ASSERT_TRUE(card) << v.form;
        // Competitor 8 exists on both layouts, so one control name serves for every variant.
        EXPECT_TRUE(card->window()->control(QStringLiteral("?KJ1:JUEZ%1AC8").arg(v.judge))) << v.form;
        // judge 6's card reaches the event number after the other event fields
        const QStringList order = card->window()->controlNames();
        EXPECT_EQ(order.indexOf(ctl::eventNumber) > order.indexOf(QStringLiteral("?KJ1:REGION")), v.numberLast)
            << v.form;
        if (v.size == 8) { // every judge's link tip tells that it closes the card; "Save Record" its picture alone
            const QStringList tip = card->window()->declOf(ctl::link)->tip.split(QLatin1Char('\n'));
            ASSERT_EQ(tip.size(), 2) << v.form;
            EXPECT_TRUE(tip[1].startsWith(QStringLiteral("Once you click the link button this windows will close")));
            EXPECT_EQ(card->window()->declOf(ctl::save)->text, QString()) << v.form;
            EXPECT_EQ(card->window()->declOf(ctl::save)->icon, QStringLiteral("SAVE.ICO")) << v.form;
        }
        card->finish(Response::Cancelled);
    }
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
}

// The cards of judges 2 to 7 are rows of the card table: each row's window binds the same 190 card fields as
// judge 1's, with its own judge's 52 score fields in place of judge 1's, every one a field of the dictionary.
TEST_F(ScoreCards, TheSixteenCompetitorCardRowsBindTheirJudgesFields)
{
    const TableDef& def = dictionary().tables()[static_cast<size_t>(t::KataJuezCard1.index)];
    // Control declarations nest, so the bound fields have to be collected recursively. A
    // std::function is used because a lambda held in auto cannot call itself by name. The names
    // are put in capitals so that spelling differences in case do not matter.
    std::function<void(const ControlDecl&, QStringList&)> uses = [&](const ControlDecl& c, QStringList& out) {
        if (!c.use.isEmpty())
            out << c.use.toUpper();
        for (const ControlDecl& child : c.children)
            uses(child, out);
    };
    int rows = 0;
    for (const auto& v : arenadesk::cards::cardVariants()) {
        if (v.size != 16)
            continue;
        SCOPED_TRACE(v.form);
        ++rows;
        const FormDecl d = arenadesk::cards::cardFormDecl(v);
        QStringList bound;
        for (const ControlDecl& c : d.window.controls)
            uses(c, bound);
        EXPECT_EQ(bound.size(), 190);
        // removeDuplicates returns how many entries it took out. Zero means that no field is bound
        // to two controls of the window.
        EXPECT_EQ(bound.removeDuplicates(), 0);
        QStringList scores;
        for (const QString& use : bound) {
            ASSERT_TRUE(use.startsWith(QStringLiteral("KJ1:"))) << use.toStdString();
            EXPECT_GE(def.fieldIndex(use.toStdString()), 0) << use.toStdString();
            if (use.startsWith(QStringLiteral("KJ1:JUEZ")))
                scores << use;
        }
        QStringList expected;
        for (const auto& p : arenadesk::cards::scorePairs(v.judge, 16))
            for (int f : {p.cardT, p.cardA})
                expected << QStringLiteral("KJ1:") +
                                QString::fromStdString(def.fields()[static_cast<size_t>(f)].name).toUpper();
        // The window lists its fields in page order and scorePairs in slot order, so both lists
        // are sorted before they are compared.
        scores.sort();
        expected.sort();
        EXPECT_EQ(scores, expected) << "the judge's own 52 score fields and no other judge's";
        EXPECT_EQ(scores.size(), 52);
        // the slots' texts show 45 characters, competitor 9's 20
        std::function<const ControlDecl*(const std::vector<ControlDecl>&, const QString&)> entryOf =
            [&](const std::vector<ControlDecl>& list, const QString& use) -> const ControlDecl* {
            // Returns the first control bound to the field, searching each control's children
            // before the next one, and null if there is none.
            for (const ControlDecl& c : list) {
                if (c.use.compare(use, Qt::CaseInsensitive) == 0)
                    return &c;
                if (const ControlDecl* inner = entryOf(c.children, use))
                    return inner;
            }
            return nullptr;
        };
        for (const auto& [use, picture] : {std::pair("KJ1:NOMBRECOMPETIDOR1", "@s45"),
                                           {"KJ1:DOJONOMBRE8_16", "@s45"},
                                           {"KJ1:KATAC2W", "@s45"},
                                           {"KJ1:PAISC3", "@s45"},
                                           {"KJ1:APPELIDOCOMPETIDOR1_9", "@s20"},
                                           {"KJ1:PAISC1_9", "@s20"},
                                           {"KJ1:COLORC2", "@s6"}}) {
            const ControlDecl* e = entryOf(d.window.controls, QString::fromLatin1(use));
            ASSERT_TRUE(e) << use;
            EXPECT_EQ(e->picture, QLatin1String(picture)) << use;
        }
        EXPECT_EQ(d.window.caption, QStringLiteral("Judge Score Card %1").arg(v.judge));
        EXPECT_EQ(arenadesk::cards::pageCaptions(16).size(), 27);
    }
    // Guards the loop above: if cardVariants lost its sixteen-competitor rows, the loop would pass
    // without checking anything.
    EXPECT_EQ(rows, 7);

    // The windows: judges 2 to 5 show their page tabs, judges 1, 6 and 7 page through "Pick Competitor Scorecard";
    // of judges 2 to 5 only judge 5 carries the "Judge n" label.
    const std::int64_t number = addEvent(QStringLiteral("Open"));
    for (int judge = 1; judge <= 7; ++judge) {
        SCOPED_TRACE(judge);
        const bool tabbed = judge >= 2 && judge <= 5;
        const QByteArray form = QStringLiteral("UpdateCard%1JuezCompetitors16").arg(judge).toLatin1();
        auto ctx = context();
        ScoreCardForm* card = open(*ctx, form.constData(), Request::Change, addCard(number, judge, 16));
        ASSERT_TRUE(card);
        auto* sheet = qobject_cast<QTabWidget*>(card->window()->control(ctl::sheet));
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->count(), 27);
        // isVisibleTo asks whether the bar would be seen if the sheet were shown, so the answer
        // does not depend on the window being on the screen. All 27 pages exist on every card;
        // only the bar is hidden.
        EXPECT_EQ(sheet->tabBar()->isVisibleTo(sheet), tabbed);
        bool label = false;
        for (auto* l : card->frameWidget()->findChildren<QLabel*>())
            label = label || l->text() == QStringLiteral("Judge %1").arg(judge);
        // The label is expected for judges 1, 5, 6 and 7: the three cards without tabs and, of
        // those with tabs, only judge 5's.
        EXPECT_EQ(label, !tabbed || judge == 5);
        // the buttons with their pictures, Cancel its picture alone, the brown pick
        const struct {
            QString control, text, icon;
        } buttons[] = {{QStringLiteral("?SAVE"), QStringLiteral("Register Result"), QStringLiteral("WACHILD.ICO")},
                       {QStringLiteral("?SORTORDERBUTTON"), QStringLiteral("Pick Competitor Scorecard"), QString()},
                       {QStringLiteral("?CALLLOOKUP"), QStringLiteral("..."), QString()},
                       {ctl::link, QStringLiteral("&Link  Close"), QStringLiteral("WAOK.ICO")},
                       {ctl::cancel, QString(), QStringLiteral("WACANCEL.ICO")}};
        for (const auto& b : buttons) {
            const fw::ControlDecl* decl = card->window()->declOf(b.control);
            ASSERT_TRUE(decl) << b.control.toStdString();
            EXPECT_EQ(decl->text, b.text);
            EXPECT_EQ(decl->icon, b.icon);
            if (!b.icon.isEmpty()) {
                // The picture's name in the declaration is not enough: the framework must also
                // have a picture under that name, or the button would show none.
                EXPECT_FALSE(fw::builtInPicture(b.icon).isEmpty()) << b.icon.toStdString();
            }
        }
        EXPECT_TRUE(card->window()->declOf(QStringLiteral("?CALLLOOKUP"))->tip.isEmpty());
        if (!tabbed || judge == 5) {
            EXPECT_EQ(card->window()->declOf(QStringLiteral("?STRING1"))->text, QStringLiteral("Judge %1").arg(judge));
        }
        // the link's tip on two lines, but on judge 1's card
        const QStringList tip = card->window()->declOf(ctl::link)->tip.split(QLatin1Char('\n'));
        ASSERT_EQ(tip.size(), judge == 1 ? 1 : 2);
        EXPECT_TRUE(tip[0].startsWith(QStringLiteral("2. Once you have press the button number one")));
        if (judge > 1) {
            EXPECT_TRUE(tip[1].startsWith(QStringLiteral("Once you click the link button this windows will close")));
        }
        EXPECT_EQ(card->window()->declOf(ctl::pickPage)->background, fw::rgb(128, 64, 0));
        // the event's "..." and the page menu's button by the names the cards' design gives them; "..." has no tip
        for (const auto& [name, text] :
             {std::pair{"?CALLLOOKUP", "..."}, std::pair{"?SORTORDERBUTTON", "Pick Competitor Scorecard"}}) {
            const fw::ControlDecl* decl = card->window()->declOf(QString::fromLatin1(name));
            ASSERT_TRUE(decl) << name;
            EXPECT_EQ(decl->text, QLatin1String(text));
            EXPECT_EQ(decl->tip.isEmpty(), decl->text == QLatin1String("...")) << name;
        }
        // 265 x 322 with the row of buttons under the sheet; judges 2 to 5 tip the queue, the event and the category
        const fw::WindowDecl& w = card->window()->decl();
        EXPECT_EQ(std::pair(w.at.w, w.at.h), std::pair(265, 322));
        // Positions are x, y, width and height. An entry with empty braces is checked only for
        // being there, since the loop skips the comparison when the width is 0. "?SAVE:3" lies at
        // 385, below the window's height of 322, so it exists but is not seen.
        const struct {
            QString control;
            fw::At at;
        } places[] = {
            {QStringLiteral("?SAVE"), {43, 302, 80, 19}},    {QStringLiteral("?OK"), {129, 302, 78, 19}},
            {QStringLiteral("?CANCEL"), {241, 301, 21, 20}}, {QStringLiteral("?CURRENTTAB"), {1, 4, 261, 294}},
            {QStringLiteral("?SAVE:3"), {20, 385, 16, 14}},  {QStringLiteral("?CALLLOOKUP"), {}},
            {QStringLiteral("?SORTORDERBUTTON"), {}}};
        for (const auto& p : places) {
            const fw::ControlDecl* c = card->window()->declOf(p.control);
            ASSERT_TRUE(c) << p.control.toStdString();
            if (!p.at.w)
                continue;
            const fw::At at = c->at;
            EXPECT_EQ(std::tuple(at.x, at.y, at.w, at.h), std::tuple(p.at.x, p.at.y, p.at.w, p.at.h))
                << p.control.toStdString();
        }
        // judges 2 to 5: the save button's twin at its left, out of sight as well
        const fw::ControlDecl* twin = card->window()->declOf(QStringLiteral("?SAVE:2"));
        // The second save button must be there for judges 2 to 5 and absent for the others; a
        // plain null check would miss the second half. Like "?SAVE:3", it lies below the window's
        // lower edge.
        ASSERT_EQ(twin != nullptr, tabbed);
        if (twin) {
            EXPECT_EQ(std::tuple(twin->at.x, twin->at.y, twin->at.w, twin->at.h), std::tuple(1, 385, 16, 14));
            EXPECT_EQ(twin->tip, QStringLiteral("Save Record"));
        }
        const struct {
            QString control, tip;
        } tips[] = {{ctl::queue, QStringLiteral("Queue")},
                    {ctl::eventNumber, QStringLiteral("NumeroDeCompeticion")},
                    {QStringLiteral("?KJ1:CATEGORIACODE"), QStringLiteral("Categorias")},
                    {QStringLiteral("?CALLLOOKUP"), QString()}};
        // For judges 1, 6 and 7 every one of these tips must be empty, so a tip added for all
        // cards alike would fail here.
        for (const auto& t : tips)
            EXPECT_EQ(card->window()->declOf(t.control)->tip, tabbed ? t.tip : QString()) << t.control.toStdString();
        const fw::FontDecl id = card->window()->declOf(QStringLiteral("?KJ1:IDCARDJ1"))->font;
        EXPECT_TRUE(id.size == 12 && id.weight == 700 && id.underline && id.color == fw::rgb(255, 0, 0));
        card->finish(Response::Cancelled);
    }
}

// Judge 2's and judge 6's cards register into one event while both are open, and the event's form writes its
// own change in between: every writer's fields stay.
TEST_F(ScoreCards, CardsOfJudges2And6CarriedIntoOneEventKeepEachOthersScores)
{
    const std::int64_t number = addEvent(QStringLiteral("Open"));
    const std::int64_t two = addCard(number, 2, 16);
    const std::int64_t six = addCard(number, 6, 16);
    // Each card has its own context, so neither sees in its buffer what the other has written.
    auto ctx2 = context(), ctx6 = context();
    ScoreCardForm* card2 = open(*ctx2, "UpdateCard2JuezCompetitors16", Request::Change, two);
    ScoreCardForm* card6 = open(*ctx6, "UpdateCard6JuezCompetitors16", Request::Change, six);
    ASSERT_TRUE(card2);
    ASSERT_TRUE(card6);

    press(card2, ctl::registerResult);
    changeEvent(number, "NOMBRECOMPETIDOR1F", QStringLiteral("Placed")); // the event's form
    press(card6, ctl::registerResult);
    // Judge 2's card last wrote to the event before both the event's form and judge 6's card did.
    // Linking it now must not bring back the older state it knew.
    press(card2, ctl::link);
    ASSERT_EQ(response, Response::Completed) << (messages.empty() ? "" : messages.back().text.toStdString());

    const Record ev = event(number);
    for (int judge : {2, 6}) {
        SCOPED_TRACE(judge);
        const auto pairs = arenadesk::cards::scorePairs(judge, 16);
        for (size_t i = 0; i < pairs.size(); ++i) {
            EXPECT_EQ(QString::fromStdString(ev.dec(pairs[i].eventT).toString(2)), score(i, false)) << pairs[i].slot;
            EXPECT_EQ(QString::fromStdString(ev.dec(pairs[i].eventA).toString(2)), score(i, true)) << pairs[i].slot;
        }
    }
    EXPECT_EQ(ev.dec(f::KE::KATAJUEZCARD2).toInt(), two);
    EXPECT_EQ(ev.dec(f::KE::KATAJUEZCARD6).toInt(), six);
    EXPECT_EQ(ev.str(f::KE::NOMBRECOMPETIDOR1F), "Placed");
    // Judge 6's card was opened before the name was entered, so the name can only have reached it
    // when it registered.
    EXPECT_EQ(card6->table().rec().str(f::KJ1::NOMBRECOMPETIDOR1F), "Placed") << "the later rounds as stored now";
    card6->finish(Response::Cancelled);
}

// The event write is tested against the stored row in the write itself: another card's write that lands between
// the read and the write makes the card read and change the event again instead of writing over it.
TEST_F(ScoreCards, AnEventWriteThatAnotherCardOvertakesIsMadeAgain)
{
    using arenadesk::cards::EventWrite;
    using arenadesk::cards::writeEvent;
    const std::int64_t number = addEvent(QStringLiteral("Open"));
    auto ctx2 = context(), ctx6 = context();
    int changes = 0;
    // writeEvent reads the event, lets the callback change it and then writes it. The callback
    // thus runs between the read and the write, and the test uses that moment to let another
    // context write. A callback given to writeEvent may run more than once, so it must give the
    // same change each time.
    const EventWrite w = writeEvent(*ctx6, number, [&](Record& ev) {
        // Only the first call lets judge 2's card in between. That write makes the first attempt
        // fail; the second call finds changes at 1, just sets its own score and succeeds, which
        // leaves the count at 2.
        if (changes++ == 0) { // judge 2's card writes after judge 6's read
            EXPECT_EQ(writeEvent(*ctx2, number,
                                 [](Record& other) { other.setText(f::KE::JUEZ2TC1_9, QStringLiteral("8.40")); }),
                      EventWrite::Written);
        }
        ev.setText(f::KE::JUEZ6TC1_9, QStringLiteral("7.60"));
    });
    EXPECT_EQ(w, EventWrite::Written);
    EXPECT_EQ(changes, 2) << "the overtaken write was made again on the event as stored";
    Record ev = event(number);
    EXPECT_EQ(ev.dec(f::KE::JUEZ2TC1_9).toString(2), "8.40");
    EXPECT_EQ(ev.dec(f::KE::JUEZ6TC1_9).toString(2), "7.60");

    // Overtaken every time: nothing of this card is written, and the caller hears so.
    int tries = 0;
    const EventWrite lost = writeEvent(*ctx6, number, [&](Record& mine) {
        ++tries;
        changeEvent(number, "NOMBREDEEVENTO", QStringLiteral("Renamed %1").arg(tries));
        mine.setText(f::KE::JUEZ6AC2_10, QStringLiteral("9.10"));
    });
    EXPECT_EQ(lost, EventWrite::Changed);
    EXPECT_EQ(tries, arenadesk::cards::kEventWriteTries);
    ev = event(number);
    EXPECT_TRUE(ev.dec(f::KE::JUEZ6AC2_10).isZero());
    // The last rename is the one stored. Its number equals the count of attempts, so every
    // competing write went through and none was undone.
    EXPECT_EQ(ev.str(f::KE::NOMBREDEEVENTO), QStringLiteral("Renamed %1").arg(tries));
    EXPECT_TRUE(messages.empty()) << "the card, not the error handler, tells the user";
}

// The display is called on the context of a form with an unsaved edit. It must show what is
// stored, follow changes made elsewhere, close when the event's CERRAR field is set, and leave the
// caller's buffer as it was.
TEST_F(ScoreCards, FinalResultsRereadsIntoItsOwnBufferAndClosesOnTheFlag)
{
    const std::int64_t number = addEvent(QStringLiteral("Final"));
    changeEvent(number, "PRIMERLUGARNOMBRE", QStringLiteral("Aiko Tanaka"));
    // This field and SEGUNDOLUGARPUNTOS1 are different columns. The window is expected to show
    // 0.00 from the second one, so 22.00 on the screen would mean that it is bound to the wrong
    // field.
    changeEvent(number, "SEGUNDOLUGARPUNTOS", QStringLiteral("22.00")); // the window shows PUNTOS1

    // The calling form holds the event with an edit it has not saved.
    auto caller = context();
    Table& t = caller->table(t::KataEvent);
    t.rec().set(f::KE::NUMERODECOMPETICION, number);
    ASSERT_TRUE(t.fetch(k::KE::KEYNUMERODECOMPETENCIA).ok());
    t.rec().set(f::KE::PRIMERLUGARNOMBRE, QStringLiteral("unsaved edit"));

    const QString name = QStringLiteral("PantallaJueces5Competitor8Finales");
    Procedure* p = rt->call(name, *caller, Request::View, nullptr, [this](Response r) { response = r; });
    ASSERT_TRUE(p);
    EXPECT_EQ(p->frameWidget()->windowTitle(), "Final Results");
    BuiltWindow* w = p->window();
    // QTRY_COMPARE keeps the event loop running and repeats the check until it holds or time runs
    // out, which gives the window time to read the event. The stored name must appear here and not
    // the caller's unsaved edit.
    QTRY_COMPARE(w->displayedText(QStringLiteral("?KE:PRIMERLUGARNOMBRE")).trimmed(), QStringLiteral("Aiko Tanaka"));
    EXPECT_EQ(w->displayedText(QStringLiteral("?KE:SEGUNDOLUGARPUNTOS1")).trimmed(), "0.00");
    EXPECT_TRUE(qobject_cast<QLineEdit*>(w->control(QStringLiteral("?KE:PRIMERLUGARNOMBRE")))->isReadOnly());

    // Written through another context without telling the window. The new score can only appear if
    // the window reads the event again by itself.
    changeEvent(number, "PRIMERLUGARPUNTOS", QStringLiteral("24.50")); // saved elsewhere meanwhile
    QTRY_COMPARE(w->displayedText(QStringLiteral("?KE:PRIMERLUGARPUNTOS")).trimmed(), QStringLiteral("24.50"));

    changeEvent(number, "CERRAR", QStringLiteral("1"));
    // The window closes on its own some time after the flag is stored, so the runtime is asked for
    // it by name and p and w are not used any more.
    QTRY_VERIFY(!rt->find(name));
    EXPECT_EQ(response, Response::Cancelled);
    EXPECT_EQ(t.rec().str(f::KE::PRIMERLUGARNOMBRE), "unsaved edit") << "the caller's buffer is its own";
    // The flag reached the display through the stored event alone. In the caller's buffer it is
    // still zero, so a later save there does not start from a copy that holds it.
    EXPECT_TRUE(t.rec().dec(f::KE::CERRAR).isZero());
}

// The marker a tie leaves in the place names shows whole in the large name entries, in a smaller size of their font.
TEST_F(ScoreCards, FinalResultsShowTheManualResultMarkerWhole)
{
    const std::int64_t number = addEvent(QStringLiteral("Final"));
    changeEvent(number, "SEGUNDOLUGARNOMBRE", QString::fromLatin1(kata::kManualResult));
    auto caller = context();
    Table& t = caller->table(t::KataEvent);
    t.rec().set(f::KE::NUMERODECOMPETICION, number);
    ASSERT_TRUE(t.fetch(k::KE::KEYNUMERODECOMPETENCIA).ok());
    const QString name = QStringLiteral("PantallaJueces5Competitor8Finales");
    Procedure* p = rt->call(name, *caller, Request::View, nullptr, [this](Response r) { response = r; });
    ASSERT_TRUE(p);
    QWidget* entry = p->window()->control(QStringLiteral("?KE:SEGUNDOLUGARNOMBRE"));
    // The entry is measured only after the marker has arrived; before that it would pass with an
    // empty text.
    QTRY_VERIFY(p->window()->displayedText(QStringLiteral("?KE:SEGUNDOLUGARNOMBRE")).contains(QLatin1String("Manual")));
    EXPECT_TRUE(test::showsWholeText(entry));
    // The first place's entry does not hold the marker and keeps the usual size, so it serves as
    // the measure for the reduced one.
    EXPECT_LT(entry->font().pointSize(),
              p->window()->control(QStringLiteral("?KE:PRIMERLUGARNOMBRE"))->font().pointSize());
    changeEvent(number, "CERRAR", QStringLiteral("1"));
    QTRY_VERIFY(!rt->find(name));
}

// The eight-competitor event list takes the kata event list description: competitors 1 to 8 by name and result
// after the six event columns, and the sort order tips as written, accents and all.
TEST(KataEventC8, ListsTheEightCompetitorsAndTipsItsOrders)
{
    // Only the list's description is built here, with no window or database, so a plain TEST
    // without the fixture is enough.
    ListDecl d;
    arenadesk::kata_lists::describeKataEvents(d, 8, {}, arenadesk::kata_lists::fiveJudgeKindColours());
    ASSERT_EQ(d.orders.size(), 6u);
    EXPECT_EQ(d.orders[0].caption, QStringLiteral("&1) Kata event with 8 competitors and 5 judges"));
    EXPECT_EQ(d.orders[0].tip, QStringLiteral("Kata 8 Competidores 5 Jueces"));
    EXPECT_EQ(d.orders[2].tip, QStringLiteral("Categoría"));
    // Six event columns, a name and a result for each of 8 competitors, and one closing column: 23
    // in all.
    ASSERT_EQ(d.columns.size(), 6u + 2 * 8 + 1);
    for (int n = 1; n <= 8; ++n) {
        // Competitor 1 has columns 6 and 7, competitor 8 columns 20 and 21. Column 22 is the
        // closing one, checked after the loop.
        const ListColumn& name = d.columns[static_cast<size_t>(4 + 2 * n)];
        const ListColumn& result = d.columns[static_cast<size_t>(5 + 2 * n)];
        EXPECT_EQ(fieldName(name.field), QStringLiteral("KE:NOMBRECOMPETIDOR%1").arg(n));
        EXPECT_EQ(fieldName(result.field), QStringLiteral("KE:RESULTADOC%1").arg(n));
        EXPECT_EQ(name.width, 45);
        EXPECT_EQ(result.width, 25);
    }
    EXPECT_TRUE(d.columns.back().matchResult);
}

} // namespace
