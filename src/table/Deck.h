#pragma once

#include "table/TableItems.h"
#include "toolkit/Navigator.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <limits>
#include <vector>

class Bubble;
class Card;
class User;

// The card table: the green felt, the local player's hand fanned along an arc at the bottom, the
// opponents' hands in rows at the sides, the two talon places, the three trick places, the seats
// with their speech bubbles, the game number and the invisible drop zone onto which a card is
// dragged to play it. Every size and place follows from the table's own size and is computed
// again when the table is resized or turned.
//
// The table owns a fixed set of 41 cards (twelve per hand, two for the talon, one trick card per
// seat), made once and reused: a table state only gives cards texts, shows, hides and moves them.
class Deck : public TableCanvas {
    Q_OBJECT
public:
    // Hand and seat indices; TABLE is the talon and exists only for the hands and places.
    static constexpr int YOU = 0;
    static constexpr int LEFT = 1;
    static constexpr int RIGHT = 2;
    static constexpr int TABLE = 3;
    // Row of an opponent's open card by suit.
    static const QHash<QString, int>& OFFSET();
    // The felt's shading gradient, from its centre outward.
    static inline const QList<QColor> COLORS{QColor(0xCCCCCC), QColor(0x999999)};
    static inline const QList<double> ALPHAS{1, 1};
    static inline const QList<int> RATIOS{0, 255};

    // Duration of a card's flight: a trick card takes 0.4 s plus 0.3 s for each other trick card
    // already lying; a new talon card 0.5 s.
    static constexpr int TRICK_MS = 400;
    static constexpr int TRICK_STEP_MS = 300;
    static constexpr int TALON_MS = 500;

    struct Place {
        double x = 0;
        double y = 0;
        double rotation = 0;
    };

    explicit Deck(QWidget* parent = nullptr);
    ~Deck() override;

    // "#" followed by s; an empty label for a null or empty s.
    void setGameNumber(const QString& s);
    QString gameNumber() const;

    // Opens the profile of the player at a tapped seat; a seat without a valid id ignores taps.
    // The profile is the view that the table's owner registered with setProfileView; a table
    // without one ignores taps on its seats.
    void toggleInfo(User* seat);
    void setProfileView(toolkit::ViewFactory factory) { _profileView = std::move(factory); }

    // Merges a table state into the hands, the talon and the trick (see DeckUpdate.cpp).
    // A count of 1 or more shows that many backs; below 1 the list is shown. tableFrom names the
    // hand from which new talon backs fly in, or is negative for none.
    void updateCards(int yourCount, const QStringList& yourCards, const QString& yourCard, int leftCount,
                     const QStringList& leftCards, const QString& leftCard, int rightCount,
                     const QStringList& rightCards, const QString& rightCard, int tableCount,
                     const QStringList& tableCards, int tableFrom = -1);
    // The next updateCards lays everything out at once, without flights.
    void skipAnimation();
    void hideHand(int i);
    void hideAll();

    // The layout pass: sizes, places and the felt for a table of w × h, every card laid out at once.
    // A resize of the table runs it.
    void updateDisplayList(double w, double h) override;

    // The seats and speech bubbles of YOU, LEFT and RIGHT; the owning views fill them.
    std::array<User*, 3> _user{};
    std::array<Bubble*, 3> _bubble{};

    // The card pools of YOU, LEFT, RIGHT (12 each) and TABLE (2), and the trick cards of the seats.
    const std::vector<Card*>& hand(int i) const { return _hand.at(i); }
    Card* trickCard(int i) const { return _card.at(i); }
    DropZone* middle() const { return _middle; }
    // Where a flight of seat i starts when its hand cannot give a start, and the trick place of
    // seat i; for TABLE the places of talon slots 1 and 0.
    Place startPlace(int i) const { return {_startX.at(i), _startY.at(i), _startRot.at(i)}; }
    Place endPlace(int i) const { return {_endX.at(i), _endY.at(i), _endRot.at(i)}; }
    bool talonHigher() const { return _talonHigher; }

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;

private:
    void createChildren();
    Card* createCard();

    // Layout (Deck.cpp).
    void scaleCards();
    void drawBG(double w, double h);
    void placeAll();
    void killAllTweens();
    void placeHand(int i);
    void placeCard(Card* card, int n, int i);

    // Table states (DeckUpdate.cpp).
    void updateCard(const QString& text, int i);
    void mergeOpened(const QStringList& cards, int i);
    void mergeClosed(int count, int i, int from = -1);
    void resetHand(const QStringList& cards, int i);
    void findCard(Card* card, int i);
    static quint32 countVisibleCards(const std::vector<Card*>& cards);

    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

    std::array<std::vector<Card*>, 4> _hand;
    // The stacking depth of each pool's first card: a pool's cards were added one after another, so
    // its depths run from there to just below the next pool's.
    std::array<qreal, 4> _handZ{};
    std::array<Card*, 3> _card{};
    std::array<int, 4> _leftOffset{};
    std::array<int, 4> _rightOffset{};
    std::array<double, 4> _startX{}, _startY{}, _startRot{};
    std::array<double, 4> _endX{}, _endY{}, _endRot{};
    bool _animate = false;
    GameNumberLabel* _tf = nullptr;
    DropZone* _middle = nullptr;
    QImage _felt;
    bool _talonHigher = false;
    toolkit::ViewFactory _profileView;
    double _a = NaN;
    double _b = NaN;
    double _p = NaN, _q = NaN, _r = NaN;
    double _width = 0; // the table width of the last layout pass; 0 before the first
};
