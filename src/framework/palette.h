// The plain colours the boards and result screens paint with, as rgb() gives them.
#pragma once

#include "framework/window_decl.h"

namespace qv::fw {

inline constexpr int kBlack = 0;
inline constexpr int kWhite = rgb(255, 255, 255);
inline constexpr int kRed = rgb(255, 0, 0);
inline constexpr int kGreen = rgb(0, 255, 0);
inline constexpr int kBlue = rgb(0, 0, 255);
inline constexpr int kYellow = rgb(255, 255, 0);

} // namespace qv::fw
