#include "framework/prompts/ConcurrentPrompt.h"

#include "framework/Test.h"

ConcurrentPrompt::ConcurrentPrompt(Test& test, std::string question, std::vector<std::string> options,
                                   std::string kind, std::string width, std::string height)
    : test_(test), question_(std::move(question)), options_(std::move(options)), kind_(std::move(kind)),
      width_(std::move(width)), height_(std::move(height)) {}

void ConcurrentPrompt::run() {
    result_ = test_.PromptUser(question_, options_, kind_, width_, height_);
}
