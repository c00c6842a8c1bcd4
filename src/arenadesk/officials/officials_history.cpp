// The officials' archive: BrowseEquipoTecnicoHistory lists the officials that the tournament reset archived in
// `EquipoTecnicoHISTORICAL` (eight orders from a drop list, a "Search All" shown with the first order), and
// UpdateEquipoTecnicoHISTORICAL shows, corrects or removes one archived official. The archive form computes nothing:
// its total, mark and full name are as archived or as typed.
#include <QTabBar>
#include <QTabWidget>

#include "arenadesk/officials/officials_history.h"
#include "arenadesk/officials/officials.h"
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
    };
    // "Search All" reads the shown columns
    d.form = QStringLiteral("UpdateEquipoTecnicoHISTORICAL");
    return d;
}

} // namespace

void registerOfficialsHistory(Runtime& rt)
{
    registerList<HistoryList>(rt, QStringLiteral("BrowseEquipoTecnicoHistory"), historyList);
    registerForm(rt, QStringLiteral("UpdateEquipoTecnicoHISTORICAL"), archivedOfficialForm);
}

} // namespace qv::arenadesk::officials
