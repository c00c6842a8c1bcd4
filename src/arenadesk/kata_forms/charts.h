// The nine result charts of the sixteen-competitor five-judge kata form: each stands in a region of the window and
// reads the stored event (a view of KataEvent filtered on the form's event number), two results per chart ("Aka"
// and "Ao"), four on the draw chart.
#pragma once

#include <vector>

class QObject;

namespace qv::db {
class ThreadContext;
}

namespace qv::fw {
class BuiltWindow;
class Variables;
class ProgramGraph;
} // namespace qv::fw

namespace qv::arenadesk::kata16 {

// Sets the charts up in the order ThisGraph4, 43, 44, 45, 66, 67, 72, 73, 74; a region the window lacks gives no
// chart. Each chart's click values become variables of `vars` ("ThisGraph4:ClickedOnPointNumber" …), owned by
// `owner`.
std::vector<fw::ProgramGraph*> setUpResultCharts(fw::BuiltWindow& window, db::ThreadContext& ctx, fw::Variables& vars,
                                                 QObject* owner);

} // namespace qv::arenadesk::kata16
