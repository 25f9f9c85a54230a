/*
 * Answers whether a local item's path is there in the form its need asks for. A relative path is
 * joined to the item's working folder when that is an existing directory, else to the
 * environment's current directory, then lexically normalised. A yes is an empty ProbeAnswer; a no
 * carries a failure kind and a sentence for the user.
 */
#include "LocalPaths.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

ProbeAnswer problem(ProbeFailure failure, std::string text) { return {0, {}, {}, failure, std::move(text)}; }

} // namespace

ProbeAnswer lookUpPath(const PathQuestion& question, const ShellEnvironment& environment) {
    std::error_code ec;
    fs::path base = environment.currentDirectory;
    if (!question.workingFolder.empty() && fs::is_directory(question.workingFolder, ec))
        base = question.workingFolder;
    const fs::path written(question.path);
    const fs::path path = (written.is_absolute() ? written : base / written).lexically_normal();

    const fs::file_status status = fs::status(path, ec);
    // ENOENT and ENOTDIR only mean the path is absent and fall through to the missing answers
    // below; any other error, such as a denied permission, is reported as unreadable.
    if (ec && ec.value() != ENOENT && ec.value() != ENOTDIR)
        return problem(ProbeFailure::PathUnreadable, "It could not be looked at: " + ec.message() + ".");
    const bool there = fs::exists(status);
    switch (question.need) {
    case PathNeed::Exists:
        return there ? ProbeAnswer{} : problem(ProbeFailure::PathMissing, "There is no such file or folder.");
    case PathNeed::Document:
        if (!there)
            return problem(ProbeFailure::PathMissing, "There is no such file.");
        if (fs::is_directory(status))
            return problem(ProbeFailure::PathMissing, "It is a folder, not a file.");
        return {};
    case PathNeed::Program:
        if (there) {
            if (fs::is_directory(status))
                return problem(ProbeFailure::NotExecutable, "It is a folder, not a program.");
            if (::access(path.c_str(), X_OK) != 0)
                return problem(ProbeFailure::NotExecutable, "The file is not executable.");
            return {};
        }
        // A program named without a slash, as "gimp", that is not in the resolved folder is looked
        // for on PATH the way launching it would; with a slash in the name it is simply missing.
        if (question.path.find('/') == std::string::npos)
            return findProgram(question.path, environment.path).empty()
                       ? problem(ProbeFailure::PathMissing, "No program of that name was found on PATH.")
                       : ProbeAnswer{};
        return problem(ProbeFailure::PathMissing, "There is no such program.");
    }
    return {};
}
