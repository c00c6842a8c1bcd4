// Formboard's eight-competitor bracket screen and its list: what the screen shows of a stored event, the state its
// winner boxes take when it opens, how it follows the stored event, and that it never writes it.
#include <gtest/gtest.h>

#include <map>

#include <QGroupBox>
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "database/database.h"
#include "database/fields/Colores.h"
#include "database/fields/Competidor.h"
#include "database/fields/KumiteEquipo5.h"
#include "database/fields/KumiteIndividual.h"
#include "displays/bracket_displays.h"
#include "displays/formboard_fixture.h"
#include "displays/program.h"
#include "displays/team_displays.h"
#include "framework/palette.h"
#include "framework/display.h"
#include "framework/form.h"
#include "framework/list.h"
#include "framework/list_view.h"
#include "support/declared_texts.h"
#include "support/list_look.h"
#include "support/runtime_calls.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;

namespace {

class BracketScreens : public test::FormboardFixture {
protected:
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
};

// Each screen shows every position of its tabs and every place from the stored event; points show blank at 0 on
// the bracket tabs (and as 0 on the sixteen-competitor repechage tab), with a minus when negative.
TEST_F(BracketScreens, EachScreenShowsEveryPositionOfTheStoredEvent)
{
    struct Case {
        const char* screen;
        const char* title;
        size_t positions, boxes;
    };
    const Case cases[] = {
        {"UpdateKumiteIndividual", "Kumite Individual 8 Competitors", 22, 22},
        {"UpdateKumiteIndividual4", "Kumite Individual 4 Competidores", 10, 10},
        {"UpdateKumiteIndividual16", "Kumite Individual 16 Competidores", 40, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const QString name = QString::fromLatin1(c.screen);
        const std::vector<displays::ShownSlot>& positions = displays::shownSlots(name);
        EXPECT_EQ(positions.size(), c.positions);
        EXPECT_EQ(displays::winnerBoxes(name).size(), c.boxes);
        ASSERT_NO_FATAL_FAILURE(addEvent());
        auto points = [](int n) { return n % 3 == 0 ? 0 : n % 3 == 1 ? n : -n; };
        int n = 0;
        for (const displays::ShownSlot& s : positions) {
            ++n;
            rec().setText(rec().indexOf(s.slot.name.toStdString()), QStringLiteral("Name %1").arg(n));
            rec().setText(rec().indexOf(s.slot.dojo.toStdString()), QStringLiteral("Dojo %1").arg(n));
            rec().setText(rec().indexOf(s.slot.points.toStdString()), QString::number(points(n)));
        }
        set("PRIMERLUGARORO", QStringLiteral("Ana"));
        set("CUARTOLUGARBRONCE", QStringLiteral("Eva"));
        ASSERT_TRUE(event().update().ok());
        caller->table(t::KumiteIndividual).rec() = rec();
        auto* p = dynamic_cast<DisplayProcedure*>(rt().call(name, *caller, Request::Change, nullptr, {}));
        ASSERT_TRUE(p);
        EXPECT_FALSE(p->holdsEdits()) << "what the screen shows reads back as the stored values";
        EXPECT_EQ(p->frameWidget()->windowTitle(), QString::fromLatin1(c.title));
        auto shown = [p](const QString& f) { return p->window()->displayedText(QLatin1Char('?') + f).trimmed(); };
        n = 0;
        for (const displays::ShownSlot& s : positions) {
            ++n;
            SCOPED_TRACE(s.slot.name.toStdString());
            EXPECT_EQ(shown(s.slot.name), QStringLiteral("Name %1").arg(n));
            EXPECT_EQ(shown(s.slot.dojo), QStringLiteral("Dojo %1").arg(n));
            EXPECT_EQ(shown(s.slot.points), points(n) == 0 && s.blankZero ? QString() : QString::number(points(n)));
            ASSERT_TRUE(box(p, s.slot.flag.toLatin1().constData())) << "every position has its winner box";
        }
        EXPECT_EQ(shown(QStringLiteral("PRIMERLUGARORO")), "Ana");
        EXPECT_EQ(shown(QStringLiteral("CUARTOLUGARBRONCE")), "Eva");
        // the sixteen shows its places in its large type on bright green, the others in their smaller one
        const ControlDecl* gold = p->window()->declOf(QStringLiteral("?PRIMERLUGARORO"));
        ASSERT_TRUE(gold);
        const bool sixteen = name == QLatin1String("UpdateKumiteIndividual16");
        EXPECT_EQ(gold->font.size, sixteen ? 65 : 18);
        EXPECT_EQ(gold->background, sixteen ? kGreen : kNoColor);
        // the four places stand inside a frame
        EXPECT_TRUE(qobject_cast<QGroupBox*>(p->window()->control(QStringLiteral("?PRIMERLUGARORO"))->parentWidget()));
        if (sixteen) {
            // the fourth place's label has no colon; pool B, mirrored, has its logo at the top left of its tab
            EXPECT_EQ(test::textsIn(p->window()->decl(), {}, {ControlKind::Prompt}).filter("Third place"),
                      QStringList({"Third place:", "Third place"}));
            const ControlDecl* poolB = nullptr;
            for (const ControlDecl& t : p->window()->declOf(QStringLiteral("?SHEET"))->children)
                if (t.text == QLatin1String("&3) Pul B Llaves"))
                    poolB = &t;
            ASSERT_TRUE(poolB);
            for (const ControlDecl& c : poolB->children)
                if (c.kind == ControlKind::Image) {
                    EXPECT_LT(c.at.x, 100) << "pool B's logo at the left";
                }
        }
        p->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }
}

// The winner boxes after opening, rule by rule: a decided bout enables its winner and disables the other box; an
// undecided one enables both; both flags set disable both, whatever the rule; a single box stays disabled. Neither a
// click nor the space key changes a box; a winner set later shows ticked while its partner keeps its state.
TEST_F(BracketScreens, WinnerBoxesTakeTheirStateWhenTheScreenOpens)
{
    struct Box {
        const char* field;
        std::int64_t value;
        bool enabled; // after opening
    };
    struct Case {
        const char* screen;
        std::vector<Box> boxes;
    };
    const Case cases[] = {
        {"UpdateKumiteIndividual",
         {
             {"RESULTADOC1B", 1, true},
             {"RESULTADOC2B", 0, false}, // own, decided
             {"RESULTADOC3B", 1, false},
             {"RESULTADOC4B", 1, false}, // exclusive, both set
             {"RESULTADOC5B", 0, true},
             {"RESULTADOC6B", 0, true}, // exclusive, undecided
             {"RESULTADOC7B", 0, false},
             {"RESULTADOC8B", 1, true}, // exclusive, decided
             {"RRONDAA2R", 1, false},
             {"RRONDAA2A", 1, false}, // own, both set
             {"RFINALA3R", 0, true},
             {"RFINALB3A", 0, true}, // own, undecided
             {"RGANADOR", 1, false},
             {"RGANADOR_B", 0, false}, // single: no rule enables it
             {"RREPECA1A", 0, false},
             {"RREPECA1B", 1, true}, // own, decided
         }},
        {"UpdateKumiteIndividual4",
         {
             {"RESULTADOC1B", 1, false},
             {"RESULTADOC2B", 1, false}, // both set
             {"RESULTADOC3B", 0, true},
             {"RESULTADOC4B", 0, true}, // undecided
             {"RRONDAA2R", 1, true},
             {"RRONDAA2A", 0, false}, // decided
             {"RFINALA3R", 1, false},
             {"RGANADOR_B", 1, false}, // single
             {"RREPECA1W", 0, false},
             {"RREPECA1W_B", 1, true},
         }},
        {"UpdateKumiteIndividual16",
         {
             {"RESULTADOC1B_B", 1, true},
             {"RESULTADOC2B_B", 0, false}, // pool B, partner rule
             {"RGANADOR", 1, true},
             {"RGANADOR_B", 0, false}, // the final: one box on each pool tab
             {"RREPECAT3", 1, false},
             {"RREPECA1B", 1, false}, // exclusive, both set
             {"RREPECA1W", 0, true},
             {"RREPECA1W_B", 0, true}, // the third places, undecided
             {"RRONDAB2R", 0, true},
             {"RRONDAB2A", 0, true},
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        ASSERT_NO_FATAL_FAILURE(addEvent());
        for (const Box& b : c.boxes)
            set(b.field, b.value);
        ASSERT_TRUE(event().update().ok());
        caller->table(t::KumiteIndividual).rec() = rec();
        Procedure* p = rt().call(QString::fromLatin1(c.screen), *caller, Request::View, nullptr, {});
        ASSERT_TRUE(p);
        for (const Box& b : c.boxes) {
            SCOPED_TRACE(b.field);
            QCheckBox* w = box(p, b.field);
            ASSERT_TRUE(w);
            EXPECT_EQ(w->isChecked(), b.value == 1);
            EXPECT_EQ(w->isEnabled(), b.enabled);
        }
        p->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }

    ASSERT_NO_FATAL_FAILURE(addEvent());
    Procedure* p = open(Request::View);
    ASSERT_TRUE(p);
    QCheckBox* enabled = box(p, "RESULTADOC5B");
    ASSERT_TRUE(enabled->isEnabled());
    QTest::mouseClick(enabled, Qt::LeftButton);
    QTest::keyClick(enabled, Qt::Key_Space);
    EXPECT_FALSE(enabled->isChecked());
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
// for change with nothing typed or to view, the screen writes nothing, not even what the caller's buffer holds.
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

// Opened for change, the entries take typing. While the user's edit is held another station's change to another
// field shows and the edit stays; the close flag then saves the edited field alone, through the check for a change
// by another station, and answers Completed. A change by another station to the edited field is not shown over the
// typing: the close flag's save reports it with the forms' message, stores nothing of the typing and answers
// Cancelled. The close box asks before it gives typing up. Opened to view, typing is refused and nothing is written.
TEST_F(BracketScreens, OpenedForChangeTheCloseFlagSavesTheTypedFieldsThroughTheCheck)
{
    struct Case {
        Request request;
        bool conflict;
        const char* stored; // CGANADOR after closing
        Response response;
    };
    const Case cases[] = {
        {Request::Change, false, "Typed", Response::Completed},
        {Request::Change, true, "Other", Response::Cancelled},
        {Request::View, false, "", Response::Cancelled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.request) * 10 + int(c.conflict));
        messages.clear();
        ASSERT_NO_FATAL_FAILURE(addEvent());
        caller->table(t::KumiteIndividual).rec() = rec();
        std::optional<Response> response;
        auto* screen = dynamic_cast<DisplayProcedure*>(rt().call(
            QStringLiteral("UpdateKumiteIndividual"), *caller, c.request, nullptr, [&](Response r) { response = r; }));
        ASSERT_TRUE(screen);
        auto* typed = qobject_cast<QLineEdit*>(screen->window()->control(QStringLiteral("?CGANADOR")));
        ASSERT_TRUE(typed);
        EXPECT_EQ(typed->isReadOnly(), c.request == Request::View);
        if (!typed->isReadOnly())
            typed->setText(QStringLiteral("Typed"));

        set("CFINALA3R", QStringLiteral("Luz"));
        if (c.conflict)
            set("CGANADOR", QStringLiteral("Other"));
        ASSERT_TRUE(event().update().ok());
        screen->tick();
        screen->tick();
        if (c.request == Request::Change) {
            EXPECT_EQ(typed->text().trimmed(), "Typed") << "the typing is not replaced by the stored record";
            if (!c.conflict) {
                EXPECT_EQ(screen->window()->displayedText(QStringLiteral("?CFINALA3R")).trimmed(), "Luz");
            }
        }

        if (c.request == Request::Change && !c.conflict) {
            answer = 1; // the close box asks first; "No" keeps the window and the typing
            screen->window()->post({EventKind::CloseWindow, {}});
            ASSERT_TRUE(rt().find(QStringLiteral("UpdateKumiteIndividual")));
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, formtext::confirmCancel);
            messages.clear();
            answer = 0;
        }
        set("CERRAR", std::int64_t{1});
        ASSERT_TRUE(event().update().ok());
        EXPECT_TRUE(waitUntil([&] { return !rt().find(QStringLiteral("UpdateKumiteIndividual")); }));
        EXPECT_EQ(response, c.response);
        EXPECT_EQ(stored("CGANADOR"), QString::fromLatin1(c.stored));
        EXPECT_EQ(stored("CFINALA3R"), "Luz") << "another station's change survives the save";
        ASSERT_EQ(messages.size(), c.conflict ? 1u : 0u);
        if (c.conflict) {
            EXPECT_EQ(messages[0].text, formtext::changed);
        }
    }
}

// The model list of individual events as its table gives it: the tab captions and the keys they order by (the
// second by date, the third by event code), the columns' headers, "Match Result" headed left and the others centred.
TEST_F(BracketScreens, TheEightCompetitorListsTabsAndColumnsAsDesigned)
{
    auto* list = qobject_cast<ListProcedure*>(rt().start(QStringLiteral("BrowseKumiteIndividual")));
    ASSERT_TRUE(list);
    const ListDecl& d = list->decl();
    QStringList tabs;
    for (const SortOrder& o : d.orders)
        tabs << o.caption;
    EXPECT_EQ(tabs.join(QLatin1Char('|')), "&1) ID Kumite Individual|&2) Event code|&3) Date|&4) Category|&5) "
                                           "Division|&6) Modality|&7) Tournament name|&8) Sort by event");
    ASSERT_EQ(d.orders.size(), 8u);
    EXPECT_EQ(d.orders[1].key, k::KE24::KEYFECHAEVENTO);
    EXPECT_EQ(d.orders[2].key, k::KE24::KEYCODIGODEEVENTO);
    QStringList headers;
    QString heads;
    for (const ListColumn& c : d.columns) {
        headers << c.title;
        heads += c.headerAlign == Align::Center ? QLatin1Char('C') : QLatin1Char('L');
    }
    EXPECT_EQ(headers.join(QLatin1Char('|')),
              "Match Result|Event ID|Date|Event code|Category|Division|Morality|Address|Tournament name");
    EXPECT_EQ(heads, "LCCCCCCCC");
    list->finish(Response::Cancelled);
    QCoreApplication::processEvents();
}

// Formboard's five bracket event lists have the six navigation buttons right of the search group, and each moves the
// highlight as its tip says.
TEST_F(BracketScreens, TheEventListsSixNavigationButtonsMoveTheList)
{
    const std::string six =
        "pages Go to the First Page/Go to the Prior Page/Go to the Prior Record/Go to the Next "
        "Record/Go to the Next Page/Go to the Last Page right of the search group; pictures ; list ; "
        "search ; entries ";
    for (const char* name : {"BrowseKumiteIndividual", "BrowseKumiteIndividual4", "BrowseKumiteIndividual41",
                             "BrowseEquipo5", "BrowseEquipo3"}) {
        auto* list = qobject_cast<ListProcedure*>(rt().start(QString::fromLatin1(name)));
        ASSERT_TRUE(list) << name;
        EXPECT_EQ(test::listLook(list->decl()).line(), six) << name;
        list->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }

    for (int i = 0; i < 3; ++i)
        ASSERT_NO_FATAL_FAILURE(addEvent());
    auto* list = qobject_cast<ListProcedure*>(rt().start(QStringLiteral("BrowseKumiteIndividual")));
    ASSERT_TRUE(list);
    auto at = [&](const char* button) {
        list->window()->post({EventKind::Accepted, QString::fromLatin1(button)});
        QCoreApplication::processEvents();
        const ListRow* row = list->currentRow();
        return row ? row->primary().lng(f::KE24::IDNUMERODEEVENTOKINDIVIDUAL) : -1;
    };
    const std::int64_t newest = at("?BROWSE:TOP"); // the first tab lists the newest event first
    EXPECT_EQ(at("?BROWSE:BOTTOM"), newest - 2);
    EXPECT_EQ(at("?BROWSE:UP"), newest - 1);
    EXPECT_EQ(at("?BROWSE:PAGEUP"), newest);
    EXPECT_EQ(at("?BROWSE:DOWN"), newest - 1);
    EXPECT_EQ(at("?BROWSE:PAGEDOWN"), newest - 2);
    list->finish(Response::Cancelled);
    QCoreApplication::processEvents();
}

// Each list of individual events lists every event (whatever its size) and opens the highlighted event's own screen
// to view (View) or for change (a double click on a row); none adds an event.
TEST_F(BracketScreens, IndividualListsOpenTheirScreenAndAddNoEvent)
{
    ASSERT_NO_FATAL_FAILURE(addEvent());
    set("CGANADOR", QStringLiteral("Rosa"));
    ASSERT_TRUE(event().update().ok());
    struct Case {
        const char* list;
        const char* title;
        const char* screen;
    };
    const Case cases[] = {
        {"BrowseKumiteIndividual", "8 individual Kumite Competition", "UpdateKumiteIndividual"},
        {"BrowseKumiteIndividual4", "4 Individual competitors Kumite ", "UpdateKumiteIndividual4"},
        {"BrowseKumiteIndividual41", "16 Individual Competition Kumite ", "UpdateKumiteIndividual16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        auto* list = qobject_cast<ListProcedure*>(rt().start(QString::fromLatin1(c.list)));
        ASSERT_TRUE(list);
        EXPECT_EQ(list->frameWidget()->windowTitle(), QString::fromLatin1(c.title));
        ASSERT_EQ(list->pager().rows().size(), 1u);
        QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
        QCoreApplication::sendEvent(list->view(), &insert);
        std::int64_t count = 0;
        ASSERT_TRUE(event().count(count).ok());
        EXPECT_EQ(count, 1);
        for (Request r : {Request::View, Request::Change}) {
            if (r == Request::View)
                list->window()->post({EventKind::Accepted, QStringLiteral("?VIEW:3")});
            else
                list->window()->post({EventKind::Accepted, QStringLiteral("?CHANGE:4")});
            Procedure* screen = rt().find(QString::fromLatin1(c.screen));
            ASSERT_TRUE(screen);
            EXPECT_EQ(screen->request(), r);
            if (QString::fromLatin1(c.screen) != QLatin1String("UpdateKumiteIndividual4")) {
                EXPECT_EQ(screen->window()->displayedText(QStringLiteral("?CGANADOR")).trimmed(), "Rosa");
            }
            screen->finish(Response::Cancelled);
            QCoreApplication::processEvents();
        }
        list->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(messages.empty());
}

// The four-team screen: a match's fields from the stored event, result and points as stored (0 too), kiken ticked
// for any mark but 0, a hantei pair set on both sides disables both boxes; it follows the stored event, writes
// nothing and closes on its close flag. Its list opens it.
TEST_F(BracketScreens, FourTeamScreenShowsTheMatchesAndKikenForAnyMark)
{
    Table& ev = writer->table(t::KumiteEquipo5);
    Record& r = ev.rec();
    r.clear();
    auto put = [&r](const char* field, const QString& v) { r.setText(r.indexOf(field), v); };
    put("NOMBREDEEQUIPOE1R1A", QStringLiteral("Tigres"));
    put("NOMBRECOMPETIDOR1E1R1A", QStringLiteral("Ana Ruiz"));
    put("PUNTOSC1E1R1A", QStringLiteral("3"));
    put("KIKENC1BE1R1A", QStringLiteral("8"));  // the team form's mark
    put("KIKENC1BEW1R3R", QStringLiteral("1")); // the team bout form's mark
    put("HANTEYE3R1A", QStringLiteral("1"));
    put("HANTEYE4R1R", QStringLiteral("1"));
    put("HANTEYE1R1A", QStringLiteral("1"));
    put("PRIMERLUGARORO", QStringLiteral("Tigres"));
    ASSERT_TRUE(ev.insert().ok());
    const QStringList kiken = displays::kikenFields(QStringLiteral("UpdateEquipo5"));
    EXPECT_EQ(kiken.size(), 48);

    auto* list = qobject_cast<ListProcedure*>(rt().start(QStringLiteral("BrowseEquipo5")));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->frameWidget()->windowTitle(), QStringLiteral(" 4 Team event Kumite "));
    ASSERT_EQ(list->pager().rows().size(), 1u);
    list->window()->post({EventKind::Accepted, QStringLiteral("?VIEW:3")});
    auto* screen = dynamic_cast<DisplayProcedure*>(rt().find(QStringLiteral("UpdateEquipo5")));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->request(), Request::View);
    EXPECT_EQ(screen->frameWidget()->windowTitle(), QStringLiteral("Kumite 4 team competition"));
    {
        caller->table(t::KumiteEquipo5).rec() = r;
        auto* changing = dynamic_cast<DisplayProcedure*>(
            rt().call(QStringLiteral("UpdateEquipo5"), *caller, Request::Change, nullptr, {}));
        ASSERT_TRUE(changing);
        EXPECT_FALSE(changing->holdsEdits()) << "what the screen shows reads back as the stored values";
        changing->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }
    auto shown = [screen](const char* f) {
        return screen->window()->displayedText(QLatin1Char('?') + QLatin1String(f)).trimmed();
    };
    auto check = [screen](const QString& name) { return qobject_cast<QCheckBox*>(screen->window()->control(name)); };
    EXPECT_EQ(shown("NOMBREDEEQUIPOE1R1A"), "Tigres");
    EXPECT_EQ(shown("NOMBRECOMPETIDOR1E1R1A"), "Ana Ruiz");
    EXPECT_EQ(shown("PUNTOSC1E1R1A"), "3");
    EXPECT_EQ(shown("PUNTOSC2E1R1A"), "0");
    EXPECT_EQ(shown("PRIMERLUGARORO"), "Tigres");
    // the places in 70-point Arial Black on green, the last of them still inside the sheet
    const ControlDecl* sheet = screen->window()->declOf(QStringLiteral("?SHEET"));
    ASSERT_TRUE(sheet);
    for (const char* place : {"?PRIMERLUGARORO", "?CUARTOLUGARBRONCE"}) {
        const ControlDecl* c = screen->window()->declOf(QString::fromLatin1(place));
        ASSERT_TRUE(c) << place;
        EXPECT_EQ(c->font.size, 70) << place;
        EXPECT_EQ(c->background, kGreen) << place;
        EXPECT_LE(c->at.y + c->at.h, sheet->at.y + sheet->at.h) << place;
    }
    // the match tabs' headings: the teams in 25 points, the round winners in 20, the round losers in 15
    const std::pair<const char*, int> headings[] = {{"TEAM 1", 25},
                                                    {"TEAM 4", 25},
                                                    {"TEAM WIN ROUND 1", 20},
                                                    {"TEAM WIN ROUND 2", 20},
                                                    {"TEAM LOST ROUND 1", 15},
                                                    {"TEAM LOST ROUND 2", 15}};
    for (const auto& [text, size] : headings) {
        const auto found = test::controlsWithText(screen->window()->decl(), QString::fromLatin1(text));
        ASSERT_EQ(found.size(), 1u) << text;
        EXPECT_EQ(found.front()->font.size, size) << text;
    }
    for (const QString& k : kiken) {
        SCOPED_TRACE(k.toStdString());
        QCheckBox* b = check(QStringLiteral("?KIKEN:") + k);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->isChecked(), k == QLatin1String("KIKENC1BE1R1A") || k == QLatin1String("KIKENC1BEW1R3R"));
    }
    // hantei: both set, both disabled; one set, its partner disabled; none set, both enabled
    EXPECT_FALSE(check(QStringLiteral("?HANTEYE3R1A"))->isEnabled());
    EXPECT_FALSE(check(QStringLiteral("?HANTEYE4R1R"))->isEnabled());
    EXPECT_TRUE(check(QStringLiteral("?HANTEYE1R1A"))->isEnabled());
    EXPECT_FALSE(check(QStringLiteral("?HANTEYE2R1R"))->isEnabled());
    EXPECT_TRUE(check(QStringLiteral("?HANTEYL1R4A"))->isEnabled());
    QCheckBox* hantei = check(QStringLiteral("?HANTEYE1R1A"));
    QTest::mouseClick(hantei, Qt::LeftButton);
    EXPECT_TRUE(hantei->isChecked()) << "a click changes nothing";

    // another station scores a bout and clears a kiken mark: shown within two ticks; the close flag closes it
    put("PUNTOSC2E1R1A", QStringLiteral("-2"));
    put("KIKENC1BE1R1A", QStringLiteral("0"));
    ASSERT_TRUE(ev.update().ok());
    screen->tick();
    screen->tick();
    EXPECT_EQ(shown("PUNTOSC2E1R1A"), "-2");
    EXPECT_FALSE(check(QStringLiteral("?KIKEN:KIKENC1BE1R1A"))->isChecked());
    put("CERRAR", QStringLiteral("1"));
    ASSERT_TRUE(ev.update().ok());
    EXPECT_TRUE(waitUntil([&] { return !rt().find(QStringLiteral("UpdateEquipo5")); }));
    ASSERT_TRUE(ev.reread().ok());
    EXPECT_EQ(r.lng(r.indexOf("HANTEYE2R1R")), 0) << "the rules wrote nothing";
    EXPECT_EQ(r.lng(r.indexOf("PUNTOSC2E1R1A")), -2);
    list->finish(Response::Cancelled);
    QCoreApplication::processEvents();
    EXPECT_TRUE(messages.empty());
}

// Opened to change, the three-team screen looks a member's name up in the register and a final's colour in the
// colour list: a name found brings its dojo; one not found opens the competitor picker, whose pick fills the name and
// the dojo and whose cancel blanks the dojo; a colour not found opens the colour picker. What the pickers fill is
// saved with the close flag. Opened to view, nothing is looked up.
TEST_F(BracketScreens, ThreeTeamScreenLooksNamesAndColoursUpInTheirPickers)
{
    Table& cm = writer->table(t::Competidor);
    cm.rec().clear();
    cm.rec().set(f::CM::FULLNAMEC, QStringLiteral("Ana Ruiz"));
    cm.rec().set(f::CM::DOJONAME, QStringLiteral("Shotokan"));
    ASSERT_TRUE(cm.insert().ok());
    Table& col = writer->table(t::Colores);
    col.rec().clear();
    col.rec().set(f::COL::COLORES, QStringLiteral("Verde"));
    ASSERT_TRUE(col.insert().ok());
    Table& ev = writer->table(t::KumiteEquipo5);
    Record& r = ev.rec();
    r.clear();
    auto put = [&r](const char* field, const QString& v) { r.setText(r.indexOf(field), v); };
    put("NOMBRECOMPETIDOR1E1R1A", QStringLiteral("ana ruiz")); // the register's key ignores case
    put("NOMBRECOMPETIDOR2E1R1A", QStringLiteral("Nadie"));
    put("NOMBRECOMPETIDOR2DOJOE1R1A", QStringLiteral("Old dojo"));
    ASSERT_TRUE(ev.insert().ok());

    auto* list = qobject_cast<ListProcedure*>(rt().start(QStringLiteral("BrowseEquipo3")));
    ASSERT_TRUE(list);
    list->window()->post({EventKind::Accepted, QStringLiteral("?VIEW:3")});
    auto* screen = dynamic_cast<DisplayProcedure*>(rt().find(QStringLiteral("UpdateEquipo3")));
    ASSERT_TRUE(screen);
    screen->window()->post({EventKind::Selected, QStringLiteral("?NOMBRECOMPETIDOR2E1R1A")});
    QCoreApplication::processEvents();
    EXPECT_FALSE(rt().find(QStringLiteral("SelectCompetidor"))) << "a view looks nothing up";
    screen->finish(Response::Cancelled);
    QCoreApplication::processEvents();

    list->window()->post({EventKind::Accepted, QStringLiteral("?CHANGE:4")});
    screen = dynamic_cast<DisplayProcedure*>(rt().find(QStringLiteral("UpdateEquipo3")));
    ASSERT_TRUE(screen);
    BuiltWindow* w = screen->window();
    auto shown = [w](const char* f) { return w->displayedText(QLatin1Char('?') + QLatin1String(f)).trimmed(); };
    EXPECT_TRUE(w->control(QStringLiteral("?NOMBRECOMPETIDOR2E1R1A"))->isEnabled());
    EXPECT_TRUE(w->control(QStringLiteral("?COLOREW2R3R"))->isEnabled());

    w->post({EventKind::Accepted, QStringLiteral("?NOMBRECOMPETIDOR1E1R1A")});
    QCoreApplication::processEvents();
    EXPECT_EQ(shown("NOMBRECOMPETIDOR1DOJOE1R1A"), "Shotokan");
    EXPECT_FALSE(rt().find(QStringLiteral("SelectCompetidor")));

    w->post({EventKind::Selected, QStringLiteral("?NOMBRECOMPETIDOR2E1R1A")});
    QCoreApplication::processEvents();
    Procedure* picker = rt().find(QStringLiteral("SelectCompetidor"));
    ASSERT_TRUE(picker) << "a name not in the register";
    picker->finish(Response::Cancelled);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown("NOMBRECOMPETIDOR2DOJOE1R1A"), "") << "a cancelled pick blanks the dojo";

    w->post({EventKind::Accepted, QStringLiteral("?NOMBRECOMPETIDOR2E1R1A")});
    QCoreApplication::processEvents();
    auto* competitors = qobject_cast<ListProcedure*>(rt().find(QStringLiteral("SelectCompetidor")));
    ASSERT_TRUE(competitors);
    ASSERT_TRUE(competitors->currentRow());
    competitors->selectRecord();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown("NOMBRECOMPETIDOR2E1R1A"), "Ana Ruiz");
    EXPECT_EQ(shown("NOMBRECOMPETIDOR2DOJOE1R1A"), "Shotokan");

    w->post({EventKind::Selected, QStringLiteral("?COLOREW2R3R")});
    QCoreApplication::processEvents();
    auto* colours = qobject_cast<ListProcedure*>(rt().find(QStringLiteral("SelectColores")));
    ASSERT_TRUE(colours) << "a blank colour is not in the colour list";
    ASSERT_TRUE(colours->currentRow());
    colours->selectRecord();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown("COLOREW2R3R"), "Verde");

    put("CERRAR", QStringLiteral("1")); // the close flag: the screen saves what was picked
    ASSERT_TRUE(ev.update().ok());
    screen->tick();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !rt().find(QStringLiteral("UpdateEquipo3")); }, 5000));
    ASSERT_TRUE(ev.reread().ok());
    EXPECT_EQ(r.str(r.indexOf("NOMBRECOMPETIDOR2E1R1A")).trimmed(), "Ana Ruiz");
    EXPECT_EQ(r.str(r.indexOf("NOMBRECOMPETIDOR2DOJOE1R1A")).trimmed(), "Shotokan");
    EXPECT_EQ(r.str(r.indexOf("COLOREW2R3R")).trimmed(), "Verde");
    EXPECT_EQ(r.str(r.indexOf("NOMBRECOMPETIDOR1DOJOE1R1A")).trimmed(), "Shotokan");
    list->finish(Response::Cancelled);
}

// The three-team screen: its three matches (team 2 twice, team 1 and team 3 again in the final) and every team's
// totals; each result as its win box has it; kiken ticked for any mark but 0; the final's hantei pair set once when
// it opens; nothing looked up or written. Its list opens it to view and for change.
TEST_F(BracketScreens, ThreeTeamScreenShowsItsMatchesAndTotals)
{
    Table& ev = writer->table(t::KumiteEquipo5);
    Record& r = ev.rec();
    r.clear();
    auto put = [&r](const char* field, const QString& v) { r.setText(r.indexOf(field), v); };
    put("NOMBREDEEQUIPOE4R1R", QStringLiteral("Leones"));
    put("COLOREW1R3R", QStringLiteral("Rojo"));
    put("RESULTADOC4BEW2R3R", QStringLiteral("1")); // a team bout window's win box, its result not stored yet
    put("RESULTADOC2W2R3R", QStringLiteral("1"));   // a result whose box is clear
    put("KIKENC2BW2R3R", QStringLiteral("8"));
    put("KIKENC3BE3R1A", QStringLiteral("1"));
    put("HANTEYEW1R3R", QStringLiteral("1"));
    put("EQUIPO3R2TRE", QStringLiteral("2.5"));
    put("EQUIPO1R1TPU", QStringLiteral("7"));
    ASSERT_TRUE(ev.insert().ok());
    const QStringList kiken = displays::kikenFields(QStringLiteral("UpdateEquipo3"));
    EXPECT_EQ(kiken.size(), 36);

    auto* list = qobject_cast<ListProcedure*>(rt().start(QStringLiteral("BrowseEquipo3")));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->frameWidget()->windowTitle(), QStringLiteral("3  teens event Kumite "));
    ASSERT_EQ(list->pager().rows().size(), 1u);
    for (Request req : {Request::View, Request::Change}) {
        SCOPED_TRACE(int(req));
        list->window()->post(
            {EventKind::Accepted, req == Request::View ? QStringLiteral("?VIEW:3") : QStringLiteral("?CHANGE:4")});
        auto* screen = dynamic_cast<DisplayProcedure*>(rt().find(QStringLiteral("UpdateEquipo3")));
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->request(), req);
        EXPECT_EQ(screen->frameWidget()->windowTitle(), QStringLiteral("Kumite Team (3)"));
        auto shown = [screen](const char* f) {
            return screen->window()->displayedText(QLatin1Char('?') + QLatin1String(f)).trimmed();
        };
        auto check = [screen](const QString& name) {
            return qobject_cast<QCheckBox*>(screen->window()->control(name));
        };
        EXPECT_EQ(shown("NOMBREDEEQUIPOE4R1R"), "Leones");
        EXPECT_EQ(shown("COLOREW1R3R"), "Rojo");
        EXPECT_EQ(shown("RESULTADOC4RW2R3R"), "1.00") << "the result as its win box has it, the final's decimals";
        EXPECT_EQ(shown("RESULTADOC2W2R3R"), "0.00");
        put("PUNTOSC1E3R1A", QStringLiteral("4")); // another station saves: the screen reads the event again
        ASSERT_TRUE(ev.update().ok());
        screen->tick();
        EXPECT_EQ(shown("PUNTOSC1E3R1A"), "4");
        EXPECT_EQ(shown("RESULTADOC4RW2R3R"), "1.00") << "on every reading, not only at opening";
        EXPECT_EQ(shown("EQUIPO3R2TRE"), "2.50");
        EXPECT_EQ(shown("EQUIPO1R1TPU"), "7.00");
        EXPECT_FALSE(screen->holdsEdits());
        for (const QString& k : kiken) {
            SCOPED_TRACE(k.toStdString());
            QCheckBox* b = check(QStringLiteral("?KIKEN:") + k);
            ASSERT_TRUE(b);
            EXPECT_EQ(b->isChecked(), k == QLatin1String("KIKENC2BW2R3R") || k == QLatin1String("KIKENC3BE3R1A"));
        }
        EXPECT_TRUE(check(QStringLiteral("?HANTEYEW1R3R"))->isEnabled());
        EXPECT_FALSE(check(QStringLiteral("?HANTEYEW2R3R"))->isEnabled());
        EXPECT_TRUE(check(QStringLiteral("?HANTEYE1R1A"))->isEnabled());
        // the texts of each match tab: the members' points prompt and the totals' columns
        auto* sheet = screen->frameWidget()->findChild<QTabWidget*>();
        ASSERT_TRUE(sheet);
        const struct {
            int points, pointsColon, victories, victory;
        } texts[] = {{0, 14, 2, 0}, {14, 0, 2, 0}, {12, 0, 0, 0}}; // six rows a side, and the totals columns
        for (int tab = 0; tab < 3; ++tab) {
            std::map<QString, int> n;
            for (QLabel* l : sheet->widget(tab)->findChildren<QLabel*>())
                ++n[l->text()];
            EXPECT_EQ(n[QStringLiteral("Points")], texts[tab].points) << "tab " << tab + 1;
            EXPECT_EQ(n[QStringLiteral("Points :")], texts[tab].pointsColon) << "tab " << tab + 1;
            EXPECT_EQ(n[QStringLiteral("Victories")], texts[tab].victories) << "tab " << tab + 1;
            EXPECT_EQ(n[QStringLiteral("Victory")], texts[tab].victory) << "tab " << tab + 1;
        }
        screen->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(ev.reread().ok());
    EXPECT_EQ(r.lng(r.indexOf("HANTEYEW2R3R")), 0);
    EXPECT_EQ(r.lng(r.indexOf("RESULTADOC4RW2R3R")), 0) << "the screen stores no result";
    list->finish(Response::Cancelled);
    QCoreApplication::processEvents();
    EXPECT_TRUE(messages.empty()) << "no look-up, no picker";
}

// The three-team list's "&7) Sort by event" lists the highlighted event alone; its other tabs every event. The
// four-team list's tab of that caption keeps every event.
TEST_F(BracketScreens, ThreeTeamListsSortByEventTabShowsTheHighlightedEventOnly)
{
    Table& ev = writer->table(t::KumiteEquipo5);
    for (int n = 1; n <= 3; ++n) {
        ev.rec().clear();
        ev.rec().setText(ev.rec().indexOf("NOMBREDEEQUIPOE1R1A"), QStringLiteral("Team %1").arg(n));
        ASSERT_TRUE(ev.insert().ok());
    }
    const struct {
        const char* list;
        size_t onTab7;
    } cases[] = {{"BrowseEquipo3", 1}, {"BrowseEquipo5", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        auto* list = qobject_cast<ListProcedure*>(rt().start(QString::fromLatin1(c.list)));
        ASSERT_TRUE(list);
        ASSERT_EQ(list->pager().rows().size(), 3u);
        list->down(); // the second row, newest first
        ASSERT_TRUE(list->currentRow());
        const std::int64_t id = list->currentRow()->primary().lng(f::KE212::IDNUMERODEEVENTOEQUIPO.index);
        list->chooseTab(6);
        ASSERT_EQ(list->pager().rows().size(), c.onTab7);
        ASSERT_TRUE(list->currentRow());
        EXPECT_EQ(list->currentRow()->primary().lng(f::KE212::IDNUMERODEEVENTOEQUIPO.index), id);
        list->chooseTab(0);
        EXPECT_EQ(list->pager().rows().size(), 3u);
        list->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(messages.empty());
}

} // namespace
