// The picture of a frame's empty area (the MDI area's background, behind its windows).
#pragma once

#include <QString>

class QMdiArea;

namespace qv::shell {

enum class FramePicture {
    Centred,   // one picture in the middle of the area, whatever its size, on the palette's dark colour
    Wallpaper, // the picture repeated over the whole area at its own size
};

// Shows `picture` (a declared picture name: a file of the data or program folder, else our own drawing) in the
// area. Reading a picture loads Qt's picture plugins: a frame calls this once it has painted.
void showFramePicture(QMdiArea* area, const QString& picture, FramePicture fit);

} // namespace qv::shell
