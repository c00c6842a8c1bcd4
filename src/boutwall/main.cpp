// Boutwall, the kumite scoreboard display: works in the current folder (its tables and ".\Boutwall.INI"), signs a
// user in and shows its frame, with its splash window, until the frame closes.
#include "boutdesk/console.h"

int main(int argc, char** argv)
{
    return qv::boutdesk::runConsoleProgram(argc, argv, qv::boutdesk::Console::Boutwall);
}
