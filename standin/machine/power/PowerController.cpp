/*
 * Serves one set of registers by two routes: `Execute` checks a login and gives the version as XML
 * text, and `Respond` returns raw register bytes to a Master Write-Read. Both heed `answers`, each
 * with its own sign of a controller that does not respond.
 */
#include "machine/power/PowerController.h"

#include "host/Text.h"
#include "machine/ipmi/MasterWriteRead.h"

namespace sim {
namespace {

const ModelKind<PowerController> kind("powerController");

constexpr std::uint8_t nakOnWrite = 0x83;

} // namespace

PowerController::PowerController() {
    Version() = 0x10;
    Family() = 1;
}

void PowerController::Describe(Fields& fields) {
    RegisterChip::Describe(fields);
    fields.Hex("version", Version());
    fields.Number("family", Family());
    fields.Text("xmlVersion", xmlVersion);
    fields.Text("user", user);
    fields.Text("password", password);
}

std::string PowerController::Execute(const std::string& command) {
    const XmlObject request(command);
    const XmlObject* login = request.FindFirstMatch("LOGIN");
    // The login is judged before the command, so a wrong one gets the same refusal whatever it
    // asks for.
    if (login == nullptr || login->GetAttributeValue("USER_LOGIN") != user ||
        login->GetAttributeValue("PASSWORD") != password) {
        return "<RESPONSE MESSAGE=\"Login failed\"/>";
    }
    if (login->FindFirstMatch("SERVER_INFO/GET_HOST_PWR_MICRO_VER") == nullptr) {
        return "<RESPONSE MESSAGE=\"Unknown command\"/>";
    }
    std::string version = xmlVersion;
    // A controller that does not answer gives "N/A" even when `xmlVersion` is set.
    if (!answers) {
        version = "N/A";
    } else if (version.empty()) {
        // The nibbles are printed in decimal: 0x10 gives "1.0" and 0x2A gives "2.10".
        version = strprintf("%d.%d", Version() >> 4, Version() & 0x0F);
    }
    return "<PWR_MICRO VERSION=\"" + version + "\"/>";
}

/// The request is the bus selector, the address, the count to read and the offset.
std::optional<IpmiResponder::Response> PowerController::Respond(std::uint8_t netFn, std::uint8_t command,
                                                                std::span<const std::uint8_t> data) {
    // No value leaves the request to be treated as not meant for this controller; that includes
    // one that carries bytes to write after the offset.
    if (!IsMasterWriteReadFor(bus, address, netFn, command, data) || data.size() != 4) {
        return std::nullopt;
    }
    if (!answers) {
        return Response{nakOnWrite};
    }
    Response response{0};
    // The offset wraps at 256: two bytes from 0xFF are registers 0xFF and 0x00. A count of 0
    // returns the leading 0 alone.
    for (int i = 0; i < data[2]; ++i) {
        response.push_back(Read(static_cast<std::uint8_t>(data[3] + i)));
    }
    return response;
}

} // namespace sim
