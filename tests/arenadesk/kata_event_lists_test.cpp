// The lists of the traditional kata forms and of the team kata bouts: each list's tabs and columns, the kinds of event
// it shows and refuses, the event-code tab's tournament, the colours, the modality filter of the traditional lists,
// BrowseKataEvent1's toolbar and the search state of each window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <algorithm>
#include <functional>
#include <map>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "arenadesk/kata_event_lists/event_lists.h"
#include "database/fields/KataEvent.h"
#include "framework/list.h"
#include "framework/list_model.h"
#include "framework/list_view.h"
#include "form_fixtures.h"
#include "support/declared_texts.h"
#include "support/list_look.h"
#include "support/wait.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;

namespace {

const QString kTournament = QStringLiteral("T2024");

class KataEventLists : public test::KataEventTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(openApp(dictionary(), {"KataEvent"}, QStringLiteral("Arenadesk.INI")));
        database->globals().set("ActiveTournamentCode", kTournament);
        arenadesk::kata_lists::registerKataEventLists(*rt);
        ASSERT_NO_FATAL_FAILURE(openHost());
    }

    std::int64_t event(int kind, const QString& modality = {}, const QString& tournament = kTournament)
    {
        return storeEvent([&](Record& r) {
            r.set(f::KE::KEYDE357, DecimalValue::fromInt(kind));
            r.set(f::KE::CODIGOEVENTO, tournament);
            r.set(f::KE::MODALIDAD, modality);
            r.set(f::KE::NOMBRECOMPETIDOR1, QStringLiteral("Ana %1").arg(kind));
        });
    }

    ListProcedure* open(const QString& name)
    {
        auto* l = qobject_cast<ListProcedure*>(rt->start(name));
        QApplication::processEvents();
        return l;
    }

    // The event numbers the list shows, top to bottom.
    static std::vector<std::int64_t> shown(ListProcedure* l)
    {
        int column = 0;
        while (l->decl().columns[static_cast<size_t>(column)].field != f::KE::NUMERODECOMPETICION)
            ++column;
        std::vector<std::int64_t> out;
        for (int r = 0; r < l->model()->rowCount(); ++r)
            out.push_back(l->model()->index(r, column).data().toString().trimmed().toLongLong());
        return out;
    }
    static QStringList tabs(ListProcedure* l)
    {
        auto* sheet = qobject_cast<QTabWidget*>(l->window()->control(QStringLiteral("?CurrentTab")));
        QStringList out;
        for (int i = 0; sheet && i < sheet->count(); ++i)
            out << sheet->tabText(i);
        return out;
    }
    static QStringList titles(ListProcedure* l, int count)
    {
        QStringList out;
        for (int c = 0; c < count; ++c)
            out << l->decl().columns[static_cast<size_t>(c)].title;
        return out;
    }
};

struct ListCase {
    const char* list;
    const char* caption;
    QStringList tabs;
    int eventCodeTab;
    QStringList columns; // the first eight
    int judgeCount;      // besides 0: the judge count alone an earlier build marked its events with
    int ownKind;
};

const ListCase kLists[] = {
    {"BrouseKataTradicional",
     "Kata Traditional",
     {"&1) Kata Competition with 8 competitors and 5 judges", "&2) Modality", "&3) Category", "&4) Event",
      "&5) Event Code", "&6) Division"},
     4,
     {"Match Result", "Date", "TID", "Event Code", "Modality", "Category", "Division", "Name1"},
     0,
     1508},
    {"BrouseKataTradicionTeaml",
     "Team Kata Competition TRADITIONAL",
     {"&1) Kata Competition with 8 competitors and 5 judges", "&2) Modality", "&3) Category", "&4) Event",
      "&5) Event Code", "&6) Division"},
     4,
     {"Match Result", "Date", "TID", "Event Code", "Modality", "Category", "Division", "Name1"},
     0,
     1502},
    {"BrowseKataEvent1",
     "Team Kata Competition WKF 5",
     {"&1) Kata event with 8 competitors and 5 judges", "&2) Event", "&3) Category", "&4) Division", "&5) Event Code",
      "&6) Modality"},
     4,
     {"Match Result", "Event Date", "TID", "Event Code", "Category", "Division", "Modality", "Name1"},
     5,
     502},
    {"BrowseKataEventJ31",
     "Kata Event 3 Judges",
     {"&1) Competition Number", "&2) Event Date", "&3) Event Code", "&4) Event", "&5) Category", "&6) Division",
      "&7) Modality"},
     2,
     {"Match Result", "TID", "Date", "Event Code", "Category", "Division", "Modality", "Name1"},
     3,
     302},
    {"BrowseKataEventJ71",
     "Kata Event 7 Judges",
     {"&1) Competition number", "&2) Event Date", "&3) Event Code", "&4) Division", "&5) Category", "&6) Event",
      "&7) Modality"},
     2,
     {"Match Result", "TID", "Date", "Event Code", "Category", "Division", "Modality", "Name1"},
     7,
     702},
};

// Each list orders its tabs and columns its own way and shows the events of its own kind and those no form has marked
// yet (none of a kind no form uses), newest first, of every tournament but on the event-code tab.
TEST_F(KataEventLists, EachListShowsItsOwnKindOnItsOwnTabsAndColumns)
{
    std::map<int, std::int64_t> ids;
    for (const int kind : {3, 5, 7, 316, 516, 42, 1508, 1502, 502, 302, 702})
        ids[kind] = event(kind);
    const std::int64_t unmarked = event(0);
    const std::int64_t elsewhere = event(0, {}, QStringLiteral("OTHER"));
    for (const ListCase& c : kLists) {
        SCOPED_TRACE(c.list);
        ListProcedure* l = open(QString::fromLatin1(c.list));
        ASSERT_TRUE(l);
        EXPECT_EQ(l->frameWidget()->windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(tabs(l), c.tabs);
        EXPECT_EQ(titles(l, 8), c.columns);

        std::vector<std::int64_t> expected = {elsewhere, unmarked, ids[c.ownKind]};
        if (c.judgeCount)
            expected.push_back(ids[c.judgeCount]);
        // a kind no kata form marks (another tool's 42) shows in none
        std::sort(expected.rbegin(), expected.rend());
        EXPECT_EQ(shown(l), expected) << "the first tab: newest first";

        l->chooseTab(c.eventCodeTab);
        QApplication::processEvents();
        std::vector<std::int64_t> codeTab = shown(l);
        std::sort(codeTab.rbegin(), codeTab.rend());
        expected.erase(std::find(expected.begin(), expected.end(), elsewhere));
        EXPECT_EQ(codeTab, expected) << "the event-code tab: the active tournament's only";
        l->close();
        QApplication::processEvents();
    }
}

// BrowseKataEvent1 and the bout lists colour the event columns by kind (a bout kind as its judge count; never the
// match score nor the results); the traditional lists colour nothing.
TEST_F(KataEventLists, BoutListsColourTheEventColumnsByKind)
{
    struct Case {
        const char* list;
        std::map<int, int> colours; // kind -> background; any other: none
    };
    const std::map<int, int> bouts = {{3, rgb(255, 224, 192)},   {302, rgb(255, 224, 192)}, {5, rgb(192, 255, 192)},
                                      {502, rgb(192, 255, 192)}, {7, rgb(255, 192, 192)},   {702, rgb(255, 192, 192)}};
    const Case cases[] = {
        {"BrowseKataEvent1",
         {{3, rgb(192, 192, 255)},
          {5, rgb(192, 255, 192)},
          {502, rgb(192, 255, 192)},
          {302, rgb(192, 192, 255)},
          {7, rgb(255, 192, 192)},
          {702, rgb(255, 192, 192)},
          {316, rgb(255, 192, 255)},
          {516, rgb(255, 255, 192)}}},
        {"BrowseKataEventJ31", bouts},
        {"BrowseKataEventJ71", bouts},
        {"BrouseKataTradicional", {}},
    };
    const Record proto = stored(event(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        ListProcedure* l = open(QString::fromLatin1(c.list));
        ASSERT_TRUE(l);
        const ListDecl& d = l->decl();
        for (const int kind : {0, 3, 5, 7, 316, 516, 502, 302, 702, 1508}) {
            ListRow row;
            row.records = {proto};
            row.records[0].set(f::KE::KEYDE357, DecimalValue::fromInt(kind));
            const int want = c.colours.count(kind) ? c.colours.at(kind) : kNoColor;
            for (size_t col = 0; col < d.columns.size(); ++col) {
                const bool eventColumn = col >= 1 && col <= 6;
                const int got = d.rowColors ? d.rowColors(row, static_cast<int>(col)).background : kNoColor;
                EXPECT_EQ(got, eventColumn ? want : kNoColor)
                    << "kind " << kind << ", " << d.columns[col].title.toStdString();
            }
        }
        l->close();
        QApplication::processEvents();
    }
}

// An event that another station marked with another kind since the list read it is refused with a message: the form
// is not called and the list reads its rows again. An event of the list's own kind goes to the form.
TEST_F(KataEventLists, AnotherKindIsRefusedAtTheFormCall)
{
    ListProcedure* l = open(QStringLiteral("BrowseKataEvent1"));
    ASSERT_TRUE(l);
    for (const Request request : {Request::Change, Request::View, Request::Delete}) {
        const std::int64_t id = event(0);
        l->reset();
        QApplication::processEvents();
        ASSERT_EQ(shown(l), std::vector<std::int64_t>{id});
        Table& t = other->table(t::KataEvent);
        t.rec() = stored(id);
        t.rec().set(f::KE::KEYDE357, DecimalValue::fromInt(702));
        ASSERT_TRUE(t.update().ok());

        messages.clear();
        if (request == Request::Change)
            l->changeRecord();
        else if (request == Request::View)
            l->viewRecord();
        else
            l->deleteRecord();
        QApplication::processEvents();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].title, "Team Kata Competition WKF 5");
        EXPECT_TRUE(messages[0].text.contains(QStringLiteral("a seven-judge team kata bout (kind 702)")))
            << messages[0].text.toStdString();
        EXPECT_TRUE(messages[0].text.contains(QStringLiteral("five-judge team kata bout events only")));
        EXPECT_EQ(rt->find(QStringLiteral("UpdateKataEvent1")), nullptr) << "the form is not called";
        EXPECT_TRUE(shown(l).empty()) << "the list read its rows again";
        EXPECT_EQ(stored(id).dec(f::KE::KEYDE357), DecimalValue::fromInt(702)) << "nothing written";
    }

    // its own kind goes on to the form (not built in this test: the framework says so)
    const std::int64_t own = event(502);
    l->reset();
    QApplication::processEvents();
    ASSERT_EQ(shown(l), std::vector<std::int64_t>{own});
    messages.clear();
    l->changeRecord();
    QApplication::processEvents();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Procedure not defined");
}

// The traditional lists' modality tab: rows of one modality in event number order, limited as the user types to the
// modalities that contain the typed text in any case; Backspace takes a character back, another tab drops the limit.
TEST_F(KataEventLists, TraditionalModalityTabFiltersByTheTypedText)
{
    const std::int64_t w1 = event(0, QStringLiteral("Weapons"));
    const std::int64_t ko = event(0, QStringLiteral("Kobudo"));
    const std::int64_t w2 = event(0, QStringLiteral("Weapons"));
    const std::int64_t kt = event(0, QStringLiteral("Kata Traditional"));
    ListProcedure* l = open(QStringLiteral("BrouseKataTradicional"));
    ASSERT_TRUE(l);
    l->chooseTab(1);
    QApplication::processEvents();
    EXPECT_EQ(shown(l), (std::vector<std::int64_t>{kt, ko, w1, w2}));
    QTest::keyClicks(l->view(), QStringLiteral("wE"));
    QApplication::processEvents();
    EXPECT_EQ(shown(l), (std::vector<std::int64_t>{w1, w2}));
    QTest::keyClicks(l->view(), QStringLiteral("x"));
    QApplication::processEvents();
    EXPECT_TRUE(shown(l).empty());
    EXPECT_FALSE(l->window()->control(l->decl().controls.change)->isEnabled());
    EXPECT_TRUE(l->window()->control(l->decl().controls.insert)->isEnabled());
    QTest::keyClick(l->view(), Qt::Key_Backspace);
    QApplication::processEvents();
    EXPECT_EQ(shown(l), (std::vector<std::int64_t>{w1, w2}));
    l->chooseTab(0);
    l->chooseTab(1);
    QApplication::processEvents();
    EXPECT_EQ(shown(l).size(), 4u) << "another tab drops the typed text";
}

// Two windows of one list search on their own; BrowseKataEvent1's toolbar moves its list.
TEST_F(KataEventLists, EachWindowSearchesOnItsOwnAndTheToolbarMovesTheList)
{
    for (int i = 0; i < 3; ++i)
        event(5);
    ListProcedure* first = open(QStringLiteral("BrowseKataEvent1"));
    ListProcedure* second = open(QStringLiteral("BrowseKataEvent1"));
    ASSERT_TRUE(first && second && first != second);
    qobject_cast<QLineEdit*>(first->window()->control(first->decl().search.entry))->setText(QStringLiteral("Ana"));
    first->search();
    ASSERT_TRUE(test::waitUntil([&] { return first->searchActive() && !first->searching(); }));
    EXPECT_FALSE(second->searchActive());
    second->chooseTab(5);
    QApplication::processEvents();
    EXPECT_EQ(second->order(), 5) << "a tab of the other window still orders it";

    second->chooseTab(0);
    QApplication::processEvents();
    ASSERT_EQ(second->model()->rowCount(), 3);
    const std::int64_t top = second->currentRow()->rowId();
    test::HostedTest::pressOn(second, QStringLiteral("?BROWSE:BOTTOM"));
    EXPECT_NE(second->currentRow()->rowId(), top);
    test::HostedTest::pressOn(second, QStringLiteral("?BROWSE:TOP"));
    EXPECT_EQ(second->currentRow()->rowId(), top);
}

// The seven-judge event list has a window of its own: its size, each tab's tip and the locator's prompt and tip; the
// three-judge list keeps the shared one.
// Each list of eight or sixteen competitors with its own window: size, tab tips, whether it keeps its place, the
// heading over the names and results, where "Match Result" stands, and the first tab's locator (prompt, entry, its
// tip, blank at 0 or not, "&Click Tab"), shown on the first tab only.
TEST_F(KataEventLists, EachListHasItsOwnWindowHeadingsAndFirstTabLocator)
{
    struct Case {
        const char* list;
        int width, height;
        QStringList tips; // the first ones
        bool keepsPlace;
        const char* group;
        bool matchFirst;
        const char* prompt;
        const char* entryTip;
        const char* atZero; // what the entry shows while the list is empty
    };
    const QStringList sevenTips = {"Numero De Competencia",
                                   "Fecha de Evento",
                                   "Codigo de Evento",
                                   "Division",
                                   "Categoría",
                                   "Eventos",
                                   "Modalidad"};
    const QStringList sixteenTips = {"Kata 16 Competidores 5 Jueces", "Eventos", "Categoría", "Division"};
    const Case cases[] = {
        {"BrowseKataEventJ7", 537, 278, sevenTips, true, "Competitors Results", true,
         "&Competition number:", "Numero De Competicion", ""},
        {"BrowseKataEventJ3", 678, 300, {}, true, "3 Judges Results", true, "&Competition Number:", "", "0"},
        {"BrowseKataEventJ31", 678, 300, {}, false, "3 Judges Results", true, "&Competition Number:", "", "0"},
        {"BrowseKataEventJ71", 537, 278, {}, false, "Competitors Results", true, "&Competition number:", "", "0"},
        {"BrowseKataEventC16J3", 678, 300, sixteenTips, false, "Results", false, "&Competition Number:", "", ""},
        {"BrowseKataEventEliteC16J3", 677, 290, sixteenTips, false, "Results", false,
         "&Competition Number:", "NumeroDeCompeticion", ""},
        {"BrowseKataEventC16", 678, 300, sixteenTips, false, "Results", false, "&Competition Number:", "", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        ListProcedure* l = open(QString::fromLatin1(c.list));
        ASSERT_TRUE(l);
        EXPECT_EQ(l->decl().window.at.w, c.width);
        EXPECT_EQ(l->decl().window.at.h, c.height);
        EXPECT_EQ(l->decl().window.savePosition, c.keepsPlace);
        auto* sheet = qobject_cast<QTabWidget*>(l->window()->control(QStringLiteral("?CurrentTab")));
        ASSERT_TRUE(sheet);
        for (qsizetype i = 0; i < c.tips.size(); ++i)
            EXPECT_EQ(sheet->tabToolTip(static_cast<int>(i)), c.tips[i]);

        const auto& columns = l->decl().columns;
        EXPECT_EQ(columns.front().matchResult, c.matchFirst);
        int grouped = 0;
        for (const ListColumn& col : columns) {
            const bool slot = col.title.startsWith(QLatin1String("Name")) || col.title.startsWith(QLatin1String("RC"));
            EXPECT_EQ(col.group, slot ? QString::fromUtf8(c.group) : QString()) << col.title.toStdString();
            EXPECT_TRUE(col.tip != QString::fromUtf8(c.group)) << "a heading, not a tip on each column";
            grouped += slot;
            if (QLatin1String(c.list).contains(QLatin1String("C16J3")) && !col.matchResult) {
                EXPECT_EQ(col.headerAlign, Align::Center) << col.title.toStdString();
            }
            if (QLatin1String(c.list) == QLatin1String("BrowseKataEventEliteC16J3") && !col.matchResult) {
                EXPECT_EQ(col.align, Align::Left) << col.title.toStdString() << ": the elite list's TID and RC too";
            }
        }
        EXPECT_GE(grouped, 16);

        QWidget* entry = l->window()->control(QStringLiteral("?KE:NUMERODECOMPETICION"));
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->toolTip(), QString::fromUtf8(c.entryTip));
        if (QLatin1String(c.list).contains(QLatin1String("C16"))) {
            EXPECT_TRUE(l->window()->control(l->decl().search.entry)->toolTip().isEmpty()) << "no tip";
        }
        EXPECT_EQ(qobject_cast<QLineEdit*>(entry)->text().trimmed(), QString::fromLatin1(c.atZero));
        QStringList onFirstTab;
        for (const ControlDecl& s : l->decl().window.controls)
            if (s.kind == ControlKind::Sheet)
                for (const ControlDecl& d : s.children.front().children)
                    onFirstTab << (d.kind == ControlKind::Prompt ? d.text
                                   : d.name.isEmpty()            ? QLatin1Char('?') + d.use
                                                                 : d.name);
        EXPECT_EQ(onFirstTab, (QStringList{QString::fromUtf8(c.prompt), QStringLiteral("?KE:NUMERODECOMPETICION"),
                                           QStringLiteral("&Click Tab")}));
        EXPECT_TRUE(entry->isVisibleTo(l->frameWidget()));
        l->chooseTab(1);
        QApplication::processEvents();
        EXPECT_FALSE(entry->isVisibleTo(l->frameWidget())) << "on the first tab only";
        // the seven-judge bout list's and the elite one's "&Close" on a row of its own under the others, inside the
        // window
        const ControlDecl* close = test::declaredControl(l->decl().window.controls, l->decl().controls.close);
        const ControlDecl* del = test::declaredControl(l->decl().window.controls, l->decl().controls.del);
        ASSERT_TRUE(close && del);
        EXPECT_EQ(close->at.y >= del->at.y + del->at.h,
                  QLatin1String(c.list) == QLatin1String("BrowseKataEventJ71") ||
                      QLatin1String(c.list) == QLatin1String("BrowseKataEventEliteC16J3"));
        EXPECT_LE(close->at.y + close->at.h, c.height);
        l->close();
        QApplication::processEvents();
    }
}

// The kata event lists' navigation buttons, pictures and fonts: the three-judge sixteen-competitor lists and the team
// bout lists have the first-page and last-page buttons right of the search group, the elite one the whole browse
// toolbar under its list beside "&Delete" and its buttons their pictures; the team bout lists and the seven-judge
// list show their rows, their search and their entries in Arial; the traditional lists keep their own toolbar.
TEST_F(KataEventLists, EachListHasItsNavigationButtonsAndFonts)
{
    const std::string twoRight = "pages Go to the First Page/Go to the Last Page right of the search group; ";
    const std::pair<const char*, std::string> cases[] = {
        {"BrowseKataEventC8", "pages  ; pictures ; list ; search ; entries "},
        {"BrowseKataEventC16", "pages  ; pictures ; list ; search ; entries "},
        {"BrowseKataEventEliteC16", "pages  ; pictures ; list ; search ; entries "},
        {"BrowseKataEventC16J3", twoRight + "pictures ; list ; search ; entries "},
        {"BrowseKataEventEliteC16J3", "pages " + test::toolbarTips().join(QLatin1Char('/')).toStdString() +
                                          " under the list; pictures &View WAVIEW.ICO/&Insert "
                                          "WAINSERT.ICO/&Change WACHANGE.ICO/&Delete WADELETE.ICO/&Close "
                                          "WACLOSE.ICO; list ; search ; entries "},
        {"BrowseKataEventJ3", "pages  ; pictures ; list ; search ; entries "},
        {"BrowseKataEventJ7", "pages  ; pictures ; list Arial; search Arial; entries Arial"},
        {"BrowseKataEventJ31", twoRight + "pictures ; list Arial; search Arial; entries Arial"},
        {"BrowseKataEventJ71", twoRight + "pictures ; list Arial; search Arial; entries Arial"},
    };
    for (const auto& [name, line] : cases) {
        SCOPED_TRACE(name);
        ListProcedure* l = open(QString::fromLatin1(name));
        ASSERT_TRUE(l);
        EXPECT_EQ(test::listLook(l->decl()).line(), line);
        // Arial is drawn in its metric twin
        EXPECT_EQ(l->window()->control(QStringLiteral("?BROWSE:1"))->font().family(),
                  QStringLiteral("Liberation Sans"));
        l->close();
        QApplication::processEvents();
    }
}

// Each list's controls carry the names of its own window: the lists without a select button number their buttons
// from 2, the others from 3 with the select button at 2.
TEST_F(KataEventLists, EachListsControlsCarryItsOwnNames)
{
    const char* const numberedFrom2 =
        "?BROWSE:1 ?VIEW:2 ?INSERT:3 ?CHANGE:3 ?DELETE:3 ?CLOSE ?FUZZYGROUP:2 ?FUZZYQUERY:2 ?FUZZYGO:2 ?FUZZYCLEAR:2";
    const std::pair<const char*, const char*> cases[] = {
        {"BrouseKataTradicional", numberedFrom2},
        {"BrouseKataTradicionTeaml", numberedFrom2},
        {"BrowseKataEvent1", numberedFrom2},
        {"BrowseKataEventC16", numberedFrom2},
        {"BrowseKataEventEliteC16", numberedFrom2},
        {"BrowseKataEventC16J3", numberedFrom2},
        {"BrowseKataEventEliteC16J3", numberedFrom2},
        {"BrowseKataEventJ7",
         "?BROWSE:1 ?VIEW:3 ?INSERT:4 ?CHANGE:4 ?DELETE:4 ?CLOSE ?FUZZYGROUP ?FUZZYQUERY ?FUZZYGO ?FUZZYCLEAR"},
    };
    for (const auto& [name, names] : cases) {
        SCOPED_TRACE(name);
        ListProcedure* l = open(QString::fromLatin1(name));
        ASSERT_TRUE(l);
        QStringList declared;
        const std::function<void(const std::vector<fw::ControlDecl>&)> collect =
            [&](const std::vector<fw::ControlDecl>& controls) {
                for (const fw::ControlDecl& c : controls) {
                    declared << c.name;
                    collect(c.children);
                }
            };
        collect(l->decl().window.controls);
        const fw::ListControls& c = l->decl().controls;
        const fw::SearchDecl& s = l->decl().search;
        const QString group = s.entry.endsWith(QLatin1String(":2")) ? "?FUZZYGROUP:2" : "?FUZZYGROUP";
        EXPECT_EQ(QStringList({c.list, c.view, c.insert, c.change, c.del, c.close, group, s.entry, s.go, s.clear})
                      .join(QLatin1Char(' ')),
                  QLatin1String(names));
        for (const QString& n : QString::fromLatin1(names).split(QLatin1Char(' ')))
            EXPECT_TRUE(declared.contains(n)) << n.toStdString();
        l->close();
        QApplication::processEvents();
    }
}

} // namespace
