#include "framework/runtime.h"
#include "framework/mdi_frame.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTimerEvent>
#include <utility>
#include <stdexcept>

namespace qv::fw {

QString toolbarTip(ToolbarAction a)
{
    static const char* const tips[kToolbarActions] = {"Go to the First Page",
                                                      "Go to the Prior Page",
                                                      "Go to the Prior Record",
                                                      "Locate record",
                                                      "Go to the Next Record",
                                                      "Go to the Next Page",
                                                      "Go to the Last Page",
                                                      "Select This Record",
                                                      "Insert a New Record",
                                                      "Edit This Record",
                                                      "Delete This Record",
                                                      "Previous value",
                                                      "Get Help"};
    return QString::fromLatin1(tips[static_cast<int>(a)]);
}

// ------------------------------------------------------------------------------------------- Procedure

namespace {

// The top left corner of a window of `size` in the middle of `room` (at its top left where the window is larger).
QPoint centredIn(const QRect& room, const QSize& size)
{
    return room.topLeft() +
           QPoint(std::max(0, (room.width() - size.width()) / 2), std::max(0, (room.height() - size.height()) / 2));
}

// The frame of a window inside the MDI area: a window that can neither grow nor be maximised has no maximise
// button (nor the system menu's Maximize).
Qt::WindowFlags subWindowFlags(unsigned declared)
{
    Qt::WindowFlags f = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (declared & SystemMenu)
        f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint;
    if (declared & (Resizable | Maximizable | Maximized))
        f |= Qt::WindowMaximizeButtonHint;
    return f;
}

} // namespace

Procedure::Procedure(Runtime& rt, db::ThreadContext& ctx) : rt_(rt), ctx_(ctx)
{
}

Procedure::~Procedure()
{
    if (timerId_)
        killTimer(timerId_);
    if (frameWidget_)
        delete frameWidget_.data();
}

void Procedure::open()
{
    request_ = ctx_.globalRequest;
    ctx_.globalRequest = db::Request::None;
    ctx_.globalResponse = db::Response::None;
    previousProcedure_ = ctx_.procedure;
    ctx_.procedure = name();

    prepare();
    WindowDecl decl = declaration();
    if (decl.procedure.isEmpty())
        decl.procedure = name();
    decl.savePosition = keepsPlace(decl);
    window_ = WindowBuilder::build(decl, &ctx_, &vars_, nullptr);
    window_->onEvent([this](const Event& e) {
        if (!suspended_ && !finished_)
            takeEvent(e);
    });
    window_->onValueError([this](const QString& control, const QString& message) { showValueError(control, message); });
    QWidget* w = window_->widget();
    if (rt_.mdiArea() && (decl.flags & MdiChild)) {
        covered_ = maximisedFront(rt_.mdiArea());
        QMdiSubWindow* sub = rt_.mdiArea()->addSubWindow(w, subWindowFlags(decl.flags));
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        frameWidget_ = sub;
    } else {
        w->setParent(nullptr);
        w->setWindowFlag(Qt::Window, true);
        frameWidget_ = w;
    }
    frameWidget_->setWindowTitle(decl.caption);
    if (!decl.icon.isEmpty() && frameWidget_ != w) // the MDI frame shows the declared icon
        frameWidget_->setWindowIcon(w->windowIcon());
    window_->display();
    init();
    if (!finished_) {
        // A window declared at the top left goes there unless a place is saved for it: a window of its own before it
        // shows (so that its title bar stays on the screen), one of the area after (the area places it as it shows).
        // A window declared centred stands in the middle of the area it opens in, as long as no place is saved for it.
        auto* sub = qobject_cast<QMdiSubWindow*>(frameWidget_.data());
        const bool placed = decl.savePosition && rt_.hasPosition(decl.procedure);
        const bool atOrigin = (decl.flags & AtOrigin) && !placed;
        const bool centred = (decl.flags & Center) && !placed;
        if ((atOrigin || centred) && !sub)
            if (const QScreen* screen = frameWidget_->screen()) {
                const QRect room = screen->availableGeometry();
                frameWidget_->move(atOrigin ? room.topLeft() : centredIn(room, frameWidget_->size()));
            }
        frameWidget_->show();
        // after showing: the window takes its designed size when it is first shown
        if (decl.savePosition)
            rt_.restorePosition(decl.procedure, frameWidget_);
        if (atOrigin && sub && !sub->isMaximized())
            sub->move(0, 0);
        else if (centred && sub && !sub->isMaximized())
            sub->move(centredIn(QRect(QPoint(), rt_.mdiArea()->viewport()->size()), sub->size()));
        else if (centred && !sub && !frameWidget_->isMaximized())
            if (const QScreen* screen = frameWidget_->screen()) // its size as shown, with its frame
                frameWidget_->move(centredIn(screen->availableGeometry(), frameWidget_->frameGeometry().size()));
        if (sub)
            fitInArea(rt_.mdiArea(), sub, decl.flags & (Resizable | Maximizable));
        // in front of its caller, and behind the windows it opened while it set itself up (a picker its first
        // field opens): a window pulled in to fit the area is not left under the list it was called from
        if (qobject_cast<QMdiSubWindow*>(frameWidget_.data())) {
            frameWidget_->raise();
            for (Procedure* p : rt_.openProcedures())
                if (p->caller_ == this && qobject_cast<QMdiSubWindow*>(p->frameWidget_.data()) && !p->isFinished())
                    p->frameWidget_->raise();
        }
        // the declared timer, unless the window's own set-up already chose one (a clock forces a tenth)
        if (decl.timer > 0 && timerInterval_ == 0)
            setTimer(decl.timer);
    }
}

void Procedure::showValueError(const QString& control, const QString& message)
{
    // Left for another control of this window: the message says at once what is wrong, and the focus stays where
    // the user put it (the value stays on screen, unstored; OK reports it again and takes the focus back to it).
    if (window_ && window_->reportsALeftControl()) {
        ask({kValueErrorTitle, message, {}, true});
        return;
    }
    // Otherwise (OK, an accepted control) the control keeps the focus while the message shows, and gets it back
    // when the message is answered.
    auto focus = [this, control] {
        if (window_ && !finished_)
            window_->select(control);
    };
    focus();
    ask({kValueErrorTitle, message, {}, true}, [focus](int) { focus(); });
}

bool Procedure::isInFront() const
{
    // the current window of the area (also while a message box is up), or the active one on the desktop
    const QWidget* front = rt_.mdiArea() ? rt_.mdiArea()->currentSubWindow() : QApplication::activeWindow();
    if (!front)
        return false;
    for (const QWidget* w = front; w; w = w->parentWidget())
        if (w == frameWidget_)
            return true;
    // a window of no procedure: one of this one's own (a report's preview) or a message over it
    for (const Procedure* p : rt_.openProcedures())
        for (const QWidget* w = front; w; w = w->parentWidget())
            if (p != this && w == p->frameWidget())
                return false;
    return true;
}

void Procedure::bringToFront()
{
    if (finished_ || !frameWidget_ || !frameWidget_->isVisible())
        return;
    // Hiding the called window lets the area activate whichever window it likes; the caller takes the front back,
    // with the focus where it was, so that the next click or key lands in it.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frameWidget_.data())) {
        if (QMdiArea* area = sub->mdiArea())
            area->setActiveSubWindow(sub);
    } else {
        frameWidget_->raise();
        frameWidget_->activateWindow();
    }
    takeFocusBack();
}

void Procedure::takeFocusBack()
{
    QWidget* root = window_ ? window_->widget() : nullptr;
    const QWidget* now = QApplication::focusWidget();
    // Disabling the window while it was suspended moved its focus on to another of its controls: the control that
    // had it then takes it back, or the next keys would go to a control the user never chose.
    QPointer<QWidget> before = std::exchange(focusAtSuspend_, nullptr);
    if (root && before && before->isEnabled() && before->isVisible() && root->isAncestorOf(before)) {
        if (now != before)
            before->setFocus(Qt::ActiveWindowFocusReason); // the window's own focus coming back: no new selection
        return;
    }
    QWidget* focus = root ? root->focusWidget() : nullptr;
    if (focus && now != focus && !(now && root->isAncestorOf(now)))
        focus->setFocus(Qt::ActiveWindowFocusReason);
}

void Procedure::setTimer(int hundredths)
{
    if (timerId_)
        killTimer(timerId_);
    timerId_ = 0;
    timerInterval_ = hundredths;
    if (hundredths > 0 && !suspended_)
        timerId_ = startTimer(hundredths * 10);
}

void Procedure::timerEvent(QTimerEvent* e)
{
    if (e->timerId() == timerId_ && !suspended_ && !finished_)
        takeEvent({EventKind::Timer, {}});
}

void Procedure::suspend(bool suspended)
{
    suspended_ = suspended;
    if (suspended && window_ && window_->widget())
        focusAtSuspend_ = window_->widget()->focusWidget();
    if (frameWidget_)
        frameWidget_->setEnabled(!suspended);
    if (suspended && timerId_) {
        killTimer(timerId_);
        timerId_ = 0;
    } else if (!suspended && timerInterval_ > 0 && !timerId_ && !finished_) {
        timerId_ = startTimer(timerInterval_ * 10);
    }
}

void Procedure::takeEvent(const Event& e)
{
    switch (e.kind) {
    case EventKind::Accepted:
        takeAccepted(e.control);
        break;
    case EventKind::Selected:
        takeSelected(e.control);
        break;
    case EventKind::NewSelection:
        takeNewSelection(e.control);
        break;
    case EventKind::Timer:
        rt_.tickBegins(this);
        takeTimer();
        rt_.tickEnds(this);
        break;
    case EventKind::CloseWindow:
        if (takeCloseRequest())
            finish(response_);
        break;
    default:
        break;
    }
}

bool Procedure::keepsPlace(const WindowDecl& decl) const
{
    return rt_.keepsPlace(decl.procedure, decl.savePosition);
}

void Procedure::finish(db::Response r)
{
    if (finished_)
        return;
    finished_ = true;
    response_ = r;
    if (timerId_)
        killTimer(timerId_);
    timerId_ = 0;
    if (window_ && frameWidget_ && window_->decl().savePosition)
        rt_.savePosition(window_->decl().procedure, frameWidget_);
    const bool inFront = isInFront();
    auto* shown = qobject_cast<QMdiSubWindow*>(shownFrame());
    // The maximised state goes back to the window it was taken from, unless the user set the window in front back
    // to normal meanwhile (Window › Tile, its restore button): a window the user left normal stays normal.
    const bool givesMaximisedBack = covered_ && shown && inFront && shown->isMaximized();
    kill();
    if (frameWidget_)
        frameWidget_->hide();
    ctx_.procedure = previousProcedure_;
    ctx_.globalResponse = r;
    // Before the caller takes the focus back: the focus arriving in a looked-up field may open the next picker at
    // once, which then opens over the caller as the user sees it, maximised with it and in front of it.
    if (givesMaximisedBack)
        restoreMaximised(rt_.mdiArea(), static_cast<QMdiSubWindow*>(covered_.data()));
    if (caller_) {
        caller_->suspend(false);
        if (inFront) // a window closing on its own (a board at its close flag) takes no front from another one
            caller_->bringToFront();
        else if (caller_->isInFront())
            caller_->takeFocusBack();
        caller_->focusAtSuspend_.clear();
    } else if (opener_ && inFront && !opener_->isFinished() && !opener_->isSuspended()) {
        opener_->bringToFront(); // a started window closing: back to the window it was started from
    }
    auto done = std::move(done_);
    rt_.closed(this);
    if (done)
        done(r);
}

void Procedure::call(const QString& procedure, db::Request request, std::function<void(db::Response)> done)
{
    std::function<void(db::Response)> answer;
    if (done)
        answer = whileOpen(std::move(done));
    rt_.call(procedure, ctx_, request, this, std::move(answer));
}

void Procedure::ask(const Message& m, std::function<void(int)> answered)
{
    std::function<void(int)> answer;
    if (answered)
        answer = whileOpen(std::move(answered));
    rt_.show(m, std::move(answer), window_ ? window_->widget() : nullptr);
}

void Procedure::start(const QString& procedure)
{
    rt_.start(procedure);
}

// --------------------------------------------------------------------------------------------- Runtime

Runtime::Runtime(db::Database& db, const QString& iniFile, QObject* parent)
    : QObject(parent), db_(db), settings_(iniFile, QSettings::IniFormat)
{
}

Runtime::~Runtime()
{
    // called windows (opened after their callers) go first
    while (!running_.empty())
        running_.pop_back();
}

void Runtime::setMdiArea(QMdiArea* area)
{
    mdi_ = area;
}

QMdiArea* Runtime::mdiArea() const
{
    return mdi_;
}

void Runtime::registerProcedure(const QString& name, ProcedureFactory factory)
{
    const QString key = name.toUpper();
    if (key.isEmpty())
        throw std::logic_error("a procedure registered without a name");
    if (registry_.contains(key))
        throw std::logic_error("procedure " + name.toStdString() + " registered twice");
    registry_.emplace(key, std::move(factory));
}

void registerProcedure(Runtime& rt, const QString& name, ProcedureFactory factory)
{
    rt.registerProcedure(name, std::move(factory));
}

bool Runtime::isRegistered(const QString& name) const
{
    return registry_.contains(name.toUpper());
}

void Runtime::setKeptPlaces(const QHash<QString, bool>& keeps)
{
    keptPlaces_.clear();
    for (auto it = keeps.begin(); it != keeps.end(); ++it)
        keptPlaces_.insert(it.key().toUpper(), it.value());
}

bool Runtime::keepsPlace(const QString& procedure, bool declared) const
{
    return keptPlaces_.value(procedure.toUpper(), declared);
}

void Runtime::setCaptionRules(const QHash<QString, CaptionRule>& rules)
{
    captionRules_.clear();
    for (auto it = rules.begin(); it != rules.end(); ++it)
        captionRules_.insert(it.key().toUpper(), it.value());
}

std::optional<CaptionRule> Runtime::captionRule(const QString& procedure) const
{
    const auto it = captionRules_.find(procedure.toUpper());
    return it == captionRules_.end() ? std::nullopt : std::optional<CaptionRule>(*it);
}

QStringList Runtime::registeredNames() const
{
    QStringList names = registry_.keys();
    names.sort();
    return names;
}

std::unique_ptr<Procedure> Runtime::create(const QString& name, db::ThreadContext& ctx)
{
    auto it = registry_.find(name.toUpper());
    if (it == registry_.end())
        return nullptr;
    return it.value()(*this, ctx);
}

void Runtime::requestShutdown()
{
    if (shutdownRequested_)
        return;
    shutdownRequested_ = true;
    if (shutdown_)
        QTimer::singleShot(0, this, [this] { shutdown_(); });
}

void Runtime::notDefined(const QString& procedure)
{
    show({QStringLiteral("Procedure not defined"),
          QStringLiteral("The Procedure %1 has not been defined.").arg(procedure),
          {},
          true});
}

Procedure* Runtime::start(const QString& name)
{
    if (!isRegistered(name)) {
        notDefined(name);
        return nullptr;
    }
    if (access_ && !access_(name))
        return nullptr;
    auto ctx = std::make_shared<db::ThreadContext>(db_);
    ctx->setErrorHandler([this](const db::ErrorReport& e) { reportError(e); });
    auto p = create(name, *ctx);
    Procedure* raw = p.get();
    raw->opener_ = activeProcedure();
    running_.push_back({std::move(ctx), std::move(p)});
    raw->open();
    if (!raw->isFinished())
        emit procedureOpened(raw);
    return raw;
}

Procedure* Runtime::call(const QString& name, db::ThreadContext& ctx, db::Request request, Procedure* caller,
                         std::function<void(db::Response)> done)
{
    auto answer = [&](db::Response r) {
        ctx.globalRequest = db::Request::None;
        ctx.globalResponse = r;
        if (done)
            done(r);
    };
    if (!isRegistered(name)) {
        notDefined(name);
        answer(db::Response::Cancelled);
        return nullptr;
    }
    if (access_ && !access_(name)) {
        answer(db::Response::Cancelled);
        return nullptr;
    }
    // on a context of the runtime's the called procedure holds it too: it may outlast its caller
    std::shared_ptr<db::ThreadContext> shared;
    for (const Running& r : running_)
        if (r.context.get() == &ctx) {
            shared = r.context;
            break;
        }
    auto p = create(name, ctx);
    Procedure* raw = p.get();
    raw->caller_ = caller;
    raw->done_ = std::move(done);
    running_.push_back({std::move(shared), std::move(p)});
    ctx.globalRequest = request;
    if (caller)
        caller->suspend(true);
    raw->open();
    if (!raw->isFinished())
        emit procedureOpened(raw);
    return raw;
}

void Runtime::closed(Procedure* p)
{
    const QString name = p->name();
    if (const TickFailure f = tickFailures_.take(p); f.box && f.code == db::ErrorCode::ServerLost)
        f.box->close();
    // destroyed once the current event is over: the procedure may still be on the stack
    for (auto it = running_.begin(); it != running_.end(); ++it) {
        if (it->procedure.get() == p) {
            auto keep = std::make_shared<Running>(std::move(*it));
            running_.erase(it);
            QTimer::singleShot(0, this, [keep] {});
            break;
        }
    }
    emit procedureClosed(name);
}

QList<Procedure*> Runtime::openProcedures() const
{
    QList<Procedure*> out;
    for (const auto& r : running_)
        if (r.procedure && !r.procedure->isFinished())
            out.push_back(r.procedure.get());
    return out;
}

Procedure* Runtime::find(const QString& name) const
{
    for (Procedure* p : openProcedures())
        if (p->name().compare(name, Qt::CaseInsensitive) == 0)
            return p;
    return nullptr;
}

Procedure* Runtime::activeProcedure() const
{
    if (mdi_) // the current window of the area, also while a message box or another program is active
        return procedureOf(mdi_->currentSubWindow());
    return procedureOf(QApplication::activeWindow());
}

Procedure* Runtime::procedureOf(const QWidget* w) const
{
    for (; w; w = w->parentWidget())
        for (Procedure* p : openProcedures())
            if (p->frameWidget() == w)
                return p;
    return nullptr;
}

void Runtime::show(const Message& m, std::function<void(int)> answered, QWidget* parent)
{
    showBox(m, std::move(answered), parent);
}

QMessageBox* Runtime::showBox(const Message& m, std::function<void(int)> answered, QWidget* parent, bool blocks)
{
    if (m.beep)
        QApplication::beep();
    if (answerer_) {
        const int b = answerer_(m);
        if (answered)
            answered(b);
        return nullptr;
    }
    if (!parent) {
        // Over the active window, unless that is a message being answered or a window that never reaches the
        // screen (a delete's question): those close as soon as the answer is taken and would take this message,
        // a failure the answer met, along unseen. The frame stays.
        parent = QApplication::activeWindow();
        if (parent && (qobject_cast<QMessageBox*>(parent) || parent->testAttribute(Qt::WA_DontShowOnScreen)))
            parent = mdiArea() ? mdiArea()->window() : nullptr;
    }
    auto* box = new QMessageBox(parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(m.title);
    box->setText(m.text);
    if (m.title == QLatin1String("Validation")) // the advice and check messages carry the information icon
        box->setIcon(QMessageBox::Information);
    const QStringList buttons = m.buttons.isEmpty() ? QStringList{QStringLiteral("&OK")} : m.buttons;
    QList<QAbstractButton*> made;
    for (const QString& b : buttons)
        made.push_back(box->addButton(b, QMessageBox::AcceptRole));
    box->setDefaultButton(qobject_cast<QPushButton*>(made.front()));
    QObject::connect(box, &QMessageBox::buttonClicked, box, [made, answered](QAbstractButton* clicked) {
        if (answered)
            answered(static_cast<int>(made.indexOf(clicked)));
    });
    if (blocks) {
        box->open();
    } else {
        // a press on a window behind it goes to that window: a panel whose heartbeat met a held file still scores
        box->setWindowModality(Qt::NonModal);
        box->show();
    }
    return box;
}

bool Runtime::failureShown(const db::ErrorReport& e)
{
    std::erase_if(openFailures_, [](const OpenFailure& o) { return !o.failure.box || !o.failure.box->isVisible(); });
    return std::any_of(openFailures_.begin(), openFailures_.end(), [&](const OpenFailure& o) {
        return o.failure.code == e.code && o.failure.text == e.text && (!ticking_ || !o.refresh);
    });
}

void Runtime::reportError(const db::ErrorReport& e)
{
    if (failureShown(e)) {
        // told already, and not answered yet: one failure, one box
        if (ticking_) {
            tickFailed_ = true;
            if (!tickFailures_.contains(ticking_))
                tickFailures_.insert(ticking_, {e.code, e.text, nullptr}); // the box is not the refresh's to close
        }
        return;
    }
    if (!ticking_) {
        if (QMessageBox* box = showBox({e.title, e.text, {}, true}, {}, nullptr))
            openFailures_.push_back({{e.code, e.text, box}, false});
        return;
    }
    // A display or list that refreshes a few times a second would stack one message per refresh over the screen
    // while the server is away (or a file stays full): the window keeps what it last read, and the failure is told
    // once.
    tickFailed_ = true;
    const bool lost = e.code == db::ErrorCode::ServerLost;
    if (const auto it = tickFailures_.constFind(ticking_);
        it != tickFailures_.constEnd() && (it->text == e.text || it->code == e.code))
        return;
    // a refresh that went through between two that failed (a panel's reads go on while its writes wait for a held
    // file) leaves this window's box open: the failure met again is the one it tells
    for (const OpenFailure& o : openFailures_)
        if (o.refresh && o.owner == ticking_ && o.failure.code == e.code && o.failure.text == e.text) {
            tickFailures_.insert(ticking_, o.failure);
            return;
        }
    const QString text =
        lost ? e.text + QStringLiteral("\n\nThis window goes on showing what it read last, and takes up the server "
                                       "again by itself as soon as it answers.")
             : e.text;
    QMessageBox* box = showBox({e.title, text, {}, true}, {}, nullptr, false);
    tickFailures_.insert(ticking_, {e.code, e.text, box});
    if (box)
        openFailures_.push_back({{e.code, e.text, box}, true, ticking_});
}

void Runtime::tickBegins(Procedure* p)
{
    ticking_ = p;
    tickFailed_ = false;
}

void Runtime::tickEnds(Procedure* p)
{
    ticking_ = nullptr;
    if (tickFailed_)
        return;
    // the refresh went through: a lost server answers again, and its message goes
    const auto it = tickFailures_.constFind(p);
    if (it == tickFailures_.constEnd())
        return;
    if (QMessageBox* box = it->box; box && it->code == db::ErrorCode::ServerLost)
        box->close();
    tickFailures_.remove(p);
}

bool Runtime::hasPosition(const QString& section)
{
    settings_.beginGroup(section);
    const bool known = settings_.contains(QStringLiteral("XPos")) || settings_.contains(QStringLiteral("Maximize"));
    settings_.endGroup();
    return known;
}

bool Runtime::restorePosition(const QString& section, QWidget* w)
{
    settings_.beginGroup(section);
    // a window closed maximised before it had a normal place keeps its state alone
    const bool placed = settings_.contains(QStringLiteral("XPos"));
    const bool known = placed || settings_.contains(QStringLiteral("Maximize"));
    if (known) {
        // A window maximised already (the area gives a new window the state of the maximised one it opens over)
        // stays as it is: moved while maximised, it would stay maximised at the saved place, without its title bar
        // and partly out of the area.
        if (placed && !(w->windowState() & Qt::WindowMaximized)) {
            const int x = settings_.value(QStringLiteral("XPos")).toInt();
            const int y = settings_.value(QStringLiteral("YPos")).toInt();
            const int width = settings_.value(QStringLiteral("Width")).toInt();
            const int height = settings_.value(QStringLiteral("Height")).toInt();
            if (width > 0 && height > 0)
                w->resize(std::max(width, w->minimumWidth()), std::max(height, w->minimumHeight()));
            w->move(x, y);
        }
        if (settings_.value(QStringLiteral("Maximize")).toInt() == 1)
            w->setWindowState(w->windowState() | Qt::WindowMaximized);
        else if (settings_.value(QStringLiteral("Minimize")).toInt() == 1)
            w->setWindowState(w->windowState() | Qt::WindowMinimized);
    }
    settings_.endGroup();
    return known;
}

void Runtime::savePosition(const QString& section, QWidget* w)
{
    settings_.beginGroup(section);
    const QRect g =
        (w->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) ? w->normalGeometry() : w->geometry();
    // A window of the MDI area tells no normal place while maximised or minimised: the place saved before stays.
    if (g.isValid()) {
        settings_.setValue(QStringLiteral("XPos"), g.x());
        settings_.setValue(QStringLiteral("YPos"), g.y());
        settings_.setValue(QStringLiteral("Width"), g.width());
        settings_.setValue(QStringLiteral("Height"), g.height());
    }
    settings_.setValue(QStringLiteral("Maximize"), (w->windowState() & Qt::WindowMaximized) ? 1 : 0);
    settings_.setValue(QStringLiteral("Minimize"), (w->windowState() & Qt::WindowMinimized) ? 1 : 0);
    settings_.endGroup();
}

} // namespace qv::fw
