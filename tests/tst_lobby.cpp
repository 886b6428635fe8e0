// The lobby: the players online and the tables behind the lobby list, with its three filters and
// their counts, changed by the seven lobby message keys.
#include "toolkit/TextClip.h"
#include "views/game/Lobby.h"
#include "views/game/TableLists.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <boost/json.hpp>

namespace json = boost::json;
using views::LobbyGames;
using views::LobbyPlayers;

namespace {

// Turns the first column of operations_data() into a filter. "all" has no line of its own: like
// any other unlisted word it ends at None, so a misspelt name runs its case unfiltered.
LobbyGames::Filter filterNamed(const QString& name) {
    if (name == "vacant") return LobbyGames::Filter::Vacant;
    if (name == "full") return LobbyGames::Filter::Full;
    return LobbyGames::Filter::None;
}

// Applies one lobby message key the way the table view does.
void apply(LobbyPlayers& players, LobbyGames& games, const std::string& key, const json::value& v) {
    // The two removals turn their value into an id through views::lobbyId() first; the other five
    // hand the raw JSON to the model, which has to cope with wrong types itself. For an unknown
    // key QFAIL records the failure but returns from this helper only, so the caller's loop still
    // plays the remaining pairs.
    if (key == "lobby")
        players.reset(v);
    else if (key == "lobby+")
        players.add(v);
    else if (key == "lobby-")
        players.remove(views::lobbyId(v));
    else if (key == "games")
        games.resetGames(v);
    else if (key == "games+")
        games.addGames(v);
    else if (key == "games-")
        games.removeGames(views::lobbyId(v));
    else if (key == "games*")
        games.replaceGames(v);
    else
        QFAIL(("unknown key " + key).c_str());
}

// Joins ids in model order, either of the rows that pass the filter or of the whole table array.
// One table with an empty id gives the same empty text as no table, so such a case needs the
// counts to tell them apart.
QString ids(const LobbyGames& games, bool shownOnly) {
    QStringList out;
    if (shownOnly)
        for (int i = 0; i < games.length(); ++i)
            out << games.itemAt(i).id;
    else
        for (const views::TableEntry& t : games.tables())
            out << t.id;
    return out.join(' ');
}

} // namespace

// QtTest runs each private slot as a test and takes the rows of a test from the slot of the same
// name ending in _data. Every test builds its own models, so nothing carries over from one test or
// row to the next.
class TestLobby : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void operations_data();
    void operations();
    void playerIds_data();
    void playerIds();
    void tableOrderIsTheServers();
    void modelSignalsAreConsistent();
    void playersRole();
    void shownTextsAreClipped();
};

// Each case plays lobby messages (a JSON array of [key, value] pairs) under a filter and checks
// the table array, the shown rows and the three counts.
void TestLobby::operations_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("messages");
    QTest::addColumn<QString>("tables"); // table array, in order
    QTest::addColumn<QString>("shown");  // shown rows, in order
    QTest::addColumn<QString>("counts"); // all/vacant/full

    // Tables of one, three and no players: 1 and 3 are vacant, 2 is full, so the counts start at
    // 3/2/1.
    const QString three = R"({"1":["a"],"2":["a","b","c"],"3":[]})";
    QTest::newRow("reset keeps the server's order")
        << "all"
        << R"([["games",{"9":["a"],"2":["b"],"5":["c","d","e"]}]])"
        << "9 2 5"
        << "9 2 5"
        << "3/2/1";
    // Only the arrays under 1 and 5 become tables; a text, a null and an object are dropped
    // without stopping the rest.
    QTest::newRow("reset leaves out a table that is not an array")
        << "all"
        << R"([["games",{"1":["a"],"2":"x","3":null,"4":{"a":1},"5":["b"]}]])"
        << "1 5"
        << "1 5"
        << "2/2/0";
    // The second reset brings an array instead of an object. The three tables of the first must
    // go, unlike the players, which a reset of the wrong type leaves alone.
    QTest::newRow("reset with a value that is not an object empties the tables")
        << "all" << QString(R"([["games",%1],["games",[1,2]]])").arg(three) << ""
        << ""
        << "0/0/0";
    // The filter narrows the shown rows only: the table array and the counts stay those of all
    // three tables.
    QTest::newRow("vacant filter") << "vacant" << QString(R"([["games",%1]])").arg(three) << "1 2 3"
                                   << "1 3"
                                   << "3/2/1";
    QTest::newRow("full filter") << "full" << QString(R"([["games",%1]])").arg(three) << "1 2 3"
                                 << "2"
                                 << "3/2/1";
    QTest::newRow("add appends") << "all" << QString(R"([["games",%1],["games+",{"7":["x"]}]])").arg(three)
                                 << "1 2 3 7"
                                 << "1 2 3 7"
                                 << "4/3/1";
    // Had table 2 taken the one new player it would be vacant and the counts 3/3/0; 3/2/1 shows
    // that its three old players stayed.
    QTest::newRow("add of a listed id keeps the old players")
        << "all" << QString(R"([["games",%1],["games+",{"2":["x"]}]])").arg(three) << "1 2 3"
        << "1 2 3"
        << "3/2/1";
    // One message adds at most one table: 4 is passed over and 5, the last entry, is taken with
    // its three players, hence 1/0/1.
    QTest::newRow("add takes the last entry of its object") << "all"
                                                            << R"([["games+",{"4":["a"],"5":["b","c","d"]}]])"
                                                            << "5"
                                                            << "5"
                                                            << "1/0/1";
    // Four messages that must add nothing: an empty id, a text in place of the players, an empty
    // object and an array. A reset does list an empty id, as the last case shows.
    QTest::newRow("add without an id or an array adds nothing")
        << "all"
        << R"([["games+",{"":["a"]}],["games+",{"4":"a"}],["games+",{}],["games+",[1]]])"
        << ""
        << ""
        << "0/0/0";
    // The table enters the array and the counts although the full filter gives it no row.
    QTest::newRow("add hidden by the filter") << "full"
                                              << R"([["games+",{"4":["a"]}]])"
                                              << "4"
                                              << ""
                                              << "1/1/0";
    QTest::newRow("remove") << "all" << QString(R"([["games",%1],["games-","2"]])").arg(three) << "1 3"
                            << "1 3"
                            << "2/2/0";
    // Table 2 has no row under this filter, so the shown rows stay 1 and 3 while the full count
    // drops from 1 to 0.
    QTest::newRow("remove a table the filter hides")
        << "vacant" << QString(R"([["games",%1],["games-","2"]])").arg(three) << "1 3"
        << "1 3"
        << "2/2/0";
    // The number 3 must match the text id "3". That table has no players, so the vacant count goes
    // from 2 to 1.
    QTest::newRow("remove by a numeric id")
        << "all" << QString(R"([["games",%1],["games-",3]])").arg(three) << "1 2"
        << "1 2"
        << "2/1/1";
    QTest::newRow("remove an unknown id")
        << "all" << QString(R"([["games",%1],["games-","8"]])").arg(three) << "1 2 3"
        << "1 2 3"
        << "3/2/1";
    // Table 1 is shown, so it keeps its position; with three players it moves from the vacant
    // count to the full one.
    QTest::newRow("replace in place")
        << "all" << QString(R"([["games",%1],["games*",{"1":["a","b","c"]}]])").arg(three) << "1 2 3"
        << "1 2 3"
        << "3/1/2";
    // The table is still shown when the message comes, so it keeps its place in the array and just
    // loses its row.
    QTest::newRow("replace fills a table under the vacant filter: its row goes")
        << "vacant" << QString(R"([["games",%1],["games*",{"1":["a","b","c"]}]])").arg(three) << "1 2 3"
        << "3"
        << "3/1/2";
    // Table 1 has no row under the full filter. It is taken out of the array and appended, which
    // turns 1 2 3 into 2 3 1, and with three players it now gets a row after 2.
    QTest::newRow("replace a hidden table: it moves to the end and shows")
        << "full" << QString(R"([["games",%1],["games*",{"1":["a","b","c"]}]])").arg(three) << "2 3 1"
        << "2 1"
        << "3/1/2";
    // The move does not depend on the new players: two of them leave table 1 hidden and the counts
    // unchanged, yet the array still becomes 2 3 1.
    QTest::newRow("replace a hidden table that stays hidden still moves")
        << "full" << QString(R"([["games",%1],["games*",{"1":["a","b"]}]])").arg(three) << "2 3 1"
        << "2"
        << "3/2/1";
    QTest::newRow("replace an unknown id adds nothing")
        << "all" << QString(R"([["games",%1],["games*",{"8":["a"]}]])").arg(three) << "1 2 3"
        << "1 2 3"
        << "3/2/1";
    QTest::newRow("replace with players that are not an array changes nothing")
        << "all" << QString(R"([["games",%1],["games*",{"1":null}]])").arg(three) << "1 2 3"
        << "1 2 3"
        << "3/2/1";
    // The full count and the full filter use different tests: four players add to the count, but
    // the filter does not show the table.
    QTest::newRow("a table of four players counts as full but no filter but all shows it")
        << "full"
        << R"([["games",{"1":["a","b","c","d"]}]])"
        << "1"
        << ""
        << "1/0/1";
    // Both id columns are empty whether or not the table is there, so the count of 1 is what
    // proves that it was listed and that removing a null id did not take it.
    QTest::newRow("an empty id from a reset is listed") << "all"
                                                        << R"([["games",{"":["a"]}],["games-",null]])"
                                                        << ""
                                                        << ""
                                                        << "1/1/0";
}

void TestLobby::operations() {
    QFETCH(QString, filter);
    QFETCH(QString, messages);
    QFETCH(QString, tables);
    QFETCH(QString, shown);
    QFETCH(QString, counts);

    LobbyPlayers players;
    LobbyGames games;
    // Attached before the first change, so that it sees every signal; a broken row announcement
    // then fails the running test.
    QAbstractItemModelTester tester(&games, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The filter is set first because the messages behave differently under it: a replaced table
    // moves or stays depending on whether it has a row.
    games.setFilter(filterNamed(filter));
    const json::value script = json::parse(messages.toStdString());
    // The script is an array of pairs, not an object, so that one key can come twice and the order
    // is kept.
    for (const json::value& m : script.as_array()) {
        const json::array& pair = m.as_array();
        apply(players, games, std::string(pair.at(0).as_string()), pair.at(1));
    }
    // The array is compared apart from the rows, since a hidden table can be lost or moved without
    // any change in what is shown.
    QCOMPARE(ids(games, false), tables);
    QCOMPARE(ids(games, true), shown);
    QCOMPARE(QString("%1/%2/%3").arg(games.allCount()).arg(games.vacantCount()).arg(games.fullCount()),
             counts);
}

void TestLobby::playerIds_data() {
    QTest::addColumn<QString>("messages");
    QTest::addColumn<QStringList>("expected"); // "<null>" for a null id

    // The first message puts "a" in, so the empty result shows that an empty array clears the
    // list.
    QTest::newRow("reset with an empty array") << R"([["lobby",["a"]],["lobby",[]]])" << QStringList{};
    QTest::newRow("reset keeps duplicates") << R"([["lobby",["a","a"]]])" << QStringList{"a", "a"};
    QTest::newRow("reset turns numbers into text and keeps null")
        << R"([["lobby",[12,null,"b"]]])" << QStringList{"12", "<null>", "b"};
    // Neither a text nor an object is taken as a list of players, and "a" from the first message
    // stays.
    QTest::newRow("a reset that is not an array changes nothing")
        << R"([["lobby",["a"]],["lobby","b"],["lobby",{"c":1}]])" << QStringList{"a"};
    QTest::newRow("add a single text") << R"([["lobby+","a"]])" << QStringList{"a"};
    // "a" is listed already, the second "b" repeats the first, and the second null repeats the
    // null just added, which leaves one of each.
    QTest::newRow("add skips listed ids and repeats")
        << R"([["lobby",["a"]],["lobby+",["a","b","b",null,null]]])" << QStringList{"a", "b", "<null>"};
    QTest::newRow("add of a number or an object changes nothing")
        << R"([["lobby+",5],["lobby+",{"a":1}],["lobby+",null]])" << QStringList{};
    // Of the two "a" entries the last one goes: a b a becomes a b, not b a.
    QTest::newRow("remove takes the later of two")
        << R"([["lobby",["a","b","a"]],["lobby-","a"]])" << QStringList{"a", "b"};
    QTest::newRow("remove by number") << R"([["lobby",["7","b"]],["lobby-",7]])" << QStringList{"b"};
    // The first removal takes the null and the second finds none; the empty id at the front must
    // survive both.
    QTest::newRow("remove of null takes a null id only")
        << R"([["lobby",["","x",null]],["lobby-",null],["lobby-",null]])" << QStringList{"", "x"};
    // Removing "" leaves the null id, and adding "" is not refused as a repeat of it, so both end
    // up in the list.
    QTest::newRow("an empty id is not null")
        << R"([["lobby",[null]],["lobby-",""],["lobby+",""]])" << QStringList{"<null>", ""};
}

void TestLobby::playerIds() {
    QFETCH(QString, messages);
    QFETCH(QStringList, expected);
    LobbyPlayers players;
    LobbyGames games;
    const json::value script = json::parse(messages.toStdString());
    for (const json::value& m : script.as_array()) {
        const json::array& pair = m.as_array();
        apply(players, games, std::string(pair.at(0).as_string()), pair.at(1));
    }
    QStringList got;
    // QString compares a null text equal to an empty one, so null ids are replaced by a marker;
    // without it the cases that tell the two apart would pass either way.
    for (int i = 0; i < players.size(); ++i)
        got << (players.at(i).isNull() ? "<null>" : players.at(i));
    QCOMPARE(got, expected);
}

// The lobby lists the tables as the server's document orders them, not sorted by id.
void TestLobby::tableOrderIsTheServers() {
    LobbyGames games;
    // The order differs from a sort by number (20 300 1000) and from one by text (1000 20 300 a
    // b), so either would be noticed.
    games.resetGames(json::parse(R"({"300":[],"20":[],"1000":[],"b":[],"a":[]})"));
    QCOMPARE(ids(games, false), QString("300 20 1000 b a"));
}

// Views follow the model through its signals: insertions, removals and changes must match what
// the rows show at every step.
void TestLobby::modelSignalsAreConsistent() {
    LobbyGames games;
    QAbstractItemModelTester tester(&games, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The spies count from before the filter and the reset. That removed is still 0 after the
    // first removal also shows that neither of them announced removed rows.
    QSignalSpy removed(&games, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&games, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&games, &QAbstractItemModel::dataChanged);
    games.setFilter(LobbyGames::Filter::Vacant);
    // Tables 1, 3 and 4 have fewer than three players and become rows 0, 1 and 2, standing for
    // array positions 0, 2 and 3.
    games.resetGames(json::parse(R"({"1":["a"],"2":["a","b","c"],"3":[],"4":["x","y"]})"));
    QCOMPARE(ids(games, true), QString("1 3 4"));

    games.removeGames("2"); // hidden: no row goes
    QCOMPARE(removed.count(), 0);
    QCOMPARE(games.viewPosition(2), 2); // "4" moved up to array position 2
    // Table 3 is row 1 of 1 3 4. The signal's arguments are parent, first and last, so argument 1
    // is the first removed row.
    games.removeGames("3");
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(1).toInt(), 1);
    QCOMPARE(ids(games, true), QString("1 4"));

    // Two players keep table 1 vacant, so its row changes in place instead of going, and the role
    // must give the new players.
    games.replaceGames(json::parse(R"({"1":["a","b"]})"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(games.data(games.index(0), renderers::PlayersRole).toStringList(), QStringList({"a", "b"}));

    // Rows 1 and 4 are shown, so the new table is announced at row 2.
    games.addGames(json::parse(R"({"5":[]})"));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(1).toInt(), 2);
    QCOMPARE(ids(games, true), QString("1 4 5"));
    // The one hidden table was removed earlier, so lifting the filter brings no further row.
    games.setFilter(LobbyGames::Filter::None);
    QCOMPARE(ids(games, true), QString("1 4 5"));
    games.clear();
    QCOMPARE(games.rowCount(), 0);
    QCOMPARE(games.allCount(), 0);
}

void TestLobby::playersRole() {
    LobbyGames games;
    // The list keeps one entry for each array element. The 7 becomes a null text here, while the
    // player list of the lobby turns a number into its digits.
    games.resetGames(json::parse(R"({"1":["VK1",7,null,"DE2"],"2":[]})"));
    const QStringList players = games.data(games.index(0), renderers::PlayersRole).toStringList();
    QCOMPARE(players.size(), 4);
    QCOMPARE(players.at(0), QString("VK1"));
    QVERIFY(players.at(1).isNull()); // not a text
    QVERIFY(players.at(2).isNull());
    QCOMPARE(games.data(games.index(0), renderers::IdRole).toString(), QString("1"));
    // A table without players still gives a valid value, not an absent one.
    QVERIFY(games.data(games.index(1), renderers::PlayersRole).isValid());
}

// A table's id and a bid's label are drawn on every paint of their rows: a row shows what a clipped
// text keeps, however long the server writes it, while what goes back to the server stays whole.
void TestLobby::shownTextsAreClipped() {
    const std::string id(5000, '7');
    const QString label = u'6' + QString(3000, QChar(0x301)); // a digit under 3,000 accents
    const std::string arg(5000, 'a');

    LobbyGames games;
    games.resetGames(json::object{{id, json::array{"VK1"}}});
    // The display text is cut to its first MAX_SHOWN characters, while IdRole below must return
    // all 5000.
    QCOMPARE(games.data(games.index(0), Qt::DisplayRole).toString(),
             QString::fromStdString(id).left(toolkit::MAX_SHOWN));
    QCOMPARE(games.data(games.index(0), renderers::IdRole).toString(), QString::fromStdString(id));

    views::BidsModel bids;
    bids.replaceIfChanged(
        json::array{json::object{{"event", "PLAY"}, {"label", label.toStdString()}, {"arg", arg}}});
    // The digit is kept with at most MAX_MARKS of its accents, hence the 1 in the expected length.
    // The arg is what goes back to the server and is not cut.
    QCOMPARE(bids.data(bids.index(0), Qt::DisplayRole).toString(), label.left(1 + toolkit::MAX_MARKS));
    QCOMPARE(bids.data(bids.index(0), renderers::ArgRole).toString(), QString::fromStdString(arg));
}

// The models need no window, so this main creates a core application only. The moc include has to
// follow because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestLobby)
#include "tst_lobby.moc"
