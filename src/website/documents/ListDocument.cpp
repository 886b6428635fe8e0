#include "website/documents/ListDocument.h"

#include "website/documents/Document.h"

#include <utility>

namespace json = boost::json;

namespace website {

std::optional<json::value> readListDocument(QByteArrayView body) {
    std::optional<json::value> document = parseDocument(body);
    if (!document || !(document->is_object() || document->is_array())) return std::nullopt;
    json::array* rows = listRows(*document);
    // The rows leave the document, which goes with this call: a long list is not copied.
    return rows ? json::value(std::move(*rows)) : json::value(nullptr);
}

} // namespace website
