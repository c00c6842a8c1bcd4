// The six programs started as the executables they are, beside a bare Qt program showing a two-field dialog: the
// time from the process's start to its first window exposed and painted (the login window where a user store is
// there, else the frame), fifteen starts each, and each program's median against the bare program's.
//
// The programs run offscreen (unless QT_QPA_PLATFORM says otherwise) with QV_EXIT_AT_FIRST_WINDOW set: each prints
// "first window: <title>" once its first window is exposed and painted, and ends. They are copied into a folder of
// their own, where a user store with one user is made, and work in a data folder whose tables a first, unmeasured
// start made. The starts run before the report, in rounds of one start of each program.
//
// With QV_START_BASELINE naming the folder of another build's programs, those are measured too, in the same rounds.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "security/security_store.h"

extern char** environ;

namespace {

struct Program {
    std::string name;
    QString executable;
};

// The programs of this build, the bare program first.
std::vector<Program> programsOfThisBuild()
{
    return {{"BareQtDialog", QStringLiteral(QV_BARE_DIALOG)}, {"Arenadesk", QStringLiteral(QV_ARENADESK)},
            {"Formboard", QStringLiteral(QV_FORMBOARD)},      {"Boutdesk", QStringLiteral(QV_BOUTDESK)},
            {"Boutwall", QStringLiteral(QV_BOUTWALL)},        {"Soloview", QStringLiteral(QV_SOLOVIEW)},
            {"Squadview", QStringLiteral(QV_SQUADVIEW)}};
}

struct Start {
    double ms = 0;
    std::string window; // the title the program printed; empty when it printed none
    int exitStatus = 0;
};

// Starts `executable` in `folder` and waits for its "first window" line, then for its end.
Start startOnce(const QString& executable, const QString& folder)
{
    Start start;
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return start;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const QByteArray dir = QFile::encodeName(folder);
    posix_spawn_file_actions_addchdir_np(&actions, dir.constData());
    const QByteArray path = QFile::encodeName(executable);
    char* argv[] = {const_cast<char*>(path.constData()), nullptr};

    const auto begun = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        start.exitStatus = -1;
        return start;
    }
    // a program that shows no window within 30 s is ended,
    std::string line;
    char c = 0;
    pollfd ready{out[0], POLLIN, 0};
    while (poll(&ready, 1, 30000) == 1 && read(out[0], &c, 1) == 1 && c != '\n')
        line += c;
    start.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun).count();
    // and one that does not end within 30 s of it
    bool ended = false;
    char rest[256];
    while (c == '\n' && !ended && poll(&ready, 1, 30000) == 1)
        ended = read(out[0], rest, sizeof rest) <= 0; // its output closes when it ends
    if (!ended)
        kill(pid, SIGKILL);
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    start.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    const std::string mark = "first window: ";
    if (line.rfind(mark, 0) == 0)
        start.window = line.substr(mark.size());
    return start;
}

constexpr int kStarts = 15; // the machine may be shared: enough starts for a steady median

struct Setup {
    QTemporaryDir root;
    QString data;
    std::vector<Program> programs;
    std::vector<std::vector<Start>> starts; // of each program, in the order they ran
    std::string failure;
};

Setup& setup()
{
    static Setup s;
    return s;
}

// Copies `programs` (the bare one stays where it is) into `folder` with a user store of one user.
bool copyWithUserStore(std::vector<Program>& programs, const QString& folder, std::string& failure)
{
    QDir().mkpath(folder);
    for (Program& p : programs) {
        if (p.name.rfind("Bare", 0) == 0)
            continue;
        const QString copy = QDir(folder).filePath(QFileInfo(p.executable).fileName());
        if (!QFile::copy(p.executable, copy)) {
            failure = "cannot copy " + p.executable.toStdString();
            return false;
        }
        p.executable = copy;
    }
    QString reason;
    auto store = qv::sec::SecurityStore::open(
        {folder, QStringLiteral("Arenadesk"), QStringLiteral("Quorvane"), qv::sec::PasswordCost::production()},
        &reason);
    if (!store) {
        failure = "no user store: " + reason.toStdString();
        return false;
    }
    store->createFirstUser({QStringLiteral("boss"), {}, {}, true, true, {}}, QStringLiteral("boss-Secret-4471"));
    return true;
}

void prepare()
{
    Setup& s = setup();
    qputenv("QV_EXIT_AT_FIRST_WINDOW", "1");
    s.data = QDir(s.root.path()).filePath(QStringLiteral("data"));
    QDir().mkpath(s.data);
    s.programs = programsOfThisBuild();
    if (!copyWithUserStore(s.programs, QDir(s.root.path()).filePath(QStringLiteral("programs")), s.failure))
        return;
    if (const QString baseline = qEnvironmentVariable("QV_START_BASELINE"); !baseline.isEmpty()) {
        std::vector<Program> base;
        for (const Program& p : programsOfThisBuild())
            if (p.name.rfind("Bare", 0) != 0)
                base.push_back({p.name + "(baseline)", QDir(baseline).filePath(QFileInfo(p.executable).fileName())});
        if (!copyWithUserStore(base, QDir(s.root.path()).filePath(QStringLiteral("baseline")), s.failure))
            return;
        s.programs.insert(s.programs.end(), base.begin(), base.end());
    }
    // the first start in the data folder makes the table files and the settings files
    for (const Program& p : s.programs)
        startOnce(p.executable, s.data);
    // then the measured starts, in rounds of one start of each program, so that a change in the machine's load
    // falls on every program alike
    s.starts.resize(s.programs.size());
    for (int round = 0; round < kStarts; ++round)
        for (size_t i = 0; i < s.programs.size(); ++i)
            s.starts[i].push_back(startOnce(s.programs[i].executable, s.data));
}

// Reports the starts of one program that prepare() made.
void BM_StartToFirstWindow(benchmark::State& state, size_t which)
{
    const Setup& s = setup();
    if (!s.failure.empty() || which >= s.starts.size()) {
        state.SkipWithError(s.failure.empty() ? "no such program" : s.failure.c_str());
        return;
    }
    size_t next = 0;
    for (auto _ : state) {
        const Start& start = s.starts[which][next++ % s.starts[which].size()];
        if (start.window.empty() || start.exitStatus != 0) {
            state.SkipWithError(("no first window; exit status " + std::to_string(start.exitStatus)).c_str());
            return;
        }
        state.SetIterationTime(start.ms / 1e3);
    }
    state.SetLabel(s.starts[which].front().window);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void printSummary()
{
    const Setup& s = setup();
    if (s.starts.empty())
        return;
    std::vector<double> bare;
    for (const Start& start : s.starts.front())
        bare.push_back(start.ms);
    const double bareMedian = median(bare);
    std::printf("\nstart to first window, ms   min / median / max   median ÷ bare program's\n");
    for (size_t i = 0; i < s.programs.size(); ++i) {
        std::vector<double> v;
        for (const Start& start : s.starts[i])
            v.push_back(start.ms);
        const auto [least, most] = std::minmax_element(v.begin(), v.end());
        std::printf("%-22s %6.1f / %6.1f / %6.1f   %.2f\n", s.programs[i].name.c_str(), *least, median(v), *most,
                    median(v) / bareMedian);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    prepare();
    // one benchmark per program, the baseline's after this build's, registered once the programs are known
    for (size_t i = 0; i < setup().programs.size(); ++i)
        benchmark::RegisterBenchmark(("StartToFirstWindow/" + setup().programs[i].name).c_str(), BM_StartToFirstWindow,
                                     i)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(kStarts);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
    return 0;
}
