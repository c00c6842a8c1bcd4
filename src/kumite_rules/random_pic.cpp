#include "kumite_rules/random_pic.h"

#include "database/fields/RandomPic.h"

namespace qv::kumite {

using namespace qv::db;

namespace {

constexpr int kBlockSize = 100;
constexpr int kBlocks = 99998; // RANID is DECIMAL(7,0)

Value id(std::int64_t block, int n)
{
    return DecimalValue::fromInt(block * kBlockSize + n);
}

} // namespace

RandomPicScratch::RandomPicScratch(ThreadContext& ctx, const RandomInt& random) : ctx_(ctx)
{
    Table& t = ctx_.table(t::RandomPic);
    if (!t.open().ok())
        return;
    opened_ = true;
    // A block whose first row nobody holds, taken at once by adding that row: the unique key lets one draw
    // alone add it, so two draws that start together never share a block.
    for (int tries = 0; tries < 50 && block_ == 0; ++tries) {
        const std::int64_t b = random(1, kBlocks);
        t.rec().clear();
        t.rec().set(f::RAN::RANID, id(b, 1));
        if (t.tryFetch(k::RAN::RANIDKEY).ok())
            continue;
        t.rec().clear();
        t.rec().set(f::RAN::RANID, id(b, 1));
        if (t.insert().ok()) {
            block_ = b;
            count_ = 1;
        }
    }
}

RandomPicScratch::~RandomPicScratch()
{
    if (!opened_)
        return;
    if (block_ > 0)
        (void)clear(); // a finished draw leaves no rows behind (a failure is reported by the engine)
    ctx_.table(t::RandomPic).close();
}

Status RandomPicScratch::clear()
{
    Table& t = ctx_.table(t::RandomPic);
    for (int n = 1; n <= count_; ++n) {
        t.rec().clear();
        t.rec().set(f::RAN::RANID, id(block_, n));
        if (t.tryFetch(k::RAN::RANIDKEY).ok()) {
            const Status s = t.remove();
            if (!s.ok())
                return s;
        }
    }
    return {};
}

bool RandomPicScratch::store(const std::vector<Entry>& places)
{
    if (block_ == 0 || !clear().ok())
        return false;
    Table& t = ctx_.table(t::RandomPic);
    count_ = static_cast<int>(places.size());
    for (int n = 1; n <= count_; ++n) {
        t.rec().clear();
        t.rec().set(f::RAN::RANID, id(block_, n));
        t.rec().set(f::RAN::COMPETIDORNUM, DecimalValue::fromInt(n));
        t.rec().set(f::RAN::COMPETIDOR, places[static_cast<size_t>(n - 1)].name);
        t.rec().set(f::RAN::DOJONAME, places[static_cast<size_t>(n - 1)].dojo);
        if (!t.insert().ok())
            return false;
    }
    return true;
}

std::optional<Entry> RandomPicScratch::place(int n)
{
    if (block_ == 0 || n < 1 || n > count_)
        return std::nullopt;
    Table& t = ctx_.table(t::RandomPic);
    t.rec().clear();
    t.rec().set(f::RAN::RANID, id(block_, n));
    if (!t.tryFetch(k::RAN::RANIDKEY).ok())
        return std::nullopt;
    return Entry{t.rec().str(f::RAN::COMPETIDOR), t.rec().str(f::RAN::DOJONAME)};
}

} // namespace qv::kumite
