// TavrinTest's operations on the board's PCA identity record.

#include "common/Bytes.h"
#include "thermal/tavrin/TavrinTest.h"
#include "thermal/tavrin/Tavrinclass.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int success = 0;
constexpr int failure = 1;

constexpr std::size_t recordSize = 256;
constexpr std::size_t lastDataPosition = 254;
constexpr std::uint8_t revisionItem = 0x0A;

// The first byte of an item.
constexpr std::uint8_t largeItem = 0x80;
constexpr std::uint8_t nameMask = 0x78;
constexpr std::uint8_t endName = 0x78;
constexpr std::uint8_t vendorName = 0x68;
constexpr std::uint8_t lengthMask = 0x03;

constexpr std::uint8_t subTagMask = 0x3F;

struct Item {
    std::uint8_t tag = 0;
    std::size_t dataPosition = 0;
    std::uint16_t length = 0;
    bool isEnd = false;
};

/// Nothing when the item's header does not lie wholly inside the record.
std::optional<Item> ItemAt(std::span<const std::uint8_t> record, std::size_t position) {
    if (position >= record.size()) {
        return std::nullopt;
    }
    const auto header = record.subspan(position);
    const std::uint8_t name = header[0] & nameMask;
    const std::uint8_t length = header[0] & lengthMask;
    if ((header[0] & largeItem) != 0) {
        if (header.size() < 3) {
            return std::nullopt;
        }
        return Item{header[0], position + 3, MakeWord(header[1], header[2])};
    }
    if (name == endName) {
        return Item{.tag = header[0], .dataPosition = position, .isEnd = true};
    }
    if (name == vendorName) {
        if (header.size() < 2) {
            return std::nullopt;
        }
        return Item{LowByte(header[1] & subTagMask), position + 2, length};
    }
    return Item{name, position + 1, length};
}

} // namespace

int TavrinTest::iic_find_PCA_tag(std::span<const std::uint8_t> image, std::uint8_t tag,
                                 std::uint8_t& position, std::uint16_t& length) {
    const auto record = image.first(std::min(image.size(), recordSize));
    auto item = ItemAt(record, 0);
    while (item && item->tag != tag && !item->isEnd) {
        item = ItemAt(record, item->dataPosition + item->length);
    }
    if (!item || item->tag != tag) {
        return failure;
    }
    position = LowByte(item->dataPosition);
    if (!item->isEnd) {
        length = item->length;
    }
    return item->dataPosition <= lastDataPosition ? success : failure;
}

int TavrinTest::iic_confirm_PCA(std::uint16_t minimumRevision) const {
    auto* chip = dynamic_cast<Tavrinclass*>(GetDevice());
    if (chip == nullptr) {
        return failure;
    }
    const std::uint8_t first = chip->ReadByte(0);
    const std::uint8_t high = chip->ReadByte(1);
    const std::uint8_t low = chip->ReadByte(2);
    return first == revisionItem && minimumRevision <= MakeWord(low, high) ? success : failure;
}

void TavrinTest::FillBuffer(std::span<std::uint8_t> buffer) const {
    auto& chip = DeviceAs<Tavrinclass>();
    const std::size_t count = std::min(buffer.size(), static_cast<std::size_t>(chip.GetSize()));
    for (std::size_t i = 0; i < count; ++i) {
        buffer[i] = chip.ReadByte(LowByte(i));
    }
}
