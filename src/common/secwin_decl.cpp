/*
 * Turns a table of rows into a window declaration by walking down the rows with a running y and
 * placing the buttons below the last one. A check box carries its own text in the field column, a
 * row without a prompt spans both columns, and other rows get a separate prompt control before
 * their field.
 */
#include "common/secwin_decl.h"

namespace qv::common {

using namespace qv::fw;

WindowDecl dialogDecl(const QString& procedure, const QString& caption, const std::vector<DialogRow>& rows,
                      const std::vector<ButtonText>& buttons, unsigned windowFlags, int width)
{
    constexpr int kMargin = 6, kPromptWidth = 56, kRowGap = 4;
    WindowDecl w;
    w.procedure = procedure;
    w.caption = caption;
    w.flags = windowFlags;
    // With the default width of 230 the fields start at 6 + 56 + 4 = 66 and are 230 - 66 - 6 = 158
    // wide.
    const int fieldX = kMargin + kPromptWidth + 4;
    const int fieldWidth = width - fieldX - kMargin;
    int y = kMargin;
    for (const DialogRow& r : rows) {
        const QString name = QString::fromLatin1(r.name);
        const QString prompt = QString::fromLatin1(r.prompt);
        ControlDecl c;
        if (r.kind == ControlKind::Check) {
            c = control(ControlKind::Check, name, prompt, {fieldX, y, fieldWidth, r.height});
        } else if (prompt.isEmpty()) { // a row of its own, the window's whole width
            c = control(r.kind, name, {}, {kMargin, y, width - 2 * kMargin, r.height});
        } else {
            w.controls.push_back(fw::prompt(prompt, {kMargin, y + 2, kPromptWidth, 10}));
            c = control(r.kind, name, {}, {fieldX, y, fieldWidth, r.height});
        }
        c.picture = QString::fromLatin1(r.picture);
        c.flags |= r.flags;
        w.controls.push_back(c);
        y += r.height + kRowGap;
    }
    // Doubles the gap above the buttons. One row of height 12 gives y = 6 + 12 + 4 + 4 = 26 and a
    // window height of 26 + 14 + 6 = 46.
    y += kRowGap;
    ButtonRowAt row;
    row.x = width - kMargin;
    row.y = y;
    row.fromRight = true;
    addButtons(w.controls, buttons, row);
    w.at = {0, 0, width, y + 14 + kMargin};
    return w;
}

} // namespace qv::common
