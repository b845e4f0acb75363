/*
 * Gives the XML tags, attribute names and values a single spelling, so that code which writes an
 * element and code which searches it agree. Each constant holds the same text as its identifier,
 * apart from the suffix "_x" that some identifiers carry. They are pointers to literals and need
 * no set-up, so they can be used even while static objects are built. Each converts to the
 * std::string and std::string_view parameters of XmlObject. Changing a text changes the XML
 * itself, and a mistyped one still compiles.
 */
#pragma once

// The names that the host and its components use in XML.

namespace xmldef {

// The deduced type is const char* const, so == between two of these constants compares addresses;
// put a std::string or std::string_view on one side to compare the texts. Both lists are sorted
// without regard to case, which makes a duplicate easy to spot.
inline constexpr auto blocked = "blocked";
// bool, class, enum and int are C++ keywords and cannot be identifiers, hence the suffix. It stays
// out of the XML: bool_x yields "bool".
inline constexpr auto bool_x = "bool";
inline constexpr auto canceled = "canceled";
inline constexpr auto cancelTest = "cancelTest";
inline constexpr auto caption = "caption";
inline constexpr auto catalog = "catalog";
inline constexpr auto category = "category";
inline constexpr auto catResult = "catResult";
inline constexpr auto child = "child";
inline constexpr auto class_x = "class";
inline constexpr auto complete = "complete";
inline constexpr auto component = "component";
inline constexpr auto currentState = "currentState";
inline constexpr auto currentTry = "currentTry";
inline constexpr auto defaultValue = "defaultValue";
inline constexpr auto description = "description";
inline constexpr auto destructive = "destructive";
inline constexpr auto device = "device";
inline constexpr auto deviceAction = "deviceAction";
inline constexpr auto diagnosable = "diagnosable";
inline constexpr auto diagnosis = "diagnosis";
inline constexpr auto diagOutput = "diagOutput";
inline constexpr auto diagPrompt = "diagPrompt";
inline constexpr auto diagUpdate = "diagUpdate";
inline constexpr auto disableUITime = "disableUITime";
inline constexpr auto enum_x = "enum";
inline constexpr auto error = "error";
inline constexpr auto errorCode = "errorCode";
inline constexpr auto failed = "failed";
// All lower case, unlike runTest or romTest. XML is case-sensitive, so "fieldTest" would be a
// different name.
inline constexpr auto fieldtest = "fieldtest";
inline constexpr auto filename = "filename";
inline constexpr auto formattedTextFile = "formattedTextFile";
inline constexpr auto height = "height";
inline constexpr auto hexData = "hexData";
inline constexpr auto hotkey = "hotkey";
inline constexpr auto id = "id";
inline constexpr auto idResult = "idResult";
inline constexpr auto image = "image";
inline constexpr auto info = "info";
inline constexpr auto int_x = "int";
inline constexpr auto interactive = "interactive";
// Not a C++ keyword, but Windows COM headers define interface as a macro, which would rewrite an
// identifier without the suffix.
inline constexpr auto interface_x = "interface";
inline constexpr auto key = "key";
inline constexpr auto localOnly = "localOnly";
inline constexpr auto loop = "loop";
inline constexpr auto max = "max";
inline constexpr auto min = "min";
inline constexpr auto name = "name";
// The capital O belongs to the name, so this does not match "operationCaption".
inline constexpr auto OperationCaption = "OperationCaption";
inline constexpr auto option = "option";
inline constexpr auto output = "output";
inline constexpr auto parameter = "parameter";
inline constexpr auto parent = "parent";
inline constexpr auto passed = "passed";
inline constexpr auto percentComplete = "percentComplete";
inline constexpr auto potentiallyDiagnosable = "potentiallyDiagnosable";
inline constexpr auto property = "property";
inline constexpr auto quick = "quick";
inline constexpr auto recordNum = "recordNum";
inline constexpr auto requiresEquipment = "requiresEquipment";
inline constexpr auto requiresMedia = "requiresMedia";
inline constexpr auto requiresWindow = "requiresWindow";
inline constexpr auto retries = "retries";
inline constexpr auto role = "role";
inline constexpr auto romTest = "romTest";
inline constexpr auto runMeNow = "runMeNow";
inline constexpr auto running = "running";
inline constexpr auto runTest = "runTest";
inline constexpr auto setCallback = "setCallback";
inline constexpr auto sibling = "sibling";
inline constexpr auto singleThread = "singleThread";
inline constexpr auto status = "status";
inline constexpr auto string_x = "string";
inline constexpr auto structure = "structure";
inline constexpr auto subDevice = "subDevice";
inline constexpr auto superLedTest = "superLedTest";
inline constexpr auto techDetail = "techDetail";
inline constexpr auto test = "test";
inline constexpr auto testResult = "testResult";
inline constexpr auto testTime = "testTime";
inline constexpr auto textItem = "textItem";
inline constexpr auto timeStamp = "timeStamp";
inline constexpr auto titleCaption = "titleCaption";
inline constexpr auto type = "type";
inline constexpr auto unavailable = "unavailable";
inline constexpr auto value = "value";
inline constexpr auto waitingForPrompt = "waitingForPrompt";
inline constexpr auto width = "width";

} // namespace xmldef

namespace smbdef {

// A separate namespace lets this list reuse an identifier of xmldef without a clash.
inline constexpr auto bus = "bus";
inline constexpr auto deviceID = "deviceID";
inline constexpr auto TpmStatus = "TpmStatus";
inline constexpr auto vendorID = "vendorID";

} // namespace smbdef
