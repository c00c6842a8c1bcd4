#include "kata_rules/kinds.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "database/record.h"
#include "kata_rules/layout.h"

namespace qv::kata {

const std::vector<EventKind>& eventKinds()
{
    // 316 and 516 are the codes the sixteen-competitor forms always stored; the others name the judge count, then
    // the competitors or sides (08 eight, 26 sixteen with bouts in the later stages, 02 the two sides of a bout),
    // the traditional forms 1 before them.
    // The sixteen-competitor forms fill the semi-finals and open the draw form, the elite ones fight a final bout as
    // well; the eight-competitor forms open the draw form; the bouts register their two sides alone.
    using F = FormFamily;
    static const std::vector<EventKind> kinds = {
        {F::FiveJudgesSixteen, 516, 5, 516, "five-judge sixteen-competitor", "a five-judge sixteen-competitor event",
         16, "FD", false},
        {F::FiveJudgesElite, 526, 5, 5, "elite five-judge sixteen-competitor",
         "an elite five-judge sixteen-competitor event", 16, "FWD", false},
        {F::ThreeJudgesSixteen, 316, 3, 316, "three-judge sixteen-competitor", "a three-judge sixteen-competitor event",
         16, "FD", false},
        {F::ThreeJudgesElite, 326, 3, 3, "elite three-judge sixteen-competitor",
         "an elite three-judge sixteen-competitor event", 16, "FWD", false},
        {F::FiveJudgesEight, 508, 5, 5, "five-judge eight-competitor", "a five-judge eight-competitor event", 8, "D",
         false},
        {F::ThreeJudgesEight, 308, 3, 3, "three-judge eight-competitor", "a three-judge eight-competitor event", 8, "D",
         false},
        {F::SevenJudgesEight, 708, 7, 7, "seven-judge eight-competitor", "a seven-judge eight-competitor event", 8, "D",
         false},
        {F::FiveJudgesBout, 502, 5, 5, "five-judge team kata bout", "a five-judge team kata bout", 2, "", true},
        {F::ThreeJudgesBout, 302, 3, 3, "three-judge team kata bout", "a three-judge team kata bout", 2, "", true},
        {F::SevenJudgesBout, 702, 7, 7, "seven-judge team kata bout", "a seven-judge team kata bout", 2, "", true},
        {F::Traditional, 1508, 0, 0, "traditional", "a traditional kata event", 8, "", false},
        {F::TraditionalTeam, 1502, 0, 0, "team traditional", "a team traditional kata event", 8, "", true},
    };
    return kinds;
}

const EventKind& kindOf(FormFamily family)
{
    for (const EventKind& k : eventKinds())
        if (k.family == family)
            return k;
    throw std::logic_error("kata kinds: a family without a kind");
}

bool isJudgeCountOnly(std::int64_t code)
{
    return code == 3 || code == 5 || code == 7;
}

bool isUnclaimed(std::int64_t code)
{
    return code == 0 || isJudgeCountOnly(code);
}

std::vector<int> codesOf(FormFamily family)
{
    const EventKind& k = kindOf(family);
    std::vector<int> codes{0};
    if (k.judgeCount != 0)
        codes.push_back(k.judgeCount);
    codes.push_back(k.code);
    return codes;
}

std::vector<int> markedCodes()
{
    std::vector<int> codes{3, 5, 7};
    for (const EventKind& k : eventKinds())
        codes.push_back(k.code);
    return codes;
}

std::vector<SlotNeverHeld> slotsNeverHeld(FormFamily family)
{
    const EventKind& k = kindOf(family);
    const KataLayout& layout = KataLayout::get();
    std::vector<SlotNeverHeld> out;
    for (const SlotFamily& stage : kSlotFamilies) {
        const auto stageSlots = layout.slotsOf(stage.family);
        const size_t held = stage.round == 0                     ? static_cast<size_t>(k.firstRoundSlots)
                            : std::strchr(k.stages, stage.round) ? stageSlots.size()
                                                                 : 0;
        for (size_t i = held; i < stageSlots.size(); ++i) {
            QString name = QString::number(i + 1);
            if (stage.round != 0)
                name += QLatin1Char(stage.round);
            out.push_back({&stageSlots[i], name});
        }
    }
    return out;
}

std::optional<QString> misfit(const db::Record& event, FormFamily family)
{
    const KataLayout& layout = KataLayout::get();
    if (!isUnclaimed(event.dec(layout.eventKind()).toInt()))
        return std::nullopt;
    for (const SlotNeverHeld& slot : slotsNeverHeld(family))
        if (!event.str(slot.fields->firstName).trimmed().isEmpty() ||
            !event.str(slot.fields->lastName).trimmed().isEmpty())
            return QStringLiteral("a competitor in slot %1").arg(slot.name);
    const QString modality = event.str(layout.modality()).trimmed();
    const bool team = modality.compare(QLatin1String(kTeamModality), Qt::CaseInsensitive) == 0;
    // a blank modality is no team's and no other's
    if (!modality.isEmpty() && team != kindOf(family).team)
        return QStringLiteral("the modality %1").arg(modality);
    return std::nullopt;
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

std::int64_t colourCode(std::int64_t code)
{
    for (const EventKind& k : eventKinds())
        if (k.code == code)
            return k.colouredAs;
    return code;
}

} // namespace qv::kata
