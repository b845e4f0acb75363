#include "power/slot/VendorAndRevisionTest.h"

#include "common/Bytes.h"
#include "common/CardelXml.h"
#include "host/Translator.h"
#include "power/slot/PowerSlotDevice.h"

VendorAndRevisionTest::VendorAndRevisionTest(Device* device)
    : Persisted(cardelxml::VendorAndRevisionTest, device) {
    SetCaption(Translate("Vendor Name and Revision Version Verification Test"));
    SetDescription(Translate("This test verifies the power supply vendor name and revision version"));
    SetFlags({.quick = true, .complete = true, .singleThread = true, .fieldtest = true});
}

void VendorAndRevisionTest::SetParameters() {
    vendorOffset_.Set(cardelxml::vendorOffset, Translate("Vendor Offset"),
                      Translate("Vendor Offset of the Power Supply Device"), "0", "0", "0");
    AddParameter(&vendorOffset_);
    revisionOffset_.Set(cardelxml::revidOffset, Translate("Revision ID Offset"),
                        Translate("Revision ID Offset of the Power Supply Device"), "0", "0", "0");
    AddParameter(&revisionOffset_);
    vendor_.Set(cardelxml::vendor, Translate("Vendor Name"),
                Translate("Vendor Name of the Power Supply Device"), "0");
    AddParameter(&vendor_);
    revision_.Set(cardelxml::revid, Translate("Revision ID"),
                  Translate("Revision ID of the Power Supply Device"), "0");
    AddParameter(&revision_);
}

bool VendorAndRevisionTest::DoRun(const XmlObject& /*request*/) {
    const auto& slot = DeviceAs<PowerSlotDevice>();
    const std::string& vendor = vendor_.GetValue();
    const std::string& revision = revision_.GetValue();

    const bool vendorWrong =
        slot.GetVendorName(LowByte(vendorOffset_.GetValue()), LowByte(vendor.size())) != vendor;
    const bool revisionTooLow =
        slot.GetRevisionId(LowByte(revisionOffset_.GetValue()), LowByte(revision.size())) < revision;
    if (vendorWrong && revisionTooLow) {
        throw QuorError("Both power supply vendor name and revision version are incorrect");
    }
    if (vendorWrong) {
        throw QuorError("Power supply vendor name is incorrect");
    }
    if (revisionTooLow) {
        throw QuorError("Power supply revision version is incorrect");
    }
    return true;
}
