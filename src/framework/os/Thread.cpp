#include "framework/os/Thread.h"

#include "framework/os/ThreadZunManager.h"

Thread::Thread() = default;

Thread::~Thread() = default;

bool Thread::start() {
    manager_ = ThreadZunManager::Create(spawner);
    return manager_->Execute(this);
}

void Thread::cancel() {
    if (manager_) {
        manager_->Cancel();
    }
}

void Thread::wait() {
    if (manager_) {
        manager_->WaitUntilUnused();
    }
}

void Thread::go() {
    run();
    finished_ = true;
}

void* Thread::spawner(void* thread) {
    static_cast<Thread*>(thread)->go();
    return nullptr;
}
