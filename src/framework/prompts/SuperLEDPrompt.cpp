#include "framework/prompts/SuperLEDPrompt.h"

#include "host/Translator.h"

std::span<const SuperLEDPrompt::Item> SuperLEDPrompt::getItems() {
    static constexpr Item items[] = {
        {"Keyboard", "kbDevice.BMP", "k"},      {"Hard Drive", "HDSCSI.BMP", "h"},
        {"CDROM Drive", "cdrom.BMP", "c"},      {"Floppy Drive", "diskette.BMP", "f"},
        {"Tape Drive", "TAPE.BMP", "t"},        {"Zip Drive", "zipDrive.BMP", "z"},
        {"DVD Drive", "DVD.BMP", "v"},          {"Green Power LED", "PowerLed.BMP", "p"},
        {"Red Power LED", "PowerLed.BMP", "l"}, {"CDRW Drive", "CDRWM.BMP", "r"},
        {"DVDRW Drive", "DVD.BMP", "w"},        {"Combo Drive", "cdrom.BMP", "m"},
    };
    return items;
}

std::vector<std::string> SuperLEDPrompt::TranslatedNames() {
    std::vector<std::string> names;
    for (const Item& item : getItems()) {
        names.push_back(Translate(item.name));
    }
    return names;
}
