#include "ipmi/logs/YorlLog.h"

#include "host/Errors.h"
#include "host/Inventory.h"

XmlObject ReadYorlLog() {
    try {
        return XmlObject(kryYorlGetLog());
    } catch (...) {
        throw QuorError("Unable to read Yorl");
    }
}
