#include "kata_rules/traditional.h"

#include <algorithm>
#include <stdexcept>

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

} // namespace qv::kata
