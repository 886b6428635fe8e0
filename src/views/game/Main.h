#pragma once

#include "toolkit/View.h"
#include "views/game/Lobby.h"

#include <QDate>
#include <QString>
#include <array>
#include <boost/json/value.hpp>
#include <string_view>

class Deck;
class QBoxLayout;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QListView;
class QRadioButton;
class QToolButton;
class Score;
class TrelEvent;

namespace toolkit {
class BusyIndicator;
class Callout;
} // namespace toolkit

namespace views {

class BidsModel;
class ChatModel;
class ConfirmLeave;
class ConfirmMisere;
class ConfirmMisere2;
class MainConnection;

// The table view: the lobby, the card table and their panels in one screen, pushed by a sign-in
// view with the player's sign-in record as its data. While it is active it keeps one connection to
// the game server (MainConnection), applies every server message (lobby changes, the table state,
// chat lines) and sends the player's choices back.
//
// The implementation is split by concern: Main.cpp runs the view's activation and its connection;
// MainLayout.cpp builds its components; MainDispatcher.cpp applies server messages and the player's
// commands; MainLobby.cpp the lobby operations, filters and labels; MainChat.cpp the chat;
// MainStates.cpp the view states, panels, keys and leaving.
class Main : public toolkit::View {
    Q_OBJECT
public:
    static inline const QString STATE_CONNECTING = QStringLiteral("CONNECTING");
    static inline const QString STATE_IN_LOBBY = QStringLiteral("IN_LOBBY");
    static inline const QString STATE_IN_GAME = QStringLiteral("IN_GAME");
    static inline const QString TYPE_BID = QStringLiteral("bid");
    static inline const QString TYPE_CARD = QStringLiteral("card");
    static inline const QString TYPE_SERVER = QStringLiteral("server");
    // The text sent by the kuku button, and the text whose arrival plays the kuku sound.
    static inline const QString KUKU_TEXT = QStringLiteral("Ку-ку!");
    // The two sounds: a chat line calling "Ку-ку!", and the last even seconds of the player's move.
    static inline const QString KUKU = QStringLiteral(":/sounds/kuku.wav");
    static inline const QString BEEP = QStringLiteral(":/sounds/beep.wav");
    // Longest chat line the player may send.
    static constexpr int MAX_CHAT = 1000;

    // Message key to the lobby operation that takes its value; the first key whose value is truthy
    // wins and ends the message.
    using LobbyMethod = void (Main::*)(const boost::json::value&);
    static const std::array<std::pair<std::string_view, LobbyMethod>, 7> LOBBY_METHODS;
    // Suit symbol to the index of its cards-left label.
    static int suitIndex(const QString& suit);
    // The lobby row of the last table joined from the lobby list, for the whole run; -1 for none.
    static inline int INDEX = -1;
    // The day the class was first set up in this run; Saturday shows the weekend logo.
    static QDate TODAY();

    explicit Main(QWidget* parent = nullptr);
    ~Main() override;

    // --- Messages and commands (MainDispatcher.cpp) ---
    void update(const boost::json::value& o);
    // A command from the lobby list, the bids list or the card table (source).
    void handleAction(const TrelEvent& e, QObject* source);
    void handleLeaveCallback(bool commit);
    void handleMisereCallback(bool commit);
    void handleMisere2Callback(bool commit);
    // Sends one command; a null arg sends none. Never fails.
    void fetch(const QString& event, const QString& arg = QString());
    // Closes the connection; with reconnect, tries again a second later.
    void disconnect(bool reconnect = false);

    // --- Lobby (MainLobby.cpp) ---
    void resetLobby(const boost::json::value& ids);
    void addLobby(const boost::json::value& value);
    void removeLobby(const boost::json::value& id);
    void resetGames(const boost::json::value& tables);
    void addGames(const boost::json::value& table);
    void removeGames(const boost::json::value& id);
    void replaceGames(const boost::json::value& table);
    static bool vacantGame(const TableEntry& entry) { return LobbyGames::vacantGame(entry); }
    static bool fullGame(const TableEntry& entry) { return LobbyGames::fullGame(entry); }
    void handleRadio();
    void updateLabels();
    void restoreIndex();

    // --- Chat (MainChat.cpp) ---
    void handleChat(const boost::json::value& chat);
    void scrollChat();
    void handleEnter();
    void clearChat();
    void handleKuku();

    // --- States, panels and keys (MainStates.cpp) ---
    QString state() const { return _state; }
    void setState(const QString& v);
    QString layoutState() const { return _layoutState; }
    void hideBtns();
    void hideComps();
    void showComps();
    void showChat();
    void hideChat();
    void toggleChat();
    void showScore();
    void hideScore();
    void toggleScore();
    void showBids();
    void hideBids();
    void toggleBids();
    void handleResize();
    // The device keys, on their release: Back leaves or closes (always handled here), Menu toggles
    // the score sheet in a game.
    void handleBackKey(bool* handled);
    void handleMenuKey(bool* handled);
    void handleLeave();

    // Read access for tests, benchmarks and screenshots.
    MainConnection* connection() const { return _connection; }
    LobbyGames* games() const { return _games; }
    const LobbyPlayers& users() const { return _users; }
    BidsModel* args() const { return _args; }
    ChatModel* buffer() const { return _buffer; }
    bool kib() const { return _kib; }
    int act() const;
    QToolButton* backBtn() const { return _backBtn; }
    QLabel* titleTxt() const { return _titleTxt; }
    toolkit::BusyIndicator* busy() const { return _busy; }
    QToolButton* leftBtn() const { return _leftBtn; }
    toolkit::Callout* leftCallout() const { return _leftCallout; }
    QLabel* left(int i) const { return _left.at(std::size_t(i)); }
    QToolButton* scoreBtn() const { return _scoreBtn; }
    QToolButton* chatBtn() const { return _chatBtn; }
    QToolButton* bidsBtn() const { return _bidsBtn; }
    QWidget* logo() const { return _logo; }
    QWidget* lobbyGroup() const { return _lobbyGroup; }
    QLabel* radioLabel() const { return _radioLabel; }
    QRadioButton* allBtn() const { return _allBtn; }
    QRadioButton* vacBtn() const { return _vacBtn; }
    QRadioButton* fullBtn() const { return _fullBtn; }
    QListView* lobbyList() const { return _lobbyList; }
    Deck* deckComp() const { return _deckComp; }
    QListView* bidsList() const { return _bidsList; }
    Score* scoreComp() const { return _scoreComp; }
    QWidget* chatGroup() const { return _chatGroup; }
    QListView* chatList() const { return _chatList; }
    QLineEdit* chatInput() const { return _chatInput; }
    QToolButton* kukuBtn() const { return _kukuBtn; }
    ConfirmLeave* confirmLeave() const { return _confirmLeave; }
    ConfirmMisere* confirmMisere() const { return _confirmMisere; }
    ConfirmMisere2* confirmMisere2() const { return _confirmMisere2; }

protected:
    void init() override;
    void onActivate() override;
    void onDeactivate() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Construction (MainLayout.cpp).
    void buildActionBar();
    void buildContent();
    void applyFontSize();

    // Table state parts (MainDispatcher.cpp).
    void applyTable(const boost::json::value& o);
    void applyTitle(const boost::json::value& o, bool cardsLeft);
    void applyCardsLeft(const boost::json::value& left);
    // The guard that keeps the view after a return from a profile ends once the connection
    // has failed or taken long (MainStates.cpp).
    void releaseProfileGuard();
    // One panel (chat, score sheet, bids list) over the main component, and back (MainStates.cpp).
    void showPanel(QWidget* panel);
    void hidePanel(QWidget* panel);
    static void setShown(QWidget* w, bool shown);

    MainConnection* _connection;
    QString _state;
    QString _layoutState = PORTRAIT;
    bool _kib = false;
    bool _vibratedOnce = false;
    bool _muteVibration = false;

    LobbyGames* _games;
    LobbyPlayers _users;
    BidsModel* _args;
    ChatModel* _buffer;

    ConfirmLeave* _confirmLeave;
    ConfirmMisere* _confirmMisere;
    ConfirmMisere2* _confirmMisere2;

    // Action bar.
    QToolButton* _backBtn = nullptr;
    QLabel* _titleTxt = nullptr;
    toolkit::BusyIndicator* _busy = nullptr;
    QToolButton* _leftBtn = nullptr;
    toolkit::Callout* _leftCallout = nullptr;
    std::array<QLabel*, 4> _left{};
    QToolButton* _scoreBtn = nullptr;
    QToolButton* _chatBtn = nullptr;
    QToolButton* _bidsBtn = nullptr;

    // Content area.
    QBoxLayout* _content = nullptr;
    QWidget* _logo = nullptr;
    QWidget* _lobbyGroup = nullptr;
    QLabel* _radioLabel = nullptr;
    QRadioButton* _allBtn = nullptr;
    QRadioButton* _vacBtn = nullptr;
    QRadioButton* _fullBtn = nullptr;
    QButtonGroup* _filter = nullptr;
    QListView* _lobbyList = nullptr;
    Deck* _deckComp = nullptr;
    QListView* _bidsList = nullptr;
    Score* _scoreComp = nullptr;
    QWidget* _chatGroup = nullptr;
    QListView* _chatList = nullptr;
    QToolButton* _kukuBtn = nullptr;
    QLineEdit* _chatInput = nullptr;
};

} // namespace views
