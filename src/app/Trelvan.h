#pragma once

#include <QNetworkRequest>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <boost/json/value.hpp>
#include <functional>
#include <limits>
#include <optional>

namespace website {
class ImageCache;
}
namespace toolkit {
class LocalStore;
class Navigator;
} // namespace toolkit

// Signals the changes of the bindable statics FONT_SIZE, AVATAR_WIDTH and AVATAR_HEIGHT.
class StaticEventDispatcher : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void propertyChange(const QString& property, quint32 oldValue, quint32 newValue);
};

// Where an avatar picture comes from: a download request, or one of the two built-in drawings
// (the artwork name, ":/avatars/male_happy.svg" style) when the player has no usable picture.
struct AvatarSource {
    std::optional<QNetworkRequest> request;
    QString drawing;
    bool isDrawing() const { return !request.has_value(); }
};

// The application: one window with one view navigator, and the statics that the whole client
// shares for the run (size class, store, avatar cache, the signed-in player).
class Trelvan : public QObject {
    Q_OBJECT
public:
    // The client's window, not yet shown, and nothing else: the rest waits for init.
    Trelvan();
    ~Trelvan() override;

    // Reads the settings, registers the texts, puts the view navigator in the window, sizes the
    // client from the window (touch mode, SCALE, size class, IS_TABLET), shows the first view and
    // applies the style once that view is on the screen. Runs once, when the window is first shown:
    // until then the window shows as a bare Qt window does, as soon as one would.
    void init();
    // Null until init.
    toolkit::Navigator* navigator() const { return _navigator; }
    QWidget* window() const;

    // Hands the device service the platform version string and the manufacturer named by the
    // settings: on a desktop they stand in for the phone's own. Run by init.
    static void describeDevice();
    // Hands the website's request path the time limit the settings name ("website/timeout_ms");
    // without one, requests keep their 30 s. Run by init.
    static void applyRequestTimeout();

    // The size class and tablet flag for a screen of this many device pixels (S = truncated
    // shorter side). Used by init; exposed for tests.
    static void applyScreenSize(double width, double height);

    static constexpr quint32 PADDING = 4;
    static website::ImageCache& AVATAR_CACHE();
    static quint32 VK_API_ID();
    static QString VK_AUTH_SECRET();
    static inline double SCALE = std::numeric_limits<double>::quiet_NaN();
    static inline quint32 ROW_HEIGHT = 0;
    static inline bool IS_TABLET = false;
    static inline bool VIEWING_PROFILE = false;
    static quint32 FONT_SIZE() { return s_fontSize; }
    static void setFONT_SIZE(quint32 value);
    // The design's text size, in pixels, before the client has sized itself to the screen.
    static constexpr int DEFAULT_TEXT_PIXELS = 18;
    // FONT_SIZE in pixels once the client is sized, else unsized.
    static int textPixels(int unsized = DEFAULT_TEXT_PIXELS) {
        return s_fontSize > 0 ? int(s_fontSize) : unsized;
    }
    static quint32 AVATAR_WIDTH() { return s_avatarWidth; }
    static void setAVATAR_WIDTH(quint32 value);
    static quint32 AVATAR_HEIGHT() { return s_avatarHeight; }
    static void setAVATAR_HEIGHT(quint32 value);
    static toolkit::LocalStore& SO();
    // The player signed in during this run; null until a sign-in view saves a fresh record.
    static inline QString ID;
    static inline QString AUTH;
    static inline QString FIRST;
    static inline const QString CHARS =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMabcdefghijklmnopqrstuvwxyzabcdefghijklm");
    static StaticEventDispatcher& staticEventDispatcher();
    // Calls apply now and after every change of one of the bindable statics named (FONT_SIZE,
    // AVATAR_WIDTH, AVATAR_HEIGHT), for as long as context lives.
    static void follow(QObject* context, const QStringList& statics, std::function<void()> apply);

    // The store's flush, with its result deliberately not examined by callers.
    static void flushStore();
    // The games started on this device: the stored "NGAMES" when it is a number or a text that
    // reads as one, else 0.
    static double storedGames();
    static void setStoredGames(qint64 games);

    static AvatarSource avatarRequest(const QString& url, bool female = false, quint32 width = 0,
                                      quint32 height = 0);
    static bool CHECK_INFO(const boost::json::value& o);
    static QString GENERATE_HASH(const QString& userId);
    static QString ROT13(const QString& s);

    // The application's style rules (the embedded font; the action bar's colours are the toolkit's
    // defaults); init applies them, and a second call does nothing.
    static void applyStyle();
    // The family of the embedded font "embFont", the font of every list row (renderers::RowStyle).
    static QString embFontFamily();

private:
    static void setBindable(quint32& slot, const char* name, quint32 value);
    static inline quint32 s_fontSize = 0;
    static inline quint32 s_avatarWidth = 0;
    static inline quint32 s_avatarHeight = 0;

    QWidget* _window;
    toolkit::Navigator* _navigator = nullptr;
};
