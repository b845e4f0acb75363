/*
 * Turns an exception from a step into a debug line and a false result; an exception of any other
 * type still reaches the caller.
 */
#include "common/LoggingErrors.h"

#include "host/Debug.h"
#include "host/Errors.h"

#include <exception>

bool LoggingErrors(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const QuorError& error) {
        dbgprintf("%s\n", error.GetCaption().c_str());
    } catch (const std::exception& error) {
        dbgprintf("exception: %s\n", error.what());
    }
    return false;
}
