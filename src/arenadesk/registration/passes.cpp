/*
 * Describes four printed sheets as data: a pass and a receipt for a competitor, and the same pair
 * for an official. Each builder takes a skeleton from frame(), which sets the table, key and print
 * key, and then adds a page header, one detail band of placed controls and a page footer. Values
 * are bound by field name and read when the report runs. The competitor's receipt also calculates:
 * for each record it passes the event fields through computeFees and prints the subtotals as
 * report variables. The table at the end ties report names to builders and feeds the public
 * functions.
 */
#include "arenadesk/registration/passes.h"

#include "arenadesk/named_reports.h"
#include "arenadesk/registration/fees.h"
#include "arenadesk/window_head.h"
#include "database/fields/Competidor.h"
#include "database/fields/EquipoTecnico.h"
#include "database/fields/Globals.h"
#include "database/record.h"
#include "framework/report_procedure.h"

namespace qv::arenadesk::registration {

using namespace qv::fw;
using db::Field;
namespace f = db::f;

namespace {

// Report controls refer to a field by its name as text; this turns the typed field into that name,
// so a misspelt field fails to compile.
QString cm(Field fd)
{
    return fieldName(fd);
}

// Bold is passed on as weight 700 and its absence as 0; without a colour argument the font carries
// kNoColor.
FontDecl font(const char* face, int size, bool bold, bool italic, bool underline = false, int color = kNoColor)
{
    return {QString::fromLatin1(face), size, bold ? 700 : 0, italic, underline, color};
}

const int kWhite = rgb(255, 255, 255);
const int kBlue = rgb(0, 0, 255);
const int kRed = rgb(255, 0, 0);
const int kBlack = rgb(0, 0, 0);
const FontDecl kArial8{QStringLiteral("Arial"), 8};

// The part that the four reports share. The flag `competitor` switches table, key, range field and
// print key together, and they have to belong to the same table. `document` is separate from
// `name`: both receipts pass the name of their pass as the document name.
ReportDecl frame(const char* name, bool competitor, const char* title, const char* document)
{
    ReportDecl d;
    d.name = QString::fromLatin1(name);
    d.title = QString::fromLatin1(title);
    d.documentName = QString::fromLatin1(document);
    d.creator = QStringLiteral("Arenadesk98");
    d.progressCaption = competitor ? QStringLiteral("Report Competidor") : QStringLiteral("Report EquipoTecnico");
    // Left, top, width and height. The body ends at 420 + 10000 = 10420, between the competitor's
    // header, which ends at 31 + 365 = 396, and the footer, which starts at 10458. The officials'
    // reports replace this rectangle.
    d.page.body = {208, 420, 8219, 10000};
    if (competitor) {
        d.source.table = QStringLiteral("Competidor");
        d.source.key = QStringLiteral("CM:KEYNUMERORECORDID");
        d.source.rangeField = cm(f::CM::IDCOMPETIDOR);
        d.source.printKey = QString::fromLatin1(db::g::GLO_PrintIDPass);
    } else {
        d.source.table = QStringLiteral("EquipoTecnico");
        d.source.key = QStringLiteral("ET:KEYIDEQUIPOTECNICO");
        d.source.rangeField = fieldName(f::ET::IDEQUIPOTECNICO);
        d.source.printKey = QString::fromLatin1(db::g::GLO_PrintIDOfficialPass);
    }
    return d;
}

// `width` is the width of the title's own text box and has to suit the title's length; the band
// keeps its size.
ReportBand competitorHeader(const char* title, int width)
{
    return bandAt({208, 31, 8219, 365},
                  {textAt(QString::fromLatin1(title), {21, 31, width, 177}).withFont(font("", 0, false, false, true))});
}

// `y` is the row of the stamps inside the band, and `receipt` selects the receipt's variant. That
// one adds the word "Receipt" and puts the time on the common row, while the pass keeps its time
// stamp at 42. With y = 83 the row ends at 83 + 135 = 218, inside the band's height of 292.
ReportBand competitorFooter(int y, bool receipt)
{
    std::vector<ReportControl> c = {
        textAt(QStringLiteral("Date:"), {115, y, 360, 135}),
        dateStampAt({490, y, 927, 135}),
        textAt(QStringLiteral("Time:"), {1625, y, 290, 135}),
        receipt ? timeStampAt({1927, y, 927, 135}) : timeStampAt({1925, 42, 927, 135}),
        pageNumberAt({receipt ? 6948 : 6950, y, 700, 135}),
    };
    if (receipt)
        c.push_back(
            textAt(QStringLiteral("Receipt"), {4396, 62, 469, 177}).withFont(font("Arial", 8, false, false, true)));
    ReportBand b = bandAt({250, 10458, 8177, 292}, std::move(c));
    // Set on the band for the texts in it; only the word "Receipt" brings a font of its own.
    b.font = kArial8;
    return b;
}

// The competitor's card sheet: the front card with the photo, the back card and, below the cut line, the bib.
ReportDecl competitorPass()
{
    // The two cards lie side by side: the front runs from x 25 to 25 + 3717 = 3742 and the back
    // from 3733 to 7450, both from y 467 to 5017. The bar above them ends at 7450 and 467, flush
    // with both. Moving one card means moving everything placed on it, since all positions count
    // from the band and not from the card.
    ReportDecl d = frame("ReporteIDPass", true, "KataEvent Report", "ReporteIDPass");
    d.pageHeader = competitorHeader("ID de Competidores", 1615);
    const FontDecl nameFont = font("Arial Black", 20, true, true, false, kWhite);
    const FontDecl bigBlack = font("Arial Black", 20, true, true, true, kBlack);
    // Boxes are listed before the texts and pictures that lie on them. Keep that order, as a
    // coloured box placed later could cover them.
    std::vector<ReportControl> c = {
        boxAt({25, 192, 7425, 275}, kWhite),
        boxAt({25, 467, 3717, 4550}, kWhite),
        boxAt({25, 467, 3717, 492}, kBlue),
        fieldAt(cm(f::CM::FULLNAMEC), QStringLiteral("@s30"), {75, 517, 3583, 400}).withFont(nameFont),
        photoAt(cm(f::CM::PICTUREFILENAME), {50, 1008, 1067, 1158}, 1),
        barcodeAt(cm(f::CM::COMPETIDORNUMERO), {1167, 983, 1608, 383}),
        fieldAt(cm(f::CM::COMPETIDORNUMERO), QStringLiteral("@s20"), {1242, 1392, 1500, 170}),
        fieldAt(cm(f::CM::FECHAEVENTO), QStringLiteral("@D17"), {1592, 1567, 1000, 170}),
        fieldAt(cm(f::CM::NOMBRETORNEO), QStringLiteral("@s50"), {1167, 1783, 2492, 170}),
        fieldAt(cm(f::CM::CODIGODEEVENTO), QStringLiteral("@s20"), {1167, 2000, 1358, 170}),
        imageAt(QStringLiteral("qvnICON2.png"), {2717, 1008, 942, 725}),
        boxAt({25, 2192, 3717, 492}, kRed),
        textAt(QStringLiteral("Competitor"), {1233, 2250, 1942, 392}).withFont(nameFont),
        boxAt({192, 2192, 833, 2717}, kBlack),
        imageAt(QStringLiteral("Athlete Competition Pass 2.png"), {302, 2250, 573, 2573}),
    };
    // The rows are not evenly spaced (216 from the first to the second, 225 from the fourth to the
    // fifth), so each one carries its own y instead of having it worked out from an index.
    const std::tuple<int, const char*, Field> rows[] = {
        {2842, "Dojo:", f::CM::DOJONAME},      {3058, "Sensei:", f::CM::NOMBREMAESTRO},
        {3275, "Country:", f::CM::PAIS},       {3492, "Category:", f::CM::CATEGORIA},
        {3717, "Modality:", f::CM::MODALIDAD}, {3933, "Parent:", f::CM::NOMBREDEPARIENTE},
    };
    for (const auto& [y, label, field] : rows) {
        c.push_back(textAt(QString::fromLatin1(label), {1158, y, 600, 170}));
        c.push_back(fieldAt(cm(field), QStringLiteral("@s45"), {1775, y, 1867, 170}));
    }
    // From here on positions, widths and pictures change from line to line, and gender and weight
    // share one line, so these are placed singly.
    c.push_back(textAt(QStringLiteral("Division:"), {1167, 4150, 600, 170}));
    c.push_back(fieldAt(cm(f::CM::DIVICION), QStringLiteral("@s20"), {1792, 4150, 1850, 170}));
    c.push_back(textAt(QStringLiteral("Gender"), {1775, 4342, 370, 170}));
    c.push_back(fieldAt(cm(f::CM::SEXO), QStringLiteral("@s20"), {2150, 4342, 292, 170}));
    c.push_back(textAt(QStringLiteral("Weight:"), {2775, 4342, 390, 170}));
    c.push_back(fieldAt(cm(f::CM::PESO), QStringLiteral("@s20"), {3167, 4342, 433, 170}));
    c.push_back(textAt(QStringLiteral("Date of birth:"), {1775, 4525, 1158, 167}));
    c.push_back(fieldAt(cm(f::CM::FECHANACIMIENTO), QStringLiteral("@d17"), {3000, 4525, 640, 170}));
    // The notes start at x 1075, to the right of the black strip that ends at 192 + 833 = 1025,
    // and end at y 4742 + 170 = 4912, above the card's lower edge at 5017.
    c.push_back(fieldAt(cm(f::CM::NotaPagos), QStringLiteral("@s250"), {1075, 4742, 2583, 170}));
    // the back card
    c.push_back(boxAt({3733, 467, 3717, 4550}, kWhite));
    c.push_back(fieldAt(cm(f::CM::FULLNAMEC), QStringLiteral("@s30"), {3875, 700, 3458, 417}).withFont(bigBlack));
    c.push_back(fieldAt(cm(f::CM::NOMBRETORNEO), QStringLiteral("@s50"), {3875, 1200, 3458, 167}));
    c.push_back(imageAt(QStringLiteral("qvnICON2.png"), {4767, 2000, 1558, 1367}));
    // The same number as in the front card's barcode, only larger; both read COMPETIDORNUMERO, so
    // they cannot differ.
    c.push_back(barcodeAt(cm(f::CM::COMPETIDORNUMERO), {3967, 3717, 3258, 1008}));
    // the cut line and the bib
    c.push_back(lineAt({21, 5208, 8058, 0}));
    c.push_back(fieldAt(cm(f::CM::FULLNAMEC), QStringLiteral("@s30"), {302, 5948, 7354, 567}).withFont(bigBlack));
    c.push_back(fieldAt(cm(f::CM::COMPETIDORNUMERO), QStringLiteral("@s20"), {300, 6467, 7350, 1492})
                    .withFont(font("Arial Black", 70, true, true)));
    c.push_back(fieldAt(cm(f::CM::FECHAEVENTO), QStringLiteral("@D17"), {3650, 8033, 658, 167}));
    c.push_back(fieldAt(cm(f::CM::NOMBRETORNEO), QStringLiteral("@s50"), {187, 8312, 7469, 633}).withFont(bigBlack));
    // The height of 9844 fits into the body's 10000 and leaves room below the bib's last field,
    // which ends at 8312 + 633 = 8945.
    d.detail = flowingBand(9844, std::move(c));
    // Gives each competitor a sheet of their own.
    d.detail.pageBreakAfter = true;
    d.pageFooter = competitorFooter(52, false);
    return d;
}

// Takes the number out of a report value, whole or decimal. A value of another kind, such as text,
// is not converted: it gives a default decimal.
db::DecimalValue decimalOf(const db::Value& v)
{
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return db::DecimalValue::fromInt(*i);
    if (const auto* d = std::get_if<db::DecimalValue>(&v))
        return *d;
    return {};
}

// What each event's line of the receipt adds to the amount due: "AMOUNT1" … "AMOUNT5".
QString lineAmount(int event)
{
    // Counts from 1 while the event index counts from 0, so event 0 is "AMOUNT1". The printed
    // field, the list of variables and the calculation all get the name here and therefore agree.
    return QStringLiteral("AMOUNT%1").arg(event + 1);
}

// The competitor's receipt: each event's row shows its tick, the tournament's cost of one entry, the quantity and
// what the row adds (quantity times cost when charged), and under them the amount due as the registration form stored
// it just before printing, so that the rows add up to it.
ReportDecl competitorReceipt()
{
    // Takes the frame of the pass with a different report name, then places its own controls on a
    // full page instead of on cards.
    ReportDecl d = frame("ReporteIDPassReceipt", true, "KataEvent Report", "ReporteIDPass");
    d.pageHeader = competitorHeader("Receipt", 719);
    const FontDecl black14 = font("Arial Black", 14, true, true, false, kBlack);
    std::vector<ReportControl> c = {
        imageAt(QStringLiteral("qvnICON2.png"), {146, 83, 942, 725}),
        textAt(QStringLiteral("Receipt"), {3031, 281, 1417, 392}).withFont(font("Arial Black", 20, true, true)),
        fieldAt(cm(f::CM::FULLNAMEC), QStringLiteral("@s30"), {1427, 1198, 4917, 300}).withFont(black14),
        fieldAt(cm(f::CM::NOMBRETORNEO), QStringLiteral("@s50"), {1365, 1573, 4979, 167}),
        fieldAt(cm(f::CM::FECHAEVENTO), QStringLiteral("@D17"), {3500, 1802, 1000, 170}),
        fieldAt(cm(f::CM::COMPETIDORNUMERO), QStringLiteral("@s20"), {1833, 1990, 3719, 170}),
        fieldAt(cm(f::CM::CODIGODEEVENTO), QStringLiteral("@s20"), {1833, 2219, 3719, 170}),
    };
    // The same six fields as on the pass under this sheet's own labels, again with uneven steps,
    // so every y is written out.
    const std::tuple<int, const char*, Field> rows[] = {
        {2417, "Dojo:", f::CM::DOJONAME},       {2635, "Sensei:", f::CM::NOMBREMAESTRO},
        {2844, "Pais:", f::CM::PAIS},           {3062, "Categoria:", f::CM::CATEGORIA},
        {3292, "Modalidad:", f::CM::MODALIDAD}, {3510, "Familiar:", f::CM::NOMBREDEPARIENTE},
    };
    for (const auto& [y, label, field] : rows) {
        c.push_back(textAt(QString::fromLatin1(label), {2396, y, 600, 170}));
        c.push_back(fieldAt(cm(field), QStringLiteral("@s45"), {3010, y, 3104, 170}));
    }
    c.push_back(textAt(QStringLiteral("Division:"), {2406, 3719, 600, 170}));
    c.push_back(fieldAt(cm(f::CM::DIVICION), QStringLiteral("@s20"), {3010, 3719, 3104, 170}));
    c.push_back(textAt(QStringLiteral("Sexo"), {3010, 3917, 370, 170}));
    c.push_back(fieldAt(cm(f::CM::SEXO), QStringLiteral("@s20"), {3385, 3917, 292, 170}));
    c.push_back(textAt(QStringLiteral("Peso:"), {4010, 3917, 390, 170}));
    c.push_back(fieldAt(cm(f::CM::PESO), QStringLiteral("@s20"), {4406, 3917, 433, 170}));
    c.push_back(textAt(QStringLiteral("Fecha de Nacimiento:"), {3010, 4094, 1158, 167}));
    c.push_back(fieldAt(cm(f::CM::FECHANACIMIENTO), QStringLiteral("@d17"), {4240, 4094, 900, 170}));
    c.push_back(textAt(QStringLiteral("Donations"), {3156, 4698, 604, 177}).withFont(font("", 0, false, false, true)));
    // One row for each kind of event, 229 apart. The fifth row is at 5000 + 4 × 229 = 5916 and
    // ends at 6086, above "Amount due" at 6333. A sixth kind would still end at 6315; a seventh
    // would start at 6374 and run into that line, which would then have to move down.
    for (int i = 0; i < kEventKinds; ++i) {
        const EventFields& e = eventFields()[static_cast<size_t>(i)];
        const int y = 5000 + i * 229;
        // The tick shows the paid flag, not the charge flag. The two are independent, so a ticked
        // row can add nothing and an unticked one can add an amount.
        c.push_back(checkAt(QString::fromLatin1(e.receipt), cm(e.paid), {2104, y, 2000, 170}));
        c.push_back(fieldAt(cm(e.cost), QStringLiteral("@N$-15.2"), {4240, y, 1000, 170}));
        c.push_back(textAt(QStringLiteral("x"), {5250, y, 100, 170}));
        c.push_back(fieldAt(cm(e.quantity), QStringLiteral("@n7"), {5350, y, 500, 170}));
        // Ends at 5900 + 1000 = 6900 and is aligned right, as is the amount due below, so that the
        // figures stand in one column.
        c.push_back(fieldAt(lineAmount(i), QStringLiteral("@N$-15.2"), {5900, y, 1000, 170}).withFlags(rf::Right));
        // The name is listed among the report's variables here, and the calculation below gives it
        // a value for each record.
        d.variables << lineAmount(i);
    }
    // Runs for each record and captures nothing, so it stays valid after this function has
    // returned. A charged event with quantity 2 and cost 45.00 prints 90.00 in its row. With the
    // charge flag at 0 the row adds 0, although its cost and quantity are still printed.
    d.onRecord = [](ReportScope& s) {
        EventLines lines;
        for (int i = 0; i < kEventKinds; ++i) {
            const EventFields& e = eventFields()[static_cast<size_t>(i)];
            // The values are matched to the members of EventLine by position: quantity, charge,
            // cost, paid. Swapping two of them would still compile, as all four are decimals.
            lines[static_cast<size_t>(i)] = {decimalOf(s.value(cm(e.quantity))), decimalOf(s.value(cm(e.charge))),
                                             decimalOf(s.value(cm(e.cost))), decimalOf(s.value(cm(e.paid)))};
        }
        // Only the subtotals are used here. The amount due and the mark that come with them are
        // left alone, and nothing is written back to the competitor.
        const FeeTotals totals = computeFees(lines);
        for (int i = 0; i < kEventKinds; ++i)
            s.setVariable(lineAmount(i), db::Value(totals.subtotals[static_cast<size_t>(i)]));
    };
    c.push_back(textAt(QStringLiteral("Amount due"), {2958, 6333, 800, 177}).withFont(font("", 0, false, false, true)));
    // Read from the record, whereas the rows above are worked out anew. The two agree as long as
    // the totals were stored after the last change of a quantity, cost or charge flag.
    c.push_back(fieldAt(cm(f::CM::EXTRA9), QStringLiteral("@N$-15.2"), {5900, 6344, 1000, 170}).withFlags(rf::Right));
    // Unlike on the pass, the notes wrap here, in a field 1104 high that ends at 7958, still
    // inside the band.
    c.push_back(fieldAt(cm(f::CM::NotaPagos), QStringLiteral("@s250"), {1833, 6854, 3719, 1104}).withFlags(rf::Wrap));
    d.detail = flowingBand(9844, std::move(c));
    d.detail.pageBreakAfter = true;
    d.pageFooter = competitorFooter(83, true);
    return d;
}

// The title is centred over the full band width of 8000, so it needs no width of its own as the
// competitor's header does.
ReportBand officialHeader(const char* title)
{
    return bandAt(
        {250, 250, 8000, 292},
        {boxAt({0, -10, 8000, 292}), textAt(QString::fromLatin1(title), {0, 20, 8000, 220}).withFlags(rf::Center)});
}

// The four positions count only when `stamps` is true; otherwise the footer holds just the page
// number and the caller can pass zeros.
ReportBand officialFooter(int dateLabelX, int dateX, int timeLabelX, int timeX, bool stamps)
{
    std::vector<ReportControl> c = {pageNumberAt({6950, 52, 700, 135})};
    if (stamps) {
        // The label's width is what lies between the two positions, less 2. For 125 and 417 that
        // is 417 − 125 − 2 = 290, so the date has to stand to the right of its label.
        c.push_back(textAt(QStringLiteral("Date:"), {dateLabelX, 52, dateX - dateLabelX - 2, 135}));
        c.push_back(dateStampAt({dateX, 52, 927, 135}));
        // This label has a fixed width of 300, so the time has to start at least that far to its
        // right: on the receipt 1552 + 300 = 1852, before 1885.
        c.push_back(textAt(QStringLiteral("Time:"), {timeLabelX, 52, 300, 135}));
        c.push_back(timeStampAt({timeX, 52, 927, 135}));
    }
    ReportBand b = bandAt({250, 10500, 8000, 250}, std::move(c));
    b.font = kArial8;
    return b;
}

// Works exactly like cm(); the two names only show at the call which table a field belongs to.
QString et(Field fd)
{
    return fieldName(fd);
}

ReportDecl officialPass()
{
    ReportDecl d = frame("ReportPrintIDOfficialPass", false, "EquipoTecnico Report", "ReportPrintIDOfficialPass");
    // Replaces the body set by frame(), because the officials' header reaches down to 250 + 292 =
    // 542. The body now runs from 600 to 10400 and the footer starts at 10500.
    d.page.body = {250, 600, 8000, 9800};
    d.pageHeader = officialHeader("Technical officials");
    const FontDecl black24 = font("Arial Black", 24, true, true);
    const FontDecl black20 = font("Arial Black", 20, true, true);
    // Again two cards side by side, from x 208 to 3927 and from 3917 to 7636, both ending at y 448
    // + 4552 = 5000. The notes on the front wrap in a field that ends at 4094 + 906 = 5000,
    // exactly at that edge, so it cannot grow downwards. The title is bound three times, in the
    // coloured bar, in the list and on the back, so a long one has to suit three widths.
    std::vector<ReportControl> c = {
        boxAt({208, 167, 7427, 271}, kWhite),
        boxAt({208, 448, 3719, 4552}, kWhite),
        boxAt({208, 448, 3719, 490}, rgb(255, 192, 128)),
        fieldAt(et(f::ET::FULLNAMEC), QStringLiteral("@s30"), {365, 479, 3479, 427}).withFont(black24),
        photoAt(et(f::ET::PICTUREFILENAME), {375, 990, 1042, 1177}, 3),
        imageAt(QStringLiteral("qvnICON2.png"), {2906, 990, 937, 729}),
        fieldAt(et(f::ET::CODIGODEEVENTO), QStringLiteral("@s20"), {1521, 1000, 1350, 170}),
        fieldAt(et(f::ET::FECHAEVENTO), QStringLiteral("@D17"), {1833, 1229, 1000, 170}),
        fieldAt(et(f::ET::NOMBREEMPRESA), QStringLiteral("@s50"), {1479, 1479, 1406, 170}),
        fieldAt(et(f::ET::NOMBREORGANIZACION), QStringLiteral("@s100"), {1479, 1708, 1406, 170}),
        fieldAt(et(f::ET::NOMBRETORNEO), QStringLiteral("@s50"), {1479, 1937, 2365, 170}),
        boxAt({208, 2167, 3719, 490}, rgb(0, 192, 0)),
        fieldAt(et(f::ET::TITLE), QStringLiteral("@s60"), {1271, 2198, 2573, 400}).withFont(black20),
        boxAt({375, 2167, 833, 2719}, kBlack),
        imageAt(QStringLiteral("oficial pass.png"), {500, 2240, 542, 2562}),
        fieldAt(et(f::ET::POSITION), QStringLiteral("@s100"), {1521, 2719, 2300, 170}),
        fieldAt(et(f::ET::LICENSIA), QStringLiteral("@s20"), {1885, 2948, 1900, 170}),
        fieldAt(et(f::ET::LICENSETYPE), QStringLiteral("@s60"), {1521, 3177, 2300, 170}),
        fieldAt(et(f::ET::TITLE), QStringLiteral("@s60"), {1521, 3406, 2300, 170}),
        fieldAt(et(f::ET::JOBDESCRIPTION), QStringLiteral("@s100"), {1521, 3635, 2300, 170}),
        fieldAt(et(f::ET::PAIS), QStringLiteral("@s20"), {1323, 3833, 1177, 170}),
        fieldAt(et(f::ET::CIUDAD), QStringLiteral("@s20"), {2562, 3833, 1187, 170}),
        fieldAt(et(f::ET::NotaPagos), QStringLiteral("@s250"), {1323, 4094, 2427, 906}).withFlags(rf::Wrap),
        boxAt({3917, 448, 3719, 4552}, kWhite),
        fieldAt(et(f::ET::NOMBRETORNEO), QStringLiteral("@s50"), {4094, 667, 3312, 300})
            .withFont(font("Arial Black", 15, true, true)),
        fieldAt(et(f::ET::NOMBREORGANIZACION), QStringLiteral("@s100"), {4708, 1052, 2800, 170}),
        fieldAt(et(f::ET::NOMBREEMPRESA), QStringLiteral("@s50"), {4708, 1281, 2800, 170}),
        imageAt(QStringLiteral("qvnICON2.png"), {4969, 1521, 1562, 1365}),
        fieldAt(et(f::ET::FECHAEVENTO), QStringLiteral("@D17"), {5417, 3073, 1000, 170}),
        fieldAt(et(f::ET::TITLE), QStringLiteral("@s60"), {4094, 3406, 3312, 427}).withFont(black20),
        fieldAt(et(f::ET::FULLNAMEC), QStringLiteral("@s30"), {4094, 3896, 3312, 427}).withFont(black24),
        textAt(QStringLiteral("Date:"), {4354, 4750, 290, 135}).withFont(kArial8),
        dateStampAt({4646, 4750, 927, 135}).withFont(kArial8),
        textAt(QStringLiteral("Time:"), {5781, 4750, 330, 135}).withFont(kArial8),
        timeStampAt({6115, 4750, 927, 135}).withFont(kArial8),
    };
    d.detail = flowingBand(7771, std::move(c));
    d.detail.pageBreakAfter = true;
    // No stamps in the footer, as the back card already carries the date and the time; the zeros
    // are not used.
    d.pageFooter = officialFooter(0, 0, 0, 0, false);
    return d;
}

ReportDecl officialReceipt()
{
    ReportDecl d =
        frame("ReportPrintIDOfficialPassReceipt", false, "EquipoTecnico Report", "ReportPrintIDOfficialPass");
    // The same body as the official's pass, since both use the same header and the same footer
    // band.
    d.page.body = {250, 600, 8000, 9800};
    d.pageHeader = officialHeader("Technical Official Receipt");
    std::vector<ReportControl> c = {
        textAt(QStringLiteral("Receipt"), {3323, 177, 1750, 400}).withFont(font("Arial Black", 20, true, true, true)),
        fieldAt(et(f::ET::NOMBRETORNEO), QStringLiteral("@s50"), {1021, 667, 6385, 300})
            .withFont(font("Arial Black", 13, true, true)),
        fieldAt(et(f::ET::FULLNAMEC), QStringLiteral("@s30"), {1510, 1083, 5406, 292})
            .withFont(font("Arial Black", 15, true, true)),
        imageAt(QStringLiteral("qvnICON2.png"), {417, 1208, 937, 729}),
        fieldAt(et(f::ET::CODIGODEEVENTO), QStringLiteral("@s20"), {3094, 1437, 2229, 170}),
        fieldAt(et(f::ET::FECHAEVENTO), QStringLiteral("@D17"), {3875, 1667, 1000, 170}),
        fieldAt(et(f::ET::NOMBREEMPRESA), QStringLiteral("@s50"), {2344, 1896, 3740, 170}),
        fieldAt(et(f::ET::NOMBREORGANIZACION), QStringLiteral("@s100"), {1062, 2125, 6302, 170}),
        fieldAt(et(f::ET::NOMBRETORNEO), QStringLiteral("@s50"), {1990, 2354, 4448, 170}),
        fieldAt(et(f::ET::TITLE), QStringLiteral("@s60"), {646, 2583, 7135, 250})
            .withFont(font("Arial Black", 12, true, true)),
        fieldAt(et(f::ET::POSITION), QStringLiteral("@s100"), {979, 2917, 6469, 170}),
        fieldAt(et(f::ET::LICENSIA), QStringLiteral("@s20"), {2250, 3146, 3927, 170}),
        fieldAt(et(f::ET::LICENSETYPE), QStringLiteral("@s60"), {917, 3344, 6594, 170}),
        fieldAt(et(f::ET::TITLE), QStringLiteral("@s60"), {917, 3573, 6594, 170}),
        fieldAt(et(f::ET::JOBDESCRIPTION), QStringLiteral("@s100"), {917, 3802, 6594, 170}),
        fieldAt(et(f::ET::PAIS), QStringLiteral("@s20"), {2625, 4031, 3167, 170}),
        fieldAt(et(f::ET::CIUDAD), QStringLiteral("@s20"), {2625, 4260, 3177, 170}),
        textAt(QStringLiteral("Note:"), {510, 4406, 500, 170}),
        fieldAt(et(f::ET::NotaPagos), QStringLiteral("@s250"), {510, 4635, 2635, 1625}).withFlags(rf::Wrap),
        textAt(QStringLiteral("Registration fees"), {5365, 4635, 1167, 229}),
    };
    // Each fee has two fields, a flag for the tick and an amount. The last row ends at 5615 + 170
    // = 5785, above the amount due at 6073, which leaves room for one more row at the same
    // spacing.
    const std::tuple<int, const char*, Field, Field> rows[] = {
        {4927, "Register as a judge", f::ET::REGISTRATIOJUDGE, f::ET::PAYREGISTRATIOJUDGE},
        {5156, "Register as a referee", f::ET::REGISTRATIOREFEREE, f::ET::PAYREGISTRATIOREFEREE},
        {5385, "Register as an official", f::ET::REGISTRATIOOFFICIAL, f::ET::PAYREGISTRATIOOFFICIAL},
        {5615, "Other registration fees", f::ET::OTHERREGISTRATIONFEES, f::ET::PAYOTHERREGISTRATIONFEES},
    };
    for (const auto& [y, text, flag, amount] : rows) {
        c.push_back(checkAt(QString::fromLatin1(text), et(flag), {4271, y, 2100, 170}));
        // Printed as stored, whether or not the row is ticked. This receipt has no onRecord step,
        // so neither the amounts nor the total below are calculated here; the rows add up only if
        // the record was stored that way.
        c.push_back(fieldAt(et(amount), QStringLiteral("@N$-15,.2"), {6490, y, 1000, 170}).withFlags(rf::Right));
    }
    c.push_back(textAt(QStringLiteral("Amount due"), {4750, 6073, 792, 229}));
    c.push_back(fieldAt(et(f::ET::TOTAL), QStringLiteral("@N$-15,.2"), {5698, 6073, 1000, 170}));
    // Two flat black bars serve as the lines to write on. They end at 6969 + 104 = 7073, just
    // above their captions at 7135.
    c.push_back(boxAt({1125, 6969, 2385, 104}, kBlack));
    c.push_back(boxAt({3854, 6969, 2385, 104}, kBlack));
    c.push_back(textAt(QStringLiteral("Signature"), {1844, 7135, 1021, 292}));
    c.push_back(textAt(QStringLiteral("Date"), {4656, 7135, 667, 292}));
    d.detail = flowingBand(7771, std::move(c));
    d.detail.pageBreakAfter = true;
    // The positions are date label, date, time label and time, in that order, with the stamps
    // switched on.
    d.pageFooter = officialFooter(125, 417, 1552, 1885, true);
    return d;
}

// The names repeat those that the builders pass to frame(), so a renamed report has to be changed
// in both places. Because all three functions below read this table, a report added here is
// listed, declared and registered along with the rest.
const NamedReport kReports[] = {
    {"ReporteIDPass", competitorPass},
    {"ReporteIDPassReceipt", competitorReceipt},
    {"ReportPrintIDOfficialPass", officialPass},
    {"ReportPrintIDOfficialPassReceipt", officialReceipt},
};

} // namespace

QStringList passReports()
{
    return reportNames(kReports);
}

ReportDecl passReport(const QString& name)
{
    return declareReport(kReports, name);
}

void registerPassReports(Runtime& rt)
{
    registerReports(rt, kReports);
}

} // namespace qv::arenadesk::registration
