// Boutdesk and Boutwall, the kumite scoreboard console and its display program.
//   StartToLoginWindow/Boutdesk, /Boutwall: from the start to the login window, in-process (the data folder's
//     tables, the settings file, the procedures, the user store of the program folder, the login window shown).
//     Target: under 300 ms, where the files and the store already exist.
//   PointToDisplayAcrossProcesses: a point scored on Boutdesk's control panel until Boutwall's classic display,
//     running in a second process on the same data folder (qv_test_wall), shows it. The time is the wall time from
//     the press to the display's report; the counters give the display's ticks that began after the press, up to the
//     one that showed the point (ticks_max over every point). Target: within two ticks of the display.
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <chrono>

#include "login_measure.h"
#include "bench_support.h"
#include "boutdesk/console.h"
#include "boutdesk/wall_process.h"
#include "database/fields/ScoreBoard.h"
#include "framework/form.h"
#include "framework/list.h"
#include "security/security_store.h"
#include "support/runtime_calls.h"

using namespace qv;
using boutdesk::Console;
using boutdesk::ConsoleProgram;

namespace {

constexpr char kPassword[] = "boss-Secret-4471";

// A program folder whose user store holds the boss, as after the first start.
void addBoss(const QString& programs, sec::PasswordCost cost)
{
    auto store = sec::SecurityStore::open(
        {programs, QString::fromLatin1(boutdesk::kApplicationName), QStringLiteral("Quorvane"), cost});
    store->createFirstUser({QStringLiteral("boss"), {}, {}, true, true, {}}, QString::fromLatin1(kPassword));
}

void StartToLoginWindow(benchmark::State& state, Console which)
{
    QTemporaryDir data, programs;
    addBoss(programs.path(), sec::PasswordCost::production());
    const QString previous = QDir::currentPath();
    QDir::setCurrent(data.path());
    {
        ConsoleProgram first(which, {data.path(), programs.path(), sec::PasswordCost::production(), false});
        QString failure;
        first.prepare(failure);
    }
    for (auto _ : state) {
        ConsoleProgram program(which, {data.path(), programs.path(), sec::PasswordCost::production(), true});
        if (!bench::startToLogin(state, program))
            break;
    }
    QDir::setCurrent(previous);
}
BENCHMARK_CAPTURE(StartToLoginWindow, Boutdesk, Console::Boutdesk)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(StartToLoginWindow, Boutwall, Console::Boutwall)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void PointToDisplayAcrossProcesses(benchmark::State& state)
{
    QTemporaryDir data, programs;
    addBoss(programs.path(), sec::PasswordCost::fastest());
    const QString previous = QDir::currentPath();
    QDir::setCurrent(data.path());
    {
        ConsoleProgram desk(Console::Boutdesk, {data.path(), programs.path(), sec::PasswordCost::fastest(), false});
        QString failure;
        if (!desk.prepare(failure)) {
            state.SkipWithError(failure.toStdString().c_str());
            QDir::setCurrent(previous);
            return;
        }
        const test::RuntimeCalls rt(*desk.runtime());
        rt.setAnswerer([](const fw::Message&) { return 0; });
        desk.signIn();
        fw::Procedure* login = rt.find(QStringLiteral("SecwinLoginScreen"));
        qobject_cast<QLineEdit*>(login->window()->control(QStringLiteral("?Login")))->setText(QStringLiteral("boss"));
        qobject_cast<QLineEdit*>(login->window()->control(QStringLiteral("?Password")))
            ->setText(QString::fromLatin1(kPassword));
        login->window()->post({fw::EventKind::Accepted, QStringLiteral("?OK")});
        auto* list =
            qobject_cast<fw::ListProcedure*>(rt.start(QStringLiteral("BrowseUpDatePantallaScoreBoardClasico")));
        if (list)
            list->insertRecord();
        auto* panel = qobject_cast<fw::FormProcedure*>(rt.find(QStringLiteral("UpDatePantallaScoreBoardClasico")));
        if (!panel) {
            state.SkipWithError("the control panel did not open");
            QDir::setCurrent(previous);
            return;
        }
        test::Wall wall(QStringLiteral(QV_TEST_WALL), data.path(), panel->table().rec().lng(db::f::SB::IDCOMBATE));
        if (!wall.waitFor([](const test::Tick& t) { return t.ao == QLatin1String("0"); })) {
            state.SkipWithError(("the display did not open: " + wall.errors()).toStdString().c_str());
            QDir::setCurrent(previous);
            return;
        }
        int ao = 0, aka = 0, maxTicks = 0;
        double sumTicks = 0;
        for (auto _ : state) {
            // AO and AKA in turn, a point each, so that neither side wins by points
            const bool toAo = (ao + aka) % 2 == 0;
            (toAo ? ao : aka) += 1;
            const long long pressed = test::steadyNow();
            const auto start = std::chrono::steady_clock::now();
            panel->window()->post(
                {fw::EventKind::Accepted, toAo ? QStringLiteral("?SAVE:2") : QStringLiteral("?SAVE:8")});
            const QString a = QString::number(ao), k = QString::number(aka);
            const std::optional<test::Tick> shown =
                wall.waitFor([&](const test::Tick& t) { return t.start > pressed && t.ao == a && t.aka == k; });
            const auto end = std::chrono::steady_clock::now();
            if (!shown) {
                state.SkipWithError("the display never showed the point");
                break;
            }
            state.SetIterationTime(std::chrono::duration<double>(end - start).count());
            const int ticks = wall.ticksBetween(pressed, *shown);
            maxTicks = std::max(maxTicks, ticks);
            sumTicks += ticks;
        }
        state.counters["ticks_max"] = maxTicks;
        state.counters["ticks_mean"] = benchmark::Counter(sumTicks, benchmark::Counter::kAvgIterations);
        panel->finish(db::Response::Cancelled);
    }
    QDir::setCurrent(previous);
}
BENCHMARK(PointToDisplayAcrossProcesses)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithApplication(argc, argv);
}
