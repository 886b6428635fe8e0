// Server messages and the player's commands: every server message goes through update(), every
// choice of the player through handleAction().
//
// Server values are read by the client's JavaScript value rules (toolkit/Js.h). A value of the
// wrong type counts as absent: a "users" that is not an array is no table state, a seat that is
// not an object is no seat, a "hand", "table", "left" or "args" that is not an array is none. The
// message is applied as far as it makes sense and nothing is thrown.
#include "app/TrelEvent.h"
#include "app/Trelvan.h"
#include "app/Util.h"
#include "table/Bubble.h"
#include "table/Card.h"
#include "table/Deck.h"
#include "table/Score.h"
#include "table/User.h"
#include "toolkit/Callout.h"
#include "toolkit/Js.h"
#include "toolkit/TextClip.h"
#include "toolkit/Vibration.h"
#include "views/game/Confirm.h"
#include "views/game/Main.h"
#include "views/game/MainConnection.h"
#include "views/game/TableLists.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QToolButton>

namespace json = boost::json;

namespace views {

const std::array<std::pair<std::string_view, Main::LobbyMethod>, 7> Main::LOBBY_METHODS{{
    {"lobby", &Main::resetLobby},
    {"lobby+", &Main::addLobby},
    {"lobby-", &Main::removeLobby},
    {"games", &Main::resetGames},
    {"games+", &Main::addGames},
    {"games-", &Main::removeGames},
    {"games*", &Main::replaceGames},
}};

namespace {

// The card texts of an array; none for any other value.
std::optional<QStringList> cardList(const json::value& v) {
    const json::array* cards = v.if_array();
    if (!cards) return std::nullopt;
    QStringList out;
    out.reserve(qsizetype(cards->size()));
    for (const json::value& c : *cards)
        out.append(js::toQString(c));
    return out;
}

bool isCardMove(const QString& event) {
    return event == TrelEvent::TAKE || event == TrelEvent::DISCARD || event == TrelEvent::PLAY;
}

} // namespace

void Main::update(const json::value& o) {
    // The receive path has restarted the timer for this frame (MainConnection).
    for (const auto& [key, method] : LOBBY_METHODS) {
        const json::value& value = js::get(o, key);
        if (!js::truthy(value)) continue;
        setState(STATE_IN_LOBBY);
        (this->*method)(value);
        return; // a lobby message carries nothing else, not even its chat line
    }
    if (js::get(o, "users").is_array()) applyTable(o);
    const json::value& chat = js::get(o, "chat");
    if (js::truthy(chat)) handleChat(chat);
}

void Main::applyTable(const json::value& o) {
    const json::array& users = js::get(o, "users").get_array();
    setState(STATE_IN_GAME);

    // Seats: each seat object goes to the seat at its "pos"; a later one with the same pos wins.
    for (User* seat : _deckComp->_user)
        seat->setVisible(false);
    std::array<const json::value*, 3> seats{};
    static const json::value none = json::object();
    seats.fill(&none);
    for (const json::value& u : users) {
        if (!u.is_object()) continue;
        const std::uint32_t p = js::toUint32(js::get(u, "pos"));
        if (p > 2) continue;
        seats[p] = &u;
        _deckComp->_user[p]->setData(u);
    }
    int tableFrom = -1;
    for (int p = 0; p < 3 && tableFrom < 0; ++p) {
        const json::value& prev = js::get(*seats[std::size_t(p)], "prev");
        if (prev.is_array() && prev.get_array().size() == 2) tableFrom = p;
    }
    auto count = [&](int p) { return js::toInt32(js::get(*seats[std::size_t(p)], "ncards")); };
    auto hand = [&](int p) {
        return cardList(js::get(*seats[std::size_t(p)], "hand")).value_or(QStringList());
    };
    auto card = [&](int p) { return js::textOrNull(js::get(*seats[std::size_t(p)], "card")); };
    _deckComp->updateCards(count(0), hand(0), card(0), count(1), hand(1), card(1), count(2), hand(2), card(2),
                           js::toInt32(js::get(o, "ntable")),
                           cardList(js::get(o, "table")).value_or(QStringList()), tableFrom);
    _scoreComp->update(js::get(o, "users"), js::toUint32(js::get(o, "pass")));

    // The bids list: the choices of the pending move, then the extra commands.
    json::array bids;
    const json::value& turn = js::get(o, "turn");
    if (js::truthy(turn)) {
        const QString event = js::string(js::get(turn, "event"));
        const std::optional<QStringList> args = cardList(js::get(turn, "args"));
        if (const json::array* list = js::get(turn, "args").if_array()) {
            for (const json::value& a : *list) {
                const json::value label = a.is_null() ? json::value(nullptr) : json::value(js::toText(a));
                bids.push_back(
                    json::object{{"event", js::textValue(event)}, {"label", label}, {"arg", label}});
            }
        }
        const bool cardMove = isCardMove(event);
        Card::EVENT = cardMove ? event : QString();
        Card::ALLOWED = cardMove ? args : std::nullopt;
        _connection->setAct(_deckComp->_user[0]->act());
        _bidsBtn->setText(QString::number(_connection->act()));
        Card::MYTURN = true;
        toolkit::Vibration& vibration = toolkit::Vibration::instance();
        if (!_muteVibration && !_vibratedOnce && vibration.isSupported()) {
            vibration.vibrate(100);
            _vibratedOnce = true;
        }
    } else {
        _connection->setAct(-1);
        _bidsBtn->setText(QString());
        Card::MYTURN = false;
        Card::EVENT = QString();
        Card::ALLOWED = std::nullopt;
        _vibratedOnce = false;
    }
    if (const json::array* aux = js::get(o, "aux").if_array()) {
        for (const json::value& x : *aux)
            bids.push_back(json::object{{"event", js::get(x, "event")}, {"label", js::get(x, "label")}});
    }
    // The same choices again keep the list, its selection and its open state.
    if (_args->replaceIfChanged(std::move(bids)) && _bidsList->isVisible()) hideBids();

    _kib = o.as_object().contains("kib");
    _kukuBtn->setEnabled(!_kib);
    _chatInput->setEnabled(!_kib);
    setShown(_bidsBtn, !_kib && _args->length() > 0);

    const json::value& left = js::get(o, "left");
    const bool cardsLeft = left.is_array();
    applyTitle(o, cardsLeft);
    applyCardsLeft(left);
    const json::value& red5 = js::get(o, "red5");
    if (js::truthy(red5)) _deckComp->setGameNumber(toolkit::shownText(red5));
}

void Main::applyTitle(const json::value& o, bool cardsLeft) {
    // On a phone held upright the cards-left button needs the title's room.
    if (cardsLeft && _layoutState == PORTRAIT && !_kib && !Trelvan::IS_TABLET) {
        _titleTxt->setText(QString());
        return;
    }
    const json::value& bid = js::get(o, "bid");
    if (js::looseEquals(json::value(_titleTxt->text().toStdString()), bid)) return;
    const QString title = bid.is_null() ? QString("") : toolkit::clip(js::toQString(bid));
    _titleTxt->setText(title);
    _titleTxt->setStyleSheet(Util::isRed(title) ? QStringLiteral("color: #FF9999;")
                                                : QStringLiteral("color: #FFFFFF;"));
}

void Main::applyCardsLeft(const json::value& left) {
    std::array<QString, 4> texts;
    const json::array* cards = left.if_array();
    if (cards) {
        for (const json::value& c : *cards) {
            if (c.is_null()) continue;
            const QString t = js::toQString(c);
            const int i = suitIndex(t.right(1));
            if (i >= 0) texts[std::size_t(i)] += t;
        }
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        _left[i]->setText(texts[i]);
    setShown(_leftBtn, cards != nullptr);
    if (!cards && _leftCallout->isOpen()) _leftCallout->close(false);
}

void Main::handleAction(const TrelEvent& e, QObject* source) {
    if (e.event() == TrelEvent::MISERE || e.event() == TrelEvent::MISERE2) {
        // Nothing goes out before the player confirms.
        _bidsList->clearSelection();
        _bidsList->setCurrentIndex(QModelIndex());
        toolkit::Callout* confirm =
            e.event() == TrelEvent::MISERE ? static_cast<toolkit::Callout*>(_confirmMisere) : _confirmMisere2;
        confirm->open(_deckComp, true);
    } else {
        fetch(e.event(), e.arg());
    }
    if (source == _bidsList) {
        hideBids();
    } else if (source == _deckComp) {
        _deckComp->skipAnimation(); // the server's answer lays the played card down at once
    } else if (source == _lobbyList) {
        INDEX = _lobbyList->currentIndex().isValid() ? _lobbyList->currentIndex().row() : -1;
    }
}

void Main::handleLeaveCallback(bool commit) {
    if (commit) fetch(TrelEvent::LEAVE);
}

void Main::handleMisereCallback(bool commit) {
    if (commit) fetch(TrelEvent::MISERE);
}

void Main::handleMisere2Callback(bool commit) {
    if (commit) fetch(TrelEvent::MISERE2);
}

} // namespace views
