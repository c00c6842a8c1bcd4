// The kata result sheets: one event per page, an event block, four or eight competitor blocks and, on most sheets,
// the four places. Every sheet prints the KataEvent record whose number its print key held at the start.
#include <string>

#include "arenadesk/results/result_reports.h"
#include "arenadesk/window_head.h"
#include "database/fields/Globals.h"
#include "database/fields/KataEvent.h"
#include "database/kata_slots.h"
#include "kata_rules/traditional.h"

namespace qv::arenadesk::results {

using namespace qv::db;
using namespace qv::fw;
using parts::label;
using parts::value;

namespace {

QString ke(const std::string& field)
{
    return QStringLiteral("KE:") + QString::fromStdString(field);
}

// What a competitor block prints.
enum class BlockKind {
    Full,  // the slot's names, kata, country and every score row
    Short, // the slot's names and the technical row only
    Place, // a place's name and points, nothing else
};

struct Block {
    BlockKind kind = BlockKind::Full;
    char round = 0;      // the slot's round: 0 first round, 'F', 'W', 'D'
    int slot = 1;        // 1 … 16 in the first round, 1 … 4 in the later ones
    std::string place;   // Place: the place's stem and group ("TERCERLUGAR", "WIN")
    std::string group;   //
    QString namePicture; // Place: the pictures of the name and the points
    QString pointsPicture;
    int heading = 0; // the number in "Competitor n"
};

// The texts of a sheet that differ from one family to another.
struct Labels {
    QString competitionId = QStringLiteral("Competition number ID:");
    QString eventCode = QStringLiteral("Event code:");
    QString eventName = QStringLiteral("Event name");
    QString municipality = QStringLiteral("Municipalities:");
    QString division = QStringLiteral("Decision:");
    QString blockHeading = QStringLiteral("Competitor ");
    QString name = QStringLiteral("Competitor name:");
    QString kata = QStringLiteral("Name Kata:");       // first block
    QString kataLater = QStringLiteral("Name  Kata:"); // second and later blocks
    std::function<QString(int heading)> kataOf;        // a sheet that spells it block by block; empty = the above
    QString technical = QStringLiteral("Technical:");
    QString athletic = QStringLiteral("Atlantic:");
    QString results = QStringLiteral("Results:");
    QString total = QStringLiteral("Total Final:");
    QString totalOver; // a first line over the total's heading ("Total" over "Final:"); empty = none
    QString scorePicture = QStringLiteral("@n-6.2B");
    bool athleticRow = true;
    bool tiebreakLine = false; // the traditional sheet: "Desempate:" / "Tiebreaker:" with the athletic result
    // The heading of judge j in block `heading` (the seven-judge sheet spells a few differently).
    std::function<QString(int judge, int heading)> judgeHeading = [](int j, int) {
        return QStringLiteral("Judge %1:").arg(j);
    };
    std::function<QString(int heading)> technicalOf; // a block's own technical row label; empty = `technical`
    std::function<QString(int heading)> athleticOf;
    std::function<QString(int heading)> resultsOf;
};

struct KataSheet {
    QString name;
    QString title;
    const char* printKey;
    QString documentName; // empty = the name
    bool orderChoices = false;
    int judges = 5;
    Labels labels;
    std::vector<Block> blocks;
    const char* placeGroup = nullptr; // nullptr: no places section; "", "FINAL", "WIN", "DRAW"
    bool drawPlaces = false;          // "First please:" … and blank zero points
    bool boutResult = false;          // a team kata bout: the result line under the two sides
    bool fiveJudgeBout = false;       // the sides as the five-judge bout keeps them (see addBoutSide)
};

constexpr int kBlockX = 187;
constexpr int kBlockW = 7625;
constexpr int kBlockH = 1031;
constexpr int kHeadingH = 302;

int blockY(int i)
{
    return 917 + (i * 10937 + 5) / 10; // 917, 2010, 3104 … at a pitch of about 1094
}

// The grid of scores at the left of a block and the names at its right.
void addBlock(std::vector<ReportControl>& c, const KataSheet& s, const Block& b, int index)
{
    const Labels& l = s.labels;
    const int y = blockY(index);
    const int heading = b.heading ? b.heading : index + 1;
    c.push_back(boxAt({kBlockX, y, kBlockW, kBlockH}));
    c.push_back(boxAt({kBlockX, y, kBlockW, kHeadingH}, 0xE0E0E0));
    c.push_back(label(l.blockHeading + QString::number(heading), kBlockX + 60, y + 60, 2000)
                    .withFont({QStringLiteral("Arial"), 8, 700}));

    const KataSlotSuffix sx = kataSlotSuffix(b.round, b.slot);
    const bool place = b.kind == BlockKind::Place;
    const int judges = b.kind == BlockKind::Short && s.judges > 3 ? 3 : s.judges;
    const bool athletic = l.athleticRow && b.kind == BlockKind::Full;

    // Score grid: a row-label column, then the judges, the results and the final total.
    const int gridX = kBlockX + 40, gridRight = kBlockX + 4560;
    const int rowLabelW = 620;
    const int columns = judges + 2;
    const int cw = (gridRight - gridX - rowLabelW) / columns;
    const int headY = y + kHeadingH + 40, techY = headY + 220, athY = techY + 220;
    const FontDecl small{QString(), judges > 5 ? 7 : 8};
    for (int j = 1; j <= judges; ++j)
        c.push_back(label(l.judgeHeading(j, heading), gridX + rowLabelW + (j - 1) * cw, headY, cw).withFont(small));
    const QString results = l.resultsOf ? l.resultsOf(heading) : l.results;
    c.push_back(label(results, gridX + rowLabelW + judges * cw, headY, cw).withFont(small));
    c.push_back(label(l.total, gridX + rowLabelW + (judges + 1) * cw, headY, cw).withFont(small));
    if (!l.totalOver.isEmpty())
        c.push_back(label(l.totalOver, gridX + rowLabelW + (judges + 1) * cw, headY - 150, cw).withFont(small));
    c.push_back(lineAt({gridX, headY + 190, gridRight - gridX, 0}));
    const QString technical = l.technicalOf ? l.technicalOf(heading) : l.technical;
    if (!technical.isEmpty())
        c.push_back(label(technical, gridX, techY, rowLabelW));
    // a reduced block (a place) keeps the full block's row headings
    if ((athletic || (place && l.athleticRow)) && !(l.athleticOf ? l.athleticOf(heading) : l.athletic).isEmpty())
        c.push_back(label(l.athleticOf ? l.athleticOf(heading) : l.athletic, gridX, athY, rowLabelW));

    const QString& pic = l.scorePicture;
    if (!place) {
        for (int j = 1; j <= judges; ++j) {
            const int x = gridX + rowLabelW + (j - 1) * cw;
            c.push_back(value(ke("JUEZ" + std::to_string(j) + "T" + sx.c), pic, x, techY, cw - 40));
            if (athletic)
                c.push_back(value(ke("JUEZ" + std::to_string(j) + "A" + sx.c), pic, x, athY, cw - 40));
        }
        const int rx = gridX + rowLabelW + judges * cw;
        c.push_back(value(ke("RESULTADOT" + sx.c), pic, rx, techY, cw - 40));
        if (athletic)
            c.push_back(value(ke("RESULTADOA" + sx.c), pic, rx, athY, cw - 40));
        const int totalY = athletic ? (techY + athY) / 2 : techY;
        c.push_back(value(ke("RESULTADO" + sx.c), pic, gridX + rowLabelW + (judges + 1) * cw, totalY, cw - 40)
                        .withFont({QString(), 9, 700}));
        if (l.tiebreakLine) {
            c.push_back(label(index == 0 ? QStringLiteral("Desempate:") : QStringLiteral("Tiebreaker:"), gridX, athY,
                              rowLabelW));
            c.push_back(value(ke("RESULTADOA" + sx.c), pic, rx, athY, cw - 40));
        }
    } else {
        c.push_back(value(ke(b.place + "PUNTOS" + b.group), b.pointsPicture, gridX + rowLabelW + (judges + 1) * cw,
                          (techY + athY) / 2, cw - 40)
                        .withFont({QString(), 9, 700}));
    }

    // Names at the right.
    const int lx = kBlockX + 4620, vx = lx + 1080, vw = kBlockX + kBlockW - vx - 40;
    const int ly = y + kHeadingH + 40;
    c.push_back(label(l.name, lx, ly, 1060));
    c.push_back(label(QStringLiteral("Last name:"), lx, ly + 170, 1060));
    c.push_back(label(l.kataOf ? l.kataOf(heading) : index == 0 ? l.kata : l.kataLater, lx, ly + 340, 1060));
    c.push_back(label(QStringLiteral("Country:"), lx, ly + 510, 1060));
    if (place) {
        c.push_back(value(ke(b.place + "NOMBRE" + b.group), b.namePicture, vx, ly, vw));
        return;
    }
    c.push_back(value(ke("NOMBRECOMPETIDOR" + sx.bare), QStringLiteral("@S20"), vx, ly, vw));
    c.push_back(value(ke("APPELIDOCOMPETIDOR" + sx.bare), QStringLiteral("@S20"), vx, ly + 170, vw));
    c.push_back(value(ke("KATA" + sx.c), QStringLiteral("@s20"), vx, ly + 340, vw));
    c.push_back(value(ke("PAIS" + sx.c), QStringLiteral("@s40"), vx, ly + 510, vw));
}

const char* const kPlaceStems[] = {"PRIMERLUGAR", "SEGUNDOLUGAR", "TERCERLUGAR", "CUARTOLUGAR"};

void addPlaces(std::vector<ReportControl>& c, const KataSheet& s)
{
    const int y = 5667;
    c.push_back(boxAt({kBlockX, y, 7667, 1333}));
    const char* const medals[] = {"First please Gold Metal:", "Second please Silver Metal:",
                                  "Third place Bronze Metal:", "Third place Bronze Metal:"};
    const char* const draw[] = {"First please:", "Second please:", "Third place:", "Third place:"};
    const std::string group = s.placeGroup;
    for (int i = 0; i < 4; ++i) {
        const int ly = y + 120 + i * 302;
        c.push_back(label(QString::fromLatin1(s.drawPlaces ? draw[i] : medals[i]), kBlockX + 100, ly, 2300));
        c.push_back(value(ke(std::string(kPlaceStems[i]) + "NOMBRE" + group), QStringLiteral("@s40"), kBlockX + 2500,
                          ly, 3400));
        // the draw sheets print a place's points as they print the scores (the five-judge one "0.00", the
        // three-judge one blank); the others always print them
        c.push_back(value(ke(std::string(kPlaceStems[i]) + "PUNTOS" + group),
                          s.drawPlaces ? s.labels.scorePicture : QStringLiteral("@n-6.2"), kBlockX + 6100, ly, 1000));
    }
}

// The bout's result, computed from the two stored totals: the winning side and its competitor, or a draw. Blank
// while neither side has a total.
constexpr const char* kBoutResult = "BOUTRESULT";

QString boutResultText(const ReportScope& r)
{
    auto decimal = [&r](const char* field) {
        const db::Value v = r.value(ke(field));
        const auto* d = std::get_if<db::DecimalValue>(&v);
        return d ? *d : db::DecimalValue();
    };
    auto text = [&r](const char* field) {
        const db::Value v = r.value(ke(field));
        const auto* s = std::get_if<QString>(&v);
        return s ? s->trimmed() : QString();
    };
    const db::DecimalValue aka = decimal("RESULTADOC1"), ao = decimal("RESULTADOC2");
    if (aka.isZero() && ao.isZero())
        return {};
    const kata::BoutWinner w = kata::boutWinner(aka, ao);
    if (w == kata::BoutWinner::Draw)
        return QStringLiteral("Draw");
    const bool red = w == kata::BoutWinner::Aka;
    QString side = text(red ? "COLORROJO" : "COLORAZUL");
    if (side.isEmpty())
        side = red ? QStringLiteral("AKA") : QStringLiteral("AO");
    const QString who = (text(red ? "NOMBRECOMPETIDOR1" : "NOMBRECOMPETIDOR2") + QLatin1Char(' ') +
                         text(red ? "APPELIDOCOMPETIDOR1" : "APPELIDOCOMPETIDOR2"))
                            .trimmed();
    return who.isEmpty() ? QStringLiteral("%1 wins").arg(side) : QStringLiteral("%1 wins: %2").arg(side, who);
}

void addBoutResult(std::vector<ReportControl>& c, int y)
{
    c.push_back(boxAt({kBlockX, y, kBlockW, 360}));
    c.push_back(label(QStringLiteral("Result:"), kBlockX + 100, y + 90, 1000).withFont({QString(), 9, 700}));
    c.push_back(value(QString::fromLatin1(kBoutResult), QStringLiteral("@s60"), kBlockX + 1200, y + 90, 6000)
                    .withFont({QString(), 9, 700}));
}

// One side of a five-judge team kata bout (slot 1 Aka, slot 2 Ao): the side's name in the heading; the five
// technical scores, the highest ("Alto:") and lowest ("Bajo:") with their tiebreaker boxes, and the side's total;
// the competitor, school, kata and country at the right.
constexpr int kBoutBlockH = 1250;

void addBoutSide(std::vector<ReportControl>& c, int side, int y)
{
    const std::string n = std::to_string(side);
    c.push_back(boxAt({kBlockX, y, kBlockW, kBoutBlockH}));
    c.push_back(boxAt({kBlockX, y, kBlockW, kHeadingH}, 0xE0E0E0));
    c.push_back(label(QStringLiteral("Competitor %1").arg(side), kBlockX + 60, y + 60, 1500)
                    .withFont({QStringLiteral("Arial"), 8, 700}));
    c.push_back(value(ke(side == 1 ? "COLORROJO" : "COLORAZUL"), QStringLiteral("@s20"), kBlockX + 1600, y + 60, 2000)
                    .withFont({QStringLiteral("Arial"), 8, 700}));

    const int gridX = kBlockX + 40, gridRight = kBlockX + 4560, rowLabelW = 620;
    const int cw = (gridRight - gridX - rowLabelW) / 8; // five judges, Alto, Bajo, the total
    const int headY = y + kHeadingH + 40, techY = headY + 220, boxY = techY + 260;
    const FontDecl small{QString(), 8};
    auto column = [&](int i) { return gridX + rowLabelW + i * cw; };
    for (int j = 1; j <= 5; ++j)
        c.push_back(label(QStringLiteral("Judge %1:").arg(j), column(j - 1), headY, cw).withFont(small));
    c.push_back(label(QStringLiteral("Alto:"), column(5), headY, cw).withFont(small));
    c.push_back(label(QStringLiteral("Bajo:"), column(6), headY, cw).withFont(small));
    c.push_back(label(QStringLiteral("Total Final:"), column(7), headY, cw).withFont(small));
    c.push_back(lineAt({gridX, headY + 190, gridRight - gridX, 0}));
    c.push_back(label(QStringLiteral("Technical:"), gridX, techY, rowLabelW));
    for (int j = 1; j <= 5; ++j)
        c.push_back(
            value(ke("JUEZ" + std::to_string(j) + "TC" + n), QStringLiteral("@n-6.2B"), column(j - 1), techY, cw - 40));
    c.push_back(value(ke("KTDESEAC" + n), QStringLiteral("@n-6.2"), column(5), techY, cw - 40));
    c.push_back(value(ke("KTDESEBC" + n), QStringLiteral("@n-6.2"), column(6), techY, cw - 40));
    c.push_back(
        value(ke("RESULTADOC" + n), QStringLiteral("@n-6.2"), column(7), techY, cw - 40).withFont({QString(), 8, 700}));
    c.push_back(label(QStringLiteral("Tiebreaker"), gridX, boxY, rowLabelW + 4 * cw));
    c.push_back(checkAt(QString(), ke("KTDBOXAC" + n), {column(5), boxY, 200, 160}));
    c.push_back(checkAt(QString(), ke("KTDBOXBC" + n), {column(6), boxY, 200, 160}));

    const int lx = kBlockX + 4720, vx = lx + 1080, vw = kBlockX + kBlockW - vx - 40;
    const int ly = y + kHeadingH + 40;
    const char* const prompts[] = {"Competitor name:", "Last name:", "School name:", "Name Kata:", "Country:"};
    const std::string fields[] = {"NOMBRECOMPETIDOR" + n, "APPELIDOCOMPETIDOR" + n, "DOJONOMBRE" + n, "KATAC" + n,
                                  "PAISC" + n};
    for (int i = 0; i < 5; ++i) {
        c.push_back(label(QString::fromLatin1(prompts[i]), lx, ly + i * 170, 1060));
        c.push_back(value(ke(fields[i]), QStringLiteral("@s20"), vx, ly + i * 170, vw));
    }
}

// The event block: three lines at the top of the sheet.
void addEvent(std::vector<ReportControl>& c, const Labels& l)
{
    const QString id = fieldName(f::KE::NUMERODECOMPETICION);
    c.push_back(label(l.competitionId, 0, 20, 1450));
    c.push_back(value(id, QStringLiteral("@n6"), 1460, 20, 600));
    c.push_back(label(QStringLiteral("Date:"), 2150, 20, 400));
    c.push_back(value(fieldName(f::KE::FECHADEEVENTO), QStringLiteral("@D17"), 2560, 20, 900));
    c.push_back(label(l.eventCode, 3550, 20, 900));
    c.push_back(value(fieldName(f::KE::CODIGOEVENTO), QStringLiteral("@s20"), 4460, 20, 1400));
    c.push_back(label(QStringLiteral("Region:"), 5900, 20, 500));
    c.push_back(value(fieldName(f::KE::REGION), QStringLiteral("@s20"), 6410, 20, 1500));

    c.push_back(label(l.eventName, 0, 260, 800));
    c.push_back(value(fieldName(f::KE::NOMBREDEEVENTO), QStringLiteral("@s60"), 820, 260, 3400));
    c.push_back(label(l.municipality, 4300, 260, 1000));
    c.push_back(value(fieldName(f::KE::MUNICIPIO), QStringLiteral("@s50"), 5310, 260, 1900));

    c.push_back(label(QStringLiteral("Modality:"), 0, 500, 650));
    c.push_back(value(fieldName(f::KE::MODALIDAD), QStringLiteral("@s20"), 660, 500, 1500));
    c.push_back(label(l.division, 2250, 500, 650));
    c.push_back(value(fieldName(f::KE::DIVICION), QStringLiteral("@s20"), 2910, 500, 1500));
    c.push_back(label(QStringLiteral("Category:"), 4500, 500, 700));
    c.push_back(value(fieldName(f::KE::CATEGORIACODE), QStringLiteral("@s40"), 5210, 500, 2000));
}

// The thirty entries of "Select the Order" of the five-judge and three-judge sheets.
std::vector<ReportOrderChoice> kataOrders()
{
    auto one = [](const char* n, QStringList fields) { return ReportOrderChoice{QString::fromLatin1(n), fields}; };
    QStringList results, names;
    for (int k = 1; k <= 8; ++k) {
        results << QStringLiteral("+KE:ResultadoC%1").arg(k);
        names << QStringLiteral("+KE:NombreCompetidor%1").arg(k);
    }
    std::vector<ReportOrderChoice> out = {
        one("KeyNumeroDeCompetencia", {"+KE:NumeroDeCompeticion"}),
        one("KeyCategoriaModalidadDiviciones", {"+KE:Modalidad", "+KE:CategoriaCode", "+KE:Divicion"}),
        one("KeyModalidad", {"+KE:Modalidad"}),
        one("KeyColorC1", {"+KE:ColorC1"}),
        one("KeyCategoriaCode", {"+KE:CategoriaCode"}),
        one("KeyFechaDeEvento", {"+KE:FechaDeEvento"}),
        one("KeyCodigoDeEvento", {"+KE:CodigoEvento"}),
        one("KEYDivicionCode", {"+KE:CategoriaCode"}),
        one("KeyNombreDeOrganizador", {"+KE:NombreDeOrganizador"}),
        one("KeyResultados", results),
        one("KeyNombresCompetidores", names),
    };
    for (int k = 1; k <= 8; ++k)
        out.push_back({QStringLiteral("KeyPuntuacionC%1").arg(k), {QStringLiteral("+KE:ResultadoC%1").arg(k)}});
    for (int k = 1; k <= 8; ++k)
        out.push_back(
            {QStringLiteral("KeyCompetidor%1").arg(k),
             {QStringLiteral("+KE:NombreCompetidor%1").arg(k), QStringLiteral("+KE:AppelidoCompetidor%1").arg(k)}});
    out.push_back(one("KeyDojoName", {"+KE:DojoNombre1"}));
    out.push_back(one("KeyNombreDeCompetidor", {"+KE:NombreCompetidor1", "+KE:AppelidoCompetidor1"}));
    out.push_back(one("KeyPociciondeGanadores", {"+KE:ResultadoC1"}));
    return out;
}

ReportDecl declare(const KataSheet& s)
{
    ReportDecl d;
    d.name = s.name;
    d.title = QStringLiteral("KataEvent Report");
    d.documentName = s.documentName.isEmpty() ? s.name : s.documentName;
    d.progressCaption = QStringLiteral("Report KataEvent");
    d.page.body = {250, 750, 8000, 9800};
    d.source.table = QStringLiteral("KataEvent");
    d.source.key = QStringLiteral("KE:KEYNUMERODECOMPETENCIA");
    d.source.rangeField = fieldName(f::KE::NUMERODECOMPETICION);
    d.source.printKey = QString::fromLatin1(s.printKey);
    if (s.orderChoices)
        d.orderChoices = kataOrders();

    d.pageHeader = parts::header(s.title, fieldName(f::KE::TATAMIMATSNO), QStringLiteral("@s30"));
    d.pageFooter = parts::footer();

    std::vector<ReportControl> c;
    addEvent(c, s.labels);
    c.push_back(parts::logo());
    if (s.fiveJudgeBout) {
        addBoutSide(c, 1, blockY(0));
        addBoutSide(c, 2, blockY(0) + kBoutBlockH + 100);
        addBoutResult(c, blockY(0) + 2 * (kBoutBlockH + 100));
    } else {
        for (size_t i = 0; i < s.blocks.size(); ++i)
            addBlock(c, s, s.blocks[i], static_cast<int>(i));
        if (s.boutResult)
            addBoutResult(c, blockY(static_cast<int>(s.blocks.size())));
    }
    if (s.placeGroup)
        addPlaces(c, s);
    if (s.boutResult) {
        d.variables << QString::fromLatin1(kBoutResult);
        d.onRecord = [](ReportScope& r) { r.setVariable(QString::fromLatin1(kBoutResult), boutResultText(r)); };
    }
    d.detail = flowingBand(9700, std::move(c));
    return d;
}

std::vector<Block> fullBlocks(char round, int count, int firstHeading = 0)
{
    std::vector<Block> out;
    for (int k = 1; k <= count; ++k) {
        Block b;
        b.round = round;
        b.slot = round == 0 && firstHeading ? firstHeading + k - 1 : k;
        b.heading = firstHeading ? firstHeading + k - 1 : 0;
        out.push_back(b);
    }
    return out;
}

std::vector<Block> placeBlocks(const char* group, int from, const QString& namePic, const QString& pointsPic)
{
    std::vector<Block> out;
    for (int i = from; i < 4; ++i) {
        Block b;
        b.kind = BlockKind::Place;
        b.place = kPlaceStems[i];
        b.group = group;
        b.namePicture = namePic;
        b.pointsPicture = pointsPic;
        out.push_back(b);
    }
    return out;
}

std::vector<Block> winnersWithPlaces(const char* group, const QString& pointsPic)
{
    std::vector<Block> out = fullBlocks('W', 2);
    for (Block& b : placeBlocks(group, 2, QStringLiteral("@s40"), pointsPic))
        out.push_back(b);
    return out;
}

// The sheets of the eight-competitor events judged by five (traditional), seven or three judges.
std::vector<KataSheet> singleEventSheets()
{
    KataSheet trad;
    trad.name = QStringLiteral("ReporteKataTradicional");
    trad.title = QStringLiteral("Reporte de Katas con 5 Jueces");
    trad.printKey = g::GLO_PrintKataTradicional;
    trad.labels.competitionId = QStringLiteral("Competition ID number:");
    trad.labels.eventName = QStringLiteral("Event name:");
    trad.labels.municipality = QStringLiteral("City:");
    trad.labels.division = QStringLiteral("Division:");
    trad.labels.blockHeading = QStringLiteral("Competidor ");
    trad.labels.kataLater = trad.labels.kata;
    trad.labels.technical = QStringLiteral("Evaluation:");
    trad.labels.athleticRow = false;
    trad.labels.tiebreakLine = true;
    trad.labels.scorePicture = QStringLiteral("@n-6.2");
    trad.blocks = fullBlocks(0, 8);

    KataSheet seven;
    seven.name = QStringLiteral("ReportKata7Jueces");
    seven.title = QStringLiteral("Reports Katas 7 Judges");
    seven.printKey = g::GLO_PrintKataJ7;
    seven.judges = 7;
    seven.labels.competitionId = QStringLiteral("Competition ID number:");
    seven.labels.eventCode = QStringLiteral("Event ID code:");
    seven.labels.eventName = QStringLiteral("Event name:");
    seven.labels.division = QStringLiteral("Division:");
    seven.labels.technical.clear();
    seven.labels.athletic.clear();
    seven.labels.totalOver = QStringLiteral("Total"); // over "Final:", on two lines
    seven.labels.total = QStringLiteral("Final:");
    // two blanks in "Name  Kata:", but for blocks 6 and 8
    seven.labels.kataOf = [](int block) {
        return block == 6 || block == 8 ? QStringLiteral("Name Kata:") : QStringLiteral("Name  Kata:");
    };
    seven.labels.judgeHeading = [](int j, int block) {
        if (j < 6)
            return QStringLiteral("Judge %1:").arg(j);
        if (block == 5 || block == 6 || block == 8)
            return QStringLiteral("Judge%1:").arg(j);
        if ((block == 1 || block == 4) && j == 7)
            return QStringLiteral("Judge7:");
        return QStringLiteral("Judge %1:").arg(j);
    };
    seven.blocks = fullBlocks(0, 8);

    KataSheet three;
    three.name = QStringLiteral("ReportKata3Jueces");
    three.title = QStringLiteral("Report  Katas 3 Judges");
    three.printKey = g::GLO_PrintKataJ3;
    three.judges = 3;
    three.labels.competitionId = QStringLiteral("Competition number ID:");
    three.labels.eventName = QStringLiteral("Event name:");
    three.labels.municipality = QStringLiteral("Municipio:");
    three.labels.division = QStringLiteral("Division:");
    three.labels.name = QStringLiteral("Competidor name:");
    three.labels.kataLater = three.labels.kata;
    three.labels.technicalOf = [](int b) { return b == 1 ? QStringLiteral("Technical:") : QStringLiteral("Tecnico:"); };
    three.labels.athleticOf = [](int b) { return b == 1 ? QStringLiteral("Atlantic:") : QStringLiteral("Adletico:"); };
    three.labels.resultsOf = [](int b) { return b == 1 ? QStringLiteral("Resultados:") : QStringLiteral("Results:"); };
    three.blocks = fullBlocks(0, 8);
    return {trad, seven, three};
}

// The sheets of one team kata bout: slots 1 and 2 (Aka and Ao) of the eight-competitor sheets, under the bout forms'
// own report names, with the bout's result; and slots 1 and 2 of the team traditional event.
std::vector<KataSheet> boutSheets()
{
    std::vector<KataSheet> eight = singleEventSheets();
    auto bout = [](KataSheet s) {
        s.documentName = s.name;
        s.name += QLatin1Char('2');
        s.blocks = fullBlocks(0, 2);
        s.boutResult = true;
        return s;
    };
    KataSheet trad = bout(eight[0]);
    trad.labels.competitionId = QStringLiteral("Competitor name:"); // the label this sheet has always printed there
    trad.boutResult = false; // the team traditional event ranks its slots: no bout to decide
    KataSheet seven = bout(eight[1]);
    seven.labels.athleticRow = false; // technical scores only
    seven.labels.totalOver = QStringLiteral("Total");
    seven.labels.total = QStringLiteral("Final:");
    seven.labels.kataOf = nullptr;
    seven.labels.kata = seven.labels.kataLater; // "Name  Kata:" with two blanks in both boxes
    KataSheet three = bout(eight[2]);
    // The five-judge bout: its sides as the bout form keeps them, under the five-judge sheets' key and title.
    KataSheet five;
    five.name = QStringLiteral("ReportKata5Jueces2");
    five.documentName = QStringLiteral("ReportKata5Jueces");
    five.title = QStringLiteral("Report Katas 5 Judge");
    five.printKey = g::GLO_PrintKataJ5;
    five.orderChoices = true;
    five.boutResult = true;
    five.fiveJudgeBout = true;
    return {trad, seven, three, five};
}

// The five-judge result sheets of the sixteen- and eight-competitor events.
std::vector<KataSheet> fiveJudgeSheets()
{
    auto sheet = [](const char* name, const char* title) {
        KataSheet s;
        s.name = QString::fromLatin1(name);
        s.title = QString::fromLatin1(title);
        s.printKey = g::GLO_PrintKataJ5;
        s.documentName = QStringLiteral("ReportKata5Jueces");
        s.orderChoices = true;
        return s;
    };
    KataSheet eight = sheet("ReportKata5Jueces", "Report Katas 5 Judge");
    eight.blocks = fullBlocks(0, 8);
    KataSheet win1 = sheet("ReportKata5JuecesWin1", "Report Katas 5 Judge - Competitors Winners");
    win1.blocks = fullBlocks('F', 4);
    win1.placeGroup = "FINAL";
    KataSheet semi = win1; // the same final under the title of the semi-finals
    semi.name = QStringLiteral("ReportKata5JuecesWin");
    semi.title = QStringLiteral("Report Katas 5 Judge - Competitors Semi finals");
    KataSheet quarter = sheet("ReportKata5Jueces4ForFinalist16", "Report Katas 5 Judge - Competitors Quarterfinals");
    quarter.blocks = placeBlocks("", 0, QStringLiteral("@s40"), QStringLiteral("@n-6.2B"));
    quarter.placeGroup = "";
    KataSheet win16 = sheet("ReportKata5JuecesWin16Competitors", "Report Katas 5 Judge - Competitors Winners");
    win16.blocks = winnersWithPlaces("WIN", QStringLiteral("@n-6.2"));
    win16.placeGroup = "WIN";
    KataSheet draw = sheet("ReportKata5JuecesDraw", "Report Katas 5 Judge Draw Winner");
    draw.blocks = fullBlocks('D', 4);
    draw.labels.scorePicture = QStringLiteral("@n-6.2"); // a zero score prints as a number
    draw.placeGroup = "DRAW";
    draw.drawPlaces = true;
    KataSheet sixteen = sheet("ReportKata5Jueces16", "Report Katas 5 Judge"); // slots 9 to 16
    sixteen.blocks = fullBlocks(0, 8, 9);
    return {eight, win1, quarter, win16, draw, sixteen, semi};
}

// The three-judge result sheets of the sixteen-competitor events (the five-judge grid, judges 4 and 5 left empty).
std::vector<KataSheet> threeJudgeSheets()
{
    auto sheet = [](const char* name, const char* title) {
        KataSheet s;
        s.name = QString::fromLatin1(name);
        s.title = QString::fromLatin1(title);
        s.printKey = g::GLO_PrintKataJ5;
        s.documentName = QStringLiteral("ReportKata5Jueces");
        s.orderChoices = true;
        return s;
    };
    const QString quarterTitle = QStringLiteral("Report Katas 3 Judges - Competitors Quarterfinals");
    KataSheet quarterJ3 = sheet("ReportKata3Jueces4ForFinalist16J3", "");
    quarterJ3.title = quarterTitle;
    quarterJ3.blocks = placeBlocks("", 0, QStringLiteral("@s40"), QStringLiteral("@n-6.2B"));
    quarterJ3.placeGroup = "";
    KataSheet quarter = quarterJ3;
    quarter.name = QStringLiteral("ReportKata3Jueces4ForFinalist16");

    KataSheet semi = sheet("ReportKata3JuecesWin", "Report Katas 3 Judges - Competitors Semi finals");
    semi.blocks = fullBlocks('F', 4);
    for (Block& b : semi.blocks)
        b.kind = BlockKind::Short;
    semi.placeGroup = "FINAL";

    KataSheet win1 = sheet("ReportKata3JuecesWin1", "Report Katas 3 Judges - Competitors Winners");
    win1.blocks = fullBlocks('F', 4);
    win1.placeGroup = "FINAL";

    KataSheet win16 = sheet("ReportKata3JuecesWin16Competitors", "Report Katas 3 Judges - Competitors Winners");
    win16.blocks = winnersWithPlaces("WIN", QStringLiteral("@n-6.2"));
    win16.placeGroup = "WIN";

    KataSheet draw = sheet("ReportKata3JuecesDraw", "Report Katas 3 Judges Draw Winner");
    draw.blocks = fullBlocks('D', 4);
    draw.placeGroup = "DRAW";
    draw.drawPlaces = true;

    KataSheet second = sheet("ReportKata3Jueces16", "Report Katas 3 Judges");
    second.blocks = fullBlocks(0, 8, 9);

    KataSheet first = sheet("ReportKata3Jueces3", "Report Katas 3 Judges"); // slots 1 to 8, the five-judge grid
    first.blocks = fullBlocks(0, 8);
    return {quarterJ3, quarter, semi, win1, win16, draw, second, first};
}

} // namespace

std::vector<NamedReport> kataReports()
{
    std::vector<NamedReport> out;
    for (auto* family : {&singleEventSheets, &boutSheets, &fiveJudgeSheets, &threeJudgeSheets})
        for (const KataSheet& s : family())
            out.push_back({s.name, [family, name = s.name] {
                               for (const KataSheet& sheet : family())
                                   if (sheet.name == name)
                                       return declare(sheet);
                               return ReportDecl{};
                           }});
    return out;
}

} // namespace qv::arenadesk::results
