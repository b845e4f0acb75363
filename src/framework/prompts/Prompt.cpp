#include "framework/prompts/Prompt.h"

#include "framework/TestComponent.h"
#include "framework/prompts/SuperLEDPrompt.h"
#include "host/Translator.h"
#include "host/XmlNames.h"

void Prompt::Set(std::string testName, std::string deviceName, std::string testCaption,
                 std::string deviceCaption, int loop, int recordNumber, bool superLed) {
    testName_ = std::move(testName);
    deviceName_ = std::move(deviceName);
    testCaption_ = std::move(testCaption);
    deviceCaption_ = std::move(deviceCaption);
    loop_ = loop;
    recordNumber_ = recordNumber;
    superLed_ = superLed;
}

std::string Prompt::PromptUserText(const std::string& question, const std::vector<std::string>& options,
                                   const std::string& kind, const std::string& width,
                                   const std::string& height) {
    XmlObject prompt = XmlObject::WithTag(xmldef::diagPrompt);
    prompt.SetAttribute(xmldef::test, testName_);
    prompt.SetAttribute(xmldef::device, deviceName_);
    prompt.SetAttribute(xmldef::type, kind);
    prompt.SetAttribute(xmldef::width, width);
    prompt.SetAttribute(xmldef::height, height);
    prompt.SetAttribute(xmldef::loop, loop_);
    prompt.SetAttribute(xmldef::recordNum, recordNumber_);
    if (superLed_) {
        prompt.SetAttribute(xmldef::titleCaption, Translate("Super LED Test"));
    }
    prompt.SetContent(question);

    const auto items = SuperLEDPrompt::getItems();
    for (std::size_t i = 0; i < options.size(); ++i) {
        XmlObject option = XmlObject::WithTag(xmldef::option);
        option.SetAttribute(xmldef::caption, Translate(options[i]));
        if (superLed_ && i < items.size()) {
            option.SetAttribute(xmldef::hotkey, items[i].hotKey);
            option.SetAttribute(xmldef::image, items[i].image);
        }
        prompt.AddObject(std::move(option));
    }

    const std::string& device = deviceCaption_.empty() ? deviceName_ : deviceCaption_;
    const std::string& test = testCaption_.empty() ? testName_ : testCaption_;
    WriteEventLog(Translate("Test Prompts User"), device + " - " + test + ";" + question);
    return XmlObject(GetPromptResponse(prompt.GetXmlString())).GetAttributeValue(xmldef::value);
}

void Prompt::WriteEventLog(const std::string& caption, const std::string& description) {
    Device::WriteEventLog(caption, description);
}

std::string Prompt::GetPromptResponse(const std::string& promptXml) {
    return pTestComponent ? pTestComponent->SendEventNotification(promptXml) : "";
}
