#pragma once

// Comments as long as players write them at most: about 2,000 characters of words each, Latin and
// Cyrillic, in sentences, each a comment row of the website's list with a day, a rating, an author
// and a gender. The comment suites and the comment benchmarks read the same ones.
#include <boost/json.hpp>
#include <iterator>
#include <random>
#include <string>

namespace longcomments {

// The text of comment i: the same for the same i.
inline std::string text(int i) {
    const char* words[] = {"карты",  "Spiel",   "пуля",    "hand",  "вист",    "Trumpf", "мизер",  "talon",
                           "взятки", "Bieter",  "прикуп",  "game",  "ход",     "pass",   "хорошо", "Sochi",
                           "игрок",  "partner", "спасибо", "table", "выиграл", "Runde"};
    std::mt19937 random{std::uint32_t(i)};
    std::string about;
    while (about.size() < 3000) { // Cyrillic letters take two bytes: about 2,000 characters
        about += words[random() % std::size(words)];
        about += random() % 9 == 0 ? ". " : " ";
    }
    return about;
}

// Comment i's row: good, bad and unrated in turn.
inline boost::json::object row(int i) {
    boost::json::value nice = i % 3 == 0   ? boost::json::value(true)
                              : i % 3 == 1 ? boost::json::value(false)
                                           : boost::json::value(nullptr);
    return {{"day", "2026-12-" + std::to_string(1 + i % 28)},
            {"about", text(i)},
            {"nice", std::move(nice)},
            {"author", "VK" + std::to_string(1000 + i)},
            {"female", i % 2 == 0}};
}

} // namespace longcomments
