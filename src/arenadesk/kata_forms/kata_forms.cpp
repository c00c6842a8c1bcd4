/*
 * Ties each kata form name to a factory that builds the same form class, so the forms differ just
 * in the variant handed to them; the first name passes none and gets the constructor's default.
 * The advice windows are registered in the same call.
 */
#include "arenadesk/kata_forms/kata_forms.h"

#include "arenadesk/kata_forms/form.h"
#include "arenadesk/kata_forms/window.h"
#include "arenadesk/size_advice/size_advice.h"

namespace qv::arenadesk {

void registerKataForms(fw::Runtime& rt)
{
    fw::registerProcedure(rt, kata16::kFormName, [](fw::Runtime& r, db::ThreadContext& c) {
        return std::make_unique<kata16::KataEventC16Form>(r, c);
    });
    fw::registerProcedure(rt, kata16::kEliteFormName, [](fw::Runtime& r, db::ThreadContext& c) {
        return std::make_unique<kata16::KataEventC16Form>(r, c, kata16::eliteVariant());
    });
    // The pointer is captured by value, so the factory does not depend on the loop variable. The
    // form keeps a reference to the variant, which must therefore outlive it.
    for (const kata16::FormVariant* v :
         {&kata16::threeJudgesVariant(), &kata16::sevenJudgesVariant(), &kata16::threeJudgesSixteenVariant(),
          &kata16::threeJudgesEliteVariant(), &kata16::traditionalVariant(), &kata16::traditionalTeamVariant(),
          &kata16::fiveJudgesEightVariant(), &kata16::fiveJudgesBoutVariant(), &kata16::threeJudgesBoutVariant(),
          &kata16::sevenJudgesBoutVariant()})
        fw::registerProcedure(rt, v->name, [v](fw::Runtime& r, db::ThreadContext& c) {
            return std::make_unique<kata16::KataEventC16Form>(r, c, *v);
        });
    advice::registerAdviceWindows(rt);
}

} // namespace qv::arenadesk
