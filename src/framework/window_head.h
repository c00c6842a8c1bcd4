// What every window declaration of the suite starts from: a field's "PRE:NAME" use, the window font, the window's
// head (procedure, caption, the program's icon, design size, font and frame flags) and a form's OK and Cancel.
#pragma once

#include <QString>
#include <vector>

#include "database/field_ref.h"
#include "framework/window_decl.h"

namespace qv::fw {

QString fieldName(db::Field f); // "CM:FULLNAMEC"
FontDecl windowFont();          // "Microsoft Sans Serif" 8
WindowDecl windowHead(const QString& procedure, const QString& caption, At at, unsigned flags,
                      const QString& icon = QStringLiteral("qvnICON.ico"));
// "&OK" (the default button) and "&Cancel" side by side from (x, y), with their tips; they keep to the window's
// bottom right corner when it grows.
void addOkCancel(std::vector<ControlDecl>& controls, int x, int y);
// The control with its tip (and, with `inStatusBar`, the same text as its status-bar message).
ControlDecl tipped(ControlDecl c, const QString& tip, bool inStatusBar = false);

} // namespace qv::fw
