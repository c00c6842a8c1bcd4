#include "kata_rules/draw_results.h"

#include <QStringList>
#include <utility>

#include "database/record.h"

namespace qv::kata {

namespace {

size_t index(Family f)
{
    return static_cast<size_t>(f);
}

// The families whose event forms open a draw form, with their event forms' "Update Results".
struct Served {
    FormFamily family;
    EventRules (*rules)();
};

const std::vector<Served>& servedBy(DrawJudges judges)
{
    static const std::vector<Served> five = {
        {FormFamily::FiveJudgesSixteen, fiveJudgesSixteen},
        {FormFamily::FiveJudgesElite, fiveJudgesElite},
        {FormFamily::FiveJudgesEight, fiveJudgesEight},
        {FormFamily::SevenJudgesEight, [] { return sevenJudges(true); }},
    };
    static const std::vector<Served> three = {
        {FormFamily::ThreeJudgesEight, threeJudgesSum},
        {FormFamily::ThreeJudgesSixteen, threeJudgesSixteen},
        {FormFamily::ThreeJudgesElite, threeJudgesElite},
    };
    return judges == DrawJudges::Five ? five : three;
}

// The event form's rules of the family of kind `kind`; for a kind the draw form does not serve, rules that refuse
// every kind but those it serves.
std::pair<EventRules, bool> eventRules(DrawJudges judges, std::int64_t kind)
{
    std::vector<int> served;
    for (const Served& s : servedBy(judges)) {
        if (kindOf(s.family).code == kind)
            return {s.rules(), true};
        served.push_back(kindOf(s.family).code);
    }
    EventRules refusing;
    refusing.kinds = served;
    refusing.formKind = judges == DrawJudges::Five ? "five-judge" : "three-judge";
    return {refusing, false};
}

} // namespace

EventRules drawResultado(DrawJudges judges, std::int64_t kind)
{
    auto [rules, served] = eventRules(judges, kind);
    if (!served)
        return rules;
    if (rules.ranking.firstRoundSlots > kFirstEight.firstRoundSlots) {
        // a sixteen-competitor event: slots 9 to 16 are ranked with the totals they hold, so that the places stay
        // those of all its competitors
        const int ranked = rules.ranking.firstRoundSlots;
        rules.ranking = kFirstEight;
        rules.ranking.firstRoundSlots = ranked;
        rules.scoredSlots = kFirstEight.firstRoundSlots;
        rules.scoring.tieMarks = false;
        rules.secondPointsBoth = true; // its forms and boards show SEGUNDOLUGARPUNTOS
    }
    rules.scored = {};
    rules.scored[index(Family::FirstRound)] = true;
    rules.clearTieBreakers = false;
    rules.secondPointsAlt = true;
    rules.kind.reset();
    return rules;
}

EventRules drawSaveResults(DrawJudges judges, std::int64_t kind)
{
    auto [rules, served] = eventRules(judges, kind);
    if (!served || rules.ranking.drawPlaces)
        return rules; // a sixteen-competitor event: its own form's computation
    // An eight-competitor event: its draw slots alone, with its judges and weights; the five-judge draw form's
    // "Hi Scored" and "Low Scored" boxes count on a weighted score.
    ScoringRules draw = rules.scoring;
    if (!draw.technicalSum)
        draw.tieMarks = judges == DrawJudges::Five;
    rules.familyScoring[index(Family::TieBreak)] = draw;
    // The draw slots' marks are the window's "Hi Scored" and "Low Scored" boxes, whatever rule the event keeps its
    // own slots' switches by: where the event's rule adds back the dropped scores, the boxes are its keep switches, and
    // the dropped scores and the total go to the draw slots' tie totals ("Final Scored").
    rules.switchesInAthleticScores = false;
    rules.scored = {};
    rules.scored[index(Family::TieBreak)] = true;
    rules.ranking.drawPlaces = true;
    rules.eventPlaces = false;
    rules.kind.reset();
    return rules;
}

std::array<QString, kPlaces> placeNamesAfterDraw(const db::Record& event)
{
    const KataLayout& layout = KataLayout::get();
    const QString marker = QString::fromLatin1(kManualResult).trimmed();
    auto points = [&](int p) {
        return event.dec(p == 2 ? layout.secondPlacePointsAlt() : layout.place(PlaceGroup::Event, p).points);
    };
    auto marked = [&](int p) { return event.str(layout.place(PlaceGroup::Event, p).name).trimmed() == marker; };
    std::array<QString, kPlaces> names;
    for (int p = 1; p <= kPlaces; ++p)
        names[static_cast<size_t>(p - 1)] = event.str(layout.place(PlaceGroup::Event, p).name);

    int drawn = 0; // the draw places the runs before took
    for (int p = 1; p <= kPlaces;) {
        if (!marked(p)) {
            ++p;
            continue;
        }
        int end = p; // the run: places p to end
        while (end < kPlaces && marked(end + 1) && points(end + 1) == points(p))
            ++end;
        // every competitor level at the run's points, placed here or beyond the fourth place
        QStringList level;
        for (int n = 1; n <= kFirstEight.firstRoundSlots; ++n) {
            const SlotFields& slot = layout.slot(Family::FirstRound, n);
            const QString name = displayName(event, slot).trimmed();
            if (!name.isEmpty() && event.dec(slot.result) == points(p))
                level << name;
        }
        if (level.size() < 2 || drawn + level.size() > kPlaces)
            break;
        QStringList settled;
        for (int d = drawn + 1; d <= drawn + static_cast<int>(level.size()); ++d) {
            const PlaceFields& f = layout.place(PlaceGroup::Draw, d);
            const QString name = event.str(f.name).trimmed();
            const bool below =
                d == drawn + 1 || event.dec(layout.place(PlaceGroup::Draw, d - 1).points) > event.dec(f.points);
            if (!level.contains(name) || settled.contains(name) || !below)
                break;
            settled << name;
        }
        if (settled.size() != level.size())
            break;
        for (int q = p; q <= end; ++q)
            names[static_cast<size_t>(q - 1)] = settled[q - p];
        drawn += static_cast<int>(level.size());
        p = end + 1;
    }
    return names;
}

} // namespace qv::kata
