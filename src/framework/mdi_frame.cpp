/*
 * Arranges the windows of an MDI area and works out which of them holds the maximised state. Each
 * function acts on the area and windows it is given and keeps nothing between calls. Two of them
 * form a pair: the answer of maximisedFront, asked before a new window opens, is what
 * restoreMaximised takes once that window has closed. Both go by the state the windows report at
 * the time of the call.
 */
#include "framework/mdi_frame.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace qv::fw {

void prepareMdiArea(QMdiArea* area)
{
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void tileWindows(QMdiArea* area)
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : area->subWindowList())
        if (w->isVisible() && !w->isMinimized())
            windows.push_back(w);
    if (windows.isEmpty())
        return;
    // Maximised windows go back to their normal state first, because a cell's geometry is meant
    // for a window in that state.
    for (QMdiSubWindow* w : std::as_const(windows))
        if (w->isMaximized())
            w->showNormal();

    const QSize room = area->contentsRect().size();
    const int n = static_cast<int>(windows.size());
    int bestColumns = 1;
    long bestShortfall = std::numeric_limits<long>::max();
    int bestSkew = std::numeric_limits<int>::max();
    for (int columns = 1; columns <= n; ++columns) {
        // Rounded up, so that a last row that is not full still counts: 7 windows in 3 columns
        // give (7 + 2) / 3 = 3 rows.
        const int rows = (n + columns - 1) / columns;
        const int cellW = room.width() / columns, cellH = room.height() / rows;
        long shortfall = 0;
        for (QMdiSubWindow* w : std::as_const(windows)) {
            const QSize least = w->minimumSizeHint();
            shortfall += std::max(0, least.width() - cellW) + std::max(0, least.height() - cellH);
        }
        const int skew = std::abs(columns - rows);
        // The <= lets the later, wider grid win a tie: two windows that fit either way have skew 1
        // in one column and in two, and end side by side.
        if (shortfall < bestShortfall || (shortfall == bestShortfall && skew <= bestSkew)) {
            bestColumns = columns;
            bestShortfall = shortfall;
            bestSkew = skew;
        }
    }
    const int rows = (n + bestColumns - 1) / bestColumns;
    const int cellW = room.width() / bestColumns, cellH = room.height() / rows;
    // A window never shrinks below what its contents need (the sub-window itself would let it, clipping them);
    // one larger than its cell reaches past it and the area scrolls.
    for (int i = 0; i < n; ++i)
        windows[i]->setGeometry(QRect(QPoint((i % bestColumns) * cellW, (i / bestColumns) * cellH),
                                      QSize(cellW, cellH).expandedTo(windows[i]->minimumSizeHint())));
}

void fitInArea(QMdiArea* area, QMdiSubWindow* window, bool resizable)
{
    if (window->isMaximized() || window->isMinimized())
        return;
    const QSize room = area->viewport()->size();
    QRect g = window->geometry();
    if (!resizable && window->sizeHint().isValid())
        g.setSize(window->sizeHint()); // a window of fixed size keeps it, whatever size was saved for it
    else if (resizable && (g.width() > room.width() || g.height() > room.height()))
        g.setSize(g.size().boundedTo(room).expandedTo(window->minimumSizeHint()));
    // The inner max keeps the upper limit from falling below 0, which std::clamp requires; a
    // window wider than the room lands at the left edge.
    g.moveLeft(std::clamp(g.left(), 0, std::max(0, room.width() - g.width())));
    g.moveTop(std::clamp(g.top(), 0, std::max(0, room.height() - g.height())));
    if (g != window->geometry())
        window->setGeometry(g);
}

QMdiSubWindow* maximisedFront(QMdiArea* area)
{
    QMdiSubWindow* front = area ? area->activeSubWindow() : nullptr;
    return front && front->isVisible() && front->isMaximized() ? front : nullptr;
}

void restoreMaximised(QMdiArea* area, QMdiSubWindow* covered)
{
    if (!area || !covered || !covered->isVisible() || covered->isMaximized() || covered->isMinimized())
        return;
    covered->showMaximized();
}

void openMaximised(QWidget* frame)
{
    if (const QScreen* screen = frame->screen())
        frame->setGeometry(screen->availableGeometry());
    frame->showMaximized();
}

} // namespace qv::fw
