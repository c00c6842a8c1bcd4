// A second process for the console's tests: Boutdesk as an operator runs it, signed in, its list of bouts, the first
// bout opened by Change in the control panel; its messages open as they do on the screen, and stay until answered.
//   qv_test_panel <data folder> <programs folder> <user> <password>
// It prints "open" once the panel is open, then reads commands from its standard input, one a line:
//   click <control>   the operator clicks the button <control> with the mouse, as the screen delivers it
//   ok                the operator answers every message shown with its first button
//   show              prints "shown <AO points shown> <1 when the title says NOT SAVED, else 0>"
// and ends when its standard input closes.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QWidget>
#include <QtTest/QTest>
#include <cstdio>
#include <unistd.h>

#include "boutdesk/console.h"
#include "framework/form.h"
#include "framework/list.h"
#include "framework/runtime.h"
#include "sign_in.h"
#include "support/runtime_calls.h"

using namespace qv;

namespace {

void take(fw::FormProcedure& panel, const QList<QByteArray>& w)
{
    if (w.value(0) == "click" && w.size() == 2) {
        QWidget* c = panel.window()->control(QString::fromLatin1(w[1]));
        if (c && c->window()->windowHandle())
            QTest::mouseClick(c->window()->windowHandle(), Qt::LeftButton, {},
                              c->mapTo(c->window(), c->rect().center()));
    } else if (w.value(0) == "ok") {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(t); box && box->isVisible())
                box->buttons().front()->click();
    } else if (w.value(0) == "show") {
        std::printf("shown %s %d\n", qPrintable(panel.window()->displayedText(QStringLiteral("?SB:PUNTOAO")).trimmed()),
                    int(panel.frameWidget()->windowTitle().endsWith(fw::formtext::notSavedSuffix)));
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: qv_test_panel <data folder> <programs folder> <user> <password>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir::setCurrent(folder); // the clocks keep their settings in the data folder
    boutdesk::ConsoleProgram desk(
        boutdesk::Console::Boutdesk,
        shell::StartOptions{folder, QString::fromLocal8Bit(argv[2]), sec::PasswordCost::fastest(), false});
    QString failure;
    if (!desk.prepare(failure)) {
        std::fprintf(stderr, "%s\n", qPrintable(failure));
        return 1;
    }
    test::signInAs(desk, QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
    test::RuntimeCalls rt(*desk.runtime());
    auto* list = qobject_cast<fw::ListProcedure*>(rt.start(QStringLiteral("BrowseUpDatePantallaScoreBoardClasico")));
    if (!list) {
        std::fprintf(stderr, "the list did not open\n");
        return 1;
    }
    list->first();
    list->changeRecord();
    auto* panel = qobject_cast<fw::FormProcedure*>(rt.find(QStringLiteral("UpDatePantallaScoreBoardClasico")));
    if (!panel) {
        std::fprintf(stderr, "the panel did not open\n");
        return 1;
    }
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buf[256];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) {
            QCoreApplication::quit();
            return;
        }
        pending.append(buf, n);
        for (qsizetype nl; (nl = pending.indexOf('\n')) >= 0; pending.remove(0, nl + 1))
            take(*panel, pending.left(nl).trimmed().split(' '));
    });
    std::printf("open\n");
    std::fflush(stdout);
    const int rc = QApplication::exec();
    if (!panel->isFinished())
        panel->finish(db::Response::Cancelled);
    return rc;
}
