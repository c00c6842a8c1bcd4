// The bout sheets of the four-team and three-team kumite events: the event block, one or two bout sections of two
// team panels each, and the summary of rounds, totals and positions. Each prints the KumiteEquipo5 record whose ID its
// print key held at the start.
#include <optional>

#include "arenadesk/results/result_reports.h"
#include "arenadesk/window_head.h"
#include "database/fields/Globals.h"
#include "database/fields/KumiteEquipo5.h"

namespace qv::arenadesk::results {

using namespace qv::db;
using namespace qv::fw;
using parts::label;
using parts::value;

namespace {

QString ke(const QString& field)
{
    return QStringLiteral("KE212:") + field;
}

// One team panel of the record: its head fields, its five members and its tiebreak and side results. Member fields
// are patterns on the member number; a few members of the finalists' panels are spelt otherwise in the record.
struct Panel {
    const char* municipality;
    const char* dojo;
    const char* coach;
    const char* team;
    const char* memberName;
    const char* memberResult;
    const char* memberPoints;
    const char* tiebreakName;
    const char* tiebreakResult;
    const char* tiebreakPoints;
    const char* hantei;
    const char* sideResult;
    const char* sidePoints;
    const char* result4 = nullptr; // spelt otherwise for member 4 / 5
    const char* result5 = nullptr;
    const char* points5 = nullptr;
};

const Panel kE1R1A{"MUNICIPIOEQUIPOE1R1A",
                   "NOMBREDOJOE1R1A",
                   "ENTRENADOE1R1A",
                   "NOMBREDEEQUIPOE1R1A",
                   "NOMBRECOMPETIDOR%1E1R1A",
                   "RESULTADOC%1E1R1A",
                   "PUNTOSC%1E1R1A",
                   "COMPETIDORDESEMPATER1A",
                   "RSULTADODE1R1A",
                   "PUNTOSDE1R1A",
                   "HANTEYE1R1A",
                   "EQUIPO1R1RE",
                   "EQUIPO1R1PU"};
const Panel kE2R1R{"MUNICIPIOEQUIPO2R1R",
                   "NOMBREDOJOE2R1R",
                   "ENTRENADOE2R1R",
                   "NOMBREDEEQUIPO2R1R",
                   "NOMBRECOMPETIDOR%1E2R1R",
                   "RESULTADOC%1E2R1R",
                   "PUNTOSC%1E2R1R",
                   "COMPETIDORDESEMPATEE2R1R",
                   "RSULTADODE2R1R",
                   "PUNTOSDE2R1R",
                   "HANTEYE2R1R",
                   "EQUIPOE2R1RE",
                   "EQUIPOE2R1PU"};
const Panel kE3R1A{"MUNICIPIOEQUIPOE3R1A",
                   "NOMBREDOJOE3R1A",
                   "ENTRENADOE3R1A",
                   "NOMBREDEEQUIPOE3R1A",
                   "NOMBRECOMPETIDOR%1E3R1A",
                   "RESULTADOC%1E3R1A",
                   "PUNTOSC%1E3R1A",
                   "COMPETIDORDESEMPATEE3R1A",
                   "RSULTADODE3R1A",
                   "PUNTOSDE3R1A",
                   "HANTEYE3R1A",
                   "EQUIPOE3R1RE",
                   "EQUIPOE3R1PU"};
const Panel kE4R1R{"MUNICIPIOEQUIPOE4R1R",
                   "NOMBREDOJOE4R1R",
                   "ENTRENADOE4R1R",
                   "NOMBREDEEQUIPOE4R1R",
                   "NOMBRECOMPETIDOR%1E4R1R",
                   "RESULTADOC%1E4R1R",
                   "PUNTOSC%1E4R1R",
                   "COMPETIDORDESEMPATEE4R1R",
                   "RSULTADODE4R1R",
                   "PUNTOSDE4R1R",
                   "HANTEYE4R1R",
                   "EQUIPO4R1RE",
                   "EQUIPO4R1PU"};
const Panel kW1R3R{"MUNICIPIOEQUIPOW1R3R",
                   "NOMBREDOJOEW1R3R",
                   "ENTRENADOEW1R3R",
                   "NOMBREDEEQUIPOW1R3R",
                   "NOMBRECOMPETIDOR%1EW1R3R",
                   "RESULTADOC%1W1R3R",
                   "PUNTOSC%1W1R3R",
                   "COMPETIDORDESEMPATEEW1R3R",
                   "RSULTADODEW1R3R",
                   "PUNTOSDEW1R3R",
                   "HANTEYEW1R3R",
                   "RESULTADOFINALEW1R3R",
                   "PUNTOSFINALESEW1R3R",
                   nullptr,
                   "RESULTADOC5EW1R3R",
                   "PUNTOSC5EW1R3R"};
const Panel kW2R3R{"MUNICIPIOEQUIPOW2R3R",     "NOMBREDOJOEW2R3R",  "ENTRENADOEW2R3R",   "NOMBREDEEQUIPOW2R3R",
                   "NOMBRECOMPETIDOR%1EW2R3R", "RESULTADOC%1W2R3R", "PUNTOSC%1W2R3R",    "COMPETIDORDESEMPATEEW2R3R",
                   "RSULTADODEW2R3R",          "PUNTOSDEW2R3R",     "HANTEYEW2R3R",      "RESULTADOFINALEW2R3R",
                   "PUNTOSFINALESEW2R3R",      "RESULTADOC4RW2R3R", "RESULTADOC5EW2R3R", "PUNTOSC5EW2R3R"};
const Panel kL1R4A{"MUNICIPIOEQUIPOL1R4A",     "NOMBREDOJOEL1R4A",  "ENTRENADOEL1R4A", "NOMBREDEEQUIPOL1R4A",
                   "NOMBRECOMPETIDOR%1EL1R4A", "RESULTADOC%1L1R4A", "PUNTOSC%1L1R4A",  "COMPETIDORDESEMPATEL1R4A",
                   "RSULTADODL1R4A",           "PUNTOSDL1R4A",      "HANTEYL1R4A",     "RESULTADOSFINALESL1R4A",
                   "PUNTOSFINALESL1R4A"};
const Panel kL2R4A{"MUNICIPIOEQUIPOL2R4A",     "NOMBREDOJOEL2R4A",  "ENTRENADOEL2R4A", "NOMBREDEEQUIPOL2R4A",
                   "NOMBRECOMPETIDOR%1EL2R4A", "RESULTADOC%1L2R4A", "PUNTOSC%1L2R4A",  "COMPETIDORDESEMPATEL2R4A",
                   "RSULTADODL2R4A",           "PUNTOSDL2R4A",      "HANTEYL2R4A",     "RESULTADOFINALL2R4A",
                   "PUNTOSFINALESL2R4A"};

struct Section {
    const char* heading;
    const Panel* left;
    const Panel* right;
    const char* leftSide; // which team each panel is
    const char* rightSide;
    const char* results = "Results:";
    const char* points = "Points:";
    const char* tiebreak = "Tiebreaker:";
    const char* leftRegion = "Region:";
};

struct TeamSheet {
    const char* name;
    const char* title;
    const char* job; // the print job's name
    const char* printKey;
    bool fourTeams;
    const char* teamName; // the team-name label
    const char* organisation;
    const char* category;
    const char* eventId;
    std::vector<Section> sections;
    const char* silver = "Silver:";
    bool orderChoices = false;
    bool repeatFinalPoints = false; // the right finalist's side points again at the right edge
};

constexpr int kLine = 175;
const QString kText = QStringLiteral("@s20");
const QString kMember = QStringLiteral("@s30");
const QString kNumber = QStringLiteral("@n-10");

// A panel: the left one has its names at the left and its numbers towards the middle, the right one mirrored.
void addPanel(std::vector<ReportControl>& c, const Section& s, const Panel& p, bool left, const char* teamName,
              const char* side, int y)
{
    const int base = left ? 0 : 4100;
    const int nameX = left ? base : base + 1900, resultX = left ? base + 2150 : base, pointsX = resultX + 850;
    const int labelW = 650;
    auto member = [](const char* pattern, int i) { return ke(QString::fromLatin1(pattern).arg(i)); };

    c.push_back(label(QString::fromLatin1(left ? s.leftRegion : "Region:"), nameX, y, labelW));
    c.push_back(value(ke(QString::fromLatin1(p.municipality)), kText, nameX + labelW, y, 1300));
    y += kLine;
    c.push_back(label(QStringLiteral("Dojo:"), nameX, y, labelW));
    c.push_back(value(ke(QString::fromLatin1(p.dojo)), kText, nameX + labelW, y, 1300));
    c.push_back(value(ke(QString::fromLatin1(p.coach)), kText, left ? 2200 : 5000, y - kLine, 1500));
    y += kLine;
    c.push_back(label(QString::fromLatin1(teamName), nameX, y, 1000));
    c.push_back(value(ke(QString::fromLatin1(p.team)), kText, nameX + 1000, y, 1300).withFont({QString(), 8, 700}));
    y += kLine;
    c.push_back(label(QString::fromLatin1(s.results), resultX, y, 800));
    c.push_back(label(QString::fromLatin1(s.points), pointsX, y, 800));
    y += kLine;
    for (int i = 1; i <= 5; ++i, y += kLine) {
        const QString result = i == 4 && p.result4   ? ke(QString::fromLatin1(p.result4))
                               : i == 5 && p.result5 ? ke(QString::fromLatin1(p.result5))
                                                     : member(p.memberResult, i);
        const QString points = i == 5 && p.points5 ? ke(QString::fromLatin1(p.points5)) : member(p.memberPoints, i);
        c.push_back(value(member(p.memberName, i), kMember, nameX, y, 2000));
        c.push_back(value(result, kNumber, resultX, y, 800));
        c.push_back(value(points, kNumber, pointsX, y, 800));
    }
    c.push_back(label(QString::fromLatin1(side), nameX, y, 2000).withFont({QString(), 8, 700}));
    y += kLine;
    c.push_back(label(QString::fromLatin1(s.tiebreak), nameX, y, 800));
    c.push_back(value(ke(QString::fromLatin1(p.tiebreakName)), kMember, nameX + 800, y, 1300));
    c.push_back(value(ke(QString::fromLatin1(p.tiebreakResult)), kNumber, resultX, y, 800));
    c.push_back(value(ke(QString::fromLatin1(p.tiebreakPoints)), kNumber, pointsX, y, 800));
    y += kLine;
    c.push_back(checkAt(QStringLiteral("Hantey:"), ke(QString::fromLatin1(p.hantei)), {nameX, y, 900, kLine}));
    c.push_back(value(ke(QString::fromLatin1(p.sideResult)), kNumber, resultX, y, 800).withFont({QString(), 8, 700}));
    c.push_back(value(ke(QString::fromLatin1(p.sidePoints)), kNumber, pointsX, y, 800).withFont({QString(), 8, 700}));
}

constexpr int kSectionH = 2650;

void addSection(std::vector<ReportControl>& c, const TeamSheet& t, const Section& s, int y)
{
    c.push_back(boxAt({0, y, 8000, kSectionH - 100}));
    c.push_back(label(QString::fromLatin1(s.heading), 100, y + 40, 5000).withFont({QString(), 10, 700}));
    c.push_back(label(QStringLiteral("Coach AO:"), 2200, y + 260, 1500));
    c.push_back(label(QStringLiteral("Coach AKA:"), 5000, y + 260, 1500));
    addPanel(c, s, *s.left, true, t.teamName, s.leftSide, y + 260 + kLine);
    addPanel(c, s, *s.right, false, t.teamName, s.rightSide, y + 260 + kLine);
}

void addEvent(std::vector<ReportControl>& c, const TeamSheet& t)
{
    c.push_back(label(QStringLiteral("Event name:"), 0, 0, 800));
    c.push_back(value(fieldName(f::KE212::NOMBREDELEVENTO), QStringLiteral("@s50"), 800, 0, 3200));
    c.push_back(label(QStringLiteral("Date:"), 4100, 0, 400));
    c.push_back(value(fieldName(f::KE212::FECHAEVENTO), QStringLiteral("@D17"), 4500, 0, 900));
    c.push_back(label(QStringLiteral("Modality:"), 0, kLine, 800));
    c.push_back(value(fieldName(f::KE212::MODALIDAD), QStringLiteral("@s40"), 800, kLine, 2600));
    c.push_back(label(QString::fromLatin1(t.organisation), 0, 2 * kLine, 1200));
    c.push_back(value(fieldName(f::KE212::NOMBREDELORGANIZADOR), QStringLiteral("@s50"), 1200, 2 * kLine, 3000));
    c.push_back(label(QString::fromLatin1(t.category), 0, 3 * kLine, 800));
    c.push_back(value(fieldName(f::KE212::CATEGORIA), kText, 800, 3 * kLine, 1500));
    c.push_back(label(QStringLiteral("Division:"), 2400, 3 * kLine, 700));
    c.push_back(value(fieldName(f::KE212::DIVICION), kText, 3100, 3 * kLine, 1500));
    c.push_back(label(QString::fromLatin1(t.eventId), 0, 4 * kLine, 1100));
    c.push_back(value(fieldName(f::KE212::IDNUMERODEEVENTOEQUIPO), QStringLiteral("@n-14"), 1100, 4 * kLine, 800));
    c.push_back(label(QStringLiteral("Event code:"), 2000, 4 * kLine, 800));
    c.push_back(value(fieldName(f::KE212::CODIGODEEVENTO), kText, 2800, 4 * kLine, 1500));
    c.push_back(value(fieldName(f::KE212::TATAMIMATSNO), QStringLiteral("@s30"), 4400, 4 * kLine, 2000));
    if (!t.fourTeams)
        return;
    c.push_back(label(QStringLiteral("Results:"), 5500, 0, 800).withFont({QString(), 8, 700}));
    const std::pair<const char*, Field> medals[] = {{"Gold:", f::KE212::PRIMERLUGARORO},
                                                    {"Silver:", f::KE212::SEGUNDOLUGARPLATA},
                                                    {"Bronze 3:", f::KE212::SUPERTERCERLUGARBRONCE},
                                                    {"Bronze 4:", f::KE212::CUARTOLUGARBRONCE}};
    int y = kLine;
    for (const auto& [text, field] : medals) {
        c.push_back(label(QString::fromLatin1(text), 5500, y, 700));
        c.push_back(value(fieldName(field), kText, 6200, y, 1700));
        y += kLine;
    }
}

// The summary: one column group per team, the rows of the two rounds, the total and the position.
void addSummary(std::vector<ReportControl>& c, const TeamSheet& t, int y)
{
    const bool four = t.fourTeams;
    const bool three = !four;
    const bool threeFinals = three && QString::fromLatin1(t.name).endsWith(QLatin1String("Finales"));
    const bool spanish = QString::fromLatin1(t.name) == QLatin1String("ReporteKumiteEquipo3");
    struct Team {
        const char* r1re;
        const char* r1pu;
        const char* r2re;
        const char* r2pu;
        const char* tre;
        const char* tpu;
        const char* position;
    };
    const Team teams[] = {
        {"EQUIPO1R1RE", "EQUIPO1R1PU", "EQUIPO1R2RE", "EQUIPO1R2PU", "EQUIPO1R1TRE", "EQUIPO1R1TPU",
         four ? "FINALE1" : "EQUIPO1R2TRE"},
        {"EQUIPOE2R1RE", "EQUIPOE2R1PU", "EQUIPO2R2RE", "EQUIPO2R2PU", "EQUIPOE2R1TRE", "EQUIPOE2R1TPU",
         four ? "FINALE2" : "EQUIPO2R2TRE"},
        {"EQUIPOE3R1RE", "EQUIPOE3R1PU", "EQUIPO3R2RE", "EQUIPO3R2PU", four ? "EQUIPO3TOTALRE" : "EQUIPO3R1TRE",
         four ? "EQUIPO3TOTALPU" : "EQUIPO3R1TPU", four ? "FINALE3" : "EQUIPO3R2TRE"},
        {"EQUIPO4R1RE", "EQUIPO4R1PU", "EQUIPO4R2RE", "EQUIPO4R2PU", "EQUIPO4TOTALRE", "EQUIPO4TOTALPU", "FINALE4"},
    };
    const int count = four ? 4 : 3;
    const int rowLabelW = 900, groupW = four ? 1600 : 1700;
    c.push_back(boxAt({0, y, rowLabelW + count * groupW + 100, 6 * 200 + 60}));
    const char* const rows[] = {"Round 1:", "Round 2:", "Total:",
                                QString::fromLatin1(t.name) == QLatin1String("ReporteEquipo4Finales") ? "Posicion:"
                                                                                                      : "Position:"};
    for (int r = 0; r < 4; ++r)
        c.push_back(label(QString::fromLatin1(rows[r]), 60, y + 440 + r * 200, rowLabelW - 60));
    for (int i = 0; i < count; ++i) {
        const int x = rowLabelW + i * groupW;
        const Team& tm = teams[i];
        c.push_back(label(QStringLiteral("Team %1:").arg(i + 1), x, y + 40, groupW).withFont({QString(), 8, 700}));
        const char* results = spanish ? "Resultado:" : "Results:";
        const char* points = spanish ? "Puntos:" : (threeFinals && i != 1 ? "Puntos:" : "Points:");
        c.push_back(label(QString::fromLatin1(results), x, y + 240, groupW / 2));
        c.push_back(label(QString::fromLatin1(points), x + groupW / 2, y + 240, groupW / 2));
        const char* pairs[][2] = {{tm.r1re, tm.r1pu}, {tm.r2re, tm.r2pu}, {tm.tre, tm.tpu}};
        for (int r = 0; r < 3; ++r) {
            c.push_back(value(ke(QString::fromLatin1(pairs[r][0])), kNumber, x, y + 440 + r * 200, groupW / 2 - 50));
            c.push_back(value(ke(QString::fromLatin1(pairs[r][1])), kNumber, x + groupW / 2, y + 440 + r * 200,
                              groupW / 2 - 50));
        }
        c.push_back(value(ke(QString::fromLatin1(tm.position)), kNumber, x, y + 440 + 3 * 200, groupW / 2 - 50));
    }
    if (three) {
        // the medal labels of the three-team sheets stand beside the summary with no field
        const int x = rowLabelW + count * groupW + 300;
        const char* const medals[] = {"Results:", "Gold:", t.silver, "Bronze 3:"};
        for (int i = 0; i < 4; ++i)
            c.push_back(label(QString::fromLatin1(medals[i]), x, y + 40 + i * 200, 1200));
    }
}

ReportDecl declare(const TeamSheet& t)
{
    ReportDecl d;
    d.name = QString::fromLatin1(t.name);
    d.title = QString::fromLatin1(t.job);
    d.documentName = d.name;
    d.progressCaption = QStringLiteral("Report KumiteEquipo5");
    d.page.body = {250, 750, 8000, 9800};
    d.source.table = QStringLiteral("KumiteEquipo5");
    d.source.key = QStringLiteral("KE212:KEYIDNUMERODEEVENTOEQUIPO");
    d.source.rangeField = fieldName(f::KE212::IDNUMERODEEVENTOEQUIPO);
    d.source.printKey = QString::fromLatin1(t.printKey);
    if (t.orderChoices) {
        auto one = [](const char* n, QStringList fields) { return ReportOrderChoice{QString::fromLatin1(n), fields}; };
        d.orderChoices = {
            one("KeyIDNumeroDeEventoEquipo", {"+KE212:IDNumeroDeEventoEquipo"}),
            one("KeyColorE1R1A", {"+KE212:ColorE1R1A"}),
            one("KeyCategoriaModalidadDiviciones", {"+KE212:Modalidad", "+KE212:Categoria", "+KE212:Divicion"}),
            one("KeyCodigoDeEvento", {"+KE212:CodigoDeEvento"}),
            one("KeyFechaEvento", {"+KE212:FechaEvento"}),
            one("KeyIDNumeroDeEquipo1", {"+KE212:IDNumeroDeEquipo1"}),
            one("KeyIDNumeroDeEquipo2", {"+KE212:IDNumeroDeEquipo2"}),
            one("KeyIDNumeroDeEquipo3", {"+KE212:IDNumeroDeEquipo3"}),
            one("KeyIDNumeroDeEquipo4", {"+KE212:IDNumeroDeEquipo4"}),
            one("KeyCategoria", {"+KE212:Categoria"}),
            one("KeyModalidad", {"+KE212:Modalidad"}),
            one("KeyDivicion", {"+KE212:Divicion"})};
    }
    d.pageHeader = parts::header(QString::fromLatin1(t.title));
    d.pageFooter = parts::footer();

    std::vector<ReportControl> c;
    addEvent(c, t);
    c.push_back(parts::logo());
    int y = 950;
    for (const Section& s : t.sections) {
        addSection(c, t, s, y);
        if (t.repeatFinalPoints && &s == &t.sections.front())
            c.push_back(value(fieldName(f::KE212::PUNTOSFINALESEW2R3R), QStringLiteral("@n-10.0"), 7100, y + 40, 850));
        y += kSectionH;
    }
    addSummary(c, t, y + 50);
    d.detail = flowingBand(9700, std::move(c));
    return d;
}

std::vector<TeamSheet> sheets()
{
    TeamSheet four;
    four.name = "ReportKumiteEquipo4";
    four.title = "Report Kumite de 4 Competition team";
    four.job = "Equipo 4  Report";
    four.printKey = g::GLO_PrintEquipo4;
    four.fourTeams = true;
    four.teamName = "Nombre Competidor:";
    four.organisation = "Organization Name:";
    four.category = "Categoria:";
    four.eventId = "Event number:";
    four.sections.push_back(Section{"Teen competition chart Round 1", &kE1R1A, &kE2R1R, "Team 1:", "Team  2:"});
    four.sections.push_back(Section{"Teen competition chart Round  2", &kE3R1A, &kE4R1R, "Team  3:", "Team  4:"});
    four.orderChoices = true;

    TeamSheet fourFinals;
    fourFinals.name = "ReporteEquipo4Finales";
    fourFinals.title = "Team competition report 4 teens";
    fourFinals.job = "Equipo 4 Resultados";
    fourFinals.printKey = g::GLO_PrintEquipo4Finales;
    fourFinals.fourTeams = true;
    fourFinals.teamName = "Team name:";
    fourFinals.organisation = "Organization Name:";
    fourFinals.category = "Category:";
    fourFinals.eventId = "Event ID number:";
    Section third{"Team competition chart 3rd round", &kW1R3R, &kW2R3R,
                  "Team that won round one:", "Team that one round two:"};
    third.tiebreak = "Tiebreak:";
    third.leftRegion = "Regent:";
    fourFinals.sections.push_back(third);
    fourFinals.sections.push_back(Section{"Team competition round 4", &kL1R4A, &kL2R4A,
                                          "Team that lost in round one:", "Team that lost in round two:"});
    fourFinals.repeatFinalPoints = true;

    TeamSheet threeTeams;
    threeTeams.name = "ReporteKumiteEquipo3";
    threeTeams.title = "Reporte de Kumite de Equipo 3";
    threeTeams.job = "Report of team competition 4 Teams";
    threeTeams.printKey = g::GLO_PrintEquipo3;
    threeTeams.fourTeams = false;
    threeTeams.teamName = "Teen name:";
    threeTeams.organisation = "Organization name:";
    threeTeams.category = "Category:";
    threeTeams.eventId = "Event number:";
    Section second{"Team competition chart round 2", &kE3R1A, &kE4R1R, "Team  3:", "Team  2:"};
    second.results = "Resultado:";
    second.points = "Puntos:";
    threeTeams.sections.push_back(Section{"Team competition chart round 1", &kE1R1A, &kE2R1R, "Team 1:", "Team 2:"});
    threeTeams.sections.push_back(second);
    threeTeams.silver = "Silvet:";

    TeamSheet threeFinals;
    threeFinals.name = "ReporteKumiteEquipo3Finales";
    threeFinals.title = "Reporte de Kumite de Equipo 3";
    threeFinals.job = "Reporte de Kumite de Equipo 3";
    threeFinals.printKey = g::GLO_PrintEquipo3Finales;
    threeFinals.fourTeams = false;
    threeFinals.teamName = "Competitor name:";
    threeFinals.organisation = "Organization Name:";
    threeFinals.category = "Category:";
    threeFinals.eventId = "Event ID number:";
    threeFinals.sections.push_back(Section{"Team competition chart 3rd round", &kW1R3R, &kW2R3R, "Team 3:", "Team 1:"});
    return {four, fourFinals, threeTeams, threeFinals};
}

} // namespace

std::vector<ReportDecl> teamReports()
{
    std::vector<ReportDecl> out;
    for (const TeamSheet& t : sheets())
        out.push_back(declare(t));
    return out;
}

} // namespace qv::arenadesk::results
