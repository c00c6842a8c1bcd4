#include "bout/bout_form.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "bout/bout_record.h"
#include "database/fields/ScoreBoard.h"
#include "database/fields/States.h"
#include "framework/runtime.h"
#include "framework/sound.h"

namespace qv::bout {

using namespace qv::fw;
namespace SB = db::f::SB;

namespace {

QStringList scoringButtons(Side s)
{
    QStringList names;
    for (const ScoreButton& b : kScoreButtons)
        if (b.side == s && b.points)
            names << QString::fromLatin1(b.control);
    return names;
}

QString noteButton(Side s)
{
    return s == Side::Ao ? QStringLiteral("?BUTTON3") : QStringLiteral("?BUTTON4");
}

// How long a press or a tick waits for the store at most: a file another connection writes, a server that does not
// answer. The window stays responsive; what it could not write it keeps and writes again on its heartbeat.
constexpr int kStoreWaitMs = 200;
constexpr int kRetryMs = 1000;

// The store's work of a press or a tick under that bound. The store's message of a busy file says that nothing was
// written: this window keeps the change and writes it by itself, and says so instead.
class BoundedStoreWork {
public:
    explicit BoundedStoreWork(db::ThreadContext& ctx) : ctx_(ctx), wait_(kStoreWaitMs), handler_(ctx.errorHandler())
    {
        ctx_.setErrorHandler([this](const db::ErrorReport& e) {
            if (!handler_)
                return;
            db::ErrorReport told = e;
            if (e.code == db::ErrorCode::Busy)
                told.text = QStringLiteral("Another station or program is writing to the bout's file. This panel "
                                           "keeps what it shows and writes it by itself as soon as the file is free; "
                                           "until then its caption says NOT SAVED.");
            handler_(told);
        });
    }
    ~BoundedStoreWork() { ctx_.setErrorHandler(handler_); }
    BoundedStoreWork(const BoundedStoreWork&) = delete;
    BoundedStoreWork& operator=(const BoundedStoreWork&) = delete;

private:
    db::ThreadContext& ctx_;
    db::ShortWait wait_;
    db::ThreadContext::ErrorHandler handler_;
};

} // namespace

QString sideField(Side s, const QString& stem)
{
    return QStringLiteral("SB:") + stem + (s == Side::Ao ? "AO" : "AKA");
}

QString sideControl(Side s, const QString& stem)
{
    return QLatin1Char('?') + sideField(s, stem);
}

WindowDecl boutWindowHead(const QString& procedure, int height)
{
    WindowDecl w;
    w.procedure = procedure;
    w.icon = QStringLiteral("qvnICON.ico");
    w.at = {0, 0, 542, height};
    w.font = {QStringLiteral("Microsoft Sans Serif"), 8};
    w.flags = SystemMenu | Gray | Resizable | MdiChild;
    w.timer = 50;
    w.savePosition = false;
    return w;
}

void addStartStop(std::vector<ControlDecl>& controls, int startBackground)
{
    ControlDecl start = button("?SAVE", "Start", {173, 47, 81, 36});
    start.background = startBackground;
    start.font = {{}, 18, 700};
    controls.push_back(start);
    ControlDecl stop = button("?SAVE:14", "Stop", {256, 47, 81, 36});
    stop.background = kBoutRed;
    stop.font = {{}, 18, 700, false, false, kBoutWhite};
    controls.push_back(stop);
}

ControlDecl sideEntry(Side s, const QString& use, const QString& picture, At at, int size, const QString& face)
{
    ControlDecl c = entry(use, picture, at);
    c.color = kBoutWhite;
    c.background = s == Side::Ao ? kBoutBlue : kBoutRed;
    if (size)
        c.font = {face, size, 700, false, false, kBoutWhite};
    return c;
}

ControlDecl timerList(At at)
{
    ControlDecl timer = control(ControlKind::DropList, {}, {}, at);
    timer.use = QStringLiteral("SB:TIMER");
    timer.from = QStringLiteral("T 1:00|#60|T 1:30|#90|T 2:00|#120|T 2:30|#150|T 3:00|#180|T 3:30|#210|T 4:00|#240");
    return timer;
}

ControlDecl boutStatusText(At at)
{
    return control(ControlKind::Prompt, kBoutStatusText, {}, at);
}

void boutCaptionAndStatus(FormDecl& d)
{
    d.window.caption.clear();
    d.captionIsAction = false;
    d.statusControl = kBoutStatusText;
}

void boutCancelQuestion(FormDecl& d, const QString& event)
{
    d.cancelKeptTitle = QStringLiteral("The bout stays as written");
    d.cancelKeptQuestion =
        QStringLiteral("The bout keeps what this window has written: its points, penalties and winner stay. Its "
                       "result goes into the %1 only through Resultado or OK, so the %1 keeps the result it holds "
                       "now. Are you sure you want to cancel?")
            .arg(event);
    d.cancelKeptNewQuestion =
        QStringLiteral("This new bout stays: Resultado has written its result into the %1, which names the bout "
                       "now. The bout keeps what this window has written: its points, penalties and winner stay. Are "
                       "you sure you want to cancel?")
            .arg(event);
}

QString holderMark()
{
    static std::atomic<int> panels{0};
    const QString program = QCoreApplication::applicationName();
    const QString rest =
        QStringLiteral(" (process %1, panel %2)").arg(QCoreApplication::applicationPid()).arg(++panels);
    const QString station = QStringLiteral("%1 on %2").arg(program, QSysInfo::machineHostName());
    return station.left(60 - int(rest.size())) + rest; // the field's length: the process and panel stay whole
}

QString heldElsewhereText(const QString& holder)
{
    return QStringLiteral("This bout is already open on another panel: %1. Both panels write the bout: the points "
                          "each one scores stay. This panel shows the bout's clock as that panel runs it, and sets it "
                          "only once Start or Stop is pressed here. Close one of the two panels before the bout goes "
                          "on.")
        .arg(holder);
}

QString tookOverText(const QString& holder)
{
    return QStringLiteral("The panel that ran this bout (%1) has stopped. This panel now runs the bout: the displays "
                          "follow its points and clock, and closing it closes them.")
        .arg(holder);
}

QString takenOverText(const QString& holder)
{
    return QStringLiteral("Another panel has taken this bout over: %1. It runs the bout now: closing this panel "
                          "leaves the displays to it. Close one of the two panels before the bout goes on.")
        .arg(holder);
}

QStringList viewDisabledButtons()
{
    QStringList names = {"?SAVE",    "?SAVE:14", "?BUTTON1", "?BUTTON2", "?BUTTON1:2",
                         "?BUTTON3", "?BUTTON4", "?BUTTON5", "?BUTTON6", "?SAVE:12"};
    for (const ScoreButton& b : kScoreButtons)
        names << QString::fromLatin1(b.control);
    return names;
}

BoutForm::BoutForm(Runtime& rt, db::ThreadContext& ctx, const FormDecl& d, BoutFormTraits traits)
    : FormProcedure(rt, ctx, d), traits_(std::move(traits)),
      writeMark_(QString::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, QLatin1Char('0')))
{
}

void BoutForm::setClockTimer(int hundredths)
{
    timer_ = hundredths;
    setTimer(hundredths);
}

void BoutForm::initForm()
{
    for (db::TableId t : traits_.tables)
        (void)ctx().table(t).open();
    tablesOpen_ = true;
    shown_ = true;
    auto& rec = record();
    countdown_.ClockConstruct();
    countdown_.ClockInit(*this, window()->control("?XDIGITALCLOCKPANEL"), 300, 1, false, clock::Countdown, 0, 0,
                         kBoutWhite, "Paint", traits_.countdownDigits, ".\\xClock.ini", traits_.countdownKey);
    countdown_.ClockStopCountdown();
    countdown_.ClockSetCountdown(int(rec.lng(SB::TIMER1STARTTIME)));
    countdown_.ClockSetAlarm(
        false,
        [this] {
            if (ownClock_ || holding_) // the time-up of a clock this panel follows is the holder's to store
                record().set(SB::TIMER1FLAG, 1);
        },
        false, false, kTimeUpSound, "TIME UP!");
    countdown_.ClockTakeTimer();
    stopwatch_.ClockConstruct();
    stopwatch_.ClockInit(*this, window()->control("?XDIGITALCLOCKPANEL:2"), 320, 1, false, clock::Stopwatch, 0, 0, 0,
                         "Small", ".\\Digits", ".\\xClock.ini", traits_.stopwatchKey);
    stopwatch_.ClockPauseStopwatch();
    stopwatch_.ClockTakeTimer();
    clocksStarted();

    Bout b = readBout(rec);
    if (traits_.openingRules.isEmpty()) {
        for (Side s : {Side::Aka, Side::Ao}) {
            for (const PenaltyBox& p : kPenaltyBoxes)
                penaltyRule(b, s, p.step, traits_.hansokuGivesWin);
            exclusiveState(b, s, Exclusive::Senshu);
            exclusiveState(b, s, Exclusive::Hantei);
            overrideChanged(b, s);
            noteState(b, s);
        }
        manualTimerState(b);
    } else {
        for (const QString& box : traits_.openingRules)
            openingRule(b, box);
    }
    const BoundedStoreWork bounded(ctx());
    const QString heldBy = isViewOnly() ? QString() : claimHold();
    if (heldBy.isEmpty()) {
        // The clock starts paused, whatever the record says: a panel killed while its clock ran left it running,
        // and every display of the bout shows what this window shows, the clock standing at its opening time.
        b.stopStart = 1;
        b.stopwatchMi = countdown_.ClockGetTime();
    } else {
        ownClock_ = false; // the holder's clock runs on: this panel shows it as stored
    }
    storeBout(b, rec);
    followStoredClock();
    rec.set(SB::CERRAR, 0);
    // the box rules, the paused clock, the close flag and the hold are the window's own doing, not the operator's
    countAllAsOpened();
    write(Own::Yes);
    window()->display();
    opened_ = true;
    if (!heldBy.isEmpty())
        ask({QStringLiteral("Bout Open On Another Panel"), heldElsewhereText(heldBy), {}, true});
}

namespace {

std::int64_t nowSeconds()
{
    return QDateTime::currentSecsSinceEpoch();
}

} // namespace

std::optional<std::pair<QString, std::int64_t>> BoutForm::storedHold()
{
    if (!record().hasRow())
        return std::pair<QString, std::int64_t>{};
    // a context of its own: this window's buffer and what it last read stay as they are
    db::ThreadContext own(ctx().database());
    db::Table& t = own.table(db::t::ScoreBoard);
    if (!t.open().ok())
        return {};
    t.rec() = record();
    std::optional<std::pair<QString, std::int64_t>> hold;
    if (t.reread().ok())
        hold.emplace(t.rec().str(SB::HOLDER).trimmed(), t.rec().lng(SB::HOLDERBEAT));
    t.close();
    return hold;
}

bool BoutForm::heldElsewhere(const std::pair<QString, std::int64_t>& hold) const
{
    // a clock of another station may differ a little: a heartbeat ahead of ours counts as fresh too
    return !hold.first.isEmpty() && hold.first != holdMark_ &&
           std::abs(nowSeconds() - hold.second) <= kHoldStaleSeconds;
}

QString BoutForm::claimHold()
{
    holdMark_ = holderMark();
    const auto hold = storedHold().value_or(std::pair<QString, std::int64_t>{});
    const std::int64_t now = nowSeconds();
    lastBeat_ = now;
    if (heldElsewhere(hold))
        return hold.first; // the holder's mark stays: this panel takes the bout over only once it is free
    record().set(SB::HOLDER, holdMark_);
    record().set(SB::HOLDERBEAT, now);
    holding_ = true;
    return {};
}

bool BoutForm::beat()
{
    if (holdMark_.isEmpty() || isViewOnly())
        return false;
    const std::int64_t now = nowSeconds();
    if (now - lastBeat_ < 1 && now >= lastBeat_)
        return false;
    lastBeat_ = now;
    const std::vector<db::Value> shown = record().values();
    if (!takeInStored()) {
        restartWatch(now);
        return false; // told once by the tick's failure; the next heartbeat tries again
    }
    db::Record& rec = record();
    // A mark whose heartbeat is old is taken over only once this panel has read it standing still that long itself,
    // its own reads and writes going through all the while: a holder cut off by the same outage or write lock as this
    // panel beats again once the store answers, and keeps the bout.
    const bool othersMark = !readHold_.first.isEmpty() && readHold_.first != holdMark_;
    if (!othersMark || readHold_ != watchedHold_ || writesFailing_)
        restartWatch(now);
    const bool keep = othersMark && (heldElsewhere(readHold_) || now - watchedSince_ < kHoldStaleSeconds);
    if (keep) {
        if (holding_ && heldElsewhere(readHold_)) {
            holding_ = false;
            ask({QStringLiteral("Bout Taken Over"), takenOverText(readHold_.first), {}, true});
        }
        // another live panel runs the bout: its mark stays, also over a mark of this one that did not reach the file
        if (rec.str(SB::HOLDER).trimmed() != readHold_.first) {
            rec.set(SB::HOLDER, readHold_.first);
            rec.set(SB::HOLDERBEAT, readHold_.second);
        }
    } else if (othersMark && !writeTakeOver(now)) {
        // the holder wrote meanwhile, or this panel could not write at once: the holder keeps the bout, and its mark
        // ages again from now
        restartWatch(nowSeconds());
    } else {
        // the mark too: the panel that held the bout gave it up or stopped, and this one runs the bout
        const bool tookOver = othersMark && !holding_;
        rec.set(SB::HOLDER, holdMark_);
        rec.set(SB::HOLDERBEAT, now);
        holding_ = true;
        if (tookOver)
            ask({QStringLiteral("Bout Taken Over"), tookOverText(readHold_.first), {}, true});
    }
    // The running clock's time goes with the heartbeat (the displays count on by themselves, and read it only once
    // the clock stands): a panel that opens the bout, or takes it over, goes on from where the displays are.
    if (holding_ && rec.lng(SB::STOPSTART) == 0 && !countdown_.isStopped())
        rec.set(SB::STOPWATCHMI, countdown_.ClockGetTime());
    countAsOpened({SB::HOLDER, SB::HOLDERBEAT, SB::STOPWATCHMI});
    return rec.values() != shown;
}

void BoutForm::restartWatch(std::int64_t now)
{
    watchedHold_ = readHold_;
    watchedSince_ = now;
}

namespace {

// A takeover write that took longer than this waited for a store that held this panel's writes too.
constexpr qint64 kTakeOverWaitMs = 1000;

} // namespace

bool BoutForm::writeTakeOver(std::int64_t now)
{
    db::ThreadContext own(ctx().database());
    db::Table& t = own.table(db::t::ScoreBoard);
    if (!t.open().ok())
        return false;
    t.rec() = record();
    t.rec().setStored(record().rowId(), record().version()); // none of this window's own edits goes with it
    if (takeOverRefused_) {
        // The store refused the last takeover: it held the holder's writes as well. This write leaves the mark as it
        // stands and only shows that writes go through again; from now the holder's heartbeat has its full time to
        // move before the mark counts as stopped.
        t.rec().set(SB::HOLDERBEAT, readHold_.second);
        const db::Status s = t.updateIfUnchanged();
        takeOverRefused_ = !s.ok() && s.code != db::ErrorCode::RecordChanged && s.code != db::ErrorCode::RecordNotFound;
        t.close();
        return false;
    }
    t.rec().set(SB::HOLDER, holdMark_);
    t.rec().set(SB::HOLDERBEAT, now);
    QElapsedTimer waited;
    waited.start();
    const db::Status s = t.updateIfUnchanged();
    takeOverRefused_ = !s.ok() && s.code != db::ErrorCode::RecordChanged && s.code != db::ErrorCode::RecordNotFound;
    bool written = s.ok();
    if (written && waited.elapsed() > kTakeOverWaitMs) {
        // The write waited for the file (another program held it): the holder's writes waited as well, and its
        // heartbeat is standing still for that reason. Its mark goes back, unless it has written since.
        t.rec().set(SB::HOLDER, readHold_.first);
        t.rec().set(SB::HOLDERBEAT, readHold_.second);
        (void)t.updateIfUnchanged();
        written = false;
    }
    t.close();
    return written;
}

bool BoutForm::onlyHoldChanged()
{
    const std::vector<db::Value>& now = record().values();
    if (now.size() != lastWritten_.size())
        return false;
    for (size_t i = 0; i < now.size(); ++i)
        if (now[i] != lastWritten_[i] && int(i) != SB::HOLDER.index && int(i) != SB::HOLDERBEAT.index)
            return false;
    return true;
}

void BoutForm::takeSelected(const QString& control)
{
    FormProcedure::takeSelected(control);
    for (Side s : {Side::Ao, Side::Aka}) {
        if (control.compare(sideControl(s, "COUNTRY"), Qt::CaseInsensitive) == 0 && arrivedForLookUp(control))
            flagEntered(s);
        // a win box reached: its banner is shown from its flag again
        if (control.compare(s == Side::Ao ? "?SB:AOWIN" : "?SB:AKAWIN", Qt::CaseInsensitive) == 0 && opened_ &&
            !isViewOnly() && !isSaving() && !inAcceptPass() && !isFinished())
            change([s](Bout& b) { winBoxChanged(b, s); }, Beep::Yes);
    }
}

void BoutForm::takeEvent(const fw::Event& e)
{
    if (e.kind == EventKind::FocusLost && !pickerOpen_ && e.control.compare(lookedUp_, Qt::CaseInsensitive) == 0)
        lookedUp_.clear();
    FormProcedure::takeEvent(e);
}

bool BoutForm::arrivedForLookUp(const QString& control)
{
    if (!opened_ || pickerOpen_ || isViewOnly() || isSaving() || inAcceptPass() || isFinished())
        return false;
    if (control.compare(lookedUp_, Qt::CaseInsensitive) == 0)
        return false; // back from its own picker
    lookedUp_ = control;
    window()->update();
    return true;
}

void BoutForm::pick(const QString& procedure, std::function<void(db::Response)> done)
{
    pickerOpen_ = true;
    callPicker(procedure, [this, done = std::move(done)](db::Response r) {
        pickerOpen_ = false;
        done(r);
    });
}

// One box's rule at opening, as if the operator had just set the box to what the record holds; nothing is written.
void BoutForm::openingRule(Bout& b, const QString& box)
{
    auto is = [&box](const QString& field) { return box.compare(field, Qt::CaseInsensitive) == 0; };
    if (is("SB:MANUALTIMER"))
        return manualTimerState(b);
    for (Side s : {Side::Aka, Side::Ao}) {
        for (const PenaltyBox& p : kPenaltyBoxes)
            if (is(sideField(s, p.stem))) {
                penaltyRule(b, s, p.step, traits_.hansokuGivesWin);
                return;
            }
        if (is(sideField(s, "SENSHU")))
            return exclusiveState(b, s, Exclusive::Senshu);
        if (is(sideField(s, "HANTEY")))
            return exclusiveState(b, s, Exclusive::Hantei);
        if (is(sideField(s, "OVERRIDEWIN")))
            return overrideChanged(b, s);
        if (is(sideField(s, "SHIKAKU") + "CK"))
            return noteState(b, s);
        if (is(s == Side::Ao ? "SB:AOWIN" : "SB:AKAWIN"))
            return winBoxRule(b, s);
    }
    throw std::logic_error("no opening rule for the box " + box.toStdString());
}

void BoutForm::takeTimer()
{
    for (auto& step : steps_)
        step();
    auto& rec = record();
    if (rec.lng(SB::SBSTOP) != rec.lng(SB::TIMER1FLAG)) // a copy that stands: nothing of the clock to write
        rec.set(SB::SBSTOP, rec.lng(SB::TIMER1FLAG));
    const BoundedStoreWork bounded(ctx());
    const bool takenIn = beat();
    // what a write could not store is written again on the heartbeat, not on every tick
    if (changedSinceWrite() && (!failedWrite_.isValid() || failedWrite_.hasExpired(kRetryMs))) {
        write(onlyHoldChanged() ? Own::Yes : Own::No);
        window()->display();
    } else if (takenIn) {
        window()->display();
    }
    blink();
}

namespace {

QString closedUnwrittenText(const QString& why, bool closes, bool unsaved)
{
    QString text = QStringLiteral("The bout could not be written as this panel closed");
    text += why.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + why;
    if (unsaved)
        text += QStringLiteral("\n\nWhat this panel showed as NOT SAVED is not stored in the bout.");
    if (closes)
        text += QStringLiteral("\n\nThe displays of the bout stay up until it is written: this station writes the "
                               "bout's close flag by itself as soon as the store answers.");
    return text;
}

// A closing panel's close flag that the store did not take: written again every second, on a context of its own,
// until it lands or another live panel has taken the bout (whose close flag it then is).
class CloseFlagWriter : public QObject {
public:
    CloseFlagWriter(Runtime& rt, db::Database& database, const db::Record& bout, const QString& mark)
        : QObject(&rt), database_(database), bout_(bout), mark_(mark)
    {
        timer_.setInterval(kRetryMs);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { tryOnce(); });
        timer_.start();
    }

private:
    void tryOnce()
    {
        const db::ShortWait wait(kStoreWaitMs);
        db::ThreadContext own(database_);
        db::Table& t = own.table(db::t::ScoreBoard);
        if (!t.open().ok())
            return;
        t.rec() = bout_;
        bool done = false;
        if (t.reread().ok()) {
            const QString holder = t.rec().str(SB::HOLDER).trimmed();
            const bool elsewhere = !holder.isEmpty() && holder != mark_ &&
                                   std::abs(nowSeconds() - t.rec().lng(SB::HOLDERBEAT)) <= kHoldStaleSeconds;
            if (holder == mark_) {
                t.rec().set(SB::HOLDER, QString());
                t.rec().set(SB::HOLDERBEAT, std::int64_t{0});
            }
            t.rec().set(SB::CERRAR, 1);
            done = elsewhere || t.update().ok();
        }
        t.close();
        if (done)
            deleteLater();
    }

    db::Database& database_;
    const db::Record bout_;
    const QString mark_;
    QTimer timer_;
};

} // namespace

void BoutForm::kill()
{
    auto& rec = record();
    if (shown_ && !isViewOnly() && rec.hasRow()) {
        // The last write waits no longer than a press: the window closes at once, and what the store did not take
        // is told in one message of its own.
        const db::ShortWait wait(kStoreWaitMs);
        std::optional<db::ErrorReport> failure;
        const auto handler = ctx().errorHandler();
        ctx().setErrorHandler([&failure](const db::ErrorReport& e) {
            if (!failure)
                failure = e;
        });
        // While another live panel runs the bout, its displays stay: the close flag is the holder's to set. A read
        // that fails leaves it to the holder as this panel last read it.
        const bool unsaved = changedSinceWrite();
        const auto hold = storedHold().value_or(readHold_);
        const bool closes = !heldElsewhere(hold);
        if (closes) {
            if (hold.first == holdMark_) { // the mark goes with this panel
                rec.set(SB::HOLDER, QString());
                rec.set(SB::HOLDERBEAT, std::int64_t{0});
            }
            rec.set(SB::CERRAR, 1);
        }
        const bool written = write();
        ctx().setErrorHandler(handler);
        if (!written) {
            if (closes)
                new CloseFlagWriter(runtime(), ctx().database(), rec, holdMark_);
            runtime().show({QStringLiteral("Bout Not Written"),
                            closedUnwrittenText(failure ? failure->text : QString(), closes, unsaved),
                            {},
                            true});
        }
    }
    if (tablesOpen_)
        for (db::TableId t : traits_.tables)
            ctx().closeWithRelations(t);
    tablesOpen_ = false;
    FormProcedure::kill();
}

BoutForm::Accept BoutForm::boxChange(const QString& use, const std::function<void(Bout&)>& rule)
{
    (void)use;
    return change(rule);
}

std::optional<BoutForm::Accept> BoutForm::boutControl(const QString& c)
{
    for (const ScoreButton& b : kScoreButtons)
        if (c == QLatin1String(b.control))
            return b.points ? scorePress(b.side, b.points) : takeBackPress(b.side);
    for (Side s : {Side::Aka, Side::Ao}) {
        for (const PenaltyBox& p : kPenaltyBoxes)
            if (c == sideControl(s, p.stem))
                return boxChange(sideField(s, p.stem),
                                 [&](Bout& b) { penaltyRule(b, s, p.step, traits_.hansokuGivesWin); });
        if (c == sideControl(s, "SENSHU"))
            return boxChange(sideField(s, "SENSHU"), [&](Bout& b) { exclusiveState(b, s, Exclusive::Senshu); });
        if (c == sideControl(s, "HANTEY"))
            return boxChange(sideField(s, "HANTEY"), [&](Bout& b) {
                exclusiveState(b, s, Exclusive::Hantei);
                if (traits_.clearedHanteiClearsOther && !isSet(b.side(s).hantei)) {
                    b.side(other(s)).hantei = 0;
                    // written even where this window holds 0 already: another station may have stored it set
                    record().set(s == Side::Ao ? SB::HANTEYAKA : SB::HANTEYAO, std::int64_t{0});
                }
            });
        if (c == sideControl(s, "SHIKAKU") + "CK")
            return boxChange(sideField(s, "SHIKAKU") + "CK", [&](Bout& b) { noteState(b, s); });
        if (c == (s == Side::Ao ? "?SB:AOWIN" : "?SB:AKAWIN"))
            return change([&](Bout& b) { winBox(b, s); }, Beep::Yes);
        if (c == sideControl(s, "OVERRIDEWIN"))
            return change([&](Bout& b) { overrideChanged(b, s); });
    }
    if (c == "?SB:CERRAR" && isViewOnly()) {
        writeCloseFlag(SB::CERRAR); // the one write of a view: the displays of the bout close
        return Accept::Done;
    }
    if (c == "?SAVE" || c == "?SAVE:14")
        ownClock_ = true; // the clock is this panel's from now on
    if (c == "?SAVE")     // Start
        return change(
            [this](Bout& b) {
                startClock(b);
                countdown_.ClockStartCountdown();
            },
            Beep::Yes);
    if (c == "?SAVE:14") // Stop
        return change(
            [this](Bout& b) {
                countdown_.ClockStopCountdown();
                stopClock(b, countdown_.ClockGetTime());
            },
            Beep::Yes);
    if (c == "?SB:MANUALTIMER")
        return change([this](Bout& b) { manualTimerState(b); }, Beep::Yes);
    if (c == "?BUTTON1")
        stopwatch_.ClockResetStopwatch();
    else if (c == "?BUTTON2")
        stopwatch_.ClockPauseStopwatch();
    else if (c == "?BUTTON1:2")
        stopwatch_.ClockResumeStopwatch();
    else if (c == "?SB:COUNTRYAO" || c == "?SB:COUNTRYAKA")
        flagEntered(c == "?SB:COUNTRYAO" ? Side::Ao : Side::Aka);
    else
        return std::nullopt;
    return Accept::Done;
}

bool BoutForm::write(Own own)
{
    bool ok = true;
    if (!isViewOnly()) {
        if (stale_ && (pressing_ || !takeInStored())) {
            markNotSaved();
            failedWrite_.start();
            return false;
        }
        ok = pointsUnstored() ? writePoints() : (own == Own::Yes ? writeOpening() : writeRecord()).ok();
    }
    // a write that failed leaves its change to be written again, on the heartbeat if nothing comes before it
    writesFailing_ = !ok;
    if (ok) {
        lastWritten_ = record().values();
        failedWrite_.invalidate();
    } else {
        failedWrite_.start();
    }
    return ok;
}

namespace {

// The fields a press adds to or takes from: what is stored of them may have grown by another panel's presses.
constexpr db::Field kCounts[] = {SB::PUNTOAO, SB::PUNTOAKA, SB::WINNERBYORAO, SB::WINNERBYORAKA};

bool isCount(int field)
{
    for (db::Field f : kCounts)
        if (f.index == field)
            return true;
    return false;
}

} // namespace

bool BoutForm::pointsUnstored() const
{
    const db::Record& rec = const_cast<BoutForm*>(this)->record();
    for (db::Field f : kCounts)
        if (rec.isFieldChanged(f.index) && rec.value(f) != rec.storedValue(f.index))
            return true;
    return false;
}

bool BoutForm::writePoints()
{
    // Written only while the stored bout is the one this window read or wrote last; otherwise the window reads it
    // again, adds its points to the stored ones and tries once more.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const db::Status s = markedPointsWrite(true);
        if (s.ok())
            return true;
        if (s.code == db::ErrorCode::RecordNotFound)
            return writeRecord().ok(); // the bout is gone: the plain write tells it
        if (s.code != db::ErrorCode::RecordChanged)
            return false; // told by the error handler
        if (!takeInStored())
            return false;
    }
    return markedPointsWrite(false).ok(); // the other panel keeps writing: the points go onto what it just read
}

namespace {

// WRITES holds "mark=number" pairs, newest first, as many as the field holds.
constexpr int kWritesLength = 120;

std::int64_t writeNumber(const QString& writes, const QString& mark)
{
    for (const QString& pair : writes.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (pair.section(QLatin1Char('='), 0, 0) == mark)
            return pair.section(QLatin1Char('='), 1).toLongLong();
    return 0;
}

QString withWrite(const QString& writes, const QString& mark, std::int64_t number)
{
    QString kept = mark + QLatin1Char('=') + QString::number(number);
    for (const QString& pair : writes.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (pair.section(QLatin1Char('='), 0, 0) == mark)
            continue;
        if (kept.size() + 1 + pair.size() > kWritesLength)
            break;
        kept += QLatin1Char(' ') + pair;
    }
    return kept;
}

} // namespace

db::Status BoutForm::markedPointsWrite(bool checked)
{
    db::Record& rec = record();
    const std::int64_t number = ++lastWrite_;
    rec.set(SB::WRITES, withWrite(db::valueText(rec.storedValue(SB::WRITES.index)), writeMark_, number));
    const db::Status s = checked ? writeRecordIfUnchanged() : writeRecord();
    if (s.ok()) {
        lostWrites_.clear(); // a write that lost its answer can no longer land: the bout's version moved past it
    } else if (s.code == db::ErrorCode::ServerLost) {
        // The server may have taken the write before the answer was lost: it is settled by the next read, from the
        // marks stored, before the points are written again.
        lostWrites_.push_back({number, rec.values()});
        stale_ = true;
    }
    return s;
}

void BoutForm::settleLostWrites(db::Record& image)
{
    const std::int64_t landed = writeNumber(record().str(SB::WRITES), writeMark_);
    for (const LostWrite& w : lostWrites_)
        if (w.number == landed)
            for (db::Field f : kCounts)
                image.mutableValues()[size_t(f.index)] = w.written[size_t(f.index)];
    std::erase_if(lostWrites_, [landed](const LostWrite& w) { return w.number <= landed; });
}

bool BoutForm::writeIfChanged()
{
    return !changedSinceWrite() || write();
}

bool BoutForm::takeInStored()
{
    if (isViewOnly() || !record().hasRow())
        return true;
    const db::Record before = record();
    if (!table().reread().ok()) {
        record() = before; // the window goes on from its own copy, and writes once a read goes through again
        stale_ = true;
        return false;
    }
    stale_ = false;
    db::Record& rec = record();
    readHold_ = {rec.str(SB::HOLDER).trimmed(), rec.lng(SB::HOLDERBEAT)};
    db::Record image = before; // each field as this window last read or wrote it
    for (int f : before.changedFields())
        image.mutableValues()[size_t(f)] = before.storedValue(f);
    settleLostWrites(image);
    for (int f : before.changedFields())
        if (f != SB::WRITES.index) // the marks as stored stay: this window adds its own with its next points write
            rec.set(f, isCount(f) ? db::Value{rec.lng(f) + before.lng(f) - image.lng(f)} : before.value(f));
    // what came from the file is stored already: it is nothing for this window to write, nor a change of its own
    for (int f = 0; f < rec.fieldCount() && size_t(f) < lastWritten_.size(); ++f)
        if (!rec.isFieldChanged(f))
            lastWritten_[size_t(f)] = rec.value(f);
    if (traits_.winFollowsStoredTotals)
        followStoredTotals(before);
    followStoredClock();
    countTakenInAsOpened(before);
    return true;
}

void BoutForm::followStoredTotals(const db::Record& before)
{
    auto moved = [&](std::initializer_list<db::Field> fields) {
        for (db::Field f : fields)
            if (db::compareValues(record().value(f), before.value(f)) != 0)
                return true;
        return false;
    };
    const bool totals = moved({SB::PUNTOAO, SB::PUNTOAKA, SB::WINNERKUMITEBY, SB::WINNERBYOR});
    if (!totals && !moved({SB::AOWIN, SB::AKAWIN}))
        return;
    Bout b = readBout(record());
    if (totals) {
        winByTotals(b);
        storeBout(b, record());
    }
    showWinState(b);
}

void BoutForm::showWinState(const Bout& b)
{
    for (Side s : {Side::Ao, Side::Aka}) {
        setButtons(other(s), reachesThreshold(b, s) ? Buttons::Disable : Buttons::Enable);
        if (!isViewOnly()) // a win box is locked while the other side's flag is set
            window()->setEnabled(s == Side::Ao ? "?SB:AOWIN" : "?SB:AKAWIN", !isSet(b.side(other(s)).win));
    }
}

void BoutForm::followStoredClock()
{
    if (ownClock_)
        return;
    const db::Record& rec = record();
    const StoredClock now{rec.lng(SB::STOPSTART), rec.lng(SB::STOPWATCHMI), rec.lng(SB::TIMER1FLAG)};
    if (followed_ == now)
        return;
    const bool wasRunning = followed_ && followed_->stopStart == 0 && followed_->timeUp != 1;
    followed_ = now;
    // as the displays take it: a clock that stands shows its stop time, a clock started runs on from it
    if (now.timeUp == 1) {
        countdown_.ClockStopCountdown();
        countdown_.ClockSetCountdown(0);
    } else if (now.stopStart == 0) {
        if (wasRunning)
            return;
        if (now.stoppedAt > 0)
            countdown_.ClockSetCountdown(int(std::max<std::int64_t>(now.stoppedAt - 1, 0) / 100));
        countdown_.ClockStartCountdown();
    } else {
        countdown_.ClockStopCountdown();
        if (now.stoppedAt > 0)
            countdown_.ClockSetCountdown(int(std::max<std::int64_t>(now.stoppedAt - 1, 0) / 100));
    }
    countdown_.ClockTakeTimer();
}

namespace {

// A press: its read and its write are one action.
class Pressing {
public:
    explicit Pressing(bool& flag) : flag_(flag), was_(std::exchange(flag, true)) {}
    ~Pressing() { flag_ = was_; }
    Pressing(const Pressing&) = delete;
    Pressing& operator=(const Pressing&) = delete;

private:
    bool& flag_;
    bool was_;
};

} // namespace

BoutForm::Accept BoutForm::change(const std::function<void(Bout&)>& f, Beep beep)
{
    const Pressing press(pressing_);
    const BoundedStoreWork bounded(ctx());
    takeInStored();
    Bout b = readBout(record());
    f(b);
    storeBout(b, record());
    const bool written = writeIfChanged();
    if (beep == Beep::Yes)
        showAndBeep(written);
    else
        window()->display();
    return Accept::Done;
}

void BoutForm::winOnStoredTotals()
{
    const Pressing press(pressing_);
    takeInStored(); // a read that fails leaves the rule to this window's copy, and its failure is told once
    Bout b = readBout(record());
    winByTotals(b);
    storeBout(b, record());
    showWinState(b);
    showAndBeep(writeIfChanged());
}

void BoutForm::showAndBeep(bool written)
{
    window()->display();
    if (written && !inAcceptPass()) // a save's pass over the controls repeats no action's beep
        fw::beep();
}

void BoutForm::setButtons(Side s, Buttons state)
{
    if (state == Buttons::Unchanged)
        return;
    for (const QString& c : scoringButtons(s))
        window()->setEnabled(c, enabledUnderView(state == Buttons::Enable));
}

void BoutForm::exclusiveState(Bout& b, Side s, Exclusive which)
{
    const Buttons o = exclusiveRule(b, s, which);
    const QString stem = which == Exclusive::Senshu ? "SENSHU" : "HANTEY";
    if (o == Buttons::Disable || !isViewOnly())
        window()->setEnabled(sideControl(other(s), stem), o == Buttons::Enable && !isViewOnly());
}

void BoutForm::manualTimerState(Bout& b)
{
    manualTimerRule(b);
    const bool manual = isSet(b.manualTimer);
    window()->setEnabled("?SB:TIMER", enabledUnderView(!manual));
    window()->setEnabled("?SB:TIMERMATCH", enabledUnderView(manual));
}

// A side's "Nota" button follows its shikkaku box.
void BoutForm::noteState(const Bout& b, Side s)
{
    const bool shown = noteButtonShown(b, s);
    window()->setHidden(noteButton(s), !shown);
    if (shown && s == Side::Ao && traits_.aoNoteEnables)
        window()->setEnabled(noteButton(s), true);
}

void BoutForm::flagEntered(Side s)
{
    const db::Field country = s == Side::Ao ? SB::COUNTRYAO : SB::COUNTRYAKA;
    const QString text = record().str(country);
    if (text.trimmed().isEmpty()) {
        writeIfChanged();
        return;
    }
    db::Table& st = ctx().table(db::t::States);
    st.rec().clear();
    st.rec().set(db::f::STA::NAME, text);
    const db::Status found = st.lookUp(db::k::STA::NAMECUNTRY);
    if (found.ok())
        writeIfChanged();
    else if (found.code == db::ErrorCode::RecordNotFound)
        pickFlag(s);
    // a read that failed is told by the error handler: no picker for a value that may well be there
}

void BoutForm::pickFlag(Side s)
{
    window()->update();
    const db::Field country = s == Side::Ao ? SB::COUNTRYAO : SB::COUNTRYAKA;
    ctx().table(db::t::States).rec().set(db::f::STA::NAME, record().str(country));
    pick(QStringLiteral("SelectState"), whileOpen([this, country](db::Response r) {
             if (r == db::Response::Completed)
                 record().set(country, ctx().table(db::t::States).rec().str(db::f::STA::NAME).left(20));
             writeIfChanged();
             window()->display();
         }));
}

// A point button: the points and the win rule; a win is announced before its flag is stored.
BoutForm::Accept BoutForm::scorePress(Side s, int points)
{
    const Pressing press(pressing_);
    const BoundedStoreWork bounded(ctx());
    takeInStored();
    Bout b = readBout(record());
    if (traits_.scoreClearsWins)
        b.aka.win = b.ao.win = 0;
    const ScoreOutcome out = score(b, s, points);
    if (out.won) {
        announceWin(s, b, out);
        return Accept::Done;
    }
    setButtons(other(s), out.otherSide);
    storeBout(b, record());
    showAndBeep(writeIfChanged());
    return Accept::Done;
}

BoutForm::Accept BoutForm::takeBackPress(Side s)
{
    return change(
        [&](Bout& b) {
            if (takeBack(b, s) && takeBackFrees(b, s))
                setButtons(other(s), Buttons::Enable);
        },
        Beep::Yes);
}

void BoutForm::blink()
{
    const Bout b = readBout(record());
    for (Side s : {Side::Ao, Side::Aka}) {
        const auto show = blink_[s == Side::Ao ? 0 : 1].step(PointsBlink::qualifies(b, s));
        if (show != PointsBlink::Unchanged)
            window()->setColor(sideControl(s, "PUNTO"), show == PointsBlink::Green ? kBoutGreen : kBoutWhite,
                               s == Side::Ao ? kBoutBlue : kBoutRed);
    }
}

} // namespace qv::bout
