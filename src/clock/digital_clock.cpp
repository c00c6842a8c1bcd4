/*
 * Draws a running time as a row of picture labels and raises time-up when a countdown ends. Set-up
 * loads a digit set, derives the cell size from it, creates the labels and hooks the clock to its
 * window's timer. On a tick the time is computed from startTime_ or the time of day, formatted as
 * text and passed on character by character, and a cell's label changes only when its picture name
 * does. Stopping, resuming and setting only move startTime_, currentTime_ and the stop flags, so
 * their effect shows at the next tick.
 */
#include "clock/digital_clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QWidget>
#include <cstdlib>

#include "framework/file_chooser.h"
#include "framework/held_files.h"
#include "framework/sound.h"

namespace qv::clock {

namespace {

// Picture indexes of a digit set.
constexpr int kDigit0 = 9, kSeparator = 10, kBlank = 11, kAm = 12, kPm = 13;

// Red sits in the low byte, the reverse of the usual RGB order: 255 is pure red and 0xFF0000 is
// pure blue.
QColor colorOf(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QString trimmedRight(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

// The click region over the host: a right click opens the clock's menu.
class ClockRegion final : public QWidget {
public:
    ClockRegion(QWidget* parent, DigitalClock* clock) : QWidget(parent), clock_(clock)
    {
        // The region lies above the digits, so it must paint no background of its own or it would
        // cover them.
        setAttribute(Qt::WA_NoSystemBackground);
        // With this policy Qt delivers the right button to mousePressEvent instead of turning it
        // into a context menu event, here or in the parent.
        setContextMenuPolicy(Qt::PreventContextMenu);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::RightButton && clock_->ClockTakeEvent(this, true))
            e->accept();
        else
            e->ignore();
    }

private:
    DigitalClock* clock_;
};

} // namespace

ClockServices defaultClockServices()
{
    ClockServices s;
    s.playSound = [](const QString& file) { fw::playSound(file); };
    s.showMessage = [](const QString& text) {
        QMessageBox box(QMessageBox::Information, QString(), text, QMessageBox::Ok);
        box.exec();
    };
    s.chooseItem = [](QWidget* over, const QStringList& items) {
        QMenu menu(over);
        for (const QString& item : items)
            menu.addAction(item);
        QAction* chosen = menu.exec(QCursor::pos());
        // Actions keep the order of the items, so index plus one is the 1-based choice; a
        // dismissed menu returns null and gives 0.
        return chosen ? int(menu.actions().indexOf(chosen)) + 1 : 0;
    };
    s.chooseSetFile = [](QWidget* over, const QString& folder) {
        fw::FileChoice choice;
        choice.title = QCoreApplication::translate("DigitalClock", "Select Digital Set");
        choice.folder = folder;
        choice.filters = {QCoreApplication::translate("DigitalClock", "Digital Clock Sets") +
                          QStringLiteral(" (*.ini)")};
        fw::FileChooserWindow window(choice, over);
        QString chosen;
        QObject::connect(&window, &fw::FileChooserWindow::chosen, &window,
                         [&chosen](const QString& file, const QString&) { chosen = file; });
        window.exec();
        return chosen;
    };
    return s;
}

bool builtInSet(const QString& setName, std::array<QString, 14>* names)
{
    static const QHash<QString, QString> prefixes = {{QStringLiteral("Digital"), QStringLiteral("~xdig_")},
                                                     {QStringLiteral("Digital1"), QStringLiteral("~xfdb_")},
                                                     {QStringLiteral("Ocr"), QStringLiteral("~xocr_")},
                                                     {QStringLiteral("Small"), QStringLiteral("~xsdg_")},
                                                     {QStringLiteral("Paint"), QStringLiteral("~xsmall_")}};
    const auto it = prefixes.find(trimmedRight(setName));
    if (it == prefixes.end())
        return false;
    // The order must match the picture indexes: after 1 to 9 come "0" at kDigit0, "d" at
    // kSeparator, "c" at kBlank, "a" at kAm and "p" at kPm.
    static const char* const chars[14] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "d", "c", "a", "p"};
    for (int i = 0; i < 14; ++i)
        (*names)[size_t(i)] = *it + QLatin1String(chars[i]) + QStringLiteral(".gif");
    return true;
}

QPixmap builtInDigit(const QString& pictureName)
{
    // "~xsmall_1.gif" -> ":/digits/xsmall_1.svg"; only the sets the programs carry have drawings
    QString base = pictureName.trimmed();
    if (!base.startsWith(QLatin1Char('~')))
        return {};
    base = base.mid(1).section(QLatin1Char('.'), 0, 0);
    if (!base.startsWith(QLatin1String("xsmall_")) && !base.startsWith(QLatin1String("xsdg_")))
        return {};
    return QPixmap(QStringLiteral(":/digits/") + base + QStringLiteral(".svg"));
}

DigitalClock::DigitalClock(const TimeSource& source) : source_(source)
{
}

DigitalClock::~DigitalClock()
{
    // The labels and the region are children of the host's parent, which may have destroyed them
    // already; the QPointers are then null and the deletes do nothing.
    for (auto& c : cells_)
        delete c.data();
    delete region_.data();
}

void DigitalClock::ClockConstruct()
{
    services_ = defaultClockServices();
    constructed_ = true;
}

void DigitalClock::ClockInit(ClockWindow& window, QWidget* host, int controlNumber, int format, bool usePopup, int mode,
                             int hourOffset, int autosize, int backColor, const QString& setName,
                             const QString& digitsPath, const QString& iniFile, const QString& clockName)
{
    // Services given through setServices survive only if ClockConstruct is not called after them,
    // since it replaces the whole set.
    if (!constructed_ && !services_.playSound)
        ClockConstruct();
    clockName_ = trimmedRight(clockName);
    ini_ = IniFile(localPath(iniFile));
    window_ = &window;
    window.setClockTimer(10);
    host_ = host;
    controlNumber_ = controlNumber;
    digitsPath_ = digitsPath;
    defSetName_ = setName;
    defBackColor_ = backColor;
    autosize_ = autosize;
    digitsFile_ = ini_.value(QStringLiteral("Setup"), clockName_ + QStringLiteral(":DigitsIni"));
    f12_ = format;
    bool ok = false;
    const int f12 = ini_.value(QStringLiteral("Setup"), clockName_ + QStringLiteral(":DigitsF12")).toInt(&ok);
    // A saved format wins over the one the window passes; a missing, non-numeric or non-positive
    // entry leaves the caller's.
    if (ok && f12 > 0)
        f12_ = f12;
    usePopup_ = usePopup;
    clockType_ = mode;
    isStopwatch_ = mode == Stopwatch;
    isTimer_ = mode == Countdown;
    const QString file = localPath(digitsFile_);
    default_ = file.isEmpty() || !QFileInfo::exists(file);
    digitsFolder_ = file.isEmpty() ? QString() : QFileInfo(file).path() + QLatin1Char('/');
    if (host_) {
        // The original geometry is kept because ClockLayout may resize the host and has to start
        // from the same rectangle each time.
        panel_ = host_->geometry();
        region_ = new ClockRegion(host_->parentWidget(), this);
        region_->setObjectName(QStringLiteral("xdc:%1").arg(controlNumber_ + 8));
        region_->setGeometry(panel_);
        region_->show();
    }
    // Loading comes first: it runs ClockLayout, which sets the cell size and offsets that
    // ClockCreateControls needs to place the labels.
    ClockLoadDigitImages();
    ClockCreateControls();
    ClockSetHourOffset(hourOffset);
    window.addTimerStep([this] { ClockTakeTimer(); });
    // The stopwatch runs from here on unless the window calls ClockPauseStopwatch.
    if (isStopwatch_) {
        startTime_ = now();
        currentTime_ = 0;
    }
}

int DigitalClock::ClockTakeTimer()
{
    if (isStopwatch_ || isTimer_) {
        // For a stopwatch startTime_ is the moment it began, for a countdown the moment it ends.
        // While stopped, currentTime_ keeps its last value and is still drawn.
        if (isStopwatch_ && !watchStopped_)
            currentTime_ = now() - startTime_;
        else if (isTimer_ && !timerStopped_)
            currentTime_ = startTime_ - now();
        // A value of 0 or less formats as blanks, which ClockShowDigit reads as zeros, so a reset
        // stopwatch or an overrun countdown shows 00:00:00.
        const QString text = formatTime(currentTime_);
        for (int i : {0, 1, 3, 4, 6, 7})
            ClockShowDigit(text.mid(i, 1), i, true);
        ClockShowDigit(QStringLiteral("10"), 2, true);
        ClockShowDigit(QStringLiteral("10"), 5, true);
    } else {
        const std::int64_t base = timeOfDay(now());
        currentTime_ = base;
        std::int64_t v = base + clockOffset_;
        // Brings the shifted time back into 1 to kDay; one correction is enough for offsets up to
        // a day. At 23:30 with two hours added, 8460001 + 720000 = 9180001 becomes 540001, shown
        // as 01:30.
        if (v > kDay)
            v -= kDay;
        else if (v <= 0)
            v += kDay;
        const QString text = twelveHour() ? formatTime12(v) : formatTime(v);
        // Only the first hour digit is blanked when zero, so 09:05 appears without its leading 0.
        ClockShowDigit(text.mid(0, 1), 0, false);
        ClockShowDigit(text.mid(1, 1), 1, true);
        ClockShowDigit(QStringLiteral("10"), 2, true);
        ClockShowDigit(text.mid(3, 1), 3, true);
        ClockShowDigit(text.mid(4, 1), 4, true);
        // Comparing the seventh cell's state with the format finds a change made in the menu, so
        // the layout is redone once and not on every tick.
        const bool sevenShown = cells_[6] && !cells_[6]->isHidden();
        if (twelveHour() && sevenShown) {
            cells_[6]->hide();
            cells_[7]->hide();
            ClockLayout();
            ClockPositionDigits();
        } else if (clockType_ == TimeOfDay && f12_ == 1 && cells_[6] && !sevenShown) {
            cells_[6]->show();
            cells_[7]->show();
            ClockLayout();
            ClockPositionDigits();
        }
        if (twelveHour()) {
            // In the 12-hour form cell 5 carries the AM or PM picture in place of the second
            // separator.
            ClockShowDigit(text.mid(5, 1) == QLatin1String("P") ? QStringLiteral("12") : QStringLiteral("11"), 5, true);
        } else {
            ClockShowDigit(QStringLiteral("10"), 5, true);
            ClockShowDigit(text.mid(6, 1), 6, true);
            ClockShowDigit(text.mid(7, 1), 7, true);
        }
    }
    if (isTimer_ && currentTime_ < 100 && !timerStopped_) {
        // Stopped before the notification, because the message box runs its own event loop and
        // further ticks arriving meanwhile would raise time-up again.
        timerStopped_ = true;
        ClockTimeUp();
    }
    return 0;
}

bool DigitalClock::ClockTakeEvent(QWidget* target, bool rightButton)
{
    // Only the clock's own region counts, so a window with two clocks can offer the click to both.
    // Once the menu has been shown the click is handled, even if nothing was chosen.
    if (!rightButton || !target || target != region_)
        return false;
    QStringList items{QCoreApplication::translate("DigitalClock", "Choose digits...")};
    if (usePopup_)
        items << (f12_ == 2 ? QCoreApplication::translate("DigitalClock", "24 hours format")
                            : QCoreApplication::translate("DigitalClock", "12 hours with AM/PM format"));
    const int chosen = services_.chooseItem ? services_.chooseItem(target, items) : 0;
    if (chosen == 1) {
        ClockChooseDigitSet();
    } else if (chosen == 2 && usePopup_) {
        f12_ = f12_ == 1 ? 2 : 1;
        ini_.setValue(QStringLiteral("Setup"), clockName_ + QStringLiteral(":DigitsF12"), QString::number(f12_));
    }
    return true;
}

void DigitalClock::ClockStartCountdown()
{
    // Sets the end anew from the time left at the last tick, so a pause of any length costs the
    // countdown nothing.
    startTime_ = now() + currentTime_;
    timerStopped_ = false;
}

void DigitalClock::ClockStopCountdown()
{
    // Needed before the first tick if no time is set yet: startTime_ begins at 0, so a running
    // countdown would be over at once.
    timerStopped_ = true;
}

void DigitalClock::ClockSetCountdown(int seconds)
{
    // For 180 seconds this is 18100, and 18099 / 100 shows 00:03:00. Widening before the
    // multiplication keeps large values from overflowing int. The stop flag is left as it is.
    currentTime_ = std::int64_t(seconds) * 100 + 100;
    startTime_ = now() + currentTime_;
}

void DigitalClock::ClockSetAlarm(bool showMessage, std::function<void()> timeUpFlag, bool useDefaultText,
                                 bool keepSound, const QString& soundFile, const QString& messageText)
{
    showMessage_ = showMessage;
    if (timeUpFlag)
        timerEnd_ = std::move(timeUpFlag);
    // Blank text falls back to the default too, so the message box is not empty.
    messageText_ = useDefaultText || messageText.trimmed().isEmpty() ? QStringLiteral("Timer end") : messageText;
    if (!keepSound)
        waveFile_ = soundFile;
}

void DigitalClock::ClockResumeStopwatch()
{
    // Places the start in the past by the time already counted: with 2500 on the watch it becomes
    // now − 2500, and counting goes on from 25 seconds.
    startTime_ = now() - currentTime_;
    watchStopped_ = false;
}

void DigitalClock::ClockResetStopwatch()
{
    startTime_ = now();
    currentTime_ = 0;
    // Resetting also sets the watch running; to hold it at zero, call ClockPauseStopwatch
    // afterwards.
    watchStopped_ = false;
}

void DigitalClock::ClockPauseStopwatch()
{
    watchStopped_ = true;
}

void DigitalClock::ClockSetHourOffset(int hours)
{
    clockOffset_ = std::int64_t(hours) * 360'000;
    clockOffsetOrg_ = hours;
}

QColor DigitalClock::backColor() const
{
    return colorOf(backColor_);
}

QWidget* DigitalClock::region() const
{
    return region_;
}

QStringList DigitalClock::cellPictures() const
{
    QStringList out;
    for (size_t i = 0; i < 8; ++i)
        out << (cells_[i] && !cells_[i]->isHidden() ? cellPicture_[i] : QString());
    return out;
}

QList<QRect> DigitalClock::cellGeometry() const
{
    QList<QRect> out;
    for (const auto& c : cells_)
        out << (c ? c->geometry() : QRect());
    return out;
}

void DigitalClock::ClockTimeUp()
{
    // The flag and the redraw come first and the message last, since the box blocks: the window
    // already shows the result and the sound has been started while it is open.
    if (timerEnd_) {
        timerEnd_();
        if (window_)
            window_->redrawControls();
    }
    if (!waveFile_.trimmed().isEmpty() && services_.playSound)
        services_.playSound(waveFile_.trimmed());
    if (showMessage_ && services_.showMessage)
        services_.showMessage(messageText_);
}

void DigitalClock::ClockShowDigit(const QString& text, int cell, bool zeroAsDigit)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // The codes are 0 to 9 for digits, 10 separator, 11 AM, 12 PM and 13 blank; text that is no
    // number counts as 0. Because pictures_ starts with the digit 1, "7" gives n = 8 and index 6.
    // Other values leave the cell alone.
    const int n = (ok ? value : 0) + 1;
    int index;
    if (n == 1)
        index = zeroAsDigit ? kDigit0 : kBlank;
    else if (n >= 2 && n <= 10)
        index = n - 2;
    else if (n == 11)
        index = kSeparator;
    else if (n == 12)
        index = kAm;
    else if (n == 13)
        index = kPm;
    else if (n == 14)
        index = kBlank;
    else
        return;
    const QString& name = pictures_[size_t(index)];
    // Skips the label update on the many ticks that change nothing; clearing a cellPicture_ entry
    // forces the next draw.
    if (cellPicture_[size_t(cell)] == name && !name.isEmpty())
        return; // already showing it
    cellPicture_[size_t(cell)] = name;
    if (QLabel* label = cells_[size_t(cell)])
        label->setPixmap(picture(name));
}

int DigitalClock::visibleCells() const
{
    return twelveHour() ? 6 : 8;
}

void DigitalClock::ClockLayout()
{
    // The picture of the digit 1 sets the size for the whole row, so a set should have pictures of
    // equal size.
    const QPixmap probe = picture(pictures_[0]);
    width_ = probe.width();
    height_ = probe.height();
    if (!host_)
        return;
    const int c = visibleCells();
    switch (autosize_) {
    // The host keeps its size and the row is centred in it: 200 wide with eight cells of 20 leaves
    // an offset of 20.
    case 0:
        host_->setGeometry(panel_);
        xOffset_ = (host_->width() - c * width_) / 2;
        yOffset_ = std::abs((host_->height() - height_) / 2);
        break;
    // The host shrinks or grows to the row plus a 2-pixel rim, around the same centre.
    case 1:
        host_->setGeometry(panel_.x() + (panel_.width() - c * width_) / 2 - 2,
                           panel_.y() + (panel_.height() - height_) / 2 - 2, c * width_ + 4, height_ + 4);
        xOffset_ = yOffset_ = 2;
        break;
    // As above with a 1-pixel rim, but the top left corner stays in place.
    case 2:
        host_->setGeometry(panel_.x(), panel_.y(), c * width_ + 2, height_ + 2);
        xOffset_ = yOffset_ = 1;
        break;
    // The host keeps its size and the cells are stretched to fill it: 162 wide gives (162 − 2) / 8
    // = 20 per cell. placeCell turns on the scaling this needs.
    case 3:
        host_->setGeometry(panel_);
        width_ = (host_->width() - 2) / c;
        height_ = host_->height() - 2;
        xOffset_ = yOffset_ = 1;
        break;
    default:
        break;
    }
    if (region_)
        region_->setGeometry(host_->geometry());
}

void DigitalClock::placeCell(int i)
{
    QLabel* label = cells_[size_t(i)];
    if (!label || !host_)
        return;
    // The labels are siblings of the host, not its children, so the host's own position has to be
    // added.
    label->setGeometry(host_->x() + xOffset_ + i * width_, host_->y() + yOffset_, width_, height_);
    label->setAlignment(Qt::AlignCenter);
    label->setScaledContents(autosize_ == 3);
}

void DigitalClock::ClockCreateControls()
{
    if (!host_)
        return;
    for (int i = 0; i < 8; ++i) {
        auto* label = new QLabel(host_->parentWidget());
        label->setObjectName(QStringLiteral("xdc:%1").arg(controlNumber_ + i));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        cells_[size_t(i)] = label;
        placeCell(i);
        label->setVisible(!(twelveHour() && i >= 6));
    }
    if (region_)
        region_->raise(); // over the cells, so a right click on a digit reaches the clock
    fillHost();
    ClockShowDigit(QStringLiteral("10"), 2, true);
    ClockShowDigit(QStringLiteral("10"), 5, true);
}

void DigitalClock::ClockPositionDigits()
{
    fillHost();
    // Forgetting both names makes the separators draw again. In the 12-hour form cell 5 gets its
    // AM or PM picture back from the ClockTakeTimer code that follows.
    cellPicture_[2].clear();
    cellPicture_[5].clear();
    ClockShowDigit(QStringLiteral("10"), 2, true);
    ClockShowDigit(QStringLiteral("10"), 5, true);
    for (int i = 0; i < 8; ++i)
        placeCell(i);
}

void DigitalClock::ClockLoadDigitImages()
{
    if (default_) {
        builtInSet(defSetName_, &pictures_);
        backColor_ = defBackColor_;
    } else {
        // Same order as the picture indexes. A key without a value leaves an empty name, and that
        // cell shows no picture.
        static const char* const keys[14] = {"Dig1", "Dig2", "Dig3", "Dig4", "Dig5",     "Dig6", "Dig7",
                                             "Dig8", "Dig9", "Dig0", "Dig#", "DigClear", "DigA", "DigP"};
        const IniFile set(localPath(digitsFile_));
        const QString folder = trimmedRight(digitsFolder_);
        for (int i = 0; i < 14; ++i) {
            const QString v = set.value(QStringLiteral("Digits"), QLatin1String(keys[i]));
            pictures_[size_t(i)] = v.isEmpty() ? QString() : folder + v;
        }
        // A BackColor that is no number gives 0, which is black.
        backColor_ = set.value(QStringLiteral("Digits"), QStringLiteral("BackColor")).toInt();
    }
    cellPicture_ = {}; // every cell takes its picture again
    ClockLayout();
}

void DigitalClock::ClockChooseDigitSet()
{
    const QString chosen = services_.chooseSetFile
                               ? services_.chooseSetFile(region_, QDir::current().filePath(QStringLiteral("Digits")))
                               : QString();
    if (chosen.isEmpty() || !QFileInfo::exists(chosen)) {
        default_ = true; // the pictures on show and the saved choice stay
        return;
    }
    default_ = false;
    QString stored = QDir::cleanPath(chosen);
    const QString current = QDir::currentPath();
    // A set below the current folder is stored relative to it, so the choice survives moving the
    // folder: with C:/bouts current, C:/bouts/Digits/a.ini becomes ./Digits/a.ini. The added slash
    // keeps C:/bouts2 from matching.
    if (stored.startsWith(current + QLatin1Char('/'), Qt::CaseInsensitive))
        stored = QLatin1Char('.') + stored.mid(current.size());
    digitsFile_ = stored;
    digitsFolder_ = QFileInfo(localPath(stored)).path() + QLatin1Char('/');
    // The new pictures and cell size must be in place before the cells are moved, and the tick
    // then fills them without waiting for the timer.
    ClockLoadDigitImages();
    fillHost();
    ClockPositionDigits();
    ClockTakeTimer();
    ini_.setValue(QStringLiteral("Setup"), clockName_ + QStringLiteral(":DigitsIni"), digitsFile_);
}

QPixmap DigitalClock::picture(const QString& name)
{
    if (name.isEmpty())
        return {};
    // Pictures are cached by name for the life of the clock, so ticks do not read files again.
    const auto it = loaded_.constFind(name);
    if (it != loaded_.constEnd())
        return *it;
    QPixmap p = name.startsWith(QLatin1Char('~'))            ? builtInDigit(name)
                : fw::isLockedByThisProcess(localPath(name)) ? QPixmap()
                                                             : QPixmap(localPath(name));
    loaded_.insert(name, p);
    return p;
}

void DigitalClock::fillHost()
{
    if (!host_)
        return;
    QPalette pal = host_->palette();
    pal.setColor(QPalette::Window, backColor());
    host_->setPalette(pal);
    // Qt paints a child widget's palette background only with this switched on; without it the
    // colour would not show.
    host_->setAutoFillBackground(true);
}

} // namespace qv::clock
