// A bout operator window on a temporary data folder: one event (individual or team) and one bout of it, a caller
// context as the list that opens the window has it and another station's context; the event's table can be made to
// fail its reads or writes (support/faulty_backend.h).
#pragma once

#include <QDir>
#include <QtTest/QTest>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "database/fields/ScoreBoard.h"
#include "framework/form.h"
#include "support/app_fixture.h"
#include "support/faulty_backend.h"
#include "support/host_procedure.h"

namespace qv::test {

// A picker the test answers in place of the real one (rt->find gives it); it counts how often it opened.
class CountedPicker : public Host {
public:
    CountedPicker(fw::Runtime& rt, db::ThreadContext& ctx, QString name, int& opened)
        : Host(rt, ctx), name_(std::move(name))
    {
        ++opened;
    }
    QString name() const override { return name_; }

private:
    QString name_;
};

class BoutWindowFixture : public AppTest {
protected:
    // Puts counted pickers in place of the procedures `names`.
    void stubPickers(std::initializer_list<const char*> names)
    {
        for (const char* n : names) {
            const QString name = QString::fromLatin1(n);
            rt->registerProcedure(name, [this, name](fw::Runtime& r, db::ThreadContext& c) {
                return std::make_unique<CountedPicker>(r, c, name, opened[name]);
            });
        }
    }
    // The cursor leaves `control` and comes back to it.
    static void arrive(fw::Procedure* p, const QString& control)
    {
        p->window()->post({fw::EventKind::FocusLost, control});
        p->window()->post({fw::EventKind::Selected, control});
    }

    // The bout's event: its table (by type and by name), its number field and key, and the ScoreBoard field holding it.
    struct BoutEventTable {
        db::TableId table;
        const char* name;
        db::Field id;
        db::Key key;
        db::Field boutEventId;
    };

    // Opens the folder, registers the windows, stores the event `fill` describes and one bout of it (close flag 1).
    // The store is the folder's files behind the fault switches, or `store`.
    void setUpBout(const BoutEventTable& event, void (*registerWindows)(fw::Runtime&),
                   const std::function<void(db::Record&)>& fill, std::unique_ptr<db::Backend> store = nullptr)
    {
        event_ = event;
        previous = QDir::currentPath();
        FaultyBackend::table = event.name;
        FaultyBackend::heal();
        ASSERT_NO_FATAL_FAILURE(openApp(db::dictionary(), {"ScoreBoard", event.name, "Competidor", "States"},
                                        QStringLiteral("Arenadesk.INI"),
                                        store ? std::move(store) : std::make_unique<FaultyBackend>()));
        QDir::setCurrent(dir.path()); // the clocks keep their settings in the data folder
        registerWindows(*rt);
        caller = std::make_unique<db::ThreadContext>(*database);
        // as the list that opens the window has it: failures show the standard message
        caller->setErrorHandler([this](const db::ErrorReport& e) { rt->reportError(e); });
        other = std::make_unique<db::ThreadContext>(*database);

        db::Table& ev = other->table(event.table);
        ev.rec().clear();
        fill(ev.rec());
        ASSERT_TRUE(ev.insert().ok());
        this->event = ev.rec().lng(event.id);

        db::Table& sb = caller->table(db::t::ScoreBoard);
        ASSERT_TRUE(sb.open().ok());
        sb.rec().applyDefaults();
        sb.rec().set(event.boutEventId, this->event);
        sb.rec().set(db::f::SB::CERRAR, 1);
        ASSERT_TRUE(sb.insert().ok());
        bout = sb.rec().lng(db::f::SB::IDCOMBATE);
    }
    void TearDown() override
    {
        FaultyBackend::heal();
        QDir::setCurrent(previous);
    }

    fw::FormProcedure* open(const char* name, db::Request r)
    {
        auto* p = qobject_cast<fw::FormProcedure*>(
            rt->call(QString::fromLatin1(name), *caller, r, nullptr, [this](db::Response x) { response = x; }));
        EXPECT_TRUE(p) << name;
        return p;
    }
    static void press(fw::Procedure* p, const char* control) { p->window()->post({fw::EventKind::Accepted, control}); }
    static void tick(fw::Procedure* p) { p->window()->post({fw::EventKind::Timer, {}}); }

    // The bout and its event as stored.
    db::Record stored()
    {
        db::Table& t = other->table(db::t::ScoreBoard);
        t.rec().clear();
        t.rec().set(db::f::SB::IDCOMBATE, bout);
        EXPECT_TRUE(t.tryFetch(db::k::SB::KEYIDCOMBATE).ok());
        return t.rec();
    }
    db::Record storedEvent()
    {
        db::Table& t = other->table(event_.table);
        t.rec().clear();
        t.rec().set(event_.id, event);
        EXPECT_TRUE(t.tryFetch(event_.key).ok());
        return t.rec();
    }

    // The window `procedure` opened by Change on the bout from a station of its own, whose bout writes
    // reach the file and whose answers are lost, as a server stopped between the commit and its answer: `presses`
    // presses of `control`, then the answers come back and a heartbeat passes. Each press is counted once: the
    // stored `points` and those its entry `shownIn` shows grew by `presses` times `worth`, and the window is saved.
    void expectEachPressCountedOnce(const char* procedure, const char* control, db::Field points, const char* shownIn,
                                    int worth)
    {
        FaultyBackend::table = "ScoreBoard";
        station_ = std::make_unique<db::ThreadContext>(*database);
        db::ThreadContext* station = station_.get();
        station->setErrorHandler([this](const db::ErrorReport& e) { rt->reportError(e); });
        db::Table& t = station->table(db::t::ScoreBoard);
        t.rec().clear();
        t.rec().set(db::f::SB::IDCOMBATE, bout);
        ASSERT_TRUE(t.tryFetch(db::k::SB::KEYIDCOMBATE).ok());
        auto* p = qobject_cast<fw::FormProcedure*>(
            rt->call(QString::fromLatin1(procedure), *station, db::Request::Change, nullptr, {}));
        ASSERT_TRUE(p) << procedure;
        const std::int64_t before = stored().lng(points);
        FaultyBackend::lostAnswer =
            db::Status{db::ErrorCode::ServerLost, QStringLiteral("The connection to the server was lost."), {}};
        constexpr int presses = 5;
        for (int i = 0; i < presses; ++i)
            press(p, control);
        FaultyBackend::heal();
        QTest::qWait(1100); // a heartbeat
        tick(p);
        const QString shown = p->window()->displayedText(QString::fromLatin1(shownIn));
        EXPECT_EQ(stored().lng(points), before + presses * worth);
        EXPECT_EQ(shown.toLongLong(), before + presses * worth);
        EXPECT_FALSE(p->frameWidget()->windowTitle().endsWith(fw::formtext::notSavedSuffix));
        p->finish(db::Response::Cancelled);
    }

    QString previous;
    std::unique_ptr<db::ThreadContext> caller, other;
    std::int64_t event = 0, bout = 0;
    db::Response response = db::Response::None;
    std::map<QString, int> opened; // by picker

private:
    BoutEventTable event_{};
    std::unique_ptr<db::ThreadContext> station_;
};

} // namespace qv::test
