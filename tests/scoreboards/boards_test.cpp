// The scoreboard windows over a bout record on a temporary data folder: every member opens and closes on the close
// flag, a display writes nothing, the tick's marks and flags reach the window, and time-up sounds once.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <tuple>

#include "database/fields/ScoreBoard.h"
#include "database/fields/States.h"
#include "framework/builder.h"
#include "framework/flags.h"
#include "framework/list.h"
#include "framework/list_view.h"
#include "scoreboards/boards.h"
#include "support/app_fixture.h"
#include "support/window_checks.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;

namespace {

class BoardsTest : public test::AppTest {
protected:
    void SetUp() override
    {
        previous = QDir::currentPath();
        ASSERT_NO_FATAL_FAILURE(openApp(dictionary(), {"ScoreBoard", "KumiteIndividual", "KumiteEquipo5", "States"},
                                        QStringLiteral("Boards.INI")));
        QDir::setCurrent(dir.path()); // the clocks keep their settings in the data folder
        registerBoards();
        caller = std::make_unique<ThreadContext>(*database);
        writer = std::make_unique<ThreadContext>(*database);
        Table& sb = writer->table(t::ScoreBoard);
        ASSERT_TRUE(sb.open().ok());
        sb.rec().applyDefaults();
        sb.rec().set(f::SB::FULLNAMEAO, QStringLiteral("Sora Ao"));
        sb.rec().set(f::SB::FULLNAMEAKA, QStringLiteral("Rin Aka"));
        sb.rec().set(f::SB::CERRAR, 0);
        ASSERT_TRUE(sb.insert().ok());
        caller->table(t::ScoreBoard).rec() = sb.rec();
    }
    virtual void registerBoards()
    {
        boards::registerArenadeskScoreboards(*rt);
        boards::registerClassicScoreboards(*rt);
    }
    void TearDown() override
    {
        for (Procedure* p : rt->openProcedures())
            p->finish(Response::Cancelled);
        QCoreApplication::processEvents();
        QDir::setCurrent(previous);
    }

    boards::ScoreboardDisplay* open(const char* name)
    {
        auto* p = dynamic_cast<boards::ScoreboardDisplay*>(
            rt->call(QString::fromLatin1(name), *caller, Request::View, nullptr, {}));
        EXPECT_TRUE(p) << name;
        return p;
    }
    void store(const std::function<void(Record&)>& change)
    {
        Table& sb = writer->table(t::ScoreBoard);
        change(sb.rec());
        ASSERT_TRUE(sb.update().ok());
    }
    static void tick(Procedure* p) { p->window()->post({EventKind::Timer, {}}); }
    static bool visible(Procedure* p, const QString& control)
    {
        QWidget* w = p->window()->control(control);
        return w && !w->isHidden();
    }

    // Opens each screen over a bout whose AKA hantei is set, ticks it once and checks it.
    template <class Look, std::size_t N>
    void checkScreens(const Look (&looks)[N], void (*check)(boards::ScoreboardDisplay*, const Look&))
    {
        store([](Record& r) { r.set(f::SB::HANTEYAKA, 1); });
        caller->table(t::ScoreBoard).rec() = writer->table(t::ScoreBoard).rec();
        for (const Look& l : looks) {
            SCOPED_TRACE(l.screen);
            boards::ScoreboardDisplay* p = open(l.screen);
            tick(p);
            check(p, l);
            p->finish(Response::Cancelled);
            QCoreApplication::processEvents();
        }
    }

    // Opens each case's window and checks the declaration of its control.
    template <class Case, std::size_t N, class Check> void checkDecls(const Case (&cases)[N], Check check)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.window) + " " + c.control);
            boards::ScoreboardDisplay* p = open(c.window);
            ASSERT_TRUE(p);
            const ControlDecl* d = p->window()->declOf(QString::fromLatin1(c.control));
            ASSERT_TRUE(d);
            check(*d, c);
            p->finish(Response::Cancelled);
            QCoreApplication::processEvents();
        }
    }

    QString previous;
    std::unique_ptr<ThreadContext> caller, writer;
};

// The result display programs' screens, apart: their team screen shares its name with Arenadesk's.
class ScreensTest : public BoardsTest {
protected:
    void registerBoards() override { boards::registerDisplayScreens(*rt); }
};

struct Look {
    const char* screen;
    int points;       // the points' size in points
    At go, stop;      // "GO" and "STOP" in the design's dialog units
    bool teamBoxes;   // shikkaku and the winner boxes "Ao Win:" / "Aka Win:"
    int centred = -1; // 1: opens in the middle of its area where no place is kept, 0: where the platform puts it
};

// Each screen's points, "GO"/"STOP" and check boxes as its design gives them; the team screens never show a hantei
// box, whatever the record holds.
std::tuple<int, int, int, int> place(const At& a)
{
    return {a.x, a.y, a.w, a.h};
}

void checkLook(boards::ScoreboardDisplay* p, const Look& l)
{
    ASSERT_TRUE(p);
    const BuiltWindow& w = *p->window();
    EXPECT_EQ(w.declOf(QStringLiteral("?SB:PUNTOAO"))->font.size, l.points);
    EXPECT_EQ(w.declOf(QStringLiteral("?SB:PUNTOAKA"))->font.size, l.points);
    EXPECT_EQ(place(w.declOf(QStringLiteral("?GO"))->at), place(l.go));
    EXPECT_EQ(place(w.declOf(QStringLiteral("?STOP"))->at), place(l.stop));
    if (l.centred >= 0) {
        EXPECT_EQ((w.decl().flags & Center) != 0, l.centred == 1);
    }
    auto* win = qobject_cast<QAbstractButton*>(w.control(QStringLiteral("?WIN:AO")));
    EXPECT_EQ(win != nullptr, l.teamBoxes);
    if (l.teamBoxes) {
        EXPECT_EQ(win->text(), QStringLiteral("Ao Win:"));
        EXPECT_EQ(qobject_cast<QAbstractButton*>(w.control(QStringLiteral("?WIN:AKA")))->text(),
                  QStringLiteral("Aka Win:"));
        for (const char* hantey : {"?HANTEY:AO", "?HANTEY:AKA"})
            EXPECT_TRUE(w.control(QString::fromLatin1(hantey))->isHidden()) << hantey;
    } else {
        EXPECT_FALSE(w.control(QStringLiteral("?HANTEY:AKA"))->isHidden());
    }
}

// The senshu and penalty marks are drawn round: on the shown window the corner of a mark's box keeps the colour
// under it, its centre the mark's fill.
struct Screen {
    const char* screen;
};

void checkRoundMarks(boards::ScoreboardDisplay* p, const Screen&)
{
    ASSERT_TRUE(p);
    QWidget* root = p->window()->widget();
    const QImage shot = root->grab().toImage();
    for (const char* name : {"?SENSHU:AKA", "?MARK:AO:0"}) {
        SCOPED_TRACE(name);
        QWidget* mark = p->window()->control(QString::fromLatin1(name));
        ASSERT_TRUE(mark && !mark->isHidden());
        const QRect r(mark->mapTo(root, QPoint(0, 0)), mark->size());
        const QColor fill = WindowBuilder::colorOf(p->window()->declOf(QString::fromLatin1(name))->background);
        EXPECT_EQ(shot.pixelColor(r.center()), fill);
        EXPECT_NE(shot.pixelColor(r.topLeft() + QPoint(1, 1)), fill);
        EXPECT_NE(shot.pixelColor(r.bottomRight() - QPoint(1, 1)), fill);
    }
}

TEST_F(BoardsTest, SenshuAndPenaltyMarksAreRound)
{
    store([](Record& r) {
        r.set(f::SB::C2AO, 1);
        r.set(f::SB::SENSHUAKA, 1);
    });
    const Screen screens[] = {{"UpdateScoreBoard"},
                              {"UpdateScoreBoard1"},
                              {"PantallaScoreBoardClasico"},
                              {"UpDateEquipoScoreBoardPantalla1"}};
    checkScreens(screens, checkRoundMarks);
}

TEST_F(ScreensTest, SenshuAndPenaltyMarksAreRound)
{
    store([](Record& r) {
        r.set(f::SB::C2AO, 1);
        r.set(f::SB::SENSHUAKA, 1);
    });
    const Screen screens[] = {{"UpDateScoreBoard2"},
                              {"UpdateScoreBoard1"},
                              {"UpDateScoreBoardClasicName"},
                              {"UpDateEquipoScoreBoardPantalla"}};
    checkScreens(screens, checkRoundMarks);
}

TEST_F(BoardsTest, ArenadeskAndBoutwallScreensFollowTheirDesigns)
{
    const Look looks[] = {
        {"UpdateScoreBoard", 90, {177, 100, 126, 60}, {177, 100, 126, 60}, false, 0},
        {"UpdateScoreBoard1", 90, {12, 233, 92, 30}, {110, 233, 92, 30}, false, 0},
        {"PantallaScoreBoardClasico", 90, {180, 99, 124, 61}, {180, 99, 124, 61}, false, 0},
        {"UpDateEquipoScoreBoardPantalla1", 80, {226, 86, 116, 63}, {226, 86, 116, 63}, true, 1},
        {"UpDateEquipoScoreBoardPantalla", 80, {226, 86, 116, 63}, {226, 86, 116, 63}, true, 1},
    };
    checkScreens(looks, checkLook);
}

// The named classic screen places its penalty circles and its AKA band a little apart from the classic screen's.
TEST_F(ScreensTest, NamedClassicPlacesItsPenaltiesApart)
{
    struct Case {
        const char* window;
        const char* control;
        int x, y;
    };
    const Case cases[] = {
        {"UpDateScoreBoardClasicName", "?MARK:AO:0", 9, 298},
        {"UpDateScoreBoardClasicName", "?MARK:AO:4", 157, 298},
        {"UpDateScoreBoardClasicName", "?MARK:AKA:1", 650, 298},
        {"UpDateScoreBoardClasicName", "?MARK:AKA:5", 683, 327},
        {"UpDateScoreBoardClasicName", "?SB:PAISAKA:2", 51, 208}, // the winner's country, never shown
        {"UpDateScoreBoard2", "?MARK:AO:0", 5, 298},
        {"UpDateScoreBoard2", "?MARK:AKA:5", 717, 327},
    };
    checkDecls(cases,
               [](const ControlDecl& d, const Case& c) { EXPECT_EQ(std::pair(d.at.x, d.at.y), std::pair(c.x, c.y)); });
}

// The classic screens' hantei rule: a bout that opens with AKA's hantei disables AO's box; a click on a box sets the
// other side's box by the click and shows the stored bout again; nothing is written. The black screen has no rule.
TEST_F(ScreensTest, TheClassicScreensHanteiBoxSetsTheOtherSidesBox)
{
    store([](Record& r) { r.set(f::SB::HANTEYAKA, 1); });
    caller->table(t::ScoreBoard).rec() = writer->table(t::ScoreBoard).rec();
    const std::pair<const char*, bool> screens[] = {
        {"UpDateScoreBoard2", true}, {"UpDateScoreBoardClasicName", true}, {"UpdateScoreBoard1", false}};
    for (const auto& [name, rules] : screens) {
        SCOPED_TRACE(name);
        boards::ScoreboardDisplay* p = open(name);
        ASSERT_TRUE(p);
        auto box = [&](const char* control) {
            return qobject_cast<QAbstractButton*>(p->window()->control(QString::fromLatin1(control)));
        };
        ASSERT_TRUE(box("?HANTEY:AO") && box("?HANTEY:AKA"));
        EXPECT_EQ(box("?HANTEY:AO")->isEnabled(), !rules);
        EXPECT_TRUE(box("?HANTEY:AKA")->isEnabled());
        if (rules) {
            box("?HANTEY:AKA")->click(); // cleared: AO's box is enabled again
            QCoreApplication::processEvents();
            EXPECT_TRUE(box("?HANTEY:AO")->isEnabled());
            EXPECT_TRUE(box("?HANTEY:AKA")->isChecked()) << "the box shows the bout as stored";
            box("?HANTEY:AO")->click(); // ticked: AKA's box is disabled
            QCoreApplication::processEvents();
            EXPECT_FALSE(box("?HANTEY:AKA")->isEnabled());
            EXPECT_FALSE(box("?HANTEY:AO")->isChecked());
        }
        p->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }
    Table& sb = writer->table(t::ScoreBoard);
    ASSERT_TRUE(sb.fetch(k::SB::KEYIDCOMBATE).ok());
    EXPECT_EQ(sb.rec().lng(f::SB::HANTEYAKA), 1);
    EXPECT_EQ(sb.rec().lng(f::SB::HANTEYAO), 0);
}

// The blue half of the classic and team screens starts left of the window, where the design puts it.
TEST_F(ScreensTest, TheBlueHalfStartsLeftOfTheWindow)
{
    for (const char* name : {"UpDateScoreBoard2", "UpDateEquipoScoreBoardPantalla"}) {
        SCOPED_TRACE(name);
        boards::ScoreboardDisplay* p = open(name);
        ASSERT_TRUE(p);
        const std::vector<ControlDecl>& controls = p->window()->decl().controls;
        ASSERT_FALSE(controls.empty());
        EXPECT_EQ(controls.front().kind, ControlKind::Box);
        EXPECT_EQ(controls.front().at.x, -4);
        p->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }
}

TEST_F(ScreensTest, TheResultScreensShowTheirPointsIn120PointType)
{
    const Look looks[] = {
        {"UpDateScoreBoard2", 120, {214, 265, 116, 63}, {214, 265, 116, 63}, false},
        {"UpdateScoreBoard1", 90, {111, 223, 92, 33}, {12, 223, 91, 33}, false},
        {"UpDateEquipoScoreBoardPantalla", 120, {226, 86, 116, 63}, {226, 86, 116, 63}, true},
    };
    checkScreens(looks, checkLook);
}

TEST_F(BoardsTest, EveryMemberShowsTheBoutAndClosesOnTheCloseFlag)
{
    for (const char* name : {"UpdateScoreBoard", "UpdateScoreBoard1", "UpdateScoreBoard11", "UpdateScoreBoard3",
                             "UpDateEquipoScoreBoardPantalla", "UpDateEquipoScoreBoardPantalla1",
                             "PantallaScoreBoardClasico", "PantallaScoreBoardClasicoFloatingWindow"}) {
        SCOPED_TRACE(name);
        store([](Record& r) { r.set(f::SB::CERRAR, 0); });
        boards::ScoreboardDisplay* p = open(name);
        ASSERT_TRUE(p);
        store([](Record& r) { r.set(f::SB::FULLNAMEAKA, QStringLiteral("Mei Aka")); });
        tick(p);
        EXPECT_EQ(p->window()->displayedText(QStringLiteral("?SB:FULLNAMEAKA")).trimmed(), "Mei Aka");
        store([](Record& r) { r.set(f::SB::CERRAR, 1); });
        tick(p);
        QCoreApplication::processEvents();
        EXPECT_FALSE(rt->find(QString::fromLatin1(name))) << "closed by the close flag";
    }
}

// The kumite display's classic screens name their hantei and kiken boxes (the AO kiken box has no text) and show
// each text whole.
TEST_F(BoardsTest, ClassicBoxesCarryTheirTexts)
{
    const std::pair<const char*, const char*> boxes[] = {
        {"?HANTEY:AO", "HanteyAO"}, {"?HANTEY:AKA", "Hantey Aka"}, {"?KIKEN:AO", ""}, {"?KIKEN:AKA", "KikenAka"}};
    for (const char* name : {"PantallaScoreBoardClasico", "PantallaScoreBoardClasicoFloatingWindow"}) {
        SCOPED_TRACE(name);
        boards::ScoreboardDisplay* p = open(name);
        ASSERT_TRUE(p);
        for (const auto& [control, text] : boxes) {
            auto* b = qobject_cast<QAbstractButton*>(p->window()->control(QString::fromLatin1(control)));
            ASSERT_TRUE(b) << control;
            EXPECT_EQ(b->text(), QString::fromLatin1(text)) << control;
        }
        for (const QString& fault : test::cutTextFaults(*p->window()))
            EXPECT_FALSE(fault.contains(QLatin1String("HANTEY:")) || fault.contains(QLatin1String("KIKEN:")))
                << fault.toStdString();
        p->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }
}

// The floating twin places its halves, points, senshu circles and side labels by its own table, in its own size; the
// classic display keeps its own; Arenadesk's twins of the model take their own clock panels.
TEST_F(BoardsTest, TwinsTakeTheirOwnPlaces)
{
    struct Case {
        const char* window;
        const char* control;
        At at;
    };
    const Case cases[] = {
        {"PantallaScoreBoardClasicoFloatingWindow", "?SB:PUNTOAO", {144, 171, 187, 126}},
        {"PantallaScoreBoardClasicoFloatingWindow", "?SB:PUNTOAKA", {337, 171, 202, 126}},
        {"PantallaScoreBoardClasicoFloatingWindow", "?SENSHU:AO", {70, 208, 29, 25}},
        {"PantallaScoreBoardClasicoFloatingWindow", "?SENSHU:AKA", {586, 208, 29, 25}},
        {"PantallaScoreBoardClasico", "?SB:PUNTOAO", {139, 171, 199, 126}},
        {"PantallaScoreBoardClasico", "?SENSHU:AO", {57, 211, 29, 25}},
        {"UpdateScoreBoard11", "?CLOCK", {432, 167, 202, 70}},
        {"UpdateScoreBoard3", "?CLOCK", {170, 89, 341, 79}},
    };
    checkDecls(cases, [](const ControlDecl& d, const Case& c) {
        EXPECT_EQ(std::tie(d.at.x, d.at.y, d.at.w, d.at.h), std::tie(c.at.x, c.at.y, c.at.w, c.at.h));
    });
}

// UpdateScoreBoard3 shows one "Category" label where the model shows two.
TEST_F(BoardsTest, TheSecondDisplayShowsOneCategoryLabel)
{
    struct Labels {
        const char* window;
        QStringList shown, notShown;
    };
    const Labels labels[] = {
        {"UpdateScoreBoard3", {"Category"}, {"Category 1", "Category 2"}},
        {"UpdateScoreBoard", {"Category 1", "Category 2"}, {"Category"}},
    };
    for (const Labels& l : labels) {
        SCOPED_TRACE(l.window);
        boards::ScoreboardDisplay* p = open(l.window);
        ASSERT_TRUE(p);
        QStringList texts;
        for (const ControlDecl& c : p->window()->decl().controls)
            texts << c.text;
        for (const QString& t : l.shown)
            EXPECT_TRUE(texts.contains(t)) << t.toStdString();
        for (const QString& t : l.notShown)
            EXPECT_FALSE(texts.contains(t)) << t.toStdString();
    }
}

TEST_F(BoardsTest, ABoutAlreadyClosedClosesTheDisplayAtOnce)
{
    store([](Record& r) { r.set(f::SB::CERRAR, 1); });
    caller->table(t::ScoreBoard).rec() = writer->table(t::ScoreBoard).rec();
    (void)rt->call(QStringLiteral("UpdateScoreBoard"), *caller, Request::View, nullptr, {});
    QCoreApplication::processEvents();
    EXPECT_FALSE(rt->find(QStringLiteral("UpdateScoreBoard")));
}

TEST_F(BoardsTest, ADisplayWritesNothing)
{
    boards::ScoreboardDisplay* p = open("UpDateEquipoScoreBoardPantalla");
    ASSERT_TRUE(p);
    store([](Record& r) {
        r.set(f::SB::STOPSTART, 0);
        r.set(f::SB::SBSTOP, 1);
        r.set(f::SB::TIMER1FLAG, 0);
    });
    Table& sb = writer->table(t::ScoreBoard);
    const std::int64_t version = sb.rec().version();
    for (int i = 0; i < 20; ++i)
        tick(p);
    p->window()->post({EventKind::CloseWindow, {}});
    QCoreApplication::processEvents();
    ASSERT_TRUE(sb.fetch(k::SB::KEYIDCOMBATE).ok());
    EXPECT_EQ(sb.rec().version(), version) << "the record was written";
    EXPECT_EQ(sb.rec().lng(f::SB::STOPSTART), 0);
    EXPECT_EQ(sb.rec().lng(f::SB::TIMER1FLAG), 0);
    EXPECT_EQ(caller->table(t::ScoreBoard).rec().lng(f::SB::STOPSTART), 1) << "the caller's buffer is left alone";
}

TEST_F(BoardsTest, MarksSenshuAndFlagsFollowTheRecord)
{
    if (!QFileInfo::exists(kSystemFlagFolder))
        GTEST_SKIP() << "no flag pictures on this machine";
    (void)layOutFlags(dir.path());

    boards::ScoreboardDisplay* p = open("UpdateScoreBoard");
    ASSERT_TRUE(p);
    store([](Record& r) {
        r.set(f::SB::C2AO, 1);
        r.set(f::SB::H1AKA, 2); // only exactly 1 shows
        r.set(f::SB::SENSHUAO, DecimalValue(50, 2));
        r.set(f::SB::SENSHUAKA, 1);
        r.set(f::SB::COUNTRYAO, QStringLiteral("mexico"));
        r.set(f::SB::COUNTRYAKA, QStringLiteral("Mexico"));
        r.set(f::SB::STOPSTART, 0);
    });
    tick(p);
    EXPECT_TRUE(visible(p, "?MARK:AO:0"));
    EXPECT_FALSE(visible(p, "?MARK:AKA:4"));
    EXPECT_FALSE(visible(p, "?SENSHU:AO"));
    EXPECT_TRUE(visible(p, "?SENSHU:AKA"));
    EXPECT_TRUE(visible(p, "?FLAG:AO"));
    EXPECT_FALSE(visible(p, "?FLAG:AKA")) << "letter case counts";
    EXPECT_TRUE(visible(p, "?GO"));
    EXPECT_FALSE(visible(p, "?STOP"));

    store([](Record& r) {
        r.set(f::SB::COUNTRYAO, QStringLiteral("olympic")); // in the table, no picture in the folder
        r.set(f::SB::COUNTRYAKA, QStringLiteral("iraq"));
        r.set(f::SB::SBSTOP, 1);
    });
    tick(p);
    EXPECT_FALSE(visible(p, "?FLAG:AO"));
    EXPECT_TRUE(visible(p, "?FLAG:AKA"));
    EXPECT_TRUE(visible(p, "?TIMEUP"));
    EXPECT_FALSE(visible(p, "?GO"));
    EXPECT_FALSE(visible(p, "?STOP"));
    EXPECT_TRUE(p->clock().isStopped());
}

TEST_F(BoardsTest, EightPointsBlinkGreenOnTheWindow)
{
    boards::ScoreboardDisplay* p = open("UpdateScoreBoard1");
    ASSERT_TRUE(p);
    store([](Record& r) {
        r.set(f::SB::PUNTOAKA, 8);
        r.set(f::SB::WINNERBYOR, 1);
    });
    QWidget* points = p->window()->control(QStringLiteral("?SB:PUNTOAKA"));
    ASSERT_TRUE(points);
    const QColor own = points->palette().color(QPalette::WindowText);
    for (int i = 0; i < 3; ++i)
        tick(p);
    EXPECT_EQ(points->palette().color(QPalette::WindowText), QColor(Qt::green));
    tick(p);
    tick(p);
    EXPECT_EQ(points->palette().color(QPalette::WindowText), own);
}

TEST_F(BoardsTest, FlagFilesStayInTheFlagFolder)
{
    QDir(dir.path()).mkdir(QStringLiteral("Flag"));
    QFile secret(dir.filePath(QStringLiteral("secret.gif")));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.close();
    QFile usa(dir.filePath(QStringLiteral("Flag/USA.GIF")));
    ASSERT_TRUE(usa.open(QIODevice::WriteOnly));
    usa.close();
    EXPECT_TRUE(boards::flagFile(dir.path(), QStringLiteral("../secret")).isEmpty());
    EXPECT_TRUE(boards::flagFile(dir.path(), QStringLiteral("..\\secret")).isEmpty());
    EXPECT_TRUE(boards::flagFile(dir.path(), QStringLiteral("peru")).isEmpty()) << "no picture";
    EXPECT_FALSE(boards::flagFile(dir.path(), QStringLiteral("usa   ")).isEmpty());
}

// A new store's States holds every country the displays show a flag for, spelled as they look it up: a country
// picked there finds its flag picture in a data folder whose flags were laid out.
TEST_F(BoardsTest, ANewStoresCountriesAreTheOnesWithAFlag)
{
    Table& states = writer->table(t::States);
    ASSERT_TRUE(states.open().ok());
    states.set(-1);
    QStringList names;
    while (states.next().ok())
        names << states.rec().str(f::STA::NAME).trimmed();
    QStringList shown;
    for (int i = 0; i < boards::kCountries; ++i)
        if (qstrcmp(boards::countryName(i), "olympic") != 0) // no picture of it is laid out
            shown << QString::fromLatin1(boards::countryName(i));
    EXPECT_EQ(names, shown);
    if (!QFileInfo::exists(kSystemFlagFolder))
        GTEST_SKIP() << "no flag pictures on this machine";
    (void)layOutFlags(dir.path());
    for (const QString& name : std::as_const(names))
        EXPECT_FALSE(boards::flagFile(dir.path(), name).isEmpty()) << name.toStdString();
}

TEST_F(BoardsTest, OpenedMidBoutTheClockShowsTheOperatorsTime)
{
    store([](Record& r) {
        r.set(f::SB::TIMER1STARTTIME, 120);
        r.set(f::SB::STOPSTART, 1);
        r.set(f::SB::STOPWATCHMI, 4150); // stopped with 41 seconds showing
    });
    caller->table(t::ScoreBoard).rec() = writer->table(t::ScoreBoard).rec();
    boards::ScoreboardDisplay* p = open("PantallaScoreBoardClasico");
    ASSERT_TRUE(p);
    EXPECT_EQ((p->clock().ClockGetTime() - 1) / 100, 41) << "the seconds shown";
}

TEST_F(BoardsTest, TimeUpSoundsOnce)
{
    store([](Record& r) { r.set(f::SB::TIMER1STARTTIME, 0); });
    caller->table(t::ScoreBoard).rec() = writer->table(t::ScoreBoard).rec();
    boards::ScoreboardDisplay* p = open("UpdateScoreBoard1");
    ASSERT_TRUE(p);
    int sounds = 0;
    clock::ClockServices services;
    services.playSound = [&](const QString&) { ++sounds; };
    p->clock().setServices(services);
    store([](Record& r) { r.set(f::SB::STOPSTART, 0); }); // the operator's clock runs on and on
    QTest::qWait(2500);
    EXPECT_EQ(sounds, 1);
    EXPECT_TRUE(visible(p, "?GO"));
}

// The result displays' classic and team bout lists find a bout by the ID typed into their first tab's entry; a
// character typed on the list does not step through the IDs.
class BoardListsTest : public BoardsTest {
protected:
    void registerBoards() override { boards::registerDisplayScoreboards(*rt); }
};

TEST_F(BoardListsTest, TheFirstTabLocatesThroughItsIdEntry)
{
    std::vector<std::int64_t> ids = {caller->table(t::ScoreBoard).rec().lng(f::SB::IDCOMBATE)};
    Table& sb = writer->table(t::ScoreBoard);
    for (int i = 0; i < 12; ++i) {
        sb.rec().clear();
        sb.rec().applyDefaults();
        ASSERT_TRUE(sb.insert().ok());
        ids.push_back(sb.rec().lng(f::SB::IDCOMBATE));
    }
    for (const auto& [name, label] :
         {std::pair{"BrowseScoreBoard", "ID Combat:"}, std::pair{"BrowseEquipo4ScoreBoard7", "ID Combate:"}}) {
        SCOPED_TRACE(name);
        auto* l = qobject_cast<ListProcedure*>(rt->start(QString::fromLatin1(name)));
        ASSERT_TRUE(l);
        ASSERT_TRUE(l->currentRow());
        const std::int64_t top = l->currentRow()->primary().lng(f::SB::IDCOMBATE);
        EXPECT_EQ(top, ids.back()) << "the newest bout first";
        QKeyEvent one(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
        QCoreApplication::sendEvent(l->view(), &one);
        EXPECT_EQ(l->currentRow()->primary().lng(f::SB::IDCOMBATE), top) << "typing on the list moves nothing";

        const QString entry = QStringLiteral("?SB:IDCOMBATE");
        ASSERT_TRUE(l->window()->control(entry));
        EXPECT_TRUE(l->window()->control(entry)->isVisible());
        keyIn(l, entry, QString::number(ids[1]));
        l->window()->post({EventKind::Accepted, entry});
        ASSERT_TRUE(l->currentRow());
        EXPECT_EQ(l->currentRow()->primary().lng(f::SB::IDCOMBATE), ids[1]);
        l->finish(Response::Cancelled);
        QCoreApplication::processEvents();
    }
}

} // namespace
