// The thirteen buttons of the frame's toolbar.
#pragma once

namespace qv::fw {

// The thirteen buttons of the frame's toolbar; the frame forwards them to the procedure of the active window.
enum class ToolbarAction {
    First,
    PriorPage,
    Prior,
    Locate,
    Next,
    NextPage,
    Last,
    Select,
    Insert,
    Change,
    Delete,
    History,
    Help
};
constexpr int kToolbarActions = 13;

} // namespace qv::fw
