/*
 * Builds the declarations of five reports: two income reports with row filters and totals, an
 * address list and two plain lists. Each builder starts from frame(), which sets the page, header
 * and footer, then names its table and key, adds controls to those bands and makes the detail
 * band. Totals reach the footer by name only, so a name in d.totals has to be spelled the same
 * where its value is printed. One table at the end pairs the report names with their builders and
 * serves both lookup and registration.
 */
#include "arenadesk/officials/admin_reports.h"

#include "arenadesk/named_reports.h"
#include "arenadesk/window_head.h"
#include "database/fields/Competidor.h"
#include "database/fields/Divisiones.h"
#include "database/fields/EquipoTecnico.h"
#include "database/fields/Globals.h"
#include "database/fields/Katas.h"
#include "framework/report_procedure.h"

namespace qv::arenadesk::officials {

using namespace qv::db;
using namespace qv::fw;

namespace {

// Totals are exact decimals as wide as they need to be; they print in full (up to 9,999,999,999.99).
const QString kMoney = QStringLiteral("@n$10.2");
const QString kTotalMoney = QStringLiteral("@n$15.2");
const QString kCount = QStringLiteral("@n10");
const FontDecl kFooterFont{QStringLiteral("Arial"), 8};
const FontDecl kLarge{QStringLiteral("Arial"), 20, 700};

// Brings a field's value to an exact decimal. Integers and decimals are taken as they are, text is
// trimmed and parsed; text that does not parse, and a value of another type, counts as zero, so
// one bad field does not stop a sum.
DecimalValue dec(const Value& v)
{
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return DecimalValue::fromInt(*i);
    if (const auto* d = std::get_if<DecimalValue>(&v))
        return *d;
    if (const auto* s = std::get_if<QString>(&v))
        return DecimalValue::parse(s->trimmed().toStdString()).value_or(DecimalValue{});
    return {};
}

// Adds several fields of the current row. The row filters compare the result with zero, which
// tests in one step whether the fields together hold something.
DecimalValue sumOf(const ReportScope& s, std::initializer_list<Field> fields)
{
    DecimalValue sum;
    for (Field f : fields)
        sum = sum + dec(s.value(fieldName(f)));
    return sum;
}

// ReportTotal is filled by position: name, kind, field, condition, term. A count needs only the
// first two, so the rest stay empty.
ReportTotal count(const char* name)
{
    return {QString::fromLatin1(name), ReportTotal::Count, {}, {}, {}};
}

// Without `when` the total carries an empty condition; with it, the predicate picks the rows that
// add their field.
ReportTotal sum(const char* name, Field f, ReportPredicate when = {})
{
    return {QString::fromLatin1(name), ReportTotal::Sum, fieldName(f), std::move(when), {}};
}

// Here a function supplies the row's share in place of a field, for amounts that are worked out
// from several fields, such as mark times fee.
ReportTotal sumOfTerm(const char* name, std::function<DecimalValue(const ReportScope&)> term)
{
    return {QString::fromLatin1(name), ReportTotal::Sum, {}, {}, std::move(term)};
}

// What every report of the five shares: the page, its title in the header, date, time and page in the footer.
ReportDecl frame(const char* name, const char* title, const char* jobName, const char* progress, const char* subject,
                 int footerHeight)
{
    ReportDecl d;
    d.name = QString::fromLatin1(name);
    d.title = QString::fromLatin1(jobName);
    d.previewTitle = QString::fromLatin1(title); // several of these reports share one job name
    d.documentName = QString::fromLatin1(subject);
    d.creator = QStringLiteral("Arenadesk98");
    d.progressCaption = QString::fromLatin1(progress);
    // The footer ends at 10750 whatever its height, so a taller one starts higher and shortens the
    // body. A height of 2000 puts it at 8750; the body then runs from 1000 for 7650 and ends at
    // 8650, 100 above the footer.
    const int footerY = 10750 - footerHeight;
    d.page.body = {250, 1000, 8000, footerY - 1000 - 100};
    d.pageHeader =
        bandAt({250, 250, 8000, 700},
               {textAt(QString::fromLatin1(title), {0, 0, 6000, 260}).withFont({QStringLiteral("Arial"), 12, 700})});
    // The stamps keep to the bottom of the footer: y is 1780 for a height of 2000 and 30 for 250.
    // What a builder adds to the footer has to end above that.
    const int y = footerHeight - 220;
    d.pageFooter = bandAt({250, footerY, 8000, footerHeight},
                          {textAt(QStringLiteral("Date:"), {0, y, 400, 200}).withFont(kFooterFont),
                           dateStampAt({420, y, 1200, 200}).withFont(kFooterFont),
                           textAt(QStringLiteral("Time:"), {1800, y, 400, 200}).withFont(kFooterFont),
                           timeStampAt({2220, y, 800, 200}).withFont(kFooterFont),
                           pageNumberAt({6800, y, 1200, 200}).withFont(kFooterFont).withFlags(rf::Right)});
    return d;
}

// Adds the boxed headings under the title. With the default height the box ends at 610, inside the
// 700 that frame() gives the header; a box higher than 350 needs a higher header too. The callers'
// x values, 1480 and 4400, sit just right of the column lines in incomeDetail(), so the two must
// move together.
void addHeadings(ReportDecl& d, std::initializer_list<std::pair<const char*, int>> headings, int boxHeight = 260)
{
    std::vector<ReportControl>& c = d.pageHeader.controls;
    c.push_back(boxAt({0, 350, 8000, boxHeight}));
    for (const auto& [text, x] : headings)
        c.push_back(textAt(QString::fromLatin1(text), {x, 390, 2600, 180}));
}

// ------------------------------------------------------------------------------------------------ income reports

// One line of the detail's right half: the mark's box, its caption (in `captionW`) and its amount after it.
void roleLine(std::vector<ReportControl>& into, const char* caption, Field mark, Field amount, int x, int y,
              int captionW = 1000)
{
    // The amount starts 50 after the caption and is 650 wide, so a line takes captionW + 700 in
    // all. At x 4400 with a caption of 600 the amount runs from 5050 to 5700, which still clears a
    // second column at 5750.
    into.push_back(checkAt(QString::fromLatin1(caption), fieldName(mark), {x, y, captionW, 180}));
    into.push_back(fieldAt(fieldName(amount), kMoney, {x + captionW + 50, y, 650, 180}).withFlags(rf::Right));
}

// The framed detail block of an income report: ID, name and two captioned lines, the lines of the right half, the
// boxed total.
ReportBand incomeDetail(Field id, Field name, std::pair<const char*, Field> first, std::pair<const char*, Field> second,
                        std::vector<ReportControl> lines, Field total, const QString& totalPicture)
{
    // Two upright lines at 1400 and 4300 cut the block into ID, names and role lines. The total's
    // box starts at 880, so the role lines passed in must end above it; the lowest one used, at
    // 600, ends at 780.
    std::vector<ReportControl> c = {
        boxAt({0, 0, 8000, 1200}),
        lineAt({1400, 0, 0, 1200}),
        lineAt({4300, 0, 0, 1200}),
        fieldAt(fieldName(id), QStringLiteral("@n6"), {80, 420, 1250, 400}).withFont(kLarge),
        fieldAt(fieldName(name), QStringLiteral("@s30"), {1480, 60, 2750, 200}),
        textAt(QString::fromLatin1(first.first), {1480, 320, 2750, 160}),
        fieldAt(fieldName(first.second), QStringLiteral("@s60"), {1480, 480, 2750, 180}),
        textAt(QString::fromLatin1(second.first), {1480, 720, 2750, 160}),
        fieldAt(fieldName(second.second), QStringLiteral("@s60"), {1480, 880, 2750, 180}),
        boxAt({4400, 880, 3500, 260}),
        textAt(QStringLiteral("Total"), {4480, 920, 800, 180}),
        fieldAt(fieldName(total), totalPicture, {6200, 920, 1600, 180}).withFlags(rf::Right)};
    // `lines` was taken by value, so its controls can be moved out without touching a vector the
    // caller still holds.
    for (ReportControl& l : lines)
        c.push_back(std::move(l));
    // The band is 50 higher than the box of 1200, which leaves a gap between one row's frame and
    // the next.
    return flowingBand(1250, std::move(c));
}

// A footer line: caption and value, the value right-aligned in its column.
void footerLine(std::vector<ReportControl>& into, const char* caption, const QString& use, const QString& picture,
                int x, int y, int captionW, int valueW)
{
    // The value starts where the caption ends, so captionW places the value's column as well as
    // sizing the caption. Lines meant to align need the same x + captionW.
    into.push_back(textAt(QString::fromLatin1(caption), {x, y, captionW, 180}).withFont(kFooterFont));
    into.push_back(fieldAt(use, picture, {x + captionW, y, valueW, 180}).withFont(kFooterFont).withFlags(rf::Right));
}

// The foot of an income report's footer: the grand totals (income and participants) in their box, and the count of
// the whole file large in its box on the right.
void grandTotals(std::vector<ReportControl>& into, PrintRect box, std::pair<const char*, const char*> income,
                 int incomeW, int incomeValueW, std::pair<const char*, const char*> participants, int participantsX,
                 int participantsW, int participantsValueW, const char* countTotal, const char* countCaption)
{
    // The totals' line follows `box`, 50 below its top edge, but takes its columns from the widths
    // passed in, which the caller matches to the lines it has placed above.
    into.push_back(boxAt(box));
    const int y = box.y + 50;
    footerLine(into, income.first, QString::fromLatin1(income.second), kTotalMoney, 60, y, incomeW, incomeValueW);
    footerLine(into, participants.first, QString::fromLatin1(participants.second), kCount, participantsX, y,
               participantsW, participantsValueW);
    // This box does not follow `box`: it stays at 6500, from 60 to 1360, so every other footer
    // line has to end left of 6500.
    into.push_back(boxAt({6500, 60, 1500, 1300}));
    into.push_back(fieldAt(QString::fromLatin1(countTotal), kCount, {6550, 300, 1400, 450})
                       .withFont(kLarge)
                       .withFlags(rf::Center));
    into.push_back(
        textAt(QString::fromLatin1(countCaption), {6550, 950, 1400, 200}).withFont(kFooterFont).withFlags(rf::Center));
}

// Income from technical staff and officials of the active tournament. Four roles each have a mark
// and an amount; the marks give the participants' totals, the amounts the incomes.
ReportDecl officialsIncome()
{
    ReportDecl d = frame("ReportByTechnicalAndOfficials", "Tournament Income  Technical and officials Report",
                         "Dojo Report", "Report Dojo", "ReportByCompetitors", 2000);
    addHeadings(d, {{" Technical and officials ID ", 50},
                    {" Technical and officials Full Name", 1480},
                    {"Total, Judge, Referee, Officials, Other.", 4400}});

    d.source.table = QStringLiteral("EquipoTecnico");
    d.source.key = QStringLiteral("ET:KEYIDEQUIPOTECNICO");
    d.source.conditions = {
        ReportCondition::equalsGlobal(fieldName(f::ET::CODIGODEEVENTO), QString::fromLatin1(g::ActiveTournamentCode))};
    // Marks count here as well as amounts: an official whose mark is set but who paid nothing
    // still passes, while a row with zeros throughout is left out.
    d.source.accept = [](const ReportScope& s) {
        return sumOf(s, {f::ET::REGISTRATIOJUDGE, f::ET::REGISTRATIOREFEREE, f::ET::REGISTRATIOOFFICIAL,
                         f::ET::OTHERREGISTRATIONFEES, f::ET::PAYREGISTRATIOJUDGE, f::ET::REGISTRACIONPAGOOTROS,
                         f::ET::PAYREGISTRATIOREFEREE, f::ET::PAYREGISTRATIOOFFICIAL, f::ET::PAYOTHERREGISTRATIONFEES,
                         f::ET::TOTAL}) > DecimalValue{};
    };

    // All the incomes share this condition on TOTAL, so the incomes by role and the grand total
    // are taken from the same rows. A row with a mark but a TOTAL of zero adds to the participants
    // and not to the incomes.
    const ReportPredicate paid = [](const ReportScope& s) {
        return dec(s.value(fieldName(f::ET::TOTAL))) > DecimalValue{};
    };
    const ReportPredicate registered = [](const ReportScope& s) {
        return sumOf(s, {f::ET::REGISTRATIOJUDGE, f::ET::REGISTRATIOREFEREE, f::ET::REGISTRATIOOFFICIAL,
                         f::ET::OTHERREGISTRATIONFEES}) > DecimalValue{};
    };
    // The marks are summed rather than counted: a set mark of 1 adds one participant and a zero
    // adds none, so the sum is a head count as long as marks hold nothing else.
    d.totals = {count("TOTALTECHNICALSTAFF"),
                sum("TOTALTECHNICALINCOMET", f::ET::TOTAL, paid),
                sum("TOTALTECHNICALINCOMEJUDGE", f::ET::PAYREGISTRATIOJUDGE, paid),
                sum("TOTALTECHNICALINCOMEREFEREE", f::ET::PAYREGISTRATIOREFEREE, paid),
                sum("TOTALTECHNICALINCOMEOFFICIAL", f::ET::PAYREGISTRATIOOFFICIAL, paid),
                sum("TOTALTECHNICALINCOMEOTHER", f::ET::PAYOTHERREGISTRATIONFEES, paid),
                sum("TOTALTECHNICALJUDGE", f::ET::REGISTRATIOJUDGE, registered),
                sum("TOTALTECHNICALREFEREE", f::ET::REGISTRATIOREFEREE, registered),
                sum("TOTALTECHNICALOFFICIAL", f::ET::REGISTRATIOOFFICIAL, registered),
                sum("TOTALTECHNICALOTHERFEED", f::ET::OTHERREGISTRATIONFEES, registered)};

    std::vector<ReportControl> lines;
    // the right column is the wider: "Other Registration Feeds" needs its room before the largest amount
    roleLine(lines, "Judge", f::ET::REGISTRATIOJUDGE, f::ET::PAYREGISTRATIOJUDGE, 4400, 120, 600);
    roleLine(lines, "Referee", f::ET::REGISTRATIOREFEREE, f::ET::PAYREGISTRATIOREFEREE, 4400, 420, 600);
    roleLine(lines, "Official", f::ET::REGISTRATIOOFFICIAL, f::ET::PAYREGISTRATIOOFFICIAL, 5750, 120, 1500);
    roleLine(lines, "Other Registration Feeds", f::ET::OTHERREGISTRATIONFEES, f::ET::PAYOTHERREGISTRATIONFEES, 5750,
             420, 1500);
    d.detail = incomeDetail(f::ET::IDEQUIPOTECNICO, f::ET::FULLNAMEC, {"Title", f::ET::TITLE},
                            {"Position", f::ET::POSITION}, std::move(lines), f::ET::TOTAL, QStringLiteral("@n10.2"));

    std::vector<ReportControl>& c = d.pageFooter.controls;
    const std::pair<const char*, const char*> incomes[] = {
        {"Tournament total income Judge $:", "TOTALTECHNICALINCOMEJUDGE"},
        {"Tournament total income Referee $:", "TOTALTECHNICALINCOMEREFEREE"},
        {"Tournament total income Official $:", "TOTALTECHNICALINCOMEOFFICIAL"},
        {"Tournament total income Other feeds $:", "TOTALTECHNICALINCOMEOTHER"}};
    const std::pair<const char*, const char*> counts[] = {
        {"Tournament total Technicians Judge:", "TOTALTECHNICALJUDGE"},
        {"Tournament total  Technical Referees:", "TOTALTECHNICALREFEREE"},
        {"Tournament total  Technical Officials:", "TOTALTECHNICALOFFICIAL"},
        {"Tournament total  Other Feeds:", "TOTALTECHNICALOTHERFEED"}};
    int y = 60;
    // Entry i of both arrays prints on one line, so the roles must stand in the same order in
    // each. The lines start at 60, 320, 580 and 840, leaving y at 1100; the box below then runs
    // from 1140 to 1440, above the stamps at 1780.
    for (int i = 0; i < 4; ++i) {
        footerLine(c, incomes[i].first, QString::fromLatin1(incomes[i].second), kTotalMoney, 0, y, 2300, 1100);
        footerLine(c, counts[i].first, QString::fromLatin1(counts[i].second), kCount, 3500, y, 2200, 700);
        y += 260;
    }
    // The caption starts at 60 instead of 0, so it is 2240 wide rather than 2300: the amount still
    // begins at 2300, under the incomes above.
    grandTotals(c, {0, y + 40, 6300, 300}, {"Tournament total income $:", "TOTALTECHNICALINCOMET"}, 2240, 1100,
                {"Tournament total  Competition :", "TOTALTECHNICALSTAFF"}, 3500, 2200, 700, "TOTALTECHNICALSTAFF",
                "Total Technical officials");
    return d;
}

// "COST" + the participants' total: the one fee of an event's participants.
QString costTotal(const char* participants)
{
    // Both the total and the footer field that prints it get their name here, so they cannot
    // differ: TOTALPARTICIPANTSKATA becomes COSTTOTALPARTICIPANTSKATA.
    return QStringLiteral("COST") + QString::fromLatin1(participants);
}

// Income from the competitors of the active tournament. The table of events drives both halves:
// the first loop makes three totals from each entry, and the footer loop prints them by the same
// names.
ReportDecl competitorsIncome()
{
    ReportDecl d = frame("ReportByCompetitors1", "Tournament Income Report", "Dojo Report", "Report Dojo",
                         "ReportByCompetitors", 2000);
    addHeadings(d,
                {{"Competitor ID ", 50}, {"Competitors Full Name", 1480}, {"Total, Kata, Kumite, Team, Other.", 4400}});

    d.source.table = QStringLiteral("Competidor");
    d.source.key = QStringLiteral("CM:KEYNUMERORECORDID");
    d.source.conditions = {
        ReportCondition::equalsGlobal(fieldName(f::CM::CODIGODEEVENTO), QString::fromLatin1(g::ActiveTournamentCode))};
    // A row passes on one of its five marks or on EXTRA9, the amount shown as its total. The fees
    // are not looked at, so a fee without a mark does not bring a competitor in by itself.
    d.source.accept = [](const ReportScope& s) {
        return sumOf(s, {f::CM::REGISTRACIONPAGOKATA, f::CM::REGISTRACIONPAGOKUMITE, f::CM::REGISTRACIONPAGOEQUIPO,
                         f::CM::REGISTRACIONPAGOALLEVENTS, f::CM::REGISTRACIONPAGOOTROS, f::CM::EXTRA9}) >
               DecimalValue{};
    };

    // Each event: its mark, its fee, the participants' total and the sub-total of what the participants owe.
    struct Event {
        const char* participants;
        const char* subTotal;
        Field mark, fee;
    };
    // The table is static because the totals' functions keep pointers to its entries and are
    // called after this function has returned; a plain local array would be gone by then. Its
    // order also has to match the captions in the footer.
    static const Event events[] = {
        {"TOTALPARTICIPANTSKATA", "KATASUB", f::CM::REGISTRACIONPAGOKATA, f::CM::PAGOKATA},
        {"TOTALPARTICIPANTSKUMITE", "KUMITESUB", f::CM::REGISTRACIONPAGOKUMITE, f::CM::PAGOKUMITE},
        {"TOTALPARTICIPANTSTEAM", "TEAMSUB", f::CM::REGISTRACIONPAGOEQUIPO, f::CM::PAGOEQUIPO},
        {"TOTALPARTICIPANTSALLEVENTS", "ALLSUB", f::CM::REGISTRACIONPAGOALLEVENTS, f::CM::PAGOALLEVENTS},
        {"TOTALPARTICIPANTSOTHER", "OTHERSUB", f::CM::REGISTRACIONPAGOOTROS, f::CM::PAGOOTRO}};
    // TOTALCOMPETITORS counts rows, while TOTALPARTICIPANTS adds up the marks. With marks of 1, a
    // competitor entered for kata and team is one competitor and two participants, so the two
    // numbers may well differ.
    d.totals = {count("TOTALCOMPETITORS"), sum("TOTALINCOM", f::CM::EXTRA9),
                sumOfTerm("TOTALPARTICIPANTS", [](const ReportScope& s) {
                    return sumOf(s, {f::CM::REGISTRACIONPAGOKATA, f::CM::REGISTRACIONPAGOKUMITE,
                                     f::CM::REGISTRACIONPAGOEQUIPO, f::CM::REGISTRACIONPAGOALLEVENTS,
                                     f::CM::REGISTRACIONPAGOOTROS});
                })};
    for (const Event& e : events) {
        d.totals.push_back(sum(e.participants, e.mark));
        // each competitor adds the fee it was registered at, so the sub-totals add up to what was charged
        const Event* ev = &e;
        d.totals.push_back(sumOfTerm(e.subTotal, [ev](const ReportScope& s) {
            // A mark of 1 with a fee of 25.00 adds 25.00, and a mark of 0 adds nothing even where
            // a fee is stored. Rounding happens in each row, before the sum, so the sub-total is a
            // sum of whole cents.
            return (dec(s.value(fieldName(ev->mark))) * dec(s.value(fieldName(ev->fee)))).rounded(2);
        }));
        // the cost beside a sub-total is the one fee its participants were registered at; blank when they differ
        d.totals.push_back({costTotal(e.participants), ReportTotal::Same, fieldName(e.fee), [ev](const ReportScope& s) {
                                // Only rows with the mark are compared. Two participants at 30.00
                                // beside a competitor without the mark at 45.00 still give 30.00;
                                // without this condition the third fee would blank the cost.
                                return dec(s.value(fieldName(ev->mark))) != DecimalValue{};
                            }});
    }

    std::vector<ReportControl> lines;
    // With the default caption width of 1000 a left line ends at 6100, just before the right
    // column at 6150, whose own lines end at 7850, inside the frame of 8000.
    roleLine(lines, "Kata", f::CM::REGISTRACIONPAGOKATA, f::CM::PAGOKATA, 4400, 80);
    roleLine(lines, "Kumite", f::CM::REGISTRACIONPAGOKUMITE, f::CM::PAGOKUMITE, 4400, 340);
    roleLine(lines, "Other", f::CM::REGISTRACIONPAGOOTROS, f::CM::PAGOOTRO, 4400, 600);
    roleLine(lines, "Team", f::CM::REGISTRACIONPAGOEQUIPO, f::CM::PAGOEQUIPO, 6150, 80);
    roleLine(lines, "All", f::CM::REGISTRACIONPAGOALLEVENTS, f::CM::PAGOALLEVENTS, 6150, 340);
    d.detail = incomeDetail(f::CM::IDCOMPETIDOR, f::CM::FULLNAMEC, {"Instructor Name", f::CM::NOMBREMAESTRO},
                            {"Dojo Name", f::CM::DOJONAME}, std::move(lines), f::CM::EXTRA9, kMoney);

    std::vector<ReportControl>& c = d.pageFooter.controls;
    c.push_back(textAt(QStringLiteral("Cost $:"), {2000, 0, 700, 160}).withFont(kFooterFont).withFlags(rf::Right));
    c.push_back(
        textAt(QStringLiteral("Sub Total $:"), {2750, 0, 1000, 160}).withFont(kFooterFont).withFlags(rf::Right));
    const char* incomes[] = {
        "Tournament total income Kata $:", "Tournament total income Kumite $:", "Tournament total income Team $:",
        "Tournament total income All $:", "Tournament total income Other $:"};
    const char* counts[] = {"Tournament total Participants Kata:", "Tournament total  Participants Kumite:",
                            "Tournament total  Participants Team:", "Tournament total  Participants All:",
                            "Tournament total  Participants Other:"};
    // The column captions take the first 160, so the lines start at 200 and step by 220, the fifth
    // at 1080. That leaves y at 1300 and the box from 1320 to 1600, still above the stamps at
    // 1780.
    int y = 200;
    // Caption i in both arrays belongs to events[i], so a new or moved event means changing all
    // three arrays and, if their number changes, this bound.
    for (int i = 0; i < 5; ++i) {
        const Event& e = events[i];
        c.push_back(textAt(QString::fromLatin1(incomes[i]), {0, y, 2000, 180}).withFont(kFooterFont));
        // The cost takes 2000 to 2700 and the sub-total 2750 to 3750, the same places as the two
        // column captions above, so they have to be moved in pairs.
        c.push_back(
            fieldAt(costTotal(e.participants), kMoney, {2000, y, 700, 180}).withFont(kFooterFont).withFlags(rf::Right));
        c.push_back(fieldAt(QString::fromLatin1(e.subTotal), kTotalMoney, {2750, y, 1000, 180})
                        .withFont(kFooterFont)
                        .withFlags(rf::Right));
        footerLine(c, counts[i], QString::fromLatin1(e.participants), kCount, 3900, y, 1900, 500);
        y += 220;
    }
    grandTotals(c, {0, y + 20, 6350, 280}, {"Tournament total Income $:", "TOTALINCOM"}, 1940, 1690,
                {"Tournament total  Competition :", "TOTALPARTICIPANTS"}, 3900, 1900, 500, "TOTALCOMPETITORS",
                "Total competitors");
    return d;
}

// ------------------------------------------------------------------------------------------------ list reports

ReportDecl competitorsAddresses()
{
    // The address list sets no condition and no row filter, so unlike the income report it is not
    // tied to the active tournament.
    ReportDecl d = frame("ReportByCompetitors", "Report Competitors file", "Dojo Report", "Report Dojo",
                         "ReportByCompetitors", 250);
    d.source.table = QStringLiteral("Competidor");
    d.source.key = QStringLiteral("CM:KEYNUMERORECORDID");

    struct Cell {
        const char* title;
        Field field;
        const char* picture;
    };
    // One grid feeds both the header and the detail, which keeps each heading in the same row and
    // column as its field.
    const Cell grid[5][4] = {
        {{"ID ", f::CM::IDCOMPETIDOR, "@n6"},
         {"Address", f::CM::DIRECION, "@s30"},
         {"Phone", f::CM::TELEFONO, "@P(###) ###-####P"},
         {nullptr, {}, nullptr}},
        {{"Full Name", f::CM::FULLNAMEC, "@s30"},
         {"City", f::CM::CIUDAD, "@s20"},
         {"Mobile", f::CM::CELULAR, "@P(###) ###-####P"},
         {nullptr, {}, nullptr}},
        {{"Dojo Name", f::CM::DOJONAME, "@s20"},
         {"Country", f::CM::PAIS, "@s20"},
         {"Email 1", f::CM::EMAIL1, "@s45"},
         {"Facebook", f::CM::FACEBOOK, "@s45"}},
        {{"Instructor Name", f::CM::NOMBREMAESTRO, "@s45"},
         {"Zip", f::CM::ZIP, "@s20"},
         {"Email 2", f::CM::EMAIL2, "@s45"},
         {"Website", f::CM::PAGINAWEB, "@s45"}},
        {{"Parent Name", f::CM::NOMBREDEPARIENTE, "@s30"},
         {nullptr, {}, nullptr},
         {nullptr, {}, nullptr},
         {nullptr, {}, nullptr}},
    };
    std::vector<ReportControl>& header = d.pageHeader.controls;
    header.push_back(boxAt({0, 320, 8000, 1150}));
    std::vector<ReportControl> detail;
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 4; ++col) {
            const Cell& cell = grid[row][col];
            // A null title marks an unused cell. It is skipped before its field and picture are
            // read, as those are empty as well.
            if (!cell.title)
                continue;
            // Four columns of 2000 fill the width of 8000; the 50 on each side keeps the text off
            // the dividing lines. Headings step down by 220 and fields by 230, so the last field
            // ends at 1140, above the closing line at 1220.
            const int x = col * 2000 + 50;
            header.push_back(textAt(QString::fromLatin1(cell.title), {x, 350 + row * 220, 1900, 180}));
            detail.push_back(
                fieldAt(fieldName(cell.field), QString::fromLatin1(cell.picture), {x, 40 + row * 230, 1900, 180}));
        }
    }
    // Five rows of headings need more than the 700 set by frame(): their box ends at 1470. A
    // header of 1500 from 250 ends at 1750, so the body has to move down to 1800 and be measured
    // again. Its height becomes 8600 and it ends at 10400, 100 above the footer. The 250
    // subtracted is the footer height passed to frame() and must change with it.
    d.pageHeader.height = 1500;
    d.page.body.y = 1800;
    d.page.body.h = 10750 - 250 - 100 - 1800;
    // Starting at 1 draws lines between the columns only, at 2000, 4000 and 6000.
    for (int col = 1; col < 4; ++col)
        detail.push_back(lineAt({col * 2000, 0, 0, 1200}));
    detail.push_back(lineAt({0, 1220, 8000, 0}));
    d.detail = flowingBand(1250, std::move(detail));
    return d;
}

// Lays out a simple table from heading, field and picture, one column per entry. The width is
// fixed at 2666 for three columns, which take 7998 of 8000; a fourth would start at the right
// edge, so more columns need a narrower step here.
ReportDecl plainList(const char* name, const char* title, const char* table, const char* key,
                     std::initializer_list<std::pair<const char*, std::pair<QString, const char*>>> columns)
{
    ReportDecl d = frame(name, title, "Categoria Report", "Report Categoria", name, 250);
    d.source.table = QString::fromLatin1(table);
    d.source.key = QString::fromLatin1(key);
    std::vector<ReportControl>& header = d.pageHeader.controls;
    header.push_back(boxAt({0, 350, 8000, 260}));
    std::vector<ReportControl> detail;
    int x = 0;
    // x goes 0, 2666, 5332. Heading and field share x + 50 and the width of 2566, so they line up
    // and stay 50 clear of the lines on both sides.
    for (const auto& [heading, shown] : columns) {
        header.push_back(textAt(QString::fromLatin1(heading), {x + 50, 390, 2566, 180}));
        detail.push_back(fieldAt(shown.first, QString::fromLatin1(shown.second), {x + 50, 30, 2566, 180}));
        // The first column has no neighbour on its left, so it gets no dividing line.
        if (x > 0)
            detail.push_back(lineAt({x, 0, 0, 250}));
        x += 2666;
    }
    // Drawn 10 above the end of the 250 high band, this line separates each row from the next.
    detail.push_back(lineAt({0, 240, 8000, 0}));
    d.detail = flowingBand(250, std::move(detail));
    return d;
}

ReportDecl katas()
{
    return plainList("ReportByIDKata", "Report Kata file", "Katas", "KN:KEYIDKATAS",
                     {{"ID", {fieldName(f::KN::IDNOMBREKATAS), "@n-14"}},
                      {"Kata Name", {fieldName(f::KN::NOMBREDEKATAS), "@s45"}},
                      {"Kata Type Info", {fieldName(f::KN::TIPODEKATAS), "@s20"}}});
}

ReportDecl divisions()
{
    // the table holds no text besides the division's name: it stands in both text columns
    return plainList("ReportByIDDivision", "Report Division file", "Divisiones", "DIV:IDDIVICION",
                     {{"ID", {fieldName(f::DIV::IDCATEGORYA), "@n6"}},
                      {"Division", {fieldName(f::DIV::DIVISIONES), "@s45"}},
                      {"Division information", {fieldName(f::DIV::DIVISIONES), "@s45"}}});
}

// The names here repeat those given to frame() in each builder, so both change together.
// ReportByCompetitors is the address list and ReportByCompetitors1 the income report; lookup
// compares whole names, so the common beginning does not confuse them.
const NamedReport kReports[] = {{"ReportByTechnicalAndOfficials", officialsIncome},
                                {"ReportByCompetitors1", competitorsIncome},
                                {"ReportByCompetitors", competitorsAddresses},
                                {"ReportByIDKata", katas},
                                {"ReportByIDDivision", divisions}};

} // namespace

ReportDecl administrativeReport(const QString& name)
{
    // The builder runs again at each call, so a caller may alter the declaration it gets without
    // affecting the next one.
    return declareReport(kReports, name);
}

void registerAdministrativeReports(Runtime& rt)
{
    // Registration reads the same table as the lookup above, so one new entry in kReports makes a
    // report known to both.
    registerReports(rt, kReports);
}

} // namespace qv::arenadesk::officials
