// The kinds of kata event (KE:KEYDE357). Each family of kata forms marks the events it makes with a code of its own,
// so that a list shows, and a form or a draw form computes, only the events of its own family: a judge count alone
// would let the eight-competitor events, the sixteen-competitor events and the team kata bouts of one judge count
// open in one another's forms and be scored on the wrong scale.
//
// A new event carries its form's code from the form's opening write. 0 (which an earlier build stored on every
// traditional event) and 3, 5 and 7 (a judge count alone, which it stored on the others) name no family: such an
// event is open to the families of that judge count (0: to every family) whose events can hold all it holds: the
// competitors in its slots and stages, its modality and the judge count it names, the judges with scores, what another
// family's save left (misfit()); the first form of one of them that saves it marks it with that family's own code
// (asking first where it fits others too: claimQuestion()), and the others refuse it.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace qv::db {
class Record;
}

namespace qv::kata {

struct SlotFields;

enum class FormFamily {
    FiveJudgesSixteen,  // UpdateKataEventC16
    FiveJudgesElite,    // UpdateKataEventEliteC16
    ThreeJudgesSixteen, // UpdateKataEventC16J3
    ThreeJudgesElite,   // UpdateKataEventEliteC16J3
    FiveJudgesEight,    // UpdateKataEvent5C8
    ThreeJudgesEight,   // UpdateKataEventJ3
    SevenJudgesEight,   // UpdateKataEvent7
    FiveJudgesBout,     // UpdateKataEvent1
    ThreeJudgesBout,    // UpdateKataEventJ31
    SevenJudgesBout,    // UpdateKataEvent71
    Traditional,        // BrowseKataTradicional
    TraditionalTeam,    // BrowseKataTradicionalTeam
};

struct EventKind {
    FormFamily family;
    int code;            // KE:KEYDE357
    int judgeCount;      // the judge count alone that earlier builds stored for this family's events; 0: none
    int judges;          // the judges whose scores its forms read
    int colouredAs;      // the code whose colour the kata lists give this kind (0: the list's own colour)
    const char* forms;   // what the family's forms compute, as a refusal says it: "five-judge sixteen-competitor"
    const char* event;   // one event of the kind: "a five-judge sixteen-competitor event"
    int firstRoundSlots; // the first-round slots its forms register competitors into
    const char* stages;  // the later stages its forms fill: 'F' semi-finals, 'W' the final bout, 'D' the draw
    bool team;           // its events are of the team modality
};

// The modality of the team events (the team kata bouts and the team traditional event).
inline constexpr const char* kTeamModality = "Kata Equipo";

const std::vector<EventKind>& eventKinds();
const EventKind& kindOf(FormFamily family);

// A judge count alone (3, 5 or 7), as earlier builds marked events of several families.
bool isJudgeCountOnly(std::int64_t code);
// The event has no family of its own yet: 0, or a judge count alone.
bool isUnclaimed(std::int64_t code);

// The codes of the events a form of `family` shows and computes: none yet, its judge count alone, its own.
std::vector<int> codesOf(FormFamily family);
// Every code a kata form marks or an earlier build marked.
std::vector<int> markedCodes();

// The slots in which no event of `family` holds a competitor: the first-round slots beyond its own and the slots of
// the stages it has not.
struct SlotNeverHeld {
    const SlotFields* fields;
    QString name; // "12", "2F"
};
std::vector<SlotNeverHeld> slotsNeverHeld(FormFamily family);
// What keeps an event that names no family (isUnclaimed) from being one of `family`: all it holds must fit the
// family's events, so that a form never re-scores another family's event on its own scale. It names the first thing
// that does not fit: "a competitor in slot 12", "the modality Kata Equipo", "the modality Kata 5 Jueces (5
// judges)", "scores of judge 4 in slot 1", "a five-judge eight-competitor save's highest, lowest and result in slot 2".
// Nothing when it fits, and for an event of any other kind.
std::optional<QString> misfit(const db::Record& event, FormFamily family);

// The families whose forms compute `event`: its kind's own, or, for an event that names no family, every family of
// its judge count (0: every family) that it fits.
std::vector<FormFamily> familiesFitting(const db::Record& event);
// What a form of `family` asks before its first save claims `event` and scores it again: for an event that names no
// family and fits other families as well as this one, where its contents cannot tell which family made it. Nothing
// otherwise. A bar starts a new line.
std::optional<QString> claimQuestion(const db::Record& event, FormFamily family);

// The judge count a modality names ("Kata 5 Jueces", "Kata 3 Jueces 16"); nothing for any other text.
std::optional<int> judgesNamedBy(const QString& modality);

// What an event of kind `code` is, as a refusal names it: "a three-judge eight-competitor event" …
QString kindDescription(std::int64_t code);
// The code whose colour the kata lists paint an event of kind `code` with.
std::int64_t colourCode(std::int64_t code);

} // namespace qv::kata
