/*
 * Turns compiled bands into pages, and pages into a PDF file or recorded pictures. Paginator gets
 * a painter from a PageSink when a band needs a page, paintBand draws the controls with values
 * from a ValueSource, and the page ends when the next band needs a new one or the run finishes.
 * Both sinks give painters in thousandths of an inch, so the drawing code is the same for both.
 * PdfSink completes its file in close(), where the painter has to end before the trailer can be
 * read and extended. writePagesToPdf replays recorded pictures through that same sink.
 */
#include "framework/report_render.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QRegularExpression>
#include <algorithm>

#include "framework/barcode.h"
#include "framework/builder.h"
#include "framework/picture_path.h"
#include "framework/picture_view.h"

namespace qv::fw {

namespace {

// A point is 1/72 inch, so 8 points come to about 111 thousandths.
constexpr double kThouPerPoint = 1000.0 / 72.0;

bool isDefault(const FontDecl& f)
{
    // The colour counts too: a declaration that sets nothing but a colour is not a default one,
    // and inheritFont then merges it field by field.
    return f.face.isEmpty() && f.size == 0 && f.weight == 0 && !f.italic && !f.underline && f.color == kNoColor;
}

QString xmlText(const QString& s)
{
    // An ampersand or an angle bracket in a title would otherwise break the XML packet.
    return s.toHtmlEscaped();
}

QByteArray xmpMetadata(const PdfInfo& info)
{
    const QString alt = QStringLiteral("<rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt>");
    // All four values go in through one arg() call, which replaces the markers in a single pass,
    // so a title that itself contains %2 stays as it is.
    QString xmp =
        QStringLiteral("<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                       "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                       " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                       "  <rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
                       "    xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
                       "   <dc:title>%1</dc:title>\n"
                       "   <dc:description>%2</dc:description>\n"
                       "   <pdf:Producer>%3</pdf:Producer>\n"
                       "   <pdf:Keywords></pdf:Keywords>\n"
                       "   <xmp:CreatorTool>%4</xmp:CreatorTool>\n"
                       "  </rdf:Description>\n"
                       " </rdf:RDF>\n"
                       "</x:xmpmeta>\n"
                       "<?xpacket end=\"w\"?>")
            .arg(alt.arg(xmlText(info.title)), alt.arg(xmlText(info.producer)), xmlText(info.producer),
                 xmlText(info.creator));
    return xmp.toUtf8();
}

// A text string of a PDF dictionary: UTF-16BE with its byte order mark, in hexadecimal.
QByteArray pdfText(const QString& s)
{
    // Hexadecimal needs no escaping of parentheses or backslashes; the letter A comes out as
    // FEFF0041 between the angle brackets.
    QByteArray out = "<FEFF";
    // The loop runs over UTF-16 units, so a character outside the basic plane gives its two
    // surrogates, four digits each.
    for (const QChar c : s)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out + '>';
}

// The document information that Qt's writer does not set (the subject, a producer of our own), added to a finished
// file as an incremental update: a new information dictionary, its cross-reference section and a trailer that
// points back at the writer's. `tail` is the end of the file as written, `size` its length; empty when the end is not
// a trailer this can follow.
QByteArray infoUpdate(const QByteArray& tail, qint64 size, const PdfInfo& info)
{
    // Anchored at the end, so only the startxref that closes the file counts; its offset becomes
    // /Prev of the new trailer.
    static const QRegularExpression startXref(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
    static const QRegularExpression sizeEntry(QStringLiteral("/Size\\s+(\\d+)"));
    static const QRegularExpression rootEntry(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)"));
    // Latin-1 maps each byte to one character, so binary bytes in the tail cannot upset the
    // search.
    const QString text = QString::fromLatin1(tail);
    const int trailer = text.lastIndexOf(QLatin1String("trailer"));
    const auto prev = startXref.match(text);
    if (trailer < 0 || !prev.hasMatch())
        return {};
    const QString dict = text.mid(trailer);
    const auto count = sizeEntry.match(dict);
    const auto root = rootEntry.match(dict);
    if (!count.hasMatch() || !root.hasMatch())
        return {};
    // /Size is one more than the highest object number, which makes it the first free number. With
    // /Size 12 the new dictionary is object 12 and the new trailer says 13.
    const qint64 object = count.captured(1).toLongLong();
    QByteArray out = "\n";
    // Offsets count from the start of the whole file, not of this update: with a size of 5000 and
    // the leading newline, the object starts at byte 5001.
    const qint64 at = size + out.size();
    out += QByteArray::number(object) + " 0 obj\n<<\n/Title " + pdfText(info.title) + "\n/Author ()\n/Subject " +
           pdfText(info.producer) + "\n/Keywords ()\n/Creator " + pdfText(info.creator) + "\n/Producer " +
           pdfText(info.producer) + "\n/CreationDate (D:" +
           QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)\n>>\nendobj\n";
    const qint64 xref = size + out.size();
    // A cross-reference entry has to be exactly 20 bytes, hence the ten-digit offset, the
    // five-digit generation and the blank before the newline.
    out += "xref\n" + QByteArray::number(object) + " 1\n" + QByteArray::number(at).rightJustified(10, '0') +
           " 00000 n \ntrailer\n<<\n/Size " + QByteArray::number(object + 1) + "\n/Info " + QByteArray::number(object) +
           " 0 R\n/Root " + root.captured(1).toLatin1() + "\n/Prev " + prev.captured(1).toLatin1() +
           "\n>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

} // namespace

// What the writer writes goes on to the file; the device keeps the last bytes, where the trailer stands.
class PdfTail : public QIODevice {
public:
    // The file is held by reference and must outlive this device; PdfSink declares file_ before
    // tail_ so that it is destroyed later.
    explicit PdfTail(QIODevice& to) : to_(to) {}
    bool isSequential() const override { return true; }
    const QByteArray& tail() const { return tail_; }
    qint64 written() const { return written_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 n) override
    {
        // Only the bytes the file accepted are counted and kept, so written() stays the file's
        // real length, on which the offsets in infoUpdate depend.
        const qint64 w = to_.write(data, n);
        if (w > 0) {
            written_ += w;
            tail_.append(data, w);
            if (tail_.size() > kKept)
                tail_.remove(0, tail_.size() - kKept);
        }
        return w;
    }

private:
    // Has to cover everything from the last trailer keyword to the end of the file. When it does
    // not, infoUpdate returns nothing and the file goes out without the addition.
    static constexpr int kKept = 4096;
    QIODevice& to_;
    QByteArray tail_;
    qint64 written_ = 0;
};

namespace {

// A control without a value source prints its declared text; the others pass their current value
// through the control's picture.
QString textOf(const CompiledControl& c, const ValueSource& values)
{
    if (c.ref.source == ValueRef::None)
        return c.decl->text;
    return c.picture.format(values.value(c.ref));
}

void drawText(QPainter& p, const CompiledControl& c, const QRectF& r, const QString& text)
{
    p.setFont(c.font);
    p.setPen(c.color);
    // Unwrapped text may run past its area, so a control left at zero width or height still shows
    // its text; the label in drawCheck relies on this.
    int flags = static_cast<int>(c.align) | Qt::AlignTop;
    if (c.decl->flags & rf::Wrap)
        flags |= Qt::TextWordWrap;
    else
        flags |= Qt::TextSingleLine | Qt::TextDontClip;
    p.drawText(r, flags, text);
}

// An opaque ground under a text or a value, with no border: it hides whatever the band printed there before (the end
// of a label that runs under the value). An area left to its content is the text's width and one line high.
void fillUnder(QPainter& p, const CompiledControl& c, const QRectF& r, const QString& text)
{
    // The font is sized in pixels of a thousandth of an inch, so these metrics are already in page
    // units.
    const QFontMetricsF metrics(c.font);
    const double w = r.width() > 0 ? r.width() : metrics.horizontalAdvance(text);
    const double h = r.height() > 0 ? r.height() : metrics.height();
    p.fillRect(QRectF(r.x(), r.y(), w, h), reportColor(c.decl->fill));
}

QPen penOf(const CompiledControl& c)
{
    // A Qt pen of width 0 still draws a hairline, so a missing border has to become no pen at all.
    if (c.decl->border <= 0)
        return Qt::NoPen;
    QPen pen(reportColor(c.decl->color), c.decl->border);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void drawCheck(QPainter& p, const CompiledControl& c, const QRectF& r, bool ticked)
{
    // The box is as high as the area but at most 120 thousandths, and exactly 120 when the area
    // has no height.
    const double side = r.height() > 0 ? std::min(r.height(), 120.0) : 120.0;
    const QRectF box(r.x(), r.y(), side, side);
    p.setPen(penOf(c));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    if (ticked) {
        // The tick is twice as thick as the border and at least 12 thousandths: a border of 4
        // gives 12, one of 10 gives 20.
        QPen tick(reportColor(c.decl->color), std::max(12, c.decl->border * 2));
        p.setPen(tick);
        const QPointF pts[3] = {{box.left() + side * 0.2, box.top() + side * 0.55},
                                {box.left() + side * 0.42, box.top() + side * 0.8},
                                {box.left() + side * 0.82, box.top() + side * 0.2}};
        p.drawPolyline(pts, 3);
    }
    if (!c.decl->text.isEmpty()) {
        // The label starts 40 thousandths after the box and gets the rest of the width: an area of
        // 1000 with a box of 120 leaves 840.
        const QRectF textArea(box.right() + 40, r.y(), r.width() > 0 ? std::max(0.0, r.width() - side - 40) : 0, 0);
        drawText(p, c, textArea, c.decl->text);
    }
}

void drawImage(QPainter& p, const QImage& img, const QRectF& r)
{
    if (img.isNull())
        return;
    // Each side is replaced on its own, without keeping proportions: a picture of 500 by 300 in an
    // area 1000 wide with no height is drawn 1000 by 300.
    QSizeF size = PicViewReport::naturalSize(img);
    if (r.width() > 0)
        size.setWidth(r.width());
    if (r.height() > 0)
        size.setHeight(r.height());
    p.drawImage(QRectF(r.topLeft(), size), img);
}

// Unlike drawImage, this leaves the target rectangle to fitPicture, which gets the margin for all
// four sides. A null image or an empty target draws nothing and the rest of the band goes on.
void drawPhoto(QPainter& p, const QImage& img, const QRectF& area, int margin)
{
    if (img.isNull())
        return;
    const QRectF target = fitPicture(PicViewReport::naturalSize(img), area, QMarginsF(margin, margin, margin, margin));
    if (!target.isEmpty())
        p.drawImage(target, img);
}

} // namespace

QFont reportFont(const FontDecl& f)
{
    QFont font = WindowBuilder::fontOf(f, QFont(QStringLiteral("Liberation Sans")));
    // 10 points become 139 pixels. A size that is not set counts as 8 points, and the lower bound
    // is there because Qt refuses a pixel size of 0.
    font.setPixelSize(std::max(1, qRound((f.size > 0 ? f.size : 8) * kThouPerPoint)));
    // Hinting would snap glyphs to a pixel grid, and text could then run differently when a
    // recorded page is replayed at another resolution.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QColor reportColor(int decimal, QColor fallback)
{
    return decimal < 0 ? fallback : WindowBuilder::colorOf(decimal);
}

// A declaration that sets anything takes over only a missing face, size or colour. Weight, italic
// and underline stay its own, so a control that asks just for bold inside an italic band is bold
// and upright.
FontDecl inheritFont(const FontDecl& own, const FontDecl& outer)
{
    if (isDefault(own))
        return outer;
    FontDecl f = own;
    if (f.face.isEmpty())
        f.face = outer.face;
    if (f.size == 0)
        f.size = outer.size;
    if (f.color == kNoColor)
        f.color = outer.color;
    return f;
}

QSize pageSizeThou(const ReportPage& page)
{
    // QPageSize gives the portrait size, so landscape swaps the sides: Letter is 8500 by 11000, or
    // 11000 by 8500 in landscape.
    const QSizeF inches = QPageSize(page.size).size(QPageSize::Inch);
    QSize s(qRound(inches.width() * 1000), qRound(inches.height() * 1000));
    if (page.orientation == QPageLayout::Landscape)
        s.transpose();
    return s;
}

// --------------------------------------------------------------------------------------------------- sinks

PdfSink::PdfSink(const QString& path, const ReportPage& page, PdfInfo info)
    : file_(path), page_(page), info_(std::move(info))
{
}

PdfSink::~PdfSink()
{
    // Discards a file that was never kept. After a successful close(true) the file is no longer
    // open, so this second call changes nothing.
    close(false);
}

// The file is opened with the first page, so a run that paints nothing creates none. Returns
// nullptr with error_ set when the file or the painter cannot be started.
QPainter* PdfSink::beginPage()
{
    if (!writer_) {
        if (!file_.open(QIODevice::WriteOnly)) {
            error_ = file_.errorString();
            return nullptr;
        }
        tail_ = std::make_unique<PdfTail>(file_);
        tail_->open(QIODevice::WriteOnly);
        writer_ = std::make_unique<QPdfWriter>(tail_.get());
        // 1000 dots per inch with zero margins make one painter unit a thousandth of an inch,
        // counted from the corner of the sheet.
        writer_->setResolution(1000);
        writer_->setPageLayout(QPageLayout(QPageSize(page_.size), page_.orientation, QMarginsF(0, 0, 0, 0)));
        writer_->setTitle(info_.title);
        writer_->setCreator(info_.creator);
        writer_->setDocumentXmpMetadata(xmpMetadata(info_));
        if (!painter_.begin(writer_.get())) {
            error_ = QStringLiteral("The PDF file %1 cannot be written.").arg(file_.fileName());
            return nullptr;
        }
    } else {
        // One painter stays active for the whole document; the first page comes with begin(), so
        // only later ones are asked for here.
        writer_->newPage();
    }
    ++pages_;
    return &painter_;
}

// Ending the painter makes the writer put out its trailer, so this has to come before the tail is
// read. If no page was begun, no file is open and the result depends only on error_.
bool PdfSink::close(bool keep)
{
    if (painter_.isActive())
        painter_.end();
    writer_.reset();
    if (!file_.isOpen())
        return error_.isEmpty();
    if (keep && error_.isEmpty() && tail_) {
        // the writer names only the title and the creator; the subject and our producer follow as an update
        const QByteArray update = infoUpdate(tail_->tail(), tail_->written(), info_);
        // An empty update is no failure: the file is then kept with the writer's own information.
        // A short write is one, and the whole file is discarded below.
        if (!update.isEmpty() && file_.write(update) != update.size())
            error_ = file_.errorString();
        tail_.reset();
    }
    if (keep && error_.isEmpty()) {
        if (file_.commit())
            return true;
        error_ = file_.errorString();
        return false;
    }
    file_.cancelWriting();
    file_.commit(); // discards: nothing replaces the target
    return error_.isEmpty();
}

QPainter* PictureSink::beginPage()
{
    // Adding at the end of a deque does not move the pages already there, and the painter draws
    // straight into the new element until endPage().
    pages_.emplace_back();
    painter_.begin(&pages_.back());
    return &painter_;
}

void PictureSink::endPage()
{
    if (painter_.isActive())
        painter_.end();
    // Without this the picture's bounds would be only the area that was painted on, not the whole
    // sheet.
    pages_.back().setBoundingRect(QRect(QPoint(0, 0), size_));
}

bool PictureSink::close(bool keep)
{
    // A run may stop in the middle of a page; the painter has to let go of the picture before the
    // pages are cleared or taken.
    if (painter_.isActive())
        endPage();
    if (!keep)
        pages_.clear();
    return true;
}

void paintRecordedPage(QPainter& p, const QPicture& page)
{
    // A picture plays itself scaled by the device's resolution over its own; what is left is its own resolution
    // over the thousandths of an inch it was recorded in.
    p.save();
    // With a picture of 96 dpi replayed at 600 dpi, a point recorded at 1000 is scaled to 96 here
    // and by 600/96 in playback, which gives 600 dots, one inch.
    p.scale(page.logicalDpiX() / 1000.0, page.logicalDpiY() / 1000.0);
    p.drawPicture(0, 0, page);
    p.restore();
}

bool writePagesToPdf(const std::deque<QPicture>& pages, const ReportPage& layout, const PdfInfo& info,
                     const QString& path, int from, int to, QString* error)
{
    // Of 5 pages, 3 to 9 means 3 to 5. A start of 7 leaves an empty range, and the function
    // returns false without opening a file.
    const int n = static_cast<int>(pages.size());
    const int first = from > 0 ? from : 1;
    const int last = to > 0 ? std::min(to, n) : n;
    PdfSink sink(path, layout, info);
    for (int i = first; i <= last; ++i) {
        QPainter* p = sink.beginPage();
        if (!p)
            break;
        paintRecordedPage(*p, pages[static_cast<size_t>(i - 1)]);
        sink.endPage();
    }
    // An error on any page closes the sink without keeping, so an earlier file at that path
    // survives.
    const bool ok = first <= last && sink.close(sink.error().isEmpty());
    if (error)
        *error = first > last ? QStringLiteral("There are no pages to save.") : sink.error();
    return ok;
}

// --------------------------------------------------------------------------------------------------- images

QImage ImageCache::load(const QString& path)
{
    return readPicture(path);
}

QImage ImageCache::photo(const QString& stored) const
{
    return loadPicture(stored, photoFolder_, PictureScope::Anywhere); // a photo the user chose
}

// --------------------------------------------------------------------------------------------------- bands

void paintBand(QPainter& p, const CompiledBand& band, QPoint origin, const ValueSource& values,
               const ImageCache& images)
{
    // Controls are painted in their declared order, so a later one covers what lies under it.
    for (const CompiledControl& c : band.controls) {
        const ReportControl& d = *c.decl;
        const QRectF r(origin.x() + d.at.x, origin.y() + d.at.y, d.at.w, d.at.h);
        switch (d.kind) {
        case ReportControlKind::Text:
        case ReportControlKind::Field:
        case ReportControlKind::PageNumber:
        case ReportControlKind::DateStamp:
        case ReportControlKind::TimeStamp: {
            const QString text = textOf(c, values);
            if (d.fill != kNoColor)
                fillUnder(p, c, r, text);
            drawText(p, c, r, text);
            break;
        }
        case ReportControlKind::Check:
            // Ticked only when the value compares equal to 1.
            drawCheck(p, c, r, db::compareValues(values.value(c.ref), db::Value{std::int64_t{1}}) == 0);
            break;
        case ReportControlKind::Box:
            p.setPen(penOf(c));
            // The painter is shared by all controls, so the brush is set even for an unfilled box;
            // otherwise an earlier fill would carry over.
            p.setBrush(d.fill == kNoColor ? QBrush(Qt::NoBrush) : QBrush(reportColor(d.fill)));
            p.drawRect(r);
            break;
        case ReportControlKind::Line:
            p.setPen(penOf(c));
            // Width and height are the offsets to the end point: a height of 0 gives a horizontal
            // line, a width of 0 a vertical one.
            p.drawLine(r.topLeft(), QPointF(r.x() + d.at.w, r.y() + d.at.h));
            break;
        case ReportControlKind::Image:
            drawImage(p, c.image, r);
            break;
        case ReportControlKind::Photo:
            drawPhoto(p, images.photo(db::valueText(values.value(c.ref))), r, d.margin);
            break;
        case ReportControlKind::Barcode:
            // Blanks around the value would otherwise be encoded as bars.
            drawCode128(p, r, db::valueText(values.value(c.ref)).trimmed());
            break;
        }
    }
}

// Everything is kept by reference, so the sink, layout, bands, values and images have to outlive
// the paginator.
Paginator::Paginator(PageSink& sink, const ReportPage& page, const CompiledBand& header, const CompiledBand& footer,
                     const ValueSource& values, const ImageCache& images)
    : sink_(sink), layout_(page), header_(header), footer_(footer), values_(values), images_(images)
{
}

void Paginator::openPage()
{
    painter_ = sink_.beginPage();
    if (!painter_)
        return;
    // Counted before the header is painted, so a page number in the header is already that of this
    // page.
    ++page_;
    y_ = layout_.body.y;
    breakPending_ = false;
    if (!header_.isEmpty())
        paintBand(*painter_, header_, {header_.decl->x, header_.decl->y}, values_, images_);
}

void Paginator::closePage()
{
    if (!painter_)
        return;
    // The footer is painted while the page number is still this page's, with the values that hold
    // at the moment the page closes.
    if (!footer_.isEmpty())
        paintBand(*painter_, footer_, {footer_.decl->x, footer_.decl->y}, values_, images_);
    sink_.endPage();
    painter_ = nullptr;
}

void Paginator::print(const CompiledBand& band)
{
    if (band.isEmpty())
        return;
    const int bottom = layout_.body.y + layout_.body.h;
    if (!painter_) {
        // A band moves on when it would pass the bottom: with the bottom at 10000 and y_ at 9700,
        // a height of 300 still fits and 400 does not. The test against body.y lets a band taller
        // than the body print on a fresh page instead of leaving that page empty.
        openPage();
    } else if (breakPending_ || (y_ + band.decl->y + band.height() > bottom && y_ > layout_.body.y)) {
        closePage();
        openPage();
    }
    if (!painter_)
        return;
    paintBand(*painter_, band, {layout_.body.x + band.decl->x, y_ + band.decl->y}, values_, images_);
    y_ += band.decl->y + band.height();
    // The break waits for the next band, so one asked for after the last band adds no blank page.
    breakPending_ = band.decl->pageBreakAfter;
}

void Paginator::finish()
{
    // Paints the last footer and ends the page; does nothing when no page is open.
    closePage();
}

} // namespace qv::fw
