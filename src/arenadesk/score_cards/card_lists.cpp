// The fourteen score card lists: one declaration, and a member table of what each list changes in it.
#include "arenadesk/score_cards/registrations.h"

#include <functional>

#include "arenadesk/kata_event_lists/list_frame.h"
#include "arenadesk/score_cards/score_card_form.h"
#include "database/fields/KataEvent.h"
#include "database/fields/KataJuezCard1.h"
#include "database/fields/Globals.h"
#include "framework/list.h"
#include "arenadesk/window_head.h"

namespace qv::arenadesk::cards {

using namespace qv::db;
using namespace qv::fw;
using kata_lists::cardListFrame;

namespace {

// The name ties two places together: cardList() puts a button of this name on the first tab, and
// takeAccepted() waits for it.
const QString kSelectEvent = QStringLiteral("?SelectKataEvent");

// "Select Kata Event" picks the event whose cards the first tab shows.
class CardListProcedure : public ListProcedure {
public:
    using ListProcedure::ListProcedure;

protected:
    // Handles the one button this procedure knows and hands other controls to the base class, so
    // the list's ordinary controls keep working.
    void takeAccepted(const QString& control) override
    {
        if (control.compare(kSelectEvent, Qt::CaseInsensitive) != 0) {
            ListProcedure::takeAccepted(control);
            return;
        }
        window()->update();
        // The reset runs whatever the picker answers, since the response is ignored. The first
        // tab's condition compares with the event number in the KataEvent buffer, so the list has
        // to be rebuilt once another event may be there.
        call(kEventPicker, Request::Select, [this](Response) { reset(); });
    }
};

// The sort orders by what they sort on; a list numbers its tabs in the order it has them.
enum class Tab { Event, EventId, Card, Date, Code, Category, Queue, Tatami, Modality, Division };

// Builds the sort order behind one tab. Captions leave here without a number, which cardList()
// adds once it knows the tab's position. The judge number matters to the card tab alone.
SortOrder order(Tab tab, int judge)
{
    // The common case: no condition, so the tab runs through the whole table, and a step locator
    // on the given field. Tabs that narrow the list add their conditions to the result.
    auto plain = [](const char* label, Key key, Field f, const char* tip) {
        return SortOrder{QString::fromLatin1(label), key, stepLocator(f), {}, QString::fromLatin1(tip)};
    };
    switch (tab) {
    case Tab::Event: {
        SortOrder o =
            plain("Kata Event No", k::KJ1::KEYNUMERODECOMPETICIONJ1, f::KJ1::NUMERODECOMPETICION, "Kata Event No");
        // Restricts the tab to cards whose event number equals the one in the KataEvent buffer.
        // With event 42 in the buffer, cards of event 43 do not appear.
        o.conditions = {whereEq(f::KJ1::NUMERODECOMPETICION, bufferField(f::KE::NUMERODECOMPETICION))};
        return o;
    }
    case Tab::EventId:
        // Shares key and locator field with the Event tab but has no condition, so it runs over
        // the cards of all events. Because the key occurs twice, a lookup by key needs an index to
        // reach this one.
        return plain("Kata Event ID", k::KJ1::KEYNUMERODECOMPETICIONJ1, f::KJ1::NUMERODECOMPETICION, "");
    case Tab::Card:
        // An entry locator, tied to the entry control that cardList() places on this tab. The
        // caption is replaced there by the member's own text, while the tip stays, for judge 3 "ID
        // Card Juez 3".
        return {QStringLiteral("ID Card Judge %1").arg(judge),
                k::KJ1::KEYIDCARDJ1,
                entryLocator(QStringLiteral("?KJ1:IDCARDJ1"), f::KJ1::IDCARDJ1),
                {},
                QStringLiteral("ID Card Juez %1").arg(judge)};
    case Tab::Date:
        return plain("Event Date", k::KJ1::KEYFECHADEEVENTO, f::KJ1::FECHADEEVENTO, "Fecha De Evento");
    case Tab::Code: {
        SortOrder o = plain("Event Code", k::KJ1::KEYCODIGODEEVENTO, f::KJ1::CODIGOEVENTO, "Codigo De Evento");
        o.conditions = {whereEq(f::KJ1::CODIGOEVENTO, global(g::ActiveTournamentCode))};
        return o;
    }
    case Tab::Category:
        return plain("Category", k::KJ1::KEYCATEGORIACODE, f::KJ1::CATEGORIACODE, "Categoria");
    case Tab::Queue:
        return plain("Queue", k::KJ1::KEYQUEUE, f::KJ1::QUEUE, "Queue");
    case Tab::Tatami:
        return plain("Tatami Mats No", k::KJ1::KEYTATAMIMATSNO, f::KJ1::TATAMIMATSNO, "Tatami Mats No");
    case Tab::Modality:
        return plain("Modality", k::KJ1::KEYMODALIDAD, f::KJ1::MODALIDAD, "Modalidad");
    case Tab::Division:
        return plain("Division", k::KJ1::KEYDIVISIONCODE, f::KJ1::CATEGORIACODE, "Division");
    }
    return {};
}

ListColumn shown(Field f, const char* title, const char* picture, int width, const char* tip = "",
                 Align align = Align::Left)
{
    ListColumn c = column(f, QString::fromLatin1(title), QString::fromLatin1(picture), width, align);
    c.tip = QString::fromLatin1(tip);
    if (align == Align::Right)
        c.headerAlign = Align::Center;
    return c;
}

// Position j holds the label field of judge j + 1. Loops below count to seven over this array, so
// its length and their bound belong together.
constexpr Field kJudgeLabels[] = {f::KJ1::IDJUEZ1, f::KJ1::IDJUEZ2, f::KJ1::IDJUEZ3, f::KJ1::IDJUEZ4,
                                  f::KJ1::IDJUEZ5, f::KJ1::IDJUEZ6, f::KJ1::IDJUEZ7};

// The columns as every list starts out with them; a member's differences then edit its own copy.
// Their order also becomes the order of the search fields.
std::vector<ListColumn> columns()
{
    std::vector<ListColumn> c = {shown(f::KJ1::IDCARDJ1, "ID Card", "@n6", 36, "", Align::Right),
                                 shown(f::KJ1::NUMERODECOMPETICION, "TID", "@n6", 28, "", Align::Right)};
    for (int j = 0; j < 7; ++j) {
        c.push_back(shown(kJudgeLabels[j], "", "@s20", 30, "", Align::Right));
        c.back().title = QStringLiteral("Judge%1").arg(j + 1);
        c.back().group = QStringLiteral("Judge Results");
    }
    c.insert(c.end(), {shown(f::KJ1::FECHADEEVENTO, "Event Date", "@d17", 45, "Fecha Evento", Align::Right),
                       shown(f::KJ1::QUEUE, "Queue", "@s20", 45, "Queue"),
                       shown(f::KJ1::CODIGOEVENTO, "Event Code", "@s20", 65, "Codigo De Evento"),
                       shown(f::KJ1::CATEGORIACODE, "Category", "@s45", 65, "Categorias"),
                       shown(f::KJ1::TATAMIMATSNO, "Tatami No", "@s30", 45, "Tatami No"),
                       shown(f::KJ1::NOMBREDEEVENTO, "Tournament Name", "@s50", 80, "Nombre Torneo"),
                       shown(f::KJ1::DIVISION, "Divisiones", "@s45", 180, "Nombre Torneo"),
                       shown(f::KJ1::MODALIDAD, "Modalidad", "@s45", 180, "Nombre Torneo"),
                       shown(f::KJ1::MUNICIPIO, "Direccion", "@s50", 200, "Nombre Torneo"),
                       shown(f::KJ1::REGION, "Ciudad", "@s20", 80, "Nombre Torneo")});
    return c;
}

// The card's text that "Search All" matches: the fields of the shown columns, in order.
std::vector<Field> searchFields(const std::vector<ListColumn>& cols)
{
    std::vector<Field> out;
    for (const ListColumn& c : cols)
        out.push_back(c.field);
    return out;
}

// Clears the tips of the columns present at the time of the call, so a tip a member wants to set
// has to come afterwards.
void noColumnTips(ListDecl& d)
{
    for (ListColumn& c : d.columns)
        c.tip.clear();
}

void noTabTips(ListDecl& d)
{
    for (SortOrder& o : d.orders)
        o.tip.clear();
}

// The columns are found by field, not position, so this also works after columns have been moved.
// The format "Juez %1" yields "Juez 1" to "Juez 7".
void judgeHeaders(ListDecl& d, const char* format) // %1: the judge
{
    for (int j = 0; j < 7; ++j)
        d.column(kJudgeLabels[j]).title = QString::fromLatin1(format).arg(j + 1);
}

// The heading over the judge columns; empty: none.
void judgeGroup(ListDecl& d, const QString& group)
{
    for (const Field f : kJudgeLabels)
        d.column(f).group = group;
}

// One member of the list table.
struct CardList {
    const char* name;
    const char* form;
    int judge;
    const char* caption;
    bool tenTabs; // the judge 1 lists add "Kata Event ID" and put the card number tab third
    // The full caption with its number, which has to match the tab's place: "&3)" in a ten-tab
    // list, "&2)" in a nine-tab one.
    const char* cardTab;
    std::function<void(ListDecl&)> differs;
};

const std::vector<CardList>& members()
{
    static const std::vector<CardList> rows = {
        {"BrowseCardJuez1Competitors16", "UpdateCard1JuezCompetitors16", 1, "Browse judge card number 1", true,
         "&3) ID Card Judge 1",
         [](ListDecl& d) {
             noTabTips(d);
             // no "Ciudad"; "Modalidad" before "Divisiones"
             d.removeColumn(f::KJ1::REGION);
             // The search fields are gathered after this edit, so they follow the new column
             // order, and REGION, just removed, is not searched in this list.
             d.moveColumnBefore(f::KJ1::MODALIDAD, f::KJ1::DIVISION);
             d.column(f::KJ1::QUEUE).width = 26;
             d.column(f::KJ1::IDCARDJ1).tip = QStringLiteral("ID Card");
             d.column(f::KJ1::NUMERODECOMPETICION).tip = QStringLiteral("TID");
             judgeGroup(d, QStringLiteral("Judges Results"));
         }},
        {"BrowseCardJuez2Competitors16", "UpdateCard2JuezCompetitors16", 2, "Browse judge card number 2", false,
         "&2) ID Card Judge 2",
         [](ListDecl& d) {
             // The captions already carry their numbers when this runs, so a replacement has to
             // spell out its own.
             d.order(k::KJ1::KEYNUMERODECOMPETICIONJ1).caption = QStringLiteral("&1) Kata Event Number");
             judgeGroup(d, QStringLiteral("Judges Results"));
         }},
        {"BrowseCardJuez3Competitors16", "UpdateCard3JuezCompetitors16", 3, "Browse judge card number 3", false,
         "&2) ID Card Judge 3", [](ListDecl& d) { d.column(f::KJ1::FECHADEEVENTO).tip.clear(); }},
        {"BrowseCardJuez4Competitors16", "UpdateCard4JuezCompetitors16", 4, "Browse judge card number 4", false,
         "&2) ID Card Judge 4", [](ListDecl& d) { d.order(k::KJ1::KEYNUMERODECOMPETICIONJ1).tip.clear(); }},
        {"BrowseCardJuez5Competitors16",
         "UpdateCard5JuezCompetitors16",
         5,
         "Browse judge card number 5",
         false,
         "&2) ID Card Judge 5",
         {}},
        {"BrowseCardJuez6Competitors16", "UpdateCard6JuezCompetitors16", 6, "Browse judge card number  6", false,
         "&2) ID Card Judge 6", [](ListDecl& d) { d.column(f::KJ1::IDCARDJ1).tip = QStringLiteral("ID Card"); }},
        {"BrowseCardJuez7Competitors16",
         "UpdateCard7JuezCompetitors16",
         7,
         "Browse judge card number 7",
         false,
         "&2) ID Card Judge 7",
         {}},
        {"BrowseCardJuez11", "UpdateCardJuez11", 1, "Browse Judge card number 1", true, "&3) ID Card Judge 1",
         [](ListDecl& d) {
             // Category is sixth here because "Kata Event ID" takes the second place; in the
             // nine-tab lists it is fifth.
             d.order(k::KJ1::KEYCATEGORIACODE).caption = QStringLiteral("&6) Categoria");
             // The event number key serves two tabs of this list; the index 1 picks the second,
             // which order() left without a tip.
             d.order(k::KJ1::KEYNUMERODECOMPETICIONJ1, 1).tip = QStringLiteral("Kata Event ID");
             d.column(f::KJ1::IDJUEZ1).title = QStringLiteral("Judge 1");
             d.column(f::KJ1::QUEUE).width = 26;
             noColumnTips(d);
         }},
        {"BrowseCardJuez22", "UpdateCardJuez22", 2, "Browse judge card number 2", false, "&2) ID Card Juez 2",
         [](ListDecl& d) {
             for (SortOrder& o : d.orders)
                 if (o.key != k::KJ1::KEYNUMERODECOMPETICIONJ1 && o.key != k::KJ1::KEYIDCARDJ1)
                     o.tip.clear();
             d.order(k::KJ1::KEYFECHADEEVENTO).caption = QStringLiteral("&3) Fecha De Evento");
             d.order(k::KJ1::KEYCODIGODEEVENTO).caption = QStringLiteral("&4) Codigo De Evento");
             d.order(k::KJ1::KEYCATEGORIACODE).caption = QStringLiteral("&5) Categoria");
             d.order(k::KJ1::KEYMODALIDAD).caption = QStringLiteral("&8) Modalidad");
             judgeHeaders(d, "Juez %1");
             judgeGroup(d, {});
             d.column(f::KJ1::FECHADEEVENTO).title = QStringLiteral("Fecha Evento");
             d.column(f::KJ1::CODIGOEVENTO).title = QStringLiteral("Codigo De Evento");
             d.column(f::KJ1::CATEGORIACODE).title = QStringLiteral("Categorias");
             d.column(f::KJ1::NOMBREDEEVENTO).title = QStringLiteral("Nombre Torneo");
             noColumnTips(d);
         }},
        {"BrowseCardJuez131", "UpdateCardJuez131", 3, "Browse judge card number  3", false, "&2) ID Card Judge 3",
         [](ListDecl& d) { d.order(k::KJ1::KEYMODALIDAD).tip = QStringLiteral(" Modalidad"); }},
        {"BrowseCardJuez141", "UpdateCardJuez141", 4, "Browse judge card number 4", false, "&2) ID Card Judge 4",
         [](ListDecl& d) { judgeHeaders(d, "Judge %1"); }},
        {"BrowseCardJuez151", "UpdateCardJuez151", 5, "Browse judge card number  5", false, "&2) ID Card Judge 5",
         [](ListDecl& d) {
             d.column(f::KJ1::CATEGORIACODE).title = QStringLiteral("Categorias");
             noColumnTips(d);
         }},
        {"BrowseCardJuez161", "UpdateCardJuez161", 6, "Browse judge card numbe 6", false, "&2) ID Card Judge 6",
         [](ListDecl& d) { d.order(k::KJ1::KEYFECHADEEVENTO).tip = QStringLiteral(" Fecha De Evento"); }},
        {"BrowseCardJuez171", "UpdateCardJuez171", 7, "Browse judge card number 7", false, "&2) ID Card Judge 7", {}},
    };
    return rows;
}

// Puts one member's list together: common orders and columns first, then the member's differences,
// then the search fields and the window, which depend on the result. Applying the differences any
// later would leave the search on columns the member has removed.
ListDecl cardList(const CardList& m)
{
    ListDecl d;
    d.name = QString::fromLatin1(m.name);
    d.table = t::KataJuezCard1;
    d.opens = {t::KataEvent};
    d.form = QString::fromLatin1(m.form);

    std::vector<Tab> tabs = {Tab::Event, Tab::Card,   Tab::Date,     Tab::Code,    Tab::Category,
                             Tab::Queue, Tab::Tatami, Tab::Modality, Tab::Division};
    if (m.tenTabs)
        tabs.insert(tabs.begin() + 1, Tab::EventId);
    int cardTab = 0;
    for (size_t i = 0; i < tabs.size(); ++i) {
        SortOrder o = order(tabs[i], m.judge);
        // The position decides the number: in a nine-tab list the date tab has i = 2 and becomes
        // "&3) Event Date", in a ten-tab list "&4) Event Date".
        o.caption = QStringLiteral("&%1) %2").arg(i + 1).arg(o.caption);
        if (tabs[i] == Tab::Card) {
            o.caption = QString::fromLatin1(m.cardTab);
            cardTab = static_cast<int>(i);
        }
        d.orders.push_back(o);
    }
    d.columns = columns();
    // Calling an empty std::function throws, so members without differences are skipped.
    if (m.differs)
        m.differs(d);
    d.search.variable = QStringLiteral("FuzzyQuery9");
    d.search.fields = searchFields(d.columns);

    listFrame(d, cardListFrame(d, QString::fromLatin1(m.caption)));
    listTab(d, 0).children = {button(kSelectEvent, QStringLiteral("Select Kata Event"), {12, kTabRowY, 80, 14})};
    // These go on the card tab wherever it ended up, index 2 for the ten-tab lists and 1 for the
    // others. The entry stands for the same field as the tab's locator.
    listTab(d, cardTab).children = {prompt(QStringLiteral("ID Card Juez 1 No:"), {12, kTabRowY + 2, 76, 10}),
                                    entry(fieldName(f::KJ1::IDCARDJ1), QStringLiteral("@n6"), {92, kTabRowY, 40, 12}),
                                    prompt(QStringLiteral("&Click Tab"), {140, kTabRowY + 2, 60, 10})};
    return d;
}

} // namespace

void registerCardLists(Runtime& rt)
{
    // The lambda takes a copy of the member, so it does not depend on the loop variable, and it
    // builds a new declaration whenever it is called.
    for (const CardList& m : members())
        registerList<CardListProcedure>(rt, QString::fromLatin1(m.name), [m] { return cardList(m); });
}

} // namespace qv::arenadesk::cards
