#include "framework/frame_toolbar.h"
#include "framework/runtime.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

namespace qv::fw {

FrameToolbar::FrameToolbar(Runtime& rt, QMdiArea* area, QWidget* parent) : QToolBar(parent), rt_(rt), area_(area)
{
    setObjectName(QStringLiteral("Toolbar"));
    static const QStyle::StandardPixmap icons[kToolbarActions] = {
        QStyle::SP_MediaSkipBackward,      QStyle::SP_MediaSeekBackward, QStyle::SP_ArrowUp,
        QStyle::SP_FileDialogContentsView, QStyle::SP_ArrowDown,         QStyle::SP_MediaSeekForward,
        QStyle::SP_MediaSkipForward,       QStyle::SP_DialogApplyButton, QStyle::SP_FileIcon,
        QStyle::SP_FileDialogDetailedView, QStyle::SP_TrashIcon,         QStyle::SP_BrowserReload,
        QStyle::SP_DialogHelpButton};
    for (int i = 0; i < kToolbarActions; ++i) {
        const auto a = static_cast<ToolbarAction>(i);
        QAction* act = addAction(style()->standardIcon(icons[i]), toolbarTip(a));
        act->setToolTip(toolbarTip(a));
        connect(act, &QAction::triggered, this, [this, a] {
            if (Procedure* p = target(); p && !p->isSuspended())
                p->takeToolbar(a);
            refresh();
        });
        actions_[i] = act;
        if (i == 6 || i == 10)
            addSeparator();
    }
    if (area_)
        connect(area_, &QMdiArea::subWindowActivated, this, [this] { refresh(); });
    connect(&rt_, &Runtime::procedureOpened, this, [this] { refresh(); });
    connect(&rt_, &Runtime::procedureClosed, this, [this] { refresh(); });
    refresh();
}

Procedure* FrameToolbar::target() const
{
    if (!area_ || !area_->activeSubWindow())
        return nullptr;
    return rt_.procedureOf(area_->activeSubWindow());
}

void FrameToolbar::refresh()
{
    Procedure* p = target();
    for (int i = 0; i < kToolbarActions; ++i)
        actions_[i]->setEnabled(p && !p->isFinished() && p->toolbarEnabled(static_cast<ToolbarAction>(i)));
}

} // namespace qv::fw
