#include "kata_rules/ranking.h"

#include <algorithm>
#include <vector>

namespace qv::kata {

Places rank(std::span<const Contender> contenders, std::array<bool, kPlaces> held)
{
    std::vector<Contender> order(contenders.begin(), contenders.end());
    std::stable_sort(order.begin(), order.end(), [](const Contender& a, const Contender& b) {
        if (a.total != b.total)
            return a.total > b.total;
        return a.slot < b.slot;
    });

    Places places{};
    size_t next = 0;
    const Place* previous = nullptr; // the last place filled by the ranking
    bool marking = false;
    for (size_t p = 0; p < places.size(); ++p) {
        Place& place = places[p];
        if (held[p]) {
            place.held = true;
            continue;
        }
        if (next == order.size())
            continue; // nobody left: the place stays empty
        place.slot = order[next].slot;
        place.points = order[next].total;
        ++next;
        const bool continuesRun = previous && previous->points == place.points;
        if (!continuesRun || place.points.isZero()) {
            const auto sharing =
                std::count_if(order.begin(), order.end(), [&](const Contender& c) { return c.total == place.points; });
            place.tieCount = sharing > 1 ? static_cast<int>(sharing) : 0;
        }
        marking = marking || place.tieCount > 1;
        place.marked = marking;
        previous = &place;
    }
    return places;
}

} // namespace qv::kata
