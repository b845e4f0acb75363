#pragma once

#include <cstdint>
#include <string>

/// An error of the power-on self test.
struct PostError {
    static constexpr int unknownDisplay = 0xFFFF;

    std::uint8_t raw; ///< As the system ROM stores it.
    int display;      ///< As it shows it on the screen.
    std::string text;
};

PostError TranslateEvPostError(std::uint8_t raw);
