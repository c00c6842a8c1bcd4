/*
 * Builds a browse list and an edit form for each of two lookup tables with one shared pair of
 * builders. A row of kLookups holds what differs between them: names, table, fields, keys,
 * captions and pictures. listOf and formOf turn such a row into declarations, and
 * registerLicenseTypesAndPositions hands both to the runtime under the row's names. The list
 * refers to its form by name through d.form, so the same string has to serve for the form's
 * registration.
 */
#include "arenadesk/officials/license_types_positions.h"

#include "database/fields/LicenseTypes.h"
#include "database/fields/Positions.h"
#include "framework/frames.h"
#include "framework/list.h"

namespace qv::arenadesk {

using namespace qv::db;
using namespace qv::fw;

namespace {

// What tells the two pairs apart.
struct LookupList {
    const char* list;
    const char* form;
    TableId table;
    Field id, name, info;
    Key byId, byName, byInfo;
    const char* listCaption;
    At listSize;
    const char* listTip;
    const char* orders[3];   // page captions, without their "&"
    const char* columns[3];  // column headers
    const char* namePicture; // "@s60" / "@s100"
    const char* formCaption;
    const char* prompts[3];
    bool help;
};

// Rows are filled by position, so a member added to LookupList needs a value at the same place in
// both rows; id, name and info have to match byId, byName and byInfo one to one.
const LookupList kLookups[] = {
    {"BrowseLICENSETYPE",
     "UpdateLicenseTypes",
     t::LicenseTypes,
     f::LY::IDLICENSETYPE,
     f::LY::LICENSETYPE,
     f::LY::LICENSETYPEINFO,
     k::LY::keyIDLicenseType,
     k::LY::KEYLicenseType,
     k::LY::KEYLicenseTypeINFO,
     "Browse the License Types file",
     {0, 0, 606, 314},
     "Browsing the LicenseTypes file",
     {"1) ID License Type", "2) License Type", "3) License Type INFO"},
     {"ID License Type", "License Type", "License Type Info"},
     "@s60",
     "Form LicenseTypes",
     {"ID License Type:", "License Type:", "License Type Info:"},
     false},
    {"BrowsePOSITION",
     "UpdatePositions",
     t::Positions,
     f::PSI::IDPOSITIONS,
     f::PSI::POSITIONS,
     f::PSI::POSITIONSINFO,
     k::PSI::KEYIDPositions,
     k::PSI::KEYPositions,
     k::PSI::KEYPositionsINFO,
     "Browse the Positions file",
     {0, 0, 527, 352},
     "Browsing the Positions file",
     {"1) ID Positions", "2) Positions", "3) Positions INFO"},
     {"ID Positions", "Positions", "Positions Info"},
     "@s100",
     "Form Positions",
     {"ID Positions:", "Positions:", "Positions Info:"},
     true},
};

ListDecl listOf(const LookupList& l)
{
    // the orders are the pages of a sheet without its tab row; the drop list chooses among them
    ListFrame frame(QString::fromLatin1(l.list), QString::fromLatin1(l.listCaption), l.listSize.w, l.listSize.h);
    frame.listTip = QString::fromLatin1(l.listTip);
    for (const char* o : l.orders)
        frame.tabs << QStringLiteral("&") + QString::fromLatin1(o);
    frame.chooser = SortChooser::DropList;
    frame.buttons = ButtonPlace::Right;

    ListDecl d = listFrame(frame);
    d.table = l.table;
    d.form = QString::fromLatin1(l.form);
    // Each order takes its caption from the tab of the same index, so l.orders has to stay in the
    // sequence id, name, info.
    d.orders = {{frame.tabs[0], l.byId, stepLocator(l.id), {}, {}},
                {frame.tabs[1], l.byName, stepLocator(l.name), {}, {}},
                {frame.tabs[2], l.byInfo, stepLocator(l.info), {}, {}}};
    d.columns = {column(l.id, QString::fromLatin1(l.columns[0]), QStringLiteral("@n-14"), 64, Align::Right),
                 column(l.name, QString::fromLatin1(l.columns[1]), QString::fromLatin1(l.namePicture), 80),
                 column(l.info, QString::fromLatin1(l.columns[2]), QStringLiteral("@s150"), 80)};
    return d;
}

FormDecl formOf(const LookupList& l)
{
    FormFrame frame(QString::fromLatin1(l.form), QString::fromLatin1(l.formCaption), 358, 84);
    frame.promptWidth = 66;
    frame.help = l.help;
    frame.pages = {
        {"&1) General",
         {{l.id, l.prompts[0], "@n-14"}, {l.name, l.prompts[1], l.namePicture}, {l.info, l.prompts[2], "@s150"}}}};
    // 358 by 84: the three rows two units higher than the frame sets them, the buttons four
    FormDecl d = formFrame(l.table, frame);
    d.window.at.h = 84;
    // The sheet keeps its place and loses two units of height, while its rows, two levels down,
    // move up by two; the controls that sit directly in the window move up by four.
    for (ControlDecl& c : d.window.controls) {
        if (c.kind != ControlKind::Sheet) {
            c.at.y -= 4;
            continue;
        }
        c.at.h -= 2;
        for (ControlDecl& page : c.children)
            for (ControlDecl& row : page.children)
                row.at.y -= 2;
    }
    return d;
}

} // namespace

void registerLicenseTypesAndPositions(Runtime& rt)
{
    for (const LookupList& l : kLookups) {
        // The lambda copies the row and builds the list's declaration when it is called, whereas
        // the form's declaration is built right here, once, at registration.
        registerList(rt, QString::fromLatin1(l.list), [l] { return listOf(l); });
        registerForm(rt, formOf(l));
    }
}

} // namespace qv::arenadesk
