#pragma once

// The sign-in tests' stage: a phone-sized window with a navigator over a root view, the stand-in
// website, game server and identity providers on 127.0.0.1 with the client's settings pointing at
// them (as a local run has them), the Game Center double, and a clean store before every case.

#include "support/NavigatorWindow.h"
#include "support/StandinGameServer.h"
#include "support/StandinProvider.h"
#include "support/StandinWebsite.h"
#include "toolkit/Navigator.h"
#include "toolkit/View.h"

#include <QList>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <memory>

namespace signin {

inline const QString AUTH_PATH = QStringLiteral("/auth-json.php");
inline const QString MALE = QStringLiteral(":/avatars/male_happy.svg");
inline const QString FEMALE = QStringLiteral(":/avatars/female_happy.svg");
inline const std::string DIGEST = "0123456789abcdef0123456789abcdef";

boost::json::value parse(const char* text);
// A complete record of a network: "<key>2202", Boris of Berlin.
boost::json::object goodRecord(const QString& key, const char* first = "Boris");
// A website answer for an account: DE1001, Anna of Sochi, female.
boost::json::object accountReply(const char* first = "Anna");
// The store's entry as the next start of the client reads it from the disk.
boost::json::value storedOnDisk(const char* key);
// A text field of a stored record.
QString storedText(const char* key, const char* field);
inline bool shown(const QWidget* w) {
    return !w->isHidden();
}
// A picture of this size in one colour, as PNG bytes.
QByteArray png(QSize size);

// A root view under the sign-in views, standing for the main menu.
class Root : public toolkit::View {
    Q_OBJECT
};

class Stage {
public:
    StandinWebsite site;
    StandinGameServer game;
    StandinProvider vk{standin::Network::VK};
    StandinProvider fb{standin::Network::FB};
    StandinProvider ok{standin::Network::OK};
    StandinProvider gg{standin::Network::GG};
    StandinProvider mr{standin::Network::MR};
    // The addresses opened outside the client.
    QList<QUrl> opened;

    // Once per test program, before anything reads the settings (they are read once, at their
    // first use): the stand-ins listen and the settings point at them.
    bool start();
    // Before each case: a fresh window and navigator, an empty store, no signed-in player, the
    // Game Center double, English texts and the game server's script.
    void reset();
    // After each case.
    void close();

    // The client's settings with the website at host; authScheme "" leaves the default (HTTPS).
    bool useWebsite(const QString& host, const QString& authScheme = QStringLiteral("http"));
    bool useStandinWebsite() { return useWebsite(site.host()); }

    toolkit::Navigator* navigator() const { return _navigator; }
    QWidget* window() const { return _window.get(); }
    template <class V> V* active() const { return qobject_cast<V*>(_navigator->activeView()); }
    // The stand-in of a network code ("VK").
    StandinProvider& provider(const QString& key);
    // Pushes a V with data on top of the views and waits until it is active; null when it does not
    // become so.
    template <class V> V* open(const boost::json::value& data = nullptr) {
        _navigator->pushView<V>(data, toolkit::Transition::None);
        return QTest::qWaitFor([this] { return active<V>() != nullptr; }) ? active<V>() : nullptr;
    }

private:
    QList<StandinProvider*> providers();

    std::unique_ptr<NavigatorWindow> _window;
    toolkit::Navigator* _navigator = nullptr;
    standin::Script _gameScript;
    QString _servers;
    QTemporaryDir _settingsDir;
};

} // namespace signin
