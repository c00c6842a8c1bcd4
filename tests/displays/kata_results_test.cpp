// Formboard's kata result windows: the forty single-result members against the record's fields, a board's tick,
// the console's writes and the kata event lists.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QPalette>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <set>
#include <sqlite3.h>

#include "database/database.h"
#include "database/sqlite_backend.h"
#include "database/fields/KataEvent.h"
#include "displays/kata_results.h"
#include "displays/formboard_fixture.h"
#include "displays/program.h"
#include "framework/centred_display.h"
#include "framework/display.h"
#include "framework/list.h"
#include "framework/list_view.h"
#include "support/runtime_calls.h"
#include "framework/window_head.h"
#include "kata_rules/event_results.h"
#include "kata_rules/kinds.h"
#include "support/window_checks.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;

namespace {

class KataResults : public test::FormboardFixture {
protected:
    Table& event() { return writer->table(t::KataEvent); }

    // An event; `number` 0 takes the next one.
    std::int64_t addEvent(int judges = 5, std::int64_t number = 0,
                          const QString& modality = QStringLiteral("Kata individual femenino junior"))
    {
        Table& t = event();
        t.rec().clear();
        t.rec().set(f::KE::NUMERODECOMPETICION, number);
        t.rec().set(f::KE::NOMBREDEEVENTO, QStringLiteral("Copa Norte"));
        t.rec().set(f::KE::CODIGOEVENTO, QStringLiteral("K-16"));
        t.rec().set(f::KE::MODALIDAD, modality);
        t.rec().set(f::KE::KEYDE357, std::int64_t{judges});
        EXPECT_TRUE(t.insert().ok());
        return t.rec().lng(f::KE::NUMERODECOMPETICION);
    }

    void store(const QString& field, const QString& value)
    {
        event().rec().setText(displays::kataField(field), value);
        ASSERT_TRUE(event().update().ok());
    }

    QString stored(Field f)
    {
        Table& t = event();
        EXPECT_TRUE(t.reread().ok());
        return t.rec().text(f).trimmed();
    }

    // Calls a window on the caller's thread context with the event in its buffer, as a list or the console does.
    Procedure* open(const QString& name, Request r)
    {
        caller->table(t::KataEvent).rec() = event().rec();
        return rt().call(name, *caller, r, nullptr, {});
    }
};

// The table of the single-result windows: forty distinct members, every field they name is a KataEvent field, and
// the slot, traditional and place rules give the fields each member is bound to.
TEST(KataResultMembers, NameRecordFieldsByTheirRules)
{
    const auto& members = displays::resultMembers();
    ASSERT_EQ(members.size(), 40u);
    std::set<QString> names;
    for (const displays::ResultMember& m : members) {
        SCOPED_TRACE(m.procedure.toStdString());
        EXPECT_TRUE(names.insert(m.procedure.toUpper()).second);
        for (const QString& f : {m.first, m.last, m.value})
            if (!f.isEmpty()) {
                EXPECT_NO_THROW(displays::kataField(f)) << f.toStdString();
            }
        EXPECT_EQ(m.value.contains(QLatin1String("PUNTOS")), m.last.isEmpty()) << "places show one name and points";
    }
    struct Case {
        const char* procedure;
        const char* first;
        const char* last;
        const char* value;
        int valueChars, modalityChars;
    };
    const Case cases[] = {
        {"Competidor1", "KE:NOMBRECOMPETIDOR1", "KE:APPELIDOCOMPETIDOR1", "KE:RESULTADOC1", 10, 45},
        {"Competidor8", "KE:NOMBRECOMPETIDOR8", "KE:APPELIDOCOMPETIDOR8", "KE:RESULTADOC8", 10, 20},
        {"Competidor9", "KE:NOMBRECOMPETIDOR1_9", "KE:APPELIDOCOMPETIDOR1_9", "KE:RESULTADOC1_9", 6, 20},
        {"Competidor12", "KE:NOMBRECOMPETIDOR4_12", "KE:APPELIDOCOMPETIDOR4_12", "KE:RESULTADOC4_12", 10, 45},
        {"Competidor16", "KE:NOMBRECOMPETIDOR8_16", "KE:APPELIDOCOMPETIDOR8_16", "KE:RESULTADOC8_16", 10, 20},
        {"CompetidorT1", "KE:NOMBRECOMPETIDOR1", "KE:APPELIDOCOMPETIDOR1", "KE:RESULTADOAC1", 10, 45},
        {"CompetidorT6", "KE:NOMBRECOMPETIDOR6", "KE:APPELIDOCOMPETIDOR6", "KE:RESULTADOAC6", 10, 20},
        {"CompetidorWinner1", "KE:PRIMERLUGARNOMBREWIN", "", "KE:PRIMERLUGARPUNTOSWIN", 6, 45},
        {"CompetidorDraw3", "KE:TERCERLUGARNOMBREDRAW", "", "KE:TERCERLUGARPUNTOSDRAW", 6, 20},
        {"CompetidorSemiFinals16Competidor4", "KE:CUARTOLUGARNOMBREFINAL", "", "KE:CUARTOLUGARPUNTOSFINAL", 6, 20},
        // the final four: the event's ranking, second place from KE:SEGUNDOLUGARPUNTOS, not …PUNTOS1
        {"CompetidorQuarterFinals16Competitor2", "KE:SEGUNDOLUGARNOMBRE", "", "KE:SEGUNDOLUGARPUNTOS", 6, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        const auto it = std::find_if(members.begin(), members.end(),
                                     [&](const displays::ResultMember& m) { return m.procedure == c.procedure; });
        ASSERT_NE(it, members.end());
        EXPECT_EQ(it->first, c.first);
        EXPECT_EQ(it->last, c.last);
        EXPECT_EQ(it->value, c.value);
        EXPECT_EQ(it->valueChars, c.valueChars);
        EXPECT_EQ(it->modalityChars, c.modalityChars);
    }
}

// The bands: a slot window other than the model's keeps its band within the bounds of the family (panel 828 to 836
// wide, each box in its range, two rows) and inside its window; only the traditional and place windows have OK and
// Cancel, and every box of a band lies on its black panel.
TEST(KataResultMembers, BandsKeepToTheirBounds)
{
    struct Range {
        int low, high;
    };
    auto in = [](int v, Range r) { return v >= r.low && v <= r.high; };
    for (const displays::ResultMember& m : displays::resultMembers()) {
        SCOPED_TRACE(m.procedure.toStdString());
        const displays::ResultBand& b = m.band;
        const bool slot = !m.last.isEmpty() && !m.procedure.startsWith(QLatin1String("CompetidorT"));
        EXPECT_EQ(b.ok.w > 0, !slot) << "OK";
        EXPECT_EQ(b.cancel.w > 0, !slot) << "Cancel";
        std::vector<At> boxes = {b.number, b.date, b.code, b.modality, b.eventName, b.first, b.ok, b.cancel};
        if (!m.last.isEmpty())
            boxes.push_back(b.last);
        for (const At& a : boxes)
            EXPECT_LE(a.x + a.w, 5 + b.width) << a.x;
        if (!slot || m.procedure == "Competidor1" || m.procedure == "Competidor12")
            continue; // the model's band and the tables' own layouts
        EXPECT_LE(5 + b.width, m.width) << "inside the window";
        struct Bound {
            At at;
            Range x, w;
        };
        const Bound bounds[] = {
            {b.tidLabel, {11, 18}, {0, 0}},       {b.eventLabel, {11, 18}, {0, 0}},
            {b.number, {38, 45}, {29, 60}},       {b.dateLabel, {83, 114}, {0, 0}},
            {b.date, {120, 158}, {76, 84}},       {b.codeLabel, {259, 309}, {0, 0}},
            {b.code, {333, 386}, {118, 167}},     {b.modalityLabel, {547, 579}, {0, 0}},
            {b.modality, {608, 644}, {189, 226}}, {b.eventName, {125, 133}, {371, 379}},
            {b.nameLabel, {547, 579}, {0, 0}},    {b.first, {608, 644}, {96, 110}},
            {b.last, {718, 740}, {94, 117}},
        };
        EXPECT_TRUE(in(b.width, {828, 836})) << b.width;
        for (const Bound& x : bounds) {
            EXPECT_TRUE(in(x.at.x, x.x)) << x.at.x;
            if (x.w.high) {
                EXPECT_TRUE(in(x.at.w, x.w)) << x.at.x << " is " << x.at.w << " wide";
            }
            EXPECT_TRUE(in(x.at.y, {4, 6}) || in(x.at.y, {22, 23})) << x.at.x << " at " << x.at.y;
        }
    }
}

// Every one of the console's 62 buttons has its own number and opens a registered board or one of the final-results
// boards that are reached by name; the sixteen slot windows and the place windows are all reachable.
TEST_F(KataResults, ConsoleButtonsOpenEveryMember)
{
    const auto& buttons = displays::consoleButtons();
    ASSERT_EQ(buttons.size(), 62u);
    std::set<int> numbers;
    std::set<QString> opened;
    for (const displays::ConsoleButton& b : buttons) {
        EXPECT_TRUE(numbers.insert(b.number).second) << b.number;
        opened.insert(QString::fromLatin1(b.opens));
    }
    for (const displays::ResultMember& m : displays::resultMembers())
        EXPECT_TRUE(opened.count(m.procedure)) << m.procedure.toStdString();
    for (const char* board : {"PantallaKataEvent1", "PantallaKataEvent2"}) {
        EXPECT_TRUE(opened.count(QString::fromLatin1(board)));
        EXPECT_TRUE(rt().isRegistered(QString::fromLatin1(board)));
    }
}

// A board's tick: it reads the stored event again and shows it, stays open on any close flag but 1, keeps the last
// values when the event is gone and closes on the flag 1; it writes nothing, whatever it was opened with.
TEST_F(KataResults, BoardTickFollowsTheStoredEvent)
{
    struct Member {
        const char* procedure;
        const char* field;   // a field the member shows
        const char* control; // and the control showing it
        const char* value;
        const char* shown;
    };
    const Member members[] = {
        {"Competidor9", "KE:RESULTADOC1_9", "?KE:RESULTADOC1_9", "25.6", "25.60"},
        {"Competidor3", "KE:RESULTADOC3", "?KE:RESULTADOC3", "-3.5", "-3.50"},
        {"CompetidorT2", "KE:RESULTADOAC2", "?KE:RESULTADOAC2", "999.99", "999.99"},
        {"CompetidorWinner2", "KE:SEGUNDOLUGARNOMBREWIN", "?KE:SEGUNDOLUGARNOMBREWIN", "Ana Ruiz", "Ana Ruiz"},
        {"CompetidorDraw4", "KE:CUARTOLUGARPUNTOSDRAW", "?KE:CUARTOLUGARPUNTOSDRAW", "7.1", "7.10"},
        {"CompetidorSemiFinals16Competidor1", "KE:PRIMERLUGARPUNTOSFINAL", "?KE:PRIMERLUGARPUNTOSFINAL", "8", "8.00"},
        {"CompetidorQuarterFinals16Competitor3", "KE:TERCERLUGARNOMBRE", "?KE:TERCERLUGARNOMBRE", "Eva", "Eva"},
        {"PantallaKataEvent2", "KE:SEGUNDOLUGARPUNTOS1", "?KE:SEGUNDOLUGARPUNTOS1", "21.3", "21.30"},
        {"PantallaKataEvent", "KE:RESULTADOC8_16", "?KE:RESULTADOC8_16", "19", "19.00"},
        {"PantallaKataEvent1", "KE:APPELIDOCOMPETIDOR5", "?KE:APPELIDOCOMPETIDOR5", "Soto", "Soto"},
    };
    for (const Member& m : members) {
        SCOPED_TRACE(m.procedure);
        addEvent();
        auto* board = dynamic_cast<DisplayProcedure*>(open(QString::fromLatin1(m.procedure), Request::View));
        ASSERT_TRUE(board);
        EXPECT_EQ(board->frameWidget()->windowTitle(), "View Record");
        EXPECT_TRUE(board->frameWidget()->isWindow()) << "a window of its own, for a second screen";
        ASSERT_NO_FATAL_FAILURE(store(QString::fromLatin1(m.field), QString::fromLatin1(m.value)));
        ASSERT_TRUE(waitUntil([&] { return board->window()->displayedText(m.control).trimmed() == m.shown; }))
            << board->window()->displayedText(m.control).toStdString();
        event().rec().set(f::KE::CERRAR, std::int64_t{2});
        ASSERT_TRUE(event().update().ok());
        QTest::qWait(60);
        ASSERT_TRUE(rt().find(QString::fromLatin1(m.procedure))) << "only the flag 1 closes";
        event().rec().set(f::KE::CERRAR, std::int64_t{1});
        ASSERT_TRUE(event().update().ok());
        EXPECT_TRUE(waitUntil([&] { return !rt().find(QString::fromLatin1(m.procedure)); }));
    }

    // a deleted event: the last values stay, the window stays open until closed by hand
    addEvent();
    store(QStringLiteral("KE:RESULTADOC1"), QStringLiteral("12.5"));
    auto* board = dynamic_cast<DisplayProcedure*>(open(QStringLiteral("Competidor1"), Request::View));
    ASSERT_TRUE(board);
    ASSERT_TRUE(waitUntil([&] { return board->window()->displayedText("?KE:RESULTADOC1").trimmed() == "12.50"; }));
    ASSERT_TRUE(event().remove().ok());
    QTest::qWait(60);
    ASSERT_TRUE(rt().find(QStringLiteral("Competidor1")));
    EXPECT_EQ(board->window()->displayedText("?KE:RESULTADOC1").trimmed(), "12.50");
    board->finish(Response::Cancelled);

    // opened while the flag is already 1: it closes at its first tick
    addEvent();
    event().rec().set(f::KE::CERRAR, std::int64_t{1});
    ASSERT_TRUE(event().update().ok());
    ASSERT_TRUE(open(QStringLiteral("CompetidorT5"), Request::View));
    EXPECT_TRUE(waitUntil([&] { return !rt().find(QStringLiteral("CompetidorT5")); }));
}

// The text above the number takes the width its member's layout gives it, the same dialog units as the band's
// boxes; one given no width takes its text's own.
TEST_F(KataResults, TheTextAboveTheNumberTakesItsDesignedWidth)
{
    addEvent();
    const struct {
        const char* member;
        int width; // 0: the text's own
    } cases[] = {{"Competidor4", 301},     {"Competidor10", 483},
                 {"Competidor13", 374},    {"CompetidorT4", 364},
                 {"CompetidorT8", 353},    {"CompetidorWinner3", 337},
                 {"CompetidorDraw2", 340}, {"CompetidorQuarterFinals16Competitor3", 335},
                 {"Competidor1", 0},       {"CompetidorDraw3", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        const auto m = std::find_if(displays::resultMembers().begin(), displays::resultMembers().end(),
                                    [&](const displays::ResultMember& r) { return r.procedure == c.member; });
        ASSERT_NE(m, displays::resultMembers().end());
        Procedure* board = open(m->procedure, Request::View);
        ASSERT_TRUE(board);
        const QLabel* heading = nullptr;
        for (const QString& n : board->window()->controlNames())
            if (auto* l = qobject_cast<const QLabel*>(board->window()->control(n)); l && l->text() == m->heading)
                heading = l;
        ASSERT_TRUE(heading);
        const QWidget* eventName = board->window()->control(QLatin1Char('?') + fieldName(f::KE::NOMBREDEEVENTO));
        ASSERT_TRUE(eventName);
        if (c.width) {
            const double perUnit = double(eventName->width()) / m->band.eventName.w;
            EXPECT_NEAR(heading->width(), c.width * perUnit, 2.0);
        } else {
            EXPECT_EQ(heading->width(), heading->sizeHint().width());
        }
        board->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }
}

// Built, each of the forty windows has OK and Cancel exactly where its band has them; either button closes the window
// and writes nothing, not even what the caller's buffer holds meanwhile.
TEST_F(KataResults, OkAndCancelCloseWithoutWriting)
{
    addEvent();
    for (const displays::ResultMember& m : displays::resultMembers()) {
        SCOPED_TRACE(m.procedure.toStdString());
        Procedure* board = open(m.procedure, Request::View);
        ASSERT_TRUE(board);
        EXPECT_EQ(board->window()->control(QStringLiteral("?OK")) != nullptr, m.band.ok.w > 0);
        EXPECT_EQ(board->window()->control(QStringLiteral("?CANCEL")) != nullptr, m.band.cancel.w > 0);
        board->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }

    for (const char* button : {"?OK", "?CANCEL"})
        for (const char* procedure : {"CompetidorT2", "CompetidorDraw3", "CompetidorQuarterFinals16Competitor4"}) {
            SCOPED_TRACE(std::string(procedure) + " " + button);
            Procedure* board = open(QString::fromLatin1(procedure), Request::View);
            ASSERT_TRUE(board);
            ASSERT_NO_FATAL_FAILURE(store(QStringLiteral("KE:CODIGOEVENTO"), QStringLiteral("K-77")));
            caller->table(t::KataEvent).rec().set(f::KE::NOMBREDEEVENTO, QStringLiteral("Typed"));
            auto* b = qobject_cast<QAbstractButton*>(board->window()->control(QString::fromLatin1(button)));
            ASSERT_TRUE(b);
            QTest::mouseClick(b, Qt::LeftButton);
            ASSERT_TRUE(waitUntil([&] { return !rt().find(QString::fromLatin1(procedure)); }));
            EXPECT_EQ(stored(f::KE::NOMBREDEEVENTO), "Copa Norte");
            EXPECT_EQ(stored(f::KE::CODIGOEVENTO), "K-77");
        }
}

// Enlarged, a single-result window keeps every control at its designed size and at its distance from the window's
// centre; it offers no maximise box and cannot be made smaller than designed.
TEST_F(KataResults, SingleResultWindowStaysCentred)
{
    addEvent();
    for (const char* procedure : {"Competidor3", "CompetidorWinner1"}) {
        SCOPED_TRACE(procedure);
        Procedure* board = open(QString::fromLatin1(procedure), Request::View);
        ASSERT_TRUE(board);
        QWidget* frame = board->frameWidget();
        EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
        const QSize design = frame->size();
        EXPECT_EQ(frame->minimumSize(), design);
        const QString name = QLatin1Char('?') + fieldName(f::KE::NOMBREDEEVENTO);
        QWidget* c = board->window()->control(name);
        ASSERT_TRUE(c);
        auto fromCentre = [&] { return c->mapTo(frame, QPoint(0, 0)) - frame->rect().center(); };
        const QPoint before = fromCentre();
        const QSize size = c->size();

        frame->resize(design + QSize(240, 160));
        ASSERT_TRUE(waitUntil([&] { return frame->size() == design + QSize(240, 160) && fromCentre() == before; }))
            << fromCentre().x() << "," << fromCentre().y() << " for " << before.x() << "," << before.y();
        EXPECT_EQ(c->size(), size);

        frame->resize(design - QSize(200, 100));
        QTest::qWait(20);
        EXPECT_GE(frame->width(), design.width());
        EXPECT_GE(frame->height(), design.height());
        board->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }
}

// The edge check measures a display at its design size, wherever the window put its panel since: a single-result
// window enlarged (its panel centred) and a points board brought down to the screen show no fault, and the model
// member's header band, which its layout makes a unit wider than the window, is found at every size.
TEST_F(KataResults, TheEdgeCheckFindsWhatStandsPastTheDesignedEdgeAtAnySize)
{
    addEvent();
    struct Case {
        const char* procedure;
        const char* fault; // the one fault found, nullptr: none
        bool centres;      // enlarged, its panel stands off the window's corner
    };
    const Case cases[] = {{"Competidor1", "Competidor1: ?BOX1 ", true},
                          {"Competidor3", nullptr, true},
                          {"PantallaKataEvent", nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        Procedure* board = open(QString::fromLatin1(c.procedure), Request::View);
        ASSERT_TRUE(board);
        QWidget* frame = board->frameWidget();
        const QWidget* panel = board->window()->control(CentredDisplay::kLayout);
        ASSERT_TRUE(panel);
        for (const QSize grow : {QSize(0, 0), QSize(240, 160)}) {
            frame->resize(frame->size() + grow);
            QTest::qWait(20);
            if (c.centres && !grow.isNull()) {
                ASSERT_TRUE(waitUntil([&] { return panel->mapTo(frame, QPoint()).x() > 100; }));
            }
            const QStringList faults = test::edgeFaults(*board->window());
            if (!c.fault) {
                EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
                continue;
            }
            ASSERT_EQ(faults.size(), 1) << faults.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(faults.front().startsWith(QLatin1String(c.fault))) << faults.front().toStdString();
        }
        board->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }
}

// Members 1 and 12 keep their band's full width: where the window is smaller than the area their controls cover
// (at its designed size too, the band reaching past its right edge) scroll bars lead to the rest, and enlarged they
// stand centred with no scroll bar. The other members show none.
TEST_F(KataResults, ModelMembersScrollWhereTheirControlsReachPastTheWindow)
{
    addEvent();
    const std::pair<const char*, bool> cases[] = {
        {"Competidor1", true}, {"Competidor12", true}, {"Competidor2", false}};
    for (const auto& [procedure, scrolls] : cases) {
        SCOPED_TRACE(procedure);
        Procedure* board = open(QString::fromLatin1(procedure), Request::View);
        ASSERT_TRUE(board);
        QWidget* root = board->window()->widget();
        QWidget* panel = board->window()->control(CentredDisplay::kLayout);
        ASSERT_TRUE(panel);
        auto* scroll = root->findChild<QScrollArea*>();
        ASSERT_EQ(scroll != nullptr, scrolls);
        if (scrolls) {
            ASSERT_TRUE(waitUntil([&] { return scroll->horizontalScrollBar()->isVisible(); }));
            EXPECT_GT(panel->width(), root->width());
            QWidget* frame = board->frameWidget();
            frame->resize(frame->size() + QSize(240, 160));
            ASSERT_TRUE(waitUntil([&] {
                return !scroll->horizontalScrollBar()->isVisible() && !scroll->verticalScrollBar()->isVisible();
            }));
            const QPoint at = panel->mapTo(root, QPoint());
            EXPECT_NEAR(at.x(), (root->width() - panel->width()) / 2, 1);
            EXPECT_NEAR(at.y(), (root->height() - panel->height()) / 2, 1);
        }
        board->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }
}

// The points boards open no larger than the screen they open on, however wide their design comes out in the window's
// font; scroll bars lead to the right column a smaller window leaves out.
TEST_F(KataResults, PointsBoardsFitTheScreenTheyOpenOn)
{
    addEvent();
    // each board and a control of its right column
    const std::pair<const char*, const char*> cases[] = {{"PantallaKataEvent", "?KE:RESULTADOC8_16"},
                                                         {"PantallaKataEvent1", "?KE:RESULTADOC4"},
                                                         {"PantallaKataEvent2", "?KE:RESULTADOAC8"}};
    for (const auto& [name, right] : cases) {
        SCOPED_TRACE(name);
        Procedure* board = open(QString::fromLatin1(name), Request::View);
        ASSERT_TRUE(board);
        QWidget* frame = board->frameWidget();
        const QRect area = frame->screen()->availableGeometry();
        EXPECT_LE(frame->width(), area.width());
        EXPECT_LE(frame->height(), area.height());
        EXPECT_LE(frame->minimumWidth(), area.width());
        QWidget* panel = board->window()->control(CentredDisplay::kLayout);
        auto* scroll = board->window()->widget()->findChild<QScrollArea*>();
        ASSERT_TRUE(panel && scroll);
        QWidget* rightmost = board->window()->control(QString::fromLatin1(right));
        ASSERT_TRUE(rightmost);
        ASSERT_TRUE(waitUntil([&] {
            return scroll->horizontalScrollBar()->maximum() + scroll->viewport()->width() >=
                   rightmost->geometry().right();
        })) << "the right column can be scrolled to";
        board->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }
}

// Each slot of the points boards stands where it was designed, not at the first slot's offsets from its row.
TEST_F(KataResults, PointsBoardsPlaceEachSlotWhereItWasDesigned)
{
    addEvent();
    struct Case {
        const char* board;
        const char* control;
        At at;
    };
    const Case cases[] = {
        {"PantallaKataEvent", "?KE:RESULTADOC5", {702, 214, 36, 10}},
        {"PantallaKataEvent", "?KE:NOMBRECOMPETIDOR7", {617, 312, 60, 10}},
        {"PantallaKataEvent", "?KE:NOMBRECOMPETIDOR3_11", {785, 97, 60, 10}},
        {"PantallaKataEvent", "?KE:RESULTADOC8_16", {876, 390, 39, 10}},
        {"PantallaKataEvent1", "?KE:RESULTADOC3", {377, 198, 72, 31}},
        {"PantallaKataEvent1", "?KE:APPELIDOCOMPETIDOR5", {63, 310, 103, 20}},
        {"PantallaKataEvent1", "?KE:RESULTADOC7", {380, 382, 69, 31}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.board) + " " + c.control);
        Procedure* board = open(QString::fromLatin1(c.board), Request::View);
        ASSERT_TRUE(board);
        const ControlDecl* d = board->window()->declOf(QString::fromLatin1(c.control));
        ASSERT_TRUE(d);
        EXPECT_EQ(d->at.x, c.at.x);
        EXPECT_EQ(d->at.y, c.at.y);
        EXPECT_EQ(d->at.w, c.at.w);
        EXPECT_EQ(d->at.h, c.at.h);
        board->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }
}

// The marker a tie leaves in a place's name shows whole on the points boards, in a smaller size of the name's font;
// a name that fits takes the designed size again.
TEST_F(KataResults, PointsBoardsShowTheManualResultMarkerWhole)
{
    addEvent();
    const std::pair<const char*, const char*> cases[] = {{"PantallaKataEvent", "KE:SEGUNDOLUGARNOMBREWIN"},
                                                         {"PantallaKataEvent2", "KE:SEGUNDOLUGARNOMBRE"}};
    for (const auto& [name, field] : cases) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(store(QString::fromLatin1(field), QStringLiteral("Luz")));
        Procedure* board = open(QString::fromLatin1(name), Request::View);
        ASSERT_TRUE(board);
        QWidget* entry = board->window()->control(QStringLiteral("?") + QString::fromLatin1(field));
        ASSERT_TRUE(entry);
        const int designed = entry->font().pointSize();
        ASSERT_NO_FATAL_FAILURE(store(QString::fromLatin1(field), QString::fromLatin1(kata::kManualResult)));
        ASSERT_TRUE(waitUntil([&] { return entry->property("text").toString().contains(QLatin1String("Manual")); }));
        EXPECT_TRUE(test::showsWholeText(entry));
        EXPECT_LT(entry->font().pointSize(), designed);
        ASSERT_NO_FATAL_FAILURE(store(QString::fromLatin1(field), QStringLiteral("Luz")));
        ASSERT_TRUE(waitUntil([&] { return entry->property("text").toString().trimmed() == QLatin1String("Luz"); }));
        EXPECT_EQ(entry->font().pointSize(), designed);
        board->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }
}

// The eight-slot points board opened on a sixteen-competitor event after "Update Results" of its five- or three-judge
// form shows the silver points that the computation stored, beside the silver name.
TEST_F(KataResults, TheEightSlotBoardShowsASixteenCompetitorEventsSilverPoints)
{
    const std::pair<const char*, kata::EventRules> forms[] = {{"five judges", kata::fiveJudgesSixteen()},
                                                              {"three judges", kata::threeJudgesSixteen()}};
    for (const auto& [what, rules] : forms) {
        SCOPED_TRACE(what);
        addEvent(kata::kindOf(*rules.family).code);
        Record& rec = event().rec();
        const char* const scores[] = {"8.00", "7.50", "7.00"};
        for (int n = 1; n <= 3; ++n) {
            rec.setText(displays::kataField(QStringLiteral("KE:NOMBRECOMPETIDOR%1").arg(n)),
                        QStringLiteral("S%1").arg(n));
            for (int j = 1; j <= rules.scoring.judges.judges; ++j)
                for (const char kind : {'T', 'A'})
                    rec.setText(displays::kataField(QStringLiteral("KE:JUEZ%1%2C%3").arg(j).arg(kind).arg(n)),
                                QString::fromLatin1(scores[n - 1]));
        }
        ASSERT_FALSE(kata::apply(kata::compute(rec, rules), rec));
        ASSERT_TRUE(event().update().ok());
        ASSERT_EQ(rec.text(f::KE::SEGUNDOLUGARPUNTOS).trimmed(), QStringLiteral("22.50"));

        Procedure* board = open(QStringLiteral("PantallaKataEvent2"), Request::View);
        ASSERT_TRUE(board);
        EXPECT_EQ(board->window()->displayedText(QStringLiteral("?KE:SEGUNDOLUGARNOMBRE")).trimmed(), "S2");
        EXPECT_EQ(board->window()->displayedText(QStringLiteral("?KE:SEGUNDOLUGARPUNTOS1")).trimmed(), "22.50");
        board->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }
}

// PantallaKataEvent opened by the list's change action tells so in its title and still writes nothing: what another
// station saves meanwhile stays, and a name typed over the board is not stored.
TEST_F(KataResults, PointsBoardOpenedForChangeWritesNothing)
{
    const std::int64_t n = addEvent();
    auto* board = dynamic_cast<DisplayProcedure*>(open(QStringLiteral("PantallaKataEvent"), Request::Change));
    ASSERT_TRUE(board);
    EXPECT_EQ(board->frameWidget()->windowTitle(), QStringLiteral("Record Will Be Changed  (%1)").arg(n));
    ASSERT_NO_FATAL_FAILURE(store(QStringLiteral("KE:PRIMERLUGARNOMBREWIN"), QStringLiteral("Luz")));
    caller->table(t::KataEvent).rec().set(f::KE::PRIMERLUGARNOMBREWIN, QStringLiteral("Typed"));
    event().rec().set(f::KE::CERRAR, std::int64_t{1});
    ASSERT_TRUE(event().update().ok());
    ASSERT_TRUE(waitUntil([&] { return !rt().find(QStringLiteral("PantallaKataEvent")); }));
    EXPECT_EQ(stored(f::KE::PRIMERLUGARNOMBREWIN), "Luz");
}

class ConsoleTest : public KataResults {
protected:
    Procedure* console(Request r)
    {
        addEvent();
        Procedure* p = open(QStringLiteral("Consola"), r);
        EXPECT_TRUE(p);
        return p;
    }
    void type(Procedure* p, Field f, const QString& text)
    {
        auto* e = qobject_cast<QLineEdit*>(p->window()->control(QLatin1Char('?') + fieldName(f)));
        ASSERT_TRUE(e);
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    void press(Procedure* p, const QString& control) { p->window()->post({EventKind::Accepted, control.toUpper()}); }
};

// The traditional slots' buttons, red and blue alike, show their texts on two lines in the window's type at its size.
TEST_F(ConsoleTest, TheTraditionalButtonsShowTheirTextsOnTwoLinesInTheWindowsType)
{
    Procedure* p = console(Request::View);
    ASSERT_TRUE(p);
    const QFont type = p->window()->widget()->font();
    for (const displays::ConsoleButton& b : displays::consoleButtons()) {
        const QString text = QString::fromLatin1(b.text);
        if (!text.endsWith(QLatin1String(" Traditional")))
            continue;
        auto* button = qobject_cast<QAbstractButton*>(p->window()->control(displays::consoleButtonName(b)));
        ASSERT_TRUE(button) << b.text;
        EXPECT_EQ(button->text(), QString(text).replace(QLatin1String(" Traditional"), QLatin1String("\nTraditional")))
            << b.text;
        EXPECT_EQ(button->font().pointSizeF(), type.pointSizeF()) << b.text;
        EXPECT_EQ(button->font().family(), type.family()) << b.text;
    }
    press(p, QStringLiteral("?Cancel"));
    ASSERT_TRUE(waitUntil([&] { return !rt().find(QStringLiteral("Consola")); }));
}

// Opened to view, the console says so, greys every board button, takes no typing and writes nothing. Everything
// but OK and Cancel stands on the sheet's single tab.
TEST_F(ConsoleTest, OpenedToViewOnlyShowsTheEvent)
{
    Procedure* p = console(Request::View);
    EXPECT_EQ(p->window()->widget()->statusTip(), "View Record");
    auto* sheet = qobject_cast<QTabWidget*>(p->window()->control(QStringLiteral("?Sheet")));
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->count(), 1);
    EXPECT_EQ(sheet->tabText(0), "&1) Scoreboard points Consol");
    EXPECT_TRUE(sheet->isAncestorOf(p->window()->control(QStringLiteral("?Board94"))));
    EXPECT_TRUE(sheet->isAncestorOf(p->window()->control(QLatin1Char('?') + fieldName(f::KE::NOMBREDEEVENTO))));
    EXPECT_FALSE(sheet->isAncestorOf(p->window()->control(QStringLiteral("?OK"))));
    EXPECT_FALSE(sheet->isAncestorOf(p->window()->control(QStringLiteral("?Cancel"))));
    // made larger, the window keeps its controls' size and their distance from its centre
    QWidget* root = p->window()->widget();
    QWidget* ok = p->window()->control(QStringLiteral("?OK"));
    const QPoint before = ok->mapTo(root, QPoint());
    const QSize okSize = ok->size();
    p->frameWidget()->resize(p->frameWidget()->size() + QSize(200, 100));
    QCoreApplication::processEvents();
    EXPECT_EQ(ok->mapTo(root, QPoint()), before + QPoint(100, 50));
    EXPECT_EQ(ok->size(), okSize);
    for (const displays::ConsoleButton& b : displays::consoleButtons())
        ASSERT_FALSE(p->window()->control(displays::consoleButtonName(b))->isEnabled()) << b.number;
    // and they look it: greyed, not in the colours of a working button
    for (const char* board : {"?Board6", "?Board46", "?Board94"}) {
        const QPalette colours = p->window()->control(QString::fromLatin1(board))->palette();
        for (QPalette::ColorRole role : {QPalette::Button, QPalette::ButtonText, QPalette::Window})
            EXPECT_NE(colours.color(QPalette::Disabled, role), colours.color(QPalette::Active, role))
                << board << " role " << role;
    }
    auto* name = qobject_cast<QLineEdit*>(p->window()->control(QLatin1Char('?') + fieldName(f::KE::NOMBREDEEVENTO)));
    ASSERT_TRUE(name);
    EXPECT_TRUE(name->isReadOnly());
    ASSERT_NO_FATAL_FAILURE(store(QStringLiteral("KE:CODIGOEVENTO"), QStringLiteral("K-99")));
    press(p, QStringLiteral("?OK"));
    EXPECT_TRUE(waitUntil([&] { return !rt().find(QStringLiteral("Consola")); }));
    EXPECT_EQ(stored(f::KE::CODIGOEVENTO), "K-99");
    EXPECT_EQ(stored(f::KE::NOMBREDEEVENTO), "Copa Norte");
}

// Sixteen board buttons stand their text at their left edge, the others centre theirs; the emblem stands on the tab.
TEST_F(ConsoleTest, TheLeftAlignedButtonsAndTheEmblem)
{
    Procedure* p = console(Request::Change);
    int left = 0;
    for (const displays::ConsoleButton& b : displays::consoleButtons()) {
        auto* button = qobject_cast<QPushButton*>(p->window()->control(displays::consoleButtonName(b)));
        ASSERT_TRUE(button) << b.number;
        auto* text = button->findChild<QLabel*>(QStringLiteral("leftText"));
        EXPECT_EQ(text != nullptr, b.leftText) << b.number;
        if (text) {
            ++left;
            EXPECT_TRUE(text->alignment() & Qt::AlignLeft) << b.number;
            EXPECT_EQ(text->text().simplified(), QString::fromLatin1(b.text).simplified()) << b.number;
            EXPECT_TRUE(button->text().isEmpty()) << b.number;
        } else {
            EXPECT_FALSE(button->text().isEmpty()) << b.number;
        }
    }
    EXPECT_EQ(left, 16);
    int emblems = 0;
    for (const QLabel* l : p->window()->control(QStringLiteral("?Sheet"))->findChildren<QLabel*>())
        emblems += !l->pixmap().isNull();
    EXPECT_EQ(emblems, 1);
    p->finish(Response::Cancelled);
}

// Maximised inside the frame, as the frame's maximise box does it, the console stands in the middle of the area,
// and restored it goes back to its designed place.
TEST_F(ConsoleTest, MaximisedInTheFrameStaysCentred)
{
    program->frame()->resize(1400, 1000);
    program->frame()->show();
    Procedure* p = console(Request::View);
    auto* sub = qobject_cast<QMdiSubWindow*>(p->frameWidget());
    ASSERT_TRUE(sub);
    QWidget* root = p->window()->widget();
    QWidget* panel = p->window()->control(QStringLiteral("?LAYOUT"));
    ASSERT_TRUE(panel);
    auto centred = [&] {
        const QPoint at = panel->mapTo(root, QPoint());
        return std::abs(at.x() - (root->width() - panel->width()) / 2) <= 1 &&
               std::abs(at.y() - (root->height() - panel->height()) / 2) <= 1;
    };
    const QSize design = root->size();
    sub->showMaximized();
    ASSERT_TRUE(waitUntil([&] { return root->width() > design.width() + 100 && centred(); }))
        << panel->x() << "," << panel->y() << " in " << root->width() << "x" << root->height();
    sub->showNormal();
    ASSERT_TRUE(waitUntil([&] { return root->size() == design; }));
    EXPECT_EQ(panel->pos(), QPoint(0, 0));
    press(p, QStringLiteral("?Cancel"));
    EXPECT_TRUE(waitUntil([&] { return !rt().find(QStringLiteral("Consola")); }));
}

// Opened to change, OK writes the fields the operator typed and nothing else: what Arenadesk saved meanwhile in the
// other fields stays; with nothing typed it writes nothing at all.
TEST_F(ConsoleTest, OkWritesOnlyWhatTheOperatorChanged)
{
    Procedure* p = console(Request::Change);
    EXPECT_EQ(p->window()->widget()->statusTip(), "Record Will Be Changed");
    ASSERT_TRUE(p->window()->control(displays::consoleButtonName(displays::consoleButtons().front()))->isEnabled());
    ASSERT_NO_FATAL_FAILURE(type(p, f::KE::NOMBREDEEVENTO, QStringLiteral("Copa Sur")));
    ASSERT_NO_FATAL_FAILURE(store(QStringLiteral("KE:CODIGOEVENTO"), QStringLiteral("K-99")));
    ASSERT_NO_FATAL_FAILURE(store(QStringLiteral("KE:RESULTADOC1"), QStringLiteral("24.1")));
    press(p, QStringLiteral("?OK"));
    ASSERT_TRUE(waitUntil([&] { return !rt().find(QStringLiteral("Consola")); }));
    EXPECT_EQ(stored(f::KE::NOMBREDEEVENTO), "Copa Sur");
    EXPECT_EQ(stored(f::KE::CODIGOEVENTO), "K-99");
    EXPECT_EQ(stored(f::KE::RESULTADOC1), "24.10");

    p = console(Request::Change);
    ASSERT_NO_FATAL_FAILURE(store(QStringLiteral("KE:NOMBREDEEVENTO"), QStringLiteral("Copa Este")));
    press(p, QStringLiteral("?OK"));
    ASSERT_TRUE(waitUntil([&] { return !rt().find(QStringLiteral("Consola")); }));
    EXPECT_EQ(stored(f::KE::NOMBREDEEVENTO), "Copa Este") << "the console's old copy is not written back";
}

// OK while another program holds the event file: the write fails with the framework's message, the console stays
// open with what the operator typed, and the next OK, once the file takes writes again, stores it.
TEST_F(ConsoleTest, OkWhileTheEventFileIsHeldKeepsTheConsoleAndItsTyping)
{
    addEvent();
    auto* list = qobject_cast<ListProcedure*>(rt().start(QStringLiteral("BrowseKataEventResultados")));
    ASSERT_TRUE(list);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(list->view(), &enter); // opened to change, as a double click opens it
    Procedure* p = rt().find(QStringLiteral("Consola"));
    ASSERT_TRUE(p);
    ASSERT_NO_FATAL_FAILURE(type(p, f::KE::NOMBREDEEVENTO, QStringLiteral("Copa Sur")));
    const int busy = db::SqliteBackend::busyTimeout();
    db::SqliteBackend::setBusyTimeout(100);
    sqlite3* holder = nullptr;
    ASSERT_EQ(
        sqlite3_open(QFile::encodeName(QDir(data.path()).filePath(QStringLiteral("KataEvent"))).constData(), &holder),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    messages.clear();
    press(p, QStringLiteral("?OK"));
    EXPECT_TRUE(waitUntil([&] { return !messages.empty(); })) << "the failed write is told";
    EXPECT_TRUE(rt().find(QStringLiteral("Consola")));
    EXPECT_EQ(p->window()->displayedText(QLatin1Char('?') + fieldName(f::KE::NOMBREDEEVENTO)).trimmed(), "Copa Sur");
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    db::SqliteBackend::setBusyTimeout(busy);
    EXPECT_NE(stored(f::KE::NOMBREDEEVENTO), "Copa Sur");
    press(p, QStringLiteral("?OK"));
    ASSERT_TRUE(waitUntil([&] { return !rt().find(QStringLiteral("Consola")); }));
    EXPECT_EQ(stored(f::KE::NOMBREDEEVENTO), "Copa Sur");
}

// A board button calls its board on the console's thread to view; once it is closed the console shows the stored
// event, in place of what was typed. Cancel with typed changes asks first, and No keeps the console.
TEST_F(ConsoleTest, BoardReturnsToTheStoredEventAndCancelAsks)
{
    Procedure* p = console(Request::Change);
    ASSERT_NO_FATAL_FAILURE(type(p, f::KE::NOMBREDEEVENTO, QStringLiteral("Typed")));
    press(p, QStringLiteral("?Board14")); // "Competidor 9"
    Procedure* board = rt().find(QStringLiteral("Competidor9"));
    ASSERT_TRUE(board);
    EXPECT_EQ(board->request(), Request::View);
    EXPECT_EQ(&board->ctx(), &p->ctx()) << "on the console's thread";
    ASSERT_NO_FATAL_FAILURE(store(QStringLiteral("KE:NOMBREDEEVENTO"), QStringLiteral("Copa Oeste")));
    board->finish(Response::Cancelled);
    QCoreApplication::processEvents();
    EXPECT_EQ(p->window()->displayedText(QLatin1Char('?') + fieldName(f::KE::NOMBREDEEVENTO)).trimmed(), "Copa Oeste");

    ASSERT_NO_FATAL_FAILURE(type(p, f::KE::CODIGOEVENTO, QStringLiteral("X")));
    answer = 1; // "&No"
    press(p, QStringLiteral("?Cancel"));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().title, "Changes will be lost!");
    EXPECT_TRUE(rt().find(QStringLiteral("Consola")));
    answer = 0;
    press(p, QStringLiteral("?Cancel"));
    EXPECT_TRUE(waitUntil([&] { return !rt().find(QStringLiteral("Consola")); }));
    EXPECT_EQ(stored(f::KE::CODIGOEVENTO), "K-16");
}

// Ctrl+H puts back a field's value from the event the console last saved on the list's thread; under view it does
// nothing.
TEST_F(ConsoleTest, CtrlHRecallsTheValueLastSaved)
{
    addEvent();
    auto* list = qobject_cast<ListProcedure*>(rt().start(QStringLiteral("BrowseKataEventResultados")));
    ASSERT_TRUE(list);
    auto openConsole = [&](bool change) {
        if (change) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(list->view(), &enter);
        } else {
            list->viewRecord();
        }
        return rt().find(QStringLiteral("Consola"));
    };
    const QString name = QLatin1Char('?') + fieldName(f::KE::NOMBREDEEVENTO);
    auto recall = [&](Procedure* c) {
        auto* e = qobject_cast<QLineEdit*>(c->window()->control(name));
        EXPECT_TRUE(e);
        e->setFocus();
        QTest::keyClick(e, Qt::Key_H, Qt::ControlModifier);
        QCoreApplication::processEvents();
        return c->window()->displayedText(name).trimmed();
    };
    Procedure* c = openConsole(true);
    ASSERT_TRUE(c);
    ASSERT_NO_FATAL_FAILURE(type(c, f::KE::NOMBREDEEVENTO, QStringLiteral("Copa Sur")));
    press(c, QStringLiteral("?OK"));
    ASSERT_TRUE(waitUntil([&] { return !rt().find(QStringLiteral("Consola")); }));
    ASSERT_EQ(stored(f::KE::NOMBREDEEVENTO), "Copa Sur");
    ASSERT_NO_FATAL_FAILURE(store(QStringLiteral("KE:NOMBREDEEVENTO"), QStringLiteral("Copa Este")));
    list->reset();

    c = openConsole(false);
    ASSERT_TRUE(c);
    EXPECT_EQ(recall(c), "Copa Este") << "nothing is recalled under view";
    c->finish(Response::Cancelled);
    QCoreApplication::processEvents();

    c = openConsole(true);
    ASSERT_TRUE(c);
    ASSERT_EQ(c->window()->displayedText(name).trimmed(), "Copa Este");
    EXPECT_EQ(recall(c), "Copa Sur");
    answer = 0;
    press(c, QStringLiteral("?Cancel"));
    EXPECT_TRUE(waitUntil([&] { return !rt().find(QStringLiteral("Consola")); }));
    EXPECT_EQ(stored(f::KE::NOMBREDEEVENTO), "Copa Este");
    list->finish(Response::Cancelled);
}

// The traditional lists: the first tab's "Competition number:" entry moves the list to the typed event when it is
// left; the tab "&2) Event" orders the events of one modality, category and division by their number, whatever
// order they were stored in.
TEST_F(KataResults, TraditionalListsLocateByNumberAndOrderEventsByNumber)
{
    const std::int64_t high = addEvent(5, 50);
    const std::int64_t low = addEvent(5, 10);
    const std::int64_t other = addEvent(5, 30, QStringLiteral("Bo individual"));
    auto* l = qobject_cast<ListProcedure*>(rt().start(QStringLiteral("BrowseKataEvent")));
    ASSERT_TRUE(l);
    auto number = [&] { return l->currentRow() ? l->currentRow()->primary().lng(f::KE::NUMERODECOMPETICION) : -1; };
    EXPECT_EQ(number(), high);
    const QString entry = QStringLiteral("?KE:NUMERODECOMPETICION");
    auto* e = qobject_cast<QLineEdit*>(l->window()->control(entry));
    ASSERT_TRUE(e);
    e->setText(QString::number(other));
    l->window()->post({EventKind::Accepted, entry});
    EXPECT_EQ(number(), other);
    EXPECT_EQ(l->decl().orders[1].locator.kind, LocatorKind::Step) << "the other tabs keep the typing locator";

    l->chooseTab(1);
    std::vector<std::int64_t> order;
    for (const ListRow& r : l->pager().rows())
        order.push_back(r.primary().lng(f::KE::NUMERODECOMPETICION));
    EXPECT_EQ(order, (std::vector<std::int64_t>{other, low, high}));
    l->finish(Response::Cancelled);
}

// The lists: no key adds or removes an event; "&View" opens the console to view and Enter to change; the
// traditional lists colour the six event columns by the number of judges.
TEST_F(KataResults, ListsOpenTheirWindowsAndAddNoEvent)
{
    addEvent(3);
    const std::int64_t newest = addEvent(5);
    auto* list = qobject_cast<ListProcedure*>(rt().start(QStringLiteral("BrowseKataEventResultados")));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->pager().rows().size(), 2u);
    EXPECT_EQ(list->pager().rows().front().primary().lng(f::KE::NUMERODECOMPETICION), newest) << "newest first";
    for (Qt::Key key : {Qt::Key_Insert, Qt::Key_Delete}) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(list->view(), &e);
    }
    std::int64_t count = 0;
    ASSERT_TRUE(event().count(count).ok());
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(rt().find(QStringLiteral("Consola")));

    list->viewRecord();
    Procedure* c = rt().find(QStringLiteral("Consola"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->request(), Request::View);
    c->finish(Response::Cancelled);
    QCoreApplication::processEvents();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(list->view(), &enter);
    c = rt().find(QStringLiteral("Consola"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->request(), Request::Change);
    c->finish(Response::Cancelled);
    list->finish(Response::Cancelled);

    auto* traditional = qobject_cast<ListProcedure*>(rt().start(QStringLiteral("BrowseKataEvent1")));
    ASSERT_TRUE(traditional);
    const ListDecl& d = traditional->decl();
    ASSERT_TRUE(d.rowColors);
    struct Case {
        int judges;
        int background;
    };
    // the kinds the forms mark count by their panel: a traditional event is a five-judge one
    const int green = rgb(0xC0, 0xFF, 0xC0);
    const Case cases[] = {{3, rgb(0xFF, 0xE0, 0xC0)},
                          {5, green},
                          {7, rgb(0xFF, 0xC0, 0xC0)},
                          {4, kNoColor},
                          {kata::kindOf(kata::FormFamily::Traditional).code, green},
                          {kata::kindOf(kata::FormFamily::TraditionalTeam).code, green},
                          {kata::kindOf(kata::FormFamily::FiveJudgesEight).code, green},
                          {kata::kindOf(kata::FormFamily::SevenJudgesEight).code, rgb(0xFF, 0xC0, 0xC0)},
                          {kata::kindOf(kata::FormFamily::ThreeJudgesBout).code, rgb(0xFF, 0xE0, 0xC0)},
                          {kata::kindOf(kata::FormFamily::FiveJudgesSixteen).code, green},
                          {kata::kindOf(kata::FormFamily::ThreeJudgesSixteen).code, rgb(0xFF, 0xE0, 0xC0)},
                          {kata::kindOf(kata::FormFamily::FiveJudgesElite).code, green},
                          {99, kNoColor},
                          {0, kNoColor}};
    for (const Case& c2 : cases) {
        ListRow row;
        Record r = event().rec();
        r.set(f::KE::KEYDE357, std::int64_t{c2.judges});
        row.records.push_back(r);
        EXPECT_EQ(d.rowColors(row, 1).background, c2.background) << c2.judges; // the date
        EXPECT_EQ(d.rowColors(row, 6).background, c2.background) << c2.judges; // the modality
        EXPECT_EQ(d.rowColors(row, 7).background, kNoColor) << "results are never coloured";
    }
    traditional->finish(Response::Cancelled);
}

} // namespace
