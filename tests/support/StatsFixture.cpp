/*
 * Supplies the chart suites with a table of views to loop over and the steps that run around their
 * cases. The website is started once per suite and keeps its documents, while the stage is rebuilt
 * for each case.
 */
#include "support/StatsFixture.h"

#include "app/Texts.h"
#include "toolkit/Device.h"
#include "views/stats/Matches.h"
#include "views/stats/Money.h"
#include "views/stats/Pies.h"
#include "views/stats/Rep.h"

#include <QTest>
#include <boost/json/serialize.hpp>

namespace stats {

// The list is built on the first call and shared by reference afterwards; a factory runs only when
// a view is wanted.
const QList<ViewCase>& viewCases() {
    static const QList<ViewCase> cases{
        {"Game", [] { return new views::Game; }, "/stats-json.php", "game", 2},
        {"Pass", [] { return new views::Pass; }, "/stats-json.php", "pass", 2},
        {"Misere", [] { return new views::Misere; }, "/stats-json.php", "misere", 2},
        {"Catch", [] { return new views::Catch; }, "/stats-json.php", "catch", 2},
        {"Rep", [] { return new views::Rep; }, "/rep-json.php", "nice", 2},
        {"Money", [] { return new views::Money; }, "/money-json.php", QString(), 4},
        {"Matches", [] { return new views::Matches; }, "/matches-json.php", QString(), 5},
    };
    return cases;
}

QByteArray document(const boost::json::value& v) {
    return QByteArray::fromStdString(boost::json::serialize(v));
}

} // namespace stats

void StatsFixture::startSuite() {
    // Listening comes first, because the settings written next contain the port it obtained. A
    // failed check leaves only this function, skipping its remaining steps.
    QVERIFY(_site.listen());
    QVERIFY(_site.useAsClientWebsite());
    QVERIFY(_site.loadFixtureDocuments());
    registerTexts();
    toolkit::Navigator::setTransitionDuration(0);
}

void StatsFixture::startCase() {
    _stage = std::make_unique<shell::Stage>();
    _site.clearRequests();
    _site.clearQueuedReplies();
    // The profile the charts are opened from.
    _stage->navigator->pushView<shell::StandIn>(nullptr, toolkit::Transition::None);
}

void StatsFixture::endCase() {
    _stage.reset();
    // The device is shared by all cases, so a platform set in one would otherwise carry over into
    // the next.
    toolkit::Device::instance().setPlatform(QStringLiteral("DESKTOP"));
}
