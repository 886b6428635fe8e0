#include "toolkit/LocalStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <cmath>

namespace toolkit {

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

const boost::json::value& nullValue() {
    static const boost::json::value null;
    return null;
}

void nullNonFinite(boost::json::value& v) {
    switch (v.kind()) {
    case boost::json::kind::double_:
        if (!std::isfinite(v.get_double())) v = nullptr;
        break;
    case boost::json::kind::array:
        for (auto& item : v.get_array())
            nullNonFinite(item);
        break;
    case boost::json::kind::object:
        for (auto& item : v.get_object())
            nullNonFinite(item.value());
        break;
    default:
        break;
    }
}

// The file's text. Boost.JSON writes NaN and infinities as words that no JSON reader takes back,
// which would make the whole store unreadable at the next start: they are written as null.
std::string serialized(const boost::json::object& data) {
    boost::json::value copy = data;
    nullNonFinite(copy);
    return boost::json::serialize(copy);
}

} // namespace

LocalStore::LocalStore(const QString& name, const QString& dir) {
    const QString folder =
        dir.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : dir;
    _path = QDir(folder).filePath(name + QStringLiteral(".json"));

    QFile file(_path);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray text = file.readAll();
    boost::system::error_code error;
    boost::json::value parsed =
        boost::json::parse(std::string_view(text.constData(), size_t(text.size())), error);
    if (!error && parsed.is_object()) _data = std::move(parsed.get_object());
}

const boost::json::value& LocalStore::get(std::string_view key) const {
    const auto found = _data.find(key);
    return found == _data.end() ? nullValue() : found->value();
}

bool LocalStore::contains(std::string_view key) const {
    return _data.contains(key);
}

void LocalStore::set(std::string_view key, boost::json::value value) {
    _data[key] = std::move(value);
}

void LocalStore::remove(std::string_view key) {
    _data.erase(key);
}

bool LocalStore::flush() {
    const QString folder = QFileInfo(_path).absolutePath();
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder)) return false;
        QFile::setPermissions(folder, kOwnerOnly | QFileDevice::ExeOwner);
    }
    QSaveFile file(_path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // Owner-only before the first byte: the store holds sign-in digests.
    if (!file.setPermissions(kOwnerOnly)) {
        file.cancelWriting();
        return false;
    }
    const std::string text = serialized(_data);
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace toolkit
