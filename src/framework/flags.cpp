/*
 * Links country names, the picture files in the "Flag" folder and the pictures of a source folder.
 * kFlags drives layOutFlags(), which copies in what the target folder lacks. flagPictureName()
 * builds a backslash path from a country name, and findFlagFile() turns such a path into a real
 * file by walking it step by step with entryOf(). isPlainName() guards both the building and the
 * walk, and nothing is remembered between calls.
 */
#include "framework/flags.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <filesystem>

#include "framework/picture_path.h"

namespace qv::fw {

namespace {

// The first name also sets the letter case of the file created: "CostaRica" becomes CostaRica.gif.
// An entry without a source, such as "olympic", cannot be copied and is reported missing until the
// folder holds a file of that name.
const FlagPicture kFlags[] = {
    {"afghanistan", "af"},
    {"albania", "al"},
    {"angola", "ao"},
    {"anguilla", "ai"},
    {"argentine", "ar"},
    {"aruba", "aw"},
    {"australia", "au"},
    {"austria", "at"},
    {"bahamas", "bs"},
    {"barbados", "bb"},
    {"bermuda", "bm"},
    {"bolivia2", "bo"},
    {"bresil", "br"},
    {"canada", "ca"},
    {"chile", "cl"},
    {"china", "cn"},
    {"colombia", "co"},
    {"congo", "cg"},
    {"CostaRica", "cr"},
    {"cuba", "cu"},
    {"ecuador", "ec"},
    {"ElSalvador", "sv"},
    {"europe", "europeanunion"},
    {"finland", "fi"},
    {"france", "fr"},
    {"germany", "de"},
    {"greece", "gr"},
    {"greenland", "gl"},
    {"guatemala", "gt"},
    {"haiti", "ht"},
    {"honduras", "hn"},
    {"india", "in"},
    {"iran", "ir"},
    {"iraq", "iq"},
    {"israel", "il"},
    {"italie", "it"},
    {"jamaica", "jm"},
    {"japon", "jp"},
    {"jordan", "jo"},
    {"kenya (2)", "ke"},
    {"KoreaNorth", "kp"},
    {"KoreaSouth", "kr"},
    {"mexico", "mx"},
    {"montenegro", "me"},
    {"olympic", nullptr},
    {"palestine", "ps"},
    {"paraguay", "py"},
    {"panama", "pa"},
    {"peru", "pe"},
    {"philippines", "ph"},
    {"poland", "pl"},
    {"portugal", "pt"},
    {"PR", "pr"},
    {"RD", "do"},
    {"russia", "ru"},
    {"saudiarabia", "sa"},
    {"senegal", "sn"},
    {"serbia", "rs"},
    {"spain", "es"},
    {"sudan", "sd"},
    {"syria", "sy"},
    {"TrinidadTobago", "tt"},
    {"UnitedKingdom", "gb"},
    {"Usa", "us"},
    {"yugoslavia", "cs"},
    {"venezuela", "ve"},
    // shown by the displays whatever the country
    {"bangladesh", "bd"},
    {"england", "england"},
    {"somalia", "so"},
};

const QString kFlagFolder = QStringLiteral("Flag");

// A name that is one plain entry of a folder.
bool isPlainName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // Backslash and colon are refused on every platform, even where the file system would allow
    // them in a name.
    for (QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    return true;
}

// The entry of `folder` called `name`: the exact one, else the first whose name differs only in letter case.
QString entryOf(const QString& folder, const QString& name, QDir::Filters kind)
{
    const QDir dir(folder);
    // An exact hit saves the listing and is taken whatever its kind; `kind` narrows only the
    // search below.
    if (QFileInfo(dir.filePath(name)).exists())
        return dir.filePath(name);
    // Sorting by name makes the choice repeatable: asked for "usa.gif" where "USA.gif" and
    // "Usa.gif" both exist, it returns "USA.gif".
    QStringList entries = dir.entryList(kind | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return {};
}

} // namespace

std::span<const FlagPicture> flagPictures()
{
    return kFlags;
}

QString flagPictureName(const QString& country)
{
    QString name = country;
    // Blanks go first because the comparisons below are exact: "kenya  " becomes "kenya", then
    // "Flag\kenya (2).gif". "Kenya" matches neither special case and keeps its spelling.
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    if (name == QLatin1String("kenya"))
        name = QStringLiteral("kenya (2)");
    else if (name == QLatin1String("usa"))
        name = QStringLiteral("Usa");
    if (!isPlainName(name))
        return {};
    return kFlagFolder + QLatin1Char('\\') + name + QStringLiteral(".gif");
}

QStringList layOutFlags(const QString& dataFolder, const QString& sourceFolder)
{
    QStringList missing;
    const QDir data(dataFolder);
    // A folder that differs only in case, such as "FLAG", is used as it is, so no second one is
    // made beside it.
    QString target = entryOf(dataFolder, kFlagFolder, QDir::Dirs);
    if (target.isEmpty()) {
        if (!data.mkdir(kFlagFolder)) {
            for (const FlagPicture& f : kFlags)
                missing << QString::fromUtf8(f.file);
            return missing;
        }
        target = data.filePath(kFlagFolder);
    }
    // one listing of the folder rather than a look-up per picture: this runs at every start
    QSet<QString> present;
    // Names are case-folded here and in the test below, so an existing "usa.gif" counts as
    // "Usa.gif" and no twin is copied in.
    for (const QString& e :
         QDir(target).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort))
        present.insert(e.toCaseFolded());
    for (const FlagPicture& f : kFlags) {
        const QString file = QString::fromUtf8(f.file) + QStringLiteral(".gif");
        if (present.contains(file.toCaseFolded()))
            continue;
        const QString source =
            f.source ? QDir(sourceFolder).filePath(QString::fromUtf8(f.source) + QStringLiteral(".gif")) : QString();
        // With an error code copy_file() reports a file-system failure by returning false instead
        // of throwing, so one failed picture only adds its name and the loop goes on.
        std::error_code error;
        if (source.isEmpty() ||
            !std::filesystem::copy_file(QFile::encodeName(source).toStdString(),
                                        QFile::encodeName(QDir(target).filePath(file)).toStdString(),
                                        std::filesystem::copy_options::skip_existing, error))
            missing << QString::fromUtf8(f.file);
    }
    return missing;
}

QString findFlagFile(const QString& dataFolder, const QString& pictureName)
{
    const QString local = fw::localPath(pictureName);
    if (local.isEmpty() || local.startsWith(QLatin1Char('/')) || QDir::isAbsolutePath(local))
        return {};
    const QStringList steps = local.split(QLatin1Char('/'));
    QString at = QDir(dataFolder).absolutePath();
    // For the steps "Flag" and "usa.gif", the first is sought among folders and the second among
    // the files of the folder found, which may end at "Flag/Usa.gif". An empty or ".." step ends
    // the walk at isPlainName().
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (!isPlainName(steps[i]))
            return {};
        at = entryOf(at, steps[i], i + 1 == steps.size() ? QDir::Files : QDir::Dirs);
        if (at.isEmpty())
            return {};
    }
    // the path found must really lie inside the data folder (no link leading out)
    const QString relative = QDir(QDir(dataFolder).absolutePath()).relativeFilePath(at);
    const QString resolved = fw::resolvePicturePath(relative, dataFolder);
    // The last step may have matched a folder exactly, so the kind is tested here.
    return QFileInfo(resolved).isFile() ? resolved : QString();
}

} // namespace qv::fw
