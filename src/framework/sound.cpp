#include "framework/sound.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QUrl>
#include <atomic>

#include "framework/held_files.h"

namespace qv::fw {

namespace {

bool isBareName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

// The player lies in a module beside the program (or where the build put it), loaded on the first sound played:
// Qt Multimedia and its audio libraries stay out of a program that plays none.
using PlayFunction = void (*)(const QUrl&);

PlayFunction loadPlayer()
{
    QStringList places;
    if (QCoreApplication::instance())
        places << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(QV_SOUND_MODULE_NAME));
    places << QStringLiteral(QV_SOUND_MODULE_BUILT);
    for (const QString& place : places) {
        if (!QFileInfo(place).isFile())
            continue;
        QLibrary module(place);
        if (auto play = reinterpret_cast<PlayFunction>(module.resolve("qvPlaySound")))
            return play; // the module stays loaded: the QLibrary object going does not unload it
    }
    return nullptr;
}

void playOnApplicationThread(const QUrl& source)
{
    static const PlayFunction play = loadPlayer();
    if (play)
        play(source);
}

} // namespace

QUrl soundSource(const QString& name)
{
    const QString bare = name.trimmed();
    if (!isBareName(bare))
        return {};
    const QString programFolder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    QStringList folders{QDir::currentPath()};
    if (!programFolder.isEmpty())
        folders << programFolder << QDir(programFolder).filePath(QStringLiteral("assets"));
    for (const QString& folder : folders) {
        const QFileInfo file(QDir(folder).filePath(bare));
        if (file.isFile())
            return isLockedByThisProcess(file.absoluteFilePath()) ? QUrl()
                                                                  : QUrl::fromLocalFile(file.absoluteFilePath());
    }
    const QString builtIn = QStringLiteral(":/sounds/") + bare;
    if (QFileInfo(builtIn).isFile())
        return QUrl(QStringLiteral("qrc") + builtIn);
    return {};
}

void playSound(const QString& name)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    const QUrl source = soundSource(name);
    if (source.isEmpty())
        return;
    QMetaObject::invokeMethod(app, [source] { playOnApplicationThread(source); });
}

namespace {
std::atomic<int> beeps{0};
}

void beep()
{
    ++beeps;
    QApplication::beep();
}

int beepCount()
{
    return beeps.load();
}

} // namespace qv::fw
