// One builder turns a window declaration into Qt widgets, and keeps each control bound two-way to the record
// field or procedure variable it shows.
#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "database/value.h"
#include "framework/picture.h"
#include "framework/window_decl.h"

class QTabBar;

namespace qv::db {
class ThreadContext;
}

namespace qv::fw {

// Where a control's value lives: a field of a record buffer or a variable of the procedure.
struct Binding {
    std::function<db::Value()> get;
    std::function<void(const db::Value&)> set; // may throw db::ValueError
    db::FieldType type;
};

// Procedure variables that controls can show (`use` names that are not table fields).
class Variables {
public:
    void add(const QString& name, db::FieldType type, const db::Value& initial = {});
    bool has(const QString& name) const;
    db::Value get(const QString& name) const;
    void set(const QString& name, const db::Value& v); // converts to the variable's type; may throw db::ValueError
    std::optional<Binding> binding(const QString& name);

private:
    struct Var {
        db::FieldType type;
        db::Value value;
    };
    QHash<QString, Var> vars_; // upper-cased names
};

// The events a procedure reacts to.
enum class EventKind {
    Accepted,     // a button pressed, an entry left after a change, a check or radio changed, a list row chosen
    Selected,     // a control got the focus
    NewSelection, // the highlighted row of a list or the shown tab changed
    FocusLost,
    Timer,
    CloseWindow, // the user asks to close the window
    Resized,
    AlertKey, // a key the procedure registered (Ctrl+H …)
};

struct Event {
    EventKind kind;
    QString control; // upper-cased control name ("?OK"); empty for window events
    int key = 0;     // AlertKey: the Qt key combination
};

// Mouse actions that a window can alert like keys (keyboard modifiers may be or-ed in). Chosen inside Qt's key
// range where Qt defines no key.
constexpr int kMouseLeft = 0x01ff0001;
constexpr int kMouseLeft2 = 0x01ff0002; // left double click
constexpr int kMouseRight = 0x01ff0003;

class WindowHub;

// A built window: its widgets by control name, its bindings, and the event stream.
//
// Names: a control's declared name, or "?" + its `use`, or "?" + its kind and a number ("?PROMPT1", "?BUTTON2",
// "?TAB1"); a name given twice gets ":2", ":3" … ("?KE:NAME:2"). All upper-cased.
// Widgets: Prompt/String/Image QLabel, Entry QLineEdit, Text QPlainTextEdit, Button QPushButton, Check QCheckBox,
// Option and Group a QGroupBox when boxed or titled (a plain QWidget otherwise), Radio QRadioButton, List a
// QListWidget when it has `from` items and otherwise an empty QTableView for a list procedure to give a model,
// DropList/Combo QComboBox, Spin QSpinBox (QDoubleSpinBox for a picture with places), Sheet QTabWidget, Tab its
// page, Panel/Box QFrame, Line a widget that draws it, Region a plain QWidget, Progress QProgressBar.
// Events: Accepted when the user changed a control's value (an entry, memo, combo or spin when left or on Enter; a
// check, radio, drop list choice at once; a radio's event names its Option), a button is pressed, a list row is
// activated or a region clicked. NewSelection: a list's current row, the shown tab, a spin's arrows, each key in an
// Immediate entry. Values written by the program (display(), setText(), select()'s tab change aside) raise nothing.
class BuiltWindow {
public:
    BuiltWindow();
    ~BuiltWindow(); // disconnects the widgets; they stay with their parent (the caller deletes the root)
    BuiltWindow(const BuiltWindow&) = delete;
    BuiltWindow& operator=(const BuiltWindow&) = delete;

    QWidget* widget() const { return root_; }
    const WindowDecl& decl() const { return decl_; }

    // The control by its name, case-insensitive ("?OK", "?KE:NOMBRECOMPETIDOR1"); nullptr when none.
    QWidget* control(const QString& name) const;
    const ControlDecl* declOf(const QString& name) const;
    QStringList controlNames() const; // in declaration (tab) order

    // Control state
    void setHidden(const QString& name, bool hidden);
    void setEnabled(const QString& name, bool enabled);
    void setReadOnly(const QString& name, bool readOnly);
    void setText(const QString& name, const QString& text); // caption / prompt / button text; "" = the window's
    void select(const QString& name);                       // give the control the focus
    void setColor(const QString& name, int color, int background = kNoColor);
    void setAllReadOnly(bool readOnly); // every entry, check, list and spin: for a window opened to view

    // Values: display() writes every bound value into its control, update() reads every control back into its
    // field or variable (a value the field cannot hold is left, and the first such control is reported);
    // updateQuietly() reports nothing. One control alone as well.
    // A control the user has not changed since it was displayed is not read back: its field keeps its exact value
    // (a name longer than its picture, a drop list value none of its items stores).
    void display();
    void display(const QString& name);
    bool update();
    bool updateQuietly();
    bool update(const QString& name);
    QString displayedText(const QString& name) const; // what the control shows, formatted by its picture

    void onEvent(std::function<void(const Event&)> handler) { handler_ = std::move(handler); }
    void post(const Event& e) const; // delivers an event as if the control raised it

    // A value typed or chosen that its field or variable cannot hold, when the control is left or read back: the
    // control's name and the message ("The value of Start Date must be a date in the form dd/mm/yyyy."). The field
    // keeps its value. The window shows nothing itself: the procedure that runs it shows the message.
    using ValueErrorHandler = std::function<void(const QString& control, const QString& message)>;
    void onValueError(ValueErrorHandler h) { reportValueError_ = std::move(h); }
    // Whether the value being reported was typed into a control that the focus is leaving for another one.
    bool reportsALeftControl() const;
    // The status-bar text of the control that has the focus (its `msg`), and "" when it loses it.
    void onStatusMessage(std::function<void(const QString& message)> h);

    // Keys (and kMouse… actions) that raise AlertKey while the focus or the mouse is in this window. An alerted
    // key is taken from the control that has the focus; an alerted mouse action still reaches the control.
    void addAlertKey(int key);
    void addAlertKey(QKeyCombination key) { addAlertKey(key.toCombined()); }
    void removeAlertKey(int key);

    // Closes the window for real. The user's close (close box, Alt+F4, the MDI child's close) only posts
    // CloseWindow and leaves the window open: the procedure decides.
    void close();

private:
    friend class WindowBuilder;
    friend class WindowHub;
    friend class WindowAssembler;
    QPointer<QWidget> root_;
    WindowDecl decl_;
    struct Entry {
        QPointer<QWidget> widget;
        const ControlDecl* decl = nullptr;
        std::optional<Binding> binding;
        Picture picture;
        QString name;      // upper-cased
        QString owner;     // a Radio's Option, a Tab's Sheet
        QString committed; // the control's state as last displayed or taken: unchanged controls are not taken
        QString rejected;  // a state already reported as a value error
    };
    QHash<QString, Entry> controls_; // upper-cased names
    QStringList order_;
    std::function<void(const Event&)> handler_;
    ValueErrorHandler reportValueError_;
    std::unique_ptr<WindowHub> hub_;
};

class WindowBuilder {
public:
    // `ctx` resolves field names ("KE:FIELD") to the thread's record buffers and process-wide values; `vars`
    // resolves the procedure's variables. A `use` that names none of them throws std::logic_error (see
    // db::Globals); a window built with neither `ctx` nor `vars` shows its controls unbound. The widgets are
    // children of `parent`.
    static std::unique_ptr<BuiltWindow> build(const WindowDecl& decl, db::ThreadContext* ctx, Variables* vars,
                                              QWidget* parent = nullptr);

    // Dialog units of a font to pixels.
    static QRect toPixels(const At& at, const QFont& font);
    static QFont fontOf(const FontDecl& f, const QFont& base);
    static QFont tabFont(const QTabBar* bar, int index); // the font a sheet's tab draws its caption in
    static QColor colorOf(int decimal);                  // red in the low byte
    static QFont windowFont(const FontDecl& f);          // the window's font: "MS Sans Serif" 8 unless declared

    // Picture files of buttons, images and window icons: an absolute path, or a name looked up in the folders
    // added here, then the current folder, the program's folder and its "assets" folder, then among the drawings
    // built into the program (icons.h). Empty when not found.
    static void addAssetFolder(const QString& folder);
    static QString assetPath(const QString& name);
};

// A near-identical window: a base declaration with a table of differences applied by control name.
struct ControlChange {
    QString control;
    std::function<void(ControlDecl&)> change;
};
WindowDecl variant(const WindowDecl& base, const std::vector<ControlChange>& changes);

} // namespace qv::fw
