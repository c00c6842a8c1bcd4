// A program that holds its tables keeps every lock on them whatever window it opens on the data folder: a file dialog,
// the picture browser, a chart's "Save As..." and "Print Graph", a report preview's PDF output, the clock's digit
// sets, a picture, a digit set or a sound named after a table. POSIX locks belong to the process and the file: closing
// any other descriptor of a table's file, its -wal or its -shm drops every one of them, and the next program to open
// the table then takes the live write-ahead log for unused and removes it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "clock/digital_clock.h"
#include "clock/ini_file.h"
#include "database/context.h"
#include "database/fields/Competidor.h"
#include "database/fields/ScoreBoard.h"
#include "framework/graph.h"
#include "framework/picture_browser.h"
#include "framework/picture_path.h"
#include "framework/report_windows.h"
#include "framework/sound.h"
#include "support/database_fixture.h"
#include "support/own_locks.h"
#include "support/runtime_calls.h"
#include "support/wait.h"

using namespace qv;

namespace {

// A visible window that was not among `before`.
QWidget* newWindow(const QSet<QWidget*>& before)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !before.contains(w))
            return w;
    return nullptr;
}

void settle(int ms)
{
    test::waitUntil([] { return false; }, ms);
}

class DataLocks : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(test::openDatabase(db, db::dictionary(), dir, {"ScoreBoard", "Competidor"}));
        ctx = std::make_unique<db::ThreadContext>(*db);
        db::Table& sb = ctx->table(db::t::ScoreBoard);
        ASSERT_TRUE(sb.prime().ok());
        ASSERT_TRUE(sb.insert().ok());
        db::Table& people = ctx->table(db::t::Competidor);
        ASSERT_TRUE(people.prime().ok());
        people.rec().set(db::f::CM::FULLNAMEC, QStringLiteral("Before the windows"));
        ASSERT_TRUE(people.insert().ok());
        saved = QDir::currentPath();
        QDir::setCurrent(dir.path()); // the programs work in their data folder
        home = qgetenv("HOME");
        held = test::ownLocks();
        ASSERT_FALSE(held.empty());
    }
    void TearDown() override
    {
        QDir::setCurrent(saved);
        qputenv("HOME", home);
    }

    // Another program writes the bout `count` times and ends.
    void otherProgramWrites(const char* fields, int count)
    {
        QProcess writer;
        writer.start(QStringLiteral(QV_TEST_WRITER),
                     {dir.path(), QString::fromLatin1(fields), QString::number(count), QStringLiteral("0")});
        ASSERT_TRUE(writer.waitForFinished(30000));
        EXPECT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
    }

    QStringList rows(const QString& file, const char* sql)
    {
        QStringList out;
        sqlite3* h = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(dir.filePath(file)).constData(), &h, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK)
                while (sqlite3_step(st) == SQLITE_ROW)
                    out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            sqlite3_finalize(st);
        }
        sqlite3_close(h);
        return out;
    }

    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<db::ThreadContext> ctx;
    std::set<std::string> held;
    QString saved;
    QByteArray home;
};

// The windows a user can open on the data folder, each opened there by `open`, which returns the window to close
// afterwards (none when nothing stays open).
enum class Window { PreviewPdf, ChartSaveAs, ChartPrint, PictureBrowser, NamedFiles, ClockDigitSets };

class EachWindow : public DataLocks, public ::testing::WithParamInterface<Window> {
protected:
    // the window a click brings up, found among the new windows
    static QWidget* opened(const std::function<void()>& click)
    {
        QSet<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                before.insert(w);
        click();
        return newWindow(before);
    }

    QWidget* open(QWidget& host)
    {
        switch (GetParam()) {
        case Window::PreviewPdf: {
            rt.open(*db, dir.filePath(QStringLiteral("Arenadesk.INI")));
            fw::ReportDecl decl;
            decl.name = QStringLiteral("ReportLocks");
            auto* preview = new fw::ReportPreview(*rt, decl, std::deque<QPicture>(1), &host);
            preview->show();
            preview->askOutput();
            QWidget* ask = preview->askWindow();
            EXPECT_TRUE(ask);
            auto* output = ask->findChild<QComboBox*>(QStringLiteral("Output"));
            output->setCurrentIndex(output->findText(QStringLiteral("PDF File")));
            return opened([&] { ask->findChild<QPushButton*>(QStringLiteral("OK"))->click(); });
        }
        case Window::ChartSaveAs:
        case Window::ChartPrint: {
            auto* region = new QWidget(&host);
            region->resize(400, 300);
            fw::ProgramGraph* graph = fw::attachGraph(region);
            region->show();
            if (GetParam() == Window::ChartSaveAs)
                return opened([&] { graph->askSaveAs(); });
            qputenv("HOME", QFile::encodeName(dir.path())); // a data folder that is the user's home
            return opened([&] { graph->askPrint(); });
        }
        case Window::PictureBrowser:
            return opened([&] { browser.ask(QStringLiteral("*.*"), dir.path(), {}, {}, &host); });
        case Window::NamedFiles:
            for (const char* name : {"scoreboard", "scoreboard-wal", "scoreboard-shm", "Competidor"}) {
                EXPECT_TRUE(fw::loadPicture(QString::fromLatin1(name), dir.path()).isNull()) << name;
                EXPECT_TRUE(clock::IniFile(dir.filePath(QString::fromLatin1(name)))
                                .value(QStringLiteral("Digits"), QStringLiteral("Dig1"))
                                .isEmpty());
                EXPECT_TRUE(fw::soundSource(QString::fromLatin1(name)).isEmpty()) << name;
            }
            return nullptr;
        case Window::ClockDigitSets: {
            // its chooser is modal: looked at and closed from a timer
            bool looked = false;
            QTimer::singleShot(800, [&] {
                looked = true;
                EXPECT_EQ(test::ownLocks(), held) << "while the chooser is open";
                if (QWidget* modal = QApplication::activeModalWidget())
                    modal->close();
            });
            clock::defaultClockServices().chooseSetFile(&host, dir.path());
            EXPECT_TRUE(looked);
            return nullptr;
        }
        }
        return nullptr;
    }

    test::OwnedRuntime rt;
    fw::PicBrowse browser;
};

TEST_P(EachWindow, LeavesTheLocksAndAnotherProgramLosesNothing)
{
    QWidget host;
    host.resize(600, 400);
    host.show();
    QWidget* w = open(host);
    settle(800); // time for anything that lists the folder on a thread of its own
    EXPECT_EQ(test::ownLocks(), held) << "with the window open";
    if (w)
        w->close();
    settle(50);
    qputenv("HOME", home);

    // Another program writes the bout and ends; this program writes after it, the other program writes again, and
    // what each wrote is in the files.
    ASSERT_NO_FATAL_FAILURE(otherProgramWrites("PUNTOAKA", 20));
    db::Table& sb = ctx->table(db::t::ScoreBoard);
    sb.rec().set(db::f::SB::IDCOMBATE, std::int64_t(1));
    ASSERT_TRUE(sb.fetch(db::k::SB::KEYIDCOMBATE).ok());
    EXPECT_EQ(sb.rec().lng(db::f::SB::PUNTOAKA), 20);
    sb.rec().set(db::f::SB::PUNTOAO, std::int64_t(7));
    ASSERT_TRUE(sb.update().ok());
    db::Table& people = ctx->table(db::t::Competidor);
    ASSERT_TRUE(people.prime().ok());
    people.rec().set(db::f::CM::FULLNAMEC, QStringLiteral("After the window"));
    ASSERT_TRUE(people.insert().ok());
    ASSERT_NO_FATAL_FAILURE(otherProgramWrites("PUNTOAKA", 5));
    EXPECT_EQ(test::ownLocks(), held);
    rt.reset();
    ctx.reset();
    db.reset();
    EXPECT_EQ(rows(QStringLiteral("scoreboard"), "PRAGMA integrity_check"), QStringList{"ok"});
    EXPECT_EQ(rows(QStringLiteral("Competidor"), "PRAGMA integrity_check"), QStringList{"ok"});
    EXPECT_EQ(rows(QStringLiteral("scoreboard"), "SELECT PUNTOAKA || ' ' || PUNTOAO FROM ScoreBoard"),
              QStringList{"5 7"});
    EXPECT_EQ(rows(QStringLiteral("Competidor"), "SELECT trim(FULLNAMEC) FROM Competidor ORDER BY IDCOMPETIDOR"),
              QStringList({"Before the windows", "After the window"}));
}

std::string windowName(const ::testing::TestParamInfo<Window>& info)
{
    static const char* const names[] = {"PreviewPdf",     "ChartSaveAs", "ChartPrint",
                                        "PictureBrowser", "NamedFiles",  "ClockDigitSets"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Windows, EachWindow,
                         ::testing::Values(Window::PreviewPdf, Window::ChartSaveAs, Window::ChartPrint,
                                           Window::PictureBrowser, Window::NamedFiles, Window::ClockDigitSets),
                         windowName);

} // namespace
