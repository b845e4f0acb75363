#include "thermal/tavrin/PassThrough.h"

#include "common/Bytes.h"
#include "framework/TestComponent.h"
#include "host/Debug.h"
#include "host/Text.h"
#include "thermal/tavrin/ThessaHeader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>

namespace {

constexpr std::uint16_t passThroughCommand = 0x72;
constexpr auto accessWordSetting = "thessaAccessWord";
constexpr auto defaultAccessWord = "Quenlow";

/// The layout of both the request and the response.
struct [[gnu::packed]] Packet {
    thessapkthdr header;
    std::uint32_t Status = 0;
    std::array<char, 8> AccessWord{}; ///< Ends with a zero byte.
    std::uint16_t Address = 0;
    std::uint8_t Bus = 0;
    std::uint8_t WriteCount = 0;
    std::uint8_t ReadCount = 0;
    std::array<std::uint8_t, 32> Data{};
};
static_assert(sizeof(Packet) == 57);

using PacketBytes = std::array<std::uint8_t, sizeof(Packet)>;

PacketBytes Encode(const I2CTransfer& transfer) {
    Packet packet;
    packet.header.Length = sizeof packet;
    packet.header.Command = passThroughCommand;
    ComponentSetting(accessWordSetting, defaultAccessWord)
        .copy(packet.AccessWord.data(), packet.AccessWord.size() - 1);
    packet.Address = transfer.address;
    packet.Bus = transfer.bus;
    packet.WriteCount = LowByte(std::min(transfer.written.size(), packet.Data.size()));
    packet.ReadCount = transfer.readCount;
    std::copy_n(transfer.written.begin(), packet.WriteCount, packet.Data.begin());
    return std::bit_cast<PacketBytes>(packet);
}

Packet Decode(std::span<const std::uint8_t> buffer) {
    PacketBytes bytes{};
    std::copy_n(buffer.begin(), bytes.size(), bytes.begin());
    return std::bit_cast<Packet>(bytes);
}

/// A response may echo the access word, so its place is blanked in either packet.
void Dump(std::span<const std::uint8_t> buffer) {
    constexpr std::size_t bytesPerLine = 16;

    std::array<std::uint8_t, 4 * bytesPerLine> shown{};
    std::copy_n(buffer.begin(), shown.size(), shown.begin());
    std::fill_n(shown.begin() + offsetof(Packet, AccessWord), sizeof(Packet::AccessWord), 0);
    for (std::size_t start = 0; start < shown.size(); start += bytesPerLine) {
        std::string line;
        for (const std::uint8_t byte : std::span(shown).subspan(start, bytesPerLine)) {
            line += strprintf("%x ", byte);
        }
        dbgprintf("%s\n", line.c_str());
    }
}

} // namespace

std::optional<std::uint8_t> PassThrough(Tavrinclass& link, const I2CTransfer& transfer, bool dump) {
    std::vector<std::uint8_t> request(static_cast<std::size_t>(link.GetSize()));
    std::vector<std::uint8_t> response(request.size());
    std::ranges::copy(Encode(transfer), request.begin());

    if (dump) {
        Dump(request);
    }
    link.SendThessaCommand(request, response);
    if (dump) {
        Dump(response);
    }

    const Packet answer = Decode(response);
    if (answer.Status != 0) {
        return std::nullopt;
    }
    return answer.Data.front();
}
