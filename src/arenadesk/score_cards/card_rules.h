// What a judge's score card does to records, without windows: which slots a card carries, how the event's details
// and competitors reach the card, and how a judge's scores and card number reach the stored kata event.
//
// A card of judge n carries the pairs KJ1:JUEZnTCs / KJ1:JUEZnACs of its slots s; they go to KE:JUEZnTCs /
// KE:JUEZnACs, always by name (the two tables do not store a judge's pair in the same order). Its number goes to
// KE:KATAJUEZCARDn and its judge label "Juez n" to KJ1:IDJUEZn.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "database/context.h"
#include "kata_rules/kinds.h"

namespace qv::arenadesk::cards {

// The competitor slots of a card for an event of `size` (8 or 16) competitors, in page order: the first round
// (1 to 8, then 1_9 to 8_16), and on the sixteen-competitor card the semi-finals 1F to 4F, the finals 1W and 2W
// and the tie-break 1D to 4D.
const std::vector<std::string>& firstRoundSlots(int size);
const std::vector<std::string>& laterRoundSlots();
std::vector<std::string> cardSlots(int size);

// One judge's pair of one slot as field indexes of the card and of the event.
struct ScorePair {
    std::string slot;
    int cardT, cardA, eventT, eventA;
};
std::vector<ScorePair> scorePairs(int judge, int size);
// Resolves every field name the rules build for `judge`'s card of `size`; throws std::logic_error naming a field
// the dictionary lacks (called when a card form's declaration is made, at its first opening).
void checkFieldNames(int judge, int size);

QString judgeLabel(int judge); // "Juez 1" … "Juez 7"

// The event's nine details and the identity (name, last name, colour, kata, country, school) of the first-round
// competitors, each card field from the event field of the same name (KJ1:DIVISION from KE:DIVICION).
void copyEventIntoCard(int size, const db::Record& event, db::Record& card);
// The same card fields made blank (the date none); the card's event number stays.
void blankCardEventData(int size, db::Record& card);
// The names and katas of the semi-final, final and tie-break competitors, from the event.
void copyLaterRoundsIntoCard(const db::Record& event, db::Record& card);

// The families of kata event whose events a card of `size` competitors serves: the sixteen-competitor card the
// sixteen-competitor events (five or three judges, elite or not), the eight-competitor card the eight-competitor
// events (three, five or seven judges, and the traditional events, single and team, whose forms read the cards too).
// The kinds (KE:KEYDE357) are those kata_rules gives these families, an event that no form has marked yet among them.
const std::vector<kata::FormFamily>& servedFamilies(int size);
std::vector<int> servedKinds(int size);
QString servedEvents(int size); // "sixteen-competitor events"
// Why a card of `size` must not carry anything into `event`: an event of another family, or one of an earlier build
// that none of its families holds (kata::misfit). Nothing when it may.
std::optional<QString> foreignEvent(int size, const db::Record& event);

// Judge n's pairs of the card's slots and its card number, into an event record. With `allPairs` every pair is
// copied, an empty one as 0.00; otherwise only the pairs the card holds a score for, the others left as the event
// has them.
void putScores(int judge, int size, const db::Record& card, db::Record& event, bool allPairs = true);
void putCardNumber(int judge, const db::Record& card, db::Record& event);
// The card's own label in KJ1:IDJUEZn; with `blankOthers` the six other labels blank.
void labelCard(int judge, db::Record& card, bool blankOthers);

enum class EventWrite { Written, Missing, Changed, Failed, Refused };

// Reads the stored event `number` afresh into the thread's KataEvent buffer, lets `change` set its fields and
// writes it while the stored row is still the one just read (the test lies in the write itself): only the fields
// `change` set reach the file, so what other cards and the event's form wrote stays. When another writer got in
// between, the read, the change and the write run again, up to kEventWriteTries times.
// Missing: no such event (the buffer is cleared, nothing written). Changed: other writers kept getting in
// between; nothing was written and the caller tells the user. Failed: a read or write error, already reported
// through the thread's error handler. Refused: `change` gave a reason not to write the event as read (in
// `refusal`); nothing was written.
constexpr int kEventWriteTries = 5;
EventWrite writeEvent(db::ThreadContext& ctx, std::int64_t number, const std::function<void(db::Record&)>& change);
using CheckedChange = std::function<std::optional<QString>(db::Record&)>;
EventWrite writeEventUnlessRefused(db::ThreadContext& ctx, std::int64_t number, const CheckedChange& change,
                                   QString& refusal);

// What a card's button does to its event, decided on the event as just read (writeCardIntoEvent).
enum class CardAction {
    Register, // "Register Result": the judge's pairs and the card number
    Link,     // the link button: the card number alone
};
// Carries `card` of `judge` (a card of `size`) into its event, refusing, with `refusal` set and nothing written:
// - an event of a family the card does not serve;
// - an event that links another card of the judge which still belongs to the event: that card holds the judge's
//   scores there, and a second card would write over them.
// An event that links this card takes all of the card's pairs (a score cleared on the card is cleared there too);
// an event that links no card of the judge, or one that is gone, takes only the pairs the card holds a score for,
// so that the scores another writer gave the judge there stay.
EventWrite writeCardIntoEvent(db::ThreadContext& ctx, CardAction action, int judge, int size, const db::Record& card,
                              QString& refusal);

// Reads event `number` into the thread's KataEvent buffer; false (and the buffer cleared) when there is none.
// Errors other than a missing record are reported.
bool readEvent(db::ThreadContext& ctx, std::int64_t number);

} // namespace qv::arenadesk::cards
