// Arenadesk, the tournament manager: works in the current folder (its tables and ".\Arenadesk.INI"), signs a user
// in and shows its frame until the frame closes.
#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include "arenadesk/shell/program.h"
#include "framework/icons.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Arenadesk"));
    QApplication::setWindowIcon(qv::fw::programIcon(QStringLiteral("Arenadesk")));
    // The program ends when its frame closes or never opens, not when the login window goes.
    QApplication::setQuitOnLastWindowClosed(false);

    qv::arenadesk::Program program({QDir::currentPath(), QCoreApplication::applicationDirPath()});
    QString failure;
    if (!program.prepare(failure)) {
        auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Arenadesk"), failure);
        box->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(box, &QMessageBox::finished, &app, [] { QCoreApplication::exit(1); });
        box->open();
        return QApplication::exec();
    }
    QObject::connect(
        &program, &qv::arenadesk::Program::ended, &app, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    program.signIn();
    const int rc = QApplication::exec();
    program.shutDown();
    return rc;
}
