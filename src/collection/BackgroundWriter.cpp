/*
 * Runs collection writes one at a time on a worker thread started by the first write, with all
 * shared state under one mutex. write() fills a single waiting slot and the worker empties it. The
 * worker runs the job with the lock released, then appends a result. takeResults() and waitIdle()
 * read the same state from the owner's side.
 */
#include "BackgroundWriter.h"

#include "BackgroundPriority.h"
#include "FileIO.h"

#include <exception>
#include <unistd.h>
#include <utility>

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so the worker cannot miss it. The worker returns only once nothing
        // waits, so a waiting job is still written before join returns.
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

std::uint64_t BackgroundWriter::write(Job job) {
    std::uint64_t id;
    {
        std::lock_guard lock(mutex_);
        id = ++lastId_;
        // The replaced job is dropped without a result. Only its snapshot needs ending on the
        // worker; a job of plain bytes is simply overwritten.
        if (waiting_ && waiting_->second.snapshot)
            discarded_.push_back(std::move(waiting_->second.snapshot)); // reaped by the worker
        waiting_.emplace(id, std::move(job));
        if (!worker_.joinable())
            worker_ = std::thread([this] { run(); });
    }
    wake_.notify_all();
    return id;
}

void BackgroundWriter::waitIdle() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return !running_ && !waiting_; });
}

std::vector<BackgroundWriter::Result> BackgroundWriter::takeResults() {
    std::lock_guard lock(mutex_);
    return std::exchange(results_, {});
}

void BackgroundWriter::run() {
    lowerToBackgroundPriority(::gettid());
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || waiting_; });
        if (!waiting_)
            return; // stopping with nothing left to write
        auto [id, job] = std::move(*waiting_);
        waiting_.reset();
        // Taken under the lock but cleared after unlocking, so ending replaced snapshots never
        // blocks write() or takeResults().
        std::vector<std::shared_ptr<OutlineSnapshot>> discarded = std::exchange(discarded_, {});
        running_ = true;
        lock.unlock();
        discarded.clear();
        std::string error;
        try {
            if (job.before)
                job.before();
            if (job.snapshot)
                job.snapshot->write(job.path, job.target);
            else
                writeFileSafely(job.path, job.bytes, job.target);
        } catch (const std::exception& e) {
            error = e.what();
        }
        job.snapshot.reset(); // its process is reaped here, off the window
        lock.lock();
        running_ = false;
        // Every job the worker took gets a result, failed or not, in increasing id order.
        results_.push_back({id, std::move(error)});
        finished_.notify_all();
    }
}
