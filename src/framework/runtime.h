// Procedures and how they run: the registry of procedure names, "start on a new thread" (an MDI child with a
// thread context of its own) and "call directly" (on the caller's thread context, the caller suspended until the
// called window answers through a callback — no nested event loops), the error handler, messages and settings.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSettings>
#include <functional>
#include <memory>

#include "database/context.h"
#include "framework/builder.h"

class QMdiArea;
class QMessageBox;

namespace qv::fw {

class Runtime;
struct Message;

// The thirteen buttons of the frame's toolbar; the frame forwards them to the procedure of the active window.
enum class ToolbarAction {
    First,
    PriorPage,
    Prior,
    Locate,
    Next,
    NextPage,
    Last,
    Select,
    Insert,
    Change,
    Delete,
    History,
    Help
};
constexpr int kToolbarActions = 13;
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
    QString previousProcedure_;
    QPointer<QWidget> frameWidget_; // the MDI sub-window or the top-level window
    int timerId_ = 0;
    int timerInterval_ = 0;
    bool finished_ = false;
    bool suspended_ = false;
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

class Runtime : public QObject {
    Q_OBJECT
public:
    // `iniFile` is the program's settings file (".\Arenadesk.INI" in the current folder).
    Runtime(db::Database& db, const QString& iniFile, QObject* parent = nullptr);
    ~Runtime() override;

    db::Database& database() { return db_; }
    QSettings& settings() { return settings_; }

    // Where started procedures open their windows (the frame's MDI area); null = top-level windows.
    void setMdiArea(QMdiArea* area);
    QMdiArea* mdiArea() const;

    // The registry of procedure names.
    void registerProcedure(const QString& name, ProcedureFactory factory);
    // A name given twice (in any case) is a programming error: registerProcedure throws std::logic_error.
    bool isRegistered(const QString& name) const;
    QStringList registeredNames() const; // upper-cased, sorted

    // Starts a procedure on a new thread context. Returns it (nullptr when not defined or refused).
    Procedure* start(const QString& name);
    // Runs a procedure on `ctx` under `request`; `done` gets its response. A procedure that is not defined
    // answers error 30 and Cancelled; one refused by the access hook answers Cancelled.
    Procedure* call(const QString& name, db::ThreadContext& ctx, db::Request request, Procedure* caller,
                    std::function<void(db::Response)> done);

    // The security layer's check before a window opens (its own layer fills it in); true = may open.
    void setAccessCheck(std::function<bool(const QString& procedure)> check) { access_ = std::move(check); }
    // Asks that check for `name` now (a refusal shows its message); true without a check.
    bool mayOpen(const QString& name) const { return !access_ || access_(name); }
    // Whether the signed-in user is a supervisor, as the security layer tells (nobody is without one).
    void setSupervisorCheck(std::function<bool()> check) { supervisor_ = std::move(check); }
    bool isSupervisor() const { return supervisor_ && supervisor_(); }
    // The program's orderly end (the frame closes every window, saves its settings and quits), asked for by a window
    // that has changed the data under every other one. It runs once control is back in the event loop.
    void setShutdown(std::function<void()> shutdown) { shutdown_ = std::move(shutdown); }
    void requestShutdown();
    bool shutdownRequested() const { return shutdownRequested_; }

    // Messages and the error handler.
    void show(const Message& m, std::function<void(int button)> answered = {}, QWidget* parent = nullptr);
    void setAnswerer(std::function<int(const Message&)> answerer) { answerer_ = std::move(answerer); }
    void reportError(const db::ErrorReport& e); // the standard file-error messages
    void notDefined(const QString& procedure);  // error 30

    // Window positions in the settings file, in the section named after the procedure. restorePosition() is
    // false (and leaves the window as it is) when the section holds no position.
    bool restorePosition(const QString& section, QWidget* w);
    void savePosition(const QString& section, QWidget* w);

    // Procedures whose windows are open (for the frame's toolbar and for tests).
    QList<Procedure*> openProcedures() const;
    Procedure* find(const QString& name) const;
    // The procedure whose window is `w` (its MDI sub-window, top-level window or a widget inside them).
    Procedure* procedureOf(const QWidget* w) const;

signals:
    void procedureOpened(qv::fw::Procedure* p);
    void procedureClosed(const QString& name);

private:
    friend class Procedure;
    std::unique_ptr<Procedure> create(const QString& name, db::ThreadContext& ctx);
    void closed(Procedure* p);

    db::Database& db_;
    QSettings settings_;
    QPointer<QMdiArea> mdi_;
    QHash<QString, ProcedureFactory> registry_; // upper-cased names
    std::function<bool(const QString&)> access_;
    std::function<bool()> supervisor_;
    std::function<void()> shutdown_;
    bool shutdownRequested_ = false;
    std::function<int(const Message&)> answerer_;
    // A thread context the runtime made (for a started procedure) lives as long as the last procedure on it:
    // a called window may outlast the caller that started the thread. The procedure goes before its context.
    struct Running {
        std::shared_ptr<db::ThreadContext> context; // set when the runtime made the procedure's context
        std::unique_ptr<Procedure> procedure;
    };
    std::vector<Running> running_;
};

} // namespace qv::fw
