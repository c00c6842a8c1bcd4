// An Insert from a list adds one record and changes no other, whatever opened the list: the team picker of the
// four-team form, the team bout list its round button starts and a plain browse of the menu, each left maximised by
// the user with a row highlighted, while the windows are activated, focused, restored and maximised again as a
// display does it and the timers tick; a cancelled Insert leaves every record as it was.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <functional>
#include <map>

#include "arenadesk/results/queues.h"
#include "database/fields/Colores.h"
#include "database/fields/Equipos.h"
#include "database/fields/KumiteEquipo5.h"
#include "database/fields/ScoreBoard.h"
#include "framework/list.h"
#include "framework/list_model.h"
#include "framework/list_view.h"
#include "program_fixture.h"

using namespace qv;
using namespace qv::db;
using fw::ListProcedure;
using fw::Procedure;

namespace {

class InsertFromLists;

// One list: the rows another station stores, how the user opens the list, the window its Insert opens and what the
// user types there before OK, and what the new record then holds.
struct InsertCase {
    const char* name;
    TableId table;
    std::function<void(InsertFromLists&, int n)> store; // row n of three
    std::function<ListProcedure*(InsertFromLists&)> open;
    const char* form;
    std::function<void(InsertFromLists&, Procedure* form)> fill; // before OK or Cancel
    std::function<void(InsertFromLists&, const Record& added)> expectAdded;
};

void PrintTo(const InsertCase& c, std::ostream* os)
{
    *os << c.name;
}

class InsertFromLists : public test::ProgramTest, public ::testing::WithParamInterface<InsertCase> {
public:
    using ProgramTest::rt;
    using ProgramTest::writer;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(openProgram());
        area.resize(1400, 900);
        area.show();
        rt->setMdiArea(&area);
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        area.closeAllSubWindows();
    }

    Procedure* find(const char* name) { return rt->find(QString::fromLatin1(name)); }
    ListProcedure* list(const char* name) { return qobject_cast<ListProcedure*>(find(name)); }
    static QMdiSubWindow* sub(Procedure* p) { return qobject_cast<QMdiSubWindow*>(p->frameWidget()); }

    // The user presses a button of `p`.
    static void press(Procedure* p, const char* control)
    {
        auto* b = qobject_cast<QAbstractButton*>(p->window()->control(QString::fromLatin1(control)));
        ASSERT_TRUE(b && b->isEnabled()) << control;
        b->click();
        QApplication::processEvents();
    }
    // The user types into an entry of `p` and leaves it.
    static void type(Procedure* p, const char* control, const char* text)
    {
        keyIn(p, QString::fromLatin1(control), QString::fromLatin1(text));
        QTest::keyClick(p->window()->control(QString::fromLatin1(control)), Qt::Key_Tab);
    }
    // The user clicks row `row` of the page `l` shows.
    static void highlight(ListProcedure* l, int row)
    {
        const QRect r = l->view()->visualRect(l->model()->index(row, 1));
        QTest::mouseClick(l->view()->viewport(), Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
    }

    // What a display does around the window the user works in: the frame deactivated and activated again, the list
    // activated and focused (a click on its title bar, the Window menu) and `front` taken back, the list restored
    // and maximised again; then the timers tick.
    void stir(ListProcedure* l, Procedure* front)
    {
        QWidget* frame = area.window();
        QEvent off(QEvent::WindowDeactivate), on(QEvent::WindowActivate);
        QApplication::sendEvent(frame, &off);
        QApplication::sendEvent(frame, &on);
        QApplication::setActiveWindow(frame);
        area.setActiveSubWindow(sub(l));
        QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(l->view(), &in);
        sub(l)->showNormal();
        sub(l)->showMaximized();
        area.setActiveSubWindow(sub(front));
        QApplication::sendEvent(front->window()->widget(), &on);
        QTest::qWait(120);
    }

    // Every stored row of `t`, by row number.
    std::map<std::int64_t, Record> rows(TableId t)
    {
        Table& table = writer->table(t);
        table.clearConditions();
        table.set(-1);
        std::map<std::int64_t, Record> out;
        while (table.next().ok())
            out.emplace(table.rec().rowId(), table.rec());
        return out;
    }

    // Three rows stored by another station; the list opened as the user opens it and left maximised, row 2
    // highlighted, the timers let tick; Insert, and the window it opens filled as the user fills it, while the
    // windows are stirred as a display stirs them.
    void insertAndFill(ListProcedure*& l, Procedure*& form)
    {
        const InsertCase& c = GetParam();
        for (int n = 1; n <= 3; ++n)
            ASSERT_NO_FATAL_FAILURE(c.store(*this, n));
        before = rows(c.table);
        ASSERT_GE(before.size(), 3u);
        l = c.open(*this);
        ASSERT_TRUE(l);
        sub(l)->showMaximized();
        QApplication::processEvents();
        highlight(l, 1);
        ASSERT_TRUE(l->currentRow());
        EXPECT_EQ(l->currentRow()->rowId(), std::next(before.begin())->first) << "row 2 highlighted";
        QTest::qWait(120); // whatever timers the windows run tick
        press(l, "?INSERT:4");
        form = find(c.form);
        ASSERT_TRUE(form);
        stir(l, form);
        ASSERT_NO_FATAL_FAILURE(c.fill(*this, form));
        stir(l, form);
    }

    std::map<std::int64_t, Record> before; // the rows as they were before the Insert
    // The team event whose bouts the team bout list shows.
    std::int64_t event = 0;
    QMdiArea area;
};

TEST_P(InsertFromLists, AddsTheTypedRecordAndChangesNoOther)
{
    const InsertCase& c = GetParam();
    ListProcedure* l = nullptr;
    Procedure* form = nullptr;
    ASSERT_NO_FATAL_FAILURE(insertAndFill(l, form));
    press(form, "?OK");
    EXPECT_FALSE(find(c.form)) << "OK closed the window";
    stir(l, l);

    const std::map<std::int64_t, Record> after = rows(c.table);
    ASSERT_EQ(after.size(), before.size() + 1) << "one record added";
    for (const auto& [row, rec] : before) {
        ASSERT_TRUE(after.count(row)) << "row " << row << " is there";
        EXPECT_EQ(after.at(row).values(), rec.values()) << "row " << row << " unchanged";
    }
    for (const auto& [row, rec] : after)
        if (!before.count(row)) {
            c.expectAdded(*this, rec);
            ASSERT_TRUE(l->currentRow());
            EXPECT_EQ(l->currentRow()->rowId(), row) << "the new record is the highlighted row";
        }
}

// The window closed and the question answered Yes: the new record goes and every other stays as it was.
TEST_P(InsertFromLists, ACancelledInsertLeavesEveryRecordAsItWas)
{
    const InsertCase& c = GetParam();
    ListProcedure* l = nullptr;
    Procedure* form = nullptr;
    ASSERT_NO_FATAL_FAILURE(insertAndFill(l, form));
    form->window()->post({fw::EventKind::CloseWindow, {}});
    QApplication::processEvents();
    EXPECT_FALSE(find(c.form)) << "the window closed";
    stir(l, l);

    const std::map<std::int64_t, Record> after = rows(c.table);
    EXPECT_EQ(after.size(), before.size()) << "no record added";
    for (const auto& [row, rec] : before) {
        ASSERT_TRUE(after.count(row)) << "row " << row << " is there";
        EXPECT_EQ(after.at(row).values(), rec.values()) << "row " << row << " unchanged";
    }
}

void storeTeam(InsertFromLists& t, int n)
{
    Table& e = t.writer->table(t::Equipos);
    e.rec().clear();
    e.rec().set(f::EQU::IDNUMERODEEQUIPO, n);
    e.rec().set(f::EQU::NOMBREDEEQUIPO, QStringLiteral("Team %1").arg(n));
    e.rec().set(f::EQU::ENTRENADO, QStringLiteral("Coach %1").arg(n));
    ASSERT_TRUE(e.insert().ok());
}

// The four-team form opened from its list with `eventButton` (a new event, or the one stored), then the form's
// `formButton`: the list that opens.
ListProcedure* fromTeamForm(InsertFromLists& t, const char* eventButton, const char* formButton, const char* opened)
{
    t.rt->start(QStringLiteral("BrowseEquipo5"));
    ListProcedure* events = t.list("BrowseEquipo5");
    if (!events)
        return nullptr;
    InsertFromLists::press(events, eventButton);
    Procedure* form = t.find("UpdateEquipo5");
    if (!form)
        return nullptr;
    InsertFromLists::press(form, formButton);
    return t.list(opened);
}

// A new event's first "TEAM" button.
ListProcedure* teamPicker(InsertFromLists& t)
{
    return fromTeamForm(t, "?INSERT:4", "?CALLLOOKUP", "SelectEquipos");
}

void fillTeam(InsertFromLists&, Procedure* form)
{
    InsertFromLists::type(form, "?EQU:NOMBREDEEQUIPO", "Tigers");
    InsertFromLists::type(form, "?EQU:ENTRENADO", "Sensei Ko");
}

// A bout of the team event, scored Ao n to Aka 0.
void storeBout(InsertFromLists& t, int n)
{
    if (t.event == 0) {
        Table& ev = t.writer->table(t::KumiteEquipo5);
        ev.rec().clear();
        ev.rec().set(f::KE212::NOMBREDEEQUIPOE1R1A, QStringLiteral("Team 1"));
        ev.rec().set(f::KE212::NOMBREDEEQUIPO2R1R, QStringLiteral("Team 2"));
        ASSERT_TRUE(ev.insert().ok());
        t.event = ev.rec().lng(f::KE212::IDNUMERODEEVENTOEQUIPO);
    }
    Table& b = t.writer->table(t::ScoreBoard);
    b.rec().clear();
    b.rec().set(f::SB::IDCOMBATE, n);
    b.rec().set(f::SB::IDNUMERODEEVENTOEQUIPO, t.event);
    b.rec().set(f::SB::PUNTOAO, n);
    ASSERT_TRUE(b.insert().ok());
}

// The stored event's "1Round" button.
ListProcedure* teamBoutList(InsertFromLists& t)
{
    return fromTeamForm(t, "?CHANGE:4", "?BUTTON4", "BrowseEquipo4ScoreBoard");
}

// The window asks for the bout's team event: the list's own, picked; then Ao scores 2 and Aka 1.
void fillBout(InsertFromLists& t, Procedure* form)
{
    ListProcedure* picker =
        t.list(arenadesk::results::teamEventPicker(team::EventKind::FourTeams).toLatin1().constData());
    ASSERT_TRUE(picker);
    InsertFromLists::press(picker, "?SELECT:2");
    InsertFromLists::press(form, "?SAVE:4");
    InsertFromLists::press(form, "?SAVE:8");
}

void storeColour(InsertFromLists& t, int n)
{
    Table& c = t.writer->table(t::Colores);
    c.rec().clear();
    c.rec().set(f::COL::IDCOLORES, 100 + n);
    c.rec().set(f::COL::COLORES, QStringLiteral("COL%1").arg(n));
    ASSERT_TRUE(c.insert().ok());
}

ListProcedure* colourList(InsertFromLists& t)
{
    t.rt->start(QStringLiteral("BrowseSelectColor"));
    return t.list("BrowseSelectColor");
}

void fillColour(InsertFromLists&, Procedure* form)
{
    InsertFromLists::type(form, "?COL:COLORES", "GREEN");
}

const InsertCase kCases[] = {
    {"TeamPicker", t::Equipos, storeTeam, teamPicker, "UpdateEquipos", fillTeam,
     [](InsertFromLists&, const Record& r) {
         EXPECT_EQ(r.str(f::EQU::NOMBREDEEQUIPO), "Tigers");
         EXPECT_EQ(r.str(f::EQU::ENTRENADO), "Sensei Ko");
         EXPECT_EQ(r.lng(f::EQU::IDNUMERODEEQUIPO), 4);
     }},
    {"TeamBoutList", t::ScoreBoard, storeBout, teamBoutList, "UpDateScoreBoard21111", fillBout,
     [](InsertFromLists& t, const Record& r) {
         EXPECT_EQ(r.lng(f::SB::IDCOMBATE), 4);
         EXPECT_EQ(r.lng(f::SB::PUNTOAO), 2);
         EXPECT_EQ(r.lng(f::SB::PUNTOAKA), 1);
         EXPECT_EQ(r.lng(f::SB::IDNUMERODEEVENTOEQUIPO), t.event);
     }},
    {"PlainBrowse", t::Colores, storeColour, colourList, "UpdateColores", fillColour,
     [](InsertFromLists&, const Record& r) { EXPECT_EQ(r.str(f::COL::COLORES), "GREEN"); }},
};

INSTANTIATE_TEST_SUITE_P(Lists, InsertFromLists, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<InsertCase>& i) { return std::string(i.param.name); });

} // namespace
