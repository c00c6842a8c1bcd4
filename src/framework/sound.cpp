#include "framework/sound.h"

#include <QApplication>
#include <QAudioDevice>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <atomic>

#include "framework/held_files.h"

namespace qv::fw {

namespace {

bool isBareName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

// One sound effect for each sound played, kept for the next time; lives on the application's thread.
class SoundPlayer : public QObject {
public:
    using QObject::QObject;

    void play(const QUrl& source)
    {
        QSoundEffect*& effect = effects_[source];
        if (!effect) {
            effect = new QSoundEffect(this);
            effect->setSource(source); // loads in the background; play() waits for it without blocking
        }
        effect->play();
    }

private:
    QHash<QUrl, QSoundEffect*> effects_;
};

void playOnApplicationThread(const QUrl& source)
{
    static QPointer<SoundPlayer> player;
    if (QMediaDevices::audioOutputs().isEmpty())
        return;
    if (!player)
        player = new SoundPlayer(QCoreApplication::instance());
    player->play(source);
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
