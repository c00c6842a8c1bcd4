// The result displays' lists of manual results and of "Next Competitor Up" events, and the "Next Competitor Up"
// screens with their scrolling band. The lists only read; a double click, Enter or "&View" opens the highlighted
// record's screen to look at it, and the screens write nothing.
#pragma once

namespace qv::fw {
class Runtime;
}

namespace qv::displays {

// BrowseResultadosManualesKata, …Individual, …Equipos of the result displays.
void registerManualResultLists(fw::Runtime& rt);
// The "Next Competitor Up" lists and screens of a program. The result displays': BrowseReadUpKumiteScreen41,
// BrowseReadUpTEAMScreen4 and BrowseReadUpTEAMScreen41 with ReadUpKumiteScreen4C1, ReadUpTEAMScreen4 and
// ReadUpTEAMScreen41, opened to look only. Arenadesk's: BrowseReadUpKumiteScreen42 and BrowseReadUpKumiteScreen41
// with ReadUpKumiteScreen4C (in the frame) and ReadUpKumiteScreen4C1 (floating), BrowseReadUpTEAMScreen4 with
// ReadUpTEAMScreen4; their screens open under every request and still write nothing, their lists write the queue
// state chosen in their drop list.
enum class NextUpLists { Displays, Arenadesk };
void registerNextUp(fw::Runtime& rt, NextUpLists program = NextUpLists::Displays);

// The band's text and where it stands in the band: it moves one pixel to the left on every tick and comes in again
// from the right edge once its end has left the left edge by 50 pixels; it stands in the middle of the band's height.
struct Ticker {
    static constexpr int kGap = 50;
    int x = 0, y = 0;

    void tick(int textWidth, int textHeight, int bandWidth, int bandHeight)
    {
        x -= 1;
        if (x + kGap < -textWidth)
            x = bandWidth;
        y = (bandHeight - textHeight) / 2;
    }
};

extern const char* const kTickerText;

} // namespace qv::displays
