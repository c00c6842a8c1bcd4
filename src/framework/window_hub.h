// The private side of a built window: the event filter that turns widget events into the procedure's events,
// and the moving of values between controls and the fields or variables they show.
#pragma once

#include <QEvent>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

#include "framework/builder.h"
#include "framework/widget_text.h"

class QPushButton;
class QRadioButton;
class QTabWidget;

namespace qv::fw {

// The item data role that holds the stored value of a list, drop list or combo item.
constexpr int kValueRole = Qt::UserRole + 1;
// The property of a radio button that holds the value it stores in its option's field.
constexpr const char* kRadioValue = "qvRadioValue";
// An option group's radio buttons, in declaration order.
QList<QRadioButton*> radiosOf(const QWidget* option);

class WindowHub : public QObject {
public:
    using Entry = BuiltWindow::Entry;

    explicit WindowHub(BuiltWindow& w);
    ~WindowHub() override;

    BuiltWindow& win;
    int displaying = 0; // > 0 while the program writes into controls: no events
    bool closing = false;
    bool rootGone = false; // the root is being destroyed: its dying controls raise nothing
    bool leaving = false;  // a control is being left for another one (its value is taken as it loses the focus)
    bool hiddenAfterShown =
        false; // the window was shown and is hidden now (its frame too): focus moves are not the user's
    QPointer<QPushButton> defaultButton, cancelButton;
    struct Watched {
        QString name;            // upper-cased control name
        const QMetaObject* kind; // the widget's class: differs while the widget is being destroyed
    };
    QHash<const QObject*, Watched> watched;
    QSet<const QObject*> readOnly; // controls whose typing and clicking are swallowed
    QSet<const QObject*> regions;
    QList<int> alertKeys;
    std::unique_ptr<QObject> alertFilter; // on the application while keys are alerted
    std::function<void(const QString&)> statusHandler;
    struct Pages {
        QTabWidget* sheet = nullptr;
        QPoint origin; // where the builder placed the sheet's pages inside the sheet
    };
    QHash<const QObject*, Pages> stacks; // a sheet's page stack -> its pages' assumed origin
    // Controls that follow the window when it is larger than designed (framework/anchoring.h), with the offsets
    // already applied to them: they are applied as changes, so that other moves (movePages) stay.
    struct Anchored {
        QPointer<QWidget> widget;
        unsigned flags = 0;
        QSize moved{0, 0}, grown{0, 0};
    };
    std::vector<Anchored> anchored;
    QSize designSize;

    // Watches a control's widget: focus, read-only input, the mouse of a region.
    void watch(QWidget* w, const QString& name);
    Entry* entry(const QString& name);
    Entry* entryOf(const QObject* o); // the control `o` is or lies in
    // Whether the control's widget is still whole: a widget being destroyed can still send focus events and
    // signals, and must not be read then.
    bool intact(const QObject* w) const;

    // Values. show(): the bound value into the control. take(): the control's value into its field or
    // variable; false when it does not fit (reported unless `quiet`). state(): what the user can change, as text.
    void show(Entry& e);
    bool take(Entry& e, bool quiet = false);
    QString state(const Entry& e) const;
    static bool isInput(const Entry& e);
    // The user changed a control (or may have): take it and raise `kind` when it really changed.
    void userChanged(const QString& name, EventKind kind);
    void raise(EventKind kind, const QString& control = {}, int key = 0);
    // A value the control's field or variable cannot hold: the message says what the control takes.
    void report(const Entry& e);
    // How a message names the control: the text of the prompt in front of it, else its field or variable.
    QString labelOf(const Entry& e) const;

    void setReadOnly(Entry& e, bool ro);
    void alertKeysChanged();

    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool rootEvent(QEvent* e);
    bool controlEvent(QObject* o, QEvent* e);
    // Whether the control `left` lost the cursor to no control: the window's frame or a sheet's row of tabs.
    bool lostToNoControl(const QObject* left) const;
    void movePages(QObject* stack);
    void followSize();
    void writeValue(Entry& e, const db::Value& v);
    std::optional<db::Value> readValue(const Entry& e) const;
};

// The window's root widget: it tells its hub when it starts to go, before its controls do.
class RootWidget : public QWidget {
public:
    RootWidget(QWidget* parent, WindowHub* hub) : QWidget(parent), hub_(hub) {}
    ~RootWidget() override;
    void forgetHub() { hub_ = nullptr; }

private:
    WindowHub* hub_;
};

// A RAII guard for programmatic changes.
class Displaying {
public:
    explicit Displaying(WindowHub& h) : h_(h) { ++h_.displaying; }
    ~Displaying() { --h_.displaying; }
    Displaying(const Displaying&) = delete;
    Displaying& operator=(const Displaying&) = delete;

private:
    WindowHub& h_;
};

// "One|Two|#2|Three": item texts, each optionally followed by "#value" (the value stored when it is chosen).
struct Choice {
    QString text;
    QString value;
};
std::vector<Choice> parseChoices(const QString& from);

// Text and fill colours on a control's palette; invalid colours are inherited. `fill`: paint the background.
void paintControl(QWidget* w, const QColor& text, const QColor& back, bool fill);

} // namespace qv::fw
