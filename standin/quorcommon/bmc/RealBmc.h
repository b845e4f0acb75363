#pragma once

#include "host/XmlObject.h"
#include "quorcommon/bmc/BmcLink.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace bmc {

/// A real BMC behind the host library's IPMI services: its requests, its sensors as the summary gives
/// them, and its SEL. The machine's other parts stay simulated.
class RealBmc {
public:
    /// The BMC that QUOR_BMC names, connected on the first call; null when QUOR_BMC is not set. Over the
    /// LAN, the password is the content of the file that QUOR_BMC_PASSWORD_FILE names. Throws QuorError
    /// when the BMC cannot be reached or the variables are wrong, and at once once the program is ending
    /// (Ending). A BMC that could not be reached is not asked again until Disconnect: each service asks in
    /// turn, and would wait out the timeout again. The caller holds it for as long as it uses it.
    static std::shared_ptr<RealBmc> Named();

    /// Whether QUOR_BMC names a BMC; nothing is connected.
    static bool Configured();

    /// Ends the session with the BMC that Named connected, so that the BMC has it back, and forgets a BMC
    /// that could not be reached: the next call of Named connects anew. What still holds the old connection
    /// gets no answers from it, and frees it as it lets go. Called as the component ends, as a run ends, and
    /// as it is interrupted.
    static void Disconnect();

    RealBmc(std::unique_ptr<BmcLink> link, std::string name);
    RealBmc(const RealBmc&) = delete;
    RealBmc& operator=(const RealBmc&) = delete;
    ~RealBmc();

    /// QUOR_BMC's value, which holds no secret.
    const std::string& Name() const { return name_; }

    std::optional<Reply> Send(std::uint8_t netFn, std::uint8_t command, std::span<const std::uint8_t> data);

    /// A property element for each sensor of the SDR repository, with its reading and limits as they
    /// are now: analog values converted to their units, a discrete sensor's reading its state bits.
    XmlObject Summary();

    /// The byte that Get Sensor Reading answers for a threshold sensor, the state bits for a discrete
    /// one; nothing when the sensor has no reading now.
    std::optional<std::uint8_t> RawReading(std::uint8_t sensorNumber);

    /// The BMC's answer to Get Sensor Thresholds; nothing unless it gave them.
    std::optional<Reply> Thresholds(std::uint8_t sensorNumber);

    /// A structure for each SEL entry, with the sensor fields of a system event; an OEM record has none.
    /// Throws QuorError when the BMC stops answering.
    XmlObject Sel();

    struct Sensor;

private:
    const std::vector<Sensor>& Sensors();
    std::vector<Sensor> ReadRepository();
    std::optional<Reply> ReadRecord(std::uint16_t reservation, std::uint16_t id);
    void AddReadings(XmlObject& property, const Sensor& sensor);

    std::unique_ptr<BmcLink> link_;
    std::string name_;
    std::mutex sensorsMutex_;
    std::unique_ptr<std::vector<Sensor>> sensors_; ///< Read once: the repository is the BMC's description.
};

} // namespace bmc
