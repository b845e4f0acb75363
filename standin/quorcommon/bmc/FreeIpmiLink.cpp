#include "quorcommon/bmc/FreeIpmiLink.h"

#include "host/Debug.h"
#include "quorcommon/Files.h"

#include <array>
#include <stdexcept>

#include <freeipmi/freeipmi.h>

namespace bmc {
namespace {

// A LAN session gives up on a silent BMC after this long; the library's default is 20 s. The library
// notices the timeout only when it would send again, at growing intervals from the retransmission timeout:
// from its default of 1 s the 5 s timeout would last 6 s, from 1.25 s it sends again at 1.25 and 2.5 s and
// gives up at 5 s.
constexpr unsigned sessionTimeoutMs = 5000;
constexpr unsigned retransmissionTimeoutMs = 1250;
constexpr std::uint8_t cipherSuite = 3; // HMAC-SHA1, HMAC-SHA1-96, AES-CBC-128
constexpr unsigned maximumMessage = 1024;

int OpenLan(ipmi_ctx* context, const BmcAddress& address, const std::string& password) {
    const std::string hostAndPort = address.host + ":" + std::to_string(address.port);
    const auto open = [&](unsigned workarounds) {
        return ipmi_ctx_open_outofband_2_0(context, hostAndPort.c_str(), address.user.c_str(),
                                           password.c_str(), nullptr, 0, IPMI_PRIVILEGE_LEVEL_ADMIN,
                                           cipherSuite, sessionTimeoutMs, retransmissionTimeoutMs,
                                           workarounds, 0);
    };
    // Some BMCs grant the privilege only when the session is opened asking for it.
    const int opened = open(0);
    if (opened < 0 && ipmi_ctx_errnum(context) == IPMI_ERR_PRIVILEGE_LEVEL_CANNOT_BE_OBTAINED) {
        return open(IPMI_WORKAROUND_FLAGS_OUTOFBAND_2_0_OPEN_SESSION_PRIVILEGE);
    }
    return opened;
}

int OpenInband(ipmi_ctx* context) {
    ipmi_driver_type_t driver{};
    const int found = ipmi_ctx_find_inband(context, &driver, 0, 0, 0, nullptr, 0, 0);
    return found == 1 ? 0 : -1;
}

bool SessionIsGone(int error) {
    switch (error) {
    case IPMI_ERR_SESSION_TIMEOUT:
    case IPMI_ERR_CONNECTION_TIMEOUT:
    case IPMI_ERR_DEVICE_NOT_OPEN:
        return true;
    default:
        return false;
    }
}

} // namespace

FreeIpmiLink::FreeIpmiLink(const BmcAddress& address, std::string& password) : context_(ipmi_ctx_create()) {
    if (context_ == nullptr) {
        WipeText(password);
        throw std::runtime_error("cannot start the IPMI library");
    }
    const int opened = address.inband ? OpenInband(context_) : OpenLan(context_, address, password);
    WipeText(password); // The library keeps its own copy for the session.
    if (opened < 0) {
        const std::string reason = address.inband && ipmi_ctx_errnum(context_) == IPMI_ERR_SUCCESS
                                       ? "no IPMI device on this machine"
                                       : ipmi_ctx_errormsg(context_);
        ipmi_ctx_destroy(context_);
        throw std::runtime_error("cannot reach the BMC at " + address.ToText() + ": " + reason);
    }
}

FreeIpmiLink::~FreeIpmiLink() {
    ipmi_ctx_close(context_);
    ipmi_ctx_destroy(context_);
}

std::optional<Reply> FreeIpmiLink::Send(std::uint8_t netFn, std::uint8_t command,
                                        std::span<const std::uint8_t> data) {
    const std::scoped_lock lock(mutex_);
    if (lost_) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> request = {command};
    request.insert(request.end(), data.begin(), data.end());
    std::array<std::uint8_t, maximumMessage> answer{};
    // The answer starts with the command and the completion code.
    const int length = ipmi_cmd_raw(context_, 0, netFn, request.data(), static_cast<unsigned>(request.size()),
                                    answer.data(), static_cast<unsigned>(answer.size()));
    if (length < 2) {
        dbgprintf("The BMC did not answer 0x%02x 0x%02x: %s\n", netFn, command, ipmi_ctx_errormsg(context_));
        lost_ = SessionIsGone(ipmi_ctx_errnum(context_));
        return std::nullopt;
    }
    return Reply(answer.begin() + 1, answer.begin() + length);
}

} // namespace bmc
