/*
 * Keeps the text of each answer alive while the host reads it, under one mutex for all threads.
 */
#include "framework/AnswerStack.h"

#include <algorithm>

char* AnswerStack::Push(std::string answer) {
    const std::lock_guard lock(mutex_);
    answers_.push_front({std::this_thread::get_id(), std::move(answer)});
    // Points into the list node, which stays put when other answers are added or freed.
    return answers_.front().text.data();
}

void AnswerStack::FreeLast() {
    const std::lock_guard lock(mutex_);
    if (!answers_.empty()) {
        const auto own = std::ranges::find(answers_, std::this_thread::get_id(), &Answer::receiver);
        answers_.erase(own != answers_.end() ? own : answers_.begin());
    }
}
