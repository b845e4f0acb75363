#include "machine/board/Pivrel.h"

namespace sim {

const ModelKind<Pivrel> kind("pivrel");

void Pivrel::Describe(Fields& fields) {
    fields.Hex("base", base);
    fields.Flag("channelOpen", channelOpen);
    fields.Memory("outputs", outputs);
    fields.Memory("inputs", inputs);
}

} // namespace sim
