/*
 * Plain edits on declaration data: one helper returns a new column, the other strips a list
 * declaration in place, so its buttons must already be declared.
 */
#include "framework/view_lists.h"

#include <algorithm>

namespace qv::fw {

ListColumn pictureColumn(db::Field f, const char* title, const char* picture, int width)
{
    // Testing the first character keeps an empty picture from being read past its end; "@n-6.2"
    // goes right, "@s30" left.
    return column(f, QString::fromLatin1(title), QString::fromLatin1(picture), width,
                  picture[0] && picture[1] == 'n' ? Align::Right : Align::Left);
}

void viewOnly(ListDecl& d, const QString& screen)
{
    d.form = screen;
    d.viewOnly = true;
    const QString gone[] = {d.controls.insert, d.controls.change, d.controls.del};
    // Empty names are skipped, as they would match every unnamed control, prompts included.
    std::erase_if(d.window.controls, [&](const ControlDecl& c) {
        for (const QString& g : gone)
            if (!g.isEmpty() && c.name.compare(g, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    });
    d.controls.insert = d.controls.change = d.controls.del = QString();
}

} // namespace qv::fw
