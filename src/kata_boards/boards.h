// The kata final-results boards: display windows over one kata event that show its places and its competitors'
// results in large type on a screen of their own. Every board is one layout variant (layouts.h) of one display
// procedure: it reads the stored event into a buffer of its own on every tick, redraws what changed, closes itself
// when the event's close flag is 1, and never writes.
#pragma once

namespace qv::fw {
class Runtime;
}

namespace qv::kata_boards {

enum class Program { Formboard, Arenadesk };

// Registers under their names the boards that `program` carries.
void registerKataBoards(fw::Runtime& rt, Program program);

} // namespace qv::kata_boards
