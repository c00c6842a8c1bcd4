// The console's bout control panel and its floating twin (UpDatePantallaScoreBoardClasico,
// UpDatePantallaScoreBoardClasicoFloatingWindow): one ScoreBoard record on the bout core with the console's own
// decision, two digital clocks, the record written whenever an action or a tick changed it (opened to view, the
// panel writes nothing), the shikkaku notes, the country picker, the bout report and the display program.
#pragma once

namespace qv::fw {
class Runtime;
}

namespace qv::boutdesk {

void registerControlPanels(fw::Runtime& rt);

} // namespace qv::boutdesk
