// One tick of an open kata final-results board with nothing changed in the event: the keyed re-read of the stored
// event into the board's own buffer and the comparison of every shown value, with no redraw. Target: under 100 µs
// per tick. Measured on the places board (32 entries) and on the judges board of sixteen competitors (128 entries).
#include <QTemporaryDir>

#include "bench_data.h"
#include "bench_support.h"
#include "database/context.h"
#include "database/fields/KataEvent.h"
#include "framework/display.h"
#include "kata_boards/boards.h"
#include "support/runtime_calls.h"

using namespace qv;

namespace {

struct OpenBoard {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> database = bench::openDictionary(dir, {"KataEvent"});
    db::ThreadContext ctx{*database};
    test::OwnedRuntime rt{*database, dir.filePath(QStringLiteral("Formboard.INI"))};
    fw::Procedure* board = nullptr;

    explicit OpenBoard(const QString& name)
    {
        kata_boards::registerKataBoards(*rt, kata_boards::Program::Formboard);
        db::Table& t = ctx.table(db::t::KataEvent);
        (void)t.open();
        t.rec().clear();
        for (int i = 0; i < static_cast<int>(t.rec().def().fields().size()); ++i)
            if (t.rec().def().fields()[static_cast<size_t>(i)].name.rfind("RESULTADO", 0) == 0)
                t.rec().setText(i, QStringLiteral("24.50"));
        (void)t.insert();
        board = rt->call(name, ctx, db::Request::View, nullptr, {});
        if (!board)
            qFatal("the board did not open");
        tick(); // the first tick shows the stored event; the ones measured find nothing changed
    }
    ~OpenBoard()
    {
        if (board && !board->isFinished())
            board->finish(db::Response::Cancelled);
    }
    void tick() { board->window()->post({fw::EventKind::Timer, {}}); }
};

void TickWithNothingChanged(benchmark::State& state, const char* name)
{
    OpenBoard b(QString::fromLatin1(name));
    for (auto _ : state)
        b.tick();
}

BENCHMARK_CAPTURE(TickWithNothingChanged, PlacesBoard, "PantallaJueces5Kata8CompetitorsDisplay")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TickWithNothingChanged, JudgesBoard16, "PantallaKata5JudgesAll16CompetitorsFullDetailResultsAll")
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithApplication(argc, argv);
}
