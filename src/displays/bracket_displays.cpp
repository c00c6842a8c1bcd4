// Formboard's eight-competitor bracket screen and its list of individual kumite events.
#include "displays/bracket_displays.h"

#include <algorithm>

#include <QCheckBox>

#include "database/fields/KumiteIndividual.h"
#include "displays/queue_lists.h"
#include "framework/display.h"
#include "framework/frames.h"
#include "framework/palette.h"
#include "framework/list.h"
#include "framework/runtime.h"
#include "framework/window_head.h"

namespace qv::displays {

using namespace qv::db;
using namespace qv::fw;

namespace {

// The four field names are the position behind the letters C, D, P and R, for name, dojo, points
// and winner flag in that order: RONDAA2R with the suffix _B gives CRONDAA2R_B, DRONDAA2R_B,
// PRONDAA2R_B and RRONDAA2R_B. A position whose fields break this pattern has to be corrected
// afterwards or written out by hand, as eight() and repechage() do.
BracketSlot slot(const char* label, const QString& position, const QString& suffix = {})
{
    return {label, QLatin1Char('C') + position + suffix, QLatin1Char('D') + position + suffix,
            QLatin1Char('P') + position + suffix, QLatin1Char('R') + position + suffix};
}

// The fifteen positions of one eight-competitor bracket (a pool of the sixteen-competitor event with suffix "_B"):
// round one, round two, the round-three final and its winner.
std::vector<BracketSlot> bracketOfEight(const QString& suffix = {}, int firstNumber = 1)
{
    // Spelled out because the colour endings follow no formula: the first name ends in ROJOAZUL,
    // while the others alternate between AZUL and ROJO.
    static const char* const names[8] = {"COMPETIDOR1ROJOAZUL", "COMPETIDOR2AZUL", "COMPETIDOR3ROJO",
                                         "COMPETIDOR4AZUL",     "COMPETIDOR5ROJO", "COMPETIDOR6AZUL",
                                         "COMPETIDOR7ROJO",     "COMPETIDOR8AZUL"};
    // The row is chosen by firstNumber alone: 1 takes the first, anything else the second. This
    // changes just the label; the field names still count from 1 to 8, so the slot labelled
    // "Competidor 9:" shows COMPETIDOR1ROJOAZUL_B.
    static const char* const labels[2][8] = {{"Competidor1:", "Competidor2:", "Competidor3:", "Competidor4:",
                                              "Competidor5:", "Competidor6:", "Competidor7:", "Competidor8:"},
                                             {"Competidor 9:", "Competidor 10:", "Competidor 11:", "Competidor 12:",
                                              "Competidor 13:", "Competidor 14:", "Competidor 15:", "Competidor 16:"}};
    std::vector<BracketSlot> out;
    // For n = 1 and no suffix the fields are COMPETIDOR1ROJOAZUL, COMPETIDOR1DOJO, PUNTOSC1 and
    // RESULTADOC1B. The B that closes RESULTADOC1B belongs to the flag's name in both pools; the
    // pool's suffix comes after it, as in RESULTADOC1B_B.
    for (int n = 1; n <= 8; ++n)
        out.push_back({labels[firstNumber == 1 ? 0 : 1][n - 1], QString::fromLatin1(names[n - 1]) + suffix,
                       QStringLiteral("COMPETIDOR%1DOJO").arg(n) + suffix, QStringLiteral("PUNTOSC%1").arg(n) + suffix,
                       QStringLiteral("RESULTADOC%1B").arg(n) + suffix});
    // These seven take the indices 8 to 14, after the eight of round one. addBracket places slots
    // by index and joins neighbours (8 with 9, 10 with 11, 12 with 13), and four() picks 8, 9 and
    // 12, so a change of order here has to be carried into both.
    out.push_back(slot("Competidor A:", QStringLiteral("RONDAA2R"), suffix));
    out.push_back(slot("Competidor A:", QStringLiteral("RONDAA2A"), suffix));
    out.push_back(slot("Competidor B:", QStringLiteral("RONDAB2R"), suffix));
    out.push_back(slot("Competidor B:", QStringLiteral("RONDAB2A"), suffix));
    out.push_back(slot("Competidor A:", QStringLiteral("FINALA3R"), suffix));
    out.push_back(slot("Competidor B:", QStringLiteral("FINALB3A"), suffix));
    out.push_back(slot("Competidor WIN:", QStringLiteral("GANADOR"), suffix));
    return out;
}

// Label and field of each place box, from first to last. placesTab lays them out in this order,
// largePlacesTab sizes them by their position in it, and fieldsOf adds the fields to the screen's
// field list.
const char* const kPlaces[4][2] = {{"First place:", "PRIMERLUGARORO"},
                                   {"Second place:", "SEGUNDOLUGARPLATA"},
                                   {"Third place:", "SUPERTERCERLUGARBRONCE"},
                                   {"Third place:", "CUARTOLUGARBRONCE"}};

// Turns a bare field name into its index in the KumiteIndividual table. A name the dictionary does
// not have throws here, so a misspelt slot or place field stops the screen from opening instead of
// passing a negative index on.
int fieldIndex(const QString& bare)
{
    const TableDef& def = dictionary().tables()[static_cast<size_t>(t::KumiteIndividual.index)];
    const int i = def.fieldIndex(bare.toStdString());
    if (i < 0)
        throw std::logic_error("KumiteIndividual has no field " + bare.toStdString());
    return i;
}

// ------------------------------------------------------------------------------------------------ the window

constexpr int kColumn = 196; // the width of a bracket column
// A slot fills two lines, the second reaching down to y + 23, which leaves 3 units before the next
// row.
constexpr int kSlotHigh = 26;
constexpr int kTop = 40; // under the tab row and the headline
// The columns start at 8 and the fourth ends at 8 + 4 * 196 = 792, inside the width of 804.
constexpr int kWidth = 4 * kColumn + 20, kHeight = 400;

// Columns 0 to 3 start at 8, 204, 400 and 596.
int columnX(int c)
{
    return 8 + c * kColumn;
}
// The y of a slot on row r (rows of kSlotHigh under the first caption); a half row down with `half`.
int rowY(int r, bool half = false)
{
    // The 13 is half of kSlotHigh, so a half row sits exactly between two rows: rowY(0) is 52,
    // rowY(1) is 78 and rowY(0, true) is 65. If kSlotHigh changes, the 13 has to follow, or later
    // rounds no longer stand centred on their bouts.
    return kTop + 12 + r * kSlotHigh + (half ? 13 : 0);
}

// Appends the seven controls of one slot: name and winner box on the first line, dojo and points
// on the second. The rightmost control ends at x + 188, and the remaining 8 units of the 196-unit
// column are where addJoin's lines run.
void addSlot(std::vector<ControlDecl>& out, const BracketSlot& s, int x, int y, bool blankZero)
{
    out.push_back(prompt(QString::fromLatin1(s.label), {x, y + 1, 58, 10}));
    out.push_back(entry(s.name, QStringLiteral("@s30"), {x + 60, y, 112, 10}));
    ControlDecl win = checkBox(s.flag, {}, {x + 176, y, 12, 10});
    // The box starts out read-only and disabled, showing the stored result. BracketScreen::init
    // later changes the enabled state of those boxes that are the partner of another one.
    win.flags |= ReadOnly | Disabled;
    out.push_back(win);
    out.push_back(prompt(QStringLiteral("&Dojo:"), {x, y + 13, 24, 10}));
    out.push_back(entry(s.dojo, QStringLiteral("@s20"), {x + 26, y + 12, 80, 10}));
    out.push_back(prompt(QStringLiteral("Puntos:"), {x + 110, y + 13, 30, 10}));
    // With blankZero the picture ends in b and points of 0 leave the entry empty. The same choice
    // is recorded in the ShownSlot of the screen, so the two have to agree.
    ControlDecl points =
        entry(s.points, blankZero ? QStringLiteral("@n-10b") : QStringLiteral("@n-10"), {x + 142, y + 12, 30, 10});
    points.flags |= RightAligned;
    out.push_back(points);
}

// italicCaptions recognises captions by exactly this face and size, Arial at 8 points. Changing
// either here without changing the test there leaves the captions of the sixteen-competitor screen
// in their plain form.
ControlDecl caption(const char* t, int x, int y, int color = kNoColor)
{
    ControlDecl c = control(ControlKind::String, {}, QString::fromLatin1(t), {x, y, 150, 10});
    c.font = {QStringLiteral("Arial"), 8, 700, false, false, color};
    return c;
}

// A bracket line along the two slots of a bout, from the first one's name to the second one's dojo.
void addJoin(std::vector<ControlDecl>& out, int x, int firstY, int secondY)
{
    // The line begins at the middle of the first name entry and ends at secondY + 17, the middle
    // of the second dojo entry. For slots at 52 and 78 it runs from 57 over a height of 38 to 95.
    ControlDecl v = control(ControlKind::Box, {}, {}, {x, firstY + 5, 1, secondY - firstY + 12});
    // Border and fill share one colour, so the box, one unit wide, shows as a solid line.
    v.color = v.background = kBlack;
    out.push_back(v);
}

// Callers put the title first among a tab's children; sixteen() relies on that when it restyles
// children.front().
ControlDecl headline(const char* t)
{
    ControlDecl c = control(ControlKind::String, {}, QString::fromLatin1(t), {8, 18, 360, 16});
    c.font = {QStringLiteral("Arial Black"), 12, 700};
    return c;
}

ControlDecl logo(int x, int y)
{
    ControlDecl c = control(ControlKind::Image, {}, {}, {x, y, 40, 20});
    c.icon = QStringLiteral("qvn1024.png");
    return c;
}

ControlDecl tab(const char* text)
{
    return control(ControlKind::Tab, {}, QString::fromLatin1(text), {});
}

// A slot placed on a tab: its column (0 to 3) and its row (a half row lower with `half`).
struct Placed {
    // `slot` is an index into the vector of slots being placed. `column` is counted from round
    // one, before any mirroring, so the same table serves both directions.
    int slot, column, row;
    bool half = false;
};

// The tab of an eight-competitor bracket: fifteen slots in four columns, the bouts of each column joined on the
// side of the next round (the right; the left when mirrored, round one standing in the last column).
void addBracket(std::vector<ControlDecl>& out, const std::vector<BracketSlot>& b, bool mirrored, bool blankZero,
                const char* const captions[6])
{
    // Mirroring swaps column 0 with 3 and 1 with 2; the rows stay as they are.
    auto col = [mirrored](int c) { return mirrored ? 3 - c : c; };
    // Each slot of a later round stands midway between the two slots of the bout that feeds it.
    // Slots 0 and 1 on rows 0 and 1 lead to slot 8 on row 0 and a half; slots 8 and 9, at y 65 and
    // 143, lead to slot 12 on row 2, at y 104. The entries must stay in bout pairs, because the
    // loop below joins entry 2 * pair with the one after it.
    const Placed places[15] = {{0, 0, 0},        {1, 0, 1},         {2, 0, 3},  {3, 0, 4},       {4, 0, 7},
                               {5, 0, 8},        {6, 0, 10},        {7, 0, 11}, {8, 1, 0, true}, {9, 1, 3, true},
                               {10, 1, 7, true}, {11, 1, 10, true}, {12, 2, 2}, {13, 2, 9},      {14, 3, 5, true}};
    for (const Placed& p : places)
        addSlot(out, b[static_cast<size_t>(p.slot)], columnX(col(p.column)), rowY(p.row, p.half), blankZero);
    // Seven pairs cover entries 0 to 13. The last entry, the winner, has no opponent and gets no
    // line.
    for (int pair = 0; pair < 7; ++pair) {
        const Placed& a = places[2 * pair];
        const Placed& z = places[2 * pair + 1];
        // The line lies in the gap on the side of the next round. For round one that is 204 - 4 =
        // 200, right of column 0, or when mirrored 596 - 5 = 591, left of column 3 and past the
        // 588 where the slots of column 2 end.
        const int x = mirrored ? columnX(col(a.column)) - 5 : columnX(col(a.column) + 1) - 4;
        addJoin(out, x, rowY(a.row, a.half), rowY(z.row, z.half));
    }
    // captions above key A and below key B of each of the first three rounds
    out.push_back(caption(captions[0], columnX(col(0)), kTop));
    // Row 11 holds the last slot of round one, so the caption for key B starts 2 units below the
    // row after it begins, at y 366.
    out.push_back(caption(captions[1], columnX(col(0)), rowY(12) + 2));
    out.push_back(caption(captions[2], columnX(col(1)), kTop));
    out.push_back(caption(captions[3], columnX(col(1)), rowY(11, true) + 2));
    out.push_back(caption(captions[4], columnX(col(2)), rowY(2) - 12));
    out.push_back(caption(captions[5], columnX(col(2)), rowY(10) + 2));
}

// Builds the results tab with the four place boxes in one frame. The frame is the first child of
// the tab, and inside it a label is followed by its entry; largePlacesTab walks this layout and
// depends on both.
ControlDecl placesTab(int labelSize)
{
    ControlDecl places = tab("&4) Resultados");
    // The frame runs from x 200 to 594 and the entries from 210 to 584, a margin of 10 on either
    // side. Both widths derive from kColumn and have to change together.
    ControlDecl frame = control(ControlKind::Group, {}, {}, {200, 24, 4 * kColumn - 390, 330});
    frame.flags |= Boxed; // drawn, without a title
    // The places are 78 units apart: the last label starts at 268 and its entry ends at 314, above
    // the frame's lower edge at 354.
    for (int i = 0; i < 4; ++i) {
        ControlDecl label = prompt(QString::fromLatin1(kPlaces[i][0]), {210, 34 + i * 78, 120, 14});
        label.font = {QStringLiteral("Arial Narrow"), labelSize, 700};
        frame.children.push_back(label);
        ControlDecl place = entry(QString::fromLatin1(kPlaces[i][1]), QStringLiteral("@s20"),
                                  {210, 50 + i * 78, 4 * kColumn - 410, 30});
        place.font = {QStringLiteral("Arial Black"), 18, 700};
        frame.children.push_back(place);
    }
    places.children = {frame, logo(40, 170), logo(4 * kColumn - 70, 170)};
    return places;
}

// The sixteen-competitor screen's own type: its places in large letters on bright green under labels white on red
// (the first place's 30 points, the second's 20, the thirds' 14), its titles and captions bold and italic.
ControlDecl largePlacesTab()
{
    // Starts from the common results tab and restyles its controls in place, so the fields and
    // their order stay those of kPlaces. The label size passed here is overwritten for all four
    // labels below.
    ControlDecl places = placesTab(14);
    const int sizes[4] = {30, 20, 14, 14};
    // Counts places, not controls: it moves on after an entry, so a label and the entry that
    // follows it share one index.
    int place = 0;
    for (ControlDecl& c : places.children.front().children) {
        const int i = place;
        if (c.kind == ControlKind::Prompt) {
            if (i == 3)
                c.text = QStringLiteral("Third place"); // this screen's other third place has no colon
            c.font = {QStringLiteral("Arial Narrow"), sizes[i], 700, false, false, kWhite};
            c.background = kRed;
            // A place takes 28 units for the label and 52 for the entry directly under it, and the
            // next one starts 82 lower. For the fourth place the label runs from 272 to 300 and
            // the entry from 300 to 352.
            c.at = {210, 26 + i * 82, 200, 28};
        } else {
            c.font = {QStringLiteral("Arial Black"), 65, 700};
            c.background = kGreen;
            // The entry keeps the width that placesTab gave it; position and height are new.
            c.at = {210, 54 + i * 82, c.at.w, 52};
            ++place;
        }
    }
    // The taller rows end at 352, so the frame is extended from 354 to 364 to keep a clear margin
    // under the last entry.
    places.children.front().at.h = 340;
    return places;
}

// A title of `size` points, bold, italic and underlined.
ControlDecl titled(ControlDecl c, int size)
{
    // Takes the control by value and returns the changed copy, so the caller has to assign it
    // back. The height follows the type: 15 points give 21 units, 20 points give 26.
    c.font = {QStringLiteral("Arial Black"), size, 700, true, true};
    c.at.h = size + 6;
    return c;
}

// The captions of a tab in Arial, bold and italic, of `size` points.
void italicCaptions(ControlDecl& tab, int size)
{
    // Looks at the direct children of the tab and picks the captions by kind, face and size.
    // Titles and the large A: and B: marks are in Arial Black and stay untouched. Once resized, a
    // caption no longer matches, so a second call with another size has no effect on it.
    for (ControlDecl& c : tab.children)
        if (c.kind == ControlKind::String && c.font.face == QLatin1String("Arial") && c.font.size == 8) {
            c.font.size = size;
            c.font.italic = true;
            c.at.h = size + 4;
            // The width grows with the type but never shrinks: 10 points need 150, which a caption
            // already has, while 14 points widen it to 210.
            c.at.w = std::max(c.at.w, 15 * size);
        }
}

WindowDecl screenHead(const char* procedure, const char* title)
{
    WindowDecl w = windowHead(QString::fromLatin1(procedure), QString::fromLatin1(title), {0, 0, kWidth, kHeight},
                              SystemMenu | Resizable | Maximizable | MdiChild);
    w.font = {QStringLiteral("Microsoft Sans Serif"), 8};
    w.icon = QStringLiteral("qvnICON.ico");
    w.timer = 1;
    return w;
}

// The tabs are taken by value and moved into the sheet, which stands 2 units inside the window on
// each side, 800 by 396.
ControlDecl sheetOf(std::vector<ControlDecl> tabs)
{
    ControlDecl sheet = control(ControlKind::Sheet, QStringLiteral("?SHEET"), {}, {2, 2, kWidth - 4, kHeight - 4});
    sheet.children = std::move(tabs);
    return sheet;
}

// One screen: its window, the slots it shows (with whether their points show blank at 0) and its winner boxes.
struct Screen {
    // The three parts have to name the same fields: `decl` holds the controls, `slots_` supplies
    // the field list built by fieldsOf, and `boxes` refers to flags by the names of their check
    // boxes.
    WindowDecl decl;
    std::vector<ShownSlot> slots_;
    std::vector<WinnerBox> boxes;
};

// A tab headed by `title` and the logo.
ControlDecl headedTab(const char* text, const char* title)
{
    ControlDecl t = tab(text);
    // The title comes first, so that children.front() is the title of the tab; slots and captions
    // are appended behind it.
    t.children = {headline(title), logo(4 * kColumn - 34, 18)};
    return t;
}

// Puts the sheet of `tabs` on the screen and shows every slot of `groups` with its points blank at 0.
void addSheet(Screen& s, std::vector<ControlDecl> tabs, std::initializer_list<std::vector<BracketSlot>> groups)
{
    // The tabs arrive as copies, so they must be complete before this call; a later change to the
    // caller's tab variable does not reach the screen.
    s.decl.controls.push_back(sheetOf(std::move(tabs)));
    for (const auto& group : groups)
        for (const BracketSlot& x : group)
            s.slots_.push_back({x, true});
}

// Builds the eight-competitor screen: the full bracket, a separate seven-slot bracket for the
// third place, and the places. The slots given to addSheet are the same vectors the tabs were
// drawn from, 15 and 7 of them, so that the controls and the field list agree.
Screen eight()
{
    Screen s{screenHead("UpdateKumiteIndividual", "Kumite Individual 8 Competitors"), {}, {}};
    const std::vector<BracketSlot> b = bracketOfEight();
    ControlDecl keys = headedTab("&2) Llaves", "Division de 2, 4, 8 Competitors");
    static const char* const captions[6] = {
        "1st Round A Key Competition:", "1st Round B Key Competition:", "2st Round A Key Competition:",
        "2st Round B Key Competition:", "3st Round A Key Competition:", "3st Round B Key Competition:"};
    addBracket(keys.children, b, false, true, captions);

    // Ordered as bouts: 0 with 1 and 2 with 3 in the first round, 4 with 5 in the second, and 6 as
    // the winner. The placement table and the joins below rely on these indices.
    std::vector<BracketSlot> t{
        slot("Ronda A 1:", QStringLiteral("REPECA1A")),    slot("Ronda A 2:", QStringLiteral("REPECA1B")),
        slot("Ronda B 1:", QStringLiteral("REPECA1AA")),   slot("Ronda B 2:", QStringLiteral("REPECA1BB")),
        slot("Competidor A:", QStringLiteral("REPECA1W")), slot("Competidor B:", QStringLiteral("REPECA1W_B")),
        slot("Competidor W:", QStringLiteral("GANADOR_B"))};
    // slot() would have produced PREPECA1A. The name is replaced before the slot is drawn and
    // before it is copied into the screen's list, so both use the same field.
    t[0].points = QStringLiteral("PCREPECA1A"); // the one position whose points carry a longer name
    ControlDecl thirds = headedTab("&3) Finales Terceros", "Final results S 3ro & 3ro");
    auto& h = thirds.children;
    // The winner stands on row 4 and a half, at y 169, midway between the second-round slots at
    // 130 and 208.
    const Placed at[7] = {{0, 0, 0}, {1, 0, 1}, {2, 0, 8}, {3, 0, 9}, {4, 1, 3}, {5, 1, 6}, {6, 2, 4, true}};
    for (const Placed& p : at)
        addSlot(h, t[static_cast<size_t>(p.slot)], columnX(p.column), rowY(p.row, p.half), true);
    h.push_back(caption("1st Round A Key Competition:", columnX(0), kTop));
    h.push_back(caption("1st Round B Key Competition:", columnX(0), rowY(10) + 2));
    h.push_back(caption("2st Round A Key Competition:", columnX(1), rowY(3) - 12));
    h.push_back(caption("2st Round A Key Competition:", columnX(1), rowY(7) + 2));
    addJoin(h, columnX(1) - 4, rowY(0), rowY(1));
    addJoin(h, columnX(1) - 4, rowY(8), rowY(9));
    addJoin(h, columnX(2) - 4, rowY(3), rowY(6));

    addSheet(s, {keys, thirds, placesTab(12)}, {b, t});
    using enum BoxRule;
    // An entry acts on its partner alone, so a bout is listed twice, once from each side. The
    // names must be the flags of slots on this screen, since init finds the check boxes by them.
    // The two winners have no opponent, hence the null partner.
    s.boxes = {
        {"RESULTADOC1B", "RESULTADOC2B", Own},
        {"RESULTADOC2B", "RESULTADOC1B", Own},
        {"RESULTADOC3B", "RESULTADOC4B", Exclusive},
        {"RESULTADOC5B", "RESULTADOC6B", Exclusive},
        {"RESULTADOC4B", "RESULTADOC3B", Exclusive},
        {"RESULTADOC8B", "RESULTADOC7B", Exclusive},
        {"RESULTADOC7B", "RESULTADOC8B", Exclusive},
        {"RESULTADOC6B", "RESULTADOC5B", Exclusive},
        {"RRONDAA2A", "RRONDAA2R", Own},
        {"RRONDAA2R", "RRONDAA2A", Own},
        {"RFINALA3R", "RFINALB3A", Own},
        {"RRONDAB2A", "RRONDAB2R", Own},
        {"RRONDAB2R", "RRONDAB2A", Own},
        {"RFINALB3A", "RFINALA3R", Own},
        {"RGANADOR", nullptr, Single},
        {"RGANADOR_B", nullptr, Single},
        {"RREPECA1W", "RREPECA1W_B", Own},
        {"RREPECA1W_B", "RREPECA1W", Own},
        {"RREPECA1BB", "RREPECA1AA", Own},
        {"RREPECA1AA", "RREPECA1BB", Own},
        {"RREPECA1B", "RREPECA1A", Own},
        {"RREPECA1A", "RREPECA1B", Own},
    };
    return s;
}

// Builds the four-competitor screen from a part of the eight-competitor fields, so both screens
// read and write the same columns of KumiteIndividual for the positions they share.
Screen four()
{
    Screen s{screenHead("UpdateKumiteIndividual4", "Kumite Individual 4 Competidores"), {}, {}};
    const std::vector<BracketSlot> all = bracketOfEight();
    // Takes the first four competitors, the two slots of round two that they feed, and index 12,
    // the first side of the round-three final. In this smaller bracket the FINALA3R fields
    // therefore hold the winner, and GANADOR is not shown.
    std::vector<BracketSlot> b{all[0], all[1], all[2], all[3], all[8], all[9], all[12]};
    b[5].label = "Competidor A:";
    b[6].label = "Competidor A:";
    ControlDecl keys = headedTab("&2) Llaves", "Division de 2, 4, Competitors");
    auto& k = keys.children;
    const Placed at[7] = {{0, 0, 0}, {1, 0, 1}, {2, 0, 3}, {3, 0, 4}, {4, 1, 0, true}, {5, 1, 3, true}, {6, 2, 2}};
    for (const Placed& p : at)
        addSlot(k, b[static_cast<size_t>(p.slot)], columnX(p.column), rowY(p.row, p.half), true);
    k.push_back(caption("1st Round A Key Competition:", columnX(0), kTop));
    k.push_back(caption("1st Round B Key Competition:", columnX(0), rowY(5) + 2));
    k.push_back(caption("2st Round A Key Competition:", columnX(1), kTop));
    k.push_back(caption("2st Round B Key Competition:", columnX(1), rowY(4, true) + 2));
    k.push_back(caption("Ganador:", columnX(2), rowY(2) - 12));
    addJoin(k, columnX(1) - 4, rowY(0), rowY(1));
    addJoin(k, columnX(1) - 4, rowY(3), rowY(4));
    addJoin(k, columnX(2) - 4, rowY(0, true), rowY(3, true));

    // The last three positions of the eight-competitor screen's third-place bracket, with the same
    // fields: one bout and its winner in GANADOR_B.
    std::vector<BracketSlot> t{slot("Competidor A:", QStringLiteral("REPECA1W")),
                               slot("Competidor B:", QStringLiteral("REPECA1W_B")),
                               slot("Competidor A:", QStringLiteral("GANADOR_B"))};
    ControlDecl thirds = headedTab("&3) Finales Terceros", "Final results S 3ro & 3ro");
    auto& h = thirds.children;
    addSlot(h, t[0], columnX(0), rowY(0), true);
    addSlot(h, t[1], columnX(0), rowY(1), true);
    addSlot(h, t[2], columnX(1), rowY(0, true), true);
    h.push_back(caption("1st Round A Key Competition:", columnX(0), kTop));
    h.push_back(caption("1st Round B Key Competition:", columnX(0), rowY(2) + 2));
    h.push_back(caption("Ganador:", columnX(1), rowY(0, true) - 12));
    addJoin(h, columnX(1) - 4, rowY(0), rowY(1));

    addSheet(s, {keys, thirds, placesTab(12)}, {b, t});
    using enum BoxRule;
    // RFINALA3R is the winner's box here and its opponent RFINALB3A is not on this screen, so it
    // stands without a partner, unlike in eight().
    s.boxes = {
        {"RESULTADOC1B", "RESULTADOC2B", Exclusive},
        {"RESULTADOC2B", "RESULTADOC1B", Exclusive},
        {"RESULTADOC3B", "RESULTADOC4B", Exclusive},
        {"RESULTADOC4B", "RESULTADOC3B", Exclusive},
        {"RRONDAA2A", "RRONDAA2R", Exclusive},
        {"RRONDAA2R", "RRONDAA2A", Exclusive},
        {"RFINALA3R", nullptr, Single},
        {"RGANADOR_B", nullptr, Single},
        {"RREPECA1W", "RREPECA1W_B", Exclusive},
        {"RREPECA1W_B", "RREPECA1W", Exclusive},
    };
    return s;
}

// The repechage of one pool: bout one, bout two (whose first side is the winner of bout one, fields numbered 1 to
// 4), and the pool's third place.
std::vector<BracketSlot> repechage(const QString& suffix)
{
    // The middle slot is written out because its four fields carry different numbers, which slot()
    // cannot produce. The order is name, dojo, points, flag, so the points field ending in 4 comes
    // before the flag ending in 3.
    return {slot("CRepeca1:", QStringLiteral("REPECA1AA"), suffix),
            slot("CRepeca1B:", QStringLiteral("REPECA1BB"), suffix),
            {"CRepeca1:", QStringLiteral("CREPECAT1") + suffix, QStringLiteral("DREPECAT2") + suffix,
             QStringLiteral("PREPECAT4") + suffix, QStringLiteral("RREPECAT3") + suffix},
            slot("CRepeca1B:", QStringLiteral("REPECA1B"), suffix),
            slot("S Tercero:", QStringLiteral("REPECA1W"), suffix)};
}

// Builds the sixteen-competitor screen: one bracket tab for each pool, the large places, and a tab
// with both repechages. The tabs stay local variables until their type has been restyled, and
// addSheet then copies them into the window.
Screen sixteen()
{
    Screen s{screenHead("UpdateKumiteIndividual16", "Kumite Individual 16 Competidores"), {}, {}};
    const QString b = QStringLiteral("_B");
    // Pool B uses the same positions with _B added to the field names, and 9 as first number
    // selects the labels from 9 to 16.
    const std::vector<BracketSlot> poolA = bracketOfEight(), poolB = bracketOfEight(b, 9);
    ControlDecl tabA = tab("&2) Pul A Llaves");
    tabA.children = {headline("Division de 2, 4, 8 ,16    Competitors"), logo(4 * kColumn - 34, 18)};
    static const char* const captionsA[6] = {
        "1st Round A Key Competition:", "1st Round A Key Competition:", "2st Round A Key Competition:",
        "2st Round A Key Competition:", "3st Round A Key Competition:", "3st Round A Key Competition:"};
    addBracket(tabA.children, poolA, false, true, captionsA);
    // The mark stands over the pool winner: the slot starts at y 195 and the mark runs from 171 to
    // 193. Its font and rectangle are set on the next lines, and `a` then serves as the pattern
    // for the B: mark and for the marks on the repechage tab.
    ControlDecl a = caption("A:", columnX(3), rowY(5, true) - 22, kRed);
    a.font = {QStringLiteral("Arial Black"), 16, 700, true, false, kRed};
    a.at = {columnX(3), rowY(5, true) - 24, 30, 22};
    tabA.children.push_back(a);

    ControlDecl tabB = tab("&3) Pul B Llaves");
    // pool B mirrored: its logo at the top left, its title beside it
    ControlDecl titleB = headline("Decision de 2, 4, 8 ,16    Competitors");
    // The logo covers x 8 to 48, so the title moves from 8 to 52.
    titleB.at.x = 52;
    tabB.children = {titleB, logo(8, 18)};
    static const char* const captionsB[6] = {
        "1st Round B Key Competition:", "1st Round B Key Competition:", "2st Round B Key Competition:",
        "2st Round B Key Competition:", "3st Round B Key Competition:", "3st Round B Key Competition:"};
    addBracket(tabB.children, poolB, true, true, captionsB);
    // A copy of the finished A: mark. In the mirrored bracket the winner stands in column 0, at
    // the same height, so text, colour and x are all that change.
    ControlDecl bl = a;
    bl.text = QStringLiteral("B:");
    bl.font.color = kBlue;
    bl.at.x = columnX(0);
    tabB.children.push_back(bl);

    // the repechages: pool A in the upper half left to right, pool B in the lower half right to left
    ControlDecl thirds = tab("FinalesTerceros");
    auto& h = thirds.children;
    ControlDecl title = headline("Final resultsl de 3ro & 4to");
    h = {title, logo(4 * kColumn - 34, 18)};
    const std::vector<BracketSlot> ra = repechage({}), rb = repechage(b);
    // One table for both pools. Slots 0 and 1 are bout one, 2 and 3 bout two, and 4 the third
    // place, half a row down between the slots of bout two.
    const Placed at[5] = {{0, 0, 0}, {1, 0, 1}, {2, 1, 2}, {3, 1, 3}, {4, 2, 2, true}};
    static const char* const lost[2][3] = {{"1st Round Lost A Key:", "2st Round Lost A Key:", "3st Round Lost A Key:"},
                                           {"1st Round Lost B Key:", "2st Round Lost B Key:", "3st Round Lost B Key:"}};
    for (int pool = 0; pool < 2; ++pool) {
        const std::vector<BracketSlot>& r = pool == 0 ? ra : rb;
        // Pool A occupies rows 0 to 3 and pool B, six rows lower, rows 6 to 9.
        const int down = pool == 0 ? 0 : 6;
        // Pool B starts in column 3 and ends with its third place in column 1, which leaves column
        // 0 free for its captions; pool A leaves column 3 free.
        auto col = [pool](int c) { return pool == 0 ? c : 3 - c; };
        for (const Placed& p : at)
            addSlot(h, r[static_cast<size_t>(p.slot)], columnX(col(p.column)), rowY(p.row + down, p.half), false);
        // the losers to the pool winner beside their boxes, in the column beyond the third place
        const int lx = columnX(pool == 0 ? 3 : 0);
        h.push_back(caption(lost[pool][0], lx, rowY(0 + down) + 1));
        h.push_back(caption(lost[pool][1], lx, rowY(1 + down) + 1));
        h.push_back(caption(lost[pool][2], lx, rowY(3 + down) + 1));
        // The lines follow the direction of the pool: right of the column for A (200 and 396),
        // left of it for B (591 and 395). The second pair nearly coincides in x but is six rows
        // apart.
        addJoin(h, pool == 0 ? columnX(1) - 4 : columnX(3) - 5, rowY(0 + down), rowY(1 + down));
        addJoin(h, pool == 0 ? columnX(2) - 4 : columnX(2) - 5, rowY(2 + down), rowY(3 + down));
        ControlDecl mark = a;
        mark.text = QString::fromLatin1(pool == 0 ? "A:" : "B:");
        mark.font.color = pool == 0 ? kRed : kBlue;
        // Rows 4 and 10 differ by the same six rows as `down`. The mark ends at 596 + 160 + 30 =
        // 786 for pool A, inside the sheet.
        mark.at = {columnX(pool == 0 ? 3 : 0) + 160, rowY(pool == 0 ? 4 : 10), 30, 22};
        h.push_back(mark);
    }

    // Restyling has to come before addSheet, which copies the tabs. The repechage tab is handled
    // apart because its captions and title are larger.
    for (ControlDecl* t : {&tabA, &tabB})
        italicCaptions(*t, 10);
    tabA.children.front() = titled(tabA.children.front(), 15);
    tabB.children.front() = titled(tabB.children.front(), 15);
    italicCaptions(thirds, 14);
    thirds.children.front() = titled(thirds.children.front(), 20);
    addSheet(s, {tabA, tabB, largePlacesTab(), thirds}, {poolA, poolB});
    // The repechage slots are added here and not through addSheet, which marks its slots as blank
    // at 0; their entries above were made with blankZero false and show a 0.
    for (const auto& group : {ra, rb})
        for (const BracketSlot& x : group)
            s.slots_.push_back({x, false});
    // A bout is listed once and the loop below adds both directions, so 20 pairs become 40 boxes.
    // Here RGANADOR and RGANADOR_B are opponents, the winners of the two pools, whereas on the
    // eight-competitor screen each stands alone. The order counts: the rule is chosen by index,
    // and 15 and 16 must remain the two pool A repechage bouts.
    static const char* const pairs[20][2] = {{"RESULTADOC1B", "RESULTADOC2B"},     {"RESULTADOC3B", "RESULTADOC4B"},
                                             {"RESULTADOC5B", "RESULTADOC6B"},     {"RESULTADOC7B", "RESULTADOC8B"},
                                             {"RRONDAA2R", "RRONDAA2A"},           {"RRONDAB2R", "RRONDAB2A"},
                                             {"RFINALA3R", "RFINALB3A"},           {"RESULTADOC1B_B", "RESULTADOC2B_B"},
                                             {"RESULTADOC3B_B", "RESULTADOC4B_B"}, {"RESULTADOC5B_B", "RESULTADOC6B_B"},
                                             {"RESULTADOC7B_B", "RESULTADOC8B_B"}, {"RRONDAA2R_B", "RRONDAA2A_B"},
                                             {"RRONDAB2R_B", "RRONDAB2A_B"},       {"RFINALA3R_B", "RFINALB3A_B"},
                                             {"RGANADOR", "RGANADOR_B"},           {"RREPECA1AA", "RREPECA1BB"},
                                             {"RREPECAT3", "RREPECA1B"},           {"RREPECA1W", "RREPECA1W_B"},
                                             {"RREPECA1AA_B", "RREPECA1BB_B"},     {"RREPECAT3_B", "RREPECA1B_B"}};
    for (int i = 0; i < 20; ++i) {
        // the two repechage bouts of pool A write the box's own flag too; in a display that changes nothing shown
        const BoxRule rule = i == 15 || i == 16 ? BoxRule::Exclusive : BoxRule::Own;
        s.boxes.push_back({pairs[i][0], pairs[i][1], rule});
        s.boxes.push_back({pairs[i][1], pairs[i][0], rule});
    }
    return s;
}

// All three screens are built on the first call and kept for the life of the program. The vector
// is constant, so references to its elements stay valid; BracketScreen, winnerBoxes and shownSlots
// depend on that.
const std::vector<Screen>& screens()
{
    static const std::vector<Screen> all = {eight(), four(), sixteen()};
    return all;
}

// Finds a screen by its exact procedure name, case included. An unknown name throws instead of
// returning an empty screen.
const Screen& screenOf(const QString& procedure)
{
    for (const Screen& s : screens())
        if (s.decl.procedure == procedure)
            return s;
    throw std::logic_error("no bracket screen " + procedure.toStdString());
}

// Collects the field indices the display works with: the event's id and CERRAR, four for each
// slot, then the four places. The eight-competitor screen has 22 slots and so 2 + 88 + 4 = 94
// fields. The lookup runs when a screen is opened, and a name unknown to the table throws at that
// point.
std::vector<int> fieldsOf(const Screen& s)
{
    std::vector<int> out{f::KE24::IDNUMERODEEVENTOKINDIVIDUAL.index, f::KE24::CERRAR.index};
    for (const ShownSlot& x : s.slots_)
        for (const QString& n : {x.slot.name, x.slot.dojo, x.slot.points, x.slot.flag})
            out.push_back(fieldIndex(n));
    for (const auto& place : kPlaces)
        out.push_back(fieldIndex(QString::fromLatin1(place[1])));
    return out;
}

// A bracket screen: the display of one KumiteIndividual event whose winner boxes take their enabled state once, when
// it opens: a ticked box disables its partner, an unticked one enables it. The flags the rules would write stand
// only in a buffer that the screen never stores and that the next reading replaces, so they are left out.
class BracketScreen : public DisplayProcedure {
public:
    // `screen` must outlive the object, since a reference to it is kept; it comes from the static
    // list in screens(). The field list is taken from the parameter because screen_ is not yet set
    // while the base class is being constructed.
    BracketScreen(Runtime& rt, ThreadContext& ctx, const Screen& screen)
        : DisplayProcedure(rt, ctx,
                           {t::KumiteIndividual, k::KE24::KEYIDNUMERODEEVENTOKINDIVIDUAL, fieldsOf(screen),
                            f::KE24::CERRAR.index, true}),
          screen_(screen)
    {
    }
    QString name() const override { return screen_.decl.procedure; }

protected:
    WindowDecl declaration() const override { return screen_.decl; }
    void init() override
    {
        // The base class has to run first, because the loop reads the check boxes of the opened
        // window. If it has already ended the procedure, the window is left alone.
        DisplayProcedure::init();
        if (isFinished())
            return;
        // each rule reads its box as the screen shows it, in the table's order
        for (const WinnerBox& b : screen_.boxes) {
            // A box standing alone, such as RGANADOR on the eight-competitor screen, has no
            // control to switch.
            if (!b.partner)
                continue;
            const auto* box = qobject_cast<QCheckBox*>(window()->control(QLatin1Char('?') + QLatin1String(b.field)));
            // With RESULTADOC1B ticked and RESULTADOC2B not, the first entry disables RESULTADOC2B
            // and the second leaves RESULTADOC1B enabled. With neither ticked, both become
            // enabled; with both ticked, both become disabled. The rule stored in the box plays no
            // part here.
            if (box)
                window()->setEnabled(QLatin1Char('?') + QLatin1String(b.partner), !box->isChecked());
        }
    }

private:
    const Screen& screen_;
};

// ------------------------------------------------------------------------------------------------ the list

// The three lists of individual events: the eight-competitor one (the model) and the four- and sixteen-competitor
// ones, which differ from it in their texts, columns, orders and timer.
struct IndividualList {
    const char* name;
    const char* caption;
    // The bracket screen that belongs to the list; it must be one of the names registered in
    // registerBracketDisplays.
    const char* screen;
    int timer;
    bool model; // BrowseKumiteIndividual
    // When set, the close button shows an icon and a tip instead of its text.
    bool iconClose;
    bool spanishHeads; // its column heads are in Spanish
};

const IndividualList kIndividualLists[] = {
    {"BrowseKumiteIndividual", "8 individual Kumite Competition", "UpdateKumiteIndividual", 200, true, false, false},
    {"BrowseKumiteIndividual4", "4 Individual competitors Kumite ", "UpdateKumiteIndividual4", 50, false, false, true},
    {"BrowseKumiteIndividual41", "16 Individual Competition Kumite ", "UpdateKumiteIndividual16", 200, false, true,
     false},
};

// Assembles one list in steps that depend on each other: orders and columns first, then screenList
// with the frame, then the changes to the window, its controls and the first tab. The three lists
// share this code and differ by the row of kIndividualLists passed in.
ListDecl declareList(const IndividualList& l)
{
    const ListFrame frame =
        screenListFrame(QString::fromLatin1(l.name), QString::fromLatin1(l.caption), "KumiteIndividual");
    ListDecl d;
    d.table = t::KumiteIndividual;
    const QString idEntry = QStringLiteral("?KE24:IDNUMERODEEVENTOKINDIVIDUAL");
    auto order = [&d](const char* tab, Key k) { addStepOrder(d, tab, k); };
    // The first order has a locator tied to the entry named in idEntry. That entry is created at
    // the end of this function and placed on tab 0, so its name there and this one must stay the
    // same apart from the leading question mark.
    d.orders.push_back({QString::fromLatin1(l.model ? "&1) ID Kumite Individual" : "&1) Event ID"),
                        k::KE24::KEYIDNUMERODEEVENTOKINDIVIDUAL,
                        entryLocator(idEntry, f::KE24::IDNUMERODEEVENTOKINDIVIDUAL),
                        {},
                        {}});
    const bool spanish = l.spanishHeads;
    if (l.model) {
        // the second tab orders by date and the third by event code, whatever their captions say
        order("&2) Event code", k::KE24::KEYFECHAEVENTO);
        order("&3) Date", k::KE24::KEYCODIGODEEVENTO);
        order("&4) Category", k::KE24::KEYCATEGORIA);
        order("&5) Division", k::KE24::KEYDIVICION);
        order("&6) Modality", k::KE24::KEYMODALIDAD);
        order("&7) Tournament name", k::KE24::KEYNOMBREDELEVENTO);
        order("&8) Sort by event", k::KE24::KEYCATEGORIAMODALIDADDIVICIONES);
        d.columns = {matchColumn(),
                     eventColumn(f::KE24::IDNUMERODEEVENTOKINDIVIDUAL, "Event ID", "@n-14", 45, Align::Right),
                     eventColumn(f::KE24::FECHAEVENTO, "Date", "@d17", 49, Align::Right),
                     eventColumn(f::KE24::CODIGODEEVENTO, "Event code", "@s20", 80),
                     eventColumn(f::KE24::CATEGORIA, "Category", "@s10", 45),
                     eventColumn(f::KE24::DIVICION, "Division", "@s20", 45),
                     eventColumn(f::KE24::MODALIDAD, "Morality", "@s20", 45), // the modality, as it is headed
                     eventColumn(f::KE24::DIRECIONDELEVENTO, "Address", "@s50", 80),
                     eventColumn(f::KE24::NOMBREDELEVENTO, "Tournament name", "@s50", 80)};
        d.search.moreFields = {f::KE24::QUEUE}; // after the columns' fields
    } else {
        // The orders stand in the sequence of the numbers in their captions. Those pushed directly
        // carry no locator and leave their last members empty, while the others go through
        // addStepOrder.
        d.orders.push_back({QStringLiteral("&2) Event code"), k::KE24::KEYCODIGODEEVENTO, {}, {}, {}});
        order("&3) Date", k::KE24::KEYFECHAEVENTO);
        order("&4) Category", k::KE24::KEYCATEGORIA);
        d.orders.push_back({QStringLiteral("&5) Division"), k::KE24::KEYDIVICION, {}, {}, {}});
        d.orders.push_back({QStringLiteral("&6) Modality"), k::KE24::KEYMODALIDAD, {}, {}, {}});
        d.orders.push_back({QStringLiteral("&7) No de Tatami"), k::KE24::KEYTATAMIMATSNO, {}, {}, {}});
        order("&8) Sort by event", k::KE24::KEYQUEUE);
        d.columns = {matchColumn(),
                     eventColumn(f::KE24::IDNUMERODEEVENTOKINDIVIDUAL, spanish ? "ID Evnt." : "Event ID", "@n-14", 45,
                                 Align::Right),
                     eventColumn(f::KE24::FECHAEVENTO, spanish ? "Fecha" : "Date", "@d17", 45, Align::Right),
                     eventColumn(f::KE24::CODIGODEEVENTO, spanish ? "Codigo De Evento" : "Event code", "@s20", 60),
                     eventColumn(f::KE24::CATEGORIA, spanish ? "Categorias" : "Category", "@s10", 45),
                     eventColumn(f::KE24::DIVICION, spanish ? "Divisiones" : "Division", "@s20", 45),
                     eventColumn(f::KE24::MODALIDAD, spanish ? "Modalidad" : "Modality", "@s20", 45),
                     eventColumn(f::KE24::NOMBREDELEVENTO, spanish ? "Nombre Torneo" : "Tournament name", "@s50", 80)};
        d.search.moreFields = {f::KE24::QUEUE, f::KE24::TATAMIMATSNO}; // after the columns' fields
    }
    // the headers centred over their columns, "Match Result" left over its centred scores
    for (ListColumn& c : d.columns)
        c.headerAlign = c.matchResult ? Align::Left : Align::Center;
    screenList(d, frame, QString::fromLatin1(l.screen), QStringLiteral("KE24:QUEUE"));
    d.window.timer = l.timer; // the frame's window has none
    // Runs over the controls for all lists but changes one only where iconClose is set, which is
    // the sixteen-competitor list. The close button is found by name without regard to case.
    for (ControlDecl& c : d.window.controls)
        if (l.iconClose && c.name.compare(d.controls.close, Qt::CaseInsensitive) == 0) {
            c.text.clear();
            c.icon = QStringLiteral("WACANCEL.ICO");
            c.tip = QStringLiteral("Close Window");
        }
    const int y = tabRowY(frame);
    // The entry for the first order's locator, on the same row as the tab's other controls: the
    // label ends at x 48, the entry spans 50 to 100 and the hint starts at 106.
    ControlDecl id =
        entry(QStringLiteral("KE24:IDNUMERODEEVENTOKINDIVIDUAL"), QStringLiteral("@n-14b"), {50, y, 50, 10});
    id.flags |= RightAligned;
    ControlDecl hint = prompt(QStringLiteral("&Click Tab"), {106, y - 2, 50, 12});
    hint.font = {{}, 10};
    hint.color = rgb(0xFF, 0, 0);
    // Assigning replaces whatever children tab 0 had. Index 0 is the order by event id, the one
    // whose locator uses this entry.
    listTab(d, 0).children = {prompt(QStringLiteral("Event ID:"), {12, y + 1, 36, 10}), id, hint};
    return d;
}

} // namespace

// The reference points into the static screens and stays valid; the first call builds them. A name
// that is not a bracket screen throws std::logic_error.
const std::vector<WinnerBox>& winnerBoxes(const QString& procedure)
{
    return screenOf(procedure).boxes;
}

// Lists the slots in the order in which the screen was assembled, with the same lifetime and the
// same exception as winnerBoxes.
const std::vector<ShownSlot>& shownSlots(const QString& procedure)
{
    return screenOf(procedure).slots_;
}

// Stores factories, so nothing is built at registration. Capturing `name` as a bare pointer is
// enough because it points to a string literal, which lives as long as the program.
void registerBracketDisplays(Runtime& rt)
{
    // the screens' declarations are made, and their fields looked up (every name of the tables must be a field), when
    // one of them first opens
    for (const char* name : {"UpdateKumiteIndividual", "UpdateKumiteIndividual4", "UpdateKumiteIndividual16"})
        registerProcedure(rt, QString::fromLatin1(name), [name](Runtime& r, ThreadContext& c) {
            return std::make_unique<BracketScreen>(r, c, screenOf(QString::fromLatin1(name)));
        });
    // The row is captured by value, so the factory does not hold a reference to the loop variable;
    // the texts it points to are literals. declareList runs when the factory is called.
    for (const IndividualList& l : kIndividualLists)
        registerList(rt, QString::fromLatin1(l.name), [l] { return declareList(l); });
}

} // namespace qv::displays
