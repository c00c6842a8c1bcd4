// The frame of the benchmarks that open an Arenadesk form on a stored event as its list does: a data folder of the
// form's tables with an active tournament, the runtime with the forms and the tests' host list registered
// (tests/support/host_procedure.h), and the thread that calls them.
#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_data.h"
#include "bench_support.h"
#include "database/context.h"
#include "database/field_ref.h"
#include "support/host_procedure.h"
#include "support/runtime_calls.h"

namespace qv::bench {

struct FormFixture {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;
    test::OwnedRuntime rt;
    std::unique_ptr<db::ThreadContext> ctx;
    fw::Procedure* host = nullptr;
    std::int64_t event = 0; // the stored event the form opens on

    FormFixture(std::vector<std::string> tables, const std::function<void(fw::Runtime&)>& registerForms)
        : db(openDictionary(dir, std::move(tables)))
    {
        db->globals().set("ActiveTournamentCode", QStringLiteral("T2024"));
        rt.open(*db, dir.filePath(QStringLiteral("Arenadesk.INI")));
        rt->setAnswerer([](const fw::Message&) { return 0; });
        registerForms(*rt);
        test::Host::registerIn(*rt); // the list the form is called from
        ctx = std::make_unique<db::ThreadContext>(*db);
    }

    // Starts the host list, once the event is stored.
    void startHost() { host = rt->call(QStringLiteral("Host"), *ctx, db::Request::None, nullptr, {}); }

    // The list leaves the event (its `id` holding `event`, found by `key`) in the thread's buffer and calls `form`.
    fw::Procedure* open(const QString& form, db::Field id, db::Key key)
    {
        db::Table& t = ctx->table(db::TableId{id.table});
        t.rec().clear();
        t.rec().set(id, event);
        t.tryFetch(key);
        host->call(form, db::Request::Change, {});
        return rt->find(form);
    }
};

// Opens the form `open` gives over and over, each time shown and painted for the first time and then `shown`, and
// closes it outside the measurement.
inline void openRepeatedly(benchmark::State& state, const std::function<fw::Procedure*()>& open,
                           const std::function<void(fw::Procedure*)>& shown = {})
{
    for (auto _ : state) {
        fw::Procedure* form = open();
        QApplication::processEvents(); // shown and painted for the first time
        if (shown)
            shown(form);
        benchmark::DoNotOptimize(form);
        state.PauseTiming();
        form->finish(db::Response::Cancelled);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

} // namespace qv::bench
