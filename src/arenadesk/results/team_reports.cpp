// The bout sheets of the four-team and three-team kumite events: the event block, one or two bout sections of two
// team panels each, and the summary of rounds, totals and positions. Each prints the KumiteEquipo5 record whose ID its
// print key held at the start.
#include <optional>

#include <algorithm>

#include "arenadesk/results/result_reports.h"
#include "arenadesk/window_head.h"
#include "database/fields/Globals.h"
#include "database/fields/KumiteEquipo5.h"
#include "framework/palette.h"
#include "team_rules/layout.h"

namespace qv::arenadesk::results {

using namespace qv::db;
using namespace qv::fw;
using parts::label;
using parts::value;

namespace {

using team::Panel;

// Panels are looked up in the shared TeamLayout, so the drawing functions below name a Panel and
// take the member, tiebreak and side fields from there. The result is a reference into that
// layout, not a copy.
const team::PanelFields& fields(Panel p)
{
    return team::TeamLayout::get().panel(p);
}

// One bout, drawn by addSection on the kumite sheets and by addKataChart on the kata ones. The
// sheets fill the first five members by position and leave the rest to their defaults, so a new
// member belongs after rightSide; put earlier, it would shift the texts of every Section{...}
// below.
struct Section {
    const char* heading;
    Panel left;
    Panel right;
    const char* leftSide; // which team each panel is
    const char* rightSide;
    const char* results = "Results:";
    const char* points = "Points:";
    const char* tiebreak = "Tiebreaker:";
    // Read by addPanel for the left panel alone; the kata chart writes its own "Region:" on both
    // sides.
    const char* leftRegion = "Region:";
    int x = 0, top = 0;  // a kata chart's frame: its top left corner in the band
    int labelPoints = 8; // a kata chart's team labels
};

// Everything that tells one sheet from another; declare turns it into a report. The members
// without a default, fourTeams among them, hold no defined value after a plain "TeamSheet t;", so
// a new sheet must set each of them or start as a copy of a finished one. The name is also the key
// by which teamReports finds the sheet again.
struct TeamSheet {
    const char* name;
    const char* title;
    const char* job; // the print job's name
    const char* printKey;
    bool fourTeams;
    const char* teamName; // the team-name label
    const char* organisation;
    const char* category;
    const char* eventId;
    std::vector<Section> sections;
    const char* silver = "Silver:";
    bool orderChoices = false;
    bool repeatFinalPoints = false; // the right finalist's side points again at the right edge
    // The summary's texts: every team's columns headed "Resultado:"/"Puntos:" (else "Results:"/"Points:"), the
    // first and third teams' points column headed "Puntos:", the place row's label.
    bool spanishSummary = false;
    bool spanishPointsBesideTeamTwo = false;
    const char* placeLabel = "Position:";
    // The points of the bouts, the sides and the summary: whole in kumite, with the judges' two decimals in a kata
    // match (its final's whole points too, 25 as 25.00).
    QString points = QStringLiteral("@n-10");
    // The kata match's sheets: their own title line at the page's top, footer line and logo.
    bool kataBands = false;
    // Read for the kata sheets, whose blocks stand at fixed places. The other sheets put the
    // summary 50 below the last section, wherever the running y has got to.
    int summaryTop = 0; // where the summary stands in the band; 0: under the sections
    int summaryLeft = 0;
};

// The height of one text row. addPanel and addEvent step by it, and addSection uses it to set the
// panels one row under the coach headings.
constexpr int kLine = 175;
constexpr int kBandWidth = 8000;
constexpr int kBoxBorder = 10; // the section box's pen
const QString kText = QStringLiteral("@s20");
const QString kMember = QStringLiteral("@s30");
const QString kNumber = QStringLiteral("@n-10");

// A panel: the left one has its names at the left and its numbers towards the middle, the right one mirrored.
void addPanel(std::vector<ReportControl>& c, const TeamSheet& t, const Section& s, Panel panel, bool left,
              const char* side, int y)
{
    const team::PanelFields& p = fields(panel);
    // Worked out, the left panel has its names at 0, results at 2150 and points at 3000; the right
    // one has results at 4100, points at 4950 and names at 6000. Both number columns therefore
    // face the middle, and pointsX follows resultX by 850 on either side.
    const int base = left ? 0 : 4100;
    const int nameX = left ? base : base + 1900, resultX = left ? base + 2150 : base, pointsX = resultX + 850;
    const int labelW = 650;
    // the right panel's longer fields end at the band's edge, a filled one inside the section box's border
    auto inBand = [](int x, int w, int border = 0) { return std::min(w, kBandWidth - border - x); };

    c.push_back(label(QString::fromLatin1(left ? s.leftRegion : "Region:"), nameX, y, labelW));
    c.push_back(value(fieldName(p.municipality), kText, nameX + labelW, y, 1300));
    y += kLine;
    c.push_back(label(QStringLiteral("Dojo:"), nameX, y, labelW));
    c.push_back(value(fieldName(p.dojo), kText, nameX + labelW, y, 1300));
    // y has already moved to the dojo row, so y - kLine puts the coach back on the region row,
    // directly under the "Coach AO:" or "Coach AKA:" heading that addSection prints one row
    // higher. The 2200 and 5000 are the same offsets as those headings and must change with them.
    c.push_back(value(fieldName(p.coach), kText, left ? 2200 : 5000, y - kLine, 1500));
    y += kLine;
    // the team name is printed on a white ground: a label longer than its column ("Nombre Competidor:") runs under
    // it and loses its colon there
    c.push_back(label(QString::fromLatin1(t.teamName), nameX, y, 1000));
    // On the right the field starts at 7000, where its 1300 would reach 8300; inBand cuts it to
    // 8000 - 10 - 7000 = 990, so the white fill stops short of the box's border. On the left it
    // starts at 1000 and keeps its full width.
    c.push_back(value(fieldName(p.team), kText, nameX + 1000, y, inBand(nameX + 1000, 1300, kBoxBorder))
                    .withFont({QString(), 8, 700})
                    .withFill(kWhite));
    y += kLine;
    c.push_back(label(QString::fromLatin1(s.results), resultX, y, 800));
    c.push_back(label(QString::fromLatin1(s.points), pointsX, y, 800));
    y += kLine;
    // One row per member of the layout's panel, so the number of members decides how far down the
    // side, tiebreak and hantei rows land, and whether they still fit the box sized by kSectionH.
    for (const team::Member& m : p.members) {
        c.push_back(value(fieldName(m.name), kMember, nameX, y, 2000));
        c.push_back(value(fieldName(m.score.result), kNumber, resultX, y, 800));
        c.push_back(value(fieldName(m.score.points), t.points, pointsX, y, 800));
        y += kLine;
    }
    c.push_back(label(QString::fromLatin1(side), nameX, y, 2000).withFont({QString(), 8, 700}));
    y += kLine;
    c.push_back(label(QString::fromLatin1(s.tiebreak), nameX, y, 800));
    // No fill here, so the border is not subtracted: on the right the field starts at 6800 and is
    // cut from 1300 to 1200, ending exactly at the band's edge.
    c.push_back(value(fieldName(p.tiebreak.name), kMember, nameX + 800, y, inBand(nameX + 800, 1300)));
    c.push_back(value(fieldName(p.tiebreak.score.result), kNumber, resultX, y, 800));
    c.push_back(value(fieldName(p.tiebreak.score.points), t.points, pointsX, y, 800));
    y += kLine;
    // The last row holds the hantei box and, in bold under the members' and tiebreak's numbers,
    // the result and points of the whole side. They are read from the record's own side fields;
    // nothing is added up here.
    c.push_back(checkAt(QStringLiteral("Hantey:"), fieldName(p.hantei), {nameX, y, 900, kLine}));
    c.push_back(value(fieldName(p.side.result), kNumber, resultX, y, 800).withFont({QString(), 8, 700}));
    c.push_back(value(fieldName(p.side.points), t.points, pointsX, y, 800).withFont({QString(), 8, 700}));
}

// The step from one section to the next. With five members a panel has twelve rows: it starts 435
// below the section's top and ends at 435 + 12 * 175 = 2535, just inside the box of 2550. Another
// row in addPanel needs a larger value here.
constexpr int kSectionH = 2650;
constexpr int kChartH = 3683; // a kata chart's frame

void addSection(std::vector<ReportControl>& c, const TeamSheet& t, const Section& s, int y)
{
    // The box is 100 shorter than the step, which leaves the gap between two stacked sections.
    c.push_back(boxAt({0, y, 8000, kSectionH - 100}));
    c.push_back(label(QString::fromLatin1(s.heading), 100, y + 40, 5000).withFont({QString(), 10, 700}));
    c.push_back(label(QStringLiteral("Coach AO:"), 2200, y + 260, 1500));
    c.push_back(label(QStringLiteral("Coach AKA:"), 5000, y + 260, 1500));
    addPanel(c, t, s, s.left, true, s.leftSide, y + 260 + kLine);
    addPanel(c, t, s, s.right, false, s.rightSide, y + 260 + kLine);
}

// The event block of the kumite sheets: five rows at the left from the band's top, ending at 875,
// so the sections that declare starts at 950 stay clear of it. A further row would run into the
// first box.
void addEvent(std::vector<ReportControl>& c, const TeamSheet& t)
{
    c.push_back(label(QStringLiteral("Event name:"), 0, 0, 800));
    c.push_back(value(fieldName(f::KE212::NOMBREDELEVENTO), QStringLiteral("@s50"), 800, 0, 3200));
    c.push_back(label(QStringLiteral("Date:"), 4100, 0, 400));
    c.push_back(value(fieldName(f::KE212::FECHAEVENTO), QStringLiteral("@D17"), 4500, 0, 900));
    c.push_back(label(QStringLiteral("Modality:"), 0, kLine, 800));
    c.push_back(value(fieldName(f::KE212::MODALIDAD), QStringLiteral("@s40"), 800, kLine, 2600));
    c.push_back(label(QString::fromLatin1(t.organisation), 0, 2 * kLine, 1200));
    c.push_back(value(fieldName(f::KE212::NOMBREDELORGANIZADOR), QStringLiteral("@s50"), 1200, 2 * kLine, 3000));
    c.push_back(label(QString::fromLatin1(t.category), 0, 3 * kLine, 800));
    c.push_back(value(fieldName(f::KE212::CATEGORIA), kText, 800, 3 * kLine, 1500));
    c.push_back(label(QStringLiteral("Division:"), 2400, 3 * kLine, 700));
    c.push_back(value(fieldName(f::KE212::DIVICION), kText, 3100, 3 * kLine, 1500));
    c.push_back(label(QString::fromLatin1(t.eventId), 0, 4 * kLine, 1100));
    c.push_back(value(fieldName(f::KE212::IDNUMERODEEVENTOEQUIPO), QStringLiteral("@n-14"), 1100, 4 * kLine, 800));
    c.push_back(label(QStringLiteral("Event code:"), 2000, 4 * kLine, 800));
    c.push_back(value(fieldName(f::KE212::CODIGODEEVENTO), kText, 2800, 4 * kLine, 1500));
    c.push_back(value(fieldName(f::KE212::TATAMIMATSNO), QStringLiteral("@s30"), 4400, 4 * kLine, 2000));
    // The three-team sheets stop here: they get bare medal labels beside the summary from
    // addSummary instead of the places filled in below.
    if (!t.fourTeams)
        return;
    c.push_back(label(QStringLiteral("Results:"), 5500, 0, 800).withFont({QString(), 8, 700}));
    const std::pair<const char*, Field> medals[] = {{"Gold:", f::KE212::PRIMERLUGARORO},
                                                    {"Silver:", f::KE212::SEGUNDOLUGARPLATA},
                                                    {"Bronze 3:", f::KE212::SUPERTERCERLUGARBRONCE},
                                                    {"Bronze 4:", f::KE212::CUARTOLUGARBRONCE}};
    // The medals start one row under their "Results:" heading and run down to 700. The places come
    // from the record as stored, not from the totals printed in the summary.
    int y = kLine;
    for (const auto& [text, field] : medals) {
        c.push_back(label(QString::fromLatin1(text), 5500, y, 700));
        c.push_back(value(fieldName(field), kText, 6200, y, 1700));
        y += kLine;
    }
}

// A kata match chart: a framed grid under a black title strip. Its columns, parted by rules at these offsets from the
// frame's left edge: the first-named team, its results and points, the second-named team's results and points, the
// second-named team; in the region and coach rows the middle holds only the two coach cells.
constexpr int kKataChartW = 7625, kKataStrip = 300;
// Five rules make six columns. The third, 3795, is the border between the two teams; the second
// and fourth part each team's results from its points. addKataChart addresses them by index, so
// their order and number matter.
constexpr int kKataRules[] = {2556, 3181, 3795, 4431, 4941};
constexpr int kKataRightText = 5000, kKataLeftText = 66, kKataCellPad = 40;
// The tops of the rows' texts from the frame's top; each row's rule stands 50 above its texts.
constexpr int kKataRegion = 333, kKataDojo = 591, kKataHeading = 900, kKataLabels = 2766, kKataTiebreak = 3091,
              kKataHantei = 3400;
// The steps between members are uneven (325, 333, 317, 283), so these are kept as a table and not
// computed. The chart indexes it by member number: a panel with more than five members would read
// past its end.
constexpr int kKataMembers[] = {1200, 1525, 1858, 2175, 2458};
constexpr int kKataRuleAbove = 50;
constexpr int kDarkBlue = rgb(0, 0, 192);

// Draws one chart at the section's own x and top, in the order frame, grounds, rules, then texts,
// so that the white texts come after the dark boxes they stand on. Nothing is returned about its
// height; the places in sheets() must leave kChartH free below each top.
void addKataChart(std::vector<ReportControl>& c, const TeamSheet& t, const Section& s)
{
    const int x0 = s.x, y0 = s.top;
    const FontDecl small{QString(), 7}, bold{QString(), 8, 700}, coach{QString(), 9, 700};
    FontDecl title{QString(), 12, 700};
    title.italic = true;
    const FontDecl teamLabel{QString(), s.labelPoints, 700};

    c.push_back(boxAt({x0, y0, kKataChartW, kChartH}));
    c.push_back(boxAt({x0, y0, kKataChartW, kKataStrip}, kBlack));
    c.push_back(
        label(QString::fromLatin1(s.heading), x0 + kKataLeftText, y0 + 50, 6000).withFont(title).withColor(kWhite));
    // The rows that get a rule above them. The region row is left out because the lower edge of
    // the title strip already closes it at 300.
    const int rows[] = {kKataDojo,       kKataHeading,    kKataMembers[0], kKataMembers[1], kKataMembers[2],
                        kKataMembers[3], kKataMembers[4], kKataLabels,     kKataTiebreak,   kKataHantei};
    for (int top : rows)
        c.push_back(lineAt({x0, y0 + top - kKataRuleAbove, kKataChartW, 0}));
    const int gridTop = kKataHeading - kKataRuleAbove; // where the results and points columns start
    for (int rule : kKataRules) {
        // Rules 0, 2 and 4 start right under the strip, because in the region and coach rows they
        // bound the two coach cells. Rules 1 and 3 start at 850, where results and points begin.
        // Subtracting from in the height (3383 or 2833) lets all five end at the frame's foot.
        const int from = rule == kKataRules[0] || rule == kKataRules[2] || rule == kKataRules[4] ? kKataStrip : gridTop;
        c.push_back(lineAt({x0 + rule, y0 + from, 0, kChartH - from}));
    }
    // the coach cells' headings, filled, over the region row
    const int regionH = kKataDojo - kKataRuleAbove - kKataStrip;
    // Each cell spans its team's results and points columns: 2556 to 3795 for AO, 3795 to 4941 for
    // AKA. The cells are 591 - 50 - 300 = 241 high, down to the rule of the dojo row.
    const struct {
        const char* text;
        int from, to, ground;
    } coaches[] = {{"Coach AO:", kKataRules[0], kKataRules[2], kDarkBlue},
                   {"Coach AKA:", kKataRules[2], kKataRules[4], kRed}};
    for (const auto& h : coaches) {
        c.push_back(boxAt({x0 + h.from, y0 + kKataStrip, h.to - h.from, regionH}, h.ground).withBorder(0));
        c.push_back(label(QString::fromLatin1(h.text), x0 + h.from + kKataCellPad, y0 + kKataRegion,
                          h.to - h.from - 2 * kKataCellPad)
                        .withFont(coach)
                        .withColor(kWhite));
    }
    // the black bar across the middle of the team labels' row
    const int labelsTop = kKataLabels - kKataRuleAbove, labelsH = kKataTiebreak - kKataLabels;
    // It runs from 2540 to 4957, 16 past the rules on both sides, and is 342 high against the
    // row's 325. The teams' coloured boxes, added further down, meet it at the rules at 2556 and
    // 4941.
    c.push_back(boxAt({x0 + kKataRules[0] - 16, y0 + labelsTop, 2417, 342}, kBlack).withBorder(0));

    // Both teams go through the same steps with mirrored columns. On the left the names fill the
    // space up to rule 0 and the numbers follow; on the right the numbers come first, from rule 2,
    // and the names stand beyond rule 4.
    for (const bool left : {true, false}) {
        const team::PanelFields& p = fields(left ? s.left : s.right);
        const int tx = x0 + (left ? kKataLeftText : kKataRightText);
        const int colX = left ? 0 : kKataRules[4];
        const int colW = left ? kKataRules[0] : kKataChartW - kKataRules[4];
        // The column less the text's inset and the right padding: 2556 - 66 - 40 = 2450 at the
        // left, 2684 - 59 - 40 = 2585 at the right. The right texts thus end at 7585, 40 short of
        // the frame.
        const int textW = colW - (left ? kKataLeftText : kKataRightText - kKataRules[4]) - kKataCellPad;
        const int resultX = x0 + (left ? kKataRules[0] : kKataRules[2]) + kKataCellPad;
        const int pointsX = x0 + (left ? kKataRules[1] : kKataRules[3]) + kKataCellPad;
        const int resultW = (left ? kKataRules[1] - kKataRules[0] : kKataRules[3] - kKataRules[2]) - 2 * kKataCellPad;
        const int pointsW = (left ? kKataRules[2] - kKataRules[1] : kKataRules[4] - kKataRules[3]) - 2 * kKataCellPad;
        // valueAt is both the label's width and the value's offset, so a label ends where its
        // value starts and the value takes the rest of the column. For "Region:" at the left that
        // is 500 and 1950.
        auto row = [&](const char* text, const FontDecl& font, int at, int valueAt, Field field, const QString& pic) {
            c.push_back(label(QString::fromLatin1(text), tx, y0 + at, valueAt).withFont(font));
            c.push_back(value(fieldName(field), pic, tx + valueAt, y0 + at, textW - valueAt));
        };
        // Members, tiebreak and side share these two cells, so their numbers line up down the
        // chart. Results print whole; the points take the sheet's picture, which the kata sheets
        // set to two decimals.
        auto numbers = [&](const team::Score& sc, int at) {
            c.push_back(value(fieldName(sc.result), kNumber, resultX, y0 + at, resultW));
            c.push_back(value(fieldName(sc.points), t.points, pointsX, y0 + at, pointsW));
        };
        row("Region:", small, kKataRegion, 500, p.municipality, kText);
        row("Dojo:", FontDecl{}, kKataDojo, 500, p.dojo, kText);
        const int coachFrom = left ? kKataRules[0] : kKataRules[2], coachTo = left ? kKataRules[2] : kKataRules[4];
        // The coach stands in the dojo row of the middle columns, right under the coloured
        // heading, and takes the width of both number columns because no rule parts them at this
        // height.
        c.push_back(value(fieldName(p.coach), kText, x0 + coachFrom + kKataCellPad, y0 + kKataDojo,
                          coachTo - coachFrom - 2 * kKataCellPad));
        row(t.teamName, FontDecl{}, kKataHeading, 1000, p.team, kText);
        c.push_back(label(QString::fromLatin1(s.results), resultX, y0 + kKataHeading, resultW).withFont(small));
        c.push_back(label(QString::fromLatin1(s.points), pointsX, y0 + kKataHeading, pointsW).withFont(small));
        for (size_t m = 0; m < p.members.size(); ++m) {
            const QString number = QStringLiteral("%1:").arg(m + 1);
            // The byte array is a temporary that lives until the call ends; row turns the text
            // into a QString before that, so the pointer must not be kept beyond it.
            row(number.toLatin1().constData(), bold, kKataMembers[m], 200, p.members[m].name, kMember);
            numbers(p.members[m].score, kKataMembers[m]);
        }
        c.push_back(boxAt({x0 + colX, y0 + labelsTop, colW, labelsH}, left ? kBlue : kRed).withBorder(0));
        c.push_back(label(QString::fromLatin1(left ? s.leftSide : s.rightSide), tx, y0 + kKataLabels, textW)
                        .withFont(teamLabel)
                        .withColor(kWhite));
        row(s.tiebreak, FontDecl{}, kKataTiebreak, 700, p.tiebreak.name, kMember);
        numbers(p.tiebreak.score, kKataTiebreak);
        c.push_back(label(QStringLiteral("Hantey:"), tx, y0 + kKataHantei, 500));
        c.push_back(checkAt(QStringLiteral("Hantey:"), fieldName(p.hantei), {tx + 500, y0 + kKataHantei, 900, kLine}));
        // The side's own result and points share the hantei row, closing the two number columns.
        numbers(p.side, kKataHantei);
    }
}

// The kata match summary: a ruled grid of ten columns (each team's label, results and points, then the medals'
// column) and five rows (the headings, both rounds, the total, the position, whose value spans its team's two cells).
void addKataSummary(std::vector<ReportControl>& c, const TeamSheet& t, int x, int y)
{
    // A single section marks the finals sheet. The flag picks the wording of the headings here, so
    // spanishSummary and spanishPointsBesideTeamTwo have no effect on a kata sheet.
    const bool final = t.sections.size() == 1;
    // The row height is a whole division, 1467 / 5 = 293, so five rows fill 1465 of the frame.
    // Three groups of 900 + 700 + 700 take 6900 of the width and leave 725 for the medals.
    constexpr int kW = 7625, kH = 1467, kRowH = kH / 5, kLabelW = 900, kResultW = 700, kPointsW = 700,
                  kGroupW = kLabelW + kResultW + kPointsW, kTextTop = 80, kPad = 40;
    const FontDecl small{QString(), 7}, heading{QString(), 8, 700}, medalHeading{QString(), 7, 700};
    // total and place hold separate fields for each size of event; this index picks the three-team
    // ones. The loop below is fixed at three teams to match.
    const auto size = static_cast<size_t>(team::Teams::Three);
    c.push_back(boxAt({x, y, kW, kH}));
    for (int r = 1; r < 5; ++r)
        c.push_back(lineAt({x, y + r * kRowH, kW, 0}));
    const char* const rows[] = {"Round 1:", "Round 2:", "Total:", t.placeLabel};
    for (int i = 0; i < 3; ++i) {
        const int gx = x + i * kGroupW, rx = gx + kLabelW, px = rx + kResultW;
        if (i > 0)
            c.push_back(lineAt({gx, y, 0, kH}));
        c.push_back(lineAt({rx, y, 0, kH}));
        c.push_back(lineAt({px, y, 0, 4 * kRowH})); // the position spans results and points
        c.push_back(boxAt({gx, y, kLabelW, kRowH}, i == 1 ? kRed : kBlue).withBorder(0));
        c.push_back(
            label(QString(final ? "Team %1:" : "Team  %1:").arg(i + 1), gx + kPad, y + kTextTop, kLabelW - 2 * kPad)
                .withFont(heading)
                .withColor(kWhite));
        const char* results = final ? "Results:" : "Resultado:";
        // On the finals sheet team two alone has "Points:"; teams one and three have "Puntos:". On
        // the sheet of two charts all three read "Resultado:" and "Puntos:".
        const char* points = final && i == 1 ? "Points:" : "Puntos:";
        c.push_back(label(QString::fromLatin1(results), rx + kPad, y + kTextTop, kResultW - 2 * kPad).withFont(small));
        c.push_back(label(QString::fromLatin1(points), px + kPad, y + kTextTop, kPointsW - 2 * kPad).withFont(small));
        const team::TeamFields& tm = team::TeamLayout::get().team(i + 1);
        const team::Score scores[] = {tm.round1, tm.round2, tm.total[size]};
        for (int r = 0; r < 4; ++r) {
            const int ty = y + (r + 1) * kRowH + kTextTop;
            c.push_back(label(QString::fromLatin1(rows[r]), gx + kPad, ty, kLabelW - 2 * kPad));
            // scores has three entries, for the rounds and the total. The fourth row is the
            // position, a single field across both cells: 700 + 700 - 80 = 1320 wide.
            if (r < 3) {
                c.push_back(value(fieldName(scores[r].result), kNumber, rx + kPad, ty, kResultW - 2 * kPad));
                c.push_back(value(fieldName(scores[r].points), t.points, px + kPad, ty, kPointsW - 2 * kPad));
            } else {
                c.push_back(value(fieldName(tm.place[size]), kNumber, rx + kPad, ty, kResultW + kPointsW - 2 * kPad));
            }
        }
    }
    const int mx = x + 3 * kGroupW;
    c.push_back(lineAt({mx, y, 0, kH}));
    c.push_back(boxAt({mx, y, kW - 3 * kGroupW, kRowH}, kBlack).withBorder(0));
    c.push_back(label(QStringLiteral("Results:"), mx + kPad, y + kTextTop, kW - 3 * kGroupW - 2 * kPad)
                    .withFont(medalHeading)
                    .withColor(kWhite));
    const char* const medals[] = {"Gold:", t.silver, "Bronze 3:"};
    for (int r = 0; r < 3; ++r)
        c.push_back(label(QString::fromLatin1(medals[r]), mx + kPad, y + (r + 1) * kRowH + kTextTop,
                          kW - 3 * kGroupW - 2 * kPad)
                        .withFont(small));
}

// The kata match sheets' event block: four lines of a left and a middle column, the labels in 7 points, the values
// bold and underlined but the tatami; the final sheet's middle column stands further right but its category.
void addKataEvent(std::vector<ReportControl>& c, const TeamSheet& t)
{
    // As in the summary, one section means the finals sheet, here to shift the middle column.
    const bool final = t.sections.size() == 1;
    const FontDecl small{QString(), 7};
    FontDecl strong{QString(), 8, 700};
    strong.underline = true;
    const int lines[] = {158, 375, 583, 800};
    // Entries with the same index in left and middle share a line of the block, so both lists and
    // lines must keep the same length, four.
    const struct {
        const char* label;
        Field field;
        QString picture;
        int width;
    } left[] = {{"Event name:", f::KE212::NOMBREDELEVENTO, QStringLiteral("@s50"), 1500},
                {"Date:", f::KE212::FECHAEVENTO, QStringLiteral("@D17"), 900},
                {"Modality:", f::KE212::MODALIDAD, QStringLiteral("@s40"), 1500},
                {t.organisation, f::KE212::NOMBREDELORGANIZADOR, QStringLiteral("@s50"), 1500}},
      middle[] = {{"Category:", f::KE212::CATEGORIA, kText, 1200},
                  {"Division:", f::KE212::DIVICION, kText, 1200},
                  {t.eventId, f::KE212::IDNUMERODEEVENTOEQUIPO, QStringLiteral("@n14"), 900},
                  {"Event code:", f::KE212::CODIGODEEVENTO, kText, 1200}};
    for (int i = 0; i < 4; ++i) {
        c.push_back(label(QString::fromLatin1(left[i].label), 325, lines[i], 1000).withFont(small));
        c.push_back(value(fieldName(left[i].field), left[i].picture, 1350, lines[i], left[i].width).withFont(strong));
        // On the finals sheet the category has its label at 2950 and its value at 3450, the other
        // three stand at 4104 and 4854. On the other sheet the labels stay at 2950 while the
        // values step right by 139 a line: 3433, 3572, 3711, 3850. Each label is as wide as the
        // gap to its value.
        const int lx = final && i > 0 ? 4104 : 2950, vx = final ? (i > 0 ? 4854 : 3450) : 3433 + i * 139;
        c.push_back(label(QString::fromLatin1(middle[i].label), lx, lines[i], vx - lx).withFont(small));
        c.push_back(
            value(fieldName(middle[i].field), middle[i].picture, vx, lines[i], middle[i].width).withFont(strong));
    }
    c.push_back(value(fieldName(f::KE212::TATAMIMATSNO), QStringLiteral("@s30"), final ? 5008 : 5067, lines[0], 1800));
}

// The summary: one column group per team, the rows of the two rounds, the total and the position.
void addSummary(std::vector<ReportControl>& c, const TeamSheet& t, int y)
{
    const bool four = t.fourTeams;
    const bool three = !four;
    // Picks the total and place fields kept for this size of event. An index that does not match
    // the sheet would print the numbers of the other size.
    const auto size = static_cast<size_t>(four ? team::Teams::Four : team::Teams::Three);
    const int count = four ? 4 : 3;
    const int rowLabelW = 900, groupW = four ? 1600 : 1700;
    // Four teams give a box of 900 + 4 * 1600 + 100 = 7400, three one of 6100, which leaves room
    // at its right for the medal labels that start at 6300.
    c.push_back(boxAt({0, y, rowLabelW + count * groupW + 100, 6 * 200 + 60}));
    const char* const rows[] = {"Round 1:", "Round 2:", "Total:", t.placeLabel};
    for (int r = 0; r < 4; ++r)
        c.push_back(label(QString::fromLatin1(rows[r]), 60, y + 440 + r * 200, rowLabelW - 60));
    for (int i = 0; i < count; ++i) {
        const int x = rowLabelW + i * groupW;
        const team::TeamFields& tm = team::TeamLayout::get().team(i + 1);
        c.push_back(label(QStringLiteral("Team %1:").arg(i + 1), x, y + 40, groupW).withFont({QString(), 8, 700}));
        const char* results = t.spanishSummary ? "Resultado:" : "Results:";
        const char* points = t.spanishSummary || (t.spanishPointsBesideTeamTwo && i != 1) ? "Puntos:" : "Points:";
        c.push_back(label(QString::fromLatin1(results), x, y + 240, groupW / 2));
        c.push_back(label(QString::fromLatin1(points), x + groupW / 2, y + 240, groupW / 2));
        // In the order of the first three row labels. The position is kept out of the list because
        // it has no points; it prints below in the results half, and the points half of that row
        // stays empty.
        const team::Score rowsOfTeam[] = {tm.round1, tm.round2, tm.total[size]};
        for (int r = 0; r < 3; ++r) {
            c.push_back(value(fieldName(rowsOfTeam[r].result), kNumber, x, y + 440 + r * 200, groupW / 2 - 50));
            c.push_back(
                value(fieldName(rowsOfTeam[r].points), t.points, x + groupW / 2, y + 440 + r * 200, groupW / 2 - 50));
        }
        c.push_back(value(fieldName(tm.place[size]), kNumber, x, y + 440 + 3 * 200, groupW / 2 - 50));
    }
    if (three) {
        // the medal labels of the three-team sheets stand beside the summary with no field
        const int x = rowLabelW + count * groupW + 300;
        const char* const medals[] = {"Results:", "Gold:", t.silver, "Bronze 3:"};
        for (int i = 0; i < 4; ++i)
            c.push_back(label(QString::fromLatin1(medals[i]), x, y + 40 + i * 200, 1200));
    }
}

// The kata match sheets' title line, bold and underlined in the report's face, their footer line and their logo.
ReportBand kataHeader(const QString& title)
{
    // The band starts at 31 and is 225 high, so it ends at 256, exactly where declare lets the
    // detail of the kata sheets begin.
    FontDecl font{QStringLiteral("Microsoft Sans Serif"), 8, 700};
    font.underline = true;
    return bandAt({208, 31, 8217, 225}, {textAt(title, {21, 31, 6000, 175}).withFont(font)});
}

// The kata body ends at 256 + 10100 = 10356, which leaves 102 before this band at 10458. The
// stamps start where their labels end: 115 + 375 = 490 for the date, 1625 + 302 = 1927 for the
// time.
ReportBand kataFooter()
{
    const FontDecl arial{QStringLiteral("Arial"), 8};
    return bandAt({250, 10458, 8177, 292}, {textAt(QStringLiteral("Date:"), {115, 52, 375, 175}).withFont(arial),
                                            dateStampAt({490, 52, 927, 175}).withFont(arial),
                                            textAt(QStringLiteral("Time:"), {1625, 52, 302, 175}).withFont(arial),
                                            timeStampAt({1927, 52, 927, 175}).withFont(arial),
                                            pageNumberAt({6950, 52, 700, 175}).withFont(arial)});
}

// Turns a sheet into a report in one pass: names and page, the record source, the header and
// footer, then all controls of the detail in a single list. kataBands switches every block to its
// kata counterpart together, since their places are set for one another.
ReportDecl declare(const TeamSheet& t)
{
    ReportDecl d;
    d.name = QString::fromLatin1(t.name);
    d.title = QString::fromLatin1(t.job);
    d.documentName = d.name;
    d.progressCaption = QStringLiteral("Report KumiteEquipo5");
    // the kata match sheets' detail starts under their title line
    d.page.body = t.kataBands ? PrintRect{250, 256, 8175, 10100} : PrintRect{250, 750, 8000, 9800};
    // The record is found through the event ID key; printKey gives the name of the global that
    // holds the wanted ID, not the ID itself.
    d.source.table = QStringLiteral("KumiteEquipo5");
    d.source.key = QStringLiteral("KE212:KEYIDNUMERODEEVENTOEQUIPO");
    d.source.rangeField = fieldName(f::KE212::IDNUMERODEEVENTOEQUIPO);
    d.source.printKey = QString::fromLatin1(t.printKey);
    if (t.orderChoices) {
        auto one = [](const char* n, QStringList fields) { return ReportOrderChoice{QString::fromLatin1(n), fields}; };
        d.orderChoices = {
            one("KeyIDNumeroDeEventoEquipo", {"+KE212:IDNumeroDeEventoEquipo"}),
            one("KeyColorE1R1A", {"+KE212:ColorE1R1A"}),
            one("KeyCategoriaModalidadDiviciones", {"+KE212:Modalidad", "+KE212:Categoria", "+KE212:Divicion"}),
            one("KeyCodigoDeEvento", {"+KE212:CodigoDeEvento"}),
            one("KeyFechaEvento", {"+KE212:FechaEvento"}),
            one("KeyIDNumeroDeEquipo1", {"+KE212:IDNumeroDeEquipo1"}),
            one("KeyIDNumeroDeEquipo2", {"+KE212:IDNumeroDeEquipo2"}),
            one("KeyIDNumeroDeEquipo3", {"+KE212:IDNumeroDeEquipo3"}),
            one("KeyIDNumeroDeEquipo4", {"+KE212:IDNumeroDeEquipo4"}),
            one("KeyCategoria", {"+KE212:Categoria"}),
            one("KeyModalidad", {"+KE212:Modalidad"}),
            one("KeyDivicion", {"+KE212:Divicion"})};
    }
    d.pageHeader = t.kataBands ? kataHeader(QString::fromLatin1(t.title)) : parts::header(QString::fromLatin1(t.title));
    d.pageFooter = t.kataBands ? kataFooter() : parts::footer();

    std::vector<ReportControl> c;
    if (t.kataBands)
        addKataEvent(c, t);
    else
        addEvent(c, t);
    c.push_back(t.kataBands ? imageAt(QStringLiteral("qvnICON2.png"), {6925, 158, 950, 808}) : parts::logo());
    // The first section's top, under the event block. Two sections bring y to 6250 and the summary
    // to 6300, one section to 3600 and 3650.
    int y = 950;
    for (const Section& s : t.sections) {
        // A kata chart carries its own place, so y is not advanced for it and the kata summary
        // does not use y either.
        if (t.kataBands) {
            addKataChart(c, t, s);
            continue;
        }
        addSection(c, t, s, y);
        // The first section is known by its address, so the loop must go on binding s by
        // reference; a copy would never compare equal. The extra points stand on the section's
        // heading line, at the right edge.
        if (t.repeatFinalPoints && &s == &t.sections.front())
            c.push_back(
                value(fieldName(fields(Panel::W2R3R).side.points), QStringLiteral("@n-10.0"), 7100, y + 40, 850));
        y += kSectionH;
    }
    if (t.kataBands)
        addKataSummary(c, t, t.summaryLeft, t.summaryTop);
    else
        addSummary(c, t, y + 50);
    d.detail = flowingBand(t.kataBands ? 10100 : 9700, std::move(c));
    return d;
}

// Builds all six sheets afresh at every call. The order of the returned list is the order in which
// teamReports offers them.
std::vector<TeamSheet> sheets()
{
    TeamSheet four;
    four.name = "ReportKumiteEquipo4";
    four.title = "Report Kumite de 4 Competition team";
    four.job = "Equipo 4  Report";
    four.printKey = g::GLO_PrintEquipo4;
    four.fourTeams = true;
    four.teamName = "Nombre Competidor:";
    four.organisation = "Organization Name:";
    four.category = "Categoria:";
    four.eventId = "Event number:";
    four.sections.push_back(
        Section{"Teen competition chart Round 1", Panel::E1R1A, Panel::E2R1R, "Team 1:", "Team  2:"});
    four.sections.push_back(
        Section{"Teen competition chart Round  2", Panel::E3R1A, Panel::E4R1R, "Team  3:", "Team  4:"});
    four.orderChoices = true;

    TeamSheet fourFinals;
    fourFinals.name = "ReporteEquipo4Finales";
    fourFinals.title = "Team competition report 4 teens";
    fourFinals.job = "Equipo 4 Resultados";
    fourFinals.printKey = g::GLO_PrintEquipo4Finales;
    fourFinals.fourTeams = true;
    fourFinals.teamName = "Team name:";
    fourFinals.organisation = "Organization Name:";
    fourFinals.category = "Category:";
    fourFinals.eventId = "Event ID number:";
    // Built as a named section first because two of its defaulted texts differ from the other
    // bouts.
    Section third{"Team competition chart 3rd round", Panel::W1R3R, Panel::W2R3R,
                  "Team that won round one:", "Team that one round two:"};
    third.tiebreak = "Tiebreak:";
    third.leftRegion = "Regent:";
    fourFinals.sections.push_back(third);
    fourFinals.sections.push_back(Section{"Team competition round 4", Panel::L1R4A, Panel::L2R4A,
                                          "Team that lost in round one:", "Team that lost in round two:"});
    fourFinals.repeatFinalPoints = true;
    fourFinals.placeLabel = "Posicion:";

    TeamSheet threeTeams;
    threeTeams.name = "ReporteKumiteEquipo3";
    threeTeams.title = "Reporte de Kumite de Equipo 3";
    threeTeams.job = "Report of team competition 4 Teams";
    threeTeams.printKey = g::GLO_PrintEquipo3;
    threeTeams.fourTeams = false;
    threeTeams.teamName = "Teen name:";
    threeTeams.organisation = "Organization name:";
    threeTeams.category = "Category:";
    threeTeams.eventId = "Event number:";
    // The three-team event reuses the four-team panels: E4R1R, labelled team four on the four-team
    // sheet, carries team two here. Together with the finals sheet the bouts are 1 against 2, 3
    // against 2 and 3 against 1, so each team meets both others.
    Section second{"Team competition chart round 2", Panel::E3R1A, Panel::E4R1R, "Team  3:", "Team  2:"};
    second.results = "Resultado:";
    second.points = "Puntos:";
    threeTeams.sections.push_back(
        Section{"Team competition chart round 1", Panel::E1R1A, Panel::E2R1R, "Team 1:", "Team 2:"});
    threeTeams.sections.push_back(second);
    threeTeams.silver = "Silvet:";
    threeTeams.spanishSummary = true;

    TeamSheet threeFinals;
    threeFinals.name = "ReporteKumiteEquipo3Finales";
    threeFinals.title = "Reporte de Kumite de Equipo 3";
    threeFinals.job = "Reporte de Kumite de Equipo 3";
    threeFinals.printKey = g::GLO_PrintEquipo3Finales;
    threeFinals.fourTeams = false;
    threeFinals.spanishPointsBesideTeamTwo = true;
    threeFinals.teamName = "Competitor name:";
    threeFinals.organisation = "Organization Name:";
    threeFinals.category = "Category:";
    threeFinals.eventId = "Event ID number:";
    threeFinals.sections.push_back(
        Section{"Team competition chart 3rd round", Panel::W1R3R, Panel::W2R3R, "Team 3:", "Team 1:"});
    // The three-team kata match prints on the three-team sheets, under its own title, its points with two decimals.
    TeamSheet kata = threeTeams;
    // The copy must be taken after threeTeams is complete. It keeps that sheet's print key, labels
    // and panels, so the kata and the kumite sheet look up their record through the same global.
    kata.name = "ReporteKataEquipo3";
    kata.title = "Reporte de Kata de Equipo 3";
    kata.job = "Reporte de Kata de Equipo 3";
    kata.points = QStringLiteral("@n-10.2");
    kata.kataBands = true;
    // The places must leave 3683 for each chart: the first ends at 1042 + 3683 = 4725, before the
    // second at 4792, which ends at 8475, before the summary at 8525.
    kata.sections[0].x = 267;
    kata.sections[0].top = 1042;
    kata.sections[0].labelPoints = 9;
    kata.sections[1].x = 258;
    kata.sections[1].top = 4792;
    kata.summaryLeft = 250;
    kata.summaryTop = 8525;
    TeamSheet kataFinals = threeFinals;
    kataFinals.name = "ReporteKataEquipo3Finales";
    kataFinals.title = "Reporte de Kata de Equipo 3";
    kataFinals.job = "Reporte de Kata de Equipo 3";
    kataFinals.points = kata.points;
    kataFinals.kataBands = true;
    // The single chart ends at 1300 + 3683 = 4983, 50 above the summary.
    kataFinals.sections[0].x = 250;
    kataFinals.sections[0].top = 1300;
    kataFinals.summaryLeft = 242;
    kataFinals.summaryTop = 5033;
    return {four, fourFinals, threeTeams, threeFinals, kata, kataFinals};
}

} // namespace

std::vector<NamedReport> teamReports()
{
    std::vector<NamedReport> out;
    // Registers a name and a function that builds the report when it is called. The function keeps
    // its own copy of the name, because t refers into a list that is gone once this loop ends.
    for (const TeamSheet& t : sheets())
        out.push_back({QString::fromLatin1(t.name), [name = std::string(t.name)] {
                           // The sheets are built again and searched by name, comparing the text
                           // and not the pointer. Names must therefore stay unique, or the first
                           // match would be printed for both.
                           for (const TeamSheet& sheet : sheets())
                               if (name == sheet.name)
                                   return declare(sheet);
                           // Reached only when no sheet bears the name, which cannot happen while
                           // the names come from sheets() itself.
                           return ReportDecl{};
                       }});
    return out;
}

} // namespace qv::arenadesk::results
