// A display window: one record of one table, read into a thread context of the window's own on every tick of its
// timer once it has been saved since the last reading (so the caller's buffer, and any edit in it not saved yet, is
// left as it was), shown through variables named after its fields, redrawn only when a shown value changed, closed
// when the record's close flag says so. Result screens and scoreboard displays derive from it and add their
// declaration; they write nothing. A display that is `changeable` and opened for change lets the user edit its
// entries and, when the close flag closes it, saves the fields typed there as the update forms save: only those
// fields, and only while no other station has changed them since they were shown (otherwise the form's "changed by
// another station" message, the stored record shown and the typed values kept for Ctrl+H). While edits are held a
// stored change by another station is applied to the other fields only.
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
    bool changeable = false; // opened for change: editable entries, saved when the close flag closes the window
};

class DisplayProcedure : public Procedure {
public:
    DisplayProcedure(Runtime& rt, db::ThreadContext& ctx, DisplaySource setup);

    // The record as last read (the caller's copy until the stored record has been read).
    const db::Record& record() const;
    // One tick of the window's timer, as the timer runs it.
    void tick() { takeTimer(); }
    // Opened for change by a changeable display: the entries are editable and the close flag saves them.
    bool isChanging() const { return setup_.changeable && request() == db::Request::Change; }
    // Whether the screen holds typing not saved yet (false unless changing).
    bool holdsEdits() { return !edits().empty(); }

protected:
    void prepare() override;
    void init() override;
    void takeTimer() override;
    bool takeCloseRequest() override;
    void kill() override;
    // What a shown field displays of the record as read; a display may show a value it derives (never stored).
    virtual db::Value shownValue(const db::Record& rec, int field) const { return rec.value(field); }

private:
    void redraw(bool all = false);
    QString shownName(size_t i) const;
    std::vector<size_t> edits(); // the shown fields whose screen value the user changed
    void saveAndClose();
    bool tellsFailure(const db::Status& s);

    DisplaySource setup_;
    std::unique_ptr<db::ThreadContext> own_;
    std::unique_ptr<db::ThreadContext> peek_; // reads the stored record while edits are held
    std::vector<db::Value> shown_;            // the record's values as last shown
    std::vector<db::Value> onScreen_;         // the variables as last set from them
    bool peekOpened_ = false;
    bool opened_ = false;
    bool read_ = false; // the stored record has been read once
};

} // namespace qv::fw
