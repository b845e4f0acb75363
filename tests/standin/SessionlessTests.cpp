// Requests to a BMC outside any session, against a BMC of the tests' own on a loopback port, on the wall
// clock.

#include "quorcommon/bmc/Ending.h"
#include "quorcommon/bmc/FreeIpmiLink.h"
#include "quorcommon/bmc/Sessionless.h"
#include "support/Loopback.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <numeric>
#include <set>
#include <thread>
#include <utility>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

namespace bmc {

void PrintTo(const ListedSuites& listed, std::ostream* out) {
    *out << testing::PrintToString(listed.suites) << (listed.whole ? "" : ", cut off");
}

} // namespace bmc

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;
using testing::ElementsAre;
using Bytes = std::vector<std::uint8_t>;

/// The two forms of a request outside a session: IPMI 1.5, and RMCP+ (IPMI 2.0).
enum class Form : std::uint8_t { ipmi15, rmcpPlus };

/// An IPMI request as the BMC received it.
struct Request {
    Form form;
    std::uint8_t command;
    Bytes data;
};

/// What a BMC sends back for a request, in the request's form unless it says otherwise: the completion code
/// and data of each of its answers, each with a change to the answer's message, so that some are not the
/// answer asked for, and a last change to the datagram as it is sent (given where the message starts in it).
struct Answer {
    Bytes reply;
    int sequenceOffset = 0;
    std::uint8_t checksumOffset = 0;
    std::function<void(Bytes& datagram, std::size_t message)> forge = nullptr;
    bool inTheOtherForm = false;
};

/// A BMC on a loopback UDP port, with its own reading of the two forms. For each IPMI request it sends what
/// `answers` says. It refuses every session that it is asked for, for want of the suite, and notes the
/// suite.
class FakeBmc {
public:
    explicit FakeBmc(std::function<std::vector<Answer>(const Request& request)> answers)
        : answers_(std::move(answers)), socket_(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
        port_ = BindToLoopback(socket_);
        thread_ = std::jthread([this](const std::stop_token& stop) { Serve(stop); });
    }
    FakeBmc(const FakeBmc&) = delete;
    FakeBmc& operator=(const FakeBmc&) = delete;
    ~FakeBmc() {
        thread_.request_stop();
        thread_.join();
        close(socket_);
    }

    bmc::BmcAddress Address() const {
        bmc::BmcAddress address;
        address.user = "cardel";
        address.host = "127.0.0.1";
        address.port = port_;
        return address;
    }

    /// The requests for the cipher suites received, in their order.
    std::vector<Request> SuiteRequests() {
        const std::scoped_lock lock(mutex_);
        std::vector<Request> asked = requests_;
        std::erase_if(asked, [](const Request& request) { return request.command != 0x54; });
        return asked;
    }

    /// Waits, for a second at most, until it has received `count` requests for the cipher suites.
    void AwaitSuiteRequests(std::size_t count) {
        std::unique_lock lock(mutex_);
        heard_.wait_for(lock, std::chrono::seconds(1), [&] {
            return std::ranges::count(requests_, std::uint8_t{0x54}, &Request::command) >=
                   static_cast<std::ptrdiff_t>(count);
        });
    }

    /// The data of each request for the cipher suites, in their order.
    std::vector<Bytes> SuiteRequestData() {
        std::vector<Bytes> data;
        for (const Request& request : SuiteRequests()) {
            data.push_back(request.data);
        }
        return data;
    }

    /// The cipher suite of each session asked for, by its algorithms: 3 or 17, 0 for any other.
    std::vector<int> SessionsAsked() {
        const std::scoped_lock lock(mutex_);
        return sessions_;
    }

private:
    static std::uint8_t Checksum(const Bytes& bytes, std::size_t from, std::size_t to) {
        return static_cast<std::uint8_t>(-std::accumulate(bytes.begin() + static_cast<long>(from),
                                                          bytes.begin() + static_cast<long>(to), 0U));
    }

    // RMCP: version 6, sequence FFh (no acknowledgement), class IPMI. Then the IPMI 1.5 session header
    // (authentication type, sequence number, session ID, message length) or the RMCP+ one (type 06h, payload
    // type, session ID, sequence number, payload length of two bytes).
    static constexpr std::size_t rmcpPlusHeaderSize = 16;
    static constexpr std::size_t ipmi15HeaderSize = 14;
    static constexpr std::uint8_t rmcpPlus = 0x06;
    static constexpr std::uint8_t openSessionRequest = 0x10;
    static constexpr std::uint8_t openSessionResponse = 0x11;

    static Bytes Header(Form form, std::uint8_t payloadType) {
        return form == Form::rmcpPlus
                   ? Bytes{0x06, 0x00, 0xFF, 0x07, rmcpPlus, payloadType, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}
                   : Bytes{0x06, 0x00, 0xFF, 0x07, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    }

    static void SetLength(Form form, Bytes& packet) {
        if (form == Form::rmcpPlus) {
            packet[14] = static_cast<std::uint8_t>(packet.size() - rmcpPlusHeaderSize);
        } else {
            packet[13] = static_cast<std::uint8_t>(packet.size() - ipmi15HeaderSize);
        }
    }

    void Serve(const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            pollfd ready{.fd = socket_, .events = POLLIN, .revents = 0};
            if (poll(&ready, 1, 10) <= 0) {
                continue;
            }
            std::array<std::uint8_t, 512> received{};
            sockaddr_in from{};
            socklen_t size = sizeof from;
            const ssize_t got = recvfrom(socket_, received.data(), received.size(), 0,
                                         reinterpret_cast<sockaddr*>(&from), &size);
            if (got < static_cast<ssize_t>(rmcpPlusHeaderSize)) {
                continue;
            }
            const Bytes packet(received.begin(), received.begin() + got);
            const Form form = packet[4] == rmcpPlus ? Form::rmcpPlus : Form::ipmi15;
            if (form == Form::rmcpPlus && (packet[5] & 0x3F) == openSessionRequest) {
                RefuseSession(packet, from);
                continue;
            }
            const std::size_t at = form == Form::rmcpPlus ? rmcpPlusHeaderSize : ipmi15HeaderSize;
            // The message: rsAddr, netFn, checksum, rqAddr, sequence, command, data, checksum.
            if ((form == Form::rmcpPlus && packet[5] != 0) || packet.size() < at + 7) {
                continue;
            }
            const std::uint8_t netFn = packet[at + 1] >> 2;
            const std::uint8_t sequence = packet[at + 4] >> 2;
            const Request request{form, packet[at + 5],
                                  Bytes(packet.begin() + static_cast<long>(at) + 6, packet.end() - 1)};
            const std::scoped_lock lock(mutex_);
            requests_.push_back(request);
            heard_.notify_all();
            for (const Answer& answer : answers_(request)) {
                const Form other = form == Form::ipmi15 ? Form::rmcpPlus : Form::ipmi15;
                const Form sent = answer.inTheOtherForm ? other : form;
                Bytes reply = Header(sent, 0);
                const std::size_t message = reply.size();
                reply.insert(reply.end(), {0x81, static_cast<std::uint8_t>((netFn + 1) << 2)});
                reply.push_back(Checksum(reply, message, message + 2));
                reply.insert(reply.end(),
                             {0x20, static_cast<std::uint8_t>(((sequence + answer.sequenceOffset) % 64) << 2),
                              request.command});
                reply.insert(reply.end(), answer.reply.begin(), answer.reply.end());
                reply.push_back(static_cast<std::uint8_t>(Checksum(reply, message + 3, reply.size()) +
                                                          answer.checksumOffset));
                SetLength(sent, reply);
                if (answer.forge) {
                    answer.forge(reply, message);
                }
                sendto(socket_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), size);
            }
        }
    }

    /// Answers an RMCP+ Open Session Request: no cipher suite matches the algorithms proposed.
    void RefuseSession(const Bytes& packet, sockaddr_in& from) {
        // The payload: message tag, privilege, two reserved bytes, the console's session ID, then three
        // records of eight bytes, each with its algorithm in its fifth byte.
        const std::size_t at = rmcpPlusHeaderSize;
        if (packet.size() < at + 32) {
            return;
        }
        const std::array<std::uint8_t, 3> algorithms = {packet[at + 12], packet[at + 20], packet[at + 28]};
        const int suite = algorithms == std::array<std::uint8_t, 3>{1, 1, 1}   ? 3
                          : algorithms == std::array<std::uint8_t, 3>{3, 4, 1} ? 17
                                                                               : 0;
        {
            const std::scoped_lock lock(mutex_);
            sessions_.push_back(suite);
        }
        Bytes reply = Header(Form::rmcpPlus, openSessionResponse);
        reply.insert(reply.end(), {packet[at], 0x11, 0, 0});
        reply.insert(reply.end(), packet.begin() + static_cast<long>(at) + 4,
                     packet.begin() + static_cast<long>(at) + 8);
        SetLength(Form::rmcpPlus, reply);
        sendto(socket_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), sizeof from);
    }

    std::function<std::vector<Answer>(const Request& request)> answers_;
    std::mutex mutex_;
    std::condition_variable heard_;
    std::vector<Request> requests_;
    std::vector<int> sessions_;
    int socket_;
    std::uint16_t port_ = 0;
    std::jthread thread_;
};

constexpr milliseconds briefly(200);
constexpr milliseconds again(50);
const Bytes firstPart = {0x0e, 0x00, 0x80}; // This channel, IPMI messages, by suite, part 0.

/// Suites 3 and 17 in one short part of the list.
const Bytes threeAndSeventeen = {0x00, 0x01, 0xc0, 0x03, 0x01, 0x41, 0x81, 0xc0, 0x11, 0x03, 0x44, 0x81};

/// A list in two parts: a full one naming suites 0, 1 and 2 and the start of the next record, then a short
/// one that ends that record (suite 3) and names 17.
const Bytes firstOfTwo = {0x00, 0x01, 0xc0, 0x00, 0x00, 0x40, 0x80, 0xc0, 0x01,
                          0x01, 0x40, 0x80, 0xc0, 0x02, 0x01, 0x41, 0x80, 0xc0};
const Bytes secondOfTwo = {0x00, 0x01, 0x03, 0x01, 0x41, 0x81, 0xc0, 0x11, 0x03, 0x44, 0x81};

/// What a BMC that lets a session be opened says to Get Channel Authentication Capabilities: IPMI 2.0.
const Bytes authenticationCapabilities = {0x00, 0x01, 0x80, 0x04, 0x02, 0x00, 0x00, 0x00, 0x00};

steady_clock::time_point Briefly() {
    return steady_clock::now() + briefly;
}

TEST(Sessionless, TakesOnlyTheAnswerToTheRequestAsked) {
    struct Case {
        const char* name;
        std::vector<Answer> answers;
        std::optional<Bytes> taken;
    };
    const Bytes asked = {0x00, 0x01, 0xc0, 0x03};
    const std::vector<Case> cases = {
        {"the answer", {{asked}}, asked},
        {"an answer to an earlier request first", {{{0x00, 0x09}, -1}, {asked}}, asked},
        {"a damaged answer first", {{{0x00, 0x09}, 0, 1}, {asked}}, asked},
        {"only answers to other requests", {{asked, 1}, {asked, 0, 0xFF}}, std::nullopt},
        {"none", {}, std::nullopt},
    };
    for (const auto& [name, answers, taken] : cases) {
        FakeBmc fake([&answers](const Request& request) {
            return request.form == Form::ipmi15 ? answers : std::vector<Answer>{};
        });
        bmc::Sessionless outside(fake.Address());
        EXPECT_EQ(outside.AskCipherSuites(0, Briefly(), again), taken) << name;
        const std::vector<Bytes> requests = fake.SuiteRequestData();
        ASSERT_FALSE(requests.empty()) << name;
        EXPECT_EQ(requests.front(), firstPart) << name;
        if (!taken) {
            EXPECT_GE(requests.size(), 4)
                << name << ": asked again, in both forms, every " << again.count() << " ms";
        }
    }
}

TEST(Sessionless, PassesOverAnAnswerWhoseFramingIsNotWholeOrDoesNotAgreeWithTheRequest) {
    using Forge = std::function<void(Bytes & datagram, std::size_t message)>;
    struct Case {
        const char* name;
        std::vector<Form> forms;
        Forge forge;
    };
    // The IPMI 1.5 session header's last byte is the message's length; the RMCP+ one ends with the payload's
    // length, low byte first. Each has a session sequence number of four bytes, low byte first, before
    // (IPMI 1.5) or after (RMCP+) the session ID. The message: rqAddr, netFn and rqLUN, checksum, rsAddr,
    // sequence and rsLUN.
    constexpr std::size_t ipmi15Length = 13;
    constexpr std::size_t rmcpPlusLength = 14;
    constexpr std::size_t ipmi15SessionSequence = 5;
    constexpr std::size_t rmcpPlusSessionSequence = 10;
    const auto length = [](int change, std::optional<std::uint8_t> set = std::nullopt) {
        return [=](Bytes& datagram, std::size_t) {
            datagram[ipmi15Length] = set.value_or(static_cast<std::uint8_t>(datagram[ipmi15Length] + change));
        };
    };
    const std::vector<Form> both = {Form::ipmi15, Form::rmcpPlus};
    const std::vector<Case> cases = {
        {"a message length of 0", {Form::ipmi15}, length(0, 0)},
        {"a message length of 1", {Form::ipmi15}, length(0, 1)},
        {"a message length one less", {Form::ipmi15}, length(-1)},
        {"a message length one more", {Form::ipmi15}, length(1)},
        {"a message length 40 more", {Form::ipmi15}, length(40)},
        {"a message length of 200", {Form::ipmi15}, length(0, 200)},
        {"a message length of 255", {Form::ipmi15}, length(0, 255)},
        {"authentication type MD5 with a zero code",
         {Form::ipmi15},
         [](Bytes& datagram, std::size_t) {
             datagram[4] = 0x02;
             datagram.insert(datagram.begin() + ipmi15Length, 16, 0x00);
         }},
        {"a payload length one more",
         {Form::rmcpPlus},
         [](Bytes& datagram, std::size_t) { ++datagram[rmcpPlusLength]; }},
        {"the authenticated payload flag with no trailer",
         {Form::rmcpPlus},
         [](Bytes& datagram, std::size_t) { datagram[5] |= 0x40; }},
        {"a session sequence number of 1",
         {Form::ipmi15},
         [](Bytes& datagram, std::size_t) { datagram[ipmi15SessionSequence] = 1; }},
        {"a session sequence number of 1",
         {Form::rmcpPlus},
         [](Bytes& datagram, std::size_t) { datagram[rmcpPlusSessionSequence] = 1; }},
        {"the ASF class of RMCP", both, [](Bytes& datagram, std::size_t) { datagram[3] = 0x06; }},
        {"rqLUN 1", both,
         [](Bytes& datagram, std::size_t message) {
             ++datagram[message + 1];
             --datagram[message + 2];
         }},
        {"rsLUN 1", both,
         [](Bytes& datagram, std::size_t message) {
             ++datagram[message + 4];
             --datagram.back();
         }},
    };
    const Bytes asked = {0x00, 0x01, 0xc0, 0x03};
    for (const auto& [name, forms, forge] : cases) {
        for (const Form form : forms) {
            const std::vector<Answer> answers = {{.reply = {0x00, 0x09}, .forge = forge}, {asked}};
            FakeBmc fake([&](const Request& request) {
                return request.form == form ? answers : std::vector<Answer>{};
            });
            EXPECT_EQ(bmc::Sessionless(fake.Address()).AskCipherSuites(0, Briefly(), again), asked)
                << name << (form == Form::ipmi15 ? " in IPMI 1.5" : " in RMCP+");
        }
    }
}

TEST(Sessionless, AsksInBothFormsAndThenInTheOneAnswered) {
    struct Case {
        const char* name;
        std::vector<Form> answered;
        std::optional<bmc::ListedSuites> suites;
        std::vector<Form> askedAfter; ///< The forms in which the second part is asked.
    };
    const std::vector<Case> cases = {
        {"IPMI 1.5 only", {Form::ipmi15}, bmc::ListedSuites{{3, 17}}, {Form::ipmi15}},
        {"RMCP+ only", {Form::rmcpPlus}, bmc::ListedSuites{{3, 17}}, {Form::rmcpPlus}},
        {"neither", {}, std::nullopt, {}},
    };
    for (const auto& [name, answered, suites, askedAfter] : cases) {
        // Two parts: a full one, then a short one with suite 17.
        FakeBmc fake([&answered](const Request& request) {
            if (std::ranges::find(answered, request.form) == answered.end()) {
                return std::vector<Answer>{};
            }
            if (request.data.at(2) == 0x80) {
                return std::vector<Answer>{{{0x00, 0x01, 0xc0, 0x03, 0x01, 0x41, 0x81, 0xc1, 0x11, 0x11, 0x11,
                                             0x11, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}}};
            }
            return std::vector<Answer>{{{0x00, 0x01, 0xc0, 0x11, 0x03, 0x44, 0x81}}};
        });
        bmc::Sessionless outside(fake.Address());
        EXPECT_EQ(outside.CipherSuites(Briefly(), briefly, again), suites) << name;
        const std::vector<Request> requests = fake.SuiteRequests();
        ASSERT_GE(requests.size(), 2) << name;
        EXPECT_EQ(requests[0].form, Form::ipmi15) << name;
        EXPECT_EQ(requests[1].form, Form::rmcpPlus) << name;
        std::vector<Form> formsAfter;
        for (const Request& request : requests) {
            if (request.data == Bytes{0x0e, 0x00, 0x81}) {
                formsAfter.push_back(request.form);
            }
        }
        EXPECT_EQ(formsAfter, askedAfter) << name;
    }
}

TEST(Sessionless, OnceTheBmcHasAnsweredInOneFormTakesAnAnswerOnlyInThatForm) {
    // The second part, asked in the IPMI 1.5 form alone, is answered first in the RMCP+ form (naming suite
    // 3 only) and then in the IPMI 1.5 form (3 and 17).
    FakeBmc fake([](const Request& request) {
        if (request.form != Form::ipmi15) {
            return std::vector<Answer>{};
        }
        if (request.data.at(2) == 0x80) {
            return std::vector<Answer>{{firstOfTwo}};
        }
        return std::vector<Answer>{{.reply = {0x00, 0x01, 0x03, 0x01, 0x41, 0x81}, .inTheOtherForm = true},
                                   {secondOfTwo}};
    });
    bmc::Sessionless outside(fake.Address());
    EXPECT_EQ(outside.CipherSuites(Briefly(), briefly, again), (bmc::ListedSuites{{0, 1, 2, 3, 17}}));
}

TEST(Sessionless, AsksAgainForAPartThatTheBmcCannotGiveNowAndCutsTheListOffWhereItStillCannot) {
    constexpr int always = -1;
    struct Case {
        const char* name;
        std::uint8_t code;
        std::uint8_t index; ///< The part that is answered with `code`, and then, but `always`, as it is.
        int times;
        bmc::ListedSuites listed;
        std::size_t leastAsked; ///< How often that part is asked, in both forms for the first.
        std::size_t mostAsked;
    };
    const bmc::ListedSuites whole = {{0, 1, 2, 3, 17}};
    // Every 50 ms for 200 ms, and once more where a wait wakes late.
    const std::size_t paced = (briefly / again) + 2;
    const std::vector<Case> cases = {
        {"C0h, node busy", 0xC0, 1, 1, whole, 2, paced},
        {"C3h, timeout", 0xC3, 1, 1, whole, 2, paced},
        {"CEh, no response could be provided", 0xCE, 1, 1, whole, 2, paced},
        {"CFh, a duplicate request", 0xCF, 1, 1, whole, 2, paced},
        {"D1h, firmware update in progress", 0xD1, 1, 1, whole, 2, paced},
        {"D2h, initialization in progress", 0xD2, 1, 1, whole, 2, paced},
        {"C0h twice", 0xC0, 1, 2, whole, 3, paced},
        {"C0h to the first part", 0xC0, 0, 1, whole, 3, 2 * paced},
        {"C0h until the deadline", 0xC0, 1, always, {{0, 1, 2}, false}, 3, paced},
        {"C9h, parameter out of range, which ends the list", 0xC9, 1, always, {{0, 1, 2}}, 1, 1},
    };
    for (const auto& [name, code, index, times, listed, leastAsked, mostAsked] : cases) {
        int refused = 0;
        FakeBmc fake([&](const Request& request) {
            if (request.form != Form::ipmi15) {
                return std::vector<Answer>{};
            }
            const std::size_t asked = request.data.at(2) & 0x3F;
            if (asked == index && (times == always || refused++ < times)) {
                return std::vector<Answer>{{{code}}};
            }
            return std::vector<Answer>{{asked == 0 ? firstOfTwo : secondOfTwo}};
        });
        bmc::Sessionless outside(fake.Address());
        const auto start = steady_clock::now();
        EXPECT_EQ(outside.CipherSuites(start + briefly, briefly, again), listed) << name;
        EXPECT_LT(steady_clock::now() - start, briefly + again) << name;
        const Bytes part = {0x0e, 0x00, static_cast<std::uint8_t>(0x80 + index)};
        const auto asked = static_cast<std::size_t>(std::ranges::count(fake.SuiteRequestData(), part));
        EXPECT_GE(asked, leastAsked) << name;
        EXPECT_LE(asked, mostAsked) << name << ": asked again at the pace of the retransmission";
    }
}

TEST(Sessionless, ReadsTheCipherSuitesPartByPart) {
    // What ipmi_sim gives for suites 0 to 14, sixteen bytes of records at a time.
    const std::vector<Bytes> parts = {
        {0xc0, 0x00, 0x00, 0x40, 0x80, 0xc0, 0x01, 0x01, 0x40, 0x80, 0xc0, 0x02, 0x01, 0x41, 0x80, 0xc0},
        {0x03, 0x01, 0x41, 0x81, 0xc0, 0x04, 0x01, 0x41, 0x82, 0xc0, 0x05, 0x01, 0x41, 0x83, 0xc0, 0x06},
        {0x02, 0x40, 0x80, 0xc0, 0x07, 0x02, 0x42, 0x80, 0xc0, 0x08, 0x02, 0x42, 0x81, 0xc0, 0x09, 0x02},
        {0x42, 0x82, 0xc0, 0x0a, 0x02, 0x42, 0x83, 0xc0, 0x0b, 0x02, 0x43, 0x80, 0xc0, 0x0c, 0x02, 0x43},
        {0x81, 0xc0, 0x0d, 0x02, 0x43, 0x82, 0xc0, 0x0e, 0x02, 0x43, 0x83},
    };
    FakeBmc fake([&parts](const Request& request) {
        if (request.form != Form::ipmi15) {
            return std::vector<Answer>{};
        }
        const std::size_t index = request.data.at(2) & 0x3F;
        Bytes reply = {0x00, 0x01};
        if (index < parts.size()) {
            reply.insert(reply.end(), parts[index].begin(), parts[index].end());
        }
        return std::vector<Answer>{{reply}};
    });
    bmc::Sessionless outside(fake.Address());
    EXPECT_EQ(outside.CipherSuites(Briefly(), briefly, again),
              (bmc::ListedSuites{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}}));
    EXPECT_THAT(fake.SuiteRequestData(),
                ElementsAre(firstPart, firstPart, Bytes{0x0e, 0x00, 0x81}, Bytes{0x0e, 0x00, 0x82},
                            Bytes{0x0e, 0x00, 0x83}, Bytes{0x0e, 0x00, 0x84}))
        << "this channel, IPMI messages, by suite, first in both forms; the fifth part is the last, being short";
}

TEST(Sessionless, TakesTheFirstListInEitherFormAndAnErrorForNoList) {
    struct Case {
        const char* name;
        std::vector<Answer> ipmi15;
        std::vector<Answer> rmcpPlus;
        milliseconds rmcpPlusLate;
        std::optional<bmc::ListedSuites> suites;
        milliseconds mostWait; ///< Less than the time given for the first answer, where both forms answered.
    };
    const Bytes refusal = {0xC1};
    const Bytes onlySeventeen = {0x00, 0x01, 0xc0, 0x11, 0x03, 0x44, 0x81};
    const std::vector<Case> cases = {
        {"an error in IPMI 1.5, then a list in RMCP+",
         {{refusal}},
         {{onlySeventeen}},
         milliseconds(50),
         bmc::ListedSuites{{17}},
         briefly},
        {"a list in IPMI 1.5, then an error in RMCP+",
         {{onlySeventeen}},
         {{refusal}},
         milliseconds(50),
         bmc::ListedSuites{{17}},
         briefly},
        {"an error in both", {{refusal}}, {{refusal}}, milliseconds(0), std::nullopt, briefly / 2},
        {"an error in IPMI 1.5 and silence in RMCP+",
         {{refusal}},
         {},
         milliseconds(0),
         std::nullopt,
         briefly + again},
        {"silence in both", {}, {}, milliseconds(0), std::nullopt, briefly + again},
    };
    for (const auto& [name, ipmi15, rmcpPlus, rmcpPlusLate, suites, mostWait] : cases) {
        FakeBmc fake([&](const Request& request) {
            if (request.form == Form::ipmi15) {
                return ipmi15;
            }
            std::this_thread::sleep_for(rmcpPlusLate);
            return rmcpPlus;
        });
        const auto start = steady_clock::now();
        EXPECT_EQ(bmc::Sessionless(fake.Address()).CipherSuites(start + briefly, briefly, again), suites)
            << name;
        EXPECT_LT(steady_clock::now() - start, mostWait) << name;
    }
    FakeBmc silent([](const Request&) { return std::vector<Answer>{}; });
    EXPECT_FALSE(bmc::Sessionless(silent.Address()).Answers(briefly));
    FakeBmc refusing([&refusal](const Request&) { return std::vector<Answer>{{refusal}}; });
    EXPECT_TRUE(bmc::Sessionless(refusing.Address()).Answers(briefly)) << "whatever it says";
}

TEST(Sessionless, ReadsAnEndlessListNoLongerThanItsDeadlineAndNamesEachSuiteOnce) {
    struct Case {
        const char* name;
        bool heedsTheIndex; ///< Otherwise it gives the first part for every index.
        milliseconds late;
        std::size_t mostParts;
        bool whole; ///< Otherwise cut off at the deadline, and not all that the BMC offers.
    };
    // Every part full, each naming suites 1 and 2; one that heeds the index tells the part by a vendor's
    // record after them.
    const auto part = [](std::uint8_t index) {
        return Bytes{0x00, 0x01, 0xc0, 0x01, 0x01,  0x40, 0x80, 0xc0, 0x02,
                     0x01, 0x41, 0x80, 0xc1, index, 0x00, 0x00, 0x00, 0x00};
    };
    const milliseconds deadline(300);
    for (const auto& [name, heedsTheIndex, late, mostParts, whole] : std::vector<Case>{
             {"the same part for every index", false, milliseconds(0), 2, true},
             {"a new part for every index, each late", true, milliseconds(30), 10, false},
         }) {
        FakeBmc endless([&](const Request& request) {
            std::this_thread::sleep_for(late);
            return std::vector<Answer>{{part(heedsTheIndex ? request.data.at(2) & 0x3F : 0)}};
        });
        bmc::Sessionless outside(endless.Address());
        const auto start = steady_clock::now();
        EXPECT_EQ(outside.CipherSuites(start + deadline, deadline, deadline),
                  (bmc::ListedSuites{{1, 2}, whole}))
            << name;
        EXPECT_LT(steady_clock::now() - start, deadline + again) << name;
        std::vector<Bytes> asked = endless.SuiteRequestData();
        std::erase(asked, firstPart);
        EXPECT_LE(asked.size() + 1, mostParts) << name;
        EXPECT_GE(asked.size(), 1) << name;
        EXPECT_EQ(std::set(asked.begin(), asked.end()).size(), asked.size()) << name << ": each part once";
    }
}

std::atomic<bool> stalling = false;

/// Keeps the thread that it interrupts from going on for a while, as a program stopped and then continued.
void Stall(int /*signal*/) {
    if (stalling) {
        const timespec stalled{.tv_sec = 0, .tv_nsec = 40'000'000};
        nanosleep(&stalled, nullptr);
    }
}

TEST(Sessionless, WaitsNoLongerThanItsDeadlineAfterWakingLate) {
    FakeBmc silent([](const Request&) { return std::vector<Answer>{}; });
    bmc::Sessionless outside(silent.Address());
    struct sigaction stall {};
    stall.sa_handler = Stall;
    sigemptyset(&stall.sa_mask);
    struct sigaction before {};
    sigaction(SIGUSR1, &stall, &before);
    // The thread that asks wakes 40 ms late, long past its retransmission interval, twice. Should it then
    // wait without end, it is woken again after a second, so that the test ends all the same.
    const pthread_t asking = pthread_self();
    std::atomic<bool> answered = false;
    std::jthread stopper([&] {
        stalling = true;
        for (int time = 0; time < 2; ++time) {
            std::this_thread::sleep_for(milliseconds(20));
            pthread_kill(asking, SIGUSR1);
        }
        const auto giveUp = steady_clock::now() + milliseconds(1000);
        while (!answered && steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(milliseconds(5));
        }
        stalling = false;
        while (!answered) {
            pthread_kill(asking, SIGUSR1);
            std::this_thread::sleep_for(milliseconds(20));
        }
    });
    const auto start = steady_clock::now();
    EXPECT_EQ(outside.AskCipherSuites(0, start + briefly, milliseconds(2)), std::nullopt);
    EXPECT_LT(steady_clock::now() - start, briefly + again);
    answered = true;
    stopper.join();
    sigaction(SIGUSR1, &before, nullptr);
}

/// Exits 0 when the program's end cut a long wait for a silent BMC short, and nothing more was asked after
/// it; in a process of its own, for the program's end cannot be undone.
[[noreturn]] void EndAWaitForASilentBmc() {
    FakeBmc silent([](const Request&) { return std::vector<Answer>{}; });
    bmc::Sessionless outside(silent.Address());
    const milliseconds long_(3000);
    std::jthread ending([] {
        std::this_thread::sleep_for(milliseconds(50));
        bmc::Ending::Begin();
    });
    const auto start = steady_clock::now();
    const bool cut = !outside.CipherSuites(start + long_, long_, long_) &&
                     steady_clock::now() - start < milliseconds(50) + again;
    ending.join();
    const std::size_t asked = silent.SuiteRequests().size();
    const bool askedNoMore = !outside.Answers(long_) &&
                             steady_clock::now() - start < milliseconds(50) + again &&
                             silent.SuiteRequests().size() == asked;
    std::exit(cut && askedNoMore ? 0 : 1);
}

TEST(Sessionless, EndsItsWaitAtOnceWhenTheProgramEnds) {
    EXPECT_EXIT(EndAWaitForASilentBmc(), testing::ExitedWithCode(0), "");
}

TEST(Sessionless, ABmcThatOffersNeitherSuiteIsNotReached) {
    FakeBmc old([](const Request&) {
        return std::vector<Answer>{{{0x00, 0x01, 0xc0, 0x00, 0x00, 0x40, 0x80, 0xc0, 0x01, 0x01, 0x40, 0x80,
                                     0xc0, 0x02, 0x01, 0x41, 0x80}}};
    });
    std::string password = "secret";
    try {
        const bmc::FreeIpmiLink link(old.Address(), password);
        ADD_FAILURE() << "reached";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "cannot reach the BMC at " + old.Address().ToText() +
                      ": the BMC offers only cipher suites 0, 1, 2, not 17 (HMAC-SHA256, AES-CBC-128) nor 3 "
                      "(HMAC-SHA1, AES-CBC-128)");
    }
    EXPECT_EQ(password, std::string(6, '\0'));
    // The link has its answer as soon as the first form is answered, and may end before the BMC has read the
    // second datagram.
    old.AwaitSuiteRequests(2);
    EXPECT_THAT(old.SuiteRequestData(), ElementsAre(firstPart, firstPart)) << "in both forms, and no more";
    EXPECT_THAT(old.SessionsAsked(), testing::IsEmpty());
}

TEST(Sessionless, OpensTheSessionWithTheSuiteOfferedElseWithThreeThenSeventeen) {
    using Suites = std::function<std::vector<Answer>(const Request& request)>;
    const auto inForm = [](std::optional<Form> form) -> Suites {
        return [form](const Request& request) {
            return request.form == form ? std::vector<Answer>{{threeAndSeventeen}} : std::vector<Answer>{};
        };
    };
    // Full parts naming suites 1 and 2, one every 300 ms, with no end: the list is cut off.
    const Suites slowAndEndless = [](const Request& request) {
        std::this_thread::sleep_for(milliseconds(300));
        return std::vector<Answer>{
            {{0x00, 0x01, 0xc0, 0x01, 0x01, 0x40, 0x80, 0xc0, 0x02, 0x01, 0x41, 0x80, 0xc1,
              static_cast<std::uint8_t>(request.data.at(2) & 0x3F), 0, 0, 0, 0}}};
    };
    // A list whose second part the BMC cannot give at first, but gives when asked again.
    const auto interruptedOnce = [](std::uint8_t code) -> Suites {
        return [code, refused = std::make_shared<bool>(false)](const Request& request) {
            if (request.form != Form::ipmi15) {
                return std::vector<Answer>{};
            }
            if (request.data.at(2) == 0x80) {
                return std::vector<Answer>{{firstOfTwo}};
            }
            return std::vector<Answer>{{std::exchange(*refused, true) ? secondOfTwo : Bytes{code}}};
        };
    };
    const std::string seventeenRefused =
        "cipher suite id unavailable: the BMC refused suite 17 (HMAC-SHA256, AES-CBC-128)";
    const std::string bothRefused = "cipher suite id unavailable: the BMC refused suites 3 (HMAC-SHA1, "
                                    "AES-CBC-128) and 17 (HMAC-SHA256, AES-CBC-128)";
    struct Case {
        const char* name;
        Suites suites;
        std::vector<int> sessionsAsked;
    };
    for (const auto& [name, suites, sessionsAsked] : std::vector<Case>{
             {"in the IPMI 1.5 form", inForm(Form::ipmi15), {17}},
             {"in the RMCP+ form", inForm(Form::rmcpPlus), {17}},
             {"in neither form", inForm(std::nullopt), {3, 17}},
             {"a list interrupted once by C0h, node busy", interruptedOnce(0xC0), {17}},
             {"a list interrupted once by C3h, timeout", interruptedOnce(0xC3), {17}},
             {"an error in the IPMI 1.5 form, then only 17 in the RMCP+ form",
              [](const Request& request) {
                  if (request.form == Form::ipmi15) {
                      return std::vector<Answer>{{{0xC1}}};
                  }
                  std::this_thread::sleep_for(milliseconds(50));
                  return std::vector<Answer>{{{0x00, 0x01, 0xc0, 0x11, 0x03, 0x44, 0x81}}};
              },
              {17}},
             {"an error in both forms",
              [](const Request&) { return std::vector<Answer>{{{0xC1}}}; },
              {3, 17}},
             {"a list not ended in its share of the timeout, naming neither", slowAndEndless, {3, 17}},
         }) {
        FakeBmc fake([&suites](const Request& request) {
            if (request.command == 0x38) {
                return std::vector<Answer>{{authenticationCapabilities}};
            }
            return suites(request);
        });
        std::string password = "secret";
        try {
            const bmc::FreeIpmiLink link(fake.Address(), password);
            ADD_FAILURE() << name << ": reached";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), "cannot reach the BMC at " + fake.Address().ToText() + ": " +
                                        (sessionsAsked.size() == 1 ? seventeenRefused : bothRefused))
                << name << ": the suites that were refused, and not what the BMC offers";
        }
        EXPECT_EQ(fake.SessionsAsked(), sessionsAsked) << name;
    }
}

} // namespace
