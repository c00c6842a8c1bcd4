// A procedure: a window with its own steps, run on a thread context by the Runtime (framework/runtime.h), and
// what procedures and the code that registers them need without the Runtime's own declaration: the toolbar's
// actions, messages and the procedure factories.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "database/context.h"
#include "framework/builder.h"
#include "framework/toolbar_action.h"

namespace qv::fw {

class Runtime;
struct Message;

QString toolbarTip(ToolbarAction a); // "Go to the First Page" …

// One procedure: a window with its own steps (the window manager's init, events, kill). Runs on a thread context
// that is its own (started) or its caller's (called).
class Procedure : public QObject {
    Q_OBJECT
public:
    Procedure(Runtime& rt, db::ThreadContext& ctx);
    ~Procedure() override;

    virtual QString name() const = 0;

    Runtime& runtime() { return rt_; }
    db::ThreadContext& ctx() { return ctx_; }
    BuiltWindow* window() { return window_.get(); }
    QWidget* frameWidget() const { return frameWidget_; } // the MDI sub-window or top-level window
    Variables& vars() { return vars_; }
    db::Request request() const { return request_; }
    db::Response response() const { return response_; }

    // Opens the window (called by the runtime). The request is taken from ctx.globalRequest and cleared.
    void open();
    // Ends the procedure: saves the window position, runs kill(), closes the window and answers the caller.
    void finish(db::Response r);
    bool isFinished() const { return finished_; }
    // While a directly called window is open its caller is suspended: disabled, timer paused, no events.
    void suspend(bool suspended);
    bool isSuspended() const { return suspended_; }
    // Makes this window the active one of its area (or the active top-level window), its focus where it was.
    void bringToFront();
    // Whether the user is in this window: it (or a window of its own, a report's preview) is the current one.
    bool isInFront() const;

    // Calls another procedure on this thread context; `done` runs when it answers, unless this procedure has
    // finished (or is gone) by then: an answer for a closed window is dropped.
    void call(const QString& procedure, db::Request request, std::function<void(db::Response)> done = {});
    // Shows a message over this window; `answered` runs as `call`'s `done` does, only while this one is open.
    void ask(const Message& m, std::function<void(int button)> answered = {});
    // `f` made to run only while this procedure is open (for the answers of pickers and questions of its own).
    template <class F> auto whileOpen(F f)
    {
        return [self = QPointer<Procedure>(this), f = std::move(f)](auto&&... a) {
            if (self && !self->isFinished())
                f(std::forward<decltype(a)>(a)...);
        };
    }
    // Starts another procedure on a new thread context.
    void start(const QString& procedure);

protected:
    // The window this procedure shows.
    virtual WindowDecl declaration() const { return {}; }
    // Whether the window built from `decl` keeps its place in the settings file: the program's table of kept places,
    // where it names the window, decides over the declaration.
    virtual bool keepsPlace(const WindowDecl& decl) const;
    // Steps (the window manager's overridable steps).
    virtual void prepare() {}               // before the window is built: declare variables, read records
    virtual void init() {}                  // after the window is built, before it shows
    virtual void takeEvent(const Event& e); // dispatches to the steps below
    virtual void takeAccepted(const QString& control) { (void)control; }
    virtual void takeSelected(const QString& control) { (void)control; }
    virtual void takeNewSelection(const QString& control) { (void)control; }
    virtual void takeTimer() {}
    virtual bool takeCloseRequest() { return true; } // false keeps the window open
public:
    // A toolbar button of the frame, forwarded while this procedure's window is the active one.
    virtual void takeToolbar(ToolbarAction a) { (void)a; }
    virtual bool toolbarEnabled(ToolbarAction a) const
    {
        (void)a;
        return false;
    }

protected:
    virtual void kill() {} // before the window closes
    // The frame the user sees of this procedure now: its own, or a window it shows in its place (a report's
    // progress window or preview). Its state decides whether the window covered takes the maximised state back.
    virtual QWidget* shownFrame() const { return frameWidget_; }
    // A value typed into `control` that its field cannot hold: the message, and the focus back on the control.
    virtual void showValueError(const QString& control, const QString& message);

    void setResponse(db::Response r) { response_ = r; }
    void setTimer(int hundredths);

private:
    friend class Runtime;
    Runtime& rt_;
    db::ThreadContext& ctx_;
    std::unique_ptr<BuiltWindow> window_;
    Variables vars_;
    db::Request request_ = db::Request::None;
    db::Response response_ = db::Response::Cancelled;
    std::function<void(db::Response)> done_;
    QPointer<Procedure> caller_;
    QPointer<Procedure> opener_; // started: the procedure whose window was the active one then
    QString previousProcedure_;
    QPointer<QWidget> frameWidget_; // the MDI sub-window or the top-level window
    QPointer<QWidget> covered_;     // the area's maximised window this one opened over: maximised again after it
    int timerId_ = 0;
    int timerInterval_ = 0;
    bool finished_ = false;
    bool suspended_ = false;

    // where the focus was when a called window suspended this one; takeFocusBack() gives it back
    QPointer<QWidget> focusAtSuspend_;
    void takeFocusBack();
    void timerEvent(QTimerEvent* e) override;
};

using ProcedureFactory = std::function<std::unique_ptr<Procedure>(Runtime&, db::ThreadContext&)>;

// The title of the message that refuses a value (the dictionary's checks and values a control cannot take).
inline const QString kValueErrorTitle = QStringLiteral("Value Error");

// Messages shown to the user. They never block: the answer arrives through the callback. Tests install an
// answerer that replies at once.
struct Message {
    QString title;
    QString text;
    QStringList buttons; // "&Yes", "&No" … the first is the default; empty = "&OK"
    bool beep = false;
};

// Registers `factory` under `name` in `rt` (Runtime::registerProcedure), for the code that registers procedures
// without the Runtime's declaration.
void registerProcedure(Runtime& rt, const QString& name, ProcedureFactory factory);

// A window's declaration made the first time a window needs it, then kept: registering a procedure whose factory
// holds one costs its name and the factory, not the declaration. Copies share the one declaration.
template <class Decl> class LazyDecl {
public:
    explicit LazyDecl(std::function<Decl()> make) : state_(std::make_shared<State>())
    {
        state_->make = std::move(make);
    }
    const Decl& operator*() const
    {
        std::call_once(state_->made, [this] { state_->decl.emplace(state_->make()); });
        return *state_->decl;
    }
    const Decl* operator->() const { return &**this; }

private:
    struct State {
        std::once_flag made;
        std::function<Decl()> make;
        std::optional<Decl> decl;
    };
    std::shared_ptr<State> state_;
};

} // namespace qv::fw
