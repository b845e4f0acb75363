#pragma once

#include "framework/Test.h"
#include "ipmi/post/PostError.h"

/// Fails when the last boot left a POST error: in the system ROM in the factory, in the Yorl log elsewhere.
class POSTTest final : public Persisted<POSTTest, Test> {
public:
    static constexpr auto className = "POSTTest";

    POSTTest() = default;
    explicit POSTTest(Device* device);

private:
    bool LocksDevice() const override { return true; }
    bool DoRun(const XmlObject& request) override;

    static void checkEVs();
    static void interpretEvPostError(std::uint8_t raw);

    /// False when the ignore file lists the error.
    static bool isEvPostErrorValid(const PostError& error);
    static XmlObject LoadIgnoreInfo();

    static void checkYorlsecondary();
};
