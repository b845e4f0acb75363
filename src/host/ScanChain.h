#pragma once

#include <cstdint>
#include <vector>

/// The description of the board's PCI scan chain. Its values are 0 until one has been fetched.
class ScanChainData {
public:
    /// Fetches the description. True when there is none.
    bool GetSCPCIDeviceXml();

    std::uint8_t returnReg() const { return register_; }
    std::uint16_t parseScanChainDeviceXml(unsigned item) const;

private:
    std::uint8_t register_ = 0;
    std::vector<std::uint8_t> items_;
};
