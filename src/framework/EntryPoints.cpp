#include "framework/AnswerStack.h"
#include "framework/Catalogues.h"
#include "framework/TestComponent.h"
#include "framework/Version.h"
#include "framework/os/Files.h"
#include "framework/tccardel.h"
#include "host/Debug.h"
#include "host/Errors.h"
#include "host/Platform.h"
#include "host/Translator.h"
#include "host/XmlNames.h"

#include <fstream>

const std::string quor_version = "OrvalixVersion " + BuildVersion();

namespace {

constexpr auto persistentFilename = "persistentFilename";

AnswerStack executeXMLCommandResultStack;
AnswerStack setCallbackResultStack;

std::string UninitializedTCException() {
    return QuorError("Uninitialized Test Component").GetXml();
}

std::unique_ptr<TestComponent> ReadComponent(const std::string& fileName) {
    std::unique_ptr<TestComponent> component;
    iptstream stream(fileName);
    stream.Transfer(component);
    stream.close();
    return component;
}

} // namespace

void InitializeTCTranslator(const char* path) {
    if (path == nullptr) {
        return;
    }
    TranslatorInitialize(path);
    for (const char* catalogue : suiteCatalogues) {
        TranslatorAddCatalog(catalogue);
    }
}

void Initialize(const char* configuration) {
    Uninitialize(nullptr);

    const XmlObject settings(configuration);
    const std::string fileName = settings.GetAttributeValue(persistentFilename);
    pTestComponent = FileExists(fileName) ? ReadComponent(fileName) : CreateTestComponent(configuration);
    if (settings.GetAttributeValue("debugEnabled") == "1") {
        EnableDebugOutput(true);
    }
    pTestComponent->SetComponentName(settings.GetAttributeValue(xmldef::component));
    pTestComponent->SetConfiguration(settings);
    pTestComponent->Initialize();
}

void Uninitialize(const char* configuration) {
    if (!pTestComponent) {
        return;
    }
    if (configuration != nullptr) {
        const std::string fileName = XmlObject(configuration).GetAttributeValue(persistentFilename);
        if (!fileName.empty()) {
            optstream stream(fileName);
            stream.Transfer(pTestComponent);
            stream.close();
        }
    }
    pTestComponent->Uninitialize();
    pTestComponent.reset();
}

bool IsInitialized() {
    return pTestComponent != nullptr;
}

char* SetCallback(EventCallback callback) {
    if (!pTestComponent) {
        return setCallbackResultStack.Push(UninitializedTCException());
    }
    pTestComponent->SetCallback(callback);

    XmlObject answer = XmlObject::WithTag(xmldef::diagOutput);
    answer.SetAttribute(xmldef::type, xmldef::setCallback);
    answer.SetAttribute(xmldef::status, Translate("Success"));
    return setCallbackResultStack.Push(answer.GetXmlString());
}

void FreeLastSetCallbackResult() {
    setCallbackResultStack.FreeLast();
}

char* ExecuteXMLCommand(const char* command) {
    return executeXMLCommandResultStack.Push(pTestComponent ? pTestComponent->ExecuteXMLCommand(command)
                                                            : UninitializedTCException());
}

void FreeLastExecuteXMLCommandResult() {
    executeXMLCommandResultStack.FreeLast();
}

void CreateTestComponentFailureLogFile(const std::string& componentName) {
    if (!kryIsFactory() || !kryIsDiagsCD() || componentName.find(".so") == std::string::npos) {
        return;
    }
    // The name comes from a request: without its directories it cannot lead out of the current one.
    const std::string fileName =
        "./" + componentName.substr(componentName.rfind('/') + 1) + ".failure.version";
    if (!FileExists(fileName)) {
        std::ofstream(fileName) << VersionElement() << '\n';
    }
}

void SetDataRepositoryProvider(DataRepository* (*provider)()) {
    setDataRepositoryProvider(provider);
}
