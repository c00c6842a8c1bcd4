/*
 * Moves a team event's bouts between its database record and the counting rules, and writes the
 * counted results back. A read step turns the panels into plain inputs, the count works on those,
 * and an apply step stores tallies, win flags, places, carried team blocks and the kind mark;
 * knockout and round robin each have their own pair. Reading is finished before the first write,
 * so the carries cannot change the input of the count that produced them. Win boxes are a separate
 * step: the readers look at the Win entries, so a changed box counts once takeWinBoxes has copied
 * it over.
 */
#include "team_rules/event_count.h"

#include <algorithm>
#include <array>

#include "database/fitted.h"
#include "database/record.h"
#include "database/schema.h"

namespace qv::team {

namespace {

std::size_t at(int i)
{
    return static_cast<std::size_t>(i);
}

const TeamLayout& layout()
{
    return TeamLayout::get();
}

// A value as the field keeps it (decimals rounded to the field's places), set only when it differs.
void put(db::Record& r, db::Field f, const db::Value& v)
{
    const db::FieldDef& def = r.def().fields()[at(f.index)];
    if (const auto* d = std::get_if<Dec>(&v); d && def.type.type == db::Type::Decimal)
        db::putFitted(r, f.index, d->rounded(def.type.places));
    else
        db::putFitted(r, f.index, v);
}

void putTally(db::Record& r, const Score& s, const Tally& t)
{
    put(r, s.result, t.won);
    put(r, s.points, t.points);
}

// Round r's draw switches: 2r-1 for its first side, 2r for its second.
int drawSwitch(Panel p)
{
    // The value is the zero-based index into EventFields::draw: W1R3R is 4, and draw[4] is
    // DESEMPATE5, the 2r-1 switch of round 3.
    return static_cast<int>(p); // panels come in round order, two per round
}

// The team a first-round panel holds: team t's own panel.
Panel teamPanel(int t)
{
    // Holds for t from 1 to 4. The results use 0 for an undecided team, which would index before
    // the array, so callers test for it first.
    static constexpr Panel kPanels[kTeams] = {Panel::E1R1A, Panel::E2R1R, Panel::E3R1A, Panel::E4R1R};
    return kPanels[t - 1];
}

// The 14 texts of a team block, from one panel to another, by role; a blank block when `from` holds no team.
void copyBlock(db::Record& r, const PanelFields* from, const PanelFields& to)
{
    auto text = [&](db::Field f) { return from ? db::Value(r.str(f)) : db::Value(QString()); };
    for (auto [src, dst] : {std::pair{from ? from->team : db::Field{}, to.team},
                            {from ? from->municipality : db::Field{}, to.municipality},
                            {from ? from->coach : db::Field{}, to.coach},
                            {from ? from->dojo : db::Field{}, to.dojo}})
        put(r, dst, text(src));
    // Four head texts and 5 x 2 member texts make the 14. Scores, win boxes and the tiebreaker
    // stay as the target panel has them.
    for (int m = 0; m < kMembers; ++m) {
        const Member* src = from ? &from->members[at(m)] : nullptr;
        const Member& dst = to.members[at(m)];
        put(r, dst.name, src ? db::Value(r.str(src->name)) : db::Value(QString()));
        put(r, dst.dojo, src ? db::Value(r.str(src->dojo)) : db::Value(QString()));
    }
}

QString teamName(const db::Record& r, int t)
{
    // Reads the first-round panel. The knockout's carries write to rounds 3 and 4 and leave it
    // alone; the round robin's fill team 4's panel with team 2, so there team 4 would come back
    // under team 2's name.
    return r.str(layout().panel(teamPanel(t)).team);
}

} // namespace

EventKind kindOf(const db::Record& event)
{
    // A stored number that matches no enumerator is cast as it is, and opensAs then refuses it for
    // each of the named kinds.
    return static_cast<EventKind>(event.dec(layout().event().shape).toInt());
}

bool opensAs(const db::Record& event, EventKind kind)
{
    const EventKind k = kindOf(event);
    return k == EventKind::Unmarked || k == kind;
}

std::vector<db::Value> kindsOpenedAs(EventKind kind)
{
    // The same two values opensAs accepts; a change to one has to be made in the other, or a list
    // would show events its form refuses.
    return {db::Value(db::DecimalValue::fromInt(static_cast<int>(EventKind::Unmarked))),
            db::Value(db::DecimalValue::fromInt(static_cast<int>(kind)))};
}

QString kindCaption(EventKind kind)
{
    switch (kind) {
    case EventKind::FourTeams:
        return QStringLiteral("4 Team Kumite Competition");
    case EventKind::ThreeTeams:
        return QStringLiteral("3 Team Kumite Competition");
    case EventKind::ThreeTeamKata:
        return QStringLiteral("3 Team Kata Competition");
    case EventKind::Unmarked:
        break;
    }
    return QStringLiteral("team event of no kind yet");
}

QString wrongKindMessage(EventKind kind)
{
    return QStringLiteral("This event is not a %1. Open it from the list of its own kind.").arg(kindCaption(kind));
}

SideBouts readSide(const db::Record& event, Panel panel)
{
    const PanelFields& p = layout().panel(panel);
    SideBouts s;
    for (int m = 0; m < kMembers; ++m) {
        s.won[at(m)] = event.dec(p.members[at(m)].score.result);
        s.points[at(m)] = event.dec(p.members[at(m)].score.points);
    }
    s.drawWon = event.dec(p.tiebreak.score.result);
    s.drawPoints = event.dec(p.tiebreak.score.points);
    s.drawShown = !event.dec(layout().event().draw[at(drawSwitch(panel))]).isZero();
    s.hantei = event.dec(p.hantei);
    return s;
}

const std::vector<WinBox>& winBoxes(int rounds)
{
    // By rounds: the boxes of rounds 1 to r, two panels of six bouts a round.
    static const std::array<std::vector<WinBox>, kPanels / 2 + 1> byRounds = [] {
        // One list grows panel by panel and is copied after each odd panel, so out[1] has 12
        // entries, out[2] 24 and out[4] 48, while out[0] stays empty.
        std::array<std::vector<WinBox>, kPanels / 2 + 1> out;
        std::vector<WinBox> boxes;
        for (int p = 0; p < kPanels; ++p) {
            const PanelFields& panel = layout().panel(static_cast<Panel>(p));
            for (const Member& m : panel.members)
                boxes.push_back({m.winBox, m.score.result});
            boxes.push_back({panel.tiebreak.winBox, panel.tiebreak.score.result});
            if (p % 2 == 1)
                out[at(p / 2 + 1)] = boxes;
        }
        return out;
    }();
    // A count outside 0 to 4 is clamped: 7 rounds give the list of all four. The lists are static,
    // so the reference stays valid for callers that keep it.
    return byRounds[at(std::clamp(rounds, 0, kPanels / 2))];
}

db::Value winOf(const db::Record& event, const WinBox& w)
{
    const db::FieldDef& def = event.def().fields()[at(w.win.index)];
    return Dec::fromInt(event.dec(w.box).isZero() ? 0 : 1).rounded(def.type.places);
}

void takeWinBoxes(db::Record& event, int rounds)
{
    for (const WinBox& w : winBoxes(rounds))
        put(event, w.win, winOf(event, w));
}

KnockoutInput readKnockout(const db::Record& event)
{
    KnockoutInput in;
    for (int p = 0; p < kPanels; ++p)
        in.panels[at(p)] = readSide(event, static_cast<Panel>(p));
    return in;
}

void applyKnockout(db::Record& r, const KnockoutResult& res)
{
    const TeamLayout& l = layout();
    const EventFields& e = l.event();
    for (int m = 0; m < 4; ++m) {
        // Panels 2m and 2m+1 are the two sides of round m+1. For rounds 1 and 2 these side fields
        // are the same record fields as TeamFields::round1, so the summary loop further down need
        // not write that one.
        putTally(r, l.panel(static_cast<Panel>(2 * m)).side, res.rounds[at(m)].a);
        putTally(r, l.panel(static_cast<Panel>(2 * m + 1)).side, res.rounds[at(m)].b);
    }
    for (int t = 1; t <= kTeams; ++t)
        put(r, e.matchWon[at(t - 1)], Dec::fromInt(res.wonFirst[at(t - 1)] ? 1 : 0));

    // The carries: each slot of the final and of round 4 takes its team's block and ID, or nothing while undecided.
    const std::array<int, 4> slotTeam{res.finalists[0], res.finalists[1], res.losers[0], res.losers[1]};
    // One index s picks from slotTeam, slotPanels and EventFields::slotTag, so the three must keep
    // the same order.
    const Panel slotPanels[4] = {Panel::W1R3R, Panel::W2R3R, Panel::L1R4A, Panel::L2R4A};
    for (int s = 0; s < 4; ++s) {
        const int t = slotTeam[at(s)];
        // Team 0 blanks the block and sets the tag to 0, which clears the carry of an earlier
        // count when a result is taken back.
        copyBlock(r, t ? &l.panel(teamPanel(t)) : nullptr, l.panel(slotPanels[s]));
        put(r, e.slotTag[at(s)], Dec::fromInt(t ? r.lng(e.teamId[at(t - 1)]) : 0));
    }

    for (int p = 0; p < 4; ++p) {
        const int t = res.places[at(p)];
        put(r, e.places[at(p)].name, t ? teamName(r, t) : QString());
        put(r, e.places[at(p)].result, t ? res.placeTally[at(p)].won : Dec());
        put(r, e.places[at(p)].points, t ? res.placeTally[at(p)].points : Dec());
    }

    for (int t = 1; t <= kTeams; ++t) {
        const TeamFields& tf = l.team(t);
        put(r, tf.place[at(static_cast<int>(Teams::Four))], res.finalCount[at(t - 1)]);
        putTally(r, tf.round2, res.second[at(t - 1)]);
        putTally(r, tf.bothMatches, res.total[at(t - 1)]);
        // For teams 1 and 2 bothMatches and the four-team total name the same fields, so this
        // write repeats the one before; teams 3 and 4 keep two copies.
        putTally(r, tf.total[at(static_cast<int>(Teams::Four))], res.total[at(t - 1)]);
    }
    put(r, e.shape, Dec::fromInt(static_cast<int>(EventKind::FourTeams)));
}

RoundRobinInput readRoundRobin(const db::Record& event)
{
    RoundRobinInput in;
    for (int s = 0; s < 6; ++s)
        in.sides[at(s)] = readSide(event, static_cast<Panel>(s));
    return in;
}

void applyRoundRobin(db::Record& r, const RoundRobinResult& res, EventKind kind)
{
    const TeamLayout& l = layout();
    const EventFields& e = l.event();
    // Team 2 fights round 2 in the fourth team's panel, Team 3 and Team 1 the last round in the final's panels.
    copyBlock(r, &l.panel(Panel::E2R1R), l.panel(Panel::E4R1R));
    put(r, e.teamId[3], r.value(e.teamId[1]));
    copyBlock(r, &l.panel(Panel::E1R1A), l.panel(Panel::W2R3R));
    copyBlock(r, &l.panel(Panel::E3R1A), l.panel(Panel::W1R3R));

    for (int m = 0; m < 3; ++m) {
        putTally(r, l.panel(static_cast<Panel>(2 * m)).side, res.rounds[at(m)].a);
        putTally(r, l.panel(static_cast<Panel>(2 * m + 1)).side, res.rounds[at(m)].b);
    }
    for (int s = 0; s < 6; ++s)
        put(r, e.matchWon[at(s)], Dec::fromInt(res.won[at(s)] ? 1 : 0));
    const auto three = at(static_cast<int>(Teams::Three));
    for (int t = 1; t <= 3; ++t) {
        const TeamFields& tf = l.team(t);
        putTally(r, tf.round2, res.second[at(t - 1)]);
        putTally(r, tf.total[three], res.total[at(t - 1)]);
        // The place field of a three-team event takes the number of matches won, not a rank; the
        // ranked names follow below. The loop stops at team 3 because team 4's three-team fields
        // are unset.
        put(r, tf.place[three], res.matchWins[at(t - 1)]);
    }

    for (int p = 0; p < 3; ++p) {
        const int t = res.places[at(p)];
        QString text = t ? teamName(r, t) : QString();
        // An undecided first place stays empty and gets no gold figure. Unlike the knockout, this
        // loop leaves the result and points of the places, and the fourth place, as they stand.
        if (p == 0 && t)
            text = goldText(text, res.goldFigure, res.goldValue);
        put(r, e.places[at(p)].name, text);
    }
    put(r, e.shape, Dec::fromInt(static_cast<int>(kind)));
}

void readyUp(db::Record& r, int rounds)
{
    const EventFields& e = layout().event();
    bool anyOther = false;
    const Member* ao = nullptr;
    const Member* aka = nullptr;
    // Box 17, counted from 0, gives round 17 / 6 = 2 and bout 17 % 6 = 5: the draw bout of round
    // 3, found in panels 4 and 5. There are 24 boxes, so rounds may be 4 at most.
    for (int box = 0; box < 6 * rounds; ++box) {
        const Dec v = r.dec(e.onDeck[at(box)]);
        if (v != Dec::fromInt(1)) {
            // A value other than 0 or 1 calls no bout, but it does keep the shown pair from being
            // cleared below.
            anyOther = anyOther || !v.isZero();
            continue;
        }
        const int round = box / 6, bout = box % 6;
        const PanelFields& a = layout().panel(static_cast<Panel>(2 * round));
        const PanelFields& b = layout().panel(static_cast<Panel>(2 * round + 1));
        ao = bout < kMembers ? &a.members[at(bout)] : &a.tiebreak;
        aka = bout < kMembers ? &b.members[at(bout)] : &b.tiebreak;
    }
    if (ao) {
        put(r, e.readyAo, r.str(ao->name));
        put(r, e.readyDojoAo, r.str(ao->dojo));
        put(r, e.readyAka, r.str(aka->name));
        put(r, e.readyDojoAka, r.str(aka->dojo));
    } else if (!anyOther) {
        for (db::Field f : {e.readyAo, e.readyDojoAo, e.readyAka, e.readyDojoAka})
            put(r, f, QString());
    }
}

KnockoutResult countFourTeamEvent(db::Record& event)
{
    KnockoutResult res = countKnockout(readKnockout(event));
    applyKnockout(event, res);
    return res;
}

RoundRobinResult countThreeTeamEvent(db::Record& event, EventKind kind)
{
    // The kind does not reach the counting: kumite and kata events are counted alike and differ in
    // the mark applyRoundRobin stores.
    RoundRobinResult res = countRoundRobin(readRoundRobin(event));
    applyRoundRobin(event, res, kind);
    return res;
}

} // namespace qv::team
