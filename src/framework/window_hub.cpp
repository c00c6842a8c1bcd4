/*
 * Carries values between a window's bound fields and its Qt widgets, and turns Qt events into the
 * window's own, which raise posts. show writes a field into its widget and keeps the resulting
 * state as committed; userChanged and take compare the present state with that, then read, check
 * and store a changed input. Writes to a widget run under the Displaying guard, and raise and
 * userChanged do nothing while displaying is set, so the program's own writes do not count as
 * input. Qt events come in through eventFilter for the window and its controls, and through
 * AlertFilter for alerted keys and clicks.
 */
#include "framework/window_hub.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QTabBar>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <limits>

namespace qv::fw {

using Entry = WindowHub::Entry;

namespace {

// Whether `text` stands for the value `v` of a field of type `type` ("1" for 1.00, "Kata" for "Kata   ").
bool sameValue(const db::FieldType& type, const QString& text, const db::Value& v)
{
    // The text is brought to the field's type before the comparison, so differences of notation do
    // not matter. Text that the type cannot take is simply no match, not an error.
    try {
        return db::compareValues(db::coerce(type, db::Value(text), {}), v) == 0;
    } catch (const db::ValueError&) {
        return false;
    }
}

QString checkValue(const ControlDecl& c, bool checked)
{
    // A box that declares no values of its own stands for "1" and "0".
    if (checked)
        return c.value.isEmpty() ? QStringLiteral("1") : c.value;
    return c.falseValue.isEmpty() ? QStringLiteral("0") : c.falseValue;
}

// Finds the item whose stored value is `v`; -1 when none.
template <class ItemAt> int findValue(int count, ItemAt valueAt, const std::optional<Binding>& b, const db::Value& v)
{
    for (int i = 0; i < count; ++i) {
        const QString item = valueAt(i);
        // Without a binding there is no type to compare by, so the texts must be identical. With
        // duplicate values the first item wins.
        if (b ? sameValue(b->type, item, v) : item == db::valueText(v))
            return i;
    }
    return -1;
}

std::optional<db::Value> decimalOf(double d, int places)
{
    // Going through text with fixed places keeps the binary error out of the decimal: 0.1 + 0.2 at
    // two places becomes "0.30".
    auto dec = db::DecimalValue::parse(QString::number(d, 'f', places).toStdString());
    if (!dec)
        return std::nullopt;
    return db::Value(*dec);
}

double doubleOf(const db::Value& v)
{
    if (auto d = std::get_if<double>(&v))
        return *d;
    return db::valueText(v).toDouble();
}

std::int64_t intOf(const db::Value& v)
{
    if (auto i = std::get_if<std::int64_t>(&v))
        return *i;
    // Decimals are rounded as decimals, without the detour over double. What is neither integer
    // nor decimal goes through llround, which takes halves away from zero: 2.5 becomes 3.
    if (auto d = std::get_if<db::DecimalValue>(&v))
        return d->rounded(0).units();
    return static_cast<std::int64_t>(std::llround(doubleOf(v)));
}

int clampInt(std::int64_t v)
{
    // A plain cast would wrap a large 64-bit value into some unrelated int; here it stops at the
    // nearest end of the range.
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool isNavigationKey(int key)
{
    // controlEvent lets these keys through on a read-only control, so that the user can still
    // leave it and Enter and Escape can still reach the window's buttons.
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter ||
           key == Qt::Key_Escape;
}

// Alerted keys and mouse actions, seen by the application before any widget takes them.
class AlertFilter : public QObject {
public:
    explicit AlertFilter(WindowHub& hub) : hub_(hub) {}

    bool eventFilter(QObject* o, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if (t != QEvent::KeyPress && t != QEvent::ShortcutOverride && t != QEvent::MouseButtonPress &&
            t != QEvent::MouseButtonDblClick)
            return false;
        auto* w = qobject_cast<QWidget*>(o);
        QWidget* root = hub_.win.widget();
        // The filter sits on the whole application and sees the events of other windows too.
        // isAncestorOf holds only within one window, so a dialog opened from this one is left out.
        if (!w || !root || (w != root && !root->isAncestorOf(w)))
            return false;
        if (t == QEvent::KeyPress || t == QEvent::ShortcutOverride) {
            auto* k = static_cast<QKeyEvent*>(e);
            // The keypad bit is dropped, so a digit on the keypad matches the same digit on the
            // main keys.
            const int key = QKeyCombination(k->modifiers() & ~Qt::KeypadModifier, Qt::Key(k->key())).toCombined();
            if (!hub_.alertKeys.contains(key))
                return false;
            if (t == QEvent::ShortcutOverride) { // keep the key from the frame's shortcuts
                // Qt asks with ShortcutOverride before it runs a shortcut. Once accepted, the key
                // arrives as an ordinary KeyPress, and that second pass raises the event.
                e->accept();
                return true;
            }
            // The event may go to an inner part of a control, such as a combo's line edit; entryOf
            // climbs to the control itself. The name stays empty when the key falls outside the
            // controls.
            const Entry* c = hub_.entryOf(w);
            hub_.raise(EventKind::AlertKey, c ? c->name : QString(), key);
            // The alerted key is used up here and does not reach the widget as input.
            return true;
        }
        auto* m = static_cast<QMouseEvent*>(e);
        // A mouse event that nobody takes travels up to the parents (as a copy): count it once.
        const Press press{m->timestamp(), t, m->button(), m->globalPosition()};
        if (press == last_)
            return false;
        last_ = press;
        // Stays 0 for the middle button and for a double click with the right one; neither raises
        // anything.
        int action = 0;
        if (m->button() == Qt::LeftButton)
            action = t == QEvent::MouseButtonDblClick ? kMouseLeft2 : kMouseLeft;
        else if (m->button() == Qt::RightButton && t == QEvent::MouseButtonPress)
            action = kMouseRight;
        if (!action)
            return false;
        const int key = action | (m->modifiers() & ~Qt::KeypadModifier).toInt();
        if (hub_.alertKeys.contains(key)) {
            const Entry* c = hub_.entryOf(w);
            hub_.raise(EventKind::AlertKey, c ? c->name : QString(), key);
        }
        // Unlike an alerted key, the click goes on to the widget, which can still take the focus
        // or be pressed.
        return false;
    }

private:
    // What copies of one mouse event have in common; two real clicks differ at least in time or
    // type.
    struct Press {
        quint64 time = 0;
        QEvent::Type type = QEvent::None;
        Qt::MouseButton button = Qt::NoButton;
        QPointF where;
        bool operator==(const Press&) const = default;
    };
    // The hub owns this filter through alertFilter, so the reference holds for the filter's whole
    // life.
    WindowHub& hub_;
    Press last_;
};

} // namespace

std::vector<Choice> parseChoices(const QString& from)
{
    std::vector<Choice> out;
    if (from.isEmpty())
        return out;
    for (const QString& part : from.split(QLatin1Char('|'))) {
        // A "#" part replaces the value of the choice before it: "Red|#R|Blue" gives Red with
        // value R and Blue with value Blue. A "#" part at the very start has nothing to belong to
        // and becomes a choice itself.
        if (part.startsWith(QLatin1Char('#')) && !out.empty())
            out.back().value = part.mid(1);
        else
            out.push_back({part, part});
    }
    return out;
}

WindowHub::WindowHub(BuiltWindow& w) : win(w)
{
}

WindowHub::~WindowHub()
{
    // Hub and root widget may go in either order. When the hub goes first, the root must drop its
    // pointer, or its own destructor would write into a dead hub.
    if (auto* root = dynamic_cast<RootWidget*>(win.root_.data()))
        root->forgetHub();
}

RootWidget::~RootWidget()
{
    // Runs before the child widgets are deleted. From here on intact fails and raise stays silent,
    // so events sent during the teardown do no harm to the window's state.
    if (hub_)
        hub_->rootGone = true;
}

void WindowHub::watch(QWidget* w, const QString& name)
{
    // The meta object is kept as the widget's kind. While a widget is being destroyed its
    // metaObject falls back to that of a base class, and by this difference intact recognises it.
    watched.insert(w, {name, w->metaObject()});
    w->installEventFilter(this);
}

bool WindowHub::intact(const QObject* w) const
{
    if (rootGone)
        return false;
    auto it = watched.constFind(w);
    // The pointer is looked up before it is followed: a null or unwatched one is not dereferenced.
    // Callers cast by the declared kind, which would be wrong on a half-destroyed widget.
    return w && it != watched.constEnd() && w->metaObject() == it->kind;
}

Entry* WindowHub::entry(const QString& name)
{
    auto it = win.controls_.find(name);
    return it == win.controls_.end() ? nullptr : &it.value();
}

Entry* WindowHub::entryOf(const QObject* o)
{
    // Climbs from an inner widget to the nearest watched one, so a combo's line edit yields the
    // combo. The search ends at the window's root, and null means that no control is involved.
    for (; o; o = o->parent()) {
        auto it = watched.constFind(o);
        if (it != watched.constEnd())
            return entry(it->name);
        if (o == win.root_)
            break;
    }
    return nullptr;
}

void WindowHub::raise(EventKind kind, const QString& control, int key)
{
    // Dropped, not delayed: an event raised while a value is being displayed is not posted later.
    if (displaying || rootGone)
        return;
    win.post({kind, control, key});
}

QString WindowHub::labelOf(const Entry& e) const
{
    // The prompt declared directly before the control names it in messages, "&Name:" as "Name". If
    // there is none, or nothing is left of its text, the field's use serves, and then the
    // control's name.
    const qsizetype at = win.order_.indexOf(e.name);
    const auto before = at > 0 ? win.controls_.constFind(win.order_[at - 1]) : win.controls_.constEnd();
    if (before != win.controls_.constEnd()) {
        if (before->decl->kind == ControlKind::Prompt) {
            QString text = withoutMnemonics(before->decl->text).trimmed();
            if (text.endsWith(QLatin1Char(':')))
                text.chop(1);
            if (!text.trimmed().isEmpty())
                return text.trimmed();
        }
    }
    return e.decl->use.isEmpty() ? e.name : e.decl->use;
}

namespace {

// The two ends of an entry's declared range, when it has one.
std::optional<std::pair<db::DecimalValue, db::DecimalValue>> rangeOf(const ControlDecl& c)
{
    const QStringList ends = c.range.split(QLatin1Char(':'));
    // "1:99" gives the ends 1 and 99. An empty range, a missing end or one that is no number
    // counts as no range at all.
    if (ends.size() != 2)
        return std::nullopt;
    const auto low = db::DecimalValue::parse(ends[0].trimmed().toStdString());
    const auto high = db::DecimalValue::parse(ends[1].trimmed().toStdString());
    if (!low || !high)
        return std::nullopt;
    return std::pair{*low, *high};
}

bool inRange(const ControlDecl& c, const db::Value& v)
{
    const auto range = rangeOf(c);
    if (!range)
        return true;
    const db::DecimalValue* d = std::get_if<db::DecimalValue>(&v);
    const std::int64_t* i = std::get_if<std::int64_t>(&v);
    // Text and other values that are neither decimal nor integer pass unchecked.
    if (!d && !i)
        return true;
    const db::DecimalValue n = d ? *d : db::DecimalValue::fromInt(*i);
    // Both ends belong to the range: with "1:99", 1 and 99 pass and 100 does not.
    return !(n < range->first) && !(range->second < n);
}

} // namespace

void WindowHub::report(const Entry& e)
{
    if (!win.reportValueError_)
        return;
    QString expected = e.picture.describeInput(e.binding ? &e.binding->type : nullptr);
    // A declared range tells the user more than the picture does, so it replaces the picture's
    // description.
    if (const auto range = rangeOf(*e.decl)) {
        // places() may be negative, which toString could not use as a number of decimals; zero
        // itself is written "0", not "0.00".
        const int places = std::max(e.picture.places(), 0);
        auto text = [places](const db::DecimalValue& v) {
            return v.isZero() ? QStringLiteral("0") : QString::fromStdString(v.toString(places));
        };
        expected = QStringLiteral("a number from %1 to %2").arg(text(range->first), text(range->second));
    }
    win.reportValueError_(e.name, QStringLiteral("The value of %1 must be %2.").arg(labelOf(e), expected));
}

// ------------------------------------------------------------------------------------------------- values

bool WindowHub::isInput(const Entry& e)
{
    switch (e.decl->kind) {
    case ControlKind::Entry:
    case ControlKind::Text:
    case ControlKind::Check:
    case ControlKind::Option:
    case ControlKind::DropList:
    case ControlKind::Combo:
    case ControlKind::Spin:
    case ControlKind::Sheet:
        return true;
    case ControlKind::List:
        // Only a list filled from choices has a value of its own here. The test also makes the
        // cast to QListWidget in readValue valid, as take asks isInput first.
        return qobject_cast<QListWidget*>(e.widget) != nullptr;
    default:
        return false;
    }
}

QList<QRadioButton*> radiosOf(const QWidget* option)
{
    // Direct children only: radios nested deeper do not belong to this option. state numbers the
    // radios in this order.
    return option->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
}

// A snapshot of what the widget shows, meant for comparison with committed and rejected, not the
// field's value. An option gives its radio's position from 1, with "0" for none; a drop list gives
// its index, with "-1" for none.
QString WindowHub::state(const Entry& e) const
{
    QWidget* w = e.widget;
    if (!w)
        return {};
    switch (e.decl->kind) {
    case ControlKind::Entry:
        return static_cast<QLineEdit*>(w)->text();
    case ControlKind::Text:
        return static_cast<QPlainTextEdit*>(w)->toPlainText();
    case ControlKind::Check:
        return static_cast<QCheckBox*>(w)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    case ControlKind::Option: {
        const QList<QRadioButton*> radios = radiosOf(w);
        for (int i = 0; i < radios.size(); ++i)
            if (radios[i]->isChecked())
                return QString::number(i + 1);
        return QStringLiteral("0");
    }
    case ControlKind::DropList:
        return QString::number(static_cast<QComboBox*>(w)->currentIndex());
    case ControlKind::Combo:
        return static_cast<QComboBox*>(w)->currentText();
    case ControlKind::Spin:
        if (auto* d = qobject_cast<QDoubleSpinBox*>(w))
            return QString::number(d->value(), 'f', d->decimals());
        return QString::number(static_cast<QSpinBox*>(w)->value());
    case ControlKind::Sheet:
        return QString::number(static_cast<QTabWidget*>(w)->currentIndex());
    case ControlKind::List:
        if (auto* l = qobject_cast<QListWidget*>(w))
            return QString::number(l->currentRow());
        return {};
    default:
        return {};
    }
}

// Expects the caller to hold the Displaying guard, since these setters emit Qt's change signals.
// Check and Option take the type from the binding, so the entry must have one; show tests that
// first.
void WindowHub::writeValue(Entry& e, const db::Value& v)
{
    QWidget* w = e.widget;
    const ControlDecl& c = *e.decl;
    switch (c.kind) {
    case ControlKind::Prompt:
    case ControlKind::String: {
        auto* l = static_cast<QLabel*>(w);
        const QString text = e.picture.format(v);
        // A label with a buddy reads "&" as a mnemonic, so there the value goes through
        // literalText. Without a buddy Qt shows "&" as it stands.
        l->setText(l->buddy() ? literalText(text) : text);
        break;
    }
    case ControlKind::Entry: {
        auto* le = static_cast<QLineEdit*>(w);
        le->setText(e.picture.format(v));
        // Otherwise a long text would show its end, since setText leaves the cursor there.
        le->setCursorPosition(0);
        break;
    }
    case ControlKind::Text: {
        auto* t = static_cast<QPlainTextEdit*>(w);
        const QString text = db::valueText(v);
        // setPlainText throws away the cursor position and the undo history, so it is spared when
        // nothing changes.
        if (t->toPlainText() != text)
            t->setPlainText(text);
        t->document()->setModified(false);
        break;
    }
    case ControlKind::Check:
        // Any value other than the checked one clears the box, even if it is not the declared
        // false value either.
        static_cast<QCheckBox*>(w)->setChecked(sameValue(e.binding->type, checkValue(c, true), v));
        break;
    case ControlKind::Option: {
        QRadioButton* on = nullptr;
        const QList<QRadioButton*> radios = radiosOf(w);
        // The first radio with the value wins; with two equal values the second stays off.
        for (QRadioButton* rb : radios)
            if (!on && sameValue(e.binding->type, rb->property(kRadioValue).toString(), v))
                on = rb;
        for (QRadioButton* rb : radios) {
            rb->setAutoExclusive(false); // lets every radio go off when the value is none of theirs
            rb->setChecked(rb == on);
            rb->setAutoExclusive(true);
        }
        break;
    }
    case ControlKind::DropList:
    case ControlKind::Combo: {
        auto* cb = static_cast<QComboBox*>(w);
        const int i = findValue(
            cb->count(), [cb](int k) { return cb->itemData(k, kValueRole).toString(); }, e.binding, v);
        // An index of -1 clears the selection. An editable combo then shows the value as free
        // text, while a plain drop list stays blank.
        cb->setCurrentIndex(i);
        if (i < 0 && cb->isEditable())
            cb->setEditText(e.picture.format(v));
        break;
    }
    case ControlKind::List:
        if (auto* l = qobject_cast<QListWidget*>(w)) {
            const int i = findValue(
                l->count(), [l](int k) { return l->item(k)->data(kValueRole).toString(); }, e.binding, v);
            l->setCurrentRow(i);
        }
        break;
    case ControlKind::Spin:
        if (auto* d = qobject_cast<QDoubleSpinBox*>(w))
            d->setValue(doubleOf(v));
        else
            static_cast<QSpinBox*>(w)->setValue(clampInt(intOf(v)));
        break;
    case ControlKind::Sheet: {
        auto* s = static_cast<QTabWidget*>(w);
        const std::int64_t i = intOf(v);
        // The field counts sheets from 1 and Qt from 0: value 2 selects index 1. A value outside
        // the sheet, 0 included, leaves the current page in front.
        if (i >= 1 && i <= s->count())
            s->setCurrentIndex(static_cast<int>(i - 1));
        break;
    }
    case ControlKind::Progress:
        static_cast<QProgressBar*>(w)->setValue(clampInt(intOf(v)));
        break;
    case ControlKind::Button:
    case ControlKind::Radio:
        static_cast<QAbstractButton*>(w)->setText(literalText(db::valueText(v)));
        break;
    case ControlKind::Group:
    case ControlKind::Tab:
    case ControlKind::Panel:
    case ControlKind::Box:
    case ControlKind::Line:
    case ControlKind::Image:
    case ControlKind::Region:
        break;
    }
}

// An empty result means that the input could not be read or that the kind has no value; take
// refuses it. A missing choice is different: it reads as empty text, which is a value and may be
// stored.
std::optional<db::Value> WindowHub::readValue(const Entry& e) const
{
    QWidget* w = e.widget;
    const ControlDecl& c = *e.decl;
    auto typed = [&](const QString& text) -> std::optional<db::Value> {
        // Without a picture the raw text is handed on, and whether it fits is left to the
        // binding's set.
        if (c.picture.isEmpty())
            return db::Value(text);
        return e.picture.parseInput(text);
    };
    switch (c.kind) {
    case ControlKind::Entry:
        return typed(static_cast<QLineEdit*>(w)->text());
    case ControlKind::Text:
        return db::Value(static_cast<QPlainTextEdit*>(w)->toPlainText());
    case ControlKind::Check:
        return db::Value(checkValue(c, static_cast<QCheckBox*>(w)->isChecked()));
    case ControlKind::Option: {
        for (QRadioButton* rb : radiosOf(w))
            if (rb->isChecked())
                return db::Value(rb->property(kRadioValue).toString());
        return db::Value(QString());
    }
    case ControlKind::DropList: {
        auto* cb = static_cast<QComboBox*>(w);
        return db::Value(cb->currentIndex() < 0 ? QString() : cb->currentData(kValueRole).toString());
    }
    case ControlKind::Combo: {
        auto* cb = static_cast<QComboBox*>(w);
        const int i = cb->currentIndex();
        // The index can stay on an item while the user edits the text. It counts only if the
        // item's text is still what is shown; otherwise the typed text is read.
        if (i >= 0 && cb->itemText(i) == cb->currentText())
            return db::Value(cb->itemData(i, kValueRole).toString());
        return typed(cb->currentText());
    }
    case ControlKind::List: {
        auto* l = static_cast<QListWidget*>(w);
        QListWidgetItem* item = l->currentItem();
        return db::Value(item ? item->data(kValueRole).toString() : QString());
    }
    case ControlKind::Spin:
        if (auto* d = qobject_cast<QDoubleSpinBox*>(w))
            return decimalOf(d->value(), d->decimals());
        return db::Value(std::int64_t{static_cast<QSpinBox*>(w)->value()});
    case ControlKind::Sheet:
        return db::Value(std::int64_t{static_cast<QTabWidget*>(w)->currentIndex() + 1});
    default:
        return std::nullopt;
    }
}

// The state is taken after the write, because the widget may show the value differently from how
// it is stored, for instance in its picture. Taken earlier, it would make the next focus change
// look like input.
void WindowHub::show(Entry& e)
{
    if (!e.binding || !intact(e.widget))
        return;
    Displaying guard(*this);
    writeValue(e, e.binding->get());
    e.committed = state(e);
    e.rejected.clear();
}

// True means that nothing is left to store: the input was stored, was unchanged, or the control
// takes none. False means that it was refused, and then the field has not received it. quiet
// leaves out both the message and the return to the old value.
bool WindowHub::take(Entry& e, bool quiet)
{
    if (!intact(e.widget) || !isInput(e))
        return true;
    // Shown texts are compared, not values: a field holding 1.004 and shown as 1.00 is not cut to
    // 1.00 when the cursor merely passes through.
    const QString now = state(e);
    if (now == e.committed)
        return true; // unchanged: the field keeps its exact value
    std::optional<db::Value> v = readValue(e);
    // A value out of range is treated like one that cannot be read, so it does not get as far as
    // the binding.
    if (v && !inRange(*e.decl, *v))
        v.reset();
    // A ranged entry shows its field's value again once it has said what it takes.
    auto refuse = [&] {
        // Remembered so that userChanged does not complain about the same input again. If show
        // restores the field's value below, it clears this mark, as the refused text is gone from
        // the widget.
        e.rejected = now;
        if (!quiet) {
            report(e);
            if (!e.decl->range.isEmpty() && e.binding)
                show(e);
        }
        return false;
    };
    if (!v)
        return refuse();
    if (e.binding) {
        try {
            // The last check lies with the field: a ValueError from here ends like unreadable
            // input.
            e.binding->set(*v);
        } catch (const db::ValueError&) {
            return refuse();
        }
        show(e); // shows the value as stored, in its picture
    } else {
        // Without a field there is nothing to show again, so the entry puts its text into its
        // picture itself, under the guard. The state is taken afterwards, so the new spelling does
        // not count as a change.
        if (e.decl->kind == ControlKind::Entry && !e.decl->picture.isEmpty()) {
            Displaying guard(*this);
            static_cast<QLineEdit*>(e.widget.data())->setText(e.picture.format(*v));
        }
        e.committed = state(e);
    }
    e.rejected.clear();
    return true;
}

// May be called more than once for one edit, such as by a widget's signal and again on leaving.
// After the first call the state equals committed or rejected, and the later ones end without
// event or message.
void WindowHub::userChanged(const QString& name, EventKind kind)
{
    if (displaying)
        return;
    Entry* e = entry(name);
    if (!e || !intact(e->widget) || !isInput(*e))
        return;
    const QString now = state(*e);
    if (now == e->committed || now == e->rejected)
        return;
    // The event follows a successful take, so its handler already finds the new value in the
    // field.
    if (take(*e))
        raise(kind, name);
}

// Widgets with a read-only mode of their own use it, which still allows selecting and copying. The
// others go into the readOnly set, and controlEvent swallows their clicks, keys and wheel turns.
void WindowHub::setReadOnly(Entry& e, bool ro)
{
    QWidget* w = e.widget;
    if (!w)
        return;
    if (auto* le = qobject_cast<QLineEdit*>(w)) {
        le->setReadOnly(ro);
        return;
    }
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
        t->setReadOnly(ro);
        return;
    }
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
        s->setReadOnly(ro);
        return;
    }
    // There is no return here: an editable combo also goes into the set, as its list and the wheel
    // could still change the value.
    if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->lineEdit())
        cb->lineEdit()->setReadOnly(ro);
    // The clicks go to the radios, not to the frame around them, so the state is set on the
    // radios' entries.
    if (e.decl->kind == ControlKind::Option) {
        for (QRadioButton* rb : radiosOf(w))
            if (Entry* r = entryOf(rb))
                setReadOnly(*r, ro);
        return;
    }
    if (ro)
        readOnly.insert(w);
    else
        readOnly.remove(w);
}

void WindowHub::alertKeysChanged()
{
    // Must run after alertKeys has changed. The filter is installed once for the first keys and
    // goes when the set is empty; Qt takes a destroyed filter off the application by itself.
    if (alertKeys.isEmpty()) {
        alertFilter.reset();
    } else if (!alertFilter) {
        alertFilter = std::make_unique<AlertFilter>(*this);
        qApp->installEventFilter(alertFilter.get());
    }
}

// ------------------------------------------------------------------------------------------------- events

bool WindowHub::eventFilter(QObject* o, QEvent* e)
{
    // The root is handled apart from the controls, since its events concern the window as a whole.
    if (o == win.root_)
        return rootEvent(e);
    if (e->type() == QEvent::Move && stacks.contains(o)) {
        movePages(o);
        return false;
    }
    return controlEvent(o, e);
}

bool WindowHub::rootEvent(QEvent* e)
{
    switch (e->type()) {
    case QEvent::Close:
        // Unless closing is set, a close is only a request: it is refused and posted as
        // CloseWindow, and the program decides. With closing set, Qt may carry it out.
        if (closing)
            return false;
        e->ignore();
        raise(EventKind::CloseWindow);
        return true;
    case QEvent::Show:
        hiddenAfterShown = false;
        return false;
    case QEvent::Hide:
        // From here until the next Show, controlEvent passes over focus changes.
        hiddenAfterShown = true;
        return false;
    case QEvent::Resize: {
        auto* r = static_cast<QResizeEvent*>(e);
        // The controls move first, so a handler of Resized finds them in their new places. A
        // resize without a valid old size, as when the window first appears, posts nothing.
        followSize();
        if (r->oldSize().isValid() && r->oldSize() != r->size())
            raise(EventKind::Resized);
        return false;
    }
    case QEvent::KeyPress: {
        // A key that no control took: Enter presses the focused button or the default one, Escape the cancel one.
        auto* k = static_cast<QKeyEvent*>(e);
        // Enter on the keypad carries the keypad bit and must still pass; with Ctrl, Alt or Shift
        // the key is left alone.
        if (k->modifiers() & ~Qt::KeypadModifier)
            return false;
        QPushButton* target = nullptr;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
            // A focused button goes before the default one, but only if it lies in this window.
            target = focused && win.root_->isAncestorOf(focused) ? focused : defaultButton.data();
        } else if (k->key() == Qt::Key_Escape) {
            target = cancelButton;
        }
        // A hidden or disabled button is not pressed, and the key travels on as if there were
        // none.
        if (!target || !target->isVisible() || !target->isEnabled())
            return false;
        target->click();
        return true;
    }
    default:
        return false;
    }
}

// True when the focus went to the frame around the window or to a row of tabs inside it. No focus
// at all, or focus on another watched control, is an ordinary loss.
bool WindowHub::lostToNoControl(const QObject* left) const
{
    const QWidget* now = QApplication::focusWidget();
    if (!now || now == left || !win.root_ || watched.contains(now))
        return false;
    // the window's frame taking the click that brings it to the front, or a row of tabs in it
    return now->isAncestorOf(win.root_) || (win.root_->isAncestorOf(now) && qobject_cast<const QTabBar*>(now));
}

bool WindowHub::controlEvent(QObject* o, QEvent* e)
{
    if (!intact(o))
        return false;
    switch (e->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        // Opening a popup, such as a combo's own list, or switching to another program moves the
        // focus without the user leaving the control. Taking the input here would check a
        // half-typed value.
        if (why == Qt::PopupFocusReason || why == Qt::ActiveWindowFocusReason)
            return false;
        // The window shown once and hidden for a moment (the area maximises or restores a window by hiding it,
        // moving it and showing it again; the focus passed on meanwhile comes back after): no control was left or
        // entered by the user.
        if (hiddenAfterShown)
            return false;
        const QString name = watched.value(o).name;
        Entry* c = entry(name);
        if (!c)
            return false;
        const bool in = e->type() == QEvent::FocusIn;
        // The control's message stands in the status bar while it has the focus, and an empty one
        // clears it on leaving.
        if (statusHandler && !c->decl->msg.isEmpty())
            statusHandler(in ? c->decl->msg : QString());
        if (in) {
            raise(EventKind::Selected, name);
        } else {
            // The input is taken before FocusLost is raised, so Accepted comes first and a handler
            // of FocusLost finds the value stored. leaving is set during this call alone.
            leaving = true;
            userChanged(name, EventKind::Accepted);
            leaving = false;
            // The cursor gone to a part of the window that is no control (a sheet's row of tabs, clicked while the
            // window comes to the front) has not left the control: the window gives it back, and its coming back
            // is no new entering (a look-up would open its picker again at every click).
            if (!lostToNoControl(o))
                raise(EventKind::FocusLost, name);
        }
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The click is swallowed so that it cannot switch the control, but the focus it would have
        // brought is set by hand, since the widget no longer sees the press.
        if (readOnly.contains(o)) {
            auto* w = static_cast<QWidget*>(o);
            if (w->focusPolicy() & Qt::ClickFocus)
                w->setFocus(Qt::MouseFocusReason);
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (readOnly.contains(o))
            return true;
        // A region has no click signal of its own, so this imitates a button: it counts when the
        // left button is let go inside, and dragging out before that cancels it.
        if (regions.contains(o) && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton &&
            static_cast<QWidget*>(o)->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint()))
            raise(EventKind::Accepted, watched.value(o).name);
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // True swallows the key. On a read-only control everything but the navigation keys stops
        // here.
        return readOnly.contains(o) && !isNavigationKey(static_cast<QKeyEvent*>(e)->key());
    case QEvent::Wheel:
        return readOnly.contains(o);
    default:
        return false;
    }
}

// The builder placed the pages' controls for where it expected the sheet to put its pages; when the sheet lays
// its pages out elsewhere, the controls follow so that they keep their places in the window.
void WindowHub::movePages(QObject* stack)
{
    Pages& p = stacks[stack];
    const QPoint now = static_cast<QWidget*>(stack)->pos();
    // If the stack was expected at (2, 22) and now stands at (2, 30), the difference is (0, 8) and
    // the controls go up by 8, which leaves them where they were in the window.
    const QPoint delta = now - p.origin;
    if (delta.isNull())
        return;
    // The new origin is the base for the next move; without it the same difference would be
    // applied again.
    p.origin = now;
    for (int i = 0; i < p.sheet->count(); ++i)
        for (QWidget* child : p.sheet->widget(i)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->move(child->pos() - delta);
}

// The window's growth beyond its design size, handed to the controls that follow it.
void WindowHub::followSize()
{
    if (anchored.empty() || !win.root_)
        return;
    const QSize now = win.root_->size();
    // Growth stops at zero: a design size of 400 by 300 and a window of 460 by 280 give 60 and 0,
    // so controls do not move in below their designed places.
    const QSize extra(std::max(0, now.width() - designSize.width()), std::max(0, now.height() - designSize.height()));
    for (Anchored& a : anchored) {
        if (!a.widget)
            continue;
        const QSize moved((a.flags & MoveRight) ? extra.width() : 0, (a.flags & MoveDown) ? extra.height() : 0);
        const QSize grown((a.flags & GrowWidth) ? extra.width() : 0, (a.flags & GrowHeight) ? extra.height() : 0);
        if (moved == a.moved && grown == a.grown)
            continue;
        QRect g = a.widget->geometry();
        // Only the difference from the last time is applied: if the control had moved by 20 and
        // should now have moved by 60, it goes 40 further. A position that the program changed in
        // between is kept as the base.
        g.translate(moved.width() - a.moved.width(), moved.height() - a.moved.height());
        g.setSize(g.size() + grown - a.grown);
        a.widget->setGeometry(g);
        // Must match what was just applied, since the next resize subtracts these amounts.
        a.moved = moved;
        a.grown = grown;
    }
}

} // namespace qv::fw
