// Where the kata rules find their values in a KataEvent record: the four slot families, the fields of one
// slot, the four place groups, the tie counts and the override boxes. Every field is resolved once, by
// name, to its index in the record, so that scoring an event never builds a field name.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

namespace qv::db {
class TableDef;
}

namespace qv::kata {

inline constexpr int kMaxJudges = 7;
inline constexpr int kPlaces = 4;

// The competitor slots of a kata event, by round.
enum class Family {
    FirstRound, // slots 1 to 16: suffixes 1..8 and 1_9..8_16
    SemiFinal,  // slots 1F to 4F, the four finalists whose results give the final places
    Final,      // slots 1W and 2W, the final bout
    TieBreak,   // slots 1D to 4D, the draw that settles a tie
};

struct SlotFamily {
    Family family;
    int count;
    char round; // suffix letter of the later rounds; 0 for the first round
};

inline constexpr std::array<SlotFamily, 4> kSlotFamilies = {{
    {Family::FirstRound, 16, 0},
    {Family::SemiFinal, 4, 'F'},
    {Family::Final, 2, 'W'},
    {Family::TieBreak, 4, 'D'},
}};

enum class Kind { Technical = 0, Athletic = 1 };

// The field indexes of one slot.
struct SlotFields {
    std::string suffix; // bare suffix, as the names and the dojo take it: "3", "1_9", "2F"
    int firstName = -1;
    int lastName = -1;
    std::array<std::array<int, kMaxJudges>, 2> scores{}; // [kind][judge - 1]
    int result = -1;
    int resultTechnical = -1;
    int resultAthletic = -1;
    int tieBreaker = -1;
    int markLow = -1;  // "Low Scored", 0 or 1
    int markHigh = -1; // "Hi Scored", 0 or 1
    int tieTotal = -1;
    int tieTotalLow = -1;
    int tieTotalHigh = -1;

    int score(int judge, Kind kind) const { return scores[static_cast<size_t>(kind)][static_cast<size_t>(judge - 1)]; }
};

// The four place groups of the record: event places, final places (from the semi-final slots), draw places
// (from the tie-break slots) and winners' places.
enum class PlaceGroup { Event = 0, Final = 1, Draw = 2, Win = 3 };

struct PlaceFields {
    int name = -1;   // STRING(40)
    int points = -1; // DECIMAL(5,2)
};

class KataLayout {
public:
    // The layout of the dictionary's KataEvent table, built on first use.
    static const KataLayout& get();
    // Builds the layout of `table`; throws std::logic_error naming a field the table lacks.
    explicit KataLayout(const db::TableDef& table);

    std::span<const SlotFields> slotsOf(Family f) const { return slots_[static_cast<size_t>(f)]; }
    // Slot k of a family, counted from 1.
    const SlotFields& slot(Family f, int k) const { return slots_[static_cast<size_t>(f)][static_cast<size_t>(k - 1)]; }

    const PlaceFields& place(PlaceGroup g, int p) const
    {
        return places_[static_cast<size_t>(g)][static_cast<size_t>(p - 1)];
    }
    // The second points field of the second event place, where the eight-competitor forms keep it.
    int secondPlacePointsAlt() const { return secondPointsAlt_; }
    // Tie count of event place p (1..4), 0 when the place is not shared.
    int tieCount(int p) const { return tieCounts_[static_cast<size_t>(p - 1)]; }
    // Override box: final place p given by hand to semi-finalist k (both 1..4).
    int overrideBox(int p, int k) const { return overrides_[static_cast<size_t>(p - 1)][static_cast<size_t>(k - 1)]; }
    int eventKind() const { return eventKind_; }
    int modality() const { return modality_; }

private:
    std::array<std::vector<SlotFields>, kSlotFamilies.size()> slots_;
    std::array<std::array<PlaceFields, kPlaces>, 4> places_{};
    std::array<int, kPlaces> tieCounts_{};
    std::array<std::array<int, kPlaces>, kPlaces> overrides_{};
    int secondPointsAlt_ = -1;
    int eventKind_ = -1;
    int modality_ = -1;
};

} // namespace qv::kata
