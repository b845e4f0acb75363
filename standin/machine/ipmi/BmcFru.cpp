#include "machine/ipmi/BmcFru.h"

#include "machine/ipmi/Completion.h"
#include "machine/ipmi/MasterWriteRead.h"

namespace sim {
namespace {

const ModelKind<BmcFru> kind("bmcFru");

} // namespace

void BmcFru::Describe(Fields& fields) {
    fields.Number("bus", bus);
    fields.Hex("address", address);
    fields.Memory("bytes", bytes);
}

/// The request is the bus selector, the address, the count to read and the offset.
std::optional<IpmiResponder::Response> BmcFru::Respond(std::uint8_t netFn, std::uint8_t command,
                                                       std::span<const std::uint8_t> data) {
    if (!IsMasterWriteReadFor(bus, address, netFn, command, data)) {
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
