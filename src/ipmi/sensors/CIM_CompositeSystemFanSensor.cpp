/*
 * Presents the system fans as one sensor device that has no sensor record of its own: the
 * constructor passes a null record, so the sensor number, record id and limits keep their
 * defaults. DoID describes the group and adds the composite speed test, which reads the fans
 * itself and asks this device for no values.
 */
#include "ipmi/sensors/CIM_CompositeSystemFanSensor.h"

#include "common/CardelXml.h"
#include "host/Debug.h"
#include "host/Translator.h"
#include "host/XmlNames.h"
#include "ipmi/sensors/IpmiCompositeSystemFanSpeedTest.h"

CIM_CompositeSystemFanSensor::CIM_CompositeSystemFanSensor(const std::string& name)
    : Persisted(name, nullptr) {}

std::string CIM_CompositeSystemFanSensor::GetClassName() const {
    return cardelxml::ipmiCompositeSystemFanSensorClass;
}

void CIM_CompositeSystemFanSensor::ReadAndWrite(ptstream& stream) {
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): it has no sensor number or record id to store.
    CIM_Sensor::ReadAndWrite(stream);
}

void CIM_CompositeSystemFanSensor::DoID(XmlObject& idXml, bool catalog) {
    idXml.SetAttribute(xmldef::caption, Translate("IPMI Device"));
    idXml.SetAttribute(xmldef::description, Translate("Analog Sensor"));
    // The catalog leaves out the properties of the device, but the test below is added in both
    // cases.
    if (!catalog) {
        idXml.AddProperty(cardelxml::bmcName, Translate("Name"), Translate("Composite System Fans"));
        idXml.AddProperty(cardelxml::bmcDesc, Translate("Description"),
                          Translate("All System Fans in the system"));
        idXml.AddProperty(cardelxml::ipmiType, Translate("Type"), cardelxml::ipmiFanSensor);
        dbgprintf("Adding Composite System Fans Speed Test\n");
    }
    AddTestAndId(std::make_unique<IpmiCompositeSystemFanSpeedTest>(this), idXml);
}
