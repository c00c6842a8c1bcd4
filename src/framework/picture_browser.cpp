/*
 * Lets the user pick a picture file in a non-modal dialog with volumes, folders, files and a
 * preview, and hands the result to a callback. PicBrowse::ask() reads the stored folder and window
 * place, opens a PictureBrowserWindow on the folder startFolder() finds, and returns while the
 * window is still open. In the window, openFolder() fills the lists, a change of the current file
 * refreshes the preview, and choose() checks the file before it emits chosen. The window's
 * finished signal then writes folder and place back to the settings and reports a cancel if
 * nothing was chosen.
 */
#include "framework/picture_browser.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <memory>
#include <utility>

#include "framework/folder_lists.h"
#include "framework/picture_path.h"
#include "framework/picture_view.h"

namespace qv::fw {

namespace {

constexpr auto kSection = "PicBrowse/";

// Builds the full settings key: "LastFolder" becomes "PicBrowse/LastFolder", which an INI file
// keeps as LastFolder in the section [PicBrowse].
QString setting(const char* key)
{
    return QLatin1String(kSection) + QLatin1String(key);
}

// A folder named by a record or the caller, taken from the current folder; empty when it is no folder.
QString existingFolder(const QString& name)
{
    const QString local = localPath(name);
    if (local.isEmpty())
        return {};
    const QFileInfo info(QDir::current().absoluteFilePath(local));
    // Cleaning removes "." and ".." steps, so going up from /data/logos by ".." gives /data and
    // not /data/logos/.. as the folder shown and stored.
    return info.isDir() ? QDir::cleanPath(info.absoluteFilePath()) : QString();
}

} // namespace

// PictureBrowserWindow --------------------------------------------------------------------------------------------

PictureBrowserWindow::PictureBrowserWindow(const QStringList& patterns, int capacity, QWidget* parent)
    : QDialog(parent), patterns_(patterns), capacity_(capacity)
{
    setModal(false);
    setSizeGripEnabled(true);

    volumes_ = new QComboBox(this);
    volumes_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon); // long mount paths
    volumes_->setMinimumContentsLength(12);
    path_ = new QLineEdit(this);
    folders_ = new QListWidget(this);
    files_ = new QListWidget(this);
    message_ = new QLabel(this);
    message_->setWordWrap(true);
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setMinimumSize(200, 200);
    panel_ = panel;
    image_ = new QLabel(panel);
    image_->hide();
    view_ = new PicView;
    // The parent owns the view from here on and deletes it with the window.
    view_->setParent(this);
    view_->init(this, image_, panel_, 3);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("&Cancel"), QDialogButtonBox::RejectRole);

    auto* lookIn = new QHBoxLayout;
    lookIn->addWidget(new QLabel(tr("Look in:"), this));
    lookIn->addWidget(volumes_, 1);
    auto* grid = new QGridLayout(this);
    grid->addLayout(lookIn, 0, 0);
    grid->addWidget(path_, 0, 1, 1, 2);
    grid->addWidget(new QLabel(tr("Folders"), this), 1, 0);
    grid->addWidget(new QLabel(tr("Pictures (%1)").arg(patterns_.join(QLatin1Char(' '))), this), 1, 1);
    grid->addWidget(folders_, 2, 0);
    grid->addWidget(files_, 2, 1);
    grid->addWidget(panel_, 2, 2);
    grid->addWidget(message_, 3, 0, 1, 3);
    grid->addWidget(buttons, 4, 0, 1, 3);
    for (int column = 0; column < 3; ++column)
        grid->setColumnStretch(column, 1);
    grid->setRowStretch(2, 1);

    showVolumes();

    // activated also fires when the volume already shown is picked again, so the user can return
    // to its top folder from deep inside it.
    connect(volumes_, &QComboBox::activated, this,
            [this](int index) { openFolder(volumes_->itemData(index).toString()); });
    connect(path_, &QLineEdit::returnPressed, this, [this] { openFolder(path_->text()); });
    connect(folders_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { openFolder(QDir(folder_).absoluteFilePath(item->text())); });
    connect(files_, &QListWidget::currentRowChanged, this, [this] { preview(); });
    connect(files_, &QListWidget::itemActivated, this, [this] { choose(); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { choose(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

PictureBrowserWindow::~PictureBrowserWindow() = default;

void PictureBrowserWindow::showVolumes()
{
    fillVolumes(volumes_);
}

QStringList PictureBrowserWindow::volumes() const
{
    QStringList out;
    for (int i = 0; i < volumes_->count(); ++i)
        out << volumes_->itemData(i).toString();
    return out;
}

bool PictureBrowserWindow::openFolder(const QString& folder)
{
    const QString target = existingFolder(folder);
    const QDir dir(target);
    // The test for an empty target is needed because a QDir made from an empty path stands for the
    // current folder, which would be readable. On failure only the message changes; folder_ and
    // both lists keep the last folder that opened.
    if (target.isEmpty() || !dir.isReadable()) {
        say(tr("The folder \"%1\" cannot be opened.").arg(folder));
        return false;
    }
    // Set before the lists are filled, because selectedFile() joins the file names in files_ to
    // this folder.
    folder_ = target;
    path_->setText(QDir::toNativeSeparators(folder_));
    fillFolders(folders_, dir);
    files_->clear();
    // The patterns alone could let other files through: with "*.*" a text file matches, and
    // hasPictureExtension() then drops it.
    for (const QString& name : dir.entryList(patterns_, QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (hasPictureExtension(name))
            files_->addItem(name);
    say({});
    preview();
    return true;
}

QStringList PictureBrowserWindow::folders() const
{
    return rowTexts(folders_);
}

QStringList PictureBrowserWindow::files() const
{
    return rowTexts(files_);
}

bool PictureBrowserWindow::selectFile(const QString& name)
{
    // MatchFixedString takes the name literally, so characters such as '*' or '[' in a file name
    // are no wildcards. Making the item current also triggers the preview.
    const auto found = files_->findItems(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (found.isEmpty())
        return false;
    files_->setCurrentItem(found.first());
    return true;
}

QString PictureBrowserWindow::selectedFile() const
{
    const QListWidgetItem* item = files_->currentItem();
    return item ? QDir(folder_).absoluteFilePath(item->text()) : QString();
}

QString PictureBrowserWindow::message() const
{
    return message_->text();
}

bool PictureBrowserWindow::previewShown() const
{
    // isVisibleTo() asks whether the image would show if the panel did, so the result does not
    // depend on the window being on screen.
    return view_->hasPicture() && image_->isVisibleTo(panel_);
}

void PictureBrowserWindow::say(const QString& text)
{
    message_->setText(text);
}

void PictureBrowserWindow::preview()
{
    view_->showFile(selectedFile());
}

// Returns false with a message and leaves the window open when nothing is selected, the file
// cannot be read as a picture, or its stored name is too long.
bool PictureBrowserWindow::choose()
{
    const QString file = selectedFile();
    if (file.isEmpty()) {
        say(tr("Select a picture first."));
        return false;
    }
    if (readPicture(file).isNull()) {
        say(tr("\"%1\" is not a picture that can be shown.").arg(QFileInfo(file).fileName()));
        return false;
    }
    const QString stored = storedPicturePath(file, QDir::currentPath());
    // The limit applies to the stored form, not to the full path. With a capacity of 64, a name of
    // 64 characters passes and one of 65 is refused.
    if (stored.size() > capacity_) {
        say(tr("The name of this picture is longer than %1 characters and cannot be stored.").arg(capacity_));
        return false;
    }
    // Emitted before accept(), so that the choice is marked as answered by the time finished
    // arrives; the other way round it would count as a cancel.
    emit chosen(stored);
    accept();
    return true;
}

// PicBrowse -------------------------------------------------------------------------------------------------------

void PicBrowse::init(const QString& settingsFile)
{
    // Made absolute at once, so a later change of the current folder does not move the settings
    // elsewhere.
    settingsFile_ = QDir::current().absoluteFilePath(localPath(settingsFile));
}

void PicBrowse::setTitle(const QString& text)
{
    title_ = text.trimmed().isEmpty() ? QString() : text.trimmed();
}

// Tries the folder of fileName, then the default folder, the last folder and the current one. The
// file itself need not exist: with /data as current folder, "logos/a.bmp" gives /data/logos as
// long as that folder is there.
QString PicBrowse::startFolder(const QString& fileName, const QString& defaultFolder, const QString& lastFolder)
{
    const QString name = localPath(fileName);
    if (!name.isEmpty() && !name.endsWith(QLatin1Char('/'))) {
        const QFileInfo file(QDir::current().absoluteFilePath(name));
        if (!file.isDir() && file.absoluteDir().exists())
            return QDir::cleanPath(file.absolutePath());
    }
    for (const QString& candidate : {defaultFolder, lastFolder})
        if (const QString folder = existingFolder(candidate); !folder.isEmpty())
            return folder;
    return QDir::currentPath();
}

void PicBrowse::ask(const QString& fileMask, const QString& defaultFolder, const QString& fileName, Answer answer,
                    QWidget* parent, int capacity)
{
    // reject() runs the old window's finished handler straight away, so its folder and place are
    // already stored when the settings are read below.
    if (window_)
        window_->reject(); // answers the earlier ask as cancelled

    QString lastFolder;
    QRect place;
    if (!settingsFile_.isEmpty()) {
        const QSettings s(settingsFile_, QSettings::IniFormat);
        lastFolder = s.value(setting("LastFolder")).toString();
        // Missing keys give -1 for the position and 0 for the size, values that the checks before
        // move() and resize() turn away.
        place = QRect(s.value(setting("XPos"), -1).toInt(), s.value(setting("YPos"), -1).toInt(),
                      s.value(setting("Width"), 0).toInt(), s.value(setting("Height"), 0).toInt());
    }

    auto* w = new PictureBrowserWindow(maskPatterns(fileMask), capacity, parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowTitle(title());
    if (place.width() > 0 && place.height() > 0)
        w->resize(place.size());
    if (place.x() >= 0 && place.y() >= 0)
        w->move(place.topLeft());
    w->openFolder(startFolder(fileName, defaultFolder, lastFolder));

    // The window answers once: with the choice, or as cancelled when it closes without one.
    auto answered = std::make_shared<bool>(false);
    // Both handlers hold copies and share one flag, so they do not depend on this PicBrowse. The
    // callback runs while the window is still open, before its place is stored.
    QObject::connect(w, &PictureBrowserWindow::chosen, w, [answer, answered](const QString& stored) {
        *answered = true;
        if (answer)
            answer(true, stored);
    });
    const QString settingsFile = settingsFile_;
    QObject::connect(w, &QDialog::finished, w, [w, answer, answered, fileName, settingsFile] {
        // Disconnecting first keeps this handler to a single run, even if closing the window emits
        // finished again.
        QObject::disconnect(w, &QDialog::finished, nullptr, nullptr);
        if (!settingsFile.isEmpty()) {
            QSettings s(settingsFile, QSettings::IniFormat);
            s.setValue(setting("LastFolder"), w->folder());
            // x() and y() include the window frame as move() does, while width() and height()
            // leave it out as resize() does, so the window does not drift from one opening to the
            // next.
            s.setValue(setting("XPos"), w->x());
            s.setValue(setting("YPos"), w->y());
            s.setValue(setting("Width"), w->width());
            s.setValue(setting("Height"), w->height());
        }
        // exchange() returns the old flag: true after a choice, so nothing more is sent; false
        // otherwise, and the caller gets its own fileName back unchanged.
        if (!std::exchange(*answered, true) && answer)
            answer(false, fileName);
    });
    window_ = w;
    w->show();
}

// Closes the window without any answer. Both signals are cut before close(), since closing would
// otherwise run the finished handler, which stores the settings and reports a cancel.
void PicBrowse::kill()
{
    if (!window_)
        return;
    PictureBrowserWindow* w = window_;
    window_ = nullptr;
    QObject::disconnect(w, &QDialog::finished, nullptr, nullptr);
    QObject::disconnect(w, &PictureBrowserWindow::chosen, nullptr, nullptr);
    w->close();
}

} // namespace qv::fw
