#pragma once

// The finished games of tests/fixtures/website/replays.json and small tools to bend them: the replay
// tests, the reader's tests, the replay's benchmark and its screenshots share them. Header only, on
// the document readers alone, so that a test of the readers needs nothing else.

#include "website/documents/Document.h"
#include "website/documents/ReplayItem.h"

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

// The largest deal that the replay draws: three hands of ReplayItem::MAX_CARDS cards and
// ReplayItem::MAX_TRICKS tricks of as many cards, every card's text ReplayItem::MAX_CARD_TEXT
// characters long, and the players' ids idLength characters long. Trick t holds card t of each hand
// and cards of no hand, which each seat looks through in full; player t % 3 wins it.
inline boost::json::value largestDeal(std::size_t idLength = 6) {
    using website::ReplayItem;
    const auto card = [](char kind, int a, int b) {
        std::string text = kind + std::to_string(a) + "-" + std::to_string(b);
        return boost::json::string(text +
                                   std::string(std::size_t(ReplayItem::MAX_CARD_TEXT) - text.size(), '.'));
    };
    const char* networks[] = {"VK", "DE", "OK"};
    boost::json::array id, hands[3];
    for (int s = 0; s < 3; ++s) {
        id.emplace_back(networks[s] + std::string(idLength - 2, char('1' + s)));
        for (int k = 0; k < ReplayItem::MAX_CARDS; ++k)
            hands[s].push_back(card(char('a' + s), s, k));
    }
    boost::json::array trix, winner;
    for (int t = 0; t < ReplayItem::MAX_TRICKS; ++t) {
        boost::json::array trick;
        for (int k = 0; k < ReplayItem::MAX_CARDS - 3; ++k)
            trick.push_back(card('z', t, k));
        for (int s = 0; s < 3; ++s)
            trick.push_back(hands[s].at(std::size_t(t)));
        trix.push_back(std::move(trick));
        winner.push_back(id.at(std::size_t(t % 3)));
    }
    boost::json::object deal{{"TALON", {card('t', 0, 0), card('t', 0, 1)}},
                             {"DISCARD", {card('d', 0, 0), card('d', 0, 1)}},
                             {"TRIX", std::move(trix)},
                             {"WINNER", std::move(winner)}};
    for (int s = 0; s < 3; ++s)
        deal[id.at(std::size_t(s)).as_string()] = std::move(hands[s]);
    return boost::json::object{{"rid", 1},
                               {"day", "1 января, 00:00"},
                               {"id", id},
                               {"name", {"Анна", "Boris", "Вера"}},
                               {"bid", {"6♠", "Пас", "Вист"}},
                               {"trix", {11, 11, 10}},
                               {"money", {10, -5, -5}},
                               {"pos", {0, 1, 2}},
                               {"avatar", {"", "", ""}},
                               {"cards", std::move(deal)}};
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
