#include "toolkit/Sounds.h"

#include "toolkit/SoundEffect.h"

#include <QCoreApplication>
#include <QPointer>

namespace toolkit {

Sounds::Sounds() : QObject(QCoreApplication::instance()) {}

Sounds::~Sounds() = default;

Sounds& Sounds::instance() {
    static QPointer<Sounds> sounds;
    if (!sounds) sounds = new Sounds;
    return *sounds;
}

SoundEffect* Sounds::effect(const QString& resource) {
    std::unique_ptr<SoundEffect>& effect = _effects[resource];
    // Loaded once and kept: a sound plays many times in a game.
    if (!effect) effect = SoundEffect::make(resource);
    return effect.get();
}

void Sounds::play(const QString& resource) {
    if (SoundEffect* sound = effect(resource)) {
        sound->stop();
        sound->play();
    }
    emit played(resource);
}

void Sounds::stopAll() {
    for (const auto& [resource, sound] : _effects)
        if (sound) sound->stop();
    emit stoppedAll();
}

} // namespace toolkit
