/*
 * Builds the shared chart options once, on the first call, and returns the same constant object
 * from then on.
 */
#include "framework/graph_defaults.h"

namespace qv::fw {

const GraphDefaults& programGraphDefaults()
{
    static const GraphDefaults defaults = [] {
        GraphDefaults d;
        d.look.legendPosition = 2;
        d.look.legendFontSize = 8;
        d.look.dataStyle = 1;
        d.look.axisStyle = 29;
        d.look.headerFontSize = 12;
        d.look.axisTitleFontSize = 8;
        d.look.axisLabelFontSize = 8;
        d.look.dataLabelFontSize = 8;
        // The texts fill GraphMenuTexts by position, so this order must stay that of its member
        // declarations; swapping two would show a text on another command's item.
        d.menuTexts = {QStringLiteral("Zoom In"),    QStringLiteral("Zoom Out"),   QStringLiteral("Cycle Sets"),
                       QStringLiteral("Drill Down"), QStringLiteral("Back Up"),    QStringLiteral("Graph Type"),
                       QStringLiteral("Bar"),        QStringLiteral("Line"),       QStringLiteral("Pie"),
                       QStringLiteral("Gantt"),      QStringLiteral("Pareto"),     QStringLiteral("Time"),
                       QStringLiteral("Copy"),       QStringLiteral("Save As..."), QStringLiteral("Print Graph")};
        d.zoomStepPercent = 25;
        d.saveAsTitle = QStringLiteral("Save As...");
        return d;
    }();
    return defaults;
}

} // namespace qv::fw
