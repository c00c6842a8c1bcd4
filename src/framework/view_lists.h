// Small pieces of the lists that only look: columns aligned by their picture, and a list made to open its record's
// screen and nothing else.
#pragma once

#include "framework/list_decl.h"

namespace qv::fw {

// A column aligned by its picture: right for a number ("@n…"), left for the rest.
ListColumn pictureColumn(db::Field f, const char* title, const char* picture, int width);

// A list that opens its record's screen (form) and nothing else: the frame's "&View" stays, the buttons that would
// insert, change or delete go.
void viewOnly(ListDecl& d, const QString& screen);

} // namespace qv::fw
