// The right-click menu of a chart: its fifteen texts, the commands behind its items, and the two menus the
// charts use (the full menu, and copy / save / print with the graph types).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "framework/graph_types.h"

class QMenu;

namespace qv::fw {

// The texts of the chart's menu, set by the chart defaults.
struct GraphMenuTexts {
    QString zoomIn, zoomOut, cycleSets, drillDown, backUp;
    QString graphType, bar, line, pie, gantt, pareto, time;
    QString copy, saveAs, print;

    QStringList inOrder() const; // the fifteen texts in the order the defaults give them
    QString typeText(GraphType t) const;
};

enum class GraphCommand { None, ZoomIn, ZoomOut, CycleSets, DrillDown, BackUp, Copy, SaveAs, Print, SetType };

struct GraphMenuItem {
    QString text;
    QString name; // the item's name ("Copy", "SaveAs", "Print", "SetGraphType", "BarType" …)
    GraphCommand command = GraphCommand::None;
    GraphType type = GraphType::Bar;  // for SetType
    std::vector<GraphMenuItem> items; // a submenu
};
using GraphMenu = std::vector<GraphMenuItem>;

// Every item: the zoom, set and drill items, "Graph Type" with its six types, copy, save and print.
GraphMenu fullGraphMenu(const GraphMenuTexts& texts);
// "Copy", "Save As...", "Print Graph" and "Graph Type" with "Pareto", "Bar", "Line".
GraphMenu pictureGraphMenu(const GraphMenuTexts& texts);

// Fills `menu` with the items; `run` gets the item chosen. Type items are checkable, `current` checked.
// Drill items are disabled: no chart of the program has levels to drill into.
void buildGraphMenu(QMenu& menu, const GraphMenu& items, GraphType current,
                    const std::function<void(const GraphMenuItem&)>& run);

} // namespace qv::fw
