// The layouts of the kata final-results boards as data: one entry per window, each a window head and the controls of
// one of the layout families (competitor grid, places board, detail grid, judges board) filled from a table of the
// window's differences. An entry that shows a field is named "?KE:<FIELD>" and bound to the variable <FIELD>.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "framework/window_decl.h"
#include "kata_boards/boards.h"

namespace qv::kata_boards {

enum class Caption {
    Designed, // the designed caption
    Action,   // the form's action message: "View Record" when opened to view
};

struct Board {
    QString name;
    QString caption;
    Caption captionKind = Caption::Designed;
    int width = 0, height = 0;
    int background = 0;
    fw::FontDecl font;
    bool centred = true;
    fw::At cancelAt{}; // a small cancel button with the cancel icon; a width of 0: the hidden one of the boards
    std::vector<fw::ControlDecl> controls; // inside the layout panel, at design positions
    // Its event places are an eight-competitor event's: a tie the event's draw has settled shows in the draw's order.
    bool placesAfterDraw = false;
    // Scroll bars lead to the controls that lie past the window's client area (the panel covers them all).
    bool scrollBars = false;
};

// Every board that `program` carries.
const std::vector<Board>& boards(Program program);
// Their names, without building them; and one of them by name (null when `program` has none of that name).
std::span<const char* const> boardNames(Program program);
const Board* findBoard(Program program, const QString& name);
// The fields a board shows, without prefix, in declaration order.
std::vector<std::string> shownFields(const Board& b);

} // namespace qv::kata_boards
