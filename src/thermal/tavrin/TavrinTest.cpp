#include "thermal/tavrin/TavrinTest.h"

TavrinTest::TavrinTest(const std::string& name, Device* device) : Persisted(name, device) {}

void TavrinTest::ReadAndWrite(ptstream& stream) {
    Test::ReadAndWrite(stream);
    stream.Transfer(ungetChar_, ungetPending_);
}
