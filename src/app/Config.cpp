#include "app/Config.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {
Config*& slot() {
    static Config* config = nullptr;
    return config;
}
} // namespace

Config::Config() { load(); }

const Config& Config::instance() {
    if (!slot()) slot() = new Config;
    return *slot();
}

void Config::reload() {
    if (slot()) slot()->load();
    else instance();
}

QString Config::filePath() {
    const QString fromEnvironment = qEnvironmentVariable("TRELVAN_CONFIG");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    // The user's configuration folder itself, not the application's folder inside it (which would
    // add a folder named after the application): "~/.config/Trelvan/trelvan.ini" on Linux.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath("Trelvan/trelvan.ini");
}

void Config::load() {
    _values.clear();
    QSettings settings(filePath(), QSettings::IniFormat);
    for (const QString& key : settings.allKeys()) {
        const QVariant v = settings.value(key);
        // QSettings splits a value with commas into a list; keep the text as written.
        _values.insert(key, v.typeId() == QMetaType::QStringList ? v.toStringList().join(',') : v.toString());
    }
}

QString Config::value(const QString& key, const QString& fallback) const {
    const auto it = _values.constFind(key);
    return it == _values.constEnd() || it->isEmpty() ? fallback : *it;
}

QStringList Config::list(const QString& key) const {
    QStringList out;
    for (const QString& item : value(key).split(',', Qt::SkipEmptyParts)) {
        const QString trimmed = item.trimmed();
        if (!trimmed.isEmpty()) out << trimmed;
    }
    return out;
}

QString Config::siteHostName() const {
    QString host = siteHost();
    if (const qsizetype colon = host.lastIndexOf(':'); colon >= 0) host.truncate(colon);
    return host;
}

int Config::requestTimeoutMs() const {
    bool ok = false;
    const int ms = value("website/timeout_ms").toInt(&ok);
    return ok && ms > 0 ? ms : 0;
}

QString Config::siteDomain() const {
    QString host = siteHostName().toLower();
    if (host.startsWith("www.")) host.remove(0, 4);
    return host;
}
