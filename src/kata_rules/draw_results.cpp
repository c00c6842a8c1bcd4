#include "kata_rules/draw_results.h"

#include "database/record.h"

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

std::optional<std::string> scoreRefusal(const db::Record& event, int field, const db::DecimalValue& value)
{
    const auto& def = event.def().fields()[static_cast<size_t>(field)];
    if (value.fits(def.type.digits, def.type.places))
        return std::nullopt;
    const int whole = def.type.digits - def.type.places;
    std::string most(static_cast<size_t>(whole), '9');
    if (def.type.places > 0)
        most += "." + std::string(static_cast<size_t>(def.type.places), '9');
    return event.def().prefix() + ":" + def.name + " holds at most " + most + ": " + value.toString(def.type.places) +
           " cannot be stored.";
}

} // namespace qv::kata
