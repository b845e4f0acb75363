#pragma once

#include "framework/parameters/StringParameter.h"
#include "ipmi/IpmiTest.h"
#include "ipmi/logs/SelEntryList.h"

/// Fails when the System Event Log holds an entry that the ignore file does not excuse.
class SelVerifyTest final : public Persisted<SelVerifyTest, IpmiTest> {
public:
    static constexpr auto className = "SelVerifyTest";

    SelVerifyTest() = default;
    explicit SelVerifyTest(Device* device);

    void SetParameters() override;

private:
    bool LocksDevice() const override { return true; }
    bool DoRun(const XmlObject& request) override;

    static SelEntryList PopulateSelInfo();
    SelEntryList PopulateSelIgnoreList() const;
    static XmlObject LoadSelInfo();
    XmlObject LoadSelIgnoreList() const;

    StringParameter ignoreFile_;
};
