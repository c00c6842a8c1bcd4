/*
 * Turns a table of menu rows into menus and actions, and keeps each action beside its row so that
 * the frame can later enable or hide it. buildMenus walks the rows once, and menuOf makes a menu
 * when a row first names its path. Entries and click handlers point into the table, so its vector
 * must neither change nor go while the menus are in use.
 */
#include "shell/menu.h"

#include <QMenuBar>

#include "framework/widget_text.h"
#include "security/access_string.h"

namespace qv::shell {

bool enabledBy(const MenuItem& item, QStringView access)
{
    return item.accessPlace == 0 || sec::rightGranted(access, item.accessPlace);
}

QAction* BuiltMenus::action(const QString& path, const QString& text, int n) const
{
    // n counts down only on a match, so n = 1 passes over the first match and returns the second.
    for (const MenuEntry& e : entries)
        if (e.item->menu == path && e.item->text == text && n-- == 0)
            return e.action;
    return nullptr;
}

MenuRows& MenuRows::in(const char* path)
{
    menu = QString::fromUtf8(path);
    return *this;
}

MenuItem& MenuRows::add(MenuRun run, const char* text, const char* target)
{
    MenuItem i;
    i.menu = menu;
    i.text = QString::fromUtf8(text);
    i.run = run;
    i.target = QString::fromUtf8(target);
    items.push_back(std::move(i));
    // The reference holds only until the next row is added, which may move the vector's storage.
    return items.back();
}

MenuItem& MenuRows::command(const char* text, FrameCommand c, const char* message)
{
    MenuItem& i = add(MenuRun::Command, text, "");
    i.command = c;
    if (*message)
        i.message = QString::fromUtf8(message);
    return i;
}

namespace {

QMenu* menuOf(QMenuBar* bar, BuiltMenus& built, const QString& path)
{
    if (QMenu* m = built.menus.value(path))
        return m;
    // For "Kumite|&Kumite Individual" the title is the part after the last separator, and the call
    // for "Kumite" finds or makes the parent first.
    const qsizetype cut = path.lastIndexOf(kMenuPathSeparator);
    const QString title = cut < 0 ? path : path.mid(cut + 1);
    QMenu* m = cut < 0 ? bar->addMenu(fw::mnemonicText(title))
                       : menuOf(bar, built, path.left(cut))->addMenu(fw::mnemonicText(title));
    m->setToolTipsVisible(true);
    built.menus.insert(path, m);
    return m;
}

} // namespace

BuiltMenus buildMenus(QMenuBar* bar, const std::vector<MenuItem>& items, std::function<void(const MenuItem&)> chosen)
{
    BuiltMenus built;
    for (const MenuItem& item : items) {
        QMenu* menu = menuOf(bar, built, item.menu);
        if (item.run == MenuRun::Separator) {
            menu->addSeparator();
            continue;
        }
        QAction* a = menu->addAction(fw::mnemonicText(item.text));
        if (!item.tip.isEmpty())
            a->setToolTip(item.tip);
        a->setStatusTip(item.message);
        QObject::connect(a, &QAction::triggered, bar, [chosen, row = &item] { chosen(*row); });
        built.entries.push_back({&item, a});
    }
    return built;
}

} // namespace qv::shell
