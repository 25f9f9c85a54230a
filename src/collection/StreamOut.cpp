#include "StreamOut.h"

#include "FileIO.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace {

[[noreturn]] void refused() { throw std::system_error(errno, std::generic_category()); }

// The disk starts on the file's first bytes while the rest is still being made, instead of at the
// final flush; this many bytes at a time.
constexpr std::size_t kWritebackStep = std::size_t{8} << 20;

} // namespace

StreamOut::StreamOut(int descriptor, std::size_t bufferSize)
    : data_(nullptr), capacity_(bufferSize), descriptor_(descriptor),
      buffer_(std::make_unique_for_overwrite<std::uint8_t[]>(bufferSize)) {
    data_ = buffer_.get();
}

std::uint8_t* StreamOut::room(std::size_t size) {
    if (size <= capacity_ - used_)
        return data_ + used_;
    if (descriptor_ < 0)
        throw std::logic_error("The node stream was sized wrongly");
    flush();
    if (size > capacity_) { // one record larger than the buffer: the buffer grows for it
        buffer_ = std::make_unique_for_overwrite<std::uint8_t[]>(size);
        data_ = buffer_.get();
        capacity_ = size;
    }
    return data_;
}

void StreamOut::flush() {
    writeAll(descriptor_, {data_, used_});
    flushed_ += used_;
    used_ = 0;
    if (flushed_ - writebackStarted_ >= kWritebackStep) {
        // Only a hint: a file system without it flushes everything at the end as before.
        ::sync_file_range(descriptor_, static_cast<off_t>(writebackStarted_),
                          static_cast<off_t>(flushed_ - writebackStarted_), SYNC_FILE_RANGE_WRITE);
        writebackStarted_ = flushed_;
    }
}

void StreamOut::patchI32(std::size_t at, std::int32_t value) {
    if (at >= flushed_) {
        std::memcpy(data_ + (at - flushed_), &value, 4);
        return;
    }
    latePatches_.emplace_back(at, value);
}

void StreamOut::finish() {
    if (descriptor_ < 0)
        return;
    flush();
    for (const auto& [at, value] : latePatches_) {
        ssize_t n;
        while ((n = ::pwrite(descriptor_, &value, 4, static_cast<off_t>(at))) < 0 && errno == EINTR) {
        }
        if (n != 4) {
            if (n >= 0)
                errno = EIO;
            refused();
        }
    }
    latePatches_.clear();
}
