/*
 * Reads a bookmark file of any supported kind. The format is recognised from the first 4096 bytes:
 * a SQLite header, a JSON object, or HTML otherwise. The matching reader is then called, receiving
 * either the path or, for Chromium, the whole file's bytes. Failures come out as ExchangeError,
 * and readBookmarkFile adds the file's path to the message. bookmarkFileLabel names the source for
 * display.
 */
#include "BookmarkFile.h"

#include "collection/InputFile.h"

#include "collection/FileIO.h"
#include "exchange/ChromiumBookmarks.h"
#include "exchange/FirefoxPlaces.h"
#include "exchange/HtmlBookmarks.h"

namespace {

// The length is given explicitly, because the literal ends with a NUL that a plain char pointer
// constructor would stop at.
constexpr std::string_view kSqliteHeader{"SQLite format 3\0", 16};
// This is the UTF-8 byte order mark, which may precede JSON text.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

std::string fileName(const std::string& path) {
    // Only '/' counts as a separator.
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string firstBytes(const std::string& path, std::size_t count) {
    InputFile file(path);
    std::string bytes(count, '\0');
    file.stream().read(bytes.data(), static_cast<std::streamsize>(count));
    // A shorter file yields only the bytes it has, so a 100-byte file gives 100 bytes.
    bytes.resize(static_cast<std::size_t>(file.stream().gcount()));
    return bytes;
}

} // namespace

BookmarkFormat recogniseBookmarkFormat(std::string_view bytes) {
    if (bytes.starts_with(kSqliteHeader))
        return BookmarkFormat::FirefoxPlaces;
    if (bytes.starts_with(kUtf8Mark))
        bytes.remove_prefix(kUtf8Mark.size());
    // JSON is recognised by a '{' as the first character after the order mark and any whitespace.
    // Anything else, including an empty file, is treated as HTML.
    const auto first = bytes.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos && bytes[first] == '{')
        return BookmarkFormat::Chromium;
    return BookmarkFormat::Html;
}

BookmarkFileContent readBookmarkFile(const std::string& path, const CancelFlag* cancel) {
    BookmarkFileContent content;
    try {
        if (!fileExists(path))
            throw ExchangeError("it does not exist");
        content.format = recogniseBookmarkFormat(firstBytes(path, 4096));
        if (content.format == BookmarkFormat::FirefoxPlaces) {
            content.tree = readFirefoxPlaces(path, cancel);
        } else if (content.format == BookmarkFormat::Html) {
            content.tree = readHtmlBookmarkFile(path, cancel);
        } else {
            // Only the Chromium reader takes the bytes in memory, so the file is read whole here.
            const FileBytes bytes = readWholeFile(path);
            content.tree = readChromiumBookmarks(
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), cancel);
        }
    } catch (const FileError& e) {
        // A FileError becomes an ExchangeError carrying only its own text. An exception thrown
        // inside a handler is not caught by the handler after it, so no path is added to this
        // message.
        throw ExchangeError(e.what());
    } catch (const ExchangeError& e) {
        throw ExchangeError("The bookmarks file \"" + path + "\" cannot be read: " + e.what() + ".");
    }
    return content;
}

std::string bookmarkFileLabel(const std::string& path, BookmarkFormat format) {
    switch (format) {
    case BookmarkFormat::FirefoxPlaces:
        // Only the file name after the last '/' is shown.
        return "Firefox bookmarks " + fileName(path);
    case BookmarkFormat::Chromium:
        return "Chromium bookmarks " + fileName(path);
    case BookmarkFormat::Html:
        break;
    }
    return "Bookmarks file " + fileName(path);
}
