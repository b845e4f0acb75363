#include "discovery/CardelTestComponent.h"

#include "framework/Catalogues.h"
#include "host/Platform.h"
#include "host/Translator.h"

std::unique_ptr<TestComponent> CreateTestComponent(const std::string& /*configuration*/) {
    return std::make_unique<CardelTestComponent>();
}

void CardelTestComponent::Initialize() {
    TranslatorAddCatalog(suiteCatalogues.front());
    TranslatorAddCatalog("tccardel");
}

void CardelTestComponent::ReadAndWrite(ptstream& stream) {
    TestComponent::ReadAndWrite(stream);
    stream.Transfer(busBarPresent_);
}

bool CardelTestComponent::getAcpisupport() {
    return kryIsACPISupported();
}
