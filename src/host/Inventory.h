#pragma once

#include "host/XmlObject.h"

#include <cstddef>
#include <cstdint>
#include <string>

// What the host knows of the machine. The texts are XML, and empty when there is nothing to tell.

/// The system configuration database: a SYSTEM element for each kind of machine.
XmlObject kryGetSysConfXml();

/// This machine's APPARATUS entries for the devices that cannot be probed for.
std::string kryGetUnprobedDeviceInfo();

/// The one entry whose "name" is exactly that.
std::string kryGetUnprobedDeviceInfo(const std::string& name);

/// True when this machine has an entry of that name.
bool kryGetDeviceStatus(const std::string& name);

std::string kryGetSmbiosInfo();
std::string kryGetPCISummary();
std::string kryGetIPMISummary();
std::string krySelGetLog();
std::string kryYorlGetLog();

/// Reads a system-ROM environment variable. `length` is the size of the buffer on entry and the number
/// of bytes stored on return. False when the variable could not be read.
bool getEv(const std::string& name, std::uint8_t* buffer, std::size_t& length);
