// Collection locks as lock files beside the collections ("links.goto.lock"), holding the process id
// and host of the program that holds them. The lock of a program that has ended (crashed, killed) is
// stale and taken over; a live program's lock is never stale, however old. A collection is locked by
// its real path, so that two spellings of one file (a symbolic link, "..") take one lock.
#pragma once

#include "collection/CollectionLock.h"

#include <map>
#include <memory>
#include <set>
#include <string>

class QLockFile;

class LockFiles : public CollectionLock {
public:
    LockFiles();
    ~LockFiles() override;

    bool take(const std::string& path, std::string& holder) override;
    void release(const std::string& path) override;

    // The lock file of a collection: beside the file a symbolic link names, for a file that exists;
    // beside the real folder for one that does not yet.
    static std::string lockPathFor(const std::string& path);

private:
    struct Held {
        std::unique_ptr<QLockFile> lock;
        std::set<std::string> paths; // the spellings it was taken by
    };
    std::map<std::string, Held> held_;          // by lock file
    std::map<std::string, std::string> lockOf_; // a spelling's lock file
};
