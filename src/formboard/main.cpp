// Formboard, a result display program: works in the current folder (its tables and ".\Formboard.INI") and shows its
// frame until the frame closes; no login.
#include "displays/program.h"

int main(int argc, char** argv)
{
    return qv::displays::runDisplayProgram(argc, argv, qv::displays::Display::Formboard);
}
