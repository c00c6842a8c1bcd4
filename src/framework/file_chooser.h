// The programs' file dialog. Every dialog that shows a folder comes from chooseFile() (new ones too): Qt's file
// dialogs, and the file chooser inside its print dialog, guess the type of each file they list by reading it, and
// that read drops the database's locks on the tables' files (held_files.h). This one reads names only.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qv::fw {

struct FileChoice {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    QString title;
    QString folder;      // where it opens (the folder of `fileName` when that names one; else the current folder)
    QString fileName;    // the name proposed
    QStringList filters; // "Description (*.a *.b)"; none: every file
    QString filter;      // the filter shown first (the first when empty)
};

class FileChooserWindow : public QDialog {
    Q_OBJECT
public:
    explicit FileChooserWindow(FileChoice choice, QWidget* parent = nullptr);

    bool openFolder(const QString& folder); // false (with a message) when it is no readable folder
    QString folder() const { return folder_; }
    QStringList folders() const; // ".." first when there is a parent
    QStringList files() const;   // the files of the folder that the filter shown lets through
    void setFileName(const QString& name);
    QString selectedFilter() const;
    QString message() const;

    // Takes the name typed or selected: a folder opens; a file is checked (to open: it exists; to save over: the
    // user agrees first; never a file the database holds open) and chosen() follows, then the window closes.
    void choose();

signals:
    void chosen(const QString& file, const QString& filter);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void showFiles();
    void say(const QString& text);
    void take(const QString& file);

    FileChoice choice_;
    QString folder_;
    QComboBox* volumes_ = nullptr;
    QLineEdit* path_ = nullptr;
    QListWidget* folders_ = nullptr;
    QListWidget* files_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* types_ = nullptr;
    QLabel* message_ = nullptr;
};

// Opens the chooser over `parent` (window-modal) and returns at once; `chosen` gets the file the user takes, with
// the filter shown then. Nothing is called when the user cancels.
FileChooserWindow* chooseFile(QWidget* parent, const FileChoice& choice,
                              std::function<void(const QString& file, const QString& filter)> chosen);

} // namespace qv::fw
