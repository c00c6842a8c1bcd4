// The result display programs: each frame started from its profile (every item opens its window or answers
// "Procedure not defined"), the queue lists' choice of order, the screens' tick, the ticker and the lists that only
// look.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QLineEdit>

#include <QComboBox>

#include <QAbstractButton>
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QStyleOptionViewItem>
#include <QToolBar>
#include <QtTest/QTest>

#include "database/database.h"
#include "database/fields/Equipos.h"
#include "database/fields/KataEvent.h"
#include "database/fields/KumiteEquipo5.h"
#include "database/fields/KumiteIndividual.h"
#include "database/fields/ResultadosManual.h"
#include "database/fields/ScoreBoard.h"
#include "displays/display_lists.h"
#include "displays/program.h"
#include "framework/display.h"
#include "framework/flags.h"
#include "framework/frame_toolbar.h"
#include "support/window_tables.h"
#include "support/list_probe.h"
#include "support/list_look.h"
#include "support/readme.h"
#include "support/runtime_calls.h"
#include "support/window_checks.h"
#include "framework/window_head.h"
#include "framework/list.h"
#include "framework/list_view.h"
#include "framework/runtime.h"
#include "shell/about_window.h"
#include "shell/frame.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;
using Which = displays::Display;

namespace {

bool waitUntil(const std::function<bool()>& done, int ms = 5000)
{
    return QTest::qWaitFor(done, ms);
}

class DisplayProgram : public ::testing::Test {
protected:
    void start(Which which)
    {
        program = std::make_unique<displays::Program>(
            which, shell::StartOptions{data.path(), programs.path(), sec::PasswordCost::fastest(), false});
        QString failure;
        ASSERT_TRUE(program->prepare(failure)) << failure.toStdString();
        rt().setAnswerer([this](const Message& m) {
            messages.push_back(m);
            return 0;
        });
        program->signIn();
        ASSERT_TRUE(program->frame()) << "no login: the frame opens at once";
        writer = std::make_unique<ThreadContext>(*program->database());
    }

    void TearDown() override
    {
        writer.reset();
        program.reset();
    }

    test::RuntimeCalls rt() { return test::RuntimeCalls(*program->runtime()); }

    std::int64_t addKataEvent(const QString& code, const QString& tatami, const QString& queue)
    {
        Table& t = writer->table(t::KataEvent);
        t.rec().clear();
        t.rec().set(f::KE::CODIGOEVENTO, code);
        t.rec().set(f::KE::TATAMIMATSNO, tatami);
        t.rec().set(f::KE::NOMBREDEEVENTO, QStringLiteral("Copa ") + code);
        t.rec().set(f::KE::QUEUE, queue);
        EXPECT_TRUE(t.insert().ok());
        return t.rec().lng(f::KE::NUMERODECOMPETICION);
    }

    QTemporaryDir data, programs;
    std::unique_ptr<displays::Program> program;
    std::unique_ptr<ThreadContext> writer;
    std::vector<Message> messages;
};

class EveryItem : public DisplayProgram, public ::testing::WithParamInterface<Which> {};

// Each item of the menu and of the toolbar opens its window, or (a procedure of a later step) answers error 30 and
// opens nothing; the frame is the program's own, without login, record toolbar or Security menu.
TEST_P(EveryItem, OpensItsWindowOrAnswersProcedureNotDefined)
{
    ASSERT_NO_FATAL_FAILURE(start(GetParam()));
    const displays::DisplaySetup& setup = displays::displaySetup(GetParam());
    EXPECT_FALSE(program->security());
    EXPECT_EQ(program->frame()->windowTitle(), QString::fromLatin1(setup.caption));
    EXPECT_EQ(program->frame()->toolbar(), nullptr);
    EXPECT_EQ(program->buttons() != nullptr, !setup.toolbar->empty());
    EXPECT_FALSE(program->database()->declares(dictionary().tableIndex("Historical")));

    std::vector<const shell::MenuItem*> items;
    for (const shell::MenuEntry& e : program->frame()->menus().entries)
        items.push_back(e.item);
    for (const shell::MenuItem& i : *setup.toolbar)
        items.push_back(&i);
    int opened = 0;
    QStringList notDefined;
    for (const shell::MenuItem* item : items) {
        if (item->run != shell::MenuRun::Start)
            continue;
        SCOPED_TRACE(item->target.toStdString());
        messages.clear();
        Procedure* p = rt().start(item->target);
        if (rt().isRegistered(item->target)) {
            ASSERT_TRUE(p);
            EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
            ++opened;
            p->finish(Response::Cancelled);
        } else {
            EXPECT_FALSE(p);
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages.front().title, "Procedure not defined");
            EXPECT_TRUE(messages.front().text.contains(item->target));
            if (!notDefined.contains(item->target))
                notDefined << item->target;
        }
    }
    EXPECT_GT(opened, 0);
    // the README's list of what is not built yet names exactly these
    notDefined.sort();
    EXPECT_EQ(test::notYetBuilt(QStringLiteral(QV_README), QString::fromLatin1(setup.name)), notDefined);
    QCoreApplication::processEvents();
    EXPECT_TRUE(rt().openProcedures().isEmpty());
}

// A display computer: the program's first start in a data folder of its own lays out the flags its screens show.
TEST_P(EveryItem, AFirstStartInAnEmptyDataFolderLaysOutTheFlags)
{
    if (!QFileInfo::exists(kSystemFlagFolder))
        GTEST_SKIP() << "no flag pictures on this machine";
    ASSERT_FALSE(QFileInfo::exists(data.filePath(QStringLiteral("Flag"))));
    ASSERT_NO_FATAL_FAILURE(start(GetParam()));
    for (const char* country : {"usa", "kenya", "mexico"})
        EXPECT_FALSE(findFlagFile(data.path(), flagPictureName(QString::fromLatin1(country))).isEmpty()) << country;
}

// Prints every list that each display program opens (columns, controls, tabs) to the file QV_LIST_PROBE names; run on
// request.
TEST_P(EveryItem, DISABLED_PrintsEveryList)
{
    ASSERT_NO_FATAL_FAILURE(start(GetParam()));
    QStringList lists;
    for (const QString& name : rt().registeredNames()) {
        rt().start(name);
        test::probeOpenListsAndClose(*program->runtime(), lists);
    }
    ASSERT_TRUE(test::writeProbes(lists));
}

// Every list a display program opens: its search entry carries no tooltip.
TEST_P(EveryItem, NoListsSearchEntryCarriesATip)
{
    ASSERT_NO_FATAL_FAILURE(start(GetParam()));
    const QStringList faults = test::searchTipFaults(*program->runtime());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(DisplayPrograms, EveryItem,
                         ::testing::Values(Which::Formboard, Which::Soloview, Which::Squadview));

// The display programs' about window shows Arenadesk's contact texts where the settings file names none, and the
// settings file's where it names them.
TEST_F(DisplayProgram, TheAboutWindowShowsEveryContactValue)
{
    ASSERT_NO_FATAL_FAILURE(start(Which::Soloview));
    program->runtime()->settings().setValue(QStringLiteral("Contact/Email"), QStringLiteral("desk@club.example"));
    Procedure* about = rt().start(QStringLiteral("AboutUs"));
    ASSERT_TRUE(about);
    QStringList shown;
    for (const QLabel* l : about->window()->widget()->findChildren<QLabel*>())
        shown << l->text();
    for (const char* key : {"Website", "Telephone", "SecondEmail", "Address", "CompanyWebsite", "Developer"}) {
        EXPECT_FALSE(shell::defaultContact(key).isEmpty()) << key;
        EXPECT_TRUE(shown.contains(shell::defaultContact(key))) << key;
    }
    EXPECT_TRUE(shown.contains(QStringLiteral("desk@club.example")));
    EXPECT_FALSE(shown.contains(shell::defaultContact("Email")));
    about->finish(Response::Cancelled);
}

// Every window of the display programs, opened in Formboard's frame: no control covers another where its window does
// not place it so, no text is cut by its control, and none stands past the window's edge at its design size (however
// the window was fitted to the screen or centres its controls).
TEST_F(DisplayProgram, EveryWindowShowsEachControlWhole)
{
    ASSERT_NO_FATAL_FAILURE(start(Which::Formboard));
    addKataEvent(QStringLiteral("QV26"), QStringLiteral("1"), QStringLiteral("1"));
    // overlaps their windows place on purpose: the last names of the eighth and sixteenth registered competitors start
    // two units inside the right-aligned first names; the console's last heading reaches four units into the button
    // under it; the traditional detail board's "Draw:" labels stand on the bottom of the results above them; the
    // place windows of places 3 and 4 put their small Cancel button on their OK button
    QSet<QString> placed;
    for (const char* board :
         {"PantallaJueces5SemiFinals16CompetitorsDisplay", "PantallaJueces5Kata8CompetitorsDisplay"})
        for (int n : {8, 16})
            placed << QStringLiteral("%1|?KE:REGISTRACIONCOMPETIDOR%2|?KE:REGISTRACIONCAPELLIDO%2")
                          .arg(QLatin1String(board))
                          .arg(n);
    placed << QStringLiteral("Consola|?HEADING11|?BOARD89");
    for (int n = 1; n <= 5; ++n)
        placed << QStringLiteral("PantallaJueces5UpdateTraditionalDetail|?KE:RESULTADOC%1|?STRING%2")
                      .arg(n)
                      .arg(1 + 3 * n);
    for (const char* place : {"CompetidorDraw", "CompetidorQuarterFinals16Competitor",
                              "CompetidorSemiFinals16Competidor", "CompetidorWinner"})
        for (int n : {3, 4})
            placed << QStringLiteral("%1%2|?OK|?CANCEL").arg(QLatin1String(place)).arg(n);
    const QSet<QString> beyond = test::displaysPlacedPastTheEdge();
    QStringList overlaps, cuts, edges;
    for (const QString& name : rt().registeredNames()) {
        SCOPED_TRACE(name.toStdString());
        rt().start(name);
        for (Procedure* p : rt().openProcedures()) {
            if (!p->window() || p->isFinished())
                continue;
            overlaps << test::overlapFaults(*p->window(), placed);
            cuts << test::cutTextFaults(*p->window());
            edges << test::edgeFaults(*p->window(), beyond);
        }
        for (int round = 0; round < 5 && !rt().openProcedures().isEmpty(); ++round)
            for (Procedure* p : rt().openProcedures())
                p->finish(Response::Cancelled);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    overlaps.removeDuplicates();
    cuts.removeDuplicates();
    edges.removeDuplicates();
    EXPECT_TRUE(overlaps.isEmpty()) << overlaps.size() << " overlaps:\n"
                                    << overlaps.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(cuts.isEmpty()) << cuts.size() << " cut texts:\n" << cuts.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(edges.isEmpty()) << edges.size() << " past the edge:\n" << edges.join(QLatin1Char('\n')).toStdString();
}

// Every window of the display programs that the table of kept places names, started, moved and closed: the settings
// file holds its place after, or not, as the table says.
TEST_F(DisplayProgram, WindowsKeepTheirPlaceAsTheTableSays)
{
    ASSERT_NO_FATAL_FAILURE(start(Which::Formboard));
    const QStringList faults = test::keptPlaceFaults(*program->runtime(), shell::DisplayWindows);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// A display program's frame opens at 632 by 364 dialog units while no place is saved for it, where the platform
// puts it.
TEST_P(EveryItem, TheFrameOpensAtItsDesignedSize)
{
    ASSERT_NO_FATAL_FAILURE(start(GetParam()));
    EXPECT_FALSE(program->frame()->isMaximized());
    EXPECT_EQ(program->frame()->size(), shell::framePixels({632, 364}));
}

// Each display program's frame shows the program's picture in the middle of its empty area, at any frame size.
TEST_P(EveryItem, TheFrameShowsItsPictureInTheMiddle)
{
    ASSERT_NO_FATAL_FAILURE(start(GetParam()));
    QMdiArea* area = program->frame()->mdiArea();
    program->frame()->resize(900, 600);
    program->frame()->show();
    ASSERT_TRUE(waitUntil([area] { return area->background().style() == Qt::TexturePattern; }));
    const QImage shown = area->background().textureImage();
    ASSERT_EQ(shown.size(), area->viewport()->size());
    const QColor corner = shown.pixelColor(0, 0);
    EXPECT_NE(shown.pixelColor(shown.width() / 2, shown.height() / 2), corner) << "the picture in the middle";
    program->frame()->resize(1200, 800);
    ASSERT_TRUE(waitUntil([area] { return area->background().textureImage().size() == area->viewport()->size(); }));
}

TEST_F(DisplayProgram, FormboardHidesTheNamedClassicBoardAndTilesInALine)
{
    ASSERT_NO_FATAL_FAILURE(start(Which::Formboard));
    const shell::BuiltMenus& menus = program->frame()->menus();
    QAction* hidden =
        menus.action(QStringLiteral("&Display Kumite Individual"), QStringLiteral("&Score Board 1 Classic Name"));
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_TRUE(menus.action(QStringLiteral("&Display Kumite Individual"), QStringLiteral("&Score Board 2  Black"))
                    ->isVisible());

    // two child queue lists, one above the other over the whole area
    program->frame()->resize(1000, 700);
    program->frame()->show();
    ASSERT_TRUE(rt().start(QStringLiteral("BrouseQueueKata1")));
    ASSERT_TRUE(rt().start(QStringLiteral("BrowseQueueEquipos1")));
    // the floating one stands outside the frame
    Procedure* floating = rt().start(QStringLiteral("BrouseQueueKata"));
    ASSERT_TRUE(floating);
    EXPECT_TRUE(floating->frameWidget()->isWindow());
    menus.action(QStringLiteral("&Window"), QStringLiteral("Tile Horizontal"))->trigger();
    const auto subs = program->frame()->mdiArea()->subWindowList();
    ASSERT_EQ(subs.size(), 2);
    EXPECT_EQ(subs[0]->width(), program->frame()->mdiArea()->viewport()->width());
    EXPECT_EQ(subs[0]->y(), 0);
    EXPECT_EQ(subs[1]->y(), subs[0]->height());
}

// The order in force: the tab's, until "&Search" with a text; the search order stays across tabs and timer ticks
// until "&Clear"; a blank search changes nothing.
TEST_F(DisplayProgram, QueueListKeepsTheSearchOrderAcrossTabsUntilClear)
{
    ASSERT_NO_FATAL_FAILURE(start(Which::Formboard));
    addKataEvent(QStringLiteral("B-EVENT"), QStringLiteral("Mat 1"), QStringLiteral("2"));
    addKataEvent(QStringLiteral("A-EVENT"), QStringLiteral("Mat 3"), QStringLiteral("1"));
    addKataEvent(QStringLiteral("C-EVENT"), QStringLiteral("Mat 2"), QStringLiteral("x"));
    auto* list = qobject_cast<ListProcedure*>(rt().start(QStringLiteral("BrouseQueueKata1")));
    ASSERT_TRUE(list);
    auto codes = [list] {
        QStringList out;
        for (const ListRow& r : list->pager().rows())
            out << r.primary().str(f::KE::CODIGOEVENTO).trimmed();
        return out;
    };
    auto query = [list](const QString& text) {
        list->vars().set(list->decl().search.variable, text);
        list->window()->display();
    };

    struct Step {
        const char* action; // "tab N", "search TEXT", "clear", "tick"
        int order;          // the order in force afterwards (-1: the search order)
        QStringList codes;
    };
    const QStringList byCode{"A-EVENT", "B-EVENT", "C-EVENT"}, byTatami{"B-EVENT", "C-EVENT", "A-EVENT"};
    const Step steps[] = {
        {"tab 1", 1, byCode},   // "&2) Event code" sorts by the event code
        {"tab 2", 2, byTatami}, // "&3) Tatami Mat" by the tatami
        {"search ", 2, byTatami}, {"search Mat 2", -1, {}}, {"tab 0", -1, {}}, {"tick", -1, {}},
        {"clear", 0, {}},         {"search zzzz", -1, {}}, // matches nothing: every event is still listed
        {"clear", 0, {}},
    };
    for (const Step& s : steps) {
        const QString a = QString::fromLatin1(s.action);
        SCOPED_TRACE(s.action);
        if (a.startsWith(QLatin1String("tab "))) {
            list->chooseTab(a.mid(4).toInt());
        } else if (a.startsWith(QLatin1String("search "))) {
            query(a.mid(7));
            list->search();
        } else if (a == QLatin1String("clear")) {
            list->clearSearch();
        } else {
            list->window()->post({EventKind::Timer, {}});
        }
        ASSERT_TRUE(waitUntil([list] { return !list->searching(); }));
        EXPECT_EQ(list->order(), s.order);
        EXPECT_EQ(list->pager().rows().size(), 3u);
        if (!s.codes.isEmpty()) {
            EXPECT_EQ(codes(), s.codes);
        }
        if (a == QLatin1String("search Mat 2")) {
            EXPECT_EQ(codes().front(), "C-EVENT") << "the best match first";
        }
    }
    EXPECT_TRUE(valueText(list->vars().get(list->decl().search.variable)).trimmed().isEmpty()) << "Clear empties it";
}

// The team lists order "&8) Team name" by the category; the individual and team lists have a row of six scroll
// buttons that moves the highlight by row and by page, and show their "Queue" (individual) and "Date" cells
// right-aligned.
TEST_F(DisplayProgram, QueueListsOrderScrollAndAlignTheirOwnWay)
{
    ASSERT_NO_FATAL_FAILURE(start(Which::Formboard));
    Table& t = writer->table(t::KumiteEquipo5);
    for (const char* category : {"Junior", "Adulto", "Cadete"}) {
        t.rec().clear();
        t.rec().set(f::KE212::CATEGORIA, QString::fromLatin1(category));
        t.rec().set(f::KE212::QUEUE, QStringLiteral("1"));
        for (const Field& team : {f::KE212::NOMBREDEEQUIPOE1R1A, f::KE212::NOMBREDEEQUIPO2R1R,
                                  f::KE212::NOMBREDEEQUIPOE3R1A, f::KE212::NOMBREDEEQUIPOE4R1R})
            t.rec().set(team, QStringLiteral("Team ") + QString::fromLatin1(category));
        ASSERT_TRUE(t.insert().ok());
    }
    for (const char* name : {"BrowseQueueEquipos", "BrowseQueueEquipos1"}) {
        SCOPED_TRACE(name);
        auto* list = qobject_cast<ListProcedure*>(rt().start(QString::fromLatin1(name)));
        ASSERT_TRUE(list);
        list->chooseTab(7);
        QStringList categories;
        for (const ListRow& r : list->pager().rows())
            categories << r.primary().str(f::KE212::CATEGORIA).trimmed();
        EXPECT_EQ(categories, (QStringList{"Adulto", "Cadete", "Junior"}));

        auto current = [list] { return list->currentRow()->primary().str(f::KE212::CATEGORIA).trimmed(); };
        auto press = [list](const char* control) {
            auto* b = qobject_cast<QAbstractButton*>(list->window()->control(QString::fromLatin1(control)));
            ASSERT_TRUE(b) << control;
            EXPECT_TRUE(b->isVisibleTo(list->frameWidget())) << control;
            b->click();
            QCoreApplication::processEvents();
        };
        const std::pair<const char*, const char*> steps[] = {{"?BROWSE:BOTTOM", "Junior"},   {"?BROWSE:UP", "Cadete"},
                                                             {"?BROWSE:PAGEUP", "Adulto"},   {"?BROWSE:DOWN", "Cadete"},
                                                             {"?BROWSE:PAGEDOWN", "Junior"}, {"?BROWSE:TOP", "Adulto"}};
        EXPECT_EQ(qv::test::listLook(list->decl()).pageTips, qv::test::allPageTips());
        for (const auto& [control, at] : steps) {
            ASSERT_NO_FATAL_FAILURE(press(control));
            EXPECT_EQ(current(), QString::fromLatin1(at)) << control;
        }
        const auto& columns = list->decl().columns;
        EXPECT_EQ(columns[5].title, "Date");
        EXPECT_EQ(columns[5].align, Align::Right);
        EXPECT_EQ(columns[0].align, Align::Left) << "the team lists' Queue";
        // the four team names, one under another, stay inside their row
        ListTableView* view = list->view();
        const int teams = static_cast<int>(columns.size()) - 1;
        ASSERT_EQ(columns.back().title, "Teams");
        for (int row = 0; row < view->model()->rowCount(); ++row)
            EXPECT_EQ(view->model()->index(row, teams).data().toString().count(QLatin1Char('\n')), 3);
        const QStringList overflow = qv::test::cellOverflowFaults(*view, teams);
        EXPECT_TRUE(overflow.isEmpty()) << overflow.join(QLatin1Char('\n')).toStdString();
        list->finish(Response::Cancelled);
    }
    for (const char* name : {"BrowseQueueKKIndividual", "BrowseQueueKKIndividual1"}) {
        SCOPED_TRACE(name);
        auto* list = qobject_cast<ListProcedure*>(rt().start(QString::fromLatin1(name)));
        ASSERT_TRUE(list);
        const auto& columns = list->decl().columns;
        for (int c : {0, 2})
            EXPECT_EQ(columns[static_cast<size_t>(c)].align, Align::Right)
                << columns[static_cast<size_t>(c)].title.toStdString();
        EXPECT_TRUE(list->window()->control(QStringLiteral("?BROWSE:PAGEDOWN")));
        list->finish(Response::Cancelled);
    }
}

// Formboard's lists draw their own headers, headings and controls: the team event lists' headers centred but over
// "Match Result" (and the four-team list's address, division and modality), its director's cells right; the kata
// lists' "Resultados" / "Results" over the slots, the traditional ones' headers centred; the queue lists' highlighted
// event above the list, "Teams" 80 wide, the kata lists' close button at the top right and the others' hidden.
TEST_F(DisplayProgram, FormboardListsDrawTheirOwnHeadersHeadingsAndControls)
{
    ASSERT_NO_FATAL_FAILURE(start(Which::Formboard));
    auto open = [this](const char* name) {
        auto* l = qobject_cast<ListProcedure*>(rt().start(QString::fromLatin1(name)));
        EXPECT_TRUE(l) << name;
        return l;
    };
    // a four-team event and the team its ID relates it to: the four-team list shows that team's coach
    Table& events = writer->table(t::KumiteEquipo5);
    events.rec().clear();
    ASSERT_TRUE(events.insert().ok());
    Table& teams = writer->table(t::Equipos);
    teams.rec().clear();
    teams.rec().set(f::EQU::IDNUMERODEEQUIPO, events.rec().lng(f::KE212::IDNUMERODEEVENTOEQUIPO));
    teams.rec().set(f::EQU::ENTRENADO, QStringLiteral("Sensei Ito"));
    ASSERT_TRUE(teams.insert().ok());
    for (const char* name : {"BrowseEquipo5", "BrowseEquipo3"}) {
        SCOPED_TRACE(name);
        ListProcedure* l = open(name);
        ASSERT_TRUE(l);
        const bool four = QLatin1String(name) == QLatin1String("BrowseEquipo5");
        const auto& columns = l->decl().columns;
        const auto coach = std::ranges::find(columns, QStringLiteral("Coach name"), &ListColumn::title);
        ASSERT_EQ(coach != columns.end(), four);
        if (four) {
            EXPECT_EQ((coach - 1)->title, "Event code");
            const int at = static_cast<int>(coach - columns.begin());
            EXPECT_EQ(l->view()->model()->index(0, at).data().toString().trimmed(), "Sensei Ito");
        }
        for (const ListColumn& c : l->decl().columns) {
            const bool left =
                c.matchResult || (four && (c.title == "Address" || c.title == "Division" || c.title == "Modality"));
            EXPECT_EQ(c.headerAlign, left ? Align::Left : Align::Center) << c.title.toStdString();
            if (c.title == "Event director") {
                EXPECT_EQ(c.align, Align::Right);
            }
        }
        l->finish(Response::Cancelled);
    }
    const std::pair<const char*, const char*> kata[] = {{"BrowseKataEvents", "Resultados"},
                                                        {"BrowseKataEventResultados", "Results"},
                                                        {"BrowseKataEvent", "Results"},
                                                        {"BrowseKataEvent1", "Results"},
                                                        {"BrowseKataEvent11", "Results"}};
    for (const auto& [name, heading] : kata) {
        SCOPED_TRACE(name);
        ListProcedure* l = open(name);
        ASSERT_TRUE(l);
        const bool traditional = l->decl().columns.front().matchResult;
        int slotColumns = 0;
        for (const ListColumn& c : l->decl().columns) {
            const bool slot = c.title.startsWith(QLatin1String("Name")) || c.title.startsWith(QLatin1String("RC"));
            slotColumns += slot;
            EXPECT_EQ(c.group, slot ? QString::fromLatin1(heading) : QString()) << c.title.toStdString();
            if (traditional) {
                EXPECT_EQ(c.headerAlign, Align::Center) << c.title.toStdString();
            }
        }
        EXPECT_EQ(slotColumns, 16);
        l->finish(Response::Cancelled);
    }
    for (const char* name : {"BrouseQueueKata", "BrouseQueueKata1", "BrowseQueueKKIndividual",
                             "BrowseQueueKKIndividual1", "BrowseQueueEquipos", "BrowseQueueEquipos1"}) {
        SCOPED_TRACE(name);
        ListProcedure* l = open(name);
        ASSERT_TRUE(l);
        QWidget* frame = l->frameWidget();
        const QRect list = test::detail::inWindow(l->view(), frame);
        int fields = 0;
        for (QLineEdit* e : frame->findChildren<QLineEdit*>())
            if (e->isReadOnly() && e->isVisibleTo(frame)) {
                ++fields;
                EXPECT_LE(test::detail::inWindow(e, frame).bottom(), list.top())
                    << "the highlighted event above the list";
            }
        EXPECT_GE(fields, 5);
        auto* queue = qobject_cast<QComboBox*>(l->window()->control(QStringLiteral("?QUEUESTATE")));
        ASSERT_TRUE(queue);
        EXPECT_LE(test::detail::inWindow(queue, frame).bottom(), list.top());
        // the list tells the file it browses, the queue state carries no tip; the kata lists' "&TID:" shows the
        // number as a text
        const qv::fw::ControlDecl* browse = l->window()->declOf(QStringLiteral("?BROWSE:1"));
        const qv::fw::ControlDecl* state = l->window()->declOf(QStringLiteral("?QUEUESTATE"));
        ASSERT_TRUE(browse && state);
        EXPECT_TRUE(browse->tip.startsWith(QLatin1String("Browsing the K"))) << browse->tip.toStdString();
        EXPECT_TRUE(state->tip.isEmpty()) << state->tip.toStdString();
        for (const qv::fw::ControlDecl& k : l->decl().window.controls)
            if (k.use == QLatin1String("KE:NUMERODECOMPETICION")) {
                EXPECT_EQ(k.kind, qv::fw::ControlKind::String);
            }
        if (l->decl().columns.back().title == "Teams") {
            EXPECT_EQ(l->decl().columns.back().width, 80);
        }
        QWidget* close = l->window()->control(QStringLiteral("?CLOSE"));
        ASSERT_TRUE(close);
        const bool kataList = QString::fromLatin1(name).startsWith(QLatin1String("BrouseQueueKata"));
        EXPECT_EQ(close->isVisibleTo(frame), kataList);
        if (kataList) {
            const QRect at = test::detail::inWindow(close, frame);
            EXPECT_LT(at.top(), list.top());
            EXPECT_GT(at.left(), frame->width() / 2) << "at the top right";
            EXPECT_EQ(close->toolTip(), QStringLiteral("Close Window"));
        }
        l->finish(Response::Cancelled);
    }
}

// "Katas Competition results" on its timer shows an event another station adds, which comes first in its order,
// without a press of the first-page button; the highlighted event stays highlighted. Each list that reads again on
// its timer has it.
TEST_F(DisplayProgram, AKataListOnItsTimerShowsAnEventAddedAboveItsPage)
{
    ASSERT_NO_FATAL_FAILURE(start(Which::Formboard));
    const std::pair<const char*, int> timers[] = {{"BrowseKataEvents", 200},       {"BrowseKataEventResultados", 200},
                                                  {"BrowseKataEvent1", 0},         {"BrowseKumiteIndividual", 200},
                                                  {"BrowseKumiteIndividual4", 50}, {"BrowseKumiteIndividual41", 200},
                                                  {"BrowseEquipo5", 200},          {"BrouseQueueKata", 50}};
    for (const auto& [name, timer] : timers) {
        auto* l = qobject_cast<ListProcedure*>(rt().start(QString::fromLatin1(name)));
        ASSERT_TRUE(l) << name;
        EXPECT_EQ(l->decl().window.timer, timer) << name;
        l->finish(Response::Cancelled);
    }

    for (int i = 0; i < 3; ++i)
        addKataEvent(QStringLiteral("E%1").arg(i), QStringLiteral("1"), QStringLiteral("1"));
    auto* l = qobject_cast<ListProcedure*>(rt().start(QStringLiteral("BrowseKataEvents")));
    ASSERT_TRUE(l);
    l->down();
    const std::int64_t highlighted = l->currentRow()->rowId();
    const std::int64_t added = addKataEvent(QStringLiteral("LATE"), QStringLiteral("2"), QStringLiteral("1"));
    EXPECT_TRUE(waitUntil([&] {
        return !l->pager().rows().empty() &&
               l->pager().rows().front().primary().lng(f::KE::NUMERODECOMPETICION) == added;
    }));
    EXPECT_EQ(l->currentRow()->rowId(), highlighted);
    EXPECT_EQ(l->pager().current(), 2);
    l->finish(Response::Cancelled);
}

// The next-up event lists: the individual list's last-page and first-page buttons right of the search group, the team
// list's first-page and last-page at the top left, and no ID entry on either's first tab; the kata event lists' six
// under the list.
TEST_F(DisplayProgram, ListsPlaceTheirPageButtonsTheirOwnWay)
{
    ASSERT_NO_FATAL_FAILURE(start(Which::Formboard));
    const struct {
        const char* list;
        bool six;
        const char* place;
    } cases[] = {{"BrowseReadUpKumiteScreen41", false, "right of the search group"},
                 {"BrowseReadUpTEAMScreen4", false, "top left"},
                 {"BrowseKataEvents", true, "under the list"},
                 {"BrowseKataEventResultados", true, "under the list"},
                 {"BrowseKataEvent", true, "under the list"}};
    for (const auto& c : cases) {
        auto* list = qobject_cast<ListProcedure*>(rt().start(QString::fromLatin1(c.list)));
        ASSERT_TRUE(list) << c.list;
        const qv::test::ListLook look = qv::test::listLook(list->decl());
        QStringList firstLast = qv::test::firstLastTips();
        if (QLatin1String(c.list) == QLatin1String("BrowseReadUpKumiteScreen41"))
            std::ranges::reverse(firstLast);
        EXPECT_EQ(look.pageTips, c.six ? qv::test::allPageTips() : firstLast) << c.list;
        EXPECT_EQ(look.pagesAt.toStdString(), c.place) << c.list;
        if (!c.six) {
            EXPECT_FALSE(list->window()->control(QStringLiteral("?KE24:IDNUMERODEEVENTOKINDIVIDUAL"))) << c.list;
        }
        list->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }
}

// The kata event lists at their own places: the result lists' "&View" (and "View Scord Bord") at the right under the
// list, "&Close" under them, the queue state's drop list over the sheet, as wide as each list draws it; the
// traditional lists' "&View" at the left, their competition number right of the search group.
TEST_F(DisplayProgram, TheKataResultListsStandAtTheirOwnPlaces)
{
    ASSERT_NO_FATAL_FAILURE(start(Which::Formboard));
    const struct {
        const char* list;
        qv::fw::At view, change, close, queue;
    } cases[] = {
        {"BrowseKataEvents", {548, 208, 49, 14}, {607, 208, 88, 14}, {646, 229, 49, 14}, {271, 33, 117, 10}},
        {"BrowseKataEventResultados", {407, 208, 49, 14}, {}, {459, 233, 49, 14}, {249, 32, 105, 10}},
        {"BrowseKataEvent", {15, 252, 49, 14}, {}, {477, 274, 49, 14}, {300, 33, 41, 10}},
        {"BrowseKataEvent1", {15, 252, 49, 14}, {}, {477, 274, 49, 14}, {300, 33, 41, 10}},
    };
    auto same = [](qv::fw::At a, qv::fw::At b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        auto* list = qobject_cast<ListProcedure*>(rt().start(QString::fromLatin1(c.list)));
        ASSERT_TRUE(list);
        const qv::fw::ListDecl& d = list->decl();
        const std::pair<QString, qv::fw::At> wanted[] = {
            {d.controls.view, c.view}, {d.controls.change, c.change}, {d.controls.close, c.close}};
        for (const auto& [name, at] : wanted)
            for (const qv::fw::ControlDecl& k : d.window.controls)
                if (k.name == name && at.w > 0) {
                    EXPECT_TRUE(same(k.at, at)) << name.toStdString() << " at " << k.at.x << "," << k.at.y;
                }
        // the queue state's drop list, or the traditional lists' competition number on the first tab
        std::vector<qv::fw::ControlDecl> shown = d.window.controls;
        for (const qv::fw::ControlDecl& k : d.window.controls)
            for (const qv::fw::ControlDecl& tab : k.children)
                shown.insert(shown.end(), tab.children.begin(), tab.children.end());
        const auto queue = std::ranges::find_if(shown, [](const qv::fw::ControlDecl& k) {
            return k.use == QLatin1String("KE:QUEUE") || k.use == QLatin1String("KE:NUMERODECOMPETICION");
        });
        ASSERT_NE(queue, shown.end());
        EXPECT_TRUE(same(queue->at, c.queue)) << queue->at.x << "," << queue->at.y << "," << queue->at.w;
        list->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }
}

// The manual-result, next-up and kata event lists at the places of their own window: the sheet, the search group
// (its entry and buttons inside its frame) and the list on it, the page buttons, "&View", "&Close", the team names and
// the queue state where each window puts them.
TEST_F(DisplayProgram, TheManualResultNextUpAndKataListsStandAtTheirOwnPlaces)
{
    ASSERT_NO_FATAL_FAILURE(start(Which::Formboard));
    using Places = std::vector<std::pair<const char*, qv::fw::At>>;
    const Places manual = {{"?CurrentTab", {4, 4, 504, 246}},
                           {"?BROWSE:1", {8, 58, 492, 173}},
                           {"?FUZZYGROUP", {7, 30, 199, 24}},
                           {"?CLOSE", {458, 254, 49, 14}}};
    const Places teams = {{"?CurrentTab", {4, 4, 520, 257}},
                          {"?BROWSE:1", {8, 62, 507, 175}},
                          {"?FUZZYGROUP", {7, 34, 199, 24}},
                          {"?BROWSE:TOP", {9, 20, 16, 14}},
                          {"?BROWSE:BOTTOM", {28, 20, 16, 14}},
                          {"?VIEW:3", {308, 242, 49, 14}},
                          {"?CLOSE", {467, 266, 49, 14}},
                          {"?QUEUESTATE", {40, 245, 131, 9}},
                          {"KE212:NOMBREDEEQUIPOE1R1A", {276, 26, 80, 10}},
                          {"KE212:NOMBREDEEQUIPO2R1R", {276, 39, 80, 10}},
                          {"KE212:NOMBREDEEQUIPOE3R1A", {435, 26, 80, 10}},
                          {"KE212:NOMBREDEEQUIPOE4R1R", {435, 39, 80, 10}}};
    const std::pair<const char*, Places> lists[] = {
        {"BrowseResultadosManualesKata", manual},
        {"BrowseResultadosManualesIndividual", manual},
        {"BrowseResultadosManualesEquipos", manual},
        {"BrowseReadUpKumiteScreen41",
         {{"?CurrentTab", {4, 1, 530, 313}},
          {"?BROWSE:1", {16, 48, 510, 240}},
          {"?FUZZYGROUP", {15, 20, 199, 24}},
          {"?BROWSE:BOTTOM", {216, 29, 16, 14}},
          {"?BROWSE:TOP", {233, 29, 16, 14}},
          {"?VIEW:3", {15, 294, 49, 14}},
          {"?CLOSE", {484, 318, 49, 14}},
          {"?QUEUESTATE", {410, 30, 120, 10}},
          {"?FUZZYQUERY", {20, 30, 100, 10}},
          {"?FUZZYGO", {123, 29, 42, 12}},
          {"?FUZZYCLEAR", {167, 29, 42, 12}}}},
        {"BrowseReadUpTEAMScreen4", teams},
        {"BrowseReadUpTEAMScreen41", teams},
        {"BrowseKataEvents", {{"?FUZZYGROUP", {10, 23, 199, 24}}}},
        {"BrowseKataEventResultados", {{"?FUZZYGROUP", {7, 23, 199, 24}}}},
        {"BrowseKataEvent1", {{"?FUZZYGROUP", {15, 24, 199, 24}}}},
        {"BrowseKataEvent11", {{"?FUZZYGROUP", {15, 20, 199, 28}}}},
    };
    for (const auto& [name, places] : lists) {
        SCOPED_TRACE(name);
        auto* list = qobject_cast<ListProcedure*>(rt().start(QString::fromLatin1(name)));
        ASSERT_TRUE(list);
        std::vector<qv::fw::ControlDecl> all;
        std::function<void(const std::vector<qv::fw::ControlDecl>&)> collect =
            [&](const std::vector<qv::fw::ControlDecl>& cs) {
                for (const qv::fw::ControlDecl& k : cs) {
                    all.push_back(k);
                    collect(k.children);
                }
            };
        collect(list->decl().window.controls);
        for (const auto& [control, at] : places) {
            const QString wanted = QString::fromLatin1(control);
            const auto k = std::ranges::find_if(all, [&](const qv::fw::ControlDecl& c) {
                return c.name == wanted || (c.name.isEmpty() && c.use == wanted);
            });
            ASSERT_NE(k, all.end()) << control;
            EXPECT_EQ(std::tie(k->at.x, k->at.y, k->at.w, k->at.h), std::tie(at.x, at.y, at.w, at.h)) << control;
        }
        // the search entry and its buttons stand inside the group's frame
        const auto group = std::ranges::find(all, QStringLiteral("?FUZZYGROUP"), &qv::fw::ControlDecl::name);
        ASSERT_NE(group, all.end());
        for (const qv::fw::ControlDecl& k : group->children) {
            EXPECT_GE(k.at.y, group->at.y) << k.name.toStdString();
            EXPECT_LE(k.at.y + k.at.h, group->at.y + group->at.h) << k.name.toStdString();
            EXPECT_LE(k.at.x + k.at.w, group->at.x + group->at.w) << k.name.toStdString();
        }
        // the search entry stands over the sheet, not under it
        QWidget* root = list->window()->widget();
        QWidget* query = list->window()->control(QStringLiteral("?FUZZYQUERY"));
        ASSERT_TRUE(query);
        QWidget* top = root->childAt(query->mapTo(root, query->rect().center()));
        EXPECT_TRUE(top == query || query->isAncestorOf(top)) << (top ? top->metaObject()->className() : "none");
        list->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }
}

// ------------------------------------------------------------------------------------------------ screens

std::int64_t addManual(ThreadContext& ctx, const QString& first, std::int64_t closeFlag)
{
    Table& t = ctx.table(t::ResultadosManual);
    t.rec().clear();
    t.rec().set(f::RM::PRIMERLUGARNOMBRE, first);
    t.rec().set(f::RM::PRIMERLUGARPUNTOSTOTAL, std::int64_t{-3});
    t.rec().set(f::RM::CERRAR, closeFlag);
    EXPECT_TRUE(t.insert().ok());
    return t.rec().lng(f::RM::IDRESULTADOSM);
}

// On every tick a screen reads its record again and shows what is stored; the close flag closes the manual-result
// screens and not the "Next Competitor Up" screens.
TEST_F(DisplayProgram, ScreensFollowTheStoredRecordOnEveryTick)
{
    ASSERT_NO_FATAL_FAILURE(start(Which::Formboard));
    struct Case {
        const char* screen;
        TableId table;
        Field shown;
        Field closeFlag;
        bool closes;
    };
    const Case cases[] = {
        {"PantallaResultadosManualKata", t::ResultadosManual, f::RM::PRIMERLUGARNOMBRE, f::RM::CERRAR, true},
        {"PantallaResultadosManualIndividual", t::ResultadosManual, f::RM::PRIMERLUGARNOMBRE, f::RM::CERRAR, true},
        {"PantallaResultadosManualEquipo", t::ResultadosManual, f::RM::PRIMERLUGARNOMBRE, f::RM::CERRAR, true},
        {"ReadUpKumiteScreen4C1", t::KumiteIndividual, f::KE24::READYCOMPETITORAKA, f::KE24::CERRAR, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Table& t = writer->table(c.table);
        t.rec().clear();
        t.rec().set(c.shown, QStringLiteral("Ana"));
        ASSERT_TRUE(t.insert().ok());
        ThreadContext caller(*program->database());
        caller.table(c.table).rec() = t.rec();
        Procedure* p = rt().call(QString::fromLatin1(c.screen), caller, Request::View, nullptr, {});
        auto* screen = dynamic_cast<DisplayProcedure*>(p);
        ASSERT_TRUE(screen);

        t.rec().set(c.shown, QStringLiteral("Bea"));
        ASSERT_TRUE(t.update().ok());
        ASSERT_TRUE(waitUntil([&] { return screen->record().str(c.shown).trimmed() == "Bea"; }));
        EXPECT_EQ(valueText(screen->vars().get(fieldName(c.shown).section(':', 1))).trimmed(), "Bea");

        t.rec().set(c.closeFlag, std::int64_t{1});
        ASSERT_TRUE(t.update().ok());
        const QString name = QString::fromLatin1(c.screen);
        if (c.closes) {
            EXPECT_TRUE(waitUntil([&] { return !rt().find(name); }));
        } else {
            QTest::qWait(100);
            ASSERT_TRUE(rt().find(name)) << "the close flag does not close it";
            screen->finish(Response::Cancelled);
        }
        QCoreApplication::processEvents();
    }
}

// The texts beside the places' totals stand on the lines the screens give them: the kata screen's "Total:" of places
// 3 and 4 a little apart from their values.
TEST_F(DisplayProgram, ManualScreensSetTheirTotalsTextsOnTheirOwnLines)
{
    ASSERT_NO_FATAL_FAILURE(start(Which::Formboard));
    const struct {
        const char* screen;
        const char* text;
        std::vector<int> ys;
    } cases[] = {
        {"PantallaResultadosManualKata", "Total:", {90, 194, 296, 412}},
        {"PantallaResultadosManualIndividual", "Total:", {36, 139, 242, 344}},
        {"PantallaResultadosManualEquipo", "Puntos:", {84, 194, 304, 410}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        ThreadContext caller(*program->database());
        caller.table(t::ResultadosManual).rec().set(f::RM::IDRESULTADOSM, addManual(*writer, QStringLiteral("Ana"), 0));
        auto* screen = dynamic_cast<DisplayProcedure*>(
            rt().call(QString::fromLatin1(c.screen), caller, Request::View, nullptr, {}));
        ASSERT_TRUE(screen);
        std::vector<int> ys;
        for (const ControlDecl& k : screen->window()->decl().controls)
            if (k.text == QLatin1String(c.text))
                ys.push_back(k.at.y);
        EXPECT_EQ(ys, c.ys);
        screen->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }
}

// "Select Kumite Individual" of each bout list stands on the event tab alone and opens the picker "Select Individual
// competitors"; the event chosen there limits that tab to its bouts.
TEST_F(DisplayProgram, TheBoutListsEventButtonPicksTheEventItsTabShows)
{
    ASSERT_NO_FATAL_FAILURE(start(Which::Formboard));
    std::int64_t events[2] = {};
    for (std::int64_t& e : events) {
        Table& ev = writer->table(t::KumiteIndividual);
        ev.rec().clear();
        ev.rec().set(f::KE24::CODIGODEEVENTO, QStringLiteral("OPEN"));
        ASSERT_TRUE(ev.insert().ok());
        e = ev.rec().lng(f::KE24::IDNUMERODEEVENTOKINDIVIDUAL);
        Table& sb = writer->table(t::ScoreBoard);
        sb.rec().clear();
        sb.rec().set(f::SB::IDNUMERODEEVENTOKINDIVIDUAL, e);
        ASSERT_TRUE(sb.insert().ok());
    }
    const std::pair<const char*, int> lists[] = {
        {"BrowseScoreBoard", 1}, {"BrowseScoreBoardView1", 2}, {"BrowseScoreBoardViewName", 2}};
    for (const auto& [name, eventTab] : lists) {
        SCOPED_TRACE(name);
        messages.clear();
        auto* list = qobject_cast<ListProcedure*>(rt().start(QString::fromLatin1(name)));
        ASSERT_TRUE(list);
        QWidget* pick = list->window()->control(QStringLiteral("?SELECTEVENT"));
        ASSERT_TRUE(pick);
        for (int tab = 0; tab < 10; ++tab) {
            list->chooseTab(tab);
            EXPECT_EQ(pick->isVisibleTo(list->window()->widget()), tab == eventTab) << "tab " << tab + 1;
        }
        list->chooseTab(eventTab);
        EXPECT_TRUE(list->pager().rows().empty()) << "no event chosen yet";
        list->window()->post({EventKind::Accepted, QStringLiteral("?SELECTEVENT")});
        auto* picker = qobject_cast<ListProcedure*>(rt().find(QStringLiteral("SelectKumiteIndividual1")));
        ASSERT_TRUE(picker) << "not error 30";
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(picker->frameWidget()->windowTitle(), QStringLiteral("Select Individual competitors"));
        ASSERT_EQ(picker->pager().rows().size(), 2u);
        while (picker->currentRow() &&
               picker->currentRow()->primary().lng(f::KE24::IDNUMERODEEVENTOKINDIVIDUAL) != events[1])
            picker->down();
        picker->selectRecord();
        QCoreApplication::processEvents();
        EXPECT_FALSE(rt().find(QStringLiteral("SelectKumiteIndividual1")));
        ASSERT_EQ(list->pager().rows().size(), 1u);
        EXPECT_EQ(list->pager().rows().front().primary().lng(f::SB::IDNUMERODEEVENTOKINDIVIDUAL), events[1]);
        list->finish(Response::Cancelled);
    }
}

TEST(Ticker, MovesLeftAndComesBackFromTheRightEdgeFiftyPixelsAfterItsEnd)
{
    struct Case {
        int x;         // before the tick
        int textWidth; //
        int bandWidth, bandHeight, textHeight;
        int x2, y2; // after it
    };
    const Case cases[] = {
        {500, 3000, 500, 40, 30, 499, 5},     // moves one pixel left, stands in the middle
        {-3049, 3000, 500, 40, 30, -3050, 5}, // its end 50 pixels past the left edge: not yet
        {-3050, 3000, 500, 40, 30, 500, 5},   // one more: in again at the right edge
        {0, 100, 300, 21, 30, -1, -4},        // a band lower than the text: the text's middle on the band's
    };
    for (const Case& c : cases) {
        displays::Ticker t{c.x, 0};
        t.tick(c.textWidth, c.textHeight, c.bandWidth, c.bandHeight);
        EXPECT_EQ(t.x, c.x2) << c.x;
        EXPECT_EQ(t.y, c.y2) << c.x;
    }
    EXPECT_TRUE(QString::fromLatin1(displays::kTickerText).endsWith(QLatin1String("Gear")));
}

// A list of manual results opens the screen of the highlighted record to look at it (double click, Enter) and
// never inserts: the Insert key adds nothing.
TEST_F(DisplayProgram, ManualResultListOnlyOpensItsScreenToLook)
{
    ASSERT_NO_FATAL_FAILURE(start(Which::Formboard));
    addManual(*writer, QStringLiteral("Ana"), 0);
    auto* list = qobject_cast<ListProcedure*>(rt().start(QStringLiteral("BrowseResultadosManualesEquipos")));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->pager().rows().size(), 1u);
    QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    QCoreApplication::sendEvent(list->view(), &insert);
    EXPECT_FALSE(rt().find(QStringLiteral("PantallaResultadosManualEquipo")));
    std::int64_t n = 0;
    ASSERT_TRUE(writer->table(t::ResultadosManual).count(n).ok());
    EXPECT_EQ(n, 1);

    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(list->view(), &enter);
    Procedure* screen = rt().find(QStringLiteral("PantallaResultadosManualEquipo"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->request(), Request::View);
    EXPECT_TRUE(screen->frameWidget()->isWindow()) << "a screen of its own, outside the frame";
    screen->finish(Response::Cancelled);
}

} // namespace
