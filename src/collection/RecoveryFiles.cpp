/*
 * Builds recovery and unsaved-work names by putting a tag, and from the second name on "-n", after
 * a collection's stem, and recognises them again. firstFree tries numbers from 1 up; stemBefore
 * reverses the naming for folder scans and origin lookups.
 */
#include "RecoveryFiles.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kRecovered = ".recovered";
constexpr const char* kUnsaved = ".unsaved";

// A path without an extension is treated as a ".goto" file.
std::string extensionOf(const fs::path& path) { return path.has_extension() ? path.extension().string() : ".goto"; }

fs::path numbered(const fs::path& folder, const std::string& stem, const char* tag, const std::string& extension,
                  int n) {
    std::string name = stem + tag;
    // Number 1 has no suffix: n=1 gives "links.recovered.goto", n=2 gives
    // "links.recovered-2.goto".
    if (n > 1)
        name.append("-").append(std::to_string(n));
    return folder / (name + extension);
}

std::string firstFree(const fs::path& folder, const std::string& stem, const char* tag, const std::string& extension) {
    for (int n = 1;; ++n) {
        const fs::path candidate = numbered(folder, stem, tag, extension, n);
        struct stat st {};
        // lstat, not stat, so a dangling symbolic link still counts as taken; the first name lstat
        // fails on is returned.
        if (::lstat(candidate.c_str(), &st) != 0)
            return candidate.string();
    }
}

// "stem" of "stem.recovered.goto" or "stem.recovered-12.goto" for tag ".recovered"; nothing else.
std::optional<std::string> stemBefore(const std::string& name, const char* tag) {
    const std::string withTag(tag);
    // rfind finds the last tag, so "a.recovered.recovered" yields "a.recovered"; a tag at position
    // 0 leaves no stem.
    const std::size_t at = name.rfind(withTag);
    if (at == std::string::npos || at == 0)
        return std::nullopt;
    const std::string rest = name.substr(at + withTag.size());
    // After the tag, only nothing or "-" followed by at least one digit is accepted: "-12" passes,
    // "-" and "-x" do not.
    if (!rest.empty() && (rest[0] != '-' || rest.size() < 2 ||
                          !std::all_of(rest.begin() + 1, rest.end(), [](char c) { return c >= '0' && c <= '9'; })))
        return std::nullopt;
    return name.substr(0, at);
}

} // namespace

std::string freeRecoveryPathFor(const std::string& damagedPath) {
    const fs::path original(damagedPath);
    return firstFree(original.parent_path(), original.stem().string(), kRecovered, extensionOf(original));
}

std::string newerRecoveryOf(const std::string& damagedPath) {
    struct stat damaged {};
    if (::stat(damagedPath.c_str(), &damaged) != 0)
        return {};
    const fs::path original(damagedPath);
    std::string newest;
    // Starting from the damaged file's own time means only strictly newer files qualify.
    timespec newestTime = damaged.st_mtim;
    std::error_code error;
    for (fs::directory_iterator it(original.parent_path(), error), end; !error && it != end; it.increment(error)) {
        const fs::path& p = it->path();
        struct stat st {};
        // A stem without the tag gives nullopt, which never equals the original stem.
        if (p.extension() != extensionOf(original) ||
            stemBefore(p.stem().string(), kRecovered) != original.stem().string() || ::lstat(p.c_str(), &st) != 0 ||
            !S_ISREG(st.st_mode))
            continue;
        if (st.st_mtim.tv_sec > newestTime.tv_sec ||
            (st.st_mtim.tv_sec == newestTime.tv_sec && st.st_mtim.tv_nsec > newestTime.tv_nsec)) {
            newest = p.string();
            newestTime = st.st_mtim;
        }
    }
    return newest;
}

std::string freeUnsavedPathFor(const std::string& dataFolder, const std::string& refusedPath) {
    const fs::path refused(refusedPath);
    return firstFree(fs::path(dataFolder), refused.stem().string(), kUnsaved, ".goto");
}

std::vector<std::string> unsavedFilesIn(const std::string& dataFolder) {
    std::vector<std::string> found;
    std::error_code error;
    for (fs::directory_iterator it(dataFolder, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".goto" && stemBefore(it->path().stem().string(), kUnsaved) &&
            it->is_regular_file(error))
            found.push_back(it->path().string());
    // Directory order is unspecified; sorting gives name order.
    std::sort(found.begin(), found.end());
    return found;
}

bool isRecoveryFile(const std::string& path) { return !originOfRecovery(path).empty(); }

std::string originOfRecovery(const std::string& path) {
    const fs::path p(path);
    const std::string stem = p.stem().string();
    // The origin is placed in the file's own folder with its extension, so an unsaved file's
    // origin lies in the data folder.
    for (const char* tag : {kRecovered, kUnsaved})
        if (const std::optional<std::string> origin = stemBefore(stem, tag))
            return (p.parent_path() / (*origin + extensionOf(p))).string();
    return {};
}
