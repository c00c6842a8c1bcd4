// Reports declared as data: the page, the records read (table or view, order, range on a print key, bound
// conditions), the bands (page header and footer, detail, group headers and footers, summary), their controls and
// the totals. All positions are thousandths of an inch; colours are decimal numbers with red in the low byte.
// One engine (report_render.h) paints a declaration to PDF files, the printer and the print preview.
#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "database/backend.h"
#include "database/value.h"
#include "framework/window_decl.h"

namespace qv::fw {

// A rectangle in thousandths of an inch. A width or height of 0 leaves the size to the content.
struct PrintRect {
    int x = 0, y = 0, w = 0, h = 0;
};

enum class ReportControlKind {
    Text,       // fixed text
    Field,      // a field, total, variable or process-wide value formatted by its picture
    Check,      // a box with its text, ticked when the value is 1
    Box,        // a rectangle: border and fill
    Line,       // from (x, y) to (x + w, y + h)
    Image,      // a picture file of the program (logo …), checked to be a picture
    Photo,      // the picture file a field names, fitted into the area less `margin`
    PageNumber, // the page number, picture "@pPage <<#p" unless given
    DateStamp,  // the date the report opened, picture "@D17" unless given
    TimeStamp,  // the time the report opened, picture "@T7" unless given
    Barcode,    // a value drawn as a Code 128 barcode filling the area (framework/barcode.h)
};

// Placement flags of printed text (left-aligned unless told).
namespace rf {
constexpr unsigned Center = 1u << 0;
constexpr unsigned Right = 1u << 1;
constexpr unsigned Wrap = 1u << 2; // text wrapped inside its area (memos, notes)
} // namespace rf

struct ReportControl {
    ReportControlKind kind = ReportControlKind::Text;
    PrintRect at;
    QString text;         // Text / Check caption; Image: the picture's file name
    QString use;          // Field / Check / Photo: "CM:FULLNAMEC", a total, a variable or a process-wide value
    QString picture;      // "@n-6.2B", "@s30", "@D17" …
    FontDecl font;        // all defaults = the band's font
    int color = kNoColor; // text and line colour; default black
    int fill = kNoColor;  // Box: fill colour; text and values: an opaque ground under them; none = not filled
    int border = 10;      // Box / Line / Check: pen width (0 = no border)
    unsigned flags = 0;   // rf::…
    int margin = 0;       // Photo: space left free on each side of the area

    ReportControl& withFont(FontDecl f)
    {
        font = std::move(f);
        return *this;
    }
    ReportControl& withFlags(unsigned f)
    {
        flags |= f;
        return *this;
    }
    ReportControl& withColor(int c)
    {
        color = c;
        return *this;
    }
    ReportControl& withFill(int c)
    {
        fill = c;
        return *this;
    }
    ReportControl& withBorder(int width)
    {
        border = width;
        return *this;
    }
};

ReportControl textAt(const QString& text, PrintRect at);
ReportControl fieldAt(const QString& use, const QString& picture, PrintRect at);
ReportControl checkAt(const QString& text, const QString& use, PrintRect at);
ReportControl boxAt(PrintRect at, int fill = kNoColor);
ReportControl lineAt(PrintRect at);
ReportControl imageAt(const QString& file, PrintRect at);
ReportControl photoAt(const QString& use, PrintRect at, int margin = 0);
ReportControl barcodeAt(const QString& use, PrintRect at);
ReportControl pageNumberAt(PrintRect at, const QString& picture = QStringLiteral("@pPage <<#p"));
ReportControl dateStampAt(PrintRect at, const QString& picture = QStringLiteral("@D17"));
ReportControl timeStampAt(PrintRect at, const QString& picture = QStringLiteral("@T7"));

// A band. Page header and footer stand at (x, y) on every page; the other bands flow down the page body, `x` being
// their offset from the body's left edge and `y` from where the flow stands (a negative `y` starts the band above
// the body's top); the flow goes on under the band. A band with no controls and no height prints nothing.
struct ReportBand {
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<ReportControl> controls;
    FontDecl font;               // all defaults = the report's font
    bool pageBreakAfter = false; // the next band starts a new page (one record per page)

    bool isEmpty() const { return controls.empty() && height == 0; }
};

// A page header or footer standing at `at` on every page.
ReportBand bandAt(PrintRect at, std::vector<ReportControl> controls);
// A flowing band (detail, group header or footer, summary) of `height`.
ReportBand flowingBand(int height, std::vector<ReportControl> controls);

class ReportScope;
using ReportPredicate = std::function<bool(const ReportScope&)>;

// A total: the count of records, or the sum of a numeric field (exact decimal), over a group or the whole run; or
// the one value (`Same`) the field or term takes on every record counted, shown blank when they differ or none counts.
struct ReportTotal {
    enum Kind { Count, Sum, Same };
    QString name; // what controls `use` to show it ("TOTALCOMPETITORS")
    Kind kind = Count;
    QString field;        // Sum, Same: the field added up or compared
    ReportPredicate when; // only records for which it holds count; empty = every record
    // Sum: the amount each record adds, computed from it (a mark times that record's own fee …); empty = `field`.
    std::function<db::DecimalValue(const ReportScope&)> term = {};
};

// A group break: a new group starts whenever the value of `by` changes from one record to the next.
struct ReportGroup {
    QString by; // "CM:DOJONAME"
    ReportBand header;
    ReportBand footer;               // printed with the last record of the group still current
    std::vector<ReportTotal> totals; // reset when the group starts, shown in its footer
};

// A bound condition on the records read: the field compared with a constant, or with a process-wide value taken
// when the report starts (`global`).
struct ReportCondition {
    QString field; // "ET:CODIGODEEVENTO"
    db::CompareOp op = db::CompareOp::Eq;
    db::Value value;
    QString global; // "ActiveTournamentCode": compare with this process-wide value instead of `value`
    bool noCase = false;

    static ReportCondition compare(const QString& field, db::CompareOp op, db::Value value)
    {
        return {field, op, std::move(value), {}, false};
    }
    static ReportCondition equalsGlobal(const QString& field, const QString& global)
    {
        return {field, db::CompareOp::Eq, {}, global, false};
    }
};

struct ReportSource {
    QString table; // the primary table, by name or prefix ("KataEvent", "KE")
    QString key;   // its order key ("KE:KEYNUMERODECOMPETICION")
    struct Join {
        QString table;
        bool inner = false;
    };
    std::vector<Join> joins; // tables joined through the dictionary's relations (a view)
    // A record of the primary table that its joins match several times (two categories of one name) prints once,
    // with its first match; false: once per match.
    bool oncePerRecord = false;

    // Range on a print key: only records whose `rangeField` equals the process-wide LONG `printKey`, as it was
    // when the report started. A key of 0 selects nothing.
    QString rangeField;
    QString printKey;

    std::vector<ReportCondition> conditions;
    ReportPredicate accept; // a further test of each record in C++ (sums of marks …); empty = every record
};

// An entry of the "Select the Order" window: its name and the fields it appends to the order, each with '+'
// (ascending) or '-' (descending): "+KE212:Modalidad". They sort records equal in the primary key.
struct ReportOrderChoice {
    QString name;
    QStringList fields;
};

struct ReportPage {
    QPageSize::PageSizeId size = QPageSize::Letter;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    PrintRect body{250, 250, 8000, 10000}; // where the flowing bands go
};

// The creator a program's reports name in their PDFs when the report names none; the application's name until the
// program sets its own.
void setReportCreator(const QString& creator);
QString reportCreator();

struct ReportDecl {
    QString name;             // procedure name: error handler, settings section
    QString title;            // the print job's name ("ScoreBoard Report"); a PDF's title is kPdfTitle
    QString previewTitle;     // the print preview's caption, where reports share a job name; empty = the title
    QString documentName;     // the PDF's producer and subject; empty = the name
    QString creator;          // the PDF's creator; empty = the program's (reportCreator())
    QString progressCaption;  // "Report KataEvent"; empty = "Report " + table
    bool savePosition = true; // the progress window's position in the report's settings section
    ReportPage page;
    FontDecl font{QStringLiteral("Microsoft Sans Serif"), 8};

    ReportSource source;
    std::vector<ReportOrderChoice> orderChoices; // empty = no "Select the Order" window

    ReportBand pageHeader;
    ReportBand pageFooter;
    std::vector<ReportGroup> groups; // outermost first
    ReportBand detail;
    ReportBand summary; // after the last record

    std::vector<ReportTotal> totals; // whole-run totals, counted before the first page so every page can show them
    QStringList variables;           // names that onRecord may set and controls may show
    std::function<void(ReportScope&)> onRecord; // runs for each selected record before its bands print
};

// What hooks and predicates see of the record being printed.
class ReportScope {
public:
    virtual ~ReportScope() = default;
    // A field of the view ("CM:FULLNAMEC"), a total, a variable or a process-wide value (as captured at start).
    virtual db::Value value(const QString& name) const = 0;
    virtual void setVariable(const QString& name, const db::Value& v) = 0;
    virtual bool isFirstRecord() const = 0;
    virtual int page() const = 0;
};

} // namespace qv::fw
