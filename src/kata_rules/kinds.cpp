#include "kata_rules/kinds.h"

#include <algorithm>
#include <stdexcept>

namespace qv::kata {

const std::vector<EventKind>& eventKinds()
{
    // 316 and 516 are the codes the sixteen-competitor forms always stored; the others name the judge count, then
    // the competitors or sides (08 eight, 26 sixteen with bouts in the later stages, 02 the two sides of a bout),
    // the traditional forms 1 before them.
    using F = FormFamily;
    static const std::vector<EventKind> kinds = {
        {F::FiveJudgesSixteen, 516, 5, 516, "five-judge sixteen-competitor", "a five-judge sixteen-competitor event"},
        {F::FiveJudgesElite, 526, 5, 5, "elite five-judge sixteen-competitor",
         "an elite five-judge sixteen-competitor event"},
        {F::ThreeJudgesSixteen, 316, 3, 316, "three-judge sixteen-competitor",
         "a three-judge sixteen-competitor event"},
        {F::ThreeJudgesElite, 326, 3, 3, "elite three-judge sixteen-competitor",
         "an elite three-judge sixteen-competitor event"},
        {F::FiveJudgesEight, 508, 5, 5, "five-judge eight-competitor", "a five-judge eight-competitor event"},
        {F::ThreeJudgesEight, 308, 3, 3, "three-judge eight-competitor", "a three-judge eight-competitor event"},
        {F::SevenJudgesEight, 708, 7, 7, "seven-judge eight-competitor", "a seven-judge eight-competitor event"},
        {F::FiveJudgesBout, 502, 5, 5, "five-judge team kata bout", "a five-judge team kata bout"},
        {F::ThreeJudgesBout, 302, 3, 3, "three-judge team kata bout", "a three-judge team kata bout"},
        {F::SevenJudgesBout, 702, 7, 7, "seven-judge team kata bout", "a seven-judge team kata bout"},
        {F::Traditional, 1508, 0, 0, "traditional", "a traditional kata event"},
        {F::TraditionalTeam, 1502, 0, 0, "team traditional", "a team traditional kata event"},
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
