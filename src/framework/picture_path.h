// Picture files named by records or typed by the user: how a stored name becomes a file, the checks that keep a
// name built from data inside its folder, reading a file only as a picture, and how a chosen file is stored.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace qv::fw {

// A path as the records store it (".\Fotos QVN\ana.jpg", either separator, blanks around it) in local form.
QString localPath(const QString& stored);

// Where a picture name may lead.
enum class PictureScope {
    Inside,   // a name built from data (a flag, a digit set): it must stay inside its folder
    Anywhere, // a picture the user chose (a photo): any file, e.g. on a memory card; still read only as a picture
};

// The absolute file a stored or typed picture name stands for; empty when it is refused or blank.
// Relative names are taken from `folder`, or from the current folder when no folder is given. With a folder and
// PictureScope::Inside the name must stay inside it: a ".." step, an absolute path elsewhere and a symbolic link
// leading out are refused. A name beginning "~" is a picture built into the program (":/name").
QString resolvePicturePath(const QString& stored, const QString& folder = {},
                           PictureScope scope = PictureScope::Inside);

// Reads the file only as a picture: a null image unless it is a regular file that decodes as an image.
QImage readPicture(const QString& absolutePath);

// resolvePicturePath() then readPicture().
QImage loadPicture(const QString& stored, const QString& folder = {}, PictureScope scope = PictureScope::Inside);

// How a chosen file is stored: relative to `currentFolder` and beginning ".\" when it lies below it, else its
// absolute path.
QString storedPicturePath(const QString& chosenFile, const QString& currentFolder);

// The name patterns of a file mask ("*.jpg;*.png", "Pictures|*.jpg;*.bmp|All|*.*"); the picture formats this
// program reads when the mask is blank.
QStringList maskPatterns(const QString& mask);

// True when the file name's extension is one of the picture formats this program reads.
bool hasPictureExtension(const QString& fileName);

// True when `path` is `folder` or lies below it (both absolute and clean).
bool isInside(const QString& path, const QString& folder);

} // namespace qv::fw
