#include "displays/program.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>

#include "database/programs.h"
#include "displays/display_lists.h"
#include "displays/kata_results.h"
#include "displays/manual_screens.h"
#include "displays/queue_lists.h"
#include "scoreboards/boards.h"
#include "framework/frame_toolbar.h"
#include "framework/icons.h"
#include "framework/window_head.h"
#include "kata_boards/boards.h"
#include "shell/splash_window.h"

namespace qv::displays {

using namespace qv::fw;

namespace {

db::Program programOf(Display which)
{
    switch (which) {
    case Display::Formboard:
        return db::Program::Formboard;
    case Display::Soloview:
        return db::Program::Soloview;
    case Display::Squadview:
        return db::Program::Squadview;
    }
    return db::Program::Formboard;
}

// AboutUs: the program's contact block, white on black. The contact values are the deployment's: they come from
// the settings file's [Contact] section (blank where it names none).
class AboutWindow : public Procedure {
public:
    using Procedure::Procedure;
    QString name() const override { return QStringLiteral("AboutUs"); }

protected:
    WindowDecl declaration() const override
    {
        WindowDecl w = windowHead(name(), QStringLiteral("About us"), {0, 0, 569, 498}, SystemMenu | MdiChild);
        w.background = 0;
        struct Line {
            const char* label;
            const char* key;
            int y;
        };
        static const Line lines[] = {{"Website:", "Website", 14},
                                     {"Telephone Number:", "Telephone", 28},
                                     {"Email:", "Email", 42},
                                     {"Second Email:", "SecondEmail", 57},
                                     {"Address:", "Address", 71},
                                     {"Company:", nullptr, 84},
                                     {"Company Website:", "CompanyWebsite", 98},
                                     {"Developer:", "Developer", 113},
                                     {"More Information:", nullptr, 126}};
        const FontDecl white{{}, 10, 0, false, false, 16777215};
        auto& settings = const_cast<AboutWindow*>(this)->runtime().settings();
        for (const Line& l : lines) {
            ControlDecl label = control(ControlKind::String, {}, QString::fromLatin1(l.label), {7, l.y, 98, 12});
            label.font = white;
            QString value;
            if (!l.key)
                value = l.y == 84 ? QStringLiteral("Marrowind")
                                  : QStringLiteral("For more information please contact us direct or visit our "
                                                   "website. Oss..!!");
            else
                value = settings.value(QStringLiteral("Contact/") + QString::fromLatin1(l.key)).toString();
            ControlDecl shown = control(ControlKind::String, {}, value, {107, l.y, 300, 12});
            shown.font = white;
            w.controls.push_back(label);
            w.controls.push_back(shown);
        }
        ControlDecl logo = control(ControlKind::Image, QStringLiteral("?LOGO"), {}, {411, 18, 132, 104});
        logo.icon = QStringLiteral("qvn.png");
        w.controls.push_back(logo);
        w.controls.push_back(
            tipped(button(QStringLiteral("?CANCEL"), QStringLiteral("&Cancel"), {241, 471, 38, 14}).with(Cancel),
                   QStringLiteral("Cancel operation")));
        return w;
    }
    void takeAccepted(const QString& control) override
    {
        if (control.compare(QStringLiteral("?CANCEL"), Qt::CaseInsensitive) == 0)
            finish(db::Response::Cancelled);
    }
};

} // namespace

shell::ProgramProfile displayProfile(Display which)
{
    const DisplaySetup& d = displaySetup(which);
    shell::ProgramProfile p;
    p.name = QString::fromLatin1(d.name);
    p.iniFile = QString::fromLatin1(d.iniFile);
    p.tables = db::programTables(programOf(which));
    p.menu = d.menu;
    p.login = false; // the display programs sign nobody in
    p.registerProcedures = registerDisplayProcedures;
    return p;
}

void registerDisplayProcedures(Runtime& rt)
{
    rt.registerProcedure(QStringLiteral("AboutUs"),
                         [](Runtime& r, db::ThreadContext& c) { return std::make_unique<AboutWindow>(r, c); });
    registerQueueLists(rt, QueueLists::Displays);
    registerManualResultScreens(rt);
    registerManualResultLists(rt);
    registerNextUp(rt);
    kata_boards::registerKataBoards(rt, kata_boards::Program::Formboard);
    boards::registerDisplayScoreboards(rt);
    registerKataLists(rt);
    registerKataConsole(rt);
    registerKataResultWindows(rt);
}

Program::Program(Display which, shell::StartOptions options, QObject* parent)
    : shell::ProgramShell(displayProfile(which), std::move(options), parent), setup_(displaySetup(which))
{
}

Program::~Program()
{
    shutDown();
}

std::unique_ptr<shell::Frame> Program::makeFrame()
{
    return std::make_unique<shell::Frame>(
        *runtime(), nullptr,
        shell::FrameProfile{
            QString::fromLatin1(setup_.caption), setup_.menu, QStringLiteral("Main"), {}, options().programFolder});
}

void Program::afterFrame()
{
    shell::Frame* f = frame();
    // no record toolbar and nothing written into the status bar: it shows the highlighted item's message only
    f->toolbar()->hide();
    for (const char* zone : {"DateZone", "TimeZone"})
        if (auto* z = f->findChild<QLabel*>(QString::fromLatin1(zone)))
            z->hide();
    if (!setup_.toolbar->empty()) {
        buttons_ = new QToolBar(QStringLiteral("Buttons"), f);
        buttons_->setObjectName(QStringLiteral("DisplayButtons"));
        buttons_->setMovable(false);
        buttons_->setToolButtonStyle(Qt::ToolButtonTextOnly);
        f->addToolBar(buttons_);
        for (const shell::MenuItem& item : *setup_.toolbar) {
            QAction* a = buttons_->addAction(item.text);
            connect(a, &QAction::triggered, f, [f, rt = runtime(), target = item.target] {
                emit f->itemChosen();
                rt->start(target);
            });
        }
    }
    if (!options().splash)
        return;
    splash_ = std::make_unique<shell::SplashWindow>(*runtime(), f, shell::SplashWindow::kShownMs,
                                                    QString::fromLatin1(setup_.version));
    connect(f, &shell::Frame::itemChosen, splash_.get(), &shell::SplashWindow::close);
}

void Program::beforeShutDown()
{
    splash_.reset();
}

int runDisplayProgram(int argc, char** argv, Display which)
{
    QApplication app(argc, argv);
    const QString name = QString::fromLatin1(displaySetup(which).name);
    QApplication::setApplicationName(name);
    QApplication::setWindowIcon(programIcon(name));
    QApplication::setQuitOnLastWindowClosed(false); // the program ends when its frame closes

    Program program(which, {QDir::currentPath(), QCoreApplication::applicationDirPath()});
    QString failure;
    if (!program.prepare(failure)) {
        auto* box = new QMessageBox(QMessageBox::Critical, name, failure);
        box->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(box, &QMessageBox::finished, &app, [] { QCoreApplication::exit(1); });
        box->open();
        return QApplication::exec();
    }
    QObject::connect(
        &program, &Program::ended, &app, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    program.signIn();
    const int rc = QApplication::exec();
    program.shutDown();
    return rc;
}

} // namespace qv::displays
