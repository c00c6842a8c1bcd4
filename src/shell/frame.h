// A program's frame: the MDI area in which every procedure opens its window, the program's main menu (a menu table,
// shell/menu.h) with the Security menu last, the toolbar forwarded to the active window, and the status bar with
// the day, the date and the time.
#pragma once

#include <QDateTime>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "shell/frame_picture.h"
#include "shell/menu.h"

class QLabel;
class QMdiArea;
class QPrinter;

namespace qv::common {
class SecurityLayer;
}

namespace qv::fw {
class Runtime;
class FrameToolbar;
} // namespace qv::fw

namespace qv::shell {

// What makes one program's frame its own.
struct FrameProfile {
    QString title;                                // the program's name
    const std::vector<MenuItem>* menu = nullptr;  // its menu table (the rows must outlive the frame)
    QString accessPoint = QStringLiteral("Main"); // whose access string enables the items and opens the frame
    QString rightsList;                           // the rights that access point carries ("Access|…")
    QString programFolder;                        // where the other programs lie; empty = this program's folder
    bool recordToolbar = true;                    // false: the frame has no record toolbar (toolbar() is null)
    QString picture = {};                         // the picture of the empty area; empty: none
    FramePicture pictureFit = FramePicture::Centred;
    // The frame's opening size in dialog units of "Microsoft Sans Serif" 8, at the place the platform chooses, while
    // no place is saved for it; empty: it opens maximised.
    QSize designSize = {};
};

// A frame's size in pixels for its size in dialog units of "Microsoft Sans Serif" 8.
QSize framePixels(QSize dialogUnits);

class Frame : public QMainWindow {
    Q_OBJECT
public:
    static constexpr char kSection[] = "Main"; // the frame's procedure name and settings section
    static constexpr int kClockMs = 1000;

    // `security` may be null (no Security menu, nothing disabled by access rights).
    Frame(fw::Runtime& rt, common::SecurityLayer* security, FrameProfile setup, QWidget* parent = nullptr);
    ~Frame() override;

    QMdiArea* mdiArea() const { return mdi_; }
    fw::FrameToolbar* toolbar() const { return toolbar_; } // null where the profile asks for none
    const BuiltMenus& menus() const { return menus_; }

    // Reads the user's access string for the frame's access point again and applies it: the places its rows name
    // enable their items; the
    // Security menu shows the items for the number of users and the user's supervision. The frame does this when
    // it opens and whenever it regains the focus.
    void applyAccess();
    // The status bar's date and time zones for `now`; the frame's timer passes the current time every second.
    void showTime(const QDateTime& now);
    QString dateZone() const;
    QString timeZone() const;

    // Restores the position from the settings file and shows the frame; without a saved position it opens
    // maximised. The frame's picture comes once the frame has painted, so that a program whose first window is
    // its frame shows it before any picture is read.
    void open();

signals:
    void itemChosen(); // a menu item or toolbar button was chosen (the splash window closes)
    void closed();

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void choose(const MenuItem& item);
    void command(FrameCommand c);
    void changeLogin();
    void setAccessRights();
    bool itemAllowed(const MenuItem& item);
    void arrangeIcons();
    void tileInLine(Qt::Orientation along);
    void listWindows();

    fw::Runtime& rt_;
    common::SecurityLayer* security_;
    FrameProfile setup_;
    QMdiArea* mdi_;
    fw::FrameToolbar* toolbar_;
    BuiltMenus menus_;
    QList<QAction*> windowList_; // the open windows below the items of the "&Window" menu
    QLabel* date_;
    QLabel* time_;
    QTimer clock_;
    std::unique_ptr<QPrinter> printer_;
    bool closing_ = false;
};

} // namespace qv::shell
