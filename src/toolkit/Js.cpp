#include "toolkit/Js.h"

#include <boost/json.hpp>

#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace js {

namespace json = boost::json;

namespace {

const json::value& nullValue() {
    static const json::value v;
    return v;
}

bool isJsWhitespace(char32_t c) {
    switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0xA0: case 0x1680:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000: case 0xFEFF:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

// Number of a text by the rules of JavaScript's StringToNumber.
double textToNumber(std::string_view s) {
    const QString q = QString::fromUtf8(s.data(), qsizetype(s.size()));
    qsizetype b = 0, e = q.size();
    while (b < e && isJsWhitespace(q.at(b).unicode())) ++b;
    while (e > b && isJsWhitespace(q.at(e - 1).unicode())) --e;
    const QString t = q.mid(b, e - b);
    if (t.isEmpty()) return 0;
    const std::string a = t.toStdString();
    if (a.size() > 2 && a[0] == '0' && (a[1] == 'x' || a[1] == 'X' || a[1] == 'o' || a[1] == 'O' ||
                                        a[1] == 'b' || a[1] == 'B')) {
        const int base = (a[1] == 'x' || a[1] == 'X') ? 16 : (a[1] == 'o' || a[1] == 'O') ? 8 : 2;
        double r = 0;
        for (std::size_t i = 2; i < a.size(); ++i) {
            const char c = a[i];
            int d = (c >= '0' && c <= '9') ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : 99;
            if (d >= base) return std::numeric_limits<double>::quiet_NaN();
            r = r * base + d;
        }
        return r;
    }
    std::size_t i = 0;
    bool negative = false;
    if (a[i] == '+' || a[i] == '-') negative = a[i++] == '-';
    if (a.compare(i, std::string::npos, "Infinity") == 0)
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    // Decimal literal: digits [. digits] [e [+-] digits], at least one digit in the mantissa.
    std::size_t j = i, digits = 0;
    while (j < a.size() && std::isdigit(static_cast<unsigned char>(a[j]))) ++j, ++digits;
    if (j < a.size() && a[j] == '.') {
        ++j;
        while (j < a.size() && std::isdigit(static_cast<unsigned char>(a[j]))) ++j, ++digits;
    }
    if (digits == 0) return std::numeric_limits<double>::quiet_NaN();
    if (j < a.size() && (a[j] == 'e' || a[j] == 'E')) {
        std::size_t k = j + 1;
        if (k < a.size() && (a[k] == '+' || a[k] == '-')) ++k;
        const std::size_t expStart = k;
        while (k < a.size() && std::isdigit(static_cast<unsigned char>(a[k]))) ++k;
        if (k == expStart) return std::numeric_limits<double>::quiet_NaN();
        j = k;
    }
    if (j != a.size()) return std::numeric_limits<double>::quiet_NaN();
    // Not strtod: it follows the C library's locale, which the application object takes from the
    // system, and many systems write a decimal comma. Overflow gives infinity, underflow zero.
    // (The text is plain ASCII by now, so its positions are those of t.)
    const double magnitude = QLocale::c().toDouble(QStringView(t).sliced(qsizetype(i)));
    return negative ? -magnitude : magnitude;
}

} // namespace

bool truthy(const json::value& v) {
    switch (v.kind()) {
    case json::kind::null: return false;
    case json::kind::bool_: return v.get_bool();
    case json::kind::int64: return v.get_int64() != 0;
    case json::kind::uint64: return v.get_uint64() != 0;
    case json::kind::double_: return v.get_double() != 0 && !std::isnan(v.get_double());
    case json::kind::string: return !v.get_string().empty();
    case json::kind::array:
    case json::kind::object: return true;
    }
    return false;
}

double toNumber(const json::value& v) {
    switch (v.kind()) {
    case json::kind::null: return 0;
    case json::kind::bool_: return v.get_bool() ? 1 : 0;
    case json::kind::int64: return double(v.get_int64());
    case json::kind::uint64: return double(v.get_uint64());
    case json::kind::double_: return v.get_double();
    case json::kind::string: return textToNumber(v.get_string());
    case json::kind::array: {
        const auto& a = v.get_array();
        if (a.empty()) return 0;
        if (a.size() == 1) return textToNumber(toText(a[0]));
        return std::numeric_limits<double>::quiet_NaN();
    }
    case json::kind::object: return std::numeric_limits<double>::quiet_NaN();
    }
    return 0;
}

std::int32_t toInt32(double d) {
    if (!std::isfinite(d)) return 0;
    const double t = std::trunc(d);
    const double m = std::fmod(t, 4294967296.0);
    auto u = static_cast<std::uint32_t>(static_cast<std::int64_t>(m < 0 ? m + 4294967296.0 : m));
    return static_cast<std::int32_t>(u);
}

std::int32_t toInt32(const json::value& v) {
    if (v.is_int64()) return static_cast<std::int32_t>(static_cast<std::uint32_t>(v.get_int64()));
    return toInt32(toNumber(v));
}

std::uint32_t toUint32(const json::value& v) { return static_cast<std::uint32_t>(toInt32(v)); }

std::string numberToText(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    if (d == 0) return "0";
    std::string sign;
    if (d < 0) sign = "-", d = -d;
    // Shortest round-trip digits in scientific form: "d.ddde±x".
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    const auto epos = sci.find('e');
    std::string digits = sci.substr(0, epos);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int exp10 = std::atoi(sci.c_str() + epos + 1);
    const int k = int(digits.size());
    const int n = exp10 + 1; // position of the decimal point relative to the digits
    std::string out;
    if (k <= n && n <= 21) {
        out = digits + std::string(std::size_t(n - k), '0');
    } else if (0 < n && n <= 21) {
        out = digits.substr(0, std::size_t(n)) + "." + digits.substr(std::size_t(n));
    } else if (-6 < n && n <= 0) {
        out = "0." + std::string(std::size_t(-n), '0') + digits;
    } else {
        const int e = n - 1;
        out = digits.substr(0, 1);
        if (k > 1) out += "." + digits.substr(1);
        out += e >= 0 ? "e+" + std::to_string(e) : "e-" + std::to_string(-e);
    }
    return sign + out;
}

std::string toText(const json::value& v) {
    switch (v.kind()) {
    case json::kind::null: return "null";
    case json::kind::bool_: return v.get_bool() ? "true" : "false";
    case json::kind::int64: return std::to_string(v.get_int64());
    case json::kind::uint64: return std::to_string(v.get_uint64());
    case json::kind::double_: return numberToText(v.get_double());
    case json::kind::string: return std::string(v.get_string());
    case json::kind::array: {
        std::string out;
        bool first = true;
        for (const auto& e : v.get_array()) {
            if (!first) out += ',';
            first = false;
            if (!e.is_null()) out += toText(e);
        }
        return out;
    }
    case json::kind::object: return "[object Object]";
    }
    return {};
}

QString toQString(const json::value& v) {
    if (v.is_string()) {
        const auto& s = v.get_string();
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    }
    return QString::fromStdString(toText(v));
}

QString textOrNull(const json::value& v) {
    return v.is_null() ? QString() : toQString(v);
}

json::value textValue(const QString& s) {
    if (s.isNull()) return nullptr;
    return json::string(s.toStdString());
}

namespace {
bool isNumber(const json::value& v) { return v.is_number(); }
bool isPrimitive(const json::value& v) { return !v.is_object() && !v.is_array(); }
} // namespace

bool looseEquals(const json::value& a, const json::value& b) {
    if (a.is_null() || b.is_null()) return a.is_null() && b.is_null();
    if (!isPrimitive(a) && !isPrimitive(b)) return &a == &b;
    if (isNumber(a) && isNumber(b)) {
        if (a.is_int64() && b.is_int64()) return a.get_int64() == b.get_int64();
        return toNumber(a) == toNumber(b);
    }
    if (a.is_string() && b.is_string()) return a.get_string() == b.get_string();
    if (a.is_bool() && b.is_bool()) return a.get_bool() == b.get_bool();
    // Mixed kinds: objects and arrays become their text, Booleans and texts become numbers.
    if (!isPrimitive(a)) return looseEquals(json::value(toText(a)), b);
    if (!isPrimitive(b)) return looseEquals(a, json::value(toText(b)));
    return toNumber(a) == toNumber(b);
}

bool deepEquals(const json::value& a, const json::value& b) {
    if (isNumber(a) && isNumber(b)) {
        if (a.is_int64() && b.is_int64()) return a.get_int64() == b.get_int64();
        return toNumber(a) == toNumber(b);
    }
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
    case json::kind::array: {
        const auto &x = a.get_array(), &y = b.get_array();
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (!deepEquals(x[i], y[i])) return false;
        return true;
    }
    case json::kind::object: {
        const auto &x = a.get_object(), &y = b.get_object();
        if (x.size() != y.size()) return false;
        for (const auto& kv : x) {
            const auto* other = y.if_contains(kv.key());
            if (!other || !deepEquals(kv.value(), *other)) return false;
        }
        return true;
    }
    default: return a == b;
    }
}

const json::value& get(const json::value& v, std::string_view key) {
    if (const auto* o = v.if_object())
        if (const auto* m = o->if_contains(key)) return *m;
    return nullValue();
}

const json::value& at(const json::value& v, std::size_t i) {
    if (const auto* a = v.if_array())
        if (i < a->size()) return (*a)[i];
    return nullValue();
}

QString string(const json::value& v) {
    if (!v.is_string()) return QString();
    const auto& s = v.get_string();
    if (s.empty()) return QStringLiteral(""); // empty, but not "no value"
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace js
