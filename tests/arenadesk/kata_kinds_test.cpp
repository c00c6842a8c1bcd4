// One kind per family of kata forms, through the real windows: each form that marks a kind stores an event, then
// every kata list shows it or not, and every kata form and both draw forms compute it or refuse it with their
// message. Events an earlier build marked with a judge count alone stay open to every family of that count, and
// the first family that saves one makes it its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <map>
#include <vector>

#include "arenadesk/draw/draw_form.h"
#include "arenadesk/kata_event_lists/event_lists.h"
#include "arenadesk/kata_forms/controls.h"
#include "arenadesk/kata_forms/form.h"
#include "arenadesk/kata_forms/kata_forms.h"
#include "database/fields/Competidor.h"
#include "database/fields/KataEvent.h"
#include "framework/list.h"
#include "framework/list_model.h"
#include "form_fixtures.h"
#include "kata_rules/kinds.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;
using kata::FormFamily;
namespace ctl = qv::arenadesk::kata16::ctl;
using qv::arenadesk::kata16::KataEventC16Form;

namespace {

struct Member {
    FormFamily family;
    const char* form;
    const char* list;
    const char* reread = nullptr; // a bout's "Save Results" waits for this re-read of the stored scores
};

const Member kMembers[] = {
    {FormFamily::FiveJudgesSixteen, "UpdateKataEventC16", "BrowseKataEventC16"},
    {FormFamily::FiveJudgesElite, "UpdateKataEventEliteC16", "BrowseKataEventEliteC16"},
    {FormFamily::ThreeJudgesSixteen, "UpdateKataEventC16J3", "BrowseKataEventC16J3"},
    {FormFamily::ThreeJudgesElite, "UpdateKataEventEliteC16J3", "BrowseKataEventEliteC16J3"},
    {FormFamily::FiveJudgesEight, "UpdateKataEvent5C8", "BrowseKataEventC8"},
    {FormFamily::ThreeJudgesEight, "UpdateKataEventJ3", "BrowseKataEventJ3"},
    {FormFamily::SevenJudgesEight, "UpdateKataEvent7", "BrowseKataEventJ7"},
    {FormFamily::FiveJudgesBout, "UpdateKataEvent1", "BrowseKataEvent1", "?BUTTON2:3"},
    {FormFamily::ThreeJudgesBout, "UpdateKataEventJ31", "BrowseKataEventJ31", "?BUTTON2:2"},
    {FormFamily::SevenJudgesBout, "UpdateKataEvent71", "BrowseKataEventJ71", "?BUTTON2:2"},
    {FormFamily::Traditional, "BrowseKataTradicional", "BrouseKataTradicional"},
    {FormFamily::TraditionalTeam, "BrowseKataTradicionalTeam", "BrouseKataTradicionTeaml"},
};

struct DrawMember {
    const char* form;
    std::vector<FormFamily> serves;
    const char* refusal;
};

const DrawMember kDraws[] = {
    {"UpdateKataEventDrawC16",
     {FormFamily::FiveJudgesSixteen, FormFamily::FiveJudgesElite, FormFamily::FiveJudgesEight,
      FormFamily::SevenJudgesEight},
     "This form computes five-judge events only"},
    {"UpdateKataEventDrawC16J3",
     {FormFamily::ThreeJudgesEight, FormFamily::ThreeJudgesSixteen, FormFamily::ThreeJudgesElite},
     "This form computes three-judge events only"},
};

class KataKinds : public test::KataFormTest<Procedure> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(openApp(dictionary(), test::kKataTables, QStringLiteral("Arenadesk.INI")));
        database->globals().set("ActiveTournamentCode", QStringLiteral("T2024"));
        arenadesk::registerKataForms(*rt);
        arenadesk::draw::registerDrawForms(*rt);
        arenadesk::kata_lists::registerKataEventLists(*rt);
        test::registerStubPickers(*rt);
        ASSERT_NO_FATAL_FAILURE(openHost());
        ASSERT_NO_FATAL_FAILURE(addKataReferences());
    }

    // An event with two scored competitors, marked `kind` by another station.
    std::int64_t scoredEvent(int kind)
    {
        return storeEvent([kind](Record& r) {
            r.set(f::KE::KEYDE357, DecimalValue::fromInt(kind));
            for (int n = 1; n <= 2; ++n) {
                r.set(r.indexOf(QStringLiteral("NOMBRECOMPETIDOR%1").arg(n).toStdString()),
                      n == 1 ? QStringLiteral("Ana") : QStringLiteral("Ben"));
                for (int j = 1; j <= 7; ++j)
                    for (const char side : {'T', 'A'})
                        r.setText(
                            r.indexOf(QStringLiteral("JUEZ%1%2C%3").arg(j).arg(QLatin1Char(side)).arg(n).toStdString()),
                            n == 1 ? QStringLiteral("7.00") : QStringLiteral("8.00"));
            }
        });
    }

    void open(std::int64_t id, const char* name)
    {
        ASSERT_NO_FATAL_FAILURE(readEvent(id));
        ASSERT_NO_FATAL_FAILURE(callForm(QString::fromLatin1(name), Request::Change));
    }
    void close()
    {
        form->finish(Response::Cancelled);
        QApplication::processEvents();
    }

    // The refusal the form's computing button shows on event `id`; blank when it computed.
    QString computeIn(const char* name, std::int64_t id, const char* reread = nullptr)
    {
        open(id, name);
        if (reread)
            press(QString::fromLatin1(reread));
        messages.clear();
        press(QStringLiteral("?SAVE"));
        const QString said = messages.empty() ? QString() : messages.front().text;
        close();
        return said;
    }

    // The events list `name` shows.
    std::vector<std::int64_t> shownIn(const char* name)
    {
        auto* list = qobject_cast<ListProcedure*>(rt->start(QString::fromLatin1(name)));
        EXPECT_TRUE(list) << name;
        if (!list)
            return {};
        QApplication::processEvents();
        int column = 0;
        while (list->decl().columns[static_cast<size_t>(column)].field != f::KE::NUMERODECOMPETICION)
            ++column;
        std::vector<std::int64_t> out;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            out.push_back(list->model()->index(r, column).data().toString().trimmed().toLongLong());
        list->finish(Response::Completed);
        QApplication::processEvents();
        return out;
    }

    static bool contains(const std::vector<std::int64_t>& ids, std::int64_t id)
    {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
};

// Each form marks its own kind on the event it stores; each list shows only its own family's event, each form and
// draw form computes only the events of the families it holds the rules of and refuses the others with its
// message. Nothing refused is computed.
TEST_F(KataKinds, EachFamilysEventIsShownAndComputedOnlyByItsOwnFamily)
{
    std::map<FormFamily, std::int64_t> stored;
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.form);
        const std::int64_t id = scoredEvent(0);
        open(id, m.form);
        press(ctl::ok);
        EXPECT_EQ(response, Response::Completed);
        EXPECT_EQ(this->stored(id).lng(f::KE::KEYDE357), kata::kindOf(m.family).code);
        stored[m.family] = id;
    }

    for (const Member& list : kMembers) {
        const std::vector<std::int64_t> shown = shownIn(list.list);
        for (const Member& m : kMembers)
            EXPECT_EQ(contains(shown, stored[m.family]), m.family == list.family) << list.list << " " << m.form;
    }

    for (const Member& form : kMembers) {
        for (const Member& m : kMembers) {
            const QString said = computeIn(form.form, stored[m.family], form.reread);
            if (m.family == form.family) {
                EXPECT_TRUE(said.isEmpty()) << form.form << " on its own event: " << said.toStdString();
                continue;
            }
            EXPECT_TRUE(said.contains(QStringLiteral("This form computes %1 events only")
                                          .arg(QString::fromLatin1(kata::kindOf(form.family).forms))))
                << form.form << " on " << m.form << ": " << said.toStdString();
            EXPECT_TRUE(said.contains(kata::kindDescription(kata::kindOf(m.family).code))) << said.toStdString();
        }
    }

    for (const DrawMember& draw : kDraws) {
        for (const Member& m : kMembers) {
            const bool serves = std::find(draw.serves.begin(), draw.serves.end(), m.family) != draw.serves.end();
            const Record before = this->stored(stored[m.family]);
            const QString said = computeIn(draw.form, stored[m.family]);
            EXPECT_EQ(said.isEmpty(), serves) << draw.form << " on " << m.form << ": " << said.toStdString();
            if (!serves) {
                EXPECT_TRUE(said.contains(QString::fromLatin1(draw.refusal))) << said.toStdString();
                EXPECT_EQ(this->stored(stored[m.family]).dec(f::KE::PRIMERLUGARPUNTOSDRAW),
                          before.dec(f::KE::PRIMERLUGARPUNTOSDRAW));
            }
            EXPECT_EQ(this->stored(stored[m.family]).lng(f::KE::KEYDE357), kata::kindOf(m.family).code)
                << draw.form << " keeps the event's kind";
        }
    }
}

// An event an earlier build marked with its judge count alone (3, 5 or 7, shared by several families) shows in the
// lists of every family of that count and no other; a form of that count computes it and marks it its own, after
// which only that family's list shows it.
TEST_F(KataKinds, AJudgeCountAloneBelongsToTheFirstFamilyOfThatCountThatSavesIt)
{
    struct Case {
        int legacy;
        const char* savedBy;
        FormFamily family;
        const char* refusedBy;
    };
    const Case cases[] = {
        {5, "UpdateKataEvent1", FormFamily::FiveJudgesBout, "UpdateKataEventJ3"},
        {3, "UpdateKataEventEliteC16J3", FormFamily::ThreeJudgesElite, "UpdateKataEventC16"},
        {7, "UpdateKataEvent7", FormFamily::SevenJudgesEight, "UpdateKataEvent1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legacy);
        const std::int64_t id = scoredEvent(c.legacy);
        for (const Member& list : kMembers)
            EXPECT_EQ(contains(shownIn(list.list), id), kata::kindOf(list.family).judgeCount == c.legacy) << list.list;
        EXPECT_TRUE(computeIn(c.refusedBy, id).contains(QStringLiteral("an earlier build"))) << c.refusedBy;
        const Member& saver = *std::find_if(std::begin(kMembers), std::end(kMembers),
                                            [&c](const Member& m) { return m.family == c.family; });
        EXPECT_TRUE(computeIn(c.savedBy, id, saver.reread).isEmpty());
        EXPECT_EQ(stored(id).lng(f::KE::KEYDE357), kata::kindOf(c.family).code);
        EXPECT_EQ(stored(id).str(f::KE::PRIMERLUGARNOMBRE), QStringLiteral("Ben"));
        for (const Member& list : kMembers)
            EXPECT_EQ(contains(shownIn(list.list), id), list.family == c.family) << list.list;
    }
}

// Sets every judge's technical and athletic score of slot `suffix` ("C1", "C2F", "C1D") from `scores`, judge 1 first.
void scoreSlot(Record& r, const char* suffix, std::vector<const char*> scores)
{
    for (size_t j = 1; j <= scores.size(); ++j)
        for (const char side : {'T', 'A'})
            r.setText(r.indexOf(QStringLiteral("JUEZ%1%2%3")
                                    .arg(j)
                                    .arg(QLatin1Char(side))
                                    .arg(QLatin1String(suffix))
                                    .toStdString()),
                      QString::fromLatin1(scores[j - 1]));
}

// An event form's "Drawl Resolution", then the draw form's "Save Results": the draw slot is scored by the event's own
// rules, and the event keeps what its own form computed. The seven-judge event keeps its seven judges' places (a
// five-judge rescoring would give Ana 25.80 the gold) and scores the draw slot with seven judges (judges 6 and 7 at
// 0 dropped), the five-judge sixteen-competitor event keeps its ranked finalists (as bouts, 1F would win gold).
TEST_F(KataKinds, ADrawFormKeepsWhatTheEventsOwnFormComputed)
{
    struct Case {
        const char* form;
        void (*fill)(Record&);
        Field name, points; // the place the event form gave
        const char *holder, *held;
        const char* drawn; // the draw slot's total
    };
    const Case cases[] = {
        {"UpdateKataEvent7",
         [](Record& r) {
             r.set(f::KE::NOMBRECOMPETIDOR1, QStringLiteral("Ana"));
             scoreSlot(r, "C1", {"10", "10", "7.90", "7.90", "7.90", "0", "0"});
             r.set(f::KE::NOMBRECOMPETIDOR2, QStringLiteral("Ben"));
             scoreSlot(r, "C2", {"8", "8", "8", "8", "8", "8", "8"});
         },
         f::KE::PRIMERLUGARNOMBRE, f::KE::PRIMERLUGARPUNTOS, "Ben", "2.40", "2.40"},
        {"UpdateKataEventC16",
         [](Record& r) {
             const char* scores[] = {"8.00", "7.00", "9.50", "9.00"};
             for (int k = 1; k <= 4; ++k) {
                 r.set(r.indexOf(QStringLiteral("NOMBRECOMPETIDOR%1F").arg(k).toStdString()),
                       QStringLiteral("F%1").arg(k));
                 r.set(r.indexOf(QStringLiteral("APPELIDOCOMPETIDOR%1F").arg(k).toStdString()),
                       QStringLiteral("Finalist"));
                 const char* x = scores[k - 1];
                 scoreSlot(r, QStringLiteral("C%1F").arg(k).toLatin1().constData(), {x, x, x, x, x});
             }
         },
         f::KE::PRIMERLUGARNOMBREFINAL, f::KE::PRIMERLUGARPUNTOSFINAL, "F3 Finalist", "28.50", "24.00"},
    };
    // the finalists are in the register: their names are found when the form looks them up
    for (const char* name : {"F1", "F2", "F3", "F4"}) {
        Table& t = other->table(t::Competidor);
        t.rec().clear();
        t.rec().set(f::CM::NOMBRECOM, QString::fromLatin1(name));
        t.rec().set(f::CM::APELLIDOCOM, QStringLiteral("Finalist"));
        t.rec().set(f::CM::FULLNAMEC, QString::fromLatin1(name) + QStringLiteral(" Finalist"));
        ASSERT_TRUE(t.insert().ok()) << (messages.empty() ? "" : messages.front().text.toStdString());
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const std::int64_t id = storeEvent([&c](Record& r) {
            c.fill(r);
            r.set(f::KE::NOMBRECOMPETIDOR1D, QStringLiteral("Cid"));
        });
        open(id, c.form);
        press(QStringLiteral("?SAVE"));
        EXPECT_EQ(stored(id).str(c.name), QString::fromLatin1(c.holder)) << "the event form's own";
        EXPECT_EQ(stored(id).dec(c.points).toString(2), c.held);
        EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
        QPointer<Procedure> eventForm = form;
        press(ctl::drawForm);
        form = rt->find(QStringLiteral("UpdateKataEventDrawC16"));
        ASSERT_TRUE(form) << "the draw form is open" << (messages.empty() ? "" : messages.front().text.toStdString());
        for (int j = 1; j <= 5; ++j)
            for (const char side : {'T', 'A'})
                type(QStringLiteral("?KE:JUEZ%1%2C1D").arg(j).arg(QLatin1Char(side)), QStringLiteral("8.00"));
        press(QStringLiteral("?SAVE"));
        EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
        const Record r = stored(id);
        EXPECT_EQ(r.str(c.name), QString::fromLatin1(c.holder));
        EXPECT_EQ(r.dec(c.points).toString(2), c.held);
        EXPECT_EQ(r.dec(f::KE::RESULTADOC1D).toString(2), c.drawn);
        EXPECT_EQ(r.str(f::KE::PRIMERLUGARNOMBREDRAW), QStringLiteral("Cid"));
        form->finish(Response::Cancelled);
        QApplication::processEvents();
        form = eventForm;
        close();
    }
}

} // namespace
