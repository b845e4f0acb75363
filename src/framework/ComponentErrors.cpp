/*
 * Builds the framework's standard errors and turns whatever exception is being handled into text.
 */
#include "framework/ComponentErrors.h"

#include <exception>

FrontendError ParameterError(std::string message) {
    return {"Parameter outside acceptable range", std::move(message)};
}

QuorError InternalError(std::string detail) {
    return QuorError("Lumetra Diagnostics internal error", std::move(detail))
        .CrossReference(frontEnd, frontEnd);
}

std::string CurrentExceptionText(std::string_view prefix, std::string_view fallback) {
    try {
        // Rethrows the current exception to sort it by type. This must run inside a catch handler,
        // since a bare throw with no exception in flight terminates the program.
        throw;
    } catch (const char* text) {
        return std::string(prefix) + text;
    } catch (const std::string& text) {
        return std::string(prefix) + text;
    } catch (const std::exception& error) {
        return std::string(prefix) + error.what();
    } catch (...) {
        // The fallback is returned without the prefix.
        return std::string(fallback);
    }
}
