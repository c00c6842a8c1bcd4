/*
 * Lays out a list window from its declaration and a few layout choices. The orders become the tabs
 * of a sheet, and the list, the search group and a row of buttons are placed from the window's
 * width and height. Control names pass both ways: most are read from the declaration, while those
 * of buttons left out are cleared in it. The orders, table, search variable and control names must
 * therefore be set before the call.
 */
#include "arenadesk/score_cards/list_window.h"

#include "arenadesk/window_head.h"

namespace qv::arenadesk::cards {

using namespace qv::fw;

void buildListWindow(ListDecl& d, const ListWindow& layout)
{
    const int w = layout.width, h = layout.height;
    d.window = windowHead(d.name, layout.caption, {0, 0, w, h}, SystemMenu | MdiChild | Resizable | Maximizable);
    WindowDecl& win = d.window;
    win.savePosition = false;

    ControlDecl sheet = control(ControlKind::Sheet, QStringLiteral("?CurrentTab"), {}, {4, 4, w - 8, h - 50});
    // Tabs follow the order of d.orders, so tab i stands for sort order i. tabControls may be
    // shorter than that; the remaining tabs just stay empty.
    for (size_t i = 0; i < d.orders.size(); ++i) {
        ControlDecl tab = control(ControlKind::Tab, {}, d.orders[i].caption, {});
        tab.tip = d.orders[i].tip;
        if (i < layout.tabControls.size())
            tab.children = layout.tabControls[i];
        sheet.children.push_back(tab);
    }
    win.controls.push_back(sheet);
    // The list belongs to the window and not to a tab, so one list serves all the orders. Its top
    // at 40 leaves 18 units below kTabRowY for a tab's row of controls.
    ControlDecl list = control(ControlKind::List, QStringLiteral("?Browse"), {}, {8, 40, w - 16, h - 90});
    list.tip = QStringLiteral("Browsing the %1 file")
                   .arg(QString::fromStdString(db::dictionary().tables()[static_cast<size_t>(d.table.index)].name()));
    win.controls.push_back(list);

    ControlDecl group =
        control(ControlKind::Group, QStringLiteral("?FuzzyGroup"), QStringLiteral("Search All"), {4, h - 46, 262, 33});
    // below the title and inside the frame, whatever the font's rounding
    ControlDecl query = entry(d.search.variable, QStringLiteral("@s255"), {10, h - 33, 156, 12});
    // The entry is bound to the search variable but carries the name the declaration gives it;
    // this must be set before the entry is copied into the group.
    query.name = d.search.entry;
    group.children = {query, button(d.search.go, QStringLiteral("&Search"), {170, h - 34, 44, 14}),
                      button(d.search.clear, QStringLiteral("C&lear"), {218, h - 34, 44, 14})};
    win.controls.push_back(group);

    struct Button {
        QString name;
        const char* text;
        const char* tip;
    };
    std::vector<Button> buttons;
    // A button that is left out also loses its name in d.controls, so the declaration names no
    // control the window lacks.
    if (layout.select)
        buttons.push_back({d.controls.select, "&Select", "Select the Record"});
    else
        d.controls.select = QString();
    if (layout.updates)
        buttons.insert(buttons.end(), {{d.controls.view, "&View", "View Record"},
                                       {d.controls.insert, "&Insert", "Insert a Record"},
                                       {d.controls.change, "&Change", "Change the Record"},
                                       {d.controls.del, "&Delete", "Delete the Record"}});
    else
        d.controls.view = d.controls.insert = d.controls.change = d.controls.del = QString();
    buttons.push_back({d.controls.close, "&Close", "Close Window"});
    // Each button takes 48 units, 44 wide plus a gap of 4. With six buttons and a width of 640 the
    // row starts at 348 and ends at 632. Six buttons need a width of at least 558 to stay clear of
    // the search group, which ends at 266.
    int x = w - static_cast<int>(buttons.size()) * 48 - 4;
    for (const Button& b : buttons) {
        ControlDecl c = button(b.name, QString::fromLatin1(b.text), {x, h - 34, 44, 14});
        c.tip = QString::fromLatin1(b.tip);
        c.anchor = MoveDown | MoveRight; // the row keeps to the bottom right corner
        win.controls.push_back(c);
        x += 48;
    }
    // Must be the name given to the sheet above.
    d.controls.sortSheet = QStringLiteral("?CurrentTab");
    d.search.enabled = true;
}

} // namespace qv::arenadesk::cards
