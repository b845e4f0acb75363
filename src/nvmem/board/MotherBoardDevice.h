/*
 * Declares the system board as a device that overrides just its class name and the identification
 * that adds its tests.
 */
#pragma once

#include "framework/Device.h"

/// The system board.
class MotherBoardDevice final : public Persisted<MotherBoardDevice, Device> {
public:
    static constexpr auto className = "MotherBoardDevice";

    MotherBoardDevice() = default;
    explicit MotherBoardDevice(const std::string& name);

    std::string GetClassName() const override;

private:
    void DoID(XmlObject& idXml, bool catalog) override;
};
