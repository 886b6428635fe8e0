// Renders the replay of a finished game to PNG files, portrait (360 × 640) and landscape (640 × 360):
// the deal (step 0), the middle of the game (step 5, its trick on the table), the end (step 10), the
// talon and discard callout, and an all-pass game at step 1 with its talon card; the largest deal at
// step 20, an item beyond a deal (its title only), and the misère with its day and a bid a million
// characters long; and a list of finished-game rows. Files: replay_<scene>_<portrait|landscape>.png
// and results.png. The misère is also shown with its hands listed clubs before diamonds, as the
// website may list them.
// Usage (from the repository):
//   QT_QPA_PLATFORM=offscreen TRELVAN_CONFIG=tests/fixtures/test.ini
//   build/bin/shots_replay [output folder, default screenshots/replay]
#include "app/Texts.h"
#include "app/Trelvan.h"
#include "renderers/ItemRoles.h"
#include "renderers/Result.h"
#include "support/NavigatorWindow.h"
#include "support/ReplayFixtures.h"
#include "support/ShotsFolder.h"
#include "table/Deck.h"
#include "toolkit/Navigator.h"
#include "toolkit/TextBundle.h"
#include "views/lists/Replay.h"

#include <QApplication>
#include <QDir>
#include <QListView>
#include <QSlider>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <boost/json.hpp>
#include <string_view>

namespace json = boost::json;

namespace {

// A screen before the view's root, so that the replay has somewhere to go back to.
class Root : public toolkit::View {};

struct Scene {
    const char* name;
    // 0: the misère, 1: the all-pass game, then those of addHostileItems() and addMisereListedBySuit()
    std::size_t game;
    int step;
    bool callout;
};

bool shoot(const QDir& out, const json::array& games, const Scene& scene, const char* orientation,
           QSize size) {
    NavigatorWindow window(size);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return false;
    toolkit::Navigator* navigator = window.navigator();
    navigator->pushView<Root>(nullptr, toolkit::Transition::None);
    navigator->pushView<views::Replay>(games.at(scene.game), toolkit::Transition::None);
    auto* replay = qobject_cast<views::Replay*>(navigator->activeView());
    if (!replay) return false;
    QCoreApplication::processEvents();
    if (scene.step > 0) {
        // From the step before, as a player steps forward; the trick is laid down without its flight.
        replay->slider()->setValue(scene.step - 1);
        replay->deck()->skipAnimation();
        replay->slider()->setValue(scene.step);
    }
    if (scene.callout) replay->talonBtn()->click();
    QTest::qWait(100);
    const QString file = out.filePath(QStringLiteral("replay_%1_%2.png").arg(scene.name, orientation));
    return window.grab().save(file);
}

// After the fixture's games: the largest deal, a deal with a hand of one card too many, and the
// misère with its day and a bid a million characters long.
void addHostileItems(json::array& games) {
    games.push_back(replayfixture::largestDeal());
    json::value beyond = replayfixture::largestDeal();
    beyond.at("cards").at("DE2222").as_array().push_back("7♠");
    games.push_back(std::move(beyond));
    json::value longTexts = games.at(0);
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "12 марта ";
    longTexts.as_object()["day"] = text;
    longTexts.at("bid").as_array().at(1) = text;
    games.push_back(std::move(longTexts));
}

// The misère with every hand listed spades, clubs, diamonds, hearts: the open hands still lie in
// rows by suit, each row over the one above it.
void addMisereListedBySuit(json::array& games) {
    json::value item = games.at(0);
    const std::array<std::string_view, 4> order{"♠", "♣", "♦", "♥"};
    const auto rank = [&](const json::value& card) {
        const std::string_view text = card.as_string();
        for (std::size_t i = 0; i < order.size(); ++i)
            if (text.ends_with(order[i])) return i;
        return order.size();
    };
    for (const json::value& id : item.at("id").as_array()) {
        json::array& hand = item.at("cards").at(id.as_string()).as_array();
        std::stable_sort(hand.begin(), hand.end(),
                         [&](const json::value& a, const json::value& b) { return rank(a) < rank(b); });
    }
    games.push_back(std::move(item));
}

// The rows of a day's list: the two games of the fixture and a few that show the row's colours.
bool shootResults(const QDir& out, const json::array& games) {
    json::array items = games;
    items.push_back(json::parse(R"({"rid":1234,"id":["VK1","FB2","OK3"],"name":["Иван","Bob","Ольга"],
        "bid":["Пас","7♥","Пас"],"trix":[2,6,2],"money":[10,-20,10]})"));
    items.push_back(
        json::parse(R"({"rid":"77","id":["GG4","MR5","XX6"],"name":["Gita","Маша","Неизвестный игрок"],
        "bid":["10♦","Вист","Пас"],"trix":["7","-",0],"money":["-5","?",0]})"));
    items.push_back(
        json::parse(R"({"rid":90210,"id":["DE7","GC8","VK9"],"name":["Dieter","Game Center","Пётр"],
        "bid":["6БК","Пас","Пол-виста"],"trix":[6,2,2],"money":[2.5]})"));

    NavigatorWindow window(QSize(360, 640));
    auto* list = new QListView(window.navigator());
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setFrameShape(QFrame::NoFrame);
    list->setItemDelegate(new renderers::Result(list));
    auto* model = new QStandardItemModel(list);
    for (const json::value& item : items) {
        auto* row = new QStandardItem;
        row->setData(QVariant::fromValue(renderers::Result::texts(item)), renderers::GameRowRole);
        model->appendRow(row);
    }
    list->setModel(model);
    window.navigator()->hide();
    window.layout()->addWidget(list);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return false;
    QTest::qWait(50);
    return window.grab().save(out.filePath(QStringLiteral("results.png")));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QDir out = screenshotsFolder(argc, argv, QStringLiteral("screenshots/replay"));
    registerTexts();
    toolkit::TextBundle::instance().setLocaleChain(localeChainFor("ru_RU"));
    toolkit::Navigator::setTransitionDuration(0);
    json::array games = replayfixture::games();
    if (games.size() < 2) return 1;
    addHostileItems(games);
    addMisereListedBySuit(games);

    const Scene scenes[] = {
        {"deal", 0, 0, false},   {"middle", 0, 5, false},     {"end", 0, 10, false},
        {"talon", 0, 3, true},   {"allpass", 1, 1, false},    {"largest", 2, 20, false},
        {"beyond", 3, 0, false}, {"long_texts", 4, 5, false}, {"listed_by_suit", 5, 0, false}};
    int failures = 0;
    for (const auto& [orientation, size] :
         {std::pair{"portrait", QSize(360, 640)}, std::pair{"landscape", QSize(640, 360)}}) {
        Trelvan::applyScreenSize(size.width(), size.height());
        for (const Scene& scene : scenes)
            if (!shoot(out, games, scene, orientation, size)) ++failures;
    }
    Trelvan::applyScreenSize(360, 640);
    if (!shootResults(out, games)) ++failures;
    return failures == 0 ? 0 : 1;
}
