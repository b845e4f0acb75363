/*
 * Reuses CIM_NumericSensor for a device without a single sensor behind it, and so replaces the
 * class name, the stored form and the identification.
 */
#pragma once

#include "ipmi/sensors/CIM_NumericSensor.h"

/// Stands for all system fans together.
class CIM_CompositeSystemFanSensor final : public Persisted<CIM_CompositeSystemFanSensor, CIM_NumericSensor> {
public:
    static constexpr auto className = "CIM_CompositeSystemFanSensor";

    CIM_CompositeSystemFanSensor() = default;
    explicit CIM_CompositeSystemFanSensor(const std::string& name);

    std::string GetClassName() const override;
    void ReadAndWrite(ptstream& stream) override;

private:
    void DoID(XmlObject& idXml, bool catalog) override;
};
