/*
 * Registers three variables named after a chart object and keeps them at the last pressed point
 * through a signal connection.
 */
#include "framework/graph_values.h"

#include "framework/builder.h"
#include "framework/graph.h"

namespace qv::fw {

void bindClickValues(ProgramGraph& graph, const QString& object, Variables& vars, QObject* owner)
{
    const QString point = object + QStringLiteral(":ClickedOnPointNumber");
    const QString name = object + QStringLiteral(":ClickedOnPointName");
    const QString set = object + QStringLiteral(":ClickedOnSetNumber");
    vars.add(point, db::Real(), 0.0);
    vars.add(name, db::String(255));
    vars.add(set, db::Long(), std::int64_t{0});
    // vars is captured by reference, so it must live as long as this connection, which ends with
    // owner.
    QObject::connect(&graph, &ProgramGraph::pointPressed, owner,
                     [&vars, point, name, set](int pressedSet, int pressedPoint, const QString& pressedName) {
                         vars.set(point, static_cast<double>(pressedPoint));
                         // Cut to the 255 characters the variable is declared with.
                         vars.set(name, pressedName.left(255));
                         vars.set(set, std::int64_t{pressedSet});
                     });
}

} // namespace qv::fw
