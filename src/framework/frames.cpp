/*
 * Turns compact frame descriptions into window declarations for lists and forms; it computes
 * places and appends controls but shows nothing itself. For a list, small helpers derive the top
 * row, the bottom band and the sheet between them from the same ListFrame, so listFrame() and the
 * pane functions agree without stored state. listFrame() also leaves in d.controls the names of
 * the controls that the list drives, and the renaming functions change the window and those names
 * together. formFrame() lays field rows out in columns, and addCalendar() afterwards puts a button
 * beside an entry that is already there.
 */
#include "framework/frames.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <stdexcept>

namespace qv::fw {

// ------------------------------------------------------------------------------------------------------ lists

namespace {

constexpr int kMargin = 4;
constexpr int kButtonHeight = 14;
constexpr int kSearchHeight = 33;
constexpr int kSearchWidth = 240;       // at the top, beside the sort chooser
constexpr int kBottomSearchWidth = 262; // at the bottom, beside the buttons
constexpr int kChooserWidth = 190;

bool searchAt(const ListFrame& f, SearchPlace p)
{
    return f.search && f.searchAt == p;
}

bool pagesAt(const ListFrame& f, PagesAt p)
{
    return f.pages != PageButtons::None && f.pagesAt == p;
}

// The page buttons stand in the top row: in its left corner, beside the drop list, or beside a search group there.
bool pagesOnTop(const ListFrame& f)
{
    return pagesAt(f, PagesAt::TopLeft) || pagesAt(f, PagesAt::ByChooser) ||
           (pagesAt(f, PagesAt::BySearch) && searchAt(f, SearchPlace::Top));
}

// The room the page buttons take in a row, with the gap after them.
int pagesRoom(const ListFrame& f)
{
    return f.pages == PageButtons::None ? 0 : pageButtonsWidth(f.pages) + 4;
}

int topHeight(const ListFrame& f)
{
    // A search group at the top starts at y 1 and is 33 high, so it ends at 34 and the sheet
    // starts 2 below it. Without one, a row of 14 from y 4 ends at 18 and the sheet starts at 20;
    // with no row at all the margin is enough.
    if (searchAt(f, SearchPlace::Top))
        return 36;
    return f.chooser == SortChooser::DropList || f.topPane > 0 || pagesOnTop(f) ? 20 : kMargin;
}

int topRowY(const ListFrame& f)
{
    // 13 is the level of the Search and Clear buttons in a group at y 1, which searchGroup() puts
    // 12 below its top.
    return searchAt(f, SearchPlace::Top) ? 13 : 4;
}

int listWidth(const ListFrame& f)
{
    // A side pane takes its width and one more margin from the list. With a width of 400 the list
    // gets 392; with a side pane of 100 it gets 288, and sidePane() then starts at 296 and ends at
    // 396, one margin from the edge.
    return f.width - 2 * kMargin - (f.sidePane > 0 ? f.sidePane + kMargin : 0);
}

// The bottom band: the buttons, and the search group when it stands at the bottom.
int bandHeight(const ListFrame& f)
{
    return searchAt(f, SearchPlace::Bottom) ? kSearchHeight : kButtonHeight;
}

int bandY(const ListFrame& f)
{
    // Measured from the lower edge upwards. With a height of 200 and plain buttons the band starts
    // at 200 - 4 - 14 = 182. A bottom pane of 40 moves it up to 138, and bottomPane() then runs
    // from 156 to 196.
    return f.height - kMargin - (f.bottomPane > 0 ? f.bottomPane + kMargin : 0) - bandHeight(f);
}

int buttonsY(const ListFrame& f)
{
    // The 12 is the same offset that searchGroup() gives its own buttons, so both sets of buttons
    // stand on one line.
    return searchAt(f, SearchPlace::Bottom) ? bandY(f) + 12 : bandY(f);
}

int sheetBottom(const ListFrame& f)
{
    // A search group in the band follows the sheet directly, while bare buttons are kept one
    // margin away from it.
    return searchAt(f, SearchPlace::Bottom) ? bandY(f) : bandY(f) - kMargin;
}

int chooserX(const ListFrame& f)
{
    // The 4 + 240 is the right edge of a search group at the top, also when page buttons at the
    // top left narrow that group, because listFrame() keeps its right edge in place.
    if (searchAt(f, SearchPlace::Top))
        return kMargin + kSearchWidth + 8 + (pagesAt(f, PagesAt::BySearch) ? pagesRoom(f) : 0);
    return 8 + (pagesAt(f, PagesAt::TopLeft) ? pagesRoom(f) : 0);
}

// Where the page buttons of a top row start: right of the drop list, or where the drop list would stand.
int pagesByChooserX(const ListFrame& f)
{
    // The chooser's 190 is what listFrame() draws: the drop list starts 46 after the prompt and is
    // 140 wide, which makes 186, plus a gap of 4.
    return chooserX(f) + (f.chooser == SortChooser::DropList ? kChooserWidth : 0);
}

int searchButtonWidth(SearchPlace p)
{
    switch (p) {
    case SearchPlace::Top:
        return 40;
    case SearchPlace::InSheet:
        return 50;
    case SearchPlace::Bottom:
        break;
    }
    return 44;
}

std::vector<ButtonText> rowOf(const ListFrame& f, const ListControls& names)
{
    std::vector<ButtonText> row;
    // Takes text, tip and picture from the common table but the control name from this list, so
    // renamed controls keep their names on the buttons.
    auto add = [&](ListButton b, bool shown) {
        if (!shown)
            return;
        row.push_back(listButton(b, f.buttonPictures));
        row.back().name = listButtonName(names, b);
    };
    if (f.insertFirst) {
        add(ListButton::Insert, f.update);
        add(ListButton::Change, f.update);
        add(ListButton::Delete, f.update);
        add(ListButton::Select, f.select);
    } else {
        add(ListButton::Select, f.select);
        add(ListButton::View, f.update);
        add(ListButton::Insert, f.update);
        add(ListButton::Change, f.update);
        add(ListButton::Delete, f.update);
    }
    return row;
}

} // namespace

At sidePane(const ListFrame& f)
{
    const int top = topHeight(f);
    // The pane reaches from the top of the sheet to the lower edge of the button band, not just to
    // the end of the sheet.
    return {kMargin + listWidth(f) + kMargin, top, f.sidePane, bandY(f) + bandHeight(f) - top};
}

At bottomPane(const ListFrame& f)
{
    return {kMargin, bandY(f) + bandHeight(f) + kMargin, f.width - 2 * kMargin, f.bottomPane};
}

At topPane(const ListFrame& f)
{
    const int x = pagesByChooserX(f) + (pagesAt(f, PagesAt::ByChooser) ? pagesRoom(f) : 0);
    return {x, topRowY(f), f.topPane, kButtonHeight};
}

ButtonText listButton(ListButton b, bool picture)
{
    struct Text {
        const char* text;
        const char* tip;
        const char* picture;
    };
    // Indexed by the value of ListButton, so the order of the rows must follow the enumerators.
    static const Text texts[] = {
        {"&Select", "Select the Record", "WASELECT.ICO"}, {"&View", "View Record", "WAVIEW.ICO"},
        {"&Insert", "Insert a Record", "WAINSERT.ICO"},   {"&Change", "Change the Record", "WACHANGE.ICO"},
        {"&Delete", "Delete the Record", "WADELETE.ICO"}, {"&Close", "Close Window", "WACLOSE.ICO"},
    };
    static const ListControls defaults;
    const Text& t = texts[static_cast<int>(b)];
    ButtonText out{listButtonName(defaults, b), QLatin1String(t.text), QLatin1String(t.tip)};
    if (picture)
        out.icon = QLatin1String(t.picture);
    return out;
}

const QString& listButtonName(const ListControls& names, ListButton b)
{
    switch (b) {
    case ListButton::Select:
        return names.select;
    case ListButton::View:
        return names.view;
    case ListButton::Insert:
        return names.insert;
    case ListButton::Change:
        return names.change;
    case ListButton::Delete:
        return names.del;
    case ListButton::Close:
        break;
    }
    return names.close;
}

ListControls namesWithoutSelect()
{
    ListControls n;
    // An empty name stands for a control that the window does not have; the renaming functions
    // pass over it.
    n.select = QString();
    n.view = QStringLiteral("?VIEW:2");
    n.insert = QStringLiteral("?INSERT:3");
    n.change = QStringLiteral("?CHANGE:3");
    n.del = QStringLiteral("?DELETE:3");
    return n;
}

ListControls plainNames()
{
    ListControls n;
    n.list = QStringLiteral("?LIST");
    n.select = QStringLiteral("?SELECT");
    n.view = QStringLiteral("?VIEW");
    n.insert = QStringLiteral("?INSERT");
    n.change = QStringLiteral("?CHANGE");
    n.del = QStringLiteral("?DELETE");
    return n;
}

namespace {

// The list's own names and their members, in one order.
std::array<QString*, 7> namesOf(ListControls& n)
{
    // Renaming pairs two of these arrays by index, so both must be built here, in the same order.
    return {&n.list, &n.select, &n.view, &n.insert, &n.change, &n.del, &n.close};
}

void renameControls(std::vector<ControlDecl>& controls, const std::array<QString*, 7>& from,
                    const std::array<QString*, 7>& to)
{
    for (ControlDecl& c : controls) {
        // The search stops at the first match so that a control is renamed once. If one name goes
        // from A to B while another goes from B to C, going on would turn A into C. Empty old
        // names are skipped, or they would match the controls that have no name.
        for (size_t i = 0; i < from.size(); ++i)
            if (!from[i]->isEmpty() && c.name == *from[i]) {
                c.name = *to[i];
                break;
            }
        renameControls(c.children, from, to);
    }
}

} // namespace

void renameListControls(ListDecl& d, const ListControls& names)
{
    // A copy, because namesOf() hands out pointers to members that can be written.
    ListControls wanted = names;
    const std::array<QString*, 7> from = namesOf(d.controls), to = namesOf(wanted);
    renameControls(d.window.controls, from, to);
    // Runs after the window's controls are renamed: from points into d.controls, so changing it
    // earlier would lose the old names to compare with. A control that the list lacks keeps its
    // empty name, whatever the new set holds.
    for (size_t i = 0; i < from.size(); ++i)
        if (!from[i]->isEmpty())
            *from[i] = *to[i];
}

void numberSearchControls(ListDecl& d, const QString& suffix)
{
    // Without a search there is no group in the window to rename, and the names in d.search stay
    // as they are.
    if (!d.search.enabled)
        return;
    QString group = QStringLiteral("?FUZZYGROUP"), groupTo = group + suffix;
    QString entryTo = d.search.entry + suffix, goTo = d.search.go + suffix, clearTo = d.search.clear + suffix;
    // Fills the three places of the seven-name arrays that a search group does not use;
    // renameControls() skips empty old names.
    QString none;
    const std::array<QString*, 7> from{&group, &d.search.entry, &d.search.go, &d.search.clear, &none, &none, &none};
    const std::array<QString*, 7> to{&groupTo, &entryTo, &goTo, &clearTo, &none, &none, &none};
    renameControls(d.window.controls, from, to);
    // Set last, because from points at these members while the controls are being renamed.
    d.search.entry = entryTo;
    d.search.go = goTo;
    d.search.clear = clearTo;
}

namespace {

struct PageButton {
    const char* name;
    const char* picture;
    ToolbarAction action;
};
// The browse toolbar in its order; the navigation buttons are the six from the first page to the last.
constexpr PageButton kPageButtons[] = {
    {"?BROWSE:TOP", "VCRFIRST.GIF", ToolbarAction::First},
    {"?BROWSE:PAGEUP", "VCRPRIOR.GIF", ToolbarAction::PriorPage},
    {"?BROWSE:UP", "VCRUP.GIF", ToolbarAction::Prior},
    {"?BROWSE:LOCATE", "FIND.GIF", ToolbarAction::Locate},
    {"?BROWSE:DOWN", "VCRDOWN.GIF", ToolbarAction::Next},
    {"?BROWSE:PAGEDOWN", "VCRNEXT.GIF", ToolbarAction::NextPage},
    {"?BROWSE:BOTTOM", "VCRLAST.GIF", ToolbarAction::Last},
    {"?BROWSE:SELECT", "MARK.GIF", ToolbarAction::Select},
    {"?BROWSE:INSERT", "INSERT.GIF", ToolbarAction::Insert},
    {"?BROWSE:CHANGE", "EDIT.GIF", ToolbarAction::Change},
    {"?BROWSE:DELETE", "DELETE.GIF", ToolbarAction::Delete},
    {"?BROWSE:HISTORY", "DITTO.GIF", ToolbarAction::History},
    {"?BROWSE:HELP", "HELP.GIF", ToolbarAction::Help},
};

bool firstOrLast(const PageButton& b)
{
    return b.action == ToolbarAction::First || b.action == ToolbarAction::Last;
}

bool navigation(const PageButton& b)
{
    // Depends on the order of the enumerators: the six moves must not come after Last, and Locate,
    // which lies among them, is taken out by name.
    return b.action <= ToolbarAction::Last && b.action != ToolbarAction::Locate;
}

// Whether the window holds the button, and whether it stands in the row.
bool held(const PageButton& b, PageButtons which)
{
    // A held button gets a control even if it is out of sight. With ToolbarFirstLastShown all
    // thirteen are held, but shown() lets just the first and last page buttons into the row.
    switch (which) {
    case PageButtons::None:
        return false;
    case PageButtons::FirstLast:
        return firstOrLast(b);
    case PageButtons::All:
        return navigation(b);
    case PageButtons::ToolbarWithoutHelp:
        return b.action != ToolbarAction::Help;
    case PageButtons::Toolbar:
    case PageButtons::ToolbarFirstLastShown:
        return true;
    }
    return false;
}

bool shown(const PageButton& b, PageButtons which)
{
    return held(b, which) && (which != PageButtons::ToolbarFirstLastShown || firstOrLast(b));
}

// Replaces the whole font of entries, drop lists, combos and lists, at any depth; prompts, buttons
// and groups keep theirs.
void applyFont(std::vector<ControlDecl>& controls, const FontDecl& font)
{
    for (ControlDecl& c : controls) {
        if (c.kind == ControlKind::Entry || c.kind == ControlKind::DropList || c.kind == ControlKind::Combo ||
            c.kind == ControlKind::List)
            c.font = font;
        applyFont(c.children, font);
    }
}

} // namespace

bool isPageButton(const QString& name)
{
    return std::any_of(std::begin(kPageButtons), std::end(kPageButtons), [&](const PageButton& b) {
        return name.compare(QLatin1String(b.name), Qt::CaseInsensitive) == 0;
    });
}

QString pageButtonPicture(ToolbarAction a)
{
    for (const PageButton& b : kPageButtons)
        if (b.action == a)
            return QLatin1String(b.picture);
    return {};
}

// Counts the buttons in the row, not the hidden ones, with 2 between neighbours: six navigation
// buttons take six widths plus 10. An empty row has width 0, not -2.
int pageButtonsWidth(PageButtons which)
{
    int n = 0;
    for (const PageButton& b : kPageButtons)
        n += shown(b, which) ? 1 : 0;
    return n == 0 ? 0 : n * kPageButtonWidth + (n - 1) * 2;
}

void addPageButtons(ListDecl& d, PageButtons which, int x, int y)
{
    // Parallel to the first seven rows of kPageButtons. The null stands for the locate button,
    // which has no member of its own and goes to d.controls.toolbar like the buttons after the
    // seventh.
    QString* bound[] = {&d.controls.firstPage, &d.controls.priorPage, &d.controls.priorRow, nullptr,
                        &d.controls.nextRow,   &d.controls.nextPage,  &d.controls.lastPage};
    int below = 8; // the buttons kept out of the row, side by side under the window's lower edge
    for (size_t i = 0; i < std::size(kPageButtons); ++i) {
        const PageButton& b = kPageButtons[i];
        if (!held(b, which))
            continue;
        const bool inRow = shown(b, which);
        // The row and the hidden buttons advance separately: x moves on for a button in the row,
        // below for one kept out of it, so hidden buttons leave no gaps in the row.
        const At at = inRow ? At{x, y, kPageButtonWidth, kButtonHeight}
                            : At{below, d.window.at.h + 4, kPageButtonWidth, kButtonHeight};
        ControlDecl c = tipped(button(QLatin1String(b.name), {}, at), toolbarTip(b.action));
        c.icon = QLatin1String(b.picture);
        if (!inRow) { // out of sight, as the window is drawn
            c.anchor = AnchorStay;
            c.flags |= Hidden;
        }
        d.window.controls.push_back(c);
        // The window gets the control and d.controls gets its name in the same step, so that what
        // the list drives matches what exists.
        if (i < std::size(bound) && bound[i])
            *bound[i] = c.name;
        else
            d.controls.toolbar.emplace_back(c.name, b.action);
        (inRow ? x : below) += kPageButtonWidth + 2;
    }
}

void placeByName(std::vector<ControlDecl>& controls, const std::vector<std::pair<QString, At>>& places)
{
    for (ControlDecl& c : controls) {
        // No stop at a match: if places names a control twice, the later place wins. Children are
        // looked up by their own names and do not move along with their group.
        for (const auto& [name, at] : places)
            if (!name.isEmpty() && c.name == name)
                c.at = at;
        placeByName(c.children, places);
    }
}

void fontOnEntries(ListDecl& d, const FontDecl& font)
{
    applyFont(d.window.controls, font);
}

FontDecl arialFont(int size)
{
    FontDecl f;
    f.face = QStringLiteral("Arial");
    f.size = size;
    return f;
}

ControlDecl searchGroup(At at, const SearchDecl& search, int buttonWidth, const QString& entryTip)
{
    ControlDecl group = control(ControlKind::Group, QStringLiteral("?FUZZYGROUP"), QStringLiteral("Search All"), at);
    // the buttons in the group's right end; the entry fills the rest, below the title and inside the frame,
    // whatever the font's rounding
    const int clearX = at.x + at.w - kMargin - buttonWidth;
    // For a group at x 4 of width 240 with buttons of 40, Clear starts at 200, Search at 156, and
    // the entry runs from 10 to 152, which leaves 4 before Search.
    const int goX = clearX - 4 - buttonWidth;
    ControlDecl query = entry(search.variable, QStringLiteral("@s255"), {at.x + 6, at.y + 13, goX - 4 - at.x - 6, 12});
    query.name = search.entry;
    group.children.push_back(entryTip.isEmpty() ? query : tipped(query, entryTip));
    group.children.push_back(button(search.go, QStringLiteral("&Search"), {goX, at.y + 12, buttonWidth, 14}));
    group.children.push_back(button(search.clear, QStringLiteral("C&lear"), {clearX, at.y + 12, buttonWidth, 14}));
    return group;
}

ListDecl listFrame(const ListFrame& f)
{
    // Starts from a default ListDecl, so the control and search names are the defaults. A caller
    // with sort orders or names of its own fills a ListDecl first and uses the other overload.
    ListDecl d;
    listFrame(d, f);
    return d;
}

void listFrame(ListDecl& d, const ListFrame& f)
{
    // The name and the window are replaced, while the orders, the control names and the search
    // names already in d are read below, so they must be set before the call.
    d.name = f.name;
    d.window =
        windowHead(f.name, f.caption, {0, 0, f.width, f.height}, SystemMenu | MdiChild | Resizable | Maximizable);
    WindowDecl& win = d.window;
    win.savePosition = f.savePosition;

    const int top = topHeight(f);
    const int listW = listWidth(f);
    const int sheetH = sheetBottom(f) - top;
    const bool tabRow = f.chooser == SortChooser::Tabs;

    ControlDecl sheet = control(ControlKind::Sheet, QStringLiteral("?CurrentTab"), {}, {kMargin, top, listW, sheetH});
    if (!tabRow)
        sheet.flags |= NoTabRow;
    // The frame's own tab captions win; without them there is one tab for each sort order.
    QStringList captions = f.tabs;
    if (captions.isEmpty())
        for (const SortOrder& o : d.orders)
            captions << o.caption;
    for (qsizetype i = 0; i < captions.size(); ++i) {
        ControlDecl tab = control(ControlKind::Tab, {}, captions[i], {});
        // A tip is taken just when the captions came from d.orders, because the index then fits
        // that vector. The frame's own tabs may differ in number.
        if (f.tabs.isEmpty())
            tab.tip = d.orders[static_cast<size_t>(i)].tip;
        sheet.children.push_back(tab);
    }
    win.controls.push_back(sheet);
    d.controls.sortSheet = QStringLiteral("?CurrentTab");

    // the search group: first at the top; after the sheet across it, so that it lies over it; after the list at
    // the bottom
    ControlDecl group;
    if (f.search) {
        d.search.enabled = true;
        d.search.variable = f.searchVariable;
        At at{kMargin, 1, kSearchWidth, kSearchHeight};
        // The group gives up on its left what the page buttons take, so its right edge stays at
        // 244 and the chooser beside it need not move.
        if (f.searchAt == SearchPlace::Top && pagesAt(f, PagesAt::TopLeft)) // right of the page buttons
            at = {kMargin + pagesRoom(f), 1, kSearchWidth - pagesRoom(f), kSearchHeight};
        else if (f.searchAt == SearchPlace::InSheet) // the page buttons beside it at its right end
            at = {8, top + (tabRow ? 16 : 4), listW - 8 - (pagesAt(f, PagesAt::BySearch) ? pagesRoom(f) : 0),
                  kSearchHeight};
        else if (f.searchAt == SearchPlace::Bottom)
            at = {kMargin, bandY(f), kBottomSearchWidth, kSearchHeight};
        group = searchGroup(at, d.search, searchButtonWidth(f.searchAt), f.searchTip);
        // Either a face or a size is enough to count as a font of the frame's own.
        if (!f.searchFont.face.isEmpty() || f.searchFont.size > 0)
            applyFont(group.children, f.searchFont);
        if (f.searchAt == SearchPlace::Top)
            win.controls.insert(win.controls.begin(), group);
        else if (f.searchAt == SearchPlace::InSheet)
            win.controls.push_back(group);
    }

    if (!tabRow) {
        const int x = chooserX(f), y = topRowY(f);
        win.controls.push_back(prompt(QStringLiteral("&Sort Order:"), {x, y + 2, 44, 10}));
        ControlDecl sort =
            tipped(control(ControlKind::DropList, QStringLiteral("?SortOrder"), {}, {x + 46, y, 140, 12}),
                   QStringLiteral("Select the Sort Order"));
        QStringList entries;
        // An ampersand marks the access key of a tab and would show as text in a drop list.
        // Captions "By &Name" and "By &Date" become "By Name|By Date".
        for (const QString& tab : captions)
            entries << QString(tab).remove(QLatin1Char('&'));
        sort.from = entries.join(QLatin1Char('|'));
        win.controls.push_back(sort);
        d.controls.sortDropList = QStringLiteral("?SortOrder");
    }

    // the list on the sheet's page: below the tab row, a row of the tab's own controls and the search group
    int listY = tabRow ? top + 16 : top + 4;
    // Makes room for the row whose y tabRowY() reports; the two must change together.
    if (f.tabControls)
        listY += 20;
    if (searchAt(f, SearchPlace::InSheet))
        listY += kSearchHeight + 3;
    // With a height of 200, a tab row and no panes, search or page buttons, the sheet runs from 4
    // to 178 and the list from 20 to 174.
    int listBottom = top + sheetH - 4;
    // the page buttons under the list (the list keeps their row), or beside a search group in the sheet or at the
    // bottom
    const bool pagesUnder = pagesAt(f, PagesAt::UnderList) || (pagesAt(f, PagesAt::BySearch) && !f.search);
    // 14 for the buttons and 2 above them: the row starts at listBottom + 2 and ends where the
    // list would have ended.
    if (pagesUnder)
        listBottom -= 16;
    // The list's control name is read from d.controls, so a name set by the caller reaches the
    // window.
    ControlDecl list =
        tipped(control(ControlKind::List, d.controls.list, {}, {8, listY, listW - 8, listBottom - listY}), f.listTip);
    list.font = f.listFont;
    win.controls.push_back(list);
    if (searchAt(f, SearchPlace::Bottom))
        win.controls.push_back(group);
    if (f.pages != PageButtons::None) {
        int x = 8, y = listBottom + 2;
        if (pagesAt(f, PagesAt::TopLeft)) {
            x = kMargin;
            y = topRowY(f);
        } else if (pagesAt(f, PagesAt::ByChooser) || (pagesOnTop(f) && !pagesUnder)) {
            // This branch also serves page buttons beside a search group at the top, which start 4
            // after its right edge at 244.
            x = pagesAt(f, PagesAt::ByChooser) ? pagesByChooserX(f) : kMargin + kSearchWidth + 4;
            y = topRowY(f);
        } else if (!pagesUnder) { // beside the search group in the sheet or at the bottom
            // The group is filled in here: page buttons meant to stand beside a search that the
            // frame lacks count as pagesUnder and do not get this far.
            x = group.at.x + group.at.w + 4;
            y = group.at.y + 14;
        }
        addPageButtons(d, f.pages, x, y);
    }

    // the buttons; those the frame leaves out have no control to drive
    if (!f.select)
        d.controls.select = QString();
    if (!f.update)
        d.controls.view = d.controls.insert = d.controls.change = d.controls.del = QString();
    if (f.insertFirst)
        d.controls.view = QString(); // that row has no "&View"
    std::vector<ButtonText> row = rowOf(f, d.controls);
    ButtonText close = listButton(ListButton::Close, f.buttonPictures);
    close.name = d.controls.close;
    if (f.insertFirst)
        close.text = QStringLiteral("Close");
    close.flags |= Cancel; // Escape closes the list from any of its controls that has no use for the key
    ButtonRowAt at;
    at.y = buttonsY(f);
    at.width = f.buttonWidth;
    // Here Close ends the same row and the whole row is laid out from the right, within a room of
    // the width less 16.
    if (f.buttons == ButtonPlace::Right) {
        row.push_back(close);
        at.x = kMargin + listW - kMargin;
        at.fromRight = true;
        at.room = f.width - 16;
        at.anchor = MoveDown | MoveRight;
        addButtons(win.controls, row, at);
    } else {
        // Otherwise the row starts at the left and Close is added by a second call, with the same
        // y and width but measured from the sheet's right edge.
        at.x = 8;
        addButtons(win.controls, row, at);
        at.x = kMargin + listW;
        at.fromRight = true;
        addButtons(win.controls, {close}, at);
    }
}

int tabRowY(const ListFrame& f)
{
    // the search group, when it lies across the sheet, comes first
    const int search = searchAt(f, SearchPlace::InSheet) ? kSearchHeight + 3 : 0;
    // Repeats the start of the list in listFrame() without the 20 for this row, plus 2. With a tab
    // row and nothing above the sheet that is 4 + 16 + 2 = 22, and the list starts at 40; a search
    // group in the sheet moves both down by 36.
    return topHeight(f) + (f.chooser == SortChooser::Tabs ? 16 : 4) + search + 2;
}

ControlDecl& listTab(ListDecl& d, int tab)
{
    // Looks at the window's top level and takes the first sheet; a tab index out of range makes
    // at() throw. The reference points into the window's vectors, so it must not be kept across
    // the adding of controls to them.
    for (ControlDecl& c : d.window.controls)
        if (c.kind == ControlKind::Sheet)
            return c.children.at(static_cast<size_t>(tab));
    throw std::logic_error("listTab: the window has no sheet");
}

ControlDecl filterCenter(At at)
{
    ControlDecl group = control(ControlKind::Group, {}, QStringLiteral("Data Filter Center"), at);
    // The list ends 2 above the buttons: in a group 80 high it runs from 10 to 60 and the buttons
    // from 62 to 76.
    group.children.push_back(
        control(ControlKind::List, QStringLiteral("?FilterList"), {}, {at.x + 4, at.y + 10, at.w - 8, at.h - 30}));
    const int y = at.y + at.h - 18;
    int x = at.x + 4;
    const std::pair<const char*, const char*> buttons[] = {{"?BtnReset", "Reset"},
                                                           {"?BtnSaveQuery", "Save Query"},
                                                           {"?BtnSaveAs", "Save As"},
                                                           {"?BtnLoadQuery", "Load Query"},
                                                           {"?BtnApply", "Apply"}};
    for (const auto& [name, text] : buttons) {
        group.children.push_back(button(QString::fromLatin1(name), QString::fromLatin1(text), {x, y, 50, 14}));
        // Five steps of 54 put the check box at 278 from the group's left edge, and it ends at
        // 408, so a narrower group does not hold the row.
        x += 54;
    }
    ControlDecl check = checkBox({}, QStringLiteral("Case sensitive search for string"), {x + 4, y + 2, 130, 10},
                                 QStringLiteral("?CheckCase"));
    group.children.push_back(check.with(Disabled)); // conditions on text ignore case
    return group;
}

// ------------------------------------------------------------------------------------------------------ forms

namespace {

int entryWidth(const FieldRow& r, int room)
{
    int w = 80;
    const QString p = QString::fromLatin1(r.picture ? r.picture : "").toLower().remove(QLatin1Char('@'));
    if (r.from)
        w = 80;
    else if (p.startsWith(QLatin1Char('s')))
        w = p.mid(1).toInt() * 4 + 8;
    else if (p.startsWith(QLatin1Char('n')))
        w = 48;
    else if (p.startsWith(QLatin1Char('d')))
        w = 56;
    // std::clamp needs room to be at least 24, so a column must be at least 40 wider than the
    // prompts.
    return std::clamp(w, 24, room);
}

} // namespace

FormDecl formFrame(db::TableId table, const FormFrame& f)
{
    // at least as tall as the longest column of rows needs, the buttons below the sheet
    const int sheetY = f.top + 4;
    int height = f.height;
    for (const FormPage& p : f.pages) {
        const int columns = std::max(p.columns, 1);
        // Rounds up: 7 rows in 2 columns give 4 in a column. With the sheet at y 4 the form is
        // then at least 4 + 18 + 56 + 24 = 102 high. A column count of zero is taken as 1, which
        // also avoids a division by zero.
        const int perColumn = (static_cast<int>(p.rows.size()) + columns - 1) / columns;
        height = std::max(height, sheetY + 18 + perColumn * 14 + 24);
    }

    FormDecl d;
    d.table = table;
    d.window = windowHead(f.name, f.caption, {0, 0, f.width, height}, SystemMenu | MdiChild | Resizable);
    WindowDecl& win = d.window;

    const At sheetAt = f.sheet.w > 0 ? f.sheet : At{4, sheetY, f.width - 8, height - sheetY - 24};
    ControlDecl sheet = control(ControlKind::Sheet, QStringLiteral("?CurrentTab"), {}, sheetAt);
    for (const FormPage& p : f.pages) {
        ControlDecl page = control(ControlKind::Tab, {}, QString::fromLatin1(p.caption), {});
        const int columns = std::max(p.columns, 1);
        const int columnW = p.columnWidth > 0 ? p.columnWidth : (f.width - 16) / columns;
        const int perColumn = (static_cast<int>(p.rows.size()) + columns - 1) / columns;
        for (size_t i = 0; i < p.rows.size(); ++i) {
            const FieldRow& r = p.rows[i];
            // Rows fill a column from top to bottom before the next one starts. Of 7 rows in 2
            // columns, the one with index 5 lands in the second column (5 / 4 = 1), second from
            // the top (5 % 4 = 1).
            const int column = static_cast<int>(i) / std::max(perColumn, 1);
            const int x = 8 + column * columnW;
            const int y = sheetY + 18 + (static_cast<int>(i) % std::max(perColumn, 1)) * 14;
            page.children.push_back(prompt(QString::fromLatin1(r.prompt), {x + 4, y + 2, f.promptWidth, 10}));
            // The room passed on ends the entry at least 8 before the next column, however long
            // its picture is.
            const At at{x + 8 + f.promptWidth, y, entryWidth(r, columnW - f.promptWidth - 16), 12};
            ControlDecl c;
            // A row with a list of choices becomes a drop list; its picture is not used.
            if (r.from) {
                c = control(ControlKind::DropList, {}, {}, at);
                c.use = fieldName(r.field);
                c.from = QString::fromLatin1(r.from);
            } else {
                c = entry(fieldName(r.field), QString::fromLatin1(r.picture), at);
            }
            page.children.push_back(c.with(r.flags));
        }
        sheet.children.push_back(page);
    }
    win.controls.push_back(sheet);
    // "&OK", "&Cancel" (and "&Help") in the bottom right corner, kept there when the window grows
    std::vector<ButtonText> row = f.buttons.empty() ? okCancelButtons() : f.buttons;
    if (f.help) {
        row.push_back({QStringLiteral("?Help"), QStringLiteral("&Help"), QStringLiteral("See Help Window")});
        d.helpControl = QStringLiteral("?Help");
    }
    ButtonRowAt at;
    at.x = f.width - 8;
    at.y = height - 20;
    at.fromRight = true;
    at.anchor = MoveDown | MoveRight;
    at.inStatusBar = f.inStatusBar;
    // A place given by the frame replaces the computed one as a whole, including the anchor and
    // the status bar setting.
    addButtons(win.controls, row, f.buttonsAt.value_or(at));
    // OK and Cancel are known by their flags, not by their names, so a frame with buttons of its
    // own must flag them. If several carry the same flag, the last one counts.
    for (const ButtonText& b : row) {
        if (b.flags & Default)
            d.okControl = b.name;
        if (b.flags & Cancel)
            d.cancelControl = b.name;
    }
    return d;
}

ControlDecl& formPage(FormDecl& d, int page)
{
    // Relies on the sheet being the first control, as formFrame() leaves it; inserting anything
    // before it breaks this. The page number is not checked, so it must be that of an existing
    // page.
    return d.window.controls.front().children[static_cast<size_t>(page)];
}

namespace {

ControlDecl* entryShowing(std::vector<ControlDecl>& controls, const QString& use)
{
    // Goes depth first and returns the first match, a pointer into the vectors searched; it holds
    // until controls are inserted there.
    for (ControlDecl& c : controls) {
        if (c.kind == ControlKind::Entry && c.use.compare(use, Qt::CaseInsensitive) == 0)
            return &c;
        if (ControlDecl* inside = entryShowing(c.children, use))
            return inside;
    }
    return nullptr;
}

bool addAfter(std::vector<ControlDecl>& controls, const ControlDecl* entry, const ControlDecl& button)
{
    for (size_t i = 0; i < controls.size(); ++i) {
        // Compares addresses, not names, since entries may have no name; the pointer must
        // therefore come from this same tree. The insertion may move the elements, after which
        // that pointer is no longer valid.
        if (&controls[i] == entry) {
            controls.insert(controls.begin() + static_cast<std::ptrdiff_t>(i) + 1, button);
            return true;
        }
        if (addAfter(controls[i].children, entry, button))
            return true;
    }
    return false;
}

} // namespace

void addCalendar(FormDecl& d, db::Field field, const QString& control)
{
    // Finds entries, not drop lists, so a date field shown in a drop list ends in the exception
    // below.
    ControlDecl* entry = entryShowing(d.window.controls, fieldName(field));
    if (!entry)
        throw std::logic_error("no entry shows the calendar's date field");
    // The button stands 2 to the right of the entry: for one at x 80 that is 56 wide it starts at
    // 138. An entry without a height gives a button 12 high. The qualified fw::button is needed
    // because the variable being declared hides the function.
    ControlDecl button = tipped(
        fw::button(control, {}, {entry->at.x + entry->at.w + 2, entry->at.y, 12, entry->at.h > 0 ? entry->at.h : 12}),
        QStringLiteral("Select a Date"));
    button.icon = QStringLiteral("Cal.ico");
    button.flags |= Skip; // Tab goes from the date to the next entry; the mouse or kCalendarKey opens it
    // The entry's place has been read by now, as this insertion may invalidate the pointer.
    // Standing directly after the entry in the same vector keeps the button on the entry's own
    // page.
    addAfter(d.window.controls, entry, button);
    d.calendars.push_back({control, field});
}

} // namespace qv::fw
