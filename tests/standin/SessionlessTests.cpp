// Requests to a BMC outside any session, against a BMC of the tests' own on a loopback port, on the wall
// clock.

#include "quorcommon/bmc/FreeIpmiLink.h"
#include "quorcommon/bmc/Sessionless.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <numeric>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using std::chrono::milliseconds;
using testing::ElementsAre;
using Bytes = std::vector<std::uint8_t>;

/// The datagrams a BMC sends back for a request: the completion code and data of each of its answers,
/// each with a change to the answer's message, so that some are not the answer asked for.
struct Answer {
    Bytes reply;
    int sequenceOffset = 0;
    std::uint8_t checksumOffset = 0;
};

/// A BMC on a loopback UDP port. For each request, given its command's data, it sends what `answers` says.
class FakeBmc {
public:
    explicit FakeBmc(std::function<std::vector<Answer>(const Bytes& data)> answers)
        : answers_(std::move(answers)), socket_(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        bind(socket_, reinterpret_cast<sockaddr*>(&address), size);
        getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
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

    /// The data of each request received, in their order.
    std::vector<Bytes> Requests() {
        const std::scoped_lock lock(mutex_);
        return requests_;
    }

private:
    static std::uint8_t Checksum(const Bytes& bytes, std::size_t from, std::size_t to) {
        return static_cast<std::uint8_t>(-std::accumulate(bytes.begin() + static_cast<long>(from),
                                                          bytes.begin() + static_cast<long>(to), 0U));
    }

    void Serve(const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            pollfd ready{.fd = socket_, .events = POLLIN, .revents = 0};
            if (poll(&ready, 1, 10) <= 0) {
                continue;
            }
            std::array<std::uint8_t, 512> packet{};
            sockaddr_in from{};
            socklen_t size = sizeof from;
            const ssize_t got =
                recvfrom(socket_, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&from), &size);
            // RMCP and session headers, then the message: rsAddr, netFn, checksum, rqAddr, sequence, command.
            if (got < 21) {
                continue;
            }
            const std::uint8_t netFn = packet[15] >> 2;
            const std::uint8_t sequence = packet[18] >> 2;
            const std::uint8_t command = packet[19];
            const Bytes data(packet.begin() + 20, packet.begin() + got - 1);
            const std::scoped_lock lock(mutex_);
            requests_.push_back(data);
            for (const Answer& answer : answers_(data)) {
                Bytes reply = {0x06, 0x00, 0xFF, 0x07, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
                reply.insert(reply.end(), {0x81, static_cast<std::uint8_t>((netFn + 1) << 2)});
                reply.push_back(Checksum(reply, 14, 16));
                reply.insert(reply.end(),
                             {0x20, static_cast<std::uint8_t>(((sequence + answer.sequenceOffset) % 64) << 2),
                              command});
                reply.insert(reply.end(), answer.reply.begin(), answer.reply.end());
                reply.push_back(
                    static_cast<std::uint8_t>(Checksum(reply, 17, reply.size()) + answer.checksumOffset));
                reply[13] = static_cast<std::uint8_t>(reply.size() - 14);
                sendto(socket_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), size);
            }
        }
    }

    std::function<std::vector<Answer>(const Bytes& data)> answers_;
    std::mutex mutex_;
    std::vector<Bytes> requests_;
    int socket_;
    std::uint16_t port_ = 0;
    std::jthread thread_;
};

constexpr milliseconds briefly(200);
constexpr milliseconds again(50);

TEST(Sessionless, TakesOnlyTheAnswerToTheRequestAsked) {
    struct Case {
        const char* name;
        std::vector<Answer> answers;
        std::optional<Bytes> taken;
    };
    const Bytes asked = {0x00, 0x01, 0x02};
    const std::vector<Case> cases = {
        {"the answer", {{asked}}, asked},
        {"an answer to an earlier request first", {{{0x00, 0x09}, -1}, {asked}}, asked},
        {"a damaged answer first", {{{0x00, 0x09}, 0, 1}, {asked}}, asked},
        {"only answers to other requests", {{asked, 1}, {asked, 0, 0xFF}}, std::nullopt},
        {"none", {}, std::nullopt},
    };
    for (const auto& [name, answers, taken] : cases) {
        FakeBmc fake([&answers](const Bytes&) { return answers; });
        bmc::Sessionless outside(fake.Address());
        const std::array<std::uint8_t, 1> data = {0x0E};
        EXPECT_EQ(outside.Ask(0x06, 0x38, data, briefly, again), taken) << name;
        const std::vector<Bytes> requests = fake.Requests();
        ASSERT_FALSE(requests.empty()) << name;
        EXPECT_EQ(requests.front(), Bytes{0x0E}) << name;
        if (!taken) {
            EXPECT_GE(requests.size(), 2) << name << ": asked again every " << again.count() << " ms";
        }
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
    FakeBmc fake([&parts](const Bytes& data) {
        const std::size_t index = data.at(2) & 0x3F;
        Bytes reply = {0x00, 0x01};
        if (index < parts.size()) {
            reply.insert(reply.end(), parts[index].begin(), parts[index].end());
        }
        return std::vector<Answer>{{reply}};
    });
    bmc::Sessionless outside(fake.Address());
    EXPECT_THAT(outside.CipherSuites(briefly, again),
                testing::Optional(ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14)));
    EXPECT_THAT(fake.Requests(),
                ElementsAre(Bytes{0x0e, 0x00, 0x80}, Bytes{0x0e, 0x00, 0x81}, Bytes{0x0e, 0x00, 0x82},
                            Bytes{0x0e, 0x00, 0x83}, Bytes{0x0e, 0x00, 0x84}))
        << "this channel, IPMI messages, by suite; the fifth part is the last, being short";
}

TEST(Sessionless, TakesABmcThatWillNotTellItsSuitesToOfferThree) {
    FakeBmc refusing([](const Bytes&) { return std::vector<Answer>{{{0xC1}}}; });
    EXPECT_THAT(bmc::Sessionless(refusing.Address()).CipherSuites(briefly, again),
                testing::Optional(ElementsAre(3)));
    FakeBmc silent([](const Bytes&) { return std::vector<Answer>{}; });
    EXPECT_EQ(bmc::Sessionless(silent.Address()).CipherSuites(briefly, again), std::nullopt);
    EXPECT_FALSE(bmc::Sessionless(silent.Address()).Answers(briefly));
    EXPECT_TRUE(bmc::Sessionless(refusing.Address()).Answers(briefly)) << "whatever it says";
}

TEST(Sessionless, ABmcThatOffersNeitherSuiteIsNotReached) {
    FakeBmc old([](const Bytes&) {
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
    EXPECT_EQ(old.Requests().size(), 1) << "no session was asked for";
}

} // namespace
