// One kind per family of kata forms: every family's rules compute the events of their own kind, of none yet and of
// their judge count alone (an earlier build's mark), mark those with their own code, and refuse every other kind by
// name.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "kata_fixture.h"
#include "kata_rules/event_results.h"
#include "kata_rules/kinds.h"
#include "kata_rules/traditional.h"

using namespace qv;
using namespace qv::kata;
using namespace qv::kata::fixture;
using db::DecimalValue;
namespace KE = qv::db::f::KE;

namespace {

struct FamilyRules {
    FormFamily family;
    EventRules save;                       // "Update Results" / "Save Results": marks the family's kind
    std::vector<EventRules> markingNone{}; // "Resultado": computes the same kinds, marks none
};

std::vector<FamilyRules> families()
{
    return {
        {FormFamily::FiveJudgesSixteen, fiveJudgesSixteen()},
        {FormFamily::FiveJudgesElite, fiveJudgesElite(), {fiveJudgesFirstEight()}},
        {FormFamily::ThreeJudgesSixteen, threeJudgesSixteen()},
        {FormFamily::ThreeJudgesElite, threeJudgesElite()},
        {FormFamily::FiveJudgesEight, fiveJudgesEight()},
        {FormFamily::ThreeJudgesEight, threeJudgesSum(), {threeJudgesWeighted()}},
        {FormFamily::SevenJudgesEight, sevenJudges(true), {sevenJudges(false)}},
        {FormFamily::FiveJudgesBout, boutRules(BoutPanel::Five)},
        {FormFamily::ThreeJudgesBout, boutRules(BoutPanel::Three)},
        {FormFamily::SevenJudgesBout, boutRules(BoutPanel::Seven)},
        {FormFamily::Traditional, traditionalRules()},
        {FormFamily::TraditionalTeam, traditionalTeamRules()},
    };
}

} // namespace

// Every family has a code of its own, the sixteen-competitor forms keeping 316 and 516.
TEST(EventKinds, EveryFamilyHasACodeOfItsOwn)
{
    std::set<int> codes;
    for (const EventKind& k : eventKinds()) {
        EXPECT_TRUE(codes.insert(k.code).second) << k.code;
        EXPECT_FALSE(isUnclaimed(k.code)) << k.code;
    }
    EXPECT_EQ(codes.size(), families().size());
    EXPECT_EQ(kindOf(FormFamily::FiveJudgesSixteen).code, 516);
    EXPECT_EQ(kindOf(FormFamily::ThreeJudgesSixteen).code, 316);
}

// Each family's rules against an event of every kind: computed and marked, or refused by name with nothing written.
TEST(EventKinds, EachFamilyComputesItsOwnKindsAndRefusesTheRest)
{
    std::vector<int> every = markedCodes();
    every.insert(every.begin(), 0);
    every.push_back(99);
    for (const FamilyRules& f : families()) {
        const EventKind& own = kindOf(f.family);
        for (const int kind : every) {
            const bool computes = kind == 0 || kind == own.code || (own.judgeCount != 0 && kind == own.judgeCount);
            std::vector<std::pair<const EventRules*, bool>> rules{{&f.save, true}};
            for (const EventRules& r : f.markingNone)
                rules.emplace_back(&r, false);
            for (const auto& [r, marks] : rules) {
                db::Record rec = blankEvent();
                seat(rec, 1, QStringLiteral("Ana"));
                rec.set(KE::KEYDE357, DecimalValue::fromInt(kind));
                const auto why = refusal(rec, *r);
                EXPECT_EQ(why.has_value(), !computes) << own.forms << " on " << kind;
                if (why) {
                    EXPECT_TRUE(why->contains(kindDescription(kind))) << why->toStdString();
                    EXPECT_TRUE(why->contains(
                        QStringLiteral("This form computes %1 events only").arg(QString::fromLatin1(own.forms))))
                        << why->toStdString();
                    continue;
                }
                ASSERT_FALSE(apply(compute(rec, *r), rec));
                EXPECT_EQ(rec.lng(KE::KEYDE357), marks ? own.code : kind) << own.forms << " on " << kind;
            }
        }
    }
}

// The kata lists colour a family's kind as the code of its judge count (the sixteen-competitor codes as themselves,
// the traditional kinds not at all); an unknown code keeps its own.
TEST(EventKinds, ColoursFollowTheJudgeCount)
{
    const std::pair<int, int> cases[] = {{516, 516}, {316, 316}, {526, 5}, {508, 5}, {502, 5},
                                         {326, 3},   {308, 3},   {302, 3}, {708, 7}, {702, 7},
                                         {1508, 0},  {1502, 0},  {5, 5},   {0, 0},   {99, 99}};
    for (const auto& [kind, colour] : cases)
        EXPECT_EQ(colourCode(kind), colour) << kind;
}

// An event that names no family (0, a judge count alone) is a family's only where its events can hold what it holds:
// a competitor in a slot or stage the family has not, or the other side's modality, makes its rules refuse it by what
// it holds and mark nothing; an event of the family's own kind holding the same is computed all the same.
TEST(EventKinds, AnEventNamingNoFamilyIsTheirsOnlyWhereItFits)
{
    const KataLayout& layout = KataLayout::get();
    struct Case {
        FormFamily family;
        EventRules rules;
        int kind;
        const SlotFields* slot; // the slot holding a competitor beyond the first
        const char* modality;
        const char* held; // what the refusal names; nullptr: it fits
    };
    const Case cases[] = {
        {FormFamily::FiveJudgesEight, fiveJudgesEight(), 5, &layout.slot(Family::FirstRound, 12), "Kata 5 Jueces",
         "a competitor in slot 12"},
        {FormFamily::FiveJudgesElite, fiveJudgesElite(), 5, &layout.slot(Family::FirstRound, 12), "Kata 5 Jueces",
         nullptr},
        {FormFamily::FiveJudgesSixteen, fiveJudgesSixteen(), 5, &layout.slot(Family::Final, 2), "",
         "a competitor in slot 2W"},
        {FormFamily::FiveJudgesBout, boutRules(BoutPanel::Five), 0, &layout.slot(Family::FirstRound, 3), "",
         "a competitor in slot 3"},
        {FormFamily::Traditional, traditionalRules(), 0, &layout.slot(Family::TieBreak, 1), "",
         "a competitor in slot 1D"},
        {FormFamily::Traditional, traditionalRules(), 0, &layout.slot(Family::FirstRound, 8), "", nullptr},
        {FormFamily::TraditionalTeam, traditionalTeamRules(), 0, &layout.slot(Family::FirstRound, 2), "kata equipo",
         nullptr},
        {FormFamily::SevenJudgesEight, sevenJudges(true), 7, &layout.slot(Family::FirstRound, 2), "Kata Equipo",
         "the modality Kata Equipo"},
        {FormFamily::ThreeJudgesBout, boutRules(BoutPanel::Three), 3, &layout.slot(Family::FirstRound, 2),
         "Kata 3 Jueces", "the modality Kata 3 Jueces"},
    };
    for (const Case& c : cases) {
        for (const int kind : {c.kind, kindOf(c.family).code}) {
            db::Record rec = blankEvent();
            seat(rec, 1, QStringLiteral("Ana"));
            rec.set(c.slot->firstName, QStringLiteral("Ben"));
            rec.set(KE::MODALIDAD, QString::fromLatin1(c.modality));
            rec.set(KE::KEYDE357, DecimalValue::fromInt(kind));
            const bool refused = c.held && kind == c.kind;
            const auto why = refusal(rec, c.rules);
            EXPECT_EQ(why.has_value(), refused) << kindOf(c.family).forms << " on " << kind;
            EXPECT_EQ(kindToMark(rec, c.rules).has_value(), !refused && kind == c.kind) << kindOf(c.family).forms;
            if (why) {
                EXPECT_TRUE(why->contains(QString::fromLatin1(c.held))) << why->toStdString();
            }
        }
    }
}

// All an event naming no family holds must fit a family's events: the judge count its modality names, the scores of
// judges 4 and 5 (a panel of five), and what another family's save leaves in its slots (a five-judge eight-competitor
// save's highest, lowest and result in the athletic scores; a traditional save's "Alto:" and "Bajo:"; the technical
// and athletic results that the five-judge eight-competitor save never writes). Each save is made by the real rules.
TEST(EventKinds, WhatAnEventHoldsBesidesItsSlotsDecidesWhichFamilyItFits)
{
    const KataLayout& layout = KataLayout::get();
    auto scored = [&layout](db::Record& rec, int judges) {
        for (int n = 1; n <= 3; ++n) {
            seat(rec, n, QStringLiteral("C%1").arg(n));
            for (int j = 1; j <= judges; ++j)
                for (const Kind kind : {Kind::Technical, Kind::Athletic})
                    rec.set(layout.slot(Family::FirstRound, n).score(j, kind), DecimalValue(700 + 10 * j + n, 2));
        }
    };
    auto savedBy = [](EventRules (*rules)()) {
        return [rules](db::Record& rec) { ASSERT_FALSE(apply(compute(rec, rules()), rec)); };
    };
    struct Case {
        const char* what;
        int kind;
        const char* modality;
        int judges;
        std::function<void(db::Record&)> saved;                       // the save that left its results
        std::vector<std::pair<EventRules (*)(), const char*>> opened; // rules, what they refuse it for (nullptr: fit)
    };
    const Case cases[] = {
        {"a five-judge eight-competitor save",
         5,
         "Kata 5 Jueces",
         5,
         savedBy(fiveJudgesEight),
         {{fiveJudgesSixteen, "a five-judge eight-competitor save's highest, lowest and result in slot 1"},
          {fiveJudgesElite, "a five-judge eight-competitor save's highest, lowest and result in slot 1"},
          {fiveJudgesEight, nullptr}}},
        {"a five-judge sixteen-competitor save",
         5,
         "Kata 5 Jueces",
         5,
         savedBy(fiveJudgesSixteen),
         {{fiveJudgesEight, "technical and athletic results in slot 1"}, {fiveJudgesElite, nullptr}}},
        {"a traditional save",
         0,
         "",
         5,
         [](db::Record& rec) { ASSERT_FALSE(applyTraditional(rec)); },
         {{fiveJudgesSixteen, "a traditional save's highest and lowest in slot 1"},
          {fiveJudgesEight, "a traditional save's highest and lowest in slot 1"},
          {traditionalRules, nullptr}}},
        {"five judges' scores, unmarked",
         0,
         "",
         5,
         {},
         {{threeJudgesSum, "scores of judge 4 in slot 1"},
          {threeJudgesSixteen, "scores of judge 4 in slot 1"},
          {fiveJudgesEight, nullptr},
          {traditionalRules, nullptr}}},
        {"seven judges' scores, unmarked",
         0,
         "",
         7,
         {},
         {{fiveJudgesSixteen, nullptr}, {fiveJudgesEight, nullptr}, {[] { return sevenJudges(true); }, nullptr}}},
        {"kind 3 named five judges",
         3,
         "Kata 5 Jueces",
         3,
         {},
         {{threeJudgesSum, "the modality Kata 5 Jueces (5 judges)"},
          {threeJudgesSixteen, "the modality Kata 5 Jueces (5 judges)"}}},
        {"kind 0 named three judges",
         0,
         "kata 3 jueces 16",
         3,
         {},
         {{threeJudgesSixteen, nullptr}, {fiveJudgesSixteen, "(3 judges)"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db::Record rec = blankEvent();
        scored(rec, c.judges);
        rec.set(KE::MODALIDAD, QString::fromLatin1(c.modality));
        if (c.saved)
            c.saved(rec);
        rec.set(KE::KEYDE357, DecimalValue::fromInt(c.kind)); // as an earlier build left it
        for (const auto& [rules, held] : c.opened) {
            const EventRules r = rules();
            const auto why = refusal(rec, r);
            EXPECT_EQ(why.has_value(), held != nullptr) << r.formKind << ": " << why.value_or(QString()).toStdString();
            if (!why || !held)
                continue;
            EXPECT_TRUE(why->contains(QString::fromLatin1(held))) << why->toStdString();
            EXPECT_FALSE(kindToMark(rec, r)) << r.formKind;
        }
    }
}
