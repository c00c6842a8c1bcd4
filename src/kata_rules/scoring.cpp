/*
 * Turns the judges' scores of one slot into its total and, where the rules ask for them, its tie
 * totals. scoreSlot() chooses between the plain technical sum and the weighted score of both
 * sides; scoreSide() does the sorting, dropping and weighting for either. Nothing is kept between
 * calls.
 */
#include "kata_rules/scoring.h"

#include <stdexcept>

namespace qv::kata {

namespace {

const DecimalValue kZero(0, kResultPlaces);
const DecimalValue kOne = DecimalValue::fromInt(1);

DecimalValue weighted(DecimalValue sum, DecimalValue weight)
{
    // Each side is rounded before the two are added; rounding only their sum could give a total
    // 0.01 apart.
    return (sum * weight).rounded(kResultPlaces);
}

} // namespace

SideScore scoreSide(std::span<const DecimalValue> scores, JudgeRule rule, DecimalValue weight)
{
    // A valid rule has at most kMaxJudges judges, so `sorted` is large enough, and it leaves at
    // least one score to count.
    if (!rule.valid() || scores.size() < static_cast<size_t>(rule.judges))
        throw std::invalid_argument("kata rules: judge rule does not fit the scores");

    // At most seven scores: an insertion sort, ascending.
    std::array<DecimalValue, kMaxJudges> sorted{};
    const auto n = static_cast<size_t>(rule.judges);
    for (size_t i = 0; i < n; ++i) {
        size_t j = i;
        for (; j > 0 && scores[i] < sorted[j - 1]; --j)
            sorted[j] = sorted[j - 1];
        sorted[j] = scores[i];
    }

    SideScore s;
    s.droppedLow = kZero;
    s.droppedHigh = kZero;
    s.middle = kZero;
    for (size_t i = 0; i < n; ++i) {
        // Scores are dropped by position: with kFiveJudges, 8.0, 8.1, 8.2, 8.3 and 8.4 lose 8.0
        // and 8.4, leaving 24.6 in the middle.
        if (i < static_cast<size_t>(rule.dropLow))
            s.droppedLow = s.droppedLow + sorted[i];
        else if (i >= n - static_cast<size_t>(rule.dropHigh))
            s.droppedHigh = s.droppedHigh + sorted[i];
        else
            s.middle = s.middle + sorted[i];
    }
    s.result = weighted(s.middle, weight);
    s.weightedHigh = weighted(s.droppedHigh, weight);
    s.weightedLow = weighted(s.droppedLow, weight);
    return s;
}

SlotResult scoreSlot(const SlotScores& scores, const ScoringRules& rules)
{
    if (rules.technicalSum) {
        SlotResult r;
        const SideScore t = scoreSide(scores.technical, rules.judges, kOne);
        // Takes the sum before weighting and rounding; the technical and athletic results keep
        // their defaults.
        r.total = t.middle;
        if (!rules.addBack)
            return r;
        if (scores.markHigh == kOne)
            r.total = r.total + t.droppedHigh;
        if (scores.markLow == kOne)
            r.total = r.total + t.droppedLow;
        r.tie = TieTotals{t.droppedHigh, t.droppedLow, r.total};
        return r;
    }
    const SideScore t = scoreSide(scores.technical, rules.judges, rules.weights.technical);
    const SideScore a = scoreSide(scores.athletic, rules.judges, rules.weights.athletic);

    SlotResult r;
    r.technical = t.result;
    r.athletic = a.result;
    r.total = t.result + a.result;
    if (!rules.tieMarks)
        return r;

    TieTotals tie;
    tie.high = t.weightedHigh + a.weightedHigh;
    tie.low = t.weightedLow + a.weightedLow;
    const bool high = scores.markHigh == kOne, low = scores.markLow == kOne;
    const bool highClear = scores.markHigh.isZero(), lowClear = scores.markLow.isZero();
    // If both sides hold 8.0 to 8.4 under the default rules, the total is 17.22 + 7.38 = 24.60 and
    // tie.low is 5.60 + 2.40 = 8.00, so a ticked low mark alone gives 32.60.
    if (low && highClear)
        tie.total = r.total + tie.low;
    else if (high && lowClear)
        tie.total = r.total + tie.high;
    else if (high && low)
        tie.total = r.total + tie.high + tie.low;
    else if (highClear && lowClear)
        tie.total = r.total;
    else
        tie.total = kZero; // a mark that is neither ticked nor clear adds nothing
    // The tie total can only raise the total, so the 0 set for an odd mark leaves the score
    // standing.
    if (r.total < tie.total)
        r.total = tie.total;
    r.tie = tie;
    return r;
}

} // namespace qv::kata
