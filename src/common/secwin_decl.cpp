#include "common/secwin_decl.h"

namespace qv::common {

using namespace qv::fw;

namespace {

constexpr int kMargin = 6;
constexpr int kPromptWidth = 56;
constexpr int kButtonWidth = 48;
constexpr int kButtonHeight = 14;
constexpr int kRowGap = 4;

} // namespace

std::vector<ButtonRow> okCancel()
{
    return {{"?OK", "&OK", "Accept data and close the window", Default},
            {"?Cancel", "&Cancel", "Cancel operation", Cancel}};
}

WindowDecl dialogDecl(const QString& procedure, const QString& caption, const std::vector<DialogRow>& rows,
                      const std::vector<ButtonRow>& buttons, unsigned windowFlags, int width)
{
    WindowDecl w;
    w.procedure = procedure;
    w.caption = caption;
    w.flags = windowFlags;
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
    y += kRowGap;
    int x = width - kMargin - static_cast<int>(buttons.size()) * (kButtonWidth + 4) + 4;
    for (const ButtonRow& b : buttons) {
        ControlDecl c =
            button(QString::fromLatin1(b.name), QString::fromLatin1(b.text), {x, y, kButtonWidth, kButtonHeight});
        c.tip = QString::fromLatin1(b.tip);
        c.flags |= b.flags;
        w.controls.push_back(c);
        x += kButtonWidth + 4;
    }
    w.at = {0, 0, width, y + kButtonHeight + kMargin};
    return w;
}

} // namespace qv::common
