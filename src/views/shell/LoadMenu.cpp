#include "views/shell/LoadMenu.h"

#include "app/Texts.h"
#include "views/common/Art.h"
#include "views/shell/Menu.h"
#include "views/shell/SplashPicture.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace views {

LoadMenu::LoadMenu(QWidget* parent) : toolkit::View(parent), _timeout(new QTimer(this)) {
    _timeout->setObjectName(QStringLiteral("timeout"));
    _timeout->setSingleShot(true);
    _timeout->setInterval(DELAY_MS);
    connect(_timeout, &QTimer::timeout, this, &LoadMenu::showMenu);
    setActionBarVisible(false);
    art::fillBackground(this, QColor(0xF0F0F0));

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _picture = new QLabel(this);
    _picture->setAlignment(Qt::AlignCenter);
    // The tap belongs to the whole view, picture included.
    _picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(_picture, 0, 0, Qt::AlignCenter);

    // Not shown while the bar is hidden, but the view carries its title like every other.
    bindTitle(this, QStringLiteral("menu.title"));
    setLOAD(splash::icon());
}

void LoadMenu::setLOAD(const QIcon& load) {
    if (load.cacheKey() == _load.cacheKey()) return;
    _load = load;
    updatePicture();
    Q_EMIT LOADChanged();
}

void LoadMenu::updatePicture() {
    // The picture keeps its own size in design units; the device ratio only sharpens it.
    const QSize size = splash::naturalSize();
    _picture->setPixmap(_load.isNull() || size.isEmpty() ? QPixmap()
                                                         : _load.pixmap(size, devicePixelRatioF()));
}

void LoadMenu::showEvent(QShowEvent* event) {
    toolkit::View::showEvent(event);
    // The screen, and with it the device ratio, is known only once the view is shown.
    updatePicture();
}

void LoadMenu::init() {
    _timeout->start();
}

void LoadMenu::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) showMenu();
}

void LoadMenu::onDeactivate() {
    _timeout->stop();
}

void LoadMenu::showMenu() {
    if (toolkit::Navigator* navigator = this->navigator()) navigator->replaceView<Menu>(nullptr, _slide);
}

} // namespace views
