#include "website/documents/ProviderUser.h"

#include "toolkit/Js.h"

#include <QRegularExpression>
#include <boost/json/object.hpp>
#include <cmath>
#include <initializer_list>

namespace website {

namespace {

// The largest integer that a double holds exactly, with every smaller one.
constexpr double EXACT_INTEGERS = 9007199254740992.0;

// The member at the end of a path of keys, when every step of the path is an object that has
// the next key (a member that is there but null counts).
std::optional<boost::json::value> member(const boost::json::value& value,
                                         std::initializer_list<std::string_view> path) {
    const boost::json::value* at = &value;
    for (const std::string_view key : path) {
        const boost::json::object* o = at->if_object();
        if (!o || !(at = o->if_contains(key))) return std::nullopt;
    }
    return *at;
}

// The keys of a user's id (read by userIdText), names and picture (none: no picture).
struct UserKeys {
    std::string_view id, first, last, avatar;
};

// The user under keys, with the city at the end of cityPath (none: no city).
std::optional<ProviderUser> readUser(const boost::json::value& user, const UserKeys& keys,
                                     std::initializer_list<std::string_view> cityPath) {
    std::optional<QString> id = userIdText(js::get(user, keys.id));
    if (!id) return std::nullopt;
    ProviderUser out;
    out.id = std::move(*id);
    out.first = js::get(user, keys.first);
    out.last = js::get(user, keys.last);
    if (!keys.avatar.empty()) out.avatar = js::get(user, keys.avatar);
    if (cityPath.size() > 0) out.city = member(user, cityPath);
    return out;
}

bool saysMale(const boost::json::value& user) {
    return js::looseEquals(js::get(user, "gender"), "male");
}

} // namespace

std::optional<QString> userIdText(const boost::json::value& id) {
    if (id.is_int64()) return QString::number(id.get_int64());
    if (id.is_uint64()) return QString::number(id.get_uint64());
    if (id.is_double()) {
        const double d = id.get_double();
        if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) > EXACT_INTEGERS) return std::nullopt;
        return QString::number(qint64(d));
    }
    static const QRegularExpression word(QStringLiteral("^[A-Za-z0-9._-]+$"));
    const QString text = js::string(id);
    if (text.isEmpty() || !word.match(text).hasMatch()) return std::nullopt;
    return text;
}

std::optional<QString> readAccessToken(const boost::json::value& reply) {
    const QString token = js::string(js::get(reply, "access_token"));
    return token.isEmpty() ? std::nullopt : std::optional(token);
}

std::optional<ProviderUser> readVkUser(const boost::json::value& reply) {
    const boost::json::value& user = js::at(js::get(reply, "response"), 0);
    std::optional<ProviderUser> out =
        readUser(user, {"id", "first_name", "last_name", "photo_big"}, {"city", "title"});
    if (out) out->female = !js::looseEquals(js::get(user, "sex"), 2);
    return out;
}

std::optional<ProviderUser> readFacebookUser(const boost::json::value& reply) {
    std::optional<ProviderUser> out =
        readUser(reply, {"id", "first_name", "last_name", {}}, {"location", "name"});
    if (out) out->female = !saysMale(reply);
    return out;
}

std::optional<ProviderUser> readOkUser(const boost::json::value& reply) {
    std::optional<ProviderUser> out =
        readUser(reply, {"uid", "first_name", "last_name", "pic_2"}, {"location", "city"});
    if (out) out->female = !saysMale(reply);
    return out;
}

std::optional<ProviderUser> readGoogleUser(const boost::json::value& reply) {
    std::optional<ProviderUser> out = readUser(reply, {"id", "given_name", "family_name", "picture"}, {});
    if (out) out->female = !saysMale(reply);
    return out;
}

std::optional<ProviderUser> readMailRuUser(const boost::json::value& reply) {
    const boost::json::value& user = js::at(reply, 0);
    std::optional<ProviderUser> out =
        readUser(user, {"uid", "first_name", "last_name", "pic_big"}, {"location", "city", "name"});
    if (out) out->female = !js::looseEquals(js::get(user, "sex"), 0);
    return out;
}

} // namespace website
