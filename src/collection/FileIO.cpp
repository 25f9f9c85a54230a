#include "FileIO.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

[[noreturn]] void raise(const char* what, const std::string& path, int error) {
    throw FileError(std::string(what) + " \"" + path + "\". " + std::strerror(error));
}

// Closes a descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

// The file a save really replaces: the target of a symbolic link, else the path itself.
std::string realTarget(const std::string& path) {
    char resolved[PATH_MAX];
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::realpath(path.c_str(), resolved))
        return resolved;
    return path;
}

// A collection holds logins and passwords: a file the program creates is its owner's alone.
constexpr mode_t kNewFileMode = 0600;

// Flushes the folder's entries, so that a rename survives a power cut.
void flushFolderOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    Descriptor dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0)
        ::fsync(dir.fd);
}

// Reads the bytes [from, to) of a file into the same place of `into`, stopping early at the file's
// end; returns how many it read. A refused read leaves its error in `error`.
std::size_t readRange(int fd, std::uint8_t* into, std::size_t from, std::size_t to, int& error) {
    std::size_t at = from;
    while (at < to) {
        const ssize_t n = ::pread(fd, into + at, to - at, static_cast<off_t>(at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = errno;
            break;
        }
        if (n == 0)
            break;
        at += static_cast<std::size_t>(n);
    }
    return at - from;
}

// Reads the first `size` bytes of a file in two halves, the second on a thread of its own (on this
// one when no thread can be started); returns how many bytes from the start were read. A file that
// ended before `size` is read up to its end.
std::size_t readInTwo(int fd, std::uint8_t* into, std::size_t size, const std::string& path) {
    const std::size_t middle = size / 2;
    int secondError = 0;
    std::size_t secondRead = 0;
    auto readSecond = [&] { secondRead = readRange(fd, into, middle, size, secondError); };
    std::thread second;
    try {
        second = std::thread(readSecond);
    } catch (const std::system_error&) {
        readSecond();
    }
    int firstError = 0;
    const std::size_t firstRead = readRange(fd, into, 0, middle, firstError);
    if (second.joinable())
        second.join();
    for (int error : {firstError, secondError})
        if (error != 0)
            raise("Cannot read file", path, error);
    return firstRead < middle ? firstRead : middle + secondRead;
}

} // namespace

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

FileBytes::FileBytes(FileBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
    if (this != &other) {
        this->~FileBytes();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

FileBytes::Mapping FileBytes::handOver() && {
    return Mapping{std::exchange(data_, nullptr), std::exchange(size_, 0), std::exchange(capacity_, 0)};
}

FileBytes FileBytes::copyOf(std::span<const std::uint8_t> bytes) {
    FileBytes copy;
    copy.reserve(bytes.size());
    if (!bytes.empty())
        std::memcpy(copy.data_, bytes.data(), bytes.size());
    copy.size_ = bytes.size();
    return copy;
}

FileBytes::~FileBytes() {
    if (data_)
        ::munmap(data_, capacity_);
}

void FileBytes::reserve(std::size_t wanted) {
    constexpr std::size_t kPage = 4096;
    const std::size_t capacity = std::max<std::size_t>((wanted + kPage - 1) & ~(kPage - 1), kPage);
    void* block = data_ ? ::mremap(data_, capacity_, capacity, MREMAP_MAYMOVE)
                        : ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
    ::madvise(block, capacity, MADV_HUGEPAGE);
    data_ = static_cast<std::uint8_t*>(block);
    capacity_ = capacity;
}

FileBytes readWholeFile(const std::string& path, std::size_t readInTwoFrom) {
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0)
        raise("Cannot open file", path, errno);
    struct stat st {};
    if (::fstat(file.fd, &st) != 0)
        raise("Cannot open file", path, errno);
    if (S_ISDIR(st.st_mode))
        raise("Cannot read file", path, EISDIR);
    // The buffer has the file's size; it grows only if the file grew since fstat.
    FileBytes bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    if (S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) >= readInTwoFrom) {
        bytes.size_ = readInTwo(file.fd, bytes.data_, static_cast<std::size_t>(st.st_size), path);
        // Whatever the file holds beyond that (it grew since fstat) is read in order below.
        if (::lseek(file.fd, static_cast<off_t>(bytes.size_), SEEK_SET) < 0)
            raise("Cannot read file", path, errno);
    }
    for (;;) {
        if (bytes.size_ == bytes.capacity_) {
            // Full: one byte more tells whether the file has grown.
            std::uint8_t probe;
            ssize_t n = ::read(file.fd, &probe, 1);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                raise("Cannot read file", path, errno);
            if (n == 0)
                break;
            bytes.reserve(bytes.capacity_ * 2);
            bytes.data_[bytes.size_++] = probe;
        }
        ssize_t n = ::read(file.fd, bytes.data_ + bytes.size_, bytes.capacity_ - bytes.size_);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            raise("Cannot read file", path, errno);
        }
        if (n == 0)
            break;
        bytes.size_ += static_cast<std::size_t>(n);
    }
    return bytes;
}

void writeAll(int descriptor, std::span<const std::uint8_t> bytes) {
    const std::uint8_t* data = bytes.data();
    std::size_t size = bytes.size();
    while (size > 0) {
        const ssize_t n = ::write(descriptor, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw std::system_error(n < 0 ? errno : EIO, std::generic_category());
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

void writeFileSafely(const std::string& path, std::span<const std::uint8_t> bytes, SaveTarget saveTarget) {
    writeFileSafelyWith(
        path, [bytes](int fd) { writeAll(fd, bytes); }, saveTarget);
}

void writeFileSafelyWith(const std::string& path, const std::function<void(int)>& fill, SaveTarget saveTarget) {
    const bool collection = saveTarget == SaveTarget::Collection;
    const std::string target = collection ? realTarget(path) : path;
    std::string temp = target + ".XXXXXX";
    // Close-on-exec: a program launched while a save runs on another thread must not inherit it.
    Descriptor file{::mkostemp(temp.data(), O_CLOEXEC)};
    if (file.fd < 0)
        raise("Cannot create file", path, errno);
    struct stat existing {};
    mode_t mode = collection && ::stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : kNewFileMode;
    int error = 0;
    try {
        if (::fchmod(file.fd, mode) != 0)
            error = errno;
        else
            fill(file.fd);
    } catch (const std::system_error& e) {
        error = e.code().value() != 0 ? e.code().value() : EIO;
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    if (error == 0 && ::fsync(file.fd) != 0)
        error = errno;
    if (::close(file.fd) != 0 && error == 0)
        error = errno;
    file.fd = -1;
    if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        raise("Cannot create file", path, error);
    }
    flushFolderOf(target);
}
