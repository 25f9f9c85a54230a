/*
 * Chooses the folder for run-time files such as the lock and socket. The runtime directory it is
 * given is used only if it is an absolute path to a folder that the effective user owns and that
 * grants no group or other access. Otherwise ".runtime" in the data folder is made or reused, must
 * belong to that user, and is tightened to mode 0700.
 */
#include "RuntimeFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string withSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

bool privateFolder(const struct stat& st) {
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

} // namespace

RuntimeFolder runtimeFolderFor(const std::string& dataFolder, const char* xdgRuntimeDir) {
    struct stat st {};
    // lstat does not follow a link, so a symbolic link to a folder fails the directory test.
    if (xdgRuntimeDir && xdgRuntimeDir[0] == '/' && ::lstat(xdgRuntimeDir, &st) == 0 && privateFolder(st))
        return {withSlash(xdgRuntimeDir), true, {}};

    const std::string folder = withSlash(dataFolder) + ".runtime/";
    const std::string name = withSlash(dataFolder) + ".runtime"; // without the slash, which would follow a link
    auto failed = [&folder](int error) {
        return RuntimeFolder{
            {}, false, "The private folder \"" + folder + "\" could not be made: " + std::strerror(error) + "."};
    };
    // An existing entry is accepted here; the open and the checks below decide whether it may be
    // used.
    if (::mkdir(name.c_str(), 0700) != 0 && errno != EEXIST)
        return failed(errno);
    // Opened without following a link, so that the checks and the mode apply to the folder itself.
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return failed(errno);
    int error = ::fstat(fd, &st) != 0 ? errno : 0;
    // Another user's folder is refused with EPERM; the user's own folder with loose permissions is
    // narrowed to 0700.
    if (error == 0 && st.st_uid != ::geteuid())
        error = EPERM;
    else if (error == 0 && (st.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0)
        error = errno;
    ::close(fd);
    if (error != 0)
        return failed(error);
    return {folder, false, {}};
}
