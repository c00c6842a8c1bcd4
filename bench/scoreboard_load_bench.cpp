// Thirty classic scoreboard displays open in one program, each over a bout of its own that nobody changes, on their
// own timers (ten ticks a second) for ten seconds: the program's CPU time as a share of one core over that time
// (cpu_pct_of_core) and the ticks each display took a second (ticks_per_s, about 10 when the timers keep up).
// Target: under 2 % of one core. /Sqlite on the data folder's files; /Postgres on the server that QV_BENCH_PG names
// (a libpq connection string, e.g. "host=127.0.0.1 port=… dbname=… user=…" for the server over loopback) or else
// QV_TEST_PG (scripts/with-postgres.sh sets it); without either the PostgreSQL run is skipped. The server run works
// in a schema of its own, dropped at the end.
#include <libpq-fe.h>
#include <unistd.h>

#include <QDir>
#include <QEventLoop>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <optional>

#include "bench_support.h"
#include "server_schema.h"
#include "database/context.h"
#include "database/fields/ScoreBoard.h"
#include "scoreboards/boards.h"
#include "support/runtime_calls.h"

using namespace qv;

namespace {

constexpr int kDisplays = 30;
constexpr int kSeconds = 10;

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

std::string serverInfo()
{
    for (const char* name : {"QV_BENCH_PG", "QV_TEST_PG"})
        if (const char* env = std::getenv(name); env && *env)
            return env;
    return {};
}

// Counts the timer events the displays take.
class TickCounter : public QObject {
public:
    int ticks = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Timer)
            ++ticks;
        return false;
    }
};

void ThirtyDisplays(benchmark::State& state, bool onServer)
{
    std::unique_ptr<bench::ServerSchema> schema;
    if (onServer) {
        const std::string info = serverInfo();
        if (info.empty()) {
            state.SkipWithError("no PostgreSQL server: set QV_BENCH_PG or run under scripts/with-postgres.sh");
            return;
        }
        schema = std::make_unique<bench::ServerSchema>(info, "qv_bench_load_");
        if (!schema->server) {
            state.SkipWithError(schema->failure.toStdString().c_str());
            return;
        }
    }
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path()); // the clocks keep their settings in the data folder
    {
        db::DatabaseOptions options{dir.path(), dir.path(), {"ScoreBoard"}};
        if (schema)
            options.server = schema->server;
        db::Status s;
        std::unique_ptr<db::Database> database = db::Database::open(db::dictionary(), options, s);
        if (!database) {
            state.SkipWithError(s.message.toStdString().c_str());
            QDir::setCurrent(previous);
            return;
        }
        test::OwnedRuntime rt(*database, dir.filePath(QStringLiteral("Bench.INI")));
        rt->setAnswerer([](const fw::Message&) { return 0; });
        boards::registerClassicScoreboards(*rt);
        std::vector<std::unique_ptr<db::ThreadContext>> contexts;
        std::vector<QPointer<fw::Procedure>> displays;
        TickCounter counter;
        {
            db::ThreadContext writer(*database);
            db::Table& t = writer.table(db::t::ScoreBoard);
            (void)t.open();
            for (int i = 0; i < kDisplays; ++i) {
                t.rec().clear();
                t.rec().applyDefaults();
                t.rec().set(db::f::SB::FULLNAMEAO, QStringLiteral("Sora Ao %1").arg(i));
                t.rec().set(db::f::SB::FULLNAMEAKA, QStringLiteral("Ren Aka %1").arg(i));
                t.rec().set(db::f::SB::PUNTOAO, i % 7);
                t.rec().set(db::f::SB::STOPSTART, 1);
                t.rec().set(db::f::SB::CERRAR, 0);
                (void)t.insert();
                auto ctx = std::make_unique<db::ThreadContext>(*database);
                ctx->rec(db::t::ScoreBoard).set(db::f::SB::IDCOMBATE, t.rec().lng(db::f::SB::IDCOMBATE));
                fw::Procedure* p =
                    rt->call(QStringLiteral("PantallaScoreBoardClasico"), *ctx, db::Request::View, nullptr, {});
                if (!p)
                    break;
                p->installEventFilter(&counter);
                displays.push_back(p);
                contexts.push_back(std::move(ctx));
            }
        }
        if (int(displays.size()) != kDisplays) {
            state.SkipWithError("a display did not open");
        } else {
            for (auto _ : state) {
                QEventLoop settle; // the first ticks and the first painting happen outside the measurement
                QTimer::singleShot(1000, &settle, &QEventLoop::quit);
                settle.exec();
                counter.ticks = 0;
                const double cpu0 = processCpuSeconds();
                const auto wall0 = std::chrono::steady_clock::now();
                QEventLoop loop;
                QTimer::singleShot(kSeconds * 1000, &loop, &QEventLoop::quit);
                loop.exec();
                const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
                const double cpu = processCpuSeconds() - cpu0;
                state.SetIterationTime(wall);
                state.counters["cpu_pct_of_core"] = 100.0 * cpu / wall;
                state.counters["ticks_per_s"] = counter.ticks / wall / kDisplays;
            }
        }
        for (const QPointer<fw::Procedure>& p : displays)
            if (p && !p->isFinished())
                p->finish(db::Response::Cancelled);
        QCoreApplication::processEvents();
    }
    QDir::setCurrent(previous);
}
BENCHMARK_CAPTURE(ThirtyDisplays, Sqlite, false)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(ThirtyDisplays, Postgres, true)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithApplication(argc, argv);
}
