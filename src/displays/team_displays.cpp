// Formboard's team event screens, UpdateEquipo5 (four teams) and UpdateEquipo3 (three), with their lists BrowseEquipo5
// and BrowseEquipo3. A screen shows one
// KumiteEquipo5 event: a tab per match with the two teams side by side, member n of each on one row, the places and a
// key chart of the event. It reads the event again once another station saved it, closes when the event's close flag
// is 1 and never writes the event. A member's "Results:" shows the bout as its win box has it: the team bout
// windows tick the box, and the event form turns it into the stored result only when it next opens or counts.
#include "displays/team_displays.h"

#include <QCheckBox>
#include <unordered_map>

#include "database/fields/Colores.h"
#include "database/fields/Competidor.h"
#include "database/fields/Equipos.h"
#include "database/fields/KumiteEquipo5.h"
#include "displays/queue_lists.h"
#include "framework/display.h"
#include "framework/frames.h"
#include "framework/list.h"
#include "framework/palette.h"
#include "framework/runtime.h"
#include "framework/window_head.h"
#include "team_rules/event_count.h"
#include "team_rules/layout.h"

namespace qv::displays {

using namespace qv::db;
using namespace qv::fw;
using team::Panel;
using team::TeamLayout;

namespace {

QString bare(Field f)
{
    return QString::fromStdString(
        dictionary().tables()[static_cast<size_t>(f.table)].fields()[static_cast<size_t>(f.index)].name);
}

constexpr int kWidth = 830, kHeight = 340, kHalf = 410;

// How a side's team lines read: the four-team event's first round or its later matches, the three-team event's
// first two matches or its final.
enum class Lines { FourFirst, FourLater, ThreeFirst, ThreeFinal };

struct Match {
    const char* tab;
    Panel left, right;
    int teams[2]; // the team each side's ID and "WIN" box belong to (0: none)
    Lines lines;
    const char* headings[2];
    int headingSize;
    bool firstRound;
    const char* tieLabel;
    const char* totals[2][3]; // group title, result prompt, points prompt
    // the members' points prompt, and the totals groups' column texts (first-round matches only)
    const char* pointsPrompt = "Points";
    const char* victoriesColumn = "Victory";
    const char* pointsColumn = "Points";
};

const Match kMatches[4] = {
    {"&1) Kumite Team 1 Vs Team 2",
     Panel::E1R1A,
     Panel::E2R1R,
     {1, 2},
     Lines::FourFirst,
     {"TEAM 1", "TEAM 2"},
     25,
     true,
     "Name Empa.:",
     {{"Team One final results", "Team 1 Re:", "Team 1 Pu:"}, {"Teen two final results", "Team 2 Re:", "Team 2 Pu:"}}},
    {"&2) Kumite Team 3 Vs Team 4",
     Panel::E3R1A,
     Panel::E4R1R,
     {3, 4},
     Lines::FourFirst,
     {"TEAM 3", "TEAM 4"},
     25,
     true,
     "Name Empa:",
     {{"Team 3 final results", "Team Re:", "Team Pu:"}, {"Team 4 final results", "Team Re:", "Team Pu:"}}},
    {"&3) Kumite Winning team from round one Vs winning team from round two",
     Panel::W1R3R,
     Panel::W2R3R,
     {0, 0},
     Lines::FourLater,
     {"TEAM WIN ROUND 1", "TEAM WIN ROUND 2"},
     20,
     false,
     "Name Dese:",
     {{"Results Rronda 2", "Final results EW 1:", "Final points EW 1:"},
      {"Results Rronda 2", "Final results EW 2:", "Final points EW 2:"}}},
    {"&4) Kumite Losing team from round one Vs losing team from round two",
     Panel::L1R4A,
     Panel::L2R4A,
     {0, 0},
     Lines::FourLater,
     {"TEAM LOST ROUND 1", "TEAM LOST ROUND 2"},
     15,
     false,
     "Name Dese:",
     {{"Final", "Final results L1:", "Final point L1:"}, {"Finals", "Final results L2:", "Final points L2:"}}},
};

const Match kThreeMatches[3] = {
    {"&1) Kumite TEAM 1 Vs TEAM 2",
     Panel::E1R1A,
     Panel::E2R1R,
     {1, 2},
     Lines::ThreeFirst,
     {"TEAM 1", "TEAM 2"},
     18,
     true,
     "Name Empa.:",
     {{"Team One final results", "Team1 Re:", "Team1 Pu:"}, {"Team two final results", "Team2 Re:", "Team 2 Pu:"}},
     "Points :",
     "Victories",
     "Points :"},
    {"&2) Kumite TEAM 3 Vs TEAM 2",
     Panel::E3R1A,
     Panel::E4R1R,
     {3, 4},
     Lines::ThreeFirst,
     {"TEAM 3", "TEAM 2"},
     18,
     true,
     "Name Empa:",
     {{"Final results team Three", "Team Re:", "Teen Pu:"}, {"Final results team Two", "Teen Re:", "Teen Pu:"}},
     "Points",
     "Victories",
     "Points"},
    {"&3) Kumite Final TEAM 3  Vs TEAM 1",
     Panel::W1R3R,
     Panel::W2R3R,
     {0, 0},
     Lines::ThreeFinal,
     {"TEAM  3", "TEAM 1"},
     18,
     false,
     "Name Dese:",
     {{"Second round results", "Finals points EW 1:", "Finals points EW 1:"},
      {"Second round results", "Finals points EW 2:", "Finals points EW 2:"}}},
};

ControlDecl shownEntry(Field f, const char* picture, At at, bool disabled = true)
{
    ControlDecl c = entry(bare(f), QString::fromLatin1(picture), at);
    if (disabled)
        c.flags |= Disabled;
    return c;
}

// A number of the record: a whole number in a box, as a display shows it.
ControlDecl shownNumber(Field f, At at, const QString& picture = QStringLiteral("@n-10.0"))
{
    ControlDecl c = control(ControlKind::String, QLatin1Char('?') + bare(f), {}, at);
    c.use = bare(f);
    c.picture = picture;
    c.flags |= RightAligned;
    c.background = kWhite;
    return c;
}

ControlDecl flagBox(Field f, const QString& text, At at)
{
    ControlDecl c = checkBox(bare(f), text, at);
    c.flags |= ReadOnly;
    return c;
}

// A kiken box: ticked for any mark other than 0 (the team form stores 8, the team bout form 1), so it is set by
// the screen rather than bound to one value.
ControlDecl kikenBox(Field f, At at)
{
    ControlDecl c = control(ControlKind::Check, QStringLiteral("?KIKEN:") + bare(f), QStringLiteral("Kik,Han"), at);
    c.flags |= ReadOnly;
    return c;
}

void addPanel(std::vector<ControlDecl>& out, const Match& m, int side)
{
    const int team = m.teams[side];
    const team::PanelFields& p = TeamLayout::get().panel(side == 0 ? m.left : m.right);
    const int x = 6 + side * kHalf;
    ControlDecl heading = control(ControlKind::String, {}, QString::fromLatin1(m.headings[side]), {x, 18, 300, 26});
    heading.font = {QStringLiteral("Arial Black"), m.headingSize, 700, false, true, kWhite};
    heading.background = side == 0 ? kBlue : kRed;
    out.push_back(heading);
    ControlDecl logo = control(ControlKind::Image, {}, {}, {x + 340, 18, 40, 20});
    logo.icon = QStringLiteral("qvn.png");
    out.push_back(logo);
    struct Line {
        const char* prompt;
        Field field;
        const char* picture;
    };
    std::vector<Line> lines;
    const Field id = team ? TeamLayout::get().event().teamId[static_cast<size_t>(team - 1)] : Field{};
    switch (m.lines) {
    case Lines::FourFirst:
        lines = {{"Team ID number:", id, "@n-14"},
                 {"Team name:", p.team, "@s20"},
                 {"City representing:", p.municipality, "@s20"},
                 {"Coach name:", p.coach, "@s20"},
                 {team <= 2 ? "School Name:" : "School name:", p.dojo, "@s20"}};
        break;
    case Lines::FourLater:
        lines = {{"Coach name:", p.coach, "@s20"},
                 {"Colores:", p.colour, "@s6"},
                 {"City representing:", p.municipality, "@s20"},
                 {"Team name:", p.team, "@s20"},
                 {"School name:", p.dojo, "@s20"}};
        break;
    case Lines::ThreeFirst:
    case Lines::ThreeFinal:
        lines = {m.lines == Lines::ThreeFirst ? Line{"Team ID number:", id, "@n-14"} : Line{"Color:", p.colour, "@s6"},
                 {"Team name:", p.team, "@s20"},
                 {"City representing:", p.municipality, "@s20"},
                 {"Coach name:", p.coach, "@s20"},
                 {m.lines == Lines::ThreeFinal && side == 1 ? "School mean:" : "School name:", p.dojo, "@s20"}};
        break;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const int y = 44 + static_cast<int>(i) * 12;
        out.push_back(prompt(QString::fromLatin1(lines[i].prompt), {x, y + 1, 70, 10}));
        out.push_back(shownEntry(lines[i].field, lines[i].picture, {x + 72, y, 130, 10}));
    }
    // the three-team final's bouts carry decimals
    const QString score = m.lines == Lines::ThreeFinal ? QStringLiteral("@n-10.2") : QStringLiteral("@n-10.0");
    for (int n = 0; n <= team::kMembers; ++n) {
        const team::Member& mem = n < team::kMembers ? p.members[static_cast<size_t>(n)] : p.tiebreak;
        const int y = 108 + n * 26;
        const QString label =
            n < team::kMembers ? QStringLiteral("Name %1:").arg(n + 1) : QString::fromLatin1(m.tieLabel);
        out.push_back(prompt(label, {x, y + 1, 44, 10}));
        out.push_back(shownEntry(mem.name, "@s30", {x + 46, y, 130, 10}));
        // the one entry of the match tabs that the event form leaves enabled
        const bool enabled = bare(mem.dojo) == QLatin1String("NOMBREDOJOCOMPETIDOR5EL2R4A");
        out.push_back(shownEntry(mem.dojo, "@s20", {x + 180, y, 90, 10}, !enabled));
        out.push_back(flagBox(mem.winBox, {}, {x + 274, y, 12, 10}));
        out.push_back(prompt(QStringLiteral("Results:"), {x + 46, y + 13, 34, 10}));
        out.push_back(shownNumber(mem.score.result, {x + 82, y + 12, 34, 10}, score));
        out.push_back(prompt(QString::fromLatin1(m.pointsPrompt), {x + 122, y + 13, 28, 10}));
        out.push_back(shownNumber(mem.score.points, {x + 152, y + 12, 34, 10}, score));
        out.push_back(kikenBox(mem.kiken, {x + 194, y + 12, 50, 10}));
    }
    out.push_back(flagBox(p.hantei, QStringLiteral("Hantey:"), {x, 266, 50, 10}));
    if (m.firstRound)
        out.push_back(flagBox(TeamLayout::get().event().matchWon[static_cast<size_t>(team - 1)], QStringLiteral("WIN"),
                              {x + 60, 266, 40, 10}));
    ControlDecl group = control(ControlKind::Group, {}, QString::fromLatin1(m.totals[side][0]), {x, 280, 300, 40});
    group.children = {prompt(QString::fromLatin1(m.totals[side][1]), {x + 6, 300, 74, 10}),
                      shownNumber(p.side.result, {x + 82, 299, 40, 10}),
                      prompt(QString::fromLatin1(m.totals[side][2]), {x + 130, 300, 74, 10}),
                      shownNumber(p.side.points, {x + 206, 299, 40, 10})};
    if (m.firstRound) {
        group.children.insert(group.children.begin(),
                              prompt(QString::fromLatin1(m.victoriesColumn), {x + 82, 289, 40, 9}));
        group.children.insert(group.children.begin() + 1,
                              prompt(QString::fromLatin1(m.pointsColumn), {x + 206, 289, 40, 9}));
    }
    out.push_back(group);
}

// The four-team screen is taller than the three-team one: its places stand in 70-point type under prompts of up to
// 35 points, one under the other.
constexpr int kFourHeight = 436;

ControlDecl positionsTab()
{
    ControlDecl tab = control(ControlKind::Tab, {}, QStringLiteral("&5) Display positions"), {});
    const auto& places = TeamLayout::get().event().places;
    const char* const prompts[4] = {
        "First place gold:", "Second place silver:", "Third place bronze:", "Third-place bronze:"};
    const int sizes[4] = {35, 24, 15, 15};
    constexpr int kPlaceH = 76; // a line of 70-point Arial Black and the entry's frame
    int y = 22;
    for (int i = 0; i < 4; ++i) {
        const int promptH = sizes[i] + 2;
        ControlDecl label = prompt(QString::fromLatin1(prompts[i]), {10, y, 11 * sizes[i], promptH});
        label.font = {QStringLiteral("Arial"), sizes[i], 700, false, false, kWhite};
        label.background = kRed;
        tab.children.push_back(label);
        y += promptH;
        ControlDecl place =
            shownEntry(places[static_cast<size_t>(i)].name, "@s45", {10, y, kWidth - 20, kPlaceH}, false);
        place.font = {QStringLiteral("Arial Black"), 70, 700, false, false, kBlack};
        place.background = kGreen;
        tab.children.push_back(place);
        y += kPlaceH + 2;
    }
    return tab;
}

ControlDecl chartTab()
{
    ControlDecl tab = control(ControlKind::Tab, {}, QStringLiteral("&6) Display key chart"), {});
    ControlDecl title = control(ControlKind::String, {}, QStringLiteral("Final key chart"), {10, 18, 400, 39});
    title.font = {QStringLiteral("Arial"), 35, 700, true, true, kRed};
    ControlDecl logo = control(ControlKind::Image, {}, {}, {kWidth - 60, 18, 40, 20});
    logo.icon = QStringLiteral("qvn.png");
    tab.children = {title, logo};
    const TeamLayout& l = TeamLayout::get();
    // a team's entry under its 15-point prompt; `y` is the entry's middle, where the bracket's lines meet it
    constexpr int kPromptH = 17, kColumnW = 200;
    auto name = [&](const char* label, Field f, int color, int x, int y, int size = 20) {
        const int h = size + 6;
        ControlDecl p = prompt(QString::fromLatin1(label), {x, y - h / 2 - kPromptH, 160, kPromptH});
        p.font = {QStringLiteral("Arial"), 15};
        tab.children.push_back(p);
        ControlDecl e = shownEntry(f, "@s20", {x, y - h / 2, kColumnW, h}, false);
        e.font = {QStringLiteral("Arial"), size, 0, false, false, kWhite};
        e.background = color;
        tab.children.push_back(e);
    };
    auto line = [&](At at) {
        ControlDecl b = control(ControlKind::Box, {}, {}, at);
        b.color = b.background = kBlack;
        tab.children.push_back(b);
    };
    // two entries of one column joined to the entry of the next column standing level with their middle
    auto join = [&](int x, int top, int bottom) {
        line({x + kColumnW + 4, top, 1, bottom - top});
        line({x + kColumnW + 4, (top + bottom) / 2, 86, 1});
    };
    constexpr int kFirst = 10, kSecond = 300, kThird = 590;
    name("Team name 2:", l.panel(Panel::E2R1R).team, kRed, kFirst, 94);
    name("Team name 1:", l.panel(Panel::E1R1A).team, kBlue, kFirst, 142);
    name("Team name 4:", l.panel(Panel::E4R1R).team, kRed, kFirst, 202);
    name("Team name 3:", l.panel(Panel::E3R1A).team, kBlue, kFirst, 250);
    name("Team name:", l.panel(Panel::L1R4A).team, kRed, kFirst, 330);
    name("Team name:", l.panel(Panel::L2R4A).team, kBlue, kFirst, 378);
    name("Team name:", l.panel(Panel::W1R3R).team, kRed, kSecond, 118);
    name("Team name:", l.panel(Panel::W2R3R).team, kBlue, kSecond, 226);
    name("Third-place bronze:", l.event().places[2].name, kRed, kSecond, 354);
    name("First place gold:", l.event().places[0].name, kRed, kThird, 172, 17);
    join(kFirst, 94, 142);   // teams 2 and 1 to winner 1
    join(kFirst, 202, 250);  // teams 4 and 3 to winner 2
    join(kFirst, 330, 378);  // losers to the bronze
    join(kSecond, 118, 226); // winners to gold
    return tab;
}

WindowDecl declareFour()
{
    WindowDecl w = windowHead(QStringLiteral("UpdateEquipo5"), QStringLiteral("Kumite 4 team competition"),
                              {0, 0, kWidth, kFourHeight}, SystemMenu | Resizable | Maximizable | MdiChild);
    w.icon = QStringLiteral("qvnICON.ico");
    w.timer = 1;
    ControlDecl sheet = control(ControlKind::Sheet, QStringLiteral("?SHEET"), {}, {2, 2, kWidth - 4, kFourHeight - 4});
    for (const Match& m : kMatches) {
        ControlDecl tab = control(ControlKind::Tab, {}, QString::fromLatin1(m.tab), {});
        addPanel(tab.children, m, 0);
        addPanel(tab.children, m, 1);
        sheet.children.push_back(tab);
    }
    sheet.children.push_back(positionsTab());
    sheet.children.push_back(chartTab());
    w.controls.push_back(sheet);
    return w;
}

// The three-team event's totals: per team its first and second match, its total and its wins.
ControlDecl totalsTab()
{
    ControlDecl tab = control(ControlKind::Tab, {}, QStringLiteral("&5) Final results"), {});
    ControlDecl logo = control(ControlKind::Image, {}, {}, {kWidth - 110, 18, 90, 46});
    logo.icon = QStringLiteral("qvn.png");
    tab.children.push_back(logo);
    const char* const titles[3] = {"Team won final results", "Team two final results", "Team three final results"};
    for (int t = 1; t <= 3; ++t) {
        const team::TeamFields& tf = TeamLayout::get().team(t);
        const int y = 20 + (t - 1) * 96;
        ControlDecl g = control(ControlKind::Group, {}, QString::fromLatin1(titles[t - 1]), {8, y, 600, 88});
        g.children = {prompt(QStringLiteral("Victorious"), {110, y + 12, 50, 10}),
                      prompt(QStringLiteral("Points"), {260, y + 12, 50, 10})};
        struct Row {
            QString label;
            team::Score score;
        };
        const Row rows[3] = {{QStringLiteral("Team %1 R 1 Re:").arg(t), tf.round1},
                             {QStringLiteral("Team %1 R 2 Re:").arg(t), tf.round2},
                             {QStringLiteral("Team TOTAL:"), tf.bothMatches}};
        for (int r = 0; r < 3; ++r) {
            const int ry = y + 26 + r * 14;
            g.children.push_back(prompt(rows[r].label, {16, ry + 1, 90, 10}));
            g.children.push_back(shownNumber(rows[r].score.result, {110, ry, 50, 10}, QStringLiteral("@n-10.2")));
            QString pu = rows[r].label;
            pu.replace(QLatin1String(" Re:"), QLatin1String(" Pu:"));
            if (r < 2)
                g.children.push_back(prompt(pu, {170, ry + 1, 86, 10}));
            g.children.push_back(shownNumber(rows[r].score.points, {260, ry, 50, 10}, QStringLiteral("@n-10.2")));
        }
        g.children.push_back(prompt(QStringLiteral("Win Total:"), {340, y + 55, 50, 10}));
        g.children.push_back(shownNumber(tf.place[static_cast<size_t>(team::Teams::Three)], {394, y + 54, 50, 10},
                                         QStringLiteral("@n-10.2")));
        tab.children.push_back(g);
    }
    return tab;
}

WindowDecl declareThree()
{
    WindowDecl w = windowHead(QStringLiteral("UpdateEquipo3"), QStringLiteral("Kumite Team (3)"),
                              {0, 0, kWidth, kHeight}, SystemMenu | Resizable | Maximizable | MdiChild);
    w.icon = QStringLiteral("qvnICON.ico");
    w.timer = 1;
    ControlDecl sheet = control(ControlKind::Sheet, QStringLiteral("?SHEET"), {}, {2, 2, kWidth - 4, kHeight - 4});
    for (const Match& m : kThreeMatches) {
        ControlDecl tab = control(ControlKind::Tab, {}, QString::fromLatin1(m.tab), {});
        addPanel(tab.children, m, 0);
        addPanel(tab.children, m, 1);
        sheet.children.push_back(tab);
    }
    sheet.children.push_back(totalsTab());
    w.controls.push_back(sheet);
    return w;
}

// Every field a control of the window shows through its variable, and the kiken marks.
void collect(const std::vector<ControlDecl>& controls, std::vector<int>& fields, std::vector<QString>& kiken)
{
    const TableDef& def = dictionary().tables()[static_cast<size_t>(t::KumiteEquipo5.index)];
    for (const ControlDecl& c : controls) {
        if (!c.use.isEmpty()) {
            const int i = def.fieldIndex(c.use.toStdString());
            if (i < 0)
                throw std::logic_error("KumiteEquipo5 has no field " + c.use.toStdString());
            fields.push_back(i);
        }
        if (c.name.startsWith(QLatin1String("?KIKEN:"))) {
            kiken.push_back(c.name.mid(7));
            fields.push_back(def.fieldIndex(c.name.mid(7).toStdString()));
        }
        collect(c.children, fields, kiken);
    }
}

struct TeamScreen {
    int rounds;
    WindowDecl decl;
    std::vector<int> fields;
    std::vector<QString> kiken;
    std::vector<std::pair<QString, QString>> hantei; // the exclusive pairs, in the order they run
};

const TeamScreen& fourTeams()
{
    static const TeamScreen s = [] {
        TeamScreen out{4, declareFour(), {f::KE212::IDNUMERODEEVENTOEQUIPO.index, f::KE212::CERRAR.index}, {}, {}};
        collect(out.decl.controls, out.fields, out.kiken);
        const TeamLayout& l = TeamLayout::get();
        for (const Match& m : kMatches)
            out.hantei.push_back({bare(l.panel(m.left).hantei), bare(l.panel(m.right).hantei)});
        return out;
    }();
    return s;
}

const TeamScreen& threeTeams()
{
    static const TeamScreen s = [] {
        TeamScreen out{3, declareThree(), {f::KE212::IDNUMERODEEVENTOEQUIPO.index, f::KE212::CERRAR.index}, {}, {}};
        collect(out.decl.controls, out.fields, out.kiken);
        const TeamLayout& l = TeamLayout::get();
        for (const Match& m : kThreeMatches)
            out.hantei.push_back({bare(l.panel(m.left).hantei), bare(l.panel(m.right).hantei)});
        return out;
    }();
    return s;
}

// A name or colour the three-team screen looks up when it is opened to change the event: the entry, the field it
// shows and, for a member's name, the dojo field of the same row.
struct Lookup {
    Field shown;
    Field dojo; // unset: a team colour
};

// The member names of the first two matches and the tie-break names of every slot, and the final's two colours.
std::vector<Lookup> threeTeamLookups()
{
    const TeamLayout& l = TeamLayout::get();
    std::vector<Lookup> out;
    for (Panel p : {Panel::E1R1A, Panel::E2R1R, Panel::E3R1A})
        for (const team::Member& m : l.panel(p).members)
            out.push_back({m.name, m.dojo});
    for (Panel p : {Panel::E1R1A, Panel::E2R1R, Panel::E3R1A, Panel::E4R1R, Panel::W1R3R, Panel::W2R3R})
        out.push_back({l.panel(p).tiebreak.name, l.panel(p).tiebreak.dojo});
    for (Panel p : {Panel::W1R3R, Panel::W2R3R})
        out.push_back({l.panel(p).colour, {}});
    return out;
}

// The pickers the look-ups call: a competitor, or a colour of the colour list.
const QString kCompetitorPicker = QStringLiteral("SelectCompetidor");
const QString kColourPicker = QStringLiteral("SelectColores");

class TeamDisplay : public DisplayProcedure {
public:
    TeamDisplay(Runtime& rt, ThreadContext& ctx, const TeamScreen& s)
        : DisplayProcedure(
              rt, ctx, {t::KumiteEquipo5, k::KE212::KEYIDNUMERODEEVENTOEQUIPO, s.fields, f::KE212::CERRAR.index, true}),
          screen_(s)
    {
        for (const team::WinBox& w : team::winBoxes(s.rounds))
            wins_.emplace(w.win.index, w);
    }
    QString name() const override { return screen_.decl.procedure; }

protected:
    WindowDecl declaration() const override { return screen_.decl; }
    void init() override
    {
        DisplayProcedure::init();
        if (isFinished())
            return;
        showKiken();
        if (screen_.rounds == 3 && isChanging())
            for (const Lookup& l : threeTeamLookups()) {
                const QString control = QLatin1Char('?') + bare(l.shown);
                window()->setEnabled(control, true); // typed or picked, and saved when the close flag closes it
                lookups_.emplace(control.toUpper(), l);
            }
        // the hantei pairs: a ticked box disables its partner, an unticked one enables it, first box first
        for (const auto& [a, b] : screen_.hantei)
            for (const auto& [box, partner] : {std::pair{a, b}, std::pair{b, a}})
                if (const auto* w = qobject_cast<QCheckBox*>(window()->control(QLatin1Char('?') + box)))
                    window()->setEnabled(QLatin1Char('?') + partner, !w->isChecked());
    }
    void takeTimer() override
    {
        DisplayProcedure::takeTimer();
        if (!isFinished())
            showKiken();
    }
    void takeSelected(const QString& control) override
    {
        if (const auto l = lookups_.find(control.toUpper()); l != lookups_.end())
            lookUp(control, l->second, false);
    }
    void takeAccepted(const QString& control) override
    {
        if (const auto l = lookups_.find(control.toUpper()); l != lookups_.end())
            lookUp(control, l->second, true);
    }
    Value shownValue(const Record& rec, int field) const override
    {
        const auto w = wins_.find(field);
        return w == wins_.end() ? rec.value(field) : team::winOf(rec, w->second);
    }

private:
    // A name or colour looked up in its table when its entry gets the focus (a blank one too) or is accepted (a blank
    // one not): found, a name brings its dojo; not found, the picker opens, and what is picked there fills the
    // entry (and the dojo); a picker left without a choice blanks a name's dojo, and on acceptance sends the focus
    // back to the entry.
    void lookUp(const QString& control, const Lookup& l, bool accepted)
    {
        window()->update(control);
        const QString name = bare(l.shown);
        const QString text = valueText(vars().get(name)).trimmed();
        if (accepted && text.isEmpty())
            return;
        const bool colour = l.dojo.table < 0;
        Table& t = ctx().table(colour ? t::Colores : t::Competidor);
        if (!t.isOpen() && !t.open().ok())
            return; // the framework's message told it
        t.rec().clear();
        t.rec().set(colour ? f::COL::COLORES : f::CM::FULLNAMEC, text);
        const Status found = t.tryFetch(colour ? k::COL::KEYCOLOR : k::CM::KEYFULLNAMEC);
        if (found.ok()) {
            if (!colour && accepted)
                put(bare(l.dojo), t.rec().str(f::CM::DOJONAME));
            return;
        }
        if (found.code != ErrorCode::RecordNotFound)
            return; // a failed read is reported by the framework and looks nothing up
        call(colour ? kColourPicker : kCompetitorPicker, Request::Select,
             [this, control, l, colour, accepted](Response r) {
                 Table& picked = ctx().table(colour ? t::Colores : t::Competidor);
                 if (r == Response::Completed) {
                     put(bare(l.shown), picked.rec().str(colour ? f::COL::COLORES : f::CM::FULLNAMEC));
                     if (!colour)
                         put(bare(l.dojo), picked.rec().str(f::CM::DOJONAME));
                     return;
                 }
                 if (!colour)
                     put(bare(l.dojo), QString());
                 if (accepted)
                     window()->select(control);
             });
    }
    // A value into an entry of the screen, as if typed there: the close flag saves it with the other edits.
    void put(const QString& variable, const QString& value)
    {
        vars().set(variable, value);
        for (const QString& n : window()->controlNames())
            if (const ControlDecl* d = window()->declOf(n); d && d->use.compare(variable, Qt::CaseInsensitive) == 0)
                window()->display(n);
    }

    // Sets each kiken box from its mark, the boxes and fields found once; a tick touches only a box whose mark changed.
    void showKiken()
    {
        if (kiken_.empty())
            for (const QString& f : screen_.kiken)
                if (auto* w = qobject_cast<QCheckBox*>(window()->control(QStringLiteral("?KIKEN:") + f)))
                    kiken_.push_back({w, record().indexOf(f.toStdString()), -1});
        const Record& r = record();
        for (Kiken& k : kiken_) {
            const int marked = r.lng(k.field) != 0 ? 1 : 0;
            if (marked != k.shown) {
                k.shown = marked;
                k.box->setChecked(marked == 1);
            }
        }
    }
    struct Kiken {
        QCheckBox* box;
        int field;
        int shown; // -1: not set yet
    };
    std::vector<Kiken> kiken_;
    const TeamScreen& screen_;
    std::unordered_map<int, team::WinBox> wins_;  // a member's result field and the win box it shows
    std::unordered_map<QString, Lookup> lookups_; // by control name in capitals; none unless opened to change
};

// The competitor picker of the look-ups: the register by full name or number, searched; it only selects.
ListDecl competitorPicker()
{
    ListFrame frame(kCompetitorPicker, QStringLiteral("Select Competitors"), 460, 240);
    frame.listTip = QStringLiteral("Browsing the Competidor file");
    frame.update = false;
    frame.search = true;
    ListDecl d;
    d.table = t::Competidor;
    d.orders = {{QStringLiteral("&1) Full Name"), k::CM::KEYFULLNAMEC, incrementalLocator(), {}, {}},
                {QStringLiteral("&2) Competitor ID number"),
                 k::CM::KEYNUMERORECORDID,
                 stepLocator(f::CM::IDCOMPETIDOR),
                 {},
                 {}}};
    d.columns = {matchColumn(), eventColumn(f::CM::IDCOMPETIDOR, "ID", "@n-14", 30, Align::Right),
                 eventColumn(f::CM::FULLNAMEC, "Full Name", "@s30", 110),
                 eventColumn(f::CM::DOJONAME, "Dojo", "@s20", 80), eventColumn(f::CM::PAIS, "Country", "@s20", 60)};
    listFrame(d, frame);
    return d;
}

// BrowseEquipo5, or with `three` BrowseEquipo3.
ListDecl declareList(bool three)
{
    const ListFrame frame = screenListFrame(
        three ? QStringLiteral("BrowseEquipo3") : QStringLiteral("BrowseEquipo5"),
        three ? QStringLiteral("3  teens event Kumite ") : QStringLiteral(" 4 Team event Kumite "), "KumiteEquipo5");
    ListDecl d;
    d.table = t::KumiteEquipo5;
    auto order = [&d](const char* tab, Key k) { addStepOrder(d, tab, k); };
    const TeamLayout& l = TeamLayout::get();
    const Field t1 = l.panel(Panel::E1R1A).team, t2 = l.panel(Panel::E2R1R).team, t3 = l.panel(Panel::E3R1A).team,
                t4 = l.panel(Panel::E4R1R).team;
    if (three) {
        order("&1) ID Team event", k::KE212::KEYIDNUMERODEEVENTOEQUIPO);
        order("&2) Event date", k::KE212::KEYFECHAEVENTO);
        order("&3) Event code", k::KE212::KEYCODIGODEEVENTO);
        order("&4) Category", k::KE212::KEYCATEGORIA);
        order("&5) Division", k::KE212::KEYDIVICION);
        order("&6) Modality", k::KE212::KEYMODALIDAD);
        // the highlighted event alone: the ID the thread's buffer holds when the list reads its rows
        d.orders.push_back({QStringLiteral("&7) Sort by event"),
                            k::KE212::KEYIDNUMERODEEVENTOEQUIPO,
                            {},
                            {whereEq(f::KE212::IDNUMERODEEVENTOEQUIPO, bufferField(f::KE212::IDNUMERODEEVENTOEQUIPO))},
                            {}});
        d.columns = {matchColumn(),
                     eventColumn(f::KE212::IDNUMERODEEVENTOEQUIPO, "ID Team", "@n-14", 45, Align::Right),
                     eventColumn(f::KE212::FECHAEVENTO, "Date", "@d17", 45, Align::Right),
                     eventColumn(f::KE212::CODIGODEEVENTO, "Event code", "@s20", 55),
                     eventColumn(f::KE212::CATEGORIA, "Category", "@s10", 45),
                     eventColumn(f::KE212::DIVICION, "Division", "@s20", 45),
                     eventColumn(f::KE212::MODALIDAD, "Modality", "@s20", 45),
                     eventColumn(f::KE212::NOMBREDELEVENTO, "Tournament name", "@s50", 80),
                     eventColumn(f::KE212::DIRECIONDELEVENTO, "Address", "@s50", 80)};
        d.search.moreFields = {f::KE212::QUEUE, t1, t2, t3}; // after the columns' fields
    } else {
        order("&1) Team competition number", k::KE212::KEYIDNUMERODEEVENTOEQUIPO);
        order("&2) Event date", k::KE212::KEYFECHAEVENTO);
        order("&3) When code", k::KE212::KEYCODIGODEEVENTO);
        order("&4) Category", k::KE212::KEYCATEGORIA);
        order("&5) Modality", k::KE212::KEYMODALIDAD);
        order("&6) Division", k::KE212::KEYDIVICION);
        order("&7) Sort by event", k::KE212::KEYCATEGORIAMODALIDADDIVICIONES);
        d.joins = {t::Equipos}; // the coach of the event's team, through the dictionary's relation
        d.columns = {matchColumn(),
                     eventColumn(f::KE212::IDNUMERODEEVENTOEQUIPO, "ID Team", "@n-14", 55, Align::Right),
                     eventColumn(f::KE212::FECHAEVENTO, "Event date", "@d17", 45, Align::Right),
                     eventColumn(f::KE212::CODIGODEEVENTO, "Event code", "@s20", 45),
                     eventColumn(f::EQU::ENTRENADO, "Coach name", "@s20", 80),
                     eventColumn(f::KE212::CATEGORIA, "Category", "@s10", 44),
                     eventColumn(f::KE212::NOMBREDELORGANIZADOR, "Event director", "@s50", 80),
                     eventColumn(f::KE212::NOMBREDELEVENTO, "Tournament name", "@s50", 80),
                     eventColumn(f::KE212::DIRECIONDELEVENTO, "Address", "@s50", 80),
                     eventColumn(f::KE212::DIVICION, "Division", "@s20", 45),
                     eventColumn(f::KE212::MODALIDAD, "Modality", "@s20", 45)};
        d.search.moreFields = {t1, t2, t3, t4, f::KE212::QUEUE}; // after the columns' fields
    }
    // the headers centred over their columns, "Match Result" left over its centred scores; the four-team list's
    // address, division and modality headers left, its director decimal-aligned (a text with no decimal point stands
    // at the column's right edge)
    for (ListColumn& c : d.columns)
        c.headerAlign = c.matchResult ? Align::Left : Align::Center;
    if (!three) {
        for (const Field f : {f::KE212::DIRECIONDELEVENTO, f::KE212::DIVICION, f::KE212::MODALIDAD})
            d.column(f).headerAlign = Align::Left;
        d.column(f::KE212::NOMBREDELORGANIZADOR).align = Align::Right;
    }
    screenList(d, frame, three ? QStringLiteral("UpdateEquipo3") : QStringLiteral("UpdateEquipo5"),
               QStringLiteral("KE212:QUEUE"));
    if (!three)
        d.window.timer = 200; // the frame's window has none
    // the team names of the highlighted event; what is typed there is stored nowhere
    const int y = tabRowY(frame);
    const char* prompts[2][4] = {{"First team:", "Second teen:", "Third teen:", "Fourth teen:"},
                                 {"First team name:", "Second team name:", "Third teen name:", nullptr}};
    const Field teams[4] = {t1, t2, t3, t4};
    auto& tab = listTab(d, 0).children;
    for (int i = 0; i < (three ? 3 : 4); ++i) {
        const int step = three ? 168 : 126, label = three ? 62 : 46;
        const int x = 8 + i * step;
        tab.push_back(prompt(QString::fromLatin1(prompts[three ? 1 : 0][i]), {x, y + 1, label, 10}));
        tab.push_back(entry(fieldName(teams[i]), QStringLiteral("@s35"), {x + label + 2, y, step - label - 6, 10}));
    }
    return d;
}

} // namespace

QStringList kikenFields(const QString& screen)
{
    QStringList out;
    for (const TeamScreen* s : {&fourTeams(), &threeTeams()})
        if (s->decl.procedure == screen)
            for (const QString& f : s->kiken)
                out << f;
    return out;
}

void registerTeamDisplays(Runtime& rt)
{
    // a screen's declaration is made, and its fields checked against the table, when it first opens
    registerProcedure(rt, QStringLiteral("UpdateEquipo5"),
                      [](Runtime& r, ThreadContext& c) { return std::make_unique<TeamDisplay>(r, c, fourTeams()); });
    registerProcedure(rt, QStringLiteral("UpdateEquipo3"),
                      [](Runtime& r, ThreadContext& c) { return std::make_unique<TeamDisplay>(r, c, threeTeams()); });
    registerList(rt, QStringLiteral("BrowseEquipo5"), [] { return declareList(false); });
    registerList(rt, QStringLiteral("BrowseEquipo3"), [] { return declareList(true); });
    registerList(rt, kCompetitorPicker, [] { return competitorPicker(); });
}

} // namespace qv::displays
