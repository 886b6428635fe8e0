// What a player's profile takes as its data and how it reads the one-player document, against the
// stand-in website: the reader of the player objects, the data the profile is opened with, how
// each kind of answer ends, and the id it asks with. What the profile shows of a player is in
// tst_profile.cpp.
#include "support/ProfileFixture.h"
#include "toolkit/BusyIndicator.h"
#include "toolkit/Js.h"
#include "views/profile/Profile.h"
#include "views/signin/AvatarImage.h"
#include "website/documents/PlayerRow.h"

#include <QLabel>
#include <QListView>
#include <QStandardItemModel>
#include <QTest>
#include <boost/json.hpp>

namespace json = boost::json;
using namespace profilefixture;
using standin::WebReply;

Q_DECLARE_METATYPE(standin::WebReply)

class TestProfileDocument : public QObject, protected ProfileFixture {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { startSuite(); }
    void init() { startCase(); }
    void cleanup() { endCase(); }

    void readPlayer_data();
    void readPlayer();
    void entryData_data();
    void entryData();
    void replies_data();
    void replies();
    void idTravelsAsOneValue_data();
    void idTravelsAsOneValue();
};

void TestProfileDocument::readPlayer_data() {
    QTest::addColumn<QString>("player");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("money");
    QTest::addColumn<bool>("female");
    QTest::newRow("top-list row") << ANNA << "VK1001" << 1520 << true;
    QTest::newRow("money negative") << R"({"id":"DE5","money":-20})"
                                    << "DE5" << -20 << false;
    QTest::newRow("money a text") << R"({"id":"DE5","money":"150"})"
                                  << "DE5" << 0 << false;
    QTest::newRow("money a fraction") << R"({"id":"DE5","money":12.5})"
                                      << "DE5" << 0 << false;
    QTest::newRow("money whole in a fraction's form") << R"({"id":"DE5","money":1.5e2})"
                                                      << "DE5" << 150 << false;
    QTest::newRow("money beyond 32 bits") << R"({"id":"DE5","money":3000000000})"
                                          << "DE5" << 0 << false;
    QTest::newRow("female a text") << R"({"id":"DE5","female":"true"})"
                                   << "DE5" << 0 << false;
    QTest::newRow("female 1") << R"({"id":"DE5","female":1})"
                              << "DE5" << 0 << false;
    QTest::newRow("id a number") << R"({"id":5,"money":7})" << QString() << 7 << false;
    QTest::newRow("not an object") << R"("VK1001")" << QString() << 0 << false;
}

void TestProfileDocument::readPlayer() {
    QFETCH(QString, player);
    QFETCH(QString, id);
    const website::PlayerInfo info = website::readPlayer(json::parse(player.toStdString()));
    QCOMPARE(info.id, id);
    QCOMPARE(info.id.isNull(), id.isNull());
    QTEST(int(info.money), "money");
    QTEST(info.female, "female");
}

void TestProfileDocument::entryData_data() {
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("requested");
    QTest::addColumn<QString>("state");
    QTest::newRow("id of 4") << R"("VK10")" << true << "loading";
    QTest::newRow("id of 2") << R"("VK")" << false << "loading";
    QTest::newRow("empty text") << R"("")" << false << "loading";
    QTest::newRow("whole object") << ANNA << false << "shown";
    QTest::newRow("object without id") << R"({"name":"Анна"})" << false << "loading";
    QTest::newRow("nothing") << "null" << false << "loading";
}

// An id of 3 or more characters is looked up (the profile then holds {"id"} while it waits); a
// shorter one is no player; an object is shown at once when it has an id.
void TestProfileDocument::entryData() {
    QFETCH(QString, data);
    QFETCH(bool, requested);
    const json::value value = json::parse(data.toStdString());
    // A queued reply lasts until a request takes it: only the case that asks queues one.
    if (requested) _stage.site.queueReply(USER_PATH, WebReply{.silent = true});
    views::Profile* profile = open(value);
    QVERIFY(profile);
    if (requested) {
        QTRY_COMPARE(_stage.site.requests(USER_PATH).size(), 1);
    } else {
        // Activated, the profile had its one chance to ask, and its request is not running:
        // nothing went out, nothing will.
        QVERIFY(profile->isActive());
        QVERIFY(!profile->isLoading());
    }
    QCOMPARE(_stage.site.requests(USER_PATH).size(), requested ? 1 : 0);
    QTEST(outcome(profile), "state");
    if (requested) {
        QCOMPARE(_stage.site.requests(USER_PATH).first().rawQuery, QStringLiteral("&id=VK10"));
        QCOMPARE(json::serialize(profile->player()), std::string(R"({"id":"VK10"})"));
    }
    if (outcome(profile) == u"loading") {
        QCOMPARE(profile->title(), QStringLiteral("Loading..."));
        QVERIFY(profile->busy()->isVisibleTo(profile));
        QCOMPARE(profile->avatar()->drawing(), signin::MALE);
        QVERIFY(profile->first()->text().isEmpty() && profile->money()->text().isEmpty());
    } else {
        QCOMPARE(profile->title(), QStringLiteral("Анна"));
        // The profile adds the full-size picture to the player it shows.
        QVERIFY(views::AvatarImage::zoomSource(js::get(profile->player(), "zoom")));
    }
    QCOMPARE(profile->tabs()->rowCount(), 9);
}

void TestProfileDocument::replies_data() {
    QTest::addColumn<WebReply>("reply");
    QTest::addColumn<QString>("state");
    const QByteArray row = R"({"id":"VK1001","name":"Анна"})";
    QTest::newRow("one row") << WebReply{.body = "{\"data\":[" + row + "]}"} << "shown";
    QTest::newRow("no row") << WebReply{.body = R"({"data":[]})"} << "loading";
    QTest::newRow("empty data, a row under aaData")
        << WebReply{.body = "{\"data\":[],\"aaData\":[" + row + "]}"} << "loading";
    QTest::newRow("data null, a row under aaData")
        << WebReply{.body = "{\"data\":null,\"aaData\":[" + row + "]}"} << "shown";
    QTest::newRow("two rows") << WebReply{.body = "{\"data\":[" + row + "," + row + "]}"} << "loading";
    QTest::newRow("no envelope") << WebReply{.body = "{}"} << "loading";
    QTest::newRow("a row without an id")
        << WebReply{.body = R"({"data":[{"id":7,"name":"X"}]})"} << "loading";
    QTest::newRow("not JSON") << WebReply{.body = "<html>busy</html>", .contentType = "text/html"}
                              << "popped";
    QTest::newRow("JSON null") << WebReply{.body = "null"} << "popped";
    QTest::newRow("a null row") << WebReply{.body = R"({"data":[null]})"} << "popped";
    QTest::newRow("HTTP error") << WebReply{.status = 500, .body = "{\"data\":[" + row + "]}"} << "popped";
}

void TestProfileDocument::replies() {
    QFETCH(WebReply, reply);
    QFETCH(QString, state);
    _stage.site.queueReply(USER_PATH, reply);
    const QPointer<views::Profile> profile = open(json::string("VK1001"));
    QVERIFY(profile);
    QTRY_COMPARE(_stage.site.requests(USER_PATH).size(), 1);
    QTRY_COMPARE(outcome(profile), state);
    // "loading" holds before the reply arrives too: wait until the row has been read.
    if (QTest::currentDataTag() == QByteArray("a row without an id"))
        QTRY_COMPARE(js::string(js::get(profile->player(), "name")), QStringLiteral("X"));
    // The state holds once nothing more can come: the request has ended, or the popped profile is
    // gone with it.
    if (state == u"popped") {
        QTRY_VERIFY(!profile);
        QVERIFY(!_stage.active<views::Profile>());
        return;
    }
    QTRY_VERIFY(!profile->isLoading());
    QCOMPARE(outcome(profile), state);
    if (state == u"shown") QCOMPARE(profile->title(), QStringLiteral("Анна"));
}

void TestProfileDocument::idTravelsAsOneValue_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("rawQuery");
    QTest::newRow("letters and digits") << "VK1001"
                                        << "&id=VK1001";
    QTest::newRow("ampersand") << "A&B"
                               << "&id=A%26B";
    QTest::newRow("hash, non-ASCII") << "Х#1"
                                     << "&id=%D0%A5%231";
    QTest::newRow("plus and blank") << "DE+1 2"
                                    << "&id=DE%2B1%202";
}

void TestProfileDocument::idTravelsAsOneValue() {
    QFETCH(QString, id);
    _stage.site.queueReply(USER_PATH, WebReply{.body = R"({"data":[]})"});
    QVERIFY(open(json::string(id.toStdString())));
    QTRY_COMPARE(_stage.site.requests(USER_PATH).size(), 1);
    const standin::WebRequest request = _stage.site.requests(USER_PATH).first();
    QTEST(request.rawQuery, "rawQuery");
    QCOMPARE(request.query.queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded), id);
}

QTEST_MAIN(TestProfileDocument)
#include "tst_profiledocument.moc"
