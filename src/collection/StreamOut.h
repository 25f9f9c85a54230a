// Where the node stream writer puts its bytes: either a buffer sized beforehand for the whole stream,
// or one buffer of a fixed size that goes to a file descriptor each time it fills, so that a save
// makes no copy of the whole file in memory. A chunk's size is known only once its body is written:
// a size whose place is still in the buffer is set there, one that already went to the descriptor is
// written over in the file once everything else is there.
#pragma once

#include "ByteIO.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

class StreamOut {
public:
    // Into [data, data + size); writing more is a std::logic_error.
    StreamOut(std::uint8_t* data, std::size_t size) : data_(data), capacity_(size) {}
    // To the descriptor of a file written from its start, through a buffer of `bufferSize` bytes (a
    // larger piece grows it). A refused write throws std::system_error.
    StreamOut(int descriptor, std::size_t bufferSize);
    StreamOut(const StreamOut&) = delete;
    StreamOut& operator=(const StreamOut&) = delete;

    // Bytes written so far, counted from the stream's start.
    std::size_t position() const { return flushed_ + used_; }

    // Writes the next `size` bytes through `fill`, which must write exactly that many.
    template <class Fill> void put(std::size_t size, Fill&& fill) {
        ByteWriter out(room(size), size);
        std::forward<Fill>(fill)(out);
        if (out.position() != size)
            throw std::logic_error("The node stream was sized wrongly");
        used_ += size;
    }

    // Sets the 32-bit value at `at`, a position written before.
    void patchI32(std::size_t at, std::int32_t value);

    // Writes what the buffer still holds and the sizes left to set (descriptor only).
    void finish();

private:
    std::uint8_t* room(std::size_t size);
    void flush();

    std::uint8_t* data_;
    std::size_t capacity_;
    std::size_t used_ = 0;    // bytes in the buffer
    std::size_t flushed_ = 0; // bytes already given to the descriptor
    int descriptor_ = -1;
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::vector<std::pair<std::size_t, std::int32_t>> latePatches_;
    std::size_t writebackStarted_ = 0;
};
