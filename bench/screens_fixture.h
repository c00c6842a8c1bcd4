// The frame of the benchmarks of Formboard's screens: a data folder of the screens' tables, the runtime over it
// and the thread that opens them; one tick of an open screen while nothing has changed.
#pragma once

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "bench_data.h"
#include "bench_support.h"
#include "database/context.h"
#include "framework/display.h"
#include "support/runtime_calls.h"

namespace qv::bench {

struct Screens {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;
    test::OwnedRuntime rt;
    std::unique_ptr<db::ThreadContext> ctx;

    explicit Screens(std::vector<std::string> tables) : db(openDictionary(dir, std::move(tables)))
    {
        rt.open(*db, dir.filePath(QStringLiteral("Formboard.INI")));
    }

    // The thread, once the screens are registered.
    void start() { ctx = std::make_unique<db::ThreadContext>(*db); }

    fw::DisplayProcedure* open(const QString& name)
    {
        return dynamic_cast<fw::DisplayProcedure*>(rt->call(name, *ctx, db::Request::View, nullptr, {}));
    }
};

// Opens `screen`, ticks it once and then measures its ticks while nothing changes.
inline void tickUnchanged(benchmark::State& state, Screens& s, const QString& screen)
{
    fw::DisplayProcedure* w = s.open(screen);
    if (!w)
        qFatal("not opened");
    w->tick();
    for (auto _ : state)
        w->tick();
    w->finish(db::Response::Cancelled);
    QCoreApplication::processEvents();
}

} // namespace qv::bench
