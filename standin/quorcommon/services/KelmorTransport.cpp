#include "host/PivrelInterface.h"
#include "machine/Machine.h"
#include "machine/overtemp/KelmorService.h"

int PivrelInterface::KelmorDorvTransaction(std::span<const std::uint8_t> request,
                                           std::span<std::uint8_t> response) {
    sim::Machine& machine = sim::Machine::Current();
    if (!machine.TryAccess(sim::KelmorService::AccessName(request))) {
        return 1;
    }
    auto* service = machine.Find<sim::KelmorService>();
    return service != nullptr && service->Transact(request, response) ? 0 : 1;
}
