// The avatar view, the player's picture at full size: opened from the sign-in card, what it takes
// as its data, and a loaded picture filling the view with its proportions kept, upright or turned;
// driven through a real navigator in a phone-sized window.
#include "app/Trelvan.h"
#include "support/SignInStage.h"
#include "toolkit/LocalStore.h"
#include "views/signin/Avatar.h"
#include "views/signin/AvatarImage.h"
#include "views/signin/DE.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <boost/json.hpp>

namespace json = boost::json;
using namespace signin;
using views::AvatarImage;

Q_DECLARE_METATYPE(json::value)

class TestAvatar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(_stage.start()); }
    void init() { _stage.reset(); }
    void cleanup() { _stage.close(); }

    void avatarTapOpensAvatarView();
    void avatarViewData_data();
    void avatarViewData();
    void avatarViewLetterboxes();

private:
    Stage _stage;
};

void TestAvatar::avatarTapOpensAvatarView() {
    json::object record = goodRecord("DE");
    record["FEMALE"] = true;
    Trelvan::SO().set("DE", record);
    auto* de = _stage.open<views::DE>();
    QTest::mouseClick(de->avatarGroup(), Qt::LeftButton);
    QTRY_VERIFY(_stage.active<views::Avatar>());
    auto* avatar = _stage.active<views::Avatar>();
    QVERIFY(avatar->title().isEmpty());
    QCOMPARE(avatar->image()->drawing(), FEMALE);
    QTest::mouseClick(avatar->backButton(), Qt::LeftButton);
    QTRY_VERIFY(_stage.active<views::DE>());
    QVERIFY(shown(_stage.active<views::DE>()->play()));
}

void TestAvatar::avatarViewData_data() {
    QTest::addColumn<json::value>("data");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("drawing");
    const json::value male = AvatarImage::zoomEntry(Trelvan::avatarRequest(QString()));
    QTest::newRow("sign-in record") << json::value({{"ID", "DE1"}, {"zoom", male}}) << "" << MALE;
    QTest::newRow("profile") << json::value({{"name", "Вера"}, {"zoom", male}}) << "Вера" << MALE;
    QTest::newRow("name a number") << json::value({{"name", 42}}) << "42"
                                   << "";
    QTest::newRow("name null") << json::value({{"name", nullptr}}) << ""
                               << "";
    QTest::newRow("no data") << json::value() << ""
                             << "";
    QTest::newRow("unknown drawing") << parse(R"({"zoom":{"drawing":":/cards/hearts_7.svg"}})") << ""
                                     << "";
}

void TestAvatar::avatarViewData() {
    QFETCH(json::value, data);
    QFETCH(QString, title);
    QFETCH(QString, drawing);
    _stage.navigator()->pushView<views::Avatar>(data, toolkit::Transition::None);
    QTRY_VERIFY(_stage.active<views::Avatar>());
    auto* avatar = _stage.active<views::Avatar>();
    QCOMPARE(avatar->title(), title);
    QCOMPARE(avatar->image()->drawing(), drawing);
    QCOMPARE(avatar->image()->pictureRect().isEmpty(), drawing.isEmpty());
}

// The picture fills the view as far as it can with its proportions kept, centred, also after the
// device turns; a loaded picture is scaled like a drawing.
void TestAvatar::avatarViewLetterboxes() {
    _stage.site.setDocument(QStringLiteral("/sites/default/files/pictures/wide.png"), png({200, 100}),
                            "image/png");
    _stage.site.setDocument(QStringLiteral("/sites/default/files/pictures/tall.png"), png({20, 60}),
                            "image/png");
    for (const char* name : {"wide.png", "tall.png"}) {
        const json::value data{
            {"zoom", AvatarImage::zoomEntry(Trelvan::avatarRequest(QString::fromLatin1(name)))}};
        _stage.navigator()->pushView<views::Avatar>(data, toolkit::Transition::None);
        QTRY_VERIFY(_stage.active<views::Avatar>());
        AvatarImage* image = _stage.active<views::Avatar>()->image();
        QTRY_VERIFY(!image->image().isNull());
        for (const QSize window : {QSize(480, 800), QSize(800, 480)}) {
            _stage.window()->resize(window);
            QTRY_COMPARE(_stage.window()->size(), window);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            const QRectF area = image->rect();
            const QRectF picture = image->pictureRect();
            const QSizeF natural = image->image().size();
            QCOMPARE(picture.width() / picture.height(), natural.width() / natural.height());
            // It touches two opposite edges and leaves equal bands at the other two.
            QVERIFY(qFuzzyCompare(picture.width(), area.width()) ||
                    qFuzzyCompare(picture.height(), area.height()));
            QVERIFY(qAbs(picture.center().x() - area.center().x()) < 0.01);
            QVERIFY(qAbs(picture.center().y() - area.center().y()) < 0.01);
            QVERIFY(picture.width() > natural.width());
        }
        _stage.navigator()->popView(toolkit::Transition::None);
        QTRY_VERIFY(_stage.active<Root>());
    }
    const QList<standin::WebRequest> pictures =
        _stage.site.requests(QStringLiteral("/sites/default/files/pictures/wide.png"));
    QCOMPARE(pictures.size(), 1);
    QVERIFY(!pictures[0].header("Referer").isEmpty());
}

QTEST_MAIN(TestAvatar)
#include "tst_avatar.moc"
