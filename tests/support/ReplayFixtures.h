#pragma once

// The finished games of tests/fixtures/website/replays.json and small tools to bend them: the replay
// tests, the reader's tests, the replay's benchmark and its screenshots share them. Header only, on
// the document readers alone, so that a test of the readers needs nothing else.

#include "website/documents/Document.h"

#include <QFile>
#include <QStringList>
#include <boost/json.hpp>
#include <string>
#include <string_view>

namespace replayfixture {

// The games of the fixture: a 10-trick misère that its player (VK1001, bottom seat) catches once, in
// trick 8, and an all-pass game whose first two tricks each took a talon card.
inline boost::json::array games() {
    QFile file(QStringLiteral(TRELVAN_FIXTURES "/website/replays.json"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const auto document = website::parseDocument(file.readAll());
    const boost::json::array* rows = document ? website::listRows(*document) : nullptr;
    return rows ? *rows : boost::json::array();
}

inline boost::json::value misere() {
    const boost::json::array all = games();
    return all.empty() ? boost::json::value() : all.at(0);
}

inline boost::json::value allPass() {
    const boost::json::array all = games();
    return all.size() < 2 ? boost::json::value() : all.at(1);
}

// The item with the member at a JSON pointer replaced by a JSON text, or removed for none.
inline boost::json::value with(boost::json::value item, std::string_view pointer, const char* replacement) {
    const std::size_t slash = pointer.rfind('/');
    boost::json::value& parent = slash == 0 ? item : item.at_pointer(pointer.substr(0, slash));
    const std::string key(pointer.substr(slash + 1));
    if (!replacement)
        parent.as_object().erase(key);
    else if (parent.is_array())
        parent.as_array().at(std::stoul(key)) = boost::json::parse(replacement);
    else
        parent.as_object()[key] = boost::json::parse(replacement);
    return item;
}

inline QStringList texts(const boost::json::value& cards) {
    QStringList out;
    for (const boost::json::value& c : cards.as_array())
        out << QString::fromUtf8(c.as_string().data(), qsizetype(c.as_string().size()));
    return out;
}

// Player i's dealt cards without the cards of the first c tricks, in dealt order.
inline QStringList handAfter(const boost::json::value& item, int i, int c) {
    const boost::json::value& cards = item.at("cards");
    QStringList hand = texts(cards.at(item.at("id").at(std::size_t(i)).as_string()));
    for (int t = 0; t < c; ++t)
        for (const QString& played : texts(cards.at("TRIX").at(std::size_t(t))))
            hand.removeAll(played);
    return hand;
}

} // namespace replayfixture
