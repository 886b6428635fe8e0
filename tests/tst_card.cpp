// Cards: the card text rules, the artwork lookup and its render cache, and playing a card by
// dragging it with the mouse on an offscreen table.
#include "app/Util.h"
#include "support/TableWindow.h"
#include "table/Artwork.h"
#include "table/Card.h"
#include "table/Deck.h"
#include "table/TableItems.h"

#include <QFile>
#include <QGraphicsDropShadowEffect>
#include <QStandardPaths>
#include <QTest>
#include <memory>

using assets::Artwork;

namespace {

// The colour of the glow a card shows over its destination.
QColor glowColour() {
    // The unique_ptr takes ownership of the effect that GLOW() hands out, so the effect made just
    // to read its colour is deleted here. The static_cast needs that effect to be a drop shadow.
    std::unique_ptr<QGraphicsEffect> glow(Util::GLOW());
    return static_cast<QGraphicsDropShadowEffect*>(glow.get())->color();
}

// A lifted card carries an effect even where a drop would play nothing, so having an effect does
// not mean glowing: the colour decides. A card with no effect gives a null cast and counts as not
// glowing.
bool isGlowing(const Card* card) {
    const auto* effect = qobject_cast<const QGraphicsDropShadowEffect*>(card->graphicsEffect());
    return effect && effect->color() == glowColour();
}

// Looks through the three hands before the table and returns the first visible card whose text
// matches exactly, or null; callers check for null where the card is needed.
Card* findCard(const Deck* deck, const QString& text) {
    for (int i : {Deck::YOU, Deck::LEFT, Deck::RIGHT, Deck::TABLE})
        for (Card* card : deck->hand(i))
            if (card->isVisible() && card->str() == text) return card;
    return nullptr;
}

// A point on the card's left part, clear of the neighbour that overlaps its right part.
QPointF gripOf(const Card* card) {
    // The offset is in the card's own coordinates, so mapToScene applies the card's present scale
    // and rotation. A grip taken before the card moved is out of date.
    return card->mapToScene(-35, 0);
}

} // namespace

// Cards share the turn, the event, the allowed list and the scale through static members, so each
// test starts from init() and sets just what it needs. The drag tests then build a table with
// tableMidGame(), find a card by its text and drive it with press, move and release, reading the
// outcome from the card's state and the window's recorded actions.
class TestCard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Test mode moves the writable standard paths to test directories, so that nothing stored
    // through them mixes with the user's own files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();

    void cardText_data();
    void cardText();
    void newCardShowsTheBackHidden();
    void rankAndSuitWritesKeepTheFace();
    void artworkViewBoxes_data();
    void artworkViewBoxes();
    void everyDrawingHasItsResource();
    void artworkRendersOncePerSize();
    void missingDrawingRendersNothing();

    void drag_data();
    void drag();
    void glowingOnlyWhenLiftedReturnsAtRestSize();
    void pressStopsTheFlightHome();
    void hiddenWhileLiftedGoesHome();

private:
    std::unique_ptr<TableWindow> tableMidGame();
};

// Qt Test runs this before every test function and every data row. Without it the allowed list or
// scale left by one drag row would decide the next.
void TestCard::init() {
    Card::MYTURN = false;
    Card::EVENT = QString();
    // No list at all is a state of its own, the one a played card leaves behind.
    Card::ALLOWED.reset();
    Card::DIR = 0;
    Card::SCALE = 1.0;
}

// Returns null when the window does not show: QVERIFY cannot be used in a function that returns a
// value, so each caller verifies the result itself.
std::unique_ptr<TableWindow> TestCard::tableMidGame() {
    auto window = std::make_unique<TableWindow>();
    if (!window->showAndWait()) return nullptr;
    window->deck->skipAnimation();
    // К♣ in this list is the card that the last row of drag_data() looks up.
    window->deck->updateCards(0, TableWindow::yourTen(), {}, 0, {"7♣", "8♣", "К♣", "9♥", "10♥"}, {}, 5, {},
                              {}, 0, {}, -1);
    return window;
}

// Card texts use the Russian letters В, Д, К and Т, while artwork names use J, Q, K and A. Where a
// row expects QString(), it means null and not merely empty.
void TestCard::cardText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("artwork");
    QTest::addColumn<QString>("rank");
    QTest::addColumn<QString>("suit");
    QTest::newRow("ten of hearts") << "10♥"
                                   << "hearts_10"
                                   << "10"
                                   << "♥";
    QTest::newRow("ace of spades") << "Т♠"
                                   << "spades_A"
                                   << "Т"
                                   << "♠";
    QTest::newRow("jack of clubs") << "В♣"
                                   << "clubs_J"
                                   << "В"
                                   << "♣";
    QTest::newRow("queen of diamonds") << "Д♦"
                                       << "diamonds_Q"
                                       << "Д"
                                       << "♦";
    QTest::newRow("king of diamonds") << "К♦"
                                      << "diamonds_K"
                                      << "К"
                                      << "♦";
    QTest::newRow("seven of spades") << "7♠"
                                     << "spades_7"
                                     << "7"
                                     << "♠";
    // The Latin K looks like the Russian К but is another character: the text still splits into
    // rank and suit, yet finds no drawing.
    QTest::newRow("Latin K is no rank") << "K♦"
                                        << "unknown"
                                        << "K"
                                        << "♦";
    QTest::newRow("Latin B is no rank") << "B♣"
                                        << "unknown"
                                        << "B"
                                        << "♣";
    // Nothing is trimmed: the blank is the last code point, so it becomes the suit and "10♥" the
    // rank.
    QTest::newRow("trailing blank") << "10♥ "
                                    << "unknown"
                                    << "10♥"
                                    << " ";
    QTest::newRow("no such rank 1") << "1♥"
                                    << "unknown"
                                    << "1"
                                    << "♥";
    QTest::newRow("no such rank 11") << "11♠"
                                     << "unknown"
                                     << "11"
                                     << "♠";
    // The split takes one code point off the end whatever it is, so "10hearts" gives "10heart" and
    // "s".
    QTest::newRow("suit word") << "10hearts"
                               << "unknown"
                               << "10heart"
                               << "s";
    // A text of a single code point leaves nothing for a rank, so neither part is set.
    QTest::newRow("suit alone") << "♥"
                                << "unknown" << QString() << QString();
    QTest::newRow("empty") << ""
                           << "unknown" << QString() << QString();
    QTest::newRow("null") << QString() << "unknown" << QString() << QString();
    // The suit is the last code point, even when it takes two UTF-16 units.
    QTest::newRow("emoji suit") << "7\U0001F0A1"
                                << "unknown"
                                << "7"
                                << "\U0001F0A1";
    // Two UTF-16 units but one code point, so it counts as a suit alone. Splitting by QString's
    // size would cut the surrogate pair in half.
    QTest::newRow("one emoji") << "\U0001F0A1"
                               << "unknown" << QString() << QString();
}

// QCOMPARE takes a null and an empty QString as equal, so isNull() is compared separately for the
// text, the rank and the suit.
void TestCard::cardText() {
    QFETCH(QString, text);
    Card card(text);
    QCOMPARE(card.str(), text);
    QCOMPARE(card.str().isNull(), text.isNull());
    QTEST(card.artwork(), "artwork");
    QTEST(Card::artworkName(text), "artwork");
    QFETCH(QString, rank);
    QFETCH(QString, suit);
    QCOMPARE(card.rank(), rank);
    QCOMPARE(card.rank().isNull(), rank.isNull());
    QCOMPARE(card.suit(), suit);
    QCOMPARE(card.suit().isNull(), suit.isNull());
}

void TestCard::newCardShowsTheBackHidden() {
    // Set before the card is built, and different from init()'s 1.0, so the scale check below
    // shows that the constructor reads it.
    Card::SCALE = 0.45;
    Card card;
    QVERIFY(card.str().isNull());
    QCOMPARE(card.artwork(), QStringLiteral("unknown"));
    QVERIFY(!card.isVisible());
    QCOMPARE(card.pos(), QPointF(-100, -150));
    QCOMPARE(card.scale(), 0.45);
    QCOMPARE(Card::getSprite("hearts_Q"), QStringLiteral("hearts_Q"));
    // A banknote has a drawing of its own, but getSprite() does not accept it as a card's face.
    // Names are also matched by case, as the next check shows.
    QCOMPARE(Card::getSprite("dollar100"), QStringLiteral("unknown"));
    QCOMPARE(Card::getSprite("hearts_q"), QStringLiteral("unknown"));
}

// setSuit() and setRank() change the text alone. Here 7♠ becomes 7♥ and then Т♥ while the face
// stays spades_7, and setStr() redraws only when its text differs from the present one, so
// setStr("Т♥") keeps the old face too.
void TestCard::rankAndSuitWritesKeepTheFace() {
    Card card("7♠");
    card.setSuit("♥");
    QCOMPARE(card.str(), QStringLiteral("7♥"));
    card.setRank("Т");
    QCOMPARE(card.str(), QStringLiteral("Т♥"));
    QCOMPARE(card.artwork(), QStringLiteral("spades_7"));
    card.setStr("Т♥");
    QCOMPARE(card.artwork(), QStringLiteral("spades_7")); // the same text: nothing is redrawn
    card.setStr("Д♥");
    QCOMPARE(card.artwork(), QStringLiteral("hearts_Q"));
}

// The rows name 32 faces, the unknown card, 5 notes and 2 avatars: the 40 drawings that
// everyDrawingHasItsResource() counts. A drawing added to the artwork changes that count and wants
// a row here.
void TestCard::artworkViewBoxes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("package");
    QTest::addColumn<QSizeF>("viewBox");
    for (const char* suit : {"spades", "clubs", "diamonds", "hearts"})
        for (const char* rank : {"7", "8", "9", "10", "J", "Q", "K", "A"}) {
            const QString name = QString::fromLatin1(suit) + '_' + QString::fromLatin1(rank);
            QTest::newRow(qPrintable(name)) << name << "ru" << QSizeF(700, 525);
        }
    QTest::newRow("unknown") << "unknown"
                             << "ru" << QSizeF(550, 400);
    for (const char* note : {"dollar1", "dollar10", "dollar100", "dollar1000", "dollar10000"})
        QTest::newRow(note) << note << "money" << QSizeF(550, 400);
    QTest::newRow("male_happy") << "male_happy"
                                << "avatars" << QSizeF(105.676, 139.402);
    QTest::newRow("female_happy") << "female_happy"
                                  << "avatars" << QSizeF(107.051, 141.064);
}

// The proportion check is rounded: twice the height over the width must round to 3, so ratios from
// 1.25 up to just under 1.75 pass. It covers the unknown card too, whose package is also "ru".
void TestCard::artworkViewBoxes() {
    QFETCH(QString, name);
    const assets::Drawing* drawing = Artwork::find(name);
    QVERIFY(drawing);
    QTEST(drawing->package, "package");
    QTEST(drawing->viewBox, "viewBox");
    // A card's picture is 2 wide by 3 high inside its view box.
    if (drawing->package == u"ru")
        QCOMPARE(qRound(drawing->content.height() / drawing->content.width() * 2), 3);
}

void TestCard::everyDrawingHasItsResource() {
    QCOMPARE(Artwork::all().size(), 40);
    for (const assets::Drawing& drawing : Artwork::all())
        QVERIFY2(QFile::exists(drawing.resource), qPrintable(drawing.resource));
}

void TestCard::artworkRendersOncePerSize() {
    // Another test may already have rendered this drawing at this size; a cached image would spoil
    // the count below.
    Artwork::clearCache();
    // The count is not assumed to start at zero, so the checks compare against this reading.
    const quint64 before = Artwork::renderCount();
    const QImage first = Artwork::image("hearts_10", QSize(45, 68), 1.0);
    QCOMPARE(first.size(), QSize(45, 68));
    // A face is a card: opaque in its middle.
    QCOMPARE(qAlpha(first.pixel(22, 34)), 255);
    Artwork::image("hearts_10", QSize(45, 68), 1.0);
    QCOMPARE(Artwork::renderCount(), before + 1);
    Artwork::image("hearts_10", QSize(113, 169), 1.0);
    Artwork::image("hearts_10", QSize(45, 68), 2.0);
    // One render for the first image, none for its repeat, one for the larger size and one for the
    // same size at 2.0: the size and the last argument both tell cache entries apart.
    QCOMPARE(Artwork::renderCount(), before + 3);
}

// An unknown name gives a transparent image of the size asked for, while an empty size gives a
// null image even for a drawing that exists.
void TestCard::missingDrawingRendersNothing() {
    const QImage image = Artwork::image("no_such_drawing", QSize(10, 15), 1.0);
    QCOMPARE(image.size(), QSize(10, 15));
    QCOMPARE(qAlpha(image.pixel(5, 7)), 0);
    QVERIFY(Artwork::image("hearts_10", QSize(0, 15), 1.0).isNull());
}

// A card is played when it is my turn, the list holds its text, and the drop changes whether it
// lies on the zone: onto it from outside, or off it from inside. Each refused row breaks one of
// these conditions.
void TestCard::drag_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("myTurn");
    QTest::addColumn<bool>("hasAllowed");
    QTest::addColumn<bool>("startsOnZone");
    QTest::addColumn<bool>("releasedOnZone");
    QTest::addColumn<bool>("played");
    QTest::newRow("allowed, dropped on the zone") << "7♠" << true << true << false << true << true;
    QTest::newRow("not allowed") << "9♠" << true << true << false << true << false;
    QTest::newRow("not my turn") << "7♠" << false << true << false << true << false;
    // 8♠ would be in the list, so it is the missing list that refuses it.
    QTest::newRow("nothing allowed after a play") << "8♠" << true << false << false << true << false;
    QTest::newRow("released off the zone") << "7♠" << true << true << false << false << false;
    QTest::newRow("lying on the zone, dragged off") << "7♠" << true << true << true << false << true;
    QTest::newRow("lying on the zone, released on it") << "7♠" << true << true << true << true << false;
    QTest::newRow("opponent's open card") << "К♣" << true << true << false << true << true;
}

// Every row lifts and moves its card alike; the turn and the list decide only the glow and what
// the release does. After the release the lift is undone in both outcomes, then a played card is
// checked for its one action and a refused one for its flight home.
void TestCard::drag() {
    QFETCH(QString, text);
    QFETCH(bool, startsOnZone);
    QFETCH(bool, releasedOnZone);
    QFETCH(bool, played);
    auto window = tableMidGame();
    QVERIFY(window);
    Card* card = findCard(window->deck, text);
    QVERIFY(card);
    const QPointF zone = window->deck->middle()->sceneBoundingRect().center();
    // Moved before the home position is read, so that home is on the zone for these rows.
    if (startsOnZone) card->place(int(zone.x()), int(zone.y()));
    const QPointF home = card->pos();
    const qreal homeRotation = card->rotation();
    const qreal homeZ = card->zValue();

    QFETCH(bool, myTurn);
    QFETCH(bool, hasAllowed);
    Card::MYTURN = myTurn;
    Card::EVENT = TrelEvent::PLAY;
    if (hasAllowed) Card::ALLOWED = QStringList{"7♠", "8♠", "К♣"};
    // A refused drop must leave the list as it was, while a played card clears it.
    const auto allowedBefore = Card::ALLOWED;

    const QPointF grip = gripOf(card);
    window->press(grip);
    QCOMPARE(card->scale(), Card::SCALE * Card::LIFT);
    QVERIFY(card->zValue() > window->deck->trickCard(Deck::RIGHT)->zValue());
    QVERIFY(card->graphicsEffect());

    // Move so that the card's centre lands on the target.
    const QPointF target = releasedOnZone ? zone : QPointF(60, 120);
    // The card keeps its offset from the finger. With the card at (200, 400), the grip at (170,
    // 400) and the target (60, 120), the offset is (30, 0) and the finger goes to (30, 120).
    const QPointF finger = target - (card->pos() - grip);
    window->move(finger);
    QVERIFY(qAbs(card->pos().x() - target.x()) <= 1 && qAbs(card->pos().y() - target.y()) <= 1);
    // The glow announces the play before the release, also for a card being dragged off the zone.
    QCOMPARE(isGlowing(card), played);
    window->release(finger);

    QCOMPARE(card->scale(), Card::SCALE);
    QVERIFY(!card->graphicsEffect());
    QCOMPARE(card->zValue(), homeZ);
    if (played) {
        QCOMPARE(window->actions.size(), 1);
        QCOMPARE(window->actions.first().first, QStringLiteral("PLAY"));
        QCOMPARE(window->actions.first().second, text);
        // With the list gone, no second card can be played until a new one is set.
        QVERIFY(!Card::ALLOWED.has_value());
        QVERIFY(!card->isFlying()); // it stays where it was dropped until the next table state
        QVERIFY(qAbs(card->pos().x() - target.x()) <= 1);
        return;
    }
    QVERIFY(window->actions.isEmpty());
    QCOMPARE(Card::ALLOWED, allowedBefore);
    QVERIFY(card->isFlying());
    QCOMPARE(card->flightDuration(), Card::PUT_BACK_MS);
    // Jumps to the end of the flight instead of waiting for it.
    card->flight().finish();
    QVERIFY(!card->isFlying());
    QCOMPARE(card->pos(), home);
    QCOMPARE(card->rotation(), homeRotation);
}

// The glow is judged by the enlarged card but the drop by the card at rest size, so a glowing card
// can still go home unplayed.
void TestCard::glowingOnlyWhenLiftedReturnsAtRestSize() {
    auto window = tableMidGame();
    QVERIFY(window);
    Card::MYTURN = true;
    Card::EVENT = TrelEvent::PLAY;
    Card::ALLOWED = QStringList{"7♠"};
    Card* card = findCard(window->deck, "7♠");
    const QRectF zone = window->deck->middle()->sceneBoundingRect();

    QPointF grip = gripOf(card);
    window->press(grip);
    // Put the card's centre left of the zone, where the enlarged card reaches over the zone's edge
    // but the card at rest size does not.
    const QRectF lifted = card->sceneBoundingRect();
    const double liftedHalf = lifted.width() / 2, restHalf = liftedHalf / Card::LIFT;
    // Halfway between the two reaches. If the halves were 60 and 50, the centre would stand 55
    // left of the zone: the lifted card reaches 5 over the edge, the resting one stops 5 short.
    const QPointF centre(zone.left() - (liftedHalf + restHalf) / 2, zone.center().y());
    const QPointF finger = centre - (card->pos() - grip);
    window->move(finger);
    QVERIFY(isGlowing(card));
    window->release(finger);
    QVERIFY(window->actions.isEmpty());
    QVERIFY(card->isFlying());
}

// init() left MYTURN false, so the first release plays nothing and starts the flight that the
// second press has to stop.
void TestCard::pressStopsTheFlightHome() {
    auto window = tableMidGame();
    QVERIFY(window);
    Card* card = findCard(window->deck, "9♠");
    const QPointF grip = gripOf(card);
    window->press(grip);
    window->move(QPointF(180, 100));
    window->release(QPointF(180, 100));
    QVERIFY(card->isFlying());
    // The grip is worked out again because the card has left the place where it was first pressed.
    window->press(gripOf(card));
    QCOMPARE(card->scale(), Card::SCALE * Card::LIFT);
    QVERIFY(!card->isFlying());
    window->release(gripOf(card));
}

// Hiding the card must undo the lift by itself, without waiting for the mouse: the release comes
// only afterwards and must not play anything.
void TestCard::hiddenWhileLiftedGoesHome() {
    auto window = tableMidGame();
    QVERIFY(window);
    Card* card = findCard(window->deck, "9♠");
    const qreal homeZ = card->zValue();
    window->press(gripOf(card));
    QCOMPARE(card->scale(), Card::SCALE * Card::LIFT);
    window->deck->hideAll(); // a new table state arrives during the drag
    QCOMPARE(card->scale(), Card::SCALE);
    QCOMPARE(card->zValue(), homeZ);
    QVERIFY(!card->graphicsEffect());
    window->release(QPointF(180, 100));
    QVERIFY(window->actions.isEmpty());
}

// Creates the QApplication that the widgets need and runs the private slots in their declared
// order. As the class with Q_OBJECT is defined in this source file, its moc output has to be
// included below under the file's own name.
QTEST_MAIN(TestCard)
#include "tst_card.moc"
