// UpdateKumiteIndividual16 and UpdateKumiteIndividualElite16: the sixteen-competitor brackets as tables of
// differences for the bracket frame: their window ("Kumite 16 Individual competition", five tabs: the event, key A,
// key B drawn right to left, the third-place finals and the results), result pairs, on-deck groups, bout-list
// buttons, reports, lookups, draw and advancement. The elite bracket shares the chart; it draws by category alone
// with its own bye patterns and pass counter and has no division or modality of its own.
#include "kumite_rules/bracket16.h"
#include "arenadesk/kumite/bracket_form.h"
#include "arenadesk/kumite/chart_parts.h"
#include "arenadesk/kumite/kumite.h"
#include "kumite_rules/registrations.h"
#include "arenadesk/window_head.h"

namespace qv::arenadesk::kumite {

using namespace qv::fw;
using namespace qv::arenadesk::kumite::parts;
using qv::kumite::Slot;
namespace s16 = qv::kumite::sixteen;

namespace {

// The charts' rows: the result boxes named and without a tip, a bout as wide as its prompts + 140.
// The elite window's result boxes carry a tip; both windows' bout and on-deck tips are the elite design's.

const ChartStyle& style(bool elite)
{
    // A lambda run on the spot, so that numberPicture can be set before the object becomes const;
    // it is built once and then shared by reference. This style differs from the one below in two
    // things: its result boxes have a tip, and its bout numbers have a picture set here.
    static const ChartStyle e = [] {
        ChartStyle s{eliteResultTip(), eliteBoutTip(), eliteOnDeckTip(), true, 0};
        s.numberPicture = QStringLiteral("@n-10B");
        return s;
    }();
    if (elite)
        return e;
    // The empty first member leaves the result boxes without a tip, and numberPicture keeps the
    // default of ChartStyle.
    static const ChartStyle s{{}, eliteBoutTip(), eliteOnDeckTip(), true, 0};
    return s;
}

// Shares its name with the general drawing function, so the inner call needs parts:: to reach that
// one. This version turns the window's flag into the style, which spares the tabs from passing a
// style with each bout.
void boutBox(std::vector<ControlDecl>& page, bool elite, const BoutBox& d)
{
    parts::boutBox(page, style(elite), d);
}

// The picture button of registration n: the elite window numbers them from 5, the other from 11.
QString slotButton(bool elite, int n)
{
    // n counts from 1: registration 16 gets number 20 in the elite window and 26 in the other. The
    // elite mats lookup is 21, directly after them, so moving a range means checking the event's
    // own lookups too.
    return QStringLiteral("?CALLLOOKUP:%1").arg((elite ? 4 : 10) + n);
}

// Builds the event tab. The two windows order their rows differently and number the lookup buttons
// differently, so each has its own table: "?CALLLOOKUP:2" is the category in the elite window and
// the mats in the other. After the branch, y is the next free line for both.
ControlDecl infoTab(bool elite)
{
    ControlDecl page = control(ControlKind::Tab, {}, QStringLiteral("&1) Info General"), {});
    auto& c = page.children;
    int y = 0;
    if (elite) {
        c.push_back(heading(QStringLiteral("Individual Kumite Elite Event information"), 10, 38, 200));
        // The category has to stay the sixth row, because its division text is placed by hand
        // further down at 52 + 5 * 14 = 122. That text begins at 178 and is 78 wide, so it ends at
        // 256, two units short of the registrations' group at 258.
        y = infoRows(c,
                     {
                         {"Individual Kumite ID:", "IDNUMERODEEVENTOKINDIVIDUAL", "@n-14", 50, nullptr, true},
                         {"Event date:", "FECHAEVENTO", "@d17", 50, nullptr, false},
                         {"Event code:", "CODIGODEEVENTO", "@s20", 90, "?CALLLOOKUP:3", false},
                         {"&Tournament Name:", "NOMBREDELEVENTO", "@s50", 150, nullptr, false},
                         {"Address:", "DIRECIONDELEVENTO", "@s50", 150, nullptr, false},
                         {"&Categorias:", "CATEGORIA", "@s20", 80, "?CALLLOOKUP:2", false, "?"},
                         {"Tatami Mats No:", "TATAMIMATSNO", "@s30", 90, "?CALLLOOKUP:21", false},
                     },
                     52, 70);
        ControlDecl mark = heading(QStringLiteral("ELITE"), 10, y + 2, 60); // where the others show the modality
        mark.at.h = 16;
        mark.font.size = 14;
        mark.font.weight = 700;
        c.push_back(mark);
        // the category's division beside the category's "?" button (the category is the sixth row), short of the
        // registrations' group
        c.push_back(categoryInfo(82 + 80 + 2 + 12 + 2, 52 + 5 * 14, 78));
        // Passes the mark, which is 16 high from y + 2, and leaves two units before the next row.
        y += 20;
    } else {
        c.push_back(heading(QStringLiteral("Individual Kumite Event information"), 10, 38, 200));
        y = infoRows(c,
                     {
                         {"Event code:", "CODIGODEEVENTO", "@s20", 90, "?CALLLOOKUP", false},
                         {"Individual Kumite ID:", "IDNUMERODEEVENTOKINDIVIDUAL", "@n-14", 50, nullptr, true},
                         {"Event date:", "FECHAEVENTO", "@d17", 50, nullptr, false},
                         {"&Tournament Name:", "NOMBREDELEVENTO", "@s50", 150, nullptr, false},
                         {"Address:", "DIRECIONDELEVENTO", "@s50", 150, nullptr, false},
                         {"Tatami Mats No:", "TATAMIMATSNO", "@s30", 90, "?CALLLOOKUP:2", false},
                         {"Modality:", "MODALIDAD", "@s45", 110, "?CALLLOOKUP:3", false},
                         {"Division:", "DIVICION", "@s45", 110, "?CALLLOOKUP:4", false},
                         {"&Categorias:", "CATEGORIA", "@s45", 110, "?CALLLOOKUP:5", false},
                     },
                     52, 70);
    }
    y = queueAndRandom(c, y, 70);
    // The counters share the line that queueAndRandom hands back and begin at x 120; y moves on
    // after them, for the three check boxes.
    if (elite)
        counters(c, QStringLiteral("Competitors total:"), 120, y, 64, QStringLiteral("@n-10"));
    else
        counters(c, QStringLiteral("Competitors total:"), 120, y, 64);
    y += 16;
    c.push_back(fieldCheck("REGISRC1B", QStringLiteral("YES/NO Registrar"), {10, y, 80, 10}));
    c.push_back(fieldCheck("MANUALENTRY", QStringLiteral("Manual Entry:"), {94, y, 70, 10}));
    c.push_back(fieldCheck("CERRAR", QStringLiteral("Close SB Windows:"), {168, y, 80, 10}));

    // The registrations: key A (1 to 8) and key B (9 to 16) side by side. The elite window heads them "Competitor
    // Registration" and gives each slot two lines, its name under "Name:" and its dojo under "&Dojo:" below it.
    const int top = elite ? 48 : 38, pitch = elite ? 26 : 16;
    if (elite)
        c.push_back(control(ControlKind::Group, {}, QStringLiteral("Competitor Registration"), {258, 36, 428, 232}));
    c.push_back(heading(QStringLiteral("A:"), 262, top, 20));
    c.push_back(heading(QStringLiteral("B:"), 476, top, 20));
    for (int n = 1; n <= 16; ++n) {
        const Slot s = qv::kumite::registrationEntry(n);
        // The remainder makes key B start again at the top: registration 9 stands level with
        // registration 1. For n = 10 in the elite window x is 476 and ry is 48 + 12 + 1 * 26 = 86;
        // in the other ry is 38 + 12 + 16 = 66.
        const int x = n <= 8 ? 262 : 476, ry = top + 12 + ((n - 1) % 8) * pitch;
        c.push_back(promptAt(QStringLiteral("Competitor registration %1:").arg(n), x, ry, 88));
        int nx = x + 88;
        if (elite) {
            c.push_back(promptAt(QStringLiteral("Name:"), nx, ry, 22));
            nx += 22;
        }
        // Both layouts end at x + 208, short of the second column, which begins 214 further right.
        // The elite name runs from x + 110 to x + 194 with its button after it; the other name
        // ends at x + 146, and its button and a dojo of 46 units follow on the same line.
        const int nameWidth = elite ? 84 : 58;
        c.push_back(entryAt(fieldOf(s.name), QStringLiteral("@s30"), nx, ry, nameWidth));
        c.push_back(pickButton(slotButton(elite, n), n, {nx + nameWidth + 2, ry, 12, 11}));
        // The elite dojo goes 12 units under the name, which is why that window's pitch is 26
        // instead of 16.
        if (elite) {
            c.push_back(promptAt(QStringLiteral("&Dojo:"), x + 88, ry + 12, 22));
            c.push_back(entryAt(fieldOf(s.dojo), QStringLiteral("@s20"), x + 110, ry + 12, 84));
        } else {
            c.push_back(entryAt(fieldOf(s.dojo), QStringLiteral("@s20"), x + 162, ry, 46));
        }
    }
    // The order matters at the end: "SAVE Event And Continue" has to stay the last entry, because
    // the elite window's tip is set on the last control pushed. A null tip marks a button that has
    // none.
    const struct {
        const char* name;
        const char* text;
        int x, y, w;
        const char* tip;
    } buttons[] = {
        {"?BUTTON2", "Register competitors", 262, 186, 100,
         "Copies the registered competitors into the first round of keys A and B; places that already hold a "
         "competitor keep it."},
        {"?BUTTON1", "RANDOM SELECT", 366, 186, 100,
         elite ? "Selects the competitors of the chart at random. Choose the category first; the competitors must be "
                 "registered and paid for kumite in the active tournament."
               : "Selects the competitors of the chart at random. Choose the division and the category first; the "
                 "competitors must be registered and paid for kumite in the active tournament."},
        {"?BUTTON5", "RESET REGISTER KEY", 470, 186, 100, "Clears the registered competitors, typed or drawn."},
        {"?BUTTON6", "RESET KEY CHART", 574, 186, 100,
         "Clears every competitor, result and place from the charts of tabs 2 to 5; the registered competitors stay."},
        {"?BUTTON3", "Print Key A:", 262, 206, 100, nullptr},
        {"?BUTTON8", "Print Key B:", 366, 206, 100, nullptr},
        {"?BUTTON4", "Print Competitors list", 470, 206, 100, nullptr},
        {"?BUTTON9", "Print Repeca", 574, 206, 100, nullptr},
        {"?BUTTON10", "SAVE Event And Continue", 10, 236, 110,
         "Once selected all the competitors and placed all the information of the competition on this screen press "
         "this button to save the record and proceed to the next screen."},
    };
    for (const auto& b : buttons) {
        // the elite window's registrations run deeper: the column of buttons under them moves down
        const int by = elite && b.x >= 262 ? b.y + 88 : b.y;
        // In the elite window the two button rows move from 186 and 206 to 274 and 294, below the
        // registrations' group, which ends at 268. The save button at x 10 lies outside that
        // column and stays at 236 in both windows.
        ControlDecl x = button(QString::fromLatin1(b.name), QString::fromLatin1(b.text), {b.x, by, b.w, 14});
        // The elite window takes no tip from the table; its save button receives one after the
        // loop.
        if (b.tip && !elite)
            x.tip = QString::fromLatin1(b.tip);
        c.push_back(x);
    }
    if (elite) // as the elite eight's
        c.back().tip = saveAndContinueTip();
    return page;
}

// A key's chart; key B's is drawn right to left.
ControlDecl keyTab(bool keyB, bool elite)
{
    // Both tabs come from this one function: the key is chosen here and the code below reads its
    // slots through k. What differs between the keys is names, numbers and the direction of the
    // columns.
    const s16::Key& k = keyB ? s16::seats().b : s16::seats().a;
    const QString key = keyB ? QStringLiteral("B") : QStringLiteral("A");
    ControlDecl page =
        control(ControlKind::Tab, {}, keyB ? QStringLiteral("&3) Pul B Key") : QStringLiteral("&2) Pul A Key"), {});
    auto& c = page.children;
    // Key A's columns stand at 6, 210 and 414. Key B reverses them, so its first round is at 414
    // on the right and its third round and winner at 6 on the left.
    auto col = [keyB](int n) { return keyB ? 6 + (2 - n) * 204 : 6 + n * 204; }; // column 0, 1, 2
    c.push_back(heading(QStringLiteral("Division 2, 4, 8 ,16 Competitors"), 10, 268, 160));
    for (int n = 0; n < 3; ++n)
        c.push_back(heading(QStringLiteral("%1 Round %2 Key Competition:")
                                .arg(n == 0   ? QStringLiteral("1st")
                                     : n == 1 ? QStringLiteral("2nd")
                                              : QStringLiteral("3rd"))
                                .arg(key),
                            col(n) + 4, 38));
    // Listed by bout, not by number: key A's third bout has "?BUTTON17" and its fourth
    // "?BUTTON16". These names are repeated in makeSixteenProfile, which gives each button its
    // bout list, so both places change together.
    static const char* const aButtons[] = {"?BUTTON12", "?BUTTON13", "?BUTTON17", "?BUTTON16"};
    static const char* const bButtons[] = {"?BUTTON12:2", "?BUTTON16:2", "?BUTTON14:2", "?BUTTON15:2"};
    const QString suffix = keyB ? QStringLiteral("_B") : QString();
    const QString prompt = keyB ? QStringLiteral("Competidor %1:") : QStringLiteral("Competidor%1:");
    // Draws the four first-round bouts, 50 units apart. For key B and b = 2 this gives the box
    // captioned 7 with competitors 13 and 14 from position[4] and position[5], button
    // "?BUTTON14:2", number RONDA1BCM3, on-deck box 11 and y 150.
    for (int b = 0; b < 4; ++b) {
        const int first = keyB ? 9 + 2 * b : 1 + 2 * b;
        const int deck = keyB ? 9 + b : 1 + b;
        boutBox(c, elite,
                {QString::number(keyB ? 5 + b : 1 + b),
                 prompt.arg(first),
                 prompt.arg(first + 1),
                 k.position[static_cast<size_t>(2 * b)],
                 k.position[static_cast<size_t>(2 * b + 1)],
                 QString::fromLatin1(keyB ? bButtons[b] : aButtons[b]),
                 QStringLiteral("RONDA1%1CM%2").arg(key).arg(b + 1),
                 {},
                 QStringLiteral("ONDECK%1").arg(deck),
                 deck == 1   ? QStringLiteral("Ondeck 1:")
                 : deck == 9 ? QStringLiteral("Ondeck9")
                             : QStringLiteral("Ondeck %1").arg(deck),
                 col(0),
                 50 + b * 50});
    }
    // Rounds two and three, as key A / key B: label, prompts, sides, bout-list button, bout number, on-deck box.
    const struct {
        // The slots are references into the key chosen above, so one table serves both tabs.
        // Captions, buttons and on-deck boxes have an A and a B member, while the bout number
        // carries %1 for the key's letter.
        const char *labelA, *labelB, *first, *second;
        const Slot &a, &b;
        const char *buttonA, *buttonB, *number;
        int deckA, deckB;
        const char *deckTextA, *deckTextB;
        int column, y;
    } later[] = {
        {"R-1", "R-3", "Competidor A:", "Competidor A:", k.a2r, k.a2a, "?BUTTON15", "?BUTTON13:2", "RONDA2%1CM1", 5, 13,
         "Ondeck 5", "Ondeck 13", 1, 74},
        {"R-2", "R-4", "Competidor B:", "Competidor B:", k.b2r, k.b2a, "?BUTTON18", "?BUTTON17:2", "RONDA2%1CM2", 6, 14,
         "Ondeck 6", "Ondeck 14", 1, 174},
        {"F-1", "F-2", "Competidor A:", "Competidor B:", k.a3r, k.b3a, "?BUTTON14", "?BUTTON18:2", "RONDA3%1CM1", 7, 15,
         "Ondeck7", "Ondeck 15", 2, 98},
    };
    // For key B the last entry becomes "F-2" with button "?BUTTON18:2", number RONDA3BCM1 and
    // on-deck box 15; its column 2 puts it at x 6.
    for (const auto& r : later)
        boutBox(c, elite,
                {QString::fromLatin1(keyB ? r.labelB : r.labelA),
                 QString::fromLatin1(r.first),
                 QString::fromLatin1(r.second),
                 r.a,
                 r.b,
                 QString::fromLatin1(keyB ? r.buttonB : r.buttonA),
                 QString::fromLatin1(r.number).arg(key),
                 {},
                 QStringLiteral("ONDECK%1").arg(keyB ? r.deckB : r.deckA),
                 QString::fromLatin1(keyB ? r.deckTextB : r.deckTextA),
                 col(r.column),
                 r.y});
    // G-1: the key's winner, finalist of the final; the final's bout number on both tabs.
    const int gx = col(2), gy = 160;
    // The final is spread over two tabs: each shows its own key's winner, while the two winners
    // form one pair in makeSixteenProfile.
    ControlDecl win = control(ControlKind::Group, {}, QStringLiteral("G-1"), {gx, gy, 192, 46});
    slotRow(win.children, style(elite), QStringLiteral("Competidor WIN:"), k.winner, gx + 2, gy + 8, 52);
    ControlDecl bout = tipped(
        button(keyB ? QStringLiteral("?BUTTON18:3") : QStringLiteral("?BUTTON14:4"), {}, {gx + 4, gy + 22, 12, 12}),
        eliteBoutTip());
    bout.icon = QStringLiteral("kumite1.png");
    win.children.push_back(bout);
    // Both tabs show the same field GANAA. Key B's entry needs a name of its own, "?KE24:GANAA:2",
    // so that the two controls can be told apart; the write list names both.
    win.children.push_back(entryAt(use(QStringLiteral("GANAA")), style(elite).numberPicture, gx + 42, gy + 23, 30,
                                   keyB ? QStringLiteral("?KE24:GANAA:2") : QString()));
    // The final has one on-deck box, drawn on key A's tab. This agrees with the on-deck groups in
    // makeSixteenProfile, where 8 belongs to the first group and key B's group begins at 9.
    if (!keyB)
        win.children.push_back(
            tipped(checkAt({}, QStringLiteral("Ondeck8"), use(QStringLiteral("ONDECK8")), {gx + 90, gy + 24, 60, 10}),
                   eliteOnDeckTip()));
    c.push_back(win);
    // the square emblem in a square place (a dialog unit is narrower than it is high)
    ControlDecl logo = control(ControlKind::Image, {}, {}, {col(2) + 64, 214, 52, 44});
    logo.icon = QStringLiteral("qvn1024.png");
    c.push_back(logo);
    return page;
}

// Draws five repechage bouts: two for each key and F-1, where the oneW slots of both keys meet.
// The loop treats the keys alike and picks names and places by keyB; F-1 belongs to neither key
// and follows after it.
ControlDecl thirdsTab(bool elite)
{
    const s16::Slots& s = s16::seats();
    ControlDecl page = control(ControlKind::Tab, {}, QStringLiteral("&4) Third-place finals"), {});
    auto& c = page.children;
    c.push_back(heading(QStringLiteral("Final results S 3rd y 3rd"), 10, 38, 120));
    // Key A on the left, key B on the right, the bout of the two repechage winners between them; the elite window
    // puts key A at the top and key B at the bottom.
    for (bool keyB : {false, true}) {
        // In the elite window key B's bouts move down by 120, from 62 and 122 to 182 and 242. In
        // the other window they stay level with key A's.
        const int dy = keyB && elite ? 120 : 0;
        const s16::Key& k = keyB ? s.b : s.a;
        const QString key = keyB ? QStringLiteral("B") : QStringLiteral("A");
        const QString suffix = keyB ? QStringLiteral("_B") : QString();
        const int x = keyB ? 448 : 6;
        // The box beside each bout readies that bout's pair (key B: 19 for its first bout, 17 for its second).
        // The elite window prompts each slot with its place in the key (the winner of R-1 with nothing); the other
        // prompts the slots "CRepeca1:" and "CRepeca1B:" and names the places in the key beside the bouts: the first
        // above R-1, the second under it, the third under R-2.
        const QString lost[] = {QStringLiteral("1st Round Lost %1 Key:").arg(key),
                                QStringLiteral("2nd Round Lost %1 Key:").arg(key),
                                QStringLiteral("3rd Round Lost %1 Key:").arg(key)};
        const struct {
            const char* label;
            QString first, second;
            const Slot &a, &b;
            const char *buttonA, *buttonB, *number;
            int deckA, deckB, y;
        } bouts[] = {
            {"R-1", elite ? lost[0] : QStringLiteral("CRepeca1:"), elite ? lost[1] : QStringLiteral("CRepeca1B:"), k.aa,
             k.bb, "?BUTTON17:3", "?BUTTON14:3", "REPECA1", 16, 19, 62},
            {"R-2", elite ? QString() : QStringLiteral("CRepeca1:"), elite ? lost[2] : QStringLiteral("CRepeca1B:"),
             k.t1, k.oneB, "?BUTTON16:3", "?BUTTON13:3", "REPECA2", 18, 17, 122},
        };
        for (const auto& d : bouts) {
            const int deck = keyB ? d.deckB : d.deckA;
            // For key B the first entry gives button "?BUTTON14:3", number REPECA1_B and on-deck
            // box 19 at x 448. Key A's number has no suffix, so it is plain REPECA1.
            boutBox(c, elite,
                    {QString::fromLatin1(d.label),
                     d.first,
                     d.second,
                     d.a,
                     d.b,
                     QString::fromLatin1(keyB ? d.buttonB : d.buttonA),
                     QString::fromLatin1(d.number) + suffix,
                     {},
                     QStringLiteral("ONDECK%1").arg(deck),
                     QStringLiteral("Ondeck %1").arg(deck),
                     x,
                     d.y + dy,
                     90});
        }
        if (!elite) {
            c.push_back(promptAt(lost[0], x + 70, 50, 100));
            c.push_back(promptAt(lost[1], x + 4, 110, 100));
            c.push_back(promptAt(lost[2], x + 4, 170, 100));
        }
    }
    // The box takes one slot from each key, which is why it cannot be drawn inside the loop over
    // the keys.
    boutBox(c, elite,
            {QStringLiteral("F-1"),
             QStringLiteral("S Tercero:"),
             QStringLiteral("S Tercero:"),
             s.a.oneW,
             s.b.oneW,
             QStringLiteral("?BUTTON12:3"),
             QStringLiteral("REPECA3"),
             {},
             QStringLiteral("ONDECK20"),
             QStringLiteral("Ondeck 20"),
             252,
             92});
    // Key B's side of the same bout.
    ControlDecl side = control(ControlKind::Group, {}, QStringLiteral("F-1"), {244, 146, 192, 26});
    // A second button for the bout above: the profile gives "?BUTTON12:4" the same list,
    // BrowseScoreBoard14, as "?BUTTON12:3".
    ControlDecl bout = tipped(button(QStringLiteral("?BUTTON12:4"), {}, {248, 156, 12, 12}), eliteBoutTip());
    bout.icon = QStringLiteral("kumite1.png");
    side.children.push_back(bout);
    // Shows REPECA3 once more, under a control name of its own; the write list has to contain both
    // names.
    side.children.push_back(entryAt(use(QStringLiteral("REPECA3")), style(elite).numberPicture, 286, 157, 30,
                                    QStringLiteral("?KE24:REPECA3:2")));
    c.push_back(side);
    return page;
}

// Adds two emblems to the common results tab. They are 142 wide and begin at 279 and 489, so a gap
// of 68 units separates them.
ControlDecl placesTab()
{
    ControlDecl page = parts::resultsTab(QStringLiteral("&5) Results"));
    for (int x : {279, 489}) {
        ControlDecl logo = control(ControlKind::Image, {}, {}, {x, 50, 142, 120});
        logo.icon = QStringLiteral("qvn1024.png");
        page.children.push_back(logo);
    }
    return page;
}

// Puts the five tabs and the button row together. No pass over the tips follows, as it does in the
// elite window of four: here the elite tips were already chosen while the tabs were drawn.
WindowDecl sixteenWindow(bool elite)
{
    WindowDecl w =
        windowHead(elite ? QStringLiteral("UpdateKumiteIndividualElite16") : QStringLiteral("UpdateKumiteIndividual16"),
                   QStringLiteral("Kumite 16 Individual competition"), {0, 0, 693, 364},
                   SystemMenu | MdiChild | Resizable | Maximizable);
    w.savePosition = false;
    ControlDecl sheet = control(ControlKind::Sheet, QStringLiteral("?CURRENTTAB"), {}, {4, 20, 685, 340});
    sheet.children = {infoTab(elite), keyTab(false, elite), keyTab(true, elite), thirdsTab(elite), placesTab()};
    w.controls.push_back(sheet);
    // In this window "?SAVE" is the advance button, and saving to continue is "?BUTTON10" on the
    // first tab. In the window of four "?SAVE" saves and "?BUTTON9" advances, so a profile's
    // button names cannot be copied from one size to the other.
    ControlDecl save =
        tipped(button(QStringLiteral("?SAVE"), QStringLiteral("Advance Key Results"), {4, 3, 96, 14}), advanceTip());
    save.icon = QStringLiteral("SAVE.ICO");
    w.controls.push_back(save);
    w.controls.push_back(button(QStringLiteral("?BUTTON11"), QStringLiteral("Get Results"), {104, 3, 60, 14}));
    // 168 lies 4 units past the end of "Get Results", which runs from 104 to 164.
    okCancel(w.controls, 168, elite);
    return w;
}

// Collects the window, the control names and the rules that BracketForm needs for sixteen
// competitors. The names are plain text and have to match the controls drawn above. Most of the
// profile is common to both windows; the elite flag changes the draw, the window, the lookups and
// the result test.
BracketProfile makeSixteenProfile(bool elite)
{
    const s16::Slots& s = s16::seats();
    BracketProfile profile;
    profile.seats = 16;
    // Stored as a pointer to what the function returns by reference, so that object has to outlive
    // the profile, which is a static.
    profile.draw = elite ? &qv::kumite::eliteDrawSize(16) : &qv::kumite::drawSize(16);
    if (!elite)
        profile.modality = QStringLiteral("Kumite Individual 16");
    profile.drawByDivision = !elite;
    profile.categoryInfo = elite;
    profile.window = sixteenWindow(elite);
    profile.controls.randomSelect = QStringLiteral("?BUTTON1");
    profile.controls.saveAndContinue = QStringLiteral("?BUTTON10");
    profile.controls.getResults = QStringLiteral("?BUTTON11");
    profile.controls.hidden = {};
    profile.controls.firstField = QStringLiteral("?KE24:CODIGODEEVENTO");
    // The draw and the two resets, which would change the chart or the registrations of a record
    // that is merely being viewed.
    profile.controls.viewDisabled = {QStringLiteral("?BUTTON1"), QStringLiteral("?BUTTON5"),
                                     QStringLiteral("?BUTTON6")};

    // The result pairs: a box and its partner exclude each other.
    auto pair = [&](const Slot& x, const Slot& y) { resultPair(profile, x, y); };
    // Each key adds nine pairs: four from the first round, three from the later rounds and two
    // from the repechage. With the two pairs across the keys that makes 20 pairs, or 40 slots, the
    // same 40 that are listed for writing further down.
    for (const s16::Key* k : {&s.a, &s.b}) {
        // Steps by two because neighbours meet: position[0] with position[1], position[2] with
        // position[3], up to position[6] with position[7].
        for (size_t i = 0; i < 8; i += 2)
            pair(k->position[i], k->position[i + 1]);
        pair(k->a2r, k->a2a);
        pair(k->b2r, k->b2a);
        pair(k->a3r, k->b3a);
        pair(k->aa, k->bb);
        pair(k->t1, k->oneB);
    }
    // The pairs across the keys: the final and the bout of the repechage winners. The final's two
    // boxes stand on different tabs and still have to exclude each other.
    pair(s.a.winner, s.b.winner);
    pair(s.a.oneW, s.b.oneW);

    // On-deck groups: the key A tab, the key B tab and the third-place finals.
    auto deck = [](int from, int to) {
        // Both ends are included, so deck(9, 15) gives seven names.
        QStringList g;
        for (int n = from; n <= to; ++n)
            g << QStringLiteral("?KE24:ONDECK%1").arg(n);
        return g;
    };
    profile.onDeckGroups = {deck(1, 8), deck(9, 15), deck(16, 20)};
    // The flat list is built from the groups and therefore has to follow them; it holds the boxes
    // 1 to 20 in order, each once.
    for (const QStringList& g : profile.onDeckGroups)
        profile.onDeck.insert(profile.onDeck.end(), g.begin(), g.end());

    // There are 22 buttons for 20 bouts: the final has "?BUTTON14:4" and "?BUTTON18:3", the last
    // repechage bout "?BUTTON12:3" and "?BUTTON12:4", and the two buttons of such a bout share one
    // list. The keys share lists by round as well: BrowseScoreBoard for the first,
    // BrowseScoreBoard2 for the second.
    const std::pair<const char*, const char*> bouts[] = {
        {"?BUTTON12", "BrowseScoreBoard"},     {"?BUTTON13", "BrowseScoreBoard"},
        {"?BUTTON17", "BrowseScoreBoard"},     {"?BUTTON16", "BrowseScoreBoard"},
        {"?BUTTON15", "BrowseScoreBoard2"},    {"?BUTTON18", "BrowseScoreBoard2"},
        {"?BUTTON14", "BrowseScoreBoard21"},   {"?BUTTON14:4", "BrowseScoreBoard11"},
        {"?BUTTON12:2", "BrowseScoreBoard"},   {"?BUTTON16:2", "BrowseScoreBoard"},
        {"?BUTTON14:2", "BrowseScoreBoard"},   {"?BUTTON15:2", "BrowseScoreBoard"},
        {"?BUTTON13:2", "BrowseScoreBoard2"},  {"?BUTTON17:2", "BrowseScoreBoard2"},
        {"?BUTTON18:2", "BrowseScoreBoard21"}, {"?BUTTON18:3", "BrowseScoreBoard11"},
        {"?BUTTON17:3", "BrowseScoreBoard12"}, {"?BUTTON16:3", "BrowseScoreBoard13"},
        {"?BUTTON12:3", "BrowseScoreBoard14"}, {"?BUTTON14:3", "BrowseScoreBoard12"},
        {"?BUTTON13:3", "BrowseScoreBoard13"}, {"?BUTTON12:4", "BrowseScoreBoard14"},
    };
    // Only the button and the list are given; the flags that the profile of four sets for its
    // bouts keep their defaults.
    for (const auto& [b, list] : bouts)
        profile.bouts.push_back({QString::fromLatin1(b), QString::fromLatin1(list)});
    profile.prints = {{QStringLiteral("?BUTTON3"), QStringLiteral("GLB:PrintIndividual16"),
                       QStringLiteral("ReporteLlave16Competidores")},
                      {QStringLiteral("?BUTTON8"), QStringLiteral("GLB:PrintIndividual16_B"),
                       QStringLiteral("ReporteLlave16BCompetidores")},
                      {QStringLiteral("?BUTTON4"), QStringLiteral("GLB:PrintIndividual16List"),
                       QStringLiteral("ReporteListadoCompetidores16")},
                      {QStringLiteral("?BUTTON9"), QStringLiteral("GLB:PrintIndividual16Repeca"),
                       QStringLiteral("ReporteRepeca16Competidores")}};

    // Lookups, in the frame's picker numbers; this size calls "SelectModalidades".
    profile.captionIsAction = true;                                   // "View Record", "Record Will Be Added" …
    profile.controls.viewEditable = {QStringLiteral("?KE24:RANDOM")}; // "Random:" stays usable under view
    // The button names follow infoTab, where the same field has a different button in each window:
    // the event code uses "?CALLLOOKUP:3" here and "?CALLLOOKUP" in the other. The closing number
    // is the picker and stays the same for a field in both.
    if (elite) {
        eventLookups(profile, {{"CODIGODEEVENTO", "?CALLLOOKUP:3", 2},
                               {"TATAMIMATSNO", "?CALLLOOKUP:21", 1},
                               {"CATEGORIA", "?CALLLOOKUP:2", 3}});
    } else {
        // Names the procedure for picker 5, which the modality uses just below. The elite window
        // has no modality entry and leaves the names as they are.
        profile.pickerNames.insert(5, QStringLiteral("SelectModalidades"));
        eventLookups(profile, {{"CODIGODEEVENTO", "?CALLLOOKUP", 2},
                               {"TATAMIMATSNO", "?CALLLOOKUP:2", 1},
                               {"MODALIDAD", "?CALLLOOKUP:3", 5},
                               {"DIVICION", "?CALLLOOKUP:4", 4},
                               {"CATEGORIA", "?CALLLOOKUP:5", 3}});
    }
    for (int n = 1; n <= 16; ++n) {
        const Slot r = qv::kumite::registrationEntry(n);
        // slotButton is asked again, as when the tab was drawn, so the two cannot drift apart.
        // Picker 6 is the one that the window of four uses for its registrations too.
        profile.lookups.push_back({boxOf(r.name), fieldOf(r.name), slotButton(elite, n), 6, fieldOf(r.dojo)});
    }

    // The charts' entries and the close flag write as soon as they are accepted.
    profile.writeOnAccept << QStringLiteral("?KE24:CERRAR");
    auto slotEntries = [&](const Slot& x) { writeSlotOnAccept(profile, x); };
    for (const s16::Key* k : {&s.a, &s.b}) {
        for (const Slot& x : k->position)
            slotEntries(x);
        // The twelve slots of a key beyond its eight first-round positions: six of rounds two and
        // three, the winner and five of the repechage.
        for (const Slot* x : {&k->a2r, &k->a2a, &k->b2r, &k->b2a, &k->a3r, &k->b3a, &k->winner, &k->aa, &k->bb, &k->t1,
                              &k->oneB, &k->oneW})
            slotEntries(*x);
    }
    // 22 controls for 20 bout numbers, since GANAA and REPECA3 are each shown twice. An entry is
    // listed by control, so the second ones, ending in ":2", need their own place here.
    writeOnAccept(profile, {"RONDA1ACM1", "RONDA1ACM2", "RONDA1ACM3", "RONDA1ACM4", "RONDA2ACM1", "RONDA2ACM2",
                            "RONDA3ACM1", "RONDA1BCM1", "RONDA1BCM2", "RONDA1BCM3", "RONDA1BCM4", "RONDA2BCM1",
                            "RONDA2BCM2", "RONDA3BCM1", "GANAA",      "GANAA:2",    "REPECA1",    "REPECA2",
                            "REPECA1_B",  "REPECA2_B",  "REPECA3",    "REPECA3:2"});
    profile.registrarButtons = {QStringLiteral("?BUTTON2"), QStringLiteral("?BUTTON1"), QStringLiteral("?BUTTON5"),
                                QStringLiteral("?BUTTON6")};
    // These are the places on the chart, not the registrations: roundOnePosition counts 1 to 16
    // across both keys. Name and dojo of each make 32 entries.
    for (int n = 1; n <= 16; ++n) {
        const Slot x = qv::kumite::roundOnePosition(n);
        profile.manualEntries << boxOf(x.name) << boxOf(x.dojo);
    }
    profile.advance = s16::advance;
    profile.readyPair = s16::readyPair;
    profile.resetChart = s16::resetChart;
    // The one rule function that differs between the two windows; advancing, the ready pair and
    // the reset are the same for both.
    profile.anyResult = elite ? s16::anyEliteResultFlag : s16::anyResultFlag;
    // The hook receives nothing but the record, so the lambda supplies the number of competitors,
    // 16. The profile of four sets no such hook.
    profile.saveContinue = [](qv::db::Record& r) { qv::kumite::registerCompetitors(r, 16); };
    return profile;
}

} // namespace

// The profile is built at the first call and kept until the program ends, so forms can hold the
// reference.
const BracketProfile& sixteenProfile()
{
    static const BracketProfile profile = makeSixteenProfile(false);
    return profile;
}

// Kept apart from the other profile, because a form reads its window and button names from the one
// it was given.
const BracketProfile& eliteSixteenProfile()
{
    static const BracketProfile profile = makeSixteenProfile(true);
    return profile;
}

// Registers both windows under the names that windowHead also received. Building the profile waits
// until a procedure is called; each call then makes a new form on the shared profile.
void registerSixteenForm(Runtime& rt)
{
    fw::registerProcedure(rt, QStringLiteral("UpdateKumiteIndividual16"), [](Runtime& r, qv::db::ThreadContext& c) {
        return std::make_unique<BracketForm>(r, c, sixteenProfile(), bracketFormDecl(sixteenProfile()));
    });
    fw::registerProcedure(
        rt, QStringLiteral("UpdateKumiteIndividualElite16"), [](Runtime& r, qv::db::ThreadContext& c) {
            return std::make_unique<BracketForm>(r, c, eliteSixteenProfile(), bracketFormDecl(eliteSixteenProfile()));
        });
}

} // namespace qv::arenadesk::kumite
