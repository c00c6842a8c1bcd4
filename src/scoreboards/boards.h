// The scoreboard displays: one window over one bout record (a ScoreBoard row) in two layouts, AO and AKA side by
// side or stacked, driven by the tick of board_tick.h and a countdown clock of its own. Every program that shows a
// bout to the public carries some of them, each a row of one table (boards.cpp) that names what differs: the
// procedure, the layout and its size, the clock's settings, the alarm, the team and winner extras and whether the
// window floats outside the frame. A display reads the record into a buffer of its own and never writes it.
#pragma once

#include "clock/digital_clock.h"
#include "framework/display.h"
#include "scoreboards/board_tick.h"

namespace qv::boards {

enum class Layout { SideBySide, Stacked };

// The design a side-by-side member stands on: Arenadesk's in-program displays, the result programs' screens, the
// classic display of the kumite display program, the team screen of the result programs and Arenadesk's own.
enum class Design { InProgram, Screen, Classic, Team, ArenadeskTeam };

struct Member {
    const char* procedure;
    Layout layout;
    int width, height;
    const char* clockIni;    // ".\\xClock.ini" or ".\\digits.ini"
    const char* clockPrefix; // the clock's settings key prefix
    int autosize;            // 0: the digits centred in the host; 1: the host fitted around them
    bool sound;              // "TimeUP.wav" at time-up
    bool senshuLabels;       // the "Senshu" texts come and go with the marks
    bool team;               // win and shikkaku boxes, the team event and the event code
    bool winnerPanel;        // the red panel with the AKA winner
    bool floating;           // a window of its own, outside the frame
    Design design;           // its positions, sizes and fonts
};

// Arenadesk's displays: UpdateScoreBoard, UpdateScoreBoard1, UpdateScoreBoard11, UpdateScoreBoard3,
// UpDateEquipoScoreBoardPantalla and UpDateEquipoScoreBoardPantalla1 (their lists are the program's own).
void registerArenadeskScoreboards(fw::Runtime& rt);
// The result display programs' screens (UpDateScoreBoard2, UpdateScoreBoard1, UpDateScoreBoardClasicName,
// UpDateEquipoScoreBoardPantalla) and the lists that open them (BrowseScoreBoard, BrowseScoreBoardView1,
// BrowseScoreBoardViewName, BrowseEquipo4ScoreBoard7).
void registerDisplayScoreboards(fw::Runtime& rt);
// The kumite display program's classic display and its floating twin: PantallaScoreBoardClasico and
// PantallaScoreBoardClasicoFloatingWindow.
void registerClassicScoreboards(fw::Runtime& rt);
// The result display programs' screens alone (registerDisplayScoreboards adds their lists).
void registerDisplayScreens(fw::Runtime& rt);

class ScoreboardDisplay : public fw::DisplayProcedure, public clock::ClockWindow {
public:
    ScoreboardDisplay(fw::Runtime& rt, db::ThreadContext& ctx, const Member& m);
    QString name() const override { return QString::fromLatin1(member_.procedure); }

    const Member& member() const { return member_; }
    clock::DigitalClock& clock() { return clock_; }
    const BoardView& shown() const { return shown_; }
    const BoardState& state() const { return state_; }

    // ClockWindow
    void setClockTimer(int hundredths) override;
    int clockTimer() const override { return timer_; }
    void addTimerStep(std::function<void()> step) override { steps_.push_back(std::move(step)); }
    void redrawControls() override {}

protected:
    fw::WindowDecl declaration() const override;
    void init() override;
    void takeTimer() override;

private:
    void apply(const TickResult& r, bool all);
    // The classic screens' hantei rule: a side's hantei box ticked disables the other side's, cleared enables it.
    bool hanteiRules() const;
    void hanteiRule(int side, bool ticked);
    void boxClicked(int check, int side);
    void showFlag(int side, int country);

    const Member& member_;
    clock::DigitalClock clock_;
    std::vector<std::function<void()>> steps_;
    int timer_ = 0;
    BoardState state_;
    BoardView shown_;
    bool drawn_ = false;
    bool clockReady_ = false;
    QString dataFolder_;
};

} // namespace qv::boards
