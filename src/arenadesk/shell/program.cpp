#include "arenadesk/shell/program.h"

#include "arenadesk/procedures.h"
#include "arenadesk/shell/active_tournament.h"
#include "arenadesk/shell/menu_table.h"
#include "arenadesk/shell/splash_window.h"
#include "common/security_layer.h"
#include "database/programs.h"

namespace qv::arenadesk {

namespace {

shell::ProgramSpec arenadeskSpec()
{
    shell::ProgramSpec spec;
    spec.name = QStringLiteral("Arenadesk");
    spec.iniFile = QString::fromLatin1(Program::kIniFile);
    spec.tables = db::programTables(db::Program::Arenadesk);
    spec.menu = &mainMenu();
    spec.login = true;
    spec.applicationName = QString::fromLatin1(Program::kApplicationName);
    spec.loginOptions = Program::kLoginOptions;
    spec.accessPoint = QString::fromLatin1(kMainAccessPoint);
    spec.rightsList = mainRightsList();
    spec.reportCreator = QStringLiteral("Arenadesk98");
    spec.registerProcedures = registerProcedures;
    return spec;
}

} // namespace

MainWindow::MainWindow(fw::Runtime& rt, common::SecurityLayer* security, FrameOptions options, QWidget* parent)
    : shell::Frame(rt, security,
                   shell::FrameSpec{QStringLiteral("Arenadesk"), &mainMenu(), QString::fromLatin1(kMainAccessPoint),
                                    mainRightsList(), std::move(options.programFolder)},
                   parent)
{
}

Program::Program(StartOptions options, QObject* parent)
    : shell::ProgramShell(arenadeskSpec(), std::move(options), parent)
{
}

Program::~Program()
{
    shutDown();
}

std::unique_ptr<shell::Frame> Program::makeFrame()
{
    return std::make_unique<MainWindow>(*runtime(), security(), FrameOptions{options().programFolder});
}

void Program::beforeFrame()
{
    chooseActiveTournament(security()->frameContext());
}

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
