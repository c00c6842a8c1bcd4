/*
 * Keeps one table of the kata event kinds and answers from it which family an event's stored kind
 * code belongs to, which codes a family accepts, and how a code is worded and coloured. An event
 * whose code is 0 or a bare judge count belongs to no family yet, so misfit() looks for evidence
 * against a family in its competitors, scores, modality and result fields. familiesFitting() runs
 * that test over the table, and claimQuestion() turns several fitting families into a question for
 * the user. Nothing here writes to the record.
 */
#include "kata_rules/kinds.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "database/fields/KataEvent.h"
#include "database/record.h"
#include "kata_rules/layout.h"

namespace qv::kata {

// Each FormFamily needs a row here, since kindOf() throws for a family without one. Row order
// shows outside the table: familiesFitting() returns families in it, and claimQuestion() lists the
// alternatives the same way.
const std::vector<EventKind>& eventKinds()
{
    // 316 and 516 are the codes the sixteen-competitor forms always stored; the others name the judge count, then
    // the competitors or sides (08 eight, 26 sixteen with bouts in the later stages, 02 the two sides of a bout),
    // the traditional forms 1 before them.
    // The sixteen-competitor forms fill the semi-finals and open the draw form, the elite ones fight a final bout as
    // well; the eight-competitor forms open the draw form; the bouts register their two sides alone.
    using F = FormFamily;
    static const std::vector<EventKind> kinds = {
        {F::FiveJudgesSixteen, 516, 5, 5, 516, "five-judge sixteen-competitor", "a five-judge sixteen-competitor event",
         16, "FD", false},
        {F::FiveJudgesElite, 526, 5, 5, 5, "elite five-judge sixteen-competitor",
         "an elite five-judge sixteen-competitor event", 16, "FWD", false},
        {F::ThreeJudgesSixteen, 316, 3, 3, 316, "three-judge sixteen-competitor",
         "a three-judge sixteen-competitor event", 16, "FD", false},
        {F::ThreeJudgesElite, 326, 3, 3, 3, "elite three-judge sixteen-competitor",
         "an elite three-judge sixteen-competitor event", 16, "FWD", false},
        {F::FiveJudgesEight, 508, 5, 5, 5, "five-judge eight-competitor", "a five-judge eight-competitor event", 8, "D",
         false},
        {F::ThreeJudgesEight, 308, 3, 3, 3, "three-judge eight-competitor", "a three-judge eight-competitor event", 8,
         "D", false},
        {F::SevenJudgesEight, 708, 7, 7, 7, "seven-judge eight-competitor", "a seven-judge eight-competitor event", 8,
         "D", false},
        {F::FiveJudgesBout, 502, 5, 5, 5, "five-judge team kata bout", "a five-judge team kata bout", 2, "", true},
        {F::ThreeJudgesBout, 302, 3, 3, 3, "three-judge team kata bout", "a three-judge team kata bout", 2, "", true},
        {F::SevenJudgesBout, 702, 7, 7, 7, "seven-judge team kata bout", "a seven-judge team kata bout", 2, "", true},
        {F::Traditional, 1508, 0, 5, 0, "traditional", "a traditional kata event", 8, "", false},
        {F::TraditionalTeam, 1502, 0, 5, 0, "team traditional", "a team traditional kata event", 8, "", true},
    };
    return kinds;
}

// The reference points into the static table, so it stays valid for the whole run.
const EventKind& kindOf(FormFamily family)
{
    for (const EventKind& k : eventKinds())
        if (k.family == family)
            return k;
    throw std::logic_error("kata kinds: a family without a kind");
}

// Such a code tells the size of the panel but not the family: 5 could be a sixteen-competitor
// event, an eight-competitor one or a bout.
bool isJudgeCountOnly(std::int64_t code)
{
    return code == 3 || code == 5 || code == 7;
}

bool isUnclaimed(std::int64_t code)
{
    return code == 0 || isJudgeCountOnly(code);
}

// The codes under which an event may belong to the family: unmarked, its bare judge count, its own
// code. The elite five-judge family gives 0, 5 and 526; a family whose judgeCount is 0 gets no
// bare count.
std::vector<int> codesOf(FormFamily family)
{
    const EventKind& k = kindOf(family);
    std::vector<int> codes{0};
    if (k.judgeCount != 0)
        codes.push_back(k.judgeCount);
    codes.push_back(k.code);
    return codes;
}

// Every code that marks an event in some way, so 0 is left out.
std::vector<int> markedCodes()
{
    std::vector<int> codes{3, 5, 7};
    for (const EventKind& k : eventKinds())
        codes.push_back(k.code);
    return codes;
}

namespace {

constexpr int kFivePanel = 5;

// The slots of every stage, each with its name ("12", "2F") and whether an event of `family` holds a competitor there.
template <class Visit> void visitSlots(FormFamily family, Visit&& visit)
{
    const EventKind& k = kindOf(family);
    const KataLayout& layout = KataLayout::get();
    for (const SlotFamily& stage : kSlotFamilies) {
        const auto stageSlots = layout.slotsOf(stage.family);
        // Round 0 must be handled before strchr, which would find the terminating null of any
        // stages string and report a match. For the first round the held slots are the first
        // firstRoundSlots; a later stage is held whole when its letter is in stages, otherwise not
        // at all.
        const size_t held = stage.round == 0                     ? static_cast<size_t>(k.firstRoundSlots)
                            : std::strchr(k.stages, stage.round) ? stageSlots.size()
                                                                 : 0;
        for (size_t i = 0; i < stageSlots.size(); ++i) {
            QString name = QString::number(i + 1);
            if (stage.round != 0)
                name += QLatin1Char(stage.round);
            visit(stageSlots[i], name, i < held);
        }
    }
}

// A negative field index counts as holding nothing, so callers can pass the outcome of a lookup by
// name unchecked.
bool holdsValue(const db::Record& event, int field)
{
    return field >= 0 && !event.dec(field).isZero();
}

// What one family's save leaves in a first-round slot that no save of some other family writes there.
struct Leftover {
    const char* what; // as a refusal names it, before " in slot n"
    std::vector<FormFamily> makers;
    bool (*holds)(const db::Record& event, const SlotFields& slot, int n);
};

// Evidence that works by exclusion: misfit() skips an entry for the families in its makers and
// counts it against all the others. A new family must be added to the makers of each entry whose
// values its own save writes, or its saved events will stop fitting it.
const std::vector<Leftover>& leftovers()
{
    using F = FormFamily;
    static const std::vector<Leftover> all = {
        // the highest, the lowest and the result over judges 1 to 3's athletic scores
        {"a five-judge eight-competitor save's highest, lowest and result",
         {F::FiveJudgesEight},
         [](const db::Record& event, const SlotFields& slot, int) {
             // A zero result is turned down first, because an empty slot has zeros everywhere and
             // would match. With technical scores 7.0, 7.2, 7.4, 7.6 and 7.8, the trace is 7.8,
             // 7.0 and 22.2 in the athletic scores of judges 1, 2 and 3, with 22.2 in the slot's
             // result too.
             const db::DecimalValue result = event.dec(slot.score(3, Kind::Athletic));
             if (result.isZero() || result != event.dec(slot.result))
                 return false;
             db::DecimalValue high = event.dec(slot.score(1, Kind::Technical)), low = high;
             for (int j = 2; j <= 5; ++j) {
                 const db::DecimalValue s = event.dec(slot.score(j, Kind::Technical));
                 high = std::max(high, s);
                 low = std::min(low, s);
             }
             return event.dec(slot.score(1, Kind::Athletic)) == high && event.dec(slot.score(2, Kind::Athletic)) == low;
         }},
        // "Alto:" and "Bajo:"
        {"a traditional save's highest and lowest",
         {F::Traditional, F::TraditionalTeam, F::FiveJudgesBout},
         [](const db::Record& event, const SlotFields&, int n) {
             const std::string c = "C" + std::to_string(n);
             return holdsValue(event, event.indexOf("KTDESEA" + c)) || holdsValue(event, event.indexOf("KTDESEB" + c));
         }},
        // every save but the plain technical sum of five judges writes the technical and the athletic results
        {"technical and athletic results",
         {F::FiveJudgesSixteen, F::FiveJudgesElite, F::ThreeJudgesSixteen, F::ThreeJudgesElite, F::ThreeJudgesEight,
          F::SevenJudgesEight, F::FiveJudgesBout, F::ThreeJudgesBout, F::SevenJudgesBout, F::Traditional,
          F::TraditionalTeam},
         [](const db::Record& event, const SlotFields& slot, int) {
             // The makers are all families but FiveJudgesEight, so this entry can only speak
             // against that one.
             return holdsValue(event, slot.resultTechnical) || holdsValue(event, slot.resultAthletic);
         }},
    };
    return all;
}

} // namespace

// For an eight-competitor family with stages "D", these are the first-round slots from 9 on and
// every slot of the other later stages.
std::vector<SlotNeverHeld> slotsNeverHeld(FormFamily family)
{
    std::vector<SlotNeverHeld> out;
    visitSlots(family, [&out](const SlotFields& slot, const QString& name, bool held) {
        if (!held)
            out.push_back({&slot, name});
    });
    return out;
}

// Reads the judge count from the start of the modality, in any letter case: "Kata 3 Jueces" gives
// 3. Text of another form gives nothing, which misfit() takes as no evidence.
std::optional<int> judgesNamedBy(const QString& modality)
{
    static const QRegularExpression named(QStringLiteral("^\\s*kata\\s+(\\d+)\\s+jueces\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = named.match(modality);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt();
}

// Returns the first reason found, in the order kind, slots, modality, leftovers; nothing means no
// contradiction, not proof that the family is right.
std::optional<QString> misfit(const db::Record& event, FormFamily family)
{
    const KataLayout& layout = KataLayout::get();
    const EventKind& k = kindOf(family);
    const std::int64_t kind = event.dec(layout.eventKind()).toInt();
    // A code that is already claimed also gives nothing, even when it is another family's, so
    // callers must compare the code themselves, as familiesFitting() does.
    if (!isUnclaimed(kind))
        return std::nullopt;
    if (isJudgeCountOnly(kind) && kind != k.judges)
        return QStringLiteral("the kind %1 (%1 judges)").arg(kind);
    // Judges 4 and 5 with scores: a panel of five at least scored it. Judges 6 and 7 tell nothing: their cards write
    // into the events of every family of their size, which none of the five-judge forms reads.
    const int lacking = std::max(k.judges, kFivePanel);
    // visitSlots() cannot be stopped early, so the visitor keeps the first finding and ignores
    // later slots.
    std::optional<QString> found;
    visitSlots(family, [&](const SlotFields& slot, const QString& name, bool held) {
        if (found)
            return;
        if (!held) {
            if (!event.str(slot.firstName).trimmed().isEmpty() || !event.str(slot.lastName).trimmed().isEmpty())
                found = QStringLiteral("a competitor in slot %1").arg(name);
            return;
        }
        // Only three-judge families enter this loop, for judges 4 and 5; with five or seven judges
        // it starts past its end.
        for (int j = k.judges + 1; j <= lacking && !found; ++j)
            if (holdsValue(event, slot.score(j, Kind::Technical)) || holdsValue(event, slot.score(j, Kind::Athletic)))
                found = QStringLiteral("scores of judge %1 in slot %2").arg(j).arg(name);
    });
    if (found)
        return found;
    const QString modality = event.str(layout.modality()).trimmed();
    const bool team = modality.compare(QLatin1String(kTeamModality), Qt::CaseInsensitive) == 0;
    // a blank modality is no team's and no other's
    if (!modality.isEmpty() && team != k.team)
        return QStringLiteral("the modality %1").arg(modality);
    if (const auto judges = judgesNamedBy(modality); judges && *judges != k.judges)
        return QStringLiteral("the modality %1 (%2 judges)").arg(modality).arg(*judges);
    for (const Leftover& left : leftovers()) {
        if (std::find(left.makers.begin(), left.makers.end(), family) != left.makers.end())
            continue;
        // Slots 1 to 8 are searched whatever the family's size, so for a bout this also covers
        // slots it never holds.
        for (int n = 1; n <= 8; ++n)
            if (left.holds(event, layout.slot(Family::FirstRound, n), n))
                return QStringLiteral("%1 in slot %2").arg(QString::fromLatin1(left.what)).arg(n);
    }
    return std::nullopt;
}

// The code is checked before misfit(), which stays silent on claimed events. An event of kind 516
// therefore yields just its own family, an unknown code yields none, and kind 0 leaves every
// family to the evidence.
std::vector<FormFamily> familiesFitting(const db::Record& event)
{
    const std::int64_t kind = event.dec(KataLayout::get().eventKind()).toInt();
    std::vector<FormFamily> out;
    for (const EventKind& k : eventKinds()) {
        const std::vector<int> codes = codesOf(k.family);
        if (std::find(codes.begin(), codes.end(), kind) != codes.end() && !misfit(event, k.family))
            out.push_back(k.family);
    }
    return out;
}

// Asks only when there is a real choice: the event is unclaimed, `family` fits it and at least one
// other family does too. Nothing returned does not mean that `family` may score the event, since
// it also covers a family that does not fit.
std::optional<QString> claimQuestion(const db::Record& event, FormFamily family)
{
    const std::int64_t kind = event.dec(KataLayout::get().eventKind()).toInt();
    if (!isUnclaimed(kind))
        return std::nullopt;
    const std::vector<FormFamily> fitting = familiesFitting(event);
    if (std::find(fitting.begin(), fitting.end(), family) == fitting.end() || fitting.size() < 2)
        return std::nullopt;
    QStringList others;
    for (const FormFamily f : fitting)
        if (f != family)
            others << QString::fromLatin1(kindOf(f).event);
    const QString own = QString::fromLatin1(kindOf(family).event);
    // Each arg() call fills the lowest markers still open, so the calls must stay in this order.
    // At least one other family is listed here, which makes front() and back() valid; three read
    // as "A, B or C".
    return QStringLiteral("Event %1 is %2 (kind %3). What it holds fits %4 as well as %5.|Scoring it here makes it %5 "
                          "for good and computes its results again on this form's scale. Score it as %5?")
        .arg(QString::number(event.lng(db::f::KE::NUMERODECOMPETICION)), kindDescription(kind))
        .arg(kind)
        .arg(others.size() == 1
                 ? others.front()
                 : others.mid(0, others.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + others.back(),
             own);
}

QString kindDescription(std::int64_t code)
{
    if (code == 0)
        return QStringLiteral("an event no kata form has marked yet");
    if (isJudgeCountOnly(code))
        return QStringLiteral("a %1-judge event of an earlier build")
            .arg(QString::fromLatin1(code == 3   ? "three"
                                     : code == 5 ? "five"
                                                 : "seven"));
    for (const EventKind& k : eventKinds())
        if (k.code == code)
            return QString::fromLatin1(k.event);
    return QStringLiteral("an event of another kind");
}

// Maps a kind to the code whose colour it shares: 526 and 508 both give 5, while 516 keeps its
// own. Codes outside the table, bare judge counts among them, come back unchanged.
std::int64_t colourCode(std::int64_t code)
{
    for (const EventKind& k : eventKinds())
        if (k.code == code)
            return k.colouredAs;
    return code;
}

} // namespace qv::kata
