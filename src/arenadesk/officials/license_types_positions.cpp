#include "arenadesk/officials/license_types_positions.h"

#include "arenadesk/window_head.h"
#include "database/fields/LicenseTypes.h"
#include "database/fields/Positions.h"
#include "framework/form.h"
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
    const int w = l.listSize.w, h = l.listSize.h;
    ListDecl d;
    d.name = QString::fromLatin1(l.list);
    d.table = l.table;
    d.form = QString::fromLatin1(l.form);

    d.window = windowHead(d.name, QString::fromLatin1(l.listCaption), l.listSize,
                          SystemMenu | MdiChild | Resizable | Maximizable);
    WindowDecl& win = d.window;

    // the orders are the pages of a sheet without its tab row; the drop list chooses among them
    ControlDecl sheet = control(ControlKind::Sheet, QStringLiteral("?CurrentTab"), {}, {4, 20, w - 8, h - 48});
    sheet.flags |= NoTabRow;
    QStringList entries;
    for (const char* o : l.orders) {
        sheet.children.push_back(control(ControlKind::Tab, {}, QStringLiteral("&") + QString::fromLatin1(o), {}));
        entries << QString::fromLatin1(o);
    }
    win.controls.push_back(sheet);
    win.controls.push_back(prompt(QStringLiteral("&Sort Order:"), {8, 6, 44, 10}));
    ControlDecl sort = tipped(control(ControlKind::DropList, QStringLiteral("?SortOrder"), {}, {56, 4, 140, 12}),
                              "Select the Sort Order");
    sort.from = entries.join(QLatin1Char('|'));
    win.controls.push_back(sort);
    win.controls.push_back(
        tipped(control(ControlKind::List, QStringLiteral("?Browse"), {}, {8, 26, w - 16, h - 60}), l.listTip));

    struct Button {
        const char* name;
        const char* text;
        const char* tip;
    };
    const Button buttons[] = {{"?Select", "&Select", "Select the Record"}, {"?View", "&View", "View Record"},
                              {"?Insert", "&Insert", "Insert a Record"},   {"?Change", "&Change", "Change the Record"},
                              {"?Delete", "&Delete", "Delete the Record"}, {"?Close", "&Close", "Close Window"}};
    int x = w - 6 * 52 - 4;
    for (const Button& b : buttons) {
        win.controls.push_back(
            tipped(button(QString::fromLatin1(b.name), QString::fromLatin1(b.text), {x, h - 20, 48, 14}), b.tip));
        x += 52;
    }

    d.controls.sortSheet = QStringLiteral("?CurrentTab");
    d.controls.sortDropList = QStringLiteral("?SortOrder");
    d.orders = {{QStringLiteral("&") + QString::fromLatin1(l.orders[0]), l.byId, stepLocator(l.id), {}, {}},
                {QStringLiteral("&") + QString::fromLatin1(l.orders[1]), l.byName, stepLocator(l.name), {}, {}},
                {QStringLiteral("&") + QString::fromLatin1(l.orders[2]), l.byInfo, stepLocator(l.info), {}, {}}};
    d.columns = {column(l.id, QString::fromLatin1(l.columns[0]), QStringLiteral("@n-14"), 64, Align::Right),
                 column(l.name, QString::fromLatin1(l.columns[1]), QString::fromLatin1(l.namePicture), 80),
                 column(l.info, QString::fromLatin1(l.columns[2]), QStringLiteral("@s150"), 80)};
    return d;
}

FormDecl formOf(const LookupList& l)
{
    FormDecl d;
    d.table = l.table;
    d.window = windowHead(QString::fromLatin1(l.form), QString::fromLatin1(l.formCaption), {0, 0, 358, 84},
                          SystemMenu | MdiChild | Resizable);
    WindowDecl& win = d.window;

    ControlDecl sheet = control(ControlKind::Sheet, QStringLiteral("?CurrentTab"), {}, {4, 4, 350, 58});
    ControlDecl page = control(ControlKind::Tab, {}, QStringLiteral("&1) General"), {});
    const Field fields[3] = {l.id, l.name, l.info};
    const char* pictures[3] = {"@n-14", l.namePicture, "@s150"};
    for (int i = 0; i < 3; ++i) {
        const int y = 20 + i * 14;
        page.children.push_back(prompt(QString::fromLatin1(l.prompts[i]), {10, y + 2, 66, 10}));
        page.children.push_back(
            entry(fieldName(fields[i]), QString::fromLatin1(pictures[i]), {80, y, i == 0 ? 64 : 268, 12}));
    }
    sheet.children.push_back(page);
    win.controls.push_back(sheet);
    int x = l.help ? 202 : 254;
    addOkCancel(win.controls, x, 66);
    if (l.help) {
        ControlDecl help =
            tipped(button(QStringLiteral("?Help"), QStringLiteral("&Help"), {x + 104, 66, 48, 14}), "See Help Window");
        help.anchor = MoveDown | MoveRight; // stays beside OK and Cancel
        win.controls.push_back(help);
        d.helpControl = QStringLiteral("?Help");
    }
    d.cancelControl = QStringLiteral("?Cancel");
    return d;
}

} // namespace

void registerLicenseTypesAndPositions(Runtime& rt)
{
    for (const LookupList& l : kLookups) {
        registerList(rt, listOf(l));
        registerForm(rt, formOf(l));
    }
}

} // namespace qv::arenadesk
