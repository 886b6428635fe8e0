#include "toolkit/Sounds.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace toolkit {

Sounds::Sounds() : QObject(QCoreApplication::instance()) {}

Sounds& Sounds::instance() {
    static QPointer<Sounds> sounds;
    if (!sounds) sounds = new Sounds;
    return *sounds;
}

QSoundEffect* Sounds::effect(const QString& resource) {
    QSoundEffect*& effect = _effects[resource];
    if (!effect) {
        // Loaded once and kept: a sound plays many times in a game.
        effect = new QSoundEffect(this);
        effect->setSource(QUrl(QStringLiteral("qrc") + resource));
    }
    return effect;
}

void Sounds::play(const QString& resource) {
    QSoundEffect* sound = effect(resource);
    sound->stop();
    sound->play();
    emit played(resource);
}

void Sounds::stopAll() {
    for (QSoundEffect* sound : std::as_const(_effects))
        sound->stop();
    emit stoppedAll();
}

} // namespace toolkit
