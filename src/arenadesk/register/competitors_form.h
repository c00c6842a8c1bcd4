// UpdateCompetidor and RegisterCompetidores: the forms of one competitor, the register's with the photo, the ID
// picture and the passport picture, the registration's with the photo alone, each shown through a picture view and
// picked with the picture browser. Both register the competitor in a tournament with its fees (registration_form.h).
// Saving composes the full name from the first and last names; a full name another competitor has (ignoring case)
// stops the save with the framework's "Duplicate Key Error".
#pragma once

#include "arenadesk/competitor/full_name.h"
#include "arenadesk/competitor/pictures.h"
#include "arenadesk/registration/registration_form.h"
#include "framework/picture_browser.h"

namespace qv::arenadesk::competitors {

class CompetitorForm : public registration::RegistrationForm {
public:
    CompetitorForm(fw::Runtime& rt, db::ThreadContext& ctx, fw::FormDecl decl, bool lookUpOnEntering = false);
    ~CompetitorForm() override;

    // The open picture browser (nullptr when none) and the picture view of a slot's field, for the tests.
    fw::PictureBrowserWindow* browserWindow() const { return browser_.window(); }
    const fw::PicView* pictureView(db::Field file) const { return views_.view(file); }

protected:
    Accept acceptControl(const QString& control) override;
    void initForm() override;
    void takeRefresh(bool force) override;
    void kill() override;

private:
    void browse(const PictureSlot& s);
    void takeName(const PictureSlot& s, const QString& name);
    QString dataFolder();
    void showFlag();

    std::vector<const PictureSlot*> slots_; // the pictures this form's window shows
    fw::PicBrowse browser_;
    PictureViews views_;
    QString shownFlag_; // the flag picture's file as last shown
};

} // namespace qv::arenadesk::competitors
