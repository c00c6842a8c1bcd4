#include "kumite_rules/bracket16.h"

#include "kumite_rules/draw.h"

namespace qv::kumite::sixteen {

using namespace qv::db;

namespace {

Key makeKey(const char* suffix)
{
    const QByteArray s(suffix);
    auto st = [&](const char* name) { return stem((QByteArray(name) + s).constData()); };
    Key k;
    for (int n = 1; n <= 8; ++n)
        k.position[static_cast<size_t>(n - 1)] = roundOne(n, suffix);
    k.a2r = st("RONDAA2R");
    k.a2a = st("RONDAA2A");
    k.b2r = st("RONDAB2R");
    k.b2a = st("RONDAB2A");
    k.a3r = st("FINALA3R");
    k.b3a = st("FINALB3A");
    k.winner = st("GANADOR");
    k.aa = st("REPECA1AA");
    k.bb = st("REPECA1BB");
    k.t1 = slot(("CREPECAT1" + s).constData(), ("DREPECAT2" + s).constData(), ("RREPECAT3" + s).constData(),
                ("PREPECAT4" + s).constData());
    k.oneB = st("REPECA1B");
    k.oneW = st("REPECA1W");
    k.oneA = st("REPECA1A");
    return k;
}

bool sameName(const Record& r, const Slot& x, const Slot& y)
{
    return sameText(r.str(x.name), r.str(y.name));
}

// Round one, round two, the key final and the repechage of one key, in that order.
void advanceKey(Record& r, const Key& k)
{
    const auto& p = k.position;
    // Round one: the winner takes the second-round position; in the upper half the loser against the winner of
    // round two goes to AA.
    struct Bout {
        const Slot &first, &second, &next;
        const Slot* repechageWhenWon; // the second-round position whose win sends this bout's loser to AA
    };
    const Bout round1[] = {{p[0], p[1], k.a2r, &k.a2r},
                           {p[2], p[3], k.a2a, &k.a2a},
                           {p[4], p[5], k.b2r, nullptr},
                           {p[6], p[7], k.b2a, nullptr}};
    for (const Bout& b : round1) {
        const bool toRepechage = b.repechageWhenWon && isOne(r, b.repechageWhenWon->result);
        if (winnerForward(r, b.first, b.second, b.next, toRepechage ? &k.aa : nullptr)) {
            emptySlot(r, b.next);
            if (b.repechageWhenWon)
                emptySlot(r, k.aa);
        }
    }
    // Round two, upper pair: the loser goes to BB.
    if (winnerForward(r, k.a2r, k.a2a, k.a3r, &k.bb)) {
        emptySlot(r, k.a3r);
        emptySlot(r, k.oneA);
        emptySlot(r, k.oneB);
    }
    if (isZero(r, k.aa.result) && isZero(r, k.bb.result))
        emptySlot(r, k.t1);
    // Round two, lower pair: the loser stands in 1B until the key final is decided.
    if (winnerForward(r, k.b2r, k.b2a, k.b3a, &k.oneB)) {
        emptySlot(r, k.b3a);
        emptySlot(r, k.oneB);
    }
    // The key final: its loser goes to 1B; the winner's opponents of rounds two and one go to BB and AA.
    // `half`: the finalist's half of round one (0: positions 1-4, 4: positions 5-8); `r2r`, `r2a`: its round two.
    auto finalWon = [&](const Slot& won, const Slot& lost, const Slot& r2r, const Slot& r2a, size_t half) {
        if (!isOne(r, won.result))
            return;
        copySlot(r, won, k.winner);
        copySlot(r, lost, k.oneB);
        if (isZero(r, r2r.result))
            copySlot(r, r2r, k.bb);
        if (isZero(r, r2a.result))
            copySlot(r, r2a, k.bb);
        for (size_t i = half; i < half + 4; ++i)
            if (sameName(r, p[i], won))
                copySlot(r, p[i ^ 1], k.aa);
    };
    finalWon(k.a3r, k.b3a, k.a2r, k.a2a, 0);
    finalWon(k.b3a, k.a3r, k.b2r, k.b2a, 4);
    if (isZero(r, k.a3r.result) && isZero(r, k.b3a.result))
        emptySlot(r, k.winner);
    // The repechage: AA against BB for T1, T1 against 1B for 1W.
    if (isOne(r, k.aa.result))
        copySlot(r, k.aa, k.t1);
    if (isOne(r, k.bb.result))
        copySlot(r, k.bb, k.t1);
    if (isOne(r, k.t1.result))
        copySlot(r, k.t1, k.oneW);
    if (isOne(r, k.oneB.result))
        copySlot(r, k.oneB, k.oneW);
}

// A key's slots after round one, the hidden 1A last.
std::array<const Slot*, 13> laterSlots(const Key& k)
{
    return {&k.a2r, &k.a2a, &k.b2r, &k.b2a, &k.a3r, &k.b3a, &k.winner, &k.aa, &k.bb, &k.t1, &k.oneB, &k.oneW, &k.oneA};
}

void copyWhole(Record& r, const Slot& from, const Slot& to)
{
    copySlot(r, from, to);
    put(r, to.result, r.value(from.result));
    put(r, to.points, r.value(from.points));
}

} // namespace

const Slots& seats()
{
    static const Slots s = [] {
        Slots x;
        x.a = makeKey("");
        x.b = makeKey("_B");
        x.bronzeFinal = stem("REPECAF");
        x.gold = field(QStringLiteral("PRIMERLUGARORO"));
        x.silver = field(QStringLiteral("SEGUNDOLUGARPLATA"));
        x.thirdFirst = field(QStringLiteral("SUPERTERCERLUGARBRONCE"));
        x.thirdSecond = field(QStringLiteral("CUARTOLUGARBRONCE"));
        return x;
    }();
    return s;
}

void advance(Record& r)
{
    const Slots& s = seats();
    advanceKey(r, s.a);
    advanceKey(r, s.b);
    // The final: only key B's flag is read; without it key A's winner stands first.
    const bool bWins = isOne(r, s.b.winner.result);
    putText(r, s.gold, r.str((bWins ? s.b : s.a).winner.name));
    putText(r, s.silver, r.str((bWins ? s.a : s.b).winner.name));
    // The bronze final orders the two thirds the same way, by key B's flag.
    const bool bThird = isOne(r, s.b.oneW.result);
    putText(r, s.thirdFirst, r.str((bThird ? s.b : s.a).oneW.name));
    putText(r, s.thirdSecond, r.str((bThird ? s.a : s.b).oneW.name));
    // Its winner, whole (flag and points with the name); both flags set: key B's.
    if (isOne(r, s.a.oneW.result))
        copyWhole(r, s.a.oneW, s.bronzeFinal);
    if (isOne(r, s.b.oneW.result))
        copyWhole(r, s.b.oneW, s.bronzeFinal);
    if (isZero(r, s.a.oneW.result) && isZero(r, s.b.oneW.result))
        resetSlot(r, s.bronzeFinal);
}

void readyPair(Record& r)
{
    const Key& a = seats().a;
    const Key& b = seats().b;
    struct Deck {
        int flag;
        const Slot &first, &second;
    };
    const Deck decks[] = {
        {1, a.position[0], a.position[1]},
        {2, a.position[2], a.position[3]},
        {3, a.position[4], a.position[5]},
        {4, a.position[6], a.position[7]},
        {9, b.position[0], b.position[1]},
        {10, b.position[2], b.position[3]},
        {11, b.position[4], b.position[5]},
        {12, b.position[6], b.position[7]},
        {5, a.a2r, a.a2a},
        {6, a.b2r, a.b2a},
        {13, b.a2r, b.a2a},
        {14, b.b2r, b.b2a},
        {7, a.a3r, a.b3a},
        {15, b.a3r, b.b3a},
        {8, a.winner, b.winner},
        {16, a.aa, a.bb},
        {18, a.t1, a.oneB},
        {20, a.oneW, b.oneW},
        {19, b.aa, b.bb},
        {17, b.t1, b.oneB},
    };
    if (!anyOnDeck(r, 20)) {
        clearReadyPair(r);
        return;
    }
    for (const Deck& d : decks)
        if (isOne(r, field(QStringLiteral("ONDECK%1").arg(d.flag))))
            putReadyPair(r, d.first, d.second);
}

void resetChart(Record& r)
{
    const Slots& s = seats();
    for (const Key* k : {&s.a, &s.b}) {
        for (const Slot& x : k->position)
            resetSlot(r, x);
        for (const Slot* x : laterSlots(*k))
            resetSlot(r, *x);
    }
    resetSlot(r, s.bronzeFinal);
    for (int f : {s.gold, s.silver, s.thirdFirst, s.thirdSecond})
        putText(r, f, QString());
}

std::vector<int> resultFlags()
{
    std::vector<int> out;
    for (const Key* k : {&seats().a, &seats().b}) {
        for (const Slot& x : k->position)
            out.push_back(x.result);
        for (const Slot* x : laterSlots(*k))
            out.push_back(x->result);
    }
    return out;
}

std::vector<int> advanceFlags(bool elite)
{
    std::vector<int> out = resultFlags();
    // the winner of the first repechage bout is left out, and the elite chart leaves out its hidden 1A positions too
    std::erase_if(out, [elite](int f) {
        for (const Key* k : {&seats().a, &seats().b})
            if (f == k->t1.result || (elite && f == k->oneA.result))
                return true;
        return false;
    });
    return out;
}

bool anyResultFlag(const Record& r)
{
    return anyOne(r, advanceFlags(false));
}

bool anyEliteResultFlag(const Record& r)
{
    return anyOne(r, advanceFlags(true));
}

} // namespace qv::kumite::sixteen
