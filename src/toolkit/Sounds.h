#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QSoundEffect;

namespace toolkit {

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
    QSoundEffect* effect(const QString& resource);

    QHash<QString, QSoundEffect*> _effects;
};

} // namespace toolkit
