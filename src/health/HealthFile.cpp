/*
 * Reads and writes the file of link check results kept beside a collection. It holds a version
 * line, then one line per record of eight tab-separated fields: key, result word, status, checked,
 * since, failing since, final address and detail. Text fields are escaped so no tab or line break
 * can split them. Lines that do not parse are skipped and counted, but a wrong first line rejects
 * the whole file.
 */
#include "HealthFile.h"

#include "collection/FileIO.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <vector>

namespace {

constexpr std::string_view kFirstLine = "Wendelmoor link check results 1";
// What every version of the file begins with: a file that does not is another program's.
constexpr std::string_view kKind = "Wendelmoor link check results ";
constexpr std::string_view kCollectionExtension = ".goto";

// Escaping the backslash itself keeps the four escapes unambiguous when read back.
void appendEscaped(std::string& out, std::string_view field) {
    for (char c : field) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
}

// false for a backslash before anything but the four escapes, or at the end.
bool unescape(std::string_view field, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        // Example: a backslash followed by t reads as a tab; a field ending in a lone backslash
        // fails.
        if (++i == field.size())
            return false;
        switch (field[i]) {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return false;
        }
    }
    return true;
}

template <class Number> bool number(std::string_view text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12x" and an empty field both fail.
    return error == std::errc() && end == text.data() + text.size();
}

std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        // An empty line gives one empty field and a trailing tab an extra empty one, so a line
        // with seven tabs has exactly eight fields.
        fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos)
            return fields;
        start = tab + 1;
    }
}

// One record line; false when it does not read as one.
bool readRecord(std::string_view line, std::string& key, HealthRecord& r) {
    const std::vector<std::string_view> f = fieldsOf(line);
    if (f.size() != 8 || !unescape(f[0], key) || key.empty())
        return false;
    const std::optional<LinkResult> result = resultOfWord(f[1]);
    if (!result || !number(f[2], r.status) || r.status < 0 || r.status > 999 || !number(f[3], r.checked) ||
        !number(f[4], r.since) || !number(f[5], r.failingSince))
        return false;
    // since and failingSince must lie between 0 and checked.
    if (r.since < 0 || r.since > r.checked || r.failingSince < 0 || r.failingSince > r.checked)
        return false;
    r.result = *result;
    return unescape(f[6], r.finalAddress) && unescape(f[7], r.detail);
}

} // namespace

std::string healthFilePathFor(const std::string& collectionPath) {
    std::string path = collectionPath;
    // Example: "/x/links.goto" and "/x/links" both become "/x/links.health".
    if (path.ends_with(kCollectionExtension))
        path.resize(path.size() - kCollectionExtension.size());
    return path + ".health";
}

HealthFileContent readHealthFile(std::string_view bytes) {
    // Without a line break the whole input is the first line; find's npos is clamped to the size.
    const std::size_t firstEnd = std::min(bytes.find('\n'), bytes.size());
    std::string_view first = bytes.substr(0, firstEnd);
    if (first.ends_with('\r'))
        first.remove_suffix(1);
    if (!first.starts_with(kKind))
        throw HealthFileError("It is not a file of link check results.");
    // The shared prefix tells a later version of this format from a file of another kind.
    if (first != kFirstLine)
        throw HealthFileError("It was written by a later version of Wendelmoor.");
    HealthFileContent content;
    std::string key;
    for (std::size_t start = firstEnd + 1; start < bytes.size();) {
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        std::string_view line = bytes.substr(start, end - start);
        // After the last line start passes the size, which ends the loop.
        start = end + 1;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.empty())
            continue;
        HealthRecord record;
        if (readRecord(line, key, record))
            content.records.put(key, std::move(record));
        else
            ++content.skippedLines;
    }
    return content;
}

std::string writeHealthFile(const HealthRecords& records) {
    std::string out(kFirstLine);
    out += '\n';
    // By key, so that the file changes where its links changed.
    std::vector<const std::pair<const std::string, HealthRecord>*> sorted;
    sorted.reserve(records.size());
    for (const auto& entry : records.all())
        sorted.push_back(&entry);
    std::sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
    for (const auto* entry : sorted) {
        const auto& [key, r] = *entry;
        appendEscaped(out, key);
        out += '\t';
        out += resultWord(r.result);
        // status is widened so that one loop writes all four numbers.
        for (std::int64_t value : {std::int64_t{r.status}, r.checked, r.since, r.failingSince})
            out += '\t' + std::to_string(value);
        out += '\t';
        appendEscaped(out, r.finalAddress);
        out += '\t';
        appendEscaped(out, r.detail);
        out += '\n';
    }
    return out;
}

HealthFileContent loadHealthFile(const std::string& path) {
    std::error_code ec;
    // A missing file, or one whose existence cannot be determined, loads as empty content.
    if (!std::filesystem::exists(path, ec))
        return {};
    try {
        const FileBytes bytes = readWholeFile(path);
        return readHealthFile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const FileError& e) {
        // Read failures become HealthFileError; the format errors readHealthFile throws are that
        // type already.
        throw HealthFileError(e.what());
    }
}

void saveHealthFile(const std::string& path, const HealthRecords& records) {
    try {
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) {
            const FileBytes bytes = readWholeFile(path);
            const std::string_view old(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            // Only the prefix shared by every version is checked, so a file of any version of this
            // format may be replaced.
            if (!old.starts_with(kKind))
                throw HealthFileError("\"" + path + "\" is not a file of link check results, so it was left alone.");
        }
        const std::string text = writeHealthFile(records);
        // The program's own file: never written through a link planted in its place, and its owner's alone.
        writeFileSafely(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                        SaveTarget::PrivateFile);
    } catch (const FileError& e) {
        throw HealthFileError(e.what());
    }
}
