// The start of a program up to its login window, for the start-up benches: the clock runs from the program's
// preparation to the login window shown; the window is then cancelled and the program shut down outside the
// measured time.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <benchmark/benchmark.h>

#include "support/runtime_calls.h"

namespace qv::bench {

// False (and the benchmark marked skipped) when the program could not start or showed no login window.
template <class Program> bool startToLogin(benchmark::State& state, Program& program)
{
    QString failure;
    if (!program.prepare(failure)) {
        state.SkipWithError(failure.toStdString().c_str());
        return false;
    }
    const test::RuntimeCalls rt(*program.runtime());
    rt.setAnswerer([](const fw::Message&) { return 0; });
    program.signIn();
    fw::Procedure* login = rt.find(QStringLiteral("SecwinLoginScreen"));
    state.PauseTiming();
    if (!login) {
        state.SkipWithError("the login window did not open");
        return false;
    }
    login->finish(db::Response::Cancelled);
    program.shutDown();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    return true;
}

} // namespace qv::bench
