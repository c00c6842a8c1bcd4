/*
 * Turns a chart's content and look into Qt Charts series, axes and legend. renderGraph empties the
 * chart and builds it anew for its type, while updateGraphValues only moves the bars of a bar
 * chart that still matches and otherwise asks for a rebuild by returning false. The two fit
 * functions need the plot's height, so they work only once the chart is laid out. They depend on
 * properties that scaleToData and styleAxis leave on the axes, and the value axis is found again
 * by its object name "values".
 */
#include "framework/graph_render.h"

#include <QBarCategoryAxis>
#include <QBarLegendMarker>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsTextItem>
#include <QGuiApplication>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QLinearGradient>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieLegendMarker>
#include <QPen>
#include <QPieSeries>
#include <QValueAxis>
#include <algorithm>
#include <numeric>

namespace qv::fw {

namespace {

// Axis styles: the chart's background, the plot area's wall (shading from its top colour down to the second), the
// axis lines and the grid lines with their width and pattern.
struct AxisStyle {
    int number;
    // Written as 0xRRGGBB: QColor ignores the alpha of a QRgb, so the missing top byte still gives
    // opaque colours. Equal wall and wallTo mean a flat wall.
    QRgb background, wall, wallTo, lines, grid;
    int gridWidth = 1;
    Qt::PenStyle gridPattern = Qt::SolidLine;
};
// The first entry is also what axisStyle returns for a number not listed here, so it must stay
// first.
constexpr AxisStyle kAxisStyles[] = {
    {29, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x000000, 0xC0C0C0}, // white walls, black lines, silver grid
    // silver wall shading to white, black lines, black dotted grid two pixels wide
    {4, 0xFFFFFF, 0xC0C0C0, 0xFFFFFF, 0x000000, 0x000000, 2, Qt::DotLine},
    // blue-grey wall shading to white, blue lines, navy grid two pixels wide (5 and 7 alike)
    {5, 0xFFFFFF, 0xC4C6F2, 0xFFFFFF, 0x2E35C5, 0x000080, 2},
    {6, 0xFFFFFF, 0xFFF8E1, 0xFFF8E1, 0x000000, 0xC8B890}, // pale yellow wall
    {7, 0xFFFFFF, 0xC4C6F2, 0xFFFFFF, 0x2E35C5, 0x000080, 2},
};

// The wall's brush: its colour, or its shade from top to bottom over whatever rectangle it fills.
QBrush wallBrush(const AxisStyle& style)
{
    if (style.wall == style.wallTo)
        return QColor(style.wall);
    QLinearGradient shade(0, 0, 0, 1);
    // In object mode the points 0 and 1 are the top and bottom of the shape being filled, so the
    // shade needs no update when the plot changes size.
    shade.setCoordinateMode(QGradient::ObjectMode);
    shade.setColorAt(0, QColor(style.wall));
    shade.setColorAt(1, QColor(style.wallTo));
    return shade;
}

const AxisStyle& axisStyle(int number)
{
    for (const AxisStyle& s : kAxisStyles)
        if (s.number == number)
            return s;
    return kAxisStyles[0];
}

// Palettes for sets drawn in automatic colours; data style 1 is the program's.
constexpr QRgb kPalette1[] = {0xE00000, 0x0000E0, 0x008000, 0xFF8C00, 0x800080, 0x008080, 0xB8860B, 0x808080,
                              0xFF6080, 0x4080FF, 0x80C000, 0xC04000, 0x6040C0, 0x00A0A0, 0x804000, 0x404040};
// Must have as many entries as kPalette1, because paletteColour wraps the index of both by the
// size of the first.
constexpr QRgb kPalette2[] = {0x4E79A7, 0xF28E2B, 0xE15759, 0x76B7B2, 0x59A14F, 0xEDC948, 0xB07AA1, 0xFF9DA7,
                              0x9C755F, 0xBAB0AC, 0x1F77B4, 0xFF7F0E, 0x2CA02C, 0xD62728, 0x9467BD, 0x8C564B};

struct Fonts {
    QFont header, axisTitle, axisLabel, dataLabel, legend;
};

Fonts fontsOf(const GraphLook& look)
{
    const QFont base = look.fontFamily.isEmpty() ? QGuiApplication::font() : QFont(look.fontFamily);
    const auto sized = [&base](int points) {
        QFont f(base);
        f.setPointSize(points);
        return f;
    };
    return {sized(look.headerFontSize), sized(look.axisTitleFontSize), sized(look.axisLabelFontSize),
            sized(look.dataLabelFontSize), sized(look.legendFontSize)};
}

struct SetPaint {
    int number;
    QString description;
    QColor fill, pen;
    bool labels;
};

// Resolves number, legend text and colours for the sets to be drawn, in the order drawnSets gives.
// The render functions take their colours from here and need not know about automatic ones.
std::vector<SetPaint> paints(const GraphContent& c, const GraphLook& look)
{
    std::vector<SetPaint> out;
    for (int n : drawnSets(c)) {
        const auto it = c.sets.find(n);
        // A set that has data but no style of its own is drawn with the default style.
        const GraphSetStyle style = it == c.sets.end() ? GraphSetStyle{} : it->second;
        // The palette entry follows the set's number, not its place among the drawn sets, so a set
        // shown alone keeps the colour it has beside the others. Set 1 takes entry 0.
        const QColor automatic = paletteColour(look.dataStyle, n - 1);
        const QColor fill = graphColour(style.colours.fill, automatic);
        // The automatic pen is a darker shade of the resolved fill, so a set with only its own
        // fill still gets a matching border.
        out.push_back({n, style.description, fill, graphColour(style.colours.pen, fill.darker(130)), style.dataLabels});
    }
    return out;
}

// The value axis scaled to the data at both ends, with a margin so that the smallest value still shows.
void scaleToData(QValueAxis& axis, const std::vector<double>& values)
{
    double lo = 0, hi = 1;
    if (!values.empty()) {
        const auto [mn, mx] = std::minmax_element(values.begin(), values.end());
        lo = *mn;
        hi = *mx;
        // A tenth of the spread is added at both ends: 20 to 100 becomes 12 to 108 before
        // rounding. With a single value there is no spread, so a tenth of the value serves: 50
        // gives 45 to 55. Only zeros leave no margin at all and fall back to 0 to 1.
        const double pad = lo == hi ? std::abs(lo) * 0.1 : (hi - lo) * 0.1;
        if (pad == 0) {
            lo = 0;
            hi = 1;
        } else {
            const bool nonNegative = lo >= 0;
            lo -= pad;
            hi += pad;
            // The margin must not push data without negative values below zero: 2 to 100 would
            // start at -7.8 and starts at 0 instead.
            if (nonNegative && lo < 0)
                lo = 0;
        }
    }
    QValueAxis nice; // worked out apart: an axis that keeps its range keeps its labels and their layout
    nice.setRange(lo, hi);
    nice.applyNiceNumbers();
    // The tick count is compared with the stored property, not with the axis, because
    // fitValueTicks may have lowered the axis's own count. Comparing with that would reset a
    // thinned axis each time.
    if (axis.property("niceTicks").toInt() == nice.tickCount() && axis.min() == nice.min() && axis.max() == nice.max())
        return;
    // Takes back the dynamic ticks fitValueTicks may have set; a tick count has effect only with
    // fixed ticks.
    axis.setTickType(QValueAxis::TicksFixed);
    axis.setRange(nice.min(), nice.max());
    axis.setTickCount(nice.tickCount());
    axis.setProperty("niceTicks", nice.tickCount()); // what fitValueTicks may thin out
}

void styleAxis(QAbstractAxis& axis, const QString& title, const Fonts& fonts, const AxisStyle& style)
{
    axis.setTitleText(title);
    axis.setTitleFont(fonts.axisTitle);
    // what fitAxisTitles may make smaller or break on two lines
    axis.setProperty("titlePoints", fonts.axisTitle.pointSizeF());
    axis.setProperty("title", title);
    axis.setLabelsFont(fonts.axisLabel);
    axis.setLinePenColor(QColor(style.lines));
    QPen grid(QColor(style.grid), style.gridWidth, style.gridPattern);
    // A cosmetic pen keeps its width in pixels whatever scale the painter uses.
    grid.setCosmetic(true);
    axis.setGridLinePen(grid);
}

// Hides the legend entries of sets without a description. The series must already be in the chart,
// since the legend has markers only for series added to it.
void hideUnnamed(QChart& chart, QAbstractSeries* series)
{
    for (QLegendMarker* m : chart.legend()->markers(series)) {
        QString label;
        if (auto* b = qobject_cast<QBarLegendMarker*>(m))
            label = b->barset()->label();
        else if (auto* p = qobject_cast<QPieLegendMarker*>(m))
            label = p->slice()->property("description").toString();
        else
            label = series->name();
        m->setVisible(!label.isEmpty());
        // Puts the description alone in the legend, where the slice's label with the total would
        // otherwise show.
        if (qobject_cast<QPieLegendMarker*>(m))
            m->setLabel(label);
    }
}

// Positions in drawing order: as loaded, or by their total over the drawn sets, largest first (Pareto).
std::vector<int> positionOrder(const GraphContent& c, const std::vector<SetPaint>& sets)
{
    std::vector<int> order(static_cast<size_t>(c.data.pointCount()));
    std::iota(order.begin(), order.end(), 0);
    if (c.type == GraphType::Pareto) {
        const auto total = [&](int pos) {
            double sum = 0;
            for (const SetPaint& s : sets)
                sum += c.data.value(s.number, pos).value_or(0.0);
            return sum;
        };
        // Totals of 3, 8 and 5 give the order 1, 2, 0. The sort is stable, so positions with equal
        // totals stay in the order they were loaded.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return total(a) > total(b); });
    }
    return order;
}

// Draws bar, Gantt and Pareto charts. Gantt differs only in lying on its side; Pareto sorts both
// positions and sets by total and adds the line of cumulative shares. The sets come by value
// because Pareto reorders them.
void renderBars(QChart& chart, const GraphContent& c, std::vector<SetPaint> sets, const Fonts& fonts,
                const AxisStyle& style, const GraphPressed& pressed)
{
    const bool pareto = c.type == GraphType::Pareto;
    const bool gantt = c.type == GraphType::Gantt;
    const std::vector<int> order = positionOrder(c, sets);
    if (pareto)
        std::stable_sort(sets.begin(), sets.end(), [&](const SetPaint& a, const SetPaint& b) {
            return c.data.total(a.number) > c.data.total(b.number);
        });

    QAbstractBarSeries* series = gantt ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                                       : static_cast<QAbstractBarSeries*>(new QBarSeries);
    std::vector<double> values;
    bool anyLabels = false;
    for (const SetPaint& s : sets) {
        auto* bars = new QBarSet(s.description);
        for (int pos : order) {
            // A bar set has one value per category, so a missing point goes in as zero to keep the
            // later bars under their own names. It counts in the scaling too.
            const double v = c.data.value(s.number, pos).value_or(0.0);
            bars->append(v);
            values.push_back(v);
        }
        bars->setColor(s.fill);
        bars->setBorderColor(s.pen);
        bars->setLabelFont(fonts.dataLabel);
        // Labels are switched on for the whole series, not for one set, so sets that want none get
        // transparent text when another set shows its labels.
        bars->setLabelColor(s.labels ? QColor(Qt::black) : QColor(Qt::transparent));
        anyLabels = anyLabels || s.labels;
        series->append(bars);
        if (pressed)
            QObject::connect(bars, &QBarSet::pressed, bars, [pressed, set = s.number, order](int index) {
                // The index counts bars as drawn, and order leads back to the position as loaded:
                // with the order 1, 2, 0 a press on the first bar reports position 1.
                pressed(set, order[static_cast<size_t>(index)]);
            });
    }
    series->setBarWidth(0.66);
    series->setLabelsVisible(anyLabels);
    series->setLabelsFormat(QStringLiteral("@value"));
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    chart.addSeries(series);
    hideUnnamed(chart, series);

    auto* categories = new QBarCategoryAxis;
    for (int pos : order)
        categories->append(c.data.pointLabel(pos));
    auto* valueAxis = new QValueAxis;
    valueAxis->setObjectName(QStringLiteral("values"));
    scaleToData(*valueAxis, values);
    styleAxis(*categories, c.xTitle, fonts, style);
    styleAxis(*valueAxis, c.yTitle, fonts, style);
    // A horizontal bar series has its categories on the left and its values along the bottom, so
    // the two axes change places for Gantt.
    chart.addAxis(categories, gantt ? Qt::AlignLeft : Qt::AlignBottom);
    chart.addAxis(valueAxis, gantt ? Qt::AlignBottom : Qt::AlignLeft);
    series->attachAxis(categories);
    series->attachAxis(valueAxis);

    if (!pareto || order.empty())
        return;
    // The cumulative share of the positions, largest first, on a percentage axis at the right.
    double grand = 0;
    for (const SetPaint& s : sets)
        grand += c.data.total(s.number);
    auto* cumulative = new QLineSeries;
    cumulative->setPen(QPen(QColor(0x404040), 1));
    cumulative->setBrush(QColor(0x404040));
    cumulative->setMarkerSize(5);
    cumulative->setPointsVisible(true);
    double running = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        for (const SetPaint& s : sets)
            running += c.data.value(s.number, order[i]).value_or(0.0);
        // The x value is the place in drawing order, which puts each point on its category. Totals
        // of 8, 5 and 3 give 50, 81.25 and 100 per cent. A grand total of zero draws a line at
        // zero instead of dividing by it.
        cumulative->append(static_cast<double>(i), grand == 0 ? 0.0 : 100.0 * running / grand);
    }
    chart.addSeries(cumulative);
    auto* percent = new QValueAxis;
    percent->setRange(0, 100);
    percent->setLabelFormat(QStringLiteral("%.0f%%"));
    styleAxis(*percent, {}, fonts, style);
    // The value axis already draws horizontal grid lines; a second grid at other heights would run
    // between them.
    percent->setGridLineVisible(false);
    chart.addAxis(percent, Qt::AlignRight);
    cumulative->attachAxis(categories);
    cumulative->attachAxis(percent);
    for (QLegendMarker* m : chart.legend()->markers(cumulative))
        m->setVisible(false);
}

// Draws one line per set, for both the line and the time type. The y values are gathered over all
// drawn sets, so the value axis is scaled only after the loop.
void renderLines(QChart& chart, const GraphContent& c, const std::vector<SetPaint>& sets, const Fonts& fonts,
                 const AxisStyle& style, const GraphPressed& pressed)
{
    auto* categories = new QBarCategoryAxis;
    for (int pos = 0; pos < c.data.pointCount(); ++pos)
        categories->append(c.data.pointLabel(pos));
    auto* valueAxis = new QValueAxis;
    valueAxis->setObjectName(QStringLiteral("values"));
    styleAxis(*categories, c.xTitle, fonts, style);
    styleAxis(*valueAxis, c.yTitle, fonts, style);
    chart.addAxis(categories, Qt::AlignBottom);
    chart.addAxis(valueAxis, Qt::AlignLeft);
    std::vector<double> values;
    for (const SetPaint& s : sets) {
        auto* line = new QLineSeries;
        line->setName(s.description);
        for (int pos = 0; pos < c.data.pointCount(); ++pos)
            if (auto v = c.data.value(s.number, pos)) {
                // A missing value adds no point, and the line runs straight between its
                // neighbours. The x value stays the position, so later points still stand on their
                // own category.
                line->append(pos, *v);
                values.push_back(*v);
            }
        line->setPen(QPen(s.fill, 2));
        line->setBrush(s.fill);
        line->setMarkerSize(6);
        line->setPointsVisible(true);
        line->setPointLabelsVisible(s.labels);
        line->setPointLabelsFormat(QStringLiteral("@yPoint"));
        line->setPointLabelsFont(fonts.dataLabel);
        line->setPointLabelsColor(Qt::black);
        chart.addSeries(line);
        line->attachAxis(categories);
        line->attachAxis(valueAxis);
        hideUnnamed(chart, line);
        if (pressed)
            QObject::connect(line, &QLineSeries::pressed, line, [pressed, set = s.number](const QPointF& p) {
                // The press arrives in chart values and may lie between two points; rounding picks
                // the nearer position, so 1.8 reports position 2.
                pressed(set, static_cast<int>(std::lround(p.x())));
            });
    }
    scaleToData(*valueAxis, values);
}

// Draws one slice per set, sized by the set's total over its positions. A press therefore has no
// single position to report and passes -1.
void renderPie(QChart& chart, const GraphContent& c, const std::vector<SetPaint>& sets, const Fonts& fonts,
               const GraphPressed& pressed)
{
    auto* pie = new QPieSeries;
    for (const SetPaint& s : sets) {
        const double total = c.data.total(s.number);
        auto* slice = pie->append(
            s.labels ? QStringLiteral("%1 %2").arg(s.description, QString::number(total)) : s.description, total);
        slice->setProperty("description", s.description);
        slice->setColor(s.fill);
        slice->setBorderColor(s.pen);
        slice->setLabelVisible(s.labels);
        slice->setLabelFont(fonts.dataLabel);
        if (pressed)
            QObject::connect(slice, &QPieSlice::pressed, slice, [pressed, set = s.number] { pressed(set, -1); });
    }
    chart.addSeries(pie);
    hideUnnamed(chart, pie);
}

} // namespace

// Joins the sets that have a style with those that have data, in ascending order and without
// duplicates. Styles for 1 and 2 with data for 2 and 3 give 1, 2, 3. With onlySet 3 the result is
// just 3; with onlySet 5, which is not among them, all three are returned.
std::vector<int> drawnSets(const GraphContent& c)
{
    std::vector<int> all;
    for (const auto& [n, style] : c.sets)
        all.push_back(n);
    for (int n : c.data.sets())
        if (!c.sets.count(n))
            all.push_back(n);
    std::sort(all.begin(), all.end());
    if (c.onlySet != 0 && std::find(all.begin(), all.end(), c.onlySet) != all.end())
        return {c.onlySet};
    return all;
}

QColor paletteColour(int dataStyle, int index)
{
    const QRgb* palette = dataStyle == 2 ? kPalette2 : kPalette1;
    constexpr int size = static_cast<int>(std::size(kPalette1));
    // The double remainder keeps the index in range on both sides: 16 wraps to 0 and -1 to 15.
    return QColor(palette[((index % size) + size) % size]);
}

// Rebuilds the chart from nothing. Series go before the axes they are attached to, and the press
// connections end with the series objects that carry them.
void renderGraph(QChart& chart, const GraphContent& c, const GraphLook& look, const GraphPressed& pressed)
{
    chart.removeAllSeries();
    for (QAbstractAxis* axis : chart.axes()) {
        chart.removeAxis(axis);
        // removeAxis passes ownership back to the caller, so without the delete each rebuild would
        // leave the old axes in memory.
        delete axis;
    }
    const Fonts fonts = fontsOf(look);
    const AxisStyle& style = axisStyle(look.axisStyle);
    chart.setTitle(c.header);
    chart.setTitleFont(fonts.header);
    chart.setBackgroundBrush(QColor(style.background));
    chart.setPlotAreaBackgroundBrush(look.shadeBack ? wallBrush(style) : QBrush(QColor(style.wall)));
    chart.setPlotAreaBackgroundVisible(true);
    chart.setDropShadowEnabled(false);

    QLegend* legend = chart.legend();
    legend->setVisible(look.legendPosition != 0);
    legend->setFont(fonts.legend);
    // The position reads like a numeric keypad: 4 is left, 6 right, 7 to 9 the top row, and other
    // numbers go below the plot. Zero has already hidden the legend above.
    switch (look.legendPosition) {
    case 4:
        legend->setAlignment(Qt::AlignLeft);
        break;
    case 6:
        legend->setAlignment(Qt::AlignRight);
        break;
    case 7:
    case 8:
    case 9:
        legend->setAlignment(Qt::AlignTop);
        break;
    default:
        legend->setAlignment(Qt::AlignBottom);
        break;
    }

    const std::vector<SetPaint> sets = paints(c, look);
    switch (c.type) {
    case GraphType::Pie:
        renderPie(chart, c, sets, fonts, pressed);
        break;
    case GraphType::Line:
    case GraphType::Time:
        renderLines(chart, c, sets, fonts, style, pressed);
        break;
    case GraphType::Bar:
    case GraphType::Gantt:
    case GraphType::Pareto:
        renderBars(chart, c, sets, fonts, style, pressed);
        break;
    }
}

// Moves the bars of an existing bar chart to new values without a rebuild. The drawn content must
// be what the chart shows now. The look is not passed in, so a change of look needs renderGraph.
// The result is false when anything but the values differs, and the chart is then untouched
// because the checks come before the first change.
bool updateGraphValues(QChart& chart, const GraphContent& drawn, const GraphContent& now)
{
    if (now.type != GraphType::Bar || drawn.type != now.type || drawn.header != now.header ||
        drawn.xTitle != now.xTitle || drawn.yTitle != now.yTitle || drawn.sets != now.sets ||
        drawn.onlySet != now.onlySet || drawn.data.pointCount() != now.data.pointCount())
        return false;
    const std::vector<int> sets = drawnSets(now);
    // Equal styles are not enough: a set with data but no style can appear or vanish with the
    // data.
    if (sets != drawnSets(drawn))
        return false;
    const int count = now.data.pointCount();
    for (int pos = 0; pos < count; ++pos)
        if (drawn.data.pointLabel(pos) != now.data.pointLabel(pos))
            return false;
    const QList<QAbstractSeries*> series = chart.series();
    // A bar chart holds exactly one bar series, so another count or kind of series means the chart
    // was built as something else.
    auto* bars = series.size() == 1 ? qobject_cast<QBarSeries*>(series.front()) : nullptr;
    QValueAxis* valueAxis = nullptr;
    for (QAbstractAxis* axis : chart.axes(Qt::Vertical))
        if (axis->objectName() == QLatin1String("values"))
            valueAxis = qobject_cast<QValueAxis*>(axis);
    if (!bars || !valueAxis || bars->count() != static_cast<int>(sets.size()))
        return false;
    const QList<QBarSet*> barSets = bars->barSets();
    for (QBarSet* b : barSets)
        if (b->count() != count)
            return false;

    std::vector<double> values;
    values.reserve(sets.size() * static_cast<size_t>(count));
    for (size_t i = 0; i < sets.size(); ++i)
        for (int pos = 0; pos < count; ++pos) {
            const double v = now.data.value(sets[i], pos).value_or(0.0);
            values.push_back(v);
            // The bar sets stand in the order of drawnSets, since renderBars adds them that way
            // for a plain bar chart. Bars whose value is unchanged are left alone and cause no
            // change in the chart.
            if (barSets[static_cast<qsizetype>(i)]->at(pos) != v)
                barSets[static_cast<qsizetype>(i)]->replace(pos, v);
        }
    scaleToData(*valueAxis, values);
    return true;
}

namespace {

// The title's words on `count` lines of about the same length.
QStringList onLines(const QString& title, int count)
{
    const QStringList words = title.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The title's length divided by the line count, rounded up. For "Number of open orders" on two
    // lines the target is 11, which gives "Number of" and "open orders". The last line takes
    // whatever is left, however long.
    const qsizetype target = (title.size() + count - 1) / count;
    QStringList lines;
    QString line;
    for (const QString& w : words) {
        if (!line.isEmpty() && line.size() + 1 + w.size() > target && lines.size() < count - 1) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + w;
    }
    lines << line;
    return lines;
}

} // namespace

namespace {

// The text the chart draws for a vertical axis' title (cut with "..." where it has no room), found among the
// chart's texts by the title's first word; empty when none shows.
QString drawnTitle(const QGraphicsItem& under, const QString& first)
{
    for (QGraphicsItem* item : under.childItems()) {
        // Searches the whole tree of items depth first. simplified turns line breaks into single
        // spaces, so a title drawn on several lines can be compared with its one-line form.
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            if (const QString shown = text->toPlainText().simplified(); shown.startsWith(first))
                return shown;
        if (const QString shown = drawnTitle(*item, first); !shown.isEmpty())
            return shown;
    }
    return {};
}

} // namespace

void fitAxisTitles(QChart& chart)
{
    const qreal height = chart.plotArea().height();
    if (height <= 0 || chart.property("fittingTitles").toBool())
        return; // not laid out yet, or being fitted
    // Set while the layout is activated below, so a call that comes in during that work returns at
    // once instead of starting another fit.
    chart.setProperty("fittingTitles", true);
    constexpr qreal kSmallest = 5;
    for (QAbstractAxis* axis : chart.axes(Qt::Vertical)) {
        // Size and text come from the stored properties, not from the axis, which may still carry
        // the smaller font or broken text of an earlier fit. A chart that has grown thus gets its
        // full size back.
        const qreal designed = axis->property("titlePoints").toReal();
        const QString title = axis->property("title").toString();
        if (designed <= 0 || title.isEmpty())
            continue;
        // From the title's own size and one line on: smaller type, then a line more, until the chart draws it whole.
        const int words = static_cast<int>(title.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
        QFont font = axis->titleFont();
        for (int count = 1; count <= std::min(3, words); ++count) {
            const QStringList lines = onLines(title, count);
            QStringList escaped;
            for (const QString& line : lines)
                escaped << line.toHtmlEscaped();
            // A title with line breaks is markup, so its words are escaped to keep characters such
            // as "<" as text.
            const QString text = count == 1 ? title : escaped.join(QStringLiteral("<br>"));
            bool whole = false;
            // A title designed at 8 points is tried at 8, 7.5 and so on down to 5 before it gets
            // another line, at most three lines and never more than it has words. If nothing fits,
            // the last attempt stays.
            for (qreal points = designed; points >= kSmallest && !whole; points -= 0.5) {
                font.setPointSizeF(points);
                axis->setTitleFont(font);
                axis->setTitleText(text);
                if (chart.layout())
                    chart.layout()->activate();
                whole = drawnTitle(chart, title.section(QLatin1Char(' '), 0, 0).left(3)) == title;
            }
            if (whole)
                break;
        }
    }
    chart.setProperty("fittingTitles", false);
}

// Thins out the labels of the value axis to what the plot's height allows. It starts from the
// stored niceTicks each time, so labels return when the plot grows. A Gantt chart's value axis is
// horizontal and not touched.
void fitValueTicks(QChart& chart)
{
    const qreal height = chart.plotArea().height();
    if (height <= 0)
        return; // not laid out yet
    for (QAbstractAxis* a : chart.axes(Qt::Vertical)) {
        auto* axis = qobject_cast<QValueAxis*>(a);
        if (!axis || axis->objectName() != QLatin1String("values"))
            continue;
        const int nice = axis->property("niceTicks").toInt();
        if (nice < 2)
            continue; // not scaled to the data
        // Each label needs its line and the axis's padding above and below it, else the chart elides it to "...".
        const qreal room = QFontMetricsF(axis->labelsFont()).height() + 5;
        // A plot 120 high with 18 per label has room for 6. The minimum of two keeps both ends and
        // lets the loop below finish, as the number of labels drops to one once the step exceeds
        // the axis.
        const int fits = std::max(2, static_cast<int>(height / room));
        const int steps = nice - 1;
        // Every m-th of the round steps, m the first of 1, 2, 5, 10, 20, 50 … that leaves few enough labels.
        int every = 1;
        // With 10 steps and room for 6 labels, every second step leaves 10 / 2 + 1 = 6, so an axis
        // from 0 to 100 is labelled in twenties. With 4 steps and room for 2, every second leaves
        // 3, so five is taken; that is beyond the axis, and only its ends are labelled.
        for (int scale = 1; steps / every + 1 > fits; scale *= 10) {
            if (steps / (2 * scale) + 1 <= fits)
                every = 2 * scale;
            else if (steps / (5 * scale) + 1 <= fits)
                every = 5 * scale;
            else
                every = 10 * scale;
        }
        if (every == 1 || every >= steps) { // every step, or the two ends alone
            axis->setTickType(QValueAxis::TicksFixed);
            axis->setTickCount(every == 1 ? nice : 2);
            continue;
        }
        // Dynamic ticks are counted from the anchor, so the labels start at the bottom of the
        // axis.
        axis->setTickAnchor(axis->min());
        // A hair under the step, so that rounding keeps the last label at the top of the axis.
        axis->setTickInterval((axis->max() - axis->min()) / steps * every * (1 - 1e-9));
        axis->setTickType(QValueAxis::TicksDynamic);
    }
}

} // namespace qv::fw
