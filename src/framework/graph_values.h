// A chart's click values as named procedure variables, so that a window's steps can read which point was pressed.
#pragma once

#include <QString>

class QObject;

namespace qv::fw {

class ProgramGraph;
class Variables;

// Makes the chart's click values known by name among a procedure's variables: "<object>:ClickedOnPointNumber"
// (real), "<object>:ClickedOnPointName" (text of 255) and "<object>:ClickedOnSetNumber" (long), all 0 or blank
// until the user presses a point, which sets them. `owner` owns `vars`: the binding ends with it.
void bindClickValues(ProgramGraph& graph, const QString& object, Variables& vars, QObject* owner);

} // namespace qv::fw
