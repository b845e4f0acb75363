#pragma once

#include "framework/Persisted.h"

/// The argument of a request to the driver, which alone knows its layout.
struct ioctl_arg_type;

/// The driver of the remote-management board. Each call opens the device node and closes it again.
class dunmardriver final : public Persisted<dunmardriver, Persistent> {
public:
    static constexpr auto className = "dunmardriver";

    /// True when the node can be opened for reading and writing.
    static bool checkdunmardriver();

    /// The result of ioctl, or 1 when the node cannot be opened.
    static int submitioctl(int request, ioctl_arg_type* argument);

    /// Defined in the source, so that the class's virtual table, and with it the registrar, is emitted
    /// there: nothing else constructs one.
    void ReadAndWrite(ptstream& stream) override;
};
