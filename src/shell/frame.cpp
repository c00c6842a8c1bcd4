/*
 * Runs a program's main window: it builds the MDI area, the menus, the status zones and the clock,
 * then carries out each menu row the user chooses. Rights pass through two places: applyAccess
 * reads them and sets the menu actions, and itemAllowed asks again at the moment of choice, since
 * the menus may be out of date by then. The security layer may be null, in which case items run
 * unchecked and the sign-in commands do nothing. Closing does its work once, under closing_: open
 * procedures are finished first, then the position is saved, the session cleared and closed()
 * emitted.
 */
#include "shell/frame.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QShortcut>
#include <QStatusBar>
#include <QWindow>

#include "shell/first_window_probe.h"
#include "shell/status_texts.h"
#include "common/security_layer.h"
#include "framework/builder.h"
#include "framework/frame_toolbar.h"
#include "framework/mdi_frame.h"
#include "framework/outside_program.h"
#include "framework/runtime.h"
#include "framework/widget_text.h"
#include "security/access_string.h"
#include "security/messages.h"

namespace qv::shell {

namespace {

QLabel* zone(QStatusBar* bar, const char* name)
{
    auto* label = new QLabel(bar);
    label->setObjectName(QString::fromLatin1(name));
    // A permanent widget stays visible while the status bar shows a temporary message, such as the
    // status tip of a highlighted menu item.
    bar->addPermanentWidget(label);
    return label;
}

} // namespace

QSize framePixels(QSize dialogUnits)
{
    const QFont font = fw::WindowBuilder::windowFont({QStringLiteral("Microsoft Sans Serif"), 8});
    return fw::WindowBuilder::toPixels({0, 0, dialogUnits.width(), dialogUnits.height()}, font).size();
}

// The initialisers follow the order of the fields in the class: `setup` has been moved from when
// toolbar_ is made, so the choice reads setup_, and mdi_ must exist before the toolbar takes it.
Frame::Frame(fw::Runtime& rt, common::SecurityLayer* security, FrameProfile setup, QWidget* parent)
    : QMainWindow(parent), rt_(rt), security_(security), setup_(std::move(setup)), mdi_(new QMdiArea(this)),
      toolbar_(setup_.recordToolbar ? new fw::FrameToolbar(rt, mdi_, this) : nullptr)
{
    setObjectName(QString::fromLatin1(kSection));
    setWindowTitle(setup_.title);
    setCentralWidget(mdi_);
    fw::prepareMdiArea(mdi_);
    if (toolbar_)
        addToolBar(toolbar_);
    rt_.setMdiArea(mdi_);
    // The runtime is referenced, not owned, and can outlive the frame, so its shutdown callback
    // holds a guarded pointer and does nothing once the frame is gone.
    rt_.setShutdown([self = QPointer<Frame>(this)] {
        if (self)
            self->close();
    });
    resize(1024, 700);

    // A named static keeps both branches of the choice below the same kind of object, so the table
    // is passed by reference. With a temporary in its place the rows would be copied, and the row
    // pointers kept in menus_ would dangle.
    static const std::vector<MenuItem> noMenu;
    menus_ = buildMenus(menuBar(), setup_.menu ? *setup_.menu : noMenu, [this](const MenuItem& item) { choose(item); });
    // The window list is rebuilt each time the menu is about to open, so nothing has to follow
    // windows as they come, go or change title.
    if (QMenu* windows = menus_.menu(QStringLiteral("&Window")))
        connect(windows, &QMenu::aboutToShow, this, &Frame::listWindows);
    if (QMenu* securityMenu = menus_.menu(QStringLiteral("Security")); securityMenu && !security_)
        securityMenu->menuAction()->setVisible(false);
    if (toolbar_)
        connect(toolbar_, &QToolBar::actionTriggered, this, &Frame::itemChosen);

    date_ = zone(statusBar(), "DateZone");
    time_ = zone(statusBar(), "TimeZone");
    // Fills the zones at once; the timer's first tick comes only after a full interval.
    showTime(QDateTime::currentDateTime());
    connect(&clock_, &QTimer::timeout, this, [this] { showTime(QDateTime::currentDateTime()); });
    clock_.start(kClockMs);

    auto* rights = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F8), this);
    connect(rights, &QShortcut::activated, this, &Frame::setAccessRights);
    if (security_)
        connect(security_, &common::SecurityLayer::sessionChanged, this, &Frame::applyAccess);
    // Needs menus_ filled, so it comes after buildMenus.
    applyAccess();
}

Frame::~Frame() = default;

void Frame::open()
{
    if (rt_.restorePosition(QString::fromLatin1(kSection), this)) {
        show();
    } else if (!setup_.designSize.isEmpty()) {
        resize(framePixels(setup_.designSize));
        show();
    } else {
        fw::openMaximised(this);
    }
    if (setup_.picture.isEmpty())
        return;
    // The callback may run after open() has returned, so it carries its own copies of the name and
    // fit and a guarded pointer to the area.
    auto picture = [area = QPointer<QMdiArea>(mdi_), name = setup_.picture, fit = setup_.pictureFit] {
        if (area)
            showFramePicture(area, name, fit);
    };
    // The filter waits for an expose event of the native window. A frame without such a window, or
    // one not shown, gives nothing to wait for, so its picture is set directly.
    QWindow* window = windowHandle();
    if (!window || !isVisible())
        picture();
    else
        window->installEventFilter(new AfterFirstWindow(window, [picture](const QString&) { picture(); }));
}

void Frame::showTime(const QDateTime& now)
{
    const StatusTexts texts = statusTexts(now);
    date_->setText(texts.date);
    time_->setText(texts.time);
}

QString Frame::dateZone() const
{
    return date_->text();
}

QString Frame::timeZone() const
{
    return time_->text();
}

// Rights that cannot be read now (the server away) leave the menus as they were last read: every item that needs a
// right asks for it again when chosen, and it is there that the failed read is told.
void Frame::applyAccess()
{
    using Verdict = common::SecurityLayer::Verdict;
    // Starts from full access, so that without a security layer no item is disabled for want of a
    // right.
    QString access = sec::fullAccess();
    if (security_ && security_->readAccess(setup_.accessPoint, access) == Verdict::Unreadable)
        return;
    const int users = security_ && security_->store() ? security_->store()->userCount() : 0;
    const Verdict supervisor = security_ ? security_->supervisor() : Verdict::Refused;
    // A negative user count is taken as a failed read. All reads are done before the first action
    // is touched, so a failure leaves the menus as a whole in their earlier state, not half
    // updated.
    if (users < 0 || supervisor == Verdict::Unreadable)
        return;
    for (const MenuEntry& e : menus_.entries) {
        const MenuItem& item = *e.item;
        e.action->setEnabled(enabledBy(item, access) && (!item.supervisor || supervisor == Verdict::Granted));
        // With 0 users a WhileNoUser item shows and an OnceUsers item is hidden; with 3 users it
        // is the other way round. Always items are left alone here.
        if (item.shown == MenuShown::Never)
            e.action->setVisible(false); // a hidden item: the menu does not offer it
        else if (item.shown != MenuShown::Always)
            e.action->setVisible(item.shown == MenuShown::WhileNoUser ? users <= 0 : users > 0);
    }
}

void Frame::choose(const MenuItem& item)
{
    // Sent before the rights are checked, so listeners hear of the choice even when the item is
    // then refused.
    emit itemChosen();
    if (security_ && !itemAllowed(item))
        return;
    switch (item.run) {
    case MenuRun::Start:
        rt_.start(item.target);
        break;
    case MenuRun::Program:
        fw::runOutsideProgram(
            item.target,
            [this](const QString& text) {
                rt_.show({windowTitle(), text, {}, true}, {}, this);
            },
            setup_.programFolder);
        break;
    case MenuRun::Security:
        // The rights or the number of users may have changed in the security window, so the menus
        // are set again when it reports back.
        if (security_)
            security_->open(item.target, nullptr, [this](bool) { applyAccess(); });
        break;
    case MenuRun::Command:
        command(item.command);
        break;
    case MenuRun::Separator:
        break;
    }
}

void Frame::command(FrameCommand c)
{
    switch (c) {
    case FrameCommand::PrintSetup: {
        // Made on first use and kept with the frame, so that a later dialog starts from the page
        // settings chosen before.
        if (!printer_)
            printer_ = std::make_unique<QPrinter>();
        auto* dialog = new QPageSetupDialog(printer_.get(), this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
        break;
    }
    case FrameCommand::Exit:
        close();
        break;
    case FrameCommand::Tile:
        fw::tileWindows(mdi_);
        break;
    case FrameCommand::Cascade:
        mdi_->cascadeSubWindows();
        break;
    case FrameCommand::ArrangeIcons:
        arrangeIcons();
        break;
    case FrameCommand::ChangeLogin:
        changeLogin();
        break;
    case FrameCommand::TileHorizontal:
        // The two names describe different things: horizontal tiles are full-width strips stacked
        // from top to bottom, hence the vertical direction, and the reverse for TileVertical.
        tileInLine(Qt::Vertical);
        break;
    case FrameCommand::TileVertical:
        tileInLine(Qt::Horizontal);
        break;
    case FrameCommand::None:
        break;
    }
}

// Another user signs in; without the right to "Main" that user gets the restricted message and the frame closes.
void Frame::changeLogin()
{
    if (!security_)
        return;
    security_->changeLogin([this](bool changed) {
        if (!changed)
            return;
        const common::SecurityLayer::Verdict v = security_->access(setup_.accessPoint);
        if (v == common::SecurityLayer::Verdict::Granted) {
            applyAccess();
            return;
        }
        // The message answers through a callback, so the menus, the toolbar and the windows are
        // disabled before it shows and take no input while it waits.
        menuBar()->setEnabled(false);
        if (toolbar_)
            toolbar_->setEnabled(false);
        mdi_->setEnabled(false);
        fw::Message m = security_->refusal(v);
        m.beep = true;
        rt_.show(
            m, [this](int) { close(); }, this);
    });
}

// Ctrl+F8: the access rights of the frame's own access point, for a supervisor.
void Frame::setAccessRights()
{
    if (!security_)
        return;
    if (const common::SecurityLayer::Verdict v = security_->supervisor(); v == common::SecurityLayer::Verdict::Granted)
        security_->setAccess(setup_.accessPoint, setup_.rightsList, nullptr, [this] { applyAccess(); });
    else
        security_->refuse(v);
}

// An item that needs a right is asked about it again when chosen: the menus show the rights as last read, and those
// may have changed or be unreadable since.
bool Frame::itemAllowed(const MenuItem& item)
{
    using Verdict = common::SecurityLayer::Verdict;
    Verdict v = Verdict::Granted;
    if (item.accessPlace != 0) {
        QString access;
        v = security_->readAccess(setup_.accessPoint, access);
        // Only Unreadable is passed on as it is. Any other verdict gives way to what the string
        // says about this item's own place.
        if (v != Verdict::Unreadable)
            v = enabledBy(item, access) ? Verdict::Granted : Verdict::Refused;
    }
    // Supervision is asked about only when the right itself stands, so the refusal names the first
    // check that failed.
    if (v == Verdict::Granted && item.supervisor)
        v = security_->supervisor();
    if (v == Verdict::Granted)
        return true;
    security_->refuse(v);
    // The refusal shows that the menus may be out of date, so they are read again.
    applyAccess();
    return false;
}

// Places the minimised windows in one row along the bottom edge, from the left. In a viewport 600
// high, two of 160 by 30 go to (0, 570) and (160, 570).
void Frame::arrangeIcons()
{
    int x = 0;
    const int bottom = mdi_->viewport()->height();
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        if (!sub->isMinimized())
            continue;
        const QSize s = sub->size();
        sub->move(x, bottom - s.height());
        x += s.width();
    }
}

// The open windows (not the minimised ones) in one line that fills the area: one above the other (Vertical) or
// side by side (Horizontal).
void Frame::tileInLine(Qt::Orientation along)
{
    QList<QMdiSubWindow*> open;
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (!sub->isMinimized() && sub->isVisible())
            open.push_back(sub);
    if (open.isEmpty())
        return;
    const QRect area = mdi_->viewport()->rect();
    const int n = static_cast<int>(open.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* sub = open[i];
        // A maximised window is put back to normal first, so that the geometry set below applies
        // to its normal state.
        if (sub->isMaximized())
            sub->showNormal();
        if (along == Qt::Vertical) {
            // The division drops the remainder, and the last window takes it up: a height of 700
            // for 3 windows gives 233, 233 and 234, so no gap is left at the edge.
            const int h = area.height() / n;
            sub->setGeometry(0, i * h, area.width(), i == n - 1 ? area.height() - i * h : h);
        } else {
            const int w = area.width() / n;
            sub->setGeometry(i * w, 0, i == n - 1 ? area.width() - i * w : w, area.height());
        }
    }
}

void Frame::listWindows()
{
    QMenu* menu = menus_.menu(QStringLiteral("&Window"));
    // The separator is in this list too, so it goes with the old entries and does not pile up at
    // each opening.
    for (QAction* a : std::as_const(windowList_)) {
        menu->removeAction(a);
        delete a;
    }
    windowList_.clear();
    const QList<QMdiSubWindow*> subs = mdi_->subWindowList();
    if (subs.isEmpty())
        return;
    windowList_.push_back(menu->addSeparator());
    int n = 0;
    for (QMdiSubWindow* sub : subs) {
        // The ampersand makes the digit after it the mnemonic. From the tenth window on that is
        // only the first digit, so 1 and 10 share a key.
        QAction* a = menu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(fw::literalText(sub->windowTitle())));
        a->setCheckable(true);
        a->setChecked(sub == mdi_->activeSubWindow());
        // The action stays in the menu until the next opening, and its window may be deleted
        // before then.
        connect(a, &QAction::triggered, this, [this, sub = QPointer<QMdiSubWindow>(sub)] {
            if (sub)
                mdi_->setActiveSubWindow(sub);
        });
        windowList_.push_back(a);
    }
}

void Frame::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    // Other stations or windows may have changed the rights while the frame was inactive. During
    // closing this is skipped, because the session is being ended.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !closing_)
        applyAccess();
}

// Closing ends the program: every window still open closes (cancelled), the position is kept and the user is
// signed out.
void Frame::closeEvent(QCloseEvent* e)
{
    e->accept();
    // A second close is accepted but repeats nothing; ProgramShell::shutDown, for one, calls
    // close() on a frame that may already have closed.
    if (closing_)
        return;
    closing_ = true;
    clock_.stop();
    // Works on a list of its own, from the end backwards; a procedure that has already finished
    // when its turn comes is skipped.
    const QList<fw::Procedure*> open = rt_.openProcedures();
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (!(*it)->isFinished())
            (*it)->finish(db::Response::Cancelled);
    rt_.savePosition(QString::fromLatin1(kSection), this);
    if (security_)
        security_->setSession({});
    emit closed();
}

} // namespace qv::shell
