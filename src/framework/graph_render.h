// Turns what a chart holds into the series, axes, legend and styling of a Qt chart.
#pragma once

#include <QString>
#include <map>

#include "framework/graph_types.h"

#include <functional>

class QChart;

namespace qv::fw {

// The look of a chart: text sizes in points, where the legend stands, the palette and the axis style.
struct GraphLook {
    QString fontFamily; // empty: the application's font
    int headerFontSize = 12;
    int axisTitleFontSize = 8;
    int axisLabelFontSize = 8;
    int dataLabelFontSize = 8;
    int legendFontSize = 8;
    // Keypad positions: 1, 2, 3 below the plot, 4 left, 6 right, 7, 8, 9 above; 0 = no legend.
    int legendPosition = 2;
    int dataStyle = 1;     // palette of the sets whose colours are automatic
    int axisStyle = 29;    // background, walls, axis lines and grid (see graph_render.cpp)
    bool shadeBack = true; // the wall shades as its axis style says; false: the style's top colour alone
};

// Everything a chart draws.
struct GraphContent {
    GraphType type = GraphType::Bar;
    QString header, xTitle, yTitle;
    std::map<int, GraphSetStyle> sets; // by set number; sets that only the data name are drawn in palette colours
    GraphData data;
    int onlySet = 0; // 0: every set; n: set n alone (the "Cycle Sets" command)
};

// The set numbers a chart draws: those that have a style or points (only `onlySet` when it is one of them).
std::vector<int> drawnSets(const GraphContent& c);
// The palette colour of the n-th set (from 0) in a data style.
QColor paletteColour(int dataStyle, int index);

// Rebuilds `chart` from scratch (series, axes, titles, legend, colours). `pressed` hears a mouse press on a
// point: its set number and its position (from 0; -1 for a pie slice).
using GraphPressed = std::function<void(int set, int position)>;
void renderGraph(QChart& chart, const GraphContent& content, const GraphLook& look, const GraphPressed& pressed = {});
// Puts new values into the bars `chart` draws for `drawn` (as renderGraph last built it), keeping its series, sets
// and axes, and scales the value axis to them again. Only for bar charts whose texts, sets, styles and positions
// are those of `now`; false (nothing touched) for any other change, which needs renderGraph.
bool updateGraphValues(QChart& chart, const GraphContent& drawn, const GraphContent& now);
// Thins the labels of a value axis scaled to its data to every second, fifth, tenth … of its round steps, as few as
// the plot's height has room for, so that a short chart keeps readable labels instead of eliding every one.
void fitValueTicks(QChart& chart);
// A vertical axis' title longer than the plot is high is drawn in type small enough for it to stand whole, on two or
// three lines where one at five points would still be too long; given room again, it takes its own size and line.
void fitAxisTitles(QChart& chart);

} // namespace qv::fw
