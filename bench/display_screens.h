// A data folder of its own for the result displays' screens: the dictionary's named tables, a runtime with
// Formboard's settings and a thread context to open screens on; and one tick of an open screen.
#pragma once

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "bench_data.h"
#include "database/context.h"
#include "framework/display.h"
#include "support/runtime_calls.h"

namespace qv::bench {

struct DisplayScreens {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;
    test::OwnedRuntime rt;
    std::unique_ptr<db::ThreadContext> ctx;

    explicit DisplayScreens(std::vector<std::string> tables) : db(openDictionary(dir, std::move(tables)))
    {
        rt.open(*db, dir.filePath(QStringLiteral("Formboard.INI")));
        ctx = std::make_unique<db::ThreadContext>(*db);
    }

    fw::DisplayProcedure* open(const QString& name)
    {
        return dynamic_cast<fw::DisplayProcedure*>(rt->call(name, *ctx, db::Request::View, nullptr, {}));
    }
};

// One tick of the open `screen` while nothing has changed.
inline void tickUnchanged(benchmark::State& state, DisplayScreens& s, const QString& screen)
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
