// Renders a player's profile, recent games and comments to PNG files, from the stand-in website's
// fixture documents (tests/fixtures/website/documents/): the profile while it loads and once shown,
// on a phone (480 × 800) and a tablet (800 × 1280), each upright and turned; the profile's header
// with short names, names and cities of two words, markup characters and a 200-character name, on
// both devices and both ways up; the recent games with the all-pass box unchecked and the comments
// with all four faces, on a phone upright and turned; the comments again with 1,200 good, 1,000 bad
// and 600 unrated ones on a small phone (360 × 640), upright and turned.
// Files: profile_<loading|shown>_<phone|tablet>_<portrait|landscape>.png,
// profile_header_<short|two_words|markup|long>_<phone|tablet>_<portrait|landscape>.png,
// cards_<portrait|landscape>.png, comments_<portrait|landscape>.png,
// comments_counts_<portrait|landscape>.png.
// Usage (from the repository):
//   QT_QPA_PLATFORM=offscreen TRELVAN_CONFIG=tests/fixtures/test.ini
//   build/bin/shots_profile [output folder, default screenshots/profile]
#include "app/Texts.h"
#include "app/Trelvan.h"
#include "support/NavigatorWindow.h"
#include "support/ShotsFolder.h"
#include "support/StandinWebsite.h"
#include "toolkit/BusyIndicator.h"
#include "toolkit/Navigator.h"
#include "toolkit/TextBundle.h"
#include "views/lists/RowCollection.h"
#include "views/profile/Cards.h"
#include "views/profile/Comments.h"
#include "views/profile/Profile.h"
#include "views/signin/AvatarImage.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QListView>
#include <QTest>
#include <boost/json.hpp>
#include <functional>
#include <vector>

namespace json = boost::json;

namespace {

// A screen under the views, so that each has somewhere to go back to.
class Root : public toolkit::View {};

struct Device {
    const char* name;
    QSize portrait;
};

// Opens view V with data in a window of this size, waits until ready() holds, and saves the window.
template <class V>
bool shoot(const QString& file, QSize size, const json::value& data, const std::function<bool(V*)>& ready) {
    Trelvan::applyScreenSize(size.width(), size.height());
    NavigatorWindow window(size);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return false;
    toolkit::Navigator* navigator = window.navigator();
    navigator->pushView<Root>(nullptr, toolkit::Transition::None);
    navigator->pushView<V>(data, toolkit::Transition::None);
    auto* view = qobject_cast<V*>(navigator->activeView());
    if (!view || !QTest::qWaitFor([&] { return ready(view); }, 5000)) {
        qWarning("%s: the view did not get ready", qPrintable(file));
        return false;
    }
    QTest::qWait(150); // the busy sign's turn, the list's layout
    return window.grab().save(file);
}

QSize turned(QSize size) {
    return size.transposed();
}

// Players whose names and cities try the header's room, shown at once from the object.
struct Header {
    const char* name;
    json::value player;
};

std::vector<Header> headers() {
    const std::string longName = QStringLiteral("Александра-Виктория ").repeated(10).left(200).toStdString();
    return {
        {"short", json::object{{"id", "VK1001"}, {"name", "Анна"}, {"city", "Сочи"}, {"money", 1520}}},
        {"two_words", json::object{{"id", "OK2002"},
                                   {"name", "Елена Прекрасная"},
                                   {"city", "Нижний Новгород"},
                                   {"money", -20},
                                   {"female", true}}},
        {"markup", json::object{{"id", "FB3003"},
                                {"name", "Tom & <b>Jerry</b>"},
                                {"city", "Aix & <i>Provence</i>"},
                                {"money", 7}}},
        {"long", json::object{{"id", "MR4004"},
                              {"name", longName},
                              {"city", "Петропавловск-Камчатский Тихоокеанский"},
                              {"money", 123456789}}},
    };
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QDir out = screenshotsFolder(argc, argv, QStringLiteral("screenshots/profile"));

    // The website first: its address is read once, at the first use.
    StandinWebsite site;
    if (!site.listen() || !site.useAsClientWebsite() || !site.loadFixtureDocuments()) {
        qWarning("the stand-in website does not start");
        return 1;
    }
    registerTexts();
    Trelvan::applyStyle();
    toolkit::TextBundle::instance().setLocaleChain(localeChainFor("ru_RU"));
    toolkit::Navigator::setTransitionDuration(0);
    const json::value anna("VK1001");
    int failures = 0;
    const auto count = [&failures](bool saved) { failures += saved ? 0 : 1; };

    for (const Device& device : {Device{"phone", QSize(480, 800)}, Device{"tablet", QSize(800, 1280)}}) {
        for (const auto& [orientation, size] :
             {std::pair{"portrait", device.portrait}, std::pair{"landscape", turned(device.portrait)}}) {
            const QString suffix =
                QStringLiteral("%1_%2.png").arg(QLatin1String(device.name), QLatin1String(orientation));
            // Loading: the website keeps the one-player document to itself.
            site.queueReply(QStringLiteral("/top-json.php"), standin::WebReply{.silent = true});
            count(shoot<views::Profile>(out.filePath("profile_loading_" + suffix), size, anna,
                                        [](views::Profile* p) { return p->busy()->isVisible(); }));
            count(shoot<views::Profile>(
                out.filePath("profile_shown_" + suffix), size, anna,
                [](views::Profile* p) { return p->stats()->isEnabled() && !p->avatar()->image().isNull(); }));
            for (const Header& header : headers())
                count(shoot<views::Profile>(
                    out.filePath(QStringLiteral("profile_header_%1_").arg(QLatin1String(header.name)) +
                                 suffix),
                    size, header.player, [](views::Profile* p) { return p->stats()->isEnabled(); }));
        }
    }
    for (const auto& [orientation, size] :
         {std::pair{"portrait", QSize(480, 800)}, std::pair{"landscape", QSize(800, 480)}}) {
        count(
            shoot<views::Cards>(out.filePath(QStringLiteral("cards_%1.png").arg(QLatin1String(orientation))),
                                size, anna, [](views::Cards* c) {
                                    if (c->collection()->rowCount() == 0) return false;
                                    if (c->pass()->isChecked()) c->pass()->click();
                                    return true;
                                }));
        count(shoot<views::Comments>(
            out.filePath(QStringLiteral("comments_%1.png").arg(QLatin1String(orientation))), size, anna,
            [](views::Comments* c) { return c->collection()->rowCount() > 0; }));
    }
    // Many comments of each kind on a small phone: the counts share the filter row's width.
    QByteArray many = R"({"data":[)";
    for (const auto& [row, times] : {std::pair{R"({"nice":true,"day":"d","about":"a"},)", 1200},
                                     {R"({"nice":false,"day":"d","about":"a"},)", 1000},
                                     {R"({"day":"d","about":"a"},)", 600}})
        many += QByteArray(row).repeated(times);
    many.chop(1);
    many += "]}";
    for (const auto& [orientation, size] :
         {std::pair{"portrait", QSize(360, 640)}, std::pair{"landscape", QSize(640, 360)}}) {
        site.queueReply(QStringLiteral("/com-json.php"), standin::WebReply{.body = many});
        count(shoot<views::Comments>(
            out.filePath(QStringLiteral("comments_counts_%1.png").arg(QLatin1String(orientation))), size,
            anna, [](views::Comments* c) { return c->collection()->rowCount() > 0; }));
    }
    return failures == 0 ? 0 : 1;
}
