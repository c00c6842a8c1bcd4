#include "kumite_rules/bracket8.h"

namespace qv::kumite::eight {

using namespace qv::db;

const Slots& seats()
{
    static const Slots s = [] {
        Slots x;
        for (int n = 1; n <= 8; ++n)
            x.position[static_cast<size_t>(n - 1)] = roundOne(n);
        x.semiAR = stem("RONDAA2R");
        x.semiAA = stem("RONDAA2A");
        x.semiBR = stem("RONDAB2R");
        x.semiBA = stem("RONDAB2A");
        x.finalA = stem("FINALA3R");
        x.finalB = stem("FINALB3A");
        x.champion = stem("GANADOR");
        x.repA1 = stem("REPECA1A");
        x.repA2 = stem("REPECA1B");
        x.repB1 = stem("REPECA1AA");
        x.repB2 = stem("REPECA1BB");
        x.repWinA = stem("REPECA1W");
        x.repWinB = stem("REPECA1W_B");
        x.bronze = stem("GANADOR_B");
        x.hidden = slot("CREPECAT1", "DREPECAT2", "RREPECAT3", "PREPECAT4");
        x.repF = stem("REPECAF");
        x.gold = field(QStringLiteral("PRIMERLUGARORO"));
        x.silver = field(QStringLiteral("SEGUNDOLUGARPLATA"));
        x.bronzeWinner = field(QStringLiteral("SUPERTERCERLUGARBRONCE"));
        x.bronzeLoser = field(QStringLiteral("CUARTOLUGARBRONCE"));
        x.bronzeLoserPoints = field(QStringLiteral("CUARTOLUGARPUNTOS"));
        return x;
    }();
    return s;
}

namespace {

enum class Outcome { Undecided, First, Second, Open };

// A bout is decided when one side's flag is 1; both 1 counts for the second side (the later box wins), as the
// passes always read it. Both flags exactly 0: undecided. Anything else (a flag holding 2 …) leaves it open:
// nothing moves.
Outcome outcome(const Record& r, const Bout& b)
{
    if (isOne(r, b.second.result))
        return Outcome::Second;
    if (isOne(r, b.first.result))
        return Outcome::First;
    if (isZero(r, b.first.result) && isZero(r, b.second.result))
        return Outcome::Undecided;
    return Outcome::Open;
}

// The bout's winner into `to`; an undecided bout resets `to`, flag and points too (a result flag left under an
// emptied slot, finalist A's included, would count for whoever next reaches that slot). Returns the outcome.
Outcome winnerInto(Record& r, const Bout& b, const Slot& to)
{
    const Outcome o = outcome(r, b);
    if (o == Outcome::First)
        copySlot(r, b.first, to);
    else if (o == Outcome::Second)
        copySlot(r, b.second, to);
    else if (o == Outcome::Undecided)
        resetSlot(r, to);
    return o;
}

const Slot* loser(Outcome o, const Bout& b)
{
    return o == Outcome::First ? &b.second : o == Outcome::Second ? &b.first : nullptr;
}

// One key's repechage: the competitors the key's semi-final winner beat on the way (round one, then the semi-final).
// A key fills only its own repechage: a correction in key A's round one leaves a decided repechage bout of key B,
// its flag and points, as they stand.
void repechageEntrants(Record& r, const Bout& semi, Outcome semiOutcome, const Bout& redBout, const Bout& blueBout,
                       const Slot& fromRoundOne, const Slot& fromSemi)
{
    if (semiOutcome == Outcome::Open)
        return;
    if (semiOutcome == Outcome::Undecided) {
        resetSlot(r, fromRoundOne);
        resetSlot(r, fromSemi);
        return;
    }
    copySlot(r, *loser(semiOutcome, semi), fromSemi);
    const Bout& earlier = semiOutcome == Outcome::First ? redBout : blueBout;
    if (const Slot* beaten = loser(outcome(r, earlier), earlier))
        copySlot(r, *beaten, fromRoundOne);
    else
        resetSlot(r, fromRoundOne);
}

void advanceChart(Record& r, bool elite)
{
    const Slots& s = seats();
    const auto& p = s.position;
    const Bout round1[] = {{p[0], p[1]}, {p[2], p[3]}, {p[4], p[5]}, {p[6], p[7]}};
    const Slot* semiSlots[] = {&s.semiAR, &s.semiAA, &s.semiBR, &s.semiBA};
    for (size_t i = 0; i < 4; ++i)
        winnerInto(r, round1[i], *semiSlots[i]);

    const Bout semiA{s.semiAR, s.semiAA}, semiB{s.semiBR, s.semiBA};
    const Outcome a = winnerInto(r, semiA, s.finalA);
    const Outcome b = winnerInto(r, semiB, s.finalB);
    const Bout final{s.finalA, s.finalB};
    const Outcome f = winnerInto(r, final, s.champion);

    repechageEntrants(r, semiA, a, round1[0], round1[1], s.repA1, s.repA2);
    repechageEntrants(r, semiB, b, round1[2], round1[3], s.repB1, s.repB2);

    const Bout repA{s.repA1, s.repA2}, repB{s.repB1, s.repB2};
    winnerInto(r, repA, s.repWinA);
    winnerInto(r, repB, s.repWinB);
    winnerInto(r, repB, s.hidden);
    const Bout bronzeBout{s.repWinA, s.repWinB};
    const Outcome br = winnerInto(r, bronzeBout, s.bronze);

    // Medals: a place stays blank until its bout is decided (before the final nobody holds silver); the elite chart
    // shows a finalist and a repechage winner before.
    putText(r, s.gold, r.str(s.champion.name));
    if (const Slot* l = loser(f, final))
        putText(r, s.silver, r.str(l->name));
    else if (f == Outcome::Undecided)
        putText(r, s.silver, elite ? r.str(s.finalB.name) : QString());
    putText(r, s.bronzeWinner, r.str(s.bronze.name));
    const Slot* fourth = loser(br, bronzeBout);
    if (!fourth && br == Outcome::Undecided && elite)
        fourth = &s.repWinB;
    if (fourth) {
        putText(r, s.bronzeLoser, r.str(fourth->name));
        put(r, s.bronzeLoserPoints, r.value(fourth->points));
    } else if (br == Outcome::Undecided) {
        putText(r, s.bronzeLoser, QString());
    }
}

} // namespace

void advance(Record& r)
{
    advanceChart(r, false);
}

void advanceElite(Record& r)
{
    advanceChart(r, true);
}

void readyPair(Record& r)
{
    const Slots& s = seats();
    const auto& p = s.position;
    struct Deck {
        const char* flag;
        Bout bout;
    };
    const Deck decks[] = {
        {"ONDECK1", {p[0], p[1]}},         {"ONDECK2", {p[2], p[3]}},
        {"ONDECK3", {p[4], p[5]}},         {"ONDECK4", {p[6], p[7]}},
        {"ONDECK5", {s.semiAR, s.semiAA}}, {"ONDECK6", {s.semiBR, s.semiBA}},
        {"ONDECK7", {s.finalA, s.finalB}}, {"ONDECK9", {s.repA1, s.repA2}},
        {"ONDECK10", {s.repB1, s.repB2}},  {"ONDECK11", {s.repWinA, s.repWinB}},
    };
    if (!anyOnDeck(r, 11)) {
        clearReadyPair(r);
        return;
    }
    for (const Deck& d : decks)
        if (isOne(r, field(QString::fromLatin1(d.flag))))
            putReadyPair(r, d.bout.first, d.bout.second);
}

void resetChart(Record& r)
{
    const Slots& s = seats();
    for (const char* suffix : {"", "_B"})
        for (int n = 1; n <= 8; ++n)
            resetSlot(r, roundOne(n, suffix));
    static const char* const stems[] = {"RONDAA2R", "RONDAA2A", "RONDAB2R", "RONDAB2A",  "FINALA3R",  "FINALB3A",
                                        "GANADOR",  "REPECA1A", "REPECA1B", "REPECA1AA", "REPECA1BB", "REPECA1W"};
    for (const char* st : stems) {
        resetSlot(r, stem(st));
        resetSlot(r, stem((QByteArray(st) + "_B").constData()));
    }
    resetSlot(r, s.hidden);
    resetSlot(r, slot("CREPECAT1_B", "DREPECAT2_B", "RREPECAT3_B", "PREPECAT4_B"));
    resetSlot(r, s.repF);
    for (int f : {s.gold, s.silver, s.bronzeWinner, s.bronzeLoser})
        putText(r, f, QString());
}

std::vector<int> resultFlags()
{
    const Slots& s = seats();
    std::vector<int> out;
    for (const Slot& p : s.position)
        out.push_back(p.result);
    for (const Slot* x : {&s.semiAR, &s.semiAA, &s.semiBR, &s.semiBA, &s.finalA, &s.finalB, &s.champion, &s.repA1,
                          &s.repA2, &s.repB1, &s.repB2, &s.repWinA, &s.repWinB, &s.bronze})
        out.push_back(x->result);
    return out;
}

bool anyResultFlag(const Record& r)
{
    return anyOne(r, resultFlags());
}

} // namespace qv::kumite::eight
