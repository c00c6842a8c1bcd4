// Boutdesk's control panel on a store that answers late or loses an answer: a file that another connection holds
// never stops the panel's window for long, and a press whose answer was lost counts once.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>
#include <memory>
#include <vector>

#include "../arenadesk/bout_window_fixture.h"
#include "boutdesk/control_panel.h"
#include "database/fields/KumiteIndividual.h"
#include "database/fields/ScoreBoard.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;

namespace {

const char* const kPanel = "UpDatePantallaScoreBoardClasico";

class PanelStoreTest : public test::BoutWindowFixture {
protected:
    void SetUp() override
    {
        setUpBout({t::KumiteIndividual, "KumiteIndividual", f::KE24::IDNUMERODEEVENTOKINDIVIDUAL,
                   k::KE24::KEYIDNUMERODEEVENTOKINDIVIDUAL, f::SB::IDNUMERODEEVENTOKINDIVIDUAL},
                  boutdesk::registerControlPanels, [](Record&) {});
    }
};

TEST_F(PanelStoreTest, APressWhoseAnswerWasLostCountsOnce)
{
    expectEachPressCountedOnce(kPanel, "?SAVE:2", f::SB::PUNTOAO, "?SB:PUNTOAO", 1); // Ao Yuko
}

// Two panels on one bout, each on a station of its own, while a second connection holds the scoreboard file with
// BEGIN IMMEDIATE for 20 s: the windows go on (the event loop never stands for long), every press stays on its panel
// marked NOT SAVED, no message says that nothing was written, and once the file is free every press is stored.
TEST_F(PanelStoreTest, TwoPanelsGoOnThroughALockedFileAndStoreEveryPress)
{
    std::vector<std::unique_ptr<ThreadContext>> stations;
    std::vector<FormProcedure*> panels;
    for (int i = 0; i < 2; ++i) {
        stations.push_back(std::make_unique<ThreadContext>(*database));
        ThreadContext& c = *stations.back();
        c.setErrorHandler([this](const ErrorReport& e) { rt->reportError(e); });
        Table& t = c.table(t::ScoreBoard);
        t.rec().clear();
        t.rec().set(f::SB::IDCOMBATE, bout);
        ASSERT_TRUE(t.tryFetch(k::SB::KEYIDCOMBATE).ok());
        panels.push_back(
            qobject_cast<FormProcedure*>(rt->call(QString::fromLatin1(kPanel), c, Request::Change, nullptr, {})));
        ASSERT_TRUE(panels.back());
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(
        sqlite3_open(QFile::encodeName(QDir(dir.path()).filePath(QStringLiteral("scoreboard"))).constData(), &holder),
        SQLITE_OK);
    messages.clear();

    // the event loop's gaps: how long the windows' thread stood at most
    QElapsedTimer sinceLast;
    qint64 longest = 0;
    QTimer pulse;
    pulse.setInterval(10);
    QObject::connect(&pulse, &QTimer::timeout, [&] { longest = std::max(longest, sinceLast.restart()); });
    // each panel's heartbeat, and the presses spread over the lock: Ao Yuko, Aka Waza-ari, Ao's take-back
    QTimer beats;
    beats.setInterval(500);
    QObject::connect(&beats, &QTimer::timeout, [&] {
        for (FormProcedure* p : panels)
            tick(p);
    });
    const struct {
        int at, panel;
        const char* control;
    } presses[] = {{1000, 0, "?SAVE:2"}, {3000, 1, "?SAVE:2"},  {6000, 0, "?SAVE:9"},
                   {9000, 1, "?SAVE:9"}, {12000, 0, "?SAVE:3"}, {15000, 1, "?SAVE:2"}};
    bool allUnsaved = true;
    for (const auto& x : presses)
        QTimer::singleShot(x.at, [&, x] {
            press(panels[size_t(x.panel)], x.control);
            allUnsaved =
                allUnsaved && panels[size_t(x.panel)]->frameWidget()->windowTitle().endsWith(formtext::notSavedSuffix);
        });
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    QTimer::singleShot(20000, [&] {
        sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
        holder = nullptr;
    });
    sinceLast.start();
    pulse.start();
    beats.start();
    QTest::qWait(23000);
    pulse.stop();
    beats.stop();
    if (holder)
        sqlite3_close(holder);

    EXPECT_LT(longest, 500) << "the windows' thread stood still for " << longest << " ms";
    EXPECT_TRUE(allUnsaved) << "a press that could not be written shows NOT SAVED";
    for (const Message& m : messages)
        EXPECT_FALSE(m.text.contains(QStringLiteral("nothing was written"))) << m.text.toStdString();
    const Record r = stored();
    EXPECT_EQ(r.lng(f::SB::PUNTOAO), 2) << "three Yuko and a take-back";
    EXPECT_EQ(r.lng(f::SB::PUNTOAKA), 4) << "two Waza-ari";
    for (FormProcedure* p : panels) {
        EXPECT_FALSE(p->frameWidget()->windowTitle().endsWith(formtext::notSavedSuffix));
        EXPECT_EQ(p->window()->displayedText(QStringLiteral("?SB:PUNTOAO")), "2");
        EXPECT_EQ(p->window()->displayedText(QStringLiteral("?SB:PUNTOAKA")), "4");
        p->finish(Response::Cancelled);
    }
}

} // namespace
