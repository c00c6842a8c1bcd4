// The lists of kata events that open the kata forms: "BrowseKataEventC16" opens "UpdateKataEventC16",
// "BrowseKataEventEliteC16" opens "UpdateKataEventEliteC16", their three-judge twins "BrowseKataEventC16J3" and
// "BrowseKataEventEliteC16J3" open "UpdateKataEventC16J3" and "UpdateKataEventEliteC16J3", "BrowseKataEventC8" opens
// "UpdateKataEvent5C8", "BrowseKataEventJ3" opens "UpdateKataEventJ3" and "BrowseKataEventJ7" opens "UpdateKataEvent7".
//
// describeKataEvents gives any list of kata events its orders, columns and colours.
#pragma once

#include <vector>

#include <QStringList>

#include "framework/list_decl.h"

namespace qv::fw {
class Runtime;
struct ListFrame;
} // namespace qv::fw

namespace qv::arenadesk::kata_lists {

void registerKataEventLists(fw::Runtime& rt);

// BrowseKataEventC8, in the kata area's list frame (list_frame.h).
fw::ListDecl eightCompetitorList();

// The background of a list's event columns for one event kind (KE:KEYDE357).
struct KindColour {
    int kind;
    int colour;
};

// The colours of the kinds the five-judge forms store: 3, 5, 7, 316 and 516.
const std::vector<KindColour>& fiveJudgeKindColours();

// A list of the eight-competitor events of three or seven judges (judges_lists.cpp): seven tabs, the third limited
// to the active tournament.
struct JudgesList {
    QString name;
    QString caption;
    QString form;
    QString firstTab;
    bool eventFourth;      // the fourth tab orders by event (modality, category, division), the sixth by division
    QString resultsHeader; // over the competitors' name and result columns
    int wideColumns;       // the width of the category and division columns
    std::vector<KindColour> colours;
};
const std::vector<JudgesList>& judgesLists();
void registerJudgesLists(fw::Runtime& rt);

// The six sort order captions of a list of kata events of `competitors` competitors.
QStringList kataEventTabs(int competitors);

// Fills the part of `d` that every list of kata events of `competitors` competitors shares: the six sort orders
// (kataEventTabs; the first on the event number typed in "?KE:NUMERODECOMPETICION"), the six event columns,
// coloured by `colours` (any other kind: the list's own), the name and result of each competitor (those of
// `wideSlots` 80 and 28 wide, the others 45 and 25); "Search All" reads them all.
void describeKataEvents(fw::ListDecl& d, int competitors, const std::vector<int>& wideSlots,
                        std::vector<KindColour> colours);

// Colours the six event columns of `d`'s rows by `colours` (any other kind, and every other column: the list's own).
void colourEventColumns(fw::ListDecl& d, std::vector<KindColour> colours);

// The "&Competition Number:" prompt and entry and the "&Click Tab" prompt in the top pane of `frame`.
void addCompetitionNumberPane(fw::ListDecl& d, const fw::ListFrame& frame);

} // namespace qv::arenadesk::kata_lists
