#pragma once

#include <QColor>
#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

class QAbstractItemView;
class QGraphicsEffect;

// Shared constants and small helpers of the whole client. The addresses are made from the
// settings (Config) the first time they are asked for and never change during a run.
class Util {
public:
    // The game server's entries "host:port": ports 80, 443, 8080 of the game host, in this order,
    // unless the settings replace the whole list.
    static const QStringList& SERVERS();
    // Location of the socket policy on port 80 of the game host.
    static const QString& XML_SOCKET();
    // The website's base address (scheme and host, no trailing slash).
    static const QString& MAIN_SITE();
    // The website's picture folder.
    static const QString& DE_AVATAR();
    // The user-info service.
    static const QString& USER_JSON();
    // Facebook's picture address template; "XXX" stands for the user id.
    static const QString& FB_AVATAR();
    // Facebook's picture address of a user id, percent-encoded into the template.
    static QString fbAvatar(const QString& userId);

    // Name colour per network code; codes without an entry have no colour.
    static const QHash<QString, QColor>& COLORS();

    static const QRegularExpression& RED();
    static const QRegularExpression& BLACK();

    // The seats' and the dragged card's drop shadow, and the glow of a card over the drop zone.
    // Each call makes a new effect: an effect belongs to one item.
    static QGraphicsEffect* SHADOW();
    static QGraphicsEffect* GLOW();

    static bool isValid(const QString& s) { return !s.isNull() && s.size() > 1; }
    static bool isRed(const QString& s);
    static bool isBlack(const QString& s);
    static QString redHtml(const QString& s);
    static int randRange(int a, int b);
    // Same as randRange with r given (tests).
    static int randRange(int a, int b, double r);
    // Scrolls a list to its end once its layout is complete; at most 10 rounds.
    static void scrollToBottom(QAbstractItemView* list);
};
