// Renders the card table in the middle of a game to PNG files, portrait (360 × 640) and landscape
// (640 × 360), with the talon at mid-height and higher, a trick being played, and a card lifted
// and glowing over the drop zone.
// Usage (from the repository):
//   QT_QPA_PLATFORM=offscreen TRELVAN_CONFIG=tests/fixtures/test.ini
//   build/bin/shots_table [output folder, default screenshots/table]
#include "app/Trelvan.h"
#include "support/ShotsFolder.h"
#include "table/Card.h"
#include "table/Deck.h"
#include "table/User.h"
#include "toolkit/LocalStore.h"

#include <QApplication>
#include <QDir>
#include <QTest>

namespace {

const QStringList YOUR_TEN{"7♠", "9♠", "В♠", "Т♠", "8♦", "Д♦", "Т♦", "10♣", "К♥", "Т♥"};
// Listed clubs before diamonds: the rows still lie by suit, each over the one above it.
const QStringList RIGHT_OPEN{"К♠", "7♣", "В♣", "7♦", "9♦", "10♦", "9♥", "10♥"};

struct Shot {
    QString name;
    QSize size;
    bool talonHigher;
    enum Scene { Talon, Trick, Lifted } scene;
};

// The seats stay hidden: they show their players once the table view gives them seat records.
void hideSeats(Deck& deck) {
    for (User* seat : deck._user)
        seat->setUserid(QString());
}

void play(Deck& deck, Shot::Scene scene) {
    deck.setGameNumber("17");
    switch (scene) {
    case Shot::Talon:
        // Bidding is over: the talon lies open; the hands are full.
        deck.updateCards(0, YOUR_TEN, {}, 10, {}, {}, 10, {}, {}, 0, {"В♦", "8♥"}, -1);
        break;
    case Shot::Trick:
    case Shot::Lifted:
        // Later: the right opponent whists with open cards; two cards of the trick lie.
        deck.updateCards(0, YOUR_TEN.mid(0, 8), {}, 8, {}, "Д♠", 0, RIGHT_OPEN, "8♠", 0, {}, -1);
        break;
    }
}

// Presses the local player's card and drags it over the drop zone, as a player about to play it.
void lift(Deck& deck) {
    Card::MYTURN = true;
    Card::EVENT = QStringLiteral("PLAY");
    Card::ALLOWED = QStringList{"7♠", "9♠", "В♠", "Т♠"};
    Card* card = deck.hand(Deck::YOU)[3];
    const QPointF grip = card->mapToScene(-30, 0);
    QTest::mousePress(deck.viewport(), Qt::LeftButton, {}, deck.mapFromScene(grip));
    const QPointF zone = Card::MIDDLE->sceneBoundingRect().center();
    const QPointF finger = zone - (card->pos() - grip) + QPointF(6, 10);
    QTest::mouseMove(deck.viewport(), deck.mapFromScene((grip + finger) / 2));
    QTest::mouseMove(deck.viewport(), deck.mapFromScene(finger));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QDir out = screenshotsFolder(argc, argv, QStringLiteral("screenshots/table"));

    const QList<Shot> shots{
        {"portrait_talon", {360, 640}, false, Shot::Talon},
        {"portrait_talon_higher", {360, 640}, true, Shot::Talon},
        {"landscape_talon", {640, 360}, false, Shot::Talon},
        {"landscape_talon_higher", {640, 360}, true, Shot::Talon},
        {"portrait_trick", {360, 640}, false, Shot::Trick},
        {"portrait_lifted", {360, 640}, false, Shot::Lifted},
        {"landscape_lifted", {640, 360}, true, Shot::Lifted},
    };
    int failures = 0;
    for (const Shot& shot : shots) {
        Trelvan::SO().set("TALON_HIGHER", shot.talonHigher);
        Deck deck;
        deck.resize(shot.size);
        deck.show();
        if (!QTest::qWaitForWindowExposed(&deck)) {
            ++failures;
            continue;
        }
        hideSeats(deck);
        deck.skipAnimation();
        play(deck, shot.scene);
        if (shot.scene == Shot::Lifted) lift(deck);
        const QString file = out.filePath("table_" + shot.name + ".png");
        if (!deck.grab().save(file)) ++failures;
    }
    return failures == 0 ? 0 : 1;
}
