/*
 * Declares the shared texts in three namespaces, all as constant pointers to constant characters.
 * `extern` gives each one a single definition for the whole program, where a plain const at
 * namespace scope would be private to each source file; a new entry therefore needs a definition
 * in exactly one source file besides its line here. Comparing two entries with == compares
 * addresses, not letters, so one side has to be a std::string for a comparison of texts. Since all
 * share one type, the compiler cannot notice when a wrong entry is used.
 */
#pragma once

// The component's own XML vocabulary. The texts reach the host and the stored files: never change one.

namespace cardelxml {

// Devices: the names that discovery gives them, and their kinds
extern const char* const motherBoard;
extern const char* const CMOS;
extern const char* const LCD;
// The Identify benchmark counts the devices whose name starts with 'fanSlot' and gives up when the
// count is not the number of fans. It spells that word itself, so a different name from discovery
// would show up there as missing fans.
extern const char* const fanSlot;
extern const char* const fanSpeed;
extern const char* const temp;
extern const char* const powerSlot;
extern const char* const PowerSupplyDevice;
extern const char* const powerSupplyPIC;
extern const char* const SmbiosPowerDevice;
extern const char* const POST;
extern const char* const YORL;
extern const char* const SEL;
extern const char* const uid;
// HealthLedWiring::Read passes this one or `externalhealthled`, depending on the LED, when it
// looks up the name of an entry for its error message, so the text can appear in errors as well as
// in device names.
extern const char* const internalhealthled;
extern const char* const externalhealthled;
extern const char* const commonhealthled;
extern const char* const I2C;
extern const char* const eeprom;
extern const char* const generici2c;
extern const char* const tpmDevice;
extern const char* const pivrelTempDevice;
extern const char* const pivrelAirDevice;
extern const char* const pivrelEEPROMDevice;
extern const char* const TAVRIN;
extern const char* const pentrelBoard;
extern const char* const busbar;
extern const char* const ipmi;
extern const char* const bmc;
extern const char* const ipmisel;
// Not to be confused with `ipmiAnalogSensor` in the group of sysconf attributes: leaving off the
// suffix still compiles but picks a different constant.
extern const char* const ipmiAnalogSensorClass;
extern const char* const ipmiDiscreteSensorClass;
extern const char* const ipmiCompositeSystemFanSensorClass;
extern const char* const Compliance;

// Tests
extern const char* const cmosRandomPatternTest;
// The benchmarks do not use this constant. Their request spells the test name in a literal of its
// own, so the compiler does not tie the two together.
extern const char* const cmosBatteryTest;
extern const char* const CheckSumTest;
extern const char* const PcaRevisionTest;
extern const char* const AutoRevVersionTest;
// Three serial number tests have similar identifiers: this one, `PcaSerialNumberTest` and
// `SerialNumberTest`. Check which is meant before reusing one.
extern const char* const SerialNumberNonZeroTest;
extern const char* const PcaSerialNumberTest;
extern const char* const fbtTrackingTest;
extern const char* const fruSerialNumberProgramming;
extern const char* const eepromWriteByte;
extern const char* const eepromReadByte;
extern const char* const genericI2CWriteByte;
extern const char* const genericI2CReadByte;
extern const char* const nvramDump;
extern const char* const nmiPortTest;
extern const char* const SerialNumberTest;
extern const char* const POSTTest;
extern const char* const YorlVerifyTest;
extern const char* const SelVerifyTest;
extern const char* const bmcSelfTest;
// `chassisUidTest`, `ipmiuidTest`, `uidTest` and `uidBlinkTest` are four separate tests, and the
// last two stand further down the list.
extern const char* const chassisUidTest;
extern const char* const ipmiuidTest;
extern const char* const ipmiTempStatusTest;
extern const char* const ipmiFanSpeedStatusTest;
extern const char* const ipmiVoltageStatusTest;
extern const char* const ipmiCompositeSystemFanSpeedTest;
extern const char* const ComplianceSMBIOSTest;
extern const char* const ComplianceACPITest;
extern const char* const ComplianceIPMITest;
extern const char* const powerSupplyStatusTest;
extern const char* const VendorAndRevisionTest;
// The next three differ only by a prefix or a suffix, and each names a test of its own.
extern const char* const PowerSupplyHotPlugTest;
extern const char* const PowerSupplyHotPlugTestIPMI;
extern const char* const PairPowerSupplyHotPlugTest;
extern const char* const PowerUsageTest;
extern const char* const fanDetectTest;
extern const char* const fanStatusTest;
extern const char* const fanSpeedTest;
extern const char* const temperatureCautionTest;
extern const char* const overTempTest;
extern const char* const airFlowTest;
extern const char* const eepWrtProtTest;
extern const char* const uidTest;
extern const char* const uidBlinkTest;
extern const char* const internalhealthledtest;
extern const char* const externalhealthledtest;
extern const char* const commonhealthledtest;
extern const char* const pentrelBoardLedTest;
extern const char* const moduleTest;
extern const char* const busBarTest;
extern const char* const yelborTest;

// Test parameters and their options
extern const char* const uidState;
extern const char* const blinkOn;
extern const char* const blinkOff;
// A separate parameter from `lowerthresholdOffset` and `upperthresholdOffset` below, and from the
// plain `offset`.
extern const char* const thresholdOffset;
extern const char* const ignoreFile;
extern const char* const partnumber;
extern const char* const trackingstring;
// Also the name of a POSIX function in unistd.h. In a source that includes that header, a
// using-directive for this namespace makes the bare word ambiguous, so write cardelxml::write.
extern const char* const write;
extern const char* const verify;
extern const char* const length;
extern const char* const startbyte;
extern const char* const airFlowAdjust;
extern const char* const offset;
// The same care applies here: with using-directives for both std and this namespace, `byte` could
// also mean std::byte.
extern const char* const byte;
extern const char* const verifybyte;
extern const char* const flag;
extern const char* const mask;
extern const char* const errorMessage;
extern const char* const interruptsonly;
extern const char* const delayAfterOverheat;
extern const char* const fanspeed;
extern const char* const normal;
extern const char* const high;
extern const char* const lowerthresholdOffset;
extern const char* const upperthresholdOffset;
extern const char* const path;
extern const char* const vendor;
extern const char* const revid;
extern const char* const vendorOffset;
extern const char* const revidOffset;
extern const char* const revision;

// Properties of device elements, and texts found in sensor data
extern const char* const IntelIOHRevision;
extern const char* const present;
extern const char* const optionRomMeasuring;
extern const char* const status;
extern const char* const Firmware;
extern const char* const Type;
extern const char* const ipmiController;
extern const char* const hwManagementController;
extern const char* const bmcIdentifyDesc;
extern const char* const ipmiBmcNameFormat;
extern const char* const bmcName;
extern const char* const bmcDesc;
extern const char* const bmcModel;
extern const char* const ipmiType;
extern const char* const ipmiReading;
extern const char* const ipmiLowerLimitDisplay;
extern const char* const ipmiUpperLimitDisplay;
extern const char* const ipmiTemperatureSensor;
extern const char* const ipmiVoltageSensor;
extern const char* const ipmiFanSensor;
// Differs from the reserved `ipmiuid` only in the case of its letters, so a slip in typing
// compiles without a word.
extern const char* const ipmiUID;
extern const char* const ipmiLED;
extern const char* const currentRecord;
extern const char* const maxRecord;
extern const char* const recordSize;
extern const char* const timeLastChange;
extern const char* const lastChange;

// Attributes of sysconf entries, and fields of SEL entries
extern const char* const controller;
// This group does not hold every attribute of a sysconf entry. HealthLedWiring::Read spells its
// own as literals, among them ioPort, ioBase and those it builds from "Internal" or "External", so
// a search for an attribute must cover the sources too.
extern const char* const desc;
extern const char* const localtemp;
extern const char* const remote1temp;
extern const char* const remote2temp;
extern const char* const lowlimit;
extern const char* const hilimit;
extern const char* const lightOnly;
extern const char* const ipmiSensorTypeCode;
extern const char* const ipmiAnalogSensor;
extern const char* const ipmiEventReadingCode;
extern const char* const ipmiGenericOffset;
extern const char* const ipmiSensorSpecOffset;

// Results of the power-supply diagnosis
extern const char* const rraMessage;
extern const char* const systemSerialNumber;
extern const char* const psSerialNumber;
extern const char* const sparePartNumber;
extern const char* const runtimeMinutes;
extern const char* const factoryFlagSet;
extern const char* const shutdownRegisterValue;
extern const char* const warningRegisterValue;
extern const char* const decAddress;

// Reserved: part of the vocabulary, but not used by the component
extern const char* const Cardel;
extern const char* const YORLLong;
extern const char* const powerSupplyModule;
extern const char* const ipmiuid;
extern const char* const ipmiPowerSlotDevice;
extern const char* const powerSupplyFRU;
extern const char* const ipmiSensorSummary;
extern const char* const ipmiPS;
extern const char* const ipmiSystemFanSensor;
// The CMOS tests in the list of tests above are `cmosRandomPatternTest` and `cmosBatteryTest`;
// this is neither of them.
extern const char* const CMOSTest;
extern const char* const ipmifanTest;
extern const char* const ipmitempTest;
extern const char* const temperatureTripTest;
extern const char* const tempTrip;
extern const char* const ipmiPowerSupplyStatusTest;
extern const char* const partialShortsTest;
extern const char* const readPortSanityTest;
extern const char* const niPolarityUutLedTest;
extern const char* const niCheckVDropsTest;
extern const char* const niBreakerOverloadTest;
extern const char* const niBreakerRecoveryTest;
extern const char* const loopCount;
extern const char* const backOnly;
extern const char* const dataBaseAddr;
// sysconfig::DataOffset, at the end of this header, is a different constant, told apart by its
// namespace and its capital letter.
extern const char* const dataOffset;
extern const char* const dataBit;
extern const char* const ipmiEventTypeCode;
extern const char* const ipmiSensorType;
extern const char* const ipmiSensorReading;
extern const char* const ipmiLowerLimit;
extern const char* const ipmiUpperLimit;
extern const char* const ipmiBaseUnit;
extern const char* const ipmiBaseUnitCode;
extern const char* const ipmiUnitModifier;
extern const char* const ipmiRateUnit;
extern const char* const ipmiEntityInstance;
extern const char* const ipmiEntityID;
extern const char* const ipmiRecordId;
extern const char* const ipmiSensorLun;
extern const char* const ipmiSensorOwnerID;
extern const char* const ipmiSensorNumber;

} // namespace cardelxml

/// The Varnex LED panel and its tests.
namespace varnexledxml {

extern const char* const VARNEXLED;
// Names as general as this and `randomTest` say nothing about the panel on their own, so keep the
// namespace in front of them where they are used.
extern const char* const countTest;
extern const char* const randomTest;

} // namespace varnexledxml

/// The sysconf entry of the Pentrel panel.
namespace sysconfig {

extern const char* const PentrelTag;
// A short, common word that only its namespace ties to the Pentrel entry; a using-directive would
// let it clash with any other `Enable` in the source.
extern const char* const Enable;
extern const char* const DBaseAdd;
extern const char* const DataOffset;
extern const char* const Databit_default;

} // namespace sysconfig
