// The kata result windows of the result displays. One single-result window engine shows one number of a kata
// event in large digits under a band that names the event: the result of a competitor slot (Competidor1 …
// Competidor16), a traditional total (CompetidorT1 … CompetidorT8), or one of the four places of the finals
// winners, of the draw, of the semi-final and of the final four (CompetidorWinner1 …, CompetidorDraw1 …,
// CompetidorSemiFinals16Competidor1 …, CompetidorQuarterFinals16Competitor1 …): forty members, one table. Beside
// them the points boards (PantallaKataEvent, PantallaKataEvent1, PantallaKataEvent2), the console of result
// buttons (Consola) and the kata event lists that open them. Every board re-reads its event on each tick, closes
// when the event's close flag is 1 and never writes the event.
#pragma once

#include <QString>
#include <vector>

#include "database/field_ref.h"
#include "framework/window_decl.h"

namespace qv::fw {
class Runtime;
}

namespace qv::displays {

// Where the controls of a single-result window's black band stand, in dialog units. A label whose width is 0 takes
// the size of its text; a button whose width is 0 is not there.
struct ResultBand {
    int width = 835;       // the black panel at (5, 2), 39 high
    fw::At ok{}, cancel{}; // none where zero
    fw::At tidLabel{15, 6}, number{42, 6, 29, 17};
    fw::At dateLabel{83, 6}, date{120, 6, 76, 17};
    fw::At codeLabel{289, 6}, code{364, 6, 137, 17};
    fw::At modalityLabel{577, 6}, modality{635, 6, 197, 17};
    fw::At eventLabel{14, 22}, eventName{129, 23, 373, 17}; // "Tournament name:"
    fw::At nameLabel{578, 23};
    fw::At first{621, 23, 108, 17}; // a place window: the place's name
    fw::At last{732, 23, 100, 17};  // unused in a place window
};

// One member of the single-result windows.
struct ResultMember {
    QString procedure;
    QString heading;        // the text above the number
    QString first;          // "KE:NOMBRECOMPETIDOR1"; a place window: the place's name (40 characters)
    QString last;           // "KE:APPELIDOCOMPETIDOR1"; empty in a place window
    QString value;          // the number shown: the slot's result, its traditional total or the place's points
    int valueChars = 10;    // the number's picture width (two decimals, a leading minus)
    int modalityChars = 45; // how much of KE:MODALIDAD the band shows
    int width = 834, height = 363;
    fw::At headingAt;
    int headingSize = 40;
    bool headingItalic = false; // bold italic; otherwise bold underlined
    fw::At valueAt;
    bool valueItalic = false;
    fw::At board; // the green panel under the band
    ResultBand band;
    bool scrollBars = false; // scroll bars where the window is smaller than the area its controls cover
};

// The forty members, in the console's order of groups: slots 1 to 16, traditional 1 to 8, winners, draw,
// semi-final and final four.
const std::vector<ResultMember>& resultMembers();

// The name of slot n's field (1 to 16): "KE:" + stem + n for slots 1 to 8, stem + (n - 8) + "_" + n for 9 to 16.
QString slotField(const char* stem, int n);
// The KataEvent field of a "KE:NAME"; a name the dictionary lacks throws std::logic_error.
db::Field kataField(const QString& name);

// One button of the console: the control's number, its text, where it stands, its colours and the board it opens.
struct ConsoleButton {
    int number;
    const char* text;
    fw::At at;
    int color, background; // kNoColor: the system's
    bool bold;
    const char* opens;
    bool leftText = false; // the text stands at the button's left edge (centred otherwise)
};
const std::vector<ConsoleButton>& consoleButtons();
QString consoleButtonName(const ConsoleButton& b); // "?Board6"

void registerKataResultWindows(fw::Runtime& rt); // the forty members and the three points boards
void registerKataConsole(fw::Runtime& rt);       // Consola
void registerKataLists(fw::Runtime& rt);         // BrowseKataEvents, …Resultados, BrowseKataEvent, …1, …11

} // namespace qv::displays
