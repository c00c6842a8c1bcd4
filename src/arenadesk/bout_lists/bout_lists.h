// The ScoreBoard bout lists: one list class, one description row per list. The round lists open the bout operator
// window of their bracket round; the display lists open an in-program scoreboard display of the highlighted bout and
// reload themselves on their timer.
#pragma once

#include <QString>
#include <vector>

#include "framework/list_decl.h"

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk {

enum class BoutListKind {
    Round,       // a bracket round's bouts: insert, change, delete and view through the operator window
    Display,     // individual bouts shown on a display window: editing keys off, delete in the list, timer reload
    TeamDisplay, // the same over the bouts joined (outer) to their team event, the order chosen from a drop list
    TeamRound,   // a team event's bouts (joined as TeamDisplay): insert, change, delete and view through its window
};

// What a team round list has of its own besides the texts every bout list names.
struct TeamRoundLook {
    bool firstRound = false;       // the four-team event's first round: seven columns of its own
    bool idBlank = true;           // the bout-ID entry shows nothing for 0
    bool searchOnFirstTab = false; // the "Search All" group shows with the first sort choice only
    bool withIndividual = false;   // each bout is joined to its individual event too, whose ID the search reads
    bool pagesBySortList = false;  // first and last page beside the sort list, the browse toolbar's others unseen
    std::vector<std::pair<int, const char*>> tips{}; // columns whose tip differs from the rounds' (0-based)
};

struct BoutList {
    const char* name;   // "BrowseScoreBoard"
    const char* target; // the window it opens for the highlighted bout ("UpDateScoreBoard2")
    BoutListKind kind;
    const char* caption;
    int width, height;         // dialog units
    int timer;                 // hundredths of a second; 0: no timer
    const char* idPrompt;      // the bout-ID prompt on the first tab
    const char* hint;          // the label above the list; empty: none
    const char* searchName;    // the search text's variable
    const char* pickerCaption; // the "Select Kumite Individual" button; empty: none
    int pickerTab;             // the tab it stands on (0-based)
    bool teamFilterOnSecond;   // team lists: the second order keeps to GLO:Team3SB1 as the first does
    std::vector<std::pair<int, const char*>> headers; // columns whose header differs from the kind's (0-based)
    std::vector<std::pair<int, const char*>> tabs;    // tabs whose caption differs from the kind's (0-based)
    TeamRoundLook team{};                             // a team round list's own differences
    bool idBeforeClickTab = false; // tab 1 shows the bout-ID prompt and entry first, "&Click Tab" after them
};

// Every bout list, the nine round lists first.
const std::vector<BoutList>& boutLists();
const BoutList* findBoutList(const QString& name);

// The declaration the list runs.
fw::ListDecl boutListDecl(const BoutList& l);

void registerBoutLists(fw::Runtime& rt);

} // namespace qv::arenadesk
