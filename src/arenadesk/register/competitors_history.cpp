// The competitors' history: BrowseHistorical lists the registrations that the tournament reset archived in
// `Historical`, with a "Search All"; UpdateHistorical shows, corrects or removes one archived registration.
#include "arenadesk/register/competitors_common.h"
#include "database/fields/Historical.h"
#include "framework/list.h"

namespace qv::arenadesk::competitors {

using namespace qv::fw;
namespace f = db::f;
namespace k = db::k;

namespace {

// A single tab with a single order. Its caption is taken from frame.tabs, so the tab and the order
// cannot drift apart when the text changes.
ListDecl historyList()
{
    ListFrame frame(QStringLiteral("BrowseHistorical"), QStringLiteral("Browse Competitors Historical"), 640, 340);
    frame.listTip = QStringLiteral("Browsing the Historical file");
    frame.tabs = {QStringLiteral("&1) ID History")};
    frame.chooser = SortChooser::DropList;
    frame.search = true;

    ListDecl d = listFrame(frame);
    d.table = db::t::Historical;
    // Sorted by the archive's own number, with a step locator. The braces after it, where other
    // lists put an order's limits, are empty, so archived registrations of every tournament are
    // listed together.
    d.orders = {{frame.tabs.front(), k::HIS::KEYIDHISTORICALAUTO, stepLocator(), {}, {}}};
    // RESULTADOT is headed "Activ" here, while the form prompts the same field as "Registration
    // mark:". The widths add up to 663 before the match column, more than the window's 640, so
    // widening one column pushes the right-hand ones further out.
    d.columns = {
        column(f::HIS::CODIGODEEVENTO, QStringLiteral("Event code"), QStringLiteral("@s20"), 60),
        column(f::HIS::FECHAEVENTO, QStringLiteral("Event date"), QStringLiteral("@d17"), 50, Align::Right),
        column(f::HIS::NOMBRETORNEO, QStringLiteral("Tournament name"), QStringLiteral("@s50"), 110),
        column(f::HIS::IDHISTORICALAUTO, QStringLiteral("ID History"), QStringLiteral("@n6"), 40, Align::Center),
        column(f::HIS::IDCOMPETIDOR, QStringLiteral("IDC"), QStringLiteral("@n-6"), 30, Align::Center),
        column(f::HIS::FULLNAMEC, QStringLiteral("Full Name"), QStringLiteral("@s30"), 100),
        column(f::HIS::DOJONAME, QStringLiteral("Dojo"), QStringLiteral("@s20"), 60),
        column(f::HIS::DIVICION, QStringLiteral("Division"), QStringLiteral("@s20"), 48),
        column(f::HIS::CATEGORIA, QStringLiteral("Category"), QStringLiteral("@s20"), 45),
        column(f::HIS::MODALIDAD, QStringLiteral("Modality"), QStringLiteral("@s45"), 45),
        column(f::HIS::RESULTADOT, QStringLiteral("Activ"), QStringLiteral("@n-6"), 30, Align::Right),
        column(f::HIS::TOTALPAGO, QStringLiteral("Total"), QStringLiteral("@n$10.2"), 45, Align::Right),
        matchColumn(),
    };
    // Must equal the name given to registerForm below. It is a plain string, so a misspelling
    // still compiles.
    d.form = QStringLiteral("UpdateHistorical");
    return d;
}

// An archived registration as two pages of plain entries. Nothing in this declaration derives one
// value from another: the full name stands beside the first and last names, and the total beside
// the single costs, so whoever corrects a part must correct the composed value as well.
FormDecl historyForm()
{
    FormFrame frame(QStringLiteral("UpdateHistorical"), QStringLiteral("Form Historical"), 560, 200);
    frame.promptWidth = 80;
    // Telephone numbers and gender use plain text pictures here, unlike the register's forms with
    // their phone picture and drop list. A gender stored as M is therefore shown and edited as the
    // letter M. Only the history number is read-only and skipped; the competitor's number can be
    // changed.
    frame.pages = {
        {"&1) General",
         {{f::HIS::IDHISTORICALAUTO, "ID History:", "@n6", ReadOnly | Skip},
          {f::HIS::IDCOMPETIDOR, "Competitor ID:", "@n-6"},
          {f::HIS::NOMBRECOM, "&Name:", "@s20"},
          {f::HIS::APELLIDOCOM, "&Last name:", "@s20"},
          {f::HIS::FULLNAMEC, "Full Name:", "@s30"},
          {f::HIS::DOJONAME, "&Dojo Name:", "@s20"},
          {f::HIS::PAIS, "&Country:", "@s20"},
          {f::HIS::CIUDAD, "City:", "@s20"},
          {f::HIS::TELEFONO, "Phone:", "@s20"},
          {f::HIS::CELULAR, "Cellular:", "@s20"},
          {f::HIS::NOMBREDEPARIENTE, "Parent name:", "@s30"},
          {f::HIS::TELEFONODEPARIENTE, "Parent phone number:", "@s20"},
          {f::HIS::RANGO, "&Belt Rank:", "@s20"},
          {f::HIS::PESO, "&Weight:", "@s20"},
          {f::HIS::EDAD, "&Age:", "@s20"},
          {f::HIS::SEXO, "&Gender:", "@s20"},
          {f::HIS::DIVICION, "Division:", "@s20"},
          {f::HIS::CATEGORIA, "&Category:", "@s20"},
          {f::HIS::MODALIDAD, "Modality:", "@s45"}},
         2},
        {"&2) Tournament and payments",
         {{f::HIS::CODIGODEEVENTO, "Event Code:", "@s20"},
          {f::HIS::FECHAEVENTO, "&Tournament date:", "@d17"},
          {f::HIS::NOMBRETORNEO, "&Tournament name:", "@s50"},
          {f::HIS::NOMBREORGANIZACION, "&Organization:", "@s100"},
          {f::HIS::NOMBREEMPRESA, "&Company:", "@s50"},
          {f::HIS::NOMBREDELDIRECTOREVENTO, "Tournament director:", "@s50"},
          {f::HIS::NOBREDIRECTORTECNICO, "Technical director:", "@s50"},
          {f::HIS::NOTAPAGOS, "Nota Pagos:", "@s250"},
          {f::HIS::RESULTADOT, "Registration mark:", "@n-6"},
          {f::HIS::TOTALPAGO, "Total paid:", "@n$10.2"},
          {f::HIS::REGISTRACIONPAGOKATA, "Register and paid Kata", "@n-6"},
          {f::HIS::REGISTRACIONPAGOKUMITE, "Register and paid Kumite", "@n-6"},
          {f::HIS::REGISTRACIONPAGOEQUIPO, "Register and paid Team", "@n-6"},
          {f::HIS::REGISTRACIONPAGOALLEVENTS, "Register and paid All Event", "@n-6"},
          {f::HIS::REGISTRACIONPAGOOTROS, "Register and paid other", "@n-6"},
          {f::HIS::PAGOKATA, "Kata cost:", "@n$10.2"},
          {f::HIS::PAGOKUMITE, "Kumite cost:", "@n$10.2"},
          {f::HIS::PAGOEQUIPO, "Team cost:", "@n$10.2"},
          {f::HIS::PAGOALLEVENTS, "All events cost:", "@n$10.2"},
          {f::HIS::PAGOOTRO, "Other cost:", "@n$10.2"}},
         2},
    };
    // The rows name their fields one by one, and the table is given only here. It has to be the
    // table those fields belong to, as the list above uses it too.
    return formFrame(db::t::Historical, frame);
}

} // namespace

// Makes both windows known under the names by which they are called. The builders are handed over
// as functions, not as finished declarations, and each name must match the one inside its own
// frame as well as the list's d.form.
void registerHistoryWindows(Runtime& rt)
{
    registerList(rt, QStringLiteral("BrowseHistorical"), historyList);
    registerForm(rt, QStringLiteral("UpdateHistorical"), historyForm);
}

} // namespace qv::arenadesk::competitors
