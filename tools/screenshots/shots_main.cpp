// Renders the table view's screens to PNG files, each on a phone and a tablet, upright and turned:
// connecting, the lobby with its filters, a game with the bids list open, the chat panel, long lines
// in the speech bubbles, the score sheet and the misère question.
// Files: main_<screen>_<phone|tablet>_<portrait|landscape>.png.
// Usage (from the repository):
//   QT_QPA_PLATFORM=offscreen TRELVAN_CONFIG=tests/fixtures/test.ini
//   build/bin/shots_main [output folder, default screenshots/main]
#include "app/Texts.h"
#include "app/Trelvan.h"
#include "support/ShotsFolder.h"
#include "table/Deck.h"
#include "table/User.h"
#include "toolkit/Navigator.h"
#include "toolkit/TextBundle.h"
#include "views/game/Confirm.h"
#include "views/game/Main.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <boost/json.hpp>

namespace json = boost::json;

namespace {

void deliver(views::Main& main, std::string_view message) {
    main.update(json::parse(message));
}

// Players the user-info cache knows, with reputation marks and ratings, for the lobby rows.
void fillUserCache() {
    const char* users[] = {
        R"({"id":"VK1","name":"Аня","female":true,"nice":"t","green":40,"red":4})",
        R"({"id":"FB2","name":"Bob","nice":"f","green":3,"red":9})",
        R"({"id":"OK3","name":"Олег","green":12,"red":6})",
        R"({"id":"GG4","name":"Gita","female":true})",
        R"({"id":"DE5","name":"Dieter","nice":"t","green":7,"red":2})",
        R"({"id":"MR6","name":"Маша","female":true,"green":30,"red":0})",
    };
    for (const char* u : users) {
        json::value v = json::parse(u);
        User::CACHED_USERS.insert(QString::fromStdString(std::string(v.at("id").as_string())), v);
    }
}

const char* LOBBY_PLAYERS = R"({"lobby":["VK1","FB2","OK3","GG4","DE5","MR6","VK7","VK8","VK9"]})";
const char* LOBBY_TABLES = R"({"games":{"1042":["VK1","FB2","OK3"],"1043":["GG4"],"1044":["DE5","MR6"],
    "1045":["OK3","VK1","GG4"],"1046":[],"1047":["MR6","DE5","FB2"],"1048":["FB2","GG4"]}})";

const char* GAME = R"({
  "users":[
    {"id":"VK1","pos":0,"ncards":0,"hand":["7♠","8♠","10♠","В♠","Д♦","К♦","Т♦","9♣","В♥","Т♥"],
     "bid":"6♠","trix":2,"act":25,"money":[0,-20],"mount":[2],"pool":[4,6],"whist1":[],"whist2":[12]},
    {"id":"OK3","pos":1,"ncards":10,"bid":"Пас","trix":1,"money":[10],"mount":[],"pool":[2],"whist1":[6]},
    {"id":"MR6","pos":2,"ncards":10,"card":"Д♠","bid":"Вист","trix":0,"money":[-10],"pool":[0,2]}],
  "ntable":0,"table":[],"pass":1,
  "turn":{"event":"PLAY","args":["7♠","8♠","10♠","В♠"]},
  "aux":[{"event":"BACK","label":"Назад"}],
  "left":["7♠","8♠","10♠","В♠","Д♦","К♦","Т♦","9♣","В♥","Т♥"],
  "bid":"6♠","red5":"123456"})";

const char* BIDDING = R"({
  "users":[
    {"id":"VK1","pos":0,"ncards":0,"hand":["7♠","8♠","10♠","В♠","Д♦","К♦","Т♦","9♣","В♥","Т♥"],"act":18},
    {"id":"OK3","pos":1,"ncards":10,"bid":"6♠"},{"id":"MR6","pos":2,"ncards":10,"bid":"Пас"}],
  "ntable":2,"pass":0,
  "turn":{"event":"BID","args":["6♦","6♥","6БК","7♠","Пас"]},
  "aux":[{"event":"MISERE","label":"Мизер"}],"bid":"Торговля"})";

const char* CHAT[] = {
    R"({"chat":{"str":"Всем привет!","name":"Олег","id":"OK3","pos":1}})",
    R"({"chat":{"str":"hi <all> & good luck","name":"Bob","id":"FB2","pos":2}})",
    R"({"chat":{"str":"Ку-ку!","name":"Маша","id":"MR6","pos":2}})",
    R"({"chat":{"str":"Кто ходит 10♥? Длинная строка, которая переносится по словам, чтобы было видно перенос.","name":"Аня","id":"VK1","pos":0}})",
    R"({"chat":{"str":"https://forum.example.org/threads/pulya-do-sorokovoy-i-raspasy-12345","name":"Bob","id":"FB2","pos":2}})",
    R"({"chat":{"str":"Donaudampfschifffahrtsgesellschaftskapitänsmützenabzeichen a1b2c3d4e5f6g7h8i9j0k1l2m3n4o5p6q7r8s9","name":"Dieter","id":"DE5","pos":1}})",
};

// Lines longer than a phone is wide, from all three seats at once: a web address of the player's
// own, 200 characters of words with a red card among them from the left, and from the right a line
// longer than its side of the table holds.
const char* LONG_BUBBLES[] = {
    R"({"chat":{"str":"Смотрите разбор: https://forum.example.org/threads/pulya-do-sorokovoy-i-raspasy-12345","name":"Аня","id":"VK1","pos":0}})",
    R"({"chat":{"str":"Я бы на вашем месте зашёл с 10♥, а потом разыграл пики до конца, потому что у Маши на руках явно ничего нет, и тогда шесть взяток наши, а вистующий останется без единой взятки в этой партии, увы и ах","name":"Олег","id":"OK3","pos":1}})",
    R"({"chat":{"str":"Не соглашусь: с такой рукой лучше сразу вистовать вдвоём и закрыть игру, потому что пики у него длинные, трефы голые, а бубны он снесёт на второй взятке. Я уже видел такую раздачу вчера вечером, и там всё закончилось ровно так же: двое без одной, и никто не понял, откуда взялась лишняя взятка у разыгрывающего.","name":"Маша","id":"MR6","pos":2}})",
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QDir out = screenshotsFolder(argc, argv, QStringLiteral("screenshots/main"));
    registerTexts();
    toolkit::TextBundle::instance().setLocaleChain(localeChainFor("ru_RU"));
    fillUserCache();
    toolkit::Navigator::setTransitionDuration(0);

    struct Size {
        const char* name;
        QSize size;
    };
    const Size sizes[] = {{"phone_portrait", {360, 640}},
                          {"phone_landscape", {640, 360}},
                          {"tablet_portrait", {800, 1280}},
                          {"tablet_landscape", {1280, 800}}};
    for (const Size& s : sizes) {
        Trelvan::applyScreenSize(s.size.width(), s.size.height());
        auto shoot = [&](const char* screen, const std::function<void(views::Main&)>& setUp) {
            toolkit::Navigator navigator;
            navigator.resize(s.size);
            navigator.show();
            // Pushed without a record: the view makes no connection; the screens are set up by hand.
            navigator.pushView<views::Main>(nullptr, toolkit::Transition::None);
            auto* main = qobject_cast<views::Main*>(navigator.activeView());
            main->setState(views::Main::STATE_CONNECTING);
            setUp(*main);
            QTest::qWait(300);
            navigator.window()->grab().save(
                out.filePath(QStringLiteral("main_%1_%2.png").arg(screen, s.name)));
        };
        shoot("connecting", [](views::Main&) {});
        shoot("lobby", [](views::Main& m) {
            deliver(m, LOBBY_PLAYERS);
            deliver(m, LOBBY_TABLES);
            deliver(m, CHAT[0]);
        });
        shoot("bids", [](views::Main& m) {
            m.deckComp()->skipAnimation();
            deliver(m, GAME);
            m.showBids();
        });
        shoot("chat", [](views::Main& m) {
            m.deckComp()->skipAnimation();
            deliver(m, GAME);
            for (const char* line : CHAT)
                deliver(m, line);
            m.showChat();
        });
        shoot("bubbles", [](views::Main& m) {
            m.deckComp()->skipAnimation();
            deliver(m, GAME);
            for (const char* line : LONG_BUBBLES)
                deliver(m, line);
        });
        shoot("score", [](views::Main& m) {
            m.deckComp()->skipAnimation();
            deliver(m, GAME);
            m.showScore();
        });
        shoot("misere", [](views::Main& m) {
            m.deckComp()->skipAnimation();
            deliver(m, BIDDING);
            m.confirmMisere()->open(m.deckComp(), true);
        });
    }
    return 0;
}
