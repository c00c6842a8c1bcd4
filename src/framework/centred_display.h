// A display window whose controls stand in one frameless panel, ?LAYOUT, that keeps its designed size in the middle
// of the window however the window is sized, and that its ?CANCEL button closes.
#pragma once

#include "framework/display.h"

namespace qv::fw {

// The centring for any window: its frameless panel `layout`, of the window's designed size and holding its controls,
// stands in the middle of the window (at its top left corner where the window is smaller), so that every control
// keeps its size and its distance from the window's centre. Once set up it follows every change of the window's
// size by itself: a resize by the user, a maximise or restore inside a frame, a size given while it was hidden.
void plainLayout(BuiltWindow& w, const QString& layout);
void centreLayout(BuiltWindow& w, const QString& layout);
// As centreLayout, with the panel in a frameless scroll area that fills the window: where the window's client area
// is smaller than the area that the panel's controls cover, scroll bars lead to the rest.
void scrollLayout(BuiltWindow& w, const QString& layout);

// A text of a display (a line entry or a label) takes a smaller size of its font wherever it would not fit its width
// at the designed size (a long place name on a results board), and the designed size again where it does. A line
// entry follows every new text by itself; a label is fitted each time this is called (after each redraw).
void fitTextToWidth(QWidget* entry);

class CentredDisplay : public DisplayProcedure {
public:
    using DisplayProcedure::DisplayProcedure;

    static const QString kLayout; // "?LAYOUT"
    static const QString kCancel; // "?CANCEL"

    // Scroll bars as needed over the panel (see scrollLayout); set before the window opens.
    void setScrollBars(bool on) { scrollBars_ = on; }
    bool scrollBars() const { return scrollBars_; }

protected:
    void init() override;
    void takeAccepted(const QString& control) override;

private:
    bool scrollBars_ = false;
};

} // namespace qv::fw
