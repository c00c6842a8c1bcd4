#include "scoreboards/boards.h"

#include <algorithm>

#include <QAbstractButton>
#include <QLabel>
#include <QPixmap>

#include "database/fields/ScoreBoard.h"
#include "framework/flags.h"
#include "framework/runtime.h"
#include "framework/window_head.h"

namespace qv::boards {

using namespace qv::db;
using namespace qv::fw;
namespace SB = db::f::SB;

namespace {

constexpr int kBlack = 0, kRed = 255, kGreen = 65280, kBlue = 16711680, kWhite = 16777215;
constexpr int kSideColor[kSides] = {kBlue, kRed};
const char* const kSideName[kSides] = {"AO", "AKA"};
const char* const kTimeUpSound = "TimeUP.wav";

// clang-format off
const Member kMembers[] = {
    // procedure                                 layout              w    h    clock ini        clock prefix                                      auto sound  senshu team   winner float
    {"UpdateScoreBoard",                         Layout::SideBySide, 683, 430, ".\\xClock.ini", "UpdateScoreBoard:xDC:16",                        0, false, true,  false, false, false},
    {"UpdateScoreBoard1",                        Layout::Stacked,    945, 415, ".\\xClock.ini", "UpdateScoreBoard1:xDC:4",                        0, true,  true,  false, false, false},
    {"UpdateScoreBoard11",                       Layout::Stacked,    918, 412, ".\\xClock.ini", "UpdateScoreBoard11:xDC:4",                       0, true,  true,  false, false, true},
    {"UpdateScoreBoard3",                        Layout::SideBySide, 694, 431, ".\\xClock.ini", "UpdateScoreBoard3:xDC:16",                       1, false, false, false, false, true},
    {"UpDateEquipoScoreBoardPantalla",           Layout::SideBySide, 823, 436, ".\\xClock.ini", "UpDateEquipoScoreBoardPantalla:xDC:4",           0, true,  false, true,  false, false},
    {"UpDateEquipoScoreBoardPantalla1",          Layout::SideBySide, 823, 437, ".\\xClock.ini", "UpDateEquipoScoreBoardPantalla1:xDC:4",          0, true,  false, true,  false, true},
};
const Member kDisplayMembers[] = {
    {"UpDateScoreBoard2",                        Layout::SideBySide, 822, 415, ".\\digits.ini", "UpDateScoreBoard2:xDC:4",                        0, true,  true,  false, false, false},
    {"UpdateScoreBoard1",                        Layout::Stacked,    861, 422, ".\\digits.ini", "UpdateScoreBoard1:xDC:4",                        1, true,  true,  false, false, false},
    {"UpDateScoreBoardClasicName",               Layout::SideBySide, 822, 415, ".\\digits.ini", "UpDateScoreBoardClasicName:xDC:4",               0, true,  true,  false, true,  false},
    {"UpDateEquipoScoreBoardPantalla",           Layout::SideBySide, 823, 437, ".\\xClock.ini", "UpDateEquipoScoreBoardPantalla:xDC:4",           0, false, true,  true,  false, false},
};
const Member kClassicMembers[] = {
    {"PantallaScoreBoardClasico",                Layout::SideBySide, 683, 430, ".\\xClock.ini", "PantallaScoreBoardClasico:xDC:16",               0, false, true,  false, false, false},
    {"PantallaScoreBoardClasicoFloatingWindow",  Layout::SideBySide, 689, 430, ".\\xClock.ini", "PantallaScoreBoardClasicoFloatingWindow:xDC:16", 0, false, true,  false, false, true},
};
// clang-format on

// The fields the displays show through variables of their names; the tick reads the rest from the record.
std::vector<int> shownFields()
{
    std::vector<int> out;
    for (Field f : {SB::IDCOMBATE, SB::IDNUMERODEEVENTOKINDIVIDUAL, SB::IDNUMERODEEVENTOEQUIPO, SB::CODIGODEEVENTO,
                    SB::FULLNAMEAO, SB::FULLNAMEAKA, SB::DOJONAMEAO, SB::DOJONAMEAKA, SB::PAISAO, SB::PAISAKA,
                    SB::PUNTOAO, SB::PUNTOAKA})
        out.push_back(f.index);
    return out;
}

QString variableOf(Field f)
{
    return fieldName(f).section(QLatin1Char(':'), 1);
}

QString side(const char* what, int s)
{
    return QStringLiteral("?%1:%2").arg(QLatin1String(what), QLatin1String(kSideName[s]));
}

QString markName(int s, int m)
{
    return side("MARK", s) + QLatin1Char(':') + QString::number(m);
}

const char* const kCheckName[4] = {"HANTEY", "KIKEN", "SHIKAKU", "WIN"};

// Places a design of `refW` × `refH` on a window of the member's size.
struct Scale {
    double sx, sy;
    At operator()(int x, int y, int w, int h) const
    {
        return {int(x * sx + 0.5), int(y * sy + 0.5), int(w * sx + 0.5), int(h * sy + 0.5)};
    }
    int font(int points) const { return std::max(6, int(points * std::min(sx, sy) + 0.5)); }
};

class Builder {
public:
    Builder(WindowDecl& w, Scale s) : w_(w), s_(s) {}

    ControlDecl& box(const QString& name, At at, int fill, int border, bool hidden = false)
    {
        ControlDecl c = control(ControlKind::Box, name, {}, at);
        c.background = fill;
        c.color = border;
        if (hidden)
            c.flags |= Hidden;
        return push(c);
    }
    ControlDecl& text(const QString& name, const QString& t, At at, FontDecl font, int background, bool hidden = false)
    {
        ControlDecl c = control(ControlKind::String, name, t, at);
        c.font = std::move(font);
        c.background = background;
        c.flags |= Centered;
        if (hidden)
            c.flags |= Hidden;
        return push(c);
    }
    ControlDecl& shown(Field f, const char* picture, At at, FontDecl font, int background)
    {
        ControlDecl c = control(ControlKind::String, QLatin1Char('?') + fieldName(f), {}, at);
        c.use = variableOf(f);
        c.picture = QString::fromLatin1(picture);
        c.font = std::move(font);
        c.background = background;
        return push(c);
    }
    ControlDecl& check(const QString& name, const QString& t, At at, int background)
    {
        ControlDecl c = control(ControlKind::Check, name, t, at);
        c.font = {{}, 8, 700, false, false, kWhite};
        c.background = background;
        c.flags |= ReadOnly;
        return push(c);
    }
    FontDecl font(const char* face, int points, int color, int weight = 700) const
    {
        return {QString::fromLatin1(face), s_.font(points), weight, false, false, color};
    }
    const Scale& at() const { return s_; }

private:
    ControlDecl& push(ControlDecl c)
    {
        w_.controls.push_back(std::move(c));
        return w_.controls.back();
    }
    WindowDecl& w_;
    Scale s_;
};

void declareSideBySide(const Member& m, Builder& b)
{
    const Scale& s = b.at();
    const Field names[] = {SB::FULLNAMEAO, SB::FULLNAMEAKA}, dojos[] = {SB::DOJONAMEAO, SB::DOJONAMEAKA},
                results[] = {SB::PAISAO, SB::PAISAKA}, points[] = {SB::PUNTOAO, SB::PUNTOAKA};
    b.box({}, s(2, 2, 339, 426), kBlue, kBlack);
    b.box({}, s(341, 2, 340, 426), kRed, kBlack);
    for (int sd : {Ao, Aka}) {
        const int c = kSideColor[sd];
        const bool ao = sd == Ao;
        b.shown(names[sd], "@s30", ao ? s(8, 9, 325, 42) : s(347, 9, 330, 42), b.font("Arial Black", 30, kWhite), c);
        b.shown(dojos[sd], "@s30", ao ? s(9, 54, 241, 21) : s(427, 54, 250, 21), b.font("", 15, kWhite, 400), c);
        b.shown(results[sd], "@s20", ao ? s(253, 54, 80, 21) : s(345, 54, 80, 21), b.font("", 15, kWhite, 400), c);
        b.text({}, QString::fromLatin1(kSideName[sd]), ao ? s(20, 89, 120, 71) : s(540, 89, 135, 71),
               b.font("Arial Black", 50, kWhite), c);
        ControlDecl& flag =
            b.box(side("FLAG", sd), ao ? s(38, 164, 80, 35) : s(559, 164, 80, 35), kNoColor, kNoColor, true);
        flag.kind = ControlKind::Image;
        b.shown(points[sd], "@n-10", ao ? s(173, 171, 160, 126) : s(349, 171, 160, 126),
                b.font("Arial Black", 90, kWhite), c)
            .flags |= Centered;
        b.box(side("SENSHU", sd), ao ? s(55, 207, 29, 25) : s(590, 207, 29, 25), ao ? kRed : kBlue, kWhite, true);
        b.text(side("SENSHUTEXT", sd), QStringLiteral("Senshu"), ao ? s(20, 236, 110, 30) : s(550, 236, 110, 30),
               b.font("Arial", 24, kWhite), c, m.senshuLabels);
        // the penalty marks: the headers over a band of the side's colour, two rows of marks
        const int x0 = ao ? 20 : 430;
        const char* const heads[] = {"C1", "C2", "C3", "HC", "H"};
        for (int i = 0; i < 5; ++i)
            b.text({}, QString::fromLatin1(heads[i]), s(x0 + i * 40, 304, 36, 26), b.font("Arial Black", 18, kWhite),
                   c);
        b.box({}, s(x0 - 8, 336, 210, 58), c, kWhite);
        for (int mk = 0; mk < kMarks; ++mk) {
            const bool second = mk >= MarkK2;
            const int col = second ? mk - MarkK2 + 2 : mk;
            b.box(markName(sd, mk), s(x0 + 4 + col * 40, second ? 366 : 339, 26, 24), second ? c : (ao ? kRed : kBlue),
                  kWhite, true);
        }
    }
    // the clock in its white box, and over it the clock's state
    b.box({}, s(150, 88, 383, 81), kWhite, kBlack);
    b.box(QStringLiteral("?CLOCK"), s(220, 90, 311, 77), kWhite, kWhite); // "GO" and "STOP" stand left of it
    b.text(QStringLiteral("?TIMEUP"), QStringLiteral("TIME UP Oss"), s(152, 94, 379, 71),
           b.font("Arial Black", 44, kBlack, 400), kWhite, true);
    b.text(QStringLiteral("?GO"), QStringLiteral("GO"), s(152, 100, 66, 60), b.font("Arial Black", 24, kGreen, 400),
           kWhite, true);
    b.text(QStringLiteral("?STOP"), QStringLiteral("STOP"), s(152, 100, 66, 60), b.font("Arial Black", 16, kRed, 400),
           kWhite, true);
    b.text({}, QStringLiteral("Category"), s(282, 318, 120, 22), b.font("Arial Black", 14, kWhite), kNoColor);
    // hantei and kiken between the sides; a team bout adds shikkaku and the winner boxes
    const int rows = m.team ? 4 : 2;
    for (int i = 0; i < rows; ++i) {
        const int y = 346 + i * 16;
        b.check(side(kCheckName[i], Ao), {}, s(300, y, 14, 12), kBlue);
        b.text({}, QString::fromLatin1(i == 3 ? "WIN" : kCheckName[i]), s(316, y, 52, 12), b.font("", 9, kWhite),
               kNoColor);
        b.check(side(kCheckName[i], Aka), {}, s(370, y, 14, 12), kRed);
    }
    if (m.team) {
        b.shown(SB::IDCOMBATE, "@n-10", s(520, 412, 48, 12), b.font("", 8, kWhite, 400), kRed);
        b.shown(SB::IDNUMERODEEVENTOEQUIPO, "@n-14", s(572, 412, 48, 12), b.font("", 8, kWhite, 400), kRed);
        b.shown(SB::CODIGODEEVENTO, "@s20", s(624, 412, 56, 12), b.font("", 8, kWhite, 400), kRed);
    } else {
        b.shown(SB::IDCOMBATE, "@n-10", s(590, 412, 42, 12), b.font("", 8, kWhite, 400), kRed);
        b.shown(SB::IDNUMERODEEVENTOKINDIVIDUAL, "@n-14", s(636, 412, 42, 12), b.font("", 8, kWhite, 400), kRed);
    }
    if (m.winnerPanel) {
        b.box(QStringLiteral("?WINNER"), s(0, 0, 683, 430), kRed, kBlack, true);
        b.shown(SB::FULLNAMEAKA, "@s30", s(20, 92, 643, 100), b.font("Arial Black", 50, kWhite), kRed).flags |=
            Hidden | Centered;
        b.shown(SB::DOJONAMEAKA, "@s30", s(120, 208, 443, 76), b.font("Arial Black", 40, kWhite), kRed).flags |=
            Hidden | Centered;
    }
}

void declareStacked(const Member& m, Builder& b)
{
    const Scale& s = b.at();
    const Field names[] = {SB::FULLNAMEAO, SB::FULLNAMEAKA}, dojos[] = {SB::DOJONAMEAO, SB::DOJONAMEAKA},
                results[] = {SB::PAISAO, SB::PAISAKA}, points[] = {SB::PUNTOAO, SB::PUNTOAKA};
    for (int sd : {Aka, Ao}) {
        const int c = kSideColor[sd];
        const int y = sd == Aka ? 0 : 250; // AKA on top, AO below
        b.shown(names[sd], "@s30", s(6, y + 6, 743, 90), b.font("Arial Black", 60, kWhite), kBlack);
        b.shown(dojos[sd], "@s30", s(6, y + 100, 422, 33), b.font("", 20, c), kBlack);
        b.shown(results[sd], "@s20", s(432, y + 100, 133, 33), b.font("", 20, c), kBlack);
        b.text({}, QString::fromLatin1(kSideName[sd]), s(569, y + 100, 98, 41), b.font("Arial Black", 28, kWhite), c);
        ControlDecl& flag = b.box(side("FLAG", sd), s(671, y + 104, 80, 35), kNoColor, kNoColor, true);
        flag.kind = ControlKind::Image;
        b.shown(points[sd], "@n-10", s(766, y + 40, 166, 140), b.font("Arial Black", 90, c), kBlack).flags |= Centered;
        b.text(side("SENSHUTEXT", sd), QStringLiteral("Senshu"), s(770, y + 6, 110, 30), b.font("Arial", 22, kWhite), c,
               m.senshuLabels);
        b.box(side("SENSHU", sd), s(888, y + 8, 29, 25), sd == Aka ? kBlue : kRed, kWhite, true);
        // the marks: a band of two rows per side, AKA's over AO's
        const int by = sd == Aka ? 150 : 196;
        b.box({}, s(28, by, 125, 42), c, kWhite);
        for (int mk = 0; mk < kMarks; ++mk) {
            const bool second = mk >= MarkK2;
            const int col = second ? mk - MarkK2 + 2 : mk;
            b.box(markName(sd, mk), s(34 + col * 23, by + (second ? 22 : 4), 15, 15),
                  second ? kBlack : (sd == Aka ? kBlue : kRed), kWhite, true);
        }
    }
    const char* const heads[] = {"C1", "C2", "C3", "HC", "H"};
    for (int i = 0; i < 5; ++i)
        b.text({}, QString::fromLatin1(heads[i]), s(30 + i * 23, 132, 22, 16), b.font("Arial Black", 11, kWhite),
               kBlack);
    b.text({}, QStringLiteral("Category"), s(160, 150, 110, 16), b.font("Arial Black", 11, kWhite), kBlack);
    for (int i = 0; i < 2; ++i) {
        const int y = 180 + i * 14;
        b.check(side(kCheckName[i], Ao), {}, s(200, y, 14, 12), kBlue);
        b.text({}, QString::fromLatin1(kCheckName[i]), s(216, y, 54, 12), b.font("", 9, kWhite), kBlack);
        b.check(side(kCheckName[i], Aka), {}, s(272, y, 14, 12), kRed);
    }
    b.box({}, s(311, 160, 396, 78), kWhite, kBlack);
    b.box(QStringLiteral("?CLOCK"), s(321, 164, 376, 70), kWhite, kWhite);
    b.text(QStringLiteral("?TIMEUP"), QStringLiteral("TIME UP Oss"), s(313, 164, 392, 71),
           b.font("Arial Black", 44, kBlack, 400), kWhite, true);
    b.text(QStringLiteral("?GO"), QStringLiteral("GO"), s(12, 240, 92, 26), b.font("Arial Black", 20, kGreen, 400),
           kBlack, true);
    b.text(QStringLiteral("?STOP"), QStringLiteral("STOP"), s(110, 240, 92, 26), b.font("Arial Black", 20, kRed, 400),
           kBlack, true);
    b.shown(SB::IDCOMBATE, "@n-10", s(850, 395, 42, 12), b.font("", 8, kWhite, 400), kBlack);
    b.shown(SB::IDNUMERODEEVENTOKINDIVIDUAL, "@n-14", s(896, 395, 42, 12), b.font("", 8, kWhite, 400), kBlack);
}

WindowDecl declare(const Member& m)
{
    unsigned flags = SystemMenu | Resizable | Maximizable;
    if (!m.floating)
        flags |= MdiChild;
    WindowDecl w = windowHead(QString::fromLatin1(m.procedure), {}, {0, 0, m.width, m.height}, flags);
    w.background = m.layout == Layout::Stacked ? kBlack : kBlue;
    w.font = {QStringLiteral("Microsoft Sans Serif"), 8, 0, false, false, kNoColor};
    w.timer = 1; // the clock sets it to a tenth of a second
    const bool stacked = m.layout == Layout::Stacked;
    Builder b(w, {m.width / (stacked ? 945.0 : 683.0), m.height / (stacked ? 415.0 : 430.0)});
    if (stacked)
        declareStacked(m, b);
    else
        declareSideBySide(m, b);
    return w;
}

template <size_t N> void registerAll(Runtime& rt, const Member (&members)[N])
{
    for (const Member& m : members)
        rt.registerProcedure(QString::fromLatin1(m.procedure), [&m](Runtime& r, ThreadContext& c) {
            return std::make_unique<ScoreboardDisplay>(r, c, m);
        });
}

} // namespace

ScoreboardDisplay::ScoreboardDisplay(Runtime& rt, ThreadContext& ctx, const Member& m)
    : DisplayProcedure(rt, ctx, {t::ScoreBoard, k::SB::KEYIDCOMBATE, shownFields(), SB::CERRAR.index}), member_(m),
      dataFolder_(rt.database().options().dataFolder)
{
}

void ScoreboardDisplay::setClockTimer(int hundredths)
{
    timer_ = hundredths;
    setTimer(hundredths);
}

WindowDecl ScoreboardDisplay::declaration() const
{
    return declare(member_);
}

void ScoreboardDisplay::init()
{
    const Record& rec = record();
    clock_.ClockConstruct();
    clock_.ClockInit(*this, window()->control(QStringLiteral("?CLOCK")), 300, 1, false, clock::Countdown, 0,
                     member_.autosize, kWhite, QStringLiteral("Paint"), QStringLiteral(".\\Digits"),
                     QString::fromLatin1(member_.clockIni), QString::fromLatin1(member_.clockPrefix));
    clock_.ClockStopCountdown();
    clock_.ClockSetCountdown(int(rec.lng(SB::TIMER1STARTTIME)));
    // time-up is the display's own: it marks its state, never the record
    clock_.ClockSetAlarm(
        false, [this] { clockRanOut(state_); }, false, false,
        member_.sound ? QString::fromLatin1(kTimeUpSound) : QString(),
        member_.sound ? QStringLiteral("TIME UP!") : QString());
    clock_.ClockTakeTimer();
    clockReady_ = true;
    DisplayProcedure::init(); // read-only, first redraw, first tick
}

void ScoreboardDisplay::takeTimer()
{
    for (auto& step : steps_)
        step();
    DisplayProcedure::takeTimer();
    if (isFinished() || !clockReady_)
        return;
    apply(boards::tick(readBoard(record()), state_), !drawn_);
    drawn_ = true;
}

void ScoreboardDisplay::apply(const TickResult& r, bool all)
{
    switch (r.clock) {
    case ClockCommand::Start:
        clock_.ClockStartCountdown();
        break;
    case ClockCommand::Stop:
        clock_.ClockStopCountdown();
        break;
    case ClockCommand::StopAt:
        clock_.ClockStopCountdown();
        // the seconds the operator's clock showed (its value less one hundredth, whole seconds)
        clock_.ClockSetCountdown(int(std::max<std::int64_t>(r.stopAt - 1, 0) / 100));
        clock_.ClockTakeTimer();
        break;
    case ClockCommand::None:
        break;
    }
    const BoardView& v = r.view;
    BuiltWindow& w = *window();
    auto show = [&](const QString& name, bool now, bool before) {
        if (all || now != before)
            w.setHidden(name, !now);
    };
    show(QStringLiteral("?GO"), v.go, shown_.go);
    show(QStringLiteral("?STOP"), v.stop, shown_.stop);
    show(QStringLiteral("?TIMEUP"), v.timeUp, shown_.timeUp);
    for (int sd : {Ao, Aka}) {
        for (int m = 0; m < kMarks; ++m)
            show(markName(sd, m), v.marks[sd][m], shown_.marks[sd][m]);
        show(side("SENSHU", sd), v.senshu[sd], shown_.senshu[sd]);
        if (member_.senshuLabels)
            show(side("SENSHUTEXT", sd), v.senshu[sd], shown_.senshu[sd]);
        if (all || v.flag[sd] != shown_.flag[sd])
            showFlag(sd, v.flag[sd]);
        const int rows = member_.team && member_.layout == Layout::SideBySide ? 4 : 2;
        for (int c = 0; c < rows; ++c)
            if (all || v.checks[sd][c] != shown_.checks[sd][c])
                if (auto* box = qobject_cast<QAbstractButton*>(w.control(side(kCheckName[c], sd))))
                    box->setChecked(v.checks[sd][c]);
        if (all || v.green[sd] != shown_.green[sd]) {
            const Field points = sd == Ao ? SB::PUNTOAO : SB::PUNTOAKA;
            const QString name = QLatin1Char('?') + fieldName(points);
            const ControlDecl* d = w.declOf(name);
            w.setColor(name, v.green[sd] ? kGreen : (d ? d->font.color : kWhite));
        }
    }
    if (member_.winnerPanel)
        for (const QString& n :
             {QStringLiteral("?WINNER"), QStringLiteral("?SB:FULLNAMEAKA:2"), QStringLiteral("?SB:DOJONAMEAKA:2")})
            show(n, v.winner, shown_.winner);
    shown_ = v;
}

void ScoreboardDisplay::showFlag(int sd, int country)
{
    auto* label = qobject_cast<QLabel*>(window()->control(side("FLAG", sd)));
    if (!label)
        return;
    const QString file = country < 0 ? QString() : findFlagFile(dataFolder_, countryPicture(country));
    QPixmap pic;
    if (!file.isEmpty() && pic.load(file)) {
        label->setPixmap(pic.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        label->setVisible(true);
    } else {
        label->clear();
        label->setVisible(false); // no flag for a name outside the table, nor for a missing picture
    }
}

void registerArenadeskScoreboards(Runtime& rt)
{
    registerAll(rt, kMembers);
}

void registerClassicScoreboards(Runtime& rt)
{
    registerAll(rt, kClassicMembers);
}

void registerDisplayScreens(Runtime& rt)
{
    registerAll(rt, kDisplayMembers);
}

} // namespace qv::boards
