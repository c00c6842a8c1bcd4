/*
 * Builds the windows of a report: the declarations of the progress window and the order choice,
 * helpers that place a window in the MDI area or on its own, and the print preview. The preview
 * holds the recorded pages and replays them for its view, a printer or a PDF file. Its Print
 * button opens a dialog whose OK leads to print() or, through choosePdfFile, to savePdf, and the
 * result is reported by printed() or failed(). Zoom, positions and the last output live in the
 * runtime's shared settings, so each group that is begun has to be ended.
 */
#include "framework/report_windows.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsView>
#include <QGridLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <utility>

#include "framework/file_chooser.h"
#include "framework/report_engine.h"
#include "framework/report_job.h"
#include "framework/runtime.h"
#include "framework/window_head.h"

namespace qv::fw {

namespace {

// The common base of both declarations: a centred MDI child under the report's name, to which the
// callers add controls and whether the position is saved.
WindowDecl windowDecl(const ReportDecl& report, const QString& caption, At size)
{
    WindowDecl w;
    w.procedure = report.name;
    w.caption = caption;
    w.at = size;
    w.font = FontDecl{QStringLiteral("Microsoft Sans Serif"), 8};
    w.flags = SystemMenu | MdiChild | Center;
    return w;
}

} // namespace

WindowDecl progressWindowDecl(const ReportDecl& report)
{
    // Without a caption of its own, a report on the table Orders is headed "Report Orders".
    const QString caption =
        !report.progressCaption.isEmpty() ? report.progressCaption : QStringLiteral("Report ") + report.source.table;
    WindowDecl w = windowDecl(report, caption, {0, 0, 142, 59});
    w.savePosition = report.savePosition;
    ControlDecl bar = control(ControlKind::Progress, QStringLiteral("?Progress:Thermometer"), {}, {15, 15, 111, 12});
    // The bar runs to 100, so it can be fed a percentage directly. It and the two strings start
    // empty.
    bar.high = 100;
    ControlDecl user = control(ControlKind::String, QStringLiteral("?Progress:UserString"), {}, {0, 3, 141, 10});
    user.flags = Centered;
    ControlDecl pct = control(ControlKind::String, QStringLiteral("?Progress:PctText"), {}, {0, 30, 141, 10});
    pct.flags = Centered;
    ControlDecl cancel =
        control(ControlKind::Button, QStringLiteral("?Progress:Cancel"), QStringLiteral("Cancel"), {46, 42, 49, 15});
    cancel.tip = QStringLiteral("Cancel Report");
    cancel.icon = QStringLiteral("WACANCEL.ICO");
    cancel.flags = Cancel;
    w.controls = {bar, user, pct, cancel};
    return w;
}

WindowDecl orderWindowDecl(const ReportDecl& report)
{
    WindowDecl w = windowDecl(report, QStringLiteral("Select the Order"), {0, 0, 165, 92});
    // The choice opens afresh each time, whatever the report says about saving its position.
    w.savePosition = false;
    ControlDecl list = control(ControlKind::List, QStringLiteral("?OrderList"), {}, {8, 20, 149, 46});
    list.picture = QStringLiteral("@s100");
    QStringList names;
    for (const ReportOrderChoice& c : report.orderChoices)
        names.push_back(c.name);
    // The names travel as one string, such as "By name|By date", in the order of orderChoices. A
    // name therefore must not contain the bar character itself.
    list.from = names.join(QLatin1Char('|'));
    w.controls = {control(ControlKind::Prompt, QStringLiteral("?OrderPrompt"),
                          QStringLiteral("Select the order to process the data."), {8, 6, 150, 10}),
                  list};
    ButtonRowAt row;
    row.x = 62;
    row.y = 72;
    row.width = 45;
    row.gap = 5;
    addButtons(w.controls, okCancelButtons(), row);
    return w;
}

// Returns the widget that is to be shown, moved and closed: the MDI subwindow around w, or w
// itself when there is no MDI area. Nothing is shown here.
QWidget* placeWindow(Runtime& rt, QWidget* w, const QString& caption)
{
    w->setWindowTitle(caption);
    if (QMdiArea* mdi = rt.mdiArea()) {
        QMdiSubWindow* sub = mdi->addSubWindow(w);
        // Qt sets this attribute on a subwindow it creates. Left on, closing the window would
        // delete the frame together with w while others still point to them.
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        sub->setWindowTitle(caption);
        return sub;
    }
    w->setParent(nullptr);
    // Set after setParent, which resets the window flags.
    w->setWindowFlag(Qt::Window, true);
    return w;
}

// Shows the frame first, because only a shown window has its final size with title bar and
// borders. It is centred when no position is to be kept or none could be restored.
void showKeptOrCentred(Runtime& rt, QWidget* frame, const QString& section, bool keeps)
{
    frame->show();
    if (keeps && rt.restorePosition(section, frame))
        return;
    auto* sub = qobject_cast<QMdiSubWindow*>(frame);
    // A subwindow is positioned relative to the viewport of its MDI area, so that room starts at
    // 0,0; a top-level window uses the free area of its screen.
    const QRect room = sub               ? QRect(QPoint(), sub->mdiArea()->viewport()->size())
                       : frame->screen() ? frame->screen()->availableGeometry()
                                         : QRect();
    const QSize size = frame->frameGeometry().size();
    // In a room 1000 wide, a window of 400 goes to 300. One of 1200 goes to 0 rather than a
    // negative place, so its top-left corner stays in reach.
    frame->move(room.topLeft() + QPoint(std::max(0, (room.width() - size.width()) / 2),
                                        std::max(0, (room.height() - size.height()) / 2)));
}

// The counterpart of placeWindow: finds the frame again from the widget inside it. A widget
// outside an MDI area is its own frame, and null gives null.
QWidget* frameOf(QWidget* w)
{
    if (!w)
        return nullptr;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        return sub;
    return w;
}

// --------------------------------------------------------------------------------------------------- preview

ReportPreview::ReportPreview(Runtime& rt, const ReportDecl& report, std::deque<QPicture> pages, QWidget* parent)
    : QWidget(parent), rt_(rt), layout_(report.page), info_(pdfInfoOf(report)), jobName_(report.title),
      pages_(std::move(pages))
{
    setObjectName(QStringLiteral("ReportPreview"));
    printer_ = new QPrinter(QPrinter::HighResolution);
    // Full page and zero margins put the origin at the corner of the sheet, where the recorded
    // pages have theirs.
    printer_->setFullPage(true);
    printer_->setPageLayout(QPageLayout(QPageSize(layout_.size), layout_.orientation, QMarginsF(0, 0, 0, 0)));
    printer_->setDocName(jobName_);

    auto* bar = new QToolBar(this);
    view_ = new QPrintPreviewWidget(printer_, this);
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("PageNumber"));
    bar->addAction(QStringLiteral("&Print..."), this, &ReportPreview::askOutput);
    bar->addSeparator();
    bar->addAction(QStringLiteral("First"), this, [this] { goToPage(1); });
    // At the first page this asks for page 0, which the view ignores; Next at the last page works
    // the same way.
    bar->addAction(QStringLiteral("Prior"), this, [this] { goToPage(view_->currentPage() - 1); });
    bar->addWidget(pageLabel_);
    bar->addAction(QStringLiteral("Next"), this, [this] { goToPage(view_->currentPage() + 1); });
    bar->addAction(QStringLiteral("Last"), this, [this] { goToPage(view_->pageCount()); });
    bar->addSeparator();
    bar->addAction(QStringLiteral("Zoom In"), view_, [this] { view_->zoomIn(); });
    bar->addAction(QStringLiteral("Zoom Out"), view_, [this] { view_->zoomOut(); });
    bar->addAction(QStringLiteral("Page Width"), view_, &QPrintPreviewWidget::fitToWidth);
    bar->addAction(QStringLiteral("Whole Page"), view_, &QPrintPreviewWidget::fitInView);
    bar->addSeparator();
    bar->addAction(QStringLiteral("&Close"), this, &QWidget::close);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(bar);
    box->addWidget(view_, 1);

    // Connected before updatePreview() below, which asks for the pages through this signal.
    connect(view_, &QPrintPreviewWidget::paintRequested, this, &ReportPreview::paintPages);
    connect(view_, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::showPage);

    QSettings& s = rt_.settings();
    s.beginGroup(kPreviewSection);
    const int mode = s.value(QStringLiteral("ZoomMode"), 1).toInt();
    const double factor = s.value(QStringLiteral("ZoomFactor"), 1.0).toDouble();
    s.endGroup();
    // A stored factor is used only when it is positive. Any other mode than the whole page,
    // including an unknown number from the settings, falls back to the page width.
    if (mode == QPrintPreviewWidget::CustomZoom && factor > 0)
        view_->setZoomFactor(factor);
    else
        view_->setZoomMode(mode == QPrintPreviewWidget::FitInView ? QPrintPreviewWidget::FitInView
                                                                  : QPrintPreviewWidget::FitToWidth);
    view_->updatePreview();
}

ReportPreview::~ReportPreview()
{
    // The dialog's handlers use this object's members, so it goes while they still exist, not
    // later with the other child widgets.
    delete ask_.data();
    // The preview widget does not own a printer that is passed to it.
    delete printer_;
}

// Runs whenever the view asks for its content, and gives one sheet for each recorded page.
void ReportPreview::paintPages(QPrinter* printer)
{
    QPainter p(printer);
    for (size_t i = 0; i < pages_.size(); ++i) {
        // The painter starts on the first sheet, so a new one is needed only between pages;
        // otherwise the document would begin with a blank page.
        if (i > 0)
            printer->newPage();
        paintRecordedPage(p, pages_[i]);
    }
}

void ReportPreview::goToPage(int page)
{
    view_->setCurrentPage(page);
    showPage(); // the preview tells only of pages reached by scrolling
}

void ReportPreview::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Only the first showing moves to the top; a window hidden and shown again keeps the reader's
    // place.
    if (std::exchange(openedAtTop_, true))
        return;
    // The view starts at the middle of the document; the reader starts at the top of the first page, once the
    // window has its size.
    QTimer::singleShot(0, this, [this] {
        // The scrolling area is an inner part of the preview widget and has to be looked up; if it
        // is not found, going to page 1 still works.
        if (auto* v = view_->findChild<QGraphicsView*>()) {
            v->verticalScrollBar()->setValue(v->verticalScrollBar()->minimum());
            v->horizontalScrollBar()->setValue(v->horizontalScrollBar()->minimum());
        }
        goToPage(1);
    });
}

void ReportPreview::showPage()
{
    pageLabel_->setText(QStringLiteral(" Page %1 of %2 ").arg(view_->currentPage()).arg(view_->pageCount()));
}

void ReportPreview::saveSettings()
{
    // The position belongs to the outer frame, which in an MDI area is the subwindow and not this
    // widget.
    if (QWidget* frame = frameOf(this))
        rt_.savePosition(kPreviewSection, frame);
    QSettings& s = rt_.settings();
    s.beginGroup(kPreviewSection);
    s.setValue(QStringLiteral("ZoomMode"), static_cast<int>(view_->zoomMode()));
    s.setValue(QStringLiteral("ZoomFactor"), view_->zoomFactor());
    s.endGroup();
}

void ReportPreview::closeEvent(QCloseEvent* e)
{
    // The flag is set before anything else, so a further close event, even one caused by a
    // receiver of closed(), neither saves nor reports a second time.
    if (!closing_) {
        closing_ = true;
        saveSettings();
        if (ask_)
            ask_->close();
        emit closed();
    }
    e->accept();
}

void ReportPreview::askOutput()
{
    // There is one dialog at a time; asking again brings the open one to the front.
    if (ask_) {
        ask_->raise();
        ask_->activateWindow();
        return;
    }
    auto* w = new QWidget(this, Qt::Window | Qt::Dialog);
    w->setObjectName(QStringLiteral("AskPages"));
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowModality(Qt::WindowModal);
    w->setWindowTitle(QStringLiteral("Print"));
    ask_ = w;

    auto* output = new QComboBox(w);
    output->setObjectName(QStringLiteral("Output"));
    output->addItems(QPrinterInfo::availablePrinterNames());
    output->addItem(kPdfTarget);
    auto* all = new QRadioButton(QStringLiteral("&All pages"), w);
    auto* range = new QRadioButton(QStringLiteral("Pa&ges"), w);
    all->setObjectName(QStringLiteral("All"));
    range->setObjectName(QStringLiteral("Range"));
    all->setChecked(true);
    auto* from = new QSpinBox(w);
    auto* to = new QSpinBox(w);
    from->setObjectName(QStringLiteral("From"));
    to->setObjectName(QStringLiteral("To"));
    // With no pages the range would be 1 to 0, so the upper bound is at least 1.
    for (QSpinBox* sb : {from, to})
        sb->setRange(1, std::max(1, pageCount()));
    // Set before the signals are connected, so that filling in the last page does not switch the
    // choice from all pages to a range.
    to->setValue(pageCount());
    // a page number typed or turned means those pages
    for (QSpinBox* sb : {from, to})
        connect(sb, &QSpinBox::valueChanged, range, [range] { range->setChecked(true); });
    auto* copies = new QSpinBox(w);
    copies->setObjectName(QStringLiteral("Copies"));
    copies->setRange(1, 99);
    auto* copiesLabel = new QLabel(QStringLiteral("&Copies:"), w);
    copiesLabel->setBuddy(copies);
    auto* ok = new QPushButton(QStringLiteral("&OK"), w);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), w);
    ok->setObjectName(QStringLiteral("OK"));
    cancel->setObjectName(QStringLiteral("Cancel"));
    ok->setDefault(true);

    auto* grid = new QGridLayout(w);
    grid->addWidget(new QLabel(QStringLiteral("Output:"), w), 0, 0);
    grid->addWidget(output, 0, 1, 1, 3);
    grid->addWidget(all, 1, 0, 1, 4);
    grid->addWidget(range, 2, 0);
    grid->addWidget(from, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("to"), w), 2, 2);
    grid->addWidget(to, 2, 3);
    grid->addWidget(copiesLabel, 3, 0);
    grid->addWidget(copies, 3, 1);
    grid->addWidget(ok, 4, 2);
    grid->addWidget(cancel, 4, 3);

    QSettings& s = rt_.settings();
    s.beginGroup(kAskPagesSection);
    const int last = output->findText(s.value(QStringLiteral("Output")).toString());
    s.endGroup();
    // A printer that no longer exists is not found, and the first entry stays selected.
    if (last >= 0)
        output->setCurrentIndex(last);
    // a PDF file is one copy
    auto copiesFollow = [output, copies] { copies->setEnabled(output->currentText() != kPdfTarget); };
    connect(output, &QComboBox::currentIndexChanged, copies, copiesFollow);
    // The stored output was selected before the connection, so the copies field is adjusted once
    // by hand.
    copiesFollow();
    w->adjustSize();
    // After adjustSize(), so that the position is restored for a window that already has its size.
    rt_.restorePosition(kAskPagesSection, w);

    // Used by OK and by Cancel, so the output last selected is remembered even when nothing is
    // printed.
    auto keep = [this, w, output] {
        rt_.savePosition(kAskPagesSection, w);
        QSettings& st = rt_.settings();
        st.beginGroup(kAskPagesSection);
        st.setValue(QStringLiteral("Output"), output->currentText());
        st.endGroup();
    };
    connect(cancel, &QPushButton::clicked, w, [w, keep] {
        keep();
        w->close();
    });
    connect(ok, &QPushButton::clicked, w, [this, w, keep, output, range, from, to, copies] {
        keep();
        // Zero stands for no limit, which makes "All pages" the pair 0, 0. A range typed backwards
        // shrinks to its first page: from 5 to 2 prints page 5 alone.
        const int first = range->isChecked() ? from->value() : 0;
        const int lastPage = range->isChecked() ? std::max(from->value(), to->value()) : 0;
        // Read before close(), because the dialog deletes itself when it closes and its fields go
        // with it.
        const QString target = output->currentText();
        const int count = copies->value();
        w->close();
        if (target == kPdfTarget) {
            choosePdfFile(first, lastPage);
            return;
        }
        // The printer is made for this one job, apart from printer_, which serves the view.
        QPrinter printer(QPrinterInfo::printerInfo(target), QPrinter::HighResolution);
        if (!print(printer, first, lastPage, count))
            emit failed(QStringLiteral("The printer %1 cannot be used.").arg(target));
    });
    w->show();
}

void ReportPreview::choosePdfFile(int from, int to)
{
    FileChoice choice;
    choice.mode = FileChoice::Mode::Save;
    choice.title = QStringLiteral("Save PDF File");
    choice.filters = {QStringLiteral("PDF (*.PDF *.pdf)"), QStringLiteral("All (*.*)")};
    // The answer comes later through this callback, so the page range is captured by value.
    FileChooserWindow* w = chooseFile(this, choice, [this, from, to](const QString& chosen, const QString&) {
        QString path = chosen;
        // A bare name gets an extension: "report" becomes "report.PDF", while "report.old" stays
        // as typed.
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".PDF");
        savePdf(path, from, to);
    });
    w->setObjectName(QStringLiteral("SavePdfFile"));
}

void ReportPreview::savePdf(const QString& path, int from, int to)
{
    // One save at a time: a request made while another runs is dropped without a signal.
    if (busy_)
        return;
    busy_ = true;
    savePagesAsPdf(pages_, layout_, info_, path, from, to, this, [this](bool ok, const QString& error) {
        // Released before the signals go out, so a receiver can start the next save at once.
        busy_ = false;
        if (ok)
            emit printed();
        else
            emit failed(error);
    });
}

bool ReportPreview::print(QPrinter& printer, int from, int to, int copies)
{
    const int n = pageCount();
    // The range follows the same rule as in writePagesToPdf: 0 means no limit, and an end past the
    // last page is cut back.
    const int first = from > 0 ? from : 1;
    const int last = to > 0 ? std::min(to, n) : n;
    // The recordings count from the corner of the sheet, so the printer must not move the origin
    // to its printable area. This has to be set before the painter begins.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(layout_.size), layout_.orientation, QMarginsF(0, 0, 0, 0)));
    printer.setDocName(jobName_);
    printer.setCreator(info_.creator);
    QPainter p;
    // The range is tested first, so an empty one does not start a print job. The caller reports
    // the failure; this method only returns false.
    if (first > last || !p.begin(&printer))
        return false;
    // Copies are printed as whole sets: two copies of pages 2 to 3 come out as 2, 3, 2, 3. A count
    // below 1 still prints one.
    for (int copy = 0; copy < std::max(copies, 1); ++copy)
        for (int i = first; i <= last; ++i) {
            // Every sheet but the very first needs a new page, including the first one of each
            // further copy.
            if (copy > 0 || i > first)
                printer.newPage();
            paintRecordedPage(p, pages_[static_cast<size_t>(i - 1)]);
        }
    // Ending the painter completes the job, so printed() goes out only afterwards.
    p.end();
    emit printed();
    return true;
}

} // namespace qv::fw
