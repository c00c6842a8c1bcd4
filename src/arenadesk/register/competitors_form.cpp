#include "arenadesk/register/competitors_form.h"

#include <QDir>

#include "arenadesk/register/competitors_common.h"
#include "database/fields/Competidor.h"
#include "framework/runtime.h"

namespace qv::arenadesk::competitors {

using namespace qv::fw;
namespace f = db::f;

namespace {

// The competitor's own data and address as both forms prompt them: `idCaption` names the identification number,
// `wide` is the picture of the longer texts (instructor, modality, e-mails, web pages), `parent` the parent's name's.
std::vector<FieldRow> generalRows(const char* idCaption, const char* wide)
{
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
    addPictureControls(formPage(d, 0).children, pictures[0], {344, 22, 166, 246}, true);
    addPictureControls(formPage(d, 2).children, pictures[1], {12, 22, 244, 246}, true);
    addPictureControls(formPage(d, 2).children, pictures[2], {264, 22, 244, 246}, true);
    for (const PictureSlot& s : pictures)
        d.viewDisabled << QString::fromLatin1(s.browse);
    d.viewDisabled << QStringLiteral("?CM:SEXO");

    // the tournament the competitor registers for, the fees and the prints
    auto& payments = formPage(d, 3).children;
    registration::addTournamentControls(payments, {8, 20, 250, 112});
    registration::addPaymentControls(payments, {8, 136, 500, 112});
    registration::addReportButtons(payments, 266, 24);
    registration::addLookupButtons(formPage(d, 0).children);
    d.viewDisabled << registration::registrationViewDisabled();
    addCalendar(d, f::CM::FECHANACIMIENTO);
    return d;
}

// RegisterCompetidores, "Competitors registration Module": the same competitor on one page, with the photo.
FormDecl registrationForm()
{
    FormFrame frame(QStringLiteral("RegisterCompetidores"), QStringLiteral("Competitors registration Module"), 660,
                    420);
    frame.promptWidth = 112; // "Competitor identification number:" whole
    std::vector<FieldRow> rows = generalRows("Competitor identification number:", "@s45");
    for (const FieldRow& r : addressRows("@s45", "@s30"))
        rows.push_back(r);
    frame.pages = {{"&1) Info. General", std::move(rows), 2, 226}};
    FormDecl d = formFrame(db::t::Competidor, frame);
    auto& page = formPage(d, 0).children;
    registration::addLookupButtons(page);
    page.push_back(prompt(QStringLiteral("&Division:"), {238, 220, frame.promptWidth, 10}));
    page.push_back(entry(QStringLiteral("LOC:DIVISIONINFO"), QStringLiteral("@s45"),
                         {242 + frame.promptWidth, 218, 210 - frame.promptWidth, 12})
                       .with(ReadOnly | Skip));
    page.push_back(prompt(QStringLiteral("Nota Pagos:"), {12, 236, 70, 10}));
    page.push_back(entry(fieldName(f::CM::NotaPagos), QStringLiteral("@s250"), {86, 234, 366, 12}));
    addPictureControls(page, photoSlot(), {470, 22, 176, 180}, true);
    ControlDecl save = button(QStringLiteral("?SAVE"), QStringLiteral("Total and Register"), {470, 226, 80, 16});
    save.icon = QStringLiteral("SAVE.ICO");
    page.push_back(save);
    registration::addTournamentControls(page, {8, 252, 262, 112});
    registration::addPaymentControls(page, {274, 252, 378, 112});
    registration::addReportButtons(page, 470, 206);
    d.saveControl = QStringLiteral("?SAVE");
    d.captionIsAction = false; // "Competitors registration Module  (New)"
    d.viewDisabled << QString::fromLatin1(photoSlot().browse) << QStringLiteral("?CM:SEXO")
                   << registration::registrationViewDisabled();
    addCalendar(d, f::CM::FECHANACIMIENTO);
    return d;
}

} // namespace

CompetitorForm::CompetitorForm(Runtime& rt, db::ThreadContext& ctx, FormDecl decl, bool lookUpOnEntering)
    : RegistrationForm(rt, ctx, std::move(decl))
{
    setLookUpOnEntering(lookUpOnEntering);
}

CompetitorForm::~CompetitorForm() = default;

QString CompetitorForm::dataFolder()
{
    const QString folder = ctx().database().options().dataFolder;
    return folder.isEmpty() ? QDir::currentPath() : folder;
}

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

void CompetitorForm::takeRefresh(bool force)
{
    RegistrationForm::takeRefresh(force);
    if (views_.isReady())
        views_.show(table().rec());
}

void CompetitorForm::kill()
{
    browser_.kill();
    RegistrationForm::kill();
}

FormProcedure::Accept CompetitorForm::acceptControl(const QString& control)
{
    for (const PictureSlot* s : slots_) {
        if (control.compare(QString::fromLatin1(s->browse), Qt::CaseInsensitive) == 0) {
            if (!isViewOnly())
                browse(*s);
            return Accept::Done;
        }
        if (control.compare(fileControl(*s), Qt::CaseInsensitive) == 0) {
            views_.show(*s, table().rec().str(s->file));
            return Accept::Done;
        }
    }
    return RegistrationForm::acceptControl(control);
}

void CompetitorForm::browse(const PictureSlot& s)
{
    window()->update();
    const db::Record& r = table().rec();
    browser_.setTitle(r.str(f::CM::CAPTION));
    const PictureSlot* slot = &s;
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
    registerProcedure(rt, QStringLiteral("RegisterCompetidores"), [registration](Runtime& r, db::ThreadContext& c) {
        return std::make_unique<CompetitorForm>(r, c, *registration, true);
    });
}

} // namespace qv::arenadesk::competitors
