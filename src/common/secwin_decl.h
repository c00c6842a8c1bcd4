// The declarations of the security windows: a dialog is a column of prompted rows above its buttons, a list a
// table above its buttons. The windows differ only in their tables of rows.
#pragma once

#include <vector>

#include "framework/window_head.h"

namespace qv::common {

// One row of a dialog: an entry, a check box, a line of text or a list with its prompt. A row without a prompt
// takes the window's whole width.
struct DialogRow {
    fw::ControlKind kind = fw::ControlKind::Entry;
    const char* name = "";    // "?Login"
    const char* prompt = "";  // "&Login:"; a check box's own text
    const char* picture = ""; // "@s50"
    unsigned flags = 0;       // fw::Password …
    int height = 12;          // dialog units
};

// A dialog: the rows one under the other, the buttons (fw::okCancelButtons() …) in the bottom right corner. Not an MDI
// child unless `windowFlags` says so.
fw::WindowDecl dialogDecl(const QString& procedure, const QString& caption, const std::vector<DialogRow>& rows,
                          const std::vector<fw::ButtonText>& buttons,
                          unsigned windowFlags = fw::SystemMenu | fw::Center, int width = 230);

} // namespace qv::common
