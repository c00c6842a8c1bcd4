// The team event lists (BrowseEquipo5, BrowseEquipo3, BrowseEquipo3Kata): one list over KumiteEquipo5, each a row
// of differences (its window's caption, the form it opens and the kinds of event it shows). The kumite lists show
// the kumite events of either size, tinted by size; the kata match list shows the kata matches. Only the event-code
// order is limited to the active tournament.
#include "arenadesk/team_events/team_list.h"

#include "arenadesk/team_events/shape.h"
#include "arenadesk/window_head.h"
#include "database/fields/Equipos.h"
#include "database/fields/KumiteEquipo5.h"
#include "framework/frames.h"
#include "framework/list.h"

namespace qv::arenadesk::team_events {

using namespace qv::db;
using namespace qv::fw;

namespace {

// The kinds a list leaves out: the kata match list the kumite events, the kumite lists the kata matches.
std::vector<ListCondition> kindLimits(const Shape& shape)
{
    const Field kind = f::KE212::KEYDE34;
    auto other = [&](team::EventKind k) {
        return where(kind, CompareOp::Ne, constant(DecimalValue::fromInt(static_cast<int>(k))));
    };
    if (shape.kata)
        return {other(team::EventKind::FourTeams), other(team::EventKind::ThreeTeams)};
    return {other(team::EventKind::ThreeTeamKata)};
}

} // namespace

int kindColor(std::int64_t kind)
{
    switch (static_cast<team::EventKind>(kind)) {
    case team::EventKind::FourTeams:
        return fourTeams().listColor;
    case team::EventKind::ThreeTeams:
    case team::EventKind::ThreeTeamKata:
        return threeTeams().listColor;
    default:
        return kNoColor;
    }
}

ListDecl teamEventList(const Shape& shape)
{
    using namespace f::KE212;
    namespace kk = k::KE212;
    ListDecl d;
    d.name = shape.list;
    d.table = t::KumiteEquipo5;
    d.opens = {t::Equipos};
    d.form = shape.form;
    const std::vector<ListCondition> kinds = kindLimits(shape);
    auto order = [&](const char* caption, Key key, Locator loc, const char* tip, bool active = false) {
        SortOrder o{QString::fromLatin1(caption), key, loc, kinds, QString::fromLatin1(tip)};
        if (active)
            o.conditions.push_back(whereEq(CODIGODEEVENTO, global("ActiveTournamentCode")));
        d.orders.push_back(o);
    };
    order("&1) Team Event ID", kk::KEYIDNUMERODEEVENTOEQUIPO, stepLocator(IDNUMERODEEVENTOEQUIPO),
          "Numero de Evento de Equipo");
    order("&2) Event Date", kk::KEYFECHAEVENTO, stepLocator(FECHAEVENTO), "Fecha del Evento");
    order("&3) Event Code", kk::KEYCODIGODEEVENTO, stepLocator(CODIGODEEVENTO), "Codigo del Evento", true);
    order("&4) Category", kk::KEYCATEGORIA, stepLocator(CATEGORIA), "Categoría");
    order("&5) Modality", kk::KEYMODALIDAD, stepLocator(MODALIDAD), "Modalidad");
    order("&6) Division", kk::KEYDIVICION, stepLocator(DIVICION), "Division");
    order("&7) Event", kk::KEYCATEGORIAMODALIDADDIVICIONES, stepLocator(MODALIDAD), "Sorteo de Eventos");

    d.columns = {matchColumn()};
    const struct {
        Field field;
        const char* title;
        const char* picture;
        int width;
        Align align;
        const char* tip;
    } columns[] = {
        {IDNUMERODEEVENTOEQUIPO, "Team Event ID", "@n-14", 55, Align::Right, "ID Evento Equipo"},
        {FECHAEVENTO, "Event Date", "@d17", 45, Align::Right, "Fecha Evento"},
        {CODIGODEEVENTO, "Event Code", "@s20", 45, Align::Left, "Codigo de Evento"},
        {CATEGORIA, " Category", "@s10", 44, Align::Left, "Categoría"},
        {NOMBREDELORGANIZADOR, "Event Director", "@s50", 80, Align::Left, "Nombre Director Evento"},
        {NOMBREDELEVENTO, "Tournament Name", "@s50", 80, Align::Left, "Nombre Torneo"},
        {DIRECIONDELEVENTO, "Address", "@s50", 80, Align::Left, "Direccion"},
        {DIVICION, "Division", "@s20", 45, Align::Left, "Divisiones"},
        {MODALIDAD, "Modality", "@s20", 45, Align::Left, "Modalidad"},
    };
    for (const auto& c : columns)
        d.columns.push_back(
            column(c.field, QString::fromLatin1(c.title), QString::fromLatin1(c.picture), c.width, c.align)
                .tipped(QString::fromUtf8(c.tip)));
    d.rowColors = [](const ListRow& row, int) {
        return CellColors{kNoColor, kindColor(row.primary().dec(f::KE212::KEYDE34).toInt())};
    };
    d.search.variable = QStringLiteral("FuzzyQuery9");
    d.search.fields = {IDNUMERODEEVENTOEQUIPO,
                       FECHAEVENTO,
                       CODIGODEEVENTO,
                       CATEGORIA,
                       NOMBREDELORGANIZADOR,
                       NOMBREDELEVENTO,
                       DIRECIONDELEVENTO,
                       DIVICION,
                       MODALIDAD,
                       NOMBREDEEQUIPOE1R1A,
                       NOMBREDEEQUIPO2R1R,
                       NOMBREDEEQUIPOE3R1A,
                       NOMBREDEEQUIPOE4R1R,
                       QUEUE};

    ListFrame frame(shape.list, shape.listCaption, 526, 294);
    frame.listTip = QStringLiteral("Browsing the KumiteEquipo5 file");
    frame.search = true;
    frame.searchVariable = d.search.variable;
    frame.select = false;
    frame.pageButtons = true;
    frame.savePosition = false;
    listFrame(d, frame);
    return d;
}

void registerTeamLists(Runtime& rt)
{
    for (const Shape* s : shapes())
        registerList(rt, s->list, [s] { return teamEventList(*s); });
}

} // namespace qv::arenadesk::team_events
