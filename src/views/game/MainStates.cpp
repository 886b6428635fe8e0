// The view states (connecting, lobby, game), the panels over the main component (chat, score sheet,
// bids list), the orientation, the device keys and leaving.
#include "app/Texts.h"
#include "app/TrelEvent.h"
#include "app/Trelvan.h"
#include "renderers/MultiLine.h"
#include "table/Deck.h"
#include "table/Score.h"
#include "table/User.h"
#include "toolkit/BusyIndicator.h"
#include "toolkit/Callout.h"
#include "toolkit/Navigator.h"
#include "views/game/Confirm.h"
#include "views/game/Main.h"
#include "views/game/TableLists.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QToolButton>

namespace views {

void Main::setShown(QWidget* w, bool shown) {
    // A hidden widget leaves no gap in its layout.
    w->setVisible(shown);
}

void Main::setState(const QString& v) {
    if (v == _state && v.isNull() == _state.isNull()) return;
    _state = v;
    _games->clear();
    _users.clear();
    _args->clear();
    _deckComp->hideAll();
    // An open question closes without an answer, so nothing is sent for it.
    for (toolkit::Callout* confirm :
         {static_cast<toolkit::Callout*>(_confirmLeave), static_cast<toolkit::Callout*>(_confirmMisere),
          static_cast<toolkit::Callout*>(_confirmMisere2)})
        if (confirm->isOpen()) confirm->close(false);
    hideBtns();
    hideComps();

    const char* titleKey = nullptr;
    if (v == STATE_CONNECTING) {
        titleKey = "main.connecting";
        renderers::MultiLine::IN_LOBBY = false;
        setShown(_busy, true);
        setShown(_logo, true);
        setShown(_backBtn, !Trelvan::VIEWING_PROFILE);
    } else if (v == STATE_IN_LOBBY) {
        titleKey = "main.lobby";
        renderers::MultiLine::IN_LOBBY = true;
        Trelvan::VIEWING_PROFILE = false;
        for (QWidget* w : {static_cast<QWidget*>(_backBtn), static_cast<QWidget*>(_chatBtn), _lobbyGroup})
            setShown(w, true);
        _kukuBtn->setEnabled(true);
        _chatInput->setEnabled(true);
    } else if (v == STATE_IN_GAME) {
        titleKey = "main.game";
        renderers::MultiLine::IN_LOBBY = false;
        Trelvan::VIEWING_PROFILE = false;
        for (QWidget* w : {static_cast<QWidget*>(_backBtn), static_cast<QWidget*>(_chatBtn),
                           static_cast<QWidget*>(_scoreBtn), static_cast<QWidget*>(_deckComp)})
            setShown(w, true);
    } else {
        return;
    }
    _titleTxt->setText(localized(titleKey));
    _titleTxt->setStyleSheet(QStringLiteral("color: #FFFFFF;"));
}

void Main::hideBtns() {
    for (QToolButton* b : {_backBtn, _bidsBtn, _chatBtn, _leftBtn, _scoreBtn})
        setShown(b, false);
    // The cards-left list goes with its button.
    if (_leftCallout->isOpen()) _leftCallout->close(false);
}

void Main::hideComps() {
    for (QWidget* w : {static_cast<QWidget*>(_busy), _logo, _lobbyGroup, static_cast<QWidget*>(_deckComp),
                       static_cast<QWidget*>(_bidsList), static_cast<QWidget*>(_scoreComp), _chatGroup})
        setShown(w, false);
}

void Main::showComps() {
    if (_state == STATE_IN_LOBBY)
        setShown(_lobbyGroup, true);
    else if (_state == STATE_IN_GAME)
        setShown(_deckComp, true);
}

void Main::showPanel(QWidget* panel) {
    hideComps();
    // A tablet has the room to keep the main component beside the panel.
    if (Trelvan::IS_TABLET) showComps();
    setShown(panel, true);
}

void Main::hidePanel(QWidget* panel) {
    showComps();
    setShown(panel, false);
}

void Main::showChat() {
    showPanel(_chatGroup);
    scrollChat();
}

void Main::hideChat() {
    hidePanel(_chatGroup);
    clearChat();
}

void Main::toggleChat() {
    _chatGroup->isVisible() ? hideChat() : showChat();
}

void Main::showScore() {
    showPanel(_scoreComp);
    _scoreComp->commitProperties();
    _scoreComp->shake();
}

void Main::hideScore() {
    hidePanel(_scoreComp);
}

void Main::toggleScore() {
    _scoreComp->isVisible() ? hideScore() : showScore();
}

void Main::showBids() {
    showPanel(_bidsList);
}

void Main::hideBids() {
    hidePanel(_bidsList);
}

void Main::toggleBids() {
    _bidsList->isVisible() ? hideBids() : showBids();
}

void Main::handleResize() {
    _layoutState = layoutStateFor(size());
    _content->setDirection(_layoutState == PORTRAIT ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    if (_state == STATE_IN_LOBBY) {
        updateLabels();
    } else if (_layoutState == PORTRAIT && _titleTxt->text() == QStringLiteral("Мизер") && !_kib &&
               !Trelvan::IS_TABLET) {
        _titleTxt->setText(QString());
    }
}

void Main::handleBackKey(bool* handled) {
    // Every Back is this view's, on its release: in a game the navigator must not go back by
    // itself, and elsewhere handleLeave goes back one view, so the key is never also the
    // navigator's.
    *handled = true;
    handleLeave();
}

void Main::handleMenuKey(bool* handled) {
    if (_state != STATE_IN_GAME) return;
    *handled = true;
    toggleScore();
}

void Main::handleLeave() {
    if (_leftCallout->isOpen()) {
        _leftCallout->close(false);
    } else if (_chatGroup->isVisible()) {
        hideChat();
    } else if (_scoreComp->isVisible()) {
        hideScore();
    } else if (_bidsList->isVisible()) {
        hideBids();
    } else if (_state == STATE_IN_GAME) {
        // Leave without asking when nothing is lost by it: a spectator, a finished pool, or an
        // opponent's seat that is empty or dark.
        const User* left = _deckComp->_user[Deck::LEFT];
        const User* right = _deckComp->_user[Deck::RIGHT];
        if (_kib || _scoreComp->finished() || !left->isVisible() || left->dark() || !right->isVisible() ||
            right->dark())
            fetch(TrelEvent::LEAVE);
        else
            _confirmLeave->open(_deckComp, true);
    } else if (_state == STATE_CONNECTING && Trelvan::VIEWING_PROFILE) {
        _titleTxt->setText(localized("main.connecting"));
    } else if (toolkit::Navigator* nav = navigator()) {
        nav->popView();
    }
}

void Main::releaseProfileGuard() {
    // Back from a profile, the view at first stays put on Back, so that a second press meant for
    // the profile does not leave the table. Once the connection has failed, or no lobby or table
    // came within ten seconds, the player may leave again.
    if (!isActive() || !Trelvan::VIEWING_PROFILE || _state != STATE_CONNECTING) return;
    Trelvan::VIEWING_PROFILE = false;
    setShown(_backBtn, true);
}

} // namespace views
