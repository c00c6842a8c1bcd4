// The technical officials (judges, referees, officials and other staff) of `EquipoTecnico`: two list-and-form pairs
// of one layout. The registration pair (BrowseEquipoTecnico with its search, UpdateEquipoTecnico with the fees, the
// registration mark, the tournament served and the pass and receipt) and the personal-data pair
// (BrowseEquipoTecnicoEdit with eight orders, UpdateEquipoTecnicoEdit with the photo editor) differ only by the
// features below.
#pragma once

#include <QString>

#include "arenadesk/competitor/pictures.h"
#include "database/record.h"
#include "framework/form.h"
#include "framework/picture_browser.h"

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk::officials {

struct OfficialFeatures {
    const char* list;
    const char* form;
    bool search;       // the list's "Search All" (three tabs) instead of the eight orders
    bool registration; // fees, total, registration mark and "Total and Register"
    bool tournament;   // the tournament served, with its event-code lookup
    bool printing;     // "Print ID Pass" and "Print Receipt"
    bool photoEditor;  // "Photo Editor and Capture"
};

const OfficialFeatures& registrationFeatures(); // BrowseEquipoTecnico / UpdateEquipoTecnico
const OfficialFeatures& personalFeatures();     // BrowseEquipoTecnicoEdit / UpdateEquipoTecnicoEdit

// UpdateEquipoTecnicoHISTORICAL: the registration form's blocks over the archive's table, with the archive's prompts,
// the live official's ID in the heading and the logo in place of the photo; no pickers, computing or printing.
fw::FormDecl archivedOfficialForm();

// "Total and Register" on an official's record: the total of the four amounts paid, and the registration mark (the
// four role flags, the four amounts and ET:REGISTRACIONPAGOOTROS added up, 5 from a sum of 1 on).
void computeRegistration(db::Record& official);

// The full name as the register stores it: first name, one blank, last name, trailing blanks dropped, 30 characters.
QString officialFullName(const QString& first, const QString& last);

class OfficialForm : public fw::FormProcedure {
    Q_OBJECT
public:
    OfficialForm(fw::Runtime& rt, db::ThreadContext& ctx, fw::FormDecl decl, const OfficialFeatures& features);
    ~OfficialForm() override;

    const fw::PicView* photoView() const;

    struct Lookup;

protected:
    Accept acceptControl(const QString& control) override;
    bool beforeSave() override;
    void initForm() override;
    void takeRefresh(bool force) override;
    void takeSelected(const QString& control) override;
    void kill() override;

private:
    const Lookup* lookupOf(const QString& control, bool button) const;
    Accept lookUp(const Lookup& l, bool accepting);
    void pick(const Lookup& l, bool accepting, bool fromButton);
    void takePick(const Lookup& l, db::Response r, bool fromButton);
    void composeFullName(bool write);
    void totalAndRegister();
    void print(bool receipt);
    void browsePhoto();
    void runPhotoEditor();

    const OfficialFeatures& features_;
    fw::PicBrowse browser_;
    competitors::PictureViews views_;
    std::vector<db::TableId> opened_; // the lookups' tables this form opened
    QString lastLookup_; // the lookup field whose picker just answered: its next selection is no new entering
};

// Registers the four windows.
void registerOfficials(fw::Runtime& rt);

} // namespace qv::arenadesk::officials
