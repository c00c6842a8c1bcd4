/*
 * Scores the slots of a KataEvent record, ranks them into places and writes the outcome back, all
 * steered by one EventRules value. The rule builders start from a shared base and change what sets
 * one event form apart. compute() only reads the record: it scores or reads back the slots, ranks
 * them, and keeps a copy of the rules in its EventResult. apply() then follows that copy, queues
 * its writes and commits them together, or makes none when a figure does not fit its field.
 * refusal() has to be asked separately, since compute() goes on with an event of another kind and
 * merely withholds the kind mark.
 */
#include "kata_rules/event_results.h"

#include <QStringList>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "database/fields/KataEvent.h"
#include "database/record.h"

namespace qv::kata {

namespace {

// composeName() both pads the last name to this length and cuts the whole name to it.
constexpr int kNameLength = 20;

// The rules address fields by their index in a KataEvent record: any other record is refused.
const KataLayout& layoutFor(const db::Record& event)
{
    // The field count is tested first, so def() is not asked of a record without fields.
    if (event.fieldCount() == 0 || event.def().name() != "KataEvent")
        throw std::invalid_argument("kata rules: not a KataEvent record");
    return KataLayout::get();
}

// The enumerator's value is the position in the per-family arrays (scored, familyScoring,
// totalOnly, slotResults), so reordering Family moves every one of them.
size_t index(Family f)
{
    return static_cast<size_t>(f);
}

// Joins the names with one blank, cuts at 20 characters and drops trailing blanks: "Ana  " and
// "Ruiz" give "Ana Ruiz". Two blank names give an empty string. A first name of 20 characters
// leaves no room for the last, and an empty first name leaves a leading blank, so trim before
// comparing.
QString composeName(const QString& first, const QString& last)
{
    QString name = first;
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    name += QLatin1Char(' ') + last.leftJustified(kNameLength, QLatin1Char(' '));
    name.truncate(kNameLength);
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return name;
}

// Where the keep switches and the outputs of the five-judge eight-competitor event live (switchesInAthleticScores).
constexpr int kSwitchHighJudge = 4, kSwitchLowJudge = 5;
// apply() overwrites the athletic scores of judges 1 to 3 with these outputs, while the switches
// are read from judges 4 and 5, so storing a result does not disturb the switches it came from.
constexpr int kHighestJudge = 1, kLowestJudge = 2, kResultJudge = 3;

// Fills the first `judges` entries and leaves the others at their defaults. With the switches in
// the athletic scores, the fields of judges 4 and 5 are read twice on a five-judge event: as
// scores and as the two marks.
SlotScores readScores(const db::Record& rec, const SlotFields& f, int judges, bool switchesInAthletic)
{
    SlotScores s;
    for (int j = 1; j <= judges; ++j) {
        s.technical[static_cast<size_t>(j - 1)] = rec.dec(f.score(j, Kind::Technical));
        s.athletic[static_cast<size_t>(j - 1)] = rec.dec(f.score(j, Kind::Athletic));
    }
    s.markHigh = rec.dec(switchesInAthletic ? f.score(kSwitchHighJudge, Kind::Athletic) : f.markHigh);
    s.markLow = rec.dec(switchesInAthletic ? f.score(kSwitchLowJudge, Kind::Athletic) : f.markLow);
    return s;
}

// The contenders of a family: its occupied slots among the first `count`, with their totals.
std::vector<Contender> contenders(const std::vector<ScoredSlot>& scored, int count,
                                  const std::vector<bool>& excluded = {})
{
    // Each contender keeps its slot number, counted from 1, so that a place can lead back to its
    // slot after ranking. An empty `excluded` bars nobody; otherwise it needs an entry for every
    // slot looked at.
    std::vector<Contender> out;
    for (int k = 1; k <= count && k <= static_cast<int>(scored.size()); ++k) {
        const ScoredSlot& s = scored[static_cast<size_t>(k - 1)];
        if (s.occupied && (excluded.empty() || !excluded[static_cast<size_t>(k - 1)]))
            out.push_back({k, s.result.total, s.tiebreak});
    }
    return out;
}

// scoreFamily() and apply() both ask this, which keeps them in step: a slot that was only read
// back is not written either.
bool isScored(const EventRules& rules, Family family, int k)
{
    if (!rules.scored[index(family)])
        return false;
    if (family != Family::FirstRound)
        return true;
    // A scoredSlots of 0 means every ranked slot. With scoredSlots 8 and firstRoundSlots 16, slots
    // 9 to 16 are ranked on the totals they hold but not scored again.
    return k <= (rules.scoredSlots > 0 ? rules.scoredSlots : rules.ranking.firstRoundSlots);
}

// The slots of a family as the rules leave them: scored afresh, or read back as the record holds them.
std::vector<ScoredSlot> scoreFamily(const db::Record& rec, const KataLayout& layout, Family family,
                                    const EventRules& rules)
{
    std::vector<ScoredSlot> out;
    int k = 0;
    for (const SlotFields& f : layout.slotsOf(family)) {
        ScoredSlot s;
        const QString first = rec.str(f.firstName), last = rec.str(f.lastName);
        s.occupied = !first.trimmed().isEmpty() || !last.trimmed().isEmpty();
        s.name = composeName(first, last);
        // This is the athletic result already in the record, read before the slot is scored below.
        if (rules.tiebreakSettlesLevel)
            s.tiebreak = rec.dec(f.resultAthletic);
        // A family's own scoring, where set, replaces the common one; the draw forms use this for
        // the tie-break slots.
        const ScoringRules& scoring = rules.familyScoring[index(family)].value_or(rules.scoring);
        // k has to advance for every slot, scored or not, since it is the slot's number from 1.
        // The increment sits in the condition, which runs once per slot.
        if (isScored(rules, family, ++k))
            s.result = scoreSlot(readScores(rec, f, scoring.judges.judges, rules.switchesInAthleticScores), scoring);
        else
            s.result = {rec.dec(f.resultTechnical), rec.dec(f.resultAthletic), rec.dec(f.result), std::nullopt};
        out.push_back(std::move(s));
    }
    return out;
}

// The two semi-final bouts, 1F v 2F for places 1 and 2 and 3F v 4F for places 3 and 4: each pair's better result
// wins, equal results leave both places to a manual result, a slot without a competitor loses to one with. A place
// given by hand is left alone and its holder fights no bout.
Places bouts(const std::vector<ScoredSlot>& semiFinal, const std::vector<bool>& placedByHand,
             const std::array<bool, kPlaces>& held)
{
    // Fighters keep their semi-final slot numbers, so a place won in the second bout still points
    // to slot 3 or 4. semiFinal and placedByHand must each have four entries.
    Places out{};
    for (int pair = 0; pair < 2; ++pair) {
        std::vector<Contender> fighters;
        for (int k = 2 * pair + 1; k <= 2 * pair + 2; ++k) {
            const ScoredSlot& s = semiFinal[static_cast<size_t>(k - 1)];
            if (s.occupied && !placedByHand[static_cast<size_t>(k - 1)])
                fighters.push_back({k, s.result.total});
        }
        // For the second pair this is 2: slots 3 and 4 fight for places 3 and 4, at indexes 2 and
        // 3. rank() takes four held flags, so two of false fill up the pair's own, and only its
        // first two places are used.
        const size_t first = static_cast<size_t>(2 * pair);
        const Places bout = rank(fighters, {held[first], held[first + 1], false, false});
        out[first] = bout[0];
        out[first + 1] = bout[1];
    }
    return out;
}

// The planned writes of apply(), checked before any is made.
class Writes {
public:
    explicit Writes(const db::Record& rec) : rec_(rec) {}

    // Remembers the first value that does not fit its field, with the prefixed field name for the
    // message. Later ones do not replace it, and a single one is enough to stop the whole commit.
    void decimal(int field, db::DecimalValue v)
    {
        const auto& type = rec_.def().fields()[static_cast<size_t>(field)].type;
        if (!overflow_ && !v.fits(type.digits, type.places))
            overflow_ = Overflow{rec_.def().prefix() + ":" + rec_.def().fields()[static_cast<size_t>(field)].name, v};
        writes_.emplace_back(field, v);
    }
    void text(int field, const QString& v) { writes_.emplace_back(field, v); }

    // An empty return means success. On overflow it returns before the first set(), so the record
    // stays as it was and no half-written result can arise.
    std::optional<Overflow> commit(db::Record& rec) const
    {
        if (overflow_)
            return overflow_;
        // a result that comes out as it stands is not a change: repeating the computation writes nothing
        for (const auto& [field, value] : writes_)
            if (db::compareValues(rec.value(field), value) != 0)
                rec.set(field, value);
        return std::nullopt;
    }

private:
    // Consulted for its field definitions only, and held by reference, so it must outlive this
    // object. commit() has to be given a record of the same definition, because the writes go by
    // field index.
    const db::Record& rec_;
    // Kept in the order they were queued, so for a field queued twice the later value stands.
    std::vector<std::pair<int, db::Value>> writes_;
    std::optional<Overflow> overflow_;
};

// A held place is skipped whole, which leaves the name and points entered by hand. A place nobody
// took is written as an empty name and zero points, clearing what an earlier computation left
// there.
void writePlaces(Writes& w, const EventResult& r, PlaceGroup group, const Places& places, const KataLayout& layout)
{
    for (int p = 1; p <= kPlaces; ++p) {
        const Place& place = places[static_cast<size_t>(p - 1)];
        if (place.held)
            continue;
        const PlaceFields& f = layout.place(group, p);
        w.text(f.name, r.placeName(group, p));
        const bool altPoints = group == PlaceGroup::Event && p == 2 && r.rules.secondPointsAlt;
        const db::DecimalValue none(0, kResultPlaces);
        const db::DecimalValue points = place.slot ? place.points : none;
        // the second points field keeps the second place's total when a manual result takes its points away
        if (altPoints)
            w.decimal(layout.secondPlacePointsAlt(), place.slot ? place.score : none);
        // With secondPointsAlt alone, the second place's ordinary points field is not touched.
        // With secondPointsBoth it takes the place's points, while the alternative field takes its
        // score.
        if (!altPoints || r.rules.secondPointsBoth)
            w.decimal(f.points, points);
    }
}

// A sixteen-competitor event keeps its second place's points in SEGUNDOLUGARPUNTOS, which its windows, reports and
// boards show, and the same figure in SEGUNDOLUGARPUNTOS1, which the eight-slot points board reads on every event.
EventRules& sixteenSecondPoints(EventRules& rules)
{
    rules.secondPointsAlt = true;
    rules.secondPointsBoth = true;
    return rules;
}

// What the rules of the five-judge sixteen-competitor form share: five judges, even weights, and the kinds of
// event the form computes.
EventRules fiveJudgesSixteenForm(bool tieMarks, FormFamily family)
{
    // The ranking stays at the EventRules default; the elite and first-eight builders replace it
    // afterwards.
    EventRules rules;
    rules.scoring = {kFiveJudges, Weights{}, tieMarks};
    return sixteenSecondPoints(ownedBy(rules, family));
}

// What the eight-competitor forms of three, five and seven judges share: the first eight slots alone, competitors
// level marked at the places they fill, second place's points in SEGUNDOLUGARPUNTOS1, the tie-break values untouched.
EventRules eightShared(JudgeRule judges, FormFamily family)
{
    EventRules rules;
    rules.scoring = {judges, Weights{DecimalValue(7, 2), DecimalValue(3, 2)}, false};
    rules.ranking = kEightRanked;
    // One flag per family, in the order of the Family enumerators. The families set to false are
    // read back from the record, so rules that rank them use the totals stored there.
    rules.scored = {true, false, false, false};
    rules.secondPointsAlt = true;
    rules.clearTieBreakers = false;
    return ownedBy(rules, family);
}

// Rules of a family's forms that mark no kind ("Resultado", into the window's buffer only).
EventRules marksNone(EventRules rules)
{
    // The rules come in by value, so the caller's own keep their mark. The list of accepted kinds
    // stays, and refusal() works as before.
    rules.kind.reset();
    return rules;
}

} // namespace

// Sets accepted kinds, form name, mark and family together and replaces earlier ones completely,
// so a builder may start from another family's rules and call this again.
EventRules& ownedBy(EventRules& rules, FormFamily family)
{
    const EventKind& k = kindOf(family);
    rules.kinds = codesOf(family);
    rules.formKind = k.forms;
    rules.kind = EventKindMark{k.code};
    rules.family = family;
    return rules;
}

// Gives a kind only when there is something to write: the rules mark one, the event does not have
// it yet, its present kind is unclaimed, and the event is not refused. An event already of the
// right kind therefore gives an empty result too.
std::optional<int> kindToMark(const db::Record& event, const EventRules& rules)
{
    const std::int64_t kind = event.dec(layoutFor(event).eventKind()).toInt();
    if (!rules.kind || kind == rules.kind->kind || !isUnclaimed(kind) || refusal(event, rules))
        return std::nullopt;
    return rules.kind->kind;
}

// With technicalSum set, apply() writes the slot's total but leaves its technical and athletic
// results alone.
EventRules threeJudgesSum()
{
    EventRules rules = eightShared(kThreeJudges, FormFamily::ThreeJudgesEight);
    rules.scoring.technicalSum = true;
    return rules;
}

EventRules threeJudgesWeighted()
{
    return marksNone(eightShared(kThreeJudges, FormFamily::ThreeJudgesEight));
}

EventRules sevenJudges(bool marksKind)
{
    EventRules rules = eightShared(kSevenJudges, FormFamily::SevenJudgesEight);
    return marksKind ? rules : marksNone(rules);
}

// switchesInAthleticScores redirects both ends: readScores() takes the marks from the athletic
// scores, and apply() puts the tie figures there instead of in the tie totals.
EventRules fiveJudgesEight()
{
    EventRules rules = eightShared(kFiveJudges, FormFamily::FiveJudgesEight);
    rules.scoring.technicalSum = true;
    rules.scoring.addBack = true;
    rules.switchesInAthleticScores = true;
    return rules;
}

EventRules fiveJudgesSixteen()
{
    return fiveJudgesSixteenForm(true, FormFamily::FiveJudgesSixteen);
}

EventRules fiveJudgesElite()
{
    EventRules rules = fiveJudgesSixteenForm(true, FormFamily::FiveJudgesElite);
    rules.ranking = kSixteenElite;
    return rules;
}

EventRules threeJudgesSixteen()
{
    EventRules rules;
    rules.scoring = {kThreeJudges, Weights{}, true};
    return sixteenSecondPoints(ownedBy(rules, FormFamily::ThreeJudgesSixteen));
}

// Without the second ownedBy() the rules would still accept and mark the ordinary
// sixteen-competitor kind.
EventRules threeJudgesElite()
{
    EventRules rules = threeJudgesSixteen();
    rules.ranking = kSixteenElite;
    return ownedBy(rules, FormFamily::ThreeJudgesElite);
}

EventRules threeJudgesFirstEight()
{
    // both three-judge sixteen-competitor forms
    EventRules rules = fiveJudgesFirstEight();
    // This sets a kind mark again and replaces the list of kinds, so adding the elite kind and
    // calling marksNone() have to come after it.
    ownedBy(rules, FormFamily::ThreeJudgesSixteen);
    rules.kinds.push_back(kindOf(FormFamily::ThreeJudgesElite).code);
    rules.formKind = "three-judge sixteen-competitor";
    return marksNone(rules);
}

// Narrows the sixteen-competitor form to its first round, without tie marks and with the tie-break
// values kept. The second place's points still go to both fields.
EventRules fiveJudgesFirstEight()
{
    EventRules rules = fiveJudgesSixteenForm(false, FormFamily::FiveJudgesElite);
    rules.ranking = kFirstEight;
    rules.scored = {true, false, false, false};
    rules.clearTieBreakers = false;
    return marksNone(rules);
}

// An empty result means the form may compute the event; otherwise the text is the message to show.
// The kind is tested first, then whether the event holds something its family does not.
std::optional<QString> refusal(const db::Record& event, const EventRules& rules)
{
    const KataLayout& layout = layoutFor(event);
    const std::int64_t kind = event.dec(layout.eventKind()).toInt();
    const QString number = QString::number(event.lng(db::f::KE::NUMERODECOMPETICION));
    if (std::find(rules.kinds.begin(), rules.kinds.end(), kind) == rules.kinds.end())
        return QStringLiteral("Event %1 is %2 (kind %3).|This form computes %4 events only: open it from the list of "
                              "its own kind.")
            .arg(number, kindDescription(kind))
            .arg(kind)
            .arg(QString::fromLatin1(rules.formKind));
    // Rules without a family skip this test and go by the kind alone.
    if (const auto held = rules.family ? misfit(event, *rules.family) : std::nullopt)
        return QStringLiteral("Event %1 is %2 (kind %3) holding %4, which %5 does not hold.|This form computes %6 "
                              "events only: open it from the list of its own kind.")
            .arg(number, kindDescription(kind))
            .arg(kind)
            .arg(*held, QString::fromLatin1(kindOf(*rules.family).event), QString::fromLatin1(rules.formKind));
    return std::nullopt;
}

// Builds the name exactly as scoreFamily() does, so a slot's name can be matched with one stored
// in a place.
QString displayName(const db::Record& event, const SlotFields& slot)
{
    return composeName(event.str(slot.firstName), event.str(slot.lastName));
}

// Serves the event, final and draw places, p counting from 1; medals carry their own names. The
// mark is tested before the slot, so a tied place shows the manual-result marker and not a
// competitor.
QString EventResult::placeName(PlaceGroup g, int p) const
{
    const Places& places = g == PlaceGroup::Event ? event : g == PlaceGroup::Final ? finals : draw;
    const Place& place = places[static_cast<size_t>(p - 1)];
    if (place.marked)
        return QString::fromLatin1(kManualResult);
    if (place.slot == 0)
        return {};
    // A slot number means something only within its family: slot 3 is a first-round slot for an
    // event place but a semi-final slot for a final place.
    const Family family = g == PlaceGroup::Event   ? Family::FirstRound
                          : g == PlaceGroup::Final ? Family::SemiFinal
                                                   : Family::TieBreak;
    return slot(family, place.slot).name;
}

EventResult compute(const db::Record& event, const EventRules& rules)
{
    const KataLayout& layout = layoutFor(event);
    EventResult r;
    r.rules = rules;
    // All families are filled before any ranking, because the steps below index them directly.
    for (const SlotFamily& family : kSlotFamilies)
        r.slotResults[index(family.family)] = scoreFamily(event, layout, family.family, rules);

    const auto firstRound = contenders(r.slotResults[index(Family::FirstRound)], rules.ranking.firstRoundSlots);
    // The count at the fourth place comes from the record. Where the rules treat it as typed,
    // apply() does not write that field, so the figure survives a repeated computation.
    const bool fourthTyped = event.dec(layout.tieCount(kPlaces)) > DecimalValue::fromInt(1);
    r.event = rankEvent(firstRound, rules.ranking.fourthCountTyped, fourthTyped);

    const auto& semiFinal = r.slotResults[index(Family::SemiFinal)];
    for (int k = 1; k <= kPlaces; ++k)
        r.finalistNames[static_cast<size_t>(k - 1)] = semiFinal[static_cast<size_t>(k - 1)].name;
    // A place given by hand keeps its holder, who then takes no other place.
    std::array<bool, kPlaces> held{};
    std::vector<bool> placedByHand(kPlaces, false);
    for (int p = 1; p <= kPlaces; ++p) {
        for (int k = 1; k <= kPlaces; ++k) {
            // Any non-zero box counts. A box set for place 1 and slot 3 sets held[0] and
            // placedByHand[2]: place 1 is kept as it stands and slot 3 is left out of the ranking
            // for the other places.
            if (!event.dec(layout.overrideBox(p, k)).isZero()) {
                held[static_cast<size_t>(p - 1)] = true;
                placedByHand[static_cast<size_t>(k - 1)] = true;
            }
        }
    }
    switch (rules.ranking.semiFinal) {
    case SemiFinalRule::None:
        break;
    case SemiFinalRule::Ranked:
        r.finals = rank(contenders(semiFinal, kPlaces, placedByHand), held);
        break;
    case SemiFinalRule::Bouts:
        r.finals = bouts(semiFinal, placedByHand, held);
        break;
    }
    // No override boxes apply here: every occupied draw slot is ranked and no place is held.
    if (rules.ranking.drawPlaces)
        r.draw = rank(contenders(r.slotResults[index(Family::TieBreak)], kPlaces));
    if (rules.ranking.medals) {
        // gold and silver from the final bout
        const Places final = rank(contenders(r.slotResults[index(Family::Final)], 2));
        // Indexes 0 and 1 are the first two win places. A level final gives the marker as the
        // name, and a place without a slot gives an empty name and zero points.
        for (size_t p = 0; p < 2; ++p) {
            const Place& place = final[p];
            r.medals[p] = {place.marked ? QString::fromLatin1(kManualResult)
                           : place.slot ? r.slot(Family::Final, place.slot).name
                                        : QString(),
                           place.slot ? place.points : db::DecimalValue(0, kResultPlaces)};
        }
        // the bronzes: the losers of the two semi-finals, as the final places now hold them (also by hand)
        for (const auto& [medal, loser] : {std::pair{2, 2}, std::pair{3, 4}}) {
            // `medal` is an index from 0 and `loser` a place from 1: index 2 takes final place 2,
            // and index 3 takes final place 4. This needs r.finals, so it must follow the
            // semi-final ranking.
            const Place& place = r.finals[static_cast<size_t>(loser - 1)];
            const PlaceFields& f = layout.place(PlaceGroup::Final, loser);
            // A held place was not computed, so its name and points come from the record.
            r.medals[static_cast<size_t>(medal)] =
                place.held ? PlaceText{event.str(f.name), event.dec(f.points)}
                           : PlaceText{r.placeName(PlaceGroup::Final, loser),
                                       place.slot ? place.points : db::DecimalValue(0, kResultPlaces)};
        }
    }

    // Decided on the record before anything is written. It can be true only when rules.kind is
    // set, which is what lets apply() read the kind without testing it.
    r.setsKind = kindToMark(event, rules).has_value();
    return r;
}

// Lists the slots that hold a total but no name, looking only at those the rules rank. Totals read
// back count as well as fresh ones.
std::vector<std::string> scoredWithoutName(const EventResult& r)
{
    const RankingFamily& ranking = r.rules.ranking;
    const KataLayout& layout = KataLayout::get();
    std::vector<std::string> out;
    for (const SlotFamily& family : kSlotFamilies) {
        // These limits mirror what compute() ranks and must change with it. A family the rules do
        // not rank gets 0, so its leftover scores raise no message.
        const int placed = family.family == Family::FirstRound ? ranking.firstRoundSlots
                           : family.family == Family::SemiFinal
                               ? (ranking.semiFinal != SemiFinalRule::None ? kPlaces : 0)
                           : family.family == Family::TieBreak ? (ranking.drawPlaces ? kPlaces : 0)
                                                               : (ranking.medals ? 2 : 0);
        const auto& scored = r.slotResults[index(family.family)];
        for (int k = 1; k <= placed && k <= static_cast<int>(scored.size()); ++k) {
            const ScoredSlot& s = scored[static_cast<size_t>(k - 1)];
            if (!s.occupied && !s.result.total.isZero())
                out.push_back(layout.slot(family.family, k).suffix);
        }
    }
    return out;
}

QString scoredWithoutNameMessage(const std::vector<std::string>& suffixes)
{
    if (suffixes.empty())
        return {};
    QStringList names;
    // The cut starts after the underscore, so "1_9" gives "9". A suffix without one stays whole:
    // find() returns npos, and npos + 1 wraps round to 0.
    for (const std::string& s : suffixes) // slot 9 is "1_9" in the field names
        names << QString::fromStdString(s.substr(s.find('_') + 1));
    const bool one = names.size() == 1;
    return QStringLiteral("%1 %2 %3 scores but no competitor's name: %4 no place.|Enter the %5, then compute the "
                          "results again.")
        .arg(one ? QStringLiteral("Slot") : QStringLiteral("Slots"), names.join(QStringLiteral(", ")),
             one ? QStringLiteral("holds") : QStringLiteral("hold"),
             one ? QStringLiteral("it takes") : QStringLiteral("they take"),
             one ? QStringLiteral("competitor's name") : QStringLiteral("competitors' names"));
}

// `event` should be the record the result was computed from, since slots that were not scored and
// places that are held are left as they stand in it. An empty return means the writes were made.
std::optional<Overflow> apply(const EventResult& r, db::Record& event)
{
    const KataLayout& layout = layoutFor(event);
    const db::DecimalValue zero(0, 0);
    Writes w(event);

    for (const SlotFamily& family : kSlotFamilies) {
        const auto fields = layout.slotsOf(family.family);
        // slotResults was filled by walking this same slot list, so index i names the same slot in
        // both.
        for (size_t i = 0; i < fields.size(); ++i) {
            const SlotFields& f = fields[i];
            // Every recalculation starts the tie-break values afresh; the final bout keeps its own.
            const bool scored = isScored(r.rules, family.family, static_cast<int>(i) + 1);
            if (r.rules.clearTieBreakers && family.family != Family::Final) {
                w.decimal(f.tieBreaker, zero);
                // Only unscored slots are cleared here. A scored slot gets new tie totals further
                // down, provided its result has them.
                if (!scored && r.rules.clearUnscoredTieTotals) {
                    const db::DecimalValue none(0, kResultPlaces);
                    w.decimal(f.tieTotal, none);
                    w.decimal(f.tieTotalLow, none);
                    w.decimal(f.tieTotalHigh, none);
                }
            }
            if (!scored)
                continue;
            const SlotResult& s = r.slotResults[index(family.family)][i].result;
            // This reads the common scoring even for a family with its own, so the two must agree
            // on technicalSum, as they do in the copy drawSaveResults() makes.
            if (!r.rules.scoring.technicalSum && !r.rules.totalOnly[index(family.family)]) {
                w.decimal(f.resultTechnical, s.technical);
                w.decimal(f.resultAthletic, s.athletic);
            }
            w.decimal(f.result, s.total);
            if (s.tie && r.rules.switchesInAthleticScores) {
                w.decimal(f.score(kHighestJudge, Kind::Athletic), s.tie->high);
                w.decimal(f.score(kLowestJudge, Kind::Athletic), s.tie->low);
                w.decimal(f.score(kResultJudge, Kind::Athletic), s.tie->total);
            } else if (s.tie) {
                w.decimal(f.tieTotalHigh, s.tie->high);
                w.decimal(f.tieTotalLow, s.tie->low);
                w.decimal(f.tieTotal, s.tie->total);
            }
        }
    }

    // Off when only the draw slots are saved: the event's places and its tie counts then both stay
    // as they are.
    if (r.rules.eventPlaces) {
        writePlaces(w, r, PlaceGroup::Event, r.event, layout);
        // The eight-slot families count no tie at the fourth: its count is the one typed.
        const int counted = r.rules.ranking.fourthCountTyped ? kPlaces - 1 : kPlaces;
        for (int p = 1; p <= counted; ++p)
            w.decimal(layout.tieCount(p), db::DecimalValue::fromInt(r.event[static_cast<size_t>(p - 1)].tieCount));
    }
    // Groups that were not ranked must be skipped, because their empty places would otherwise
    // blank the names and points in the record.
    if (r.rules.ranking.semiFinal != SemiFinalRule::None)
        writePlaces(w, r, PlaceGroup::Final, r.finals, layout);
    if (r.rules.ranking.drawPlaces)
        writePlaces(w, r, PlaceGroup::Draw, r.draw, layout);
    // No held test is needed: compute() has already copied the hand-given final places into the
    // medals, so all four win places are written.
    if (r.rules.ranking.medals) {
        for (int p = 1; p <= kPlaces; ++p) {
            const PlaceText& medal = r.medals[static_cast<size_t>(p - 1)];
            w.text(layout.place(PlaceGroup::Win, p).name, medal.name);
            w.decimal(layout.place(PlaceGroup::Win, p).points, medal.points);
        }
    }
    if (r.setsKind)
        w.decimal(layout.eventKind(), db::DecimalValue::fromInt(r.rules.kind->kind));
    return w.commit(event);
}

// Writes straight to the record, with zero points. The override box is not touched here, and
// compute() knows a held place by its box alone, so without a box set the next computation ranks
// the place again.
void giveFinalPlace(db::Record& event, int place, const QString& name)
{
    const KataLayout& layout = layoutFor(event);
    const PlaceFields& f = layout.place(PlaceGroup::Final, place);
    event.set(f.name, name);
    event.set(f.points, db::DecimalValue(0, kResultPlaces));
}

} // namespace qv::kata
