/*
 * Maps a seat number from 1 to 16 to its fields, and moves names and dojos between entry lists,
 * registration entries and round-one positions. The two mapping functions hide the split into
 * sets, so a list's index k stands for seat k + 1.
 */
#include "kumite_rules/registrations.h"

namespace qv::kumite {

using namespace qv::db;

Slot registrationEntry(int n)
{
    // Seat 11 becomes entry 3 of the "_B" fields.
    return n <= 8 ? registration(n) : registration(n - 8, "_B");
}

Slot roundOnePosition(int n)
{
    return n <= 8 ? roundOne(n) : roundOne(n - 8, "_B");
}

std::vector<Entry> registrations(const Record& r, int seats)
{
    std::vector<Entry> out;
    for (int n = 1; n <= seats; ++n) {
        const Slot s = registrationEntry(n);
        out.push_back({r.str(s.name), r.str(s.dojo)});
    }
    return out;
}

// Seats beyond the end of the list keep what they held.
void setRegistrations(Record& r, const std::vector<Entry>& entries)
{
    for (size_t k = 0; k < entries.size(); ++k) {
        const Slot s = registrationEntry(static_cast<int>(k) + 1);
        putText(r, s.name, entries[k].name);
        putText(r, s.dojo, entries[k].dojo);
    }
}

void clearRegistrations(Record& r, int seats)
{
    for (int n = 1; n <= seats; ++n)
        emptySlot(r, registrationEntry(n));
}

void registerCompetitors(Record& r, int seats)
{
    for (int n = 1; n <= seats; ++n) {
        const Slot position = roundOnePosition(n);
        // A position already named is left alone, so a second run fills only the gaps.
        if (!r.str(position.name).trimmed().isEmpty())
            continue;
        const Slot entry = registrationEntry(n);
        putText(r, position.name, r.str(entry.name));
        putText(r, position.dojo, r.str(entry.name).trimmed().isEmpty() ? QString() : r.str(entry.dojo));
    }
}

} // namespace qv::kumite
