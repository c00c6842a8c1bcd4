// The runtime as the tests and benchmarks use it, without its header: the calls they make on it are compiled once,
// in the qv_test_runtime library, so that an edit of framework/runtime.h (which most of the program includes)
// recompiles this library and the runtime's own tests rather than every test and benchmark.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "framework/procedure.h"

class QMdiArea;
class QSettings;

namespace qv::test {

// The calls on a runtime that lives elsewhere (a program's, or an OwnedRuntime's), each as the runtime's own.
class RuntimeCalls {
public:
    RuntimeCalls() = default;
    explicit RuntimeCalls(fw::Runtime& rt) : rt_(&rt) {}

    fw::Runtime& runtime() const { return *rt_; }

    fw::Procedure* start(const QString& name) const;
    fw::Procedure* call(const QString& name, db::ThreadContext& ctx, db::Request request, fw::Procedure* caller,
                        std::function<void(db::Response)> done) const;
    fw::Procedure* find(const QString& name) const;
    QList<fw::Procedure*> openProcedures() const;

    void registerProcedure(const QString& name, fw::ProcedureFactory factory) const;
    bool isRegistered(const QString& name) const;
    QStringList registeredNames() const;

    QSettings& settings() const;
    void setMdiArea(QMdiArea* area) const;
    QMdiArea* mdiArea() const;

    void setAnswerer(std::function<int(const fw::Message&)> answerer) const;
    void reportError(const db::ErrorReport& e) const;
    void setAccessCheck(std::function<bool(const QString& procedure)> check) const;
    void setSupervisorCheck(std::function<std::optional<bool>()> check) const;
    bool shutdownRequested() const;

    // `closed` gets the name of each procedure whose window closes, for as long as the runtime lives.
    void onProcedureClosed(std::function<void(const QString& name)> closed) const;

private:
    fw::Runtime* rt_ = nullptr;
};

// A runtime the test or benchmark owns: `rt->find(…)` calls it, `*rt` is the runtime itself (to hand to the code
// under test). Empty until opened.
class OwnedRuntime {
public:
    OwnedRuntime();
    OwnedRuntime(db::Database& db, const QString& iniFile);
    ~OwnedRuntime();
    OwnedRuntime(const OwnedRuntime&) = delete;
    OwnedRuntime& operator=(const OwnedRuntime&) = delete;

    // A new runtime on `db` whose settings file is `iniFile`, in place of the one held before.
    void open(db::Database& db, const QString& iniFile);
    // Ends the runtime (and the windows it still runs).
    void reset();

    explicit operator bool() const { return runtime_ != nullptr; }
    fw::Runtime& operator*() const { return *runtime_; }
    fw::Runtime* get() const { return runtime_.get(); }
    const RuntimeCalls* operator->() const { return &calls_; }

private:
    std::unique_ptr<fw::Runtime> runtime_;
    RuntimeCalls calls_;
};

} // namespace qv::test
