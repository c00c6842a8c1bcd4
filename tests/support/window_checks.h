// Checks that hold for every built window, whatever it shows: each entry of a text field takes the field's full
// length, no control covers another, and no text is cut by its control. Each returns what it found, one line a
// fault, so that a test over every window lists them all at once.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <algorithm>
#include <vector>

#include "database/schema.h"
#include "framework/builder.h"
#include "framework/list_view.h"

namespace qv::test {

// The type of the table field a control shows ("CM:NOMBRECOM"); nullptr for a variable or a process-wide value.
inline const db::FieldType* fieldTypeOf(const db::Schema& schema, const QString& use)
{
    const int colon = use.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        return nullptr;
    const db::TableDef* t = schema.find(use.left(colon).toStdString());
    if (!t)
        return nullptr;
    const int field = t->fieldIndex(use.mid(colon + 1).toStdString());
    return field < 0 ? nullptr : &t->fields()[static_cast<size_t>(field)].type;
}

// Every typed entry of a text field takes as many characters as the field holds and shows them all again: the text
// is put in, taken into the field and shown from it. Leaves the field holding that text.
inline QStringList entryLengthFaults(fw::BuiltWindow& w, const db::Schema& schema)
{
    QStringList faults;
    for (const QString& name : w.controlNames()) {
        const fw::ControlDecl* d = w.declOf(name);
        auto* edit = qobject_cast<QLineEdit*>(w.control(name));
        if (!d || d->kind != fw::ControlKind::Entry || !edit || edit->isReadOnly() || !edit->isEnabled())
            continue;
        const db::FieldType* type = fieldTypeOf(schema, d->use);
        if (!type || (type->type != db::Type::String && type->type != db::Type::Memo) || type->length <= 0)
            continue;
        const QString picture = d->picture.toLower().remove(QLatin1Char('@'));
        if (!picture.isEmpty() && !picture.startsWith(QLatin1Char('s')))
            continue; // a pattern, a date, a number: the picture says what it takes
        QString full;
        for (int i = 0; i < type->length; ++i)
            full += QChar(u'A' + i % 26);
        edit->setText(full);
        const bool taken = w.update(name);
        w.display(name);
        if (!taken || edit->text().trimmed() != full)
            faults << QStringLiteral("%1 %2 (%3 characters) takes %4")
                          .arg(w.decl().procedure, name)
                          .arg(type->length)
                          .arg(edit->text().trimmed().size());
    }
    return faults;
}

// ----------------------------------------------------------------------------------------------- placing

namespace detail {

struct Placed {
    QString name;
    QRect rect;                 // in the window's pixels
    QList<const QWidget*> tabs; // the tab pages it lies on, innermost first
    const QWidget* widget = nullptr;
};

// A widget lies on the page of a sheet when its ancestor is a page of a tab widget's stack.
inline bool isTabPage(const QWidget* w)
{
    const QWidget* stack = w->parentWidget();
    return stack && qobject_cast<const QStackedWidget*>(stack) && stack->parentWidget() &&
           qobject_cast<const QTabWidget*>(stack->parentWidget());
}

// Whether the widget is shown when its tab page is: neither it nor an ancestor (pages aside) is hidden.
inline bool shown(const QWidget* w, const QWidget* root, QList<const QWidget*>* tabs)
{
    for (const QWidget* a = w; a && a != root; a = a->parentWidget()) {
        if (isTabPage(a)) {
            if (tabs)
                tabs->append(a);
            continue;
        }
        if (a->isHidden())
            return false;
    }
    return true;
}

inline QRect inWindow(const QWidget* w, const QWidget* root)
{
    return QRect(w->mapTo(root, QPoint(0, 0)), w->size());
}

inline QSize needed(const QString& text, const QFont& font);
inline QString plain(QString text);

// The text a label shows: its rich text's characters (a hot key drawn underlined), or its plain text without the
// access-key marks when it has a buddy.
inline QString shownText(const QLabel* label)
{
    const QString text = label->text();
    if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        return QTextDocumentFragment::fromHtml(text).toPlainText();
    return label->buddy() ? plain(text) : text;
}

// What a control paints, in the window's pixels: a text's lines where its alignment puts them, a check box's mark and
// text, a picture at its size; the whole box of any other control.
inline QRect contentIn(const QWidget* w, const QWidget* root)
{
    const QRect box = inWindow(w, root);
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        if (!label->pixmap().isNull()) {
            if (label->hasScaledContents())
                return box;
            const QSize size = label->pixmap().deviceIndependentSize().toSize();
            return QStyle::alignedRect(Qt::LeftToRight, label->alignment(), size.boundedTo(box.size()), box);
        }
        if (label->text().isEmpty() || label->wordWrap())
            return label->text().isEmpty() ? QRect() : box;
        const QString text = shownText(label);
        const QSize size = needed(text, label->font()).boundedTo(box.size());
        return QStyle::alignedRect(Qt::LeftToRight, label->alignment(), size, box);
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        auto* b = static_cast<const QAbstractButton*>(w);
        const int mark = b->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) +
                         b->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
        const int width = mark + (b->text().isEmpty() ? 0 : needed(plain(b->text()), b->font()).width());
        return QRect(box.topLeft(), QSize(std::min(width, box.width()), box.height()));
    }
    return box;
}

// Two controls can meet only when they can be seen at once: never on two pages of one sheet.
inline bool seenTogether(const Placed& a, const Placed& b)
{
    for (const QWidget* pa : a.tabs)
        for (const QWidget* pb : b.tabs)
            if (pa != pb && pa->parentWidget() == pb->parentWidget())
                return false;
    return true;
}

inline bool coversArea(fw::ControlKind k)
{
    switch (k) {
    case fw::ControlKind::Sheet: // frames and backgrounds hold controls by design
    case fw::ControlKind::Tab:
    case fw::ControlKind::Group:
    case fw::ControlKind::Option:
    case fw::ControlKind::Panel:
    case fw::ControlKind::Box:
    case fw::ControlKind::Line:
    case fw::ControlKind::Region:
        return false;
    default:
        return true;
    }
}

} // namespace detail

// No control covers another by more than `slack` pixels each way, nor a tab caption of a sheet, unless "Window|?A|?B"
// (either order) is in `allowed`.
inline QStringList overlapFaults(fw::BuiltWindow& w, const QSet<QString>& allowed, int slack = 2)
{
    using detail::Placed;
    const QWidget* root = w.widget();
    std::vector<Placed> placed;
    for (const QString& name : w.controlNames()) {
        const fw::ControlDecl* d = w.declOf(name);
        const QWidget* c = w.control(name);
        if (!d || !c)
            continue;
        Placed p{name, detail::contentIn(c, root), {}, c};
        if (!detail::shown(c, root, &p.tabs))
            continue;
        if (detail::coversArea(d->kind)) {
            placed.push_back(p);
        } else if (auto* sheet = qobject_cast<const QTabWidget*>(c); sheet && sheet->tabBar()->isVisible()) {
            for (int i = 0; i < sheet->count(); ++i) {
                if (!sheet->isTabVisible(i))
                    continue;
                // the part of the caption its bar shows (a bar too narrow for every tab scrolls them)
                const QTabBar* bar = sheet->tabBar();
                const QRect tab = bar->tabRect(i).intersected(bar->rect());
                if (tab.isEmpty())
                    continue;
                Placed t{QStringLiteral("%1 tab %2").arg(name).arg(i + 1),
                         QRect(bar->mapTo(root, tab.topLeft()), tab.size()), p.tabs, bar};
                placed.push_back(t);
            }
        }
    }
    QStringList faults;
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const Placed& a = placed[i];
            const Placed& b = placed[j];
            if (!detail::seenTogether(a, b) || a.widget->isAncestorOf(b.widget) || b.widget->isAncestorOf(a.widget))
                continue;
            const QRect both = a.rect.intersected(b.rect);
            if (both.width() <= slack || both.height() <= slack)
                continue;
            const QString proc = w.decl().procedure;
            if (allowed.contains(proc + QLatin1Char('|') + a.name + QLatin1Char('|') + b.name) ||
                allowed.contains(proc + QLatin1Char('|') + b.name + QLatin1Char('|') + a.name))
                continue;
            faults << QStringLiteral("%1: %2 and %3 overlap by %4 x %5 px")
                          .arg(proc, a.name, b.name)
                          .arg(both.width())
                          .arg(both.height());
        }
    return faults;
}

// No control stands past its window's right or bottom edge at the window's design size, on whichever page of a sheet it
// lies (beyond `slack` pixels), unless "Window|?A" is in `allowed`: what it paints (a text where its alignment puts
// it, the whole box of a box or an entry). Hidden controls pass. The design size is the declared one in the window's
// font, whatever size the window was given since: a display fitted to the screen keeps its controls at their design
// places, and a display whose controls stand in one panel, `layout`, that it keeps in its middle is measured from
// that panel's corner. (A window made larger moves the controls that follow its edges: check it before.)
inline QStringList edgeFaults(fw::BuiltWindow& w, const QSet<QString>& allowed = {}, int slack = 1,
                              const QString& layout = QStringLiteral("?LAYOUT"))
{
    const QWidget* root = w.widget();
    const QWidget* panel = w.control(layout);
    const QSize design = fw::WindowBuilder::toPixels(w.decl().at, fw::WindowBuilder::windowFont(w.decl().font)).size();
    QStringList faults;
    for (const QString& name : w.controlNames()) {
        const QWidget* c = w.control(name);
        const fw::ControlDecl* d = w.declOf(name);
        if (!c || !d || c == panel || d->kind == fw::ControlKind::Tab || !detail::shown(c, root, nullptr))
            continue; // a page: its sheet lays it out
        if (allowed.contains(w.decl().procedure + QLatin1Char('|') + name))
            continue;
        // a prompt wider than its text cuts nothing
        const QRect r = detail::contentIn(c, panel && panel->isAncestorOf(c) ? panel : root);
        if (r.isEmpty())
            continue;
        const int right = r.x() + r.width() - design.width(), below = r.y() + r.height() - design.height();
        if (right > slack || below > slack)
            faults << QStringLiteral("%1: %2 \"%3\" at %4,%5 %6x%7 stands %8 px past the right edge, %9 px past the "
                                     "bottom (window %10 x %11)")
                          .arg(w.decl().procedure, name, d->text)
                          .arg(d->at.x)
                          .arg(d->at.y)
                          .arg(d->at.w)
                          .arg(d->at.h)
                          .arg(std::max(right, 0))
                          .arg(std::max(below, 0))
                          .arg(design.width())
                          .arg(design.height());
    }
    return faults;
}

// The display windows' controls placed past their edge on purpose, for edgeFaults: colour fills and a band the text
// scrolls through, nothing cut. The next-up screens' scrolling band and blue box run a few pixels past the screen's
// edges; the single-result windows of the model layout (834 wide) carry a black header band 835 wide from x 5, and
// those of the even traditional layout and of second place (836 wide) a green board 832 wide from x 5.
inline QSet<QString> displaysPlacedPastTheEdge()
{
    QSet<QString> beyond;
    for (const char* screen :
         {"ReadUpKumiteScreen4C", "ReadUpKumiteScreen4C1", "ReadUpTEAMScreen4", "ReadUpTEAMScreen41"})
        for (const char* control : {"|?TICKER", "|?BOX2"})
            beyond << QLatin1String(screen) + QLatin1String(control);
    for (const char* model : {"Competidor1", "Competidor12", "CompetidorT1", "CompetidorT3", "CompetidorT5",
                              "CompetidorT7", "CompetidorWinner1", "CompetidorDraw1",
                              "CompetidorSemiFinals16Competidor1", "CompetidorQuarterFinals16Competitor1"})
        beyond << QLatin1String(model) + QStringLiteral("|?BOX1");
    for (const char* even :
         {"CompetidorT2", "CompetidorT4", "CompetidorT6", "CompetidorT8", "CompetidorWinner2", "CompetidorDraw2",
          "CompetidorSemiFinals16Competidor2", "CompetidorQuarterFinals16Competitor2"})
        beyond << QLatin1String(even) + QStringLiteral("|?BOX2");
    return beyond;
}

// ------------------------------------------------------------------------------------------------ cut text

namespace detail {

inline QString plain(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// The width and height the lines of `text` need in `font`.
inline QSize needed(const QString& text, const QFont& font)
{
    const QFontMetrics m(font);
    int width = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines)
        width = std::max(width, m.horizontalAdvance(line));
    return {width, m.height() * int(lines.size())};
}

} // namespace detail

// Whether a line entry or a label shows its whole text in the font it has now, inside its frame and margins.
inline bool showsWholeText(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return QFontMetrics(label->font()).horizontalAdvance(label->text()) <=
               label->contentsRect().width() - 2 * label->margin();
    const auto* e = qobject_cast<const QLineEdit*>(w);
    if (!e)
        return false;
    const int frame = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
    const QMargins m = e->textMargins();
    const int room = e->contentsRect().width() - 2 * frame - 4 - m.left() - m.right();
    return QFontMetrics(e->font()).horizontalAdvance(e->text()) <= room;
}

// No prompt, text, button, check box, radio button or group title is wider or taller than its control lets it show,
// with `slack` pixels of tolerance. Hidden controls and empty texts pass.
inline QStringList cutTextFaults(fw::BuiltWindow& w, int slack = 1)
{
    const QWidget* root = w.widget();
    QStringList faults;
    auto fault = [&](const QString& name, const QString& text, QSize need, QSize room) {
        faults << QStringLiteral("%1: %2 \"%3\" needs %4 x %5 px, has %6 x %7")
                      .arg(w.decl().procedure, name, text.left(40))
                      .arg(need.width())
                      .arg(need.height())
                      .arg(room.width())
                      .arg(room.height());
    };
    for (const QString& name : w.controlNames()) {
        const QWidget* c = w.control(name);
        if (!c || !detail::shown(c, root, nullptr))
            continue;
        if (auto* label = qobject_cast<const QLabel*>(c)) {
            const QString text = detail::shownText(label);
            if (text.isEmpty() || !label->pixmap().isNull())
                continue;
            const QRect r = label->contentsRect();
            if (label->wordWrap()) {
                const int h = label->heightForWidth(label->width());
                if (h > label->height() + slack)
                    fault(name, text, {r.width(), h}, label->size());
                continue;
            }
            const QSize need = detail::needed(text, label->font());
            // a single line may sit higher than its box: its letters, not its leading, must fit
            const int tall = text.contains(QLatin1Char('\n'))
                                 ? need.height()
                                 : QFontMetrics(label->font()).ascent() + QFontMetrics(label->font()).descent() - 2;
            if (need.width() > r.width() + slack || tall > r.height() + slack)
                fault(name, text, need, r.size());
        } else if (auto* button = qobject_cast<const QPushButton*>(c)) {
            const QString text = detail::plain(button->text());
            if (text.isEmpty())
                continue;
            if (text.contains(QLatin1Char('\n'))) { // a tall button's lines: each as wide as it, all as tall
                const QFontMetrics m(button->font());
                const QSize need = detail::needed(text, button->font());
                const int tall = int(text.count(QLatin1Char('\n')) + 1) * m.lineSpacing();
                if (need.width() > button->width() - 6 + slack || tall > button->height() - 2 + slack)
                    fault(name, text, {need.width(), tall}, button->size());
                continue;
            }
            const bool picture = !button->icon().isNull();
            const int room = button->width() - 8 - (picture ? button->iconSize().width() + 4 : 0);
            const QSize need = detail::needed(text, button->font());
            if (need.width() > room + slack)
                fault(name, text, need, {room, button->height()});
        } else if (qobject_cast<const QCheckBox*>(c) || qobject_cast<const QRadioButton*>(c)) {
            auto* box = static_cast<const QAbstractButton*>(c);
            const QString text = detail::plain(box->text());
            if (text.trimmed().isEmpty())
                continue;
            const bool check = qobject_cast<const QCheckBox*>(c) != nullptr;
            const QStyle* s = box->style();
            const int mark =
                s->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, nullptr, box) +
                s->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing, nullptr,
                               box);
            const QSize need = detail::needed(text, box->font());
            if (need.width() + mark > box->width() + slack)
                fault(name, text, {need.width() + mark, need.height()}, box->size());
        } else if (auto* group = qobject_cast<const QGroupBox*>(c)) {
            const QString text = detail::plain(group->title());
            if (text.isEmpty())
                continue;
            const QSize need = detail::needed(text, group->font());
            if (need.width() + 8 > group->width() + slack)
                fault(name, text, need, group->size());
        }
    }
    return faults;
}

// Every cell of a list's column fits its row: the delegate asks for no more than the row's height, and as drawn no
// pixel of the last row's text shows below that row (the column scrolled into view, as a user would).
inline QStringList cellOverflowFaults(fw::ListTableView& view, int column)
{
    QStringList faults;
    const int rows = view.model()->rowCount();
    for (int row = 0; row < rows; ++row) {
        QStyleOptionViewItem cell;
        cell.initFrom(&view);
        cell.rect.setWidth(view.columnWidth(column));
        const int asked = view.itemDelegate()->sizeHint(cell, view.model()->index(row, column)).height();
        if (asked > view.rowHeight(row))
            faults << QStringLiteral("row %1: %2 px in a row of %3").arg(row).arg(asked).arg(view.rowHeight(row));
    }
    if (rows == 0)
        return faults << QStringLiteral("no rows");
    view.scrollTo(view.model()->index(rows - 1, column));
    const QImage drawn = view.viewport()->grab().toImage();
    const int below = view.rowViewportPosition(rows - 1) + view.rowHeight(rows - 1) + 1;
    const QRect under =
        QRect(view.columnViewportPosition(column) + 1, below, view.columnWidth(column) - 2, view.rowHeight(0))
            .intersected(drawn.rect().adjusted(0, 0, -1, -1));
    if (under.height() <= 4 || under.width() <= 4)
        return faults << QStringLiteral("no room below the last row to look at");
    const QRgb blank = drawn.pixel(under.topLeft());
    int inked = 0;
    for (int y = under.top(); y <= under.bottom(); ++y)
        for (int x = under.left(); x <= under.right(); ++x)
            inked += drawn.pixel(x, y) != blank;
    if (inked)
        faults << QStringLiteral("%1 px of text below the last row").arg(inked);
    return faults;
}

// The choices of the drop lists in `root` that their closed box cuts: each as "<choice>", one per cut.
inline QStringList cutDropListChoices(const QWidget* root)
{
    QStringList cut;
    for (QComboBox* list : root->findChildren<QComboBox*>()) {
        QStyleOptionComboBox o;
        o.initFrom(list);
        const int room =
            list->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, list).width();
        for (int i = 0; i < list->count(); ++i)
            if (list->fontMetrics().horizontalAdvance(list->itemText(i)) > room)
                cut << list->itemText(i);
    }
    return cut;
}

} // namespace qv::test
