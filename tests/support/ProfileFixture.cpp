#include "support/ProfileFixture.h"

#include "app/Trelvan.h"
#include "toolkit/BusyIndicator.h"
#include "toolkit/Device.h"

#include <QListView>
#include <QTest>

void ProfileFixture::startSuite() {
    QVERIFY(_stage.start());
    QVERIFY(_stage.site.loadFixtureDocuments());
}

void ProfileFixture::startCase() {
    _stage.reset();
    toolkit::Device::instance().setPlatform(QStringLiteral("DESKTOP"));
    Trelvan::IS_TABLET = false;
}

QString ProfileFixture::outcome(views::Profile* profile) const {
    if (!profile || _stage.active<views::Profile>() != profile) return QStringLiteral("popped");
    const bool shown = !profile->busy()->isVisibleTo(profile) && profile->stats()->isEnabled();
    return shown ? QStringLiteral("shown") : QStringLiteral("loading");
}
