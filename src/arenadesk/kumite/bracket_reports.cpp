/*
 * Builds the printed lists and charts of the individual kumite brackets as report declarations:
 * boxes, lines, texts and field names at fixed coordinates, with no record read here. Registering
 * gives the framework one factory per name in the table at the end; a started report runs its
 * factory, which looks up the name, lets the matching layout function fill a vector of controls,
 * and wraps the result with the page and data source common to them all. The layouts differ in
 * coordinates, captions and fields, and share helpers for slot boxes, joining lines, place boxes
 * and event details. Nothing mutable is shared: each build starts from an empty vector.
 */
#include "arenadesk/kumite/bracket_reports.h"

#include <stdexcept>

#include "kumite_rules/slots.h"
#include "database/schema.h"
#include "framework/report_procedure.h"

namespace qv::arenadesk::kumite {

using namespace qv::fw;
using qv::kumite::Slot;

namespace {

// Slot boxes and place boxes have one width, so they line up in a column; only the heights differ.
// Coordinates are relative to the band and use the units of the page body in declare, 10500 by
// 8000 in landscape.
constexpr int kSlotW = 2594, kSlotH = 677, kStripH = 198;
constexpr int kPlaceH = 600, kPlaceStripH = 292;

const int kWhite = rgb(255, 255, 255);
const int kRed = rgb(220, 0, 0);
const int kBlue = rgb(0, 0, 220);
const int kBlack = rgb(0, 0, 0);

// Turns a field's index in the KumiteIndividual dictionary entry into the prefixed name that a
// control binds to. The table must be in the dictionary and the index within its fields. The
// lookup runs while a layout is being built, so the dictionary has to be ready by then.
QString use(int index)
{
    return QStringLiteral("KE24:") +
           QString::fromStdString(
               qv::db::dictionary().find("KumiteIndividual")->fields()[static_cast<size_t>(index)].name);
}

// For event and place fields known by name; the text is not looked up, so it must match the
// dictionary's spelling letter for letter.
QString use(const char* bare)
{
    return QStringLiteral("KE24:") + QString::fromLatin1(bare);
}

// Numbers 9 to 16 are the second key of eight, whose fields end in _B: 11 becomes roundOne(3,
// "_B"), while 3 is plain roundOne(3).
Slot position(int n) // round one, 1 to 16
{
    return n <= 8 ? qv::kumite::roundOne(n) : qv::kumite::roundOne(n - 8, "_B");
}

// The full qualification is needed: inside this namespace a bare kumite:: would find
// qv::arenadesk::kumite before qv::kumite.
Slot stem(const char* s)
{
    return qv::kumite::stem(s);
}

enum class Side { Red, Blue };

// What the slot boxes of a report print.
struct SlotStyle {
    bool zeroBlank = true; // the charts leave points of 0 blank; the lists print "0"
    // Used only where slotBox gets a label that is not empty.
    FontDecl label{QStringLiteral("Microsoft Sans Serif"), 8, 700};
};

using Controls = std::vector<ReportControl>;

// The default height of 190 suits the base font; the 12-point headings pass 260.
ReportControl text(const QString& t, int x, int y, int w, int h = 190)
{
    return textAt(t, {x, y, w, h});
}

// The field has to carry its file prefix (KE24: through use, or KAT: for the joined category),
// since nothing is added here.
ReportControl value(const QString& field, const QString& picture, int x, int y, int w, int h = 190)
{
    return fieldAt(field, picture, {x, y, w, h});
}

// A size or weight of 0 and the empty family leave that part to the base font, so font(0, 0, true)
// is the base font underlined.
FontDecl font(int size, int weight = 0, bool underline = false)
{
    FontDecl f{QString(), size, weight};
    f.underline = underline;
    return f;
}

// A slot box: white with a thin black border, a red or blue strip across its top (carrying `label`), the name and
// under it the dojo (both underlined) with the points to its right, and a box at the right edge ticked for a winner.
void slotBox(Controls& c, const Slot& s, int x, int y, Side side, const QString& label, const SlotStyle& style)
{
    // The filled box goes in before the strip and the texts, so that with controls drawn in list
    // order it lies behind them. Inside it the name takes y+230 to y+420 and the dojo y+450 to
    // y+640, of a height of 677.
    c.push_back(boxAt({x, y, kSlotW, kSlotH}, kWhite));
    c.push_back(boxAt({x, y, kSlotW, kStripH}, side == Side::Red ? kRed : kBlue).withBorder(0));
    // An empty label leaves the coloured strip without a text control; the repechage charts use
    // this.
    if (!label.isEmpty())
        c.push_back(text(label, x, y, kSlotW, kStripH).withFont(style.label).withColor(kWhite).withFlags(rf::Center));
    c.push_back(value(use(s.name), QStringLiteral("@s30"), x + 60, y + 230, 2150).withFont(font(0, 0, true)));
    c.push_back(value(use(s.dojo), QStringLiteral("@s20"), x + 60, y + 450, 1500).withFont(font(0, 0, true)));
    // The points start at x+1580, 20 after the dojo ends (60 + 1500), and end at x+2230, short of
    // the tick box at x+2314. Widening one of the three means moving its neighbours.
    c.push_back(value(use(s.points), style.zeroBlank ? QStringLiteral("@n-10B") : QStringLiteral("@n-10"), x + 1580,
                      y + 450, 650)
                    .withFlags(rf::Right));
    c.push_back(checkAt({}, use(s.result), {x + kSlotW - 280, y + 300, 200, 200}));
}

// Short lines from the right edges of two boxes joined by a vertical line, and a stub into the next box.
void joinLines(Controls& c, int x, int yTop, int yBottom, int xNext, int yNext)
{
    // The vertical line stands halfway between the boxes' right edge and the next column. In
    // chart4, x 100 and xNext 3300 give right 2694 and mid 2997. The next column must start right
    // of the boxes.
    const int right = x + kSlotW, mid = (right + xNext) / 2;
    // All lines meet the boxes at mid-height, 677 / 2 = 338 below the top. For tops 1250 and 2050
    // leading to 1650 that is 1588, 2388 and 1988. yTop must be the upper box, or the vertical
    // line gets a negative length, and n must fall between a and b, or the stub starts away from
    // the vertical line.
    const int a = yTop + kSlotH / 2, b = yBottom + kSlotH / 2, n = yNext + kSlotH / 2;
    c.push_back(lineAt({right, a, mid - right, 0}));
    c.push_back(lineAt({right, b, mid - right, 0}));
    c.push_back(lineAt({mid, a, 0, b - a}));
    c.push_back(lineAt({mid, n, xNext - mid, 0}));
}

// A place box: a black strip with the caption in white bold over the place's name (and its points when given).
void placeBox(Controls& c, const QString& caption, const char* name, const char* points, int x, int y)
{
    // As in slotBox, the white box comes first, then the strip, then the texts that lie on them.
    c.push_back(boxAt({x, y, kSlotW, kPlaceH}, kWhite));
    c.push_back(boxAt({x, y, kSlotW, kPlaceStripH}, kBlack).withBorder(0));
    c.push_back(text(caption, x + 60, y + 50, kSlotW - 120).withFont(font(0, 700)).withColor(kWhite));
    c.push_back(value(use(name), QStringLiteral("@s20"), x + 60, y + 350, 1800));
    // A null `points` means the place prints without points; the name's position stays the same
    // either way.
    if (points)
        c.push_back(value(use(points), QStringLiteral("@n-10"), x + 1880, y + 350, 650).withFlags(rf::Right));
}

// Runs parallel to kPlacePoints: index 0 is gold, 1 silver, 2 and 3 the bronzes. The caption lists
// of the layouts follow the same order, so a reordering has to be made in all of them.
const char* const kPlaces[] = {"PRIMERLUGARORO", "SEGUNDOLUGARPLATA", "SUPERTERCERLUGARBRONCE", "CUARTOLUGARBRONCE"};
const char* const kPlacePoints[] = {"PRIMERLUGARPUNTOS", "SEGUNDOLUGARPUNTOS", "SUPERTERCEROPUNTOS",
                                    "CUARTOLUGARPUNTOS"};

// Needs four captions, one per entry of kPlaces. The pitch has to exceed kPlaceH (600) or the
// boxes overlap; the callers' 720 and 1000 leave gaps of 120 and 400.
void placeColumn(Controls& c, const QStringList& captions, int x, int y, int pitch, bool points = false)
{
    for (int i = 0; i < 4; ++i)
        placeBox(c, captions[i], kPlaces[i], points ? kPlacePoints[i] : nullptr, x, y + i * pitch);
}

// The fixed width of 1100 lets callers set it flush right: x 6900 ends at 8000 in portrait, x 9400
// at 10500 in landscape.
ReportControl logo(int x, int y)
{
    return imageAt(QStringLiteral("qvn.png"), {x, y, 1100, 700});
}

// ------------------------------------------------------------------------------------------------ the skeleton

struct Layout {
    // The layouts fill this struct by position, so a new member belongs at the end, with a
    // default. The name must equal the layout's entry in kLayouts, which bracketReport checks.
    const char* name;
    // Becomes the source's printKey in declare, and differs from report to report while the file,
    // key and range field stay the same.
    const char* printKey;
    bool landscape;
    Controls controls;
    // Must be true for a layout that prints KAT:DIVICIONINFO, because declare adds the Categoria
    // join only then.
    bool categoryInfo = false;    // joins Categoria for KAT:DIVICIONINFO
    bool onePagePerEvent = false; // an event whose category name two Categoria rows hold prints once, not twice
};

// Turns a layout into the framework's declaration. It takes the layout by value so that the
// controls can be moved into the detail band instead of copied.
ReportDecl declare(Layout l)
{
    ReportDecl d;
    d.name = QString::fromLatin1(l.name);
    d.title = QStringLiteral("KumiteIndividual Report");
    d.creator = QStringLiteral("Arenadesk98");
    d.progressCaption = QStringLiteral("Report KumiteIndividual");
    d.page.orientation = l.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    // The same margins of 250 with width and height exchanged. The layouts' x and y have to stay
    // within this body, so flipping `landscape` alone would push a chart's right-hand columns off
    // the page.
    d.page.body = l.landscape ? PrintRect{250, 250, 10500, 8000} : PrintRect{250, 250, 8000, 10500};
    d.source.table = QStringLiteral("KumiteIndividual");
    d.source.key = QStringLiteral("KE24:KEYIDNUMERODEEVENTOKINDIVIDUAL");
    // The range is on the event ID, the field the key is named for; the two have to be changed
    // together.
    d.source.rangeField = QStringLiteral("KE24:IDNUMERODEEVENTOKINDIVIDUAL");
    d.source.printKey = QString::fromLatin1(l.printKey);
    if (l.categoryInfo)
        d.source.joins = {{QStringLiteral("Categoria"), false}};
    d.source.oncePerRecord = l.onePagePerEvent;
    // The whole page is one detail band. Its height has to cover the lowest control: 9827 in the
    // portrait lists (the eighth row, 2150 + 7000 + 677) and 7900 in landscape (the event block,
    // 6500 + 1400).
    d.detail = flowingBand(l.landscape ? 8000 : 10400, std::move(l.controls));
    return d;
}

// ------------------------------------------------------------------------------------------------ the lists

// The header of the portrait lists: "Division", then date and event code, the event number, category and tatami,
// the event director, modality and division, and a line across the page. `right` is where the header ends.
void listHeader(Controls& c, const QString& idCaption, int right)
{
    const FontDecl caption = font(12), shown = font(12, 0, true);
    // Prints a caption `tw` wide and the value straight after it, cut so that it does not pass
    // `right`. In list16, where right is 5500, the event director asks for 6000 and gets 5500 - 0
    // - 1650 = 3850. x + tw must stay below right, or the width turns zero or negative.
    auto pair = [&](const QString& t, int x, int tw, const char* field, const QString& picture, int y, int w) {
        c.push_back(text(t, x, y, tw, 260).withFont(caption));
        c.push_back(value(use(field), picture, x + tw, y, std::min(w, right - x - tw), 260).withFont(shown));
    };
    c.push_back(text(QStringLiteral("Division"), 0, 0, right, 260).withFont(shown).withFlags(rf::Center));
    pair(QStringLiteral("Date:"), 0, 650, "FECHAEVENTO", QStringLiteral("@d17"), 380, 1300);
    pair(QStringLiteral("Event code:"), 2100, 1250, "CODIGODEEVENTO", QStringLiteral("@s20"), 380, 2600);
    pair(idCaption, 0, 3700, "IDNUMERODEEVENTOKINDIVIDUAL", QStringLiteral("@n14"), 680, 1400);
    pair(QStringLiteral("Category:"), 0, 1050, "CATEGORIA", QStringLiteral("@s30"), 980, 3000);
    // Shares the category's line without a caption: the category's value ends at 1050 + 3000 =
    // 4050, just before 4200.
    c.push_back(value(use("TATAMIMATSNO"), QStringLiteral("@s30"), 4200, 980, right - 4200, 260).withFont(shown));
    pair(QStringLiteral("Event director:"), 0, 1650, "DIRECIONDELEVENTO", QStringLiteral("@s50"), 1280, 6000);
    pair(QStringLiteral("Modality:"), 0, 1050, "MODALIDAD", QStringLiteral("@s20"), 1580, 2200);
    pair(QStringLiteral("Division:"), 3300, 1000, "DIVICION", QStringLiteral("@s30"), 1580, 3600);
    // Spans the whole body rather than stopping at `right`, closing off the header together with
    // what stands beside it.
    c.push_back(lineAt({0, 1950, 8000, 0}));
}

// Odd numbers are AKA and even ones AO, so 3 gives "3)AKA" and 4 gives "4)AO". Callers choose the
// strip's colour by the same parity, red for odd, which keeps label and colour in step.
QString listLabel(int n)
{
    return QStringLiteral("%1)%2").arg(n).arg(n % 2 ? QStringLiteral("AKA") : QStringLiteral("AO"));
}

// The first row starts 200 below the header's line at 1950; the pitch leaves 323 between slot
// boxes. All three lists take their rows from these two values.
constexpr int kListTop = 2150, kListPitch = 1000;

Layout list16()
{
    // The header stops at 5500 to leave room for the medal places, which stand beside it because
    // both columns below are full of competitors.
    Layout l{"ReporteListadoCompetidores16", "GLB:PrintIndividual16List", false, {}};
    listHeader(l.controls, QStringLiteral("Competition ID number Kumite o Kata:"), 5500);
    const char* const captions[] = {"First place gold", "Second-place silver", "Third-place bronze",
                                    "Third-place Bronze"};
    for (int i = 0; i < 4; ++i) {
        // More compact than placeBox, at 470 a place instead of 600 and more: the last one ends at
        // 3 * 470 + 430 = 1840, still above the header's line at 1950.
        const int y = i * 470;
        l.controls.push_back(boxAt({5700, y, 2300, 210}, kBlack).withBorder(0));
        l.controls.push_back(
            text(QString::fromLatin1(captions[i]), 5740, y, 2220, 210).withFont(font(0, 700)).withColor(kWhite));
        l.controls.push_back(value(use(kPlaces[i]), QStringLiteral("@s20"), 5700, y + 220, 2300, 210));
    }
    const SlotStyle style{false};
    // Eight rows in two columns: (n - 1) % 8 restarts the rows for the second key. Number 11 falls
    // in row 2 of the right column, at y = 2150 + 2 * 1000 = 4150.
    for (int n = 1; n <= 16; ++n)
        slotBox(l.controls, position(n), n <= 8 ? 200 : 4300, kListTop + ((n - 1) % 8) * kListPitch,
                n % 2 ? Side::Red : Side::Blue, listLabel(n), style);
    return l;
}

// The first `count` positions down the left of a list, red and blue in turn, and the medal places right of them.
void positionsAndPlaces(Controls& c, int count)
{
    // At most eight positions fit in the column before the band ends. The places fill the first
    // four rows of the right column at the same pitch, so a caller that adds boxes there has to
    // start at the fifth row.
    const SlotStyle style{false};
    for (int n = 1; n <= count; ++n)
        slotBox(c, position(n), 200, kListTop + (n - 1) * kListPitch, n % 2 ? Side::Red : Side::Blue, listLabel(n),
                style);
    placeColumn(c,
                {QStringLiteral("First place gold"), QStringLiteral("Second place silver"),
                 QStringLiteral("Third-place bronze"), QStringLiteral("Third-place bronze")},
                4300, kListTop, kListPitch);
}

Layout list8()
{
    // Ten competitors' boxes and four places share a grid of two columns by eight rows: positions
    // 1 to 6 at the left, the places at the top right, then positions 7 and 8 and the two
    // repechage slots below them.
    Layout l{"ReporteListadoCompetidores", "GLO:PrintListaInd", false, {}};
    listHeader(l.controls, QStringLiteral("Event competition ID Kumite o Kata:"), 6800);
    l.controls.push_back(logo(6900, 0));
    positionsAndPlaces(l.controls, 6);
    const SlotStyle style{false};
    // The first free row under the four places: 2150 + 4 * 1000 = 6150. The last box then starts
    // at 9150 and ends at 9827, inside the band's 10400.
    const int y = kListTop + 4 * kListPitch;
    slotBox(l.controls, position(7), 4300, y, Side::Red, listLabel(7), style);
    slotBox(l.controls, position(8), 4300, y + kListPitch, Side::Blue, listLabel(8), style);
    // These two slots are not round-one positions, so their labels are written out instead of
    // coming from listLabel.
    slotBox(l.controls, stem("REPECA1A"), 4300, y + 2 * kListPitch, Side::Red, QStringLiteral("9)AKA"), style);
    slotBox(l.controls, stem("REPECA1B"), 4300, y + 3 * kListPitch, Side::Blue, QStringLiteral("10) AO"), style);
    return l;
}

Layout list4()
{
    Layout l{"ReporteListado4Competidores", "GLB:PrintIndividualListado4", false, {}};
    listHeader(l.controls, QStringLiteral("Competition ID number Kumite o Kata:"), 6800);
    l.controls.push_back(logo(6900, 0));
    // Prints the tatami again, right-aligned under the logo; it ends at y 950, before the header's
    // own tatami line starts at 980.
    l.controls.push_back(value(use("TATAMIMATSNO"), QStringLiteral("@s30"), 5500, 760, 2500).withFlags(rf::Right));
    positionsAndPlaces(l.controls, 4);
    return l;
}

// ------------------------------------------------------------------------------------------------ the charts

const SlotStyle kChart{true, {QStringLiteral("Arial Black"), 10, 700}};
// The callers pass empty labels with this style, so its label font stays unused.
const SlotStyle kPlain{true}; // no labels on the strips

// Label and value in the base font, the value underlined.
void info(Controls& c, const QString& caption, int x, int y, int cw, const QString& field, const QString& picture,
          int w)
{
    // The value starts exactly where the caption's width ends, so `cw` has to hold the whole
    // caption. Unlike the pair in listHeader nothing is clipped: the caller picks a `w` that stops
    // before the next column.
    c.push_back(text(caption, x, y, cw));
    c.push_back(value(field, picture, x + cw, y, w).withFont(font(0, 0, true)));
}

Layout chart4()
{
    // The last true adds the category join that KAT:DIVICIONINFO needs further down.
    Layout l{"ReportKataIndividual4", "GLB:PrintIndividual4", true, {}, true};
    auto& c = l.controls;
    c.push_back(logo(0, 0));
    c.push_back(text(QStringLiteral("Division"), 1300, 150, 3000, 260).withFont(font(12, 0, true)));
    c.push_back(lineAt({0, 800, 10500, 0}));
    const FontDecl heading = font(12, 0, true);
    c.push_back(text(QStringLiteral("1st Round:"), 100, 880, 2000, 260).withFont(heading));
    c.push_back(text(QStringLiteral("Semi finals"), 3300, 880, 1200, 260).withFont(heading));
    c.push_back(text(QStringLiteral("2nd Round:"), 4600, 880, 1200, 260).withFont(heading));
    c.push_back(text(QStringLiteral("Finals"), 6600, 880, 2000, 260).withFont(heading));
    // Two pairs, 800 apart within a pair; the later rounds' heights are worked out from these.
    const int ys[] = {1250, 2050, 2950, 3750};
    for (int n = 1; n <= 4; ++n)
        slotBox(c, position(n), 100, ys[n - 1], n % 2 ? Side::Red : Side::Blue,
                n % 2 ? QStringLiteral("RED") : QStringLiteral("BLUE"), kChart);
    // Each box is centred on the two that feed it: (1250 + 2050) / 2 = 1650, (2950 + 3750) / 2 =
    // 3350 and (1650 + 3350) / 2 = 2500. They are written as numbers, so a change to `ys` has to
    // be carried over by hand.
    const int semiRed = 1650, semiBlue = 3350, finalY = 2500;
    slotBox(c, stem("RONDAA2R"), 3300, semiRed, Side::Red, QStringLiteral("RED"), kChart);
    slotBox(c, stem("RONDAA2A"), 3300, semiBlue, Side::Blue, QStringLiteral("BLUE"), kChart);
    slotBox(c, stem("FINALA3R"), 6600, finalY, Side::Red, QStringLiteral("RED"), kChart);
    joinLines(c, 100, ys[0], ys[1], 3300, semiRed);
    joinLines(c, 100, ys[2], ys[3], 3300, semiBlue);
    joinLines(c, 3300, semiRed, semiBlue, 6600, finalY);
    placeColumn(c,
                {QStringLiteral("First place gold"), QStringLiteral("Second-place silver"),
                 QStringLiteral("Third-place bronze"), QStringLiteral("Third-place bronze")},
                6600, 4450, 720);
    // A running line position for the event details, moved on by 260 a row. They start below the
    // last first-round box (3750 + 677 = 4427) and keep left of the places at 6600: the longest,
    // the event director, ends at 6100.
    int y = 5000;
    info(c, QStringLiteral("ID competition number Kumite o Kata:"), 100, y, 2100, use("IDNUMERODEEVENTOKINDIVIDUAL"),
         QStringLiteral("@n14"), 900);
    info(c, QStringLiteral("Date:"), 3300, y, 400, use("FECHAEVENTO"), QStringLiteral("@d17"), 1200);
    y += 260;
    c.push_back(value(use("TATAMIMATSNO"), QStringLiteral("@s30"), 100, y, 2000).withFont(font(0, 0, true)));
    c.push_back(value(QStringLiteral("KAT:DIVICIONINFO"), QStringLiteral("@s45"), 2200, y, 3000));
    y += 260;
    info(c, QStringLiteral("Category:"), 100, y, 700, use("CATEGORIA"), QStringLiteral("@s30"), 2300);
    info(c, QStringLiteral("Modalidad:"), 3300, y, 700, use("MODALIDAD"), QStringLiteral("@s20"), 2000);
    y += 260;
    info(c, QStringLiteral("Event code:"), 100, y, 800, use("CODIGODEEVENTO"), QStringLiteral("@s20"), 2200);
    info(c, QStringLiteral("Division:"), 3300, y, 700, use("DIVICION"), QStringLiteral("@s30"), 2400);
    y += 260;
    info(c, QStringLiteral("Event director:"), 100, y, 1000, use("DIRECIONDELEVENTO"), QStringLiteral("@s50"), 5000);
    return l;
}

// The header of the repechage charts: the logo at the left, two columns of event fields, a line and the title.
void repechageHeader(Controls& c, const QString& idCaption, const QString& dateCaption, const QString& title)
{
    // Two columns beside the logo, rows 220 apart. The left values end by 4700, before the second
    // column at 5600. The title ends at 1290, so a chart using this header has to begin below
    // that; both start at 1450.
    c.push_back(logo(0, 0));
    info(c, idCaption, 1300, 0, 2100, use("IDNUMERODEEVENTOKINDIVIDUAL"), QStringLiteral("@n14"), 900);
    info(c, QStringLiteral("Event code:"), 1300, 220, 800, use("CODIGODEEVENTO"), QStringLiteral("@s20"), 2000);
    info(c, QStringLiteral("Category:"), 1300, 440, 800, use("CATEGORIA"), QStringLiteral("@s30"), 2600);
    info(c, QStringLiteral("Modality:"), 1300, 660, 800, use("MODALIDAD"), QStringLiteral("@s20"), 2000);
    info(c, dateCaption, 5600, 0, 500, use("FECHAEVENTO"), QStringLiteral("@d17"), 1100);
    c.push_back(value(use("TATAMIMATSNO"), QStringLiteral("@s30"), 7300, 0, 2500).withFont(font(0, 0, true)));
    info(c, QStringLiteral("Event director:"), 5600, 220, 1000, use("DIRECIONDELEVENTO"), QStringLiteral("@s50"), 3800);
    info(c, QStringLiteral("Division:"), 5600, 440, 700, use("DIVICION"), QStringLiteral("@s30"), 2400);
    c.push_back(lineAt({0, 950, 10500, 0}));
    c.push_back(text(title, 3500, 1030, 4000, 260).withFont(font(12, 0, true)));
}

Layout repechage4()
{
    Layout l{"ReporteKumiteIndividual4Repeca", "GLB:PrintIndividualRepeca4", true, {}};
    auto& c = l.controls;
    repechageHeader(c, QStringLiteral("Competition number of Kumite o Kata:"), QStringLiteral("Fecha:"),
                    QStringLiteral("Third place Repechar"));
    c.push_back(text(QStringLiteral("1st Round Loser to A:"), 100, 1450, 2500));
    slotBox(c, stem("REPECA1W"), 100, 1700, Side::Red, {}, kPlain);
    slotBox(c, stem("REPECA1W_B"), 100, 2550, Side::Blue, {}, kPlain);
    c.push_back(text(QStringLiteral("2nd Round Loser to A:"), 100, 3300, 2500));
    c.push_back(text(QStringLiteral("Finales A:"), 3500, 1880, 2500));
    // Centred between the two boxes that feed it: (1700 + 2550) / 2 = 2125. The same three numbers
    // go to joinLines below.
    slotBox(c, stem("GANADOR_B"), 3500, 2125, Side::Red, {}, kPlain);
    joinLines(c, 100, 1700, 2550, 3500, 2125);
    placeColumn(c,
                {QStringLiteral("First place gold"), QStringLiteral("Second place silver"),
                 QStringLiteral("Third place Bronze"), QStringLiteral("Third place Bronze")},
                100, 4300, 720);
    return l;
}

Layout repechage8()
{
    Layout l{"ReporteKumiteIndividual8Repeca", "GLB:PrintIndividual8Repeca", true, {}};
    auto& c = l.controls;
    repechageHeader(c, QStringLiteral("Competition number ID Kumite o Kata:"), QStringLiteral("Date:"),
                    QStringLiteral("Repechar Third Place Chart"));
    // One repechage key: two boxes, the box they lead to, the captions over and under the pair,
    // the colour of the later box, and the top from which all its heights are counted.
    struct Key {
        const char* first;
        const char* second;
        const char* final;
        const char* top;
        const char* bottom;
        const char* finalCaption;
        Side finalSide;
        int y;
    };
    // The upper key has to come first, since finals[0] is passed to joinLines as the upper box.
    const Key keys[] = {
        {"REPECA1A", "REPECA1B", "REPECA1W", "1st Round Loser to A:", "2nd Round Loser to A:", "Finales A:", Side::Red,
         1450},
        {"REPECA1AA", "REPECA1BB", "REPECA1W_B",
         "1st Round Loser to B:", "2nd Round Loser to B:", "Finales B:", Side::Blue, 4350},
    };
    int finals[2];
    for (int k = 0; k < 2; ++k) {
        const Key& key = keys[k];
        c.push_back(text(QString::fromLatin1(key.top), 100, key.y, 2500));
        slotBox(c, stem(key.first), 100, key.y + 230, Side::Red, {}, kPlain);
        slotBox(c, stem(key.second), 100, key.y + 1030, Side::Blue, {}, kPlain);
        c.push_back(text(QString::fromLatin1(key.bottom), 100, key.y + 1760, 2500));
        // Halfway between the pair's offsets, (230 + 1030) / 2 = 630. The first key gives 1450 +
        // 630 = 2080, the second 4350 + 630 = 4980.
        finals[k] = key.y + 630;
        c.push_back(text(QString::fromLatin1(key.finalCaption), 3500, finals[k] - 230, 2500));
        slotBox(c, stem(key.final), 3500, finals[k], key.finalSide, {}, kPlain);
        joinLines(c, 100, key.y + 230, key.y + 1030, 3500, finals[k]);
    }
    // Centred between both keys' last boxes: (2080 + 4980) / 2 = 3530. The places follow at 4430,
    // below this box's end at 4207.
    const int bronzeY = (finals[0] + finals[1]) / 2;
    slotBox(c, stem("GANADOR_B"), 6900, bronzeY, Side::Red, {}, kPlain);
    joinLines(c, 3500, finals[0], finals[1], 6900, bronzeY);
    placeColumn(c,
                {QStringLiteral("First place gold"), QStringLiteral("Second place silver"),
                 QStringLiteral("Third place bronze"), QStringLiteral("Third place Bronze")},
                6900, bronzeY + 900, 720);
    return l;
}

// ------------------------------------------------------------------------------------------------ sixteen

// The event block at the bottom left of the sixteen-competitor charts.
void eventBlock(Controls& c, const QString& idCaption, const QString& divisionCaption, bool categoryInfo)
{
    // The block fits between the last first-round box, which ends at 5708 + 677 = 6385, and the
    // end of the band at 8000. Its right edge at 6104 stays left of the places, which start at
    // 6250 or further right.
    const int x = 104, y = 6500;
    c.push_back(boxAt({x, y, 6000, 1400}));
    info(c, idCaption, x + 80, y + 80, 2100, use("IDNUMERODEEVENTOKINDIVIDUAL"), QStringLiteral("@n14"), 900);
    info(c, QStringLiteral("Date:"), x + 3200, y + 80, 400, use("FECHAEVENTO"), QStringLiteral("@d17"), 1000);
    c.push_back(value(use("TATAMIMATSNO"), QStringLiteral("@s30"), x + 80, y + 340, 2500).withFont(font(0, 0, true)));
    info(c, QStringLiteral("Event code:"), x + 3200, y + 340, 800, use("CODIGODEEVENTO"), QStringLiteral("@s20"), 1900);
    info(c, QStringLiteral("Category:"), x + 80, y + 600, 700, use("CATEGORIA"), QStringLiteral("@s30"), 2300);
    // Pass true only from a layout that also sets Layout::categoryInfo, otherwise the field's file
    // is not joined.
    if (categoryInfo)
        c.push_back(value(QStringLiteral("KAT:DIVICIONINFO"), QStringLiteral("@s45"), x + 3200, y + 600, 2700));
    info(c, QStringLiteral("Modality:"), x + 80, y + 860, 700, use("MODALIDAD"), QStringLiteral("@s20"), 2300);
    info(c, divisionCaption, x + 3200, y + 860, 700, use("DIVICION"), QStringLiteral("@s30"), 2000);
    info(c, QStringLiteral("Event director:"), x + 80, y + 1120, 1000, use("DIRECIONDELEVENTO"), QStringLiteral("@s50"),
         4700);
}

// keyed("GANADOR", true) gives "GANADOR_B", and false leaves the stem as it is. Callers convert
// the result inside the call itself, because the pointer from constData() lasts only until that
// full expression ends.
QString keyed(const char* stemName, bool b)
{
    return QString::fromLatin1(stemName) + (b ? QStringLiteral("_B") : QString());
}

// One key of eight (b: the second, its fields ending in _B): the first round down the left, the semi-finals, the
// finals and the winner at `winnerX`, joined by lines.
void eightToWinner(Controls& c, bool b, int winnerX)
{
    // The spacing is uneven, from 688 to 843 between tops; a box is 677 high, so the tightest
    // pair, 2677 and 3365, has only 11 to spare.
    const int ones[] = {292, 1042, 1885, 2677, 3365, 4135, 4948, 5708};
    for (int n = 1; n <= 8; ++n)
        slotBox(c, position(b ? n + 8 : n), 104, ones[n - 1], n % 2 ? Side::Red : Side::Blue,
                n % 2 ? QStringLiteral("RED") : QStringLiteral("BLUE"), kChart);
    struct Later {
        const char* stem;
        int x, y;
        Side side;
    };
    // The order counts: entries 0 to 3 are the boxes fed by first-round pairs 1-2, 3-4, 5-6 and
    // 7-8, which the joining loop relies on. The last two are the finalists.
    const Later later[] = {{"RONDAA2R", 3073, 937, Side::Red},  {"RONDAA2A", 3073, 2219, Side::Blue},
                           {"RONDAB2R", 3073, 3646, Side::Red}, {"RONDAB2A", 3073, 5385, Side::Blue},
                           {"FINALA3R", 6208, 1531, Side::Red}, {"FINALB3A", 6208, 4437, Side::Blue}};
    for (const Later& s : later)
        slotBox(c, stem(keyed(s.stem, b).toLatin1().constData()), s.x, s.y, s.side,
                s.side == Side::Red ? QStringLiteral("RED") : QStringLiteral("BLUE"), kChart);
    // The winner is red in the first key and blue in the second. No line is drawn to this box
    // here; chart8 adds its own.
    slotBox(c, stem(keyed("GANADOR", b).toLatin1().constData()), winnerX, 2927, b ? Side::Blue : Side::Red,
            b ? QStringLiteral("BLUE") : QStringLiteral("RED"), kChart);
    // Pair p joins to later[p]: for p = 1 the tops 1885 and 2677 lead to 2219.
    for (int p = 0; p < 4; ++p)
        joinLines(c, 104, ones[2 * p], ones[2 * p + 1], 3073, later[p].y);
    // These repeat the heights in `later` as plain numbers, so moving a semi-final or final box
    // means changing them here too.
    joinLines(c, 3073, 937, 2219, 6208, 1531);
    joinLines(c, 3073, 3646, 5385, 6208, 4437);
}

// Both charts of sixteen share one drawing. `b` picks the second key's fields, and with them the
// report's name, headings, places' position and whether the places show points.
Layout key16(bool b)
{
    // Only the first key's layout joins Categoria, which matches the !b given to eventBlock below.
    Layout l = b ? Layout{"ReporteLlave16BCompetidores", "GLB:PrintIndividual16_B", true, {}}
                 : Layout{"ReporteLlave16Competidores", "GLB:PrintIndividual16", true, {}, true};
    auto& c = l.controls;
    c.push_back(text(QStringLiteral("Division"), 104, 0, 2500, 260).withFont(font(12, 0, true)));
    c.push_back(text(QStringLiteral("Semi finals"), 3073, 700, 2594, 220).withFont(font(10, 700)));
    c.push_back(text(b ? QStringLiteral("Finals") : QStringLiteral("Semi finals"), 6208, 1250, 2594, 220)
                    .withFont(font(10, 700)));
    const int winnerX = b ? 7219 : 7177;
    c.push_back(text(b ? QStringLiteral("Winner") : QStringLiteral("Finals"), winnerX, 2690, 2594, 220)
                    .withFont(font(10, 700)));
    // The key's letter stands left of the winner, from winnerX - 900 to winnerX - 100, and moves
    // with it.
    c.push_back(
        text(b ? QStringLiteral("B:") : QStringLiteral("A:"), winnerX - 900, 2927, 800, 600).withFont(font(28, 700)));
    eightToWinner(c, b, winnerX);
    const QStringList medals = {QStringLiteral("First place gold"), QStringLiteral("Second place silver"),
                                QStringLiteral("Third-place bronze"), QStringLiteral("Third-place bronze")};
    // Uneven steps (614, 646 and 636 for the first key) rule out placeColumn's fixed pitch; each
    // step still exceeds the box height of 600.
    const int tops[] = {5219, 5833, 6479, 7115}, topsB[] = {5250, 5865, 6510, 7146};
    for (int i = 0; i < 4; ++i)
        placeBox(c, medals[i], kPlaces[i], b ? nullptr : kPlacePoints[i], b ? 6927 : 6250, b ? topsB[i] : tops[i]);
    eventBlock(c, QStringLiteral("Competition ID number Kumite o Kata:"),
               b ? QStringLiteral("Decision:") : QStringLiteral("Division:"), !b);
    return l;
}

// The chart of eight: the first round down the left, the two semi-finals, the final, the winner, the medal places
// at the lower right and the event block at the bottom left.
Layout chart8()
{
    // Sets both options: the category join for KAT:DIVICIONINFO and one print per event, since
    // that join can match an event more than once.
    Layout l{"ReportKataIndividual8", "GLB:printkey", true, {}, true, true};
    auto& c = l.controls;
    c.push_back(text(QStringLiteral("Division"), 0, 0, 10500, 260).withFont(font(12, 0, true)).withFlags(rf::Center));
    c.push_back(logo(9400, 0));
    c.push_back(text(QStringLiteral("Semi finals"), 3073, 700, 2594, 220).withFont(font(10, 700)));
    c.push_back(text(QStringLiteral("Finals"), 6208, 1250, 2594, 220).withFont(font(10, 700)));
    c.push_back(text(QStringLiteral("Winner"), 7177, 2690, 2594, 220).withFont(font(10, 700)));
    // Eight competitors use the fields of the first key alone, the ones without _B.
    eightToWinner(c, false, 7177);
    // the finalists stand over and under the winner: a line down from the one and up from the other
    c.push_back(lineAt({8000, 1531 + kSlotH, 0, 2927 - 1531 - kSlotH}));
    // Runs from the winner's lower edge, 2927 + 677 = 3604, down 833 to the second finalist's top
    // at 4437. x 8000 works because it lies within the finalists (6208 to 8802) and the winner
    // (7177 to 9771) alike.
    c.push_back(lineAt({8000, 2927 + kSlotH, 0, 4437 - 2927 - kSlotH}));
    const QStringList medals = {QStringLiteral("First place gold"), QStringLiteral("Second place silver"),
                                QStringLiteral("Third-place Bronze"), QStringLiteral("Third-place bronze")};
    const int tops[] = {5219, 5833, 6479, 7115};
    for (int i = 0; i < 4; ++i)
        placeBox(c, medals[i], kPlaces[i], nullptr, 7177, tops[i]);

    // Sized and placed like eventBlock but arranged differently: the tatami shares the first row
    // with the date, whose value ends at 4600, just before 4650.
    const int x = 104, y = 6500;
    c.push_back(boxAt({x, y, 6000, 1400}));
    info(c, QStringLiteral("Event ID number Kumite o Kata:"), x + 80, y + 80, 2100, use("IDNUMERODEEVENTOKINDIVIDUAL"),
         QStringLiteral("@n14"), 900);
    info(c, QStringLiteral("Date:"), x + 3200, y + 80, 400, use("FECHAEVENTO"), QStringLiteral("@d17"), 1000);
    c.push_back(value(use("TATAMIMATSNO"), QStringLiteral("@s30"), x + 4650, y + 80, 1300).withFont(font(0, 0, true)));
    info(c, QStringLiteral("Event code:"), x + 80, y + 340, 800, use("CODIGODEEVENTO"), QStringLiteral("@s20"), 2200);
    info(c, QStringLiteral("Modality:"), x + 3200, y + 340, 700, use("MODALIDAD"), QStringLiteral("@s20"), 2000);
    info(c, QStringLiteral("Category:"), x + 80, y + 600, 700, use("CATEGORIA"), QStringLiteral("@s30"), 2300);
    c.push_back(value(QStringLiteral("KAT:DIVICIONINFO"), QStringLiteral("@s45"), x + 3200, y + 600, 2700));
    info(c, QStringLiteral("Division:"), x + 80, y + 860, 700, use("DIVICION"), QStringLiteral("@s30"), 2300);
    info(c, QStringLiteral("Event director:"), x + 80, y + 1120, 1000, use("DIRECIONDELEVENTO"), QStringLiteral("@s50"),
         4700);
    return l;
}

Layout repechage16()
{
    Layout l{"ReporteRepeca16Competidores", "GLB:PrintIndividual16Repeca", true, {}};
    auto& c = l.controls;
    c.push_back(text(QStringLiteral("Division report"), 3073, 0, 3000, 260).withFont(font(12, 0, true)));
    // Each set's boxes at their own heights: the second set's do not stand at one distance below the first's (its
    // winner ends above the gold box).
    struct Tops {
        // The tops of the two boxes in the first column, the two in the second and the one in the
        // third. The values match those of eightToWinner, so the sets line up with the
        // sixteen-competitor charts.
        int lostA, lostB, second, semiB, winner;
    };
    const Tops sets[] = {{292, 1042, 937, 2219, 1531}, {3365, 4135, 3646, 5385, 4437}};
    for (int k = 0; k < 2; ++k) {
        const bool b = k == 1;
        const Tops& y = sets[k];
        const QString key = b ? QStringLiteral("B") : QStringLiteral("A");
        // For a slot whose four field names share no stem, so stem() cannot build them. Each name
        // gets _B for the second set. The joined names are temporaries that end with the return,
        // so the slot must not keep pointers to them.
        auto sl = [&](const char* name, const char* dojo, const char* flag, const char* points) {
            const QByteArray sx = b ? "_B" : "";
            return qv::kumite::slot((QByteArray(name) + sx).constData(), (QByteArray(dojo) + sx).constData(),
                                    (QByteArray(flag) + sx).constData(), (QByteArray(points) + sx).constData());
        };
        c.push_back(text(QStringLiteral("1st Round Lost %1 Key:").arg(key), 104, y.lostA - 212, 2594));
        slotBox(c, stem(keyed("REPECA1AA", b).toLatin1().constData()), 104, y.lostA, Side::Red, {}, kPlain);
        slotBox(c, stem(keyed("REPECA1BB", b).toLatin1().constData()), 104, y.lostB, Side::Blue, {}, kPlain);
        c.push_back(text(QStringLiteral("2st Round Lost %1 Key:").arg(key), 104, y.lostB + kSlotH + 81, 2594));
        slotBox(c, sl("CREPECAT1", "DREPECAT2", "RREPECAT3", "PREPECAT4"), 3073, y.second, Side::Red, {}, kPlain);
        slotBox(c, stem(keyed("REPECA1B", b).toLatin1().constData()), 3073, y.semiB, Side::Blue, {}, kPlain);
        c.push_back(text(QStringLiteral("3st Round Lost %1 Key:").arg(key), 3073, y.semiB + kSlotH + 54, 2594));
        c.push_back(text(QStringLiteral("Semi finals"), 6208, y.winner - 220, 2594));
        slotBox(c, stem(keyed("REPECA1W", b).toLatin1().constData()), 6208, y.winner, b ? Side::Blue : Side::Red, {},
                kPlain);
        // Right of the winner's box, which ends at 8802. The box at 7187 reaches 9781 but lies
        // between the two letters in height, so they do not collide.
        c.push_back(text(key + QLatin1Char(':'), 9700, y.winner, 500, 400).withFont(font(20, 700)));
        // Uses the same tops as the boxes above, the upper one first as joinLines requires: 292
        // and 1042 lead to 937, then 937 and 2219 to 1531.
        joinLines(c, 104, y.lostA, y.lostB, 3073, y.second);
        joinLines(c, 3073, y.second, y.semiB, 6208, y.winner);
    }
    c.push_back(text(QStringLiteral("Super third competition"), 7187, 2906 - 220, 2594));
    // Stands between the two sets, from 2906 to 3583, clear of the first winner's end at 2208 and
    // the second's start at 4437. No lines lead to it.
    slotBox(c, stem("REPECAF"), 7187, 2906, Side::Red, {}, kPlain);
    const QStringList medals = {QStringLiteral("Primer Lugar Oro"), QStringLiteral("Segundo Lugar Plata"),
                                QStringLiteral("Super Tercero"), QStringLiteral("Tercero o Cuarto")};
    const int tops[] = {5219, 5833, 6479, 7115};
    for (int i = 0; i < 4; ++i)
        placeBox(c, medals[i], kPlaces[i], kPlacePoints[i], 6250, tops[i]);
    // The false goes with this layout's missing category join.
    eventBlock(c, QStringLiteral("Event competition ID Kumite o Kata:"), QStringLiteral("Decision:"), false);
    return l;
}

// The layouts by name, each made when its report starts (the name is the one the layout gives itself).
struct NamedLayout {
    // Kept beside the function so that the names can be listed without building a layout.
    const char* name;
    // A plain function pointer; the lambdas for key16 convert to it because they capture nothing.
    Layout (*make)();
};
// A new report needs an entry here to be registered and found. Its name must repeat the layout's
// own exactly, including case.
const NamedLayout kLayouts[] = {
    {"ReporteListadoCompetidores16", list16},
    {"ReporteListadoCompetidores", list8},
    {"ReportKataIndividual4", chart4},
    {"ReporteKumiteIndividual4Repeca", repechage4},
    {"ReporteListado4Competidores", list4},
    {"ReporteKumiteIndividual8Repeca", repechage8},
    {"ReporteLlave16Competidores", [] { return key16(false); }},
    {"ReporteLlave16BCompetidores", [] { return key16(true); }},
    {"ReporteRepeca16Competidores", repechage16},
    {"ReportKataIndividual8", chart8},
};

} // namespace

// Names come in table order, which is also the order of registration.
QStringList bracketReports()
{
    QStringList names;
    for (const NamedLayout& l : kLayouts)
        names << QString::fromLatin1(l.name);
    return names;
}

// Finds the layout whatever the case of the name and builds it afresh on each call. An unknown
// name gives a default-constructed declaration rather than an error, so a caller has to be ready
// for an empty one.
ReportDecl bracketReport(const QString& name)
{
    for (const NamedLayout& named : kLayouts)
        if (name.compare(QString::fromLatin1(named.name), Qt::CaseInsensitive) == 0) {
            Layout l = named.make();
            // Unlike the lookup this comparison is case-sensitive. It runs only when the report is
            // built, so a name changed in one place alone throws at that report's start and not at
            // registration.
            if (qstrcmp(l.name, named.name) != 0)
                throw std::logic_error(std::string("bracket report ") + named.name + " lays out " + l.name);
            return declare(std::move(l));
        }
    return {};
}

void registerBracketReports(Runtime& rt)
{
    // The factory copies the name, because the list that the loop runs over is gone once this
    // function returns. Nothing is laid out here; that waits until the factory is called.
    for (const QString& name : bracketReports())
        registerReport(rt, name, [name] { return bracketReport(name); });
}

} // namespace qv::arenadesk::kumite
