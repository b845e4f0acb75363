// How a test asks the user.

#include "framework/LeadingInteger.h"
#include "framework/Test.h"
#include "framework/prompts/SuperLEDPrompt.h"
#include "host/Text.h"
#include "host/Translator.h"
#include "host/XmlNames.h"

namespace {

constexpr auto buttonKind = "button";
constexpr auto buttonWidth = "500";
constexpr auto buttonHeight = "200";

} // namespace

std::string Test::PromptUserText(const std::string& question, const std::vector<std::string>& options,
                                 const std::string& kind, const std::string& width,
                                 const std::string& height) {
    if (!flags_.interactive) {
        throw QuorError("Invalid Prompt: test is not interactive");
    }
    const std::string trySuffix =
        currentTry_ >= 2 ? strprintf(" (%s #%d)", Translate("try").c_str(), currentTry_) : "";
    if (!prompt_) {
        prompt_ = std::make_unique<Prompt>();
    }
    prompt_->Set(name_, device_ != nullptr ? device_->GetName() : "no device name", DisplayName(),
                 device_ != nullptr ? device_->GetCaption() : "no device caption", loop_, recordNum_,
                 superLed_);

    status_ = xmldef::waitingForPrompt;
    std::string answer = prompt_->PromptUserText(question + trySuffix, options, kind, width, height);
    status_ = xmldef::running;
    return answer;
}

int Test::PromptUser(const std::string& question, const std::vector<std::string>& options,
                     const std::string& kind, const std::string& width, const std::string& height) {
    return LeadingInteger(PromptUserText(question, options, kind, width, height));
}

int Test::PromptUser(const std::string& question, const std::string& answer1, const std::string& answer2,
                     const std::string& answer3, const std::string& answer4) {
    std::vector options{answer1};
    for (const std::string& answer : {answer2, answer3, answer4}) {
        if (!answer.empty()) {
            options.push_back(answer);
        }
    }
    return PromptUser(question, options, buttonKind, buttonWidth, buttonHeight);
}

ConcurrentPrompt& Test::ConcurrentPromptUser(const std::string& question,
                                             const std::vector<std::string>& options, const std::string& kind,
                                             const std::string& width, const std::string& height) {
    ConcurrentPrompt& prompt = *concurrentPrompts_.emplace_back(
        std::make_unique<ConcurrentPrompt>(*this, question, options, kind, width, height));
    prompt.start();
    return prompt;
}

ConcurrentPrompt& Test::startSuperLEDPrompt() {
    return ConcurrentPromptUser(Translate("Select the device that its LED is blinking"),
                                SuperLEDPrompt::TranslatedNames(), buttonKind, buttonWidth, buttonHeight);
}

std::string Test::SuperLEDResponseString(const ConcurrentPrompt& prompt) {
    const auto items = SuperLEDPrompt::getItems();
    const auto row = static_cast<std::size_t>(prompt.GetResult());
    return row < items.size() ? Translate(items[row].name) : "";
}
