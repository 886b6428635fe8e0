#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The client's settings: every address and application registration, read once from an INI file.
// The file is the one named by the environment variable TRELVAN_CONFIG, else "Trelvan/trelvan.ini"
// in the user's configuration folder. Keys are "group/name"; an absent key gives its default.
// Secrets (the digest constant, application secrets) live only here and are never logged or shown.
class Config {
public:
    static const Config& instance();
    // Reads the file again (tests switch files between cases).
    static void reload();
    static QString filePath();

    QString value(const QString& key, const QString& fallback = QString()) const;
    // A setting written as a list separated by commas; blanks around items are dropped.
    QStringList list(const QString& key) const;

    // --- Game server ---
    QString gameHost() const { return value("server/host"); }
    // The whole server list ("host:port" entries), replacing the game host's three entries.
    QStringList serverOverride() const { return list("server/servers"); }

    // --- Website ---
    // The website's host name, with a port after a colon when it is not the scheme's own.
    QString siteHost() const { return value("website/host"); }
    // The website's name: the title of its sign-in view.
    QString siteName() const { return value("website/name", "Trelvan"); }
    QString siteScheme() const { return value("website/scheme", "http"); }
    // Scheme of the website sign-in document: https unless the settings name plain http for a stand-in.
    QString authScheme() const { return value("website/auth_scheme", "https"); }
    // The website's host name without the port.
    QString siteHostName() const;
    // The website's domain for the host tests: the host name without port and without a leading "www.".
    QString siteDomain() const;
    QString avatarCookie() const { return value("website/avatar_cookie"); }
    // The time limit of one request to the website or an identity provider, in ms; 0 when the
    // settings name no positive whole number.
    int requestTimeoutMs() const;

    // --- Sign-in digest ---
    quint32 vkApiId() const { return value("digest/app_id", "0").toUInt(); }
    QString vkAuthSecret() const { return value("digest/secret"); }

    // --- Identity providers ---
    // The application's registration at a provider, in the group of its lower-case network code
    // ("vk", "fb", "ok", "gg", "mr"): "app_id", and the whole addresses, with their scheme,
    // "auth_url" (the authorisation page), "redirect_url" (the address the page ends on) and
    // "api_base" (the scheme and host of the provider's API); for some providers a key and a
    // secret ("app_key", "app_secret", "private_key"). Empty where the settings name none.
    QString provider(const QString& networkCode, const QString& name) const {
        return value(networkCode.toLower() + '/' + name);
    }

    // --- Picture hosts of the identity providers (public domains) ---
    QString okDomain() const { return value("domains/ok", "odnoklassniki.ru"); }
    QString okPictureDomain() const { return value("domains/ok_pictures", "mycdn.me"); }
    QString mailruPictureDomain() const { return value("domains/mailru_pictures", "appsmail.ru"); }
    QString mailruSocialHost() const { return value("domains/mailru_social", "my.mail.ru"); }
    QString vkPictureDomain() const { return value("domains/vk_pictures", "userapi.com"); }
    QString vkFormerDomain() const { return value("domains/vk_former", "vkontakte.ru"); }
    QString vkDomain() const { return value("domains/vk", "vk.com"); }
    QString facebookDomain() const { return value("domains/facebook", "facebook.com"); }
    QString facebookPictureDomain() const { return value("domains/facebook_pictures", "fbcdn.net"); }
    QString facebookGraphHost() const { return value("domains/facebook_graph", "graph.facebook.com"); }
    QString googleDomain() const { return value("domains/google", "google.com"); }
    QString googleContentDomain() const { return value("domains/google_content", "googleusercontent.com"); }

    // --- Store pages for rating the application ---
    QString appStoreUrl() const { return value("stores/app_store"); }
    QString playMarketUrl() const { return value("stores/play_market"); }
    QString samsungAppsUrl() const { return value("stores/samsung_apps"); }
    QString appWorldUrl() const { return value("stores/app_world"); }

    // --- Pages opened outside the client ---
    // A web map search; the city is appended to it, percent-encoded (the setting ends in "?q=").
    QString mapSearch() const { return value("maps/search", "https://maps.google.com/?q="); }

    // --- Desktop stand-ins for the device ---
    QString platform() const { return value("device/platform", "DESKTOP"); }
    QString manufacturer() const { return value("device/manufacturer"); }

private:
    Config();
    void load();
    QHash<QString, QString> _values;
};
