/*
 * Exercises a chart widget and its data source through their public calls, real Qt widgets and
 * synthetic mouse and menu events. Chart tests share a fixture whose source lambda re-reads two
 * member values on each load, so a test changes a value, calls reset() and compares the load and
 * draw counters, the chart's series or its pixels. The chart has to be visible before reset()
 * reads anything, hence window.show() comes first in tests that draw. Database tests put two
 * stored events behind a record-based source and check that reading them leaves the form's buffer
 * alone. Small helpers flatten menus, find actions by object name and pick series by class.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QHorizontalBarSeries>
#include <QImage>
#include <QImageReader>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMenu>
#include <QMouseEvent>
#include <QPieSeries>
#include <QPointer>
#include <QPrinter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QValueAxis>

#include "framework/builder.h"
#include "framework/file_chooser.h"
#include "framework/graph.h"
#include "framework/graph_values.h"
#include "framework/graph_source.h"
#include "support/database_fixture.h"

using namespace qv::fw;

namespace {

// The fill colours are pure and the border colours are tinted with 192, so an exact pixel match on
// pure red or blue does not count the border.
const int kRed = decimalColour(255, 0, 0);
const int kLightRed = decimalColour(255, 192, 192);
const int kBlue = decimalColour(0, 0, 255);
const int kLightBlue = decimalColour(192, 192, 255);

// The menu's texts as they read from top to bottom, submenus where they open.
QStringList flatTexts(const QMenu& menu)
{
    QStringList texts;
    for (QAction* a : menu.actions()) {
        texts << a->text();
        // The opening item's own text comes before the texts of its submenu, so "Graph Type" is
        // directly followed by "Bar", "Line" and the rest.
        if (a->menu())
            texts << flatTexts(*a->menu());
    }
    return texts;
}

// Searches the menu and its submenus, because findChildren is recursive. An action that opens a
// submenu is passed over, so the result can be triggered. Returns nullptr when the name is absent.
QAction* actionNamed(QMenu& menu, const QString& name)
{
    for (QAction* a : menu.findChildren<QAction*>())
        if (a->objectName() == name && !a->menu())
            return a;
    return nullptr;
}

// The cast tells the bar classes apart: QHorizontalBarSeries is not derived from QBarSeries, so a
// Gantt drawing is not mistaken for a Bar one. The chart's own series order is kept.
template <class T> QList<T*> seriesOf(const ProgramGraph& g)
{
    QList<T*> out;
    for (QAbstractSeries* s : g.chart()->series())
        if (auto* t = qobject_cast<T*>(s))
            out << t;
    return out;
}

// Counts exact matches only; pixels blended by antialiasing are left out. Callers therefore
// compare with a low threshold instead of an exact number.
int countPixels(const QImage& image, QColor colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                ++n;
    return n;
}

// A window with one region holding a kata pair chart: "Aka" red, "Ao" blue, one point "Competition 1".
class PairChart : public ::testing::Test {
protected:
    // A failed assertion in here makes gtest skip the test body, so the tests can use graph
    // without checking it. The window stays hidden; each test decides when to show it.
    void SetUp() override
    {
        window.resize(480, 360);
        region = new QWidget(&window);
        region->setGeometry(0, 0, 480, 360);
        graph = attachGraph(region);
        ASSERT_TRUE(graph->GraphDefaultsInit(GraphType::Bar, 1.0));
        graph->setHeader(QStringLiteral("Competitors 1 & 2"));
        graph->setXAxisTitle(QStringLiteral("Finals results"));
        graph->setYAxisTitle(QStringLiteral("Technical and athletic"));
        // The first colour ends up as the border and the second as the fill: set 1 gets a border
        // of 255, 192, 192 and a fill of 255, 0, 0.
        graph->SetSetColours(1, kLightRed, kRed, 0, kAutoShade, decimalColour(192, 192, 192));
        graph->SetSetColours(2, kLightBlue, kBlue, 0, kAutoShade, decimalColour(192, 192, 192));
        graph->setSetDescription(1, QStringLiteral("Aka"));
        graph->setSetDescription(2, QStringLiteral("Ao"));
        // Reads aka and ao at the time of each call, so assigning a member and resetting is enough
        // to simulate changed data. Both points carry the same name and so share position 0, one
        // value per set.
        graph->setSource([this] {
            ++loads;
            GraphData d;
            d.addPoint(1, aka, QStringLiteral("Competition 1"));
            d.addPoint(2, ao, QStringLiteral("Competition 1"));
            return d;
        });
        QObject::connect(graph, &ProgramGraph::drawn, graph, [this] { ++draws; });
    }

    // Owns region through Qt's parent relation; the raw pointers below must not be deleted by a
    // test.
    QWidget window;
    QWidget* region = nullptr;
    ProgramGraph* graph = nullptr;
    double aka = 24.6, ao = 25.1;
    // loads counts calls of the source and draws counts drawn signals. Keeping them apart lets a
    // test prove that data was read again without the chart being redrawn.
    int loads = 0, draws = 0;
};

} // namespace

TEST(GraphData, PointsTakeThePositionOfTheirNameElseTheFirstFreeOne)
{
    GraphData d;
    d.addPoint(1, 1, QStringLiteral("A"));
    d.addPoint(2, 2, QStringLiteral("A")); // the same position as set 1's "A"
    d.addPoint(1, 3, QStringLiteral("B"));
    d.addPoint(2, 4); // unnamed: the first position set 2 has not filled
    d.addPoint(1, 5); // set 1 filled both: a new, numbered position
    // Set 1 now holds 1, 3 and 5 at positions 0, 1 and 2, and set 2 holds 2 and 4 at positions 0
    // and 1. The third position was made by an unnamed point, so its label is its one-based
    // number, "3".
    ASSERT_EQ(d.pointCount(), 3);
    EXPECT_EQ(d.pointLabel(0), "A");
    EXPECT_EQ(d.pointLabel(1), "B");
    EXPECT_EQ(d.pointLabel(2), "3");
    EXPECT_EQ(d.value(2, 0), 2.0);
    EXPECT_EQ(d.value(2, 1), 4.0);
    EXPECT_EQ(d.value(1, 2), 5.0);
    // A position that a set never filled reads as no value, which differs from a stored zero.
    EXPECT_FALSE(d.value(2, 2).has_value());
    // 1 + 3 + 5, the three values of set 1.
    EXPECT_EQ(d.total(1), 9.0);
    EXPECT_EQ(d.sets(), (std::vector<int>{1, 2}));
}

TEST(GraphMenu, DefaultsGiveTheFifteenTextsInOrderAndTheFullMenu)
{
    QWidget region;
    ProgramGraph* g = attachGraph(&region);
    // Attaching again must return the existing chart, not stack a second one on the region.
    EXPECT_EQ(attachGraph(&region), g) << "a region has one chart";
    ASSERT_TRUE(g->GraphDefaultsInit(GraphType::Bar, 1.0));
    const QStringList fifteen{"Zoom In",    "Zoom Out", "Cycle Sets", "Drill Down", "Back Up",
                              "Graph Type", "Bar",      "Line",       "Pie",        "Gantt",
                              "Pareto",     "Time",     "Copy",       "Save As...", "Print Graph"};
    // The text list and the built menu are checked against the same fifteen strings, so an item
    // missing from either one, or out of place, shows up.
    EXPECT_EQ(g->menuTexts().inOrder(), fifteen);
    QMenu* menu = g->contextMenu();
    EXPECT_EQ(flatTexts(*menu), fifteen);
    EXPECT_FALSE(actionNamed(*menu, "DrillDown")->isEnabled());
    EXPECT_TRUE(actionNamed(*menu, "BarType")->isChecked());

    g->setMenu(pictureGraphMenu(g->menuTexts()));
    // Fetched again because setMenu replaced the description the earlier menu was built from.
    menu = g->contextMenu();
    EXPECT_EQ(flatTexts(*menu),
              (QStringList{"Copy", "Save As...", "Print Graph", "Graph Type", "Pareto", "Bar", "Line"}));
    QStringList names;
    // findChildren also returns the submenu's actions and promises no menu order, so the names are
    // tested for presence only; the order was checked through the texts.
    for (QAction* a : menu->findChildren<QAction*>())
        if (!a->objectName().isEmpty())
            names << a->objectName();
    for (const char* name : {"Copy", "SaveAs", "Print", "SetGraphType", "ParetoType", "BarType", "LineType"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
    EXPECT_EQ(g->saveAsTitle(), "Save As...");
}

TEST_F(PairChart, DrawsTwoColouredBarsWithTheTextsAndLegend)
{
    window.show();
    // Has to follow show(): a hidden chart only notes the reset, and loads would still be 0.
    graph->reset();
    ASSERT_EQ(loads, 1);
    const auto bars = seriesOf<QBarSeries>(*graph);
    // One series carries both data sets as two bar sets; the sets are not separate series.
    ASSERT_EQ(bars.size(), 1);
    ASSERT_EQ(bars[0]->count(), 2);
    QBarSet* akaSet = bars[0]->barSets()[0];
    QBarSet* aoSet = bars[0]->barSets()[1];
    EXPECT_EQ(akaSet->label(), "Aka");
    EXPECT_EQ(aoSet->label(), "Ao");
    EXPECT_EQ(akaSet->color(), QColor(255, 0, 0)) << "fill red, red in the low byte";
    EXPECT_EQ(akaSet->borderColor(), QColor(255, 192, 192));
    EXPECT_EQ(aoSet->color(), QColor(0, 0, 255));
    EXPECT_DOUBLE_EQ(akaSet->at(0), 24.6);
    EXPECT_DOUBLE_EQ(aoSet->at(0), 25.1);
    EXPECT_EQ(graph->chart()->title(), "Competitors 1 & 2");
    EXPECT_EQ(graph->chart()->titleFont().pointSize(), 12);
    EXPECT_EQ(graph->chart()->legend()->font().pointSize(), 8);
    EXPECT_EQ(graph->chart()->legend()->alignment(), Qt::AlignBottom);
    QStringList axisTitles;
    for (QAbstractAxis* a : graph->chart()->axes()) {
        axisTitles << a->titleText();
        EXPECT_EQ(a->labelsFont().pointSize(), 8);
    }
    EXPECT_TRUE(axisTitles.contains("Finals results"));
    EXPECT_TRUE(axisTitles.contains("Technical and athletic"));

    // The picture really shows both colours.
    const QImage image = graph->picture();
    // The rendered image is checked as well as the series objects, since these could hold the
    // right colours without being painted. A minimum of 50 pixels leaves room for layout and font
    // differences.
    EXPECT_GT(countPixels(image, QColor(255, 0, 0)), 50);
    EXPECT_GT(countPixels(image, QColor(0, 0, 255)), 50);
}

TEST_F(PairChart, AutomaticColoursComeFromThePaletteAndUnnamedSetsHaveNoLegendEntry)
{
    // Replaces the fixed colours from SetUp; the two values are requests for automatic colours,
    // resolved when the chart is drawn.
    graph->SetSetColours(2, kAutoColour, kAutoColour);
    graph->setSetDescription(2, QString());
    graph->setSetDataLabels(1, true);
    window.show();
    graph->reset();
    QBarSeries* series = seriesOf<QBarSeries>(*graph).value(0);
    ASSERT_TRUE(series);
    EXPECT_EQ(series->barSets()[1]->color(), paletteColour(1, 1));
    // Qt switches value labels on for a whole bar series, not per set. When only set 1 wants them,
    // the series shows labels and those of set 2 are painted transparent.
    EXPECT_TRUE(series->isLabelsVisible());
    EXPECT_EQ(series->barSets()[1]->labelColor(), QColor(Qt::transparent)) << "set 2 asked for no value labels";
    const auto markers = graph->chart()->legend()->markers(series);
    // The unnamed set still has a marker, as Qt makes one for each bar set; it is hidden, not
    // removed.
    ASSERT_EQ(markers.size(), 2);
    QApplication::processEvents(); // the legend lays its markers out
    EXPECT_TRUE(markers[0]->isVisible());
    EXPECT_FALSE(markers[1]->isVisible());
}

TEST_F(PairChart, TypeItemsRedrawInTheirTypeAndResetsKeepIt)
{
    window.show();
    graph->reset();
    // drawnAs is a function because it has to look at the chart after the item was triggered. It
    // looks the series up afresh instead of holding pointers across a redraw.
    struct Case {
        const char* item;
        GraphType type;
        std::function<bool()> drawnAs;
    };
    // Bar comes last because the chart starts out as Bar; tried first, that case would pass
    // without any change of type.
    const std::vector<Case> cases{
        {"LineType", GraphType::Line, [&] { return seriesOf<QLineSeries>(*graph).size() == 2; }},
        {"PieType", GraphType::Pie,
         [&] { return seriesOf<QPieSeries>(*graph).size() == 1 && seriesOf<QPieSeries>(*graph)[0]->count() == 2; }},
        {"GanttType", GraphType::Gantt, [&] { return seriesOf<QHorizontalBarSeries>(*graph).size() == 1; }},
        {"ParetoType", GraphType::Pareto,
         [&] { // bars largest set first, with the cumulative share beside them
             // Ao has 25.1 against 24.6 for Aka, so it moves to the front although it is set 2.
             auto bars = seriesOf<QBarSeries>(*graph);
             return bars.size() == 1 && bars[0]->barSets()[0]->label() == "Ao" &&
                    seriesOf<QLineSeries>(*graph).size() == 1;
         }},
        {"TimeType", GraphType::Time, [&] { return seriesOf<QLineSeries>(*graph).size() == 2; }},
        {"BarType", GraphType::Bar, [&] { return seriesOf<QBarSeries>(*graph).size() == 1; }},
    };
    for (const Case& c : cases) {
        // The menu is requested anew for each case, and once more after the trigger, so the check
        // mark is read from the current state.
        QMenu* menu = graph->contextMenu();
        QAction* a = actionNamed(*menu, QString::fromLatin1(c.item));
        ASSERT_TRUE(a) << c.item;
        a->trigger();
        EXPECT_EQ(graph->type(), c.type) << c.item;
        EXPECT_TRUE(c.drawnAs()) << c.item << " drawn at once";
        EXPECT_TRUE(actionNamed(*graph->contextMenu(), QString::fromLatin1(c.item))->isChecked()) << c.item;
    }
    // The loop ended on Bar. Choosing Line and then resetting with new data shows that a reset
    // does not fall back to the type given to GraphDefaultsInit.
    actionNamed(*graph->contextMenu(), "LineType")->trigger();
    aka = 30;
    graph->reset();
    EXPECT_EQ(graph->type(), GraphType::Line);
    EXPECT_EQ(seriesOf<QLineSeries>(*graph).size(), 2);
}

TEST_F(PairChart, HiddenChartOnlyNotesItsResetUntilItsTabIsShown)
{
    auto* tabs = new QTabWidget(&window);
    tabs->setGeometry(0, 0, 480, 360);
    auto* first = new QWidget;
    auto* second = new QWidget;
    tabs->addTab(first, "&1) Competition Information.");
    tabs->addTab(second, "&2) Competitors 1 a 4");
    // Done before the window is first shown: Qt hides a visible widget when its parent changes,
    // and it would then need its own show().
    region->setParent(second);
    window.show();
    ASSERT_FALSE(graph->isVisible());

    // Neither call may touch the source while the tab is in the background, but the reset has to
    // be remembered.
    graph->reset();
    graph->draw();
    EXPECT_EQ(loads, 0) << "a hidden chart reads nothing";
    EXPECT_TRUE(graph->isResetPending());

    // Switching tabs shows the page within this call, so the noted reset has already run on the
    // next line without any event processing.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(loads, 1) << "the noted reset runs when the chart is shown";
    EXPECT_FALSE(graph->isResetPending());
    ASSERT_EQ(graph->data().pointCount(), 1);
    EXPECT_EQ(graph->data().value(1, 0), 24.6);

    // Visible: every reset reloads; the chart is rebuilt only when the data or the texts changed, or the reset
    // is forced. A form sets its texts again before every reset.
    const int drawsBefore = draws;
    // Setting the same texts again must not count as a change; otherwise each reset by a form
    // would rebuild the chart.
    graph->setHeader(QStringLiteral("Competitors 1 & 2"));
    graph->setSetDescription(1, QStringLiteral("Aka"));
    graph->reset();
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(draws, drawsBefore);
    graph->reset(true);
    EXPECT_EQ(draws, drawsBefore + 1);
    ao = 26;
    graph->reset();
    EXPECT_EQ(draws, drawsBefore + 2);
    EXPECT_EQ(graph->data().value(2, 0), 26.0);

    // A forced reset noted while hidden stays forced.
    tabs->setCurrentIndex(0);
    // The unforced reset that follows must not overwrite the forced one. The data has not changed
    // since the last draw, so only the kept force can account for the third redraw.
    graph->reset(true);
    graph->reset(false);
    tabs->setCurrentIndex(1);
    EXPECT_EQ(draws, drawsBefore + 3);
}

TEST_F(PairChart, SaveAsWritesBitmapOrPngByTheNameAndNothingElse)
{
    QTemporaryDir dir;
    window.show();
    graph->reset();
    struct Case {
        const char* name;
        const char* written; // nullptr: nothing written
        const char* format;
    };
    // In these cases the part after the first dot decides: "chart6.bmp.old" is a bitmap, and
    // "chart7.wmf.png" is refused despite its ending. A name without a dot gets ".png" added, and
    // upper case is accepted.
    for (const Case& c : {Case{"chart", "chart.png", "png"}, Case{"chart2.PNG", "chart2.PNG", "png"},
                          Case{"chart3.bmp", "chart3.bmp", "bmp"}, Case{"chart4.jpg", nullptr, nullptr},
                          Case{"chart5.wmf", nullptr, nullptr}, Case{"chart6.bmp.old", "chart6.bmp.old", "bmp"},
                          Case{"chart7.wmf.png", nullptr, nullptr}, Case{"chart8.png.bak", "chart8.png.bak", "png"}}) {
        const bool ok = graph->saveAs(dir.filePath(QString::fromLatin1(c.name)));
        EXPECT_EQ(ok, c.written != nullptr) << c.name;
        if (!c.written) {
            EXPECT_FALSE(QFile::exists(dir.filePath(QString::fromLatin1(c.name)))) << c.name;
            continue;
        }
        // With a suffix such as ".old" or ".bak" the reader can tell the format only from the
        // file's content, so this proves what was really written.
        QImageReader reader(dir.filePath(QString::fromLatin1(c.written)));
        EXPECT_EQ(reader.format(), QByteArray(c.format)) << c.name;
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << c.name;
        EXPECT_EQ(image.size(), graph->size());
        // Converted first so that both file formats are compared as opaque 32-bit pixels.
        EXPECT_GT(countPixels(image.convertToFormat(QImage::Format_RGB32), QColor(255, 0, 0)), 50) << c.name;
    }
    // Five of the eight cases write a file. The total also catches a refused name that was saved
    // under some other name, which the check for the given name would miss.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 5);
}

TEST_F(PairChart, SaveDialogAndPrintWindowDoNotBlock)
{
    QTemporaryDir dir;
    window.show();
    graph->reset();
    actionNamed(*graph->contextMenu(), "SaveAs")->trigger(); // returns at once
    auto* dialog = graph->findChild<FileChooserWindow*>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Save As...");
    EXPECT_EQ(dialog->selectedFilter(), "Portable Network Graphics (*.png)");
    ASSERT_TRUE(dialog->openFolder(dir.path()));
    dialog->setFileName("picked"); // a name without a dot is a PNG picture
    dialog->choose();
    EXPECT_TRUE(QImageReader(dir.filePath("picked.png")).canRead());
    // whichever type the dialog shows
    actionNamed(*graph->contextMenu(), "SaveAs")->trigger();
    // The first chooser may still be a child of the chart after its choice, so the window wanted
    // here is the visible one.
    dialog = nullptr;
    for (auto* d : graph->findChildren<FileChooserWindow*>())
        if (d->isVisible())
            dialog = d;
    ASSERT_TRUE(dialog);
    // The type box is recognised by its contents, not by a name; findText gives -1 for the other
    // combo boxes.
    for (auto* types : dialog->findChildren<QComboBox*>())
        if (const int bitmapType = types->findText("Windows Bitmap (*.bmp)"); bitmapType >= 0)
            types->setCurrentIndex(bitmapType);
    EXPECT_EQ(dialog->selectedFilter(), "Windows Bitmap (*.bmp)");
    ASSERT_TRUE(dialog->openFolder(dir.path()));
    dialog->setFileName("bitmap");
    dialog->choose();
    // The missing dot outweighs the selected bitmap filter: the file is a PNG by name and by
    // content.
    QImageReader bitmap(dir.filePath("bitmap.png"));
    EXPECT_EQ(bitmap.format(), QByteArray("png"));
    EXPECT_FALSE(QFile::exists(dir.filePath("bitmap.bmp")));

    // Print Graph: a printer or a PDF file, the file through the same chooser
    actionNamed(*graph->contextMenu(), "Print")->trigger();
    auto* print = graph->findChild<QDialog*>("PrintGraph");
    ASSERT_TRUE(print);
    ASSERT_TRUE(print->isVisible());
    auto* output = print->findChild<QComboBox*>("Output");
    output->setCurrentIndex(output->findText("PDF File"));
    // Accepting the PDF output opens the chooser without waiting, so it can be looked for right
    // after the click.
    print->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    FileChooserWindow* pdf = nullptr;
    for (auto* d : graph->findChildren<FileChooserWindow*>())
        if (d->isVisible())
            pdf = d;
    ASSERT_TRUE(pdf);
    ASSERT_TRUE(pdf->openFolder(dir.path()));
    pdf->setFileName("chart");
    pdf->choose();
    // The file is read straight after choose(), so printing has to be finished when that call
    // returns. The name "chart" gained its ".pdf" on the way.
    QFile written(dir.filePath("chart.pdf"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(4) == "%PDF");
}

TEST_F(PairChart, PrintsToAPdfPageAndCopiesToTheClipboard)
{
    QTemporaryDir dir;
    window.show();
    graph->reset();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("chart.pdf"));
    ASSERT_TRUE(graph->print(printer));
    QFile pdf(dir.filePath("chart.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(4) == "%PDF");
    // A size limit beside the signature check rules out a file that has little more than a header.
    EXPECT_GT(pdf.size(), 1000);

    actionNamed(*graph->contextMenu(), "Copy")->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), graph->size());
}

TEST_F(PairChart, ZoomNarrowsTheValueAxisAndCycleSetsShowsOneSetAtATime)
{
    window.show();
    graph->reset();
    // Looks the axis up on each call, because a redraw may replace it and a kept pointer would
    // dangle.
    const auto valueAxis = [&] {
        for (QAbstractAxis* a : graph->chart()->axes(Qt::Vertical))
            if (auto* v = qobject_cast<QValueAxis*>(a))
                return v;
        // The cast gives this return the same type as the one in the loop; a plain nullptr would
        // make the deduced return types conflict.
        return static_cast<QValueAxis*>(nullptr);
    };
    ASSERT_TRUE(valueAxis());
    const double span = valueAxis()->max() - valueAxis()->min();
    EXPECT_LE(valueAxis()->min(), 24.6);
    EXPECT_GE(valueAxis()->max(), 25.1);
    actionNamed(*graph->contextMenu(), "ZoomIn")->trigger();
    // One step divides the visible span by 1.25, and one step back multiplies it again, so the
    // pair must restore the original span.
    EXPECT_NEAR(valueAxis()->max() - valueAxis()->min(), span / 1.25, 1e-9);
    actionNamed(*graph->contextMenu(), "ZoomOut")->trigger();
    EXPECT_NEAR(valueAxis()->max() - valueAxis()->min(), span, 1e-9);

    std::vector<QStringList> shown;
    // Three steps make a full cycle for two sets: the first alone, the second alone, then both
    // together.
    for (int i = 0; i < 3; ++i) {
        actionNamed(*graph->contextMenu(), "CycleSets")->trigger();
        QStringList labels;
        for (QBarSet* s : seriesOf<QBarSeries>(*graph).value(0)->barSets())
            labels << s->label();
        shown.push_back(labels);
    }
    EXPECT_EQ(shown, (std::vector<QStringList>{{"Aka"}, {"Ao"}, {"Aka", "Ao"}}));
}

TEST_F(PairChart, NewValuesGoIntoTheStandingBarsAndScaleTheAxisAgain)
{
    window.show();
    graph->reset();
    const auto valueAxis = [&] {
        for (QAbstractAxis* a : graph->chart()->axes(Qt::Vertical))
            if (auto* v = qobject_cast<QValueAxis*>(a))
                return v;
        return static_cast<QValueAxis*>(nullptr);
    };
    // These pointers are kept on purpose: the test compares addresses to tell an update in place
    // from a rebuild.
    QBarSeries* series = seriesOf<QBarSeries>(*graph).value(0);
    ASSERT_TRUE(series);
    QValueAxis* axis = valueAxis();
    QBarSet* aoSet = series->barSets()[1];
    const int drawsBefore = draws;

    // A saved result: the same series, sets and axis, the new value and a range that shows it, zoom from it.
    ao = 80;
    graph->reset();
    EXPECT_EQ(draws, drawsBefore + 1);
    // An assertion that stops the test, because a rebuilt series would leave aoSet and axis
    // dangling in the lines below.
    ASSERT_EQ(seriesOf<QBarSeries>(*graph).value(0), series);
    EXPECT_EQ(series->barSets()[1], aoSet);
    EXPECT_EQ(valueAxis(), axis);
    EXPECT_DOUBLE_EQ(aoSet->at(0), 80.0);
    EXPECT_DOUBLE_EQ(series->barSets()[0]->at(0), 24.6);
    // 80 lies far above the earlier values near 25, so the old range would cut the bar off.
    EXPECT_GE(axis->max(), 80.0);
    const double span = axis->max() - axis->min();
    graph->zoomIn();
    EXPECT_NEAR(axis->max() - axis->min(), span / 1.25, 1e-9);
    graph->zoomOut();

    // Anything else the chart shows is built again: another type, a changed text.
    graph->setType(GraphType::Line);
    graph->draw();
    EXPECT_TRUE(seriesOf<QBarSeries>(*graph).isEmpty());
    graph->setType(GraphType::Bar);
    graph->draw();
    // QPointer turns null when the series is destroyed. Comparing plain addresses could mislead,
    // as a new series may be allocated where the old one was.
    const QPointer<QBarSeries> before = seriesOf<QBarSeries>(*graph).value(0);
    // The value changes together with the header. A changed value alone would be written into the
    // standing bars; the changed text forces the rebuild.
    graph->setHeader(QStringLiteral("Competitors 3 & 4"));
    aka = 10;
    graph->reset();
    EXPECT_TRUE(before.isNull()) << "the series was built again";
    EXPECT_EQ(graph->chart()->title(), "Competitors 3 & 4");
    EXPECT_DOUBLE_EQ(seriesOf<QBarSeries>(*graph).value(0)->barSets()[0]->at(0), 10.0);
}

// A short chart draws fewer value labels, each a round number it has room for, instead of eliding them all to
// "..."; a tall one keeps every step.
TEST_F(PairChart, ShortChartsThinTheirValueLabelsInsteadOfElidingThem)
{
    window.show();
    const auto valueLabels = [&] {
        // Axis items awaiting deferred deletion would still be in the scene and be counted as
        // labels.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the items of earlier axes
        graph->picture();                                                    // laid out at the current size
        // The value axis's labels: upright texts left of the plot (its title stands turned).
        const QRectF plot = graph->chart()->mapToScene(graph->chart()->plotArea()).boundingRect();
        QStringList labels;
        for (QGraphicsItem* item : graph->chart()->scene()->items())
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item);
                text && text->isVisible() && text->rotation() == 0 && text->sceneBoundingRect().right() <= plot.left())
                labels << text->toPlainText();
        return labels;
    };
    const auto valueAxis = [&] {
        for (QAbstractAxis* a : graph->chart()->axes(Qt::Vertical))
            if (auto* v = qobject_cast<QValueAxis*>(a))
                return v;
        return static_cast<QValueAxis*>(nullptr);
    };
    // Covers data that is all zero, a range needing fractions and an ordinary one. The second set
    // follows at nine tenths, for example 22.14 beside 24.6.
    for (const double value : {0.0, 1.79, 24.6}) {
        aka = value;
        ao = value * 0.9;
        for (const int height : {120, 150, 190, 360}) {
            SCOPED_TRACE(QStringLiteral("value %1, height %2").arg(value).arg(height).toStdString());
            region->setGeometry(0, 0, 410, height);
            graph->resize(410, height);
            // Forced because only the height differs between the inner rounds; with equal data an
            // ordinary reset would not rebuild the chart.
            graph->reset(true);
            const QStringList labels = valueLabels();
            ASSERT_FALSE(labels.isEmpty());
            // An elided label starts with a dot, so testing the first character for a digit finds
            // it.
            for (const QString& label : labels)
                EXPECT_TRUE(label.front().isDigit()) << labels.join(QLatin1Char('|')).toStdString();
            const QValueAxis* axis = valueAxis();
            ASSERT_TRUE(axis);
            if (height == 360) {
                EXPECT_EQ(axis->tickType(), QValueAxis::TicksFixed) << "room for every step";
                // At full height no step is dropped, so there is one label for each tick.
                EXPECT_EQ(labels.size(), axis->tickCount());
            } else {
                // Thinning must leave at least two labels, as a single number gives no scale.
                EXPECT_GE(labels.size(), 2) << labels.join(QLatin1Char('|')).toStdString();
            }
        }
    }
}

TEST_F(PairChart, PressingABarKeepsItsSetPointAndName)
{
    // The click values known by name, as a form binds them: 0 and blank until a point is pressed.
    Variables vars;
    QObject owner;
    bindClickValues(*graph, QStringLiteral("ThisGraph4"), vars, &owner);
    EXPECT_EQ(vars.get(QStringLiteral("ThisGraph4:ClickedOnPointNumber")), qv::db::Value(0.0));
    EXPECT_EQ(vars.get(QStringLiteral("ThisGraph4:ClickedOnPointName")), qv::db::Value(QString()));
    EXPECT_EQ(vars.get(QStringLiteral("ThisGraph4:ClickedOnSetNumber")), qv::db::Value(std::int64_t{0}));
    window.show();
    graph->reset();
    // Lets the layout settle before positions are mapped; the mapping depends on the final plot
    // area.
    QApplication::processEvents();
    QBarSeries* series = seriesOf<QBarSeries>(*graph).value(0);
    ASSERT_TRUE(series);
    // The middle of the "Ao" bar: the right half of the single category, halfway up the bar.
    auto* axis = qobject_cast<QValueAxis*>(graph->chart()->axes(Qt::Vertical).value(0));
    ASSERT_TRUE(axis);
    // Category 0 is centred on x = 0, so the positive 0.12 falls on the second of the two bars.
    // The height is midway between the axis minimum and 25.1, inside the bar whatever range was
    // chosen.
    const QPointF inChart = graph->chart()->mapToPosition(QPointF(0.12, (axis->min() + 25.1) / 2), series);
    const QPoint at = graph->view()->mapFromScene(graph->chart()->mapToScene(inChart));
    QWidget* viewport = graph->view()->viewport();
    // Sent to the viewport, since that is the widget through which a graphics view receives its
    // mouse events.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    EXPECT_EQ(graph->clicked().set, 2);
    // The clicked point counts from 1, while positions in GraphData count from 0.
    EXPECT_EQ(graph->clicked().point, 1.0);
    EXPECT_EQ(graph->clicked().name, "Competition 1");
    EXPECT_EQ(graph->findChild<QMenu*>(), nullptr) << "a left press opens nothing";
    // The name is in lower case here on purpose: the lookup ignores case.
    EXPECT_EQ(vars.get(QStringLiteral("thisgraph4:clickedonpointnumber")), qv::db::Value(1.0));
    EXPECT_EQ(vars.get(QStringLiteral("ThisGraph4:ClickedOnPointName")),
              qv::db::Value(QStringLiteral("Competition 1")));
    EXPECT_EQ(vars.get(QStringLiteral("ThisGraph4:ClickedOnSetNumber")), qv::db::Value(std::int64_t{2}));
}

TEST_F(PairChart, RightClickPopsUpTheMenuWithoutWaiting)
{
    window.show();
    QWidget* viewport = graph->view()->viewport();
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(20, 20), viewport->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(viewport, &e);
    // The pop-up is already there when sendEvent returns. A menu that ran its own event loop would
    // hold the test up in that call.
    QMenu* menu = graph->findChild<QMenu*>();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(flatTexts(*menu).first(), "Zoom In");
    menu->hide();
}

// --- the data source over records

namespace {

using namespace qv::db;

// The order of the fields matters: the Field constants below address them by index, so adding one
// in between shifts those that follow.
Schema eventSchema()
{
    Schema s;
    auto& t = s.table("Event", "EV");
    t.field("NUMBER", Long());
    t.field("AKA", Decimal(5, 2));
    t.field("AO", Decimal(5, 2));
    t.field("NAME", String(20));
    t.key("KEYNUMBER", {"NUMBER"}).prim().autoNum();
    return s;
}

constexpr TableId kEvent{0};
// Each pair is the table's index and the field's index within it, so kAo is the third field of
// table 0.
constexpr Field kNumber{0, 0}, kAka{0, 1}, kAo{0, 2}, kName{0, 3};

class RecordSource : public qv::test::DatabaseTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(open(eventSchema()));
        for (auto [number, aka, ao] : {std::tuple{1, "24.60", "25.10"}, {2, "20.00", "21.50"}}) {
            Record& r = ctx->rec(kEvent);
            // The same buffer serves both inserts, so it is cleared to keep the first event's
            // values out of the second.
            r.clear();
            r.set(kNumber, std::int64_t(number));
            r.setText(kAka, QString::fromLatin1(aka));
            r.setText(kAo, QString::fromLatin1(ao));
            ASSERT_TRUE(ctx->table(kEvent).insert().ok());
        }
    }

    // The chart of the event in the thread's buffer, as a form's chart reads it.
    GraphSource eventChart()
    {
        RecordGraphSource plan;
        plan.table = kEvent;
        plan.items = {{1, kAka}, {2, kAo}};
        // The event number is taken from the buffer whenever the filter runs, so one source
        // follows the form from event to event. The lambda holds this, so the source must not
        // outlive the fixture.
        plan.filter = [this](View& v) { v.addCondition(kNumber, CompareOp::Eq, ctx->rec(kEvent).value(kNumber)); };
        // The same name for both sets puts their values at one position, side by side.
        plan.pointName = [](int, int) { return QStringLiteral("Competition 1"); };
        return recordGraphSource(*ctx, std::move(plan));
    }
};

} // namespace

TEST_F(RecordSource, ReadsTheStoredEventOfTheBufferAndKeepsUnsavedEdits)
{
    GraphSource source = eventChart();
    Record& form = ctx->rec(kEvent);
    form.set(kNumber, std::int64_t(2));
    // Reads event 2 through the table's only key, giving the buffer a read image against which
    // later edits count as changes.
    ASSERT_TRUE(ctx->table(kEvent).fetch(Key{0, 0}).ok());
    form.setText(kAka, QStringLiteral("99.00")); // typed, not saved
    form.setText(kName, QStringLiteral("Unsaved"));

    const GraphData d = source();
    ASSERT_EQ(d.pointCount(), 1) << "the filter on the event number selects one record";
    EXPECT_EQ(d.pointLabel(0), "Competition 1");
    EXPECT_EQ(d.value(1, 0), 20.0) << "the stored value, not the typed one";
    EXPECT_EQ(d.value(2, 0), 21.5);
    EXPECT_EQ(form.str(kAka), "99.00");
    EXPECT_EQ(form.str(kName), "Unsaved");
    // Only the two typed fields may count as changed. Had the source left its own record or read
    // image behind, this list would differ.
    EXPECT_EQ(form.changedFields(), (std::vector<int>{kAka.index, kName.index})) << "the read image is kept too";

    // Only the number in the buffer changes. The same source then finds no record and returns
    // empty data, with nothing reported as an error.
    form.set(kNumber, std::int64_t(7)); // an event not stored yet
    EXPECT_TRUE(source().isEmpty());
    EXPECT_TRUE(reports.empty());
}

TEST_F(RecordSource, LeftOutRecordsAndForeignFields)
{
    RecordGraphSource plan;
    plan.table = kEvent;
    plan.items = {{1, kAka}, {2, kAo}};
    plan.leaveOut = [](int set) { return set == 2; };
    // The plan is copied here, not moved, because it is altered and used again below.
    const GraphData d = recordGraphSource(*ctx, plan)();
    EXPECT_EQ(d.pointCount(), 2) << "no filter: every record";
    EXPECT_EQ(d.pointLabel(1), "2") << "unnamed points are numbered";
    // A set left out for all records does not appear at all, not even as a set without values.
    EXPECT_EQ(d.sets(), (std::vector<int>{1}));

    // This field belongs to table 1 while the plan reads table 0. The mismatch is refused when the
    // source is made, before anything is read.
    plan.items = {{1, Field{1, 0}}};
    EXPECT_THROW(recordGraphSource(*ctx, plan), std::invalid_argument);
}

TEST_F(RecordSource, FeedsAChartThatRedrawsWhenTheStoredRecordChanges)
{
    QWidget region;
    region.resize(400, 300);
    ProgramGraph* g = attachGraph(&region);
    g->GraphDefaultsInit(GraphType::Bar, 1.0);
    g->setSource(eventChart());
    // Setting the number is enough; the filter needs no fetched record in the buffer.
    ctx->rec(kEvent).set(kNumber, std::int64_t(1));
    region.show();
    g->reset();
    EXPECT_EQ(g->data().value(2, 0), 25.1);

    // Another station stores a new result; the next reset shows it.
    ThreadContext other(*db);
    other.rec(kEvent).set(kNumber, std::int64_t(1));
    ASSERT_TRUE(other.table(kEvent).fetch(Key{0, 0}).ok());
    other.rec(kEvent).setText(kAo, QStringLiteral("26.30"));
    ASSERT_TRUE(other.table(kEvent).update().ok());
    g->reset();
    EXPECT_EQ(g->data().value(2, 0), 26.3);
    // The data and the drawn bar are checked separately, since new data alone would not prove that
    // the chart was updated.
    EXPECT_DOUBLE_EQ(seriesOf<QBarSeries>(*g)[0]->barSets()[1]->at(0), 26.3);
}
