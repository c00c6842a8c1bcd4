// The MDI area of a program's frame. The area scrolls when its windows reach past it, so that no window's
// minimum size ever widens the frame; Tile and Cascade place the windows inside the area.
#pragma once

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace qv::fw {

// Scroll bars as needed: a window's minimum size no longer raises the area's (and so the frame's) minimum size.
void prepareMdiArea(QMdiArea* area);

// The open windows (not the minimised ones) side by side in a grid that fills the area: of the grids of one to n
// columns, the one whose cells hold the windows' minimum sizes best, the squarer one (then the wider one) when they
// hold them equally.
void tileWindows(QMdiArea* area);

// A window just opened in the area, placed so that it fits the area's free room: moved towards the top left as far
// as it reaches past the right or bottom edge, and, still larger than the room, shrunk to it when `resizable`
// (never below its minimum size; what is left the area scrolls to). A window that is not resizable keeps its own
// size.
void fitInArea(QMdiArea* area, QMdiSubWindow* window, bool resizable);

// A window opening over a maximised one takes the maximised state from it (so the area does); the covered window is
// the one to take it back when the window closes. nullptr when the window in front is not maximised.
QMdiSubWindow* maximisedFront(QMdiArea* area);
// After a maximised window closed in front: the window it covered is maximised again, as the user left it. The
// caller decides when that holds (the closed window still maximised, and the active one).
void restoreMaximised(QMdiArea* area, QMdiSubWindow* covered);

// The frame's first size, where no position was saved: maximised, its normal size the screen's available area.
void openMaximised(QWidget* frame);

} // namespace qv::fw
