// The register lays out the flag pictures that every program's displays show (framework/flags.h).
#pragma once

#include "framework/flags.h"

namespace qv::arenadesk {

using fw::findFlagFile;
using fw::FlagPicture;
using fw::flagPictureName;
using fw::flagPictures;
using fw::kSystemFlagFolder;
using fw::layOutFlags;

} // namespace qv::arenadesk
