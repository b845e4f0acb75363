/*
 * Registers six elements that keep their XML untouched; each has its own type, so that other
 * models can find it by type.
 */
#include "machine/board/Documents.h"

namespace sim {
namespace {

const ModelKind<Sysconf> sysconf("sysconf");
const ModelKind<UnprobedDevices> unprobedDevices("unprobedDevices");
const ModelKind<Smbios> smbios("smbios");
const ModelKind<PciSummary> pciSummary("pciSummary");
const ModelKind<SelLog> selLog("selLog");
const ModelKind<YorlLog> yorlLog("yorlLog");

} // namespace
} // namespace sim
