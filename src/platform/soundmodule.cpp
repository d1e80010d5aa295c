// The sound player, a module of its own: Qt Multimedia and the sound libraries under it
// load only when a sound first plays, not at every start of both programs.
#include <QCoreApplication>
#include <QSoundEffect>
#include <QUrl>

extern "C" Q_DECL_EXPORT void qm_play_sound(const QString &wavFile)
{
    // One effect at a time, kept alive until the next call so playback is not cut short.
    static QSoundEffect *effect = nullptr;
    if (!effect)
        effect = new QSoundEffect(QCoreApplication::instance());
    effect->stop();
    effect->setSource(QUrl::fromLocalFile(wavFile));
    effect->play();
}
