#include "power/slot/SupplyMicroController.h"

#include "common/Bytes.h"
#include "host/Debug.h"
#include "host/Errors.h"

namespace {

constexpr int maxAttempts = 5;

/// The register through which the selected event-log register is read.
constexpr std::uint8_t eventLogWindow = 0x56;

using Reply = std::array<std::uint8_t, 3>;

/// The answer to a request whose register number or checksum was not accepted.
constexpr Reply rejection{0x55, 0xAA, 0xFE};

/// What the reply buffer holds when the supply stays silent. Zeros would pass for a valid reply.
constexpr Reply silence{0xFF, 0xFF, 0xFF};

static_assert(ByteSum(rejection) != 0 && ByteSum(silence) != 0);

} // namespace

RegisterData SupplyMicroController::ReadRegister(std::uint8_t number) const {
    return Read(number, {.badReply = " CHECKSUM ERROR - received values!\n",
                         .rejected = " CHECKSUM ERROR - sent values!\n",
                         .givingUp = "  All read retries failed -- throwing! \n"});
}

RegisterData SupplyMicroController::ReadEventLogRegister(std::uint8_t number) const {
    SelectEventLogRegister(number);
    return Read(
        eventLogWindow,
        {.badReply = " Error during ReadUC_EventLogRegister READ - received values!\n",
         .rejected = " Error during ReadUC_EventLogRegister READ -- check sent values (offset/checksum)\n",
         .givingUp = "  All read retries failed (received values)-- throwing! \n"});
}

RegisterData SupplyMicroController::Read(std::uint8_t number, const Complaints& complaints) const {
    const std::array request{number, ZeroChecksum(std::array{address_, number})};
    for (int attempt = 1; attempt <= maxAttempts; ++attempt) {
        Reply reply = silence;
        controller_.ChannelWriteRead(bus_, address_, reply, request);
        dbgprintf(" UC READ BYTES: %u %u %u  CHECKSUM: %d\n", reply[0], reply[1], reply[2], ByteSum(reply));
        if (ByteSum(reply) == 0) {
            return {reply[0], reply[1]};
        }
        dbgprintf("%s", complaints.badReply);
        if (reply == rejection && attempt < maxAttempts) {
            dbgprintf("%s", complaints.rejected);
        }
    }
    dbgprintf("%s", complaints.givingUp);
    throw QuorError(supplyCommunicationError);
}

/// The micro-controller acknowledges a selection by echoing its checksum.
void SupplyMicroController::SelectEventLogRegister(std::uint8_t number) const {
    const std::uint8_t checksum = ZeroChecksum(std::array{address_, eventLogWindow, number});
    const std::array<std::uint8_t, 4> request{eventLogWindow, number, 0x00, checksum};
    for (int attempt = 1; attempt <= maxAttempts; ++attempt) {
        std::array echo{LowByte(~checksum)};
        controller_.ChannelWriteRead(bus_, address_, echo, request);
        if (echo[0] == checksum) {
            return;
        }
        dbgprintf("Error during ReadUC_EventLogRegister WRITE - sent chksm: 0x%02x, recv chksm: 0x%02x\n",
                  checksum, echo[0]);
    }
    dbgprintf("AllReadUC_EventLogRegister WRITE retries failed - throwing!\n");
    throw QuorError(supplyCommunicationError);
}
