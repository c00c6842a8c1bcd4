/*
 * Moves data between a judge's score card and its kata event: event details and competitors go
 * onto the card, the judge's scores and card number go into the event. Slot fields on the two
 * sides are paired by names built from a stem and a slot suffix, resolved to indexes through the
 * dictionary. A write reads the event into the thread's KataEvent buffer, applies a change and
 * stores it if the event is still as read, trying again otherwise. Size 16 selects the
 * sixteen-competitor rules, any other size the eight-competitor ones; judges run from 1 to 7.
 */
#include "arenadesk/score_cards/card_rules.h"

#include <algorithm>
#include <stdexcept>

#include "database/fields/KataEvent.h"
#include "database/fields/KataJuezCard1.h"
#include "database/kata_slots.h"

namespace qv::arenadesk::cards {

using namespace qv::db;

namespace {

const TableDef& tableDef(TableId t)
{
    return dictionary().tables()[static_cast<size_t>(t.index)];
}

// A field of a family, by its name; a name the dictionary lacks throws (db::Globals), and checkFieldNames() has
// every family resolved when a card form is first made.
int fieldOf(TableId t, const std::string& name)
{
    const int i = tableDef(t).fieldIndex(name);
    if (i < 0)
        throw std::logic_error("score cards: " + tableDef(t).name() + " has no field " + name);
    return i;
}

// The competitor's identity in a slot: the stem followed by the slot's suffix, the same in card and event.
constexpr const char* kIdentity[] = {"NOMBRECOMPETIDOR", "APPELIDOCOMPETIDOR", "COLORC", "KATAC", "PAISC",
                                     "DOJONOMBRE"};
// What a later-round slot takes onto the card.
constexpr const char* kLaterIdentity[] = {"NOMBRECOMPETIDOR", "APPELIDOCOMPETIDOR", "KATAC"};

struct DetailPair {
    Field card, event;
};
// Paired by hand because the names can differ between the tables, as DIVISION and DIVICION do.
// Copying and blanking both walk this table, so a pair added here takes part in both.
constexpr DetailPair kDetails[] = {
    {f::KJ1::NOMBREDEEVENTO, f::KE::NOMBREDEEVENTO},
    {f::KJ1::CODIGOEVENTO, f::KE::CODIGOEVENTO},
    {f::KJ1::CATEGORIACODE, f::KE::CATEGORIACODE},
    {f::KJ1::FECHADEEVENTO, f::KE::FECHADEEVENTO},
    {f::KJ1::TATAMIMATSNO, f::KE::TATAMIMATSNO},
    {f::KJ1::REGION, f::KE::REGION},
    {f::KJ1::MUNICIPIO, f::KE::MUNICIPIO},
    {f::KJ1::MODALIDAD, f::KE::MODALIDAD},
    {f::KJ1::DIVISION, f::KE::DIVICION},
};

constexpr Field kCardNumberOnEvent[] = {f::KE::KATAJUEZCARD1, f::KE::KATAJUEZCARD2, f::KE::KATAJUEZCARD3,
                                        f::KE::KATAJUEZCARD4, f::KE::KATAJUEZCARD5, f::KE::KATAJUEZCARD6,
                                        f::KE::KATAJUEZCARD7};
constexpr Field kLabels[] = {f::KJ1::IDJUEZ1, f::KJ1::IDJUEZ2, f::KJ1::IDJUEZ3, f::KJ1::IDJUEZ4,
                             f::KJ1::IDJUEZ5, f::KJ1::IDJUEZ6, f::KJ1::IDJUEZ7};

// The card and event fields of the identity copy, by index.
std::vector<std::pair<int, int>> identityFields(const std::vector<std::string>& slotNames, const char* const* stems,
                                                size_t stemCount)
{
    // Goes slot by slot and takes every stem within it: eight slots with the six stems of
    // kIdentity give 48 pairs, card index first.
    std::vector<std::pair<int, int>> out;
    for (const std::string& s : slotNames)
        for (size_t i = 0; i < stemCount; ++i)
            out.emplace_back(fieldOf(t::KataJuezCard1, stems[i] + s), fieldOf(t::KataEvent, stems[i] + s));
    return out;
}

// Both lists are resolved on the first call, whichever size is asked for, so a missing field of
// either size throws there. After a throw the static stays unset and the next call tries again.
const std::vector<std::pair<int, int>>& firstRoundIdentity(int size)
{
    static const auto eight = identityFields(firstRoundSlots(8), kIdentity, std::size(kIdentity));
    static const auto sixteen = identityFields(firstRoundSlots(16), kIdentity, std::size(kIdentity));
    return size == 16 ? sixteen : eight;
}

enum class Read { Found, Missing, Failed };

// Leaves the event in the thread's buffer when found and a cleared buffer otherwise, so no search
// key or earlier event stays behind. A missing event is left for the caller to judge; other errors
// are reported here.
Read fetchEvent(ThreadContext& ctx, std::int64_t number)
{
    Table& ev = ctx.table(t::KataEvent);
    ev.rec().clear();
    ev.rec().set(f::KE::NUMERODECOMPETICION, number);
    const Status s = ev.tryFetch(k::KE::KEYNUMERODECOMPETENCIA);
    if (s.ok())
        return Read::Found;
    ev.rec().clear();
    if (s.code == ErrorCode::RecordNotFound)
        return Read::Missing;
    ctx.reportError(s);
    return Read::Failed;
}

} // namespace

const std::vector<std::string>& firstRoundSlots(int size)
{
    auto firstRound = [](int n) {
        std::vector<std::string> s;
        for (int k = 1; k <= n; ++k)
            s.push_back(db::kataSlotSuffix(0, k).bare);
        return s;
    };
    static const std::vector<std::string> eight = firstRound(8);
    static const std::vector<std::string> sixteen = firstRound(16);
    return size == 16 ? sixteen : eight;
}

const std::vector<std::string>& laterRoundSlots()
{
    static const std::vector<std::string> s = [] {
        std::vector<std::string> out;
        // Gives ten slots in a fixed order: four of round F, two of W, four of D.
        for (const auto& [round, count] : {std::pair{'F', 4}, std::pair{'W', 2}, std::pair{'D', 4}})
            for (int k = 1; k <= count; ++k)
                out.push_back(db::kataSlotSuffix(round, k).bare);
        return out;
    }();
    return s;
}

// Returns a copy because the sixteen-competitor list is extended: 16 first-round slots and ten
// later ones make 26. The eight-competitor card has its eight slots alone.
std::vector<std::string> cardSlots(int size)
{
    std::vector<std::string> s = firstRoundSlots(size);
    if (size == 16)
        s.insert(s.end(), laterRoundSlots().begin(), laterRoundSlots().end());
    return s;
}

// For judge 3 the stem is "JUEZ3", so the two fields of a slot are "JUEZ3TC" and "JUEZ3AC" plus
// its suffix, under the same names on card and event. The names are looked up again on every call,
// and a missing one throws.
std::vector<ScorePair> scorePairs(int judge, int size)
{
    const std::string stem = "JUEZ" + std::to_string(judge);
    std::vector<ScorePair> out;
    for (const std::string& s : cardSlots(size)) {
        const std::string tech = stem + "TC" + s, athl = stem + "AC" + s;
        out.push_back({s, fieldOf(t::KataJuezCard1, tech), fieldOf(t::KataJuezCard1, athl), fieldOf(t::KataEvent, tech),
                       fieldOf(t::KataEvent, athl)});
    }
    return out;
}

QString judgeLabel(int judge)
{
    return QStringLiteral("Juez %1").arg(judge);
}

// Blank event values are copied too, so old card data in these fields does not survive.
// Later-round slots are left to copyLaterRoundsIntoCard().
void copyEventIntoCard(int size, const Record& event, Record& card)
{
    for (const DetailPair& d : kDetails)
        card.set(d.card, event.value(d.event));
    for (const auto& [c, e] : firstRoundIdentity(size))
        card.set(c, event.value(e));
}

// Clears what copyEventIntoCard() fills by walking the same two lists, with a blank that suits the
// field's type. Scores, labels and later-round names stay.
void blankCardEventData(int size, Record& card)
{
    const auto& fields = card.def().fields();
    auto blank = [&](int i) { card.set(i, blankValue(fields[static_cast<size_t>(i)].type)); };
    for (const DetailPair& d : kDetails)
        blank(d.card.index);
    for (const auto& pair : firstRoundIdentity(size))
        blank(pair.first);
}

namespace {
const std::vector<std::pair<int, int>>& laterRoundIdentity()
{
    static const auto fields = identityFields(laterRoundSlots(), kLaterIdentity, std::size(kLaterIdentity));
    return fields;
}
} // namespace

// The results are dropped: the calls serve to throw on a missing field name. The later-round
// fields are checked for either size.
void checkFieldNames(int judge, int size)
{
    (void)scorePairs(judge, size);
    (void)firstRoundIdentity(size);
    (void)laterRoundIdentity();
}

void copyLaterRoundsIntoCard(const Record& event, Record& card)
{
    const auto& fields = laterRoundIdentity();
    for (const auto& [c, e] : fields)
        card.set(c, event.value(e));
}

// allPairs decides what a pair of zeros means. When false, the pair is skipped and the event keeps
// its values; when true, it overwrites, so a score cleared on the card is cleared in the event.
// With 7.2 and 0 on the card, both values are written either way.
void putScores(int judge, int size, const Record& card, Record& event, bool allPairs)
{
    for (const ScorePair& p : scorePairs(judge, size)) {
        const DecimalValue t = card.dec(p.cardT), a = card.dec(p.cardA);
        if (!allPairs && t.isZero() && a.isZero())
            continue; // a pair the card holds no score for
        event.set(p.eventT, t);
        event.set(p.eventA, a);
    }
    putCardNumber(judge, card, event);
}

// judge - 1 indexes a seven-element array without a check, so the caller must pass 1 to 7.
void putCardNumber(int judge, const Record& card, Record& event)
{
    event.set(kCardNumberOnEvent[judge - 1], card.lng(f::KJ1::IDCARDJ1));
}

void labelCard(int judge, Record& card, bool blankOthers)
{
    for (int j = 1; j <= 7; ++j) {
        if (j == judge)
            card.set(kLabels[j - 1], judgeLabel(j));
        else if (blankOthers)
            card.set(kLabels[j - 1], QString());
    }
}

// False covers both a missing event and a failed read; the latter has already been reported.
bool readEvent(ThreadContext& ctx, std::int64_t number)
{
    return fetchEvent(ctx, number) == Read::Found;
}

// The wrapped change does not refuse, so Refused cannot come back and the refusal text stays
// empty.
EventWrite writeEvent(ThreadContext& ctx, std::int64_t number, const std::function<void(Record&)>& change)
{
    QString unused;
    return writeEventUnlessRefused(
        ctx, number,
        [&change](Record& ev) -> std::optional<QString> {
            change(ev);
            return std::nullopt;
        },
        unused);
}

// When the event was changed between read and store, the next pass starts from a fresh read. So
// change may run up to kEventWriteTries times and must work from the record it is given, without
// counting on running once. An exception other than ValueError passes through to the caller.
EventWrite writeEventUnlessRefused(ThreadContext& ctx, std::int64_t number, const CheckedChange& change,
                                   QString& refusal)
{
    Table& ev = ctx.table(t::KataEvent);
    for (int attempt = 0; attempt < kEventWriteTries; ++attempt) {
        switch (fetchEvent(ctx, number)) {
        case Read::Missing:
            return EventWrite::Missing;
        case Read::Failed:
            return EventWrite::Failed;
        case Read::Found:
            break;
        }
        try {
            // A refusal ends the loop at once. The change may have edited the buffer before
            // deciding, hence the reread.
            if (std::optional<QString> why = change(ev.rec())) {
                refusal = *why;
                ev.reread(); // the buffer holds the event as stored
                return EventWrite::Refused;
            }
        } catch (const ValueError& e) {
            ctx.reportError({ErrorCode::InvalidData, QString::fromUtf8(e.what()), {}});
            ev.reread();
            return EventWrite::Failed;
        }
        const Status s = ev.updateIfUnchanged();
        if (s.ok())
            return EventWrite::Written;
        if (s.code == ErrorCode::RecordNotFound) { // deleted since the read
            ev.rec().clear();
            return EventWrite::Missing;
        }
        // RecordChanged is the one error that falls through to another pass.
        if (s.code != ErrorCode::RecordChanged)
            return EventWrite::Failed; // reported by the table
    }
    readEvent(ctx, number); // the buffer holds the event as stored, without this card's change
    return EventWrite::Changed;
}

// ------------------------------------------------------------------------------------------------ served events

const std::vector<kata::FormFamily>& servedFamilies(int size)
{
    using F = kata::FormFamily;
    // The order counts: foreignEvent() reports the misfit of the first family that lists the
    // event's kind.
    static const std::vector<F> sixteen{F::FiveJudgesSixteen, F::FiveJudgesElite, F::ThreeJudgesSixteen,
                                        F::ThreeJudgesElite};
    static const std::vector<F> eight{F::FiveJudgesEight, F::ThreeJudgesEight, F::SevenJudgesEight, F::Traditional,
                                      F::TraditionalTeam};
    return size == 16 ? sixteen : eight;
}

std::vector<int> servedKinds(int size)
{
    std::vector<int> kinds;
    for (const kata::FormFamily family : servedFamilies(size))
        for (const int code : kata::codesOf(family))
            if (std::find(kinds.begin(), kinds.end(), code) == kinds.end())
                kinds.push_back(code);
    return kinds;
}

QString servedEvents(int size)
{
    return size == 16 ? QStringLiteral("sixteen-competitor events") : QStringLiteral("eight-competitor events");
}

// Returns nothing when the event is served, otherwise the reason it is not. One fitting family is
// enough. If the kind is listed but no family fits, the message says what the event holds; if no
// family lists the kind, the shorter message is used.
std::optional<QString> foreignEvent(int size, const Record& event)
{
    const std::int64_t kind = event.dec(f::KE::KEYDE357).toInt();
    const QString number = QString::number(event.lng(f::KE::NUMERODECOMPETICION));
    // An event of an earlier build (no family of its own) is served when it fits one of the families its kind
    // leaves open: a judge count alone is also the team kata bouts' and the elite forms' of that count.
    std::optional<QString> held;
    for (const kata::FormFamily family : servedFamilies(size)) {
        const std::vector<int> codes = kata::codesOf(family);
        if (std::find(codes.begin(), codes.end(), kind) == codes.end())
            continue;
        const std::optional<QString> misfit = kata::misfit(event, family);
        if (!misfit)
            return std::nullopt;
        if (!held)
            held = misfit;
    }
    if (held)
        return QStringLiteral("Kata event %1 is %2 (kind %3) holding %4, which the %5 do not hold.\nThis card "
                              "carries its scores into %5 only.")
            .arg(number, kata::kindDescription(kind))
            .arg(kind)
            .arg(*held, servedEvents(size));
    return QStringLiteral("Kata event %1 is %2 (kind %3).\nThis card carries its scores into %4 only.")
        .arg(number, kata::kindDescription(kind))
        .arg(kind)
        .arg(servedEvents(size));
}

namespace {

// Elsewhere covers a deleted card as well as one that names another event; in both cases the
// event's link to it is out of date.
enum class CardRead { Belongs, Elsewhere, Failed };

// Whether card `id` still exists and names event `number`. Read on a context of its own: the thread's card buffer
// is the form's record.
CardRead cardOfEvent(ThreadContext& ctx, std::int64_t id, std::int64_t number)
{
    ThreadContext own(ctx.database());
    Table& t = own.table(t::KataJuezCard1);
    Status s = t.open();
    if (s.ok()) {
        t.rec().set(f::KJ1::IDCARDJ1, id);
        s = t.tryFetch(k::KJ1::KEYIDCARDJ1);
    }
    const bool belongs = s.ok() && t.rec().lng(f::KJ1::NUMERODECOMPETICION) == number;
    t.close();
    if (!s.ok() && s.code != ErrorCode::RecordNotFound) {
        // Reported on the caller's context, since the local one ends with this function.
        ctx.reportError(s);
        return CardRead::Failed;
    }
    return belongs ? CardRead::Belongs : CardRead::Elsewhere;
}

} // namespace

// On each try, the event as just read must be one this card size serves, and no other card of the
// event may hold the judge's place. Register then writes scores and card number; other actions
// write the number alone.
EventWrite writeCardIntoEvent(ThreadContext& ctx, CardAction action, int judge, int size, const Record& card,
                              QString& refusal)
{
    const std::int64_t number = card.lng(f::KJ1::NUMERODECOMPETICION);
    const std::int64_t id = card.lng(f::KJ1::IDCARDJ1);
    // The change can only proceed or refuse, so a failed read of the linked card leaves it as a
    // refusal with empty text, and this flag turns that into Failed at the end.
    bool failed = false;
    const EventWrite w = writeEventUnlessRefused(
        ctx, number,
        [&](Record& ev) -> std::optional<QString> {
            if (std::optional<QString> why = foreignEvent(size, ev))
                return why;
            const std::int64_t linked = ev.dec(kCardNumberOnEvent[judge - 1]).toInt();
            // Zero means no card is linked. With card 12 linked and this card 15, card 12 is read:
            // if it still names this event, 15 is refused; if it is gone or names another, 15
            // takes over the link.
            if (linked != 0 && linked != id) {
                switch (cardOfEvent(ctx, linked, number)) {
                case CardRead::Failed:
                    failed = true;
                    return QString();
                case CardRead::Belongs:
                    return QStringLiteral("Kata event %1 is linked to card %2 of judge %3, which holds that judge's "
                                          "scores there.\nThis card wrote nothing: change the scores on card %2.")
                        .arg(number)
                        .arg(linked)
                        .arg(judge);
                case CardRead::Elsewhere:
                    break;
                }
            }
            // When the event is already linked to this card, zero pairs are written too, so scores
            // removed from the card also leave the event. On a first link they are skipped and the
            // event's values stay.
            if (action == CardAction::Register)
                putScores(judge, size, card, ev, linked == id);
            else
                putCardNumber(judge, card, ev);
            return std::nullopt;
        },
        refusal);
    return failed ? EventWrite::Failed : w;
}

} // namespace qv::arenadesk::cards
