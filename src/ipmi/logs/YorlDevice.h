#pragma once

#include "framework/Device.h"

/// The server's own event log.
class YorlDevice final : public Persisted<YorlDevice, Device> {
public:
    static constexpr auto className = "YorlDevice";

    YorlDevice();

    std::string GetClassName() const override;

private:
    void DoID(XmlObject& idXml, bool catalog) override;
};
