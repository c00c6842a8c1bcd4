// The window builder against real widgets (offscreen): dialog units and fonts, every control kind and its name,
// two-way binding to record fields and variables, which changes raise events, variants, sheets and colours.
#include <gtest/gtest.h>

#include <stdexcept>

#include <QApplication>
#include <QImage>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "database/context.h"
#include "framework/anchoring.h"
#include "framework/builder.h"
#include "framework/icons.h"
#include "support/database_fixture.h"

using namespace qv;
using namespace qv::fw;

namespace {

// The field order here fixes the numbers in enum F below, and the ATH prefix gives the names that
// controls bind to, such as ATH:NAME. The types matter to the tests: Decimal(5, 2) cannot hold
// 1234.5, and the entry test relies on that refusal.
db::Schema athleteSchema()
{
    db::Schema s;
    auto& t = s.table("Athlete", "ATH");
    t.field("NAME", db::String(8));
    t.field("SCORE", db::Decimal(5, 2));
    t.field("PAID", db::Decimal(7, 2));
    t.field("QUEUE", db::String(2));
    t.field("ROUND", db::Long());
    t.field("LEVEL", db::Short());
    t.field("NOTE", db::Memo(200));
    t.field("PAGE", db::Long());
    t.key("KEYNAME", {"NAME"});
    return s;
}
// Positions of the fields in athleteSchema(), counted from 0. A field added to the schema in the
// middle needs its enumerator at the same place, or rec() calls would read and write the wrong
// field without a compile error.
enum F { NAME, SCORE, PAID, QUEUE, ROUND, LEVEL, NOTE, PAGE };

// Name and use are separate because many controls are declared with an empty name and are then
// looked up under one the builder derives, for instance ?ATH:NOTE from the use ATH:NOTE.
ControlDecl make(ControlKind kind, const QString& name, const QString& text, At at, const QString& use = {})
{
    ControlDecl c = control(kind, name, text, at);
    c.use = use;
    return c;
}

// The parse result is dereferenced unchecked, so the text must be a valid decimal literal.
db::Value dec(const char* s)
{
    return *db::DecimalValue::parse(s);
}

// Holds one database, one context and one set of variables, and records what a built window
// reports. Tests write a value through rec() or vars, call display() on the window, act on its
// widgets, then look at the value, events and errors.
class Builder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // openDatabase() fills in the database pointer. A fatal failure inside it leaves SetUp()
        // here, before the next line dereferences that pointer.
        ASSERT_NO_FATAL_FAILURE(test::openDatabase(database, schema, dir));
        ctx = std::make_unique<db::ThreadContext>(*database);
        vars.add(QStringLiteral("LOC:CITY"), db::String(20)); // everyKind()'s combo
    }

    // Builds with the fixture's context and variables, so a use in the declaration must name
    // something one of them knows. The handlers are attached after the build and capture the
    // fixture, so they record what happens from then on.
    std::unique_ptr<BuiltWindow> build(const WindowDecl& d)
    {
        auto w = WindowBuilder::build(d, ctx.get(), &vars);
        w->onEvent([this](const Event& e) { events.push_back(e); });
        w->onValueError([this](const QString&, const QString& m) { errors << m; });
        return w;
    }

    // Shows the window and makes it the active one, so that focus changes raise focus events.
    static void activate(QWidget* root)
    {
        root->show();
        QApplication::setActiveWindow(root);
        // A fatal assertion in a helper ends just the helper. If the window does not become
        // active, the failure is recorded but the calling test still runs on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(root));
    }

    // Compares the control name exactly, so callers pass the upper-case form the window reports:
    // ?CANCEL, even though the button is declared as ?Cancel. An empty name counts the window's
    // own events, such as Resized and CloseWindow.
    int count(EventKind kind, const QString& control) const
    {
        return static_cast<int>(std::count_if(events.begin(), events.end(),
                                              [&](const Event& e) { return e.kind == kind && e.control == control; }));
    }

    // Table 0 is Athlete, the schema's one table. This is the record of the same context that
    // build() hands to the window, so a value set here shows up in bound controls after display().
    db::Record& rec() { return ctx->table(0).rec(); }

    // Members are destroyed in reverse order, so the context goes before the database it was made
    // from, and the database before the temporary directory. Keep that order when adding members.
    db::Schema schema = athleteSchema();
    QTemporaryDir dir;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<db::ThreadContext> ctx;
    Variables vars;
    // Events pile up over a whole test. A test that counts from a certain point on clears the
    // vector first.
    std::vector<Event> events;
    QStringList errors;
};

// ------------------------------------------------------------------------------------------ units, fonts

TEST(DialogUnits, ScaleByTheWindowFontsAverageWidthAndHeight)
{
    const QFont font = WindowBuilder::windowFont({});
    const QFontMetrics fm(font);
    // The average width over 52 letters, rounded to the nearest pixel with integer arithmetic: an
    // advance of 338 gives 338 / 26 = 13, then (13 + 1) / 2 = 7, where the plain average is 6.5.
    const int cx =
        (fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) / 2;
    const int cy = fm.height();
    // lround rounds halves away from zero. With a base width of 6, x = 3 gives 3 * 6 / 4 = 4.5, so
    // 5 pixels.
    auto px = [](int n, int base, int div) { return static_cast<int>(std::lround(double(n) * base / div)); };
    // The small odd values are where rounding shows. With a base width of 6, {1, 1, 1, 1} runs
    // from round(1.5) = 2 to round(3) = 3 and is 1 pixel wide, while its width converted alone
    // would give 2. The last case has no size, so both its edges must fall together.
    const At cases[] = {{0, 0, 4, 8}, {4, 8, 40, 16}, {1, 1, 1, 1}, {3, 5, 7, 9}, {316, 190, 0, 0}};
    for (const At& at : cases) {
        const QRect r = WindowBuilder::toPixels(at, font);
        EXPECT_EQ(r.x(), px(at.x, cx, 4));
        EXPECT_EQ(r.y(), px(at.y, cy, 8));
        // The far edges are converted themselves, so that neighbouring controls meet exactly.
        EXPECT_EQ(r.x() + r.width(), px(at.x + at.w, cx, 4));
        EXPECT_EQ(r.y() + r.height(), px(at.y + at.h, cy, 8));
    }
    // Four horizontal and eight vertical units make exactly one average character, which ties the
    // unit to the font without any rounding.
    EXPECT_EQ(WindowBuilder::toPixels({0, 0, 4, 8}, font).size(), QSize(cx, cy));
    // A bigger font gives bigger units.
    FontDecl big;
    big.size = 16;
    // A hundred units across make the difference between the two fonts large enough to survive
    // rounding to whole pixels.
    EXPECT_GT(WindowBuilder::toPixels({0, 0, 100, 100}, WindowBuilder::windowFont(big)).width(),
              WindowBuilder::toPixels({0, 0, 100, 100}, font).width());
}

TEST(Fonts, DeclaredFacesMapToMetricCompatibleFonts)
{
    const QFont base = WindowBuilder::windowFont({});
    // QFontInfo reports the font Qt really matched, not the one asked for, so this needs the
    // Liberation fonts to be available where the test runs.
    EXPECT_EQ(QFontInfo(base).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(base.pointSize(), 8);
    struct Case {
        const char* face;
        const char* family;
    };
    // The first and third spellings differ only in letter case and must lead to the same family.
    for (const Case& c : {Case{"MS Sans Serif", "Liberation Sans"}, Case{"Microsoft Sans Serif", "Liberation Sans"},
                          Case{"Ms Sans Serif", "Liberation Sans"}, Case{"Arial", "Liberation Sans"},
                          Case{"Times New Roman", "Liberation Serif"}, Case{"Courier New", "Liberation Mono"}}) {
        FontDecl f;
        f.face = QString::fromLatin1(c.face);
        const QFont font = WindowBuilder::fontOf(f, base);
        EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(c.family)) << c.face;
    }
    // The declared weight is 700, but the expected one is QFont::Black: the face name asks for the
    // heavier weight, and that wins over the number.
    FontDecl title;
    title.face = QStringLiteral("Arial Black");
    title.size = 36;
    title.weight = 700;
    title.italic = title.underline = true;
    const QFont t = WindowBuilder::fontOf(title, base);
    EXPECT_EQ(t.family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(t.pointSize(), 36);
    EXPECT_EQ(t.weight(), QFont::Black);
    EXPECT_TRUE(t.italic());
    EXPECT_TRUE(t.underline());
    FontDecl other;
    other.face = QStringLiteral("Some Face");
    // An unknown face is passed on under its own name. family() gives back the requested name, so
    // no such font has to be installed for this check.
    EXPECT_EQ(WindowBuilder::fontOf(other, base).family(), QStringLiteral("Some Face"));
    EXPECT_EQ(WindowBuilder::fontOf({}, base), base); // nothing declared: the window's font
}

TEST(Colors, DecimalValuesHaveRedInTheLowByte)
{
    EXPECT_EQ(WindowBuilder::colorOf(0), QColor(0, 0, 0));
    EXPECT_EQ(WindowBuilder::colorOf(255), QColor(255, 0, 0));
    // 65280 is 255 * 256, the second byte, hence green; 16711680 is 255 * 65536, the third byte,
    // hence blue.
    EXPECT_EQ(WindowBuilder::colorOf(65280), QColor(0, 255, 0));
    EXPECT_EQ(WindowBuilder::colorOf(16711680), QColor(0, 0, 255));
    EXPECT_EQ(WindowBuilder::colorOf(16777215), QColor(255, 255, 255));
    // No colour must be told apart from black, which is the valid value 0, so it comes back as an
    // invalid QColor.
    EXPECT_FALSE(WindowBuilder::colorOf(kNoColor).isValid());
    EXPECT_EQ(rgb(255, 0, 0), 255);
    // Three different bytes, so that any two channels swapped would give another number: 0x12
    // stays lowest, 0x34 moves up 8 bits and 0x56 moves up 16.
    EXPECT_EQ(rgb(0x12, 0x34, 0x56), 0x563412);
}

// ------------------------------------------------------------------------------------------ kinds, names

WindowDecl everyKind()
{
    // The specimen window most tests share. Several of them reach into it by position: controls[4]
    // is the plain string, controls[6] is OK, the last is Cancel, and controls[0].children[1] is
    // the second tab. A control inserted before these shifts the indices, so append or adjust
    // those tests.
    WindowDecl d;
    d.procedure = QStringLiteral("EveryKind");
    d.caption = QStringLiteral("Every kind");
    d.at = {0, 0, 400, 300};
    d.flags = Resizable;
    ControlDecl sheet = make(ControlKind::Sheet, QStringLiteral("?CURRENTTAB"), {}, {4, 4, 390, 200});
    ControlDecl tab1 = make(ControlKind::Tab, QStringLiteral("?TAB:1"), QStringLiteral("&1) General"), {});
    // Controls without a name get one from the builder: from the use where there is one, such as
    // ?ATH:NOTE, otherwise from the kind and a counter, such as ?PROMPT1. The prompt must stay
    // directly before the entry, because its hot key is expected to lead there.
    tab1.children = {
        prompt(QStringLiteral("&Name:"), {10, 30, 40, 10}),
        entry(QStringLiteral("ATH:NAME"), QStringLiteral("@s8"), {60, 30, 60, 10}),
        make(ControlKind::Text, {}, {}, {60, 44, 100, 30}, QStringLiteral("ATH:NOTE")),
        make(ControlKind::Check, {}, QStringLiteral("Paid"), {60, 80, 60, 10}, QStringLiteral("ATH:PAID")),
        make(ControlKind::DropList, QStringLiteral("?QUEUE"), {}, {60, 94, 80, 10}, QStringLiteral("ATH:QUEUE")),
        make(ControlKind::Combo, {}, {}, {60, 108, 80, 10}, QStringLiteral("LOC:CITY")),
        make(ControlKind::Spin, {}, {}, {60, 122, 40, 10}, QStringLiteral("ATH:LEVEL")),
    };
    // Indices into the list just above: 5 is the combo and 4 the drop list. The combo's items are
    // plain texts, so the text itself is what LOC:CITY receives.
    tab1.children[5].from = QStringLiteral("Lima|Quito");
    // Each shown text is followed by the value it stores, marked with #. This makes two items, not
    // four: QueueStart stores 1 and QueueStop stores 2.
    tab1.children[4].from = QStringLiteral("QueueStart|#1|QueueStop|#2");
    // The option carries the use and its radio buttons carry the values, so the three buttons
    // together stand for the one field ATH:ROUND.
    ControlDecl option =
        make(ControlKind::Option, {}, QStringLiteral("Round"), {200, 30, 100, 50}, QStringLiteral("ATH:ROUND"));
    // The buttons stand at y = 42, 54 and 66 and store 1, 2 and 3. The position test expects
    // ?RADIO2 at y = 54.
    for (int i = 1; i <= 3; ++i) {
        ControlDecl r = make(ControlKind::Radio, {}, QStringLiteral("Round %1").arg(i), {206, 30 + 12 * i, 60, 10});
        r.value = QString::number(i);
        option.children.push_back(r);
    }
    tab1.children.push_back(option);
    ControlDecl tab2 = make(ControlKind::Tab, QStringLiteral("?TAB:2"), QStringLiteral("&2) Other"), {});
    ControlDecl group = make(ControlKind::Group, QStringLiteral("?GROUP"), QStringLiteral("Group"), {10, 30, 150, 80});
    // The children's positions are window coordinates, not offsets from the group: the group
    // starts at (10, 30) and the string inside it at (20, 50).
    group.children = {
        make(ControlKind::String, QStringLiteral("?IN:GROUP"), QStringLiteral("inside"), {20, 50, 50, 10}),
        make(ControlKind::List, QStringLiteral("?CHOICES"), {}, {20, 64, 80, 40}, QStringLiteral("ATH:QUEUE")),
    };
    // This list and the drop list ?QUEUE on the first tab are bound to the same field and store
    // the same values, so one record value decides the selected row in both.
    group.children[1].from = QStringLiteral("One|#1|Two|#2");
    // ?BROWSE has neither items nor a use. The builder makes it a QTableView, while ?CHOICES,
    // which has items of its own, becomes a QListWidget.
    tab2.children = {group, make(ControlKind::List, QStringLiteral("?BROWSE"), {}, {170, 30, 200, 100})};
    sheet.children = {tab1, tab2};
    ControlDecl panel = make(ControlKind::Panel, {}, {}, {4, 210, 200, 40});
    panel.children = {make(ControlKind::Region, QStringLiteral("?REGION"), {}, {10, 215, 20, 20}),
                      make(ControlKind::Image, {}, {}, {40, 215, 20, 20}),
                      make(ControlKind::Progress, QStringLiteral("?PROGRESS"), {}, {70, 215, 100, 10})};
    ControlDecl box = make(ControlKind::Box, QStringLiteral("?BOX"), {}, {210, 210, 50, 40});
    // 0 is black, a real colour and not the lack of one. The background has its red in the low
    // byte, so 16711680 is blue.
    box.color = 0;
    box.background = 16711680;
    // The entry near the end uses ATH:NAME a second time, which makes the builder tell the two
    // apart: this one becomes ?ATH:NAME:2. OK is the default button and Cancel the cancel button,
    // which the Enter and Escape tests depend on.
    d.controls = {sheet,
                  panel,
                  box,
                  make(ControlKind::Line, {}, {}, {270, 210, 100, 0}),
                  make(ControlKind::String, {}, QStringLiteral("Plain & simple"), {270, 220, 100, 10}),
                  make(ControlKind::Entry, {}, {}, {270, 234, 100, 10}, QStringLiteral("ATH:NAME")),
                  button(QStringLiteral("?OK"), QStringLiteral("&OK"), {270, 260, 50, 14}).with(Default),
                  button(QStringLiteral("?Cancel"), QStringLiteral("&Cancel"), {330, 260, 50, 14}).with(Cancel)};
    return d;
}

// A `use` that names no field, variable or process-wide value is a programming error, shown when the window is
// built; a window built with nothing to bind to shows its controls unbound.
TEST_F(Builder, AUseTheDictionaryLacksThrowsWhenTheWindowIsBuilt)
{
    WindowDecl d = everyKind();
    d.controls.push_back(make(ControlKind::Entry, {}, {}, {10, 10, 40, 10}, QStringLiteral("ATH:NOSUCHFIELD")));
    // Caught by hand instead of with EXPECT_THROW because the message has to name the offending
    // use, so that whoever wrote the declaration can find it.
    try {
        build(d);
        ADD_FAILURE() << "no throw";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("ATH:NOSUCHFIELD"), std::string::npos) << e.what();
    }
    // The same declaration with neither context nor variables builds without a complaint, and the
    // control still takes its name from the use.
    auto looks = WindowBuilder::build(d, nullptr, nullptr);
    // The widget tree is not tied to the lifetime of the built window, so the test owns the root.
    // Being declared later, it is destroyed first, an order that
    // WidgetsAndTheBuiltWindowMayGoInEitherOrder covers.
    std::unique_ptr<QWidget> root(looks->widget());
    EXPECT_TRUE(looks->control(QStringLiteral("?ATH:NOSUCHFIELD")));
}

TEST_F(Builder, EveryKindBuildsWithItsNameAndWidget)
{
    auto w = build(everyKind());
    struct Case {
        const char* name;
        const char* widgetClass;
    };
    // One row for each control of everyKind(), in the order controlNames() returns them. The
    // counts are compared below, so a control added there needs a row here. The counters skip
    // controls that have a name: the plain string is ?STRING1 although ?IN:GROUP, also a string,
    // comes before it.
    const Case cases[] = {
        {"?CURRENTTAB", "QTabWidget"},
        {"?TAB:1", "QWidget"},
        {"?PROMPT1", "QLabel"},
        {"?ATH:NAME", "QLineEdit"},
        {"?ATH:NOTE", "QPlainTextEdit"},
        {"?ATH:PAID", "QCheckBox"},
        {"?QUEUE", "QComboBox"},
        {"?LOC:CITY", "QComboBox"},
        {"?ATH:LEVEL", "QSpinBox"},
        {"?ATH:ROUND", "QGroupBox"},
        {"?RADIO1", "QRadioButton"},
        {"?RADIO2", "QRadioButton"},
        {"?RADIO3", "QRadioButton"},
        {"?TAB:2", "QWidget"},
        {"?GROUP", "QGroupBox"},
        {"?IN:GROUP", "QLabel"},
        {"?CHOICES", "QListWidget"},
        {"?BROWSE", "QTableView"},
        {"?PANEL1", "QFrame"},
        {"?REGION", "QWidget"},
        {"?IMAGE1", "QLabel"},
        {"?PROGRESS", "QProgressBar"},
        {"?BOX", "QFrame"},
        {"?LINE1", "QWidget"},
        {"?STRING1", "QLabel"},
        {"?ATH:NAME:2", "QLineEdit"},
        {"?OK", "QPushButton"},
        {"?CANCEL", "QPushButton"},
    };
    for (const Case& c : cases) {
        QWidget* widget = w->control(QString::fromLatin1(c.name));
        // Fatal, because the next line dereferences the widget.
        ASSERT_NE(widget, nullptr) << c.name;
        // inherits() accepts subclasses, so the builder may use its own widget classes; a row that
        // says QWidget asks for no more than that the control exists.
        EXPECT_TRUE(widget->inherits(c.widgetClass)) << c.name << " is " << widget->metaObject()->className();
    }
    // Lookup ignores letter case, and an unknown name gives null instead of throwing.
    EXPECT_EQ(w->control(QStringLiteral("?ath:name")), w->control(QStringLiteral("?ATH:NAME")));
    EXPECT_EQ(w->control(QStringLiteral("?nothing")), nullptr);
    EXPECT_EQ(w->declOf(QStringLiteral("?queue"))->kind, ControlKind::DropList);
    // Declaration order, sheets and groups depth first.
    const QStringList names = w->controlNames();
    EXPECT_EQ(names.size(), static_cast<qsizetype>(std::size(cases)));
    EXPECT_EQ(names.first(), QStringLiteral("?CURRENTTAB"));
    // ?RADIO3 lies two levels down in the first tab, yet comes before the second tab. A walk level
    // by level would put it after.
    EXPECT_LT(names.indexOf(QStringLiteral("?RADIO3")), names.indexOf(QStringLiteral("?TAB:2")));
    EXPECT_EQ(names.last(), QStringLiteral("?CANCEL"));

    // Items and their stored values; the prompt's hot key leads to the entry after it.
    auto* queue = static_cast<QComboBox*>(w->control(QStringLiteral("?QUEUE")));
    EXPECT_FALSE(queue->isEditable());
    EXPECT_EQ(queue->count(), 2);
    EXPECT_EQ(queue->itemText(1), QStringLiteral("QueueStop"));
    EXPECT_TRUE(static_cast<QComboBox*>(w->control(QStringLiteral("?LOC:CITY")))->isEditable());
    EXPECT_EQ(static_cast<QLabel*>(w->control(QStringLiteral("?PROMPT1")))->buddy(),
              w->control(QStringLiteral("?ATH:NAME")));
    // An ampersand followed by a space is no hot key and stays visible, while a tab's text is
    // returned with its hot-key mark still in it.
    EXPECT_EQ(w->displayedText(QStringLiteral("?STRING1")), QStringLiteral("Plain & simple"));
    EXPECT_EQ(w->displayedText(QStringLiteral("?TAB:1")), QStringLiteral("&1) General"));
    // Eight is both the width of the field and that of the picture @s8.
    EXPECT_EQ(static_cast<QLineEdit*>(w->control(QStringLiteral("?ATH:NAME")))->maxLength(), 8);
    EXPECT_TRUE(static_cast<QPushButton*>(w->control(QStringLiteral("?OK")))->isDefault());
}

// A label can carry a hot key: a prompt hands the focus to the next control that takes it; a string, or a prompt
// with no such control after it, still shows its letter underlined.
TEST_F(Builder, ALabelsHotKeyIsUnderlinedWithOrWithoutAControlToGoTo)
{
    WindowDecl d;
    d.procedure = QStringLiteral("HotKeys");
    d.at = {0, 0, 200, 100};
    ControlDecl number = make(ControlKind::String, QStringLiteral("?NUMBER"), {}, {40, 4, 40, 10});
    // The order of this list is what is tested. The &Name: prompt is followed by an entry that can
    // take the focus; the &Event: prompt is followed by two strings, which cannot, so it has
    // nowhere to go.
    d.controls = {
        make(ControlKind::String, QStringLiteral("?TID"), QStringLiteral("&TID:"), {4, 4, 30, 10}),
        number,
        prompt(QStringLiteral("&Name:"), {4, 36, 30, 10}),
        entry(QStringLiteral("ATH:NAME"), QStringLiteral("@s8"), {40, 36, 60, 10}),
        prompt(QStringLiteral("&Event:"), {4, 20, 30, 10}),
        make(ControlKind::String, QStringLiteral("?EVENT"), {}, {40, 20, 40, 10}),
        make(ControlKind::String, QStringLiteral("?PLAIN"), QStringLiteral("A & B"), {4, 52, 30, 10}),
    };
    // Replaces the counted names of the two prompts, so that the checks below do not depend on how
    // the builder numbers them.
    d.controls[2].name = QStringLiteral("?NAMEPROMPT");
    d.controls[4].name = QStringLiteral("?EVENTPROMPT");
    auto w = build(d);
    for (const char* name : {"?TID", "?EVENTPROMPT"}) {
        SCOPED_TRACE(name);
        auto* l = qobject_cast<QLabel*>(w->control(QString::fromLatin1(name)));
        ASSERT_TRUE(l);
        // QLabel interprets the ampersand as a mnemonic only when it has a buddy. Without one the
        // underline has to be written into the text, which is why these labels are rich text.
        EXPECT_FALSE(l->buddy());
        EXPECT_EQ(l->textFormat(), Qt::RichText);
        EXPECT_TRUE(l->text().contains(QStringLiteral("<u>"))) << l->text().toStdString();
    }
    // The caller gets what the user reads, with neither the markup nor the ampersand.
    EXPECT_EQ(w->displayedText(QStringLiteral("?TID")), QStringLiteral("TID:"));
    auto* name = qobject_cast<QLabel*>(w->control(QStringLiteral("?NAMEPROMPT")));
    EXPECT_EQ(name->buddy(), w->control(QStringLiteral("?ATH:NAME")));
    // With a buddy the label keeps the declared text, and Qt draws the underline and handles the
    // key itself.
    EXPECT_EQ(name->text(), QStringLiteral("&Name:"));
    EXPECT_EQ(w->displayedText(QStringLiteral("?PLAIN")), QStringLiteral("A & B")) << "no hot key: plain text";
    // A text set later goes through the same conversion as a declared one; otherwise the label
    // would show a bare ampersand.
    w->setText(QStringLiteral("?TID"), QStringLiteral("&TID No:"));
    EXPECT_TRUE(qobject_cast<QLabel*>(w->control(QStringLiteral("?TID")))->text().contains(QStringLiteral("<u>T</u>")));
}

// Positions are declared in window coordinates, also for the controls of sheets and groups.
TEST_F(Builder, ControlsKeepTheirWindowPositionsInsideSheetsAndGroups)
{
    // Run with and without the tab row, because hiding the row changes the space inside the sheet
    // and must not shift the controls on its pages.
    for (bool hideTabs : {false, true}) {
        WindowDecl d = everyKind();
        if (hideTabs)
            d.controls[0].with(NoTabRow);
        auto w = build(d);
        activate(w->widget());
        auto* sheet = static_cast<QTabWidget*>(w->control(QStringLiteral("?CURRENTTAB")));
        EXPECT_EQ(sheet->tabBar()->isHidden(), hideTabs);
        const QFont font = WindowBuilder::windowFont({});
        // Maps the control's own origin to the window, through however many pages and groups lie
        // between, so that the result can be compared directly with the declared rectangle.
        auto placed = [&](const char* name, At at) {
            QWidget* c = w->control(QString::fromLatin1(name));
            EXPECT_EQ(QRect(c->mapTo(w->widget(), QPoint()), c->size()), WindowBuilder::toPixels(at, font))
                << name << (hideTabs ? " without tab row" : "");
        };
        placed("?ATH:NAME", {60, 30, 60, 10});
        placed("?RADIO2", {206, 54, 60, 10});
        placed("?REGION", {10, 215, 20, 20});
        // The controls checked next are on the second page. Selecting one of them must also turn
        // the sheet to that page, index 1.
        w->select(QStringLiteral("?IN:GROUP")); // brings its tab to the front
        EXPECT_EQ(sheet->currentIndex(), 1);
        placed("?IN:GROUP", {20, 50, 50, 10});
        placed("?CHOICES", {20, 64, 80, 40});
        w->widget()->close();
        // Closing the widget just asks the procedure, as the user's close does; this call really
        // closes the window before the next round builds another.
        w->close();
    }
}

// ------------------------------------------------------------------------------------ a window that grows

const ControlDecl* findDecl(const std::vector<ControlDecl>& list, const QString& name)
{
    // Depth first, with an exact, case-sensitive name. The result points into the list that was
    // passed in, so it is valid as long as that list is not changed, and its address can serve as
    // a key into the plan of planAnchors().
    for (const ControlDecl& c : list) {
        if (c.name == name)
            return &c;
        if (const ControlDecl* inner = findDecl(c.children, name))
            return inner;
    }
    return nullptr;
}

// A list window: a sheet with a search group and the list drawn over it, controls on a tab page, buttons below.
TEST(Anchoring, FollowsTheMainGrowingControlOfEachLevel)
{
    WindowDecl d;
    d.procedure = QStringLiteral("Plan");
    d.at = {0, 0, 300, 200};
    d.flags = SystemMenu | Resizable;
    // The sheet covers x 4 to 296 and y 4 to 174. The group and ?BROWSE are not its children but
    // lie within that rectangle, so their relation to the sheet has to be found from the
    // coordinates.
    ControlDecl sheet = make(ControlKind::Sheet, QStringLiteral("?SHEET"), {}, {4, 4, 292, 170});
    ControlDecl tab = make(ControlKind::Tab, QStringLiteral("?TAB"), QStringLiteral("One"), {});
    tab.children = {make(ControlKind::List, QStringLiteral("?PAGELIST"), {}, {10, 24, 200, 120}),
                    button(QStringLiteral("?PAGEBUTTON"), QStringLiteral("Go"), {220, 24, 60, 14}),
                    make(ControlKind::String, QStringLiteral("?PAGENOTE"), QStringLiteral("note"), {10, 150, 100, 10}),
                    make(ControlKind::Image, QStringLiteral("?PAGELOGO"), {}, {220, 40, 20, 20})};
    sheet.children = {tab};
    ControlDecl group = make(ControlKind::Group, QStringLiteral("?SEARCH"), QStringLiteral("Search"), {8, 20, 280, 28});
    group.children = {make(ControlKind::Entry, QStringLiteral("?QUERY"), {}, {12, 30, 200, 10})};
    // ?BROWSE spans y 52 to 162 and ?UNDERLIST starts exactly at 162, so touching edges count as
    // below. ?OK starts at 180, under the sheet's lower edge at 174.
    d.controls = {sheet,
                  group,
                  make(ControlKind::List, QStringLiteral("?BROWSE"), {}, {8, 52, 284, 110}),
                  button(QStringLiteral("?UNDERLIST"), QStringLiteral("|<"), {8, 162, 16, 10}),
                  button(QStringLiteral("?OK"), QStringLiteral("OK"), {200, 180, 40, 14}),
                  make(ControlKind::Image, QStringLiteral("?LOGO"), {}, {250, 178, 40, 18}),
                  button(QStringLiteral("?FIXED"), QStringLiteral("Fixed"), {100, 180, 40, 14})};
    // The last control is ?FIXED. It stands beside ?OK at the same height, so without this it
    // would have the same reason to move down.
    d.controls.back().anchor = AnchorStay;

    const auto plan = planAnchors(d);
    struct Case {
        const char* name;
        unsigned flags;
    };
    // The sheet is the main control by area: 292 * 170 = 49640 against 284 * 110 = 31240 for
    // ?BROWSE. On the page, ?PAGELIST ends at x = 210 and y = 144; the button and the logo at x =
    // 220 are right of it and the note at y = 150 is below.
    const Case cases[] = {
        {"?SHEET", GrowWidth | GrowHeight},    // the largest growing control
        {"?BROWSE", GrowWidth | GrowHeight},   // a list inside it grows with it
        {"?SEARCH", 0},                        // inside, above the list: stays
        {"?QUERY", 0},                         // in a group that does not grow
        {"?UNDERLIST", MoveDown},              // inside the sheet, under the list
        {"?OK", MoveDown},                     // under the sheet
        {"?LOGO", MoveDown},                   // a picture too small to be the main control
        {"?FIXED", 0},                         // declared to stay
        {"?PAGELIST", GrowWidth | GrowHeight}, // a page's main control grows with its sheet
        {"?PAGEBUTTON", MoveRight},
        {"?PAGENOTE", MoveDown},
        {"?PAGELOGO", MoveRight},
    };
    for (const Case& c : cases) {
        const ControlDecl* decl = findDecl(d.controls, QString::fromLatin1(c.name));
        ASSERT_NE(decl, nullptr) << c.name;
        const auto it = plan.find(decl);
        // The plan is keyed by the address of the declaration in d, so a copy of d could not be
        // looked up in it. A control that is absent counts as one that stays, the same as flags of
        // 0.
        EXPECT_EQ(it == plan.end() ? 0u : it->second, c.flags) << c.name;
    }

    // A window of a fixed size, and a form with nothing that grows, keep every control where it is.
    WindowDecl fixed = d;
    // The same controls without Resizable give an empty plan: the window's flag decides before any
    // control is looked at for its place.
    fixed.flags = SystemMenu;
    EXPECT_TRUE(planAnchors(fixed).empty());
    WindowDecl form = d;
    // Removes the sheet, the group and the list, the first three. Buttons and a small picture are
    // left, and none of them can be the main growing control.
    form.controls.erase(form.controls.begin(), form.controls.begin() + 3);
    EXPECT_TRUE(planAnchors(form).empty());
}

// Enlarged, the list grows by as much as the window, the buttons under it move down and the one right of it moves
// right, the prompt above stays; back at the design size every control is where it was declared.
TEST_F(Builder, AnEnlargedWindowGrowsItsListAndMovesTheButtonsAroundIt)
{
    WindowDecl d;
    d.procedure = QStringLiteral("Grows");
    d.at = {0, 0, 240, 160};
    d.flags = SystemMenu | Resizable | Maximizable;
    // The list spans x 4 to 184 and y 18 to 128. ?INSERT at x = 188 is right of it, ?CHANGE at y =
    // 140 is below, and ?CLOSE at (190, 140) is both, so it has to move in both directions.
    d.controls = {make(ControlKind::Prompt, QStringLiteral("?LOCATE"), QStringLiteral("&Locate:"), {4, 4, 40, 10}),
                  make(ControlKind::List, QStringLiteral("?BROWSE"), {}, {4, 18, 180, 110}),
                  button(QStringLiteral("?INSERT"), QStringLiteral("&Insert"), {188, 18, 48, 14}),
                  button(QStringLiteral("?CHANGE"), QStringLiteral("&Change"), {4, 140, 50, 14}),
                  button(QStringLiteral("?CLOSE"), QStringLiteral("C&lose"), {190, 140, 46, 14})};
    auto w = build(d);
    QWidget* root = w->widget();
    const QFont font = WindowBuilder::windowFont({});
    const QSize design = WindowBuilder::toPixels(d.at, font).size();
    root->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(root));
    // Everything below is measured against the design size, so a window that opened at another
    // size would make the comparisons meaningless.
    ASSERT_EQ(root->size(), design);

    // geometry() is relative to the parent widget. It can be compared with declared window
    // positions here because none of these controls is inside a sheet or a group.
    auto placed = [&](const char* name) { return w->control(QString::fromLatin1(name))->geometry(); };
    auto declared = [&](const char* name) {
        return WindowBuilder::toPixels(findDecl(d.controls, QString::fromLatin1(name))->at, font);
    };
    const QSize extra(120, 80);
    // Different amounts for width and height, so that the two being mixed up would show.
    root->resize(design + extra);
    // A resize may take effect later than the call, so the test waits for the size instead of
    // assuming it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return root->size() == design + extra; }));
    // adjusted() moves just the right and bottom edges: the list keeps its corner and grows by the
    // full 120 by 80 pixels. translated() on the buttons keeps their size.
    EXPECT_EQ(placed("?BROWSE"), declared("?BROWSE").adjusted(0, 0, extra.width(), extra.height()));
    EXPECT_EQ(placed("?CHANGE"), declared("?CHANGE").translated(0, extra.height()));
    EXPECT_EQ(placed("?INSERT"), declared("?INSERT").translated(extra.width(), 0));
    EXPECT_EQ(placed("?CLOSE"), declared("?CLOSE").translated(extra.width(), extra.height()));
    EXPECT_EQ(placed("?LOCATE"), declared("?LOCATE"));

    // Going back must give the exact declared rectangles, so no rounding error may be left over
    // from having been enlarged.
    root->resize(design);
    ASSERT_TRUE(QTest::qWaitFor([&] { return root->size() == design; }));
    for (const char* name : {"?BROWSE", "?CHANGE", "?INSERT", "?CLOSE", "?LOCATE"})
        EXPECT_EQ(placed(name), declared(name)) << name;
    root->close();
    w->close();
}

// ------------------------------------------------------------------------------------------ bindings

TEST_F(Builder, EntryWithPictureIsBoundBothWaysToARecordField)
{
    WindowDecl d;
    d.at = {0, 0, 200, 60};
    d.controls = {entry(QStringLiteral("ATH:SCORE"), QStringLiteral("@n-7.2"), {10, 10, 50, 10})};
    auto w = build(d);
    auto* le = static_cast<QLineEdit*>(w->control(QStringLiteral("?ATH:SCORE")));
    // Setting the field does not touch the control; display() carries the value over. The text is
    // compared trimmed, so padding to the width of the picture does not matter.
    rec().set(SCORE, dec("12.5"));
    w->display();
    EXPECT_EQ(le->text().trimmed(), QStringLiteral("12.50"));
    EXPECT_EQ(le->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    // Typed and left: the field gets the value, rounded as the field stores it, and the entry shows it formatted.
    le->selectAll();
    // The text is selected first so that typing replaces it. Return then commits: 3.456 is rounded
    // to the field's two decimals, and 3.46 is written back into the entry.
    QTest::keyClicks(le, QStringLiteral("3.456"));
    QTest::keyClick(le, Qt::Key_Return);
    EXPECT_EQ(rec().value(SCORE), dec("3.46"));
    EXPECT_EQ(le->text().trimmed(), QStringLiteral("3.46"));
    EXPECT_EQ(count(EventKind::Accepted, QStringLiteral("?ATH:SCORE")), 1);

    // Text that the picture refuses, and a number the field cannot hold: reported, the field keeps its value,
    // no Accepted, and the same text is not reported again on every focus move.
    struct Bad {
        const char* typed;
    };
    // Two different refusals. "abc" is no number for the picture; 1234.5 is a number, but
    // Decimal(5, 2) has room for three digits before the point, so the field refuses it.
    for (const Bad& bad : {Bad{"abc"}, Bad{"1234.5"}}) {
        errors.clear();
        events.clear();
        le->selectAll();
        QTest::keyClicks(le, QString::fromLatin1(bad.typed));
        QTest::keyClick(le, Qt::Key_Return);
        // The second Return commits the same refused text again and must add no second error.
        QTest::keyClick(le, Qt::Key_Return);
        EXPECT_EQ(errors.size(), 1) << bad.typed;
        EXPECT_EQ(rec().value(SCORE), dec("3.46")) << bad.typed;
        EXPECT_EQ(count(EventKind::Accepted, QStringLiteral("?ATH:SCORE")), 0) << bad.typed;
        EXPECT_FALSE(w->update()) << bad.typed; // update() reports it again: it is the step that saves
        EXPECT_EQ(errors.size(), 2) << bad.typed;
    }
    // Shows the field's value again in place of the refused text, after which there is nothing
    // left for update() to refuse.
    w->display();
    EXPECT_TRUE(w->update());
}

TEST_F(Builder, VariablesConvertToTheirTypeAndShowInTheirPicture)
{
    // Added with mixed case and looked up in capitals or small letters below: variable names
    // ignore case.
    vars.add(QStringLiteral("Loc:When"), db::Date(), QDate(2024, 3, 15));
    vars.add(QStringLiteral("Loc:Count"), db::Short());
    EXPECT_TRUE(vars.has(QStringLiteral("LOC:WHEN")));
    // 70000 does not fit a Short and is refused instead of being cut off. A name that was not
    // added is a different error, out_of_range.
    EXPECT_THROW(vars.set(QStringLiteral("LOC:COUNT"), std::int64_t{70000}), db::ValueError);
    EXPECT_THROW(vars.set(QStringLiteral("LOC:NONE"), std::int64_t{1}), std::out_of_range);
    vars.set(QStringLiteral("loc:count"), QStringLiteral("12"));
    // The text "12" was set, but the value read back is the integer 12: the declared type of the
    // variable decides what is stored.
    EXPECT_EQ(vars.get(QStringLiteral("LOC:COUNT")), db::Value(std::int64_t{12}));

    WindowDecl d;
    d.at = {0, 0, 200, 60};
    d.controls = {entry(QStringLiteral("Loc:When"), QStringLiteral("@d17"), {10, 10, 50, 10}),
                  make(ControlKind::String, {}, {}, {10, 24, 50, 10}, QStringLiteral("LOC:COUNT"))};
    d.controls[1].picture = QStringLiteral("@n3");
    auto w = build(d);
    w->display();
    EXPECT_EQ(w->displayedText(QStringLiteral("?LOC:WHEN")), QStringLiteral("15/03/2024"));
    EXPECT_EQ(w->displayedText(QStringLiteral("?LOC:COUNT")).trimmed(), QStringLiteral("12"));
    // A text set by the program also counts as a change that update() takes back. The picture
    // reads it day first, so 01/02/2025 is the first of February.
    w->setText(QStringLiteral("?LOC:WHEN"), QStringLiteral("01/02/2025"));
    EXPECT_TRUE(w->update());
    EXPECT_EQ(vars.get(QStringLiteral("LOC:WHEN")), db::Value(QDate(2025, 2, 1)));

    // An Upper entry turns what is typed to capitals before it reaches the variable.
    vars.add(QStringLiteral("LOC:CODE"), db::String(6));
    // The declaration is reused for a second window with this one entry, which has a use but no
    // picture.
    d.controls = {entry(QStringLiteral("LOC:CODE"), {}, {10, 10, 50, 10}).with(Upper)};
    auto upper = build(d);
    auto* code = static_cast<QLineEdit*>(upper->control(QStringLiteral("?LOC:CODE")));
    QTest::keyClicks(code, QStringLiteral("kata1x"));
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(vars.get(QStringLiteral("LOC:CODE")), db::Value(QStringLiteral("KATA1X")));
}

// A control the user did not change is not taken back: its field keeps the exact value, even one that the
// control cannot show whole (a number too wide for its picture, a value none of the drop list's items stores). A
// text picture narrower than its field is only the width the window was drawn for: the entry shows the whole text.
TEST_F(Builder, UpdateLeavesFieldsWhoseControlsAreUnchanged)
{
    WindowDecl d;
    d.at = {0, 0, 200, 60};
    d.controls = {entry(QStringLiteral("ATH:NAME"), QStringLiteral("@s3"), {10, 10, 50, 10}),
                  make(ControlKind::DropList, {}, {}, {10, 24, 50, 10}, QStringLiteral("ATH:QUEUE")),
                  entry(QStringLiteral("ATH:ROUND"), QStringLiteral("@n2"), {10, 38, 50, 10})};
    d.controls[1].from = QStringLiteral("Start|#1|Stop|#2");
    auto w = build(d);
    // Each value loses something in its control: 7 is stored by neither item, so the drop list is
    // blank, and 123 does not fit @n2, so the entry shows ##. Taking those displays back would
    // destroy the record's values.
    rec().set(NAME, QStringLiteral("ABCDEFGH"));
    rec().set(QUEUE, QStringLiteral("7"));
    rec().set(ROUND, std::int64_t{123});
    w->display();
    EXPECT_EQ(w->displayedText(QStringLiteral("?ATH:NAME")), QStringLiteral("ABCDEFGH"));
    EXPECT_EQ(w->displayedText(QStringLiteral("?ATH:QUEUE")), QString());
    EXPECT_EQ(w->displayedText(QStringLiteral("?ATH:ROUND")), QStringLiteral("##"));
    // Nothing was changed by the user, so nothing is converted and nothing can be refused,
    // although ## is not a number.
    EXPECT_TRUE(w->update());
    EXPECT_EQ(rec().str(NAME), QStringLiteral("ABCDEFGH"));
    EXPECT_EQ(rec().str(QUEUE), QStringLiteral("7"));
    EXPECT_EQ(rec().lng(ROUND), 123);
}

// display() writes every control and raises nothing; the user's changes take the value and raise Accepted (or
// NewSelection for a list row or a tab).
TEST_F(Builder, DisplayRaisesNoEventsWhileUserChangesDo)
{
    auto w = build(everyKind());
    rec().set(PAID, dec("1"));
    rec().set(QUEUE, QStringLiteral("2"));
    rec().set(ROUND, std::int64_t{3});
    rec().set(LEVEL, std::int64_t{5});
    rec().set(NOTE, QStringLiteral("memo"));
    vars.set(QStringLiteral("LOC:CITY"), QStringLiteral("Quito"));
    w->display();
    // The second display() moves controls that already hold a value, from item 2 to item 1 and
    // from round 3 to round 1. Such a move makes Qt's own change signals fire, and they must not
    // turn into events either.
    rec().set(QUEUE, QStringLiteral("1"));
    rec().set(ROUND, std::int64_t{1});
    w->display();
    // The message reads events.front(), which is fine because gtest evaluates the streamed part
    // only when the check fails, and then there is at least one event.
    EXPECT_TRUE(events.empty()) << static_cast<int>(events.front().kind) << " " << events.front().control.toStdString();

    auto* paid = static_cast<QCheckBox*>(w->control(QStringLiteral("?ATH:PAID")));
    auto* queue = static_cast<QComboBox*>(w->control(QStringLiteral("?QUEUE")));
    auto* city = static_cast<QComboBox*>(w->control(QStringLiteral("?LOC:CITY")));
    auto* level = static_cast<QSpinBox*>(w->control(QStringLiteral("?ATH:LEVEL")));
    auto* choices = static_cast<QListWidget*>(w->control(QStringLiteral("?CHOICES")));
    EXPECT_TRUE(paid->isChecked());
    EXPECT_EQ(queue->currentText(), QStringLiteral("QueueStart"));
    EXPECT_EQ(city->currentText(), QStringLiteral("Quito"));
    EXPECT_EQ(level->value(), 5);
    EXPECT_TRUE(static_cast<QRadioButton*>(w->control(QStringLiteral("?RADIO1")))->isChecked());
    EXPECT_EQ(w->displayedText(QStringLiteral("?ATH:NOTE")), QStringLiteral("memo"));
    EXPECT_EQ(choices->currentRow(), 0);

    // The box was ticked by the stored 1, so the click unticks it and writes 0 to the decimal
    // field at once.
    paid->click();
    EXPECT_EQ(rec().value(PAID), dec("0"));
    EXPECT_EQ(count(EventKind::Accepted, QStringLiteral("?ATH:PAID")), 1);

    QTest::keyClick(queue, Qt::Key_Down);
    EXPECT_EQ(rec().str(QUEUE), QStringLiteral("2")); // the stored value of "QueueStop"
    EXPECT_EQ(count(EventKind::Accepted, QStringLiteral("?QUEUE")), 1);

    // The event carries the name of the option, not of the button clicked, since the option is
    // what is bound to the field.
    static_cast<QRadioButton*>(w->control(QStringLiteral("?RADIO2")))->click();
    EXPECT_EQ(rec().lng(ROUND), 2);
    EXPECT_EQ(count(EventKind::Accepted, QStringLiteral("?ATH:ROUND")), 1);

    city->lineEdit()->selectAll();
    QTest::keyClicks(city->lineEdit(), QStringLiteral("Cusco"));
    QTest::keyClick(city->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(vars.get(QStringLiteral("LOC:CITY")), db::Value(QStringLiteral("Cusco")));
    EXPECT_EQ(count(EventKind::Accepted, QStringLiteral("?LOC:CITY")), 1);

    // A step raises NewSelection; Accepted comes when Return commits, and the field then holds 5 +
    // 1 = 6.
    QTest::keyClick(level, Qt::Key_Up);
    EXPECT_EQ(count(EventKind::NewSelection, QStringLiteral("?ATH:LEVEL")), 1);
    QTest::keyClick(level, Qt::Key_Return);
    EXPECT_EQ(rec().lng(LEVEL), 6);
    EXPECT_EQ(count(EventKind::Accepted, QStringLiteral("?ATH:LEVEL")), 1);

    // Setting the row or the tab from code stands in for the user here, because the window mutes
    // changes made by display(), not changes made directly on the widget.
    choices->setCurrentRow(1);
    EXPECT_EQ(rec().str(QUEUE), QStringLiteral("2"));
    EXPECT_EQ(count(EventKind::NewSelection, QStringLiteral("?CHOICES")), 1);

    static_cast<QTabWidget*>(w->control(QStringLiteral("?CURRENTTAB")))->setCurrentIndex(1);
    EXPECT_EQ(count(EventKind::NewSelection, QStringLiteral("?CURRENTTAB")), 1);

    static_cast<QPushButton*>(w->control(QStringLiteral("?OK")))->click();
    EXPECT_EQ(count(EventKind::Accepted, QStringLiteral("?OK")), 1);
}

// A memo commits when it loses the focus; Enter presses the default button, Escape the cancel button; focus
// raises Selected and FocusLost with the status message; alerted keys raise AlertKey.
TEST_F(Builder, FocusKeysAndTheWindowsOwnEvents)
{
    auto w = build(
        variant(everyKind(), {{QStringLiteral("?ATH:NOTE"), [](ControlDecl& c) { c.msg = QStringLiteral("Notes"); }}}));
    QStringList status;
    w->onStatusMessage([&](const QString& m) { status << m; });
    w->addAlertKey(Qt::CTRL | Qt::Key_H);
    QWidget* root = w->widget();
    activate(root);
    auto* note = static_cast<QPlainTextEdit*>(w->control(QStringLiteral("?ATH:NOTE")));
    auto* name = static_cast<QLineEdit*>(w->control(QStringLiteral("?ATH:NAME")));

    note->setFocus();
    EXPECT_EQ(count(EventKind::Selected, QStringLiteral("?ATH:NOTE")), 1);
    QTest::keyClicks(note, QStringLiteral("warm-up"));
    // A memo uses Enter for a new line, so leaving it is what commits it. This one move must give
    // the field its value and raise Accepted and FocusLost once each.
    name->setFocus();
    EXPECT_EQ(rec().str(NOTE), QStringLiteral("warm-up"));
    EXPECT_EQ(count(EventKind::Accepted, QStringLiteral("?ATH:NOTE")), 1);
    EXPECT_EQ(count(EventKind::FocusLost, QStringLiteral("?ATH:NOTE")), 1);
    // The name entry has no message, so an empty one is sent when it takes the focus. Without it
    // the memo's text would stay in the status line.
    EXPECT_EQ(status, (QStringList{QStringLiteral("Notes"), QString()}));

    QTest::keyClick(name, Qt::Key_H, Qt::ControlModifier);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().kind, EventKind::AlertKey);
    EXPECT_EQ(events.back().control, QStringLiteral("?ATH:NAME"));
    // The event's key is the combined number of key and modifiers, the form in which it can be
    // compared with the alerted combination.
    EXPECT_EQ(events.back().key, QKeyCombination(Qt::CTRL | Qt::Key_H).toCombined());

    // The focus is in an entry, not on a button, so the keys must pass through the entry to reach
    // OK and Cancel.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(count(EventKind::Accepted, QStringLiteral("?OK")), 1);
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_EQ(count(EventKind::Accepted, QStringLiteral("?CANCEL")), 1);

    // Mouse actions alert like keys, once however far the click travels up; a region's click is Accepted.
    w->addAlertKey(kMouseRight);
    events.clear();
    QTest::mouseClick(w->control(QStringLiteral("?STRING1")), Qt::RightButton);
    // A label leaves the click to its parents, which could each report it. Exactly one event is
    // expected, named after the control that was clicked.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events.back().kind, EventKind::AlertKey);
    EXPECT_EQ(events.back().control, QStringLiteral("?STRING1"));
    EXPECT_EQ(events.back().key, kMouseRight);
    QTest::mouseClick(w->control(QStringLiteral("?REGION")), Qt::LeftButton);
    EXPECT_EQ(count(EventKind::Accepted, QStringLiteral("?REGION")), 1);

    events.clear();
    // A resize belongs to the window, so its event has an empty control name.
    root->resize(root->size() + QSize(20, 10));
    EXPECT_EQ(count(EventKind::Resized, {}), 1);

    // The user's close only asks; the procedure closes.
    EXPECT_FALSE(root->close());
    EXPECT_TRUE(root->isVisible());
    EXPECT_EQ(count(EventKind::CloseWindow, {}), 1);
    w->close();
    EXPECT_FALSE(root->isVisible());
}

// The root may go before the built window (a procedure deletes its frame first) or after it: neither the dying
// widgets nor the ones left behind reach the procedure.
TEST_F(Builder, WidgetsAndTheBuiltWindowMayGoInEitherOrder)
{
    auto w = build(everyKind());
    activate(w->widget());
    auto* name = static_cast<QLineEdit*>(w->control(QStringLiteral("?ATH:NAME")));
    name->setFocus();
    // Leaves a typed but uncommitted text in the focused entry. Destroying it takes the focus
    // away, which would normally commit the text and raise Accepted.
    QTest::keyClicks(name, QStringLiteral("Ken"));
    events.clear();
    delete w->widget();
    EXPECT_EQ(count(EventKind::Accepted, QStringLiteral("?ATH:NAME")), 0);
    // The built window notices that its widgets are gone and gives null instead of a dangling
    // pointer. display() and update() then have nothing to do, and update() reports success.
    EXPECT_EQ(w->control(QStringLiteral("?ATH:NAME")), nullptr);
    w->display();
    EXPECT_TRUE(w->update());
    w.reset();

    auto second = build(everyKind());
    // The other order: the test takes ownership of the widgets, lets the built window go first,
    // and then clicks a button whose listener no longer exists.
    std::unique_ptr<QWidget> root(second->widget());
    auto* ok = static_cast<QPushButton*>(second->control(QStringLiteral("?OK")));
    second.reset();
    events.clear();
    ok->click();
    EXPECT_TRUE(events.empty());
}

TEST_F(Builder, ReadOnlyControlsTakeTheFocusButNoInput)
{
    auto w = build(everyKind());
    rec().set(PAID, dec("1"));
    w->display();
    w->setAllReadOnly(true);
    auto* paid = static_cast<QCheckBox*>(w->control(QStringLiteral("?ATH:PAID")));
    auto* name = static_cast<QLineEdit*>(w->control(QStringLiteral("?ATH:NAME")));
    EXPECT_TRUE(name->isReadOnly());
    // Qt has no read-only state for a check box, so the builder has to hold back both the mouse
    // and the space bar, while the box stays enabled and can take the focus.
    QTest::mouseClick(paid, Qt::LeftButton);
    QTest::keyClick(paid, Qt::Key_Space);
    EXPECT_TRUE(paid->isChecked());
    EXPECT_TRUE(w->update());
    EXPECT_EQ(rec().value(PAID), dec("1"));
    EXPECT_EQ(count(EventKind::Accepted, QStringLiteral("?ATH:PAID")), 0);
    w->setAllReadOnly(false);
    // The same key that did nothing before now unticks the box, which shows that the block is
    // lifted and that the key press above was a real test.
    QTest::keyClick(paid, Qt::Key_Space);
    EXPECT_FALSE(paid->isChecked());
}

// ------------------------------------------------------------------------------------------ variants, state

TEST(Variant, AppliesATableOfDifferencesByControlName)
{
    // The base is const and variant() returns a changed copy. Names in the table ignore case, as
    // ?ok shows, and can reach controls nested in groups and tabs, such as ?IN:GROUP.
    const WindowDecl base = everyKind();
    const WindowDecl v =
        variant(base, {
                          {QStringLiteral("?ok"), [](ControlDecl& c) { c.text = QStringLiteral("&Done"); }},
                          {QStringLiteral("?IN:GROUP"), [](ControlDecl& c) { c.with(Hidden); }},
                          {QStringLiteral("?ATH:NAME"), [](ControlDecl& c) { c.picture = QStringLiteral("@s4"); }},
                      });
    auto w = WindowBuilder::build(v, nullptr, nullptr);
    EXPECT_EQ(w->displayedText(QStringLiteral("?OK")), QStringLiteral("&Done"));
    // isHidden() asks for the control's own flag. The window is not shown in this test, so
    // isVisible() would be false for every control and prove nothing.
    EXPECT_TRUE(w->control(QStringLiteral("?IN:GROUP"))->isHidden());
    EXPECT_EQ(w->declOf(QStringLiteral("?ATH:NAME"))->picture, QStringLiteral("@s4"));
    EXPECT_EQ(base.controls.back().text, QStringLiteral("&Cancel"));
    EXPECT_EQ(base.controls[6].text, QStringLiteral("&OK")); // the base stays as it was
    // A difference for a control the base does not have throws, so a renamed control cannot
    // silently lose its variant.
    EXPECT_THROW(variant(base, {{QStringLiteral("?MISSING"), [](ControlDecl&) {}}}), std::invalid_argument);
}

TEST(State, FlagsTabsAndColours)
{
    WindowDecl d = everyKind();
    d.background = 0;
    // Hidden and Disabled on a tab must act on its entry in the sheet, not on the page widget
    // alone, which is why the checks go to the QTabWidget with index 1.
    d.controls[0].children[1].with(Hidden); // the second tab
    d.controls[4].font.color = 255;         // the string, red
    d.controls[6].with(Disabled);           // OK
    auto w = WindowBuilder::build(d, nullptr, nullptr);
    auto* sheet = static_cast<QTabWidget*>(w->control(QStringLiteral("?CURRENTTAB")));
    EXPECT_FALSE(sheet->isTabVisible(1));
    w->setHidden(QStringLiteral("?TAB:2"), false);
    EXPECT_TRUE(sheet->isTabVisible(1));
    w->setEnabled(QStringLiteral("?tab:2"), false);
    EXPECT_FALSE(sheet->isTabEnabled(1));
    w->setText(QStringLiteral("?TAB:2"), QStringLiteral("&2) Renamed"));
    EXPECT_EQ(sheet->tabText(1), QStringLiteral("&2) Renamed"));
    EXPECT_FALSE(w->control(QStringLiteral("?OK"))->isEnabled());

    EXPECT_EQ(w->widget()->palette().color(QPalette::Window), QColor(0, 0, 0));
    QWidget* box = w->control(QStringLiteral("?BOX"));
    EXPECT_EQ(box->palette().color(QPalette::Window), QColor(0, 0, 255));
    // A plain child widget does not paint its background colour unless this is set, so the palette
    // alone would not be enough.
    EXPECT_TRUE(box->autoFillBackground());
    QWidget* text = w->control(QStringLiteral("?STRING1"));
    EXPECT_EQ(text->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // The first number is the text colour, 65280 for green, the second the background, 16777215
    // for white.
    w->setColor(QStringLiteral("?STRING1"), 65280, 16777215);
    EXPECT_EQ(text->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    EXPECT_EQ(text->palette().color(QPalette::Window), QColor(255, 255, 255));
    // Taking the colours away goes back to the window's text colour and also stops filling the
    // background, so nothing of the white is left.
    w->setColor(QStringLiteral("?STRING1"), kNoColor);
    EXPECT_EQ(text->palette().color(QPalette::WindowText), w->widget()->palette().color(QPalette::WindowText));
    EXPECT_FALSE(text->autoFillBackground());
}

} // namespace

TEST(BuiltInPictures, EveryDeclaredNameAndEveryProgramHasADrawingThatLoads)
{
    QStringList names = builtInPictureNames();
    // The two extra spellings name one picture: small letters, and a path with a folder and
    // backslashes.
    names << QStringLiteral("save.ico") << QStringLiteral(".\\SAVE.ICO"); // any letter case, any folder
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString path = WindowBuilder::assetPath(name);
        // Fatal for this name, since an empty path would make the image check below meaningless.
        ASSERT_FALSE(path.isEmpty());
        EXPECT_FALSE(QImage(path).isNull());
    }
    // An unknown name gives an empty path, which callers can test, instead of a path to a file
    // that does not exist.
    EXPECT_TRUE(WindowBuilder::assetPath(QStringLiteral("NOSUCH.ICO")).isEmpty());
    for (const char* program : {"Arenadesk", "Formboard", "Boutdesk", "Boutwall", "Soloview", "Squadview"})
        EXPECT_FALSE(programIcon(QString::fromLatin1(program)).pixmap(32, 32).isNull()) << program;

    // a declared button shows its picture
    WindowDecl d;
    d.at = {0, 0, 100, 40};
    ControlDecl save = button(QStringLiteral("?SAVE"), QStringLiteral("&Save"), {4, 4, 40, 14});
    // At 40 units this button has room for picture and text together. The next one has 16 units
    // and loses its text; the third, with 28, keeps it.
    save.icon = QStringLiteral("SAVE.ICO");
    // a picture button too small for its text beside the picture shows the picture alone, named by its text
    ControlDecl first = button(QStringLiteral("?FIRST"), QStringLiteral("|<"), {50, 4, 16, 14});
    first.icon = QStringLiteral("VCRFIRST.GIF");
    ControlDecl wide = button(QStringLiteral("?WIDE"), QStringLiteral(">|"), {70, 4, 28, 14});
    wide.icon = QStringLiteral("VCRLAST.GIF");
    // a prompt too long for its room is drawn smaller, one that fits keeps the window's font
    ControlDecl tight =
        make(ControlKind::Prompt, QStringLiteral("?TIGHT"), QStringLiteral("Competidor A:"), {4, 22, 44, 10});
    // The same text as in ?TIGHT with 4 more units of room, 48 against 44, so the two prompts lie
    // on either side of the limit.
    ControlDecl roomy =
        make(ControlKind::Prompt, QStringLiteral("?ROOMY"), QStringLiteral("Competidor A:"), {50, 22, 48, 10});
    d.controls = {save, first, wide, tight, roomy};
    d.icon = QStringLiteral("qvnICON.ico");
    auto w = WindowBuilder::build(d, nullptr, nullptr);
    EXPECT_FALSE(static_cast<QPushButton*>(w->control(QStringLiteral("?SAVE")))->icon().isNull());
    EXPECT_EQ(static_cast<QPushButton*>(w->control(QStringLiteral("?SAVE")))->text(), QStringLiteral("&Save"));
    const auto* small = static_cast<QPushButton*>(w->control(QStringLiteral("?FIRST")));
    EXPECT_TRUE(small->text().isEmpty());
    // The text is gone from the button's face but must still be there for screen readers.
    EXPECT_EQ(small->accessibleName(), QStringLiteral("|<"));
    EXPECT_EQ(static_cast<QPushButton*>(w->control(QStringLiteral("?WIDE")))->text(), QStringLiteral(">|"));
    const QWidget* squeezed = w->control(QStringLiteral("?TIGHT"));
    const QWidget* plain = w->control(QStringLiteral("?ROOMY"));
    EXPECT_LT(squeezed->font().pointSizeF(), plain->font().pointSizeF());
    // The text may shrink to three quarters at the least: from the window's 8 points, not below 6.
    EXPECT_GE(squeezed->font().pointSizeF(), plain->font().pointSizeF() * 0.75);
    EXPECT_EQ(plain->font(), w->widget()->font());
    EXPECT_FALSE(w->widget()->windowIcon().pixmap(16, 16).isNull());
    // The root is deleted by hand, before the built window goes out of scope.
    delete w->widget();
}
