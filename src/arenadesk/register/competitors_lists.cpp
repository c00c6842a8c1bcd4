// The two lists over the competitors: SelectCompetidor, the picker the event forms call, and BrowseCompetidor, the
// register list that adds, changes and deletes competitors through UpdateCompetidor and shows the highlighted
// competitor's photo. One declaration with a table of their differences.

#include "arenadesk/register/competitors_common.h"
#include "database/fields/Categoria.h"
#include "database/fields/Competidor.h"
#include "database/fields/Divisiones.h"
#include "database/fields/Dojo.h"
#include "arenadesk/competitor/pictures.h"
#include "framework/list.h"
#include "database/fields/Globals.h"

namespace qv::arenadesk::competitors {

using namespace qv::fw;
namespace f = db::f;
namespace k = db::k;

namespace {

// The pickers of the parent tables whose chosen row limits the division, dojo and category orders.
struct ParentPicker {
    // Matched in takeAccepted without regard to case.
    const char* control;
    const char* text;
    // The procedure called to choose the parent row; its name need not resemble the control's, as
    // the division's shows.
    const char* procedure;
};
// The order here is the order of the buttons from left to right.
const ParentPicker kParents[] = {
    {"?SelectDojo", "Select Dojo", "SelectDojo"},
    {"?SelectCategoria", "Seleciona Categoria", "SelectCategoria"},
    {"?SelectDivision", "Select Division", "SelectDivisiones"},
};

// The value that orders 13 and 14 compare EXTRA8 with, 1 for paid and 0 for not paid. Both use the
// same key and differ in nothing else but their captions.
BoundValue paid(int v)
{
    return constant(db::Value(std::int64_t{v}));
}

// The fourteen orders, in tab order.
std::vector<SortOrder> competitorOrders()
{
    // Limits two orders to the active tournament: 11 along the event code key, 12 along the full
    // name key, so that the names come sorted.
    const BoundValue active = global(db::g::ActiveTournamentCode);
    // Limits an order to the competitors whose field equals the one in the parent table's buffer.
    // The order thus depends on the row last chosen there, and the list must be reset when that
    // row changes.
    auto sameAs = [](db::Field field, db::Field chosen) {
        return where(field, db::CompareOp::Eq, bufferField(chosen), true);
    };
    // The tabs are made from these captions, so the position in this list is the position of the
    // tab. The orders limited to one value have no locator, except 12, which can still be searched
    // by name.
    return {
        {QStringLiteral("&1)Competitor ID number"), k::CM::KEYNUMERORECORDID, stepLocator(f::CM::IDCOMPETIDOR), {}, {}},
        {QStringLiteral("&2) Sort by Name"), k::CM::NOMBREKEY, incrementalLocator(), {}, {}},
        {QStringLiteral("&3) Sort by last name"), k::CM::APELLIDOKEY, incrementalLocator(), {}, {}},
        {QStringLiteral("&4) Full Name"), k::CM::KEYFULLNAMEC, incrementalLocator(), {}, {}},
        {QStringLiteral("&5) Division"), k::CM::KEYDIVICION, {}, {sameAs(f::CM::DIVICION, f::DIV::DIVISIONES)}, {}},
        {QStringLiteral("&6) Dojo"), k::CM::KEYDOJO, {}, {sameAs(f::CM::DOJONAME, f::DOJ::NOMBREESCUELA)}, {}},
        {QStringLiteral("&7) Sort by category"),
         k::CM::CATEGORIAKEY,
         {},
         {sameAs(f::CM::CATEGORIA, f::KAT::CATEGORIAS)},
         {}},
        {QStringLiteral("&8) Sort by country"), k::CM::PAISKEY, stepLocator(), {}, {}},
        {QStringLiteral("&9) Sort by age"), k::CM::EDADKEY, stepLocator(), {}, {}},
        {QStringLiteral("&10) Sort by gender"), k::CM::SEXOKEY, stepLocator(), {}, {}},
        {QStringLiteral("&11) Event Code"), k::CM::KEYCODIGODEEVENTO, {}, {whereEq(f::CM::CODIGODEEVENTO, active)}, {}},
        {QStringLiteral("&12) Active tournament by name"),
         k::CM::KEYFULLNAMEC,
         incrementalLocator(),
         {whereEq(f::CM::CODIGODEEVENTO, active)},
         {}},
        {QStringLiteral("&13) Sort by competitor that paid"),
         k::CM::KEYREGISTRADO,
         {},
         {whereEq(f::CM::EXTRA8, paid(1))},
         {}},
        {QStringLiteral("14) Sort by computer that has not paid"),
         k::CM::KEYREGISTRADO,
         {},
         {whereEq(f::CM::EXTRA8, paid(0))},
         {}},
    };
}

std::vector<ListColumn> competitorColumns()
{
    // The match column is left out because the two lists want it at opposite ends; competitorList
    // puts it in.
    return {
        column(f::CM::IDCOMPETIDOR, QStringLiteral("IDC"), QStringLiteral("@n6"), 25, Align::Right),
        column(f::CM::FULLNAMEC, QStringLiteral("Full Name"), QStringLiteral("@s30"), 110),
        column(f::CM::NOMBRECOM, QStringLiteral("Name"), QStringLiteral("@s20"), 60),
        column(f::CM::APELLIDOCOM, QStringLiteral("Last name"), QStringLiteral("@s20"), 60),
        column(f::CM::DOJONAME, QStringLiteral("Dojo"), QStringLiteral("@s20"), 60),
        column(f::CM::PAIS, QStringLiteral("Country"), QStringLiteral("@s20"), 40),
        column(f::CM::DIVICION, QStringLiteral("Division"), QStringLiteral("@s20"), 48),
        column(f::CM::CATEGORIA, QStringLiteral("Category"), QStringLiteral("@s20"), 45),
        column(f::CM::MODALIDAD, QStringLiteral("Modality"), QStringLiteral("@s45"), 45),
        column(f::CM::CODIGODEEVENTO, QStringLiteral("Event code"), QStringLiteral("@s20"), 55),
        column(f::CM::EDAD, QStringLiteral("Age"), QStringLiteral("@s20"), 25, Align::Right),
        column(f::CM::SEXO, QStringLiteral("Gender"), QStringLiteral("@s20"), 25),
    };
}

// What tells the picker and the register list apart.
struct Variant {
    const char* name;
    const char* caption;
    // Also decides whether the list offers updating at all, through frame.update.
    const char* form; // nullptr: the list only selects
    // Adds the side pane and the picture controls, and makes the window wider by as much.
    bool photo;
    bool matchFirst; // "Match Result" in front of the columns, as in every picker; the register list appends it
};
// The picker has neither a form nor a photo; the register list has both.
const Variant kVariants[] = {
    {"SelectCompetidor", "Select Competitors", nullptr, false, true},
    {"BrowseCompetidor", "Browse Competitors", "UpdateCompetidor", true, false},
};

ListDecl competitorList(const Variant& v)
{
    // The photo variant is 700 wide instead of 560, and those 140 units are exactly the side
    // pane's, so the list itself keeps its width.
    ListFrame frame(QString::fromLatin1(v.name), QString::fromLatin1(v.caption), v.photo ? 700 : 560, 400);
    frame.listTip = QStringLiteral("Browsing the Competidor file");
    frame.update = v.form != nullptr;
    frame.search = true;
    frame.sidePane = v.photo ? 140 : 0;
    frame.bottomPane = 70;
    frame.topPane = 220;
    // The tabs must be filled before listFrame reads the frame. The same function supplies
    // d.orders below, which keeps tab and order in step.
    for (const SortOrder& o : competitorOrders())
        frame.tabs << o.caption;

    ListDecl d = listFrame(frame);
    d.table = db::t::Competidor;
    d.orders = competitorOrders();
    d.columns = competitorColumns();
    d.columns.insert(v.matchFirst ? d.columns.begin() : d.columns.end(), matchColumn());
    if (v.form)
        d.form = QString::fromLatin1(v.form);
    d.query.enabled = true;

    const At top = topPane(frame);
    int x = top.x;
    for (const ParentPicker& p : kParents) {
        // The width follows the text, 4 units a character plus 8. "Select Dojo" has 11 characters
        // and gets 52, so the next button starts 56 further on; "Seleciona Categoria" has 19 and
        // gets 84.
        const int w = QString::fromLatin1(p.text).size() * 4 + 8;
        d.window.controls.push_back(
            tipped(button(QString::fromLatin1(p.control), QString::fromLatin1(p.text), {x, top.y, w, top.h}),
                   QStringLiteral("Select Parent Field")));
        x += w + 4;
    }
    d.window.controls.push_back(filterCenter(bottomPane(frame)));
    if (v.photo)
        addPictureControls(d.window.controls, photoSlot(), sidePane(frame), false);
    return d;
}

// Runs both variants. To the plain list it adds the photo of the highlighted row and the parent
// pickers, which change what the limited orders show.
class CompetitorList : public ListProcedure {
public:
    using ListProcedure::ListProcedure;

protected:
    void init() override
    {
        ListProcedure::init();
        // The base class may have ended the procedure during its init; then the window must not be
        // touched any more.
        if (isFinished())
            return;
        const QString folder = ctx().database().options().dataFolder;
        photos_.init(*window(), {&photoSlot()}, folder);
        // Called by hand so that the row highlighted at the start gets its photo without waiting
        // for a move.
        rowChanged();
    }

    void rowChanged() override
    {
        // The row may change before init has prepared the views, and the picker's window declares
        // no picture controls, so nothing is shown until they are ready.
        if (photos_.isReady())
            photos_.show(table().rec());
    }

    // Looks for the accepted control among the parent pickers first; whatever is not one of them
    // is left to the base class.
    void takeAccepted(const QString& control) override
    {
        for (const ParentPicker& p : kParents) {
            if (control.compare(QString::fromLatin1(p.control), Qt::CaseInsensitive) != 0)
                continue;
            // the chosen row stays in this thread's buffer of its table, where the limited orders read it
            window()->update();
            // The list is rebuilt when the picker closes, not when it opens. The response is not
            // looked at, so closing without a choice resets the list too, against whatever row the
            // buffer then holds.
            call(QString::fromLatin1(p.procedure), db::Request::Select, [this](db::Response) { reset(); });
            return;
        }
        ListProcedure::takeAccepted(control);
    }

private:
    PictureViews photos_;
};

} // namespace

void registerCompetitorLists(Runtime& rt)
{
    // The lambda copies the whole variant. Its texts are string literals, so the copied pointers
    // stay valid as long as the program runs.
    for (const Variant& v : kVariants)
        registerList<CompetitorList>(rt, QString::fromLatin1(v.name), [v] { return competitorList(v); });
}

} // namespace qv::arenadesk::competitors
