#include "NodePool.h"

#include "SpinLock.h"
#include "TextArena.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>

namespace {

constexpr std::size_t kBlockSize = std::size_t{2} << 20; // one huge page
constexpr std::size_t kAlignment = alignof(void*);       // a node holds nothing more aligned than a pointer

struct FreeSlot {
    FreeSlot* next;
};

constinit SpinLock lock;            // the start collection is read on a thread of its own
constinit std::size_t slotSize = 0; // fixed by the first request: every node has the same size
constinit FreeSlot* freeSlots = nullptr;
constinit std::uint8_t* blockNext = nullptr;
constinit std::uint8_t* blockEnd = nullptr;

// A fresh block aligned to its size, so the system can give it one huge page.
std::uint8_t* newBlock() {
    void* raw = ::mmap(nullptr, 2 * kBlockSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        throw std::bad_alloc();
    auto start = reinterpret_cast<std::uintptr_t>(raw);
    auto aligned = (start + kBlockSize - 1) & ~(kBlockSize - 1);
    // Give back what lies outside the aligned block.
    if (aligned > start)
        ::munmap(raw, aligned - start);
    if (auto tail = start + 2 * kBlockSize - (aligned + kBlockSize); tail > 0)
        ::munmap(reinterpret_cast<void*>(aligned + kBlockSize), tail);
    ::madvise(reinterpret_cast<void*>(aligned), kBlockSize, MADV_HUGEPAGE);
    return reinterpret_cast<std::uint8_t*>(aligned);
}

// One slot, with the lock held.
void* takeSlot() {
    if (freeSlots) {
        FreeSlot* slot = freeSlots;
        freeSlots = slot->next;
        return slot;
    }
    if (blockNext == nullptr || blockNext + slotSize > blockEnd) {
        blockNext = newBlock();
        blockEnd = blockNext + kBlockSize;
    }
    void* slot = blockNext;
    blockNext += slotSize;
    return slot;
}

constexpr int kReserveRefill = 64;
thread_local FreeSlot* reserve = nullptr; // this thread's slots, while a ThreadReserve lives
thread_local int reserveDepth = 0;

// Takes slots for this thread's reserve with the lock held and links them once it is let go: the
// first touch of a fresh slot may wait for the system to clear a huge page, and the other reading
// thread must not wait for that at the lock.
void refillReserve() {
    void* slots[kReserveRefill];
    {
        SpinGuard guard(lock);
        for (void*& slot : slots)
            slot = takeSlot();
    }
    for (void* slot : slots) {
        auto* free = static_cast<FreeSlot*>(slot);
        free->next = reserve;
        reserve = free;
    }
}

} // namespace

void* NodePool::allocate(std::size_t size) {
    if (reserveDepth > 0 && size <= slotSize) {
        if (void* slot = TextArena::InPlaceRun::takeReadBytes(slotSize))
            return slot;
        if (!reserve)
            refillReserve();
        FreeSlot* slot = reserve;
        reserve = slot->next;
        return slot;
    }
    SpinGuard guard(lock);
    if (slotSize == 0)
        slotSize = (size + kAlignment - 1) & ~(kAlignment - 1);
    if (size > slotSize)
        throw std::bad_alloc(); // every node has the same size
    return takeSlot();
}

NodePool::ThreadReserve::ThreadReserve() { ++reserveDepth; }

NodePool::ThreadReserve::~ThreadReserve() {
    if (--reserveDepth > 0 || !reserve)
        return;
    SpinGuard guard(lock);
    while (reserve) {
        FreeSlot* slot = reserve;
        reserve = slot->next;
        slot->next = freeSlots;
        freeSlots = slot;
    }
}

void NodePool::release(void* slot) noexcept {
    if (!slot)
        return;
    SpinGuard guard(lock);
    auto* free = static_cast<FreeSlot*>(slot);
    free->next = freeSlots;
    freeSlots = free;
}
