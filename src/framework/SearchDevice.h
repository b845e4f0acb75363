#pragma once

#include "framework/Device.h"

/// The key by which a device is looked up in the device set. It is never stored there.
class SearchDevice final : public Persisted<SearchDevice, Device> {
public:
    static constexpr auto className = "SearchDevice";

    SearchDevice() = default;
    explicit SearchDevice(const std::string& name) : Persisted(name, false) {}

    void ReadAndWrite(ptstream& /*stream*/) override {}

private:
    void DoID(XmlObject& /*idXml*/, bool /*catalog*/) override {}
};
