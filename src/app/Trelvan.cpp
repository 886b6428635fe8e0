#include "app/Trelvan.h"

#include "app/Config.h"
#include "app/Texts.h"
#include "app/Util.h"
#include "toolkit/Device.h"
#include "toolkit/Js.h"
#include "toolkit/KeyRouter.h"
#include "toolkit/LocalStore.h"
#include "toolkit/Navigator.h"
#include "views/shell/LoadMenu.h"
#include "website/ImageCache.h"
#include "website/Request.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QResource>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <cmath>

namespace {
// Runs work once, when control is back in the event loop after a window has drawn a frame.
class AfterFrame : public QObject {
public:
    AfterFrame(QWindow* window, std::function<void()> work) : QObject(window), _work(std::move(work)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // An exposed window draws on these, before control is back in the event loop.
        if ((event->type() == QEvent::Expose || event->type() == QEvent::UpdateRequest) &&
            static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                _work();
                deleteLater();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> _work;
};
} // namespace

Trelvan::Trelvan() : _window(new QWidget) {
    // The window of a desktop run: a phone held upright.
    _window->setWindowTitle(QStringLiteral("Trelvan"));
    _window->resize(QSize(480, 800));
}

Trelvan::~Trelvan() { delete _window; }

QWidget* Trelvan::window() const { return _window; }

void Trelvan::describeDevice() {
    const Config& config = Config::instance();
    toolkit::Device& device = toolkit::Device::instance();
    device.setPlatform(config.platform());
    device.setManufacturer(config.manufacturer());
}

void Trelvan::applyRequestTimeout() {
    website::Request::setDefaultTimeout(Config::instance().requestTimeoutMs());
}

void Trelvan::init() {
    if (_navigator) return;
    describeDevice();
    applyRequestTimeout();
    registerTexts();
    auto* layout = new QVBoxLayout(_window);
    layout->setContentsMargins(0, 0, 0, 0);
    _navigator = new toolkit::Navigator(_window);
    layout->addWidget(_navigator);
    _navigator->show();
    // The device's Back and Menu keys (Escape and F2 on a desktop), wherever the focus is.
    qApp->installEventFilter(new toolkit::KeyRouter(_navigator, this));
    // Touches reach the views as ordinary single-pointer mouse events; no gestures.
    QCoreApplication::setAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents, true);
    SCALE = toolkit::Device::instance().densityClass() / 160.0;
    const QWidget* w = window();
    const double ratio = w->devicePixelRatioF();
    applyScreenSize(w->width() * ratio, w->height() * ratio);
    _navigator->pushView<views::LoadMenu>(nullptr, toolkit::Transition::None);
    // The splash needs no font of the client's own. The style, whose embedded font costs more to
    // register than the splash to draw, is applied once the splash is on the screen.
    if (QWindow* shown = w->windowHandle())
        new AfterFrame(shown, &Trelvan::applyStyle);
    else
        applyStyle();
}

void Trelvan::applyScreenSize(double width, double height) {
    // A size that is not a number gives the smallest class and no tablet.
    const bool readable = std::isfinite(width) && std::isfinite(height);
    const double shorter = readable ? std::min(width, height) : 0;
    const double longer = readable ? std::max(width, height) : 0;
    const quint32 s = shorter > 0 ? quint32(shorter) : 0;
    struct SizeClass {
        quint32 from, font, row, avatarWidth, avatarHeight;
    };
    static constexpr SizeClass classes[] = {{1200, 48, 60, 320, 240}, {900, 36, 40, 200, 160},
                                            {640, 24, 36, 160, 120},  {480, 22, 24, 100, 75},
                                            {240, 20, 24, 80, 60},    {0, 8, 12, 60, 40}};
    for (const SizeClass& c : classes) {
        if (s < c.from) continue;
        setFONT_SIZE(c.font);
        ROW_HEIGHT = c.row;
        setAVATAR_WIDTH(c.avatarWidth);
        setAVATAR_HEIGHT(c.avatarHeight);
        break;
    }
    // A pixel diagonal beyond 960 (6 inches at the design density) counts as a tablet.
    const double diagonal = std::sqrt(std::pow(longer / 160.0, 2) + std::pow(shorter / 160.0, 2));
    IS_TABLET = diagonal > 6;
}

website::ImageCache& Trelvan::AVATAR_CACHE() {
    static auto* cache = new website::ImageCache;
    return *cache;
}

quint32 Trelvan::VK_API_ID() { return Config::instance().vkApiId(); }

QString Trelvan::VK_AUTH_SECRET() { return Config::instance().vkAuthSecret(); }

StaticEventDispatcher& Trelvan::staticEventDispatcher() {
    static auto* dispatcher = new StaticEventDispatcher;
    return *dispatcher;
}

void Trelvan::follow(QObject* context, const QStringList& statics, std::function<void()> apply) {
    apply();
    connect(&staticEventDispatcher(), &StaticEventDispatcher::propertyChange, context,
            [statics, apply = std::move(apply)](const QString& property) {
                if (statics.contains(property)) apply();
            });
}

void Trelvan::setBindable(quint32& slot, const char* name, quint32 value) {
    if (slot == value) return;
    const quint32 old = slot;
    slot = value;
    Q_EMIT staticEventDispatcher().propertyChange(QString::fromLatin1(name), old, value);
}

void Trelvan::setFONT_SIZE(quint32 value) { setBindable(s_fontSize, "FONT_SIZE", value); }
void Trelvan::setAVATAR_WIDTH(quint32 value) { setBindable(s_avatarWidth, "AVATAR_WIDTH", value); }
void Trelvan::setAVATAR_HEIGHT(quint32 value) { setBindable(s_avatarHeight, "AVATAR_HEIGHT", value); }

toolkit::LocalStore& Trelvan::SO() {
    static auto* store = new toolkit::LocalStore(QStringLiteral("info"));
    return *store;
}

void Trelvan::flushStore() { SO().flush(); }

double Trelvan::storedGames() {
    const boost::json::value& v = SO().get("NGAMES");
    const double n = v.is_number() || v.is_string() ? js::toNumber(v) : 0;
    return std::isfinite(n) ? n : 0;
}

void Trelvan::setStoredGames(qint64 games) { SO().set("NGAMES", games); }

void Trelvan::applyStyle() { embFontFamily(); }

QString Trelvan::embFontFamily() {
    // "embFont": one regular face, shipped with the client and registered on first use. Registered
    // from the client's own resource data, which it stores as it is (uncompressed): read from its
    // file, the face would be copied whole into memory, and every byte of it read, where the font
    // engine reads only the tables and glyphs it needs.
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFontFromData(
            QResource(QStringLiteral(":/fonts/embFont.ttf")).uncompressedData());
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.constFirst();
    }();
    return family;
}

namespace {

bool endsWithDomain(const QString& host, const QString& suffix) {
    return !suffix.isEmpty() && host.endsWith(suffix, Qt::CaseInsensitive);
}

// The website's own host, or one of its subdomains: the only hosts that get the fixed cookie.
bool isWebsiteHost(const QString& host) {
    const QString domain = Config::instance().siteDomain();
    if (domain.isEmpty()) return false;
    const QString h = host.toLower();
    return h == domain || h.endsWith('.' + domain);
}

} // namespace

AvatarSource Trelvan::avatarRequest(const QString& url, bool female, quint32, quint32) {
    if (url.isNull() || url.size() < 5)
        return {std::nullopt, female ? QStringLiteral(":/avatars/female_happy.svg")
                                     : QStringLiteral(":/avatars/male_happy.svg")};
    const Config& config = Config::instance();
    const qsizetype schemeEnd = url.indexOf(QStringLiteral("://"));
    QString scheme = schemeEnd >= 0 ? url.left(schemeEnd).toLower() : QString();
    QString address = url;
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        scheme = QStringLiteral("http");
        if (!address.startsWith('/')) {
            address = Util::DE_AVATAR() + address;
        } else {
            static const QRegularExpression sizePair(QStringLiteral("w=\\d+&h=\\d+&"));
            // A path on the website; only the first width and height pair of its picture service goes.
            const QRegularExpressionMatch m = sizePair.match(address);
            if (m.hasMatch()) address.remove(m.capturedStart(), m.capturedLength());
            address = Util::MAIN_SITE() + address;
        }
    }
    const QUrl target(address);
    const QString realHost = target.host();
    QString host = realHost.size() < 5 ? config.siteHostName() : realHost;

    if (endsWithDomain(host, config.okDomain()) || endsWithDomain(host, config.okPictureDomain()))
        host = config.okDomain();
    if (endsWithDomain(host, config.mailruPictureDomain()))
        host = config.mailruSocialHost();
    else if (endsWithDomain(host, config.vkPictureDomain()) || endsWithDomain(host, config.vkFormerDomain()))
        host = config.vkDomain();
    else if (endsWithDomain(host, config.facebookDomain()) ||
             endsWithDomain(host, config.facebookPictureDomain()))
        host = config.facebookDomain();
    else if (endsWithDomain(host, config.googleDomain()) || endsWithDomain(host, config.googleContentDomain()))
        host = config.googleDomain();

    QNetworkRequest request(target);
    request.setRawHeader("Referer", (scheme + QStringLiteral("://") + host).toUtf8());
    const QString cookie = config.avatarCookie();
    if (isWebsiteHost(realHost) && !cookie.isEmpty()) {
        // The website's pictures get the fixed cookie and nothing from the client's own cookie jar.
        website::Request::setOwnCookie(request, cookie.toUtf8());
    }
    return {request, QString()};
}

bool Trelvan::CHECK_INFO(const boost::json::value& o) {
    if (!o.is_object()) return false;
    const QString id = js::string(js::get(o, "ID"));
    if (id.size() <= 2) return false;
    if (js::string(js::get(o, "AUTH")).size() != 32) return false;
    return !js::string(js::get(o, "FIRST")).isEmpty();
}

QString Trelvan::GENERATE_HASH(const QString& userId) {
    const QString text = QString::number(VK_API_ID()) + '_' + (userId.isNull() ? QStringLiteral("null") : userId) +
                         '_' + ROT13(VK_AUTH_SECRET());
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString Trelvan::ROT13(const QString& s) {
    QString result;
    result.reserve(s.size());
    for (const QChar c : s) {
        const qsizetype i = CHARS.indexOf(c);
        result += i >= 0 ? CHARS.at(i + 13) : c;
    }
    return result;
}
