#include "thermal/tavrin/TavrinChip.h"

#include "host/Debug.h"
#include "host/PivrelController.h"
#include "host/PivrelInterface.h"
#include "host/Translator.h"

void TavrinChip::CopyFromProxyPointer(const PersistentByProxy* source) {
    CopyFromPointer(dynamic_cast<const Persistent*>(source));
}

std::uint8_t TavrinChip::ReadByte(std::uint8_t offset) {
    const ByteAccess access = GetByteAccess();
    if (access.traced) {
        dbgprintf("bus=%d device=%d offset=%d\n", GetBus(), GetDevice(), offset);
    }
    return BoundController().ReadByte(access.asic, GetBus(), GetDevice(), offset, access.byteSelect,
                                      access.andMask, access.orMask);
}

void TavrinChip::WriteByte(std::uint8_t offset, std::uint8_t value) {
    const ByteAccess access = GetByteAccess();
    if (access.traced) {
        dbgprintf("bus=%d device=%d offset=%d data=%d\n", GetBus(), GetDevice(), offset, value);
    }
    BoundController().WriteByte(access.asic, GetBus(), GetDevice(), value, offset, access.byteSelect,
                                access.andMask, access.orMask);
}

void TavrinChip::Read16(std::uint8_t bus, std::uint8_t address, std::uint8_t offset,
                        std::span<std::uint8_t, 16> bytes) {
    BoundController().Read16(bus, address, offset, bytes);
}

void TavrinChip::Read128(std::uint8_t bus, std::uint8_t address, std::uint8_t offset,
                         std::span<std::uint8_t, 128> bytes) {
    BoundController().Read128(bus, address, offset, bytes);
}

void TavrinChip::WriteMultiple(std::uint8_t bus, std::uint8_t address, std::uint8_t offset,
                               std::span<const std::uint8_t> bytes) {
    BoundController().WriteMultiple(bus, address, offset, bytes);
}

void TavrinChip::WriteRead(std::uint8_t bus, std::uint8_t address, std::span<const std::uint8_t> request,
                           std::span<std::uint8_t> reply) {
    BoundController().WriteRead(bus, address, request, reply);
}

void TavrinChip::WriteEprom(std::span<const std::uint8_t> record) {
    BoundController().WriteEprom(record);
}

bool TavrinChip::TavrinInitialize() {
    return BoundController().TavrinInitialize();
}

void TavrinChip::SendThessaCommand(std::span<const std::uint8_t> request, std::span<std::uint8_t> response) {
    BoundController().SendThessaCommand(request, response);
}

void TavrinChip::ClearPut() {
    BoundController().ClearPut();
}

void TavrinChip::Close() {
    BoundController().Close();
}

bool TavrinChip::CanOfferTest(XmlObject& idXml, bool catalog) {
    if (PivrelInterface::checktavrindriver() || catalog) {
        return true;
    }
    idXml.AddProperty("TavrinDriver", Translate("Tavrin Driver"),
                      Translate("Driver not installed - no information available"));
    return false;
}
