/*
 * Builds the declaration of the competitor list and runs its window. registrationList() puts the
 * orders, columns, search fields and controls into one ListDecl, which registerRegistrationList()
 * ties to the class. While the window runs, the record buffers are the shared state: the
 * highlighted competitor sits in one, and rowChanged() hands it to the photo and the chart. The
 * buffers of the division, dojo and category tables limit three of the orders, and the pickers
 * started in takeAccepted() choose the rows in them. init() has to create the pictures and the
 * chart before rowChanged() can feed them.
 */
#include "arenadesk/registration/registration_list.h"

#include <QTabWidget>

#include "arenadesk/competitor/pictures.h"
#include "arenadesk/registration/fees.h"
#include "arenadesk/window_head.h"
#include "database/fields/Categoria.h"
#include "database/fields/Competidor.h"
#include "database/fields/Divisiones.h"
#include "database/fields/Dojo.h"
#include "database/fields/Equipos.h"
#include "database/fields/Globals.h"
#include "framework/frames.h"
#include "framework/graph.h"
#include "framework/graph_source.h"
#include "framework/picture_browser.h"

namespace qv::arenadesk::registration {

using namespace qv::fw;
using db::Field;
namespace f = db::f;
namespace k = db::k;

namespace {

// Indexed like StatisticsCounts: name i belongs to counter n[i] of countRegistrations() and to
// chart set i + 1. Changing the order here alone would put the wrong names on the bars.
const char* const kSetNames[] = {
    "Kata", "Kumite", "Team", "All Event", "Other", "Female", "Male", "Not defined", "Total register competitors"};

// Written out by channel, this one is red 255, green 192, blue 192, and the next is red 192, green
// 255, blue 192.
constexpr int kLightRed = 192 << 16 | 192 << 8 | 255; // red in the low byte
constexpr int kLightGreen = 192 << 16 | 255 << 8 | 192;

// The entries of the name orders: leaving one moves the list to the first row at or after its text.
const QString kFullNameEntry = QStringLiteral("?CM:FULLNAMEC");
const QString kLastNameEntry = QStringLiteral("?CM:APELLIDOCOM");
const QString kNameEntry = QStringLiteral("?CM:NOMBRECOM");

// The whole number 1 as a bound value, for the conditions that test a flag.
BoundValue one()
{
    return constant(db::Value(std::int64_t{1}));
}

// The position in this list is also the tab index, counted from 0. registrationList() puts name
// entries on tabs 4, 5 and 6 and pickers on tabs 2, 3 and 9 by plain number, so an order inserted
// or moved here means changing those numbers too.
std::vector<SortOrder> registrationOrders()
{
    // Compares a competitor field with a field in another table's buffer. The limit therefore
    // follows whichever parent row that buffer holds, and the order has to be read again after
    // another parent is picked.
    auto sameAs = [](Field field, Field chosen) { return where(field, db::CompareOp::Eq, bufferField(chosen), true); };
    // The test is for exactly 1, so a row with any other number in the flag is left out of the
    // order.
    auto flag = [](Field field) { return whereEq(field, one()); };
    return {
        {QStringLiteral("&1) Competitor number"),
         k::CM::KEYNUMERORECORDID,
         stepLocator(f::CM::IDCOMPETIDOR),
         {},
         QStringLiteral("Numero Competidor")},
        {QStringLiteral("&2) Competitor registered that paid"),
         k::CM::KEYREGISTRADO,
         stepLocator(f::CM::EXTRA8),
         {flag(f::CM::EXTRA8)},
         QStringLiteral("Registracion Pago")},
        {QStringLiteral("&3) Division"),
         k::CM::KEYDIVICION,
         stepLocator(f::CM::DIVICION),
         {sameAs(f::CM::DIVICION, f::DIV::DIVISIONES)},
         QStringLiteral("Division")},
        {QStringLiteral("&4) Dojo"),
         k::CM::KEYDOJO,
         {},
         {sameAs(f::CM::DOJONAME, f::DOJ::NOMBREESCUELA)},
         QStringLiteral("Dojo")},
        {QStringLiteral("&5) Full Name"),
         k::CM::KEYFULLNAMEC,
         entryLocator(kFullNameEntry, f::CM::FULLNAMEC),
         {},
         QStringLiteral("Full Name")},
        {QStringLiteral("&6) Sort by last name"),
         k::CM::APELLIDOKEY,
         entryLocator(kLastNameEntry, f::CM::APELLIDOCOM),
         {},
         QStringLiteral("Apellido")},
        {QStringLiteral("&7) Sort by name"),
         k::CM::NOMBREKEY,
         entryLocator(kNameEntry, f::CM::NOMBRECOM),
         {},
         QStringLiteral("Nombre")},
        {QStringLiteral("&8) Sort by country"), k::CM::PAISKEY, stepLocator(f::CM::PAIS), {}, QStringLiteral("Pais")},
        {QStringLiteral("&9) Sort by age"), k::CM::EDADKEY, stepLocator(f::CM::EDAD), {}, QStringLiteral("Edad")},
        {QStringLiteral("&10) Sort by category"),
         k::CM::CATEGORIAKEY,
         {},
         {sameAs(f::CM::CATEGORIA, f::KAT::CATEGORIAS)},
         QStringLiteral("Categoría")},
        {QStringLiteral("&11) Sort by gender"), k::CM::SEXOKEY, stepLocator(f::CM::SEXO), {}, QStringLiteral("Sexo")},
        {QStringLiteral("&12) Pay and register to compete in Kata "),
         k::CM::KEYREGISTRACIONPAGOKATA,
         stepLocator(),
         {flag(f::CM::REGISTRACIONPAGOKATA)},
         QStringLiteral("Registracion Pago Kata")},
        {QStringLiteral("&13) Pay and register to compete in Kumite"),
         k::CM::KEYREGISTRACIONPAGOKUMITE,
         stepLocator(),
         {flag(f::CM::REGISTRACIONPAGOKUMITE)},
         QStringLiteral("Registracion Pago Kumite")},
        {QStringLiteral("&14) Pay and register to Compete in Team"),
         k::CM::KEYREGISTRACIONPAGOEQUIPO,
         stepLocator(),
         {flag(f::CM::REGISTRACIONPAGOEQUIPO)},
         QStringLiteral("Registracion Pago Equipo")},
        {QStringLiteral("&15) Register in other events and paid"),
         k::CM::KEYREGISTRACIONPAGOOTROS,
         stepLocator(),
         {flag(f::CM::REGISTRACIONPAGOOTROS)},
         QStringLiteral("Registracion Pago Otro")},
        {QStringLiteral("16) Event Code"),
         k::CM::KEYCODIGODEEVENTO,
         stepLocator(f::CM::CODIGODEEVENTO),
         {whereEq(f::CM::CODIGODEEVENTO, global(db::g::ActiveTournamentCode))},
         {}},
    };
}

// An event column: light green for 1, light red for 0, nothing for any other value.
std::function<CellColors(const ListRow&)> flagColors(Field field)
{
    // The field is captured by value because the returned function is called long after
    // flagColors() has ended.
    return [field](const ListRow& row) {
        CellColors c;
        const db::DecimalValue v = row.primary().dec(field);
        if (v == db::DecimalValue::fromInt(1))
            c.background = kLightGreen;
        else if (v.isZero())
            c.background = kLightRed;
        return c;
    };
}

// Gives fifteen columns: the number, five event flags, the event code and eight descriptive
// fields. registrationList() refers to them by index 0 to 14, so a column added or removed here
// changes what its query loop must cover.
std::vector<ListColumn> registrationColumns()
{
    struct Event {
        Field field;
        const char* title;
        const char* tip;
    };
    // This is the order on screen, starting with Kumite. It is independent of the chart's order,
    // which starts with Kata.
    const Event events[] = {
        {f::CM::REGISTRACIONPAGOKUMITE, "Register and paid Kumite", "RegistracionPagoKumite"},
        {f::CM::REGISTRACIONPAGOEQUIPO, "Registered and paid team Kumite", "Registracion Pago Equipo"},
        {f::CM::REGISTRACIONPAGOKATA, "Register and paid Kata", "Registracion Pago Kata"},
        {f::CM::REGISTRACIONPAGOALLEVENTS, "Register and paid All Events", "Registracion Pago All Events"},
        {f::CM::REGISTRACIONPAGOOTROS, "Register and paid other events", "Registracion Pago Otros"},
    };
    std::vector<ListColumn> cols = {
        column(f::CM::IDCOMPETIDOR, QStringLiteral("IDC"), QStringLiteral("@n6"), 25, Align::Right)};
    for (const Event& e : events) {
        cols.push_back(column(e.field, QString::fromLatin1(e.title), QStringLiteral("@n3"), 25, Align::Right)
                           .tipped(QString::fromLatin1(e.tip))
                           .colored(flagColors(e.field)));
        // The group is set on the element just pushed, so this has to stay directly after the
        // push_back.
        cols.back().group = QStringLiteral("Event payment");
    }
    cols.push_back(column(f::CM::CODIGODEEVENTO, QStringLiteral("Event code"), QStringLiteral("@s20"), 55)
                       .tipped(QStringLiteral("Codigo de Evento"))
                       .colored([](const ListRow& row) {
                           // The code is trimmed first, so one made only of spaces counts as
                           // missing and the cell turns red.
                           CellColors c;
                           c.background =
                               row.primary().str(f::CM::CODIGODEEVENTO).trimmed().isEmpty() ? kLightRed : kLightGreen;
                           return c;
                       }));
    const std::tuple<Field, const char*, int, Align, const char*> rest[] = {
        {f::CM::FULLNAMEC, "Full Name", 132, Align::Left, "Full Name"},
        {f::CM::DIVICION, "Division", 48, Align::Left, "Division"},
        {f::CM::MODALIDAD, "Modality", 45, Align::Left, "Modalidad"},
        {f::CM::CATEGORIA, "Category", 45, Align::Left, "Categoría"},
        {f::CM::DOJONAME, "Dojo", 45, Align::Left, "Nombre Dojo"},
        {f::CM::PAIS, "Country", 25, Align::Left, "Pais"},
        {f::CM::EDAD, "Age", 25, Align::Right, "Edad"},
        {f::CM::SEXO, "Gender", 25, Align::Right, "Sexo"},
    };
    // Only the full name gets the 45-character picture; the others show 20. The tips are decoded
    // as UTF-8 because "Categoría" has an accented letter, while the titles are plain ASCII.
    for (const auto& [field, title, width, align, tip] : rest)
        cols.push_back(column(field, QString::fromLatin1(title),
                              field == f::CM::FULLNAMEC ? QStringLiteral("@s45") : QStringLiteral("@s20"), width, align)
                           .tipped(QString::fromUtf8(tip)));
    return cols;
}

// Works in two stages: the frame is filled in first, and listFrame() then turns it into a window
// to which the extra controls are added. tabRowY(), topPane(), bottomPane() and sidePane() compute
// positions from the same frame, so a size changed after listFrame() would put the extra controls
// out of step with the rest.
ListDecl registrationList()
{
    ListFrame frame;
    frame.name = kRegistrationList;
    frame.caption = QStringLiteral("Competitors registration Browse");
    frame.listTip = QStringLiteral("Browsing the Competidor file");
    frame.width = 760;
    frame.height = 420;
    frame.savePosition = false; // the list opens where it was designed, wherever it was left
    frame.search = true;
    frame.searchVariable = QStringLiteral("FuzzyQuery6");
    frame.sidePane = 200;
    frame.bottomPane = 70;
    frame.topPane = 300;
    // The tabs take their captions from the same function that fills d.orders, which keeps tab i
    // and order i together.
    for (const SortOrder& o : registrationOrders())
        frame.tabs << o.caption;

    ListDecl d = listFrame(frame);
    d.window.timer = 10; // every tick goes to the chart
    d.table = db::t::Competidor;
    d.joins = {db::t::Categoria};
    // Divisiones and Dojo are opened because the third and fourth orders compare competitors with
    // the row in their buffers. Categoria, which does the same for the tenth order, comes in
    // through the join above.
    d.opens = {db::t::Divisiones, db::t::Dojo, db::t::Equipos};
    d.orders = registrationOrders();
    d.columns = registrationColumns();
    // Added after the fifteen data columns, so it has index 15 and stays outside the query columns
    // chosen below.
    d.columns.push_back(matchColumn());
    d.form = QStringLiteral("RegisterCompetidores");
    d.query.enabled = true;
    for (int i = 0; i < 15; ++i)
        d.query.columns.push_back(i);
    // The search covers more than the list shows: the picture fields, the separate first and last
    // names and the two EXTRA fields have no column of their own. The last field belongs to the
    // joined Categoria table.
    d.search.fields = {f::CM::IDCOMPETIDOR,
                       f::CM::REGISTRACIONPAGOKUMITE,
                       f::CM::REGISTRACIONPAGOEQUIPO,
                       f::CM::REGISTRACIONPAGOKATA,
                       f::CM::REGISTRACIONPAGOALLEVENTS,
                       f::CM::REGISTRACIONPAGOOTROS,
                       f::CM::CODIGODEEVENTO,
                       f::CM::FULLNAMEC,
                       f::CM::DIVICION,
                       f::CM::MODALIDAD,
                       f::CM::CATEGORIA,
                       f::CM::DOJONAME,
                       f::CM::PAIS,
                       f::CM::EDAD,
                       f::CM::SEXO,
                       f::CM::PICTUREFILENAME,
                       f::CM::NOMBRECOM,
                       f::CM::APELLIDOCOM,
                       f::CM::EXTRA9,
                       f::CM::EXTRA8,
                       f::CM::DEFAULTPICTUREPATH,
                       f::CM::FILEMASK,
                       f::CM::CAPTION,
                       f::KAT::CATEGORIAS};

    // the tab row is hidden: the "Sort Order" menu chooses the order
    for (ControlDecl& c : d.window.controls)
        if (c.kind == ControlKind::Sheet)
            c.flags |= NoTabRow;

    // the name orders' entries, each in a group on its own tab above the list, which moves down to make room
    const int entryRow = tabRowY(frame);
    // Height of the box around a name entry. The list gives up this much plus a gap of 2, which is
    // 28 in all.
    constexpr int kEntryGroupHeight = 26;
    for (ControlDecl& c : d.window.controls)
        if (c.kind == ControlKind::List) {
            // Moving the top down and cutting the height by the same 28 keeps the bottom edge in
            // place. A list at y 50 with height 300 becomes y 78 with height 272, and both end at
            // 350.
            c.at.y += kEntryGroupHeight + 2;
            c.at.h -= kEntryGroupHeight + 2;
        }
    // Tab numbers count from 0 while the captions count from 1: tab 4 is "&5) Full Name", 5 is the
    // last name and 6 is the name.
    const std::tuple<int, const char*, Field> nameEntries[] = {
        {4, "&Search Por Nombre:", f::CM::FULLNAMEC},
        {5, "&Search Por Apellido:", f::CM::APELLIDOCOM},
        {6, "&Search Por Nombre:", f::CM::NOMBRECOM},
    };
    for (const auto& [tab, caption, field] : nameEntries) {
        // The children below are placed in the same coordinates as the group and must fit its box.
        // The entry ends at x 282 (56 + 226) and 22 below entryRow, inside the group's right edge
        // at 288 and its height of 26.
        ControlDecl group =
            control(ControlKind::Group, {}, QString::fromLatin1(caption), {8, entryRow, 280, kEntryGroupHeight});
        group.children.push_back(prompt(QStringLiteral("&Click Tab"), {14, entryRow + 12, 40, 10}));
        group.children.push_back(entry(fieldName(field), QStringLiteral("@s45"), {56, entryRow + 10, 226, 12}));
        listTab(d, tab).children.push_back(group);
    }

    const At top = topPane(frame);
    // x runs along the top pane from control to control. The button is 16 wide and x moves by 20,
    // leaving a gap of 4; the prompt and amount take 40 + 60 and x moves by 106, leaving 6.
    int x = top.x;
    ControlDecl first = tipped(button(QStringLiteral("?BROWSE:TOP"), {}, {x, top.y, 16, top.h}),
                               QStringLiteral("Go to the First Page"));
    first.icon = QStringLiteral("VCRFIRST.GIF");
    d.window.controls.push_back(first);
    // The list finds its special buttons by name, so this text must equal the name given to the
    // button above. The same holds for sortMenuButton below.
    d.controls.firstPage = QStringLiteral("?BROWSE:TOP");
    x += 20;
    d.window.controls.push_back(prompt(QStringLiteral("Total Paid:"), {x, top.y + 2, 40, 10}));
    // Bound to a field of the competitor, so it shows the amount of the row in the buffer.
    // ReadOnly keeps the user from typing over it in the list.
    d.window.controls.push_back(tipped(
        entry(fieldName(f::CM::EXTRA9), QStringLiteral("@n$15.2B"), {x + 40, top.y, 60, 12}).with(ReadOnly | Skip),
        QStringLiteral("Pago Total:")));
    x += 106;
    d.window.controls.push_back(
        tipped(button(QStringLiteral("?SORTORDERBUTTON"), QStringLiteral("Sort Order"), {x, top.y, 56, top.h}),
               QStringLiteral("Select the sort Order")));
    d.controls.sortMenuButton = QStringLiteral("?SORTORDERBUTTON");

    // the parent pickers of the division, dojo and category orders, each on its own tab above the list
    const std::tuple<int, const char*, const char*> pickers[] = {{2, "?BUTTON1", "Select Division"},
                                                                 {3, "?SELECTDOJO", "Select Dojo"},
                                                                 {9, "?SELECTCATEGORIA", "Select Categoria"}};
    // Tabs 2, 3 and 9 are the third, fourth and tenth orders, the ones built with sameAs().
    // takeAccepted() recognises these buttons by name, so a renamed button must be renamed there
    // as well.
    for (const auto& [tab, name, text] : pickers)
        listTab(d, tab).children.push_back(
            tipped(button(QString::fromLatin1(name), QString::fromLatin1(text), {8, entryRow + 6, 60, 14}),
                   QStringLiteral("Select Parent Field")));

    d.window.controls.push_back(filterCenter(bottomPane(frame)));

    // The side pane is filled from the top down: the caption, the chart from 12 to 184, the photo
    // from 188 to 20 above the bottom, and the browse button from 16 to 2 above it. The photo
    // takes whatever height the fixed parts leave, so a taller chart has to be paid for in both
    // numbers of the photo's box.
    const At side = sidePane(frame);
    ControlDecl caption =
        control(ControlKind::String, {}, QStringLiteral("Register for competition"), {side.x, side.y, side.w, 10});
    d.window.controls.push_back(caption);
    d.window.controls.push_back(
        control(ControlKind::Region, QStringLiteral("?CHART"), {}, {side.x, side.y + 12, side.w, 172}));
    // Uses the same photoSlot() that init() gives to the views and browsePicture() shows a picture
    // in, so the three must keep naming one slot.
    competitors::addPictureControls(d.window.controls, competitors::photoSlot(),
                                    {side.x, side.y + 188, side.w, side.h - 208}, false);
    d.window.controls.push_back(
        button(QStringLiteral("?XPBBTN"), QStringLiteral("xPictureBrowse..."), {side.x, side.y + side.h - 16, 80, 14}));
    return d;
}

} // namespace

// Reads the whole table once and counts as it goes. If the table cannot be opened, the result is
// nine zeros.
StatisticsCounts countRegistrations(db::ThreadContext& ctx)
{
    StatisticsCounts n{};
    db::ThreadContext own(ctx.database()); // the list's buffers stay as they are
    db::Table& t = own.table(db::t::Competidor);
    if (!t.open().ok())
        return n;
    t.set(-1);
    const db::DecimalValue oneDec = db::DecimalValue::fromInt(1);
    // The position here is the counter index, 0 for Kata to 4 for the other events, and has to
    // match the first five entries of kSetNames.
    const Field events[] = {f::CM::REGISTRACIONPAGOKATA, f::CM::REGISTRACIONPAGOKUMITE, f::CM::REGISTRACIONPAGOEQUIPO,
                            f::CM::REGISTRACIONPAGOALLEVENTS, f::CM::REGISTRACIONPAGOOTROS};
    while (t.next().ok()) {
        const db::Record& r = t.rec();
        db::DecimalValue sum(0, 2);
        for (size_t i = 0; i < std::size(events); ++i) {
            const db::DecimalValue v = r.dec(events[i]);
            // A competitor with the flags 0, 1, 0, 0, 1 raises n[1] and n[4] and reaches a sum of
            // 2. The person then counts once in n[8], so the event counters can add up to more
            // than the total.
            sum = sum + v;
            if (v >= oneDec)
                ++n[i];
        }
        // With no flag set the sum is 0, and the competitor is left out of both the gender
        // counters and the total.
        if (sum < oneDec)
            continue;
        // The text is compared as stored, without trimming or changing case. Any other value still
        // counts in n[8], so the three gender counters can add up to less than the total.
        const QString sex = r.str(f::CM::SEXO);
        if (sex == QLatin1String("F"))
            ++n[5];
        else if (sex == QLatin1String("M"))
            ++n[6];
        else if (sex == QLatin1String("ND"))
            ++n[7];
        ++n[8];
    }
    t.close();
    return n;
}

// Defined here so that the header only needs a forward declaration and stays free of the picture
// headers.
struct RegistrationList::Pictures {
    competitors::PictureViews views;
    PicBrowse browser;
};

// Has to stand after the definition of Pictures: the unique_ptr deletes it here, and that needs
// the complete type.
RegistrationList::~RegistrationList() = default;

// The base goes first because the window and its controls are needed below. If it has already
// finished the procedure, pictures_ and chart_ stay null, which is why the other methods test them
// before use.
void RegistrationList::init()
{
    ListProcedure::init();
    if (isFinished())
        return;
    pictures_ = std::make_unique<Pictures>();
    pictures_->browser.init();
    pictures_->views.init(*window(), {&competitors::photoSlot()}, ctx().database().options().dataFolder);

    // The chart's items read counts_ through this object and nothing later writes to it, so
    // registrations changed through the form do not move the bars while this window stays open.
    counts_ = countRegistrations(ctx());
    chart_ = attachGraph(window()->control(QStringLiteral("?CHART")));
    // Without a chart the window still works as a list; rowChanged() and takeEvent() make the same
    // test.
    if (chart_) {
        chart_->GraphDefaultsInit(GraphType::Bar, 1.0);
        chart_->setHeader(QStringLiteral("COMPETITORS STATISTICS"));
        chart_->setXAxisTitle(QStringLiteral("Register competitors"));
        // nine set names do not fit in one row under a chart this narrow: they stand in a column beside it
        chart_->setLegendPosition(6);
        // Each set shows its counter once for every competitor the view reads: the view holds only the competitor
        // in the buffer, so the chart has one point per set, and none while the buffer holds no competitor.
        RecordGraphSource plan;
        plan.table = db::t::Competidor;
        // Chart sets are numbered from 1 and the counters from 0, so set 9 shows counts_[8], the
        // total. The set number is captured by value because the loop variable is gone when the
        // function runs.
        for (int set = 1; set <= 9; ++set) {
            chart_->setSetDataLabels(set, true);
            plan.items.push_back({set, {}, [this, set] { return double(counts_[static_cast<size_t>(set - 1)]); }});
        }
        // The number is taken from the buffer when the filter is called, not when it is built
        // here, so the view follows the highlighted competitor.
        plan.filter = [this](db::View& v) {
            v.addCondition(f::CM::IDCOMPETIDOR, db::CompareOp::Eq, table().rec().value(f::CM::IDCOMPETIDOR));
        };
        plan.pointName = [](int, int) { return QStringLiteral("Register competitors"); };
        chart_->setSource(recordGraphSource(ctx(), std::move(plan)));
    }
    // Shows the photo and chart for the row already in the buffer. Any call before this point
    // found both members still null and had nothing to fill.
    rowChanged();
}

// Every move of the list resets the window: the chart takes its set names again and reads its view for the
// competitor now in the buffer.
void RegistrationList::rowChanged()
{
    // rowChanged() belongs to the base's interface, so it must cope with being called before
    // init() has set up the pictures.
    if (pictures_ && pictures_->views.isReady())
        pictures_->views.show(table().rec());
    if (chart_) {
        for (int set = 1; set <= 9; ++set)
            chart_->setSetDescription(set, QString::fromLatin1(kSetNames[set - 1]));
        chart_->reset();
    }
}

// Every event of the window also goes to the chart, which draws a reset it had to put off while hidden.
void RegistrationList::takeEvent(const Event& e)
{
    // The base handles the event first and may finish the window while doing so, hence the test
    // before drawing.
    ListProcedure::takeEvent(e);
    if (chart_ && !isFinished())
        chart_->draw();
}

// The tick is the chart's alone: the list is read again only when the user moves or a form returns.
void RegistrationList::takeTimer()
{
}

// Handles the three parent pickers and the picture button itself and returns at once for them.
// Every other control goes on to the base, including the sort menu and first-page buttons named in
// the declaration.
void RegistrationList::takeAccepted(const QString& control)
{
    struct Parent {
        const char* control;
        const char* picker;
    };
    // Links each button to the name of the procedure it starts. The button names repeat those in
    // registrationList(), and the comparison ignores case.
    const Parent parents[] = {
        {"?BUTTON1", "SelectDivisiones"}, {"?SELECTDOJO", "SelectDojo"}, {"?SELECTCATEGORIA", "SelectCategoria"}};
    for (const Parent& p : parents) {
        if (control.compare(QString::fromLatin1(p.control), Qt::CaseInsensitive) != 0)
            continue;
        // the chosen row stays in this thread's buffer of its table, where the limited orders read it
        window()->update();
        // The callback does not look at the response, so the list is reset after a cancelled pick
        // as well as after a choice.
        call(QString::fromLatin1(p.picker), db::Request::Select, [this](db::Response) { reset(); });
        return;
    }
    if (control.compare(QStringLiteral("?XPBBTN"), Qt::CaseInsensitive) == 0) {
        browsePicture();
        return;
    }
    ListProcedure::takeAccepted(control);
}

// The picture browser for the competitor in the buffer: the name goes into the buffer and the panel shows it; the
// list writes nothing (the name is saved only through the form).
void RegistrationList::browsePicture()
{
    // Does nothing when no row is highlighted, since there would be no competitor to take the file
    // mask, folder and name from.
    if (!pictures_ || !currentRow())
        return;
    const db::Record& r = table().rec();
    pictures_->browser.setTitle(r.str(f::CM::CAPTION));
    pictures_->browser.ask(r.str(f::CM::FILEMASK), r.str(f::CM::DEFAULTPICTUREPATH), r.str(f::CM::PICTUREFILENAME),
                           whileOpen([this](bool chosen, const QString& name) {
                               // Leaving the browser without a choice changes neither the buffer
                               // nor the panel.
                               if (!chosen)
                                   return;
                               // The name is set in the buffer and passed to the views directly,
                               // so the new picture appears without the row being read or saved.
                               table().rec().set(f::CM::PICTUREFILENAME, name);
                               pictures_->views.show(competitors::photoSlot(), name);
                               window()->update();
                           }),
                           window()->widget(), 256);
}

// Ends the browser before the base closes down. pictures_ is null when init() returned early, so
// it is tested here too.
void RegistrationList::kill()
{
    if (pictures_)
        pictures_->browser.kill();
    ListProcedure::kill();
}

// Ties the declaration to the class. The list is known by the name in kRegistrationList, which
// registrationList() put into the frame.
void registerRegistrationList(Runtime& rt)
{
    registerList<RegistrationList>(rt, registrationList());
}

} // namespace qv::arenadesk::registration
