#pragma once

// Comments as long as players write them at most: about 2,000 characters of words each, Latin and
// Cyrillic, in sentences, each a comment row of the website's list with a day, a rating, an author
// and a gender. The comment suites and the comment benchmarks read the same ones; a suite that needs
// comments of other lengths makes rows of the same words cut to the length it wants.
#include <boost/json.hpp>
#include <iterator>
#include <random>
#include <string>

namespace longcomments {

// The words of comment i, in sentences, until enough says the text is long enough: the same for the
// same i.
template <class Enough> std::string words(int i, Enough enough) {
    const char* vocabulary[] = {"карты",   "Spiel", "пуля",    "hand",   "вист",   "Trumpf",
                                "мизер",   "talon", "взятки",  "Bieter", "прикуп", "game",
                                "ход",     "pass",  "хорошо",  "Sochi",  "игрок",  "partner",
                                "спасибо", "table", "выиграл", "Runde"};
    std::mt19937 random{std::uint32_t(i)};
    std::string about;
    while (!enough(about)) {
        about += vocabulary[random() % std::size(vocabulary)];
        about += random() % 9 == 0 ? ". " : " ";
    }
    return about;
}

// The text of comment i: the same for the same i.
inline std::string text(int i) {
    // Cyrillic letters take two bytes: about 2,000 characters.
    return words(i, [](const std::string& about) { return about.size() >= 3000; });
}

// Whether byte c starts a character of a UTF-8 text.
inline bool startsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// The first characters of comment i's words, as many as given.
inline std::string text(int i, std::size_t characters) {
    std::size_t counted = 0, count = 0;
    std::string about = words(i, [&](const std::string& sofar) {
        for (; counted < sofar.size(); ++counted)
            count += startsCharacter(sofar[counted]);
        return count > characters;
    });
    // Cut where the character after the last one kept starts.
    std::size_t end = 0;
    for (std::size_t kept = 0; end < about.size(); ++end)
        if (startsCharacter(about[end]) && kept++ == characters) break;
    about.resize(end);
    return about;
}

// Comment i's row, of about: good, bad and unrated in turn.
inline boost::json::object row(int i, const std::string& about) {
    boost::json::value nice = i % 3 == 0   ? boost::json::value(true)
                              : i % 3 == 1 ? boost::json::value(false)
                                           : boost::json::value(nullptr);
    return {{"day", "2026-12-" + std::to_string(1 + i % 28)},
            {"about", about},
            {"nice", std::move(nice)},
            {"author", "VK" + std::to_string(1000 + i)},
            {"female", i % 2 == 0}};
}

// Comment i's row, of its whole text.
inline boost::json::object row(int i) {
    return row(i, text(i));
}

// Comment i's row among comments of the lengths players write: the first oneLine of a line each,
// then long ones of 1,500 to 2,700 characters, every fifth of two characters.
inline boost::json::object variedRow(int i, int oneLine) {
    const std::size_t length = i < oneLine ? 20 : i % 5 == 0 ? 2 : 1500 + std::size_t(i * 389 % 1201);
    return row(i, text(i, length));
}

} // namespace longcomments
