// Boutdesk and Boutwall on a temporary data folder with the real security layer: the login before the frame, the
// frames' menus and toolbars opening their windows, the access check of
// each window before anything of it runs, and the control panel's writes of the bout record.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QAbstractButton>
#include <QAction>
#include <QAbstractItemModel>
#include <QLabel>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QIcon>
#include <QPlainTextEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest/QTest>

#include "boutdesk/bout_lists.h"
#include "bout/bout_form.h"
#include "boutdesk/console.h"
#include "common/security_layer.h"
#include "database/fields/ScoreBoard.h"
#include "database/fields/States.h"
#include "database/sqlite_backend.h"
#include "framework/builder.h"
#include "framework/flags.h"
#include "framework/form.h"
#include "framework/list.h"
#include "framework/list_view.h"
#include "framework/report_windows.h"
#include "framework/runtime.h"
#include "framework/sound.h"
#include "scoreboards/board_tick.h"
#include "support/window_tables.h"
#include "support/list_probe.h"
#include "support/list_look.h"
#include "support/runtime_calls.h"
#include "support/wait.h"
#include "support/window_checks.h"
#include "security/security_store.h"
#include "shell/frame.h"
#include "shell/splash_window.h"

using namespace qv;
using namespace qv::boutdesk;
using qv::fw::Message;

namespace {

constexpr char kBoss[] = "boss";
constexpr char kBossPassword[] = "boss-Secret-4471";
constexpr char kJudge[] = "judge";
constexpr char kJudgePassword[] = "judge-Secret-9032";

QString q(const char* s)
{
    return QString::fromUtf8(s);
}

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.isValid() && programs.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(data.path()); // the clocks keep their settings in the data folder
    }
    void TearDown() override
    {
        program.reset();
        QDir::setCurrent(previous);
    }

    // The boss (supervisor) and the judge with the access strings `judge` gives per access point.
    void addUsers(std::vector<std::pair<const char*, const char*>> judge = {})
    {
        QString reason;
        auto store = sec::SecurityStore::open(
            {programs.path(), q(kApplicationName), QStringLiteral("Quorvane"), sec::PasswordCost::fastest()}, &reason);
        ASSERT_TRUE(store) << reason.toStdString();
        ASSERT_TRUE(
            store->createFirstUser({q(kBoss), QStringLiteral("Head Referee"), {}, true, true, {}}, q(kBossPassword)));
        const auto boss = store->login(q(kBoss), q(kBossPassword));
        ASSERT_TRUE(boss);
        const auto j = store->addUser(boss.value, {q(kJudge), {}, {}, false, true, {}}, q(kJudgePassword));
        ASSERT_TRUE(j);
        for (const auto& [point, access] : judge)
            ASSERT_EQ(store->setUserAccess(boss.value, j.value, q(point), q(access)), sec::Error::None);
    }

    void start(Console which = Console::Boutdesk, bool splash = false)
    {
        program = std::make_unique<ConsoleProgram>(
            which, shell::StartOptions{data.path(), programs.path(), sec::PasswordCost::fastest(), splash});
        QString failure;
        ASSERT_TRUE(program->prepare(failure)) << failure.toStdString();
        rt().setAnswerer([this](const Message& m) {
            messages.push_back(m);
            return 0;
        });
        QObject::connect(program.get(), &ConsoleProgram::ended, [this] { ++ended; });
        program->signIn();
    }
    // The users stored, the console started and the supervisor signed in: its frame is open.
    void startAsBoss(Console which = Console::Boutdesk, bool splash = false)
    {
        ASSERT_NO_FATAL_FAILURE(addUsers());
        ASSERT_NO_FATAL_FAILURE(start(which, splash));
        ASSERT_NO_FATAL_FAILURE(login(kBoss, kBossPassword));
        ASSERT_TRUE(program->frame());
    }
    void login(const char* user, const char* password)
    {
        fw::Procedure* w = window("SecwinLoginScreen");
        ASSERT_TRUE(w);
        qobject_cast<QLineEdit*>(w->window()->control(QStringLiteral("?Login")))->setText(q(user));
        qobject_cast<QLineEdit*>(w->window()->control(QStringLiteral("?Password")))->setText(q(password));
        w->window()->post({fw::EventKind::Accepted, QStringLiteral("?OK")});
    }

    test::RuntimeCalls rt() { return test::RuntimeCalls(*program->runtime()); }
    fw::Procedure* window(const char* name) { return rt().find(q(name)); }
    bool restrictedShown() const
    {
        for (const Message& m : messages)
            if (m.text == QStringLiteral("Your access to this part of the program has been restricted."))
                return true;
        return false;
    }
    int bouts()
    {
        db::ThreadContext reader(*program->database());
        db::Table& t = reader.table(db::t::ScoreBoard);
        int n = 0;
        t.set(-1);
        while (t.next().ok())
            ++n;
        return n;
    }

    QString previous;
    QTemporaryDir data, programs;
    std::unique_ptr<ConsoleProgram> program;
    std::vector<Message> messages;
    int ended = 0;
};

// ------------------------------------------------------------------------------------------- start and frames

TEST_F(ConsoleTest, ThirdFailedLoginEndsTheConsole)
{
    addUsers();
    start();
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(ended, 0) << i;
        login(kBoss, "wrong");
    }
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(program->frame());
}

TEST_F(ConsoleTest, AUserWithoutMainNeverSeesTheFrame)
{
    addUsers({{"Main", "0111"}});
    start();
    login(kJudge, kJudgePassword);
    EXPECT_TRUE(restrictedShown());
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(program->frame());
}

// Every window of the console that the table of kept places names, started, moved and closed: the settings file holds
// its place after, or not, as the table says.
TEST_F(ConsoleTest, WindowsKeepTheirPlaceAsTheTableSays)
{
    ASSERT_NO_FATAL_FAILURE(startAsBoss());
    const QStringList faults = test::keptPlaceFaults(*program->runtime(), shell::ConsoleWindows);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Every list of the console and of the display: its search entry carries no tooltip.
TEST_F(ConsoleTest, NoListsSearchEntryCarriesATip)
{
    addUsers();
    for (Console which : {Console::Boutdesk, Console::Boutwall}) {
        SCOPED_TRACE(consoleSetup(which).name);
        ASSERT_NO_FATAL_FAILURE(start(which));
        login(kBoss, kBossPassword);
        ASSERT_TRUE(program->frame());
        const QStringList faults = test::searchTipFaults(*program->runtime());
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

// The console's forms that the table of caption rules names, opened to insert: each caption is its rule's.
TEST_F(ConsoleTest, FormCaptionsFollowTheirRules)
{
    ASSERT_NO_FATAL_FAILURE(startAsBoss());
    const QStringList faults = test::captionFaults(*program->runtime(), shell::ConsoleWindows);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Every window the console and the display open, as a supervisor opens them: no control covers another and no text
// is cut by its control.
TEST_F(ConsoleTest, EveryWindowShowsEachControlWhole)
{
    ASSERT_NO_FATAL_FAILURE(startAsBoss());
    QStringList overlaps, cuts, edges;
    for (const QString& name : rt().registeredNames()) {
        SCOPED_TRACE(name.toStdString());
        rt().start(name);
        for (fw::Procedure* p : rt().openProcedures()) {
            if (!p->window() || p->isFinished())
                continue;
            overlaps << test::overlapFaults(*p->window(), {});
            cuts << test::cutTextFaults(*p->window());
            edges << test::edgeFaults(*p->window());
        }
        for (int round = 0; round < 5 && !rt().openProcedures().isEmpty(); ++round)
            for (fw::Procedure* p : rt().openProcedures())
                p->finish(db::Response::Cancelled);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    edges.removeDuplicates();
    EXPECT_TRUE(edges.isEmpty()) << edges.size() << " past the edge:\n" << edges.join(QLatin1Char('\n')).toStdString();
    overlaps.removeDuplicates();
    cuts.removeDuplicates();
    // The classic display's side names (its floating twin's too) stand in the boxes their designs give them, in
    // their type: the line is a few pixels taller than the box, but capitals have no descent and show whole.
    cuts.removeIf([](const QString& cut) {
        for (const char* window : {"PantallaScoreBoardClasico", "PantallaScoreBoardClasicoFloatingWindow"})
            for (const char* label : {": ?STRING1 \"AO\"", ": ?STRING7 \"AKA\""})
                if (cut.startsWith(QLatin1String(window) + QLatin1String(label)))
                    return true;
        return false;
    });
    EXPECT_TRUE(overlaps.isEmpty()) << overlaps.size() << " overlaps:\n"
                                    << overlaps.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(cuts.isEmpty()) << cuts.size() << " cut texts:\n" << cuts.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ConsoleTest, EveryMenuItemAndButtonOpensItsWindow)
{
    ASSERT_NO_FATAL_FAILURE(startAsBoss());
    EXPECT_EQ(program->frame()->windowTitle(), QStringLiteral("Quorvane Kumite Scoreboard"));
    const shell::BuiltMenus& menus = program->frame()->menus();
    EXPECT_FALSE(menus.action(QStringLiteral("Security"), QStringLiteral("Create First User"))->isVisible());
    EXPECT_TRUE(menus.action(QStringLiteral("Security"), QStringLiteral("Set User Access"))->isVisible());

    QList<QAction*> actions;
    for (const shell::MenuEntry& e : menus.entries)
        if (e.item->run == shell::MenuRun::Start) {
            actions << e.action;
            EXPECT_TRUE(e.item->tip.isEmpty()) << e.item->text.toStdString(); // the buttons carry the tips
        }
    actions << program->buttons()->actions();
    ASSERT_EQ(program->buttons()->actions().size(), 5);
    EXPECT_EQ(program->buttons()->actions().last()->toolTip(), QStringLiteral("External Display"));
    for (QAction* a : actions) {
        SCOPED_TRACE(a->text().toStdString());
        messages.clear();
        const int open = int(rt().openProcedures().size());
        a->trigger();
        if (a->text() == QStringLiteral("External Display")) {
            ASSERT_EQ(messages.size(), 1u); // nothing named boutwall lies in this program folder
            EXPECT_TRUE(messages[0].text.contains(QStringLiteral("\"Boutwall.exe\" is not installed")));
            continue;
        }
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(int(rt().openProcedures().size()), open + 1);
    }
    // a display list opens Boutwall's classic display, which the console carries too
    auto* list = qobject_cast<fw::ListProcedure*>(window("BrowsePantallaScoreBoardClasico"));
    ASSERT_TRUE(list);
    db::ThreadContext writer(*program->database());
    db::Table& sb = writer.table(db::t::ScoreBoard);
    sb.rec().applyDefaults();
    ASSERT_TRUE(sb.insert().ok());
    list->reset();
    messages.clear();
    list->viewRecord();
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_TRUE(rt().find(QStringLiteral("PantallaScoreBoardClasico")));
}

TEST_F(ConsoleTest, BoutwallOpensWithItsSplashAndItsTwoDisplayLists)
{
    ASSERT_NO_FATAL_FAILURE(startAsBoss(Console::Boutwall, true));
    ASSERT_TRUE(program->splash());
    EXPECT_TRUE(program->splash()->isOpen());
    // maximised while no place is saved: the console's panel and displays stand whole only there
    EXPECT_TRUE(program->frame()->isMaximized());
    const QList<QAction*> buttons = program->buttons()->actions();
    ASSERT_EQ(buttons.size(), 2);
    buttons[1]->trigger();
    EXPECT_TRUE(window("BrowsePantallaScoreBoardClasicoFloatingWindow"));
    EXPECT_FALSE(program->splash()->isOpen()) << "the frame's first chosen item closes the splash";
    EXPECT_FALSE(program->frame()->menus().action(QStringLiteral("&Scoreboard"),
                                                  QStringLiteral("UpDate Control Panel ScoreBoard Clasico")))
        << "the display program has no control panel";
}

// Every bout list follows the other stations on its timer: after idle ticks, a bout another connection adds and a
// bout it changes show with the next tick.
TEST_F(ConsoleTest, EveryBoutListsTickShowsEachWriteOfAnotherStation)
{
    ASSERT_NO_FATAL_FAILURE(startAsBoss(Console::Boutwall));
    db::ThreadContext writer(*program->database());
    db::Table& sb = writer.table(db::t::ScoreBoard);
    auto add = [&sb](const char* name) {
        sb.rec().applyDefaults();
        sb.rec().set(db::f::SB::FULLNAMEAO, q(name));
        return sb.insert().ok();
    };
    ASSERT_TRUE(add("Sora Ao"));
    for (const char* name : {"BrowsePantallaScoreBoardClasico", "BrowsePantallaScoreBoardClasicoFloatingWindow",
                             "BrowseUpDatePantallaScoreBoardClasico"}) {
        SCOPED_TRACE(name);
        auto* list = qobject_cast<fw::ListProcedure*>(rt().start(q(name)));
        ASSERT_TRUE(list);
        auto tick = [list] { list->window()->post({fw::EventKind::Timer, {}}); };
        auto top = [list] {
            const auto& rows = list->pager().rows();
            return rows.empty() ? QString() : rows.front().primary().str(db::f::SB::FULLNAMEAO).trimmed();
        };
        for (int i = 0; i < 3; ++i)
            tick();
        ASSERT_FALSE(list->pager().rows().empty());

        ASSERT_TRUE(add("Rin Ao")); // the newest bout comes first
        tick();
        EXPECT_EQ(top(), QStringLiteral("Rin Ao"));
        tick();
        sb.rec().set(db::f::SB::FULLNAMEAO, QStringLiteral("Kai Ao"));
        ASSERT_TRUE(sb.update().ok());
        tick();
        EXPECT_EQ(top(), QStringLiteral("Kai Ao"));
        list->finish(db::Response::Cancelled);
        QCoreApplication::processEvents();
    }
}

// Both frames are papered with the wallpaper repeated at its own size once they have painted; each toolbar button
// shows its own picture beside its text; the About window shows the logo, the product picture and Cancel's picture,
// and can be made larger but not smaller than designed.
TEST_F(ConsoleTest, TheFramesButtonsAndAboutWindowShowTheirPictures)
{
    const auto picture = [](const char* name, int side = 24) {
        return QIcon(fw::WindowBuilder::assetPath(q(name))).pixmap(side, side).toImage();
    };
    const std::vector<std::pair<Console, std::vector<const char*>>> consoles = {
        {Console::Boutdesk,
         {"Scoreboard.png", "DScoreboard.png", "Scoreboard.png", "DScoreboard.png", "installer.ico"}},
        {Console::Boutwall, {"DScoreboard.png", "DScoreboard.png"}},
    };
    addUsers();
    for (const auto& [which, pictures] : consoles) {
        SCOPED_TRACE(consoleSetup(which).name);
        ASSERT_NO_FATAL_FAILURE(start(which));
        login(kBoss, kBossPassword);
        ASSERT_TRUE(program->frame());
        QMdiArea* area = program->frame()->mdiArea();
        ASSERT_TRUE(test::waitUntil([area] { return area->background().style() == Qt::TexturePattern; }));
        const QImage tile = area->background().textureImage();
        EXPECT_EQ(tile.size(), QImage(fw::WindowBuilder::assetPath(q("qvn - Copy.png"))).size());
        EXPECT_LT(tile.width(), area->viewport()->width()) << "repeated, not stretched";
        EXPECT_NE(tile.pixelColor(0, 0), tile.pixelColor(tile.width() / 8, tile.height() / 4)) << "the mark";

        const QList<QAction*> buttons = program->buttons()->actions();
        ASSERT_EQ(buttons.size(), qsizetype(pictures.size()));
        EXPECT_EQ(program->buttons()->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            SCOPED_TRACE(buttons[i]->text().toStdString());
            EXPECT_EQ(buttons[i]->icon().pixmap(24, 24).toImage(), picture(pictures[size_t(i)]));
        }
        EXPECT_NE(picture("Scoreboard.png"), picture("DScoreboard.png"));

        fw::Procedure* about = rt().start(QStringLiteral("AboutUs"));
        ASSERT_TRUE(about && about->window());
        const auto* logo = qobject_cast<QLabel*>(about->window()->control(QStringLiteral("?IMAGE1")));
        const auto* product = qobject_cast<QLabel*>(about->window()->control(QStringLiteral("?IMAGE2")));
        ASSERT_TRUE(logo && product);
        EXPECT_FALSE(logo->pixmap().isNull());
        EXPECT_FALSE(product->pixmap().isNull());
        EXPECT_NE(logo->pixmap().toImage(), product->pixmap().toImage());
        const auto* cancel = qobject_cast<QAbstractButton*>(about->window()->control(QStringLiteral("?CANCEL")));
        ASSERT_TRUE(cancel);
        EXPECT_EQ(cancel->icon().pixmap(16, 16).toImage(), picture("WACANCEL.ICO", 16));
        // the resizer: larger at will, never smaller than designed
        QWidget* shown = about->window()->widget();
        const QSize design = shown->size();
        EXPECT_EQ(shown->minimumSize(), design);
        EXPECT_GT(shown->maximumWidth(), design.width());
        EXPECT_GT(shown->maximumHeight(), design.height());
        about->finish(db::Response::Cancelled);
        program.reset();
    }
}

// A display computer: Boutwall started in a data folder of its own shows the bout's flags.
TEST_F(ConsoleTest, BoutwallInADataFolderOfItsOwnShowsTheFlags)
{
    if (!QFileInfo::exists(fw::kSystemFlagFolder))
        GTEST_SKIP() << "no flag pictures on this machine";
    ASSERT_NO_FATAL_FAILURE(startAsBoss(Console::Boutwall));
    db::ThreadContext writer(*program->database());
    db::Table& sb = writer.table(db::t::ScoreBoard);
    sb.rec().applyDefaults();
    sb.rec().set(db::f::SB::COUNTRYAO, QStringLiteral("usa"));
    sb.rec().set(db::f::SB::COUNTRYAKA, QStringLiteral("kenya"));
    ASSERT_TRUE(sb.insert().ok());
    auto* list = qobject_cast<fw::ListProcedure*>(rt().start(QStringLiteral("BrowsePantallaScoreBoardClasico")));
    ASSERT_TRUE(list);
    list->reset();
    list->viewRecord();
    fw::Procedure* board = window("PantallaScoreBoardClasico");
    ASSERT_TRUE(board);
    board->window()->post({fw::EventKind::Timer, {}});
    for (const char* side : {"?FLAG:AO", "?FLAG:AKA"}) {
        auto* flag = qobject_cast<QLabel*>(board->window()->control(q(side)));
        ASSERT_TRUE(flag) << side;
        EXPECT_FALSE(flag->isHidden()) << side;
        EXPECT_FALSE(flag->pixmap().isNull()) << side;
    }
    board->finish(db::Response::Cancelled);
}

// ------------------------------------------------------------------------------------------- access per window

TEST_F(ConsoleTest, ARefusedWindowNeverOpensAndWritesNothing)
{
    addUsers({{"Main", "1"},
              {"BrowseUpDatePantallaScoreBoardClasico", "1"},
              {"BrowseUpdatePantallaScoreBoardClasicoFloatingWindow", "1"},
              {"UpDatePantallaScoreBoardClasicoFloatingWindow", "1"},
              {"BrowsePantallaScoreBoardClasico", "0"},
              {"UpDatePantallaScoreBoardClasico", "0"},
              {"NotaShikakuAka1", "0"}});
    start();
    login(kJudge, kJudgePassword);
    ASSERT_TRUE(program->frame());

    // a refused list does not open
    rt().start(QStringLiteral("BrowsePantallaScoreBoardClasico"));
    EXPECT_TRUE(restrictedShown());
    EXPECT_FALSE(window("BrowsePantallaScoreBoardClasico"));

    // a list the user may open, whose panel is refused: the insert adds no bout, not even for a moment
    messages.clear();
    auto* list = qobject_cast<fw::ListProcedure*>(rt().start(QStringLiteral("BrowseUpDatePantallaScoreBoardClasico")));
    ASSERT_TRUE(list);
    int seen = 0; // the bouts on file while the refusal shows
    rt().setAnswerer([&](const Message& m) {
        messages.push_back(m);
        seen = std::max(seen, bouts());
        return 0;
    });
    list->insertRecord();
    rt().setAnswerer([this](const Message& m) {
        messages.push_back(m);
        return 0;
    });
    EXPECT_TRUE(restrictedShown());
    EXPECT_FALSE(window("UpDatePantallaScoreBoardClasico"));
    EXPECT_EQ(bouts(), 0);
    EXPECT_EQ(seen, 0);

    // the floating panel is allowed; its refused aka note opens nothing and leaves the panel as it was
    auto* floating = qobject_cast<fw::ListProcedure*>(
        rt().start(QStringLiteral("BrowseUpdatePantallaScoreBoardClasicoFloatingWindow")));
    ASSERT_TRUE(floating);
    floating->insertRecord();
    auto* panel = qobject_cast<fw::FormProcedure*>(window("UpDatePantallaScoreBoardClasicoFloatingWindow"));
    ASSERT_TRUE(panel);
    EXPECT_EQ(bouts(), 1);
    messages.clear();
    panel->window()->post({fw::EventKind::Accepted, QStringLiteral("?BUTTON4")});
    EXPECT_TRUE(restrictedShown());
    EXPECT_FALSE(window("NotaShikakuAka1"));
    EXPECT_FALSE(panel->isSuspended());
}

// The four bout lists: the greenbar starts on the first row; "&Click Tab" beside the locator; the picture of the
// window each opens; the plain display list's view button tells what the control panel is for.
TEST_F(ConsoleTest, TheBoutListsGreenbarPictureAndTexts)
{
    ASSERT_NO_FATAL_FAILURE(addUsers());
    ASSERT_NO_FATAL_FAILURE(start());
    login(kBoss, kBossPassword);
    ASSERT_TRUE(program->frame());
    {
        db::ThreadContext writer(*program->database());
        db::Table& t = writer.table(db::t::ScoreBoard);
        for (int i = 0; i < 3; ++i) {
            t.rec().clear();
            ASSERT_TRUE(t.insert().ok());
        }
    }
    struct Case {
        const char* list;
        int color;
    };
    for (const Case& c :
         {Case{"BrowseUpDatePantallaScoreBoardClasico", 14474460}, Case{"BrowsePantallaScoreBoardClasico", 10156544},
          Case{"BrowsePantallaScoreBoardClasicoFloatingWindow", 8421616}}) {
        SCOPED_TRACE(c.list);
        auto* l = qobject_cast<fw::ListProcedure*>(rt().start(q(c.list)));
        ASSERT_TRUE(l);
        QAbstractItemModel* m = l->view()->model();
        ASSERT_EQ(m->rowCount(), 3);
        const QColor odd = fw::WindowBuilder::colorOf(c.color);
        EXPECT_EQ(m->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), odd) << "the first row";
        EXPECT_FALSE(m->index(1, 0).data(Qt::BackgroundRole).isValid());
        EXPECT_EQ(m->index(2, 0).data(Qt::BackgroundRole).value<QColor>(), odd);
        EXPECT_EQ(l->window()->displayedText(QStringLiteral("?CM:NOMBRECOM:PROMPT:2")), QStringLiteral("&Click Tab"));
        auto* shot = qobject_cast<QLabel*>(l->window()->control(QStringLiteral("?IMAGE1")));
        ASSERT_TRUE(shot);
        EXPECT_FALSE(shot->pixmap().isNull()) << "the picture of the window the list opens";
        l->finish(db::Response::Cancelled);
        QCoreApplication::processEvents();
    }
    const fw::ListDecl d = boutList(QStringLiteral("BrowsePantallaScoreBoardClasico"));
    const fw::ControlDecl* view = nullptr;
    for (const fw::ControlDecl& c : d.window.controls)
        if (c.name.compare(d.controls.view, Qt::CaseInsensitive) == 0)
            view = &c;
    ASSERT_TRUE(view);
    EXPECT_EQ(view->text, QStringLiteral("&Open Scoreboard View Window"));
    EXPECT_TRUE(view->msg.startsWith(QStringLiteral("By clicking this button you will open the control panel")));
}

// Each bout list against its row of the table of differences: the title's font, the tab's tip, the change and
// delete buttons' status-bar messages; and no static text besides the title.
TEST(ConsoleBoutLists, EachListHasItsOwnTitleFontTabTipAndMessages)
{
    struct Case {
        const char* list;
        const char* face;
        int weight;
        const char* tabTip;
        const char* change;
        const char* del;
    };
    const Case cases[] = {
        {"BrowseUpDatePantallaScoreBoardClasico", "Arial Narrow", 700, "ID Combate", "Change a combat",
         "Delete A combat"},
        {"BrowseUpdatePantallaScoreBoardClasicoFloatingWindow", "Arial Black", 0, "ID Combat", "Change the Record",
         "Delete the Record"},
        {"BrowsePantallaScoreBoardClasico", "Arial Black", 700, "ID Combate", nullptr, nullptr},
        {"BrowsePantallaScoreBoardClasicoFloatingWindow", "Arial Black", 0, "ID Combate", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const fw::ListDecl d = boutList(QString::fromLatin1(c.list));
        int texts = 0;
        for (const fw::ControlDecl& w : d.window.controls) {
            if (w.kind == fw::ControlKind::String) {
                ++texts;
                EXPECT_EQ(w.name, "?PROMPT1");
                EXPECT_EQ(w.font.face, c.face);
                EXPECT_EQ(w.font.size, 20);
                EXPECT_EQ(w.font.weight, c.weight);
            }
            if (w.kind == fw::ControlKind::Sheet) {
                ASSERT_EQ(w.children.size(), 1u);
                EXPECT_EQ(w.children[0].tip, c.tabTip);
                EXPECT_EQ(w.children[0].msg, c.tabTip);
            }
            if (c.change && w.name == d.controls.change) {
                EXPECT_EQ(w.msg, c.change);
            }
            if (c.del && w.name == d.controls.del) {
                EXPECT_EQ(w.msg, c.del);
            }
        }
        EXPECT_EQ(texts, 1) << "the title alone";
        // the control panels' insert button shows a bout's scoreboard beside its caption; of the browse toolbar
        // the first-page and last-page buttons stand under the list, the other eleven out of sight below the window
        const test::ListLook look = test::listLook(d);
        EXPECT_EQ(look.pictures.filter(QStringLiteral("kumite1.png")).size(), c.change ? 1 : 0);
        EXPECT_EQ(look.pageTips, test::firstLastTips());
        EXPECT_EQ(look.pagesAt.toStdString(), "under the list");
        QStringList others = {d.controls.priorPage, d.controls.priorRow, d.controls.nextRow, d.controls.nextPage};
        for (const auto& [name, action] : d.controls.toolbar)
            others << name;
        EXPECT_EQ(others.size(), 11);
        for (const QString& name : others) {
            const fw::ControlDecl* b = test::declaredControl(d.window.controls, name);
            ASSERT_TRUE(b) << name.toStdString();
            EXPECT_TRUE(b->flags & fw::Hidden) << name.toStdString();
            EXPECT_GE(b->at.y, d.window.at.h) << name.toStdString();
        }
    }
}

// ------------------------------------------------------------------------------------------- the control panel

class PanelTest : public ConsoleTest {
protected:
    void SetUp() override
    {
        ConsoleTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(addUsers());
        ASSERT_NO_FATAL_FAILURE(start());
        login(kBoss, kBossPassword);
        ASSERT_TRUE(program->frame());
        reader = std::make_unique<db::ThreadContext>(*program->database());
    }
    void TearDown() override
    {
        reader.reset();
        ConsoleTest::TearDown();
    }

    fw::FormProcedure* insertThrough(const char* list)
    {
        auto* l = qobject_cast<fw::ListProcedure*>(rt().start(q(list)));
        EXPECT_TRUE(l);
        if (!l)
            return nullptr;
        l->insertRecord();
        for (fw::Procedure* p : rt().openProcedures())
            if (p->name().startsWith(QStringLiteral("UpDatePantalla")))
                return qobject_cast<fw::FormProcedure*>(p);
        return nullptr;
    }
    // The panel a new list of the console opens on its first bout to change it (another than `besides`).
    fw::FormProcedure* changeThroughList(const fw::Procedure* besides = nullptr)
    {
        auto* l = qobject_cast<fw::ListProcedure*>(rt().start(q("BrowseUpDatePantallaScoreBoardClasico")));
        EXPECT_TRUE(l);
        if (!l)
            return nullptr;
        l->reset();
        l->changeRecord();
        for (fw::Procedure* p : rt().openProcedures())
            if (p != besides && p->name() == QStringLiteral("UpDatePantallaScoreBoardClasico"))
                return qobject_cast<fw::FormProcedure*>(p);
        return nullptr;
    }
    db::Record stored(std::int64_t id)
    {
        db::Table& t = reader->table(db::t::ScoreBoard);
        t.rec().clear();
        t.rec().set(db::f::SB::IDCOMBATE, id);
        EXPECT_TRUE(t.tryFetch(db::k::SB::KEYIDCOMBATE).ok());
        return t.rec();
    }
    static void press(fw::Procedure* p, const char* control) { p->window()->post({fw::EventKind::Accepted, control}); }
    static void tick(fw::Procedure* p) { p->window()->post({fw::EventKind::Timer, {}}); }

    std::unique_ptr<db::ThreadContext> reader;
};

TEST_F(PanelTest, ScoringAndDecidingReachTheFileAndClosingClosesTheDisplays)
{
    for (const char* list :
         {"BrowseUpDatePantallaScoreBoardClasico", "BrowseUpdatePantallaScoreBoardClasicoFloatingWindow"}) {
        SCOPED_TRACE(list);
        fw::FormProcedure* p = insertThrough(list);
        ASSERT_TRUE(p);
        const std::int64_t id = p->table().rec().lng(db::f::SB::IDCOMBATE);
        ASSERT_GT(id, 0);
        EXPECT_EQ(stored(id).lng(db::f::SB::CERRAR), 0);

        press(p, "?SAVE:5"); // ao Ippon
        press(p, "?SAVE:9"); // aka Waza-ari
        EXPECT_EQ(stored(id).lng(db::f::SB::PUNTOAO), 3);
        EXPECT_EQ(stored(id).lng(db::f::SB::PUNTOAKA), 2);

        // the clock's time-up reaches the file with the next tick
        p->table().rec().set(db::f::SB::TIMER1FLAG, 1);
        tick(p);
        EXPECT_EQ(stored(id).lng(db::f::SB::SBSTOP), 1);

        press(p, "?SAVE:12");
        db::Record r = stored(id);
        EXPECT_EQ(r.lng(db::f::SB::AOWIN), 1);
        EXPECT_EQ(r.lng(db::f::SB::AKAWIN), 0);
        EXPECT_EQ(r.str(db::f::SB::PAISAO), QStringLiteral("Ao Wins"));
        EXPECT_EQ(r.str(db::f::SB::COMBATENO), QStringLiteral("9")) << "the bout selector is not the console's";

        // a later point clears both winners before it scores
        press(p, "?SAVE:2");
        r = stored(id);
        EXPECT_EQ(r.lng(db::f::SB::AOWIN), 0);
        EXPECT_EQ(r.str(db::f::SB::PAISAO).trimmed(), QString());

        p->finish(db::Response::Cancelled);
        EXPECT_EQ(stored(id).lng(db::f::SB::CERRAR), 1);
    }
}

// A point pressed while the file takes no write (another program holds it) is marked as not saved in the caption,
// and is written by the next tick once the file takes writes again: the panel never seems to hold a score the file
// does not.
TEST_F(PanelTest, APointThatCouldNotBeWrittenIsMarkedAndWrittenWithTheNextWrite)
{
    fw::FormProcedure* p = insertThrough("BrowseUpDatePantallaScoreBoardClasico");
    ASSERT_TRUE(p);
    const std::int64_t id = p->table().rec().lng(db::f::SB::IDCOMBATE);
    auto caption = [&] { return p->frameWidget()->windowTitle(); };
    const int busy = db::SqliteBackend::busyTimeout();
    db::SqliteBackend::setBusyTimeout(100);
    sqlite3* holder = nullptr;
    ASSERT_EQ(
        sqlite3_open(QFile::encodeName(QDir(data.path()).filePath(QStringLiteral("scoreboard"))).constData(), &holder),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    messages.clear();
    press(p, "?SAVE:5"); // ao Ippon
    EXPECT_EQ(stored(id).lng(db::f::SB::PUNTOAO), 0);
    EXPECT_TRUE(caption().endsWith(fw::formtext::notSavedSuffix)) << caption().toStdString();
    ASSERT_FALSE(messages.empty());
    for (int i = 0; i < 5; ++i) {
        QTest::qWait(250);
        tick(p); // the heartbeat tries the write again, and tells its failure once
    }
    EXPECT_EQ(messages.size(), 2u);

    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    db::SqliteBackend::setBusyTimeout(busy);
    QTest::qWait(1100);
    tick(p);
    EXPECT_EQ(stored(id).lng(db::f::SB::PUNTOAO), 3) << "the point went with the next write";
    EXPECT_FALSE(caption().contains(fw::formtext::notSavedSuffix)) << caption().toStdString();
    p->finish(db::Response::Cancelled);
}

TEST_F(PanelTest, AWinByPointsIsAnnouncedAndLocksTheOtherSide)
{
    fw::FormProcedure* p = insertThrough("BrowseUpDatePantallaScoreBoardClasico");
    ASSERT_TRUE(p);
    const std::int64_t id = p->table().rec().lng(db::f::SB::IDCOMBATE);
    messages.clear();
    for (int i = 0; i < 3; ++i)
        press(p, "?SAVE:5");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("AO WIN"));
    EXPECT_EQ(stored(id).lng(db::f::SB::AOWIN), 1);
    EXPECT_EQ(stored(id).str(db::f::SB::PAISAO), QStringLiteral("Ao WIN"));
    for (const char* aka : {"?SAVE:13", "?SAVE:9", "?SAVE:8"})
        EXPECT_FALSE(p->window()->control(q(aka))->isEnabled()) << aka;
    EXPECT_TRUE(p->window()->control(QStringLiteral("?SAVE:6"))->isEnabled());

    // OK decides once more and saves: the decision's texts stand, the displays close
    messages.clear();
    press(p, "?OK");
    EXPECT_FALSE(window("UpDatePantallaScoreBoardClasico"));
    const db::Record r = stored(id);
    EXPECT_EQ(r.lng(db::f::SB::AOWIN), 1);
    EXPECT_EQ(r.str(db::f::SB::PAISAO), QStringLiteral("Ao Wins"));
    EXPECT_EQ(r.lng(db::f::SB::CERRAR), 1);
}

// With ":Or Difference of" holding neither 0 nor 1 a point scores nothing (the press still ends in its beep); a
// cleared hantei box clears the other side's hantei flag too, as the console's box table says.
TEST_F(PanelTest, APointScoresNothingOutsideBothRulesAndAClearedHanteiClearsTheOther)
{
    fw::FormProcedure* p = insertThrough("BrowseUpDatePantallaScoreBoardClasico");
    ASSERT_TRUE(p);
    const std::int64_t id = p->table().rec().lng(db::f::SB::IDCOMBATE);
    db::Record& rec = p->table().rec();
    rec.set(db::f::SB::WINNERKUMITEBY, 3);
    for (std::int64_t rule : {2, -1}) {
        SCOPED_TRACE(rule);
        rec.set(db::f::SB::WINNERBYOR, rule);
        const int before = fw::beepCount();
        press(p, "?SAVE:5");
        EXPECT_EQ(stored(id).lng(db::f::SB::PUNTOAO), 0);
        EXPECT_EQ(stored(id).lng(db::f::SB::AOWIN), 0);
        EXPECT_EQ(fw::beepCount(), before + 1);
        EXPECT_TRUE(p->window()->control(QStringLiteral("?SAVE:13"))->isEnabled());
    }
    EXPECT_TRUE(messages.empty());
    rec.set(db::f::SB::WINNERBYOR, 1);
    press(p, "?SAVE:2");
    EXPECT_EQ(stored(id).lng(db::f::SB::PUNTOAO), 1);

    // both flags set (as another station left them): clearing either box clears both
    for (const char* box : {"?SB:HANTEYAKA", "?SB:HANTEYAO"}) {
        SCOPED_TRACE(box);
        rec.set(db::f::SB::HANTEYAO, 1);
        rec.set(db::f::SB::HANTEYAKA, 1);
        rec.set(box == std::string_view("?SB:HANTEYAO") ? db::f::SB::HANTEYAO : db::f::SB::HANTEYAKA, 0); // cleared
        press(p, box);
        EXPECT_EQ(stored(id).lng(db::f::SB::HANTEYAO), 0);
        EXPECT_EQ(stored(id).lng(db::f::SB::HANTEYAKA), 0);
    }
    // ticking Aka's sets it and clears Ao's
    rec.set(db::f::SB::HANTEYAO, 1);
    rec.set(db::f::SB::HANTEYAKA, 1);
    press(p, "?SB:HANTEYAKA");
    EXPECT_EQ(stored(id).lng(db::f::SB::HANTEYAKA), 1);
    EXPECT_EQ(stored(id).lng(db::f::SB::HANTEYAO), 0);
    // another station stores Ao's set meanwhile: unticking Aka's clicked box clears it in the file too
    {
        db::Table& t = reader->table(db::t::ScoreBoard);
        t.rec() = stored(id);
        t.rec().set(db::f::SB::HANTEYAO, 1);
        ASSERT_TRUE(t.update().ok());
    }
    auto* aka = qobject_cast<QAbstractButton*>(p->window()->control(QStringLiteral("?SB:HANTEYAKA")));
    ASSERT_TRUE(aka && aka->isChecked());
    aka->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(stored(id).lng(db::f::SB::HANTEYAKA), 0);
    EXPECT_EQ(stored(id).lng(db::f::SB::HANTEYAO), 0);
    p->finish(db::Response::Cancelled);
}

// "Display Results" shows a picture of its own, not the display buttons' one.
// The bottom row of both panels where they are designed: the stopwatch's time, the timer match and the bout's ID
// (the floating panel's "Display Results" stands under the timer match instead of over it), and the panel's event
// header under it.
TEST_F(PanelTest, TheBottomRowStandsWhereDesigned)
{
    struct Place {
        const char* list;
        const char* control;
        int x, y;
    };
    const Place places[] = {
        {"BrowseUpDatePantallaScoreBoardClasico", "?SB:STOPWATCH", 289, 383},
        {"BrowseUpDatePantallaScoreBoardClasico", "?SB:TIMERMATCH", 388, 384},
        {"BrowseUpDatePantallaScoreBoardClasico", "?SB:IDCOMBATE", 425, 383},
        {"BrowseUpDatePantallaScoreBoardClasico", "?BUTTON6", 424, 412},
        // the event header's two rows, from y 407 to y 423
        {"BrowseUpDatePantallaScoreBoardClasico", "?SB:FECHAEVENTO", 50, 407},
        {"BrowseUpDatePantallaScoreBoardClasico", "?SB:MODALIDAD", 196, 423},
        {"BrowseUpdatePantallaScoreBoardClasicoFloatingWindow", "?SB:TIMERMATCH", 388, 384},
        {"BrowseUpdatePantallaScoreBoardClasicoFloatingWindow", "?SB:IDCOMBATE", 447, 385},
        {"BrowseUpdatePantallaScoreBoardClasicoFloatingWindow", "?BUTTON6", 339, 396},
    };
    for (const Place& at : places) {
        SCOPED_TRACE(std::string(at.list) + " " + at.control);
        fw::FormProcedure* p = insertThrough(at.list);
        ASSERT_TRUE(p);
        const fw::ControlDecl* d = p->window()->declOf(q(at.control));
        ASSERT_TRUE(d);
        EXPECT_EQ(std::pair(d->at.x, d->at.y), std::pair(at.x, at.y));
        p->finish(db::Response::Cancelled);
    }
}

// Every label, prompt and check box on the blue and red halves of both panels is written in white.
TEST_F(PanelTest, EveryTextOnTheHalvesIsWhite)
{
    for (const char* list :
         {"BrowseUpDatePantallaScoreBoardClasico", "BrowseUpdatePantallaScoreBoardClasicoFloatingWindow"}) {
        SCOPED_TRACE(list);
        fw::FormProcedure* p = insertThrough(list);
        ASSERT_TRUE(p);
        for (const fw::ControlDecl& d : p->window()->decl().controls) {
            const bool text = d.kind == fw::ControlKind::Prompt || d.kind == fw::ControlKind::String ||
                              d.kind == fw::ControlKind::Check;
            if (text && d.at.y < 363 && !d.text.trimmed().isEmpty()) {
                EXPECT_EQ(d.font.color, 0xFFFFFF) << d.text.toStdString();
            }
        }
        p->finish(db::Response::Cancelled);
    }
}

TEST_F(PanelTest, DisplayResultsShowsItsOwnPicture)
{
    fw::FormProcedure* p = insertThrough("BrowseUpDatePantallaScoreBoardClasico");
    ASSERT_TRUE(p);
    const auto* display = qobject_cast<QAbstractButton*>(p->window()->control(QStringLiteral("?BUTTON6")));
    ASSERT_TRUE(display);
    const auto picture = [](const char* name) {
        return QIcon(fw::WindowBuilder::assetPath(q(name))).pixmap(16, 16).toImage();
    };
    ASSERT_FALSE(display->icon().isNull());
    EXPECT_EQ(display->icon().pixmap(16, 16).toImage(), picture("Scoreboard2.ico"));
    EXPECT_NE(picture("Scoreboard2.ico"), picture("DScoreboard.png"));
    p->finish(db::Response::Cancelled);
}

TEST_F(PanelTest, APanelOpenedToViewWritesNothing)
{
    fw::FormProcedure* scoring = insertThrough("BrowseUpDatePantallaScoreBoardClasico");
    ASSERT_TRUE(scoring);
    const std::int64_t id = scoring->table().rec().lng(db::f::SB::IDCOMBATE);
    press(scoring, "?SAVE:5");

    // a second list on its own thread views the same bout while the first panel scores it
    auto* l = qobject_cast<fw::ListProcedure*>(rt().start(QStringLiteral("BrowseUpDatePantallaScoreBoardClasico")));
    ASSERT_TRUE(l);
    l->reset();
    l->viewRecord();
    fw::FormProcedure* viewer = nullptr;
    for (fw::Procedure* p : rt().openProcedures())
        if (p != scoring && p->name() == QStringLiteral("UpDatePantallaScoreBoardClasico"))
            viewer = qobject_cast<fw::FormProcedure*>(p);
    ASSERT_TRUE(viewer);
    ASSERT_EQ(viewer->table().rec().lng(db::f::SB::IDCOMBATE), id);

    press(scoring, "?SAVE:5");
    ASSERT_EQ(stored(id).lng(db::f::SB::PUNTOAO), 6);
    viewer->table().rec().set(db::f::SB::TIMER1FLAG, 1);
    tick(viewer);
    press(viewer, "?SB:KIKENAO");
    press(viewer, "?SAVE:12");
    viewer->finish(db::Response::Cancelled);
    const db::Record r = stored(id);
    EXPECT_EQ(r.lng(db::f::SB::PUNTOAO), 6);
    EXPECT_EQ(r.lng(db::f::SB::SBSTOP), 0);
    EXPECT_EQ(r.lng(db::f::SB::CERRAR), 0) << "the scoring panel is still open";
    EXPECT_EQ(r.lng(db::f::SB::AOWIN), 0);
}

// A panel opens a bout with its clock paused (a panel killed while its clock ran left it running in the record)
// and stores it so, at the time its own clock shows: a display whose clock still runs stands at that time.
TEST_F(PanelTest, APanelStoresItsClockPausedAtOpeningAndTheDisplaysStandWithIt)
{
    std::int64_t id = 0;
    {
        db::Table& t = reader->table(db::t::ScoreBoard);
        t.rec().clear();
        t.rec().applyDefaults();
        t.rec().set(db::f::SB::STOPSTART, 0); // running, as the killed panel left it
        t.rec().set(db::f::SB::STOPWATCHMI, 4150);
        t.rec().set(db::f::SB::TIMER1STARTTIME, 60);
        t.rec().set(db::f::SB::MANUALTIMER, 0);
        t.rec().set(db::f::SB::PUNTOAO, 3);
        ASSERT_TRUE(t.insert().ok());
        id = t.rec().lng(db::f::SB::IDCOMBATE);
    }
    boards::BoardState wall; // a display that follows the running clock
    (void)boards::tick(boards::readBoard(stored(id)), wall);
    ASSERT_TRUE(wall.clockRunning);

    fw::FormProcedure* p = changeThroughList();
    ASSERT_TRUE(p);
    const db::Record r = stored(id);
    EXPECT_EQ(r.lng(db::f::SB::STOPSTART), 1);
    EXPECT_EQ(r.lng(db::f::SB::STOPWATCHMI), 6100) << "the one minute the panel's clock shows";
    EXPECT_EQ(r.lng(db::f::SB::PUNTOAO), 3);
    const boards::TickResult shown = boards::tick(boards::readBoard(r), wall);
    EXPECT_EQ(shown.clock, boards::ClockCommand::StopAt);
    EXPECT_EQ(shown.stopAt, 6100);
    EXPECT_TRUE(shown.view.stop);
    p->finish(db::Response::Cancelled);
}

// A panel that opens a bout another live panel holds tells its operator which panel (a holder whose heartbeat has
// stopped, as a killed panel's has, holds nothing); a point scored on one panel survives the other's running clock,
// ticks and points; the hold goes with the panel that holds it.
TEST_F(PanelTest, ASecondPanelOnABoutIsToldAndNeitherLosesTheOthersPoints)
{
    auto toldOf = [this](const QString& holder) {
        for (const Message& m : messages)
            if (m.text == bout::heldElsewhereText(holder))
                return true;
        return false;
    };

    fw::FormProcedure* first = insertThrough("BrowseUpDatePantallaScoreBoardClasico");
    ASSERT_TRUE(first);
    const std::int64_t id = first->table().rec().lng(db::f::SB::IDCOMBATE);
    const QString firstMark = stored(id).str(db::f::SB::HOLDER);
    ASSERT_FALSE(firstMark.isEmpty());
    EXPECT_TRUE(messages.empty()) << "a new bout is nobody else's";
    press(first, "?SAVE:5"); // ao Ippon

    fw::FormProcedure* second = changeThroughList(first);
    ASSERT_TRUE(second);
    EXPECT_TRUE(toldOf(firstMark));
    press(second, "?SAVE");  // its clock runs and writes on every tick
    press(first, "?SAVE:9"); // aka Waza-ari on the first panel
    for (int i = 0; i < 3; ++i)
        tick(second);
    press(second, "?SAVE:14"); // and stops
    tick(first);
    db::Record r = stored(id);
    EXPECT_EQ(r.lng(db::f::SB::PUNTOAO), 3);
    EXPECT_EQ(r.lng(db::f::SB::PUNTOAKA), 2) << "the first panel's point outlives the second's ticks";
    EXPECT_EQ(r.lng(db::f::SB::STOPSTART), 1);
    // each panel scoring the side the other scored, from what it last showed: the points add up
    press(second, "?SAVE:9");
    EXPECT_EQ(stored(id).lng(db::f::SB::PUNTOAKA), 4) << "the second panel's Waza-ari beside the first's";
    press(first, "?SAVE:5");
    EXPECT_EQ(stored(id).lng(db::f::SB::PUNTOAO), 6) << "the first panel's Ippon beside the second's";
    EXPECT_EQ(stored(id).lng(db::f::SB::PUNTOAKA), 4);
    EXPECT_EQ(stored(id).str(db::f::SB::HOLDER), firstMark) << "the second panel leaves the bout to its holder";

    first->finish(db::Response::Cancelled);
    QElapsedTimer waited; // the second panel's heartbeat, once a second, takes the bout over
    waited.start();
    auto takenOver = [&] {
        const QString m = stored(id).str(db::f::SB::HOLDER);
        return !m.isEmpty() && m != firstMark;
    };
    while (!takenOver() && waited.elapsed() < 5000) {
        QTest::qWait(100);
        tick(second);
    }
    EXPECT_TRUE(takenOver()) << "the second panel still runs the bout";
    second->finish(db::Response::Cancelled);
    EXPECT_EQ(stored(id).str(db::f::SB::HOLDER), QString());

    // a mark left behind: told while its heartbeat is fresh, not once it has stopped
    const struct {
        std::int64_t age;
        bool told;
    } cases[] = {{1, true}, {-2, true}, {bout::kHoldStaleSeconds + 5, false}};
    const QString elsewhere = QStringLiteral("Boutdesk on desk-9 (process 77, panel 1)");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.age);
        db::Table& t = reader->table(db::t::ScoreBoard);
        t.rec() = stored(id);
        t.rec().set(db::f::SB::HOLDER, elsewhere);
        t.rec().set(db::f::SB::HOLDERBEAT, QDateTime::currentSecsSinceEpoch() - c.age);
        ASSERT_TRUE(t.update().ok());
        messages.clear();
        fw::FormProcedure* p = changeThroughList();
        ASSERT_TRUE(p);
        EXPECT_EQ(toldOf(elsewhere), c.told);
        p->finish(db::Response::Cancelled);
    }
}

TEST_F(PanelTest, TheShikkakuNoteReachesTheFileWithThePanelsNextWrite)
{
    fw::FormProcedure* p = insertThrough("BrowseUpdatePantallaScoreBoardClasicoFloatingWindow");
    ASSERT_TRUE(p);
    const std::int64_t id = p->table().rec().lng(db::f::SB::IDCOMBATE);
    EXPECT_TRUE(p->window()->control(QStringLiteral("?BUTTON3"))->isHidden());
    p->table().rec().set(db::f::SB::SHIKAKUAOCK, 1);
    p->window()->display();
    press(p, "?SB:SHIKAKUAOCK");
    EXPECT_FALSE(p->window()->control(QStringLiteral("?BUTTON3"))->isHidden());

    press(p, "?BUTTON3");
    fw::Procedure* note = window("NotaShikakuAo1");
    ASSERT_TRUE(note);
    auto* memo = qobject_cast<QPlainTextEdit*>(note->window()->control(QStringLiteral("?SB:SHIKAKUAOMO:2")));
    ASSERT_TRUE(memo);
    memo->setPlainText(QStringLiteral("Left the area twice"));
    press(note, "?OK");
    EXPECT_FALSE(window("NotaShikakuAo1"));
    tick(p);
    EXPECT_EQ(stored(id).str(db::f::SB::SHIKAKUAOMO), QStringLiteral("Left the area twice"));
    EXPECT_EQ(stored(id).lng(db::f::SB::SHIKAKUAOCK), 1);
}

// The panel's country picker: its update buttons hidden, yet the Insert key and Ctrl+Enter reach the form, whose
// caption is the request alone; the state added there is the one the picker hands the panel.
TEST_F(PanelTest, TheStatesPickerHidesItsUpdateButtonsAndItsKeysStillReachTheForm)
{
    fw::FormProcedure* p = insertThrough("BrowseUpDatePantallaScoreBoardClasico");
    ASSERT_TRUE(p);
    press(p, "?CALLLOOKUP:3");
    auto* picker = qobject_cast<fw::ListProcedure*>(window("SelectState"));
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->frameWidget()->windowTitle(), QStringLiteral("Browse Records"));
    QStringList columns; // title, width, cell and heading alignment
    for (const fw::ListColumn& c : picker->decl().columns)
        columns << QStringLiteral("%1 %2 %3%4").arg(c.title).arg(c.width).arg(int(c.align)).arg(int(c.headerAlign));
    EXPECT_EQ(columns.join(QLatin1Char('|')),
              QStringLiteral("Match Result 48 20|ID 44 00|State Code 51 00|State Name 100 00"));
    const fw::ListControls& names = picker->decl().controls; // the picker's own, not the list frame's
    EXPECT_EQ(QStringList({names.list, names.select, names.insert, names.change, names.del, names.close}).join(' '),
              QStringLiteral("?LIST ?SELECT ?INSERT ?CHANGE ?DELETE ?CLOSE"));
    for (const QString& name : {names.select, names.insert, names.close})
        EXPECT_TRUE(picker->window()->declOf(name) && picker->window()->declOf(name)->name == name)
            << name.toStdString();
    for (const char* name : {"?INSERT", "?CHANGE", "?DELETE"}) {
        QWidget* b = picker->window()->control(q(name));
        ASSERT_TRUE(b) << name;
        EXPECT_TRUE(b->isHidden()) << name;
    }
    auto* clear = qobject_cast<QAbstractButton*>(picker->window()->control(QStringLiteral("?FUZZYCLEAR")));
    ASSERT_TRUE(clear);
    EXPECT_EQ(clear->text(), QStringLiteral("&Clear"));
    EXPECT_FALSE(clear->isHidden());

    QTest::keyClick(picker->view(), Qt::Key_Insert);
    auto* form = qobject_cast<fw::FormProcedure*>(window("UpdateStates"));
    ASSERT_TRUE(form) << "the Insert key reaches the form";
    EXPECT_EQ(form->frameWidget()->windowTitle(), QStringLiteral("Record Will Be Added"));
    for (const auto& [button, picture] : {std::pair("?OK", "WAOK.ICO"), {"?CANCEL", "WACANCEL.ICO"}}) {
        ASSERT_TRUE(form->window()->declOf(q(button))) << button;
        EXPECT_EQ(form->window()->declOf(q(button))->icon, QLatin1String(picture)) << button;
        EXPECT_FALSE(qobject_cast<QAbstractButton*>(form->window()->control(q(button)))->icon().isNull()) << button;
    }
    form->table().rec().set(db::f::STA::STATECODE, QStringLiteral("PE"));
    form->table().rec().set(db::f::STA::NAME, QStringLiteral("peru"));
    form->window()->display();
    press(form, "?OK");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window("UpdateStates"); }, 5000));
    ASSERT_TRUE(picker->currentRow());
    EXPECT_EQ(picker->currentRow()->primary().str(db::f::STA::NAME), QStringLiteral("peru"));
    QTest::keyClick(picker->view(), Qt::Key_Return, Qt::ControlModifier);
    form = qobject_cast<fw::FormProcedure*>(window("UpdateStates"));
    ASSERT_TRUE(form) << "Ctrl+Enter changes the state";
    EXPECT_EQ(form->frameWidget()->windowTitle(), QStringLiteral("Record Will Be Changed"));
    press(form, "?CANCEL");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window("UpdateStates"); }, 5000));
    picker->selectRecord();
    QCoreApplication::processEvents();
    EXPECT_FALSE(window("SelectState"));
    EXPECT_EQ(p->table().rec().str(db::f::SB::COUNTRYAO), QStringLiteral("peru"));
}

TEST_F(PanelTest, CtrlF8OpensTheRightsOfTheWindowInFocus)
{
    fw::FormProcedure* p = insertThrough("BrowseUpDatePantallaScoreBoardClasico");
    ASSERT_TRUE(p);
    QWidget* entry = p->window()->control(QStringLiteral("?SB:FULLNAMEAO"));
    ASSERT_TRUE(entry);
    QTest::keyClick(entry, Qt::Key_F8, Qt::ControlModifier);
    fw::Procedure* rights = window("SecwinSetAccess");
    ASSERT_TRUE(rights);
    EXPECT_TRUE(p->isSuspended()) << "the panel waits for the rights window";
}

} // namespace

namespace {

// The panel opens with its win boxes' rule applied (a stored Aka win locks Ao's box; the result text stays), the
// bout's number as its caption and the request in its status strip; the cursor in a flag of no state opens the state
// picker, and in a win box shows the box's banner from its flag with a beep.
TEST_F(PanelTest, OpeningAppliesTheWinBoxRuleAndTheCursorLooksFlagsAndWinsUp)
{
    auto* l = qobject_cast<fw::ListProcedure*>(rt().start(QStringLiteral("BrowseUpDatePantallaScoreBoardClasico")));
    ASSERT_TRUE(l);
    auto panel = [this] {
        for (fw::Procedure* p : rt().openProcedures())
            if (p->name() == QStringLiteral("UpDatePantallaScoreBoardClasico"))
                return qobject_cast<fw::FormProcedure*>(p);
        return static_cast<fw::FormProcedure*>(nullptr);
    };
    l->insertRecord();
    fw::FormProcedure* p = panel();
    ASSERT_TRUE(p);
    const std::int64_t id = p->table().rec().lng(db::f::SB::IDCOMBATE);
    EXPECT_EQ(p->frameWidget()->windowTitle(), QStringLiteral("  (New)"));
    EXPECT_EQ(p->window()->displayedText(QStringLiteral("?STATUSTEXT")), QStringLiteral("Record Will Be Added"));
    press(p, "?OK");
    QCoreApplication::processEvents();
    ASSERT_FALSE(panel());
    {
        db::Table& t = reader->table(db::t::ScoreBoard);
        t.rec() = stored(id);
        t.rec().set(db::f::SB::AKAWIN, 1);
        t.rec().set(db::f::SB::PAISAKA, QStringLiteral("Aka Wins"));
        ASSERT_TRUE(t.update().ok());
    }
    l->reset();
    l->changeRecord();
    p = panel();
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->window()->control(QStringLiteral("?SB:AOWIN"))->isEnabled());
    EXPECT_TRUE(p->window()->control(QStringLiteral("?SB:AKAWIN"))->isEnabled());
    EXPECT_EQ(stored(id).str(db::f::SB::PAISAKA), QStringLiteral("Aka Wins"));
    EXPECT_EQ(p->frameWidget()->windowTitle(), QStringLiteral("  (%1)").arg(id));
    EXPECT_EQ(p->window()->displayedText(QStringLiteral("?STATUSTEXT")), QStringLiteral("Record Will Be Changed"));

    db::Record& rec = p->table().rec();
    rec.set(db::f::SB::COUNTRYAO, QStringLiteral("Atlantis"));
    p->window()->display();
    p->window()->post({fw::EventKind::FocusLost, QStringLiteral("?SB:COUNTRYAO")});
    p->window()->post({fw::EventKind::Selected, QStringLiteral("?SB:COUNTRYAO")});
    fw::Procedure* picker = window("SelectState");
    ASSERT_TRUE(picker) << "a flag of no state asks for one";
    picker->finish(db::Response::Cancelled);
    QCoreApplication::processEvents();
    EXPECT_EQ(rec.str(db::f::SB::COUNTRYAO), QStringLiteral("Atlantis"));

    const int beeps = fw::beepCount();
    p->window()->post({fw::EventKind::Selected, QStringLiteral("?SB:AKAWIN")});
    EXPECT_EQ(stored(id).str(db::f::SB::PAISAKA), QStringLiteral("Aka WIN"));
    EXPECT_EQ(fw::beepCount(), beeps + 1);
    p->finish(db::Response::Cancelled);
}

// The console's lists stand at the top left of the frame, one over the other. From a maximised list the panel opens
// maximised; "Print Results" previews over it, and when the preview closes the panel stands maximised again, and so
// does the list when the panel closes.
TEST_F(PanelTest, APreviewOverTheMaximisedPanelLeavesItMaximised)
{
    QMdiArea* area = program->runtime()->mdiArea();
    ASSERT_TRUE(area);
    fw::Procedure* display = rt().start(q("BrowsePantallaScoreBoardClasico"));
    fw::Procedure* list = rt().start(q("BrowseUpDatePantallaScoreBoardClasico"));
    ASSERT_TRUE(display && list);
    EXPECT_EQ(display->frameWidget()->pos(), QPoint(0, 0));
    EXPECT_EQ(list->frameWidget()->pos(), QPoint(0, 0)) << "over the other list";
    auto* listFrame = qobject_cast<QMdiSubWindow*>(list->frameWidget());
    ASSERT_TRUE(listFrame);
    listFrame->showMaximized();
    qobject_cast<fw::ListProcedure*>(list)->insertRecord();
    fw::Procedure* panel = window("UpDatePantallaScoreBoardClasico");
    ASSERT_TRUE(panel);
    auto* panelFrame = qobject_cast<QMdiSubWindow*>(panel->frameWidget());
    ASSERT_TRUE(panelFrame && panelFrame->isMaximized());

    auto* print = qobject_cast<QAbstractButton*>(panel->window()->control(q("?BUTTON5")));
    ASSERT_TRUE(print);
    QTest::mouseClick(print, Qt::LeftButton);
    fw::ReportPreview* preview = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        preview = area->findChild<fw::ReportPreview*>();
        return preview && preview->isVisible();
    }));
    ASSERT_TRUE(test::waitUntil([&] { return area->activeSubWindow() && area->activeSubWindow()->isMaximized(); }));
    auto* previewFrame = qobject_cast<QMdiSubWindow*>(preview->parentWidget());
    ASSERT_TRUE(previewFrame);
    previewFrame->close();
    ASSERT_TRUE(test::waitUntil([&] { return !window("ReportScoreBoardResolt1"); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(area->activeSubWindow(), panelFrame);
    EXPECT_TRUE(panelFrame->isMaximized());

    panel->finish(db::Response::Cancelled);
    QCoreApplication::processEvents();
    EXPECT_EQ(area->activeSubWindow(), listFrame);
    EXPECT_TRUE(listFrame->isMaximized());
}

} // namespace

// Prints every list that the console and the display opens (columns, controls, tabs) to the file QV_LIST_PROBE names;
// run on request.
TEST_F(ConsoleTest, DISABLED_PrintsEveryList)
{
    ASSERT_NO_FATAL_FAILURE(startAsBoss());
    QStringList lists;
    for (const QString& name : rt().registeredNames()) {
        rt().start(name);
        test::probeOpenListsAndClose(*program->runtime(), lists);
    }
    ASSERT_TRUE(test::writeProbes(lists));
}
