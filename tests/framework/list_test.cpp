// Lists against real widgets (offscreen) and a temporary data folder: the page and its moves, locators, limits on
// bound values, the form round trip per request, the picker contract, "Search All", the query panel, colours,
// joined tables and the frame's toolbar. athleteList() is an example of a list declared as data.
#include <gtest/gtest.h>

#include <QScrollBar>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QStandardItemModel>
#include <QStatusTipEvent>
#include <QTest>
#include <sqlite3.h>
#include <functional>
#include <thread>
#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "database/context.h"
#include "framework/frames.h"
#include "framework/list.h"
#include "framework/list_model.h"
#include "framework/list_view.h"
#include "framework/query_panel.h"
#include "support/app_fixture.h"

using namespace qv;
using namespace qv::fw;

namespace {

db::Schema listSchema()
{
    db::Schema s;
    auto& tm = s.table("Team", "TM");
    tm.field("ID", db::Long());
    tm.field("NAME", db::String(20));
    tm.field("CITY", db::String(20));
    tm.key("KEYID", {"ID"}).prim().autoNum();
    tm.key("KEYNAME", {"NAME"}).uniq().nocase();

    auto& a = s.table("Athlete", "ATH");
    a.field("ID", db::Long());
    a.field("NAME", db::String(20));
    a.field("TEAM", db::String(20));
    a.field("EVENT", db::String(10));
    a.field("SIZE", db::Long());
    a.field("AGE", db::Long());
    a.field("QUEUE", db::String(2)).def("2");
    a.key("KEYID", {"-ID"}).prim().autoNum();
    a.key("KEYNAME", {"NAME"}).uniq().nocase();
    a.key("KEYEVENT", {"EVENT", "NAME"}).dup().nocase();
    a.key("KEYAGE", {"AGE"}).dup();
    a.key("KEYTEAM", {"TEAM"}).dup().nocase();
    s.relation("Team", "KEYNAME", "Athlete", "KEYTEAM", {{"NAME", "TEAM"}});

    auto& fee = s.table("Fee", "FE");
    fee.field("ID", db::Long());
    fee.field("NAME", db::String(20));
    fee.field("AMOUNT", db::Decimal(5, 2));
    fee.key("KEYID", {"ID"}).prim().autoNum();
    s.global("ActiveTournamentCode", db::GlobalType::String, 20);
    return s;
}

constexpr db::TableId kTeam{0}, kAthlete{1};
constexpr db::Field TM_NAME{0, 1}, TM_CITY{0, 2};
constexpr db::Field ID{1, 0}, NAME{1, 1}, TEAM{1, 2}, EVENT{1, 3}, SIZE{1, 4}, AGE{1, 5}, QUEUE{1, 6};
constexpr db::Key KEYID{1, 0}, KEYNAME{1, 1}, KEYEVENT{1, 2}, KEYAGE{1, 3};

// A list of one table control and no buttons: `name` over `table` in the one order `order`, showing `columns`.
ListDecl plainList(const char* name, db::TableId table, const char* caption, SortOrder order,
                   std::vector<ListColumn> columns)
{
    ListDecl d;
    d.name = QString::fromLatin1(name);
    d.table = table;
    d.window.caption = QString::fromLatin1(caption);
    d.window.at = {0, 0, 300, 200};
    d.window.flags = SystemMenu;
    d.window.controls = {control(ControlKind::List, QStringLiteral("?BROWSE:1"), {}, {4, 4, 280, 150})};
    d.orders = {std::move(order)};
    d.columns = std::move(columns);
    return d;
}

// A list declared as data: three tabs (by ID, by name with a typing locator, one event of the active tournament),
// five columns with a colour rule, its form, "Search All" and the query panel.
ListDecl athleteList()
{
    ListDecl d;
    d.name = QStringLiteral("BrowseAthletes");
    d.table = kAthlete;
    d.joins = {kTeam};
    d.window.caption = QStringLiteral("Athletes");
    d.window.at = {0, 0, 420, 300};
    d.window.flags = SystemMenu;
    ControlDecl sheet = control(ControlKind::Sheet, QStringLiteral("?Sheet"), {}, {4, 4, 400, 20});
    for (const char* tab : {"&1) By ID", "&2) By name", "&3) Event"})
        sheet.children.push_back(control(ControlKind::Tab, {}, QString::fromLatin1(tab), {}));
    ControlDecl idLocator = entry(QStringLiteral("ATH:ID"), QStringLiteral("@n6"), {220, 28, 40, 12});
    ControlDecl query = entry(QStringLiteral("FuzzyQuery"), QStringLiteral("@s255"), {4, 28, 120, 12});
    query.name = QStringLiteral("?FUZZYQUERY");
    d.window.controls = {
        sheet,
        idLocator,
        query,
        button(QStringLiteral("?FUZZYGO"), QStringLiteral("&Search"), {130, 28, 40, 12}),
        button(QStringLiteral("?FUZZYCLEAR"), QStringLiteral("C&lear"), {174, 28, 40, 12}),
        control(ControlKind::List, QStringLiteral("?BROWSE:1"), {}, {4, 44, 400, 150}),
        button(QStringLiteral("?SELECT:2"), QStringLiteral("&Select"), {4, 200, 40, 14}),
        button(QStringLiteral("?VIEW:3"), QStringLiteral("&View"), {48, 200, 40, 14}),
        button(QStringLiteral("?INSERT:4"), QStringLiteral("&Insert"), {92, 200, 40, 14}),
        button(QStringLiteral("?CHANGE:4"), QStringLiteral("&Change"), {136, 200, 40, 14}),
        button(QStringLiteral("?DELETE:4"), QStringLiteral("&Delete"), {180, 200, 40, 14}),
        button(QStringLiteral("?CLOSE"), QStringLiteral("&Close"), {360, 200, 40, 14}),
        control(ControlKind::List, QStringLiteral("?FilterList"), {}, {4, 220, 300, 60}),
        control(ControlKind::Check, QStringLiteral("?CheckCase"), QStringLiteral("Case sensitive search for string"),
                {310, 220, 100, 10}),
        button(QStringLiteral("?BtnReset"), QStringLiteral("Reset"), {310, 232, 40, 12}),
        button(QStringLiteral("?BtnSaveQuery"), QStringLiteral("Save Query"), {354, 232, 50, 12}),
        button(QStringLiteral("?BtnSaveAs"), QStringLiteral("Save As"), {310, 246, 40, 12}),
        button(QStringLiteral("?BtnLoadQuery"), QStringLiteral("Load Query"), {354, 246, 50, 12}),
        button(QStringLiteral("?BtnApply"), QStringLiteral("Apply"), {310, 260, 40, 12}),
    };
    d.controls.sortSheet = QStringLiteral("?Sheet");
    d.orders = {
        {QStringLiteral("&1) By ID"), KEYID, entryLocator(QStringLiteral("?ATH:ID")), {}, {}},
        {QStringLiteral("&2) By name"), KEYNAME, stepLocator(), {}, {}},
        {QStringLiteral("&3) Event"),
         KEYEVENT,
         incrementalLocator(),
         {whereEq(EVENT, global("ActiveTournamentCode"))},
         {}},
    };
    d.columns = {
        matchColumn(),
        column(ID, QStringLiteral("ID"), QStringLiteral("@n6"), 30, Align::Right),
        column(NAME, QStringLiteral("Name"), QStringLiteral("@s20"), 80).headerSorts(KEYNAME),
        column(TEAM, QStringLiteral("Team"), QStringLiteral("@s20"), 60),
        column(EVENT, QStringLiteral("Event"), QStringLiteral("@s10"), 50),
        column(AGE, QStringLiteral("Age in years"), QStringLiteral("@n3"), 20, Align::Right),
        column(TM_CITY, QStringLiteral("City"), QStringLiteral("@s20"), 60),
    };
    d.rowColors = [](const ListRow& row, int) {
        const std::int64_t size = row.primary().lng(SIZE.index);
        return CellColors{kNoColor, size == 4 ? rgb(255, 224, 192) : (size == 8 ? rgb(255, 255, 192) : kNoColor)};
    };
    d.form = QStringLiteral("UpdateAthlete");
    d.search.enabled = true;
    d.query.enabled = true;
    return d;
}

// The form the list calls: it shows nothing of its own; the test acts on the record and finishes it.
class TestForm : public Procedure {
public:
    using Procedure::Procedure;
    QString name() const override { return QStringLiteral("UpdateAthlete"); }

protected:
    WindowDecl declaration() const override
    {
        WindowDecl w;
        w.caption = QStringLiteral("Athlete");
        w.at = {0, 0, 100, 40};
        w.flags = SystemMenu;
        w.controls = {button(QStringLiteral("?OK"), QStringLiteral("&OK"), {4, 4, 40, 14})};
        return w;
    }
};

// A window that calls the list as a picker.
class Caller : public Procedure {
public:
    using Procedure::Procedure;
    QString name() const override { return QStringLiteral("Caller"); }
};

class Lists : public test::AppTest {
protected:
    void SetUp() override
    {
        schema = listSchema();
        ASSERT_NO_FATAL_FAILURE(openApp(schema, {}, QStringLiteral("Test.INI")));
        registerList(*rt, athleteList());
        rt->registerProcedure(QStringLiteral("UpdateAthlete"),
                              [](Runtime& r, db::ThreadContext& c) { return std::make_unique<TestForm>(r, c); });
        rt->registerProcedure(QStringLiteral("Caller"),
                              [](Runtime& r, db::ThreadContext& c) { return std::make_unique<Caller>(r, c); });
        writer = std::make_unique<db::ThreadContext>(*database);
    }

    void TearDown() override
    {
        rt.reset();
        QApplication::processEvents();
    }

    void addAthlete(const QString& name, const QString& team = {}, const QString& event = {}, int age = 20,
                    int size = 0)
    {
        db::Table& t = writer->table(kAthlete);
        t.rec().clear();
        t.rec().set(NAME, name);
        t.rec().set(TEAM, team);
        t.rec().set(EVENT, event);
        t.rec().set(AGE, std::int64_t(age));
        t.rec().set(SIZE, std::int64_t(size));
        ASSERT_TRUE(t.insert().ok());
    }

    void addNumbered(int n)
    {
        for (int i = 1; i <= n; ++i)
            addAthlete(QStringLiteral("Athlete %1").arg(i, 3, 10, QLatin1Char('0')));
    }

    // Many athletes at once, straight into the table's file in one transaction: (name, team) of each.
    void addMany(int n, const std::function<std::pair<QString, QString>(int)>& of)
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(dir.filePath(QStringLiteral("Athlete")).toUtf8().constData(), &raw), SQLITE_OK);
        sqlite3_busy_timeout(raw, 10000);
        sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(
            raw, "INSERT INTO Athlete (ID, NAME, TEAM, EVENT, SIZE, AGE, QUEUE) VALUES (?1, ?2, ?3, '', 0, 20, '2')",
            -1, &st, nullptr);
        for (int i = 1; i <= n; ++i) {
            const auto [name, team] = of(i);
            const QByteArray a = name.toUtf8(), b = team.toUtf8();
            sqlite3_bind_int(st, 1, i);
            sqlite3_bind_text(st, 2, a.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, b.constData(), -1, SQLITE_TRANSIENT);
            EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        EXPECT_EQ(sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
    }

    void addTeam(const QString& name, const QString& city)
    {
        db::Table& t = writer->table(kTeam);
        t.rec().clear();
        t.rec().set(TM_NAME, name);
        t.rec().set(TM_CITY, city);
        ASSERT_TRUE(t.insert().ok());
    }

    std::int64_t count()
    {
        std::int64_t n = 0;
        writer->table(kAthlete).clearConditions();
        writer->table(kAthlete).count(n);
        return n;
    }

    ListProcedure* open()
    {
        auto* p = qobject_cast<ListProcedure*>(rt->start(QStringLiteral("BrowseAthletes")));
        EXPECT_TRUE(p);
        return p;
    }

    // The list called directly from a caller window on the caller's thread context.
    ListProcedure* callFrom(Procedure* caller, db::Request request, db::Response* answered)
    {
        caller->call(QStringLiteral("BrowseAthletes"), request, [answered](db::Response r) { *answered = r; });
        return qobject_cast<ListProcedure*>(rt->find(QStringLiteral("BrowseAthletes")));
    }

    Procedure* form() { return rt->find(QStringLiteral("UpdateAthlete")); }

    static QString name(const ListProcedure* l)
    {
        return l->currentRow() ? l->currentRow()->primary().str(NAME) : QString();
    }
    static QStringList page(const ListProcedure* l)
    {
        QStringList out;
        for (const auto& r : l->pager().rows())
            out.push_back(r.primary().str(NAME));
        return out;
    }
    static void key(ListProcedure* l, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& text = {})
    {
        QKeyEvent e(QEvent::KeyPress, k, m, text);
        QApplication::sendEvent(l->view(), &e);
    }
    static void type(ListProcedure* l, const QString& text)
    {
        for (QChar c : text)
            key(l, Qt::Key_unknown, Qt::NoModifier, QString(c));
    }
    static void setQuery(ListProcedure* l, const QString& text)
    {
        auto* e = qobject_cast<QLineEdit*>(l->window()->control(QStringLiteral("?FUZZYQUERY")));
        ASSERT_TRUE(e);
        e->setText(text);
    }
    // "&Search", then the window's event loop turns until the ranking is in.
    static void searchAndWait(ListProcedure* l)
    {
        l->search();
        waitForRanking(l);
    }
    static void waitForRanking(ListProcedure* l)
    {
        EXPECT_TRUE(QTest::qWaitFor([l] { return !l->searching(); }, 20000)) << "the ranking never came";
    }

    std::unique_ptr<db::ThreadContext> writer;
};

// ------------------------------------------------------------------------------------------------ paging

TEST_F(Lists, ShowsOnePageAndMovesThroughTheTable)
{
    addNumbered(100);
    ListProcedure* l = open();
    const int n = l->pager().pageSize();
    ASSERT_GT(n, 3);
    ASSERT_LT(n, 100);
    EXPECT_EQ(static_cast<int>(l->pager().rows().size()), n) << "only one page is read";
    EXPECT_EQ(name(l), "Athlete 100") << "the first tab's key is descending";
    EXPECT_EQ(l->model()->rowCount(), n);

    l->pageDown();
    EXPECT_EQ(page(l).front(), QStringLiteral("Athlete %1").arg(100 - n, 3, 10, QLatin1Char('0')));
    l->last();
    EXPECT_EQ(name(l), "Athlete 001");
    EXPECT_EQ(page(l).size(), n);
    l->down();
    EXPECT_EQ(name(l), "Athlete 001") << "the end stays";
    l->pageDown();
    EXPECT_EQ(name(l), "Athlete 001");
    l->up();
    EXPECT_EQ(name(l), "Athlete 002");
    l->first();
    l->up();
    EXPECT_EQ(name(l), "Athlete 100");
    for (int i = 0; i < n; ++i)
        key(l, Qt::Key_Down);
    EXPECT_EQ(name(l), QStringLiteral("Athlete %1").arg(100 - n, 3, 10, QLatin1Char('0'))) << "scrolls by a row";
    EXPECT_EQ(page(l).size(), n);
    key(l, Qt::Key_End);
    EXPECT_EQ(name(l), "Athlete 001");
    key(l, Qt::Key_Home);
    EXPECT_EQ(name(l), "Athlete 100");
    // the highlighted row is in the thread's buffer
    EXPECT_EQ(l->ctx().rec(kAthlete).str(NAME), "Athlete 100");

    // the first tab's entry locator: accepting an ID moves to it, or to the next one in the key's order
    auto* locator = qobject_cast<QLineEdit*>(l->window()->control(QStringLiteral("?ATH:ID")));
    ASSERT_TRUE(locator);
    locator->setText(QStringLiteral("42"));
    l->window()->post({EventKind::Accepted, QStringLiteral("?ATH:ID")});
    EXPECT_EQ(name(l), "Athlete 042");
    EXPECT_EQ(locator->text().trimmed(), "42") << "the entry shows the highlighted row";
    writer->table(kAthlete).rec().set(NAME, QStringLiteral("Athlete 041"));
    ASSERT_TRUE(writer->table(kAthlete).fetch(KEYNAME).ok());
    ASSERT_TRUE(writer->table(kAthlete).remove().ok());
    locator->setText(QStringLiteral("41"));
    l->window()->post({EventKind::Accepted, QStringLiteral("?ATH:ID")});
    EXPECT_EQ(name(l), "Athlete 040") << "descending key: the next row has the lower ID";
}

// An order's further fields sort the rows that its key leaves tied, on every page and in both directions, however
// the rows were stored.
TEST_F(Lists, FurtherFieldsOrderTheRowsTheKeyTies)
{
    ListDecl d = athleteList();
    d.name = QStringLiteral("BrowseAthletesByAge");
    d.orders[0].key = KEYAGE;
    d.orders[0].locator = {};
    d.orders[0].thenBy = {NAME};
    registerList(*rt, d);
    QStringList expected[2];
    for (int i = 40; i >= 1; --i) { // stored against the name order: the row id would sort the ties backwards
        const QString n = QStringLiteral("Athlete %1").arg(i, 2, 10, QLatin1Char('0'));
        ASSERT_NO_FATAL_FAILURE(addAthlete(n, {}, {}, i % 2 ? 30 : 20));
        expected[i % 2].prepend(n);
    }
    const QStringList all = expected[0] + expected[1];
    auto* l = qobject_cast<ListProcedure*>(rt->start(QStringLiteral("BrowseAthletesByAge")));
    ASSERT_TRUE(l);
    ASSERT_LT(l->pager().pageSize(), 40);
    QStringList down, up;
    for (int i = 0; i < 40; ++i, l->down())
        down.push_back(name(l));
    EXPECT_EQ(down, all);
    l->last();
    for (int i = 0; i < 40; ++i, l->up())
        up.prepend(name(l));
    EXPECT_EQ(up, all);
}

TEST_F(Lists, KeepsTheCurrentRowAcrossRefreshes)
{
    addNumbered(40);
    ListProcedure* l = open();
    l->pageDown();
    l->down();
    const std::int64_t id = l->currentRow()->rowId();
    const int index = l->pager().current();
    addAthlete(QStringLiteral("Athlete 999")); // a new first row, written by another thread
    l->window()->post({EventKind::Timer, {}}); // the timer's reload
    EXPECT_EQ(l->currentRow()->rowId(), id);
    EXPECT_EQ(l->pager().current(), index);
    // the current row deleted elsewhere: the row after its place becomes current
    const QString next = page(l)[index + 1];
    db::Table& t = writer->table(kAthlete);
    t.rec().set(NAME, name(l));
    ASSERT_TRUE(t.fetch(db::Key{1, 1}).ok());
    ASSERT_TRUE(t.remove().ok());
    l->reset();
    EXPECT_EQ(name(l), next);
}

// A page at the top of the list stays at the top on the timer: a row another connection adds above it shows on the
// next tick, and the highlighted row stays highlighted where it now stands; the view's scroll across is kept.
TEST_F(Lists, ATickShowsARowAddedAboveAPageAtTheTop)
{
    addNumbered(40);
    ListProcedure* l = open();
    l->down();
    l->down();
    const std::int64_t id = l->currentRow()->rowId();
    const QString top = page(l).front();
    l->view()->horizontalScrollBar()->setValue(l->view()->horizontalScrollBar()->maximum());
    const int across = l->view()->horizontalScrollBar()->value();

    addAthlete(QStringLiteral("Athlete 999")); // the newest: first in the ID order, above the whole page
    l->window()->post({EventKind::Timer, {}});
    ASSERT_FALSE(page(l).isEmpty());
    EXPECT_EQ(page(l).front(), QStringLiteral("Athlete 999"));
    EXPECT_EQ(page(l)[1], top);
    EXPECT_EQ(l->currentRow()->rowId(), id);
    EXPECT_EQ(l->pager().current(), 3);
    EXPECT_FALSE(l->pager().hasBefore());
    EXPECT_EQ(l->view()->horizontalScrollBar()->value(), across);

    // highlighted at the page's foot, a row added above takes it off the first page: it stays where it stood
    l->last();
    l->first();
    for (int i = 1; i < l->pager().pageSize(); ++i)
        l->down();
    const int foot = l->pager().current();
    const std::int64_t last = l->currentRow()->rowId();
    addAthlete(QStringLiteral("Athlete 998"));
    l->window()->post({EventKind::Timer, {}});
    EXPECT_EQ(l->currentRow()->rowId(), last);
    EXPECT_EQ(l->pager().current(), foot);
}

// A list of one table on its timer: a tick shows what another connection wrote since the last one, and the rows its
// limit's new value selects, however many ticks found nothing to read in between.
TEST_F(Lists, ATimerTickShowsEachWriteAndEachNewLimitValue)
{
    ListDecl d = athleteList();
    d.name = QStringLiteral("BrowseAthletesAlone");
    d.joins.clear();
    std::erase_if(d.columns, [](const ListColumn& c) { return c.field.table == kTeam.index; });
    d.window.timer = 5;
    registerList(*rt, d);
    addAthlete(QStringLiteral("Ann"), {}, QStringLiteral("QV26"));
    addAthlete(QStringLiteral("Bo"), {}, QStringLiteral("QV25"));
    database->globals().set("ActiveTournamentCode", QStringLiteral("QV26"));
    auto* l = qobject_cast<ListProcedure*>(rt->start(QStringLiteral("BrowseAthletesAlone")));
    ASSERT_TRUE(l);
    l->chooseTab(2);
    auto tick = [l] { l->window()->post({EventKind::Timer, {}}); };
    for (int i = 0; i < 3; ++i)
        tick();
    EXPECT_EQ(page(l), (QStringList{"Ann"}));

    addAthlete(QStringLiteral("Cy"), {}, QStringLiteral("QV26")); // another thread's connection
    tick();
    EXPECT_EQ(page(l), (QStringList{"Ann", "Cy"}));
    tick();
    db::Table& t = writer->table(kAthlete);
    t.rec().set(NAME, QStringLiteral("Ann"));
    ASSERT_TRUE(t.fetch(KEYNAME).ok());
    t.rec().set(AGE, std::int64_t(31));
    ASSERT_TRUE(t.update().ok());
    tick();
    ASSERT_FALSE(l->pager().rows().empty());
    EXPECT_EQ(l->pager().rows().front().primary().lng(AGE), 31);

    database->globals().set("ActiveTournamentCode", QStringLiteral("QV25")); // no write: the limit alone
    tick();
    EXPECT_EQ(page(l), (QStringList{"Bo"}));
}

// A row that cannot be read (a value its field cannot hold, written by another tool) is left out of the page: the
// list shows the rows around it and names it once, by its file and row, not again at each refresh.
TEST_F(Lists, ARowThatCannotBeReadIsLeftOutAndNamedByFileAndRow)
{
    constexpr db::TableId kFee{2};
    db::Table& t = writer->table(kFee);
    for (const char* name : {"Fee 1", "Fee 2", "Fee 3", "Fee 4"}) {
        t.rec().clear();
        t.rec().set(db::Field{2, 1}, QString::fromLatin1(name));
        ASSERT_TRUE(t.insert().ok());
    }
    sqlite3* raw = nullptr;
    const QString file = dir.filePath(QStringLiteral("Fee"));
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &raw), SQLITE_OK);
    sqlite3_busy_timeout(raw, 10000);
    EXPECT_EQ(sqlite3_exec(raw, "UPDATE Fee SET AMOUNT = 1e30 WHERE ID = 2", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);

    registerList(*rt, plainList("BrowseFees", kFee, "Fees", {QStringLiteral("By ID"), db::Key{2, 0}},
                                {column(db::Field{2, 1}, QStringLiteral("Name"), QStringLiteral("@s20"), 80)}));
    auto* l = qobject_cast<ListProcedure*>(rt->start(QStringLiteral("BrowseFees")));
    ASSERT_TRUE(l);
    QStringList shown;
    for (const auto& r : l->pager().rows())
        shown.push_back(r.primary().str(db::Field{2, 1}).trimmed());
    EXPECT_EQ(shown, (QStringList{"Fee 1", "Fee 3", "Fee 4"}));
    ASSERT_EQ(messages.size(), 1u);
    const QString& text = messages[0].text;
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(file)) && text.contains(QStringLiteral("row 2 ")) &&
                text.contains(QStringLiteral("FE:AMOUNT")))
        << text.toStdString();
    l->reset();
    l->last();
    l->first();
    EXPECT_EQ(messages.size(), 1u) << "named once";
}

// A text column shows its field whole, whatever width its picture names: a column's picture shorter than its field
// cut the names it listed.
TEST_F(Lists, ATextColumnShowsItsFieldWhole)
{
    addAthlete(QStringLiteral("Maria Fernanda Gonza"), QStringLiteral("Red"));
    registerList(*rt, plainList("BrowseShortNames", kAthlete, "Names", {QStringLiteral("By name"), KEYNAME},
                                {column(NAME, QStringLiteral("Name"), QStringLiteral("@s8"), 80),
                                 column(AGE, QStringLiteral("Age"), QStringLiteral("@n3"), 20)}));
    auto* l = qobject_cast<ListProcedure*>(rt->start(QStringLiteral("BrowseShortNames")));
    ASSERT_TRUE(l);
    ASSERT_EQ(l->model()->rowCount(), 1);
    EXPECT_EQ(l->model()->text(0, 0), QStringLiteral("Maria Fernanda Gonza"));
    EXPECT_EQ(l->model()->text(0, 1).trimmed(), QStringLiteral("20")) << "numbers keep their pictures";
}

TEST_F(Lists, EmptyTable)
{
    ListProcedure* l = open();
    EXPECT_TRUE(l->pager().isEmpty());
    EXPECT_EQ(l->currentRow(), nullptr);
    l->pageDown();
    l->last();
    EXPECT_FALSE(l->window()->control(QStringLiteral("?CHANGE:4"))->isEnabled());
    EXPECT_TRUE(l->window()->control(QStringLiteral("?INSERT:4"))->isEnabled());
    EXPECT_FALSE(l->toolbarEnabled(ToolbarAction::Next));
    EXPECT_TRUE(l->toolbarEnabled(ToolbarAction::Insert));
}

// ---------------------------------------------------------------------------------------- orders, locators

TEST_F(Lists, TabsChooseTheOrderAndLocatorsPosition)
{
    for (const char* n : {"Mia", "Bo", "Max", "Lu", "Ann", "Moe"})
        addAthlete(QString::fromLatin1(n));
    ListProcedure* l = open();
    EXPECT_EQ(name(l), "Moe");
    auto* sheet = qobject_cast<QTabWidget*>(l->window()->control(QStringLiteral("?Sheet")));
    ASSERT_TRUE(sheet);
    QMenu* menu = l->openSortMenu(); // the "Sort Order" button's menu: the tabs, the chosen one ticked
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_TRUE(menu->actions()[0]->isChecked());
    EXPECT_EQ(menu->actions()[1]->text(), "&2) By name");
    menu->actions()[1]->trigger();
    menu->close();
    EXPECT_EQ(l->order(), 1);
    EXPECT_EQ(sheet->currentIndex(), 1);
    EXPECT_EQ(page(l), (QStringList{"Ann", "Bo", "Lu", "Max", "Mia", "Moe"}));
    EXPECT_EQ(name(l), "Moe") << "the current row stays current in the new order";

    // step locator: a character moves to the first row beginning with it, again to the next such row
    type(l, QStringLiteral("m"));
    EXPECT_EQ(name(l), "Max");
    type(l, QStringLiteral("m"));
    EXPECT_EQ(name(l), "Mia");
    type(l, QStringLiteral("b"));
    EXPECT_EQ(name(l), "Bo");
    type(l, QStringLiteral("z"));
    EXPECT_EQ(name(l), "Moe") << "past the end: the last row";

    // a start value holding a NUL is refused as every read refuses it, by the field's name: the list stays put
    l->first();
    messages.clear();
    l->locate(QStringLiteral("M") + QChar(u'\0') + QStringLiteral("ia"));
    EXPECT_EQ(name(l), "Ann");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Invalid Data");
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("NUL")) && messages[0].text.contains(QStringLiteral(":NAME")))
        << messages[0].text.toStdString();

    // a header that sorts
    l->first();
    sheet->setCurrentIndex(0);
    EXPECT_EQ(name(l), "Ann");
    l->view()->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(page(l).front(), "Ann");
    EXPECT_EQ(page(l).back(), "Moe");
}

TEST_F(Lists, LimitsTakeTheirBoundValuesWhenTheRowsAreRead)
{
    addAthlete(QStringLiteral("Ann"), {}, QStringLiteral("QV26"));
    addAthlete(QStringLiteral("Bo"), {}, QStringLiteral("QV25"));
    addAthlete(QStringLiteral("Cy"), {}, QStringLiteral("QV26"));
    addAthlete(QStringLiteral("Dee"));
    database->globals().set("ActiveTournamentCode", QStringLiteral("QV26"));
    ListProcedure* l = open();
    l->chooseTab(2);
    EXPECT_EQ(page(l), (QStringList{"Ann", "Cy"}));
    // the incremental locator positions within the limit (the key's leading part is fixed by it)
    type(l, QStringLiteral("c"));
    EXPECT_EQ(name(l), "Cy");
    key(l, Qt::Key_Backspace);

    database->globals().set("ActiveTournamentCode", QString());
    l->reset();
    EXPECT_EQ(page(l), (QStringList{"Dee"})) << "no active tournament: the rows with a blank code";
    l->chooseTab(0);
    EXPECT_EQ(page(l).size(), 4) << "the other tabs are not limited";
}

TEST_F(Lists, CapturedLimitKeepsTheValueOfTheOpening)
{
    addAthlete(QStringLiteral("Ann"), {}, QStringLiteral("QV26"));
    addAthlete(QStringLiteral("Bo"), {}, QStringLiteral("QV25"));
    ListDecl d = athleteList();
    d.name = QStringLiteral("BrowseCaptured");
    d.orders = {{QStringLiteral("Event"), KEYEVENT, {}, {whereEq(EVENT, global("ActiveTournamentCode", true))}, {}}};
    registerList(*rt, d);
    database->globals().set("ActiveTournamentCode", QStringLiteral("QV25"));
    auto* l = qobject_cast<ListProcedure*>(rt->start(QStringLiteral("BrowseCaptured")));
    database->globals().set("ActiveTournamentCode", QStringLiteral("QV26"));
    l->reset();
    EXPECT_EQ(page(l), (QStringList{"Bo"}));
}

// ------------------------------------------------------------------------------------------------- forms

TEST_F(Lists, FormRoundTripPerRequest)
{
    for (const char* n : {"Ann", "Bo", "Cy"})
        addAthlete(QString::fromLatin1(n), {}, QStringLiteral("QV26"));
    database->globals().set("ActiveTournamentCode", QStringLiteral("QV26"));
    ListProcedure* l = open();
    l->chooseTab(2); // limited to the event: a new record is primed into it

    // insert: primed (an ID, the range's value), saved by the form, then highlighted
    l->insertRecord();
    Procedure* f = form();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->request(), db::Request::Insert);
    EXPECT_TRUE(l->isSuspended());
    db::Table& t = f->ctx().table(kAthlete);
    EXPECT_TRUE(t.isPrimed());
    EXPECT_GT(t.rec().lng(ID.index), 0);
    EXPECT_EQ(t.rec().str(EVENT), "QV26");
    EXPECT_EQ(t.rec().str(QUEUE), "2") << "the table's defaults";
    t.rec().set(NAME, QStringLiteral("Bea"));
    ASSERT_TRUE(t.insert().ok());
    f->finish(db::Response::Completed);
    EXPECT_FALSE(l->isSuspended());
    EXPECT_EQ(name(l), "Bea");
    EXPECT_EQ(count(), 4);

    // insert cancelled: the primed record goes again
    l->insertRecord();
    form()->finish(db::Response::Cancelled);
    EXPECT_EQ(count(), 4);
    EXPECT_EQ(name(l), "Bea");

    // change: the highlighted record, read again, in the buffer
    key(l, Qt::Key_Down);
    ASSERT_EQ(name(l), "Bo");
    const std::int64_t bo = l->currentRow()->rowId();
    key(l, Qt::Key_Return, Qt::ControlModifier);
    f = form();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->request(), db::Request::Change);
    db::Table& c = f->ctx().table(kAthlete);
    EXPECT_EQ(c.rec().rowId(), bo);
    c.rec().set(NAME, QStringLiteral("Zed"));
    ASSERT_TRUE(c.update().ok());
    f->finish(db::Response::Completed);
    EXPECT_EQ(l->currentRow()->rowId(), bo) << "the changed row stays highlighted at its new place";
    EXPECT_EQ(page(l).back(), "Zed");

    // view
    l->viewRecord();
    ASSERT_TRUE(form());
    EXPECT_EQ(form()->request(), db::Request::View);
    form()->finish(db::Response::Cancelled);

    // delete through the form: the row after it becomes current
    l->first();
    ASSERT_EQ(name(l), "Ann");
    key(l, Qt::Key_Delete);
    f = form();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->request(), db::Request::Delete);
    ASSERT_TRUE(f->ctx().table(kAthlete).remove().ok());
    f->finish(db::Response::Completed);
    EXPECT_EQ(name(l), "Bea");
    EXPECT_EQ(count(), 3);
}

TEST_F(Lists, ListDeletesItselfAfterConfirmation)
{
    addAthlete(QStringLiteral("Ann"));
    addAthlete(QStringLiteral("Bo"));
    ListDecl d = athleteList();
    d.name = QStringLiteral("BrowseDeleting");
    d.deleteInList = true;
    registerList(*rt, d);
    auto* l = qobject_cast<ListProcedure*>(rt->start(QStringLiteral("BrowseDeleting")));
    answer = 1; // "&No"
    l->deleteRecord();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Confirm Delete");
    EXPECT_EQ(messages[0].text, "Are you sure you want to delete the highlighted record?");
    EXPECT_EQ(count(), 2);
    answer = 0;
    l->deleteRecord();
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(form(), nullptr);
    EXPECT_EQ(name(l), "Ann");
}

TEST_F(Lists, ListOpenedToViewOpensNoForm)
{
    addAthlete(QStringLiteral("Ann"));
    Procedure* caller = rt->start(QStringLiteral("Caller"));
    db::Response r = db::Response::None;
    ListProcedure* l = callFrom(caller, db::Request::View, &r);
    ASSERT_TRUE(l);
    for (auto action : {&ListProcedure::insertRecord, &ListProcedure::changeRecord, &ListProcedure::deleteRecord,
                        &ListProcedure::viewRecord})
        (l->*action)();
    EXPECT_EQ(form(), nullptr);
    EXPECT_FALSE(l->window()->control(QStringLiteral("?INSERT:4"))->isEnabled());
    EXPECT_FALSE(l->toolbarEnabled(ToolbarAction::Change));
    l->close();
    EXPECT_EQ(r, db::Response::Completed);
}

// ------------------------------------------------------------------------------------------------ pickers

TEST_F(Lists, PickerLeavesTheChosenRowInTheCallersBuffer)
{
    for (const char* n : {"Ann", "Bo", "Mia", "Moe"})
        addAthlete(QString::fromLatin1(n), QStringLiteral("Red"));
    Procedure* caller = rt->start(QStringLiteral("Caller"));
    db::Record& buffer = caller->ctx().rec(kAthlete);
    buffer.set(NAME, QStringLiteral("Mia")); // the caller's value: the list opens on that record
    db::Response r = db::Response::None;
    ListProcedure* l = callFrom(caller, db::Request::Select, &r);
    ASSERT_TRUE(l);
    EXPECT_TRUE(caller->isSuspended());
    EXPECT_EQ(l->order(), 0);
    EXPECT_EQ(name(l), "Mia");
    EXPECT_FALSE(l->window()->control(QStringLiteral("?SELECT:2"))->isHidden());
    EXPECT_TRUE(l->toolbarEnabled(ToolbarAction::Select));
    key(l, Qt::Key_Down);
    ASSERT_EQ(name(l), "Bo");
    const std::int64_t bo = l->currentRow()->rowId();
    key(l, Qt::Key_Return);
    EXPECT_EQ(r, db::Response::Completed);
    EXPECT_EQ(caller->ctx().globalResponse, db::Response::Completed);
    EXPECT_EQ(buffer.rowId(), bo);
    EXPECT_EQ(buffer.str(NAME), "Bo");
    EXPECT_EQ(buffer.str(TEAM), "Red") << "the whole record";
    EXPECT_FALSE(caller->isSuspended());
}

TEST_F(Lists, CancelledPickerGivesTheCallerItsRecordBack)
{
    for (const char* n : {"Ann", "Bo", "Mia"})
        addAthlete(QString::fromLatin1(n));
    Procedure* caller = rt->start(QStringLiteral("Caller"));
    db::Record& buffer = caller->ctx().rec(kAthlete);
    buffer.set(NAME, QStringLiteral("Typed"));
    db::Response r = db::Response::None;
    ListProcedure* l = callFrom(caller, db::Request::Select, &r);
    l->last();
    EXPECT_EQ(buffer.str(NAME), "Ann") << "while it runs the buffer holds the highlighted row";
    key(l, Qt::Key_Escape);
    EXPECT_EQ(r, db::Response::Cancelled);
    EXPECT_EQ(buffer.str(NAME), "Typed");
    EXPECT_FALSE(buffer.hasRow());
}

TEST_F(Lists, PickerPositionsOnTheCallersRecordInTheOrderKey)
{
    addNumbered(60);
    Procedure* caller = rt->start(QStringLiteral("Caller"));
    caller->ctx().rec(kAthlete).set(ID, std::int64_t(17));
    db::Response r = db::Response::None;
    ListProcedure* l = callFrom(caller, db::Request::Select, &r);
    EXPECT_EQ(name(l), "Athlete 017");
    // a double click chooses too
    const QModelIndex i = l->model()->index(l->pager().current(), 1);
    emit l->view()->doubleClicked(i);
    EXPECT_EQ(r, db::Response::Completed);
    EXPECT_EQ(caller->ctx().rec(kAthlete).lng(ID.index), 17);
}

// A caller's value holding a NUL is refused as every read refuses it, on both stores: one message naming the field,
// and the picker opens at its first row.
TEST_F(Lists, PickerRefusesACallersValueHoldingANul)
{
    for (const char* n : {"Ann", "Bo", "Mia", "Zed"})
        addAthlete(QString::fromLatin1(n));
    Procedure* caller = rt->start(QStringLiteral("Caller"));
    caller->ctx().rec(kAthlete).set(NAME, QStringLiteral("Bo") + QChar(u'\0'));
    messages.clear();
    db::Response r = db::Response::None;
    ListProcedure* l = callFrom(caller, db::Request::Select, &r);
    ASSERT_TRUE(l);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text.toStdString(),
              db::nulRefusal(writer->table(kAthlete).def(), NAME.index).message.toStdString());
    EXPECT_EQ(name(l), "Zed");
}

TEST_F(Lists, SelectIsHiddenOutsideSelectMode)
{
    addAthlete(QStringLiteral("Ann"));
    ListProcedure* l = open();
    EXPECT_TRUE(l->window()->control(QStringLiteral("?SELECT:2"))->isHidden());
    EXPECT_FALSE(l->toolbarEnabled(ToolbarAction::Select));
    EXPECT_EQ(l->popupActions().size(), 4);
    l->selectRecord();
    EXPECT_FALSE(l->isFinished());
    l->close();
    EXPECT_EQ(l->response(), db::Response::Completed);
}

// ------------------------------------------------------------------------------------------------- search

TEST_F(Lists, SearchAllRanksEveryRowBestFirst)
{
    addAthlete(QStringLiteral("Maria Lopez"), QStringLiteral("Blue"));
    addAthlete(QStringLiteral("Ann Marie"), QStringLiteral("Red"));
    addAthlete(QStringLiteral("Bo Zed"), QStringLiteral("Green"));
    addAthlete(QStringLiteral("Mario"), QStringLiteral("Red"));
    ListProcedure* l = open();
    l->chooseTab(1);

    setQuery(l, QStringLiteral("   "));
    l->search();
    EXPECT_FALSE(l->searchActive()) << "a blank text changes nothing";

    setQuery(l, QStringLiteral("maria"));
    searchAndWait(l);
    EXPECT_TRUE(l->searchActive());
    EXPECT_EQ(l->order(), -1);
    ASSERT_EQ(page(l).size(), 4) << "rows that do not match stay, at the end";
    EXPECT_EQ(page(l).front(), "Maria Lopez");
    std::vector<int> scores;
    for (const auto& row : l->pager().rows())
        scores.push_back(row.score);
    EXPECT_TRUE(std::is_sorted(scores.rbegin(), scores.rend()));
    EXPECT_EQ(scores.back(), 0);
    EXPECT_EQ(l->model()->text(0, 0).trimmed(), QString::number(scores.front())) << "Match Result";

    l->chooseTab(0);
    EXPECT_EQ(page(l).front(), "Maria Lopez") << "tabs keep the search order";
    l->clearSearch();
    EXPECT_FALSE(l->searchActive());
    EXPECT_EQ(l->order(), 0);
    EXPECT_EQ(page(l).front(), "Mario");
    auto* entry = qobject_cast<QLineEdit*>(l->window()->control(QStringLiteral("?FUZZYQUERY")));
    EXPECT_TRUE(entry->text().isEmpty());
}

// The search ranks only the rows the list's pages could show: the conditions of the order in force (and of the query
// panel) hold for it too, on the list's own table and on a joined one.
TEST_F(Lists, SearchRanksOnlyTheRowsTheListsConditionsLetThrough)
{
    addTeam(QStringLiteral("Red"), QStringLiteral("Lima"));
    addTeam(QStringLiteral("Blue"), QStringLiteral("Quito"));
    addAthlete(QStringLiteral("Maria Lopez"), QStringLiteral("Red"), QStringLiteral("QV26"));
    addAthlete(QStringLiteral("Mario"), QStringLiteral("Blue"), QStringLiteral("QV25"));
    addAthlete(QStringLiteral("Marian"), QStringLiteral("Blue"), QStringLiteral("QV26"));
    addAthlete(QStringLiteral("Bo Zed"), {}, QStringLiteral("QV26"));
    database->globals().set("ActiveTournamentCode", QStringLiteral("QV26"));
    ListProcedure* l = open();
    l->chooseTab(2);
    setQuery(l, QStringLiteral("mario"));
    searchAndWait(l);
    ASSERT_TRUE(l->searchActive());
    EXPECT_EQ(l->pager().rankedCount(), 3u);
    QStringList shown = page(l);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (QStringList{"Bo Zed", "Maria Lopez", "Marian"})) << "the other tournament's row stays out";

    // the same through the ranking itself, with a condition on the joined team as well
    db::Status s;
    ListSource source(*database, kAthlete, {kTeam}, s);
    ASSERT_TRUE(s.ok());
    const SearchText text(source, {NAME, TM_CITY});
    RowLimits limits;
    limits.conditions.push_back({EVENT.index, db::CompareOp::Eq, QStringLiteral("QV26"), false});
    limits.joined.emplace_back(1, db::Condition{TM_CITY.index, db::CompareOp::Eq, QStringLiteral("Quito"), false});
    const auto ranked =
        rankRows(*database, kAthlete, {kTeam}, text, FuzzyQuery(QStringLiteral("mari")), s, 2, nullptr, limits);
    ASSERT_TRUE(s.ok());
    ASSERT_EQ(ranked.size(), 1u);
    EXPECT_EQ(ranked.front().rowId, 3);
}

// A list of one table ranks from the fields as stored, without reading records: the order is the one that scoring
// its records gives, across several batches and slices, with a condition, numbers and decimals as their digits, and
// a row that cannot be read left out. The rows a ranking keeps rank alike for every later query, until another
// connection writes the table or the conditions change; after a write, the rows alike are scored as kept and the
// changed, new and removed ones as they now stand.
TEST_F(Lists, SearchOfATableAloneRanksAsItsRecordsScore)
{
    constexpr db::TableId kFee{2};
    constexpr db::Field FE_ID{2, 0}, FE_NAME{2, 1}, FE_AMOUNT{2, 2};
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(dir.filePath(QStringLiteral("Fee"))).constData(), &raw), SQLITE_OK);
    sqlite3_busy_timeout(raw, 10000);
    sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, "INSERT INTO Fee (ID, NAME, AMOUNT) VALUES (?1, ?2, ?3)", -1, &st, nullptr);
    const char* names[] = {"María López ",
                           "Jose\xc2\xa0Peña",
                           "Mario 12",
                           "Łukasz",
                           "Ana \xe2\x82\xac"
                           "5",
                           "lop\xc3\xa9",
                           ""};
    for (int i = 1; i <= 2600; ++i) {
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_text(st, 2, i == 1600 ? "lop\xc3" : names[i % 7], -1, SQLITE_STATIC); // 1600: no UTF-8
        if (i == 1500)
            sqlite3_bind_double(st, 3, 1e30); // a row that cannot be read
        else
            sqlite3_bind_text(st, 3, QByteArray::number(i % 97 * 1.25, 'f', 2).constData(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    EXPECT_EQ(sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);

    db::Status s;
    ListSource source(*database, kFee, {}, s);
    ASSERT_TRUE(s.ok());
    const SearchText text(source, {FE_NAME, FE_ID, FE_AMOUNT});
    RowLimits limits;
    limits.conditions.push_back({FE_ID.index, db::CompareOp::Ne, std::int64_t(7), false});
    // the reference: every record read and scored, best first, row id within a score
    auto reference = [&](const FuzzyQuery& query, const RowLimits& within) {
        db::ScanPlan plan;
        plan.conditions = within.conditions;
        plan.fields = text.fieldsOf(0);
        auto reader = source.scan(plan);
        ListRow row = source.blankRow();
        std::vector<RankedRow> expected;
        while (reader->next(row))
            expected.push_back({row.rowId(), text.score(query, row)});
        std::stable_sort(expected.begin(), expected.end(),
                         [](const RankedRow& a, const RankedRow& b) { return a.score > b.score; });
        return expected;
    };
    const auto kept = makeRankCache();
    auto ranksAsReference = [&](const char* q, const RowLimits& within, RankCache* cache, int workers,
                                size_t rows = 0) {
        const FuzzyQuery query(QString::fromUtf8(q));
        const auto expected = reference(query, within);
        if (rows) {
            ASSERT_EQ(expected.size(), rows);
        }
        const auto ranked = rankRows(*database, kFee, {}, text, query, s, workers, nullptr, within, cache);
        ASSERT_TRUE(s.ok());
        ASSERT_EQ(ranked.size(), expected.size()) << q;
        for (size_t i = 0; i < ranked.size(); ++i) {
            ASSERT_EQ(ranked[i].rowId, expected[i].rowId) << q << " at " << i;
            ASSERT_EQ(ranked[i].score, expected[i].score) << q << " at " << i;
        }
    };
    for (RankCache* cache : {static_cast<RankCache*>(nullptr), kept.get()})
        for (const char* q : {"maria", "jose pena", "12", "2.5", "lukasz 1", "ana 5", "lop", "zz"})
            for (int workers : {1, 3})
                ranksAsReference(q, limits, cache, workers, 2597); // the condition's row and the two damaged ones out

    // another connection renames a row: the kept rows no longer serve
    ASSERT_EQ(sqlite3_open(QFile::encodeName(dir.filePath(QStringLiteral("Fee"))).constData(), &raw), SQLITE_OK);
    sqlite3_busy_timeout(raw, 10000);
    ASSERT_EQ(sqlite3_exec(raw, "UPDATE Fee SET NAME = 'Zacarias Zurita' WHERE ID = 12", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    ranksAsReference("zacarias", limits, kept.get(), 3);
    ranksAsReference("zurita maria", limits, kept.get(), 1);
    // writes of every kind, each followed by rankings that read the table again (the rows alike in it are scored as
    // they were kept, the rest folded anew)
    auto write = [&](const char* sql) {
        ASSERT_EQ(sqlite3_open(QFile::encodeName(dir.filePath(QStringLiteral("Fee"))).constData(), &raw), SQLITE_OK);
        sqlite3_busy_timeout(raw, 10000);
        ASSERT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(raw);
    };
    for (const char* sql :
         {"UPDATE Fee SET NAME = NAME WHERE ID = 30", // written, alike
          "UPDATE Fee SET NAME = 'Maria Zurita' WHERE ID = 31", "UPDATE Fee SET AMOUNT = '7.50' WHERE ID = 1000",
          "UPDATE Fee SET ID = 4321 WHERE ID = 50", "UPDATE Fee SET NAME = 'Mario 13' WHERE ID = 9", // its last byte
          "UPDATE Fee SET NAME = 'Zy' WHERE ID = 16", "UPDATE Fee SET NAME = 'Zyy' WHERE ID = 16",   // its length
          "DELETE FROM Fee WHERE ID IN (40, 1030)",
          "DELETE FROM Fee WHERE ID = 2600", // the last row, whose row id the next insert takes
          "INSERT INTO Fee (ID, NAME, AMOUNT) VALUES (2600, 'Zacarias Lopez', '1.00')",
          "INSERT INTO Fee (ID, NAME, AMOUNT) SELECT ID + 3000, NAME, AMOUNT FROM Fee WHERE ID <= 400",
          "UPDATE Fee SET NAME = 'Maria' WHERE ID IN (1, 1024, 1025, 2047, 2048, 3400)"}) {
        write(sql);
        for (const char* q : {"maria", "zurita", "zacarias lopez", "4321", "mario 13", "zyy"})
            ranksAsReference(q, limits, kept.get(), 3);
    }
    ranksAsReference("7.5", limits, kept.get(), 1);

    // other conditions, then none
    RowLimits fewer;
    fewer.conditions.push_back({FE_ID.index, db::CompareOp::Lt, std::int64_t(100), false});
    ranksAsReference("maria", fewer, kept.get(), 3, 97);
    ranksAsReference("maria", {}, kept.get(), 3, 2994);
    ranksAsReference("zacarias", {}, kept.get(), 1, 2994);
}

// The kept rows after the engine's writes of every kind, by this program and by another station, each followed by
// rankings: each ranks as a fresh full search does (no rows kept), the rows the list's condition leaves out included.
TEST_F(Lists, ASearchAfterWritesRanksAsAFreshFullSearch)
{
    constexpr db::TableId kFee{2};
    constexpr db::Field FE_ID{2, 0}, FE_NAME{2, 1}, FE_AMOUNT{2, 2};
    db::Table& fees = writer->table(kFee);
    auto add = [&](db::Table& t, const QString& name, const char* amount) {
        ASSERT_TRUE(t.prime().ok());
        t.rec().set(FE_NAME.index, name);
        t.rec().setText(FE_AMOUNT.index, QString::fromLatin1(amount));
        ASSERT_TRUE(t.insert().ok());
    };
    const char* names[] = {"Maria Lopez", "Jose Pena", "Mario Ruiz", "Ana Maria", "Lopez Vidal"};
    for (int i = 0; i < 600; ++i)
        ASSERT_NO_FATAL_FAILURE(add(fees, QString::fromLatin1(names[i % 5]) + QString::number(i), "10.00"));
    db::Status s;
    ListSource source(*database, kFee, {}, s);
    ASSERT_TRUE(s.ok());
    const SearchText text(source, {FE_NAME, FE_ID}); // the amount is not searched
    RowLimits limits;
    limits.conditions.push_back({FE_ID.index, db::CompareOp::Ne, std::int64_t(7), false});
    const auto kept = makeRankCache();
    auto ranksAsAFullSearch = [&](const char* how) {
        for (const char* q : {"maria", "lopez 1", "zacarias", "7"}) {
            const FuzzyQuery query(QString::fromLatin1(q));
            const auto fresh = rankRows(*database, kFee, {}, text, query, s, 2, nullptr, limits, nullptr);
            ASSERT_TRUE(s.ok());
            const auto ranked = rankRows(*database, kFee, {}, text, query, s, 2, nullptr, limits, kept.get());
            ASSERT_TRUE(s.ok());
            ASSERT_EQ(ranked.size(), fresh.size()) << how << ", " << q;
            for (size_t i = 0; i < ranked.size(); ++i) {
                ASSERT_EQ(ranked[i].rowId, fresh[i].rowId) << how << ", " << q << " at " << i;
                ASSERT_EQ(ranked[i].score, fresh[i].score) << how << ", " << q << " at " << i;
            }
        }
    };
    ASSERT_NO_FATAL_FAILURE(ranksAsAFullSearch("first"));
    auto at = [&](std::int64_t id) -> db::Table& {
        fees.rec().clear();
        fees.rec().set(FE_ID.index, id);
        EXPECT_TRUE(fees.fetch(0).ok());
        return fees;
    };
    std::unique_ptr<db::Database> station; // another program on the same files
    ASSERT_NO_FATAL_FAILURE(test::openDatabase(station, schema, dir, {}));
    db::ThreadContext other(*station);
    const std::pair<const char*, std::function<void()>> writes[] = {
        {"an insert", [&] { add(fees, QStringLiteral("Zacarias Lopez"), "5.00"); }},
        {"a searched field written",
         [&] {
             at(12).rec().set(FE_NAME.index, QStringLiteral("Zacarias Maria"));
             EXPECT_TRUE(fees.update().ok());
         }},
        {"a field not searched written",
         [&] {
             at(13).rec().setText(FE_AMOUNT.index, QStringLiteral("99.00"));
             EXPECT_TRUE(fees.update().ok());
         }},
        {"a row moved out of the condition",
         [&] {
             EXPECT_TRUE(at(7).remove().ok());
             at(8).rec().set(FE_ID.index, std::int64_t(7));
             EXPECT_TRUE(fees.update().ok());
         }},
        {"a row moved back into it",
         [&] {
             at(7).rec().set(FE_ID.index, std::int64_t(8));
             EXPECT_TRUE(fees.update().ok());
         }},
        {"deletes", [&] { EXPECT_TRUE(at(30).remove().ok() && at(601).remove().ok()); }},
        {"a row added by another station", [&] { add(other.table(kFee), QStringLiteral("Maria Zacarias"), "1.00"); }},
        {"a primed row cancelled", [&] { EXPECT_TRUE(fees.prime().ok() && fees.cancelPrime().ok()); }},
    };
    for (const auto& [how, write] : writes) {
        write();
        ASSERT_NO_FATAL_FAILURE(ranksAsAFullSearch(how));
    }
}

TEST_F(Lists, SearchModeBelongsToTheWindow)
{
    addAthlete(QStringLiteral("Zoe"));
    addAthlete(QStringLiteral("Abe"));
    ListProcedure* a = open();
    setQuery(a, QStringLiteral("abe"));
    searchAndWait(a);
    ListProcedure* b = open();
    ASSERT_NE(a, b);
    EXPECT_TRUE(a->searchActive());
    EXPECT_FALSE(b->searchActive());
    EXPECT_EQ(name(b), "Abe");
    b->chooseTab(1);
    EXPECT_EQ(b->order(), 1);
}

TEST_F(Lists, SearchOrderPagesAndSeesInsertsAfterTheForm)
{
    addNumbered(50);
    ListProcedure* l = open();
    setQuery(l, QStringLiteral("athlete 04"));
    searchAndWait(l);
    EXPECT_EQ(l->pager().rankedCount(), 50u);
    l->last();
    EXPECT_EQ(static_cast<int>(page(l).size()), l->pager().pageSize());
    l->first();
    EXPECT_TRUE(page(l).front().startsWith("Athlete 04"));
    l->insertRecord();
    db::Table& t = form()->ctx().table(kAthlete);
    t.rec().set(NAME, QStringLiteral("Athlete 04 new"));
    ASSERT_TRUE(t.insert().ok());
    form()->finish(db::Response::Completed);
    waitForRanking(l);
    EXPECT_EQ(l->pager().rankedCount(), 51u);
    EXPECT_EQ(name(l), "Athlete 04 new");
}

// The ranking runs on a thread of its own: "&Search" returns at once with the window busy (busy cursor, "&Search"
// off, the status text), the list keeps its order meanwhile, and the ranked order comes in through the event loop,
// the same as ranking on the window's own thread.
TEST_F(Lists, SearchRunsOffTheWindowsThreadAndKeepsTheRanking)
{
    // enough rows for several workers, many of them equal in score
    addMany(9000, [](int i) {
        return std::pair{QStringLiteral("%1 %2 %3")
                             .arg(i % 7 ? QStringLiteral("Maria") : QStringLiteral("Mario"),
                                  i % 3 ? QStringLiteral("Lopez") : QStringLiteral("Lopes"))
                             .arg(i),
                         QStringLiteral("T%1").arg(i % 11)};
    });
    ListProcedure* l = open();
    l->chooseTab(1);
    const QStringList before = page(l);
    QWidget* go = l->window()->control(QStringLiteral("?FUZZYGO"));
    QString status;
    struct Tips : QObject {
        QString* out;
        explicit Tips(QString* o) : out(o) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::StatusTip)
                *out = static_cast<QStatusTipEvent*>(e)->tip();
            return false;
        }
    } tips(&status);
    l->window()->widget()->installEventFilter(&tips);

    setQuery(l, QStringLiteral("maria lopez t3"));
    l->search();
    ASSERT_TRUE(l->searching()) << "control is back before the ranking is in";
    EXPECT_FALSE(l->searchActive());
    EXPECT_EQ(page(l), before);
    EXPECT_EQ(l->window()->widget()->cursor().shape(), Qt::BusyCursor);
    EXPECT_FALSE(go->isEnabled());
    EXPECT_FALSE(status.isEmpty());

    waitForRanking(l);
    EXPECT_TRUE(l->searchActive());
    EXPECT_TRUE(go->isEnabled());
    EXPECT_NE(l->window()->widget()->cursor().shape(), Qt::BusyCursor);
    EXPECT_TRUE(status.isEmpty());

    // the order on the window's thread, one worker
    db::Status s;
    ListSource source(*database, kAthlete, {kTeam}, s);
    ASSERT_TRUE(s.ok());
    const SearchText text(source, {ID, NAME, TEAM, EVENT, AGE, TM_CITY});
    const auto expected =
        rankRows(*database, kAthlete, {kTeam}, text, FuzzyQuery(QStringLiteral("maria lopez t3")), s, 1);
    ASSERT_TRUE(s.ok());
    ASSERT_EQ(l->pager().rankedCount(), expected.size());
    ASSERT_FALSE(l->pager().rows().empty());
    for (size_t i = 0; i < l->pager().rows().size(); ++i) {
        EXPECT_EQ(l->pager().rows()[i].rowId(), expected[i].rowId) << i;
        EXPECT_EQ(l->pager().rows()[i].score, expected[i].score) << i;
    }
    l->last();
    EXPECT_EQ(l->pager().rows().back().rowId(), expected.back().rowId);
}

// A second search while one runs replaces it; "Clear" and closing the window stop it; nothing of a stopped ranking
// arrives later, and closing the window (or the program) mid-search touches nothing that is gone.
TEST_F(Lists, SearchesInFlightAreReplacedClearedAndClosedSafely)
{
    addMany(9000, [](int i) {
        return std::pair{QStringLiteral("Person %1").arg(i), i == 4321 ? QStringLiteral("Zanzibar") : QString()};
    });
    ListProcedure* l = open();
    setQuery(l, QStringLiteral("person 17"));
    l->search();
    setQuery(l, QStringLiteral("zanzibar"));
    l->search();
    waitForRanking(l);
    EXPECT_EQ(name(l), "Person 4321") << "the second text decides";
    QTest::qWait(20);
    EXPECT_EQ(name(l), "Person 4321") << "the first ranking never arrives";

    setQuery(l, QStringLiteral("person 2"));
    l->search();
    l->clearSearch();
    EXPECT_FALSE(l->searching());
    QTest::qWait(20);
    EXPECT_FALSE(l->searchActive());
    EXPECT_EQ(l->order(), 0);

    setQuery(l, QStringLiteral("person 3"));
    l->search();
    ASSERT_TRUE(l->searching());
    QPointer<ListProcedure> gone(l);
    l->close();
    QTest::qWait(20);
    EXPECT_TRUE(gone.isNull());

    // the window's frame closed by the user, mid-search
    ListProcedure* m = open();
    setQuery(m, QStringLiteral("person 4"));
    m->search();
    QPointer<ListProcedure> closed(m);
    m->frameWidget()->close();
    QTest::qWait(20);
    EXPECT_TRUE(closed.isNull());

    // the program ends mid-search
    ListProcedure* n = open();
    setQuery(n, QStringLiteral("person 5"));
    n->search();
    rt.reset();
}

// ------------------------------------------------------------------------------------------- query panel

TEST_F(Lists, QueryPanelFiltersSavesAndLoads)
{
    addAthlete(QStringLiteral("Ann"), QStringLiteral("Red"), {}, 12);
    addAthlete(QStringLiteral("Bo"), QStringLiteral("Blue"), {}, 15);
    addAthlete(QStringLiteral("Cy"), QStringLiteral("red"), {}, 18);
    ListProcedure* l = open();
    l->chooseTab(1);
    QueryPanel* q = l->queryPanel();
    ASSERT_TRUE(q);
    q->setAsker([](const QString&, const QStringList& choices, std::function<void(const QString&)> answered) {
        answered(choices.isEmpty() ? QStringLiteral("Reds/young") : choices.front());
    });
    // a cell dragged from the list, and a condition typed
    ASSERT_TRUE(q->addFromDrop(QStringLiteral("Team;Red")));
    q->addCondition({4, QueryOp::Lt, QStringLiteral("16")}); // Age < 16
    l->window()->post({EventKind::Accepted, QStringLiteral("?BTNAPPLY")});
    EXPECT_EQ(page(l), (QStringList{"Ann"})) << "text ignores case unless asked; the age is a bound number";
    l->window()->post({EventKind::Accepted, QStringLiteral("?BTNSAVEAS")});
    EXPECT_EQ(q->savedQueries(), (QStringList{"Reds_young"}));

    l->window()->post({EventKind::Accepted, QStringLiteral("?BTNRESET")});
    EXPECT_EQ(page(l).size(), 3);
    l->window()->post({EventKind::Accepted, QStringLiteral("?BTNLOADQUERY")});
    EXPECT_EQ(q->conditions().size(), 2u);
    EXPECT_EQ(page(l), (QStringList{"Ann"}));

    // kept in the program's settings file, in the list's section
    rt->settings().sync();
    QSettings ini(dir.filePath(QStringLiteral("Test.INI")), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("BrowseAthletes/Queries")).toStringList(), (QStringList{"Reds_young"}));
    EXPECT_EQ(ini.value(QStringLiteral("BrowseAthletes/Query_Reds_young/1/Column")).toString(), "ATH:TEAM");

    // a value its field cannot hold is refused; the filter stays
    q->addCondition({4, QueryOp::Eq, QStringLiteral("old")});
    q->apply();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(page(l), (QStringList{"Ann"}));

    // a value is data, never query text
    q->reset();
    q->addCondition({2, QueryOp::Eq, QStringLiteral("x' OR '1'='1")});
    q->apply();
    EXPECT_TRUE(page(l).isEmpty());
}

// ------------------------------------------------------------------------------- colours, joins, toolbar

TEST_F(Lists, ColoursJoinedColumnsAndToolbar)
{
    addTeam(QStringLiteral("Red"), QStringLiteral("Lima"));
    addAthlete(QStringLiteral("Ann"), QStringLiteral("Red"), {}, 20, 4);
    addAthlete(QStringLiteral("Bo"), QStringLiteral("Nowhere"), {}, 20, 8);
    addAthlete(QStringLiteral("Cy"), {}, {}, 20, 16);
    ListProcedure* l = open();
    l->chooseTab(1);
    ListModel* m = l->model();
    EXPECT_EQ(m->data(m->index(0, 2), Qt::BackgroundRole).value<QColor>(), QColor(255, 224, 192));
    EXPECT_EQ(m->data(m->index(1, 2), Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 192));
    EXPECT_FALSE(m->data(m->index(2, 2), Qt::BackgroundRole).isValid());
    EXPECT_FALSE(m->data(m->index(0, 0), Qt::BackgroundRole).isValid()) << "the match column is never tinted";
    EXPECT_EQ(m->text(0, 6), "Lima") << "a joined table's field";
    EXPECT_EQ(m->text(1, 6), "") << "no match: blank";
    EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Match Result");
    // a column takes its declared width; a heading wider than its column ("Age in years" in 20 units) goes on more
    // lines, each as wide as the column at most
    const QFont font = l->window()->widget()->font();
    for (int c = 0; c < m->columnCount(); ++c) {
        if (m->column(c).width <= 0)
            continue;
        const int width = l->view()->columnWidth(c);
        EXPECT_EQ(width, WindowBuilder::toPixels({0, 0, m->column(c).width, 0}, font).width()) << c;
        const QVariant own = m->headerData(c, Qt::Horizontal, Qt::FontRole);
        const QFontMetrics heading(own.isValid() ? own.value<QFont>() : l->view()->horizontalHeader()->font());
        for (const QString& line : m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().split(u'\n'))
            EXPECT_LE(heading.horizontalAdvance(line), width - kHeadingMargin) << c << " " << line.toStdString();
    }
    EXPECT_GE(m->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString().count(u'\n'), 1)
        << "\"Age in years\" on more lines than one";
    EXPECT_EQ(m->data(m->index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight, Qt::AlignRight);

    l->takeToolbar(ToolbarAction::Last);
    EXPECT_EQ(name(l), "Cy");
    l->takeToolbar(ToolbarAction::Prior);
    EXPECT_EQ(name(l), "Bo");
    l->takeToolbar(ToolbarAction::Change);
    ASSERT_TRUE(form());
    EXPECT_EQ(form()->request(), db::Request::Change);
    EXPECT_FALSE(l->toolbarEnabled(ToolbarAction::History));
    form()->finish(db::Response::Cancelled);
}

// The browse toolbar's row on the window: each button does to the list what the frame's toolbar button of its role
// does, and a button whose action does not apply now does nothing.
TEST_F(Lists, TheBrowseToolbarRowDrivesTheList)
{
    ListDecl d = athleteList();
    d.name = QStringLiteral("BrowseAthletesRow");
    addPageButtons(d, PageButtons::Toolbar, 8, 280);
    registerList(*rt, d);
    for (const char* n : {"Ann", "Bo", "Cy"})
        addAthlete(QString::fromLatin1(n));
    auto* l = qobject_cast<ListProcedure*>(rt->start(QStringLiteral("BrowseAthletesRow")));
    ASSERT_TRUE(l);
    l->chooseTab(1);
    auto press = [l](const char* button) {
        auto* b = qobject_cast<QAbstractButton*>(l->window()->control(QString::fromLatin1(button)));
        ASSERT_TRUE(b) << button;
        EXPECT_FALSE(b->icon().isNull()) << button;
        b->click();
        QApplication::processEvents();
    };
    press("?BROWSE:BOTTOM");
    EXPECT_EQ(name(l), "Cy");
    press("?BROWSE:TOP");
    EXPECT_EQ(name(l), "Ann");
    press("?BROWSE:DOWN");
    EXPECT_EQ(name(l), "Bo");
    press("?BROWSE:SELECT"); // the list was not called to pick
    EXPECT_TRUE(rt->find(QStringLiteral("BrowseAthletesRow")));
    press("?BROWSE:HISTORY");
    press("?BROWSE:HELP");
    EXPECT_FALSE(form());
    press("?BROWSE:CHANGE");
    ASSERT_TRUE(form());
    EXPECT_EQ(form()->request(), db::Request::Change);
    form()->finish(db::Response::Cancelled);
    press("?BROWSE:INSERT");
    ASSERT_TRUE(form());
    EXPECT_EQ(form()->request(), db::Request::Insert);
    form()->finish(db::Response::Cancelled);
    l->chooseTab(0);
    press("?BROWSE:LOCATE");
    EXPECT_EQ(QApplication::focusWidget(), l->window()->control(QStringLiteral("?ATH:ID")));
}

} // namespace

// The list's cells look as the style draws them, though their texts are laid out once and kept: short and elided
// texts, left and right aligned, in a plain, a coloured and a selected row, drawn twice over.
#ifdef __linux__
// The search workers run below the priority of the program that starts them, whatever it was started at: a program
// under `nice` keeps its window's thread ahead of its own workers.
TEST(RankPriority, WorkersDropBelowTheirStartersOwnPriority)
{
    const struct {
        int start, expected;
    } cases[] = {{0, kRankPriorityDrop}, {5, 5 + kRankPriorityDrop}, {18, 19}, {19, 19}};
    for (const auto& c : cases) {
        int answered = -100, runs = -100;
        std::thread([&] {
            const auto self = static_cast<id_t>(::gettid());
            ASSERT_EQ(setpriority(PRIO_PROCESS, self, c.start), 0);
            answered = lowerThreadPriority();
            runs = getpriority(PRIO_PROCESS, self);
        }).join();
        EXPECT_EQ(answered, c.expected) << "started at " << c.start;
        EXPECT_EQ(runs, c.expected) << "started at " << c.start;
    }
}
#endif

TEST(ListDelegateTest, CellsLookAsTheStyleDrawsThem)
{
    QStandardItemModel model(3, 3);
    const char* texts[3][3] = {{"Ana", "Blue team of the north", "45"},
                               {"María José de la Peña", "Red", "123"},
                               {"WWWWWWWWWWWWWWWWWWWW", "", "7"}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            auto* item = new QStandardItem(QString::fromUtf8(texts[r][c]));
            if (c == 2)
                item->setData(QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
            if (r == 1)
                item->setBackground(QColor(255, 224, 192));
            model.setItem(r, c, item);
        }
    }
    auto draw = [&](QAbstractItemDelegate* delegate) {
        QTableView view;
        view.setModel(&model);
        view.setItemDelegate(delegate);
        view.setWordWrap(false); // as the lists show their cells
        view.resize(320, 140);
        view.setColumnWidth(0, 110);
        view.setColumnWidth(1, 90);
        view.selectRow(2);
        view.grab(); // a first paint fills what the delegate keeps
        return view.grab().toImage();
    };
    QStyledItemDelegate styled;
    ListDelegate list;
    EXPECT_EQ(draw(&list), draw(&styled));
}
