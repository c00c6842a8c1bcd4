// The flag pictures of the countries: laid out in the folder "Flag" of the data folder under the names the
// bout displays look up ("Flag\" + country name + ".gif"), and found again whatever the letter case on disk.
#pragma once

#include <QString>
#include <QStringList>
#include <span>

namespace qv::fw {

// Where Debian's famfamfam-flag-gif package puts its pictures (named by ISO 3166 country code).
inline const QString kSystemFlagFolder = QStringLiteral("/usr/share/flags/countries/16x11");

struct FlagPicture {
    const char* file;   // the picture's name in "Flag", without ".gif" ("afghanistan", "kenya (2)", "Usa")
    const char* source; // the package's picture, without ".gif" ("af"); nullptr when it has none
};

// Every picture the displays name.
std::span<const FlagPicture> flagPictures();

// The picture the displays show for a country name as a bout record holds it (trailing blanks ignored, letter
// case as given): "Flag\<file>.gif"; empty when the name cannot be a file name of that folder.
QString flagPictureName(const QString& country);

// Copies into <dataFolder>/Flag every picture of flagPictures() that is missing there (none is overwritten).
// Returns the names that could not be laid out (no picture in the package, or a failed copy).
QStringList layOutFlags(const QString& dataFolder, const QString& sourceFolder = kSystemFlagFolder);

// The file a picture name such as "Flag\Usa.gif" stands for inside `dataFolder`, each step matched without regard
// to letter case when no exact match exists. Empty when there is no such file or the name would lead out of the
// folder (a ".." step, an absolute path, a link that points outside).
QString findFlagFile(const QString& dataFolder, const QString& pictureName);

} // namespace qv::fw
