#include "website/documents/Document.h"

#include "toolkit/Js.h"

#include <boost/json/parse.hpp>
#include <boost/json/parse_options.hpp>
#include <utility>

namespace json = boost::json;

namespace website {

std::optional<json::value> parseDocument(QByteArrayView body) {
    json::parse_options options;
    // The website's documents nest a few levels; anything deeper is not one of them.
    options.max_depth = 32;
    json::error_code error;
    json::value document =
        json::parse(json::string_view(body.data(), std::size_t(body.size())), error, {}, options);
    if (error) return std::nullopt;
    return document;
}

const json::array* listRows(const json::value& document) {
    const json::object* o = document.if_object();
    if (!o) return nullptr;
    for (const char* key : {"data", "aaData"})
        if (const json::value* rows = o->if_contains(key); rows && rows->is_array())
            return &rows->get_array();
    return nullptr;
}

json::array* listRows(json::value& document) {
    return const_cast<json::array*>(listRows(std::as_const(document)));
}

std::optional<json::array> takeListRows(json::value& document) {
    if (document.is_null()) return std::nullopt;
    json::array* rows = listRows(document);
    if (!rows) return json::array();
    for (const json::value& row : *rows)
        if (row.is_null()) return std::nullopt;
    return std::move(*rows);
}

const json::array* seatEntries(const json::value& row, std::string_view key) {
    const json::array* a = js::get(row, key).if_array();
    return a && a->size() == 3 ? a : nullptr;
}

} // namespace website
