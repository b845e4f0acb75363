#include "nvmem/i2c/GenericI2CDevice.h"

#include "common/CardelXml.h"
#include "host/Translator.h"
#include "nvmem/i2c/GenericI2CReadByte.h"
#include "nvmem/i2c/GenericI2CWriteByte.h"

GenericI2CDevice::GenericI2CDevice(const std::string& name) : Persisted(name) {}

std::string GenericI2CDevice::GetClassName() const {
    return cardelxml::generici2c;
}

void GenericI2CDevice::DoID(XmlObject& idXml, bool catalog) {
    SetCaption(Translate("GenericI2C"));
    I2CDevice::DoID(idXml, catalog);
    AddTestAndId(std::make_unique<GenericI2CReadByte>(this), idXml);
    AddTestAndId(std::make_unique<GenericI2CWriteByte>(this), idXml);
}
