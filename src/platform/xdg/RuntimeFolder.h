// Where the program keeps what lives only while it runs, such as the one-program lock and socket of
// a data folder: the user's runtime folder ($XDG_RUNTIME_DIR) when it is a folder of the user's that
// nobody else may enter, else the private folder ".runtime/" in the data folder, made (mode 0700)
// when missing. A folder that other users may enter or that belongs to someone else is never used:
// another user could otherwise take the lock first or put a socket of theirs in its place.
#pragma once

#include <string>

struct RuntimeFolder {
    std::string path;    // ends with "/"; empty when no private folder could be had
    bool shared = false; // $XDG_RUNTIME_DIR: shared by every data folder, so names must tell them apart
    std::string error;   // why there is none, for the user
};

// xdgRuntimeDir: the variable's value, nullptr when it is not set.
RuntimeFolder runtimeFolderFor(const std::string& dataFolder, const char* xdgRuntimeDir);
