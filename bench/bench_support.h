// The start of the benchmark programs that drive windows or paint: a Qt application, offscreen unless told otherwise.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <ctime>
#include <functional>

namespace qv::bench {

// The calling thread's own processor time so far, in milliseconds.
inline double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Runs the benchmarks named on the command line under an `App` (QGuiApplication where fonts are all that is needed);
// `prepare` runs once before the first of them, outside every measurement.
template <class App = QApplication>
int runWithApplication(int argc, char** argv, const std::function<void()>& prepare = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (prepare)
        prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace qv::bench
