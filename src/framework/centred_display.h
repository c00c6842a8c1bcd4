// A display window whose controls stand in one frameless panel, ?LAYOUT, that keeps its designed size in the middle
// of the window however the window is sized, and that its ?CANCEL button closes.
#pragma once

#include "framework/display.h"

namespace qv::fw {

// The centring for any window: its frameless panel `layout`, of the window's designed size and holding its controls,
// stands in the middle of the window (at its top left corner where the window is smaller), so that every control
// keeps its size and its distance from the window's centre. Call centreLayout again whenever the window is resized.
void plainLayout(BuiltWindow& w, const QString& layout);
void centreLayout(BuiltWindow& w, const QString& layout);

class CentredDisplay : public DisplayProcedure {
public:
    using DisplayProcedure::DisplayProcedure;

    static const QString kLayout; // "?LAYOUT"
    static const QString kCancel; // "?CANCEL"

protected:
    void init() override;
    void takeAccepted(const QString& control) override;
    void takeEvent(const Event& e) override;

    // The panel in the middle of the window (at its top left corner where the window is smaller).
    void centreLayout();
};

} // namespace qv::fw
