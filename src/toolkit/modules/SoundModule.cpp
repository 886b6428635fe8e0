// The multimedia side of toolkit::SoundEffect: a module of its own, loaded by SoundEffect::make when
// the first sound is needed, so that the client does not load the multimedia libraries at start-up.
#include "toolkit/SoundEffect.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace {

// Whether the system has a sound output, asked once, as the first sound is made. Without one, a
// player would play nothing and say so on the console for every sound it loaded; Qt says once, as
// it looks, why there is none (on Linux, that no sound server answers).
bool hasOutput() {
    static const bool has = !QMediaDevices::defaultAudioOutput().isNull();
    return has;
}

// A sound without an output to play it on.
class Silence final : public toolkit::SoundEffect {
public:
    void play() override {}
    void stop() override {}
};

class WavSound final : public toolkit::SoundEffect {
public:
    explicit WavSound(const QString& resource) { _effect.setSource(QUrl(QStringLiteral("qrc") + resource)); }
    void play() override { _effect.play(); }
    void stop() override { _effect.stop(); }

private:
    QSoundEffect _effect;
};

} // namespace

extern "C" Q_DECL_EXPORT toolkit::SoundEffect* trelvanMakeSoundEffect(const QString& resource) {
    if (!hasOutput()) return new Silence;
    return new WavSound(resource);
}
