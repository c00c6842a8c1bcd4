// Scoring one competitor slot from its judges' technical and athletic scores.
//
// Each side drops its highest and lowest scores as the judge rule says (exactly that many, also when several
// judges gave the same score; a judge who has not scored counts as 0), weights the sum of the others and
// rounds it to two places, half away from zero, as the result fields do. The slot's total is the sum of the
// two rounded sides. The "Hi Scored" and "Low Scored" marks add the weighted dropped scores back to break a
// tie. All arithmetic is exact (DecimalValue).
#pragma once

#include <array>
#include <optional>
#include <span>

#include "kata_rules/layout.h"
#include "database/decimal.h"

namespace qv::kata {

using db::DecimalValue;

// How many judges score a slot and how many of their highest and lowest scores each side drops.
struct JudgeRule {
    int judges;
    int dropHigh;
    int dropLow;

    constexpr bool valid() const
    {
        return judges >= 1 && judges <= kMaxJudges && dropHigh >= 0 && dropLow >= 0 && dropHigh + dropLow < judges;
    }
};

inline constexpr JudgeRule kThreeJudges{3, 0, 0};
inline constexpr JudgeRule kFiveJudges{5, 1, 1};
inline constexpr JudgeRule kSevenJudges{7, 2, 2};

struct Weights {
    DecimalValue technical{7, 1}; // 0.7
    DecimalValue athletic{3, 1};  // 0.3
};

struct ScoringRules {
    JudgeRule judges = kFiveJudges;
    Weights weights;
    bool tieMarks = true; // work out the tie totals and raise the total where a mark asks for it
    // The total is the plain sum of the technical scores that count, unweighted; the athletic scores and the
    // weighted sides are neither read nor written.
    bool technicalSum = false;
    // With technicalSum: the marks are keep switches. "Hi Scored" at exactly 1 adds the dropped highest scores
    // back, "Low Scored" at exactly 1 the dropped lowest (any other value adds nothing); the tie totals then
    // hold the dropped highest, the dropped lowest and the total.
    bool addBack = false;
};

// Results and tie totals have two places.
inline constexpr int kResultPlaces = 2;

// One side (technical or athletic) of a slot.
struct SideScore {
    DecimalValue droppedHigh;  // sum of the dropped highest scores
    DecimalValue droppedLow;   // sum of the dropped lowest scores
    DecimalValue middle;       // sum of the scores that count
    DecimalValue result;       // middle x weight, rounded
    DecimalValue weightedHigh; // droppedHigh x weight, rounded
    DecimalValue weightedLow;  // droppedLow x weight, rounded
};

// `scores` holds judge 1 first; only the first rule.judges of them are read.
SideScore scoreSide(std::span<const DecimalValue> scores, JudgeRule rule, DecimalValue weight);

// What the judges gave one slot, and its two tie marks as the record holds them.
struct SlotScores {
    std::array<DecimalValue, kMaxJudges> technical{};
    std::array<DecimalValue, kMaxJudges> athletic{};
    DecimalValue markHigh; // "Hi Scored"
    DecimalValue markLow;  // "Low Scored"
};

struct TieTotals {
    DecimalValue high;  // weighted dropped highest scores of both sides
    DecimalValue low;   // weighted dropped lowest scores of both sides
    DecimalValue total; // the total with what the marks add; 0 when a mark holds neither 0 nor 1
};

struct SlotResult {
    DecimalValue technical;       // weighted technical result
    DecimalValue athletic;        // weighted athletic result
    DecimalValue total;           // technical + athletic, raised to the tie total when that is greater
    std::optional<TieTotals> tie; // when the rules work out the tie totals
};

SlotResult scoreSlot(const SlotScores& scores, const ScoringRules& rules);

} // namespace qv::kata
