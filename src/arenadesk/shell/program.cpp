#include "arenadesk/shell/program.h"

#include <QDir>

#include "arenadesk/main_window.h"
#include "arenadesk/procedures.h"
#include "arenadesk/shell/active_tournament.h"
#include "arenadesk/shell/menu_table.h"
#include "arenadesk/shell/splash_window.h"
#include "common/security_layer.h"
#include "database/database.h"
#include "database/programs.h"
#include "framework/runtime.h"
#include "security/access_string.h"
#include "security/messages.h"

namespace qv::arenadesk {

Program::Program(StartOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)), fuzzy_(fw::FuzzyOptions{.ignoreCase = true, .wholeWord = false})
{
    if (options_.dataFolder.isEmpty())
        options_.dataFolder = QDir::currentPath();
}

Program::~Program()
{
    shutDown();
}

bool Program::prepare(QString& failure)
{
    db::DatabaseOptions dbOptions;
    dbOptions.dataFolder = options_.dataFolder;
    dbOptions.programFolder = options_.programFolder;
    dbOptions.tables = db::programTables(db::Program::Arenadesk);
    // the INI's [Database] section may put the tables on a server that several stations share
    QString iniError;
    dbOptions.server = db::serverFromIni(QDir(options_.dataFolder).filePath(QString::fromLatin1(kIniFile)), iniError);
    if (!iniError.isEmpty()) {
        failure = iniError;
        return false;
    }
    db::Status status;
    database_ = db::Database::open(db::dictionary(), dbOptions, status);
    if (!database_) {
        if (dbOptions.server) // the message names the server
            failure = tr("The tournament database cannot be opened.\n%1").arg(status.message);
        else
            failure = tr("The tournament database in %1 cannot be opened.\n%2")
                          .arg(QDir::toNativeSeparators(QDir(options_.dataFolder).absolutePath()), status.message);
        return false;
    }

    runtime_ =
        std::make_unique<fw::Runtime>(*database_, QDir(options_.dataFolder).filePath(QString::fromLatin1(kIniFile)));
    registerProcedures(*runtime_);

    sec::SecurityOptions security;
    security.folder = database_->options().programFolder;
    security.applicationName = QString::fromLatin1(kApplicationName);
    security.developerIdentity =
        runtime_->settings().value(QString::fromLatin1(kDeveloperIdentityKey), QStringLiteral("Quorvane")).toString();
    security.cost = options_.passwordCost;
    security_ = std::make_unique<common::SecurityLayer>(*runtime_, security);
    if (!security_->isOpen()) {
        failure = tr("The user store in %1 cannot be opened.\n%2")
                      .arg(QDir::toNativeSeparators(security.folder), security_->error());
        return false;
    }
    security_->install();
    security_->store()->declareAccessPoint(QString::fromLatin1(kMainAccessPoint), mainRightsList());
    return true;
}

void Program::signIn()
{
    security_->signIn(kLoginOptions, [this](bool signedIn) {
        if (!signedIn) {
            end();
            return;
        }
        if (!sec::grantsAccess(security_->accessString(QString::fromLatin1(kMainAccessPoint)))) {
            const sec::SecurityMessage m = sec::securityMessage(u"AccessRestricted");
            runtime_->show({m.title, m.text, {}, true}, [this](int) { end(); });
            return;
        }
        openFrame();
    });
}

void Program::openFrame()
{
    chooseActiveTournament(security_->frameContext());
    frame_ = std::make_unique<MainWindow>(*runtime_, security_.get(), FrameOptions{options_.programFolder});
    connect(frame_.get(), &MainWindow::closed, this, &Program::end);
    frame_->open();
    if (options_.splash) {
        splash_ = std::make_unique<SplashWindow>(*runtime_, frame_.get());
        connect(frame_.get(), &MainWindow::itemChosen, splash_.get(), &SplashWindow::close);
    }
    emit frameOpened();
}

void Program::end()
{
    if (ended_)
        return;
    ended_ = true;
    emit ended();
}

void Program::shutDown()
{
    if (shutDown_)
        return;
    shutDown_ = true;
    splash_.reset();
    if (frame_)
        frame_->close();
    frame_.reset();
    if (runtime_)
        runtime_->settings().sync();
    if (security_)
        security_->setSession({});
    security_.reset();
    runtime_.reset();
    database_.reset();
}

} // namespace qv::arenadesk
