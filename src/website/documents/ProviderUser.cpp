#include "website/documents/ProviderUser.h"

#include "toolkit/Js.h"

#include <QRegularExpression>
#include <boost/json/object.hpp>
#include <cmath>

namespace website {

namespace {

// The largest integer that a double holds exactly, with every smaller one.
constexpr double EXACT_INTEGERS = 9007199254740992.0;

// The member of an object when the object has it.
std::optional<boost::json::value> member(const boost::json::value& object, std::string_view outer,
                                         std::string_view inner) {
    const boost::json::object* o = js::get(object, outer).if_object();
    if (!o) return std::nullopt;
    const boost::json::value* v = o->if_contains(inner);
    return v ? std::optional(*v) : std::nullopt;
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

std::optional<ProviderUser> readVkUser(const boost::json::value& reply) {
    const boost::json::value& user = js::at(js::get(reply, "response"), 0);
    std::optional<QString> id = userIdText(js::get(user, "id"));
    if (!id) return std::nullopt;
    ProviderUser out;
    out.id = std::move(*id);
    out.first = js::get(user, "first_name");
    out.last = js::get(user, "last_name");
    out.avatar = js::get(user, "photo_big");
    out.female = !js::looseEquals(js::get(user, "sex"), 2);
    out.city = member(user, "city", "title");
    return out;
}

std::optional<ProviderUser> readFacebookUser(const boost::json::value& reply) {
    std::optional<QString> id = userIdText(js::get(reply, "id"));
    if (!id) return std::nullopt;
    ProviderUser out;
    out.id = std::move(*id);
    out.first = js::get(reply, "first_name");
    out.last = js::get(reply, "last_name");
    out.female = !js::looseEquals(js::get(reply, "gender"), "male");
    out.city = member(reply, "location", "name");
    return out;
}

} // namespace website
