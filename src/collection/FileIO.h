// Whole-file reading and safe whole-file writing for collection files.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

// A file system failure, with the system's own error text in the message.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool fileExists(const std::string& path);

// The bytes of a whole file, held in memory the system may back with huge pages (a large collection
// is read with few page faults).
class FileBytes {
public:
    FileBytes() = default;
    FileBytes(FileBytes&& other) noexcept;
    FileBytes& operator=(FileBytes&& other) noexcept;
    ~FileBytes();

    const std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::span<const std::uint8_t> span() const { return {data_, size_}; }
    operator std::span<const std::uint8_t>() const { return span(); }

    // The buffer given to a reader that takes it over with its mapping of `mapped` bytes (the text
    // arena, TextArena::InPlaceRun); this then holds nothing.
    struct Mapping {
        std::uint8_t* data;
        std::size_t size;
        std::size_t mapped;
    };
    Mapping handOver() &&;

    // A copy of bytes that came from elsewhere, as if read from a file.
    static FileBytes copyOf(std::span<const std::uint8_t> bytes);

private:
    friend FileBytes readWholeFile(const std::string& path, std::size_t readInTwoFrom);
    void reserve(std::size_t capacity);

    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// From this size on, a regular file is read in two halves side by side: copying from the system's
// cache is the processor's work, and a large collection's bytes come in on two processors in about
// half the time.
inline constexpr std::size_t kReadInTwoFrom = std::size_t{16} << 20;

// The whole file; throws FileError when it cannot be opened or read.
FileBytes readWholeFile(const std::string& path, std::size_t readInTwoFrom = kReadInTwoFrom);

// What a save does with what it finds at its path.
enum class SaveTarget {
    // The user's collection: a symbolic link keeps pointing at the file it named, and that file is
    // replaced; an existing file keeps its permissions, a new one is its owner's alone.
    Collection,
    // A file the program makes for itself (a backup, a recovery file): a symbolic link in its place is
    // replaced, never written through, and the file is readable and writable by its owner only.
    PrivateFile,
};

// Writes every byte to the descriptor, again where a signal interrupts. A refused write throws
// std::system_error with the system's error (EIO where nothing could be written).
void writeAll(int descriptor, std::span<const std::uint8_t> bytes);

// Replaces the file at `path` with `bytes` so that a failure at any point leaves the previous file
// intact: the bytes go to a new temporary file in the same folder (made exclusively, mode 0600,
// closed on exec), are flushed to disk, the temporary file is renamed over the target, and the folder
// is flushed. Throws FileError.
void writeFileSafely(const std::string& path, std::span<const std::uint8_t> bytes,
                     SaveTarget target = SaveTarget::Collection);

// The same, with the bytes written by `fill` to the descriptor of the temporary file (from its start),
// so that they need not be held in memory first. A std::system_error from `fill` is the system
// refusing a write and becomes a FileError; any other exception leaves as it came. Either way the
// temporary file is removed and the previous file is left as it was.
void writeFileSafelyWith(const std::string& path, const std::function<void(int descriptor)>& fill,
                         SaveTarget target = SaveTarget::Collection);
