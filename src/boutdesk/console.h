// The kumite scoreboard programs on the shared program shell: Boutdesk, the console that runs one bout at a time on
// its control panels, and Boutwall, which shows the bout on a second screen. Both sign a user in, check the user's
// access string for every window before it opens, and open the rights of a window with Ctrl+F8 for a supervisor.
#pragma once

#include <memory>
#include <vector>

#include "shell/frame.h"
#include "shell/program_shell.h"

class QToolBar;

namespace qv::shell {
class SplashWindow;
}

namespace qv::boutdesk {

enum class Console { Boutdesk, Boutwall };

// What makes each of the two programs its own.
struct ConsoleSetup {
    Console which;
    const char* name;    // "Boutdesk"
    const char* iniFile; // "Boutdesk.INI"
    int loginOptions;    // the login window's options word (64: it gives up after the third failed attempt)
    bool splash;         // SplashIt when the frame opens
    const std::vector<shell::MenuItem>* menu;
    const std::vector<shell::MenuItem>* toolbar; // text buttons under the menu bar
};
const ConsoleSetup& consoleSetup(Console which);
shell::ProgramProfile consoleProfile(Console which);

inline constexpr char kApplicationName[] = "QuorvixDemo2024";
inline constexpr char kCaption[] = "Quorvane Kumite Scoreboard";

// Every procedure the two programs run (Boutwall reaches only its display lists and the about window).
void registerConsoleProcedures(fw::Runtime& rt);

class ConsoleProgram : public shell::ProgramShell {
    Q_OBJECT
public:
    ConsoleProgram(Console which, shell::StartOptions options, QObject* parent = nullptr);
    ~ConsoleProgram() override;

    const ConsoleSetup& console() const { return setup_; }
    QToolBar* buttons() const { return buttons_; }
    shell::SplashWindow* splash() const { return splash_.get(); }

protected:
    std::unique_ptr<shell::Frame> makeFrame() override;
    void afterFrame() override;
    void beforeShutDown() override;

private:
    const ConsoleSetup& setup_;
    QToolBar* buttons_ = nullptr;
    std::unique_ptr<shell::SplashWindow> splash_;
};

// A console program's main: works in the current folder (its tables and INI file), shows its frame until it closes.
int runConsoleProgram(int argc, char** argv, Console which);

} // namespace qv::boutdesk
