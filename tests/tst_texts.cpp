/*
 * Checks the client's texts in Russian, English and German through the one shared TextBundle: what
 * a lookup returns, how the order of languages is built, and what happens when that order changes.
 * registerTexts runs once before the first test, since the lookups depend on it. From then on a
 * test puts a locale chain into the bundle, mostly one built by localeChainFor, and reads texts
 * back through text() or a bound callback. The chain is state that all tests share, so init puts
 * the default back before each of them. The help page is checked last, as a whole, in each
 * language.
 */
#include "app/Texts.h"
#include "app/Util.h"
#include "toolkit/TextBundle.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

using toolkit::TextBundle;

namespace {

// Part of each lookup's address besides the key: the same key asked of another bundle name gives
// null, as the "other bundle" row shows.
const QString BUNDLE = QStringLiteral("resources");

// The keys that the views look up; every table holds exactly these.
const QStringList KEYS = {
    "cards.game_long",
    "cards.game_short",
    "cards.misere_long",
    "cards.misere_short",
    "cards.pass_long",
    "cards.pass_short",
    "cards.show",
    "comments.bad_long",
    "comments.bad_short",
    "comments.good_long",
    "comments.good_short",
    "comments.without_long",
    "comments.without_short",
    "help.html",
    "help.title",
    "login.city",
    "login.desc",
    "login.enter",
    "login.female",
    "login.first",
    "login.gender",
    "login.male",
    "login.password",
    "login.play",
    "login.register",
    "login.username",
    "main.connecting",
    "main.game",
    "main.leave",
    "main.lobby",
    "main.misere",
    "main.misere2",
    "main.no",
    "main.yes",
    "matches.completed",
    "matches.interrupted",
    "matches.quit",
    "matches.win",
    "menu.daily",
    "menu.play",
    "menu.quit",
    "menu.settings",
    "menu.title",
    "menu.weekly",
    "money.leader",
    "money.loss",
    "money.win",
    "navbar.all",
    "navbar.full_long",
    "navbar.full_short",
    "navbar.tables",
    "navbar.vacant_long",
    "navbar.vacant_short",
    "profile.cards",
    "profile.catch",
    "profile.comments",
    "profile.game",
    "profile.loading",
    "profile.matches",
    "profile.misere",
    "profile.money",
    "profile.pass",
    "profile.rep",
    "replay.discard",
    "replay.talon",
    "settings.rate",
    "settings.talon",
    "settings.vibration",
};

// The answer depends on the chain set last, so a test sets its chain before calling this.
QString text(const QString& key) {
    return TextBundle::instance().getString(BUNDLE, key);
}

// The page with every tag reduced to its name, so that rows and headings compare without styling.
QString bareTags(QString html) {
    // The tag name, with its slash if it closes, is kept and the rest up to the next ">" dropped:
    // <tr bgcolor="#CCCCCC"> becomes <tr>, while </h2> stays as it is. <!DOCTYPE html> is not
    // matched, as "!" is no word character. The page comes by value, so the caller's copy keeps
    // its attributes.
    return html.replace(QRegularExpression("<(/?\\w+)[^>]*>"), "<\\1>");
}

} // namespace

class TestTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void lookupThroughChain_data();
    void lookupThroughChain();
    void missingKeyIsNull_data();
    void missingKeyIsNull();
    void tablesHoldTheSameKeys();
    void chainForChosenLanguage_data();
    void chainForChosenLanguage();
    void chainChangedOnlyOnRealChange();
    void bindFollowsChainWhileContextLives();
    void registeringAgainKeepsChain();
    void helpPage_data();
    void helpPage();
};

// Test mode is switched on before anything is registered, so that standard paths used from here on
// lead to Qt's test locations and not to the user's own. The first registration must leave the
// default chain in place.
void TestTexts::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    registerTexts();
    QCOMPARE(TextBundle::instance().localeChain(), QStringList({"ru_RU", "en_US", "de_DE"}));
}

// Qt Test calls this before each test function and again before each data row.
// chainChangedOnlyOnRealChange counts on it: its first step expects the default chain to be set
// already.
void TestTexts::init() {
    TextBundle::instance().setLocaleChain(localeChainFor(QString()));
}

// The expected texts are compared exactly, so a blank at the end belongs to the text: "Играть
// через " has one and "Play via" has none.
void TestTexts::lookupThroughChain_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("quit de") << "de_DE"
                             << "menu.quit"
                             << "Spiel beenden?";
    QTest::newRow("quit en") << "en_US"
                             << "menu.quit"
                             << "Really quit?";
    QTest::newRow("quit ru") << "ru_RU"
                             << "menu.quit"
                             << "Закончить игру?";
    QTest::newRow("quit, no choice") << ""
                                     << "menu.quit"
                                     << "Закончить игру?";
    // No table answers for fr_FR, so the lookup must end at ru_RU, the first of the defaults.
    QTest::newRow("unknown language skipped") << "fr_FR"
                                              << "menu.quit"
                                              << "Закончить игру?";
    QTest::newRow("money ru") << "ru_RU"
                              << "profile.money"
                              << "Деньги ";
    QTest::newRow("money en") << "en_US"
                              << "profile.money"
                              << "Money ";
    QTest::newRow("money de") << "de_DE"
                              << "profile.money"
                              << "Geld ";
    QTest::newRow("play ru") << "ru_RU"
                             << "menu.play"
                             << "Играть через ";
    QTest::newRow("play en") << "en_US"
                             << "menu.play"
                             << "Play via";
    QTest::newRow("play de") << "de_DE"
                             << "menu.play"
                             << "Spielen über";
    QTest::newRow("enter de") << "de_DE"
                              << "login.enter"
                              << "Einloggen ";
    QTest::newRow("enter en") << "en_US"
                              << "login.enter"
                              << "Enter";
    QTest::newRow("good short en") << "en_US"
                                   << "comments.good_short"
                                   << "Good";
    QTest::newRow("good long en") << "en_US"
                                  << "comments.good_long"
                                  << "Good";
    QTest::newRow("good short de") << "de_DE"
                                   << "comments.good_short"
                                   << "Gut";
    QTest::newRow("good long de") << "de_DE"
                                  << "comments.good_long"
                                  << "Gut";
    QTest::newRow("full short en") << "en_US"
                                   << "navbar.full_short"
                                   << "Full";
    QTest::newRow("full long en") << "en_US"
                                  << "navbar.full_long"
                                  << "Full";
    QTest::newRow("full short de") << "de_DE"
                                   << "navbar.full_short"
                                   << "Bes.";
    QTest::newRow("title de") << "de_DE"
                              << "menu.title"
                              << "Trelvan";
    QTest::newRow("talon de") << "de_DE"
                              << "replay.talon"
                              << "Aufgenommen:";
}

void TestTexts::lookupThroughChain() {
    QFETCH(QString, first);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    TextBundle::instance().setLocaleChain(localeChainFor(first));
    QCOMPARE(text(key), expected);
}

// Each row spoils one part of a lookup (key, bundle or chain) and leaves the others valid, so a
// null result can be put down to that part.
void TestTexts::missingKeyIsNull_data() {
    QTest::addColumn<QStringList>("chain");
    QTest::addColumn<QString>("bundle");
    QTest::addColumn<QString>("key");
    QTest::newRow("unknown key, ru") << localeChainFor("ru_RU") << BUNDLE << "menu.nothing";
    QTest::newRow("unknown key, de") << localeChainFor("de_DE") << BUNDLE << "menu.nothing";
    QTest::newRow("empty key") << localeChainFor("en_US") << BUNDLE << "";
    QTest::newRow("other bundle") << localeChainFor("en_US") << "other"
                                  << "menu.quit";
    // The chain is written out here because localeChainFor would add the three defaults, and
    // Russian would then answer.
    QTest::newRow("no table in chain") << QStringList{"fr_FR"} << BUNDLE << "menu.quit";
    QTest::newRow("empty chain") << QStringList{} << BUNDLE << "menu.quit";
}

void TestTexts::missingKeyIsNull() {
    QFETCH(QStringList, chain);
    QFETCH(QString, bundle);
    QFETCH(QString, key);
    TextBundle::instance().setLocaleChain(chain);
    // isNull is stricter than isEmpty: a lookup that returned an empty but non-null string would
    // fail here.
    QVERIFY(TextBundle::instance().getString(bundle, key).isNull());
}

void TestTexts::tablesHoldTheSameKeys() {
    QCOMPARE(KEYS.size(), 68);
    // The set catches a key listed twice: 68 entries with one repeated would pass the line above
    // but give 67 here. A new key needs both numbers raised.
    QCOMPARE(QSet<QString>(KEYS.begin(), KEYS.end()).size(), 68);
    for (const QString locale : {"ru_RU", "en_US", "de_DE"}) {
        // A chain of this language alone: a key missing from its table would come back null.
        TextBundle::instance().setLocaleChain({locale});
        // isEmpty refuses a key whose text is present but blank as well as one that is missing.
        for (const QString& key : KEYS)
            QVERIFY2(!text(key).isEmpty(), qPrintable(locale + " lacks " + key));
    }
}

// A chosen language goes in front of the defaults and its later entry stays, so English stands
// twice in its chain. Russian already leads the defaults and is not doubled.
void TestTexts::chainForChosenLanguage_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QStringList>("chain");
    const QStringList defaults{"ru_RU", "en_US", "de_DE"};
    QTest::newRow("no choice") << "" << defaults;
    QTest::newRow("russian") << "ru_RU" << defaults;
    QTest::newRow("english") << "en_US" << QStringList{"en_US", "ru_RU", "en_US", "de_DE"};
    QTest::newRow("german") << "de_DE" << QStringList{"de_DE", "ru_RU", "en_US", "de_DE"};
}

void TestTexts::chainForChosenLanguage() {
    QFETCH(QString, first);
    QFETCH(QStringList, chain);
    QCOMPARE(localeChainFor(first), chain);
}

void TestTexts::chainChangedOnlyOnRealChange() {
    auto& bundle = TextBundle::instance();
    QSignalSpy changed(&bundle, &TextBundle::chainChanged);
    // init has left the default chain, and the chain for ru_RU is equal to it, so nothing may be
    // signalled.
    bundle.setLocaleChain(localeChainFor("ru_RU"));
    QCOMPARE(changed.count(), 0);
    bundle.setLocaleChain(localeChainFor("en_US"));
    QCOMPARE(changed.count(), 1);
    bundle.setLocaleChain(localeChainFor("en_US"));
    QCOMPARE(changed.count(), 1);
    // This chain has the same length and the same languages as the one before and differs only in
    // its first entry, which is enough to count as a change.
    bundle.setLocaleChain({"ru_RU", "ru_RU", "en_US", "de_DE"});
    QCOMPARE(changed.count(), 2);
}

// bind calls back at once with the current text and again after a chain change, until its context
// object is deleted. The callbacks write to local lists, so the context must not outlive this
// function.
void TestTexts::bindFollowsChainWhileContextLives() {
    auto& bundle = TextBundle::instance();
    QStringList quit, missing;
    auto* context = new QObject;
    bundle.bind(context, BUNDLE, "menu.quit", [&](const QString& t) { quit << t; });
    bundle.bind(context, BUNDLE, "menu.nothing", [&](const QString& t) { missing << t; });
    QCOMPARE(quit, QStringList{"Закончить игру?"});

    bundle.setLocaleChain(localeChainFor("de_DE"));
    QCOMPARE(quit, QStringList({"Закончить игру?", "Spiel beenden?"}));
    // A key without a text is reported too: one null from bind itself and one from the change to
    // German, although the text stayed null.
    QCOMPARE(missing.size(), 2);
    QVERIFY(missing.at(0).isNull() && missing.at(1).isNull());

    // With the context gone, the change to English must reach neither callback, so both lists stay
    // at two entries.
    delete context;
    bundle.setLocaleChain(localeChainFor("en_US"));
    QCOMPARE(quit.size(), 2);
    QCOMPARE(missing.size(), 2);
}

// English is set first because it differs from the chain that the first registration left; a
// second registration that reset the chain would show.
void TestTexts::registeringAgainKeepsChain() {
    TextBundle::instance().setLocaleChain(localeChainFor("en_US"));
    registerTexts();
    QCOMPARE(TextBundle::instance().localeChain(), localeChainFor("en_US"));
    QCOMPARE(text("menu.quit"), "Really quit?");
}

// The header cells are written without attributes because they are compared with the page after
// bareTags. The headings stand in page order.
void TestTexts::helpPage_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("misere");
    QTest::addColumn<QString>("vip");
    QTest::newRow("ru") << "ru_RU"
                        << QStringList{"Правила игры", "Подсчет очков", "Как пользоваться программой",
                                       "Настройки", "Примечания"}
                        << "<th>Игра</th><th>Стоимость игры</th><th>Нужно взять 2 вистующим</th>"
                           "<th>Нужно взять 1 вистующему</th>"
                        << "Мизер"
                        << "VIP-статуса";
    QTest::newRow("en") << "en_US"
                        << QStringList{"Game rules", "Scoring", "Using the app", "Settings", "Notes"}
                        << "<th>Game</th><th>Value</th><th>Tricks 2 players</th><th>Tricks single player</th>"
                        << "Misere"
                        << "VIP-status";
    QTest::newRow("de") << "de_DE"
                        << QStringList{"Spielregeln", "Spielbewertung", "Programmnutzung", "Einstellungen",
                                       "Anmerkungen"}
                        << "<th>Spiel</th><th>Wert</th><th>Stiche zu zweit</th><th>Stiche alleine</th>"
                        << "Miser"
                        << "VIP-Status";
}

void TestTexts::helpPage() {
    QFETCH(QString, locale);
    QFETCH(QStringList, headings);
    QFETCH(QString, header);
    QFETCH(QString, misere);
    QFETCH(QString, vip);
    // With one language in the chain, a page missing from its table comes back null and not in
    // another language.
    TextBundle::instance().setLocaleChain({locale});
    const QString page = text("help.html");

    QVERIFY(!page.contains('\n') && !page.contains('\r'));
    QVERIFY(page.startsWith("<!DOCTYPE html>") && page.endsWith("</html>"));
    QVERIFY(
        page.contains(R"(<head><meta http-equiv="Content-Type" content="text/html; charset=utf-8"></head>)"));
    QVERIFY(!page.contains("{{"));
    // Links and table attributes are looked for in the full page, since bareTags would remove
    // them. The two-argument arg fills both places in one pass, so a percent sign in the address
    // cannot be taken for a place.
    QVERIFY(page.contains(QString(R"(<a href="%1/vip">%2</a>)").arg(Util::MAIN_SITE(), vip)));
    QVERIFY(page.contains(R"(<table border="1")"));
    QVERIFY(page.contains(R"(<tr bgcolor="#CCCCCC">)"));

    const QString bare = bareTags(page);
    qsizetype at = 0;
    for (const QString& heading : headings) {
        // Each search starts where the last heading was found, so the headings must come in the
        // listed order. A miss gives -1 and ends the test before that is used as a start.
        at = bare.indexOf("<h2>" + heading + "</h2>", at);
        QVERIFY2(at >= 0, qPrintable(heading));
    }
    // With the five headings found above, this leaves no room for a sixth.
    QCOMPARE(bare.count("<h2>"), 5);
    QCOMPARE(bare.count("<li>"), 4);
    // The page must name these settings by the same words as their own texts in this language, in
    // bold and followed by a colon.
    for (const QString key : {"settings.talon", "settings.vibration"})
        QVERIFY2(bare.contains("<p><b>" + text(key) + ":</b>"), qPrintable(key));

    // The table is matched as one unbroken string, so a moved row or a blank between cells fails.
    // A game of 6 is worth 2 and asks 4 tricks of two players or 2 of one; misere stands between 8
    // and 9. The end ties the note to the table: it must follow at once and open with the asterisk
    // that the "1*" cells carry.
    const QString rows = "<tr>" + header + "</tr>" + "<tr><th>6</th><td>2</td><td>4</td><td>2</td></tr>" +
                         "<tr><th>7</th><td>4</td><td>2</td><td>1</td></tr>" +
                         "<tr><th>8</th><td>6</td><td>1*</td><td>1</td></tr>" + "<tr><th>" + misere +
                         "</th><td>10</td><td>-</td><td>-</td></tr>" +
                         "<tr><th>9</th><td>8</td><td>1*</td><td>1</td></tr>" +
                         "<tr><th>10</th><td>10</td><td>0</td><td>0</td></tr></table><p><i>*";
    QVERIFY(bare.contains(rows));
}

// Runs with a QCoreApplication only, so nothing tested here may need a window or a screen.
QTEST_GUILESS_MAIN(TestTexts)
#include "tst_texts.moc"
