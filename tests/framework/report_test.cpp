// Reports: declared reports painted to real PDF files (read back with pdftotext, pdfinfo and pdfimages), the run's
// selection, groups and totals, the values captured at the start, pictures, cancelling, and the report procedure.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPicture>
#include <QComboBox>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSettings>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QThread>

#include "database/context.h"
#include "framework/report_engine.h"
#include "framework/report_job.h"
#include "framework/report_procedure.h"
#include "framework/report_windows.h"
#include "support/pdf_text.h"
#include "support/database_fixture.h"
#include "support/runtime_calls.h"
#include "support/wait.h"

using namespace qv;
using namespace qv::fw;

// Google Test finds this overload by argument-dependent lookup, which for QString means the global
// namespace, so it must stay outside the anonymous one below. It makes a failed comparison print
// the text itself in quotes.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

using test::waitUntil;

// ------------------------------------------------------------------------------------------------ fixtures

db::Schema sampleSchema()
{
    // The order of the field calls fixes the positions that add() and addDojo() write by number:
    // for an athlete ID is 0, NAME 1, DOJO 2, SCORE 3, EVENT 4 and PHOTO 5. A field put in between
    // shifts them all. The prefixes ATH and DOJ form the names the declarations use, such as
    // ATH:NAME.
    db::Schema s;
    auto& a = s.table("Athlete", "ATH");
    a.field("ID", db::Long());
    a.field("NAME", db::String(30));
    a.field("DOJO", db::String(20));
    a.field("SCORE", db::Decimal(7, 2));
    a.field("EVENT", db::String(20));
    a.field("PHOTO", db::String(200));
    a.key("KEYID", {"ID"}).prim().autoNum();
    // Several athletes share a dojo, so this key must allow duplicates. The group and ordering
    // tests read through it to get the athletes of one dojo next to each other.
    a.key("KEYDOJO", {"DOJO"}).dup();
    auto& d = s.table("Dojo", "DOJ");
    d.field("NAME", db::String(20));
    d.field("CITY", db::String(20));
    d.key("KEYNAME", {"NAME"}).uniq();
    s.relation("Dojo", "KEYNAME", "Athlete", "KEYDOJO", {{"NAME", "DOJO"}});
    s.global("GLO:PrintAthlete", db::GlobalType::Long);
    s.global("ActiveTournamentCode", db::GlobalType::String, 20);
    return s;
}

// The trailing defaults let a test give just name, dojo and score; such an athlete belongs to
// event T1 and has no photo. The text members are plain pointers, so whatever they point to must
// live until add() returns.
struct Athlete {
    const char* name;
    const char* dojo;
    const char* score;
    const char* event = "T1";
    QString photo = {};
};

// Returns what the program wrote to standard output, decoded as UTF-8. A program that cannot be
// started, or is not done within 30 seconds, gives an empty string; the exit code is not looked
// at, so a failure shows up in the caller's expectations.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// With -layout, controls painted at the same height come out on one text line, which is what lets
// the tests look for "1 Athlete 001 1.50". The final "-" sends the text to standard output, and
// pdftotext ends each page with a form feed.
QString pdfText(const QString& path)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

QString pdfInfo(const QString& path, const QString& entry)
{
    return test::pdfInfo(path, entry);
}

// Trimming drops the final line end, which would otherwise count as one more image. If the tool
// gives no output, the split still yields one empty line and the result is -1, a count that no
// test expects.
int pdfImageCount(const QString& path)
{
    // two heading lines, then one line per image
    return static_cast<int>(
               run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).trimmed().split('\n').size()) -
           2;
}

// Collapses runs of blanks so that texts can be compared whatever the layout's spacing.
QString squeezed(QString s)
{
    // The pattern takes in blanks and tabs but leaves line ends and form feeds alone. An expected
    // text must therefore still stand on one line, and the result can still be split into pages.
    return s.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

// Gives each test its own database in a temporary folder, helpers to fill it, a basic list
// declaration to vary, and toPdf() to run a declaration straight into a file. Tests change a copy
// of listReport(), so one test's changes do not reach another.
class Reports : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure inside a helper ends just that helper. The macro passes it on and leaves
        // SetUp here, before the next line dereferences a database that was not opened.
        ASSERT_NO_FATAL_FAILURE(test::openDatabase(db, schema, dir));
        ctx = std::make_unique<db::ThreadContext>(*db);
        // Both the photos named in records and the program's own pictures are looked for in the
        // temporary folder, so a test supplies a picture by saving it under file().
        env.photoFolder = dir.path();
        env.imageFolders = {dir.path()};
    }

    void add(const Athlete& a)
    {
        // ID is left unset because the key numbers the records itself; the tests count on 1, 2, 3
        // in the order of adding. The buffer is cleared first so that no value of the record
        // before carries over. After the insert the new ID can be read from this same buffer,
        // which the photo test does.
        db::Table& t = ctx->table(std::string("Athlete"));
        t.rec().clear();
        t.rec().setText(1, QString::fromUtf8(a.name));
        t.rec().setText(2, QString::fromUtf8(a.dojo));
        t.rec().setText(3, QString::fromUtf8(a.score));
        t.rec().setText(4, QString::fromUtf8(a.event));
        t.rec().setText(5, a.photo);
        ASSERT_TRUE(t.insert().ok());
    }
    void addMany(int n)
    {
        for (int i = 1; i <= n; ++i) {
            // Names are padded to three digits, so athlete 7 is "Athlete 007" with score 7.50 and
            // dojo North, and athlete 8 is in South. Both byte arrays are named variables because
            // Athlete keeps pointers into them until add() has returned.
            const QByteArray name = QStringLiteral("Athlete %1").arg(i, 3, 10, QLatin1Char('0')).toUtf8();
            const QByteArray score = QByteArray::number(i) + ".50";
            add({name.constData(), i % 2 ? "North" : "South", score.constData()});
        }
    }
    void addDojo(const char* name, const char* city)
    {
        // Dojo has no number field, so NAME is position 0 here, unlike in Athlete. The name must
        // equal the athletes' DOJO text for the relation to find the row, and its key is unique,
        // so adding the same dojo twice fails the assertion.
        db::Table& t = ctx->table(std::string("Dojo"));
        t.rec().clear();
        t.rec().setText(0, QString::fromUtf8(name));
        t.rec().setText(1, QString::fromUtf8(city));
        ASSERT_TRUE(t.insert().ok());
    }

    // A list: a title on every page, one line per athlete, "Page n" in the footer.
    static ReportDecl listReport()
    {
        // Positions and sizes are x, y, width, height in thousandths of an inch. The header takes
        // 400 to 800 down the page, the body 1000 to 10000 and the footer 10250 to 10500, so the
        // three do not overlap on a page 11000 high.
        ReportDecl r;
        r.name = QStringLiteral("ReportAthletes");
        r.title = QStringLiteral("Athlete Report");
        r.source.table = QStringLiteral("Athlete");
        r.source.key = QStringLiteral("ATH:KEYID");
        r.page.body = {500, 1000, 7500, 9000};
        r.pageHeader =
            bandAt({500, 400, 7500, 400}, {textAt(QStringLiteral("Athletes of the tournament"), {0, 0, 5000, 250})});
        r.pageFooter = bandAt({500, 10250, 7500, 250}, {pageNumberAt({6000, 0, 1000, 200})});
        // The page counts in the tests rest on this height: a body of 9000 holds 9000 / 250 = 36
        // lines. Changing either number changes the expected pages and the records on which they
        // begin.
        r.detail.height = 250;
        r.detail.controls = {fieldAt(QStringLiteral("ATH:ID"), QStringLiteral("@n6"), {0, 0, 600, 200}),
                             fieldAt(QStringLiteral("ATH:NAME"), QStringLiteral("@s30"), {800, 0, 3000, 200}),
                             fieldAt(QStringLiteral("ATH:SCORE"), QStringLiteral("@n-7.2"), {4000, 0, 1000, 200})};
        return r;
    }

    // Runs the report on the calling thread and returns when it is done. Without a cancel flag or
    // a progress function the run simply goes through; texts of database errors are gathered in
    // errors.
    ReportOutcome toPdf(const ReportDecl& decl, const QString& path, const ReportInputs& inputs,
                        const std::atomic<bool>* cancel = nullptr, const std::function<void(int)>& progress = {})
    {
        PdfSink sink(path, decl.page, pdfInfoOf(decl));
        return runReport(*db, decl, inputs, env, sink, cancel, progress,
                         [this](const db::ErrorReport& e) { errors.push_back(e.text); });
    }
    ReportOutcome toPdf(const ReportDecl& decl, const QString& path)
    {
        // The globals are captured at the moment of this call, so a test must set them before it.
        // A test that needs an earlier capture passes its own inputs to the other overload.
        return toPdf(decl, path, ReportInputs::capture(db->globals()));
    }
    QString file(const QString& name) const { return dir.filePath(name); }

    // Members are destroyed in reverse order: ctx before the database it was made from, and the
    // database before the folder that holds its files. Keep this order when adding members.
    QTemporaryDir dir;
    db::Schema schema = sampleSchema();
    std::unique_ptr<db::Database> db;
    std::unique_ptr<db::ThreadContext> ctx;
    ReportEnvironment env;
    QStringList errors;
};

// ------------------------------------------------------------------------------------------------ PDF output

TEST_F(Reports, ListFlowsOverPagesIntoARealPdf)
{
    addMany(85); // 36 lines a page: 36 + 36 + 13
    const ReportDecl decl = listReport();
    setReportCreator(QStringLiteral("Testdesk98"));
    const ReportOutcome out = toPdf(decl, file("list.pdf"));
    // The creator is set for the whole process, not for one report. It is reset before the first
    // assertion, so that a failure which leaves the test early cannot carry it into later tests.
    setReportCreator({});
    ASSERT_EQ(out.status, ReportStatus::Completed) << out.error.toStdString();
    EXPECT_EQ(out.records, 85);
    EXPECT_EQ(out.pages, 3);

    EXPECT_EQ(pdfInfo(file("list.pdf"), "Pages"), "3");
    // the output's own title; the report's name as producer and subject
    EXPECT_EQ(pdfInfo(file("list.pdf"), "Title"), kPdfTitle);
    EXPECT_EQ(pdfInfo(file("list.pdf"), "Creator"), "Testdesk98");
    EXPECT_EQ(pdfInfo(file("list.pdf"), "Producer"), decl.name);
    EXPECT_EQ(pdfInfo(file("list.pdf"), "Subject"), decl.name);
    // Letter size in points: 8.5 x 72 = 612 and 11 x 72 = 792. Only the start is compared because
    // pdfinfo puts the unit, and possibly a paper name, after the numbers.
    EXPECT_TRUE(pdfInfo(file("list.pdf"), "Page size").startsWith("612 x 792"));

    const QString text = squeezed(pdfText(file("list.pdf")));
    // The form feed after the last page would leave an empty part at the end, which is skipped.
    // The size is asserted before the pages are indexed below.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 3);
    for (int p = 0; p < 3; ++p) {
        EXPECT_TRUE(pages[p].contains("Athletes of the tournament")) << p;
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Page %1").arg(p + 1))) << p;
    }
    EXPECT_TRUE(pages[0].contains("1 Athlete 001 1.50"));
    // Records 36 and 37 stand on either side of the first page break, so these lines would show a
    // record that is lost, printed twice or put on the wrong page. Record 85 is the last of the 13
    // on page three.
    EXPECT_TRUE(pages[0].contains("36 Athlete 036 36.50"));
    EXPECT_FALSE(pages[0].contains("Athlete 037"));
    EXPECT_TRUE(pages[1].contains("37 Athlete 037 37.50"));
    EXPECT_TRUE(pages[2].contains("85 Athlete 085 85.50"));
}

TEST_F(Reports, OnePagePerRecordWhenTheDetailBreaksThePage)
{
    addMany(3);
    ReportDecl decl = listReport();
    // Three lines of 250 would easily fit one page, so a count of 3 can come only from this flag.
    // The break after the third record must not open a fourth page.
    decl.detail.pageBreakAfter = true;
    const ReportOutcome out = toPdf(decl, file("sheets.pdf"));
    ASSERT_EQ(out.status, ReportStatus::Completed);
    EXPECT_EQ(pdfInfo(file("sheets.pdf"), "Pages"), "3"); // no empty page after the last
}

TEST_F(Reports, GroupTotalsAndRunTotals)
{
    // The dojos alternate on purpose. Read in ID order, the dojo would change at every record and
    // make five groups; just two groups come out if the records are read by dojo.
    add({"Ana", "Alpha", "1.10"});
    add({"Bea", "Beta", "5.00"});
    add({"Cruz", "Alpha", "2.20"});
    add({"Dora", "Beta", "0.25"});
    add({"Eva", "Alpha", "3.30"});
    ReportDecl decl = listReport();
    // A group ends when the value of its field changes, so the key must bring equal values
    // together. Here it gives Ana, Cruz, Eva for Alpha and then Bea, Dora for Beta.
    decl.source.key = QStringLiteral("ATH:KEYDOJO");
    ReportGroup g;
    g.by = QStringLiteral("ATH:DOJO");
    g.header = flowingBand(250, {fieldAt(QStringLiteral("ATH:DOJO"), {}, {0, 0, 2000, 200})});
    g.totals = {{QStringLiteral("DOJOCOUNT"), ReportTotal::Count, {}, {}},
                {QStringLiteral("DOJOSUM"), ReportTotal::Sum, QStringLiteral("ATH:SCORE"), {}}};
    // the footer shows the group that ends: its last athlete, not the next group's first
    g.footer = flowingBand(250, {textAt(QStringLiteral("End of"), {0, 0, 600, 200}),
                                 fieldAt(QStringLiteral("ATH:DOJO"), {}, {700, 0, 1200, 200}),
                                 fieldAt(QStringLiteral("ATH:NAME"), {}, {2000, 0, 1200, 200}),
                                 fieldAt(QStringLiteral("DOJOCOUNT"), QStringLiteral("@n3"), {3300, 0, 500, 200}),
                                 fieldAt(QStringLiteral("DOJOSUM"), QStringLiteral("@n-8.2"), {4000, 0, 1000, 200})});
    decl.groups = {g};
    // run totals are counted before the first page, so the footer of every page shows them
    decl.totals = {{QStringLiteral("ALLSUM"), ReportTotal::Sum, QStringLiteral("ATH:SCORE"), {}},
                   {QStringLiteral("HIGH"), ReportTotal::Count, {}, [](const ReportScope& s) {
                        // Strictly greater than 2: Bea with 5.00, Cruz with 2.20 and Eva with 3.30
                        // count, Ana with 1.10 and Dora with 0.25 do not. That is the 3 expected
                        // after the grand total.
                        return db::compareValues(s.value(QStringLiteral("ATH:SCORE")), db::Value{std::int64_t{2}}) > 0;
                    }}};
    decl.pageFooter.controls.push_back(textAt(QStringLiteral("Grand total"), {0, 0, 1000, 200}));
    decl.pageFooter.controls.push_back(
        fieldAt(QStringLiteral("ALLSUM"), QStringLiteral("@n-8.2"), {1200, 0, 1000, 200}));
    decl.pageFooter.controls.push_back(fieldAt(QStringLiteral("HIGH"), QStringLiteral("@n3"), {2500, 0, 500, 200}));

    const ReportOutcome out = toPdf(decl, file("groups.pdf"));
    ASSERT_EQ(out.status, ReportStatus::Completed) << out.error.toStdString();
    const QString text = squeezed(pdfText(file("groups.pdf")));
    // Alpha has 1.10 + 2.20 + 3.30 = 6.60 over three athletes and Beta 5.00 + 0.25 = 5.25 over
    // two, together 11.85. A count or sum not reset between groups would show up in Beta's line.
    EXPECT_TRUE(text.contains("End of Alpha Eva 3 6.60")) << text.toStdString();
    EXPECT_TRUE(text.contains("End of Beta Dora 2 5.25")) << text.toStdString();
    EXPECT_TRUE(text.contains("Grand total 11.85 3")) << text.toStdString();
    // The footer of a group must come out before the first record of the next one, although the
    // run has to read that record to notice the change.
    EXPECT_LT(text.indexOf("End of Alpha"), text.indexOf("Bea"));
}

TEST_F(Reports, FacesAndColoursAsDeclared)
{
    addMany(1);
    ReportDecl decl = listReport();
    // faces of the declarations on the fonts we ship; colours with red in the low byte
    decl.pageHeader.controls = {textAt("Sans", {0, 0, 1000, 200}).withFont({"Arial", 10}),
                                textAt("Serif", {1200, 0, 1000, 200}).withFont({"Times New Roman", 10}),
                                textAt("Mono", {2400, 0, 1000, 200}).withFont({"Courier New", 10}),
                                boxAt({0, 1000, 1000, 1000}, 255),
                                boxAt({2000, 1000, 1000, 1000}, 65280),
                                boxAt({4000, 1000, 1000, 1000}, 16711680)};
    ASSERT_EQ(toPdf(decl, file("faces.pdf")).status, ReportStatus::Completed);
    // The names are searched for inside the whole listing because an embedded subset carries a
    // prefix before its font name, so comparing complete names would not work.
    const QString fonts = run(QStringLiteral("pdffonts"), {file("faces.pdf")});
    for (const char* face : {"LiberationSans", "LiberationSerif", "LiberationMono"})
        EXPECT_TRUE(fonts.contains(QLatin1String(face))) << face << "\n" << fonts.toStdString();

    // With -singlefile the tool writes faces.png without adding a page number to the name. The
    // resolution of 50 dots per inch must match the factor used in at() below.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), file("faces.pdf"), file("faces")});
    const QImage page(file("faces.png"));
    ASSERT_FALSE(page.isNull());
    // Turns a position inside the page header, whose origin is 500, 400, into a pixel. For at(500,
    // 1500) that is (500 + 500) * 50 / 1000 = 50 across and (400 + 1500) * 50 / 1000 = 95 down,
    // the middle of the first box, well away from its blended edges.
    auto at = [&](int x, int y) { return page.pixelColor((500 + x) * 50 / 1000, (400 + y) * 50 / 1000); };
    // 255 fills the low byte and gives red, 65280 = 255 * 256 the middle byte and green, 16711680
    // = 255 * 65536 the high byte and blue. If the byte order were swapped, the first and last
    // boxes would change places.
    EXPECT_EQ(at(500, 1500), QColor(255, 0, 0));
    EXPECT_EQ(at(2500, 1500), QColor(0, 255, 0));
    EXPECT_EQ(at(4500, 1500), QColor(0, 0, 255));
}

// ------------------------------------------------------------------------------------------------ selection

TEST_F(Reports, NothingSelectedWritesNothing)
{
    addMany(3);
    // Stands for a report saved earlier under the same name. A run that selects nothing must leave
    // its contents as they are, so the target may not be emptied before the first record is found.
    QFile old(file("old.pdf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an earlier file");
    old.close();

    // A null event marks a case that selects by print key; otherwise the case selects by
    // tournament and its printKey has no effect, as the declaration then names no print key.
    struct Case {
        const char* what;
        std::int64_t printKey;
        const char* event;
    };
    const Case cases[] = {
        {"print key 0", 0, nullptr}, {"no record with that ID", 99, nullptr}, {"no record of the tournament", 0, "T9"}};
    for (const Case& c : cases) {
        ReportDecl decl = listReport();
        if (!c.event) {
            decl.source.rangeField = QStringLiteral("ATH:ID");
            decl.source.printKey = QStringLiteral("GLO:PrintAthlete");
        } else {
            decl.source.conditions = {ReportCondition::equalsGlobal("ATH:EVENT", "ActiveTournamentCode")};
        }
        // Both globals are set in each round so that nothing is left over from the case before.
        // IDs run from 1 to 3 and the athletes all have event T1, so neither 0, 99 nor T9 finds a
        // record.
        db->globals().set("GLO:PrintAthlete", std::int64_t{c.printKey});
        db->globals().set("ActiveTournamentCode", QString::fromUtf8(c.event ? c.event : ""));
        EXPECT_EQ(toPdf(decl, file("none.pdf")).status, ReportStatus::NoRecords) << c.what;
        EXPECT_FALSE(QFile::exists(file("none.pdf"))) << c.what;
        EXPECT_EQ(toPdf(decl, file("old.pdf")).status, ReportStatus::NoRecords) << c.what;
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), "an earlier file") << c.what;
        old.close();
    }
}

TEST_F(Reports, PrintKeyIsTheValueCapturedAtTheStart)
{
    add({"First", "Alpha", "1"});
    add({"Second", "Alpha", "2"});
    add({"Third", "Alpha", "3"});
    ReportDecl decl = listReport();
    decl.source.rangeField = QStringLiteral("ATH:ID");
    decl.source.printKey = QStringLiteral("GLO:PrintAthlete");
    decl.pageHeader.controls.push_back(
        fieldAt(QStringLiteral("GLO:PrintAthlete"), QStringLiteral("@n6"), {5200, 0, 1000, 200}));

    db->globals().set("GLO:PrintAthlete", std::int64_t{2});
    // From here on the run depends on inputs alone. Were the global read again during the run, the
    // 3 set on the next line would print Third in place of Second.
    const ReportInputs inputs = ReportInputs::capture(db->globals());
    db->globals().set("GLO:PrintAthlete", std::int64_t{3}); // another form prints meanwhile

    const ReportOutcome out = toPdf(decl, file("one.pdf"), inputs);
    ASSERT_EQ(out.status, ReportStatus::Completed);
    EXPECT_EQ(out.records, 1);
    const QString text = squeezed(pdfText(file("one.pdf")));
    EXPECT_TRUE(text.contains("Second"));
    EXPECT_FALSE(text.contains("Third"));
    // The header shows the print key as a field right after its title, so this checks that
    // painting, too, uses the captured 2 and not the current 3.
    EXPECT_TRUE(text.contains("Athletes of the tournament 2"));
}

TEST_F(Reports, BoundConditionsJoinsAndRecordTests)
{
    addDojo("Alpha", "Arecibo");
    add({"Ana", "Alpha", "4.00", "T1"});
    add({"Bea", "Beta", "0.00", "T1"}); // no dojo row: an outer join still prints her
    add({"Cruz", "Alpha", "7.00", "T2"});
    add({"Dora", "Alpha", "0.00", "T1"});
    db->globals().set("ActiveTournamentCode", QStringLiteral("T1"));
    ReportDecl decl = listReport();
    // Beta has no row in Dojo, so Bea is printed only if a missing partner does not drop the
    // athlete. Her city then stays empty, while Ana's line ends with Arecibo.
    decl.source.joins = {{QStringLiteral("Dojo"), false}};
    // The first condition removes Cruz, who is in T2. The second compares with a fixed value and
    // removes nobody here, as there is no Bob; it shows that both kinds can stand together.
    decl.source.conditions = {ReportCondition::equalsGlobal("ATH:EVENT", "ActiveTournamentCode"),
                              ReportCondition::compare("ATH:NAME", db::CompareOp::Ne, QStringLiteral("Bob"))};
    // Called with the record's values in scope, after which a false result drops the record. Dora
    // meets both conditions and is refused here alone, which leaves out.records at 2.
    decl.source.accept = [](const ReportScope& s) {
        return s.value(QStringLiteral("ATH:NAME")) != db::Value{QStringLiteral("Dora")};
    };
    decl.detail.controls.push_back(fieldAt(QStringLiteral("DOJ:CITY"), {}, {5200, 0, 1500, 200}));
    const ReportOutcome out = toPdf(decl, file("filtered.pdf"));
    ASSERT_EQ(out.status, ReportStatus::Completed) << out.error.toStdString();
    EXPECT_EQ(out.records, 2);
    const QString text = squeezed(pdfText(file("filtered.pdf")));
    EXPECT_TRUE(text.contains("Ana 4.00 Arecibo"));
    EXPECT_TRUE(text.contains("Bea 0.00"));
    EXPECT_FALSE(text.contains("Cruz"));
    EXPECT_FALSE(text.contains("Dora"));
}

TEST_F(Reports, ChosenOrderSortsRecordsEqualInThePrimaryKey)
{
    add({"Zed", "Alpha", "4"});
    add({"Amy", "Beta", "2"});
    add({"Moe", "Alpha", "1"});
    add({"Bob", "Alpha", "3"});
    ReportDecl decl = listReport();
    decl.source.key = QStringLiteral("ATH:KEYDOJO");
    decl.orderChoices = {{QStringLiteral("KeyDojo"), {}},
                         {QStringLiteral("ByName"), {QStringLiteral("+ATH:NAME")}},
                         {QStringLiteral("ByScoreDown"), {QStringLiteral("-ATH:SCORE")}}};
    // Returns the names in the order they appear in the PDF, by sorting them on their position in
    // its text. A name that is missing has position -1 and would come first, so it would upset the
    // expected order.
    auto order = [&](const QString& choice) {
        const ReportOutcome out = toPdf(decl, file("ordered.pdf"), ReportInputs::capture(db->globals(), choice));
        EXPECT_EQ(out.status, ReportStatus::Completed);
        const QString text = pdfText(file("ordered.pdf"));
        QStringList sorted = {"Zed", "Amy", "Moe", "Bob"};
        std::sort(sorted.begin(), sorted.end(),
                  [&](const QString& a, const QString& b) { return text.indexOf(a) < text.indexOf(b); });
        return sorted.join(' ');
    };
    // The choice is found despite the lower case and the trailing blank. Amy is first by name yet
    // comes last, because the chosen order sorts within a dojo and Beta follows Alpha.
    EXPECT_EQ(order(QStringLiteral("byname ")), "Bob Moe Zed Amy");
    // Scores fall within Alpha, 4, 3, 1, and then comes Amy with 2. Sorting the whole run by score
    // would have put her before Moe.
    EXPECT_EQ(order(QStringLiteral("ByScoreDown")), "Zed Bob Moe Amy");
    // This choice adds no sort fields, so only the order of the dojos is checked; the sequence
    // inside Alpha is left open.
    EXPECT_EQ(order(QStringLiteral("KeyDojo")).split(' ').last(), "Amy");
}

TEST_F(Reports, DeclarationFaultsFailWithTheNameAtFault)
{
    addMany(2);
    // Each case changes a fresh declaration in one way and gives the name the error text must
    // contain, so that the message leads to the faulty entry.
    struct Case {
        const char* what;
        std::function<void(ReportDecl&)> change;
        const char* named;
    };
    const Case cases[] = {
        {"unknown field", [](ReportDecl& d) { d.detail.controls.push_back(fieldAt("ATH:NOPE", {}, {})); }, "ATH:NOPE"},
        {"field of a table not read", [](ReportDecl& d) { d.detail.controls.push_back(fieldAt("DOJ:CITY", {}, {})); },
         "DOJ:CITY"},
        {"unknown table", [](ReportDecl& d) { d.source.table = "Nowhere"; }, "Nowhere"},
        {"unknown key", [](ReportDecl& d) { d.source.key = "ATH:KEYNOPE"; }, "ATH:KEYNOPE"},
        {"unknown print key",
         [](ReportDecl& d) {
             // ATH:ID does exist, so the range field is in order and the unknown global is the one
             // fault in this case.
             d.source.rangeField = "ATH:ID";
             d.source.printKey = "GLO:PrintNothing";
         },
         "GLO:PrintNothing"},
    };
    for (const Case& c : cases) {
        ReportDecl decl = listReport();
        c.change(decl);
        const ReportOutcome out = toPdf(decl, file("bad.pdf"));
        EXPECT_EQ(out.status, ReportStatus::Failed) << c.what;
        EXPECT_TRUE(out.error.contains(QLatin1String(c.named))) << c.what << ": " << out.error.toStdString();
        // Two athletes are there to be printed, so a missing file shows that the fault ended the
        // run without leaving a partial PDF behind.
        EXPECT_FALSE(QFile::exists(file("bad.pdf"))) << c.what;
    }
}

// ------------------------------------------------------------------------------------------------ pictures

// A photo is the user's choice: relative names from the data folder, absolute ones anywhere (a memory card); only
// files that read as pictures are drawn.
TEST_F(Reports, PhotosAreDrawnWhereverChosenButOnlyAsPictures)
{
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(QDir(dir.path()).mkpath("Fotos QVN"));
    ASSERT_TRUE(img.save(file("Fotos QVN/ana.png")));
    // A second temporary folder outside the data folder. Both are made in the system's temporary
    // directory and so are siblings, which the case with "..\\" relies on.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(img.save(elsewhere.filePath("outside.png")));
    // The name ends in .png but the content is plain text, so a check of the extension alone would
    // accept it.
    QFile fake(file("Fotos QVN/fake.png"));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("not a picture at all");
    fake.close();

    struct Case {
        QString stored;
        int images;
    };
    // Stored names use backslashes and may be relative, so both the separators and the base folder
    // have to be resolved before the file is found. The last three cases draw no image, yet the
    // report must still complete.
    const Case cases[] = {{".\\Fotos QVN\\ana.png", 1},
                          {file("Fotos QVN/ana.png"), 1},
                          {elsewhere.filePath("outside.png"), 1},
                          {"..\\" + QFileInfo(elsewhere.path()).fileName() + "\\outside.png", 1},
                          {".\\Fotos QVN\\fake.png", 0},
                          {".\\Fotos QVN\\missing.png", 0},
                          {"", 0}};
    ReportDecl decl = listReport();
    decl.source.rangeField = QStringLiteral("ATH:ID");
    decl.source.printKey = QStringLiteral("GLO:PrintAthlete");
    decl.detail.controls.push_back(photoAt(QStringLiteral("ATH:PHOTO"), {5200, 0, 1000, 1000}, 1));
    // The line is made higher than the photo's 1000 so that the picture fits inside its own band.
    decl.detail.height = 1200;
    for (const Case& c : cases) {
        add({"Ana", "Alpha", "1", "T1", c.stored});
        // Each round adds another Ana, so the run is narrowed to the one just inserted, whose ID
        // is still in the record buffer. Without this, photos of earlier rounds would be counted
        // as well.
        db->globals().set("GLO:PrintAthlete", ctx->table(std::string("Athlete")).rec().lng(0));
        ASSERT_EQ(toPdf(decl, file("photo.pdf")).status, ReportStatus::Completed);
        EXPECT_EQ(pdfImageCount(file("photo.pdf")), c.images) << c.stored.toStdString();
        EXPECT_TRUE(pdfText(file("photo.pdf")).contains("Ana")) << c.stored.toStdString();
    }
}

TEST_F(Reports, ProgramPictureIsStoredOnceForEveryPage)
{
    // 80 lines at 36 a page make 36 + 36 + 8, so the header with the logo is painted on three
    // pages.
    addMany(80);
    QImage logo(64, 64, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(file("qvnICON2.png")));
    ReportDecl decl = listReport();
    decl.pageHeader.controls.push_back(imageAt(QStringLiteral("qvnICON2.png"), {6000, 0, 600, 300}));
    // A picture that cannot be found is left out and does not fail the run. It must add nothing to
    // the image count below, which stays at one for each page.
    decl.pageHeader.controls.push_back(imageAt(QStringLiteral("missing.png"), {6700, 0, 600, 300}));
    const ReportOutcome out = toPdf(decl, file("logo.pdf"));
    ASSERT_EQ(out.status, ReportStatus::Completed);
    ASSERT_EQ(out.pages, 3);
    const QString list = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file("logo.pdf")});
    EXPECT_EQ(pdfImageCount(file("logo.pdf")), 3); // drawn on each page …
    // … from one stored image object
    QSet<QString> objects;
    // pdfimages lists each use of an image on its own line, after two heading lines. Once the
    // blanks are reduced to one, value 10 is the object number, so equal numbers collapse in the
    // set and a single entry means one stored picture.
    for (const QString& line : list.split('\n').mid(2))
        if (!line.trimmed().isEmpty())
            objects.insert(line.simplified().split(' ').value(10));
    EXPECT_EQ(objects.size(), 1) << list.toStdString();
}

// ------------------------------------------------------------------------------------------------ runs

TEST_F(Reports, CancelledRunLeavesNoFile)
{
    addMany(200);
    std::atomic<bool> cancel{false};
    const ReportOutcome out =
        toPdf(listReport(), file("cancelled.pdf"), ReportInputs::capture(db->globals()), &cancel, [&](int percent) {
            // Setting the flag from the progress call ties the stop to a point in the run and not
            // to a timer, so the run has certainly begun but cannot be complete.
            if (percent >= 30)
                cancel = true;
        });
    EXPECT_EQ(out.status, ReportStatus::Cancelled);
    EXPECT_GT(out.records, 0);
    EXPECT_LT(out.records, 200);
    EXPECT_FALSE(QFile::exists(file("cancelled.pdf")));
}

TEST_F(Reports, PreviewPagesOnTheirOwnThreadSaveAsTheSamePdf)
{
    // 50 lines make two pages, 36 and 14, so the single-page range further down can be told from
    // the whole.
    addMany(50);
    const ReportDecl decl = listReport();
    auto job = ReportJob::toPages(*db, decl, ReportInputs::capture(db->globals()), env);
    std::vector<int> progress;
    bool finished = false;
    QObject::connect(job.get(), &ReportJob::progress, [&](int p) { progress.push_back(p); });
    QObject::connect(job.get(), &ReportJob::finished, [&] { finished = true; });
    job->start();
    ASSERT_TRUE(waitUntil([&] { return finished; }));
    ASSERT_EQ(job->outcome().status, ReportStatus::Completed);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100);
    // Progress may repeat a value but must not go back, and it has to end at exactly 100.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

    std::deque<QPicture> pages = job->takePages();
    ASSERT_EQ(pages.size(), 2u);
    bool saved = false;
    QString error;
    // The range 0, 0 stands for all pages, as the comparison with the direct run below requires.
    // The result arrives through the callback, so the test goes on processing events until saved
    // or error is set.
    savePagesAsPdf(pages, decl.page, pdfInfoOf(decl), file("preview.pdf"), 0, 0, job.get(),
                   [&](bool ok, const QString& e) {
                       saved = ok;
                       error = e;
                   });
    ASSERT_TRUE(waitUntil([&] { return saved || !error.isEmpty(); }));
    ASSERT_TRUE(saved) << error.toStdString();
    ASSERT_EQ(toPdf(decl, file("direct.pdf")).status, ReportStatus::Completed);
    // The recorded pages and the direct run must give the same text including its layout, which is
    // why it is compared without squeezing the blanks.
    EXPECT_EQ(pdfText(file("preview.pdf")), pdfText(file("direct.pdf")));
    EXPECT_EQ(pdfInfo(file("preview.pdf"), "Title"), kPdfTitle);
    EXPECT_EQ(pdfInfo(file("preview.pdf"), "Subject"), decl.name);

    // a page range of the recording
    ASSERT_TRUE(writePagesToPdf(pages, decl.page, pdfInfoOf(decl), file("page2.pdf"), 2, 2));
    // Page 2 alone holds athletes 37 to 50, so the file has one page and still contains the last
    // athlete.
    EXPECT_EQ(pdfInfo(file("page2.pdf"), "Pages"), "1");
    EXPECT_TRUE(pdfText(file("page2.pdf")).contains("Athlete 050"));
}

// ------------------------------------------------------------------------------------------------ procedure

class ReportRuns : public Reports {
protected:
    // Adds a runtime on the fixture's database, with its INI file in the temporary folder, so that
    // procedures can be started by name. Tests wait for ended() and then read last, messages and
    // closed.
    void SetUp() override
    {
        Reports::SetUp();
        rt.open(*db, file("Arenadesk.INI"));
        // Messages are recorded and answered with 0 at once, so no message box waits for a user
        // and blocks the test.
        rt->setAnswerer([this](const Message& m) {
            messages.push_back(m.title + " / " + m.text);
            return 0;
        });
        rt->onProcedureClosed([this](const QString& name) {
            // The state is copied while the procedure still exists, since running turns null once
            // it is deleted. After ended() a test should therefore look at last and not at the
            // procedure.
            closed.push_back(name);
            if (running)
                last = {running->stage(), running->outcome().status, running->preview() != nullptr};
        });
    }
    void TearDown() override
    {
        // The runtime is closed while the database and the folder still exist, as the fixture's
        // members are destroyed later. Events left in the queue by the closing are then run before
        // they go.
        rt.reset();
        QCoreApplication::processEvents();
    }

    // Registers the declaration's name (once: a name is registered only once) and starts it as the forms do.
    ReportProcedure* start(const ReportDecl& decl)
    {
        // The registered function returns whatever current holds at the time, so a later start
        // under the same name runs the new declaration without registering again.
        current = decl;
        if (!rt->isRegistered(decl.name))
            registerReport(
                *rt, decl.name, [this] { return current; }, env);
        running = static_cast<ReportProcedure*>(rt->start(decl.name));
        return running;
    }
    ReportDecl current; // what the next start of a registered name runs
    bool ended()
    {
        // True as soon as any procedure has closed since closed was last cleared. A test that
        // starts a second run must clear the list first, or this returns at once for the earlier
        // run.
        return waitUntil([this] { return !closed.isEmpty(); });
    }

    static ReportDecl rangeReport()
    {
        ReportDecl d = listReport();
        d.source.rangeField = QStringLiteral("ATH:ID");
        d.source.printKey = QStringLiteral("GLO:PrintAthlete");
        return d;
    }

    struct Last {
        ReportProcedure::Stage stage;
        ReportStatus status;
        bool previewed;
    };
    test::OwnedRuntime rt;
    QStringList messages;
    QStringList closed;
    // Becomes null by itself when the procedure is deleted, so the closing handler can test it
    // before use.
    QPointer<ReportProcedure> running;
    Last last{};
};

// The preview opens at the top of its first page, and its page number follows the page the reader turns to.
TEST_F(ReportRuns, ThePreviewOpensAtTheTopAndNumbersThePageTurnedTo)
{
    std::deque<QPicture> pages(3);
    for (QPicture& page : pages) {
        // The painter is local to the loop body, so its destructor ends the recording of each page
        // before the pages are moved into the preview.
        QPainter p(&page);
        p.drawText(100, 100, QStringLiteral("page"));
    }
    ReportPreview preview(*rt, listReport(), std::move(pages));
    // Kept small on purpose: the page must be taller than the view, or there would be nothing to
    // scroll and the check for the top would prove nothing.
    preview.resize(700, 500);
    preview.show();
    auto* number = preview.findChild<QLabel*>(QStringLiteral("PageNumber"));
    ASSERT_TRUE(number);
    auto* view = preview.view()->findChild<QGraphicsView*>();
    ASSERT_TRUE(view);
    QScrollBar* down = view->verticalScrollBar();
    // A maximum above 0 shows that the pages have been laid out. Checking the scroll position
    // earlier would find 0 simply because there is no range yet.
    EXPECT_TRUE(waitUntil([&] { return number->text().trimmed() == "Page 1 of 3" && down->maximum() > 0; }))
        << number->text().toStdString();
    QCoreApplication::processEvents();
    EXPECT_EQ(down->value(), down->minimum()) << "of " << down->maximum();
    // Triggers the action with exactly this text, as a click on its button would. An unknown text
    // is reported as a failure, so a renamed action does not go unnoticed.
    auto press = [&](const char* text) {
        for (QAction* a : preview.findChildren<QAction*>())
            if (a->text() == QLatin1String(text))
                return a->trigger();
        ADD_FAILURE() << "no " << text;
    };
    // The steps build on each other, from page 1 to 2, 3, 2 and back to 1. Prior is therefore
    // tried from the last page, where it differs from First.
    const std::pair<const char*, const char*> turns[] = {
        {"Next", "Page 2 of 3"}, {"Last", "Page 3 of 3"}, {"Prior", "Page 2 of 3"}, {"First", "Page 1 of 3"}};
    for (const auto& [action, shown] : turns) {
        press(action);
        EXPECT_EQ(number->text().trimmed(), shown) << action;
    }
}

// The print window asks for the pages and the copies (a PDF file is one copy); the printer gets the pages of the
// range, each copy whole and in order, in one job.
TEST_F(ReportRuns, ThePrintWindowOffersTheRangeAndTheCopies)
{
    std::deque<QPicture> pages(3);
    for (int i = 0; i < 3; ++i) {
        QPainter p(&pages[static_cast<size_t>(i)]);
        p.drawText(100, 100, QStringLiteral("sheet%1").arg(i + 1));
    }
    ReportPreview preview(*rt, listReport(), std::move(pages));
    preview.askOutput();
    QWidget* ask = preview.askWindow();
    ASSERT_TRUE(ask);
    auto* copies = ask->findChild<QSpinBox*>(QStringLiteral("Copies"));
    auto* output = ask->findChild<QComboBox*>(QStringLiteral("Output"));
    auto* range = ask->findChild<QRadioButton*>(QStringLiteral("Range"));
    auto* from = ask->findChild<QSpinBox*>(QStringLiteral("From"));
    ASSERT_TRUE(copies && output && range && from);
    EXPECT_EQ(copies->value(), 1);
    EXPECT_GT(copies->maximum(), 1);
    // A file holds one copy, so choosing the PDF target must switch the copies entry off.
    output->setCurrentIndex(output->findText(kPdfTarget));
    EXPECT_FALSE(copies->isEnabled());
    EXPECT_FALSE(range->isChecked());
    from->setValue(2);
    EXPECT_TRUE(range->isChecked()) << "a page number given means those pages";
    // OK on the PDF file asks for its name, the cursor in the file-name entry
    ask->findChild<QPushButton*>(QStringLiteral("OK"))->click();
    auto* save = preview.findChild<QWidget*>(QStringLiteral("SavePdfFile"));
    ASSERT_TRUE(save);
    // The focus widget of a window is known even if the window is not the active one, so the check
    // does not depend on how the desktop hands out the focus.
    ASSERT_TRUE(save->focusWidget());
    EXPECT_EQ(save->focusWidget()->objectName(), QStringLiteral("FileName"));
    save->close();

    // A printer set to PDF output goes through the same print() call as a paper printer, but its
    // pages can be read back.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file("printed.pdf"));
    // Pages 2 to 3 in two copies. The expected order is sheet2, sheet3, sheet2, sheet3; copies
    // made page by page would give sheet2 twice in a row.
    ASSERT_TRUE(preview.print(printer, 2, 3, 2));
    const QString text = pdfText(file("printed.pdf"));
    static const QRegularExpression sheet(QStringLiteral("sheet\\d"));
    QStringList order;
    for (auto it = sheet.globalMatch(text); it.hasNext();)
        order << it.next().captured();
    EXPECT_EQ(order, QStringList({"sheet2", "sheet3", "sheet2", "sheet3"})) << text.toStdString();
}

TEST_F(ReportRuns, StartedByNamePrintsTheKeyItWasStartedWith)
{
    add({"First", "Alpha", "1"});
    add({"Second", "Alpha", "2"});
    add({"Third", "Alpha", "3"});
    db->globals().set("GLO:PrintAthlete", std::int64_t{2});
    ReportProcedure* p = start(rangeReport());
    ASSERT_TRUE(p);
    // The global changes right after the start, before the test processes any events. The run must
    // still print Second, so the key has to be captured within start().
    db->globals().set("GLO:PrintAthlete", std::int64_t{3}); // the form prints another athlete at once

    ASSERT_TRUE(waitUntil([&] { return p->stage() == ReportProcedure::Stage::Previewing; }));
    ASSERT_TRUE(p->preview());
    EXPECT_EQ(p->preview()->pageCount(), 1);
    // The progress window still exists when the preview opens, but it must no longer be visible.
    EXPECT_FALSE(p->progressWindow()->widget()->isVisible());
    EXPECT_TRUE(p->preview()->isVisible());

    // Saving from the preview also ends the procedure, which is what ended() waits for next.
    p->preview()->savePdf(file("second.pdf"));
    ASSERT_TRUE(ended());
    EXPECT_EQ(last.status, ReportStatus::Completed);
    const QString text = pdfText(file("second.pdf"));
    EXPECT_TRUE(text.contains("Second"));
    EXPECT_FALSE(text.contains("Third"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    // Window positions are kept by section: the progress window under the report's name, the
    // preview under one fixed name. Reading the INI file separately checks what was really
    // written.
    QSettings ini(file("Arenadesk.INI"), QSettings::IniFormat);
    EXPECT_TRUE(ini.contains("ReportAthletes/XPos")); // the progress window
    EXPECT_TRUE(ini.contains("_PreviewWindow_/XPos"));
}

TEST_F(ReportRuns, NoRecordsMessageAndNoPreview)
{
    addMany(3);
    // Key 0 and key 77 both miss the IDs 1 to 3. The lists are cleared each round, because
    // otherwise ended() would be true at once and the messages would add up.
    for (std::int64_t key : {0, 77}) {
        closed.clear();
        messages.clear();
        db->globals().set("GLO:PrintAthlete", key);
        ASSERT_TRUE(start(rangeReport()));
        ASSERT_TRUE(ended()) << key;
        EXPECT_EQ(messages, QStringList{"No Records / There are no records available to process."}) << key;
        EXPECT_EQ(last.status, ReportStatus::NoRecords);
        EXPECT_FALSE(last.previewed);
    }
}

TEST_F(ReportRuns, CancelInTheProgressWindowGivesNoPreview)
{
    // Enough records, 600 lines or 17 pages, that the run is still busy when the cancel event
    // arrives; a short list could complete first.
    addMany(600);
    ReportProcedure* p = start(listReport());
    ASSERT_TRUE(p && p->progressWindow());
    const ControlDecl* cancel = p->progressWindow()->declOf(QStringLiteral("?PROGRESS:CANCEL"));
    ASSERT_TRUE(cancel);
    EXPECT_EQ(
        std::tie(cancel->text, cancel->icon, cancel->tip),
        std::make_tuple(QStringLiteral("Cancel"), QStringLiteral("WACANCEL.ICO"), QStringLiteral("Cancel Report")));
    // Posting Accepted for the button acts as a press on it. The run then ends as Cancelled
    // without a message, unlike a run that finds no records.
    p->progressWindow()->post({EventKind::Accepted, QStringLiteral("?PROGRESS:CANCEL")});
    ASSERT_TRUE(ended());
    EXPECT_EQ(last.status, ReportStatus::Cancelled);
    EXPECT_FALSE(last.previewed);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ReportRuns, SelectTheOrder)
{
    add({"Zed", "Alpha", "4"});
    add({"Moe", "Alpha", "1"});
    ReportDecl decl = listReport();
    decl.source.key = QStringLiteral("ATH:KEYDOJO");
    decl.orderChoices = {{QStringLiteral("KeyDojo"), {}}, {QStringLiteral("ByName"), {QStringLiteral("+ATH:NAME")}}};

    // "&Cancel" ends the run before any table is read: no progress window, no message
    ReportProcedure* p = start(decl);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->stage(), ReportProcedure::Stage::ChoosingOrder);
    EXPECT_EQ(p->window()->widget()->windowTitle(), "Select the Order");
    auto* list = qobject_cast<QListWidget*>(p->window()->control("?ORDERLIST"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentRow(), 0);
    // No progress window exists while the order is being chosen, so the run itself has not begun
    // yet.
    EXPECT_EQ(p->progressWindow(), nullptr);
    p->window()->post({EventKind::Accepted, QStringLiteral("?Cancel")});
    ASSERT_TRUE(ended());
    EXPECT_EQ(last.stage, ReportProcedure::Stage::Ended);
    EXPECT_FALSE(last.previewed);
    EXPECT_TRUE(messages.isEmpty());

    // a double click on an item acts as "&OK" with that item
    closed.clear();
    // The second start uses the name registered by the first. The list widget has to be looked up
    // again, as the earlier one belonged to the first procedure's window.
    p = start(decl);
    list = qobject_cast<QListWidget*>(p->window()->control("?ORDERLIST"));
    list->setCurrentRow(1);
    p->window()->post({EventKind::Accepted, QStringLiteral("?OrderList")});
    // The choice is in the inputs as soon as the event is posted, before the run reports any
    // result.
    EXPECT_EQ(p->inputs().order, "ByName");
    ASSERT_TRUE(p->progressWindow());
    EXPECT_FALSE(p->window()->widget()->isVisible());
    ASSERT_TRUE(waitUntil([&] { return p->stage() == ReportProcedure::Stage::Previewing; }));
    p->preview()->savePdf(file("byname.pdf"));
    ASSERT_TRUE(ended());
    const QString text = pdfText(file("byname.pdf"));
    // Both athletes are in Alpha and Zed was added first, so Moe can come before Zed only through
    // the chosen order.
    EXPECT_LT(text.indexOf("Moe"), text.indexOf("Zed"));
}

} // namespace
