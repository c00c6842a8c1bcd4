/*
 * Sorts the contenders of one place group, fills the places from the top and works out which of
 * them are shared. rankEvent() runs rank() with no place held, then adds the mark that a typed
 * fourth count asks for. Both return new places and leave the contenders as they were.
 */
#include "kata_rules/ranking.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace qv::kata {

bool outranks(const Contender& a, const Contender& b)
{
    return a.total > b.total || (a.total == b.total && a.tiebreak > b.tiebreak);
}

bool level(const Contender& a, const Contender& b)
{
    return a.total == b.total && a.tiebreak == b.tiebreak;
}

Places rank(std::span<const Contender> contenders, std::array<bool, kPlaces> held)
{
    std::vector<Contender> order(contenders.begin(), contenders.end());
    std::stable_sort(order.begin(), order.end(), [](const Contender& a, const Contender& b) {
        if (!level(a, b))
            return outranks(a, b);
        // Slot order settles level contenders, so the input order does not affect the places.
        return a.slot < b.slot;
    });

    Places places{};
    size_t next = 0;
    std::optional<Contender> previous; // the holder of the last place filled by the ranking
    for (size_t p = 0; p < places.size(); ++p) {
        Place& place = places[p];
        // `next` does not move here, so the best contender left takes the next free place.
        if (held[p]) {
            place.held = true;
            continue;
        }
        if (next == order.size())
            continue; // nobody left: the place stays empty
        const Contender holder = order[next];
        place.slot = holder.slot;
        place.points = holder.total;
        place.score = holder.total;
        ++next;
        const auto sharing =
            std::count_if(order.begin(), order.end(), [&](const Contender& c) { return level(c, holder); });
        // Totals 25, 24, 24, 23 give the counts 0, 2, 0, 0: the second 24 continues the run and
        // keeps 0, yet is marked.
        const bool continuesRun = previous && level(*previous, holder);
        if (!continuesRun || place.points.isZero())
            place.tieCount = sharing > 1 ? static_cast<int>(sharing) : 0;
        // only a place whose holder is level with another is undecided; a place held alone keeps its holder
        place.marked = sharing > 1;
        previous = holder;
    }
    return places;
}

Places rankEvent(std::span<const Contender> contenders, bool fourthCountTyped, bool fourthTyped)
{
    Places places = rank(contenders);
    // An empty fourth place is not marked, and the tie count from rank() stays unchanged.
    Place& fourth = places[kPlaces - 1];
    if (fourthCountTyped && fourthTyped && fourth.slot)
        fourth.marked = true;
    return places;
}

} // namespace qv::kata
