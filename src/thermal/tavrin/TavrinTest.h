#pragma once

#include "framework/Test.h"

#include <cstdint>

/// The base of the factory tests that work through the management processor.
class TavrinTest : public Persisted<TavrinTest, Test> {
public:
    static constexpr auto className = "TavrinTest";

    TavrinTest() = default;
    TavrinTest(const std::string& name, Device* device);

    void ReadAndWrite(ptstream& stream) override;

protected:
    bool DoRun(const XmlObject& /*request*/) override { return true; }

private:
    std::int32_t ungetChar_ = 0;
    std::int32_t ungetPending_ = 0;
};
