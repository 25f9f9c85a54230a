// A thread kept to run one job at a time beside its caller: the second half of a large search. It is
// woken for each job rather than made for it: the system starts a new thread on the processor of the
// thread that made it, where the two share one processor for milliseconds while the other is idle; a
// thread woken goes to an idle processor.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

class HelperThread {
public:
    HelperThread();
    ~HelperThread(); // ends the thread; a job given is waited for first
    HelperThread(const HelperThread&) = delete;
    HelperThread& operator=(const HelperThread&) = delete;

    // Runs `job` on the thread. One job at a time: each start is followed by a wait.
    void start(std::function<void()> job);
    // Returns once the job has ended; rethrows what it threw.
    void wait();

private:
    void loop();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> job_;
    bool busy_ = false; // a job given and not yet ended
    bool ending_ = false;
    std::exception_ptr failure_;
    std::thread thread_; // last: started once the rest is made
};
