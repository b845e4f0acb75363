#include "nvmem/eeprom/PcaRecord.h"

namespace {

// The first byte of an item tells its kind:
//   large      1ttttttt, the length's low byte, its high byte (never used), data
//   container  1xxx1101, two unused bytes, then a large item
//   end        01111xxx
//   vendor     01101lll, a tag byte, data; the length counts the tag byte
//   small      0ttttlll, data; the tag is compared in place, not shifted down
constexpr std::uint8_t largeFlag = 0x80;
constexpr std::uint8_t largeTagMask = 0x7F;
constexpr std::size_t largeHeaderSize = 3;
constexpr std::uint8_t containerMask = 0x0F;
constexpr std::uint8_t containerKind = 0x0D;
constexpr std::uint8_t smallTagMask = 0x78;
constexpr std::uint8_t smallLengthMask = 0x07;
constexpr std::uint8_t endKind = 0x78;
constexpr std::uint8_t vendorKind = 0x68;
constexpr std::uint8_t vendorTagMask = 0x3F;

struct Link {
    PcaTag tag;
    PcaItem item;
    std::size_t next;
};

std::optional<Link> ReadLargeItem(const EepromImage& image, std::size_t at) {
    const std::size_t data = at + largeHeaderSize;
    if (data > image.size()) {
        return std::nullopt;
    }
    const std::size_t length = image[at + 1];
    return Link{static_cast<PcaTag>(image[at] & largeTagMask), {data, length}, data + length};
}

std::optional<Link> ReadSmallItem(const EepromImage& image, std::size_t at) {
    const int kind = image[at] & smallTagMask;
    const std::size_t length = image[at] & smallLengthMask;
    const std::size_t next = at + 1 + length;
    if (kind == endKind || at + 1 == image.size()) {
        return std::nullopt;
    }
    if (kind == vendorKind) {
        return Link{static_cast<PcaTag>(image[at + 1] & vendorTagMask), {at + 2, length}, next};
    }
    return Link{static_cast<PcaTag>(kind), {at + 1, length}, next};
}

/// Nothing for the end item, and for one that the end of the image cuts off. A header that looks like a
/// container is one unless it has the wanted tag itself, as that of tag 61 may.
std::optional<Link> ReadItem(const EepromImage& image, std::size_t at, PcaTag wanted) {
    if ((image[at] & largeFlag) == 0) {
        return ReadSmallItem(image, at);
    }
    const std::optional<Link> link = ReadLargeItem(image, at);
    if (link && link->tag != wanted && (image[at] & containerMask) == containerKind) {
        return ReadLargeItem(image, at + largeHeaderSize);
    }
    return link;
}

bool IsInLowerHalf(PcaTag tag) {
    return tag == PcaTag::fbtTracking || tag == PcaTag::chassisSerialNumber || tag == PcaTag::systemSku;
}

} // namespace

std::optional<PcaItem> FindPcaItem(const EepromImage& image, PcaTag tag) {
    const std::size_t start = IsInLowerHalf(tag) ? 0 : eepromHalfSize;
    const std::size_t end = start + eepromHalfSize;
    const std::size_t lastDataPosition = end - 2;

    for (std::size_t at = start; at < end;) {
        const std::optional<Link> link = ReadItem(image, at, tag);
        if (!link || link->item.position > lastDataPosition) {
            break;
        }
        if (link->tag == tag) {
            return link->item;
        }
        at = link->next;
    }
    return std::nullopt;
}

std::string PcaItemText(const EepromImage& image, PcaItem item) {
    return TextOf(BytesAt(image, item.position, item.length));
}
