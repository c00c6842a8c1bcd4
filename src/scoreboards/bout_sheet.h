// The result sheet of one kumite bout: its identification in a black box, the ao and aka halves with names, dojos,
// result texts, penalty ticks, senshu, the points in big figures, hantei, kiken, shikkaku and winner ticks, the match
// time, both shikkaku notes and the signature lines. Arenadesk's bout windows print it for the bout of their print
// key; the console prints it for every bout of the file under its own identification rows.
#pragma once

#include "framework/report_decl.h"

namespace qv::boards {

// The identification rows: the bracket windows' (event, tournament and modality labelled, in two rows and one below
// the box) or the console's (a title above the page, a taller box, the date and modality without labels).
enum class SheetHead { Bracket, Console };

// A label of the bracket identification rows and the field printed beside it, in thousandths of an inch from the
// detail band's corner.
struct HeadEntry {
    const char* label;
    int labelX, labelY;
    const char* field;
    const char* picture;
    int x, y, width;
};
// The bracket identification rows laid out by a sheet of its own: the black box's corner and the ten entries, from
// the bout ID to the stop time; the first seven (to the division) stand on the box.
struct BracketHead {
    static constexpr int kOnTheBox = 7;
    int boxX, boxY;
    HeadEntry entries[10];
};
// Where the two shikkaku notes stand: each label's corner and its note's box.
struct SheetNotes {
    int akaLabelX, akaLabelY;
    int akaX, akaY, akaW, akaH;
    int aoLabelX, aoLabelY;
    int aoX, aoY, aoW, aoH;
};

// What one sheet changes from the model.
struct BoutSheet {
    const char* name;
    const char* printKey; // the process-wide bout ID the sheet prints; nullptr: every bout of the file, newest first
    const char* idLabel = "ID Combat:";
    const char* eventLabel = "Individual competition ID:";
    const char* dateLabel = "Date:";
    const char* tournamentLabel = "Tournament name:";
    const char* modalityLabel = "Modality:";
    const char* timerPicture = "@n-10";
    const char* eventField = "SB:IDNUMERODEEVENTOKINDIVIDUAL"; // the event ID printed beside eventLabel
    SheetHead head = SheetHead::Bracket;
    const char* creator = "Arenadesk98";  // the PDF's creator; nullptr: the program's
    const BracketHead* bracket = nullptr; // the sheet's own identification rows; nullptr: the labels above, placed
                                          // as the individual bouts' sheets place them
    const SheetNotes* notes = nullptr;    // nullptr: the model's notes
    bool underlined = false;              // the values print underlined (white on the black box), and the names,
                                          // dojos and match times below it
    // The widths of the names, dojos and match times, and where the sheet stands from the page body's top (the team
    // bouts' sheets start above it).
    int nameAo = 3250, nameAka = 2900, dojoAo = 3000, dojoAka = 2800, timer = 900;
    int detailY = 0;
};

fw::ReportDecl boutSheet(const BoutSheet& s);

} // namespace qv::boards
