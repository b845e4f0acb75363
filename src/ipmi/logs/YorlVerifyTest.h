#pragma once

#include "framework/Test.h"
#include "framework/parameters/StringParameter.h"
#include "ipmi/logs/YorlEntryList.h"

/// Fails when the Yorl log holds an entry that the ignore file does not excuse. It leaves a copy of the log.
class YorlVerifyTest final : public Persisted<YorlVerifyTest, Test> {
public:
    static constexpr auto className = "YorlVerifyTest";

    YorlVerifyTest() = default;
    explicit YorlVerifyTest(Device* device);

    void SetParameters() override;

private:
    bool LocksDevice() const override { return true; }
    bool DoRun(const XmlObject& request) override;

    static YorlEntryList PopulateYorlInfo();
    YorlEntryList PopulateYorlIgnoreList() const;
    static XmlObject LoadYorlInfo();
    XmlObject LoadYorlIgnoreList() const;

    StringParameter ignoreFile_;
};
