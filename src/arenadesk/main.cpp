// Arenadesk, the tournament manager: opens the tournament database in the current folder and shows its frame.
#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include "arenadesk/main_window.h"
#include "database/database.h"
#include "database/programs.h"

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

    qv::arenadesk::MainWindow frame(*db);
    frame.show();
    return app.exec();
}
