#include "kata_rules/draw_results.h"

namespace qv::kata {

namespace {

size_t index(Family f)
{
    return static_cast<size_t>(f);
}

std::vector<int> kindsOf(DrawJudges judges)
{
    // The five-judge form also serves the seven-judge eight-competitor event.
    return judges == DrawJudges::Five ? std::vector<int>{0, 5, 516, 7} : std::vector<int>{0, 3, 316};
}

} // namespace

ScoringRules threeJudgesPlainSum()
{
    // No weight and no athletic side: the technical scores of the three judges, summed.
    return {kThreeJudges, Weights{db::DecimalValue(1, 0), db::DecimalValue(0, 0)}, false};
}

EventRules drawResultado(DrawJudges judges)
{
    EventRules rules = fiveJudgesFirstEight();
    if (judges == DrawJudges::Three)
        rules.scoring = threeJudgesPlainSum();
    rules.secondPointsAlt = true;
    rules.kinds = kindsOf(judges);
    return rules;
}

EventRules drawSaveResults(DrawJudges judges)
{
    EventRules rules = fiveJudgesElite();
    rules.ranking = kDrawResolution;
    rules.kind = EventKindMark{nullptr, 5};
    rules.kinds = kindsOf(judges);
    if (judges == DrawJudges::Three) {
        rules.scored = {false, false, true, true};
        rules.clearUnscoredTieTotals = true;
        ScoringRules drawSlots = threeJudgesPlainSum();
        drawSlots.tieMarks = true; // the tie totals are worked out (nothing is dropped, so they add nothing)
        rules.familyScoring[index(Family::TieBreak)] = drawSlots;
        rules.totalOnly[index(Family::TieBreak)] = true;
        rules.familyScoring[index(Family::Final)] = ScoringRules{kThreeJudges, Weights{}, true};
    }
    return rules;
}

} // namespace qv::kata
