// The player of the programs' sounds, on Qt Multimedia: a module of its own that sound.cpp loads on the first sound
// played, so that a program starts without Qt Multimedia and the score of audio libraries it brings along.
#include <QAudioDevice>
#include <QCoreApplication>
#include <QHash>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace {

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

} // namespace

// Plays `source` (called on the application's thread); without an audio device nothing is heard.
extern "C" Q_DECL_EXPORT void qvPlaySound(const QUrl& source)
{
    static QPointer<SoundPlayer> player;
    if (QMediaDevices::audioOutputs().isEmpty())
        return;
    if (!player)
        player = new SoundPlayer(QCoreApplication::instance());
    player->play(source);
}
