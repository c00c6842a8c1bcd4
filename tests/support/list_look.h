// How a declared list looks in the three ways that many lists share through the list frame: its navigation
// buttons (their tips, left to right, and where they stand), the pictures of its buttons, and the fonts of its
// list, its search entry and its other entries and drop lists. A family's test holds a row per list against it.
#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <string>
#include <vector>

#include "framework/list_decl.h"
#include "support/declared_texts.h"

namespace qv::test {

struct ListLook {
    QStringList pageTips; // the navigation buttons' tips, left to right
    QString pagesAt;      // "under the list", "right of the search group", "beside the drop list", "top left"
    QStringList pictures; // "&View WAVIEW.ICO": every button that shows a picture, with its caption
    QString listFont;     // "Arial 10", "Arial" (at the window's size); empty: the window's font
    QString searchFont;
    QStringList entryFonts; // the fonts of the other entries and drop lists that have one of their own, once each

    // One line of it all, for a test to hold against a row of its table.
    std::string line() const
    {
        return QStringLiteral("pages %1 %2; pictures %3; list %4; search %5; entries %6")
            .arg(pageTips.join(QLatin1Char('/')), pagesAt, pictures.join(QLatin1Char('/')), listFont, searchFont,
                 entryFonts.join(QLatin1Char('/')))
            .toStdString();
    }
};

inline QString fontText(const fw::FontDecl& f)
{
    if (f.face.isEmpty() && f.size == 0)
        return {};
    return f.size ? QStringLiteral("%1 %2").arg(f.face).arg(f.size) : f.face;
}

namespace detail {

inline void walk(const std::vector<fw::ControlDecl>& controls, std::vector<const fw::ControlDecl*>& out)
{
    for (const fw::ControlDecl& c : controls) {
        out.push_back(&c);
        walk(c.children, out);
    }
}

inline bool sameRow(const fw::At& a, const fw::At& b)
{
    return a.y < b.y + b.h && b.y < a.y + a.h;
}

} // namespace detail

inline ListLook listLook(const fw::ListDecl& d)
{
    ListLook look;
    std::vector<const fw::ControlDecl*> all;
    detail::walk(d.window.controls, all);
    const fw::ControlDecl* list = declaredControl(d.window.controls, d.controls.list);
    const fw::ControlDecl* group = declaredControl(d.window.controls, QStringLiteral("?FUZZYGROUP"));
    if (!group) // a list that numbers its controls from 2 numbers its search too
        group = declaredControl(d.window.controls, QStringLiteral("?FUZZYGROUP:2"));
    const fw::ControlDecl* chooser =
        d.controls.sortDropList.isEmpty() ? nullptr : declaredControl(d.window.controls, d.controls.sortDropList);

    // the navigation buttons and the browse toolbar's others that stand in the window, left to right
    QStringList pages = {d.controls.firstPage, d.controls.priorPage, d.controls.priorRow,
                         d.controls.nextRow,   d.controls.nextPage,  d.controls.lastPage};
    for (const auto& [name, action] : d.controls.toolbar)
        pages << name;
    std::vector<const fw::ControlDecl*> row;
    for (const QString& name : pages)
        if (const fw::ControlDecl* c = name.isEmpty() ? nullptr : declaredControl(d.window.controls, name))
            if (c->at.y < d.window.at.h)
                row.push_back(c);
    std::stable_sort(row.begin(), row.end(),
                     [](const fw::ControlDecl* a, const fw::ControlDecl* b) { return a->at.x < b->at.x; });
    for (const fw::ControlDecl* c : row)
        look.pageTips << c->tip;
    const fw::ControlDecl* first = row.empty() ? nullptr : row.front();
    if (first && list) {
        const fw::At at = first->at;
        if (at.y >= list->at.y + list->at.h)
            look.pagesAt = QStringLiteral("under the list");
        else if (chooser && at.x >= chooser->at.x + chooser->at.w && detail::sameRow(at, chooser->at))
            look.pagesAt = QStringLiteral("beside the drop list");
        else if (group && at.x >= group->at.x + group->at.w && detail::sameRow(at, group->at))
            look.pagesAt = QStringLiteral("right of the search group");
        else if (at.x <= 10 && at.y < list->at.y)
            look.pagesAt = QStringLiteral("top left");
        else
            look.pagesAt = QStringLiteral("elsewhere");
    }

    for (const fw::ControlDecl* c : all) {
        if (c->kind == fw::ControlKind::Button && !c->icon.isEmpty() && !c->text.isEmpty())
            look.pictures << QStringLiteral("%1 %2").arg(c->text, c->icon);
        const bool entry = c->kind == fw::ControlKind::Entry || c->kind == fw::ControlKind::DropList ||
                           c->kind == fw::ControlKind::Combo;
        const QString font = fontText(c->font);
        if (c == list)
            look.listFont = font;
        else if (entry && c->name.compare(d.search.entry, Qt::CaseInsensitive) == 0)
            look.searchFont = font;
        else if (entry && !font.isEmpty() && !look.entryFonts.contains(font))
            look.entryFonts << font;
    }
    return look;
}

// The two and the six navigation buttons' tips.
inline QStringList firstLastTips()
{
    return {QStringLiteral("Go to the First Page"), QStringLiteral("Go to the Last Page")};
}
inline QStringList allPageTips()
{
    return {QStringLiteral("Go to the First Page"),   QStringLiteral("Go to the Prior Page"),
            QStringLiteral("Go to the Prior Record"), QStringLiteral("Go to the Next Record"),
            QStringLiteral("Go to the Next Page"),    QStringLiteral("Go to the Last Page")};
}

// The browse toolbar's thirteen tips, left to right (without "Get Help": twelve).
inline QStringList toolbarTips(bool help = true)
{
    QStringList tips = {QStringLiteral("Go to the First Page"),   QStringLiteral("Go to the Prior Page"),
                        QStringLiteral("Go to the Prior Record"), QStringLiteral("Locate record"),
                        QStringLiteral("Go to the Next Record"),  QStringLiteral("Go to the Next Page"),
                        QStringLiteral("Go to the Last Page"),    QStringLiteral("Select This Record"),
                        QStringLiteral("Insert a New Record"),    QStringLiteral("Edit This Record"),
                        QStringLiteral("Delete This Record"),     QStringLiteral("Previous value")};
    if (help)
        tips << QStringLiteral("Get Help");
    return tips;
}

} // namespace qv::test
