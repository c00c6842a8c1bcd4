#include "arenadesk/kata_forms/charts.h"

#include "arenadesk/kata_forms/slot_names.h"
#include "database/fields/KataEvent.h"
#include "framework/builder.h"
#include "framework/graph.h"
#include "framework/graph_values.h"
#include "framework/graph_source.h"

namespace qv::arenadesk::kata16 {

using namespace qv::db;
using namespace qv::fw;

namespace {

struct ChartDecl {
    const char* object; // the name its click values are known by
    const char* region;
    int firstSlot; // competitor 1..16, or 0 for the draw slots
    int count;
    const char* header;
};

const ChartDecl kCharts[] = {
    {"ThisGraph4", "?INSIGHT", 1, 2, "Competitors 1 and 2"},
    {"ThisGraph43", "?INSIGHT:2", 3, 2, "Competitors 3 and 4"},
    {"ThisGraph44", "?INSIGHT:3", 5, 2, "Competitors 5 and 6"},
    {"ThisGraph45", "?INSIGHT:4", 7, 2, "Competitors 7 and 8"},
    {"ThisGraph66", "?INSIGHT:5", 9, 2, "Competitors 9 and 10"},
    {"ThisGraph67", "?INSIGHT:6", 11, 2, "Competitors 11 and 12"},
    {"ThisGraph72", "?INSIGHT:7", 13, 2, "Competitors 13 and 14"},
    {"ThisGraph73", "?INSIGHT:8", 15, 2, "Competitors 15 and 16"},
    {"ThisGraph74", "?INSIGHT:11", 0, 4, "Draw Resolution"},
};

constexpr int kRed = decimalColour(255, 0, 0);
constexpr int kBlue = decimalColour(0, 0, 255);

Field resultField(const SlotName& slot)
{
    const TableDef& def = dictionary().tables()[static_cast<size_t>(t::KataEvent.index)];
    return {t::KataEvent.index, def.fieldIndex(("RESULTADO" + slot.c).toStdString())};
}

void setUp(ProgramGraph& g, const ChartDecl& d, ThreadContext& ctx)
{
    g.GraphDefaultsInit(GraphType::Bar, 1.0);
    g.setHeader(QString::fromLatin1(d.header));
    g.setXAxisTitle(QStringLiteral("Competitors"));
    g.setYAxisTitle(QStringLiteral("Results"));

    RecordGraphSource plan;
    plan.table = t::KataEvent;
    for (int i = 0; i < d.count; ++i) {
        const int set = i + 1;
        const SlotName slot = d.firstSlot > 0 ? firstRoundSlot(d.firstSlot + i) : laterSlot(set, 'D');
        plan.items.push_back({set, resultField(slot)});
        if (d.firstSlot > 0) {
            g.setSetDescription(set, set == 1 ? QStringLiteral("Aka") : QStringLiteral("Ao"));
            g.SetSetColours(set, set == 1 ? kRed : kBlue, set == 1 ? kRed : kBlue);
        } else {
            g.setSetDescription(set, QStringLiteral("Draw %1").arg(set));
        }
        g.setSetDataLabels(set, true);
    }
    // the stored event that the form shows: its number is in the thread's buffer when the chart reads
    plan.filter = [&ctx](View& v) {
        v.addCondition(f::KE::NUMERODECOMPETICION, CompareOp::Eq,
                       ctx.rec(t::KataEvent).value(f::KE::NUMERODECOMPETICION));
    };
    plan.pointName = [](int, int) { return QStringLiteral("Results"); };
    g.setSource(recordGraphSource(ctx, std::move(plan)));
}

} // namespace

std::vector<ProgramGraph*> setUpResultCharts(BuiltWindow& window, ThreadContext& ctx, Variables& vars, QObject* owner)
{
    std::vector<ProgramGraph*> out;
    for (const ChartDecl& d : kCharts) {
        ProgramGraph* g = attachGraph(window.control(QString::fromLatin1(d.region)));
        if (!g)
            continue;
        bindClickValues(*g, QString::fromLatin1(d.object), vars, owner);
        setUp(*g, d, ctx);
        out.push_back(g);
    }
    return out;
}

} // namespace qv::arenadesk::kata16
