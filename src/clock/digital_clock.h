// The digital clock of every scoreboard window: eight picture cells laid over a panel of the window (the host),
// showing a countdown, a stopwatch or the time of day as hh:mm:ss with one picture per character.
//
// A window sets a clock up right after it opens: ClockConstruct, ClockInit; for a countdown ClockStopCountdown,
// ClockSetCountdown and ClockSetAlarm; for a stopwatch ClockPauseStopwatch; then ClockTakeTimer once to draw.
// ClockInit sets the window's timer to a tenth of a second and adds ClockTakeTimer to its timer steps, so the clock
// advances on every tick of its window. A right click on the clock opens its menu: "Choose digits..." loads a
// digit set from a set file under ".\Digits", and in the time of day the 12/24-hour item switches the format; both
// choices are kept per clock (its key prefix) in the clock settings file (".\xClock.ini").
//
// Times are hundredths of a second. Countdown values carry an offset of one second: n seconds are set as
// n × 100 + 100, and a value v shows v − 1 hundredths, so the clock shows n seconds before it runs and 00:00:00
// during its last second; time-up comes with the first tick that has less than 100 left.
#pragma once

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

#include "clock/clock_time.h"
#include "clock/ini_file.h"

class QLabel;
class QWidget;

namespace qv::clock {

// The window that hosts a clock: its timer and its redraw.
class ClockWindow {
public:
    virtual ~ClockWindow() = default;
    virtual void setClockTimer(int hundredths) = 0;
    virtual int clockTimer() const = 0;
    // Runs `step` on every timer event of the window, before the window's own timer handling.
    virtual void addTimerStep(std::function<void()> step) = 0;
    // Redisplays the window's controls (after time-up has set the caller's flag).
    virtual void redrawControls() = 0;
};

// What the clock asks of the user and the machine; tests replace them.
struct ClockServices {
    std::function<void(const QString& file)> playSound;                         // started, not waited for
    std::function<void(const QString& text)> showMessage;                       // the time-up message box; waits
    std::function<int(QWidget* over, const QStringList& items)> chooseItem;     // popup menu: 1-based item, 0 none
    std::function<QString(QWidget* over, const QString& folder)> chooseSetFile; // "" when cancelled
};
ClockServices defaultClockServices();

enum ClockMode : int { Countdown = 1, Stopwatch = 2, TimeOfDay = 3 };

// A built-in digit set: the fourteen picture names (1 … 9, 0, separator, blank, AM, PM); false for a name that
// is no built-in set (compared case-sensitively, trailing blanks ignored).
bool builtInSet(const QString& setName, std::array<QString, 14>* names);
// The picture a built-in picture name ("~xsmall_1.gif") stands for; a null pixmap when the program has none.
QPixmap builtInDigit(const QString& pictureName);

class DigitalClock {
public:
    explicit DigitalClock(const TimeSource& source = systemTime());
    ~DigitalClock();
    DigitalClock(const DigitalClock&) = delete;
    DigitalClock& operator=(const DigitalClock&) = delete;

    void setServices(ClockServices s) { services_ = std::move(s); }

    void ClockConstruct();
    // format: 1 24-hour, 2 12-hour with AM/PM; usePopup: the format item in the menu; mode: ClockMode;
    // autosize 0 to 3; backColor red in the low byte.
    void ClockInit(ClockWindow& window, QWidget* host, int controlNumber, int format, bool usePopup, int mode,
                   int hourOffset, int autosize, int backColor, const QString& setName, const QString& digitsPath,
                   const QString& iniFile, const QString& clockName);
    int ClockTakeTimer();
    // The menu; returns true when it handled a right click on the clock (the window then ignores it).
    bool ClockTakeEvent(QWidget* target, bool rightButton);
    void ClockStartCountdown();
    void ClockStopCountdown();
    void ClockSetCountdown(int seconds);
    std::int64_t ClockGetTime() const { return currentTime_; }
    // timeUpFlag: sets the caller's time-up flag; an empty one keeps the flag given before.
    void ClockSetAlarm(bool showMessage, std::function<void()> timeUpFlag, bool useDefaultText, bool keepSound,
                       const QString& soundFile, const QString& messageText);
    void ClockResumeStopwatch();
    void ClockResetStopwatch();
    void ClockPauseStopwatch();
    void ClockSetHourOffset(int hours);

    // What the clock shows and keeps (for its window and for tests).
    bool isStopped() const { return isTimer_ ? timerStopped_ : watchStopped_; }
    int format() const { return f12_; }
    bool usesBuiltInSet() const { return default_; }
    const QString& digitsFile() const { return digitsFile_; }
    const QString& messageText() const { return messageText_; }
    const QString& soundFile() const { return waveFile_; }
    QColor backColor() const;
    QWidget* region() const;
    // The picture name each cell shows ("" for a hidden cell) and the cells' geometry.
    QStringList cellPictures() const;
    QList<QRect> cellGeometry() const;
    QSize cellSize() const { return {width_, height_}; }

private:
    void ClockTimeUp();
    void ClockShowDigit(const QString& text, int cell, bool zeroAsDigit);
    void ClockCreateControls();
    void ClockPositionDigits();
    void ClockLayout();
    void ClockLoadDigitImages();
    void ClockChooseDigitSet();
    QPixmap picture(const QString& name);
    void placeCell(int i);
    int visibleCells() const;
    bool twelveHour() const { return clockType_ == TimeOfDay && f12_ == 2; }
    std::int64_t now() const { return source_.now(); }
    void fillHost();

    const TimeSource& source_;
    ClockServices services_;
    ClockWindow* window_ = nullptr;
    QPointer<QWidget> host_;
    QPointer<QWidget> region_;
    std::array<QPointer<QLabel>, 8> cells_{};
    std::array<QString, 8> cellPicture_{};
    int controlNumber_ = 0;
    std::int64_t startTime_ = 0;
    std::int64_t currentTime_ = 0;
    bool isTimer_ = false;
    bool isStopwatch_ = false;
    int clockType_ = 0;
    bool watchStopped_ = false;
    bool timerStopped_ = false;
    std::function<void()> timerEnd_;
    QString waveFile_;
    QString messageText_;
    bool showMessage_ = false;
    IniFile ini_;
    QString digitsPath_;
    QString digitsFolder_;
    QString digitsFile_;
    // DIG1F … DIG9F, DIG0F, DIGTF, DIGZF, DIGAF, DIGPF
    std::array<QString, 14> pictures_{};
    QRect panel_; // the host's position and size when the clock was set up
    int xOffset_ = 0, yOffset_ = 0, width_ = 0, height_ = 0;
    int backColor_ = 0;
    QString defSetName_;
    int defBackColor_ = 0;
    bool default_ = false;
    int autosize_ = 0;
    std::int64_t clockOffset_ = 0;
    int clockOffsetOrg_ = 0;
    int f12_ = 1;
    bool usePopup_ = false;
    QString clockName_;
    QHash<QString, QPixmap> loaded_;
    bool constructed_ = false;
};

} // namespace qv::clock
