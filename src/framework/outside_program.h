// Outside programs the windows start (the display programs, the data transfer, the backup, a photo editor): found by
// an absolute path in the program's folder, started without a shell and without arguments in the current folder,
// told of this program's store (kStoreIniVariable), and not waited for. Whatever goes wrong is told through `report` in
// words the user understands.
#pragma once

#include <QString>
#include <functional>

class QSettings;

namespace qv::fw {

using Report = std::function<void(const QString& message)>;

// Our executable for a program named as the windows name it ("Formboard.exe " → "formboard"); empty when the name
// is no plain program name (a folder, "..", an absolute path, anything but letters, digits, '-' and '_').
QString programFileName(const QString& name);

// The absolute path of the named program in `programFolder` (the folder of this program when empty); empty, after a
// message through `report` that names the program, when the name is refused or the program is not installed.
QString findOutsideProgram(const QString& name, const Report& report, const QString& programFolder = {});

// Starts the named program from `programFolder` (the folder of this program when empty). False, after a message
// through `report`, when the name is refused, the program is not installed or it cannot be started.
bool runOutsideProgram(const QString& name, const Report& report, const QString& programFolder = {});

// The environment variable that names, to a program started here, the INI whose [Database] section the starting
// program took its store from (an absolute path; an INI without the section: the tables of its folder), so that a
// display program started from Arenadesk's menu works on Arenadesk's store. Never a password: that stays in the
// database client's password file.
inline constexpr char kStoreIniVariable[] = "QV_STORE_INI";

// The INI the programs started from now on are told of through kStoreIniVariable (empty: none).
void passStoreToStartedPrograms(const QString& iniPath);

// The settings key that names another photo editor (in the program's settings file).
inline const QString kPhotoEditorKey = QStringLiteral("Programs/PhotoEditor");

// Opens the photo editor: the program the settings name under kPhotoEditorKey (started as runOutsideProgram does),
// else the system's default application for the picture, which must be a readable picture file.
bool startPhotoEditor(const QSettings& settings, const QString& pictureFile, const Report& report,
                      const QString& programFolder = {});

} // namespace qv::fw
