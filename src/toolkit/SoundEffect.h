#pragma once

#include <QString>
#include <memory>

namespace toolkit {

// One sound of the sound player, from a WAV resource. The multimedia libraries that play it (with
// the sound server's client and a dozen codecs) live in a module of their own ("sounds", see
// Module.h) that make() loads when the first sound is needed.
class SoundEffect {
public:
    // The sound of resource (":/sounds/train.wav"); null when the module cannot be loaded.
    static std::unique_ptr<SoundEffect> make(const QString& resource);

    virtual ~SoundEffect() = default;
    // Plays the sound once, from wherever it stands (stop() rewinds it).
    virtual void play() = 0;
    virtual void stop() = 0;

    // The module, and its entry point by which make() finds it.
    static constexpr const char* MODULE = "sounds";
    using Factory = SoundEffect* (*)(const QString& resource);
    static constexpr const char* FACTORY = "trelvanMakeSoundEffect";
};

} // namespace toolkit
