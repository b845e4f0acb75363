#pragma once

#include <optional>
#include <string>
#include <string_view>

// The frame of a persistent file, for those who build or take apart such files by hand.

/// The whole file for a payload: the signature, the payload and its checksum.
std::string SealPersistentPayload(std::string_view payload);

/// The payload of a whole file; nothing for a file without the signature or with a wrong checksum.
std::optional<std::string> PersistentPayload(std::string_view file);
