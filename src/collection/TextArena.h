// Storage for the texts of link records. A stored text is named by a 32-bit handle, so that a record
// of 21 texts costs 84 bytes when they are empty, and a text costs its bytes and a 4-byte length.
//
// Texts up to 4 KiB are packed into 8 MiB blocks (which the system may back with huge pages) in
// 8-byte granules, and freed granules are reused by texts of the same granule count; longer texts get
// a heap block of their own. Blocks are kept for the run, as the node pool keeps its blocks. Handle 0
// is the empty text and is never stored. Storing and releasing may happen on any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace TextArena {

// A copy of `size` bytes (size > 0).
std::uint32_t store(const char* data, std::size_t size);
namespace detail {
void releaseStored(std::uint32_t handle) noexcept;
}
// Gives a handle's storage back; handle 0 is ignored (here, as records read or built hold mostly empty
// texts).
inline void release(std::uint32_t handle) noexcept {
    if (handle != 0)
        detail::releaseStored(handle);
}

namespace detail {
inline constexpr int kGranuleBits = 20; // 8-byte granules per block: 8 MiB blocks
inline constexpr std::uint32_t kLargeFlag = 0x80000000u;
extern std::uint8_t* smallBlocks[];
struct LargeText {
    std::size_t size;
    char bytes[1];
};
LargeText* largeText(std::uint32_t handle) noexcept;
} // namespace detail

// While one lives, the texts its thread stores are packed one after another into a run of granules
// the thread took at once, so that two threads reading parts of one collection do not meet at the
// lock with every text. What is left of the run goes back when the last one of the thread ends.
class ThreadRun {
public:
    ThreadRun();
    ~ThreadRun();
    ThreadRun(const ThreadRun&) = delete;
    ThreadRun& operator=(const ThreadRun&) = delete;
};

// While one lives, a text its thread stores whose bytes lie inside the run's region (the buffer of a
// file being read, which the arena takes over) is moved to the front of that region instead of
// copied to fresh memory, so that loading a file touches no new pages for its texts (nor for most of
// its nodes, which the node pool places among the bytes already read where there is room). A text is moved
// only where it then ends before its own end in the region: the bytes after it, not read yet, stay as
// they are; any other text is stored as usual. The region must be writable memory mapped for it alone
// and read front to back. The bytes before keptEnd() are the arena's for the run; the caller gives
// the pages after them back (giveBack) once nothing reads them any more.
class InPlaceRun {
public:
    InPlaceRun(std::uint8_t* begin, std::uint8_t* end);
    ~InPlaceRun();
    InPlaceRun(const InPlaceRun&) = delete;
    InPlaceRun& operator=(const InPlaceRun&) = delete;

    // The end of what the run keeps: `begin` (rounded up to 8 bytes) while it has kept nothing.
    const std::uint8_t* keptEnd() const { return next_; }

    // For the reader: the bytes of this thread's run before `position` are read and may be written over.
    static void readUpTo(const std::uint8_t* position) noexcept;
    // For the node pool: `size` bytes (a multiple of 8) among the bytes this thread's run has read,
    // kept for the run like its texts (the nodes of the file read then need no fresh memory either);
    // nullptr when there is no run or no room.
    static void* takeReadBytes(std::size_t size) noexcept;

private:
    friend std::uint32_t store(const char* data, std::size_t size);
    std::uint32_t store(const char* data, std::size_t size);

    std::uint8_t* begin_;
    std::uint8_t* end_;
    std::uint8_t* next_;                 // where the next text or node goes
    const std::uint8_t* readEnd_;        // the bytes before it are read
    std::uint8_t* blockStart_ = nullptr; // of the block the run fills, none yet
    std::uint32_t block_ = 0;
    InPlaceRun* outer_;
};

// Gives the whole pages inside [begin, end) of a buffer taken over for runs back to the system.
void giveBack(const std::uint8_t* begin, const std::uint8_t* end) noexcept;

// Bytes of the arena's blocks that released texts left free for new ones.
std::size_t freeBytes() noexcept;

// The bytes of a handle, valid until it is released.
inline std::string_view view(std::uint32_t handle) noexcept {
    using namespace detail;
    if (handle == 0)
        return {};
    if (handle & kLargeFlag) {
        const LargeText* text = largeText(handle);
        return {text->bytes, text->size};
    }
    const std::uint8_t* block = smallBlocks[handle >> kGranuleBits];
    const std::uint8_t* granule = block + (std::size_t{handle & ((1u << kGranuleBits) - 1)} << 3);
    std::uint32_t size;
    __builtin_memcpy(&size, granule, 4);
    return {reinterpret_cast<const char*>(granule + 4), size};
}

} // namespace TextArena
