#pragma once

#include "framework/Test.h"

/// Fails when the board has latched a memory error in the NMI status port.
class NMIPortTest final : public Persisted<NMIPortTest, Test> {
public:
    static constexpr auto className = "NMIPortTest";

    NMIPortTest() = default;
    explicit NMIPortTest(Device* device);

private:
    bool DoRun(const XmlObject& request) override;
};
