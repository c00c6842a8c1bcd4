// A display window: one record of one table, read into a thread context of the window's own on every tick of its
// timer once it has been saved since the last reading (so the caller's buffer, and any edit in it not saved yet, is
// left as it was), shown through variables named after its fields, redrawn only when a shown value changed, closed
// when the record's close flag says so, and never written. Result screens and scoreboard displays derive from it and
// add their declaration.
#pragma once

#include <memory>
#include <vector>

#include "database/context.h"
#include "framework/procedure.h"

namespace qv::fw {

struct DisplaySource {
    db::TableId table;
    db::Key key;             // finds the record by the values its fields hold in the caller's buffer when it opens
    std::vector<int> fields; // the fields shown, each through the variable of its name (without prefix)
    int closeFlag = -1;      // a field whose value 1 closes the window; -1: none
};

class DisplayProcedure : public Procedure {
public:
    DisplayProcedure(Runtime& rt, db::ThreadContext& ctx, DisplaySource setup);

    // The record as last read (the caller's copy until the stored record has been read).
    const db::Record& record() const;
    // One tick of the window's timer, as the timer runs it.
    void tick() { takeTimer(); }

protected:
    void prepare() override;
    void init() override;
    void takeTimer() override;
    void kill() override;

private:
    void redraw();

    DisplaySource setup_;
    std::unique_ptr<db::ThreadContext> own_;
    std::vector<db::Value> shown_;
    bool opened_ = false;
    bool read_ = false; // the stored record has been read once
};

} // namespace qv::fw
