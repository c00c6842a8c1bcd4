#include "scoreboards/board_tick.h"

#include "database/fields/ScoreBoard.h"
#include "database/record.h"
#include "database/tables/countries.h"
#include "framework/flags.h"

namespace qv::boards {

namespace {

// the names the displays compare, one table with the rows a new store's States starts with
const auto& kCountryNames = db::tables::kFlagCountries;
static_assert(db::tables::kFlagCountryCount == kCountries);

// A mark, a senshu or a flag counts only when its field holds exactly 1 (1.00 in a field with places).
bool isOne(const db::Record& r, db::Field f)
{
    const db::DecimalValue d = r.dec(f);
    std::int64_t one = 1;
    for (int i = 0; i < d.scale(); ++i)
        one *= 10;
    return d.units() == one;
}

void blink(Blink& b, bool condition)
{
    if (!condition)
        return; // the colour of the moment stays, the counters keep their values
    if (b.changes >= Blink::kMaxChanges) {
        b.green = false;
        return;
    }
    if (++b.ticks > 2) {
        b.ticks = 1;
        b.green = !b.green;
        ++b.changes;
    }
}

} // namespace

const char* countryName(int i)
{
    return i >= 0 && i < kCountries ? kCountryNames[i] : "";
}

int countryIndex(const QString& country)
{
    qsizetype n = country.size();
    while (n > 0 && country.at(n - 1) == QLatin1Char(' '))
        --n;
    const QStringView name = QStringView(country).first(n);
    for (int i = 0; i < kCountries; ++i)
        if (name == QLatin1String(kCountryNames[i]))
            return i;
    return -1;
}

QString countryPicture(int index)
{
    if (index < 0 || index >= kCountries)
        return {};
    return fw::flagPictureName(QString::fromLatin1(kCountryNames[index]));
}

QString flagFile(const QString& dataFolder, const QString& country)
{
    const int i = countryIndex(country);
    if (i < 0)
        return {}; // only the names of the table make a picture name: no text of a record builds a path
    return fw::findFlagFile(dataFolder, countryPicture(i));
}

BoardInput readBoard(const db::Record& r)
{
    namespace SB = db::f::SB;
    BoardInput in;
    in.stopStart = r.lng(SB::STOPSTART);
    in.timeUp = r.lng(SB::SBSTOP);
    in.pointsRule = r.lng(SB::WINNERBYOR);
    in.close = r.lng(SB::CERRAR);
    in.akaWin = r.lng(SB::AKAWIN);
    in.aoWin = r.lng(SB::AOWIN);
    in.stoppedAt = r.lng(SB::STOPWATCHMI);
    in.points = {r.lng(SB::PUNTOAO), r.lng(SB::PUNTOAKA)};
    in.senshu = {isOne(r, SB::SENSHUAO), isOne(r, SB::SENSHUAKA)};
    const db::Field ao[kMarks] = {SB::C2AO, SB::C1AO, SB::K1AO, SB::H1CAO, SB::H1AO, SB::K2AO, SB::HC2AO, SB::H2AO};
    const db::Field aka[kMarks] = {SB::C2AKA, SB::C1AKA, SB::K1AKA,  SB::H1CAKA,
                                   SB::H1AKA, SB::K2AKA, SB::HC2AKA, SB::H2AKA};
    for (int m = 0; m < kMarks; ++m) {
        in.marks[Ao][m] = isOne(r, ao[m]);
        in.marks[Aka][m] = isOne(r, aka[m]);
    }
    in.checks[Ao] = {isOne(r, SB::HANTEYAO), isOne(r, SB::KIKENAO), isOne(r, SB::SHIKAKUAOCK), isOne(r, SB::AOWIN)};
    in.checks[Aka] = {isOne(r, SB::HANTEYAKA), isOne(r, SB::KIKENAKA), isOne(r, SB::SHIKAKUAKACK),
                      isOne(r, SB::AKAWIN)};
    in.country = {countryIndex(r.str(SB::COUNTRYAO)), countryIndex(r.str(SB::COUNTRYAKA))};
    return in;
}

TickResult tick(const BoardInput& in, BoardState& s)
{
    TickResult out;
    BoardView& v = out.view;
    // time up stops the clock whatever the operator's clock state says
    const std::int64_t stopStart = in.timeUp == 1 ? 1 : in.stopStart;
    if (stopStart == 0) {
        v.go = true;
        if (!s.clockRunning && !s.timedOut) {
            out.clock = ClockCommand::Start;
            if (s.lastStopStart == -1 && in.stoppedAt > 0) {
                // opened while the operator's clock runs: on from the time its panel last wrote on its heartbeat
                out.clock = ClockCommand::StartAt;
                out.stopAt = in.stoppedAt;
            }
            s.clockRunning = true;
        }
    } else if (stopStart == 1) {
        v.stop = true;
        s.timedOut = false;
        if ((s.lastStopStart != 1 || in.stoppedAt != s.lastStoppedAt) && in.stoppedAt > 0) {
            // the operator's clock has just stood (or stood when the display opened, or stands at another time: a
            // panel that opened the bout again): take its time
            out.clock = ClockCommand::StopAt;
            out.stopAt = in.stoppedAt;
        } else if (s.clockRunning) {
            out.clock = ClockCommand::Stop;
        }
        s.clockRunning = false;
    }
    if (in.timeUp == 1) {
        v.timeUp = true;
        v.go = v.stop = false;
    }
    s.lastStopStart = stopStart;
    s.lastStoppedAt = in.stoppedAt;

    v.marks = in.marks;
    v.senshu = in.senshu;
    v.flag = in.country;
    v.checks = in.checks;
    v.close = in.close == 1;

    if (in.akaWin == 1 && in.aoWin == 0)
        s.winnerShown = true;
    else if (in.akaWin != 1)
        s.winnerShown = false;
    v.winner = s.winnerShown;

    for (int side : {Ao, Aka}) {
        blink(s.blink[side], in.pointsRule == 1 && in.points[side] >= 8);
        v.green[side] = s.blink[side].green;
    }
    return out;
}

} // namespace qv::boards
