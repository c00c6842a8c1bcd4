// The MDI area of a program's frame. The area scrolls when its windows reach past it, so that no window's
// minimum size ever widens the frame; Tile and Cascade place the windows inside the area.
#pragma once

class QMdiArea;
class QWidget;

namespace qv::fw {

// Scroll bars as needed: a window's minimum size no longer raises the area's (and so the frame's) minimum size.
void prepareMdiArea(QMdiArea* area);

// The open windows (not the minimised ones) side by side in a grid that fills the area: of the grids of one to n
// columns, the one whose cells hold the windows' minimum sizes best, the squarer one (then the wider one) when they
// hold them equally.
void tileWindows(QMdiArea* area);

// The frame's first size, where no position was saved: maximised, its normal size the screen's available area.
void openMaximised(QWidget* frame);

} // namespace qv::fw
