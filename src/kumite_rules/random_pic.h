// The draw's scratch store in RandomPic: the rows of one draw carry RANIDs of a block that this draw alone uses
// (block × 100 + place), so a draw empties and reads back only its own rows and two draws at once never mix; when
// the draw is over its rows go.
#pragma once

#include "kumite_rules/draw.h"
#include "database/context.h"

namespace qv::kumite {

class RandomPicScratch : public Scratch {
public:
    RandomPicScratch(db::ThreadContext& ctx, const RandomInt& random);
    ~RandomPicScratch() override; // removes this draw's rows: a finished draw keeps none
    bool ok() const { return block_ > 0; }
    bool store(const std::vector<Entry>& places) override;
    std::optional<Entry> place(int n) override;

private:
    db::Status clear();
    db::ThreadContext& ctx_;
    std::int64_t block_ = 0;
    int count_ = 0;
    bool opened_ = false;
};

} // namespace qv::kumite
