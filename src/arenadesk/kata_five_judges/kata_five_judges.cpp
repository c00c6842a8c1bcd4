/*
 * Registers two form names served by one class: the standard form uses the constructor's default
 * variant and the elite form passes eliteVariant(), so a change to KataEventC16Form reaches both.
 */
#include "arenadesk/kata_five_judges/kata_five_judges.h"

#include "arenadesk/kata_five_judges/form.h"
#include "arenadesk/kata_five_judges/window.h"
#include "arenadesk/size_advice/size_advice.h"

namespace qv::arenadesk {

void registerKataFiveJudges(fw::Runtime& rt)
{
    fw::registerProcedure(rt, kata16::kFormName, [](fw::Runtime& r, db::ThreadContext& c) {
        return std::make_unique<kata16::KataEventC16Form>(r, c);
    });
    fw::registerProcedure(rt, kata16::kEliteFormName, [](fw::Runtime& r, db::ThreadContext& c) {
        return std::make_unique<kata16::KataEventC16Form>(r, c, kata16::eliteVariant());
    });
    advice::registerAdviceWindows(rt);
}

} // namespace qv::arenadesk
