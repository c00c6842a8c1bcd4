/*
 * Checks the name of a program, finds its file in the program folder and starts it detached; the
 * photo editor goes the same way when the settings name one. The steps feed one another:
 * programFileName reduces the name, findOutsideProgram makes an absolute path of it and
 * runOutsideProgram starts that path. A failure is reported where it is met and comes back as an
 * empty string or false. The one shared state is the INI path kept by passStoreToStartedPrograms,
 * which is read at each start.
 */
#include "framework/outside_program.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

#include "framework/picture_path.h"

namespace qv::fw {

namespace {

void tell(const Report& report, const QString& message)
{
    if (report)
        report(message);
}

// Returned by reference, so that the setter and the start work on the same string.
QString& passedStore()
{
    static QString ini;
    return ini;
}

} // namespace

QString programFileName(const QString& name)
{
    QString program = name.trimmed();
    if (program.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        program.chop(4);
    // Trimmed again for a name such as "Viewer .exe", where cutting the suffix leaves a blank at
    // the end.
    program = program.trimmed().toLower();
    // With neither dots nor slashes accepted, a name cannot carry a path to another folder.
    static const QRegularExpression plain(QStringLiteral("^[a-z0-9_-]+$"));
    return plain.match(program).hasMatch() ? program : QString();
}

QString findOutsideProgram(const QString& name, const Report& report, const QString& programFolder)
{
    const QString shown = name.trimmed();
    const QString program = programFileName(name);
    if (program.isEmpty()) {
        tell(report, QCoreApplication::translate("qv::fw", "The program \"%1\" cannot be started: only programs in "
                                                           "the program folder can be started.")
                         .arg(shown));
        return {};
    }
    const QString folder = programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    const QFileInfo file(QDir(folder).absoluteFilePath(program));
    if (!file.isFile() || !file.isExecutable()) {
        tell(report, QCoreApplication::translate("qv::fw", "The program \"%1\" is not installed: %2 was not found.")
                         .arg(shown, QDir::toNativeSeparators(file.absoluteFilePath())));
        return {};
    }
    return file.absoluteFilePath();
}

bool runOutsideProgram(const QString& name, const Report& report, const QString& programFolder)
{
    const QString shown = name.trimmed();
    const QString path = findOutsideProgram(name, report, programFolder);
    if (path.isEmpty())
        return false;
    QProcess process;
    process.setProgram(path);
    process.setWorkingDirectory(QDir::currentPath());
    if (const QString& ini = passedStore(); !ini.isEmpty()) {
        // setProcessEnvironment replaces the whole environment, so the variable is added to a copy
        // of the present one. With no INI set, the program simply inherits the environment.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kStoreIniVariable), ini);
        process.setProcessEnvironment(environment);
    }
    if (!process.startDetached()) {
        tell(report, QCoreApplication::translate("qv::fw", "The program \"%1\" could not be started.").arg(shown));
        return false;
    }
    return true;
}

void passStoreToStartedPrograms(const QString& iniPath)
{
    passedStore() = iniPath;
}

bool startPhotoEditor(const QSettings& settings, const QString& pictureFile, const Report& report,
                      const QString& programFolder)
{
    // An editor named in the settings wins and is started without looking at pictureFile.
    const QString editor = settings.value(kPhotoEditorKey).toString().trimmed();
    if (!editor.isEmpty())
        return runOutsideProgram(editor, report, programFolder);
    // Only a real picture goes to the desktop: anything else could be opened by some other program.
    const QString file = resolvePicturePath(pictureFile);
    // A path that starts with ':' is a Qt resource inside this program, which another program
    // could not open.
    if (file.isEmpty() || file.startsWith(QLatin1Char(':')) || readPicture(file).isNull()) {
        tell(report, QCoreApplication::translate("qv::fw", "There is no picture to edit: \"%1\" is not a picture.")
                         .arg(pictureFile.trimmed()));
        return false;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file))) {
        tell(report, QCoreApplication::translate("qv::fw", "No picture editor is set up on this computer."));
        return false;
    }
    return true;
}

} // namespace qv::fw
