// Procedures and how they run: the registry, error 30, a called window suspending its caller and answering
// through a callback, the access hook, window positions kept in the settings file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QtTest/QTest>
#include <QMdiArea>
#include <QScreen>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <memory>
#include <optional>
#include <stdexcept>

#include "framework/mdi_frame.h"
#include "framework/runtime.h"
#include "support/app_fixture.h"

using namespace qv;
using namespace qv::fw;

namespace {

class Plain : public Procedure {
public:
    Plain(Runtime& rt, db::ThreadContext& ctx, QString name) : Procedure(rt, ctx), name_(std::move(name)) {}
    QString name() const override { return name_; }
    int timerTicks = 0;

protected:
    WindowDecl declaration() const override
    {
        WindowDecl w;
        w.procedure = name_;
        w.caption = name_;
        w.at = {0, 0, 200, 100};
        w.flags = SystemMenu | Resizable;
        w.timer = 1;
        w.controls = {button(QStringLiteral("?OK"), QStringLiteral("&OK"), {4, 80, 40, 14})};
        return w;
    }
    void takeTimer() override { ++timerTicks; }

private:
    QString name_;
};

// A window of the frame's MDI area, `w` by `h` dialog units.
class Child : public Procedure {
public:
    Child(Runtime& rt, db::ThreadContext& ctx, QString name, int w, int h, unsigned flags)
        : Procedure(rt, ctx), name_(std::move(name)), w_(w), h_(h), flags_(flags)
    {
    }
    QString name() const override { return name_; }

protected:
    WindowDecl declaration() const override
    {
        WindowDecl w;
        w.procedure = name_;
        w.caption = name_;
        w.at = {0, 0, w_, h_};
        w.flags = SystemMenu | MdiChild | flags_;
        w.controls = {button(QStringLiteral("?OK"), QStringLiteral("&OK"), {4, h_ - 18, 40, 14})};
        return w;
    }

private:
    QString name_;
    int w_, h_;
    unsigned flags_;
};

// A window that opens `opens` on its own thread while it sets itself up, as a form opens the picker of its first field.
class Opener : public Child {
public:
    Opener(Runtime& rt, db::ThreadContext& ctx, QString name, QString opens)
        : Child(rt, ctx, std::move(name), 300, 160, Resizable), opens_(std::move(opens))
    {
    }

protected:
    void init() override { call(opens_, db::Request::Select, {}); }

private:
    QString opens_;
};

// A window that refreshes on its timer and meets, while `failure` is set, the failure a read of a lost server reports.
class Refresher : public Plain {
public:
    using Plain::Plain;
    static inline std::optional<db::Status> failure;

protected:
    WindowDecl declaration() const override
    {
        WindowDecl w = Plain::declaration();
        w.timer = 0; // refreshed by the test's ticks alone
        return w;
    }
    void takeTimer() override
    {
        if (failure)
            ctx().reportError(*failure);
    }
};

class Procedures : public test::AppTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(openApp(schema, {}, QStringLiteral("Test.INI")));
        ini = dir.filePath(QStringLiteral("Test.INI"));
        for (const char* n : {"First", "Second"})
            rt->registerProcedure(QString::fromLatin1(n), [n](Runtime& r, db::ThreadContext& c) {
                return std::make_unique<Plain>(r, c, QString::fromLatin1(n));
            });
    }

    // `name` opens a window of its own of `w` by `h` with `flags`.
    void registerChild(const char* name, int w, int h, unsigned flags)
    {
        rt->registerProcedure(QString::fromLatin1(name), [=](Runtime& r, db::ThreadContext& c) {
            return std::make_unique<Child>(r, c, QString::fromLatin1(name), w, h, flags);
        });
    }

    QString ini;
};

TEST_F(Procedures, AnUnwrittenProcedureAnswersErrorThirty)
{
    EXPECT_EQ(rt->start(QStringLiteral("ReportNothing")), nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Procedure not defined");
    EXPECT_EQ(messages[0].text, "The Procedure ReportNothing has not been defined.");

    db::ThreadContext ctx(*database);
    db::Response answer = db::Response::None;
    rt->call(QStringLiteral("UpdateNothing"), ctx, db::Request::Change, nullptr, [&](db::Response r) { answer = r; });
    EXPECT_EQ(answer, db::Response::Cancelled);
    EXPECT_EQ(ctx.globalResponse, db::Response::Cancelled);
    EXPECT_EQ(ctx.globalRequest, db::Request::None);
}

TEST_F(Procedures, ACalledWindowSuspendsItsCallerUntilItAnswers)
{
    Procedure* first = rt->start(QStringLiteral("First"));
    ASSERT_TRUE(first);
    db::Response answer = db::Response::None;
    first->call(QStringLiteral("Second"), db::Request::Select, [&](db::Response r) { answer = r; });
    Procedure* second = rt->find(QStringLiteral("Second"));
    ASSERT_TRUE(second);
    EXPECT_EQ(&second->ctx(), &first->ctx()) << "called directly: the caller's thread context";
    EXPECT_EQ(second->request(), db::Request::Select);
    EXPECT_TRUE(first->isSuspended());
    EXPECT_FALSE(first->frameWidget()->isEnabled());

    // a second chain goes on meanwhile, on a thread context of its own
    Procedure* other = rt->start(QStringLiteral("Second"));
    ASSERT_TRUE(other);
    EXPECT_NE(&other->ctx(), &first->ctx());

    second->finish(db::Response::Completed);
    EXPECT_EQ(answer, db::Response::Completed);
    EXPECT_FALSE(first->isSuspended());
    EXPECT_TRUE(first->frameWidget()->isEnabled());
    EXPECT_EQ(first->ctx().globalResponse, db::Response::Completed);
}

// A message box titled "Validation" shows the information icon; any other shows none.
TEST_F(Procedures, AValidationMessageShowsTheInformationIcon)
{
    rt->setAnswerer({}); // the real boxes
    for (const auto& [title, icon] : {std::pair{QStringLiteral("Validation"), QMessageBox::Information},
                                      std::pair{QStringLiteral("Value Error"), QMessageBox::NoIcon}}) {
        SCOPED_TRACE(title.toStdString());
        (*rt).show({title, QStringLiteral("Done"), {}, false});
        QMessageBox* box = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->windowTitle() == title && b->isVisible())
                box = b;
        ASSERT_TRUE(box);
        EXPECT_EQ(box->icon(), icon);
        box->close();
        QCoreApplication::processEvents();
    }
}

TEST_F(Procedures, ANameIsRegisteredOnlyOnce)
{
    auto factory = [](Runtime& r, db::ThreadContext& c) { return std::make_unique<Plain>(r, c, QStringLiteral("x")); };
    EXPECT_THROW(rt->registerProcedure(QStringLiteral("first"), factory), std::logic_error);
    EXPECT_THROW(rt->registerProcedure(QString(), factory), std::logic_error);
    EXPECT_EQ(rt->registeredNames(), (QStringList{QStringLiteral("FIRST"), QStringLiteral("SECOND")}));
}

// An answer (of a called window or of a message) for a caller that has finished, or is gone, is dropped.
TEST_F(Procedures, AnAnswerForAFinishedCallerIsDropped)
{
    db::ThreadContext station(*database); // outlives the caller: its called window still runs on it
    for (bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed);
        Procedure* first = rt->call(QStringLiteral("First"), station, db::Request::None, nullptr, {});
        ASSERT_TRUE(first);
        int answers = 0;
        first->call(QStringLiteral("Second"), db::Request::Select, [&](db::Response) { ++answers; });
        Procedure* second = rt->find(QStringLiteral("Second"));
        ASSERT_TRUE(second);
        first->finish(db::Response::Cancelled);
        if (destroyed)
            QCoreApplication::processEvents(); // the runtime destroys the finished caller
        second->finish(db::Response::Completed);
        EXPECT_EQ(answers, 0);
        QCoreApplication::processEvents();
    }

    Procedure* first = rt->start(QStringLiteral("First"));
    ASSERT_TRUE(first);
    int answers = 0;
    first->call(QStringLiteral("Second"), db::Request::Select, [&](db::Response) { ++answers; });
    rt->find(QStringLiteral("Second"))->finish(db::Response::Completed);
    EXPECT_EQ(answers, 1) << "an open caller gets its answer";
    first->ask({QStringLiteral("Question"), QStringLiteral("Sure?"), {}, false}, [&](int) { ++answers; });
    EXPECT_EQ(answers, 2);
    first->finish(db::Response::Completed);
    first->ask({QStringLiteral("Question"), QStringLiteral("Sure?"), {}, false}, [&](int) { ++answers; });
    EXPECT_EQ(answers, 2);
}

// A started procedure's thread context outlives it while a window it called still runs on it, and goes with the
// last procedure on it; the runtime may end with such a chain open.
TEST_F(Procedures, AThreadContextLivesAsLongAsItsLastProcedure)
{
    Procedure* first = rt->start(QStringLiteral("First"));
    ASSERT_TRUE(first);
    auto token = std::make_shared<int>(0); // held by the context: tells when it is destroyed
    std::weak_ptr<int> context = token;
    first->ctx().setErrorHandler([token](const db::ErrorReport&) {});
    token.reset();
    int answers = 0;
    first->call(QStringLiteral("Second"), db::Request::Select, [&](db::Response) { ++answers; });
    Procedure* second = rt->find(QStringLiteral("Second"));
    ASSERT_TRUE(second);
    first->finish(db::Response::Cancelled);
    QCoreApplication::processEvents(); // the runtime destroys the finished caller
    ASSERT_FALSE(context.expired()) << "the called window still runs on its caller's context";
    EXPECT_EQ(rt->openProcedures(), QList<Procedure*>{second});

    // it goes on working there: it calls in turn, and answers
    second->call(QStringLiteral("First"), db::Request::Change);
    Procedure* third = rt->find(QStringLiteral("First"));
    ASSERT_TRUE(third);
    EXPECT_EQ(&third->ctx(), &second->ctx());
    third->finish(db::Response::Completed);
    EXPECT_EQ(second->ctx().globalResponse, db::Response::Completed);
    second->finish(db::Response::Completed);
    EXPECT_EQ(answers, 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(context.expired()) << "gone with its last procedure";

    // the runtime ends while a chain is open: the called window goes before the context it runs on
    first = rt->start(QStringLiteral("First"));
    ASSERT_TRUE(first);
    first->call(QStringLiteral("Second"), db::Request::Select);
    first->finish(db::Response::Cancelled);
    rt.reset();
}

TEST_F(Procedures, TheAccessHookKeepsARefusedWindowShut)
{
    rt->setAccessCheck([](const QString& p) { return p != QLatin1String("Second"); });
    EXPECT_EQ(rt->start(QStringLiteral("Second")), nullptr);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(rt->start(QStringLiteral("First")));
}

TEST_F(Procedures, WindowPositionsAreKeptInTheSectionOfTheProcedure)
{
    Procedure* p = rt->start(QStringLiteral("First"));
    ASSERT_TRUE(p);
    p->frameWidget()->setGeometry(40, 50, 420, 310);
    p->finish(db::Response::Completed);
    rt->settings().sync();
    QSettings saved(ini, QSettings::IniFormat);
    EXPECT_EQ(saved.value(QStringLiteral("First/Width")).toInt(), 420);
    EXPECT_EQ(saved.value(QStringLiteral("First/Height")).toInt(), 310);
    EXPECT_EQ(saved.value(QStringLiteral("First/Maximize")).toInt(), 0);
    for (const char* k : {"XPos", "YPos", "Minimize"})
        EXPECT_TRUE(saved.contains(QStringLiteral("First/") + QString::fromLatin1(k))) << k;

    Procedure* again = rt->start(QStringLiteral("First"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->frameWidget()->size(), QSize(420, 310));
    again->frameWidget()->resize(10, 10);
    EXPECT_GT(again->frameWidget()->width(), 10) << "never smaller than designed";
}

// However it was placed (the area's own cascade, a saved position, a saved size), a window opened in the MDI area
// lies in its free room when it fits there; a larger one stands at the top left, and only a resizable one shrinks,
// never below its design size.
// A failure met while the answer to a question is taken (a delete the file refuses once "Yes" is pressed) is shown
// over the frame, not over the question, which closes and would take it along unseen.
TEST_F(Procedures, AFailureMetWhileAQuestionIsAnsweredStaysOnScreen)
{
    QMdiArea area;
    area.show();
    rt->setMdiArea(&area);
    rt->setAnswerer({});
    const QString failure = QStringLiteral("The file /data/Competidor is not a database or is damaged.");
    (*rt).show({QStringLiteral("Delete"), QStringLiteral("Delete the record?"), {QStringLiteral("&Yes")}}, [&](int) {
        rt->reportError({db::ErrorCode::NotADatabase, QStringLiteral("Damaged Data File"), failure, {}});
    });
    auto box = [](const QString& text) -> QMessageBox* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->text() == text && b->isVisible())
                return b;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->text() == text && b->isVisible())
                return b;
        return nullptr;
    };
    QMessageBox* question = box(QStringLiteral("Delete the record?"));
    ASSERT_TRUE(question);
    question->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(question));
    question->buttons().front()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QMessageBox* shown = box(failure);
    ASSERT_TRUE(shown) << "the failure vanished with the question";
    EXPECT_EQ(shown->parentWidget(), &area);
    shown->close();
    rt->setMdiArea(nullptr);
}

// A window whose refreshes meet a lost server tells it once, however many refreshes meet it, and the message goes by
// itself at the first refresh that goes through; each window tells its own. Outside a refresh every failure is told.
TEST_F(Procedures, ALostServerIsToldOncePerRefreshingWindowAndGoesWhenARefreshWorks)
{
    for (const char* n : {"Wall", "Queue"})
        rt->registerProcedure(QString::fromLatin1(n), [n](Runtime& r, db::ThreadContext& c) {
            return std::make_unique<Refresher>(r, c, QString::fromLatin1(n));
        });
    rt->setAnswerer({});
    const QString lost = QStringLiteral("The connection to the database server desk@db:5432/t was lost.");
    auto shown = [&] {
        int n = 0;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible() && b->text().startsWith(lost))
                ++n;
        return n;
    };
    Procedure* wall = rt->start(QStringLiteral("Wall"));
    Procedure* queue = rt->start(QStringLiteral("Queue"));
    ASSERT_TRUE(wall && queue);
    Refresher::failure = db::Status{db::ErrorCode::ServerLost, lost, {}};
    auto tick = [](Procedure* p, int times) {
        for (int i = 0; i < times; ++i)
            p->window()->post({EventKind::Timer, {}});
        QCoreApplication::processEvents();
    };
    tick(wall, 12);
    EXPECT_EQ(shown(), 1) << "one message for the wall's twelve refreshes";
    tick(queue, 3);
    EXPECT_EQ(shown(), 2) << "and one of the queue's own";

    Refresher::failure.reset();
    tick(wall, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shown(), 1) << "the wall's message went with its first good refresh";
    tick(queue, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shown(), 0);

    // the server goes again: told again, once
    Refresher::failure = db::Status{db::ErrorCode::ServerLost, lost, {}};
    tick(wall, 4);
    EXPECT_EQ(shown(), 1);
    Refresher::failure.reset();

    // a failure outside a refresh (an action of the user) met while that message is open: one failure, one box
    const db::ErrorReport byHand{db::ErrorCode::ServerLost, QStringLiteral("File Error"), lost, {}};
    rt->reportError(byHand);
    EXPECT_EQ(shown(), 1);
    wall->finish(db::Response::Cancelled);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shown(), 0) << "a closed window's message goes with it";
    // with none open it is told, once until it is answered, also when a refresh meets it meanwhile
    rt->reportError(byHand);
    rt->reportError(byHand);
    EXPECT_EQ(shown(), 1);
    Refresher::failure = db::Status{db::ErrorCode::ServerLost, lost, {}};
    tick(queue, 2);
    EXPECT_EQ(shown(), 1);
    Refresher::failure.reset();
    queue->finish(db::Response::Cancelled);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shown(), 1) << "the user's message stays to be read";
    for (QWidget* w : QApplication::allWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible())
            b->close();
}

// A held file fails a panel's writes while its reads go on: refreshes that fail and refreshes that go through take
// turns, and the window tells the failure once, in the box it opened first, until that box is answered.
TEST_F(Procedures, AFailureMetAgainAfterAGoodRefreshIsToldInTheSameBox)
{
    rt->registerProcedure(QStringLiteral("Panel"), [](Runtime& r, db::ThreadContext& c) {
        return std::make_unique<Refresher>(r, c, QStringLiteral("Panel"));
    });
    rt->setAnswerer({});
    const QString held = QStringLiteral("Another station or program is writing to the bout's file.");
    auto shown = [&] {
        int n = 0;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible() && b->text().startsWith(held))
                ++n;
        return n;
    };
    Procedure* panel = rt->start(QStringLiteral("Panel"));
    ASSERT_TRUE(panel);
    for (int second = 0; second < 5; ++second) {
        Refresher::failure = db::Status{db::ErrorCode::Busy, held, {}};
        panel->window()->post({EventKind::Timer, {}});
        QCoreApplication::processEvents();
        Refresher::failure.reset();
        for (int i = 0; i < 3; ++i)
            panel->window()->post({EventKind::Timer, {}});
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(shown(), 1) << "five failed writes between good reads, one box";
    for (QWidget* w : QApplication::allWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible())
            b->close();
    Refresher::failure = db::Status{db::ErrorCode::Busy, held, {}};
    panel->window()->post({EventKind::Timer, {}});
    QCoreApplication::processEvents();
    Refresher::failure.reset();
    EXPECT_EQ(shown(), 1) << "answered, the next failure is told again";
    for (QWidget* w : QApplication::allWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible())
            b->close();
    panel->finish(db::Response::Cancelled);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(Procedures, AWindowOpenedInTheMdiAreaIsPlacedToFitIt)
{
    QMdiArea area;
    area.resize(700, 500);
    area.show();
    rt->setMdiArea(&area);
    const struct {
        const char* name;
        int w, h;
        unsigned flags;
    } kinds[] = {{"Small", 200, 120, Resizable}, {"Fixed", 200, 120, 0}, {"Huge", 600, 400, Resizable}};
    for (const auto& k : kinds)
        registerChild(k.name, k.w, k.h, k.flags);
    const QRect room = area.viewport()->rect();

    // the area cascades each new window further to the bottom right
    std::vector<Procedure*> open;
    for (int i = 0; i < 12; ++i) {
        open.push_back(rt->start(QStringLiteral("Small")));
        ASSERT_TRUE(open.back());
        EXPECT_TRUE(room.contains(open.back()->frameWidget()->geometry())) << "window " << i;
    }
    for (Procedure* p : open)
        p->finish(db::Response::Completed);

    // a saved place past the bottom right; a saved size larger than the room
    for (const char* name : {"Small", "Fixed"}) {
        SCOPED_TRACE(name);
        rt->settings().beginGroup(QString::fromLatin1(name));
        rt->settings().setValue(QStringLiteral("XPos"), 650);
        rt->settings().setValue(QStringLiteral("YPos"), 460);
        rt->settings().setValue(QStringLiteral("Width"), 900);
        rt->settings().setValue(QStringLiteral("Height"), 300);
        rt->settings().endGroup();
        Procedure* p = rt->start(QString::fromLatin1(name));
        ASSERT_TRUE(p);
        const QRect g = p->frameWidget()->geometry();
        EXPECT_TRUE(room.contains(g)) << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
        p->finish(db::Response::Completed);
    }

    // larger than the room even at its design size: at the top left, as large as designed
    Procedure* huge = rt->start(QStringLiteral("Huge"));
    ASSERT_TRUE(huge);
    QWidget* sub = huge->frameWidget();
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    EXPECT_GE(sub->width(), room.width());
    EXPECT_GE(sub->height(), room.height());
    EXPECT_GE(huge->window()->widget()->width(), huge->window()->widget()->minimumWidth());
    huge->finish(db::Response::Completed);
    rt->setMdiArea(nullptr);
}

// A window declared at the top left opens there where no place is saved, whatever window stands there already; a
// saved place goes first, and a window declared without a place is placed by the area where it overlaps least.
TEST_F(Procedures, AWindowDeclaredAtTheTopLeftOpensThereOverAnotherOne)
{
    QMdiArea area;
    area.resize(900, 600);
    area.show();
    rt->setMdiArea(&area);
    registerChild("Opening", 200, 120, Resizable | AtOrigin);
    registerChild("Corner", 200, 120, Resizable | AtOrigin);
    registerChild("Anywhere", 200, 120, Resizable);
    Procedure* first = rt->start(QStringLiteral("Opening"));
    ASSERT_TRUE(first);
    ASSERT_EQ(first->frameWidget()->pos(), QPoint(0, 0));

    Procedure* anywhere = rt->start(QStringLiteral("Anywhere"));
    ASSERT_TRUE(anywhere);
    EXPECT_NE(anywhere->frameWidget()->pos(), QPoint(0, 0)) << "the area's own placing";
    Procedure* corner = rt->start(QStringLiteral("Corner"));
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->frameWidget()->pos(), QPoint(0, 0));
    corner->frameWidget()->move(120, 80); // the user moves it: the place is kept
    corner->finish(db::Response::Completed);
    corner = rt->start(QStringLiteral("Corner"));
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->frameWidget()->pos(), QPoint(120, 80));
    for (Procedure* p : rt->openProcedures())
        p->finish(db::Response::Completed);
    rt->setMdiArea(nullptr);
}

// A window declared centred opens in the middle of the area it opens in (the frame's area, or the screen for a window
// of its own) while no place is saved for it; moved and closed, it opens again where it was left.
TEST_F(Procedures, AWindowDeclaredCentredOpensInTheMiddleOfItsArea)
{
    QMdiArea area;
    area.resize(900, 600);
    area.show();
    rt->setMdiArea(&area);
    registerChild("Middle", 200, 120, Center);
    auto expectCentred = [](Procedure* p, const QRect& room) {
        ASSERT_TRUE(p);
        const QPoint off = p->frameWidget()->geometry().center() - room.center();
        EXPECT_LE(std::abs(off.x()), 1) << p->frameWidget()->pos().x();
        EXPECT_LE(std::abs(off.y()), 1) << p->frameWidget()->pos().y();
    };
    Procedure* p = rt->start(QStringLiteral("Middle"));
    expectCentred(p, QRect(QPoint(), area.viewport()->size()));
    p->frameWidget()->move(30, 20);
    p->finish(db::Response::Completed);
    p = rt->start(QStringLiteral("Middle"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->frameWidget()->pos(), QPoint(30, 20));
    p->finish(db::Response::Completed);

    rt->setMdiArea(nullptr);
    rt->settings().remove(QStringLiteral("Middle"));
    p = rt->start(QStringLiteral("Middle"));
    ASSERT_TRUE(p);
    expectCentred(p, p->frameWidget()->screen()->availableGeometry());
    p->finish(db::Response::Completed);
}

// A window of the MDI area has the buttons its declaration gives it (one that can neither grow nor be maximised has no
// maximise button), and opens in front of the window that called it, behind the ones it opens as it starts.
TEST_F(Procedures, AnMdiWindowHasItsDeclaredButtonsAndStandsInFrontOfItsCaller)
{
    QMdiArea area;
    area.resize(900, 600);
    area.show();
    rt->setMdiArea(&area);
    const struct {
        const char* name;
        unsigned flags;
        bool maximise;
    } kinds[] = {{"Fixed", 0, false}, {"Sizable", Resizable, true}, {"Big", Resizable | Maximizable, true}};
    for (const auto& k : kinds)
        registerChild(k.name, 500, 300, k.flags);
    rt->registerProcedure(QStringLiteral("Opener"), [](Runtime& r, db::ThreadContext& c) {
        return std::make_unique<Opener>(r, c, QStringLiteral("Opener"), QStringLiteral("Fixed"));
    });
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        Procedure* p = rt->start(QString::fromLatin1(k.name));
        ASSERT_TRUE(p);
        auto* sub = qobject_cast<QMdiSubWindow*>(p->frameWidget());
        ASSERT_TRUE(sub);
        EXPECT_EQ(sub->windowFlags().testFlag(Qt::WindowMaximizeButtonHint), k.maximise);
        EXPECT_TRUE(sub->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_TRUE(sub->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        p->finish(db::Response::Completed);
    }

    // the list, the form it calls, the picker the form opens as it starts: front to back, picker, form, list
    Procedure* list = rt->start(QStringLiteral("Big"));
    ASSERT_TRUE(list);
    db::ThreadContext& ctx = list->ctx();
    Procedure* form = rt->call(QStringLiteral("Opener"), ctx, db::Request::Insert, list, {});
    ASSERT_TRUE(form);
    Procedure* picker = rt->find(QStringLiteral("Fixed"));
    ASSERT_TRUE(picker);
    const QList<QMdiSubWindow*> order = area.subWindowList(QMdiArea::StackingOrder); // back to front
    const auto at = [&](Procedure* p) { return order.indexOf(qobject_cast<QMdiSubWindow*>(p->frameWidget())); };
    EXPECT_LT(at(list), at(form));
    EXPECT_LT(at(form), at(picker));
    picker->finish(db::Response::Cancelled);
    form->finish(db::Response::Cancelled);
    list->finish(db::Response::Cancelled);
    rt->setMdiArea(nullptr);
}

// A called window (a picker) closing gives the front back to its caller, in the frame's area and on the desktop
// alike, whatever window was active before the caller: the next click or key lands in the caller. So does a window
// started from another one, when it closes while it is the active one; a window that closes on its own while the user
// is in another one leaves the front where it is.
TEST_F(Procedures, TheCallerTakesTheFrontBackWhenItsCalledWindowCloses)
{
    QMdiArea area;
    area.resize(700, 500);
    area.show();
    rt->setMdiArea(&area);
    for (const char* name : {"Hub", "Form", "Picker"})
        registerChild(name, 200, 120, Resizable);
    Procedure* hub = rt->start(QStringLiteral("Hub"));
    Procedure* form = rt->start(QStringLiteral("Form"));
    ASSERT_TRUE(hub && form);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        area.setActiveSubWindow(static_cast<QMdiSubWindow*>(form->frameWidget()));
        form->window()->control(QStringLiteral("?OK"))->setFocus();
        form->call(QStringLiteral("Picker"), db::Request::Select);
        Procedure* picker = rt->find(QStringLiteral("Picker"));
        ASSERT_TRUE(picker);
        EXPECT_EQ(area.currentSubWindow(), picker->frameWidget());
        picker->finish(round == 0 ? db::Response::Completed : db::Response::Cancelled);
        QCoreApplication::processEvents();
        EXPECT_EQ(area.currentSubWindow(), form->frameWidget());
    }
    // a called window closing on its own (a board at its close flag) while the user works in another window takes
    // no front from that one
    form->call(QStringLiteral("Picker"), db::Request::View);
    Procedure* board = rt->find(QStringLiteral("Picker"));
    ASSERT_TRUE(board);
    area.setActiveSubWindow(static_cast<QMdiSubWindow*>(hub->frameWidget()));
    board->finish(db::Response::Completed);
    QCoreApplication::processEvents();
    EXPECT_EQ(area.currentSubWindow(), hub->frameWidget()) << "closed on its own";

    // a window started from the form (a report's preview, maximised) closing gives the front back to the form too
    area.setActiveSubWindow(static_cast<QMdiSubWindow*>(form->frameWidget()));
    Procedure* started = rt->start(QStringLiteral("Picker"));
    ASSERT_TRUE(started);
    started->frameWidget()->showMaximized();
    QCoreApplication::processEvents();
    started->finish(db::Response::Completed);
    QCoreApplication::processEvents();
    EXPECT_EQ(area.currentSubWindow(), form->frameWidget()) << "started";

    hub->finish(db::Response::Completed);
    form->finish(db::Response::Completed);
    rt->setMdiArea(nullptr);

    // top-level windows: the caller is raised and activated again
    Procedure* first = rt->start(QStringLiteral("First"));
    Procedure* other = rt->start(QStringLiteral("Second"));
    ASSERT_TRUE(first && other);
    first->frameWidget()->activateWindow();
    first->call(QStringLiteral("Second"), db::Request::Select);
    Procedure* called = nullptr;
    for (Procedure* p : rt->openProcedures())
        if (p != other && p->name() == QLatin1String("Second"))
            called = p;
    ASSERT_TRUE(called);
    other->frameWidget()->activateWindow(); // the user went there before, and is in the called window now
    called->frameWidget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == called->frameWidget(); }, 1000));
    called->finish(db::Response::Cancelled);
    QCoreApplication::processEvents();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == first->frameWidget(); }, 1000));
    first->finish(db::Response::Completed);
    other->finish(db::Response::Completed);
}

// A window the user left maximised stays so: the window it opens (a form, a picker) takes the state while it is open
// and gives it back as it closes, down the chain; a window that was not maximised is not maximised by a maximised one
// closing over it.
TEST_F(Procedures, AMaximisedWindowIsMaximisedAgainWhenTheWindowItOpenedCloses)
{
    QMdiArea area;
    area.resize(900, 600);
    area.show();
    rt->setMdiArea(&area);
    for (const char* name : {"List", "Form", "Picker"})
        registerChild(name, 300, 160, Resizable | Maximizable);
    auto sub = [](Procedure* p) { return qobject_cast<QMdiSubWindow*>(p->frameWidget()); };
    Procedure* list = rt->start(QStringLiteral("List"));
    ASSERT_TRUE(list);
    sub(list)->showMaximized();
    Procedure* form = rt->call(QStringLiteral("Form"), list->ctx(), db::Request::Change, list, {});
    ASSERT_TRUE(form);
    Procedure* picker = rt->call(QStringLiteral("Picker"), form->ctx(), db::Request::Select, form, {});
    ASSERT_TRUE(picker);
    picker->finish(db::Response::Cancelled);
    QCoreApplication::processEvents();
    EXPECT_TRUE(sub(form)->isMaximized());
    form->finish(db::Response::Completed);
    QCoreApplication::processEvents();
    EXPECT_TRUE(sub(list)->isMaximized());

    // the user tiles the windows while the form is up: the list stays normal when the form closes
    form = rt->call(QStringLiteral("Form"), list->ctx(), db::Request::Change, list, {});
    ASSERT_TRUE(form);
    ASSERT_TRUE(sub(form)->isMaximized());
    tileWindows(&area);
    form->finish(db::Response::Completed);
    QCoreApplication::processEvents();
    EXPECT_FALSE(sub(list)->isMaximized()) << "left normal";

    sub(list)->showNormal();
    Procedure* preview = rt->call(QStringLiteral("Form"), list->ctx(), db::Request::View, list, {});
    ASSERT_TRUE(preview);
    sub(preview)->showMaximized();
    preview->finish(db::Response::Cancelled);
    QCoreApplication::processEvents();
    EXPECT_FALSE(sub(list)->isMaximized());
    list->finish(db::Response::Completed);
    rt->setMdiArea(nullptr);
}

// A window whose saved place is a normal one (the user tiled the windows the last time it was up) opened over a
// maximised window is maximised as a whole, covering the area; closed maximised, it keeps its saved normal place.
TEST_F(Procedures, AWindowSavedNormalOpensWhollyMaximisedOverAMaximisedOne)
{
    QMdiArea area;
    area.resize(900, 600);
    area.show();
    rt->setMdiArea(&area);
    for (const char* name : {"List", "Form"})
        registerChild(name, 300, 160, Resizable | Maximizable);
    auto sub = [](Procedure* p) { return qobject_cast<QMdiSubWindow*>(p->frameWidget()); };
    const QRect place(450, 300, 460, 300);
    rt->settings().beginGroup(QStringLiteral("Form"));
    rt->settings().setValue(QStringLiteral("XPos"), place.x());
    rt->settings().setValue(QStringLiteral("YPos"), place.y());
    rt->settings().setValue(QStringLiteral("Width"), place.width());
    rt->settings().setValue(QStringLiteral("Height"), place.height());
    rt->settings().setValue(QStringLiteral("Maximize"), 0);
    rt->settings().endGroup();
    Procedure* list = rt->start(QStringLiteral("List"));
    ASSERT_TRUE(list);
    sub(list)->showMaximized();
    Procedure* form = rt->call(QStringLiteral("Form"), list->ctx(), db::Request::Insert, list, {});
    ASSERT_TRUE(form);
    QCoreApplication::processEvents();
    EXPECT_TRUE(sub(form)->isMaximized());
    EXPECT_EQ(sub(form)->geometry(), area.viewport()->rect()) << "the whole area, not the saved place";
    form->finish(db::Response::Completed);
    list->finish(db::Response::Completed);
    rt->setMdiArea(nullptr);

    rt->settings().sync();
    QSettings saved(ini, QSettings::IniFormat);
    EXPECT_EQ(saved.value(QStringLiteral("Form/Maximize")).toInt(), 1);
    EXPECT_EQ(QRect(saved.value(QStringLiteral("Form/XPos")).toInt(), saved.value(QStringLiteral("Form/YPos")).toInt(),
                    saved.value(QStringLiteral("Form/Width")).toInt(),
                    saved.value(QStringLiteral("Form/Height")).toInt()),
              place)
        << "the normal place kept";
}

} // namespace
