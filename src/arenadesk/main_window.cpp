/*
 * Builds the frame around one MDI area: the same area becomes the central widget, is given to the
 * toolbar and is set in the runtime, and each menu entry starts a procedure by name through that
 * runtime.
 */
#include "arenadesk/main_window.h"

#include <QDir>
#include <QMenuBar>
#include <QMdiArea>
#include <QStatusBar>

#include "framework/frame_toolbar.h"
#include "framework/runtime.h"

namespace qv::arenadesk {

MainWindow::MainWindow(fw::Runtime& rt, QWidget* parent)
    : QMainWindow(parent), rt_(rt), mdi_(new QMdiArea(this)), toolbar_(new fw::FrameToolbar(rt, mdi_, this))
{
    setObjectName(QStringLiteral("AppFrame"));
    setWindowTitle(QStringLiteral("Arenadesk"));
    setCentralWidget(mdi_);
    addToolBar(toolbar_);
    rt_.setMdiArea(mdi_);

    QMenu* admin = menuBar()->addMenu(QStringLiteral("&Administrative"));
    struct Item {
        const char* text;
        const char* procedure;
    };
    for (const Item& item : {Item{"License Type", "BrowseLICENSETYPE"}, Item{"Position ", "BrowsePOSITION"}}) {
        const QString procedure = QString::fromLatin1(item.procedure);
        // The lambda keeps its own copy of the name, since item no longer exists when the user
        // picks the entry.
        admin->addAction(QString::fromLatin1(item.text), this, [this, procedure] { rt_.start(procedure); });
    }
    statusBar()->showMessage(QDir::toNativeSeparators(rt_.database().options().dataFolder));
    resize(1024, 700);
}

}  // namespace qv::arenadesk
