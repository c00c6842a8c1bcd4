/*
 * Resolves the field names of a kata event table to record indexes and hands them out as one
 * shared layout. The constructor walks the slot families, then the place groups, tie counts and
 * override boxes, passing each name it builds through one resolver. That resolver throws on a name
 * the table lacks, so a finished layout has no index left at -1.
 */
#include "kata_rules/layout.h"

#include <stdexcept>

#include "database/kata_slots.h"
#include "database/schema.h"

namespace qv::kata {

namespace {

// Keeps only a reference, so the table must outlive it; the constructor uses it just while it
// runs.
class Resolver {
public:
    explicit Resolver(const db::TableDef& t) : table_(t) {}
    int operator()(const std::string& name) const
    {
        const int i = table_.fieldIndex(name);
        if (i < 0)
            throw std::logic_error("kata rules: " + table_.name() + " has no field " + name);
        return i;
    }

private:
    const db::TableDef& table_;
};

SlotFields slotFields(const Resolver& field, const SlotFamily& family, int k)
{
    // A slot's suffix comes in three spellings: `bare` for the names, `c` for scores and results,
    // `tie` for the tie fields.
    const db::KataSlotSuffix s = db::kataSlotSuffix(family.round, k);
    SlotFields f;
    f.suffix = s.bare;
    f.firstName = field("NOMBRECOMPETIDOR" + s.bare);
    f.lastName = field("APPELIDOCOMPETIDOR" + s.bare);
    for (int j = 1; j <= kMaxJudges; ++j) {
        // Row 0 is technical and row 1 athletic, as Kind numbers them: judge 3's athletic score
        // lands in scores[1][2].
        f.scores[0][static_cast<size_t>(j - 1)] = field("JUEZ" + std::to_string(j) + "T" + s.c);
        f.scores[1][static_cast<size_t>(j - 1)] = field("JUEZ" + std::to_string(j) + "A" + s.c);
    }
    f.result = field("RESULTADO" + s.c);
    f.resultTechnical = field("RESULTADOT" + s.c);
    f.resultAthletic = field("RESULTADOA" + s.c);
    f.tieBreaker = field("TIEBREAKER" + s.tie);
    f.markLow = field("TIELOW" + s.tie);
    f.markHigh = field("TIEHI" + s.tie);
    f.tieTotal = field("TIETOTAL" + s.tie);
    f.tieTotalLow = field("TIETOTALLOW" + s.tie);
    f.tieTotalHigh = field("TIETOTALHI" + s.tie);
    return f;
}

} // namespace

KataLayout::KataLayout(const db::TableDef& table)
{
    const Resolver field(table);
    for (const SlotFamily& family : kSlotFamilies) {
        auto& out = slots_[static_cast<size_t>(family.family)];
        for (int k = 1; k <= family.count; ++k)
            out.push_back(slotFields(field, family, k));
    }

    // The order must follow PlaceGroup, whose value indexes places_: g = 2 with p = 0 gives
    // PRIMERLUGARNOMBREDRAW.
    const char* groupSuffix[] = {"", "FINAL", "DRAW", "WIN"};
    const char* placeStem[] = {"PRIMER", "SEGUNDO", "TERCER", "CUARTO"};
    for (size_t g = 0; g < places_.size(); ++g) {
        for (size_t p = 0; p < kPlaces; ++p) {
            const std::string stem = std::string(placeStem[p]) + "LUGAR";
            places_[g][p] = {field(stem + "NOMBRE" + groupSuffix[g]), field(stem + "PUNTOS" + groupSuffix[g])};
        }
    }
    secondPointsAlt_ = field("SEGUNDOLUGARPUNTOS1");
    for (int p = 1; p <= kPlaces; ++p) {
        tieCounts_[static_cast<size_t>(p - 1)] = field("DESPLEGAEMPATES" + std::to_string(p));
        // COM2PLASE3, place 2 for semi-finalist 3, goes to overrides_[1][2].
        for (int k = 1; k <= kPlaces; ++k)
            overrides_[static_cast<size_t>(p - 1)][static_cast<size_t>(k - 1)] =
                field("COM" + std::to_string(p) + "PLASE" + std::to_string(k));
    }
    eventKind_ = field("KEYDE357");
    modality_ = field("MODALIDAD");
}

const KataLayout& KataLayout::get()
{
    // Built by the first call; if the constructor throws, the next call tries again.
    static const KataLayout layout(*db::dictionary().find("KataEvent"));
    return layout;
}

} // namespace qv::kata
