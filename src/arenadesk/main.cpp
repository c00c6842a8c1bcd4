// Arenadesk, the tournament manager: opens the tournament database in the current folder and shows its frame.
#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include "arenadesk/main_window.h"
#include "arenadesk/procedures.h"
#include "database/database.h"
#include "database/programs.h"
#include "framework/runtime.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Arenadesk"));

    qv::db::DatabaseOptions options;
    options.dataFolder = QDir::currentPath();
    options.programFolder = QCoreApplication::applicationDirPath();
    options.tables = qv::db::programTables(qv::db::Program::Arenadesk);
    qv::db::Status status;
    auto db = qv::db::Database::open(qv::db::dictionary(), options, status);
    if (!db) {
        QMessageBox::critical(nullptr, QStringLiteral("Arenadesk"), status.message);
        return 1;
    }

    qv::fw::Runtime runtime(*db, QDir::current().filePath(QStringLiteral("Arenadesk.INI")));
    qv::arenadesk::registerProcedures(runtime);
    qv::arenadesk::MainWindow frame(runtime);
    frame.show();
    const int rc = app.exec();
    runtime.settings().sync();
    return rc;
}
