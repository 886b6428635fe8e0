// The weekly top list: what a row shows (label, city, face, medal), the name search, the profile
// opened with the whole row, what survives a visit to it (the search, the tapped row), and a name
// of a million characters.
#include "app/Texts.h"
#include "app/Trelvan.h"
#include "renderers/IconItemRenderer.h"
#include "renderers/ItemRoles.h"
#include "support/NavigatorWindow.h"
#include "support/RowPicture.h"
#include "toolkit/Js.h"
#include "toolkit/Navigator.h"
#include "toolkit/TextBundle.h"
#include "toolkit/TextClip.h"
#include "views/lists/RowCollection.h"
#include "views/lists/Top.h"
#include "views/profile/Profile.h"
#include "website/documents/TopRow.h"

#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <boost/json.hpp>

namespace json = boost::json;
using website::TopRow;

namespace {

class Root : public toolkit::View {};

// A top row with a position and a name.
json::value player(int pos, const QString& name) {
    return json::object{{"id", "VK" + std::to_string(1000 + pos)},
                        {"pos", pos},
                        {"name", name.toStdString()},
                        {"city", "Сочи"}};
}

json::value rowsNamed(const QStringList& names) {
    json::array rows;
    for (const QString& name : names)
        rows.push_back(player(int(rows.size()) + 1, name));
    return rows;
}

// A phone-sized window with a navigator: a root view, and top lists pushed over it.
class Stage {
public:
    NavigatorWindow window{QSize(360, 640)};
    toolkit::Navigator* navigator = window.navigator();

    Stage() {
        navigator->pushView<Root>(nullptr, toolkit::Transition::None);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // A top list of freshly loaded rows, as the loader opens it.
    views::Top* open(const json::value& rows) {
        navigator->pushView([] { return new views::Top; }, rows, toolkit::Transition::None);
        QCoreApplication::processEvents();
        return top();
    }
    views::Top* top() const { return qobject_cast<views::Top*>(navigator->activeView()); }

    static QStringList shownNames(views::Top* top) {
        QStringList names;
        for (int i = 0; i < top->collection()->rowCount(); ++i)
            names << js::toQString(js::get(top->collection()->row(i), "name"));
        return names;
    }

    static void searchFor(views::Top* top, const QString& text, bool byButton = false) {
        top->search()->setText(text);
        if (byButton)
            top->searchButton()->click();
        else
            QTest::keyClick(top->search(), Qt::Key_Return);
    }

    // Taps the row at a shown position, scrolling it into view first as a player would.
    static void tap(views::Top* top, int position) {
        QListView* list = top->list();
        const QModelIndex index = top->collection()->index(position);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }

    static bool rowVisible(views::Top* top, int position) {
        QListView* list = top->list();
        const QRect row = list->visualRect(top->collection()->index(position));
        return row.top() >= 0 && row.bottom() < list->viewport()->height();
    }

    // Closes the profile on top; the navigator rebuilds the list below and activates it.
    views::Top* backFromProfile() {
        if (!qobject_cast<views::Profile*>(navigator->activeView())) return nullptr;
        navigator->popView();
        QCoreApplication::processEvents();
        return top();
    }
};

// The first row of a list of rows, painted on white at the size the list gives it.
QImage paintedFirstRow(const json::value& rows) {
    Stage stage;
    views::Top* top = stage.open(rows);
    QListView* list = top->list();
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = list->visualRect(top->collection()->index(0));
    QImage image(option.rect.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    option.rect.moveTopLeft(QPoint());
    QPainter painter(&image);
    list->itemDelegate()->paint(&painter, option, top->collection()->index(0));
    return image;
}

} // namespace

class TestTop : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void rowLabelAndCity_data();
    void rowLabelAndCity();
    void rowFace_data();
    void rowFace();
    void rowMedal_data();
    void rowMedal();
    void search_data();
    void search();
    void searchSurvivesAProfileVisit();
    void emptiedSearchStaysGone();
    void tappedRowScrolledBackIntoView();
    void tappedRowOnlyOnceAndOnlyInItsList();
    void dataThatIsNoArrayShowsNothing();
    void namesArePlainText();
    void lineBreaksShowAsBlanks_data();
    void lineBreaksShowAsBlanks();
    void hugeNameIsClippedAndStillFound();
};

void TestTop::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    registerTexts();
    toolkit::TextBundle::instance().setLocaleChain(localeChainFor("ru_RU"));
    toolkit::Navigator::setTransitionDuration(0);
    Trelvan::applyScreenSize(360, 640);
}

void TestTop::init() {
    views::Top::LOWER = QString();
    views::Top::INDEX = -1;
}

void TestTop::rowLabelAndCity_data() {
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("city");
    QTest::newRow("place and name") << QByteArray(R"({"pos":3,"name":"Анна","city":"Сочи"})") << "3. Анна"
                                    << "Сочи";
    QTest::newRow("numbers as JavaScript writes them")
        << QByteArray(R"({"pos":12.0,"name":1e21,"city":7})") << "12. 1e+21"
        << "7";
    QTest::newRow("missing keys") << QByteArray("{}") << "undefined. undefined"
                                  << "";
    QTest::newRow("null values") << QByteArray(R"({"pos":null,"name":null,"city":null})") << "null. null"
                                 << "";
    QTest::newRow("markup is text") << QByteArray(R"({"pos":"7","name":"<b>Dana</b> & co"})")
                                    << "7. <b>Dana</b> & co"
                                    << "";
    QTest::newRow("not an object") << QByteArray("5") << "undefined. undefined"
                                   << "";
}

void TestTop::rowLabelAndCity() {
    QFETCH(QByteArray, row);
    const json::value value = json::parse(row.toStdString());
    QTEST(views::Top::labelFunc(value), "label");
    QTEST(TopRow::city(value), "city");
}

void TestTop::rowFace_data() {
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<int>("face");
    QTest::newRow("online woman") << QByteArray(R"({"online":1,"female":"yes"})")
                                  << int(TopRow::Face::FemaleHappy);
    QTest::newRow("online man") << QByteArray(R"({"online":true,"female":0})")
                                << int(TopRow::Face::MaleHappy);
    QTest::newRow("offline woman") << QByteArray(R"({"online":"","female":true})")
                                   << int(TopRow::Face::FemaleOffline);
    QTest::newRow("offline man") << QByteArray(R"({"online":0,"female":false})")
                                 << int(TopRow::Face::MaleOffline);
    QTest::newRow("neither key") << QByteArray("{}") << int(TopRow::Face::MaleOffline);
}

void TestTop::rowFace() {
    QFETCH(QByteArray, row);
    QFETCH(int, face);
    const json::value value = json::parse(row.toStdString());
    QCOMPARE(int(TopRow::face(value)), face);
    // The list shows the face's own picture.
    Stage stage;
    views::Top* top = stage.open(json::array{value});
    const QIcon faces[] = {top->MALE_OFFLINE, top->FEMALE_OFFLINE, top->MALE_HAPPY, top->FEMALE_HAPPY};
    QCOMPARE(top->iconFunc(value).cacheKey(), faces[face].cacheKey());
}

void TestTop::rowMedal_data() {
    QTest::addColumn<QByteArray>("medals"); // the value of "medals"; empty for a row without it
    QTest::addColumn<int>("medal");
    const int none = int(TopRow::Medal::None), bronze = int(TopRow::Medal::Bronze);
    const int silver = int(TopRow::Medal::Silver), gold = int(TopRow::Medal::Gold);
    QTest::newRow("100") << QByteArray("100") << gold;
    QTest::newRow("99") << QByteArray("99") << silver;
    QTest::newRow("10") << QByteArray("10") << silver;
    QTest::newRow("9") << QByteArray("9") << bronze;
    QTest::newRow("1") << QByteArray("1") << bronze;
    QTest::newRow("0") << QByteArray("0") << none;
    QTest::newRow("-3") << QByteArray("-3") << none;
    QTest::newRow("a whole double") << QByteArray("150.0") << gold;
    QTest::newRow("beyond 32 bits") << QByteArray("4294967396") << none;
    QTest::newRow("the text 15") << QByteArray(R"("15")") << none;
    QTest::newRow("12.5") << QByteArray("12.5") << none;
    QTest::newRow("letters") << QByteArray(R"("many")") << none;
    QTest::newRow("empty text") << QByteArray(R"("")") << none;
    QTest::newRow("null") << QByteArray("null") << none;
    QTest::newRow("missing") << QByteArray() << none;
}

void TestTop::rowMedal() {
    QFETCH(QByteArray, medals);
    QFETCH(int, medal);
    json::object row{{"pos", 1}, {"name", "Анна"}};
    if (!medals.isEmpty()) row["medals"] = json::parse(medals.toStdString());
    QCOMPARE(int(TopRow::medal(row)), medal);
}

void TestTop::search_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("byButton");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("lower");
    const QStringList names{"Иван", "ИВАНОВА", "Ivan", "Anna Bell", "Dana", "Маша"};
    QTest::newRow("capitals find small letters") << "ИВ" << false << QStringList{"Иван", "ИВАНОВА"} << "ив";
    QTest::newRow("by the button") << "an" << true << QStringList{"Ivan", "Anna Bell", "Dana"} << "an";
    QTest::newRow("a blank is searched for") << " " << false << QStringList{"Anna Bell"} << " ";
    QTest::newRow("no name passes") << "xyz" << false << QStringList() << "xyz";
    QTest::newRow("empty: every row, no search") << "" << false << names << QString();
}

void TestTop::search() {
    QFETCH(QString, text);
    QFETCH(bool, byButton);
    QFETCH(QStringList, shown);
    Stage stage;
    // Rows without a name, with an empty one or with a number are hidden by any search.
    json::value rows = rowsNamed({"Иван", "ИВАНОВА", "Ivan", "Anna Bell", "Dana", "Маша"});
    views::Top::LOWER = "dana"; // an earlier search, replaced by this one
    views::Top* top = stage.open(rows);
    QCOMPARE(Stage::shownNames(top), QStringList{"Dana"});
    json::array& all = rows.as_array();
    all.push_back(json::object{{"pos", 7}});
    all.push_back(json::object{{"pos", 8}, {"name", ""}});
    all.push_back(json::object{{"pos", 9}, {"name", 1}});
    top = stage.open(rows);
    Stage::searchFor(top, text, byButton);
    if (text.isEmpty())
        shown << "null"
              << ""
              << "1";
    QCOMPARE(Stage::shownNames(top), shown);
    QTEST(views::Top::LOWER, "lower");
    QCOMPARE(views::Top::LOWER.isNull(), text.isEmpty());
}

void TestTop::searchSurvivesAProfileVisit() {
    Stage stage;
    const json::value rows = rowsNamed({"Boris", "Anna", "Dana", "Frank", "Hanna"});
    views::Top* top = stage.open(rows);
    Stage::searchFor(top, "AN");
    QCOMPARE(Stage::shownNames(top), (QStringList{"Anna", "Dana", "Frank", "Hanna"}));

    // The profile gets the whole row object, every key included.
    Stage::tap(top, 1);
    auto* profile = qobject_cast<views::Profile*>(stage.navigator->activeView());
    QVERIFY(profile);
    QVERIFY(js::deepEquals(profile->data(), rows.at(2)));

    // Back: the search comes back lower-cased, with its filter.
    top = stage.backFromProfile();
    QVERIFY(top);
    QCOMPARE(top->search()->text(), QStringLiteral("an"));
    QCOMPARE(Stage::shownNames(top), (QStringList{"Anna", "Dana", "Frank", "Hanna"}));

    // The back button keeps it for the next weekly top too.
    qobject_cast<QToolButton*>(top->navigationContent().first())->click();
    QTRY_VERIFY(dynamic_cast<Root*>(stage.navigator->activeView()));
    top = stage.open(rowsNamed({"Dan", "Eve"}));
    QCOMPARE(Stage::shownNames(top), QStringList{"Dan"});
}

void TestTop::emptiedSearchStaysGone() {
    Stage stage;
    views::Top* top = stage.open(rowsNamed({"Anna", "Boris", "Dana"}));
    Stage::searchFor(top, "an");
    QCOMPARE(Stage::shownNames(top).size(), 2);
    Stage::searchFor(top, "");
    QCOMPARE(Stage::shownNames(top).size(), 3);

    Stage::tap(top, 1);
    top = stage.backFromProfile();
    QVERIFY(top);
    QCOMPARE(top->search()->text(), QString());
    QCOMPARE(Stage::shownNames(top).size(), 3);
}

void TestTop::tappedRowScrolledBackIntoView() {
    Stage stage;
    QStringList names;
    for (int i = 0; i < 300; ++i)
        names << (i % 2 ? QStringLiteral("Boris %1").arg(i) : QStringLiteral("Anna %1").arg(i));
    const json::value rows = rowsNamed(names);
    views::Top* top = stage.open(rows);
    Stage::searchFor(top, "anna");
    QCOMPARE(top->collection()->rowCount(), 150);

    Stage::tap(top, 41);
    QCOMPARE(views::Top::INDEX, 41);
    auto* profile = qobject_cast<views::Profile*>(stage.navigator->activeView());
    QVERIFY(profile);
    QVERIFY(js::deepEquals(profile->data(), rows.at(82)));

    top = stage.backFromProfile();
    QVERIFY(top);
    QCOMPARE(top->collection()->rowCount(), 150);
    QTRY_VERIFY(Stage::rowVisible(top, 41));
    QVERIFY(top->list()->verticalScrollBar()->value() > 0);
    QCOMPARE(views::Top::INDEX, -1);

    // The first row needs no scrolling: the list stays at its top, and nothing stays pending.
    top->list()->scrollToTop();
    Stage::tap(top, 0);
    QCOMPARE(views::Top::INDEX, 0);
    top = stage.backFromProfile();
    QTRY_COMPARE(views::Top::INDEX, -1);
    QCOMPARE(top->list()->verticalScrollBar()->value(), 0);
}

void TestTop::tappedRowOnlyOnceAndOnlyInItsList() {
    Stage stage;
    QStringList names;
    for (int i = 0; i < 120; ++i)
        names << QStringLiteral("Anna %1").arg(i);
    const json::value rows = rowsNamed(names);

    // Tapped in one list, then back to the root without coming back to that list: a list loaded
    // afterwards starts at its top and the tapped row is forgotten.
    views::Top* top = stage.open(rows);
    Stage::tap(top, 60);
    QCOMPARE(views::Top::INDEX, 60);
    stage.navigator->popToFirstView();
    QTRY_VERIFY(dynamic_cast<Root*>(stage.navigator->activeView()));
    top = stage.open(rows);
    QTRY_COMPARE(views::Top::INDEX, -1);
    QCOMPARE(top->list()->verticalScrollBar()->value(), 0);

    // A row beyond the list shown on return (the search narrowed it since) is forgotten too.
    Stage::tap(top, 60);
    top = stage.backFromProfile();
    QTRY_COMPARE(views::Top::INDEX, -1);
    Stage::searchFor(top, "anna 1"); // Anna 1, 10-19, 100-119: 31 rows
    views::Top::INDEX = 60;          // as if row 60 had been tapped in it
    stage.navigator->pushView<views::Profile>(json::object{}, toolkit::Transition::None);
    top = stage.backFromProfile();
    QCOMPARE(top->collection()->rowCount(), 31);
    QTRY_COMPARE(views::Top::INDEX, -1);
    QCOMPARE(top->list()->verticalScrollBar()->value(), 0);
}

void TestTop::dataThatIsNoArrayShowsNothing() {
    Stage stage;
    for (const json::value& data : {json::value(), json::value(json::object{{"data", json::array{}}}),
                                    json::value("rows"), json::value(json::array{})}) {
        views::Top* top = stage.open(data);
        QCOMPARE(top->collection()->rowCount(), 0);
        Stage::searchFor(top, "a");
        QCOMPARE(top->collection()->rowCount(), 0);
        Stage::searchFor(top, "");
    }
    QCOMPARE(stage.top()->title(), QStringLiteral("Недельный рейтинг"));
}

void TestTop::namesArePlainText() {
    // A name that looks like markup is drawn character for character: as wide as its own text,
    // not as the shorter bold word that markup would make of it.
    const auto inkWidth = [](const QString& name) {
        const QImage image =
            paintedFirstRow(json::array{json::object{{"pos", 7}, {"name", name.toStdString()}}});
        // The label starts after the face; its ink ends at the rightmost dark pixel of the row.
        int right = 0;
        for (int y = 0; y < image.height() - 2; ++y)
            for (int x = 60; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) right = std::max(right, x);
        return right;
    };
    const int markup = inkWidth(QStringLiteral("<b>Dana</b> & co"));
    const int plain = inkWidth(QStringLiteral("Dana & co"));
    QVERIFY2(markup - plain > 30, qPrintable(QStringLiteral("%1 vs %2").arg(markup).arg(plain)));
}

void TestTop::lineBreaksShowAsBlanks_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<QString>("shownCity");
    const QString name = "Анна Каренина-Вронская";
    QTest::newRow("a long name") << "Анна\nКаренина-Вронская"
                                 << "Сочи" << name << "Сочи";
    QTest::newRow("a short name") << "Ан\nна"
                                  << "Сочи"
                                  << "Ан на"
                                  << "Сочи";
    QTest::newRow("a city") << "Анна"
                            << "Нижний\nНовгород"
                            << "Анна"
                            << "Нижний Новгород";
    QTest::newRow("\\r\\n, one blank") << "Анна\r\nКаренина-Вронская"
                                       << "Нижний\r\nНовгород" << name << "Нижний Новгород";
    QTest::newRow("every kind of break") << "А\rн\vн\fа\u0085К\u2028а\u2029р"
                                         << "\n\nСочи"
                                         << "А н н а К а р"
                                         << "  Сочи";
}

// A row is one line: the name and the city show their line breaks as blanks, drawn exactly as the
// same texts with blanks (the name cut with an ellipsis where it is long, the city on its line).
void TestTop::lineBreaksShowAsBlanks() {
    QFETCH(QString, name);
    QFETCH(QString, city);
    QFETCH(QString, shownName);
    QFETCH(QString, shownCity);
    const auto row = [](const QString& name, const QString& city) {
        return json::array{
            json::object{{"pos", 12}, {"name", name.toStdString()}, {"city", city.toStdString()}}};
    };
    const QImage broken = paintedFirstRow(row(name, city));
    const QImage blanks = paintedFirstRow(row(shownName, shownCity));
    QCOMPARE(broken, blanks);
}

void TestTop::hugeNameIsClippedAndStillFound() {
    // Shown, and searched, as far as the row can show it: the first characters of the name.
    const QString huge = "Иван" + QString(1000000, QChar(u'я'));
    const QString hidden = QString(toolkit::MAX_SHOWN, QChar(u'я')) + "Иван";
    Stage stage;
    // The row must look as it does for any name wider than the row: its start, cut at the row's end.
    views::Top* top =
        stage.open(rowsNamed({"Иван" + QString(60, QChar(u'я')), "Маша", hidden, "Иван Петров"}));
    const QImage longName = rowPicture(&stage.window, top->list(), top->collection()->index(0));
    top = stage.open(rowsNamed({huge, "Маша", hidden, "Иван Петров"}));
    QCoreApplication::processEvents();
    QCOMPARE(stage.window.size(), QSize(360, 640));
    const auto row =
        top->collection()->index(0).data(renderers::TopRowRole).value<renderers::IconItemRenderer::Row>();
    QCOMPARE(row.label.text(), ("1. " + huge).left(toolkit::MAX_SHOWN));
    QCOMPARE(rowPicture(&stage.window, top->list(), top->collection()->index(0)), longName);
    QCOMPARE(stage.window.size(), QSize(360, 640));

    Stage::searchFor(top, "ИВ");
    QCOMPARE(top->collection()->rowCount(), 2);
    QCOMPARE(js::string(js::get(top->collection()->row(0), "name")), huge);
    QCOMPARE(Stage::shownNames(top).at(1), QStringLiteral("Иван Петров"));
}

QTEST_MAIN(TestTop)
#include "tst_top.moc"
