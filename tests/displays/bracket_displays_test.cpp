// Formboard's eight-competitor bracket screen and its list: what the screen shows of a stored event, the state its
// winner boxes take when it opens, how it follows the stored event, and that it never writes it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "database/database.h"
#include "database/fields/KumiteIndividual.h"
#include "displays/bracket_displays.h"
#include "displays/program.h"
#include "framework/display.h"
#include "framework/list.h"
#include "framework/list_view.h"
#include "support/runtime_calls.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;

namespace {

bool waitUntil(const std::function<bool()>& done, int ms = 5000)
{
    return QTest::qWaitFor(done, ms);
}

class BracketScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = std::make_unique<displays::Program>(
            displays::Display::Formboard,
            shell::StartOptions{data.path(), programs.path(), sec::PasswordCost::fastest(), false});
        QString failure;
        ASSERT_TRUE(program->prepare(failure)) << failure.toStdString();
        rt().setAnswerer([this](const Message& m) {
            messages.push_back(m);
            return 0;
        });
        program->signIn();
        writer = std::make_unique<ThreadContext>(*program->database());
        caller = std::make_unique<ThreadContext>(*program->database());
    }
    void TearDown() override
    {
        caller.reset();
        writer.reset();
        program.reset();
    }

    test::RuntimeCalls rt() { return test::RuntimeCalls(*program->runtime()); }
    Table& event() { return writer->table(t::KumiteIndividual); }
    Record& rec() { return event().rec(); }
    void set(const char* field, const QString& v) { rec().setText(rec().indexOf(field), v); }
    void set(const char* field, std::int64_t v) { set(field, QString::number(v)); }

    void addEvent()
    {
        rec().clear();
        rec().set(f::KE24::CODIGODEEVENTO, QStringLiteral("KU-8"));
        ASSERT_TRUE(event().insert().ok());
    }
    Procedure* open(Request r)
    {
        caller->table(t::KumiteIndividual).rec() = rec();
        return rt().call(QStringLiteral("UpdateKumiteIndividual"), *caller, r, nullptr, {});
    }
    QString stored(const char* field)
    {
        Table& t = event();
        EXPECT_TRUE(t.reread().ok());
        return t.rec().text(t.rec().indexOf(field)).trimmed();
    }
    QCheckBox* box(Procedure* p, const char* field)
    {
        return qobject_cast<QCheckBox*>(p->window()->control(QLatin1Char('?') + QLatin1String(field)));
    }

    QTemporaryDir data, programs;
    std::unique_ptr<displays::Program> program;
    std::unique_ptr<ThreadContext> writer, caller;
    std::vector<Message> messages;
};

// Every position of the two bracket tabs and every place shows its stored fields; points show blank at 0 and with
// a minus when negative.
TEST_F(BracketScreens, EightCompetitorScreenShowsEveryPositionOfTheStoredEvent)
{
    ASSERT_NO_FATAL_FAILURE(addEvent());
    int n = 0;
    for (const auto* group : {&displays::eightBracketSlots(), &displays::eightThirdPlaceSlots()})
        for (const displays::BracketSlot& s : *group) {
            ++n;
            rec().setText(rec().indexOf(s.name.toStdString()), QStringLiteral("Name %1").arg(n));
            rec().setText(rec().indexOf(s.dojo.toStdString()), QStringLiteral("Dojo %1").arg(n));
            rec().setText(rec().indexOf(s.points.toStdString()), QString::number(n % 3 == 0 ? 0 : n % 3 == 1 ? n : -n));
        }
    set("PRIMERLUGARORO", QStringLiteral("Ana"));
    set("CUARTOLUGARBRONCE", QStringLiteral("Eva"));
    ASSERT_TRUE(event().update().ok());
    Procedure* p = open(Request::View);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->frameWidget()->windowTitle(), QStringLiteral("Kumite Individual 8 Competitors"));
    EXPECT_EQ(n, 22);
    n = 0;
    for (const auto* group : {&displays::eightBracketSlots(), &displays::eightThirdPlaceSlots()})
        for (const displays::BracketSlot& s : *group) {
            ++n;
            SCOPED_TRACE(s.name.toStdString());
            auto shown = [p](const QString& f) { return p->window()->displayedText(QLatin1Char('?') + f).trimmed(); };
            EXPECT_EQ(shown(s.name), QStringLiteral("Name %1").arg(n));
            EXPECT_EQ(shown(s.dojo), QStringLiteral("Dojo %1").arg(n));
            EXPECT_EQ(shown(s.points), n % 3 == 0 ? QString() : QString::number(n % 3 == 1 ? n : -n));
        }
    EXPECT_EQ(p->window()->displayedText(QStringLiteral("?PRIMERLUGARORO")).trimmed(), "Ana");
    EXPECT_EQ(p->window()->displayedText(QStringLiteral("?CUARTOLUGARBRONCE")).trimmed(), "Eva");
    p->finish(Response::Cancelled);
}

// The winner boxes after opening, rule by rule: a decided bout enables its winner and disables the other box; an
// undecided one enables both; both flags set disable both, whether own or exclusive; a single box stays disabled.
// Neither a click nor the space key changes a box.
TEST_F(BracketScreens, EightCompetitorWinnerBoxesTakeTheirStateWhenTheScreenOpens)
{
    ASSERT_NO_FATAL_FAILURE(addEvent());
    struct Case {
        const char* field;
        std::int64_t value;
        bool enabled; // after opening
    };
    const Case cases[] = {
        {"RESULTADOC1B", 1, true},  {"RESULTADOC2B", 0, false}, // own, decided
        {"RESULTADOC3B", 1, false}, {"RESULTADOC4B", 1, false}, // exclusive, both set
        {"RESULTADOC5B", 0, true},  {"RESULTADOC6B", 0, true},  // exclusive, undecided
        {"RESULTADOC7B", 0, false}, {"RESULTADOC8B", 1, true},  // exclusive, decided
        {"RRONDAA2R", 1, false},    {"RRONDAA2A", 1, false},    // own, both set
        {"RFINALA3R", 0, true},     {"RFINALB3A", 0, true},     // own, undecided
        {"RGANADOR", 1, false},     {"RGANADOR_B", 0, false},   // single: no rule enables it
        {"RREPECA1A", 0, false},    {"RREPECA1B", 1, true},     // own, decided
    };
    for (const Case& c : cases)
        set(c.field, c.value);
    ASSERT_TRUE(event().update().ok());
    Procedure* p = open(Request::View);
    ASSERT_TRUE(p);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        QCheckBox* b = box(p, c.field);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->isChecked(), c.value == 1);
        EXPECT_EQ(b->isEnabled(), c.enabled);
    }
    QCheckBox* enabled = box(p, "RESULTADOC5B");
    QTest::mouseClick(enabled, Qt::LeftButton);
    QTest::keyClick(enabled, Qt::Key_Space);
    EXPECT_FALSE(enabled->isChecked());

    // a winner set later shows ticked; its partner keeps the state the opening gave it
    auto* screen = dynamic_cast<DisplayProcedure*>(p);
    ASSERT_TRUE(screen);
    set("RESULTADOC6B", 1);
    ASSERT_TRUE(event().update().ok());
    screen->tick();
    EXPECT_TRUE(box(p, "RESULTADOC6B")->isChecked());
    EXPECT_TRUE(enabled->isEnabled());
    EXPECT_EQ(stored("RESULTADOC5B"), "0");
    p->finish(Response::Cancelled);
}

// Another station's save shows within two ticks; the close flag 1 closes the screen (another value does not); opened
// for change or to view, the screen writes nothing, not even what the caller's buffer holds.
TEST_F(BracketScreens, EightCompetitorScreenFollowsTheStoredEventAndWritesNothing)
{
    for (Request r : {Request::View, Request::Change}) {
        SCOPED_TRACE(int(r));
        ASSERT_NO_FATAL_FAILURE(addEvent());
        auto* screen = dynamic_cast<DisplayProcedure*>(open(r));
        ASSERT_TRUE(screen);
        set("CFINALA3R", QStringLiteral("Luz"));
        set("PFINALA3R", std::int64_t{-2});
        ASSERT_TRUE(event().update().ok());
        for (int tick = 0; tick < 2 && screen->window()->displayedText(QStringLiteral("?CFINALA3R")).trimmed() != "Luz";
             ++tick)
            screen->tick();
        EXPECT_EQ(screen->window()->displayedText(QStringLiteral("?CFINALA3R")).trimmed(), "Luz");
        EXPECT_EQ(screen->window()->displayedText(QStringLiteral("?PFINALA3R")).trimmed(), "-2");

        caller->table(t::KumiteIndividual).rec().set(f::KE24::CGANADOR, QStringLiteral("Typed"));
        set("CERRAR", std::int64_t{2});
        ASSERT_TRUE(event().update().ok());
        screen->tick();
        screen->tick();
        ASSERT_TRUE(rt().find(QStringLiteral("UpdateKumiteIndividual"))) << "only the flag 1 closes";
        set("CERRAR", std::int64_t{1});
        ASSERT_TRUE(event().update().ok());
        EXPECT_TRUE(waitUntil([&] { return !rt().find(QStringLiteral("UpdateKumiteIndividual")); }));
        EXPECT_EQ(stored("CGANADOR"), "");
        EXPECT_EQ(stored("CFINALA3R"), "Luz");
    }

    // opened while the flag is already 1: it closes at its first tick
    ASSERT_NO_FATAL_FAILURE(addEvent());
    set("CERRAR", std::int64_t{1});
    ASSERT_TRUE(event().update().ok());
    ASSERT_TRUE(open(Request::View));
    EXPECT_TRUE(waitUntil([&] { return !rt().find(QStringLiteral("UpdateKumiteIndividual")); }));
}

// The list of individual events opens the highlighted event's screen to view (View) and never adds an event.
TEST_F(BracketScreens, EightCompetitorListOpensTheScreenAndAddsNoEvent)
{
    ASSERT_NO_FATAL_FAILURE(addEvent());
    set("CGANADOR", QStringLiteral("Rosa"));
    ASSERT_TRUE(event().update().ok());
    auto* list = qobject_cast<ListProcedure*>(rt().start(QStringLiteral("BrowseKumiteIndividual")));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->frameWidget()->windowTitle(), QStringLiteral("8 individual Kumite Competition"));
    ASSERT_EQ(list->pager().rows().size(), 1u);
    QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    QCoreApplication::sendEvent(list->view(), &insert);
    std::int64_t count = 0;
    ASSERT_TRUE(event().count(count).ok());
    EXPECT_EQ(count, 1);
    list->window()->post({EventKind::Accepted, QStringLiteral("?VIEW")});
    Procedure* screen = rt().find(QStringLiteral("UpdateKumiteIndividual"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->request(), Request::View);
    EXPECT_EQ(screen->window()->displayedText(QStringLiteral("?CGANADOR")).trimmed(), "Rosa");
    screen->finish(Response::Cancelled);
    EXPECT_TRUE(messages.empty());
}

} // namespace
