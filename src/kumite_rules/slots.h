// The bracket positions ("seats") of a KumiteIndividual record: four fields of one competitor in one place of the
// chart (name, dojo, result flag, points), found by name in the dictionary, and the few moves the advancement
// makes with them. Every move sets a field only when its value changes, so a write of the record stores only what
// the move really changed and never a stale copy of a result that another writer stored.
#pragma once

#include <QString>
#include <vector>

#include "database/record.h"

namespace qv::kumite {

struct Slot {
    int name = -1, dojo = -1, result = -1, points = -1;
};

// The slot of the four named fields ("KE24:" prefix optional); throws std::logic_error on an unknown name.
Slot slot(const char* name, const char* dojo, const char* result, const char* points);
// Round-one position n (1-8) of the first set ("" suffix) or the second ("_B").
Slot roundOne(int n, const char* suffix = "");
// A later slot named by the letters C, D, R, P before one stem ("RONDAA2R", "REPECA1W_B").
Slot stem(const char* stemName);
// Registration entry n (1-8): name and dojo (the flag and points are those of the record's registration slot).
Slot registration(int n, const char* suffix = "");
// A KumiteIndividual field index by name; throws std::logic_error on an unknown name.
int field(const QString& name);

// Flags count only when they hold exactly 1 or exactly 0.
bool isOne(const db::Record& r, int flag);
bool isZero(const db::Record& r, int flag);

// Sets the field when its value differs (strings cut to the field's length).
void put(db::Record& r, int field, const db::Value& v);
void putText(db::Record& r, int field, const QString& text);
// Name and dojo of `from` into `to`.
void copySlot(db::Record& r, const Slot& from, const Slot& to);
// Name and dojo blank.
void emptySlot(db::Record& r, const Slot& s);
// Name and dojo blank, flag and points 0.
void resetSlot(db::Record& r, const Slot& s);

// A bout's winner forward: a side whose flag is 1 goes to `next` and its opponent to `loserTo` (when given); both 1:
// the second side stands. Returns true when both flags are 0 (the bout is undecided); the caller empties what it
// feeds.
bool winnerForward(db::Record& r, const Slot& first, const Slot& second, const Slot& next,
                   const Slot* loserTo = nullptr);

// True when any of `flags` holds 1.
bool anyOne(const db::Record& r, const std::vector<int>& flags);

// The ready pair (aka and ao, name and dojo) from a bout's two sides; `clearReadyPair` blanks it.
void putReadyPair(db::Record& r, const Slot& aka, const Slot& ao);
void clearReadyPair(db::Record& r);
// True when any of the on-deck boxes 1 to `count` is not 0.
bool anyOnDeck(const db::Record& r, int count);

} // namespace qv::kumite
