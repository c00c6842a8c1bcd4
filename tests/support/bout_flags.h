// The decision flags of a bout, one per kind and side, for the tests of the decision rules: raise() sets one on a
// bout. The order is the order of the individual rule's tests (hantei, hansoku, kiken, shikkaku, override).
#pragma once

#include <iterator>

#include "bout/bout.h"

namespace bout_flags {

enum Flag {
    HanteiAka,
    HanteiAo,
    H1Aka,
    H2Aka,
    H1Ao,
    H2Ao,
    KikenAka,
    KikenAo,
    ShikAka,
    ShikAo,
    OverAka,
    OverAo,
    NoFlag
};
inline constexpr int kFlags = 12; // NoFlag is not one of them
inline const char* const kFlagNames[] = {"hantei Aka",   "hantei Ao",   "H1 Aka",       "H2 Aka",
                                         "H1 Ao",        "H2 Ao",       "kiken Aka",    "kiken Ao",
                                         "shikkaku Aka", "shikkaku Ao", "override Aka", "override Ao"};

// One setter a flag, in the order of Flag.
inline void (*const kRaise[])(qv::bout::Bout&) = {
    [](qv::bout::Bout& b) { b.aka.hantei = 1; },
    [](qv::bout::Bout& b) { b.ao.hantei = 1; },
    [](qv::bout::Bout& b) { b.aka.penalty[qv::bout::H1] = 1; },
    [](qv::bout::Bout& b) { b.aka.penalty[qv::bout::H2] = 1; },
    [](qv::bout::Bout& b) { b.ao.penalty[qv::bout::H1] = 1; },
    [](qv::bout::Bout& b) { b.ao.penalty[qv::bout::H2] = 1; },
    [](qv::bout::Bout& b) { b.aka.kiken = 1; },
    [](qv::bout::Bout& b) { b.ao.kiken = 1; },
    [](qv::bout::Bout& b) { b.aka.shikkaku = 1; },
    [](qv::bout::Bout& b) { b.ao.shikkaku = 1; },
    [](qv::bout::Bout& b) { b.aka.override_ = 1; },
    [](qv::bout::Bout& b) { b.ao.override_ = 1; },
};
static_assert(std::size(kRaise) == kFlags && std::size(kFlagNames) == kFlags);

inline void raise(qv::bout::Bout& b, Flag f)
{
    if (f != NoFlag)
        kRaise[f](b);
}

} // namespace bout_flags
