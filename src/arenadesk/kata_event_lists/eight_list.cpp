// BrowseKataEventC8: the list from which the five-judge eight-competitor kata events are opened in their form. It
// lists the events of that family and those no form has marked yet, and colours a row by the kind of event its form
// stored.
#include "arenadesk/kata_event_lists/event_lists.h"
#include "arenadesk/kata_event_lists/list_frame.h"
#include "database/fields/KataEvent.h"
#include "framework/list.h"
#include "arenadesk/window_head.h"

namespace qv::arenadesk::kata_lists {

using namespace qv::db;
using namespace qv::fw;

ListDecl eightCompetitorList()
{
    ListDecl d;
    d.name = QStringLiteral("BrowseKataEventC8");
    d.table = t::KataEvent;
    d.form = QStringLiteral("UpdateKataEvent5C8");
    describeKataEvents(d, 8, {}, fiveJudgeKindColours());
    limitToKinds(d, familyKinds(kata::FormFamily::FiveJudgesEight));
    d.search.variable = QStringLiteral("FuzzyQuery8");

    ListFrame frame = cardListFrame(d, QStringLiteral("Kata Event 5 Judges 8 Competitors"), 678, 300);
    frame.select = false;
    listFrame(d, frame);
    listTab(d, 0).children = {
        prompt(QStringLiteral("&Competition Number:"), {12, kTabRowY + 2, 76, 10}),
        entry(fieldName(f::KE::NUMERODECOMPETICION), QStringLiteral("@n6"), {90, kTabRowY, 40, 12}),
        prompt(QStringLiteral("&Click Tab"), {140, kTabRowY + 2, 60, 10})};
    return d;
}

} // namespace qv::arenadesk::kata_lists
