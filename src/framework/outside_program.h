// Outside programs the windows start (the display programs, the data transfer, the backup, a photo editor): found by
// an absolute path in the program's folder, started without a shell and without arguments in the current folder,
// and not waited for. Whatever goes wrong is told through `report` in words the user understands.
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

// The settings key that names another photo editor (in the program's settings file).
inline const QString kPhotoEditorKey = QStringLiteral("Programs/PhotoEditor");

// Opens the photo editor: the program the settings name under kPhotoEditorKey (started as runOutsideProgram does),
// else the system's default application for the picture, which must be a readable picture file.
bool startPhotoEditor(const QSettings& settings, const QString& pictureFile, const Report& report,
                      const QString& programFolder = {});

} // namespace qv::fw
