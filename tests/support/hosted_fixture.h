// A form test's two stations: the list's thread context `ctx`, with the host open on it (the list the form is
// called from), and another station's context `other` that writes and reads the files behind the form's back.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>

#include "framework/builder.h"
#include "support/app_fixture.h"
#include "support/host_procedure.h"

namespace qv::test {

class HostedTest : public AppTest {
protected:
    // Registers and opens the host on `ctx` and opens `other`. Call it under ASSERT_NO_FATAL_FAILURE after openApp
    // and once the procedures the test calls are registered.
    void openHost()
    {
        Host::registerIn(*rt);
        ctx = std::make_unique<db::ThreadContext>(*database);
        ctx->setErrorHandler([this](const db::ErrorReport& e) { rt->reportError(e); });
        other = std::make_unique<db::ThreadContext>(*database);
        host = rt->call(QStringLiteral("Host"), *ctx, db::Request::None, nullptr, {});
        ASSERT_TRUE(host);
    }

    // Cancels every window the test left open, then closes the host.
    void TearDown() override
    {
        for (fw::Procedure* p : rt->openProcedures())
            if (p != host)
                p->finish(db::Response::Cancelled);
        if (host)
            host->finish(db::Response::Completed);
        QApplication::processEvents();
    }

    // The user presses a button or ticks a box of `window`; a control that cannot be pressed gets its event as if
    // it could.
    static void pressOn(fw::Procedure* window, const QString& control)
    {
        auto* b = qobject_cast<QAbstractButton*>(window->window()->control(control));
        if (b && b->isEnabled())
            b->click();
        else
            window->window()->post({fw::EventKind::Accepted, control.toUpper()});
        QApplication::processEvents();
    }

    std::unique_ptr<db::ThreadContext> ctx, other;
    QPointer<fw::Procedure> host;
};

} // namespace qv::test
