// A copy-on-write snapshot of an outline for an automatic save: a child process made with fork holds
// the outline as it was at that moment, makes the collection file's bytes from it and writes them when
// told, while the window goes on. Taking it costs the window the copying of the process's page tables,
// not the making of the bytes; the file written is the one a save at that moment writes, made by the
// same writer. Only the writing is left to the child: it makes the bytes at once, then waits to be
// told to write (so that one write follows another) or to end.
#pragma once

#include "FileIO.h"
#include "Outline.h"

#include <memory>
#include <string>
#include <sys/types.h>

class OutlineSnapshot {
public:
    // The snapshot, to be written to `path` as `target` (writeFileSafely); nullptr when no process could
    // be made (the caller makes the bytes itself).
    static std::unique_ptr<OutlineSnapshot> take(const Outline& outline, const std::string& path,
                                                 SaveTarget target = SaveTarget::Collection);
    // Ends the child without writing, when it was not told to write.
    ~OutlineSnapshot();
    OutlineSnapshot(const OutlineSnapshot&) = delete;
    OutlineSnapshot& operator=(const OutlineSnapshot&) = delete;

    // Lets the child write the file the safe way (writeFileSafely) and waits for it: the error's text,
    // empty when the file was written. Once only.
    std::string write();

private:
    OutlineSnapshot(pid_t child, int go, int answer) : child_(child), go_(go), answer_(answer) {}

    pid_t child_;
    int go_;     // closed to tell the child to write
    int answer_; // the child's error text, empty when it wrote the file
};
