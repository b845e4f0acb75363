/*
 * Plays the display module's side of a program download over two ports. Words written to the data
 * port collect in `received`, and each read of that port works out the reply afresh from those
 * words and the clock. A reset empties the list, so a download begins with one. No separate
 * protocol state is kept: the sync words, header and length are checked again on each read.
 */
#include "machine/indicators/DisplayModule.h"

#include "host/Text.h"
#include "machine/Machine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>

namespace sim {

namespace {

const ModelKind<DisplayModule> kind("displayModule");

constexpr std::uint16_t dataPort = 0x18A0;
constexpr std::uint16_t resetPort = 0x0C52;
constexpr std::uint8_t runBit = 0x01;
constexpr std::uint16_t readyBit = 0x0100;

constexpr std::array<std::uint16_t, 3> syncWords{0x05AA, 0x0555, 0x05AA};
constexpr std::uint16_t openingWord = 0x01AA;
constexpr int closingFlag = 0x01;
constexpr std::uint8_t loaderWaiting = 0x55;
constexpr std::uint8_t completed = 0xF1;

} // namespace

void DisplayModule::Describe(Fields& fields) {
    fields.Flag("loaderWorks", loaderWorks);
    fields.Flag("keysWork", keysWork);
    fields.Number("keysAfterMs", keysAfterMs);
    fields.Number("busyMs", busyMs);
    fields.Hex("resetRegister", resetRegister);
    DescribeReceived(fields);
}

/// Four hexadecimal digits a word, separated by blanks.
void DisplayModule::DescribeReceived(Fields& fields) {
    std::string text;
    for (const std::uint16_t word : received) {
        text += strprintf(text.empty() ? "%04x" : " %04x", word);
    }
    // The text is built from `received` before this call and parsed back after it, so whatever the
    // call leaves in the text becomes the new list.
    fields.Text("received", text);
    received.clear();
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        std::uint16_t value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, 16);
        // Comparing the end refuses trailing characters, as in "0x12", where parsing stops at the
        // x. Five significant digits overflow 16 bits and give an error.
        if (error != std::errc() || end != word.data() + word.size()) {
            fields.Refuse("received holds \"" + word + "\", which is not a word of hexadecimal digits");
        }
        received.push_back(value);
    }
}

bool DisplayModule::Decodes(std::uint16_t port) const {
    return port == dataPort || port == resetPort;
}

std::uint16_t DisplayModule::In(std::uint16_t port) {
    if (port == resetPort) {
        return resetRegister;
    }
    // A waiting loader reads as 0x0155 and a finished program as 0x01F1; 0 means not ready.
    return IsReady() ? readyBit | Reply() : 0;
}

void DisplayModule::Out(std::uint16_t port, std::uint16_t value) {
    if (port == resetPort) {
        resetRegister = static_cast<std::uint8_t>(value);
        // While the run bit is clear the module is held in reset and takes no words. Whether the
        // loader starts is settled here, so a later change of loaderWorks waits for the next
        // reset.
        if ((resetRegister & runBit) == 0) {
            received.clear();
            loaderStarted_ = loaderWorks;
        }
    } else if (IsReady()) {
        received.push_back(value);
        lastWordMs_ = GetMachine().NowMs();
    }
}

bool DisplayModule::IsReady() const {
    // The first word after a reset needs no wait, since no earlier word keeps the module busy.
    return (resetRegister & runBit) != 0 &&
           (received.empty() || GetMachine().NowMs() - lastWordMs_ >= busyMs);
}

bool DisplayModule::IsSynchronised() const {
    return loaderStarted_ && received.size() >= syncWords.size() &&
           std::equal(syncWords.begin(), syncWords.end(), received.begin());
}

/// After the sync words come the opening word, two bytes of length, and that many bytes, the last flagged.
bool DisplayModule::HasWholeProgram() const {
    constexpr std::size_t headerWords = 3;

    // Reply checks the sync words first, which ensures that there are enough words to skip.
    const auto transfer = std::span(received).subspan(syncWords.size());
    if (transfer.size() <= headerWords || transfer[0] != openingWord) {
        return false;
    }
    // Only the low byte of each length word counts: 0x01 and 0x02 give 258 bytes, so the transfer
    // is whole at 261 words. One word more and it no longer matches.
    const std::size_t length = (transfer[1] & 0xFFU) << 8U | (transfer[2] & 0xFFU);
    return transfer.size() == headerWords + length && transfer.back() >> 8 == closingFlag;
}

std::uint8_t DisplayModule::Reply() const {
    if (!IsSynchronised()) {
        return 0;
    }
    if (!HasWholeProgram()) {
        return loaderWaiting;
    }
    // Until the keys are pressed the low byte is 0, though the module still reads as ready.
    return keysWork && GetMachine().NowMs() - lastWordMs_ >= keysAfterMs ? completed : 0;
}

} // namespace sim
