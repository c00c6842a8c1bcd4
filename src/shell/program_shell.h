// The start and end that every program of the suite shares: the fuzzy matcher, the database in the data folder
// (the program's tables), the settings file with the error handler, the security layer and the login before the
// frame where the program signs users in, the frame, and in the end the settings saved and the security layer shut
// down. A program gives its name, INI file, tables, menu table and login policy (ProgramProfile) and, by overriding
// the hooks, what it does around its frame.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/fuzzy.h"
#include "security/password_hasher.h"
#include "shell/menu.h"

namespace qv::common {
class SecurityLayer;
}
namespace qv::db {
class Database;
}
namespace qv::fw {
class Runtime;
}

namespace qv::shell {

class Frame;

struct ProgramProfile {
    QString name;                    // "Arenadesk": the frame's title and the title of its start-up messages
    QString iniFile;                 // "Arenadesk.INI", in the data folder
    std::vector<std::string> tables; // the tables the program declares
    const std::vector<MenuItem>* menu = nullptr; // its menu table (the rows must outlive the program)
    bool login = true;                           // sign a user in before the frame; without, the frame opens at once
    QString applicationName;                     // names the program's access points in the security store
    int loginOptions = 32;
    QString accessPoint = QStringLiteral("Main"); // the right to open the frame, and the places the menu names
    QString rightsList;                           // the rights the access point carries ("Access|…")
    QString reportCreator;                        // the creator its reports name in their PDFs; empty = its name
    std::function<void(fw::Runtime&)> registerProcedures;
};

struct StartOptions {
    QString dataFolder;    // the current folder: the tables and the INI file
    QString programFolder; // this program's folder: the security store, the other programs
    sec::PasswordCost passwordCost = sec::PasswordCost::production();
    bool splash = true;
};

class ProgramShell : public QObject {
    Q_OBJECT
public:
    // The developer identity the security windows show: a setting, never a way in.
    static constexpr char kDeveloperIdentityKey[] = "Security/DeveloperIdentity";

    ProgramShell(ProgramProfile setup, StartOptions options, QObject* parent = nullptr);
    ~ProgramShell() override; // shutDown()

    // The start up to the login: the fuzzy matcher, the database in the data folder, the settings file with the
    // error handler, the security layer with its windows (where the program signs users in). False, with a message
    // naming the file or folder that could not be used, when the program cannot go on.
    bool prepare(QString& failure);
    // With a login first, the tables' files may be made ready and the program's own procedures registered later than
    // prepare(): finishPreparing() does it, the program's start once the login window is on the screen, and the frame
    // before it opens at the latest. The login window reads no table.
    enum class Preparation { Now, BeforeFrame };
    bool prepare(QString& failure, Preparation preparation);
    // What prepare() left for later, once (nothing otherwise): false, with the message naming the file, when a table's
    // file cannot be used.
    bool finishPreparing(QString& failure);

    // The login before the frame (the first-user window while no user exists, the login window, the user's right to
    // the access point), then the frame; without login the frame at once. ended() when there is no frame to show.
    void signIn();

    // Saves the settings and shuts the security layer down; called once, by the destructor at the latest.
    void shutDown();

    const ProgramProfile& setup() const { return setup_; }
    const StartOptions& options() const { return options_; }
    fw::Runtime* runtime() const { return runtime_.get(); }
    common::SecurityLayer* security() const { return security_.get(); }
    db::Database* database() const { return database_.get(); }
    Frame* frame() const { return frame_.get(); }
    const fw::FuzzyMatcher& fuzzyMatcher() const { return fuzzy_; }

signals:
    void frameOpened();
    // The program ends: the frame closed, or it never opened (no user, no login, no right to the access point).
    void ended();

protected:
    // The frame; a program with a frame class of its own makes it here.
    virtual std::unique_ptr<Frame> makeFrame();
    // What happens just before the frame opens, and just after (the splash window …).
    virtual void beforeFrame() {}
    virtual void afterFrame() {}
    // What goes before the frame is closed and the rest shut down.
    virtual void beforeShutDown() {}

private:
    void openFrame();
    void end();

    ProgramProfile setup_;
    bool finishPending_ = false;
    StartOptions options_;
    fw::FuzzyMatcher fuzzy_;
    std::unique_ptr<db::Database> database_;
    std::unique_ptr<fw::Runtime> runtime_;
    std::unique_ptr<common::SecurityLayer> security_;
    std::unique_ptr<Frame> frame_;
    bool ended_ = false;
    bool shutDown_ = false;
};

// A program's main: the application named after the program (its icon, the end when the program ends rather than
// when its last window goes), the program made for the current folder by make, a start-up failure in a message box
// (exit code 1), else the login and the frame until the program ends.
int runProgram(int argc, char** argv, const QString& name,
               const std::function<std::unique_ptr<ProgramShell>(StartOptions)>& make);

} // namespace qv::shell
