#pragma once

#include <cstddef>
#include <cstdint>

/// The map of a power supply's FRU EEPROM.
namespace supplyfru {

inline constexpr std::size_t size = 256;

inline constexpr std::uint8_t sparePartNumber = 18;
inline constexpr std::size_t sparePartNumberLength = 10;

inline constexpr std::uint8_t serialNumber = 91;
inline constexpr std::size_t serialNumberLength = 14;

inline constexpr std::uint8_t featureClass = 190;

inline constexpr std::uint8_t extendedRecord = 200;
inline constexpr std::uint8_t extendedRecordLength = 55;

inline constexpr std::uint8_t factoryFlag = 255;

} // namespace supplyfru
