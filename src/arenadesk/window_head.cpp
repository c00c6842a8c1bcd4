/*
 * Supplies the common pieces of a window declaration as plain values: the head with its icon and
 * font, the OK and Cancel pair, and a field's prefixed name.
 */
#include "arenadesk/window_head.h"

#include "database/schema.h"

namespace qv::arenadesk {

QString fieldName(db::Field f)
{
    // Table and field serve directly as positions in the dictionary's lists, with no range check,
    // so `f` must come from that same dictionary.
    const db::TableDef& t = db::dictionary().tables()[static_cast<size_t>(f.table)];
    return QString::fromStdString(t.prefix() + ":" + t.fields()[static_cast<size_t>(f.index)].name);
}

fw::FontDecl windowFont()
{
    return {QStringLiteral("Microsoft Sans Serif"), 8};
}

fw::WindowDecl windowHead(const QString& procedure, const QString& caption, fw::At at, unsigned flags)
{
    fw::WindowDecl w;
    w.procedure = procedure;
    w.caption = caption;
    w.icon = QStringLiteral("qvnICON.ico");
    w.at = at;
    w.font = windowFont();
    w.flags = flags;
    return w;
}

void addOkCancel(std::vector<fw::ControlDecl>& controls, int x, int y)
{
    fw::ControlDecl ok = fw::button(QStringLiteral("?OK"), QStringLiteral("&OK"), {x, y, 48, 14});
    ok.tip = QStringLiteral("Accept data and close the window");
    ok.anchor = fw::MoveDown | fw::MoveRight; // the form's bottom right corner, however large the window
    controls.push_back(ok.with(fw::Default));
    // 48 for OK's width plus a gap of 4: the pair spans x to x + 100.
    fw::ControlDecl cancel = fw::button(QStringLiteral("?Cancel"), QStringLiteral("&Cancel"), {x + 52, y, 48, 14});
    cancel.tip = QStringLiteral("Cancel operation");
    cancel.anchor = ok.anchor;
    controls.push_back(cancel.with(fw::Cancel));
}

} // namespace qv::arenadesk
