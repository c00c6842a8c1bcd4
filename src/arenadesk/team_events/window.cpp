// The team event form's window, built from its shape: the event's head, one tab per round with its two team panels
// (team block, five member bouts, the draw bout, the decision, the match totals and the win picture), the places
// and the key diagram.
#include "arenadesk/team_events/window.h"

#include "arenadesk/window_head.h"
#include "database/fields/KumiteEquipo5.h"

namespace qv::arenadesk::team_events {

using namespace qv::fw;
using team::Panel;

namespace {

const team::TeamLayout& L()
{
    return team::TeamLayout::get();
}

QString use(db::Field f)
{
    return fieldName(f);
}

ControlDecl promptAt(const QString& text, int x, int y, int w)
{
    return prompt(text, {x, y + 1, w, 10});
}

ControlDecl entryAt(db::Field f, const QString& picture, int x, int y, int w, unsigned flags = 0)
{
    ControlDecl c = entry(use(f), picture, {x, y, w, 11});
    c.flags |= flags;
    return c;
}

ControlDecl boxAt(db::Field f, const QString& text, int x, int y, int w = 12, const QString& tip = {})
{
    ControlDecl c = checkBox(use(f), text, {x, y, w, 11});
    c.tip = tip;
    return c;
}

const QString kNumber = QStringLiteral("@n-10B");
// The bouts' results, scores and totals: whole points in kumite, the judges' decimals in a kata match.
QString scorePicture(const Shape& shape)
{
    return shape.kata ? QStringLiteral("@n-10.2B") : kNumber;
}

// A team's register number: a number of the form, blank until a team is chosen (the kata forms keep theirs whole).
QString teamIdPicture(const Shape& shape)
{
    return shape.kata ? QStringLiteral("@n-14") : kNumber;
}

const QString kGetResult = QStringLiteral("?BUTTON2:2");
// The first row of a tab: the design's row 17 lies under our taller tab captions.
constexpr int kBelowTabs = 20;
const QString kWinTip = QStringLiteral(
    "By checking this box the competitor will get a win and his opponent will get a lost automatically on the box "
    "will appear a number one representing his victory and on the opposite competitor will be blank meaning the "
    "competitor did not win.");
const QString kKikenTip = QStringLiteral(
    "When this checkbox is selected it represents that the competitor was either disqualified or could not compete "
    "which is will automatically score a win for the opposite competitor plus it will change the scored from 0 to 8 "
    "points for the competition in favor of the opponent.");
const QString kHanteiTip = QStringLiteral(
    "By clicking this checkbox you force a winner for this combat which is will also generate a winner for this team "
    "allowing to decide what team won only check this box is a decision of who won is necessary because the combat "
    "ended in a draw.");
const QString kDrawTip = QStringLiteral(
    "If by the end of all the combats the teams are still in a draw click this button and will allow you to display "
    "additional combat to to the terminate the team winner if after this a draw still persist you can still click "
    "the button of Hantei which is will allow you to pick a winner by judges.");
// The number of bout b (0..4 the members, 5 the draw bout) of round r, COMBATID11 .. COMBATID46.
db::Field boutNumber(int round, int bout)
{
    namespace k5 = db::f::KE212;
    static const db::Field ids[4][6] = {
        {k5::COMBATID11, k5::COMBATID12, k5::COMBATID13, k5::COMBATID14, k5::COMBATID15, k5::COMBATID16},
        {k5::COMBATID21, k5::COMBATID22, k5::COMBATID23, k5::COMBATID24, k5::COMBATID25, k5::COMBATID26},
        {k5::COMBATID31, k5::COMBATID32, k5::COMBATID33, k5::COMBATID34, k5::COMBATID35, k5::COMBATID36},
        {k5::COMBATID41, k5::COMBATID42, k5::COMBATID43, k5::COMBATID44, k5::COMBATID45, k5::COMBATID46}};
    return ids[round][bout];
}

const QString kOnDeckTip = QStringLiteral(
    "If you are using the ready up, or the Undeck module screen to ready up your competitors so that they could be "
    "prepared before the competition is up, by clicking this button you will be showing on the screen of ready up the "
    "two competitors they should be ready for the next combat. In Order for this to work you have to have a screen "
    "configured to display the competitors for this event.");
const QString kRoundTip = QStringLiteral(
    "By clicking this button you will be calling the competition scoreboard that will allowed the two competitors of "
    "this bracket to compete. When this button is use the competitor that wins automatically is advance on the "
    "competition chart. In order to show these results on this stream you must click get results the yellow button "
    "and all the information is passed to this page.");

// One bout's controls from x: name (with its lookup button when the name is looked up), dojo, win box, "Win:",
// "Score:", "Kik,Han".
void boutRow(std::vector<ControlDecl>& out, const Shape& shape, const team::Member& m, int x, int y, bool lookup)
{
    const bool withdrawal = shape.withdrawals;
    const unsigned filled = shape.typedOnly ? ReadOnly : 0u; // by the competitor's lookup or the counting
    if (lookup) {
        out.push_back(entryAt(m.name, QStringLiteral("@s30"), x, y, 58));
        out.push_back(button(lookupButton(shape, m.name), QStringLiteral("..."), {x + 59, y, 12, 11}));
    } else {
        out.push_back(entryAt(m.name, QStringLiteral("@s30"), x, y, 70, filled));
    }
    out.push_back(entryAt(m.dojo, QStringLiteral("@S20"), x + 72, y, 44, filled));
    out.push_back(boxAt(m.winBox, {}, x + 118, y, 10, kWinTip));
    out.push_back(promptAt(QStringLiteral("Win:"), x + 130, y, 14));
    // a kata match's judges' decimals ("24.50") need wider entries than the kumite points
    const int win = shape.kata ? 22 : 16, score = shape.kata ? 26 : 18;
    out.push_back(entryAt(m.score.result, scorePicture(shape), x + 144, y, win, shape.typedOnly ? 0u : ReadOnly));
    const int scoreX = x + 144 + win + 2;
    out.push_back(promptAt(shape.knockout ? QStringLiteral("Score:") : QStringLiteral("Score :"), scoreX, y, 20));
    out.push_back(entryAt(m.score.points, scorePicture(shape), scoreX + 20, y, score));
    if (withdrawal)
        out.push_back(boxAt(m.kiken, QStringLiteral("Kik,Han"), scoreX + 40, y, 36, kKikenTip));
}

// The width of a prompt that shows `text` whole.
int promptWidth(const QString& text)
{
    return 4 * static_cast<int>(text.size()) + 6;
}

ControlDecl logo(At at)
{
    ControlDecl c = control(ControlKind::Image, {}, {}, at);
    c.icon = QStringLiteral("qvn.png");
    return c;
}

// Where a window's parts lie, by form: the kumite forms' wide sheet with its row of buttons under it, the kata
// match's narrower sheet with OK, Cancel and "Register and Save Results" in a column right of it.
struct Layout {
    At window, sheet;
    int panel;    // the width of a team's panel on a round tab (the second stands 4 right of the first)
    int idX;      // the team ID's (or colour's) prompt within a panel; the team's entries end 4 before it
    int resultsW; // the match-count group's width; the win flag and its picture right of it
    int pictureW; // the win picture's
    bool stacked; // the results tab's team groups one under the other (else two to a row)
    bool column;  // OK, Cancel and "Register and Save Results" right of the sheet
};
const Layout& layoutOf(const Shape& shape)
{
    static const Layout kumite{{0, 0, 563, 352}, {4, 4, 555, 324}, 272, 146, 200, 20, false, false};
    static const Layout kata{{0, 0, 598, 384}, {1, 1, 504, 349}, 244, 118, 188, 18, true, true};
    return shape.kata ? kata : kumite;
}

void teamPanel(std::vector<ControlDecl>& out, const Shape& shape, int round, int side)
{
    const RoundShape& r = shape.rounds[static_cast<size_t>(round)];
    const team::PanelFields& p = L().panel(r.side[side]);
    const Layout& lay = layoutOf(shape);
    const int x = 8 + side * (lay.panel + 4), idX = x + lay.idX;
    ControlDecl head = control(ControlKind::String, {}, r.heading[side], {x, 34, 140, 12});
    head.font = {QStringLiteral("Arial Black"), 10, 700};
    out.push_back(head);
    if (shape.knockout)
        out.push_back(logo({x + 200, 32, 40, 14}));
    const bool entered = r.team[side] > 0;
    // a carried block is the counting's, an entered team's the team lookup's
    const unsigned carried = entered && !shape.typedOnly ? 0u : ReadOnly;
    int y = 48;
    const struct {
        const char* text;
        db::Field field;
    } rows[] = {
        {"Team Name:", p.team}, {"Team State:", p.municipality}, {"&Coach Name:", p.coach}, {"&Dojo Name:", p.dojo}};
    for (const auto& row : rows) {
        out.push_back(promptAt(QString::fromLatin1(row.text), x, y, 50));
        out.push_back(entryAt(row.field, QStringLiteral("@s20"), x + 52, y, lay.idX - 56, carried));
        y += 12;
    }
    if (entered) {
        const db::Field id = L().event().teamId[static_cast<size_t>(r.team[side] - 1)];
        out.push_back(promptAt(QStringLiteral("Team ID Number:"), idX, 48, 56));
        out.push_back(entryAt(id, teamIdPicture(shape), idX + 58, 48, 40));
        out.push_back(tipped(button(teamButton(shape, r.team[side]), QStringLiteral("TEAM"), {idX + 100, 47, 26, 12}),
                             QStringLiteral("With this button you pick a team from the team list register "
                                            "previously.")));
    } else if (!showsColour(shape, round, side)) { // Team 2's second match: its ID as the counting carries it
        out.push_back(promptAt(QStringLiteral("Team ID Number:"), idX, 48, 56));
        out.push_back(entryAt(L().event().teamId[static_cast<size_t>(2 * round + side)], teamIdPicture(shape), idX + 58,
                              48, 40, ReadOnly));
    } else {
        out.push_back(promptAt(QStringLiteral("Colores:"), idX, 48, 30));
        out.push_back(entryAt(p.colour, QStringLiteral("@s6"), idX + 32, 48, 30, Upper));
    }
    y = 100;
    for (int m = 0; m < team::kMembers; ++m, y += 14) {
        out.push_back(promptAt(QStringLiteral("Name %1:").arg(m + 1), x, y, 24));
        boutRow(out, shape, p.members[static_cast<size_t>(m)], x + 26, y, entered);
    }
    // The draw switch and the draw bout's panel, with the decision: hiding the panel hides them all.
    out.push_back(boxAt(L().event().draw[static_cast<size_t>(2 * round + side)], QStringLiteral("Draw:"), x, y + 2, 36,
                        kDrawTip));
    ControlDecl group =
        control(ControlKind::Group, drawGroup(shape, round, side), QStringLiteral("Draw:"), {x, y + 14, lay.panel, 48});
    group.flags |= Hidden;
    group.children.push_back(promptAt(QStringLiteral("Name:"), x + 4, y + 30, 22));
    boutRow(group.children, shape, p.tiebreak, x + 26, y + 30, true);
    ControlDecl hantei = boxAt(p.hantei, QStringLiteral("Hantey:"), x + 4, y + 45, 40, kHanteiTip);
    hantei.name = hanteiBox(shape, round, side);
    group.children.push_back(hantei);
    if (side == 1 && !shape.kata) { // the draw bout's number stands in the second side's draw panel
        group.children.push_back(entryAt(boutNumber(round, 5), kNumber, x + 88, y + 45, 30, ReadOnly | Skip));
    }
    out.push_back(group);
    // The match counts (bouts won and points) in the side's group under their column heads; for rounds 1 and 2 the
    // counts of the teams' first matches. Beside them the first matches' win flags and the win picture, inside the
    // group on the four-team form; there the group also holds the ID of the team the counting carried into a final's
    // slot, which nothing shows.
    y += 66;
    const bool four = shape.knockout;
    ControlDecl results =
        control(ControlKind::Group, {}, r.results[side], {x, y - 2, four ? lay.panel : lay.resultsW, 40});
    const QString re = r.counts[side][0], pu = r.counts[side][1];
    const int reX = x + 4 + promptWidth(re), puX = reX + 32, puEntryX = puX + promptWidth(pu);
    results.children.push_back(promptAt(shape.countHeads[0], reX, y + 12, promptWidth(shape.countHeads[0])));
    results.children.push_back(promptAt(shape.countHeads[1], puEntryX, y + 12, promptWidth(shape.countHeads[1])));
    results.children.push_back(promptAt(re, x + 4, y + 23, promptWidth(re) - 2));
    // the four-team form's losers' match (round 4) shows its counts whole and zero as 0
    const QString counted = four && round == 3 ? QStringLiteral("@n-10.0") : scorePicture(shape);
    results.children.push_back(entryAt(p.side.result, counted, reX, y + 23, 28, ReadOnly));
    results.children.push_back(promptAt(pu, puX, y + 23, promptWidth(pu) - 2));
    results.children.push_back(entryAt(p.side.points, counted, puEntryX, y + 23, 28, ReadOnly));
    std::vector<ControlDecl>& beside = four ? results.children : out;
    const int flagX = four ? puEntryX + 32 : x + lay.resultsW + 4;
    const int flag = 2 * round + side;
    if (flag < (four ? 4 : 6)) {
        ControlDecl won =
            boxAt(L().event().matchWon[static_cast<size_t>(flag)], QStringLiteral("WIN"), flagX, y + 23, 30);
        won.flags |= Disabled;
        beside.push_back(won);
    }
    ControlDecl picture =
        control(ControlKind::Image, winPicture(round, side), {}, {flagX + 34, y + 16, lay.pictureW, 18});
    picture.icon = QStringLiteral("fileopen.ico");
    picture.flags |= Hidden;
    beside.push_back(picture);
    if (four && round >= 2) {
        ControlDecl tag = entryAt(L().event().slotTag[static_cast<size_t>(flag - 4)], kNumber, flagX, y + 23, 30,
                                  ReadOnly | Skip | Hidden);
        results.children.push_back(tag);
    }
    out.push_back(results);
}

// The on-deck box k of a round: "Ondeck 1:", "Ondeck 2" .. on the first round's tab, "Ondeck1" .. on the next
// rounds' and "Ondeck 1" .. on the three-team final's.
QString onDeckCaption(const Shape& shape, int round, int k)
{
    if (round == 0)
        return k == 0 ? QStringLiteral("Ondeck 1:") : QStringLiteral("Ondeck %1").arg(k + 1);
    if (!shape.knockout && round == 2)
        return QStringLiteral("Ondeck %1").arg(k + 1);
    return QStringLiteral("Ondeck%1").arg(k + 1);
}

ControlDecl nextCompetitorUp(At at)
{
    ControlDecl next = control(ControlKind::String, {}, QStringLiteral("Next Competitor Up "), at);
    next.font = {QStringLiteral("Arial Black"), 8, 700};
    return next;
}

ControlDecl onDeckBox(const Shape& shape, int round, int k, At at)
{
    return boxAt(L().event().onDeck[static_cast<size_t>(6 * round + k)], onDeckCaption(shape, round, k), at.x, at.y,
                 at.w, kOnDeckTip);
}

// The kata match's on-deck marks of a round: a panel in the column right of the sheet, under its buttons, shown
// while the round's tab is.
ControlDecl onDeckPanel(const Shape& shape, int round, At at)
{
    ControlDecl panel = control(ControlKind::Panel, onDeckPanelName(round), {}, at);
    panel.flags |= Hidden;
    panel.children.push_back(nextCompetitorUp({at.x + 2, at.y + 4, at.w - 4, 11}));
    for (int k = 0; k < 6; ++k)
        panel.children.push_back(onDeckBox(shape, round, k, {at.x + 4, at.y + 18 + 14 * k, at.w - 8, 10}));
    return panel;
}

ControlDecl roundTab(const Shape& shape, int round)
{
    const RoundShape& r = shape.rounds[static_cast<size_t>(round)];
    ControlDecl tab = control(ControlKind::Tab, {}, r.tab, {});
    if (!layoutOf(shape).column) { // the kata match's stand in its right column
        tab.children.push_back(nextCompetitorUp({8, 21, 90, 11}));
        for (int k = 0; k < 6; ++k)
            tab.children.push_back(onDeckBox(shape, round, k, {102 + 48 * k, kBelowTabs, 46, 0}));
    }
    for (int side = 0; side < 2; ++side)
        teamPanel(tab.children, shape, round, side);
    if (!shape.kata) { // the numbers of the round's five member bouts, given by the scoreboard
        for (int b = 0; b < team::kMembers; ++b)
            tab.children.push_back(entryAt(boutNumber(round, b), kNumber, 44 + 34 * b, 300, 30, ReadOnly | Skip));
    }
    if (!r.button.isEmpty())
        tab.children.push_back(tipped(button(r.button, r.buttonText, {480, 300, 70, 14}), kRoundTip));
    return tab;
}

ControlDecl generalTab(const Shape& shape)
{
    ControlDecl tab =
        control(ControlKind::Tab, {},
                shape.knockout ? QStringLiteral("&Informacion General") : QStringLiteral("A) Informacion General"), {});
    namespace k5 = db::f::KE212;
    struct Row {
        const char* text;
        db::Field field;
        const char* picture;
        int width;
        bool lookup;
    };
    const Row rows[] = {
        {"&Tatami Mats No:", k5::TATAMIMATSNO, "@s30", 120, true},
        {"Team Event ID:", k5::IDNUMERODEEVENTOEQUIPO, "@n-14", 60, false},
        {"Event Date:", k5::FECHAEVENTO, "@d17", 60, false},
        {"Tournament Name:", k5::NOMBREDELEVENTO, "@s50", 200, false},
        {"Event Code:", k5::CODIGODEEVENTO, "@s20", 90, true},
        {"Address:", k5::DIRECIONDELEVENTO, "@s50", 200, false},
        {shape.knockout ? "Tournament director:" : "Tournament Director:", k5::NOMBREDELORGANIZADOR, "@s50", 200,
         false},
        {"Category:", k5::CATEGORIA, "@s20", 90, true},
        {"Division:", k5::DIVICION, "@s20", 90, true},
        {"Modality:", k5::MODALIDAD, "@s20", 90, true},
    };
    int y = 22;
    for (const Row& r : rows) {
        tab.children.push_back(promptAt(QString::fromLatin1(r.text), 10, y, 80));
        // the date and the tournament's texts come with the event code's lookup
        const bool filled = r.field == k5::IDNUMERODEEVENTOEQUIPO || (shape.typedOnly && !r.lookup);
        const unsigned flags = filled ? ReadOnly : 0u;
        tab.children.push_back(entryAt(r.field, QString::fromLatin1(r.picture), 92, y, r.width, flags));
        if (r.lookup)
            tab.children.push_back(
                button(lookupButton(shape, r.field), QStringLiteral("..."), {94 + r.width, y, 12, 11}));
        y += 16;
    }
    tab.children.push_back(promptAt(QStringLiteral("Queue:"), 10, y, 80));
    ControlDecl queue = control(ControlKind::DropList, {}, {}, {92, y, 80, 12});
    queue.use = use(k5::QUEUE);
    queue.from = kQueueItems;
    tab.children.push_back(queue);
    ControlDecl info = entry(kDivisionInfo, QStringLiteral("@s45"), {92, y + 16, 180, 11});
    info.name = QStringLiteral("?KAT:DIVICIONINFO");
    info.flags |= ReadOnly | Skip;
    tab.children.push_back(info);
    if (shape.knockout || shape.kata)
        tab.children.push_back(logo({330, 22, 160, 60}));
    return tab;
}

// The places of the four-team event, each with the bouts won and points of the match that gave it.
ControlDecl placesTab()
{
    ControlDecl tab = control(ControlKind::Tab, {}, QStringLiteral("&5) Resultados Posiciones"), {});
    const char* texts[] = {"First place gold:", "Second place silver:", "Third-place bronze:", "Third-place bronze:"};
    int y = 24;
    for (int p = 0; p < 4; ++p, y += 18) {
        const team::PlaceFields& pl = L().event().places[static_cast<size_t>(p)];
        tab.children.push_back(promptAt(QString::fromLatin1(texts[p]), 10, y, 80));
        tab.children.push_back(entryAt(pl.name, QStringLiteral("@s20"), 92, y, 100, ReadOnly));
        tab.children.push_back(entryAt(pl.result, QStringLiteral("@n-10.0"), 196, y, 30, ReadOnly));
        tab.children.push_back(entryAt(pl.points, QStringLiteral("@n-10.0"), 230, y, 30, ReadOnly));
    }
    return tab;
}

// Each team's results: its first and second match (bouts won and points), its total and its final count (four
// teams) or match wins (three teams). The four-team form keeps this tab hidden; the three-team forms end with it.
ControlDecl finalResultsTab(const Shape& shape)
{
    const bool four = shape.knockout;
    ControlDecl tab =
        control(ControlKind::Tab, {},
                four ? QStringLiteral("&5) Resultados Finales") : QStringLiteral("&B) Resultados Finales"), {});
    if (four)
        tab.flags |= Hidden;
    const auto kind = static_cast<size_t>(four ? team::Teams::Four : team::Teams::Three);
    const QString pu = four ? QStringLiteral("Equipo") : QStringLiteral("Team");
    const int teams = four ? 4 : 3;
    for (int t = 1; t <= teams; ++t) {
        const team::TeamFields& tf = L().team(t);
        const bool stacked = layoutOf(shape).stacked;
        const int gx = stacked ? 8 : 8 + ((t - 1) % 2) * 274, gy = 24 + (stacked ? t - 1 : (t - 1) / 2) * 86;
        ControlDecl g =
            control(ControlKind::Group, {}, QStringLiteral("TEAM %1 Final Results").arg(t), {gx, gy, 266, 80});
        g.children.push_back(promptAt(QStringLiteral("Wins:"), gx + 80, gy + 10, 36));
        g.children.push_back(promptAt(QStringLiteral("Score:"), gx + 210, gy + 10, 36));
        // Typed only where the counting leaves them: the totals of teams 3 and 4 of a four-team event.
        const unsigned totals = four && t > 2 ? 0u : ReadOnly;
        const struct {
            QString re, pu;
            team::Score score;
            unsigned flags;
        } rows[] = {
            {QStringLiteral("Team %1 R 1 Re:").arg(t), QStringLiteral("%1 %2 R 1 Pu:").arg(pu).arg(t), tf.round1,
             ReadOnly},
            {shape.kata && t == 2 ? QStringLiteral("Team2 R 2 Re:") // as the kata match's form spells it
                                  : QStringLiteral("Team %1 R 2 Re:").arg(t),
             QStringLiteral("%1 %2 R 2 Pu:").arg(pu).arg(t), tf.round2, ReadOnly},
            {QStringLiteral("Team TOTAL:"), four ? QStringLiteral("Equipo TOTAL:") : QString(), tf.total[kind], totals},
        };
        int y = gy + 22;
        for (const auto& r : rows) {
            // The first match's counts stand on its round's tab too, which holds the first copy of each.
            auto name = [&](db::Field f) { return &r == rows ? otherControlOf(shape, f) : controlOf(shape, f); };
            g.children.push_back(promptAt(r.re, gx + 4, y, 72));
            g.children.push_back(entryAt(r.score.result, scorePicture(shape), gx + 80, y, 40, r.flags));
            g.children.back().name = name(r.score.result);
            if (!r.pu.isEmpty())
                g.children.push_back(promptAt(r.pu, gx + 134, y, 72));
            g.children.push_back(entryAt(r.score.points, scorePicture(shape), gx + 210, y, 40, r.flags));
            g.children.back().name = name(r.score.points);
            y += 13;
        }
        g.children.push_back(
            promptAt(four ? QStringLiteral("Final E %1:").arg(t) : QStringLiteral("Win Total:"), gx + 4, y, 72));
        g.children.push_back(entryAt(tf.place[kind], kNumber, gx + 80, y, 40, ReadOnly));
        tab.children.push_back(g);
    }
    return tab;
}

// The bracket of the four-team event: the four teams, the finalists, the losers' match, gold and bronze.
ControlDecl keyDiagramTab(const Shape& shape)
{
    ControlDecl tab = control(ControlKind::Tab, {}, QStringLiteral("&6) Key Diagram"), {});
    ControlDecl title =
        control(ControlKind::String, {}, QStringLiteral("Finals competition team chart"), {180, kBelowTabs, 200, 12});
    title.font = {QStringLiteral("Arial Black"), 10, 700};
    tab.children.push_back(title);
    auto name = [&](db::Field f, int x, int y) {
        ControlDecl c = entryAt(f, QStringLiteral("@s20"), x, y, 100, ReadOnly | Skip);
        c.name = otherControlOf(shape, f);
        tab.children.push_back(c);
    };
    auto line = [&](int x, int y, int w, int h) {
        tab.children.push_back(control(ControlKind::Line, {}, {}, {x, y, w, h}));
    };
    const Panel first[] = {Panel::E1R1A, Panel::E2R1R, Panel::E3R1A, Panel::E4R1R};
    const int ys[] = {50, 90, 170, 210};
    for (int t = 0; t < 4; ++t) {
        name(L().panel(first[t]).team, 20, ys[t]);
        line(120, ys[t] + 5, 30, 0);
    }
    line(150, 55, 0, 40);
    line(150, 175, 0, 40);
    line(150, 75, 30, 0);
    line(150, 195, 30, 0);
    name(L().panel(Panel::W1R3R).team, 180, 70);
    name(L().panel(Panel::W2R3R).team, 180, 190);
    line(280, 75, 30, 0);
    line(280, 195, 30, 0);
    line(310, 75, 0, 120);
    line(310, 135, 30, 0);
    tab.children.push_back(promptAt(QStringLiteral("First place gold:"), 340, 122, 80));
    name(L().event().places[0].name, 340, 132);
    name(L().panel(Panel::L1R4A).team, 180, 250);
    name(L().panel(Panel::L2R4A).team, 180, 280);
    line(280, 255, 30, 0);
    line(280, 285, 30, 0);
    line(310, 255, 0, 30);
    line(310, 270, 30, 0);
    tab.children.push_back(promptAt(QStringLiteral("Third-place bronze:"), 340, 257, 80));
    name(L().event().places[2].name, 340, 267);
    return tab;
}

// A control bound to a field takes the name its shape gives that field, and loses its family's tip where the shape
// says so.
void nameControls(std::vector<ControlDecl>& controls, const Shape& shape)
{
    for (ControlDecl& c : controls) {
        if (c.name.isEmpty() && !c.use.isEmpty())
            c.name = controlOf(shape, c.use.toUpper());
        if (!c.use.isEmpty() && shape.untipped.count(c.use.toUpper().section(QLatin1Char(':'), 1)))
            c.tip.clear();
        nameControls(c.children, shape);
    }
}

} // namespace

WindowDecl teamEventWindow(const Shape& shape)
{
    const Layout& lay = layoutOf(shape);
    WindowDecl w = windowHead(shape.form, shape.caption, lay.window, SystemMenu | MdiChild | Resizable | Maximizable);
    ControlDecl sheet = control(ControlKind::Sheet, QStringLiteral("?SHEET1"), {}, lay.sheet);
    sheet.children.push_back(generalTab(shape));
    for (int r = 0; r < static_cast<int>(shape.rounds.size()); ++r)
        sheet.children.push_back(roundTab(shape, r));
    sheet.children.push_back(finalResultsTab(shape));
    if (shape.knockout) {
        sheet.children.push_back(placesTab());
        sheet.children.push_back(keyDiagramTab(shape));
    }
    w.controls.push_back(sheet);

    // The row under the sheet; the kata match's column right of it, its row starting at the left edge.
    const int rowY = lay.sheet.y + lay.sheet.h + (lay.column ? 6 : 4);
    const int columnX = lay.sheet.x + lay.sheet.w + 4, columnW = lay.window.w - columnX - 4;
    ControlDecl ok = tipped(button(QStringLiteral("?OK"), QStringLiteral("&OK"), {4, rowY, 40, 16}),
                            QStringLiteral("Accept data and close the window"));
    ok.flags |= Default;
    if (!shape.kata) // the kumite events are saved through "Register and Save Results" and the toolbar's saves
        ok.flags |= Disabled;
    ControlDecl cancel = tipped(button(QStringLiteral("?CANCEL"), QStringLiteral("&Cancel"), {48, rowY, 40, 16}),
                                QStringLiteral("Cancel operation"));
    cancel.flags |= Cancel;
    ControlDecl save =
        tipped(button(QStringLiteral("?SAVE"), QStringLiteral("Register and Save Results"), {0, rowY, 100, 16}),
               QStringLiteral("With this button you advance the competitors on the key chart &  "
                              "save the information to the score record."));
    if (!shape.kata) // enabled by a ticked "Draw:"; the kata match registers its results from the start
        save.flags |= Disabled;
    if (lay.column) { // Cancel on top, then OK and "Register and Save Results", with the pictures
        ok.icon = QStringLiteral("WAOK.ICO");
        cancel.icon = QStringLiteral("WACANCEL.ICO");
        cancel.at = {columnX, lay.sheet.y + 16, columnW, 20};
        ok.at = {columnX, lay.sheet.y + 40, columnW, 20};
        save.at = {columnX, lay.sheet.y + 64, columnW, 20};
        w.controls.push_back(cancel);
        w.controls.push_back(ok);
        w.controls.push_back(save);
        for (int r = 0; r < static_cast<int>(shape.rounds.size()); ++r)
            w.controls.push_back(onDeckPanel(shape, r, {columnX, lay.sheet.y + 92, columnW, 104}));
    } else {
        w.controls.push_back(ok);
        w.controls.push_back(cancel);
        ControlDecl results = button(QStringLiteral("?BUTTON1"), QStringLiteral("&RESULTADOS"), {500, rowY, 56, 16});
        results.flags |= Hidden; // never shown: nothing of the form shows it
        w.controls.push_back(results);
    }
    // the kata match's bout lists (with the team kata picture) come before its prints
    int x = lay.column ? 4 : 100;
    const int height = lay.column ? 20 : 16;
    for (const ListButton& b : shape.boutLists) {
        ControlDecl list = button(b.button, b.text, {x, rowY, lay.column ? 60 : 50, height});
        list.icon = QStringLiteral("TeamKata.png");
        w.controls.push_back(list);
        x += list.at.w + 4;
    }
    for (const PrintShape& p : shape.prints) {
        w.controls.push_back(button(p.button, p.text, {x, rowY, 60, height}));
        x += 64;
    }
    if (!lay.column) {
        save.at.x = x;
        w.controls.push_back(save);
        // The scoreboards' results reach the form through "Register and Save Results", which reads the stored event
        // first; this button stays disabled.
        x += 104;
        ControlDecl get = tipped(button(kGetResult, QStringLiteral("Get Result"), {x, rowY, 50, 16}),
                                 QStringLiteral("With this button you get the results from the past competition to "
                                                "the screen by clicking get results the competition results of the "
                                                "scoreboard or pass to the competition chart."));
        get.flags |= Disabled;
        w.controls.push_back(get);
    }
    nameControls(w.controls, shape);
    return w;
}

} // namespace qv::arenadesk::team_events
