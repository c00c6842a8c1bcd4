#include "framework/frames.h"

#include <algorithm>

namespace qv::fw {

// ------------------------------------------------------------------------------------------------------ lists

namespace {

constexpr int kMargin = 4;
constexpr int kButtonWidth = 48;
constexpr int kButtonHeight = 14;
constexpr int kSearchWidth = 240;
constexpr int kChooserWidth = 190;

int topHeight(const ListFrame& f)
{
    if (f.search)
        return 36;
    return f.chooser == SortChooser::DropList || f.topPane > 0 ? 20 : kMargin;
}

int topRowY(const ListFrame& f)
{
    return f.search ? 13 : 4;
}

int listWidth(const ListFrame& f)
{
    return f.width - 2 * kMargin - (f.sidePane > 0 ? f.sidePane + kMargin : 0);
}

int buttonsY(const ListFrame& f)
{
    return f.height - kMargin - (f.bottomPane > 0 ? f.bottomPane + kMargin : 0) - kButtonHeight;
}

int chooserX(const ListFrame& f)
{
    return f.search ? kMargin + kSearchWidth + 8 : 8;
}

} // namespace

At sidePane(const ListFrame& f)
{
    const int top = topHeight(f);
    return {kMargin + listWidth(f) + kMargin, top, f.sidePane, buttonsY(f) + kButtonHeight - top};
}

At bottomPane(const ListFrame& f)
{
    return {kMargin, buttonsY(f) + kButtonHeight + kMargin, f.width - 2 * kMargin, f.bottomPane};
}

At topPane(const ListFrame& f)
{
    const int x = chooserX(f) + (f.chooser == SortChooser::DropList ? kChooserWidth : 0);
    return {x, topRowY(f), f.topPane, kButtonHeight};
}

ListDecl listFrame(const ListFrame& f)
{
    ListDecl d;
    d.name = f.name;
    d.window =
        windowHead(f.name, f.caption, {0, 0, f.width, f.height}, SystemMenu | MdiChild | Resizable | Maximizable);
    WindowDecl& win = d.window;

    if (f.search) {
        ControlDecl group =
            control(ControlKind::Group, {}, QStringLiteral("Search All"), {kMargin, 1, kSearchWidth, 33});
        // below the title and inside the frame, whatever the font's rounding
        ControlDecl query = entry(f.searchVariable, QStringLiteral("@s255"), {8, 14, 140, 12});
        query.name = QStringLiteral("?FuzzyQuery");
        group.children.push_back(tipped(query, QStringLiteral("Type the text to search for")));
        group.children.push_back(button(QStringLiteral("?FuzzyGo"), QStringLiteral("&Search"), {152, 13, 40, 14}));
        group.children.push_back(button(QStringLiteral("?FuzzyClear"), QStringLiteral("C&lear"), {196, 13, 40, 14}));
        win.controls.push_back(group);
        d.search.enabled = true;
        d.search.variable = f.searchVariable;
    }

    const int top = topHeight(f);
    const int listW = listWidth(f);
    const int sheetH = buttonsY(f) - kMargin - top;
    const bool tabRow = f.chooser == SortChooser::Tabs;

    ControlDecl sheet = control(ControlKind::Sheet, QStringLiteral("?CurrentTab"), {}, {kMargin, top, listW, sheetH});
    if (!tabRow)
        sheet.flags |= NoTabRow;
    for (const QString& tab : f.tabs)
        sheet.children.push_back(control(ControlKind::Tab, {}, tab, {}));
    win.controls.push_back(sheet);
    d.controls.sortSheet = QStringLiteral("?CurrentTab");

    if (!tabRow) {
        const int x = chooserX(f), y = topRowY(f);
        win.controls.push_back(prompt(QStringLiteral("&Sort Order:"), {x, y + 2, 44, 10}));
        ControlDecl sort =
            tipped(control(ControlKind::DropList, QStringLiteral("?SortOrder"), {}, {x + 46, y, 140, 12}),
                   QStringLiteral("Select the Sort Order"));
        QStringList entries;
        for (const QString& tab : f.tabs)
            entries << QString(tab).remove(QLatin1Char('&'));
        sort.from = entries.join(QLatin1Char('|'));
        win.controls.push_back(sort);
        d.controls.sortDropList = QStringLiteral("?SortOrder");
    }

    const At list = tabRow ? At{8, top + 16, listW - 8, sheetH - 20} : At{8, top + 4, listW - 8, sheetH - 8};
    win.controls.push_back(tipped(control(ControlKind::List, QStringLiteral("?Browse"), {}, list), f.listTip));

    struct Button {
        const char* name;
        const char* text;
        const char* tip;
        bool shown;
        QString ListControls::*member;
    };
    const Button buttons[] = {
        {"?Select", "&Select", "Select the Record", f.select, &ListControls::select},
        {"?View", "&View", "View Record", f.update, &ListControls::view},
        {"?Insert", "&Insert", "Insert a Record", f.update, &ListControls::insert},
        {"?Change", "&Change", "Change the Record", f.update, &ListControls::change},
        {"?Delete", "&Delete", "Delete the Record", f.update, &ListControls::del},
    };
    const int y = buttonsY(f);
    int x = 8;
    for (const Button& b : buttons) {
        if (!b.shown) {
            d.controls.*b.member = QString();
            continue;
        }
        win.controls.push_back(tipped(
            button(QString::fromLatin1(b.name), QString::fromLatin1(b.text), {x, y, kButtonWidth, kButtonHeight}),
            QString::fromLatin1(b.tip)));
        x += kButtonWidth + 4;
    }
    win.controls.push_back(tipped(button(QStringLiteral("?Close"), QStringLiteral("&Close"),
                                         {kMargin + listW - kButtonWidth, y, kButtonWidth, kButtonHeight}),
                                  QStringLiteral("Close Window")));
    return d;
}

ControlDecl filterCenter(At at)
{
    ControlDecl group = control(ControlKind::Group, {}, QStringLiteral("Data Filter Center"), at);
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
        x += 54;
    }
    ControlDecl check = control(ControlKind::Check, QStringLiteral("?CheckCase"),
                                QStringLiteral("Case sensitive search for string"), {x + 4, y + 2, 130, 10});
    check.value = QStringLiteral("1");
    check.falseValue = QStringLiteral("0");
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
    return std::clamp(w, 24, room);
}

} // namespace

FormDecl formFrame(db::TableId table, const FormFrame& f)
{
    FormDecl d;
    d.table = table;
    d.window = windowHead(f.name, f.caption, {0, 0, f.width, f.height}, SystemMenu | MdiChild | Resizable);
    WindowDecl& win = d.window;

    ControlDecl sheet =
        control(ControlKind::Sheet, QStringLiteral("?CurrentTab"), {}, {4, 4, f.width - 8, f.height - 28});
    for (const FormPage& p : f.pages) {
        ControlDecl page = control(ControlKind::Tab, {}, QString::fromLatin1(p.caption), {});
        const int columns = std::max(p.columns, 1);
        const int columnW = p.columnWidth > 0 ? p.columnWidth : (f.width - 16) / columns;
        const int perColumn = (static_cast<int>(p.rows.size()) + columns - 1) / columns;
        for (size_t i = 0; i < p.rows.size(); ++i) {
            const FieldRow& r = p.rows[i];
            const int column = static_cast<int>(i) / std::max(perColumn, 1);
            const int x = 8 + column * columnW;
            const int y = 22 + (static_cast<int>(i) % std::max(perColumn, 1)) * 14;
            page.children.push_back(prompt(QString::fromLatin1(r.prompt), {x + 4, y + 2, f.promptWidth, 10}));
            const At at{x + 8 + f.promptWidth, y, entryWidth(r, columnW - f.promptWidth - 16), 12};
            ControlDecl c;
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
    addOkCancel(win.controls, f.width - 108, f.height - 20);
    d.cancelControl = QStringLiteral("?Cancel");
    return d;
}

ControlDecl& formPage(FormDecl& d, int page)
{
    return d.window.controls.front().children[static_cast<size_t>(page)];
}

} // namespace qv::fw
