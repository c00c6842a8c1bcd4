// The competitor slots the sixteen-competitor five-judge kata form shows, and how their KataEvent fields are
// named: a base name followed by the slot's suffix in one of three forms.
//   bare  names and school                      NOMBRECOMPETIDOR3, NOMBRECOMPETIDOR1_9, NOMBRECOMPETIDOR2F
//   c     kata, country, scores, results        KATAC3, JUEZ2TC1_9, RESULTADOC2F
//   tie   tie total and its two marks           TIEHIC3, TIEHIC1_9, TIEHI2F
#pragma once

#include <QString>

namespace qv::arenadesk::kata16 {

inline constexpr int kCompetitors = 16;
inline constexpr int kFinalists = 4;
inline constexpr int kFormJudges = 5;

struct SlotName {
    QString bare;
    QString c;
    QString tie;

    // "KE:" + base + the suffix form the base takes.
    QString name(const char* base) const { return field(base, bare); }
    QString score(int judge, char kind) const
    {
        return field(("JUEZ" + QString::number(judge) + QLatin1Char(kind)).toLatin1().constData(), c);
    }
    QString withC(const char* base) const { return field(base, c); }
    QString withTie(const char* base) const { return field(base, tie); }

    static QString field(const char* base, const QString& suffix)
    {
        return QStringLiteral("KE:") + QLatin1String(base) + suffix;
    }
};

// Competitor n of the first round (1..16): suffixes 1..8, then 1_9..8_16.
inline SlotName firstRoundSlot(int n)
{
    const QString bare = n <= 8 ? QString::number(n) : QStringLiteral("%1_%2").arg(n - 8).arg(n);
    return {bare, QLatin1Char('C') + bare, QLatin1Char('C') + bare};
}

// Slot k (1..4) of a later round: 'F' the finalists, 'D' the draw.
inline SlotName laterSlot(int k, char round)
{
    const QString bare = QString::number(k) + QLatin1Char(round);
    return {bare, QLatin1Char('C') + bare, bare};
}

} // namespace qv::arenadesk::kata16
