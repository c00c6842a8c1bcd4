// The kata event forms as data: the sixteen-competitor five-judge form "UpdateKataEventC16", its elite variant
// "UpdateKataEventEliteC16" and the eight-competitor forms of three and seven judges "UpdateKataEventJ3" and
// "UpdateKataEvent7" (and the traditional, five-judge eight-competitor and team kata bout forms) share one window
// generator, one form and the kata rules; a variant says what differs (the layout and the later-stage tabs, the
// judges, the rules of its save and of "Resultado", the reports, displays and lists its buttons start, the
// captions, its charts).
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "framework/graph_types.h"
#include "framework/window_decl.h"
#include "kata_rules/event_results.h"
#include "kata_rules/traditional.h"

namespace qv::arenadesk::kata16 {

// A button that starts (report) or calls (display window) another procedure. A report button stands where
// `where` says: 'g' the frame of the display buttons on tab 1, 'b' the row below the sheet, '6' or '7' that tab.
struct Started {
    const char* control;
    const char* procedure;
    const char* text;
    char where = 'g';
    const char* tip = nullptr;
};

enum class Layout {
    Sixteen,   // seven tabs: the event with sixteen registrations and the draw tools, four tabs of competitors, two of
               // later stages
    Eight,     // three tabs: the event with eight registrations, the places and the card buttons, two tabs of four
               // competitors
    TeamEight, // two tabs: the event with the two sides' registrations; slots 1 to 4 of the eight with the bout's
               // chart. No places, displays, judges' cards or close box on the window
    Bout,      // two tabs: the event with the two sides' registrations, then the two sides (Aka above Ao) with their
               // judges' scores, their results, the "WIN" marks and the chart
};

// The colours of a chart's set, as RGB (0xRRGGBB): outline, fill, shadow and shade (the kit's first, second, fourth
// and third colours); -1 the chart's own. A set whose outline and fill are both -1 takes the red or blue of its side,
// unless `palette` gives it the chart's palette colours for its number.
struct ChartSetColours {
    int pen = -1;
    int fill = -1;
    int shadow = -1;
    int shade = -1;
    bool palette = false;
};

// A chart of two (or four) results of the stored event, in a region of the window.
struct ResultChart {
    const char* object; // the name its click values are known by
    const char* region;
    int firstSlot; // competitor 1..16, or 0 for the draw slots
    int count;
    const char* header;
    const char* pointName = "Results";
    const char* xTitle = "Competitors";
    const char* yTitle = "Results";
    bool dataLabels = true;
    int colourScheme = 29;                   // the chart's numbered background scheme (framework/graph_render.cpp)
    const char* result = "RESULTADO";        // the result each slot shows: this name with the slot's suffix
    ChartSetColours aka{};                   // the first slot's set (red when not given)
    ChartSetColours ao{};                    // the second slot's set (blue when not given)
    fw::GraphType type = fw::GraphType::Bar; // the graph type it opens with
    int legendPosition = 0;                  // where its legend stands (a keypad position); 0: the program's
    fw::At at{}; // its region where the form's design places it, over the tab's slots (which stand below); none: under
                 // them
    bool shadeBack = true; // its wall shades as its background scheme says
};

// A text of the window that differs from the shared layout's: `from` reads `to`, in the registration row and the
// block of slot `slot` (1..8) only, or anywhere on the window (0).
struct TextChange {
    const char* from;
    const char* to;
    int slot = 0;
};

// The prompts of the eight-competitor window's places: each place's name and points, and each tie count's; without
// tie prompts the counts stand under one "Place draw" heading.
struct PlacePrompts {
    std::array<const char*, 4> names = {"Gold name:", "Silver name:", "Bronze name:", "Bronze Name:"};
    std::array<const char*, 4> points = {"&Points:", "&Points:", "&Points:", "&Points:"};
    std::array<const char*, 4> draws = {};
};

enum class LaterTabs {
    FinalsAndDraw,     // tab 6 the four finalists ranked into the final places, tab 7 the draw
    SemiFinalsAndFinal // tab 6 the two semi-final bouts with the overrides, tab 7 the final bout and the medals
};

struct FormVariant {
    QString name;
    int judges = 5;       // the judges who score each slot, their cards, and the kind OK stores on an event without one
    int competitors = 16; // the first round's slots: registration rows, score groups, the draw's advice beyond them
    QString modality = QStringLiteral("Kata 5 Jueces"); // a new event's modality
    int timer = 0;                                      // the window's timer, hundredths of a second; 0: none
    QStringList tabs;                                   // the seven tab captions
    QString okCaption;
    LaterTabs laterTabs = LaterTabs::FinalsAndDraw;
    kata::EventRules rules;                    // "Update Results": scoring and ranking
    std::optional<kata::EventRules> resultado; // "Resultado"; none: the whole computation, into the buffer only
    std::vector<Started> reports;              // started on a thread of their own, with the print key
    std::vector<Started> displays;             // called on the form's thread to view the event
    const char* divisionReport = nullptr;      // "List Divis."
    const char* categoryReport = nullptr;      // "List Categ."
    const char* divisionGlobal = nullptr;      // the process-wide value each list report selects on
    const char* categoryGlobal = nullptr;
    std::vector<char> lookupRounds; // later rounds whose names and katas are looked up ('F', 'W')
    std::vector<char> scoreRounds;  // later rounds whose score groups "Jueses o Manual" locks with the first round

    Layout layout = Layout::Sixteen;
    QString caption = QStringLiteral("KATAS 5 Judges Competition"); // the window's designed title
    const char* printKey = nullptr;                                 // the print key of its reports
    QString cardManual;         // the box that takes the scores from the judges' cards ("?KE:CARDMANUAL5:2")
    QString cardManualText;     // its text
    bool cardsHoldSave = false; // a judge's card button disables the save until the scores are read again
    QString drawForm = QStringLiteral("UpdateKataEventDrawC16"); // "Drawl Resolution"; blank: no such button
    QString saveCaption = QStringLiteral("Update Results");
    QString rereadCaption = QStringLiteral("Update Chart");
    QString registerCaption = QStringLiteral("Register the Competitors");
    std::vector<ResultChart> charts;
    bool athleticOnWindow = true; // each judge's athletic score has an entry beside the technical one
    // Each slot shows its "Tiebreaker" group: "Alto:" and "Bajo:" with their boxes (eight-competitor layout).
    bool tiebreakers = false;
    // A computation of its own in place of the rules' apply (after their refusal check): writes the result fields
    // into the record, or returns the value that does not fit.
    std::function<std::optional<kata::Overflow>(db::Record&)> applyResults;
    // Each slot shows its highest and lowest score with a keep switch beside each (TIEHI, TIELOW), and the result,
    // in place of the technical and athletic results.
    bool keepSwitches = false;
    // Controls whose design names them otherwise than the window's own rule (ctl::lookupButton, ctl::scoreGroup):
    // the name the rule gives, and the design's.
    std::vector<std::pair<QString, QString>> designNames;
    QString named(const QString& built) const
    {
        for (const auto& [rule, design] : designNames)
            if (rule == built)
                return design;
        return built;
    }
    bool resultadoButton = true; // the eight-competitor window's "Resultado"
    // The sixteen-competitor window's "Resultado", off the window's edge, is hidden: nobody can reach it.
    bool resultadoHidden = false;
    // The sixteen-competitor window as a wizard: no tab headers, the pages turned through "Windows Tab" (usable under
    // view as well), the buttons in a row at the top right.
    bool wizard = false;
    bool footRow = false;         // the wizard's row of buttons at the foot of the window, the pages above it
    bool keepsPosition = true;    // the window's place in the settings file
    bool karateLookups = false;   // the registrations' competitor buttons show the karate picture, not "..."
    bool numberInCaption = false; // the caption adds "  (New)" or the event number to the action message
    int registrationRows = 0;     // the registration rows the window shows and looks up; 0: every competitor's
    int colourLookups = 0;        // the slots whose colour is looked up in Colores; 0: every competitor's
    // The result entries of each slot: prompt and field name before the slot's suffix; none: the three results.
    std::vector<std::pair<const char*, const char*>> resultRows;
    // Blank event fields filled when the window opens, besides the tournament's ("KE:COLORROJO", "AKA").
    std::vector<std::pair<const char*, const char*>> moreDefaults;
    // false: a new event opens with its event code, modality, category, division and tatami empty
    bool openingDefaults = true;
    // The defaults filled on opening count as a change of the record: Cancel then asks before the window closes
    // (else they count as the record the form opened).
    bool defaultsAreChanges = false;

    // The button that reads the scores the judges' cards stored ("Get Result(s)" / "Update Chart").
    QString rereadControl = QStringLiteral("?BUTTON2:2");
    // Aka (slot 1) against Ao (slot 2), the team windows: "Save Results" shows "WIN" beside the side whose result
    // (`sideResult` with the slot's suffix) is the higher, or at equal results the side whose `sideTiebreak` is (as
    // its places are ranked); `sidesReset` reads the stored event and empties both sides in the window. No reset: no
    // sides.
    QString sidesReset;
    QString winAo = QStringLiteral("?WIN2B"); // Aka's "WIN" is ?WIN1R on every window
    const char* sideResult = "RESULTADOC";
    const char* sideTiebreak = nullptr;

    // The team kata bouts (Layout::Bout): the judge panel, which of the re-read and "Reset" buttons stands on the
    // second tab, and "Save Results" held until the first re-read of the stored scores.
    kata::BoutPanel panel = kata::BoutPanel::Five;
    bool rereadOnSecondTab = false;     // else "Reset" stands there
    bool resetInRowOnSecondTab = false; // "Reset" in the row of buttons, shown only while the second tab is
    bool saveAfterReread = false; // the save held until the first re-read (the team bouts, the three-judge sixteen)
    int kataPicker = 7;           // the registrations' kata picker (lookups.h)
    // The tournament's address goes to KE:REGION ("Address:") and its city to KE:MUNICIPIO ("City:"); else the
    // city to KE:REGION and the address to KE:MUNICIPIO.
    bool addressInRegion = false;
    bool boutPictures = false; // OK and Cancel with their pictures

    // The eight-competitor window's own differences from the shared layout: its size (a window as wide as 700 units
    // puts the places beside the registrations and the charts beside the slots, to be as low as 342), the prompts of
    // its registrations and places, whether slot 1's prompts carry access keys, and its other texts. The bout
    // window takes its size from here as well.
    int width = 585, height = 442;
    const char* registerPrompt = "Register competitor %1:";
    PlacePrompts places;
    bool firstSlotKeys = true;
    // slot 1's judges' group reads "Competidor1" and slot 3's dojo "School name:", as every other slot's
    bool plainSlotTexts = false;
    // "Get Results" on the second tab and again (`secondReread`) on the third, with the reports and the save: no
    // row of them under the sheet
    bool buttonsOnTabs = false;
    QString secondReread;
    bool numberedBoxes = false; // each slot's box reads "COMPETIDOR" with the slot's number
    const char* closeText = "Close SB Windows:";
    std::vector<TextChange> texts;
    // the picture of a field's entry where the window gives its own width ("KE:REGION", "@s40"); a '*' stands for any
    // characters ("KE:KATAC*")
    std::vector<std::pair<const char*, const char*>> pictures;
    // the tip of the entry of a field ("KE:RESULTADOTC6") or of a button by its name ("?BUTTON2")
    std::vector<std::pair<const char*, const char*>> tips;
    // The control name of the prompt of a field's entry, where the window names it ("KE:JUEZ6TC1" →
    // "?KE:JUEZ6C1:PROMPT"); the others take the builder's numbered names.
    std::vector<std::pair<const char*, const char*>> promptNames;
    const char* drawIcon = nullptr; // the picture of "Drawl Resolution"
    // The low window (as low as 345): OK, Cancel, the report, save and reread buttons in a row over the sheet; the
    // event block, the registrations and the places (with their tie counts beside them) closer together on the first
    // tab; each slot's rows closer, its judges in two columns without a heading, so that the charts fit under the
    // slots.
    bool low = false;
    // The low window's competitor tabs: narrower slots, their judges in one column, and the tab's two charts one
    // above the other at its right
    bool chartsAtRight = false;
    // Under view the displays stay usable (they read the stored event), or are disabled with the writing buttons
    bool displaysInView = true;
    std::vector<const char*> displaysOffInView; // displays disabled under view all the same
    // Each slot's tiebreak total shown again under its "Tiebreaker" group with this prompt ("T:"); the entry of the
    // result row on the same field is then named ":2" (the second showing), this one by the field alone.
    const char* tiebreakTotal = nullptr;
    std::vector<const char*> hidden; // controls of its sheet that the window hides and nothing shows
    QString modalityPicker; // the picker of its modality lookup; blank: the sixteen-competitor forms' "SelectModalidad"
    int fontWeight = 0;     // the window font's weight (700: bold); 0 the suite's
    const char* slotPicture = "qvn.png"; // the picture on the tabs of the slots
};

// The design's names of a window's lookup buttons (FormVariant::designNames), 0 for "?CALLLOOKUP" and n for
// "?CALLLOOKUP:n": those of the event's tatami, tournament, category, division and modality, then of the
// registrations' names and katas in slot order.
void nameLookups(std::vector<std::pair<QString, QString>>& out, const std::array<int, 5>& event,
                 const std::vector<int>& names, const std::vector<int>& katas);
// The groups of judges' scores of the first `count` competitors, "?GROUP" and the slot's number unless `own` names it.
void nameScoreGroups(std::vector<std::pair<QString, QString>>& out, int count,
                     const std::vector<std::pair<int, const char*>>& own = {});

const FormVariant& sixteenVariant();
const FormVariant& eliteVariant();
const FormVariant& threeJudgesVariant();
const FormVariant& sevenJudgesVariant();
// The sixteen-competitor forms of three judges: "UpdateKataEventC16J3" and its elite twin.
const FormVariant& threeJudgesSixteenVariant();
const FormVariant& threeJudgesEliteVariant();
// BrowseKataTradicional (traditional_variant.cpp).
const FormVariant& traditionalVariant();
// BrowseKataTradicionalTeam, its team twin (traditional_variant.cpp).
const FormVariant& traditionalTeamVariant();
// What the eight-competitor forms share, for variants defined in files of their own.
FormVariant eightFormVariant(int judges);
const FormVariant& fiveJudgesEightVariant();
// The team kata bouts of five, three and seven judges (bout_variants.cpp).
const FormVariant& fiveJudgesBoutVariant();
const FormVariant& threeJudgesBoutVariant();
const FormVariant& sevenJudgesBoutVariant();

inline const QString kEliteFormName = QStringLiteral("UpdateKataEventEliteC16");
inline const QString kThreeJudgesFormName = QStringLiteral("UpdateKataEventJ3");
inline const QString kThreeJudgesSixteenFormName = QStringLiteral("UpdateKataEventC16J3");
inline const QString kThreeJudgesEliteFormName = QStringLiteral("UpdateKataEventEliteC16J3");
inline const QString kSevenJudgesFormName = QStringLiteral("UpdateKataEvent7");
inline const QString kTraditionalFormName = QStringLiteral("BrowseKataTradicional");
inline const QString kTraditionalTeamFormName = QStringLiteral("BrowseKataTradicionalTeam");
inline const QString kFiveJudgesEightFormName = QStringLiteral("UpdateKataEvent5C8");
inline const QString kFiveJudgesBoutFormName = QStringLiteral("UpdateKataEvent1");
inline const QString kThreeJudgesBoutFormName = QStringLiteral("UpdateKataEventJ31");
inline const QString kSevenJudgesBoutFormName = QStringLiteral("UpdateKataEvent71");

} // namespace qv::arenadesk::kata16
