/*
 * Turns one row of the display setups into a running program: a profile for the shared shell, the
 * procedures, the frame, its text buttons and the splash. runDisplayProgram gives the shell a
 * factory for Program, whose constructor passes the profile on to the shell base. The frame must
 * exist before afterFrame dresses it and decides when the splash opens. The frame's itemChosen
 * signal ties menu, buttons and splash together: an item chosen early waives the splash, and one
 * chosen later closes it.
 */
#include "displays/program.h"

#include <QLabel>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>
#include <QWindow>
#include <utility>

#include "database/programs.h"
#include "displays/bracket_displays.h"
#include "displays/display_lists.h"
#include "displays/kata_results.h"
#include "displays/manual_screens.h"
#include "displays/queue_lists.h"
#include "displays/team_displays.h"
#include "framework/runtime.h"
#include "scoreboards/boards.h"
#include "shell/window_tables.h"
#include "framework/flags.h"
#include "framework/frame_toolbar.h"
#include "framework/icons.h"
#include "framework/window_head.h"
#include "kata_boards/boards.h"
#include "reference/lists.h"
#include "shell/about_window.h"
#include "shell/first_window_probe.h"
#include "shell/splash_window.h"

namespace qv::displays {

using namespace qv::fw;

namespace {

// The display programs and the database layer each have their own enum, so the values are matched
// by name and not cast.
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
    // Reached only with a value outside the enum, which then counts as Formboard.
    return db::Program::Formboard;
}

} // namespace

// Runs while Program's base class is still being constructed, so it works from the enum value
// alone and uses no member of Program.
shell::ProgramProfile displayProfile(Display which)
{
    const DisplaySetup& d = displaySetup(which);
    shell::ProgramProfile p;
    p.name = QString::fromLatin1(d.name);
    p.iniFile = QString::fromLatin1(d.iniFile);
    p.tables = db::programTables(programOf(which));
    // Only the pointer is copied; the menu itself is static in displaySetup.
    p.menu = d.menu;
    p.login = false; // the display programs sign nobody in
    // Passed on as a function, not called here: it needs a Runtime, which this profile doesn't
    // have.
    p.registerProcedures = registerDisplayProcedures;
    return p;
}

void registerDisplayProcedures(Runtime& rt)
{
    // Of the two strings after each prompt one is null: a row has either a name in the first or
    // its literal text in the second.
    shell::registerContactAbout(rt,
                                {{{"Website:", "Website", nullptr, 14},
                                  {"Telephone Number:", "Telephone", nullptr, 28},
                                  {"Email:", "Email", nullptr, 42},
                                  {"Second Email:", "SecondEmail", nullptr, 57},
                                  {"Address:", "Address", nullptr, 71},
                                  {"Company:", nullptr, "Marrowind", 84},
                                  {"Company Website:", "CompanyWebsite", nullptr, 98},
                                  {"Developer:", "Developer", nullptr, 113},
                                  {"More Information:", nullptr,
                                   "For more information please contact us direct or visit our website. Oss..!!", 126}},
                                 {},
                                 {{"?LOGO", "qvn.png", 411, 18, 132, 104}},
                                 241});
    // The Displays choice registers six lists, three kinds of event each floating and framed,
    // which Formboard's Queue menu offers separately.
    registerQueueLists(rt, QueueLists::Displays);
    registerManualResultScreens(rt);
    registerManualResultLists(rt);
    registerNextUp(rt);
    // Formboard's set is registered in Soloview and Squadview too, since this function doesn't
    // know which program runs.
    kata_boards::registerKataBoards(rt, kata_boards::Program::Formboard);
    boards::registerDisplayScoreboards(rt);
    registerKataLists(rt);
    registerKataConsole(rt);
    registerKataResultWindows(rt);
    registerBracketDisplays(rt);
    registerTeamDisplays(rt);
    reference::registerReferenceList(rt, u"SelectColores"); // the colour picker of the three-team screen
    // Stands after the registrations above, so the windows they declare are already known when the
    // tables are applied.
    shell::applyWindowTables(rt, shell::DisplayWindows);
    // the bout screens look their flags up in the data folder, which on a display computer is this program's alone
    fw::layOutFlags(rt.database().options().dataFolder);
}

// The base is built before setup_ is bound, which is why the setup is looked up twice. The options
// are moved into the base; read them through options() from then on.
Program::Program(Display which, shell::StartOptions options, QObject* parent)
    : shell::ProgramShell(displayProfile(which), std::move(options), parent), setup_(displaySetup(which))
{
}

Program::~Program()
{
    // Called here and not left to the base destructor: by then splash_ would be gone, and a
    // virtual call would no longer reach this class's beforeShutDown.
    shutDown();
}

std::unique_ptr<shell::Frame> Program::makeFrame()
{
    return std::make_unique<shell::Frame>(*runtime(), nullptr,
                                          shell::FrameProfile{QString::fromLatin1(setup_.caption),
                                                              setup_.menu,
                                                              QStringLiteral("Main"),
                                                              {},
                                                              options().programFolder,
                                                              false,
                                                              QStringLiteral("qvn1024.bmp"),
                                                              shell::FramePicture::Centred,
                                                              {632, 364}});
}

void Program::afterFrame()
{
    shell::Frame* f = frame();
    // no record toolbar (the frame makes none) and nothing written into the status bar: it shows the highlighted
    // item's message only
    for (const char* zone : {"DateZone", "TimeZone"})
        if (auto* z = f->findChild<QLabel*>(QString::fromLatin1(zone)))
            z->hide();
    // Formboard's list is empty, so its buttons_ stays null.
    if (!setup_.toolbar->empty()) {
        // The frame is the parent and deletes the toolbar; buttons_ only points to it.
        buttons_ = new QToolBar(QStringLiteral("Buttons"), f);
        buttons_->setObjectName(QStringLiteral("DisplayButtons"));
        buttons_->setMovable(false);
        buttons_->setToolButtonStyle(Qt::ToolButtonTextOnly);
        f->addToolBar(buttons_);
        for (const shell::MenuItem& item : *setup_.toolbar) {
            QAction* a = buttons_->addAction(item.text);
            // The signal goes out before the procedure starts, so a splash is closed or waived
            // before the chosen window opens. With the frame as context, the connection ends when
            // the frame does.
            connect(a, &QAction::triggered, f, [f, rt = runtime(), target = item.target] {
                emit f->itemChosen();
                rt->start(target);
            });
        }
    }
    if (!options().splash)
        return;
    // the splash opens over the frame once the frame has painted: the frame's first paint does not wait for it
    QWindow* window = f->windowHandle();
    // Without a native window, or with the frame hidden, there is no first paint to wait for, so
    // the splash opens at once.
    if (!window || !f->isVisible()) {
        openSplash();
        return;
    }
    // Covers the time between now and the first paint, when there is no splash yet that could be
    // closed.
    connect(f, &shell::Frame::itemChosen, this, [this] { splashWaived_ = true; });
    // The callback comes later, so it holds a QPointer, which turns null if the Program is
    // destroyed in the meantime.
    window->installEventFilter(new shell::AfterFirstWindow(window, [self = QPointer<Program>(this)](const QString&) {
        if (self)
            self->openSplash();
    }));
}

// Opens the splash at most once: closing it doesn't clear splash_, so a further call returns
// early.
void Program::openSplash()
{
    shell::Frame* f = frame();
    if (splash_ || splashWaived_ || !f)
        return; // an item chosen before it opened closes the splash at once: it does not open
    splash_ = std::make_unique<shell::SplashWindow>(*runtime(), f, shell::SplashWindow::kShownMs,
                                                    QString::fromLatin1(setup_.version));
    // The splash is the receiver, so deleting it also removes this connection.
    connect(f, &shell::Frame::itemChosen, splash_.get(), &shell::SplashWindow::close);
}

void Program::beforeShutDown()
{
    // The splash was built on the runtime and the frame, so it is deleted at this point and not
    // left to the member's own destruction. Without a splash this does nothing.
    splash_.reset();
}

int runDisplayProgram(int argc, char** argv, Display which)
{
    return shell::runProgram(argc, argv, QString::fromLatin1(displaySetup(which).name),
                             [which](shell::StartOptions options) -> std::unique_ptr<shell::ProgramShell> {
                                 // The shell supplies the options and takes ownership of the
                                 // Program; the lambda adds only which display to build.
                                 return std::make_unique<Program>(which, std::move(options));
                             });
}

} // namespace qv::displays
