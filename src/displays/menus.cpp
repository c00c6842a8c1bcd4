// The menu tables and toolbars of the three display programs.
#include "displays/program.h"

namespace qv::displays {

using shell::FrameCommand;
using shell::MenuItem;

namespace {

// The menu table with the File menu that every display program opens with.
struct Rows : shell::MenuRows {
    // Each of the three menu builders calls this before its own in(), so the File rows stand first
    // in the table. The rows keep the order in which they are added.
    void file()
    {
        in("&File");
        command("&Print Setup ...", FrameCommand::PrintSetup, "Setup printer");
        separator();
        command("E&xit", FrameCommand::Exit, "Exit this application");
    }
};

// A start row pairs a caption with the name of a procedure, while a command row carries a
// FrameCommand instead. The name must match the registered one letter for letter: renaming a
// procedure means changing its row here and in the smaller programs' tables as well.
std::vector<MenuItem> formboardMenu()
{
    Rows r;
    r.file();
    r.in("&Display WKF Katas");
    r.start("&Display", "BrowseKataEvents");
    r.start("Display CONTROL PANEL Results", "BrowseKataEventResultados");
    r.in("&Traditional & Weapons ");
    r.start("Final Score display", "BrowseKataEvent");
    r.start("&Full Score display", "BrowseKataEvent1");
    r.start("&Detail Scored display", "BrowseKataEvent11");
    r.in("&Display Kumite Individual");
    r.start("Kata, Kumite Individual 16", "BrowseKumiteIndividual41");
    r.start("Kata, Kumite Individual 8", "BrowseKumiteIndividual");
    r.start("Kata, Kumite Individual 4", "BrowseKumiteIndividual4");
    r.separator();
    r.start("&Score Board 1 Classic", "BrowseScoreBoard");
    // start() hands back the row it added, so the row can be changed in place. This one stays in
    // the table but is marked as never shown.
    r.start("&Score Board 1 Classic Name", "BrowseScoreBoardViewName").shown = shell::MenuShown::Never;
    r.start("&Score Board 2  Black", "BrowseScoreBoardView1");
    r.separator();
    r.start("Read Up Kumite Screen Competitors (Floating window)", "BrowseReadUpKumiteScreen41");
    r.in("&Display Kumite Team");
    r.start("Kumite 3 Team", "BrowseEquipo3");
    r.start("Kumite 4 Team", "BrowseEquipo5");
    r.separator();
    r.start("Score Board Team", "BrowseEquipo4ScoreBoard7");
    r.separator();
    r.start("Read Up TEAM Screen", "BrowseReadUpTEAMScreen4");
    r.start("Read Up TEAM Screen (Floating window)", "BrowseReadUpTEAMScreen41");
    r.in("Manual display results");
    r.start("Manual display results Kata", "BrowseResultadosManualesKata");
    r.start("Manual display results Kumite Individual", "BrowseResultadosManualesIndividual");
    r.start("Manual display results Team Kumite", "BrowseResultadosManualesEquipos");
    r.in("Queue");
    // The procedure is registered with this spelling, "Brouse" included, so correcting it here
    // alone would break the link. In this menu the names without a final 1 are the floating lists.
    r.start("Queue Event Katas (Floating window)", "BrouseQueueKata");
    r.start("Queue Event Team (Floating window)", "BrowseQueueEquipos");
    r.start("Queue Event Kata & Kumite Individual  (Floating window)", "BrowseQueueKKIndividual");
    r.separator();
    // The final 1 is what the queue lists add to the name for the station inside the frame:
    // "BrouseQueueKata" becomes "BrouseQueueKata1". The same kind of event is thus reached twice,
    // as two procedures.
    r.start("Queue Event Katas", "BrouseQueueKata1");
    r.start("Queue Team event", "BrowseQueueEquipos1");
    r.start("Queue Event Kata y Kumite Individual", "BrowseQueueKKIndividual1");
    r.in("&Window");
    r.command("T&ile", FrameCommand::Tile, "Arrange multiple opened windows");
    r.command("&Cascade", FrameCommand::Cascade, "Arrange multiple opened windows");
    r.command("&Arrange Icons", FrameCommand::ArrangeIcons, "Arrange the icons for minimized windows");
    r.command("Tile Horizontal", FrameCommand::TileHorizontal);
    r.command("Tile Vertical", FrameCommand::TileVertical);
    r.in("About Us");
    r.start("&About Formboard", "AboutUs");
    return r.items;
}

// The targets are among those of Formboard's table, so both programs name the same procedures.
std::vector<MenuItem> soloviewMenu()
{
    Rows r;
    r.file();
    r.in("&Display Kumite Individual");
    r.separator();
    r.start("&Score Board 1 Classic", "BrowseScoreBoard");
    r.start("&Score Board 2  Black", "BrowseScoreBoardView1");
    r.separator();
    r.start("Read Up Kumite Screen Competitors (Floating window)", "BrowseReadUpKumiteScreen41");
    r.in("About Us");
    r.start("&About Soloview", "AboutUs");
    return r.items;
}

// As in Soloview's table, the targets also occur in Formboard's; the captions are this table's own
// and may differ slightly.
std::vector<MenuItem> squadviewMenu()
{
    Rows r;
    r.file();
    r.in("&Display Kumite Team");
    r.separator();
    r.start("Score Board Team", "BrowseEquipo4ScoreBoard7");
    r.separator();
    r.start("Read Up TEAM Screen (Floating Window)", "BrowseReadUpTEAMScreen41");
    r.in("About Us");
    r.start("&About Squadview", "AboutUs");
    return r.items;
}

// There is no file() or in() here, because the toolbar is one flat row of buttons:
// Program::afterFrame reads the text and target of each item and nothing else.
std::vector<MenuItem> soloviewButtons()
{
    Rows r;
    r.start("Scoreboard Display", "BrowseScoreBoard");
    r.start("Scoreboard Display 2", "BrowseScoreBoardView1");
    r.start("Read Up Kumite Screen ", "BrowseReadUpKumiteScreen41");
    return r.items;
}

std::vector<MenuItem> squadviewButtons()
{
    Rows r;
    r.start("Score Board Team", "BrowseEquipo4ScoreBoard7");
    r.start("Read Up TEAM Screen", "BrowseReadUpTEAMScreen41");
    return r.items;
}

// Soloview and Squadview share this caption; Formboard has its own, with the version in it.
const char* const kLongCaption = "External scoreboard (With this application you will be able to display all the "
                                 "scoreboard for the different competitions)";

} // namespace

// The reference stays valid until the program ends, as the tables are static. Program keeps it as
// a member instead of a copy.
const DisplaySetup& displaySetup(Display which)
{
    // Built once, on the first call. The setups below hold pointers to these vectors, so they must
    // be static too and stand before the setups. The empty one gives Formboard a valid pointer to
    // a toolbar without buttons, so that readers need no null check.
    static const std::vector<MenuItem> formboard = formboardMenu(), soloview = soloviewMenu(),
                                       squadview = squadviewMenu(), none, soloButtons = soloviewButtons(),
                                       squadButtons = squadviewButtons();
    // The rows must stand in the order of the Display enumerators, because the lookup goes by
    // position and doesn't read the first field. A new program needs its row at the same place as
    // its enumerator.
    static const DisplaySetup setups[] = {
        {Display::Formboard, "Formboard", "Formboard.INI",
         "External Scoreboard Ver1.2 (With this application you will be able to display all the scoreboard for the "
         "different competitions)",
         "System Ver.1.2", &formboard, &none},
        {Display::Soloview, "Soloview", "Soloview.INI", kLongCaption, "System Ver.1.1", &soloview, &soloButtons},
        {Display::Squadview, "Squadview", "Squadview.INI", kLongCaption, "System Ver.1.1", &squadview, &squadButtons},
    };
    // Display::Soloview has the value 1 and so picks the second row. The index is not checked
    // against the number of rows.
    return setups[static_cast<int>(which)];
}

} // namespace qv::displays
