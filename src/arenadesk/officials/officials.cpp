/*
 * Declares the lists and forms of the technical officials and runs the live form. OfficialFeatures
 * and FormTexts choose which blocks officialForm lays out, so the registration, personal and
 * archive forms share one layout. registerOfficials ties the live declarations to OfficialForm,
 * which opens the lookup tables in initForm, works on the current record in its handlers and
 * closes those tables in kill. Control names link the two halves: acceptControl recognises a
 * button by the very name the layout gave it. Pickers and the picture browser answer through
 * callbacks, so steps that depend on their result stand inside those.
 */
#include "arenadesk/officials/officials.h"

#include <QApplication>
#include <QDir>

#include "arenadesk/window_head.h"
#include "database/fields/EquipoTecnico.h"
#include "database/fields/EquipoTecnicoHISTORICAL.h"
#include "database/fields/Globals.h"
#include "database/fields/LicenseTypes.h"
#include "database/fields/Positions.h"
#include "database/fields/TournamentInfo.h"
#include "database/fields/TournamentList.h"
#include "framework/builder.h"
#include "framework/frames.h"
#include "framework/list.h"
#include "framework/outside_program.h"

namespace qv::arenadesk::officials {

using namespace qv::db;
using namespace qv::fw;

namespace {

// The registered factories keep pointers to these two records, so they have to live as long as the
// program does. Their flags are given by position, in the order of OfficialFeatures' members.
const OfficialFeatures kRegistration = {"BrowseEquipoTecnico", "UpdateEquipoTecnico", true, true, true, true, false};
const OfficialFeatures kPersonal = {
    "BrowseEquipoTecnicoEdit", "UpdateEquipoTecnicoEdit", false, false, false, false, true};

// These names are shared by officialForm, which creates the buttons, and acceptControl, which
// compares against them; a button under another name would fall through to the last return there
// and do nothing.
const QString kTotalAndRegister = QStringLiteral("?TotalAndRegister");
const QString kPrintPass = QStringLiteral("?PrintIDPass");
const QString kPrintReceipt = QStringLiteral("?PrintReceipt");
const QString kPhotoEditor = QStringLiteral("?PhotoEditor");
const QString kPhotoEditorProgram = QStringLiteral("QuorvixPhotoeditorABC.exe ");

const competitors::PictureSlot& photoSlot()
{
    static const competitors::PictureSlot slot = {f::ET::PICTUREFILENAME, "?PhotoPanel",      "?PhotoImage", "?XPBBTN",
                                                  "Picture Browse...",    "Image File Name:", nullptr};
    return slot;
}

QString clipped(QString s)
{
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A control is named after its field with "?" in front. This gives the names of the live table
// only; useOf serves either table.
QString controlOf(Field f)
{
    return QStringLiteral("?") + fieldName(f);
}

// ------------------------------------------------------------------------------------------------ the lists

ListDecl officialsList(const OfficialFeatures& o)
{
    ListFrame frame;
    frame.name = QString::fromLatin1(o.list);
    frame.listTip = QStringLiteral("Browsing the EquipoTecnico file");
    frame.width = 560;
    frame.height = 300;
    frame.select = false; // never called to pick
    // The two lists differ in more than their width: three orders and a search here, eight orders
    // and no search in the other branch. The tabs are matched by index with the orders below, so
    // both have to be changed together.
    if (o.search) {
        frame.caption = QStringLiteral("Technical officials");
        frame.tabs = {QStringLiteral("&1) ID Technical officials"), QStringLiteral("&2) Last name"),
                      QStringLiteral("&3) Name")};
        frame.search = true;
        frame.searchVariable = QStringLiteral("FuzzyQuery9");
    } else {
        frame.caption = QStringLiteral("Browse the Technical officials");
        frame.width = 680;
        frame.tabs = {QStringLiteral("&1) ID Technical officials"),
                      QStringLiteral("&2) Event code"),
                      QStringLiteral("&3) Title"),
                      QStringLiteral("&4) License Type"),
                      QStringLiteral("&5) Position"),
                      QStringLiteral("&6) Full Name"),
                      QStringLiteral("&7) Last name"),
                      QStringLiteral("&8) Name")};
    }

    ListDecl d = listFrame(frame);
    d.table = t::EquipoTecnico;
    d.form = QString::fromLatin1(o.form);
    if (o.search) {
        const std::pair<Key, Field> orders[] = {{k::ET::KEYIDEQUIPOTECNICO, f::ET::IDEQUIPOTECNICO},
                                                {k::ET::APELLIDOKEY, f::ET::APELLIDO},
                                                {k::ET::NOMBREKEY, f::ET::NOMBRE}};
        for (int i = 0; i < 3; ++i)
            d.orders.push_back({frame.tabs[i], orders[i].first, stepLocator(orders[i].second), {}, {}});
        d.columns = {column(f::ET::IDEQUIPOTECNICO, QStringLiteral("ID Technical officials"), QStringLiteral("@n6"), 64,
                            Align::Right)};
        const std::pair<Field, const char*> shown[] = {{f::ET::NOMBRE, "Name"},       {f::ET::APELLIDO, "Last name"},
                                                       {f::ET::DIRECCION, "Address"}, {f::ET::LICENSIA, "Licensia"},
                                                       {f::ET::PAIS, "Country"},      {f::ET::CIUDAD, "City"},
                                                       {f::ET::ZIP, "Zip"},           {f::ET::CELULAR, "Cellular"}};
        for (const auto& [field, title] : shown)
            d.columns.push_back(column(field, QString::fromLatin1(title),
                                       field == f::ET::ZIP ? QStringLiteral("@s10") : QStringLiteral("@s20"),
                                       field == f::ET::CIUDAD ? 44 : 80));
        // The search covers the same nine fields that the columns show.
        d.search.fields = {f::ET::IDEQUIPOTECNICO, f::ET::NOMBRE,   f::ET::APELLIDO,
                           f::ET::DIRECCION,       f::ET::LICENSIA, f::ET::PAIS,
                           f::ET::CIUDAD,          f::ET::ZIP,      f::ET::CELULAR};
        return d;
    }
    // Order i belongs to tab i. The event code is an order here although no column shows it.
    const std::pair<Key, Field> orders[] = {{k::ET::KEYIDEQUIPOTECNICO, f::ET::IDEQUIPOTECNICO},
                                            {k::ET::KEYCODIGODEEVENTO, f::ET::CODIGODEEVENTO},
                                            {k::ET::KEYTITLE, f::ET::TITLE},
                                            {k::ET::KEYLICENSETYPE, f::ET::LICENSETYPE},
                                            {k::ET::KEYPOSITION, f::ET::POSITION},
                                            {k::ET::KEYFULLNAMEC, f::ET::FULLNAMEC},
                                            {k::ET::APELLIDOKEY, f::ET::APELLIDO},
                                            {k::ET::NOMBREKEY, f::ET::NOMBRE}};
    for (int i = 0; i < 8; ++i)
        d.orders.push_back({frame.tabs[i], orders[i].first, stepLocator(orders[i].second), {}, {}});
    d.columns = {column(f::ET::IDEQUIPOTECNICO, QStringLiteral("ID"), QStringLiteral("@n6"), 64, Align::Right)};
    const std::pair<Field, const char*> shown[] = {
        {f::ET::NOMBRE, "Name"},         {f::ET::APELLIDO, "Last name"},
        {f::ET::FULLNAMEC, "Full Name"}, {f::ET::DIRECCION, "Address"},
        {f::ET::POSITION, "Positions"},  {f::ET::LICENSETYPE, "License Type"},
        {f::ET::TITLE, "Title"},         {f::ET::JOBDESCRIPTION, "Job Description"}};
    for (const auto& [field, title] : shown)
        d.columns.push_back(column(field, QString::fromLatin1(title), QStringLiteral("@s60"), 80));
    return d;
}

// ------------------------------------------------------------------------------------------------ the forms

constexpr int kRow = 14;
// The sheet starts at x 4 and is 743 - 8 = 735 wide, so its outer edge lies at 739; entries stop
// six units before that.
constexpr int kRight = 733; // the right edge of the forms' sheet page

// What the live officials' forms and the archive's form differ in beside their features: the table (the archive's
// fields are the live ones' names under its own prefix), the caption, the heading, and the prompts and texts of the
// blocks.
struct FormTexts {
    TableId table;
    const char* prefix; // "ET" / "ET2"
    const char* heading;
    bool archive;            // the live official's ID and a logo in the heading; no photo, pickers or computing
    const char* position;    // the position's prompt (the archive's is a text beside the entry)
    const char* personal[4]; // weight, age, gender, height
    const char* payments;    // the payments' heading
    const char* checks[4];   // the four registration check boxes
    const char* tournament[7];
    const char* datePicture;
};

const FormTexts kLiveTexts = {
    t::EquipoTecnico,
    "ET",
    "Technical team:",
    false,
    "Positions:",
    {"Weight:", "Age:", "Gender:", "Height:"},
    "Registration and payment",
    {"Registration as a judge", "Registration as a referee", "Registration as an official", "Other registration feeds"},
    {"Event code:", "Tournament name:", "Organization name:", "Sponsor name:", "Event date:", "Event director:",
     "Event technical director:"},
    "@d17"};

const FormTexts kArchiveTexts = {
    t::EquipoTecnicoHISTORICAL,
    "ET2",
    "Equipo Tecnico:",
    true,
    "Position",
    {"&Peso:", "&Edad:", "&Sexo:", "&Estatura:"},
    "RISTRACTION PAYMENT",
    {"Registratio Judge", "Registratio Referee", "Registratio Official", "Other Registration Fees"},
    {"Codigo De Evento:", "&Nombre Torneo:", "&Nombre Organizacion:", "&Nombre Empresa:", "&Fecha Evento:",
     "Nombre Del Director Evento:", "Nobre Director Tecnico:"},
    "@D17"};

// The name a live official's field has in the form's table.
QString useOf(const FormTexts& t, Field f)
{
    // Everything after the first colon is kept and the prefix replaced, so a field named ET:X
    // becomes ET2:X for the archive. This works only for fields that both tables name alike; the
    // archive's own ID field is written out in officialForm.
    return QString::fromLatin1(t.prefix) + QLatin1Char(':') + fieldName(f).section(QLatin1Char(':'), 1);
}

struct Row {
    Field field;
    const char* prompt;
    const char* picture;
    int width;
};

// Prompt and entry rows from (x, y) inside `into`; returns the y below them.
int addRows(std::vector<ControlDecl>& into, const FormTexts& t, int x, int y, int promptWidth,
            std::initializer_list<Row> rows)
{
    for (const Row& r : rows) {
        ControlDecl p = prompt(QString::fromLatin1(r.prompt), {x, y + 2, promptWidth, 10});
        if (t.archive && r.field == f::ET::POSITION)
            p.kind = ControlKind::String; // a text, not the entry's prompt
        into.push_back(p);
        // With x 526 and a prompt of 80 the entry starts at 610 and has 733 - 610 = 123 units, so
        // a width of 124 is cut to 123. With the archive's prompt of 100 it starts at 630 and 103
        // remain.
        const int ex = x + promptWidth + 4;
        // no entry runs past the sheet's right edge
        into.push_back(
            entry(useOf(t, r.field), QString::fromLatin1(r.picture), {ex, y, std::min(r.width, kRight - ex), 12}));
        y += kRow;
    }
    return y;
}

// lookupOf appends the same "Pick" to find the lookup when the button is accepted, so the suffix
// has to agree there, here and in the viewDisabled entries.
ControlDecl lookupButton(Field f, At at)
{
    return button(controlOf(f) + QStringLiteral("Pick"), QStringLiteral("..."), at);
}

ControlDecl logo(At at)
{
    ControlDecl c = control(ControlKind::Image, {}, {}, at);
    c.icon = QStringLiteral("qvn.png");
    return c;
}

// Lays the form out from a few anchors: sheetY depends on the print buttons, top on sheetY, and
// the blocks of the page on top. The features decide which blocks exist, the texts decide the
// table and wording, and a block that is left out does not move the others.
FormDecl officialForm(const OfficialFeatures& o, const FormTexts& t)
{
    const int w = 743;
    const int h = o.registration ? 451 : 401;
    const bool live = !t.archive;
    FormDecl d;
    d.table = t.table;
    d.window = windowHead(QString::fromLatin1(o.form),
                          t.archive        ? QStringLiteral("Form EquipoTecnico Historical")
                          : o.registration ? QStringLiteral("This form is for the officials and technical personnel "
                                                            "proceeding on this event")
                                           : QStringLiteral("Technical team information Edit"),
                          {0, 0, w, h}, SystemMenu | MdiChild | Resizable);
    d.window.savePosition = false;
    if (t.archive)
        d.numberInCaption = false; // the caption is the action alone
    else
        d.captionIsAction = false; // the caption keeps its text; the status bar says what is done
    std::vector<ControlDecl>& win = d.window.controls;
    auto use = [&t](Field f) { return useOf(t, f); };
    auto controlName = [&t](Field f) { return QLatin1Char('?') + useOf(t, f); };

    // The print buttons occupy y 4 to 18, so the sheet starts at 22 when they are present and at 4
    // otherwise. Its bottom stays at h - 24 either way: for a height of 451 with printing it is
    // 451 - 22 - 24 = 405 high and ends at 427, above the closing buttons at 432.
    const int sheetY = o.printing ? 22 : 4;
    ControlDecl sheet =
        fw::control(ControlKind::Sheet, QStringLiteral("?CurrentTab"), {}, {4, sheetY, w - 8, h - sheetY - 24});
    ControlDecl general = fw::control(ControlKind::Tab, {}, QStringLiteral("&1) General"), {});
    std::vector<ControlDecl>& g = general.children;
    const int top = sheetY + 18;

    g.push_back(prompt(QString::fromLatin1(t.heading), {12, top + 2, 60, 10}));
    if (live) {
        g.push_back(entry(use(f::ET::IDEQUIPOTECNICO), QStringLiteral("@n6"), {76, top, 40, 12}).with(ReadOnly | Skip));
    } else {
        // the ID of the live official the row was archived from
        g.push_back(prompt(QStringLiteral("ID M Equipo Tecnico:"), {124, top + 2, 74, 10}));
        g.push_back(entry(QStringLiteral("ET2:IDMEquipoTecnico"), QStringLiteral("@n-14"), {202, top, 60, 12}));
    }

    // the official
    ControlDecl official =
        fw::control(ControlKind::Group, {}, QStringLiteral("OFFICIAL INFORMATION"), {8, top + 16, 300, 12 * kRow + 18});
    // Twelve rows follow, 12 * 14 = 168 units from top + 28 to top + 196, inside a group that ends
    // at top + 16 + 186 = top + 202.
    int y = top + 28;
    y = addRows(official.children, t, 14, y, 70,
                {{f::ET::NOMBRE, "&Name:", "@s45", 200},
                 {f::ET::APELLIDO, "&Last name:", "@s45", 200},
                 {f::ET::FULLNAMEC, "Full Name:", "@s60", 200},
                 {f::ET::TITLE, "Title:", "@s60", 200}});
    // The y of the position row is kept because its picker button is placed beside it further
    // down. The entry is 182 wide for that reason: it ends at 88 + 182 = 270, two units before the
    // button at 272.
    const int positionY = y;
    y = addRows(official.children, t, 14, y, 70,
                {{f::ET::POSITION, t.position, "@s100", 182}, {f::ET::LICENSIA, "Licensia:", "@s45", 200}});
    const int licenseY = y;
    const char* const personal = t.archive ? "@S20" : "@s20";
    y = addRows(official.children, t, 14, y, 70,
                {{f::ET::LICENSETYPE, "License Type:", "@s60", 182},
                 {f::ET::JOBDESCRIPTION, "Job Description:", "@s100", 200},
                 {f::ET::PESO, t.personal[0], personal, 80},
                 {f::ET::EDAD, t.personal[1], personal, 80}});
    // addRows makes plain entries only, so the gender's prompt and drop list are placed by hand on
    // the same grid: 14 + 70 + 4 = 88.
    official.children.push_back(prompt(QString::fromLatin1(t.personal[2]), {14, y + 2, 70, 10}));
    ControlDecl gender = fw::control(ControlKind::DropList, {}, {}, {88, y, 80, 12});
    gender.use = use(f::ET::SEXO);
    gender.from = QStringLiteral("Male|#M|Female|#F|No Define|#ND");
    official.children.push_back(gender);
    y += kRow;
    addRows(official.children, t, 14, y, 70, {{f::ET::ESTATURA, t.personal[3], personal, 80}});
    if (live) {
        official.children.push_back(lookupButton(f::ET::POSITION, {272, positionY, 14, 12}));
        official.children.push_back(lookupButton(f::ET::LICENSETYPE, {272, licenseY, 14, 12}));
        d.viewDisabled << controlOf(f::ET::POSITION) + QStringLiteral("Pick")
                       << controlOf(f::ET::LICENSETYPE) + QStringLiteral("Pick");
    }
    g.push_back(official);
    // controlName carries the form's own prefix, so the archive's list is disabled under its ET2
    // name; controlOf would give the live one.
    d.viewDisabled << controlName(f::ET::SEXO);

    // the photo (the archive shows the logo in its place)
    if (live) {
        competitors::addPictureControls(g, photoSlot(), {316, top, 200, 234}, true); // a panel of 200 by 200
        d.viewDisabled << QString::fromLatin1(photoSlot().browse);
    } else {
        g.push_back(logo({376, top + 60, 80, 40}));
    }
    if (o.photoEditor) {
        // below "Picture Browse..." and its file name
        g.push_back(button(kPhotoEditor, QStringLiteral("Photo Editor and Capture"), {316, top + 238, 96, 14}));
        d.viewDisabled << kPhotoEditor;
    }

    // the address
    g.push_back(fw::control(ControlKind::String, {}, QStringLiteral("ADDRESS INFORMATION"), {526, top, 200, 10}));
    ControlDecl address =
        fw::control(ControlKind::Group, {}, QStringLiteral("ADDRESS INFORMATION"), {524, top + 10, 210, 9 * kRow + 18});
    addRows(address.children, t, 530, top + 22, 50,
            {{f::ET::DIRECCION, "&Address:", "@s45", 144},
             {f::ET::CIUDAD, "&Citi:", "@s45", 144},
             {f::ET::PAIS, "&Country:", "@s45", 144},
             {f::ET::ZIP, "&Zip:", "@s10", 50},
             {f::ET::CELULAR, "&Cellular", "@P(###) ###-####P", 80},
             {f::ET::TELEFONO, "&Phone", "@P(###) ###-####P", 80},
             {f::ET::EMAIL1, "&Email 1:", "@s60", 144},
             {f::ET::EMAIL2, "&Email 2:", "@s60", 144},
             {f::ET::PAGINAWEB, "Pagina Web:", "@s45", 144}});
    g.push_back(address);

    if (o.registration) {
        // This starts at top + 208, six units below the official's group, so a row added there has
        // to move this block as well.
        int ry = top + 12 * kRow + 40;
        g.push_back(fw::control(ControlKind::String, {}, QString::fromLatin1(t.payments), {12, ry, 200, 10}));
        ry += 12;
        struct Pay {
            Field amount;
            const char* prompt;
            Field flag;
        };
        const Pay pays[] = {
            {f::ET::PAYREGISTRATIOJUDGE, "Pay Registratio Judge:", f::ET::REGISTRATIOJUDGE},
            {f::ET::PAYREGISTRATIOREFEREE, "Pay Registratio Referee:", f::ET::REGISTRATIOREFEREE},
            {f::ET::PAYREGISTRATIOOFFICIAL, "Pay Registratio Official:", f::ET::REGISTRATIOOFFICIAL},
            {f::ET::PAYOTHERREGISTRATIONFEES, "Pay Other Registration Fees:", f::ET::OTHERREGISTRATIONFEES}};
        // A row pairs an amount with its check box, whose caption comes from t.checks by the same
        // index, so pays and checks have to keep one order: judge, referee, official, other.
        for (size_t i = 0; i < std::size(pays); ++i) {
            const Pay& p = pays[i];
            g.push_back(prompt(QString::fromLatin1(p.prompt), {12, ry + 2, 100, 10}));
            g.push_back(entry(use(p.amount), QStringLiteral("@n$10.2B"), {116, ry, 56, 12}));
            g.push_back(checkBox(use(p.flag), QString::fromLatin1(t.checks[i]), {180, ry + 1, 120, 10}));
            ry += kRow;
        }
        g.push_back(prompt(QStringLiteral("Total:"), {12, ry + 2, 100, 10}));
        g.push_back(entry(use(f::ET::TOTAL), QStringLiteral("@n$10.2B"), {116, ry, 56, 12}));
        ry += kRow + 2;
        if (live) {
            ControlDecl total = button(kTotalAndRegister, QStringLiteral("Total and Register"), {116, ry, 90, 14});
            total.icon = QStringLiteral("SAVE.ICO");
            g.push_back(total);
            d.viewDisabled << kTotalAndRegister;
        }
    }

    if (o.tournament) {
        // The address group ends at top + 10 + 144 = top + 154, and this heading starts six units
        // below it.
        int ty = top + 9 * kRow + 34;
        g.push_back(fw::control(ControlKind::String, {}, QStringLiteral("TOURNAMENT INFORMATION"), {526, ty, 200, 10}));
        ty += 12;
        const int codeY = ty;
        const int promptW = t.archive ? 100 : 80;
        addRows(g, t, 526, ty, promptW,
                {{f::ET::CODIGODEEVENTO, t.tournament[0], "@s50", 106},
                 {f::ET::NOMBRETORNEO, t.tournament[1], "@s50", 124},
                 {f::ET::NOMBREORGANIZACION, t.tournament[2], "@s100", 124},
                 {f::ET::NOMBREEMPRESA, t.tournament[3], "@s50", 124},
                 {f::ET::FECHAEVENTO, t.tournament[4], t.datePicture, 60},
                 {f::ET::NOMBREDELDIRECTOREVENTO, t.tournament[5], "@s50", 124},
                 {f::ET::NOBREDIRECTORTECNICO, t.tournament[6], "@s50", 124}});
        if (live) {
            g.push_back(lookupButton(f::ET::CODIGODEEVENTO, {716, codeY, 14, 12}));
            d.viewDisabled << controlOf(f::ET::CODIGODEEVENTO) + QStringLiteral("Pick");
        }
    }
    // The live personal form gets both of these logos and the live registration form only the
    // first. The archive gets neither, as its logo stands in the photo's place.
    if (live)
        g.push_back(logo({316, h - 90, 80, 40}));
    if (!o.registration)
        g.push_back(logo({420, h - 90, 80, 40}));
    // push_back copies the page, so a control added to g after this line would not reach the
    // window. The same holds for the notes page and for the sheet itself below.
    sheet.children.push_back(general);

    ControlDecl notes = fw::control(ControlKind::Tab, {}, QStringLiteral("&2) Note:"), {});
    const std::pair<Field, const char*> memos[] = {
        {f::ET::NotaPagos, "Nota ID :"}, {f::ET::COMMENTS, "Comments:"}, {f::ET::MEMO1, "Memo 1:"}};
    int my = top;
    for (const auto& [field, text] : memos) {
        notes.children.push_back(prompt(QString::fromLatin1(text), {12, my + 2, 60, 10}));
        ControlDecl memo = fw::control(ControlKind::Text, {}, {}, {76, my, 420, 80});
        memo.use = use(field);
        notes.children.push_back(memo.with(VScroll));
        my += 90;
    }
    if (!o.registration)
        notes.children.push_back(logo({520, top, 80, 40}));
    sheet.children.push_back(notes);
    win.push_back(sheet);

    if (o.printing) {
        ControlDecl pass = button(kPrintPass, QStringLiteral("Print ID Pass"), {8, 4, 70, 14});
        pass.icon = QStringLiteral("SAVE.ICO");
        win.push_back(tipped(pass, QStringLiteral("Save Record")));
        ControlDecl receipt = button(kPrintReceipt, QStringLiteral("Print Receipt"), {82, 4, 70, 14});
        receipt.icon = QStringLiteral("SAVE.ICO");
        win.push_back(tipped(receipt, QStringLiteral("Save Record")));
        d.viewDisabled << kPrintPass; // "Print Receipt" prints under view too (without writing)
    }
    addOkCancel(win, w - 108, h - 19);
    // The two buttons exist in win only after addOkCancel, so their icons are set afterwards by
    // searching for the names.
    if (t.archive) // the archive's buttons carry their pictures
        for (ControlDecl& c : win) {
            if (c.name == QLatin1String("?OK"))
                c.icon = QStringLiteral("WAOK.ICO");
            if (c.name == QLatin1String("?Cancel"))
                c.icon = QStringLiteral("WACANCEL.ICO");
        }
    d.cancelControl = QStringLiteral("?Cancel");
    d.statusControl = {};
    return d;
}

// The archive's form: the layout of the registration form over the archive's table, with nothing that prints.
const OfficialFeatures kArchive = {
    "BrowseEquipoTecnicoHistory", "UpdateEquipoTecnicoHISTORICAL", false, true, true, false, false};

} // namespace

const OfficialFeatures& registrationFeatures()
{
    return kRegistration;
}

const OfficialFeatures& personalFeatures()
{
    return kPersonal;
}

FormDecl archivedOfficialForm()
{
    return officialForm(kArchive, kArchiveTexts);
}

// The total is the sum of the four amounts. The mark adds the four flags, the total and
// REGISTRACIONPAGOOTROS, and a sum of 1 or more becomes 5. A judge's flag of 1 with 25.00 paid
// gives a total of 25.00 and a sum of 26.00, hence the mark 5; with all at zero both stay 0; an
// amount of 0.50 alone leaves the mark at 0.50. Only the record in memory changes, and the caller
// has to write it.
void computeRegistration(Record& r)
{
    const DecimalValue total = r.dec(f::ET::PAYREGISTRATIOREFEREE) + r.dec(f::ET::PAYREGISTRATIOOFFICIAL) +
                               r.dec(f::ET::PAYOTHERREGISTRATIONFEES) + r.dec(f::ET::PAYREGISTRATIOJUDGE);
    DecimalValue mark = r.dec(f::ET::REGISTRATIOJUDGE) + r.dec(f::ET::REGISTRATIOREFEREE) +
                        r.dec(f::ET::REGISTRATIOOFFICIAL) + r.dec(f::ET::OTHERREGISTRATIONFEES) + total +
                        r.dec(f::ET::REGISTRACIONPAGOOTROS);
    if (mark >= DecimalValue::fromInt(1))
        mark = DecimalValue::fromInt(5);
    r.set(f::ET::TOTAL, total.rounded(2));
    r.set(f::ET::REGISTRAACTIVA1, mark.rounded(2));
}

// Both parts lose the blanks at their end and are joined by one blank, then the whole is cut to 30
// characters: a first name of 20 and a last name of 15 give 20 + 1 + 9, so six characters of the
// last name are dropped. With an empty first name the joining blank stays in front.
QString officialFullName(const QString& first, const QString& last)
{
    return (clipped(first) + QLatin1Char(' ') + clipped(last)).left(30);
}

// ------------------------------------------------------------------------------------------------ the form

// A field looked up in another table: its value, the picker, and the key it is found by.
struct OfficialForm::Lookup {
    Field field;
    const char* picker;
    TableId table;
    Field value;
    // The fetch runs on this key after value alone has been set in a cleared record, so it has to
    // be a key on that field.
    Key key;
    bool tournament; // the event code: the tournament's fields come with it
};

OfficialForm::OfficialForm(Runtime& rt, ThreadContext& ctx, FormDecl decl, const OfficialFeatures& features)
    : FormProcedure(rt, ctx, std::move(decl)), features_(features)
{
}

OfficialForm::~OfficialForm() = default;

const PicView* OfficialForm::photoView() const
{
    return views_.view(f::ET::PICTUREFILENAME);
}

namespace {

// The lookups in window order: position, licence type, event code.
const std::vector<OfficialForm::Lookup>& allLookups();

} // namespace

// Finds the lookup whose entry, or with button set whose picker button, bears this name; null for
// other controls. The event code is passed over when the form has no tournament block. The result
// points into the static list of allLookups, so it stays valid after the call.
const OfficialForm::Lookup* OfficialForm::lookupOf(const QString& control, bool button) const
{
    for (const Lookup& l : allLookups()) {
        if (l.tournament && !features_.tournament)
            continue;
        const QString name = controlOf(l.field) + (button ? QStringLiteral("Pick") : QString());
        if (same(control, name))
            return &l;
    }
    return nullptr;
}

// Opens the tables behind the lookups, the two tournament tables only when the form has that
// block. Those that open are noted in opened_, so that kill closes exactly these; a table that
// fails to open does not stop the form.
void OfficialForm::initForm()
{
    std::vector<TableId> tables;
    for (const Lookup& l : allLookups())
        if (!l.tournament || features_.tournament)
            tables.push_back(l.table);
    if (features_.tournament)
        tables.push_back(t::TournamentInfo);
    for (TableId t : tables)
        if (ctx().table(t).open().ok())
            opened_.push_back(t);
    browser_.init();
    browser_.setTitle(table().rec().str(f::ET::CAPTION));
    const QString folder = ctx().database().options().dataFolder;
    // Without a configured data folder the current directory is handed to the picture views
    // instead.
    views_.init(*window(), {&photoSlot()}, folder.isEmpty() ? QDir::currentPath() : folder);
    views_.show(table().rec());
}

// The rows are looked up afresh from the values now in the official's record. The event code is
// read here from TournamentInfo, whereas lookUp and the picker work with TournamentList.
void OfficialForm::takeRefresh(bool force)
{
    FormProcedure::takeRefresh(force);
    // the records behind the lookups come into the thread's buffers at every refresh; no control shows them
    const Record& r = table().rec();
    auto read = [this](TableId t, Field f, Key k, const Value& v) {
        Table& tab = ctx().table(t);
        if (!tab.isOpen())
            return;
        // Clearing first keeps values of the previous row from standing beside the searched one.
        // The result of the fetch is dropped, because an unknown value is no error here.
        tab.rec().clear();
        tab.rec().set(f, v);
        (void)tab.tryFetch(k);
    };
    if (features_.tournament)
        read(t::TournamentInfo, f::TOU::CODIGODEEVENTO, k::TOU::KEYCODIGODEEVENTO, r.value(f::ET::CODIGODEEVENTO));
    // and the position's and the licence type's rows
    for (const Lookup& l : allLookups())
        if (!l.tournament)
            read(l.table, l.value, l.key, r.value(l.field));
}

// Closes just the tables that initForm opened, and empties the list so that a second call would
// not close them again.
void OfficialForm::kill()
{
    for (TableId t : opened_)
        ctx().table(t).close();
    opened_.clear();
    browser_.kill();
    FormProcedure::kill();
}

// Entering a lookup field checks its value and opens the picker when it is blank or unknown.
// lastLookup_ breaks the loop this could cause: pick notes the field, and if that field is the
// next one selected, no lookup starts. Without the note a cancelled picker could open again as
// soon as the field is selected once more. The note is cleared at every selection, so a later
// entry looks up as usual.
void OfficialForm::takeSelected(const QString& control)
{
    FormProcedure::takeSelected(control);
    const bool again = same(control, lastLookup_);
    lastLookup_.clear();
    if (again || isViewOnly() || inAcceptPass() || isSaving())
        return;
    if (const Lookup* l = lookupOf(control, false))
        lookUp(*l, false);
}

// Entering (accepting = false) or leaving (true) a lookup field.
FormProcedure::Accept OfficialForm::lookUp(const Lookup& l, bool accepting)
{
    if (isViewOnly())
        return Accept::Done;
    // A blank value passes on leaving but opens the picker on entering. A value found in the table
    // needs no picker; on leaving the event code it also counts as picked, so that the
    // tournament's fields are copied, while on entering nothing is copied. A value not found opens
    // the picker in both cases.
    const Value v = table().rec().value(l.field);
    const bool blank = valueText(v).trimmed().isEmpty();
    if (accepting && blank)
        return Accept::Done;
    Table& source = ctx().table(l.table);
    source.rec().clear();
    source.rec().set(l.value, v);
    if (!blank && source.tryFetch(l.key).ok()) {
        if (accepting && l.tournament)
            takePick(l, Response::Completed, false);
        refresh();
        return Accept::Done;
    }
    pick(l, accepting, false);
    // Pending holds the acceptance back until the picker answers; pick's callback then goes on
    // with continueAccept, passing true only for a completed pick.
    return accepting ? Accept::Pending : Accept::Done;
}

void OfficialForm::pick(const Lookup& l, bool accepting, bool fromButton)
{
    lastLookup_ = controlOf(l.field);
    // The callback may run after this method has returned. The pointer it keeps leads into the
    // static list of allLookups, so it is still valid then.
    const Lookup* lookup = &l;
    callPicker(QString::fromLatin1(l.picker), [this, lookup, accepting, fromButton](Response r) {
        takePick(*lookup, r, fromButton);
        refresh();
        if (accepting)
            continueAccept(r == Response::Completed);
    });
}

// Copies the chosen row from the lookup table's buffer into the official's record, in memory only;
// the buffer has to hold that row already. After a cancel from the button, or for the position and
// licence type, nothing changes. After a cancel that followed entering or leaving the event code,
// the code stays and the six tournament fields are emptied, so that they do not describe some
// other event.
void OfficialForm::takePick(const Lookup& l, Response r, bool fromButton)
{
    if (isViewOnly())
        return;
    Record& rec = table().rec();
    const bool picked = r == Response::Completed;
    if (!picked && (fromButton || !l.tournament))
        return; // a cancelled pick changes nothing but the tournament's fields of an entered event code
    const Record& chosen = ctx().table(l.table).rec();
    if (picked)
        rec.set(l.field, chosen.value(l.value));
    if (!l.tournament)
        return;
    const std::pair<Field, Field> copied[] = {{f::ET::FECHAEVENTO, f::TOL::FECHAEVENTO},
                                              {f::ET::NOMBRETORNEO, f::TOL::NOMBRETORNEO},
                                              {f::ET::NOMBREDELDIRECTOREVENTO, f::TOL::NOMBREDELDIRECTOREVENTO},
                                              {f::ET::NOBREDIRECTORTECNICO, f::TOL::NOBREDIRECTORTECNICO},
                                              {f::ET::NOMBREEMPRESA, f::TOL::NOMBREEMPRESA},
                                              {f::ET::NOMBREORGANIZACION, f::TOL::NOMBREORGANIZACION}};
    for (const auto& [to, from] : copied)
        rec.set(to, picked ? chosen.value(from) : Value());
}

// Works by control name, picker buttons before entries. Actions that change the record do nothing
// under view, and a control that matches no branch is simply accepted.
FormProcedure::Accept OfficialForm::acceptControl(const QString& control)
{
    if (const Lookup* l = lookupOf(control, true)) {
        if (isViewOnly())
            return Accept::Done;
        window()->update();
        // The picker's table gets the value now in the field before the picker opens, and it opens
        // whether or not that value exists there.
        Table& source = ctx().table(l->table);
        source.rec().clear();
        source.rec().set(l->value, table().rec().value(l->field));
        pick(*l, false, true);
        return Accept::Done;
    }
    if (const Lookup* l = lookupOf(control, false))
        return lookUp(*l, true);
    // Outside the accept pass the composed name is written with the record at once; within the
    // pass it only goes into the record in memory and onto the window.
    if (same(control, controlOf(f::ET::APELLIDO)) || same(control, controlOf(f::ET::FULLNAMEC))) {
        composeFullName(!inAcceptPass());
        return Accept::Done;
    }
    if (same(control, QString::fromLatin1(photoSlot().browse))) {
        if (!isViewOnly())
            browsePhoto();
        return Accept::Done;
    }
    if (same(control, competitors::fileControl(photoSlot()))) {
        views_.show(photoSlot(), table().rec().str(f::ET::PICTUREFILENAME));
        return Accept::Done;
    }
    if (features_.registration && same(control, kTotalAndRegister)) {
        if (!isViewOnly())
            totalAndRegister();
        return Accept::Done;
    }
    if (features_.printing && same(control, kPrintPass)) {
        if (!isViewOnly())
            print(false);
        return Accept::Done;
    }
    // There is no view check here because print makes its own: under view the receipt is started
    // without a write.
    if (features_.printing && same(control, kPrintReceipt)) {
        print(true);
        return Accept::Done;
    }
    if (features_.photoEditor && same(control, kPhotoEditor)) {
        if (!isViewOnly())
            runPhotoEditor();
        return Accept::Done;
    }
    return Accept::Done;
}

bool OfficialForm::beforeSave()
{
    composeFullName(false); // whatever button saves, the full name is the composed one
    return true;
}

// The full name is derived from the first and last name, so a text typed into its own entry is
// replaced when that entry is accepted. Under view the stored name is left alone.
void OfficialForm::composeFullName(bool write)
{
    if (isViewOnly())
        return;
    Record& r = table().rec();
    r.set(f::ET::FULLNAMEC, officialFullName(r.str(f::ET::NOMBRE), r.str(f::ET::APELLIDO)));
    if (write)
        (void)writeRecord();
    window()->display(controlOf(f::ET::FULLNAMEC));
}

void OfficialForm::totalAndRegister()
{
    window()->update();
    computeRegistration(table().rec());
    (void)writeRecord();
    refresh(true);
    QApplication::beep();
}

void OfficialForm::print(bool receipt)
{
    window()->update();
    if (!isViewOnly()) {
        if (receipt)
            totalAndRegister(); // the receipt shows the total and mark as they are written now
        else
            (void)writeRecord();
    }
    // start gets only the report's name, so the official's ID travels in this global and has to be
    // set before the report is started.
    ctx().globals().set(g::GLO_PrintIDOfficialPass, table().rec().lng(f::ET::IDEQUIPOTECNICO));
    start(receipt ? QStringLiteral("ReportPrintIDOfficialPassReceipt") : QStringLiteral("ReportPrintIDOfficialPass"));
    refresh(true);
    if (receipt && !isViewOnly())
        save(true); // the receipt makes an inserted official final: the form goes on as a change
}

void OfficialForm::browsePhoto()
{
    window()->update();
    const Record& r = table().rec();
    browser_.setTitle(r.str(f::ET::CAPTION));
    browser_.ask(r.str(f::ET::FILEMASK), r.str(f::ET::DEFAULTPICTUREPATH), r.str(f::ET::PICTUREFILENAME),
                 whileOpen([this](bool chosen, const QString& name) {
                     // A cancelled choice leaves the file name as it was; the entry, the picture
                     // and the selection are set again from the record either way.
                     if (chosen)
                         table().rec().set(f::ET::PICTUREFILENAME, name);
                     const QString entry = competitors::fileControl(photoSlot());
                     window()->display(entry);
                     views_.show(photoSlot(), table().rec().str(f::ET::PICTUREFILENAME));
                     window()->select(entry);
                 }),
                 window()->widget(), 256);
}

void OfficialForm::runPhotoEditor()
{
    window()->update();
    runOutsideProgram(kPhotoEditorProgram, [this](const QString& text) {
        ask({window()->widget()->windowTitle(), text, {}, true});
    });
    refresh();
}

namespace {

// Built at the first call and kept to the end of the program, since pointers into it are held by
// pending picker callbacks. A new lookup outside the tournament block needs a row here and a
// lookupButton for the same field in officialForm; initForm, takeRefresh and lookupOf then cover
// it.
const std::vector<OfficialForm::Lookup>& allLookups()
{
    static const std::vector<OfficialForm::Lookup> all = {
        {f::ET::POSITION, "BrowsePOSITION", t::Positions, f::PSI::POSITIONS, k::PSI::KEYPositions, false},
        {f::ET::LICENSETYPE, "BrowseLICENSETYPE", t::LicenseTypes, f::LY::LICENSETYPE, k::LY::KEYLicenseType, false},
        {f::ET::CODIGODEEVENTO, "SelectTournamentList", t::TournamentList, f::TOL::CODIGODEEVENTO,
         k::TOL::KEYCODIGODEEVENTO, true},
    };
    return all;
}

} // namespace

void registerOfficials(Runtime& rt)
{
    // o points to a static record, so the lambdas may keep it after the loop. The form's
    // declaration sits in a LazyDecl shared by the windows opened from it, and the OfficialForm
    // constructor takes its FormDecl by value, so a window works on a declaration of its own. The
    // archive's form is not registered here.
    for (const OfficialFeatures* o : {&kRegistration, &kPersonal}) {
        registerList(rt, QString::fromLatin1(o->list), [o] { return officialsList(*o); });
        const fw::LazyDecl<FormDecl> d([o] { return officialForm(*o, kLiveTexts); });
        fw::registerProcedure(rt, QString::fromLatin1(o->form), [d, o](Runtime& r, ThreadContext& c) {
            return std::make_unique<OfficialForm>(r, c, *d, *o);
        });
    }
}

} // namespace qv::arenadesk::officials
