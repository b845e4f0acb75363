#pragma once

#include "common/CardelXml.h"
#include "framework/Device.h"

/// A kind of LED panel that is declared but not supported: the class is abstract, and nothing discovers one.
class VarnexLEDDevice : public Device {
public:
    std::string GetClassName() const override { return varnexledxml::VARNEXLED; }

private:
    void DoID(XmlObject& /*idXml*/, bool /*catalog*/) override {}
};
