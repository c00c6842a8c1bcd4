#include "boutdesk/control_panel.h"

#include <memory>

#include "bout/bout.h"
#include "bout/bout_record.h"
#include "clock/digital_clock.h"
#include "database/fields/ScoreBoard.h"
#include "database/fields/States.h"
#include "framework/form.h"
#include "framework/outside_program.h"
#include "framework/sound.h"

namespace qv::boutdesk {

using namespace qv::fw;
using bout::Side;
namespace SB = db::f::SB;

namespace {

constexpr int kBlue = 16711680, kRed = 255, kWhite = 16777215;

// What sets the floating panel apart from the panel.
struct Panel {
    const char* procedure;
    int height;
    bool eventHeader;   // the event header row and "Print Results"
    const char* decide; // the decision button's text
    const char* aoLookup;
    const char* akaLookup;
    const char* dojoLabel;
    At display; // "Display Results"
    At id;      // "ID Combate:"
};

const Panel kPanels[] = {
    {"UpDatePantallaScoreBoardClasico",
     442,
     true,
     "RESULTS",
     "?CALLLOOKUP:3",
     "?CALLLOOKUP:4",
     "Dojo Name",
     {424, 412, 116, 14},
     {425, 383, 60, 10}},
    {"UpDatePantallaScoreBoardClasicoFloatingWindow",
     412,
     false,
     "Resultado",
     "?CALLLOOKUP",
     "?CALLLOOKUP:2",
     "Dojo  Name",
     {339, 396, 97, 14},
     {447, 385, 39, 10}},
};

struct ScoreButton {
    const char* control;
    Side side;
    int points; // 0: "Resta Punto   -1"
};
constexpr ScoreButton kScoreButtons[] = {
    {"?SAVE:5", Side::Ao, 3},   {"?SAVE:4", Side::Ao, 2},  {"?SAVE:2", Side::Ao, 1},  {"?SAVE:3", Side::Ao, 0},
    {"?SAVE:13", Side::Aka, 3}, {"?SAVE:9", Side::Aka, 2}, {"?SAVE:8", Side::Aka, 1}, {"?SAVE:6", Side::Aka, 0},
};

QStringList scoringButtons(Side s)
{
    return s == Side::Ao ? QStringList{"?SAVE:5", "?SAVE:4", "?SAVE:2"} : QStringList{"?SAVE:13", "?SAVE:9", "?SAVE:8"};
}

// The penalty boxes: first row C2, C1, K1, H1C, H1; second row K2, HC2, H2.
struct PenaltyBox {
    const char* stem;
    bout::Penalty step;
    int aoX, akaX, y;
};
constexpr PenaltyBox kPenaltyBoxes[] = {
    {"C2", bout::C2, 27, 317, 277},    {"C1", bout::C1, 59, 348, 277},  {"K1", bout::K1, 90, 384, 277},
    {"H1C", bout::H1C, 127, 423, 277}, {"H1", bout::H1, 155, 454, 277}, {"K2", bout::K2, 80, 370, 306},
    {"HC2", bout::HC2, 108, 408, 306}, {"H2", bout::H2, 155, 454, 306},
};

QString ctl(Side s, const QString& stem)
{
    return QStringLiteral("?SB:") + stem + (s == Side::Ao ? "AO" : "AKA");
}

ControlDecl check(const QString& use, const QString& text, At at)
{
    ControlDecl c = control(ControlKind::Check, {}, text, at);
    if (at.y < 363) // on the blue and red halves
        c.font = {{}, 8, 700, false, false, kWhite};
    c.use = use;
    c.value = QStringLiteral("1");
    c.falseValue = QStringLiteral("0");
    return c;
}

ControlDecl box(At at, int fill)
{
    ControlDecl c = control(ControlKind::Box, {}, {}, at);
    c.background = fill;
    c.color = 0;
    return c;
}

ControlDecl label(const QString& text, At at, int size, int background, const QString& face = {})
{
    ControlDecl c = control(ControlKind::String, {}, text, at);
    c.font = {face, size, 700, false, false, kWhite};
    c.color = kWhite;
    c.background = background;
    c.flags |= Transparent;
    return c;
}

ControlDecl sideEntry(Side s, const QString& use, const QString& picture, At at, int size = 0, const QString& face = {})
{
    ControlDecl c = entry(use, picture, at);
    c.color = kWhite;
    c.background = s == Side::Ao ? kBlue : kRed;
    if (size)
        c.font = {face, size, 700, false, false, kWhite};
    return c;
}

WindowDecl panelWindow(const Panel& p)
{
    WindowDecl w;
    w.procedure = QString::fromLatin1(p.procedure);
    w.icon = QStringLiteral("qvnICON.ico");
    w.at = {0, 0, 542, p.height};
    w.font = {QStringLiteral("Microsoft Sans Serif"), 8};
    w.flags = SystemMenu | Gray | Resizable | MdiChild;
    w.timer = 50;
    w.savePosition = false;
    auto& c = w.controls;
    c.push_back(box({0, 0, 252, 363}, kBlue));
    c.push_back(box({252, 0, 290, 363}, kRed));
    c.push_back(box({87, 88, 343, 75}, kWhite));

    c.push_back(label("Competitor Name", {4, 9, 80, 10}, 8, kBlue));
    c.push_back(label("Competitor Name", {258, 9, 80, 10}, 8, kRed));
    c.push_back(sideEntry(Side::Ao, "SB:FULLNAMEAO", "@s60", {4, 19, 240, 20}, 16, "Arial Black"));
    c.push_back(sideEntry(Side::Aka, "SB:FULLNAMEAKA", "@s60", {258, 19, 278, 20}, 16, "Arial Black"));
    c.push_back(label(p.dojoLabel, {4, 43, 60, 10}, 8, kBlue));
    c.push_back(label(p.dojoLabel, {348, 42, 60, 10}, 8, kRed));
    c.push_back(sideEntry(Side::Ao, "SB:DOJONAMEAO", "@S45", {4, 53, 99, 10}));
    c.push_back(sideEntry(Side::Ao, "SB:PAISAO", "@S20", {105, 53, 65, 10}));
    c.push_back(sideEntry(Side::Aka, "SB:DOJONAMEAKA", "@s45", {348, 52, 120, 10}));
    c.push_back(sideEntry(Side::Aka, "SB:PAISAKA", "@S20", {471, 52, 65, 10}));

    ControlDecl start = button("?SAVE", "Start", {173, 47, 81, 36});
    start.background = 65280;
    start.font = {{}, 18, 700};
    c.push_back(start);
    ControlDecl stop = button("?SAVE:14", "Stop", {256, 47, 81, 36});
    stop.background = kRed;
    stop.font = {{}, 18, 700, false, false, kWhite};
    c.push_back(stop);
    c.push_back(label("AO", {14, 84, 70, 46}, 40, kBlue, "Arial Black"));
    c.push_back(label("AKA", {443, 86, 93, 40}, 40, kRed, "Arial Black"));
    c.push_back(control(ControlKind::Panel, "?XDIGITALCLOCKPANEL", {}, {89, 90, 339, 71}));

    c.push_back(sideEntry(Side::Ao, "SB:PUNTOAO", "@n-10", {148, 169, 101, 74}, 60, "Arial Black"));
    c.push_back(sideEntry(Side::Aka, "SB:PUNTOAKA", "@n-10", {255, 169, 101, 74}, 60, "Arial Black"));
    const char* texts[] = {"Ippon", "Waza-ari", "Yuko", "Resta Punto   -1"};
    for (int i = 0; i < 8; ++i) {
        const ScoreButton& b = kScoreButtons[i];
        ControlDecl sb = button(QString::fromLatin1(b.control), QString::fromLatin1(texts[i % 4]),
                                {b.side == Side::Ao ? 11 : 454, 136 + 24 * (i % 4), 60, 21});
        sb.font = {QStringLiteral("Arial"), 10, 700};
        sb.tip = QStringLiteral("Save Record");
        c.push_back(sb);
    }
    c.push_back(check("SB:SENSHUAO", "Senshu", {35, 232, 40, 12}));
    c.push_back(check("SB:SENSHUAKA", "Senshu", {475, 232, 40, 12}));
    const char* heads[] = {"C1", "C2", "C3", "HC", "H"};
    const int aoHead[] = {21, 54, 89, 125, 158}, akaHead[] = {310, 346, 383, 421, 455};
    for (int i = 0; i < 5; ++i) {
        c.push_back(label(heads[i], {aoHead[i], 250, 28, 14}, 14, kBlue, "Arial Black"));
        c.push_back(label(heads[i], {akaHead[i], 250, 28, 14}, 14, kRed, "Arial Black"));
    }
    c.push_back(label("Category", {216, 266, 40, 10}, 8, kRed));
    c.push_back(label("Category 2", {216, 286, 40, 10}, 8, kRed));
    for (const PenaltyBox& b : kPenaltyBoxes) {
        c.push_back(check(QStringLiteral("SB:") + b.stem + "AO", QStringLiteral(" "), {b.aoX, b.y, 11, 8}));
        c.push_back(check(QStringLiteral("SB:") + b.stem + "AKA", QStringLiteral(" "), {b.akaX, b.y, 11, 8}));
    }
    const char* rows[] = {"HANTEY", "KIKEN", "SHIKAKU"};
    const char* stems[] = {"HANTEY", "KIKEN", "SHIKAKU"};
    for (int i = 0; i < 3; ++i) {
        const int y = 306 + 12 * i;
        const QString suffix = i == 2 ? QStringLiteral("CK") : QString();
        c.push_back(check(QStringLiteral("SB:") + stems[i] + "AO" + suffix, {}, {212, y, 11, 8}));
        c.push_back(label(rows[i], {228, y - 1, 52, 10}, 8, kRed));
        c.push_back(check(QStringLiteral("SB:") + stems[i] + "AKA" + suffix, {}, {284, y, 11, 8}));
    }
    c.push_back(button("?BUTTON3", "Nota", {177, 330, 30, 12}).with(Hidden));
    c.push_back(button("?BUTTON4", "Nota", {296, 330, 30, 12}).with(Hidden));

    c.push_back(prompt("Flag:", {57, 330, 18, 10}));
    c.push_back(entry("SB:COUNTRYAO", "@s20", {75, 329, 75, 10}));
    c.push_back(button(QString::fromLatin1(p.aoLookup), "...", {152, 328, 12, 12}));
    c.push_back(prompt("Flag:", {357, 330, 18, 10}));
    c.push_back(entry("SB:COUNTRYAKA", "@s20", {375, 329, 75, 10}));
    c.push_back(button(QString::fromLatin1(p.akaLookup), "...", {452, 328, 12, 12}));
    c.push_back(check("SB:MANUALFLAG", "Manual Flag:", {74, 343, 60, 10}));
    c.push_back(check("SB:AOWIN", "Ao Win:", {3, 334, 50, 10}));
    c.push_back(check("SB:AKAWIN", "Aka Win:", {465, 334, 50, 10}));
    c.push_back(check("SB:OVERRIDEWINAO", "Override Win Ao:", {3, 351, 70, 10}));
    c.push_back(check("SB:OVERRIDEWINAKA", "Override Win Aka:", {465, 351, 75, 10}));
    ControlDecl result = button("?SAVE:12", p.decide, {223, 348, 60, 14});
    result.icon = QStringLiteral("SAVE.ICO");
    c.push_back(result);

    c.push_back(control(ControlKind::Panel, "?XDIGITALCLOCKPANEL:2", {}, {39, 366, 75, 16}));
    c.push_back(button("?BUTTON1", "Reset", {4, 385, 30, 14}));
    c.push_back(button("?BUTTON1:2", "Start Conti.", {35, 385, 46, 14}));
    c.push_back(button("?BUTTON2", "Stop", {83, 385, 30, 14}));
    c.push_back(prompt("Win Kumite By:", {122, 385, 52, 10}));
    c.push_back(entry("SB:WINNERKUMITEBY", "@n-10", {176, 384, 26, 10}));
    c.push_back(check("SB:WINNERBYOR", ":Or Difference of", {132, 370, 75, 10}));
    c.push_back(check("SB:MANUALTIMER", ": Manual Timer", {219, 369, 62, 10}));
    ControlDecl timer = control(ControlKind::DropList, {}, {}, {336, 367, 54, 12});
    timer.use = QStringLiteral("SB:TIMER");
    timer.from = QStringLiteral("T 1:00|#60|T 1:30|#90|T 2:00|#120|T 2:30|#150|T 3:00|#180|T 3:30|#210|T 4:00|#240");
    c.push_back(timer);
    c.push_back(prompt("Manual Time:", {240, 384, 48, 10}));
    c.push_back(entry("SB:STOPWATCH", "@t4", {289, 383, 44, 10}));
    c.push_back(prompt("Timer Match:", {342, 385, 48, 10}));
    c.push_back(entry("SB:TIMERMATCH", "@n-14", {392, 384, 28, 10}));
    c.push_back(prompt("ID Combate:", {p.id.x, p.id.y - 11, 44, 10}));
    c.push_back(entry("SB:IDCOMBATE", "@n-10", p.id));
    c.push_back(check("SB:CERRAR", "Close SB Windows:", {128, 396, 80, 10}));
    ControlDecl ok = button("?OK", "&OK", {491, 366, 49, 14});
    ok.icon = QStringLiteral("WAOK.ICO");
    ok.tip = QStringLiteral("Accept data and close the window");
    c.push_back(ok);
    ControlDecl cancel = button("?CANCEL", "&Cancel", {491, 382, 49, 14});
    cancel.icon = QStringLiteral("WACANCEL.ICO");
    cancel.tip = QStringLiteral("Cancel operation");
    c.push_back(cancel);
    if (p.eventHeader)
        c.push_back(button("?BUTTON5", "Print Results", {424, 397, 116, 14}));
    ControlDecl display = button("?BUTTON6", "Display Results", p.display);
    display.icon = QStringLiteral("Scoreboard2.ico");
    c.push_back(display);

    if (p.eventHeader) {
        struct Head {
            const char* prompt;
            const char* use;
            const char* picture;
            int x, w;
        };
        const Head heads2[] = {{"EVENT DATE:", "SB:FECHAEVENTO", "@d17", 4, 50},
                               {"EVENT CODE:", "SB:CODIGODEEVENTO", "@s20", 100, 70},
                               {"Tatami Mats No:", "SB:TATAMIMATSNO", "@s30", 218, 50},
                               {"CATEGORY:", "SB:CATEGORIA", "@s45", 320, 50},
                               {"DIVISION:", "SB:DIVICION", "@s45", 4, 60},
                               {"MODALITY:", "SB:MODALIDAD", "@s45", 150, 60}};
        for (int i = 0; i < 6; ++i) {
            const Head& h = heads2[i];
            const int y = i < 4 ? 414 : 428;
            c.push_back(prompt(h.prompt, {h.x, y, 44, 10}));
            c.push_back(entry(h.use, h.picture, {h.x + 46, y - 1, h.w, 10}));
        }
    }
    return w;
}

class ControlPanel : public FormProcedure, public clock::ClockWindow {
public:
    ControlPanel(Runtime& rt, db::ThreadContext& ctx, const FormDecl& d, const Panel& p)
        : FormProcedure(rt, ctx, d), panel_(p)
    {
    }

    // ClockWindow
    void setClockTimer(int hundredths) override
    {
        timer_ = hundredths;
        setTimer(hundredths);
    }
    int clockTimer() const override { return timer_; }
    void addTimerStep(std::function<void()> step) override { steps_.push_back(std::move(step)); }
    void redrawControls() override { window()->display(); }

protected:
    void initForm() override
    {
        (void)ctx().table(db::t::States).open();
        statesOpen_ = true;
        shown_ = true;
        auto& rec = record();
        const QString prefix = QString::fromLatin1(panel_.procedure) + QStringLiteral(":xDC:");
        countdown_.ClockConstruct();
        countdown_.ClockInit(*this, window()->control("?XDIGITALCLOCKPANEL"), 300, 1, false, clock::Countdown, 0, 0,
                             kWhite, "Paint", ".", ".\\xClock.ini", prefix + "4");
        countdown_.ClockStopCountdown();
        countdown_.ClockSetCountdown(int(rec.lng(SB::TIMER1STARTTIME)));
        countdown_.ClockSetAlarm(
            false, [this] { record().set(SB::TIMER1FLAG, 1); }, false, false, kTimeUpSound, "TIME UP!");
        countdown_.ClockTakeTimer();
        stopwatch_.ClockConstruct();
        stopwatch_.ClockInit(*this, window()->control("?XDIGITALCLOCKPANEL:2"), 320, 1, false, clock::Stopwatch, 0, 0,
                             0, "Small", ".\\Digits", ".\\xClock.ini", prefix + "27");
        stopwatch_.ClockPauseStopwatch();
        stopwatch_.ClockTakeTimer();

        // the rules of the boxes, applied once to the record as it was opened
        bout::Bout b = bout::readBout(rec);
        for (Side s : {Side::Aka, Side::Ao}) {
            for (const PenaltyBox& p : kPenaltyBoxes)
                bout::penaltyRule(b, s, p.step);
            exclusiveState(b, s, bout::Exclusive::Senshu);
            exclusiveState(b, s, bout::Exclusive::Hantei);
            bout::overrideChanged(b, s);
            window()->setHidden(s == Side::Ao ? "?BUTTON3" : "?BUTTON4", !bout::noteButtonShown(b, s));
        }
        manualTimerState(b);
        bout::storeBout(b, rec);

        rec.set(SB::CERRAR, 0); // the displays of the bout stay open
        write();
        window()->display();
    }

    void takeTimer() override
    {
        for (auto& step : steps_)
            step();
        auto& rec = record();
        rec.set(SB::SBSTOP, rec.lng(SB::TIMER1FLAG));
        if (changedSinceWrite()) {
            write();
            window()->display();
        }
        blink();
    }

    Accept acceptControl(const QString& c) override
    {
        if (inAcceptPass())
            return Accept::Done; // a save passes every control: the rules ran when the operator used them
        for (const ScoreButton& b : kScoreButtons)
            if (c == QLatin1String(b.control))
                return b.points ? scorePress(b.side, b.points) : takeBackPress(b.side);
        for (Side s : {Side::Aka, Side::Ao}) {
            for (const PenaltyBox& p : kPenaltyBoxes)
                if (c == ctl(s, p.stem))
                    return change([&](bout::Bout& b) { bout::penaltyRule(b, s, p.step); });
            if (c == ctl(s, "SENSHU"))
                return change([&](bout::Bout& b) { exclusiveState(b, s, bout::Exclusive::Senshu); });
            if (c == ctl(s, "HANTEY"))
                return change([&](bout::Bout& b) { exclusiveState(b, s, bout::Exclusive::Hantei); });
            if (c == ctl(s, "SHIKAKU") + "CK")
                return change([&](bout::Bout& b) {
                    window()->setHidden(s == Side::Ao ? "?BUTTON3" : "?BUTTON4", !bout::noteButtonShown(b, s));
                });
            if (c == (s == Side::Ao ? "?SB:AOWIN" : "?SB:AKAWIN"))
                return change([&](bout::Bout& b) { winBox(b, s); });
            if (c == ctl(s, "OVERRIDEWIN"))
                return change([&](bout::Bout& b) { bout::overrideChanged(b, s); });
        }
        if (c == "?BUTTON3" || c == "?BUTTON4") {
            window()->update();
            call(c == "?BUTTON3" ? "NotaShikakuAo1" : "NotaShikakuAka1", db::Request::Change,
                 whileOpen([this](db::Response) {
                     writeIfChanged();
                     window()->display();
                 }));
            return Accept::Done;
        }
        if (c == "?SAVE") // Start
            return change([this](bout::Bout& b) {
                bout::startClock(b);
                countdown_.ClockStartCountdown();
            });
        if (c == "?SAVE:14") // Stop
            return change([this](bout::Bout& b) {
                countdown_.ClockStopCountdown();
                bout::stopClock(b, countdown_.ClockGetTime());
            });
        if (c == "?SB:MANUALTIMER")
            return change([this](bout::Bout& b) { manualTimerState(b); });
        if (c == "?BUTTON1")
            stopwatch_.ClockResetStopwatch();
        else if (c == "?BUTTON2")
            stopwatch_.ClockPauseStopwatch();
        else if (c == "?BUTTON1:2")
            stopwatch_.ClockResumeStopwatch();
        else if (c == "?SAVE:12" || c == "?OK")
            decide();
        else if (c == "?SB:COUNTRYAO" || c == "?SB:COUNTRYAKA")
            flagEntered(c == "?SB:COUNTRYAO" ? Side::Ao : Side::Aka);
        else if (c == QLatin1String(panel_.aoLookup) || c == QLatin1String(panel_.akaLookup))
            pickFlag(c == QLatin1String(panel_.aoLookup) ? Side::Ao : Side::Aka);
        else if (c == "?BUTTON5") {
            window()->update();
            writeIfChanged();
            start(QStringLiteral("ReportScoreBoardResolt1"));
        } else if (c == "?BUTTON6") {
            window()->update();
            writeIfChanged();
            runOutsideProgram(QStringLiteral("Boutwall.exe "), [this](const QString& text) {
                ask({QString(), text, {}, true});
            });
        } else if (!c.startsWith("?CANCEL"))
            writeIfChanged();
        return Accept::Done;
    }

    void kill() override
    {
        // closing: the displays of the bout close themselves
        auto& rec = record();
        if (shown_ && !isViewOnly() && rec.hasRow()) {
            rec.set(SB::CERRAR, 1);
            write();
        }
        if (statesOpen_)
            ctx().closeWithRelations(db::t::States);
        statesOpen_ = false;
        FormProcedure::kill();
    }

private:
    db::Record& record() { return table().rec(); }

    bool changedSinceWrite() { return record().values() != lastWritten_; }
    // Opened to view, the panel writes nothing; it still keeps what it shows.
    void write()
    {
        if (!isViewOnly())
            writeRecord();
        lastWritten_ = record().values();
    }
    void writeIfChanged()
    {
        if (changedSinceWrite())
            write();
    }

    // An action on the bout: the core changes it, the record takes the changes and is written, the window shows it.
    template <class F> Accept change(F f)
    {
        bout::Bout b = bout::readBout(record());
        f(b);
        bout::storeBout(b, record());
        writeIfChanged();
        window()->display();
        return Accept::Done;
    }

    void exclusiveState(bout::Bout& b, Side s, bout::Exclusive which)
    {
        const bout::Buttons other = bout::exclusiveRule(b, s, which);
        const QString stem = which == bout::Exclusive::Senshu ? "SENSHU" : "HANTEY";
        if (other == bout::Buttons::Disable || !isViewOnly())
            window()->setEnabled(ctl(bout::other(s), stem), other == bout::Buttons::Enable && !isViewOnly());
    }

    // "Ao Win:" / "Aka Win:": one side at a time; the side's banner follows its flag.
    void winBox(bout::Bout& b, Side s)
    {
        const Side o = bout::other(s);
        if (bout::isSet(b.side(s).win))
            b.side(o).win = 0;
        if (!isViewOnly())
            window()->setEnabled(o == Side::Ao ? "?SB:AOWIN" : "?SB:AKAWIN", !bout::isSet(b.side(s).win));
        bout::winBoxChanged(b, s);
        bout::winBoxChanged(b, o);
    }

    void manualTimerState(bout::Bout& b)
    {
        bout::manualTimerRule(b);
        const bool manual = bout::isSet(b.manualTimer);
        window()->setEnabled("?SB:TIMER", !manual && !isViewOnly());
        window()->setEnabled("?SB:TIMERMATCH", manual && !isViewOnly());
    }

    void setButtons(Side s, bout::Buttons state)
    {
        for (const QString& c : scoringButtons(s))
            window()->setEnabled(c, state == bout::Buttons::Enable && !isViewOnly());
    }

    // A point button: both winner flags go first, then the points and the win rule; a win is announced before its
    // flag is stored.
    Accept scorePress(Side s, int points)
    {
        bout::Bout b = bout::readBout(record());
        b.aka.win = b.ao.win = 0;
        const bout::ScoreOutcome out = bout::score(b, s, points);
        if (!out.won) {
            setButtons(bout::other(s), out.otherSide);
            bout::storeBout(b, record());
            writeIfChanged();
            window()->display();
            return Accept::Done;
        }
        bout::Bout pointsOnly = b;
        pointsOnly.side(s).win = 0;
        bout::setBanners(pointsOnly);
        bout::storeBout(pointsOnly, record());
        writeIfChanged();
        window()->display();
        ask({QString(), bout::winMessage(s), {}, true}, whileOpen([this, s, out](int) {
                setButtons(bout::other(s), out.otherSide);
                bout::Bout now = bout::readBout(record());
                now.side(s).win = 1;
                now.side(bout::other(s)).win = 0;
                bout::setBanners(now);
                bout::storeBout(now, record());
                writeIfChanged();
                window()->display();
            }));
        return Accept::Done;
    }

    Accept takeBackPress(Side s)
    {
        return change([&](bout::Bout& b) {
            if (bout::takeBack(b, s))
                setButtons(bout::other(s), bout::Buttons::Enable);
        });
    }

    // "RESULTS" / "Resultado" and OK: the console's decision and the result texts. The bout's selector fields are
    // left as they are: a bout of a bracket round keeps the bout its round chose.
    void decide()
    {
        window()->update();
        bout::Bout b = bout::readBout(record());
        bout::applyVerdict(b, bout::consoleDecision(b));
        // the decision's result texts
        b.aka.banner = bout::isSet(b.aka.win) ? QStringLiteral("Aka Wins") : QString();
        b.ao.banner = bout::isSet(b.ao.win) ? QStringLiteral("Ao Wins") : QString();
        bout::blankBannersOnDoubleFlags(b);
        bout::storeBout(b, record());
        writeIfChanged();
        window()->display();
    }

    // A flag entry: a state of that name keeps the text; another text opens the state picker.
    void flagEntered(Side s)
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
        if (st.tryFetch(db::k::STA::NAMECUNTRY).ok())
            writeIfChanged();
        else
            pickFlag(s);
    }

    void pickFlag(Side s)
    {
        window()->update();
        const db::Field country = s == Side::Ao ? SB::COUNTRYAO : SB::COUNTRYAKA;
        ctx().table(db::t::States).rec().set(db::f::STA::NAME, record().str(country));
        callPicker(QStringLiteral("SelectState"), whileOpen([this, country](db::Response r) {
                       if (r == db::Response::Completed)
                           record().set(country, ctx().table(db::t::States).rec().str(db::f::STA::NAME).left(20));
                       writeIfChanged();
                       window()->display();
                   }));
    }

    void blink()
    {
        const bout::Bout b = bout::readBout(record());
        for (Side s : {Side::Ao, Side::Aka}) {
            const auto show = blink_[s == Side::Ao ? 0 : 1].step(bout::PointsBlink::qualifies(b, s));
            if (show != bout::PointsBlink::Unchanged)
                window()->setColor(ctl(s, "PUNTO"), show == bout::PointsBlink::Green ? 65280 : kWhite,
                                   s == Side::Ao ? kBlue : kRed);
        }
    }

    const Panel& panel_;
    bout::PointsBlink blink_[2]; // Ao, Aka
    clock::DigitalClock countdown_, stopwatch_;
    std::vector<std::function<void()>> steps_;
    std::vector<db::Value> lastWritten_;
    int timer_ = 50;
    bool statesOpen_ = false;
    bool shown_ = false; // the window showed (a delete request shows none)
};

} // namespace

void registerControlPanels(Runtime& rt)
{
    for (const Panel& p : kPanels) {
        FormDecl d;
        d.table = db::t::ScoreBoard;
        d.window = panelWindow(p);
        d.viewDisabled = {"?SAVE",
                          "?SAVE:14",
                          "?BUTTON1",
                          "?BUTTON2",
                          "?BUTTON1:2",
                          "?BUTTON3",
                          "?BUTTON4",
                          "?BUTTON5",
                          "?BUTTON6",
                          "?SAVE:12",
                          "?SAVE:5",
                          "?SAVE:4",
                          "?SAVE:2",
                          "?SAVE:3",
                          "?SAVE:13",
                          "?SAVE:9",
                          "?SAVE:8",
                          "?SAVE:6",
                          "?SB:TIMER",
                          QString::fromLatin1(p.aoLookup),
                          QString::fromLatin1(p.akaLookup)};
        for (const char* box :
             {"?SB:AOWIN", "?SB:AKAWIN", "?SB:OVERRIDEWINAO", "?SB:OVERRIDEWINAKA", "?SB:SENSHUAO", "?SB:SENSHUAKA",
              "?SB:HANTEYAO", "?SB:HANTEYAKA", "?SB:KIKENAO", "?SB:KIKENAKA", "?SB:SHIKAKUAOCK", "?SB:SHIKAKUAKACK",
              "?SB:WINNERBYOR", "?SB:MANUALTIMER", "?SB:MANUALFLAG", "?SB:CERRAR"})
            d.viewDisabled << QString::fromLatin1(box);
        for (const PenaltyBox& b : kPenaltyBoxes)
            d.viewDisabled << ctl(Side::Ao, b.stem) << ctl(Side::Aka, b.stem);
        const Panel* panel = &p;
        rt.registerProcedure(QString::fromLatin1(p.procedure), [d, panel](Runtime& r, db::ThreadContext& c) {
            return std::make_unique<ControlPanel>(r, c, d, *panel);
        });
    }
}

} // namespace qv::boutdesk
