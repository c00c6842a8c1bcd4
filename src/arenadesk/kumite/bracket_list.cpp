// The bracket event lists: one list of KumiteIndividual events for each bracket size, tinted by the size each event
// was stamped with, opening that size's form. BrowseKumiteIndividual (eight competitors) is the first of them.
#include "arenadesk/kumite/kumite.h"
#include "arenadesk/window_head.h"
#include "database/fields.h"
#include "framework/frames.h"
#include "framework/list.h"

namespace qv::arenadesk::kumite {

using namespace qv::db;
using namespace qv::fw;

namespace {

int sizeColor(std::int64_t size)
{
    switch (size) {
    case 4:
        return rgb(255, 224, 192);
    case 8:
        return rgb(255, 255, 192);
    case 16:
        return rgb(255, 192, 255);
    default:
        return kNoColor;
    }
}

struct ListVariant {
    QString name;
    QString caption;
    QString form;
    QString insertHint;
};

ListDecl bracketList(const ListVariant& v)
{
    ListDecl d;
    d.name = v.name;
    d.table = t::KumiteIndividual;
    d.opens = {t::Categoria, t::Colores, t::Competidor, t::Divisiones, t::Dojo, t::Modalidades, t::TournamentInfo};
    d.form = v.form;
    auto tab = [](const char* caption, Key key, Locator loc) {
        return SortOrder{QString::fromLatin1(caption), key, loc, {}, {}};
    };
    d.orders = {
        tab("&1) Individual Kumite ID", k::KE24::KEYIDNUMERODEEVENTOKINDIVIDUAL,
            entryLocator(QStringLiteral("?KE24:IDNUMERODEEVENTOKINDIVIDUAL"), f::KE24::IDNUMERODEEVENTOKINDIVIDUAL)),
        tab("&2) Event Code", k::KE24::KEYFECHAEVENTO, stepLocator(f::KE24::FECHAEVENTO)),
        tab("&3) Date", k::KE24::KEYCODIGODEEVENTO, stepLocator(f::KE24::CODIGODEEVENTO)),
        tab("&4) Category", k::KE24::KEYCATEGORIA, stepLocator(f::KE24::CATEGORIA)),
        tab("&5) Division", k::KE24::KEYDIVICION, stepLocator(f::KE24::DIVICION)),
        tab("&6) Modality", k::KE24::KEYMODALIDAD, stepLocator(f::KE24::MODALIDAD)),
        tab("&7) Event ID number", k::KE24::KEYNOMBREDELEVENTO, stepLocator(f::KE24::NOMBREDELEVENTO)),
        tab("&8) Event status", k::KE24::KEYCATEGORIAMODALIDADDIVICIONES, stepLocator(f::KE24::MODALIDAD)),
    };
    // Only the third tab keeps to the active tournament.
    d.orders[2].conditions = {whereEq(f::KE24::CODIGODEEVENTO, global("ActiveTournamentCode"))};
    d.columns = {
        matchColumn(),
        column(f::KE24::IDNUMERODEEVENTOKINDIVIDUAL, QStringLiteral("Event ID number"), QStringLiteral("@n-14"), 45,
               Align::Right)
            .tipped(QStringLiteral("ID N# Evnt.")),
        column(f::KE24::FECHAEVENTO, QStringLiteral(" Date"), QStringLiteral("@d17"), 49, Align::Right)
            .tipped(QStringLiteral("Fecha")),
        column(f::KE24::CODIGODEEVENTO, QStringLiteral("Event Code"), QStringLiteral("@s20"), 80)
            .tipped(QStringLiteral("Codigo De Evento")),
        column(f::KE24::CATEGORIA, QStringLiteral("Category"), QStringLiteral("@s10"), 45)
            .tipped(QStringLiteral("Categorias")),
        column(f::KE24::DIVICION, QStringLiteral("Division"), QStringLiteral("@s20"), 45)
            .tipped(QStringLiteral("Divisiones")),
        column(f::KE24::MODALIDAD, QStringLiteral("Modality"), QStringLiteral("@s20"), 45)
            .tipped(QStringLiteral("Modalidad")),
        column(f::KE24::DIRECIONDELEVENTO, QStringLiteral("Division"), QStringLiteral("@s50"), 80)
            .tipped(QStringLiteral("Direccion")),
        column(f::KE24::NOMBREDELEVENTO, QStringLiteral("Tournament Name"), QStringLiteral("@s50"), 80)
            .tipped(QStringLiteral("Nombre Torneo")),
    };
    d.rowColors = [](const ListRow& row, int) {
        return CellColors{kNoColor, sizeColor(row.primary().dec(f::KE24::KEYDE4816).toInt())};
    };
    d.search.variable = QStringLiteral("FuzzyQuery9");
    d.search.fields = {f::KE24::IDNUMERODEEVENTOKINDIVIDUAL,
                       f::KE24::FECHAEVENTO,
                       f::KE24::CODIGODEEVENTO,
                       f::KE24::CATEGORIA,
                       f::KE24::DIVICION,
                       f::KE24::MODALIDAD,
                       f::KE24::DIRECIONDELEVENTO,
                       f::KE24::NOMBREDELEVENTO,
                       f::KE24::QUEUE};

    ListFrame frame(v.name, v.caption, 536, 340);
    frame.listTip = QStringLiteral("Browsing the KumiteIndividual file");
    frame.search = true;
    frame.searchVariable = d.search.variable;
    frame.select = false;
    frame.pageButtons = true;
    frame.tabControls = true;
    frame.savePosition = false;
    listFrame(d, frame);
    const int y = tabRowY(frame); // under the tab row, the search group standing above the sheet
    ControlDecl queue = control(ControlKind::DropList, QStringLiteral("?KE24:QUEUE"), {}, {352, y, 80, 12});
    queue.use = fieldName(f::KE24::QUEUE);
    queue.from = QStringLiteral("QueueStart|#1|QueueStop|#2|QueueDone|#3|QueueAssigned|#4");
    listTab(d, 0).children = {
        prompt(QStringLiteral("Event ID number:"), {12, y + 2, 60, 10}),
        tipped(entry(fieldName(f::KE24::IDNUMERODEEVENTOKINDIVIDUAL), QStringLiteral("@n-14"), {74, y, 50, 12}),
               QStringLiteral("ID Numero De Evento:")),
        prompt(v.insertHint, {130, y + 2, 192, 10}),
        prompt(QStringLiteral("Queue:"), {326, y + 2, 24, 10}),
        queue,
    };
    return d;
}

} // namespace

void registerEightList(Runtime& rt)
{
    registerList(rt, bracketList({QStringLiteral("BrowseKumiteIndividual"),
                                  QStringLiteral("Kumite competition of 8 competitors"),
                                  QStringLiteral("UpdateKumiteIndividual"),
                                  QStringLiteral("To create a competition of 8 competitors, Press (+Insert )")}));
}

// The sixteen-competitor list on the same class, unless its own registration came first.
void registerSixteenList(Runtime& rt)
{
    if (!rt.isRegistered(QStringLiteral("BrowseKumiteIndividual16")))
        registerList(rt, bracketList({QStringLiteral("BrowseKumiteIndividual16"),
                                      QStringLiteral("Kumite competition of 16 competitors"),
                                      QStringLiteral("UpdateKumiteIndividual16"),
                                      QStringLiteral("To create a competition of 16 competitors, Press (+Insert )")}));
}

} // namespace qv::arenadesk::kumite
