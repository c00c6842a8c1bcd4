// The kata draw forms against a temporary data folder: opening (writes only the defaults it filled, keeps what a
// judge's card stored meanwhile), the reset lock, a score its field cannot hold, a failed write, "Resultado" and
// "Save Results" through the kata rules, and the five-judge sixteen-competitor form's draw button opening it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <functional>

#include "arenadesk/draw/draw_form.h"
#include "arenadesk/kata_forms/controls.h"
#include "arenadesk/kata_forms/form.h"
#include "arenadesk/kata_forms/kata_forms.h"
#include "database/fields/KataEvent.h"
#include "form_fixtures.h"
#include "support/hosted_fixture.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;
namespace ctl = qv::arenadesk::draw::ctl;
using qv::arenadesk::draw::DrawForm;

namespace {

const QString kFive = QStringLiteral("UpdateKataEventDrawC16");
const QString kThree = QStringLiteral("UpdateKataEventDrawC16J3");

class DrawFormTest : public test::KataFormTest<DrawForm> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(openApp(dictionary(), {"KataEvent", "Competidor", "Katas", "TournamentList"},
                                        QStringLiteral("Arenadesk.INI")));
        database->globals().set("ActiveTournamentCode", QStringLiteral("T2024"));
        arenadesk::draw::registerDrawForms(*rt);
        ASSERT_NO_FATAL_FAILURE(openHost());
    }

    // A stored event, written by another station; `filled` gives it every field the form defaults.
    std::int64_t storeEvent(bool filled, const std::function<void(Record&)>& fill = {})
    {
        return KataEventTest::storeEvent([&](Record& r) {
            if (filled) {
                r.set(f::KE::CODIGOEVENTO, QStringLiteral("T2024"));
                r.set(f::KE::DIVICION, QStringLiteral("JUVENIL"));
                r.set(f::KE::MODALIDAD, QStringLiteral("Kata 5 Jueces 16"));
                r.set(f::KE::CATEGORIACODE, QStringLiteral("MIXTA"));
                r.set(f::KE::TATAMIMATSNO, QStringLiteral("TATAMI MAT 2"));
            }
            if (fill)
                fill(r);
        });
    }
    // Another station (a judge's card) writes one score of the stored event.
    void cardWrites(std::int64_t id, Field field, const char* score)
    {
        stored(id);
        other->table(t::KataEvent).rec().setText(field, QString::fromLatin1(score));
        ASSERT_TRUE(other->table(t::KataEvent).update().ok());
    }
    // The event form, its event in the thread's buffer (readEvent), calls the draw form under the change request.
    void callForm(const QString& name = kFive) { KataFormTest::callForm(name, Request::Change); }
    // The five-judge draw form opened on a new event marked `kind`, its first draw slot held by `name`.
    void openOn(int kind, const char* name, std::int64_t& id)
    {
        id = storeEvent(true, [kind, name](Record& r) {
            r.set(f::KE::KEYDE357, DecimalValue::fromInt(kind));
            r.set(f::KE::NOMBRECOMPETIDOR1D, QString::fromLatin1(name));
        });
        readEvent(id);
        ASSERT_NO_FATAL_FAILURE(callForm());
    }
    void closeDrawForm()
    {
        form->finish(Response::Cancelled);
        QApplication::processEvents();
    }
};

// Opening writes only the defaults it filled: with nothing blank it writes nothing, and a score that a judge's card
// stored after the event form read the event stays stored, with a blank field or without.
TEST_F(DrawFormTest, OpeningWritesOnlyTheDefaultsItFilled)
{
    for (const bool filled : {true, false}) {
        SCOPED_TRACE(filled ? "nothing blank" : "blank defaults");
        const std::int64_t id = storeEvent(filled);
        readEvent(id);
        cardWrites(id, f::KE::JUEZ2TC1D, "8.50");
        const std::int64_t version = stored(id).version();
        ASSERT_NO_FATAL_FAILURE(callForm());
        EXPECT_EQ(form->frameWidget()->windowTitle(), "Record Will Be Changed");
        const Record r = stored(id);
        EXPECT_EQ(r.dec(f::KE::JUEZ2TC1D), DecimalValue(850, 2));
        if (filled) {
            EXPECT_EQ(r.version(), version) << "nothing to fill, nothing written";
            EXPECT_EQ(r.str(f::KE::TATAMIMATSNO), "TATAMI MAT 2");
        } else {
            EXPECT_EQ(r.str(f::KE::MODALIDAD), "Kata 5 Jueces");
            EXPECT_EQ(r.str(f::KE::TATAMIMATSNO), "TATAMI MAT 1");
            EXPECT_EQ(r.str(f::KE::CODIGOEVENTO), "T2024");
        }
        EXPECT_TRUE(messages.empty());
        // "Reset Enable:" opens ticked, locking both reset buttons; unticking frees them
        EXPECT_TRUE(qobject_cast<QAbstractButton*>(widget(ctl::resetEnable))->isChecked());
        EXPECT_FALSE(widget(ctl::resetPoints)->isEnabled());
        EXPECT_FALSE(widget(ctl::resetNames)->isEnabled());
        press(ctl::resetEnable);
        EXPECT_TRUE(widget(ctl::resetPoints)->isEnabled());
        EXPECT_TRUE(widget(ctl::resetNames)->isEnabled());
        form->finish(Response::Cancelled);
    }
}

// Each draw window at its own width, its four slots inside it; "Update Chart" shows its picture; slot 2D's technical
// result carries its tip and its judge 3 athletic prompt its access key (five judges).
TEST_F(DrawFormTest, EachWindowHoldsItsSlotsAtItsWidthAndShowsItsPictures)
{
    for (const auto& [name, width] : {std::pair{kFive, 585}, std::pair{kThree, 515}}) {
        SCOPED_TRACE(name.toStdString());
        readEvent(storeEvent(true));
        ASSERT_NO_FATAL_FAILURE(callForm(name));
        const WindowDecl& w = form->formDecl().window;
        EXPECT_EQ(w.at.w, width);
        QStringList outside, prompts;
        std::function<void(const std::vector<ControlDecl>&)> walk = [&](const std::vector<ControlDecl>& list) {
            for (const ControlDecl& c : list) {
                if (c.kind != ControlKind::Tab && c.at.x + c.at.w > width)
                    outside << c.name + c.text;
                if (c.kind == ControlKind::Prompt)
                    prompts << c.text;
                walk(c.children);
            }
        };
        walk(w.controls);
        EXPECT_TRUE(outside.isEmpty()) << outside.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(qobject_cast<QAbstractButton*>(widget(ctl::updateChart))->icon().isNull());
        if (name == kFive) {
            EXPECT_EQ(widget(QStringLiteral("?KE:RESULTADOTC2D"))->toolTip(), "ResultadoTC6");
            EXPECT_EQ(prompts.count(QStringLiteral("&Judge 3 A:")), 1);
        }
        closeDrawForm();
    }
}

// A score its field cannot hold is refused with a message naming the field, and nothing is computed or stored.
TEST_F(DrawFormTest, ATooLargeJudgeOneScoreIsRefused)
{
    const std::int64_t id = storeEvent(true);
    readEvent(id);
    ASSERT_NO_FATAL_FAILURE(callForm());
    const std::int64_t version = stored(id).version();
    type(QStringLiteral("?KE:JUEZ1TC1D"), QStringLiteral("1000"));
    press(ctl::save);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Value Error");
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("Judge 1 T")))
        << messages[0].title.toStdString() << ": " << messages[0].text.toStdString();
    EXPECT_EQ(stored(id).version(), version);
    form->finish(Response::Cancelled);
}

// A failed write is reported and ends the step.
TEST_F(DrawFormTest, AFailedWriteIsReported)
{
    const std::int64_t id = storeEvent(true);
    readEvent(id);
    ASSERT_NO_FATAL_FAILURE(callForm());
    stored(id);
    ASSERT_TRUE(other->table(t::KataEvent).remove().ok()); // another station deletes the event meanwhile
    press(ctl::resetEnable);
    press(ctl::resetPoints);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Record Not Found");
    form->finish(Response::Cancelled);
}

// A tie for first among three competitors of a five-judge sixteen-competitor event resolved: their draw scores
// typed, "Save Results" ranks the draw slots into the draw places and stores the event with its kind; judge 1's
// score of 10.00 stays whole (and, the highest, is dropped).
TEST_F(DrawFormTest, SaveResultsRanksTheDrawSlots)
{
    const std::int64_t id = storeEvent(true, [](Record& r) {
        r.set(f::KE::KEYDE357, DecimalValue::fromInt(516));
        const char* names[] = {"Ana", "Ben", "Cid"};
        const Field first[] = {f::KE::NOMBRECOMPETIDOR1D, f::KE::NOMBRECOMPETIDOR2D, f::KE::NOMBRECOMPETIDOR3D};
        const Field last[] = {f::KE::APPELIDOCOMPETIDOR1D, f::KE::APPELIDOCOMPETIDOR2D, f::KE::APPELIDOCOMPETIDOR3D};
        for (int i = 0; i < 3; ++i) {
            r.set(first[i], QString::fromLatin1(names[i]));
            r.set(last[i], QStringLiteral("Ruiz"));
        }
    });
    readEvent(id);
    ASSERT_NO_FATAL_FAILURE(callForm());
    const struct {
        const char* slot;
        const char* technical[5];
        const char* athletic[5];
    } scores[] = {
        {"1D", {"10.00", "8.0", "7.8", "8.2", "7.9"}, {"8.0", "8.1", "7.9", "8.3", "8.0"}},         // 16.59 + 7.23
        {"2D", {"8.10", "7.65", "8.35", "7.90", "8.00"}, {"7.80", "8.45", "8.20", "7.75", "8.05"}}, // 24.02
        {"3D", {"7.0", "7.0", "7.0", "7.0", "7.0"}, {"7.0", "7.0", "7.0", "7.0", "7.0"}},           // 14.70 + 6.30
    };
    for (const auto& s : scores)
        for (int j = 1; j <= 5; ++j) {
            type(QStringLiteral("?KE:JUEZ%1TC%2").arg(j).arg(QLatin1String(s.slot)), QLatin1String(s.technical[j - 1]));
            type(QStringLiteral("?KE:JUEZ%1AC%2").arg(j).arg(QLatin1String(s.slot)), QLatin1String(s.athletic[j - 1]));
        }
    press(QStringLiteral("?KE:TIEHI3D"));
    press(ctl::save);
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0].text.toStdString());
    ASSERT_TRUE(form && !form->isFinished()) << "the window stays open";
    const Record r = stored(id);
    EXPECT_EQ(r.dec(f::KE::JUEZ1TC1D), DecimalValue(1000, 2));
    EXPECT_EQ(r.dec(f::KE::RESULTADOC1D).toString(2), "24.10");
    EXPECT_EQ(r.dec(f::KE::RESULTADOC2D).toString(2), "24.02");
    // 3D: 21.00 raised by its "Hi Scored" mark to 21.00 + 4.90 + 2.10
    EXPECT_EQ(r.dec(f::KE::RESULTADOC3D).toString(2), "28.00");
    EXPECT_EQ(r.str(f::KE::PRIMERLUGARNOMBREDRAW), "Cid Ruiz");
    EXPECT_EQ(r.str(f::KE::SEGUNDOLUGARNOMBREDRAW), "Ana Ruiz");
    EXPECT_EQ(r.str(f::KE::TERCERLUGARNOMBREDRAW), "Ben Ruiz");
    EXPECT_EQ(r.dec(f::KE::TERCERLUGARPUNTOSDRAW).toString(2), "24.02");
    EXPECT_TRUE(r.str(f::KE::CUARTOLUGARNOMBREDRAW).isEmpty());
    EXPECT_EQ(r.dec(f::KE::KEYDE357), DecimalValue::fromInt(516));
    EXPECT_FALSE(form->isRecordChanged()) << "the framework saved it as well";
    EXPECT_EQ(qobject_cast<QLineEdit*>(widget(QStringLiteral("?KE:PRIMERLUGARNOMBREDRAW")))->text().trimmed(),
              "Cid Ruiz");
    form->finish(Response::Cancelled);
}

// The three-judge form scores each draw slot as the event's own form does: the three judges summed on an
// eight-competitor event, weighted 0.7 (technical) on a sixteen-competitor one; the kind stays.
TEST_F(DrawFormTest, ThreeJudgeFormScoresByTheEventsRule)
{
    for (const auto& [kind, total] : {std::pair{308, "27.30"}, std::pair{316, "19.11"}}) {
        SCOPED_TRACE(kind);
        const std::int64_t id = storeEvent(true, [kind](Record& r) {
            r.set(f::KE::KEYDE357, DecimalValue::fromInt(kind));
            r.set(f::KE::NOMBRECOMPETIDOR1D, QStringLiteral("Ana"));
            r.set(f::KE::NOMBRECOMPETIDOR2D, QStringLiteral("Ben"));
        });
        readEvent(id);
        ASSERT_NO_FATAL_FAILURE(callForm(kThree));
        EXPECT_EQ(widget(QStringLiteral("?KE:JUEZ1AC1D")), nullptr) << "no athletic scores on this window";
        type(QStringLiteral("?KE:JUEZ1TC1D"), QStringLiteral("9.10"));
        type(QStringLiteral("?KE:JUEZ2TC1D"), QStringLiteral("9.20"));
        type(QStringLiteral("?KE:JUEZ3TC1D"), QStringLiteral("9.00"));
        type(QStringLiteral("?KE:JUEZ1TC2D"), QStringLiteral("9.50"));
        press(ctl::save);
        EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0].text.toStdString());
        const Record r = stored(id);
        EXPECT_EQ(r.dec(f::KE::RESULTADOC1D).toString(2), total);
        EXPECT_EQ(r.str(f::KE::PRIMERLUGARNOMBREDRAW), "Ana");
        EXPECT_EQ(r.str(f::KE::SEGUNDOLUGARNOMBREDRAW), "Ben");
        EXPECT_EQ(r.dec(f::KE::KEYDE357), DecimalValue::fromInt(kind));
        form->finish(Response::Cancelled);
        QApplication::processEvents();
    }
}

// The five-judge form shows judges 6 and 7 of the draw slots on a seven-judge event only, and scores that event's
// draw slots with its seven judges: the two highest and two lowest dropped, x 0.07 and 0.03.
TEST_F(DrawFormTest, JudgesSixAndSevenScoreTheDrawOfASevenJudgeEvent)
{
    for (const int kind : {708, 516}) {
        SCOPED_TRACE(kind);
        std::int64_t id = 0;
        ASSERT_NO_FATAL_FAILURE(openOn(kind, "Ana", id));
        for (const char* entry : {"?KE:JUEZ6TC1D", "?KE:JUEZ7AC4D", "?PROMPT:KE:JUEZ6AC2D"}) {
            ASSERT_TRUE(widget(QString::fromLatin1(entry))) << entry;
            EXPECT_EQ(widget(QString::fromLatin1(entry))->isHidden(), kind != 708) << entry;
        }
        if (kind == 708) {
            const char* scores[] = {"9", "9", "9", "8", "8", "10", "10"};
            for (int j = 1; j <= 7; ++j)
                for (const char side : {'T', 'A'})
                    type(QStringLiteral("?KE:JUEZ%1%2C1D").arg(j).arg(QLatin1Char(side)),
                         QString::fromLatin1(scores[j - 1]));
            press(ctl::save);
            EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0].text.toStdString());
            EXPECT_EQ(stored(id).dec(f::KE::RESULTADOC1D).toString(2), "2.70"); // 27 x 0.07 + 27 x 0.03
        }
        closeDrawForm();
    }
}

// A draw slot scored without a competitor's name takes no draw place, and the form says so once its save is through.
TEST_F(DrawFormTest, ADrawSlotScoredWithoutANameIsNamed)
{
    std::int64_t id = 0;
    ASSERT_NO_FATAL_FAILURE(openOn(708, "", id));
    for (int j = 1; j <= 7; ++j)
        for (const char side : {'T', 'A'})
            type(QStringLiteral("?KE:JUEZ%1%2C1D").arg(j).arg(QLatin1Char(side)), QStringLiteral("8"));
    press(ctl::save);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Slot 1D holds scores but no competitor's name")))
        << messages[0].text.toStdString();
    EXPECT_EQ(stored(id).dec(f::KE::RESULTADOC1D).toString(2), "2.40") << "the scores are stored all the same";
    closeDrawForm();
}

// The draw of a five-judge eight-competitor event is scored on the technical scores alone: its athletic entries take
// nothing that would count for nothing; other events' draws take athletic marks.
TEST_F(DrawFormTest, AthleticEntriesTakeMarksOnlyWhereTheEventsRuleScoresThem)
{
    for (const int kind : {508, 516}) {
        SCOPED_TRACE(kind);
        std::int64_t id = 0;
        ASSERT_NO_FATAL_FAILURE(openOn(kind, "Ana", id));
        for (const char* entry : {"?KE:JUEZ1AC1D", "?KE:JUEZ3AC4D", "?KE:JUEZ5AC2D"}) {
            auto* e = widget(QString::fromLatin1(entry));
            ASSERT_TRUE(e) << entry;
            EXPECT_EQ(e->property("readOnly").toBool(), kind == 508) << entry;
        }
        EXPECT_FALSE(widget(QStringLiteral("?KE:JUEZ1TC1D"))->property("readOnly").toBool());
        closeDrawForm();
    }
}

// Draw slots 1D and 2D level under each caller family's rule: "Hi Scored" of 1D adds back its dropped highest scores
// (weighted, or summed where the event's rule sums the technical scores and keeps its switches elsewhere), so that
// 1D takes the first draw place with the raised total, shown as its "Final Scored"; 2D keeps its level total.
TEST_F(DrawFormTest, TheTieBoxesSettleALevelDrawUnderEachCallersRule)
{
    const struct {
        int kind;
        int judges;
        bool athletic;
        const char *raised, *level;
    } cases[] = {
        {516, 5, true, "32.00", "24.00"}, // 8 x 0.7 + 8 x 0.3 added back
        {526, 5, true, "32.00", "24.00"},
        {508, 5, false, "32.00", "24.00"}, // the dropped 8 added to the middle three
        {708, 7, true, "4.00", "2.40"},    // the two dropped 8s x 0.07 and 0.03
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::int64_t id = storeEvent(true, [&c](Record& r) {
            r.set(f::KE::KEYDE357, DecimalValue::fromInt(c.kind));
            r.set(f::KE::NOMBRECOMPETIDOR1D, QStringLiteral("Ana"));
            r.set(f::KE::NOMBRECOMPETIDOR2D, QStringLiteral("Ben"));
        });
        readEvent(id);
        ASSERT_NO_FATAL_FAILURE(callForm());
        for (int j = 1; j <= c.judges; ++j)
            for (const char side : {'T', 'A'}) {
                if (side == 'A' && !c.athletic)
                    continue;
                type(QStringLiteral("?KE:JUEZ%1%2C1D").arg(j).arg(QLatin1Char(side)), QStringLiteral("8"));
                // 2D: its highest judges above the others, dropped all the same
                type(QStringLiteral("?KE:JUEZ%1%2C2D").arg(j).arg(QLatin1Char(side)),
                     j <= c.judges / 3 ? QStringLiteral("9") : QStringLiteral("8"));
            }
        press(QStringLiteral("?KE:TIEHI1D"));
        press(ctl::save);
        EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0].text.toStdString());
        const Record r = stored(id);
        EXPECT_EQ(r.dec(f::KE::RESULTADOC1D).toString(2), c.raised);
        EXPECT_EQ(r.dec(f::KE::TIETOTAL1D).toString(2), c.raised) << "\"Final Scored\"";
        EXPECT_EQ(r.dec(f::KE::RESULTADOC2D).toString(2), c.level);
        EXPECT_EQ(r.str(f::KE::PRIMERLUGARNOMBREDRAW), "Ana");
        EXPECT_EQ(r.dec(f::KE::PRIMERLUGARPUNTOSDRAW).toString(2), c.raised);
        EXPECT_EQ(r.str(f::KE::SEGUNDOLUGARNOMBREDRAW), "Ben");
        EXPECT_EQ(qobject_cast<QLineEdit*>(widget(QStringLiteral("?KE:TIETOTAL1D")))->text().trimmed(), c.raised);
        closeDrawForm();
    }
}

} // namespace

// The five-judge sixteen-competitor form's "Drawl Resolution" opens the draw form on the same event.
class DrawFromEventForm : public DrawFormTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(openApp(dictionary(),
                                        {"KataEvent", "Competidor", "Katas", "TournamentList", "TatamiMats",
                                         "Categoria", "Divisiones", "Modalidades"},
                                        QStringLiteral("Arenadesk.INI")));
        arenadesk::registerKataForms(*rt);
        arenadesk::draw::registerDrawForms(*rt);
        ASSERT_NO_FATAL_FAILURE(openHost());
    }
};

TEST_F(DrawFromEventForm, TheDrawButtonOpensTheDrawForm)
{
    for (const QString& name : {QStringLiteral("UpdateKataEventC16"), QStringLiteral("UpdateKataEventEliteC16")}) {
        SCOPED_TRACE(name.toStdString());
        const std::int64_t id =
            storeEvent(true, [](Record& r) { r.set(f::KE::NOMBRECOMPETIDOR1D, QStringLiteral("Ana")); });
        readEvent(id);
        host->call(name, Request::Change, [](Response) {});
        auto* eventForm = qobject_cast<FormProcedure*>(rt->find(name));
        ASSERT_TRUE(eventForm);
        QApplication::processEvents();
        pressOn(eventForm, arenadesk::kata16::ctl::drawForm);
        form = qobject_cast<DrawForm*>(rt->find(kFive));
        ASSERT_TRUE(form) << "the draw form is open";
        // an event without a kind takes its event form's before the draw form computes it by that family's rules
        EXPECT_EQ(buffer().lng(f::KE::KEYDE357), name == QStringLiteral("UpdateKataEventC16") ? 516 : 526);
        EXPECT_EQ(qobject_cast<QLineEdit*>(widget(QStringLiteral("?KE:NOMBRECOMPETIDOR1D")))->text().trimmed(), "Ana");
        closeDrawForm();
        eventForm->finish(Response::Cancelled);
        QApplication::processEvents();
    }
}
