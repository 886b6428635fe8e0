// Renders the README's run as a player sees it, against the stand-in game server and website with
// their fixtures (tests/fixtures/wire/game.jsonl, tests/fixtures/website/): the lobby once the
// players are known, its chat, a table after joining, the bids list, the chat at the table, the
// table again after a look at an opponent's profile, the question before leaving and the lobby
// after it. The test account's record is handed to the table view as its sign-in view would.
// Files: run_<screen>.png, a phone held upright, in Russian.
// Usage (from the repository):
//   QT_QPA_PLATFORM=offscreen TRELVAN_CONFIG=tests/fixtures/test.ini
//   build/bin/shots_run [output folder, default screenshots/run]
#include "app/Config.h"
#include "app/Texts.h"
#include "app/Trelvan.h"
#include "support/NavigatorWindow.h"
#include "support/ShotsFolder.h"
#include "support/StandinGameServer.h"
#include "support/StandinWebsite.h"
#include "table/Card.h"
#include "table/Deck.h"
#include "table/User.h"
#include "table/UserCache.h"
#include "toolkit/Navigator.h"
#include "toolkit/TextBundle.h"
#include "views/game/Confirm.h"
#include "views/game/Main.h"
#include "views/game/MainConnection.h"
#include "views/game/TableLists.h"
#include "views/profile/Profile.h"

#include <QApplication>
#include <QDir>
#include <QListView>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <boost/json.hpp>

namespace json = boost::json;

namespace {

// The client's settings: the test settings with the stand-in game server as the server list;
// the stand-in website puts itself in afterwards.
bool useGameServer(const StandinGameServer& game, const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("run.ini"));
    {
        const QSettings base(QStringLiteral(TRELVAN_FIXTURES "/test.ini"), QSettings::IniFormat);
        QSettings copy(path, QSettings::IniFormat);
        for (const QString& key : base.allKeys())
            copy.setValue(key, base.value(key));
        copy.setValue(QStringLiteral("server/servers"), game.serverList().join(','));
    }
    qputenv("TRELVAN_CONFIG", QFile::encodeName(path));
    Config::reload();
    return true;
}

// The test account's sign-in record, as the website sign-in makes it.
json::object testAccount() {
    return {{"ID", "DE2202"},   {"AUTH", "5f0c9a1e7b3d4c2a8e6f1b0d9c7a5e3f"},
            {"FIRST", "Boris"}, {"FEMALE", false},
            {"CITY", "Berlin"}, {"AVATAR", "/sites/default/files/pictures/boris.png"}};
}

void tapRow(QListView* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(row, 0)).center());
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QDir out = screenshotsFolder(argc, argv, QStringLiteral("screenshots/run"));

    StandinGameServer game;
    StandinWebsite site;
    QTemporaryDir settings;
    standin::Script script = standin::fixtureScript(QStringLiteral("wire/game.jsonl"));
    script.removeIf([](const json::object& step) { return step.contains("wait"); });
    if (!game.listen() || !site.listen() || !site.loadFixtureDocuments() || !useGameServer(game, settings) ||
        !site.useAsClientWebsite()) {
        qWarning("the stand-ins do not start");
        return 1;
    }
    game.setScript(script);

    registerTexts();
    Trelvan::applyStyle();
    Trelvan::applyScreenSize(480, 800);
    toolkit::TextBundle::instance().setLocaleChain(localeChainFor("ru_RU"));
    toolkit::Navigator::setTransitionDuration(0);
    NavigatorWindow window(QSize(480, 800));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;

    bool ok = true;
    const auto save = [&](const char* name) {
        QTest::qWait(400); // flights land, pictures arrive
        const QString file = out.filePath(QStringLiteral("run_%1.png").arg(QLatin1String(name)));
        if (!window.grab().save(file)) {
            qWarning("%s: not saved", qPrintable(file));
            ok = false;
        }
    };
    const auto wait = [&](const char* what, const std::function<bool()>& done) {
        if (QTest::qWaitFor(done, 5000)) return true;
        qWarning("no %s", what);
        ok = false;
        return false;
    };

    window.navigator()->pushView<views::Main>(json::value(testAccount()), toolkit::Transition::None);
    auto* main = qobject_cast<views::Main*>(window.navigator()->activeView());
    // The one-second tick by hand, so that the view connects at once.
    main->connection()->handleTimer();
    if (!wait("lobby",
              [&] { return main->state() == views::Main::STATE_IN_LOBBY && main->buffer()->length() == 2; }))
        return 1;
    // The user-info cache asks for the lobby's players on its 15-second tick, once the rows have
    // queued them and its first request is answered; here at once.
    wait("queued players", [] { return !User::UNKNOWN_USERS.isEmpty() && !UserCache::instance().busy(); });
    UserCache::instance().handleTimer();
    wait("players", [&] { return User::CACHED_USERS.contains("VK1001"); });
    save("lobby");
    main->showChat();
    save("lobby_chat");
    main->hideChat();

    tapRow(main->lobbyList(), 0);
    wait("table", [&] { return main->state() == views::Main::STATE_IN_GAME && Card::MYTURN; });
    save("game");
    // The player's own seat fills in with the next table state once the cache has learnt him.
    wait("own player queued", [] { return !UserCache::instance().busy(); });
    UserCache::instance().handleTimer();
    wait("own player", [] { return User::CACHED_USERS.contains("DE2202"); });
    main->showBids();
    save("bids");
    tapRow(main->bidsList(), 0);
    wait("talon", [&] { return Card::EVENT == QStringLiteral("DISCARD"); });
    save("talon");
    main->showChat();
    save("game_chat");
    main->hideChat();

    // A look at an opponent's profile: Back builds the table view again, which signs in again and
    // is put back in the deal.
    Deck* deck = main->deckComp();
    QTest::mouseClick(deck->viewport(), Qt::LeftButton, {},
                      deck->mapFromScene(deck->_user[Deck::LEFT]->sceneBoundingRect().center()));
    const auto active = [&] { return window.navigator()->activeView(); };
    if (!wait("profile", [&] { return qobject_cast<views::Profile*>(active()); })) return 1;
    qobject_cast<views::Profile*>(active())->backButton()->click();
    if (!wait("table view again", [&] { return qobject_cast<views::Main*>(active()); })) return 1;
    main = qobject_cast<views::Main*>(active());
    main->connection()->handleTimer();
    wait("the same deal", [&] { return main->state() == views::Main::STATE_IN_GAME && Card::MYTURN; });
    save("game_after_profile");

    main->handleLeave();
    save("leave");
    main->confirmLeave()->yesButton()->click();
    wait("lobby again",
         [&] { return main->state() == views::Main::STATE_IN_LOBBY && main->games()->rowCount() == 4; });
    save("lobby_again");
    return ok ? 0 : 1;
}
