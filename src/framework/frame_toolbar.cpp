/*
 * Builds the frame's toolbar and keeps its buttons in step with the active window. Clicks and
 * refreshes both start from target(), which looks up the active subwindow's procedure anew, so no
 * procedure pointer is stored here. refresh() runs at construction, after a click, and when a
 * window is activated or a procedure opens or closes; it sets the enabling and the tips from that
 * procedure. The icons come from an engine that asks the style for its picture at first use.
 */
#include "framework/frame_toolbar.h"
#include "framework/form.h"
#include "framework/runtime.h"

#include <QApplication>
#include <QIconEngine>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QStyle>

namespace qv::fw {

namespace {

// A style's standard icon, fetched when a button first paints it: a standard icon is read from files (and on X looked
// up in the icon theme first), which a toolbar that is never shown — the display programs hide it — need not pay for,
// and which otherwise need not hold up the frame's construction. A button's size comes from the toolbar's icon size,
// so the buttons are laid out alike either way.
class StandardIconEngine : public QIconEngine {
public:
    StandardIconEngine(QStyle::StandardPixmap which, QWidget* styled) : which_(which), styled_(styled) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // The ratio of 1.0 is passed outright so that the application's own pixel ratio does not
        // enlarge the result.
        return icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // Dividing by the scale turns device pixels into the logical size that QIcon expects: 32
        // by 32 at scale 2 becomes 16 by 16 with a pixel ratio of 2. A scale of zero or less
        // counts as 1.
        return icon().pixmap(scale > 0 ? size / scale : size, scale > 0 ? scale : 1.0, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    QIconEngine* clone() const override
    {
        auto* copy = new StandardIconEngine(which_, styled_);
        copy->icon_ = icon_;
        copy->fetched_ = fetched_;
        return copy;
    }

private:
    const QIcon& icon()
    {
        // The flag, not a null icon_, marks the fetch as done, so a style that has no such icon is
        // not asked again at each paint.
        if (!fetched_) {
            QStyle* style = styled_ ? styled_->style() : QApplication::style();
            icon_ = style->standardIcon(which_);
            fetched_ = true;
        }
        return icon_;
    }

    QStyle::StandardPixmap which_;
    // A copy of the icon may outlive the toolbar; the pointer then turns null and icon() falls
    // back to the application's style.
    QPointer<QWidget> styled_;
    QIcon icon_;
    bool fetched_ = false;
};

} // namespace

QString toolbarTipFor(ToolbarAction a, const Procedure* active)
{
    // The save commands: each saves the record and leaves the move it names to the list.
    const auto* form = dynamic_cast<const FormProcedure*>(active);
    // With no active procedure, or one that is not a form, the cast gives null, the mode is None
    // and the plain tip is returned at the end.
    const db::Request mode = form ? form->mode() : db::Request::None;
    if (mode == db::Request::Insert && a == ToolbarAction::Insert)
        return QStringLiteral("Save record and add another");
    if (mode == db::Request::Change)
        switch (a) {
        case ToolbarAction::Last:
            return QStringLiteral("Save changes and go to last record");
        case ToolbarAction::First:
            return QStringLiteral("Save changes and go to first record");
        case ToolbarAction::NextPage:
            return QStringLiteral("Save changes and page down to record");
        case ToolbarAction::PriorPage:
            return QStringLiteral("Save changes and page up to record");
        case ToolbarAction::Next:
            return QStringLiteral("Save changes and go to next record");
        case ToolbarAction::Prior:
            return QStringLiteral("Save changes and go to previous record");
        case ToolbarAction::Insert:
            return QStringLiteral("Save this record and add a new one");
        default:
            break;
        }
    return toolbarTip(a);
}

FrameToolbar::FrameToolbar(Runtime& rt, QMdiArea* area, QWidget* parent) : QToolBar(parent), rt_(rt), area_(area)
{
    setObjectName(QStringLiteral("Toolbar"));
    // Indexed by the value of ToolbarAction, so the order here must follow the enumerators.
    static const QStyle::StandardPixmap icons[kToolbarActions] = {
        QStyle::SP_MediaSkipBackward,      QStyle::SP_MediaSeekBackward, QStyle::SP_ArrowUp,
        QStyle::SP_FileDialogContentsView, QStyle::SP_ArrowDown,         QStyle::SP_MediaSeekForward,
        QStyle::SP_MediaSkipForward,       QStyle::SP_DialogApplyButton, QStyle::SP_FileIcon,
        QStyle::SP_FileDialogDetailedView, QStyle::SP_TrashIcon,         QStyle::SP_BrowserReload,
        QStyle::SP_DialogHelpButton};
    for (int i = 0; i < kToolbarActions; ++i) {
        const auto a = static_cast<ToolbarAction>(i);
        QAction* act = addAction(QIcon(new StandardIconEngine(icons[i], this)), toolbarTip(a));
        act->setToolTip(toolbarTip(a));
        // The target is found at click time, not when the button is built. The click may change
        // what the procedure takes, so the buttons are refreshed afterwards, even if nothing was
        // forwarded.
        connect(act, &QAction::triggered, this, [this, a] {
            if (Procedure* p = target(); p && !p->isSuspended())
                p->takeToolbar(a);
            refresh();
        });
        actions_[i] = act;
        // Separators after the seventh and the eleventh button give groups of seven, four and two.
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
    for (int i = 0; i < kToolbarActions; ++i) {
        const auto a = static_cast<ToolbarAction>(i);
        // Without a procedure p is null and all buttons are disabled.
        actions_[i]->setEnabled(p && !p->isFinished() && p->toolbarEnabled(a));
        const QString tip = toolbarTipFor(a, p);
        actions_[i]->setText(tip);
        actions_[i]->setToolTip(tip);
    }
}

} // namespace qv::fw
