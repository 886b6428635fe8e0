#pragma once

// Text of the shape that Qt shapes in time growing with the square of its length: a letter under
// combining accents (U+0301), as UTF-8. For the benchmarks and the hostile screenshots.
#include <string>

inline std::string accentedLetter(int accents, const std::string& letter = "a") {
    std::string text = letter;
    for (int i = 0; i < accents; ++i)
        text += "\u0301";
    return text;
}
