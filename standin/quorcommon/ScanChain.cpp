/*
 * Copies the scan chain of the simulated machine and gives out its items as 16-bit numbers.
 */
#include "host/ScanChain.h"

#include "machine/Machine.h"
#include "machine/nvmem/ScanChain.h"

bool ScanChainData::GetSCPCIDeviceXml() {
    sim::Machine& machine = sim::Machine::Current();
    machine.Access("read scan chain");
    const auto* chain = machine.Find<sim::ScanChain>();
    // The result is true on failure: here the machine has no scan chain, and the members keep
    // their former contents.
    if (chain == nullptr) {
        return true;
    }
    register_ = chain->registerByte;
    items_ = chain->items;
    return false;
}

std::uint16_t ScanChainData::parseScanChainDeviceXml(unsigned item) const {
    // Items are byte pairs, high byte first: from 12 34 56 78, item 1 is 5678h. An item not wholly
    // there reads as 0.
    const std::size_t first = std::size_t{item} * 2;
    if (first + 1 >= items_.size()) {
        return 0;
    }
    return static_cast<std::uint16_t>(items_[first] << 8 | items_[first + 1]);
}
