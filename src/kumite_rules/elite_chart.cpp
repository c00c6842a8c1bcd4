/*
 * Maps the seats, medals, on-deck boxes, ready pair and bout numbers of the 4, 8 and 16 competitor
 * charts to the names of the record fields that hold them. build makes one flat table in which
 * each entry carries a bit mask of its charts, a kind and its field names; chartRoles keeps that
 * table, and rolesOf and fieldsOf filter it by chart. One field set can play different roles:
 * FINALA3R is a red seat in the 8 and 16 charts but the champion in the 4 chart. A field therefore
 * has a clear meaning only together with its chart.
 */
#include "kumite_rules/elite_chart.h"

namespace qv::kumite::elite {

namespace {

// Gives the fields in the order competitor, dojo, result, points, as roundOne does: "REPECA1W_B"
// becomes CREPECA1W_B, DREPECA1W_B, RREPECA1W_B and PREPECA1W_B. The suffix is split off first so
// that the one irregular points name, PCREPECA1A, is found for both keys.
QStringList position(const QString& stemName)
{
    QString st = stemName, suffix;
    if (st.endsWith(QLatin1String("_B"))) {
        suffix = QStringLiteral("_B");
        st.chop(2);
    }
    const QString points = st == QLatin1String("REPECA1A") ? QStringLiteral("PCREPECA1A") : QLatin1Char('P') + st;
    return {QLatin1Char('C') + st + suffix, QLatin1Char('D') + st + suffix, QLatin1Char('R') + st + suffix,
            points + suffix};
}

QStringList roundOne(int n, const QString& suffix)
{
    // Odd places are red and even ones blue, except that place 1 carries both words:
    // COMPETIDOR1ROJOAZUL, COMPETIDOR2AZUL, COMPETIDOR3ROJO. The B in RESULTADOC1B belongs to the
    // name in both keys, so key B's field is RESULTADOC1B_B.
    const QString side =
        n == 1 ? QStringLiteral("ROJOAZUL") : (n % 2 ? QStringLiteral("ROJO") : QStringLiteral("AZUL"));
    return {QStringLiteral("COMPETIDOR%1%2").arg(n).arg(side) + suffix,
            QStringLiteral("COMPETIDOR%1DOJO").arg(n) + suffix, QStringLiteral("RESULTADOC%1B").arg(n) + suffix,
            QStringLiteral("PUNTOSC%1").arg(n) + suffix};
}

std::vector<ChartRole> build()
{
    std::vector<ChartRole> t;
    auto add = [&t](const char* role, unsigned charts, Kind kind, QStringList fields) {
        t.push_back({QString::fromLatin1(role), charts, kind, std::move(fields)});
    };
    auto pos = [&add](const char* role, unsigned charts, const char* stemName) {
        add(role, charts, Kind::Position, position(QString::fromLatin1(stemName)));
    };

    // Registration: slots 1-8 feed round one of key A, 9-16 that of key B, slot for slot.
    static const char* const regNames[] = {"REGIS1ROJO",  "REGIS2AZUL", "REGIS3ROJO", "REGIS4AZUL",
                                           "REGISR5ROJO", "REGIS6AZUL", "REGIS7ROJO", "REGIS8AZUL"};
    static const char* const regDojos[] = {"REGIS1DOJO", "REGISR2DOJO", "REGIS3DOJO", "REGIS4DOJO",
                                           "REGIS5DOJO", "REGIS6DOJO",  "REGIS7DOJO", "REGIS8DOJO"};
    // The names are irregular (REGISR5ROJO, REGISR2DOJO), hence the written-out lists, which both
    // keys share: k = 12 gives n = 4 and the suffix _B, so registration 13 uses REGISR5ROJO_B and
    // REGIS5DOJO_B.
    for (int k = 0; k < 16; ++k) {
        const int n = k % 8;
        const QString suffix = k < 8 ? QString() : QStringLiteral("_B");
        const unsigned charts = k < 4 ? AllCharts : k < 8 ? Sixteen | Eight : Sixteen;
        t.push_back({QStringLiteral("registration %1").arg(k + 1),
                     charts,
                     Kind::Registration,
                     {QString::fromLatin1(regNames[n]) + suffix, QString::fromLatin1(regDojos[n]) + suffix}});
    }
    // Round one, key A (the four chart: slots 1-4) and key B.
    for (int n = 1; n <= 8; ++n) {
        t.push_back({QStringLiteral("round one %1").arg(n), n <= 4 ? AllCharts : Sixteen | Eight, Kind::Position,
                     roundOne(n, {})});
        t.push_back(
            {QStringLiteral("round one %1, key B").arg(n), Sixteen, Kind::Position, roundOne(n, QStringLiteral("_B"))});
    }
    // Later rounds of a key (sixteen: both keys; eight: the one key).
    for (const char* suffix : {"", "_B"}) {
        const bool b = *suffix != 0;
        const unsigned charts = b ? Sixteen : Sixteen | Eight;
        // Key A's roles carry no key name because the 8 chart uses the same entries for its single
        // key.
        auto keyed = [&](const char* role, const char* st) {
            const QString r = QString::fromLatin1(role) + (b ? QStringLiteral(", key B") : QString());
            t.push_back({r, charts, Kind::Position, position(QString::fromLatin1(st) + QString::fromLatin1(suffix))});
        };
        keyed("round two top red", "RONDAA2R");
        keyed("round two top blue", "RONDAA2A");
        keyed("round two bottom red", "RONDAB2R");
        keyed("round two bottom blue", "RONDAB2A");
        keyed("key final red", "FINALA3R");
        keyed("key final blue", "FINALB3A");
        // In the 8 chart this seat is the champion, as its one key decides the whole bracket.
        keyed("key winner", "GANADOR");
    }
    // The four chart: the final is round two's top bout, its winner the champion; the bronze bout of the two
    // round-one losers and its winner.
    pos("final red", Four, "RONDAA2R");
    pos("final blue", Four, "RONDAA2A");
    pos("champion", Four, "FINALA3R");
    pos("bronze bout red", Four, "REPECA1W");
    pos("bronze bout blue", Four, "REPECA1W_B");
    // The sixteen chart's repechage and bronze, per key.
    for (const char* suffix : {"", "_B"}) {
        // Unlike the later rounds above, both keys are named here, so a lookup must ask for
        // "repechage AA, key A".
        const QString s = QString::fromLatin1(suffix),
                      k = *suffix ? QStringLiteral(", key B") : QStringLiteral(", key A");
        t.push_back(
            {QStringLiteral("repechage AA") + k, Sixteen, Kind::Position, position(QStringLiteral("REPECA1AA") + s)});
        t.push_back(
            {QStringLiteral("repechage BB") + k, Sixteen, Kind::Position, position(QStringLiteral("REPECA1BB") + s)});
        // Written out because each field ends in its own digit, which position cannot build from
        // one stem.
        t.push_back({QStringLiteral("repechage T") + k,
                     Sixteen,
                     Kind::Position,
                     {QStringLiteral("CREPECAT1") + s, QStringLiteral("DREPECAT2") + s, QStringLiteral("RREPECAT3") + s,
                      QStringLiteral("PREPECAT4") + s}});
        t.push_back(
            {QStringLiteral("repechage 1B") + k, Sixteen, Kind::Position, position(QStringLiteral("REPECA1B") + s)});
        t.push_back(
            {QStringLiteral("repechage W") + k, Sixteen, Kind::Position, position(QStringLiteral("REPECA1W") + s)});
        t.push_back(
            {QStringLiteral("repechage 1A") + k, Sixteen, Kind::Position, position(QStringLiteral("REPECA1A") + s)});
    }
    // In the 16 chart GANADOR_B is key B's winner, so the bronze winner needs a field set of its
    // own; the smaller charts use GANADOR_B for it below.
    pos("bronze bout winner", Sixteen, "REPECAF");
    // The eight chart's repechage and bronze.
    pos("repechage A, round one", Eight, "REPECA1A");
    // "Round one" and "semi-final" name the bout this seat's competitor lost, not the bout played
    // here.
    pos("repechage A, semi-final", Eight, "REPECA1B");
    pos("repechage B, round one", Eight, "REPECA1AA");
    pos("repechage B, semi-final", Eight, "REPECA1BB");
    pos("repechage A winner", Eight, "REPECA1W");
    pos("repechage B winner", Eight, "REPECA1W_B");
    pos("bronze winner", Eight | Four, "GANADOR_B");
    add("repechage B winner, not shown", Eight, Kind::Position, {"CREPECAT1", "DREPECAT2", "RREPECAT3", "PREPECAT4"});
    // Medals.
    add("gold", AllCharts, Kind::MedalName, {"PRIMERLUGARORO"});
    add("silver", AllCharts, Kind::MedalName, {"SEGUNDOLUGARPLATA"});
    add("bronze", AllCharts, Kind::MedalName, {"SUPERTERCERLUGARBRONCE"});
    add("fourth", AllCharts, Kind::MedalName, {"CUARTOLUGARBRONCE"});
    add("gold points", AllCharts, Kind::Number, {"PRIMERLUGARPUNTOS"});
    add("silver points", AllCharts, Kind::Number, {"SEGUNDOLUGARPUNTOS"});
    add("bronze points", AllCharts, Kind::Number, {"SUPERTERCEROPUNTOS"});
    add("fourth points", AllCharts, Kind::Number, {"CUARTOLUGARPUNTOS"});
    // On-deck boxes and the ready-up pair.
    for (int n = 1; n <= 21; ++n) {
        const unsigned charts = n <= 5 ? AllCharts : n <= 11 ? Sixteen | Eight : Sixteen;
        t.push_back({QStringLiteral("on deck %1").arg(n), charts, Kind::Number, {QStringLiteral("ONDECK%1").arg(n)}});
    }
    add("ready aka", AllCharts, Kind::ReadyName, {"READYCOMPETITORAKA"});
    add("ready aka dojo", AllCharts, Kind::ReadyName, {"READYCOMPETITORDOJOAKA"});
    add("ready ao", AllCharts, Kind::ReadyName, {"READYCOMPETITORAO"});
    add("ready ao dojo", AllCharts, Kind::ReadyName, {"READYCOMPETITORDOJOAO"});
    // Bout numbers.
    for (int n = 1; n <= 4; ++n) {
        // add takes a plain char pointer, so the numbered role is set afterwards on the entry just
        // appended; nothing may be pushed between the two steps. Key B's bouts continue the count:
        // RONDA1BCM1 is round one 5.
        add("", n <= 2 ? AllCharts : Sixteen | Eight, Kind::Number, {QStringLiteral("RONDA1ACM%1").arg(n)});
        t.back().role = QStringLiteral("bout number, round one %1").arg(n);
        add("", Sixteen, Kind::Number, {QStringLiteral("RONDA1BCM%1").arg(n)});
        t.back().role = QStringLiteral("bout number, round one %1, key B").arg(n + 4);
    }
    // The role stays the same in every chart, even where the bout differs, so a lookup needs this
    // full text, parentheses included.
    add("bout number, round two 1 (four: the final)", AllCharts, Kind::Number, {"RONDA2ACM1"});
    add("bout number, round two 2", Sixteen | Eight, Kind::Number, {"RONDA2ACM2"});
    add("bout number, round two 3", Sixteen, Kind::Number, {"RONDA2BCM1"});
    add("bout number, round two 4", Sixteen, Kind::Number, {"RONDA2BCM2"});
    add("bout number, key final A (eight: the final)", Sixteen | Eight, Kind::Number, {"RONDA3ACM1"});
    add("bout number, key final B", Sixteen, Kind::Number, {"RONDA3BCM1"});
    add("bout number, the final", Sixteen, Kind::Number, {"GANAA"});
    add("bout number, repechage 1 (four: the bronze bout)", AllCharts, Kind::Number, {"REPECA1"});
    add("bout number, repechage 1, key B", Sixteen, Kind::Number, {"REPECA1_B"});
    add("bout number, repechage 2", Sixteen | Eight, Kind::Number, {"REPECA2"});
    add("bout number, repechage 2, key B", Sixteen, Kind::Number, {"REPECA2_B"});
    add("bout number, the bronze bout", Sixteen | Eight, Kind::Number, {"REPECA3"});
    return t;
}

} // namespace

const std::vector<ChartRole>& chartRoles()
{
    static const std::vector<ChartRole> all = build();
    return all;
}

std::vector<ChartRole> rolesOf(Chart chart)
{
    std::vector<ChartRole> out;
    // Keeps the table order, which follows the blocks of build, and returns copies.
    for (const ChartRole& r : chartRoles())
        if (r.charts & chart)
            out.push_back(r);
    return out;
}

QStringList fieldsOf(Chart chart, const QString& role)
{
    // The role must match exactly, case included. A role the chart lacks gives an empty list:
    // "champion" yields the four FINALA3R fields for Four but nothing for Eight, so callers must
    // test the list before indexing it.
    for (const ChartRole& r : chartRoles())
        if ((r.charts & chart) && r.role == role)
            return r.fields;
    return {};
}

} // namespace qv::kumite::elite
