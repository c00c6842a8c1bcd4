// The pictures of a competitor: the photo, the ID picture and the passport picture. Each is a file name field of the
// competitor shown through a picture view in a panel of the window. A name is stored as the user chose it: relative
// to the data folder (".\Fotos QVN\ana.jpg") when the file lies below it, else absolute (a photo on a memory card).
// A file is shown only when it reads as a picture; nothing else is ever done with it.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "database/record.h"
#include "framework/picture_view.h"
#include "framework/window_decl.h"

namespace qv::fw {
class BuiltWindow;
}

namespace qv::arenadesk::competitors {

struct PictureSlot {
    db::Field file;
    const char* panel;      // "?PhotoPanel"
    const char* image;      // "?PhotoImage", inside the panel
    const char* browse;     // "?XPBBTN": the picture browser button of a form
    const char* browseText; // "Picture Browse..."
    const char* prompt;     // the file name entry's prompt
    const char* title;      // the caption over the panel; none when null
};

// Photo, ID picture, passport picture.
const std::vector<PictureSlot>& pictureSlots();
const PictureSlot& photoSlot();
// The photo without a caption over its panel (the competitor registration form's).
const PictureSlot& untitledPhotoSlot();
// The file name entry of a slot ("?CM:PICTUREFILENAME").
QString fileControl(const PictureSlot& s);

// Declares a slot in `at`: its title (when it has one), its panel with the image, and for a form the browse button and
// the file name entry under the panel.
void addPictureControls(std::vector<fw::ControlDecl>& into, const PictureSlot& s, fw::At at, bool browse);

// The picture views of a built window, one per slot it shows.
class PictureViews {
public:
    // `folder`: the data folder that relative names are taken from.
    void init(fw::BuiltWindow& window, const std::vector<const PictureSlot*>& pictures, const QString& folder);
    bool isReady() const { return !views_.empty(); }
    void show(const db::Record& competitor); // every slot's file from the record
    void show(const PictureSlot& s, const QString& name);
    const fw::PicView* view(db::Field file) const; // nullptr when the window does not show that slot

private:
    struct View {
        const PictureSlot* slot;
        std::unique_ptr<fw::PicView> view;
    };
    std::vector<View> views_;
};

} // namespace qv::arenadesk::competitors
