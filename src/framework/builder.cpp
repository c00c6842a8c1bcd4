// Builds the widgets of a declared window: dialog units to pixels, fonts, colours, flags, names, bindings and
// the signals that become the procedure's events.
#include "framework/builder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMutex>
#include <QPainter>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QValidator>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "database/context.h"
#include "framework/anchoring.h"
#include "framework/icons.h"
#include "framework/window_hub.h"

namespace qv::fw {

using Entry = WindowHub::Entry;

namespace {

// ------------------------------------------------------------------------------------------ units, fonts

// Dialog base units of a font: the average width of its letters and its height, as whole pixels.
struct BaseUnits {
    // A horizontal dialog unit is a quarter of this; a vertical one is an eighth of cy.
    int cx = 0;
    int cy = 0;
};

// Measuring is done once per font: the result is kept under the font's key. The cache is shared by
// all callers, so the mutex is held from the search to the insertion, and a copy is returned
// rather than a reference into the hash.
BaseUnits baseUnits(const QFont& font)
{
    static QMutex mutex;
    static QHash<QString, BaseUnits> cache;
    const QString key = font.key();
    QMutexLocker lock(&mutex);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    const QFontMetrics fm(font);
    const int letters = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Dividing the width of 52 letters by 26 gives twice the average; adding 1 before halving
    // rounds it. 312 pixels give 12 and then 6; 338 give 13 and then 7, since the average of 6.5
    // is rounded up.
    const BaseUnits u{(letters / 26 + 1) / 2, fm.height()};
    cache.insert(key, u);
    return u;
}

// n * base / div, rounded half away from zero.
int scale(int n, int base, int div)
{
    return static_cast<int>(std::lround(static_cast<double>(n) * base / div));
}

// Scales both edges and subtracts, instead of scaling the size, so that controls which touch in
// dialog units still touch in pixels. With cx 6, a control at x 1 with width 1 runs from 2 to 3,
// and its neighbour at x 2 starts at 3; scaling the width alone would give 2 and make them
// overlap.
QRect toPixels(const At& at, BaseUnits u)
{
    const int x = scale(at.x, u.cx, 4), y = scale(at.y, u.cy, 8);
    return {x, y, scale(at.x + at.w, u.cx, 4) - x, scale(at.y + at.h, u.cy, 8) - y};
}

struct FaceMap {
    const char* face;
    const char* family;
    // A lower limit for the declared weight, for faces that are heavy by name: "Arial Black"
    // declared at 400 is shown at 900. Zero leaves the declared weight alone.
    int minWeight;
};
// Faces of the declarations and the metric-compatible fonts that stand in for them.
constexpr FaceMap kFaces[] = {
    {"ms sans serif", "Liberation Sans", 0},
    {"microsoft sans serif", "Liberation Sans", 0},
    {"ms shell dlg", "Liberation Sans", 0},
    {"ms shell dlg 2", "Liberation Sans", 0},
    {"arial", "Liberation Sans", 0},
    {"arial black", "Liberation Sans", 900},
    {"times new roman", "Liberation Serif", 0},
    {"courier new", "Liberation Mono", 0},
};

// --------------------------------------------------------------------------------------- small widgets

// A line from one corner of its box to the other (a horizontal or vertical one when the box is flat).
class LineWidget : public QWidget {
public:
    LineWidget(QWidget* parent, bool rising) : QWidget(parent), rising_(rising) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        const QRect r = rect();
        // A flat line is drawn along its single row or column of pixels. create() gives a line at
        // least one pixel in both directions, so the box is not empty here.
        if (r.height() <= 1)
            p.drawLine(r.left(), r.top(), r.right(), r.top());
        else if (r.width() <= 1)
            p.drawLine(r.left(), r.top(), r.left(), r.bottom());
        else if (rising_)
            p.drawLine(r.bottomLeft(), r.topRight());
        else
            p.drawLine(r.topLeft(), r.bottomRight());
    }

private:
    bool rising_;
};

// A round mark: the ellipse inside its box, filled with the window colour of its palette and edged with its text
// colour (no edge without one). What lies outside the ellipse shows through.
class RoundBox : public QWidget {
public:
    RoundBox(QWidget* parent, bool edged, bool filled) : QWidget(parent), edged_(edged), filled_(filled) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (edged_)
            p.setPen(QPen(palette().color(QPalette::WindowText), 1));
        else
            p.setPen(Qt::NoPen);
        if (filled_)
            p.setBrush(palette().color(QPalette::Window));
        // Half a pixel is taken off each side because the one pixel pen is centred on the outline;
        // without it the outer half of the edge would be cut off by the widget's border.
        p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    bool edged_, filled_;
};

// A tab row whose tabs may have a fill of their own (the tab's data, a QColor) under their caption, and a caption
// font of their own.
class ColouredTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

    // The font is stored under the tab's index, so it has to be set when the tab already has its
    // final place in the row.
    void setTabFont(int i, const QFont& f)
    {
        fonts_.insert(i, f);
        setTabText(i, tabText(i)); // lays the tabs out again for the caption's width
    }
    QFont tabFont(int i) const { return fonts_.value(i, font()); }

protected:
    // Starts from the style's own size, which was worked out with the bar's font, and adds the
    // difference between the two fonts. A caption 40 pixels wide in the bar's font and 52 in its
    // own makes the tab 12 wider. The height can grow but does not shrink, so a small font keeps
    // the row even.
    QSize tabSizeHint(int i) const override
    {
        QSize size = QTabBar::tabSizeHint(i);
        if (!fonts_.contains(i))
            return size;
        const QFontMetrics own(fonts_.value(i)), bar(font());
        const QString text = tabText(i);
        size.rwidth() += own.size(Qt::TextShowMnemonic, text).width() - bar.size(Qt::TextShowMnemonic, text).width();
        size.rheight() += std::max(0, own.height() - bar.height());
        return size;
    }

    void paintEvent(QPaintEvent* e) override
    {
        bool own = !fonts_.isEmpty();
        for (int i = 0; i < count() && !own; ++i)
            own = tabData(i).value<QColor>().isValid();
        // With no font or fill of its own on any tab, the standard painting is used unchanged.
        if (!own) {
            QTabBar::paintEvent(e);
            return;
        }
        QStylePainter p(this);
        const int selected = currentIndex();
        auto draw = [&](int i) {
            QStyleOptionTab opt;
            initStyleOption(&opt, i);
            p.drawControl(QStyle::CE_TabBarTabShape, opt);
            // The fill goes over the tab's shape and under its caption, so it must be drawn
            // between the two. It stays inside the border; on the selected tab it reaches the
            // lower edge, where the tab meets its page, and on the others it stops one pixel
            // short.
            if (const QColor fill = tabData(i).value<QColor>(); fill.isValid())
                p.fillRect(opt.rect.adjusted(2, 2, -2, i == selected ? 0 : -1), fill);
            p.setFont(tabFont(i));
            p.drawControl(QStyle::CE_TabBarTabLabel, opt);
            p.setFont(font());
        };
        for (int i = 0; i < count(); ++i)
            if (i != selected && isTabVisible(i))
                draw(i);
        if (selected >= 0)
            draw(selected); // over its neighbours, as the style draws it
    }

private:
    QHash<int, QFont> fonts_;
};

// A tab widget with the coloured tab row. It is a class of its own because setTabBar() and
// initStyleOption() are protected in QTabWidget; the row is put in by the constructor since Qt
// wants it in place before the first tab is added.
class SheetWidget : public QTabWidget {
public:
    explicit SheetWidget(QWidget* parent = nullptr) : QTabWidget(parent) { setTabBar(new ColouredTabBar(this)); }
    // Where the sheet will lay its pages out, computed as its own layout does.
    QPoint pageOrigin() const
    {
        QStyleOptionTabWidgetFrame opt;
        initStyleOption(&opt);
        return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &opt, this).topLeft();
    }
};

// Turns what is typed or pasted into upper case by rewriting the input in place. It accepts
// whatever it is given, so it limits neither the characters nor the length.
class UpperValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

const char* kindName(ControlKind k)
{
    switch (k) {
    case ControlKind::Prompt:
        return "PROMPT";
    case ControlKind::String:
        return "STRING";
    case ControlKind::Entry:
        return "ENTRY";
    case ControlKind::Text:
        return "TEXT";
    case ControlKind::Button:
        return "BUTTON";
    case ControlKind::Check:
        return "CHECK";
    case ControlKind::Option:
        return "OPTION";
    case ControlKind::Radio:
        return "RADIO";
    case ControlKind::List:
        return "LIST";
    case ControlKind::DropList:
        return "DROPLIST";
    case ControlKind::Combo:
        return "COMBO";
    case ControlKind::Spin:
        return "SPIN";
    case ControlKind::Sheet:
        return "SHEET";
    case ControlKind::Tab:
        return "TAB";
    case ControlKind::Group:
        return "GROUP";
    case ControlKind::Panel:
        return "PANEL";
    case ControlKind::Box:
        return "BOX";
    case ControlKind::Line:
        return "LINE";
    case ControlKind::Image:
        return "IMAGE";
    case ControlKind::Region:
        return "REGION";
    case ControlKind::Progress:
        return "PROGRESS";
    }
    // Reached just for a value outside the enumeration; the switch has no default, which lets a
    // compiler point out a new kind that has no name here.
    return "CONTROL";
}

// The name a declaration gives a control: its own, or "?" + what it shows; empty when it has neither.
QString declaredName(const ControlDecl& c)
{
    // Names are kept in upper case, and variant() raises the name it looks for in the same way, so
    // the case used in a declaration does not matter.
    if (!c.name.isEmpty())
        return c.name.toUpper();
    if (!c.use.isEmpty())
        return QLatin1Char('?') + c.use.toUpper();
    return {};
}

db::FieldType globalType(const db::GlobalDef& g)
{
    using db::GlobalType;
    switch (g.type) {
    case GlobalType::String:
        return db::String(g.length);
    case GlobalType::Long:
        return db::Long();
    case GlobalType::Short:
        return db::Short();
    case GlobalType::Byte:
        return db::Byte();
    case GlobalType::Decimal:
        return db::Decimal(g.length, g.places);
    case GlobalType::Date:
        return db::Date();
    case GlobalType::Time:
        return db::Time();
    case GlobalType::Real:
        return db::Real();
    }
    return db::String(g.length);
}

QStringList& assetFolders()
{
    // Created on first use, so a folder can be added from another source file's static initialiser
    // whatever the order of initialisation.
    static QStringList folders;
    return folders;
}

} // namespace

// ------------------------------------------------------------------------------------------ the assembler

// Builds one window: names first (declared names, then "?USE", then "?KIND<n>" for the rest, a repeated name
// getting ":2", ":3" …), then the widgets in declaration order, which is also the tab order.
class WindowAssembler {
public:
    WindowAssembler(BuiltWindow& w, db::ThreadContext* ctx, Variables* vars) : w_(w), ctx_(ctx), vars_(vars) {}

    // The order matters. The font and its units come first, as every position depends on them.
    // Names are settled for the whole tree before the first widget, because addControl() looks its
    // name up. Buddies need the controls that follow a prompt, and anchoring needs the finished
    // widgets, so both come after addControls().
    void run(QWidget* parent)
    {
        const WindowDecl& d = w_.decl_;
        w_.hub_ = std::make_unique<WindowHub>(w_);
        hub_ = w_.hub_.get();
        font_ = WindowBuilder::windowFont(d.font);
        units_ = baseUnits(font_);

        QWidget* root = new RootWidget(parent, hub_);
        // Handed to the window at once, so that build() can delete the root and the widgets under
        // it when a later step throws.
        w_.root_ = root;
        root->setObjectName(d.procedure);
        root->setFont(font_);
        root->setWindowTitle(d.caption);
        const QRect r = toPixels(d.at, units_);
        root->resize(r.size());
        // A position of 0, 0 counts as none declared, and the placing is then left to the system.
        if (!(d.flags & Center) && !r.topLeft().isNull())
            root->move(r.topLeft());
        if (!d.icon.isEmpty())
            if (const QString icon = WindowBuilder::assetPath(d.icon); !icon.isEmpty())
                root->setWindowIcon(QIcon(icon));
        if (d.background != kNoColor) {
            QPalette p = root->palette();
            p.setColor(QPalette::Window, WindowBuilder::colorOf(d.background));
            root->setPalette(p);
            root->setAutoFillBackground(true);
        }
        // Given only to a window without a parent: window flags on a child would turn it into a
        // separate top-level window.
        if (!parent)
            root->setWindowFlags(windowFlags(d.flags));
        if (d.flags & Maximized)
            root->setWindowState(Qt::WindowMaximized);
        if (!(d.flags & (Resizable | Maximizable | Maximized)))
            root->setFixedSize(r.size());
        else
            root->setMinimumSize(r.size()); // resizable, never smaller than designed
        root->installEventFilter(hub_);

        int count = 0;
        countControls(d.controls, count);
        w_.controls_.reserve(count);
        w_.order_.reserve(count);
        // Declared names are reserved through the whole tree before others are made up. A control
        // declared late as ?BUTTON1 therefore keeps that name, and a nameless button before it
        // becomes ?BUTTON2.
        reserveNames(d.controls);
        nameTheRest(d.controls);
        addControls(d.controls, root, QPoint());
        setBuddies();
        anchor(r.size());
        // Read when the whole window stands, since an option's radio buttons and a sheet's pages
        // are added after the control that holds them.
        for (Entry& e : w_.controls_)
            e.committed = hub_->state(e);
    }

private:
    static Qt::WindowFlags windowFlags(unsigned f)
    {
        Qt::WindowFlags q = (f & ToolWindow) ? Qt::Tool : Qt::Window;
        // A frameless window has no title bar to carry buttons, so SystemMenu and Maximizable are
        // not looked at for it.
        if (f & NoFrame)
            return q | Qt::FramelessWindowHint;
        q |= Qt::WindowTitleHint;
        if (f & SystemMenu)
            q |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint;
        if (f & Maximizable)
            q |= Qt::WindowMaximizeButtonHint;
        return q;
    }

    // Controls that follow the window beyond its design size.
    void anchor(QSize design)
    {
        // The plan is keyed by the addresses of the declarations inside w_.decl_, the same ones
        // the entries point to. Planning from a copy of the declaration would match no entry.
        const auto plan = planAnchors(w_.decl_);
        if (plan.empty())
            return;
        hub_->designSize = design;
        // Goes through the controls in build order, not in the unordered order of the plan, so
        // that a container is listed before the controls inside it.
        for (const QString& name : std::as_const(w_.order_)) {
            const Entry& e = w_.controls_[name];
            if (e.decl->kind == ControlKind::Tab)
                continue; // a page: its sheet lays it out
            if (auto it = plan.find(e.decl); it != plan.end())
                hub_->anchored.push_back({e.widget, it->second, QSize(0, 0), QSize(0, 0)});
        }
    }

    static void countControls(const std::vector<ControlDecl>& list, int& n)
    {
        for (const ControlDecl& c : list) {
            ++n;
            countControls(c.children, n);
        }
    }

    QString unique(const QString& base)
    {
        QString name = base;
        // The suffix is tried against the names already taken, not just counted: if SAVE and
        // SAVE:2 are both declared, a second SAVE becomes SAVE:3.
        for (int i = 2; taken_.contains(name); ++i)
            name = base + QLatin1Char(':') + QString::number(i);
        taken_.insert(name);
        return name;
    }

    void reserveNames(const std::vector<ControlDecl>& list)
    {
        for (const ControlDecl& c : list) {
            if (const QString base = declaredName(c); !base.isEmpty())
                names_.insert(&c, unique(base));
            reserveNames(c.children);
        }
    }

    void nameTheRest(const std::vector<ControlDecl>& list)
    {
        for (const ControlDecl& c : list) {
            if (!names_.contains(&c)) {
                const QString kind = QLatin1Char('?') + QLatin1String(kindName(c.kind));
                // Counts the nameless controls of this kind alone: a nameless check box, a named
                // one and another nameless one give ?CHECK1 and ?CHECK2 for the nameless two.
                int& n = counters_[static_cast<int>(c.kind)];
                QString name;
                do
                    name = kind + QString::number(++n);
                while (taken_.contains(name));
                taken_.insert(name);
                names_.insert(&c, name);
            }
            nameTheRest(c.children);
        }
    }

    // Finds what a control shows, trying three places in turn: a table's field written as
    // table:field, the window's variables, then the process-wide values. The first match wins, so
    // a variable hides a process-wide value of the same name. A name with a colon whose table or
    // field is unknown goes on to the other two places. An empty name means the control is not
    // bound.
    std::optional<Binding> bind(const QString& use) const
    {
        if (use.isEmpty())
            return std::nullopt;
        if (const int colon = use.indexOf(QLatin1Char(':')); ctx_ && colon > 0) {
            const db::Schema& schema = ctx_->schema();
            if (const db::TableDef* t = schema.find(use.left(colon).toStdString())) {
                const int field = t->fieldIndex(use.mid(colon + 1).toStdString());
                if (field >= 0) {
                    db::Record* rec = &ctx_->table(schema.tableIndex(t->name())).rec();
                    // The functions hold a pointer to the context's record, not a copy, so they
                    // read and write whatever row is in it at that moment. The context must
                    // therefore outlive the window; the same goes for the process-wide values
                    // below.
                    return Binding{[rec, field] { return rec->value(field); },
                                   [rec, field](const db::Value& v) { rec->set(field, v); },
                                   t->fields()[static_cast<size_t>(field)].type};
                }
            }
        }
        if (vars_)
            if (auto b = vars_->binding(use))
                return b;
        if (ctx_) {
            const std::string name = db::upper(use.toStdString());
            for (const db::GlobalDef& g : ctx_->schema().globals())
                if (db::upper(g.name) == name) {
                    db::Globals* globals = &ctx_->globals();
                    return Binding{[globals, name] { return globals->get(name); },
                                   [globals, name](const db::Value& v) { globals->set(name, v); }, globalType(g)};
                }
        }
        if (!ctx_ && !vars_)
            return std::nullopt; // a window built for its looks alone: nothing to bind to
        // A name that matches nothing stops the building of the window, so a misspelt declaration
        // shows up at once instead of as an entry that stays blank.
        throw std::logic_error("window " + w_.decl_.procedure.toStdString() + ": " + use.toStdString() +
                               " is no field, variable or process-wide value");
    }

    // `origin`: where `parent`'s top left lies in window pixels.
    void addControls(const std::vector<ControlDecl>& list, QWidget* parent, QPoint origin)
    {
        for (const ControlDecl& c : list)
            addControl(c, parent, origin);
    }

    // Builds one control and then whatever is declared inside it. The binding and the picture are
    // settled before create(), which takes the length limit and alignment from them; the entry is
    // complete before it is stored, because the hash keeps a copy. The children come last, as they
    // need the finished parent and its position.
    void addControl(const ControlDecl& c, QWidget* parent, QPoint origin)
    {
        const QString name = names_.value(&c);
        Entry e;
        e.decl = &c;
        e.name = name;
        e.binding = bind(c.use);
        if (!c.picture.isEmpty())
            e.picture = pictureOf(c.picture);
        widenToField(c, e);
        // For a radio button this is the option around it, whose value the button sets; for a tab
        // it is the sheet. Elsewhere it is the nearest enclosing option, or empty.
        e.owner = owner_;

        QRect r = toPixels(c.at, units_);
        // create() may change r: a line's box comes back normalised and at least one pixel in
        // size.
        QWidget* w = create(c, e, parent, r);
        e.widget = w;
        style(c, e, w); // its own font first: a control of its natural size takes the size of its own text
        if (c.kind != ControlKind::Tab) {
            // A width or height that is not declared is taken from the widget's own size hint,
            // each direction by itself: a button with just a width declared keeps it and gets its
            // natural height.
            if (r.width() <= 0 || r.height() <= 0) {
                const QSize natural = w->sizeHint();
                if (r.width() <= 0 && c.kind != ControlKind::Line)
                    r.setWidth(natural.width());
                if (r.height() <= 0 && c.kind != ControlKind::Line)
                    r.setHeight(natural.height());
            }
            // Positions are declared from the window's corner, but Qt wants them from the
            // parent's. A control at 50, 40 in a group at 30, 20 goes to 20, 20 inside the group.
            w->setGeometry(r.translated(-origin));
        }
        fitText(c, w, r.size());
        // Stored before the hub is told of the control, since from here on the hub is given the
        // widget and a name and not the entry.
        w_.controls_.insert(name, e);
        w_.order_.append(name);
        hub_->watch(w, name);
        connect(c, e, w);

        switch (c.kind) {
        case ControlKind::Sheet:
            addPages(c, static_cast<SheetWidget*>(w), name, r.topLeft(), origin);
            break;
        case ControlKind::Tab:
            break; // its page's controls are built by its sheet
        case ControlKind::Group:
        case ControlKind::Option:
        case ControlKind::Panel: {
            // Kept and put back so that an option ends with its own children. A group or panel
            // leaves the owner as it is, so radio buttons in a panel inside an option still belong
            // to that option.
            const QString outer = owner_;
            if (c.kind == ControlKind::Option)
                owner_ = name;
            addControls(c.children, w, r.topLeft());
            owner_ = outer;
            break;
        }
        default:
            // Controls of the other kinds hold no widgets: what is declared inside them becomes
            // their sibling, with the same parent and origin. The anchoring plan groups them in
            // the same way, and the two must agree.
            addControls(c.children, parent, origin);
            break;
        }
    }

    // A text entry takes and shows as many characters as the text it fills holds: a text picture narrower than its
    // field or variable (an "@s20" over 45 characters) is only the width the window was drawn for. An entry
    // declared read-only takes nothing typed: its picture is what the board shows (a name cut to 15 characters).
    void widenToField(const ControlDecl& c, Entry& e)
    {
        if ((c.kind != ControlKind::Entry && c.kind != ControlKind::Combo) || c.picture.isEmpty() || !e.binding ||
            (c.flags & ReadOnly))
            return;
        const db::FieldType& type = e.binding->type;
        if ((type.type != db::Type::String && type.type != db::Type::Memo) || type.length <= 0)
            return;
        // This only widens: a picture as wide as the field, or wider, is left alone. It has to
        // happen before create(), which sets the entry's length limit from the picture.
        if (e.picture.kind() == Picture::Kind::Text && e.picture.width() > 0 && e.picture.width() < type.length)
            e.picture = pictureOf(QStringLiteral("@s%1").arg(type.length));
    }

    // `sheetOrigin`, `parentOrigin`: where the sheet and its parent lie in window pixels.
    void addPages(const ControlDecl& sheetDecl, SheetWidget* sheet, const QString& sheetName, QPoint sheetOrigin,
                  QPoint parentOrigin)
    {
        // The pages are all added in a first pass and filled in a second. Where a page starts
        // depends on the height of the tab row, which is not known until the tabs with their
        // captions are there.
        std::vector<std::pair<const ControlDecl*, QWidget*>> pages;
        for (const ControlDecl& t : sheetDecl.children) {
            if (t.kind != ControlKind::Tab)
                continue;
            auto* page = new QWidget;
            sheet->addTab(page, mnemonicText(t.text));
            pages.emplace_back(&t, page);
        }
        if (sheetDecl.flags & NoTabRow)
            sheet->tabBar()->hide();
        // Measured after the row is filled and, where asked for, hidden: a hidden row takes no
        // room, so the pages then start higher.
        const QPoint inSheet = sheet->pageOrigin();
        // The inner widget in which QTabWidget keeps its pages. Just direct children are searched,
        // so that the stack of another sheet is not taken for it.
        if (auto* stack = sheet->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            hub_->stacks.insert(stack, {sheet, inSheet});
            stack->installEventFilter(hub_);
        }
        const QString outer = owner_;
        size_t next = 0;
        for (const ControlDecl& t : sheetDecl.children) {
            if (t.kind != ControlKind::Tab) { // not a tab: an ordinary control over the sheet
                // Its parent is the sheet's own parent and not a page, so it stays in view
                // whichever tab is chosen. Being created after the sheet, it lies on top of it.
                addControl(t, sheet->parentWidget(), parentOrigin);
                continue;
            }
            // This pass skips the same children as the first one, so the counter pairs each tab
            // with the page made for it.
            QWidget* page = pages[next++].second;
            owner_ = sheetName;
            // create() and style() have no parameter for the page and its sheet, so they are left
            // here for the call below. They must be set anew for each tab, because a sheet inside
            // a page overwrites them.
            pageOf_ = page;
            sheetOf_ = sheet;
            addControl(t, sheet, sheetOrigin);
            owner_ = outer;
            // The controls of a page are declared from the window's corner too, so their origin is
            // the sheet's place plus the page's offset in it.
            addControls(t.children, page, sheetOrigin + inSheet);
        }
    }

    // Our fonts run wider than those the windows were laid out with. A prompt, a button, a check box or a radio button
    // whose text does not fit its room is drawn smaller when three quarters of its size or more lets it fit; a prompt
    // whose box is taller than a line wraps; a picture button too narrow for any text beside its picture shows the
    // picture alone, and a text button too narrow for any piece of its text shows none (its text stays its name for
    // screen readers).
    static void fitText(const ControlDecl& c, QWidget* w, QSize box)
    {
        const int width = box.width();
        if (width <= 0 ||
            (c.kind != ControlKind::Prompt && c.kind != ControlKind::String && c.kind != ControlKind::Button &&
             c.kind != ControlKind::Check && c.kind != ControlKind::Radio))
            return;
        auto* label = qobject_cast<QLabel*>(w);
        auto* button = qobject_cast<QPushButton*>(w);
        auto* mark =
            qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) ? static_cast<QAbstractButton*>(w) : nullptr;
        if ((label && label->wordWrap()) || (!label && !button && !mark))
            return;
        // Measured without the access key mark, which takes no room on the screen. A text with its
        // own line breaks is left as it is.
        const QString text = label ? label->text() : withoutMnemonics(c.text);
        if (text.isEmpty() || text.contains(QLatin1Char('\n')))
            return;
        const bool picture = button && !button->icon().isNull();
        // The room for the text: 8 pixels go to the button's frame, and a picture takes its width
        // plus a gap of 4. A button 60 wide with a 16 pixel picture has 60 - 8 - 20 = 32 left.
        int room = width - (button ? 8 : 0) - (picture ? button->iconSize().width() + 4 : 0);
        if (mark) { // the box or circle and its gap come first
            const bool check = qobject_cast<QCheckBox*>(w) != nullptr;
            room -= w->style()->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth,
                                            nullptr, w) +
                    w->style()->pixelMetric(
                        check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing, nullptr, w);
        }
        QFont font = w->font();
        const qreal full = font.pointSizeF();
        // A font set in pixels reports a point size of -1 and cannot be stepped down in points, so
        // it is left alone.
        if (full <= 0 || QFontMetrics(font).horizontalAdvance(text) <= room)
            return;
        // Goes down in half points and stops at three quarters: from 8 points it tries 7.5, 7, 6.5
        // and 6, and takes the first, and so the largest, that fits.
        for (qreal size = full - 0.5; size >= full * 0.75; size -= 0.5) {
            font.setPointSizeF(size);
            if (QFontMetrics(font).horizontalAdvance(text) <= room) {
                w->setFont(font);
                return;
            }
        }
        // a text whose box is tall enough for it on more lines than one is wrapped, smaller if need be
        if (label && box.height() >= 2 * QFontMetrics(w->font()).lineSpacing() * 3 / 4) {
            // The box qualifies from one and a half lines up: with a line spacing of 13 pixels
            // that is 19. The sizes start again from the full one, because a wrapped text may fit
            // without being made smaller.
            label->setWordWrap(true);
            for (qreal size = full; size >= full * 0.75; size -= 0.5) {
                font.setPointSizeF(size);
                label->setFont(font);
                if (label->heightForWidth(width) <= box.height())
                    return;
            }
            // Not even the smallest size fits when wrapped, so the single line and the full size
            // are put back.
            label->setWordWrap(false);
            font.setPointSizeF(full);
            label->setFont(font);
        }
        // no size fits: a text that cannot be read whole keeps the window's font
        if (picture && room < button->iconSize().width() * 2 && !c.text.contains(QLatin1Char('&'))) {
            // A caption with an access key does not come here: clearing the text would also take
            // the key away.
            button->setAccessibleName(text);
            button->setText(QString());
        } else if (button && !picture && room < QFontMetrics(w->font()).horizontalAdvance(text.left(2))) {
            // a button too small for even a piece of its text shows none: its text is its tip and its name, and
            // its access key still presses it
            button->setAccessibleName(text);
            if (button->toolTip().isEmpty())
                button->setToolTip(text);
            const QKeySequence key = QKeySequence::mnemonic(c.text);
            button->setText(QString());
            // Must follow setText(), which replaces the shortcut with the one found in the new
            // text, and an empty text has none.
            button->setShortcut(key);
        }
    }

    // Makes the bare widget for a declaration; fonts, colours and signals are added later by
    // style() and connect(). The widget belongs to its Qt parent, so the pointer returned here is
    // not for the caller to delete.
    QWidget* create(const ControlDecl& c, Entry& e, QWidget* parent, QRect& r)
    {
        switch (c.kind) {
        case ControlKind::Prompt:
        case ControlKind::String: {
            auto* l = new QLabel(parent);
            l->setTextFormat(Qt::PlainText);
            l->setText(withoutMnemonics(c.text)); // a prompt with an access key gets its buddy later
            l->setAlignment(alignment(c, e, Qt::AlignLeft) | Qt::AlignTop);
            return l;
        }
        case ControlKind::Entry: {
            auto* le = new QLineEdit(parent);
            le->setAlignment(alignment(c, e, e.picture.alignment()) | Qt::AlignVCenter);
            if (c.flags & Password)
                le->setEchoMode(QLineEdit::Password);
            if (c.flags & Upper)
                le->setValidator(new UpperValidator(le));
            // The picture decides first, already widened to the field where that applies. The
            // field's own length counts just for an entry without a picture. Numeric and date
            // pictures set no limit here, as their kind is not Text.
            if (e.picture.kind() == Picture::Kind::Text && e.picture.width() > 0)
                le->setMaxLength(e.picture.width());
            else if (c.picture.isEmpty() && e.binding && e.binding->type.type == db::Type::String &&
                     e.binding->type.length > 0)
                le->setMaxLength(e.binding->type.length);
            return le;
        }
        case ControlKind::Text: {
            auto* t = new QPlainTextEdit(parent);
            // Makes the Tab key move on to the next control instead of being typed into the text.
            t->setTabChangesFocus(true);
            t->setVerticalScrollBarPolicy((c.flags & VScroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
            t->setHorizontalScrollBarPolicy((c.flags & HScroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
            t->setLineWrapMode((c.flags & HScroll) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
            if (!c.text.isEmpty())
                t->setPlainText(c.text);
            return t;
        }
        case ControlKind::Button: {
            auto* b = new QPushButton(mnemonicText(c.text), parent);
            if (!c.icon.isEmpty())
                if (const QString icon = WindowBuilder::assetPath(c.icon); !icon.isEmpty())
                    b->setIcon(QIcon(icon));
            b->setFlat((c.flags & Flat) != 0);
            // Keeps Enter for the button declared as Default: an auto-default button in a dialog
            // would take over that role whenever it has the focus.
            b->setAutoDefault(false);
            if (c.flags & Default) {
                b->setDefault(true);
                hub_->defaultButton = b;
            }
            if (c.flags & Cancel)
                hub_->cancelButton = b;
            return b;
        }
        case ControlKind::Check:
            return new QCheckBox(mnemonicText(c.text), parent);
        case ControlKind::Radio: {
            auto* rb = new QRadioButton(mnemonicText(c.text), parent);
            // A radio button without a value of its own stands for its text.
            rb->setProperty(kRadioValue, c.value.isEmpty() ? c.text : c.value);
            return rb;
        }
        case ControlKind::Option:
        case ControlKind::Group: {
            // Even without a frame or caption a widget is needed, because the group's children are
            // placed inside it and follow it when it grows.
            if ((c.flags & Boxed) || !c.text.isEmpty())
                return new QGroupBox(mnemonicText(c.text), parent);
            return new QWidget(parent);
        }
        case ControlKind::List: {
            // A list is one of two widgets: a table view whose rows are supplied later, or a list
            // widget holding the fixed choices of the declaration. connect() tells them apart by
            // their type.
            if (c.from.isEmpty()) {
                // Filled by a list procedure, which sets the model.
                auto* v = new QTableView(parent);
                v->setSelectionBehavior(QAbstractItemView::SelectRows);
                v->setSelectionMode(QAbstractItemView::SingleSelection);
                v->setEditTriggers(QAbstractItemView::NoEditTriggers);
                v->verticalHeader()->hide();
                // Otherwise Tab would go from cell to cell, and the keyboard could not leave the
                // list with it.
                v->setTabKeyNavigation(false);
                return v;
            }
            auto* l = new QListWidget(parent);
            for (const Choice& ch : parseChoices(c.from)) {
                auto* item = new QListWidgetItem(ch.text, l);
                // The value travels beside the text, so a choice can show one thing and stand for
                // another.
                item->setData(kValueRole, ch.value);
            }
            return l;
        }
        case ControlKind::DropList:
        case ControlKind::Combo: {
            auto* cb = new QComboBox(parent);
            cb->setEditable(c.kind == ControlKind::Combo);
            // Without this, Enter in the text field would add the typed text to the choices.
            if (cb->isEditable())
                cb->setInsertPolicy(QComboBox::NoInsert);
            for (const Choice& ch : parseChoices(c.from)) {
                cb->addItem(ch.text);
                cb->setItemData(cb->count() - 1, ch.value, kValueRole);
            }
            // Adding the first item to an empty combo box selects it; this takes the selection
            // back, so no choice looks as if it had been made.
            cb->setCurrentIndex(-1);
            return cb;
        }
        case ControlKind::Spin: {
            // A range counts when high lies above low. With both at 0 the whole range of int is
            // open, or plus and minus 1e12 for a picture with decimal places.
            const bool hasRange = c.high > c.low;
            QAbstractSpinBox* box;
            if (e.picture.places() > 0) {
                auto* d = new QDoubleSpinBox(parent);
                d->setDecimals(e.picture.places());
                d->setRange(hasRange ? c.low : -1e12, hasRange ? c.high : 1e12);
                d->setSingleStep(c.step > 0 ? c.step : 1);
                box = d;
            } else {
                auto* s = new QSpinBox(parent);
                s->setRange(hasRange ? c.low : std::numeric_limits<int>::min(),
                            hasRange ? c.high : std::numeric_limits<int>::max());
                s->setSingleStep(c.step > 0 ? c.step : 1);
                box = s;
            }
            // With tracking off, typing 125 reports one change when the entry is finished, not
            // three for 1, 12 and 125.
            box->setKeyboardTracking(false);
            box->setAlignment(alignment(c, e, e.picture.alignment()) | Qt::AlignVCenter);
            return box;
        }
        case ControlKind::Sheet:
            return new SheetWidget(parent);
        case ControlKind::Tab:
            // addPages() has already made the page and put it into the sheet; a second widget here
            // would stand outside the tabs.
            return pageOf_;
        case ControlKind::Panel: {
            auto* f = new QFrame(parent);
            f->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
            return f;
        }
        case ControlKind::Box: {
            // The declared colours decide what is drawn: a text colour gives the edge, a
            // background the fill. A box with neither draws nothing.
            if (c.flags & Round)
                return new RoundBox(parent, c.color != kNoColor, c.background != kNoColor);
            auto* f = new QFrame(parent);
            if (c.color != kNoColor)
                f->setFrameStyle(QFrame::Box | QFrame::Plain);
            return f;
        }
        case ControlKind::Line: {
            // A line may run in any direction: its box is normalised, and it rises when one size is negative.
            const bool rising = (r.width() < 0) != (r.height() < 0);
            // Done after the direction is worked out, as normalising loses the signs. A width of
            // 40 with a height of -10 rises; two negative sizes just swap the ends, so the line
            // falls as with two positive ones.
            r = r.normalized();
            r.setWidth(std::max(r.width(), 1));
            r.setHeight(std::max(r.height(), 1));
            return new LineWidget(parent, rising);
        }
        case ControlKind::Image: {
            auto* l = new QLabel(parent);
            if (const QString file = WindowBuilder::assetPath(c.icon); !file.isEmpty()) {
                QPixmap pm;
                // Cached under the full path, so a picture shown in several places is read from
                // disk once while it stays in the cache. A file that cannot be loaded leaves the
                // label without a picture.
                if (!QPixmapCache::find(file, &pm) && pm.load(file))
                    QPixmapCache::insert(file, pm);
                l->setPixmap(pm);
            }
            // Stretched to its box when both sizes are declared; otherwise the picture keeps its
            // own size.
            l->setScaledContents(c.at.w > 0 && c.at.h > 0);
            return l;
        }
        case ControlKind::Region: {
            auto* region = new QWidget(parent);
            hub_->regions.insert(region);
            return region;
        }
        case ControlKind::Progress: {
            auto* p = new QProgressBar(parent);
            // A high end that does not lie above the low one is replaced by 100, so a bar with no
            // range declared runs from 0 to 100.
            p->setRange(c.low, c.high > c.low ? c.high : 100);
            p->setValue(c.low);
            p->setTextVisible(false);
            return p;
        }
        }
        return new QWidget(parent);
    }

    // The flags win over the picture's alignment, and Centered over RightAligned when both are
    // set. Only the horizontal part is returned, since the callers add the vertical one
    // themselves.
    static Qt::Alignment alignment(const ControlDecl& c, const Entry&, Qt::Alignment fallback)
    {
        if (c.flags & Centered)
            return Qt::AlignHCenter;
        if (c.flags & RightAligned)
            return Qt::AlignRight;
        return fallback & Qt::AlignHorizontal_Mask;
    }

    void style(const ControlDecl& c, Entry& e, QWidget* w)
    {
        // The look of a tab belongs to the tab row, not to the page widget, so it is set through
        // the sheet by the page's index. The function returns before the general part, which would
        // colour, disable or hide the page itself.
        if (c.kind == ControlKind::Tab) {
            QTabWidget* sheet = sheetOf_;
            const int i = sheet->indexOf(w);
            if (c.flags & Hidden)
                sheet->setTabVisible(i, false);
            if (c.flags & Disabled)
                sheet->setTabEnabled(i, false);
            if (!c.tip.isEmpty())
                sheet->setTabToolTip(i, c.tip);
            // a tab's colour and font are its caption's, its background the tab's fill
            const int text = c.color != kNoColor ? c.color : c.font.color;
            if (text != kNoColor)
                sheet->tabBar()->setTabTextColor(i, WindowBuilder::colorOf(text));
            if (c.background != kNoColor)
                sheet->tabBar()->setTabData(i, WindowBuilder::colorOf(c.background));
            if (c.font.face.size() || c.font.size || c.font.weight || c.font.italic || c.font.underline)
                if (auto* bar = dynamic_cast<ColouredTabBar*>(sheet->tabBar()))
                    bar->setTabFont(i, WindowBuilder::fontOf(c.font, bar->font()));
            return;
        }
        if (c.font.face.size() || c.font.size || c.font.weight || c.font.italic || c.font.underline)
            w->setFont(WindowBuilder::fontOf(c.font, font_));
        // The control's own colour goes before the one given with its font.
        const int text = c.color != kNoColor ? c.color : c.font.color;
        if (text != kNoColor || c.background != kNoColor)
            paint(w, WindowBuilder::colorOf(text), WindowBuilder::colorOf(c.background), !(c.flags & Transparent));
        if (!c.tip.isEmpty())
            w->setToolTip(c.tip);
        if (!c.msg.isEmpty())
            w->setStatusTip(c.msg);
        // Tab passes over the control, but a click still reaches it. Widgets that take no focus
        // are left out, because this would make them clickable into.
        if ((c.flags & Skip) && w->focusPolicy() != Qt::NoFocus)
            w->setFocusPolicy(Qt::ClickFocus);
        // e is the entry addControl() is still filling, so what the hub notes in it goes into the
        // stored copy.
        if (c.flags & ReadOnly)
            hub_->setReadOnly(e, true);
        if (c.flags & Disabled)
            w->setEnabled(false);
        if (c.flags & Hidden)
            w->hide();
    }

    // Links the widget's signals to the hub. Controls that hold a value mostly report through
    // userChanged(), while buttons and list activations just raise their event. The functions keep
    // the control's name and not a reference to its entry, which lives in a hash. The hub is the
    // receiver in every connection, so Qt drops them when the hub goes.
    void connect(const ControlDecl& c, const Entry& e, QWidget* w)
    {
        WindowHub* hub = hub_;
        const QString name = e.name;
        auto changed = [hub, name](EventKind k) { return [hub, name, k] { hub->userChanged(name, k); }; };
        auto raise = [hub, name](EventKind k) { return [hub, name, k] { hub->raise(k, name); }; };
        switch (c.kind) {
        case ControlKind::Entry: {
            auto* le = static_cast<QLineEdit*>(w);
            // Comes when Enter is pressed or the focus leaves the entry, not with each key;
            // Immediate adds an event for every edit by the user.
            QObject::connect(le, &QLineEdit::editingFinished, hub, changed(EventKind::Accepted));
            if (c.flags & Immediate)
                QObject::connect(le, &QLineEdit::textEdited, hub, raise(EventKind::NewSelection));
            break;
        }
        case ControlKind::Button:
            QObject::connect(static_cast<QPushButton*>(w), &QPushButton::clicked, hub, raise(EventKind::Accepted));
            break;
        case ControlKind::Check:
            QObject::connect(static_cast<QCheckBox*>(w), &QCheckBox::clicked, hub, changed(EventKind::Accepted));
            break;
        case ControlKind::Radio: {
            const QString option = e.owner;
            // Reported under the option's name: the value belongs to the option, and the button is
            // one of its choices.
            QObject::connect(static_cast<QRadioButton*>(w), &QRadioButton::clicked, hub,
                             [hub, option] { hub->userChanged(option, EventKind::Accepted); });
            break;
        }
        case ControlKind::DropList:
        case ControlKind::Combo: {
            auto* cb = static_cast<QComboBox*>(w);
            QObject::connect(cb, &QComboBox::activated, hub, changed(EventKind::Accepted));
            // Only an editable combo has a line edit; a text typed there and not picked from the
            // list is reported when the editing ends.
            if (cb->lineEdit())
                QObject::connect(cb->lineEdit(), &QLineEdit::editingFinished, hub, changed(EventKind::Accepted));
            break;
        }
        case ControlKind::List:
            if (auto* l = qobject_cast<QListWidget*>(w)) {
                QObject::connect(l, &QListWidget::currentRowChanged, hub, changed(EventKind::NewSelection));
                QObject::connect(l, &QListWidget::itemActivated, hub, raise(EventKind::Accepted));
            } else {
                // Changes of the current row cannot be connected yet, since setting the model
                // later gives the view a new selection model.
                QObject::connect(static_cast<QTableView*>(w), &QTableView::activated, hub, raise(EventKind::Accepted));
            }
            break;
        case ControlKind::Spin: {
            auto* box = static_cast<QAbstractSpinBox*>(w);
            QObject::connect(box, &QAbstractSpinBox::editingFinished, hub, changed(EventKind::Accepted));
            if (auto* s = qobject_cast<QSpinBox*>(w))
                QObject::connect(s, &QSpinBox::valueChanged, hub, raise(EventKind::NewSelection));
            else
                QObject::connect(static_cast<QDoubleSpinBox*>(w), &QDoubleSpinBox::valueChanged, hub,
                                 raise(EventKind::NewSelection));
            break;
        }
        case ControlKind::Sheet:
            QObject::connect(static_cast<QTabWidget*>(w), &QTabWidget::currentChanged, hub,
                             changed(EventKind::NewSelection));
            break;
        default:
            break;
        }
    }

    // A prompt with a hot key hands the focus to the next control that can take it. A label whose hot key has no
    // such control (a string, or a prompt before read-only texts) still shows its letter underlined.
    void setBuddies()
    {
        const QStringList& order = w_.order_;
        for (qsizetype i = 0; i < order.size(); ++i) {
            const Entry& p = w_.controls_[order[i]];
            const bool label = p.decl->kind == ControlKind::Prompt || p.decl->kind == ControlKind::String;
            if (!label || !hasMnemonic(p.decl->text) || !qobject_cast<QLabel*>(p.widget.data()))
                continue;
            auto* l = static_cast<QLabel*>(p.widget.data());
            // A string skips this loop and so gets no buddy; it goes to the underlined text below.
            for (qsizetype j = i + 1; j < order.size() && p.decl->kind == ControlKind::Prompt; ++j) {
                QWidget* next = w_.controls_[order[j]].widget;
                // Labels and drawn lines take no focus and are passed over. For a prompt followed
                // by a line and then an entry, the access key goes to the entry. Controls declared
                // Skip still count, as they keep the focus by click.
                if (next && next->focusPolicy() != Qt::NoFocus) {
                    l->setTextFormat(Qt::PlainText);
                    l->setText(mnemonicText(p.decl->text));
                    l->setBuddy(next);
                    break;
                }
            }
            if (!l->buddy()) {
                // A QLabel acts on the & mark in plain text just when it has a buddy, so the
                // underline is made with rich text here. Only the text is replaced: a smaller font
                // or wrapping chosen by fitText() stays.
                l->setTextFormat(Qt::RichText);
                l->setText(underlinedMnemonicHtml(p.decl->text));
            }
        }
    }

    // Parses a picture text once per window and hands out copies, so that widening one entry's
    // picture does not touch another control with the same text.
    Picture pictureOf(const QString& source)
    {
        auto it = pictures_.constFind(source);
        if (it == pictures_.constEnd())
            it = pictures_.insert(source, Picture::parse(source));
        return *it;
    }

    BuiltWindow& w_;
    db::ThreadContext* ctx_;
    Variables* vars_;
    WindowHub* hub_ = nullptr;
    QFont font_;
    BaseUnits units_;
    // Keyed by the address of the declaration, so the declaration tree must stay unchanged while
    // the window is built.
    QHash<const ControlDecl*, QString> names_;
    QSet<QString> taken_;
    QHash<int, int> counters_;
    QHash<QString, Picture> pictures_;
    // The option or sheet whose children are being built; empty outside of one.
    QString owner_;
    QWidget* pageOf_ = nullptr;
    QTabWidget* sheetOf_ = nullptr;

public:
    // Text and fill colours on a widget's palette (invalid colours: inherited).
    static void paint(QWidget* w, const QColor& text, const QColor& back, bool fill)
    {
        // Clears the colours set before, so that the palette read next is the inherited one.
        // Painting again with an invalid colour therefore brings the inherited colour back instead
        // of keeping the last one.
        w->setPalette(QPalette());
        QPalette p = w->palette();
        // A disabled button keeps the standard greyed look: in its own colours it would look as if it worked.
        const bool greyedWhenDisabled = qobject_cast<QAbstractButton*>(w) != nullptr;
        const auto groups = greyedWhenDisabled ? std::vector{QPalette::Active, QPalette::Inactive}
                                               : std::vector{QPalette::Active, QPalette::Inactive, QPalette::Disabled};
        for (QPalette::ColorGroup g : groups) {
            // Widgets take their text colour from different roles depending on their kind, so the
            // three are set together, and likewise the three for the fill.
            if (text.isValid())
                for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                    p.setColor(g, role, text);
            if (back.isValid())
                for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
                    p.setColor(g, role, back);
        }
        w->setPalette(p);
        // a round mark fills only its ellipse
        w->setAutoFillBackground(back.isValid() && fill && !dynamic_cast<RoundBox*>(w));
    }
};

// ------------------------------------------------------------------------------------------ WindowBuilder

std::unique_ptr<BuiltWindow> WindowBuilder::build(const WindowDecl& decl, db::ThreadContext* ctx, Variables* vars,
                                                  QWidget* parent)
{
    auto w = std::make_unique<BuiltWindow>();
    // Copied before the assembly starts, because names, entries and the anchoring plan hold
    // pointers into this copy. It must keep its place and its lists for as long as the window
    // lives.
    w->decl_ = decl;
    try {
        WindowAssembler(*w, ctx, vars).run(parent);
    } catch (...) {
        delete w->root_.data(); // a name the dictionary lacks: nothing of the window stays
        throw;
    }
    return w;
}

QRect WindowBuilder::toPixels(const At& at, const QFont& font)
{
    return qv::fw::toPixels(at, baseUnits(font));
}

QFont WindowBuilder::tabFont(const QTabBar* bar, int index)
{
    if (const auto* own = dynamic_cast<const ColouredTabBar*>(bar))
        return own->tabFont(index);
    return bar->font();
}

// Returns the base unchanged when nothing is declared. Once something is, the weight, italics and
// underline come from the declaration alone: on a bold base, a declaration with just size 10 gives
// a normal weight at 10 points. The face and size do carry over from the base when left out.
QFont WindowBuilder::fontOf(const FontDecl& f, const QFont& base)
{
    if (f.face.isEmpty() && f.size <= 0 && f.weight <= 0 && !f.italic && !f.underline)
        return base;
    QFont font(base);
    int weight = f.weight > 0 ? f.weight : int(QFont::Normal);
    if (!f.face.isEmpty()) {
        const QString face = f.face.trimmed().toLower();
        QString family = f.face.trimmed();
        // Compared in lower case and without outer blanks. A face that is not in the table is
        // asked for by its own name.
        for (const FaceMap& m : kFaces)
            if (face == QLatin1String(m.face)) {
                family = QLatin1String(m.family);
                weight = std::max(weight, m.minWeight);
                break;
            }
        font.setFamilies({family});
    }
    if (f.size > 0)
        font.setPointSize(f.size);
    // QFont accepts weights from 1 to 1000, so a declared one outside that range is brought to the
    // nearest end.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

QFont WindowBuilder::windowFont(const FontDecl& f)
{
    QFont base(QStringLiteral("Liberation Sans"));
    base.setPointSize(8);
    return fontOf(f, base);
}

// Red is in the lowest byte, then green, then blue: 255 is pure red and 16711680 pure blue. A
// negative number gives an invalid colour, which paint() reads as inherited.
QColor WindowBuilder::colorOf(int decimal)
{
    if (decimal < 0)
        return {};
    return QColor(decimal & 0xFF, (decimal >> 8) & 0xFF, (decimal >> 16) & 0xFF);
}

void WindowBuilder::addAssetFolder(const QString& folder)
{
    if (!assetFolders().contains(folder))
        assetFolders().append(folder);
}

// Looks for a file by name in the added folders in the order they were added, then the current
// folder, the program's folder and its assets folder. The first hit wins, so a file in one of them
// replaces a built-in picture of the same name, which is asked for last. An absolute path is
// checked by itself, with no search, and gives an empty text when there is no such file.
QString WindowBuilder::assetPath(const QString& name)
{
    if (name.isEmpty())
        return {};
    const QFileInfo direct(name);
    if (direct.isAbsolute())
        return direct.isFile() ? direct.absoluteFilePath() : QString();
    QStringList folders = assetFolders();
    folders << QDir::currentPath();
    // The program's folder is known only once the application object exists.
    if (QCoreApplication::instance()) {
        const QString app = QCoreApplication::applicationDirPath();
        folders << app << app + QStringLiteral("/assets");
    }
    for (const QString& folder : folders) {
        const QFileInfo f(QDir(folder), name);
        if (f.isFile())
            return f.absoluteFilePath();
    }
    return builtInPicture(name);
}

// ------------------------------------------------------------------------------------------------ variant

namespace {
// Searches depth first and compares the declared names, not those given during assembly. Of
// several controls with the same name the first one is found, and names such as SAVE:2 or ?BUTTON1
// match only if they were declared so.
ControlDecl* findControl(std::vector<ControlDecl>& list, const QString& name)
{
    for (ControlDecl& c : list) {
        if (declaredName(c) == name)
            return &c;
        if (ControlDecl* inner = findControl(c.children, name))
            return inner;
    }
    return nullptr;
}
} // namespace

// Works on a copy, so the base can serve for further variants. The changes run in the given order
// and later ones see what earlier ones did: after a change of name, the control is found under the
// new one. An unknown control throws, and the half-changed copy is dropped.
WindowDecl variant(const WindowDecl& base, const std::vector<ControlChange>& changes)
{
    WindowDecl out = base;
    for (const ControlChange& ch : changes) {
        // Searched anew for each change, because a change may add or remove controls and so move
        // the ones a kept pointer would refer to.
        ControlDecl* c = findControl(out.controls, ch.control.toUpper());
        if (!c)
            throw std::invalid_argument("variant of " + base.procedure.toStdString() + ": no control " +
                                        ch.control.toStdString());
        ch.change(*c);
    }
    return out;
}

void paintControl(QWidget* w, const QColor& text, const QColor& back, bool fill) // window_hub.h
{
    WindowAssembler::paint(w, text, back, fill);
}

} // namespace qv::fw
