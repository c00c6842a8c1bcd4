// Boutdesk, the kumite scoreboard console: works in the current folder (its tables and ".\Boutdesk.INI"), signs a
// user in and shows its frame until the frame closes.
#include "boutdesk/console.h"

int main(int argc, char** argv)
{
    return qv::boutdesk::runConsoleProgram(argc, argv, qv::boutdesk::Console::Boutdesk);
}
