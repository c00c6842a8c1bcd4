// A second process for the console's tests and benchmarks: the classic scoreboard display of Boutwall alone, on the
// window's own timer, over one bout of a data folder.
//   qv_test_wall <data folder> <bout ID>
// It prints one line when the display is open ("open"), then one line after every tick of the display's timer:
//   tick <n> <start> <AO points shown> <AKA points shown>
// where <start> is the steady clock's time (nanoseconds, the system's monotonic clock) when the tick began.
// and ends when the display closes or its standard input closes.
#include <QApplication>
#include <QDir>
#include <QSocketNotifier>
#include <QVariant>
#include <chrono>
#include <cstdio>
#include <unistd.h>

#include "database/context.h"
#include "database/fields/ScoreBoard.h"
#include "database/programs.h"
#include "scoreboards/boards.h"
#include "support/runtime_calls.h"

using namespace qv;

namespace {

// Counts the ticks the display's timer delivers to it and prints what shows after each.
class TickCounter : public QObject {
public:
    explicit TickCounter(fw::Procedure& display) : display_(display) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != &display_ || e->type() != QEvent::Timer)
            return false;
        const long long start =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count();
        watched->event(e); // the tick itself
        if (display_.isFinished())
            return true;
        std::printf("tick %d %lld %s %s\n", ++ticks_, start, qPrintable(shown("?SB:PUNTOAO")),
                    qPrintable(shown("?SB:PUNTOAKA")));
        std::fflush(stdout);
        return true;
    }

private:
    QString shown(const char* control) const
    {
        QWidget* w = display_.window()->control(QString::fromLatin1(control));
        const QString text = w ? w->property("text").toString().trimmed() : QString();
        return text.isEmpty() ? QStringLiteral("-") : text;
    }

    fw::Procedure& display_;
    int ticks_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: qv_test_wall <data folder> <bout ID>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir::setCurrent(folder); // the clock keeps its settings in the data folder
    db::Status s;
    auto database = db::Database::open(db::dictionary(), {folder, folder, db::programTables(db::Program::Boutwall)}, s);
    if (!database) {
        std::fprintf(stderr, "%s\n", qPrintable(s.message));
        return 1;
    }
    test::OwnedRuntime rt(*database, QDir(folder).filePath(QStringLiteral("Boutwall.INI")));
    rt->setAnswerer([](const fw::Message& m) {
        std::fprintf(stderr, "message: %s\n", qPrintable(m.text));
        return 0;
    });
    boards::registerClassicScoreboards(*rt);

    db::ThreadContext ctx(*database);
    ctx.rec(db::t::ScoreBoard).set(db::f::SB::IDCOMBATE, std::int64_t(QByteArray(argv[2]).toLongLong()));
    fw::Procedure* display = rt->call(QStringLiteral("PantallaScoreBoardClasico"), ctx, db::Request::View, nullptr,
                                      [](db::Response) { QCoreApplication::quit(); });
    if (!display) {
        std::fprintf(stderr, "the display did not open\n");
        return 1;
    }
    TickCounter counter(*display);
    display->installEventFilter(&counter);
    // the test that started this process ends it by closing its input
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char c;
        if (::read(STDIN_FILENO, &c, 1) <= 0)
            QCoreApplication::quit();
    });
    std::printf("open\n");
    std::fflush(stdout);
    const int rc = QApplication::exec();
    if (!display->isFinished())
        display->finish(db::Response::Cancelled);
    return rc;
}
