// The kumite bracket rules: the draw with a seeded generator, and the eight-competitor advancement.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "kumite_rules/bracket8.h"
#include "kumite_rules/draw.h"
#include "kumite_rules/registrations.h"
#include "database/fields/KumiteIndividual.h"
#include "database/record.h"
#include "eight_chart.h"

using namespace qv;
using namespace qv::kumite;
using namespace qv::kumite::test;

namespace {

// ------------------------------------------------------------------------------------------------------ draw

std::vector<Entry> competitors(int n, const std::function<QString(int)>& dojo)
{
    std::vector<Entry> out;
    // Competitors count from 1 while the vector counts from 0, so index 2 holds "Competitor 3".
    for (int i = 1; i <= n; ++i)
        out.push_back({QStringLiteral("Competitor %1").arg(i), dojo(i)});
    return out;
}

// Gives each competitor a dojo of their own, so a draw over these entries can be refused only for
// two byes in one pair, not for a shared dojo.
QString ownDojo(int i)
{
    return QStringLiteral("Dojo %1").arg(i);
}

int byes(const std::vector<Entry>& e)
{
    return static_cast<int>(std::count_if(e.begin(), e.end(), [](const Entry& x) { return x.isBye(); }));
}

// One row of the draw tables. A count in `draws` must hold for each seed, so a row fixes it only
// where the shuffle cannot matter: 1 when any first draw is acceptable, or the limit when none can
// be.
struct DrawCase {
    const char* what;
    int size;
    std::vector<Entry> qualifying;
    int pattern;
    bool accepted;
    int draws; // -1: any number up to the limit
    // Comes last with a default so that the ordinary rows can leave it out; the elite rows spell
    // out true and take their size from eliteDrawSize.
    bool elite = false;
};

class DrawTable : public ::testing::TestWithParam<DrawCase> {};

TEST_P(DrawTable, FillsShufflesAndRedrawsWithinTheLimit)
{
    const DrawCase& c = GetParam();
    const DrawSize& size = c.elite ? eliteDrawSize(c.size) : drawSize(c.size);
    // Three different shuffles per row; each seed gets a fresh scratch and counter list, so
    // nothing carries over from one draw to the next.
    for (unsigned seed : {1u, 7u, 2024u}) {
        MemoryScratch scratch;
        // Collects what drawBracket reports through its callback. The check on back() below needs
        // at least one report, even when the first draw stays.
        std::vector<int> counters;
        const DrawResult r = drawBracket(size, c.qualifying, c.pattern, seededRandom(seed), scratch,
                                         [&](int n) { counters.push_back(n); });
        SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
        ASSERT_EQ(r.entries.size(), static_cast<size_t>(c.size));
        EXPECT_EQ(r.accepted, c.accepted);
        // Judges the returned entries again under the size's own dojo rule, so the flag cannot
        // disagree with the pairs that are handed out.
        EXPECT_EQ(r.accepted, pairsAcceptable(r.entries, size.dojosApart));
        if (c.draws >= 0) {
            EXPECT_EQ(r.draws, c.draws);
        }
        EXPECT_LE(r.draws, size.drawLimit());
        EXPECT_EQ(counters.back(), size.counterStop);
        // The first `size` qualifying competitors are all placed, each once; every other entry is a bye.
        const size_t placed = std::min(c.qualifying.size(), static_cast<size_t>(c.size));
        // Counting by equality needs distinct entries within a row, which the numbered names
        // provide. With nine in a draw of eight, placed is 8, so "Competitor 9" at index 8 must be
        // found 0 times.
        for (size_t i = 0; i < c.qualifying.size(); ++i)
            EXPECT_EQ(std::count(r.entries.begin(), r.entries.end(), c.qualifying[i]), i < placed ? 1 : 0) << i;
        // In the blank-name row placed is 8 and no bye is expected, so an entry with a dojo but no
        // name must not count as a bye.
        EXPECT_EQ(byes(r.entries), c.size - static_cast<int>(placed));
    }
}

std::vector<DrawCase> drawCases()
{
    const auto oneDojo = [](int) { return QStringLiteral("Shotokan"); };
    // Starts from eight distinct dojos, so the cleared name is the one thing that differs from the
    // plain eight-competitor row.
    std::vector<Entry> blankName = competitors(8, ownDojo);
    blankName[2].name.clear(); // still holds its place: nobody takes it over
    // Competitors 2 and 6 lose their dojo. They clash only when drawn into the same pair, which
    // depends on the seed, hence the open draw count in their row.
    std::vector<Entry> twoBlankDojos = competitors(8, ownDojo);
    twoBlankDojos[1].dojo.clear();
    twoBlankDojos[5].dojo.clear();
    // The bye rows follow from counting pairs. Three competitors in eight leave 5 byes for 4
    // pairs, so two byes always meet and the draw runs to 49. Four leave 4 byes, which fit one to
    // a pair, so some draw is acceptable but its number depends on the shuffle. The same holds for
    // eight in sixteen: 8 byes, 8 pairs. Where more register than fit, the surplus is cut first,
    // so nine of distinct dojos behave like eight.
    return {
        {"no competitor", 8, {}, 1, false, 49},
        {"three: pairs of byes every time", 8, competitors(3, ownDojo), 1, false, 49},
        {"four", 8, competitors(4, ownDojo), 1, true, -1},
        {"five", 8, competitors(5, ownDojo), 2, true, -1},
        {"five, third pattern", 8, competitors(5, ownDojo), 3, true, -1},
        {"eight of eight dojos: the first draw stays", 8, competitors(8, ownDojo), 1, true, 1},
        {"nine: the first eight", 8, competitors(9, ownDojo), 1, true, 1},
        {"eight of one dojo: the limit", 8, competitors(8, oneDojo), 1, false, 49},
        {"blank dojos count as one dojo", 8, twoBlankDojos, 1, true, -1},
        {"a blank name keeps its place", 8, blankName, 1, true, 1},
        {"sixteen of one dojo: the limit", 16, competitors(16, oneDojo), 1, false, 99},
        {"ten of sixteen", 16, competitors(10, ownDojo), 1, true, -1},
        {"eight of sixteen: a bye beside each", 16, competitors(8, ownDojo), 2, true, -1},
        {"seventeen: the first sixteen", 16, competitors(17, ownDojo), 1, true, 1},
        {"four of one dojo in a four: the limit", 4, competitors(4, oneDojo), 1, false, 29},
        {"three of four", 4, competitors(3, ownDojo), 2, true, -1},
    };
}

INSTANTIATE_TEST_SUITE_P(Sizes, DrawTable, ::testing::ValuesIn(drawCases()));

// The elite rows: one dojo may meet, and the limits of their own counters.
std::vector<DrawCase> eliteDrawCases()
{
    // Builds a dojo function that returns one fixed name. The lambda keeps only the pointer, which
    // stays valid because the callers pass string literals.
    const auto dojo = [](const char* name) { return [name](int) { return QString::fromLatin1(name); }; };
    // Among these rows it is the size of eight that lets one dojo meet: eight from one dojo pass
    // on the first draw, while four or sixteen from one dojo are refused up to 29 and 49 draws.
    // Two byes in a pair are refused in eight as well, so three competitors, with 5 byes for 4
    // pairs, still run to the limit.
    return {
        {"eight of one dojo: one dojo may meet, the first draw stays", 8, competitors(8, dojo("Shotokan")), 1, true, 1,
         true},
        {"three in eight: byes pair up every time, 29 draws", 8, competitors(3, ownDojo), 1, false, 29, true},
        {"no competitor in eight: 29 draws", 8, {}, 2, false, 29, true},
        {"five in eight", 8, competitors(5, dojo("Shotokan")), 2, true, -1, true},
        {"nine in eight: the first eight", 8, competitors(9, ownDojo), 3, true, 1, true},
        {"four of one dojo in four: 29 draws", 4, competitors(4, dojo("Goju")), 1, false, 29, true},
        {"three in four", 4, competitors(3, ownDojo), 3, true, -1, true},
        {"sixteen of one dojo: 49 draws", 16, competitors(16, dojo("Wado")), 1, false, 49, true},
        {"nine in sixteen", 16, competitors(9, ownDojo), 2, true, -1, true},
    };
}

// Runs the same DrawTable body as the suite above; googletest needs a different prefix for each
// instantiation of one fixture.
INSTANTIATE_TEST_SUITE_P(EliteSizes, DrawTable, ::testing::ValuesIn(eliteDrawCases()));

TEST(Draw, PairsNeverHoldTwoByesOrOneDojoWhenAccepted)
{
    // Six in eight leave 2 byes for 4 pairs, so both reasons for a redraw can occur, yet an
    // acceptable draw exists.
    std::vector<Entry> field = competitors(6, ownDojo);
    field[3].dojo = field[0].dojo; // two of one dojo
    for (unsigned seed = 1; seed <= 40; ++seed) {
        MemoryScratch scratch;
        // The pattern runs through 1 to 3 with the seed: seed 1 gives 2, seed 2 gives 3, seed 3
        // gives 1.
        const DrawResult r = drawBracket(drawSize(8), field, 1 + seed % 3, seededRandom(seed), scratch);
        ASSERT_TRUE(r.accepted) << seed;
        // Neighbours at an even index and the one after it form a pair: 0 and 1, 2 and 3, up to 6
        // and 7.
        for (size_t i = 0; i < 8; i += 2) {
            EXPECT_FALSE(r.entries[i].isBye() && r.entries[i + 1].isBye());
            EXPECT_FALSE(sameText(r.entries[i].dojo, r.entries[i + 1].dojo));
        }
    }
}

TEST(Draw, AScratchThatFailsStopsTheDraw)
{
    // A scratch that refuses to store and has nothing to give back, to show that the draw reports
    // such a failure instead of returning a bracket.
    struct Failing : Scratch {
        bool store(const std::vector<Entry>&) override { return false; }
        std::optional<Entry> place(int) override { return std::nullopt; }
    } scratch;
    // Eight distinct dojos would pass on the first draw, so a refusal here can come only from the
    // scratch. The failed attempt is not counted, which leaves draws at 0.
    const DrawResult r = drawBracket(drawSize(8), competitors(8, ownDojo), 1, seededRandom(3), scratch);
    EXPECT_TRUE(r.failed);
    EXPECT_FALSE(r.accepted);
    EXPECT_EQ(r.draws, 0);
}

TEST(Draw, TextsTooLongToMatchSaySo)
{
    EXPECT_FALSE(tooLongToMatch(QStringLiteral("Senior Male -75kg"), QStringLiteral("Adults"), 20));
    // Trailing blanks do not count: the text is 23 characters long, but 20 without them, which
    // just fits. An empty division fits too.
    EXPECT_FALSE(tooLongToMatch(QStringLiteral("12345678901234567890   "), QString(), 20));
    // The category has 30 characters against a limit of 20, while "Adults" fits, so the message
    // must name the category alone.
    const auto m = tooLongToMatch(QStringLiteral("Senior Male Under Seventy-Five"), QStringLiteral("Adults"), 20);
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->contains(QLatin1String("category")));
    EXPECT_FALSE(m->contains(QLatin1String("division")));
    // sameText ignores trailing blanks but not letter case.
    EXPECT_TRUE(sameText(QStringLiteral("Kata  "), QStringLiteral("Kata")));
    EXPECT_FALSE(sameText(QStringLiteral("kata"), QStringLiteral("Kata")));
}

// ----------------------------------------------------------------------------------------- eight, advancing

QString name(const db::Record& r, const Slot& s)
{
    // A slot holds field numbers rather than texts; the name itself is read from the record.
    return r.str(s.name);
}

// Every round decided: 1, 4, 5, 8 win round one; 1 and 8 the semi-finals; 1 the final; 4 and 7 the repechage;
// 7 the bronze bout.
db::Record decidedChart()
{
    // Each round is flagged only after advance has seated its competitors, the way a bracket is
    // filled bout by bout.
    db::Record r = filledChart();
    setFlags(r, {{"RESULTADOC1B", 1}, {"RESULTADOC4B", 1}, {"RESULTADOC5B", 1}, {"RESULTADOC8B", 1}});
    eight::advance(r);
    // The first semi-final seats C1 and C4 and goes to C1; the second seats C5 and C8 and goes to
    // C8.
    setFlags(r, {{"RRONDAA2R", 1}, {"RRONDAB2A", 1}});
    eight::advance(r);
    // C1 wins the final. In the repechage C4 beats C2 on side A and C7 beats C5 on side B.
    setFlags(r, {{"RFINALA3R", 1}, {"RREPECA1B", 1}, {"RREPECA1AA", 1}});
    eight::advance(r);
    // C4 sits in this seat and is about to lose the bronze bout; the 3 points must be there before
    // the last advance so that they reach the bronze loser's medal row.
    r.set(eight::seats().repWinA.points, db::DecimalValue::fromInt(3));
    setFlags(r, {{"RREPECA1W_B", 1}});
    eight::advance(r);
    return r;
}

TEST(Eight, ACompleteBracketGivesTheMedalsAndSettlesInOnePass)
{
    const auto& s = eight::seats();
    db::Record r = decidedChart();
    // repechage A: beaten by finalist A in round one (2) and in the semi-final (4); B: 7 and 5
    const std::pair<const Slot&, const char*> seated[] = {
        {s.semiAR, "C1"}, {s.semiAA, "C4"},   {s.semiBR, "C5"},  {s.semiBA, "C8"}, {s.finalA, "C1"},
        {s.finalB, "C8"}, {s.champion, "C1"}, {s.repA1, "C2"},   {s.repA2, "C4"},  {s.repB1, "C7"},
        {s.repB2, "C5"},  {s.repWinA, "C4"},  {s.repWinB, "C7"}, {s.bronze, "C7"}};
    for (const auto& [seat, who] : seated)
        EXPECT_EQ(name(r, seat), who) << "name field " << seat.name;
    // The dojo travels with the name from seat to seat: C1 arrives as champion with D1.
    EXPECT_EQ(r.str(s.champion.dojo), "D1");
    // Medal fields are plain field numbers, not slots, so they are read from the record directly.
    const std::pair<int, const char*> medals[] = {
        {s.gold, "C1"}, {s.silver, "C8"}, {s.bronzeWinner, "C7"}, {s.bronzeLoser, "C4"}};
    for (const auto& [field, who] : medals)
        EXPECT_EQ(r.str(field), who) << "medal field " << field;
    EXPECT_EQ(r.dec(s.bronzeLoserPoints), db::DecimalValue::fromInt(3));

    // All flags set at once settle in one pass too, and a second pass changes nothing.
    db::Record once = filledChart();
    // Later flags are set here while their seats are still empty. That works only if advance fills
    // the seats of a round before it looks at that round's flags; in another order it would take
    // several passes.
    setFlags(once, {{"RESULTADOC1B", 1},
                    {"RESULTADOC4B", 1},
                    {"RESULTADOC5B", 1},
                    {"RESULTADOC8B", 1},
                    {"RRONDAA2R", 1},
                    {"RRONDAB2A", 1},
                    {"RFINALA3R", 1},
                    {"RREPECA1B", 1},
                    {"RREPECA1AA", 1},
                    {"RREPECA1W_B", 1}});
    once.set(s.repWinA.points, db::DecimalValue::fromInt(3));
    eight::advance(once);
    // Compares the whole record, not just the seats, so a leftover in any field shows up.
    EXPECT_EQ(once.values(), r.values());
    db::Record again = once;
    eight::advance(again);
    EXPECT_EQ(again.values(), once.values());
}

// Flags to set on a filled chart and the names expected after one pass. The map keys are pointers
// and sort by address, so the order of the checks is arbitrary and a key written twice may go
// unnoticed.
struct Partial {
    const char* what;
    std::map<const char*, int> flags;
    std::map<const char*, const char*> names; // slot stem or medal field → expected name ("" = blank)
};

class EightPartial : public ::testing::TestWithParam<Partial> {};

TEST_P(EightPartial, UndecidedBoutsLeaveTheirSlotsEmpty)
{
    db::Record r = filledChart();
    setFlags(r, GetParam().flags);
    eight::advance(r);
    // An expected "" also matches a null QString, so a field that was never filled and one that
    // was emptied both pass.
    for (const auto& [f, expected] : GetParam().names)
        EXPECT_EQ(r.str(field(QString::fromLatin1(f))), QString::fromLatin1(expected)) << f;
}

// The third row shows that the repechage waits for the finalists, not for the final. C3 reaches
// the final past C4 and C1, so those two fill side A; C6 gets there past C5 and C7, who fill side
// B; gold and silver stay open. In the last row C5 beats C1 in the final, side A goes from C2 and
// C3 to C2, side B from C6 and C7 to C7, and the bronze bout to C2.
INSTANTIATE_TEST_SUITE_P(Rounds, EightPartial,
                         ::testing::Values(Partial{"key A's round one only",
                                                   {{"RESULTADOC2B", 1}, {"RESULTADOC3B", 1}},
                                                   {{"CRONDAA2R", "C2"},
                                                    {"CRONDAA2A", "C3"},
                                                    {"CRONDAB2R", ""},
                                                    {"CFINALA3R", ""},
                                                    {"CREPECA1A", ""},
                                                    {"CREPECA1AA", ""},
                                                    {"CREPECA1BB", ""},
                                                    {"PRIMERLUGARORO", ""},
                                                    {"SEGUNDOLUGARPLATA", ""}}},
                                           Partial{"both flags of a bout: the second side",
                                                   {{"RESULTADOC1B", 1}, {"RESULTADOC2B", 1}},
                                                   {{"CRONDAA2R", "C2"}}},
                                           Partial{"semi-finals without the final",
                                                   {{"RESULTADOC1B", 1},
                                                    {"RESULTADOC3B", 1},
                                                    {"RESULTADOC6B", 1},
                                                    {"RESULTADOC7B", 1},
                                                    {"RRONDAA2A", 1},
                                                    {"RRONDAB2R", 1}},
                                                   {{"CFINALA3R", "C3"},
                                                    {"CFINALB3A", "C6"},
                                                    {"CGANADOR", ""},
                                                    {"CREPECA1A", "C4"},
                                                    {"CREPECA1B", "C1"},
                                                    {"CREPECA1AA", "C5"},
                                                    {"CREPECA1BB", "C7"},
                                                    {"SEGUNDOLUGARPLATA", ""},
                                                    {"CUARTOLUGARBRONCE", ""}}},
                                           Partial{"repechage both sides, A slot 1 and B slot 2 win, bronze to A",
                                                   {{"RESULTADOC1B", 1},
                                                    {"RESULTADOC3B", 1},
                                                    {"RESULTADOC5B", 1},
                                                    {"RESULTADOC7B", 1},
                                                    {"RRONDAA2R", 1},
                                                    {"RRONDAB2R", 1},
                                                    {"RFINALB3A", 1},
                                                    {"RREPECA1A", 1},
                                                    {"RREPECA1BB", 1},
                                                    {"RREPECA1W", 1}},
                                                   {{"CGANADOR", "C5"},
                                                    {"SEGUNDOLUGARPLATA", "C1"},
                                                    {"CREPECA1W", "C2"},
                                                    {"CREPECA1W_B", "C7"},
                                                    {"CREPECAT1", "C7"},
                                                    {"CGANADOR_B", "C2"},
                                                    {"SUPERTERCERLUGARBRONCE", "C2"},
                                                    {"CUARTOLUGARBRONCE", "C7"}}}));

TEST(Eight, ACorrectedFirstRoundResultFlowsThrough)
{
    const auto& s = eight::seats();
    db::Record r = decidedChart();
    // Bout 1 was won by 2, not 1.
    setFlags(r, {{"RESULTADOC1B", 0}, {"RESULTADOC2B", 1}});
    // The later flags belong to seats, not to people. C2 takes over the seat C1 held, and with it
    // the semi-final, the final and the gold; C1, now beaten in round one, moves to the repechage.
    eight::advance(r);
    EXPECT_EQ(name(r, s.semiAR), "C2");
    EXPECT_EQ(name(r, s.finalA), "C2");
    EXPECT_EQ(name(r, s.champion), "C2");
    EXPECT_EQ(r.str(s.gold), "C2");
    EXPECT_EQ(name(r, s.repA1), "C1");

    // Bout 1 undone: everything that came of it is emptied, flags included, in the same pass.
    setFlags(r, {{"RESULTADOC2B", 0}});
    eight::advance(r);
    // Without a winner of bout 1 the semi-final seat is empty, so its flag is cleared, which
    // empties the final seat and then the champion and side A of the repechage. A flag left
    // standing would hand the win to whoever is seated next.
    for (const Slot* x : {&s.semiAR, &s.finalA, &s.champion, &s.repA1, &s.repA2, &s.repWinA}) {
        EXPECT_EQ(name(r, *x), QString());
        EXPECT_TRUE(isZero(r, x->result));
    }
    EXPECT_EQ(r.str(s.gold), QString());
    // C8 is still a finalist, but without a decided final there is no silver either.
    EXPECT_EQ(r.str(s.silver), QString());
    EXPECT_EQ(name(r, s.repWinB), "C7"); // key B's side is still decided
}

TEST(Eight, AMedalTakesTwentyCharactersOfAName)
{
    db::Record r = filledChart();
    // The name is 29 characters long; its first 20 are exactly "Alexandra Montgomery", so the cut
    // falls just before the hyphen.
    r.set(eight::seats().position[0].name, QStringLiteral("Alexandra Montgomery-Smithson"));
    setFlags(r, {{"RESULTADOC1B", 1},
                 {"RESULTADOC3B", 1},
                 {"RRONDAA2R", 1},
                 {"RESULTADOC5B", 1},
                 {"RESULTADOC7B", 1},
                 {"RRONDAB2R", 1},
                 {"RFINALA3R", 1}});
    eight::advance(r);
    EXPECT_EQ(r.str(eight::seats().gold), QStringLiteral("Alexandra Montgomery"));
}

TEST(Eight, TheReadyPairFollowsTheLastCheckedOnDeckBox)
{
    db::Record r = decidedChart();
    const int aka = field(QStringLiteral("READYCOMPETITORAKA")), ao = field(QStringLiteral("READYCOMPETITORAO"));
    // The second box stands for bout 2 of round one, C3 against C4.
    setFlags(r, {{"ONDECK2", 1}});
    eight::readyPair(r);
    EXPECT_EQ(r.str(aka), "C3");
    EXPECT_EQ(r.str(ao), "C4");
    setFlags(r, {{"ONDECK2", 0}, {"ONDECK8", 1}}); // the winner's box names no bout: the pair stays
    eight::readyPair(r);
    EXPECT_EQ(r.str(aka), "C3");
    // The eleventh box stands for the bronze bout, so the pair comes from the two repechage
    // winners, C4 and C7.
    setFlags(r, {{"ONDECK8", 0}, {"ONDECK11", 1}});
    eight::readyPair(r);
    EXPECT_EQ(r.str(aka), "C4");
    EXPECT_EQ(r.str(ao), "C7");
    // With no box checked the pair is emptied, unlike the winner's box above, which leaves it as
    // it was.
    setFlags(r, {{"ONDECK11", 0}});
    eight::readyPair(r);
    EXPECT_EQ(r.str(aka), QString());
}

TEST(Eight, ResetChartEmptiesTheBracketAndKeepsRegistrationsAndMedalPoints)
{
    db::Record r = decidedChart();
    // The medal points and the on-deck box get values of their own first, since a field that was
    // blank before could not show that the reset spares it.
    const int goldPoints = field(QStringLiteral("PRIMERLUGARPUNTOS"));
    r.set(goldPoints, db::DecimalValue::fromInt(9));
    setFlags(r, {{"ONDECK3", 1}});
    eight::resetChart(r);
    for (int f : eight::resultFlags())
        EXPECT_TRUE(isZero(r, f));
    EXPECT_FALSE(eight::anyResultFlag(r));
    EXPECT_EQ(name(r, eight::seats().position[0]), QString());
    EXPECT_EQ(r.str(eight::seats().gold), QString());
    EXPECT_EQ(r.dec(goldPoints), db::DecimalValue::fromInt(9));
    EXPECT_TRUE(isOne(r, field(QStringLiteral("ONDECK3"))));
    // The positions are blank by now, but the registration list still holds C1, which is what
    // makes the refill below possible.
    EXPECT_EQ(registrations(r, 8)[0].name, "C1");
    // Registering again fills every position.
    registerCompetitors(r, 8);
    EXPECT_EQ(name(r, eight::seats().position[7]), "C8");
}

TEST(Registrations, FilledPositionsKeepTheirNames)
{
    db::Record r = filledChart();
    const auto& p = eight::seats().position;
    // One position is overwritten by hand and one is blanked, while the registrations below say
    // "New" for all eight. Only the blank one may take the new name; C3 stays although its
    // registration differs.
    r.set(p[1].name, QStringLiteral("Typed"));
    r.set(p[0].name, QString());
    setRegistrations(r, std::vector<Entry>(8, Entry{QStringLiteral("New"), QStringLiteral("Dojo")}));
    registerCompetitors(r, 8);
    EXPECT_EQ(name(r, p[0]), "New");
    EXPECT_EQ(name(r, p[1]), "Typed");
    EXPECT_EQ(name(r, p[2]), "C3");
}

} // namespace
