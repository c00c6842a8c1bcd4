// The eight-competitor chart the rule tests start from, and the flags they set on it by field name.
#pragma once

#include <map>

#include "database/record.h"
#include "database/schema.h"
#include "kumite_rules/registrations.h"
#include "kumite_rules/slots.h"

namespace qv::kumite::test {

inline db::Record blankEvent()
{
    return db::Record(db::dictionary().find("KumiteIndividual"), db::t::KumiteIndividual.index);
}

// Competitors C1 … C8 of dojos D1 … D8, registered onto round one.
inline db::Record filledChart()
{
    db::Record r = blankEvent();
    std::vector<Entry> entries;
    for (int n = 1; n <= 8; ++n)
        entries.push_back({QStringLiteral("C%1").arg(n), QStringLiteral("D%1").arg(n)});
    setRegistrations(r, entries);
    registerCompetitors(r, 8);
    return r;
}

inline void setFlags(db::Record& r, const std::map<const char*, int>& values)
{
    for (const auto& [name, v] : values)
        r.set(field(QString::fromLatin1(name)), db::DecimalValue::fromInt(v));
}

} // namespace qv::kumite::test
