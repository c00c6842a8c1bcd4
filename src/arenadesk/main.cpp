// Arenadesk, the tournament manager: works in the current folder (its tables and ".\Arenadesk.INI"), signs a user
// in and shows its frame until the frame closes.
#include "arenadesk/shell/program.h"

int main(int argc, char** argv)
{
    return qv::shell::runProgram(argc, argv, QStringLiteral("Arenadesk"),
                                 [](qv::shell::StartOptions options) -> std::unique_ptr<qv::shell::ProgramShell> {
                                     return std::make_unique<qv::arenadesk::Program>(std::move(options));
                                 });
}
