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

constexpr int kRed = decimalColour(255, 0, 0);
constexpr int kBlue = decimalColour(0, 0, 255);

Field resultField(const SlotName& slot)
{
    const TableDef& def = dictionary().tables()[static_cast<size_t>(t::KataEvent.index)];
    return {t::KataEvent.index, def.fieldIndex(("RESULTADO" + slot.c).toStdString())};
}

void setUp(ProgramGraph& g, const ResultChart& d, ThreadContext& ctx)
{
    g.GraphDefaultsInit(GraphType::Bar, 1.0);
    g.setHeader(QString::fromLatin1(d.header));
    g.setXAxisTitle(QString::fromLatin1(d.xTitle));
    g.setYAxisTitle(QString::fromLatin1(d.yTitle));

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
        g.setSetDataLabels(set, d.dataLabels);
    }
    // the stored event that the form shows: its number is in the thread's buffer when the chart reads
    plan.filter = [&ctx](View& v) {
        v.addCondition(f::KE::NUMERODECOMPETICION, CompareOp::Eq,
                       ctx.rec(t::KataEvent).value(f::KE::NUMERODECOMPETICION));
    };
    plan.pointName = [name = QString::fromLatin1(d.pointName)](int, int) { return name; };
    g.setSource(recordGraphSource(ctx, std::move(plan)));
}

} // namespace

std::vector<ProgramGraph*> setUpResultCharts(const std::vector<ResultChart>& charts, BuiltWindow& window,
                                             ThreadContext& ctx, Variables& vars, QObject* owner)
{
    std::vector<ProgramGraph*> out;
    for (const ResultChart& d : charts) {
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
