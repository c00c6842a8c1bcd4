/*
 * Runs a report declaration from its records to a closed page sink, and holds the builders that
 * reports are declared with. A run first compiles the declaration, turning names into indexed
 * references and failing on unknown ones, then reads the selection through a view and passes each
 * accepted row to the bands. Whole-run totals need a reading pass of their own before the printing
 * pass. The table buffers of the run's context are the shared state: fields, predicates, totals
 * and bands read the current record from them, so whatever fills or swaps those buffers decides
 * what prints. Declaration and file errors travel as an internal exception that becomes a failed
 * outcome.
 */
#include "framework/report_engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>

#include "framework/icons.h"
#include "framework/picture_path.h"

namespace qv::fw {

// ------------------------------------------------------------------------------------------------ declarations

namespace {

// The optional arguments leave their strings empty; the fields not passed here keep the defaults
// of ReportControl, such as a pen width of 10 and no flags.
ReportControl made(ReportControlKind kind, PrintRect at, const QString& text = {}, const QString& use = {},
                   const QString& picture = {})
{
    ReportControl c;
    c.kind = kind;
    c.at = at;
    c.text = text;
    c.use = use;
    c.picture = picture;
    return c;
}

} // namespace

ReportControl textAt(const QString& text, PrintRect at)
{
    return made(ReportControlKind::Text, at, text);
}

ReportControl fieldAt(const QString& use, const QString& picture, PrintRect at)
{
    return made(ReportControlKind::Field, at, {}, use, picture);
}

ReportControl checkAt(const QString& text, const QString& use, PrintRect at)
{
    return made(ReportControlKind::Check, at, text, use);
}

// A fill of kNoColor leaves the box unfilled, with just its border.
ReportControl boxAt(PrintRect at, int fill)
{
    ReportControl c = made(ReportControlKind::Box, at);
    c.fill = fill;
    return c;
}

ReportControl lineAt(PrintRect at)
{
    return made(ReportControlKind::Line, at);
}

ReportControl imageAt(const QString& file, PrintRect at)
{
    return made(ReportControlKind::Image, at, file);
}

// The margin is taken off each side of the area: a photo 1000 wide with a margin of 50 has 900
// left to fit into.
ReportControl photoAt(const QString& use, PrintRect at, int margin)
{
    ReportControl c = made(ReportControlKind::Photo, at, {}, use);
    c.margin = margin;
    return c;
}

ReportControl barcodeAt(const QString& use, PrintRect at)
{
    return made(ReportControlKind::Barcode, at, {}, use);
}

ReportControl pageNumberAt(PrintRect at, const QString& picture)
{
    return made(ReportControlKind::PageNumber, at, {}, {}, picture);
}

ReportControl dateStampAt(PrintRect at, const QString& picture)
{
    return made(ReportControlKind::DateStamp, at, {}, {}, picture);
}

ReportControl timeStampAt(PrintRect at, const QString& picture)
{
    return made(ReportControlKind::TimeStamp, at, {}, {}, picture);
}

// The rectangle becomes the band's own position and size; the controls keep the positions they
// were given.
ReportBand bandAt(PrintRect at, std::vector<ReportControl> controls)
{
    ReportBand b;
    b.x = at.x;
    b.y = at.y;
    b.width = at.w;
    b.height = at.h;
    b.controls = std::move(controls);
    return b;
}

// Only the height is set: the offsets and the width stay 0, so the band starts where the flow
// stands.
ReportBand flowingBand(int height, std::vector<ReportControl> controls)
{
    return bandAt({0, 0, 0, height}, std::move(controls));
}

// ------------------------------------------------------------------------------------------------ inputs

ReportInputs ReportInputs::capture(db::Globals& globals, const QString& order)
{
    // The snapshot fixes the process-wide values for the whole run, so a value changed while the
    // report prints does not alter its conditions or its pages.
    return {globals.snapshot(), order};
}

// Looks a value up by name, ignoring case and surrounding spaces. The pointer refers into this
// object's own list, so it lasts no longer than the inputs do; null means that no value has that
// name.
const db::Value* ReportInputs::global(const QString& name) const
{
    const std::string wanted = db::upper(name.trimmed().toStdString());
    for (const auto& [n, v] : globals)
        if (db::upper(n) == wanted)
            return &v;
    return nullptr;
}

// ------------------------------------------------------------------------------------------- environment

ReportEnvironment ReportEnvironment::forDatabase(const db::Database& db)
{
    const auto& o = db.options();
    ReportEnvironment env;
    // The order matters, because imagePath takes the first folder that has the file: a picture in
    // assets wins over one of the same name beside the program.
    env.imageFolders = {QDir(o.programFolder).filePath(QStringLiteral("assets")), o.programFolder};
    env.photoFolder = o.dataFolder;
    return env;
}

QString ReportEnvironment::imagePath(const QString& name) const
{
    // A name whose local form starts with '~' is resolved by itself; neither the image folders nor
    // the built-in pictures are tried for it.
    if (localPath(name).startsWith(QLatin1Char('~')))
        return resolvePicturePath(name);
    for (const QString& folder : imageFolders) {
        const QString path = resolvePicturePath(name, folder);
        if (!path.isEmpty() && QFileInfo(path).isFile())
            return path;
    }
    // Reached when no folder holds the picture as a regular file, so a file on disk replaces the
    // built-in picture of that name.
    return builtInPicture(name);
}

namespace {
// Held for each read and write of the creator below, so reports on different threads can ask for
// it while the program sets it.
std::mutex creatorMutex;
QString& programCreator()
{
    static QString creator;
    return creator;
}
} // namespace

void setReportCreator(const QString& creator)
{
    std::lock_guard lock(creatorMutex);
    programCreator() = creator;
}

QString reportCreator()
{
    std::lock_guard lock(creatorMutex);
    // The fallback is looked up at each call, so setting an empty creator brings the application's
    // name back.
    return programCreator().isEmpty() ? QCoreApplication::applicationName() : programCreator();
}

// The title is the same constant for each report; what tells the PDFs apart is the document name,
// or the declaration's name when that is empty.
PdfInfo pdfInfoOf(const ReportDecl& decl)
{
    return {kPdfTitle, decl.creator.isEmpty() ? reportCreator() : decl.creator,
            decl.documentName.isEmpty() ? decl.name : decl.documentName};
}

// ----------------------------------------------------------------------------------------------------- run

namespace {

// Brings a field's value to the exact decimal that totals work with. Text that is not a number,
// and values of other types, give the default decimal instead of an error, so one odd record does
// not stop the report.
db::DecimalValue toDecimal(const db::Value& v)
{
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return db::DecimalValue::fromInt(*i);
    if (const auto* d = std::get_if<db::DecimalValue>(&v))
        return *d;
    // Doubles pass through text with six decimals, which drops binary noise: 0.1 + 0.2 becomes
    // 0.300000, and 0.1234567 is rounded to 0.123457.
    if (const auto* r = std::get_if<double>(&v))
        return db::DecimalValue::parse(QByteArray::number(*r, 'f', 6).toStdString()).value_or(db::DecimalValue{});
    if (const auto* s = std::get_if<QString>(&v))
        return db::DecimalValue::parse(s->trimmed().toStdString()).value_or(db::DecimalValue{});
    return {};
}

// Tells the operators that compare whole values from the two that match a piece of text. The
// operand of the latter must stay as given, since a fragment need not be a valid value of the
// field's type.
bool comparesByValue(db::CompareOp op)
{
    return op != db::CompareOp::StartsWith && op != db::CompareOp::Contains;
}

// Ends a run from any depth; exec catches it and turns it into a failed outcome.
class Failure {
public:
    explicit Failure(QString why, bool reported = false) : why(std::move(why)), reported(reported) {}
    QString why;
    bool reported; // a file error the error handler has already shown
};

// The state of one run. Compiling appends to the member lists, so an object serves for one exec.
// It keeps references to the declaration, inputs, environment, sink and progress function, and
// pointers into the declaration, so these must outlive it.
class Run : public ValueSource, public ReportScope {
public:
    Run(db::Database& db, const ReportDecl& decl, const ReportInputs& inputs, const ReportEnvironment& env,
        PageSink& sink, const std::atomic<bool>* cancel, const std::function<void(int)>& progress)
        : db_(db), decl_(decl), inputs_(inputs), sink_(sink), cancel_(cancel), progress_(progress),
          images_(env.photoFolder), env_(env)
    {
    }

    ReportOutcome exec(const db::ThreadContext::ErrorHandler& onError);

    // ValueSource
    db::Value value(const ValueRef& ref) const override;
    // ReportScope
    db::Value value(const QString& name) const override;
    void setVariable(const QString& name, const db::Value& v) override;
    bool isFirstRecord() const override { return first_; }
    // 0 until the paginator exists, which is what predicates see during the totals pass.
    int page() const override { return paginator_ ? paginator_->page() : 0; }

private:
    // The running state of one total. For Same, `sum` holds the first counted value, not an
    // addition.
    struct TotalState {
        const ReportTotal* decl = nullptr;
        ValueRef field;
        db::DecimalValue sum;
        std::int64_t count = 0;
        bool differs = false; // Same: two counted records gave different values
    };
    // A condition already resolved to a field and converted to its type, kept so that the count
    // and the view of each pass use the same selection.
    struct ViewCondition {
        db::Field field;
        db::CompareOp op;
        db::Value value;
        bool noCase;
    };

    void compile();
    int tableIndex(const QString& nameOrPrefix) const;
    std::optional<ValueRef> resolve(const QString& use) const;
    std::optional<ValueRef> findField(const QString& name) const;
    ValueRef resolveField(const QString& name, const QString& what) const; // throws Failure
    CompiledBand compileBand(const ReportBand& band);
    void compileTotals(const std::vector<ReportTotal>& totals);
    void buildSelection();

    std::unique_ptr<db::View> openView() const;
    std::int64_t countSelection();
    bool cancelled() const { return cancel_ && cancel_->load(); }
    void report(int percent);
    // Reads the selection; `row` gets each accepted record (buffers filled). False when cancelled.
    bool scan(int progressFrom, int progressTo, const std::function<void()>& row);
    void accumulate(TotalState& t);
    void printRow();
    void printGroupEnds(int from);
    bool sameKey(const std::vector<db::Value>& a, const std::vector<db::Value>& b) const;
    std::vector<db::Value> primaryKeyValues() const;

    db::Database& db_;
    const ReportDecl& decl_;
    const ReportInputs& inputs_;
    PageSink& sink_;
    // May be null, and then the run cannot be cancelled.
    const std::atomic<bool>* cancel_;
    const std::function<void(int)>& progress_;
    ImageCache images_;
    const ReportEnvironment& env_;

    std::unique_ptr<db::ThreadContext> ctx_;
    int primary_ = -1;
    // Index of the order key within the primary table, or -1 when the declaration names none.
    int key_ = -1;
    std::vector<int> viewTables_; // dictionary indexes, primary first
    std::vector<ViewCondition> conditions_;
    // Empty when no order was chosen; rows then print as they are read, without being held back
    // for sorting.
    std::vector<std::pair<ValueRef, bool>> appendedOrder_; // (field, descending)

    std::vector<TotalState> totals_; // report totals first, then each group's
    size_t reportTotals_ = 0;
    std::vector<std::pair<size_t, size_t>> groupTotals_; // [begin, end) in totals_
    // Trimmed and in upper case. Each name has its value at the same index in variables_.
    QStringList variableNames_;
    std::vector<db::Value> variables_;

    CompiledBand header_, footer_, detail_, summary_;
    // The group lists (headers, footers, break fields, values, total ranges) share one index, with
    // the outermost group at 0.
    std::vector<CompiledBand> groupHeaders_, groupFooters_;
    std::vector<ValueRef> groupBy_;
    // The break values of the last printed row; the next row is compared with them.
    std::vector<db::Value> groupValues_;
    std::vector<db::Record> previous_; // the last printed row, for the group footers

    Paginator* paginator_ = nullptr;
    QDate date_;
    QTime time_;
    bool first_ = true;
    // Rows printed, not rows read: those refused by the source's test are not counted.
    int records_ = 0;
    // Starts at -1 so that a first report of 0 percent still goes out.
    int lastPercent_ = -1;
};

int Run::tableIndex(const QString& nameOrPrefix) const
{
    const db::TableDef* def = db_.schema().find(nameOrPrefix.trimmed().toStdString());
    return def ? db_.schema().tableIndex(def->name()) : -1;
}

// Splits "PREFIX:FIELD" and searches only the tables the report reads. A name without a colon, or
// with nothing before it, is no field. If a table with the right prefix lacks the field, the
// search goes on.
std::optional<ValueRef> Run::findField(const QString& name) const
{
    const int colon = name.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        return std::nullopt;
    const std::string prefix = db::upper(name.left(colon).trimmed().toStdString());
    const std::string field = name.mid(colon + 1).trimmed().toStdString();
    for (int t : viewTables_) {
        const db::TableDef& def = db_.schema().tables()[static_cast<size_t>(t)];
        if (db::upper(def.prefix()) != prefix)
            continue;
        const int f = def.fieldIndex(field);
        if (f >= 0)
            return ValueRef{ValueRef::Field, t, f};
    }
    return std::nullopt;
}

// For places that need a field and cannot work with a total or variable. `what` tells the reader
// of the message where in the declaration the name stands.
ValueRef Run::resolveField(const QString& name, const QString& what) const
{
    if (const auto ref = findField(name))
        return *ref;
    throw Failure(QStringLiteral("The report %1 names %2 (%3), which is not a field of the tables it reads.")
                      .arg(decl_.name, name, what));
}

// Finds what a name stands for; the first match wins, in the order total, variable, field,
// process-wide value. A total therefore hides a process-wide value of the same name. Totals,
// variables and process-wide values have one index, which is kept in the reference's table slot.
std::optional<ValueRef> Run::resolve(const QString& use) const
{
    const QString wanted = use.trimmed().toUpper();
    for (size_t i = 0; i < totals_.size(); ++i)
        if (totals_[i].decl->name.trimmed().toUpper() == wanted)
            return ValueRef{ValueRef::Total, static_cast<int>(i)};
    const auto v = variableNames_.indexOf(wanted);
    if (v >= 0)
        return ValueRef{ValueRef::Variable, static_cast<int>(v)};
    if (const auto field = findField(use))
        return field;
    const std::string g = db::upper(use.trimmed().toStdString());
    for (size_t i = 0; i < inputs_.globals.size(); ++i)
        if (db::upper(inputs_.globals[i].first) == g)
            return ValueRef{ValueRef::Global, static_cast<int>(i)};
    return std::nullopt;
}

CompiledBand Run::compileBand(const ReportBand& band)
{
    CompiledBand out;
    out.decl = &band;
    // Fonts are inherited in two steps: the band takes what it leaves open from the report, and
    // each control takes what it leaves open from the band.
    const FontDecl bandFont = inheritFont(band.font, decl_.font);
    for (const ReportControl& c : band.controls) {
        CompiledControl cc;
        cc.decl = &c;
        switch (c.kind) {
        case ReportControlKind::Field:
        case ReportControlKind::Check:
        case ReportControlKind::Photo:
        case ReportControlKind::Barcode: {
            // Resolving here makes a misspelt name fail before any page is started, and spares the
            // search by name for each printed record.
            const auto ref = resolve(c.use);
            if (!ref)
                throw Failure(QStringLiteral("The report %1 shows %2, which is neither a field of its tables nor a "
                                             "total, variable or process-wide value.")
                                  .arg(decl_.name, c.use));
            cc.ref = *ref;
            break;
        }
        case ReportControlKind::PageNumber:
            cc.ref = {ValueRef::Page};
            break;
        case ReportControlKind::DateStamp:
            cc.ref = {ValueRef::Date};
            break;
        case ReportControlKind::TimeStamp:
            cc.ref = {ValueRef::Time};
            break;
        case ReportControlKind::Image:
            // Fixed pictures are loaded once, while compiling, and not again for each record or
            // page.
            cc.image = ImageCache::load(env_.imagePath(c.text));
            break;
        default:
            break;
        }
        if (!c.picture.isEmpty())
            cc.picture = Picture::parse(c.picture);
        const FontDecl f = inheritFont(c.font, bandFont);
        cc.font = reportFont(f);
        // The control's own colour wins over the colour of its inherited font.
        cc.color = reportColor(c.color != kNoColor ? c.color : f.color);
        // Center wins when both Center and Right are set.
        cc.align = (c.flags & rf::Center) ? Qt::AlignHCenter : (c.flags & rf::Right) ? Qt::AlignRight : Qt::AlignLeft;
        out.controls.push_back(std::move(cc));
    }
    return out;
}

// Appends to totals_, so the position of a total is its lasting reference index. Fields are
// resolved against the tables read, hence buildSelection must have run.
void Run::compileTotals(const std::vector<ReportTotal>& totals)
{
    for (const ReportTotal& t : totals) {
        TotalState s;
        s.decl = &t;
        // A count reads no field, and a term computes its own amount, so `field` may stay empty in
        // both cases.
        if (t.kind != ReportTotal::Count && !t.term)
            s.field = resolveField(t.field, QStringLiteral("total ") + t.name);
        totals_.push_back(s);
    }
}

void Run::buildSelection()
{
    const ReportSource& src = decl_.source;
    primary_ = tableIndex(src.table);
    if (primary_ < 0)
        throw Failure(QStringLiteral("The report %1 reads %2, which is not a table.").arg(decl_.name, src.table));
    const db::TableDef& def = db_.schema().tables()[static_cast<size_t>(primary_)];
    QString keyName = src.key.trimmed();
    // The key may carry its table's prefix: "KE:KEYNUMERODECOMPETICION" is looked up as
    // "KEYNUMERODECOMPETICION" in the primary table.
    if (keyName.contains(QLatin1Char(':')))
        keyName = keyName.mid(keyName.indexOf(QLatin1Char(':')) + 1);
    key_ = keyName.isEmpty() ? -1 : def.keyIndex(keyName.toStdString());
    if (!keyName.isEmpty() && key_ < 0)
        throw Failure(QStringLiteral("The report %1 orders by %2, which is not a key of %3.")
                          .arg(decl_.name, src.key, QString::fromStdString(def.name())));
    // The primary table comes first and the joins follow in declared order. openView relies on
    // this to pair table i with join i - 1, and field names can be resolved only once the list is
    // complete.
    viewTables_ = {primary_};
    for (const auto& j : src.joins) {
        const int t = tableIndex(j.table);
        if (t < 0)
            throw Failure(QStringLiteral("The report %1 joins %2, which is not a table.").arg(decl_.name, j.table));
        viewTables_.push_back(t);
    }

    auto addCondition = [&](const QString& field, db::CompareOp op, db::Value v, bool noCase) {
        const ValueRef ref = resolveField(field, QStringLiteral("a condition"));
        if (comparesByValue(op)) {
            const db::TableDef& t = db_.schema().tables()[static_cast<size_t>(ref.table)];
            try {
                // Converts the constant to the field's type, so that a number given as text is
                // compared as a number. A value that does not fit fails the report instead of
                // silently selecting nothing.
                v = db::coerce(t.fields()[static_cast<size_t>(ref.index)].type, v, field.toStdString());
            } catch (const db::ValueError& e) {
                throw Failure(QString::fromStdString(e.what()));
            }
        }
        conditions_.push_back({{ref.table, ref.index}, op, std::move(v), noCase});
    };
    if (!src.printKey.isEmpty()) {
        const db::Value* key = inputs_.global(src.printKey);
        if (!key)
            throw Failure(QStringLiteral("The report %1 ranges on %2, which is not a process-wide value.")
                              .arg(decl_.name, src.printKey));
        addCondition(src.rangeField, db::CompareOp::Eq, *key, false);
    }
    for (const ReportCondition& c : src.conditions) {
        db::Value v = c.value;
        // A named process-wide value replaces the declared constant, even if one is given too.
        if (!c.global.isEmpty()) {
            const db::Value* g = inputs_.global(c.global);
            if (!g)
                throw Failure(QStringLiteral("The report %1 compares with %2, which is not a process-wide value.")
                                  .arg(decl_.name, c.global));
            v = *g;
        }
        addCondition(c.field, c.op, std::move(v), c.noCase);
    }

    const QString chosen = inputs_.order.trimmed().toUpper();
    for (const ReportOrderChoice& choice : decl_.orderChoices) {
        // An empty or unknown choice matches nothing and leaves the primary order alone.
        if (chosen.isEmpty() || choice.name.trimmed().toUpper() != chosen)
            continue;
        for (const QString& f : choice.fields) {
            const QString t = f.trimmed();
            // The sign gives the direction and is cut off before the lookup: "-KE212:Modalidad"
            // sorts by KE212:Modalidad descending. Without a sign the field sorts ascending.
            const bool descending = t.startsWith(QLatin1Char('-'));
            const QString name = (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) ? t.mid(1) : t;
            appendedOrder_.emplace_back(resolveField(name, QStringLiteral("an order")), descending);
        }
        break;
    }
}

// The order of the steps is binding. The selection sets the tables that field names are searched
// in, and bands come last because their controls may name totals, including those of groups, and
// variables.
void Run::compile()
{
    buildSelection();
    compileTotals(decl_.totals);
    // Marks where the whole-run totals end. Those below this index are added up in the first pass,
    // those from it on while printing.
    reportTotals_ = totals_.size();
    for (const ReportGroup& g : decl_.groups) {
        const size_t begin = totals_.size();
        compileTotals(g.totals);
        groupTotals_.emplace_back(begin, totals_.size());
        groupBy_.push_back(resolveField(g.by, QStringLiteral("a group break")));
    }
    for (const QString& v : decl_.variables)
        variableNames_.push_back(v.trimmed().toUpper());
    variables_.assign(static_cast<size_t>(variableNames_.size()), db::Value{});

    header_ = compileBand(decl_.pageHeader);
    footer_ = compileBand(decl_.pageFooter);
    detail_ = compileBand(decl_.detail);
    summary_ = compileBand(decl_.summary);
    for (const ReportGroup& g : decl_.groups) {
        groupHeaders_.push_back(compileBand(g.header));
        groupFooters_.push_back(compileBand(g.footer));
    }
}

db::Value Run::value(const ValueRef& ref) const
{
    switch (ref.source) {
    case ValueRef::Field:
        return ctx_->table(ref.table).rec().value(ref.index);
    case ValueRef::Total: {
        const TotalState& t = totals_[static_cast<size_t>(ref.table)];
        if (t.decl->kind == ReportTotal::Count)
            return t.count;
        // Same shows blank when no record counted or when the values differed, so a mixed group
        // does not show its first value as if it held for all.
        if (t.decl->kind == ReportTotal::Same && (t.count == 0 || t.differs))
            return {};
        return t.sum;
    }
    case ValueRef::Variable:
        return variables_[static_cast<size_t>(ref.table)];
    case ValueRef::Global:
        return inputs_.globals[static_cast<size_t>(ref.table)].second;
    case ValueRef::Page:
        return std::int64_t{page()};
    case ValueRef::Date:
        return date_;
    case ValueRef::Time:
        return time_;
    case ValueRef::None:
        break;
    }
    return {};
}

// The lookup by name used by hooks and predicates. It searches at each call, and an unknown name
// gives an empty value where a control in a band would fail the report.
db::Value Run::value(const QString& name) const
{
    const auto ref = resolve(name);
    return ref ? value(*ref) : db::Value{};
}

// Sets a declared variable; an undeclared name throws. Nothing clears variables between records,
// so a value stays until onRecord sets it again.
void Run::setVariable(const QString& name, const db::Value& v)
{
    const auto i = variableNames_.indexOf(name.trimmed().toUpper());
    if (i < 0)
        throw std::out_of_range("not a variable of the report: " + name.toStdString());
    variables_[static_cast<size_t>(i)] = v;
}

std::unique_ptr<db::View> Run::openView() const
{
    auto view = std::make_unique<db::View>(*ctx_, db::TableId{primary_});
    // Join i - 1 belongs to table i, since index 0 is the primary table.
    for (size_t i = 1; i < viewTables_.size(); ++i)
        if (!view->join(db::TableId{viewTables_[i]}, decl_.source.joins[i - 1].inner))
            throw Failure(QStringLiteral("The report %1 joins %2, which no relation links to its other tables.")
                              .arg(decl_.name, decl_.source.joins[i - 1].table));
    if (key_ >= 0)
        view->set(db::Key{primary_, key_});
    for (const ViewCondition& c : conditions_)
        view->addCondition(c.field, c.op, c.value, c.noCase);
    return view;
}

// Estimates how many rows a pass will read, to scale the progress. Only conditions on the primary
// table are counted and joins are ignored, so the view may give more or fewer rows.
std::int64_t Run::countSelection()
{
    db::Table& t = ctx_->table(primary_);
    t.clearConditions();
    for (const ViewCondition& c : conditions_)
        if (c.field.table == primary_)
            t.addCondition(c.field, c.op, c.value, c.noCase);
    std::int64_t n = 0;
    const db::Status s = t.count(n);
    // Cleared again before the status is checked, so the conditions do not stay on the shared
    // table buffer, even after a failed count.
    t.clearConditions();
    if (!s.ok())
        throw Failure(s.message, true);
    return n;
}

// Passes a percentage on when it differs from the last one, so thousands of records cause at most
// about a hundred calls.
void Run::report(int percent)
{
    percent = std::clamp(percent, 0, 100);
    if (percent != lastPercent_ && progress_) {
        lastPercent_ = percent;
        progress_(percent);
    }
}

bool Run::scan(int progressFrom, int progressTo, const std::function<void()>& row)
{
    // At least 1, because the progress formula below divides by it.
    const std::int64_t total = std::max<std::int64_t>(1, countSelection());
    auto view = openView();
    std::int64_t read = 0;
    std::int64_t lastRow = 0; // the primary record of the row read before: the rows of one record come together
    for (;;) {
        if (cancelled())
            return false;
        const db::Status s = view->next();
        if (s.code == db::kEndOfFile)
            break;
        if (!s.ok())
            throw Failure(s.message, true);
        if (decl_.source.oncePerRecord) {
            const std::int64_t row = ctx_->table(primary_).rec().rowId();
            // Skips further matches of the same primary record. It compares with the previous row
            // only, which is enough while the matches of a record come one after another. Since
            // this stands before the accept test, a refused first match is not replaced by a later
            // one.
            if (row == lastRow)
                continue;
            lastRow = row;
        }
        ++read;
        // With 200 rows expected, row 50 of a pass running from 50 to 100 reports 50 + 50 * 50 /
        // 200 = 62. Capping the rows read at the estimate keeps the figure within the pass's share
        // when the joins give more rows.
        report(progressFrom + static_cast<int>((progressTo - progressFrom) * std::min(read, total) / total));
        // Refused rows have already moved the progress on, so it advances even when few records
        // are accepted.
        if (decl_.source.accept && !decl_.source.accept(*this))
            continue;
        row();
    }
    return true;
}

// Adds the current record to one total. The condition is tested first, so the count holds just the
// records that take part, which Same needs to recognise its first value.
void Run::accumulate(TotalState& t)
{
    if (t.decl->when && !t.decl->when(*this))
        return;
    ++t.count;
    if (t.decl->kind == ReportTotal::Count)
        return;
    const db::DecimalValue v = t.decl->term ? t.decl->term(*this) : toDecimal(value(t.field));
    if (t.decl->kind == ReportTotal::Sum)
        t.sum = t.sum + v;
    else if (t.count == 1)
        t.sum = v;
    else if (v != t.sum)
        t.differs = true;
}

// Prints footers from the innermost group outwards to `from`, the reverse of the order in which
// the headers open.
void Run::printGroupEnds(int from)
{
    for (int g = static_cast<int>(groupFooters_.size()) - 1; g >= from; --g)
        paginator_->print(groupFooters_[static_cast<size_t>(g)]);
}

// Prints one record with the group breaks before it. The order is essential: old footers, the
// hook, reset and headers, totals, detail, and last the state that the next row is compared with.
void Run::printRow()
{
    const int groups = static_cast<int>(groupBy_.size());
    // The outermost group that breaks; equal to the number of groups when none does. The first row
    // opens them all. With three groups where only the middle value changes, this becomes 1:
    // footers 2 and 1 print, then headers 1 and 2.
    int changed = first_ ? 0 : groups;
    for (int g = 0; g < groups && !first_; ++g) {
        if (db::compareValues(value(groupBy_[static_cast<size_t>(g)]), groupValues_[static_cast<size_t>(g)]) != 0) {
            changed = g;
            break;
        }
    }
    if (!first_ && changed < groups) {
        // the footers belong to the group that ends: show its last record
        for (size_t i = 0; i < viewTables_.size(); ++i)
            std::swap(ctx_->table(viewTables_[i]).rec(), previous_[i]);
        // The totals still hold the ending group's figures here, and the variables those of its
        // last record, because both are changed further down.
        printGroupEnds(changed);
        // The second swap puts the current row back in the buffers and the earlier one back in
        // previous_.
        for (size_t i = 0; i < viewTables_.size(); ++i)
            std::swap(ctx_->table(viewTables_[i]).rec(), previous_[i]);
    }
    // Runs after the old footers and before the new headers, so the headers, totals and detail of
    // this record see the variables it sets.
    if (decl_.onRecord)
        decl_.onRecord(*this);
    // An outer break also restarts the groups inside it, even if their own values stayed the same.
    // Totals are reset before the header prints, so a header shows them empty, not filled.
    for (int g = changed; g < groups; ++g) {
        auto [begin, end] = groupTotals_[static_cast<size_t>(g)];
        for (size_t i = begin; i < end; ++i) {
            totals_[i].count = 0;
            totals_[i].sum = {};
            totals_[i].differs = false;
        }
        paginator_->print(groupHeaders_[static_cast<size_t>(g)]);
    }
    // Only group totals: the whole-run totals were completed in the first pass and would be
    // doubled here.
    for (size_t i = reportTotals_; i < totals_.size(); ++i)
        accumulate(totals_[i]);
    paginator_->print(detail_);
    if (groups > 0) {
        groupValues_.clear();
        for (const ValueRef& r : groupBy_)
            groupValues_.push_back(value(r));
        // Copies of the records, because the buffers will be overwritten by the next row before
        // the footers that need this one are printed.
        previous_.clear();
        for (int t : viewTables_)
            previous_.push_back(ctx_->table(t).rec());
    }
    first_ = false;
    ++records_;
}

// The values of the order key's parts for the current record. Without a key the list is empty, so
// all rows compare equal and the whole selection is sorted as one run.
std::vector<db::Value> Run::primaryKeyValues() const
{
    std::vector<db::Value> out;
    if (key_ < 0)
        return out;
    const db::TableDef& def = db_.schema().tables()[static_cast<size_t>(primary_)];
    const db::Record& rec = ctx_->table(primary_).rec();
    for (const auto& part : def.keys()[static_cast<size_t>(key_)].parts)
        out.push_back(rec.value(def.fieldIndex(part.field)));
    return out;
}

bool Run::sameKey(const std::vector<db::Value>& a, const std::vector<db::Value>& b) const
{
    if (a.size() != b.size())
        return false;
    // Follows the key's own case rule: under a key that ignores case, "Ana" and "ANA" belong to
    // the same run and are sorted together.
    const bool noCase =
        key_ >= 0 && db_.schema().tables()[static_cast<size_t>(primary_)].keys()[static_cast<size_t>(key_)].noCase;
    for (size_t i = 0; i < a.size(); ++i)
        if (db::compareValues(a[i], b[i], noCase) != 0)
            return false;
    return true;
}

// Carries the run through compile, the optional totals pass, the printing pass and the closing of
// the sink. The sink is closed with true only for a complete report that printed records; the
// other endings close it with false.
ReportOutcome Run::exec(const db::ThreadContext::ErrorHandler& onError)
{
    ReportOutcome out;
    try {
        ctx_ = std::make_unique<db::ThreadContext>(db_);
        ctx_->procedure = decl_.name;
        if (onError)
            ctx_->setErrorHandler(onError);
        compile();

        // a print key of 0 selects nothing, even a record whose ID is 0
        if (!decl_.source.printKey.isEmpty()) {
            // Tested after compile, so a faulty declaration is reported even when the key is 0.
            const db::Value* key = inputs_.global(decl_.source.printKey);
            if (key && db::compareValues(*key, db::Value{std::int64_t{0}}) == 0) {
                sink_.close(false);
                out.status = ReportStatus::NoRecords;
                return out;
            }
        }

        // The extra pass is made only when there are whole-run totals; otherwise each record is
        // read once and printing has the full progress range. onRecord does not run in this pass,
        // so conditions and terms of these totals find the variables still empty.
        const bool prepass = reportTotals_ > 0;
        if (prepass) {
            const bool done = scan(0, 50, [this] {
                for (size_t i = 0; i < reportTotals_; ++i)
                    accumulate(totals_[i]);
            });
            if (!done) {
                sink_.close(false);
                out.status = ReportStatus::Cancelled;
                return out;
            }
        }

        // Taken once, so that the stamps agree on all pages however long printing lasts.
        date_ = QDate::currentDate();
        time_ = QTime::currentTime();
        Paginator paginator(sink_, decl_.page, header_, footer_, *this, images_);
        // From here page() gives the real page number to hooks and page number controls.
        paginator_ = &paginator;

        // Rows equal in the primary key are sorted by the order chosen in "Select the Order".
        std::vector<std::vector<db::Record>> run;
        std::vector<db::Value> runKey;
        // Sorts and prints the rows held back, then empties the list. The sort is stable, so rows
        // equal in all chosen fields keep the order they were read in. With nothing held back it
        // does nothing.
        auto flush = [&] {
            std::stable_sort(run.begin(), run.end(), [&](const auto& a, const auto& b) {
                for (const auto& [ref, descending] : appendedOrder_) {
                    // A held row has one record per table, in the order of viewTables_; this finds
                    // the record that belongs to the field's table.
                    const size_t pos = static_cast<size_t>(
                        std::find(viewTables_.begin(), viewTables_.end(), ref.table) - viewTables_.begin());
                    const int c = db::compareValues(a[pos].value(ref.index), b[pos].value(ref.index));
                    // The first differing field decides. For the values 3 and 8, c is negative:
                    // ascending puts 3 first, descending puts 8 first.
                    if (c != 0)
                        return descending ? c > 0 : c < 0;
                }
                return false;
            });
            for (auto& row : run) {
                // Printing reads fields from the context's buffers, so the held row must be moved
                // there first.
                for (size_t i = 0; i < viewTables_.size(); ++i)
                    ctx_->table(viewTables_[i]).rec() = std::move(row[i]);
                printRow();
            }
            run.clear();
        };
        const bool done = scan(prepass ? 50 : 0, 100, [&] {
            // Without a chosen order nothing has to be kept in memory.
            if (appendedOrder_.empty()) {
                printRow();
                return;
            }
            std::vector<db::Value> k = primaryKeyValues();
            std::vector<db::Record> row;
            for (int t : viewTables_)
                row.push_back(ctx_->table(t).rec());
            if (!run.empty() && !sameKey(k, runKey))
                flush(); // overwrites the buffers: the row is kept above
            // Set after the flush, since the comparison above still needs the key of the rows
            // being held.
            runKey = std::move(k);
            run.push_back(std::move(row));
        });
        // The last run has no following key to trigger its printing. After a cancelled scan the
        // rows held back are dropped.
        if (done)
            flush();
        // Asking again also catches a cancellation that came after the last row was read, while
        // the final run was printing.
        if (!done || cancelled()) {
            paginator.finish();
            sink_.close(false);
            out.status = ReportStatus::Cancelled;
            out.records = records_;
            return out;
        }
        // With no records no group was ever opened, so there are no footers to print, and the
        // summary is left out too.
        if (records_ > 0) {
            printGroupEnds(0);
            paginator.print(summary_);
        }
        paginator.finish();
        out.records = records_;
        out.pages = paginator.page();
        paginator_ = nullptr;
        // Checked before the empty case, so a sink error is reported as a failure even when no
        // record was found.
        if (!sink_.error().isEmpty()) {
            sink_.close(false);
            out.status = ReportStatus::Failed;
            out.error = sink_.error();
            return out;
        }
        if (records_ == 0) {
            sink_.close(false);
            out.status = ReportStatus::NoRecords;
            return out;
        }
        // Closing can fail as well, so the report counts as completed only after this succeeds.
        if (!sink_.close(true)) {
            out.status = ReportStatus::Failed;
            out.error = sink_.error();
            return out;
        }
        out.status = ReportStatus::Completed;
    } catch (const Failure& f) {
        paginator_ = nullptr;
        sink_.close(false);
        out.status = ReportStatus::Failed;
        out.error = f.why;
        // Tells the caller whether the error handler has already shown this error, so it need not
        // be shown twice.
        out.reported = f.reported;
    }
    return out;
}

} // namespace

// Blocks until the report ends. The run is built anew for each call, so calls share no totals,
// groups or buffers of it.
ReportOutcome runReport(db::Database& db, const ReportDecl& decl, const ReportInputs& inputs,
                        const ReportEnvironment& env, PageSink& sink, const std::atomic<bool>* cancel,
                        const std::function<void(int)>& progress, const db::ThreadContext::ErrorHandler& onError)
{
    Run run(db, decl, inputs, env, sink, cancel, progress);
    return run.exec(onError);
}

} // namespace qv::fw
