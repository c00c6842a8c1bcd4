// The digital clock on a fake time: countdown and time-up, stopwatch, time of day with its offset and 12-hour
// display, midnight, the menu with its saved choices, digit sets from files and the layout over the host.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include "clock/digital_clock.h"

using namespace qv::clock;

namespace {

// The file's unit of time: the fake time, advance() and ClockGetTime all count hundredths of a
// second, while ClockSetCountdown takes whole seconds.
constexpr std::int64_t kSecond = 100;
// Hundredths since midnight, so at(10, 0, 0) is 3600000. It is used both for times of day and for
// plain spans, as in at(0, 0, 20) for twenty seconds.
constexpr std::int64_t at(int h, int m, int s)
{
    return (h * 3600 + m * 60 + s) * kSecond;
}

// Time stands still until a test moves t. It starts on day 20 at 10:00, far enough from midnight
// that no test crosses it without setting t itself.
struct FakeTime final : TimeSource {
    std::int64_t t = 20 * kDay + at(10, 0, 0);
    std::int64_t now() const override { return t; }
};

// Stands in for the bout window: it keeps the timer interval and collects the tick steps that
// clocks attach. Steps are not removed, so clocks set up on the same window share its ticks.
struct FakeWindow final : ClockWindow {
    // Starts at a value other than 10, so that the set-up test can tell that the clock changed it.
    int timer = 50;
    std::vector<std::function<void()>> steps;
    int redraws = 0;
    void setClockTimer(int h) override { timer = h; }
    int clockTimer() const override { return timer; }
    void addTimerStep(std::function<void()> s) override { steps.push_back(std::move(s)); }
    void redrawControls() override { ++redraws; }
    // Runs the steps without moving the time. A test that needs both calls advance().
    void tick()
    {
        for (auto& s : steps)
            s();
    }
};

// What the cells show, one character per cell: digits, ':' for the separator, ' ' blank, 'A'/'P', '-' hidden.
QString shown(const DigitalClock& c)
{
    QString out;
    for (const QString& p : c.cellPictures()) {
        if (p.isEmpty()) {
            out += QLatin1Char('-');
            continue;
        }
        // The character after the last underscore names the cell: "~xsmall_1.gif" gives '1'. A
        // name without an underscore yields its first character, because -1 + 1 is 0, so the
        // pictures of a set loaded from a file must be compared through cellPictures() instead.
        const QChar ch = p.at(p.lastIndexOf(QLatin1Char('_')) + 1);
        out += ch == QLatin1Char('d')   ? QLatin1Char(':')
               : ch == QLatin1Char('c') ? QLatin1Char(' ')
               : ch == QLatin1Char('a') ? QLatin1Char('A')
               : ch == QLatin1Char('p') ? QLatin1Char('P')
                                        : ch;
    }
    return out;
}

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        // The clock is given relative paths for its digits folder and its settings file. Making
        // the temporary folder current keeps both inside it, and a test starts without choices
        // saved by another.
        QDir::setCurrent(dir.path());
        parent.resize(800, 600);
        host = new QWidget(&parent);
        host->setGeometry(98, 89, 460, 80);
    }
    // Leaves the temporary folder before the fixture's destructor removes it.
    void TearDown() override { QDir::setCurrent(previous); }

    // A clock set up as the bout windows set theirs up; the time-up flag, the sound and the messages recorded.
    std::unique_ptr<DigitalClock> make(int mode, int format = 1, bool popup = false, int autosize = 0,
                                       const QString& name = QStringLiteral("UpDateScoreBoard2:xDC:4"))
    {
        // The clock works on the fixture's time, window and host, so it must not outlive the
        // fixture; tests hold it in a local variable. The services are set before ClockInit, and
        // `name` becomes the prefix of the clock's keys in xClock.ini.
        auto c = std::make_unique<DigitalClock>(time);
        c->ClockConstruct();
        ClockServices s;
        s.playSound = [this](const QString& f) { sounds << f; };
        s.showMessage = [this](const QString& m) { messages << m; };
        // Records the items offered and answers at once, so a test must set menuAnswer before it
        // sends the click.
        s.chooseItem = [this](QWidget*, const QStringList& items) {
            menus << items;
            return menuAnswer;
        };
        s.chooseSetFile = [this](QWidget*, const QString&) { return fileAnswer; };
        c->setServices(s);
        c->ClockInit(window, host, 300, format, popup, mode, 0, autosize, 0xFFFFFF, QStringLiteral("Paint"),
                     QStringLiteral(".\\Digits"), QStringLiteral(".\\xClock.ini"), name);
        return c;
    }
    void advance(std::int64_t hundredths)
    {
        // The time moves before the tick, so the steps already see the new time. A jump of any
        // length is a single tick.
        time.t += hundredths;
        window.tick();
    }

    QTemporaryDir dir;
    QString previous;
    QWidget parent;
    QWidget* host = nullptr;
    FakeTime time;
    FakeWindow window;
    QStringList sounds, messages;
    QList<QStringList> menus;
    // Counts the menu's items from 1: 1 is the choice of digits, 2 the switch of format. With 0 no
    // item is chosen.
    int menuAnswer = 0;
    // The path the file dialog returns; empty stands for a cancelled dialog.
    QString fileAnswer;
    int flag = 0;
};

TEST_F(ClockTest, SettingUpForcesTheWindowTimerToATenthAndAttachesTheTick)
{
    auto c = make(Countdown);
    // The fake window began at 50; 10 hundredths are a tenth of a second.
    EXPECT_EQ(window.timer, 10);
    ASSERT_EQ(window.steps.size(), 1u);
    c->ClockStopCountdown();
    c->ClockSetCountdown(90);
    window.tick();
    EXPECT_EQ(shown(*c), "00:01:30");
    EXPECT_EQ(c->backColor(), QColor(255, 255, 255));
    EXPECT_TRUE(c->usesBuiltInSet());
}

TEST_F(ClockTest, CountdownShowsItsLengthCountsDownAndRaisesTimeUpOnce)
{
    auto c = make(Countdown);
    c->ClockStopCountdown();
    c->ClockSetCountdown(90);
    c->ClockSetAlarm(
        false, [this] { ++flag; }, false, false, QStringLiteral("TimeUP.wav"), QStringLiteral("TIME UP!"));
    c->ClockTakeTimer();
    c->ClockStartCountdown();
    // The count starts one second above its length, at 9100 for 90 seconds, and the expected texts
    // fit a display of (value - 1) / 100. After 99 hundredths the value is 9001, which still shows
    // 90 seconds; after 101 it is 8999 and shows 89.
    advance(99);
    EXPECT_EQ(shown(*c), "00:01:30") << "the whole first second";
    advance(2);
    EXPECT_EQ(shown(*c), "00:01:29");
    // 8900 hundredths have now passed in all: 9100 - 8900 = 200, and (200 - 1) / 100 shows one
    // second.
    advance(at(0, 1, 29) - 101); // 89.00 s after the start
    EXPECT_EQ(shown(*c), "00:00:01");
    advance(99); // 89.99 s: one hundredth over the last second
    EXPECT_EQ(shown(*c), "00:00:01");
    EXPECT_EQ(flag, 0);
    // The value falls from 101 to 99. Time-up comes once less than the extra second is left, which
    // is the moment the cells turn to zero.
    advance(2); // 90.01 s
    EXPECT_EQ(shown(*c), "00:00:00");
    EXPECT_EQ(flag, 1);
    // Time-up asks the window to redraw its controls once, along with setting the flag and playing
    // the sound.
    EXPECT_EQ(window.redraws, 1);
    EXPECT_EQ(sounds, QStringList{"TimeUP.wav"});
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(c->isStopped());
    EXPECT_LT(c->ClockGetTime(), 100);
    advance(500);
    EXPECT_EQ(flag, 1) << "a stopped countdown raises nothing";
    EXPECT_EQ(sounds.size(), 1);

    // started again after time-up: under a second left, so the next tick raises time-up again
    c->ClockStartCountdown();
    // The stopped clock kept its 99 hundredths; 10 more leave 89, below the limit of 100 again.
    advance(10);
    EXPECT_EQ(flag, 2);
    EXPECT_EQ(sounds.size(), 2);
}

TEST_F(ClockTest, StopKeepsTheValueOfTheLastTickAndStartGoesOnFromIt)
{
    auto c = make(Countdown);
    c->ClockStopCountdown();
    c->ClockSetCountdown(60);
    c->ClockStartCountdown();
    advance(1000);
    // 6100 is the length of 60 seconds plus the extra second the count starts with.
    EXPECT_EQ(c->ClockGetTime(), 6100 - 1000);
    c->ClockStopCountdown();
    // Time that passes while the clock is stopped is not taken off: the next start goes on from
    // 5100, and 500 later the value is 4600.
    advance(3000);
    EXPECT_EQ(c->ClockGetTime(), 5100);
    EXPECT_EQ(shown(*c), "00:00:50");
    c->ClockStartCountdown();
    advance(500);
    EXPECT_EQ(c->ClockGetTime(), 4600);

    // a new length while running restarts the count without stopping
    c->ClockSetCountdown(120);
    advance(100);
    EXPECT_EQ(c->ClockGetTime(), 12100 - 100);
    EXPECT_FALSE(c->isStopped());
}

TEST_F(ClockTest, AlarmTextsAndTheFlagKeptWhenNoneIsGiven)
{
    auto c = make(Countdown);
    // A text of blanks counts as no text, so the default one is used.
    c->ClockSetAlarm(
        true, [this] { flag = 7; }, false, false, QStringLiteral("a.wav"), QStringLiteral("  "));
    EXPECT_EQ(c->messageText(), "Timer end");
    // The empty function leaves the earlier flag in place, and the two true arguments override the
    // text and the sound given after them.
    c->ClockSetAlarm(true, {}, true, true, QStringLiteral("b.wav"), QStringLiteral("TIME UP!"));
    EXPECT_EQ(c->messageText(), "Timer end") << "the default text asked for";
    EXPECT_EQ(c->soundFile(), "a.wav") << "the sound kept";
    c->ClockSetAlarm(true, {}, false, false, QString(), QStringLiteral("TIME UP!"));
    EXPECT_EQ(c->messageText(), "TIME UP!");
    c->ClockStopCountdown();
    c->ClockSetCountdown(0);
    c->ClockStartCountdown();
    // A length of zero still has its extra second to run, so time-up needs more than one tick at
    // the starting time: 100 - 101 is below the limit.
    advance(101);
    EXPECT_EQ(flag, 7) << "the flag given first";
    EXPECT_TRUE(sounds.isEmpty()) << "a blank sound file plays nothing";
    EXPECT_EQ(messages, QStringList{"TIME UP!"});
}

TEST_F(ClockTest, StopwatchRunsFromSetUpPausesResumesAndResets)
{
    auto c = make(Stopwatch);
    // A stopwatch already runs after set-up, so it is paused before any time passes.
    c->ClockPauseStopwatch();
    c->ClockTakeTimer();
    EXPECT_EQ(shown(*c), "00:00:00");
    advance(1000);
    EXPECT_EQ(shown(*c), "00:00:00") << "paused at set-up";
    // A reset also sets a paused stopwatch going: 1250 hundredths later it shows 12 whole seconds.
    c->ClockResetStopwatch();
    advance(1250);
    EXPECT_EQ(shown(*c), "00:00:12");
    c->ClockPauseStopwatch();
    advance(1000);
    EXPECT_EQ(shown(*c), "00:00:12");
    c->ClockResumeStopwatch();
    // The 1000 hundredths of the pause are left out: 1250 + 300 = 1550, shown as 15 seconds.
    advance(300);
    EXPECT_EQ(shown(*c), "00:00:15");
    c->ClockResetStopwatch();
    window.tick();
    EXPECT_EQ(shown(*c), "00:00:00");
    advance(101);
    EXPECT_EQ(shown(*c), "00:00:01");
}

TEST_F(ClockTest, CountdownAndStopwatchKeepCountingAcrossMidnight)
{
    // Ten seconds before midnight. Subtracting bare times of day would turn negative after it, so
    // the elapsed time must take the day into account.
    time.t = 3 * kDay + at(23, 59, 50);
    auto count = make(Countdown);
    count->ClockStopCountdown();
    count->ClockSetCountdown(30);
    count->ClockSetAlarm(
        false, [this] { ++flag; }, false, false, QString(), QString());
    count->ClockStartCountdown();
    auto watch = make(Stopwatch, 1, false, 0, QStringLiteral("w:xDC:27"));
    // One tick serves both clocks. The countdown has 3100 - 2000 = 1100 left; the stopwatch,
    // running since its set-up, has reached 2000.
    advance(at(0, 0, 20)); // 00:00:10 the next day
    EXPECT_EQ(count->ClockGetTime(), 3100 - 2000);
    EXPECT_EQ(watch->ClockGetTime(), 2000);
    EXPECT_EQ(flag, 0);
    // 1100 - 1002 = 98, just under the limit of 100, after 30.02 seconds in all.
    advance(1002);
    EXPECT_EQ(flag, 1) << "time-up after 30 seconds, on the next day";
}

TEST_F(ClockTest, TimeOfDayWithItsHourOffset)
{
    struct Case {
        std::int64_t time;
        int offset;
        const char* shows;
    };
    // The offset wraps at midnight in both directions: 2:00 less five hours is 21:00, and 23:30
    // plus one is 0:30. An hour below ten has a blank in its first cell.
    const Case cases[] = {
        {at(2, 0, 0), -5, "21:00:00"}, {at(23, 30, 0), 1, " 0:30:00"},  {at(9, 5, 7), 0, " 9:05:07"},
        {at(0, 0, 0), 0, " 0:00:00"},  {at(23, 59, 59), 0, "23:59:59"},
    };
    auto c = make(TimeOfDay);
    for (const Case& k : cases) {
        c->ClockSetHourOffset(k.offset);
        time.t = 5 * kDay + k.time;
        window.tick();
        EXPECT_EQ(shown(*c), QString::fromLatin1(k.shows)) << k.shows;
        // The value starts at 1 for midnight and leaves the offset out: at 2:00 it is 720001,
        // although the cells show 21:00.
        EXPECT_EQ(c->ClockGetTime(), k.time + 1) << "the time of day as the standard time value";
    }
}

TEST_F(ClockTest, TwelveHourDisplayUsesSixCellsLaidOutAnew)
{
    auto c = make(TimeOfDay, 2);
    time.t = at(19, 5, 0);
    window.tick();
    EXPECT_EQ(shown(*c), " 7:05P--");
    const QList<QRect> cells = c->cellGeometry();
    // Six cells of 56 take 336 of the host's 460, so the first begins 62 to the right of the
    // host's left edge, at 160. The two hidden cells do not count.
    EXPECT_EQ(cells[0].left(), host->x() + (host->width() - 6 * 56) / 2) << "six cells centred";
    time.t = at(0, 15, 0);
    window.tick();
    EXPECT_EQ(shown(*c), "12:15A--");
}

TEST_F(ClockTest, RightClickMenuSwitchesTheFormatAndKeepsItPerClock)
{
    auto plain = make(Countdown, 1, false, 0, QStringLiteral("A:xDC:1"));
    EXPECT_FALSE(plain->ClockTakeEvent(host, true)) << "a click elsewhere is the window's";
    EXPECT_FALSE(plain->ClockTakeEvent(plain->region(), false));
    EXPECT_TRUE(plain->ClockTakeEvent(plain->region(), true));
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0], QStringList{"Choose digits..."});

    auto c = make(TimeOfDay, 1, true, 0, QStringLiteral("B:xDC:2"));
    menuAnswer = 2;
    // The format changes at once, but the cells follow at the next tick. The second item names the
    // format a click would switch to, so its text alternates.
    c->ClockTakeEvent(c->region(), true);
    EXPECT_EQ(menus[1], (QStringList{"Choose digits...", "12 hours with AM/PM format"}));
    EXPECT_EQ(c->format(), 2);
    time.t = at(19, 5, 0);
    window.tick();
    EXPECT_EQ(shown(*c), " 7:05P--") << "shown at the next tick";
    c->ClockTakeEvent(c->region(), true);
    EXPECT_EQ(menus[2][1], "24 hours format");
    EXPECT_EQ(c->format(), 1);
    // A third switch brings the format back to 2, the value the settings file is expected to hold.
    c->ClockTakeEvent(c->region(), true);

    // kept under the clock's own prefix and read back when a clock of that prefix is set up again
    QFile ini(QStringLiteral("xClock.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(ini.readAll()).contains("B:xDC:2:DigitsF12=2"));
    // The saved format wins over the 1 passed here; a clock with another prefix still gets the
    // format it was given.
    auto again = make(TimeOfDay, 1, true, 0, QStringLiteral("B:xDC:2"));
    EXPECT_EQ(again->format(), 2);
    auto other = make(TimeOfDay, 1, true, 0, QStringLiteral("C:xDC:2"));
    EXPECT_EQ(other->format(), 1);
}

TEST_F(ClockTest, ADigitSetChosenFromTheDigitsFolderIsSavedRelativeAndLoaded)
{
    QDir().mkdir(QStringLiteral("Digits"));
    {
        QFile set(QStringLiteral("Digits/Blue.ini"));
        ASSERT_TRUE(set.open(QIODevice::WriteOnly));
        // BackColor has red in its lowest byte: 16711680 is 0xFF0000, which reads as pure blue.
        // Dig9 is left out on purpose.
        set.write("[Digits]\nDig1=b1.png\nDig0=b0.png\nDig#=bd.png\nDigClear=bc.png\nBackColor=16711680\n");
    }
    auto c = make(Countdown, 1, false, 0, QStringLiteral("S:xDC:4"));
    c->ClockStopCountdown();
    // Nine seconds put the missing digit in the last cell and zeros in the others beside the
    // separators.
    c->ClockSetCountdown(9);
    menuAnswer = 1;
    fileAnswer = QDir::current().filePath(QStringLiteral("Digits/Blue.ini"));
    c->ClockTakeEvent(c->region(), true);
    EXPECT_FALSE(c->usesBuiltInSet());
    // The dialog answered with an absolute path. The saved one is relative to the current folder,
    // with forward slashes.
    EXPECT_EQ(c->digitsFile(), "./Digits/Blue.ini");
    EXPECT_EQ(c->backColor(), QColor(0, 0, 255));
    // missing keys (Dig9) show no picture
    EXPECT_EQ(c->cellPictures().mid(0, 3), (QStringList{"Digits/b0.png", "Digits/b0.png", "Digits/bd.png"}));
    EXPECT_EQ(c->cellPictures()[7], QString());

    auto again = make(Countdown, 1, false, 0, QStringLiteral("S:xDC:4"));
    EXPECT_FALSE(again->usesBuiltInSet());
    EXPECT_EQ(again->digitsFile(), "./Digits/Blue.ini");

    // a cancelled dialog keeps the pictures on show and the saved choice
    fileAnswer.clear();
    c->ClockTakeEvent(c->region(), true);
    EXPECT_TRUE(c->usesBuiltInSet());
    EXPECT_EQ(make(Countdown, 1, false, 0, QStringLiteral("S:xDC:4"))->digitsFile(), "./Digits/Blue.ini");
}

TEST_F(ClockTest, TheBuiltInSetsAreDrawnInTheirSizes)
{
    std::array<QString, 14> names;
    // Trailing blanks in a set's name are ignored, but its case is not, as the last check shows.
    ASSERT_TRUE(builtInSet(QStringLiteral("Paint  "), &names));
    EXPECT_EQ(names[0], "~xsmall_1.gif");
    EXPECT_EQ(builtInDigit(names[0]).size(), QSize(56, 74));
    EXPECT_EQ(builtInDigit(names[10]).size(), QSize(18, 44));
    EXPECT_EQ(builtInDigit(names[12]).size(), QSize(12, 16));
    ASSERT_TRUE(builtInSet(QStringLiteral("Small"), &names));
    for (const QString& n : names)
        EXPECT_EQ(builtInDigit(n).size(), QSize(14, 14)) << n.toStdString();
    // The name is known and yields picture names, yet there are no pictures behind them; the
    // caller has to expect a null picture.
    ASSERT_TRUE(builtInSet(QStringLiteral("Ocr"), &names));
    EXPECT_TRUE(builtInDigit(names[0]).isNull()) << "a set no program carries";
    EXPECT_FALSE(builtInSet(QStringLiteral("paint"), &names)) << "set names are compared with their case";
}

TEST_F(ClockTest, AutosizeFitsTheHostAroundTheDigits)
{
    host->setGeometry(100, 50, 345, 78);
    auto c = make(Countdown, 1, false, 1);
    // Eight cells of 56 and a border of 2 on both sides make 448 + 4 = 452 wide, and 74 + 4 = 78
    // high. The host grows by 107 about its middle, so its left edge moves by 107 / 2 = 53.
    EXPECT_EQ(host->geometry(), QRect(100 - 53, 50 + 0, 452, 78));
    EXPECT_EQ(c->cellGeometry()[0].topLeft(), QPoint(47 + 2, 50 + 2));
    EXPECT_EQ(c->region()->geometry(), host->geometry());

    host->setGeometry(100, 50, 345, 78);
    auto centred = make(Countdown, 1, false, 0, QStringLiteral("x:xDC:1"));
    EXPECT_EQ(host->geometry(), QRect(100, 50, 345, 78));
    // Without autosize the host keeps its size and the digits stand out on both sides: (345 - 448)
    // / 2 is -51, which puts the first cell at 49.
    EXPECT_EQ(centred->cellGeometry()[0].topLeft(), QPoint(100 + (345 - 448) / 2, 50 + 2));

    host->setGeometry(10, 10, 162, 42);
    auto stretched = make(Countdown, 1, false, 3, QStringLiteral("y:xDC:1"));
    // Here the cells adapt to the host instead: eight of 20 take 160 of its 162, and a height of
    // 40 fits in its 42.
    EXPECT_EQ(stretched->cellSize(), QSize(20, 40));
}

} // namespace
