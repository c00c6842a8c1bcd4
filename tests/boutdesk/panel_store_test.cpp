// Boutdesk's control panel on a store that answers late or loses an answer: a file that another connection holds or
// a server that stops answering never stops the panel's window for long, and a press whose answer was lost counts
// once.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "../arenadesk/bout_window_fixture.h"
#include "boutdesk/control_panel.h"
#include "database/fields/KumiteIndividual.h"
#include "database/fields/ScoreBoard.h"
#include "database/postgres_backend.h"
#include "support/database_fixture.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;

namespace {

const char* const kPanel = "UpDatePantallaScoreBoardClasico";

// The bout on the folder's files, or (setUpOn) on another store; its panels opened on stations of their own.
class PanelStoreTest : public test::BoutWindowFixture {
protected:
    void SetUp() override { setUpOn(nullptr); }
    void setUpOn(std::unique_ptr<Backend> store)
    {
        setUpBout(
            {t::KumiteIndividual, "KumiteIndividual", f::KE24::IDNUMERODEEVENTOKINDIVIDUAL,
             k::KE24::KEYIDNUMERODEEVENTOKINDIVIDUAL, f::SB::IDNUMERODEEVENTOKINDIVIDUAL},
            boutdesk::registerControlPanels, [](Record&) {}, std::move(store));
    }
    void expectTwoPanelsToGoOnAndStoreEveryPress(const std::function<void()>& stop, const std::function<void()>& start,
                                                 int back);
    // Two panels on the bout, each on a station of its own: the first holds it.
    void openTwoPanels()
    {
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
        messages.clear();
    }

    std::vector<std::unique_ptr<ThreadContext>> stations;
    std::vector<FormProcedure*> panels;
};

TEST_F(PanelStoreTest, APressWhoseAnswerWasLostCountsOnce)
{
    expectEachPressCountedOnce(kPanel, "?SAVE:2", f::SB::PUNTOAO, "?SB:PUNTOAO", 1); // Ao Yuko
}

// Two panels on one bout, each on a station of its own, pressing while the store does not answer from `away` ms to
// `back` ms (`stop` and `start` make it so): the windows go on (the event loop never stands for long), every press
// stays on its panel marked NOT SAVED, no message says that nothing was written, and once the store answers again
// every press is stored and both panels show the totals.
void PanelStoreTest::expectTwoPanelsToGoOnAndStoreEveryPress(const std::function<void()>& stop,
                                                             const std::function<void()>& start, int back)
{
    ASSERT_NO_FATAL_FAILURE(openTwoPanels());

    // the event loop's gaps: how long the windows' thread stood at most
    QElapsedTimer sinceLast;
    qint64 longest = 0;
    QTimer pulse;
    pulse.setInterval(10);
    QObject::connect(&pulse, &QTimer::timeout, [&] { longest = std::max(longest, sinceLast.restart()); });
    // each panel's ticks, and the presses spread over the time the store is away: Ao Yuko, Aka Waza-ari, Ao's
    // take-back
    QTimer beats;
    beats.setInterval(500);
    QObject::connect(&beats, &QTimer::timeout, [&] {
        for (FormProcedure* p : panels)
            tick(p);
    });
    const int step = back / 7;
    const struct {
        int panel;
        const char* control;
    } presses[] = {{0, "?SAVE:2"}, {1, "?SAVE:2"}, {0, "?SAVE:9"}, {1, "?SAVE:9"}, {0, "?SAVE:3"}, {1, "?SAVE:2"}};
    bool allUnsaved = true;
    int at = step;
    for (const auto& x : presses) {
        QTimer::singleShot(at, [&, x] {
            FormProcedure* p = panels[size_t(x.panel)];
            press(p, x.control);
            allUnsaved = allUnsaved && p->frameWidget()->windowTitle().endsWith(formtext::notSavedSuffix);
        });
        at += step;
    }
    stop();
    // the store comes back on a thread of its own: a window thread that waits for the store does not hold it up
    std::thread comesBack([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(back));
        start();
    });
    sinceLast.start();
    pulse.start();
    beats.start();
    QTest::qWait(back + 3000);
    pulse.stop();
    beats.stop();
    comesBack.join();

    EXPECT_LT(longest, 600) << "the windows' thread stood still for " << longest << " ms";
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

// A second connection holds the scoreboard file with BEGIN IMMEDIATE for 20 s.
TEST_F(PanelStoreTest, TwoPanelsGoOnThroughALockedFileAndStoreEveryPress)
{
    sqlite3* holder = nullptr;
    ASSERT_EQ(
        sqlite3_open(QFile::encodeName(QDir(dir.path()).filePath(QStringLiteral("scoreboard"))).constData(), &holder),
        SQLITE_OK);
    expectTwoPanelsToGoOnAndStoreEveryPress(
        [&] { ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK); },
        [&] { sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr); }, 20000);
    sqlite3_close(holder);
}

// A TCP port in front of the server's socket, forwarding both ways on a thread of its own until told to be silent:
// it then forwards nothing and takes no new connection, while the connections stay open (a network that drops every
// packet without a reset, a server that accepts and does not answer).
class SilentProxy {
public:
    explicit SilentProxy(const QString& socketPath) : socketPath_(QFile::encodeName(socketPath))
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), len) == 0 && ::listen(listener_, 16) == 0 &&
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { run(); });
    }
    ~SilentProxy()
    {
        stop_ = true;
        thread_.join();
        for (auto [a, b] : pairs_) {
            ::close(a);
            ::close(b);
        }
        ::close(listener_);
    }
    SilentProxy(const SilentProxy&) = delete;
    SilentProxy& operator=(const SilentProxy&) = delete;

    int port() const { return port_; }
    void setSilent(bool silent) { silent_ = silent; }

private:
    void run()
    {
        while (!stop_) {
            if (silent_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            std::vector<pollfd> fds{{listener_, POLLIN, 0}};
            for (auto [a, b] : pairs_) {
                fds.push_back({a, POLLIN, 0});
                fds.push_back({b, POLLIN, 0});
            }
            if (::poll(fds.data(), fds.size(), 5) <= 0)
                continue;
            if (fds[0].revents & POLLIN)
                accept();
            std::vector<std::pair<int, int>> kept;
            for (size_t i = 0; i < pairs_.size(); ++i) {
                auto [a, b] = pairs_[i];
                if (forward(fds[1 + 2 * i], a, b) && forward(fds[2 + 2 * i], b, a)) {
                    kept.push_back(pairs_[i]);
                } else {
                    ::close(a);
                    ::close(b);
                }
            }
            pairs_ = std::move(kept);
        }
    }
    void accept()
    {
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0)
            return;
        const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un u{};
        u.sun_family = AF_UNIX;
        std::strncpy(u.sun_path, socketPath_.constData(), sizeof u.sun_path - 1);
        if (::connect(server, reinterpret_cast<sockaddr*>(&u), sizeof u) != 0) {
            ::close(client);
            ::close(server);
            return;
        }
        pairs_.emplace_back(client, server);
    }
    // False once `from` is at its end.
    static bool forward(const pollfd& p, int from, int to)
    {
        if (!(p.revents & (POLLIN | POLLHUP | POLLERR)))
            return true;
        char buffer[65536];
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(to, buffer + done, size_t(n - done));
            if (w <= 0)
                return false;
            done += w;
        }
        return true;
    }

    QByteArray socketPath_;
    int listener_ = -1, port_ = 0;
    std::vector<std::pair<int, int>> pairs_;
    std::atomic<bool> silent_{false}, stop_{false};
    std::thread thread_;
};

// The same two panels on a server behind a proxy that stops answering for 10 s.
class PanelOnASilentServer : public PanelStoreTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(test::useServer(own, server));
        if (IsSkipped())
            return;
        proxy = std::make_unique<SilentProxy>(server->host + QStringLiteral("/.s.PGSQL.") +
                                              QString::number(server->port ? server->port : 5432));
        ASSERT_GT(proxy->port(), 0);
        db::ServerConnection through = *server;
        through.host = QStringLiteral("127.0.0.1");
        through.port = proxy->port();
        setUpOn(std::make_unique<PostgresBackend>(through));
    }
    void TearDown() override
    {
        PanelStoreTest::TearDown();
        database.reset();
        proxy.reset();
    }

    test::ServerSchema own;
    std::optional<db::ServerConnection> server;
    std::unique_ptr<SilentProxy> proxy;
};

TEST_F(PanelOnASilentServer, TwoPanelsGoOnAndStoreEveryPress)
{
    expectTwoPanelsToGoOnAndStoreEveryPress([&] { proxy->setSilent(true); }, [&] { proxy->setSilent(false); }, 10000);
}

// The holder closes while the server does not answer: its window goes at once, its operator is told that the bout
// could not be written, and once the server answers the close flag lands by itself (the displays close) and the
// holder's mark goes; the other panel stays open on the bout.
TEST_F(PanelOnASilentServer, AHolderClosingOnASilentServerClosesTheDisplaysOnceItAnswers)
{
    ASSERT_NO_FATAL_FAILURE(openTwoPanels());
    const QString mark = stored().str(f::SB::HOLDER);
    ASSERT_FALSE(mark.isEmpty());
    proxy->setSilent(true);
    QElapsedTimer closing;
    closing.start();
    panels[0]->finish(Response::Cancelled);
    EXPECT_LT(closing.elapsed(), 1000) << "the window waited for the server";
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Bout Not Written");
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("close flag"))) << messages[0].text.toStdString();
    QTest::qWait(2000);
    proxy->setSilent(false);
    QElapsedTimer back;
    back.start();
    while (stored().lng(f::SB::CERRAR) != 1 && back.elapsed() < 5000)
        QTest::qWait(200);
    const Record r = stored();
    EXPECT_EQ(r.lng(f::SB::CERRAR), 1);
    EXPECT_NE(r.str(f::SB::HOLDER), mark);
    panels[1]->finish(Response::Cancelled);
}

} // namespace
