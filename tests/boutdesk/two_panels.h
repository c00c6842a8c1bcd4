// Two control panels of Boutdesk on one bout: the console signed in by its supervisor, on the data folder's files or
// on the test's own server, and its panels opened from their lists as the operators open them.
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <QtTest/QTest>
#include <optional>
#include <tuple>

#include "bout/bout_form.h"
#include "boutdesk/console.h"
#include "common/security_layer.h"
#include "database/fields/ScoreBoard.h"
#include "database/sqlite_backend.h"
#include "framework/form.h"
#include "framework/list.h"
#include "security/security_store.h"
#include "support/database_fixture.h"
#include "support/own_cluster.h"
#include "sign_in.h"
#include "support/runtime_calls.h"

namespace qv::test {

using namespace qv::boutdesk;
namespace SB = db::f::SB;

inline const QString kPanel = QStringLiteral("UpDatePantallaScoreBoardClasico");

// The console signed in by its supervisor, on the files (false) or on the test's own server (true).
class TwoPanels : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.isValid() && programs.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(data.path()); // the clocks keep their settings in the data folder
        if (GetParam()) {
            ASSERT_NO_FATAL_FAILURE(test::useServer(own, server));
            if (IsSkipped())
                return;
            test::nameServerInIni(QDir(data.path()).filePath(QStringLiteral("Boutdesk.INI")), *server);
        }
        program = std::make_unique<ConsoleProgram>(
            Console::Boutdesk, shell::StartOptions{data.path(), programs.path(), sec::PasswordCost::fastest(), false});
        QString failure;
        ASSERT_TRUE(program->prepare(failure)) << failure.toStdString();
        rt().setAnswerer([this](const fw::Message& m) {
            messages.push_back(m);
            return 0;
        });
        sec::SecurityStore& store = *program->security()->store();
        ASSERT_TRUE(store.createFirstUser({QStringLiteral("boss"), {}, {}, true, true, {}},
                                          QStringLiteral("boss-Secret-4471")));
        ASSERT_NO_FATAL_FAILURE(signInAs(*program, QStringLiteral("boss"), QStringLiteral("boss-Secret-4471")));
        ASSERT_TRUE(program->frame());
        reader = std::make_unique<db::ThreadContext>(*program->database());
    }
    void TearDown() override
    {
        if (lockHolder)
            storeBack();
        pg.restore();
        reader.reset();
        if (program)
            program->shutDown();
        program.reset();
        QDir::setCurrent(previous);
    }

    test::RuntimeCalls rt() { return test::RuntimeCalls(*program->runtime()); }

    // The first panel, on a new bout from the panel's list.
    fw::FormProcedure* newBout()
    {
        auto* l = qobject_cast<fw::ListProcedure*>(rt().start(QStringLiteral("BrowseUpDatePantallaScoreBoardClasico")));
        if (!l)
            return nullptr;
        l->insertRecord();
        return panelBesides({});
    }
    // Another panel, opened by Change from a list of its own on the bout.
    fw::FormProcedure* changeBout(std::initializer_list<const fw::Procedure*> besides)
    {
        auto* l = qobject_cast<fw::ListProcedure*>(rt().start(QStringLiteral("BrowseUpDatePantallaScoreBoardClasico")));
        if (!l)
            return nullptr;
        l->reset();
        l->changeRecord();
        return panelBesides(besides);
    }
    fw::FormProcedure* panelBesides(std::initializer_list<const fw::Procedure*> besides)
    {
        for (fw::Procedure* p : rt().openProcedures())
            if (p->name() == kPanel && std::find(besides.begin(), besides.end(), p) == besides.end())
                return qobject_cast<fw::FormProcedure*>(p);
        return nullptr;
    }
    db::Record stored(std::int64_t id)
    {
        db::Table& t = reader->table(db::t::ScoreBoard);
        t.rec().clear();
        t.rec().set(SB::IDCOMBATE, id);
        EXPECT_TRUE(t.tryFetch(db::k::SB::KEYIDCOMBATE).ok());
        return t.rec();
    }
    // What another station stores in the bout.
    void storeAs(std::int64_t id, const std::function<void(db::Record&)>& change)
    {
        db::Table& t = reader->table(db::t::ScoreBoard);
        t.rec() = stored(id);
        change(t.rec());
        ASSERT_TRUE(t.update().ok());
    }
    // The bout's store takes no write for a while: on the files another connection holds the scoreboard file's
    // write lock (the panels' reads go on), on the server the test's own cluster stops.
    void storeOut()
    {
        if (GetParam()) {
            ASSERT_NO_FATAL_FAILURE(pg.run("stop"));
            return;
        }
        busy = db::SqliteBackend::busyTimeout();
        db::SqliteBackend::setBusyTimeout(100);
        const QByteArray file = QFile::encodeName(QDir(data.path()).filePath(QStringLiteral("scoreboard")));
        ASSERT_EQ(sqlite3_open(file.constData(), &lockHolder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(lockHolder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void storeBack()
    {
        if (GetParam()) {
            ASSERT_NO_FATAL_FAILURE(pg.run("start"));
            return;
        }
        sqlite3_exec(lockHolder, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(lockHolder);
        lockHolder = nullptr;
        db::SqliteBackend::setBusyTimeout(busy);
    }
    // Both panels tick for `ms`, the second's first.
    static void tickBoth(fw::Procedure* first, fw::Procedure* second, int ms)
    {
        for (QElapsedTimer t; !t.isValid() || t.elapsed() < ms;) {
            if (!t.isValid())
                t.start();
            QTest::qWait(200);
            tick(second);
            tick(first);
        }
    }
    static bool enabled(fw::Procedure* p, const char* control)
    {
        return p->window()->control(QString::fromLatin1(control))->isEnabled();
    }
    static QAbstractButton* box(fw::Procedure* p, const char* control)
    {
        return qobject_cast<QAbstractButton*>(p->window()->control(QString::fromLatin1(control)));
    }
    bool told(const QString& title) const
    {
        return std::any_of(messages.begin(), messages.end(), [&](const fw::Message& m) { return m.title == title; });
    }
    static void press(fw::Procedure* p, const char* control) { p->window()->post({fw::EventKind::Accepted, control}); }
    static void tick(fw::Procedure* p) { p->window()->post({fw::EventKind::Timer, {}}); }
    static QString shows(fw::Procedure* p, const char* control)
    {
        return p->window()->displayedText(QString::fromLatin1(control));
    }
    static bool unsaved(fw::Procedure* p)
    {
        return p->frameWidget()->windowTitle().endsWith(fw::formtext::notSavedSuffix);
    }

    QString previous;
    QTemporaryDir data, programs;
    test::ServerSchema own;
    std::optional<db::ServerConnection> server;
    test::OwnCluster pg;
    std::unique_ptr<ConsoleProgram> program;
    std::unique_ptr<db::ThreadContext> reader;
    std::vector<fw::Message> messages;
    sqlite3* lockHolder = nullptr;
    int busy = 0;
};

} // namespace qv::test
