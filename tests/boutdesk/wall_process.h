// The classic scoreboard display running in a process of its own (qv_test_wall, wall_helper_main.cpp) and the
// ticks it reports, for the two-process test of the console and its benchmark.
#pragma once

#include <QElapsedTimer>
#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace qv::test {

constexpr int kPatienceMs = 60000; // for the display to start and to tick on a busy machine

struct Tick {
    int n = 0;
    long long start = 0; // when the tick began, on the steady clock (nanoseconds), which both processes share
    QString ao, aka;
};

// The steady clock's time now, as the display process reports its ticks' starts.
inline long long steadyNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The display process and the lines it printed so far.
class Wall {
public:
    Wall(const QString& program, const QString& folder, std::int64_t bout)
    {
        process_.start(program, {folder, QString::number(bout)});
    }
    ~Wall()
    {
        process_.closeWriteChannel(); // its cue to end
        if (!process_.waitForFinished(10000))
            process_.kill();
    }

    // Reads what the display has printed up to now, without waiting.
    void drain()
    {
        process_.waitForReadyRead(0);
        while (process_.canReadLine()) {
            const QStringList w = QString::fromLatin1(process_.readLine()).trimmed().split(QLatin1Char(' '));
            if (w.value(0) == QLatin1String("open"))
                open_ = true;
            else if (w.size() == 5 && w[0] == QLatin1String("tick"))
                ticks_.push_back({w[1].toInt(), w[2].toLongLong(), w[3], w[4]});
        }
    }
    // Waits (at most kPatienceMs) for a tick that `done` accepts; the first such tick, if any.
    std::optional<Tick> waitFor(const std::function<bool(const Tick&)>& done)
    {
        size_t seen = 0;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < kPatienceMs) {
            drain();
            for (; seen < ticks_.size(); ++seen)
                if (done(ticks_[seen]))
                    return ticks_[seen];
            if (process_.state() == QProcess::NotRunning)
                break;
            process_.waitForReadyRead(200);
        }
        return std::nullopt;
    }
    bool isOpen() const { return open_; }
    // The ticks that began after `since` (steadyNow()) up to `last`, that one included.
    int ticksBetween(long long since, const Tick& last) const
    {
        int n = 0;
        for (const Tick& t : ticks_)
            n += t.start > since && t.n <= last.n;
        return n;
    }
    QString errors() { return QString::fromLocal8Bit(process_.readAllStandardError()); }

private:
    QProcess process_;
    bool open_ = false;
    std::vector<Tick> ticks_;
};

// The panel of another process (qv_test_panel, panel_helper_main.cpp), opened by Change on the bout as a second
// station opens it.
class PanelProcess {
public:
    PanelProcess(const QString& program, const QStringList& arguments) { process_.start(program, arguments); }
    ~PanelProcess()
    {
        process_.closeWriteChannel(); // its cue to end
        if (!process_.waitForFinished(10000))
            process_.kill();
    }
    PanelProcess(const PanelProcess&) = delete;
    PanelProcess& operator=(const PanelProcess&) = delete;

    void send(const QByteArray& line) { process_.write(line + '\n'); }
    // The next line it prints that starts with `word`, its words after that; empty if none came in a minute.
    QStringList waitFor(const QString& word)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 60000 && process_.state() != QProcess::NotRunning) {
            while (process_.canReadLine()) {
                QStringList w = QString::fromLatin1(process_.readLine()).trimmed().split(QLatin1Char(' '));
                if (w.takeFirst() == word)
                    return w.isEmpty() ? QStringList{word} : w;
            }
            QCoreApplication::processEvents();
            process_.waitForReadyRead(50);
        }
        return {};
    }
    QString errors() { return QString::fromLocal8Bit(process_.readAllStandardError()); }

private:
    QProcess process_;
};

} // namespace qv::test
