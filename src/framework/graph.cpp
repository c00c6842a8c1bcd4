/*
 * Holds a graph's content and look as plain values and turns them into a QChart only when the
 * widget can be seen. Changing a style or filter marks the drawing dirty and queues one redraw;
 * reset() instead asks the data source again, and both wait for the show event while the widget is
 * hidden. A load that brings nothing but new values is written into the standing chart, and
 * anything else goes through render(), which rebuilds it and then fits legend, zoom, ticks and
 * titles in that order. Copying, saving and printing share one painting routine that first draws
 * whatever is still dirty. Dialogs and messages are opened without blocking, so their answers
 * arrive in callbacks.
 */
#include "framework/graph.h"

#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPieSeries>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "framework/file_chooser.h"

namespace qv::fw {

ProgramGraph::ProgramGraph(QWidget* parent) : QWidget(parent)
{
    chart_ = new QChart;
    chart_->setBackgroundRoundness(0);
    chart_->setMargins(QMargins(4, 4, 4, 4));
    view_ = new QChartView(chart_, this);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { contextMenu()->popup(view_->viewport()->mapToGlobal(at)); });
    // Taken here as well as in GraphDefaultsInit(), so that the save dialog has its title on a
    // graph that was never initialised.
    saveAsTitle_ = programGraphDefaults().saveAsTitle;
    // Ticks and titles are fitted to the room the plot has, so each new plot area, whether from a
    // resize or from placeSideLegend(), fits them again.
    connect(chart_, &QChart::plotAreaChanged, this, [this] {
        fitValueTicks(*chart_);
        fitAxisTitles(*chart_);
    });
    connect(chart_, &QGraphicsWidget::geometryChanged, this, &ProgramGraph::placeSideLegend);
}

// The chart's own layout gives a legend beside the plot at most two fifths of the chart's width and cuts the names
// that need more. Such a legend is drawn here instead, in the chart, as wide as its longest name (up to three
// fifths of the chart), and the plot keeps the rest.
void ProgramGraph::placeSideLegend()
{
    // The previous legend and wall go first, before any early return, so a legend moved from the
    // side to another place leaves nothing of them behind.
    constexpr int kMargin = 4;
    delete sideLegend_;
    sideLegend_ = nullptr;
    delete sideWall_;
    sideWall_ = nullptr;
    chart_->setPlotAreaBackgroundVisible(true);
    QLegend* legend = chart_->legend();
    const bool left = look_.legendPosition == 4;
    chart_->setPlotArea(QRectF()); // laid out by the chart again
    // Positions are keypad digits: 4 is left and 6 is right. Any other position keeps the chart's
    // own legend and its automatic layout.
    if (!left && look_.legendPosition != 6)
        return;
    // Hidden before the layout is activated below, so the chart reserves no room for its own
    // legend and the measured plot area is the full one.
    legend->setVisible(false);
    const QFont font = legend->font();
    const QFontMetricsF m(font);
    const qreal box = std::round(m.height() * 0.6), gap = 4, line = m.height() + 3;
    QList<QLegendMarker*> markers;
    qreal widest = 0;
    for (QLegendMarker* marker : legend->markers())
        if (!marker->label().isEmpty()) {
            markers << marker;
            widest = std::max(widest, m.horizontalAdvance(marker->label()));
        }
    if (markers.isEmpty())
        return;
    const QSizeF chart = chart_->size();
    // With a font 15 high the box is 9, so a longest name of 80.2 gives 9 + 4 + 81 + 2 = 96. On a
    // chart 400 wide the limit is 240, so 96 stands; longer names are elided to what the limit
    // leaves.
    const qreal width = std::min(box + gap + std::ceil(widest) + 2, chart.width() * 0.6);
    const qreal height = line * static_cast<qreal>(markers.size());
    sideLegend_ = new QGraphicsRectItem(0, 0, width, height, chart_);
    sideLegend_->setPen(Qt::NoPen);
    // Forces the layout now; otherwise plotArea() could still answer with the area from before the
    // reset above.
    if (chart_->layout())
        chart_->layout()->activate();
    const QRectF plot = chart_->plotArea(); // below the header, beside the axes' labels
    // Centred on the plot's height but never above the chart's top: three lines of 18 make 54, so
    // a plot centred at 150 puts the legend at 123.
    sideLegend_->setPos(left ? kMargin : chart.width() - kMargin - width,
                        std::max(0.0, plot.center().y() - height / 2));
    qreal y = 0;
    for (QLegendMarker* marker : markers) {
        auto* mark = new QGraphicsRectItem(0, y + (line - box) / 2, box, box, sideLegend_);
        mark->setBrush(marker->brush());
        mark->setPen(marker->pen());
        auto* text =
            new QGraphicsSimpleTextItem(m.elidedText(marker->label(), Qt::ElideRight, width - box - gap), sideLegend_);
        text->setFont(font);
        text->setBrush(marker->labelBrush());
        text->setPos(box + gap, y + (line - m.height()) / 2);
        y += line;
    }
    // the plot gives the legend its room; the header stays centred over the whole chart
    const qreal room = width + kMargin;
    // A legend 96 wide takes 100 with its margin, cut from the plot's left or right edge only.
    chart_->setPlotArea(plot.adjusted(left ? room : 0, 0, left ? 0 : -room, 0));
    if (chart_->layout()) { // laid out now: the plot area set inside a layout pass would wait for the next one
        chart_->layout()->invalidate();
        chart_->layout()->activate();
    }
    // The chart leaves its own plot background where the plot stood before it was narrowed, under the axis' labels
    // or the names: that one is hidden, and the wall is drawn here, under the shades, grid and series.
    chart_->setPlotAreaBackgroundVisible(false);
    sideWall_ = new QGraphicsRectItem(chart_->plotArea(), chart_);
    sideWall_->setBrush(chart_->plotAreaBackgroundBrush());
    sideWall_->setPen(Qt::NoPen);
    sideWall_->setZValue(0.5);
}

// The view and the chart are destroyed by the base class, after this class's members are gone. A
// geometry signal sent during that time would run placeSideLegend() on them.
ProgramGraph::~ProgramGraph()
{
    disconnect(chart_, nullptr, this, nullptr); // the chart outlives this part of the widget
}

// Puts the program's defaults in place of the look, menu, zoom and single-set choice, so anything
// set earlier through setMenu() or the look setters is lost: call it before them. Data, titles and
// set styles stay. The result only tells whether the widget has a parent.
bool ProgramGraph::GraphDefaultsInit(GraphType type, double points)
{
    const GraphDefaults& d = programGraphDefaults();
    content_.type = type;
    points_ = points;
    look_ = d.look;
    look_.fontFamily = font().family(); // the window's font, in the program's sizes
    menuTexts_ = d.menuTexts;
    menuItems_ = fullGraphMenu(menuTexts_);
    zoomStep_ = d.zoomStepPercent;
    saveAsTitle_ = d.saveAsTitle;
    zoom_ = 1.0;
    content_.onlySet = 0;
    changed();
    return parentWidget() != nullptr;
}

void ProgramGraph::setHeader(const QString& text)
{
    update(content_.header, text);
}

void ProgramGraph::setXAxisTitle(const QString& text)
{
    update(content_.xTitle, text);
}

void ProgramGraph::setYAxisTitle(const QString& text)
{
    update(content_.yTitle, text);
}

void ProgramGraph::setType(GraphType type)
{
    update(content_.type, type);
}

void ProgramGraph::setLegendPosition(int keypad)
{
    update(look_.legendPosition, keypad);
}

void ProgramGraph::setAxisStyle(int style)
{
    update(look_.axisStyle, style);
}

void ProgramGraph::setShadeBack(bool shaded)
{
    update(look_.shadeBack, shaded);
}

void ProgramGraph::setDataStyle(int style)
{
    update(look_.dataStyle, style);
}

void ProgramGraph::SetSetColours(int set, int pen, int fill, int intensity, int shade, int shadow)
{
    // Asking for the style adds the set if it is new, so a set can be coloured before any data for
    // it arrives.
    update(style(set).colours, SetColours{pen, fill, intensity, shade, shadow});
}

void ProgramGraph::setSetDescription(int set, const QString& text)
{
    update(style(set).description, text);
}

void ProgramGraph::setSetDataLabels(int set, bool shown)
{
    update(style(set).dataLabels, shown);
}

// The style of a set for writing, added with default values on first use. Adding counts as a
// change by itself, because the caller may then write values equal to the defaults.
GraphSetStyle& ProgramGraph::style(int set)
{
    const auto [it, added] = content_.sets.try_emplace(set);
    if (added)
        changed();
    return it->second;
}

// The reading counterpart of style(): it returns a copy and adds nothing, so asking about an
// unknown set does not make the drawing dirty.
GraphSetStyle ProgramGraph::setStyle(int set) const
{
    const auto it = content_.sets.find(set);
    return it == content_.sets.end() ? GraphSetStyle{} : it->second;
}

// Only stores the function; it is first called by the next load(), which reset() starts. From then
// on its data replaces what setData() gave, wherever the two differ.
void ProgramGraph::setSource(GraphSource source)
{
    source_ = std::move(source);
}

void ProgramGraph::setData(GraphData data)
{
    update(content_.data, data);
}

void ProgramGraph::reset(bool force)
{
    if (!isVisible()) {
        pending_ = true;
        // A forced request stays forced: reset(true) followed by reset(false) while hidden still
        // rebuilds the chart when it is shown.
        pendingForce_ = pendingForce_ || force;
        return;
    }
    load(force);
}

// Draws at once instead of waiting for the call queued by changed(). That call then finds the
// drawing no longer dirty and does nothing.
void ProgramGraph::draw()
{
    if (!isVisible())
        return;
    if (pending_)
        load(false);
    else if (dirty_)
        render();
}

void ProgramGraph::load(bool force)
{
    const bool forced = force || pendingForce_;
    // Cleared before the source runs, so a request recorded while it runs is kept for the next
    // load.
    pending_ = pendingForce_ = false;
    if (source_) {
        GraphData loaded = source_();
        // Equal data leaves the drawing alone: unless forced or already dirty, such a load neither
        // renders nor emits drawn().
        if (!(loaded == content_.data)) {
            content_.data = std::move(loaded);
            // Only the values changed since the last drawing (a form's save): they go into the bars that stand,
            // which costs a fraction of building the chart again.
            if (!dirty_ && !forced && updateGraphValues(*chart_, drawn_, content_)) {
                drawn_.data = content_.data;
                // An invalid QVariant removes the property, so applyZoom() takes the axis' present
                // range as its new base instead of the range of the old data.
                for (QAbstractAxis* axis : chart_->axes())
                    axis->setProperty("dataRange", QVariant());
                applyZoom();
                fitValueTicks(*chart_);
                emit drawn();
                return;
            }
            dirty_ = true;
        }
    }
    if (forced || dirty_)
        render();
}

// Builds the chart anew from the content. The order matters: the side legend reads the markers
// renderGraph() made, and ticks are fitted after the zoom has set the range they divide. The zoom
// factor is kept outside the chart and so survives the rebuild.
void ProgramGraph::render()
{
    dirty_ = false;
    // What the chart now shows; load() compares against it to decide whether new values can go
    // into the standing bars.
    drawn_ = content_;
    renderGraph(*chart_, content_, look_, [this](int set, int position) {
        clicked_.set = set;
        // Points are counted from 1 outside: position 2 is reported as point 3, and position -1 as
        // point 0 with the set's description for its name.
        clicked_.point = position + 1;
        clicked_.name = position >= 0 && position < content_.data.pointCount() ? content_.data.pointLabel(position)
                                                                               : setStyle(set).description;
        emit pointPressed(set, position + 1, clicked_.name);
    });
    placeSideLegend();
    applyZoom();
    fitValueTicks(*chart_);
    fitAxisTitles(*chart_);
    emit drawn();
}

// Gathers changes: ten of them in a row queue one render, which runs when control returns to the
// event loop. A hidden widget queues nothing and is drawn by showEvent().
void ProgramGraph::changed()
{
    dirty_ = true;
    if (scheduled_ || !isVisible())
        return;
    scheduled_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            scheduled_ = false;
            // Checked again because draw() may have rendered, or the widget may have been hidden,
            // since the call was queued.
            if (dirty_ && isVisible())
                render();
        },
        Qt::QueuedConnection);
}

void ProgramGraph::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // One branch is enough, since load() also renders when the drawing is dirty.
    if (pending_)
        load(false);
    else if (dirty_)
        render();
}

void ProgramGraph::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The view is in no layout, so its size is set by hand here.
    view_->setGeometry(rect());
    if (pending_ && isVisible())
        load(false);
}

// --- the menu and its commands

void ProgramGraph::setMenu(GraphMenu items)
{
    menuItems_ = std::move(items);
}

// Built anew for each request, because the items depend on the graph's present type and on the
// list setMenu() may have replaced.
QMenu* ProgramGraph::contextMenu()
{
    if (menu_) {
        menu_->hide();
        // Deleted later, not here, as the old menu may still be handling the click that led to
        // this call.
        menu_->deleteLater();
    }
    menu_ = new QMenu(this);
    buildGraphMenu(*menu_, menuItems_, content_.type, [this](const GraphMenuItem& item) { run(item); });
    return menu_;
}

void ProgramGraph::run(const GraphMenuItem& item)
{
    switch (item.command) {
    case GraphCommand::ZoomIn:
        zoomIn();
        break;
    case GraphCommand::ZoomOut:
        zoomOut();
        break;
    case GraphCommand::CycleSets:
        cycleSets();
        break;
    case GraphCommand::Copy:
        copy();
        break;
    case GraphCommand::SaveAs:
        askSaveAs();
        break;
    case GraphCommand::Print:
        askPrint();
        break;
    case GraphCommand::SetType:
        setType(item.type);
        draw();
        break;
    case GraphCommand::DrillDown:
    case GraphCommand::BackUp:
    case GraphCommand::None:
        break;
    }
}

void ProgramGraph::zoomIn()
{
    // Steps multiply, so a zoom in followed by a zoom out returns to where it began: with a step
    // of 25, 1.0 becomes 1.25 and then 1.0 again.
    zoom_ *= 1.0 + zoomStep_ / 100.0;
    applyZoom();
}

void ProgramGraph::zoomOut()
{
    zoom_ /= 1.0 + zoomStep_ / 100.0;
    applyZoom();
}

// Zoom narrows (or widens) the value axis around its middle, from the range the data gave; a pie grows.
void ProgramGraph::applyZoom()
{
    for (QAbstractAxis* axis : chart_->axes()) {
        auto* values = qobject_cast<QValueAxis*>(axis);
        if (!values || values->objectName() != QLatin1String("values"))
            continue;
        // The unzoomed range is kept on the axis itself. Without it each call would start from the
        // range the last one set, and the zoom would compound on every redraw.
        const QVariant base = values->property("dataRange");
        const QPointF range = base.isValid() ? base.toPointF() : QPointF(values->min(), values->max());
        if (!base.isValid())
            values->setProperty("dataRange", range);
        const double middle = (range.x() + range.y()) / 2;
        // For data from 0 to 100 and a zoom of 1.25 the half is 50 / 1.25 = 40, so the axis shows
        // 10 to 90.
        const double half = (range.y() - range.x()) / 2 / zoom_;
        values->setRange(middle - half, middle + half);
    }
    for (QAbstractSeries* series : chart_->series())
        if (auto* pie = qobject_cast<QPieSeries*>(series))
            pie->setPieSize(qBound(0.1, 0.7 * zoom_, 1.0));
}

// Steps from all sets (0) to each drawn set in turn and back to all: with sets 1 and 3 the choice
// goes 0, 1, 3, 0. The sets are listed with the choice lifted, as otherwise the next one could be
// missing from the list.
void ProgramGraph::cycleSets()
{
    GraphContent all = content_;
    all.onlySet = 0;
    int next = 0;
    for (int n : drawnSets(all))
        if (n > content_.onlySet) {
            next = n;
            break;
        }
    content_.onlySet = next;
    changed();
    draw();
}

// The chart drawn now at the widget's size, whether or not the event loop has laid it out yet.
void ProgramGraph::paint(QPainter& painter, const QRectF& target)
{
    // Renders even when the widget is hidden, so a picture or a print does not show an outdated
    // chart.
    if (dirty_)
        render();
    chart_->resize(QSizeF(size().expandedTo(QSize(1, 1))));
    if (chart_->layout())
        chart_->layout()->activate();
    painter.setRenderHint(QPainter::Antialiasing);
    // The scale is the same both ways: a 600 by 400 widget on a 3000 by 1500 page is enlarged 3.75
    // times, to 2250 by 1500.
    chart_->scene()->render(&painter, target, chart_->sceneBoundingRect(), Qt::KeepAspectRatio);
}

QImage ProgramGraph::picture()
{
    QImage image(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the chart may not cover all of them.
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter, QRectF(image.rect()));
    return image;
}

void ProgramGraph::copy()
{
    QGuiApplication::clipboard()->setImage(picture());
}

// Writes the picture in the type its name tells. "sales" becomes "sales.png", "sales.jpg" is
// refused with nothing written, and "a.bmp.png" is written as BMP because that is looked for
// first. Only the file name is searched, so a dot in a folder's name does not count.
bool ProgramGraph::saveAs(const QString& path)
{
    QString name = path;
    if (!QFileInfo(name).fileName().contains(QLatin1Char('.')))
        name += QStringLiteral(".png");
    // the type the name holds, in this order: ".wmf" none (a metafile is not written), ".bmp", ".png"
    const QString lower = QFileInfo(name).fileName().toLower();
    const char* format = lower.contains(QLatin1String(".wmf"))   ? nullptr
                         : lower.contains(QLatin1String(".bmp")) ? "BMP"
                         : lower.contains(QLatin1String(".png")) ? "PNG"
                                                                 : nullptr;
    if (!format)
        return false;
    // Remembered before writing, so after a failed save the dialog offers the same name again.
    lastSaveName_ = name;
    return picture().save(name, format);
}

void ProgramGraph::askSaveAs()
{
    FileChoice choice;
    choice.mode = FileChoice::Mode::Save;
    choice.title = saveAsTitle_;
    choice.fileName = lastSaveName_;
    choice.filters = {QStringLiteral("Windows Bitmap (*.bmp)"), QStringLiteral("Portable Network Graphics (*.png)")};
    choice.filter = choice.filters.value(QFileInfo(lastSaveName_).suffix().toLower() == QLatin1String("bmp") ? 0 : 1);
    // a name without a dot is a PNG picture, whichever type the dialog shows (saveAs())
    chooseFile(this, choice, [this](const QString& name, const QString&) {
        if (!saveAs(name))
            tell(saveAsTitle_,
                 tr("The picture could not be saved as %1. Choose a .bmp or .png name in a folder you may write to.")
                     .arg(QDir::toNativeSeparators(name)));
    });
}

bool ProgramGraph::print(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    paint(painter, QRectF(painter.viewport()));
    // Ending the painter here, not in its destructor, lets the caller learn whether the print job
    // was completed.
    return painter.end();
}

void ProgramGraph::askPrint()
{
    // The printers and a PDF file, as a report's preview offers them. Qt's print dialog is not used: it lists the
    // user's home folder in a file chooser of its own (file_chooser.h says why that is ruled out).
    const QString title = programGraphDefaults().menuTexts.print;
    auto* w = new QDialog(this);
    w->setObjectName(QStringLiteral("PrintGraph"));
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowTitle(title);
    auto* output = new QComboBox(w);
    output->setObjectName(QStringLiteral("Output"));
    output->addItems(QPrinterInfo::availablePrinterNames());
    const QString pdf = tr("PDF File");
    output->addItem(pdf);
    // If the default printer is not in the list, the first entry stays chosen; without printers
    // that is the PDF file.
    if (const int at = output->findText(QPrinterInfo::defaultPrinterName()); at >= 0)
        output->setCurrentIndex(at);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, w);
    auto* layout = new QFormLayout(w);
    layout->addRow(tr("Output:"), output);
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::rejected, w, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, w, [this, w, output, pdf, title] {
        // Read before accept(), which closes the dialog and so leads to its deletion. The file
        // chooser and messages below therefore belong to the graph, not to the dialog.
        const QString target = output->currentText();
        w->accept();
        if (target != pdf) {
            QPrinter printer(QPrinterInfo::printerInfo(target), QPrinter::HighResolution);
            printer.setPageOrientation(QPageLayout::Landscape);
            if (!print(printer))
                tell(title, tr("The chart could not be printed."));
            return;
        }
        FileChoice choice;
        choice.mode = FileChoice::Mode::Save;
        choice.title = title;
        choice.filters = {QStringLiteral("PDF (*.pdf *.PDF)")};
        chooseFile(this, choice, [this, title](const QString& file, const QString&) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setPageOrientation(QPageLayout::Landscape);
            // "chart" is written as "chart.pdf", while a name with any suffix is kept as typed.
            printer.setOutputFileName(QFileInfo(file).suffix().isEmpty() ? file + QStringLiteral(".pdf") : file);
            if (!print(printer))
                tell(title, tr("The chart could not be saved as %1.").arg(QDir::toNativeSeparators(file)));
        });
    });
    w->open();
}

// Returns at once; the box deletes itself when closed.
void ProgramGraph::tell(const QString& title, const QString& text)
{
    auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// Gives a region its graph, creating it on the first call and returning the same one afterwards.
// Only direct children are searched, so a graph inside a nested region is not mistaken for this
// one's. The region owns the graph; a null region gives null.
ProgramGraph* attachGraph(QWidget* region)
{
    if (!region)
        return nullptr;
    if (auto* graph = region->findChild<ProgramGraph*>(QString(), Qt::FindDirectChildrenOnly))
        return graph;
    auto* graph = new ProgramGraph(region);
    QLayout* layout = region->layout();
    if (!layout) {
        layout = new QVBoxLayout(region);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(graph);
    // A child added to a parent that is already visible stays hidden until it is shown.
    graph->show();
    return graph;
}

} // namespace qv::fw
