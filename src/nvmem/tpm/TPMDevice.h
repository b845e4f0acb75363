#pragma once

#include "framework/Device.h"

#include <cstdint>

/// The Trusted Platform Module. It has no tests, and reports its state only where SMBIOS told it.
class TPMDevice final : public Persisted<TPMDevice, Device> {
public:
    static constexpr auto className = "TPMDevice";

    TPMDevice() = default;

    /// `tpmStatus` is a result of TPMDiscoverySmbios.
    explicit TPMDevice(const std::string& name, std::uint16_t tpmStatus = 0);

    std::string GetClassName() const override;

private:
    struct Status {
        std::uint16_t word = 0;
    };

    void DoID(XmlObject& idXml, bool catalog) override;

    ResetOnCopy<Status> tpmStatus_; ///< Not stored: it holds for one identification only.
};
