#include "framework/window_head.h"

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

void addOkCancel(std::vector<ControlDecl>& controls, int x, int y)
{
    ControlDecl ok = button(QStringLiteral("?OK"), QStringLiteral("&OK"), {x, y, 48, 14});
    ok.tip = QStringLiteral("Accept data and close the window");
    ok.anchor = MoveDown | MoveRight; // the form's bottom right corner, however large the window
    controls.push_back(ok.with(Default));
    ControlDecl cancel = button(QStringLiteral("?Cancel"), QStringLiteral("&Cancel"), {x + 52, y, 48, 14});
    cancel.tip = QStringLiteral("Cancel operation");
    cancel.anchor = ok.anchor;
    controls.push_back(cancel.with(Cancel));
}

ControlDecl tipped(ControlDecl c, const QString& tip, bool inStatusBar)
{
    c.tip = tip;
    if (inStatusBar)
        c.msg = tip;
    return c;
}

} // namespace qv::fw
