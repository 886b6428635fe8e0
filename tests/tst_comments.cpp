// The comments about a player, against the stand-in website: the comments' reader, the rating
// boxes and their counts, counts that keep the window's size, the comments' cookie, and the
// writer's profile that a tap opens. What the comments share with the recent games is in
// tst_profilelists.cpp.
#include "app/Texts.h"
#include "app/Trelvan.h"
#include "support/PaintRecorder.h"
#include "support/PlayerListFixture.h"
#include "support/ShellStage.h"
#include "support/TextRows.h"
#include "toolkit/BusyIndicator.h"
#include "toolkit/TextBundle.h"
#include "toolkit/TextClip.h"
#include "views/common/RowHeights.h"
#include "views/lists/RowCollection.h"
#include "views/profile/Comments.h"
#include "views/profile/FilterRow.h"
#include "views/profile/Profile.h"
#include "website/Request.h"
#include "website/documents/Comments.h"

#include <QCheckBox>
#include <QListView>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <boost/json.hpp>

namespace json = boost::json;
using namespace playerlists;
using website::Face;
using website::Rating;

// Lets both enumerations be columns of the commentItems table, whose cells Qt Test stores and
// compares through the meta-type system.
Q_DECLARE_METATYPE(website::Rating)
Q_DECLARE_METATYPE(website::Face)

namespace {

// Thirty-two hexadecimal characters, the form the cookie rows accept; one of those rows cuts it to
// 31 to have it refused.
const std::string DIGEST = "0123456789abcdef0123456789abcdef";

} // namespace

// Qt Test runs each slot once for each row that its _data partner adds, and the fixture supplies
// the stage and the helper that opens a view. QObject has to stay the first base, as moc requires.
class TestComments : public QObject, protected PlayerListFixture {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { startSuite(); }
    // Qt Test calls init and cleanup around each data row, not once for each slot, so a row starts
    // with a fresh case.
    void init() { startCase(); }
    void cleanup() { endCase(); }

    void unescape_data();
    void unescape();
    void commentItems_data();
    void commentItems();
    void ratingsCountsAndBoxes_data();
    void ratingsCountsAndBoxes();
    void countsKeepTheWindowSize_data();
    void countsKeepTheWindowSize();
    void cookie_data();
    void cookie();
    void authorTap_data();
    void authorTap();
    void commentsReadWhole_data();
    void commentsReadWhole();
};

void TestComments::unescape_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("markup") << "&lt;b&gt;bold&lt;/b&gt;"
                            << "<b>bold</b>";
    // A decoder that replaced just the first match would pass the simpler rows and fail here.
    QTest::newRow("every occurrence") << "&lt;&lt;&gt;&gt; &quot;a&quot; &quot;b&quot;"
                                      << "<<>> \"a\" \"b\"";
    QTest::newRow("upper case stays") << "&LT;&GT;&QUOT;"
                                      << "&LT;&GT;&QUOT;";
    // The ampersand reference is left as it is, so the escaped form of "&lt;" can't turn into a
    // bracket by being decoded twice.
    QTest::newRow("ampersand stays") << "Tom &amp; Jerry &amp;lt;"
                                     << "Tom &amp; Jerry &amp;lt;";
    QTest::newRow("numeric references stay") << "&#60;&#x3C;"
                                             << "&#60;&#x3C;";
    QTest::newRow("plain") << "Спасибо за игру"
                           << "Спасибо за игру";
}

void TestComments::unescape() {
    QFETCH(QString, text);
    QTEST(website::unescapeComment(text), "shown");
}

// The two fields follow different rules. "nice" is Good for true, 1 or "1", Bad for false, 0 or
// empty text, Unrated for null or absent, and Unmatched for the other values here. "female" goes
// by truthiness as in JavaScript. The face is happy for Good and Unrated, sad for Bad and
// Unmatched.
void TestComments::commentItems_data() {
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("about");
    QTest::addColumn<Rating>("rating");
    QTest::addColumn<Face>("face");
    QTest::newRow("good, female") << R"({"about":"a","nice":true,"female":true})"
                                  << "a" << Rating::Good << Face::FemaleHappy;
    QTest::newRow("1 is good") << R"({"about":"a","nice":1,"female":1})"
                               << "a" << Rating::Good << Face::FemaleHappy;
    QTest::newRow("\"1\" is good") << R"({"about":"a","nice":"1"})"
                                   << "a" << Rating::Good << Face::MaleHappy;
    QTest::newRow("bad, male") << R"({"about":"a","nice":false,"female":false})"
                               << "a" << Rating::Bad << Face::MaleSad;
    QTest::newRow("0 is bad") << R"({"about":"a","nice":0,"female":0})"
                              << "a" << Rating::Bad << Face::MaleSad;
    // The text "0" isn't empty, so it counts as female, although the number 0 two rows up gives a
    // male face.
    QTest::newRow("empty text is bad") << R"({"about":"a","nice":"","female":"0"})"
                                       << "a" << Rating::Bad << Face::FemaleSad;
    QTest::newRow("null is unrated") << R"({"about":"a","nice":null,"female":null})"
                                     << "a" << Rating::Unrated << Face::MaleHappy;
    QTest::newRow("absent is unrated") << R"({"about":"a","female":"yes"})"
                                       << "a" << Rating::Unrated << Face::FemaleHappy;
    QTest::newRow("another text") << R"({"about":"a","nice":"yes"})"
                                  << "a" << Rating::Unmatched << Face::MaleSad;
    QTest::newRow("another number") << R"({"about":"a","nice":2,"female":true})"
                                    << "a" << Rating::Unmatched << Face::FemaleSad;
    // A missing or non-text "about" is still shown as text, spelled as JavaScript would spell it:
    // "undefined", "null" or the number's digits.
    QTest::newRow("about absent") << R"({"nice":true})"
                                  << "undefined" << Rating::Good << Face::MaleHappy;
    QTest::newRow("about null") << R"({"about":null})"
                                << "null" << Rating::Unrated << Face::MaleHappy;
    QTest::newRow("about a number") << R"({"about":12.5})"
                                    << "12.5" << Rating::Unrated << Face::MaleHappy;
    // A row that isn't an object has none of the fields, so it reads just as an empty object
    // would.
    QTest::newRow("row a text") << R"("x")"
                                << "undefined" << Rating::Unrated << Face::MaleHappy;
}

void TestComments::commentItems() {
    QFETCH(QString, row);
    const website::Comment comment = website::readComment(json::parse(row.toStdString()));
    QTEST(comment.about, "about");
    QTEST(comment.rating, "rating");
    QTEST(comment.face, "face");
}

// "shown" lists the indexes of the rows left visible. Rows 0 and 1 are good, 2 and 3 bad, 4 and 5
// unrated; 6 and 7 are loaded too but appear in none of the lists.
void TestComments::ratingsCountsAndBoxes_data() {
    QTest::addColumn<bool>("good");
    QTest::addColumn<bool>("bad");
    QTest::addColumn<bool>("without");
    QTest::addColumn<QString>("shown");
    QTest::newRow("all checked") << true << true << true << "0 1 2 3 4 5";
    QTest::newRow("good off") << false << true << true << "2 3 4 5";
    QTest::newRow("bad off") << true << false << true << "0 1 4 5";
    QTest::newRow("unrated off") << true << true << false << "0 1 2 3";
    QTest::newRow("none checked") << false << false << false << "";
}

// The boxes show and hide comments by rating; an unmatched rating is never shown; the counts take
// every loaded comment, whatever the boxes show.
void TestComments::ratingsCountsAndBoxes() {
    QFETCH(bool, good);
    QFETCH(bool, bad);
    QFETCH(bool, without);
    QFETCH(QString, shown);
    _stage.window()->resize(800, 480);
    _stage.site.setDocument("/com-json.php?id=VK1001", COMMENTS);
    auto* comments = open<views::Comments>(json::string("VK1001"));
    QVERIFY(comments);
    // The rows and counts are there to check only after loading, so wait for the busy indicator to
    // go. isVisibleTo asks about the indicator within the view, whether or not the window itself
    // is on screen.
    QTRY_VERIFY(!comments->busy()->isVisibleTo(comments));
    QCOMPARE(int(comments->rows().size()), 8);
    // The boxes start checked, so a click goes only to those the row wants off. It lands 8 pixels
    // from the left edge, on the tick rather than the middle, which may be blank in a box wider
    // than its label.
    for (const auto& [box, checked] :
         {std::pair{comments->good(), good}, {comments->bad(), bad}, {comments->without(), without}})
        if (!checked) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    QCOMPARE(shownRows(comments), rowList(shown));
    // The same three counts hold for all the data rows: with "good off" the two good comments are
    // hidden, yet the label still says 2.
    QCOMPARE(comments->good()->text(), QStringLiteral("Good 2"));
    QCOMPARE(comments->bad()->text(), QStringLiteral("bad 2"));
    QCOMPARE(comments->without()->text(), QStringLiteral("unrated 2"));
    // Filtering works on the comments already loaded; a click on a box must not ask the website
    // again.
    QCOMPARE(_stage.site.requests(COMMENTS_PATH).size(), 1);
}

// Three languages, two window shapes and three sets of counts make 18 rows. Labels grow with both
// the language's words and the number of digits.
void TestComments::countsKeepTheWindowSize_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<int>>("counts"); // good, bad, unrated
    for (const char* locale : {"ru_RU", "en_US", "de_DE"})
        for (const QSize size : {QSize(360, 640), QSize(640, 360)})
            for (const QList<int>& counts : {QList<int>{20, 0, 0}, {1200, 1000, 600}, {20000, 20000, 20000}})
                QTest::addRow("%s, %dx%d, %d/%d/%d", locale, size.width(), size.height(), counts[0],
                              counts[1], counts[2])
                    << locale << size << counts;
}

// However many comments of each kind the website sends, the filter row keeps to the window's
// width: the window keeps its size, on the comments and on every view after them, and the three
// boxes show their whole labels inside the row.
void TestComments::countsKeepTheWindowSize() {
    QFETCH(QString, locale);
    QFETCH(QSize, size);
    QFETCH(QList<int>, counts);
    // Chosen before the view opens, so that its labels are made in this row's language.
    toolkit::TextBundle::instance().setLocaleChain(localeChainFor(locale));
    // One comment of each kind, in the order of counts: good, bad, and unrated because "nice" is
    // absent. Each ends in a comma so that repeating it builds a JSON list.
    const QByteArray rows[]{R"({"nice":true},)", R"({"nice":false},)", "{},"};
    QByteArray body = R"({"data":[)";
    for (int kind = 0; kind < 3; ++kind)
        body += rows[kind].repeated(counts[kind]);
    // Removes the comma after the last comment. At least one count must be above zero, or this
    // would take the opening bracket instead; 20/0/0 leaves twenty objects with 19 commas.
    body.chop(1);
    body += "]}";
    _stage.site.setDocument("/com-json.php?id=VK1001", body);
    QWidget* window = _stage.window();
    window->resize(size);
    auto* comments = open<views::Comments>(json::string("VK1001"));
    QVERIFY(comments);
    QTRY_VERIFY(!comments->busy()->isVisibleTo(comments));
    // Shows that the whole list was counted before the sizes are judged. The number is the label's
    // last word, "20" for 20 comments, and must be plain digits for toInt to read it.
    QCOMPARE(comments->good()->text().section(u' ', -1).toInt(), counts[0]);
    // A changed label only posts a layout request. Delivering it now lets a row that is too wide
    // push the window out before the size is compared, not after.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCOMPARE(window->size(), size);
    views::FilterRow* row = comments->group();
    QCOMPARE(row->width(), size.width());
    for (QCheckBox* box : {comments->good(), comments->bad(), comments->without()}) {
        // The box's corner is mapped to the row's coordinates, so the check holds even if the box
        // sits in a nested widget.
        QVERIFY(row->rect().contains(QRect(box->mapTo(row, QPoint()), box->size())));
        // A layout short of space may squeeze a box below its size hint and cut the label, which
        // the check above wouldn't notice.
        QVERIFY(box->width() >= box->sizeHint().width());
    }
    // A window that a wide view has stretched doesn't shrink by itself when the view goes, so the
    // size is checked again on the view beneath.
    _stage.navigator()->popView(toolkit::Transition::None);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCOMPARE(window->size(), size);
}

// Both values must be fit, or neither is sent: a good id with no digest gives no cookie, and so
// does a good digest with no id.
void TestComments::cookie_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("auth");
    QTest::addColumn<QByteArray>("cookie"); // empty: no header of the client's own
    const QString digest = QString::fromStdString(DIGEST);
    QTest::newRow("signed in") << "VK1001" << digest << ("trel_id=VK1001; trel_auth=" + digest).toLatin1();
    QTest::newRow("nobody signed in") << QString() << QString() << QByteArray();
    QTest::newRow("no digest") << "VK1001" << QString() << QByteArray();
    QTest::newRow("no id") << QString() << digest << QByteArray();
    QTest::newRow("id of 2") << "VK" << digest << QByteArray();
    // In a Cookie header a semicolon starts another cookie, and a line break would start another
    // header; ids holding either are refused whole, not trimmed.
    QTest::newRow("semicolon in the id") << "VK1; admin=1" << digest << QByteArray();
    QTest::newRow("comma in the id") << "VK1,2" << digest << QByteArray();
    QTest::newRow("line break in the id") << "VK1\r\nX-Evil: 1" << digest << QByteArray();
    QTest::newRow("non-ASCII id") << "VKЁ1" << digest << QByteArray();
    QTest::newRow("digest of 31") << "VK1001" << digest.left(31) << QByteArray();
    // The length is right here, so only the check on the characters can refuse it.
    QTest::newRow("digest not hexadecimal") << "VK1001" << QString(32, u';') << QByteArray();
}

// The signed-in player's id and digest are the request's only cookies, and only when they are fit
// for the header; otherwise the request carries no cookie of the client's own.
void TestComments::cookie() {
    QFETCH(QString, id);
    QFETCH(QString, auth);
    QFETCH(QByteArray, cookie);
    // Set before the view opens, because opening it sends the request that reads them.
    Trelvan::ID = id;
    Trelvan::AUTH = auth;
    // A cookie the shared store holds for the website stays out of a request with the client's own.
    QNetworkCookie stored("stored", "1");
    stored.setDomain(QStringLiteral("127.0.0.1"));
    stored.setPath(QStringLiteral("/"));
    website::network().cookieJar()->insertCookie(stored);
    QVERIFY(open<views::Comments>(json::string("VK1001")));
    QTRY_COMPARE(_stage.site.requests(COMMENTS_PATH).size(), 1);
    const QByteArray sent = _stage.site.requests(COMMENTS_PATH).first().header("Cookie");
    // With a cookie of the client's own the header must match exactly, so "stored=1" beside it
    // would fail. Without one the stored cookie may still be sent, so only the client's names are
    // ruled out.
    if (cookie.isEmpty())
        QVERIFY(!sent.contains("trel_"));
    else
        QCOMPARE(sent, cookie);
    // The jar belongs to the shared network manager and outlives this row, so the cookie is taken
    // out again.
    website::network().cookieJar()->deleteCookie(stored);
}

// "author" is raw JSON, quotes included, so that the rows can tell the text "DE2202" from null, 0
// and false. The values that JavaScript counts as false open nothing.
void TestComments::authorTap_data() {
    QTest::addColumn<QString>("author");
    QTest::addColumn<bool>("opens");
    QTest::newRow("an id") << R"("DE2202")" << true;
    QTest::newRow("empty") << R"("")" << false;
    QTest::newRow("null") << "null" << false;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("false") << "false" << false;
}

void TestComments::authorTap() {
    QFETCH(QString, author);
    QFETCH(bool, opens);
    _stage.site.setDocument("/com-json.php?id=VK1001",
                            "{\"data\":[{\"day\":\"d\",\"about\":\"a\",\"author\":" + author.toUtf8() +
                                "}]}");
    auto* comments = open<views::Comments>(json::string("VK1001"));
    QVERIFY(comments);
    QTRY_COMPARE(comments->collection()->rowCount(), 1);
    // The row's tap is handled, and the profile pushed, before the click returns.
    QSignalSpy tapped(comments->list(), &QListView::clicked);
    shell::tap(comments->list(), 0);
    // Checked for all the rows: where no profile is expected, it proves that the tap reached the
    // list and was ignored, rather than missed.
    QCOMPARE(tapped.count(), 1);
    auto* profile = _stage.active<views::Profile>();
    QCOMPARE(profile != nullptr, opens);
    if (!opens) return;
    // The profile is handed the author's JSON value itself, here the text "DE2202".
    QCOMPARE(profile->data(), json::parse(author.toStdString()));
    // Back from the writer's profile, the comments load again.
    profile->backButton()->click();
    QTRY_VERIFY(_stage.active<views::Comments>());
    QTRY_COMPARE(_stage.site.requests(COMMENTS_PATH).size(), 2);
}

void TestComments::commentsReadWhole_data() {
    QTest::addColumn<QSize>("window");
    for (const QSize size : {QSize(360, 640), QSize(640, 360), QSize(1080, 1920)})
        QTest::addRow("%d x %d", size.width(), size.height()) << size;
}

// Comments as players write them, each row on a phone or a tablet, upright or turned: every line
// of the text is drawn, inside the row and left of the scroll bar; a text beyond what the client
// keeps ends in an ellipsis, at the end of its line in the line's own direction.
void TestComments::commentsReadWhole() {
    QFETCH(QSize, window);
    // Letters with vowel points, repeated to go beyond the client's limit. A left-to-right text
    // must stay within it, since a cut text is expected below to end in a right-to-left line.
    const QString hebrew = QStringLiteral("שָׁלוֹם עוֹלָם מרחבי הארץ הגדולה ").repeated(90);
    // Each text strains the wrapping differently: many short words, words too long for a line,
    // mixed line breaks with a blank line, right-to-left script, and a single short line.
    const QStringList abouts{
        QStringLiteral("Спасибо за игру, было интересно! ").repeated(40),
        "Правила: https://trelvan.example/rules/" + QString(120, u'x') +
            " и Donaudampfschifffahrtsgesellschaftskapitänsmützenhalterung тоже",
        QStringLiteral("Первая строка\nвторая\r\n\nчетвёртая"),
        hebrew,
        QStringLiteral("Без комментариев"),
    };
    json::array rows;
    // The day is taken from the list's size before the row is added, so the rows are "d0" to "d4"
    // and match their indexes.
    for (const QString& about : abouts)
        rows.push_back(
            json::object{{"day", "d" + std::to_string(rows.size())}, {"about", about.toStdString()}});
    _stage.site.setDocument("/com-json.php?id=VK1001",
                            QByteArray::fromStdString(json::serialize(json::object{{"data", rows}})));
    // Kept in a variable to last until the test ends; an unnamed result would be destroyed on this
    // line.
    const auto restore = textrows::useWindow(_stage.window(), window);
    auto* comments = open<views::Comments>(json::string("VK1001"));
    QVERIFY(comments);
    QTRY_VERIFY(!comments->busy()->isVisibleTo(comments));
    QListView* list = comments->list();
    // The row rectangles read below depend on the measured heights, so wait until none is
    // outstanding.
    QTRY_VERIFY(comments->heights()->allMeasured());
    // Wrapping drops the spaces and line breaks where lines end. Comparing without blanks checks
    // that no word is lost, wherever the lines break.
    const auto withoutBlanks = [](QString text) {
        text.remove(QRegularExpression(QStringLiteral("\\s")));
        return text;
    };
    for (int i = 0; i < abouts.size(); ++i) {
        const QModelIndex index = list->model()->index(i, 0);
        const QRect rect = list->visualRect(index);
        QVERIFY(rect.width() <= list->viewport()->width());
        // The row is painted by its delegate into a recorder of the row's size, at the origin.
        // Rows scrolled out of view are checked too, and the text boxes come out in the row's own
        // coordinates.
        PaintRecorder drawn(rect.size());
        QPainter painter(&drawn);
        QStyleOptionViewItem option;
        // Takes the font, palette and direction from the list. It also sets the list's rectangle,
        // so the row's own has to be assigned after it.
        option.initFrom(list);
        option.widget = list;
        option.rect = QRect(QPoint(), rect.size());
        list->itemDelegate()->paint(&painter, option, index);
        painter.end();
        // Text is measured in fractions of a pixel, so half a pixel is allowed at the right and
        // bottom; at the left and top there is no allowance.
        for (const QRectF& box : std::as_const(drawn.textBoxes))
            QVERIFY2(QRectF(option.rect).adjusted(0, 0, 0.5, 0.5).contains(box),
                     qPrintable(QStringLiteral("row %1: %2 %3 %4 %5 in %6 x %7")
                                    .arg(i)
                                    .arg(box.x())
                                    .arg(box.y())
                                    .arg(box.width())
                                    .arg(box.height())
                                    .arg(rect.width())
                                    .arg(rect.height())));
        const bool cut = abouts[i].size() > toolkit::MAX_SHOWN;
        const QString shown = cut ? toolkit::clip(abouts[i]) + QChar(0x2026) : abouts[i];
        // The day is drawn first, then the text line by line. Row 2, for example, must give "d2"
        // followed by its three lines run together.
        QCOMPARE(withoutBlanks(drawn.texts.join(QString())), withoutBlanks("d" + QString::number(i) + shown));
        if (cut) {
            QVERIFY(drawn.texts.last().endsWith(QChar(0x2026)));
            // The ellipsis must be part of a line laid out right to left, which puts it at the
            // left end, where such a line finishes.
            QVERIFY(drawn.rightToLeft.last());
        }
    }
}

// Supplies main with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(TestComments)
#include "tst_comments.moc"
