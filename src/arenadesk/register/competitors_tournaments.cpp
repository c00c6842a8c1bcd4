// BrowseTournamentListCompetitorRegister: every tournament of the register ("Register Future Tournament Events"),
// which the competitor registration calls to pick the tournament a competitor registers for. It lists and selects;
// choosing a row changes neither the table nor the active tournament.
#include "arenadesk/register/competitors_common.h"
#include "database/fields/TournamentList.h"
#include "reference/lists.h"
#include "framework/list.h"

namespace qv::arenadesk::competitors {

using namespace qv::fw;
using reference::OrderSetup;
namespace f = db::f;

namespace {

// Takes its sort orders from the reference lists, so this picker offers the same tabs as the
// register's own tournament lists. Only the columns and the window are its own.
ListDecl tournamentPicker()
{
    const std::vector<OrderSetup>& orders = reference::tournamentOrders();
    ListFrame frame(QStringLiteral("BrowseTournamentListCompetitorRegister"),
                    QStringLiteral("Register Future Tournament Events"), 560, 300);
    frame.listTip = QStringLiteral("Browsing the TournamentList file");
    // Keeps the list to browsing and selecting, with no editing of tournaments from here.
    frame.update = false;
    // Tabs and sort orders are filled by two loops over the same vector, so the tab at a position
    // and the order at that position belong together. Filtering or reordering one loop alone would
    // make a tab sort by another key.
    for (const OrderSetup& o : orders)
        frame.tabs << QString::fromLatin1(o.caption);

    ListDecl d = listFrame(frame);
    d.table = db::t::TournamentList;
    // Each order gets an incremental locator here, whatever the order's own incremental setting,
    // which the reference lists do follow.
    for (const OrderSetup& o : orders)
        d.orders.push_back({QString::fromLatin1(o.caption), o.key, incrementalLocator(), {}, {}});
    d.columns = {
        column(f::TOL::CODIGODEEVENTO, QStringLiteral("Event code"), QStringLiteral("@s20"), 60),
        column(f::TOL::NOMBRETORNEO, QStringLiteral("Tournament name"), QStringLiteral("@s50"), 120),
        column(f::TOL::FECHAEVENTO, QStringLiteral("Event date"), QStringLiteral("@d17"), 50, Align::Right),
        column(f::TOL::NOMBREORGANIZACION, QStringLiteral("Organization name"), QStringLiteral("@s50"), 90),
        column(f::TOL::NOMBREEMPRESA, QStringLiteral("Sponsor company"), QStringLiteral("@s50"), 80),
        column(f::TOL::NOMBREDELDIRECTOREVENTO, QStringLiteral("Event director"), QStringLiteral("@s50"), 80),
        column(f::TOL::NOBREDIRECTORTECNICO, QStringLiteral("Technical director"), QStringLiteral("@s50"), 80),
        column(f::TOL::CIUDAD, QStringLiteral("City"), QStringLiteral("@s20"), 50),
        column(f::TOL::PAIS, QStringLiteral("Country"), QStringLiteral("@s20"), 40),
        column(f::TOL::TLID, QStringLiteral("TL ID"), QStringLiteral("@n-7"), 30, Align::Right),
    };
    return d;
}

} // namespace

// The declaration is built afresh for this call and handed to the runtime; nothing is cached in
// between.
void registerTournamentPicker(Runtime& rt)
{
    registerList(rt, tournamentPicker());
}

} // namespace qv::arenadesk::competitors
