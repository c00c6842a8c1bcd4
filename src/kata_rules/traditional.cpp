/*
 * Scores the traditional kata events and the team kata bouts on a database record. Judge scores
 * and tiebreaker boxes are read from the record, turned into totals by the pure scoring functions,
 * and collected in a list of pending writes. Each value in that list is checked against its
 * field's size before the record is touched, so a total that does not fit leaves the record as it
 * was. The event rules built here tell the shared ranking code which slots to score and how to
 * place them. The bout path ranks its own freshly computed totals, while the traditional path
 * stores its totals first and lets the ranking read them back.
 */
#include "kata_rules/traditional.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "database/record.h"
#include "kata_rules/layout.h"
#include "kata_rules/ranking.h"

namespace qv::kata {

namespace {

const db::DecimalValue kZero(0, 2);
const db::DecimalValue kOne = db::DecimalValue::fromInt(1);

struct Spread {
    db::DecimalValue high, low, middle;
};

// A judge whose score is missing counts as 0.
Spread spread(std::span<const db::DecimalValue> scores)
{
    std::array<db::DecimalValue, kTraditionalJudges> five{};
    // Exactly five scores are used: extra ones are ignored and short input is padded with 0. One
    // missing judge is harmless to the middle, as the 0 is the dropped lowest: 7, 7, 7, 7 and a
    // gap give 28 - 7 - 0 = 21. With two missing, one 0 stays in the middle: 7, 7, 7 give 21 - 7 -
    // 0 = 14.
    for (size_t i = 0; i < five.size(); ++i)
        five[i] = i < scores.size() ? scores[i] + kZero : kZero;
    // The results are iterators into `five`, so the array must stay unchanged until the return has
    // read them.
    const auto [lo, hi] = std::minmax_element(five.begin(), five.end());
    db::DecimalValue sum = kZero;
    for (const auto& s : five)
        sum = sum + s;
    // One highest and one lowest are taken off the sum, so a tie for either drops a single score.
    // For 7.0, 7.2, 7.4, 7.6 and 8.0 the sum is 37.2 and the middle 37.2 - 8.0 - 7.0 = 22.2.
    return {*hi, *lo, sum - *hi - *lo};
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
    // Total and tiebreak both start at the middle sum; the boxes below raise only the tiebreak, so
    // the total stays usable for ranking. With a middle of 22.2, high 8.0 and low 7.0, ticking the
    // high box gives a tiebreak of 30.2, ticking both gives 37.2.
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
    // The tiebreak value is handed on as the side's total; the plain total is dropped here, which
    // is how a ticked box can decide a bout.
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

// Asks outranks() in both directions, because a false answer one way can mean either that the
// other side is ahead or that the two are level.
BoutWinner sidesWinner(const Contender& aka, const Contender& ao)
{
    if (outranks(aka, ao))
        return BoutWinner::Aka;
    if (outranks(ao, aka))
        return BoutWinner::Ao;
    return BoutWinner::Draw;
}

EventRules traditionalRules()
{
    EventRules rules;
    rules.scoring = {kFiveJudges, Weights{}, false, true};
    rules.ranking = kEightRanked;
    rules.scored = {true, false, false, false};
    rules.secondPointsAlt = true;
    rules.clearTieBreakers = false;
    return ownedBy(rules, FormFamily::Traditional);
}

EventRules traditionalTeamRules()
{
    EventRules rules = traditionalRules();
    // Only Aka and Ao are rescored from the judges' cards. Slots 3 to 8 enter the ranking with the
    // totals already in the record.
    rules.scoredSlots = 2;
    rules.tiebreakSettlesLevel = true;
    return ownedBy(rules, FormFamily::TraditionalTeam);
}

namespace {

// The slots that `rules` score get their Alto, Bajo, technical and tiebreak totals; then the rules' results.
std::optional<Overflow> applyTraditionalRules(db::Record& event, const EventRules& rules)
{
    // The tiebreak values first, so that nothing is written when one of them does not fit.
    std::vector<std::pair<int, db::DecimalValue>> writes;
    // A scoredSlots of 0 or less means no limit of its own: all first-round slots are scored.
    const int scored = rules.scoredSlots > 0 ? rules.scoredSlots : rules.ranking.firstRoundSlots;
    for (int n = 1; n <= scored; ++n) {
        // Field names end in "C" and the slot number: for slot 2, judge 3's technical score is
        // JUEZ3TC2 and the high box KTDBOXAC2.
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
    // The first value too large for its field ends the call while the record is still untouched.
    for (const auto& [field, value] : writes) {
        const auto& type = fields[static_cast<size_t>(field)].type;
        if (!value.fits(type.digits, type.places))
            return Overflow{event.def().prefix() + ":" + fields[static_cast<size_t>(field)].name, value};
    }
    // The scored slots' tiebreak totals go in first, since the places may read them; a result that then does not
    // fit puts them back, so that nothing is written.
    std::vector<std::pair<int, db::DecimalValue>> before;
    // Only fields whose value changes are set, and their old values are kept so the step below can
    // undo exactly these.
    for (const auto& [field, value] : writes)
        if (event.dec(field) != value) {
            before.emplace_back(field, event.dec(field));
            event.set(field, value);
        }
    // compute() must run after the totals above are in the record, since it works from the event.
    // If its results do not fit, the saved values go back before the overflow is returned.
    if (auto overflow = apply(compute(event, rules), event)) {
        for (const auto& [field, value] : before)
            event.set(field, value);
        return overflow;
    }
    return std::nullopt;
}

} // namespace

std::optional<Overflow> applyTraditional(db::Record& event)
{
    return applyTraditionalRules(event, traditionalRules());
}

std::optional<Overflow> applyTraditionalTeam(db::Record& event)
{
    return applyTraditionalRules(event, traditionalTeamRules());
}

EventRules boutRules(BoutPanel panel)
{
    EventRules rules;
    // applyBout() takes its judge count and slot weighting from here, so the panel chosen here
    // must match the cards it reads.
    rules.scoring = {panel == BoutPanel::Three   ? kThreeJudges
                     : panel == BoutPanel::Seven ? kSevenJudges
                                                 : kFiveJudges,
                     Weights{}, false, false};
    rules.ranking = kEightRanked;
    rules.scored = {true, false, false, false};
    rules.secondPointsAlt = true;
    rules.clearTieBreakers = false;
    return ownedBy(rules, panel == BoutPanel::Three   ? FormFamily::ThreeJudgesBout
                          : panel == BoutPanel::Seven ? FormFamily::SevenJudgesBout
                                                      : FormFamily::FiveJudgesBout);
}

// Computes everything into `writes` before setting a field, ranking from the totals in hand and
// not from the record. That is why, unlike the traditional path, it needs no undo when a value
// does not fit.
std::optional<Overflow> applyBout(db::Record& event, BoutWinner& winner, BoutPanel panel)
{
    const KataLayout& layout = KataLayout::get();
    std::vector<std::pair<int, db::Value>> writes;
    auto field = [&event](const std::string& name, int n) { return event.indexOf(name + "C" + std::to_string(n)); };
    std::vector<Contender> contenders;
    // Indexed by slot number, 1 to 8, with element 0 unused; `sides` works the same way for slots
    // 1 and 2.
    std::array<QString, 9> names;
    std::array<db::DecimalValue, 3> sides{};
    const EventRules rules = boutRules(panel);
    const ScoringRules weighted = rules.scoring;
    const int judges = weighted.judges.judges;
    for (int n = 1; n <= 8; ++n) {
        const SlotFields& f = layout.slot(Family::FirstRound, n);
        db::DecimalValue total;
        // Only the sides have panel rules of their own: five judges with boxes, or a plain sum of
        // three. Seven-judge sides fall through to the weighted scoring that slots 3 to 8 use.
        if (n <= 2 && panel == BoutPanel::Five) {
            std::vector<db::DecimalValue> scores;
            for (int j = 1; j <= kTraditionalJudges; ++j)
                scores.push_back(event.dec(f.score(j, Kind::Technical)));
            const BoutSide side = scoreBoutSide(scores, event.dec(field("KTDBOXA", n)), event.dec(field("KTDBOXB", n)));
            writes.emplace_back(field("KTDESEA", n), side.high);
            writes.emplace_back(field("KTDESEB", n), side.low);
            total = side.total;
        } else if (n <= 2 && panel == BoutPanel::Three) {
            total = kZero;
            for (int j = 1; j <= judges; ++j)
                total = total + event.dec(f.score(j, Kind::Technical));
        } else {
            SlotScores in;
            for (int j = 1; j <= judges; ++j) {
                in.technical[static_cast<size_t>(j - 1)] = event.dec(f.score(j, Kind::Technical));
                in.athletic[static_cast<size_t>(j - 1)] = event.dec(f.score(j, Kind::Athletic));
            }
            const SlotResult r = scoreSlot(in, weighted);
            writes.emplace_back(f.resultTechnical, r.technical);
            writes.emplace_back(f.resultAthletic, r.athletic);
            total = r.total;
        }
        if (n <= 2)
            sides[static_cast<size_t>(n)] = total;
        writes.emplace_back(f.result, total);
        names[static_cast<size_t>(n)] = displayName(event, f);
        // A slot whose first and last names are both blank is left out of the places, though its
        // total is still written.
        if (!event.str(f.firstName).trimmed().isEmpty() || !event.str(f.lastName).trimmed().isEmpty())
            contenders.push_back({n, total});
    }
    // The last place's tie count is an input: it is read from the record here, and the loop below
    // writes the counts of the earlier places only.
    const Places places = rankEvent(contenders, rules.ranking.fourthCountTyped,
                                    event.dec(layout.tieCount(kPlaces)) > db::DecimalValue::fromInt(1));
    for (int p = 1; p <= kPlaces; ++p) {
        const Place& place = places[static_cast<size_t>(p - 1)];
        const PlaceFields& f = layout.place(PlaceGroup::Event, p);
        // A manual mark takes precedence over a name, and a place with no slot (0) gets an empty
        // name and, below, 0 points.
        writes.emplace_back(f.name, place.marked ? QString::fromLatin1(kManualResult)
                                    : place.slot ? names[static_cast<size_t>(place.slot)]
                                                 : QString());
        // the second points field keeps the second place's total when a manual result takes its points away
        writes.emplace_back(p == 2 ? layout.secondPlacePointsAlt() : f.points, !place.slot ? db::DecimalValue(0, 2)
                                                                               : p == 2    ? place.score
                                                                                           : place.points);
        if (p < kPlaces)
            writes.emplace_back(layout.tieCount(p), db::DecimalValue::fromInt(place.tieCount));
    }
    if (const auto kind = kindToMark(event, rules))
        writes.emplace_back(layout.eventKind(), db::DecimalValue::fromInt(*kind));

    const auto& fields = event.def().fields();
    for (const auto& [index, value] : writes) {
        // Only decimals are measured; for a text value `v` is null and the check is skipped.
        const auto* v = std::get_if<db::DecimalValue>(&value);
        const auto& type = fields[static_cast<size_t>(index)].type;
        if (v && !v->fits(type.digits, type.places))
            return Overflow{event.def().prefix() + ":" + fields[static_cast<size_t>(index)].name, *v};
    }
    for (const auto& [index, value] : writes)
        if (db::compareValues(event.value(index), value) != 0)
            event.set(index, value);
    // Set only once the writes are done, so on overflow the caller's `winner` keeps its earlier
    // value. It compares the two totals directly, whatever places the ranking gave.
    winner = boutWinner(sides[1], sides[2]);
    return std::nullopt;
}

} // namespace qv::kata
