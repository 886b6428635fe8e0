// Renders the weekly top and the day's misère games to PNG files, portrait (360 × 640) and landscape
// (640 × 360), against the stand-in website with the local run's documents: both loading screens
// (their request held unanswered), the weekly top unfiltered and searched for "ИВ", and the day's
// misère list; both lists again with rows whose texts are up to a million characters long, hold line
// breaks or stack combining accents, as a hostile website might send them. Files:
// lists_<scene>_<portrait|landscape>.png. Usage (from the repository):
//   QT_QPA_PLATFORM=offscreen TRELVAN_CONFIG=tests/fixtures/test.ini
//   build/bin/shots_lists [output folder, default screenshots/lists]
#include "app/Texts.h"
#include "app/Trelvan.h"
#include "support/AccentedText.h"
#include "support/NavigatorWindow.h"
#include "support/ShotsFolder.h"
#include "support/StandinWebsite.h"
#include "toolkit/Navigator.h"
#include "toolkit/TextBundle.h"
#include "views/lists/Daily.h"
#include "views/lists/LoadDaily.h"
#include "views/lists/LoadTop.h"
#include "views/lists/Top.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <boost/json.hpp>
#include <functional>

namespace {

// The menu's place under the loaders, so that they have somewhere to go back to.
class Root : public toolkit::View {};

struct Scene {
    const char* name;
    const char* path; // the document the loader asks for
    bool held;        // the website holds the request: the loading screen stays
    std::function<toolkit::View*()> loader;
    const char* search;
    bool hostile = false; // the first row's texts are a million characters long
};

// The local run's document of a list with the first row's texts up to a million characters long
// (and the document within the client's 4 MB): the weekly top's name and city, or the first game's
// number, a player's name and a bid. Below it, texts of other shapes: the top's second player with
// line breaks in the name and the city and the third named by a letter under 1,999 accents; the
// second game's first player so named, and the third's money 256k digits and a letter.
QByteArray hostileDocument(const char* path) {
    const bool top = QByteArray(path) == "/top-json.php";
    QFile file(QStringLiteral(TRELVAN_FIXTURES "/website/documents/") + (top ? "top.json" : "mis.json"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    boost::json::value document = boost::json::parse(file.readAll().toStdString());
    boost::json::value& row = document.at("data").at(0);
    const auto longText = [](const char* start, int characters) {
        std::string text = start;
        for (int i = 0; i < characters / 8; ++i)
            text += "Ярослав ";
        return boost::json::value(text);
    };
    const std::string accented = accentedLetter(1999, "Ж");
    boost::json::value& second = document.at("data").at(1);
    if (top) {
        row.as_object()["name"] = longText("Иван ", 1000000);
        row.as_object()["city"] = longText("Москва ", 100000);
        second.as_object()["name"] = "Анна\nКаренина-Вронская из Санкт-Петербурга";
        second.as_object()["city"] = "Нижний\r\nНовгород";
        document.at("data").at(2).as_object()["name"] = accented;
    } else {
        row.as_object()["rid"] = std::string(1000000, '9');
        row.at("name").as_array().at(1) = longText("Иван ", 1000000);
        row.at("bid").as_array().at(2) = longText("7♥ ", 100000);
        second.at("name").as_array().at(0) = accented;
        second.at("money").as_array().at(2) = std::string(256 * 1024, '7') + "x";
    }
    return QByteArray::fromStdString(boost::json::serialize(document));
}

bool shoot(const QDir& out, StandinWebsite& site, const Scene& scene, const char* orientation, QSize size) {
    NavigatorWindow window(size);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return false;
    toolkit::Navigator* navigator = window.navigator();
    navigator->pushView<Root>(nullptr, toolkit::Transition::None);
    if (scene.held) site.queueReply(QString::fromLatin1(scene.path), standin::WebReply{.silent = true});
    if (scene.hostile)
        site.queueReply(QString::fromLatin1(scene.path),
                        standin::WebReply{.body = hostileDocument(scene.path)});
    navigator->pushView(scene.loader, nullptr, toolkit::Transition::None);
    if (!scene.held) {
        // The list takes the loader's place once the document has arrived.
        const bool loaded = QTest::qWaitFor([&] {
            return qobject_cast<views::Top*>(navigator->activeView()) ||
                   qobject_cast<views::Daily*>(navigator->activeView());
        });
        if (!loaded) return false;
    }
    if (auto* top = qobject_cast<views::Top*>(navigator->activeView()); top && scene.search) {
        top->search()->setText(QString::fromUtf8(scene.search));
        top->searchButton()->click();
    }
    QTest::qWait(150);
    const QString file = out.filePath(QStringLiteral("lists_%1_%2.png").arg(scene.name, orientation));
    return window.grab().save(file);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QDir out = screenshotsFolder(argc, argv, QStringLiteral("screenshots/lists"));
    // The website's address is read once: the stand-in comes first.
    StandinWebsite site;
    if (!site.listen() || !site.useAsClientWebsite() || !site.loadFixtureDocuments()) return 1;
    registerTexts();
    toolkit::TextBundle::instance().setLocaleChain(localeChainFor("ru_RU"));
    toolkit::Navigator::setTransitionDuration(0);

    const auto loadTop = [] { return new views::LoadTop; };
    const auto loadDaily = [] { return new views::LoadDaily; };
    const Scene scenes[] = {
        {"loader_top", "/top-json.php", true, loadTop, nullptr},
        {"loader_daily", "/mis-json.php", true, loadDaily, nullptr},
        {"top", "/top-json.php", false, loadTop, nullptr},
        {"top_filtered", "/top-json.php", false, loadTop, "ИВ"},
        {"daily", "/mis-json.php", false, loadDaily, nullptr},
        {"top_hostile", "/top-json.php", false, loadTop, nullptr, true},
        {"top_hostile_filtered", "/top-json.php", false, loadTop, "ИВ", true},
        {"daily_hostile", "/mis-json.php", false, loadDaily, nullptr, true},
    };
    int failures = 0;
    for (const auto& [orientation, size] :
         {std::pair{"portrait", QSize(360, 640)}, std::pair{"landscape", QSize(640, 360)}}) {
        Trelvan::applyScreenSize(size.width(), size.height());
        for (const Scene& scene : scenes) {
            views::Top::LOWER = QString();
            if (!shoot(out, site, scene, orientation, size)) ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
