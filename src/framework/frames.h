// The list frame and the form frame that the suite's lists and forms stand in: a list's window (the "Search All"
// group, sort tabs or a sort drop list, the list, its buttons, room for a side pane and a bottom pane) and a form's
// window (a sheet of pages of prompts and entries with OK and Cancel). Callers add the table, orders, columns and
// their own controls.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "framework/form.h"
#include "framework/list_decl.h"
#include "framework/procedure.h"
#include "framework/window_head.h"

namespace qv::fw {

// What every frame starts from: the procedure's name, the window's caption and its design size.
struct FrameHead {
    FrameHead() = default;
    FrameHead(QString name, QString caption, int width, int height)
        : name(std::move(name)), caption(std::move(caption)), width(width), height(height)
    {
    }

    QString name;
    QString caption;
    int width = 0, height = 0;
};

// ------------------------------------------------------------------------------------------------------ lists

enum class SortChooser {
    Tabs,     // the sheet's tab row chooses the order
    DropList, // "&Sort Order:" and a drop list; the sheet's tab row is hidden
};

enum class SearchPlace {
    Top,     // top left, beside the sort chooser; the sheet below it
    InSheet, // across the sheet under its tab row, the list below it
    Bottom,  // bottom left, level with the buttons (which stand right)
};

// The navigation buttons of a list (picture buttons with the toolbar's tips) and where they stand.
enum class PageButtons {
    None,
    FirstLast, // "Go to the First Page" and "Go to the Last Page"
    All,       // the six from the first page to the last: a page and a row up, a row and a page down between them
    // The framework's browse toolbar: thirteen picture buttons, the six above with "Locate record" between the row
    // up and the row down, then select, insert, change, delete, the previous value and help, each doing what the
    // frame's toolbar button of its role does to the list.
    Toolbar,
    ToolbarWithoutHelp,
    ToolbarFirstLastShown, // the thirteen, first and last in the row; the other eleven hidden below the window's edge
};

enum class PagesAt {
    UnderList, // under the list at its left; the list keeps their row
    BySearch,  // right of the "Search All" group (on top: the sort drop list and the top pane move right of them)
    TopLeft,   // the window's top left corner; a search group on top narrows to stand right of them
    ByChooser, // right of the sort drop list; the top pane moves right of them
};

enum class ButtonPlace {
    Left,  // from the left edge; "&Close" alone at the list's right edge
    Right, // the whole row in the bottom right corner, kept there when the window grows
};

struct ListFrame : FrameHead {
    using FrameHead::FrameHead;

    QString listTip;  // "Browsing the Competidor file"
    QStringList tabs; // the order captions, with their "&"; empty: those of the declaration's orders
    SortChooser chooser = SortChooser::Tabs;
    bool select = true;  // "&Select" (shown only when the list is called to pick)
    bool update = true;  // "&View", "&Insert", "&Change", "&Delete"
    bool search = false; // the "Search All" group
    SearchPlace searchAt = SearchPlace::Top;
    QString searchVariable = QStringLiteral("FuzzyQuery");
    QString searchTip; // the search entry's tip; empty: none
    ButtonPlace buttons = ButtonPlace::Left;
    int buttonWidth = 48;
    bool insertFirst = false; // "&Insert", "&Change", "&Delete", "&Select", "Close"
    PageButtons pages = PageButtons::None;
    PagesAt pagesAt = PagesAt::UnderList;
    bool buttonPictures = false; // the list buttons show their pictures beside their captions
    // The list's font and the search entry's; the window's when empty.
    FontDecl listFont, searchFont;
    bool tabControls = false; // a row of controls at the top of each tab (listTab); the list starts below it
    int sidePane = 0;         // width kept free right of the list
    int bottomPane = 0;       // height kept free below the buttons
    int topPane = 0;          // width kept free in the top row after the search group and the sort chooser
    bool savePosition = true; // the window opens where the user left it
};

// The list's window, controls and search; the caller adds the table, orders, columns and form.
ListDecl listFrame(const ListFrame& f);
// The same into a declaration that has its table, orders and columns already (the tabs, when the frame names
// none, are its orders' captions and tips).
void listFrame(ListDecl& d, const ListFrame& f);
// A tab of a list frame's sheet, to add controls to (with `tabControls`, at the top of the page: y = tabRowY(f)).
ControlDecl& listTab(ListDecl& d, int tab);
// The y of the row of a tab's own controls: under the sheet's tab row (or its top edge when the tab row is hidden)
// and a search group across the sheet, above the list. kTabRowY is that row in a frame whose top row is empty (no
// search group on top, no sort drop list nor top pane).
int tabRowY(const ListFrame& f);
constexpr int kTabRowY = 22;
// The free rectangles the frame keeps: right of the list, below the buttons, in the top row.
At sidePane(const ListFrame& f);
At bottomPane(const ListFrame& f);
At topPane(const ListFrame& f);

// The list buttons' names, captions and tips; with `picture`, their pictures too.
enum class ListButton { Select, View, Insert, Change, Delete, Close };
ButtonText listButton(ListButton b, bool picture = false);
// The name of a list button among a list's control names.
const QString& listButtonName(const ListControls& names, ListButton b);

// The names of a list without a select button to number: "?BROWSE:1", "?VIEW:2", "?INSERT:3" … "?CLOSE".
ListControls namesWithoutSelect();
// The plain names of a picker: "?LIST", "?SELECT", "?VIEW", "?INSERT" … "?CLOSE".
ListControls plainNames();
// Gives the list and its buttons, at any depth, the names in `names`; a button the list has none of stays unnamed.
void renameListControls(ListDecl& d, const ListControls& names);
// Gives the search group and its entry and buttons the names they have with `suffix` ("?FUZZYGROUP:2" …).
void numberSearchControls(ListDecl& d, const QString& suffix);

// Whether `name` is one of the browse toolbar's buttons ("?BROWSE:TOP" …), not the list "?BROWSE:1".
bool isPageButton(const QString& name);
// The picture of a browse toolbar button ("VCRFIRST.GIF" …).
QString pageButtonPicture(ToolbarAction a);
// The navigation buttons `which` side by side from (x, y), added to the window and bound to the list.
constexpr int kPageButtonWidth = 16;
int pageButtonsWidth(PageButtons which);
void addPageButtons(ListDecl& d, PageButtons which, int x, int y);
// Moves each named control, at any depth, to its place in `places` (a list drawn at places of its own).
void placeByName(std::vector<ControlDecl>& controls, const std::vector<std::pair<QString, At>>& places);

// The font of the list's entries and drop lists (those of its tabs too), as its list's.
void fontOnEntries(ListDecl& d, const FontDecl& font);
// "Arial" (at `size` points; 0: the window's), the font of many lists.
FontDecl arialFont(int size = 10);

// The "Search All" group in `at`: the entry bound to `search.variable` and the "&Search" and "C&lear" buttons of
// `buttonWidth`, named as `search` names them.
ControlDecl searchGroup(At at, const SearchDecl& search, int buttonWidth, const QString& entryTip = {});

// The "Data Filter Center" group of a list in `at` (the query panel's controls).
ControlDecl filterCenter(At at);

// ------------------------------------------------------------------------------------------------------ forms

struct FieldRow {
    db::Field field;
    const char* prompt;
    const char* picture;        // "@s20", "@n6", "@d17"; ignored for a drop list
    unsigned flags = 0;         // ReadOnly …
    const char* from = nullptr; // a drop list's items ("Male|#M|…")
};

struct FormPage {
    const char* caption;
    std::vector<FieldRow> rows;
    int columns = 1;
    int columnWidth = 0; // 0 = the sheet's width shared among the columns
};

struct FormFrame : FrameHead {
    using FrameHead::FrameHead;

    std::vector<FormPage> pages;
    int promptWidth = 80;
    int top = 0;              // room above the sheet for the form's own controls
    bool help = false;        // "&Help" after "&OK" and "&Cancel"
    bool inStatusBar = false; // the buttons' tips are also their status-bar messages
    // The form's own buttons in place of "&OK" and "&Cancel": the Default one saves and closes, the Cancel one
    // closes; `buttonsAt` places them (by default a row ending in the bottom right corner, kept there).
    std::vector<ButtonText> buttons;
    std::optional<ButtonRowAt> buttonsAt;
    At sheet{}; // the sheet's place when it is not across the window above the buttons (w 0: the frame's)
};

FormDecl formFrame(db::TableId table, const FormFrame& f);
// A page of a frame's sheet, to add controls to.
ControlDecl& formPage(FormDecl& d, int page);
// A calendar button ("Select a Date") right of the entry that shows the date `field`; no Tab stop (the mouse, or
// kCalendarKey in the entry, opens it).
void addCalendar(FormDecl& d, db::Field field, const QString& control = QStringLiteral("?CALENDAR"));

} // namespace qv::fw
