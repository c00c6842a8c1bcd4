// A built window's controls by name, their state, and the values they show; and the procedure's variables.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <stdexcept>

#include "framework/builder.h"
#include "framework/window_hub.h"

namespace qv::fw {

// ------------------------------------------------------------------------------------------------ Variables

void Variables::add(const QString& name, db::FieldType type, const db::Value& initial)
{
    // The variable starts as its type's blank value. The default argument is the monostate
    // alternative, which means no initial value, so it is not coerced.
    Var v{type, db::blankValue(type)};
    if (!std::holds_alternative<std::monostate>(initial))
        v.value = db::coerce(type, initial, name.toStdString());
    // Adding a name a second time replaces both the type and the value of the earlier one.
    vars_.insert(name.toUpper(), std::move(v));
}

bool Variables::has(const QString& name) const
{
    return vars_.contains(name.toUpper());
}

db::Value Variables::get(const QString& name) const
{
    auto it = vars_.constFind(name.toUpper());
    // An unknown name reads as an empty value here, whereas set() throws for it.
    return it == vars_.constEnd() ? db::Value() : it->value;
}

void Variables::set(const QString& name, const db::Value& v)
{
    auto it = vars_.find(name.toUpper());
    if (it == vars_.end())
        throw std::out_of_range("no variable " + name.toStdString());
    // The conversion runs before the assignment, so a value that does not fit throws and leaves
    // the old one in place.
    it->value = db::coerce(it->type, v, name.toStdString());
}

std::optional<Binding> Variables::binding(const QString& name)
{
    const QString key = name.toUpper();
    auto it = vars_.constFind(key);
    if (it == vars_.constEnd())
        return std::nullopt;
    // The closures hold the key and look the variable up on each call, because an iterator would
    // not survive a later add() that rehashes the table. They also hold `this`, so the Variables
    // must outlive the binding. The type is a copy taken now.
    return Binding{[this, key] { return get(key); }, [this, key](const db::Value& v) { set(key, v); }, it->type};
}

// ---------------------------------------------------------------------------------------------- BuiltWindow

BuiltWindow::BuiltWindow() = default;

// Defined here, where WindowHub is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
BuiltWindow::~BuiltWindow() = default;

QWidget* BuiltWindow::control(const QString& name) const
{
    auto it = controls_.constFind(name.toUpper());
    // The widget is a QPointer, so a control whose widget has been destroyed also gives nullptr,
    // although its entry remains.
    return it == controls_.constEnd() ? nullptr : it->widget.data();
}

const ControlDecl* BuiltWindow::declOf(const QString& name) const
{
    auto it = controls_.constFind(name.toUpper());
    return it == controls_.constEnd() ? nullptr : it->decl;
}

QStringList BuiltWindow::controlNames() const
{
    return order_;
}

namespace {
// The sheet and index of a tab's page.
std::pair<QTabWidget*, int> tabOf(QWidget* page)
{
    // QTabWidget keeps its pages in an inner stacked widget, so the sheet is two parents above the
    // page. Any widget not placed so gives a null sheet and index -1.
    QWidget* stack = page ? page->parentWidget() : nullptr;
    auto* sheet = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    return {sheet, sheet ? sheet->indexOf(page) : -1};
}
} // namespace

void BuiltWindow::setHidden(const QString& name, bool hidden)
{
    auto it = controls_.find(name.toUpper());
    if (it == controls_.end() || !it->widget)
        return;
    // The sheet itself shows and hides its pages as tabs change, so a tab is hidden through its
    // sheet and not through the page widget.
    if (it->decl->kind == ControlKind::Tab) {
        if (auto [sheet, i] = tabOf(it->widget); sheet)
            sheet->setTabVisible(i, !hidden);
        return;
    }
    it->widget->setHidden(hidden);
}

bool BuiltWindow::reportsALeftControl() const
{
    return hub_ && hub_->leaving;
}

void BuiltWindow::setEnabled(const QString& name, bool enabled)
{
    auto it = controls_.find(name.toUpper());
    if (it == controls_.end() || !it->widget)
        return;
    if (it->decl->kind == ControlKind::Tab) {
        if (auto [sheet, i] = tabOf(it->widget); sheet)
            sheet->setTabEnabled(i, enabled);
        return;
    }
    it->widget->setEnabled(enabled);
}

void BuiltWindow::setReadOnly(const QString& name, bool readOnly)
{
    auto it = controls_.find(name.toUpper());
    if (it != controls_.end())
        hub_->setReadOnly(*it, readOnly);
}

// Sheets are left out so that the user can still turn the tabs of a window opened to view.
void BuiltWindow::setAllReadOnly(bool readOnly)
{
    // Every control that takes a value (a list that a list procedure fills stays free to scroll).
    for (Entry& e : controls_)
        if (WindowHub::isInput(e) && e.decl->kind != ControlKind::Sheet)
            hub_->setReadOnly(e, readOnly);
}

void BuiltWindow::setText(const QString& name, const QString& text)
{
    if (name.isEmpty()) {
        if (root_)
            root_->setWindowTitle(text);
        return;
    }
    auto it = controls_.find(name.toUpper());
    if (it == controls_.end() || !it->widget)
        return;
    QWidget* w = it->widget;
    // Texts set by the program read as declared texts: an ampersand marks an access key only before a letter.
    if (it->decl->kind == ControlKind::Tab) {
        if (auto [sheet, i] = tabOf(w); sheet)
            sheet->setTabText(i, mnemonicText(text));
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        // QLabel treats an ampersand as an access key only when it has a buddy; without one it
        // would draw the character, so the other two branches convert the text differently.
        if (l->buddy())
            l->setText(mnemonicText(text));
        else if (l->textFormat() == Qt::RichText) // a hot key without a control to go to: underlined
            l->setText(underlinedMnemonicHtml(text));
        else
            l->setText(withoutMnemonics(text));
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(mnemonicText(text));
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setTitle(mnemonicText(text));
    } else if (auto* le = qobject_cast<QLineEdit*>(w)) {
        le->setText(text);
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
        t->setPlainText(text);
    } else if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->isEditable()) {
        cb->setEditText(text);
    }
}

void BuiltWindow::select(const QString& name)
{
    QWidget* w = control(name);
    if (!w)
        return;
    // A control on a tab that is not shown brings its tab to the front first.
    for (QWidget* p = w; p && p != root_; p = p->parentWidget())
        if (auto [sheet, i] = tabOf(p); sheet && i >= 0)
            sheet->setCurrentIndex(i);
    // The walk above began at the control itself, so a tab's own page is already in front, as are
    // the tabs of any sheets around it. There is nothing left to focus.
    if (declOf(name)->kind == ControlKind::Tab)
        return;
    // With three radios and the second checked, the target starts as the first and becomes the
    // second; with none checked it stays the first. Other controls that take no focus are left
    // alone.
    if (w->focusPolicy() == Qt::NoFocus) {
        // An option group: its chosen radio, or its first.
        if (auto radios = radiosOf(w); !radios.isEmpty()) {
            QWidget* target = radios.first();
            for (auto* r : radios)
                if (r->isChecked())
                    target = r;
            target->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    w->setFocus(Qt::OtherFocusReason);
}

void BuiltWindow::setColor(const QString& name, int color, int background)
{
    auto it = controls_.find(name.toUpper());
    if (it == controls_.end() || !it->widget)
        return;
    // Colours are decimal numbers with red in the low byte, so 255 is pure red.
    paintControl(it->widget, WindowBuilder::colorOf(color), WindowBuilder::colorOf(background),
                 !(it->decl->flags & Transparent));
}

void BuiltWindow::display()
{
    // Indexing the hash would insert an empty entry for an unknown name, so order_ must hold only
    // names that controls_ has.
    for (const QString& name : order_)
        hub_->show(controls_[name]);
}

void BuiltWindow::display(const QString& name)
{
    auto it = controls_.find(name.toUpper());
    if (it != controls_.end())
        hub_->show(*it);
}

bool BuiltWindow::update()
{
    bool ok = true;
    for (const QString& name : order_) {
        Entry& e = controls_[name];
        // The second argument silences the report. If the second and third of three controls fail,
        // the calls pass false, false, true: only the second is reported. The loop goes on after a
        // failure so that later valid values still reach their fields.
        if (e.binding && !hub_->take(e, !ok)) // one message at a time: the first control that does not fit
            ok = false;
    }
    return ok;
}

bool BuiltWindow::updateQuietly()
{
    bool ok = true;
    for (const QString& name : order_) {
        Entry& e = controls_[name];
        // DisplayProcedure::edits() comes through here on timer ticks, when a half-typed value may
        // not fit yet; the result still tells of it.
        if (e.binding && !hub_->take(e, true))
            ok = false;
    }
    return ok;
}

bool BuiltWindow::update(const QString& name)
{
    auto it = controls_.find(name.toUpper());
    // Nothing to read back counts as success, so an unknown or unbound name gives true.
    if (it == controls_.end() || !it->binding)
        return true;
    return hub_->take(*it);
}

QString BuiltWindow::displayedText(const QString& name) const
{
    auto it = controls_.constFind(name.toUpper());
    if (it == controls_.constEnd() || !it->widget)
        return {};
    QWidget* w = it->widget;
    // Tested before the casts because a tab's caption belongs to its sheet, not to its page
    // widget.
    if (it->decl->kind == ControlKind::Tab) {
        auto [sheet, i] = tabOf(w);
        return sheet ? sheet->tabText(i) : QString();
    }
    // A rich text label holds markup for its underlined letter, so it is reduced to the plain text
    // the user sees.
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->textFormat() == Qt::RichText ? QTextDocumentFragment::fromHtml(l->text()).toPlainText() : l->text();
    if (auto* le = qobject_cast<QLineEdit*>(w))
        return le->text();
    if (auto* t = qobject_cast<QPlainTextEdit*>(w))
        return t->toPlainText();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* cb = qobject_cast<QComboBox*>(w))
        return cb->currentText();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
        return s->text();
    if (auto* l = qobject_cast<QListWidget*>(w))
        return l->currentItem() ? l->currentItem()->text() : QString();
    if (auto* s = qobject_cast<QTabWidget*>(w))
        return s->tabText(s->currentIndex());
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    if (auto* p = qobject_cast<QProgressBar*>(w))
        return QString::number(p->value());
    return {};
}

// The handler runs before this returns and may finish the procedure, so callers check their state
// afterwards, as DisplayProcedure::takeTimer() does with isFinished(). Without a handler the event
// is dropped.
void BuiltWindow::post(const Event& e) const
{
    if (auto handler = handler_) // a copy: the handler may replace itself
        handler(e);
}

void BuiltWindow::onStatusMessage(std::function<void(const QString&)> h)
{
    hub_->statusHandler = std::move(h);
}

void BuiltWindow::addAlertKey(int key)
{
    // A key is held once, so a single removeAlertKey() ends it however often it was added.
    if (!hub_->alertKeys.contains(key))
        hub_->alertKeys.append(key);
    hub_->alertKeysChanged();
}

void BuiltWindow::removeAlertKey(int key)
{
    hub_->alertKeys.removeAll(key);
    hub_->alertKeysChanged();
}

void BuiltWindow::close()
{
    if (!root_)
        return;
    // Must be set before root_->close(), which delivers the close event at once; the flag marks
    // this close as the program's and not the user's.
    hub_->closing = true;
    root_->close();
}

} // namespace qv::fw
