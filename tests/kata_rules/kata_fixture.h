// The small helpers every kata rules test shares: decimals written as text, a blank KataEvent record, a slot's
// fields and a list of judges' scores.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <cstddef>
#include <string>
#include <vector>

#include "database/fields/KataEvent.h"
#include "database/record.h"
#include "kata_rules/layout.h"
#include "kata_rules/ranking.h"

namespace qv::kata::fixture {

inline db::DecimalValue d(const char* text)
{
    return *db::DecimalValue::parse(text);
}

inline db::DecimalValue d(const QString& text)
{
    return *db::DecimalValue::parse(text.toStdString());
}

inline std::string s(const db::DecimalValue& v)
{
    return v.toString(2);
}

inline db::Record blankEvent()
{
    return db::Record(db::dictionary().find("KataEvent"), db::t::KataEvent.index);
}

inline const SlotFields& slotOf(Family f, int k)
{
    return KataLayout::get().slot(f, k);
}

// The scores of judges 1, 2, … written "7.5 8.0 7.8" ("": none), padded with zeros to `atLeast` scores.
inline std::vector<db::DecimalValue> list(const char* text, std::size_t atLeast = 0)
{
    std::vector<db::DecimalValue> out;
    for (const QString& v : QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out.push_back(d(v));
    while (out.size() < atLeast)
        out.push_back(db::DecimalValue(0, 2));
    return out;
}

// The manual-result marker of a tied place.
inline const QString kMarker = QStringLiteral(" Buscar Resultado Manual");

// A competitor's first and last name in first-round slot `slot`.
inline void seat(db::Record& rec, int slot, const QString& first, const QString& last = QStringLiteral("Test"))
{
    const SlotFields& f = KataLayout::get().slot(Family::FirstRound, slot);
    rec.set(f.firstName, first);
    rec.set(f.lastName, last);
}

// The name shown at place `p` of the event.
inline QString placeName(const db::Record& rec, int p)
{
    return rec.str(KataLayout::get().place(PlaceGroup::Event, p).name);
}

// One expected place of a ranking.
struct ExpectedPlace {
    int slot;
    const char* points;
    int tieCount;
    bool marked;
};

// Checks the four places `got` against `want` (four of them), in the case `what`.
template <class Four> void expectPlaces(const Places& got, const Four& want, const char* what)
{
    for (size_t p = 0; p < 4; ++p) {
        const std::string where = std::string(what) + ", place " + std::to_string(p + 1);
        EXPECT_EQ(got[p].slot, want[p].slot) << where;
        EXPECT_EQ(s(got[p].points), want[p].points) << where;
        EXPECT_EQ(got[p].tieCount, want[p].tieCount) << where;
        EXPECT_EQ(got[p].marked, want[p].marked) << where;
    }
}

} // namespace qv::kata::fixture
