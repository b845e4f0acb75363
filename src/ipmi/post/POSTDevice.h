#pragma once

#include "framework/Device.h"

/// Stands for the results of the last power-on self test.
class POSTDevice final : public Persisted<POSTDevice, Device> {
public:
    static constexpr auto className = "POSTDevice";

    POSTDevice() = default;
    explicit POSTDevice(const std::string& name);

    std::string GetClassName() const override;

private:
    void DoID(XmlObject& idXml, bool catalog) override;
};
