/*
 * Runs a four-competitor bracket held in a record: two semi-finals, a final, a bronze bout and the
 * medal places. Result flags set on the seats drive it; advance() copies names forward from the
 * flagged seats, semi-finals first, then the bronze bout, the final and the places, because each
 * stage reads seats the earlier one filled. The seat table, built once, is shared by advancing,
 * the ready pair, the reset and the flag queries. Where both sides of a bout are flagged, the
 * second one handled overwrites the first.
 */
#include "kumite_rules/bracket4.h"

namespace qv::kumite::four {

using namespace qv::db;

const Slots& seats()
{
    static const Slots s = [] {
        Slots x;
        for (int n = 1; n <= 4; ++n)
            x.position[n - 1] = roundOne(n);
        // The seats live in fields named for other rounds: the final sits in the RONDAA2 pair, the
        // champion in FINALA3R and the bronze winner in GANADOR_B. Go by the member names here,
        // not by the field names.
        x.finalRed = stem("RONDAA2R");
        x.finalBlue = stem("RONDAA2A");
        x.champion = stem("FINALA3R");
        x.bronzeRed = stem("REPECA1W");
        x.bronzeBlue = stem("REPECA1W_B");
        x.bronze = stem("GANADOR_B");
        x.gold = field(QStringLiteral("PRIMERLUGARORO"));
        x.silver = field(QStringLiteral("SEGUNDOLUGARPLATA"));
        x.silverPoints = field(QStringLiteral("SEGUNDOLUGARPUNTOS"));
        x.bronzeWinner = field(QStringLiteral("SUPERTERCERLUGARBRONCE"));
        x.bronzeLoser = field(QStringLiteral("CUARTOLUGARBRONCE"));
        return x;
    }();
    return s;
}

namespace {

// A semi-final: a side whose flag is 1 goes to the final, its partner to the bronze bout only when the partner's
// flag is exactly 0. Both flags 0: the final's seat and the bronze seat are emptied.
void semiFinal(Record& r, const Slot& a, const Slot& b, const Slot& toFinal, const Slot& toBronze)
{
    // With a at 1 and b at 0, a goes to the final and b to the bronze bout. With both at 1, b
    // replaces a in the final and neither is sent to the bronze bout.
    if (isOne(r, a.result)) {
        copySlot(r, a, toFinal);
        if (isZero(r, b.result))
            copySlot(r, b, toBronze);
    }
    if (isOne(r, b.result)) {
        copySlot(r, b, toFinal);
        if (isZero(r, a.result))
            copySlot(r, a, toBronze);
    }
    if (isZero(r, a.result) && isZero(r, b.result)) {
        emptySlot(r, toFinal);
        emptySlot(r, toBronze);
    }
}

} // namespace

void advance(Record& r)
{
    const Slots& s = seats();
    // The bronze seats are emptied first because semiFinal() fills them only when the loser's flag
    // is exactly 0. Without this, a loser from an earlier pass could stay seated after the flags
    // change.
    emptySlot(r, s.bronzeRed);
    emptySlot(r, s.bronzeBlue);
    semiFinal(r, s.position[0], s.position[1], s.finalRed, s.bronzeRed);
    semiFinal(r, s.position[2], s.position[3], s.finalBlue, s.bronzeBlue);

    // The bronze bout.
    const bool red = isOne(r, s.bronzeRed.result), blue = isOne(r, s.bronzeBlue.result);
    if (red) {
        copySlot(r, s.bronzeRed, s.bronze);
        putText(r, s.bronzeWinner, r.str(s.bronzeRed.name));
    }
    if (blue) {
        copySlot(r, s.bronzeBlue, s.bronze);
        putText(r, s.bronzeWinner, r.str(s.bronzeBlue.name));
    }
    // Whoever is flagged 0 is written as the loser. With red at 1 and blue at 0, red is the bronze
    // winner and blue the loser.
    if (isZero(r, s.bronzeRed.result))
        putText(r, s.bronzeLoser, r.str(s.bronzeRed.name));
    if (isZero(r, s.bronzeBlue.result))
        putText(r, s.bronzeLoser, r.str(s.bronzeBlue.name));
    // Must come after the two checks above: with both flags 0 each of them has just written a
    // loser's name, which is blanked again here.
    if (isZero(r, s.bronzeRed.result) && isZero(r, s.bronzeBlue.result)) {
        emptySlot(r, s.bronze);
        putText(r, s.bronzeLoser, QString());
        putText(r, s.bronzeWinner, QString());
    }

    // The final.
    if (isOne(r, s.finalRed.result)) {
        copySlot(r, s.finalRed, s.champion);
        putText(r, s.silver, r.str(s.finalBlue.name));
        // The silver points come from the losing finalist's seat, so they follow the name just
        // written.
        put(r, s.silverPoints, r.value(s.finalBlue.points));
    }
    if (isOne(r, s.finalBlue.result)) {
        copySlot(r, s.finalBlue, s.champion);
        putText(r, s.silver, r.str(s.finalRed.name));
        put(r, s.silverPoints, r.value(s.finalRed.points));
    }
    // An undecided final also clears the champion, which leaves gold blank through the last line
    // of this method.
    if (isZero(r, s.finalRed.result) && isZero(r, s.finalBlue.result)) {
        emptySlot(r, s.champion);
        putText(r, s.silver, QString());
        put(r, s.silverPoints, Value(DecimalValue::fromInt(0)));
    }

    // A final won against a bye: the bronze winner takes silver.
    if (r.str(s.silver).trimmed() == QLatin1String("BYE")) {
        // Silver has to take the bronze winner's name before that field is overwritten; the other
        // way round both places would read "BYE".
        putText(r, s.silver, r.str(s.bronzeWinner));
        putText(r, s.bronzeWinner, QStringLiteral("BYE"));
    }
    // Gold has no rule of its own: it mirrors the champion's seat, whether that was filled or
    // emptied above.
    putText(r, s.gold, r.str(s.champion.name));
}

void readyPair(Record& r)
{
    const Slots& s = seats();
    struct Deck {
        const char* flag;
        const Slot* aka;
        const Slot* ao;
    };
    const Deck decks[] = {
        {"ONDECK1", &s.position[0], &s.position[1]},
        {"ONDECK2", &s.position[2], &s.position[3]},
        {"ONDECK3", &s.finalRed, &s.finalBlue},
        {"ONDECK5", &s.bronzeRed, &s.bronzeBlue},
    };
    // There is no early exit, so with several boxes ticked the last one in the table supplies the
    // pair: ONDECK1 and ONDECK3 together show the finalists.
    for (const Deck& d : decks)
        if (isOne(r, field(QString::fromLatin1(d.flag))))
            putReadyPair(r, *d.aka, *d.ao);
    if (!anyOnDeck(r, 5))
        clearReadyPair(r);
}

// Works in two steps: the seats and medal places of this bracket are emptied, then points and
// result fields are zeroed by name across both suffixes, including positions 5 to 8, which have no
// seat here.
void resetChart(Record& r)
{
    const Slots& s = seats();
    for (const Slot& p : s.position)
        emptySlot(r, p);
    for (const Slot* x : {&s.finalRed, &s.finalBlue, &s.champion, &s.bronzeRed, &s.bronzeBlue, &s.bronze})
        emptySlot(r, *x);
    for (int f : {s.gold, s.silver, s.bronzeWinner, s.bronzeLoser})
        putText(r, f, QString());
    put(r, s.silverPoints, Value(DecimalValue::fromInt(0)));

    const Value zero(DecimalValue::fromInt(0));
    // A name the record does not define gives a negative index and is skipped, so the lists below
    // can be combined with either suffix without every combination having to exist.
    auto zeroIfPresent = [&](const QString& name) {
        const int f = r.def().fieldIndex(name.toStdString());
        if (f >= 0)
            put(r, f, zero);
    };
    for (const char* suffix : {"", "_B"}) {
        const QString sx = QString::fromLatin1(suffix);
        for (int n = 1; n <= 8; ++n) {
            // For n = 3 and the "_B" suffix the names are PUNTOSC3_B and RESULTADOC3B_B; the B
            // before the suffix belongs to the base name.
            zeroIfPresent(QStringLiteral("PUNTOSC%1").arg(n) + sx);
            zeroIfPresent(QStringLiteral("RESULTADOC%1B").arg(n) + sx);
        }
        for (const char* p : {"PRONDAA2R", "PRONDAA2A", "PRONDAB2R", "PRONDAB2A", "PFINALA3R", "PFINALB3A", "PGANADOR",
                              "PCREPECA1A", "PREPECA1AA", "PREPECA1B", "PREPECA1BB", "PREPECA1W", "PREPECAF"})
            zeroIfPresent(QString::fromLatin1(p) + sx);
        for (const char* f : {"RRONDAA2R", "RRONDAA2A", "RRONDAB2R", "RRONDAB2A", "RFINALA3R", "RFINALB3A", "RGANADOR",
                              "RREPECA1A", "RREPECA1AA", "RREPECA1B", "RREPECA1BB", "RREPECAT3", "RREPECA1W"})
            zeroIfPresent(QString::fromLatin1(f) + sx);
    }
}

// Covers the four starting positions and the six later seats, the champion and the bronze winner
// included; anyResultFlag() is true as soon as one of them is at 1.
std::vector<int> resultFlags()
{
    const Slots& s = seats();
    std::vector<int> out;
    for (const Slot& p : s.position)
        out.push_back(p.result);
    for (const Slot* x : {&s.finalRed, &s.finalBlue, &s.champion, &s.bronzeRed, &s.bronzeBlue, &s.bronze})
        out.push_back(x->result);
    return out;
}

bool anyResultFlag(const Record& r)
{
    return anyOne(r, resultFlags());
}

} // namespace qv::kumite::four
