// The frame's toolbar of thirteen buttons, forwarded to the procedure of the active window.
#pragma once

#include <QToolBar>

#include "framework/procedure.h"

class QMdiArea;

namespace qv::fw {

// The tip of toolbar button `a` while `active` is the active window's procedure: a form that saves shows the save
// command the button stands for there ("Save changes and go to next record").
QString toolbarTipFor(ToolbarAction a, const Procedure* active);

class FrameToolbar : public QToolBar {
    Q_OBJECT
public:
    FrameToolbar(Runtime& rt, QMdiArea* area, QWidget* parent = nullptr);

    QAction* action(ToolbarAction a) const { return actions_[static_cast<int>(a)]; }
    // Enables the buttons that the active window's procedure takes (also called on every window change).
    void refresh();

private:
    Procedure* target() const;

    Runtime& rt_;
    QMdiArea* area_;
    QAction* actions_[kToolbarActions] = {};
};

} // namespace qv::fw
