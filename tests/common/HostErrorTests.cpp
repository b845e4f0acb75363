// The component's files through a host library whose loader raises its own error, as a host may for a file
// that it cannot take. This program's loader takes the place of the host library's for the code linked in.

#include "common/OptionalXml.h"
#include "host/Errors.h"

#include <gtest/gtest.h>

bool XmlObject::LoadFromFile(const std::string& fileName) {
    throw QuorError("Cannot load the file", fileName);
}

namespace {

TEST(OptionalXml, AFileThatTheHostRefusesWithItsOwnErrorIsNotUsed) {
    for (const char* file : {"overtemp.xml", "fanpwmconfig.xml"}) {
        EXPECT_EQ(LoadOptionalXml(file), std::nullopt) << file;
    }
}

} // namespace
