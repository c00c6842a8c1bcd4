// BrowseRegisterCompetidores, "Competitors registration Browse": every competitor in sixteen orders (chosen through
// the "Sort Order" menu, the tab row hidden), some limited to the competitors registered and paid for an event, to
// a division, dojo or category, or to the active tournament. Around the list: "Search All", the "Data Filter
// Center", the highlighted competitor's amount paid and photo, and the "COMPETITORS STATISTICS" chart counted when
// the window opens. Insert, Change, Delete and View run RegisterCompetidores on the list's thread.
#pragma once

#include <array>
#include <memory>

#include "framework/list.h"

namespace qv::fw {
class ProgramGraph;
}

namespace qv::arenadesk::registration {

inline const QString kRegistrationList = QStringLiteral("BrowseRegisterCompetidores");

// The chart's nine counts over every competitor: the five events (flag 1 or more), then among the registered (the
// five flags adding up to 1 or more) those of gender "F", "M" and "ND" (exactly), and all the registered.
using StatisticsCounts = std::array<int, 9>;
StatisticsCounts countRegistrations(db::ThreadContext& ctx);

class RegistrationList : public fw::ListProcedure {
    Q_OBJECT
public:
    using ListProcedure::ListProcedure;
    ~RegistrationList() override;
    const StatisticsCounts& counts() const { return counts_; }
    fw::ProgramGraph* chart() const { return chart_; }

protected:
    void init() override;
    void rowChanged() override;
    void takeAccepted(const QString& control) override;
    void takeEvent(const fw::Event& e) override;
    void takeTimer() override;
    void kill() override;

private:
    void browsePicture();
    StatisticsCounts counts_{};
    fw::ProgramGraph* chart_ = nullptr;
    struct Pictures;
    std::unique_ptr<Pictures> pictures_;
};

void registerRegistrationList(fw::Runtime& rt);

} // namespace qv::arenadesk::registration
