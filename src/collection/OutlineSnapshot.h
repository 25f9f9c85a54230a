// A copy-on-write snapshot of an outline for an automatic save: a child process made with fork holds
// the outline as it was at that moment and makes the collection file's bytes from it into a memory
// file, while the window goes on. Taking it costs the window the copying of the process's page tables,
// not the making of the bytes; the bytes are the ones a save at that moment makes, by the same writer.
//
// The child of a program with many threads may only do what needs no lock another thread could have
// held at the fork: it makes the bytes (which needs only the allocator, made safe for this by the C
// library), writes them to the memory file and ends with _exit. It touches no Qt and no file of the
// user's: the file is written by the parent (writeFileSafely, with its backups and kinds of file), so a
// child that dies leaves the previous file as it was. An alarm ends a child that hangs.
// The child runs below the program's priority (BackgroundPriority.h).
#pragma once

#include "FileIO.h"
#include "Outline.h"

#include <memory>
#include <string>
#include <sys/types.h>

class OutlineSnapshot {
public:
    // Longer than a child is ever expected to take: a child still running then is ended.
    static constexpr unsigned kLongestSeconds = 60;

    // The snapshot; nullptr when no process could be made (the caller makes the bytes itself).
    static std::unique_ptr<OutlineSnapshot> take(const Outline& outline);
    // Ends and reaps the child when write() did not.
    ~OutlineSnapshot();
    OutlineSnapshot(const OutlineSnapshot&) = delete;
    OutlineSnapshot& operator=(const OutlineSnapshot&) = delete;

    // Waits for the child and copies its bytes to `path` the safe way (writeFileSafelyWith, which throws
    // FileError). A child that did not make all of its bytes writes nothing and throws FileError.
    // Once only.
    void write(const std::string& path, SaveTarget target);

    // The child's process id, for tests that end it early.
    pid_t process() const { return child_; }

private:
    OutlineSnapshot(pid_t child, int memory) : child_(child), memory_(memory) {}
    // Waits for the child: true when it made all of its bytes.
    bool reap();

    pid_t child_; // -1 once reaped
    int memory_;  // the memory file the child writes the bytes to
};
