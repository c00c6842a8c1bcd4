// The officials' archive: BrowseEquipoTecnicoHistory lists the officials that the tournament reset archived in
// `EquipoTecnicoHISTORICAL` (eight orders from a drop list, a "Search All" shown with the first order), and
// UpdateEquipoTecnicoHISTORICAL shows, corrects or removes one archived official. The archive form computes nothing:
// its total, mark and full name are as archived or as typed.
#include <QTabBar>
#include <QTabWidget>

#include "arenadesk/officials/officials_history.h"
#include "arenadesk/window_head.h"
#include "database/fields/EquipoTecnicoHISTORICAL.h"
#include "framework/builder.h"
#include "framework/frames.h"
#include "framework/list.h"

namespace qv::arenadesk::officials {

using namespace qv::db;
using namespace qv::fw;

namespace {

const QString kSearchGroup = QStringLiteral("?SearchGroup");

// The "Search All" group belongs to the first order's page: it shows only while that order is chosen.
class HistoryList : public ListProcedure {
public:
    using ListProcedure::ListProcedure;

protected:
    void init() override
    {
        ListProcedure::init();
        if (auto* sheet = qobject_cast<QTabWidget*>(window()->control(QStringLiteral("?CurrentTab")))) {
            // the tab bar tells every change of page, also those the list makes with the sheet's signals blocked
            connect(sheet->tabBar(), &QTabBar::currentChanged, this,
                    [this](int page) { window()->setHidden(kSearchGroup, page != 0); });
            window()->setHidden(kSearchGroup, sheet->currentIndex() != 0);
        }
    }
};

ListDecl historyList()
{
    ListFrame frame(QStringLiteral("BrowseEquipoTecnicoHistory"),
                    QStringLiteral("Browse the Equipo Tecnico HISTORICAL"), 675, 349);
    frame.listTip = QStringLiteral("Browsing the EquipoTecnicoHISTORICAL file");
    frame.tabs = {QStringLiteral("&1) ID Equipo Tecnico"),
                  QStringLiteral("&2) Codigo De Evento"),
                  QStringLiteral("&3) Title"),
                  QStringLiteral("&4) License Type"),
                  QStringLiteral("&5) Position"),
                  QStringLiteral("&6) Full Name"),
                  QStringLiteral("&7) Last Name"),
                  QStringLiteral("&8) Name")};
    frame.chooser = SortChooser::DropList;
    frame.search = true;
    frame.searchVariable = QStringLiteral("FuzzyQuery10");

    ListDecl d = listFrame(frame);
    d.window.controls.front().name = kSearchGroup; // the frame's first control is the "Search All" group
    d.window.savePosition = false;
    d.table = t::EquipoTecnicoHISTORICAL;
    const std::pair<Key, Field> orders[] = {{k::ET2::KeyIDEquipoTecnico, f::ET2::IDEquipoTecnico},
                                            {k::ET2::KeyCodigoDeEvento, f::ET2::CodigoDeEvento},
                                            {k::ET2::KEYTitle, f::ET2::Title},
                                            {k::ET2::KEYLicenseType, f::ET2::LicenseType},
                                            {k::ET2::KEYPosition, f::ET2::Position},
                                            {k::ET2::KEYFullNameC, f::ET2::FullNameC},
                                            {k::ET2::ApellidoKey, f::ET2::Apellido},
                                            {k::ET2::NombreKey, f::ET2::Nombre}};
    for (int i = 0; i < 8; ++i)
        d.orders.push_back({frame.tabs[i], orders[i].first, stepLocator(orders[i].second), {}, {}});
    d.columns = {
        column(f::ET2::CodigoDeEvento, QStringLiteral("Event code"), QStringLiteral("@s20"), 70, Align::Right),
        column(f::ET2::FechaEvento, QStringLiteral("Event date"), QStringLiteral("@d17"), 50, Align::Right),
        column(f::ET2::NombreTorneo, QStringLiteral("Tournament name"), QStringLiteral("@s50"), 150, Align::Right),
        column(f::ET2::IDEquipoTecnico, QStringLiteral("ID History"), QStringLiteral("@n6"), 40, Align::Center),
        column(f::ET2::IDMEquipoTecnico, QStringLiteral("ID MET"), QStringLiteral("@n-6"), 35, Align::Center),
        column(f::ET2::IDMEquipoTecnicoCounter, QStringLiteral("ID MTC"), QStringLiteral("@n-6"), 35, Align::Center),
        column(f::ET2::RegistraActiva1, QStringLiteral("Activ"), QStringLiteral("@n-6"), 35),
        column(f::ET2::Total, QStringLiteral("Total"), QStringLiteral("@N$10.2"), 35),
        column(f::ET2::Nombre, QStringLiteral("Name"), QStringLiteral("@s20"), 80),
        column(f::ET2::Apellido, QStringLiteral("Last names"), QStringLiteral("@s20"), 80),
        column(f::ET2::FullNameC, QStringLiteral("Full Name"), QStringLiteral("@s30"), 80),
        column(f::ET2::Direccion, QStringLiteral("Address"), QStringLiteral("@s20"), 80),
        column(f::ET2::Position, QStringLiteral("Positions"), QStringLiteral("@s100"), 80),
        column(f::ET2::LicenseType, QStringLiteral("License Type"), QStringLiteral("@s60"), 80),
        column(f::ET2::Title, QStringLiteral("Title"), QStringLiteral("@s60"), 80),
        column(f::ET2::JobDescription, QStringLiteral("Job Description"), QStringLiteral("@s100"), 80),
        matchColumn(),
    };
    // "Search All" reads the shown columns
    d.form = QStringLiteral("UpdateEquipoTecnicoHISTORICAL");
    return d;
}

FormDecl historyForm()
{
    FormFrame frame(QStringLiteral("UpdateEquipoTecnicoHISTORICAL"), QStringLiteral("Form EquipoTecnico Historical"),
                    743, 451);
    frame.promptWidth = 96;
    const char* phone = "@P(###) ###-####P";
    frame.pages = {
        {"&1) General",
         {{f::ET2::IDMEquipoTecnico, "ID M Equipo Tecnico:", "@n-14"},
          {f::ET2::Nombre, "&Name:", "@s45"},
          {f::ET2::Apellido, "&Last name:", "@s45"},
          {f::ET2::FullNameC, "Full Name:", "@s60"},
          {f::ET2::Title, "Title:", "@s60"},
          {f::ET2::Position, "Position", "@s100"},
          {f::ET2::LICENSIA, "Licensia:", "@s45"},
          {f::ET2::LicenseType, "License Type:", "@s60"},
          {f::ET2::JobDescription, "Job Description:", "@s100"},
          {f::ET2::PESO, "&Peso:", "@S20"},
          {f::ET2::EDAD, "&Edad:", "@S20"},
          {f::ET2::SEXO, "&Sexo:", nullptr, 0, "Male|#M|Female|#F|No Define|#ND"},
          {f::ET2::ESTATURA, "&Estatura:", "@S20"},
          {f::ET2::Direccion, "&Address:", "@s45"},
          {f::ET2::CIUDAD, "&Citi:", "@s45"},
          {f::ET2::PAIS, "&Country:", "@s45"},
          {f::ET2::ZIP, "&Zip:", "@s10"},
          {f::ET2::CELULAR, "&Cellular", phone},
          {f::ET2::TELEFONO, "&Phone", phone},
          {f::ET2::EMAIL1, "&Email 1:", "@s60"},
          {f::ET2::EMAIL2, "&Email 2:", "@s60"},
          {f::ET2::PAGINAWEB, "Pagina Web:", "@s45"},
          {f::ET2::PAYREGISTRATIOJUDGE, "Pay Registratio Judge:", "@n$10.2B"},
          {f::ET2::PAYREGISTRATIOREFEREE, "Pay Registratio Referee:", "@n$10.2B"},
          {f::ET2::PAYREGISTRATIOOFFICIAL, "Pay Registratio Official:", "@n$10.2B"},
          {f::ET2::PAYOTHERREGISTRATIONFEES, "Pay Other Registration Fees:", "@n$10.2B"},
          {f::ET2::Total, "Total:", "@n$10.2B"},
          {f::ET2::CodigoDeEvento, "Codigo De Evento:", "@s50"},
          {f::ET2::NombreTorneo, "&Nombre Torneo:", "@s50"},
          {f::ET2::NOMBREORGANIZACION, "&Nombre Organizacion:", "@s100"},
          {f::ET2::NOMBREEMPRESA, "&Nombre Empresa:", "@s50"},
          {f::ET2::FechaEvento, "&Fecha Evento:", "@D17"},
          {f::ET2::NOMBREDELDIRECTOREVENTO, "Nombre Del Director Evento:", "@s50"},
          {f::ET2::NOBREDIRECTORTECNICO, "Nobre Director Tecnico:", "@s50"}},
         3},
        {"&2) Note:", {}},
    };
    FormDecl d = formFrame(t::EquipoTecnicoHISTORICAL, frame);
    d.window.savePosition = false;
    d.numberInCaption = false; // the caption is the action alone
    d.viewDisabled << QStringLiteral("?") + fieldName(f::ET2::SEXO);

    // the registration flags under the third column, the heading of the payments over them
    std::vector<ControlDecl>& general = formPage(d, 0).children;
    const int columnW = (frame.width - 16) / 3;
    const int x = 8 + 2 * columnW + 4;
    const int below = 22 + 10 * 14 + 6; // the third column holds ten rows
    const std::pair<Field, const char*> flags[] = {{f::ET2::REGISTRATIOJUDGE, "Registratio Judge"},
                                                   {f::ET2::REGISTRATIOREFEREE, "Registratio Referee"},
                                                   {f::ET2::REGISTRATIOOFFICIAL, "Registratio Official"},
                                                   {f::ET2::OTHERREGISTRATIONFEES, "Other Registration Fees"}};
    ControlDecl group = control(ControlKind::Group, {}, QStringLiteral("RISTRACTION PAYMENT"), {x, below, 160, 66});
    int y = below + 12;
    for (const auto& [field, text] : flags) {
        group.children.push_back(checkBox(fieldName(field), QString::fromLatin1(text), {x + 6, y, 140, 10}));
        y += 13;
    }
    general.push_back(group);
    ControlDecl logo = control(ControlKind::Image, {}, {}, {x, below + 76, 80, 40});
    logo.icon = QStringLiteral("qvn.png");
    general.push_back(logo);
    general.push_back(prompt(QStringLiteral("Equipo Tecnico:"), {x, below + 124, 80, 10}));

    std::vector<ControlDecl>& notes = formPage(d, 1).children;
    const std::pair<Field, const char*> memos[] = {
        {f::ET2::NotaPagos, "Nota ID :"}, {f::ET2::COMMENTS, "Comments:"}, {f::ET2::Memo1, "Memo 1:"}};
    int my = 24;
    for (const auto& [field, text] : memos) {
        notes.push_back(prompt(QString::fromLatin1(text), {12, my + 2, 60, 10}));
        ControlDecl memo = control(ControlKind::Text, {}, {}, {76, my, 420, 80});
        memo.use = fieldName(field);
        notes.push_back(memo.with(VScroll));
        my += 90;
    }
    return d;
}

} // namespace

void registerOfficialsHistory(Runtime& rt)
{
    registerList<HistoryList>(rt, QStringLiteral("BrowseEquipoTecnicoHistory"), historyList);
    registerForm(rt, QStringLiteral("UpdateEquipoTecnicoHISTORICAL"), historyForm);
}

} // namespace qv::arenadesk::officials
