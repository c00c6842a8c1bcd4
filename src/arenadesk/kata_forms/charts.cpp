/*
 * Plots a kata event's results from the event as stored, apart from the form's own buffer. Setup
 * configures each graph once and gives it a source function that supplies its points on later
 * loads. All the charts read the one record buffer held by the reader context, so readStoredEvent
 * has to refill it before the graphs are reset; resetting alone plots the old values again.
 */
#include "arenadesk/kata_forms/charts.h"

#include "arenadesk/kata_forms/slot_names.h"
#include "database/context.h"
#include "database/fields/KataEvent.h"
#include "framework/builder.h"
#include "framework/graph.h"
#include "framework/graph_values.h"

namespace qv::arenadesk::kata16 {

using namespace qv::db;
using namespace qv::fw;

namespace {

constexpr int kRed = decimalColour(255, 0, 0);
constexpr int kBlue = decimalColour(0, 0, 255);

Field resultField(const char* result, const SlotName& slot)
{
    const TableDef& def = dictionary().tables()[static_cast<size_t>(t::KataEvent.index)];
    return {t::KataEvent.index, def.fieldIndex((QString::fromLatin1(result) + slot.c).toStdString())};
}

// An RGB colour (0xRRGGBB) as the chart takes it; -1 gives `otherwise`.
int colour(int rgb, int otherwise)
{
    // 0xFFC0C0 splits into 255, 192 and 192.
    return rgb < 0 ? otherwise : decimalColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

void setColours(ProgramGraph& g, int set, const ChartSetColours& c, int otherwise)
{
    // Only colours left at -1 are affected: they fall to the automatic colour instead of the
    // side's red or blue.
    if (c.palette)
        otherwise = kAutoColour;
    g.SetSetColours(set, colour(c.pen, otherwise), colour(c.fill, otherwise), 0, colour(c.shade, kAutoShade),
                    colour(c.shadow, kAutoColour));
}

void setUp(ProgramGraph& g, const ResultChart& d, ThreadContext& ctx, ThreadContext& reader)
{
    g.GraphDefaultsInit(d.type, 1.0);
    g.setMenu(pictureGraphMenu(g.menuTexts())); // copy, save, print and the three graph types
    g.setAxisStyle(d.colourScheme);
    g.setShadeBack(d.shadeBack);
    if (d.legendPosition)
        g.setLegendPosition(d.legendPosition);
    g.setHeader(QString::fromLatin1(d.header));
    g.setXAxisTitle(QString::fromLatin1(d.xTitle));
    g.setYAxisTitle(QString::fromLatin1(d.yTitle));

    std::vector<int> fields;
    for (int i = 0; i < d.count; ++i) {
        // Sets count from 1 whatever the slots: with firstSlot 3 and count 2, sets 1 and 2 take
        // first-round slots 3 and 4. A firstSlot of 0 selects the draw slots, numbered like the
        // sets.
        const int set = i + 1;
        const SlotName slot = d.firstSlot > 0 ? firstRoundSlot(d.firstSlot + i) : laterSlot(set, 'D');
        fields.push_back(resultField(d.result, slot).index);
        if (d.firstSlot > 0) {
            g.setSetDescription(set, set == 1 ? QStringLiteral("Aka") : QStringLiteral("Ao"));
            setColours(g, set, set == 1 ? d.aka : d.ao, set == 1 ? kRed : kBlue);
        } else {
            g.setSetDescription(set, QStringLiteral("Draw %1").arg(set));
        }
        g.setSetDataLabels(set, d.dataLabels);
    }
    // The stored event that the form shows, as readStoredEvent last read it: the form's buffer, with its unsaved
    // edits, is not touched.
    g.setSource([&ctx, &reader, fields, name = QString::fromLatin1(d.pointName)] {
        GraphData data;
        const Record& stored = reader.rec(t::KataEvent);
        const Value number = ctx.rec(t::KataEvent).value(f::KE::NUMERODECOMPETICION);
        if (compareValues(stored.value(f::KE::NUMERODECOMPETICION), number) != 0)
            return data; // not read, or no stored event: no points
        // One point per set, its set number matching the one given at setup; all share the same
        // point name.
        for (size_t i = 0; i < fields.size(); ++i)
            data.addPoint(static_cast<int>(i) + 1, stored.real(fields[i]), name);
        return data;
    });
}

} // namespace

bool readStoredEvent(ThreadContext& ctx, ThreadContext& reader)
{
    Table& t = reader.table(t::KataEvent);
    t.rec().clear();
    // The fetch finds the event by this key value, so it must be set after the clear and before
    // the fetch.
    t.rec().set(f::KE::NUMERODECOMPETICION, ctx.rec(t::KataEvent).value(f::KE::NUMERODECOMPETICION));
    if (t.tryFetch(k::KE::KEYNUMERODECOMPETENCIA).ok())
        return true;
    // The number set above must go too: left in place, it would match the form's and the source
    // would plot an empty record.
    t.rec().clear(); // no stored event: the charts show no points
    return false;
}

std::vector<ProgramGraph*> setUpResultCharts(const std::vector<ResultChart>& charts, BuiltWindow& window,
                                             ThreadContext& ctx, ThreadContext& reader, Variables& vars, QObject* owner)
{
    std::vector<ProgramGraph*> out;
    for (const ResultChart& d : charts) {
        ProgramGraph* g = attachGraph(window.control(QString::fromLatin1(d.region)));
        // Skipped charts leave no gap, so positions in the result may differ from those in
        // `charts`.
        if (!g)
            continue;
        bindClickValues(*g, QString::fromLatin1(d.object), vars, owner);
        setUp(*g, d, ctx, reader);
        out.push_back(g);
    }
    return out;
}

} // namespace qv::arenadesk::kata16
