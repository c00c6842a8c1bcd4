// The program's fixed chart options, which every chart takes when it is set up (GraphDefaultsInit).
#pragma once

#include <QString>

#include "framework/graph_menu.h"
#include "framework/graph_render.h"

namespace qv::fw {

struct GraphDefaults {
    GraphLook look;           // text sizes 12 (header) and 8 (the rest), legend below in one row, styles 1 and 29
    GraphMenuTexts menuTexts; // the fifteen menu texts
    int zoomStepPercent = 25; // "Zoom In" and "Zoom Out" steps
    QString saveAsTitle;      // title of the save dialog
};

const GraphDefaults& programGraphDefaults();

} // namespace qv::fw
