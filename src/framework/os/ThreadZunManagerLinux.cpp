#include "framework/os/ThreadZunManagerLinux.h"

#include <utility>

ThreadZunManagerLinux::~ThreadZunManagerLinux() {
    WaitUntilUnused();
    Join();
}

bool ThreadZunManagerLinux::StartThread() {
    Join();
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) {
        return false;
    }
    const bool detached = GetAttr(Detached);
    const bool started =
        pthread_attr_setdetachstate(&attributes,
                                    detached ? PTHREAD_CREATE_DETACHED : PTHREAD_CREATE_JOINABLE) == 0 &&
        pthread_create(&thread_, &attributes, ZunWrapper, static_cast<ThreadZunManager*>(this)) == 0;
    pthread_attr_destroy(&attributes);
    joinable_ = started && !detached;
    return started;
}

bool ThreadZunManagerLinux::CancelThread() {
    return pthread_cancel(thread_) == 0;
}

void ThreadZunManagerLinux::WaitForThreadCompletion() {
    Join();
}

void ThreadZunManagerLinux::ThreadExitEvent(void* result) {
    pthread_exit(result);
}

void ThreadZunManagerLinux::Join() {
    if (std::exchange(joinable_, false)) {
        pthread_join(thread_, nullptr);
    }
}

pthread_t GetThreadID() {
    return pthread_self();
}
