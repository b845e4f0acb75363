#pragma once

#include <cstdint>
#include <string>

/// Describes one IPMI sensor to the CIM sensor devices.
struct IpmiCimSensorInfo {
    std::string text0;
    std::string sensorName;
    std::string sensorType;
    std::string subjectName; ///< What the sensor measures, such as "Processor".
    std::string units;
    std::string text5;
    std::string text6;

    // Decimal numbers, or the translation of "Unknown".
    std::string reading;
    std::string lowerLimit;
    std::string upperLimit;

    std::uint8_t byte0 = 0;
    std::uint8_t sensorNumber = 0;
    std::uint8_t idByte2 = 0;
    std::uint8_t idByte3 = 0;
    std::uint8_t idByte4 = 0;
    std::uint8_t subjectNumber = 0;
    std::uint16_t recordId = 0;
};
