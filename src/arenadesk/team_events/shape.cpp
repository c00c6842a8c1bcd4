/*
 * Builds the three team event shapes as plain tables and turns them into control names for the
 * form code. Each shape is filled once by its build function, on first request, and then handed
 * out as a constant reference. The functions after the getters take a shape with a field, or a
 * zero-based round and side, and work out the name of the control on that shape's form. Which
 * panel stands in a round comes from the shape, while the fields of that panel come from the
 * shared TeamLayout. The kata shape starts as a copy of the three-team kumite one and overrides
 * what differs.
 */
#include "arenadesk/team_events/shape.h"

#include "arenadesk/team_events/stored_on_accept.h"

#include "arenadesk/window_head.h"
#include "database/fields/KumiteEquipo5.h"
#include "framework/window_decl.h"

namespace qv::arenadesk::team_events {

using team::Panel;

namespace {

// Cuts the prefix off a field name at the first colon, so "KE212:DESEMPATE1" gives "DESEMPATE1".
// The lookup map and the name sets are keyed this way; a name without a colon would give an empty
// key.
QString bare(db::Field f)
{
    return fw::fieldName(f).section(QLatin1Char(':'), 1);
}

// The numbers of the look-up buttons: the head's, then per panel its team ID's ("TEAM"), its five members' and its
// draw bout's (0: none).
struct PanelButtons {
    Panel panel;
    // Counted from 1, as in RoundShape::team; 0 leaves the panel without a "TEAM" button.
    int team;
    // In the order of the panel's members in the layout. An empty {} in the tables below
    // zero-fills the array, meaning no member buttons.
    int members[team::kMembers];
    int draw;
};

// Maps bare field names to button numbers. The form's own numbering goes in as data, since it
// follows no formula: on the four-team form the first panel's members have 9 to 13 and its draw
// bout 14, but the third panel's members have 15, 17, 19, 27 and 28.
std::map<QString, int> lookupNumbers(int tatami, const std::vector<PanelButtons>& panels)
{
    namespace k5 = db::f::KE212;
    const team::TeamLayout& l = team::TeamLayout::get();
    // Event code, category, division and modality have buttons 5 to 8 on these forms; only the
    // tatami's number varies, 37 with four teams and 17 with three.
    std::map<QString, int> out = {{bare(k5::TATAMIMATSNO), tatami},
                                  {bare(k5::CODIGODEEVENTO), 5},
                                  {bare(k5::CATEGORIA), 6},
                                  {bare(k5::DIVICION), 7},
                                  {bare(k5::MODALIDAD), 8}};
    for (const PanelButtons& p : panels) {
        const team::PanelFields& f = l.panel(p.panel);
        if (p.team > 0)
            out[bare(l.event().teamId[static_cast<size_t>(p.team - 1)])] = p.team;
        for (int m = 0; m < team::kMembers; ++m)
            if (p.members[m] > 0)
                out[bare(f.members[static_cast<size_t>(m)].name)] = p.members[m];
        // Stored without a test for 0, unlike the team and member numbers. That is harmless
        // because lookupButton reads a number of 0 or less as no button.
        out[bare(f.tiebreak.name)] = p.draw;
    }
    return out;
}

// The names are matched as text against bare(), so a misspelt one still compiles and simply never
// matches, leaving that control with its plain name.
std::set<QString> fieldNames(std::initializer_list<const char*> names)
{
    std::set<QString> out;
    for (const char* n : names)
        out.insert(QString::fromLatin1(n));
    return out;
}

// The three-team forms' second names: the head, the draw switches and the final's decisions, colours and draw
// members.
std::set<QString> threeTeamSecondNames()
{
    return fieldNames({"TATAMIMATSNO", "DESEMPATE1", "DESEMPATE2", "DESEMPATE3", "DESEMPATE4", "DESEMPATE5",
                       "DESEMPATE6", "HANTEYEW1R3R", "HANTEYEW2R3R", "COLOREW1R3R", "COLOREW2R3R",
                       "COMPETIDORDESEMPATEEW1R3R", "COMPETIDORDESEMPATEEW2R3R"});
}

Shape buildFour()
{
    Shape s;
    s.form = QStringLiteral("UpdateEquipo5");
    s.list = QStringLiteral("BrowseEquipo5");
    s.caption = QStringLiteral("Four (4) Teams Kumite Competition");
    s.modality = QStringLiteral("Kumite Equipo 4");
    s.kind = team::EventKind::FourTeams;
    // Derived from the kind, so the kind has to be set first.
    s.listCaption = team::kindCaption(s.kind);
    // Besides marking the knock-out, this shifts the numbers of the draw groups; see drawGroup.
    s.knockout = true;
    s.typedOnly = true;
    s.countHeads[0] = QStringLiteral("WINS");
    s.countHeads[1] = QStringLiteral("Score:");
    // A round's place in this list is its number everywhere else: boutTable, drawBox, drawGroup
    // and winPicture compute from it. Reordering the entries would point the rounds at one
    // another's switches, groups and pictures. Team 0 marks sides whose team is carried in from an
    // earlier round.
    s.rounds = {
        {QStringLiteral("&1) Kumite Team 1 Vs Team 2"),
         {Panel::E1R1A, Panel::E2R1R},
         {QStringLiteral("TEAM 1"), QStringLiteral("TEAM 2")},
         {1, 2},
         QStringLiteral("?BUTTON4"),
         QStringLiteral("1Round"),
         QStringLiteral("BrowseEquipo4ScoreBoard"),
         {QStringLiteral("TEAM 1 Results"), QStringLiteral("TEAM 2 Results")},
         {{QStringLiteral("TEAM1 Re:"), QStringLiteral("TEAM1 Pu:")},
          {QStringLiteral("TEAM2 Re:"), QStringLiteral("TEAM2 Pu:")}}},
        {QStringLiteral("&2) Kumite Team 3 Vs Team 4"),
         {Panel::E3R1A, Panel::E4R1R},
         {QStringLiteral("TEAM 3"), QStringLiteral("TEAM 4")},
         {3, 4},
         QStringLiteral("?BUTTON4:2"),
         QStringLiteral("2 Round"),
         QStringLiteral("BrowseEquipo4ScoreBoard1"),
         {QStringLiteral("TEAM 3 Results"), QStringLiteral("TEAM 4 Results")},
         {{QStringLiteral("TEAM Re:"), QStringLiteral("TEAM Pu:")},
          {QStringLiteral("TEAM Re:"), QStringLiteral("TEAM Pu:")}}},
        {QStringLiteral("&3) Kumite Final Team Win R1 Vs Team Win R2"),
         {Panel::W1R3R, Panel::W2R3R},
         {QStringLiteral("TEAM WIN ROUND 1"), QStringLiteral("TEAM WIN ROUND 2")},
         {0, 0},
         QStringLiteral("?BUTTON4:3"),
         QStringLiteral("3 Round"),
         QStringLiteral("BrowseEquipo4ScoreBoard2"),
         {QStringLiteral("TEAM  Final Win 1 Results"), QStringLiteral("TEAM  Final Win 2 Results")},
         {{QStringLiteral("Results WINS 1"), QStringLiteral("Results Score: WINS 1")},
          {QStringLiteral("Results WINS 2"), QStringLiteral("Results Score: WINS 2")}}},
        {QStringLiteral("&4) Kumite Final Team Lost R1 Vs Team Lost R2"),
         {Panel::L1R4A, Panel::L2R4A},
         {QStringLiteral("TEAM LOST ROUND 1"), QStringLiteral("TEAM LOST ROUND 2")},
         {0, 0},
         QStringLiteral("?BUTTON4:4"),
         QStringLiteral("4 Round"),
         QStringLiteral("BrowseEquipo4ScoreBoard3"),
         {QStringLiteral("TEAM  Final Lost 1 Results"), QStringLiteral("TEAM  Final Lost 2 Results")},
         {{QStringLiteral("Results L1:"), QStringLiteral("Results Score: L1:")},
          {QStringLiteral("Results L2:"), QStringLiteral("Results Score: L2:")}}},
    };
    s.prints = {{QStringLiteral("?BUTTON2"), QStringLiteral("PrintRound 1"), QStringLiteral("GLO:PrintEquipo4"),
                 QStringLiteral("ReportKumiteEquipo4")},
                {QStringLiteral("?BUTTON3"), QStringLiteral("Print Round 2"), QStringLiteral("GLO:PrintEquipo4Finales"),
                 QStringLiteral("ReporteEquipo4Finales")}};
    s.listColor = fw::rgb(192, 192, 255);
    // Decides between "?KE212:NAME" and "?KE212:NAME:2" on this form only. The set is irregular,
    // so it can't be derived: DESEMPATE3 is missing here and keeps its plain name, while its seven
    // neighbours carry the second one.
    s.secondNames =
        fieldNames({"TATAMIMATSNO",     "DESEMPATE1",       "DESEMPATE2",         "DESEMPATE4",
                    "DESEMPATE5",       "DESEMPATE6",       "DESEMPATE7",         "DESEMPATE8",
                    "HANTEYEW1R3R",     "HANTEYEW2R3R",     "COLOREW1R3R",        "COLOREW2R3R",
                    "COLOREL1R4A",      "ENTRENADOEL1R4A",  "RESULTADOC4BEW2R3R", "RESULTADOC5E3R1A",
                    "RESULTADOC3E4R1R", "RESULTADOC5E4R1R", "RESULTADOC1W1R3R",   "RESULTADOC2W1R3R",
                    "RESULTADOC4W1R3R", "RESULTADOC1W2R3R", "RESULTADOC2W2R3R",   "SUPERTERCERLUGARBRONCE"});
    s.untipped = fieldNames({"KIKENDBEW1R3R", "RESULTADODBE3R1A"});
    // The last four panels hold carried teams, so they have neither a team button nor member
    // buttons, just the draw bout's.
    s.lookupButtons = lookupNumbers(37, {{Panel::E1R1A, 1, {9, 10, 11, 12, 13}, 14},
                                         {Panel::E2R1R, 2, {21, 22, 23, 24, 25}, 26},
                                         {Panel::E3R1A, 3, {15, 17, 19, 27, 28}, 29},
                                         {Panel::E4R1R, 4, {16, 20, 30, 31, 32}, 33},
                                         {Panel::W1R3R, 0, {}, 18},
                                         {Panel::W2R3R, 0, {}, 34},
                                         {Panel::L1R4A, 0, {}, 35},
                                         {Panel::L2R4A, 0, {}, 36}});
    s.stored = fourTeamStored();
    return s;
}

// The three-team rounds: Team 2 fights round 2 in the fourth team's panel, Team 3 and Team 1 the last round in the
// final's panels (the counting carries their blocks there).
std::vector<RoundShape> threeTeamRounds(const QString& what, const QString& firstGroup,
                                        const std::vector<QString>& lists)
{
    // The argument replaces %1 only; the "&1" before it is the tab's shortcut mark and stays,
    // giving "&1) Kumite Team 1 Vs Team 2". The list names are read by index without a check, so
    // callers must pass three, even if they are empty.
    return {
        {QStringLiteral("&1) %1 Team 1 Vs Team 2").arg(what),
         {Panel::E1R1A, Panel::E2R1R},
         {QStringLiteral("TEAM 1"), QStringLiteral("TEAM 2")},
         {1, 2},
         QStringLiteral("?BUTTON4"),
         QStringLiteral("1Round"),
         lists[0],
         {firstGroup, QStringLiteral("TEAM 2 Final Results")},
         {{QStringLiteral("TEAM1 Re:"), QStringLiteral("TEAM1 Pu:")},
          {QStringLiteral("TEAM2 Re:"), QStringLiteral("TEAM2 Pu:")}}},
        {QStringLiteral("&2) %1 Team 3 Vs Team 2").arg(what),
         {Panel::E3R1A, Panel::E4R1R},
         {QStringLiteral("TEAM 3"), QStringLiteral("TEAM 2")},
         {3, 0},
         QStringLiteral("?BUTTON4:2"),
         QStringLiteral("2Round"),
         lists[1],
         {QStringLiteral("TEAM 3 Final Results"), QStringLiteral("TEAM 2 Final Results")},
         {{QStringLiteral("TEAM3 Re:"), QStringLiteral("TEAM3 Pu:")},
          {QStringLiteral("TEAM2 Re:"), QStringLiteral("TEAM2 Pu:")}}},
        {QStringLiteral("&3) %1 Final Team 3  Vs Team 1").arg(what),
         {Panel::W1R3R, Panel::W2R3R},
         {QStringLiteral("TEAM 3"), QStringLiteral("TEAM 1")},
         {0, 0},
         QStringLiteral("?BUTTON4:3"),
         QStringLiteral("3Round"),
         lists[2],
         {QStringLiteral("TEAM 3 Final Results"), QStringLiteral("TEAM 1 Final Results")},
         {{QStringLiteral("TEAM 3:"), QStringLiteral("TEAM 3:")},
          {QStringLiteral("TEAM1:"), QStringLiteral("TEAM1:")}}},
    };
}

// Leaves knockout at its default of false, which selects the round robin. buildKata copies the
// result, so a change here also reaches the kata form unless it is overridden there.
Shape buildThree()
{
    Shape s;
    s.form = QStringLiteral("UpdateEquipo3");
    s.list = QStringLiteral("BrowseEquipo3");
    s.caption = QStringLiteral("Three (3) Teams Kumite Competition");
    s.modality = QStringLiteral("Kumite Equipo 4"); // the four-team form's text: team kumite, whatever the size
    s.kind = team::EventKind::ThreeTeams;
    s.typedOnly = true;
    s.listCaption = team::kindCaption(s.kind);
    s.countHeads[0] = QStringLiteral("Wins:");
    s.countHeads[1] = QStringLiteral("Score :");
    // Team 1's counts of round 1 stand under the caption "TEAM 3 Final Results" on this form.
    s.rounds = threeTeamRounds(QStringLiteral("Kumite"), QStringLiteral("TEAM 3 Final Results"),
                               {QStringLiteral("BrowseEquipo4ScoreBoard4"), QStringLiteral("BrowseEquipo4ScoreBoard5"),
                                QStringLiteral("BrowseEquipo4ScoreBoard51")});
    s.prints = {{QStringLiteral("?BUTTON2"), QStringLiteral("Print Round 1"), QStringLiteral("GLO:PrintEquipo3"),
                 QStringLiteral("ReporteKumiteEquipo3")},
                {QStringLiteral("?BUTTON3"), QStringLiteral("Print Round 2"), QStringLiteral("GLO:PrintEquipo3Finales"),
                 QStringLiteral("ReporteKumiteEquipo3Finales")}};
    s.listColor = fw::rgb(192, 255, 255);
    // Team 2's second match (the fourth team's panel) and the final have their draw bouts' buttons only.
    s.lookupButtons = lookupNumbers(17, {{Panel::E1R1A, 1, {9, 10, 11, 12, 13}, 14},
                                         {Panel::E2R1R, 2, {21, 22, 23, 24, 25}, 26},
                                         {Panel::E3R1A, 3, {32, 36, 35, 33, 37}, 34},
                                         {Panel::E4R1R, 0, {}, 4},
                                         {Panel::W1R3R, 0, {}, 15},
                                         {Panel::W2R3R, 0, {}, 16}});
    s.stored = threeTeamStored();
    // and the kumite final's win boxes, a member's score, the draw bouts' numbers and every on-deck box
    s.secondNames = threeTeamSecondNames();
    // Adds to the shared three-team names already in the set. Assigning instead of merging would
    // lose the head fields, draw switches and colours put there just before.
    s.secondNames.merge(fieldNames(
        {"RESULTADOC1BEW1R3R", "RESULTADOC2BEW1R3R", "RESULTADOC3BEW1R3R", "RESULTADOC4BEW1R3R", "RESULTADOC5BEW1R3R",
         "RESULTADODBEW1R3R", "RESULTADOC1EW2R3R", "RESULTADOC2BW2R3R", "RESULTADOC3BEW2R3R", "RESULTADOC4BEW2R3R",
         "RESULTADOC5BEW2R3R", "RESULTADODBEW2R3R", "PUNTOSC2W1R3R", "COMBATID16", "COMBATID26", "COMBATID36"}));
    for (int k = 1; k <= 18; ++k)
        s.secondNames.insert(QStringLiteral("ONDECK%1").arg(k));
    return s;
}

Shape buildKata()
{
    // A fresh copy, independent of the object threeTeams() returns. The count heads, list colour
    // and look-up buttons are not set again below and so stay as in the kumite form.
    Shape s = buildThree();
    s.form = QStringLiteral("UpdateEquipo3Kata");
    s.list = QStringLiteral("BrowseEquipo3Kata");
    s.caption = QStringLiteral("Three (3) Teams Kata Competition");
    s.modality = QStringLiteral("Kata Equipo"); // as the other team kata forms give it
    s.kind = team::EventKind::ThreeTeamKata;
    // Computed again because the copy still holds the caption of the kumite kind.
    s.listCaption = team::kindCaption(s.kind);
    s.kata = true;
    s.typedOnly = false;
    s.withdrawals = false;
    s.activeCode = true;
    // The judges score the kata bouts in the kata lists, which read nothing of the match: no round buttons.
    s.rounds = threeTeamRounds(QStringLiteral("Kata"), QStringLiteral("TEAM 1 Final Results"), {{}, {}, {}});
    // threeTeamRounds filled in "?BUTTON4", "?BUTTON4:2" and "?BUTTON4:3". The bout lists below
    // use those same names, so leaving them here would give one control two roles.
    for (RoundShape& r : s.rounds)
        r.button.clear();
    s.prints = {{QStringLiteral("?BUTTON2"), QStringLiteral("Print Round 1"), QStringLiteral("GLO:PrintEquipo3"),
                 QStringLiteral("ReporteKataEquipo3")},
                {QStringLiteral("?BUTTON3"), QStringLiteral("Print Round 2"), QStringLiteral("GLO:PrintEquipo3Finales"),
                 QStringLiteral("ReporteKataEquipo3Finales")}};
    // in the order of the window's bottom row, before the two prints
    s.boutLists = {
        {QStringLiteral("?BUTTON4:2"), QStringLiteral("Traditional"), QStringLiteral("BrouseKataTradicionTeaml")},
        {QStringLiteral("?BUTTON4:3"), QStringLiteral("WKF 3"), QStringLiteral("BrowseKataEventJ31")},
        {QStringLiteral("?BUTTON4"), QStringLiteral("WKF 5"), QStringLiteral("BrowseKataEvent1")},
        {QStringLiteral("?BUTTON4:4"), QStringLiteral("WKF 7"), QStringLiteral("BrowseKataEventJ71")}};
    // Receives the shape as filled so far, with the kata rounds in place but secondNames still the
    // kumite set. Keep this order in mind when moving lines here.
    s.stored = kataMatchStored(s);
    // Replaces the copied set rather than adding to it, so the kumite-only entries, such as the
    // final's win boxes and the on-deck boxes, go back to plain names.
    s.secondNames = threeTeamSecondNames();
    return s;
}

} // namespace

// The local static is built on the first call, so the field layout is not needed before then. The
// object lives until the program ends, and callers may keep the reference or its address.
const Shape& fourTeams()
{
    static const Shape s = buildFour();
    return s;
}
const Shape& threeTeams()
{
    static const Shape s = buildThree();
    return s;
}
const Shape& threeTeamKata()
{
    static const Shape s = buildKata();
    return s;
}

// Points at the same objects the three getters return, so shapes can be compared by address. The
// first call builds those not yet built.
const std::vector<const Shape*>& shapes()
{
    static const std::vector<const Shape*> all = {&fourTeams(), &threeTeams(), &threeTeamKata()};
    return all;
}

QString controlOf(db::Field f)
{
    return QLatin1Char('?') + fw::fieldName(f);
}

// On the four-team form "KE212:DESEMPATE1" becomes "?KE212:DESEMPATE1:2", because the set holds
// DESEMPATE1, while "KE212:DESEMPATE3" becomes "?KE212:DESEMPATE3".
QString controlOf(const Shape& shape, const QString& use)
{
    const QString plain = QLatin1Char('?') + use;
    return shape.secondNames.count(use.section(QLatin1Char(':'), 1)) ? plain + QStringLiteral(":2") : plain;
}

QString controlOf(const Shape& shape, db::Field f)
{
    return controlOf(shape, fw::fieldName(f));
}

// The exact reverse of controlOf's choice, so the two never give the same name. It only forms the
// name and doesn't check that the form has such a second control.
QString otherControlOf(const Shape& shape, db::Field f)
{
    return shape.secondNames.count(bare(f)) ? controlOf(f) : controlOf(f) + QStringLiteral(":2");
}

// Rows come out by round, then side, then bout, six per side: 48 for the four-team shape and 36
// for a three-team one. Kiken names are filled in for the kata match too, so users of the rows
// must consult withdrawals first.
std::vector<BoutRow> boutTable(const Shape& shape)
{
    const team::TeamLayout& l = team::TeamLayout::get();
    std::vector<BoutRow> out;
    for (int r = 0; r < static_cast<int>(shape.rounds.size()); ++r)
        for (int side = 0; side < 2; ++side) {
            const team::PanelFields& p = l.panel(shape.rounds[static_cast<size_t>(r)].side[side]);
            // Runs one past the members on purpose: the extra step takes the panel's tiebreak as
            // bout 5.
            for (int b = 0; b <= team::kMembers; ++b) {
                const team::Member& m = b < team::kMembers ? p.members[static_cast<size_t>(b)] : p.tiebreak;
                // Filled by position, and the last five values are all strings, so a swapped pair
                // would compile unnoticed. Keep the order of BoutRow: win box, kiken, win, score,
                // name.
                out.push_back({r, side, b, controlOf(shape, m.winBox), controlOf(shape, m.kiken),
                               controlOf(shape, m.score.result), controlOf(shape, m.score.points),
                               controlOf(shape, m.name)});
            }
        }
    return out;
}

// Returns a reference into the table, which must therefore outlive its use. If no opposite row
// exists the given row itself comes back, so a caller can detect that by comparing addresses when
// the row comes from the table.
const BoutRow& opponent(const std::vector<BoutRow>& table, const BoutRow& row)
{
    for (const BoutRow& o : table)
        if (o.round == row.round && o.bout == row.bout && o.side != row.side)
            return o;
    return row;
}

// Two switches per round, side by side: round 2, side 1 reads index 5, the sixth switch. Round and
// side count from 0 and are not checked.
QString drawBox(const Shape& shape, int round, int side)
{
    return controlOf(shape, team::TeamLayout::get().event().draw[static_cast<size_t>(2 * round + side)]);
}

// The decision box belongs to the panel, not to the round number, so it is reached through the
// panel the shape puts on that side.
QString hanteiBox(const Shape& shape, int round, int side)
{
    return controlOf(shape, team::TeamLayout::get().panel(shape.rounds[static_cast<size_t>(round)].side[side]).hantei);
}

// Numbering starts at 6 for the knock-out and at 4 otherwise. Round 1, side 0 is "?GROUP8" with
// four teams and "?GROUP6" with three.
QString drawGroup(const Shape& shape, int round, int side)
{
    return QStringLiteral("?GROUP%1").arg((shape.knockout ? 6 : 4) + 2 * round + side);
}

QString lookupButton(int n)
{
    return n == 1 ? QStringLiteral("?CALLLOOKUP") : QStringLiteral("?CALLLOOKUP:%1").arg(n);
}

// On the four-team form the tatami field finds 37 and gives "?CALLLOOKUP:37". An unlisted field
// and one listed with 0 both give an empty string, so callers should test for that before using
// the name.
QString lookupButton(const Shape& shape, db::Field f)
{
    const auto it = shape.lookupButtons.find(bare(f));
    return it == shape.lookupButtons.end() || it->second <= 0 ? QString() : lookupButton(it->second);
}

// The team counts from 1, so the 0 of a carried side must not be passed: it would index before the
// start of teamId. Team 4 on a three-team form has no entry and gives an empty name.
QString teamButton(const Shape& shape, int team)
{
    return lookupButton(shape, team::TeamLayout::get().event().teamId[static_cast<size_t>(team - 1)]);
}

// Team 0 alone is not enough: in the three-team shapes Team 2 stands in round index 1 with team 0
// as well, and the round test keeps the colour off that panel.
bool showsColour(const Shape& shape, int round, int side)
{
    return shape.rounds[static_cast<size_t>(round)].team[side] == 0 && round >= 2;
}

// Pictures are numbered from 1 across the rounds, and the first has no suffix: round 0, side 0 is
// "?IMAGE2", and round 1, side 0 is "?IMAGE2:3".
QString winPicture(int round, int side)
{
    const int n = 2 * round + side + 1;
    return n == 1 ? QStringLiteral("?IMAGE2") : QStringLiteral("?IMAGE2:%1").arg(n);
}

} // namespace qv::arenadesk::team_events
