// The list and form frames as declarations: whatever their options, every control lies inside the window, the
// buttons and the search group overlap nothing, and every control the list drives is there.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "database/fields/States.h"
#include "framework/frames.h"

using namespace qv;
using namespace qv::fw;

namespace {

// Fills in list and form frames, turns them into declarations and checks the rectangles, names and
// flags that come out. The geometry helpers compare positions directly, so the rectangles of
// nested controls are read in the window's own coordinates, not relative to their parent. One
// recursive walk reaches nested controls, and the counting and lookup by name are built on it. A
// frame's options have to be set before its declaration is built, and many expectations are then
// computed from that same frame. Containment accepts shared edges: a control ending exactly at the
// window's border is still inside.
bool inside(At outer, At inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// A tuple gives EXPECT_EQ one comparison over all four fields, and a failure prints each number
// instead of a bare false.
std::tuple<int, int, int, int> rect(At a)
{
    return {a.x, a.y, a.w, a.h};
}

// The comparisons are strict, so rectangles that only touch do not overlap: one spanning x 0 to 50
// and another starting at x 50 are clear of each other. Swapping the arguments gives the same
// answer.
bool overlap(At a, At b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Depth first, with a parent visited before its children. The callback gets a reference to the
// stored element, not a copy, which is what lets find keep its address.
void forEach(const std::vector<ControlDecl>& controls, const std::function<void(const ControlDecl&)>& f)
{
    for (const ControlDecl& c : controls) {
        f(c);
        forEach(c.children, f);
    }
}

// Counts over the whole tree, nested controls included, and ignores case. Checks for exactly one
// match use this, since find alone would not reveal a duplicate name.
int count(const WindowDecl& w, const QString& name)
{
    int n = 0;
    // The comparison is a bool, so a match adds 1 and anything else adds 0.
    forEach(w.controls, [&](const ControlDecl& c) { n += c.name.compare(name, Qt::CaseInsensitive) == 0; });
    return n;
}

// Returns null when no control has the name. The walk does not stop at a match, so with duplicates
// the last one visited wins. The pointer refers into the window's own vectors and holds only while
// that declaration lives and its controls are not changed.
const ControlDecl* find(const WindowDecl& w, const QString& name)
{
    const ControlDecl* found = nullptr;
    forEach(w.controls, [&](const ControlDecl& c) {
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            found = &c;
    });
    return found;
}

// The common starting point of the list tests: two named tabs and the given size, with every other
// option left at the frame's default.
ListFrame frameOf(int w, int h)
{
    ListFrame f(QStringLiteral("BrowseThings"), QStringLiteral("Things"), w, h);
    f.tabs = {QStringLiteral("&1) One"), QStringLiteral("&2) Two")};
    return f;
}

TEST(Frames, EveryListLayoutKeepsItsControlsApartAndInsideTheWindow)
{
    struct Case {
        const char* what;
        // Changes only the options the case is about; the rest keep what frameOf gave them.
        std::function<void(ListFrame&)> set;
        int w, h;
    };
    // Each case pairs a set of options with a window size. The checks in the loop derive what they
    // expect from the frame, so a new case needs only its options and size, not a list of expected
    // positions.
    const Case cases[] = {
        {"tabs, buttons from the left", [](ListFrame&) {}, 400, 240},
        {"search on top, drop list, side and bottom panes",
         [](ListFrame& f) {
             f.search = true;
             f.chooser = SortChooser::DropList;
             f.sidePane = 120;
             f.bottomPane = 60;
             f.topPane = 100;
         },
         700, 360},
        {"search across the sheet, buttons right, page buttons",
         [](ListFrame& f) {
             f.search = true;
             f.searchAt = SearchPlace::InSheet;
             f.buttons = ButtonPlace::Right;
             f.insertFirst = true;
             f.pages = PageButtons::FirstLast;
             f.pagesAt = PagesAt::BySearch;
         },
         420, 240},
        {"search at the bottom, tab controls, narrow buttons",
         [](ListFrame& f) {
             f.search = true;
             f.searchAt = SearchPlace::Bottom;
             f.buttons = ButtonPlace::Right;
             f.buttonWidth = 44;
             f.tabControls = true;
         },
         640, 300},
        {"search on top, tab controls, page buttons",
         [](ListFrame& f) {
             f.search = true;
             f.tabControls = true;
             f.pages = PageButtons::FirstLast;
         },
         536, 340},
        {"search on top, the six page buttons right of it, drop list and top pane after them",
         [](ListFrame& f) {
             f.search = true;
             f.chooser = SortChooser::DropList;
             f.topPane = 60;
             f.pages = PageButtons::All;
             f.pagesAt = PagesAt::BySearch;
         },
         620, 300},
        {"search on top, page buttons in the top left corner",
         [](ListFrame& f) {
             f.search = true;
             f.topPane = 200;
             f.pages = PageButtons::FirstLast;
             f.pagesAt = PagesAt::TopLeft;
         },
         526, 295},
        {"page buttons beside the drop list, the top pane after them",
         [](ListFrame& f) {
             f.search = true;
             f.chooser = SortChooser::DropList;
             f.topPane = 100;
             f.tabControls = true;
             f.pages = PageButtons::FirstLast;
             f.pagesAt = PagesAt::ByChooser;
         },
         600, 300},
        {"search at the bottom, the six page buttons right of it",
         [](ListFrame& f) {
             f.search = true;
             f.searchAt = SearchPlace::Bottom;
             f.buttons = ButtonPlace::Right;
             f.buttonWidth = 44;
             f.pages = PageButtons::All;
             f.pagesAt = PagesAt::BySearch;
         },
         678, 300},
        {"search across the sheet, drop list, tab controls",
         [](ListFrame& f) {
             f.search = true;
             f.searchAt = SearchPlace::InSheet;
             f.chooser = SortChooser::DropList;
             f.tabControls = true;
         },
         420, 260},
        {"a narrow window: the right row narrows to fit",
         [](ListFrame& f) {
             f.buttons = ButtonPlace::Right;
             f.insertFirst = true;
             f.pages = PageButtons::FirstLast;
         },
         200, 150},
        {"drop list, no update buttons, no select",
         [](ListFrame& f) {
             f.chooser = SortChooser::DropList;
             f.buttons = ButtonPlace::Right;
             f.select = f.update = false;
         },
         300, 200},
    };
    for (const Case& c : cases) {
        // Adds the case's description to any failure in this pass of the loop; without it a failed
        // check would not tell which layout broke.
        SCOPED_TRACE(c.what);
        ListFrame f = frameOf(c.w, c.h);
        // Has to run before listFrame, which builds the declaration from the options as they stand
        // at that moment.
        c.set(f);
        const ListDecl d = listFrame(f);
        const WindowDecl& win = d.window;
        // The origin is 0,0 because control positions are measured from the window's own corner.
        const At window{0, 0, c.w, c.h};

        forEach(win.controls, [&](const ControlDecl& ctl) {
            // Tab pages themselves are not measured, but the walk still descends into them, so the
            // controls they hold are checked.
            if (ctl.kind != ControlKind::Tab) {
                EXPECT_TRUE(inside(window, ctl.at)) << ctl.name.toStdString() << " " << ctl.text.toStdString();
            }
        });
        std::vector<const ControlDecl*> solid; // the buttons, the list and the search group
        // Only top-level controls are gathered. The search group's children lie within the group
        // and would count as overlapping it; they are checked against the group further down.
        for (const ControlDecl& ctl : win.controls)
            if (ctl.kind == ControlKind::Button || ctl.kind == ControlKind::List || ctl.kind == ControlKind::Group)
                solid.push_back(&ctl);
        // Starting j after i compares each pair once and never a control with itself: three
        // controls give three comparisons.
        for (size_t i = 0; i < solid.size(); ++i)
            for (size_t j = i + 1; j < solid.size(); ++j)
                EXPECT_FALSE(overlap(solid[i]->at, solid[j]->at))
                    << solid[i]->name.toStdString() << " and " << solid[j]->name.toStdString();

        // every control the list drives is there once; the buttons left out are not
        for (const QString& name :
             {d.controls.list, d.controls.select, d.controls.view, d.controls.insert, d.controls.change, d.controls.del,
              d.controls.close, d.controls.sortSheet, d.controls.sortDropList, d.controls.firstPage,
              d.controls.lastPage, d.controls.priorPage, d.controls.priorRow, d.controls.nextRow, d.controls.nextPage})
            if (!name.isEmpty()) {
                // An empty name means the layout has no such control, so only the names that are
                // filled in must appear, and exactly once.
                EXPECT_EQ(count(win, name), 1) << name.toStdString();
            }
        // the navigation buttons the frame declares, with the toolbar's tips and pictures, clear of the top pane
        const int pages = f.pages == PageButtons::All ? 6 : f.pages == PageButtons::FirstLast ? 2 : 0;
        // Each negation yields a bool and the sum counts the names filled in. With FirstLast two
        // of the six are expected, with All six, otherwise none.
        EXPECT_EQ(!d.controls.priorPage.isEmpty() + !d.controls.priorRow.isEmpty() + !d.controls.nextRow.isEmpty() +
                      !d.controls.nextPage.isEmpty() + !d.controls.firstPage.isEmpty() + !d.controls.lastPage.isEmpty(),
                  pages);
        // With no page buttons the pointer is null and the block is skipped, so an empty name is
        // never looked up.
        if (const ControlDecl* first = pages ? find(win, d.controls.firstPage) : nullptr) {
            EXPECT_EQ(first->tip, QStringLiteral("Go to the First Page"));
            EXPECT_EQ(first->icon, QStringLiteral("VCRFIRST.GIF"));
            // Without a top pane there is no area to keep clear, so its rectangle is only measured
            // when a height was asked for.
            if (f.topPane > 0) {
                EXPECT_FALSE(overlap(topPane(f), first->at));
                EXPECT_TRUE(inside(window, topPane(f)));
            }
        }
        EXPECT_EQ(d.controls.select.isEmpty(), !f.select);
        EXPECT_EQ(d.controls.insert.isEmpty(), !f.update);
        // Looks for the button itself by its literal name, so a button left in the window is
        // noticed even when the list's own name for it is empty.
        EXPECT_EQ(count(win, QStringLiteral("?INSERT:4")), f.update ? 1 : 0);

        // a row of a tab's own controls lies on the sheet's page, under its tab row, above the list and clear of
        // the search group
        if (f.tabControls) {
            // A sample row, 100 wide and 12 high, standing in for controls a tab might add. It is
            // not part of the declaration; only its y comes from the frame.
            const At row{8, tabRowY(f), 100, 12};
            const ControlDecl* sheet = find(win, d.controls.sortSheet);
            const ControlDecl* list = find(win, d.controls.list);
            // Both pointers are dereferenced below. A failed ASSERT leaves the whole test, so the
            // cases after this one would not run either.
            ASSERT_TRUE(sheet && list);
            EXPECT_TRUE(inside(sheet->at, row));
            // With tabs the row must start at least 16 below the sheet's top to clear the tab
            // labels; with a drop list 2 is enough. For a sheet at y 20 that means y 36 or 22 at
            // the earliest.
            EXPECT_GE(row.y, sheet->at.y + (f.chooser == SortChooser::Tabs ? 16 : 2));
            EXPECT_LE(row.y + row.h, list->at.y);
            if (const ControlDecl* group = find(win, QStringLiteral("?FUZZYGROUP"))) {
                EXPECT_FALSE(overlap(group->at, row));
            }
        }

        EXPECT_EQ(d.search.enabled, f.search);
        if (f.search) {
            const ControlDecl* group = find(win, QStringLiteral("?FUZZYGROUP"));
            ASSERT_TRUE(group);
            // An ASSERT, because the first child is read by index below. That child must be the
            // one bound to the search variable, so the order of the children matters.
            ASSERT_EQ(group->children.size(), 3u);
            for (const ControlDecl& child : group->children)
                EXPECT_TRUE(inside(group->at, child.at)) << child.name.toStdString();
            EXPECT_EQ(group->children[0].use, f.searchVariable);
            EXPECT_EQ(count(win, d.search.go), 1);
            EXPECT_EQ(count(win, d.search.clear), 1);
        }
    }
}

TEST(Frames, TheTabsOfAListAreItsOrdersWhenTheFrameNamesNone)
{
    ListDecl d;
    d.orders = {{QStringLiteral("&1) By code"), {}, {}, {}, QStringLiteral("The code")},
                {QStringLiteral("&2) By name"), {}, {}, {}, {}}};
    ListFrame f = frameOf(400, 240);
    // frameOf always names two tabs, so they are removed here to make the orders supply the tab
    // texts.
    f.tabs.clear();
    f.tabControls = true;
    // This overload fills in an existing declaration, so the orders set above are there to take
    // the tabs from.
    listFrame(d, f);
    ASSERT_EQ(d.orders.size(), 2u); // the declaration keeps what it had
    EXPECT_EQ(listTab(d, 0).text, QStringLiteral("&1) By code"));
    EXPECT_EQ(listTab(d, 0).tip, QStringLiteral("The code"));
    EXPECT_EQ(listTab(d, 1).text, QStringLiteral("&2) By name"));
    const ControlDecl* list = find(d.window, QStringLiteral("?BROWSE:1"));
    ASSERT_TRUE(list);
    EXPECT_GE(list->at.y, tabRowY(f) + 12); // below a row of the tab's own controls
    EXPECT_EQ(tabRowY(f), kTabRowY);
}

TEST(Frames, AFormsButtonsEndInItsBottomRightCornerWithHelpAfterCancel)
{
    // The height of 60 is deliberately less than four rows and the buttons need, so the window has
    // to grow.
    FormFrame f(QStringLiteral("UpdateStates"), QStringLiteral("Form States"), 300, 60); // too low for its rows
    f.top = 20;
    f.help = true;
    f.inStatusBar = true;
    // The same two fields are entered twice to get four rows; each use must still yield an entry
    // of its own.
    f.pages = {{"&1) General",
                {{db::f::STA::STATECODE, "Code:", "@s2"},
                 {db::f::STA::NAME, "Name:", "@s30"},
                 {db::f::STA::STATECODE, "Again:", "@s2"},
                 {db::f::STA::NAME, "And again:", "@s30"}}}};
    FormDecl d = formFrame(db::t::States, f);
    EXPECT_EQ(d.helpControl, QStringLiteral("?Help"));
    EXPECT_EQ(d.cancelControl, QStringLiteral("?Cancel"));
    const ControlDecl* ok = find(d.window, QStringLiteral("?OK"));
    const ControlDecl* cancel = find(d.window, QStringLiteral("?Cancel"));
    const ControlDecl* help = find(d.window, QStringLiteral("?Help"));
    ASSERT_TRUE(ok && cancel && help);
    EXPECT_TRUE(ok->flags & Default);
    EXPECT_TRUE(cancel->flags & Cancel);
    // Strict comparisons here and for Help demand a gap between neighbours, not just edges that
    // touch. The last button must also stop 4 short of the right edge, at 296 or less.
    EXPECT_LT(ok->at.x + ok->at.w, cancel->at.x);
    EXPECT_LT(cancel->at.x + cancel->at.w, help->at.x);
    EXPECT_LE(help->at.x + help->at.w, f.width - 4);
    EXPECT_EQ(ok->msg, ok->tip); // the status bar says the tip too
    EXPECT_FALSE(ok->tip.isEmpty());
    // Equality rather than a bit test, so the button must move with both edges and carry no
    // further anchor flag.
    EXPECT_EQ(ok->anchor, unsigned(MoveDown | MoveRight));
    // the sheet leaves the room asked for above it, and its page holds the row
    const ControlDecl& sheet = d.window.controls.front();
    EXPECT_EQ(sheet.at.y, f.top + 4);
    EXPECT_LE(sheet.at.y + sheet.at.h, ok->at.y);
    // the window grows to hold every row on the sheet
    EXPECT_GT(d.window.at.h, f.height);
    // Counts the entries while checking every control of the page, so a field that was dropped is
    // noticed as well as one placed outside the sheet.
    int entries = 0;
    forEach(formPage(d, 0).children, [&](const ControlDecl& c) {
        entries += c.kind == ControlKind::Entry;
        EXPECT_TRUE(inside(sheet.at, c.at)) << c.text.toStdString() << c.use.toStdString();
    });
    EXPECT_EQ(entries, 4);
}

} // namespace

// A form with its own buttons: a column right of a narrower sheet; the Default and Cancel buttons are the form's OK
// and Cancel, each button keeps its icon, width and status-bar message.
TEST(Frames, AFormsOwnButtonsStandWhereTheFramePlacesThem)
{
    FormFrame f(QStringLiteral("UpdateStates"), QStringLiteral("Form States"), 424, 232);
    // The sheet ends at x 324, which leaves room for the column from 330 to 420 in a window 424
    // wide.
    f.sheet = {4, 4, 320, 224};
    ButtonText save{QStringLiteral("?Save"), QStringLiteral("Save"), QStringLiteral("Save Record")};
    save.icon = QStringLiteral("SAVE.ICO");
    save.msg = QStringLiteral("Saves the record");
    // The flags, not the names or texts, decide the roles: the button marked Default becomes the
    // OK control and the one marked Cancel the cancel control.
    f.buttons = {{QStringLiteral("?Register"), QStringLiteral("Register"), QStringLiteral("Register it")},
                 {QStringLiteral("?Link"), QStringLiteral("&Link"), QStringLiteral("Link it"), Default},
                 {QStringLiteral("?Drop"), QStringLiteral("&Cancel"), QStringLiteral("Cancel operation"), Cancel},
                 save};
    ButtonRowAt column;
    column.x = 330;
    column.y = 46;
    column.column = true;
    column.width = 90;
    column.inStatusBar = true;
    f.buttonsAt = column;
    FormDecl d = formFrame(db::t::States, f);

    EXPECT_EQ(d.okControl, QStringLiteral("?Link"));
    EXPECT_EQ(d.cancelControl, QStringLiteral("?Drop"));
    // A form that lists its own buttons gets no standard OK added beside them.
    EXPECT_EQ(count(d.window, QStringLiteral("?OK")), 0);
    EXPECT_EQ(rect(d.window.controls.front().at), rect(f.sheet));
    int y = 46;
    for (const char* name : {"?Register", "?Link", "?Drop", "?Save"}) {
        const ControlDecl* b = find(d.window, QString::fromLatin1(name));
        ASSERT_TRUE(b) << name;
        EXPECT_EQ(rect(b->at), rect({330, y, 90, 14})) << name;
        EXPECT_FALSE(overlap(b->at, f.sheet)) << name;
        // Buttons are 14 high with 4 between them, so their tops fall at 46, 64, 82 and 100, in
        // the order the frame lists them.
        y += 18;
    }
    const ControlDecl* s = find(d.window, QStringLiteral("?Save"));
    EXPECT_EQ(s->icon, QStringLiteral("SAVE.ICO"));
    EXPECT_EQ(s->tip, QStringLiteral("Save Record"));
    EXPECT_EQ(s->msg, QStringLiteral("Saves the record"));
    // This button has no message of its own, so with inStatusBar its tip is used; the Save button
    // above keeps the message it was given.
    EXPECT_EQ(find(d.window, QStringLiteral("?Link"))->msg, QStringLiteral("Link it"));

    // a row ending at a right edge with a wider first button, and a window's own OK and Cancel
    std::vector<ControlDecl> row;
    ButtonRowAt right;
    right.x = 200;
    // Makes x the right end of the row instead of its start. Narrow takes 150 to 200; after a gap
    // of 4, Wide ends at 146 and, being 70 wide, starts at 76.
    right.fromRight = true;
    right.width = 50;
    ButtonText wide{QStringLiteral("?Wide"), QStringLiteral("Wide"), {}};
    // A button's own width takes precedence over the row's 50.
    wide.width = 70;
    addButtons(row, {wide, {QStringLiteral("?Narrow"), QStringLiteral("Narrow"), {}}}, right);
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(rect(row[0].at), rect({76, 0, 70, 14}));
    EXPECT_EQ(rect(row[1].at), rect({150, 0, 50, 14}));
    row.clear();
    // Neither button is given a flag here; addOkCancel itself marks the first as Default and the
    // second as Cancel.
    addOkCancel(row, {QStringLiteral("?Yes"), QStringLiteral("&OK"), {}},
                {QStringLiteral("?No"), QStringLiteral("&Cancel"), {}}, ButtonRowAt{});
    ASSERT_EQ(row.size(), 2u);
    EXPECT_TRUE(row[0].flags & Default);
    EXPECT_TRUE(row[1].flags & Cancel);
}
