// UpdateKumiteIndividual and UpdateKumiteIndividualElite8: the eight-competitor brackets as tables of differences
// for the bracket frame: their window ("Kumite Individual 8 Competidores", "… Elite", four tabs), result pairs,
// on-deck boxes, bout-list buttons, reports, lookups, draw and advancement. The elite bracket shares the chart; it
// draws by category alone, lets one dojo meet in round one, has no division or modality of its own, shows
// "RESULTADO" (the advancement shown, not stored) and gives its medals by the elite rules.
#include "kumite_rules/bracket8.h"
#include "arenadesk/kumite/bracket_form.h"
#include "arenadesk/kumite/chart_parts.h"
#include "arenadesk/kumite/kumite.h"
#include "kumite_rules/registrations.h"
#include "arenadesk/window_head.h"

namespace qv::arenadesk::kumite {

using namespace qv::fw;
using namespace qv::arenadesk::kumite::parts;

namespace {

// style() copies these three tips into the plain chart's style on its first call. They are set
// while the program starts, so the profiles must not be built from another file's static
// initialiser, where the strings could still be empty.
const QString kResultTip = QStringLiteral(
    "Check the box to advance this competitor as the winner of the bout; the opponent loses. With the scoreboard, "
    "\"Get Results\" brings the winner back and fills the box, and the chart advances.");
const QString kOnDeckTip = QStringLiteral(
    "With a read-up (on-deck) screen set up for this event, the box shows this bout's two competitors on it as the "
    "ones to get ready for the next bout.");
const QString kBoutTip = QStringLiteral(
    "Calls the scoreboard on which the two competitors of this bout compete; the winner then advances on the chart.");

// The elite window's prompt and the profile's statusControl both take the name from here, so the
// two cannot drift apart.
const QString kStatusText = QStringLiteral("?STATUSTEXT");

// The chart's rows: prompts 42 wide, the result boxes tipped; the elite rows name their dojo and points entries,
// which takes wider bouts and columns.
const ChartStyle& style(bool elite)
{
    // the eight-competitor chart's bout buttons show their picture at 19 by 19
    static const ChartStyle s{kResultTip, kBoutTip, kOnDeckTip, false, 180, false, false, 62, 40, 19};
    // The values fill ChartStyle by position, so a field added in the middle of that struct would
    // shift them without an error wherever the types still fit. The width 0 has no effect here:
    // the elite tabs lay out their bouts with eliteBout and take only slotRow from the shared
    // parts.
    static const ChartStyle e{eliteResultTip(), eliteBoutTip(), eliteOnDeckTip(), false, 0, true, true, 56, 36};
    return elite ? e : s;
}

// The left edge of a chart column (0, 1, 2).
int col(bool elite, int n)
{
    // The columns start at 6, 190 and 374, or at 6, 290 and 574 for the elite. A plain bout is 180
    // wide, which leaves a gap of 4. An elite bout ends 280 after its left edge (row 214, gap 4,
    // then label, number and button to 62), which leaves the same gap.
    return 6 + n * (elite ? 284 : 184);
}

// One bout: its two slot rows, and below them the bout-list button, the bout number and the on-deck box.
void boutBox(std::vector<ControlDecl>& page, bool elite, const QString& label, const QString& first,
             const QString& second, const qv::kumite::Slot& a, const qv::kumite::Slot& b, const QString& boutButton,
             const QString& number, const QString& onDeck, const QString& onDeckText, int x, int y)
{
    // The list fills BoutBox by position: the empty item is numberName, and the closing 42
    // replaces the default prompt width of 52.
    parts::boutBox(page, style(elite),
                   {label, first, second, a, b, boutButton, number, {}, onDeck, onDeckText, x, y, 42});
}

// Builds the left column from the top down, with y carried from one block to the next so that a
// row added or dropped moves everything below it. The registration list and the buttons stand at
// fixed places instead. Several steps change the control added last, so the order of the calls
// matters.
ControlDecl infoTab(bool elite)
{
    ControlDecl page = control(ControlKind::Tab, {}, QStringLiteral("&1) Info General"), {});
    auto& c = page.children;
    c.push_back(heading(elite ? QStringLiteral("Individual Kumite Competition Elite info")
                              : QStringLiteral("Individual Kumite Competition info"),
                        10, 40, 200));
    std::vector<InfoRow> rows = {
        {"&Tatami Mats No:", "TATAMIMATSNO", "@s30", 100, "?CALLLOOKUP:5", false},
        {"ID Individual KUMITE  Event number", "IDNUMERODEEVENTOKINDIVIDUAL", "@n-14", 50, nullptr, true},
        {"Event date:", "FECHAEVENTO", "@d17", 50, nullptr, false},
        {"Event code:", "CODIGODEEVENTO", "@s20", 100, "?CALLLOOKUP", false},
        {"Tournament name:", "NOMBREDELEVENTO", "@s50", 140, nullptr, false},
        {"Address:", "DIRECIONDELEVENTO", "@s50", 140, nullptr, false},
        {"Category:", "CATEGORIA", elite ? "@s20" : "@s45", 100, "?CALLLOOKUP:2", false},
    };
    // These go in after the category and before infoRows measures the list, so the plain window's
    // y comes out two rows lower than the elite's at this point.
    if (!elite) {
        rows.push_back({"Division:", "DIVICION", "@s45", 100, "?CALLLOOKUP:3", false});
        rows.push_back({"Modality:", "MODALIDAD", "@s45", 100, "?CALLLOOKUP:4", false});
    }
    // The rows start at 54, and the returned y is the first free row under them.
    int y = infoRows(c, rows, 54, 70);
    if (elite) { // the label stands where the other brackets show the modality
        ControlDecl label = heading(QStringLiteral("ELITE"), 10, y, 60);
        label.at.h = 16;
        label.font.size = 14;
        label.font.weight = 700;
        c.push_back(label);
        c.push_back(categoryInfo(82, y + 2, 114)); // the category's division, under the category
        // The label is 16 high, so 18 leaves a gap of 2 before "Queue:".
        y += 18;
    }
    // the event number's long prompt takes the room its short entry leaves on its row
    for (ControlDecl& d : c)
        if (d.kind == ControlKind::Prompt && d.text.startsWith(QLatin1String("ID Individual KUMITE")))
            d.at.w = 122;
        else if (d.kind == ControlKind::Entry && d.use.endsWith(QLatin1String(":IDNUMERODEEVENTOKINDIVIDUAL")))
            d.at.x = 134;
    // The returned y is that of the spin box and not of the row after it, so the counters below
    // land on the same line as "Random:", from x 120 on.
    y = queueAndRandom(c, y, 70);
    // This relies on the spin box being the control added last, so it has to stay between
    // queueAndRandom and counters.
    if (elite) // "Random:" in six places
        c.back().picture = QStringLiteral("@n-6.0");
    if (elite)
        counters(c, QStringLiteral("Competitors total:"), 120, y, 64, QStringLiteral("@n-10"),
                 QStringLiteral("@n-10.0"));
    else
        counters(c, QStringLiteral("Competitors total:"), 120, y, 64);
    // Leaves the line shared by "Random:" and the counters. The three check boxes then stand side
    // by side from 10, 94 and 178 and end at 248, short of the registration list.
    y += 16;
    c.push_back(fieldCheck("REGISRC1B", QStringLiteral("YES/NO Registrar"), {10, y, 80, 10}));
    // The name is given because makeEightProfile lists "?KE24:CERRAR:2" among the entries that
    // write on accept; the default name would be "?KE24:CERRAR" and would not match.
    c.push_back(
        fieldCheck("CERRAR", QStringLiteral("Close SB Windows:"), {94, y, 80, 10}, QStringLiteral("?KE24:CERRAR:2")));
    c.push_back(fieldCheck("MANUALENTRY", QStringLiteral("Manual Entry:"), {178, y, 70, 10}));

    // the registration list
    static const char* const pictureButtons[] = {"?CALLLOOKUP:13", "?CALLLOOKUP:15", "?CALLLOOKUP:14",
                                                 "?CALLLOOKUP:17", "?CALLLOOKUP:16", "?CALLLOOKUP:18",
                                                 "?CALLLOOKUP:19", "?CALLLOOKUP:28"};
    // The frame runs from 36 to 184. The eighth row starts at 48 + 7 * 17 = 167 and its button is
    // 11 high, so the list ends at 178, inside the frame.
    if (elite) // under its heading
        c.push_back(control(ControlKind::Group, {}, QStringLiteral("Competitor Registration"), {258, 36, 296, 148}));
    for (int n = 1; n <= 8; ++n) {
        const qv::kumite::Slot s = qv::kumite::registrationEntry(n);
        // The elite rows start lower, to clear the frame's caption, and stand 17 apart instead of
        // 18, so that both lists end at nearly the same height: the eighth row is at 167 here and
        // at 166 in the plain window.
        const int ry = elite ? 48 + (n - 1) * 17 : 40 + (n - 1) * 18;
        c.push_back(promptAt(QStringLiteral("Registracion Competidor %1:").arg(n), 262, ry, 90));
        c.push_back(promptAt(QStringLiteral("Name:"), 352, ry, 22));
        // The ":3" is part of the control's name. The lookups in makeEightProfile build the same
        // name from the same field, so the two must change together.
        c.push_back(entryAt(fieldOf(s.name), QStringLiteral("@s30"), 374, ry, 76,
                            QLatin1Char('?') + fieldOf(s.name) + QStringLiteral(":3")));
        // The button numbers do not follow the competitor's: the second registration has
        // "?CALLLOOKUP:15" and the third has 14. makeEightProfile holds the same table, and a
        // difference between the two would attach a button to another competitor's entry.
        c.push_back(pickButton(QString::fromLatin1(pictureButtons[n - 1]), n, {452, ry, 12, 11}));
        c.push_back(promptAt(QStringLiteral("&Dojo:"), 468, ry, 20));
        c.push_back(entryAt(fieldOf(s.dojo), QStringLiteral("@s20"), 490, ry, 60));
    }
    const struct {
        const char* name;
        const char* text;
        int x, y, w;
    } buttons[] = {
        {"?BUTTON6", "RESET KEY CHART", 262, 190, 70},      {"?BUTTON5", "RESET REGISTER KEY", 336, 190, 74},
        {"?BUTTON1:2", "RANDOM SELECT", 414, 190, 64},      {"?BUTTON2", "Registrar Competidores", 482, 190, 70},
        {"?BUTTON3", "Print Category Chart", 262, 208, 88}, {"?BUTTON4", "Print Competitors list", 354, 208, 88},
        {"?BUTTON7", "Print Repeca Chart", 446, 208, 88},   {"?BUTTON16", "SAVE Event And Continue", 10, 236, 110},
    };
    // "?BUTTON16" must stay the last item of the table, because the tip after the loop goes to
    // whichever control was added last.
    for (const auto& b : buttons) {
        QString text = QString::fromLatin1(b.text);
        if (elite && text.startsWith(QLatin1String("Print"))) { // "Print Category", "Print Repeca"
            // "Print Category Chart" becomes "Print Category", while "Print Competitors list" has
            // nothing to lose and stays whole. The resulting caption also serves as the button's
            // tip.
            text.remove(QLatin1String(" Chart"));
            c.push_back(tipped(button(QString::fromLatin1(b.name), text, {b.x, b.y, b.w, 14}), text));
            continue;
        }
        c.push_back(button(QString::fromLatin1(b.name), text, {b.x, b.y, b.w, 14}));
    }
    // Both windows get this tip; the elite exception below concerns the other buttons.
    c.back().tip = saveAndContinueTip();
    if (!elite) { // the elite window's registration buttons carry no tips
        // The buttons are found again by name, so a name changed in the table above would lose its
        // tip without any error. "?BUTTON1:2" is the random draw and is not to be confused with
        // "?BUTTON1", the RESULTADO button of the window itself.
        for (ControlDecl& b : c) {
            if (b.name == QLatin1String("?BUTTON1:2"))
                b.tip = QStringLiteral("Selects the competitors of the chart at random. Choose the division and the "
                                       "category first; the competitors must be registered and active for kumite in "
                                       "the active tournament. Competitors that the registration screen shows in red "
                                       "must be entered by hand. When more competitors are registered than this "
                                       "chart holds, a warning suggests the larger chart.");
            else if (b.name == QLatin1String("?BUTTON6"))
                b.tip = QStringLiteral(
                    "Clears every competitor from the chart on tabs 2 and 3; the registered competitors stay.");
            else if (b.name == QLatin1String("?BUTTON5"))
                b.tip = QStringLiteral("Clears the registered competitors, typed or drawn.");
            else if (b.name == QLatin1String("?BUTTON2"))
                b.tip = QStringLiteral("Registrar Competidores");
        }
    }
    return page;
}

// The program's mark at the top right of a chart tab.
ControlDecl mark(int x, int y)
{
    ControlDecl logo = control(ControlKind::Image, {}, {}, {x, y, 60, 54});
    logo.icon = QStringLiteral("qvn1024.png");
    return logo;
}

// The elite window puts the key B captions at the foot of its chart tabs and the mark at their top right.
constexpr int kFootY = 272;

// Lays the rounds out from left to right: the four opening bouts in the first column, the two
// semifinals in the second, the final and the champion in the third. Key A fills the upper half
// and key B the lower, with the final between them.
ControlDecl keysTab()
{
    const auto& s = qv::kumite::eight::seats();
    ControlDecl page = control(ControlKind::Tab, {}, QStringLiteral("&2) Llaves"), {});
    auto& c = page.children;
    c.push_back(heading(QStringLiteral("Division 2, 4, 8 Competitors"), 10, 38, 120));
    c.push_back(heading(QStringLiteral("1st Round A Key Competition:"), 10, 48, 170));
    c.push_back(heading(QStringLiteral("2nd Round A Key Competition:"), col(false, 1) + 4, 48, 170));
    c.push_back(heading(QStringLiteral("3rd Round A Key Competition:"), col(false, 2) + 4, 48, 170));
    const auto& p = s.position;
    for (int b = 0; b < 4; ++b) {
        // The bouts start at 60, 116, 184 and 240. The extra 12 from the third on makes room for
        // the key B heading at 172, level with the second column's.
        const int y = 60 + b * 56 + (b >= 2 ? 12 : 0);
        if (b == 2)
            c.push_back(heading(QStringLiteral("1st Round B Key Competition:"), 10, y - 12, 170));
        // Bout b seats positions 2b and 2b + 1, counted from 0, while the captions and field names
        // count from 1. For b = 2 that gives Competidor5 and Competidor6 from p[4] and p[5],
        // "?BUTTON11", RONDA1ACM3 and ONDECK3.
        boutBox(c, false, QString::number(b + 1), QStringLiteral("Competidor%1:").arg(2 * b + 1),
                QStringLiteral("Competidor%1:").arg(2 * b + 2), p[static_cast<size_t>(2 * b)],
                p[static_cast<size_t>(2 * b + 1)], QStringLiteral("?BUTTON%1").arg(9 + b),
                QStringLiteral("RONDA1ACM%1").arg(b + 1), QStringLiteral("ONDECK%1").arg(b + 1),
                b == 0 ? QStringLiteral("Ondeck 1:") : QStringLiteral("Ondeck %1").arg(b + 1), 6, y);
    }
    // Buttons and on-deck boxes keep counting across the rounds (13 to 15, and 5 to 7), while the
    // bout number fields start again at 1 in each round. The same pairs of slots appear in
    // makeEightProfile, where their result boxes are made to exclude each other.
    boutBox(c, false, QStringLiteral("R-1"), QStringLiteral("Competidor A:"), QStringLiteral("Competidor A:"), s.semiAR,
            s.semiAA, QStringLiteral("?BUTTON13"), QStringLiteral("RONDA2ACM1"), QStringLiteral("ONDECK5"),
            QStringLiteral("Ondeck 5"), col(false, 1), 84);
    c.push_back(heading(QStringLiteral("2nd Round B Key Competition:"), col(false, 1) + 4, 172, 170));
    boutBox(c, false, QStringLiteral("R-2"), QStringLiteral("Competidor B:"), QStringLiteral("Competidor B:"), s.semiBR,
            s.semiBA, QStringLiteral("?BUTTON14"), QStringLiteral("RONDA2ACM2"), QStringLiteral("ONDECK6"),
            QStringLiteral("Ondeck 6"), col(false, 1), 184);
    c.push_back(heading(QStringLiteral("3rd  Round B Key Competition:"), col(false, 2) + 4, 172, 170));
    boutBox(c, false, QStringLiteral("F-1"), QStringLiteral("Competidor A:"), QStringLiteral("Competidor B:"), s.finalA,
            s.finalB, QStringLiteral("?BUTTON15"), QStringLiteral("RONDA3ACM1"), QStringLiteral("ONDECK7"),
            QStringLiteral("Ondeck7"), col(false, 2), 114);
    const int gx = col(false, 2);
    // The champion has no opponent, so this group is put together by hand instead of through
    // boutBox. Its children are placed in the tab's coordinates and not relative to the group,
    // which is why gx is added to each of them.
    ControlDecl win = control(ControlKind::Group, {}, QStringLiteral("G-1"), {gx, 184, style(false).boutWidth, 34});
    slotRow(win.children, style(false), QStringLiteral("Competidor WIN:"), s.champion, gx + 2, 192, 42);
    win.children.push_back(
        tipped(checkAt({}, QStringLiteral("Ondeck8"), use(QStringLiteral("ONDECK8")), {gx + 46, 205, 60, 10}),
               style(false).onDeckTip));
    // push_back stores a copy, so everything the group is to contain must be in it by now.
    c.push_back(win);
    return page;
}

// The two repechage bouts stand in the first column, the bout between their winners in the second
// and the bronze winner in the third. The bout buttons are 17 to 19, since "?BUTTON16" is the save
// button of the first tab, and the on-deck boxes continue with 9 to 11.
ControlDecl thirdsTab()
{
    const auto& s = qv::kumite::eight::seats();
    ControlDecl page = control(ControlKind::Tab, {}, QStringLiteral("&3) Finales Terceros"), {});
    auto& c = page.children;
    c.push_back(heading(QStringLiteral("Final results S 3rd y 3rd"), 10, 38, 120));
    c.push_back(heading(QStringLiteral("1st Round A Key Competition:"), 10, 50, 170));
    boutBox(c, false, QStringLiteral("R-1"), QStringLiteral("Ronda A 1:"), QStringLiteral("Ronda A 2:"), s.repA1,
            s.repA2, QStringLiteral("?BUTTON17"), QStringLiteral("REPECA1"), QStringLiteral("ONDECK9"),
            QStringLiteral("Ondeck9"), 6, 62);
    c.push_back(heading(QStringLiteral("1st Round B Key Competition:"), 10, 120, 170));
    boutBox(c, false, QStringLiteral("R-1"), QStringLiteral("Ronda B 1:"), QStringLiteral("Ronda B 2:"), s.repB1,
            s.repB2, QStringLiteral("?BUTTON18"), QStringLiteral("REPECA2"), QStringLiteral("ONDECK10"),
            QStringLiteral("Ondeck 10"), 6, 132);
    c.push_back(heading(QStringLiteral("2nd Round A Key Competition:"), col(false, 1) + 4, 82, 170));
    boutBox(c, false, QStringLiteral("R-2"), QStringLiteral("Competidor A:"), QStringLiteral("Competidor B:"),
            s.repWinA, s.repWinB, QStringLiteral("?BUTTON19"), QStringLiteral("REPECA3"), QStringLiteral("ONDECK11"),
            QStringLiteral("Ondeck 11"), col(false, 1), 94);
    c.push_back(heading(QStringLiteral("2nd Round A Key Competition:"), col(false, 2) + 4, 94, 170));
    // This position has no on-deck box, so the group is 24 high where the champion's is 34.
    ControlDecl win = control(ControlKind::Group, {}, {}, {col(false, 2), 106, style(false).boutWidth, 24});
    slotRow(win.children, style(false), QStringLiteral("Competidor W:"), s.bronze, col(false, 2) + 2, 114, 42);
    c.push_back(win);
    return page;
}

// The elite chart's bout: its two slot rows (the result boxes last), and at their right, level with the gap between
// them, its label, its bout number and its bout-list button; its on-deck box above the first row or under the second.
struct EliteBout {
    // An empty text leaves the label out, as repechage B does. It must not be null, because
    // eliteBout reads its first character.
    const char* label;
    QString first, second;
    // These refer to the caller's slots and copy nothing, so the slots have to outlive the call to
    // eliteBout.
    const qv::kumite::Slot &a, &b;
    const char* button;
    const char* number;
    const char* onDeck;
    const char* onDeckText;
    // True puts the on-deck box one row above the first slot, false one row under the second: for
    // y = 100 that is 88 or 124.
    bool deckAbove;
    int x, y; // the first row
};

// By the rule for slotRow a row with these prompts is 42 + 180 = 222 wide at the default widths.
// The elite style takes 6 from the name and 4 from the dojo, which makes 212, and 214 covers it.
constexpr int kEliteRow = 12, kElitePrompt = 42, kEliteRowWidth = 214;

void eliteBout(std::vector<ControlDecl>& c, const EliteBout& d)
{
    slotRow(c, style(true), d.first, d.a, d.x, d.y, kElitePrompt);
    slotRow(c, style(true), d.second, d.b, d.x, d.y + kEliteRow, kElitePrompt);
    // For bout 1 at (6, 72) this gives bx = 224 and gap = 78: the number entry starts at 242 and
    // the button ends at 286, just before the second column at 290.
    const int bx = d.x + kEliteRowWidth + 4, gap = d.y + kEliteRow / 2;
    if (*d.label)
        c.push_back(promptAt(QString::fromLatin1(d.label), bx, gap, 16));
    c.push_back(entryAt(use(QString::fromLatin1(d.number)), QStringLiteral("@n-10B"), bx + 18, gap, 30));
    // The button has no caption, only its icon. It starts one unit above the entry because it is
    // 12 high and is centred on the line.
    ControlDecl bout = tipped(button(QString::fromLatin1(d.button), {}, {bx + 50, gap - 1, 12, 12}), eliteBoutTip());
    bout.icon = QStringLiteral("kumite1.png");
    c.push_back(bout);
    const int deckY = d.deckAbove ? d.y - kEliteRow : d.y + 2 * kEliteRow;
    c.push_back(tipped(checkAt({}, QString::fromLatin1(d.onDeckText), use(QString::fromLatin1(d.onDeck)),
                               {d.x + kElitePrompt, deckY, 60, 10}),
                       eliteOnDeckTip()));
}

// A position without a bout (the winner, the bronze bout's winner): its label, its row and, above it, its on-deck box
// (none when `onDeck` is null).
void eliteWinner(std::vector<ControlDecl>& c, const char* label, const QString& prompt, const qv::kumite::Slot& s,
                 const char* onDeck, const char* onDeckText, int x, int y)
{
    slotRow(c, style(true), prompt, s, x, y, kElitePrompt);
    // The label is added without a test, so an empty one, as the bronze row passes, gives an empty
    // prompt. It must not be left null.
    c.push_back(promptAt(QString::fromLatin1(label), x + kEliteRowWidth + 4, y, 16));
    // onDeckText is read only inside this branch, so it may be null whenever onDeck is.
    if (onDeck)
        c.push_back(tipped(checkAt({}, QString::fromLatin1(onDeckText), use(QString::fromLatin1(onDeck)),
                                   {x + kElitePrompt, y - kEliteRow, 60, 10}),
                           eliteOnDeckTip()));
}

// Holds the same slots, fields and buttons as keysTab in a wider layout, so a change to a bout's
// names has to be made in both. Only the places, the captions' heights and the mark differ in what
// the user sees of the bracket's structure.
ControlDecl eliteKeysTab()
{
    const auto& s = qv::kumite::eight::seats();
    ControlDecl page = control(ControlKind::Tab, {}, QStringLiteral("&2) Llaves"), {});
    auto& c = page.children;
    const int c1 = col(true, 1), c2 = col(true, 2);
    c.push_back(heading(QStringLiteral("Division 2, 4, 8 Competitors"), c2 + 120, 36, 120));
    // With the third column at 574 the mark covers 774 to 834, inside the sheet's width of 854.
    c.push_back(mark(c2 + 200, 58));
    c.push_back(heading(QStringLiteral("1st Round A Key Competition:"), 10, 48, 170));
    c.push_back(heading(QStringLiteral("2nd Round A Key Competition:"), c1 + 4, 48, 170));
    c.push_back(heading(QStringLiteral("3rd Round A Key Competition:"), c2 + 4, 48, 170));
    // The captions at 272 still fit on the sheet, whose lower edge in the elite window is at 286.
    c.push_back(heading(QStringLiteral("1st Round B Key Competition:"), 10, kFootY, 170));
    c.push_back(heading(QStringLiteral("2nd Round B Key Competition:"), c1 + 4, kFootY, 170));
    c.push_back(heading(QStringLiteral("3rd  Round B Key Competition:"), c2 + 4, kFootY, 170));
    // round one: the boxes of bouts 1 and 3 above them, of bouts 2 and 4 under them
    const auto& p = s.position;
    const char* const buttons[] = {"?BUTTON9", "?BUTTON10", "?BUTTON11", "?BUTTON12"};
    const char* const numbers[] = {"RONDA1ACM1", "RONDA1ACM2", "RONDA1ACM3", "RONDA1ACM4"};
    const char* const decks[] = {"ONDECK1", "ONDECK2", "ONDECK3", "ONDECK4"};
    const char* const deckTexts[] = {"Ondeck 1:", "Ondeck 2", "Ondeck 3", "Ondeck 4"};
    const char* const labels[] = {"1", "2", "3", "4"};
    // Bouts 1 and 2, like 3 and 4, stand 28 apart, and two rows take 24 of that, so no on-deck box
    // fits between them. The boxes therefore go outwards, at 60, 124, 140 and 204.
    const int rowY[] = {72, 100, 152, 180};
    for (size_t b = 0; b < 4; ++b)
        eliteBout(c, {labels[b], QStringLiteral("Competidor%1:").arg(2 * b + 1),
                      QStringLiteral("Competidor%1:").arg(2 * b + 2), p[2 * b], p[2 * b + 1], buttons[b], numbers[b],
                      decks[b], deckTexts[b], b % 2 == 0, 6, rowY[b]});
    // Each later bout stands halfway between the two before it: 86 between 72 and 100, 166 between
    // 152 and 180, and the final's 126 between 86 and 166. Moving a first-round row means moving
    // these as well.
    eliteBout(c, {"R-1", QStringLiteral("Competidor A:"), QStringLiteral("Competidor A:"), s.semiAR, s.semiAA,
                  "?BUTTON13", "RONDA2ACM1", "ONDECK5", "Ondeck 5", true, c1, 86});
    eliteBout(c, {"R-2", QStringLiteral("Competidor B:"), QStringLiteral("Competidor B:"), s.semiBR, s.semiBA,
                  "?BUTTON14", "RONDA2ACM2", "ONDECK6", "Ondeck 6", true, c1, 166});
    eliteBout(c, {"F-1", QStringLiteral("Competidor A:"), QStringLiteral("Competidor B:"), s.finalA, s.finalB,
                  "?BUTTON15", "RONDA3ACM1", "ONDECK7", "Ondeck7", true, c2, 126});
    eliteWinner(c, "G-1", QStringLiteral("Competidor WIN:"), s.champion, "ONDECK8", "Ondeck8", c2, 186);
    return page;
}

// The second-round bout at 102 lies halfway between the repechages at 72 and 132. The bronze row
// at 108 is level with the gap between that bout's two rows.
ControlDecl eliteThirdsTab()
{
    const auto& s = qv::kumite::eight::seats();
    ControlDecl page = control(ControlKind::Tab, {}, QStringLiteral("&3) Finales Terceros"), {});
    auto& c = page.children;
    const int c1 = col(true, 1), c2 = col(true, 2);
    c.push_back(heading(QStringLiteral("Final results S 3rd y 3rd"), 10, 36, 120));
    c.push_back(mark(c2 + 200, 40));
    c.push_back(heading(QStringLiteral("1st Round A Key Competition:"), 10, 48, 170));
    c.push_back(heading(QStringLiteral("2nd Round A Key Competition:"), c1 + 4, 48, 170));
    c.push_back(heading(QStringLiteral("1st Round B Key Competition:"), 10, kFootY, 170));
    c.push_back(heading(QStringLiteral("2nd Round A Key Competition:"), c1 + 4, kFootY, 170));
    // repechage A with its box above, repechage B (no label) with its box under it
    eliteBout(c, {"R-1", QStringLiteral("Ronda A 1:"), QStringLiteral("Ronda A 2:"), s.repA1, s.repA2, "?BUTTON17",
                  "REPECA1", "ONDECK9", "Ondeck9", true, 6, 72});
    eliteBout(c, {"", QStringLiteral("Ronda B 1:"), QStringLiteral("Ronda B 2:"), s.repB1, s.repB2, "?BUTTON18",
                  "REPECA2", "ONDECK10", "Ondeck 10", false, 6, 132});
    eliteBout(c, {"R-2", QStringLiteral("Competidor A:"), QStringLiteral("Competidor B:"), s.repWinA, s.repWinB,
                  "?BUTTON19", "REPECA3", "ONDECK11", "Ondeck 11", true, c1, 102});
    eliteWinner(c, "", QStringLiteral("Competidor W:"), s.bronze, nullptr, nullptr, c2, 108);
    return page;
}

WindowDecl eightWindow(bool elite)
{
    // The width follows from the third column: the elite bouts there end at 574 + 280 = 854 and
    // the plain ones at 374 + 180 = 554.
    WindowDecl w =
        windowHead(elite ? QStringLiteral("UpdateKumiteIndividualElite8") : QStringLiteral("UpdateKumiteIndividual"),
                   elite ? QStringLiteral("Kumite Individual 8 Competidores Elite")
                         : QStringLiteral("Kumite Individual 8 Competidores"),
                   {0, 0, elite ? 862 : 560, 306}, SystemMenu | MdiChild | Resizable | Maximizable);
    w.savePosition = false;
    // The elite sheet is 16 lower in height, so it ends at 286 and leaves the strip below it, from
    // 288 to 302, for the RESULTADO button and the status text. The plain sheet runs down to 302.
    ControlDecl sheet =
        control(ControlKind::Sheet, QStringLiteral("?CURRENTTAB"), {}, {4, 20, elite ? 854 : 552, elite ? 266 : 282});
    // The results tab must remain the last child, since the elite changes below reach it through
    // back().
    sheet.children = {infoTab(elite), elite ? eliteKeysTab() : keysTab(), elite ? eliteThirdsTab() : thirdsTab(),
                      resultsTab(QStringLiteral("&4) Resultados"), QStringLiteral("Third-place bronze:"), elite)};
    if (elite) { // the medals as their design gives them, the fourth place's points beside the last
        ControlDecl& medals = sheet.children.back();
        // This runs before the points entry is added, so that entry keeps its own numeric picture.
        for (ControlDecl& m : medals.children)
            if (m.kind == ControlKind::Entry)
                m.picture = QStringLiteral("@s45");
        // This takes the last child to be the fourth place's entry. It is a reference into the
        // vector, so the points entry may be added only after its last use: push_back can move the
        // elements and leave the reference dangling.
        const ControlDecl& last = medals.children.back();
        ControlDecl points = entryAt(use(QStringLiteral("CUARTOLUGARPUNTOS")), QStringLiteral("@n-7B"),
                                     last.at.x + last.at.w + 4, last.at.y, 40);
        points.font = last.font;
        points.at.h = last.at.h;
        // Images to the left of the last entry keep their place. Those to its right move to 6
        // units past the points entry, which would otherwise cover them.
        for (ControlDecl& m : medals.children) // the right-hand mark beyond the points
            if (m.kind == ControlKind::Image && m.at.x > last.at.x)
                m.at.x = points.at.x + points.at.w + 6;
        medals.children.push_back(points);
    }
    // The window receives a copy, so changes to the sheet have to be finished before this line.
    w.controls.push_back(sheet);
    ControlDecl save =
        tipped(button(QStringLiteral("?SAVE"), QStringLiteral("Advance Key RESULTADO"), {4, 3, 96, 14}), advanceTip());
    save.icon = QStringLiteral("SAVE.ICO");
    w.controls.push_back(save);
    w.controls.push_back(tipped(
        button(QStringLiteral("?BUTTON8"), QStringLiteral("Get Results"), {104, 3, 60, 14}),
        QStringLiteral("With this button you get the results from the past competition to the screen by clicking get "
                       "results the competition results of the scoreboard or pass to the competition chart.")));
    // The top row is packed with gaps of 4: the advance button covers 4 to 100, "Get Results" 104
    // to 164, and "&OK" starts at 168.
    okCancel(w.controls, 168, elite);
    // Both windows own a "?BUTTON1", but in the plain one it is hidden and placed at x 600, beyond
    // the window's width of 560.
    if (elite) { // at the bottom left: the advancement shown, not stored; beside it the request's text
        w.controls.push_back(button(QStringLiteral("?BUTTON1"), QStringLiteral("RESULTADO"), {4, 288, 60, 14}));
        w.controls.push_back(control(ControlKind::Prompt, kStatusText, {}, {72, 290, 120, 10}));
    } else
        w.controls.push_back(
            button(QStringLiteral("?BUTTON1"), QStringLiteral("RESULTADO"), {600, 3, 50, 14}).with(Hidden));
    return w;
}

// Ties the window to the frame's behaviour through control names written as plain strings. The
// compiler does not check that a name here matches one in the tabs above, so a renamed control has
// to be followed through both.
BracketProfile makeEightProfile(bool elite)
{
    namespace e = qv::kumite::eight;
    const auto& s = e::seats();
    BracketProfile profile;
    profile.seats = 8;
    // The profile keeps a pointer to the draw table, not a copy, so the table must live as long as
    // the profile, which the two functions below keep until the program ends.
    profile.draw = elite ? &qv::kumite::eliteDrawSize(8) : &qv::kumite::drawSize(8);
    if (!elite)
        profile.modality = QStringLiteral("Kumite Individual 8");
    profile.drawByDivision = !elite;
    profile.categoryInfo = elite;
    profile.window = eightWindow(elite);
    profile.controls.viewEditable = {QStringLiteral("?KE24:RANDOM")}; // "Random:" stays usable under view
    if (elite) {
        // Drops whatever the profile hides by default, as this window shows its "?BUTTON1" and
        // uses it as the preview.
        profile.controls.hidden.clear();
        profile.controls.preview = QStringLiteral("?BUTTON1");
        profile.controls.cancelOffAfterInsertSave = true;
        profile.statusControl = kStatusText;
    }
    // One pair for each of the ten bouts: four in round one, two semifinals, the final, two
    // repechages and the bout between their winners. A bout missing here would not get its two
    // result boxes tied together.
    const qv::kumite::Slot* pairs[][2] = {
        {&s.position[0], &s.position[1]},
        {&s.position[2], &s.position[3]},
        {&s.position[4], &s.position[5]},
        {&s.position[6], &s.position[7]},
        {&s.semiAR, &s.semiAA},
        {&s.semiBR, &s.semiBA},
        {&s.finalA, &s.finalB},
        {&s.repA1, &s.repA2},
        {&s.repB1, &s.repB2},
        {&s.repWinA, &s.repWinB},
    };
    for (const auto& pair : pairs)
        resultPair(profile, *pair[0], *pair[1]);
    // The champion and the bronze winner have no opponent, so the second name stays empty.
    profile.results.push_back({boxOf(s.champion.result), {}});
    profile.results.push_back({boxOf(s.bronze.result), {}});
    // Boxes 1 to 8 are on the second tab and 9 to 11 on the third.
    for (int n = 1; n <= 11; ++n)
        profile.onDeck.push_back(QStringLiteral("?KE24:ONDECK%1").arg(n));
    // This is the champion's box, the one on-deck box that belongs to a single competitor and not
    // to a pair.
    profile.onDeckFree = QStringLiteral("?KE24:ONDECK8");
    // The number at the end of a scoreboard's name is not the round: the semifinals use 2, the
    // final 21, both repechages 3, and the bout between the repechage winners 1. Button 16 is
    // skipped because it saves the event.
    for (int b = 9; b <= 12; ++b)
        profile.bouts.push_back({QStringLiteral("?BUTTON%1").arg(b), QStringLiteral("BrowseScoreBoard")});
    profile.bouts.push_back({QStringLiteral("?BUTTON13"), QStringLiteral("BrowseScoreBoard2")});
    profile.bouts.push_back({QStringLiteral("?BUTTON14"), QStringLiteral("BrowseScoreBoard2")});
    profile.bouts.push_back({QStringLiteral("?BUTTON15"), QStringLiteral("BrowseScoreBoard21")});
    profile.bouts.push_back({QStringLiteral("?BUTTON17"), QStringLiteral("BrowseScoreBoard3")});
    profile.bouts.push_back({QStringLiteral("?BUTTON18"), QStringLiteral("BrowseScoreBoard3")});
    profile.bouts.push_back({QStringLiteral("?BUTTON19"), QStringLiteral("BrowseScoreBoard1")});
    profile.prints = {
        {QStringLiteral("?BUTTON3"), QStringLiteral("GLB:printkey"), QStringLiteral("ReportKataIndividual8")},
        {QStringLiteral("?BUTTON4"), QStringLiteral("GLO:PrintListaInd"), QStringLiteral("ReporteListadoCompetidores")},
        {QStringLiteral("?BUTTON7"), QStringLiteral("GLB:PrintIndividual8Repeca"),
         QStringLiteral("ReporteKumiteIndividual8Repeca")}};
    // The elite tab has no division or modality row, so the buttons "?CALLLOOKUP:3" and
    // "?CALLLOOKUP:4" do not exist there and must not be listed.
    if (elite)
        eventLookups(profile, {{"TATAMIMATSNO", "?CALLLOOKUP:5", 1},
                               {"CODIGODEEVENTO", "?CALLLOOKUP", 2},
                               {"CATEGORIA", "?CALLLOOKUP:2", 3}});
    else
        eventLookups(profile, smallChartLookups());
    // Keep this in the same order as the table in infoTab, which places these buttons on the
    // window.
    static const char* const pictureButtons[] = {"?CALLLOOKUP:13", "?CALLLOOKUP:15", "?CALLLOOKUP:14",
                                                 "?CALLLOOKUP:17", "?CALLLOOKUP:16", "?CALLLOOKUP:18",
                                                 "?CALLLOOKUP:19", "?CALLLOOKUP:28"};
    for (int n = 1; n <= 8; ++n) {
        const qv::kumite::Slot r = qv::kumite::registrationEntry(n);
        // All eight registrations share picker 6 and differ in their fields: for n = 2 the row
        // joins the second name entry, "?CALLLOOKUP:15" and the second dojo field.
        profile.lookups.push_back({QLatin1Char('?') + fieldOf(r.name) + QStringLiteral(":3"), fieldOf(r.name),
                                   QString::fromLatin1(pictureButtons[n - 1]), 6, fieldOf(r.dojo)});
    }
    // The chart's entries write as soon as they are accepted; so does the close flag.
    profile.writeOnAccept << QStringLiteral("?KE24:CERRAR:2");
    for (const qv::kumite::Slot& x : s.position)
        writeSlotOnAccept(profile, x);
    // These fourteen slots and the eight positions make 22: two for each of the ten bouts, plus
    // the champion and the bronze winner.
    for (const qv::kumite::Slot* x : {&s.semiAR, &s.semiAA, &s.semiBR, &s.semiBA, &s.finalA, &s.finalB, &s.champion,
                                      &s.repA1, &s.repA2, &s.repB1, &s.repB2, &s.repWinA, &s.repWinB, &s.bronze})
        writeSlotOnAccept(profile, *x);
    // One bout number field for each of the ten bouts; a new bout needs its field here as well.
    writeOnAccept(profile, {"RONDA1ACM1", "RONDA1ACM2", "RONDA1ACM3", "RONDA1ACM4", "RONDA2ACM1", "RONDA2ACM2",
                            "RONDA3ACM1", "REPECA1", "REPECA2", "REPECA3"});
    profile.registrarButtons = {QStringLiteral("?BUTTON2"), QStringLiteral("?BUTTON6"), QStringLiteral("?BUTTON5"),
                                QStringLiteral("?BUTTON1:2")};
    // Just the names and dojos of the eight opening positions are listed; the slots of the later
    // rounds and the points are not.
    for (const qv::kumite::Slot& x : s.position)
        profile.manualEntries << boxOf(x.name) << boxOf(x.dojo);
    // The advancement is the one rule function that differs; the ready pair, the reset and the
    // result test below are shared by both brackets.
    profile.advance = elite ? e::advanceElite : e::advance;
    profile.readyPair = e::readyPair;
    profile.resetChart = e::resetChart;
    profile.anyResult = e::anyResultFlag;
    return profile;
}

} // namespace

const BracketProfile& eightProfile()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for any form that holds it. The language guarantees a single construction even if two
    // threads arrive together.
    static const BracketProfile profile = makeEightProfile(false);
    return profile;
}

const BracketProfile& eliteEightProfile()
{
    static const BracketProfile profile = makeEightProfile(true);
    return profile;
}

void registerEightForm(Runtime& rt)
{
    // Registering builds no profile: the lambda runs when the procedure is started, and the first
    // start builds the table that later ones share. The form and its declaration must be given the
    // same profile, or the controls and the names would not match.
    fw::registerProcedure(rt, QStringLiteral("UpdateKumiteIndividual"), [](Runtime& r, qv::db::ThreadContext& c) {
        return std::make_unique<BracketForm>(r, c, eightProfile(), bracketFormDecl(eightProfile()));
    });
    fw::registerProcedure(rt, QStringLiteral("UpdateKumiteIndividualElite8"), [](Runtime& r, qv::db::ThreadContext& c) {
        return std::make_unique<BracketForm>(r, c, eliteEightProfile(), bracketFormDecl(eliteEightProfile()));
    });
}

} // namespace qv::arenadesk::kumite
