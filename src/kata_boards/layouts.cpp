/*
 * Declares each board as a flat list of controls: small helpers make one static text, entry, box
 * or line, row helpers place one competitor's or one place's controls from coordinate tables, and
 * a builder per board puts these on a Board from head(). The names of the event's fields are put
 * together as text here, so they are checked only when boards.cpp looks up what shownFields()
 * returns. boards() builds a program's list at its first call and keeps it; findBoard() points
 * into that list. boardNames() repeats the names so that registering builds nothing, and the two
 * must agree.
 */
#include "kata_boards/layouts.h"

#include <array>

#include "database/kata_slots.h"
#include "framework/palette.h"
#include "framework/window_head.h"

namespace qv::kata_boards {

using namespace qv::fw;

namespace {

constexpr int kOrange = rgb(255, 128, 0);

// The picture shown() uses when its `chars` is 0. Like kWindowFont and kTitle36 it is constructed
// at program start, so boards() must not be called from another file's static initialiser, which
// may run before them.
const QString kNumber = QStringLiteral("@n-6.2");

// Bits for font()'s `style`, joined with |.
enum Style : unsigned { Bold = 1, Italic = 2, Underline = 4 };

// A null `face` leaves the declaration's default face, and size 0 leaves the size open; text()
// then measures with 8 points. Bold becomes weight 700, and without it the weight is 0.
FontDecl font(const char* face, int size, unsigned style = 0)
{
    FontDecl f;
    if (face)
        f.face = QString::fromLatin1(face);
    f.size = size;
    f.weight = (style & Bold) ? 700 : 0;
    f.italic = style & Italic;
    f.underline = style & Underline;
    return f;
}

// Sets no face, size or weight of its own. The small labels, the "R:" prompts and the side lists
// use it.
const FontDecl kWindowFont = font(nullptr, 0);

// Static text. A size left "auto" (0) is taken from the text and its font: the builder sizes a control by the
// window's font, which would cut the large type of the boards.
ControlDecl text(const QString& s, At at, const FontDecl& f, int color, int background, unsigned flags = 0)
{
    // The guess needs a real number, so an open size counts as 8 points. Only a width or height of
    // 0 or less is filled in; a given one stays, even when the text is longer.
    const int points = f.size ? f.size : 8;
    if (at.h <= 0)
        at.h = points + 6;
    // The product is formed before the division, as 3 / 4 alone would be 0 in integers.
    // "Competitor 1:" has 13 characters, so at 20 points it gets 13 * 20 * 3 / 4 + 6 = 201, and
    // the height above becomes 26. An & in a prompt counts as a character too.
    if (at.w <= 0)
        at.w = static_cast<int>(s.size()) * points * 3 / 4 + 6;
    ControlDecl c = control(ControlKind::String, {}, s, at);
    c.font = f;
    c.color = color;
    c.background = background;
    c.flags |= flags | Transparent; // what lies under it shows through the room a wide guess leaves
    return c;
}

// An entry showing `field` through the variable of that name; `chars` 0 shows a number.
ControlDecl shown(const std::string& field, int chars, At at, const FontDecl& f, int color, int background,
                  unsigned flags = 0)
{
    // `field` must be the exact name of a field of the event: sourceOf() in boards.cpp looks it up
    // and throws std::logic_error when it is not there, which happens when the board opens, not
    // when it is built here.
    ControlDecl c = entry(QString::fromStdString(field), chars ? QStringLiteral("@s%1").arg(chars) : kNumber, at);
    // The control's name follows from the field, so a board that shows one field twice has to
    // rename one of the two entries, as finalsWinners() does. shownFields() goes by `use`, not by
    // this name.
    c.name = QStringLiteral("?KE:") + QString::fromStdString(field);
    c.font = f;
    c.color = color;
    c.background = background;
    // The boards only display, so no entry may be typed into or take a stop; `flags` adds to this,
    // such as Centered or RightAligned.
    c.flags |= ReadOnly | Skip | flags;
    return c;
}

// For a box, `color` is the border and `background` the fill. The boards give both as black to lay
// a plain black field on the red window.
ControlDecl box(At at, int border, int fill)
{
    ControlDecl c = control(ControlKind::Box, {}, {}, at);
    c.color = border;
    c.background = fill;
    return c;
}

// Horizontal only: the height is fixed at 0 and `w` is the length.
ControlDecl line(int x, int y, int w, int color)
{
    ControlDecl c = control(ControlKind::Line, {}, {}, {x, y, w, 0});
    c.color = color;
    return c;
}

QString competitorLabel(const char* word, int n)
{
    // the labels of competitors 2 and 10 carry two blanks, as the boards have always shown them
    const QString gap = (n == 2 || n == 10) ? QStringLiteral("  ") : QStringLiteral(" ");
    // Gives "Competitor 1:" but "Competitor  2:". The extra blank also counts in the width text()
    // guesses: at 20 points the label of 2 gets 216 where that of 1 gets 201.
    return QString::fromLatin1(word) + gap + QString::number(n) + QLatin1Char(':');
}

// The ending of a name field for competitor `n` of `round`. The boards of all eight or sixteen
// competitors pass round 0, the draw boards 'D', the semi-final boards 'F' and the finals boards
// 'W'; the board of the final's winners reads the 'F' group as well.
std::string slot(char round, int n)
{
    return db::kataSlotSuffix(round, n).bare;
}
// The ending of the result and judges' score fields, which is another member of the same suffix.
// Mixing it up with slot() gives a field name that may not exist, and the board would then throw
// on opening.
std::string slotC(char round, int n)
{
    return db::kataSlotSuffix(round, n).c;
}
std::string num(int n)
{
    return std::to_string(n);
}

// Fills in what the boards share. The caption kind, scroll bars, cancel button and after-draw
// places keep Board's defaults until a builder sets them. `name` must be spelled as in
// boardNames(), and `centred` decides between the middle of the screen and its origin.
Board head(const char* name, const char* caption, int w, int h, int background, bool centred = true)
{
    Board b;
    b.name = QString::fromLatin1(name);
    b.caption = QString::fromLatin1(caption);
    b.width = w;
    b.height = h;
    b.background = background;
    b.font = windowFont();
    b.centred = centred;
    return b;
}

// ---- competitor grid ------------------------------------------------------------------------------------------

struct GridBlock {
    // Pairs of x and y for one competitor: l the label, f the first name, s the last name, p the
    // "R:" and r the result. The sizes are not here; addGrid() gives them.
    int lx, ly, fx, fy, sx, sy, px, py, rx, ry;
};

// Competitor n is at index n - 1, four to a row. addGrid() relies on both when it measures the
// room up to the next block.
constexpr GridBlock kGrid8[] = {
    {8, 83, 8, 117, 8, 134, 8, 151, 24, 151},           {197, 82, 197, 116, 197, 134, 197, 151, 211, 150},
    {383, 82, 383, 116, 383, 134, 383, 151, 397, 150},  {568, 83, 568, 116, 568, 134, 568, 151, 582, 150},
    {8, 234, 8, 269, 8, 290, 8, 307, 21, 307},          {197, 234, 197, 269, 197, 286, 197, 303, 211, 303},
    {383, 234, 383, 268, 383, 285, 383, 303, 397, 302}, {570, 234, 568, 269, 568, 286, 568, 303, 579, 302},
};

constexpr GridBlock kGrid16[] = {
    {12, 53, 2, 79, 2, 96, 12, 114, 26, 114},           {177, 53, 167, 78, 167, 96, 177, 114, 191, 114},
    {345, 53, 335, 78, 335, 96, 345, 114, 359, 114},    {514, 53, 504, 78, 504, 96, 514, 114, 534, 114},
    {8, 148, 2, 174, 2, 195, 12, 213, 26, 213},         {177, 148, 167, 174, 167, 191, 177, 213, 191, 213},
    {345, 148, 335, 174, 335, 191, 345, 213, 359, 209}, {514, 148, 504, 174, 504, 191, 517, 213, 534, 213},
    {12, 248, 2, 274, 2, 291, 12, 309, 26, 309},        {177, 248, 167, 273, 167, 291, 177, 309, 191, 309},
    {345, 248, 335, 273, 335, 291, 345, 309, 359, 309}, {514, 248, 504, 273, 504, 291, 514, 309, 534, 309},
    {8, 343, 2, 369, 2, 390, 12, 408, 26, 408},         {177, 343, 167, 369, 167, 386, 177, 408, 191, 408},
    {345, 343, 335, 369, 335, 386, 345, 408, 359, 404}, {514, 343, 504, 369, 504, 386, 517, 408, 534, 408},
};

// The second score under each result (traditional events).
struct SecondScore {
    // Chosen in addGrid(): "top" is competitors 1 to 4, "bottom" 5 to 8. The x positions are not
    // here, as prompt and score stand under the block's own label and result. A 0 in promptY5 or
    // entryY5 means competitor 5 uses the bottom row's y.
    const char* prompt;
    int promptWidth, promptWidthTop; // the width in blocks 5 to 8, and in blocks 1 to 4
    int promptY, promptYBottom, entryY, entryYBottom;
    int promptY5, entryY5; // competitor 5's own y, where it differs
};

// What addGrid() needs for one board. `blocks` must hold at least `count` entries, and `second` is
// null where there is no second score. Both pointers are borrowed from the tables in this file.
// grid8() and grid16() fill the struct by position, so a member put in the middle shifts their
// values.
struct Grid {
    const char* label;
    QString title;
    At titleAt;
    FontDecl titleFont;
    bool titleCentred;
    FontDecl labelFont, nameFont, resultFont;
    const GridBlock* blocks;
    int count;
    const SecondScore* second;
};

// Adds the title and then, for each competitor, the label, both names, "R:" and the result, with
// the second score where the grid has one. It only appends to the board, so it can follow head()
// directly.
void addGrid(Board& b, const Grid& g)
{
    b.controls.push_back(text(g.title, g.titleAt, g.titleFont, kRed, kBlack, g.titleCentred ? Centered : 0u));
    for (int n = 1; n <= g.count; ++n) {
        const GridBlock& k = g.blocks[n - 1];
        // In the grid of sixteen the first and third rows (competitors 1 to 4 and 9 to 12) show 15
        // characters of a name, the others 20. The entry stays 137 wide either way.
        const bool shortNames = g.count == 16 && ((n >= 1 && n <= 4) || (n >= 9 && n <= 12));
        const int chars = shortNames ? 15 : 20;
        // smaller rather than over the next block of its row (four a row)
        const int room = n % 4 != 0 && n < g.count ? g.blocks[n].lx - k.lx - 2 : 0;
        // g.blocks[n] is the next competitor's block, since `n` counts from 1. Competitor 1 of
        // kGrid8 gets 197 - 8 - 2 = 187. The last block of a row gets 0, which lets text() guess
        // the width and also keeps the index inside the table for 8 or 16 blocks.
        b.controls.push_back(text(competitorLabel(g.label, n), {k.lx, k.ly, room, 0}, g.labelFont, kGreen, kBlack));
        b.controls.push_back(
            shown("REGISTRACIONCOMPETIDOR" + num(n), chars, {k.fx, k.fy, 137, 14}, g.nameFont, kGreen, kBlack));
        b.controls.push_back(
            shown("REGISTRACIONCAPELLIDO" + num(n), chars, {k.sx, k.sy, 137, 14}, g.nameFont, kGreen, kBlack));
        b.controls.push_back(
            text(QStringLiteral("R:"), {k.px, k.py, n % 8 == 0 ? 7 : 10, 0}, kWindowFont, kGreen, kBlack));
        b.controls.push_back(shown("RESULTADO" + slotC(0, n), 0, {k.rx, k.ry, 91, 31}, g.resultFont, kRed, kBlack));
        // With kDetailD competitor 1 has its prompt at y 186 and score at 185, competitor 5 both
        // at 342, competitor 6 at 338 and 337. With kDraw competitor 5 has no y of its own and
        // takes 336 and 345. The prompt of competitor 8 narrows from 10 to 7 only for a prompt 10
        // wide, so "Draw:" keeps its 27.
        if (const SecondScore* s = g.second) {
            const bool top = n <= 4;
            const int py = n == 5 && s->promptY5 ? s->promptY5 : top ? s->promptY : s->promptYBottom;
            const int ey = n == 5 && s->entryY5 ? s->entryY5 : top ? s->entryY : s->entryYBottom;
            const int pw = n == 8 && s->promptWidth == 10 ? 7 : top ? s->promptWidthTop : s->promptWidth;
            b.controls.push_back(text(QString::fromLatin1(s->prompt), {k.lx, py, pw, 0}, kWindowFont, kGreen, kBlack));
            b.controls.push_back(
                shown("RESULTADOA" + slotC(0, n), 0, {k.rx, ey, 91, 31}, g.resultFont, kYellow, kBlack));
        }
    }
}

const FontDecl kTitle36 = font("Arial Black", 36, Bold | Italic | Underline);

// The common grid of eight. `competidor` picks the Spanish label, `second` may be null, and a
// `variant` other than 1 or 2 keeps the plain title. The board comes back centred;
// formboardBoards() switches that off afterwards.
Board grid8(const char* name, const char* caption, const SecondScore* second, bool competidor, int variant)
{
    Board b = head(name, caption, 760, 377, kBlack);
    Grid g{competidor ? "Competidor" : "Competitor",
           QStringLiteral("Results"),
           {301, 14, 143, 0},
           kTitle36,
           false,
           font("Arial", 30, Bold | Italic | Underline),
           font(nullptr, 15),
           font("Arial Black", 25, Bold | Underline),
           kGrid8,
           8,
           second};
    // The height in titleAt is 0, so it follows the font: 36 + 6 = 42 normally and 50 + 6 = 56 for
    // this title. The font has to be changed together with the width given here.
    if (variant == 1) { // "Results" larger
        g.titleAt = {288, 10, 194, 0};
        g.titleFont = font("Arial Black", 50, Bold | Italic | Underline);
    } else if (variant == 2) { // "RESULTS" centred over the grid
        g.title = QStringLiteral("RESULTS");
        g.titleAt = {250, 2, 270, 0};
        g.titleCentred = true;
    }
    addGrid(b, g);
    return b;
}

constexpr SecondScore kDetailD{"D:", 10, 10, 186, 338, 185, 337, 342, 342};
constexpr SecondScore kDraw{"Draw:", 27, 26, 178, 336, 192, 345, 0, 0};

// Both programs carry this board. It shares addGrid() with the boards of eight, but a count of 16
// also turns on the shorter names there, and the labels are at 20 points to fit a step of about
// 168 between columns.
Board grid16()
{
    Board b = head("PantallaJueces5Competitors16FullDisplay", "Final Results", 679, 454, kBlack);
    addGrid(b, {"Competitor",
                QStringLiteral("Results"),
                {270, 2, 143, 0},
                kTitle36,
                false,
                font("Arial", 20, Bold | Italic | Underline),
                font(nullptr, 15, Bold),
                font("Arial Black", 20, Bold | Underline),
                kGrid16,
                16,
                nullptr});
    return b;
}

// ---- places board ---------------------------------------------------------------------------------------------

struct ListRow {
    int lx, ly;     // label
    int fx, fy, fw; // first name (right-justified), 10 high
    int sx, sy, sw; // last name
    int px, py;     // "R:"
    int rx, ry;     // result, 32 x 10
};

// The side list right of the place bars, top to bottom. sixteenPlaces() uses the same rows twice,
// the second time moved right as a whole.
constexpr ListRow kList8[] = {
    {638, 26, 612, 38, 69, 680, 38, 69, 704, 54, 718, 52},
    {638, 68, 612, 82, 69, 684, 82, 65, 704, 98, 718, 96},
    {638, 110, 612, 122, 68, 684, 122, 64, 704, 138, 718, 136},
    {638, 150, 614, 164, 66, 680, 164, 68, 704, 176, 718, 178},
    {638, 190, 612, 204, 68, 680, 204, 68, 704, 216, 718, 218},
    {638, 230, 614, 244, 66, 680, 244, 64, 704, 258, 718, 258},
    {638, 272, 612, 284, 68, 680, 284, 68, 704, 300, 718, 298},
    {638, 314, 616, 328, 66, 680, 328, 67, 704, 340, 718, 342},
};
// Seven lines between eight rows; the box around the list closes the first and the last.
constexpr int kList8Lines[] = {66, 108, 148, 188, 228, 270, 312};

// Rows as the draw board has them. groupPlaces() works on a copy of each and changes single y
// values for the other boards of four.
constexpr ListRow kListDraw[] = {
    {637, 126, 611, 138, 69, 679, 138, 69, 703, 154, 717, 152},
    {637, 168, 611, 182, 69, 683, 182, 65, 703, 197, 717, 195},
    {637, 210, 611, 222, 68, 683, 222, 64, 703, 237, 717, 235},
    {637, 250, 613, 264, 66, 679, 264, 68, 703, 277, 717, 275},
};

// One place of the final: the prompt, and under it two blue bars for name and points. A width or
// height of 0 in promptAt is guessed by text().
struct PlaceBar {
    const char* prompt;
    At promptAt;
    int nameY, pointsY;
};
constexpr PlaceBar kBars[] = {
    {"&First Place Name:", {183, 49, 0, 0}, 73, 72},
    {"&Second Place Name:", {173, 130, 0, 0}, 151, 150},
    {"&Third Place Name:", {179, 204, 125, 0}, 225, 226},
    {"Third Place Name:", {181, 278, 0, 0}, 300, 300},
};
// In step with kBars. A field name is stem, then NOMBRE or PUNTOS, then the group: the second
// place of group "WIN" has its name in SEGUNDOLUGARNOMBREWIN.
const char* const kPlaceStems[] = {"PRIMERLUGAR", "SEGUNDOLUGAR", "TERCERLUGAR", "CUARTOLUGAR"};

// One row of a side list: the fields it shows.
struct RowFields {
    QString label;
    std::string first, last, result;
};

struct Places {
    QString title;
    At titleAt;
    const char* group;                  // the place group: "", "FINAL", "DRAW", "WIN"
    std::array<const char*, 4> prompts; // null: the model's
    std::array<At, 4> promptAt;         // w 0 and x 0: the model's
    // The second place's points: the eight-competitor kata forms keep them in SEGUNDOLUGARPUNTOS1, the
    // sixteen-competitor forms in SEGUNDOLUGARPUNTOS (+ group).
    const char* secondPoints = nullptr;
};

// Adds the title and the four places. Title and prompts are drawn on the board's own background,
// so head() must have set it before.
void addPlaces(Board& b, const Places& p)
{
    b.controls.push_back(text(p.title, p.titleAt, kTitle36, kWhite, b.background));
    const FontDecl promptFont = font(nullptr, 15, Bold);
    for (int i = 0; i < 4; ++i) {
        const PlaceBar& bar = kBars[i];
        // x decides alone: any x but 0 means the whole of the board's own position is used, its
        // width included, and x 0 means the whole of the bar's.
        const At at = p.promptAt[static_cast<size_t>(i)].x ? p.promptAt[static_cast<size_t>(i)] : bar.promptAt;
        const char* prompt = p.prompts[static_cast<size_t>(i)] ? p.prompts[static_cast<size_t>(i)] : bar.prompt;
        b.controls.push_back(text(QString::fromLatin1(prompt), at, promptFont, kWhite, b.background));
        const std::string stem = kPlaceStems[i];
        b.controls.push_back(
            shown(stem + "NOMBRE" + p.group, 40, {10, bar.nameY, 448, 47}, font(nullptr, 30, Bold), kWhite, kBlue));
        // Only the second place (i == 1) can have a points field of its own, and secondPoints is
        // then the full name with no group added. With it null the name is built as for the
        // others, SEGUNDOLUGARPUNTOSDRAW for group "DRAW"; the test also keeps a null pointer from
        // becoming a std::string.
        const std::string points = i == 1 && p.secondPoints ? p.secondPoints : stem + "PUNTOS" + p.group;
        b.controls.push_back(shown(points, 0, {465, bar.pointsY, 126, 47}, font(nullptr, 36, Bold), kWhite, kBlue));
    }
}

// `dx` moves the whole row, so one table can serve two columns. The first name is right-aligned
// against the last name beside it, so that the two read as one name.
void addListRow(Board& b, const ListRow& r, const RowFields& f, int dx = 0, int rWidth = 10)
{
    b.controls.push_back(text(f.label, {r.lx + dx, r.ly, 0, 0}, kWindowFont, kGreen, kBlack));
    b.controls.push_back(shown(f.first, 20, {r.fx + dx, r.fy, r.fw, 10}, kWindowFont, kGreen, kBlack, RightAligned));
    b.controls.push_back(shown(f.last, 20, {r.sx + dx, r.sy, r.sw, 10}, kWindowFont, kGreen, kBlack));
    // rWidth sets the height as well: 10 gives 10 by 8, while 0 leaves both to text(), which makes
    // "R:" 2 * 8 * 3 / 4 + 6 = 18 wide and 14 high.
    b.controls.push_back(
        text(QStringLiteral("R:"), {r.px + dx, r.py, rWidth, rWidth ? 8 : 0}, kWindowFont, kGreen, kBlack));
    b.controls.push_back(shown(f.result, 0, {r.rx + dx, r.ry, 32, 10}, font(nullptr, 0, Underline), kGreen, kBlack));
}

// A row for competitor `n` of the whole event, with the names from the registration fields.
// groupRow() is the counterpart for a group.
RowFields registered(int n)
{
    return {competitorLabel("Competitor", n), "REGISTRACIONCOMPETIDOR" + num(n), "REGISTRACIONCAPELLIDO" + num(n),
            "RESULTADO" + slotC(0, n)};
}

// `k` counts within the group, from 1, and the label shows that number. The names come from the
// group's own fields, not from the registration fields.
RowFields groupRow(char round, int k)
{
    return {competitorLabel("Competitor", k), "NOMBRECOMPETIDOR" + slot(round, k),
            "APPELIDOCOMPETIDOR" + slot(round, k), "RESULTADO" + slotC(round, k)};
}

// Lists competitors `first` to first + 7. With dx 158 the second box runs from 762 to 916, clear
// of the first, which ends at 758, and inside the 921 of the wide board.
void addEightList(Board& b, int first, int dx)
{
    b.controls.push_back(box({604 + dx, 18, 154, 338}, kBlack, kBlack));
    for (int y : kList8Lines)
        b.controls.push_back(line(604 + dx, y, 154, kGreen));
    for (int i = 0; i < 8; ++i)
        addListRow(b, kList8[i], registered(first + i), dx, 0);
}

Board eightPlaces()
{
    Board b = head("PantallaJueces5Kata8CompetitorsDisplay", "Final Results", 760, 377, kRed, false);
    addPlaces(b, {QStringLiteral("Results"), {169, 4, 143, 0}, "", {}, {}, "SEGUNDOLUGARPUNTOS1"});
    addEightList(b, 1, 0);
    // KataBoard::shownValue() then replaces the four place names with those of
    // placeNamesAfterDraw(). The points and the side list still come straight from the event.
    b.placesAfterDraw = true;
    return b;
}

Board sixteenPlaces()
{
    Board b = head("PantallaJueces5SemiFinals16CompetitorsDisplay", "Final Results", 921, 377, kRed);
    // The y values are those of kBars; only the x of 183 and the width of 197, for the longer
    // prompts, differ. All four x values are non-zero, which is what makes addPlaces() use them.
    const std::array<At, 4> at{At{183, 49, 197, 0}, At{183, 130, 197, 0}, At{183, 204, 197, 0}, At{183, 278, 197, 0}};
    addPlaces(b, {QStringLiteral("Final Four Competitors Results"),
                  {23, 2, 551, 0},
                  "",
                  {"&First Competitors Name:", "&Second Competitors Name:", "&Third Competitors Name:",
                   "Third Competitors Name:"},
                  at});
    addEightList(b, 1, 0);
    addEightList(b, 9, 158);
    return b;
}

// The boards of one group of four (draw, semi-final) and their copies.
enum class FourList { Draw, DrawArenadesk, SemiFinal, Winners };

// The bars show the places of `group`, the side list the competitors of `round`; the two must
// belong together, such as 'D' with "DRAW". `kind` only moves controls by a few units and never
// changes which fields are shown.
Board groupPlaces(const char* name, const QString& title, At titleAt, char round, const char* group, FourList kind)
{
    Board b = head(name, "Final Results", 760, 377, kRed);
    Places p{title, titleAt, group, {}, {}};
    // The draw boards leave promptAt at zero and so keep the positions of kBars.
    if (kind != FourList::Draw && kind != FourList::DrawArenadesk)
        for (int i = 0; i < 4; ++i)
            p.promptAt[static_cast<size_t>(i)] = {173, std::array{51, 130, 204, 278}[static_cast<size_t>(i)], 157, 0};
    addPlaces(b, p);
    const bool semi = kind == FourList::SemiFinal || kind == FourList::Winners;
    b.controls.push_back(box({603, 118, 154, semi ? 181 : 180}, kBlack, kBlack));
    for (int y : semi ? std::array{166, 208, 247, 288} : std::array{166, 209, 248, 289})
        b.controls.push_back(line(603, y, 154, kGreen));
    for (int k = 1; k <= 4; ++k) {
        // A copy, as the table is constant and shared by all boards of this kind. The steps below
        // overwrite single y values, and what they leave alone stays as on the draw board.
        ListRow r = kListDraw[k - 1];
        int rWidth = 10;
        if (semi) {
            if (k == 2)
                r.ly = 167;
            if (k == 4)
                r.fy = r.sy = 263;
            r.py = std::array{153, 196, 236, 277}[static_cast<size_t>(k - 1)];
            r.ry = std::array{151, 194, 234, 275}[static_cast<size_t>(k - 1)];
        }
        // Must come after the block for `semi`, which also runs for Winners and sets the same two
        // values. For k = 4 the "R:" goes from 277 to 276 and the result from 275 to 278, while
        // the name's y of 263 set there stays.
        if (kind == FourList::Winners) {
            r.py = std::array{154, 198, 238, 276}[static_cast<size_t>(k - 1)];
            r.ry = std::array{151, 196, 236, 278}[static_cast<size_t>(k - 1)];
            rWidth = 0;
        } else if (kind == FourList::DrawArenadesk) {
            r.py = std::array{154, 198, 238, 276}[static_cast<size_t>(k - 1)];
            // Row 1 keeps the table's result y of 152, so the 0 in the array is never read; it
            // only keeps the index in step with `k`.
            if (k > 1)
                r.ry = std::array{0, 196, 236, 278}[static_cast<size_t>(k - 1)];
            rWidth = 0;
        }
        addListRow(b, r, groupRow(round, k), 0, rWidth);
    }
    return b;
}

// The final's winners of the sixteen-competitor forms. The tournament manager's copy has a cancel button under the
// finalists; the display program's stands on the public screen, where no button shows.
Board finalWinners(const char* name, Program program)
{
    Board b = groupPlaces(name, QStringLiteral("Competition Winners Results"), {91, 3, 574, 0}, 'F', "FINAL",
                          FourList::Winners);
    // A width above 0 is what makes KataBoard::declaration() show the button; with cancelAt left
    // alone it adds a hidden Cancel instead.
    if (program == Program::Arenadesk)
        b.cancelAt = {735, 304, 22, 18};
    return b;
}

// Shows the places of group "WIN". Only two competitors are read from round 'W'; the list's other
// two rows repeat the third and fourth place fields, which hold a name in one field, so each gets
// one centred entry 136 wide instead of two.
Board finalsWinners()
{
    Board b = head("PantallaJueces5UpdateFinalsWinners16", "Final Results", 760, 377, kRed);
    addPlaces(b, {QStringLiteral("Results"), {247, 2, 143, 0}, "WIN", {}, {}});
    b.controls.push_back(box({601, 122, 154, 178}, kBlack, kBlack));
    for (int y : {168, 210, 250, 290})
        b.controls.push_back(line(602, y, 154, kGreen));
    addListRow(b, {636, 128, 610, 140, 69, 678, 140, 69, 702, 156, 716, 154}, groupRow('W', 1), 0, 0);
    addListRow(b, {636, 170, 610, 184, 69, 682, 184, 65, 702, 200, 716, 198}, groupRow('W', 2), 0, 0);
    // rows 3 and 4: the two third places, as the lower place bars show them
    const struct {
        int ly, nx, ny, py, ry;
        const char* stem;
    } thirds[] = {{212, 610, 224, 240, 238, "TERCERLUGAR"}, {252, 612, 266, 278, 280, "CUARTOLUGAR"}};
    for (int i = 0; i < 2; ++i) {
        const auto& t = thirds[i];
        b.controls.push_back(
            text(competitorLabel("Competitor", 3 + i), {636, t.ly, 0, 0}, kWindowFont, kGreen, kBlack));
        ControlDecl name =
            shown(std::string(t.stem) + "NOMBREWIN", 20, {t.nx, t.ny, 136, 10}, kWindowFont, kGreen, kBlack, Centered);
        // Without the ending two controls of the board would have the same name. The field in
        // `use` is unchanged, so shownFields() lists it twice and sourceOf() in boards.cpp keeps
        // it once.
        name.name += QStringLiteral(":LIST"); // the place bar shows the same field
        b.controls.push_back(name);
        b.controls.push_back(text(QStringLiteral("R:"), {702, t.py, 0, 0}, kWindowFont, kGreen, kBlack));
        ControlDecl points = shown(std::string(t.stem) + "PUNTOSWIN", 0, {716, t.ry, 32, 10},
                                   font(nullptr, 0, Underline), kGreen, kBlack);
        points.name += QStringLiteral(":LIST");
        b.controls.push_back(points);
    }
    return b;
}

// ---- detail grid ----------------------------------------------------------------------------------------------

struct DetailBlock {
    // One competitor's block: l the label, nx the x of both names with fy for the first and sy for
    // the last, p the "R:" and r the result.
    int lx, ly, nx, fy, sy, px, py, rx, ry;
};
constexpr DetailBlock kDetail[] = {
    {10, 32, 6, 55, 77, 133, 32, 113, 62},         {182, 32, 181, 55, 77, 306, 32, 287, 66},
    {357, 32, 355, 55, 77, 480, 27, 462, 62},      {530, 32, 530, 55, 77, 667, 27, 643, 62},
    {10, 134, 7, 158, 182, 133, 131, 113, 158},    {181, 134, 181, 158, 182, 306, 134, 287, 158},
    {359, 134, 355, 158, 182, 480, 134, 462, 160}, {531, 134, 530, 158, 182, 667, 134, 643, 160},
    {10, 243, 6, 266, 288, 133, 243, 113, 273},    {182, 243, 181, 266, 288, 306, 243, 287, 277},
    {357, 243, 355, 266, 288, 480, 238, 462, 273}, {530, 243, 530, 266, 288, 667, 238, 643, 273},
    {10, 345, 7, 369, 393, 133, 342, 113, 369},    {181, 345, 181, 369, 393, 306, 345, 287, 369},
    {359, 345, 355, 369, 393, 480, 345, 462, 371}, {531, 345, 530, 369, 393, 667, 345, 643, 371},
};

// Arenadesk's copy, 546 wide: the blocks of competitors 1 to 12 closer together, "R:" left of the result under the
// names; the row of competitors 13 to 16 as above but for the labels of 15 and 16 and the "R:" of 15, reaching past
// the window's right edge.
constexpr DetailBlock kDetailArenadesk[] = {
    {10, 32, 6, 55, 77, 7, 101, 34, 99},           {134, 32, 134, 55, 77, 131, 101, 157, 99},
    {271, 32, 269, 55, 77, 269, 101, 295, 99},     {406, 32, 406, 55, 77, 406, 101, 433, 99},
    {10, 134, 7, 158, 182, 7, 205, 34, 203},       {134, 134, 134, 158, 182, 134, 205, 161, 203},
    {273, 134, 269, 158, 182, 269, 211, 295, 209}, {407, 134, 406, 158, 182, 407, 211, 433, 209},
    {10, 243, 6, 266, 288, 7, 312, 34, 309},       {134, 243, 134, 266, 288, 133, 312, 159, 311},
    {271, 243, 269, 266, 288, 269, 312, 295, 311}, {406, 243, 406, 266, 288, 406, 312, 433, 309},
    {10, 345, 7, 369, 393, 133, 342, 113, 369},    {181, 345, 181, 369, 393, 306, 345, 287, 369},
    {321, 345, 355, 369, 393, 442, 345, 462, 371}, {493, 345, 530, 369, 393, 667, 345, 643, 371},
};

// The same sixteen blocks for both programs; only the width, the title's x, the table of blocks
// and the closing lines depend on `program`.
Board detailGrid(Program program)
{
    const bool arenadesk = program == Program::Arenadesk;
    Board b =
        head("PantallaKata5Judges16CompetitorsFullDetailResults", "KATAS Scored", arenadesk ? 546 : 716, 458, kBlack);
    // KataBoard::caption() then goes by the request, for example "View Record" when viewing. The
    // caption given to head() shows only for a request it does not name.
    b.captionKind = Caption::Action;
    // Makes KataBoard::declaration() stretch the panel over all controls. Arenadesk's label of
    // competitor 16 starts at 493 and is guessed 216 wide, so the panel becomes 709 wide in a
    // window of 546. This needs real sizes in each control, which text() provides.
    b.scrollBars = true;
    b.font = font("Arial", 8, Bold);
    b.controls.push_back(text(QStringLiteral("Results"), {arenadesk ? 200 : 291, 2, 84, 27},
                              font("Arial Black", 25, Bold | Underline), kRed, kBlack));
    const FontDecl label = font("Arial", 20, Bold | Italic | Underline), name = font("Arial", 15, Bold),
                   big = font("Arial", 25, Bold | Underline);
    for (int n = 1; n <= 16; ++n) {
        const DetailBlock& k = (arenadesk ? kDetailArenadesk : kDetail)[n - 1];
        b.controls.push_back(text(competitorLabel("Competitor", n), {k.lx, k.ly, 0, 0}, label, kGreen, kBlack));
        b.controls.push_back(shown("NOMBRECOMPETIDOR" + slot(0, n), 20, {k.nx, k.fy, 103, 20}, name, kGreen, kBlack));
        b.controls.push_back(shown("APPELIDOCOMPETIDOR" + slot(0, n), 20, {k.nx, k.sy, 103, 20}, name, kGreen, kBlack));
        b.controls.push_back(text(QStringLiteral("R:"), {k.px, k.py, 23, 23}, big, kRed, kBlack));
        b.controls.push_back(shown("RESULTADO" + slotC(0, n), 0, {k.rx, k.ry, 65, 31}, big, kRed, kBlack, Centered));
        if (n >= 13) { // the last row also shows the technical and athletic totals
            // Competitors 13 to 16 give i 0 to 3. For 15 the prompts stand at 347 and the totals
            // at 389, in both programs, as their last row of results stands at the same place.
            const int i = n - 13;
            const int px = std::array{10, 178, 347, 526}[static_cast<size_t>(i)];
            const int tx = std::array{50, 218, 389, 570}[static_cast<size_t>(i)];
            b.controls.push_back(text(QStringLiteral("RT:"), {px, 414, 20, 13}, name, kYellow, kBlack));
            b.controls.push_back(
                shown("RESULTADOT" + slotC(0, n), 0, {tx, 414, 69, 14}, name, kYellow, kBlack, Centered));
            b.controls.push_back(text(QStringLiteral("RA:"), {px, 431, 20, 13}, name, kYellow, kBlack));
            b.controls.push_back(
                shown("RESULTADOA" + slotC(0, n), 0, {tx, 432, 69, 14}, name, kYellow, kBlack, Centered));
        }
    }
    // the lines closing the rows of blocks (Arenadesk's first three rows move with their columns)
    const std::array<int, 4> upper = arenadesk ? std::array{12, 131, 257, 384} : std::array{12, 177, 342, 507};
    const std::array<int, 4> third = arenadesk ? std::array{13, 132, 258, 384} : std::array{13, 178, 343, 507};
    for (int x : upper) {
        b.controls.push_back(line(x, 129, 134, kGreen));
        // This second line is longer, 145 instead of 134, in the last column only, which is found
        // by comparing with the last x of the array.
        b.controls.push_back(line(x, 238, x == upper.back() ? 145 : 134, kGreen));
    }
    for (int x : third)
        b.controls.push_back(line(x, 339, 132, kGreen));
    for (int x : {13, 178, 343, 507})
        b.controls.push_back(line(x, 449, 132, kGreen));
    return b;
}

// ---- judges board ---------------------------------------------------------------------------------------------

struct JudgeRow {
    // Only y values and the box height; the x values are set in judgesBoard(), since the same
    // eight rows serve two columns.
    int boxY, boxH, labelY, firstY, lastY, promptY, resultY, scoresY;
};
constexpr JudgeRow kJudgeRows[] = {
    {21, 53, 30, 46, 60, 29, 28, 47},        {80, 46, 85, 100, 112, 83, 83, 101},
    {131, 50, 135, 151, 166, 134, 133, 152}, {185, 49, 189, 205, 219, 188, 187, 206},
    {235, 46, 238, 254, 269, 237, 237, 255}, {285, 46, 290, 305, 318, 289, 289, 306},
    {335, 46, 338, 353, 368, 337, 336, 354}, {385, 46, 387, 403, 418, 386, 386, 404},
};
constexpr int kHeadX[] = {179, 222, 266, 309, 353};
// Whole x values, not offsets. They are kHeadX plus 403 except for the last, 755 rather than 756,
// so adding the column step to kHeadX would not give the same picture.
constexpr int kHeadXRight[] = {582, 625, 669, 712, 755};
// kHeadX plus 26, except for the third head at 293 rather than 292.
constexpr int kHeadXFinals[] = {205, 248, 293, 335, 379};

struct JudgesGroup {
    // One judges' board as data. `round` selects the fields, and 'W' also moves everything right
    // and down. `window` gives the width and height. `rows` may be at most 16, two columns of
    // eight.
    const char* name;
    const char* title;
    At window, titleAt;
    char round;
    int rows;
};

Board judgesBoard(const JudgesGroup& g)
{
    Board b = head(g.name, "KATAS Scored", g.window.w, g.window.h, kBlack);
    b.captionKind = Caption::Action;
    b.font = font("Arial", 8, Bold);
    const FontDecl big = font("Arial", 12, Bold), bigUnder = font("Arial", 12, Bold | Underline);
    b.controls.push_back(
        text(QString::fromLatin1(g.title), g.titleAt, font("Arial Black", 12, Bold | Underline), kRed, kBlack));
    // the finals board stands 26 units right and 24 down
    const int dx0 = g.round == 'W' ? 26 : 0, dy = g.round == 'W' ? 24 : 0;
    for (int n = 1; n <= g.rows; ++n) {
        // Competitor 9 gives column 1 and row 0 again, so its box starts at 1 + 403 = 404 and, 399
        // wide, ends at 803 in a window of 807.
        const int c = (n - 1) / 8;
        const JudgeRow& r = kJudgeRows[(n - 1) % 8];
        const int dx = dx0 + c * 403;
        // the right column's judges' scores stand a little apart from the left column's moved across, and the finals
        // board's a little apart from the left column's moved right
        const int scoreX[] = {179, 229, 271, 313, 354};
        const int scoreXRight[] = {582, 632, 674, 716, 757};
        const int scoreXFinals[] = {205, 255, 297, 339, 381};
        b.controls.push_back(box({1 + dx, r.boxY + dy, 399, r.boxH}, kOrange, kBlack));
        b.controls.push_back(text(competitorLabel("Competitor", n), {8 + dx, r.labelY + dy, 0, 0},
                                  font("Arial", 12, Bold | Italic | Underline), kGreen, kBlack));
        const std::string s = slot(g.round, n), sc = slotC(g.round, n);
        b.controls.push_back(shown("NOMBRECOMPETIDOR" + s, 20, {3 + dx, r.firstY + dy, 103, 11}, big, kGreen, kBlack));
        b.controls.push_back(shown("APPELIDOCOMPETIDOR" + s, 20, {3 + dx, r.lastY + dy, 103, 11}, big, kGreen, kBlack));
        b.controls.push_back(text(QStringLiteral("R:"), {110 + dx, r.promptY + dy, 20, 13}, bigUnder, kRed, kBlack));
        b.controls.push_back(
            shown("RESULTADO" + sc, 0, {133 + dx, r.resultY + dy, 32, 14}, bigUnder, kRed, kBlack, Centered));
        for (int j = 1; j <= 5; ++j) {
            // These x values already contain the column's or the finals board's shift, so `dx`
            // must not be added to them. The y values do need `dy`.
            const int x = c ? scoreXRight[j - 1] : dx0 ? scoreXFinals[j - 1] : scoreX[j - 1];
            b.controls.push_back(
                shown("JUEZ" + num(j) + "T" + sc, 0, {x, r.scoresY + dy, 27, 10}, big, kYellow, kBlack, Centered));
        }
    }
    // the judges' heads stand over the first row, inside its box: over the left column, the right one, or the
    // finals board's moved column
    const int columns = g.rows > 8 ? 2 : 1;
    for (int c = 0; c < columns; ++c) {
        const int* heads = c ? kHeadXRight : dx0 ? kHeadXFinals : kHeadX;
        for (int j = 0; j < 5; ++j)
            b.controls.push_back(
                text(QStringLiteral("Judge %1:").arg(j + 1), {heads[j], 29 + dy, 40, 13}, bigUnder, kRed, kBlack));
    }
    return b;
}

// ---- the eight-competitor result form of the tournament manager ----------------------------------------------

Board eightDetail()
{
    Board b = head("PantallaKata5Judges8CompetitorsFullDetailResults", "KATAS Scored", 671, 334, kBlack);
    b.captionKind = Caption::Action;
    b.font = font("Arial", 8);
    b.controls.push_back(
        text(QStringLiteral("Results"), {250, 0, 170, 0}, font("Arial Black", 55, Bold | Underline), kRed, kBlack));
    const FontDecl name = font(nullptr, 15), big = font(nullptr, 25, Bold | Underline);
    for (int n = 1; n <= 8; ++n) {
        // Positions are computed instead of read from a table: four columns 166 apart and two
        // rows. Competitor 6 stands at x 6 + 1 * 166 = 172 and y 195, and the other controls of
        // the block are placed from that corner.
        const int x = 6 + ((n - 1) % 4) * 166, y = n <= 4 ? 60 : 195;
        b.controls.push_back(text(competitorLabel("Competitor", n), {x, y, 162, 0}, // smaller rather than over the next
                                  font("Arial", 30, Bold | Italic | Underline), kGreen, kBlack));
        b.controls.push_back(text(QStringLiteral("Name:"), {x, y + 34, 24, 10}, kWindowFont, kGreen, kBlack));
        b.controls.push_back(shown("NOMBRECOMPETIDOR" + num(n), 20, {x + 26, y + 32, 130, 14}, name, kGreen, kBlack));
        b.controls.push_back(shown("APPELIDOCOMPETIDOR" + num(n), 20, {x + 26, y + 48, 130, 14}, name, kGreen, kBlack));
        b.controls.push_back(text(QStringLiteral("R:"), {x, y + 70, 20, 20}, big, kRed, kBlack));
        b.controls.push_back(shown("RESULTADO" + slotC(0, n), 0, {x + 26, y + 66, 80, 28}, big, kRed, kBlack));
        b.controls.push_back(line(x, y + 100, 156, kGreen));
    }
    return b;
}

// The names built here must be exactly those boardNames() lists for this program: the factory in
// boards.cpp dereferences what findBoard() returns, so a listed name without a board would crash
// on opening.
std::vector<Board> formboardBoards()
{
    std::vector<Board> out;
    out.push_back(grid8("PantallaJueces5Update1", "Final Results", nullptr, false, 0));
    // Puts the window at the origin instead of the middle of the screen. back() is the board just
    // added, so this has to stay directly after its push_back.
    out.back().centred = false;
    out.push_back(grid8("PantallaJueces5Update11", "Results Final", &kDetailD, false, 1));
    out.back().centred = false;
    out.push_back(grid8("PantallaJueces5UpdateTraditionalDetail", "Results Final", &kDraw, true, 2));
    out.back().centred = false;
    out.push_back(eightPlaces());
    out.push_back(groupPlaces("PantallaJueces5UpdateDraw", QStringLiteral("Draw Results"), {169, 4, 251, 0}, 'D',
                              "DRAW", FourList::Draw));
    out.push_back(groupPlaces("PantallaJueces5UpdateSemiFinals", QStringLiteral("Competition Semi Finals Results"),
                              {139, 1, 516, 0}, 'F', "FINAL", FourList::SemiFinal));
    out.push_back(sixteenPlaces());
    out.push_back(grid16());
    out.push_back(detailGrid(Program::Formboard));
    out.push_back(finalWinners("PantallaJueces5UpdateWin1", Program::Formboard));
    out.push_back(finalsWinners());
    // Each row count fits its round: sixteen competitors in all, four in the semi-finals and the
    // draw, two in the finals. Only the first group fills a second column.
    const JudgesGroup groups[] = {
        {"PantallaKata5JudgesAll16CompetitorsFullDetailResultsAll",
         "Results",
         {0, 0, 807, 439},
         {385, 2, 41, 15},
         0,
         16},
        {"PantallaKata5JudgesAllSemiFinals16CompetitorsFullDetailResultsAllSF",
         "Semi Finals Results",
         {0, 0, 404, 241},
         {156, 3, 106, 15},
         'F',
         4},
        {"PantallaKata5JudgesAllFinals16CompetitorsFullDetailResultsAllF",
         "Finals Results",
         {0, 0, 454, 261},
         {165, 18, 106, 15},
         'W',
         2},
        {"PantallaKata5JudgesAllDraw16CompetitorsFullDetailResultsAllDrawl",
         "Draw Results",
         {0, 0, 404, 241},
         {167, 3, 73, 15},
         'D',
         4},
    };
    for (const JudgesGroup& g : groups)
        out.push_back(judgesBoard(g));
    return out;
}

// PantallaJueces5UpdateDraw is also a Formboard name but is laid out differently here, so a board
// is identified by program and name together. The grids of eight stay centred in this program.
std::vector<Board> arenadeskBoards()
{
    std::vector<Board> out;
    out.push_back(grid8("PantallaJueces5Competitor8FinalesFull", "Final Results", nullptr, false, 0));
    out.push_back(grid8("PantallaJueces5TradicionalFullDetail", "Resultado Final", &kDetailD, false, 0));
    out.push_back(eightDetail());
    out.push_back(groupPlaces("PantallaJueces5UpdateDraw", QStringLiteral("Draw Results"), {169, 4, 251, 0}, 'D',
                              "DRAW", FourList::DrawArenadesk));
    out.push_back(sixteenPlaces());
    out.push_back(grid16());
    out.push_back(detailGrid(Program::Arenadesk));
    out.push_back(finalWinners("PantallaJueces5UpdateWin", Program::Arenadesk));
    out.push_back(finalsWinners());
    return out;
}

} // namespace

// The lists are local statics: each is built once, at the first call for its program, and lives
// until the program ends. KataBoard keeps a reference to its Board, so a list must not be changed
// or rebuilt after that.
const std::vector<Board>& boards(Program program)
{
    // each program builds its own boards only
    if (program == Program::Formboard) {
        static const std::vector<Board> formboard = formboardBoards();
        return formboard;
    }
    static const std::vector<Board> arenadesk = arenadeskBoards();
    return arenadesk;
}

// Kept apart from the boards so that registration can run without building them. The arrays are
// static because the returned span only points at them. A new board needs its name here as well as
// in its builder, or it is never registered.
std::span<const char* const> boardNames(Program program)
{
    static constexpr const char* formboard[] = {
        "PantallaJueces5Update1",
        "PantallaJueces5Update11",
        "PantallaJueces5UpdateTraditionalDetail",
        "PantallaJueces5Kata8CompetitorsDisplay",
        "PantallaJueces5UpdateDraw",
        "PantallaJueces5UpdateSemiFinals",
        "PantallaJueces5SemiFinals16CompetitorsDisplay",
        "PantallaJueces5Competitors16FullDisplay",
        "PantallaKata5Judges16CompetitorsFullDetailResults",
        "PantallaJueces5UpdateWin1",
        "PantallaJueces5UpdateFinalsWinners16",
        "PantallaKata5JudgesAll16CompetitorsFullDetailResultsAll",
        "PantallaKata5JudgesAllSemiFinals16CompetitorsFullDetailResultsAllSF",
        "PantallaKata5JudgesAllFinals16CompetitorsFullDetailResultsAllF",
        "PantallaKata5JudgesAllDraw16CompetitorsFullDetailResultsAllDrawl",
    };
    static constexpr const char* arenadesk[] = {
        "PantallaJueces5Competitor8FinalesFull",
        "PantallaJueces5TradicionalFullDetail",
        "PantallaKata5Judges8CompetitorsFullDetailResults",
        "PantallaJueces5UpdateDraw",
        "PantallaJueces5SemiFinals16CompetitorsDisplay",
        "PantallaJueces5Competitors16FullDisplay",
        "PantallaKata5Judges16CompetitorsFullDetailResults",
        "PantallaJueces5UpdateWin",
        "PantallaJueces5UpdateFinalsWinners16",
    };
    if (program == Program::Formboard)
        return formboard;
    return arenadesk;
}

// Builds the program's boards if this is the first use. The match is exact, including case, and a
// name the program does not carry gives null. The pointer stays valid, as it points into the list
// boards() keeps.
const Board* findBoard(Program program, const QString& name)
{
    for (const Board& b : boards(program))
        if (b.name == name)
            return &b;
    return nullptr;
}

std::vector<std::string> shownFields(const Board& b)
{
    std::vector<std::string> out;
    for (const ControlDecl& c : b.controls)
        if (c.kind == ControlKind::Entry)
            out.push_back(c.use.toStdString());
    return out;
}

} // namespace qv::kata_boards
