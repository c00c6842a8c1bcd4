// One kind per family of kata forms, through the real windows: each form that marks a kind stores an event, then
// every kata list shows it or not, and every kata form and both draw forms compute it or refuse it with their
// message. A new event is its form's family's from its opening write; an earlier build's event, which names no
// family, is open to the families of its judge count whose events hold what it holds, and the first of them that
// saves it makes it its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "arenadesk/draw/draw_form.h"
#include "arenadesk/kata_event_lists/event_lists.h"
#include "arenadesk/kata_forms/controls.h"
#include "arenadesk/kata_forms/form.h"
#include "arenadesk/kata_forms/kata_forms.h"
#include "arenadesk/kata_results/final_results.h"
#include "database/fields/Competidor.h"
#include "database/fields/KataEvent.h"
#include "framework/list.h"
#include "framework/list_model.h"
#include "form_fixtures.h"
#include "kata_rules/kinds.h"
#include "kata_rules/layout.h"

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
        arenadesk::kata_results::registerFinalResults(*rt);
        test::registerStubPickers(*rt);
        ASSERT_NO_FATAL_FAILURE(openHost());
        ASSERT_NO_FATAL_FAILURE(addKataReferences());
    }

    // An event with two competitors scored by `judges` judges, marked `kind` by another station (`more` adds its other
    // fields).
    std::int64_t scoredEvent(int kind, int judges, const std::function<void(Record&)>& more = {})
    {
        return storeEvent([kind, judges, &more](Record& r) {
            if (more)
                more(r);
            r.set(f::KE::KEYDE357, DecimalValue::fromInt(kind));
            for (int n = 1; n <= 2; ++n) {
                r.set(r.indexOf(QStringLiteral("NOMBRECOMPETIDOR%1").arg(n).toStdString()),
                      n == 1 ? QStringLiteral("Ana") : QStringLiteral("Ben"));
                for (int j = 1; j <= judges; ++j)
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
        const std::int64_t id = scoredEvent(0, kata::kindOf(m.family).judges);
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
        const std::int64_t id = scoredEvent(c.legacy, c.legacy);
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

// A new event is of its form's family from the form's opening write on, and stays so after "Registrar Competidores":
// while it is being entered only its own family's list shows it.
TEST_F(KataKinds, ANewEventIsItsFormsFamilysFromItsOpeningWrite)
{
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.form);
        auto* list = qobject_cast<ListProcedure*>(rt->start(QString::fromLatin1(m.list)));
        ASSERT_TRUE(list);
        QApplication::processEvents();
        pressOn(list, list->decl().controls.insert);
        form = rt->find(QString::fromLatin1(m.form));
        ASSERT_TRUE(form) << "the form is open";
        auto* entering = qobject_cast<FormProcedure*>(form.data());
        ASSERT_TRUE(entering);
        const std::int64_t id = entering->table().rec().lng(f::KE::NUMERODECOMPETICION);
        for (const bool registered : {false, true}) {
            if (registered)
                press(ctl::registerAll);
            EXPECT_EQ(stored(id).lng(f::KE::KEYDE357), kata::kindOf(m.family).code)
                << (registered ? "registered" : "opened");
        }
        for (const Member& other : kMembers)
            EXPECT_EQ(contains(shownIn(other.list), id), other.family == m.family) << other.list;
        close();
        list->finish(Response::Completed);
        QApplication::processEvents();
        messages.clear();
    }
}

// An earlier build's event, marked 0 or with a judge count alone, is shown by the lists of the families of that count
// whose events can hold what it holds (its competitors' slots and stages); every other form refuses it with its
// message, writing nothing (neither OK nor the draw button marks it), and a form of a family it fits computes it and
// makes it its own. The lists tell the families apart by the slots alone: one that the rest of its contents does not
// fit (its modality, the judges scored, what another family's save left in it) shows it, and its form refuses it.
TEST_F(KataKinds, AnEarlierBuildsEventIsOpenOnlyToTheFamiliesItFits)
{
    using F = FormFamily;
    struct Case {
        const char* what;
        int kind;
        const char* modality;
        std::vector<const char*> named; // the slots holding a competitor: "12", "1F"
        std::vector<F> fits;
        std::optional<F> claimer;
        std::vector<F> refusedByContents{};      // their lists show it, their forms refuse it
        int judges = 5;                          // the judges with scores in the named slots
        kata::EventRules (*savedBy)() = nullptr; // what the family that made it stored with it
    };
    const std::vector<F> threeJudges{F::ThreeJudgesSixteen, F::ThreeJudgesElite, F::ThreeJudgesEight};
    const Case cases[] = {
        {"elite five-judge",
         5,
         "Kata 5 Jueces",
         {"1", "2", "12", "1F", "2F", "1W", "2W"},
         {F::FiveJudgesElite},
         F::FiveJudgesElite},
        {"five-judge eight",
         5,
         "Kata 5 Jueces",
         {"1", "2", "3", "8", "1D", "2D"},
         {F::FiveJudgesSixteen, F::FiveJudgesElite, F::FiveJudgesEight},
         F::FiveJudgesEight},
        {"five-judge eight saved",
         5,
         "Kata 5 Jueces",
         {"1", "2", "3", "4"},
         {F::FiveJudgesEight},
         F::FiveJudgesEight,
         {F::FiveJudgesSixteen, F::FiveJudgesElite},
         5,
         kata::fiveJudgesEight},
        {"seven-judge eight", 7, "Kata 7 Jueces", {"1", "2", "3"}, {F::SevenJudgesEight}, F::SevenJudgesEight},
        {"three-judge bout", 3, "Kata Equipo", {"1", "2"}, {F::ThreeJudgesBout}, F::ThreeJudgesBout, threeJudges, 3},
        {"traditional",
         0,
         "",
         {"1", "2", "3"},
         {F::FiveJudgesSixteen, F::FiveJudgesElite, F::FiveJudgesEight, F::SevenJudgesEight, F::Traditional,
          F::TraditionalTeam},
         F::Traditional,
         threeJudges},
        {"unmarked five judges",
         0,
         "Kata 5 Jueces",
         {"1", "2", "3"},
         {F::FiveJudgesSixteen, F::FiveJudgesElite, F::FiveJudgesEight, F::Traditional},
         F::FiveJudgesSixteen,
         {F::ThreeJudgesSixteen, F::ThreeJudgesElite, F::ThreeJudgesEight, F::SevenJudgesEight, F::TraditionalTeam}},
        {"three judges by its kind, five by its modality and scores",
         3,
         "Kata 5 Jueces",
         {"1", "2", "3"},
         {},
         std::nullopt,
         threeJudges},
        {"team traditional",
         0,
         "Kata Equipo",
         {"1", "2", "3"},
         {F::TraditionalTeam},
         F::TraditionalTeam,
         {F::FiveJudgesSixteen, F::FiveJudgesElite, F::ThreeJudgesSixteen, F::ThreeJudgesElite, F::FiveJudgesEight,
          F::ThreeJudgesEight, F::SevenJudgesEight, F::Traditional}},
    };
    const kata::KataLayout& layout = kata::KataLayout::get();
    auto slotOf = [&layout](const QString& name) -> const kata::SlotFields& {
        const QChar round = name.back();
        if (round.isDigit())
            return layout.slot(kata::Family::FirstRound, name.toInt());
        const kata::Family f = round == QLatin1Char('F')   ? kata::Family::SemiFinal
                               : round == QLatin1Char('W') ? kata::Family::Final
                                                           : kata::Family::TieBreak;
        return layout.slot(f, name.chopped(1).toInt());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int64_t id = storeEvent([&](Record& r) {
            r.set(f::KE::KEYDE357, DecimalValue::fromInt(c.kind));
            r.set(f::KE::MODALIDAD, QString::fromLatin1(c.modality));
            for (const char* slot : c.named) {
                const kata::SlotFields& fields = slotOf(QString::fromLatin1(slot));
                r.set(fields.firstName, QStringLiteral("N") + QString::fromLatin1(slot));
                r.set(fields.lastName, QStringLiteral("Ruiz"));
                for (int j = 1; j <= c.judges; ++j)
                    r.set(fields.score(j, kata::Kind::Technical), DecimalValue(900 - 50 * (j % 3), 2));
            }
            if (c.savedBy) { // as that family's save left it, its kind set back
                ASSERT_FALSE(kata::apply(kata::compute(r, c.savedBy()), r));
                r.set(f::KE::KEYDE357, DecimalValue::fromInt(c.kind));
            }
        });
        auto in = [](const std::vector<F>& families, F f) {
            return std::find(families.begin(), families.end(), f) != families.end();
        };
        auto fits = [&](F f) { return in(c.fits, f); };
        for (const Member& list : kMembers)
            EXPECT_EQ(contains(shownIn(list.list), id), fits(list.family) || in(c.refusedByContents, list.family))
                << list.list;
        const std::int64_t version = stored(id).version();
        for (const Member& m : kMembers) {
            if (fits(m.family))
                continue;
            SCOPED_TRACE(m.form);
            open(id, m.form);
            if (m.reread)
                press(QString::fromLatin1(m.reread));
            messages.clear();
            press(QStringLiteral("?SAVE"));
            ASSERT_FALSE(messages.empty()) << "refused";
            EXPECT_TRUE(messages.front().text.contains(QStringLiteral("This form computes %1 events only")
                                                           .arg(QString::fromLatin1(kata::kindOf(m.family).forms))))
                << messages.front().text.toStdString();
            press(ctl::drawForm); // where the form has the button
            for (const DrawMember& draw : kDraws)
                EXPECT_FALSE(rt->find(QString::fromLatin1(draw.form))) << "no draw form opens on it";
            press(ctl::ok);
            QApplication::processEvents();
            if (form)
                close();
            EXPECT_EQ(stored(id).version(), version) << "nothing written";
            messages.clear();
        }
        if (!c.claimer)
            continue;
        const Member& claimer = *std::find_if(std::begin(kMembers), std::end(kMembers),
                                              [&c](const Member& m) { return m.family == c.claimer; });
        // Where its contents fit other families too, the claiming save asks first: "&No" scores and marks nothing.
        const bool asks = c.fits.size() > 1;
        claims.clear();
        if (asks) {
            const Record before = stored(id);
            claimAnswer = 1;
            EXPECT_TRUE(computeIn(claimer.form, id, claimer.reread).isEmpty());
            claimAnswer = 0;
            const Record after = stored(id);
            EXPECT_EQ(after.lng(f::KE::KEYDE357), c.kind) << "not claimed after No";
            for (const Field field : {f::KE::RESULTADOC1, f::KE::PRIMERLUGARPUNTOS})
                EXPECT_EQ(after.dec(field), before.dec(field)) << "not scored after No";
        }
        EXPECT_TRUE(computeIn(claimer.form, id, claimer.reread).isEmpty());
        ASSERT_EQ(claims.size(), asks ? 2u : 0u);
        if (asks) {
            EXPECT_TRUE(claims.front().text.contains(kata::kindOf(*c.claimer).event))
                << claims.front().text.toStdString();
        }
        EXPECT_EQ(stored(id).lng(f::KE::KEYDE357), kata::kindOf(*c.claimer).code);
        for (const Member& list : kMembers) {
            if (!fits(list.family))
                continue;
            EXPECT_EQ(contains(shownIn(list.list), id), list.family == c.claimer) << list.list;
        }
    }
}

// An earlier build's event that no family has claimed yet (0 or a judge count alone, no modality), opened with
// Change in a form of a family it fits and cancelled, is left as it was: the opening writes no modality into it,
// which would decide its family, so every family it fitted still fits it. Opened again and saved, it is that
// family's, its modality written with its kind.
TEST_F(KataKinds, AnUnclaimedEventOpenedAndCancelledIsLeftForEveryFamilyItFits)
{
    auto fitting = [](const Record& r) {
        std::vector<FormFamily> out;
        for (const kata::EventKind& k : kata::eventKinds()) {
            const std::vector<int> codes = kata::codesOf(k.family);
            if (std::find(codes.begin(), codes.end(), r.lng(f::KE::KEYDE357)) != codes.end() &&
                !kata::misfit(r, k.family))
                out.push_back(k.family);
        }
        return out;
    };
    for (const Member& m : kMembers) {
        const kata::EventKind& kind = kata::kindOf(m.family);
        std::vector<int> legacies{0};
        if (kind.judgeCount != 0)
            legacies.push_back(kind.judgeCount);
        for (const int legacy : legacies) {
            SCOPED_TRACE(std::string(m.form) + " on kind " + std::to_string(legacy));
            // what an earlier build stored besides, so that the opening finds no other blank to fill
            const std::int64_t id = scoredEvent(legacy, kind.judges, [](Record& r) {
                r.set(f::KE::CODIGOEVENTO, QStringLiteral("T2024"));
                r.set(f::KE::DIVICION, QStringLiteral("MIXTA"));
                r.set(f::KE::CATEGORIACODE, QStringLiteral("MIXTA"));
                r.set(f::KE::TATAMIMATSNO, QStringLiteral("TATAMI MAT 1"));
                r.set(f::KE::COLORROJO, QStringLiteral("AKA"));
                r.set(f::KE::COLORAZUL, QStringLiteral("AO"));
            });
            const Record before = stored(id);
            const std::vector<FormFamily> fitted = fitting(before);
            ASSERT_TRUE(std::find(fitted.begin(), fitted.end(), m.family) != fitted.end());

            open(id, m.form);
            press(ctl::cancel);
            QApplication::processEvents();
            EXPECT_EQ(response, Response::Cancelled);
            const Record after = stored(id);
            EXPECT_EQ(after.version(), before.version());
            EXPECT_EQ(after.str(f::KE::MODALIDAD), "");
            EXPECT_EQ(after.lng(f::KE::KEYDE357), legacy);
            EXPECT_EQ(fitting(after), fitted);

            open(id, m.form);
            const QString modality = qobject_cast<KataEventC16Form*>(form.data())->variant().modality;
            press(ctl::ok);
            EXPECT_EQ(response, Response::Completed);
            EXPECT_EQ(stored(id).lng(f::KE::KEYDE357), kind.code);
            EXPECT_EQ(stored(id).str(f::KE::MODALIDAD), modality);
            EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
            messages.clear();
        }
    }
}

// Sets every judge's technical and athletic score of slot `suffix` ("C1", "C2F", "C1D") from `scores`, judge 1
// first.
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

// An event form's "Drawl Resolution", then the draw form's "Save Results": the draw slot is scored by the event's
// own rules, and the event keeps what its own form computed. The seven-judge event keeps its seven judges' places
// (a five-judge rescoring would give Ana 25.80 the gold) and scores the draw slot with seven judges (judges 6 and 7
// at 0 dropped), the five-judge sixteen-competitor event keeps its ranked finalists (as bouts, 1F would win gold).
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

// An event of a kind no kata form uses (another tool's 99) shows in no kata list; each list names it as it opens by
// its file, row and field, and still shows the events of its own family.
TEST_F(KataKinds, AnEventOfAKindNoFormUsesShowsInNoListAndIsNamed)
{
    const std::int64_t foreign = scoredEvent(99, 5);
    const std::int64_t rowId = stored(foreign).rowId();
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.list);
        const std::int64_t own = scoredEvent(kata::kindOf(m.family).code, kata::kindOf(m.family).judges);
        messages.clear();
        const std::vector<std::int64_t> shown = shownIn(m.list);
        EXPECT_FALSE(contains(shown, foreign));
        EXPECT_TRUE(contains(shown, own));
        QStringList named;
        for (const fw::Message& m : messages)
            if (m.text.contains(QStringLiteral("KE:KEYDE357")))
                named << m.text;
        ASSERT_EQ(named.size(), 1) << named.join(QLatin1Char('\n')).toStdString();
        const QString& said = named.front();
        EXPECT_TRUE(said.contains(QStringLiteral("KataEvent"))) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("in its row %1 the field KE:KEYDE357 holds 99").arg(rowId)))
            << said.toStdString();
    }
}

// A tie at the top of each eight-competitor family: "Save Results" puts the manual-result marker on both places the
// level competitors fill and names the next competitor third; once the draw form has ranked the two, "Final Results"
// shows them in the draw's order (the higher slot winning it here), the places as stored keeping the marker. The
// traditional form, which has no draw, marks its ties at gold and at bronze the same way and keeps the silver points.
TEST_F(KataKinds, ATieAtTheTopIsMarkedThenShownInTheDrawsOrder)
{
    struct Case {
        FormFamily family;
        const char* draw; // nullptr: the form has no draw
        int judges;
        bool athletic;                   // the draw slots take athletic scores too
        std::vector<const char*> scores; // each slot's score from every judge
    };
    const Case cases[] = {
        {FormFamily::FiveJudgesEight, "UpdateKataEventDrawC16", 5, false, {"8.00", "8.00", "7.50", "7.00"}},
        {FormFamily::ThreeJudgesEight, "UpdateKataEventDrawC16J3", 3, false, {"8.00", "8.00", "7.50", "7.00"}},
        {FormFamily::SevenJudgesEight, "UpdateKataEventDrawC16", 7, true, {"8.00", "8.00", "7.50", "7.00"}},
        {FormFamily::Traditional, nullptr, 5, false, {"8.00", "8.00", "7.70", "7.50", "7.50", "7.00"}},
    };
    const QString marker = QString::fromLatin1(kata::kManualResult).trimmed();
    const char* names[] = {"Ann", "Ben", "Cal", "Dan", "Eve", "Fay"};
    for (const Case& c : cases) {
        const kata::EventKind& kind = kata::kindOf(c.family);
        SCOPED_TRACE(kind.forms);
        const Member& m = *std::find_if(std::begin(kMembers), std::end(kMembers),
                                        [&c](const Member& x) { return x.family == c.family; });
        const std::int64_t id = storeEvent([&](Record& r) {
            r.set(f::KE::KEYDE357, DecimalValue::fromInt(kind.code));
            for (size_t n = 1; n <= c.scores.size(); ++n) {
                const std::string sn = std::to_string(n);
                r.set(r.indexOf("NOMBRECOMPETIDOR" + sn), QString::fromLatin1(names[n - 1]));
                for (int j = 1; j <= c.judges; ++j)
                    for (const char side : {'T', 'A'})
                        r.setText(r.indexOf("JUEZ" + std::to_string(j) + side + "C" + sn),
                                  QString::fromLatin1(c.scores[n - 1]));
            }
            r.set(f::KE::NOMBRECOMPETIDOR1D, QStringLiteral("Ann"));
            r.set(f::KE::NOMBRECOMPETIDOR2D, QStringLiteral("Ben"));
        });
        EXPECT_TRUE(computeIn(m.form, id).isEmpty());
        Record r = stored(id);
        EXPECT_EQ(r.str(f::KE::PRIMERLUGARNOMBRE).trimmed(), marker);
        EXPECT_EQ(r.str(f::KE::SEGUNDOLUGARNOMBRE).trimmed(), marker);
        EXPECT_EQ(r.dec(f::KE::PRIMERLUGARPUNTOS), r.dec(f::KE::RESULTADOC1)) << "the tied points are kept";
        EXPECT_EQ(r.dec(f::KE::SEGUNDOLUGARPUNTOS1), r.dec(f::KE::RESULTADOC2)) << "the silver points are kept";
        EXPECT_EQ(r.dec(f::KE::DESPLEGAEMPATES1).toInt(), 2);
        EXPECT_EQ(r.str(f::KE::TERCERLUGARNOMBRE), "Cal");
        EXPECT_EQ(r.str(f::KE::CUARTOLUGARNOMBRE).trimmed(), c.scores.size() > 4 ? marker : QStringLiteral("Dan"))
            << "a tie at bronze takes the second bronze; nobody below it does";

        auto finalResults = [&]() {
            open(id, "PantallaJueces5Competitor8Finales");
            QStringList shown;
            for (const char* field : {"PRIMERLUGARNOMBRE", "SEGUNDOLUGARNOMBRE", "TERCERLUGARNOMBRE"})
                shown << qobject_cast<QLineEdit*>(widget(QStringLiteral("?KE:") + QString::fromLatin1(field)))
                             ->text()
                             .trimmed();
            close();
            return shown;
        };
        EXPECT_EQ(finalResults(), (QStringList{marker, marker, QStringLiteral("Cal")})) << "before the draw";
        if (!c.draw)
            continue;

        // the draw form: Ben's judges above Ann's
        open(id, c.draw);
        for (int j = 1; j <= c.judges; ++j)
            for (const char side : {'T', 'A'}) {
                if (side == 'A' && !c.athletic)
                    continue;
                type(QStringLiteral("?KE:JUEZ%1%2C1D").arg(j).arg(QLatin1Char(side)), QStringLiteral("8"));
                type(QStringLiteral("?KE:JUEZ%1%2C2D").arg(j).arg(QLatin1Char(side)), QStringLiteral("9"));
            }
        messages.clear();
        press(ctl::save);
        EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages.front().text.toStdString());
        close();
        r = stored(id);
        EXPECT_EQ(r.str(f::KE::PRIMERLUGARNOMBREDRAW), "Ben");
        EXPECT_EQ(r.str(f::KE::PRIMERLUGARNOMBRE).trimmed(), marker) << "the event's places as its form left them";
        EXPECT_EQ(finalResults(), (QStringList{QStringLiteral("Ben"), QStringLiteral("Ann"), QStringLiteral("Cal")}))
            << "after the draw";
    }
}
