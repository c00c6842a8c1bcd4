// The competitor slots the sixteen-competitor five-judge kata form shows, with their KataEvent field names as
// "KE:" names for the window's controls (the suffix rule is database/kata_slots.h).
#pragma once

#include <QString>

#include "database/kata_slots.h"

namespace qv::arenadesk::kata16 {

inline constexpr int kCompetitors = 16;
inline constexpr int kFinalists = 4;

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
inline SlotName slotName(char round, int k)
{
    const db::KataSlotSuffix s = db::kataSlotSuffix(round, k);
    return {QString::fromStdString(s.bare), QString::fromStdString(s.c), QString::fromStdString(s.tie)};
}

inline SlotName firstRoundSlot(int n)
{
    return slotName(0, n);
}

// Slot k (1..4) of a later round: 'F' the finalists, 'D' the draw.
inline SlotName laterSlot(int k, char round)
{
    return slotName(round, k);
}

} // namespace qv::arenadesk::kata16
