// A file read as a stream whose descriptor is closed on exec, as every descriptor of the program is
// (std::ifstream's is not): a program launched while a file is read on another thread must not
// inherit it.
#pragma once

#include <cerrno>
#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <istream>
#include <string>

class InputFile {
public:
    explicit InputFile(const std::string& path)
        : descriptor_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)), error_(descriptor_ < 0 ? errno : 0),
          buffer_(descriptor_, std::ios::in | std::ios::binary), stream_(&buffer_) {
        if (descriptor_ < 0)
            stream_.setstate(std::ios::failbit);
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    std::istream& stream() { return stream_; }
    bool opened() const { return descriptor_ >= 0; }
    // The system's error number when the file could not be opened.
    int error() const { return error_; }

private:
    int descriptor_;
    int error_;
    __gnu_cxx::stdio_filebuf<char> buffer_; // closes the descriptor
    std::istream stream_;
};
