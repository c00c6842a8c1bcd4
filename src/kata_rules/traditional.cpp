#include "kata_rules/traditional.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "database/record.h"

namespace qv::kata {

namespace {

const db::DecimalValue kZero(0, 2);
const db::DecimalValue kOne = db::DecimalValue::fromInt(1);

struct Spread {
    db::DecimalValue high, low, middle;
};

Spread spread(std::span<const db::DecimalValue> scores)
{
    if (scores.size() < static_cast<size_t>(kTraditionalJudges))
        throw std::invalid_argument("kata rules: five scores expected");
    const auto five = scores.first(kTraditionalJudges);
    const auto [lo, hi] = std::minmax_element(five.begin(), five.end());
    db::DecimalValue sum = kZero;
    for (const auto& s : five)
        sum = sum + s;
    return {*hi + kZero, *lo + kZero, sum - *hi - *lo};
}

} // namespace

bool boxTicked(const db::DecimalValue& box)
{
    return box == kOne;
}

TraditionalScore scoreTraditional(std::span<const db::DecimalValue> scores, const db::DecimalValue& boxHigh,
                                  const db::DecimalValue& boxLow)
{
    const Spread s = spread(scores);
    TraditionalScore r{s.high, s.low, s.middle, s.middle};
    if (boxTicked(boxHigh))
        r.tiebreak = r.tiebreak + s.high;
    if (boxTicked(boxLow))
        r.tiebreak = r.tiebreak + s.low;
    return r;
}

BoutSide scoreBoutSide(std::span<const db::DecimalValue> scores, const db::DecimalValue& boxHigh,
                       const db::DecimalValue& boxLow)
{
    const TraditionalScore t = scoreTraditional(scores, boxHigh, boxLow);
    return {t.high, t.low, t.tiebreak};
}

BoutWinner boutWinner(const db::DecimalValue& aka, const db::DecimalValue& ao)
{
    if (aka > ao)
        return BoutWinner::Aka;
    if (ao > aka)
        return BoutWinner::Ao;
    return BoutWinner::Draw;
}

EventRules traditionalRules()
{
    EventRules rules;
    rules.scoring = {kFiveJudges, Weights{}, false, true};
    rules.ranking = kEightShared;
    rules.scored = {true, false, false, false};
    rules.secondPointsAlt = true;
    rules.clearTieBreakers = false;
    rules.kinds = {0};
    rules.formKind = "traditional";
    return rules;
}

std::optional<Overflow> applyTraditional(db::Record& event)
{
    // The tiebreak values first, so that nothing is written when one of them does not fit.
    std::vector<std::pair<int, db::DecimalValue>> writes;
    for (int n = 1; n <= 8; ++n) {
        const std::string c = "C" + std::to_string(n);
        std::vector<db::DecimalValue> scores;
        for (int j = 1; j <= kTraditionalJudges; ++j)
            scores.push_back(event.dec(event.indexOf("JUEZ" + std::to_string(j) + "T" + c)));
        const TraditionalScore t =
            scoreTraditional(scores, event.dec(event.indexOf("KTDBOXA" + c)), event.dec(event.indexOf("KTDBOXB" + c)));
        writes.emplace_back(event.indexOf("KTDESEA" + c), t.high);
        writes.emplace_back(event.indexOf("KTDESEB" + c), t.low);
        writes.emplace_back(event.indexOf("RESULTADOT" + c), t.total);
        writes.emplace_back(event.indexOf("RESULTADOA" + c), t.tiebreak);
    }
    const auto& fields = event.def().fields();
    for (const auto& [field, value] : writes) {
        const auto& type = fields[static_cast<size_t>(field)].type;
        if (!value.fits(type.digits, type.places))
            return Overflow{event.def().prefix() + ":" + fields[static_cast<size_t>(field)].name, value};
    }
    if (auto overflow = apply(compute(event, traditionalRules()), event))
        return overflow;
    for (const auto& [field, value] : writes)
        if (event.dec(field) != value)
            event.set(field, value);
    return std::nullopt;
}

} // namespace qv::kata
