// The multimedia side of toolkit::SoundEffect: a module of its own, loaded by SoundEffect::make when
// the first sound is needed, so that the client does not load the multimedia libraries at start-up.
#include "toolkit/SoundEffect.h"

#include <QSoundEffect>
#include <QUrl>

namespace {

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
    return new WavSound(resource);
}
