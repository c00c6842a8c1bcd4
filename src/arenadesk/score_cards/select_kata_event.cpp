// SelectKataEvent: the kata event picker, called directly on the caller's thread under the select request. The
// chosen event comes back whole in the thread's KataEvent buffer; a cancel gives the caller its buffer back.
// The score cards call the same picker limited to the events of the families their card serves.
#include "arenadesk/kata_event_lists/event_lists.h"
#include "arenadesk/kata_event_lists/list_frame.h"
#include "arenadesk/score_cards/registrations.h"
#include "arenadesk/score_cards/score_card_form.h"
#include "database/fields/KataEvent.h"
#include "database/fields/Globals.h"
#include "framework/list.h"
#include "framework/runtime.h"

namespace qv::arenadesk::cards {

using namespace qv::db;
using namespace qv::fw;
using kata_lists::cardListFrame;

namespace {

// `cardSize` 0: every kata event; 8 or 16: the events a card of that size serves.
ListDecl kataEventPicker(int cardSize)
{
    ListDecl d;
    d.name = cardSize == 0 ? kEventPicker : cardEventPicker(cardSize);
    d.table = t::KataEvent;
    const ListCondition activeTournament = whereEq(f::KE::CODIGOEVENTO, global(g::ActiveTournamentCode));
    struct Order {
        const char* caption;
        Key key;
        Field locator;
        bool activeOnly;
    };
    // Each tab sorts by what its caption names; the event number and event code tabs show the active
    // tournament's events only.
    const Order orders[] = {
        {"&1) Competition number", k::KE::KEYNUMERODECOMPETENCIA, f::KE::NUMERODECOMPETICION, true},
        {"&2) Queue", k::KE::KEYQUEUE, f::KE::QUEUE, false},
        {"&3) Tatami Mats No", k::KE::KEYTATAMIMATSNO, f::KE::TATAMIMATSNO, false},
        {"&4) Sort by Modality", k::KE::KEYMODALIDAD, f::KE::MODALIDAD, false},
        {"&6) Sort by category", k::KE::KEYCATEGORIACODE, f::KE::CATEGORIACODE, false},
        {"&8) Sort by event date", k::KE::KEYFECHADEEVENTO, f::KE::FECHADEEVENTO, false},
        {"&9) Sort by event code", k::KE::KEYCODIGODEEVENTO, f::KE::CODIGOEVENTO, true},
        {"&10) Soy by division", k::KE::KEYDIVICIONCODE, f::KE::CATEGORIACODE, false},
        {"&12) Sort by result", k::KE::KEYRESULTADOS, f::KE::RESULTADOC1, false},
        {"&13) Sort by competitors name", k::KE::KEYNOMBRESCOMPETIDORES, f::KE::NOMBRECOMPETIDOR1, false},
    };
    for (const Order& o : orders) {
        SortOrder s{QString::fromLatin1(o.caption), o.key, stepLocator(o.locator), {}, {}};
        if (o.activeOnly)
            s.conditions = {activeTournament};
        d.orders.push_back(s);
    }
    d.columns = {column(f::KE::NUMERODECOMPETICION, QStringLiteral("TID"), QStringLiteral("@n6"), 30, Align::Right),
                 column(f::KE::QUEUE, QStringLiteral("Queue"), QStringLiteral("@s20"), 30),
                 column(f::KE::CODIGOEVENTO, QStringLiteral("Event code"), QStringLiteral("@s20"), 70),
                 column(f::KE::FECHADEEVENTO, QStringLiteral("Event date"), QStringLiteral("@d17"), 50, Align::Right),
                 column(f::KE::CATEGORIACODE, QStringLiteral("Category"), QStringLiteral("@s45"), 100),
                 column(f::KE::DIVICION, QStringLiteral("Division"), QStringLiteral("@s45"), 100),
                 column(f::KE::MODALIDAD, QStringLiteral("Modality"), QStringLiteral("@s45"), 100),
                 column(f::KE::TATAMIMATSNO, QStringLiteral("Tatami Mats No"), QStringLiteral("@s30"), 80)};
    d.search.variable = QStringLiteral("FuzzyQuery7");
    d.search.fields = {f::KE::NUMERODECOMPETICION, f::KE::QUEUE,    f::KE::CODIGOEVENTO, f::KE::FECHADEEVENTO,
                       f::KE::CATEGORIACODE,       f::KE::DIVICION, f::KE::MODALIDAD,    f::KE::TATAMIMATSNO};
    ListFrame frame = cardListFrame(d, QStringLiteral("Select a Kata Event"), 560, 260);
    frame.update = false;
    listFrame(d, frame);
    if (cardSize != 0)
        kata_lists::limitToKinds(d, {servedKinds(cardSize), servedEvents(cardSize)});
    return d;
}

} // namespace

QString cardEventPicker(int size)
{
    return QStringLiteral("SelectKataEventCompetitors%1").arg(size);
}

void registerKataEventPicker(Runtime& rt)
{
    if (!rt.isRegistered(kEventPicker))
        registerList(rt, kataEventPicker(0));
    for (const int size : {16, 8})
        if (!rt.isRegistered(cardEventPicker(size)))
            registerList(rt, cardEventPicker(size), [size] { return kataEventPicker(size); });
}

} // namespace qv::arenadesk::cards
