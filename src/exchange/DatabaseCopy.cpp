#include "DatabaseCopy.h"

#include "exchange/BookmarkTree.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kAttempts = 5;

// What tells a file that changed from one that did not: its size and the time of its last change.
struct FileState {
    bool exists = false;
    off_t size = 0;
    timespec changed{};

    bool operator==(const FileState& o) const {
        return exists == o.exists && size == o.size && changed.tv_sec == o.changed.tv_sec &&
               changed.tv_nsec == o.changed.tv_nsec;
    }
};

FileState stateOf(const std::string& path) {
    struct stat s {};
    if (::stat(path.c_str(), &s) != 0)
        return {};
    return {true, s.st_size, s.st_mtim};
}

void copyFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec))
        throw ExchangeError("it cannot be copied to be read (" + ec.message() + ")");
}

} // namespace

DatabaseCopy::DatabaseCopy(const std::string& path) {
    std::error_code ec;
    const fs::path temporary = fs::temp_directory_path(ec);
    std::string pattern = ((ec ? fs::path("/tmp") : temporary) / "wendelmoor-places-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) // made for the user alone (0700)
        throw ExchangeError(std::string("no private folder can be made to read it in (") + std::strerror(errno) + ")");
    folder_ = name.data();
    path_ = folder_ + "/places.sqlite";
    const std::string log = path + "-wal";
    for (int attempt = 1;; ++attempt) {
        const FileState database = stateOf(path), before = stateOf(log);
        copyFile(path, path_);
        if (before.exists)
            copyFile(log, path_ + "-wal");
        else
            fs::remove(path_ + "-wal", ec);
        if ((stateOf(path) == database && stateOf(log) == before) || attempt == kAttempts)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

DatabaseCopy::~DatabaseCopy() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
}
