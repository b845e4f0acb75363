#pragma once

#include "ipmi/bmc/BmcTest.h"

/// Judges the result of the controller's own power-on self test.
class BmcSelfTest final : public Persisted<BmcSelfTest, BmcTest> {
public:
    static constexpr auto className = "BmcSelfTest";

    BmcSelfTest() = default;
    explicit BmcSelfTest(Device* device);

private:
    bool DoRun(const XmlObject& request) override;
};
