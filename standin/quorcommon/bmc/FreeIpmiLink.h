#pragma once

#include "quorcommon/bmc/BmcAddress.h"
#include "quorcommon/bmc/BmcLink.h"

#include <mutex>
#include <string>

struct ipmi_ctx;

namespace bmc {

/// A BMC reached with FreeIPMI: in-band through the kernel's IPMI device, or in an IPMI 2.0 session.
class FreeIpmiLink final : public BmcLink {
public:
    /// Connects at once. `password` is used for the session and then overwritten. Throws
    /// std::runtime_error, naming the address and the library's reason, when the BMC cannot be reached.
    FreeIpmiLink(const BmcAddress& address, std::string& password);
    ~FreeIpmiLink() override;

    /// Once a request has gone unanswered the session is taken as lost, and every later request fails at
    /// once rather than waiting out the timeout again.
    std::optional<Reply> Send(std::uint8_t netFn, std::uint8_t command,
                              std::span<const std::uint8_t> data) override;

private:
    ipmi_ctx* context_;
    std::mutex mutex_;
    bool lost_ = false;
};

} // namespace bmc
