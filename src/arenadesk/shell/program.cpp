/*
 * Fits the tournament manager into the shared program shell by filling in its profile and
 * overriding the shell's hooks. The active tournament is chosen before the frame exists, and the
 * splash window is made after it because it needs the frame. Menu table, access point and rights
 * list go into both the program's and the frame's profile and must stay the same in both.
 */
#include "arenadesk/shell/program.h"

#include "arenadesk/procedures.h"
#include "arenadesk/shell/active_tournament.h"
#include "arenadesk/shell/menu_table.h"
#include "arenadesk/shell/splash_window.h"
#include "common/security_layer.h"
#include "database/programs.h"

namespace qv::arenadesk {

namespace {

shell::ProgramProfile arenadeskProfile()
{
    shell::ProgramProfile setup;
    setup.name = QStringLiteral("Arenadesk");
    setup.iniFile = QString::fromLatin1(Program::kIniFile);
    setup.tables = db::programTables(db::Program::Arenadesk);
    setup.menu = &mainMenu();
    setup.login = true;
    setup.applicationName = QString::fromLatin1(Program::kApplicationName);
    setup.loginOptions = Program::kLoginOptions;
    setup.accessPoint = QString::fromLatin1(kMainAccessPoint);
    setup.rightsList = mainRightsList();
    setup.reportCreator = QStringLiteral("Arenadesk98");
    setup.registerProcedures = registerProcedures;
    return setup;
}

} // namespace

MainWindow::MainWindow(fw::Runtime& rt, common::SecurityLayer* security, FrameOptions options, QWidget* parent)
    : shell::Frame(rt, security,
                   shell::FrameProfile{QStringLiteral("Arenadesk"), &mainMenu(), QString::fromLatin1(kMainAccessPoint),
                                       mainRightsList(), std::move(options.programFolder)},
                   parent)
{
}

Program::Program(StartOptions options, QObject* parent)
    : shell::ProgramShell(arenadeskProfile(), std::move(options), parent)
{
}

// Shuts down while Program is still whole: after this body splash_ is destroyed, and virtual calls
// would no longer reach the overrides here.
Program::~Program()
{
    shutDown();
}

// Must make a MainWindow, since Program::frame() casts to that type without a check.
std::unique_ptr<shell::Frame> Program::makeFrame()
{
    return std::make_unique<MainWindow>(*runtime(), security(), FrameOptions{options().programFolder});
}

void Program::beforeFrame()
{
    chooseActiveTournament(security()->frameContext());
}

// Without the splash option splash_ stays null, and so does splash(). Otherwise the first menu
// item chosen closes the window.
void Program::afterFrame()
{
    if (!options().splash)
        return;
    splash_ = std::make_unique<SplashWindow>(*runtime(), frame());
    connect(frame(), &shell::Frame::itemChosen, splash_.get(), &SplashWindow::close);
}

void Program::beforeShutDown()
{
    splash_.reset();
}

} // namespace qv::arenadesk
