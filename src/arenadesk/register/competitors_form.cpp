/*
 * Declares two windows over the same competitor record and runs both with one procedure class.
 * competitorForm and registrationForm only describe controls; at init CompetitorForm asks its
 * window which picture panels exist and from then on serves just those slots. A chosen picture's
 * name goes from the browser into the record, then to the file entry and the picture view. The
 * record buffer is the state the steps share, so values have to reach it before a picture, the
 * flag or the browser is asked to use them.
 */
#include "arenadesk/register/competitors_form.h"

#include <QDir>
#include <QLabel>
#include <QPixmap>

#include "arenadesk/register/competitors_common.h"
#include "database/fields/Competidor.h"
#include "framework/flags.h"
#include "framework/runtime.h"

namespace qv::arenadesk::competitors {

using namespace qv::fw;
namespace f = db::f;

namespace {

// The competitor's own data and address as both forms prompt them: `idCaption` names the identification number,
// `wide` is the picture of the longer texts (instructor, modality, e-mails, web pages), `parent` the parent's name's.
std::vector<FieldRow> generalRows(const char* idCaption, const char* wide)
{
    // The record's number carries ReadOnly and Skip, unlike the identification number below it,
    // which is typed. The gender row has a null picture because it gives a list of items instead,
    // each text followed by its # code.
    return {{f::CM::IDCOMPETIDOR, "&Competitors number:", "@n6", ReadOnly | Skip},
            {f::CM::COMPETIDORNUMERO, idCaption, "@s20"},
            {f::CM::NOMBRECOM, "&Name:", "@s20"},
            {f::CM::APELLIDOCOM, "&Last name:", "@s20"},
            {f::CM::DOJONAME, "&Dojo Name:", "@s20"},
            {f::CM::NOMBREMAESTRO, "&Instructor name:", wide},
            {f::CM::DIVICION, "Division:", "@s20"},
            {f::CM::CATEGORIA, "&Category:", "@s20"},
            {f::CM::MODALIDAD, "Modality:", wide},
            {f::CM::RANGO, "&Belt Rank:", "@s20"},
            {f::CM::ESTATURA, "&Height:", "@s20"},
            {f::CM::FECHANACIMIENTO, "Date of birth:", "@d17"},
            {f::CM::EDAD, "&Age:", "@s20"},
            {f::CM::SEXO, "&Gender:", nullptr, 0, "Male|#M|Female|#F|No Define|#ND"},
            {f::CM::PESO, "&Weight", "@s20"},
            {f::CM::PAIS, "&Country:", "@s20"}};
}

// The telephone numbers: the digits typed, shown as a telephone number.
const char* const kPhone = "@P(###) ###-####P";

std::vector<FieldRow> addressRows(const char* wide, const char* parent)
{
    // The three telephone rows share kPhone, whose ten # places take one digit each: 5550001234
    // shows as (555) 000-1234.
    return {{f::CM::DIRECION, "Address:", "@s30"},
            {f::CM::PUEBLO, "Town:", "@s30"},
            {f::CM::CIUDAD, "&Citi:", "@s20"},
            {f::CM::PAISDIRECION, "Country:", "@s20"},
            {f::CM::ZIP, "zip:", "@s20"},
            {f::CM::TELEFONO, "Phone:", kPhone},
            {f::CM::CELULAR, "Cellular:", kPhone},
            {f::CM::EMAIL1, "&Email 1:", wide},
            {f::CM::EMAIL2, "&Email 2:", wide},
            {f::CM::PAGINAWEB, "Website:", wide},
            {f::CM::FACEBOOK, "Facebook:", wide},
            {f::CM::NOMBREDEPARIENTE, "Parent name:", parent},
            {f::CM::TELEFONODEPARIENTE, "Parent phone number:", kPhone}};
}

// Two pages are filled from rows; the other two are declared empty because their controls are
// placed by hand once formFrame has built the pages. formPage counts from 0, so index 2 is "&3) ID
// and Passport", and moving a page in the list means changing the indexes below.
FormDecl competitorForm()
{
    FormFrame frame(QStringLiteral("UpdateCompetidor"), QStringLiteral("Form Competidor"), 520, 300);
    frame.promptWidth = 70;
    frame.pages = {
        {"&1) General", generalRows("Identification number:", "@s45"), 1, 330},
        {"&2) Address and contact", addressRows("@s45", "@s30")},
        {"&3) ID and Passport", {}},
        {"&4) Tournament and Payments", {}},
    };
    FormDecl d = formFrame(db::t::Competidor, frame);

    // the photo beside the general data, the ID and passport pictures side by side on their own page
    const auto& pictures = pictureSlots();
    // The slots are taken by position: the first goes on the general page, the second and third on
    // the pictures' page. Those two are 244 wide from x 12 and x 264, which leaves 8 units between
    // them.
    addPictureControls(formPage(d, 0).children, pictures[0], {344, 22, 166, 246}, true);
    addPictureControls(formPage(d, 2).children, pictures[1], {12, 22, 244, 246}, true);
    addPictureControls(formPage(d, 2).children, pictures[2], {264, 22, 244, 246}, true);
    // The browse buttons are listed here by control name. acceptControl tests isViewOnly() as
    // well, so a press that still arrives opens no browser.
    for (const PictureSlot& s : pictures)
        d.viewDisabled << QString::fromLatin1(s.browse);
    d.viewDisabled << QStringLiteral("?CM:SEXO");

    // the tournament the competitor registers for, the fees and the prints
    auto& payments = formPage(d, 3).children;
    // The tournament box ends at x 258, which leaves room for the report buttons at 266, and at y
    // 132, just above the payments at 136.
    registration::addTournamentControls(payments, {8, 20, 250, 112});
    registration::addPaymentControls(payments, {8, 136, 500, 112});
    registration::addReportButtons(payments, 266, 24);
    registration::addLookupButtons(formPage(d, 0).children);
    d.viewDisabled << registration::registrationViewDisabled();
    addCalendar(d, f::CM::FECHANACIMIENTO);
    return d;
}

// One prompt and entry of a row of the registration form's groups: the prompt at `x`, `promptW` wide, the entry after
// it up to the end of its column (`end`) or `entryW` wide.
struct Cell {
    // A name instead of a db::Field, because some cells belong to no field of the record: the flag
    // image and LOC:DIVISIONINFO.
    QString use;
    // With nullptr no prompt is added, but `promptW` still shifts the entry to the right.
    const char* prompt;
    // Null for a drop list, which has `from` instead; null in both makes the cell an image.
    const char* picture;
    int x, promptW, end;
    unsigned flags = 0;
    const char* from = nullptr; // a drop list's items
    // 0 lets the entry run up to `end`; any larger value wins over `end`.
    int entryW = 0;
};

// Both columns lie inside a group that spans x 8 to 340. An entry is 11 high on a pitch of 12, so
// one unit stays free between rows.
constexpr int kColumnA = 14, kColumnB = 170, kColumnAEnd = 164, kColumnBEnd = 336;
constexpr int kPitch = 12, kEntryH = 11;

// A cell of the left column. With the default prompt width the entry starts at 14 + 54 + 2 = 70
// and is 164 - 70 = 94 wide. Callers change the returned copy where a cell needs something else.
Cell a(db::Field f, const char* prompt, const char* picture, int promptW = 54)
{
    return {fieldName(f), prompt, picture, kColumnA, promptW, kColumnAEnd};
}

// The same for the right column: by default the entry starts at 170 + 58 + 2 = 230 and is 106
// wide.
Cell b(db::Field f, const char* prompt, const char* picture, int promptW = 58)
{
    return {fieldName(f), prompt, picture, kColumnB, promptW, kColumnBEnd};
}

// A group of rows of one or two cells each, from `y` on; the group's height follows its rows.
ControlDecl cellGroup(const char* title, int y, const std::vector<std::vector<Cell>>& rows)
{
    // Eight rows give a height of 15 + 8 * 12 = 111. The competitor group at y 35 thus ends at 146
    // and the address group at 148 ends at 259. What follows has a fixed y, so one more row would
    // run 12 units into it.
    ControlDecl group = control(ControlKind::Group, {}, QString::fromLatin1(title),
                                {8, y, 332, 15 + static_cast<int>(rows.size()) * kPitch});
    int ry = y + 12;
    for (const std::vector<Cell>& row : rows) {
        for (const Cell& c : row) {
            if (c.prompt)
                group.children.push_back(prompt(QString::fromLatin1(c.prompt), {c.x, ry + 1, c.promptW, 10}));
            // The entry begins two units after the prompt's width, whether or not there is a
            // prompt.
            const int ex = c.x + c.promptW + 2;
            const At at{ex, ry, c.entryW > 0 ? c.entryW : c.end - ex, kEntryH};
            ControlDecl e;
            // `from` has to be tested first: the gender cell has a null picture too and would
            // otherwise fall through to the image case.
            if (c.from) {
                e = control(ControlKind::DropList, {}, {}, at);
                e.use = c.use;
                e.from = QString::fromLatin1(c.from);
            } else if (c.picture) {
                e = entry(c.use, QString::fromLatin1(c.picture), at);
            } else {
                e = control(ControlKind::Image, c.use, {}, at); // a picture the form shows
            }
            group.children.push_back(e.with(c.flags));
        }
        ry += kPitch;
    }
    return group;
}

// Ties the declared image to showFlag, which looks it up by this name. Only the registration form
// declares it.
const QString kFlagImage = QStringLiteral("?FLAGIMAGE");

// RegisterCompetidores, "Competitors registration Module": the report buttons, OK and Cancel along the top; on its
// one page the competitor ("Competitors info") over the address ("Direccion:") on the left, the photo, "Total and
// Register" and the amount due on the right, the payment note, then the tournament and the payments along the bottom.
FormDecl registrationForm()
{
    FormFrame frame(QStringLiteral("RegisterCompetidores"), QStringLiteral("Competitors registration Module"), 491,
                    386);
    frame.pages = {{"&1) Info. General", {}}};
    // The sheet starts at y 20 to leave the strip above it to the buttons, and keeps 4 units to
    // the window's sides: 4 + 483 + 4 = 491.
    frame.sheet = {4, 20, 483, 362};
    ButtonRowAt buttons;
    buttons.x = 180;
    buttons.y = 3;
    buttons.width = 44;
    frame.buttonsAt = buttons;
    FormDecl d = formFrame(db::t::Competidor, frame);
    d.window.icon = QStringLiteral("qvnICON.ico");
    d.window.savePosition = false;
    // These go into the window's own controls, not into the page's, since they stand above the
    // sheet.
    registration::addReportButtons(d.window.controls, 4, 3);

    auto& page = formPage(d, 0).children;
    const char* const gender = "Male|#M|Female|#F|No Define|#ND";
    // The first row departs from the columns so that the long second prompt fits. The number's
    // entry starts at 14 + 72 + 2 = 88 and, 32 wide, ends at 120; the next prompt starts at 124
    // and its entry at 236, which leaves 100 up to the column's end.
    Cell id = a(f::CM::IDCOMPETIDOR, "&Competitors number:", "@n6", 72);
    id.flags = ReadOnly | Skip;
    id.entryW = 32;
    Cell number = b(f::CM::COMPETIDORNUMERO, "Competitor identification number:", "@s20", 110);
    number.x = 124;
    Cell sex = a(f::CM::SEXO, "&Gender:", nullptr);
    sex.from = gender;
    Cell birth = a(f::CM::FECHANACIMIENTO, "Date of birth:", "@d17");
    birth.entryW = 56;
    // the category's division information beside the modality, never stored
    const Cell division{
        QStringLiteral("LOC:DIVISIONINFO"), "&Division:", "@s45", kColumnB, 58, kColumnBEnd, ReadOnly | Skip};
    page.push_back(
        cellGroup("Competitors info", 35,
                  {{id, number},
                   {a(f::CM::NOMBRECOM, "&Name:", "@s20"), b(f::CM::APELLIDOCOM, "&Last name:", "@s20")},
                   {a(f::CM::DOJONAME, "&Dojo Name:", "@s20"), b(f::CM::NOMBREMAESTRO, "&Instructor name:", "@s45")},
                   {a(f::CM::CATEGORIA, "&Category:", "@s20"), b(f::CM::DIVICION, "Division:", "@s20")},
                   {a(f::CM::MODALIDAD, "Modality:", "@s45"), division},
                   {a(f::CM::RANGO, "&Belt Rank:", "@s20"), b(f::CM::ESTATURA, "&Height:", "@s20")},
                   {birth, b(f::CM::EDAD, "&Age:", "@s20")},
                   {sex, b(f::CM::PESO, "&Weight", "@s20")}}));
    const char* const phone = "@P(###) ###-####P";
    Cell address = a(f::CM::DIRECION, "Address:", "@s30");
    // The address is alone in its row, so its entry runs across both columns, from 70 to 336.
    address.end = kColumnBEnd;
    // the flag of the country of origin
    const Cell flag{kFlagImage, "&Flag", nullptr, kColumnB, 24, kColumnBEnd, 0, nullptr, 24};
    // The last row pairs the country with its flag, an image 24 wide at x 170 + 24 + 2 = 196. It
    // has neither a picture nor items, which is what makes cellGroup create an image.
    page.push_back(cellGroup("Direccion:", 148,
                             {{address},
                              {a(f::CM::PUEBLO, "Town:", "@s30"), b(f::CM::CIUDAD, "&Citi:", "@s20")},
                              {a(f::CM::PAISDIRECION, "Country:", "@s20"), b(f::CM::ZIP, "zip:", "@s20")},
                              {a(f::CM::TELEFONO, "Phone:", phone), b(f::CM::CELULAR, "Cellular:", phone)},
                              {a(f::CM::EMAIL1, "&Email 1:", "@s45"), b(f::CM::EMAIL2, "&Email 2:", "@s45")},
                              {a(f::CM::PAGINAWEB, "Website:", "@s45"), b(f::CM::FACEBOOK, "Facebook:", "@s45")},
                              {a(f::CM::NOMBREDEPARIENTE, "Parent name:", "@s30"),
                               b(f::CM::TELEFONODEPARIENTE, "Parent phone number:", phone, 76)},
                              {a(f::CM::PAIS, "&Country:", "@s20"), flag}}));
    registration::addLookupButtons(page);

    page.push_back(prompt(QStringLiteral("Nota Pagos:"), {8, 263, 44, 10}));
    page.push_back(entry(fieldName(f::CM::NotaPagos), QStringLiteral("@s250"), {54, 262, 286, kEntryH}));

    // the photo, "Total and Register" with the logo beside it, the amount due
    addPictureControls(page, untitledPhotoSlot(), {344, 35, 139, 150}, true);
    // The name must stay equal to d.saveControl below, which makes this button the form's save
    // control.
    ControlDecl save = button(QStringLiteral("?SAVE"), QStringLiteral("Total and Register"), {344, 190, 80, 16});
    save.icon = QStringLiteral("SAVE.ICO");
    page.push_back(save);
    ControlDecl logo = control(ControlKind::Image, {}, {}, {428, 188, 55, 20});
    logo.icon = QStringLiteral("qvnICON2.png");
    page.push_back(logo);
    registration::addAmountDue(page, {344, 212, 112, 12});
    // computes without saving; below the window's design height
    page.push_back(registration::totalRegisterButton({344, 392, 70, 14}));

    registration::addTournamentControls(page, {8, 276, 180, 98}, kPitch);
    registration::PaymentLayout payments;
    payments.quantity = 22;
    payments.charge = 10;
    payments.cost = 39;
    payments.subtotal = 42;
    payments.gap = 2;
    payments.pitch = kPitch;
    // addAmountDue has already placed the amount under the save button, so the payments group must
    // not add it again.
    payments.amountDue = false;
    registration::addPaymentControls(page, {190, 276, 293, 98}, payments);

    d.saveControl = QStringLiteral("?SAVE");
    d.captionIsAction = false; // "Competitors registration Module  (New)"
    // Only the photo's browse button is listed, because this form has no ID or passport picture.
    d.viewDisabled << QString::fromLatin1(photoSlot().browse) << QStringLiteral("?CM:SEXO")
                   << registration::registrationViewDisabled();
    addCalendar(d, f::CM::FECHANACIMIENTO);
    return d;
}

} // namespace

// Serves both forms; `decl` decides which one. `lookUpOnEntering` is handed on after the base
// class is built and stays false for UpdateCompetidor.
CompetitorForm::CompetitorForm(Runtime& rt, db::ThreadContext& ctx, FormDecl decl, bool lookUpOnEntering)
    : RegistrationForm(rt, ctx, std::move(decl))
{
    setLookUpOnEntering(lookUpOnEntering);
}

CompetitorForm::~CompetitorForm() = default;

// Pictures and flags are both searched here. Without a configured folder the process's current
// directory is used, so the result is not empty on that account.
QString CompetitorForm::dataFolder()
{
    const QString folder = ctx().database().options().dataFolder;
    return folder.isEmpty() ? QDir::currentPath() : folder;
}

// Readies the browser and the picture views before the base class starts. Clearing slots_ keeps a
// repeated init from listing a slot twice. The list holds pointers into what pictureSlots()
// returns, so that list must stay in place as long as the form lives.
void CompetitorForm::initForm()
{
    browser_.init();
    slots_.clear();
    for (const PictureSlot& s : pictureSlots())
        if (window()->control(QString::fromLatin1(s.panel)))
            slots_.push_back(&s);
    views_.init(*window(), slots_, dataFolder());
    views_.show(table().rec());
    RegistrationForm::initForm();
}

// The base class refreshes first, so the pictures and the flag follow the values it leaves in the
// record. A refresh may come before the views are ready, hence the test; showFlag makes its own
// checks.
void CompetitorForm::takeRefresh(bool force)
{
    RegistrationForm::takeRefresh(force);
    if (views_.isReady())
        views_.show(table().rec());
    showFlag();
}

// The flag of the country of origin, where the form has its place and the data folder has its picture.
void CompetitorForm::showFlag()
{
    auto* image = qobject_cast<QLabel*>(window()->control(kFlagImage));
    // The cast yields nullptr when the window has no such control, as in UpdateCompetidor, so the
    // same refresh serves both forms.
    if (!image)
        return;
    // Trimming makes a country of blanks count as none, and then no file is searched for.
    const QString country = table().rec().str(f::CM::PAIS).trimmed();
    const QString file = country.isEmpty() ? QString() : findFlagFile(dataFolder(), flagPictureName(country));
    // Refreshes are frequent and the country seldom changes, so an unchanged file name saves
    // loading and scaling the picture again.
    if (file == shownFlag_)
        return;
    shownFlag_ = file;
    // An empty name or an unreadable file gives a null pixmap, and the label is then cleared so
    // that the previous country's flag does not stay. Otherwise the flag is fitted without
    // distortion: 300 by 200 in a label of 240 by 110 becomes 165 by 110.
    const QPixmap flag(file);
    image->setPixmap(flag.isNull() ? QPixmap()
                                   : flag.scaled(image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Ends the browser while the form its answer would go to still stands, then lets the base class
// close.
void CompetitorForm::kill()
{
    browser_.kill();
    RegistrationForm::kill();
}

// Handles two controls of each shown slot, the browse button and the file entry, and reports Done
// so that the base class does not treat them again. In view-only mode the button is still
// consumed, just without opening anything. Other controls go to the base class.
FormProcedure::Accept CompetitorForm::acceptControl(const QString& control)
{
    for (const PictureSlot* s : slots_) {
        if (control.compare(QString::fromLatin1(s->browse), Qt::CaseInsensitive) == 0) {
            if (!isViewOnly())
                browse(*s);
            return Accept::Done;
        }
        if (control.compare(fileControl(*s), Qt::CaseInsensitive) == 0) {
            // The name comes from the record, not from the entry, so this relies on the typed text
            // having been stored there already.
            views_.show(*s, table().rec().str(s->file));
            return Accept::Done;
        }
    }
    return RegistrationForm::acceptControl(control);
}

// Asks for a picture and returns; the answer arrives in the callback. When nothing was chosen, the
// record, the entry and the view stay as they were.
void CompetitorForm::browse(const PictureSlot& s)
{
    // Has to precede the reads below, since the title, mask, folder and present name are all taken
    // from the record.
    window()->update();
    const db::Record& r = table().rec();
    browser_.setTitle(r.str(f::CM::CAPTION));
    const PictureSlot* slot = &s;
    // The callback copies the slot's pointer, so it does not depend on this call's parameter. The
    // last argument is the field's length as the dictionary declares it, so a resized field needs
    // no change here.
    browser_.ask(r.str(f::CM::FILEMASK), r.str(f::CM::DEFAULTPICTUREPATH), r.str(s.file),
                 whileOpen([this, slot](bool chosen, const QString& name) {
                     if (chosen)
                         takeName(*slot, name);
                 }),
                 window()->widget(),
                 db::dictionary()
                     .tables()[static_cast<size_t>(s.file.table)]
                     .fields()[static_cast<size_t>(s.file.index)]
                     .type.length);
}

// The record is set first because display() is given only the control and must find the new name
// there. The view follows, and the cursor ends on the entry so that the name can be corrected.
void CompetitorForm::takeName(const PictureSlot& s, const QString& name)
{
    table().rec().set(s.file, name);
    const QString entry = fileControl(s);
    window()->display(entry);
    views_.show(s, name);
    window()->select(entry);
}

void registerCompetitorForm(Runtime& rt)
{
    registerForm<CompetitorForm>(rt, QStringLiteral("UpdateCompetidor"), competitorForm);
    // the registration form checks its lookup fields when the cursor enters them too
    const LazyDecl<FormDecl> registration(registrationForm);
    // The factory is written out to pass `true` for lookUpOnEntering. The lambda keeps its own
    // copy of the declaration holder, so it does not depend on the local variable.
    registerProcedure(rt, QStringLiteral("RegisterCompetidores"), [registration](Runtime& r, db::ThreadContext& c) {
        return std::make_unique<CompetitorForm>(r, c, *registration, true);
    });
}

} // namespace qv::arenadesk::competitors
