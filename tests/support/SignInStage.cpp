#include "support/SignInStage.h"

#include "support/Pictures.h"

#include "app/Config.h"
#include "app/Texts.h"
#include "app/Trelvan.h"
#include "support/FakeGameCenter.h"
#include "toolkit/Device.h"
#include "toolkit/Js.h"
#include "toolkit/LocalStore.h"
#include "toolkit/TextBundle.h"
#include "views/shell/ShellPlatform.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QSettings>
#include <QStandardPaths>
#include <boost/json/parse.hpp>

namespace json = boost::json;

namespace signin {

namespace {
const char* const STORED_KEYS[] = {"DE", "GC", "VK", "FB", "OK", "GG", "MR", "NGAMES", "LAST_KEY"};
} // namespace

json::value parse(const char* text) {
    return json::parse(text);
}

json::object goodRecord(const QString& key, const char* first) {
    return {{"ID", (key + "2202").toStdString()},
            {"AUTH", DIGEST},
            {"FIRST", first},
            {"LAST", ""},
            {"FEMALE", false},
            {"AVATAR", ""},
            {"CITY", "Berlin"}};
}

json::object accountReply(const char* first) {
    return {{"id", "DE1001"}, {"auth", "fedcba9876543210fedcba9876543210"},
            {"first", first}, {"female", true},
            {"avatar", ""},   {"city", "Sochi"}};
}

json::value storedOnDisk(const char* key) {
    const toolkit::LocalStore reread(QStringLiteral("info"), QFileInfo(Trelvan::SO().path()).path());
    return reread.get(key);
}

QString storedText(const char* key, const char* field) {
    return js::string(js::get(Trelvan::SO().get(key), field));
}

QByteArray png(QSize size) {
    return standin::solidPng(size);
}

bool Stage::start() {
    QStandardPaths::setTestModeEnabled(true);
    if (!site.listen() || !game.listen()) return false;
    for (StandinProvider* provider : providers())
        if (!provider->listen()) return false;
    // The local run's game, without its pauses.
    _gameScript = standin::fixtureScript(QStringLiteral("wire/game.jsonl"));
    _gameScript.removeIf([](const json::object& step) { return step.contains("wait"); });
    _servers = game.serverList().join(',');
    if (_gameScript.isEmpty() || !useStandinWebsite()) return false;
    registerTexts();
    Trelvan::applyStyle();
    Trelvan::applyScreenSize(480, 800);
    toolkit::Navigator::setTransitionDuration(0);
    views::ShellPlatform::setUrlOpener([this](const QUrl& url) { opened << url; });
    return true;
}

bool Stage::useWebsite(const QString& host, const QString& authScheme) {
    if (!_settingsDir.isValid()) return false;
    const QString path = _settingsDir.filePath(QStringLiteral("signin.ini"));
    QFile::remove(path);
    {
        const QSettings base(QStringLiteral(TRELVAN_FIXTURES "/test.ini"), QSettings::IniFormat);
        QSettings copy(path, QSettings::IniFormat);
        for (const QString& key : base.allKeys())
            copy.setValue(key, base.value(key));
        copy.setValue(QStringLiteral("website/host"), host);
        copy.setValue(QStringLiteral("website/auth_scheme"), authScheme);
        copy.setValue(QStringLiteral("server/servers"), _servers);
        for (const StandinProvider* provider : providers())
            provider->configure(copy);
    }
    qputenv("TRELVAN_CONFIG", QFile::encodeName(path));
    Config::reload();
    return true;
}

void Stage::reset() {
    toolkit::TextBundle::instance().setLocaleChain({"en_US"});
    toolkit::Device::instance().setPlatform(QStringLiteral("IOS 16,0,0"));
    toolkit::GameCenter::setInstance(std::make_unique<FakeGameCenter>());
    for (const char* key : STORED_KEYS)
        Trelvan::SO().remove(key);
    Trelvan::flushStore();
    Trelvan::ID = Trelvan::AUTH = Trelvan::FIRST = QString();
    site.clearRequests();
    site.clearQueuedReplies();
    for (StandinProvider* provider : providers())
        provider->reset();
    site.addAccount(QStringLiteral("anna"), QStringLiteral("secret"), accountReply());
    game.reset();
    game.setScript(_gameScript);
    opened.clear();

    _window = std::make_unique<NavigatorWindow>(QSize(480, 800));
    _navigator = _window->navigator();
    _window->show();
    // A window that never shows fails the test that taps into it; say why.
    if (!QTest::qWaitForWindowExposed(_window.get())) qWarning("sign-in stage: the window is not shown");
    _navigator->pushView([] { return new Root; }, nullptr, toolkit::Transition::None);
}

QList<StandinProvider*> Stage::providers() {
    return {&vk, &fb, &ok, &gg, &mr};
}

StandinProvider& Stage::provider(const QString& key) {
    for (StandinProvider* provider : providers())
        if (provider->code() == key) return *provider;
    Q_UNREACHABLE();
}

void Stage::close() {
    _window.reset();
    _navigator = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace signin
