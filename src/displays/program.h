// The result display programs on the shared program shell: Formboard (every result screen), Soloview (the
// individual boards and read-up screen) and Squadview (the team board and read-up screen). One body, one frame,
// one splash and about window; each program its menu table, toolbar, caption and settings file. None signs a user
// in; their windows only read the tournament database.
#pragma once

#include <memory>
#include <vector>

#include "shell/frame.h"
#include "shell/program_shell.h"

class QToolBar;

namespace qv::shell {
class SplashWindow;
}

namespace qv::displays {

enum class Display { Formboard, Soloview, Squadview };

// What makes one display program its own.
struct DisplaySetup {
    Display which;
    const char* name;    // "Formboard"
    const char* iniFile; // "Formboard.INI"
    const char* caption; // the frame's caption
    const char* version; // the splash window's version text
    const std::vector<shell::MenuItem>* menu;
    const std::vector<shell::MenuItem>* toolbar; // text buttons under the menu; empty: no toolbar
};
const DisplaySetup& displaySetup(Display which);
shell::ProgramProfile displayProfile(Display which);

// Every procedure the display programs run (the same in all three; each menu reaches its own).
void registerDisplayProcedures(fw::Runtime& rt);

class Program : public shell::ProgramShell {
    Q_OBJECT
public:
    Program(Display which, shell::StartOptions options, QObject* parent = nullptr);
    ~Program() override;

    const DisplaySetup& display() const { return setup_; }
    // The splash window: opened over the frame once the frame has painted (null until then, and without a splash).
    shell::SplashWindow* splash() const { return splash_.get(); }
    QToolBar* buttons() const { return buttons_; } // the text buttons (Soloview, Squadview); null in Formboard

protected:
    std::unique_ptr<shell::Frame> makeFrame() override;
    void afterFrame() override;
    void beforeShutDown() override;

private:
    void openSplash();

    const DisplaySetup& setup_;
    std::unique_ptr<shell::SplashWindow> splash_;
    bool splashWaived_ = false; // an item was chosen before the splash opened
    QToolBar* buttons_ = nullptr;
};

// A display program's main: works in the current folder (its tables and INI file), shows its frame until it closes.
int runDisplayProgram(int argc, char** argv, Display which);

} // namespace qv::displays
