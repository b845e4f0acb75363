#pragma once

#include "framework/Device.h"

#include <vector>

/// Stands for all of a server's hot-pluggable supplies together, and carries their hot-plug tests.
class HotPlugDevice : public Device {
public:
    std::string GetClassName() const override;

    /// The 0-based slots of the supplies that can be tested now, in order.
    virtual std::vector<int> GetAvailableSlots() const = 0;
    int GetNumberOfPowerSupplies() const { return static_cast<int>(GetAvailableSlots().size()); }

protected:
    using Device::Device;

    virtual void AddTests(XmlObject& idXml, bool catalog) = 0;

private:
    void DoID(XmlObject& idXml, bool catalog) final;
};
