// Renders the seven statistics charts in a phone-sized window, portrait and landscape, to PNG
// files, with the stand-in website's documents of the local run (tests/fixtures/website/documents):
// the four pies, the reputation pie with its legend, the weekly money chart (52 weeks, one label
// twice) and the weekly matches chart; then the money, matches and reputation charts as they look
// on a platform without legends ("QNX"); last, documents of the largest kind the website could
// send: a reputation pie of 100 rows with one name of 3000 characters, with and without legends,
// a games pie with a label of 3000 characters, and a money chart of values near the smallest
// double. A chart that changes the window's size fails.
// Usage (from the repository):
//   QT_QPA_PLATFORM=offscreen TRELVAN_CONFIG=tests/fixtures/test.ini
//   build/bin/shots_charts [output folder, default "shots"]
#include "app/Texts.h"
#include "app/Trelvan.h"
#include "support/NavigatorWindow.h"
#include "support/ShotsFolder.h"
#include "support/StandinWebsite.h"
#include "toolkit/BusyIndicator.h"
#include "toolkit/Device.h"
#include "toolkit/Navigator.h"
#include "toolkit/TextBundle.h"
#include "views/profile/ProfileTabs.h"
#include "views/stats/ChartView.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <boost/json.hpp>

namespace json = boost::json;

namespace {

const QSize PORTRAIT(480, 800);
const QSize LANDSCAPE(800, 480);

using Tab = views::ProfileTabs::Tab;

class Shots {
public:
    explicit Shots(const QDir& out) : _out(out) {
        _window.show();
        QTest::qWait(100);
        // The profile the charts are opened from.
        _window.navigator()->pushView([] { return new toolkit::View; }, nullptr, toolkit::Transition::None);
    }

    // Opens tab's chart for the player and saves it in both orientations as
    // "<name>_portrait.png" and "<name>_landscape.png".
    bool shoot(Tab tab, const QString& name) {
        toolkit::Navigator* navigator = _window.navigator();
        navigator->pushView(views::ProfileTabs::factory(tab), "VK1001", toolkit::Transition::None);
        auto* chart = qobject_cast<views::ChartView*>(navigator->activeView());
        for (int i = 0; chart && i < 50 && chart->busy()->isVisible(); ++i)
            QTest::qWait(100);
        bool saved = chart && !chart->busy()->isVisible();
        if (!saved) qWarning("%s: the chart did not load", qPrintable(name));
        for (const auto& [size, suffix] :
             {std::pair{PORTRAIT, "portrait"}, std::pair{LANDSCAPE, "landscape"}}) {
            _window.resize(size);
            QTest::qWait(300);
            if (_window.size() != size) {
                qWarning("%s: the window is %dx%d", qPrintable(name), _window.width(), _window.height());
                saved = false;
            }
            const QString file = _out.filePath(QStringLiteral("%1_%2.png").arg(name, QLatin1String(suffix)));
            if (!_window.grab().save(file)) {
                qWarning("%s: not saved", qPrintable(file));
                saved = false;
            }
        }
        _window.resize(PORTRAIT);
        navigator->popView(toolkit::Transition::None);
        QTest::qWait(100);
        return saved;
    }

private:
    QDir _out;
    NavigatorWindow _window{PORTRAIT};
};

// A statistics document of count rows, each a label and a value; row 0's label is long.
QByteArray hostileDocument(int count, const QString& long0) {
    json::array rows;
    for (int i = 0; i < count; ++i) {
        const QString label = i == 0 ? long0 : QStringLiteral("приятно, но не всегда %1").arg(i);
        rows.push_back(json::object{
            {"c", json::array{json::object{{"v", label.toStdString()}}, json::object{{"v", 1 + i % 7}}}}});
    }
    return QByteArray::fromStdString(json::serialize(json::object{{"rows", rows}}));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QDir out = screenshotsFolder(argc, argv, QStringLiteral("shots"));

    // The website first: its address is read once, at the first use.
    StandinWebsite site;
    if (!site.listen() || !site.useAsClientWebsite() || !site.loadFixtureDocuments()) {
        qWarning("the stand-in website does not start");
        return 1;
    }
    registerTexts();
    Trelvan::applyStyle();
    Trelvan::applyScreenSize(PORTRAIT.width(), PORTRAIT.height());
    toolkit::Navigator::setTransitionDuration(0);
    toolkit::Device::instance().setPlatform(QStringLiteral("AND 11,1,0"));

    Shots shots(out);
    bool ok = true;
    ok &= shots.shoot(Tab::Game, QStringLiteral("charts_game"));
    ok &= shots.shoot(Tab::Pass, QStringLiteral("charts_pass"));
    ok &= shots.shoot(Tab::Misere, QStringLiteral("charts_misere"));
    ok &= shots.shoot(Tab::Catch, QStringLiteral("charts_catch"));
    ok &= shots.shoot(Tab::Rep, QStringLiteral("charts_rep"));
    ok &= shots.shoot(Tab::Money, QStringLiteral("charts_money"));
    ok &= shots.shoot(Tab::Matches, QStringLiteral("charts_matches"));

    toolkit::Device::instance().setPlatform(QStringLiteral("QNX 2.1.0"));
    ok &= shots.shoot(Tab::Money, QStringLiteral("charts_money_qnx"));
    ok &= shots.shoot(Tab::Matches, QStringLiteral("charts_matches_qnx"));
    ok &= shots.shoot(Tab::Rep, QStringLiteral("charts_rep_qnx"));

    QString longName;
    while (longName.size() < 3000)
        longName += QStringLiteral("очень длинное имя ");
    longName.truncate(3000);
    for (const bool qnx : {true, false}) {
        toolkit::Device::instance().setPlatform(QLatin1String(qnx ? "QNX 2.1.0" : "AND 11,1,0"));
        site.queueReply(QStringLiteral("/rep-json.php"), {.body = hostileDocument(100, longName)});
        ok &= shots.shoot(Tab::Rep, QLatin1String(qnx ? "charts_rep_hostile_qnx" : "charts_rep_hostile"));
    }
    site.queueReply(QStringLiteral("/stats-json.php"), {.body = hostileDocument(15, longName)});
    ok &= shots.shoot(Tab::Game, QStringLiteral("charts_game_hostile"));
    site.queueReply(QStringLiteral("/money-json.php"),
                    {.body = R"({"rows":[{"c":[{"v":"01/24"},{"v":2e-323},{"v":1e-323},{"v":-1e-323}]},)"
                             R"({"c":[{"v":"02/24"},{"v":3e-323},{"v":2e-323},{"v":0}]}]})"});
    ok &= shots.shoot(Tab::Money, QStringLiteral("charts_money_hostile"));
    return ok ? 0 : 1;
}
