/*
 * Builds the fixed table that describes each round of the bracket and offers look-ups into it. The
 * build step starts each round from the defaults in the header, overrides what differs, adds its
 * bouts and appends it to the list. The list is made once, on first use, and is constant
 * afterwards. A caller finds a round by its procedure name, then asks that round for the bout
 * behind a selector code or whether a flag box is written when toggled.
 */
#include "bout/rounds.h"

#include "database/fields/Globals.h"
#include "database/fields/KumiteIndividual.h"
#include "database/fields/ScoreBoard.h"

namespace qv::bout {

namespace k = db::f::KE24;
namespace sb = db::f::SB;

namespace {

// The slot whose name field is `name`: the three fields after it.
constexpr Slot slot(db::Field name)
{
    // Relies on the table's field order: a name at index 10 gives dojo 11, mark 12 and points 13.
    // Nothing checks this, so a field inserted between them in the table would silently redirect
    // the slot.
    return {name, {name.table, name.index + 1}, {name.table, name.index + 2}, {name.table, name.index + 3}};
}

// A slot whose fields do not follow the usual order.
constexpr Slot slot(db::Field name, db::Field dojo, db::Field mark, db::Field points)
{
    return {name, dojo, mark, points};
}

// Sets only what every round must supply. Whatever is not a parameter keeps its default from the
// header until the caller assigns it.
Round makeRound(QString procedure, QString browse, QString title, db::Field selector, QString prompt, QString items,
                int height, QString report, QString printKey)
{
    Round r;
    r.procedure = std::move(procedure);
    r.browse = std::move(browse);
    r.title = std::move(title);
    r.selector = selector;
    r.selectorPrompt = std::move(prompt);
    r.items = std::move(items);
    r.height = height;
    r.report = std::move(report);
    r.printKey = std::move(printKey);
    return r;
}

// Both slots and the ID field are always filled, so the empty optionals that RoundBout allows do
// not occur in bouts made here.
RoundBout pair(int code, Slot aka, Slot ao, db::Field id)
{
    return {code, aka, ao, id};
}

// The order of the push_back calls is the order of the finished list. Each call copies the round,
// so every setting must be assigned before it; a later change to the local variable would not
// reach the list.
std::vector<Round> build()
{
    // The number after # is the code that Round::bout looks up, so it must agree with the code
    // given to pair. Several rounds share these lists, and a list may offer codes the round has no
    // bout for: with ronda4 and three bouts, code 4 yields nullptr, as 9 does.
    const QString ronda4 = QStringLiteral("Ronda1|#1|Ronda2|#2|Ronda3|#3|Ronda4|#4|Select Competidor|#9");
    const QString repeca2 = QStringLiteral("Repeca A:2|#1|Repeca B: 2|#2|Select Competidor|#9");
    const QString final1 = QStringLiteral("Final1|#1|Select Competidor|#9");
    std::vector<Round> r;

    Round first =
        makeRound(QStringLiteral("UpDateScoreBoard2"), QStringLiteral("BrowseScoreBoard"),
                  QStringLiteral("First round"), db::f::SB::COMBATENO, QStringLiteral("Combate No:"),
                  QStringLiteral("Combate1|#1|Combate2|#2|Combate3|#3|Combate4|#4|Combate5|#5|Combate6|#6|Combate7|#7|"
                                 "Combate8|#8|Select Competidor|#9"),
                  406, QStringLiteral("ReportScoreBoardResolt11"), QString::fromLatin1(db::g::GLO_PrintSBResult));
    first.writesCloseOnOk = true;
    // Holds the same 21 rules as the default and agrees with it for the first fifteen. After
    // MANUALTIMER the two HANTEY rules come before the overrides instead of last, and the two
    // SHIKAKU rules trade places.
    first.openingRules = {"SB:HC2AKA",     "SB:H2AKA",    "SB:K1AO",          "SB:H1CAO",          "SB:H1AO",
                          "SB:K2AO",       "SB:HC2AO",    "SB:H2AO",          "SB:SENSHUAKA",      "SB:K1AKA",
                          "SB:H1CAKA",     "SB:H1AKA",    "SB:K2AKA",         "SB:SENSHUAO",       "SB:MANUALTIMER",
                          "SB:HANTEYAKA",  "SB:HANTEYAO", "SB:OVERRIDEWINAO", "SB:OVERRIDEWINAKA", "SB:SHIKAKUAKACK",
                          "SB:SHIKAKUAOCK"};
    first.closeCaption = QStringLiteral("Close SB Window:");
    first.cancelText.clear();
    first.printText = QStringLiteral("Print Result");
    // The right edge is 506 + 34 = 540, inside the window width of 542; the default pair ends at
    // 493 + 49 = 542.
    first.okCancelX = 506; // its narrower OK and Cancel stand clear of "UN Register"
    first.okCancelWidth = 34;
    // Codes 1 to 4 use the plain fields and codes 5 to 8 their _B counterparts, so bout 5 loads
    // Aka from COMPETIDOR1ROJOAZUL_B and records its ID in RONDA1BCM1.
    first.bouts = {
        pair(1, slot(k::COMPETIDOR1ROJOAZUL), slot(k::COMPETIDOR2AZUL), k::RONDA1ACM1),
        pair(2, slot(k::COMPETIDOR3ROJO), slot(k::COMPETIDOR4AZUL), k::RONDA1ACM2),
        pair(3, slot(k::COMPETIDOR5ROJO), slot(k::COMPETIDOR6AZUL), k::RONDA1ACM3),
        pair(4, slot(k::COMPETIDOR7ROJO), slot(k::COMPETIDOR8AZUL), k::RONDA1ACM4),
        pair(5, slot(k::COMPETIDOR1ROJOAZUL_B), slot(k::COMPETIDOR2AZUL_B), k::RONDA1BCM1),
        pair(6, slot(k::COMPETIDOR3ROJO_B), slot(k::COMPETIDOR4AZUL_B), k::RONDA1BCM2),
        pair(7, slot(k::COMPETIDOR5ROJO_B), slot(k::COMPETIDOR6AZUL_B), k::RONDA1BCM3),
        pair(8, slot(k::COMPETIDOR7ROJO_B), slot(k::COMPETIDOR8AZUL_B), k::RONDA1BCM4),
    };
    r.push_back(first);

    Round second =
        makeRound(QStringLiteral("UpDateScoreBoard21"), QStringLiteral("BrowseScoreBoard2"),
                  QStringLiteral("Second round"), db::f::SB::RONDA2NO, QStringLiteral("Ronda 2:"), ronda4, 409,
                  QStringLiteral("ReportScoreBoardResolt1"), QString::fromLatin1(db::g::GLB_PrintSBResult));
    // No other round turns on this flag or the next one.
    second.hansokuGivesWin = true;
    second.shikakuAoEnablesNote = true;
    second.printText = QStringLiteral("Print Results");
    // This round's flag look-up buttons carry other numbers than the default 2 and 3. Ao still has
    // the lower one.
    second.aoFlagLookup = QStringLiteral("?CALLLOOKUP:4");
    second.akaFlagLookup = QStringLiteral("?CALLLOOKUP:5");
    second.bouts = {
        pair(1, slot(k::CRONDAA2R), slot(k::CRONDAA2A), k::RONDA2ACM1),
        pair(2, slot(k::CRONDAB2R), slot(k::CRONDAB2A), k::RONDA2ACM2),
        pair(3, slot(k::CRONDAA2R_B), slot(k::CRONDAA2A_B), k::RONDA2BCM1),
        pair(4, slot(k::CRONDAB2R_B), slot(k::CRONDAB2A_B), k::RONDA2BCM2),
    };
    r.push_back(second);

    Round third =
        makeRound(QStringLiteral("UpDateScoreBoard2111"), QStringLiteral("BrowseScoreBoard21"),
                  QStringLiteral("Third round: the finals of keys A and B"), db::f::SB::RONDA3NO,
                  QStringLiteral("Ronda 3:"), QStringLiteral("Final1|#1|Final2|#2|Select Competidor|#9"), 409,
                  QStringLiteral("ReportScoreBoardResolt111"), QString::fromLatin1(db::g::GLO_PrintSBResult_111_2111));
    third.eventPrompt = QStringLiteral("Individual Kumite IDl:");
    third.printText = QStringLiteral("Print Resultados");
    // Needed because the name is not the one derived from the selector field, which would be
    // "?SB:RONDA3NO" without the suffix.
    third.selectorControl = QStringLiteral("?SB:RONDA3NO:2");
    // Makes writesBox return false for both senshu boxes, so toggling them does not write the
    // record straight away.
    third.unwrittenBoxes = {sb::SENSHUAKA, sb::SENSHUAO};
    third.bouts = {
        pair(1, slot(k::CFINALA3R), slot(k::CFINALB3A), k::RONDA3ACM1),
        pair(2, slot(k::CFINALA3R_B), slot(k::CFINALB3A_B), k::RONDA3BCM1),
    };
    r.push_back(third);

    Round fin = makeRound(QStringLiteral("UpDateScoreBoard231"), QStringLiteral("BrowseScoreBoard11"),
                          QStringLiteral("Final between the winners of keys A and B"), db::f::SB::FINALNO,
                          QStringLiteral("Final Ganador"), final1, 409, QStringLiteral("ReportScoreBoardResolt13"),
                          QString::fromLatin1(db::g::GLO_PrintSBResult_13_231));
    fin.unwrittenBoxes = {sb::SENSHUAKA, sb::SENSHUAO};
    // A single bout, with the plain slot as Aka and the _B slot as Ao, which matches the one real
    // entry in final1.
    fin.bouts = {pair(1, slot(k::CGANADOR), slot(k::CGANADOR_B), k::GANAA)};
    r.push_back(fin);

    Round rep1 = makeRound(QStringLiteral("UpDateScoreBoard22"), QStringLiteral("BrowseScoreBoard3"),
                           QStringLiteral("Repechage 1 (brackets of 4 and 8)"), db::f::SB::TERCERORONDA1,
                           QStringLiteral("Tercero Repeca 1"), ronda4, 406, QStringLiteral("ReportScoreBoardResolt112"),
                           QString::fromLatin1(db::g::GLO_PrintSBResult_112_22));
    // The one round whose sheet runs on the window's own thread.
    rep1.reportOnOwnThread = false;
    rep1.unregisterClearsBanners = false;
    // Aka of bout 1 names all four fields because they do not follow the usual order; the short
    // form of slot would take whichever three fields come after CREPECA1A.
    rep1.bouts = {
        pair(1, slot(k::CREPECA1A, k::DREPECA1A, k::RREPECA1A, k::PCREPECA1A), slot(k::CREPECA1B), k::REPECA1),
        pair(2, slot(k::CREPECA1AA), slot(k::CREPECA1BB), k::REPECA2),
        pair(3, slot(k::CREPECA1W), slot(k::CREPECA1W_B), k::REPECA3),
    };
    r.push_back(rep1);

    Round rep2 = makeRound(QStringLiteral("UpDateScoreBoard23"), QStringLiteral("BrowseScoreBoard1"),
                           QStringLiteral("Repechage 2 (bracket of 8)"), db::f::SB::TERCEROREPECA2,
                           QStringLiteral("Tercero Repeca 2"), repeca2, 409, QStringLiteral("ReportScoreBoardResolt12"),
                           QString::fromLatin1(db::g::GLO_PrintSBResult_12_23));
    rep2.countryAlways = true;
    // The same slots and ID field as bout 3 of the previous round and the only bout of the
    // bracket-of-16 final. Whichever of these rounds writes a result, it lands in the same fields.
    rep2.bouts = {pair(1, slot(k::CREPECA1W), slot(k::CREPECA1W_B), k::REPECA3)};
    r.push_back(rep2);

    // An empty report means no print button, and the two button names below are set to match the
    // lower numbering. The selector field is shared with the repechage 1 round for smaller
    // brackets, so it does not identify a round by itself; the procedure name does.
    Round rep16a = makeRound(QStringLiteral("UpDateScoreBoard232"), QStringLiteral("BrowseScoreBoard12"),
                             QStringLiteral("Repechage 1 (bracket of 16)"), db::f::SB::TERCERORONDA1,
                             QStringLiteral("Tercero Repeca 1"), ronda4, 406, QString(), QString());
    rep16a.bouts = {
        pair(1, slot(k::CREPECA1AA), slot(k::CREPECA1BB), k::REPECA1),
        pair(2, slot(k::CREPECA1AA_B), slot(k::CREPECA1BB_B), k::REPECA1_B),
    };
    rep16a.printButton = QStringLiteral("?BUTTON4:2");
    rep16a.displayButton = QStringLiteral("?BUTTON5");
    r.push_back(rep16a);

    Round rep16b = makeRound(QStringLiteral("UpDateScoreBoard233"), QStringLiteral("BrowseScoreBoard13"),
                             QStringLiteral("Repechage 2 (bracket of 16)"), db::f::SB::TERCEROREPECA2,
                             QStringLiteral("Tercero Repeca 2"), repeca2, 406, QString(), QString());
    // Bout 2 mirrors bout 1 on the _B fields, including the ID, so the two results stay apart.
    rep16b.bouts = {
        pair(1, slot(k::CREPECAT1), slot(k::CREPECA1B), k::REPECA2),
        pair(2, slot(k::CREPECAT1_B), slot(k::CREPECA1B_B), k::REPECA2_B),
    };
    rep16b.printButton = QStringLiteral("?BUTTON4:2");
    rep16b.displayButton = QStringLiteral("?BUTTON5");
    r.push_back(rep16b);

    Round rep16f = makeRound(QStringLiteral("UpDateScoreBoard234"), QStringLiteral("BrowseScoreBoard14"),
                             QStringLiteral("Repechage final (bracket of 16)"), db::f::SB::TERCEROREPECAFINAL3,
                             QStringLiteral("Tercero Final"), final1, 407, QString(), QString());
    rep16f.countryAlways = true;
    rep16f.bouts = {pair(1, slot(k::CREPECA1W), slot(k::CREPECA1W_B), k::REPECA3)};
    rep16f.printButton = QStringLiteral("?BUTTON4:2");
    rep16f.displayButton = QStringLiteral("?BUTTON5");
    r.push_back(rep16f);
    return r;
}

} // namespace

// The first match wins, so codes must be unique within a round. The pointer refers into this
// round's own vector: it lasts as long as the table for a round from rounds(), but only as long as
// the copy for a copied Round.
const RoundBout* Round::bout(int code) const
{
    for (const RoundBout& b : bouts)
        if (b.code == code)
            return &b;
    return nullptr;
}

// A round that lists no unwritten boxes answers true for every field.
bool Round::writesBox(db::Field box) const
{
    for (db::Field f : unwrittenBoxes)
        if (f == box)
            return false;
    return true;
}

const std::vector<Round>& rounds()
{
    // Initialisation of a local static runs once even if several threads call at the same time.
    // Since the vector never changes afterwards, pointers into it stay valid.
    static const std::vector<Round> all = build();
    return all;
}

// Compares whole names, so "updatescoreboard21" finds UpDateScoreBoard21 and not
// UpDateScoreBoard2111. An unknown or empty name gives nullptr, which the caller must check.
const Round* findRound(const QString& procedure)
{
    for (const Round& r : rounds())
        if (r.procedure.compare(procedure, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

} // namespace qv::bout
