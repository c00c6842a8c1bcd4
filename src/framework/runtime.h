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
#include <optional>
#include <vector>

#include "framework/procedure.h"

class QMdiArea;
class QMessageBox;

namespace qv::fw {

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
    // Whether the signed-in user is a supervisor, as the security layer tells (nobody is without one). No answer
    // when the users could not be read: the check has told why, and the caller only stops.
    void setSupervisorCheck(std::function<std::optional<bool>()> check) { supervisor_ = std::move(check); }
    std::optional<bool> isSupervisor() const { return supervisor_ ? supervisor_() : std::optional<bool>(false); }
    // The program's orderly end (the frame closes every window, saves its settings and quits), asked for by a window
    // that has changed the data under every other one. It runs once control is back in the event loop.
    void setShutdown(std::function<void()> shutdown) { shutdown_ = std::move(shutdown); }
    void requestShutdown();
    bool shutdownRequested() const { return shutdownRequested_; }

    // Messages and the error handler.
    void show(const Message& m, std::function<void(int button)> answered = {}, QWidget* parent = nullptr);
    void setAnswerer(std::function<int(const Message&)> answerer) { answerer_ = std::move(answerer); }
    // The standard file-error messages. A failure met again and again while a window refreshes on its timer (a lost
    // database server above all) is told once for that window, however many refreshes meet it; the message goes by
    // itself after a refresh of the window that meets no failure (another failure's message stays to be read, and is
    // told again when it comes back). Elsewhere every error is told. Any failure whose box is still open (not
    // answered yet) is not told again meanwhile, wherever it comes from: one failure, one box.
    void reportError(const db::ErrorReport& e);
    void notDefined(const QString& procedure); // error 30

    // Window positions in the settings file, in the section named after the procedure. restorePosition() is
    // false (and leaves the window as it is) when the section holds no position.
    bool restorePosition(const QString& section, QWidget* w);
    bool hasPosition(const QString& section); // whether restorePosition() would find one
    void savePosition(const QString& section, QWidget* w);
    // The program's own list of which windows keep their place in the settings file, by procedure name (any case):
    // it decides over a window's declaration. A window it does not name keeps its place as declared.
    void setKeptPlaces(const QHash<QString, bool>& keeps);
    bool keepsPlace(const QString& procedure, bool declared) const;
    // The program's own list of the forms' caption rules, by procedure name (any case): it decides over a form's
    // declaration. No rule for a form it does not name.
    void setCaptionRules(const QHash<QString, CaptionRule>& rules);
    std::optional<CaptionRule> captionRule(const QString& procedure) const;

    // Procedures whose windows are open (for the frame's toolbar and for tests).
    QList<Procedure*> openProcedures() const;
    Procedure* find(const QString& name) const;
    // The procedure whose window is `w` (its MDI sub-window, top-level window or a widget inside them).
    Procedure* procedureOf(const QWidget* w) const;
    // The procedure whose window is the active one (the current one of the frame's area, or the active one on the
    // desktop); null when none is.
    Procedure* activeProcedure() const;

signals:
    void procedureOpened(qv::fw::Procedure* p);
    void procedureClosed(const QString& name);

private:
    friend class Procedure;
    std::unique_ptr<Procedure> create(const QString& name, db::ThreadContext& ctx);
    void closed(Procedure* p);
    // A box that `blocks` takes the input of the window it stands over until it is answered; one that does not (the
    // failure a window's own refresh met, which no operator's action waits on) leaves every window taking its input.
    QMessageBox* showBox(const Message& m, std::function<void(int button)> answered, QWidget* parent,
                         bool blocks = true);
    // A window's refresh on its timer (its Timer event), for the one message of a failure its refreshes meet.
    void tickBegins(Procedure* p);
    void tickEnds(Procedure* p);

    db::Database& db_;
    QSettings settings_;
    QPointer<QMdiArea> mdi_;
    QHash<QString, ProcedureFactory> registry_; // upper-cased names
    QHash<QString, bool> keptPlaces_;           // upper-cased names
    QHash<QString, CaptionRule> captionRules_;  // upper-cased names
    std::function<bool(const QString&)> access_;
    std::function<std::optional<bool>()> supervisor_;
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
    // The windows whose refreshes meet a failure, each with the one message told of it (gone once answered).
    struct TickFailure {
        db::ErrorCode code = db::ErrorCode::None;
        QString text;
        QPointer<QMessageBox> box;
    };
    QHash<const Procedure*, TickFailure> tickFailures_;
    // The failures whose box is still open, however they were reported: the same failure reported again meanwhile
    // (a refused field that looks its value up again, a refresh and a handler meeting one outage) opens no other.
    // A refresh's failure gives way only to a box that no refresh opened: each refreshing window keeps its own.
    struct OpenFailure {
        TickFailure failure;
        bool refresh = false;             // opened by a window's refresh
        const Procedure* owner = nullptr; // that window
    };
    std::vector<OpenFailure> openFailures_;
    bool failureShown(const db::ErrorReport& e);
    QPointer<Procedure> ticking_; // the window whose refresh runs now
    bool tickFailed_ = false;
};

} // namespace qv::fw
