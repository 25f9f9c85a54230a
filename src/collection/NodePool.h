// Storage for outline nodes. Nodes come from large blocks that the system may back with huge pages,
// so that building an outline of a million items costs a few hundred page faults instead of a few
// hundred thousand; freed nodes are reused and blocks are kept for the run. An outline is worked on
// by one thread at a time, but two outlines may be built on two threads (the start collection is
// read while the windows are made), so taking and giving back a node is locked. While a file read in
// place is read (TextArena::InPlaceRun), its nodes go among the bytes already read where there is room.
#pragma once

#include <cstddef>

namespace NodePool {
void* allocate(std::size_t size);
void release(void* slot) noexcept;

// While one lives, its thread takes nodes from a reserve of its own, filled a few dozen at a time, so
// that two threads reading parts of one collection do not meet at the lock with every node. What is
// left of the reserve goes back when the last one of the thread ends.
class ThreadReserve {
public:
    ThreadReserve();
    ~ThreadReserve();
    ThreadReserve(const ThreadReserve&) = delete;
    ThreadReserve& operator=(const ThreadReserve&) = delete;
};
} // namespace NodePool
