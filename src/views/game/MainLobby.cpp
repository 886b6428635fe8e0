// The lobby: the seven lobby operations, the table filters, the title and filter labels with their
// counts, and the scroll back to the table last joined.
#include "app/Texts.h"
#include "app/Trelvan.h"
#include "views/game/Main.h"

#include <QLabel>
#include <QListView>
#include <QRadioButton>
#include <QTimer>

namespace json = boost::json;

namespace views {

void Main::resetLobby(const json::value& ids) {
    if (_users.reset(ids)) updateLabels();
}

void Main::addLobby(const json::value& value) {
    if (_users.add(value)) updateLabels();
}

void Main::removeLobby(const json::value& id) {
    if (_users.remove(lobbyId(id))) updateLabels();
}

void Main::resetGames(const json::value& tables) {
    _games->resetGames(tables);
    updateLabels();
    // Once the list has laid out its new rows, bring the table last joined back into view.
    QTimer::singleShot(0, this, &Main::restoreIndex);
}

void Main::addGames(const json::value& table) {
    if (_games->addGames(table)) updateLabels();
}

void Main::removeGames(const json::value& id) {
    if (_games->removeGames(lobbyId(id))) updateLabels();
}

void Main::replaceGames(const json::value& table) {
    if (_games->replaceGames(table)) updateLabels();
}

void Main::handleRadio() {
    if (_allBtn->isChecked())
        _games->setFilter(LobbyGames::Filter::None);
    else if (_vacBtn->isChecked())
        _games->setFilter(LobbyGames::Filter::Vacant);
    else if (_fullBtn->isChecked())
        _games->setFilter(LobbyGames::Filter::Full);
}

void Main::updateLabels() {
    // Short labels where room is scarcest: a phone held upright.
    const bool brief = _layoutState == PORTRAIT && !Trelvan::IS_TABLET;
    _titleTxt->setText(localized("main.lobby") + QStringLiteral(": ") + QString::number(_users.size()));
    _radioLabel->setText(brief ? QString("") : localized("navbar.tables"));
    _allBtn->setText(localized("navbar.all") + ' ' + QString::number(_games->allCount()));
    _vacBtn->setText(localized(brief ? "navbar.vacant_short" : "navbar.vacant_long") + ' ' +
                     QString::number(_games->vacantCount()));
    _fullBtn->setText(localized(brief ? "navbar.full_short" : "navbar.full_long") + ' ' +
                      QString::number(_games->fullCount()));
}

void Main::restoreIndex() {
    // Row 0 needs no scroll; a row the list does not have (yet) waits for a later reset.
    if (INDEX < 1 || INDEX >= _games->length()) return;
    _lobbyList->scrollTo(_games->index(INDEX), QAbstractItemView::EnsureVisible);
    INDEX = -1;
}

} // namespace views
