// The file of link check results lies beside the collection and may be damaged or written by
// anything: it reads or fails with the results file error, and what it reads writes back to a file
// that reads the same again.
#include "health/HealthFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const HealthFileContent read = readHealthFile(std::string_view(reinterpret_cast<const char*>(data), size));
        const HealthFileContent again = readHealthFile(writeHealthFile(read.records));
        if (again.records.all() != read.records.all() || again.skippedLines != 0)
            __builtin_trap();
    } catch (const HealthFileError&) {
    }
    return 0;
}
