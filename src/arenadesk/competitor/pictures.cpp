/*
 * Lays out the picture panels of a competitor window and later fills them with files. One static
 * slot table drives both halves: addPictureControls declares the controls under a slot's names,
 * and once the window is built PictureViews::init finds them again by those names. Call init
 * before show; until then there are no views and show does nothing.
 */
#include "arenadesk/competitor/pictures.h"

#include <QDir>
#include <QLabel>

#include "arenadesk/window_head.h"
#include "database/fields/Competidor.h"
#include "framework/builder.h"
#include "framework/picture_path.h"

namespace qv::arenadesk::competitors {

using namespace qv::fw;
namespace f = db::f;

namespace {

// The space left free round a picture in its panel, in dialog units.
constexpr int kPictureMargin = 6;

} // namespace

// The table is a function static, so a slot's address holds for the whole run; views keep that
// address and are matched by it.
const std::vector<PictureSlot>& pictureSlots()
{
    static const std::vector<PictureSlot> pictures = {
        {f::CM::PICTUREFILENAME, "?PhotoPanel", "?PhotoImage", "?XPBBTN", "Picture Browse...",
         "Image File Name:", "Competitor photo"},
        {f::CM::PICTUREFILE, "?IDPanel", "?IDImage", "?XPBBTNID", "ID Picture Browse...",
         "ID File Name:", "ID picture"},
        {f::CM::CURRENTPATH, "?PassportPanel", "?PassportImage", "?XPBBTNPASSPORT", "Passport Picture Browse...",
         "Passport File Name:", "Passport picture"},
    };
    return pictures;
}

const PictureSlot& photoSlot()
{
    return pictureSlots().front();
}

const PictureSlot& untitledPhotoSlot()
{
    // A copy with an address of its own: a view made from this slot does not answer
    // show(photoSlot(), name), though view() finds both, since it compares the field.
    static const PictureSlot s = [] {
        PictureSlot untitled = photoSlot();
        untitled.title = nullptr;
        return untitled;
    }();
    return s;
}

QString fileControl(const PictureSlot& s)
{
    return QStringLiteral("?") + fieldName(s.file);
}

void addPictureControls(std::vector<ControlDecl>& into, const PictureSlot& s, At at, bool browse)
{
    // The strip under the panel holds the button and the entry: with h 100, a title and browse,
    // the panel gets 100 - 12 - 34 = 54 units.
    const int below = browse ? 34 : 0;
    const int title = s.title ? 12 : 0;
    if (s.title)
        into.push_back(control(ControlKind::String, {}, QString::fromLatin1(s.title), {at.x, at.y, at.w, 10}));
    ControlDecl panel =
        control(ControlKind::Panel, QString::fromLatin1(s.panel), {}, {at.x, at.y + title, at.w, at.h - title - below});
    panel.children.push_back(
        control(ControlKind::Image, QString::fromLatin1(s.image), {}, {at.x + 2, at.y + title + 2, 8, 8}));
    into.push_back(panel);
    if (!browse)
        return;
    const int y = at.y + at.h - below + 4;
    into.push_back(button(QString::fromLatin1(s.browse), QString::fromLatin1(s.browseText), {at.x, y, 100, 14}));
    into.push_back(prompt(QString::fromLatin1(s.prompt), {at.x, y + 18, 70, 10}));
    into.push_back(entry(fieldName(s.file), QStringLiteral("@s255"), {at.x + 72, y + 16, at.w - 72, 12}));
}

void PictureViews::init(BuiltWindow& window, const std::vector<const PictureSlot*>& pictures, const QString& folder)
{
    // A second init starts afresh instead of stacking views on the same panels.
    views_.clear();
    for (const PictureSlot* s : pictures) {
        auto* image = qobject_cast<QLabel*>(window.control(QString::fromLatin1(s->image)));
        QWidget* panel = window.control(QString::fromLatin1(s->panel));
        // A slot whose controls the window lacks gets no view, so view() returns nullptr for it.
        if (!image || !panel)
            continue;
        auto view = std::make_unique<PicView>();
        view->setFolder(folder.isEmpty() ? QDir::currentPath() : folder, PictureScope::Anywhere);
        view->init(window.widget(), image, panel, kPictureMargin);
        views_.push_back({s, std::move(view)});
    }
}

void PictureViews::show(const db::Record& competitor)
{
    for (View& v : views_)
        v.view->showFile(competitor.str(v.slot->file));
}

void PictureViews::show(const PictureSlot& s, const QString& name)
{
    for (View& v : views_)
        if (v.slot == &s)
            v.view->showFile(name);
}

const PicView* PictureViews::view(db::Field file) const
{
    for (const View& v : views_)
        if (v.slot->file == file)
            return v.view.get();
    return nullptr;
}

} // namespace qv::arenadesk::competitors
