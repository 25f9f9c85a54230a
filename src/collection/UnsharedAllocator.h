// An allocator for large bookkeeping that a snapshot process (OutlineSnapshot.h) never reads, such as
// the find index: its memory is mapped apart and left out of forked processes (MADV_DONTFORK), so
// that taking a snapshot does not copy the page tables of memory the snapshot does not need.
#pragma once

#include <cstddef>
#include <new>
#include <sys/mman.h>

template <class T> struct UnsharedAllocator {
    using value_type = T;
    static constexpr std::size_t kPage = 4096;
    static constexpr std::size_t kHugePage = std::size_t{2} << 20;

    UnsharedAllocator() = default;
    template <class U> UnsharedAllocator(const UnsharedAllocator<U>&) noexcept {}

    static std::size_t mapped(std::size_t n) { return (n * sizeof(T) + kPage - 1) & ~(kPage - 1); }

    T* allocate(std::size_t n) {
        const std::size_t bytes = mapped(n);
        void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED)
            throw std::bad_alloc();
        ::madvise(block, bytes, MADV_DONTFORK);
        if (bytes >= kHugePage)
            ::madvise(block, bytes, MADV_HUGEPAGE);
        return static_cast<T*>(block);
    }

    void deallocate(T* p, std::size_t n) noexcept { ::munmap(p, mapped(n)); }

    template <class U> bool operator==(const UnsharedAllocator<U>&) const noexcept { return true; }
};
