#pragma once

#include "host/XmlObject.h"

#include <cstdint>
#include <span>
#include <string>

// The files in the current directory that keep the findings of the power-supply diagnosis.

/// Rewrites "psResults.xml", with the run added if it has events. A log that cannot be loaded is left
/// alone, since it holds the only copy of the earlier runs.
void UpdateSupplyEventLog(const XmlObject& psInfo);

/// Writes "psInfo.<supplyName>.xml": the host's "idResult.xml", the run, and the end of the supply's FRU.
void SaveSupplyInfoFile(const std::string& supplyName, const XmlObject& psInfo,
                        std::span<const std::uint8_t> extendedRecord, std::uint8_t factoryFlag);
