/*
 * Builds a file dialog from plain widgets around one piece of state, folder_. Each way of changing
 * folder (volume box, path box, folder list, a folder typed as a name) goes through openFolder(),
 * which sets folder_ and refills both lists; a change of filter refills the files alone. A name
 * goes to choose(), which resolves it against folder_, then refuses it, asks about it or passes it
 * to take(), the one place that emits chosen(). chooseFile() wraps the window for callers that
 * want a callback and no waiting.
 */
#include "framework/file_chooser.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include "framework/folder_lists.h"
#include "framework/held_files.h"

namespace qv::fw {

namespace {

// "Pictures (*.png *.bmp)" -> {"*.png", "*.bmp"}; every file for "*.*", "*" or no patterns.
QStringList patternsOf(const QString& filter)
{
    // Only a bracket group at the very end counts: "Scans (old) (*.tif *.bmp)" gives "*.tif
    // *.bmp". Text without such a group is itself read as the pattern list.
    static const QRegularExpression inBrackets(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch m = inBrackets.match(filter);
    QStringList patterns = (m.hasMatch() ? m.captured(1) : filter).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // As a wildcard "*.*" asks for a dot in the name, so it becomes "*", which also lets through
    // names such as "README".
    if (patterns.isEmpty() || patterns.contains(QStringLiteral("*.*")) || patterns.contains(QStringLiteral("*")))
        return {QStringLiteral("*")};
    return patterns;
}

} // namespace

FileChooserWindow::FileChooserWindow(FileChoice choice, QWidget* parent) : QDialog(parent), choice_(std::move(choice))
{
    const bool save = choice_.mode == FileChoice::Mode::Save;
    setWindowTitle(choice_.title);
    setSizeGripEnabled(true);

    volumes_ = new QComboBox(this);
    volumes_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    volumes_->setMinimumContentsLength(12);
    fillVolumes(volumes_);
    path_ = new QLineEdit(this);
    folders_ = new QListWidget(this);
    files_ = new QListWidget(this);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("FileName"));
    types_ = new QComboBox(this);
    types_->addItems(choice_.filters.isEmpty() ? QStringList{tr("All files (*)")} : choice_.filters);
    // A filter that is not in the list is not found, which leaves the first entry selected.
    if (const int at = types_->findText(choice_.filter); at >= 0)
        types_->setCurrentIndex(at);
    message_ = new QLabel(this);
    message_->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(save ? tr("&Save") : tr("&Open"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    buttons->addButton(tr("&Cancel"), QDialogButtonBox::RejectRole);

    auto* lookIn = new QHBoxLayout;
    lookIn->addWidget(new QLabel(tr("Look in:"), this));
    lookIn->addWidget(volumes_);
    lookIn->addWidget(path_, 1);
    auto* grid = new QGridLayout(this);
    grid->addLayout(lookIn, 0, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Folders"), this), 1, 0);
    grid->addWidget(new QLabel(tr("Files"), this), 1, 1);
    grid->addWidget(folders_, 2, 0);
    grid->addWidget(files_, 2, 1);
    auto* form = new QGridLayout;
    auto* nameLabel = new QLabel(tr("File &name:"), this);
    auto* typeLabel = new QLabel(save ? tr("Save as &type:") : tr("Files of &type:"), this);
    nameLabel->setBuddy(name_);
    typeLabel->setBuddy(types_);
    form->addWidget(nameLabel, 0, 0);
    form->addWidget(name_, 0, 1);
    form->addWidget(typeLabel, 1, 0);
    form->addWidget(types_, 1, 1);
    grid->addLayout(form, 3, 0, 1, 2);
    grid->addWidget(message_, 4, 0, 1, 2);
    grid->addWidget(buttons, 5, 0, 1, 2);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(0, 1);
    resize(640, 420);

    // An empty proposal resolves to the current folder itself, hence the separate tests for
    // emptiness; a proposal that is an existing folder serves neither as the start nor as the
    // name.
    const QFileInfo proposed(QDir::current().absoluteFilePath(choice_.fileName));
    QString start = choice_.folder;
    if (!choice_.fileName.isEmpty() && proposed.absoluteDir().exists() && !proposed.isDir())
        start = proposed.absolutePath();
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = QDir::currentPath();
    openFolder(start);
    if (!choice_.fileName.isEmpty() && !proposed.isDir())
        name_->setText(proposed.fileName());
    name_->setFocus(); // the cursor opens in the file-name entry

    // Connected only now, after the first folder, filter and name are set, so filling the widgets
    // above runs none of these slots.
    connect(volumes_, &QComboBox::activated, this, [this](int i) { openFolder(volumes_->itemData(i).toString()); });
    connect(path_, &QLineEdit::returnPressed, this, [this] { openFolder(path_->text()); });
    connect(folders_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { openFolder(QDir(folder_).absoluteFilePath(item->text())); });
    // Clearing the list in showFiles() reports an empty current text; ignoring it keeps the typed
    // name when the folder or the filter changes.
    connect(files_, &QListWidget::currentTextChanged, this, [this](const QString& name) {
        if (!name.isEmpty())
            name_->setText(name);
    });
    connect(files_, &QListWidget::itemActivated, this, [this] { choose(); });
    connect(types_, &QComboBox::currentIndexChanged, this, [this] { showFiles(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &FileChooserWindow::choose);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Enter in the folder box or a list has done its own step there (opened the folder, taken the file): it never goes
// on to the dialog's default button, which would save or open what the name box holds.
void FileChooserWindow::keyPressEvent(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Enter on the number pad carries the keypad modifier, so that one is masked out; Enter with
    // Ctrl, Shift or Alt still goes to the dialog.
    if (enter && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        const QWidget* at = focusWidget();
        if (at == path_ || at == folders_ || at == files_) {
            e->accept();
            return;
        }
    }
    QDialog::keyPressEvent(e);
}

// Tests the folder before it changes anything, so after a failure folder_ and both lists still
// show the last good folder. Relative text is resolved against the process's current folder, not
// folder_, which is why the folder list passes an absolute path.
bool FileChooserWindow::openFolder(const QString& folder)
{
    const QFileInfo info(QDir::current().absoluteFilePath(folder.trimmed()));
    if (folder.trimmed().isEmpty() || !info.isDir() || !QDir(info.absoluteFilePath()).isReadable()) {
        say(tr("The folder \"%1\" cannot be opened.").arg(folder));
        return false;
    }
    // cleanPath() folds the ".." row away: from "/a/b" it gives "/a/b/..", stored as "/a". folder_
    // must be set before showFiles(), which lists it.
    folder_ = QDir::cleanPath(info.absoluteFilePath());
    path_->setText(QDir::toNativeSeparators(folder_));
    fillFolders(folders_, QDir(folder_));
    showFiles();
    say({});
    return true;
}

// Also runs alone when the filter changes, and then lists the same folder_ again. Hidden files
// stay out because QDir::Hidden is not asked for; QDir::System lets in entries such as broken
// links.
void FileChooserWindow::showFiles()
{
    files_->clear();
    // names and kinds only (the folder's own listing): no file is opened
    files_->addItems(QDir(folder_).entryList(patternsOf(types_->currentText()), QDir::Files | QDir::System,
                                             QDir::Name | QDir::IgnoreCase));
}

QStringList FileChooserWindow::folders() const
{
    return rowTexts(folders_);
}

QStringList FileChooserWindow::files() const
{
    return rowTexts(files_);
}

void FileChooserWindow::setFileName(const QString& name)
{
    name_->setText(name);
}

QString FileChooserWindow::selectedFilter() const
{
    return types_->currentText();
}

QString FileChooserWindow::message() const
{
    return message_->text();
}

void FileChooserWindow::say(const QString& text)
{
    message_->setText(text);
}

void FileChooserWindow::choose()
{
    const QString typed = name_->text().trimmed();
    if (typed.isEmpty()) {
        say(tr("Type or select a file name."));
        return;
    }
    // A typed path may leave the folder: with folder_ "/a/b", "../x.png" gives "/a/x.png", and an
    // absolute path replaces folder_ altogether.
    const QString file = QDir::cleanPath(QDir(folder_).absoluteFilePath(typed));
    const QFileInfo info(file);
    if (info.isDir()) {
        // The name is cleared only once the folder has opened; otherwise it stays for the user to
        // correct.
        if (openFolder(file))
            name_->clear();
        return;
    }
    // Stands before the split by mode, so it covers opening as well as saving.
    if (isLockedByThisProcess(file)) {
        say(tr("\"%1\" is a file of the database; choose another name.").arg(info.fileName()));
        return;
    }
    if (choice_.mode == FileChoice::Mode::Open) {
        if (!info.isFile()) {
            say(tr("\"%1\" was not found.").arg(info.fileName()));
            return;
        }
        take(file);
        return;
    }
    // The name may carry folders of its own ("sub/x.png"), so the folder shown being there proves
    // nothing about this one.
    if (!info.absoluteDir().exists()) {
        say(tr("The folder \"%1\" does not exist.").arg(QDir::toNativeSeparators(info.absolutePath())));
        return;
    }
    if (!info.exists()) {
        take(file);
        return;
    }
    // open() does not wait: choose() returns while the question is up, and the answer arrives in
    // the lambda, which therefore holds its own copy of the path. No is the default, so a stray
    // Enter replaces nothing, and after No the chooser stays open with the name as typed.
    auto* ask = new QMessageBox(QMessageBox::Warning, windowTitle(),
                                tr("%1 already exists.\nDo you want to replace it?").arg(info.fileName()),
                                QMessageBox::Yes | QMessageBox::No, this);
    ask->setDefaultButton(QMessageBox::No);
    ask->setAttribute(Qt::WA_DeleteOnClose);
    connect(ask, &QMessageBox::finished, this, [this, file](int answer) {
        if (answer == QMessageBox::Yes)
            take(file);
    });
    ask->open();
}

// Emits before accepting, so a directly connected receiver runs while the window is still up.
void FileChooserWindow::take(const QString& file)
{
    emit chosen(file, selectedFilter());
    accept();
}

// The callback is copied into the connection, so the caller's own may go out of scope. The window
// deletes itself on closing, after which the returned pointer must not be used.
FileChooserWindow* chooseFile(QWidget* parent, const FileChoice& choice,
                              std::function<void(const QString& file, const QString& filter)> chosen)
{
    auto* w = new FileChooserWindow(choice, parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(w, &FileChooserWindow::chosen, w, [chosen](const QString& file, const QString& filter) {
        if (chosen)
            chosen(file, filter);
    });
    w->open();
    return w;
}

} // namespace qv::fw
