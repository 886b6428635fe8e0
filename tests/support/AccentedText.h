#pragma once

// Text of the shape that Qt shapes in time growing with the square of its length: a letter under
// combining accents (U+0301), as UTF-8.
#include <string>

inline std::string accentedLetter(int accents) {
    std::string text = "a";
    for (int i = 0; i < accents; ++i)
        text += "\u0301";
    return text;
}
