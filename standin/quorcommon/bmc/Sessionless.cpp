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
// The requester's LUN that the IPMI library puts in the request's header, and the BMC's that it is asked on:
// an answer names both as they were asked.
constexpr std::uint8_t consoleLun = 0;
constexpr std::uint8_t bmcLun = IPMI_BMC_IPMB_LUN_BMC;

/// An object of the IPMI library's that holds the fields of one header, message or trailer.
using Fields = std::unique_ptr<fiid_obj, decltype(&fiid_obj_destroy)>;

Fields Make(fiid_field_t* layout) {
    Fields fields(fiid_obj_create(layout), &fiid_obj_destroy);
    if (fields == nullptr) {
        throw std::bad_alloc();
    }
    return fields;
}

std::optional<std::uint64_t> Field(const Fields& fields, const char* name) {
    std::uint64_t value = 0;
    return fiid_obj_get(fields.get(), name, &value) == 1 ? std::optional(value) : std::nullopt;
}

/// The bytes that the unassembly took into these objects; nothing where one of them is not whole bytes.
std::optional<std::size_t> Taken(std::initializer_list<const Fields*> objects) {
    std::size_t taken = 0;
    for (const Fields* fields : objects) {
        const int length = fiid_obj_len_bytes(fields->get());
        if (length < 0) {
            return std::nullopt;
        }
        taken += static_cast<std::size_t>(length);
    }
    return taken;
}

/// An RMCP header that carries an IPMI message, and no acknowledgement.
bool CarriesIpmi(const Fields& rmcp) {
    return Field(rmcp, "version") == RMCP_VERSION_1_0 &&
           Field(rmcp, "message_class.class") == RMCP_HDR_MESSAGE_CLASS_IPMI &&
           Field(rmcp, "message_class.ack") == RMCP_HDR_MESSAGE_CLASS_BIT_RMCP_NORMAL;
}

/// Whether a session header's length of what follows it, the datagram, and what the unassembly read of the
/// message all agree: neither cut short nor followed by anything.
bool Whole(std::size_t datagram, std::optional<std::size_t> header, std::optional<std::uint64_t> length,
           std::optional<std::size_t> message) {
    return header && length && message && *length == *message && *header + *message == datagram;
}

/// The completion codes by which a BMC says that it cannot answer now, and may soon: the question is asked
/// again. A BMC under load, or one that is starting, answers so in the middle of a list as well, which does
/// not end the list. A duplicate is the BMC's answer to a question sent again while it still works on the
/// first, whose answer may yet come.
constexpr std::array<std::uint8_t, 6> notNow = {
    IPMI_COMP_CODE_NODE_BUSY,
    IPMI_COMP_CODE_COMMAND_TIMEOUT,
    IPMI_COMP_CODE_COMMAND_RESPONSE_COULD_NOT_BE_PROVIDED,
    IPMI_COMP_CODE_CANNOT_EXECUTE_DUPLICATE_REQUEST,
    IPMI_COMP_CODE_DEVICE_IN_FIRMWARE_UPDATE_MODE,
    IPMI_COMP_CODE_BMC_INITIALIZATION_IN_PROGRESS,
};

/// An answer that holds a part of the list: completed, and naming the channel.
bool IsPart(const Reply& reply) {
    return reply.size() >= 2 && reply.front() == ok;
}

bool SaysNotNow(const Reply& reply) {
    return !reply.empty() && std::ranges::find(notNow, reply.front()) != notNow.end();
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
    return Ask(listIndex, deadline, retransmission, Until::anAnswer);
}

std::optional<Reply> Sessionless::Ask(std::uint8_t listIndex, Clock::time_point deadline,
                                      milliseconds retransmission, Until until) {
    sequence_ = static_cast<std::uint8_t>((sequence_ + 1) % (IPMI_LAN_REQUESTER_SEQUENCE_NUMBER_MAX + 1));
    struct Asked {
        Form form;
        std::vector<std::uint8_t> packet;
    };
    std::vector<Asked> requests;
    for (const Form form : {Form::ipmi15, Form::rmcpPlus}) {
        if (!form_ || form_ == form) {
            requests.push_back({form, Request(form == Form::rmcpPlus, sequence_, listIndex)});
        }
    }
    const auto awaited = [until](const Reply& reply) {
        switch (until) {
        case Until::aList:
            return IsPart(reply);
        case Until::anEnd:
            return !SaysNotNow(reply);
        case Until::anAnswer:
            break;
        }
        return true;
    };
    std::optional<Reply> refusal; // For a list, the answer of a form that gave no part, while the other may.
    // Held while it waits, so that the program's end cuts the wait short.
    const Ending::Interruptible interruptible;
    auto resend = Clock::now();
    for (auto now = resend; now < deadline && !requests.empty() && !Ending::Begun(); now = Clock::now()) {
        if (now >= resend) {
            // A datagram that is lost, or refused while the BMC starts, is sent again. Counted from now, so
            // that a thread that wakes late (the program was stopped) sends once and then waits again.
            for (const Asked& request : requests) {
                send(socket_, request.packet.data(), request.packet.size(), MSG_NOSIGNAL);
            }
            resend = now + retransmission;
        }
        pollfd ready{.fd = socket_, .events = POLLIN, .revents = 0};
        if (poll(&ready, 1, WaitMs(now, std::min(resend, deadline), retransmission)) <= 0) {
            continue; // Interrupted: the loop ends where the program is ending, and waits on otherwise.
        }
        std::vector<std::uint8_t> packet(mostPacket);
        const ssize_t got = recv(socket_, packet.data(), packet.size(), MSG_DONTWAIT);
        if (got <= 0) {
            continue;
        }
        packet.resize(static_cast<std::size_t>(got));
        auto answer = Answer(packet);
        if (!answer) {
            continue;
        }
        if (awaited(answer->reply)) {
            form_ = answer->form;
            return std::move(answer->reply);
        }
        if (!SaysNotNow(answer->reply)) {
            // That form has answered, and is asked no more; one that cannot answer now is asked on.
            std::erase_if(requests, [&](const Asked& request) { return request.form == answer->form; });
        }
        if (until == Until::aList) {
            refusal = std::move(answer->reply);
        }
    }
    return refusal;
}

/// Taken only where its framing is whole and agrees with itself and with the request, on top of what the
/// IPMI library's unassembly checks.
std::optional<Sessionless::Answered> Sessionless::Answer(std::span<const std::uint8_t> packet) const {
    if (packet.size() <= rmcpHeaderSize) {
        return std::nullopt;
    }
    const Form form =
        packet[rmcpHeaderSize] == IPMI_AUTHENTICATION_TYPE_RMCPPLUS ? Form::rmcpPlus : Form::ipmi15;
    if (form_ && form != *form_) {
        return std::nullopt; // Once the BMC has answered in one form, it is asked in that one alone.
    }
    const Fields rmcp = Make(tmpl_rmcp_hdr);
    const Fields message = Make(tmpl_lan_msg_hdr_rs);
    const Fields command = Make(tmpl_cmd_get_channel_cipher_suites_rs);
    const Fields trailer = Make(tmpl_lan_msg_trlr);
    const auto size = static_cast<unsigned>(packet.size());
    if (form == Form::rmcpPlus) {
        // Unauthenticated and unencrypted, as asked, so with no session trailer.
        const Fields session = Make(tmpl_rmcpplus_session_hdr);
        const Fields payload = Make(tmpl_rmcpplus_payload);
        const Fields sessionTrailer = Make(tmpl_rmcpplus_session_trlr);
        if (unassemble_ipmi_rmcpplus_pkt(
                IPMI_AUTHENTICATION_ALGORITHM_RAKP_NONE, IPMI_INTEGRITY_ALGORITHM_NONE,
                IPMI_CONFIDENTIALITY_ALGORITHM_NONE, nullptr, 0, nullptr, 0, packet.data(), size, rmcp.get(),
                session.get(), payload.get(), message.get(), command.get(), trailer.get(),
                sessionTrailer.get(), IPMI_INTERFACE_FLAGS_DEFAULT) < 0 ||
            !CarriesIpmi(rmcp) ||
            ipmi_rmcpplus_check_payload_type(session.get(), IPMI_PAYLOAD_TYPE_IPMI) != 1 ||
            Field(session, "payload_type.authenticated") != IPMI_PAYLOAD_FLAG_UNAUTHENTICATED ||
            Field(session, "payload_type.encrypted") != IPMI_PAYLOAD_FLAG_UNENCRYPTED ||
            Field(session, "session_id") != 0 || Field(session, "session_sequence_number") != 0 ||
            Taken({&sessionTrailer}) != 0 ||
            !Whole(packet.size(), Taken({&rmcp, &session}), Field(session, "ipmi_payload_len"),
                   Taken({&message, &command, &trailer}))) {
            return std::nullopt;
        }
    } else {
        // Without authentication, as asked, so with no authentication code.
        const Fields session = Make(tmpl_lan_session_hdr);
        if (unassemble_ipmi_lan_pkt(packet.data(), size, rmcp.get(), session.get(), message.get(),
                                    command.get(), trailer.get(), IPMI_INTERFACE_FLAGS_DEFAULT) < 0 ||
            !CarriesIpmi(rmcp) || Field(session, "authentication_type") != IPMI_AUTHENTICATION_TYPE_NONE ||
            Field(session, "session_id") != 0 || Field(session, "session_sequence_number") != 0 ||
            !Whole(packet.size(), Taken({&rmcp, &session}), Field(session, "ipmi_msg_len"),
                   Taken({&message, &command, &trailer}))) {
            return std::nullopt;
        }
    }
    const auto completion = Field(command, "comp_code");
    if (ipmi_lan_check_net_fn(message.get(), IPMI_NET_FN_APP_RS) != 1 ||
        ipmi_lan_check_rq_seq(message.get(), sequence_) != 1 ||
        ipmi_lan_check_checksum(message.get(), command.get(), trailer.get()) != 1 ||
        Field(message, "rq_addr") != IPMI_LAN_SOFTWARE_ID_REMOTE_CONSOLE_SOFTWARE ||
        Field(message, "rq_lun") != consoleLun || Field(message, "rs_addr") != IPMI_SLAVE_ADDRESS_BMC ||
        Field(message, "rs_lun") != bmcLun || Field(command, "cmd") != IPMI_CMD_GET_CHANNEL_CIPHER_SUITES ||
        !completion) {
        return std::nullopt;
    }
    Reply reply = {static_cast<std::uint8_t>(*completion)};
    if (const auto channel = Field(command, "channel_number")) {
        reply.push_back(static_cast<std::uint8_t>(*channel));
        std::array<std::uint8_t, recordsAtOnce> records{};
        const int got =
            fiid_obj_get_data(command.get(), "cipher_suite_record_data", records.data(), records.size());
        reply.insert(reply.end(), records.begin(), records.begin() + std::max(got, 0));
    }
    return Answered{form, std::move(reply)};
}

std::optional<ListedSuites> Sessionless::CipherSuites(Clock::time_point deadline, milliseconds firstAnswer,
                                                      milliseconds retransmission) {
    // The first list in either form decides; an error in one form does not, while the other may still
    // answer, and a form that cannot answer now is asked again.
    const auto first = Ask(0, std::min(deadline, Clock::now() + firstAnswer), retransmission, Until::aList);
    if (!first || !IsPart(*first)) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> records;
    std::size_t previous = 0; // The size of the part before, the last of the records.
    const auto listed = [&records](bool whole) { return ListedSuites{StandardCipherSuites(records), whole}; };
    std::uint8_t index = 0;
    for (auto reply = first; reply; reply = Ask(++index, deadline, retransmission, Until::anEnd)) {
        if (!IsPart(*reply)) {
            return listed(true); // The BMC ends its list with an error, as some do past its last part.
        }
        const std::span part = std::span(*reply).subspan(2);
        // A BMC that does not heed the index gives the same part again and again.
        if (index > 0 && std::ranges::equal(part, std::span(records).last(previous))) {
            return listed(true);
        }
        records.insert(records.end(), part.begin(), part.end());
        previous = part.size();
        if (part.size() < recordsAtOnce || index == lastListIndex) {
            return listed(true);
        }
    }
    // Not ended by the deadline, or still not ready then: taken as far as it was read, which is not all that
    // the BMC offers.
    return listed(false);
}

bool Sessionless::Answers(milliseconds timeout) {
    return AskCipherSuites(0, Clock::now() + timeout, timeout / 2).has_value();
}

} // namespace bmc
