#pragma once

#include "toolkit/View.h"

#include <QIcon>

class QCheckBox;
class QPushButton;

namespace views {

// The two stored settings, "talon higher" and vibration, and, once the player has started more
// than RATE_AFTER games, a button to the application's page in the platform's store. The boxes are
// read from the store on every activation and written back, with a flush, on every deactivation.
class Settings : public toolkit::View {
    Q_OBJECT
public:
    static constexpr double RATE_AFTER = 100;

    explicit Settings(QWidget* parent = nullptr);

    // The application's store pages, from the settings.
    static QString APP_STORE();
    static QString PLAY_MARKET();
    static QString SAMSUNG_APPS();
    static QString APP_WORLD();
    // The store page for this platform string and manufacturer; null where there is none.
    static QString storePageFor(const QString& platform, const QString& manufacturer);

protected:
    void init() override;
    // loadSettings and saveSettings
    void onActivate() override;
    void onDeactivate() override;

private:
    void loadSettings();
    void saveSettings();
    void rateApp();

    QCheckBox* _talon;
    QCheckBox* _vibration;
    QPushButton* _rate;
    const QIcon BACK;
};

} // namespace views
