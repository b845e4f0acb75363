#pragma once

#include <span>
#include <string>
#include <vector>

/// The devices that the user can name in the Super-LED mode.
class SuperLEDPrompt {
public:
    struct Item {
        const char* name;
        const char* image;
        const char* hotKey;
    };

    static std::span<const Item> getItems();
    static std::vector<std::string> TranslatedNames();
};
