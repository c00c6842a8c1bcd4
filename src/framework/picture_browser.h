// Our picture browser: a window that lets the user pick a picture file, with the mounted volumes to start from, the
// folders and the pictures of the open folder, and a preview. It never blocks its caller: the choice comes back
// through a callback. Its settings (last folder, window place, own title) live in ".\xPicBrowse.ini".
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace qv::fw {

class PicView;

// The browser window; PicBrowse opens it. Public for the tests that drive it.
class PictureBrowserWindow : public QDialog {
    Q_OBJECT
public:
    // `patterns`: the file mask's name patterns; only picture files among them are offered. `capacity`: the
    // longest file name the caller can store.
    PictureBrowserWindow(const QStringList& patterns, int capacity, QWidget* parent = nullptr);
    ~PictureBrowserWindow() override;

    bool openFolder(const QString& folder); // false (with a message) when it is no readable folder
    QString folder() const { return folder_; }
    QStringList folders() const; // the sub-folders shown, ".." first when there is a parent
    QStringList files() const;   // the picture files shown
    QStringList volumes() const; // the root paths of the mounted volumes offered
    bool selectFile(const QString& name);
    QString selectedFile() const; // absolute; empty when none
    QString message() const;
    bool previewShown() const;

    // Takes the selected file: emits chosen() with its name as the caller stores it (relative to the current folder
    // when it lies below it) and closes; with no storable picture selected it says why and stays open.
    bool choose();

signals:
    void chosen(const QString& storedName);

private:
    void showVolumes();
    void say(const QString& text);
    void preview();

    QStringList patterns_;
    int capacity_;
    QString folder_;
    QComboBox* volumes_ = nullptr;
    QLineEdit* path_ = nullptr;
    QListWidget* folders_ = nullptr;
    QListWidget* files_ = nullptr;
    QLabel* message_ = nullptr;
    QLabel* image_ = nullptr;
    QWidget* panel_ = nullptr;
    PicView* view_ = nullptr;
};

// A form's picture browser (PicBrowseConstruct; the destructor is PicBrowseKill).
class PicBrowse {
public:
    using Answer = std::function<void(bool chosen, const QString& fileName)>;

    PicBrowse() = default;
    ~PicBrowse() { kill(); }
    PicBrowse(const PicBrowse&) = delete;
    PicBrowse& operator=(const PicBrowse&) = delete;

    // PicBrowseInit: the settings file (".\xPicBrowse.ini", relative to the current folder); it also gives the
    // browser its own title.
    void init(const QString& settingsFile = QStringLiteral(".\\xPicBrowse.ini"));
    // PicBrowseSetTitle: a text that is not blank becomes the window title; a blank one keeps the own title.
    void setTitle(const QString& text);
    QString title() const { return title_.isEmpty() ? ownTitle_ : title_; }

    // PicBrowseAsk: opens the browser on the folder of `fileName` when it names a file in an existing folder, else
    // on `defaultFolder`, else the last folder used, else the current folder; `fileMask` filters the files when
    // not blank. `answer` gets (true, the chosen name) or (false, `fileName` unchanged). A browser still open from
    // an earlier ask is cancelled first.
    void ask(const QString& fileMask, const QString& defaultFolder, const QString& fileName, Answer answer,
             QWidget* parent = nullptr, int capacity = 256);

    // PicBrowseKill: closes an open browser without answering.
    void kill();

    // The open browser window; null when none is open.
    PictureBrowserWindow* window() const { return window_ && window_->isVisible() ? window_.data() : nullptr; }

    static QString startFolder(const QString& fileName, const QString& defaultFolder, const QString& lastFolder);

private:
    QString settingsFile_;
    QString ownTitle_ = QStringLiteral("Quorvane v1.7");
    QString title_;
    QPointer<PictureBrowserWindow> window_;
};

} // namespace qv::fw
