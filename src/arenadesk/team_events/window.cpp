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
// The first row of a tab: the design's row 17 lies under our taller tab captions.
constexpr int kBelowTabs = 20;
const QString kWinTip = QStringLiteral("By checking this box the competitor will get a win and his opponent will "
                                       "get a lost automatically.");
const QString kKikenTip = QStringLiteral("When this checkbox is selected the competitor withdrew or was "
                                         "disqualified: the opponent wins the bout with 8 points.");
const QString kHanteiTip = QStringLiteral("By clicking this checkbox you force a winner for this combat (the "
                                          "judges' decision, hantei).");
const QString kDrawTip = QStringLiteral("If by the end of all the combats the teams are still in a draw click this "
                                        "button to display the additional combat.");
const QString kOnDeckTip = QStringLiteral("Shows these two competitors on the ready-up screens as the next bout.");

// One bout's controls from x: name, dojo, win box, "Win:", "Score:", "Kik,Han".
void boutRow(std::vector<ControlDecl>& out, const team::Member& m, int x, int y, bool withdrawal)
{
    out.push_back(entryAt(m.name, QStringLiteral("@s30"), x, y, 70));
    out.push_back(entryAt(m.dojo, QStringLiteral("@S20"), x + 72, y, 44));
    out.push_back(boxAt(m.winBox, {}, x + 118, y, 10, kWinTip));
    out.push_back(promptAt(QStringLiteral("Win:"), x + 130, y, 14));
    out.push_back(entryAt(m.score.result, kNumber, x + 144, y, 16, ReadOnly));
    out.push_back(promptAt(QStringLiteral("Score:"), x + 162, y, 20));
    out.push_back(entryAt(m.score.points, kNumber, x + 182, y, 18));
    if (withdrawal)
        out.push_back(boxAt(m.kiken, QStringLiteral("Kik,Han"), x + 202, y, 36, kKikenTip));
}

void teamPanel(std::vector<ControlDecl>& out, const Shape& shape, int round, int side)
{
    const RoundShape& r = shape.rounds[static_cast<size_t>(round)];
    const team::PanelFields& p = L().panel(r.side[side]);
    const int x = 4 + side * 278;
    ControlDecl head = control(ControlKind::String, {}, r.heading[side], {x, 34, 140, 12});
    head.font = {QStringLiteral("Arial Black"), 10, 700};
    out.push_back(head);
    const bool entered = r.team[side] > 0;
    const unsigned carried = entered ? 0u : ReadOnly; // a carried block is the counting's
    int y = 48;
    const struct {
        const char* text;
        db::Field field;
    } rows[] = {
        {"Team Name:", p.team}, {"Team State:", p.municipality}, {"&Coach Name:", p.coach}, {"&Dojo Name:", p.dojo}};
    for (const auto& row : rows) {
        out.push_back(promptAt(QString::fromLatin1(row.text), x, y, 50));
        out.push_back(entryAt(row.field, QStringLiteral("@s20"), x + 52, y, 90, carried));
        y += 12;
    }
    if (entered) {
        const db::Field id = L().event().teamId[static_cast<size_t>(r.team[side] - 1)];
        out.push_back(promptAt(QStringLiteral("Team ID Number:"), x + 146, 48, 56));
        out.push_back(entryAt(id, QStringLiteral("@n-14"), x + 204, 48, 40));
        out.push_back(tipped(button(teamButton(r.team[side]), QStringLiteral("TEAM"), {x + 246, 47, 26, 12}),
                             QStringLiteral("With this button you pick a team from the team list register "
                                            "previously.")));
    } else {
        out.push_back(promptAt(QStringLiteral("Colores:"), x + 146, 48, 30));
        out.push_back(entryAt(p.colour, QStringLiteral("@s6"), x + 178, 48, 30, Upper));
    }
    y = 100;
    for (int m = 0; m < team::kMembers; ++m, y += 14) {
        out.push_back(promptAt(QStringLiteral("Name %1:").arg(m + 1), x, y, 24));
        boutRow(out, p.members[static_cast<size_t>(m)], x + 26, y, shape.withdrawals);
    }
    // The draw switch, the decision and the draw bout's panel.
    out.push_back(boxAt(L().event().draw[static_cast<size_t>(2 * round + side)], QStringLiteral("Draw:"), x, y + 2, 36,
                        kDrawTip));
    ControlDecl hantei = boxAt(p.hantei, QStringLiteral("Hantey:"), x + 40, y + 2, 40, kHanteiTip);
    hantei.name = hanteiBox(shape, round, side);
    out.push_back(hantei);
    ControlDecl group =
        control(ControlKind::Group, drawGroup(round, side), QStringLiteral("Draw:"), {x, y + 16, 272, 26});
    group.flags |= Hidden;
    group.children.push_back(promptAt(QStringLiteral("Name:"), x + 2, y + 26, 22));
    boutRow(group.children, p.tiebreak, x + 26, y + 26, shape.withdrawals);
    out.push_back(group);
    // The match totals, the first-round win flag and the win picture.
    y += 46;
    out.push_back(promptAt(QStringLiteral("WINS"), x, y, 22));
    out.push_back(entryAt(p.side.result, kNumber, x + 24, y, 28, ReadOnly));
    out.push_back(promptAt(QStringLiteral("Score:"), x + 56, y, 22));
    out.push_back(entryAt(p.side.points, kNumber, x + 80, y, 28, ReadOnly));
    const int flag = 2 * round + side;
    if (flag < (shape.knockout ? 4 : 6)) {
        ControlDecl won = boxAt(L().event().matchWon[static_cast<size_t>(flag)], QStringLiteral("WIN"), x + 112, y, 30);
        won.flags |= Disabled;
        out.push_back(won);
    }
    ControlDecl picture = control(ControlKind::Image, winPicture(round, side), {}, {x + 150, y - 4, 20, 18});
    picture.icon = QStringLiteral("fileopen.ico");
    picture.flags |= Hidden;
    out.push_back(picture);
}

ControlDecl roundTab(const Shape& shape, int round)
{
    const RoundShape& r = shape.rounds[static_cast<size_t>(round)];
    ControlDecl tab = control(ControlKind::Tab, {}, r.tab, {});
    ControlDecl next = control(ControlKind::String, {}, QStringLiteral("Next Competitor Up "), {4, 21, 90, 11});
    next.font = {QStringLiteral("Arial Black"), 8, 700};
    tab.children.push_back(next);
    for (int k = 0; k < 6; ++k)
        tab.children.push_back(boxAt(L().event().onDeck[static_cast<size_t>(6 * round + k)],
                                     k == 5 ? QStringLiteral("Draw") : QStringLiteral("%1").arg(k + 1), 98 + 30 * k,
                                     kBelowTabs, 28, kOnDeckTip));
    for (int side = 0; side < 2; ++side)
        teamPanel(tab.children, shape, round, side);
    if (!r.button.isEmpty())
        tab.children.push_back(tipped(button(r.button, r.buttonText, {480, 300, 70, 14}),
                                      QStringLiteral("Opens the scoreboard list of this round's bouts.")));
    return tab;
}

ControlDecl generalTab(const Shape& shape)
{
    ControlDecl tab = control(ControlKind::Tab, {}, QStringLiteral("&Informacion General"), {});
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
        {"Tournament director:", k5::NOMBREDELORGANIZADOR, "@s50", 200, false},
        {"Category:", k5::CATEGORIA, "@s20", 90, true},
        {"Division:", k5::DIVICION, "@s20", 90, true},
        {"Modality:", k5::MODALIDAD, "@s20", 90, true},
    };
    int y = 22;
    for (const Row& r : rows) {
        tab.children.push_back(promptAt(QString::fromLatin1(r.text), 10, y, 80));
        const unsigned flags = r.field == k5::IDNUMERODEEVENTOEQUIPO ? ReadOnly : 0u;
        tab.children.push_back(entryAt(r.field, QString::fromLatin1(r.picture), 92, y, r.width, flags));
        if (r.lookup)
            tab.children.push_back(button(lookupButton(r.field), QStringLiteral("..."), {94 + r.width, y, 12, 11}));
        y += 16;
    }
    tab.children.push_back(promptAt(QStringLiteral("Queue:"), 10, y, 80));
    ControlDecl queue = control(ControlKind::DropList, {}, {}, {92, y, 80, 12});
    queue.use = use(k5::QUEUE);
    queue.from = QStringLiteral("QueueStart|#1|QueueStop|#2|QueueDone|#3|QueueAssigned|#4");
    tab.children.push_back(queue);
    (void)shape;
    return tab;
}

ControlDecl placesTab(const Shape& shape)
{
    // The four-team form shows the places; the three-team forms show the teams' standings only.
    ControlDecl tab = control(
        ControlKind::Tab, {},
        shape.knockout ? QStringLiteral("&5) Resultados Posiciones") : QStringLiteral("&B) Resultados Finales"), {});
    const char* texts[] = {"First place gold:", "Second place silver:", "Third-place bronze:", "Third-place bronze:"};
    const int places = shape.knockout ? 4 : 0;
    int y = 24;
    for (int p = 0; p < places; ++p, y += 18) {
        const team::PlaceFields& pl = L().event().places[static_cast<size_t>(p)];
        tab.children.push_back(promptAt(QString::fromLatin1(texts[p]), 10, y, 80));
        tab.children.push_back(entryAt(pl.name, QStringLiteral("@s20"), 92, y, 100, ReadOnly));
        if (shape.knockout) {
            tab.children.push_back(entryAt(pl.result, QStringLiteral("@n-10.0"), 196, y, 30, ReadOnly));
            tab.children.push_back(entryAt(pl.points, QStringLiteral("@n-10.0"), 230, y, 30, ReadOnly));
        }
    }
    // Each team's standing: both matches' bouts won and points, and its final count or match wins.
    y += 10;
    const int teams = shape.knockout ? 4 : 3;
    const auto kind = static_cast<size_t>(shape.knockout ? team::Teams::Four : team::Teams::Three);
    for (int t = 1; t <= teams; ++t, y += 14) {
        const team::TeamFields& tf = L().team(t);
        tab.children.push_back(promptAt(QStringLiteral("Team %1 TOTAL:").arg(t), 10, y, 80));
        tab.children.push_back(entryAt(tf.total[kind].result, kNumber, 92, y, 36, ReadOnly));
        tab.children.push_back(entryAt(tf.total[kind].points, kNumber, 132, y, 36, ReadOnly));
        tab.children.push_back(
            promptAt(shape.knockout ? QStringLiteral("Final E %1:").arg(t) : QStringLiteral("Win Total:"), 174, y, 44));
        tab.children.push_back(entryAt(tf.place[kind], kNumber, 220, y, 30, ReadOnly));
    }
    return tab;
}

// The bracket of the four-team event: the four teams, the finalists, the losers' match, gold and bronze.
ControlDecl keyDiagramTab()
{
    ControlDecl tab = control(ControlKind::Tab, {}, QStringLiteral("&6) Key Diagram"), {});
    ControlDecl title =
        control(ControlKind::String, {}, QStringLiteral("Finals competition team chart"), {180, kBelowTabs, 200, 12});
    title.font = {QStringLiteral("Arial Black"), 10, 700};
    tab.children.push_back(title);
    auto name = [&](db::Field f, int x, int y) {
        ControlDecl c = entryAt(f, QStringLiteral("@s20"), x, y, 100, ReadOnly | Skip);
        c.name = controlOf(f) + QStringLiteral(":2");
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

} // namespace

QString teamButton(int team)
{
    return QStringLiteral("?TEAMBUTTON%1").arg(team);
}

QString lookupButton(db::Field f)
{
    return QStringLiteral("?LOOKUP:") + fieldName(f).section(QLatin1Char(':'), 1);
}

WindowDecl teamEventWindow(const Shape& shape)
{
    WindowDecl w =
        windowHead(shape.form, shape.caption, {0, 0, 563, 352}, SystemMenu | MdiChild | Resizable | Maximizable);
    ControlDecl sheet = control(ControlKind::Sheet, QStringLiteral("?SHEET1"), {}, {4, 4, 555, 324});
    sheet.children.push_back(generalTab(shape));
    for (int r = 0; r < static_cast<int>(shape.rounds.size()); ++r)
        sheet.children.push_back(roundTab(shape, r));
    sheet.children.push_back(placesTab(shape));
    if (shape.knockout)
        sheet.children.push_back(keyDiagramTab());
    w.controls.push_back(sheet);

    ControlDecl ok = tipped(button(QStringLiteral("?OK"), QStringLiteral("&OK"), {4, 332, 40, 16}),
                            QStringLiteral("Accept data and close the window"));
    ok.flags |= Default | Disabled; // the event is saved through "Register and Save Results"
    w.controls.push_back(ok);
    ControlDecl cancel = tipped(button(QStringLiteral("?CANCEL"), QStringLiteral("&Cancel"), {48, 332, 40, 16}),
                                QStringLiteral("Cancel operation"));
    cancel.flags |= Cancel;
    w.controls.push_back(cancel);
    int x = 100;
    for (const PrintShape& p : shape.prints) {
        w.controls.push_back(button(p.button, p.text, {x, 332, 60, 16}));
        x += 64;
    }
    for (const ListButton& b : shape.boutLists) {
        w.controls.push_back(button(b.button, b.text, {x, 332, 40, 16}));
        x += 44;
    }
    ControlDecl save =
        tipped(button(QStringLiteral("?SAVE"), QStringLiteral("Register and Save Results"), {x, 332, 100, 16}),
               QStringLiteral("With this button you advance the competitors on the key chart &  "
                              "save the information to the score record."));
    save.flags |= Disabled;
    w.controls.push_back(save);
    return w;
}

} // namespace qv::arenadesk::team_events
