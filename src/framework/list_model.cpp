/*
 * Turns a vector of rows held elsewhere into cells for a Qt table view, and paints those cells.
 * The constructor prepares a picture and a record position for each column; setRows() then points
 * the model at a page, and data() answers the view from it through text() and colorsOf().
 * Selected-cell colours travel in two roles of the model's own, which the delegate reads back
 * while painting and puts into the palette. The delegate also keeps laid-out texts between paints,
 * so a repeated text at the same width and font is not shaped again. Dragging a cell packs its
 * column title and value for a query panel.
 */
#include "framework/list_model.h"

#include <QApplication>
#include <QMimeData>
#include <QPainter>
#include <QTextLayout>

#include "framework/builder.h"
#include "framework/list_source.h"

namespace qv::fw {

// Values other than Right and Center fall to the left. The vertical part is the centre in all
// three cases, so cells and headings share one middle line.
Qt::Alignment toQt(Align a)
{
    switch (a) {
    case Align::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case Align::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

ListModel::ListModel(const ListSource& source, const std::vector<ListColumn>& columns,
                     std::function<CellColors(const ListRow&, int)> rowColors, QObject* parent, int greenbar)
    : QAbstractTableModel(parent), columns_(columns), rowColors_(std::move(rowColors)), greenbar_(greenbar)
{
    // pictures_ and positions_ run parallel to columns_, with one entry per column in the same
    // order; text() indexes all three with the same number, so a column added later would need an
    // entry in each. The source is used here and not kept.
    for (const auto& c : columns_) {
        // A match column without a picture gets a default one, because text() formats the score
        // through the picture even when the column names none.
        pictures_.push_back(c.matchResult && c.picture.isEmpty() ? Picture::parse(QStringLiteral("@n3"))
                                                                 : Picture::parse(c.picture));
        // A column bound to no field gets -1, which text() answers with an empty cell.
        positions_.push_back(c.field.index >= 0 ? source.position(c.field.table) : -1);
    }
}

// The pointer is kept, not the rows: the vector must stay alive while the model shows it. After
// its contents change, another call is what tells the views, since the reset makes them drop their
// indexes and ask for everything again.
void ListModel::setRows(const std::vector<ListRow>* rows)
{
    beginResetModel();
    rows_ = rows;
    endResetModel();
}

int ListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a table have no children; without this a view could
    // take the model for a tree.
    return parent.isValid() || !rows_ ? 0 : static_cast<int>(rows_->size());
}

int ListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

// The sources of a cell are tried in order: the column's own text function, then the match score,
// then the field's value in the row's record. The column must be in range, as it is not checked
// here.
QString ListModel::text(const ListRow& row, int column) const
{
    const ListColumn& c = columns_[static_cast<size_t>(column)];
    const Picture& p = pictures_[static_cast<size_t>(column)];
    if (c.text)
        return c.text(row);
    if (c.matchResult)
        return p.format(db::Value(std::int64_t(row.score)));
    const int pos = positions_[static_cast<size_t>(column)];
    if (pos < 0)
        return {};
    const db::Value& v = row.records[static_cast<size_t>(pos)].value(c.field.index);
    // Without a picture the value's plain text is returned as it is, trailing blanks included; the
    // trimming below is for text pictures.
    if (c.picture.isEmpty())
        return db::valueText(v);
    if (p.kind() == Picture::Kind::Text) { // a text field shows whole, whatever width its column's picture names
        QString s = db::valueText(v);
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
        return s;
    }
    return p.format(v);
}

// Bad row numbers and a missing page give an empty text, but the column is passed on unchecked.
QString ListModel::text(int row, int column) const
{
    if (!rows_ || row < 0 || row >= static_cast<int>(rows_->size()))
        return {};
    return text((*rows_)[static_cast<size_t>(row)], column);
}

// A column's own rule replaces the row rule entirely; the two are not merged. Match columns never
// take the row colours, so without a rule of their own they get a default CellColors.
CellColors ListModel::colorsOf(const ListRow& row, int column) const
{
    const ListColumn& c = columns_[static_cast<size_t>(column)];
    if (c.colors)
        return c.colors(row);
    if (rowColors_ && !c.matchResult)
        return rowColors_(row, column);
    return {};
}

QVariant ListModel::data(const QModelIndex& index, int role) const
{
    if (!rows_ || !index.isValid() || index.row() >= static_cast<int>(rows_->size()))
        return {};
    const ListRow& row = (*rows_)[static_cast<size_t>(index.row())];
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return text(row, col);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(toQt(columns_[static_cast<size_t>(col)].align));
    case Qt::ForegroundRole:
    case Qt::BackgroundRole:
    case SelectedTextRole:
    case SelectedBackgroundRole: {
        CellColors cc = colorsOf(row, col);
        // Rows 0, 2 and 4 take the greenbar colour, but only where no rule has set a background.
        // With greenbar_ left at kNoColor the assignment changes nothing and the list has no
        // stripes.
        if (cc.background == kNoColor && index.row() % 2 == 0)
            cc.background = greenbar_; // positions 1, 3, 5 … from the top
        const int v = role == Qt::ForegroundRole   ? cc.text
                      : role == Qt::BackgroundRole ? cc.background
                      : role == SelectedTextRole   ? cc.selectedText
                                                   : cc.selectedBackground;
        // An empty variant means "no opinion": the view falls back to its palette for the standard
        // roles, and ListDelegate::paint() leaves the palette alone for the selected ones.
        if (v == kNoColor)
            return {};
        return QVariant::fromValue(WindowBuilder::colorOf(v));
    }
    default:
        return {};
    }
}

// Replaces an earlier heading of the same column. The column's title is untouched, so a drag still
// carries the unbroken name; the signal is needed for the header to repaint.
void ListModel::setHeading(int c, const QString& shown, const QFont& font)
{
    headings_.insert(c, {shown, font});
    emit headerDataChanged(Qt::Horizontal, c, c);
}

QVariant ListModel::headerData(int section, Qt::Orientation o, int role) const
{
    // Vertical headers and sections out of range go to the base class, which numbers them from 1.
    if (o != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns_.size()))
        return QAbstractTableModel::headerData(section, o, role);
    const ListColumn& c = columns_[static_cast<size_t>(section)];
    const auto heading = headings_.constFind(section);
    switch (role) {
    case Qt::DisplayRole:
        return heading != headings_.constEnd() ? heading->first : c.title;
    case Qt::FontRole:
        // With no heading set, the empty variant leaves the header in its own font.
        return heading != headings_.constEnd() ? QVariant(heading->second) : QVariant();
    case Qt::ToolTipRole:
        return c.tip.isEmpty() ? QVariant() : QVariant(c.tip);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(toQt(c.headerAlign));
    default:
        return {};
    }
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

// Names the query panel's format alone; the plain text that mimeData() adds is a second form of
// the same payload.
QStringList ListModel::mimeTypes() const
{
    return {QString::fromLatin1(kFilterMime)};
}

// Builds the payload from the first index, whatever else is selected. A title "Country  " over a
// cell " NL " gives "Country;NL": the title loses its trailing blanks, the value those at both
// ends. The caller takes ownership of the result, and null for an empty list means there is
// nothing to drag.
QMimeData* ListModel::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    // the cell where the drag started: its column's title and its value, both without trailing blanks
    const QModelIndex& i = indexes.front();
    auto clip = [](QString s) {
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
        return s;
    };
    const QString payload = clip(columns_[static_cast<size_t>(i.column())].title) + QLatin1Char(';') +
                            clip(text(i.row(), i.column()).trimmed());
    auto* m = new QMimeData;
    m->setData(QString::fromLatin1(kFilterMime), payload.toUtf8());
    m->setText(payload);
    return m;
}

// The base delegate's sizeHint() comes through here as well as paint(), so measuring and drawing
// start from the same flag.
void ListDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->text.contains(QChar::LineSeparator)) // the delegate's form of a '\n'
        option->features |= QStyleOptionViewItem::WrapText;
}

void ListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    if (o.state & QStyle::State_Selected) {
        const QVariant bg = index.data(ListModel::SelectedBackgroundRole);
        const QVariant fg = index.data(ListModel::SelectedTextRole);
        // Both the active and the inactive group are set, so that a selected cell keeps its
        // colours when the list loses the focus.
        if (bg.isValid()) {
            o.palette.setColor(QPalette::Active, QPalette::Highlight, bg.value<QColor>());
            o.palette.setColor(QPalette::Inactive, QPalette::Highlight, bg.value<QColor>());
        }
        if (fg.isValid()) {
            o.palette.setColor(QPalette::Active, QPalette::HighlightedText, fg.value<QColor>());
            o.palette.setColor(QPalette::Inactive, QPalette::HighlightedText, fg.value<QColor>());
        }
    }
    const QWidget* widget = o.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    constexpr auto kOther =
        QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::WrapText;
    const QString text = o.text;
    // This test must come before the one on kOther: initStyleOption() has given these texts
    // WrapText, which would otherwise send them to the style.
    if (text.contains(QChar::LineSeparator) && !(o.state & QStyle::State_Editing)) {
        // lines one under another: the cell without its text, then the lines as one block in the cell's margins
        o.text.clear();
        o.features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::WrapText);
        style->drawControl(QStyle::CE_ItemViewItem, &o, painter, widget);
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QPalette::ColorGroup group = !(o.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (o.state & QStyle::State_Active) ? QPalette::Normal
                                                                              : QPalette::Inactive;
        painter->save();
        painter->setFont(o.font);
        painter->setPen(
            o.palette.color(group, (o.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
        // The horizontal alignment of the cell is kept, while the vertical one is replaced by the
        // centre for the whole block.
        painter->drawText(o.rect.adjusted(margin, 0, -margin, 0),
                          static_cast<int>((o.displayAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter), text);
        painter->restore();
        return;
    }
    // The cached path below handles plain left-to-right text and nothing else. Cells with an icon,
    // a check box or wrapping, and cells being edited, are left to the style.
    if (!(o.features & QStyleOptionViewItem::HasDisplay) || (o.features & kOther) || text.isEmpty() ||
        o.direction != Qt::LeftToRight || (o.state & QStyle::State_Editing)) {
        style->drawControl(QStyle::CE_ItemViewItem, &o, painter, widget);
        return;
    }
    // the cell without its text, then the text where and as the style would draw it: inside its margins, elided
    // when it does not fit, aligned in the cell
    o.text.clear();
    o.features &= ~QStyleOptionViewItem::HasDisplay;
    style->drawControl(QStyle::CE_ItemViewItem, &o, painter, widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect area = o.rect.adjusted(margin, 0, -margin, 0);
    // The separators keep the parts apart: without them the text "A1" at width 20 and the text "A"
    // at width 120 would begin with the same characters.
    const QString key = text + QChar(0x1F) + QString::number(area.width()) + QChar(0x1F) + o.font.key() + QChar(0x1F) +
                        QString::number(int(o.textElideMode));
    auto found = shaped_.constFind(key);
    if (found == shaped_.constEnd()) {
        constexpr qsizetype kKept = 4096; // texts kept; the cache starts again beyond
        // Emptied before the insertion, so the cache holds at most 4096 entries.
        if (shaped_.size() >= kKept)
            shaped_.clear();
        QTextOption options;
        // No breaks at words: a long text stays on one line, and its natural width can then exceed
        // the area. A text 140 wide in an area of 100 is elided to fit 100.
        options.setWrapMode(QTextOption::ManualWrap);
        options.setTextDirection(o.direction);
        options.setAlignment(QStyle::visualAlignment(o.direction, o.displayAlignment));
        // the line's natural width decides the eliding, as in the style
        auto line = [&](const QString& t) {
            QTextLayout layout(t, o.font);
            layout.setTextOption(options);
            layout.beginLayout();
            QTextLine l = layout.createLine();
            l.setLineWidth(area.width());
            layout.endLayout();
            return QSizeF(l.naturalTextWidth(), l.height());
        };
        const QSizeF size = line(text);
        const QString shown =
            size.width() > area.width() ? QFontMetrics(o.font).elidedText(text, o.textElideMode, area.width()) : text;
        Shaped s{QStaticText(shown), size.toSize().height()};
        s.text.setTextWidth(area.width());
        s.text.setTextFormat(Qt::PlainText);
        s.text.setTextOption(options);
        // Lays the text out now for this transform and font; drawing later with the same two
        // reuses that work.
        s.text.prepare(painter->transform(), o.font);
        found = shaped_.insert(key, std::move(s));
    }
    QPalette::ColorGroup group = (o.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(o.state & QStyle::State_Active))
        group = QPalette::Inactive;
    painter->save();
    painter->setPen(
        o.palette.color(group, (o.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    // The font has to be the one given to prepare(), or the static text is laid out again on
    // drawing.
    painter->setFont(o.font);
    const Qt::Alignment vertical = o.displayAlignment & Qt::AlignVertical_Mask;
    // Only the vertical place is worked out here, as the static text aligns itself across its
    // width. A text 16 high, centred in a cell at 100 that is 30 high, starts at 107.
    const int top =
        QStyle::alignedRect(Qt::LayoutDirectionAuto, vertical, QSize(area.width(), found->height), area).top();
    painter->drawStaticText(QPointF(area.x(), top), found->text);
    painter->restore();
}

} // namespace qv::fw
