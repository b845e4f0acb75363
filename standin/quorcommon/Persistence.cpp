// A persistent file is a signature, the payload, and a checksum of the payload. Objects are numbered from 1
// in the order of their records; a reference is that number, or 0.

#include "host/Errors.h"
#include "host/Streams.h"
#include "quorcommon/Files.h"
#include "quorcommon/PersistentFile.h"
#include "quorcommon/bmc/RealBmc.h"

#include <atomic>
#include <cstring>
#include <map>

namespace {

constexpr std::string_view signature = "QUORPT1\n";
constexpr std::size_t checksumSize = sizeof(std::uint64_t);

/// FNV-1a
std::string Checksum(std::string_view payload) {
    std::uint64_t hash = 0xCBF29CE484222325;
    for (const char byte : payload) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001B3;
    }
    // The eight bytes of the hash go out in the byte order of the host, so a file verifies only on
    // a machine with the same order.
    return {reinterpret_cast<const char*>(&hash), checksumSize};
}

// Every object of the component is persistent, the component itself first, from its Initialize to its
// Uninitialize; while one lives, the component is running.
std::atomic<std::size_t> living = 0;

// The map is built on first use, so a class can register itself while other static objects are
// still being initialized.
std::map<std::string, PersistentClassRegistry::Creator>& Creators() {
    static std::map<std::string, PersistentClassRegistry::Creator> creators;
    return creators;
}

} // namespace

// The result is 16 bytes longer than the payload: 8 for the signature and 8 for the checksum. An
// empty payload gives a file of 16 bytes.
std::string SealPersistentPayload(std::string_view payload) {
    return std::string(signature).append(payload).append(Checksum(payload));
}

std::optional<std::string> PersistentPayload(std::string_view file) {
    // The size test keeps the subtraction below from wrapping. A file of 20 bytes leaves a payload
    // of 4; one of 15 is turned away here.
    if (!file.starts_with(signature) || file.size() < signature.size() + checksumSize) {
        return std::nullopt;
    }
    std::string payload(file.substr(signature.size(), file.size() - signature.size() - checksumSize));
    if (!file.ends_with(Checksum(payload))) {
        return std::nullopt;
    }
    return payload;
}

Persistent::Persistent() {
    ++living;
}

// A copy is destroyed like any other object, so it has to be counted too, or the count would reach
// zero while objects still live.
Persistent::Persistent(const Persistent& /*other*/) {
    ++living;
}

Persistent::~Persistent() {
    // Tests the result of the atomic decrement itself, so that only the destructor that takes the
    // count to zero disconnects, even when several run at once.
    if (--living == 0) {
        // The component has ended, and with it the round: a BMC has few sessions to give, a host may go on
        // for long without it, and the next round asks the BMC afresh.
        bmc::RealBmc::Disconnect();
    }
}

void PersistentClassRegistry::Register(const std::string& className, Creator creator) {
    Creators()[className] = creator;
}

void PersistentClassRegistry::Unregister(const std::string& className) {
    Creators().erase(className);
}

std::unique_ptr<Persistent> PersistentClassRegistry::Create(const std::string& className) {
    const auto found = Creators().find(className);
    return found != Creators().end() ? found->second() : nullptr;
}

std::vector<std::string> PersistentClassRegistry::GetClassNames() {
    std::vector<std::string> names;
    for (const auto& entry : Creators()) {
        names.push_back(entry.first);
    }
    return names;
}

ptstream::~ptstream() = default;

// Works in both directions through one byte: a writer leaves the byte as it was, and a reader
// replaces it, any value but 0 being true.
void ptstream::TransferField(bool& value) {
    auto byte = static_cast<std::uint8_t>(value);
    TransferField(byte);
    value = byte != 0;
}

void ptstream::TransferField(std::string& text) {
    // A writer gets its own size back, so the resize changes nothing; a reader gets the stored
    // size and makes room for the bytes that follow.
    text.resize(TransferCount(text.size()));
    TransferBytes(std::as_writable_bytes(std::span(text.data(), text.size())));
}

optstream::optstream(std::string fileName) : fileName_(std::move(fileName)) {}

void optstream::Fail(const std::string& reason) const {
    throw QuorError("Cannot write the persistent file", fileName_ + ": " + reason);
}

// Until here the records have only gathered in payload_; without this call nothing reaches the
// file.
void optstream::close() {
    if (!ReplaceFile(fileName_, SealPersistentPayload(payload_))) {
        Fail("the write failed");
    }
}

void optstream::TransferBytes(std::span<std::byte> bytes) {
    payload_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::size_t optstream::TransferCount(std::size_t count) {
    // The count is stored in 64 bits whatever the width of size_t, as the reader expects.
    std::uint64_t stored = count;
    Transfer(stored);
    return count;
}

Persistent* optstream::TransferReference(Persistent* object) {
    // Null, and an object whose record has not been begun, are both written as 0, which reads back
    // as null.
    const auto found = numbers_.find(object);
    std::uint64_t number = found != numbers_.end() ? found->second : 0;
    Transfer(number);
    return nullptr;
}

std::unique_ptr<Persistent> optstream::TransferClass(const Persistent* object) {
    if (object == nullptr) {
        Fail("an object is missing");
    }
    // The name lets the reader create the object, and the version lets it refuse a record of
    // another layout. The null result means that writing creates no object.
    std::string className = object->GetRealClassName();
    std::uint32_t version = object->Version();
    Transfer(className, version);
    return nullptr;
}

void optstream::TransferRecord(Persistent& object) {
    // The number is given before the fields are written, so that an object can be referred to from
    // inside its own record. The reader adds to objects_ at the same point, which keeps the
    // numbers of both sides equal.
    numbers_[&object] = ++objectCount_;
    object.ReadAndWrite(*this);
}

iptstream::iptstream(std::string fileName) : fileName_(std::move(fileName)) {
    const FileContent file = ReadWholeFile(fileName_);
    if (!file.text) {
        Fail(file.whyNot);
    }
    // PersistentPayload makes the same test, but gives one answer for both failures; testing first
    // tells a foreign file from a damaged one.
    if (!file.text->starts_with(signature) || file.text->size() < signature.size() + checksumSize) {
        Fail("it is no persistent file");
    }
    auto payload = PersistentPayload(*file.text);
    if (!payload) {
        Fail("it is damaged");
    }
    payload_ = std::move(*payload);
}

void iptstream::Fail(const std::string& reason) const {
    throw QuorError("Cannot read the persistent file", fileName_ + ": " + reason);
}

void iptstream::close() {
    // Bytes left over mean that the reader took the records for something other than what was
    // written.
    if (position_ != payload_.size()) {
        Fail("it goes on after its last record");
    }
}

void iptstream::TransferBytes(std::span<std::byte> bytes) {
    // position_ never passes the end, so the subtraction cannot wrap, whereas position_ plus a
    // huge size could.
    if (bytes.size() > payload_.size() - position_) {
        Fail("it ends inside a record");
    }
    std::memcpy(bytes.data(), payload_.data() + position_, bytes.size());
    position_ += bytes.size();
}

std::size_t iptstream::TransferCount(std::size_t /*count*/) {
    std::uint64_t stored = 0;
    Transfer(stored);
    // Checked before the caller makes room for that many items: with 10 bytes left, a count of 11
    // fails here rather than in an allocation.
    if (stored > payload_.size() - position_) {
        Fail("a count is too large");
    }
    return stored;
}

Persistent* iptstream::TransferReference(Persistent* /*object*/) {
    std::uint64_t number = 0;
    Transfer(number);
    // Numbers start at 1, so with three objects read 3 is the last valid one and stands at index
    // 2. An object whose record has not been begun cannot be named.
    if (number > objects_.size()) {
        Fail("a reference names no object");
    }
    return number == 0 ? nullptr : objects_[number - 1];
}

std::unique_ptr<Persistent> iptstream::TransferClass(const Persistent* /*object*/) {
    std::string className;
    std::uint32_t version = 0;
    Transfer(className, version);
    auto object = PersistentClassRegistry::Create(className);
    // A version other than that of the registered class is refused just like an unknown name,
    // since the fields would be read in the wrong layout.
    if (!object || object->Version() != version) {
        Fail("the class '" + className + "' is unknown");
    }
    return object;
}

void iptstream::TransferRecord(Persistent& object) {
    // Only the address is kept, so an object must stay where it is for as long as later records
    // may refer to it.
    objects_.push_back(&object);
    object.ReadAndWrite(*this);
}
