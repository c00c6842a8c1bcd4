// The pieces the bracket forms of four, eight and sixteen competitors build their windows and profiles from: the
// KumiteIndividual field names, the prompts, entries and boxes of their tabs, the event's information rows, the
// results tab, and the rows of a profile that each size fills the same way. What differs between the sizes (a
// width, a tip, a name) is a parameter.
#pragma once

#include <vector>

#include "arenadesk/kumite/bracket_form.h"
#include "kumite_rules/slots.h"
#include "framework/window_decl.h"

namespace qv::arenadesk::kumite::parts {

// "KE24:" + a bare field name.
QString use(const QString& bare);
// The prefixed name of the KumiteIndividual field at `index`, and the name of its control ("?KE24:…").
QString fieldOf(int index);
QString boxOf(int index);

fw::ControlDecl promptAt(const QString& text, int x, int y, int w);
fw::ControlDecl entryAt(const QString& field, const QString& picture, int x, int y, int w, const QString& name = {});
// A check box that stores 1 and 0.
fw::ControlDecl checkAt(const QString& name, const QString& text, const QString& field, fw::At at);
// The check box of the event's field `bare` ("CERRAR"), named "?KE24:<bare>" unless given a name.
fw::ControlDecl fieldCheck(const char* bare, const QString& text, fw::At at, const QString& name = {});
// A line of text.
fw::ControlDecl heading(const QString& text, int x, int y, int w = 170);

// The elite design's tips, in its own words: the result box's, the bout-list button's and the on-deck box's (the
// sixteen's plain window shares the last two).
const QString& eliteResultTip();
const QString& eliteBoutTip();
const QString& saveAndContinueTip(); // "SAVE Event And Continue" of the eight-competitor forms
const QString& advanceTip();         // the advance button of the eight- and sixteen-competitor forms
const QString& eliteOnDeckTip();

// The tips and naming of a chart's rows.
struct ChartStyle {
    QString resultTip;         // the result box's tip ("" for none)
    QString boutTip;           // the bout-list button's
    QString onDeckTip;         // the on-deck box's
    bool namedResult = false;  // the result box carries its "?KE24:…" name
    int boutWidth = 0;         // a bout group's width; 0: the prompt's width + 140
    bool fieldPrompts = false; // the dojo and points entries carry the prompts "&Dojo:" and "Points:"
    bool resultLast = false;   // the result box at the right of the points (else between the dojo and the points)
    int nameWidth = 62, dojoWidth = 40;
    int boutButton = 12;                            // the side of a bout's scoreboard button; its box is 34 higher
    QString numberPicture = QStringLiteral("@n7B"); // the bout number's
};

// One slot's row of a chart: prompt, name, dojo, result box, points, or with `resultLast` the result box after the
// points (the prompt's width + 180 wide with `fieldPrompts`, + 136 without, at the default widths).
void slotRow(std::vector<fw::ControlDecl>& page, const ChartStyle& style, const QString& text,
             const qv::kumite::Slot& s, int x, int y, int promptWidth);

struct BoutBox {
    QString label, first, second;
    qv::kumite::Slot a, b;
    QString button, number, numberName, onDeck, onDeckText;
    int x, y;
    int promptWidth = 52;
};

// One bout: its two slot rows, and below them the bout-list button, the bout number and the on-deck box (none when
// `onDeck` is empty).
void boutBox(std::vector<fw::ControlDecl>& page, const ChartStyle& style, const BoutBox& d);

// The event's information rows from `y` down: prompt, entry and the "..." lookup button. Returns the next row's y.
struct InfoRow {
    const char* prompt;
    const char* field;
    const char* picture;
    int width;
    const char* lookup; // the "..." button
    bool readOnly;
    const char* lookupText = "..."; // the look-up button's text
};
int infoRows(std::vector<fw::ControlDecl>& page, const std::vector<InfoRow>& rows, int y, int promptWidth);
// "Queue:" with its drop list and, one row down, "Random:" with its spin box. Returns the spin box's y.
int queueAndRandom(std::vector<fw::ControlDecl>& page, int y, int promptWidth);
// The competitor count (read only) and the hidden bye count after a prompt at (x, y), in their pictures.
void counters(std::vector<fw::ControlDecl>& page, const QString& text, int x, int y, int promptWidth,
              const QString& countPicture = QStringLiteral("@n7"), const QString& byePicture = QStringLiteral("@n7"));
// The category's division information (read only), beside the category.
fw::ControlDecl categoryInfo(int x, int y, int w);
// A registration's picture button, red and blue by turns.
fw::ControlDecl pickButton(const QString& name, int n, fw::At at);
// The places: gold, silver and the two bronzes (`large`: in large letters between two pictures of the mark).
fw::ControlDecl resultsTab(const QString& caption, const QString& fourthPrompt = QStringLiteral("Third place bronze:"),
                           bool large = false);
// "&OK" and "&Cancel" from x on the window's top row (`elite`: with their pictures).
void okCancel(std::vector<fw::ControlDecl>& controls, int x, bool elite);

// Profile rows.
// The two result boxes of a bout exclude each other.
void resultPair(BracketProfile& profile, const qv::kumite::Slot& x, const qv::kumite::Slot& y);
// The event's lookups: the entry "?KE24:<field>", its field and its button, in the frame's picker numbers.
struct LookupRow {
    const char* field;
    const char* button;
    int picker;
};
void eventLookups(BracketProfile& profile, const std::vector<LookupRow>& rows);
// The event lookups of the four- and eight-competitor charts.
const std::vector<LookupRow>& smallChartLookups();
// A slot's name, dojo and points write as soon as they are accepted; so do the named "?KE24:" entries.
void writeSlotOnAccept(BracketProfile& profile, const qv::kumite::Slot& s);
void writeOnAccept(BracketProfile& profile, std::initializer_list<const char*> bareNames);

} // namespace qv::arenadesk::kumite::parts
