// The tournament manager on the shared program shell: its name, INI file, tables, menu table and login; the active
// tournament chosen before the frame opens and the splash window after.
#pragma once

#include <memory>

#include "shell/frame.h"
#include "shell/program_shell.h"

namespace qv::shell {
class SplashWindow;
}

namespace qv::arenadesk {

using shell::SplashWindow;

using shell::StartOptions;

struct FrameOptions {
    QString programFolder; // where the other programs lie; empty = this program's folder
};

// The tournament manager's frame: the shell's frame with Arenadesk's menu table and access point.
class MainWindow : public shell::Frame {
public:
    MainWindow(fw::Runtime& rt, common::SecurityLayer* security, FrameOptions options = {}, QWidget* parent = nullptr);
};

class Program : public shell::ProgramShell {
    Q_OBJECT
public:
    static constexpr char kIniFile[] = "Arenadesk.INI";
    static constexpr char kApplicationName[] = "QuorvixDemo2024"; // names the program's main access point
    static constexpr int kLoginOptions = 32;

    explicit Program(StartOptions options, QObject* parent = nullptr);
    ~Program() override;

    MainWindow* frame() const { return static_cast<MainWindow*>(shell::ProgramShell::frame()); }
    SplashWindow* splash() const { return splash_.get(); }

protected:
    std::unique_ptr<shell::Frame> makeFrame() override;
    void beforeFrame() override;
    void afterFrame() override;
    void beforeShutDown() override;

private:
    std::unique_ptr<SplashWindow> splash_;
};

} // namespace qv::arenadesk
