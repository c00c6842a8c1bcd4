// "Update Results" of a kata event, as plain rules over the KataEvent record: every slot scored from its
// judges, the first-round slots ranked into the event places with their tie counts, the later stages placed
// as the event's ranking family says (families.h): the semi-final slots ranked into the final places, or
// fought as two bouts whose losers take the bronzes while the final bout gives gold and silver; places given
// by hand are left alone; the tie-break slots ranked into the draw places.
//
// compute() reads the record and writes nothing; apply() writes the result fields only, so that a save of
// the record stores nothing else. A slot that holds no competitor (no first and no last name) is still
// scored, but takes no place and counts in no tie.
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "kata_rules/families.h"
#include "kata_rules/kinds.h"
#include "kata_rules/layout.h"
#include "kata_rules/ranking.h"
#include "kata_rules/scoring.h"

namespace qv::db {
class Record;
}

namespace qv::kata {

// The name of a place whose holder is undecided.
inline constexpr const char* kManualResult = " Buscar Resultado Manual ";

// The event kind code (KE:KEYDE357) that the computation stores on an event that has no family of its own yet (0,
// or a judge count alone: kinds.h).
struct EventKindMark {
    int kind;
};

struct EventRules {
    ScoringRules scoring;
    RankingFamily ranking = kSixteenRanked;
    // Families scored by the rules; a family left out keeps its results as the record holds them.
    std::array<bool, kSlotFamilies.size()> scored{true, true, true, true};
    bool secondPointsAlt = false; // second place's points in SEGUNDOLUGARPUNTOS1 (eight-competitor forms)
    // ... and in SEGUNDOLUGARPUNTOS as well, which the sixteen-competitor windows and boards show beside the name
    // ("Resultado" of those forms and of the draw forms on their events).
    bool secondPointsBoth = false;
    bool clearTieBreakers = true; // every computation starts the tie-break values afresh (not the final bout's)
    // The first-round slots scored afresh, from slot 1; 0: all the ranking family's. The others of the family are
    // ranked on the totals the record holds.
    int scoredSlots = 0;
    std::optional<EventKindMark> kind;
    std::vector<int> kinds{0}; // the event kinds these rules may compute (0: not set yet)
    // The family whose events they compute: an event that names no family is theirs only when it fits the family
    // (kinds.h, misfit()).
    std::optional<FormFamily> family;
    const char* formKind = "five-judge"; // what the refusal says the form computes
    // The first-round slots ranked into the event places and their tie counts; false: the places are left as the
    // record holds them (a draw form on an eight-competitor event ranks its draw slots alone).
    bool eventPlaces = true;
    // A family scored by rules of its own instead of `scoring` (the draw forms score the tie-break and final-bout
    // slots differently from the first round).
    std::array<std::optional<ScoringRules>, kSlotFamilies.size()> familyScoring{};
    // A family whose slots write their total and tie totals only, leaving the two side results as they are.
    std::array<bool, kSlotFamilies.size()> totalOnly{};
    // With clearTieBreakers, the tie totals of a family that is not scored are cleared as well.
    bool clearUnscoredTieTotals = false;
    // The keep switches are judge 4's and judge 5's athletic scores, and the highest, the lowest and the result go to
    // the athletic scores of judges 1, 2 and 3, in place of the tie fields (the five-judge eight-competitor event,
    // which reads no athletic score).
    bool switchesInAthleticScores = false;
    // Equal totals are placed by the tiebreak totals the record holds (RESULTADOA, raised by the ticked tiebreaker
    // boxes): the team traditional event, whose "WIN" label goes by the same rule.
    bool tiebreakSettlesLevel = false;
};

// The sixteen-competitor five-judge event: five judges, highest and lowest dropped, 0.7 and 0.3, tie marks,
// sixteen ranked slots, final and draw places; its events are kind 516.
EventRules fiveJudgesSixteen();
// The elite sixteen-competitor five-judge event: scored as above; the semi-finals and the final are bouts
// (the elite ranking family); its events are kind 526.
EventRules fiveJudgesElite();
// "Resultado" of the elite form: slots 1 to 8 only, without tie marks, ranked into the event places (competitors
// level fill consecutive places, the second place's points in SEGUNDOLUGARPUNTOS1 and SEGUNDOLUGARPUNTOS); nothing else
// is scored, placed or cleared.
EventRules fiveJudgesFirstEight();

// The sixteen-competitor three-judge event: three judges, nothing dropped, the sums x 0.7 and x 0.3, the tie marks
// (whose figures stay 0), the places, final and draw places of the five-judge event; its events are kind 316.
EventRules threeJudgesSixteen();
// The elite sixteen-competitor three-judge event: scored as above, placed as the elite five-judge event (semi-final
// bouts, the final bout, the semi-final losers' bronzes); its events are kind 326.
EventRules threeJudgesElite();
// "Resultado" of the sixteen-competitor three-judge forms: slots 1 to 8 with five judges, as the elite five-judge
// form's, on the three-judge kinds.
EventRules threeJudgesFirstEight();

// The eight-competitor three-judge event, kind 308. "Save results": the three technical scores summed, unweighted.
EventRules threeJudgesSum();
// "Resultado" of the three-judge event: technical sum x 0.07 and athletic sum x 0.03, each rounded; no kind set.
EventRules threeJudgesWeighted();
// The eight-competitor seven-judge event, kind 708: the two highest and two lowest of each side dropped, x 0.07 and
// x 0.03; "Save Results" marks the kind (`marksKind`), "Resultado" sets none.
EventRules sevenJudges(bool marksKind);

// The eight-competitor five-judge event, kind 508. "Save Results": the five technical scores less the highest and
// the lowest, summed unweighted, with the keep switches (JUEZ4ACn, JUEZ5ACn) adding them back; the highest, the
// lowest and the result go to JUEZ1ACn, JUEZ2ACn and JUEZ3ACn.
EventRules fiveJudgesEight();

// Rules that compute the events of `family` and mark those without a family of their own with its code.
EventRules& ownedBy(EventRules& rules, FormFamily family);

// The kind (KE:KEYDE357) that `rules` store on `event`: their family's, when the event has none of its own yet and
// the rules may compute it. Nothing otherwise.
std::optional<int> kindToMark(const db::Record& event, const EventRules& rules);

// Why these rules refuse to compute `event`: its kind is one they do not compute (another judge count, a team
// event), or it names no family and holds what no event of theirs holds. Nothing when they may.
std::optional<QString> refusal(const db::Record& event, const EventRules& rules);

struct ScoredSlot {
    bool occupied = false;
    QString name; // display name: first name, one blank, last name, cut to 20 characters
    SlotResult result;
    db::DecimalValue tiebreak; // with tiebreakSettlesLevel: what places it between equal totals
};

// A place as it is written: a name and its points.
struct PlaceText {
    QString name;
    db::DecimalValue points;
};

struct EventResult {
    EventRules rules;
    std::array<std::vector<ScoredSlot>, kSlotFamilies.size()> slotResults; // per family, in slot order
    Places event{};
    Places finals{};
    Places draw{};
    std::array<QString, kPlaces> finalistNames; // display names of 1F to 4F, for the override boxes
    std::array<PlaceText, kPlaces> medals{};    // gold, silver, the two bronzes (elite family)
    bool setsKind = false;

    const ScoredSlot& slot(Family f, int k) const
    {
        return slotResults[static_cast<size_t>(f)][static_cast<size_t>(k - 1)];
    }
    // The name a place shows: the holder's display name, the manual-result text, or blank.
    QString placeName(PlaceGroup g, int p) const;
};

EventResult compute(const db::Record& event, const EventRules& rules);

// The slots the rules place that hold a result but no competitor (no first and no last name): they take no place.
// Their suffixes, family by family in slot order ("3", "2F").
std::vector<std::string> scoredWithoutName(const EventResult& result);
// What a form tells of those slots (empty when there are none).
QString scoredWithoutNameMessage(const std::vector<std::string>& suffixes);

// A computed value that its field cannot hold.
struct Overflow {
    std::string field; // "KE:RESULTADOC3"
    db::DecimalValue value;
};

// Writes the result fields of `result` into `event`. When any value does not fit its field nothing is written
// and the first such value is returned.
std::optional<Overflow> apply(const EventResult& result, db::Record& event);

// The display name of a slot as the record holds it now.
QString displayName(const db::Record& event, const SlotFields& slot);

// Override box COMpPLASEk ticked: final place p takes `name` with points 0. The form gives the name of
// semi-finalist k as its last "Update Results" found it (blank before the first), not as the slot holds it now.
void giveFinalPlace(db::Record& event, int place, const QString& name);

} // namespace qv::kata
