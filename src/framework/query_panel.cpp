/*
 * Lets the user edit filter conditions in a four-column table, turns them into list conditions and
 * keeps them as named queries in the settings. The table itself is the only store of the
 * conditions: conditions() reads them back from the cells, and both build() and saveAs() start
 * from that. Rows arrive from the Insert key, a drop or a loaded query, all through
 * addCondition(). Editing rows announces nothing; apply(), reset() and load() emit applied(). The
 * name of the current query decides whether save() has to ask for one.
 */
#include "framework/query_panel.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMimeData>
#include <QTableWidget>

#include "framework/list_model.h"

namespace qv::fw {

namespace {

// The order matters: setRow() and conditions() cast between an operator's enum value and its
// position in the combo box filled from this list, so each position must equal the value of its
// QueryOp.
constexpr QueryOp kOps[] = {QueryOp::Eq, QueryOp::Ne, QueryOp::Lt,         QueryOp::Le,
                            QueryOp::Gt, QueryOp::Ge, QueryOp::BeginsWith, QueryOp::Contains};

// Eq has no case of its own and is covered by the default.
db::CompareOp compareOf(QueryOp op)
{
    switch (op) {
    case QueryOp::Ne:
        return db::CompareOp::Ne;
    case QueryOp::Lt:
        return db::CompareOp::Lt;
    case QueryOp::Le:
        return db::CompareOp::Le;
    case QueryOp::Gt:
        return db::CompareOp::Gt;
    case QueryOp::Ge:
        return db::CompareOp::Ge;
    case QueryOp::BeginsWith:
        return db::CompareOp::StartsWith;
    case QueryOp::Contains:
        return db::CompareOp::Contains;
    default:
        return db::CompareOp::Eq;
    }
}

bool isText(db::Type t)
{
    return t == db::Type::String || t == db::Type::Memo;
}

} // namespace

// These texts are shown in the combo box and also written to the settings, where load() matches
// them exactly; changing one makes saved queries lose that operator.
QString queryOpText(QueryOp op)
{
    switch (op) {
    case QueryOp::Eq:
        return QStringLiteral("=");
    case QueryOp::Ne:
        return QStringLiteral("<>");
    case QueryOp::Lt:
        return QStringLiteral("<");
    case QueryOp::Le:
        return QStringLiteral("<=");
    case QueryOp::Gt:
        return QStringLiteral(">");
    case QueryOp::Ge:
        return QStringLiteral(">=");
    case QueryOp::BeginsWith:
        return QStringLiteral("Begins with");
    case QueryOp::Contains:
        return QStringLiteral("Contains");
    }
    return {};
}

QueryPanel::QueryPanel(QTableWidget* table, std::vector<QueryColumn> columns, QSettings& settings, QString section,
                       QObject* parent)
    : QObject(parent), table_(table), columns_(std::move(columns)), settings_(settings), section_(std::move(section))
{
    table_->setColumnCount(4);
    table_->setHorizontalHeaderLabels({QStringLiteral("Column"), QStringLiteral("Operator"),
                                       QStringLiteral("Value/Expression"), QStringLiteral("Connecting Operator")});
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setAcceptDrops(true);
    table_->viewport()->setAcceptDrops(true);
    // Keys reach the table, but drag and drop events reach its viewport, so eventFilter() has to
    // watch both.
    table_->installEventFilter(this);
    table_->viewport()->installEventFilter(this);
}

// The row must already exist. The table takes ownership of the combo boxes and items placed in it,
// so nothing is deleted here.
void QueryPanel::setRow(int row, const QueryCondition& c)
{
    auto* column = new QComboBox;
    for (const auto& col : columns_)
        column->addItem(col.title);
    column->setCurrentIndex(c.column);
    auto* op = new QComboBox;
    for (QueryOp o : kOps)
        op->addItem(queryOpText(o));
    op->setCurrentIndex(static_cast<int>(c.op));
    table_->setCellWidget(row, 0, column);
    table_->setCellWidget(row, 1, op);
    table_->setItem(row, 2, new QTableWidgetItem(c.value));
    // The connecting operator is fixed text: it cannot be edited, and conditions() does not read
    // it.
    auto* connect = new QTableWidgetItem(QStringLiteral("AND"));
    connect->setFlags(connect->flags() & ~Qt::ItemIsEditable);
    table_->setItem(row, 3, connect);
}

// A row without its combo boxes or without a chosen column is skipped, so a position in the result
// need not be the table row. A missing value item counts as empty text.
std::vector<QueryCondition> QueryPanel::conditions() const
{
    std::vector<QueryCondition> out;
    for (int r = 0; r < table_->rowCount(); ++r) {
        auto* column = qobject_cast<QComboBox*>(table_->cellWidget(r, 0));
        auto* op = qobject_cast<QComboBox*>(table_->cellWidget(r, 1));
        const QTableWidgetItem* value = table_->item(r, 2);
        if (!column || !op || column->currentIndex() < 0)
            continue;
        // With no operator chosen the index is -1, which is raised to 0, the first operator.
        out.push_back({column->currentIndex(), static_cast<QueryOp>(std::max(0, op->currentIndex())),
                       value ? value->text() : QString()});
    }
    return out;
}

// A column outside the offered ones is ignored, which lets setRow() use the index unchecked.
void QueryPanel::addCondition(const QueryCondition& c)
{
    if (c.column < 0 || c.column >= static_cast<int>(columns_.size()))
        return;
    const int row = table_->rowCount();
    table_->insertRow(row);
    setRow(row, c);
    // Makes the value cell current, as that is what the user fills in next.
    table_->setCurrentCell(row, 2);
}

void QueryPanel::removeCondition(int row)
{
    if (row >= 0 && row < table_->rowCount())
        table_->removeRow(row);
}

// The payload is "title;value", split at the first semicolon: "Town; Porto" gives a condition Town
// = Porto, and further semicolons stay in the value. The first column with that title wins; false
// means no semicolon or no such column.
bool QueryPanel::addFromDrop(const QString& payload)
{
    const qsizetype semi = payload.indexOf(QLatin1Char(';'));
    if (semi < 0)
        return false;
    const QString title = payload.left(semi).trimmed();
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].title.trimmed() == title) {
            addCondition({static_cast<int>(i), QueryOp::Eq, payload.mid(semi + 1).trimmed()});
            return true;
        }
    }
    return false;
}

// Works on a list of its own, so a value that does not fit leaves `out` as it was and only sets
// `error`. An empty table succeeds with an empty list.
bool QueryPanel::build(std::vector<ListCondition>& out, QString& error) const
{
    std::vector<ListCondition> built;
    for (const QueryCondition& c : conditions()) {
        const QueryColumn& col = columns_[static_cast<size_t>(c.column)];
        const db::CompareOp op = compareOf(c.op);
        db::Value v;
        // Begins with and Contains compare text even on a number or date column, so a part such as
        // "12" is not parsed as a whole value. Text is kept with its blanks; other values are
        // trimmed before parsing.
        if (op == db::CompareOp::StartsWith || op == db::CompareOp::Contains || isText(col.type.type)) {
            v = c.value;
        } else {
            try {
                v = db::parseText(col.type, c.value.trimmed(), col.name.toStdString());
            } catch (const db::ValueError&) {
                error = QStringLiteral("The value \"%1\" does not fit the column %2.").arg(c.value, col.title);
                return false;
            }
        }
        // Ignoring case is asked for only on text columns, and only while the panel is not case
        // sensitive.
        built.push_back(where(col.field, op, constant(v), !caseSensitive_ && isText(col.type.type)));
    }
    out = std::move(built);
    return true;
}

void QueryPanel::reset()
{
    table_->setRowCount(0);
    // Forgets the name, so the next save() asks for one instead of overwriting the query loaded
    // before.
    currentName_.clear();
    emit applied();
}

void QueryPanel::apply()
{
    emit applied();
}

// QSettings reads a slash in a key as a group separator, so "North/South" is kept as
// "North_South". saveAs() and load() both convert, so either spelling finds the query.
QString QueryPanel::keyOf(const QString& name)
{
    QString k = name.trimmed();
    k.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return k;
}

QStringList QueryPanel::savedQueries() const
{
    settings_.beginGroup(section_);
    const QStringList names = settings_.value(QStringLiteral("Queries")).toStringList();
    settings_.endGroup();
    return names;
}

// Saving under a name already listed replaces that query. A name that is blank after trimming
// saves nothing.
void QueryPanel::saveAs(const QString& nameIn)
{
    const QString name = keyOf(nameIn);
    if (name.isEmpty())
        return;
    // Read before beginGroup(), because savedQueries() opens the same group itself and would
    // otherwise look one level too deep.
    QStringList names = savedQueries();
    if (!names.contains(name))
        names.push_back(name);
    settings_.beginGroup(section_);
    settings_.setValue(QStringLiteral("Queries"), names);
    // Removes the old array first; otherwise saving two conditions over five would leave the
    // entries of the last three behind.
    settings_.remove(QStringLiteral("Query_") + name);
    settings_.beginWriteArray(QStringLiteral("Query_") + name);
    const auto conds = conditions();
    for (size_t i = 0; i < conds.size(); ++i) {
        settings_.setArrayIndex(static_cast<int>(i));
        // The column's name and the operator's text are stored rather than their positions, so a
        // query still loads after the columns are reordered.
        settings_.setValue(QStringLiteral("Column"), columns_[static_cast<size_t>(conds[i].column)].name);
        settings_.setValue(QStringLiteral("Operator"), queryOpText(conds[i].op));
        settings_.setValue(QStringLiteral("Value"), conds[i].value);
    }
    settings_.endArray();
    settings_.endGroup();
    settings_.sync();
    currentName_ = name;
}

// An unknown name returns false and leaves the table alone. A known one replaces all rows, without
// asking about unsaved changes.
bool QueryPanel::load(const QString& nameIn)
{
    const QString name = keyOf(nameIn);
    if (!savedQueries().contains(name))
        return false;
    std::vector<QueryCondition> loaded;
    settings_.beginGroup(section_);
    const int n = settings_.beginReadArray(QStringLiteral("Query_") + name);
    for (int i = 0; i < n; ++i) {
        settings_.setArrayIndex(i);
        const QString column = settings_.value(QStringLiteral("Column")).toString();
        const QString op = settings_.value(QStringLiteral("Operator")).toString();
        QueryCondition c;
        // Stays -1 when no column bears the saved name, which marks the condition to be dropped
        // below.
        c.column = -1;
        for (size_t k = 0; k < columns_.size(); ++k)
            if (columns_[k].name.compare(column, Qt::CaseInsensitive) == 0) {
                c.column = static_cast<int>(k);
                break;
            }
        // A text that matches no operator leaves the one a new QueryCondition starts with.
        for (QueryOp o : kOps)
            if (queryOpText(o) == op)
                c.op = o;
        c.value = settings_.value(QStringLiteral("Value")).toString();
        if (c.column >= 0) // a column the list no longer offers is left out
            loaded.push_back(c);
    }
    settings_.endArray();
    settings_.endGroup();
    // The rows are replaced only after the whole query is read and the settings group is closed,
    // and applied() follows once for all of them.
    table_->setRowCount(0);
    for (const auto& c : loaded)
        addCondition(c);
    currentName_ = name;
    emit applied();
    return true;
}

// Returns at once; the answer comes later through the callback, or through asker_ when one is
// installed. Without choices the dialog takes free text, with choices it offers a fixed list.
void QueryPanel::ask(const QString& title, const QStringList& choices, std::function<void(const QString&)> answered)
{
    if (asker_) {
        asker_(title, choices, std::move(answered));
        return;
    }
    auto* d = new QInputDialog(table_ ? table_->window() : nullptr);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowTitle(title);
    d->setLabelText(choices.isEmpty() ? QStringLiteral("Query name:") : QStringLiteral("Query:"));
    if (!choices.isEmpty()) {
        d->setComboBoxItems(choices);
        d->setComboBoxEditable(false);
    }
    auto shared = std::make_shared<std::function<void(const QString&)>>(std::move(answered));
    // This signal comes only when the dialog is accepted, so cancelling never runs `answered`.
    connect(d, &QInputDialog::textValueSelected, d, [shared](const QString& t) { (*shared)(t); });
    d->open();
}

void QueryPanel::save()
{
    if (currentName_.isEmpty())
        saveAs();
    else
        saveAs(currentName_);
}

// Asks for the name and passes it to the other saveAs(), which drops a blank one.
void QueryPanel::saveAs()
{
    ask(QStringLiteral("Save As"), {}, [this](const QString& name) { saveAs(name); });
}

// With nothing saved there is nothing to choose from, so no dialog opens.
void QueryPanel::load()
{
    const QStringList names = savedQueries();
    if (names.isEmpty())
        return;
    ask(QStringLiteral("Load Query"), names, [this](const QString& name) {
        if (!name.isEmpty())
            load(name);
    });
}

// Returning true keeps the table's own key and drag handling from seeing an event dealt with here.
bool QueryPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Insert && !columns_.empty()) {
            addCondition({0, QueryOp::Eq, {}});
            return true;
        }
        if (k->key() == Qt::Key_Delete) {
            // Without a current row this is -1, which removeCondition() ignores; the key still
            // counts as handled.
            removeCondition(table_->currentRow());
            return true;
        }
    }
    if (table_ && watched == table_->viewport()) {
        const QString mime = QString::fromLatin1(kFilterMime);
        // The move events need accepting as well as the enter event, or the drop would be refused.
        // Both event classes derive from QDropEvent, which makes the cast valid.
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* d = static_cast<QDropEvent*>(event);
            if (d->mimeData()->hasFormat(mime)) {
                d->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto* d = static_cast<QDropEvent*>(event);
            if (d->mimeData()->hasFormat(mime)) {
                addFromDrop(QString::fromUtf8(d->mimeData()->data(mime)));
                // Accepted even when the payload matches no column; the drop then adds no row.
                d->acceptProposedAction();
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qv::fw
