#include "TextArena.h"

#include "SpinLock.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <utility>
#include <vector>

namespace TextArena::detail {

namespace {

constexpr std::uint32_t kGranulesPerBlock = 1u << kGranuleBits;
constexpr std::size_t kBlockBytes = std::size_t{kGranulesPerBlock} << 3;
constexpr std::uint32_t kBlockCount = 1u << (31 - kGranuleBits); // small handles fill 31 bits
constexpr std::uint32_t kMaxGranules = 512;                      // texts up to 4 KiB - 4 bytes
constexpr std::size_t kHugePage = std::size_t{2} << 20;

constexpr int kLargePageBits = 16;
constexpr std::uint32_t kLargePageSize = 1u << kLargePageBits;
constexpr std::uint32_t kLargePageCount = 1u << (31 - kLargePageBits);

// Everything below is constant-initialised and trivially destructible, so texts held by other
// static objects may be released at any point of the program's end.
constinit SpinLock lock;
constinit std::uint32_t freeHeads[kMaxGranules + 1] = {}; // handle of the first free run of n granules
constinit std::uint32_t currentBlock = 0;
constinit std::uint32_t nextGranule = kGranulesPerBlock; // no current block yet
constinit std::size_t freeGranules = 0;
constinit std::uint32_t blocksMade = 0;

constinit LargeText** largePages[kLargePageCount] = {};
constinit std::uint32_t largeMade = 0;
constinit std::uint32_t largeFreeHead = 0; // 1 + index of a free entry, 0 when none

std::uint8_t* granuleAt(std::uint32_t handle) {
    return smallBlocks[handle >> kGranuleBits] + (std::size_t{handle & (kGranulesPerBlock - 1)} << 3);
}

// An 8 MiB block aligned to a huge page, so the system can back it with four of them.
std::uint8_t* newBlock() {
    void* raw = ::mmap(nullptr, kBlockBytes + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const auto aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > start)
        ::munmap(raw, aligned - start);
    if (const auto tail = start + kBlockBytes + kHugePage - (aligned + kBlockBytes); tail > 0)
        ::munmap(reinterpret_cast<void*>(aligned + kBlockBytes), tail);
    ::madvise(reinterpret_cast<void*>(aligned), kBlockBytes, MADV_HUGEPAGE);
    return reinterpret_cast<std::uint8_t*>(aligned);
}

// `granules` fresh granules from the current block or a new one, or 0 when every small block is in use.
std::uint32_t freshGranules(std::uint32_t granules) {
    if (nextGranule + granules > kGranulesPerBlock) {
        if (blocksMade == kBlockCount)
            return 0;
        std::uint8_t* block = newBlock();
        if (!block)
            throw std::bad_alloc();
        currentBlock = blocksMade++;
        smallBlocks[currentBlock] = block;
        nextGranule = currentBlock == 0 ? 1 : 0; // handle 0 stays the empty text
    }
    const std::uint32_t handle = (currentBlock << kGranuleBits) | nextGranule;
    nextGranule += granules;
    return handle;
}

// A run of `granules` granules, or 0 when every small block is in use (the text then goes to the heap).
std::uint32_t takeGranules(std::uint32_t granules) {
    if (std::uint32_t handle = freeHeads[granules]) {
        std::memcpy(&freeHeads[granules], granuleAt(handle) + 4, 4);
        freeGranules -= granules;
        return handle;
    }
    return freshGranules(granules);
}

// A thread's run of granules (ThreadRun), taken with the lock held.
constexpr std::uint32_t kRunGranules = 8192; // 64 KiB
std::uint32_t takeRun() { return freshGranules(kRunGranules); }

thread_local std::uint32_t runNext = 0; // this thread's next granule, while a ThreadRun lives
thread_local std::uint32_t runLeft = 0;
thread_local int runDepth = 0;

// Gives the rest of this thread's run back as free texts of up to the largest size (lock held).
void releaseRunRest() {
    while (runLeft > 0) {
        const std::uint32_t granules = runLeft < kMaxGranules ? runLeft : kMaxGranules;
        std::memcpy(granuleAt(runNext) + 4, &freeHeads[granules], 4);
        freeHeads[granules] = runNext;
        freeGranules += granules;
        runNext += granules;
        runLeft -= granules;
    }
}

// A place for `granules` granules in this thread's run, taking a new run when this one is short.
std::uint32_t takeFromRun(std::uint32_t granules) {
    if (runLeft < granules) {
        SpinGuard guard(lock);
        releaseRunRest();
        runNext = takeRun();
        runLeft = runNext == 0 ? 0 : kRunGranules;
        if (runNext == 0)
            return 0;
    }
    const std::uint32_t handle = runNext;
    runNext += granules;
    runLeft -= granules;
    return handle;
}

LargeText*& largeEntry(std::uint32_t index) {
    return largePages[index >> kLargePageBits][index & (kLargePageSize - 1)];
}

// A heap block of its own; its table entry's index is the handle.
std::uint32_t storeLarge(const char* data, std::size_t size) {
    auto* text = static_cast<LargeText*>(std::malloc(offsetof(LargeText, bytes) + size));
    if (!text)
        throw std::bad_alloc();
    text->size = size;
    std::memcpy(text->bytes, data, size);
    SpinGuard guard(lock);
    std::uint32_t index;
    if (largeFreeHead != 0) {
        index = largeFreeHead - 1;
        largeFreeHead = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(largeEntry(index)) >> 1);
    } else {
        if (largeMade == kLargePageCount * kLargePageSize) {
            std::free(text);
            throw std::bad_alloc();
        }
        index = largeMade++;
        LargeText**& page = largePages[index >> kLargePageBits];
        if (!page) {
            // NOLINTNEXTLINE(bugprone-sizeof-expression): a page of pointers
            page = static_cast<LargeText**>(std::calloc(kLargePageSize, sizeof(LargeText*)));
            if (!page) {
                --largeMade;
                std::free(text);
                throw std::bad_alloc();
            }
        }
    }
    largeEntry(index) = text;
    return kLargeFlag | index;
}

void releaseLarge(std::uint32_t index) noexcept {
    LargeText* text;
    {
        SpinGuard guard(lock);
        LargeText*& entry = largeEntry(index);
        text = entry;
        // A free entry holds the next free one, shifted and tagged so it cannot look like a block.
        entry = reinterpret_cast<LargeText*>((std::uintptr_t{largeFreeHead} << 1) | 1);
        largeFreeHead = index + 1;
    }
    std::free(text);
}

} // namespace

constinit std::uint8_t* smallBlocks[kBlockCount] = {};

LargeText* largeText(std::uint32_t handle) noexcept { return largeEntry(handle & ~kLargeFlag); }

} // namespace TextArena::detail

namespace TextArena {

using namespace detail;

namespace {
thread_local InPlaceRun* inPlaceRun = nullptr; // the innermost run of this thread
constexpr std::uintptr_t kPage = 4096;
} // namespace

void giveBack(const std::uint8_t* begin, const std::uint8_t* end) noexcept {
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(begin) + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(end) & ~(kPage - 1);
    if (to > from)
        ::munmap(reinterpret_cast<void*>(from), to - from);
}

ThreadRun::ThreadRun() { ++runDepth; }

ThreadRun::~ThreadRun() {
    if (--runDepth > 0 || runLeft == 0)
        return;
    SpinGuard guard(lock);
    releaseRunRest();
}

std::uint32_t store(const char* data, std::size_t size) {
    if (inPlaceRun)
        if (const std::uint32_t handle = inPlaceRun->store(data, size))
            return handle;
    const std::size_t granules = (size + 4 + 7) >> 3;
    if (granules <= kMaxGranules) {
        std::uint32_t handle;
        if (runDepth > 0) {
            handle = takeFromRun(static_cast<std::uint32_t>(granules));
        } else {
            SpinGuard guard(lock);
            handle = takeGranules(static_cast<std::uint32_t>(granules));
        }
        if (handle != 0) {
            std::uint8_t* granule = granuleAt(handle);
            const auto length = static_cast<std::uint32_t>(size);
            std::memcpy(granule, &length, 4);
            std::memcpy(granule + 4, data, size);
            return handle;
        }
    }
    return storeLarge(data, size);
}

void detail::releaseStored(std::uint32_t handle) noexcept {
    if (handle & kLargeFlag) {
        releaseLarge(handle & ~kLargeFlag);
        return;
    }
    std::uint8_t* granule = granuleAt(handle);
    std::uint32_t size;
    std::memcpy(&size, granule, 4);
    const std::uint32_t granules = (size + 4 + 7) >> 3;
    SpinGuard guard(lock);
    std::memcpy(granule + 4, &freeHeads[granules], 4);
    freeHeads[granules] = handle;
    freeGranules += granules;
}

std::size_t freeBytes() noexcept {
    SpinGuard guard(lock);
    return freeGranules << 3;
}

InPlaceRun::InPlaceRun(std::uint8_t* begin, std::uint8_t* end)
    : begin_(begin), end_(end),
      next_(reinterpret_cast<std::uint8_t*>((reinterpret_cast<std::uintptr_t>(begin) + 7) & ~std::uintptr_t{7})),
      readEnd_(begin), outer_(std::exchange(inPlaceRun, this)) {}

void InPlaceRun::readUpTo(const std::uint8_t* position) noexcept {
    if (InPlaceRun* run = inPlaceRun; run && position > run->readEnd_)
        run->readEnd_ = position < run->end_ ? position : run->end_;
}

void* InPlaceRun::takeReadBytes(std::size_t size) noexcept {
    InPlaceRun* run = inPlaceRun;
    if (!run || run->readEnd_ < run->next_ || size > static_cast<std::size_t>(run->readEnd_ - run->next_))
        return nullptr;
    return std::exchange(run->next_, run->next_ + size);
}

InPlaceRun::~InPlaceRun() { inPlaceRun = outer_; }

std::uint32_t InPlaceRun::store(const char* data, std::size_t size) {
    const auto* text = reinterpret_cast<const std::uint8_t*>(data);
    if (text < begin_ || text > end_ || size > static_cast<std::size_t>(end_ - text))
        return 0;
    const std::size_t bytes = ((size + 4 + 7) >> 3) << 3;
    if (bytes > std::size_t{kMaxGranules} << 3) // a long text is stored on its own, as usual
        return 0;
    if (next_ + bytes > text + size) // it would reach bytes not read yet
        return 0;
    if (!blockStart_ || next_ + bytes > blockStart_ + kBlockBytes) {
        SpinGuard guard(lock);
        if (blocksMade == kBlockCount)
            return 0;
        block_ = blocksMade++;
        // Granule 0 of block 0 is handle 0, the empty text: that block starts a granule earlier.
        blockStart_ = block_ == 0 ? next_ - 8 : next_;
        smallBlocks[block_] = blockStart_;
    }
    const auto handle = (block_ << kGranuleBits) | static_cast<std::uint32_t>((next_ - blockStart_) >> 3);
    // The text's new place ends before its old one does (checked above), so it starts at least four
    // bytes before it: the copy runs forwards and the length lands on bytes already copied.
    std::memmove(next_ + 4, text, size);
    const auto length = static_cast<std::uint32_t>(size);
    std::memcpy(next_, &length, 4);
    next_ += bytes;
    return handle;
}

} // namespace TextArena
