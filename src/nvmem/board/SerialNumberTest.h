#pragma once

#include "framework/Test.h"

/// Compares the serial number that the user scans from the label with the one in SMBIOS.
class SerialNumberTest final : public Persisted<SerialNumberTest, Test> {
public:
    static constexpr auto className = "SerialNumberTest";

    SerialNumberTest() = default;
    explicit SerialNumberTest(Device* device);

private:
    bool DoRun(const XmlObject& request) override;
};
