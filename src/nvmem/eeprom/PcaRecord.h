#pragma once

#include "nvmem/eeprom/EepromImage.h"

#include <optional>

// The PCA identity record of a board EEPROM: a marker byte, a big-endian revision, and a chain of tagged
// items in each half of the image.

inline constexpr std::uint8_t pcaMarker = 0x0A;
inline constexpr std::uint16_t minimumPcaRevision = 0x300;

enum class PcaTag : std::uint8_t {
    // In the lower half
    fbtTracking = 4,
    chassisSerialNumber = 14,
    systemSku = 16,

    // In the upper half
    partNumber = 15,
    sparesPartNumber = 17,
    boardSerialNumber = 61,
};

/// Where an item's data lies. The length is the one stored, and may reach past the end of the image.
struct PcaItem {
    std::size_t position = 0;
    std::size_t length = 0;
};

/// Walks the half in which the tag belongs.
std::optional<PcaItem> FindPcaItem(const EepromImage& image, PcaTag tag);

/// The item's data up to its first zero byte.
std::string PcaItemText(const EepromImage& image, PcaItem item);
