/*
 * Runs a window that shows one page of a table's rows. prepare() opens the tables and builds the
 * row source and the pager; init() wires the view, the sort controls, the query panel and the
 * actions. Navigation, locators and returning forms end in a step on the pager, passed through
 * move(), which reports errors, reloads the view and copies the highlighted row into the thread's
 * record buffer. After a change of order or condition, applyOrder() has to run before the next
 * step. A search replaces the key order with a ranked one until it is cleared. kill() closes what
 * prepare() opened.
 */
#include "framework/list.h"
#include "database/nul_check.h"
#include "framework/runtime.h"
#include "framework/widget_text.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QStringList>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <stdexcept>

#include "framework/list_model.h"
#include "framework/list_view.h"
#include "framework/query_panel.h"

namespace qv::fw {

// ------------------------------------------------------------------------------------- declaration helpers

BoundValue constant(db::Value v)
{
    // The three parts are the getter, whether an order's condition captures the value at opening,
    // and the name of the global it reads, which stays empty here.
    return {[v](ListProcedure&) { return v; }, false, {}};
}

// With `atOpen` an order's condition takes the global once, in prepare(), and keeps that value
// while the window lives; without it the global is read again whenever conditions are built. The
// name is kept beside the getter so that checkListNames() can look it up without a list to run the
// getter on.
BoundValue global(const std::string& name, bool atOpen)
{
    return {[name](ListProcedure& l) { return l.ctx().globals().get(name); }, atOpen, name};
}

// Reads the thread's record buffer. The list writes its highlighted row into the buffer of its own
// table, so a field of that table read late follows the highlight; `atOpen` pins the value the
// caller left there.
BoundValue bufferField(db::Field f, bool atOpen)
{
    return {[f](ListProcedure& l) { return l.ctx().rec(db::TableId{f.table}).value(f.index); }, atOpen, {}};
}

// Read afresh each time conditions are built, so a changed variable takes effect at the next
// applyOrder() and makes the next timer tick read the page again.
BoundValue variable(const QString& name)
{
    return {[name](ListProcedure& l) { return l.vars().get(name); }, false, {}};
}

ListColumn column(db::Field f, const QString& title, const QString& picture, int width, Align align)
{
    ListColumn c;
    c.title = title;
    c.field = f;
    c.picture = picture;
    c.width = width;
    c.align = align;
    // The heading follows the cells unless the caller changes it on the returned column.
    c.headerAlign = align;
    return c;
}

// Carries no field, only the `matchResult` mark: prepare() leaves such a column out of the
// searched fields and setUpQueryPanel() does not offer it for conditions.
ListColumn matchColumn(int width)
{
    ListColumn c;
    c.title = QStringLiteral("Match Result");
    c.picture = QStringLiteral("@n3");
    c.width = width;
    c.align = c.headerAlign = Align::Center;
    c.matchResult = true;
    return c;
}

// Looks up each global named by an order's condition while the declaration is being made. A lookup
// that throws std::logic_error thus stops the list at once, not when somebody first picks the tab
// that needs the value.
void checkListNames(Runtime& rt, const ListDecl& decl)
{
    for (const SortOrder& o : decl.orders)
        for (const ListCondition& c : o.conditions)
            if (!c.value.global.empty()) {
                try {
                    (void)rt.database().globals().get(c.value.global);
                } catch (const std::logic_error& e) {
                    // Thrown again as the same type with the list's name in front, since the
                    // lookup's own message speaks only of the global.
                    throw std::logic_error("list " + decl.name.toStdString() + ": " + e.what());
                }
            }
}

// For a list that needs no class of its own: plain ListProcedure runs the declaration.
void registerList(Runtime& rt, ListDecl decl)
{
    registerList<ListProcedure>(rt, std::move(decl));
}

// Completes and checks a declaration before it is shared. An empty name takes the registered one;
// a different name is an error, though a difference in case alone is accepted.
std::shared_ptr<const ListDecl> madeListDecl(Runtime& rt, const QString& name, ListDecl decl)
{
    if (decl.name.isEmpty())
        decl.name = name;
    if (decl.name.compare(name, Qt::CaseInsensitive) != 0)
        throw std::logic_error("list " + name.toStdString() + " declared as " + decl.name.toStdString());
    checkListNames(rt, decl);
    // Const and shared from here on, so whatever changes or refuses the declaration has to come
    // before this line.
    return std::make_shared<const ListDecl>(std::move(decl));
}

// ------------------------------------------------------------------------------------------- opening

namespace {

// Puts `w` inside the declared control, filling it, so that whatever moves, sizes, hides or disables the control
// takes `w` along; the control passes the focus on to it. Without the control `w` goes into the window.
void embed(QWidget* control, QWidget* w, QWidget* window)
{
    // A widget that fills a control shows no border of its own, or two frames would lie one inside
    // the other; standing free in the window it needs one.
    if (auto* frame = qobject_cast<QFrame*>(w))
        frame->setFrameShape(control ? QFrame::NoFrame : QFrame::StyledPanel);
    if (!control) {
        w->setParent(window);
        // Qt hides a widget when its parent changes, so it has to be shown again.
        w->show();
        return;
    }
    w->setToolTip(control->toolTip());
    w->setStatusTip(control->statusTip());
    // The control may be a scroll area itself; its own bars would take room from the widget that
    // now fills it.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) {
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    control->setFocusProxy(w);
    // The layout installs itself on the control, and addWidget() makes the control the parent of
    // `w`, which is then deleted along with it.
    auto* layout = new QVBoxLayout(control);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(w);
    w->show();
    layout->activate(); // sized now: the list counts the rows that fit before it reads its first page
}

} // namespace

ListProcedure::ListProcedure(Runtime& rt, db::ThreadContext& ctx, std::shared_ptr<const ListDecl> decl)
    : Procedure(rt, ctx), decl_(std::move(decl))
{
}

ListProcedure::~ListProcedure() = default;

// Works on a copy, so the shared declaration stays as it is. A window that names no procedure goes
// by the list's name.
WindowDecl ListProcedure::declaration() const
{
    WindowDecl w = decl_->window;
    if (w.procedure.isEmpty())
        w.procedure = decl_->name;
    return w;
}

// An empty declared name matches nothing. takeAccepted() relies on that: a button the list does
// not declare must not answer to a control without a name.
bool ListProcedure::is(const QString& control, const QString& declared) const
{
    return !declared.isEmpty() && control.compare(declared, Qt::CaseInsensitive) == 0;
}

// The order of steps counts: the tables are opened before the source is built on them, the pager
// and the search text need the source, and the captured values may read the buffers of the opened
// tables.
void ListProcedure::prepare()
{
    auto openOne = [this](db::TableId t) {
        // Only a table that did open is noted, so kill() closes no more than was opened here.
        if (ctx().openWithRelations(t).ok())
            opened_.push_back(t);
    };
    openOne(decl_->table);
    for (db::TableId t : decl_->joins)
        openOne(t);
    // Opened for the window's use only: these tables are not handed to the source as joins.
    for (db::TableId t : decl_->opens)
        openOne(t);
    // A variable that is already there is kept as it is, with whatever text it holds.
    if (decl_->search.enabled && !vars().has(decl_->search.variable))
        vars().add(decl_->search.variable, db::String(255));
    // A picker overwrites the shared buffer with each row it highlights. The caller's record is
    // copied first, to find the starting row and to be put back by kill() when nothing is chosen.
    if (selecting())
        callerBuffer_ = table().rec();

    source_ = std::make_unique<ListSource>(ctx().database(), decl_->table, decl_->joins, sourceStatus_);
    // Reported once, here. From now on the stored status makes move() and search() return at once,
    // so the window is built but reads no page.
    if (!sourceStatus_.ok())
        ctx().reportError(sourceStatus_);
    pager_ = std::make_unique<ListPager>(*source_);

    // Fields declared for the search stand alone. Without them the search covers each column that
    // shows a field, then `moreFields`: columns name, code and match result with one extra field
    // give name, code and the extra one.
    std::vector<db::Field> fields = decl_->search.fields;
    if (fields.empty()) {
        for (const auto& c : decl_->columns)
            if (c.field.index >= 0 && !c.matchResult)
                fields.push_back(c.field);
        fields.insert(fields.end(), decl_->search.moreFields.begin(), decl_->search.moreFields.end());
    }
    searchText_ = SearchText(*source_, fields);
    // The hook scores rows as the pager loads them, against the query held at that moment. This is
    // why move() brings the query up to date before it runs a step.
    pager_->onLoad([this](ListRow& row) { row.score = searchText_.score(scoreQuery_, row); });

    // the values a list captures when it opens
    captured_.resize(decl_->orders.size());
    // captured_[o][i] belongs to condition i of order o. Conditions that are read late get an
    // empty value as a placeholder, so that the positions stay in step for conditionsOf().
    for (size_t o = 0; o < decl_->orders.size(); ++o)
        for (const auto& c : decl_->orders[o].conditions)
            captured_[o].push_back(c.value.atOpen && c.value.get ? c.value.get(*this) : db::Value());
}

void ListProcedure::init()
{
    // A picker counts as cancelled until selectRecord() finishes it with Completed; kill() goes by
    // this response when it decides whether the caller gets its record back.
    setResponse(selecting() ? db::Response::Cancelled : db::Response::Completed);
    setUpView();
    setUpSortControls();
    setUpQueryPanel();

    // controls that show the highlighted row
    std::vector<QString> prefixes{QString::fromStdString(source_->def().prefix())};
    for (db::TableId t : source_->joins())
        prefixes.push_back(QString::fromStdString(ctx().schema().tables()[static_cast<size_t>(t.index)].prefix()));
    // Collects the controls that show a field of a table the list reads; currentChanged() redraws
    // them for each new row.
    for (const QString& name : window()->controlNames()) {
        const ControlDecl* d = window()->declOf(name);
        if (!d || d->use.isEmpty())
            continue;
        // The colon is part of the comparison: with prefix CUS the use "cus:Name" is taken, while
        // a prefix CU does not claim it.
        for (const QString& p : prefixes)
            if (d->use.startsWith(p + QLatin1Char(':'), Qt::CaseInsensitive))
                boundControls_.push_back(name);
    }

    // The order of these texts fixes the positions 0 to 4 that the connections below and
    // popupActions() use.
    for (const char* text : {"&Select", "&Insert", "&Change", "&Delete", "&View"}) {
        auto* a = new QAction(QString::fromLatin1(text), this);
        actions_.push_back(a);
    }
    connect(actions_[0], &QAction::triggered, this, &ListProcedure::selectRecord);
    connect(actions_[1], &QAction::triggered, this, &ListProcedure::insertRecord);
    connect(actions_[2], &QAction::triggered, this, &ListProcedure::changeRecord);
    connect(actions_[3], &QAction::triggered, this, &ListProcedure::deleteRecord);
    connect(actions_[4], &QAction::triggered, this, &ListProcedure::viewRecord);

    // The sort controls have settled the starting tab by now; the pager needs that order and its
    // conditions before the first page is read.
    applyOrder();
    // positionOnCaller() scans the source directly, so it is tried only when the source is sound;
    // in the other branch move() does its own check.
    if (selecting() && sourceStatus_.ok())
        positionOnCaller();
    else
        move([this] { return pager_->first(); });
    // With the focus on the list, arrow keys and locator characters reach eventFilter() without a
    // click.
    view_->setFocus();
}

// Returns the heading's text, with line breaks where needed, and the font to draw it in, chosen so
// that no word is wider than `room` pixels where that can be had.
std::pair<QString, QFont> fitHeading(const QString& title, const QFont& font, int room)
{
    const QStringList words = title.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // `fits` tells only whether each single word fits, because lines can be broken between words
    // but not inside one.
    auto lines = [&](const QFontMetrics& m, bool* fits) {
        QStringList out;
        *fits = true;
        for (const QString& word : words) {
            // Words join the last line while there is room. With room 60, a blank of 4 and words
            // 40, 25 and 30 wide, the second would make 69 and starts a new line, and the third
            // makes 59 and joins it: two lines.
            if (!out.isEmpty() && m.horizontalAdvance(out.back() + QLatin1Char(' ') + word) <= room)
                out.back() += QLatin1Char(' ') + word;
            else
                out << word;
            *fits = *fits && m.horizontalAdvance(word) <= room;
        }
        return out.join(QLatin1Char('\n'));
    };
    // A title that fits comes back untouched, from which setUpView() sees that no heading has to
    // be set.
    if (QFontMetrics(font).horizontalAdvance(title) <= room)
        return {title, font};
    QFont f = font;
    const qreal full = font.pointSizeF();
    // For a 12 point font the sizes tried are 12, 11.5 and so on down to 8; the first at which
    // each word fits is taken.
    QString shown;
    // its words on lines of their own where they fit, in a smaller font (down to two thirds) when one is wider
    for (qreal size = full; size >= full * 2 / 3 || size == full; size -= 0.5) {
        // A font set in pixels reports a point size of -1. The loop then runs once, by its second
        // condition, leaves the font alone and returns the wrapped text.
        if (size > 0)
            f.setPointSizeF(size);
        bool fits = false;
        shown = lines(QFontMetrics(f), &fits);
        if (fits || full <= 0)
            return {shown, f};
    }
    // Even the smallest size left a word too wide: the text is returned in that size, and the word
    // runs over the room.
    return {shown, f};
}

// Builds the table view and its model, and routes the view's signals to the list's own methods.
// The pager must exist already, since the page size is handed to it at the end.
void ListProcedure::setUpView()
{
    // Made without a parent; embed() gives it one, and the model, delegate and popup menus hang on
    // the view in turn.
    view_ = new ListTableView;
    embed(window()->control(decl_->controls.list), view_, window()->widget());
    model_ = new ListModel(*source_, decl_->columns, decl_->rowColors, view_, decl_->greenbar);
    view_->setModel(model_);
    QStringList groups;
    for (const ListColumn& c : decl_->columns)
        groups << c.group;
    view_->setColumnGroups(groups);
    view_->setItemDelegate(new ListDelegate(view_));
    // Declared widths are converted with the window's font, while headings are measured in the
    // header's own font; the two may differ.
    const QFont font = window()->widget()->font();
    const QFont header = view_->horizontalHeader()->font();
    for (size_t i = 0; i < decl_->columns.size(); ++i)
        if (decl_->columns[i].width > 0) {
            // a column takes its declared width; a heading wider than that goes on more lines
            const int width = WindowBuilder::toPixels({0, 0, decl_->columns[i].width, 0}, font).width();
            view_->setColumnWidth(static_cast<int>(i), width);
            const QString title = decl_->columns[i].title;
            const auto [shown, in] = fitHeading(title, header, width - kHeadingMargin);
            if (shown != title || in != header)
                model_->setHeading(static_cast<int>(i), shown, in);
            if (i + 1 == decl_->columns.size())
                view_->setLastColumnWidth(width);
        }
    // Rows are all of one height, that of the column with the most lines: columns of 1, 3 and 2
    // lines give rows of 3.
    int lines = 1;
    for (const ListColumn& c : decl_->columns)
        lines = std::max(lines, c.lines);
    view_->setRowLines(lines);
    connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this, &ListProcedure::headerClicked);
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& now) {
        // reloadView() also sets the current index, and that must not come back here as a choice
        // by the user. A row the pager already has as current needs nothing either.
        if (updatingView_ || !now.isValid() || now.row() == pager_->current())
            return;
        // The row is on the page already, so nothing is read: the pager is told and the buffer and
        // controls follow.
        pager_->setCurrent(now.row());
        currentChanged();
    });
    connect(view_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (!i.isValid() || isSuspended())
            return;
        // The same choice the plain Enter key makes in keyPressed(): a picker selects, a view-only
        // list views, others change.
        if (selecting())
            selectRecord();
        else if (decl_->viewOnly)
            viewRecord();
        else
            changeRecord();
    });
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this, &ListProcedure::openPopup);
    connect(view_, &ListTableView::lineDown, this, &ListProcedure::down);
    connect(view_, &ListTableView::lineUp, this, &ListProcedure::up);
    connect(view_, &ListTableView::pageDown, this, &ListProcedure::pageDown);
    connect(view_, &ListTableView::pageUp, this, &ListProcedure::pageUp);
    connect(view_, &ListTableView::toFirst, this, &ListProcedure::first);
    connect(view_, &ListTableView::toLast, this, &ListProcedure::last);
    // Two objects are watched because keys and resizes are taken from the view itself, but wheel
    // events from its viewport.
    view_->installEventFilter(this);
    view_->viewport()->installEventFilter(this);
    view_->show();
    // The pager has to know how many rows fit before init() reads the first page; later changes
    // come through the resize branch of eventFilter().
    pager_->setPageSize(view_->visibleRows());
}

void ListProcedure::setUpSortControls()
{
    const ListControls& c = decl_->controls;
    if (!c.sortSheet.isEmpty())
        sheet_ = qobject_cast<QTabWidget*>(window()->control(c.sortSheet));
    if (!c.sortDropList.isEmpty())
        dropList_ = qobject_cast<QComboBox*>(window()->control(c.sortDropList));
    // An empty drop list is filled from the tab sheet if there is one, else from the orders. Both
    // controls then agree on positions, which is what lets them share `tab_`.
    if (dropList_ && dropList_->count() == 0) {
        // The first entry added to an empty combo box becomes current and would be signalled as a
        // choice.
        const QSignalBlocker block(dropList_);
        if (sheet_) {
            for (int i = 0; i < sheet_->count(); ++i)
                dropList_->addItem(withoutMnemonics(sheet_->tabText(i)));
        } else {
            for (const auto& o : decl_->orders)
                dropList_->addItem(withoutMnemonics(o.caption));
        }
    }
    // The sheet decides the starting tab when both controls exist. A control with nothing current
    // reports -1, which is raised to 0.
    tab_ = sheet_ ? sheet_->currentIndex() : (dropList_ ? dropList_->currentIndex() : 0);
    tab_ = std::max(tab_, 0);
    order_ = orderOfTab(tab_);
    syncSortControls();
    // Connected only after the starting state is set, so that setting up chooses no tab. Both
    // handlers ignore -1 and the position already shown.
    if (sheet_)
        connect(sheet_, &QTabWidget::currentChanged, this, [this](int i) {
            if (i >= 0 && i != tab_)
                chooseTab(i);
        });
    if (dropList_)
        connect(dropList_, &QComboBox::currentIndexChanged, this, [this](int i) {
            if (i >= 0 && i != tab_)
                chooseTab(i);
        });
}

// Brings the sheet and the drop list to `tab_`. Their signals are blocked, since this follows a
// choice already made, and a control with too few entries for the position is left where it is.
void ListProcedure::syncSortControls()
{
    if (sheet_ && sheet_->currentIndex() != tab_ && tab_ < sheet_->count()) {
        const QSignalBlocker block(sheet_);
        sheet_->setCurrentIndex(tab_);
    }
    if (dropList_ && dropList_->currentIndex() != tab_ && tab_ < dropList_->count()) {
        const QSignalBlocker block(dropList_);
        dropList_->setCurrentIndex(tab_);
    }
}

void ListProcedure::setUpQueryPanel()
{
    const QueryPanelDecl& q = decl_->query;
    if (!q.enabled)
        return;
    auto* table = new QTableWidget;
    embed(window()->control(q.conditions), table, window()->widget());
    std::vector<QueryColumn> columns;
    auto offer = [&](const ListColumn& c) {
        // A condition needs a stored field to work on, so columns without one, the match result
        // and columns with a computed text are not offered.
        if (c.field.index < 0 || c.matchResult || c.text)
            return;
        const db::TableDef& def = ctx().schema().tables()[static_cast<size_t>(c.field.table)];
        const db::FieldDef& f = def.fields()[static_cast<size_t>(c.field.index)];
        columns.push_back({c.title, c.field, QString::fromStdString(def.prefix() + ":" + f.name), f.type});
    };
    // No declared positions means that each suitable column is offered; a declared position
    // outside the columns is ignored.
    if (q.columns.empty())
        for (const auto& c : decl_->columns)
            offer(c);
    else
        for (int i : q.columns)
            if (i >= 0 && i < static_cast<int>(decl_->columns.size()))
                offer(decl_->columns[static_cast<size_t>(i)]);
    panel_ = new QueryPanel(table, std::move(columns), runtime().settings(), name(), this);
    // The check box may be ticked at opening, so the panel takes over its state here; later clicks
    // arrive through takeAccepted().
    if (auto* check = qobject_cast<QCheckBox*>(window()->control(q.caseSensitive)))
        panel_->setCaseSensitive(check->isChecked());
    // Conditions that cannot be built are shown as an error and the former ones stay in force.
    connect(panel_, &QueryPanel::applied, this, [this] {
        std::vector<ListCondition> built;
        QString error;
        if (!panel_->build(built, error)) {
            runtime().show({db::errorTitle(db::ErrorCode::Validation), error, {}, true});
            return;
        }
        queryConditions_ = std::move(built);
        // During a search the new conditions are only stored. They count at the next ranking, or
        // when clearSearch() goes back to the key order.
        if (!searchActive_) {
            applyOrder();
            move([this] { return pager_->first(); });
        }
    });
}

// ------------------------------------------------------------------------------------------- orders

int ListProcedure::orderOfTab(int position) const
{
    // A list without orders yields -1, for which currentOrder() returns null.
    const int n = static_cast<int>(decl_->orders.size());
    if (n == 0)
        return -1;
    // Tabs stand for the orders one to one unless `tabOrders` is declared. With tabOrders {2, 0}
    // and three orders, tab 0 shows order 2, tab 1 shows order 0, and a position of 5 is held to
    // the last entry, order 0. The final clamp keeps the result within the orders.
    int o = position;
    if (!decl_->tabOrders.empty())
        o = decl_->tabOrders[static_cast<size_t>(
            std::clamp<int>(position, 0, static_cast<int>(decl_->tabOrders.size()) - 1))];
    return std::clamp(o, 0, n - 1);
}

// Null when the list has no orders, so callers have to test the result.
const SortOrder* ListProcedure::currentOrder() const
{
    if (order_ < 0 || order_ >= static_cast<int>(decl_->orders.size()))
        return nullptr;
    return &decl_->orders[static_cast<size_t>(order_)];
}

// Gathers the conditions in force: the order's, the query panel's and the typed filter. Those on
// the list's own table are returned, those on joined tables go into `joined` with the table's
// position. Their order is fixed, because timerRowsStand() compares two results pair by pair.
std::vector<db::Condition> ListProcedure::conditionsOf(std::vector<std::pair<int, db::Condition>>& joined)
{
    std::vector<db::Condition> conds;
    auto add = [&](const ListCondition& c, const db::Value& v) {
        // Position 0 is the list's own table, higher ones are its joins.
        const int pos = source_->position(c.field.table);
        if (pos < 0 || c.field.index < 0)
            return; // a field of a table the list does not read
        db::Condition dc{c.field.index, c.op, v, c.noCase, c.anyOf};
        if (pos == 0)
            conds.push_back(std::move(dc));
        else
            joined.emplace_back(pos, std::move(dc));
    };
    if (const SortOrder* o = currentOrder()) {
        for (size_t i = 0; i < o->conditions.size(); ++i) {
            const ListCondition& c = o->conditions[i];
            // A value captured at opening is taken from its place beside the condition; others are
            // read now, so two calls can give different values.
            const db::Value v = c.value.atOpen ? captured_[static_cast<size_t>(order_)][i]
                                               : (c.value.get ? c.value.get(*this) : db::Value());
            add(c, v);
        }
    }
    for (const auto& c : queryConditions_)
        add(c, c.value.get ? c.value.get(*this) : db::Value());
    // The text typed into a filter locator acts as one more condition: the locator's field has to
    // contain it.
    if (const SortOrder* o = currentOrder(); o && o->locator.kind == LocatorKind::Filter && !filter_.isEmpty())
        add(where(o->locator.field, db::CompareOp::Contains, constant(db::Value(filter_)), true), db::Value(filter_));
    return conds;
}

// Hands the pager the key and conditions in force; callers follow it with a step through move().
// It does nothing during a search, which keeps the ranked order, and `applied_` then still holds
// the conditions from before.
void ListProcedure::applyOrder()
{
    if (searchActive_ || !pager_)
        return;
    std::vector<std::pair<int, db::Condition>> joined;
    applied_ = conditionsOf(joined);
    // Stays -1 when neither a clicked heading nor the order names a key of the list's own table.
    int key = -1;
    std::vector<db::KeyPart> thenBy;
    // A clicked heading replaces only the key. The order's conditions go on limiting the rows, but
    // its further sort fields are left out, as they belong to the order's own key.
    if (headerKey_.index >= 0 && headerKey_.table == decl_->table.index) {
        key = headerKey_.index;
    } else if (const SortOrder* o = currentOrder(); o && o->key.table == decl_->table.index) {
        key = o->key.index;
        for (db::Field f : o->thenBy)
            if (f.table == decl_->table.index)
                thenBy.push_back({source_->def().fields()[static_cast<size_t>(f.index)].name});
    }
    pager_->setKeyOrder(key, applied_, std::move(joined), std::move(thenBy));
}

void ListProcedure::chooseTab(int position)
{
    // Set before the controls are moved, because their handlers compare against it: the control
    // the user clicked does not lead to a second choice.
    tab_ = position;
    // A heading clicked earlier, and the text typed for a locator, belong to the tab being left.
    headerKey_ = {};
    order_ = orderOfTab(position);
    syncSortControls();
    typed_.clear();
    filter_.clear();
    if (searchActive_)
        return; // the search order stays until "&Clear"
    resetKeeping();
}

void ListProcedure::headerClicked(int section)
{
    if (section < 0 || section >= static_cast<int>(decl_->columns.size()) || searchActive_)
        return;
    // A column without a key, or with a key of a joined table, cannot sort the list, so a click on
    // its heading does nothing.
    const db::Key k = decl_->columns[static_cast<size_t>(section)].sortKey;
    if (k.index < 0 || k.table != decl_->table.index)
        return;
    headerKey_ = k;
    resetKeeping();
}

// Applies the order again and keeps the highlighted record if the new order still shows it, else
// starts at the top.
void ListProcedure::resetKeeping()
{
    // A copy, because the step below replaces the page's rows.
    std::optional<db::Record> keep;
    if (const ListRow* r = currentRow())
        keep = r->primary();
    applyOrder();
    if (keep) {
        move([&] { return pager_->locateRow(*keep); });
        // The pager may have stopped at another row. If the record with id 17 was highlighted and
        // the new tab's limits exclude it, the ids differ and the list goes to its first row.
        if (currentRow() && currentRow()->rowId() == keep->rowId())
            return;
    }
    move([this] { return pager_->first(); });
}

// Builds the conditions afresh, so changed variables and globals count, and reads the page again
// through the pager's refresh, not from the top.
void ListProcedure::reset()
{
    applyOrder();
    move([this] { return pager_->refresh(); });
}

// ---------------------------------------------------------------------------------------- moving

void ListProcedure::refreshScoreQuery()
{
    const QString text = queryText();
    // The query is built again only for a new text, or when it is still empty though the text is
    // not. The stored text also tells timerRowsStand() which text the scores on the page belong
    // to.
    if (text != scoreQueryText_ || (scoreQuery_.isEmpty() && !text.trimmed().isEmpty())) {
        scoreQueryText_ = text;
        scoreQuery_ = FuzzyQuery(text, decl_->search.options);
    }
}

// The one way to move the list: `step` runs on the pager, then errors are reported, the view is
// loaded and the highlighted row is taken over. Does nothing before prepare() has made a pager or
// after the source failed.
void ListProcedure::move(const std::function<db::Status()>& step)
{
    if (!pager_ || !sourceStatus_.ok())
        return;
    // Has to come before the step, because rows are scored while they are loaded.
    refreshScoreQuery();
    const db::Status s = step();
    if (!s.ok())
        ctx().reportError(s);
    // rows that cannot be read are left out of the page and named in one message, once per window (not at every
    // refresh)
    QStringList unread;
    for (const db::Status& bad : pager_->takeSkipped())
        if (!reportedSkips_.contains(bad.message)) {
            reportedSkips_.insert(bad.message);
            unread.append(bad.message);
        }
    if (!unread.isEmpty())
        ctx().reportError({db::ErrorCode::InvalidData, unread.join(QLatin1Char('\n')), {}});
    // Done after a failed step too, so that the view shows what the pager now holds. The view
    // comes first and the buffer, controls and hook after it.
    reloadView();
    currentChanged();
}

void ListProcedure::reloadView()
{
    if (!view_)
        return;
    // Setting the current index below signals a row change; the flag keeps the handler in
    // setUpView() from treating it as a click.
    updatingView_ = true;
    // the page read again stays where the user scrolled it across: the new current index would bring its column
    // into view, and a list wider than its window would jump back to its left edge at every refresh
    QScrollBar* across = view_->horizontalScrollBar();
    const int scrolled = across->value();
    // The model is given the address of the pager's own rows, so the view has to be loaded again
    // after each step that changes them.
    model_->setRows(&pager_->rows());
    const SortOrder* order = currentOrder();
    view_->setEmptyText(order ? order->emptyText : QString());
    // An empty page has no current row, and no index is set.
    if (pager_->current() >= 0) {
        const QModelIndex i = model_->index(pager_->current(), 0);
        view_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    view_->setPagePosition(pager_->hasBefore(), pager_->hasAfter());
    across->setValue(scrolled);
    updatingView_ = false;
}

void ListProcedure::currentChanged()
{
    // The thread's buffer is shared with the window this list called: while that window is open, and until its
    // answer is taken, the buffer holds that window's record. A move meanwhile (the list resized as a maximised
    // window opens over it or gives the area back, or as the window system activates and focuses it) changes the
    // list's page only; taking the answer moves again and puts the highlighted row into the buffer.
    if (isSuspended() || formOpen_)
        return;
    // With no row highlighted the buffer keeps what it held.
    if (const ListRow* r = currentRow())
        table().rec() = r->primary();
    // The bound controls draw from the buffer, so they come after the copy above; rowChanged()
    // runs last and finds buffer and controls already on the new row.
    for (const QString& c : boundControls_)
        window()->display(c);
    updateControls();
    rowChanged();
}

// Moving by hand ends the text typed for an incremental locator: the next character starts a new
// one. The other navigation methods below do the same.
void ListProcedure::first()
{
    typed_.clear();
    move([this] { return pager_->first(); });
}

void ListProcedure::last()
{
    typed_.clear();
    move([this] { return pager_->last(); });
}

void ListProcedure::pageDown()
{
    typed_.clear();
    move([this] { return pager_->pageDown(); });
}

void ListProcedure::pageUp()
{
    typed_.clear();
    move([this] { return pager_->pageUp(); });
}

void ListProcedure::down()
{
    typed_.clear();
    move([this] { return pager_->down(); });
}

void ListProcedure::up()
{
    typed_.clear();
    move([this] { return pager_->up(); });
}

// ------------------------------------------------------------------------------------------ locators

db::Field ListProcedure::locatorField() const
{
    // Finds the field that typed locator text is matched against; a field with a negative index
    // means there is none.
    const SortOrder* o = currentOrder();
    if (!o || o->key.index < 0)
        return {};
    if (o->locator.field.index >= 0)
        return o->locator.field;
    const db::TableDef& def = source_->def();
    // Without a declared field it is the first part of the key that the conditions leave open. For
    // the key (event, name) with event = 7 applied, event is fixed and name is the answer.
    for (const auto& p : def.keys()[static_cast<size_t>(o->key.index)].parts) {
        const int fi = def.fieldIndex(p.field);
        const bool fixed = std::any_of(applied_.begin(), applied_.end(), [&](const db::Condition& c) {
            return c.field == fi && c.op == db::CompareOp::Eq;
        });
        if (!fixed)
            return {decl_->table.index, fi};
    }
    return {};
}

// Moves to the place of `v` in the order's key. It does nothing during a search or after a heading
// was clicked, since the rows then do not follow that key.
void ListProcedure::locateValue(const db::Value& v)
{
    const SortOrder* o = currentOrder();
    const db::Field lf = locatorField();
    if (searchActive_ || !o || o->key.index < 0 || lf.index < 0 || headerKey_.index >= 0)
        return;
    // the leading parts fixed by the order's limits, then the locator's value
    std::vector<db::Value> start;
    const db::TableDef& def = source_->def();
    for (const auto& p : def.keys()[static_cast<size_t>(o->key.index)].parts) {
        const int fi = def.fieldIndex(p.field);
        // For the key (event, name) with event = 7 applied and "M" to be found, the loop first
        // adds 7, then reaches the locator's field, adds "M" and locates {7, "M"}.
        if (fi == lf.index) {
            if (db::holdsNul(def.fields()[static_cast<size_t>(fi)], v)) {
                ctx().reportError(db::nulRefusal(def, fi)); // refused as every read and write refuses it
                return;
            }
            start.push_back(v);
            move([&] { return pager_->locate(start); });
            return;
        }
        auto fixed = std::find_if(applied_.begin(), applied_.end(),
                                  [&](const db::Condition& c) { return c.field == fi && c.op == db::CompareOp::Eq; });
        // A part before the locator's field has no fixed value, so no start can be formed and the
        // list stays where it is.
        if (fixed == applied_.end())
            return;
        start.push_back(fixed->value);
    }
}

// Turns typed text into a value of the field's own type before it is located, so that it compares
// as the key does.
void ListProcedure::locate(const QString& text)
{
    const db::Field lf = locatorField();
    if (lf.index < 0)
        return;
    const db::FieldDef& f = source_->def().fields()[static_cast<size_t>(lf.index)];
    try {
        locateValue(db::parseText(f.type, text, f.name));
    } catch (const db::ValueError&) {
        // a character the locator's field cannot hold moves nothing
    }
}

void ListProcedure::stepLocate(QChar c)
{
    const db::Field lf = locatorField();
    if (lf.index < 0)
        return;
    const QString s(c);
    auto begins = [&](const ListRow* r) {
        return r && r->primary().text(lf.index).trimmed().startsWith(s, Qt::CaseInsensitive);
    };
    // a row that already begins with the character moves on to the next such row, else back to the first
    if (begins(currentRow())) {
        // On the last row down() may leave the highlight where it is. Comparing the ids tells that
        // from a real step, and the search then starts over below.
        const std::int64_t before = currentRow()->rowId();
        down();
        if (begins(currentRow()) && currentRow()->rowId() != before)
            return;
    }
    locate(s);
}

void ListProcedure::entryLocate(const QString& control)
{
    // The typed text is taken into the field or variable behind the control before either is read
    // below.
    window()->update(control);
    const ControlDecl* d = window()->declOf(control);
    const QString use = d ? d->use : QString();
    // Three sources, in this order: a field of the list's own table gives its typed value from the
    // buffer, a variable gives its text, and a control with neither gives the text it displays.
    const int fi = use.isEmpty() ? -1 : source_->def().fieldIndex(use.toStdString());
    if (fi >= 0 && use.section(QLatin1Char(':'), 0, 0)
                           .compare(QString::fromStdString(source_->def().prefix()), Qt::CaseInsensitive) == 0) {
        locateValue(table().rec().value(fi));
    } else if (!use.isEmpty() && vars().has(use)) {
        locate(db::valueText(vars().get(use)));
    } else {
        locate(window()->displayedText(control));
    }
}

// ------------------------------------------------------------------------------------------ picker

void ListProcedure::positionOnCaller()
{
    // Tries to open the picker on the caller's record, first by its row, then by the key of the
    // current order, then by another key it has filled, and else at the top.
    const db::Record rec = *callerBuffer_;
    if (rec.hasRow()) {
        move([&] { return pager_->locateRow(rec); });
        // The caller's row may lie outside the limits of the starting order; then the values of
        // the record are tried instead.
        if (currentRow() && currentRow()->rowId() == rec.rowId())
            return;
    }
    const db::TableDef& def = source_->def();
    // a value holding a NUL is refused as every read and write refuses it, on both stores; the list opens at its top
    auto refused = [&](const db::ScanPlan& plan) {
        const db::Status s = db::refuseNulInScan(def, plan);
        if (!s.ok())
            ctx().reportError(s);
        return !s.ok();
    };
    const int key = pager_->key();
    if (key >= 0) {
        const auto& parts = def.keys()[static_cast<size_t>(key)].parts;
        // One filled part is enough to locate by this key. A key that is blank throughout says
        // nothing about the record the caller means.
        const bool named = std::any_of(parts.begin(), parts.end(), [&](const db::KeyPart& p) {
            return !db::isBlank(rec.value(def.fieldIndex(p.field)));
        });
        if (named) {
            db::ScanPlan at;
            at.key = key;
            at.start = keyValues(rec, key);
            if (refused(at))
                move([this] { return pager_->first(); });
            else
                move([&] { return pager_->locate(at.start); });
            return;
        }
    }
    // the caller named its record by another key (a name, a code): find that record, show it in this order
    for (size_t ki = 0; ki < def.keys().size(); ++ki) {
        const db::KeyDef& k = def.keys()[ki];
        // Only the first part of each key is tried, and blank ones are passed over.
        const int fi = def.fieldIndex(k.parts.front().field);
        const db::Value& v = rec.value(fi);
        if (db::isBlank(v))
            continue;
        db::ScanPlan plan;
        plan.key = static_cast<int>(ki);
        plan.start = {v};
        if (refused(plan))
            break;
        auto reader = source_->scan(plan);
        ListRow probe = source_->blankRow();
        // The scan starts at the nearest row, which need not match: a caller's code "AB" may meet
        // "AC". Only an equal value counts as the record, otherwise the next key is tried.
        if (reader->next(probe) && db::compareValues(probe.primary().value(fi), v, k.noCase) == 0) {
            move([&] { return pager_->locateRow(probe.primary()); });
            return;
        }
    }
    move([this] { return pager_->first(); });
}

// Leaves the chosen record in the shared buffer for the caller and ends the picker. Outside a
// picker, on an empty list or while another window is open it does nothing.
void ListProcedure::selectRecord()
{
    if (!selecting() || !currentRow() || isSuspended())
        return;
    table().rec() = currentRow()->primary();
    // The row is read again because the page may be out of date; if that fails the list is
    // refreshed and stays open for another choice.
    if (!table().reread().ok()) {
        reset();
        return;
    }
    // With the saved copy gone, kill() cannot put the caller's old record over the chosen one.
    callerBuffer_.reset();
    finish(db::Response::Completed);
}

void ListProcedure::close()
{
    finish(selecting() ? db::Response::Cancelled : db::Response::Completed);
}

void ListProcedure::kill()
{
    if (rankJob_) { // a ranking under way stops here, and the window no longer says it is busy
        rankJob_.reset();
        showBusy(false);
    }
    // a picker closed without a choice gives the caller its record back
    if (callerBuffer_ && response() != db::Response::Completed)
        table().rec() = *callerBuffer_;
    // Closed in the reverse order of opening; the list of opened tables is then emptied, so a
    // second call closes nothing twice.
    for (auto it = opened_.rbegin(); it != opened_.rend(); ++it)
        ctx().closeWithRelations(*it);
    opened_.clear();
}

// ------------------------------------------------------------------------------------------ search

QString ListProcedure::queryText()
{
    if (!decl_->search.enabled || !vars().has(decl_->search.variable))
        return {};
    QString t = db::valueText(vars().get(decl_->search.variable));
    // Blanks at the end do not count as a change of text when this is compared with `rankText_` or
    // `scoreQueryText_`; blanks at the front are kept.
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

// Starts ranking the rows for the current search text. It returns before the ranking is done:
// rankFinished() takes the result and runs `then` as the step that shows it.
void ListProcedure::rank(std::function<db::Status()> then)
{
    // Comes first because it also clears `afterRank_`, which would lose the new step if it were
    // set before.
    cancelRanking();
    refreshScoreQuery();
    // Kept so that search() and takeAccepted() can tell that a ranking for the same text is
    // already under way.
    rankText_ = scoreQueryText_;
    afterRank_ = std::move(then);
    // only the rows the list's pages could show take part: the order's and the query's conditions hold here too
    RowLimits limits;
    limits.conditions = conditionsOf(limits.joined);
    // The cache outlives the job, so that later rankings of this list get the same one.
    if (!rankCache_)
        rankCache_ = makeRankCache();
    rankJob_ = std::make_unique<RankJob>(ctx().database(), decl_->table, source_->joins(), searchText_, scoreQuery_,
                                         std::move(limits), rankCache_);
    // Connected before the start, so that the end of a short ranking is not missed.
    connect(rankJob_.get(), &RankJob::finished, this, &ListProcedure::rankFinished);
    showBusy(true);
    rankJob_->start();
}

void ListProcedure::rankFinished()
{
    if (!rankJob_ || sender() != rankJob_.get())
        return; // one that was cancelled meanwhile
    // This runs inside the job's own signal, so the job must not be deleted here. It is taken out
    // of the owning pointer and deleted later, at the latest with this list, its new parent.
    RankJob* job = rankJob_.release();
    job->setParent(this);
    job->deleteLater();
    showBusy(false);
    // Moved out before anything else runs, so a ranking started from here on has a step of its
    // own.
    auto then = std::move(afterRank_);
    afterRank_ = {};
    // The window finished while the rows were being ranked, so the result is dropped.
    if (isFinished())
        return;
    // A failed ranking changes neither the order nor the page.
    if (!job->status().ok()) {
        ctx().reportError(job->status());
        return;
    }
    // From here on applyOrder() leaves the pager alone, so the ranked order lasts until
    // clearSearch().
    searchActive_ = true;
    pager_->setRankedOrder(job->takeResult());
    move(then ? then : [this] { return pager_->first(); });
}

void ListProcedure::cancelRanking()
{
    if (!rankJob_)
        return;
    // its thread stops within a few hundred rows; the job goes once it has, at the latest with this list
    RankJob* job = rankJob_.release();
    // The owning pointer is already empty, so a `finished` signal that still arrives from this job
    // is ignored by rankFinished().
    job->cancel();
    job->setParent(this);
    job->deleteLater();
    afterRank_ = {};
    showBusy(false);
}

// Shows or ends the waiting state: cursor, search button and status text. Without a window there
// is nothing to mark.
void ListProcedure::showBusy(bool busy)
{
    QWidget* w = window() ? window()->widget() : nullptr;
    if (!w)
        return;
    if (busy)
        w->setCursor(Qt::BusyCursor);
    else
        w->unsetCursor();
    const QString& go = decl_->search.go;
    if (!go.isEmpty() && window()->control(go))
        window()->setEnabled(go, !busy);
    // An empty text clears the message. The event can live on the stack, since sendEvent() returns
    // only after it has been handled.
    QStatusTipEvent tip(busy ? QStringLiteral("Searching all rows...") : QString());
    QCoreApplication::sendEvent(w, &tip);
}

void ListProcedure::search()
{
    if (!decl_->search.enabled || !sourceStatus_.ok())
        return;
    // The entry's text has to reach the variable before queryText() reads it.
    window()->update(decl_->search.entry);
    if (queryText().trimmed().isEmpty())
        return; // a blank text changes nothing
    typed_.clear();
    if (rankJob_ && rankText_ == queryText())
        return; // that very ranking is under way
    rank([this] { return pager_->first(); });
}

void ListProcedure::clearSearch()
{
    if (!decl_->search.enabled)
        return;
    window()->update(decl_->search.entry);
    cancelRanking();
    // Has to be reset before resetKeeping(), whose applyOrder() does nothing while a search is
    // active.
    searchActive_ = false;
    vars().set(decl_->search.variable, QString());
    window()->display(decl_->search.entry);
    resetKeeping();
}

// ------------------------------------------------------------------------------------------ forms

bool ListProcedure::canUpdate(db::Request r) const
{
    // Decides whether a request can be carried out at all. updateControls(), popupActions() and
    // toolbarEnabled() go by it for what they offer, and runForm() asks it again before acting.
    if (request() == db::Request::View)
        return false; // a list opened to view opens no form
    if (decl_->viewOnly && r != db::Request::View)
        return false;
    if ((r == db::Request::Insert && decl_->refusesInsert) || (r == db::Request::Delete && decl_->refusesDelete))
        return false;
    // A record deleted in the list itself needs no form; each other request needs one to be
    // declared.
    if (r == db::Request::Delete && decl_->deleteInList)
        return true;
    return !decl_->form.isEmpty();
}

void ListProcedure::primeRangeFields()
{
    // a new record belongs to the range the order shows (the event of a limited tab …)
    if (searchActive_)
        return;
    // Only conditions of equality name a value to fill in: a tab limited to event = 7 gives the
    // new record event 7, while "greater than" gives nothing. A value the field cannot hold is
    // left out and the rest still go in.
    for (const auto& c : applied_) {
        if (c.op != db::CompareOp::Eq)
            continue;
        try {
            table().rec().set(c.field, c.value);
        } catch (const db::ValueError&) {
        }
    }
}

// Prepares the record in the shared buffer and calls the form for it, or asks and deletes in the
// list itself. What follows happens in afterForm(), once the answer is there.
void ListProcedure::runForm(db::Request r)
{
    if (isSuspended() || isFinished() || !canUpdate(r))
        return;
    db::Table& t = table();
    // A copy of the highlighted row, the place to return to; the page and the buffer may both
    // change before the answer.
    std::optional<db::Record> anchor;
    if (const ListRow* row = currentRow())
        anchor = row->primary();
    // a user refused the form gets no record primed or read for it
    if (!(r == db::Request::Delete && decl_->deleteInList) && !runtime().mayOpen(decl_->form)) {
        // The hook for a returned form still runs, with Cancelled, though no form was opened.
        formReturned(r, db::Response::Cancelled);
        return;
    }
    if (r == db::Request::Insert) {
        // The range's values go in twice: before prime() so that it works on a record that has
        // them, and after it so that they replace whatever it put into those fields.
        t.rec().clear();
        primeRangeFields();
        if (!t.prime(true).ok())
            return;
        primeRangeFields();
    } else {
        if (!anchor)
            return;
        // The row from the page only names the record; reread() brings its present state, which is
        // what the form or the question below works on.
        t.rec() = *anchor;
        if (!t.reread().ok()) { // gone since the page was read: reported, the list shows what is there now
            reset();
            return;
        }
        // The declaration may refuse a single record and say why. The reason is shown and the list
        // is refreshed once it has been answered.
        if (decl_->refuses)
            if (const std::optional<QString> why = decl_->refuses(t.rec())) {
                ask({decl_->window.caption, *why, {}, false}, [this](int) { reset(); });
                return;
            }
    }
    if (r == db::Request::Delete && decl_->deleteInList) {
        ask({QStringLiteral("Confirm Delete"),
             QStringLiteral("Are you sure you want to delete the highlighted record?"),
             {QStringLiteral("&Yes"), QStringLiteral("&No")}},
            [this, anchor, target = t.rec()](int button) {
                // the record asked about, whatever the list highlighted meanwhile
                bool done = false;
                // Buttons count from 0, so this is "&Yes". The buffer is set again because the
                // list may have moved while the question stood open.
                if (button == 0) {
                    table().rec() = target;
                    done = table().remove().ok();
                }
                afterForm(db::Request::Delete, done ? db::Response::Completed : db::Response::Cancelled, anchor);
            });
        return;
    }
    formCalling(r);
    // Set before the call: until afterForm() clears it, currentChanged() leaves the buffer to the
    // form's record.
    formOpen_ = true;
    call(decl_->form, r, [this, r, anchor](db::Response response) { afterForm(r, response, anchor); });
}

// Takes the answer of a form or of a deletion in the list: gives up a new record that was not
// saved, finds the row to highlight, and ranks again if a search is on.
void ListProcedure::afterForm(db::Request r, db::Response response, const std::optional<db::Record>& anchor)
{
    // Cleared first, or the moves below would not put the highlighted row into the buffer.
    formOpen_ = false;
    db::Table& t = table();
    if (r == db::Request::Insert && response != db::Response::Completed && t.isPrimed())
        t.cancelPrime();
    const bool completed = response == db::Response::Completed;
    applyOrder();
    std::function<db::Status()> step = [this] { return pager_->refresh(); };
    // The saved record is copied before the move, which writes the highlighted row into the same
    // buffer.
    if (completed && (r == db::Request::Insert || r == db::Request::Change) && t.rec().hasRow()) {
        // the saved record becomes the highlighted row; one that left the order's range leaves its place
        const db::Record saved = t.rec();
        step = [this, saved] { return pager_->locateRow(saved); };
        move(step);
        // The ids differ when the saved record is no longer among the rows shown; the list then
        // goes to where the record stood before the change.
        if ((!currentRow() || currentRow()->rowId() != saved.rowId()) && anchor && r == db::Request::Change)
            move([&] { return pager_->locateRow(*anchor); });
    } else if (completed && r == db::Request::Delete && anchor) {
        // The deleted record serves as a position only: the pager is sent to the place where it
        // stood.
        step = [this, at = *anchor] { return pager_->locateRow(at); };
        move(step);
    } else {
        move(step);
    }
    // A ranking under way counts too, as it may have passed the record before it was saved. The
    // same step runs again on the new ranking.
    if (completed && (searchActive_ || rankJob_))
        rank(step); // the row takes its place in the search order once it is ranked again
    formReturned(r, response);
}

void ListProcedure::insertRecord()
{
    runForm(db::Request::Insert);
}

void ListProcedure::changeRecord()
{
    runForm(db::Request::Change);
}

void ListProcedure::deleteRecord()
{
    runForm(db::Request::Delete);
}

void ListProcedure::viewRecord()
{
    runForm(db::Request::View);
}

// ------------------------------------------------------------------------------------ controls, events

void ListProcedure::updateControls()
{
    const ListControls& c = decl_->controls;
    const bool rows = currentRow() != nullptr;
    // A control that is not declared, or not on the window, is passed over.
    auto state = [this](const QString& name, bool enabled) {
        if (!name.isEmpty() && window()->control(name))
            window()->setEnabled(name, enabled);
    };
    // The select button makes sense in a picker only, so elsewhere it is hidden and not just
    // disabled.
    if (!c.select.isEmpty() && window()->control(c.select)) {
        window()->setHidden(c.select, !selecting());
        window()->setEnabled(c.select, selecting() && rows);
    }
    state(c.insert, canUpdate(db::Request::Insert));
    state(c.change, canUpdate(db::Request::Change) && rows);
    state(c.del, canUpdate(db::Request::Delete) && rows);
    state(c.view, canUpdate(db::Request::View) && rows);
}

// Brings the five actions up to date with the current row and returns the visible ones. The
// positions are those given in init(), with selecting at 0 shown in a picker only.
QList<QAction*> ListProcedure::popupActions()
{
    const bool rows = currentRow() != nullptr;
    actions_[0]->setVisible(selecting());
    actions_[0]->setEnabled(selecting() && rows);
    actions_[1]->setEnabled(canUpdate(db::Request::Insert));
    actions_[2]->setEnabled(canUpdate(db::Request::Change) && rows);
    actions_[3]->setEnabled(canUpdate(db::Request::Delete) && rows);
    actions_[4]->setEnabled(canUpdate(db::Request::View) && rows);
    QList<QAction*> out;
    for (QAction* a : actions_)
        if (a->isVisible())
            out.push_back(a);
    return out;
}

void ListProcedure::openPopup(const QPoint& at)
{
    if (isSuspended())
        return;
    // popup() returns at once, so the menu lives on the heap and deletes itself when closed. The
    // actions belong to the list and outlive it.
    auto* menu = new QMenu(view_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addActions(popupActions());
    menu->popup(view_->viewport()->mapToGlobal(at));
}

QMenu* ListProcedure::openSortMenu()
{
    auto* menu = new QMenu(window()->widget());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QStringList captions;
    // The captions come from the control that counts the tabs, so entry i of the menu is position
    // i for chooseTab(). Menus and tabs read "&" as a mnemonic mark while a combo box shows it as
    // it is, hence the different conversions.
    if (sheet_)
        for (int i = 0; i < sheet_->count(); ++i)
            captions.push_back(sheet_->tabText(i));
    else if (dropList_)
        for (int i = 0; i < dropList_->count(); ++i)
            captions.push_back(literalText(dropList_->itemText(i)));
    else
        for (const auto& o : decl_->orders)
            captions.push_back(mnemonicText(o.caption));
    for (int i = 0; i < captions.size(); ++i) {
        QAction* a = menu->addAction(captions[i]);
        a->setCheckable(true);
        a->setChecked(i == tab_);
        connect(a, &QAction::triggered, this, [this, i] { chooseTab(i); });
    }
    menu->popup(QCursor::pos());
    return menu;
}

// Finds what the accepted control is declared for and runs it. The branches are tried in order and
// the first match wins, so a control declared for two things does the earlier one.
void ListProcedure::takeAccepted(const QString& control)
{
    const ListControls& c = decl_->controls;
    const SearchDecl& s = decl_->search;
    const QueryPanelDecl& q = decl_->query;
    if (is(control, c.select))
        selectRecord();
    else if (is(control, c.insert))
        insertRecord();
    else if (is(control, c.change))
        changeRecord();
    else if (is(control, c.del))
        deleteRecord();
    else if (is(control, c.view))
        viewRecord();
    else if (is(control, c.close))
        close();
    else if (is(control, c.firstPage))
        first();
    else if (is(control, c.lastPage))
        last();
    else if (is(control, c.priorPage))
        pageUp();
    else if (is(control, c.priorRow))
        up();
    else if (is(control, c.nextRow))
        down();
    else if (is(control, c.nextPage))
        pageDown();
    else if (is(control, c.sortMenuButton))
        openSortMenu();
    else if (auto t =
                 std::find_if(c.toolbar.begin(), c.toolbar.end(), [&](const auto& b) { return is(control, b.first); });
             t != c.toolbar.end()) {
        // Asked again at the moment of the click, so a button whose action does not apply now does
        // nothing.
        if (toolbarEnabled(t->second))
            takeToolbar(t->second);
    } else if (s.enabled && is(control, s.go))
        search();
    else if (s.enabled && is(control, s.clear))
        clearSearch();
    else if (s.enabled && is(control, s.entry)) {
        window()->update(s.entry);
        // While a search is on, a changed text is ranked again, except when that very ranking is
        // running. Without a search the order stays and reset() only scores the rows for the new
        // text.
        if (searchActive_ || rankJob_) {
            if (!rankJob_ || rankText_ != queryText())
                rank([this] { return pager_->first(); });
        } else {
            reset();
        }
    } else if (panel_ && is(control, q.reset))
        panel_->reset();
    else if (panel_ && is(control, q.save))
        panel_->save();
    else if (panel_ && is(control, q.saveAs))
        panel_->saveAs();
    else if (panel_ && is(control, q.load))
        panel_->load();
    else if (panel_ && is(control, q.apply))
        panel_->apply();
    else if (panel_ && is(control, q.caseSensitive)) {
        if (auto* check = qobject_cast<QCheckBox*>(window()->control(control)))
            panel_->setCaseSensitive(check->isChecked());
    } else if (const SortOrder* o = currentOrder();
               o && o->locator.kind == LocatorKind::Entry && is(control, o->locator.control))
        entryLocate(control);
}

// Tells whether the page would come out the same if it were read again, given the table's version
// now and whether the source could tell it.
bool ListProcedure::timerRowsStand(std::uint64_t version, bool told)
{
    if (!told || !timerVersion_ || *timerVersion_ != version || queryText() != scoreQueryText_)
        return false; // a new search text scores the rows again
    if (searchActive_)
        return true; // the ranked rows change with the table only
    // The conditions are built afresh, since a variable or global behind one may have changed
    // though the table did not. With conditions on joined tables the page is read again.
    std::vector<std::pair<int, db::Condition>> joined;
    const std::vector<db::Condition> now = conditionsOf(joined);
    return joined.empty() &&
           std::equal(now.begin(), now.end(), applied_.begin(), applied_.end(), [](const auto& a, const auto& b) {
               return a.field == b.field && a.op == b.op && a.value == b.value && a.noCase == b.noCase;
           });
}

void ListProcedure::takeTimer()
{
    // a tick over a table nobody wrote since the last one reads nothing: lists that follow other stations tick up to
    // twenty times a second and nearly always meet the rows they show
    std::uint64_t version = 0;
    // A list with joins asks for no version, so `told` is false and each tick reads the page.
    const bool told = source_ && source_->joins().empty() && source_->dataVersion(version); // before any row is read
    if (timerRowsStand(version, told))
        return;
    reset();
    // The version stored is the one from before the read. If it was 41 and a write made it 42
    // during reset(), the next tick meets 42, finds it different and reads again.
    timerVersion_ = told ? std::optional<std::uint64_t>(version) : std::nullopt;
}

void ListProcedure::takeToolbar(ToolbarAction a)
{
    if (isSuspended() || isFinished())
        return;
    switch (a) {
    case ToolbarAction::First:
        first();
        break;
    case ToolbarAction::PriorPage:
        pageUp();
        break;
    case ToolbarAction::Prior:
        up();
        break;
    case ToolbarAction::Next:
        down();
        break;
    case ToolbarAction::NextPage:
        pageDown();
        break;
    case ToolbarAction::Last:
        last();
        break;
    case ToolbarAction::Locate: {
        // A locator with an entry control gets the focus there; the other kinds take their
        // characters from the list itself, so the list gets it.
        const SortOrder* o = currentOrder();
        if (o && o->locator.kind == LocatorKind::Entry && window()->control(o->locator.control))
            window()->select(o->locator.control);
        else if (view_)
            view_->setFocus();
        break;
    }
    case ToolbarAction::Select:
        selectRecord();
        break;
    case ToolbarAction::Insert:
        insertRecord();
        break;
    case ToolbarAction::Change:
        changeRecord();
        break;
    case ToolbarAction::Delete:
        deleteRecord();
        break;
    case ToolbarAction::History:
    case ToolbarAction::Help:
        break;
    }
}

bool ListProcedure::toolbarEnabled(ToolbarAction a) const
{
    const bool rows = currentRow() != nullptr;
    switch (a) {
    case ToolbarAction::First:
    case ToolbarAction::PriorPage:
    case ToolbarAction::Prior:
    case ToolbarAction::Next:
    case ToolbarAction::NextPage:
    case ToolbarAction::Last:
        return rows;
    case ToolbarAction::Locate: {
        // No locator during a search: locateValue() and keyPressed() refuse it then as well.
        const SortOrder* o = currentOrder();
        return !searchActive_ && o && o->locator.kind != LocatorKind::None;
    }
    case ToolbarAction::Select:
        return selecting() && rows;
    case ToolbarAction::Insert:
        return canUpdate(db::Request::Insert);
    case ToolbarAction::Change:
        return canUpdate(db::Request::Change) && rows;
    case ToolbarAction::Delete:
        return canUpdate(db::Request::Delete) && rows;
    case ToolbarAction::History:
    case ToolbarAction::Help:
        return false;
    }
    return false;
}

// Returns true for a key the list has used, which the view then does not see. The arrow and page
// keys go to the pager because the view holds one page only and could not move beyond it.
bool ListProcedure::keyPressed(QKeyEvent* e)
{
    // Keys of the numeric pad carry a modifier of their own, which must not count as one the user
    // holds down.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    switch (e->key()) {
    case Qt::Key_Up:
        up();
        return true;
    case Qt::Key_Down:
        down();
        return true;
    case Qt::Key_PageUp:
        pageUp();
        return true;
    case Qt::Key_PageDown:
        pageDown();
        return true;
    case Qt::Key_Home:
        first();
        return true;
    case Qt::Key_End:
        last();
        return true;
    case Qt::Key_Insert:
        insertRecord();
        return true;
    case Qt::Key_Delete:
        deleteRecord();
        return true;
    case Qt::Key_Escape:
        close();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Ctrl+Enter changes the record even in a picker and Shift+Enter views it. Plain Enter
        // views in a view-only list, selects in a picker and changes otherwise.
        if (mods & Qt::ControlModifier)
            changeRecord();
        else if ((mods & Qt::ShiftModifier) || (decl_->viewOnly && !selecting()))
            viewRecord();
        else if (selecting())
            selectRecord();
        else
            changeRecord();
        return true;
    case Qt::Key_Backspace:
        if (const SortOrder* o = currentOrder(); o && o->locator.kind == LocatorKind::Filter) {
            // Taking a character off the filter can bring rows back, so the order is applied
            // again. The key counts as used even when there is nothing to take off.
            if (!filter_.isEmpty() && !searchActive_) {
                filter_.chop(1);
                resetKeeping();
            }
            return true;
        }
        if (!typed_.isEmpty()) {
            typed_.chop(1);
            // The shortened text is kept aside and put back after the move, whatever the move does
            // to `typed_`. When the last character goes, the list stays where it is.
            const QString keep = typed_;
            if (!keep.isEmpty())
                locate(keep);
            typed_ = keep;
        }
        return true;
    default:
        break;
    }
    const QString text = e->text();
    // Keys without a printable character, and those held with Ctrl or Alt, are left to the view
    // and its shortcuts.
    if (text.isEmpty() || !text.front().isPrint() || (mods & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const SortOrder* o = currentOrder();
    if (searchActive_ || !o)
        return false;
    if (o->locator.kind == LocatorKind::Step) {
        stepLocate(text.front());
        return true;
    }
    if (o->locator.kind == LocatorKind::Filter) {
        // The length is tested before adding; at the limit further characters are swallowed, still
        // as used keys, and the filter stays.
        if (filter_.size() < kFilterLocatorLength) {
            filter_ += text;
            resetKeeping();
        }
        return true;
    }
    if (o->locator.kind == LocatorKind::Incremental) {
        // After "M" a typed "a" locates "Ma", so each character narrows the position until a
        // navigation key starts the text anew.
        const QString keep = typed_ + text;
        locate(keep);
        typed_ = keep;
        return true;
    }
    return false;
}

bool ListProcedure::eventFilter(QObject* watched, QEvent* event)
{
    if (!view_ || isFinished())
        return Procedure::eventFilter(watched, event);
    // Keys and the wheel are ignored here while another window called by this one is open; the
    // resize branch is not, so the page still fits its area then.
    if (watched == view_ && event->type() == QEvent::KeyPress && !isSuspended()) {
        if (keyPressed(static_cast<QKeyEvent*>(event)))
            return true;
    } else if (watched == view_ && event->type() == QEvent::Resize && pager_) {
        const int rows = view_->visibleRows();
        // A change in width, or one too small to add or remove a row, reads nothing.
        if (rows != pager_->pageSize()) {
            pager_->setPageSize(rows);
            move([this] { return pager_->refresh(); });
        }
    } else if (watched == view_->viewport() && event->type() == QEvent::Wheel && !isSuspended()) {
        const int dy = static_cast<QWheelEvent*>(event)->angleDelta().y();
        // Three rows for each wheel event whatever its size, with the sign giving the direction.
        // Single steps let the list pass the edge of its page, and returning true keeps the view
        // from scrolling as well.
        for (int i = 0; i < 3 && dy != 0; ++i)
            dy > 0 ? up() : down();
        return true;
    }
    return Procedure::eventFilter(watched, event);
}

} // namespace qv::fw
