#include "machine/ipmi/BmcFru.h"

#include "machine/ipmi/Completion.h"

namespace sim {
namespace {

const ModelKind<BmcFru> kind("bmcFru");

constexpr int masterWriteRead = 0x0652; // Network function and command.

} // namespace

void BmcFru::Describe(Fields& fields) {
    fields.Number("bus", bus);
    fields.Hex("address", address);
    fields.Memory("bytes", bytes);
}

/// The request is the bus selector, the address, the count to read and the offset.
std::optional<IpmiResponder::Response> BmcFru::Respond(std::uint8_t netFn, std::uint8_t command,
                                                       std::span<const std::uint8_t> data) {
    const int privateBus = bus << 1 | 1;
    if ((netFn << 8 | command) != masterWriteRead || data.size() < 2 || data[0] != privateBus ||
        data[1] != address) {
        return std::nullopt;
    }
    if (data.size() != 4) {
        return Response{completion::invalidLength};
    }
    Response response = {completion::ok};
    for (std::size_t i = 0; i < data[2]; ++i) {
        response.push_back(bytes[(data[3] + i) % bytes.size()]);
    }
    return response;
}

} // namespace sim
