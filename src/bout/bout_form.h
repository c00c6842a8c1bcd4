// The body both bout windows stand on: the bracket rounds' operator window and the console's control panel. It
// keeps the ScoreBoard record, its writes and the two clocks, runs the box rules of the core as the operator ticks
// them, and answers the controls the two windows have in common; each window adds its own layout and decision.
#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "bout/bout.h"
#include "clock/digital_clock.h"
#include "framework/form.h"

namespace qv::bout {

inline constexpr int kBoutBlue = fw::rgb(0, 0, 255), kBoutRed = fw::rgb(255, 0, 0), kBoutWhite = fw::rgb(255, 255, 255),
                     kBoutGreen = fw::rgb(0, 255, 0);

// The scoring buttons of each side and what they are worth (0: the take-back "Resta Punto   -1").
struct ScoreButton {
    const char* control;
    Side side;
    int points;
};
inline constexpr ScoreButton kScoreButtons[] = {
    {"?SAVE:5", Side::Ao, 3},   {"?SAVE:4", Side::Ao, 2},  {"?SAVE:2", Side::Ao, 1},  {"?SAVE:3", Side::Ao, 0},
    {"?SAVE:13", Side::Aka, 3}, {"?SAVE:9", Side::Aka, 2}, {"?SAVE:8", Side::Aka, 1}, {"?SAVE:6", Side::Aka, 0},
};

// The penalty boxes by field stem, in the windows' order: the first row C2, C1, K1, H1C, H1; then K2, HC2, H2.
struct PenaltyBox {
    const char* stem;
    Penalty step;
};
inline constexpr PenaltyBox kPenaltyBoxes[] = {
    {"C2", C2}, {"C1", C1}, {"K1", K1}, {"H1C", H1C}, {"H1", H1}, {"K2", K2}, {"HC2", HC2}, {"H2", H2},
};

// "SB:<stem>AO" / "SB:<stem>AKA" and the control of that field.
QString sideField(Side s, const QString& stem);
QString sideControl(Side s, const QString& stem);

// The head of a bout window: icon, size, font, frame and its 50-hundredths timer.
fw::WindowDecl boutWindowHead(const QString& procedure, int height);
// "Start" (on `startBackground`) and "Stop", side by side above the clock.
void addStartStop(std::vector<fw::ControlDecl>& controls, int startBackground);
// A side's entry in white on the side's colour (with a bold font of `size` points when given).
fw::ControlDecl sideEntry(Side s, const QString& use, const QString& picture, fw::At at, int size = 0,
                          const QString& face = {});
// The bout length list "T 1:00" … "T 4:00".
fw::ControlDecl timerList(fw::At at);
// The strip that shows the request's text ("Record Will Be Changed"): the bout windows have no caption of their own,
// only the bout's number ("  (57)", "  (New)").
inline const QString kBoutStatusText = QStringLiteral("?STATUSTEXT");
fw::ControlDecl boutStatusText(fw::At at);
// A bout window's form: the caption and the status strip as above.
void boutCaptionAndStatus(fw::FormDecl& d);
// Cancel on a bout opened to change: what the window wrote stays, the result reaches `event` ("bracket", "team
// event") only through "Resultado" or OK; on a new bout whose result "Resultado" carried into its event: the bout
// stays.
void boutCancelQuestion(fw::FormDecl& d, const QString& event);
// The controls every bout window disables when opened to view: the clock, note, print, display and scoring
// buttons.
QStringList viewDisabledButtons();

// What sets one bout window's body apart.
struct BoutFormTraits {
    QString countdownDigits;               // the digit folder of the bout clock
    QString countdownKey, stopwatchKey;    // the clocks' keys in the clock settings
    std::vector<db::TableId> tables;       // opened with the window (pickers, look-ups), closed with it
    bool hansokuGivesWin = false;          // an H penalty also raises the opponent's win flag
    bool viewLocksControls = false;        // opened to view, the scoring buttons and both timer entries stay disabled
    bool aoNoteEnables = false;            // Ao's shikkaku box enables its "Nota" button as well as showing it
    bool scoreClearsWins = false;          // a point press clears both win flags first
    bool clearedHanteiClearsOther = false; // a hantei box cleared clears the other side's hantei flag too
    // Two panels on one bout: after every take-in of the bout as stored, the win flags and texts follow the points
    // rule on the stored totals, and the point buttons and win boxes follow the flags.
    bool winFollowsStoredTotals = false;
    // The box rules applied once to the record as it opens, by box field ("SB:H1AKA"), in this order; where two
    // boxes exclude each other (senshu, hantei, override) the one applied first is kept. Empty: side by side, Aka
    // first.
    QStringList openingRules;
};

class BoutForm : public fw::FormProcedure, public clock::ClockWindow {
public:
    BoutForm(fw::Runtime& rt, db::ThreadContext& ctx, const fw::FormDecl& d, BoutFormTraits traits);

    // ClockWindow
    void setClockTimer(int hundredths) override;
    int clockTimer() const override { return timer_; }
    void addTimerStep(std::function<void()> step) override { steps_.push_back(std::move(step)); }
    void redrawControls() override { window()->display(); }

protected:
    // Opening: the tables, the clocks, the box rules applied once to the record as it was opened; the displays of
    // the bout stay open.
    void initForm() override;
    void takeTimer() override;
    // Closing: the displays of the bout close themselves.
    void kill() override;

    // The cursor arriving in a flag entry looks its country up as accepting the entry does.
    void takeSelected(const QString& control) override;
    void takeEvent(const fw::Event& e) override;
    // The cursor arrived in `control` for its look-up: false while the window opens or saves, under view, and when
    // the cursor came back to the entry whose look-up it left for (from its picker), until it has left the entry.
    bool arrivedForLookUp(const QString& control);
    // A picker opened on behalf of an entry; its answer goes to `done`.
    void pick(const QString& procedure, std::function<void(db::Response)> done);

    // Between the clocks and the box rules at opening.
    virtual void clocksStarted() {}
    // A point press that won: announce the win, then store it.
    virtual void announceWin(Side s, const Bout& scored, ScoreOutcome out) = 0;
    // A flag box toggled: the box's rule and the record's write.
    virtual Accept boxChange(const QString& use, const std::function<void(Bout&)>& rule);
    // "Ao Win:" / "Aka Win:".
    virtual void winBox(Bout& b, Side s) { winBoxChanged(b, s); }
    // Whether a take-back that the bout core would let free the other side's scoring buttons does so in this
    // window; yes by default.
    virtual bool takeBackFrees(const Bout& b, Side s) const
    {
        (void)b;
        (void)s;
        return true;
    }
    // The rule a win box applies to the record as it opens (its banner stays as stored); none by default.
    virtual void winBoxRule(Bout& b, Side s)
    {
        (void)b;
        (void)s;
    }

    // A win announced by this window and answered: the bout is read again and the points rule runs on the totals as
    // stored (another panel may have taken a point back meanwhile).
    void winOnStoredTotals();

    // The controls both windows have: scoring, the boxes of each side, the clocks and the flag entries; nothing
    // for another control.
    std::optional<Accept> boutControl(const QString& c);

    db::Record& record() { return table().rec(); }
    bool changedSinceWrite() { return record().values() != lastWritten_; }
    // Opened to view, the window writes nothing; it still keeps what it shows. False when a write failed (the
    // framework reported it) or was not tried: after a read of the bout that failed, a write waits for a read that
    // goes through, since the bout as stored may be ahead of this window (a press that met the failed read writes
    // nothing: its failure is told once). Points this window added or took back go as that change onto the points
    // as stored when the write goes through, never as a total of an old copy. Own::Yes: a write of what the window
    // stores by itself (its opening, its heartbeat), which leaves a new bout nobody scored a new record (one a
    // killed program's next start removes).
    enum class Own { No, Yes };
    bool write(Own own = Own::No);
    bool writeIfChanged();
    // An action on the bout: the core changes it, the record takes the changes and is written, the window shows it
    // and, for the actions that end so, the beep sounds (never after a failed write).
    enum class Beep { No, Yes };
    Accept change(const std::function<void(Bout&)>& f, Beep beep = Beep::No);
    // The end of most actions: the window shows the record and the beep sounds, unless a write failed.
    void showAndBeep(bool written);

    void setButtons(Side s, Buttons state);
    void exclusiveState(Bout& b, Side s, Exclusive which);
    void manualTimerState(Bout& b);
    void noteState(const Bout& b, Side s);
    // A flag entry: a state of that name (any letter case) keeps the text as typed; another text opens the state
    // picker.
    void flagEntered(Side s);
    void pickFlag(Side s);

    const BoutFormTraits traits_;
    clock::DigitalClock countdown_, stopwatch_;

private:
    void openingRule(Bout& b, const QString& box);
    // The bout's holder mark: at opening this panel takes it (and answers the live holder it found, if another), on
    // its ticks it keeps its heartbeat fresh, at closing it gives the mark up if it still holds it.
    QString claimHold();
    // On the heartbeat the window takes in the bout as stored (another panel's points) and renews its mark, unless
    // another live panel holds the bout. True when the window shows something new.
    bool beat();
    // Nothing but the holder mark and its heartbeat changed since the last write.
    bool onlyHoldChanged();
    // The holder mark and its heartbeat as stored now (none when the read failed).
    std::optional<std::pair<QString, std::int64_t>> storedHold();
    // Another panel than this one holds the bout and its heartbeat is fresh.
    bool heldElsewhere(const std::pair<QString, std::int64_t>& hold) const;
    // Points (and leads) this window changed and has not stored.
    bool pointsUnstored() const;
    // The write of unstored points: onto the bout as this window last read it, or read again and added to it.
    bool writePoints();
    // One checked (or, with `checked` false, plain) write of the points, carrying this window's mark and the write's
    // number in WRITES; a write whose answer was lost is kept as unsettled.
    db::Status markedPointsWrite(bool checked);
    // The bout as just read: the points writes of this window that got no answer and that the stored marks show
    // landed count as stored (their change is in the stored points), those shown not landed are dropped. `image`
    // holds each field as this window last read or wrote it.
    void settleLostWrites(db::Record& image);
    bool enabledUnderView(bool enabled) const { return enabled && (!traits_.viewLocksControls || !isViewOnly()); }
    Accept scorePress(Side s, int points);
    // Another panel on the bout may have written since this window did: a press starts from the bout as stored,
    // this window's unwritten edits over it (its unstored points as what it added to them), so that its points add
    // to the other panel's instead of replacing them. False when the read failed (the error handler told it).
    bool takeInStored();
    // After a take-in: where the stored totals (or the rule and threshold) moved, the points rule decides the win
    // flags and texts again; where they or the flags moved, the buttons and win boxes follow.
    void followStoredTotals(const db::Record& before);
    void showWinState(const Bout& b);
    // A panel that opened a bout another live panel ran shows the clock as stored (what the displays show), and
    // writes none of it, until its own operator presses Start or Stop.
    void followStoredClock();
    // The bout taken over from a holder that stopped: the mark and heartbeat alone, written only over the row as this
    // panel last read it, on a context of its own (a failure says nothing: the watch starts again). After a takeover
    // the store refused, the next try writes the holder's own heartbeat back and takes nothing over: the holder's
    // writes were held too, and its mark ages again only from a write of this panel that went through.
    bool writeTakeOver(std::int64_t now);
    // Another's mark is counted as ageing only while this panel's own reads and writes go through.
    void restartWatch(std::int64_t now);
    Accept takeBackPress(Side s);
    void blink();

    PointsBlink blink_[2]; // Ao, Aka
    std::vector<std::function<void()>> steps_;
    std::vector<db::Value> lastWritten_;
    int timer_ = 50;
    bool tablesOpen_ = false;
    bool opened_ = false;     // the opening steps have run: the cursor's arrivals are the operator's
    bool pickerOpen_ = false; // a picker of an entry's look-up is open
    QString lookedUp_;        // the entry whose arrival ran its look-up, until the cursor leaves it
    bool shown_ = false;      // the window showed (a delete request shows none)
    QString holdMark_;        // this panel as the bout's holder mark names it
    std::int64_t lastBeat_ = 0;
    std::pair<QString, std::int64_t> readHold_;    // the holder mark and heartbeat as the last read found them
    std::pair<QString, std::int64_t> watchedHold_; // another's mark with an old heartbeat, as first read
    std::int64_t watchedSince_ = 0;                // when this panel first read it so
    bool holding_ = false;                         // this panel runs the bout (its mark is the one stored)
    bool writesFailing_ = false;                   // the last write of this window failed
    bool takeOverRefused_ = false; // the store refused this panel's last takeover (not a holder that wrote meanwhile)
    bool ownClock_ = true;         // the clock is this panel's own (not one that follows the stored clock)
    struct StoredClock {
        std::int64_t stopStart, stoppedAt, timeUp;
        bool operator==(const StoredClock&) const = default;
    };
    std::optional<StoredClock> followed_; // the stored clock as the countdown last took it
    // A points write whose answer was lost (it may have landed): its number and the points it wrote.
    struct LostWrite {
        std::int64_t number;
        std::vector<db::Value> written;
    };
    std::vector<LostWrite> lostWrites_;
    QString writeMark_;          // this window in the bout's WRITES
    std::int64_t lastWrite_ = 0; // the number of this window's last points write
    QElapsedTimer failedWrite_;  // running since the last write failed, until one goes through
    bool stale_ = false;         // the last read of the bout failed: the bout as stored may be ahead of this window
    bool pressing_ = false;      // a press runs: its read and its write are one action, whose failure is told once
};

// Which panel runs a bout: the panel that opens one (not to view) that no live panel holds stores its mark in the
// bout's HOLDER and a heartbeat in HOLDERBEAT, both renewed every second on its ticks; a mark whose heartbeat is older
// than this (a panel that was killed) holds nothing. A panel that opens a bout another live panel holds tells its
// operator so, and takes the bout over only once the holder gave it up or stopped; closing, it leaves the bout's
// close flag to the holder, whose displays go on.
inline constexpr std::int64_t kHoldStaleSeconds = 5;
// "Boutdesk on desk-2 (process 4711, panel 1)".
QString holderMark();
// The text a panel shows when it opens a bout that `holder` runs.
QString heldElsewhereText(const QString& holder);
// The texts of a takeover: to the panel that now runs the bout `holder` ran, and to a panel that ran it and finds
// `holder` running it.
QString tookOverText(const QString& holder);
QString takenOverText(const QString& holder);

} // namespace qv::bout
