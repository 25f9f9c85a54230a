/*
 * Chooses where resources and user data live from the program's folder. beside puts both there.
 * decide moves the data under the XDG data home when it finds an install layout or an unwritable
 * program folder. makeDataFolder then creates that data folder with its Info subfolder.
 */
#include "AppFolders.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string withSlash(std::string folder) {
    // An empty folder becomes "/".
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

bool isFolder(const fs::path& path) {
    std::error_code error;
    // The error_code turns a failure into false instead of an exception.
    return fs::is_directory(path, error);
}

} // namespace

AppFolders AppFolders::beside(std::string programFolder) {
    programFolder = withSlash(std::move(programFolder));
    return {programFolder, programFolder};
}

AppFolders AppFolders::decide(const std::string& programFolder, const std::string& dataHome) {
    // The slash is added and then dropped by parent_path, so "/usr/bin" and "/usr/bin/" both give
    // "/usr/bin", and share is "/usr/share/wendelmoor".
    const fs::path program = fs::path(withSlash(programFolder)).parent_path();
    const fs::path share = program.parent_path() / "share" / "wendelmoor";
    // An install layout wins even where the folder is writable (a prefix in the user's home, or a
    // program run as root), so that links.goto never lands in a "bin" folder.
    const bool installLayout = program.filename() == "bin" && isFolder(share);
    if (!installLayout && ::access(program.c_str(), W_OK) == 0)
        return beside(programFolder);
    AppFolders folders;
    // An unwritable folder without the install layout still serves its own skins and help pages.
    folders.resources = installLayout ? withSlash(share.string()) : withSlash(programFolder);
    folders.data = withSlash(dataHome) + "wendelmoor/";
    return folders;
}

std::string AppFolders::makeDataFolder() const {
    std::error_code error;
    fs::create_directories(fs::path(data) / "Info", error);
    if (error)
        return "The folder \"" + data + "Info/\" for your collections could not be made: " + error.message() + ".";
    return {};
}

std::string runningProgramFolder() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    // read_symlink reports failure through ec, and then "./" is answered.
    return ec ? std::string("./") : program.parent_path().string() + "/";
}
