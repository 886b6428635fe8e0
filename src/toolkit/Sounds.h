#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <unordered_map>

namespace toolkit {

class SoundEffect;

// The client's sound player. Every sound plays through here, so that one call can stop all of them.
// Without a sound device nothing is heard; nothing ever waits for a sound to end.
class Sounds : public QObject {
    Q_OBJECT
public:
    static Sounds& instance();

    // Plays a WAV resource (":/sounds/train.wav") once, from its start.
    void play(const QString& resource);
    // Stops every sound that is playing.
    void stopAll();

Q_SIGNALS:
    void played(const QString& resource);
    void stoppedAll();

private:
    Sounds();
    ~Sounds() override;
    // Null when sounds cannot be played.
    SoundEffect* effect(const QString& resource);

    std::unordered_map<QString, std::unique_ptr<SoundEffect>> _effects;
};

} // namespace toolkit
