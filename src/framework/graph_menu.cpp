/*
 * Describes the chart's menus as plain item lists and turns such a list into Qt actions. The two
 * menu functions put texts, object names and commands together from GraphMenuTexts, and
 * buildGraphMenu walks the result, calling itself for submenus. A chosen action does nothing
 * itself but hands its item to the caller's run function.
 */
#include "framework/graph_menu.h"

#include <QActionGroup>
#include <QMenu>

namespace qv::fw {

QStringList GraphMenuTexts::inOrder() const
{
    return {zoomIn, zoomOut, cycleSets, drillDown, backUp, graphType, bar,  line,
            pie,    gantt,   pareto,    time,      copy,   saveAs,    print};
}

QString GraphMenuTexts::typeText(GraphType t) const
{
    switch (t) {
    case GraphType::Bar:
        return bar;
    case GraphType::Line:
        return line;
    case GraphType::Pie:
        return pie;
    case GraphType::Gantt:
        return gantt;
    case GraphType::Pareto:
        return pareto;
    case GraphType::Time:
        return time;
    }
    return {};
}

namespace {

GraphMenuItem typeItem(const GraphMenuTexts& t, GraphType type, const char* name)
{
    return {t.typeText(type), QString::fromLatin1(name), GraphCommand::SetType, type, {}};
}

GraphMenuItem typeMenu(const GraphMenuTexts& t, std::vector<GraphMenuItem> types)
{
    // The command stays None because buildGraphMenu recognises a submenu by its filled item list
    // and never reads the command of such an item.
    return {t.graphType, QStringLiteral("SetGraphType"), GraphCommand::None, GraphType::Bar, std::move(types)};
}

// The three items both menus share: they end the full menu and start the short one.
GraphMenu pictureItems(const GraphMenuTexts& t)
{
    return {{t.copy, QStringLiteral("Copy"), GraphCommand::Copy, GraphType::Bar, {}},
            {t.saveAs, QStringLiteral("SaveAs"), GraphCommand::SaveAs, GraphType::Bar, {}},
            {t.print, QStringLiteral("Print"), GraphCommand::Print, GraphType::Bar, {}}};
}

} // namespace

GraphMenu fullGraphMenu(const GraphMenuTexts& t)
{
    GraphMenu m{{t.zoomIn, QStringLiteral("ZoomIn"), GraphCommand::ZoomIn, GraphType::Bar, {}},
                {t.zoomOut, QStringLiteral("ZoomOut"), GraphCommand::ZoomOut, GraphType::Bar, {}},
                {t.cycleSets, QStringLiteral("CycleSets"), GraphCommand::CycleSets, GraphType::Bar, {}},
                {t.drillDown, QStringLiteral("DrillDown"), GraphCommand::DrillDown, GraphType::Bar, {}},
                {t.backUp, QStringLiteral("BackUp"), GraphCommand::BackUp, GraphType::Bar, {}},
                typeMenu(t, {typeItem(t, GraphType::Bar, "BarType"), typeItem(t, GraphType::Line, "LineType"),
                             typeItem(t, GraphType::Pie, "PieType"), typeItem(t, GraphType::Gantt, "GanttType"),
                             typeItem(t, GraphType::Pareto, "ParetoType"), typeItem(t, GraphType::Time, "TimeType")})};
    for (auto& item : pictureItems(t))
        m.push_back(std::move(item));
    return m;
}

GraphMenu pictureGraphMenu(const GraphMenuTexts& t)
{
    GraphMenu m = pictureItems(t);
    m.push_back(typeMenu(t, {typeItem(t, GraphType::Pareto, "ParetoType"), typeItem(t, GraphType::Bar, "BarType"),
                             typeItem(t, GraphType::Line, "LineType")}));
    return m;
}

void buildGraphMenu(QMenu& menu, const GraphMenu& items, GraphType current,
                    const std::function<void(const GraphMenuItem&)>& run)
{
    QActionGroup* types = nullptr;
    for (const GraphMenuItem& item : items) {
        // An item with children becomes a submenu whatever its command says; one with an empty
        // list is an ordinary action.
        if (!item.items.empty()) {
            QMenu* sub = menu.addMenu(item.text);
            sub->setObjectName(item.name);
            sub->menuAction()->setObjectName(item.name);
            buildGraphMenu(*sub, item.items, current, run);
            continue;
        }
        QAction* a = menu.addAction(item.text);
        a->setObjectName(item.name);
        switch (item.command) {
        case GraphCommand::DrillDown:
        case GraphCommand::BackUp:
        case GraphCommand::None:
            a->setEnabled(false);
            // Leaves before the connect below, so a disabled item is never wired to run.
            continue;
        case GraphCommand::SetType:
            // Made at the first type item and owned by this menu. The group is exclusive by
            // default, so checking one type unchecks the others.
            if (!types)
                types = new QActionGroup(&menu);
            a->setCheckable(true);
            a->setChecked(item.type == current);
            types->addAction(a);
            break;
        default:
            break;
        }
        // Both run and the item are copied into the connection, so the list passed in may be gone
        // by the time the user chooses.
        QObject::connect(a, &QAction::triggered, &menu, [run, item] { run(item); });
    }
}

} // namespace qv::fw
