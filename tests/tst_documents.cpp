// The website's document readers, fed tables of documents (pure functions, no network): reading a
// reply body, the list envelope, the clipping of the texts each reader shows, and the replay item
// (its kind by bids, what it must hold to be replayed, and what the card table shows after each
// step).
#include "support/ReplayFixtures.h"
#include "toolkit/TextClip.h"
#include "website/documents/Comments.h"
#include "website/documents/Document.h"
#include "website/documents/PlayerRow.h"
#include "website/documents/ReplayItem.h"

#include <QTest>
#include <boost/json.hpp>

namespace json = boost::json;
using replayfixture::allPass;
using replayfixture::handAfter;
using replayfixture::largestDeal;
using replayfixture::misere;
using replayfixture::with;
using website::GameKind;
using website::ReplayItem;
using website::ReplayStep;

namespace {

QStringList tableCards(const ReplayStep& step) {
    QStringList out;
    for (const auto& seat : step.seats)
        out << (seat ? seat->card : QStringLiteral("<none>"));
    return out;
}

// The trick labels in seat order, with the same mark for a seat that is not there.
QStringList trixLabels(const ReplayStep& step) {
    QStringList out;
    for (const auto& seat : step.seats)
        out << (seat ? seat->trix : QStringLiteral("<none>"));
    return out;
}

// The item with one more entry at the end of the array at a JSON pointer.
json::value grown(json::value item, std::string_view pointer, json::value entry) {
    // The item was taken by value, so the caller's deal stays as it was and can serve further
    // rows. The pointer has to name an array that exists.
    item.at_pointer(pointer).as_array().push_back(std::move(entry));
    return item;
}

} // namespace

class TestDocuments : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void listRows_data();
    void listRows();
    void commentTextsAreClipped();
    void playerTextsAreClipped();
    void gameKindByBids_data();
    void gameKindByBids();
    void replayItemInvariants_data();
    void replayItemInvariants();
    void largestDealSteps();
    void replayTextsAreClipped();
    void talonAndDiscard_data();
    void talonAndDiscard();
    void misereSteps_data();
    void misereSteps();
    void posOrderDoesNotMatter();
    void allPassTalonCard_data();
    void allPassTalonCard();
    void missingHandShowsTheDealOnly();
    void seatAbsentFromTheLastTrickPutsNothingDown();
};

// Readable means valid JSON of whatever type; whether the value has a useful shape is left to the
// readers that take it.
void TestDocuments::parse_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("readable");
    QTest::newRow("object") << QByteArray(R"({"data":[]})") << true;
    QTest::newRow("top-level scalar") << QByteArray("7") << true;
    QTest::newRow("top-level null") << QByteArray("null") << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("cut off") << QByteArray(R"({"data":[{"id":"VK)") << false;
    QTest::newRow("HTML") << QByteArray("<html><body>Fatal error</body></html>") << false;
    // A valid beginning is not enough: the whole body has to be one document.
    QTest::newRow("trailing garbage") << QByteArray("{} x") << false;
    // This row and the next fix the nesting limit from both sides: 32 open arrays are still read,
    // 33 are refused.
    QTest::newRow("32 levels") << QByteArray(32, '[') + QByteArray(32, ']') << true;
    QTest::newRow("33 levels") << QByteArray(33, '[') + QByteArray(33, ']') << false;
}

void TestDocuments::parse() {
    QFETCH(QByteArray, body);
    QFETCH(bool, readable);
    // For the body "null" the result holds a JSON null, which is not the same as holding nothing.
    QCOMPARE(website::parseDocument(body).has_value(), readable);
}

// The rows fix the order of choice: "data" if it is an array, otherwise "aaData" if that is one,
// otherwise no list.
void TestDocuments::listRows_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("rows"); // the rows as JSON text; null for none
    QTest::newRow("data") << QByteArray(R"({"data":[{"id":"VK1"}]})") << R"([{"id":"VK1"}])";
    // An empty "data" is already an answer, so the filled "aaData" beside it is ignored.
    QTest::newRow("empty data counts") << QByteArray(R"({"data":[],"aaData":[{"id":"VK1"}]})") << "[]";
    QTest::newRow("data null, aaData") << QByteArray(R"({"data":null,"aaData":[1,2]})") << "[1,2]";
    QTest::newRow("data an object, aaData") << QByteArray(R"({"data":{"0":1},"aaData":[3]})") << "[3]";
    QTest::newRow("aaData alone") << QByteArray(R"({"aaData":[]})") << "[]";
    // A null QString stands for no list at all, as opposed to "[]", a list without rows.
    QTest::newRow("neither an array") << QByteArray(R"({"data":"x","aaData":7})") << QString();
    QTest::newRow("no keys") << QByteArray("{}") << QString();
    // The rows must sit in an envelope: a bare array at the top is not taken as the list.
    QTest::newRow("top-level array") << QByteArray(R"([{"id":"VK1"}])") << QString();
    QTest::newRow("top-level scalar") << QByteArray(R"("data")") << QString();
    QTest::newRow("null") << QByteArray("null") << QString();
}

void TestDocuments::listRows() {
    QFETCH(QByteArray, document);
    QFETCH(QString, rows);
    const auto parsed = website::parseDocument(document);
    // Every document in the table has to parse, since the next step reads through the optional.
    QVERIFY(parsed);
    const boost::json::array* found = website::listRows(*parsed);
    // Tests for null and not for empty, because the text "[]" means that a list was found.
    QCOMPARE(found != nullptr, !rows.isNull());
    if (found) QCOMPARE(QString::fromStdString(boost::json::serialize(*found)), rows);
}

// Three rules are covered: the bids must be an array of exactly three, one misère in whatever
// place decides the game, and all-pass needs three passes. Other sets of three are ordinary.
void TestDocuments::gameKindByBids_data() {
    QTest::addColumn<QByteArray>("bid");
    QTest::addColumn<int>("kind"); // -1: none
    QTest::newRow("misère first") << QByteArray(R"(["Мизер","Пас","Вист"])") << int(GameKind::Misere);
    QTest::newRow("misère last") << QByteArray(R"(["Пас","Пас","Мизер"])") << int(GameKind::Misere);
    QTest::newRow("three passes") << QByteArray(R"(["Пас","Пас","Пас"])") << int(GameKind::AllPass);
    QTest::newRow("a contract") << QByteArray(R"(["7♥","Пас","Вист"])") << int(GameKind::Ordinary);
    // The number 6 is not a pass, so two passes beside it do not make an all-pass game; nor does
    // an entry that is no text make the bids unreadable.
    QTest::newRow("two passes and a number") << QByteArray(R"(["Пас","Пас",6])") << int(GameKind::Ordinary);
    // A bid has to match as a whole: "Мизер!" contains the word and still counts as an ordinary
    // bid.
    QTest::newRow("misère inside a longer text")
        << QByteArray(R"(["Мизер!","Пас","Пас"])") << int(GameKind::Ordinary);
    QTest::newRow("two entries") << QByteArray(R"(["Пас","Пас"])") << -1;
    QTest::newRow("four entries") << QByteArray(R"(["Пас","Пас","Пас","Пас"])") << -1;
    QTest::newRow("a text") << QByteArray(R"("Мизер")") << -1;
    // Empty bytes mean that the item gets no "bid" key.
    QTest::newRow("missing") << QByteArray() << -1;
}

void TestDocuments::gameKindByBids() {
    QFETCH(QByteArray, bid);
    QFETCH(int, kind);
    json::object item;
    // The empty case is kept away from the parser, which would throw on it.
    if (!bid.isEmpty()) item["bid"] = json::parse(bid.toStdString());
    const std::optional<GameKind> got = website::gameKind(item);
    QCOMPARE(got ? int(*got) : -1, kind);
}

void TestDocuments::commentTextsAreClipped() {
    // Decoded first: the text shows as many characters as it can, none of them half an entity.
    std::string about;
    // Each round adds nine characters that decode to the three of "<b>", so 900000 characters come
    // down to 300000. Cutting the raw text at the limit would show only about a third of what
    // fits.
    for (int i = 0; i < 100000; ++i)
        about += "&lt;b&gt;";
    const std::string day(1000000, '1');
    const website::Comment comment = website::readComment(json::object{{"day", day}, {"about", about}});
    QCOMPARE(comment.day, QString::fromStdString(day).left(toolkit::MAX_SHOWN));
    QCOMPARE(comment.about, QStringLiteral("<b>").repeated(100000).left(toolkit::MAX_SHOWN));
    // The longest entity, six characters for one, and the last shown one cut by no reading limit.
    std::string quotes = "x";
    // The leading "x" puts the entities out of step with multiples of six. A raw cut after 12
    // characters, for example, would leave "x", one whole entity and the five characters "&quot"
    // of the next.
    for (int i = 0; i < 100000; ++i)
        quotes += "&quot;";
    QCOMPARE(website::readComment(json::object{{"about", quotes}}).about,
             ("x" + QString(100000, u'"')).left(toolkit::MAX_SHOWN));
}

void TestDocuments::playerTextsAreClipped() {
    // The profile header shows the name and the city; the id and the picture address are not shown.
    const std::string huge(1000000, 'x');
    // Name and city are both a million characters long, so a reader that clips just one of them
    // fails.
    const json::value player = json::object{{"id", "VK1"}, {"name", huge}, {"city", huge}, {"avatar", "a"}};
    const website::PlayerInfo info = website::readPlayer(player);
    QCOMPARE(info.name, QString::fromStdString(huge).left(toolkit::MAX_SHOWN));
    QCOMPARE(info.city, QString::fromStdString(huge).left(toolkit::MAX_SHOWN));
    QCOMPARE(info.id, QStringLiteral("VK1"));
}

// The rows go through the stages an item can reach: not complete, with no seats or steps; complete
// but not drawable, because a position is wrong; drawable with 0 steps, where only the deal can be
// shown; and drawable with its tricks to step through.
void TestDocuments::replayItemInvariants_data() {
    QTest::addColumn<json::value>("item");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<bool>("drawable");
    QTest::addColumn<QList<int>>("seats");
    QTest::addColumn<int>("steps");
    const json::value m = misere();
    const QList<int> all{0, 1, 2};
    QTest::newRow("consistent") << m << true << true << all << 10;
    QTest::newRow("not an object") << json::value("game") << false << false << QList<int>() << 0;
    QTest::newRow("no cards") << with(m, "/cards", nullptr) << false << false << QList<int>() << 0;
    QTest::newRow("cards not an object") << with(m, "/cards", "[]") << false << false << QList<int>() << 0;
    // The third argument of with() is JSON text, so a text value needs its own quotes inside the
    // raw string.
    QTest::newRow("two bids") << with(m, "/bid", R"(["Пас","Пас"])") << false << false << QList<int>() << 0;
    QTest::newRow("pos not an array") << with(m, "/pos", "12") << false << false << QList<int>() << 0;
    QTest::newRow("four ids") << with(m, "/id", R"(["a","b","c","d"])") << false << false << QList<int>()
                              << 0;
    QTest::newRow("no avatars") << with(m, "/avatar", nullptr) << false << false << QList<int>() << 0;
    // Reading the positions stops at the first one out of range: from 0, 3 and a third entry just
    // seat 0 is kept. The item still counts as complete, but it cannot be drawn.
    QTest::newRow("pos 3 in the middle") << with(m, "/pos/1", "3") << true << false << QList<int>{0} << 0;
    QTest::newRow("pos -1 first") << with(m, "/pos/0", "-1") << true << false << QList<int>() << 0;
    // Numbers written as texts are accepted, and the seats keep the order in which they are
    // listed.
    QTest::newRow("pos as texts") << with(m, "/pos", R"(["2","0","1"])") << true << true
                                  << QList<int>{2, 0, 1} << 10;
    // A repeated seat is not refused; both entries stay in the list and the tricks can still be
    // played through.
    QTest::newRow("a seat listed twice")
        << with(m, "/pos", "[0,0,1]") << true << true << QList<int>{0, 0, 1} << 10;
    QTest::newRow("no TRIX") << with(m, "/cards/TRIX", nullptr) << true << true << all << 0;
    QTest::newRow("no WINNER") << with(m, "/cards/WINNER", nullptr) << true << true << all << 0;
    // Tricks and winners belong together by index, so lists of different length leave no steps at
    // all, not even the one that has a winner.
    QTest::newRow("WINNER shorter") << with(m, "/cards/WINNER", R"(["OK3303"])") << true << true << all << 0;
    QTest::newRow("no tricks") << with(with(m, "/cards/TRIX", "[]"), "/cards/WINNER", "[]") << true << true
                               << all << 0;
    // One bad trick takes away all the steps, not only those from trick 3 on.
    QTest::newRow("a trick not an array") << with(m, "/cards/TRIX/3", R"("10♣")") << true << true << all << 0;
    QTest::newRow("a missing hand") << with(m, "/cards/DE2202", nullptr) << true << true << all << 0;
    QTest::newRow("a hand not an array") << with(m, "/cards/OK3303", "{}") << true << true << all << 0;
    // A single unreadable card is less serious than an unreadable hand: all ten steps stay.
    QTest::newRow("a card that is no text")
        << with(m, "/cards/DE2202/0", "[1,2]") << true << true << all << 10;

    // Beyond the largest deal: the title only.
    const json::value l = largestDeal();
    // Seventeen characters, more than a card text may have.
    const char* longCard = R"("12345678901234567")";
    QTest::newRow("the largest deal") << l << true << true << all << int(ReplayItem::MAX_TRICKS);
    // One entry too many makes the whole item incomplete. It is not cut down to the limit, so no
    // seats are left either.
    QTest::newRow("a hand past the deal")
        << grown(l, "/cards/DE2222", "x") << false << false << QList<int>() << 0;
    QTest::newRow("a trick past the deal")
        << grown(l, "/cards/TRIX/5", "x") << false << false << QList<int>() << 0;
    // Tricks and winners grow together here, so their lengths still agree and the number of tricks
    // alone is what refuses the item.
    QTest::newRow("tricks past the deal")
        << grown(grown(l, "/cards/TRIX", json::array{"x"}), "/cards/WINNER", "VK1111") << false << false
        << QList<int>() << 0;
    QTest::newRow("a card text past the deal in a trick")
        << with(l, "/cards/TRIX/3/0", longCard) << false << false << QList<int>() << 0;
    QTest::newRow("a card text past the deal in a hand")
        << with(m, "/cards/OK3303/9", longCard) << false << false << QList<int>() << 0;
    QTest::newRow("a talon card past the deal")
        << with(m, "/cards/TALON/1", longCard) << false << false << QList<int>() << 0;
    // Without winners there would be no steps anyway, yet the item is refused as a whole: the
    // limit on tricks holds whether or not they can be played.
    QTest::newRow("tricks past the deal with no winners")
        << with(grown(l, "/cards/TRIX", json::array{"x"}), "/cards/WINNER", nullptr) << false << false
        << QList<int>() << 0;
}

void TestDocuments::replayItemInvariants() {
    QFETCH(json::value, item);
    const ReplayItem replay = ReplayItem::read(item);
    QTEST(replay.complete(), "complete");
    QTEST(replay.drawable(), "drawable");
    QTEST(replay.seats(), "seats");
    QTEST(replay.steps(), "steps");
    // No step of a broken item reaches past what it holds.
    for (int c : {-1, 0, 1, 11}) {
        // Asks for steps before the first and, for most rows, after the last. The number has to
        // stay within 0 and steps(), also for an item that is not even an object and has none.
        const ReplayStep step = replay.step(c, true);
        QVERIFY(step.number >= 0 && step.number <= replay.steps());
    }
}

void TestDocuments::largestDealSteps() {
    // Trick t holds card t of each hand, and player t % 3 wins it.
    const json::value item = largestDeal();
    const ReplayItem replay = ReplayItem::read(item);
    QCOMPARE(replay.steps(), int(ReplayItem::MAX_TRICKS));
    // Covers the deal, the first tricks, one step further on and the very last, where every hand
    // is empty.
    for (int to : {0, 1, 2, 17, int(ReplayItem::MAX_TRICKS)}) {
        const ReplayStep step = replay.step(to, true);
        QCOMPARE(step.number, to);
        for (int i = 0; i < 3; ++i) {
            const auto& seat = step.seats[std::size_t(i)];
            QVERIFY(seat);
            // The hand before the first trick, used to look up which card each step plays.
            const QStringList dealt = handAfter(item, i, 0);
            QCOMPARE(seat->hand, handAfter(item, i, to));
            QCOMPARE(seat->hand.size(), ReplayItem::MAX_CARDS - to);
            // Step n shows trick n - 1, so after step 1 the card on the table is the first one
            // dealt.
            QCOMPARE(seat->card, to > 0 ? dealt.at(to - 1) : QString());
            // The deal labels a seat with its number in round brackets, later steps with its
            // tricks in square ones. Player i has won every third trick from trick i on: after 17
            // tricks this gives 19 / 3 = 6, 18 / 3 = 6 and 17 / 3 = 5, together 17.
            QCOMPARE(seat->trix, to == 0 ? QStringLiteral("(%1)").arg(i + 1)
                                         : QStringLiteral("[%1]").arg((to + 2 - i) / 3));
            // Only the winner of the trick just shown lists its cards. At step 17 that is trick
            // 16, and 16 % 3 is 1, so seat 1 lists them. These tricks are as long as the limit
            // allows, hence MAX_CARDS.
            QCOMPARE(seat->prev.size(), to > 0 && (to - 1) % 3 == i ? ReplayItem::MAX_CARDS : 0);
        }
    }
}

void TestDocuments::replayTextsAreClipped() {
    // The bottom player's id is a million characters long: it still finds its hand and its trick.
    const std::string longId = "VK" + std::string(1000000, '1');
    json::value item = misere();
    json::object& cards = item.at("cards").as_object();
    cards[longId] = cards.at("VK1001");
    // Winners are named by id, so every trick the bottom player won has to carry the long one too.
    for (json::value& winner : cards.at("WINNER").as_array())
        if (winner == "VK1001") winner = longId;
    item.at("id").as_array().at(0) = longId;
    // A letter outside ASCII takes two bytes in UTF-8, so a limit counted in bytes would show half
    // as many characters as expected here.
    const QString longText(1000000, QChar(u'д'));
    item.as_object()["day"] = longText.toStdString();
    item.at("bid").as_array().at(1) = longText.toStdString();
    item.at("avatar").as_array().at(2) = longText.toStdString();

    const ReplayItem replay = ReplayItem::read(item);
    const QString shown = longText.left(toolkit::MAX_SHOWN);
    QCOMPARE(replay.day(), shown);
    // Only the id handed out for showing is short; the matching of hands and winners needs the
    // full one, as the next checks tell.
    QCOMPARE(replay.player(0).id, QString::fromStdString(longId).left(toolkit::MAX_SHOWN));
    QCOMPARE(replay.player(1).bid, shown);
    QCOMPARE(replay.player(2).avatar, shown);
    QCOMPARE(replay.steps(), 10);
    // The same labels as with the short id. If the clipped id were compared with the full winners,
    // the bottom seat would have [0].
    QCOMPARE(trixLabels(replay.step(10, true)), (QStringList{"[1]", "[4]", "[5]"}));
}

// Talon and discard are judged separately, and each is shown only when it is an array of exactly
// two cards.
void TestDocuments::talonAndDiscard_data() {
    QTest::addColumn<json::value>("item");
    QTest::addColumn<QStringList>("talon");   // empty: not shown
    QTest::addColumn<QStringList>("discard"); // empty: not shown
    const json::value m = misere();
    QTest::newRow("both") << m << QStringList{"9♥", "Т♦"} << QStringList{"Т♦", "К♠"};
    QTest::newRow("one-card talon") << with(m, "/cards/TALON", R"(["9♥"])") << QStringList()
                                    << QStringList{"Т♦", "К♠"};
    QTest::newRow("three-card discard")
        << with(m, "/cards/DISCARD", R"(["7♠","8♠","9♠"])") << QStringList{"9♥", "Т♦"} << QStringList();
    QTest::newRow("no discard") << allPass() << QStringList{"7♦", "8♣"} << QStringList();
    // The discard here is a single text that names two cards; it is not split up.
    QTest::newRow("neither") << with(with(m, "/cards/TALON", nullptr), "/cards/DISCARD", R"("Т♦ К♠")")
                             << QStringList() << QStringList();
    // An item that is not complete shows neither, though both lists are still in it.
    QTest::newRow("incomplete item") << with(m, "/bid", nullptr) << QStringList() << QStringList();
}

void TestDocuments::talonAndDiscard() {
    QFETCH(json::value, item);
    const ReplayItem replay = ReplayItem::read(item);
    // Turns a missing pair into an empty list, so that it can be compared with the empty cells of
    // the table.
    auto list = [](const std::optional<std::array<QString, 2>>& two) {
        return two ? QStringList{(*two)[0], (*two)[1]} : QStringList();
    };
    QTEST(list(replay.talon()), "talon");
    QTEST(list(replay.discard()), "discard");
}

// Each row moves from one step to another. Cards lie on the table only after a move forward, while
// labels, hands and the winner's last trick depend on the target step alone.
void TestDocuments::misereSteps_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("table"); // each seat's card on the table, bottom, left, right
    QTest::addColumn<QStringList>("trix");
    QTest::addColumn<int>("winner"); // the seat that lists the last trick; -1 for none
    QTest::addColumn<QStringList>("prev");
    const QStringList none{"", "", ""};
    QTest::newRow("the deal") << 0 << 0 << none << QStringList{"(1)", "(2)", "(3)"} << -1 << QStringList();
    // The table column goes by seat and the last column does not: the same three cards are 8♦, 9♦,
    // 10♦ on the table and 9♦, 8♦, 10♦ in the winner's list.
    QTest::newRow("first trick") << 0 << 1 << QStringList{"8♦", "9♦", "10♦"}
                                 << QStringList{"[0]", "[0]", "[1]"} << 2 << QStringList{"9♦", "8♦", "10♦"};
    // Going back puts no cards down, but the winner of trick 4 still lists it. The labels add up
    // to the step: 0 + 2 + 2 = 4.
    QTest::newRow("back from 5 to 4")
        << 5 << 4 << none << QStringList{"[0]", "[2]", "[2]"} << 1 << QStringList{"10♣", "9♣", "В♣"};
    // A jump over several tricks puts down the cards of the last one only, here trick 7, and
    // counts all those passed: 0 + 3 + 4 = 7.
    QTest::newRow("drag from 2 to 7")
        << 2 << 7 << QStringList{"8♥", "10♥", "К♥"} << QStringList{"[0]", "[3]", "[4]"} << 2
        << QStringList{"К♥", "8♥", "10♥"};
    QTest::newRow("the misère caught")
        << 8 << 9 << QStringList{"9♠", "К♦", "8♠"} << QStringList{"[1]", "[3]", "[5]"} << 0
        << QStringList{"8♠", "9♠", "К♦"};
    QTest::newRow("the last trick") << 9 << 10 << QStringList{"7♥", "Т♥", "Т♠"}
                                    << QStringList{"[1]", "[4]", "[5]"} << 1 << QStringList{"7♥", "Т♥", "Т♠"};
    // Staying on a step is not a move forward, so the table is empty although labels and last
    // trick remain.
    QTest::newRow("the same step again")
        << 10 << 10 << none << QStringList{"[1]", "[4]", "[5]"} << 1 << QStringList{"7♥", "Т♥", "Т♠"};
    QTest::newRow("back to the deal")
        << 10 << 0 << none << QStringList{"(1)", "(2)", "(3)"} << -1 << QStringList();
    QTest::newRow("jump to the end") << 0 << 10 << QStringList{"7♥", "Т♥", "Т♠"}
                                     << QStringList{"[1]", "[4]", "[5]"} << 1
                                     << QStringList{"7♥", "Т♥", "Т♠"};
}

void TestDocuments::misereSteps() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, winner);
    QFETCH(QStringList, prev);
    const json::value item = misere();
    // The starting step enters only through the direction; the item keeps no current step of its
    // own.
    const ReplayStep step = ReplayItem::read(item).step(to, to > from);
    QCOMPARE(step.number, to);
    QTEST(tableCards(step), "table");
    QTEST(trixLabels(step), "trix");
    for (int i = 0; i < 3; ++i) {
        const auto& seat = step.seats[std::size_t(i)];
        QVERIFY(seat);
        QCOMPARE(seat->hand, handAfter(item, i, to));
        // The two seats that did not win the last trick must list nothing.
        QCOMPARE(seat->prev, i == winner ? prev : QStringList());
    }
    QVERIFY(step.talon.isEmpty()); // only all-pass games show talon cards
}

// The position list says who takes part. Listing the same seats in another order must not move a
// hand, card or label to another seat.
void TestDocuments::posOrderDoesNotMatter() {
    const ReplayItem ordered = ReplayItem::read(misere());
    const ReplayItem shuffled = ReplayItem::read(with(misere(), "/pos", "[2,0,1]"));
    for (int to = 0; to <= 10; ++to) {
        // Both directions are compared, as cards on the table appear in one of them only.
        for (bool forward : {true, false}) {
            const ReplayStep a = ordered.step(to, forward);
            const ReplayStep b = shuffled.step(to, forward);
            for (std::size_t i = 0; i < 3; ++i) {
                QCOMPARE(b.seats[i]->hand, a.seats[i]->hand);
                QCOMPARE(b.seats[i]->card, a.seats[i]->card);
                QCOMPARE(b.seats[i]->trix, a.seats[i]->trix);
                QCOMPARE(b.seats[i]->prev, a.seats[i]->prev);
            }
        }
    }
}

// In an all-pass game the first two tricks each bring one talon card, and it is shown only on
// moving forward onto that very step.
void TestDocuments::allPassTalonCard_data() {
    QTest::addColumn<json::value>("item");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("talon");
    const json::value a = allPass();
    QTest::newRow("onto step 1") << a << 0 << 1 << QStringList{"7♦"};
    QTest::newRow("onto step 2") << a << 1 << 2 << QStringList{"8♣"};
    // The jump passes step 1, whose 7♦ is not shown along with the 8♣.
    QTest::newRow("jump onto step 2") << a << 0 << 2 << QStringList{"8♣"};
    QTest::newRow("onto step 3") << a << 2 << 3 << QStringList();
    QTest::newRow("back onto step 1") << a << 2 << 1 << QStringList();
    QTest::newRow("step 1 again") << a << 1 << 1 << QStringList();
    // The talon itself still holds the 7♦, but the trick does not. The card is therefore shown
    // because it is in the trick and not because of the step's number.
    QTest::newRow("first trick of the players' cards only")
        << with(a, "/cards/TRIX/0", R"(["8♦","9♦","В♦"])") << 0 << 1 << QStringList();
    // The third bid turns this into an ordinary game, and the same first trick then shows no talon
    // card.
    QTest::newRow("not an all-pass game") << with(a, "/bid/2", R"("Вист")") << 0 << 1 << QStringList();
}

void TestDocuments::allPassTalonCard() {
    QFETCH(json::value, item);
    QFETCH(int, from);
    QFETCH(int, to);
    const ReplayStep step = ReplayItem::read(item).step(to, to > from);
    QTEST(step.talon, "talon");
}

void TestDocuments::missingHandShowsTheDealOnly() {
    const ReplayItem replay = ReplayItem::read(with(misere(), "/cards/DE2202", nullptr));
    // One unreadable hand leaves no steps, so the request for step 3 below ends at the deal.
    QCOMPARE(replay.steps(), 0);
    const ReplayStep step = replay.step(3, true);
    QCOMPARE(step.number, 0);
    QCOMPARE(trixLabels(step), (QStringList{"(1)", "(2)", "(3)"}));
    QCOMPARE(step.seats[0]->hand.size(), 10);
    // The seat itself is still there, with its label and no cards; the other players' hands are
    // not affected.
    QVERIFY(step.seats[1]->hand.isEmpty());
}

void TestDocuments::seatAbsentFromTheLastTrickPutsNothingDown() {
    // The right seat has no card in the last trick: it keeps its ace, and the card it played in the
    // trick before stays off the table.
    const ReplayItem replay = ReplayItem::read(with(misere(), "/cards/TRIX/9", R"(["7♥","Т♥"])"));
    // Index 9 is the tenth trick, the one step 10 shows. It still counts as a trick with two cards
    // in it.
    const ReplayStep step = replay.step(10, true);
    QCOMPARE(tableCards(step), (QStringList{"7♥", "Т♥", ""}));
    // A card leaves the hand only when a trick holds it, so after ten tricks this one is left
    // over.
    QCOMPARE(step.seats[2]->hand, QStringList{"Т♠"});
}

// Only pure functions are called, so an application object without a GUI is enough and the test
// needs no display.
QTEST_GUILESS_MAIN(TestDocuments)
#include "tst_documents.moc"
