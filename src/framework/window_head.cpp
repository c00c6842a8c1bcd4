/*
 * Turns a few parameters into the declarations a window is built from: its head and its rows of
 * buttons. Both addOkCancel forms only prepare texts and a position and hand them to addButtons,
 * which appends to the caller's list, so the controls stand there in the order of the calls. Each
 * button passes through tipped on its way.
 */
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
    // With room 150, three buttons and gap 4, a row width of 48 becomes min(48, 150 / 3 - 4) = 46.
    // A button with its own width is not narrowed.
    if (at.room > 0 && !at.column)
        width = std::min(width, at.room / n - at.gap);
    auto widthOf = [&](const ButtonText& b) { return b.width > 0 ? b.width : width; };
    int x = at.x, y = at.y;
    // No gap follows the last button, so one is given back: two buttons of 48 with gap 4 and x =
    // 200 start at 200 - 104 + 4 = 100 and end at 200.
    if (at.fromRight && !at.column) {
        for (const ButtonText& b : buttons)
            x -= widthOf(b) + at.gap;
        x += at.gap;
    }
    for (const ButtonText& b : buttons) {
        const int w = widthOf(b);
        ControlDecl c = tipped(button(b.name, b.text, {x, y, w, 14}), b.tip, at.inStatusBar);
        // Comes after tipped, so that the button's own message replaces the tip there.
        if (!b.msg.isEmpty())
            c.msg = b.msg;
        c.icon = b.icon;
        c.flags |= b.flags;
        c.anchor = at.anchor;
        controls.push_back(c);
        if (at.column)
            y += 14 + at.gap;
        else
            x += w + at.gap;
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

void addOkCancel(std::vector<ControlDecl>& controls, const ButtonText& ok, const ButtonText& cancel,
                 const ButtonRowAt& at)
{
    ButtonText o = ok, c = cancel;
    // The flags are added to copies: Enter and Escape find their buttons even when the caller set
    // neither flag.
    o.flags |= Default;
    c.flags |= Cancel;
    addButtons(controls, {o, c}, at);
}

ControlDecl tipped(ControlDecl c, const QString& tip, bool inStatusBar)
{
    c.tip = tip;
    if (inStatusBar)
        c.msg = tip;
    return c;
}

} // namespace qv::fw
