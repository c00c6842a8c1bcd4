// The result charts of the kata event forms, as their variant lists them: each stands in a region of the window and
// reads the stored event (a view of KataEvent filtered on the form's event number), two results per chart ("Aka"
// in red and "Ao" in blue), four on the draw chart of the sixteen-competitor form.
#pragma once

#include <vector>

#include "arenadesk/kata_forms/variant.h"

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

// Sets the charts up in the order given; a region the window lacks gives no chart. The charts show the event whose
// number is in `ctx`'s buffer as readStoredEvent last read it into `reader` (a context of their own, outliving
// them). Each chart's click values become variables of `vars` ("ThisGraph4:ClickedOnPointNumber" …), owned by
// `owner`.
std::vector<fw::ProgramGraph*> setUpResultCharts(const std::vector<ResultChart>& charts, fw::BuiltWindow& window,
                                                 db::ThreadContext& ctx, db::ThreadContext& reader, fw::Variables& vars,
                                                 QObject* owner);
// Reads the stored event whose number is in `ctx`'s buffer into `reader`'s buffer, once for all the charts of a
// reset; false when there is none.
bool readStoredEvent(db::ThreadContext& ctx, db::ThreadContext& reader);

} // namespace qv::arenadesk::kata16
