// The kata event lists of the result displays. Each lists every kata event (of every tournament), sorted by its
// tabs or by the likeness of each row to the "Search All" text, and opens, for the highlighted event, a board or
// the console of result buttons on its own thread. BrowseKataEvents and BrowseKataEventResultados read the table
// again every two seconds; the traditional lists (BrowseKataEvent, …1, …11) colour each event by its number of
// judges and score every row against the search text. None of them adds or removes an event.
#include <algorithm>

#include "database/fields/KataEvent.h"
#include "displays/kata_results.h"
#include "displays/queue_lists.h"
#include "framework/frames.h"
#include "framework/list.h"
#include "kata_rules/kinds.h"

namespace qv::displays {

using namespace qv::db;
using namespace qv::fw;

namespace {

struct KataList {
    const char* name;
    const char* caption;
    int width, height;
    const char* opens;
    bool traditional;
    // The texts that differ: the console's tabs and columns ("&2) Event date", "Predator ID" after the event code),
    // the first traditional list's capitalised ones with their tips, the change button's ("View Scord Bord"; none:
    // hidden, Enter and a double click reach it).
    bool console = false;
    bool capitalised = false;
    const char* changeText = nullptr;
};

// Where each list draws its controls: the search group (and the two result lists' queue state) inside the tab sheet,
// above the list; the result lists' "&View" (and "View Scord Bord") at the right under the list, "&Close" under them,
// the traditional lists' "&View" at the left under the list and "&Close" at the right.
struct ResultListPlaces {
    const char* name;
    At sheet, search, list, view, change, close;
    int queueX, queueY; // the "Queue:" prompt (none: 0)
    At queue;
};

const ResultListPlaces kResultListPlaces[] = {
    {"BrowseKataEvents",
     {4, 4, 696, 222},
     {10, 23, 199, 24},
     {11, 54, 683, 147},
     {548, 208, 49, 14},
     {607, 208, 88, 14},
     {646, 229, 49, 14},
     245,
     34,
     {271, 33, 117, 10}},
    {"BrowseKataEventResultados",
     {4, 4, 506, 222},
     {7, 23, 199, 24},
     {8, 54, 494, 150},
     {407, 208, 49, 14},
     {},
     {459, 233, 49, 14},
     223,
     34,
     {249, 32, 105, 10}},
    {"BrowseKataEvent",
     {8, 4, 518, 265},
     {15, 20, 199, 28},
     {16, 53, 501, 193},
     {15, 252, 49, 14},
     {},
     {477, 274, 49, 14},
     0,
     0,
     {}},
    {"BrowseKataEvent1",
     {8, 4, 518, 265},
     {15, 24, 199, 24},
     {16, 53, 501, 193},
     {15, 252, 49, 14},
     {},
     {477, 274, 49, 14},
     0,
     0,
     {}},
    {"BrowseKataEvent11",
     {8, 4, 518, 265},
     {15, 20, 199, 28},
     {16, 53, 501, 193},
     {15, 252, 49, 14},
     {},
     {477, 274, 49, 14},
     0,
     0,
     {}},
};

const KataList kLists[] = {
    {"BrowseKataEvents", "Katas Competition results", 710, 253, "PantallaKataEvent", false, false, false,
     "View Scord Bord"},
    {"BrowseKataEventResultados", " Katas Competition results", 511, 258, "Consola", false, true},
    {"BrowseKataEvent", "Kata Event", 528, 294, "PantallaJueces5Kata8CompetitorsDisplay", true, false, true},
    {"BrowseKataEvent1", "Katas Event", 528, 290, "PantallaJueces5Update1", true},
    {"BrowseKataEvent11", "Katas Event", 528, 290, "PantallaJueces5Update11", true},
};

ListColumn col(Field f, const char* title, const char* picture, int width)
{
    ListColumn c = column(f, QString::fromLatin1(title), QString::fromLatin1(picture), width, Align::Left);
    return c;
}

// The name and result of the eight slots, under the heading `group`.
void addSlotColumns(ListDecl& d, int nameWidth, int resultWidth, const QString& group)
{
    for (int n = 1; n <= 8; ++n) {
        d.columns.push_back(column(kataField(slotField("NOMBRECOMPETIDOR", n)), QStringLiteral("Name%1").arg(n),
                                   QStringLiteral("@s20"), nameWidth));
        d.columns.push_back(column(kataField(slotField("RESULTADOC", n)), QStringLiteral("RC%1").arg(n),
                                   QStringLiteral("@n-6.2"), resultWidth));
        d.columns.back().group = (d.columns.end() - 2)->group = group;
    }
}

std::vector<Field> slotSearchFields()
{
    std::vector<Field> out;
    for (int n = 1; n <= 8; ++n) {
        out.push_back(kataField(slotField("NOMBRECOMPETIDOR", n)));
        out.push_back(kataField(slotField("RESULTADOC", n)));
    }
    return out;
}

// The highlighted event's queue state by name, shown and never changed.
void addQueueShown(ListDecl& d, const ResultListPlaces& at)
{
    d.window.controls.push_back(prompt(QStringLiteral("Queue:"), {at.queueX, at.queueY, 26, 10}));
    ControlDecl queue = control(ControlKind::DropList, {}, {}, at.queue);
    queue.use = fieldName(f::KE::QUEUE);
    queue.from = QString::fromLatin1(kQueueStates);
    queue.flags |= Disabled;
    d.window.controls.push_back(queue);
}

// A list at its own places: the search group drawn over the sheet, the page buttons under the list's left end (right
// of "&View" where that stands there), on the row of "&View".
void placeList(ListDecl& d, const ResultListPlaces& at)
{
    std::vector<ControlDecl>& c = d.window.controls;
    const auto group = std::ranges::find(c, QStringLiteral("?FUZZYGROUP"), &ControlDecl::name);
    ControlDecl search = displaySearchGroup(at.search, d.search, group->children.front().tip);
    c.erase(group);
    const std::pair<QString, At> places[] = {{d.controls.sortSheet, at.sheet},
                                             {d.controls.list, at.list},
                                             {d.controls.view, at.view},
                                             {d.controls.change, at.change},
                                             {d.controls.close, at.close}};
    int pageX = at.view.x < at.list.x + at.list.w / 2 ? at.view.x + at.view.w + 4 : at.list.x;
    for (ControlDecl& k : c) {
        for (const auto& [name, place] : places)
            if (k.name.compare(name, Qt::CaseInsensitive) == 0 && place.w > 0)
                k.at = place;
        if (isPageButton(k.name)) {
            k.at = {pageX, at.view.y, 16, 14};
            pageX += 18;
        }
    }
    c.push_back(search);
}

const QString kNumberEntry = QStringLiteral("?KE:NUMERODECOMPETICION");

// The first tab's locator, right of the search group: the competition number typed into the entry moves the list to
// that event when the entry is left, with a red "&Click Tab" beside it.
void addNumberLocator(ListDecl& d, bool capitalised)
{
    ControlDecl number = entry(fieldName(f::KE::NUMERODECOMPETICION), QStringLiteral("@n6b"), {300, 33, 41, 10});
    number.flags |= RightAligned;
    ControlDecl hint = prompt(QStringLiteral("&Click Tab"), {353, 31, 50, 12});
    hint.font = {{}, 10};
    hint.color = rgb(0xFF, 0, 0);
    listTab(d, 0).children = {
        prompt(capitalised ? QStringLiteral("&Competition Number:") : QStringLiteral("Competition number:"),
               {222, 34, 76, 10}),
        number, hint};
}

// The number of judges an event of kind `code` was scored by, as far as its kind tells it: the traditional forms
// score on a panel of five; every other family's kind names its panel (the sixteen-competitor events' as well), and
// an earlier build's judge count alone is that count.
std::int64_t judgesOfKind(std::int64_t code)
{
    using kata::FormFamily;
    if (code == kata::kindOf(FormFamily::Traditional).code || code == kata::kindOf(FormFamily::TraditionalTeam).code)
        return 5;
    if (kata::isJudgeCountOnly(code))
        return code;
    for (const kata::EventKind& k : kata::eventKinds())
        if (k.code == code)
            return k.judgeCount;
    return 0;
}

// The light colour of an event's number of judges (3, 5 or 7) in the traditional lists; none otherwise.
int judgesColor(std::int64_t judges)
{
    switch (judges) {
    case 3:
        return rgb(0xFF, 0xE0, 0xC0);
    case 5:
        return rgb(0xC0, 0xFF, 0xC0);
    case 7:
        return rgb(0xFF, 0xC0, 0xC0);
    default:
        return kNoColor;
    }
}

ListDecl declare(const KataList& l)
{
    const QString name = QString::fromLatin1(l.name);
    ListFrame frame{name, QString::fromLatin1(l.caption), l.width, l.height};
    frame.listTip = QStringLiteral("Browsing the KataEvent file");
    frame.select = false;
    frame.search = true;
    frame.pages = PageButtons::All; // under the list
    frame.topPane = l.traditional ? 0 : 150;
    frame.tabControls = l.traditional; // the first tab's "Competition number:" locator
    ListDecl d;
    d.table = t::KataEvent;
    auto order = [&d](const char* tab, Key k) { addStepOrder(d, tab, k); };
    if (!l.traditional) {
        const bool console = l.console;
        order("&1)Competition number", k::KE::KEYNUMERODECOMPETENCIA);
        order(console ? "&2) Event date" : "&2)Event date", k::KE::KEYFECHADEEVENTO);
        order(console ? "&3) Event code" : "&3)Event code", k::KE::KEYCODIGODEEVENTO);
        order(console ? "&4) Division" : "&4)Division", k::KE::KEYDIVICIONCODE);
        ListColumn date = col(f::KE::FECHADEEVENTO, "Date", "@d17", 40);
        ListColumn number = col(f::KE::NUMERODECOMPETICION, console ? "Predator ID" : "Competitor ID", "@n6", 24);
        ListColumn code = col(f::KE::CODIGOEVENTO, "Event code", "@s20", 80);
        d.columns = console ? std::vector<ListColumn>{date, code, number} : std::vector<ListColumn>{date, number, code};
        addSlotColumns(d, 80, 28, console ? QStringLiteral("Results") : QStringLiteral("Resultados"));
        d.search.fields =
            console ? std::vector<Field>{f::KE::FECHADEEVENTO, f::KE::CODIGOEVENTO, f::KE::NUMERODECOMPETICION}
                    : std::vector<Field>{f::KE::FECHADEEVENTO, f::KE::NUMERODECOMPETICION, f::KE::CODIGOEVENTO};
        for (Field f : slotSearchFields())
            d.search.fields.push_back(f);
        d.search.fields.push_back(f::KE::QUEUE);
        d.search.fields.push_back(f::KE::CATEGORIACODE);
    } else {
        const bool first = l.capitalised;
        // the first tab finds an event by the number typed into its "Competition number:" entry
        d.orders.push_back({QString::fromLatin1(first ? "&1) Kata event with 8 competitors and 5 judges"
                                                      : "&1) Kata 8 Competitors 5 Judges"),
                            k::KE::KEYNUMERODECOMPETENCIA,
                            entryLocator(kNumberEntry, f::KE::NUMERODECOMPETICION),
                            {},
                            {}});
        order("&2) Event", k::KE::KEYCATEGORIAMODALIDADDIVICIONES);
        // the events of one modality, category and division stand oldest first
        d.orders.back().thenBy = {f::KE::NUMERODECOMPETICION};
        order("&3) Category", k::KE::KEYCATEGORIACODE);
        order("&4) Division", k::KE::KEYDIVICIONCODE);
        order(first ? "&5) Event Code" : "&5) Event code", k::KE::KEYCODIGODEEVENTO);
        order("&6) Modality", k::KE::KEYMODALIDAD);
        d.columns = {matchColumn(),
                     col(f::KE::FECHADEEVENTO, first ? "Event Date" : "Date", "@d17", 45),
                     col(f::KE::NUMERODECOMPETICION, first ? "TID" : "Competitor ID", "@n6", 25),
                     col(f::KE::CODIGOEVENTO, first ? "Event Code" : "Event code", "@s20", 55),
                     col(f::KE::CATEGORIACODE, "Category", "@s20", 45),
                     col(f::KE::DIVICION, "Division", "@s20", 45),
                     col(f::KE::MODALIDAD, "Modality", "@s20", 45)};
        if (first) {
            d.columns[1].tipped(QStringLiteral("Event Date"));
            d.columns[3].tipped(QStringLiteral("Codigo de Evento"));
            d.columns[4].tipped(QStringLiteral("Categoría"));
            d.columns[5].tipped(QStringLiteral("Divisiones"));
            d.columns[6].tipped(QStringLiteral("Modalidad"));
        }
        addSlotColumns(d, 45, 25, QStringLiteral("Results"));
        for (ListColumn& c : d.columns)
            c.headerAlign = Align::Center;
        d.search.fields = {f::KE::FECHADEEVENTO, f::KE::NUMERODECOMPETICION,
                           f::KE::CODIGOEVENTO,  f::KE::CATEGORIACODE,
                           f::KE::DIVICION,      f::KE::MODALIDAD};
        for (Field f : slotSearchFields())
            d.search.fields.push_back(f);
        // the six columns from the date to the modality take the colour of the event's number of judges
        d.rowColors = [](const ListRow& r, int column) {
            CellColors c;
            if (column >= 1 && column <= 6)
                c.background = judgesColor(judgesOfKind(r.primary().lng(f::KE::KEYDE357)));
            return c;
        };
    }
    for (ListColumn& c : d.columns)
        if (c.picture.startsWith(QLatin1String("@n")) && !c.matchResult)
            c.align = Align::Left;
    listFrame(d, frame);
    if (!l.traditional)
        d.window.timer = 200; // read again every two seconds
    d.name = name;
    d.form = QString::fromLatin1(l.opens);
    // a list that only opens boards: no key or button adds or removes an event
    d.refusesInsert = d.refusesDelete = true;
    const QString gone[] = {d.controls.insert, d.controls.del};
    std::erase_if(d.window.controls, [&](const ControlDecl& c) {
        for (const QString& g : gone)
            if (!g.isEmpty() && c.name.compare(g, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    });
    d.controls.insert = d.controls.del = QString();
    for (ControlDecl& c : d.window.controls)
        if (c.name.compare(d.controls.change, Qt::CaseInsensitive) == 0) {
            if (l.changeText) {
                // the change action shows the board opened for change
                c.text = QString::fromLatin1(l.changeText);
                c.at.w = 88;
            } else {
                c.flags |= Hidden; // Enter and a double click reach it
            }
        }
    const ResultListPlaces& at = *std::ranges::find(
        kResultListPlaces, name, [](const ResultListPlaces& p) { return QString::fromLatin1(p.name); });
    placeList(d, at);
    if (!l.traditional)
        addQueueShown(d, at);
    else
        addNumberLocator(d, l.capitalised);
    return d;
}

} // namespace

void registerKataLists(Runtime& rt)
{
    for (const KataList& l : kLists)
        registerList(rt, QString::fromLatin1(l.name), [l] { return declare(l); });
}

} // namespace qv::displays
