// The judges' score cards and the "Final Results" window against a temporary data folder: what a card carries
// into its kata event, what it leaves alone, and what the display reads.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <optional>

#include "arenadesk/score_cards/card_rules.h"
#include "arenadesk/score_cards/card_table.h"
#include "arenadesk/score_cards/card_window.h"
#include "arenadesk/score_cards/score_card_form.h"
#include "arenadesk/score_cards/score_cards.h"
#include "database/fields.h"
#include "framework/list.h"
#include "support/app_fixture.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;
using qv::arenadesk::cards::ScoreCardForm;
namespace ctl = qv::arenadesk::cards::ctl;

namespace {

// A score that tells the technical from the athletic score of every slot.
QString score(size_t slot, bool athletic)
{
    return QStringLiteral("%1.%2").arg(slot % 9).arg(athletic ? 50 : 25);
}

class ScoreCards : public test::AppTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(openApp(dictionary(), {"KataEvent", "KataJuezCard1"}, QStringLiteral("Arenadesk.INI")));
        arenadesk::registerScoreCards(*rt);
        writer = context();
    }

    std::unique_ptr<ThreadContext> context()
    {
        auto c = std::make_unique<ThreadContext>(*database);
        c->setErrorHandler([this](const ErrorReport& e) { rt->reportError(e); });
        return c;
    }

    std::int64_t addEvent(const QString& name)
    {
        Table& t = writer->table(t::KataEvent);
        t.rec().clear();
        t.rec().set(f::KE::NOMBREDEEVENTO, name);
        t.rec().set(f::KE::NOMBRECOMPETIDOR1, QStringLiteral("Aiko"));
        t.rec().set(f::KE::NOMBRECOMPETIDOR1F, QStringLiteral("Semi"));
        EXPECT_TRUE(t.insert().ok());
        return t.rec().lng(f::KE::NUMERODECOMPETICION);
    }

    Record event(std::int64_t number)
    {
        Table& t = writer->table(t::KataEvent);
        t.rec().set(f::KE::NUMERODECOMPETICION, number);
        EXPECT_TRUE(t.tryFetch(k::KE::KEYNUMERODECOMPETENCIA).ok());
        return t.rec();
    }

    void changeEvent(std::int64_t number, const char* field, const QString& value)
    {
        Table& t = writer->table(t::KataEvent);
        t.rec() = event(number);
        t.rec().setText(t.rec().indexOf(field), value);
        ASSERT_TRUE(t.update().ok());
    }

    // A card of `judge` for an event of `size`, with that judge's scores typed on every slot.
    std::int64_t addCard(std::int64_t number, int judge, int size)
    {
        Table& t = writer->table(t::KataJuezCard1);
        t.rec().clear();
        t.rec().set(f::KJ1::NUMERODECOMPETICION, number);
        t.rec().set(f::KJ1::QUEUE, QStringLiteral("2"));
        t.rec().set(f::KJ1::IDJUEZ3, QStringLiteral("old label"));
        const auto pairs = arenadesk::cards::scorePairs(judge, size);
        for (size_t i = 0; i < pairs.size(); ++i) {
            t.rec().setText(pairs[i].cardT, score(i, false));
            t.rec().setText(pairs[i].cardA, score(i, true));
        }
        EXPECT_TRUE(t.insert().ok());
        return t.rec().lng(f::KJ1::IDCARDJ1);
    }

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
        Table& t = ctx.table(t::KataJuezCard1);
        t.rec().set(f::KJ1::IDCARDJ1, id);
        EXPECT_TRUE(t.fetch(k::KJ1::KEYIDCARDJ1).ok());
        Procedure* p = rt->call(QString::fromLatin1(form), ctx, request, nullptr, [this](Response r) { response = r; });
        return qobject_cast<ScoreCardForm*>(p);
    }

    static void press(Procedure* p, const QString& control) { p->window()->post({EventKind::Accepted, control}); }

    bool messageSaid(const char* text) const
    {
        for (const Message& m : messages)
            if (m.text.contains(QString::fromLatin1(text)))
                return true;
        return false;
    }

    std::unique_ptr<ThreadContext> writer;
    std::optional<Response> response;
};

TEST_F(ScoreCards, RegisterResultCarriesOnlyTheCardsJudgeScoresByName)
{
    struct Case {
        const char* form;
        int judge;
        int size;
    };
    // Judge 6's pairs lie in another order in the two tables: they must still land technical on technical.
    for (const Case c : {Case{"UpdateCard1JuezCompetitors16", 1, 16}, Case{"UpdateCardJuez161", 6, 8}}) {
        SCOPED_TRACE(c.form);
        const std::int64_t number = addEvent(QStringLiteral("Open"));
        const int other = c.judge == 1 ? 2 : 1;
        changeEvent(number, other == 1 ? "JUEZ1TC4" : "JUEZ2TC4", QStringLiteral("7.77"));
        const std::int64_t id = addCard(number, c.judge, c.size);

        auto ctx = context();
        ScoreCardForm* card = open(*ctx, c.form, Request::Change, id);
        ASSERT_TRUE(card);
        press(card, ctl::registerResult);

        const Record ev = event(number);
        const auto pairs = arenadesk::cards::scorePairs(c.judge, c.size);
        ASSERT_EQ(pairs.size(), c.size == 16 ? 26u : 8u);
        for (size_t i = 0; i < pairs.size(); ++i) {
            EXPECT_EQ(QString::fromStdString(ev.dec(pairs[i].eventT).toString(2)), score(i, false)) << pairs[i].slot;
            EXPECT_EQ(QString::fromStdString(ev.dec(pairs[i].eventA).toString(2)), score(i, true)) << pairs[i].slot;
        }
        const int otherField = ev.indexOf(other == 1 ? "JUEZ1TC4" : "JUEZ2TC4");
        EXPECT_EQ(ev.dec(otherField).toString(2), "7.77") << "another judge's score stays";
        EXPECT_EQ(ev.str(f::KE::NOMBREDEEVENTO), "Open");
        EXPECT_EQ(ev.dec(ev.indexOf("KATAJUEZCARD" + std::to_string(c.judge))).toInt(), id);

        const Record& r = card->table().rec();
        EXPECT_EQ(r.str(r.indexOf("IDJUEZ" + std::to_string(c.judge))), QStringLiteral("Juez %1").arg(c.judge));
        EXPECT_EQ(r.str(f::KJ1::IDJUEZ3), "") << "the other labels are blanked";
        if (c.size == 16) {
            EXPECT_EQ(r.str(f::KJ1::NOMBRECOMPETIDOR1F), "Semi") << "later rounds' names come onto the card";
        }
        card->finish(Response::Cancelled);
    }
}

TEST_F(ScoreCards, TwoCardsAndTheEventFormWritingOneEventKeepEveryChange)
{
    const std::int64_t number = addEvent(QStringLiteral("Open"));
    const std::int64_t first = addCard(number, 1, 8);
    const std::int64_t second = addCard(number, 2, 8);

    // The event's form read the event before either card wrote, and writes its own change last.
    auto formCtx = context();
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
    ASSERT_EQ(response, Response::Completed) << (messages.empty() ? "" : messages.back().text.toStdString());
    ASSERT_TRUE(form.update().ok());

    const Record ev = event(number);
    EXPECT_EQ(ev.str(f::KE::NOMBREDEEVENTO), "Renamed");
    EXPECT_EQ(ev.dec(f::KE::JUEZ1TC3).toString(2), score(2, false).toStdString());
    EXPECT_EQ(ev.dec(f::KE::JUEZ1AC3).toString(2), score(2, true).toStdString());
    EXPECT_EQ(ev.dec(f::KE::KATAJUEZCARD1).toInt(), first);
    EXPECT_EQ(ev.dec(f::KE::KATAJUEZCARD2).toInt(), second);
    EXPECT_TRUE(ev.dec(f::KE::JUEZ2TC3).isZero()) << "link alone carries no scores";
    EXPECT_EQ(storedCard(second).str(f::KJ1::IDJUEZ2), "Juez 2");
    judge1->finish(Response::Cancelled);
}

TEST_F(ScoreCards, ACardWhoseEventWasDeletedWritesNothing)
{
    const std::int64_t gone = addEvent(QStringLiteral("Gone"));
    const std::int64_t kept = addEvent(QStringLiteral("Kept"));
    const std::int64_t id = addCard(gone, 1, 8);
    auto ctx = context();
    ScoreCardForm* card = open(*ctx, "UpdateCardJuez11", Request::Change, id);
    ASSERT_TRUE(card);

    Table& t = writer->table(t::KataEvent);
    t.rec() = event(gone);
    ASSERT_TRUE(t.remove().ok());

    for (const QString& button : {ctl::registerResult, ctl::link}) {
        messages.clear();
        press(card, button);
        EXPECT_TRUE(messageSaid("was not found")) << button.toStdString();
    }
    EXPECT_TRUE(rt->find(QStringLiteral("UpdateCardJuez11"))) << "the card is not saved: the form stays open";
    EXPECT_FALSE(response.has_value());

    std::int64_t n = 0;
    writer->table(t::KataEvent).count(n);
    EXPECT_EQ(n, 1) << "no event is written back";
    const Record other = event(kept);
    EXPECT_TRUE(other.dec(f::KE::JUEZ1TC1).isZero());
    EXPECT_TRUE(other.dec(f::KE::KATAJUEZCARD1).isZero());
    EXPECT_EQ(storedCard(id).str(f::KJ1::IDJUEZ1), "");
    card->finish(Response::Cancelled);
}

TEST_F(ScoreCards, ACardOpenedToViewWritesNothing)
{
    const std::int64_t number = addEvent(QStringLiteral("Open"));
    const std::int64_t id = addCard(number, 1, 16);
    auto ctx = context();
    ScoreCardForm* card = open(*ctx, "UpdateCard1JuezCompetitors16", Request::View, id);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->frameWidget()->windowTitle(), "View Record");
    EXPECT_FALSE(card->window()->control(ctl::registerResult)->isEnabled());
    auto* scoreEntry = qobject_cast<QLineEdit*>(card->window()->control(QStringLiteral("?KJ1:JUEZ1TC1")));
    ASSERT_TRUE(scoreEntry);
    EXPECT_TRUE(scoreEntry->isReadOnly());

    card->table().rec().set(f::KJ1::JUEZ1TC1, DecimalValue::fromInt(5));
    press(card, QStringLiteral("?KJ1:JUEZ1TC1")); // a score entry writes the card at once, but not under view
    press(card, ctl::registerResult);
    press(card, ctl::link); // only closes
    EXPECT_EQ(response, Response::Cancelled);

    const Record ev = event(number);
    EXPECT_TRUE(ev.dec(f::KE::JUEZ1TC1).isZero());
    EXPECT_TRUE(ev.dec(f::KE::KATAJUEZCARD1).isZero());
    const Record stored = storedCard(id);
    EXPECT_EQ(stored.dec(f::KJ1::JUEZ1TC1).toString(2), score(0, false).toStdString());
    EXPECT_EQ(stored.str(f::KJ1::IDJUEZ1), "");
}

// "Save Record" saves and keeps the card open; on the eight-competitor card "&Cancel" then waits for the next
// accepted control, the sixteen-competitor card keeps it as it is.
TEST_F(ScoreCards, SaveRecordHoldsCancelBackOnTheEightCompetitorCard)
{
    const std::int64_t number = addEvent(QStringLiteral("Open"));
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
        qobject_cast<QLineEdit*>(card->window()->control(QStringLiteral("?KJ1:JUEZ1TC1")))->setText("8.20");
        press(card, ctl::save);
        ASSERT_TRUE(rt->find(QString::fromLatin1(c.form))) << "saved and still open";
        EXPECT_EQ(storedCard(id).dec(f::KJ1::JUEZ1TC1).toString(2), "8.20");
        EXPECT_EQ(cancel->isEnabled(), !c.waits);
        press(card, QStringLiteral("?KJ1:JUEZ1TC2"));
        EXPECT_TRUE(cancel->isEnabled()) << "the next accepted control";
        card->finish(Response::Cancelled);
    }
}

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
    auto* picker = qobject_cast<ListProcedure*>(rt->find(QStringLiteral("SelectKataEvent")));
    ASSERT_TRUE(picker);
    ASSERT_TRUE(picker->currentRow());
    picker->selectRecord();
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
    EXPECT_EQ(event(number).dec(f::KE::KATAJUEZCARD4).toInt(), stored.lng(f::KJ1::IDCARDJ1));
    EXPECT_TRUE(event(number).dec(f::KE::JUEZ4TC2).isZero()) << "scores reach the event only by Register Result";
}

TEST_F(ScoreCards, ACardListShowsThePickedEventsCardsAndInsertsForIt)
{
    const std::int64_t number = addEvent(QStringLiteral("Open"));
    addCard(number, 1, 8);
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
    picker->selectRecord();
    ASSERT_TRUE(list->currentRow());
    EXPECT_EQ(list->currentRow()->primary().lng(f::KJ1::NUMERODECOMPETICION), number);
    EXPECT_EQ(list->pager().rows().size(), 1u);

    list->insertRecord();
    auto* card = qobject_cast<ScoreCardForm*>(rt->find(QStringLiteral("UpdateCardJuez11")));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->table().rec().lng(f::KJ1::NUMERODECOMPETICION), number);
    card->finish(Response::Cancelled);
    list->finish(Response::Completed);
}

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
        EXPECT_TRUE(card->window()->control(QStringLiteral("?KJ1:JUEZ%1AC8").arg(v.judge))) << v.form;
        // judge 6's card reaches the event number after the other event fields
        const QStringList order = card->window()->controlNames();
        EXPECT_EQ(order.indexOf(ctl::eventNumber) > order.indexOf(QStringLiteral("?KJ1:REGION")), v.numberLast)
            << v.form;
        card->finish(Response::Cancelled);
    }
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
}

TEST_F(ScoreCards, FinalResultsRereadsIntoItsOwnBufferAndClosesOnTheFlag)
{
    const std::int64_t number = addEvent(QStringLiteral("Final"));
    changeEvent(number, "PRIMERLUGARNOMBRE", QStringLiteral("Aiko Tanaka"));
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
    QTRY_COMPARE(w->displayedText(QStringLiteral("?KE:PRIMERLUGARNOMBRE")).trimmed(), QStringLiteral("Aiko Tanaka"));
    EXPECT_EQ(w->displayedText(QStringLiteral("?KE:SEGUNDOLUGARPUNTOS1")).trimmed(), "0.00");
    EXPECT_TRUE(qobject_cast<QLineEdit*>(w->control(QStringLiteral("?KE:PRIMERLUGARNOMBRE")))->isReadOnly());

    changeEvent(number, "PRIMERLUGARPUNTOS", QStringLiteral("24.50")); // saved elsewhere meanwhile
    QTRY_COMPARE(w->displayedText(QStringLiteral("?KE:PRIMERLUGARPUNTOS")).trimmed(), QStringLiteral("24.50"));

    changeEvent(number, "CERRAR", QStringLiteral("1"));
    QTRY_VERIFY(!rt->find(name));
    EXPECT_EQ(response, Response::Cancelled);
    EXPECT_EQ(t.rec().str(f::KE::PRIMERLUGARNOMBRE), "unsaved edit") << "the caller's buffer is its own";
    EXPECT_TRUE(t.rec().dec(f::KE::CERRAR).isZero());
}

} // namespace
