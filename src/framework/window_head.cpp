#include "framework/window_head.h"

#include <algorithm>

#include "database/schema.h"

namespace qv::fw {

QString fieldName(db::Field f)
{
    const db::TableDef& t = db::dictionary().tables()[static_cast<size_t>(f.table)];
    return QString::fromStdString(t.prefix() + ":" + t.fields()[static_cast<size_t>(f.index)].name);
}

FontDecl windowFont()
{
    return {QStringLiteral("Microsoft Sans Serif"), 8};
}

WindowDecl windowHead(const QString& procedure, const QString& caption, At at, unsigned flags, const QString& icon)
{
    WindowDecl w;
    w.procedure = procedure;
    w.caption = caption;
    w.icon = icon;
    w.at = at;
    w.font = windowFont();
    w.flags = flags;
    return w;
}

void addButtons(std::vector<ControlDecl>& controls, const std::vector<ButtonText>& buttons, const ButtonRowAt& at)
{
    const int n = static_cast<int>(buttons.size());
    if (n == 0)
        return;
    int width = at.width;
    if (at.room > 0)
        width = std::min(width, at.room / n - at.gap);
    const int pitch = width + at.gap;
    int x = at.fromRight ? at.x - n * pitch + at.gap : at.x;
    for (const ButtonText& b : buttons) {
        ControlDecl c = tipped(button(b.name, b.text, {x, at.y, width, 14}), b.tip, at.inStatusBar);
        c.flags |= b.flags;
        c.anchor = at.anchor;
        controls.push_back(c);
        x += pitch;
    }
}

std::vector<ButtonText> okCancelButtons()
{
    return {{QStringLiteral("?OK"), QStringLiteral("&OK"), QStringLiteral("Accept data and close the window"), Default},
            {QStringLiteral("?Cancel"), QStringLiteral("&Cancel"), QStringLiteral("Cancel operation"), Cancel}};
}

void addOkCancel(std::vector<ControlDecl>& controls, int x, int y, bool inStatusBar)
{
    ButtonRowAt at;
    at.x = x;
    at.y = y;
    at.anchor = MoveDown | MoveRight; // the form's bottom right corner, however large the window
    at.inStatusBar = inStatusBar;
    addButtons(controls, okCancelButtons(), at);
}

ControlDecl tipped(ControlDecl c, const QString& tip, bool inStatusBar)
{
    c.tip = tip;
    if (inStatusBar)
        c.msg = tip;
    return c;
}

} // namespace qv::fw
