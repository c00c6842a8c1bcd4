/*
 * Shows one page of a list whose full length is unknown, so it hides the table's own vertical bar
 * and puts bar_ in its place. The bar moves nothing itself: its actions go out as signals, and
 * setPagePosition() then sets the thumb to the top, middle or bottom. Row height, the last
 * column's width and the room for the bar are worked out again as font, size and layout change.
 * Columns may also carry group names, painted by a header of their own in a band above the
 * headings.
 */
#include "framework/list_view.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>
#include <algorithm>

namespace qv::fw {

namespace {
// The only places where the thumb rests: no rows before the page, rows on both sides, no rows
// after it.
constexpr int kTop = 0, kMiddle = 50, kBottom = 100;

// A header whose neighbouring columns of one group share a band with the group's name above their own headings.
class GroupedHeader : public QHeaderView {
public:
    GroupedHeader(const QStringList& groups, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), groups_(groups) {}

    QSize sizeHint() const override
    {
        // The taller hint makes room for the band, and visibleRows() counts it through the same
        // hint.
        QSize s = QHeaderView::sizeHint();
        s.rheight() += band();
        return s;
    }

protected:
    void paintSection(QPainter* p, const QRect& rect, int section) const override
    {
        // A grouped column's heading starts below the band; one without a group keeps the full
        // height.
        QHeaderView::paintSection(p, groupOf(section).isEmpty() ? rect : rect.adjusted(0, band(), 0, 0), section);
    }

    void paintEvent(QPaintEvent* e) override
    {
        QHeaderView::paintEvent(e);
        QPainter p(viewport());
        // Walks the columns as they stand on screen, so only neighbours share a band: groups A, A,
        // none, A give one band over the first two columns and another over the fourth.
        for (int first = 0; first < count();) {
            int last = first;
            const QString group = groupOf(logicalIndex(first));
            while (last + 1 < count() && !group.isEmpty() && groupOf(logicalIndex(last + 1)) == group)
                ++last;
            if (!group.isEmpty()) {
                const int left = sectionViewportPosition(logicalIndex(first));
                const int right = sectionViewportPosition(logicalIndex(last)) + sectionSize(logicalIndex(last));
                QStyleOptionHeader o;
                initStyleOption(&o);
                // the part in view, so that the heading stands over the columns shown of a group wider than the list
                o.rect = QRect(left, 0, right - left, band()).intersected(viewport()->rect());
                o.text = group;
                o.textAlignment = Qt::AlignCenter;
                o.position = QStyleOptionHeader::Middle;
                style()->drawControl(QStyle::CE_Header, &o, &p, this);
            }
            first = last + 1;
        }
    }

private:
    // sizeHint(), paintSection() and paintEvent() all measure by this, so the room made, the
    // headings moved down and the bands drawn agree.
    int band() const { return fontMetrics().height() + 4; }
    QString groupOf(int section) const
    {
        // A section beyond the end of the list counts as having no group, so the list may be
        // shorter than the columns.
        return section >= 0 && section < groups_.size() ? groups_[section] : QString();
    }

    QStringList groups_;
};

} // namespace

ListTableView::ListTableView(QWidget* parent) : QTableView(parent), bar_(new QScrollBar(Qt::Vertical, this))
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    // Though hidden, this header still sets the height of the rows, and visibleRows() divides by
    // its section size.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    bar_->setRange(kTop, kBottom);
    bar_->setPageStep(10);
    bar_->setSingleStep(1);
    connect(bar_, &QAbstractSlider::actionTriggered, this, &ListTableView::barAction);
    // A drag is judged only on release: a thumb let go at 5 or below asks for the first page, at
    // 95 or above for the last, and at 30 it returns to its resting place.
    connect(bar_, &QAbstractSlider::sliderReleased, this, [this] {
        const int v = bar_->sliderPosition();
        if (v <= kTop + 5)
            emit toFirst();
        else if (v >= kBottom - 5)
            emit toLast();
        else // the middle of an unknown length: the thumb goes back where the page stands
            setPagePosition(before_, after_);
    });
}

void ListTableView::barAction(int action)
{
    // the bar only asks; the list moves and then sets the bar where its page now stands
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        emit lineDown();
        break;
    case QAbstractSlider::SliderSingleStepSub:
        emit lineUp();
        break;
    case QAbstractSlider::SliderPageStepAdd:
        emit pageDown();
        break;
    case QAbstractSlider::SliderPageStepSub:
        emit pageUp();
        break;
    case QAbstractSlider::SliderToMinimum:
        emit toFirst();
        break;
    case QAbstractSlider::SliderToMaximum:
        emit toLast();
        break;
    default:
        // A drag's moves end here, leaving the thumb under the mouse until it is released.
        return;
    }
    // Qt has already moved the slider position by the step but not yet the value. Setting it back,
    // say from 51 to 50, keeps the step from becoming the new value; if the list has called
    // setPagePosition() meanwhile, the value is already the new place.
    bar_->setSliderPosition(bar_->value());
}

void ListTableView::setPagePosition(bool rowsBefore, bool rowsAfter)
{
    // Kept for the release of a drag, which puts the thumb back by them.
    before_ = rowsBefore;
    after_ = rowsAfter;
    // Holds back the bar's signals, so that placing the thumb is not taken for a request to move.
    const QSignalBlocker block(bar_);
    // No rows before wins over no rows after, so a list that fits on one page shows the thumb at
    // the top.
    bar_->setSliderPosition(!rowsBefore ? kTop : (!rowsAfter ? kBottom : kMiddle));
    bar_->setValue(!rowsBefore ? kTop : (!rowsAfter ? kBottom : kMiddle));
}

int ListTableView::visibleRows() const
{
    int avail = height() - 2 * frameWidth() - horizontalHeader()->sizeHint().height();
    if (horizontalScrollBar()->isVisible())
        avail -= horizontalScrollBar()->height();
    // Whole rows only, and at least one: 374 pixels left for rows of 20 give 18.
    return std::max(1, avail / std::max(1, verticalHeader()->defaultSectionSize()));
}

void ListTableView::setLastColumnWidth(int pixels)
{
    lastWidth_ = pixels;
    fitLastColumn();
}

void ListTableView::setRowLines(int lines)
{
    rowLines_ = std::max(1, lines);
    fitRowHeight();
}

void ListTableView::fitRowHeight()
{
    if (rowLines_ <= 1)
        return;
    // the lines and the cell's margins above and below them, as the style measures a cell
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, this) + 1;
    // Three lines with a spacing of 16 and a margin of 2 make 48 + 4 + 2 = 54 pixels.
    verticalHeader()->setDefaultSectionSize(rowLines_ * fontMetrics().lineSpacing() + 2 * margin + 2);
}

void ListTableView::setColumnGroups(const QStringList& groups)
{
    // One named group is enough to change the header; with none the present header stays.
    for (const QString& g : groups)
        if (!g.isEmpty()) {
            QHeaderView* old = horizontalHeader();
            auto* header = new GroupedHeader(groups, this);
            // The new header starts with settings of its own, so these are copied while the old
            // one still exists: setHorizontalHeader() disposes of it.
            header->setSectionResizeMode(old->sectionResizeMode(0));
            header->setHighlightSections(false);
            header->setSectionsClickable(old->sectionsClickable());
            setHorizontalHeader(header);
            return;
        }
}

void ListTableView::setEmptyText(const QString& text)
{
    emptyText_ = text;
    viewport()->update();
}

void ListTableView::paintEvent(QPaintEvent* e)
{
    QTableView::paintEvent(e);
    // The text shows only for a model without rows, not while there is no model.
    if (emptyText_.isEmpty() || !model() || model()->rowCount() > 0)
        return;
    QPainter p(viewport());
    p.setPen(palette().color(QPalette::PlaceholderText));
    p.drawText(viewport()->rect().adjusted(8, 8, -8, -8), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               emptyText_);
}

void ListTableView::changeEvent(QEvent* e)
{
    QTableView::changeEvent(e);
    // A row of several lines is measured from the font, so its height must follow it.
    if (e->type() == QEvent::FontChange)
        fitRowHeight();
}

void ListTableView::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    // Runs after the base class, when the viewport has its new width.
    fitLastColumn();
}

void ListTableView::fitLastColumn()
{
    const int n = model() ? model()->columnCount() : 0;
    if (n == 0 || lastWidth_ <= 0)
        return;
    int others = 0;
    for (int c = 0; c < n - 1; ++c)
        others += columnWidth(c);
    const int room = viewport()->width() - others;
    // The last column gives up as much as a fifth of its width to avoid sideways scrolling. With a
    // wanted width of 100, room for 85 makes it 85, while room for 70 or for 130 leaves it at 100.
    const int width = room < lastWidth_ && room >= lastWidth_ * 4 / 5 ? room : lastWidth_;
    if (columnWidth(n - 1) != width)
        setColumnWidth(n - 1, width);
}

void ListTableView::updateGeometries()
{
    QTableView::updateGeometries();
    const int w = bar_->sizeHint().width();
    const QMargins m = viewportMargins();
    // The base class sets the margins for its headers, so the bar's strip on the right is added
    // after it and the other three are kept. Setting it only when it differs avoids a needless new
    // layout.
    if (m.right() != w)
        setViewportMargins(m.left(), m.top(), w, m.bottom());
    const int f = frameWidth();
    // Just inside the frame at the right edge: a width of 300, a frame of 1 and a bar of 15 put it
    // at x = 284.
    bar_->setGeometry(width() - f - w, f, w, height() - 2 * f);
    bar_->raise();
}

} // namespace qv::fw
