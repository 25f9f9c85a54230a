/*
 * One long-lived worker takes jobs from start and hands back their end through wait. All state
 * sits under one mutex, and every change notifies one condition variable. busy_ turns true in
 * start and false only once the job has ended, so wait, the destructor and the loop all wait on
 * it.
 */
#include "HelperThread.h"

#include <utility>

HelperThread::HelperThread() : thread_([this] { loop(); }) {}

HelperThread::~HelperThread() {
    {
        std::unique_lock lock(mutex_);
        // A running job finishes before ending_ is set, so the loop never quits with a job half
        // done.
        changed_.wait(lock, [this] { return !busy_; });
        ending_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void HelperThread::start(std::function<void()> job) {
    {
        const std::lock_guard lock(mutex_);
        job_ = std::move(job);
        busy_ = true;
        failure_ = nullptr;
    }
    changed_.notify_all();
}

void HelperThread::wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
    if (failure_)
        std::rethrow_exception(std::exchange(failure_, nullptr));
}

void HelperThread::loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return (busy_ && job_) || ending_; });
            if (ending_)
                return;
            // The job is taken out so that it runs outside the lock, leaving start and wait free
            // while it runs.
            job = std::exchange(job_, nullptr);
        }
        std::exception_ptr failure;
        try {
            job();
        } catch (...) {
            failure = std::current_exception();
        }
        {
            const std::lock_guard lock(mutex_);
            failure_ = failure;
            busy_ = false;
        }
        changed_.notify_all();
    }
}
