#include "views/game/Main.h"

#include "app/TrelEvent.h"
#include "app/Trelvan.h"
#include "table/Deck.h"
#include "table/Score.h"
#include "table/User.h"
#include "toolkit/Device.h"
#include "toolkit/Js.h"
#include "toolkit/LocalStore.h"
#include "toolkit/Navigator.h"
#include "toolkit/Sounds.h"
#include "views/game/Confirm.h"
#include "views/game/MainConnection.h"
#include "views/game/TableLists.h"

#include <QHash>
#include <QListView>
#include <QMouseEvent>
#include <QToolButton>

namespace json = boost::json;

namespace views {

QDate Main::TODAY() {
    static const QDate today = QDate::currentDate();
    return today;
}

int Main::suitIndex(const QString& suit) {
    static const QHash<QString, int> suits{{"♠", 0}, {"♦", 1}, {"♣", 2}, {"♥", 3}};
    return suits.value(suit, -1);
}

Main::Main(QWidget* parent)
    : toolkit::View(parent), _connection(new MainConnection(this)), _games(new LobbyGames(this)),
      _args(new BidsModel(this)), _buffer(new ChatModel(this)), _confirmLeave(new ConfirmLeave(this)),
      _confirmMisere(new ConfirmMisere(this)), _confirmMisere2(new ConfirmMisere2(this)) {
    TODAY();
    buildActionBar();
    buildContent();

    _connection->setMessageHandler([this](const json::value& message) { update(message); });
    connect(_connection, &MainConnection::disconnected, this, [this] {
        setState(STATE_CONNECTING);
        releaseProfileGuard();
    });
    connect(_connection, &MainConnection::ticked, this, [this](int count) {
        if (count >= MainConnection::RECONNECT) releaseProfileGuard();
    });
    connect(_connection, &MainConnection::countdownChanged, this,
            [this](const QString& label) { _bidsBtn->setText(label); });
    connect(_connection, &MainConnection::countdownBeep, this,
            [] { toolkit::Sounds::instance().play(BEEP); });
    connect(_confirmLeave, &toolkit::Callout::closed, this, &Main::handleLeaveCallback);
    connect(_confirmMisere, &toolkit::Callout::closed, this, &Main::handleMisereCallback);
    connect(_confirmMisere2, &toolkit::Callout::closed, this, &Main::handleMisere2Callback);
}

Main::~Main() = default;

void Main::init() {
    // Commands reach the view as TrelEvents on its two lists (raised by their rows) and on the
    // card table (bubbling up from a dropped card).
    _lobbyList->installEventFilter(this);
    _bidsList->installEventFilter(this);
    _deckComp->installEventFilter(this);
}

void Main::onActivate() {
    toolkit::Device& device = toolkit::Device::instance();
    connect(&device, &toolkit::Device::backKey, this, &Main::handleBackKey, Qt::UniqueConnection);
    connect(&device, &toolkit::Device::menuKey, this, &Main::handleMenuKey, Qt::UniqueConnection);

    const json::value& record = data();
    if (!Trelvan::CHECK_INFO(record) || !record.is_object()) return; // the back button still leaves
    User::INIT(js::string(js::get(record, "ID")), js::string(js::get(record, "AUTH")));
    setState(STATE_CONNECTING);
    _connection->start(record.get_object(), device.platform());
    _muteVibration = js::truthy(Trelvan::SO().get("MUTE_VIBRATION"));
}

void Main::onDeactivate() {
    _connection->disconnect(false);
    toolkit::Device& device = toolkit::Device::instance();
    QObject::disconnect(&device, &toolkit::Device::backKey, this, &Main::handleBackKey);
    QObject::disconnect(&device, &toolkit::Device::menuKey, this, &Main::handleMenuKey);
}

void Main::fetch(const QString& event, const QString& arg) {
    _connection->fetch(event, arg);
}

void Main::disconnect(bool reconnect) {
    _connection->disconnect(reconnect);
}

int Main::act() const {
    return _connection->act();
}

void Main::resizeEvent(QResizeEvent* event) {
    toolkit::View::resizeEvent(event);
    handleResize();
}

bool Main::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == TrelEvent::Type) {
        event->accept();
        handleAction(*static_cast<TrelEvent*>(event), watched);
        return true;
    }
    // A tap on the score sheet closes it.
    if (event->type() == QEvent::MouseButtonRelease && _scoreComp && watched == _scoreComp->viewport()) {
        hideScore();
        return false;
    }
    return toolkit::View::eventFilter(watched, event);
}

} // namespace views
