#include "arenadesk/main_window.h"

#include <QDir>
#include <QMdiArea>
#include <QStatusBar>

#include "database/database.h"

namespace qv::arenadesk {

MainWindow::MainWindow(qv::db::Database& db, QWidget* parent) : QMainWindow(parent), db_(db), mdi_(new QMdiArea(this))
{
    setObjectName(QStringLiteral("AppFrame"));
    setWindowTitle(QStringLiteral("Arenadesk"));
    setCentralWidget(mdi_);
    statusBar()->showMessage(QDir::toNativeSeparators(db_.options().dataFolder));
    resize(1024, 700);
}

}  // namespace qv::arenadesk
