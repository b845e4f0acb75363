#include "quorcommon/bmc/Sessionless.h"

#include "quorcommon/bmc/CipherSuites.h"
#include "quorcommon/bmc/Ending.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>

#include <freeipmi/freeipmi.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace bmc {
namespace {

using std::chrono::milliseconds;

constexpr std::uint8_t ok = 0x00;
constexpr std::uint8_t lastListIndex = 0x3F;
constexpr std::size_t recordsAtOnce = 16; // A shorter part of the list is its last.
constexpr std::size_t mostPacket = 512;
constexpr std::size_t rmcpHeaderSize = 4; // Then the session header, whose first byte tells the form.

/// An object of the IPMI library's that holds the fields of one header, message or trailer.
using Fields = std::unique_ptr<fiid_obj, decltype(&fiid_obj_destroy)>;

Fields Make(fiid_field_t* layout) {
    Fields fields(fiid_obj_create(layout), &fiid_obj_destroy);
    if (fields == nullptr) {
        throw std::bad_alloc();
    }
    return fields;
}

std::optional<std::uint64_t> Field(fiid_obj_t fields, const char* name) {
    std::uint64_t value = 0;
    return fiid_obj_get(fields, name, &value) == 1 ? std::optional(value) : std::nullopt;
}

/// Get Channel Cipher Suites for this channel's IPMI messages, by suite, outside any session: in the IPMI 1.5
/// form without authentication, or in the RMCP+ form without authentication, integrity or confidentiality,
/// session 0 and sequence number 0.
std::vector<std::uint8_t> Request(bool rmcpPlus, std::uint8_t sequence, std::uint8_t listIndex) {
    const Fields rmcp = Make(tmpl_rmcp_hdr);
    const Fields message = Make(tmpl_lan_msg_hdr_rq);
    const Fields command = Make(tmpl_cmd_get_channel_cipher_suites_rq);
    std::vector<std::uint8_t> packet(mostPacket);
    if (fill_rmcp_hdr_ipmi(rmcp.get()) < 0 ||
        fill_lan_msg_hdr(IPMI_SLAVE_ADDRESS_BMC, IPMI_NET_FN_APP_RQ, IPMI_BMC_IPMB_LUN_BMC, sequence,
                         message.get()) < 0 ||
        fill_cmd_get_channel_cipher_suites(IPMI_CHANNEL_NUMBER_CURRENT_CHANNEL, IPMI_PAYLOAD_TYPE_IPMI,
                                           listIndex, IPMI_LIST_ALGORITHMS_BY_CIPHER_SUITE,
                                           command.get()) < 0) {
        throw std::runtime_error("cannot build the request for the cipher suites");
    }
    int length = -1;
    if (rmcpPlus) {
        const Fields session = Make(tmpl_rmcpplus_session_hdr);
        const Fields trailer = Make(tmpl_rmcpplus_session_trlr);
        if (fill_rmcpplus_session_hdr(IPMI_PAYLOAD_TYPE_IPMI, IPMI_PAYLOAD_FLAG_UNAUTHENTICATED,
                                      IPMI_PAYLOAD_FLAG_UNENCRYPTED, 0, 0, 0, 0, session.get()) == 0) {
            length = assemble_ipmi_rmcpplus_pkt(
                IPMI_AUTHENTICATION_ALGORITHM_RAKP_NONE, IPMI_INTEGRITY_ALGORITHM_NONE,
                IPMI_CONFIDENTIALITY_ALGORITHM_NONE, nullptr, 0, nullptr, 0, nullptr, 0, rmcp.get(),
                session.get(), message.get(), command.get(), trailer.get(), packet.data(),
                static_cast<unsigned>(packet.size()), IPMI_INTERFACE_FLAGS_DEFAULT);
        }
    } else {
        const Fields session = Make(tmpl_lan_session_hdr);
        if (fill_lan_session_hdr(IPMI_AUTHENTICATION_TYPE_NONE, 0, 0, session.get()) == 0) {
            length = assemble_ipmi_lan_pkt(rmcp.get(), session.get(), message.get(), command.get(), nullptr,
                                           0, packet.data(), static_cast<unsigned>(packet.size()),
                                           IPMI_INTERFACE_FLAGS_DEFAULT);
        }
    }
    if (length <= 0) {
        throw std::runtime_error("cannot build the request for the cipher suites");
    }
    packet.resize(static_cast<std::size_t>(length));
    return packet;
}

/// The milliseconds that poll is to wait from `now` until `until`: never negative, whichever comes first.
int WaitMs(Sessionless::Clock::time_point now, Sessionless::Clock::time_point until, milliseconds most) {
    const auto wait = std::chrono::ceil<milliseconds>(until - now);
    return static_cast<int>(std::clamp(wait, milliseconds(0), std::max(most, milliseconds(0))).count());
}

int Connected(const BmcAddress& address) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(address.port);
    if (const int error = getaddrinfo(address.host.c_str(), port.c_str(), &hints, &found); error != 0) {
        throw std::runtime_error("cannot find the host " + address.host + ": " + gai_strerror(error));
    }
    int connected = -1;
    for (const addrinfo* each = found; each != nullptr && connected < 0; each = each->ai_next) {
        connected = socket(each->ai_family, each->ai_socktype | SOCK_CLOEXEC, each->ai_protocol);
        if (connected >= 0 && connect(connected, each->ai_addr, each->ai_addrlen) != 0) {
            close(connected);
            connected = -1;
        }
    }
    freeaddrinfo(found);
    if (connected < 0) {
        throw std::runtime_error("cannot reach the host " + address.host + ": " + std::strerror(errno));
    }
    return connected;
}

} // namespace

Sessionless::Sessionless(const BmcAddress& address) : socket_(Connected(address)) {}

Sessionless::~Sessionless() {
    close(socket_);
}

std::optional<Reply> Sessionless::AskCipherSuites(std::uint8_t listIndex, Clock::time_point deadline,
                                                  milliseconds retransmission) {
    sequence_ = static_cast<std::uint8_t>((sequence_ + 1) % (IPMI_LAN_REQUESTER_SEQUENCE_NUMBER_MAX + 1));
    std::vector<std::vector<std::uint8_t>> requests;
    for (const Form form : {Form::ipmi15, Form::rmcpPlus}) {
        if (!form_ || form_ == form) {
            requests.push_back(Request(form == Form::rmcpPlus, sequence_, listIndex));
        }
    }
    // Held while it waits, so that the program's end cuts the wait short.
    const Ending::Interruptible interruptible;
    auto resend = Clock::now();
    for (auto now = resend; now < deadline && !Ending::Begun(); now = Clock::now()) {
        if (now >= resend) {
            // A datagram that is lost, or refused while the BMC starts, is sent again. Counted from now, so
            // that a thread that wakes late (the program was stopped) sends once and then waits again.
            for (const auto& request : requests) {
                send(socket_, request.data(), request.size(), MSG_NOSIGNAL);
            }
            resend = now + retransmission;
        }
        pollfd ready{.fd = socket_, .events = POLLIN, .revents = 0};
        if (poll(&ready, 1, WaitMs(now, std::min(resend, deadline), retransmission)) <= 0) {
            continue; // Interrupted: the loop ends where the program is ending, and waits on otherwise.
        }
        std::vector<std::uint8_t> packet(mostPacket);
        const ssize_t got = recv(socket_, packet.data(), packet.size(), MSG_DONTWAIT);
        if (got > 0) {
            packet.resize(static_cast<std::size_t>(got));
            if (auto reply = Answer(packet)) {
                return reply;
            }
        }
    }
    return std::nullopt;
}

/// The answer that `packet` holds to the request now asked, in either form; nothing for any other packet.
std::optional<Reply> Sessionless::Answer(const std::vector<std::uint8_t>& packet) {
    if (packet.size() <= rmcpHeaderSize) {
        return std::nullopt;
    }
    const Form form =
        packet[rmcpHeaderSize] == IPMI_AUTHENTICATION_TYPE_RMCPPLUS ? Form::rmcpPlus : Form::ipmi15;
    const Fields rmcp = Make(tmpl_rmcp_hdr);
    const Fields message = Make(tmpl_lan_msg_hdr_rs);
    const Fields command = Make(tmpl_cmd_get_channel_cipher_suites_rs);
    const Fields trailer = Make(tmpl_lan_msg_trlr);
    const auto size = static_cast<unsigned>(packet.size());
    if (form == Form::rmcpPlus) {
        const Fields session = Make(tmpl_rmcpplus_session_hdr);
        const Fields payload = Make(tmpl_rmcpplus_payload);
        const Fields sessionTrailer = Make(tmpl_rmcpplus_session_trlr);
        if (unassemble_ipmi_rmcpplus_pkt(
                IPMI_AUTHENTICATION_ALGORITHM_RAKP_NONE, IPMI_INTEGRITY_ALGORITHM_NONE,
                IPMI_CONFIDENTIALITY_ALGORITHM_NONE, nullptr, 0, nullptr, 0, packet.data(), size, rmcp.get(),
                session.get(), payload.get(), message.get(), command.get(), trailer.get(),
                sessionTrailer.get(), IPMI_INTERFACE_FLAGS_DEFAULT) < 0 ||
            ipmi_rmcpplus_check_payload_type(session.get(), IPMI_PAYLOAD_TYPE_IPMI) != 1 ||
            Field(session.get(), "session_id") != 0) {
            return std::nullopt;
        }
    } else {
        const Fields session = Make(tmpl_lan_session_hdr);
        if (unassemble_ipmi_lan_pkt(packet.data(), size, rmcp.get(), session.get(), message.get(),
                                    command.get(), trailer.get(), IPMI_INTERFACE_FLAGS_DEFAULT) < 0 ||
            Field(session.get(), "session_id") != 0) {
            return std::nullopt;
        }
    }
    const auto completion = Field(command.get(), "comp_code");
    if (ipmi_lan_check_net_fn(message.get(), IPMI_NET_FN_APP_RS) != 1 ||
        ipmi_lan_check_rq_seq(message.get(), sequence_) != 1 ||
        ipmi_lan_check_checksum(message.get(), command.get(), trailer.get()) != 1 ||
        Field(message.get(), "rq_addr") != IPMI_LAN_SOFTWARE_ID_REMOTE_CONSOLE_SOFTWARE ||
        Field(message.get(), "rs_addr") != IPMI_SLAVE_ADDRESS_BMC ||
        Field(command.get(), "cmd") != IPMI_CMD_GET_CHANNEL_CIPHER_SUITES || !completion) {
        return std::nullopt;
    }
    Reply reply = {static_cast<std::uint8_t>(*completion)};
    if (const auto channel = Field(command.get(), "channel_number")) {
        reply.push_back(static_cast<std::uint8_t>(*channel));
        std::array<std::uint8_t, recordsAtOnce> records{};
        const int got =
            fiid_obj_get_data(command.get(), "cipher_suite_record_data", records.data(), records.size());
        reply.insert(reply.end(), records.begin(), records.begin() + std::max(got, 0));
    }
    form_ = form;
    return reply;
}

std::optional<std::vector<std::uint8_t>>
Sessionless::CipherSuites(Clock::time_point deadline, milliseconds firstAnswer, milliseconds retransmission) {
    std::vector<std::uint8_t> records;
    std::size_t previous = 0; // The size of the part before, the last of the records.
    for (std::uint8_t index = 0; index <= lastListIndex; ++index) {
        const auto reply = AskCipherSuites(
            index, index == 0 ? std::min(deadline, Clock::now() + firstAnswer) : deadline, retransmission);
        if (!reply && index == 0) {
            return std::nullopt;
        }
        if (!reply) {
            break; // Taken as far as it was read by the deadline.
        }
        if (reply->front() != ok || reply->size() < 2) {
            if (index == 0) {
                return std::vector<std::uint8_t>{sha1Suite};
            }
            break;
        }
        const std::span part = std::span(*reply).subspan(2);
        // A BMC that does not heed the index gives the same part again and again.
        if (index > 0 && std::ranges::equal(part, std::span(records).last(previous))) {
            break;
        }
        records.insert(records.end(), part.begin(), part.end());
        previous = part.size();
        if (part.size() < recordsAtOnce) {
            break;
        }
    }
    return StandardCipherSuites(records);
}

bool Sessionless::Answers(milliseconds timeout) {
    return AskCipherSuites(0, Clock::now() + timeout, timeout / 2).has_value();
}

} // namespace bmc
