// The tournament manager's shell: the frame's menu against the items the program must offer, the status bar, the
// active tournament, the login before the frame, the access string's places, the splash window and the frame's
// position, with the real security layer on a store of the cheapest password cost.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "arenadesk/shell/active_tournament.h"
#include "arenadesk/shell/menu_table.h"
#include "arenadesk/shell/program.h"
#include "arenadesk/shell/splash_window.h"
#include "shell/status_texts.h"
#include "common/security_layer.h"
#include "database/fields/TournamentList.h"
#include "support/runtime_calls.h"
#include "framework/widget_text.h"
#include "security/access_string.h"
#include "security/security_store.h"

using namespace qv;
using namespace qv::arenadesk;
using qv::fw::Message;
using qv::shell::BuiltMenus;
using qv::shell::MenuEntry;
using qv::shell::StatusTexts;
using qv::shell::statusTexts;

namespace {

// The items the program must offer, as the descriptions of its subsystems name them: menu path, text, what it starts
// and, where named, its tip and status-bar message. Within one menu they stand in the order the descriptions give.
// A null target: the item is named but what it starts is not.
struct Named {
    // A path of menu names joined by "|", for example "Kumite|&Kumite Individual" for a menu
    // inside the Kumite menu. It is both the key for looking the menu up and the key the order
    // test groups its rows by.
    const char* menu;
    const char* text;
    // Compared letter for letter with the target in the menu table. Rows with a null target are
    // looked up and checked for order, but EveryItemStartsWhatItNames leaves them out.
    const char* target;
    // An empty tip means "not named" and is not compared, because a QAction without a tip of its
    // own answers with its text.
    const char* tip = "";
    // Compared even when empty, unlike the tip: an item whose row gives no message must have no
    // status-bar text at all.
    const char* message = "";
};

// The menu and text columns are lookup keys, so their double blanks, trailing blanks, accents and
// "&" have to match the program's menu table exactly. Order matters only between rows of one menu
// path. A target may stand in several rows, as BrouseKataTradicional does for three items.
const Named kNamedItems[] = {
    {"&File", "&Browse Competitors Historical", nullptr},
    {"&File", "&Browse Technical Personnel Historical", "BrowseEquipoTecnicoHistory"},
    {"&File", "&Print Setup ...", nullptr, "", "Setup printer"},
    {"&File", "E&xit", nullptr, "", "Exit this application"},
    {"Tournament Info", "Register Current Tournament Events", "BrowseTournamentList"},
    {"&Registration", "Registered Competitors And  Staff ", "RegisterMenuWin", "", "Registración de Competidores"},
    {"&Registration", "Voluntary's and Technical Staff  Register", "BrowseEquipoTecnico", "Equipo Tecnico Voluntarios"},
    {"&Registration", "Voluntary's and Technical Staff  Create account", "BrowseEquipoTecnicoEdit"},
    {"&Registration", "&League Affiliated", "BrowseAfiliadoLiga", "Afiliados  a la Liga"},
    {"&Registration", "Federacion Affiliated", "BrowseFederacion", "Afiliados a la Federacion"},
    {"&Registration|Administrative", "License Type", "BrowseLICENSETYPE"},
    {"&Registration|Administrative", "Position ", "BrowsePOSITION"},
    {"Kata|&Katas Competition WKF", "Kata 8 Competidor with 3 Judges", "BrowseKataEventJ3",
     "Competencia de Kata 3 Jueces"},
    {"Kata|&Katas Competition WKF", "Kata 8 Competidor with 5 Judges", "BrowseKataEventC8",
     "Competencia de Kata 5 Jueces"},
    {"Kata|&Katas Competition WKF", "Kata 8 Competidor with 7 Judges", "BrowseKataEventJ7",
     "Competencia de Kata 7 Jueces"},
    {"Kata|&Katas Competition WKF", "Kata 16 Competidor with 5 Judges", "BrowseKataEventC16"},
    {"Kata|&Katas Competition WKF", "Kata 16 Competidor with 5 Judges Elite", "BrowseKataEventEliteC16"},
    {"Kata|&Katas Competition WKF", "Kata 16 Competidor with 3 Judges", "BrowseKataEventC16J3"},
    {"Kata|&Katas Competition WKF", "Kata 16 Competidor with 3 Judges Elite", "BrowseKataEventEliteC16J3"},
    {"Kata|&All Score Cards for Judges 16 COMPETITORS", "Judge 1 scorecard", "BrowseCardJuez1Competitors16"},
    {"Kata|&All Score Cards for Judges 16 COMPETITORS", "Judge 2 scorecard", "BrowseCardJuez2Competitors16"},
    {"Kata|&All Score Cards for Judges 16 COMPETITORS", "Judge 3 scorecard", "BrowseCardJuez3Competitors16"},
    {"Kata|&All Score Cards for Judges 16 COMPETITORS", "Judge 4 scorecard", "BrowseCardJuez4Competitors16"},
    {"Kata|&All Score Cards for Judges 16 COMPETITORS", "Judge 5 scorecard", "BrowseCardJuez5Competitors16"},
    {"Kata|&All Score Cards for Judges 16 COMPETITORS", "Judge 6 scorecard", "BrowseCardJuez6Competitors16"},
    {"Kata|&All Score Cards for Judges 16 COMPETITORS", "Judge 7 scorecard", "BrowseCardJuez7Competitors16"},
    {"Kata|&All Score Cards for Judges 8 COMPETITORS", "Judge 1 scorecard", "BrowseCardJuez11"},
    {"Kata|&All Score Cards for Judges 8 COMPETITORS", "Judge 2 scorecard", "BrowseCardJuez22"},
    {"Kata|&All Score Cards for Judges 8 COMPETITORS", "Judge 3 scorecard", "BrowseCardJuez131"},
    {"Kata|&All Score Cards for Judges 8 COMPETITORS", "Judge 4 scorecard", "BrowseCardJuez141"},
    {"Kata|&All Score Cards for Judges 8 COMPETITORS", "Judge 5 scorecard", "BrowseCardJuez151"},
    {"Kata|&All Score Cards for Judges 8 COMPETITORS", "Judge 6 scorecard", "BrowseCardJuez161"},
    {"Kata|&All Score Cards for Judges 8 COMPETITORS", "Judge 7 scorecard", "BrowseCardJuez171"},
    {"&Kobudo, Weapons and More", "&Kobudo", "BrouseKataTradicional"},
    {"&Kobudo, Weapons and More", "Weapons", "BrouseKataTradicional"},
    {"&Kobudo, Weapons and More", "&Kata Traditional", "BrouseKataTradicional"},
    {"Kumite|&Kumite Individual", "&4 Competitors Individual Match Kumite", "BrowseKumiteIndividual4"},
    {"Kumite|&Kumite Individual", "&8 Competitors Individual Match Kumite", "BrowseKumiteIndividual"},
    {"Kumite|&Kumite Individual", "&16 Competitors Individual Match Kumite", "BrowseKumiteIndividual16"},
    {"Kumite|&Kumite Individual", "&Score Board Display 1", "BrowseScoreBoardView"},
    {"Kumite|&Kumite Individual", "Score Board Display 2", "BrowseScoreBoardView1"},
    {"Kumite|&Kumite Individual", "&Score Board Display 1 (FLOATING WINDOW)", "BrowseScoreBoardView11"},
    {"Kumite|&Kumite Individual", "Score Board Display 2 (FLOATING WINDOW)", "BrowseScoreBoardView2"},
    {"Kumite|&Kumite Individual", "Read Up Kumite Screen Competitors", "BrowseReadUpKumiteScreen42"},
    {"Kumite|&Kumite Individual", "Read Up Kumite Screen Competitors FLOATING WINDOW", "BrowseReadUpKumiteScreen41"},
    {"Kumite|&Kumite Individual Elite", "&4 Competitors Individual Match Kumite Elite", "BrowseKumiteIndividualElite4"},
    {"Kumite|&Kumite Individual Elite", "&8 Competitors Individual Match Kumite Elite", "BrowseKumiteIndividualElite8"},
    {"Kumite|&Kumite Individual Elite", "&16 Competitors Individual Match Kumite Elite",
     "BrowseKumiteIndividualElite16"},
    {"Kumite|&Kumite Individual Elite", "Read Up Kumite Screen Competitors", "BrowseReadUpKumiteScreen42"},
    {"Kumite|&Kumite Individual Elite", "Read Up Kumite Screen Competitors (FLOATING WINDOW)",
     "BrowseReadUpKumiteScreen41"},
    {"&Team Kumite & Kata", "Team Kumite Score Board", "BrowseEquipo4ScoreBoard7"},
    {"&Team Kumite & Kata", "Team Kumite Score Board (FLOATING WINDOW)", "BrowseEquipo4ScoreBoard71"},
    {"&Team Kumite & Kata", "Read Up TEAM Screen", "BrowseReadUpTEAMScreen4"},
    {"&Team Kumite & Kata", "Team Kata Competition WKF 5", "BrowseKataEvent1"},
    {"&Team Kumite & Kata", "Team Kata Competition WKF 3", "BrowseKataEventJ31"},
    {"&Team Kumite & Kata", "Team Kata Competition WKF 7", "BrowseKataEventJ71"},
    {"&Team Kumite & Kata", "Team Kata Competition TRADITIONAL", "BrouseKataTradicionTeaml"},
    {"&Team Kumite & Kata", "& 3 Team ,Kata Form", "BrowseEquipo3Kata"},
    {"&Events Queue", "Events Queue Katas", "BrouseQueueKata"},
    {"&Events Queue", "Events Queue Kumite Kata Individual", "BrowseQueueKKIndividual"},
    {"&Events Queue", "Events Queue Team", "BrowseQueueEquipos"},
    {"&Display Manuel Competition Results", "Results Display Manually for Kata", "BrowseResultadosManualesKata"},
    {"&Display Manuel Competition Results", "Results Display Manually for Kumite Individual",
     "BrowseResultadosManualesIndividual"},
    {"&Display Manuel Competition Results", "Results Display Manually for Team Kumite",
     "BrowseResultadosManualesEquipos"},
    {"&Reports|Report By Competitors", "Print By Competitors", "ReportByCompetitors"},
    {"&Reports|Report By Competitors", "Tournament Income Report", "ReportByCompetitors1"},
    {"&Reports|Report By Kata", "Print By  Kata", "ReportByIDKata"},
    {"&Reports|Report By Divisiones", "Print By Divisiones", "ReportByIDDivision"},
    {"&Reports|Report By Position", "Technical officials", "ReportByTechnicalAndOfficials"},
    {"&Window", "T&ile", nullptr, "", "Arrange multiple opened windows"},
    {"&Window", "&Cascade", nullptr, "", "Arrange multiple opened windows"},
    {"&Window", "&Arrange Icons", nullptr, "", "Arrange the icons for minimized windows"},
    {"Security", "Create First User", "SecwinFirstUser"},
    {"Security", "Change Password", "SecwinChangePassword"},
    {"Security", "Change Login", nullptr},
    {"Security", "Browse Users", "SecwinBrowseOperators"},
    {"Security", "Browse User Groups", "SecwinBrowseUserGroups"},
    {"Security", "Set User Access", "SecwinSetAllAccess"},
};

// The started procedures and run programs the descriptions name besides the menu paths: the About window and the
// four programs.
const char* const kOtherTargets[] = {"AboutUs",       "Formboard.exe ", "Boutdesk.exe ",
                                     "Boutwall.exe ", "Soloview.exe ",  "Squadview.exe "};

// The tables hold UTF-8 literals such as "Registración", so they are decoded as UTF-8; reading
// them as Latin-1 would make the accented texts differ from the menu's.
QString q(const char* s)
{
    return QString::fromUtf8(s);
}

// The texts of a menu's own items (no separators, no submenus), in menu order.
QStringList itemTexts(const QMenu* menu)
{
    // Mnemonics are taken out so that the texts compare by what is read on screen. The action's
    // text may mark its "&" differently from the table: "& 3 Team ,Kata Form" is held as " 3 Team
    // ,Kata Form".
    QStringList texts;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator() && !a->menu())
            texts << fw::withoutMnemonics(a->text());
    return texts;
}

// ----------------------------------------------------------------------------------------------- the menu

class FrameMenu : public ::testing::Test {
protected:
    // Builds a real frame on a fresh database, with no users and no login before it. A failed
    // ASSERT here leaves SetUp and the test body is then skipped, so the tests may use frame and
    // rt without checking them.
    void SetUp() override
    {
        ASSERT_TRUE(data.isValid() && programs.isValid());
        db::Status s;
        database = db::Database::open(db::dictionary(), {data.path(), programs.path(), {"TournamentList"}}, s);
        ASSERT_TRUE(database) << s.message.toStdString();
        rt.open(*database, data.filePath(QStringLiteral("Arenadesk.INI")));
        // Questions and errors are recorded instead of waiting for somebody to answer, and each is
        // answered with 0. Without this the tests that provoke errors could not go on by
        // themselves.
        rt->setAnswerer([this](const Message& m) {
            messages.push_back(m);
            return 0;
        });
        frame = std::make_unique<MainWindow>(*rt, nullptr, FrameOptions{programs.path()});
    }

    // The order of these members matters, since they are destroyed in reverse: first the frame,
    // then the runtime it works on, then the database, and last the folders that hold the
    // database's files.
    QTemporaryDir data, programs;
    std::unique_ptr<db::Database> database;
    test::OwnedRuntime rt;
    std::unique_ptr<MainWindow> frame;
    std::vector<Message> messages;
};

// Works in two passes: the first finds each row's action and checks its tip and message while
// collecting the texts by menu, the second compares the order within each menu.
TEST_F(FrameMenu, OffersEveryNamedItemInItsMenuInTheNamedOrder)
{
    QHash<QString, QStringList> named; // menu path → texts in the named order
    for (const Named& n : kNamedItems) {
        SCOPED_TRACE(std::string(n.menu) + " / " + n.text);
        named[q(n.menu)] << q(n.text);
        const QAction* a = frame->menus().action(q(n.menu), q(n.text));
        // Stops the test at the first missing item, because the checks below dereference the
        // action. The trace above names the row.
        ASSERT_TRUE(a);
        if (*n.tip) {
            EXPECT_EQ(a->toolTip(), q(n.tip));
        }
        EXPECT_EQ(a->statusTip(), q(n.message));
    }
    // The hash gives the menus in no fixed order, which does no harm because each menu is compared
    // by itself.
    for (auto it = named.cbegin(); it != named.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const QMenu* menu = frame->menus().menu(it.key());
        ASSERT_TRUE(menu);
        QStringList expected;
        for (const QString& t : it.value())
            expected << fw::withoutMnemonics(t);
        QStringList shown = itemTexts(menu);
        // A menu may hold items that no row names, and these are dropped before comparing. If a
        // menu shows A, X, B and the rows name A and B, what remains is A, B and passes; B, X, A
        // fails.
        shown.removeIf([&](const QString& t) { return !expected.contains(t); });
        EXPECT_EQ(shown, expected);
    }
    // the menu bar's own menus: the Security menu stands last
    const QList<QAction*> bar = frame->menuBar()->actions();
    // back() on an empty list is undefined, so the bar must have a menu before its last one is
    // read.
    ASSERT_FALSE(bar.isEmpty());
    EXPECT_EQ(bar.back()->text(), QStringLiteral("Security"));
}

// Qt takes a single "&" as the mark of the next character and "&&" as a plain ampersand. The menus
// are still looked up by the path as the table writes it, not by the converted title.
TEST_F(FrameMenu, AnAmpersandThatMarksNoKeyShowsAsItself)
{
    const QMenu* team = frame->menus().menu(QStringLiteral("&Team Kumite & Kata"));
    ASSERT_TRUE(team);
    // The first "&" stands before a letter and stays a mark. The second stands before a blank and
    // is doubled, as Qt would otherwise swallow it.
    EXPECT_EQ(team->title(), QStringLiteral("&Team Kumite && Kata")); // reads "Team Kumite & Kata", T underlined
    EXPECT_EQ(QKeySequence::mnemonic(team->title()), QKeySequence(Qt::ALT | Qt::Key_T));
    const QAction* form =
        frame->menus().action(QStringLiteral("&Team Kumite & Kata"), QStringLiteral("& 3 Team ,Kata Form"));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->text(), QStringLiteral(" 3 Team ,Kata Form")); // the head "&" marks the blank
    // A blank cannot be a key, so this item must answer to no Alt combination.
    EXPECT_TRUE(QKeySequence::mnemonic(form->text()).isEmpty());
    const QAction* exit = frame->menus().action(QStringLiteral("&File"), QStringLiteral("E&xit"));
    ASSERT_TRUE(exit);
    EXPECT_EQ(QKeySequence::mnemonic(exit->text()), QKeySequence(Qt::ALT | Qt::Key_X));
}

// Triggers the real menu actions and reads the recorded messages. The error names the procedure,
// so a start that fails still proves which target the item was wired to.
TEST_F(FrameMenu, EveryItemStartsWhatItNames)
{
    // Nothing is registered here: a start answers error 30 naming the procedure, a program run says it is missing.
    QStringList targets;
    // The Security items are passed over here; the Startup tests trigger some of them with a
    // signed-in user.
    for (const Named& n : kNamedItems)
        if (n.target && q(n.menu) != QStringLiteral("Security"))
            targets << q(n.target);
    for (const char* t : kOtherTargets)
        targets << q(t);
    for (const QString& target : targets) {
        SCOPED_TRACE(target.toStdString());
        const MenuEntry* entry = nullptr;
        // The loop does not stop at a match, so the last entry with the target is the one
        // triggered. For a target shared by several items, such as BrouseKataTradicional, that is
        // the same entry each time.
        for (const MenuEntry& e : frame->menus().entries)
            if (e.item->target == target)
                entry = &e;
        ASSERT_TRUE(entry);
        // The messages of the target before must go, or the count below would include them.
        messages.clear();
        entry->action->trigger();
        // Exactly one message is required: none would mean the item did nothing, and messages[0]
        // could not be read.
        ASSERT_EQ(messages.size(), 1u);
        if (entry->item->run == MenuRun::Program) {
            // The targets of programs end in a blank, which the message leaves out: "Formboard.exe
            // " is reported as Formboard.exe" is not installed. The program folder is empty in
            // this test, so each run has to fail.
            EXPECT_TRUE(messages[0].text.contains(target.trimmed() + QStringLiteral("\" is not installed")))
                << messages[0].text.toStdString();
        } else {
            // Here the target goes in untrimmed, as the message must carry the procedure's name
            // just as the table writes it.
            EXPECT_EQ(messages[0].text, QStringLiteral("The Procedure %1 has not been defined.").arg(target));
        }
    }
}

// Puts a small shell script in the place of the program and waits for the trace it leaves. The
// item has to find the file "formboard", in small letters and without an extension, in the folder
// given in FrameOptions.
TEST_F(FrameMenu, ProgramsRunFromTheProgramFolder)
{
    const QString script = programs.filePath(QStringLiteral("formboard"));
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The script writes its marker beside itself through $0, so the test does not depend on the
    // working directory the program is started in.
    f.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/ran\"\n");
    // Closing writes the buffered text out; the script must be complete on disk before the item
    // starts it.
    f.close();
    // A newly written file is not executable, and without the owner's execute right the start
    // would fail.
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    frame->menus().action(QStringLiteral("Display &Programs"), QStringLiteral("Formboard Result Display"))->trigger();
    EXPECT_TRUE(messages.empty());
    // The script runs as a process of its own and may finish after trigger() has returned, so the
    // marker is polled for up to five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(programs.filePath(QStringLiteral("ran"))); }, 5000));
}

// Checks the rule apart from any login: enabledBy is asked for each item of the table with five
// strings, then the table itself is checked for which items carry which place.
TEST_F(FrameMenu, PlacesTwoAndThreeOfTheAccessStringDisableTheirItems)
{
    struct Case {
        const char* access;
        bool registration, reports;
    };
    const QString registration = QStringLiteral("Registered Competitors And  Staff ");
    // Places count from one at the left. "101" has 0 in the second place, so registration is off,
    // and 1 in the third, so reports are on. The string "1" has neither place, and a missing place
    // counts as not granted.
    for (const Case& c : {Case{"111", true, true}, Case{"101", false, true}, Case{"110", true, false},
                          Case{"100", false, false}, Case{"1", false, false}}) {
        SCOPED_TRACE(c.access);
        for (const MenuItem& item : mainMenu()) {
            // An item with another place, such as 0, is expected to be enabled whatever the string
            // holds.
            const bool expected = item.accessPlace == kRegistrationPlace ? c.registration
                                  : item.accessPlace == kReportsPlace    ? c.reports
                                                                         : true;
            EXPECT_EQ(enabledBy(item, QString::fromLatin1(c.access)), expected) << item.text.toStdString();
        }
    }
    // which items the places govern
    int places[4] = {};
    // Counts the items by place. The array has room for places 0 to 3, so a new place in the menu
    // table needs a larger array here.
    for (const MenuItem& item : mainMenu()) {
        ++places[item.accessPlace];
        if (item.text == registration || item.target == QStringLiteral("BrowseLICENSETYPE") ||
            item.target == QStringLiteral("BrowseTournamentList")) {
            EXPECT_EQ(item.accessPlace, kRegistrationPlace) << item.text.toStdString();
        }
        if (item.menu.startsWith(QStringLiteral("&Reports"))) {
            EXPECT_EQ(item.accessPlace, kReportsPlace) << item.text.toStdString();
        }
        // Kata menus stay open to everyone who gets the frame, and so do items that do something
        // other than start a procedure, such as running a program.
        if (item.menu.startsWith(QStringLiteral("Kata")) || item.run != MenuRun::Start) {
            EXPECT_EQ(item.accessPlace, 0) << item.text.toStdString();
        }
    }
    // No item carries the first place, because it decides about the frame as a whole: the Startup
    // tests show that a 0 there ends the program before any menu is seen.
    EXPECT_EQ(places[1], 0);
    // The five report items of kNamedItems are the only ones the third place governs; a further
    // report changes this number.
    EXPECT_EQ(places[kReportsPlace], 5);
}

// ----------------------------------------------------------------------------------------------- status bar

TEST(StatusBar, ShowsTheDayNameTheLongDateAndTheTime)
{
    struct Case {
        QDateTime when;
        const char* date;
        const char* time;
    };
    // The rows sit at the edges of the twelve-hour clock: 0:05 reads 12:05AM, 12:00 is 12:00PM and
    // 13:07 becomes 1:07PM. The hour has no leading zero, and 23:59:59 gives 11:59PM because
    // seconds are cut off, not rounded. February 29 covers a leap year.
    const Case cases[] = {
        {{QDate(2026, 12, 16), QTime(1, 37)}, "Wednesday, December 16, 2026", "1:37AM"},
        {{QDate(2026, 12, 20), QTime(0, 5)}, "Sunday, December 20, 2026", "12:05AM"},
        {{QDate(2027, 1, 2), QTime(12, 0)}, "Saturday, January 2, 2027", "12:00PM"},
        {{QDate(2028, 2, 29), QTime(23, 59, 59)}, "Tuesday, February 29, 2028", "11:59PM"},
        {{QDate(2026, 5, 4), QTime(13, 7)}, "Monday, May 4, 2026", "1:07PM"},
    };
    for (const Case& c : cases) {
        const StatusTexts t = statusTexts(c.when);
        EXPECT_EQ(t.date, q(c.date));
        EXPECT_EQ(t.time, q(c.time));
    }
    // An invalid date and time must give an empty text rather than some made-up day.
    EXPECT_TRUE(statusTexts(QDateTime()).date.isEmpty());
}

// First writes a fixed time by hand, which makes the zones predictable, then lets the frame's own
// timer replace it.
TEST_F(FrameMenu, StatusBarZonesFollowTheClock)
{
    frame->showTime({QDate(2026, 12, 16), QTime(1, 37)});
    EXPECT_EQ(frame->dateZone(), QStringLiteral("Wednesday, December 16, 2026"));
    EXPECT_EQ(frame->timeZone(), QStringLiteral("1:37AM"));
    // the frame's timer writes the present time again
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->dateZone() == statusTexts(QDateTime::currentDateTime()).date; },
                                MainWindow::kClockMs * 3));
}

// ----------------------------------------------------------------------------------------- active tournament

TEST_F(FrameMenu, TheActiveTournamentIsTheRowFlaggedOne)
{
    // A context of the test's own, with a handler that collects database errors, so that the end
    // of the test can show that neither an empty register nor the searches reported one.
    db::ThreadContext ctx(*database);
    std::vector<db::ErrorReport> errors;
    ctx.setErrorHandler([&](const db::ErrorReport& e) { errors.push_back(e); });
    db::Table& list = ctx.table(db::t::TournamentList);
    // Inserts one row. The record is cleared first so that nothing of the row before is carried
    // over, and the flag goes in as text so that "0.5" and "1.00" reach the decimal field as
    // written.
    auto add = [&](const char* code, const char* flag) {
        list.rec().clear();
        list.rec().set(db::f::TOL::CODIGODEEVENTO, q(code));
        list.rec().setText(db::f::TOL::ACTIVETOURNAMENT, q(flag));
        ASSERT_TRUE(list.insert().ok());
    };
    EXPECT_EQ(findActiveTournament(ctx), QString()); // an empty register
    add("OPEN2025", "0");
    add("CUP2026", "0.5");
    add("NATIONALS", "2");
    // The flag has to equal one: 0.5 is not rounded up, and 2 does not count as "set".
    EXPECT_EQ(findActiveTournament(ctx), QString()); // no row flagged 1
    // "1.00" is compared as a number, so it equals 1 although its text differs.
    add("SPRING2026", "1.00");
    add("SUMMER2026", "0");
    EXPECT_EQ(findActiveTournament(ctx), QStringLiteral("SPRING2026"));
    add("AUTUMN2026", "1"); // two flagged rows: the newest wins
    // Gives the same answer as the search and also stores the code in the database's globals,
    // which the next line reads back.
    EXPECT_EQ(chooseActiveTournament(ctx), QStringLiteral("AUTUMN2026"));
    EXPECT_EQ(database->globals().str("ActiveTournamentCode"), QStringLiteral("AUTUMN2026"));
    EXPECT_TRUE(errors.empty());
}

// ------------------------------------------------------------------------------------- start, login, frame

constexpr char kBoss[] = "boss";
constexpr char kBossPassword[] = "boss-Secret-4471";
constexpr char kJudge[] = "judge";
constexpr char kJudgePassword[] = "judge-Secret-9032";

// Runs the whole program from its start: addUsers fills the security store, start() opens the
// program as far as its first window, and login() answers that window. addUsers has to come before
// start(), because the users present decide which window appears.
class Startup : public ::testing::Test {
protected:
    // The tables are made once and copied into each test's data folder: making 42 files costs seconds of disk.
    static void SetUpTestSuite()
    {
        tables = new QTemporaryDir;
        db::Status s;
        // The database is a temporary that closes at the end of this statement, so its files are
        // complete and released before SetUp copies them.
        ASSERT_TRUE(db::Database::open(db::dictionary(), {tables->path(), tables->path(), {}}, s))
            << s.message.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete tables;
        tables = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(data.isValid() && programs.isValid());
        const QDir from(tables->path());
        // QFile::copy refuses to overwrite, which is no hindrance in a new, empty folder. Each
        // test gets files of its own, so rows written by one are not seen by the next.
        for (const QString& file : from.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(from.filePath(file), data.filePath(file)));
    }

    // The boss (supervisor) and the judge, whose string for "Main" is `judgeMain` (none: nothing granted).
    void addUsers(const char* judgeMain = nullptr)
    {
        QString reason;
        // Opened in the program folder under the program's own application name, so that the
        // program started later finds these users. The store closes when this method returns.
        auto store = sec::SecurityStore::open(
            {programs.path(), q(Program::kApplicationName), QStringLiteral("Quorvane"), sec::PasswordCost::fastest()},
            &reason);
        ASSERT_TRUE(store) << reason.toStdString();
        ASSERT_TRUE(
            store->createFirstUser({q(kBoss), QStringLiteral("Head Referee"), {}, true, true, {}}, q(kBossPassword)));
        const auto boss = store->login(q(kBoss), q(kBossPassword));
        ASSERT_TRUE(boss);
        const auto judge = store->addUser(boss.value, {q(kJudge), {}, {}, false, true, {}}, q(kJudgePassword));
        ASSERT_TRUE(judge);
        // Null and "0" are different cases: null makes no access entry for the judge at all, while
        // "0" writes one that refuses the first place.
        if (judgeMain) {
            ASSERT_EQ(store->setUserAccess(boss.value, judge.value, QStringLiteral("Main"), q(judgeMain)),
                      sec::Error::None);
        }
    }

    void start(bool splash = false)
    {
        // Uses the same two folders that SetUp and addUsers have filled, and the cheapest password
        // cost, so that each login stays quick.
        program =
            std::make_unique<Program>(StartOptions{data.path(), programs.path(), sec::PasswordCost::fastest(), splash});
        QString failure;
        ASSERT_TRUE(program->prepare(failure)) << failure.toStdString();
        // Set between prepare() and signIn(): the runtime is asked for only once prepare() has
        // succeeded, and a message raised while signing in must already be recorded. The same
        // holds for the connection to ended below.
        rt().setAnswerer([this](const Message& m) {
            messages.push_back(m);
            return 0;
        });
        QObject::connect(program.get(), &Program::ended, [this] { ++ended; });
        // Returns with the first window still open; the tests then find that window by name and
        // answer it.
        program->signIn();
    }

    // Made anew for each call around the program's runtime, so it may be used only after prepare()
    // has succeeded. What is set through it, such as the answerer, stays with the runtime.
    test::RuntimeCalls rt() { return test::RuntimeCalls(*program->runtime()); }
    fw::Procedure* window(const char* name) { return rt().find(q(name)); }

    // Fills in the two entry fields and posts the event of a pressed OK button. The window's name
    // is a parameter because the "Change Login" window has the same fields under the same control
    // names.
    void login(const char* user, const char* password, const char* window = "SecwinLoginScreen")
    {
        // The parameter hides the member function of the same name, so the call needs this->.
        fw::Procedure* w = this->window(window);
        ASSERT_TRUE(w) << window;
        qobject_cast<QLineEdit*>(w->window()->control(QStringLiteral("?Login")))->setText(q(user));
        qobject_cast<QLineEdit*>(w->window()->control(QStringLiteral("?Password")))->setText(q(password));
        w->window()->post({fw::EventKind::Accepted, QStringLiteral("?OK")});
    }

    bool restrictedShown() const
    {
        for (const Message& m : messages)
            if (m.text == QStringLiteral("Your access to this part of the program has been restricted."))
                return true;
        return false;
    }

    // Shared by the tests of the suite and only read by them. It is a pointer so that
    // TearDownTestSuite can remove the folder at a fixed moment instead of at the end of the
    // process.
    static inline QTemporaryDir* tables = nullptr;
    QTemporaryDir data, programs;
    std::unique_ptr<Program> program;
    std::vector<Message> messages;
    // Counted rather than flagged, so that a program that reports its end twice fails the
    // comparisons with 1.
    int ended = 0;
};

// With an empty store the program asks for a first user instead of a login. Cancelling must end
// the program once, with no frame ever made.
TEST_F(Startup, NoUserAndNoFirstUserMeansNoFrame)
{
    start();
    fw::Procedure* first = window("SecwinFirstUser");
    ASSERT_TRUE(first);
    EXPECT_FALSE(window("SecwinLoginScreen"));
    first->finish(db::Response::Cancelled);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(program->frame());
}

// The counterpart with users present: the login window comes up, the one for the first user does
// not, and cancelling ends the program in the same way.
TEST_F(Startup, NoLoginMeansNoFrame)
{
    addUsers();
    start();
    EXPECT_FALSE(window("SecwinFirstUser"));
    fw::Procedure* login = window("SecwinLoginScreen");
    ASSERT_TRUE(login);
    login->finish(db::Response::Cancelled);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(program->frame());
}

TEST_F(Startup, AUserWithoutMainGetsTheRestrictedMessageAndNoFrame)
{
    // Only the first place is 0. The three others are granted, which shows that they do not make
    // up for the first.
    addUsers("0111");
    start();
    login(kJudge, kJudgePassword);
    EXPECT_TRUE(restrictedShown());
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(program->frame());
}

TEST_F(Startup, TheSupervisorGetsTheFrameWithTheActiveTournament)
{
    addUsers();
    start();
    // the register as another station left it
    db::ThreadContext writer(*program->database());
    db::Table& list = writer.table(db::t::TournamentList);
    list.rec().set(db::f::TOL::CODIGODEEVENTO, QStringLiteral("NATIONALS26"));
    list.rec().set(db::f::TOL::ACTIVETOURNAMENT, db::DecimalValue::fromInt(1));
    ASSERT_TRUE(list.insert().ok());
    // The test is done with the table before the login makes the program read it.
    list.close();

    login(kBoss, kBossPassword);
    ASSERT_TRUE(program->frame());
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(program->frame()->isVisible());
    EXPECT_EQ(program->database()->globals().str("ActiveTournamentCode"), QStringLiteral("NATIONALS26"));
    // started procedures open inside the frame
    EXPECT_EQ(rt().mdiArea(), program->frame()->mdiArea());

    // with users, the Security menu hides "Create First User" and shows the five others
    const BuiltMenus& menus = program->frame()->menus();
    const QString security = QStringLiteral("Security");
    // Hidden, not merely disabled: once users exist there is no first user left to create.
    EXPECT_FALSE(menus.action(security, QStringLiteral("Create First User"))->isVisible());
    for (const char* item :
         {"Change Password", "Change Login", "Browse Users", "Browse User Groups", "Set User Access"}) {
        const QAction* a = menus.action(security, q(item));
        EXPECT_TRUE(a->isVisible() && a->isEnabled()) << item;
    }
    // a supervisor has every place of every string
    for (const MenuEntry& e : menus.entries)
        if (e.action->isVisible()) {
            EXPECT_TRUE(e.action->isEnabled()) << e.item->text.toStdString();
        }

    // the security windows open on the frame's own thread
    menus.action(security, QStringLiteral("Browse Users"))->trigger();
    fw::Procedure* users = window("SecwinBrowseOperators");
    ASSERT_TRUE(users);
    // The addresses are compared: the window must work in the very context the frame uses, not in
    // one of a new thread.
    EXPECT_EQ(&users->ctx(), &program->security()->frameContext());
    users->finish(db::Response::Cancelled);

    // Ctrl+F8: the access rights of "Main"
    program->frame()->activateWindow();
    // Window shortcuts answer only in the active window, so a key sent before activation would be
    // lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(program->frame()));
    QTest::keyClick(program->frame(), Qt::Key_F8, Qt::ControlModifier);
    fw::Procedure* rights = window("SecwinSetAccess");
    ASSERT_TRUE(rights);
    EXPECT_EQ(&rights->ctx(), &program->security()->frameContext());
    rights->finish(db::Response::Cancelled);

    // Closing the frame ends the program and also signs the user out; the program object itself
    // lives on, so both can be read afterwards.
    program->frame()->close();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(program->security()->session().signedIn());
}

TEST_F(Startup, TheAccessStringsPlacesDisableItemsAgainWhenTheFrameRegainsFocus)
{
    // Place one lets the judge in, place two is refused and place three granted: the registration
    // items are off and the reports on. The Kata items depend on no place and stay on.
    addUsers("101");
    start();
    login(kJudge, kJudgePassword);
    MainWindow* frame = program->frame();
    ASSERT_TRUE(frame);
    const BuiltMenus& m = frame->menus();
    QAction* registration =
        m.action(QStringLiteral("&Registration"), QStringLiteral("Registered Competitors And  Staff "));
    QAction* report =
        m.action(QStringLiteral("&Reports|Report By Competitors"), QStringLiteral("Tournament Income Report"));
    QAction* kata =
        m.action(QStringLiteral("Kata|&Katas Competition WKF"), QStringLiteral("Kata 8 Competidor with 3 Judges"));
    QAction* users = m.action(QStringLiteral("Security"), QStringLiteral("Browse Users"));
    QAction* password = m.action(QStringLiteral("Security"), QStringLiteral("Change Password"));
    EXPECT_FALSE(registration->isEnabled());
    EXPECT_TRUE(report->isEnabled());
    EXPECT_TRUE(kata->isEnabled());
    EXPECT_FALSE(users->isEnabled()); // supervisors only
    EXPECT_TRUE(password->isEnabled());

    // a supervisor elsewhere changes the judge's rights; the frame applies them when it is activated again
    {
        // A second store object on the same folder plays the other station. The block closes it
        // again before the frame is activated, so the change has been made by then.
        QString reason;
        auto store = sec::SecurityStore::open(
            {programs.path(), q(Program::kApplicationName), {}, sec::PasswordCost::fastest()}, &reason);
        ASSERT_TRUE(store);
        const auto boss = store->login(q(kBoss), q(kBossPassword));
        const auto judge = store->login(q(kJudge), q(kJudgePassword));
        ASSERT_TRUE(boss && judge);
        // "101" becomes "110", which swaps places two and three. Both items must change, one to
        // enabled and one to disabled, so a frame that only ever took rights away or only ever
        // added them would fail.
        ASSERT_EQ(store->setUserAccess(boss.value, judge.value.userId(), QStringLiteral("Main"), QStringLiteral("110")),
                  sec::Error::None);
    }
    frame->activateWindow();
    QEvent activation(QEvent::ActivationChange);
    QApplication::sendEvent(frame, &activation);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->isActiveWindow(); }, 2000));
    // Sent again because the first event may arrive before the window is really active; this one
    // surely meets an active frame. sendEvent delivers at once and does not take the event over,
    // so the same object on the stack can be used twice.
    QApplication::sendEvent(frame, &activation);
    EXPECT_TRUE(registration->isEnabled());
    EXPECT_FALSE(report->isEnabled());
}

// The first place is checked at a change of login as well as at the start, so a supervisor's open
// frame does not stay open for a user who may not have it.
TEST_F(Startup, ChangingLoginToAUserWithoutMainClosesTheFrame)
{
    addUsers("0");
    start();
    login(kBoss, kBossPassword);
    ASSERT_TRUE(program->frame());
    // another user who may not open the program takes over
    program->frame()->menus().action(QStringLiteral("Security"), QStringLiteral("Change Login"))->trigger();
    login(kJudge, kJudgePassword, "SecwinChangeLogin");
    EXPECT_TRUE(restrictedShown());
    EXPECT_EQ(ended, 1);
    // The frame was made here, so it is hidden but still exists, unlike in the tests refused at
    // the first login, where frame() is null.
    EXPECT_FALSE(program->frame()->isVisible());
}

// Builds the program directly instead of through start(), which demands that prepare() succeeds.
// The failure text has to name the table, so that the user knows which file to look at.
TEST_F(Startup, ADatabaseThatCannotBeOpenedIsNamed)
{
    QFile blocker(data.filePath(QStringLiteral("TournamentList")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("this is no database");
    // Brings the text to disk before prepare() tries to open the file as a table.
    blocker.close();
    Program p({data.path(), programs.path(), sec::PasswordCost::fastest(), false});
    QString failure;
    EXPECT_FALSE(p.prepare(failure));
    EXPECT_TRUE(failure.contains(QStringLiteral("TournamentList"))) << failure.toStdString();
}

TEST_F(Startup, TheSplashClosesAtTheFirstChosenItem)
{
    addUsers();
    start(true);
    login(kBoss, kBossPassword);
    ASSERT_TRUE(program->frame() && program->splash());
    EXPECT_TRUE(program->splash()->isOpen());
    EXPECT_TRUE(program->splash()->widget()->isVisible());
    // Cascade serves as any menu item would; it starts no procedure and leaves no window that
    // could cover the result. The splash object remains after closing, so its state can still be
    // asked.
    program->frame()->menus().action(QStringLiteral("&Window"), QStringLiteral("&Cascade"))->trigger();
    EXPECT_FALSE(program->splash()->isOpen());
    EXPECT_FALSE(program->splash()->widget()->isVisible());
}

// Takes the two other ways out, each with a window of its own, since one that has closed cannot
// show the second.
TEST_F(FrameMenu, TheSplashClosesOnAClickOrAfterItsTime)
{
    SplashWindow clicked(*rt, frame.get());
    ASSERT_TRUE(clicked.isOpen());
    QTest::mouseClick(clicked.widget(), Qt::LeftButton);
    EXPECT_FALSE(clicked.isOpen());

    // The last argument is the time in milliseconds, cut to 50 here so that the test need not wait
    // out the usual one; the poll allows two seconds for a slow machine.
    SplashWindow left(*rt, frame.get(), 50);
    EXPECT_TRUE(left.isOpen());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !left.isOpen(); }, 2000));
    // it keeps its position in its own section
    EXPECT_TRUE(rt->settings().contains(QStringLiteral("SplashIt/XPos")));
}

TEST_F(FrameMenu, TheFrameKeepsItsPositionInTheMainSection)
{
    frame->open();
    // With nothing saved the frame opens maximised, so it is brought back to normal before it is
    // given a size.
    frame->showNormal();
    frame->setGeometry(40, 50, 900, 600);
    frame->close();
    QSettings& s = rt->settings();
    // Compared with the size the frame really has, not with 900 by 600, because the window system
    // may adjust what was asked for.
    EXPECT_EQ(s.value(QStringLiteral("Main/Width")).toInt(), frame->geometry().width());
    EXPECT_EQ(s.value(QStringLiteral("Main/Height")).toInt(), frame->geometry().height());

    // A second frame on the same runtime reads the settings the first wrote when it closed, as the
    // next start of the program would.
    MainWindow again(*rt, nullptr, FrameOptions{programs.path()});
    again.open();
    EXPECT_EQ(again.size(), frame->size());
    EXPECT_FALSE(again.isMaximized()); // the saved position wins
}

// With no saved position the frame opens maximised: the whole menu shows.
TEST_F(FrameMenu, TheFirstStartOpensTheFrameMaximised)
{
    frame->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    EXPECT_TRUE(frame->isMaximized());
    // frameGeometry includes the title bar and borders, so the whole window has to fill the
    // screen's usable area exactly, without reaching under a task bar.
    EXPECT_EQ(frame->frameGeometry(), frame->screen()->availableGeometry());
}

// Tile and Cascade keep the windows inside the MDI area and never widen the frame, however wide the windows are
// (they do not fit side by side: tiled, they lie one over the other).
TEST_F(FrameMenu, TileAndCascadeKeepTheFrameWithinTheScreen)
{
    frame->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    const QRect screen = frame->screen()->availableGeometry();
    QMdiArea* area = frame->mdiArea();
    // Two windows of at least seven tenths of the screen's width need 1.4 widths side by side: on
    // a screen 1920 wide that is 1344 each and 2688 together. The subwindows take ownership of the
    // bare widgets made here.
    for (int i = 0; i < 2; ++i) {
        auto* wide = new QWidget;
        wide->setMinimumSize(screen.width() * 7 / 10, 120);
        area->addSubWindow(wide)->show();
    }
    QApplication::processEvents();
    // Tile is used twice so that it also runs on windows Cascade has just moved, and so that the
    // checks after the loop see a tiled layout.
    for (const char* item : {"T&ile", "&Cascade", "T&ile"}) {
        QAction* a = frame->menus().action(QStringLiteral("&Window"), QString::fromLatin1(item));
        ASSERT_NE(a, nullptr) << item;
        a->trigger();
        // Layout changes can arrive through the event loop after trigger() has returned, so they
        // get a moment before the frame is measured.
        QTest::qWait(50);
        EXPECT_TRUE(screen.contains(frame->frameGeometry())) << item << ": the frame reaches past the screen";
    }
    // Subwindow positions are relative to the viewport, so its own rectangle is the right one to
    // compare with.
    const QRect inside = area->viewport()->rect();
    const QList<QMdiSubWindow*> windows = area->subWindowList();
    for (QMdiSubWindow* w : windows)
        EXPECT_TRUE(inside.contains(w->geometry())) << "a tiled window reaches past the area";
    EXPECT_EQ(windows[0]->geometry().left(), windows[1]->geometry().left()); // one over the other

    // A window wider than the area keeps its minimum size, and the area scrolls to it.
    auto* wider = new QWidget;
    // A hundred pixels more than the screen, and so wider than any area inside a frame that keeps
    // within it. The frame must not grow to fit, the widget must not be squeezed below its
    // minimum, and so scrolling is the only way left to reach its far side.
    wider->setMinimumSize(screen.width() + 100, 120);
    area->addSubWindow(wider)->show();
    frame->menus().action(QStringLiteral("&Window"), QStringLiteral("T&ile"))->trigger();
    QTest::qWait(50);
    EXPECT_TRUE(screen.contains(frame->frameGeometry()));
    EXPECT_GE(wider->width(), wider->minimumWidth());
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
}

} // namespace
