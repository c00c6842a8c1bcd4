// Arenadesk from its start to the login window, in-process: the database of the data folder (42 files), the
// settings file, the procedures, the security store of the program folder and the login window shown.
// Target: under 300 ms for the usual start, where the files and the store already exist.
#include <QTemporaryDir>

#include "arenadesk/shell/program.h"
#include "bench_support.h"
#include "login_measure.h"
#include "security/security_store.h"
#include "support/runtime_calls.h"

using namespace qv;

namespace {

void startToLogin(benchmark::State& state, const QString& data, const QString& programs)
{
    arenadesk::Program program({data, programs, sec::PasswordCost::production(), false});
    bench::startToLogin(state, program);
}

// The usual start: the tables, the settings file and the user store are there from an earlier run.
void BM_StartToLoginWindow(benchmark::State& state)
{
    QTemporaryDir data, programs;
    {
        auto store =
            sec::SecurityStore::open({programs.path(), QString::fromLatin1(arenadesk::Program::kApplicationName),
                                      QStringLiteral("Quorvane"), sec::PasswordCost::production()});
        store->createFirstUser({QStringLiteral("boss"), {}, {}, true, true, {}}, QStringLiteral("boss-Secret-4471"));
    }
    {
        arenadesk::Program first({data.path(), programs.path(), sec::PasswordCost::production(), false});
        QString failure;
        first.prepare(failure);
    }
    for (auto _ : state)
        startToLogin(state, data.path(), programs.path());
}
BENCHMARK(BM_StartToLoginWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The very first start in an empty folder: every table file and the user store are created (one password hash of
// production cost for the store's unknown-login check), then the first-user window shows instead of the login.
void BM_FirstStartInAnEmptyFolder(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir data, programs;
        state.ResumeTiming();
        arenadesk::Program program({data.path(), programs.path(), sec::PasswordCost::production(), false});
        QString failure;
        program.prepare(failure);
        test::RuntimeCalls(*program.runtime()).setAnswerer([](const fw::Message&) { return 0; });
        program.signIn();
        state.PauseTiming();
        if (fw::Procedure* first = test::RuntimeCalls(*program.runtime()).find(QStringLiteral("SecwinFirstUser")))
            first->finish(db::Response::Cancelled);
        program.shutDown();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstStartInAnEmptyFolder)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return qv::bench::runWithApplication(argc, argv);
}
