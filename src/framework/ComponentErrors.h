#pragma once

#include "host/Errors.h"

#include <string>
#include <string_view>

/// The cross-reference of an error that belongs to no device.
inline constexpr auto frontEnd = "frontEnd";

/// The error for a parameter value that is refused.
FrontendError ParameterError(std::string message = {});

/// The error that stands for a thrown value which is no QuorError.
QuorError InternalError(std::string detail);

/// The text of the exception being handled, when it is a string or a standard exception; else `fallback`.
std::string CurrentExceptionText(std::string_view prefix = {}, std::string_view fallback = {});
