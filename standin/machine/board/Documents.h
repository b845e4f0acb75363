#pragma once

#include "machine/Model.h"

namespace sim {

/// XML that the host hands to the component as it stands in the machine file.
struct Document : Model {
    explicit Document(const char* tag) : xml(XmlObject::WithTag(tag)) {}

    void Describe(Fields& fields) override { fields.Children(xml); }

    XmlObject xml;
};

struct Sysconf final : Document {
    Sysconf() : Document("sysconf") {}
};

struct UnprobedDevices final : Document {
    UnprobedDevices() : Document("unprobedDevices") {}
};

struct Smbios final : Document {
    Smbios() : Document("smbios") {}
};

struct PciSummary final : Document {
    PciSummary() : Document("pciSummary") {}
};

struct SelLog final : Document {
    SelLog() : Document("selLog") {}
};

struct YorlLog final : Document {
    YorlLog() : Document("yorlLog") {}
};

} // namespace sim
