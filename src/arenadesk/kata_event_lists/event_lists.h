// The lists of kata events that open the kata forms: "BrowseKataEventC16" opens "UpdateKataEventC16",
// "BrowseKataEventEliteC16" opens "UpdateKataEventEliteC16", their three-judge twins "BrowseKataEventC16J3" and
// "BrowseKataEventEliteC16J3" open "UpdateKataEventC16J3" and "UpdateKataEventEliteC16J3", "BrowseKataEventC8" opens
// "UpdateKataEvent5C8", "BrowseKataEventJ3" opens "UpdateKataEventJ3" and "BrowseKataEventJ7" opens "UpdateKataEvent7";
// the team kata bout lists "BrowseKataEvent1", "BrowseKataEventJ31" and "BrowseKataEventJ71" open "UpdateKataEvent1",
// "UpdateKataEventJ31" and "UpdateKataEvent71", and the traditional lists "BrouseKataTradicional" and
// "BrouseKataTradicionTeaml" open "BrowseKataTradicional" and "BrowseKataTradicionalTeam".
//
// describeKataEvents gives any list of kata events its orders, columns and colours.
#pragma once

#include <optional>
#include <vector>

#include <QStringList>

#include "framework/list.h"
#include "framework/list_decl.h"
#include "kata_rules/kinds.h"

namespace qv::fw {
class Runtime;
struct ListFrame;
} // namespace qv::fw

namespace qv::arenadesk::kata_lists {

void registerKataEventLists(fw::Runtime& rt);

// A list of kata events: as it opens it names the events of a kind no kata form uses (another tool's), which no kata
// list shows, by file, row and field as a value its field cannot hold is named.
class KataEventList : public fw::ListProcedure {
public:
    using fw::ListProcedure::ListProcedure;

protected:
    void init() override;
};

// The events of `ctx`'s KataEvent table whose kind no kata form uses, one message each.
QStringList foreignKinds(db::ThreadContext& ctx);

// BrowseKataEventC8, in the kata area's list frame (list_frame.h).
fw::ListDecl eightCompetitorList();

// The background of a list's event columns for one event kind (KE:KEYDE357; a kind of a form family takes the colour
// of the code kata::colourCode gives it).
struct KindColour {
    int kind;
    int colour;
};

// The colours of the kinds the five-judge forms store: 3, 5, 7, 316 and 516.
const std::vector<KindColour>& fiveJudgeKindColours();

// The kinds of event a list shows (KE:KEYDE357). An empty list of kinds: every kind.
struct ListKinds {
    std::vector<int> kinds; // 0 among them: the events no kata form has marked yet
    QString what;           // what the list opens, as its refusal says: "five-judge team kata bouts"
    // The family whose events it lists: an event that names no family shows only where it fits (kinds.h, misfit()).
    std::optional<kata::FormFamily> family{};
};

// The kinds of the events of `family`'s forms (kata_rules/kinds.h).
ListKinds familyKinds(kata::FormFamily family);

// Limits every order of `d` to the events of `own` kinds (every other kind is left out, a kind no kata form uses as
// well, and so is every event with a competitor in a slot that no event of the family holds) and has the list
// refuse, with a message, to open its form on an event of any other kind (one another station marked since the list
// read it) or on one that names no family and does not fit its own.
void limitToKinds(fw::ListDecl& d, const ListKinds& own);

// A list of the eight-competitor events or bouts of three or seven judges (judges_lists.cpp): seven tabs, the third
// limited to the active tournament.
struct JudgesList {
    QString name;
    QString caption;
    QString form;
    QString firstTab;
    bool eventFourth;      // the fourth tab orders by event (modality, category, division), the sixth by division
    QString resultsHeader; // over the competitors' name and result columns
    int wideColumns;       // the width of the category and division columns
    std::vector<KindColour> colours;
    ListKinds kinds{};
    bool bout = false; // a team bout list: no position kept
    // The window's own size, its tabs' tips and the first tab's locator prompt, tip and picture, where they differ.
    int width = 678, height = 300;
    QStringList tabTips{};
    QString numberPrompt = QStringLiteral("&Competition Number:");
    QString numberTip{};
    QString numberPicture = QStringLiteral("@n6");
    bool closeBelow = false; // "&Close" on a row of its own under the other buttons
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

// Colours the six event columns of `d`'s rows (the columns of the event's date, number, code, category, division and
// modality, wherever they stand) by `colours` (any other kind, and every other column: the list's own).
void colourEventColumns(fw::ListDecl& d, std::vector<KindColour> colours);

// The lists of the traditional kata forms and of the five-judge team kata bouts (traditional_lists.cpp):
// BrouseKataTradicional, BrouseKataTradicionTeaml and BrowseKataEvent1.
void registerTraditionalLists(fw::Runtime& rt);

// The first tab's locator: the `prompt` ("&Competition Number:"), the entry of the event number (with `tip` and
// `picture`) and the "&Click Tab" prompt, in the tab-controls row of `frame`.
void addCompetitionNumberTab(fw::ListDecl& d, const fw::ListFrame& frame, const QString& prompt, const QString& tip,
                             const QString& picture);

} // namespace qv::arenadesk::kata_lists
