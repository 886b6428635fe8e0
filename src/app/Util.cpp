/*
 * Holds the client's shared addresses, card patterns, name colours, effects and small helpers. The
 * addresses and tables are function-local statics: the first call builds the value and later calls
 * return the same object, so the settings must be in place before that first call and a later
 * change has no effect. The picture folder and the user-info address grow out of MAIN_SITE, so
 * asking for either fixes the site's base as well.
 */
#include "app/Util.h"

#include "app/Config.h"

#include <QAbstractItemView>
#include <QGraphicsDropShadowEffect>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QUrl>
#include <cmath>

namespace {
QString siteBase() {
    const Config& c = Config::instance();
    return c.siteScheme() + "://" + c.siteHost();
}
} // namespace

const QStringList& Util::SERVERS() {
    static const QStringList servers = [] {
        const Config& c = Config::instance();
        const QStringList override = c.serverOverride();
        if (!override.isEmpty()) return override;
        const QString host = c.gameHost();
        return QStringList{host + ":80", host + ":443", host + ":8080"};
    }();
    return servers;
}

const QString& Util::XML_SOCKET() {
    static const QString location = "xmlsocket://" + Config::instance().gameHost() + ":80";
    return location;
}

const QString& Util::MAIN_SITE() {
    static const QString site = siteBase();
    return site;
}

const QString& Util::DE_AVATAR() {
    static const QString folder = MAIN_SITE() + "/sites/default/files/pictures/";
    return folder;
}

const QString& Util::USER_JSON() {
    static const QString address = MAIN_SITE() + "/user-json.php";
    return address;
}

const QString& Util::FB_AVATAR() {
    static const QString pattern = "http://" + Config::instance().facebookGraphHost() + "/XXX/picture?type=large";
    return pattern;
}

QString Util::fbAvatar(const QString& userId) {
    // The id comes from the server: encode it so that it can only ever be one path segment.
    QString url = FB_AVATAR();
    // Works on a copy, so the shared template keeps its XXX for the next id.
    return url.replace("XXX", QString::fromLatin1(QUrl::toPercentEncoding(userId)));
}

const QHash<QString, QColor>& Util::COLORS() {
    static const QHash<QString, QColor> colors{
        {"DE", QColor(0x333333)}, {"FB", QColor(0x000099)}, {"GC", QColor(0x660000)}, {"GG", QColor(0x990000)},
        {"MR", QColor(0x006600)}, {"OK", QColor(0xBB6600)}, {"VK", QColor(0x336699)}};
    return colors;
}

const QRegularExpression& Util::RED() {
    static const QRegularExpression pattern(QStringLiteral("1?[67890ВДКТ][♦♥]"));
    return pattern;
}

const QRegularExpression& Util::BLACK() {
    static const QRegularExpression pattern(QStringLiteral("1?[67890ВДКТ][♠♣]"));
    return pattern;
}

QGraphicsEffect* Util::SHADOW() {
    auto* shadow = new QGraphicsDropShadowEffect;
    shadow->setOffset(8, 0); // distance 8 at angle 0
    shadow->setColor(QColor(0, 0, 0, 51));
    shadow->setBlurRadius(32);
    return shadow;
}

QGraphicsEffect* Util::GLOW() {
    auto* glow = new QGraphicsDropShadowEffect;
    glow->setOffset(0, 0);
    glow->setColor(QColor(0xFF, 0xFF, 0x00, 128));
    glow->setBlurRadius(36);
    return glow;
}

// The search is not anchored: a card anywhere in the text counts, and a text with cards of both
// colours passes isRed and isBlack alike.
bool Util::isRed(const QString& s) { return isValid(s) && RED().match(s).hasMatch(); }

bool Util::isBlack(const QString& s) { return isValid(s) && BLACK().match(s).hasMatch(); }

QString Util::redHtml(const QString& s) {
    return isRed(s) ? QStringLiteral("<font color=\"#FF0000\">") + s + QStringLiteral("</font>") : s;
}

// Rounds to the nearest whole step, so both bounds can come out: for 1 and 4, an r of 0.1 gives 1,
// 0.5 gives 3 and 0.9 gives 4. The difference is taken in double because far-apart bounds would
// overflow an int.
int Util::randRange(int a, int b, double r) {
    const double v = a + std::floor((double(b) - double(a)) * r + 0.5);
    if (!std::isfinite(v)) return 0;
    return int(v);
}

int Util::randRange(int a, int b) { return randRange(a, b, QRandomGenerator::global()->generateDouble()); }

void Util::scrollToBottom(QAbstractItemView* list) {
    if (!list) return;
    for (int round = 0; round < 10; ++round) {
        list->doItemsLayout();
        QScrollBar* bar = list->verticalScrollBar();
        const int distance = bar->maximum() - bar->value();
        bar->setValue(bar->value() + distance);
        // The distance was measured before the move, so the loop ends early only when a fresh
        // layout finds the bar already at its end.
        if (distance == 0) break;
    }
}
