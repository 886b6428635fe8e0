#include "views/shell/Settings.h"

#include "app/Config.h"
#include "app/Texts.h"
#include "app/Trelvan.h"
#include "toolkit/Device.h"
#include "toolkit/Js.h"
#include "toolkit/LocalStore.h"
#include "toolkit/Navigator.h"
#include "views/common/Art.h"
#include "views/shell/ShellPlatform.h"

#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace views {

namespace {

const char* const TALON_HIGHER = "TALON_HIGHER";
const char* const MUTE_VIBRATION = "MUTE_VIBRATION";
constexpr int kGap = 8;
constexpr int kTextPixels = 18;
// Boxes and button big enough for a finger on a phone.
const char* const kStyle = R"(
QCheckBox { spacing: 10px; padding: 4px; }
QCheckBox::indicator { width: 24px; height: 24px; }
QPushButton#rate { padding: 8px 20px; }
)";

template <class Widget> Widget* labelled(QWidget* parent, const QString& name, const QString& key) {
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    QFont font = widget->font();
    font.setPixelSize(kTextPixels);
    widget->setFont(font);
    bindLocalized(widget, key, [widget](const QString& text) { widget->setText(text); });
    return widget;
}

} // namespace

Settings::Settings(QWidget* parent) : toolkit::View(parent), BACK(art::icon(QStringLiteral("back"))) {
    setNavigationContent({makeBackButton(BACK)});
    bindTitle(this, QStringLiteral("menu.settings"));

    _talon = labelled<QCheckBox>(this, QStringLiteral("talon"), QStringLiteral("settings.talon"));
    _vibration = labelled<QCheckBox>(this, QStringLiteral("vibration"), QStringLiteral("settings.vibration"));
    _rate = labelled<QPushButton>(this, QStringLiteral("rate"), QStringLiteral("settings.rate"));
    _rate->setMinimumHeight(40);
    connect(_rate, &QPushButton::clicked, this, &Settings::rateApp);

    // Centred both ways, 8 units apart; a hidden widget takes no room and no gap.
    auto* group = new QVBoxLayout(this);
    group->setSpacing(kGap);
    group->addStretch(1);
    for (QWidget* child :
         {static_cast<QWidget*>(_talon), static_cast<QWidget*>(_vibration), static_cast<QWidget*>(_rate)})
        group->addWidget(child, 0, Qt::AlignHCenter);
    group->addStretch(1);
    _vibration->hide();
    _rate->hide();

    setStyleSheet(QString::fromLatin1(kStyle));
    art::fillBackground(this, Qt::white);
}

QString Settings::APP_STORE() {
    return Config::instance().appStoreUrl();
}
QString Settings::PLAY_MARKET() {
    return Config::instance().playMarketUrl();
}
QString Settings::SAMSUNG_APPS() {
    return Config::instance().samsungAppsUrl();
}
QString Settings::APP_WORLD() {
    return Config::instance().appWorldUrl();
}

void Settings::init() {
    // Devices of the "QNX" platform do not vibrate.
    if (!toolkit::Device::instance().platformContains(QStringLiteral("QNX"))) _vibration->show();
    // An absent or unreadable games count counts as 0: the button stays hidden.
    if (Trelvan::storedGames() > RATE_AFTER) _rate->show();
}

void Settings::onActivate() {
    loadSettings();
}

void Settings::onDeactivate() {
    saveSettings();
}

void Settings::loadSettings() {
    const toolkit::LocalStore& store = Trelvan::SO();
    _talon->setChecked(js::truthy(store.get(TALON_HIGHER)));
    _vibration->setChecked(!js::truthy(store.get(MUTE_VIBRATION)));
}

void Settings::saveSettings() {
    toolkit::LocalStore& store = Trelvan::SO();
    store.set(TALON_HIGHER, _talon->isChecked());
    store.set(MUTE_VIBRATION, !_vibration->isChecked());
    Trelvan::flushStore();
}

QString Settings::storePageFor(const QString& platform, const QString& manufacturer) {
    if (platform.contains(QStringLiteral("IOS"))) return APP_STORE();
    if (platform.contains(QStringLiteral("AND")))
        return manufacturer.contains(QStringLiteral("samsung"), Qt::CaseInsensitive) ? SAMSUNG_APPS()
                                                                                     : PLAY_MARKET();
    if (platform.contains(QStringLiteral("QNX"))) return APP_WORLD();
    return QString();
}

void Settings::rateApp() {
    const toolkit::Device& device = toolkit::Device::instance();
    const QString page = storePageFor(device.platform(), device.manufacturer());
    if (!page.isEmpty()) ShellPlatform::openUrl(QUrl(page));
}

} // namespace views
