// The tournament manager's start and end: the error handler and the fuzzy matcher, the settings file, the
// database, the security layer, the login before the frame, the frame, and in the end the settings saved and the
// security layer shut down.
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "framework/fuzzy.h"
#include "security/password_hasher.h"

namespace qv::common {
class SecurityLayer;
}
namespace qv::db {
class Database;
}
namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk {

class MainWindow;
class SplashWindow;

struct StartOptions {
    QString dataFolder;    // the current folder: the tables and ".\Arenadesk.INI"
    QString programFolder; // this program's folder: the security store, the other programs
    sec::PasswordCost passwordCost = sec::PasswordCost::production();
    bool splash = true;
};

class Program : public QObject {
    Q_OBJECT
public:
    static constexpr char kIniFile[] = "Arenadesk.INI";
    static constexpr char kApplicationName[] = "QuorvixDemo2024"; // names the program's main access point
    static constexpr int kLoginOptions = 32;
    // The developer identity the security windows show: a setting, never a way in.
    static constexpr char kDeveloperIdentityKey[] = "Security/DeveloperIdentity";

    explicit Program(StartOptions options, QObject* parent = nullptr);
    ~Program() override; // shutDown()

    // The start up to the login: the fuzzy matcher, the database in the data folder (its dictionary), the settings
    // file with the error handler, the security layer with its windows. False, with a message naming the file or
    // folder that could not be used, when the program cannot go on.
    bool prepare(QString& failure);

    // The login before the frame: the first-user window while no user exists, the login window, the user's right
    // to "Main"; then the active tournament and the frame. ended() when there is no frame to show.
    void signIn();

    // Saves the settings and shuts the security layer down; called once, by the destructor at the latest.
    void shutDown();

    fw::Runtime* runtime() const { return runtime_.get(); }
    common::SecurityLayer* security() const { return security_.get(); }
    db::Database* database() const { return database_.get(); }
    MainWindow* frame() const { return frame_.get(); }
    SplashWindow* splash() const { return splash_.get(); }
    const fw::FuzzyMatcher& fuzzyMatcher() const { return fuzzy_; }

signals:
    void frameOpened();
    // The program ends: the frame closed, or it never opened (no user, no login, no right to "Main").
    void ended();

private:
    void openFrame();
    void end();

    StartOptions options_;
    fw::FuzzyMatcher fuzzy_;
    std::unique_ptr<db::Database> database_;
    std::unique_ptr<fw::Runtime> runtime_;
    std::unique_ptr<common::SecurityLayer> security_;
    std::unique_ptr<MainWindow> frame_;
    std::unique_ptr<SplashWindow> splash_;
    bool ended_ = false;
    bool shutDown_ = false;
};

} // namespace qv::arenadesk
