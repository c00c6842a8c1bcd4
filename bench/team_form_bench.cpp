// The four-team event form: opening it on a stored event with four teams and their bouts, as its list does (target
// under 150 ms), and an accepted win box with its rule and its one write of the event (target under 5 ms).
#include <QAbstractButton>

#include "arenadesk/team_events/shape.h"
#include "arenadesk/team_events/team_events.h"
#include "database/fields/KumiteEquipo5.h"
#include "form_fixture.h"
#include "team_rules/layout.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;
using team::Panel;

namespace {

const QString kForm = QStringLiteral("UpdateEquipo5");

struct Fixture : bench::FormFixture {
    Fixture()
        : bench::FormFixture({"KumiteEquipo5", "Equipos", "TournamentList", "Competidor", "TatamiMats", "Categoria",
                              "Divisiones", "Modalidades", "Colores"},
                             arenadesk::team_events::registerTeamEvents)
    {
        const team::TeamLayout& l = team::TeamLayout::get();
        Table& t = ctx->table(t::KumiteEquipo5);
        t.rec().clear();
        Record& r = t.rec();
        r.set(f::KE212::QUEUE, QStringLiteral("2"));
        r.set(f::KE212::MODALIDAD, QStringLiteral("Kumite Equipo 4"));
        const Panel panels[] = {Panel::E1R1A, Panel::E2R1R, Panel::E3R1A, Panel::E4R1R};
        for (int n = 0; n < 4; ++n) {
            const team::PanelFields& p = l.panel(panels[n]);
            r.set(p.team, QStringLiteral("Team %1").arg(n + 1));
            for (int m = 0; m < team::kMembers; ++m) {
                r.set(p.members[static_cast<size_t>(m)].name, QStringLiteral("Member %1.%2").arg(n + 1).arg(m + 1));
                r.set(p.members[static_cast<size_t>(m)].score.result, DecimalValue(m % 2 == n % 2 ? 100 : 0, 2));
                r.set(p.members[static_cast<size_t>(m)].score.points, DecimalValue(300, 2));
            }
        }
        t.insert();
        event = r.lng(f::KE212::IDNUMERODEEVENTOEQUIPO);
        startHost();
    }

    Procedure* open()
    {
        return FormFixture::open(kForm, f::KE212::IDNUMERODEEVENTOEQUIPO, k::KE212::KEYIDNUMERODEEVENTOEQUIPO);
    }
};

void BM_OpenFourTeamForm(benchmark::State& state)
{
    Fixture fx;
    bench::openRepeatedly(state, [&] { return fx.open(); });
}
BENCHMARK(BM_OpenFourTeamForm)->Unit(benchmark::kMillisecond);

// A win box of round 1 ticked and cleared in turn: its rule takes the bout from the other side and the event is
// written once.
void BM_AcceptedWinBox(benchmark::State& state)
{
    Fixture fx;
    Procedure* form = fx.open();
    QApplication::processEvents();
    const QString box =
        arenadesk::team_events::controlOf(team::TeamLayout::get().panel(Panel::E1R1A).members[0].winBox);
    auto* b = qobject_cast<QAbstractButton*>(form->window()->control(box));
    for (auto _ : state) {
        b->click();
        QApplication::processEvents();
    }
    form->finish(Response::Cancelled);
    QApplication::processEvents();
}
BENCHMARK(BM_AcceptedWinBox)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return qv::bench::runWithApplication(argc, argv);
}
