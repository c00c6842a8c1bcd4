// The painting half of the report engine: where pages go (a PDF file streamed page by page, or pictures kept for
// the preview), how a band and its controls are painted, and how bands flow down pages. Everything here works in
// thousandths of an inch and may run on any thread.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QSaveFile>
#include <deque>
#include <functional>
#include <memory>

#include "framework/picture.h"
#include "framework/report_decl.h"

class QPdfWriter;

namespace qv::fw {

// The font a report asks for, on the fonts we ship (the builder's face mapping: "Arial", "MS Sans Serif" → Liberation
// Sans …). Sizes become pixels of a thousandth of an inch.
QFont reportFont(const FontDecl& f);
// A decimal colour with red in the low byte; `fallback` for kNoColor.
QColor reportColor(int decimal, QColor fallback = Qt::black);
// The effective font of a control inside a band inside a report: a declaration left at its defaults inherits.
FontDecl inheritFont(const FontDecl& own, const FontDecl& outer);

// Page geometry of a declaration, in thousandths of an inch.
QSize pageSizeThou(const ReportPage& page);

// Where the pages of a run go. beginPage() gives a painter whose units are thousandths of an inch from the page's
// top-left corner.
class PageSink {
public:
    virtual ~PageSink() = default;
    virtual QPainter* beginPage() = 0;
    virtual void endPage() = 0;
    // Ends the output: keeps it when `keep`, throws it away otherwise. False when it could not be written.
    virtual bool close(bool keep) = 0;
    virtual QString error() const { return {}; }
};

// The document information of a PDF file.
struct PdfInfo {
    QString title;
    QString creator;
    QString producer; // also the subject
};

// The title of every PDF the reports write.
inline const QString kPdfTitle = QStringLiteral("PDF Report");

class PdfTail;

// A PDF file written page by page (nothing of a finished page is kept in memory). The file appears only when the
// output is closed with `keep`; a cancelled or failed run leaves any earlier file of that name untouched.
class PdfSink : public PageSink {
public:
    PdfSink(const QString& path, const ReportPage& page, PdfInfo info);
    ~PdfSink() override;
    QPainter* beginPage() override;
    void endPage() override {}
    bool close(bool keep) override;
    QString error() const override { return error_; }
    int pages() const { return pages_; }

private:
    QSaveFile file_;
    std::unique_ptr<PdfTail> tail_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
    ReportPage page_;
    PdfInfo info_;
    int pages_ = 0;
    QString error_;
};

// Pages recorded as pictures, for the preview and for printing or saving from it.
class PictureSink : public PageSink {
public:
    explicit PictureSink(const ReportPage& page) : size_(pageSizeThou(page)) {}
    QPainter* beginPage() override;
    void endPage() override;
    bool close(bool keep) override;
    std::deque<QPicture> takePages() { return std::move(pages_); }

private:
    QSize size_;
    std::deque<QPicture> pages_;
    QPainter painter_;
};

// Replays recorded pages: onto any paint device whose painter `p` is active (printer with full-page origin,
// PDF writer, image), scaled from thousandths of an inch to the device's resolution.
void paintRecordedPage(QPainter& p, const QPicture& page);
// Saves pages [from, to] (1-based, inclusive; 0 = all) of a recording as a PDF file.
bool writePagesToPdf(const std::deque<QPicture>& pages, const ReportPage& layout, const PdfInfo& info,
                     const QString& path, int from, int to, QString* error = nullptr);

// ---------------------------------------------------------------------------------------------- compiled bands

// Where a control's value comes from, resolved once when the run starts.
struct ValueRef {
    enum Source { None, Field, Total, Variable, Global, Page, Date, Time };
    Source source = None;
    int table = -1; // Field: dictionary index of the table; Total/Variable/Global: index
    int index = -1; // Field: field index
};

class ValueSource {
public:
    virtual ~ValueSource() = default;
    virtual db::Value value(const ValueRef& ref) const = 0;
};

// Pictures read only as pictures: program pictures once per run, photos per record (relative names from the
// photo folder, absolute names wherever the user chose them).
class ImageCache {
public:
    explicit ImageCache(QString photoFolder) : photoFolder_(std::move(photoFolder)) {}
    static QImage load(const QString& path); // null when the file is missing or not a picture
    QImage photo(const QString& stored) const;

private:
    QString photoFolder_;
};

struct CompiledControl {
    const ReportControl* decl = nullptr;
    ValueRef ref;
    Picture picture;
    QFont font;
    QColor color;
    Qt::Alignment align;
    QImage image; // Image: the program picture, loaded once
};

struct CompiledBand {
    const ReportBand* decl = nullptr;
    std::vector<CompiledControl> controls;
    bool isEmpty() const { return !decl || decl->isEmpty(); }
    int height() const { return decl ? decl->height : 0; }
};

void paintBand(QPainter& p, const CompiledBand& band, QPoint origin, const ValueSource& values,
               const ImageCache& images);

// Bands flowing down pages: a page opens with the first band that needs it (page header drawn then), a flowing band
// that does not fit in what is left of the body goes to the next page, and the page footer is drawn as a page closes.
class Paginator {
public:
    Paginator(PageSink& sink, const ReportPage& page, const CompiledBand& header, const CompiledBand& footer,
              const ValueSource& values, const ImageCache& images);
    void print(const CompiledBand& band);
    void finish(); // closes the open page
    int page() const { return page_; }

private:
    void openPage();
    void closePage();

    PageSink& sink_;
    const ReportPage& layout_;
    const CompiledBand& header_;
    const CompiledBand& footer_;
    const ValueSource& values_;
    const ImageCache& images_;
    QPainter* painter_ = nullptr;
    int page_ = 0;
    int y_ = 0;
    bool breakPending_ = false;
};

} // namespace qv::fw
