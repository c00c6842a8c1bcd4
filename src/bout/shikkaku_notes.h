// The shikkaku note forms: the free-text note of one side's shikkaku in the caller's bout buffer, its unsaved
// values included; what OK leaves there reaches the file with the caller's next write. Arenadesk's operator windows
// open NotaShikakuAo and NotaShikakuAka, the console's panels NotaShikakuAo1 and NotaShikakuAka1: one design, the
// console's kept where the user last left them.
#pragma once

namespace qv::fw {
class Runtime;
}

namespace qv::bout {

enum class NotesOf { Arenadesk, Console };

void registerShikkakuNotes(fw::Runtime& rt, NotesOf program);

} // namespace qv::bout
