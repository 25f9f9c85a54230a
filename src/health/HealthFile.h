// The file the results of link checks are kept in, beside the collection ("links.goto" keeps them in
// "links.health"): a line saying what the file is, then one line per link, tab-separated: the key,
// the result word, the status, the times of the last check, of the first check with this result and
// of the first failing check (seconds since 1970, UTC), the final address and the detail. Tabs, line
// breaks and backslashes inside a field are written \t, \n, \r and \\.
#pragma once

#include "health/HealthRecords.h"

#include <stdexcept>
#include <string>
#include <string_view>

// A file that is not such a results file (and is never written over), or one that cannot be read.
class HealthFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "links.goto" → "links.health"; a name without ".goto" gets ".health" added.
std::string healthFilePathFor(const std::string& collectionPath);

struct HealthFileContent {
    HealthRecords records;
    std::size_t skippedLines = 0; // lines that did not read as a record (a damaged file)
};

// Reads the bytes of a results file; lines that do not read are skipped and counted. Throws
// HealthFileError when the first line does not say what the file is.
HealthFileContent readHealthFile(std::string_view bytes);
std::string writeHealthFile(const HealthRecords& records);

// Reads the file at `path`; a file that does not exist holds no records. Throws HealthFileError.
HealthFileContent loadHealthFile(const std::string& path);
// Writes the file at `path` safely (a failure leaves the previous file as it was). A file of another
// kind by that name is left alone: HealthFileError says so. Throws HealthFileError.
void saveHealthFile(const std::string& path, const HealthRecords& records);
