/*
 * Describes the chip's bytes and keeps a bounded log of output writes, two bytes for each.
 */
#include "machine/board/Pivrel.h"

namespace sim {

const ModelKind<Pivrel> kind("pivrel");

void Pivrel::Describe(Fields& fields) {
    fields.Hex("base", base);
    fields.Flag("channelOpen", channelOpen);
    fields.Memory("outputs", outputs);
    fields.Memory("inputs", inputs);
    fields.Bytes("written", written);
    if (written.size() % 2 != 0) {
        fields.Refuse("written is not pairs of a port and a value");
    }
}

void Pivrel::WriteOutput(std::uint8_t port, std::uint8_t value) {
    outputs.at(port) = value;
    written.insert(written.end(), {port, value});
    // The 257th write makes 514 bytes, over the limit of 512, so the oldest pair goes and the
    // pairs stay aligned.
    if (written.size() > 2 * mostWrites) {
        written.erase(written.begin(), written.end() - 2 * mostWrites);
    }
}

} // namespace sim
