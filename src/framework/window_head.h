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

// A button of a row: its name, caption, tip and flags (Default, Cancel …).
struct ButtonText {
    QString name; // "?OK"
    QString text; // "&OK"
    QString tip;
    unsigned flags = 0;
    QString icon{}; // a picture beside the caption ("SAVE.ICO")
    int width = 0;  // 0: the row's width
    QString msg{};  // the status-bar message when it is not the tip; empty: the row decides
};

// Where a row (or a column) of buttons stands and how its buttons are sized.
struct ButtonRowAt {
    int x = 0, y = 0;       // the first button's left edge; with `fromRight`, the last button's right edge
    bool fromRight = false; // the row ends at x
    bool column = false;    // the buttons stand one under the other from (x, y), `gap` apart
    int width = 48, gap = 4;
    int room = 0;             // when set: the buttons narrow so that the row fits in this width
    unsigned anchor = 0;      // Anchor flags of every button (MoveDown | MoveRight keeps a corner)
    bool inStatusBar = false; // the tip is also the status-bar message
};

// The buttons side by side (or one under the other), in the order given.
void addButtons(std::vector<ControlDecl>& controls, const std::vector<ButtonText>& buttons, const ButtonRowAt& at);
// "&OK" (the default button, Enter) and "&Cancel" (Escape), with their tips.
std::vector<ButtonText> okCancelButtons();
// "&OK" and "&Cancel" side by side from (x, y); they keep to the window's bottom right corner when it grows.
void addOkCancel(std::vector<ControlDecl>& controls, int x, int y, bool inStatusBar = false);
// A window's own "&OK" and "&Cancel" (other names, tips, icons) where `at` places them.
void addOkCancel(std::vector<ControlDecl>& controls, const ButtonText& ok, const ButtonText& cancel,
                 const ButtonRowAt& at);
// The control with its tip (and, with `inStatusBar`, the same text as its status-bar message).
ControlDecl tipped(ControlDecl c, const QString& tip, bool inStatusBar = false);

} // namespace qv::fw
