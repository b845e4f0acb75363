#pragma once

#include <string>

// Asking the management processor for the firmware version of the power-management controller.

/// The XML command. It holds the login password: never log or store it.
std::string VersionCommand();

/// The version text in the reply; a QuorError when there is none.
std::string VersionInReply(const std::string& reply);
