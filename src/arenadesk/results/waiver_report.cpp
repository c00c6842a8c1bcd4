// ReporteRelevo: the waiver of one registered competitor, one page: the English and Spanish releases with the
// organisers' names, the signatures, the code of conduct, the medical form and the payment note.
#include "arenadesk/results/result_reports.h"
#include "arenadesk/window_head.h"
#include "database/fields/Competidor.h"
#include "database/fields/Globals.h"

namespace qv::arenadesk::results {

using namespace qv::db;
using namespace qv::fw;
using parts::label;
using parts::value;

namespace {

// The face of the paragraphs, signature labels and check items. The heights and row steps below
// are fixed numbers, so a larger size here means going through them again.
const FontDecl kSmall{QString(), 7};
const FontDecl kHeading{QStringLiteral("Arial"), 10, 700};

// A wrapped text over the full width of the body. The height is the caller's to choose and is not
// reported back, so the caller must also move y on by at least h; the first paragraph takes 560
// and is followed by a step of 580.
ReportControl paragraph(const QString& text, int y, int h)
{
    return textAt(text, {0, y, 8000, h}).withFont(kSmall).withFlags(rf::Wrap);
}

// A square to mark by hand, bound to no field. It sits 20 below the row's top, to stand level with
// the text beside it.
ReportControl box(int x, int y)
{
    return boxAt({x, y + 20, 110, 110});
}

} // namespace

// The page is laid out from top to bottom with a running y: each block is placed at y and then
// moves it on by its own height and a gap. A block put in or made taller shifts all that follows,
// and the band's height at the end follows from the last y.
ReportDecl waiverReport()
{
    ReportDecl d;
    d.name = QString::fromLatin1(kWaiverReport);
    d.title = QStringLiteral("KataEvent Report");
    d.documentName = d.name;
    d.progressCaption = QStringLiteral("Report Competidor");
    d.page.body = {250, 250, 8000, 10300};
    d.source.table = QStringLiteral("Competidor");
    d.source.key = QStringLiteral("CM:KEYNUMERORECORDID");
    d.source.rangeField = fieldName(f::CM::IDCOMPETIDOR);
    d.source.printKey = QString::fromLatin1(g::GLO_PrintRelevo);
    d.pageFooter = parts::footer();

    // Read once and printed twice, under the English release and again under the Spanish one.
    const QString organisation = fieldName(f::CM::NOMBREORGANIZACION), company = fieldName(f::CM::NOMBREEMPRESA),
                  director = fieldName(f::CM::NOMBREDELDIRECTOREVENTO),
                  technical = fieldName(f::CM::NOBREDIRECTORTECNICO);
    const QString s50 = QStringLiteral("@s50");
    std::vector<ReportControl> c;
    c.push_back(textAt(QStringLiteral("WAIVER"), {0, 0, 2000, 300}).withFont({QStringLiteral("Arial"), 16, 700}));
    c.push_back(imageAt(QStringLiteral("qvnICON2.png"), {7300, 0, 600, 560}));
    // Right-aligned in a field that ends at 3000 + 4200 = 7200, 100 short of the logo.
    c.push_back(value(fieldName(f::CM::NOMBRETORNEO), s50, 3000, 100, 4200).withFlags(rf::Right));

    int y = 620;
    c.push_back(
        paragraph(QStringLiteral(
                      "1. I, the undersigned competitor, for myself, my executors and my heirs, agree to hold harmless "
                      "the karate-do association named below, its officers, referees, judges, volunteers and "
                      "tournament directors, the owners of the facility and everyone involved in conducting this "
                      "tournament from any liability for injury I may sustain while travelling to or taking part in "
                      "the event. I recognise that karate-do is a dangerous sport, I take part of my own free will "
                      "and I accept all responsibility."),
                  y, 560));
    y += 580;
    int x = 0;
    // Four names on one line, at 0, 2000, 4000 and 6000; the width of 1950 keeps 50 between
    // neighbours.
    for (const QString& name : {organisation, company, director, technical}) {
        c.push_back(value(name, s50, x, y, 1950).withFont(kSmall));
        x += 2000;
    }
    y += 240;
    c.push_back(label(QStringLiteral("Relevo De Responsabilidad"), 0, y, 4000).withFont(kHeading));
    y += 240;
    c.push_back(paragraph(
        QStringLiteral("2. Yo, el competidor, y mis padres, tutores o representantes aceptamos toda la "
                       "responsabilidad por mi participacion en este evento y relevamos de toda responsabilidad por "
                       "danos fisicos, emocionales, economicos o de otra indole, antes, durante o despues del evento, "
                       "a los patrocinadores, oficiales, jueces, arbitros, personal medico y organizadores:"),
        y, 400));
    y += 420;
    // The same four names again, but in wider fields of 2600, so three fit on this line and the
    // technical director goes on the next one, 170 lower.
    c.push_back(value(organisation, s50, 0, y, 2600).withFont(kSmall));
    c.push_back(value(company, s50, 2700, y, 2600).withFont(kSmall));
    c.push_back(value(director, s50, 5400, y, 2600).withFont(kSmall));
    y += 170;
    c.push_back(value(technical, s50, 0, y, 2600).withFont(kSmall));
    y += 190;
    c.push_back(paragraph(
        QStringLiteral("Reconozco que el karate-do es un deporte de contacto de alto peligro. No se devolvera dinero a "
                       "competidores ni espectadores cuando un competidor no pueda competir por cualquier razon."),
        y, 300));
    y += 340;

    // Each row has a label at the left and, from 4100, either a rule to sign on or a field of the
    // competitor's record. The field is named without its "CM:" prefix, which the loop adds; as
    // plain text it is not checked when compiling, so it must match the table's field name.
    const struct {
        const char* text;
        const char* field; // empty: a line to sign on
    } signatures[] = {
        {"SIGNATURE:", ""},
        {"Print Name Competitor:", "FULLNAMEC"},
        {"SIGNATURE PARENTS OR GARDIAN (IF UNDER 18 YEARS OLD):", ""},
        {"Print Name PARENTS OR GARDIAN (IF UNDER 18 YEARS OLD):", "NOMBREDEPARIENTE"},
        {"DATE:", "FECHAEVENTO"},
    };
    for (const auto& s : signatures) {
        c.push_back(label(QString::fromLatin1(s.text), 0, y, 4000).withFont(kSmall));
        const QString field = QString::fromLatin1(s.field);
        // The order of the tests matters: a row with no field gets a rule near the foot of its 200
        // high row, the event date needs a date picture and so has its own branch, and the
        // remaining names print as text of up to 30 characters.
        if (field.isEmpty())
            c.push_back(lineAt({4100, y + 160, 3800, 0}));
        else if (field == QLatin1String("FECHAEVENTO"))
            c.push_back(value(fieldName(f::CM::FECHAEVENTO), QStringLiteral("@D17"), 4100, y, 2000));
        else
            c.push_back(value(QStringLiteral("CM:") + field, QStringLiteral("@s30"), 4100, y, 3800));
        y += 200;
    }

    y += 60;
    c.push_back(label(QStringLiteral("JURAMENTO Y ACUERDO DE CÓDIGO DE CONDUCTA"), 0, y, 6000).withFont(kHeading));
    y += 240;
    c.push_back(paragraph(
        QStringLiteral(
            "El competidor y su familia juran comportarse con decoro, sin gritos, con respeto a los organizadores y a "
            "las decisiones finales de jueces y arbitros; los espectadores permanecen en las gradas y nadie interrumpe "
            "el evento; se respetan los codigos de seguridad de la instalacion, no se deja basura y se devuelve el "
            "equipo prestado; cada cual vigila sus pertenencias y a sus menores y nadie corre en la instalacion. El "
            "organizador tiene derecho a las fotos y videos del evento y a su uso para promocion. No se permiten "
            "entrenamientos peligrosos ni ventas dentro o fuera del evento. El competidor debe solicitar las reglas de "
            "competencia (las reglas olimpicas mundiales de karate-do, ultima edicion). Una protesta formal solo "
            "procede cuando altera el resultado y con una cuota de $150.00, devuelta segun las reglas. Los protectores "
            "minimos son obligatorios: un minuto para remediar uno que falte antes de la descalificacion sin protesta "
            "(cinturones rojo y azul, guantes aprobados, protector bucal, espinilleras, botas, copa; casco y peto a "
            "discrecion; los eventos de deportes de combate siguen las reglas de su disciplina). El kumite es un "
            "sistema competitivo sujeto a reglas. La conducta antideportiva lleva a la descalificacion o la expulsion. "
            "Pueden realizarse pruebas de dopaje, VIH y hepatitis."),
        y, 1500));
    y += 1540;

    c.push_back(label(QStringLiteral("FORMULARIO DE AUTORIZACIÓN MÉDICA"), 0, y, 6000).withFont(kHeading));
    y += 240;
    c.push_back(
        label(QStringLiteral("Por favor, marque con X  los que apliquen al competidor:"), 0, y, 6000).withFont(kSmall));
    y += 200;
    // These texts hold accented letters and are read as UTF-8 below, unlike the plain signature
    // labels, which go through fromLatin1. The loop counts to a fixed 12 in columns of four, so a
    // change in the number of items needs both adjusted.
    const char* const medical[] = {"No es positivo a Hepatitis B,C, D",
                                   "No Soy positive a Hepatitis",
                                   "Si presento un cuadro clínico, Explique:",
                                   "No tengo traumas o operaciones resientes ",
                                   "No es paciente cardiaco",
                                   "No Soy Hipertenso",
                                   "No poseo ninguna enfermed d de trasmisión peligrosa",
                                   "No Soy Positive a HIV",
                                   "No Estoy embarazada ",
                                   "Es totalmente apto para realizar deportes de combate ",
                                   "No utilizo drogas ilegales ",
                                   "No es diabético"};
    // an item longer than its column goes on in a second line of its own row, clear of the next column and of the
    // lines for the explanation
    const int itemRow = 250;
    for (int i = 0; i < 12; ++i) {
        // The items run down the columns: number 5, counted from 0, lands in column 1, row 1, at x
        // 2150 and 250 below y. A text ends 2100 from its box, 50 before the next column, and the
        // last column ends at 6400, before the explanation lines at 6500.
        const int col = i / 4, row = i % 4;
        const int bx = col * 2150, by = y + row * itemRow;
        c.push_back(box(bx, by));
        c.push_back(
            textAt(QString::fromUtf8(medical[i]), {bx + 160, by, 1940, itemRow}).withFont(kSmall).withFlags(rf::Wrap));
    }
    for (int row = 0; row < 4; ++row)
        c.push_back(lineAt({6500, y + row * itemRow + 220, 1500, 0}));
    y += 4 * itemRow + 80;
    const char* const covid[] = {
        "Me he sometido a las pruebas de COVID-19 y he presentado resultados negativos.",
        "En las últimas 48 horas no he presentado fiebre es de mayor de 100°",
        "En las últimas 48 horas no he estado en contacto con personas que sean positiva al COVID-19.",
        "Estoy vacunado contra el COVID-19"};
    // One full-width item per row of 190, with the same box and the same 160 inset as the medical
    // items above.
    for (const char* text : covid) {
        c.push_back(box(0, y));
        c.push_back(label(QString::fromUtf8(text), 160, y, 7800).withFont(kSmall));
        y += 190;
    }
    y += 60;
    c.push_back(label(QStringLiteral("Nota:"), 0, y, 500));
    // Placed by a rectangle and wrapped, because the payment note may run to 250 characters and
    // needs more than one line. Its 400 of height ends 20 above the band's foot.
    c.push_back(fieldAt(fieldName(f::CM::NotaPagos), QStringLiteral("@s250"), {520, y, 7480, 400})
                    .withFont(kSmall)
                    .withFlags(rf::Wrap));
    // With the steps above y is 7980 here, so the band is 8400 high and stays within the body's
    // 10300. Further blocks have 1900 left before the waiver no longer fits its one page.
    d.detail = flowingBand(y + 420, std::move(c));
    d.detail.pageBreakAfter = true;
    return d;
}

} // namespace qv::arenadesk::results
