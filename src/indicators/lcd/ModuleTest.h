#pragma once

#include "framework/Test.h"

class LCDDevice;

/// Loads the test program into the display module. The user follows its screens and answers with its keys.
class ModuleTest final : public Persisted<ModuleTest, Test> {
public:
    static constexpr auto className = "ModuleTest";

    ModuleTest() = default;
    explicit ModuleTest(LCDDevice* device);

private:
    bool LocksDevice() const override { return true; }
    bool DoRun(const XmlObject& request) override;
    void Warn(const std::string& text);
};
