#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace bmc {

/// An answer of the BMC: the completion code, then the data.
using Reply = std::vector<std::uint8_t>;

/// A way to a real BMC.
class BmcLink {
public:
    BmcLink() = default;
    BmcLink(const BmcLink&) = delete;
    BmcLink& operator=(const BmcLink&) = delete;
    virtual ~BmcLink() = default;

    /// The BMC's answer, whatever its completion code; nothing when none came.
    virtual std::optional<Reply> Send(std::uint8_t netFn, std::uint8_t command,
                                      std::span<const std::uint8_t> data) = 0;

    /// Gives the BMC back what the link holds of it; every later request fails at once. A link that holds
    /// nothing has nothing to give back.
    virtual void Close() {}
};

} // namespace bmc
