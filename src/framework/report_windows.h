// The windows of a report run: the progress window and "Select the Order" (declared, built by the window builder),
// and the print preview with its page-and-output window. The preview keeps its window in the settings section
// "_PreviewWindow_" and the page window in "_PreviewAskPagesWindow_".
#pragma once

#include <QPicture>
#include <QPointer>
#include <QWidget>
#include <deque>

#include "framework/report_decl.h"
#include "framework/report_render.h"
#include "framework/window_decl.h"

class QPrinter;
class QPrintPreviewWidget;
class QLabel;

namespace qv::fw {

class Runtime;

inline const QString kPreviewSection = QStringLiteral("_PreviewWindow_");
inline const QString kAskPagesSection = QStringLiteral("_PreviewAskPagesWindow_");
inline const QString kPdfTarget = QStringLiteral("PDF File");

// The progress window: thermometer, user text, percentage and "Cancel".
WindowDecl progressWindowDecl(const ReportDecl& report);
// "Select the Order": the report's order names in a list, "&OK" and "&Cancel".
WindowDecl orderWindowDecl(const ReportDecl& report);

// Places a window as the runtime places procedure windows: an MDI child when there is an MDI area, else a top-level
// window. Returns the frame (the MDI sub-window or the window itself).
QWidget* placeWindow(Runtime& rt, QWidget* w, const QString& caption);
// The frame of a placed window.
QWidget* frameOf(QWidget* w);
// Shows a placed frame where `section` of the settings file keeps it (when `keeps`), else in the middle of the area it
// opens in.
void showKeptOrCentred(Runtime& rt, QWidget* frame, const QString& section, bool keeps);

// The print preview of a finished run: the pages to look through and zoom, and "Print…", which asks for the pages
// and the output (a printer or "PDF File").
class ReportPreview : public QWidget {
    Q_OBJECT
public:
    ReportPreview(Runtime& rt, const ReportDecl& report, std::deque<QPicture> pages, QWidget* parent = nullptr);
    ~ReportPreview() override;

    int pageCount() const { return static_cast<int>(pages_.size()); }
    QPrintPreviewWidget* view() const { return view_; }
    QWidget* askWindow() const { return ask_; }

    // Opens the window that asks for the pages and the output.
    void askOutput();
    // The pages [from, to] (1-based; 0 = all) into a PDF file, written on a thread of its own; printed() follows.
    void savePdf(const QString& path, int from = 0, int to = 0);
    // The pages [from, to] on a printer, `copies` times over in one job (each copy whole, in page order);
    // printed() follows. False when the printer cannot be used.
    bool print(QPrinter& printer, int from = 0, int to = 0, int copies = 1);
    // Keeps the window's place and zoom in "_PreviewWindow_" (done by itself when it closes).
    void saveSettings();
    bool isClosing() const { return closing_; }

signals:
    void printed();
    void failed(const QString& message);
    void closed();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void paintPages(QPrinter* printer);
    void choosePdfFile(int from, int to);
    void goToPage(int page);
    void showPage();

    Runtime& rt_;
    ReportPage layout_;
    PdfInfo info_;
    QString jobName_; // the print job's name
    std::deque<QPicture> pages_;
    QPrinter* printer_ = nullptr;
    QPrintPreviewWidget* view_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    bool openedAtTop_ = false;
    QPointer<QWidget> ask_;
    bool busy_ = false;
    bool closing_ = false;
};

} // namespace qv::fw
