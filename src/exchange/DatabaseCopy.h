// A private copy of an SQLite database another program keeps open, with its write-ahead log: Firefox
// holds places.sqlite locked while it runs and keeps its newest writes in "places.sqlite-wal" until
// it folds them in, which it may never do when it is killed. Opened as an ordinary database, the
// copy shows what the program wrote last, and the program's own files are only read.
#pragma once

#include <string>

class DatabaseCopy {
public:
    // Copies `path` and "`path`-wal" (when there is one) into a new folder only the user may enter,
    // under the temporary folder. The two are copied again (a few times at most) when either changed
    // while they were copied, so that they belong together. Throws ExchangeError with the reason.
    explicit DatabaseCopy(const std::string& path);
    // Removes the folder with everything in it.
    ~DatabaseCopy();
    DatabaseCopy(const DatabaseCopy&) = delete;
    DatabaseCopy& operator=(const DatabaseCopy&) = delete;

    // The copy of the database; SQLite finds the log beside it.
    const std::string& path() const { return path_; }

private:
    std::string folder_;
    std::string path_;
};
