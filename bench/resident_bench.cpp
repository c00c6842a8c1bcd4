// Resident memory of Arenadesk signed in and idle, measured in a fresh process (this program started again with
// --resident-child) on the platform this one runs on (offscreen unless QT_QPA_PLATFORM says otherwise; the figure
// of bench/README.md is on an X display, where the frame's window buffer adds 6.6 MB), so that nothing measured before
// it stays in the figure.
// Arenadesk starts as its main does: the usual start (its tables and user store there from an earlier run), the
// login of a supervisor at production password cost, the frame with the splash window, then idle.
// Counters, in MB: login (the login window shown), idle (signed in, three seconds later), idle_anon / idle_file
// (the idle figure's private memory and mapped files).
// Target: idle under 60 MB.
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "arenadesk/shell/program.h"
#include "bench_support.h"
#include "framework/icons.h"
#include "framework/runtime.h"
#include "framework/builder.h"
#include "framework/procedure.h"
#include "security/security_store.h"
#include "support/runtime_calls.h"

using namespace qv;

namespace {

constexpr char kChildFlag[] = "--resident-child";
constexpr char kUser[] = "boss";
constexpr char kPassword[] = "boss-Secret-4471";

// This process's resident memory: all of it, its private part and its mapped files, in kB.
struct Resident {
    long total = 0, anon = 0, file = 0;
};

Resident resident()
{
    QFile status(QStringLiteral("/proc/self/status"));
    Resident r;
    if (!status.open(QIODevice::ReadOnly))
        return r;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2)
            continue;
        if (parts[0] == "VmRSS:")
            r.total = parts[1].toLong();
        else if (parts[0] == "RssAnon:")
            r.anon = parts[1].toLong();
        else if (parts[0] == "RssFile:")
            r.file = parts[1].toLong();
    }
    return r;
}

void idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The child prints one line: "resident <login kB> <idle kB> <idle anon kB> <idle file kB>".
int arenadeskChild(const QString& data, const QString& programs)
{
    QApplication::setApplicationName(QStringLiteral("Arenadesk"));
    QApplication::setWindowIcon(fw::programIcon(QStringLiteral("Arenadesk")));
    QApplication::setQuitOnLastWindowClosed(false);
    arenadesk::Program program({data, programs});
    QString failure;
    if (!program.prepare(failure)) {
        qWarning("%s", qPrintable(failure));
        return 1;
    }
    const test::RuntimeCalls rt(*program.runtime());
    rt.setAnswerer([](const fw::Message&) { return 0; });
    program.signIn();
    fw::Procedure* login = rt.find(QStringLiteral("SecwinLoginScreen"));
    if (!login) {
        qWarning("the login window did not open");
        return 1;
    }
    idle(500);
    const Resident atLogin = resident();
    qobject_cast<QLineEdit*>(login->window()->control(QStringLiteral("?Login")))->setText(QString::fromLatin1(kUser));
    qobject_cast<QLineEdit*>(login->window()->control(QStringLiteral("?Password")))
        ->setText(QString::fromLatin1(kPassword));
    login->window()->post({fw::EventKind::Accepted, QStringLiteral("?OK")});
    for (int waited = 0; !program.frame() && waited < 10000; waited += 50)
        idle(50);
    if (!program.frame()) {
        qWarning("the frame did not open");
        return 1;
    }
    idle(3000);
    const Resident r = resident();
    std::printf("resident %ld %ld %ld %ld\n", atLogin.total, r.total, r.anon, r.file);
    std::fflush(stdout);
    program.shutDown();
    return 0;
}

// Runs this program again with `arguments`; false (and the benchmark marked skipped) when it fails.
bool measure(benchmark::State& state, const QStringList& arguments, Resident& idle, long& first)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList{QString::fromLatin1(kChildFlag)} + arguments);
    if (!child.waitForFinished(60000) || child.exitCode() != 0) {
        state.SkipWithError("the measured process failed");
        return false;
    }
    const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
    if (parts.size() != 5 || parts[0] != "resident") {
        state.SkipWithError("the measured process printed no figures");
        return false;
    }
    first = parts[1].toLong();
    idle = {parts[2].toLong(), parts[3].toLong(), parts[4].toLong()};
    return true;
}

double mb(long kb)
{
    return double(kb) / 1024.0;
}

void BM_ArenadeskIdleAfterSignIn(benchmark::State& state)
{
    QTemporaryDir data, programs;
    {
        auto store =
            sec::SecurityStore::open({programs.path(), QString::fromLatin1(arenadesk::Program::kApplicationName),
                                      QStringLiteral("Quorvane"), sec::PasswordCost::production()});
        store->createFirstUser({QString::fromLatin1(kUser), {}, {}, true, true, {}}, QString::fromLatin1(kPassword));
    }
    const QStringList arenadesk{QStringLiteral("arenadesk"), data.path(), programs.path()};
    Resident idle;
    long login = 0;
    // the first start creates the tables; the measured one finds them
    if (!measure(state, arenadesk, idle, login))
        return;
    for (auto _ : state) {
        if (!measure(state, arenadesk, idle, login))
            return;
    }
    state.counters["login"] = mb(login);
    state.counters["idle"] = mb(idle.total);
    state.counters["idle_anon"] = mb(idle.anon);
    state.counters["idle_file"] = mb(idle.file);
}
BENCHMARK(BM_ArenadeskIdleAfterSignIn)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], kChildFlag) == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        if (std::strcmp(argv[2], "arenadesk") == 0 && argc == 5)
            return arenadeskChild(QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
        return 2;
    }
    return qv::bench::runWithApplication(argc, argv);
}
