/*
 * Turns stored or typed picture names into absolute file paths, reads such files as images, and
 * converts a chosen file back into the form that is stored. Loading goes through
 * resolvePicturePath(), which answers a refused or blank name with an empty path, and then
 * readPicture(), which answers an empty path with a null image, so a caller has one failure to
 * test. The list of formats Qt can read is shared by the default mask and the extension check.
 */
#include "framework/picture_path.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>

#include "framework/held_files.h"

namespace qv::fw {

namespace {

// Built on the first call and then kept, in lower case, so callers must lower an extension before
// looking it up.
const QSet<QString>& pictureFormats()
{
    static const QSet<QString> formats = [] {
        QSet<QString> s;
        for (const QByteArray& f : QImageReader::supportedImageFormats())
            s.insert(QString::fromLatin1(f).toLower());
        return s;
    }();
    return formats;
}

// Compares whole steps between slashes: "a/../b" counts, "a..b" does not. The name must already
// have forward slashes, as localPath() gives it.
bool hasParentStep(const QString& localName)
{
    return localName.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

// `file` relative to `base` when it lies strictly below it; empty otherwise.
QString below(const QString& file, const QString& base)
{
    if (file.isEmpty() || base.isEmpty() || file == base || !isInside(file, base))
        return {};
    // Skips the separator as well, unless the base is a root that already ends in one: 8
    // characters for "C:/data", 3 for "C:/".
    return file.mid(base.size() + (base.endsWith(QLatin1Char('/')) ? 0 : 1));
}

} // namespace

QString localPath(const QString& stored)
{
    QString s = stored.trimmed();
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return s;
}

// The slash added before comparing keeps "/data/fotos2" from counting as inside "/data/fotos".
bool isInside(const QString& path, const QString& folder)
{
    if (folder.isEmpty())
        return false;
    if (folder.endsWith(QLatin1Char('/')))
        return path.startsWith(folder);
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

QString resolvePicturePath(const QString& stored, const QString& folder, PictureScope scope)
{
    const QString name = localPath(stored);
    if (name.isEmpty())
        return {};
    if (name.startsWith(QLatin1Char('~'))) {
        const QString resource = name.mid(1);
        if (resource.isEmpty() || resource.startsWith(QLatin1Char('/')) || hasParentStep(resource))
            return {};
        return QStringLiteral(":/") + resource;
    }
    if (folder.trimmed().isEmpty())
        return QDir::cleanPath(QDir::current().absoluteFilePath(name));
    if (scope == PictureScope::Anywhere)
        return QDir::cleanPath(QDir(localPath(folder)).absoluteFilePath(name));

    if (hasParentStep(name))
        return {};
    const QString base = QDir::cleanPath(QDir(localPath(folder)).absolutePath());
    const QString file = QDir::cleanPath(QDir(base).absoluteFilePath(name));
    if (!isInside(file, base))
        return {};
    // A link whose target is gone does not exist but is still a link, so it goes on to the
    // canonical check, where its empty path refuses it.
    const QFileInfo info(file);
    if (!info.exists() && !info.isSymLink())
        return file; // nothing there to read
    // Where the name really leads must lie where the folder really is.
    const QString real = info.canonicalFilePath();
    const QString realBase = QFileInfo(base).canonicalFilePath();
    if (real.isEmpty() || realBase.isEmpty() || !isInside(real, realBase))
        return {};
    return real;
}

QImage readPicture(const QString& absolutePath)
{
    if (absolutePath.isEmpty() || !QFileInfo(absolutePath).isFile() || isLockedByThisProcess(absolutePath))
        return {};
    QImageReader reader(absolutePath);
    // The content chooses the decoder, so a PNG named "ana.jpg" still loads.
    reader.setDecideFormatFromContent(true);
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

QImage loadPicture(const QString& stored, const QString& folder, PictureScope scope)
{
    return readPicture(resolvePicturePath(stored, folder, scope));
}

// With the current folder "C:/data", "C:/data/Fotos/ana.jpg" becomes ".\Fotos\ana.jpg". A file
// that does not exist has an empty canonical path, which below() rejects, so it can only match by
// its plain name.
QString storedPicturePath(const QString& chosenFile, const QString& currentFolder)
{
    const QString file = QDir::cleanPath(QFileInfo(localPath(chosenFile)).absoluteFilePath());
    const QString current = QDir::cleanPath(QDir(localPath(currentFolder)).absolutePath());
    QString relative = below(file, current);
    if (relative.isEmpty()) // the same places reached through other names (links)
        relative = below(QFileInfo(file).canonicalFilePath(), QFileInfo(current).canonicalFilePath());
    if (relative.isEmpty())
        return file;
    relative.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return QStringLiteral(".\\") + relative;
}

QStringList maskPatterns(const QString& mask)
{
    QStringList patterns;
    const QString m = mask.trimmed();
    if (m.isEmpty()) {
        for (const QString& f : pictureFormats())
            patterns << QStringLiteral("*.") + f;
        // A set has no fixed order; sorting gives the same list each time.
        patterns.sort();
        return patterns;
    }
    // "Description|patterns|Description|patterns" names the patterns in every second part.
    const QStringList parts = m.split(QLatin1Char('|'));
    const bool described = parts.size() > 1;
    static const QRegularExpression separators(QStringLiteral("[;,\\s]+"));
    // "Pictures|*.jpg;*.bmp|All|*.*" has four parts, so parts 1 and 3 are read and give *.jpg,
    // *.bmp and *.*; a mask without a bar is read from part 0.
    for (qsizetype i = described ? 1 : 0; i < parts.size(); i += described ? 2 : 1)
        patterns << parts[i].split(separators, Qt::SkipEmptyParts);
    patterns.removeDuplicates();
    return patterns;
}

bool hasPictureExtension(const QString& fileName)
{
    return pictureFormats().contains(QFileInfo(fileName).suffix().toLower());
}

} // namespace qv::fw
