#pragma once

#include <list>
#include <mutex>
#include <string>
#include <thread>

/// The answers that the host has been given and has not freed yet.
class AnswerStack {
public:
    /// Gives the text for the host to read until it is freed.
    char* Push(std::string answer);

    /// Frees the calling thread's latest answer, or else the latest of all. A thread that cancels a test
    /// thus never frees the result that another is reading.
    void FreeLast();

private:
    struct Answer {
        std::thread::id receiver;
        std::string text;
    };

    std::mutex mutex_;
    std::list<Answer> answers_; ///< The latest first.
};
