/*
 * Forwards calls to a framework runtime through a small handle, and pairs that handle with an
 * owner that creates and destroys the runtime. The forwarding methods add no checks of their own;
 * they are const because they change the runtime behind the pointer, not the handle. The owner has
 * to replace its handle whenever it replaces or drops the runtime.
 */
#include "support/runtime_calls.h"

#include "framework/runtime.h"

namespace qv::test {

fw::Procedure* RuntimeCalls::start(const QString& name) const
{
    return rt_->start(name);
}

fw::Procedure* RuntimeCalls::call(const QString& name, db::ThreadContext& ctx, db::Request request,
                                  fw::Procedure* caller, std::function<void(db::Response)> done) const
{
    return rt_->call(name, ctx, request, caller, std::move(done));
}

fw::Procedure* RuntimeCalls::find(const QString& name) const
{
    return rt_->find(name);
}

QList<fw::Procedure*> RuntimeCalls::openProcedures() const
{
    return rt_->openProcedures();
}

void RuntimeCalls::registerProcedure(const QString& name, fw::ProcedureFactory factory) const
{
    rt_->registerProcedure(name, std::move(factory));
}

bool RuntimeCalls::isRegistered(const QString& name) const
{
    return rt_->isRegistered(name);
}

QStringList RuntimeCalls::registeredNames() const
{
    return rt_->registeredNames();
}

QSettings& RuntimeCalls::settings() const
{
    return rt_->settings();
}

void RuntimeCalls::setMdiArea(QMdiArea* area) const
{
    rt_->setMdiArea(area);
}

QMdiArea* RuntimeCalls::mdiArea() const
{
    return rt_->mdiArea();
}

void RuntimeCalls::setAnswerer(std::function<int(const fw::Message&)> answerer) const
{
    rt_->setAnswerer(std::move(answerer));
}

void RuntimeCalls::reportError(const db::ErrorReport& e) const
{
    rt_->reportError(e);
}

void RuntimeCalls::setAccessCheck(std::function<bool(const QString& procedure)> check) const
{
    rt_->setAccessCheck(std::move(check));
}

void RuntimeCalls::setSupervisorCheck(std::function<std::optional<bool>()> check) const
{
    rt_->setSupervisorCheck(std::move(check));
}

bool RuntimeCalls::shutdownRequested() const
{
    return rt_->shutdownRequested();
}

// The connection has no context object, so it lasts as long as the runtime: whatever `closed`
// captures must live that long too. A second call adds a listener beside the first.
void RuntimeCalls::onProcedureClosed(std::function<void(const QString& name)> closed) const
{
    QObject::connect(rt_, &fw::Runtime::procedureClosed, std::move(closed));
}

OwnedRuntime::OwnedRuntime() = default;

OwnedRuntime::OwnedRuntime(db::Database& db, const QString& iniFile)
{
    open(db, iniFile);
}

OwnedRuntime::~OwnedRuntime() = default;

void OwnedRuntime::open(db::Database& db, const QString& iniFile)
{
    // On a repeated open the new runtime is built before the assignment destroys the old one, so
    // both exist briefly over the same arguments.
    runtime_ = std::make_unique<fw::Runtime>(db, iniFile);
    // Until this line the handle still refers to the runtime just replaced.
    calls_ = RuntimeCalls(*runtime_);
}

void OwnedRuntime::reset()
{
    runtime_.reset();
    // A fresh handle, so that none is left pointing at the destroyed runtime; open can then be
    // called again.
    calls_ = RuntimeCalls();
}

} // namespace qv::test
