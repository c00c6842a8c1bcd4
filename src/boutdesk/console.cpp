/*
 * Runs the two console programs, Boutdesk and Boutwall, from tables of menu and toolbar rows.
 * consoleSetup builds those tables once and consoleProfile turns a program's setup into the
 * profile its shell starts with. ConsoleProgram then supplies the frame and, in afterFrame, adds
 * the rights key, the toolbar and, for Boutwall, the splash. A toolbar click first announces
 * itself through the frame's itemChosen, then starts a procedure or an outside program. The menus
 * and the toolbar clicks name procedures by text, so those names must match the registered ones.
 */
#include "boutdesk/console.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>

#include "common/security_layer.h"
#include "database/programs.h"
#include "framework/builder.h"
#include "framework/frame_toolbar.h"
#include "framework/icons.h"
#include "framework/outside_program.h"
#include "framework/runtime.h"
#include "shell/splash_window.h"

namespace qv::boutdesk {

using shell::FrameCommand;
using shell::MenuItem;
using shell::MenuShown;

namespace {

constexpr char kPanelTip[] =
    "A new bout gets an ID number: pick that ID on the scoreboard display. Do not open the control panel and the "
    "display in the same copy of the program: show the display from a second copy, on this or another computer.";
constexpr char kDisplayTip[] =
    "Show the display from a separate copy of the program (not the one with the control panel) and pick there the "
    "ID of the bout to show.";
constexpr char kWallTip[] =
    "Before you click this button make sure that you have open this program exclusively to show the scoreboard do "
    "not open on the same program both the control panel and the show scoreboard screen once you open the "
    "scoreboard on a new program you can pick the combat ID of the competition you want to show and it will allow "
    "you to display it on a different display or computer, if you pick the scoreboard view window it will show the "
    "scoreboard encapsulated inside the program if you want to show the scoreboard on a open floating window view "
    "you should pick the other button disservice show floating scoreboard windows.";

constexpr char kPanelPicture[] = "Scoreboard.png";
constexpr char kDisplayPicture[] = "DScoreboard.png";
constexpr char kWallpaper[] = "qvn - Copy.png";

// Adds the File and Security menus that both programs share. The calls fill items in the order
// they are made, so the order of calls in the builder functions below is the order of the rows.
struct Rows : shell::MenuRows {
    void file()
    {
        in("&File");
        command("&Print Setup ...", FrameCommand::PrintSetup, "Setup printer");
        separator();
        command("E&xit", FrameCommand::Exit, "Exit this application");
    }
    void security()
    {
        in("Security");
        // The base class must be named here: the parameterless security() of this struct hides the
        // base's function of the same name, and a plain call with two arguments would not compile.
        shell::MenuRows::security("Create First User", "SecwinFirstUser").shown = MenuShown::WhileNoUser;
        shell::MenuRows::security("Change Password", "SecwinChangePassword").shown = MenuShown::OnceUsers;
        command("Change Login", FrameCommand::ChangeLogin).shown = MenuShown::OnceUsers;
        // These three rows differ from the password row above only in the supervisor mark, so a
        // loop sets both properties through the returned reference.
        for (const auto& [text, window] : {std::pair{"Browse Users", "SecwinBrowseOperators"},
                                           std::pair{"Browse User Groups", "SecwinBrowseUserGroups"},
                                           std::pair{"Set User Access", "SecwinSetAllAccess"}}) {
            MenuItem& i = shell::MenuRows::security(text, window);
            i.shown = MenuShown::OnceUsers;
            i.supervisor = true;
        }
    }
};

std::vector<MenuItem> boutdeskMenu()
{
    Rows r;
    r.file();
    r.in("&Scoreboard");
    // the menu's items carry no tips: the toolbar's buttons tell what the control panel and the display are for
    r.start("UpDate Control Panel ScoreBoard Clasico", "BrowseUpDatePantallaScoreBoardClasico");
    // This text goes into the row's message and leaves its tip empty; Boutwall's menu puts the
    // same text into the tip instead.
    r.start("Display Classic Scoreboard", "BrowsePantallaScoreBoardClasico").message =
        QStringLiteral("Browse Score Board");
    r.in("&Scoreboard|Scoreboard Floating Window");
    r.start("UpDate Control Panel Score Board Clasico Floating Window",
            "BrowseUpdatePantallaScoreBoardClasicoFloatingWindow");
    r.start("Display Score Board Clasico Floating Window", "BrowsePantallaScoreBoardClasicoFloatingWindow");
    r.in("&Window");
    r.command("T&ile", FrameCommand::Tile);
    r.command("&Cascade", FrameCommand::Cascade);
    r.in("About Us");
    r.start("About Us", "AboutUs");
    r.security();
    return r.items;
}

std::vector<MenuItem> boutdeskToolbar()
{
    Rows r;
    // The reference b points at the row just added. It is filled in before the next button is
    // added, because a growing list may move its rows.
    const auto button = [&r](const char* text, const char* procedure, const char* tip, const char* picture) {
        MenuItem& b = r.start(text, procedure);
        b.tip = QString::fromLatin1(tip);
        b.picture = QString::fromLatin1(picture);
    };
    button("Dashboard Local  Control Panel  1-1", "BrowseUpDatePantallaScoreBoardClasico", kPanelTip, kPanelPicture);
    button("Display Scoreboard Local 1-2", "BrowsePantallaScoreBoardClasico", kDisplayTip, kDisplayPicture);
    button("Dashboard Floating Window  Control Panel 2-1", "BrowseUpdatePantallaScoreBoardClasicoFloatingWindow",
           kPanelTip, kPanelPicture);
    button("Display Scoreboard Floating Window 2-2", "BrowsePantallaScoreBoardClasicoFloatingWindow", kDisplayTip,
           kDisplayPicture);
    // The one row made with program() instead of start(): its target is an executable, and
    // afterFrame tells the two kinds apart by the row's run value. It has no tip, so Qt shows the
    // button's text as its tooltip.
    r.program("External Display", "Boutwall.exe ").picture = QStringLiteral("installer.ico");
    return r.items;
}

std::vector<MenuItem> boutwallMenu()
{
    Rows r;
    r.file();
    r.in("&Scoreboard");
    r.start("Display Classic Scoreboard", "BrowsePantallaScoreBoardClasico").tip = QStringLiteral("Browse Score Board");
    r.in("Scoreboard Floating Window");
    r.start("Display Score Board Clasico Floating Window", "BrowsePantallaScoreBoardClasicoFloatingWindow");
    r.in("&Window");
    r.command("T&ile", FrameCommand::Tile);
    r.command("&Cascade", FrameCommand::Cascade);
    r.command("&Arrange Icons", FrameCommand::ArrangeIcons);
    r.in("About Us");
    r.start("About Us", "AboutUs");
    r.security();
    return r.items;
}

std::vector<MenuItem> boutwallToolbar()
{
    Rows r;
    // Both display buttons share one tip and one picture, so only the text and the procedure vary
    // in the pairs.
    for (const auto& [text, procedure] :
         {std::pair{"Display Scoreboard Local 1-2", "BrowsePantallaScoreBoardClasico"},
          std::pair{"Display Scoreboard Floating Window 2-2", "BrowsePantallaScoreBoardClasicoFloatingWindow"}}) {
        MenuItem& b = r.start(text, procedure);
        b.tip = QString::fromLatin1(kWallTip);
        b.picture = QString::fromLatin1(kDisplayPicture);
    }
    return r.items;
}

// Ctrl+F8 in any window of the program: the access rights of that window's procedure (for a supervisor; anyone
// else gets the restricted message). In the frame itself the frame's own shortcut opens those of "Main".
class RightsKey : public QObject {
public:
    // The parent owns the filter. Installed on the application, it sees the events of every
    // window, and Qt drops it from the application when the parent deletes it.
    RightsKey(fw::Runtime& rt, common::SecurityLayer& security, QObject* parent)
        : QObject(parent), rt_(rt), security_(security)
    {
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Qt sends ShortcutOverride before it looks for a matching shortcut. Accepting it there
        // makes the key arrive as an ordinary KeyPress, so a shortcut on the same key cannot take
        // it first.
        if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(e);
        // The modifiers must be Ctrl alone, so Ctrl+Shift+F8 passes through. The widget test also
        // guards the cast below, since Qt delivers key events to window objects that are not
        // widgets.
        if (key->key() != Qt::Key_F8 || key->modifiers() != Qt::ControlModifier || !o->isWidgetType())
            return false;
        fw::Procedure* p = rt_.procedureOf(static_cast<QWidget*>(o));
        // A widget with no procedure, such as one of the frame's own, is left to the frame's
        // shortcut. The Secwin windows are left out whatever the case of their names.
        if (!p || p->name().startsWith(QLatin1String("Secwin"), Qt::CaseInsensitive))
            return false;
        // Both accepting and returning true are needed: Qt otherwise offers the key press to the
        // parent widgets too, and the filter would run again for each.
        e->accept();
        // The work is done on the key press only; doing it on ShortcutOverride as well would open
        // the rights twice for one keystroke.
        if (e->type() == QEvent::KeyPress) {
            if (const auto v = security_.supervisor(); v == common::SecurityLayer::Verdict::Granted)
                security_.setAccess(p->name(), common::SecurityLayer::singleRight(), p);
            else
                security_.refuse(v);
        }
        return true;
    }

private:
    fw::Runtime& rt_;
    common::SecurityLayer& security_;
};

} // namespace

const ConsoleSetup& consoleSetup(Console which)
{
    // These are built on the first call and live until the program ends. The setups keep pointers
    // to the lists, and ConsoleProgram keeps a reference to its setup, so none of them may become
    // a local or a temporary.
    static const std::vector<MenuItem> deskMenu = boutdeskMenu(), deskButtons = boutdeskToolbar();
    static const std::vector<MenuItem> wallMenu = boutwallMenu(), wallButtons = boutwallToolbar();
    // 96 is 64 + 32, so Boutdesk's login window gives up after the third failed attempt.
    // Boutwall's 32 lacks the 64 and does not set that limit.
    static const ConsoleSetup desk{Console::Boutdesk, "Boutdesk", "Boutdesk.INI", 96, false, &deskMenu, &deskButtons};
    static const ConsoleSetup wall{Console::Boutwall, "Boutwall", "Boutwall.INI", 32, true, &wallMenu, &wallButtons};
    return which == Console::Boutdesk ? desk : wall;
}

shell::ProgramProfile consoleProfile(Console which)
{
    const ConsoleSetup& c = consoleSetup(which);
    shell::ProgramProfile p;
    p.name = QString::fromLatin1(c.name);
    p.iniFile = QString::fromLatin1(c.iniFile);
    p.tables = db::programTables(which == Console::Boutdesk ? db::Program::Boutdesk : db::Program::Boutwall);
    p.menu = c.menu;
    p.login = true;
    p.applicationName = QString::fromLatin1(kApplicationName);
    p.loginOptions = c.loginOptions;
    // makeFrame passes the same section name and rights list to the frame. Change them in both
    // places together.
    p.accessPoint = QStringLiteral("Main");
    p.rightsList = common::SecurityLayer::singleRight();
    p.registerProcedures = registerConsoleProcedures;
    return p;
}

// The options are moved into the shell here, so later code must read them through options().
ConsoleProgram::ConsoleProgram(Console which, shell::StartOptions options, QObject* parent)
    : shell::ProgramShell(consoleProfile(which), std::move(options), parent), setup_(consoleSetup(which))
{
}

ConsoleProgram::~ConsoleProgram()
{
    // Called here and not left to the base class: once this destructor has ended, splash_ is gone
    // and a virtual call no longer reaches this class's overrides.
    shutDown();
}

std::unique_ptr<shell::Frame> ConsoleProgram::makeFrame()
{
    return std::make_unique<shell::Frame>(
        *runtime(), security(),
        shell::FrameProfile{QString::fromLatin1(kCaption),
                            setup_.menu,
                            QStringLiteral("Main"),
                            common::SecurityLayer::singleRight(),
                            options().programFolder,
                            false, // the frame forwards no toolbar buttons to its windows: it has no record toolbar
                            QString::fromLatin1(kWallpaper),
                            shell::FramePicture::Wallpaper,
                            // maximised at the first start: a frame of 876 by 453 cannot hold the 542 by 442 control
                            // panel and the displays under its menu, toolbar and status bar
                            {}});
}

void ConsoleProgram::afterFrame()
{
    shell::Frame* f = frame();
    if (security())
        qApp->installEventFilter(new RightsKey(*runtime(), *security(), f));
    buttons_ = new QToolBar(QStringLiteral("Buttons"), f);
    buttons_->setObjectName(QStringLiteral("ConsoleButtons"));
    buttons_->setMovable(false);
    buttons_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    buttons_->setIconSize({24, 24});
    f->addToolBar(buttons_);
    // the frame opens after the login window, so its pictures are read after the program's first window
    for (const MenuItem& item : *setup_.toolbar) {
        QAction* a = buttons_->addAction(item.text);
        // A picture that cannot be found leaves the button with its text alone.
        if (const QString picture = fw::WindowBuilder::assetPath(item.picture); !picture.isEmpty())
            a->setIcon(QIcon(picture));
        a->setToolTip(item.tip);
        // The row is copied into the handler, and the frame as context ends the connection when it
        // is destroyed. itemChosen goes out before the item runs, so a splash still open closes
        // ahead of the new window.
        connect(a, &QAction::triggered, f, [this, f, item] {
            emit f->itemChosen();
            if (item.run == shell::MenuRun::Program)
                fw::runOutsideProgram(
                    item.target,
                    [this, f](const QString& text) {
                        runtime()->show({f->windowTitle(), text, {}, true}, {}, f);
                    },
                    options().programFolder);
            else
                runtime()->start(item.target);
        });
    }
    // Two conditions must hold: the program has a splash, which only Boutwall's setup says, and
    // the start options allow it.
    if (!setup_.splash || !options().splash)
        return;
    if (const auto v = security()->access(QString::fromLatin1(shell::SplashWindow::kSection));
        v != common::SecurityLayer::Verdict::Granted) {
        security()->refuse(v); // the program goes on without its splash
        return;
    }
    splash_ = std::make_unique<shell::SplashWindow>(*runtime(), f);
    connect(f, &shell::Frame::itemChosen, splash_.get(), &shell::SplashWindow::close);
}

void ConsoleProgram::beforeShutDown()
{
    // The splash is built on the runtime and the frame, so it goes before they do. Left to the
    // member's own destruction, it would outlast the shutdown.
    splash_.reset();
}

int runConsoleProgram(int argc, char** argv, Console which)
{
    // The program is handed over as a factory, so it is built only once runProgram supplies the
    // start options.
    return shell::runProgram(argc, argv, QString::fromLatin1(consoleSetup(which).name),
                             [which](shell::StartOptions options) -> std::unique_ptr<shell::ProgramShell> {
                                 return std::make_unique<ConsoleProgram>(which, std::move(options));
                             });
}

} // namespace qv::boutdesk
